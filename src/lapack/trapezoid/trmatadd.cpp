// Triangle-restricted scaled matrix adds, full and packed, in four precisions:
// instances of trmatadd.h.
#include "lapack/trapezoid/trmatadd.h"

#include "lapack/trapezoid/trapezoid.h"

using nuo::trap::elem_t;

namespace {
// P is deduced from the array arguments, and elem_t turns it into the type the kernel computes
// with: nuo_complex8 becomes c8, nuo_complex16 becomes c16, float and double stay as they are. The
// scalar pointers are read before trmatadd checks uplo, m and n, so they must be valid even for an
// empty matrix.
template <class P>
void full(const char *uplo, const nuo_int *m, const nuo_int *n, const P *a, const nuo_int *lda, const P *alpha, P *b,
          const nuo_int *ldb, const P *beta) {
  using T = elem_t<P>;
  // The casts rely on the public complex types and cx<R> having the same layout. alpha and beta go
  // by value, so writes to b cannot change them midway.
  nuo::trap::trmatadd<T, false>(uplo, *m, *n, reinterpret_cast<const T *>(a), *lda, *reinterpret_cast<const T *>(alpha),
                                reinterpret_cast<T *>(b), *ldb, *reinterpret_cast<const T *>(beta));
}
// bp needs exactly the trapezoid's element count: upper with m = 3, n = 4 takes 1 + 2 + 3 + 3 = 9,
// lower takes 3 + 2 + 1 = 6 and leaves column 4 out.
template <class P>
void packed(const char *uplo, const nuo_int *m, const nuo_int *n, const P *a, const nuo_int *lda, const P *alpha,
            P *bp, const P *beta) {
  using T = elem_t<P>;
  // The 0 fills the ldb slot, which the packed branch never reads; a is still a full array stepped
  // by lda.
  nuo::trap::trmatadd<T, true>(uplo, *m, *n, reinterpret_cast<const T *>(a), *lda, *reinterpret_cast<const T *>(alpha),
                               reinterpret_cast<T *>(bp), 0, *reinterpret_cast<const T *>(beta));
}
}  // namespace

extern "C" {

void nuo_lapack_dtrmatadd(const char *uplo, const nuo_int *m, const nuo_int *n, const double *a,
                          const nuo_int *lda, const double *alpha, double *b, const nuo_int *ldb,
                          const double *beta) {
  full(uplo, m, n, a, lda, alpha, b, ldb, beta);
}
void nuo_lapack_strmatadd(const char *uplo, const nuo_int *m, const nuo_int *n, const float *a, const nuo_int *lda,
                          const float *alpha, float *b, const nuo_int *ldb, const float *beta) {
  full(uplo, m, n, a, lda, alpha, b, ldb, beta);
}
// Plain complex products: nothing is conjugated and diagonal imaginary parts are kept.
void nuo_lapack_ctrmatadd(const char *uplo, const nuo_int *m, const nuo_int *n, const nuo_complex8 *a,
                          const nuo_int *lda, const nuo_complex8 *alpha, nuo_complex8 *b, const nuo_int *ldb,
                          const nuo_complex8 *beta) {
  full(uplo, m, n, a, lda, alpha, b, ldb, beta);
}
void nuo_lapack_ztrmatadd(const char *uplo, const nuo_int *m, const nuo_int *n, const nuo_complex16 *a,
                          const nuo_int *lda, const nuo_complex16 *alpha, nuo_complex16 *b, const nuo_int *ldb,
                          const nuo_complex16 *beta) {
  full(uplo, m, n, a, lda, alpha, b, ldb, beta);
}
void nuo_lapack_dtrmatadd_packed(const char *uplo, const nuo_int *m, const nuo_int *n, const double *a,
                                 const nuo_int *lda, const double *alpha, double *bp, const double *beta) {
  packed(uplo, m, n, a, lda, alpha, bp, beta);
}
void nuo_lapack_strmatadd_packed(const char *uplo, const nuo_int *m, const nuo_int *n, const float *a,
                                 const nuo_int *lda, const float *alpha, float *bp, const float *beta) {
  packed(uplo, m, n, a, lda, alpha, bp, beta);
}
void nuo_lapack_ctrmatadd_packed(const char *uplo, const nuo_int *m, const nuo_int *n, const nuo_complex8 *a,
                                 const nuo_int *lda, const nuo_complex8 *alpha, nuo_complex8 *bp,
                                 const nuo_complex8 *beta) {
  packed(uplo, m, n, a, lda, alpha, bp, beta);
}
// With alpha zero a is still multiplied in, so a NaN there reaches bp.
void nuo_lapack_ztrmatadd_packed(const char *uplo, const nuo_int *m, const nuo_int *n, const nuo_complex16 *a,
                                 const nuo_int *lda, const nuo_complex16 *alpha, nuo_complex16 *bp,
                                 const nuo_complex16 *beta) {
  packed(uplo, m, n, a, lda, alpha, bp, beta);
}

}  // extern "C"
