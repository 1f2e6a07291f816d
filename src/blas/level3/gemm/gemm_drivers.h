// The general multiply drivers C := alpha*op(A)*op(B) + beta*C: the unchecked
// bodies behind the exported sgemm/dgemm/cgemm/zgemm, which other families of
// the library call directly with valid arguments. Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

struct nuo_gemm_frame;

// Argument lists of the standard multiply, all by pointer; letters are read
// without regard to case ("N" none, "T" transpose, "C" conjugate transpose in
// the complex precisions and transpose in the real ones). Nothing is checked.
#define NUO_GEMM_DRIVER_DECL(name, T)                                                        \
  void name(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,     \
            const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda, const T *b,   \
            const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc);
NUO_GEMM_DRIVER_DECL(nuo_blas_sgemm_internal, float)
NUO_GEMM_DRIVER_DECL(nuo_blas_dgemm_internal, double)
NUO_GEMM_DRIVER_DECL(nuo_blas_cgemm_internal, nuo_complex8)
NUO_GEMM_DRIVER_DECL(nuo_blas_zgemm_internal, nuo_complex16)
#undef NUO_GEMM_DRIVER_DECL

// The single driver's loop scheme: 2 when one packed block of B,
// 4*min(k, kb)*min(n, nb) bytes, exceeds 512 KiB, else 4. The frame's blocking
// must be set.
int32_t nuo_blas_sgemm_pack_mode(const char *transa, const char *transb, const nuo_int *m,
                                 const nuo_int *n, const nuo_int *k, const float *alpha,
                                 const float *a, const nuo_int *lda, const float *b,
                                 const nuo_int *ldb, const float *beta, float *c,
                                 const nuo_int *ldc, const nuo_gemm_frame *frame);

}  // extern "C"
