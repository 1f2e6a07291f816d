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

/* Symmetric and Hermitian multiplies: C := alpha*A*B + beta*C (side "L", A
   m x m) or alpha*B*A + beta*C (side "R", A n x n), A symmetric (?symm) or
   Hermitian (?hemm: the imaginary parts of its diagonal are not used), only
   the uplo triangle of A read; B and C m x n. Arguments are checked in the
   order side, uplo, m, n, lda, ldb, ldc (positions 1, 2, 3, 4, 7, 9, 12).
   m = 0, n = 0, or alpha = 0 with beta = 1 leaves C untouched. */
#define NUO_BLAS3_SYMM_DECL(name, T)                                                        \
  void name(const char *side, const char *uplo, const nuo_int *m, const nuo_int *n,        \
            const T *alpha, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb, \
            const T *beta, T *c, const nuo_int *ldc);                                       \
  void name##_(const char *side, const char *uplo, const nuo_int *m, const nuo_int *n,     \
               const T *alpha, const T *a, const nuo_int *lda, const T *b,                  \
               const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc);

NUO_BLAS3_SYMM_DECL(ssymm, float)
NUO_BLAS3_SYMM_DECL(dsymm, double)
NUO_BLAS3_SYMM_DECL(csymm, nuo_complex8)
NUO_BLAS3_SYMM_DECL(zsymm, nuo_complex16)
NUO_BLAS3_SYMM_DECL(chemm, nuo_complex8)
NUO_BLAS3_SYMM_DECL(zhemm, nuo_complex16)

#undef NUO_BLAS3_SYMM_DECL

/* Rank-2k updates on the uplo triangle of the n x n C:
   ?syr2k: C := alpha*op(A)*op(B)^T + alpha*op(B)*op(A)^T + beta*C;
   ?her2k: C := alpha*op(A)*op(B)^H + conj(alpha)*op(B)*op(A)^H + beta*C with
   real beta (the diagonal of C is left real). op(X) = X for trans "N" (A, B
   n x k), else the transpose (?syr2k; real N, T, C accepted, complex N, T)
   or the conjugate transpose (?her2k; N, C). Arguments are checked in the
   order uplo, trans, n, k, lda, ldb, ldc (positions 1, 2, 3, 4, 7, 9, 12). */
#define NUO_BLAS3_SYR2K_DECL(name, T, S)                                                    \
  void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,       \
            const T *alpha, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb, \
            const S *beta, T *c, const nuo_int *ldc);                                       \
  void name##_(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,    \
               const T *alpha, const T *a, const nuo_int *lda, const T *b,                  \
               const nuo_int *ldb, const S *beta, T *c, const nuo_int *ldc);

NUO_BLAS3_SYR2K_DECL(ssyr2k, float, float)
NUO_BLAS3_SYR2K_DECL(dsyr2k, double, double)
NUO_BLAS3_SYR2K_DECL(csyr2k, nuo_complex8, nuo_complex8)
NUO_BLAS3_SYR2K_DECL(zsyr2k, nuo_complex16, nuo_complex16)
NUO_BLAS3_SYR2K_DECL(cher2k, nuo_complex8, float)
NUO_BLAS3_SYR2K_DECL(zher2k, nuo_complex16, double)

#undef NUO_BLAS3_SYR2K_DECL

/* Triangular multiply B := alpha*op(A)*B (side "L") or B := alpha*B*op(A)
   (side "R"), A upper ("U") or lower ("L") triangular with a unit ("U") or
   non-unit ("N") diagonal, op(A) = A ("N"), A^T ("T") or A^H ("C"; for real
   data A^T); only A's triangle is read, and its diagonal only when non-unit;
   B is m x n and overwritten. Arguments are checked in the order side, uplo,
   transa, diag, m, n, lda, ldb; the first bad one is reported through xerbla
   with its position (1, 2, 3, 4, 5, 6, 9, 11) and B is left untouched. m = 0
   or n = 0 returns at once; alpha = 0 sets B to zero without reading A or B. */
#define NUO_BLAS3_TRI_DECL(name, T)                                                          \
  void name(const char *side, const char *uplo, const char *transa, const char *diag,      \
            const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,                \
            const nuo_int *lda, T *b, const nuo_int *ldb);                                 \
  void name##_(const char *side, const char *uplo, const char *transa, const char *diag,   \
               const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,             \
               const nuo_int *lda, T *b, const nuo_int *ldb);

NUO_BLAS3_TRI_DECL(strmm, float)
NUO_BLAS3_TRI_DECL(dtrmm, double)
NUO_BLAS3_TRI_DECL(ctrmm, nuo_complex8)
NUO_BLAS3_TRI_DECL(ztrmm, nuo_complex16)

/* Triangular solve op(A)*X = alpha*B (side "L") or X*op(A) = alpha*B (side
   "R"), X overwriting B; letters, checks and positions as for the multiply. A
   zero diagonal element of a non-unit A gives infinities or NaN by IEEE
   division. */
NUO_BLAS3_TRI_DECL(strsm, float)
NUO_BLAS3_TRI_DECL(dtrsm, double)
NUO_BLAS3_TRI_DECL(ctrsm, nuo_complex8)
NUO_BLAS3_TRI_DECL(ztrsm, nuo_complex16)

#undef NUO_BLAS3_TRI_DECL

/* Extension: triangular multiply with A in packed storage, B := alpha*op(A)*B
   (side "L", A of order m) or B := alpha*B*op(A) (side "R", A of order n).
   AP holds A's triangle column after column: upper A(i, j), i <= j, at
   AP[i + j(j+1)/2]; lower A(i, j), i >= j, at AP[i + j(2k-j-1)/2]. Letters as
   for dtrmm; checked in the order side, uplo, trans, diag, m, n, ldb, the
   first bad one reported through xerbla with its position (1 to 6, 10). */
#define NUO_BLAS3_TPMM_DECL(name, T)                                                        \
  void name(const char *side, const char *uplo, const char *trans, const char *diag,       \
            const nuo_int *m, const nuo_int *n, const T *alpha, const T *ap, T *b,          \
            const nuo_int *ldb);                                                           \
  void name##_(const char *side, const char *uplo, const char *trans, const char *diag,    \
               const nuo_int *m, const nuo_int *n, const T *alpha, const T *ap, T *b,       \
               const nuo_int *ldb);

NUO_BLAS3_TPMM_DECL(nuo_blas_stpmm, float)
NUO_BLAS3_TPMM_DECL(nuo_blas_dtpmm, double)

#undef NUO_BLAS3_TPMM_DECL

NUO_EXTERN_C_END

#endif
