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

// ---- Band and packed storage (src/blas/level2/band/, src/blas/level2/packed/) ------------
// Unchecked bodies of the band and packed routines. Sizes are tested for 0 (a
// quick return); a negative size or band width returns at once without
// touching memory. Letters follow each routine's own rule: a letter matching
// none of the listed values selects the last alternative (lower triangle,
// transpose for real data and conjugate transpose for complex data, unit
// diagonal). Hidden lengths are never read.
#define NUO_L2_GBMV(name, T)                                                                          \
  void name(const char *trans, const nuo_int *m, const nuo_int *n, const nuo_int *kl, const nuo_int *ku, \
            const T *alpha, const T *a, const nuo_int *lda, const T *x, const nuo_int *incx, const T *beta, \
            T *y, const nuo_int *incy, int64_t trans_len)
NUO_L2_GBMV(nuo_blas_sgbmv_internal, float);
NUO_L2_GBMV(nuo_blas_dgbmv_internal, double);
NUO_L2_GBMV(nuo_blas_cgbmv_internal, nuo_complex8);
NUO_L2_GBMV(nuo_blas_zgbmv_internal, nuo_complex16);

// Symmetric (s, d) and Hermitian (c, z) band multiply. dsbmv and chbmv ask the
// mode query and run either their alignment-peeling form or the plain kernel,
// which groups its sums independently of where the arrays lie.
#define NUO_L2_SBMV(name, T)                                                                          \
  void name(const char *uplo, const nuo_int *n, const nuo_int *k, const T *alpha, const T *a,          \
            const nuo_int *lda, const T *x, const nuo_int *incx, const T *beta, T *y, const nuo_int *incy, \
            int64_t uplo_len)
NUO_L2_SBMV(nuo_blas_ssbmv_internal, float);
NUO_L2_SBMV(nuo_blas_dsbmv_internal, double);
NUO_L2_SBMV(nuo_blas_chbmv_internal, nuo_complex8);
NUO_L2_SBMV(nuo_blas_zhbmv_internal, nuo_complex16);
NUO_L2_SBMV(nuo_blas_dsbmv_kernel, double);
NUO_L2_SBMV(nuo_blas_chbmv_kernel, nuo_complex8);

// Symmetric and Hermitian packed multiply.
#define NUO_L2_SPMV(name, T)                                                                           \
  void name(const char *uplo, const nuo_int *n, const T *alpha, const T *ap, const T *x, const nuo_int *incx, \
            const T *beta, T *y, const nuo_int *incy, int64_t uplo_len)
NUO_L2_SPMV(nuo_blas_sspmv_internal, float);
NUO_L2_SPMV(nuo_blas_dspmv_internal, double);
NUO_L2_SPMV(nuo_blas_chpmv_internal, nuo_complex8);
NUO_L2_SPMV(nuo_blas_zhpmv_internal, nuo_complex16);

// Packed rank-1 updates (real alpha).
#define NUO_L2_SPR(name, R, T) \
  void name(const char *uplo, const nuo_int *n, const R *alpha, const T *x, const nuo_int *incx, T *ap, int64_t uplo_len)
NUO_L2_SPR(nuo_blas_sspr_internal, float, float);
NUO_L2_SPR(nuo_blas_dspr_internal, double, double);
NUO_L2_SPR(nuo_blas_chpr_internal, float, nuo_complex8);
NUO_L2_SPR(nuo_blas_zhpr_internal, double, nuo_complex16);

// Packed rank-2 updates; sspr2 asks the mode query and runs its peeling form
// or the plain kernel (both give the same bits).
#define NUO_L2_SPR2(name, T)                                                                          \
  void name(const char *uplo, const nuo_int *n, const T *alpha, const T *x, const nuo_int *incx, const T *y, \
            const nuo_int *incy, T *ap, int64_t uplo_len)
NUO_L2_SPR2(nuo_blas_sspr2_internal, float);
NUO_L2_SPR2(nuo_blas_dspr2_internal, double);
NUO_L2_SPR2(nuo_blas_chpr2_internal, nuo_complex8);
NUO_L2_SPR2(nuo_blas_zhpr2_internal, nuo_complex16);
NUO_L2_SPR2(nuo_blas_sspr2_kernel, float);

// Triangular band and packed multiply (x := op(A)*x) and solve (op(A)*x = b).
#define NUO_L2_TB(name, T)                                                                                \
  void name(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k,      \
            const T *a, const nuo_int *lda, T *x, const nuo_int *incx, int64_t uplo_len, int64_t trans_len, \
            int64_t diag_len)
#define NUO_L2_TP(name, T)                                                                              \
  void name(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const T *ap, T *x,  \
            const nuo_int *incx, int64_t uplo_len, int64_t trans_len, int64_t diag_len)
NUO_L2_TB(nuo_blas_stbmv_internal, float);
NUO_L2_TB(nuo_blas_dtbmv_internal, double);
NUO_L2_TB(nuo_blas_stbsv_internal, float);
NUO_L2_TB(nuo_blas_dtbsv_internal, double);
NUO_L2_TP(nuo_blas_stpmv_internal, float);
NUO_L2_TP(nuo_blas_dtpmv_internal, double);
NUO_L2_TP(nuo_blas_stpsv_internal, float);
NUO_L2_TP(nuo_blas_dtpsv_internal, double);

// Complex triangular band and packed routines. The *_kernel and *_small forms
// are the whole operation (quick return included) by another road; the
// entries route to them by option and size.
NUO_L2_TB(nuo_blas_ctbmv_internal, nuo_complex8);
NUO_L2_TB(nuo_blas_ztbmv_internal, nuo_complex16);
NUO_L2_TB(nuo_blas_ctbsv_internal, nuo_complex8);
NUO_L2_TB(nuo_blas_ztbsv_internal, nuo_complex16);
NUO_L2_TB(nuo_blas_ctbmv_kernel, nuo_complex8);
NUO_L2_TB(nuo_blas_ztbmv_kernel, nuo_complex16);
NUO_L2_TB(nuo_blas_ctbsv_kernel, nuo_complex8);
NUO_L2_TB(nuo_blas_ztbsv_kernel, nuo_complex16);
NUO_L2_TB(nuo_blas_ctbsv_small, nuo_complex8);
NUO_L2_TB(nuo_blas_ztbsv_small, nuo_complex16);
NUO_L2_TP(nuo_blas_ctpmv_internal, nuo_complex8);
NUO_L2_TP(nuo_blas_ztpmv_internal, nuo_complex16);
NUO_L2_TP(nuo_blas_ctpsv_internal, nuo_complex8);
NUO_L2_TP(nuo_blas_ztpsv_internal, nuo_complex16);

// y := y + alpha*x for the complex band routines: no test of alpha against
// zero (alpha 0 still rewrites y as y + 0*x); n <= 0 returns. alpha is read
// before the first store, so it may point into y.
void nuo_blas_caxpy_kernel(const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x,
                           const nuo_int *incx, nuo_complex8 *y, const nuo_int *incy);
void nuo_blas_zaxpy_kernel(const nuo_int *n, const nuo_complex16 *alpha, const nuo_complex16 *x,
                           const nuo_int *incx, nuo_complex16 *y, const nuo_int *incy);

}  // extern "C"
