// Symmetric and Hermitian trapezoid matrix-vector products in four
// precisions: instances of symv_trap.h, with an SSE2 body for the double
// block sweep (the same lanes and the same order of additions as the generic
// body).
#include "lapack/trapezoid/symv_trap.h"

#include <emmintrin.h>

#include "lapack/trapezoid/trapezoid.h"

namespace nuo::trap {

template <>
struct SymvSweepBulk<double> {
  static void run(const double *const c[4], const double t[4], const double *x, double *y, int64_t i, int64_t steps,
                  Lanes<double, 2> *acc) {
    const __m128d t0 = _mm_set1_pd(t[0]), t1 = _mm_set1_pd(t[1]), t2 = _mm_set1_pd(t[2]), t3 = _mm_set1_pd(t[3]);
    __m128d s0 = _mm_loadu_pd(acc[0].v), s1 = _mm_loadu_pd(acc[1].v), s2 = _mm_loadu_pd(acc[2].v),
            s3 = _mm_loadu_pd(acc[3].v);
    const double *c0 = c[0], *c1 = c[1], *c2 = c[2], *c3 = c[3];
    for (const int64_t end = i + 2 * steps; i < end; i += 2) {
      const __m128d xv = _mm_loadu_pd(x + i);
      const __m128d a0 = _mm_loadu_pd(c0 + i), a1 = _mm_loadu_pd(c1 + i), a2 = _mm_loadu_pd(c2 + i),
                    a3 = _mm_loadu_pd(c3 + i);
      __m128d yv = _mm_loadu_pd(y + i);
      yv = _mm_add_pd(yv, _mm_mul_pd(t0, a0));
      yv = _mm_add_pd(yv, _mm_mul_pd(t1, a1));
      yv = _mm_add_pd(yv, _mm_mul_pd(t2, a2));
      yv = _mm_add_pd(yv, _mm_mul_pd(t3, a3));
      _mm_storeu_pd(y + i, yv);
      s0 = _mm_add_pd(s0, _mm_mul_pd(a0, xv));
      s1 = _mm_add_pd(s1, _mm_mul_pd(a1, xv));
      s2 = _mm_add_pd(s2, _mm_mul_pd(a2, xv));
      s3 = _mm_add_pd(s3, _mm_mul_pd(a3, xv));
    }
    _mm_storeu_pd(acc[0].v, s0);
    _mm_storeu_pd(acc[1].v, s1);
    _mm_storeu_pd(acc[2].v, s2);
    _mm_storeu_pd(acc[3].v, s3);
  }
};

namespace {
template <class P>
void entry(const char *uplo, const nuo_int *n, const nuo_int *k, const P *alpha, const P *a, const nuo_int *lda,
           const P *x, const P *beta, P *y) {
  using T = elem_t<P>;
  symv_trap<T>(uplo, *n, *k, *reinterpret_cast<const T *>(alpha), reinterpret_cast<const T *>(a), *lda,
               reinterpret_cast<const T *>(x), *reinterpret_cast<const T *>(beta), reinterpret_cast<T *>(y));
}
}  // namespace
}  // namespace nuo::trap

extern "C" {

void nuo_lapack_dsymv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const double *alpha,
                           const double *a, const nuo_int *lda, const double *x, const void *,
                           const double *beta, double *y) {
  nuo::trap::entry(uplo, n, k, alpha, a, lda, x, beta, y);
}
void nuo_lapack_ssymv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const float *alpha,
                           const float *a, const nuo_int *lda, const float *x, const void *,
                           const float *beta, float *y) {
  nuo::trap::entry(uplo, n, k, alpha, a, lda, x, beta, y);
}
void nuo_lapack_chemv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex8 *alpha,
                           const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x, const void *,
                           const nuo_complex8 *beta, nuo_complex8 *y) {
  nuo::trap::entry(uplo, n, k, alpha, a, lda, x, beta, y);
}
void nuo_lapack_zhemv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex16 *alpha,
                           const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x, const void *,
                           const nuo_complex16 *beta, nuo_complex16 *y) {
  nuo::trap::entry(uplo, n, k, alpha, a, lda, x, beta, y);
}

}  // extern "C"
