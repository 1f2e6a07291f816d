// General matrix-vector multiply through the exported entries and the internal
// form: every option letter, increments -2..3, sizes around the column groups,
// the 512-row staging blocks and the 1000 x 128 buffered blocks, leading
// dimensions above the rows, the alpha/beta rules and both mode-query answers.
#include <gtest/gtest.h>

#include "blas/level2/l2_test_util.h"
#include "blas/level2/level2.h"
#include "nuo/nuo_blas2.h"
#include "service/test_hooks.h"

using namespace l2t;

namespace {

void gemv(const char *t, nuo_int m, nuo_int n, float al, const float *a, nuo_int lda, const float *x,
          nuo_int ix, float be, float *y, nuo_int iy) {
  sgemv(t, &m, &n, &al, a, &lda, x, &ix, &be, y, &iy, 1);
}
void gemv(const char *t, nuo_int m, nuo_int n, double al, const double *a, nuo_int lda, const double *x,
          nuo_int ix, double be, double *y, nuo_int iy) {
  dgemv_(t, &m, &n, &al, a, &lda, x, &ix, &be, y, &iy, 1);
}
void gemv(const char *t, nuo_int m, nuo_int n, c8 al, const c8 *a, nuo_int lda, const c8 *x, nuo_int ix,
          c8 be, c8 *y, nuo_int iy) {
  cgemv(t, &m, &n, api(&al), api(a), &lda, api(x), &ix, api(&be), api(y), &iy, 1);
}
void gemv(const char *t, nuo_int m, nuo_int n, c16 al, const c16 *a, nuo_int lda, const c16 *x,
          nuo_int ix, c16 be, c16 *y, nuo_int iy) {
  zgemv_(t, &m, &n, api(&al), api(a), &lda, api(x), &ix, api(&be), api(y), &iy, 1);
}

template <class T>
class Gemv : public ::testing::Test {
 protected:
  NuoTestHooksReset reset_;

  // Runs one case and compares with the long double reference.
  void run(char trans, int64_t m, int64_t n, int64_t lda, int64_t incx, int64_t incy, T alpha, T beta,
           uint32_t seed) {
    const bool nt = trans == 'N' || trans == 'n';
    const bool cj = Tr<T>::cplx && !nt && trans != 'T' && trans != 't';
    const int64_t lenx = nt ? n : m, leny = nt ? m : n;
    auto a = random_vec<T>(lda * n, seed);
    auto x = random_vec<T>(span(lenx, incx), seed + 1);
    auto y = random_vec<T>(span(leny, incy), seed + 2);
    const auto y0 = y;
    const char tr[2] = {trans, 0};
    gemv(tr, m, n, alpha, a.data(), lda, x.data(), incx, beta, y.data(), incy);
    const LC al = Tr<T>::L(alpha), be = Tr<T>::L(beta);
    const bool beta0 = Tr<T>::L(beta) == LC(0, 0);
    for (int64_t k = 0; k < leny; ++k) {
      LC s = 0;
      long double sm = 0;
      for (int64_t i = 0; i < lenx; ++i) {
        LC av = nt ? Tr<T>::L(a[k + i * lda]) : Tr<T>::L(a[i + k * lda]);
        if (cj) av = std::conj(av);
        const LC xv = Tr<T>::L(x[pos(i, lenx, incx)]);
        s += av * xv;
        sm += mag(av) * mag(xv);
      }
      const LC yold = Tr<T>::L(y0[pos(k, leny, incy)]);
      const LC ref = al * s + (beta0 ? LC(0, 0) : be * yold);
      const long double mg = mag(al) * sm + (beta0 ? 0.0L : mag(be) * mag(yold));
      ASSERT_TRUE(near(y[pos(k, leny, incy)], ref, mg, lenx, "y", k))
          << "trans " << trans << " m " << m << " n " << n << " incx " << incx << " incy " << incy;
    }
    // Elements between the strided positions stay as they were.
    for (size_t p = 0; p < y.size(); ++p) {
      const int64_t a_inc = incy < 0 ? -incy : incy;
      if (static_cast<int64_t>(p) % a_inc != 0) {
        ASSERT_TRUE(same_bits(y[p], y0[p]));
      }
    }
  }
};

using Types = ::testing::Types<float, double, c8, c16>;
TYPED_TEST_SUITE(Gemv, Types);

TYPED_TEST(Gemv, MatchesReferenceForEveryLetterIncrementAndMode) {
  using T = TypeParam;
  const int64_t sizes[][2] = {{1, 1}, {2, 3}, {5, 4}, {7, 15}, {16, 9}, {31, 17}, {40, 33}};
  const int64_t incs[][2] = {{1, 1}, {2, 1}, {1, -1}, {-2, 3}, {3, -2}, {-1, -1}};
  const char letters[] = {'N', 'n', 'T', 't', 'C', 'c'};
  const T alpha = Tr<T>::make(0.75f, -0.375f);
  const T betas[] = {Tr<T>::make(0, 0), Tr<T>::make(1, 0), Tr<T>::make(0.5f, 0.25f)};
  uint32_t seed = 1;
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    for (auto &sz : sizes)
      for (auto &ic : incs)
        for (char t : letters)
          for (const T &be : betas)
            this->run(t, sz[0], sz[1], sz[0] + 3, ic[0], ic[1], alpha, be, seed++);
  }
}

