// The zero-based general CSR times dense kernels: one row per exported name
// and its template instance (csr_mm_general.h). csr_mm_entries.cpp expands
// it. Internal header.
#pragma once

// Fifteen-argument form (first, last, m, n, k, alpha, val, indx, pntrb,
// pntre, b, ldb, c, ldc, beta).
#define NUO_SPARSE_CSR0_MM_LIST(X)                                 \
  X(nuo_sparse_ccsr_mm_model, (mm_model<0, false, 20, 12>))         \
  X(nuo_sparse_ccsr_mm_model_b0_conj, (mm_model<0, true, 36, 20>))  \
  X(nuo_sparse_ccsr_mm_cols8_plain, (mm_cols8<0, false>))           \
  X(nuo_sparse_ccsr_mm_cols8_conj, (mm_cols8<0, true>))

// Transposed (as stored) and conjugate-transposed scatter kernels, general
// and triangular, row-major and column-major (csr_mm_scatter.h).
#define NUO_SPARSE_CSR0_MM_SCATTER_LIST(X)                    \
  X(nuo_sparse_ccsr_mm_conjtrans_general_rowmajor, (mm_scatter<0, true, true, Part::general, false>))       \
  X(nuo_sparse_ccsr_mm_conjtrans_tri_lower_rowmajor, (mm_scatter<0, true, true, Part::lower, false>))       \
  X(nuo_sparse_ccsr_mm_conjtrans_tri_lower_unit_rowmajor, (mm_scatter<0, true, true, Part::lower, true>))   \
  X(nuo_sparse_ccsr_mm_conjtrans_tri_upper_rowmajor, (mm_scatter<0, true, true, Part::upper, false>))       \
  X(nuo_sparse_ccsr_mm_conjtrans_tri_upper_unit_rowmajor, (mm_scatter<0, true, true, Part::upper, true>))   \
  X(nuo_sparse_ccsr_mm_conjtrans_general_colmajor, (mm_scatter<0, false, true, Part::general, false>))      \
  X(nuo_sparse_ccsr_mm_conjtrans_tri_lower_colmajor, (mm_scatter<0, false, true, Part::lower, false>))      \
  X(nuo_sparse_ccsr_mm_conjtrans_tri_lower_unit_colmajor, (mm_scatter<0, false, true, Part::lower, true>))  \
  X(nuo_sparse_ccsr_mm_conjtrans_tri_upper_colmajor, (mm_scatter<0, false, true, Part::upper, false>))      \
  X(nuo_sparse_ccsr_mm_conjtrans_tri_upper_unit_colmajor, (mm_scatter<0, false, true, Part::upper, true>))  \
  X(nuo_sparse_ccsr_mm_b0_gen_t_rowmajor, (mm_scatter<0, true, false, Part::general, false>))               \
  X(nuo_sparse_ccsr_mm_b0_tri_lower_nonunit_t_rowmajor, (mm_scatter<0, true, false, Part::lower, false>))   \
  X(nuo_sparse_ccsr_mm_b0_tri_lower_unit_t_rowmajor, (mm_scatter<0, true, false, Part::lower, true>))       \
  X(nuo_sparse_ccsr_mm_b0_tri_upper_nonunit_t_rowmajor, (mm_scatter<0, true, false, Part::upper, false>))   \
  X(nuo_sparse_ccsr_mm_b0_tri_upper_unit_t_rowmajor, (mm_scatter<0, true, false, Part::upper, true>))       \
  X(nuo_sparse_ccsr_mm_b0_gen_t_colmajor, (mm_scatter<0, false, false, Part::general, false>))              \
  X(nuo_sparse_ccsr_mm_b0_tri_lower_nonunit_t_colmajor, (mm_scatter<0, false, false, Part::lower, false>))  \
  X(nuo_sparse_ccsr_mm_b0_tri_lower_unit_t_colmajor, (mm_scatter<0, false, false, Part::lower, true>))      \
  X(nuo_sparse_ccsr_mm_b0_tri_upper_nonunit_t_colmajor, (mm_scatter<0, false, false, Part::upper, false>))  \
  X(nuo_sparse_ccsr_mm_b0_tri_upper_unit_t_colmajor, (mm_scatter<0, false, false, Part::upper, true>))     
