// Unchecked bodies of the LAPACK-level routines, for the library's own callers
// (the exported entries check their arguments and then call these).
// Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// A := alpha*x*x^T + A, complex symmetric packed (no conjugation). uplo is
// compared with lsame against "U" (anything else: lower); n <= 0 or alpha = 0
// returns; a column with x(j) = 0 is left untouched.
void nuo_lapack_cspr_internal(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha,
                              const nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *ap, int64_t uplo_len);

}  // extern "C"
