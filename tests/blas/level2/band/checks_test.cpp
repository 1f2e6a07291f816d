// Argument checks of the exported band entries: the first bad argument reaches
// xerbla with the six-character name and its position, through both names of
// the entry, and the output is left untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nuo/nuo_blas2_band.h"

namespace {
// Checks how the band entries validate their arguments, by replacing the library's error handler
// with one that records the call and returns. A test builds a table of cases, each a closure that
// calls one entry with a bad argument. The shared runner clears the record, fills the output
// arrays with known values, makes the call, then compares the record and the arrays with what the
// case expects. The record and most of the arrays are globals, so cases have to run one after
// another, and the record must be cleared before each measurement. A final test makes valid calls
// and expects no record at all.
struct Report {
  std::string name;
  int64_t pos = 0, len = 0;
  int count = 0;
};
// A global, because the handler's signature is fixed by the library and leaves no way to pass in a
// place for the result.
Report g_report;
}  // namespace

// This program's xerbla takes the place of the library's and records the report.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  // The name is taken by its explicit length, as with Fortran strings, so no terminating zero is
  // needed and the padding blank stays part of it.
  g_report.name.assign(srname, static_cast<size_t>(len));
  // The position is copied out here, so nothing depends on the caller's variable after the handler
  // returns.
  g_report.pos = *info;
  g_report.len = len;
  // The handler returns normally instead of ending the program, so the entry itself has to stop.
  // Counting the calls reveals an entry that goes on and reports a second argument.
  ++g_report.count;
}

namespace {

// One call with a bad argument and the report it must cause. The name is compared in full, so the
// blank after a five-letter name such as "DGBMV " matters.
struct Case {
  const char *name;  // six characters, blank-padded
  int64_t pos;
  // Only the double output is passed in; the closures for the other precisions write to the file's
  // own arrays and ignore the parameter. The closures in the tables capture the test's locals by
  // reference, so they may run only while that test is active.
  std::function<void(double *out)> call;
};

// Serves as both matrix and input vector in the double cases. It has static storage, so it starts
// out as zeros.
double da[16];
// sy, like cy and zy below, is the output of its precision and is refilled before each case, so
// nothing carries over from one case to the next.
float sa[16], sy[16];
nuo_complex8 ca[16], cy[16];
nuo_complex16 za[16], zy[16];

// Each case reports once, with its name and position, and leaves every output
// array as it was.
void expect_reports(const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    double y[16];
    // Each element gets its own value, 7 to 22, so moved or exchanged elements would show as well
    // as overwritten ones.
    for (int k = 0; k < 16; ++k) y[k] = 7.0 + k;
    for (int k = 0; k < 16; ++k) sy[k] = 7.0f, cy[k] = {7, 7}, zy[k] = {7, 7};
    // Without this reset the count would add up over the cases, and a call that reports nothing
    // would be judged by the previous case's name and position.
    g_report = Report{};
    c.call(y);
    // Exactly one report is wanted: zero means the bad argument was accepted, two or more that
    // checking went on after the first. These are EXPECTs, so the remaining comparisons of the
    // case still run.
    EXPECT_EQ(g_report.count, 1) << c.name << c.pos;
    EXPECT_EQ(g_report.name, c.name);
    EXPECT_EQ(g_report.len, 6);
    EXPECT_EQ(g_report.pos, c.pos) << c.name;
    // The arrays of all four precisions are looked at whichever entry was called. A mismatch is
    // fatal and leaves the runner, so later cases are not tried on top of a failed one.
    for (int k = 0; k < 16; ++k) {
      ASSERT_EQ(y[k], 7.0 + k) << c.name;
      ASSERT_EQ(sy[k], 7.0f) << c.name;
      ASSERT_EQ(cy[k].real, 7.0f) << c.name;
      ASSERT_EQ(zy[k].imag, 7.0) << c.name;
    }
  }
}

