// Multiplies built beside the general multiply: the triangle-only multiply,
// the three-real-multiplication complex multiply, the multiply with inner
// dimension one and the packing of an operand for later multiplies. Internal
// header: the unchecked routines behind the exported extension entries
// (src/blas/level3/gemm/gemm_variant_entries.cpp) and their tests.
//
// None of these routines checks an argument; letters are read by their first
// character without regard to case and no hidden length is read.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// ---- Triangle-only multiply ---------------------------------------------------
// C := alpha*op(A)*op(B) + beta*C on the uplo triangle (diagonal included) of
// the n x n C; op(A) is n x k, op(B) k x n. The strict other triangle is never
// read or written. Beta is applied with the symmetric rank-k update, the
// triangle is halved recursively into general multiplies on rectangles, and
// diagonal blocks of order <= 32 go through a 32 x 32 work block and axpy.
// Without a work block the direct kernel does the whole update.
#define NUO_GEMM_TRI_DECL(name, T)                                                          \
  void name(const char *uplo, const char *transa, const char *transb, const nuo_int *n,     \
            const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda, const T *b,   \
            const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc);
NUO_GEMM_TRI_DECL(nuo_blas_sgemm_tri_internal, float)
NUO_GEMM_TRI_DECL(nuo_blas_dgemm_tri_internal, double)
NUO_GEMM_TRI_DECL(nuo_blas_cgemm_tri_internal, nuo_complex8)
NUO_GEMM_TRI_DECL(nuo_blas_zgemm_tri_internal, nuo_complex16)
// Direct kernels: element by element, no work memory, full beta semantics.
// Real kernels treat "T" and "C" as transposing and leave C untouched for any
// other non-"N" letter; the complex kernels take every letter other than "N"
// and "T" as conjugate transpose.
NUO_GEMM_TRI_DECL(nuo_blas_sgemm_tri_kernel, float)
NUO_GEMM_TRI_DECL(nuo_blas_dgemm_tri_kernel, double)
NUO_GEMM_TRI_DECL(nuo_blas_cgemm_tri_kernel, nuo_complex8)
NUO_GEMM_TRI_DECL(nuo_blas_zgemm_tri_kernel, nuo_complex16)
#undef NUO_GEMM_TRI_DECL

// Recursive step: adds alpha*op(A)*op(B) to the uplo triangle of the p x p
// block at c (beta already applied); work is the driver's 32 x 32 block.
#define NUO_GEMM_TRI_REC_DECL(name, T)                                                      \
  void name(const char *uplo, const char *transa, const char *transb, int64_t p, int64_t k, \
            const T *alpha, const T *a, int64_t lda, const T *b, int64_t ldb, T *c,         \
            int64_t ldc, T *work);
NUO_GEMM_TRI_REC_DECL(nuo_blas_sgemm_tri_rec, float)
NUO_GEMM_TRI_REC_DECL(nuo_blas_dgemm_tri_rec, double)
NUO_GEMM_TRI_REC_DECL(nuo_blas_cgemm_tri_rec, nuo_complex8)
NUO_GEMM_TRI_REC_DECL(nuo_blas_zgemm_tri_rec, nuo_complex16)
#undef NUO_GEMM_TRI_REC_DECL

// ---- Three-real-multiplication complex multiply --------------------------------
// The arguments of cgemm/zgemm. P0 = Ar*Br, P1 = Ai*Bi, P2 = (Ar+Ai)*(Br+Bi)
// on the real machinery of the same width; op(A)*op(B) = (P0 - P1) +
// i*(P2 - P0 - P1). Sizes of 8 or less and refused scratch go to ?gemm.
#define NUO_GEMM_3REAL_DECL(name, T)                                                         \
  void name(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,     \
            const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda, const T *b,   \
            const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc);
NUO_GEMM_3REAL_DECL(nuo_blas_cgemm_3real_internal, nuo_complex8)
NUO_GEMM_3REAL_DECL(nuo_blas_zgemm_3real_internal, nuo_complex16)
#undef NUO_GEMM_3REAL_DECL
// Split routines of the plain path: the rows x cols block of op(X) starting at
// (row0, col0) into three column-major planes (leading dimension rows): real
// parts, imaginary parts (negated for _c), and their sums.
#define NUO_GEMM_SPLIT_DECL(name, T, R)                                                      \
  void name(int64_t rows, int64_t cols, const T *x, int64_t ld, int64_t row0, int64_t col0, \
            R *re, R *im, R *sum);
