// Exported Fortran-convention entries of copy, swap, scale and the axpy
// family: everything by pointer, no checks, forwarded to the drivers.
#include "blas/level1/level1.h"
#include "common/export.h"
#include "nuo/nuo_blas1.h"

// Turns pointer-style calls into by-value calls of the nuo_l1_ vector drivers, with one macro per
// argument pattern and one instance per element type. The size, increments and scalars are copied
// before the driver starts, so alpha or beta may even point into the vector being written. SCAL
// takes the scalar type apart from the element type, which lets csscal and zdscal scale complex
// vectors by a real number.
#define COPY_SWAP(name, T, CT)                                                          \
  NUO_API void name(const nuo_int *n, CT T *x, const nuo_int *incx, T *y, const nuo_int *incy) { \
    nuo_l1_##name(*n, x, *incx, y, *incy);                                              \
  }                                                                                     \
  NUO_FORTRAN_ALIAS(name);

// Copy passes const so that x is read-only; the swap lines leave that argument empty because both
// vectors are written. Increments go through with their sign: for n = 3 and incx = -1 the driver
// takes element 0 from x[2], so x must still point to the lowest address, not to the logical first
// element.
COPY_SWAP(scopy, float, const)
COPY_SWAP(dcopy, double, const)
COPY_SWAP(ccopy, nuo_complex8, const)
COPY_SWAP(zcopy, nuo_complex16, const)
COPY_SWAP(sswap, float, )
COPY_SWAP(dswap, double, )
COPY_SWAP(cswap, nuo_complex8, )
COPY_SWAP(zswap, nuo_complex16, )

#define SCAL(name, A, T)                                                     \
  NUO_API void name(const nuo_int *n, const A *alpha, T *x, const nuo_int *incx) { \
    nuo_l1_##name(*n, *alpha, x, *incx);                                     \
  }                                                                          \
  NUO_FORTRAN_ALIAS(name);

SCAL(sscal, float, float)
SCAL(dscal, double, double)
SCAL(cscal, nuo_complex8, nuo_complex8)
SCAL(zscal, nuo_complex16, nuo_complex16)
SCAL(csscal, float, nuo_complex8)
SCAL(zdscal, double, nuo_complex16)

#define AXPY(name, T)                                                                   \
  NUO_API void name(const nuo_int *n, const T *alpha, const T *x, const nuo_int *incx, T *y, \
                    const nuo_int *incy) {                                              \
    nuo_l1_##name(*n, *alpha, x, *incx, y, *incy);                                      \
  }                                                                                     \
  NUO_FORTRAN_ALIAS(name);

AXPY(saxpy, float)
AXPY(daxpy, double)
AXPY(caxpy, nuo_complex8)
AXPY(zaxpy, nuo_complex16)

#define AXPY_SCALED(p, T)                                                                  \
  NUO_API void nuo_blas_##p##axpy_scaled(const nuo_int *n, const T *alpha, const T *x,      \
                                         const nuo_int *incx, const T *beta, T *y,          \
                                         const nuo_int *incy) {                             \
    nuo_l1_##p##axpy_scaled(*n, *alpha, x, *incx, *beta, y, *incy);                         \
  }                                                                                        \
  NUO_FORTRAN_ALIAS(nuo_blas_##p##axpy_scaled);

AXPY_SCALED(s, float)
AXPY_SCALED(d, double)
AXPY_SCALED(c, nuo_complex8)
AXPY_SCALED(z, nuo_complex16)
