// Symmetric and Hermitian rank-k updates C := alpha*op(A)*op(A)' + beta*C on
// one triangle of C, in four precisions. Internal header: the unchecked
// drivers behind the exported ?syrk/?herk, the recursion levels, the
// diagonal-block workers and the unblocked kernels.
//
// Layers, top to bottom:
//   nuo_blas_<p>{sy,he}rk_internal  the unchecked driver (k = 0: the block
//                                   worker applies beta; k < 0: nothing);
//   ..._rec_{lower,upper}           cuts the triangle into diagonal blocks,
//                                   rectangles to nuo_blas_<p>gemm_internal;
//   ..._bottom_{lower,upper}        cuts each block again;
//   ..._block, ..._order4           the diagonal-block workers;
//   ..._kernel                      unblocked, no scratch: taken when a
//                                   worker's scratch block cannot be had.
// Every routine takes the ten arguments of the standard routine by pointer:
// uplo, trans, n, k, alpha, a, lda, beta, c, ldc. The Hermitian members take
// real alpha and beta. The kernels also take the two hidden letter lengths,
// which they do not read. Nothing here checks an argument; the other strict
// triangle of C is never read or written.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

#define NUO_SYRK_DECL(name, T, S)                                                              \
  void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,           \
            const S *alpha, const T *a, const nuo_int *lda, const S *beta, T *c,               \
            const nuo_int *ldc);
#define NUO_SYRK_KERNEL_DECL(name, T)                                                          \
  void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,           \
            const T *alpha, const T *a, const nuo_int *lda, const T *beta, T *c,               \
            const nuo_int *ldc, int64_t uplo_len, int64_t trans_len);

// Drivers and levels, one set per member.
#define NUO_SYRK_FAMILY(p, r, T, S)                    \
  NUO_SYRK_DECL(nuo_blas_##p##r##k_internal, T, S)     \
  NUO_SYRK_DECL(nuo_blas_##p##r##k_rec_lower, T, S)    \
  NUO_SYRK_DECL(nuo_blas_##p##r##k_rec_upper, T, S)    \
  NUO_SYRK_DECL(nuo_blas_##p##r##k_bottom_lower, T, S) \
  NUO_SYRK_DECL(nuo_blas_##p##r##k_bottom_upper, T, S) \
  NUO_SYRK_DECL(nuo_blas_##p##r##k_block, T, S)
NUO_SYRK_FAMILY(s, syr, float, float)
NUO_SYRK_FAMILY(d, syr, double, double)
NUO_SYRK_FAMILY(c, syr, nuo_complex8, nuo_complex8)
NUO_SYRK_FAMILY(z, syr, nuo_complex16, nuo_complex16)
NUO_SYRK_FAMILY(c, her, nuo_complex8, float)
NUO_SYRK_FAMILY(z, her, nuo_complex16, double)
#undef NUO_SYRK_FAMILY

// The real order-4 workers: n is 4 (only tested for zero); the ten entries of
// one 4x4 triangle.
NUO_SYRK_DECL(nuo_blas_ssyrk_order4, float, float)
NUO_SYRK_DECL(nuo_blas_dsyrk_order4, double, double)

// Unblocked kernels: the whole update in place, no scratch.
NUO_SYRK_KERNEL_DECL(nuo_blas_dsyrk_kernel, double)
NUO_SYRK_KERNEL_DECL(nuo_blas_csyrk_kernel, nuo_complex8)
NUO_SYRK_KERNEL_DECL(nuo_blas_zsyrk_kernel, nuo_complex16)

#undef NUO_SYRK_DECL
#undef NUO_SYRK_KERNEL_DECL

}  // extern "C"

namespace nuo::syrk {

// Block count of the real recursion levels: level 0 the top driver, 1 the
// bottom; lower/upper; trans N or not. Exposed for the tests.
int real_block_count(bool single, int level, bool upper, bool notrans, int64_t n);

}  // namespace nuo::syrk