TYPED_TEST(Gemv, CrossesStagingAndBufferBlocks) {
  using T = TypeParam;
  const T alpha = Tr<T>::make(-1.25f, 0.5f), beta = Tr<T>::make(0.5f, -1);
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    this->run('N', 1001, 129, 1003, 2, 2, alpha, beta, 7);
    this->run('T', 1001, 129, 1001, -1, 2, alpha, beta, 8);
    this->run('C', 1001, 129, 1002, 2, -3, alpha, beta, 9);
    this->run('N', 513, 6, 514, 1, -2, alpha, beta, 10);
    this->run('N', 1025, 3, 1025, 3, 2, alpha, beta, 11);
  }
}

TYPED_TEST(Gemv, QuickReturnsAndBetaRules) {
  using T = TypeParam;
  const T nan = nan_value<T>();
  const T zero = Tr<T>::make(0, 0), one = Tr<T>::make(1, 0), two = Tr<T>::make(2, 0);
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    std::vector<T> a(12, nan), x(4, nan);
    // m = 0 or n = 0: y untouched even with beta 0.
    std::vector<T> y(4, nan);
    gemv("N", 0, 3, one, a.data(), 1, x.data(), 1, zero, y.data(), 1);
    gemv("T", 3, 0, one, a.data(), 3, x.data(), 1, zero, y.data(), 1);
    for (auto &v : y) ASSERT_TRUE(same_bits(v, nan));
    // alpha 0, beta 1: nothing read or written.
    gemv("N", 3, 4, zero, a.data(), 3, x.data(), 1, one, y.data(), 1);
    for (auto &v : y) ASSERT_TRUE(same_bits(v, nan));
    // alpha 0, beta 0: y cleared without being read; A and x (NaN) not read.
    gemv("T", 4, 3, zero, a.data(), 4, x.data(), 1, zero, y.data(), 1);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(same_bits(y[k], zero));
    ASSERT_TRUE(same_bits(y[3], nan));
    // beta 0 with alpha nonzero: NaN in y does not survive.
    std::vector<T> a2(6, two), x2(3, one), y2(2, nan);
    gemv("N", 2, 3, one, a2.data(), 2, x2.data(), 1, zero, y2.data(), -1);
    for (auto &v : y2) ASSERT_TRUE(same_bits(v, Tr<T>::make(6, 0)));
    // -0.0 counts as zero for alpha.
    const T mzero = Tr<T>::make(-0.0f, -0.0f);
    std::vector<T> y3(2, two);
    gemv("N", 2, 3, mzero, a.data(), 2, x.data(), 1, one, y3.data(), 1);
    for (auto &v : y3) ASSERT_TRUE(same_bits(v, two));
    // A NaN alpha is not zero: the product is formed.
    gemv("N", 2, 3, nan, a2.data(), 2, x2.data(), 1, one, y3.data(), 1);
    for (auto &v : y3) ASSERT_TRUE(Tr<T>::L(v) != Tr<T>::L(v));
  }
}

