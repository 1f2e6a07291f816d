// Rank-1 updates: the symmetric and Hermitian updates of one stored triangle
// (and the real updates of a column panel of an order n + e triangle), and the
// general updates A := alpha*x*y^T + A (y conjugated for the "c" forms).
// Every element receives one rounded product added once: A := A + x(i)*temp.
// Column updates over a contiguous x go to the level-1 axpy where the routine
// is defined that way; those elements carry axpy's rounding.
#include <emmintrin.h>

#include <type_traits>

#include "blas/level1/level1.h"
#include "blas/level2/l2_common.h"
#include "blas/level2/level2.h"
#include "common/export.h"
#include "nuo/nuo_blas2.h"

namespace nuo::l2 {
namespace {

inline void axpy(int64_t n, float al, const float *x, int64_t incx, float *y) {
  nuo_l1_saxpy(n, al, x, incx, y, 1);
}
inline void axpy(int64_t n, c8 al, const c8 *x, int64_t incx, c8 *y) {
  nuo_l1_caxpy(n, nuo_complex8{al.re, al.im}, reinterpret_cast<const nuo_complex8 *>(x), incx,
               reinterpret_cast<nuo_complex8 *>(y), 1);
}
inline void axpy(int64_t n, c16 al, const c16 *x, int64_t incx, c16 *y) {
  nuo_l1_zaxpy(n, nuo_complex16{al.re, al.im}, reinterpret_cast<const nuo_complex16 *>(x), incx,
               reinterpret_cast<nuo_complex16 *>(y), 1);
}

// Real symmetric rank-1 update of n columns of the triangle of order n + e:
// temp = x(d)*alpha with d the column's diagonal row. skip_zero_upper selects
// whether an upper column with x(d) = 0 is skipped (lower columns always are).
template <class T>
void syr_real(const char *uplo, int64_t n, T alpha, const T *x, int64_t incx, T *a, int64_t lda, int64_t e,
              bool skip_zero_upper) {
  if (n == 0 || alpha == T(0)) return;
  if (n < 1 || e < 0) return;  // a negative e would address elements before the first
  const bool upper = is_upper(uplo);
  const int64_t big = n + e;
  const T *xs = x + vstart(big, incx);
  for (int64_t j = 0; j < n; ++j) {
    const int64_t d = upper ? e + j : j;
    const T xd = xs[d * incx];
    if (xd == T(0) && (!upper || skip_zero_upper)) continue;
    const T temp = xd * alpha;
    const int64_t r0 = upper ? 0 : j, r1 = upper ? e + j + 1 : big;
    T *c = a + j * lda;
    if (incx == 1) {
      for (int64_t i = r0; i < r1; ++i) c[i] = c[i] + x[i] * temp;
    } else {
      for (int64_t i = r0; i < r1; ++i) c[i] = c[i] + xs[i * incx] * temp;
    }
  }
}

// Hermitian rank-1 update; the diagonal keeps only its real part.
template <class R>
void her(const char *uplo, int64_t n, R alpha, const cx<R> *x, int64_t incx, cx<R> *a, int64_t lda) {
  using T = cx<R>;
  if (n == 0 || alpha == R(0)) return;
  if (n < 1) return;
  const bool upper = is_upper(uplo);
  const T *xs = x + vstart(n, incx);
  for (int64_t j = 0; j < n; ++j) {
    T *c = a + j * lda;
    const T xj = xs[j * incx];
    if (is_zero(xj)) {
      c[j].im = R(0);
      continue;
    }
    const T temp{alpha * xj.re, -(alpha * xj.im)};
    auto diag = [&]() {
      c[j].re = c[j].re + (temp.re * xj.re - temp.im * xj.im);
      c[j].im = R(0);
    };
    if (upper) {
      if (incx == 1)
        axpy(j, temp, x, 1, c);
      else
        for (int64_t i = 0; i < j; ++i) c[i] = c[i] + xs[i * incx] * temp;
      diag();
    } else {
      diag();
      if (incx == 1)
        axpy(n - j - 1, temp, x + j + 1, 1, c + j + 1);
      else
        for (int64_t i = j + 1; i < n; ++i) c[i] = c[i] + xs[i * incx] * temp;
    }
  }
}

// dger over contiguous x values xb of `rows` rows: columns in groups of four
// with temp_j = y(j)*alpha, then single columns; every column is updated.
void dger_block(int64_t rows, int64_t n, double alpha, const double *xb, const double *ys, int64_t incy,
                double *a, int64_t lda) {
  int64_t j = 0;
  for (; j + 4 <= n; j += 4) {
    double *c0 = a + j * lda, *c1 = c0 + lda, *c2 = c1 + lda, *c3 = c2 + lda;
    const double t0 = ys[j * incy] * alpha, t1 = ys[(j + 1) * incy] * alpha;
    const double t2 = ys[(j + 2) * incy] * alpha, t3 = ys[(j + 3) * incy] * alpha;
    const __m128d v0 = _mm_set1_pd(t0), v1 = _mm_set1_pd(t1), v2 = _mm_set1_pd(t2), v3 = _mm_set1_pd(t3);
    int64_t i = 0;
    for (; i + 2 <= rows; i += 2) {
      const __m128d xv = _mm_loadu_pd(xb + i);
      _mm_storeu_pd(c0 + i, _mm_add_pd(_mm_loadu_pd(c0 + i), _mm_mul_pd(xv, v0)));
      _mm_storeu_pd(c1 + i, _mm_add_pd(_mm_loadu_pd(c1 + i), _mm_mul_pd(xv, v1)));
      _mm_storeu_pd(c2 + i, _mm_add_pd(_mm_loadu_pd(c2 + i), _mm_mul_pd(xv, v2)));
      _mm_storeu_pd(c3 + i, _mm_add_pd(_mm_loadu_pd(c3 + i), _mm_mul_pd(xv, v3)));
    }
    for (; i < rows; ++i) {
      c0[i] = c0[i] + xb[i] * t0;
      c1[i] = c1[i] + xb[i] * t1;
      c2[i] = c2[i] + xb[i] * t2;
      c3[i] = c3[i] + xb[i] * t3;
    }
  }
  for (; j < n; ++j) {
    double *c0 = a + j * lda;
    const double t0 = ys[j * incy] * alpha;
    const __m128d v0 = _mm_set1_pd(t0);
    int64_t i = 0;
    for (; i + 2 <= rows; i += 2)
      _mm_storeu_pd(c0 + i, _mm_add_pd(_mm_loadu_pd(c0 + i), _mm_mul_pd(_mm_loadu_pd(xb + i), v0)));
    for (; i < rows; ++i) c0[i] = c0[i] + xb[i] * t0;
  }
}

void dger(int64_t m, int64_t n, double alpha, const double *x, int64_t incx, const double *y, int64_t incy,
          double *a, int64_t lda) {
  if (m == 0 || n == 0 || alpha == 0.0) return;
  if (m < 1 || n < 1) return;
  const double *ys = y + vstart(n, incy);
  if (incx == 1) {
    dger_block(m, n, alpha, x, ys, incy, a, lda);
    return;
  }
  const double *xs = x + vstart(m, incx);
  alignas(64) double buf[512];
  for (int64_t i0 = 0; i0 < m; i0 += 512) {
    const int64_t mb = m - i0 < 512 ? m - i0 : 512;
    for (int64_t k = 0; k < mb; ++k) buf[k] = xs[(i0 + k) * incx];
    dger_block(mb, n, alpha, buf, ys, incy, a + i0, lda);
  }
}

// sger, cgeru/cgerc, zgeru/zgerc: columns with y(j) = 0 are left alone;
// temp = alpha*y(j) (alpha*conj(y(j)) for the conjugated forms).
template <class T, bool Conj>
void ger(int64_t m, int64_t n, T alpha, const T *x, int64_t incx, const T *y, int64_t incy, T *a,
         int64_t lda) {
  if (m == 0 || n == 0 || is_zero(alpha)) return;
  if (m < 1 || n < 1) return;
  const T *ys = y + vstart(n, incy);
  const T *xs = x + vstart(m, incx);
  constexpr bool real = std::is_same_v<T, float>;
  for (int64_t j = 0; j < n; ++j) {
    const T yj = ys[j * incy];
    if (is_zero(yj)) continue;
    const T temp = alpha * (Conj ? conj(yj) : yj);
    T *c = a + j * lda;
    if (real || incx == 1)
      axpy(m, temp, x, incx, c);
    else
      for (int64_t i = 0; i < m; ++i) c[i] = c[i] + xs[i * incx] * temp;
  }
}

}  // namespace
}  // namespace nuo::l2

