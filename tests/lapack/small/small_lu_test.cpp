// Small LU factorisations and inverses: long-double residuals over every order
// 1 to 12 and rectangular shapes with lda > m, and the straight-line bodies
// against the loop paths bit for bit where they promise the loop's bits.
#include "lapack/small/small_test_util.h"

namespace {

using namespace small_test;

template <class E>
class SmallLu : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(SmallLu, Types);

struct Shape {
  int64_t m, n;
};
std::vector<Shape> shapes() {
  std::vector<Shape> s;
  for (int64_t n = 1; n <= 12; ++n) s.push_back({n, n});
  for (Shape r : {Shape{3, 5}, Shape{5, 3}, Shape{7, 2}, Shape{2, 7}, Shape{12, 9}, Shape{9, 12}, Shape{1, 4},
                  Shape{4, 1}})
    s.push_back(r);
  return s;
}

TYPED_TEST(SmallLu, FactorisationResiduals) {
  using E = TypeParam;
  std::mt19937_64 g(61);
  for (const Shape s : shapes()) {
    const int64_t lda = s.m + 2;
    for (int rep = 0; rep < 3; ++rep) {
      // Without pivoting: a dominant diagonal.
      const std::vector<E> a = random_matrix<E>(g, s.m, s.n, lda, true);
      std::vector<E> f = a;
      nuo_int info = 0;
      fam<E>::lu_nopiv(s.m, s.n, f.data(), lda, &info);
      EXPECT_EQ(info, 0);
      EXPECT_LE(lu_residual(s.m, s.n, f, a, lda, nullptr, nullptr), 8 * s.n) << s.m << "x" << s.n;
      EXPECT_TRUE(padding_untouched(s.m, lda, f, a));
      // Partial pivoting: a general matrix.
      const std::vector<E> b = random_matrix<E>(g, s.m, s.n, lda, false);
      std::vector<E> h = b;
      std::vector<nuo_int> ipiv(std::min(s.m, s.n) + 1, -5);
      info = -1;
      fam<E>::getf2(s.m, s.n, h.data(), lda, ipiv.data(), &info);
      EXPECT_EQ(info, 0);
      EXPECT_EQ(ipiv.back(), -5);
      EXPECT_LE(lu_residual(s.m, s.n, h, b, lda, ipiv.data(), nullptr), 8 * s.n) << s.m << "x" << s.n;
      EXPECT_TRUE(padding_untouched(s.m, lda, h, b));
      // Complete pivoting: square only.
      if (s.m == s.n) {
        std::vector<E> c = b;
        std::vector<nuo_int> jpiv(s.n);
        ipiv.assign(s.n, 0);
        fam<E>::getc2(s.n, c.data(), lda, ipiv.data(), jpiv.data(), &info);
        EXPECT_EQ(info, 0);
        EXPECT_EQ(ipiv[s.n - 1], s.n);
        EXPECT_EQ(jpiv[s.n - 1], s.n);
        EXPECT_LE(lu_residual(s.n, s.n, c, b, lda, ipiv.data(), jpiv.data()), 8 * s.n) << s.n;
        EXPECT_TRUE(padding_untouched(s.m, lda, c, b));
      }
    }
  }
}

TYPED_TEST(SmallLu, InverseResiduals) {
  using E = TypeParam;
  std::mt19937_64 g(62);
  for (int64_t n = 1; n <= 12; ++n) {
    const int64_t lda = n + 3;
    // Without pivoting, from the no-pivoting factors.
    const std::vector<E> a = random_matrix<E>(g, n, n, lda, true);
    std::vector<E> x = a, work(n + 1, make<E>(-9));
    nuo_int info = 0;
    fam<E>::lu_nopiv(n, n, x.data(), lda, &info);
    const std::vector<E> factors = x;
    info = -1;
    fam<E>::inv_nopiv(n, x.data(), lda, work.data(), n, &info);
    EXPECT_EQ(info, 0);
    EXPECT_LE(inverse_residual(n, a, x, lda), 16) << "n=" << n;
    EXPECT_TRUE(padding_untouched(n, lda, x, a));
    EXPECT_TRUE(same_bits(work[0], make<E>(n)));
    EXPECT_TRUE(same_bits(work[n], make<E>(-9)));
    // Orders 7 and more leave the multipliers of column 1 in work(2 .. n).
    for (int64_t i = 1; i < n; ++i)
      EXPECT_TRUE(same_bits(work[i], n >= 7 ? factors[i] : make<E>(-9))) << "n=" << n << " i=" << i;
    // From pivoted factors.
    const std::vector<E> b = random_matrix<E>(g, n, n, lda, false);
    std::vector<E> y = b;
    std::vector<nuo_int> ipiv(n);
    fam<E>::getf2(n, n, y.data(), lda, ipiv.data(), &info);
    ipiv[n - 1] = 1000;  // never read
    fam<E>::inv_piv(n, y.data(), lda, ipiv.data(), work.data(), n, &info);
    EXPECT_EQ(info, 0);
    EXPECT_LE(inverse_residual(n, b, y, lda), 64) << "n=" << n;
    EXPECT_TRUE(padding_untouched(n, lda, y, b));
  }
}

// ---- bodies against the loop paths -------------------------------------------------

TYPED_TEST(SmallLu, PivotingBodiesGiveTheLoopBits) {
  using E = TypeParam;
  std::mt19937_64 g(63);
  for (int64_t n = 1; n <= 7; ++n) {
    for (int rep = 0; rep < 20; ++rep) {
      const int64_t lda = n + 1;
      std::vector<E> a = random_matrix<E>(g, n, n, lda, false);
      if (rep % 5 == 1) a[0] = make<E>(0);                   // zero first pivot candidate
      if (rep % 5 == 2)                                      // zero first column
        for (int64_t i = 0; i < n; ++i) a[i] = make<E>(0);
      if (rep % 5 == 3 && n > 1) a[1] = a[0];                // a tie
      std::vector<E> x = a, y = a;
      std::vector<nuo_int> p1(n, 0), p2(n, 0);
      nuo_int i1 = -1, i2 = -1;
      fam<E>::getf2(n, n, x.data(), lda, p1.data(), &i1);
      getf2_loop(n, n, y.data(), lda, p2.data(), &i2);
      EXPECT_EQ(i1, i2);
      EXPECT_EQ(p1, p2);
      // The real bodies of orders 2 to 4 form their last multiplier by a
      // division; it (and the last entry, updated with it) may differ from the
      // loop's reciprocal product in the last bits.
      const bool last_divides = !elem<E>::complex && n >= 2 && n <= 4;
      for (int64_t k = 0; k < lda * n; ++k) {
        if (last_divides && (k == (n - 1) + (n - 2) * lda || k == (n - 1) + (n - 1) * lda)) {
          EXPECT_LE(std::abs(ld(x[k]) - ld(y[k])), 8 * elem<E>::eps * (1 + std::abs(ld(y[k]))));
          continue;
        }
        EXPECT_TRUE(same_bits(x[k], y[k])) << "n=" << n << " rep=" << rep << " k=" << k;
      }
      // The inverse from pivoted factors.
      if (i1 == 0) {
        std::vector<E> u = x, v = x, w1(n), w2(n);
        nuo_int j1 = -1, j2 = -1;
        fam<E>::inv_piv(n, u.data(), lda, p1.data(), w1.data(), n, &j1);
        inverse_loop(true, n, v.data(), lda, p1.data(), w2.data(), &j2);
        EXPECT_EQ(j1, j2);
        EXPECT_TRUE(same_bits(u, v)) << "n=" << n;
      }
    }
  }
}

TYPED_TEST(SmallLu, NoPivotingBodiesGiveTheLoopBitsWherePromised) {
  using E = TypeParam;
  std::mt19937_64 g(64);
  for (int64_t n = 1; n <= 6; ++n) {
    for (int rep = 0; rep < 10; ++rep) {
      const int64_t lda = n + 2;
      std::vector<E> a = random_matrix<E>(g, n, n, lda, rep % 3 != 0);
      if (rep == 4 && n >= 3) a[0] = make<E>(0);  // zero first pivot (orders 3 to 5 still update)
      std::vector<E> x = a, y = a;
      nuo_int i1 = 0, i2 = 0;
      fam<E>::lu_nopiv(n, n, x.data(), lda, &i1);
      lu_nopiv_loop(n, n, y.data(), lda, &i2);
      EXPECT_EQ(i1, i2);
      // Double real: every order; single real: while fewer than four entries lie
      // below each pivot (orders up to 4); complex: orders other than 2.
      const bool promised = std::is_same_v<E, double> || (std::is_same_v<E, float> && n <= 4) ||
                            (elem<E>::complex && n != 2);
      if (promised) {
        EXPECT_TRUE(same_bits(x, y)) << "n=" << n << " rep=" << rep;
      }
      // The inverse without pivoting: every member but single complex has bodies
      // with the loop's bits.
      if (!std::is_same_v<E, nuo_complex8> && i1 == 0) {
        std::vector<E> u = y, v = y, w1(n), w2(n);
        nuo_int j1 = -1, j2 = -1;
        fam<E>::inv_nopiv(n, u.data(), lda, w1.data(), n, &j1);
        inverse_loop(false, n, v.data(), lda, nullptr, w2.data(), &j2);
        EXPECT_EQ(j1, j2);
        EXPECT_TRUE(same_bits(u, v)) << "n=" << n;
      }
    }
  }
}

}  // namespace
