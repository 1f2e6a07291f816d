// Symmetric and Hermitian kernels restricted to a trapezoid of one triangle,
// and the scaled matrix add restricted to one triangle. Internal header: the
// LAPACK-level drivers call these unchecked kernels directly.
//
// A trapezoid is the last columns of the upper triangle or the first columns
// of the lower one (the scaled add: the upper or lower part of an m-by-n
// matrix). Every kernel fixes its order of additions, so its bits depend only
// on its inputs, the path it takes and the variant its arrays select; the
// tests emulate each order in scalar code.
//
// Letters: the three update kernels test only the first byte of uplo ('U' or
// 'u' upper, anything else lower); the scaled adds compare through lsame and
// do nothing for a letter other than U or L. Arguments named `unused*` sit
// where the published routines of the same shape take an increment, an
// operation letter or a scale factor; they are never read (null is fine) and
// the vectors are contiguous.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// y := beta*y + alpha*S*x, S symmetric (Hermitian, diagonal taken real) with
// its stored part the last k columns of the upper triangle or the first k of
// the lower one; the rest of S counts as zero. n or k below 1 returns at once.
// One nuo_serv_mode_query(1) after scaling y: 1 selects the four-column path.
void nuo_lapack_dsymv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const double *alpha,
                           const double *a, const nuo_int *lda, const double *x, const void *unused,
                           const double *beta, double *y);
void nuo_lapack_ssymv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const float *alpha,
                           const float *a, const nuo_int *lda, const float *x, const void *unused,
                           const float *beta, float *y);
void nuo_lapack_chemv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex8 *alpha,
                           const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x, const void *unused,
                           const nuo_complex8 *beta, nuo_complex8 *y);
void nuo_lapack_zhemv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex16 *alpha,
                           const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x, const void *unused,
                           const nuo_complex16 *beta, nuo_complex16 *y);

// A := A + alpha*x*y^T + alpha*y*x^T (complex: alpha*x*y^H + conj(alpha)*y*x^H,
// the updated diagonal's imaginary parts set to +0) on the last k columns of
// the upper triangle or the first k of the lower one. n or k below 1 returns
// at once; otherwise one nuo_serv_mode_query(1): 1 selects the paired path.
void nuo_lapack_dsyr2_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const double *alpha,
                           const double *x, const void *unused1, const double *y, const void *unused2, double *a,
                           const nuo_int *lda);
void nuo_lapack_ssyr2_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const float *alpha,
                           const float *x, const void *unused1, const float *y, const void *unused2, float *a,
                           const nuo_int *lda);
void nuo_lapack_cher2_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex8 *alpha,
                           const nuo_complex8 *x, const void *unused1, const nuo_complex8 *y, const void *unused2,
                           nuo_complex8 *a, const nuo_int *lda);
void nuo_lapack_zher2_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex16 *alpha,
                           const nuo_complex16 *x, const void *unused1, const nuo_complex16 *y, const void *unused2,
                           nuo_complex16 *a, const nuo_int *lda);

// C := C - A*B^T - B*A^T (complex: A*B^H + B*A^H, diagonal imaginary parts
// kept) on the last m columns of C's upper triangle or the first m of its
// lower one; A and B are n-by-k. n, k or m below 1 returns. The paired path
// runs when the arrays share their alignment (no service query).
void nuo_lapack_dsyr2k_trap(const char *uplo, const void *unused1, const nuo_int *n, const nuo_int *k,
                            const nuo_int *m, const void *unused2, const double *a, const nuo_int *lda,
                            const double *b, const nuo_int *ldb, const void *unused3, double *c,
                            const nuo_int *ldc);
void nuo_lapack_ssyr2k_trap(const char *uplo, const void *unused1, const nuo_int *n, const nuo_int *k,
                            const nuo_int *m, const void *unused2, const float *a, const nuo_int *lda,
                            const float *b, const nuo_int *ldb, const void *unused3, float *c, const nuo_int *ldc);
void nuo_lapack_cher2k_trap(const char *uplo, const void *unused1, const nuo_int *n, const nuo_int *k,
                            const nuo_int *m, const void *unused2, const nuo_complex8 *a, const nuo_int *lda,
                            const nuo_complex8 *b, const nuo_int *ldb, const void *unused3, nuo_complex8 *c,
                            const nuo_int *ldc);
void nuo_lapack_zher2k_trap(const char *uplo, const void *unused1, const nuo_int *n, const nuo_int *k,
                            const nuo_int *m, const void *unused2, const nuo_complex16 *a, const nuo_int *lda,
                            const nuo_complex16 *b, const nuo_int *ldb, const void *unused3, nuo_complex16 *c,
                            const nuo_int *ldc);

// B := beta*B + alpha*A on the upper (rows 1..min(j, m) of column j) or lower
// (rows j..m) trapezoid of an m-by-n matrix; neither scalar is tested. The
// packed forms hold B's trapezoid column after column without gaps.
void nuo_lapack_dtrmatadd(const char *uplo, const nuo_int *m, const nuo_int *n, const double *a,
                          const nuo_int *lda, const double *alpha, double *b, const nuo_int *ldb,
                          const double *beta);
void nuo_lapack_strmatadd(const char *uplo, const nuo_int *m, const nuo_int *n, const float *a, const nuo_int *lda,
                          const float *alpha, float *b, const nuo_int *ldb, const float *beta);
void nuo_lapack_ctrmatadd(const char *uplo, const nuo_int *m, const nuo_int *n, const nuo_complex8 *a,
                          const nuo_int *lda, const nuo_complex8 *alpha, nuo_complex8 *b, const nuo_int *ldb,
                          const nuo_complex8 *beta);
void nuo_lapack_ztrmatadd(const char *uplo, const nuo_int *m, const nuo_int *n, const nuo_complex16 *a,
                          const nuo_int *lda, const nuo_complex16 *alpha, nuo_complex16 *b, const nuo_int *ldb,
                          const nuo_complex16 *beta);
void nuo_lapack_dtrmatadd_packed(const char *uplo, const nuo_int *m, const nuo_int *n, const double *a,
                                 const nuo_int *lda, const double *alpha, double *bp, const double *beta);
void nuo_lapack_strmatadd_packed(const char *uplo, const nuo_int *m, const nuo_int *n, const float *a,
                                 const nuo_int *lda, const float *alpha, float *bp, const float *beta);
void nuo_lapack_ctrmatadd_packed(const char *uplo, const nuo_int *m, const nuo_int *n, const nuo_complex8 *a,
                                 const nuo_int *lda, const nuo_complex8 *alpha, nuo_complex8 *bp,
                                 const nuo_complex8 *beta);
void nuo_lapack_ztrmatadd_packed(const char *uplo, const nuo_int *m, const nuo_int *n, const nuo_complex16 *a,
                                 const nuo_int *lda, const nuo_complex16 *alpha, nuo_complex16 *bp,
                                 const nuo_complex16 *beta);

}  // extern "C"
