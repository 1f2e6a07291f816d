/* Basic types shared by every public header of the library. */
#ifndef NUO_TYPES_H
#define NUO_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
#define NUO_EXTERN_C_BEGIN extern "C" {
#define NUO_EXTERN_C_END }
#else
#define NUO_EXTERN_C_BEGIN
#define NUO_EXTERN_C_END
#endif

/* Every dimension, increment, leading dimension, count and info argument of the
   Fortran-convention routines is a 64-bit signed integer passed by pointer. */
typedef int64_t nuo_int;

/* Complex numbers: real part first, then imaginary part. */
typedef struct { float real; float imag; } nuo_complex8;
typedef struct { double real; double imag; } nuo_complex16;

/* The register form in which the trailing-underscore entries return complex
   function results (as a Fortran COMPLEX function returns them). */
typedef __complex__ float nuo_complex8_ret;
typedef __complex__ double nuo_complex16_ret;

/* Hidden lengths of option-letter arguments are never read: callers in C may
   leave them out. */

#endif
