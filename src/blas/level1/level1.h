// Level-1 drivers for the library's own callers (level-2 and level-3 code):
// sizes, increments and scalars by value, no argument checks, the same results
// as the exported Fortran-convention entries. Internal header: not installed.
//
// Vector layout: element i of a vector (x, n, inc) is stored at x[i*inc] for
// inc >= 0 and at x[(n-1-i)*|inc|] for inc < 0; inc = 0 reads or writes the
// first stored element n times. Every routine returns at once when n <= 0.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// ---- copy, swap, scale --------------------------------------------------------
void nuo_l1_scopy(int64_t n, const float *x, int64_t incx, float *y, int64_t incy);
// Opposite increment signs reverse the vector: with n = 3, incx = 1 and incy = -1, x[0] goes to
// y[2] and x[2] to y[0]. With incx = 0 the single value x[0] fills y.
void nuo_l1_dcopy(int64_t n, const double *x, int64_t incx, double *y, int64_t incy);
void nuo_l1_ccopy(int64_t n, const nuo_complex8 *x, int64_t incx, nuo_complex8 *y, int64_t incy);
// Increments count whole complex elements, not reals, so incx = 2 steps over four doubles.
void nuo_l1_zcopy(int64_t n, const nuo_complex16 *x, int64_t incx, nuo_complex16 *y, int64_t incy);

void nuo_l1_sswap(int64_t n, float *x, int64_t incx, float *y, int64_t incy);
// Neither vector is const, since each receives the other's values.
void nuo_l1_dswap(int64_t n, double *x, int64_t incx, double *y, int64_t incy);
void nuo_l1_cswap(int64_t n, nuo_complex8 *x, int64_t incx, nuo_complex8 *y, int64_t incy);
void nuo_l1_zswap(int64_t n, nuo_complex16 *x, int64_t incx, nuo_complex16 *y, int64_t incy);

// x := alpha*x; every element is multiplied, whatever alpha is (no zero fill).
void nuo_l1_sscal(int64_t n, float alpha, float *x, int64_t incx);
// With alpha = 0 a NaN or infinity in x becomes NaN, so this is no way to clear a vector. Copying
// from a zero with incx = 0 does that.
void nuo_l1_dscal(int64_t n, double alpha, double *x, int64_t incx);
void nuo_l1_cscal(int64_t n, nuo_complex8 alpha, nuo_complex8 *x, int64_t incx);
void nuo_l1_zscal(int64_t n, nuo_complex16 alpha, nuo_complex16 *x, int64_t incx);
// A real alpha scales the two parts separately: 2 times 3+4i is 6+8i.
void nuo_l1_csscal(int64_t n, float alpha, nuo_complex8 *x, int64_t incx);
void nuo_l1_zdscal(int64_t n, double alpha, nuo_complex16 *x, int64_t incx);

// ---- y := alpha*x + y (returns without reading x when alpha == 0) -----------------
void nuo_l1_saxpy(int64_t n, float alpha, const float *x, int64_t incx, float *y, int64_t incy);
// Because alpha = 0 skips x, a NaN or infinity there does not reach y in that case, unlike scaling
// by zero above.
void nuo_l1_daxpy(int64_t n, double alpha, const double *x, int64_t incx, double *y, int64_t incy);
// x is used as it is, without conjugation: alpha = i and x = 1+2i add -2+i to y.
void nuo_l1_caxpy(int64_t n, nuo_complex8 alpha, const nuo_complex8 *x, int64_t incx,
                  nuo_complex8 *y, int64_t incy);
void nuo_l1_zaxpy(int64_t n, nuo_complex16 alpha, const nuo_complex16 *x, int64_t incx,
                  nuo_complex16 *y, int64_t incy);

// ---- y := alpha*x + beta*y (beta == 0 never reads y) -------------------------------
void nuo_l1_saxpy_scaled(int64_t n, float alpha, const float *x, int64_t incx, float beta, float *y,
                         int64_t incy);
// With beta = 0 the old y may be uninitialised or hold NaN, as it is purely output. Otherwise
// alpha = 2, x = 1, beta = 3 and y = 5 give 17.
void nuo_l1_daxpy_scaled(int64_t n, double alpha, const double *x, int64_t incx, double beta,
                         double *y, int64_t incy);
void nuo_l1_caxpy_scaled(int64_t n, nuo_complex8 alpha, const nuo_complex8 *x, int64_t incx,
                         nuo_complex8 beta, nuo_complex8 *y, int64_t incy);
void nuo_l1_zaxpy_scaled(int64_t n, nuo_complex16 alpha, const nuo_complex16 *x, int64_t incx,
                         nuo_complex16 beta, nuo_complex16 *y, int64_t incy);