NUO_GEMM_SPLIT_DECL(nuo_blas_zgemm_3real_pack_n, nuo_complex16, double)
NUO_GEMM_SPLIT_DECL(nuo_blas_zgemm_3real_pack_t, nuo_complex16, double)
NUO_GEMM_SPLIT_DECL(nuo_blas_zgemm_3real_pack_c, nuo_complex16, double)
NUO_GEMM_SPLIT_DECL(nuo_blas_cgemm_3real_pack_n, nuo_complex8, float)
NUO_GEMM_SPLIT_DECL(nuo_blas_cgemm_3real_pack_t, nuo_complex8, float)
NUO_GEMM_SPLIT_DECL(nuo_blas_cgemm_3real_pack_c, nuo_complex8, float)
#undef NUO_GEMM_SPLIT_DECL

// Split packers of the real frames (pack3_a / pack3_b slots, code 256): a
// complex block (leading dimension counted in reals) into three real planes in
// the frame's packed-A / packed-B panel layout; dest points at the array of
// the three plane addresses. Letters: "N" as stored, "T" transposed, any
// other conjugate-transposed. Other codes return 1 and write nothing.
#define NUO_GEMM_PACK3_DECL(name)                                                          \
  int32_t name(int32_t format, const char *op, const void *r3, const void *r4,             \
               const void *r5, const nuo_int *rows, const nuo_int *cols, const void *src,  \
               const nuo_int *ld, void *dest, const nuo_int *panel, const void *alpha);
NUO_GEMM_PACK3_DECL(nuo_blas_dgemm_pack3_a)
NUO_GEMM_PACK3_DECL(nuo_blas_dgemm_pack3_b)
NUO_GEMM_PACK3_DECL(nuo_blas_sgemm_pack3_a)
NUO_GEMM_PACK3_DECL(nuo_blas_sgemm_pack3_b)
#undef NUO_GEMM_PACK3_DECL

// ---- Multiply with inner dimension one -----------------------------------------
// C := alpha*a*b' + beta*C from two strided vectors (a: m values, stride inca;
// b: n values, stride incb). The complex routines conjugate a (b) unless
// transa (transb) is "N" or "T"; the real ones do not read the letters.
#define NUO_GEMM_VEC_DECL(name, T)                                                           \
  void name(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,     \
            const T *alpha, const T *a, const nuo_int *inca, const T *b,                    \
            const nuo_int *incb, const T *beta, T *c, const nuo_int *ldc);
NUO_GEMM_VEC_DECL(nuo_blas_sgemm_vec_internal, float)
NUO_GEMM_VEC_DECL(nuo_blas_dgemm_vec_internal, double)
NUO_GEMM_VEC_DECL(nuo_blas_cgemm_vec_internal, nuo_complex8)
NUO_GEMM_VEC_DECL(nuo_blas_zgemm_vec_internal, nuo_complex16)
#undef NUO_GEMM_VEC_DECL

// ---- Operand packing -------------------------------------------------------------
// alpha*op(X) as a plain column-major matrix with leading dimension ldd:
// identifier "A" packs op(A) (m x k), any other op(B) (k x n); trans "N" as
// stored, any other transposed. ldd - rows positions of each column are left.
#define NUO_GEMM_OPPACK_DECL(name, T)                                                        \
  void name(const char *identifier, const char *trans, const nuo_int *m, const nuo_int *n,  \
            const nuo_int *k, const T *alpha, const T *src, const nuo_int *ld, T *dest,     \
            const nuo_int *ldd);
NUO_GEMM_OPPACK_DECL(nuo_blas_dgemm_pack_internal, double)
NUO_GEMM_OPPACK_DECL(nuo_blas_sgemm_pack_internal, float)
#undef NUO_GEMM_OPPACK_DECL
// Bytes a packed buffer needs (x = m for "A", n otherwise).
int64_t nuo_blas_dgemm_pack_bytes_internal(const char *identifier, const nuo_int *m,
                                           const nuo_int *n, const nuo_int *k);
int64_t nuo_blas_sgemm_pack_bytes_internal(const char *identifier, const nuo_int *m,
                                           const nuo_int *n, const nuo_int *k);
// Kernels: dest[i + j*ldd] = alpha*src[i + j*ld] (_n) or alpha*src[j + i*ld]
// (_t) for i < rows, j < cols.
#define NUO_GEMM_OPPACK_KERNEL_DECL(name, T)                                                 \
  void name(const nuo_int *rows, const nuo_int *cols, const T *src, const nuo_int *ld,      \
            const T *alpha, T *dest, const nuo_int *ldd);
NUO_GEMM_OPPACK_KERNEL_DECL(nuo_blas_dgemm_pack_n, double)
NUO_GEMM_OPPACK_KERNEL_DECL(nuo_blas_dgemm_pack_t, double)
NUO_GEMM_OPPACK_KERNEL_DECL(nuo_blas_sgemm_pack_n, float)
NUO_GEMM_OPPACK_KERNEL_DECL(nuo_blas_sgemm_pack_t, float)
#undef NUO_GEMM_OPPACK_KERNEL_DECL

}  // extern "C"
