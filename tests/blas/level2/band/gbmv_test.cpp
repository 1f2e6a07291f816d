// General band multiply against a long-double reference (every trans letter
// in both cases and one matching nothing, increments of both signs, sizes
// around the pair and range boundaries, NaN in every cell that must not be
// read), plus its exact rules: quick returns, the beta pass, no zero skip,
// columns beyond the band and the bit-identical no-transpose paths.
#include "blas/level2/bp_test_util.h"
#include "service/test_hooks.h"

using namespace bpt;

namespace {

template <class T>
T rnd(std::mt19937 &g) {
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  using R = typename Tr<T>::R;
  const R a = static_cast<R>(d(g)), b = static_cast<R>(d(g));
  return Tr<T>::make(a, b);
}

template <class T>
class Band : public ::testing::Test {};
using AllTypes = ::testing::Types<float, double, c8, c16>;
TYPED_TEST_SUITE(Band, AllTypes);

template <class T>
void gbmv_case(const char *trans, int64_t m, int64_t n, int64_t kl, int64_t ku, int64_t incx, int64_t incy,
               uint32_t seed) {
  std::mt19937 g(seed);
  const int64_t lda = kl + ku + 2;
  std::vector<T> a(static_cast<size_t>(lda * (n > 0 ? n : 1)), nan_value<T>());
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = std::max<int64_t>(0, j - ku); i <= std::min(m - 1, j + kl); ++i)
      a[static_cast<size_t>(ku + i - j + j * lda)] = rnd<T>(g);
  const char t = *trans;
  const bool notr = t == 'N' || t == 'n';
  const bool cj = Tr<T>::cplx && !notr && !(t == 'T' || t == 't');
  const int64_t leny = notr ? m : n, lenx = notr ? n : m;
  SVec<T> x(lenx, incx, seed + 1), y(leny, incy, seed + 2);
  const SVec<T> y0 = y;
  const T alpha = rnd<T>(g), beta = rnd<T>(g);
  const nuo_int M = m, N = n, KL = kl, KU = ku, LDA = lda, IX = incx, IY = incy;
  Fn<T>::gbmv(trans, &M, &N, &KL, &KU, api(&alpha), api(a.data()), &LDA, api(x.p()), &IX, api(&beta), api(y.p()),
              &IY, 1);
  ASSERT_TRUE(y.gaps_kept(y0));
  if (m == 0 || n == 0) {  // y untouched, whatever beta is
    ASSERT_TRUE(std::memcmp(y.mem.data(), y0.mem.data(), y.mem.size() * sizeof(T)) == 0);
    return;
  }
  for (int64_t r = 0; r < leny; ++r) {
    LC s = 0;
    long double mg = 0;
    for (int64_t c = 0; c < lenx; ++c) {
      const int64_t i = notr ? r : c, j = notr ? c : r;
      if (i < j - ku || i > j + kl) continue;
      LC e = L(a[static_cast<size_t>(ku + i - j + j * lda)]);
      if (cj) e = std::conj(e);
      s += e * L(x.at(c));
      mg += mag(e) * mag(L(x.at(c)));
    }
    SVec<T> &yy = const_cast<SVec<T> &>(y0);
    const LC ref = L(beta) * L(yy.at(r)) + L(alpha) * s;
    const long double bound = mag(L(beta)) * mag(L(yy.at(r))) + mag(L(alpha)) * mg;
    ASSERT_TRUE(close(y.at(r), ref, bound, kl + ku + 4, trans, r)) << m << "x" << n << " kl " << kl << " ku " << ku
                                                                   << " inc " << incx << "," << incy;
  }
}

TYPED_TEST(Band, GbmvMatchesReference) {
  using T = TypeParam;
  const int64_t sizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 17, 33};
  const int64_t bands[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 9}, {9, 3}, {17, 0}, {0, 4}};
  const char *letters[] = {"N", "n", "T", "t", "C", "c", "X"};
  uint32_t seed = 1;
  for (int64_t m : sizes)
    for (int64_t n : sizes)
      for (auto &b : bands)
        for (const char *tr : letters)
          for (auto ip : inc_pairs()) {
            gbmv_case<T>(tr, m, n, b[0], b[1], ip.first, ip.second, seed++);
            if (::testing::Test::HasFatalFailure()) return;
          }
}