// ---- dot products (fixed partial-sum schemes per path) -------------------------
float nuo_l1_sdot(int64_t n, const float *x, int64_t incx, const float *y, int64_t incy);
// Rounding depends on the order of the additions, so changing a partial-sum scheme can change
// results: in doubles (1e16 + 1) - 1e16 gives 0, but (1e16 - 1e16) + 1 gives 1.
double nuo_l1_ddot(int64_t n, const double *x, int64_t incx, const double *y, int64_t incy);
// Takes float vectors but sums in double, where the product of two floats is exact.
double nuo_l1_dsdot(int64_t n, const float *x, int64_t incx, const float *y, int64_t incy);
// sb is added to the double-precision sum before the one rounding to float.
float nuo_l1_sdsdot(int64_t n, float sb, const float *x, int64_t incx, const float *y, int64_t incy);
// The conjugate is taken of x, not y, so swapping the vectors conjugates the result: x = 1+2i and
// y = 3+4i give 11-2i.
nuo_complex8 nuo_l1_cdotc(int64_t n, const nuo_complex8 *x, int64_t incx, const nuo_complex8 *y,
                          int64_t incy);
// No conjugate here: the same pair gives -5+10i.
nuo_complex8 nuo_l1_cdotu(int64_t n, const nuo_complex8 *x, int64_t incx, const nuo_complex8 *y,
                          int64_t incy);
nuo_complex16 nuo_l1_zdotc(int64_t n, const nuo_complex16 *x, int64_t incx, const nuo_complex16 *y,
                           int64_t incy);
nuo_complex16 nuo_l1_zdotu(int64_t n, const nuo_complex16 *x, int64_t incx, const nuo_complex16 *y,
                           int64_t incy);

// ---- sums of magnitudes and Euclidean norms ---------------------------------------
float nuo_l1_sasum(int64_t n, const float *x, int64_t incx);
double nuo_l1_dasum(int64_t n, const double *x, int64_t incx);
// Adds |re| + |im| for each element, so 3-4i counts as 7, not as its modulus 5.
float nuo_l1_scasum(int64_t n, const nuo_complex8 *x, int64_t incx);
double nuo_l1_dzasum(int64_t n, const nuo_complex16 *x, int64_t incx);
float nuo_l1_snrm2(int64_t n, const float *x, int64_t incx);
double nuo_l1_dnrm2(int64_t n, const double *x, int64_t incx);
// Uses the true modulus, so a single element 3-4i gives 5.
float nuo_l1_scnrm2(int64_t n, const nuo_complex8 *x, int64_t incx);
double nuo_l1_dznrm2(int64_t n, const nuo_complex16 *x, int64_t incx);

// ---- plane rotations ----------------------------------------------------------------
void nuo_l1_srotg(float *a, float *b, float *c, float *s);
// Both a and b are overwritten, so save them if they are needed later. For a = 3 and b = 4, c is
// 0.6, s is 0.8 and a becomes 5.
void nuo_l1_drotg(double *a, double *b, double *c, double *s);
// Only ca is updated; cb is const. c is real while s is complex.
void nuo_l1_crotg(nuo_complex8 *ca, const nuo_complex8 *cb, float *c, nuo_complex8 *s);
void nuo_l1_zrotg(nuo_complex16 *ca, const nuo_complex16 *cb, double *c, nuo_complex16 *s);
void nuo_l1_srotmg(float *d1, float *d2, float *x1, float y1, float param[5]);
// param[0] is a flag that tells which of the other four entries are stored and which are implied,
// so pass all five on to drotm unchanged.
void nuo_l1_drotmg(double *d1, double *d2, double *x1, double y1, double param[5]);
void nuo_l1_srot(int64_t n, float *x, int64_t incx, float *y, int64_t incy, float c, float s);
// Both new values come from the old pair: c = 0.6, s = 0.8, x = 3 and y = 4 give x = 5 and y = 0.
void nuo_l1_drot(int64_t n, double *x, int64_t incx, double *y, int64_t incy, double c, double s);
// s is real here, so the complex s from nuo_l1_zrotg does not fit this routine.
void nuo_l1_zdrot(int64_t n, nuo_complex16 *x, int64_t incx, nuo_complex16 *y, int64_t incy,
                  double c, double s);
void nuo_l1_srotm(int64_t n, float *x, int64_t incx, float *y, int64_t incy, const float param[5]);
void nuo_l1_drotm(int64_t n, double *x, int64_t incx, double *y, int64_t incy,
                  const double param[5]);
float nuo_l1_scabs1(nuo_complex8 z);
double nuo_l1_dcabs1(nuo_complex16 z);

