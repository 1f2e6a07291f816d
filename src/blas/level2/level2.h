// Level-2 routines on full storage: matrix-vector products and rank updates.
// The *_internal routines are the unchecked bodies behind the exported standard
// entries; other parts of the library call them directly with valid arguments.
// Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// ---- General matrix-vector multiply, y := alpha*op(A)*x + beta*y ----------------
// trans "N"/"n": A; real: any other letter A^T; complex: "T"/"t" A^T, any other
// letter A^H. Quick returns for m = 0, n = 0, alpha = 0 with beta = 1; beta pass
// first; nothing is checked. trans_len is never read.
void nuo_blas_sgemv_internal(const char *trans, const nuo_int *m, const nuo_int *n, const float *alpha,
                             const float *a, const nuo_int *lda, const float *x, const nuo_int *incx,
                             const float *beta, float *y, const nuo_int *incy, int64_t trans_len);
void nuo_blas_dgemv_internal(const char *trans, const nuo_int *m, const nuo_int *n, const double *alpha,
                             const double *a, const nuo_int *lda, const double *x, const nuo_int *incx,
                             const double *beta, double *y, const nuo_int *incy, int64_t trans_len);
void nuo_blas_cgemv_internal(const char *trans, const nuo_int *m, const nuo_int *n,
                             const nuo_complex8 *alpha, const nuo_complex8 *a, const nuo_int *lda,
                             const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *beta,
                             nuo_complex8 *y, const nuo_int *incy, int64_t trans_len);
void nuo_blas_zgemv_internal(const char *trans, const nuo_int *m, const nuo_int *n,
                             const nuo_complex16 *alpha, const nuo_complex16 *a, const nuo_int *lda,
                             const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *beta,
                             nuo_complex16 *y, const nuo_int *incy, int64_t trans_len);

// The single real product without alignment lead-ins (the whole operation,
// quick returns and beta pass included).
void nuo_blas_sgemv_kernel(const char *trans, const nuo_int *m, const nuo_int *n, const float *alpha,
                           const float *a, const nuo_int *lda, const float *x, const nuo_int *incx,
                           const float *beta, float *y, const nuo_int *incy);

// Accumulating unit-stride kernels: y += alpha*op(a)*x on an m x n block, no
// beta. The even and odd forms (by the parity of lda) compute the same values.
typedef void (*nuo_blas_dgemv_acc_fn)(const nuo_int *m, const nuo_int *n, const double *alpha,
                                      const double *a, const nuo_int *lda, const double *x, double *y);
typedef void (*nuo_blas_cgemv_acc_fn)(const nuo_int *m, const nuo_int *n, const nuo_complex8 *alpha,
                                      const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x,
                                      nuo_complex8 *y);
typedef void (*nuo_blas_zgemv_acc_fn)(const nuo_int *m, const nuo_int *n, const nuo_complex16 *alpha,
                                      const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x,
                                      nuo_complex16 *y);
#define NUO_L2_DACC(name)                                                                           \
  void name(const nuo_int *m, const nuo_int *n, const double *alpha, const double *a, const nuo_int *lda, \
            const double *x, double *y)
#define NUO_L2_CACC(name)                                                                        \
  void name(const nuo_int *m, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *a, \
            const nuo_int *lda, const nuo_complex8 *x, nuo_complex8 *y)
#define NUO_L2_ZACC(name)                                                                          \
  void name(const nuo_int *m, const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *a, \
            const nuo_int *lda, const nuo_complex16 *x, nuo_complex16 *y)
NUO_L2_DACC(nuo_blas_dgemv_acc_n_even);
NUO_L2_DACC(nuo_blas_dgemv_acc_n_odd);
NUO_L2_DACC(nuo_blas_dgemv_acc_t_even);
NUO_L2_DACC(nuo_blas_dgemv_acc_t_odd);
NUO_L2_CACC(nuo_blas_cgemv_acc_n_even);
NUO_L2_CACC(nuo_blas_cgemv_acc_n_odd);
NUO_L2_CACC(nuo_blas_cgemv_acc_t_even);
NUO_L2_CACC(nuo_blas_cgemv_acc_t_odd);
NUO_L2_CACC(nuo_blas_cgemv_acc_c_even);
NUO_L2_CACC(nuo_blas_cgemv_acc_c_odd);
NUO_L2_ZACC(nuo_blas_zgemv_kernel_n);
NUO_L2_ZACC(nuo_blas_zgemv_kernel_t);
NUO_L2_ZACC(nuo_blas_zgemv_kernel_c);

// ---- Symmetric and Hermitian matrix-vector multiply -------------------------------
void nuo_blas_ssymv_internal(const char *uplo, const nuo_int *n, const float *alpha, const float *a,
                             const nuo_int *lda, const float *x, const nuo_int *incx, const float *beta,
                             float *y, const nuo_int *incy, int64_t uplo_len);
