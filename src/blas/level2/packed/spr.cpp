// Packed rank-1 updates: A := alpha*x*x^T + A (sspr, dspr) and
// A := alpha*x*x^H + A (chpr, zhpr), alpha real, one triangle packed.
//
// Columns are visited in ascending order; a column whose x(j) compares equal
// to zero (complex: both parts) is skipped, a NaN never is. Real: every stored
// element of the column, diagonal included, becomes A + x(i)*temp with
// temp = alpha*x(j). Complex: temp = alpha*conj(x(j)); the off-diagonal part
// becomes A + x(i)*temp (with unit stride one call of the level-1 complex axpy
// per column), the diagonal (Re A + Re(x(j)*temp), 0): after the call every
// diagonal element of the triangle has a zero imaginary part, skipped columns
// included. The complex routines take "U"/"u" as the upper triangle and every
// other letter as the lower one, as the real routines do.
#include "blas/level1/level1.h"
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"

namespace {

using namespace nuo::bp;

template <class T>
inline T *pcol(bool upper, T *ap, int64_t n, int64_t j) {
  return upper ? ap + j * (j + 1) / 2 : ap + j * (2 * n - j - 1) / 2;
}

template <class R>
void spr_real(bool upper, int64_t n, R alpha, const R *x, int64_t incx, R *ap) {
  const R *xv = x + kx0(n, incx);
  for (int64_t j = 0; j < n; ++j) {
    const R xj = xv[j * incx];
    if (xj == R(0)) continue;
    const R temp = alpha * xj;
    R *c = pcol(upper, ap, n, j);
    const int64_t r0 = upper ? 0 : j, r1 = upper ? j : n - 1;
    if (incx == 1) {
      for (int64_t i = r0; i <= r1; ++i) c[i] = c[i] + x[i] * temp;
    } else {
      for (int64_t i = r0; i <= r1; ++i) c[i] = c[i] + xv[i * incx] * temp;
    }
  }
}

inline void l1_axpy(int64_t n, c8 a, const c8 *x, c8 *y) {
  nuo_l1_caxpy(n, {a.re, a.im}, reinterpret_cast<const nuo_complex8 *>(x), 1,
               reinterpret_cast<nuo_complex8 *>(y), 1);
}
inline void l1_axpy(int64_t n, c16 a, const c16 *x, c16 *y) {
  nuo_l1_zaxpy(n, {a.re, a.im}, reinterpret_cast<const nuo_complex16 *>(x), 1,
               reinterpret_cast<nuo_complex16 *>(y), 1);
}

template <class R>
void hpr(bool upper, int64_t n, R alpha, const cx<R> *x, int64_t incx, cx<R> *ap) {
  using T = cx<R>;
  const T *xv = x + kx0(n, incx);
  for (int64_t j = 0; j < n; ++j) {
    const T xj = xv[j * incx];
    T *c = pcol(upper, ap, n, j);
    T &d = c[j];
    if (is_zero(xj)) {
      d.im = R(0);
      continue;
    }
    const T temp = {xj.re * alpha, -xj.im * alpha};
    // The second product of the first upper diagonal on the strided path is
    // formed as (-x.im)*(alpha*x.im).
    const R p2 = (upper && j == 0 && incx != 1) ? (-xj.im) * (alpha * xj.im) : xj.im * temp.im;
    const R dre = xj.re * temp.re - p2;
    if (incx == 1) {
      if (upper) {
        l1_axpy(j, temp, x, c);
        d = {d.re + dre, R(0)};
      } else {
        d = {d.re + dre, R(0)};
        l1_axpy(n - j - 1, temp, x + j + 1, c + j + 1);
      }
    } else {
      const int64_t r0 = upper ? 0 : j + 1, r1 = upper ? j : n;  // off-diagonal rows r0..r1-1
      if (!upper) d = {d.re + dre, R(0)};
      for (int64_t i = r0; i < r1; ++i) c[i] = c[i] + xv[i * incx] * temp;
      if (upper) d = {d.re + dre, R(0)};
    }
  }
}

}  // namespace

#define NUO_SPR_REAL(name, R)                                                                          \
  extern "C" void nuo_blas_##name##_internal(const char *uplo, const nuo_int *n, const R *alpha, const R *x, \
                                             const nuo_int *incx, R *ap, int64_t) {                     \
    if (*n <= 0 || *alpha == R(0)) return;                                                             \
    spr_real(is_letter(uplo, 'U'), *n, *alpha, x, *incx, ap);                                          \
  }
NUO_SPR_REAL(sspr, float)
NUO_SPR_REAL(dspr, double)

#define NUO_HPR(name, R, A)                                                                            \
  extern "C" void nuo_blas_##name##_internal(const char *uplo, const nuo_int *n, const R *alpha, const A *x, \
                                             const nuo_int *incx, A *ap, int64_t) {                     \
    if (*n <= 0 || *alpha == R(0)) return;                                                             \
    hpr(is_letter(uplo, 'U'), *n, *alpha, E(x), *incx, E(ap));                                         \
  }
NUO_HPR(chpr, float, nuo_complex8)
NUO_HPR(zhpr, double, nuo_complex16)
