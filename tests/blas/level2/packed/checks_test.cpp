// Argument checks of the exported packed entries and of cspr: the first bad
// argument reaches xerbla with the six-character name and its position,
// through both names, and the output is left untouched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nuo/nuo_blas2_band.h"
#include "nuo/nuo_lapack.h"

namespace {
// What the last xerbla calls left behind. The test resets it before each case, so count covers one
// call only.
struct Report {
  std::string name;
  int64_t pos = 0, len = 0;
  int count = 0;
};
Report g_report;
}  // namespace

// Stands in for the library's error handler in this test program. It returns to the caller instead
// of stopping, so the test can look at the outputs afterwards. The name is copied by its length,
// since a Fortran-style string need not end in a null character.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_report.name.assign(srname, static_cast<size_t>(len));
  g_report.pos = *info;
  g_report.len = len;
  ++g_report.count;
}

namespace {

// One call with a single bad argument, plus the report it must cause. The double entries write
// through out; the others ignore it and write to the static arrays sy, cy and zy.
struct Case {
  const char *name;
  int64_t pos;
  std::function<void(double *out)> call;
};

TEST(PackedChecks, FirstBadArgumentIsReportedAndNothingIsTouched) {
  // Valid and invalid values, passed by address as the Fortran interface wants: -1 is a bad order,
  // 0 a bad increment.
  const nuo_int two = 2, neg = -1, one = 1, zero = 0;
  // With alpha 1, beta 0 and zero inputs, a dspmv that ran on after the report would turn the 7s
  // in y into zeros, which the loop below notices.
  const double d1 = 1, d0 = 0;
  const float s1 = 1, s0 = 0;
  const nuo_complex8 c1{1, 0}, c0{0, 0};
  const nuo_complex16 z1{1, 0}, z0{0, 0};
  // Static arrays start at zero and the lambdas can use them without capturing them. Order 2 needs
  // just three packed elements and two vector elements, so 16 leaves room to notice writes further
  // along.
  static double dx[16];
  static float sx[16], sy[16];
  static nuo_complex8 cx[16], cy[16];
  static nuo_complex16 zx[16], zy[16];
  // Positions count from 1 over the Fortran arguments. Names are blank-padded to six characters,
  // so "DSPR  " carries two blanks. Plain and underscored names take turns within the families,
  // and lower-case letters among the valid arguments must pass. Some bad letters would be valid in
  // another slot, such as "L" given as trans, which shows that each slot has its own list. The
  // trailing 1s are the string lengths.
  std::vector<Case> cases = {
      // spmv / hpmv: uplo 1, n 2, incx 6, incy 9
      {"DSPMV ", 1, [&](double *y) { dspmv("A", &two, &d1, dx, dx, &one, &d0, y, &one, 1); }},
      {"DSPMV ", 2, [&](double *y) { dspmv_("U", &neg, &d1, dx, dx, &one, &d0, y, &one, 1); }},
      {"DSPMV ", 6, [&](double *y) { dspmv("l", &two, &d1, dx, dx, &zero, &d0, y, &one, 1); }},
      {"DSPMV ", 9, [&](double *y) { dspmv_("u", &two, &d1, dx, dx, &one, &d0, y, &zero, 1); }},
      {"SSPMV ", 9, [&](double *) { sspmv("U", &two, &s1, sx, sx, &one, &s0, sy, &zero, 1); }},
      {"CHPMV ", 6, [&](double *) { chpmv_("L", &two, &c1, cx, cx, &zero, &c0, cy, &one, 1); }},
      {"ZHPMV ", 1, [&](double *) { zhpmv("C", &two, &z1, zx, zx, &one, &z0, zy, &one, 1); }},
      // spr / hpr: uplo 1, n 2, incx 5 (ap is the output)
      {"DSPR  ", 1, [&](double *ap) { dspr("T", &two, &d1, dx, &one, ap, 1); }},
      {"DSPR  ", 2, [&](double *ap) { dspr_("U", &neg, &d1, dx, &one, ap, 1); }},
      {"DSPR  ", 5, [&](double *ap) { dspr("L", &two, &d1, dx, &zero, ap, 1); }},
      {"SSPR  ", 5, [&](double *) { sspr_("L", &two, &s1, sx, &zero, sy, 1); }},
      {"CHPR  ", 1, [&](double *) { chpr("x", &two, &s1, cx, &one, cy, 1); }},
      {"ZHPR  ", 2, [&](double *) { zhpr_("u", &neg, &d1, zx, &one, zy, 1); }},
      // spr2 / hpr2: uplo 1, n 2, incx 5, incy 7
      {"DSPR2 ", 1, [&](double *ap) { dspr2_("N", &two, &d1, dx, &one, dx, &one, ap, 1); }},
      {"DSPR2 ", 2, [&](double *ap) { dspr2("U", &neg, &d1, dx, &one, dx, &one, ap, 1); }},
      {"DSPR2 ", 5, [&](double *ap) { dspr2_("U", &two, &d1, dx, &zero, dx, &one, ap, 1); }},
      {"DSPR2 ", 7, [&](double *ap) { dspr2("U", &two, &d1, dx, &one, dx, &zero, ap, 1); }},
      {"SSPR2 ", 7, [&](double *) { sspr2("l", &two, &s1, sx, &one, sx, &zero, sy, 1); }},
      {"CHPR2 ", 5, [&](double *) { chpr2_("L", &two, &c1, cx, &zero, cx, &one, cy, 1); }},
      {"ZHPR2 ", 1, [&](double *) { zhpr2("?", &two, &z1, zx, &one, zx, &one, zy, 1); }},
      // tpmv / tpsv: uplo 1, trans 2, diag 3, n 4, incx 7
      {"DTPMV ", 1, [&](double *y) { dtpmv("X", "N", "N", &two, dx, y, &one, 1, 1, 1); }},
      {"DTPMV ", 2, [&](double *y) { dtpmv_("U", "X", "N", &two, dx, y, &one, 1, 1, 1); }},
      {"DTPMV ", 3, [&](double *y) { dtpmv("U", "N", "X", &two, dx, y, &one, 1, 1, 1); }},
      {"DTPMV ", 4, [&](double *y) { dtpmv_("U", "N", "N", &neg, dx, y, &one, 1, 1, 1); }},
      {"DTPMV ", 7, [&](double *y) { dtpmv("U", "N", "N", &two, dx, y, &zero, 1, 1, 1); }},
      {"DTPSV ", 1, [&](double *y) { dtpsv_("1", "N", "N", &two, dx, y, &one, 1, 1, 1); }},
      {"DTPSV ", 2, [&](double *y) { dtpsv("l", "u", "N", &two, dx, y, &one, 1, 1, 1); }},
      {"DTPSV ", 3, [&](double *y) { dtpsv_("l", "c", "C", &two, dx, y, &one, 1, 1, 1); }},
      {"DTPSV ", 4, [&](double *y) { dtpsv("l", "t", "u", &neg, dx, y, &one, 1, 1, 1); }},
      {"DTPSV ", 7, [&](double *y) { dtpsv_("L", "T", "U", &two, dx, y, &zero, 1, 1, 1); }},
      {"STPMV ", 4, [&](double *) { stpmv("L", "T", "U", &neg, sx, sy, &one, 1, 1, 1); }},
      {"STPSV ", 7, [&](double *) { stpsv_("L", "T", "U", &two, sx, sy, &zero, 1, 1, 1); }},
      {"CTPMV ", 1, [&](double *) { ctpmv("Y", "N", "N", &two, cx, cy, &one, 1, 1, 1); }},
      {"CTPMV ", 2, [&](double *) { ctpmv_("U", "Y", "N", &two, cx, cy, &one, 1, 1, 1); }},
      {"CTPMV ", 3, [&](double *) { ctpmv("U", "c", "Y", &two, cx, cy, &one, 1, 1, 1); }},
      {"CTPMV ", 4, [&](double *) { ctpmv_("u", "t", "u", &neg, cx, cy, &one, 1, 1, 1); }},
      {"CTPMV ", 7, [&](double *) { ctpmv("l", "n", "n", &two, cx, cy, &zero, 1, 1, 1); }},
      {"ZTPMV ", 1, [&](double *) { ztpmv_(" ", "N", "N", &two, zx, zy, &one, 1, 1, 1); }},
      {"ZTPMV ", 2, [&](double *) { ztpmv("U", " ", "N", &two, zx, zy, &one, 1, 1, 1); }},
      {"ZTPMV ", 3, [&](double *) { ztpmv_("U", "N", " ", &two, zx, zy, &one, 1, 1, 1); }},
      {"ZTPMV ", 4, [&](double *) { ztpmv("U", "N", "N", &neg, zx, zy, &one, 1, 1, 1); }},
      {"ZTPMV ", 7, [&](double *) { ztpmv_("U", "N", "N", &two, zx, zy, &zero, 1, 1, 1); }},
      {"CTPSV ", 1, [&](double *) { ctpsv("C", "N", "N", &two, cx, cy, &one, 1, 1, 1); }},
      {"CTPSV ", 2, [&](double *) { ctpsv_("L", "L", "N", &two, cx, cy, &one, 1, 1, 1); }},
      {"CTPSV ", 3, [&](double *) { ctpsv("L", "N", "L", &two, cx, cy, &one, 1, 1, 1); }},
      {"CTPSV ", 4, [&](double *) { ctpsv_("L", "N", "N", &neg, cx, cy, &one, 1, 1, 1); }},
      {"CTPSV ", 7, [&](double *) { ctpsv("L", "N", "N", &two, cx, cy, &zero, 1, 1, 1); }},
      {"ZTPSV ", 1, [&](double *) { ztpsv_("0", "T", "U", &two, zx, zy, &one, 1, 1, 1); }},
      {"ZTPSV ", 2, [&](double *) { ztpsv("U", "0", "U", &two, zx, zy, &one, 1, 1, 1); }},
      {"ZTPSV ", 3, [&](double *) { ztpsv_("U", "T", "0", &two, zx, zy, &one, 1, 1, 1); }},
      {"ZTPSV ", 4, [&](double *) { ztpsv("U", "T", "U", &neg, zx, zy, &one, 1, 1, 1); }},
      {"ZTPSV ", 7, [&](double *) { ztpsv_("U", "T", "U", &two, zx, zy, &zero, 1, 1, 1); }},
      // cspr: uplo 1, n 2, incx 5
      {"CSPR  ", 1, [&](double *) { cspr("H", &two, &c1, cx, &one, cy, 1); }},
      {"CSPR  ", 2, [&](double *) { cspr_("U", &neg, &c1, cx, &one, cy, 1); }},
      {"CSPR  ", 5, [&](double *) { cspr("l", &two, &c1, cx, &zero, cy, 1); }},
  };
  for (const Case &c : cases) {
    double y[16];
    // A different value in each slot, 7 to 22, so swapped elements show up as well as overwritten
    // ones.
    for (int k = 0; k < 16; ++k) y[k] = 7.0 + k;
    // These arrays are shared by all cases, so they are refilled each time; otherwise a write in
    // one case would also fail the later ones.
    for (int k = 0; k < 16; ++k) sy[k] = 7.0f, cy[k] = {7, 7}, zy[k] = {7, 7};
    // Must come right before the call, or count would add up over the cases.
    g_report = Report{};
    c.call(y);
    // Zero would mean the argument was accepted, and two that checking went on after the first
    // report.
    EXPECT_EQ(g_report.count, 1) << c.name << c.pos;
    // The comparison includes the padding blanks, because the recorded name has the full length
    // that was passed.
    EXPECT_EQ(g_report.name, c.name);
    EXPECT_EQ(g_report.len, 6);
    EXPECT_EQ(g_report.pos, c.pos) << c.name;
    // All four arrays are checked after every case, whichever of them the call was given.
    for (int k = 0; k < 16; ++k) {
      ASSERT_EQ(y[k], 7.0 + k) << c.name;
      ASSERT_EQ(sy[k], 7.0f);
      ASSERT_EQ(cy[k].real, 7.0f);
      ASSERT_EQ(zy[k].imag, 7.0);
    }
  }
}

}  // namespace
