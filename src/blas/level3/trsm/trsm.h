// Real triangular solve op(A)*X = alpha*B (left) or X*op(A) = alpha*B
// (right), X overwriting B: the unchecked drivers behind the exported
// dtrsm/strsm, the recursive drivers over the level table (tri_level.h), the
// bottoms, the plain kernel, the double triangle packing with its panel
// kernels and the single unrolled kernels.
//
// Call chain. The entry takes the quick exits, prepares a multiply frame
// (double: with one work block of kind ABW, whose packed-A and packed-B areas
// the level table carries as tri_buffer and panel_buffer), scales B by alpha
// and calls the driver of its side with alpha 1. Drivers solve each diagonal
// block at the next level or in the bottom and subtract its contribution
// from the unsolved part of B with one general multiply (alpha -1, beta 1),
// through the frame's inner driver when there is a frame. The bottoms screen
// a non-unit diagonal for subnormal numbers (those blocks go to the plain
// kernel), then pack and call a panel kernel (double) or an unrolled kernel
// (single). Without its work block dtrsm solves with the plain kernel.
//
// Flags, letters and the fifteen-argument call form are those of the
// triangular multiply (trmm.h): upper, notrans, trans_t bytes by pointer,
// the caller's diagonal letter, then m, n, alpha, A, lda, B, ldb, the level,
// the last index, the table and the frame (null without one).
//
// Internal header: included by the solve family and its tests.
#pragma once

#include <cstdint>

#include "blas/level3/trmm/tri_level.h"
#include "nuo/nuo_types.h"

extern "C" {

struct nuo_gemm_frame;

// ---- Unchecked entries and the plain kernels: the dtrsm argument list ----------------
#define NUO_TRSM_ENTRY_DECL(name, T)                                                       \
  void name(const char *side, const char *uplo, const char *transa, const char *diag,     \
            const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,                \
            const nuo_int *lda, T *b, const nuo_int *ldb);
NUO_TRSM_ENTRY_DECL(nuo_blas_dtrsm_internal, double)
NUO_TRSM_ENTRY_DECL(nuo_blas_strsm_internal, float)
// Unblocked in-place solve of any size (no buffer): letters read once (side
// L, uplo U, transa N, diag N decide; any other letter the alternative),
// alpha 0 clears B, divisions by the diagonal, the left transposed inner
// products in eight partial sums (double tree ((P0+P2)+(P4+P6)) +
// ((P1+P3)+(P5+P7)), single ((P0+P4)+(P2+P6)) + ((P1+P5)+(P3+P7))).
NUO_TRSM_ENTRY_DECL(nuo_blas_dtrsm_general, double)
NUO_TRSM_ENTRY_DECL(nuo_blas_strsm_general, float)
#undef NUO_TRSM_ENTRY_DECL

// ---- Drivers and bottoms ---------------------------------------------------------------
#define NUO_TRSM_DRIVER_DECL(name, T)                                                      \
  void name(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,          \
            const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,          \
            const T *a, const nuo_int *lda, T *b, const nuo_int *ldb, nuo_int level,       \
            const nuo_int *last, const nuo_blas_tri_level *table, nuo_gemm_frame *frame);
NUO_TRSM_DRIVER_DECL(nuo_blas_dtrsm_rec_left, double)
NUO_TRSM_DRIVER_DECL(nuo_blas_strsm_rec_left, float)
NUO_TRSM_DRIVER_DECL(nuo_blas_dtrsm_rec_right, double)
NUO_TRSM_DRIVER_DECL(nuo_blas_strsm_rec_right, float)
NUO_TRSM_DRIVER_DECL(nuo_blas_dtrsm_bottom_left, double)
NUO_TRSM_DRIVER_DECL(nuo_blas_strsm_bottom_left, float)
NUO_TRSM_DRIVER_DECL(nuo_blas_dtrsm_bottom_right, double)
NUO_TRSM_DRIVER_DECL(nuo_blas_strsm_bottom_right, float)
#undef NUO_TRSM_DRIVER_DECL

// ---- Double packed triangle and panel kernels -----------------------------------------
// Packs an n x n triangle in solve order (blocks of four unknowns; per block
// the update part, 16*l entries, then the 10-entry diagonal part), each entry
// two equal doubles, each diagonal slot 1/A(p, p) (1.0 for a unit diagonal),
// padding entries +0: 16*nb^2 + 4*nb doubles, nb = ceil(n/4).
void nuo_blas_dtrsm_pack_tri(const char *side, const char *uplo, const char *transa,
                             const char *diag, const nuo_int *n, const double *a,
                             const nuo_int *lda, double *buffer);
// Panel kernels: (first count, second count, packed triangle, panel buffer,
// panel stride, B position, ldb, nonunit). Right: e rows (multiple of 4) of
// X*op(A) = B for the order-n triangle, B at B(0, 0) (fwd) or B(e-2, n-1)
// (bwd). Left: order e_m (multiple of 4) against e_n columns (multiple of 4),
// B at the block's first row (fwd) or last row (bwd); the left kernels keep
// the solved rows of a group of four columns in the panel buffer
// (4*e_m doubles). The panel stride is not used.
#define NUO_TRSM_PANEL_DECL(name)                                                            \
  void name(const nuo_int *c1, const nuo_int *c2, const double *tri, double *panel,         \
            const nuo_int *panel_stride, double *b, const nuo_int *ldb, const nuo_int *nonunit);
NUO_TRSM_PANEL_DECL(nuo_blas_dtrsm_panel_right_fwd)
NUO_TRSM_PANEL_DECL(nuo_blas_dtrsm_panel_right_bwd)
NUO_TRSM_PANEL_DECL(nuo_blas_dtrsm_panel_left_fwd)
NUO_TRSM_PANEL_DECL(nuo_blas_dtrsm_panel_left_bwd)
#undef NUO_TRSM_PANEL_DECL

// ---- Single unrolled kernels: (diag, m, n, alpha, A, lda, B, ldb) ----------------------
// Left kernels solve with alpha one and never read alpha; right kernels
// honour alpha. Diag "U" or "u" is unit, any other letter non-unit.
#define NUO_TRSM_KERNEL_DECL(name)                                                          \
  void name(const char *diag, const nuo_int *m, const nuo_int *n, const float *alpha,       \
            const float *a, const nuo_int *lda, float *b, const nuo_int *ldb);
NUO_TRSM_KERNEL_DECL(nuo_blas_strsm_left_nu)
NUO_TRSM_KERNEL_DECL(nuo_blas_strsm_left_tu)
NUO_TRSM_KERNEL_DECL(nuo_blas_strsm_left_nl)
NUO_TRSM_KERNEL_DECL(nuo_blas_strsm_left_tl)
NUO_TRSM_KERNEL_DECL(nuo_blas_strsm_right_nu)
NUO_TRSM_KERNEL_DECL(nuo_blas_strsm_right_tu)
NUO_TRSM_KERNEL_DECL(nuo_blas_strsm_right_nl)
NUO_TRSM_KERNEL_DECL(nuo_blas_strsm_right_tl)
#undef NUO_TRSM_KERNEL_DECL

}  // extern "C"
