// Argument checks of the exported level-2 entries: the first bad argument is
// reported through xerbla with the routine's name and its position, and no
// output is touched.
#include <gtest/gtest.h>

#include <functional>

#include "blas/level2/l2_test_util.h"
#include "nuo/nuo_blas2.h"

// The library reports through xerbla_, which forwards to xerbla: this program's
// own xerbla takes the place of the library's and records the report.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  // This xerbla returns to its caller, so the entry itself has to stop after reporting. The arrays
  // checked after the call show whether it did.
  auto &r = l2t::reports();
  // The name is taken by its length and not by a terminator, so "DGER  " arrives with its blanks
  // and is cut to "DGER" below.
  r.name.assign(srname, static_cast<size_t>(len));
  // Names arrive blank-padded to six characters; the cases name the routine.
  while (!r.name.empty() && r.name.back() == ' ') r.name.pop_back();
  r.pos = *info;
  // Counting, rather than setting a flag, lets the test tell one report from several for the same
  // call.
  ++r.count;
}

namespace l2t {
// The single record shared by xerbla, which fills it, and the tests, which clear it before their
// calls and read it afterwards.
Reports &reports() {
  static Reports r;
  return r;
}
}  // namespace l2t

using namespace l2t;

namespace {

// One faulty call with the report it must cause. The name is written without padding, and pos
// counts the routine's arguments from 1: in dgemv lda is 6 and incy is 11, while dger has no
// letter argument, so m is 1 and lda is 9.
struct Case {
  const char *routine;
  int64_t pos;
  std::function<void(double *a, double *y)> call;  // runs the entry on the shared arrays
};

TEST(Level2Checks, FirstBadArgumentIsReportedAndNothingIsTouched) {
  // With two rows, lda1 is too small and lda2 just fits. The values neg and zero serve as the bad
  // sizes and increments.
  const nuo_int m2 = 2, n2 = 2, neg = -1, one = 1, zero = 0, lda1 = 1, lda2 = 2;
  // Beta is zero on purpose of the check: a multiply that carried on after its report would
  // overwrite y, and the comparison would notice.
  const double dal = 1, dbe = 0;
  const float sal = 1, sbe = 0;
  const nuo_complex8 cal{1, 0}, cbe{0, 0};
  const nuo_complex16 zal{1, 0}, zbe{0, 0};
  // The single and complex cases use these arrays, since call passes only double pointers. The
  // loop refills and compares fa and fy; the complex arrays serve the report checks alone.
  static float fa[8], fy[8];
  static nuo_complex8 ca[8], cy[8];
  static nuo_complex16 za[8], zy[8];
  const double dx[4] = {1, 1, 1, 1};
  const float sx[4] = {1, 1, 1, 1};
  const nuo_complex8 cx[4] = {};
  const nuo_complex16 zx[4] = {};
  // Each case has one bad argument, except the last DGEMV one: there both sizes are negative and
  // both increments zero, so positions 2, 3, 8 and 11 are all bad and 2 must be reported. Names
  // with and without the trailing underscore are mixed, as are upper and lower case letters. cher
  // and zher take a real alpha, hence sal and dal. The lambdas capture by reference, so the list
  // must not outlive the locals above.
  std::vector<Case> cases = {
      {"DGEMV", 1, [&](double *a, double *y) { dgemv("X", &m2, &n2, &dal, a, &lda2, dx, &one, &dbe, y, &one, 1); }},
      {"DGEMV", 2, [&](double *a, double *y) { dgemv("N", &neg, &n2, &dal, a, &lda2, dx, &one, &dbe, y, &one, 1); }},
      {"DGEMV", 3, [&](double *a, double *y) { dgemv_("t", &m2, &neg, &dal, a, &lda2, dx, &one, &dbe, y, &one, 1); }},
      {"DGEMV", 6, [&](double *a, double *y) { dgemv("c", &m2, &n2, &dal, a, &lda1, dx, &one, &dbe, y, &one, 1); }},
      {"DGEMV", 8, [&](double *a, double *y) { dgemv("N", &m2, &n2, &dal, a, &lda2, dx, &zero, &dbe, y, &one, 1); }},
      {"DGEMV", 11, [&](double *a, double *y) { dgemv("N", &m2, &n2, &dal, a, &lda2, dx, &one, &dbe, y, &zero, 1); }},
      {"DGEMV", 2, [&](double *a, double *y) { dgemv("N", &neg, &neg, &dal, a, &lda1, dx, &zero, &dbe, y, &zero, 1); }},
      {"SGEMV", 6, [&](double *, double *) { sgemv("N", &m2, &n2, &sal, fa, &lda1, sx, &one, &sbe, fy, &one, 1); }},
      {"CGEMV", 1, [&](double *, double *) { cgemv("H", &m2, &n2, &cal, ca, &lda2, cx, &one, &cbe, cy, &one, 1); }},
      {"ZGEMV", 11, [&](double *, double *) { zgemv_("C", &m2, &n2, &zal, za, &lda2, zx, &one, &zbe, zy, &zero, 1); }},
      {"DSYMV", 1, [&](double *a, double *y) { dsymv("N", &n2, &dal, a, &lda2, dx, &one, &dbe, y, &one, 1); }},
      {"DSYMV", 2, [&](double *a, double *y) { dsymv("u", &neg, &dal, a, &lda2, dx, &one, &dbe, y, &one, 1); }},
      {"DSYMV", 5, [&](double *a, double *y) { dsymv("l", &n2, &dal, a, &lda1, dx, &one, &dbe, y, &one, 1); }},
      {"DSYMV", 7, [&](double *a, double *y) { dsymv_("U", &n2, &dal, a, &lda2, dx, &zero, &dbe, y, &one, 1); }},
      {"DSYMV", 10, [&](double *a, double *y) { dsymv("L", &n2, &dal, a, &lda2, dx, &one, &dbe, y, &zero, 1); }},
      {"SSYMV", 5, [&](double *, double *) { ssymv("U", &n2, &sal, fa, &lda1, sx, &one, &sbe, fy, &one, 1); }},
      {"CHEMV", 10, [&](double *, double *) { chemv("U", &n2, &cal, ca, &lda2, cx, &one, &cbe, cy, &zero, 1); }},
      {"ZHEMV", 1, [&](double *, double *) { zhemv_(" ", &n2, &zal, za, &lda2, zx, &one, &zbe, zy, &one, 1); }},
      {"DSYR", 1, [&](double *a, double *) { dsyr("x", &n2, &dal, dx, &one, a, &lda2, 1); }},
      {"DSYR", 2, [&](double *a, double *) { dsyr("U", &neg, &dal, dx, &one, a, &lda2, 1); }},
      {"DSYR", 5, [&](double *a, double *) { dsyr("U", &n2, &dal, dx, &zero, a, &lda2, 1); }},
      {"DSYR", 7, [&](double *a, double *) { dsyr_("L", &n2, &dal, dx, &one, a, &lda1, 1); }},
      {"SSYR", 7, [&](double *, double *) { ssyr("L", &n2, &sal, sx, &one, fa, &lda1, 1); }},
      {"CHER", 5, [&](double *, double *) { cher("L", &n2, &sal, cx, &zero, ca, &lda2, 1); }},
      {"ZHER", 2, [&](double *, double *) { zher_("U", &neg, &dal, zx, &one, za, &lda2, 1); }},
      {"DSYR2", 1, [&](double *a, double *) { dsyr2("T", &n2, &dal, dx, &one, dx, &one, a, &lda2, 1); }},
      {"DSYR2", 2, [&](double *a, double *) { dsyr2("U", &neg, &dal, dx, &one, dx, &one, a, &lda2, 1); }},
      {"DSYR2", 5, [&](double *a, double *) { dsyr2("U", &n2, &dal, dx, &zero, dx, &one, a, &lda2, 1); }},
      {"DSYR2", 7, [&](double *a, double *) { dsyr2("U", &n2, &dal, dx, &one, dx, &zero, a, &lda2, 1); }},
      {"DSYR2", 9, [&](double *a, double *) { dsyr2_("U", &n2, &dal, dx, &one, dx, &one, a, &lda1, 1); }},
      {"SSYR2", 9, [&](double *, double *) { ssyr2("L", &n2, &sal, sx, &one, sx, &one, fa, &lda1, 1); }},
      {"CHER2", 7, [&](double *, double *) { cher2("L", &n2, &cal, cx, &one, cx, &zero, ca, &lda2, 1); }},
      {"ZHER2", 1, [&](double *, double *) { zher2_("?", &n2, &zal, zx, &one, zx, &one, za, &lda2, 1); }},
      {"DGER", 1, [&](double *a, double *) { dger(&neg, &n2, &dal, dx, &one, dx, &one, a, &lda2); }},
      {"DGER", 2, [&](double *a, double *) { dger(&m2, &neg, &dal, dx, &one, dx, &one, a, &lda2); }},
      {"DGER", 5, [&](double *a, double *) { dger(&m2, &n2, &dal, dx, &zero, dx, &one, a, &lda2); }},
      {"DGER", 7, [&](double *a, double *) { dger_(&m2, &n2, &dal, dx, &one, dx, &zero, a, &lda2); }},
      {"DGER", 9, [&](double *a, double *) { dger(&m2, &n2, &dal, dx, &one, dx, &one, a, &lda1); }},
      {"SGER", 9, [&](double *, double *) { sger(&m2, &n2, &sal, sx, &one, sx, &one, fa, &lda1); }},
      {"CGERU", 5, [&](double *, double *) { cgeru(&m2, &n2, &cal, cx, &zero, cx, &one, ca, &lda2); }},
      {"CGERC", 1, [&](double *, double *) { cgerc_(&neg, &n2, &cal, cx, &one, cx, &one, ca, &lda2); }},
      {"ZGERU", 7, [&](double *, double *) { zgeru(&m2, &n2, &zal, zx, &one, zx, &zero, za, &lda2); }},
      {"ZGERC", 9, [&](double *, double *) { zgerc(&m2, &n2, &zal, zx, &one, zx, &one, za, &lda1); }},
  };
  for (const Case &c : cases) {
    double a[8], y[8];
    // Differing values make a swap or shift between cells visible as well as an overwrite. Eight
    // cells are more than the 2 x 2 matrix and the two-element y need, so a write a little past
    // them shows too.
    for (int k = 0; k < 8; ++k) a[k] = y[k] = 7.0 + k;
    for (int k = 0; k < 8; ++k) fa[k] = fy[k] = 7.0f;
    // The record outlives each call, so without this reset the counts would add up from case to
    // case.
    reports() = Reports{};
    c.call(a, y);
    EXPECT_EQ(reports().count, 1) << c.routine << " " << c.pos;
    EXPECT_EQ(reports().name, c.routine);
    EXPECT_EQ(reports().pos, c.pos) << c.routine;
    for (int k = 0; k < 8; ++k) {
      // Exact comparison is right here because these small whole numbers are represented exactly
      // and nothing may have been computed on them.
      ASSERT_EQ(a[k], 7.0 + k) << c.routine;
      ASSERT_EQ(y[k], 7.0 + k) << c.routine;
      ASSERT_EQ(fa[k], 7.0f);
      ASSERT_EQ(fy[k], 7.0f);
    }
  }
}

// Covers legal arguments that sit at the edge of the checks: negative increments, lower case
// letters, and zero sizes with a leading dimension of 1, the smallest allowed.
TEST(Level2Checks, ValidArgumentsReportNothing) {
  const nuo_int n = 2, one = 1, zero = 0, lda = 2, mone = -1;
  const double al = 1, be = 0;
  double a[4] = {1, 2, 3, 4}, x[2] = {1, 1}, y[2] = {0, 0};
  // The record may still hold the last report of another test in this program.
  reports() = Reports{};
  // This leaves y = (3, 7), the column sums of a. The empty dgemv that follows keeps it, and dsymv
  // then discards it because beta is 0.
  dgemv("t", &n, &n, &al, a, &lda, x, &mone, &be, y, &one, 1);
  dgemv("N", &zero, &zero, &al, a, &one, x, &one, &be, y, &one, 1);
  // Only the lower triangle counts, so the 3 stored in a[2] must not be used. Taking the upper
  // triangle instead would give 4 and 7 in place of 3 and 6.
  dsymv("l", &n, &al, a, &lda, x, &one, &be, y, &mone, 1);
  // With zero sizes this update and the next one have nothing to write; they are here for their
  // argument checks.
  dsyr2("u", &zero, &al, x, &one, x, &one, a, &one, 1);
  dger(&zero, &n, &al, x, &one, x, &one, a, &one);
  EXPECT_EQ(reports().count, 0);
  EXPECT_EQ(y[0], 6.0);  // from the dsymv call: lower triangle (1, 2; 2, 4) times (1, 1), y reversed
  EXPECT_EQ(y[1], 3.0);
}

}  // namespace
