/* Level-2 BLAS, triangular matrices on full storage: x := op(A)*x (?trmv) and
   the solve op(A)*x = b in place (?trsv), in four precisions.

   Every argument is passed by pointer; sizes, increments and leading
   dimensions are 64-bit (nuo_int). Option letters are followed by their hidden
   lengths (never read; a C caller may leave them out: no routine writes the
   caller's argument area). Each routine is exported under its plain name and
   with a trailing underscore. Matrices are column-major.

   uplo "U" or "L" names the triangle that is read; trans "N", "T" or "C"
   (conjugate transpose; the same as "T" for real data); diag "N" reads the
   diagonal, "U" takes it as one without reading it. The routines check their
   arguments as the standard interface does and report the first bad one
   through xerbla with the routine's name and the argument's position,
   returning without touching x. The solve tests no diagonal element for
   zero: a singular triangle gives infinities or NaNs. */
#ifndef NUO_BLAS2_TRI_H
#define NUO_BLAS2_TRI_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* Declares name and name_ with one signature. */
#define NUO_BLAS2_TRI_DECL(name, args) void name args; void name##_ args;

NUO_BLAS2_TRI_DECL(strmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const float *a, const nuo_int *lda, float *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_TRI_DECL(dtrmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const double *a, const nuo_int *lda, double *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_TRI_DECL(ctrmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_TRI_DECL(ztrmv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_complex16 *a, const nuo_int *lda, nuo_complex16 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))

NUO_BLAS2_TRI_DECL(strsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const float *a, const nuo_int *lda, float *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_TRI_DECL(dtrsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const double *a, const nuo_int *lda, double *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_TRI_DECL(ctrsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))
NUO_BLAS2_TRI_DECL(ztrsv, (const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_complex16 *a, const nuo_int *lda, nuo_complex16 *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len))

/* ---- Extension (no argument checks): multiply by a trapezoid --------------
   x := op(Z)*w for the trapezoid Z made of an n x n triangle and a rectangle
   of m - n columns (trans "N") or rows (otherwise), 0 <= n <= m:
     upper "N":  Z is n x m, triangle in columns 0..n-1, rectangle right of it;
     upper else: Z is m x n, triangle in rows m-n..m-1, rectangle above it;
     lower "N":  Z is n x m, triangle in columns m-n..m-1, rectangle left of it;
     lower else: Z is m x n, triangle in rows 0..n-1, rectangle below it.
   w holds the m-long input with unit stride and is only read; x (n entries,
   increment incx) must hold on entry the n entries of w that face the
   triangle. Calls on disjoint bands of a larger triangular product that share
   one copy w of the input each write only their own entries. m = 0 returns at
   once. */
NUO_BLAS2_TRI_DECL(nuo_blas_strmv_trap, (const char *uplo, const char *trans, const char *diag, const nuo_int *m, const float *a, const nuo_int *lda, float *x, const nuo_int *incx, const nuo_int *n, const float *w))
NUO_BLAS2_TRI_DECL(nuo_blas_dtrmv_trap, (const char *uplo, const char *trans, const char *diag, const nuo_int *m, const double *a, const nuo_int *lda, double *x, const nuo_int *incx, const nuo_int *n, const double *w))
NUO_BLAS2_TRI_DECL(nuo_blas_ctrmv_trap, (const char *uplo, const char *trans, const char *diag, const nuo_int *m, const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *x, const nuo_int *incx, const nuo_int *n, const nuo_complex8 *w))
NUO_BLAS2_TRI_DECL(nuo_blas_ztrmv_trap, (const char *uplo, const char *trans, const char *diag, const nuo_int *m, const nuo_complex16 *a, const nuo_int *lda, nuo_complex16 *x, const nuo_int *incx, const nuo_int *n, const nuo_complex16 *w))

#undef NUO_BLAS2_TRI_DECL

NUO_EXTERN_C_END

#endif