// ---- index of the largest / smallest magnitude (1-based, 0 = none) ---------------
// With the NaN rule: a NaN anywhere (n >= 2, incx >= 1) gives the first NaN.
int64_t nuo_l1_isamax(int64_t n, const float *x, int64_t incx);
// Subtract 1 for a C++ index, after checking for 0, which comes back when n or incx is not
// positive. Ties go to the first: {2, -7, 7} gives 2.
int64_t nuo_l1_idamax(int64_t n, const double *x, int64_t incx);
int64_t nuo_l1_icamax(int64_t n, const nuo_complex8 *x, int64_t incx);
// Compares |re| + |im|, so {3+4i, 6} gives 1 (7 against 6), although the modulus of the second is
// larger.
int64_t nuo_l1_izamax(int64_t n, const nuo_complex16 *x, int64_t incx);
int64_t nuo_l1_isamin(int64_t n, const float *x, int64_t incx);
int64_t nuo_l1_idamin(int64_t n, const double *x, int64_t incx);
int64_t nuo_l1_icamin(int64_t n, const nuo_complex8 *x, int64_t incx);
int64_t nuo_l1_izamin(int64_t n, const nuo_complex16 *x, int64_t incx);
// The searches without the NaN rule (pointer form; called by the entries only).
int64_t nuo_blas_isamax_kernel(const int64_t *n, const float *x, const int64_t *incx);
// A NaN after the first element never wins a greater-than test, but it leaves the invalid flag set
// in MXCSR, which nuo_l1_idamax reads after the call.
int64_t nuo_blas_idamax_kernel(const int64_t *n, const double *x, const int64_t *incx);
int64_t nuo_blas_icamax_kernel(const int64_t *n, const nuo_complex8 *x, const int64_t *incx);
int64_t nuo_blas_izamax_kernel(const int64_t *n, const nuo_complex16 *x, const int64_t *incx);
int64_t nuo_blas_isamin_kernel(const int64_t *n, const float *x, const int64_t *incx);
int64_t nuo_blas_idamin_kernel(const int64_t *n, const double *x, const int64_t *incx);
int64_t nuo_blas_icamin_kernel(const int64_t *n, const nuo_complex8 *x, const int64_t *incx);
int64_t nuo_blas_izamin_kernel(const int64_t *n, const nuo_complex16 *x, const int64_t *incx);

// ---- sparse vectors (values x, 1-based positions indx) against a dense y ----------
void nuo_l1_saxpyi(int64_t nz, float a, const float *x, const int64_t *indx, float *y);
// nz counts the stored values, not the length of y; y must reach as far as the largest position in
// indx.
void nuo_l1_daxpyi(int64_t nz, double a, const double *x, const int64_t *indx, double *y);
void nuo_l1_caxpyi(int64_t nz, nuo_complex8 a, const nuo_complex8 *x, const int64_t *indx,
                   nuo_complex8 *y);
void nuo_l1_zaxpyi(int64_t nz, nuo_complex16 a, const nuo_complex16 *x, const int64_t *indx,
                   nuo_complex16 *y);
float nuo_l1_sdoti(int64_t nz, const float *x, const int64_t *indx, const float *y);
double nuo_l1_ddoti(int64_t nz, const double *x, const int64_t *indx, const double *y);
nuo_complex8 nuo_l1_cdotci(int64_t nz, const nuo_complex8 *x, const int64_t *indx,
                           const nuo_complex8 *y);
nuo_complex8 nuo_l1_cdotui(int64_t nz, const nuo_complex8 *x, const int64_t *indx,
                           const nuo_complex8 *y);
nuo_complex16 nuo_l1_zdotci(int64_t nz, const nuo_complex16 *x, const int64_t *indx,
                            const nuo_complex16 *y);
nuo_complex16 nuo_l1_zdotui(int64_t nz, const nuo_complex16 *x, const int64_t *indx,
                            const nuo_complex16 *y);
void nuo_l1_sgthr(int64_t nz, const float *y, float *x, const int64_t *indx);
// y = {5, 6, 7} and indx = {3, 1} give x = {7, 5}.
void nuo_l1_dgthr(int64_t nz, const double *y, double *x, const int64_t *indx);
void nuo_l1_cgthr(int64_t nz, const nuo_complex8 *y, nuo_complex8 *x, const int64_t *indx);
void nuo_l1_zgthr(int64_t nz, const nuo_complex16 *y, nuo_complex16 *x, const int64_t *indx);
void nuo_l1_sgthrz(int64_t nz, float *y, float *x, const int64_t *indx);
// Also zeroes the gathered places, so the same input leaves y = {0, 6, 0}; hence y is not const.
void nuo_l1_dgthrz(int64_t nz, double *y, double *x, const int64_t *indx);
void nuo_l1_cgthrz(int64_t nz, nuo_complex8 *y, nuo_complex8 *x, const int64_t *indx);
void nuo_l1_zgthrz(int64_t nz, nuo_complex16 *y, nuo_complex16 *x, const int64_t *indx);
void nuo_l1_ssctr(int64_t nz, const float *x, const int64_t *indx, float *y);
// Overwrites y at the listed positions and leaves the rest alone, so it can put back what dgthrz
// took out.
void nuo_l1_dsctr(int64_t nz, const double *x, const int64_t *indx, double *y);
void nuo_l1_csctr(int64_t nz, const nuo_complex8 *x, const int64_t *indx, nuo_complex8 *y);
void nuo_l1_zsctr(int64_t nz, const nuo_complex16 *x, const int64_t *indx, nuo_complex16 *y);
void nuo_l1_sroti(int64_t nz, float *x, const int64_t *indx, float *y, float c, float s);
// Rotates each x[i] with y[indx[i]-1]; other elements of y stay as they are, even where the
// full-length x would hold zeros.
void nuo_l1_droti(int64_t nz, double *x, const int64_t *indx, double *y, double c, double s);

}  // extern "C"