// Beta 0 with a unit increment clears y in 64-, 16-, 8- and 4-byte pieces:
// every length up to two whole blocks and their tails, with alpha 0 (only
// the clearing) and alpha 1 (clearing, then the product); NaN in y never
// survives and the element after y stays as it was.
TYPED_TEST(Gemv, BetaZeroClearsEveryLengthOfYAndNothingAfter) {
  using T = TypeParam;
  const T nan = nan_value<T>(), zero = Tr<T>::make(0, 0), one = Tr<T>::make(1, 0);
  for (nuo_int len = 1; len <= 35; ++len) {
    std::vector<T> a(static_cast<size_t>(len) * 2, one), x(2, one);
    for (const T &al : {zero, one}) {
      std::vector<T> y(static_cast<size_t>(len) + 1, nan);
      gemv("N", len, 2, al, a.data(), len, x.data(), 1, zero, y.data(), 1);
      const T want = Tr<T>::make(Tr<T>::L(al) == LC(0, 0) ? 0 : 2, 0);
      for (nuo_int k = 0; k < len; ++k) ASSERT_TRUE(same_bits(y[k], want)) << "len " << len << " k " << k;
      ASSERT_TRUE(same_bits(y[len], nan)) << "len " << len;
    }
  }
}

// A beta of exactly one leaves y alone on every path, so an infinite entry of
// y stays infinite (a complex multiply by (1, 0) would turn it into NaN).
TYPED_TEST(Gemv, BetaOneNeverMultipliesOnAnyPath) {
  using T = TypeParam;
  using R = typename Tr<T>::R;
  const R inf = std::numeric_limits<R>::infinity();
  const T one = Tr<T>::make(1, 0), yinf = Tr<T>::make(inf, 0);
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    for (const char *t : {"N", "T", "C"})
      for (nuo_int inc : {1, 2}) {
        std::vector<T> a(20, Tr<T>::make(0.5f, 0)), x(10, one), y(10, yinf);
        gemv(t, 4, 4, one, a.data(), 5, x.data(), inc, one, y.data(), inc);
        for (int k = 0; k < 4; ++k) {
          const LC v = Tr<T>::L(y[k * inc]);
          ASSERT_TRUE(std::isinf(v.real()) && v.imag() == 0) << t << " inc " << inc;
        }
      }
  }
}

TEST(GemvInternal, OddAndEvenLeadingDimensionsGiveTheSameBits) {
  const int64_t m = 9, n = 7;
  for (const char *t : {"N", "T"}) {
    auto a = random_vec<double>(11 * n, 3);
    std::vector<double> a2(12 * n);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) a2[i + j * 12] = a[i + j * 11];
    auto x = random_vec<double>(9, 4);
    auto y1 = random_vec<double>(9, 5), y2 = y1;
    const nuo_int mm = m, nn = n, l1 = 11, l2 = 12, one = 1;
    const double al = 0.3, be = -0.7;
    nuo_blas_dgemv_internal(t, &mm, &nn, &al, a.data(), &l1, x.data(), &one, &be, y1.data(), &one, 1);
    nuo_blas_dgemv_internal(t, &mm, &nn, &al, a2.data(), &l2, x.data(), &one, &be, y2.data(), &one, 1);
    for (int k = 0; k < 9; ++k) ASSERT_TRUE(same_bits(y1[k], y2[k]));
  }
}

