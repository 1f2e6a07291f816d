// Exported Fortran-convention entries of the dot products, sums of magnitudes
// and norms. Complex results: the plain name stores through a hidden first
// pointer (cleared before the computation); the underscore name returns the
// value in registers.
#include "blas/level1/level1.h"
#include "common/export.h"
#include "nuo/nuo_blas1.h"

// Defines one exported dot product. The arguments arrive by pointer and the name is pasted onto
// nuo_l1_ to find the by-value routine. n, incx and incy are dereferenced unconditionally, so they
// must be valid even for an empty vector. R is separate from T because the result can be wider
// than the data.
#define DOT(name, R, T)                                                                          \
  NUO_API R name(const nuo_int *n, const T *x, const nuo_int *incx, const T *y, const nuo_int *incy) { \
    return nuo_l1_##name(*n, x, *incx, y, *incy);                                                \
  }                                                                                              \
  NUO_FORTRAN_ALIAS(name);

// dsdot is the one use with differing types: it reads floats and returns the double sum unrounded.
DOT(sdot, float, float)
DOT(ddot, double, double)
DOT(dsdot, double, float)

NUO_API float sdsdot(const nuo_int *n, const float *sb, const float *x, const nuo_int *incx, const float *y,
                     const nuo_int *incy) {
  // Written out by hand because DOT has no place for the extra sb argument. When *n is not
  // positive the result is *sb itself, not zero.
  return nuo_l1_sdsdot(*n, *sb, x, *incx, y, *incy);
}
NUO_FORTRAN_ALIAS(sdsdot);

// Defines both complex forms. The result is cleared before x and y are read, so if it overlaps
// either vector, the sum sees zeros there. The underscore name is a function of its own, since its
// signature differs from the plain one. It sets the two parts separately, so no complex arithmetic
// touches the values.
#define CDOT(name, C, RET)                                                                      \
  NUO_API void name(C *result, const nuo_int *n, const C *x, const nuo_int *incx, const C *y,  \
                    const nuo_int *incy) {                                                      \
    result->real = 0;                                                                           \
    result->imag = 0;                                                                           \
    *result = nuo_l1_##name(*n, x, *incx, y, *incy);                                            \
  }                                                                                             \
  NUO_API RET name##_(const nuo_int *n, const C *x, const nuo_int *incx, const C *y,            \
                      const nuo_int *incy) {                                                    \
    const C r = nuo_l1_##name(*n, x, *incx, y, *incy);                                          \
    RET v;                                                                                      \
    __real__ v = r.real;                                                                        \
    __imag__ v = r.imag;                                                                        \
    return v;                                                                                   \
  }

// The c forms conjugate x and the u forms do not: for x = (1, 2) and y = (3, 4), cdotc gives (11,
// -2) and cdotu gives (-5, 10).
CDOT(cdotc, nuo_complex8, nuo_complex8_ret)
CDOT(cdotu, nuo_complex8, nuo_complex8_ret)
CDOT(zdotc, nuo_complex16, nuo_complex16_ret)
CDOT(zdotu, nuo_complex16, nuo_complex16_ret)

#define REDUCE(name, R, T)                                                   \
  NUO_API R name(const nuo_int *n, const T *x, const nuo_int *incx) {        \
    return nuo_l1_##name(*n, x, *incx);                                      \
  }                                                                          \
  NUO_FORTRAN_ALIAS(name);

REDUCE(sasum, float, float)
REDUCE(dasum, double, double)
REDUCE(scasum, float, nuo_complex8)
REDUCE(dzasum, double, nuo_complex16)
REDUCE(snrm2, float, float)
REDUCE(dnrm2, double, double)
REDUCE(scnrm2, float, nuo_complex8)
REDUCE(dznrm2, double, nuo_complex16)

#define IAMAX(name, drv, T)                                                          \
  NUO_API nuo_int name(const nuo_int *n, const T *x, const nuo_int *incx) {          \
    return drv(*n, x, *incx);                                                        \
  }                                                                                  \
  NUO_FORTRAN_ALIAS(name);

IAMAX(isamax, nuo_l1_isamax, float)
IAMAX(idamax, nuo_l1_idamax, double)
IAMAX(icamax, nuo_l1_icamax, nuo_complex8)
IAMAX(izamax, nuo_l1_izamax, nuo_complex16)
IAMAX(nuo_blas_isamin, nuo_l1_isamin, float)
IAMAX(nuo_blas_idamin, nuo_l1_idamin, double)
IAMAX(nuo_blas_icamin, nuo_l1_icamin, nuo_complex8)
IAMAX(nuo_blas_izamin, nuo_l1_izamin, nuo_complex16)
