/* Level-1 BLAS: vector routines, dense and sparse, in four precisions.

   Every argument is passed by pointer; n, increments and nz are 64-bit
   (nuo_int). Each routine is exported under its plain name and with a trailing
   underscore. Complex function results: the plain name stores the result
   through a hidden pointer that comes first; the underscore form returns it by
   value (nuo_complex8_ret / nuo_complex16_ret).

   Vector layout: element i of (x, n, incx) is x[i*incx] for incx >= 0 and
   x[(n-1-i)*|incx|] for incx < 0; incx = 0 uses the first stored element n
   times. No argument is checked; every routine returns at once when n <= 0
   (functions then give 0, sdsdot gives sb, complex results 0 + 0i). The index
   searches return 0 for incx <= 0. Sparse positions indx are 1-based. */
#ifndef NUO_BLAS1_H
#define NUO_BLAS1_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* Declares name and name_ with one signature. */
#define NUO_BLAS1_DECL(ret, name, args) ret name args; ret name##_ args;

/* ---- copy, swap, scale ---------------------------------------------------- */
NUO_BLAS1_DECL(void, scopy, (const nuo_int *n, const float *x, const nuo_int *incx, float *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, dcopy, (const nuo_int *n, const double *x, const nuo_int *incx, double *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, ccopy, (const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, zcopy, (const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, sswap, (const nuo_int *n, float *x, const nuo_int *incx, float *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, dswap, (const nuo_int *n, double *x, const nuo_int *incx, double *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, cswap, (const nuo_int *n, nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, zswap, (const nuo_int *n, nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *y, const nuo_int *incy))
/* x := alpha*x; every element is multiplied (alpha = 0 keeps NaN and -0). */
NUO_BLAS1_DECL(void, sscal, (const nuo_int *n, const float *alpha, float *x, const nuo_int *incx))
NUO_BLAS1_DECL(void, dscal, (const nuo_int *n, const double *alpha, double *x, const nuo_int *incx))
NUO_BLAS1_DECL(void, cscal, (const nuo_int *n, const nuo_complex8 *alpha, nuo_complex8 *x, const nuo_int *incx))
NUO_BLAS1_DECL(void, zscal, (const nuo_int *n, const nuo_complex16 *alpha, nuo_complex16 *x, const nuo_int *incx))
NUO_BLAS1_DECL(void, csscal, (const nuo_int *n, const float *alpha, nuo_complex8 *x, const nuo_int *incx))
NUO_BLAS1_DECL(void, zdscal, (const nuo_int *n, const double *alpha, nuo_complex16 *x, const nuo_int *incx))

/* ---- y := alpha*x + y (alpha = 0 returns without reading x) ----------------- */
NUO_BLAS1_DECL(void, saxpy, (const nuo_int *n, const float *alpha, const float *x, const nuo_int *incx, float *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, daxpy, (const nuo_int *n, const double *alpha, const double *x, const nuo_int *incx, double *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, caxpy, (const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, zaxpy, (const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *y, const nuo_int *incy))
/* y := alpha*x + beta*y. alpha = 0 with beta = 1 returns; beta = 0 stores
   alpha*x without reading y. */
NUO_BLAS1_DECL(void, nuo_blas_saxpy_scaled, (const nuo_int *n, const float *alpha, const float *x, const nuo_int *incx, const float *beta, float *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, nuo_blas_daxpy_scaled, (const nuo_int *n, const double *alpha, const double *x, const nuo_int *incx, const double *beta, double *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, nuo_blas_caxpy_scaled, (const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *beta, nuo_complex8 *y, const nuo_int *incy))
NUO_BLAS1_DECL(void, nuo_blas_zaxpy_scaled, (const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *beta, nuo_complex16 *y, const nuo_int *incy))

/* ---- dot products ------------------------------------------------------------ */
NUO_BLAS1_DECL(float, sdot, (const nuo_int *n, const float *x, const nuo_int *incx, const float *y, const nuo_int *incy))
NUO_BLAS1_DECL(double, ddot, (const nuo_int *n, const double *x, const nuo_int *incx, const double *y, const nuo_int *incy))
/* Single data, products and sums in double. */
NUO_BLAS1_DECL(double, dsdot, (const nuo_int *n, const float *x, const nuo_int *incx, const float *y, const nuo_int *incy))
/* sb plus the sum, accumulated in double and rounded to single once. */
NUO_BLAS1_DECL(float, sdsdot, (const nuo_int *n, const float *sb, const float *x, const nuo_int *incx, const float *y, const nuo_int *incy))
void cdotc(nuo_complex8 *result, const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y, const nuo_int *incy);
nuo_complex8_ret cdotc_(const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y, const nuo_int *incy);
void cdotu(nuo_complex8 *result, const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y, const nuo_int *incy);
nuo_complex8_ret cdotu_(const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y, const nuo_int *incy);
void zdotc(nuo_complex16 *result, const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y, const nuo_int *incy);
nuo_complex16_ret zdotc_(const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y, const nuo_int *incy);
void zdotu(nuo_complex16 *result, const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y, const nuo_int *incy);
nuo_complex16_ret zdotu_(const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y, const nuo_int *incy);

/* ---- sums of magnitudes and Euclidean norms ------------------------------------ */
NUO_BLAS1_DECL(float, sasum, (const nuo_int *n, const float *x, const nuo_int *incx))
NUO_BLAS1_DECL(double, dasum, (const nuo_int *n, const double *x, const nuo_int *incx))
NUO_BLAS1_DECL(float, scasum, (const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx))
NUO_BLAS1_DECL(double, dzasum, (const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx))
NUO_BLAS1_DECL(float, snrm2, (const nuo_int *n, const float *x, const nuo_int *incx))
NUO_BLAS1_DECL(double, dnrm2, (const nuo_int *n, const double *x, const nuo_int *incx))
NUO_BLAS1_DECL(float, scnrm2, (const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx))
NUO_BLAS1_DECL(double, dznrm2, (const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx))

/* ---- plane rotations ----------------------------------------------------------- */
/* Givens generation: a := r, b := z (reconstruction value), c and s set. */
NUO_BLAS1_DECL(void, srotg, (float *a, float *b, float *c, float *s))
NUO_BLAS1_DECL(void, drotg, (double *a, double *b, double *c, double *s))
/* ca := r; cb is read only. */
NUO_BLAS1_DECL(void, crotg, (nuo_complex8 *ca, const nuo_complex8 *cb, float *c, nuo_complex8 *s))
NUO_BLAS1_DECL(void, zrotg, (nuo_complex16 *ca, const nuo_complex16 *cb, double *c, nuo_complex16 *s))
/* Modified Givens generation; param = (flag, h11, h21, h12, h22); y1 is read
   only. Degenerate inputs (d1 < 0, a negative weighted y1 term, or a
   vanishing denominator) end with flag -1, H = 0 and d1 = d2 = x1 = 0; an
   infinite or NaN weight gets one rescaling pass and returns with flag -1. */
NUO_BLAS1_DECL(void, srotmg, (float *d1, float *d2, float *x1, const float *y1, float *param))
NUO_BLAS1_DECL(void, drotmg, (double *d1, double *d2, double *x1, const double *y1, double *param))
NUO_BLAS1_DECL(void, srot, (const nuo_int *n, float *x, const nuo_int *incx, float *y, const nuo_int *incy, const float *c, const float *s))
NUO_BLAS1_DECL(void, drot, (const nuo_int *n, double *x, const nuo_int *incx, double *y, const nuo_int *incy, const double *c, const double *s))
NUO_BLAS1_DECL(void, zdrot, (const nuo_int *n, nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *y, const nuo_int *incy, const double *c, const double *s))
NUO_BLAS1_DECL(void, srotm, (const nuo_int *n, float *x, const nuo_int *incx, float *y, const nuo_int *incy, const float *param))
NUO_BLAS1_DECL(void, drotm, (const nuo_int *n, double *x, const nuo_int *incx, double *y, const nuo_int *incy, const double *param))
/* |re(z)| + |im(z)|. */
NUO_BLAS1_DECL(float, scabs1, (const nuo_complex8 *z))
NUO_BLAS1_DECL(double, dcabs1, (const nuo_complex16 *z))

/* ---- index of the largest / smallest magnitude (1-based; 0 = none) -------------
   Complex magnitude is |re| + |im|. Ties go to the first; a NaN anywhere
   (n >= 2) gives the index of the first NaN. */
NUO_BLAS1_DECL(nuo_int, isamax, (const nuo_int *n, const float *x, const nuo_int *incx))
NUO_BLAS1_DECL(nuo_int, idamax, (const nuo_int *n, const double *x, const nuo_int *incx))
NUO_BLAS1_DECL(nuo_int, icamax, (const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx))
NUO_BLAS1_DECL(nuo_int, izamax, (const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx))
NUO_BLAS1_DECL(nuo_int, nuo_blas_isamin, (const nuo_int *n, const float *x, const nuo_int *incx))
NUO_BLAS1_DECL(nuo_int, nuo_blas_idamin, (const nuo_int *n, const double *x, const nuo_int *incx))
NUO_BLAS1_DECL(nuo_int, nuo_blas_icamin, (const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx))
NUO_BLAS1_DECL(nuo_int, nuo_blas_izamin, (const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx))

/* ---- sparse vectors: values x(1..nz) at 1-based positions indx of dense y ------ */
NUO_BLAS1_DECL(void, saxpyi, (const nuo_int *nz, const float *a, const float *x, const nuo_int *indx, float *y))
NUO_BLAS1_DECL(void, daxpyi, (const nuo_int *nz, const double *a, const double *x, const nuo_int *indx, double *y))
NUO_BLAS1_DECL(void, caxpyi, (const nuo_int *nz, const nuo_complex8 *a, const nuo_complex8 *x, const nuo_int *indx, nuo_complex8 *y))
NUO_BLAS1_DECL(void, zaxpyi, (const nuo_int *nz, const nuo_complex16 *a, const nuo_complex16 *x, const nuo_int *indx, nuo_complex16 *y))
NUO_BLAS1_DECL(float, sdoti, (const nuo_int *nz, const float *x, const nuo_int *indx, const float *y))
NUO_BLAS1_DECL(double, ddoti, (const nuo_int *nz, const double *x, const nuo_int *indx, const double *y))
void cdotci(nuo_complex8 *result, const nuo_int *nz, const nuo_complex8 *x, const nuo_int *indx, const nuo_complex8 *y);
nuo_complex8_ret cdotci_(const nuo_int *nz, const nuo_complex8 *x, const nuo_int *indx, const nuo_complex8 *y);
void cdotui(nuo_complex8 *result, const nuo_int *nz, const nuo_complex8 *x, const nuo_int *indx, const nuo_complex8 *y);
nuo_complex8_ret cdotui_(const nuo_int *nz, const nuo_complex8 *x, const nuo_int *indx, const nuo_complex8 *y);
void zdotci(nuo_complex16 *result, const nuo_int *nz, const nuo_complex16 *x, const nuo_int *indx, const nuo_complex16 *y);
nuo_complex16_ret zdotci_(const nuo_int *nz, const nuo_complex16 *x, const nuo_int *indx, const nuo_complex16 *y);
void zdotui(nuo_complex16 *result, const nuo_int *nz, const nuo_complex16 *x, const nuo_int *indx, const nuo_complex16 *y);
nuo_complex16_ret zdotui_(const nuo_int *nz, const nuo_complex16 *x, const nuo_int *indx, const nuo_complex16 *y);
/* Gathers: note the order, dense source y before sparse destination x. */
NUO_BLAS1_DECL(void, sgthr, (const nuo_int *nz, const float *y, float *x, const nuo_int *indx))
NUO_BLAS1_DECL(void, dgthr, (const nuo_int *nz, const double *y, double *x, const nuo_int *indx))
NUO_BLAS1_DECL(void, cgthr, (const nuo_int *nz, const nuo_complex8 *y, nuo_complex8 *x, const nuo_int *indx))
NUO_BLAS1_DECL(void, zgthr, (const nuo_int *nz, const nuo_complex16 *y, nuo_complex16 *x, const nuo_int *indx))
NUO_BLAS1_DECL(void, sgthrz, (const nuo_int *nz, float *y, float *x, const nuo_int *indx))
NUO_BLAS1_DECL(void, dgthrz, (const nuo_int *nz, double *y, double *x, const nuo_int *indx))
NUO_BLAS1_DECL(void, cgthrz, (const nuo_int *nz, nuo_complex8 *y, nuo_complex8 *x, const nuo_int *indx))
NUO_BLAS1_DECL(void, zgthrz, (const nuo_int *nz, nuo_complex16 *y, nuo_complex16 *x, const nuo_int *indx))
NUO_BLAS1_DECL(void, ssctr, (const nuo_int *nz, const float *x, const nuo_int *indx, float *y))
NUO_BLAS1_DECL(void, dsctr, (const nuo_int *nz, const double *x, const nuo_int *indx, double *y))
NUO_BLAS1_DECL(void, csctr, (const nuo_int *nz, const nuo_complex8 *x, const nuo_int *indx, nuo_complex8 *y))
NUO_BLAS1_DECL(void, zsctr, (const nuo_int *nz, const nuo_complex16 *x, const nuo_int *indx, nuo_complex16 *y))
NUO_BLAS1_DECL(void, sroti, (const nuo_int *nz, float *x, const nuo_int *indx, float *y, const float *c, const float *s))
NUO_BLAS1_DECL(void, droti, (const nuo_int *nz, double *x, const nuo_int *indx, double *y, const double *c, const double *s))

#undef NUO_BLAS1_DECL

NUO_EXTERN_C_END

#endif
