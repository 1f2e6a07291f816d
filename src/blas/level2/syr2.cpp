// Symmetric and Hermitian rank-2 updates of one stored triangle, and the real
// updates of a column panel: n columns of the triangle of an order n + e matrix
// (upper: column j covers rows 1..e+j, its diagonal in row e+j; lower: rows
// j..n+e, diagonal in row j). e = 0 is the ordinary triangle.
//
// Real element updates take one of two summation orders, each fixed per path:
//   (a) A := (x(i)*t1 + y(i)*t2) + A    strided vectors, and the rows two
//                                       columns of a pair share;
//   (b) A := (A + x(i)*t1) + y(i)*t2    a column updated alone, and the one
//                                       element of a pair only one column holds.
// The last column of an odd order in the lower triangle updates its diagonal
// with one product of 2, alpha, x(n) and y(n); the peeling loops and the plain
// kernels multiply those in different orders.
#include "blas/level2/l2_common.h"
#include "blas/level2/level2.h"
#include "common/export.h"
#include "nuo/nuo_blas2.h"
#include "service/service.h"

namespace nuo::l2 {
namespace {

// Order (b) over a segment of len rows of one column; with peel the rows before
// the first 16-byte boundary of the column run in a loop of their own.
template <class T>
void seg_b(T *c, const T *x, const T *y, T t1, T t2, int64_t len, bool peel) {
  int64_t i = 0;
  if (peel) {
    const int64_t q = lead_rows(c, len);
    for (; i < q; ++i) c[i] = (c[i] + x[i] * t1) + y[i] * t2;
  }
  for (; i < len; ++i) c[i] = (c[i] + x[i] * t1) + y[i] * t2;
}

// Order (a) over the shared rows of a pair of columns.
template <class T>
void seg_pair(T *c0, T *c1, const T *x, const T *y, T t10, T t20, T t11, T t21, int64_t len, bool peel) {
  int64_t i = 0;
  if (peel) {
    const int64_t q = lead_rows(c0, len);
    for (; i < q; ++i) {
      c0[i] = (x[i] * t10 + y[i] * t20) + c0[i];
      c1[i] = (x[i] * t11 + y[i] * t21) + c1[i];
    }
  }
  for (; i < len; ++i) {
    const T xi = x[i], yi = y[i];
    c0[i] = (xi * t10 + yi * t20) + c0[i];
    c1[i] = (xi * t11 + yi * t21) + c1[i];
  }
}

// The real rank-2 panel update. peel selects the loops that first reach a
// 16-byte boundary of A (and the diagonal form ((2*alpha)*x)*y); otherwise the
// plain loops (and the form ((2*x)*y)*alpha).
template <class T>
void syr2_real(bool peel, const char *uplo, int64_t n, T alpha, const T *x, int64_t incx, const T *y,
               int64_t incy, T *a, int64_t lda, int64_t e) {
  // A negative e would address vector elements before the first one: nothing
  // is read or written then.
  if (n < 1 || e < 0) return;
  const bool upper = is_upper(uplo);
  const int64_t big = n + e;
  auto col = [&](int64_t j) { return a + j * lda; };
  auto first = [&](int64_t j) { return upper ? int64_t{0} : j; };          // first row of column j
  auto rows = [&](int64_t j) { return upper ? e + j + 1 : big - j; };       // rows of column j
  auto dpos = [&](int64_t j) { return upper ? e + j : j; };                 // diagonal row of column j
  if (incx != 1 || incy != 1) {
    const T *xs = x + vstart(big, incx);
    const T *ys = y + vstart(big, incy);
    for (int64_t j = 0; j < n; ++j) {
      const int64_t d = dpos(j);
      const T xd = xs[d * incx], yd = ys[d * incy];
      if (xd == T(0) && yd == T(0)) continue;
      const T t1 = yd * alpha, t2 = xd * alpha;
      T *c = col(j);
      const int64_t r0 = first(j), r1 = r0 + rows(j);
      for (int64_t i = r0; i < r1; ++i) c[i] = (xs[i * incx] * t1 + ys[i * incy] * t2) + c[i];
    }
    return;
  }
  auto alone = [&](int64_t j, T t1, T t2) {
    const int64_t r0 = first(j);
    seg_b(col(j) + r0, x + r0, y + r0, t1, t2, rows(j), peel);
  };
  int64_t j = 0;
  for (; j + 1 < n; j += 2) {
    const int64_t d0 = dpos(j), d1 = dpos(j + 1);
    const bool on0 = !(x[d0] == T(0) && y[d0] == T(0));
    const bool on1 = !(x[d1] == T(0) && y[d1] == T(0));
    const T t10 = y[d0] * alpha, t20 = x[d0] * alpha;
    const T t11 = y[d1] * alpha, t21 = x[d1] * alpha;
    if (on0 && on1) {
      if (upper) {
        // Shared rows 0..e+j; then the diagonal of the second column alone.
        seg_pair(col(j), col(j + 1), x, y, t10, t20, t11, t21, e + j + 1, peel);
        T &v = col(j + 1)[d1];
        v = (x[d1] * t11 + v) + y[d1] * t21;
      } else {
        // Shared rows j+1..n+e-1 (the second column's segment); then the
        // diagonal of the first column alone.
        seg_pair(col(j + 1) + (j + 1), col(j) + (j + 1), x + (j + 1), y + (j + 1), t11, t21, t10, t20,
                 big - j - 1, peel);
        T &v = col(j)[d0];
        v = (x[d0] * t10 + v) + y[d0] * t20;
      }
    } else if (on0) {
      alone(j, t10, t20);
    } else if (on1) {
      alone(j + 1, t11, t21);
    }
  }
  if (j < n) {
    const int64_t d = dpos(j);
    if (x[d] == T(0) && y[d] == T(0)) return;
    const T t1 = y[d] * alpha, t2 = x[d] * alpha;
    if (upper) {
      alone(j, t1, t2);
    } else {
      T &v = col(j)[d];
      if (peel)
        v = v + ((T(2) * alpha) * x[d]) * y[d];
      else
        v = v + ((T(2) * x[d]) * y[d]) * alpha;
      if (e > 0) seg_b(col(j) + d + 1, x + d + 1, y + d + 1, t1, t2, e, peel);
    }
  }
}

// Hermitian rank-2 update A := alpha*x*y^H + conj(alpha)*y*x^H + A.
template <class R>
void her2(const char *uplo, int64_t n, cx<R> alpha, const cx<R> *x, int64_t incx, const cx<R> *y,
          int64_t incy, cx<R> *a, int64_t lda) {
  using T = cx<R>;
  if (n == 0 || is_zero(alpha)) return;
  if (n < 1) return;
  const bool upper = is_upper(uplo);
  const bool unit = incx == 1 && incy == 1;
  const T *xs = x + vstart(n, incx);
  const T *ys = y + vstart(n, incy);
  for (int64_t j = 0; j < n; ++j) {
    T *c = a + j * lda;
    const T xj = xs[j * incx], yj = ys[j * incy];
    if (is_zero(xj) && is_zero(yj)) {
      c[j].im = R(0);
      continue;
    }
    const T t1 = alpha * conj(yj);
    const T t2 = conj(alpha * xj);
    const int64_t r0 = upper ? 0 : j + 1, r1 = upper ? j : n;
    auto diag = [&]() {
      c[j].re = ((xj * t1).re + c[j].re) + (yj * t2).re;
      c[j].im = R(0);
    };
    if (!upper) diag();
    if (unit) {
      for (int64_t i = r0; i < r1; ++i) c[i] = (c[i] + x[i] * t1) + y[i] * t2;
    } else {
      for (int64_t i = r0; i < r1; ++i) c[i] = (xs[i * incx] * t1 + ys[i * incy] * t2) + c[i];
    }
    if (upper) diag();
  }
}

// The entry of the real rank-2 updates: quick returns, then the mode query.
template <class T, class Kernel>
void syr2_entry(const char *uplo, const nuo_int *n, const T *alpha, const T *x, const nuo_int *incx,
                const T *y, const nuo_int *incy, T *a, const nuo_int *lda, int64_t e, Kernel kernel) {
  if (*n == 0) return;
  if (*alpha == T(0)) return;
  if (nuo_serv_mode_query(1) != 1) {
    kernel();
    return;
  }
  syr2_real<T>(true, uplo, *n, *alpha, x, *incx, y, *incy, a, *lda, e);
}

}  // namespace
}  // namespace nuo::l2

