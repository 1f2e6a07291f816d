// ztrsm's entry: quick returns, alpha zero, one and NaN, letters.
#include <gtest/gtest.h>

#include "solve_model.h"

namespace {

using namespace ctrmm_test;
using solve_model::Z;

// B is 4 by 4, larger than any size passed, so a stray write near its start lands inside the
// buffer and shows up in the comparison.
TEST(ZtrsmEntry, EmptySizesTouchNothingEvenWithAlphaZero) {
  Mat<Z> b(4, 4, 4, nan_value<Z>());
  const Mat<Z> before = b;
  const Z zero{0, 0};
  const int64_t ld = 4;
  for (int64_t m : {0, -1, 3})
    for (int64_t n : {0, -3, 3}) {
      if (m > 0 && n > 0) continue;
      for (const char *side : {"L", "R"})
        nuo_blas_ztrsm_internal(side, "U", "N", "N", &m, &n, &zero, nullptr, &ld, b.data(), &ld);
    }
  // Bytes are compared because NaN is unequal to itself, which would make an elementwise == fail
  // even on an untouched B.
  EXPECT_EQ(std::memcmp(b.data(), before.data(), b.v.size() * sizeof(Z)), 0);
}

TEST(ZtrsmEntry, AlphaZeroClearsNaNWithoutReadingA) {
  for (const Z alpha : {Z{0, 0}, Z{-0.0, 0}})
    for (const char *side : {"L", "R", "?"}) {
      const int64_t m = 5, n = 12;
      Mat<Z> b(m, n, m + 1, nan_value<Z>());
      // With alpha zero the result does not depend on A or the options, so a null A and unknown
      // letters must still give a cleared B.
      nuo_blas_ztrsm_internal(side, "?", "?", "?", &m, &n, &alpha, nullptr, &b.ld, b.data(),
                              &b.ld);
      for (int64_t j = 0; j < n; ++j) {
        for (int64_t i = 0; i < m; ++i) {
          ASSERT_EQ(b(i, j).real, 0);
          ASSERT_EQ(b(i, j).imag, 0);
        }
        // Row m lies between the columns' solved parts; clearing whole columns of length ldb
        // instead of m rows would wipe its NaN.
        ASSERT_TRUE(std::isnan(b(m, j).real));
      }
    }
}

// Alpha exactly one, (1, -0) included, does not rewrite B: a scaling by
// (1, -0) would turn (-0, +0) into (+0, +0). Any other alpha scales first.
TEST(ZtrsmEntry, AlphaOneDoesNotScale) {
  const Z a{7, 7};  // unit diagonal: not read
  const int64_t one = 1;
  for (const char *side : {"L", "R"}) {
    for (const Z alpha : {Z{1, 0}, Z{1, -0.0}}) {
      Z b{-0.0, 0};
      nuo_blas_ztrsm_internal(side, "U", "N", "U", &one, &one, &alpha, &a, &one, &b, &one);
      EXPECT_TRUE(std::signbit(b.real)) << side;
    }
    // The tiny imaginary part must not be rounded away in the test for one. Scaling gives a real
    // part of -0 - 1e-300*(-0) = +0, whereas a skipped scaling would keep -0.
    const Z alpha{1, 1e-300};
    Z b{-0.0, -0.0};
    nuo_blas_ztrsm_internal(side, "U", "N", "U", &one, &one, &alpha, &a, &one, &b, &one);
    EXPECT_FALSE(std::signbit(b.real)) << side;
  }
}

// NaN compares unequal to both zero and one, so neither shortcut may apply and the NaN has to
// reach every element of B.
TEST(ZtrsmEntry, NaNAlphaScales) {
  std::mt19937 g(41);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Z alpha : {Z{nan, 0}, Z{1, nan}})
    for (const char *side : {"L", "R"})
      for (int64_t n : {1, 3, 20}) {
        // A is m by m on the left and n by n on the right, so the right side runs with orders 1, 3
        // and 20 while the left stays at 6.
        const int64_t m = 6, order = side[0] == 'L' ? m : n;
        Mat<Z> a(order, order, order, Z{});
        fill_real(a, g);
        for (int64_t j = 0; j < order; ++j) a(j, j) = Z{2, 0};
        Mat<Z> b(m, n, m, Z{});
        fill_real(b, g);
        nuo_blas_ztrsm_internal(side, "U", "T", "N", &m, &n, &alpha, a.data(), &a.ld, b.data(),
                                &b.ld);
        for (const Z &e : b.v) ASSERT_TRUE(std::isnan(e.real) || std::isnan(e.imag));
      }
}

// Lower-case letters act as upper case; other letters take the defaults
// (side R, lower triangle, conjugate transpose); the bottoms and kernels see
// diag letters other than U/u as non-unit.
TEST(ZtrsmEntry, LettersAndTheirFallbacks) {
  std::mt19937 g(42);
  const int64_t m = 10, n = 11;
  Mat<Z> a(11, 11, 11, Z{});
  fill_real(a, g);
  // The nonzero imaginary part makes the conjugate differ from the plain transpose on the diagonal
  // too, and a value other than one separates unit from non-unit solves.
  for (int64_t j = 0; j < 11; ++j) a(j, j) = Z{3, 1};
  Mat<Z> b0(m, n, m, Z{});
  fill_real(b0, g);
  const Z alpha{0.5, 0.25};
  // Each run solves a fresh copy of b0, because the solve overwrites B in place and the results
  // must share one starting point.
  auto run = [&](const char *s, const char *u, const char *t, const char *d) {
    Mat<Z> b = b0;
    nuo_blas_ztrsm_internal(s, u, t, d, &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
    return b.v;
  };
  auto eq = [](const std::vector<Z> &x, const std::vector<Z> &y) {
    return std::memcmp(x.data(), y.data(), x.size() * sizeof(Z)) == 0;
  };
  EXPECT_TRUE(eq(run("l", "u", "n", "n"), run("L", "U", "N", "N")));
  EXPECT_TRUE(eq(run("x", "x", "x", "N"), run("R", "L", "C", "N")));
  EXPECT_TRUE(eq(run("r", "l", "t", "u"), run("R", "L", "T", "U")));
  EXPECT_FALSE(eq(run("R", "L", "T", "N"), run("R", "L", "C", "N")));
}

}  // namespace
