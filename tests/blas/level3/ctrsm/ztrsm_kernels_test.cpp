// The double-complex solve kernels bitwise against scalar models of their
// orders, the extended-format division, and the bottoms' denormal routing.
#include <gtest/gtest.h>

#include "solve_model.h"

namespace {

using namespace ctrmm_test;
using solve_model::Z;

using Kernel = decltype(&nuo_blas_ztrsm_left_nu);
// [upper][op N, T, C]
const Kernel kLeft[2][3] = {
    {nuo_blas_ztrsm_left_nl, nuo_blas_ztrsm_left_tl, nuo_blas_ztrsm_left_cl},
    {nuo_blas_ztrsm_left_nu, nuo_blas_ztrsm_left_tu, nuo_blas_ztrsm_left_cu}};
const Kernel kRight[2][3] = {
    {nuo_blas_ztrsm_right_nl, nuo_blas_ztrsm_right_tl, nuo_blas_ztrsm_right_cl},
    {nuo_blas_ztrsm_right_nu, nuo_blas_ztrsm_right_tu, nuo_blas_ztrsm_right_cu}};

// A well-conditioned random triangle: diagonal entries of modulus about 2.
Mat<Z> triangle(int64_t order, int64_t ld, bool upper, bool unit, std::mt19937 &g) {
  Mat<Z> a(order, order, ld, Z{});
  fill_real(a, g);
  for (int64_t j = 0; j < order; ++j) a(j, j) = Z{2 + a(j, j).real, a(j, j).imag};
  poison_unread(a, upper, unit);
  return a;
}

bool same_mat(const Mat<Z> &x, const Mat<Z> &y) {
  return std::memcmp(x.data(), y.data(), x.v.size() * sizeof(Z)) == 0;
}

TEST(ZtrsmKernels, RightKernelsMatchTheModel) {
  std::mt19937 g(21);
  const Z alphas[] = {Z{1, 0}, Z{1, -0.0}, Z{0.625, -1.25}};
  for (int64_t n = 1; n <= 9; ++n)
    for (int64_t m : {0, 1, 7, 8, 9, 17})
      for (int up = 0; up < 2; ++up)
        for (int op = 0; op < 3; ++op)
          for (int unit = 0; unit < 2; ++unit)
            for (const Z &alpha : alphas) {
              const Mat<Z> a = triangle(n, n + 1, up, unit, g);
              Mat<Z> b(m, n, m + 1, nan_value<Z>());
              fill_real(b, g);
              Mat<Z> want = b;
              solve_model::right(up, op, unit, m, n, alpha, a.data(), a.ld, want.data(), want.ld);
              kRight[up][op](unit ? "u" : "N", &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
              ASSERT_TRUE(same_mat(b, want)) << "n=" << n << " m=" << m << " up=" << up
                                             << " op=" << op << " unit=" << unit
                                             << " alpha=" << show(alpha);
            }
}

// The last-column exception shows in the bits: forward members, unit, alpha
// one, n = 4..8 subtract k = n-2 first. Against the plain ascending order the
// results differ for some data.
TEST(ZtrsmKernels, RightLastColumnExceptionChangesRounding) {
  std::mt19937 g(22);
  int differ = 0;
  const Z one{1, 0};
  for (int trial = 0; trial < 20; ++trial) {
    const int64_t n = 6, m = 16;
    const Mat<Z> a = triangle(n, n, true, true, g);
    Mat<Z> b(m, n, m, Z{});
    fill_real(b, g);
    Mat<Z> plain = b;
    nuo_blas_ztrsm_right_nu("U", &m, &n, &one, a.data(), &a.ld, b.data(), &b.ld);
    // Plain ascending order for column n-1.
    for (int64_t i = 0; i < m; ++i) {
      Z x[6];
      for (int64_t j = 0; j < n; ++j) {
        Z v = plain(i, j);
        for (int64_t k = 0; k < j; ++k) v = solve_model::sub(v, mul(x[k], a(k, j)));
        x[j] = v;
      }
      if (!same_bits(x[n - 1], b(i, n - 1))) ++differ;
    }
  }
  EXPECT_GT(differ, 0);
}

TEST(ZtrsmKernels, LeftKernelsMatchTheModel) {
  std::mt19937 g(23);
  for (int64_t m = 1; m <= 16; ++m)
    for (int64_t n = 1; n <= 9; ++n)
      for (int up = 0; up < 2; ++up)
        for (int op = 0; op < 3; ++op)
          for (int unit = 0; unit < 2; ++unit) {
            const Mat<Z> a = triangle(m, m + 2, up, unit, g);
            Mat<Z> b(m, n, m + 1, nan_value<Z>());
            fill_real(b, g);
            Mat<Z> want = b;
            solve_model::left(up, op, unit, m, n, a.data(), a.ld, want.data(), want.ld);
            const Z alpha = nan_value<Z>();  // never read
            kLeft[up][op](unit ? "U" : "n", &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
            ASSERT_TRUE(same_mat(b, want))
                << "m=" << m << " n=" << n << " up=" << up << " op=" << op << " unit=" << unit;
          }
}

// tu, m = 5: row 4 of a single column sums its four terms in four partial
// sums, (((b - t0) + (0 - t1)) + (0 - t2)) + (0 - t3); a grouped column (n = 4)
// subtracts them term by term. With b = -0 and zero terms the chain keeps -0,
// the partial sums give +0.
TEST(ZtrsmKernels, LeftOddRowPartialSumsOfTu) {
  const int64_t m = 5, ld = 5;
  Mat<Z> a(m, m, ld, nan_value<Z>());
  for (int64_t k = 0; k < m; ++k)
    for (int64_t i = 0; i < k; ++i) a(i, k) = Z{0, 0};
  auto run = [&](int64_t n) {
    Mat<Z> b(m, n, ld, Z{1, 1});
    for (int64_t c = 0; c < n; ++c) b(4, c) = Z{-0.0, -0.0};
    const Z one{1, 0};
    nuo_blas_ztrsm_left_tu("U", &m, &n, &one, a.data(), &a.ld, b.data(), &b.ld);
    return b;
  };
  const Mat<Z> single = run(1), group = run(4);
  EXPECT_FALSE(std::signbit(single(4, 0).real));
  EXPECT_FALSE(std::signbit(single(4, 0).imag));
  for (int c = 0; c < 4; ++c) {
    EXPECT_TRUE(std::signbit(group(4, c).real));
    EXPECT_TRUE(std::signbit(group(4, c).imag));
  }
  // m = 3: two terms, summed term by term in both paths.
  const int64_t m3 = 3, n1 = 1;
  Mat<Z> b3(m3, 1, ld, Z{1, 1});
  b3(2, 0) = Z{-0.0, -0.0};
  const Z one{1, 0};
  nuo_blas_ztrsm_left_tu("U", &m3, &n1, &one, a.data(), &a.ld, b3.data(), &b3.ld);
  EXPECT_TRUE(std::signbit(b3(2, 0).real));
}

// Four partial sums against one chain on data where they differ: the same
// column computed with n = 1 (single, partial sums) and n = 4 (group, chain).
TEST(ZtrsmKernels, LeftPartialSumsDifferFromTheChainOnSomeData) {
  std::mt19937 g(24);
  int differ_tu = 0, differ_tl_nonunit = 0, differ_tl_unit = 0;
  for (int trial = 0; trial < 50; ++trial)
    for (int variant = 0; variant < 3; ++variant) {
      const bool upper = variant == 0, unit = variant == 2;
      const int64_t m = 9;
      const Mat<Z> a = triangle(m, m, upper, unit, g);
      Mat<Z> col(m, 1, m, Z{});
      fill_real(col, g);
      Mat<Z> b1 = col;
      Mat<Z> b4(m, 4, m, Z{});
      for (int c = 0; c < 4; ++c)
        for (int64_t i = 0; i < m; ++i) b4(i, c) = col(i, 0);
      const int64_t one_col = 1, four = 4;
      const Z alpha{1, 0};
      kLeft[upper][1](unit ? "U" : "N", &m, &one_col, &alpha, a.data(), &a.ld, b1.data(), &b1.ld);
      kLeft[upper][1](unit ? "U" : "N", &m, &four, &alpha, a.data(), &a.ld, b4.data(), &b4.ld);
      const int64_t odd = upper ? m - 1 : 0;
      const bool d = !same_bits(b1(odd, 0), b4(odd, 0));
      (variant == 0 ? differ_tu : variant == 1 ? differ_tl_nonunit : differ_tl_unit) += d;
      for (int64_t i = 0; i < m; ++i)
        if (i != odd) {
          ASSERT_TRUE(same_bits(b1(i, 0), b4(i, 0)));
        }
    }
  EXPECT_GT(differ_tu, 0);
  EXPECT_GT(differ_tl_nonunit, 0);
  EXPECT_EQ(differ_tl_unit, 0);
}

TEST(ZtrsmKernels, ConjugateMembersAreTransposeMembersOnConjA) {
  std::mt19937 g(25);
  for (int side = 0; side < 2; ++side)
    for (int up = 0; up < 2; ++up)
      for (int unit = 0; unit < 2; ++unit)
        for (int64_t k : {1, 5, 8}) {
          const int64_t m = side == 0 ? k : 11, n = side == 0 ? 7 : k;
          const int64_t order = side == 0 ? m : n;
          const Mat<Z> a = triangle(order, order, up, unit, g);
          Mat<Z> ac = a;
          for (Z &e : ac.v) e = cj(e);
          Mat<Z> b(m, n, m, Z{});
          fill_real(b, g);
          Mat<Z> b2 = b;
          const Z alpha{0.5, 0.25};
          const Kernel(*fam)[3] = side == 0 ? kLeft : kRight;
          fam[up][2](unit ? "U" : "N", &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
          fam[up][1](unit ? "U" : "N", &m, &n, &alpha, ac.data(), &ac.ld, b2.data(), &b2.ld);
          ASSERT_TRUE(same_mat(b, b2));
        }
}

// Extended-format division: q = |d|^2 far outside the double range still gives
// the right quotient.
TEST(ZtrsmKernels, ExtendedDivision) {
  const Z one{1, 0};
  const int64_t i1 = 1;
  struct Case {
    Z x, d, want;
  };
  const Case cases[] = {{{1, 1}, {2, 0}, {0.5, 0.5}},
                        {{1e300, 0}, {1e300, 1e300}, {0.5, -0.5}},
                        {{1e-300, 0}, {1e-310, 0}, {1e10, 0}}};
  for (const Case &c : cases) {
    Z b = c.x;
    nuo_blas_ztrsm_general("L", "U", "N", "N", &i1, &i1, &one, &c.d, &i1, &b, &i1);
    // Relative to the stored operands (1e-310 is a denormal, not exactly 1e-310).
    const long double dr = c.d.real, di = c.d.imag, s = dr * dr + di * di;
    const long double wr = (c.x.real * dr + c.x.imag * di) / s;
    const long double wi = (c.x.imag * dr - c.x.real * di) / s;
    EXPECT_EQ(b.real, static_cast<double>(wr));
    EXPECT_EQ(b.imag, static_cast<double>(wi));
    EXPECT_NEAR(b.real, c.want.real, 1e-12 * std::abs(c.want.real));
    EXPECT_NEAR(b.imag, c.want.imag, 1e-12 * std::abs(c.want.real));
    if (c.d.real > 1e-300) {  // normal divisors also through the block kernel
      Z b2 = c.x;
      nuo_blas_ztrsm_right_nu("N", &i1, &i1, &one, &c.d, &i1, &b2, &i1);
      EXPECT_TRUE(same_bits(b2, b));
    }
  }
  // The conjugate member divides by conj(a): (1, 0) / conj((0, 1)) = (0, 1).
  Z b{1, 0};
  const Z d{0, 1};
  nuo_blas_ztrsm_right_cu("N", &i1, &i1, &one, &d, &i1, &b, &i1);
  EXPECT_EQ(b.real, 0);
  EXPECT_EQ(b.imag, 1);
}

// Bottoms: a denormal part (real or imaginary, either sign) of a non-unit
// diagonal sends the block to the general kernel; 0, -0 and the smallest
// normal do not; a unit diagonal is never scanned or read.
TEST(ZtrsmKernels, BottomsRouteDenormalDiagonals) {
  std::mt19937 g(26);
  const double den = 4.9e-324, tiny = 2.2250738585072014e-308;
  struct Case {
    Z d;
    bool general;
  };
  const Case cases[] = {{{1, den}, true},   {{1, -den}, true},   {{den, 1}, true},
                        {{-den, 1}, true},  {{1, 0}, false},     {{1, -0.0}, false},
                        {{tiny, 1}, false}, {{1, -tiny}, false}, {{0, 1}, false}};
  const uint8_t yes = 1, no = 0;
  const Z one{1, 0};
  const nuo_int last = 2;
  for (int side = 0; side < 2; ++side)
    for (int up = 0; up < 2; ++up)
      for (int op = 0; op < 3; ++op)
        for (const Case &c : cases) {
          const int64_t order = 6, other = 5;
          const int64_t m = side == 0 ? order : other, n = side == 0 ? other : order;
          Mat<Z> a = triangle(order, order, up, false, g);
          a(3, 3) = c.d;
          Mat<Z> b(m, n, m, Z{});
          fill_real(b, g);
          Mat<Z> via_bottom = b, direct = b;
          const uint8_t *nt = op == 0 ? &yes : &no, *tr = op == 1 ? &yes : &no;
          const uint8_t *upf = up ? &yes : &no;
          auto bottom = side == 0 ? nuo_blas_ztrsm_bottom_left : nuo_blas_ztrsm_bottom_right;
          bottom(upf, nt, tr, "N", &m, &n, &one, a.data(), &a.ld, via_bottom.data(),
                 &via_bottom.ld, 2, &last, nullptr, nullptr);
          if (c.general) {
            nuo_blas_ztrsm_general(side == 0 ? "L" : "R", up ? "U" : "L", kOpLetter[op], "N", &m,
                                   &n, &one, a.data(), &a.ld, direct.data(), &direct.ld);
          } else {
            (side == 0 ? kLeft : kRight)[up][op]("N", &m, &n, &one, a.data(), &a.ld,
                                                 direct.data(), &direct.ld);
          }
          ASSERT_TRUE(same_mat(via_bottom, direct))
              << side << up << op << " d=" << show(c.d) << " general=" << c.general;
        }
  // Unit diagonal: NaN and denormals on the diagonal are never read.
  for (int side = 0; side < 2; ++side) {
    const int64_t m = 6, n = 6;
    Mat<Z> a = triangle(6, 6, true, true, g);
    a(2, 2) = Z{den, den};
    Mat<Z> b(m, n, m, Z{});
    fill_real(b, g);
    Mat<Z> direct = b;
    auto bottom = side == 0 ? nuo_blas_ztrsm_bottom_left : nuo_blas_ztrsm_bottom_right;
    bottom(&yes, &yes, &no, "U", &m, &n, &one, a.data(), &a.ld, b.data(), &b.ld, 2, &last,
           nullptr, nullptr);
    (side == 0 ? kLeft : kRight)[1][0]("U", &m, &n, &one, a.data(), &a.ld, direct.data(),
                                       &direct.ld);
    ASSERT_TRUE(same_mat(b, direct));
    for (const Z &e : b.v) ASSERT_FALSE(std::isnan(e.real));
  }
}

// No element is skipped for being zero: a solved zero meeting an infinite
// entry gives NaN, in the block kernels and in the general kernel.
TEST(ZtrsmKernels, NoZeroSkipping) {
  const double inf = std::numeric_limits<double>::infinity();
  const Z one{1, 0};
  const int64_t m = 2, n = 1, ld = 2;
  for (int general = 0; general < 2; ++general) {
    // Upper N, side L: row 1 solved first (0), then row 0 -= A(0,1)*0 = inf*0.
    const Z a[4] = {{1, 0}, {0, 0}, {inf, 0}, {1, 0}};
    Z b[2] = {{1, 0}, {0, 0}};
    if (general) {
      nuo_blas_ztrsm_general("L", "U", "N", "N", &m, &n, &one, a, &ld, b, &ld);
    } else {
      nuo_blas_ztrsm_left_nu("N", &m, &n, &one, a, &ld, b, &ld);
    }
    EXPECT_TRUE(std::isnan(b[0].real)) << general;
  }
}

}  // namespace
