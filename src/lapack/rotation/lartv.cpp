// ?lartv: a vector of plane rotations applied to the element pairs of two
// vectors, rotation i (real cosine c_i, sine s_i real or complex) on x_i, y_i:
//   x_i := c_i*x_i + s_i*y_i
//   y_i := c_i*y_i - conj(s_i)*x_i
// both from the old x_i and y_i; the real cosine scales both parts of a
// complex element, the complex products take four rounded real products, and
// nothing is fused. Element i of a vector with increment inc lies (i-1)*inc
// elements after the first (the sine array is stepped in sine elements).
//
// Unit increments run U rotations per step, others G per step, then the rest
// one at a time; rotations are independent, so the step changes no bit:
//   s: U = 4, G = 2;  d: 2, 2;  c: 2, 1;  z: 1, 1.
// n < 1 does nothing. An increment below 1 lies outside the routine's
// contract and would address memory before the arrays, so it returns without
// work as well.
#include "common/export.h"
#include "lapack/lapack_scalar.h"
#include "nuo/nuo_lapack.h"

namespace {

using namespace nuo::lapack;

template <class T>
inline void rotate(real_t<T> c, T s, T &x, T &y) {
  const T x0 = x, y0 = y;
  x = scale(x0, c) + s * y0;
  y = scale(y0, c) - conj(s) * x0;
}

template <class T, int U, int G>
void lartv(int64_t n, T *x, int64_t incx, T *y, int64_t incy, const real_t<T> *c, const T *s, int64_t incc) {
  if (n < 1 || incx < 1 || incy < 1 || incc < 1) return;
  int64_t i = 0;
  if (incx == 1 && incy == 1 && incc == 1) {
    for (; n - i >= U; i += U)
#pragma GCC unroll 4
      for (int k = 0; k < U; ++k) rotate(c[i + k], s[i + k], x[i + k], y[i + k]);
    for (; i < n; ++i) rotate(c[i], s[i], x[i], y[i]);
    return;
  }
  for (; n - i >= G; i += G)
#pragma GCC unroll 4
    for (int k = 0; k < G; ++k)
      rotate(c[(i + k) * incc], s[(i + k) * incc], x[(i + k) * incx], y[(i + k) * incy]);
  for (; i < n; ++i) rotate(c[i * incc], s[i * incc], x[i * incx], y[i * incy]);
}

}  // namespace

#define NUO_LARTV(p, T, U, G)                                                                            \
  NUO_API void p##lartv(const nuo_int *n, api_t<T> *x, const nuo_int *incx, api_t<T> *y,                \
                        const nuo_int *incy, const real_t<T> *c, const api_t<T> *s, const nuo_int *incc) { \
    lartv<T, U, G>(*n, elems<T>(x), *incx, elems<T>(y), *incy, c, elems<T>(s), *incc);                     \
  }                                                                                                      \
  NUO_FORTRAN_ALIAS(p##lartv);

NUO_LARTV(s, float, 4, 2)
NUO_LARTV(d, double, 2, 2)
NUO_LARTV(c, c8, 2, 1)
NUO_LARTV(z, c16, 1, 1)
