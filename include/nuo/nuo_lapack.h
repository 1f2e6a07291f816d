/* LAPACK-level routines in the Fortran convention: every argument by pointer,
   64-bit integers (nuo_int), option letters followed by their hidden lengths
   (pass 1). Each routine is exported under its plain name and with a trailing
   underscore. Bad arguments are reported through xerbla with the routine's
   name and the argument's position; nothing is then touched. */
#ifndef NUO_LAPACK_H
#define NUO_LAPACK_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* Complex symmetric packed rank-1 update A := alpha*x*x^T + A (no element is
   conjugated). uplo "U": upper triangle packed in ap, "L": lower. Checks uplo
   (1), n >= 0 (2) and incx != 0 (5). A column whose x(j) is zero is left as it
   is. */
void cspr(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x,
          const nuo_int *incx, nuo_complex8 *ap, int64_t uplo_len);
void cspr_(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x,
           const nuo_int *incx, nuo_complex8 *ap, int64_t uplo_len);

NUO_EXTERN_C_END

#endif
