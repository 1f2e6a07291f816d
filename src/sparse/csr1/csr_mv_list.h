// The one-based CSR matrix-vector kernels: one row per kernel, the name's
// suffix after nuo_sparse_ccsr_mv_b1_, its template instance
// (csr0/csr_mv_kernels.h) and the product it computes (kind, triangle 0/1/2,
// unit, operation, relative addressing). csr_mv_entries.cpp expands it.
// Internal header.
#pragma once

// Row-range kernels (twelve arguments).
#define NUO_SPARSE_CSR1_MV_LIST(X)                                                                 \
  X(gen_n, gather, (gather<general_row<1, false, false>>), general, 0, 0, n, 0)                    \
  X(gen_conj, gather, (gather<general_row<1, true, false>>), general, 0, 0, conj, 0)               \
  X(gen_t, scatter, (scatter<1, false>), general, 0, 0, t, 0)                                      \
  X(gen_c, scatter, (scatter<1, true>), general, 0, 0, c, 0)                                       \
  X(tri_lower_nonunit_n, gather, (gather<triangle_row<1, Tri::lower, false, false>>), tri, 1, 0, n, 0)    \
  X(tri_lower_unit_n, gather, (gather<triangle_row<1, Tri::lower, true, false>>), tri, 1, 1, n, 0)        \
  X(tri_upper_nonunit_n, gather, (gather<triangle_row<1, Tri::upper, false, false>>), tri, 2, 0, n, 0)    \
  X(tri_upper_unit_n, gather, (gather<triangle_row<1, Tri::upper, true, false>>), tri, 2, 1, n, 0)        \
  X(tri_lower_nonunit_conj, gather, (gather<triangle_row<1, Tri::lower, false, true>>), tri, 1, 0, conj, 0) \
  X(tri_lower_unit_conj, gather, (gather<triangle_row<1, Tri::lower, true, true>>), tri, 1, 1, conj, 0)     \
  X(tri_upper_nonunit_conj, gather, (gather<triangle_row<1, Tri::upper, false, true>>), tri, 2, 0, conj, 0) \
  X(tri_upper_unit_conj, gather, (gather<triangle_row<1, Tri::upper, true, true>>), tri, 2, 1, conj, 0)     \
  X(sym_lower_nonunit_n, mirror, (mirror<1, Tri::lower, false, false, false, false, false>), sym, 1, 0, n, 0)  \
  X(sym_lower_unit_n, mirror, (mirror<1, Tri::lower, false, false, false, true, false>), sym, 1, 1, n, 0)     \
  X(sym_upper_nonunit_n, mirror, (mirror<1, Tri::upper, false, false, false, false, true>), sym, 2, 0, n, 1)   \
  X(sym_upper_unit_n, mirror, (mirror<1, Tri::upper, false, false, false, true, false>), sym, 2, 1, n, 0)     \
  X(sym_lower_nonunit_c, mirror, (mirror<1, Tri::lower, true, true, true, false, false>), sym, 1, 0, conj, 0)  \
  X(sym_lower_unit_c, mirror, (mirror<1, Tri::lower, true, true, true, true, false>), sym, 1, 1, conj, 0)     \
  X(sym_upper_nonunit_c, mirror, (mirror<1, Tri::upper, true, true, true, false, false>), sym, 2, 0, conj, 0)  \
  X(sym_upper_unit_c, mirror, (mirror<1, Tri::upper, true, true, true, true, false>), sym, 2, 1, conj, 0)     \
  X(herm_lower_nonunit_n, mirror, (mirror<1, Tri::lower, true, false, false, false, false>), herm, 1, 0, n, 0) \
  X(herm_lower_unit_n, mirror, (mirror<1, Tri::lower, true, false, false, true, false>), herm, 1, 1, n, 0)    \
  X(herm_upper_nonunit_n, mirror, (mirror<1, Tri::upper, true, false, false, false, false>), herm, 2, 0, n, 0) \
  X(herm_upper_unit_n, mirror, (mirror<1, Tri::upper, true, false, false, true, false>), herm, 2, 1, n, 0)    \
  X(herm_lower_nonunit_t, mirror, (mirror<1, Tri::lower, false, true, true, false, false>), herm, 1, 0, conj, 0) \
  X(herm_lower_unit_t, mirror, (mirror<1, Tri::lower, false, true, true, true, false>), herm, 1, 1, conj, 0)    \
  X(herm_upper_nonunit_t, mirror, (mirror<1, Tri::upper, false, true, true, false, false>), herm, 2, 0, conj, 0) \
  X(herm_upper_unit_t, mirror, (mirror<1, Tri::upper, false, true, true, true, false>), herm, 2, 1, conj, 0)    \
  X(skew_lower_n, full_row, (full_row<1, Tri::lower, false, false, true, false>), skew, 1, 0, n, 0) \
  X(skew_upper_n, full_row, (full_row<1, Tri::upper, false, false, true, false>), skew, 2, 0, n, 0) \
  X(skew_lower_conj, full_row, (full_row<1, Tri::lower, true, true, true, false>), skew, 1, 0, conj, 0)   \
  X(skew_upper_conj, full_row, (full_row<1, Tri::upper, true, true, true, false>), skew, 2, 0, conj, 0)

// Whole-matrix kernels (ten arguments): the transposed and conjugate-
// transposed triangular products, the diagonal and the identity.
#define NUO_SPARSE_CSR1_MV_WHOLE_LIST(X)                                                           \
  X(diag_nonunit_c_whole, whole, (whole<1, Whole::diag, Tri::lower, false, true>), diag, 0, 0, c, 0)     \
  X(tri_lower_nonunit_c_whole, whole, (whole<1, Whole::tri, Tri::lower, false, true>), tri, 1, 0, c, 0)  \
  X(tri_lower_unit_c_whole, whole, (whole<1, Whole::tri, Tri::lower, true, true>), tri, 1, 1, c, 0)      \
  X(tri_upper_nonunit_c_whole, whole, (whole<1, Whole::tri, Tri::upper, false, true>), tri, 2, 0, c, 0)  \
  X(tri_upper_unit_c_whole, whole, (whole<1, Whole::tri, Tri::upper, true, true>), tri, 2, 1, c, 0)      \
  X(diag_nonunit_n_whole, whole, (whole<1, Whole::diag, Tri::lower, false, false>), diag, 0, 0, n, 0)    \
  X(diag_unit_whole, whole, (whole<1, Whole::identity, Tri::lower, true, false>), identity, 0, 1, n, 0)  \
  X(tri_lower_nonunit_t_whole, whole, (whole<1, Whole::tri, Tri::lower, false, false>), tri, 1, 0, t, 0) \
  X(tri_lower_unit_t_whole, whole, (whole<1, Whole::tri, Tri::lower, true, false>), tri, 1, 1, t, 0)     \
  X(tri_upper_nonunit_t_whole, whole, (whole<1, Whole::tri, Tri::upper, false, false>), tri, 2, 0, t, 0) \
  X(tri_upper_unit_t_whole, whole, (whole<1, Whole::tri, Tri::upper, true, false>), tri, 2, 1, t, 0)
