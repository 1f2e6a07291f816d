// The Bunch-Kaufman kernels behind the exported ?sytf2 entries (which check
// the arguments, set info to 0 and choose the kernel by triangle). Argument
// list (uplo, n, a, lda, ipiv, info, hidden length of uplo); uplo is not read,
// nothing is checked, n <= 0 does nothing. info is read and written only at a
// zero pivot column k: set to k when it is still 0 (the caller passes 0).
// The upper kernels work from the last column backwards, the lower ones from
// the first forwards; ipiv is written in full in the published coding.
// Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

#define NUO_SYTF2_KERNEL(name, T)                                                                     \
  void name(const char *uplo, const nuo_int *n, T *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *info, \
            int64_t uplo_len)

// Double: every rank-1 update inline; the lower kernel scales the pivot
// column through dscal from order 45.
NUO_SYTF2_KERNEL(nuo_lapack_dsytf2_upper, double);
NUO_SYTF2_KERNEL(nuo_lapack_dsytf2_lower, double);
// Single: the upper kernel scales the pivot column through sscal; the lower
// kernel performs its rank-1 updates through ssyr from order 60.
NUO_SYTF2_KERNEL(nuo_lapack_ssytf2_upper, float);
NUO_SYTF2_KERNEL(nuo_lapack_ssytf2_lower, float);

#undef NUO_SYTF2_KERNEL

}  // extern "C"
