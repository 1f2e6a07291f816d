// Fully unrolled multiplies for the smallest general products:
// C := alpha*op(A)*op(B) + C with m, n <= 10 and 1 <= k <= 10, one straight-line
// body per k. The ?gemm drivers hand these problems over with beta equal to one
// before they prepare any multiply frame. Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// Entries: pick the body for k (k > 10 or k < 0 returns at once; k = 0 goes to
// the body for k = 2, whose preamble treats it as an empty product).
void nuo_blas_dgemm_tiny(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
                         const nuo_int *k, const double *alpha, const double *a, const nuo_int *lda,
                         const double *b, const nuo_int *ldb, const double *beta, double *c,
                         const nuo_int *ldc);
void nuo_blas_sgemm_tiny(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
                         const nuo_int *k, const float *alpha, const float *a, const nuo_int *lda,
                         const float *b, const nuo_int *ldb, const float *beta, float *c,
                         const nuo_int *ldc);
void nuo_blas_cgemm_tiny(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
                         const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *a,
                         const nuo_int *lda, const nuo_complex8 *b, const nuo_int *ldb,
                         const nuo_complex8 *beta, nuo_complex8 *c, const nuo_int *ldc);
void nuo_blas_zgemm_tiny(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
                         const nuo_int *k, const nuo_complex16 *alpha, const nuo_complex16 *a,
                         const nuo_int *lda, const nuo_complex16 *b, const nuo_int *ldb,
                         const nuo_complex16 *beta, nuo_complex16 *c, const nuo_int *ldc);

// The bodies: the entry's thirteen arguments and the two hidden letter lengths
// (never read).
#define NUO_TINY_BODY_DECL(prefix, T, K)                                                         \
  void nuo_blas_##prefix##gemm_tiny_k##K(const char *transa, const char *transb, const nuo_int *m, \
                                         const nuo_int *n, const nuo_int *k, const T *alpha,       \
                                         const T *a, const nuo_int *lda, const T *b,               \
                                         const nuo_int *ldb, const T *beta, T *c,                  \
                                         const nuo_int *ldc, int64_t la, int64_t lb);
#define NUO_TINY_BODY_DECLS(prefix, T)                                                        \
  NUO_TINY_BODY_DECL(prefix, T, 1) NUO_TINY_BODY_DECL(prefix, T, 2)                           \
  NUO_TINY_BODY_DECL(prefix, T, 3) NUO_TINY_BODY_DECL(prefix, T, 4)                           \
  NUO_TINY_BODY_DECL(prefix, T, 5) NUO_TINY_BODY_DECL(prefix, T, 6)                           \
  NUO_TINY_BODY_DECL(prefix, T, 7) NUO_TINY_BODY_DECL(prefix, T, 8)                           \
  NUO_TINY_BODY_DECL(prefix, T, 9) NUO_TINY_BODY_DECL(prefix, T, 10)

NUO_TINY_BODY_DECLS(d, double)
NUO_TINY_BODY_DECLS(s, float)
NUO_TINY_BODY_DECLS(c, nuo_complex8)
NUO_TINY_BODY_DECLS(z, nuo_complex16)

#undef NUO_TINY_BODY_DECLS
#undef NUO_TINY_BODY_DECL

}  // extern "C"
