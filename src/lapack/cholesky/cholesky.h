// The unblocked Cholesky kernels behind the exported ?potf2 entries (which
// check the arguments, set info to 0 and choose the kernel by order and
// triangle). Every kernel takes the standard argument list (uplo, n, a, lda,
// info, hidden length of uplo), checks nothing and returns at once for n <= 0.
// The double complex kernels are exported and declared in nuo/nuo_lapack.h.
// Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

#define NUO_CHOL_KERNEL(name, T) \
  void name(const char *uplo, const nuo_int *n, T *a, const nuo_int *lda, nuo_int *info, int64_t uplo_len)

// One triangle each, uplo not read; info written only when a pivot fails
// (info = its column), so the caller sets it to 0 first. Small orders run
// inline; large ones hand the update to level-1 and level-2 services:
// complex single lower below 20 / below 50 / from 50, upper from 50; double
// lower from 40, upper from 50. On failure the failing column (row) already
// holds its updated, unscaled values.
NUO_CHOL_KERNEL(nuo_lapack_cpotf2_lower, nuo_complex8);
NUO_CHOL_KERNEL(nuo_lapack_cpotf2_upper, nuo_complex8);
NUO_CHOL_KERNEL(nuo_lapack_dpotf2_lower, double);
NUO_CHOL_KERNEL(nuo_lapack_dpotf2_upper, double);

// Either triangle ("U"/"u" upper, anything else lower); info := 0 first.
// Orders 1 to 5 in straight-line kernels, larger ones in one loop per
// triangle; each diagonal is tested before the entries beyond it are touched,
// so a failing column (row) keeps its input values beyond the diagonal.
NUO_CHOL_KERNEL(nuo_lapack_cpotf2_uplo, nuo_complex8);
NUO_CHOL_KERNEL(nuo_lapack_dpotf2_uplo, double);

// Single real. _small: either triangle, info := 0 first (n <= 0 included),
// straight-line for orders 1 to 5, loops with eight partial sums above.
// _lower / _upper: one triangle, uplo not read, info written only on failure;
// the lower kernel scales through sscal from order 50.
NUO_CHOL_KERNEL(nuo_lapack_spotf2_small, float);
NUO_CHOL_KERNEL(nuo_lapack_spotf2_lower, float);
NUO_CHOL_KERNEL(nuo_lapack_spotf2_upper, float);

#undef NUO_CHOL_KERNEL

}  // extern "C"
