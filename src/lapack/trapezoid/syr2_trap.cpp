// Symmetric and Hermitian trapezoid rank-2 updates in four precisions:
// instances of syr2_trap.h.
#include "lapack/trapezoid/syr2_trap.h"

#include "lapack/trapezoid/trapezoid.h"

namespace nuo::trap {
namespace {
// Reads n, k, alpha and lda before syr2_trap tests n and k, so these four must be readable even
// for an empty update. The element arrays are only reinterpreted, so a is updated in the caller's
// storage.
template <class P>
void entry(const char *uplo, const nuo_int *n, const nuo_int *k, const P *alpha, const P *x, const P *y, P *a,
           const nuo_int *lda) {
  using T = elem_t<P>;
  syr2_trap<T>(uplo, *n, *k, *reinterpret_cast<const T *>(alpha), reinterpret_cast<const T *>(x),
               reinterpret_cast<const T *>(y), reinterpret_cast<T *>(a), *lda);
}
}  // namespace
}  // namespace nuo::trap

extern "C" {

// The unnamed pointers after x and y are ignored; both vectors are read with consecutive elements,
// x(i) at x[i].
void nuo_lapack_dsyr2_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const double *alpha,
                           const double *x, const void *, const double *y, const void *, double *a,
                           const nuo_int *lda) {
  nuo::trap::entry(uplo, n, k, alpha, x, y, a, lda);
}
void nuo_lapack_ssyr2_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const float *alpha,
                           const float *x, const void *, const float *y, const void *, float *a,
                           const nuo_int *lda) {
  nuo::trap::entry(uplo, n, k, alpha, x, y, a, lda);
}
// alpha may have an imaginary part: one product takes alpha and the other its conjugate, which
// keeps the updated matrix Hermitian.
void nuo_lapack_cher2_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex8 *alpha,
                           const nuo_complex8 *x, const void *, const nuo_complex8 *y, const void *,
                           nuo_complex8 *a, const nuo_int *lda) {
  nuo::trap::entry(uplo, n, k, alpha, x, y, a, lda);
}
void nuo_lapack_zher2_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex16 *alpha,
                           const nuo_complex16 *x, const void *, const nuo_complex16 *y, const void *,
                           nuo_complex16 *a, const nuo_int *lda) {
  nuo::trap::entry(uplo, n, k, alpha, x, y, a, lda);
}

}  // extern "C"
