// Multiply extensions: the kernels and block routines beneath the exported
// two-vector products and real-by-complex products (nuo/nuo_blas_ext.h).
// Internal header: the entries of this folder and their tests include it.
#pragma once

#include <cstdint>

#include "nuo/nuo_blas_ext.h"
#include "nuo/nuo_types.h"

extern "C" {

// ---- Two-vector product kernels ----------------------------------------------
// y1 += alpha*A*x1 and y2 += alpha*A^T*x2 on contiguous vectors; no beta, no
// alpha test. The three double kernels differ only in their row unroll (2, 16,
// 24 rows) and give identical bits.
#define NUO_PAIR_KERNEL_DECL(name, T)                                                      \
  void name(const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,               \
            const nuo_int *lda, const T *x1, const T *x2, T *y1, T *y2);
NUO_PAIR_KERNEL_DECL(nuo_blas_dgemv_pair_kernel_small, double)
NUO_PAIR_KERNEL_DECL(nuo_blas_dgemv_pair_kernel_medium, double)
NUO_PAIR_KERNEL_DECL(nuo_blas_dgemv_pair_kernel_large, double)
NUO_PAIR_KERNEL_DECL(nuo_blas_sgemv_pair_kernel, float)
#undef NUO_PAIR_KERNEL_DECL
// The fused single-complex kernel: the whole operation, quick returns and beta
// stage included, for any increments.
void nuo_blas_cgemv_pair_kernel(const nuo_int *m, const nuo_int *n, const nuo_complex8 *alpha,
                                const nuo_complex8 *a, const nuo_int *lda,
                                const nuo_complex8 *x1, const nuo_int *incx1,
                                const nuo_complex8 *x2, const nuo_int *incx2,
                                const nuo_complex8 *beta, nuo_complex8 *y1,
                                const nuo_int *incy1, nuo_complex8 *y2, const nuo_int *incy2);

// ---- Real-by-complex matrix-vector products --------------------------------------
// Direct kernels: y += alpha*op(A)*x; the ninth argument is not read.
#define NUO_GEMV_RC_DECLS(p, R, T)                                                              \
  void nuo_blas_##p##gemv_rc_kernel(const char *trans, const nuo_int *m, const nuo_int *n,     \
                                    const T *alpha, const R *a, const nuo_int *lda, const T *x, \
                                    const nuo_int *incx, const T *unused, T *y,                 \
                                    const nuo_int *incy);                                       \
  void nuo_blas_##p##gemv_rc_split(const nuo_int *len, const T *v, const nuo_int *inc, R *re,  \
                                   R *im);                                                      \
  void nuo_blas_##p##gemv_rc_split_scaled(const nuo_int *len, const T *v, const nuo_int *inc,  \
                                          R *re, R *im, const T *alpha);                        \
  void nuo_blas_##p##gemv_rc_merge(const nuo_int *len, T *v, const nuo_int *inc, const R *re,  \
                                   const R *im);
NUO_GEMV_RC_DECLS(d, double, nuo_complex16)
NUO_GEMV_RC_DECLS(s, float, nuo_complex8)
#undef NUO_GEMV_RC_DECLS

// ---- Real-by-complex general multiply kernels and block routines -------------------
// Paired-column layout: complex column j of a block in real columns 2j (real
// parts) and 2j+1 (imaginary parts). Split layout: two real arrays, one ld.
#define NUO_MIXGEMM_DECLS(p, R, T)                                                                 \
  void nuo_blas_##p##mixgemm_small(const char *transa, const char *transb, const nuo_int *m,       \
                                   const nuo_int *n, const nuo_int *k, const T *alpha, const R *a, \
                                   const nuo_int *lda, const T *b, const nuo_int *ldb,             \
                                   const T *beta, T *c, const nuo_int *ldc);                       \
  void nuo_blas_##p##mixgemm_copy_b(const char *transb, const nuo_int *k, const nuo_int *n,        \
                                    const T *b, const nuo_int *ldb, R *w, const nuo_int *ldw,      \
                                    const T *alpha);                                               \
  void nuo_blas_##p##mixgemm_add_paired(const nuo_int *m, const nuo_int *n, T *c,                  \
                                        const nuo_int *ldc, const R *w, const nuo_int *ldw,        \
                                        const T *beta);                                            \
  void nuo_blas_##p##mixgemm_add_split(const nuo_int *m, const nuo_int *n, T *c,                   \
                                       const nuo_int *ldc, const R *re, const R *im,               \
                                       const nuo_int *ldw, const T *beta);                         \
  void nuo_blas_##p##mixgemm_work_c(const nuo_int *mb, const nuo_int *nb, void **raw, R **re,      \
                                    R **im);                                                       \
  void nuo_blas_##p##mixgemm_scale_c(const nuo_int *m, const nuo_int *n, const T *beta, T *c,      \
                                     const nuo_int *ldc);                                          \
  void nuo_blas_##p##mixgemm_split_c(const nuo_int *m, const nuo_int *n, const T *c,               \
                                     const nuo_int *ldc, R *re, R *im, const nuo_int *ldw);        \
  void nuo_blas_##p##mixgemm_merge_c(const nuo_int *m, const nuo_int *n, T *c, const nuo_int *ldc, \
                                     const R *re, const R *im, const nuo_int *ldw);                \
  void nuo_blas_##p##mixgemm_buffers(const void *r1, const void *r2, const void *r3, void **raw,   \
                                     R **p1, R **p2, R **p3, R **p4);
NUO_MIXGEMM_DECLS(d, double, nuo_complex16)
NUO_MIXGEMM_DECLS(s, float, nuo_complex8)
#undef NUO_MIXGEMM_DECLS
void nuo_blas_dmixgemm_split_b(const char *transb, const nuo_int *k, const nuo_int *n,
                               const nuo_complex16 *b, const nuo_int *ldb, double *bre,
                               double *bim, const nuo_int *ldw, const nuo_complex16 *alpha);
void nuo_blas_mixgemm_buffers_free(void *raw);

}  // extern "C"
