// The one-based general CSR times dense kernels: one row per exported name
// and its template instance (csr0/csr_mm_general.h). csr_mm_entries.cpp
// expands it. Internal header.
#pragma once

// Turns a table of kernels into code by handing each row to whatever macro is passed as X, once as
// an exported name and once as a parenthesised template instance. The parentheses keep the commas
// inside the angle brackets from splitting the second argument. No separator stands between rows,
// so X must expand to something complete on its own. Every row but the last needs its trailing
// backslash, and a line comment inside a list would swallow the rows after it. Here the second
// template argument is true for the conj names; in the scatter list the second, third and last
// follow rowmajor, c and unit.
#define NUO_SPARSE_CSR1_MM_LIST(X)                                 \
  X(nuo_sparse_ccsr_mm_model_b1_n, (mm_model<1, false, 20, 12>))    \
  X(nuo_sparse_ccsr_mm_model_b1_conj, (mm_model<1, true, 36, 20>))  \
  X(nuo_sparse_ccsr_mm_cols8_b1_n, (mm_cols8<1, false>))            \
  X(nuo_sparse_ccsr_mm_cols8_b1_conj, (mm_cols8<1, true>))

// Transposed and conjugate-transposed scatter kernels, general and
// triangular, row-major and column-major (csr0/csr_mm_scatter.h).
#define NUO_SPARSE_CSR1_MM_SCATTER_LIST(X)                    \
  X(nuo_sparse_ccsr_mm_b1_gen_c_rowmajor, (mm_scatter<1, true, true, Part::general, false>))                \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_c_rowmajor, (mm_scatter<1, true, true, Part::lower, false>))    \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_unit_c_rowmajor, (mm_scatter<1, true, true, Part::lower, true>))        \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_c_rowmajor, (mm_scatter<1, true, true, Part::upper, false>))    \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_unit_c_rowmajor, (mm_scatter<1, true, true, Part::upper, true>))        \
  X(nuo_sparse_ccsr_mm_b1_gen_c_colmajor, (mm_scatter<1, false, true, Part::general, false>))               \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_c_colmajor, (mm_scatter<1, false, true, Part::lower, false>))   \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_unit_c_colmajor, (mm_scatter<1, false, true, Part::lower, true>))       \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_c_colmajor, (mm_scatter<1, false, true, Part::upper, false>))   \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_unit_c_colmajor, (mm_scatter<1, false, true, Part::upper, true>))       \
  X(nuo_sparse_ccsr_mm_b1_gen_t_rowmajor, (mm_scatter<1, true, false, Part::general, false>))               \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_t_rowmajor, (mm_scatter<1, true, false, Part::lower, false>))   \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_unit_t_rowmajor, (mm_scatter<1, true, false, Part::lower, true>))       \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_t_rowmajor, (mm_scatter<1, true, false, Part::upper, false>))   \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_unit_t_rowmajor, (mm_scatter<1, true, false, Part::upper, true>))       \
  X(nuo_sparse_ccsr_mm_b1_gen_t_colmajor, (mm_scatter<1, false, false, Part::general, false>))              \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_t_colmajor, (mm_scatter<1, false, false, Part::lower, false>))  \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_unit_t_colmajor, (mm_scatter<1, false, false, Part::lower, true>))      \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_t_colmajor, (mm_scatter<1, false, false, Part::upper, false>))  \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_unit_t_colmajor, (mm_scatter<1, false, false, Part::upper, true>))     
