/* Level-2 BLAS on band and packed storage, Fortran convention: every argument
   by pointer, 64-bit sizes, increments and leading dimensions (nuo_int),
   option letters followed by their hidden lengths (never read; a C caller may
   leave them out: no routine writes the caller's argument area). Each
   routine is exported under its plain name and with a trailing underscore.

   Band storage: column j of the matrix is column j of a (leading dimension
   lda). General band (?gbmv, kl sub- and ku super-diagonals): A(i,j) is row
   ku+1+i-j of column j, lda >= kl+ku+1. Triangular, symmetric and Hermitian
   band (k off-diagonals, lda >= k+1): upper A(i,j) is row k+1+i-j, lower row
   1+i-j. Packed storage: one triangle column after column, n(n+1)/2 elements.

   ?gbmv, ?sbmv, ?hbmv, ?spmv, ?hpmv: y := alpha*op(A)*x + beta*y.
   ?spr, ?hpr (real alpha): A := alpha*x*x^T (x^H) + A.
   ?spr2, ?hpr2: A := alpha*x*y^T + alpha*y*x^T (Hermitian: alpha*x*y^H +
   conj(alpha)*y*x^H) + A; Hermitian updates leave every diagonal element with
   a zero imaginary part.
   ?tbmv, ?tpmv: x := op(A)*x; ?tbsv, ?tpsv: solve op(A)*x = b in place (no
   singularity test: a zero diagonal gives infinities or NaNs).

   The routines check their arguments as the standard interface does and report
   the first bad one through xerbla with the routine's name and the argument's
   position, returning without touching any output. Beta 0 clears y without
   reading it; no multiply or solve skips a zero element of x. */
#ifndef NUO_BLAS2_BAND_H
#define NUO_BLAS2_BAND_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* Declares name and name_ with one signature. */
#define NUO_BLAS2_BAND_DECL(name, args) void name args; void name##_ args;

NUO_BLAS2_BAND_DECL(sgbmv, (const char *trans, const nuo_int *m, const nuo_int *n, const nuo_int *kl, const nuo_int *ku, const float *alpha, const float *a, const nuo_int *lda, const float *x, const nuo_int *incx, const float *beta, float *y, const nuo_int *incy, int64_t trans_len))
NUO_BLAS2_BAND_DECL(dgbmv, (const char *trans, const nuo_int *m, const nuo_int *n, const nuo_int *kl, const nuo_int *ku, const double *alpha, const double *a, const nuo_int *lda, const double *x, const nuo_int *incx, const double *beta, double *y, const nuo_int *incy, int64_t trans_len))
NUO_BLAS2_BAND_DECL(cgbmv, (const char *trans, const nuo_int *m, const nuo_int *n, const nuo_int *kl, const nuo_int *ku, const nuo_complex8 *alpha, const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *beta, nuo_complex8 *y, const nuo_int *incy, int64_t trans_len))
NUO_BLAS2_BAND_DECL(zgbmv, (const char *trans, const nuo_int *m, const nuo_int *n, const nuo_int *kl, const nuo_int *ku, const nuo_complex16 *alpha, const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *beta, nuo_complex16 *y, const nuo_int *incy, int64_t trans_len))

NUO_BLAS2_BAND_DECL(ssbmv, (const char *uplo, const nuo_int *n, const nuo_int *k, const float *alpha, const float *a, const nuo_int *lda, const float *x, const nuo_int *incx, const float *beta, float *y, const nuo_int *incy, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(dsbmv, (const char *uplo, const nuo_int *n, const nuo_int *k, const double *alpha, const double *a, const nuo_int *lda, const double *x, const nuo_int *incx, const double *beta, double *y, const nuo_int *incy, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(chbmv, (const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *beta, nuo_complex8 *y, const nuo_int *incy, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(zhbmv, (const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex16 *alpha, const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *beta, nuo_complex16 *y, const nuo_int *incy, int64_t uplo_len))

NUO_BLAS2_BAND_DECL(sspmv, (const char *uplo, const nuo_int *n, const float *alpha, const float *ap, const float *x, const nuo_int *incx, const float *beta, float *y, const nuo_int *incy, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(dspmv, (const char *uplo, const nuo_int *n, const double *alpha, const double *ap, const double *x, const nuo_int *incx, const double *beta, double *y, const nuo_int *incy, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(chpmv, (const char *uplo, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *ap, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *beta, nuo_complex8 *y, const nuo_int *incy, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(zhpmv, (const char *uplo, const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *ap, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *beta, nuo_complex16 *y, const nuo_int *incy, int64_t uplo_len))

NUO_BLAS2_BAND_DECL(sspr, (const char *uplo, const nuo_int *n, const float *alpha, const float *x, const nuo_int *incx, float *ap, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(dspr, (const char *uplo, const nuo_int *n, const double *alpha, const double *x, const nuo_int *incx, double *ap, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(chpr, (const char *uplo, const nuo_int *n, const float *alpha, const nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *ap, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(zhpr, (const char *uplo, const nuo_int *n, const double *alpha, const nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *ap, int64_t uplo_len))

NUO_BLAS2_BAND_DECL(sspr2, (const char *uplo, const nuo_int *n, const float *alpha, const float *x, const nuo_int *incx, const float *y, const nuo_int *incy, float *ap, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(dspr2, (const char *uplo, const nuo_int *n, const double *alpha, const double *x, const nuo_int *incx, const double *y, const nuo_int *incy, double *ap, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(chpr2, (const char *uplo, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y, const nuo_int *incy, nuo_complex8 *ap, int64_t uplo_len))
NUO_BLAS2_BAND_DECL(zhpr2, (const char *uplo, const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y, const nuo_int *incy, nuo_complex16 *ap, int64_t uplo_len))

NUO_BLAS2_BAND_DECL(stbmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, const float *a, const nuo_int *lda, float *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(dtbmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, const double *a, const nuo_int *lda, double *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(stbsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, const float *a, const nuo_int *lda, float *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(dtbsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, const double *a, const nuo_int *lda, double *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))

NUO_BLAS2_BAND_DECL(stpmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const float *ap, float *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(dtpmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const double *ap, double *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(stpsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const float *ap, float *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(dtpsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const double *ap, double *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))

NUO_BLAS2_BAND_DECL(ctbmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(ztbmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, const nuo_complex16 *a, const nuo_int *lda, nuo_complex16 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(ctbsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(ztbsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, const nuo_complex16 *a, const nuo_int *lda, nuo_complex16 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(ctpmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_complex8 *ap, nuo_complex8 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(ztpmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_complex16 *ap, nuo_complex16 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(ctpsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_complex8 *ap, nuo_complex8 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_BAND_DECL(ztpsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_complex16 *ap, nuo_complex16 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))

#undef NUO_BLAS2_BAND_DECL

NUO_EXTERN_C_END

#endif
