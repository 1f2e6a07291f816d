// Packed rank-2 updates: A := alpha*x*y^T + alpha*y*x^T + A (sspr2, dspr2) and
// A := alpha*x*y^H + conj(alpha)*y*x^H + A (chpr2, zhpr2), one triangle packed.
//
// Columns ascending; a column whose x(j) and y(j) both compare equal to zero
// is skipped (complex: its diagonal still loses its imaginary part). With
// temp1 = alpha*y(j), temp2 = alpha*x(j) (complex: alpha*conj(y(j)) and
// conj(alpha*x(j))) every stored element gets x(i)*temp1 + y(i)*temp2, grouped
// by path: unit strides (A + x(i)*temp1) + y(i)*temp2, other strides
// (x(i)*temp1 + y(i)*temp2) + A. A Hermitian diagonal becomes
// ((Re(x(j)*temp1) + Re A) + Re(y(j)*temp2), 0).
// sspr2 asks the mode query once per call: 1 runs loops that peel each packed
// column to a 16-byte boundary and update it with aligned accesses, anything
// else the plain kernel nuo_blas_sspr2_kernel; both give the same bits, since
// every element takes the same operations in the same order.
#include <xmmintrin.h>

#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"
#include "service/service.h"

namespace {

using namespace nuo::bp;

template <class T>
inline T *pcol(bool upper, T *ap, int64_t n, int64_t j) {
  return upper ? ap + j * (j + 1) / 2 : ap + j * (2 * n - j - 1) / 2;
}

template <class T>
inline T upd_unit(T a, T xi, T yi, T t1, T t2) {
  return (a + xi * t1) + yi * t2;
}
template <class T>
inline T upd_strided(T a, T xi, T yi, T t1, T t2) {
  return (xi * t1 + yi * t2) + a;
}

// Peeled update of rows r0..r0+m-1 of column c (float, sspr2's first form).
void peel_column(float *c, const float *xv, int64_t incx, const float *yv, int64_t incy, int64_t r0, int64_t m,
                 float t1, float t2, bool unit) {
  auto one = [&](int64_t i) {
    c[i] = unit ? upd_unit(c[i], xv[i], yv[i], t1, t2) : upd_strided(c[i], xv[i * incx], yv[i * incy], t1, t2);
  };
  const uintptr_t addr = reinterpret_cast<uintptr_t>(c + r0);
  int64_t p = static_cast<int64_t>(((16 - addr % 16) % 16) / 4);
  if (m < 8 || addr % 4 != 0 || m < p + 8) {
    for (int64_t i = r0; i < r0 + m; ++i) one(i);
    return;
  }
  int64_t i = r0;
  for (; i < r0 + p; ++i) one(i);
  const int64_t end = r0 + m;
  const __m128 v1 = _mm_set1_ps(t1), v2 = _mm_set1_ps(t2);
  auto load_x = [&](const float *v, int64_t inc, int64_t at) {
    if (unit) return _mm_loadu_ps(v + at);
    return _mm_setr_ps(v[at * inc], v[(at + 1) * inc], v[(at + 2) * inc], v[(at + 3) * inc]);
  };
  auto step4 = [&](int64_t at) {
    const __m128 a = _mm_load_ps(c + at);
    const __m128 px = _mm_mul_ps(load_x(xv, incx, at), v1);
    const __m128 py = _mm_mul_ps(load_x(yv, incy, at), v2);
    const __m128 r = unit ? _mm_add_ps(_mm_add_ps(a, px), py) : _mm_add_ps(_mm_add_ps(px, py), a);
    _mm_store_ps(c + at, r);
  };
  for (; i + 8 <= end; i += 8) {
    step4(i);
    step4(i + 4);
  }
  if (unit) {
    if (i + 4 <= end) {
      step4(i);
      i += 4;
    }
  } else {
    for (; i + 2 <= end; i += 2) {
      one(i);
      one(i + 1);
    }
  }
  for (; i < end; ++i) one(i);
}

template <bool Peel, class T>
void spr2(bool upper, int64_t n, T alpha, const T *x, int64_t incx, const T *y, int64_t incy, T *ap) {
  const bool unit = incx == 1 && incy == 1;
  const T *xv = x + kx0(n, incx);
  const T *yv = y + kx0(n, incy);
  for (int64_t j = 0; j < n; ++j) {
    const T xj = xv[j * incx], yj = yv[j * incy];
    T *c = pcol(upper, ap, n, j);
    if (is_zero(xj) && is_zero(yj)) {
      if constexpr (is_cx<T>::value) c[j].im = 0;
      continue;
    }
    T t1, t2;
    if constexpr (is_cx<T>::value) {
      t1 = alpha * conj(yj);
      t2 = conj(alpha * xj);
    } else {
      t1 = alpha * yj;
      t2 = alpha * xj;
    }
    if constexpr (Peel) {
      peel_column(c, xv, incx, yv, incy, upper ? 0 : j, upper ? j + 1 : n - j, t1, t2, unit);
    } else if constexpr (is_cx<T>::value) {
      const int64_t r0 = upper ? 0 : j + 1, r1 = upper ? j : n;
      for (int64_t i = r0; i < r1; ++i)
        c[i] = unit ? upd_unit(c[i], xv[i], yv[i], t1, t2)
                    : upd_strided(c[i], xv[i * incx], yv[i * incy], t1, t2);
      const T px = xj * t1, py = yj * t2;
      c[j] = {(px.re + c[j].re) + py.re, 0};
    } else {
      const int64_t r0 = upper ? 0 : j, r1 = upper ? j + 1 : n;
      if (unit) {
        for (int64_t i = r0; i < r1; ++i) c[i] = upd_unit(c[i], x[i], y[i], t1, t2);
      } else {
        for (int64_t i = r0; i < r1; ++i) c[i] = upd_strided(c[i], xv[i * incx], yv[i * incy], t1, t2);
      }
    }
  }
}

template <class T>
bool quick(const nuo_int *n, const T *alpha) {
  return *n <= 0 || is_zero(*alpha);
}

}  // namespace

#define NUO_SPR2_ARGS(A)                                                                                  \
  const char *uplo, const nuo_int *n, const A *alpha, const A *x, const nuo_int *incx, const A *y,           \
      const nuo_int *incy, A *ap, int64_t
#define NUO_SPR2_PASS is_letter(uplo, 'U'), *n, *E(alpha), E(x), *incx, E(y), *incy, E(ap)

extern "C" void nuo_blas_sspr2_kernel(NUO_SPR2_ARGS(float)) {
  if (quick(n, alpha)) return;
  spr2<false>(NUO_SPR2_PASS);
}
extern "C" void nuo_blas_sspr2_internal(NUO_SPR2_ARGS(float)) {
  if (quick(n, alpha)) return;
  if (nuo_serv_mode_query(1) != 1) {
    nuo_blas_sspr2_kernel(uplo, n, alpha, x, incx, y, incy, ap, 1);
    return;
  }
  spr2<true>(NUO_SPR2_PASS);
}
extern "C" void nuo_blas_dspr2_internal(NUO_SPR2_ARGS(double)) {
  if (quick(n, alpha)) return;
  spr2<false>(NUO_SPR2_PASS);
}
extern "C" void nuo_blas_chpr2_internal(NUO_SPR2_ARGS(nuo_complex8)) {
  if (quick(n, E(alpha))) return;
  spr2<false>(NUO_SPR2_PASS);
}
extern "C" void nuo_blas_zhpr2_internal(NUO_SPR2_ARGS(nuo_complex16)) {
  if (quick(n, E(alpha))) return;
  spr2<false>(NUO_SPR2_PASS);
}