TEST(BandChecks, FirstBadArgumentIsReportedAndNothingIsTouched) {
  // The entries take their integers by address, so each value needs a named variable. l1 to l4
  // serve mostly as leading dimensions just below or exactly at the limit, and l2 to l4 also as
  // band widths.
  const nuo_int two = 2, neg = -1, one = 1, zero = 0, l1 = 1, l2 = 2, l3 = 3, l4 = 4;
  // Beta is zero in the calls that take one, so an entry that went on past a bad argument would
  // replace the 7s in y rather than add to them.
  const double d1 = 1, d0 = 0;
  const float s1 = 1, s0 = 0;
  const nuo_complex8 c1{1, 0}, c0{0, 0};
  const nuo_complex16 z1{1, 0}, z0{0, 0};
  // Positions count the arguments from one in calling order; the closing 1s are the lengths of the
  // character arguments and have no position. With kl = ku = 1 the band needs lda >= 3, so l2
  // fails and l3 passes; with k = 3 the triangular routines need lda >= 4, so l3 fails. The DGBMV
  // row with nearly everything wrong expects 2, because trans is valid and m is the first bad
  // argument. Upper- and lowercase letters are mixed to show that both are accepted.
  std::vector<Case> cases = {
      // gbmv: trans 1, m 2, n 3, kl 4, ku 5, lda 8, incx 10, incy 13
      {"DGBMV ", 1, [&](double *y) { dgbmv("X", &two, &two, &one, &one, &d1, da, &l3, da, &one, &d0, y, &one, 1); }},
      {"DGBMV ", 2, [&](double *y) { dgbmv_("N", &neg, &two, &one, &one, &d1, da, &l3, da, &one, &d0, y, &one, 1); }},
      {"DGBMV ", 3, [&](double *y) { dgbmv("t", &two, &neg, &one, &one, &d1, da, &l3, da, &one, &d0, y, &one, 1); }},
      {"DGBMV ", 4, [&](double *y) { dgbmv_("c", &two, &two, &neg, &one, &d1, da, &l3, da, &one, &d0, y, &one, 1); }},
      {"DGBMV ", 5, [&](double *y) { dgbmv("N", &two, &two, &one, &neg, &d1, da, &l3, da, &one, &d0, y, &one, 1); }},
      {"DGBMV ", 8, [&](double *y) { dgbmv_("N", &two, &two, &one, &one, &d1, da, &l2, da, &one, &d0, y, &one, 1); }},
      {"DGBMV ", 10, [&](double *y) { dgbmv("N", &two, &two, &one, &one, &d1, da, &l3, da, &zero, &d0, y, &one, 1); }},
      {"DGBMV ", 13, [&](double *y) { dgbmv_("N", &two, &two, &one, &one, &d1, da, &l3, da, &one, &d0, y, &zero, 1); }},
      {"DGBMV ", 2, [&](double *y) { dgbmv("N", &neg, &neg, &neg, &neg, &d1, da, &zero, da, &zero, &d0, y, &zero, 1); }},
      {"SGBMV ", 8, [&](double *) { sgbmv("N", &two, &two, &one, &one, &s1, sa, &l2, sa, &one, &s0, sy, &one, 1); }},
      {"SGBMV ", 1, [&](double *) { sgbmv_(" ", &two, &two, &one, &one, &s1, sa, &l3, sa, &one, &s0, sy, &one, 1); }},
      {"CGBMV ", 13, [&](double *) { cgbmv("C", &two, &two, &one, &one, &c1, ca, &l3, ca, &one, &c0, cy, &zero, 1); }},
      {"CGBMV ", 4, [&](double *) { cgbmv_("C", &two, &two, &neg, &one, &c1, ca, &l3, ca, &one, &c0, cy, &one, 1); }},
      {"ZGBMV ", 10, [&](double *) { zgbmv("T", &two, &two, &one, &one, &z1, za, &l3, za, &zero, &z0, zy, &one, 1); }},
      {"ZGBMV ", 5, [&](double *) { zgbmv_("n", &two, &two, &one, &neg, &z1, za, &l3, za, &one, &z0, zy, &one, 1); }},
      // sbmv / hbmv: uplo 1, n 2, k 3, lda 6, incx 8, incy 11
      {"DSBMV ", 1, [&](double *y) { dsbmv("N", &two, &one, &d1, da, &l2, da, &one, &d0, y, &one, 1); }},
      {"DSBMV ", 2, [&](double *y) { dsbmv_("U", &neg, &one, &d1, da, &l2, da, &one, &d0, y, &one, 1); }},
      {"DSBMV ", 3, [&](double *y) { dsbmv("l", &two, &neg, &d1, da, &l2, da, &one, &d0, y, &one, 1); }},
      {"DSBMV ", 6, [&](double *y) { dsbmv_("u", &two, &one, &d1, da, &l1, da, &one, &d0, y, &one, 1); }},
      {"DSBMV ", 8, [&](double *y) { dsbmv("L", &two, &one, &d1, da, &l2, da, &zero, &d0, y, &one, 1); }},
      {"DSBMV ", 11, [&](double *y) { dsbmv_("L", &two, &one, &d1, da, &l2, da, &one, &d0, y, &zero, 1); }},
      {"SSBMV ", 6, [&](double *) { ssbmv("U", &two, &two, &s1, sa, &l2, sa, &one, &s0, sy, &one, 1); }},
      {"SSBMV ", 1, [&](double *) { ssbmv_("T", &two, &one, &s1, sa, &l2, sa, &one, &s0, sy, &one, 1); }},
      {"CHBMV ", 11, [&](double *) { chbmv("U", &two, &one, &c1, ca, &l2, ca, &one, &c0, cy, &zero, 1); }},
      {"CHBMV ", 3, [&](double *) { chbmv_("U", &two, &neg, &c1, ca, &l2, ca, &one, &c0, cy, &one, 1); }},
      {"ZHBMV ", 8, [&](double *) { zhbmv("L", &two, &one, &z1, za, &l2, za, &zero, &z0, zy, &one, 1); }},
      {"ZHBMV ", 2, [&](double *) { zhbmv_("L", &neg, &one, &z1, za, &l2, za, &one, &z0, zy, &one, 1); }},
      // tbmv / tbsv: uplo 1, trans 2, diag 3, n 4, k 5, lda 7, incx 9
      {"DTBMV ", 1, [&](double *y) { dtbmv("x", "N", "N", &two, &one, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBMV ", 2, [&](double *y) { dtbmv_("U", "x", "N", &two, &one, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBMV ", 3, [&](double *y) { dtbmv("U", "N", "x", &two, &one, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBMV ", 4, [&](double *y) { dtbmv_("L", "T", "U", &neg, &one, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBMV ", 5, [&](double *y) { dtbmv("L", "C", "u", &two, &neg, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBMV ", 7, [&](double *y) { dtbmv_("l", "t", "n", &two, &l3, da, &l3, y, &one, 1, 1, 1); }},
      {"DTBMV ", 9, [&](double *y) { dtbmv("U", "N", "N", &two, &one, da, &l2, y, &zero, 1, 1, 1); }},
      {"DTBSV ", 1, [&](double *y) { dtbsv_(" ", "N", "N", &two, &one, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBSV ", 2, [&](double *y) { dtbsv("U", "H", "N", &two, &one, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBSV ", 3, [&](double *y) { dtbsv_("U", "N", "T", &two, &one, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBSV ", 4, [&](double *y) { dtbsv("U", "N", "N", &neg, &one, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBSV ", 5, [&](double *y) { dtbsv_("U", "N", "N", &two, &neg, da, &l2, y, &one, 1, 1, 1); }},
      {"DTBSV ", 7, [&](double *y) { dtbsv("U", "N", "N", &two, &l4, da, &l4, y, &one, 1, 1, 1); }},
      {"DTBSV ", 9, [&](double *y) { dtbsv_("U", "N", "N", &two, &one, da, &l2, y, &zero, 1, 1, 1); }},
      {"STBMV ", 7, [&](double *) { stbmv("U", "N", "N", &two, &one, sa, &l1, sy, &one, 1, 1, 1); }},
      {"STBMV ", 9, [&](double *) { stbmv_("U", "N", "N", &two, &one, sa, &l2, sy, &zero, 1, 1, 1); }},
      {"STBSV ", 5, [&](double *) { stbsv("L", "T", "N", &two, &neg, sa, &l2, sy, &one, 1, 1, 1); }},
      {"STBSV ", 3, [&](double *) { stbsv_("L", "T", "Q", &two, &one, sa, &l2, sy, &one, 1, 1, 1); }},
      {"CTBMV ", 1, [&](double *) { ctbmv("A", "N", "N", &two, &one, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBMV ", 2, [&](double *) { ctbmv_("U", "A", "N", &two, &one, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBMV ", 3, [&](double *) { ctbmv("U", "c", "A", &two, &one, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBMV ", 4, [&](double *) { ctbmv_("u", "t", "u", &neg, &one, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBMV ", 5, [&](double *) { ctbmv("l", "n", "n", &two, &neg, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBMV ", 7, [&](double *) { ctbmv_("L", "C", "U", &two, &one, ca, &l1, cy, &one, 1, 1, 1); }},
      {"CTBMV ", 9, [&](double *) { ctbmv("L", "T", "N", &two, &one, ca, &l2, cy, &zero, 1, 1, 1); }},
      {"ZTBMV ", 1, [&](double *) { ztbmv_("1", "N", "N", &two, &one, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBMV ", 2, [&](double *) { ztbmv("U", "H", "N", &two, &one, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBMV ", 3, [&](double *) { ztbmv_("U", "N", "L", &two, &one, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBMV ", 4, [&](double *) { ztbmv("U", "N", "N", &neg, &one, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBMV ", 5, [&](double *) { ztbmv_("U", "N", "N", &two, &neg, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBMV ", 7, [&](double *) { ztbmv("U", "N", "N", &two, &l2, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBMV ", 9, [&](double *) { ztbmv_("U", "N", "N", &two, &one, za, &l2, zy, &zero, 1, 1, 1); }},
      {"CTBSV ", 1, [&](double *) { ctbsv_("N", "N", "N", &two, &one, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBSV ", 2, [&](double *) { ctbsv("U", "U", "N", &two, &one, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBSV ", 3, [&](double *) { ctbsv_("U", "N", "C", &two, &one, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBSV ", 4, [&](double *) { ctbsv("U", "N", "N", &neg, &one, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBSV ", 5, [&](double *) { ctbsv_("U", "N", "N", &two, &neg, ca, &l2, cy, &one, 1, 1, 1); }},
      {"CTBSV ", 7, [&](double *) { ctbsv("U", "N", "N", &two, &l3, ca, &l3, cy, &one, 1, 1, 1); }},
      {"CTBSV ", 9, [&](double *) { ctbsv_("U", "N", "N", &two, &one, ca, &l2, cy, &zero, 1, 1, 1); }},
      {"ZTBSV ", 1, [&](double *) { ztbsv("T", "N", "N", &two, &one, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBSV ", 2, [&](double *) { ztbsv_("l", "l", "N", &two, &one, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBSV ", 3, [&](double *) { ztbsv("l", "t", "t", &two, &one, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBSV ", 4, [&](double *) { ztbsv_("l", "t", "n", &neg, &one, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBSV ", 5, [&](double *) { ztbsv("l", "c", "u", &two, &neg, za, &l2, zy, &one, 1, 1, 1); }},
      {"ZTBSV ", 7, [&](double *) { ztbsv_("L", "C", "U", &two, &one, za, &l1, zy, &one, 1, 1, 1); }},
      {"ZTBSV ", 9, [&](double *) { ztbsv("L", "C", "U", &two, &one, za, &l2, zy, &zero, 1, 1, 1); }},
  };
  // The table must be run before this function ends, since its closures refer to the constants
  // above.
  expect_reports(cases);
}

// Band widths near the largest integer: lda < kl + ku + 1 and lda < k + 1 are
// decided without overflow, so the report comes at the leading dimension's
// position and nothing is written.
TEST(BandChecks, HugeBandWidthsAreReportedAtTheLeadingDimension) {
  // No leading dimension can satisfy k + 1 when k is already the largest value, so even lda = big
  // is one short and has to be reported.
  const nuo_int two = 2, one = 1, zero = 0, l1 = 1, l3 = 3, big = INT64_MAX;
  const double d1 = 1, d0 = 0;
  const float s1 = 1, s0 = 0;
  const nuo_complex8 c1{1, 0}, c0{0, 0};
  const nuo_complex16 z1{1, 0}, z0{0, 0};
  // Computed directly, big + big + 1 would overflow and typically wrap to -1; then 3 < -1 is false
  // and the bad lda would pass. The rows with one width at big and the other at zero put the
  // overflow in the + 1 alone. The remaining rows do the same for k + 1 in the symmetric,
  // Hermitian and triangular entries, whose leading dimension is argument 6 or 7.
  const std::vector<Case> cases = {
      {"DGBMV ", 8, [&](double *y) { dgbmv("N", &two, &two, &big, &big, &d1, da, &l3, da, &one, &d0, y, &one, 1); }},
      {"DGBMV ", 8, [&](double *y) { dgbmv_("T", &two, &two, &big, &zero, &d1, da, &big, da, &one, &d0, y, &one, 1); }},
      {"DGBMV ", 8, [&](double *y) { dgbmv("N", &two, &two, &zero, &big, &d1, da, &big, da, &one, &d0, y, &one, 1); }},
      {"SGBMV ", 8, [&](double *) { sgbmv_("N", &two, &two, &big, &big, &s1, sa, &l3, sa, &one, &s0, sy, &one, 1); }},
      {"CGBMV ", 8, [&](double *) { cgbmv("C", &two, &two, &big, &big, &c1, ca, &l3, ca, &one, &c0, cy, &one, 1); }},
      {"ZGBMV ", 8, [&](double *) { zgbmv_("T", &two, &two, &big, &big, &z1, za, &l3, za, &one, &z0, zy, &one, 1); }},
      {"DSBMV ", 6, [&](double *y) { dsbmv("U", &two, &big, &d1, da, &l1, da, &one, &d0, y, &one, 1); }},
      {"SSBMV ", 6, [&](double *) { ssbmv_("L", &two, &big, &s1, sa, &big, sa, &one, &s0, sy, &one, 1); }},
      {"CHBMV ", 6, [&](double *) { chbmv("U", &two, &big, &c1, ca, &l1, ca, &one, &c0, cy, &one, 1); }},
      {"ZHBMV ", 6, [&](double *) { zhbmv_("L", &two, &big, &z1, za, &l1, za, &one, &z0, zy, &one, 1); }},
      {"DTBMV ", 7, [&](double *y) { dtbmv("U", "N", "N", &two, &big, da, &l1, y, &one, 1, 1, 1); }},
      {"DTBSV ", 7, [&](double *y) { dtbsv_("L", "T", "N", &two, &big, da, &big, y, &one, 1, 1, 1); }},
      {"STBMV ", 7, [&](double *) { stbmv_("L", "N", "U", &two, &big, sa, &l3, sy, &one, 1, 1, 1); }},
      {"STBSV ", 7, [&](double *) { stbsv("U", "T", "N", &two, &big, sa, &l1, sy, &one, 1, 1, 1); }},
      {"CTBMV ", 7, [&](double *) { ctbmv("U", "C", "N", &two, &big, ca, &l1, cy, &one, 1, 1, 1); }},
      {"CTBSV ", 7, [&](double *) { ctbsv_("L", "N", "N", &two, &big, ca, &l1, cy, &one, 1, 1, 1); }},
      {"ZTBMV ", 7, [&](double *) { ztbmv_("L", "T", "U", &two, &big, za, &l1, zy, &one, 1, 1, 1); }},
      {"ZTBSV ", 7, [&](double *) { ztbsv("U", "N", "N", &two, &big, za, &l1, zy, &one, 1, 1, 1); }},
  };
  // The runner also confirms that the entries returned before using these widths on the 16-element
  // arrays.
  expect_reports(cases);
}

TEST(BandChecks, ValidArgumentsReportNothing) {
  // Covers the edges of what is allowed: sizes and band widths of zero, a negative increment, and
  // leading dimensions exactly at their minimum.
  const nuo_int n = 2, one = 1, zero = 0, mone = -1, l2 = 2;
  const double al = 1, be = 0;
  // Upper band storage with k = 1 and two rows per column: the first column holds an unused 0 and
  // the diagonal 1, the second the off-diagonal 2 and the diagonal 3.
  double a[4] = {0, 1, 2, 3}, x[2] = {1, 1}, y[2] = {5, 5};
  // Cleared once for all three calls, so the count checked at the end covers them together.
  g_report = Report{};
  // m = n = 0 is legal, and lda = 1 just meets kl + ku + 1 = 1. Nothing is computed, so y still
  // holds its 5s afterwards, even with beta zero.
  dgbmv("n", &zero, &zero, &zero, &zero, &al, a, &one, x, &one, &be, y, &one, 1);
  // lda = 2 is exactly k + 1. An increment of -1 reads x backwards, which changes nothing here
  // because both elements are 1, and beta = 0 drops the old y.
  dsbmv("U", &n, &one, &al, a, &l2, x, &mone, &be, y, &one, 1);
  // An order of zero with lda = 1 is valid too; the solve has no unknowns and leaves x alone.
  dtbsv("L", "C", "U", &zero, &zero, a, &one, x, &one, 1, 1, 1);
  EXPECT_EQ(g_report.count, 0);
  // Row one gives 1 * 1 + 2 * 1 = 3 and row two 2 * 1 + 3 * 1 = 5, where the 2 in row two is the
  // stored upper element used again by symmetry.
  EXPECT_EQ(y[0], 3.0);  // upper (1 2; 2 3) times (1, 1)
  EXPECT_EQ(y[1], 5.0);
}

}  // namespace
