/* Level-2 BLAS on full storage: general, symmetric and Hermitian matrix-vector
   products and rank-1 and rank-2 updates, in four precisions.

   Every argument is passed by pointer; sizes, increments and leading
   dimensions are 64-bit (nuo_int). Option letters are followed by their hidden
   length (never read; a C caller may leave it out: no routine writes the
   caller's argument area). Each routine is exported under its plain name and
   with a trailing underscore. Matrices are column-major.

   The standard routines check their arguments as the standard interface does
   (option letters, sizes, leading dimensions, zero increments) and report the
   first bad one through xerbla with the routine's name and the argument's
   position, returning without touching any output. */
#ifndef NUO_BLAS2_H
#define NUO_BLAS2_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* Declares name and name_ with one signature. */
#define NUO_BLAS2_DECL(name, args) void name args; void name##_ args;

/* ---- y := alpha*op(A)*x + beta*y; trans "N", "T" or "C" -------------------- */
NUO_BLAS2_DECL(sgemv, (const char *trans, const nuo_int *m, const nuo_int *n, const float *alpha, const float *a, const nuo_int *lda, const float *x, const nuo_int *incx, const float *beta, float *y, const nuo_int *incy, int64_t trans_len))
NUO_BLAS2_DECL(dgemv, (const char *trans, const nuo_int *m, const nuo_int *n, const double *alpha, const double *a, const nuo_int *lda, const double *x, const nuo_int *incx, const double *beta, double *y, const nuo_int *incy, int64_t trans_len))
NUO_BLAS2_DECL(cgemv, (const char *trans, const nuo_int *m, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *beta, nuo_complex8 *y, const nuo_int *incy, int64_t trans_len))
NUO_BLAS2_DECL(zgemv, (const char *trans, const nuo_int *m, const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *beta, nuo_complex16 *y, const nuo_int *incy, int64_t trans_len))

/* ---- y := alpha*A*x + beta*y, A symmetric / Hermitian; uplo "U" or "L" ---- */
NUO_BLAS2_DECL(ssymv, (const char *uplo, const nuo_int *n, const float *alpha, const float *a, const nuo_int *lda, const float *x, const nuo_int *incx, const float *beta, float *y, const nuo_int *incy, int64_t uplo_len))
NUO_BLAS2_DECL(dsymv, (const char *uplo, const nuo_int *n, const double *alpha, const double *a, const nuo_int *lda, const double *x, const nuo_int *incx, const double *beta, double *y, const nuo_int *incy, int64_t uplo_len))
NUO_BLAS2_DECL(chemv, (const char *uplo, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *beta, nuo_complex8 *y, const nuo_int *incy, int64_t uplo_len))
NUO_BLAS2_DECL(zhemv, (const char *uplo, const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *beta, nuo_complex16 *y, const nuo_int *incy, int64_t uplo_len))

/* ---- A := alpha*x*x^T + A (x^H, alpha real, for cher and zher) ------------ */
NUO_BLAS2_DECL(ssyr, (const char *uplo, const nuo_int *n, const float *alpha, const float *x, const nuo_int *incx, float *a, const nuo_int *lda, int64_t uplo_len))
NUO_BLAS2_DECL(dsyr, (const char *uplo, const nuo_int *n, const double *alpha, const double *x, const nuo_int *incx, double *a, const nuo_int *lda, int64_t uplo_len))
NUO_BLAS2_DECL(cher, (const char *uplo, const nuo_int *n, const float *alpha, const nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *a, const nuo_int *lda, int64_t uplo_len))
NUO_BLAS2_DECL(zher, (const char *uplo, const nuo_int *n, const double *alpha, const nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *a, const nuo_int *lda, int64_t uplo_len))

