// The one-based mirrored, skew, triangular and diagonal CSR times dense
// kernels: one row per exported name and its template instance
// (csr_mm_mirror.h, csr_mm_twopass.h). csr_mm_mirror_entries.cpp and
// csr_mm_twopass_entries.cpp expand them. Internal header.
//
// Triangular groupings: mm_tri<base, row-major, conjugated, lower, unit, G,
// pair tail, entry pairs>; skew groupings: mm_anti<..., G, pair tail>.
#pragma once

// Fifteen-argument column-range form.
#define NUO_SPARSE_CSR1_MM_MIRROR_LIST(X)                                                                      \
  X(nuo_sparse_ccsr_mm_b1_skew_lower_n_rowmajor, (mm_anti<1, true, false, true, 4, false>))                    \
  X(nuo_sparse_ccsr_mm_b1_skew_lower_n_colmajor, (mm_anti<1, false, false, true, 8, true>))                    \
  X(nuo_sparse_ccsr_mm_b1_skew_lower_conj_rowmajor, (mm_anti<1, true, true, true, 4, false>))                  \
  X(nuo_sparse_ccsr_mm_b1_skew_lower_conj_colmajor, (mm_anti<1, false, true, true, 4, false>))                 \
  X(nuo_sparse_ccsr_mm_b1_skew_upper_n_rowmajor, (mm_anti<1, true, false, false, 4, false>))                   \
  X(nuo_sparse_ccsr_mm_b1_skew_upper_n_colmajor, (mm_anti<1, false, false, false, 8, true>))                   \
  X(nuo_sparse_ccsr_mm_b1_skew_upper_conj_rowmajor, (mm_anti<1, true, true, false, 4, false>))                 \
  X(nuo_sparse_ccsr_mm_b1_skew_upper_conj_colmajor, (mm_anti<1, false, true, false, 4, false>))                \
  X(nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_c_rowmajor, (mm_mirror<1, true, Mirror::conj_sym, true, false>))   \
  X(nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_c_colmajor, (mm_mirror<1, false, Mirror::conj_sym, true, false>))  \
  X(nuo_sparse_ccsr_mm_b1_sym_lower_unit_c_rowmajor, (mm_mirror<1, true, Mirror::conj_sym, true, true>))       \
  X(nuo_sparse_ccsr_mm_b1_sym_lower_unit_c_colmajor, (mm_mirror<1, false, Mirror::conj_sym, true, true>))      \
  X(nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_c_rowmajor, (mm_mirror<1, true, Mirror::conj_sym, false, false>))  \
  X(nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_c_colmajor, (mm_mirror<1, false, Mirror::conj_sym, false, false>)) \
  X(nuo_sparse_ccsr_mm_b1_sym_upper_unit_c_rowmajor, (mm_mirror<1, true, Mirror::conj_sym, false, true>))      \
  X(nuo_sparse_ccsr_mm_b1_sym_upper_unit_c_colmajor, (mm_mirror<1, false, Mirror::conj_sym, false, true>))     \
  X(nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_n_rowmajor, (mm_mirror<1, true, Mirror::herm, true, false>))      \
  X(nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_n_colmajor, (mm_mirror<1, false, Mirror::herm, true, false>))     \
  X(nuo_sparse_ccsr_mm_b1_herm_lower_unit_n_rowmajor, (mm_mirror<1, true, Mirror::herm, true, true>))          \
  X(nuo_sparse_ccsr_mm_b1_herm_lower_unit_n_colmajor, (mm_mirror<1, false, Mirror::herm, true, true>))         \
  X(nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_n_rowmajor, (mm_mirror<1, true, Mirror::herm, false, false>))     \
  X(nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_n_colmajor, (mm_mirror<1, false, Mirror::herm, false, false>))    \
  X(nuo_sparse_ccsr_mm_b1_herm_upper_unit_n_rowmajor, (mm_mirror<1, true, Mirror::herm, false, true>))         \
  X(nuo_sparse_ccsr_mm_b1_herm_upper_unit_n_colmajor, (mm_mirror<1, false, Mirror::herm, false, true>))        \
  X(nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_n_rowmajor, (mm_mirror<1, true, Mirror::sym, true, false>))        \
  X(nuo_sparse_ccsr_mm_b1_sym_lower_nonunit_n_colmajor, (mm_mirror<1, false, Mirror::sym, true, false>))       \
  X(nuo_sparse_ccsr_mm_b1_sym_lower_unit_n_rowmajor, (mm_mirror<1, true, Mirror::sym, true, true>))            \
  X(nuo_sparse_ccsr_mm_b1_sym_lower_unit_n_colmajor, (mm_mirror<1, false, Mirror::sym, true, true>))           \
  X(nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_n_rowmajor, (mm_mirror<1, true, Mirror::sym, false, false>))       \
  X(nuo_sparse_ccsr_mm_b1_sym_upper_nonunit_n_colmajor, (mm_mirror<1, false, Mirror::sym, false, false>))      \
  X(nuo_sparse_ccsr_mm_b1_sym_upper_unit_n_rowmajor, (mm_mirror<1, true, Mirror::sym, false, true>))           \
  X(nuo_sparse_ccsr_mm_b1_sym_upper_unit_n_colmajor, (mm_mirror<1, false, Mirror::sym, false, true>))          \
  X(nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_t_rowmajor, (mm_mirror<1, true, Mirror::herm_t, true, false>))    \
  X(nuo_sparse_ccsr_mm_b1_herm_lower_nonunit_t_colmajor, (mm_mirror<1, false, Mirror::herm_t, true, false>))   \
  X(nuo_sparse_ccsr_mm_b1_herm_lower_unit_t_rowmajor, (mm_mirror<1, true, Mirror::herm_t, true, true>))        \
  X(nuo_sparse_ccsr_mm_b1_herm_lower_unit_t_colmajor, (mm_mirror<1, false, Mirror::herm_t, true, true>))       \
  X(nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_t_rowmajor, (mm_mirror<1, true, Mirror::herm_t, false, false>))   \
  X(nuo_sparse_ccsr_mm_b1_herm_upper_nonunit_t_colmajor, (mm_mirror<1, false, Mirror::herm_t, false, false>))  \
  X(nuo_sparse_ccsr_mm_b1_herm_upper_unit_t_rowmajor, (mm_mirror<1, true, Mirror::herm_t, false, true>))       \
  X(nuo_sparse_ccsr_mm_b1_herm_upper_unit_t_colmajor, (mm_mirror<1, false, Mirror::herm_t, false, true>))

