// The exported Bunch-Kaufman entries ssytf2 and dsytf2: the standard checks
// (uplo 1, n 2, lda 4, reported through xerbla with info = -position and
// nothing touched), then info := 0 and the kernel of the triangle.
#include "common/export.h"
#include "lapack/factor_checks.h"
#include "lapack/indefinite/indefinite.h"
#include "nuo/nuo_lapack.h"

namespace {

template <class T>
using kernel_t = void (*)(const char *, const nuo_int *, T *, const nuo_int *, nuo_int *, nuo_int *, int64_t);

template <class T>
void sytf2(const char *name, kernel_t<T> lower, kernel_t<T> upper, const char *uplo, const nuo_int *n, T *a,
           const nuo_int *lda, nuo_int *ipiv, nuo_int *info) {
  if (nuo::lapack::check_uplo_n_lda(name, uplo, n, lda, info) != 0) return;
  *info = 0;
  ((*uplo & ~0x20) == 'U' ? upper : lower)(uplo, n, a, lda, ipiv, info, 1);
}

}  // namespace

NUO_API void ssytf2(const char *uplo, const nuo_int *n, float *a, const nuo_int *lda, nuo_int *ipiv,
                    nuo_int *info, int64_t) {
  sytf2<float>("SSYTF2", nuo_lapack_ssytf2_lower, nuo_lapack_ssytf2_upper, uplo, n, a, lda, ipiv, info);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(ssytf2);

NUO_API void dsytf2(const char *uplo, const nuo_int *n, double *a, const nuo_int *lda, nuo_int *ipiv,
                    nuo_int *info, int64_t) {
  sytf2<double>("DSYTF2", nuo_lapack_dsytf2_lower, nuo_lapack_dsytf2_upper, uplo, n, a, lda, ipiv, info);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(dsytf2);