void nuo_blas_dsymv_internal(const char *uplo, const nuo_int *n, const double *alpha, const double *a,
                             const nuo_int *lda, const double *x, const nuo_int *incx, const double *beta,
                             double *y, const nuo_int *incy, int64_t uplo_len);
void nuo_blas_chemv_internal(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha,
                             const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x,
                             const nuo_int *incx, const nuo_complex8 *beta, nuo_complex8 *y,
                             const nuo_int *incy, int64_t uplo_len);
void nuo_blas_zhemv_internal(const char *uplo, const nuo_int *n, const nuo_complex16 *alpha,
                             const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x,
                             const nuo_int *incx, const nuo_complex16 *beta, nuo_complex16 *y,
                             const nuo_int *incy, int64_t uplo_len);
// ssymv without alignment peeling (the whole operation).
void nuo_blas_ssymv_kernel(const char *uplo, const nuo_int *n, const float *alpha, const float *a,
                           const nuo_int *lda, const float *x, const nuo_int *incx, const float *beta,
                           float *y, const nuo_int *incy, int64_t uplo_len);

// ---- Rank-1 updates ------------------------------------------------------------------
void nuo_blas_ssyr_internal(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                            const nuo_int *incx, float *a, const nuo_int *lda, int64_t uplo_len);
void nuo_blas_dsyr_internal(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                            const nuo_int *incx, double *a, const nuo_int *lda, int64_t uplo_len);
void nuo_blas_cher_internal(const char *uplo, const nuo_int *n, const float *alpha, const nuo_complex8 *x,
                            const nuo_int *incx, nuo_complex8 *a, const nuo_int *lda, int64_t uplo_len);
void nuo_blas_zher_internal(const char *uplo, const nuo_int *n, const double *alpha,
                            const nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *a,
                            const nuo_int *lda, int64_t uplo_len);

void nuo_blas_sger_internal(const nuo_int *m, const nuo_int *n, const float *alpha, const float *x,
                            const nuo_int *incx, const float *y, const nuo_int *incy, float *a,
                            const nuo_int *lda);
void nuo_blas_dger_internal(const nuo_int *m, const nuo_int *n, const double *alpha, const double *x,
                            const nuo_int *incx, const double *y, const nuo_int *incy, double *a,
                            const nuo_int *lda);
#define NUO_L2_CGER(name)                                                                          \
  void name(const nuo_int *m, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x,   \
            const nuo_int *incx, const nuo_complex8 *y, const nuo_int *incy, nuo_complex8 *a,       \
            const nuo_int *lda)
#define NUO_L2_ZGER(name)                                                                            \
  void name(const nuo_int *m, const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *x,   \
            const nuo_int *incx, const nuo_complex16 *y, const nuo_int *incy, nuo_complex16 *a,       \
            const nuo_int *lda)
NUO_L2_CGER(nuo_blas_cgeru_internal);
NUO_L2_CGER(nuo_blas_cgerc_internal);
NUO_L2_ZGER(nuo_blas_zgeru_internal);
NUO_L2_ZGER(nuo_blas_zgerc_internal);

// ---- Rank-2 updates ------------------------------------------------------------------
void nuo_blas_ssyr2_internal(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                             const nuo_int *incx, const float *y, const nuo_int *incy, float *a,
                             const nuo_int *lda, int64_t uplo_len);
void nuo_blas_dsyr2_internal(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                             const nuo_int *incx, const double *y, const nuo_int *incy, double *a,
                             const nuo_int *lda, int64_t uplo_len);
void nuo_blas_cher2_internal(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha,
                             const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *y,
                             const nuo_int *incy, nuo_complex8 *a, const nuo_int *lda, int64_t uplo_len);
void nuo_blas_zher2_internal(const char *uplo, const nuo_int *n, const nuo_complex16 *alpha,
                             const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *y,
                             const nuo_int *incy, nuo_complex16 *a, const nuo_int *lda, int64_t uplo_len);
// The plain (no alignment peeling) symmetric rank-2 updates of the triangle and
// of a column panel with e rows beyond its diagonal block.
void nuo_blas_ssyr2_kernel(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                           const nuo_int *incx, const float *y, const nuo_int *incy, float *a,
                           const nuo_int *lda, int64_t uplo_len);
void nuo_blas_dsyr2_kernel(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                           const nuo_int *incx, const double *y, const nuo_int *incy, double *a,
                           const nuo_int *lda, int64_t uplo_len);
void nuo_blas_ssyr2_ext_kernel(const char *uplo, const nuo_int *n, const float *alpha, const float *x,
                               const nuo_int *incx, const float *y, const nuo_int *incy, float *a,
                               const nuo_int *lda, const nuo_int *e, int64_t uplo_len);
void nuo_blas_dsyr2_ext_kernel(const char *uplo, const nuo_int *n, const double *alpha, const double *x,
                               const nuo_int *incx, const double *y, const nuo_int *incy, double *a,
                               const nuo_int *lda, const nuo_int *e, int64_t uplo_len);

}  // extern "C"
