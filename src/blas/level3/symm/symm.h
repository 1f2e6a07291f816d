// Symmetric and Hermitian multiplies (C := alpha*A*B + beta*C or
// alpha*B*A + beta*C with A symmetric or Hermitian, one triangle stored) and
// rank-2k updates (C := alpha*op(A)*op(B)' + alpha'*op(B)*op(A)' + beta*C on
// one triangle). Internal header: the unchecked drivers behind the exported
// ?symm/?hemm/?syr2k/?her2k, their helpers and the unblocked kernels that
// take over when a driver's scratch block cannot be had.
//
// Every routine takes the standard argument list by pointer; the kernels also
// take two hidden letter lengths, which they do not read. Nothing here checks
// an argument.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

#define NUO_SYMM_DECL(name, T)                                                                  \
  void name(const char *side, const char *uplo, const nuo_int *m, const nuo_int *n,            \
            const T *alpha, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb,     \
            const T *beta, T *c, const nuo_int *ldc);
#define NUO_SYMM_KERNEL_DECL(name, T)                                                           \
  void name(const char *side, const char *uplo, const nuo_int *m, const nuo_int *n,            \
            const T *alpha, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb,     \
            const T *beta, T *c, const nuo_int *ldc, int64_t side_len, int64_t uplo_len);
#define NUO_SYR2K_DECL(name, T, S)                                                              \
  void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,           \
            const T *alpha, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb,     \
            const S *beta, T *c, const nuo_int *ldc);
#define NUO_SYR2K_KERNEL_DECL(name, T, S)                                                       \
  void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,           \
            const T *alpha, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb,     \
            const S *beta, T *c, const nuo_int *ldc, int64_t uplo_len, int64_t trans_len);

// Drivers.
NUO_SYMM_DECL(nuo_blas_ssymm_internal, float)
NUO_SYMM_DECL(nuo_blas_dsymm_internal, double)
NUO_SYMM_DECL(nuo_blas_csymm_internal, nuo_complex8)
NUO_SYMM_DECL(nuo_blas_zsymm_internal, nuo_complex16)
NUO_SYMM_DECL(nuo_blas_chemm_internal, nuo_complex8)
NUO_SYMM_DECL(nuo_blas_zhemm_internal, nuo_complex16)
NUO_SYR2K_DECL(nuo_blas_ssyr2k_internal, float, float)
NUO_SYR2K_DECL(nuo_blas_dsyr2k_internal, double, double)
NUO_SYR2K_DECL(nuo_blas_csyr2k_internal, nuo_complex8, nuo_complex8)
NUO_SYR2K_DECL(nuo_blas_zsyr2k_internal, nuo_complex16, nuo_complex16)
NUO_SYR2K_DECL(nuo_blas_cher2k_internal, nuo_complex8, float)
NUO_SYR2K_DECL(nuo_blas_zher2k_internal, nuo_complex16, double)

// Unblocked kernels: the whole operation in place, no scratch.
NUO_SYMM_KERNEL_DECL(nuo_blas_ssymm_kernel, float)
NUO_SYMM_KERNEL_DECL(nuo_blas_dsymm_kernel, double)
NUO_SYMM_KERNEL_DECL(nuo_blas_csymm_kernel, nuo_complex8)
NUO_SYMM_KERNEL_DECL(nuo_blas_zsymm_kernel, nuo_complex16)
NUO_SYMM_KERNEL_DECL(nuo_blas_chemm_kernel, nuo_complex8)
NUO_SYMM_KERNEL_DECL(nuo_blas_zhemm_kernel, nuo_complex16)
NUO_SYR2K_KERNEL_DECL(nuo_blas_dsyr2k_kernel, double, double)
NUO_SYR2K_KERNEL_DECL(nuo_blas_csyr2k_kernel, nuo_complex8, nuo_complex8)
NUO_SYR2K_KERNEL_DECL(nuo_blas_cher2k_kernel, nuo_complex8, float)

// Helpers of the symmetric multiplies. scale_c: C := beta*C on m x n, nothing
// for beta one, zeros without reading C for beta zero. expand_{upper,lower}:
// W(p, q) = W(q, p) = alpha*A(i0+p, i0+q) for the stored triangle of the
// diagonal block at ad (order bs, W with leading dimension bs).
#define NUO_SYMM_HELPERS(p, T)                                                                   \
  void nuo_blas_##p##symm_scale_c(const nuo_int *m, const nuo_int *n, const T *beta, T *c,      \
                                  const nuo_int *ldc);                                           \
  void nuo_blas_##p##symm_expand_upper(const nuo_int *bs, const T *ad, const nuo_int *lda, T *w, \
                                       const T *alpha);                                          \
  void nuo_blas_##p##symm_expand_lower(const nuo_int *bs, const T *ad, const nuo_int *lda, T *w, \
                                       const T *alpha);
NUO_SYMM_HELPERS(s, float)
NUO_SYMM_HELPERS(d, double)
NUO_SYMM_HELPERS(c, nuo_complex8)
NUO_SYMM_HELPERS(z, nuo_complex16)
#undef NUO_SYMM_HELPERS

#undef NUO_SYMM_DECL
#undef NUO_SYMM_KERNEL_DECL
#undef NUO_SYR2K_DECL
#undef NUO_SYR2K_KERNEL_DECL

}  // extern "C"
