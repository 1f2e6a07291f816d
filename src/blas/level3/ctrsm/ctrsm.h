// The complex triangular solves with many right-hand sides: op(A)*X = alpha*B
// (side L) or X*op(A) = alpha*B (side R), X overwriting B. The unchecked
// drivers behind the exported ctrsm and ztrsm, the recursive drivers of both sides, the
// bottoms with their denormal routing, the general kernel and the block
// kernels. Internal header, included by the family's sources and tests.
// The single and double complex members share the drivers, bottoms, general
// kernel and right kernels as templates; their left kernels and several
// summation orders differ (see the kernel headers).
//
// Kernel argument list: (diag, m, n, alpha, a, lda, b, ldb), all by pointer;
// "U"/"u" is a unit diagonal (never read), any other letter non-unit. The left
// kernels never read alpha; the right kernels apply it when it is not one.
// Driver argument list (drivers and bottoms): (upper, notrans, trans flags as
// bytes by pointer, diag, m, n, alpha, a, lda, b, ldb, level by value, last
// level by pointer, level table, multiply frame or null).
#pragma once

#include <cstdint>

#include "blas/level3/trmm/tri_level.h"
#include "nuo/nuo_types.h"

struct nuo_gemm_frame;

extern "C" {

#define NUO_CTRSM_KERNEL_DECL(name, T)                                                     \
  void name(const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,          \
            const T *a, const nuo_int *lda, T *b, const nuo_int *ldb);
#define NUO_CTRSM_DRIVER_DECL(name, T)                                                     \
  void name(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans,            \
            const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,          \
            const T *a, const nuo_int *lda, T *b, const nuo_int *ldb, int64_t level,       \
            const nuo_int *last, const nuo_blas_tri_level *table, nuo_gemm_frame *frame);
#define NUO_CTRSM_ENTRY_DECL(name, T)                                                      \
  void name(const char *side, const char *uplo, const char *transa, const char *diag,      \
            const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,                \
            const nuo_int *lda, T *b, const nuo_int *ldb);

#define NUO_CTRSM_DECLS(p, T)                                  \
  NUO_CTRSM_ENTRY_DECL(nuo_blas_##p##trsm_internal, T)         \
  NUO_CTRSM_ENTRY_DECL(nuo_blas_##p##trsm_general, T)          \
  NUO_CTRSM_DRIVER_DECL(nuo_blas_##p##trsm_rec_left, T)        \
  NUO_CTRSM_DRIVER_DECL(nuo_blas_##p##trsm_rec_right, T)       \
  NUO_CTRSM_DRIVER_DECL(nuo_blas_##p##trsm_bottom_left, T)     \
  NUO_CTRSM_DRIVER_DECL(nuo_blas_##p##trsm_bottom_right, T)    \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_left_nu, T)         \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_left_nl, T)         \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_left_tu, T)         \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_left_tl, T)         \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_left_cu, T)         \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_left_cl, T)         \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_right_nu, T)        \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_right_nl, T)        \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_right_tu, T)        \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_right_tl, T)        \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_right_cu, T)        \
  NUO_CTRSM_KERNEL_DECL(nuo_blas_##p##trsm_right_cl, T)

NUO_CTRSM_DECLS(c, nuo_complex8)
NUO_CTRSM_DECLS(z, nuo_complex16)
#undef NUO_CTRSM_DECLS

}  // extern "C"
