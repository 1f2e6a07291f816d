// The single-complex solve kernels bitwise against scalar models of their
// orders, the general kernel's examples, and the bottoms' subnormal routing.
#include <gtest/gtest.h>

#include "solve_model.h"

namespace {

using namespace ctrmm_test;
using C = nuo_complex8;

using Kernel = decltype(&nuo_blas_ctrsm_left_nu);
// [upper][op N, T, C]
const Kernel kLeft[2][3] = {
    {nuo_blas_ctrsm_left_nl, nuo_blas_ctrsm_left_tl, nuo_blas_ctrsm_left_cl},
    {nuo_blas_ctrsm_left_nu, nuo_blas_ctrsm_left_tu, nuo_blas_ctrsm_left_cu}};
// Indexed like kLeft, [upper][op] with op 0, 1, 2 for N, T, C, so the tests can pick either table
// by side and keep the same subscripts.
const Kernel kRight[2][3] = {
    {nuo_blas_ctrsm_right_nl, nuo_blas_ctrsm_right_tl, nuo_blas_ctrsm_right_cl},
    {nuo_blas_ctrsm_right_nu, nuo_blas_ctrsm_right_tu, nuo_blas_ctrsm_right_cu}};

// Random triangular operand. The real diagonal gets 2 added before poison_unread runs, and that
// order matters: poisoning last means the shift cannot disturb entries marked as unread. upper and
// unit must match what the kernel is later told, otherwise it would read poisoned entries.
Mat<C> triangle(int64_t order, int64_t ld, bool upper, bool unit, std::mt19937 &g) {
  Mat<C> a(order, order, ld, C{});
  fill_real(a, g);
  for (int64_t j = 0; j < order; ++j) a(j, j) = C{2 + a(j, j).real, a(j, j).imag};
  poison_unread(a, upper, unit);
  return a;
}

// Compares the whole storage of x, including the padding rows between the row count and ld, so a
// store past row m fails as well. Comparing bytes tells -0 from +0 and lets identical NaNs match,
// which == would not. Only x supplies the size, so both matrices need the same shape.
bool same_mat(const Mat<C> &x, const Mat<C> &y) {
  return std::memcmp(x.data(), y.data(), x.v.size() * sizeof(C)) == 0;
}

// Runs n through 11 because the model changes method after n = 8, from one quotient per element to
// multiplication by a rounded reciprocal of the diagonal. m covers the empty case and both odd and
// even row counts, since an odd m leaves a lone last row.
TEST(CtrsmKernels, RightKernelsMatchTheModel) {
  // One generator feeds every case in turn, so adding or reordering loop values changes the data
  // of all later cases.
  std::mt19937 g(51);
  // The first two values both count as one, since -0.0f == 0, and so take the paths that skip
  // scaling; the third forces a real complex multiplication.
  const C alphas[] = {C{1, 0}, C{1, -0.0f}, C{0.625f, -1.25f}};
  for (int64_t n = 1; n <= 11; ++n)
    for (int64_t m : {0, 1, 2, 5, 7, 9, 11, 19})
      for (int up = 0; up < 2; ++up)
        for (int op = 0; op < 3; ++op)
          for (int unit = 0; unit < 2; ++unit)
            for (const C &alpha : alphas) {
              const Mat<C> a = triangle(n, n + 1, up, unit, g);
              Mat<C> b(m, n, m + 1, nan_value<C>());
              fill_real(b, g);
              Mat<C> want = b;
              solve_model::right(up, op, unit, m, n, alpha, a.data(), a.ld, want.data(), want.ld);
              // The diagonal letter is given in both cases across the tests, here "U" and "n" and
              // for the left kernels "u" and "N", so that either spelling has to be accepted.
              kRight[up][op](unit ? "U" : "n", &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
              ASSERT_TRUE(same_mat(b, want)) << "n=" << n << " m=" << m << " up=" << up
                                             << " op=" << op << " unit=" << unit
                                             << " alpha=" << show(alpha);
            }
}

// The lone-row exception: n = 4, m = 5, unit, alpha one: rows 0..3 of column 3
// subtract columns 0, 1, 2 in order, row 4 columns 2, 0, 1.
TEST(CtrsmKernels, RightLoneRowException) {
  std::mt19937 g(52);
  const C one{1, 0};
  int differ = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const int64_t n = 4, m = 5;
    const Mat<C> a = triangle(n, n, true, true, g);
    Mat<C> b(m, n, m, C{});
    fill_real(b, g);
    for (int64_t j = 0; j < n; ++j) b(4, j) = b(3, j);  // same data in rows 3 and 4
    nuo_blas_ctrsm_right_nu("U", &m, &n, &one, a.data(), &a.ld, b.data(), &b.ld);
    for (int64_t j = 0; j < 3; ++j) ASSERT_TRUE(same_bits(b(3, j), b(4, j)));
    // Rows 3 and 4 hold equal solved values in columns 0 to 2, so only the order of the three
    // subtractions can separate them here. Rounding may still agree in a given trial, hence a
    // count over 40 trials instead of an assertion in each.
    if (!same_bits(b(3, 3), b(4, 3))) ++differ;
  }
  EXPECT_GT(differ, 0);
}

// The ranges reach each branch of the model. In the T and C forms a single column is chained for 3
// to 5 row pairs, m = 6 to 11, and uses two lanes otherwise. n = 1 to 3 has single columns only,
// while n = 9 gives eight grouped columns and one single.
TEST(CtrsmKernels, LeftKernelsMatchTheModel) {
  std::mt19937 g(53);
  for (int64_t m = 1; m <= 16; ++m)
    for (int64_t n = 1; n <= 9; ++n)
      for (int up = 0; up < 2; ++up)
        for (int op = 0; op < 3; ++op)
          for (int unit = 0; unit < 2; ++unit) {
            const Mat<C> a = triangle(m, m + 2, up, unit, g);
            Mat<C> b(m, n, m + 1, nan_value<C>());
            fill_real(b, g);
            Mat<C> want = b;
            solve_model::cleft(up, op, unit, m, n, a.data(), a.ld, want.data(), want.ld);
            // NaN would spread into the result if the kernel used it, and the bitwise compare
            // would fail. The left model accordingly takes no alpha.
            const C alpha = nan_value<C>();  // never read
            kLeft[up][op](unit ? "u" : "N", &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
            ASSERT_TRUE(same_mat(b, want))
                << "m=" << m << " n=" << n << " up=" << up << " op=" << op << " unit=" << unit;
          }
}

// Where a grouped column and a single column may differ and where they must
// not: the same data in columns 0 (group) and 4 (single).
TEST(CtrsmKernels, LeftGroupAgainstSingleColumn) {
  std::mt19937 g(54);
  struct Case {
    bool up;
    int op;
    bool unit;
    int64_t m;
    bool may_differ;
  };
  const Case cases[] = {
      {false, 0, false, 7, false}, {false, 0, true, 7, false},  // nl: never
      {true, 0, false, 7, false},  {true, 0, true, 6, true},    // nu: unit from m = 4
      {true, 1, true, 7, true},    {true, 1, false, 5, false},  // tu: m = 7 yes, m <= 5 no
      {true, 1, false, 12, false}, {false, 1, false, 11, true},  // tl non-unit m = 11
      {false, 1, true, 12, false}, {false, 2, false, 4, false},
  };
  // With five columns, 0 to 3 form the group and 4 is single. For example, tu with m = 7 has three
  // row pairs, so the single column chains its terms while the group splits them over two lanes.
  // With m = 12 there are six pairs and both use two lanes.
  for (const Case &c : cases) {
    int differ = 0;
    for (int trial = 0; trial < 40; ++trial) {
      const Mat<C> a = triangle(c.m, c.m, c.up, c.unit, g);
      Mat<C> b(c.m, 5, c.m, C{});
      fill_real(b, g);
      // Copying column 0 everywhere leaves the order of operations as the only source of a
      // difference between columns 0 and 4.
      for (int j = 1; j < 5; ++j)
        for (int64_t i = 0; i < c.m; ++i) b(i, j) = b(i, 0);
      const int64_t n = 5;
      const C one{1, 0};
      kLeft[c.up][c.op](c.unit ? "U" : "N", &c.m, &n, &one, a.data(), &a.ld, b.data(), &b.ld);
      for (int64_t i = 0; i < c.m; ++i)
        if (!same_bits(b(i, 0), b(i, 4))) ++differ;
    }
    if (c.may_differ) {
      EXPECT_GT(differ, 0) << c.up << c.op << c.unit << " m=" << c.m;
    } else {
      EXPECT_EQ(differ, 0) << c.up << c.op << c.unit << " m=" << c.m;
    }
  }
}

// Needs no model: conjugating A beforehand and calling the T member must give the same bits as the
// C member on A, so the two must share one order of operations.
TEST(CtrsmKernels, ConjugateMembersAreTransposeMembersOnConjA) {
  std::mt19937 g(55);
  for (int side = 0; side < 2; ++side)
    for (int up = 0; up < 2; ++up)
      for (int unit = 0; unit < 2; ++unit)
        for (int64_t k : {1, 5, 8, 11}) {
          // k is the order of the triangle on either side. The other dimension is 7 on the left,
          // four grouped columns plus three single ones, and an odd 9 on the right, which leaves a
          // lone row.
          const int64_t m = side == 0 ? k : 9, n = side == 0 ? 7 : k;
          const int64_t order = side == 0 ? m : n;
          const Mat<C> a = triangle(order, order, up, unit, g);
          Mat<C> ac = a;
          for (C &e : ac.v) e = cj(e);
          Mat<C> b(m, n, m, C{});
          fill_real(b, g);
          Mat<C> b2 = b;
          const C alpha{0.5f, 0.25f};
          const Kernel(*fam)[3] = side == 0 ? kLeft : kRight;
          fam[up][2](unit ? "U" : "N", &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
          fam[up][1](unit ? "U" : "N", &m, &n, &alpha, ac.data(), &ac.ld, b2.data(), &b2.ld);
          ASSERT_TRUE(same_mat(b, b2));
        }
}

// General kernel: 2^-140 / 2^-140 is exactly one in every variant; a zero
// diagonal gives NaN; the left T/C dot products follow the two-lane order.
TEST(CtrsmGeneral, Examples) {
  // Subnormal in float, whose smallest normal is 2^-126. Its reciprocal 2^140 overflows to
  // infinity, so dividing by way of a reciprocal could not give the exact one expected below.
  const float tiny = std::ldexp(1.0f, -140);
  const C one{1, 0};
  for (const char *side : {"L", "R"})
    for (const char *uplo : {"U", "L"})
      for (const char *op : {"N", "T", "C"}) {
        const int64_t i1 = 1;
        const C d{tiny, 0};
        C b{tiny, 0};
        nuo_blas_ctrsm_general(side, uplo, op, "N", &i1, &i1, &one, &d, &i1, &b, &i1);
        EXPECT_EQ(b.real, 1.0f) << side << uplo << op;
        EXPECT_EQ(b.imag, 0.0f);
        const C z{0, 0};
        C b2{1, 1};
        nuo_blas_ctrsm_general(side, uplo, op, "N", &i1, &i1, &one, &z, &i1, &b2, &i1);
        EXPECT_TRUE(std::isnan(b2.real) && std::isnan(b2.imag));
      }
  std::mt19937 g(56);
  // q is the number of terms subtracted in the last row solved. In split8, 7 gives six terms in
  // lanes and one alone, 9 gives eight and one alone, and 17 gives sixteen and one alone.
  for (int64_t q : {1, 2, 5, 7, 8, 9, 17})
    for (int op = 1; op < 3; ++op)
      for (int up = 0; up < 2; ++up) {
        const int64_t m = q + 1, n = 2;
        Mat<C> a = triangle(m, m, up, false, g);
        Mat<C> b(m, n, m, C{});
        fill_real(b, g);
        Mat<C> want = b;
        const C alpha{0.75f, 0.5f};
        nuo_blas_ctrsm_general("L", up ? "U" : "L", kOpLetter[op], "N", &m, &n, &alpha, a.data(),
                               &a.ld, b.data(), &b.ld);
        // Model: rows in solve order, temp = alpha*b, then the split sums.
        for (int64_t j = 0; j < n; ++j)
          for (int64_t t = 0; t < m; ++t) {
            // Transposing an upper A gives a lower system, so its rows are solved first to last; a
            // lower A runs the other way. Terms are still collected with k ascending in both
            // cases.
            const int64_t i = up ? t : m - 1 - t;
            std::vector<C> terms;
            const int64_t k0 = up ? 0 : i + 1, k1 = up ? i : m;
            for (int64_t k = k0; k < k1; ++k)
              terms.push_back(mul(solve_model::opA(a.data(), a.ld, op, i, k), want(k, j)));
            // want(i, j) still holds the right-hand side here, while want(k, j) above already
            // holds solved values. Updating in place therefore depends on visiting rows in solve
            // order.
            C v = solve_model::split8(mul(alpha, want(i, j)), terms);
            want(i, j) = solve_model::quot(v, solve_model::opA(a.data(), a.ld, op, i, i));
          }
        ASSERT_TRUE(same_mat(b, want)) << "q=" << q << " op=" << op << " up=" << up;
      }
}

// Bottoms: a subnormal real or imaginary part (either sign) of a non-unit
// diagonal routes the block to the general kernel; 0, infinity, NaN and the
// smallest normal do not; a unit diagonal is neither scanned nor read.
TEST(CtrsmKernels, BottomsRouteSubnormalDiagonals) {
  std::mt19937 g(57);
  const float den = std::numeric_limits<float>::denorm_min();
  const float tiny = std::numeric_limits<float>::min();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    C d;
    bool general;
  };
  const Case cases[] = {{{1, den}, true},   {{-den, 1}, true},   {{den, 0}, true},
                        {{1, -den}, true},  {{1, 0}, false},     {{-0.0f, 1}, false},
                        {{tiny, 1}, false}, {{inf, 1}, false},   {{1, NAN}, false}};
  const uint8_t yes = 1, no = 0;
  const C one{1, 0};
  const nuo_int last = 2;
  for (int side = 0; side < 2; ++side)
    for (int up = 0; up < 2; ++up)
      for (int op = 0; op < 3; ++op)
        for (const Case &c : cases) {
          const int64_t order = 6, other = 5;
          const int64_t m = side == 0 ? order : other, n = side == 0 ? other : order;
          Mat<C> a = triangle(order, order, up, false, g);
          // An interior entry, index 3 of 0 to 5, so looking at the first or last diagonal element
          // alone would not find it.
          a(3, 3) = c.d;
          Mat<C> b(m, n, m, C{});
          fill_real(b, g);
          Mat<C> via = b, direct = b;
          // op is passed as two flags: N sets nt, T sets tr, and C is the case where neither is
          // set.
          const uint8_t *nt = op == 0 ? &yes : &no, *tr = op == 1 ? &yes : &no;
          auto bottom = side == 0 ? nuo_blas_ctrsm_bottom_left : nuo_blas_ctrsm_bottom_right;
          bottom(up ? &yes : &no, nt, tr, "N", &m, &n, &one, a.data(), &a.ld, via.data(), &via.ld,
                 2, &last, nullptr, nullptr);
          // The route taken is visible only through the result, so the expected kernel runs on a
          // copy of the same data and the bits are compared.
          if (c.general) {
            nuo_blas_ctrsm_general(side == 0 ? "L" : "R", up ? "U" : "L", kOpLetter[op], "N", &m,
                                   &n, &one, a.data(), &a.ld, direct.data(), &direct.ld);
          } else {
            (side == 0 ? kLeft : kRight)[up][op]("N", &m, &n, &one, a.data(), &a.ld,
                                                 direct.data(), &direct.ld);
          }
          ASSERT_EQ(std::memcmp(via.data(), direct.data(), via.v.size() * sizeof(C)), 0)
              << side << up << op << " d=" << show(c.d);
        }
  for (int side = 0; side < 2; ++side) {
    const int64_t m = 6, n = 6;
    Mat<C> a = triangle(6, 6, true, true, g);
    // Set after triangle() so that the unit diagonal holds a value that would route to the general
    // kernel if it were scanned.
    a(2, 2) = C{den, den};
    Mat<C> b(m, n, m, C{});
    fill_real(b, g);
    Mat<C> direct = b;
    auto bottom = side == 0 ? nuo_blas_ctrsm_bottom_left : nuo_blas_ctrsm_bottom_right;
    bottom(&yes, &yes, &no, "u", &m, &n, &one, a.data(), &a.ld, b.data(), &b.ld, 2, &last,
           nullptr, nullptr);
    (side == 0 ? kLeft : kRight)[1][0]("u", &m, &n, &one, a.data(), &a.ld, direct.data(),
                                       &direct.ld);
    ASSERT_TRUE(same_mat(b, direct));
    // The expected result comes from the same kernel, so equality alone would not show a NaN that
    // both calls picked up from an unread entry.
    for (const C &e : b.v) ASSERT_FALSE(std::isnan(e.real));
  }
}

// Back substitution gives x1 = 0 / 1 = 0, then x0 = 1 - inf * 0, which is NaN. A kernel that
// skipped the update for a zero x1 would leave x0 at 1, so such a shortcut must not be added to
// either kernel.
TEST(CtrsmKernels, NoZeroSkipping) {
  const float inf = std::numeric_limits<float>::infinity();
  const C one{1, 0};
  const int64_t m = 2, n = 1, ld = 2;
  for (int general = 0; general < 2; ++general) {
    const C a[4] = {{1, 0}, {0, 0}, {inf, 0}, {1, 0}};
    C b[2] = {{1, 0}, {0, 0}};
    if (general) {
      nuo_blas_ctrsm_general("L", "U", "N", "N", &m, &n, &one, a, &ld, b, &ld);
    } else {
      nuo_blas_ctrsm_left_nu("N", &m, &n, &one, a, &ld, b, &ld);
    }
    EXPECT_TRUE(std::isnan(b[0].real)) << general;
  }
}

}  // namespace
