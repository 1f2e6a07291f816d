// Index searches: first occurrence of the extreme magnitude for every lane
// position, alignment and increment; the NaN rule and the exception flags.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "blas/level1/l1_test_util.h"
#include "nuo/nuo_blas1.h"

using namespace l1test;

namespace {

using Fn = nuo_int (*)(const nuo_int *, const void *, const nuo_int *);

// Runs index searches for real and complex, maximum and minimum through one table, so a single
// loop can compare them with a scalar reference. In each entry kind sets the element size and
// layout used to build the buffer and to read it back, and max sets the direction of the
// comparison; both must match the routine behind fn, which sees only an untyped pointer. Random
// data comes from a seed built from n and the trial number. The flag test works on the shared
// floating-point environment and clears it before each group of calls.
struct Routine {
  const char *name;
  int kind;  // 0 s, 1 d, 2 c, 3 z
  bool max;
  Fn fn;
};

const Routine kRoutines[] = {
    {"isamax", 0, true, reinterpret_cast<Fn>(isamax)},
    {"idamax", 1, true, reinterpret_cast<Fn>(idamax)},
    {"icamax", 2, true, reinterpret_cast<Fn>(icamax_)},
    {"izamax", 3, true, reinterpret_cast<Fn>(izamax)},
    {"isamin", 0, false, reinterpret_cast<Fn>(nuo_blas_isamin)},
    {"idamin", 1, false, reinterpret_cast<Fn>(nuo_blas_idamin_)},
    {"icamin", 2, false, reinterpret_cast<Fn>(nuo_blas_icamin)},
    {"izamin", 3, false, reinterpret_cast<Fn>(nuo_blas_izamin)},
};

size_t real_size(int kind) { return kind == 0 || kind == 2 ? 4 : 8; }
int width(int kind) { return kind >= 2 ? 2 : 1; }

// Magnitude of element k (1-based) in the precision of the vector.
double magnitude(int kind, const void *x, int64_t k, int64_t inc) {
  // The offset counts reals, not elements: complex element 3 at increment 2 starts at real (3 - 1)
  // * 2 * 2 = 8.
  const int64_t o = (k - 1) * inc * width(kind);
  if (kind == 0) return std::fabs(static_cast<const float *>(x)[o]);
  if (kind == 1) return std::fabs(static_cast<const double *>(x)[o]);
  if (kind == 2) {
    const float *p = static_cast<const float *>(x) + o;
    return static_cast<double>(std::fabs(p[0]) + std::fabs(p[1]));  // single sum
  }
  const double *p = static_cast<const double *>(x) + o;
  return std::fabs(p[0]) + std::fabs(p[1]);
}

// A NaN in either part of a complex element marks the whole element.
bool is_nan_elem(int kind, const void *x, int64_t k, int64_t inc) {
  const int64_t o = (k - 1) * inc * width(kind);
  for (int p = 0; p < width(kind); ++p) {
    const double v = real_size(kind) == 4 ? static_cast<const float *>(x)[o + p] : static_cast<const double *>(x)[o + p];
    if (std::isnan(v)) return true;
  }
  return false;
}

// The order of the exits is part of the rule: a non-positive increment gives 0 even for n = 1, and
// n = 1 gives 1 even for a NaN. The first NaN then beats any number, so the comparisons below
// never meet one.
int64_t reference(const Routine &r, const void *x, int64_t n, int64_t inc) {
  if (n <= 0 || inc <= 0) return 0;
  if (n == 1) return 1;
  for (int64_t k = 1; k <= n; ++k)
    if (is_nan_elem(r.kind, x, k, inc)) return k;
  int64_t best = 1;
  for (int64_t k = 2; k <= n; ++k) {
    const double m = magnitude(r.kind, x, k, inc), b = magnitude(r.kind, x, best, inc);
    // The strict comparison keeps the earlier position on ties. Magnitudes 1, 3, 3, 2 move best to
    // 2 and leave it there.
    if (r.max ? m > b : m < b) best = k;
  }
  return best;
}

// Fills reals with values from a small set so that ties are frequent.
void fill(int kind, void *x, size_t reals, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_int_distribution<int> d(-4, 4);
  for (size_t i = 0; i < reals; ++i) {
    // Multiples of 0.5 between -2 and 2 are exact in both precisions, and so are their sums, so
    // ties are true ties.
    const double v = d(g) * 0.5;
    if (real_size(kind) == 4) static_cast<float *>(x)[i] = static_cast<float>(v);
    else static_cast<double *>(x)[i] = v;
  }
}

// The index counts raw reals, so it can hit an imaginary part or a gap between strided elements.
void set_nan(int kind, void *x, size_t real_index) {
  if (real_size(kind) == 4) static_cast<float *>(x)[real_index] = std::nanf("");
  else static_cast<double *>(x)[real_index] = std::nan("");
}

// Lengths run from 1 to 20 one by one, then in steps of nine up to 101.
TEST(Iamax, FirstExtremeForEveryLaneAlignmentAndIncrement) {
  for (const Routine &r : kRoutines)
    for (int64_t n = 1; n <= 101; n += (n < 20 ? 1 : 9))
      for (int64_t inc : {1, 2, 3})
        for (int trial = 0; trial < 6; ++trial)
          for (size_t shift = 0; shift < 16; shift += real_size(r.kind)) {
            if (inc != 1 && shift) continue;
            const size_t reals = width(r.kind) * span(n, inc);
            Shifted<unsigned char> b(reals * real_size(r.kind), shift);
            fill(r.kind, b.p, reals, static_cast<unsigned>(n * 100 + trial));
            // The last two trials plant a NaN. For a real routine with n = 3 and inc = 2 there are
            // 5 reals: trial 4 hits index 0, the first element, while trial 5 hits index 1, a gap
            // that must be ignored.
            if (trial >= 4) set_nan(r.kind, b.p, (n * 7 + trial) % reals);  // sometimes in a gap
            const nuo_int got = r.fn(&n, b.p, &inc);
            ASSERT_EQ(got, reference(r, b.p, n, inc))
                << r.name << " n=" << n << " inc=" << inc << " trial=" << trial << " shift=" << shift;
          }
}

TEST(Iamax, WorkedExamples) {
  nuo_int one = 1, n3 = 3, n4 = 4, n2 = 2;
  const double d1[4] = {1, -3, 3, 2}, d2[4] = {4, -1, 1, 2};
  EXPECT_EQ(idamax(&n4, d1, &one), 2);
  EXPECT_EQ(nuo_blas_idamin(&n4, d2, &one), 2);
  const nuo_complex8 c1[3] = {{1, 1}, {-2, 0}, {0, 2}}, c2[3] = {{1, 1}, {-3, 0}, {0, 3}},
                     c3[3] = {{3, 0}, {1, -1}, {0, 2}};
  // The magnitudes are 2, 2, 2, then 2, 3, 3 for c2 and 3, 2, 2 for c3, so each answer is the
  // first of a tie.
  EXPECT_EQ(icamax(&n3, c1, &one), 1);
  EXPECT_EQ(icamax(&n3, c2, &one), 2);
  EXPECT_EQ(nuo_blas_icamin(&n3, c3, &one), 2);
  const float nan = std::nanf("");
  const float s1[3] = {1, nan, 5}, s2[3] = {nan, 7, 9};
  EXPECT_EQ(isamax(&n3, s1, &one), 2);
  EXPECT_EQ(isamax(&n3, s2, &one), 1);
  // Only the imaginary part of the second element is NaN, which is enough to select it.
  const nuo_complex16 z[2] = {{1, 0}, {2, std::nan("")}};
  EXPECT_EQ(izamax(&n2, z, &one), 2);
  // Largest magnitude at positions 6 and 30 of 37: 6 for every alignment and stride.
  for (size_t shift : {0, 8})
    for (nuo_int inc : {1, 2}) {
      nuo_int n = 37;
      Shifted<double> b(37 * 2, shift);
      for (int i = 0; i < 74; ++i) b.p[i] = 0.25 * (i % 5);
      // Both planted values have magnitude 9 and the filler stays at or below 1, so position 6
      // wins only because it comes first.
      b.p[5 * inc] = -9;
      b.p[29 * inc] = 9;
      EXPECT_EQ(idamax(&n, b.p, &inc), 6);
    }
  const double same[5] = {2, -2, 2, 2, -2};
  nuo_int n5 = 5;
  EXPECT_EQ(idamax(&n5, same, &one), 1);
  EXPECT_EQ(nuo_blas_idamin(&n5, same, &one), 1);
}

TEST(Iamax, QuickResults) {
  const float x[2] = {std::nanf(""), 1};
  nuo_int zero = 0, neg = -1, one = 1, two = 2;
  EXPECT_EQ(isamax(&zero, x, &one), 0);
  EXPECT_EQ(isamax(&neg, x, &one), 0);
  EXPECT_EQ(isamax(&two, x, &zero), 0);
  EXPECT_EQ(isamax(&two, x, &neg), 0);
  // The increment check takes precedence over the single-element shortcut.
  EXPECT_EQ(isamax(&one, x, &zero), 0);
  EXPECT_EQ(isamax(&one, x, &one), 1);  // n = 1: whatever the element holds
  EXPECT_EQ(nuo_blas_isamin(&one, x, &one), 1);
}

TEST(Iamax, ExceptionFlagsAfterTheCall) {
  const double clean[6] = {1, 5, -7, 2, 3, 0};
  // The NaN stands where -7 stood, so both arrays give index 3 and only the invalid flag tells the
  // two calls apart.
  const double dirty[6] = {1, 5, std::nan(""), 2, 3, 0};
  nuo_int n = 6, one = 1;
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(idamax(&n, clean, &one), 3);
  EXPECT_FALSE(std::fetestexcept(FE_INVALID));
  EXPECT_EQ(idamax(&n, dirty, &one), 3);
  EXPECT_TRUE(std::fetestexcept(FE_INVALID));
  // Invalid already raised by the caller: no NaN scan, and the flag survives.
  std::feclearexcept(FE_ALL_EXCEPT);
  // Inexact is raised too, so the checks below also show that an unrelated flag is not cleared by
  // the search.
  std::feraiseexcept(FE_INVALID | FE_INEXACT);
  EXPECT_EQ(idamax(&n, clean, &one), 3);
  EXPECT_EQ(nuo_blas_idamin(&n, clean, &one), 6);
  EXPECT_TRUE(std::fetestexcept(FE_INVALID));
  EXPECT_TRUE(std::fetestexcept(FE_INEXACT));
  std::feclearexcept(FE_ALL_EXCEPT);
  // The magnitudes are 3, 7 and 1.
  const nuo_complex8 c[3] = {{1, 2}, {3, 4}, {0, 1}};
  nuo_int n3 = 3;
  EXPECT_EQ(icamax(&n3, c, &one), 2);
  EXPECT_FALSE(std::fetestexcept(FE_INVALID));
}

}  // namespace
