// Packed-triangular times general multiply B := alpha*op(A)*B (left) or
// alpha*B*op(A) (right) with A in packed storage (column after column: upper
// A(i, j), i <= j, at AP[i + j(j+1)/2]; lower A(i, j), i >= j, at
// AP[i + j(2k-j-1)/2], k the order): the unchecked drivers behind the
// exported nuo_blas_dtpmm/stpmm, the block unpack routines and the direct
// packed kernels. Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

#define NUO_TPMM_DECL(name, T)                                                             \
  void name(const char *side, const char *uplo, const char *trans, const char *diag,      \
            const nuo_int *m, const nuo_int *n, const T *alpha, const T *ap, T *b,         \
            const nuo_int *ldb);
// Blocked drivers: diagonal blocks of 128 unpacked and multiplied by the
// triangular multiply, off-diagonal chunks unpacked and multiplied by the
// general multiply (on the left for large m through the multiply frame).
NUO_TPMM_DECL(nuo_blas_dtpmm_internal, double)
NUO_TPMM_DECL(nuo_blas_stpmm_internal, float)
// Direct kernels on the packed array, no scratch: the small problems and the
// fallback when a buffer cannot be had.
NUO_TPMM_DECL(nuo_blas_dtpmm_kernel, double)
NUO_TPMM_DECL(nuo_blas_stpmm_kernel, float)
#undef NUO_TPMM_DECL

// Copies one block of a packed triangle into column-major storage (leading
// dimension ldd). kind 0: a diagonal block of order rows = cols starting at
// its first diagonal element, the other triangle written as 0 and a unit
// diagonal ("U"/"u") as 1.0; kind != 0: a rectangle starting at its top-left
// element. Column t starts at source + s_t, s_0 = 0, s_{t+1} = s_t + stride
// + t (upper) or s_t + stride - t (lower); the callers pass stride c0 + 1
// (upper) or k - 1 - c0 (lower rectangle) or k - i0 (lower triangle).
// Returns s_cols.
int64_t nuo_blas_dtp_unpack(const char *uplo, const char *diag, int32_t kind, int64_t stride,
                            int64_t rows, int64_t cols, const double *source,
                            double *destination, int64_t ldd);
int64_t nuo_blas_stp_unpack(const char *uplo, const char *diag, int32_t kind, int64_t stride,
                            int64_t rows, int64_t cols, const float *source, float *destination,
                            int64_t ldd);

}  // extern "C"