/* ---- A := alpha*x*y^T + alpha*y*x^T + A (Hermitian forms for cher2, zher2) -- */
NUO_BLAS2_DECL(ssyr2, (const char *uplo, const nuo_int *n, const float *alpha, const float *x, const nuo_int *incx, const float *y, const nuo_int *incy, float *a, const nuo_int *lda, int64_t uplo_len))
NUO_BLAS2_DECL(dsyr2, (const char *uplo, const nuo_int *n, const double *alpha, const double *x, const nuo_int *incx, const double *y, const nuo_int *incy, double *a, const nuo_int *lda, int64_t uplo_len))
NUO_BLAS2_DECL(cher2, (const char *uplo, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y, const nuo_int *incy, nuo_complex8 *a, const nuo_int *lda, int64_t uplo_len))
NUO_BLAS2_DECL(zher2, (const char *uplo, const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y, const nuo_int *incy, nuo_complex16 *a, const nuo_int *lda, int64_t uplo_len))

/* ---- A := alpha*x*y^T + A (y^H for the "c" forms) ------------------------- */
NUO_BLAS2_DECL(sger, (const nuo_int *m, const nuo_int *n, const float *alpha, const float *x, const nuo_int *incx, const float *y, const nuo_int *incy, float *a, const nuo_int *lda))
NUO_BLAS2_DECL(dger, (const nuo_int *m, const nuo_int *n, const double *alpha, const double *x, const nuo_int *incx, const double *y, const nuo_int *incy, double *a, const nuo_int *lda))
NUO_BLAS2_DECL(cgeru, (const nuo_int *m, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y, const nuo_int *incy, nuo_complex8 *a, const nuo_int *lda))
NUO_BLAS2_DECL(cgerc, (const nuo_int *m, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y, const nuo_int *incy, nuo_complex8 *a, const nuo_int *lda))
NUO_BLAS2_DECL(zgeru, (const nuo_int *m, const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y, const nuo_int *incy, nuo_complex16 *a, const nuo_int *lda))
NUO_BLAS2_DECL(zgerc, (const nuo_int *m, const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y, const nuo_int *incy, nuo_complex16 *a, const nuo_int *lda))

/* ---- Extensions (no argument checks) -------------------------------------- */
/* The part of alpha*A*x that columns j1..j2 (1-based) of the stored triangle of
   the symmetric A contribute, unit strides, no beta. init = 1 first clears the
   rows the range can touch (upper: 1..j2, lower: j1..n); any other value adds
   to y. Ranges that split 1..n add up to alpha*A*x. uplo "U" upper, anything
   else lower. */
NUO_BLAS2_DECL(nuo_blas_dsymv_cols, (const char *uplo, const nuo_int *n, const nuo_int *j1, const nuo_int *j2, const double *alpha, const double *a, const nuo_int *lda, const double *x, const nuo_int *init, double *y))
NUO_BLAS2_DECL(nuo_blas_ssymv_cols, (const char *uplo, const nuo_int *n, const nuo_int *j1, const nuo_int *j2, const float *alpha, const float *a, const nuo_int *lda, const float *x, const nuo_int *init, float *y))
/* Symmetric updates of a panel of n columns of the stored triangle of an order
   n + e matrix (e >= 0): upper, a points at row 1 of the panel's first column
   and column j covers rows 1..e+j; lower, a points at the panel's first
   diagonal element and column j covers rows j..n+e. x and y have n + e
   elements. e = 0 gives the ordinary triangle. */
NUO_BLAS2_DECL(nuo_blas_dsyr2_ext, (const char *uplo, const nuo_int *n, const double *alpha, const double *x, const nuo_int *incx, const double *y, const nuo_int *incy, double *a, const nuo_int *lda, const nuo_int *e, int64_t uplo_len))
NUO_BLAS2_DECL(nuo_blas_ssyr2_ext, (const char *uplo, const nuo_int *n, const float *alpha, const float *x, const nuo_int *incx, const float *y, const nuo_int *incy, float *a, const nuo_int *lda, const nuo_int *e, int64_t uplo_len))
NUO_BLAS2_DECL(nuo_blas_dsyr_ext, (const char *uplo, const nuo_int *n, const double *alpha, const double *x, const nuo_int *incx, double *a, const nuo_int *lda, const nuo_int *e, int64_t uplo_len))
NUO_BLAS2_DECL(nuo_blas_ssyr_ext, (const char *uplo, const nuo_int *n, const float *alpha, const float *x, const nuo_int *incx, float *a, const nuo_int *lda, const nuo_int *e))

#undef NUO_BLAS2_DECL

NUO_EXTERN_C_END

#endif