using namespace nuo::l2;

extern "C" {

void nuo_blas_dsyr2_kernel(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                           const nuo_int *incx, const double *y, const nuo_int *incy, double *a,
                           const nuo_int *lda, int64_t) {
  if (*n == 0 || *alpha == 0.0) return;
  syr2_real<double>(false, uplo, *n, *alpha, x, *incx, y, *incy, a, *lda, 0);
}
void nuo_blas_ssyr2_kernel(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                           const nuo_int *incx, const float *y, const nuo_int *incy, float *a,
                           const nuo_int *lda, int64_t) {
  if (*n == 0 || *alpha == 0.0f) return;
  syr2_real<float>(false, uplo, *n, *alpha, x, *incx, y, *incy, a, *lda, 0);
}
void nuo_blas_dsyr2_ext_kernel(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                               const nuo_int *incx, const double *y, const nuo_int *incy, double *a,
                               const nuo_int *lda, const nuo_int *e, int64_t) {
  if (*n == 0 || *alpha == 0.0) return;
  syr2_real<double>(false, uplo, *n, *alpha, x, *incx, y, *incy, a, *lda, *e);
}
void nuo_blas_ssyr2_ext_kernel(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                               const nuo_int *incx, const float *y, const nuo_int *incy, float *a,
                               const nuo_int *lda, const nuo_int *e, int64_t) {
  if (*n == 0 || *alpha == 0.0f) return;
  syr2_real<float>(false, uplo, *n, *alpha, x, *incx, y, *incy, a, *lda, *e);
}

void nuo_blas_dsyr2_internal(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                             const nuo_int *incx, const double *y, const nuo_int *incy, double *a,
                             const nuo_int *lda, int64_t) {
  syr2_entry<double>(uplo, n, alpha, x, incx, y, incy, a, lda, 0,
                     [&] { nuo_blas_dsyr2_kernel(uplo, n, alpha, x, incx, y, incy, a, lda, 1); });
}
void nuo_blas_ssyr2_internal(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                             const nuo_int *incx, const float *y, const nuo_int *incy, float *a,
                             const nuo_int *lda, int64_t) {
  syr2_entry<float>(uplo, n, alpha, x, incx, y, incy, a, lda, 0,
                    [&] { nuo_blas_ssyr2_kernel(uplo, n, alpha, x, incx, y, incy, a, lda, 1); });
}

void nuo_blas_cher2_internal(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha,
                             const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y,
                             const nuo_int *incy, nuo_complex8 *a, const nuo_int *lda, int64_t) {
  her2<float>(uplo, *n, *reinterpret_cast<const c8 *>(alpha), reinterpret_cast<const c8 *>(x), *incx,
              reinterpret_cast<const c8 *>(y), *incy, reinterpret_cast<c8 *>(a), *lda);
}
void nuo_blas_zher2_internal(const char *uplo, const nuo_int *n, const nuo_complex16 *alpha,
                             const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y,
                             const nuo_int *incy, nuo_complex16 *a, const nuo_int *lda, int64_t) {
  her2<double>(uplo, *n, *reinterpret_cast<const c16 *>(alpha), reinterpret_cast<const c16 *>(x), *incx,
               reinterpret_cast<const c16 *>(y), *incy, reinterpret_cast<c16 *>(a), *lda);
}

}  // extern "C"

// Panel updates: n columns of the triangle of an order n + e matrix.
NUO_API void nuo_blas_dsyr2_ext(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                                const nuo_int *incx, const double *y, const nuo_int *incy, double *a,
                                const nuo_int *lda, const nuo_int *e, int64_t) {
  syr2_entry<double>(uplo, n, alpha, x, incx, y, incy, a, lda, *e,
                     [&] { nuo_blas_dsyr2_ext_kernel(uplo, n, alpha, x, incx, y, incy, a, lda, e, 1); });
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_dsyr2_ext);

NUO_API void nuo_blas_ssyr2_ext(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                                const nuo_int *incx, const float *y, const nuo_int *incy, float *a,
                                const nuo_int *lda, const nuo_int *e, int64_t) {
  syr2_entry<float>(uplo, n, alpha, x, incx, y, incy, a, lda, *e,
                    [&] { nuo_blas_ssyr2_ext_kernel(uplo, n, alpha, x, incx, y, incy, a, lda, e, 1); });
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_ssyr2_ext);
