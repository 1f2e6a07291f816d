// Two-vector products y1 := alpha*A*x1 + beta*y1, y2 := alpha*op(A)*x2 +
// beta*y2 in four precisions: every path against a long-double reference that
// walks the vectors by their increments (zero and negative included), the
// quick returns and beta stages exactly, and the fixed summation order of the
// real kernels against a scalar emulation.
#include <limits>

#include "blas/level3/ext/ext.h"
#include "blas/level3/ext/ext_test_util.h"
#include "nuo/nuo_blas_ext.h"

using namespace ext_test;

namespace {

template <class T> struct Pair;
template <> struct Pair<float> { static constexpr auto f = nuo_blas_sgemv_pair; };
template <> struct Pair<double> { static constexpr auto f = nuo_blas_dgemv_pair; };
template <> struct Pair<nuo_complex8> { static constexpr auto f = nuo_blas_cgemv_pair; };
template <> struct Pair<nuo_complex16> { static constexpr auto f = nuo_blas_zgemv_pair; };

struct Case {
  int64_t m, n, incx1, incx2, incy1, incy2;
};

// Reference on the arrays themselves: the beta stage element by element at
// each element's position (an increment of 0 scales the one element once per
// element), then every contribution added at its position.
template <class T>
void reference(const Case &cs, LC alpha, LC beta, const std::vector<T> &a, int64_t lda,
               const std::vector<T> &x1, const std::vector<T> &x2, std::vector<LC> &y1,
               std::vector<LC> &y2) {
  const int64_t m = cs.m, n = cs.n;
  const bool cplx = Elem<T>::complex;
  for (int64_t i = 0; i < m; ++i) {
    LC &y = y1[pos(i, m, cs.incy1)];
    y = beta == LC(0) ? LC(0) : beta * y;
  }
  for (int64_t j = 0; j < n; ++j) {
    LC &y = y2[pos(j, n, cs.incy2)];
    y = beta == LC(0) ? LC(0) : beta * y;
  }
  for (int64_t j = 0; j < n; ++j) {
    LC s = 0;
    for (int64_t i = 0; i < m; ++i) {
      const LC aij = get(a[i + j * lda]);
      y1[pos(i, m, cs.incy1)] += alpha * aij * get(x1[pos(j, n, cs.incx1)]);
      s += (cplx ? std::conj(aij) : aij) * get(x2[pos(i, m, cs.incx2)]);
    }
    y2[pos(j, n, cs.incy2)] += alpha * s;
  }
}

template <class T>
void run_case(const Case &cs, uint32_t seed) {
  const int64_t m = cs.m, n = cs.n, lda = m + 3;
  auto a = random_vec<T>(lda * n, seed);
  auto x1 = random_vec<T>(span(n, cs.incx1), seed + 1);
  auto x2 = random_vec<T>(span(m, cs.incx2), seed + 2);
  auto y1 = random_vec<T>(span(m, cs.incy1), seed + 3);
  auto y2 = random_vec<T>(span(n, cs.incy2), seed + 4);
  const T alpha = make<T>(0.75, -0.5), beta = make<T>(-1.25, 0.25);
  std::vector<LC> r1(y1.size()), r2(y2.size());
  for (size_t i = 0; i < y1.size(); ++i) r1[i] = get(y1[i]);
  for (size_t i = 0; i < y2.size(); ++i) r2[i] = get(y2[i]);
  reference(cs, get(alpha), get(beta), a, lda, x1, x2, r1, r2);
  Pair<T>::f(&m, &n, &alpha, a.data(), &lda, x1.data(), &cs.incx1, x2.data(), &cs.incx2, &beta,
             y1.data(), &cs.incy1, y2.data(), &cs.incy2);
  // Zero increments gather up to m*n contributions in one element.
  const long double scale = 4.0L * (m + n + 4) * (cs.incy1 == 0 || cs.incy2 == 0 ? m + n : 1);
  expect_near(y1, r1, scale, 4 * eps<T>(), "y1");
  expect_near(y2, r2, scale, 4 * eps<T>(), "y2");
}

template <class T>
class PairTest : public ::testing::Test {};
using PairTypes = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(PairTest, PairTypes);

TYPED_TEST(PairTest, EveryPathAgainstReference) {
  const Case cases[] = {
      {1, 1, 1, 1, 1, 1},     {7, 5, 1, 1, 1, 1},     {49, 6, 1, 1, 1, 1},
      {50, 7, 1, 1, 1, 1},    {109, 9, 1, 1, 1, 1},   {110, 3, 1, 1, 1, 1},
      {111, 13, 1, 1, 1, 1},  {37, 4, 1, 1, 1, 1},    {73, 2, 1, 1, 1, 1},
      {17, 11, 1, 1, 1, 2},   {17, 11, -1, 1, 1, 1},  {9, 6, 2, -3, 1, 1},
      {9, 6, 1, 1, -2, -1},   {9, 6, 0, 1, 1, 1},     {9, 6, 1, 0, 1, 1},
      {9, 6, 1, 1, 0, 1},     {9, 6, 1, 1, 1, 0},     {5, 203, 1, 1, 1, 1},
      {6, 199, 1, 2, 1, 1},   {6, 200, 1, 2, -1, 1},  {4, 201, 1, 1, 1, 1},
  };
  uint32_t seed = 10;
  for (const Case &cs : cases) {
    SCOPED_TRACE(::testing::Message() << "m=" << cs.m << " n=" << cs.n << " incs " << cs.incx1
                                      << cs.incx2 << cs.incy1 << cs.incy2);
    run_case<TypeParam>(cs, seed += 7);
  }
}

TYPED_TEST(PairTest, QuickReturnsAndBetaStage) {
  using T = TypeParam;
  const T nan = make<T>(std::numeric_limits<double>::quiet_NaN(), 1);
  const int64_t m = 5, n = 3, lda = 5, one = 1;
  auto a = random_vec<T>(lda * n, 3);
  auto x1 = random_vec<T>(n, 4), x2 = random_vec<T>(m, 5);
  const std::vector<T> y1n(m, nan), y2n(n, nan);
  auto call = [&](int64_t mm, int64_t nn, T alpha, T beta, std::vector<T> &y1, std::vector<T> &y2) {
    Pair<T>::f(&mm, &nn, &alpha, a.data(), &lda, x1.data(), &one, x2.data(), &one, &beta,
               y1.data(), &one, y2.data(), &one);
  };
  {  // sizes 0: nothing written whatever the scalars
    auto y1 = y1n, y2 = y2n;
    call(0, n, make<T>(1), make<T>(0), y1, y2);
    call(m, 0, make<T>(1), make<T>(0), y1, y2);
    EXPECT_TRUE(same_bits(y1, y1n) && same_bits(y2, y2n));
  }
  {  // alpha 0, beta 1: nothing written
    auto y1 = y1n, y2 = y2n;
    call(m, n, make<T>(0), make<T>(1), y1, y2);
    EXPECT_TRUE(same_bits(y1, y1n) && same_bits(y2, y2n));
  }
  {  // alpha 0, beta 0: exact zeros, NaN not read
    auto y1 = y1n, y2 = y2n;
    call(m, n, make<T>(0), make<T>(0), y1, y2);
    EXPECT_TRUE(same_bits(y1, std::vector<T>(m, make<T>(0))));
    EXPECT_TRUE(same_bits(y2, std::vector<T>(n, make<T>(0))));
  }
  {  // alpha 0, other beta: scaled only
    auto y1 = random_vec<T>(m, 8), y2 = random_vec<T>(n, 9);
    const auto o1 = y1, o2 = y2;
    call(m, n, make<T>(0), make<T>(2), y1, y2);
    for (int64_t i = 0; i < m; ++i) EXPECT_EQ(get(y1[i]), get(o1[i]) * 2.0L);
    for (int64_t i = 0; i < n; ++i) EXPECT_EQ(get(y2[i]), get(o2[i]) * 2.0L);
  }
  {  // beta 0 with NaN in y: the product does not see the old contents
    auto y1 = y1n, y2 = y2n;
    call(m, n, make<T>(1), make<T>(0), y1, y2);
    for (auto &v : y1) EXPECT_FALSE(std::isnan(double(get(v).real())));
    for (auto &v : y2) EXPECT_FALSE(std::isnan(double(get(v).real())));
  }
}

// Scalar emulation of the real kernels' order: four-column blocks, y1 added
// in column order, the x2 products into lane i mod P (a row alone into lane
// 0), lanes summed l0 + l1 (double) or (l0 + l1) + (l2 + l3) (single).
template <class R>
void emulate(int64_t m, int64_t n, R alpha, const R *a, int64_t lda, const R *x1, const R *x2,
             R *y1, R *y2, int64_t unroll) {
  constexpr int P = 16 / sizeof(R);
  auto blk = [&](int64_t j, int w) {
    R t[4], s[4][P] = {};
    for (int c = 0; c < w; ++c) t[c] = alpha * x1[j + c];
    int64_t vec_rows = 0;
    if (unroll > 0) vec_rows = (m / unroll) * unroll;
    vec_rows += ((m - vec_rows) / P) * P;
    for (int64_t i = 0; i < m; ++i) {
      R y = y1[i];
      const int lane = i < vec_rows ? int(i % P) : 0;
      for (int c = 0; c < w; ++c) {
        const R av = a[i + (j + c) * lda];
        y = y + t[c] * av;
        s[c][lane] = s[c][lane] + av * x2[i];
      }
      y1[i] = y;
    }
    for (int c = 0; c < w; ++c) {
      const R sum = P == 2 ? s[c][0] + s[c][1] : (s[c][0] + s[c][1]) + (s[c][2] + s[c][3]);
      y2[j + c] = y2[j + c] + alpha * sum;
    }
  };
  int64_t j = 0;
  for (; j + 4 <= n; j += 4) blk(j, 4);
  for (; j < n; ++j) blk(j, 1);
}

TEST(PairKernels, DoubleKernelsGiveTheSameBitsAndFollowTheOrder) {
  for (int64_t m : {1, 2, 3, 17, 49, 50, 109, 110, 135}) {
    const int64_t n = 7, lda = m + 1;
    auto a = random_vec<double>(lda * n, uint32_t(m));
    auto x1 = random_vec<double>(n, 2), x2 = random_vec<double>(m, 3);
    const auto y10 = random_vec<double>(m, 4), y20 = random_vec<double>(n, 5);
    const double alpha = 0.3;
    std::vector<double> e1 = y10, e2 = y20;
    emulate<double>(m, n, alpha, a.data(), lda, x1.data(), x2.data(), e1.data(), e2.data(), 0);
    for (auto kern : {nuo_blas_dgemv_pair_kernel_small, nuo_blas_dgemv_pair_kernel_medium,
                      nuo_blas_dgemv_pair_kernel_large}) {
      auto y1 = y10, y2 = y20;
      kern(&m, &n, &alpha, a.data(), &lda, x1.data(), x2.data(), y1.data(), y2.data());
      EXPECT_TRUE(same_bits(y1, e1) && same_bits(y2, e2)) << "m=" << m;
    }
    // The entry picks its kernel by m and gives the same bits.
    auto y1 = y10, y2 = y20;
    const double one = 1;
    const int64_t inc = 1;
    nuo_blas_dgemv_pair(&m, &n, &alpha, a.data(), &lda, x1.data(), &inc, x2.data(), &inc, &one,
                        y1.data(), &inc, y2.data(), &inc);
    EXPECT_TRUE(same_bits(y1, e1) && same_bits(y2, e2)) << "entry m=" << m;
  }
}

TEST(PairKernels, SingleKernelFollowsTheOrder) {
  for (int64_t m : {1, 3, 4, 7, 35, 36, 39, 73, 80}) {
    const int64_t n = 6, lda = m;
    auto a = random_vec<float>(lda * n, uint32_t(m));
    auto x1 = random_vec<float>(n, 2), x2 = random_vec<float>(m, 3);
    auto y1 = random_vec<float>(m, 4), y2 = random_vec<float>(n, 5);
    auto e1 = y1, e2 = y2;
    const float alpha = -0.7f;
    // The unrolled step only repeats the vector step: the lane rule is the
    // one of groups of 4.
    emulate<float>(m, n, alpha, a.data(), lda, x1.data(), x2.data(), e1.data(), e2.data(), 0);
    nuo_blas_sgemv_pair_kernel(&m, &n, &alpha, a.data(), &lda, x1.data(), x2.data(), y1.data(),
                               y2.data());
    EXPECT_TRUE(same_bits(y1, e1) && same_bits(y2, e2)) << "m=" << m;
  }
}

TEST(PairKernels, NegativeSizes) {
  // n negative: only y1 is scaled; m negative: y2 scaled and given alpha*0.
  const double alpha = 1, beta = 2;
  const int64_t one = 1, lda = 4;
  std::vector<double> a(16, 1.0), x(4, 1.0), y1{1, 2, 3, 4}, y2{1, 2, 3, 4};
  int64_t m = 4, n = -1;
  nuo_blas_dgemv_pair(&m, &n, &alpha, a.data(), &lda, x.data(), &one, x.data(), &one, &beta,
                      y1.data(), &one, y2.data(), &one);
  EXPECT_EQ(y1, (std::vector<double>{2, 4, 6, 8}));
  EXPECT_EQ(y2, (std::vector<double>{1, 2, 3, 4}));
  m = -2;
  n = 3;
  nuo_blas_dgemv_pair(&m, &n, &alpha, a.data(), &lda, x.data(), &one, x.data(), &one, &beta,
                      y1.data(), &one, y2.data(), &one);
  EXPECT_EQ(y1, (std::vector<double>{2, 4, 6, 8}));
  EXPECT_EQ(y2, (std::vector<double>{2, 4, 6, 4}));
}

TEST(PairComplex, ConjugateOnlyInTheSecondProduct) {
  const int64_t one = 1;
  for (auto f : {0, 1}) {
    const nuo_complex8 a{0, 1}, x{1, 0}, al{1, 0}, be{0, 0};
    nuo_complex8 y1{9, 9}, y2{9, 9};
    if (f == 0)
      nuo_blas_cgemv_pair(&one, &one, &al, &a, &one, &x, &one, &x, &one, &be, &y1, &one, &y2, &one);
    else
      nuo_blas_cgemv_pair_kernel(&one, &one, &al, &a, &one, &x, &one, &x, &one, &be, &y1, &one,
                                 &y2, &one);
    EXPECT_EQ(y1.real, 0.0f);
    EXPECT_EQ(y1.imag, 1.0f);
    EXPECT_EQ(y2.real, 0.0f);
    EXPECT_EQ(y2.imag, -1.0f);
  }
  const nuo_complex16 a{0, 1}, x{1, 0}, al{1, 0}, be{0, 0};
  nuo_complex16 y1{9, 9}, y2{9, 9};
  nuo_blas_zgemv_pair(&one, &one, &al, &a, &one, &x, &one, &x, &one, &be, &y1, &one, &y2, &one);
  EXPECT_EQ(y1.imag, 1.0);
  EXPECT_EQ(y2.imag, -1.0);
}

TEST(PairComplex, BetaNearOneScales) {
  const int64_t m = 3, n = 2, one = 1;
  auto a = random_vec<nuo_complex8>(m * n, 1);
  auto x1 = random_vec<nuo_complex8>(n, 2), x2 = random_vec<nuo_complex8>(m, 3);
  std::vector<nuo_complex8> y1(m, {2, 0}), y2(n, {2, 0});
  const nuo_complex8 al{0, 0}, be{1, 0.5f};
  nuo_blas_cgemv_pair(&m, &n, &al, a.data(), &m, x1.data(), &one, x2.data(), &one, &be, y1.data(),
                      &one, y2.data(), &one);
  EXPECT_EQ(y1[0].imag, 1.0f);
  EXPECT_EQ(y2[1].imag, 1.0f);
}

}  // namespace
