// Real triangular multiply B := alpha*op(A)*B (left) or alpha*B*op(A) (right):
// the unchecked drivers behind the exported dtrmm/strmm, the recursive
// drivers over the level table (tri_level.h), their bottoms and kernels, and
// the packed-triangular multiply with its unpack routines.
//
// Call chain. The internal entries take the quick returns and choose: the
// narrow right kernels for n <= 8 on the right, the unrolled small-row kernel
// for m <= 8 on the double left, the unbuffered kernel when the double entry
// has no buffer, otherwise a recursive driver. Drivers send off-diagonal
// rectangles to the general multiply (beta 1) and diagonal blocks to the next
// level or to their bottom. On the left the entry scales B by alpha first and
// hands the driver 1.0; on the right alpha travels down to the kernels.
//
// Flags are one byte each, passed by pointer: upper (uplo is U), notrans
// (transa is N), trans_t (transa is T; with both notrans and trans_t clear the
// general multiplies receive C). The diagonal letter is the caller's.
//
// Internal header: included by the triangular families and their tests.
#pragma once

#include <cstdint>

#include "blas/level3/trmm/tri_level.h"
#include "nuo/nuo_types.h"

extern "C" {

// ---- Unchecked entries -------------------------------------------------------------
#define NUO_TRMM_ENTRY_DECL(name, T)                                                       \
  void name(const char *side, const char *uplo, const char *transa, const char *diag,     \
            const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,                \
            const nuo_int *lda, T *b, const nuo_int *ldb);
NUO_TRMM_ENTRY_DECL(nuo_blas_dtrmm_internal, double)
NUO_TRMM_ENTRY_DECL(nuo_blas_strmm_internal, float)
// The whole double multiply in place without buffer or general multiply, in
// the column order of the classic loops (letters through lsame).
NUO_TRMM_ENTRY_DECL(nuo_blas_dtrmm_nobuf, double)
#undef NUO_TRMM_ENTRY_DECL

// ---- Recursive drivers and bottoms (fourteen arguments) ----------------------------
#define NUO_TRMM_DRIVER_DECL(name, T)                                                      \
  void name(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,          \
            const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,          \
            const T *a, const nuo_int *lda, T *b, const nuo_int *ldb, nuo_int level,       \
            const nuo_int *last, const nuo_blas_tri_level *table);
NUO_TRMM_DRIVER_DECL(nuo_blas_dtrmm_rec_left, double)
NUO_TRMM_DRIVER_DECL(nuo_blas_strmm_rec_left, float)
NUO_TRMM_DRIVER_DECL(nuo_blas_dtrmm_rec_right, double)
NUO_TRMM_DRIVER_DECL(nuo_blas_strmm_rec_right, float)
// Bottoms: the left ones rely on alpha = 1 (the entry has scaled B); the
// double left one copies its triangle into table[level].tri_buffer.
NUO_TRMM_DRIVER_DECL(nuo_blas_dtrmm_bottom_left, double)
NUO_TRMM_DRIVER_DECL(nuo_blas_strmm_bottom_left, float)
NUO_TRMM_DRIVER_DECL(nuo_blas_dtrmm_bottom_right, double)
NUO_TRMM_DRIVER_DECL(nuo_blas_strmm_bottom_right, float)
#undef NUO_TRMM_DRIVER_DECL

// ---- Narrow kernels: (diag, m, n, alpha, A, lda, B, ldb) ---------------------------
// Right side, any n >= 1 (unrolled for n <= 8, general loop above): members
// nu (A upper), nl (A lower), tu (A^T, A upper), tl (A^T, A lower). Diag "N"
// or "n" is non-unit, any other letter unit.
// Single left block kernels (alpha never read; diag "U" or "u" is unit).
#define NUO_TRMM_KERNEL_DECL(name, T)                                                      \
  void name(const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,          \
            const T *a, const nuo_int *lda, T *b, const nuo_int *ldb);
NUO_TRMM_KERNEL_DECL(nuo_blas_dtrmm_right_nu, double)
NUO_TRMM_KERNEL_DECL(nuo_blas_dtrmm_right_nl, double)
NUO_TRMM_KERNEL_DECL(nuo_blas_dtrmm_right_tu, double)
NUO_TRMM_KERNEL_DECL(nuo_blas_dtrmm_right_tl, double)
NUO_TRMM_KERNEL_DECL(nuo_blas_strmm_right_nu, float)
NUO_TRMM_KERNEL_DECL(nuo_blas_strmm_right_nl, float)
NUO_TRMM_KERNEL_DECL(nuo_blas_strmm_right_tu, float)
NUO_TRMM_KERNEL_DECL(nuo_blas_strmm_right_tl, float)
NUO_TRMM_KERNEL_DECL(nuo_blas_strmm_left_nu, float)
NUO_TRMM_KERNEL_DECL(nuo_blas_strmm_left_nl, float)
NUO_TRMM_KERNEL_DECL(nuo_blas_strmm_left_tu, float)
NUO_TRMM_KERNEL_DECL(nuo_blas_strmm_left_tl, float)
#undef NUO_TRMM_KERNEL_DECL

// ---- Double left pieces --------------------------------------------------------------
// B := alpha*op(A)*B for m = 1..8 (side L only), unrolled per m; lda and ldb
// by value.
void nuo_blas_dtrmm_left_small(const char *side, const char *uplo, const char *transa,
                               const char *diag, const nuo_int *m, const nuo_int *n,
                               const double *alpha, nuo_int lda, const double *a, nuo_int ldb,
                               double *b);
// Panel-packed copy of an s x s triangle (upper S = op(A), or op(A) with rows
// and columns reversed for upper-transposed and lower-untransposed): panels of
// four rows, each a 12-double diagonal triangle (columns padded to even
// counts with +0) followed by the four-double column pieces to its right;
// 8k^2 + 4k doubles for s = 4k. Unit ("U"/"u") stores 1.0 on the diagonal.
void nuo_blas_dtrmm_copy(const char *uplo, const char *transa, const char *diag,
                         const nuo_int *s, const double *a, const nuo_int *lda, double *dest);
// Rows 0..m-1 of the n columns of B := S*(old rows), S the packed upper
// triangle of order m (m, n multiples of 4, m <= 64). The reverse kernel's B
// points at the last row and takes the rows upward. `work` is not used.
void nuo_blas_dtrmm_packed_kernel_fwd(const nuo_int *m, const nuo_int *n, const double *s,
                                      double *work, double *b, const nuo_int *ldb,
                                      const nuo_int *unit);
void nuo_blas_dtrmm_packed_kernel_rev(const nuo_int *m, const nuo_int *n, const double *s,
                                      double *work, double *b, const nuo_int *ldb,
                                      const nuo_int *unit);

}  // extern "C"
