// The exported unblocked Cholesky entries spotf2, dpotf2, cpotf2, zpotf2:
// the standard checks (uplo 1, n 2, lda 4, reported through xerbla with info
// = -position and nothing touched), then info := 0, n = 0 returns, orders 1
// to 5 go to the order kernels of the precision (which read uplo themselves)
// and larger orders to the one-triangle kernel of the triangle.
#include "common/export.h"
#include "lapack/cholesky/cholesky.h"
#include "lapack/factor_checks.h"
#include "nuo/nuo_lapack.h"

namespace {

using kernel = void (*)(const char *, const nuo_int *, void *, const nuo_int *, nuo_int *, int64_t);

template <class T>
using kernel_t = void (*)(const char *, const nuo_int *, T *, const nuo_int *, nuo_int *, int64_t);

template <class T>
void potf2(const char *name, kernel_t<T> small, kernel_t<T> lower, kernel_t<T> upper, const char *uplo,
           const nuo_int *n, T *a, const nuo_int *lda, nuo_int *info) {
  if (nuo::lapack::check_uplo_n_lda(name, uplo, n, lda, info) != 0) return;
  *info = 0;
  if (*n == 0) return;
  if (*n <= 5) {
    small(uplo, n, a, lda, info, 1);
  } else if ((*uplo & ~0x20) == 'U') {
    upper(uplo, n, a, lda, info, 1);
  } else {
    lower(uplo, n, a, lda, info, 1);
  }
}

}  // namespace

NUO_API void spotf2(const char *uplo, const nuo_int *n, float *a, const nuo_int *lda, nuo_int *info, int64_t) {
  potf2<float>("SPOTF2", nuo_lapack_spotf2_small, nuo_lapack_spotf2_lower, nuo_lapack_spotf2_upper, uplo, n, a,
               lda, info);
}
NUO_FORTRAN_ALIAS(spotf2);

NUO_API void dpotf2(const char *uplo, const nuo_int *n, double *a, const nuo_int *lda, nuo_int *info, int64_t) {
  potf2<double>("DPOTF2", nuo_lapack_dpotf2_uplo, nuo_lapack_dpotf2_lower, nuo_lapack_dpotf2_upper, uplo, n, a,
                lda, info);
}
NUO_FORTRAN_ALIAS(dpotf2);

NUO_API void cpotf2(const char *uplo, const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, nuo_int *info,
                    int64_t) {
  potf2<nuo_complex8>("CPOTF2", nuo_lapack_cpotf2_uplo, nuo_lapack_cpotf2_lower, nuo_lapack_cpotf2_upper, uplo,
                      n, a, lda, info);
}
NUO_FORTRAN_ALIAS(cpotf2);

NUO_API void zpotf2(const char *uplo, const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_int *info,
                    int64_t) {
  potf2<nuo_complex16>("ZPOTF2", nuo_lapack_zpotf2_small, nuo_lapack_zpotf2_lower, nuo_lapack_zpotf2_upper,
                       uplo, n, a, lda, info);
}
NUO_FORTRAN_ALIAS(zpotf2);