using namespace nuo::l2;

extern "C" {

void nuo_blas_ssyr_internal(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                            const nuo_int *incx, float *a, const nuo_int *lda, int64_t) {
  syr_real<float>(uplo, *n, *alpha, x, *incx, a, *lda, 0, true);
}
void nuo_blas_dsyr_internal(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                            const nuo_int *incx, double *a, const nuo_int *lda, int64_t) {
  syr_real<double>(uplo, *n, *alpha, x, *incx, a, *lda, 0, true);
}
void nuo_blas_cher_internal(const char *uplo, const nuo_int *n, const float *alpha, const nuo_complex8 *x,
                            const nuo_int *incx, nuo_complex8 *a, const nuo_int *lda, int64_t) {
  her<float>(uplo, *n, *alpha, reinterpret_cast<const c8 *>(x), *incx, reinterpret_cast<c8 *>(a), *lda);
}
void nuo_blas_zher_internal(const char *uplo, const nuo_int *n, const double *alpha,
                            const nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *a,
                            const nuo_int *lda, int64_t) {
  her<double>(uplo, *n, *alpha, reinterpret_cast<const c16 *>(x), *incx, reinterpret_cast<c16 *>(a), *lda);
}

void nuo_blas_sger_internal(const nuo_int *m, const nuo_int *n, const float *alpha, const float *x,
                            const nuo_int *incx, const float *y, const nuo_int *incy, float *a,
                            const nuo_int *lda) {
  ger<float, false>(*m, *n, *alpha, x, *incx, y, *incy, a, *lda);
}
void nuo_blas_dger_internal(const nuo_int *m, const nuo_int *n, const double *alpha, const double *x,
                            const nuo_int *incx, const double *y, const nuo_int *incy, double *a,
                            const nuo_int *lda) {
  dger(*m, *n, *alpha, x, *incx, y, *incy, a, *lda);
}

#define NUO_L2_CGER_BODY(R, conjf)                                                                    \
  ger<cx<R>, conjf>(*m, *n, *reinterpret_cast<const cx<R> *>(alpha), reinterpret_cast<const cx<R> *>(x), \
                    *incx, reinterpret_cast<const cx<R> *>(y), *incy, reinterpret_cast<cx<R> *>(a), *lda)
NUO_L2_CGER(nuo_blas_cgeru_internal) { NUO_L2_CGER_BODY(float, false); }
NUO_L2_CGER(nuo_blas_cgerc_internal) { NUO_L2_CGER_BODY(float, true); }
NUO_L2_ZGER(nuo_blas_zgeru_internal) { NUO_L2_CGER_BODY(double, false); }
NUO_L2_ZGER(nuo_blas_zgerc_internal) { NUO_L2_CGER_BODY(double, true); }

}  // extern "C"

// Panel updates: n columns of the triangle of an order n + e matrix. The
// double form skips a zero column in the lower triangle only; so does the
// single form.
NUO_API void nuo_blas_dsyr_ext(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                               const nuo_int *incx, double *a, const nuo_int *lda, const nuo_int *e,
                               int64_t) {
  syr_real<double>(uplo, *n, *alpha, x, *incx, a, *lda, *e, false);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_dsyr_ext);

NUO_API void nuo_blas_ssyr_ext(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                               const nuo_int *incx, float *a, const nuo_int *lda, const nuo_int *e) {
  syr_real<float>(uplo, *n, *alpha, x, *incx, a, *lda, *e, false);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_ssyr_ext);
