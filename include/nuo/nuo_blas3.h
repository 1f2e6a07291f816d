/* Level-3 BLAS: general matrix multiply in four precisions.

   C := alpha*op(A)*op(B) + beta*C with op(X) = X ("N"), X^T ("T") or, in the
   complex precisions, X^H ("C"; in the real ones "C" means X^T). Letters are
   read without regard to case. Matrices are column-major; every argument is
   passed by pointer and dimensions are 64-bit (nuo_int). Each routine is
   exported under its plain name and with a trailing underscore; Fortran's
   hidden letter lengths may follow the arguments and are never read.

   Arguments are checked in the order transa, transb, m, n, k, lda, ldb, ldc;
   the first bad one is reported through xerbla with its position (1, 2, 3, 4,
   5, 8, 10, 13) and the routine returns without touching C. m = 0 or n = 0
   leaves C untouched whatever beta is; beta = 0 sets C to zero without
   reading it. */
#ifndef NUO_BLAS3_H
#define NUO_BLAS3_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

#define NUO_BLAS3_GEMM_DECL(name, T)                                                       \
  void name(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,   \
            const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda, const T *b, \
            const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc);                 \
  void name##_(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n, \
               const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda,          \
               const T *b, const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc);

NUO_BLAS3_GEMM_DECL(sgemm, float)
NUO_BLAS3_GEMM_DECL(dgemm, double)
NUO_BLAS3_GEMM_DECL(cgemm, nuo_complex8)
NUO_BLAS3_GEMM_DECL(zgemm, nuo_complex16)

#undef NUO_BLAS3_GEMM_DECL

/* Symmetric and Hermitian rank-k updates on the uplo triangle of the n x n C:
   C := alpha*A*A' + beta*C (trans "N", A n x k) or alpha*A'*A + beta*C (A
   k x n), where ' is the transpose (?syrk) or the conjugate transpose (?herk,
   real alpha and beta; the diagonal of C is left real). Accepted trans
   letters: real N, T, C; csyrk/zsyrk N, T; cherk/zherk N, C. The other
   triangle of C is neither read nor written. Arguments are checked in the
   order uplo, trans, n, k, lda, ldc (positions 1, 2, 3, 4, 7, 10). n = 0, or
   alpha = 0 or k = 0 with beta = 1, leaves C untouched; beta = 0 sets the
   triangle without reading it. */
#define NUO_BLAS3_SYRK_DECL(name, T, S)                                                     \
  void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,       \
            const S *alpha, const T *a, const nuo_int *lda, const S *beta, T *c,           \
            const nuo_int *ldc);                                                           \
  void name##_(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,    \
               const S *alpha, const T *a, const nuo_int *lda, const S *beta, T *c,        \
               const nuo_int *ldc);

NUO_BLAS3_SYRK_DECL(ssyrk, float, float)
NUO_BLAS3_SYRK_DECL(dsyrk, double, double)
NUO_BLAS3_SYRK_DECL(csyrk, nuo_complex8, nuo_complex8)
NUO_BLAS3_SYRK_DECL(zsyrk, nuo_complex16, nuo_complex16)
NUO_BLAS3_SYRK_DECL(cherk, nuo_complex8, float)
NUO_BLAS3_SYRK_DECL(zherk, nuo_complex16, double)

#undef NUO_BLAS3_SYRK_DECL

NUO_EXTERN_C_END

#endif