// The single real non-transposed product equals the plain column loop bit for
// bit on every path, in both variants and with y off its 16-byte boundary.
TEST(SgemvInternal, NonTransposedEqualsPlainColumnLoop) {
  NuoTestHooksReset reset;
  const int64_t m = 37, n = 15, lda = 40;
  auto a = random_vec<float>(lda * n, 21);
  auto x = random_vec<float>(3 * n, 22);
  for (int mode : {1, 0})
    for (int64_t incx : {1, 3})
      for (int64_t incy : {1, -2})
        for (int off : {0, 1, 2}) {
          nuo_test_force_mode_query(1, mode);
          auto ybuf = random_vec<float>(2 * m + 4, 23);
          auto ref = ybuf;
          const float al = 0.625f, be = 1.5f;
          float *yp = ybuf.data() + off;
          float *rp = ref.data() + off;
          for (int64_t i = 0; i < m; ++i) rp[pos(i, m, incy)] = be * rp[pos(i, m, incy)];
          for (int64_t j = 0; j < n; ++j) {
            const float t = al * x[pos(j, n, incx)];
            for (int64_t i = 0; i < m; ++i) rp[pos(i, m, incy)] = rp[pos(i, m, incy)] + a[i + j * lda] * t;
          }
          const nuo_int mm = m, nn = n, ll = lda, ix = incx, iy = incy;
          nuo_blas_sgemv_internal("N", &mm, &nn, &al, a.data(), &ll, x.data(), &ix, &be, yp, &iy, 1);
          for (size_t k = 0; k < ybuf.size(); ++k)
            ASSERT_TRUE(same_bits(ybuf[k], ref[k])) << "mode " << mode << " k " << k;
        }
}

// The transposed single real kernel with unit y: a group of four (four lane
// sums), a pair (eight lanes for its first column, four lanes stepped by eight
// for its second) and a single column (eight lanes), each seeded with row 1.
// m = 5 in the group gives ((P0 + P2) + (P1 + P3)) with P0 = a1*x1 + a2*x2.
float scheme_sum(const float *c, const float *x, int64_t m, int lanes, int step) {
  float s = c[0] * x[0];
  const int64_t r = m - 1;
  int64_t i = 1;
  if (r >= step) {
    float p[8] = {s, 0, 0, 0, 0, 0, 0, 0};
    for (; i + step <= m; i += step)
      for (int l = 0; l < step; ++l) p[l % lanes] = p[l % lanes] + c[i + l] * x[i + l];
    if (lanes == 8)
      for (int l = 0; l < 4; ++l) p[l] = p[l] + p[l + 4];
    s = (p[0] + p[2]) + (p[1] + p[3]);
  }
  for (; i < m; ++i) s = s + c[i] * x[i];
  return s;
}

TEST(SgemvKernel, TransposedPartialSumsFollowTheirScheme) {
  for (int64_t m : {1, 4, 5, 9, 10, 17, 26}) {
    const int64_t n = 7;
    auto a = random_vec<float>(m * n, 31);
    auto x = random_vec<float>(m, 32);
    std::vector<float> y(n, 0.0f);
    const nuo_int mm = m, nn = n, one = 1;
    const float al = 1.0f, be = 1.0f;
    nuo_blas_sgemv_kernel("T", &mm, &nn, &al, a.data(), &mm, x.data(), &one, &be, y.data(), &one);
    const int lanes[7] = {4, 4, 4, 4, 8, 4, 8}, steps[7] = {4, 4, 4, 4, 8, 8, 8};
    for (int64_t j = 0; j < n; ++j) {
      const float want = al * scheme_sum(a.data() + j * m, x.data(), m, lanes[j], steps[j]) + 0.0f;
      ASSERT_TRUE(same_bits(y[j], want)) << "m " << m << " j " << j;
    }
  }
}

}  // namespace
