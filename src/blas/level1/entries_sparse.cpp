// Exported Fortran-convention entries of the sparse level-1 routines.
#include "blas/level1/level1.h"
#include "common/export.h"
#include "nuo/nuo_blas1.h"

// Exposes the sparse drivers, which pair nz packed values in x with positions in a dense y, to
// callers that pass sizes and scalars by address. Each macro turns an entry name into its nuo_l1_
// driver name and loads the scalars before the call. CDOTI makes two entries with different
// signatures: the plain name stores through a leading result pointer, and the name with an
// underscore returns the complex value itself. That result must not overlap x or y, since it is
// zeroed before the driver reads them. In GTHR an empty CT leaves y writable for the gthrz forms,
// which clear what they gather.
#define AXPYI(name, T)                                                                             \
  NUO_API void name(const nuo_int *nz, const T *a, const T *x, const nuo_int *indx, T *y) {        \
    nuo_l1_##name(*nz, *a, x, indx, y);                                                            \
  }                                                                                                \
  NUO_FORTRAN_ALIAS(name);
// With nz = 2, a = 10, x = {2, 3} and indx = {4, 1}, the call adds 20 to y[3] and 30 to y[0],
// because positions count from 1. Both nz and a are dereferenced before the driver can look at nz,
// so they must point to readable values even when there is nothing to do. The index array is
// handed over as a pointer without conversion, so nuo_int has to be the same type as int64_t; a
// narrower integer would stop these lines from compiling.
AXPYI(saxpyi, float)
AXPYI(daxpyi, double)
AXPYI(caxpyi, nuo_complex8)
AXPYI(zaxpyi, nuo_complex16)

#define DOTI(name, T)                                                                              \
  NUO_API T name(const nuo_int *nz, const T *x, const nuo_int *indx, const T *y) {                 \
    return nuo_l1_##name(*nz, x, indx, y);                                                         \
  }                                                                                                \
  NUO_FORTRAN_ALIAS(name);
DOTI(sdoti, float)
DOTI(ddoti, double)

#define CDOTI(name, C, RET)                                                                        \
  NUO_API void name(C *result, const nuo_int *nz, const C *x, const nuo_int *indx, const C *y) {   \
    result->real = 0;                                                                              \
    result->imag = 0;                                                                              \
    *result = nuo_l1_##name(*nz, x, indx, y);                                                      \
  }                                                                                                \
  NUO_API RET name##_(const nuo_int *nz, const C *x, const nuo_int *indx, const C *y) {            \
    const C r = nuo_l1_##name(*nz, x, indx, y);                                                    \
    RET v;                                                                                         \
    __real__ v = r.real;                                                                           \
    __imag__ v = r.imag;                                                                           \
    return v;                                                                                      \
  }
CDOTI(cdotci, nuo_complex8, nuo_complex8_ret)
CDOTI(cdotui, nuo_complex8, nuo_complex8_ret)
CDOTI(zdotci, nuo_complex16, nuo_complex16_ret)
CDOTI(zdotui, nuo_complex16, nuo_complex16_ret)

#define GTHR(name, T, CT)                                                                          \
  NUO_API void name(const nuo_int *nz, CT T *y, T *x, const nuo_int *indx) {                       \
    nuo_l1_##name(*nz, y, x, indx);                                                                \
  }                                                                                                \
  NUO_FORTRAN_ALIAS(name);
GTHR(sgthr, float, const)
GTHR(dgthr, double, const)
GTHR(cgthr, nuo_complex8, const)
GTHR(zgthr, nuo_complex16, const)
GTHR(sgthrz, float, )
GTHR(dgthrz, double, )
GTHR(cgthrz, nuo_complex8, )
GTHR(zgthrz, nuo_complex16, )

#define SCTR(name, T)                                                                              \
  NUO_API void name(const nuo_int *nz, const T *x, const nuo_int *indx, T *y) {                    \
    nuo_l1_##name(*nz, x, indx, y);                                                                \
  }                                                                                                \
  NUO_FORTRAN_ALIAS(name);
SCTR(ssctr, float)
SCTR(dsctr, double)
SCTR(csctr, nuo_complex8)
SCTR(zsctr, nuo_complex16)

#define ROTI(name, T)                                                                              \
  NUO_API void name(const nuo_int *nz, T *x, const nuo_int *indx, T *y, const T *c, const T *s) {  \
    nuo_l1_##name(*nz, x, indx, y, *c, *s);                                                        \
  }                                                                                                \
  NUO_FORTRAN_ALIAS(name);
ROTI(sroti, float)
ROTI(droti, double)