// Symmetric / Hermitian band: the unread triangle, the corners and the
// imaginary part of a Hermitian diagonal hold NaN.
TEST(BandRules, GbmvQuickReturnsAndBetaPass) {
  const double qn = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  std::vector<double> a(12, qn), x(3, qn), y(3, qn);
  const nuo_int m = 3, n = 3, z = 0, kl = 1, ku = 1, lda = 4, one = 1;
  double alpha = 1, beta = 0;
  // m or n zero: y untouched even with beta 0.
  nuo_blas_dgbmv_internal("N", &z, &n, &kl, &ku, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
  nuo_blas_dgbmv_internal("T", &m, &z, &kl, &ku, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
  for (double v : y) EXPECT_TRUE(std::isnan(v));
  // alpha 0, beta 1: untouched; alpha 0, beta 0: zeros, A and x not read.
  alpha = 0;
  beta = 1;
  nuo_blas_dgbmv_internal("N", &m, &n, &kl, &ku, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
  for (double v : y) EXPECT_TRUE(std::isnan(v));
  beta = 0;
  nuo_blas_dgbmv_internal("N", &m, &n, &kl, &ku, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
  for (double v : y) EXPECT_EQ(v, 0.0);
  // alpha 0, beta 2: y doubled, NaN in A and x has no effect.
  y = {1, 2, 3};
  beta = 2;
  nuo_blas_dgbmv_internal("T", &m, &n, &kl, &ku, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
  EXPECT_EQ(y, (std::vector<double>{2, 4, 6}));
  // beta 0 clears NaN in y; an infinity in column 1 with x(1) = 0 reaches its rows.
  for (auto &v : a) v = 1;
  a[1 + 1 * 4] = inf;  // A(1,1)
  x = {1, 0, 1};
  y = {qn, qn, qn};
  alpha = 1;
  beta = 0;
  nuo_blas_dgbmv_internal("N", &m, &n, &kl, &ku, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_TRUE(std::isnan(y[1]));
  EXPECT_EQ(y[2], 1.0);
  // incy 0 with beta 3: y(1) multiplied by beta leny times, then every term.
  for (auto &v : a) v = 1;
  x = {1, 1, 1};
  double y1 = 1;
  const nuo_int kl0 = 0, ku0 = 0, lda1 = 1;
  beta = 3;
  nuo_blas_dgbmv_internal("N", &m, &n, &kl0, &ku0, &alpha, a.data(), &lda1, x.data(), &one, &beta, &y1, &z, 1);
  EXPECT_EQ(y1, 27.0 + 3.0);
}

TEST(BandRules, GbmvColumnsBeyondTheBandStillAddAlphaTimesZero) {
  // m = 2, n = 5, ku = 1: columns 4 and 5 (j > m + ku) have no band rows.
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> a(15, 1.0), x(2, 1.0), y(5, 1.0);
  const nuo_int m = 2, n = 5, kl = 1, ku = 1, lda = 3, one = 1;
  const double alpha = inf, beta = 1;
  nuo_blas_dgbmv_internal("T", &m, &n, &kl, &ku, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
  EXPECT_TRUE(std::isinf(y[0]));
  EXPECT_TRUE(std::isnan(y[3]));
  EXPECT_TRUE(std::isnan(y[4]));
  // With op(A) = A those columns change nothing.
  std::vector<double> x5(5, 1.0), y2(2, 1.0);
  const double a1 = 1;
  nuo_blas_dgbmv_internal("N", &m, &n, &kl, &ku, &a1, a.data(), &lda, x5.data(), &one, &beta, y2.data(), &one, 1);
  EXPECT_EQ(y2[0], 3.0);
  EXPECT_EQ(y2[1], 4.0);
}

TEST(BandRules, GbmvTransposeLettersPerPrecision) {
  // A = (1+2i) single element; "X" is A^H on zgbmv, "t" A^T and "c" A^H on cgbmv.
  const nuo_int one = 1, zero = 0;
  const c16 za{1, 2}, zx{1, 0}, zal{1, 0}, zbe{0, 0};
  c16 zy{0, 0};
  nuo_blas_zgbmv_internal("X", &one, &one, &zero, &zero, api(&zal), api(&za), &one, api(&zx), &one, api(&zbe),
                          api(&zy), &one, 1);
  EXPECT_EQ(zy.im, -2.0);
  const c8 ca{1, 2}, cx1{1, 0}, cal{1, 0}, cbe{0, 0};
  c8 cy{0, 0};
  nuo_blas_cgbmv_internal("t", &one, &one, &zero, &zero, api(&cal), api(&ca), &one, api(&cx1), &one, api(&cbe),
                          api(&cy), &one, 1);
  EXPECT_EQ(cy.im, 2.0f);
  nuo_blas_cgbmv_internal("c", &one, &one, &zero, &zero, api(&cal), api(&ca), &one, api(&cx1), &one, api(&cbe),
                          api(&cy), &one, 1);
  EXPECT_EQ(cy.im, -2.0f);
}

TYPED_TEST(Band, GbmvNoTransposeIsBitIdenticalForEveryIncrement) {
  using T = TypeParam;
  const int64_t m = 19, n = 23, kl = 3, ku = 5, lda = kl + ku + 1;
  const std::vector<T> a = random_vec<T>(lda * n, 3);
  const T alpha = Tr<T>::make(0.7f, -0.3f), beta = Tr<T>::make(1.3f, 0.2f);
  SVec<T> x1(n, 1, 9), y1(m, 1, 10);
  const nuo_int M = m, N = n, KL = kl, KU = ku, LDA = lda;
  const nuo_int one = 1;
  Fn<T>::gbmv("N", &M, &N, &KL, &KU, api(&alpha), api(a.data()), &LDA, api(x1.p()), &one, api(&beta), api(y1.p()),
              &one, 1);
  for (auto ip : inc_pairs()) {
    SVec<T> x(n, ip.first, 99), y(m, ip.second, 98);
    SVec<T> xr(n, 1, 9), yr(m, 1, 10);
    for (int64_t k = 0; k < n; ++k) x.at(k) = xr.at(k);
    for (int64_t k = 0; k < m; ++k) y.at(k) = yr.at(k);
    const nuo_int IX = ip.first, IY = ip.second;
    Fn<T>::gbmv("n", &M, &N, &KL, &KU, api(&alpha), api(a.data()), &LDA, api(x.p()), &IX, api(&beta), api(y.p()),
                &IY, 1);
    for (int64_t k = 0; k < m; ++k) ASSERT_TRUE(same_bits(y.at(k), y1.at(k))) << ip.first << "," << ip.second;
  }
}

// The plain forms group their sums the same way wherever the arrays lie.
}  // namespace
