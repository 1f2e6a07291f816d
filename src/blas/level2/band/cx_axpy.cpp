// Complex axpy kernels of the complex triangular band routines:
// y := y + alpha*x without the level-1 test of alpha against zero (the
// callers pass an element of the vector they transform as alpha, and the
// column update always runs). alpha is read once, before the first store.
//
// Contiguous (both increments 1): every element y := (y + t1) + t2 with
// t1 = (ar*x.re, ar*x.im) and t2 = (-ai*x.im, ai*x.re); the single kernel
// forms its odd last element as y := y + (t1 + t2) (its vector steps take two
// elements). Any other increments: element by element,
// y.re := (ar*x.re + y.re) - ai*x.im, y.im := (ai*x.re + y.im) + ar*x.im.
// A negative increment passes the lowest-addressed element of the vector.
#include <emmintrin.h>

#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"

namespace {

using namespace nuo::bp;

template <class R>
void axpy_kernel(int64_t n, cx<R> alpha, const cx<R> *x, int64_t incx, cx<R> *y, int64_t incy) {
  if (n <= 0) return;
  const R ar = alpha.re, ai = alpha.im, nai = -ai;
  if (incx == 1 && incy == 1) {
    int64_t i = 0;
    if constexpr (std::is_same_v<R, double>) {
      const __m128d vr = _mm_set1_pd(ar), vi = _mm_set_pd(ai, nai);
      for (; i < n; ++i) {
        const __m128d xv = _mm_loadu_pd(&x[i].re);
        const __m128d t1 = _mm_mul_pd(vr, xv);
        const __m128d t2 = _mm_mul_pd(vi, _mm_shuffle_pd(xv, xv, 1));
        _mm_storeu_pd(&y[i].re, _mm_add_pd(_mm_add_pd(_mm_loadu_pd(&y[i].re), t1), t2));
      }
      return;
    } else {
      const __m128 vr = _mm_set1_ps(ar), vi = _mm_set_ps(ai, nai, ai, nai);
      for (; i + 2 <= n; i += 2) {
        const __m128 xv = _mm_loadu_ps(&x[i].re);
        const __m128 t1 = _mm_mul_ps(vr, xv);
        const __m128 t2 = _mm_mul_ps(vi, _mm_shuffle_ps(xv, xv, _MM_SHUFFLE(2, 3, 0, 1)));
        _mm_storeu_ps(&y[i].re, _mm_add_ps(_mm_add_ps(_mm_loadu_ps(&y[i].re), t1), t2));
      }
      if (i < n) {
        const R t1r = ar * x[i].re, t1i = ar * x[i].im, t2r = nai * x[i].im, t2i = ai * x[i].re;
        y[i] = {y[i].re + (t1r + t2r), y[i].im + (t1i + t2i)};
      }
      return;
    }
  }
  const cx<R> *xp = x + kx0(n, incx);
  cx<R> *yp = y + kx0(n, incy);
  for (int64_t i = 0; i < n; ++i) {
    const cx<R> xv = xp[i * incx];
    cx<R> &yv = yp[i * incy];
    const R re = (ar * xv.re + yv.re) - ai * xv.im;
    const R im = (ai * xv.re + yv.im) + ar * xv.im;
    yv = {re, im};
  }
}

}  // namespace

extern "C" void nuo_blas_caxpy_kernel(const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x,
                                      const nuo_int *incx, nuo_complex8 *y, const nuo_int *incy) {
  if (*n <= 0) return;
  axpy_kernel(*n, *E(alpha), E(x), *incx, E(y), *incy);
}
extern "C" void nuo_blas_zaxpy_kernel(const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *x,
                                      const nuo_int *incx, nuo_complex16 *y, const nuo_int *incy) {
  if (*n <= 0) return;
  axpy_kernel(*n, *E(alpha), E(x), *incx, E(y), *incy);
}
