// The complex triangular multiplies B := alpha*op(A)*B (side L) and
// B := alpha*B*op(A) (side R) in single (c) and double (z) complex: the
// unchecked drivers behind the exported ctrmm/ztrmm, the recursive drivers of
// both sides with their bottoms, and the two kernel families that finish the
// diagonal blocks. Internal header, included by the family's sources and tests.
//
// Kernel argument list (every kernel): (diag, m, n, alpha, a, lda, b, ldb), all
// by pointer, a and b at the block's first diagonal element and top-left
// element. The two families read diag differently:
//  - left block kernels: "U"/"u" unit, any other character non-unit; alpha is
//    never read (the entry has scaled B already);
//  - right narrow kernels: "N"/"n" non-unit, any other character unit; alpha
//    is folded into the coefficients once per call.
// Driver argument list (drivers and bottoms): (upper, notrans, trans flags as
// one-byte truth values by pointer, diag, m, n, alpha, a, lda, b, ldb, level by
// value, last level index by pointer, level table). notrans and trans both zero
// mean the conjugate transpose.
#pragma once

#include <cstdint>

#include "blas/level3/trmm/tri_level.h"
#include "nuo/nuo_types.h"

extern "C" {

#define NUO_CTRI_KERNEL_DECL(name, T)                                                      \
  void name(const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,          \
            const T *a, const nuo_int *lda, T *b, const nuo_int *ldb);
#define NUO_CTRI_DRIVER_DECL(name, T)                                                      \
  void name(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans,            \
            const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,          \
            const T *a, const nuo_int *lda, T *b, const nuo_int *ldb, int64_t level,       \
            const int64_t *last, const nuo_blas_tri_level *table);
#define NUO_CTRI_ENTRY_DECL(name, T)                                                       \
  void name(const char *side, const char *uplo, const char *transa, const char *diag,      \
            const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,                \
            const nuo_int *lda, T *b, const nuo_int *ldb);

#define NUO_CTRMM_DECLS(p, T)                                   \
  NUO_CTRI_ENTRY_DECL(nuo_blas_##p##trmm_internal, T)           \
  NUO_CTRI_DRIVER_DECL(nuo_blas_##p##trmm_rec_left, T)          \
  NUO_CTRI_DRIVER_DECL(nuo_blas_##p##trmm_rec_right, T)         \
  NUO_CTRI_DRIVER_DECL(nuo_blas_##p##trmm_bottom_left, T)       \
  NUO_CTRI_DRIVER_DECL(nuo_blas_##p##trmm_bottom_right, T)      \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_left_nu, T)           \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_left_nl, T)           \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_left_tu, T)           \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_left_tl, T)           \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_left_cu, T)           \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_left_cl, T)           \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_right_nu, T)          \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_right_nl, T)          \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_right_tu, T)          \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_right_tl, T)          \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_right_cu, T)          \
  NUO_CTRI_KERNEL_DECL(nuo_blas_##p##trmm_right_cl, T)

NUO_CTRMM_DECLS(c, nuo_complex8)
NUO_CTRMM_DECLS(z, nuo_complex16)
#undef NUO_CTRMM_DECLS

}  // extern "C"
