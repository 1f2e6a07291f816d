// The zero-based CSR matrix-vector kernels: one row per kernel, the name's
// suffix after nuo_sparse_ccsr_mv_b0_, its template instance (csr_mv_kernels.h)
// and the product it computes (kind, triangle 0/1/2, unit, operation,
// relative addressing). csr_mv_entries.cpp expands it. Internal header.
#pragma once

// Row-range kernels (twelve arguments).
#define NUO_SPARSE_CSR0_MV_LIST(X)                                                                 \
  X(gen_n, gather, (gather<general_row<0, false, true>>), general, 0, 0, n, 0)                     \
  X(gen_conj, gather, (gather<general_row<0, true, true>>), general, 0, 0, conj, 0)                \
  X(gen_t, scatter, (scatter<0, false>), general, 0, 0, t, 0)                                      \
  X(gen_c, scatter, (scatter<0, true>), general, 0, 0, c, 0)                                       \
  X(skew_lower_n, full_row, (full_row<0, Tri::lower, false, false, true, false>), skew, 1, 0, n, 0) \
  X(skew_upper_n, full_row, (full_row<0, Tri::upper, false, false, true, false>), skew, 2, 0, n, 0) \
  X(skew_lower_conj, full_row, (full_row<0, Tri::lower, true, true, true, false>), skew, 1, 0, conj, 0)   \
  X(skew_upper_conj, full_row, (full_row<0, Tri::upper, true, true, true, false>), skew, 2, 0, conj, 0)   \
  X(sym_lower_unit_n, full_row, (full_row<0, Tri::lower, false, false, false, true>), sym, 1, 1, n, 0)    \
  X(sym_upper_unit_n, full_row, (full_row<0, Tri::upper, false, false, false, true>), sym, 2, 1, n, 0)    \
  X(sym_lower_unit_c, full_row, (full_row<0, Tri::lower, true, true, false, true>), sym, 1, 1, conj, 0)   \
  X(sym_upper_unit_c, full_row, (full_row<0, Tri::upper, true, true, false, true>), sym, 2, 1, conj, 0)   \
  X(herm_lower_unit_n, full_row, (full_row<0, Tri::lower, false, true, false, true>), herm, 1, 1, n, 0)   \
  X(herm_upper_unit_n, full_row, (full_row<0, Tri::upper, false, true, false, true>), herm, 2, 1, n, 0)   \
  X(herm_lower_unit_t, full_row, (full_row<0, Tri::lower, true, false, false, true>), herm, 1, 1, conj, 0) \
  X(herm_upper_unit_t, full_row, (full_row<0, Tri::upper, true, false, false, true>), herm, 2, 1, conj, 0) \
  X(sym_lower_nonunit_n, mirror, (mirror<0, Tri::lower, false, false, false, false, false>), sym, 1, 0, n, 0) \
  X(sym_upper_nonunit_n, mirror, (mirror<0, Tri::upper, false, false, false, false, true>), sym, 2, 0, n, 1)  \
  X(sym_lower_nonunit_c, blocked, (blocked<0, Tri::lower, true, true>), sym, 1, 0, conj, 0)        \
  X(sym_upper_nonunit_c, blocked, (blocked<0, Tri::upper, true, true>), sym, 2, 0, conj, 0)        \
  X(herm_lower_nonunit_n, blocked, (blocked<0, Tri::lower, false, true>), herm, 1, 0, n, 0)        \
  X(herm_upper_nonunit_n, blocked, (blocked<0, Tri::upper, false, true>), herm, 2, 0, n, 0)        \
  X(herm_lower_nonunit_t, blocked, (blocked<0, Tri::lower, true, false>), herm, 1, 0, conj, 0)     \
  X(herm_upper_nonunit_t, blocked, (blocked<0, Tri::upper, true, false>), herm, 2, 0, conj, 0)     \
  X(tri_lower_nonunit_n, gather, (gather<triangle_row<0, Tri::lower, false, false>>), tri, 1, 0, n, 0)    \
  X(tri_lower_unit_n, gather, (gather<triangle_row<0, Tri::lower, true, false>>), tri, 1, 1, n, 0)        \
  X(tri_upper_nonunit_n, gather, (gather<triangle_row<0, Tri::upper, false, false>>), tri, 2, 0, n, 0)    \
  X(tri_upper_unit_n, gather, (gather<triangle_row<0, Tri::upper, true, false>>), tri, 2, 1, n, 0)        \
  X(tri_lower_nonunit_conj, gather, (gather<triangle_row<0, Tri::lower, false, true>>), tri, 1, 0, conj, 0) \
  X(tri_lower_unit_conj, gather, (gather<triangle_row<0, Tri::lower, true, true>>), tri, 1, 1, conj, 0)     \
  X(tri_upper_nonunit_conj, gather, (gather<triangle_row<0, Tri::upper, false, true>>), tri, 2, 0, conj, 0) \
  X(tri_upper_unit_conj, gather, (gather<triangle_row<0, Tri::upper, true, true>>), tri, 2, 1, conj, 0)

// Whole-matrix kernels (ten arguments).
#define NUO_SPARSE_CSR0_MV_WHOLE_LIST(X)                                                           \
  X(tri_lower_nonunit_t_whole, whole, (whole<0, Whole::tri, Tri::lower, false, false>), tri, 1, 0, t, 0) \
  X(tri_lower_unit_t_whole, whole, (whole<0, Whole::tri, Tri::lower, true, false>), tri, 1, 1, t, 0)     \
  X(tri_upper_nonunit_t_whole, whole, (whole<0, Whole::tri, Tri::upper, false, false>), tri, 2, 0, t, 0) \
  X(tri_upper_unit_t_whole, whole, (whole<0, Whole::tri, Tri::upper, true, false>), tri, 2, 1, t, 0)     \
  X(tri_lower_nonunit_c_whole, whole, (whole<0, Whole::tri, Tri::lower, false, true>), tri, 1, 0, c, 0)  \
  X(tri_lower_unit_c_whole, whole, (whole<0, Whole::tri, Tri::lower, true, true>), tri, 1, 1, c, 0)      \
  X(tri_upper_nonunit_c_whole, whole, (whole<0, Whole::tri, Tri::upper, false, true>), tri, 2, 0, c, 0)  \
  X(tri_upper_unit_c_whole, whole, (whole<0, Whole::tri, Tri::upper, true, true>), tri, 2, 1, c, 0)      \
  X(diag_nonunit_n_whole, whole, (whole<0, Whole::diag, Tri::lower, false, false>), diag, 0, 0, n, 0)    \
  X(diag_nonunit_c_whole, whole, (whole<0, Whole::diag, Tri::lower, false, true>), diag, 0, 0, c, 0)     \
  X(diag_unit_whole, whole, (whole<0, Whole::identity, Tri::lower, true, false>), identity, 0, 1, n, 0)
