// Argument checks and quick returns of every routine, read through the
// service layer's recording hook: one table of cases per family and form.
// A case changes a valid call and states what must follow: a report (name,
// position, value) and y unchanged, a silent return with y unchanged, or a
// normal call (the result then matches the model). Cases that must not read
// A or x pass null for them. Each case also runs through both names of the
// Fortran-callable form when its order is column-major: same report, same y.
#include <gtest/gtest.h>

#include "harness.h"
#include "service/test_hooks.h"

using namespace xbt;

namespace {

// check_case turns each outcome into assertions: only kReport expects the recorded count to be 1,
// while kSilent and kRuns both expect 0. The model is applied to the expected y only for kRuns, so
// for the other two the final comparison is against the data as filled.
enum Outcome { kReport, kSilent, kRuns };

struct Case {
  Family fam;
  // Selects the head-and-tail form, whose extra x argument moves every later position by one: incx
  // = 0 in gemv is expected at -9 without a tail and at -10 with one.
  bool two;
  const char *what;
  // Edits the copy of base() made for one routine, so a case names just the fields it needs and no
  // change carries over into the next case.
  std::function<void(Call &)> change;
  Outcome outcome;
  // Position is the negated place in the by-value argument list, counted from order = 1, and value
  // is the number reported with it. The two need not describe the tested argument: for lda = 2
  // with n = 3 the plain symv and hemv cases expect -3 and 3, the place and value of n, and the
  // head-and-tail ones expect -6, the place of lda, still with 3.
  int64_t position, value;
  bool null_ax;  // A and x passed as null
};

// The starting call must pass every check in all four families, since each case breaks it from
// there. With m = n = 3 and kl = ku = 1, lda = 3 is the smallest value that fits both a full
// column and the kl + ku + 1 = 3 diagonals of a band, so lda = 2 is already short everywhere.
Call base(Family fam) {
  Call c{102, fam == kGemv || fam == kGbmv ? 111 : 121, 3, 3, 1, 1, 3, 1, 1, {0.5, 0.25}, {2, 0}, 212};
  return c;
}

// Rows with two bad arguments fix the order of the checks: gemv with m = -1 and incx = 0 must
// report -3, so m is tested before incx. Other rows pin a boundary from both sides, as with band
// lda = 2 reported and lda = 3 accepted when kl + ku = 2. The rows near INT64_MAX need a band test
// that does not wrap: with kl = ku = INT64_MAX - 1 and lda = 2, a wrapped sum would be negative
// and look acceptable.
const Case kCases[] = {
    // General: prec first and silent; then m, n, incx, incy, lda.
    {kGemv, false, "prec 215 with m = -1", [](Call &c) { c.prec = 215, c.m = -1; }, kSilent, 0, 0, false},
    {kGemv, false, "prec 0", [](Call &c) { c.prec = 0; }, kSilent, 0, 0, false},
    {kGemv, false, "prec 210", [](Call &c) { c.prec = 210; }, kSilent, 0, 0, false},
    {kGemv, false, "m = -1 and incx = 0", [](Call &c) { c.m = -1, c.incx = 0; }, kReport, -3, -1, false},
    {kGemv, false, "n = 0", [](Call &c) { c.n = 0; }, kReport, -4, 0, false},
    {kGemv, false, "n = -2", [](Call &c) { c.n = -2; }, kReport, -4, -2, false},
    {kGemv, false, "incx = 0 with lda short", [](Call &c) { c.incx = 0, c.lda = 1; }, kReport, -9, 0, false},
    {kGemv, false, "incy = 0", [](Call &c) { c.incy = 0; }, kReport, -12, 0, false},
    {kGemv, false, "column-major lda = m - 1", [](Call &c) { c.lda = 2; }, kReport, -7, 2, false},
    {kGemv, false, "row-major lda = n - 1", [](Call &c) { c.order = 101, c.m = 5, c.lda = 2; }, kReport, -7, 2, false},
    {kGemv, false, "other order lda = m - 1", [](Call &c) { c.order = 7, c.m = 4, c.lda = 3; }, kReport, -7, 3, false},
    {kGemv, false, "column-major transposed, lda tested against m",
     [](Call &c) { c.opt = 112, c.m = 2, c.n = 3, c.lda = 2; }, kRuns, 0, 0, false},
    {kGemv, false, "row-major, lda tested against n", [](Call &c) { c.order = 101, c.m = 3, c.n = 2, c.lda = 2; },
     kRuns, 0, 0, false},
    {kGemv, false, "m = 0, not transposed", [](Call &c) { c.m = 0, c.lda = 1; }, kRuns, 0, 0, false},
    {kGemv, false, "m = 0, transposed", [](Call &c) { c.m = 0, c.lda = 1, c.opt = 112; }, kRuns, 0, 0, false},
    {kGemv, false, "alpha = 0, beta = 0: A and x not read",
     [](Call &c) { c.alpha = {0, 0}, c.beta = {0, 0}; }, kRuns, 0, 0, true},
    {kGemv, false, "alpha = 0, beta = 2: A and x not read", [](Call &c) { c.alpha = {0, 0}; }, kRuns, 0, 0, true},
    {kGemv, true, "prec 215 with m = -1", [](Call &c) { c.prec = 215, c.m = -1; }, kSilent, 0, 0, false},
    {kGemv, true, "m = -1 and incx = 0", [](Call &c) { c.m = -1, c.incx = 0; }, kReport, -3, -1, false},
    {kGemv, true, "n = 0", [](Call &c) { c.n = 0; }, kReport, -4, 0, false},
    {kGemv, true, "incx = 0", [](Call &c) { c.incx = 0, c.lda = 1; }, kReport, -10, 0, false},
    {kGemv, true, "incy = 0", [](Call &c) { c.incy = 0; }, kReport, -13, 0, false},
    {kGemv, true, "column-major lda = m - 1", [](Call &c) { c.lda = 2; }, kReport, -7, 2, false},
    {kGemv, true, "other order lda = m - 1", [](Call &c) { c.order = 0, c.m = 4, c.lda = 3; }, kReport, -7, 3, false},
    {kGemv, true, "alpha = 0, beta = 0: A and x not read", [](Call &c) { c.alpha = {0, 0}, c.beta = {0, 0}; },
     kRuns, 0, 0, true},

    // Band: order, trans, m, n, kl, ku, lda, incx, incy; then alpha = 0 with beta = 1.
    {kGbmv, false, "prec 0 with m = -1", [](Call &c) { c.prec = 0, c.m = -1; }, kSilent, 0, 0, false},
    {kGbmv, false, "order 0 and trans 114", [](Call &c) { c.order = 0, c.opt = 114; }, kReport, -1, 0, false},
    {kGbmv, false, "trans 114", [](Call &c) { c.opt = 114; }, kReport, -2, 114, false},
    {kGbmv, false, "m = -1", [](Call &c) { c.m = -1; }, kReport, -3, -1, false},
    {kGbmv, false, "n = -1", [](Call &c) { c.n = -1; }, kReport, -4, -1, false},
    {kGbmv, false, "m = 0, kl = 0", [](Call &c) { c.m = 0, c.kl = 0; }, kReport, -5, 0, false},
    {kGbmv, false, "n = 0, ku = 0", [](Call &c) { c.n = 0, c.ku = 0; }, kReport, -6, 0, false},
    {kGbmv, false, "kl = -1", [](Call &c) { c.kl = -1; }, kReport, -5, -1, false},
    {kGbmv, false, "ku = n", [](Call &c) { c.ku = 3, c.lda = 9; }, kReport, -6, 3, false},
    {kGbmv, false, "kl + ku = lda", [](Call &c) { c.lda = 2; }, kReport, -9, 2, false},
    {kGbmv, false, "kl + ku = lda - 1 accepted", [](Call &c) { c.lda = 3; }, kRuns, 0, 0, false},
    {kGbmv, false, "kl + ku past the largest integer",
     [](Call &c) { c.m = c.n = INT64_MAX, c.kl = c.ku = INT64_MAX - 1, c.lda = 2; }, kReport, -9, 2, false},
    {kGbmv, false, "kl + ku = lda = the largest integer",
     [](Call &c) { c.m = c.n = INT64_MAX, c.kl = INT64_MAX - 1, c.ku = 1, c.lda = INT64_MAX; }, kReport, -9,
     INT64_MAX, false},
    {kGbmv, false, "incx = 0", [](Call &c) { c.incx = 0; }, kReport, -11, 0, false},
    {kGbmv, false, "incy = 0", [](Call &c) { c.incy = 0; }, kReport, -14, 0, false},
    {kGbmv, false, "alpha = 0, beta = 1 after the checks", [](Call &c) { c.alpha = {0, 0}, c.beta = {1, 0}, c.incx = 0; },
     kReport, -11, 0, false},
    {kGbmv, false, "alpha = 0, beta = 1: A and x not read", [](Call &c) { c.alpha = {0, 0}, c.beta = {1, 0}; },
     kSilent, 0, 0, true},
    {kGbmv, false, "alpha = 0, beta = 2 runs", [](Call &c) { c.alpha = {0, 0}; }, kRuns, 0, 0, false},
    {kGbmv, true, "prec 0 with m = -1", [](Call &c) { c.prec = 0, c.m = -1; }, kSilent, 0, 0, false},
    {kGbmv, true, "order 0", [](Call &c) { c.order = 0; }, kReport, -1, 0, false},
    {kGbmv, true, "m = 0, kl = 0", [](Call &c) { c.m = 0, c.kl = 0; }, kReport, -5, 0, false},
    {kGbmv, true, "kl + ku = lda", [](Call &c) { c.lda = 2; }, kReport, -9, 2, false},
    {kGbmv, true, "kl + ku past the largest integer",
     [](Call &c) { c.m = c.n = INT64_MAX, c.kl = c.ku = INT64_MAX - 1, c.lda = 2; }, kReport, -9, 2, false},
    {kGbmv, true, "incx = 0", [](Call &c) { c.incx = 0; }, kReport, -12, 0, false},
    {kGbmv, true, "incy = 0", [](Call &c) { c.incy = 0; }, kReport, -15, 0, false},
    {kGbmv, true, "alpha = 0, beta = 1: A and x not read", [](Call &c) { c.alpha = {0, 0}, c.beta = {1, 0}; },
     kSilent, 0, 0, true},

    // Symmetric: prec silent, n <= 0 and alpha = 0 with beta = 1 silent before lda, incx, incy.
    {kSymv, false, "prec 215", [](Call &c) { c.prec = 215, c.incx = 0; }, kSilent, 0, 0, false},
    {kSymv, false, "n = 0 with lda short and incx = 0", [](Call &c) { c.n = 0, c.lda = -1, c.incx = 0; }, kSilent, 0,
     0, false},
    {kSymv, false, "n = -1", [](Call &c) { c.n = -1; }, kSilent, 0, 0, false},
    {kSymv, false, "alpha = 0, beta = 1 with lda short", [](Call &c) { c.alpha = {0, 0}, c.beta = {1, 0}, c.lda = 1; },
     kSilent, 0, 0, true},
    {kSymv, false, "lda = n - 1 and incx = 0", [](Call &c) { c.lda = 2, c.incx = 0; }, kReport, -3, 3, false},
    {kSymv, false, "incx = 0", [](Call &c) { c.incx = 0; }, kReport, -8, 0, false},
    {kSymv, false, "incy = 0", [](Call &c) { c.incy = 0; }, kReport, -11, 0, false},
    {kSymv, false, "order 0 not checked", [](Call &c) { c.order = 0; }, kRuns, 0, 0, false},
    {kSymv, false, "alpha = 0: A and x not read", [](Call &c) { c.alpha = {0, 0}, c.beta = {0, 0}; }, kRuns, 0, 0,
     true},
    {kSymv, true, "prec 0", [](Call &c) { c.prec = 0; }, kSilent, 0, 0, false},
    {kSymv, true, "alpha = 0, beta = 1 with incx = 0", [](Call &c) { c.alpha = {0, 0}, c.beta = {1, 0}, c.incx = 0; },
     kSilent, 0, 0, true},
    {kSymv, true, "lda = n - 1", [](Call &c) { c.lda = 2; }, kReport, -6, 3, false},
    {kSymv, true, "incx = 0", [](Call &c) { c.incx = 0; }, kReport, -9, 0, false},
    {kSymv, true, "incy = 0", [](Call &c) { c.incy = 0; }, kReport, -12, 0, false},
    {kSymv, true, "alpha = 0 still reads A and x", [](Call &c) { c.alpha = {0, 0}; }, kRuns, 0, 0, false},

    // Hermitian: prec reported first, then the silent returns, then order, uplo, lda, incx, incy.
    {kHemv, false, "prec 215 with n = 0", [](Call &c) { c.prec = 215, c.n = 0; }, kReport, -12, 215, false},
    {kHemv, false, "prec 0", [](Call &c) { c.prec = 0; }, kReport, -12, 0, false},
    {kHemv, false, "n = 0 with order 0", [](Call &c) { c.n = 0, c.order = 0; }, kSilent, 0, 0, false},
    {kHemv, false, "alpha = 0, beta = 1 with lda short and incx = 0",
     [](Call &c) { c.alpha = {0, 0}, c.beta = {1, 0}, c.lda = 2, c.incx = 0; }, kSilent, 0, 0, true},
    {kHemv, false, "order 0 and uplo 0", [](Call &c) { c.order = 0, c.opt = 0; }, kReport, -1, 0, false},
    {kHemv, false, "uplo 0", [](Call &c) { c.opt = 0; }, kReport, -2, 0, false},
    {kHemv, false, "lda = n - 1", [](Call &c) { c.lda = 2; }, kReport, -3, 3, false},
    {kHemv, false, "incx = 0", [](Call &c) { c.incx = 0; }, kReport, -8, 0, false},
    {kHemv, false, "incy = 0", [](Call &c) { c.incy = 0; }, kReport, -11, 0, false},
    {kHemv, false, "alpha = 0: A and x not read", [](Call &c) { c.alpha = {0, 0}; }, kRuns, 0, 0, true},
    {kHemv, true, "prec 0", [](Call &c) { c.prec = 0; }, kSilent, 0, 0, false},
    {kHemv, true, "order 0 not checked", [](Call &c) { c.order = 0; }, kRuns, 0, 0, false},
    {kHemv, true, "lda = n - 1", [](Call &c) { c.lda = 2; }, kReport, -6, 3, false},
    {kHemv, true, "incx = 0", [](Call &c) { c.incx = 0; }, kReport, -9, 0, false},
    {kHemv, true, "incy = 0", [](Call &c) { c.incy = 0; }, kReport, -12, 0, false},
};

// Runs one case through one entry point. Two calls are in play: c, which may be invalid and goes
// unchanged to the routine and the model, and shape, a repaired copy used just to size and fill
// the arrays. The routine works on d and the model on want, a copy taken before the call, so the
// two y arrays can be compared at the end.
void check_case(const Routine &r, const Case &k, const std::function<void(const Call &, Arr &)> &call, Call c,
                const char *how) {
  NuoTestHooksReset reset;
  // The fixed seed gives the by-value call and both wrapper calls of a case identical data, so all
  // three are held to the same y.
  std::mt19937_64 rng(99);
  // Data for a valid call of the same shape (sizes clamped to what the fill can hold).
  Call shape = c;
  // An lda that is short, negative or zero would give fill too small a buffer. With the base call,
  // 9 * 3 + 1 = 28 elements are allocated where the call itself spans 9.
  shape.lda = std::max<int64_t>(shape.lda, 9);
  shape.m = std::max<int64_t>(shape.m, 0), shape.n = std::max<int64_t>(shape.n, 0);
  // fill spaces the vector elements by the absolute increment, so a zero would put them all at
  // index 0 and leave y a single element long.
  shape.incx = c.incx == 0 ? 1 : c.incx, shape.incy = c.incy == 0 ? 1 : c.incy;
  // Orders such as 0 or 7 are laid out as column-major, because fill does not treat unknown orders
  // alike: its general branch tests for 101 and its band branch for 102.
  shape.order = (c.order == 101 || c.order == 102) ? c.order : 102;
  shape.opt = r.fam == kGemv || r.fam == kGbmv ? 111 : 121;
  // The inner min can give -1 when m is 0, and the outer max brings that back to 0. This has to
  // come before m is raised to 3, so that the band is cut to the size the case asked for.
  shape.kl = std::max<int64_t>(0, std::min(shape.kl, shape.m - 1));
  shape.ku = std::max<int64_t>(0, std::min(shape.ku, shape.n - 1));
  // At least 3 by 3 even for empty or negative sizes, so x and y hold real elements and an
  // unwanted write to y has something to change.
  shape.m = std::max<int64_t>(shape.m, 3), shape.n = std::max<int64_t>(shape.n, 3);
  // Sizes near the largest integer are reported before any element is read.
  shape.m = std::min<int64_t>(shape.m, 9), shape.n = std::min<int64_t>(shape.n, 9);
  // The bandwidths are cut again because m and n have just shrunk. For kl = ku = INT64_MAX - 1 the
  // steps give m = n = 9 and kl = ku = 8.
  shape.kl = std::min<int64_t>(shape.kl, shape.m - 1), shape.ku = std::min<int64_t>(shape.ku, shape.n - 1);
  // Comes last as it needs the final bandwidths. In the same example lda goes from 2 to 9 and then
  // to 8 + 8 + 1 = 17, while an lda of INT64_MAX drops to 32, which keeps the allocation small.
  shape.lda = std::max<int64_t>(std::min<int64_t>(shape.lda, 32), shape.kl + shape.ku + 1);
  Arr d;
  fill(r, shape, d, rng);
  // Must follow fill, which assigns these arrays, and precede the copy, so that the model also
  // works without A and x.
  if (k.null_ax) d.a.clear(), d.xh.clear(), d.xt.clear();
  Arr want = d;
  if (k.outcome == kRuns) model(r, c, want);
  // Cleared right before the call, so the count read afterwards belongs to this call alone.
  nuo_test_xblas_reset_report();
  call(c, d);
  const nuo_test_xblas_report rep = nuo_test_xblas_last_report();
  SCOPED_TRACE(r.name + " " + how + ": " + k.what);
  if (k.outcome == kReport) {
    EXPECT_EQ(rep.count, 1);
    // The wrappers are held to the by-value name too, and to positions that count the order
    // argument they do not take.
    EXPECT_STREQ(rep.name, r.name.c_str());
    EXPECT_EQ(rep.position, k.position);
    EXPECT_EQ(rep.value, k.value);
  } else {
    EXPECT_EQ(rep.count, 0);
  }
  EXPECT_TRUE(same_arrays(d.y, want.y));
}

TEST(Checks, EveryCaseOfEveryRoutine) {
  int ran = 0;
  for (const Routine &r : routines())
    for (const Case &k : kCases) {
      if (k.fam != r.fam || k.two != r.two) continue;
      Call c = base(r.fam);
      // A real routine has no use for the 0.25 imaginary part that base() puts in alpha, and the
      // model reads the same Call.
      if (r.cplx == false) c.alpha.im = 0, c.beta.im = 0;
      k.change(c);
      check_case(r, k, r.call, c, "by value");
      // The Fortran-callable form has no order argument. The test looks at c after the change, so
      // cases that set order to 0, 7 or 101 run by value only.
      if (c.order == 102) {
        check_case(r, k, r.call_f77, c, "wrapper");
        check_case(r, k, r.call_f77_, c, "wrapper_");
      }
      // Counts pairs of routine and case, not calls: the 17 plain gemv cases over four data types
      // add 68. The lower bound below fails the test if the filter stops matching and the loops
      // pass without checking anything.
      ++ran;
    }
  EXPECT_GT(ran, 150);
}

}  // namespace
