// The entries of ctrsm and ztrsm: quick returns, alpha zero, one and NaN,
// letters.
#include <gtest/gtest.h>

#include "solve_model.h"

namespace {

using namespace ctrmm_test;
// Maps each element type to its internal solve entry, so that one typed test body runs in both
// precisions through Solve<Z>::internal.
template <class T>
struct Solve;
template <>
struct Solve<nuo_complex8> {
  static constexpr auto internal = nuo_blas_ctrsm_internal;
};
template <>
struct Solve<nuo_complex16> {
  static constexpr auto internal = nuo_blas_ztrsm_internal;
};

template <class T>
class TrsmEntry : public ::testing::Test {};
using Types = ::testing::Types<nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(TrsmEntry, Types);

TYPED_TEST(TrsmEntry, EmptySizesTouchNothingEvenWithAlphaZero) {
  using Z = TypeParam;
  // NaN fill makes a stray clearing of B visible, since any zero written changes the bytes
  // compared at the end.
  Mat<Z> b(4, 4, 4, nan_value<Z>());
  const Mat<Z> before = b;
  const Z zero{0, 0};
  const int64_t ld = 4;
  for (int64_t m : {0, -1, 3})
    for (int64_t n : {0, -3, 3}) {
      // Skips just the pair (3, 3); the other eight pairs have at least one size that is zero or
      // negative. A is passed as null, so these calls must return before reading it.
      if (m > 0 && n > 0) continue;
      for (const char *side : {"L", "R"})
        Solve<Z>::internal(side, "U", "N", "N", &m, &n, &zero, nullptr, &ld, b.data(), &ld);
    }
  EXPECT_EQ(std::memcmp(b.data(), before.data(), b.v.size() * sizeof(Z)), 0);
}

TYPED_TEST(TrsmEntry, AlphaZeroClearsNaNWithoutReadingA) {
  using Z = TypeParam;
  using R = decltype(Z{}.real);
  // -0.0 compares equal to 0, so both alphas must take the clearing path; multiplying by either
  // would leave the NaNs in place.
  for (const Z alpha : {Z{0, 0}, Z{R(-0.0), 0}})
    for (const char *side : {"L", "R", "?"}) {
      const int64_t m = 5, n = 12;
      // The leading dimension m + 1 = 6 leaves one NaN guard row below the five rows being solved.
      Mat<Z> b(m, n, m + 1, nan_value<Z>());
      Solve<Z>::internal(side, "?", "?", "?", &m, &n, &alpha, nullptr, &b.ld, b.data(),
                              &b.ld);
      for (int64_t j = 0; j < n; ++j) {
        for (int64_t i = 0; i < m; ++i) {
          ASSERT_EQ(b(i, j).real, 0);
          ASSERT_EQ(b(i, j).imag, 0);
        }
        ASSERT_TRUE(std::isnan(b(m, j).real));
      }
    }
}

// Alpha exactly one, (1, -0) included, does not rewrite B: a scaling by
// (1, -0) would turn (-0, +0) into (+0, +0). Any other alpha scales first.
TYPED_TEST(TrsmEntry, AlphaOneDoesNotScale) {
  using Z = TypeParam;
  using R = decltype(Z{}.real);
  // With order 1 and a unit diagonal there is nothing to subtract or divide, so only a scaling by
  // alpha can change b.
  const Z a{7, 7};  // unit diagonal: not read
  const int64_t one = 1;
  for (const char *side : {"L", "R"}) {
    for (const Z alpha : {Z{1, 0}, Z{1, R(-0.0)}}) {
      Z b{R(-0.0), 0};
      Solve<Z>::internal(side, "U", "N", "U", &one, &one, &alpha, &a, &one, &b, &one);
      EXPECT_TRUE(std::signbit(b.real)) << side;
    }
    // Nearly one is not one: the real part becomes 1*(-0) - 1e-30*(-0) = -0 + 0 = +0, so a cleared
    // sign proves that the scaling ran.
    const Z alpha{1, R(1e-30)};
    Z b{R(-0.0), R(-0.0)};
    Solve<Z>::internal(side, "U", "N", "U", &one, &one, &alpha, &a, &one, &b, &one);
    EXPECT_FALSE(std::signbit(b.real)) << side;
  }
}

TYPED_TEST(TrsmEntry, NaNAlphaScales) {
  using Z = TypeParam;
  using R = decltype(Z{}.real);
  std::mt19937 g(41);
  const R nan = std::numeric_limits<R>::quiet_NaN();
  // The second alpha has a real part of exactly one, so a test for one that ignored the imaginary
  // part would wrongly skip the scaling.
  for (const Z alpha : {Z{nan, 0}, Z{1, nan}})
    for (const char *side : {"L", "R"})
      for (int64_t n : {1, 3, 20}) {
        const int64_t m = 6, order = side[0] == 'L' ? m : n;
        Mat<Z> a(order, order, order, Z{});
        fill_real(a, g);
        // Fixed nonzero divisors keep a division by zero from being the source of the NaNs checked
        // below.
        for (int64_t j = 0; j < order; ++j) a(j, j) = Z{2, 0};
        Mat<Z> b(m, n, m, Z{});
        fill_real(b, g);
        Solve<Z>::internal(side, "U", "T", "N", &m, &n, &alpha, a.data(), &a.ld, b.data(),
                                &b.ld);
        for (const Z &e : b.v) ASSERT_TRUE(std::isnan(e.real) || std::isnan(e.imag));
      }
}

// Lower-case letters act as upper case; other letters take the defaults
// (side R, lower triangle, conjugate transpose); the bottoms and kernels see
// diag letters other than U/u as non-unit.
TYPED_TEST(TrsmEntry, LettersAndTheirFallbacks) {
  using Z = TypeParam;
  using R = decltype(Z{}.real);
  std::mt19937 g(42);
  const int64_t m = 10, n = 11;
  // Order 11 serves both sides: left solves use the leading 10 by 10 block, right solves the whole
  // matrix.
  Mat<Z> a(11, 11, 11, Z{});
  fill_real(a, g);
  for (int64_t j = 0; j < 11; ++j) a(j, j) = Z{3, 1};
  Mat<Z> b0(m, n, m, Z{});
  fill_real(b0, g);
  const Z alpha{R(0.5), R(0.25)};
  auto run = [&](const char *s, const char *u, const char *t, const char *d) {
    Mat<Z> b = b0;
    Solve<Z>::internal(s, u, t, d, &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
    return b.v;
  };
  auto eq = [](const std::vector<Z> &x, const std::vector<Z> &y) {
    return std::memcmp(x.data(), y.data(), x.size() * sizeof(Z)) == 0;
  };
  EXPECT_TRUE(eq(run("l", "u", "n", "n"), run("L", "U", "N", "N")));
  EXPECT_TRUE(eq(run("x", "x", "x", "N"), run("R", "L", "C", "N")));
  EXPECT_TRUE(eq(run("r", "l", "t", "u"), run("R", "L", "T", "U")));
  // Shows that T and C give different bits on this data, so the fallback check above really tells
  // C from T.
  EXPECT_FALSE(eq(run("R", "L", "T", "N"), run("R", "L", "C", "N")));
}

}  // namespace