// Name and flags are written by hand side by side and nothing here checks one against the other,
// so a changed flag silently puts a different product under the same exported name. For example,
// tri_lower_unit_conj_rowmajor reads <1, true, true, true, true, 4, false, false>: row-major,
// conjugated, lower, unit, G = 4, no pair tail, no entry pairs. The grouping does not follow one
// rule: G is 4 only for the conjugated row-major rows and 8 elsewhere, the pair tail is on exactly
// for column-major, and entry pairs are on for column-major except in the two plain unit rows.
#define NUO_SPARSE_CSR1_MM_TRI_LIST(X)                                                                             \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_n_rowmajor, (mm_tri<1, true, false, true, false, 8, false, false>))    \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_n_colmajor, (mm_tri<1, false, false, true, false, 8, true, true>))     \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_unit_n_rowmajor, (mm_tri<1, true, false, true, true, 8, false, false>))        \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_unit_n_colmajor, (mm_tri<1, false, false, true, true, 8, true, false>))        \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_n_rowmajor, (mm_tri<1, true, false, false, false, 8, false, false>))   \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_n_colmajor, (mm_tri<1, false, false, false, false, 8, true, true>))    \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_unit_n_rowmajor, (mm_tri<1, true, false, false, true, 8, false, false>))       \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_unit_n_colmajor, (mm_tri<1, false, false, false, true, 8, true, false>))       \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_conj_rowmajor, (mm_tri<1, true, true, true, false, 4, false, false>))  \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_conj_colmajor, (mm_tri<1, false, true, true, false, 8, true, true>))   \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_unit_conj_rowmajor, (mm_tri<1, true, true, true, true, 4, false, false>))      \
  X(nuo_sparse_ccsr_mm_b1_tri_lower_unit_conj_colmajor, (mm_tri<1, false, true, true, true, 8, true, true>))       \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_conj_rowmajor, (mm_tri<1, true, true, false, false, 4, false, false>)) \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_conj_colmajor, (mm_tri<1, false, true, false, false, 8, true, true>))  \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_unit_conj_rowmajor, (mm_tri<1, true, true, false, true, 4, false, false>))     \
  X(nuo_sparse_ccsr_mm_b1_tri_upper_unit_conj_colmajor, (mm_tri<1, false, true, false, true, 8, true, true>))

// Thirteen-argument whole-matrix form.
#define NUO_SPARSE_CSR1_MM_DIAG_LIST(X)                                                    \
  X(nuo_sparse_ccsr_mm_b1_diag_nonunit_n_whole_rowmajor, (mm_diag_whole<1, true, false>))  \
  X(nuo_sparse_ccsr_mm_b1_diag_nonunit_n_whole_colmajor, (mm_diag_whole<1, false, false>)) \
  X(nuo_sparse_ccsr_mm_b1_diag_nonunit_c_whole_rowmajor, (mm_diag_whole<1, true, true>))   \
  X(nuo_sparse_ccsr_mm_b1_diag_nonunit_c_whole_colmajor, (mm_diag_whole<1, false, true>))  \
  X(nuo_sparse_ccsr_mm_b1_diag_unit_whole_rowmajor, (mm_diag_unit_whole<true>))            \
  X(nuo_sparse_ccsr_mm_b1_diag_unit_whole_colmajor, (mm_diag_unit_whole<false>))
