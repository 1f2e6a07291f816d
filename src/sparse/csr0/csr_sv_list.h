// The members of the CSR solve families: one row per kernel, giving the
// name's suffix and the combination behind it. csr0/csr_sv_entries.cpp and
// csr1/csr_sv_entries.cpp expand the lists into the exported kernels of both
// index bases (nuo_sparse_ccsr_sv_b0_<suffix>, nuo_sparse_ccsr_sv_b1_<suffix>).
// Internal header (pure macros).
//
// Row: X(suffix, triangle, unit, op)
//   triangle  lower, upper, diag (the diagonal alone)
//   op        n (as stored), conj (conjugated), t (transposed),
//             c (conjugate-transposed); the diagonal solves take n for n and t,
//             c for c and conj
#pragma once

// One right-hand side (seven arguments).
#define NUO_SPARSE_CSR_SV_VEC_LIST(X)          \
  X(diag_n_vec, diag, 0, n)                    \
  X(diag_c_vec, diag, 0, c)                    \
  X(tri_lower_nonunit_n_vec, lower, 0, n)      \
  X(tri_lower_unit_n_vec, lower, 1, n)         \
  X(tri_upper_nonunit_n_vec, upper, 0, n)      \
  X(tri_upper_unit_n_vec, upper, 1, n)         \
  X(tri_lower_nonunit_conj_vec, lower, 0, conj) \
  X(tri_lower_unit_conj_vec, lower, 1, conj)   \
  X(tri_upper_nonunit_conj_vec, upper, 0, conj) \
  X(tri_upper_unit_conj_vec, upper, 1, conj)   \
  X(tri_lower_nonunit_t_vec, lower, 0, t)      \
  X(tri_lower_unit_t_vec, lower, 1, t)         \
  X(tri_upper_nonunit_t_vec, upper, 0, t)      \
  X(tri_upper_unit_t_vec, upper, 1, t)         \
  X(tri_lower_nonunit_c_vec, lower, 0, c)      \
  X(tri_lower_unit_c_vec, lower, 1, c)         \
  X(tri_upper_nonunit_c_vec, upper, 0, c)      \
  X(tri_upper_unit_c_vec, upper, 1, c)

// A range of columns of a dense matrix (twelve arguments).
#define NUO_SPARSE_CSR_SV_MULTI_LIST(X)           \
  X(diag_n_multi, diag, 0, n)                     \
  X(diag_c_multi, diag, 0, c)                     \
  X(tri_lower_nonunit_n_multi, lower, 0, n)       \
  X(tri_lower_unit_n_multi, lower, 1, n)          \
  X(tri_upper_nonunit_n_multi, upper, 0, n)       \
  X(tri_upper_unit_n_multi, upper, 1, n)          \
  X(tri_lower_nonunit_conj_multi, lower, 0, conj) \
  X(tri_lower_unit_conj_multi, lower, 1, conj)    \
  X(tri_upper_nonunit_conj_multi, upper, 0, conj) \
  X(tri_upper_unit_conj_multi, upper, 1, conj)    \
  X(tri_lower_nonunit_t_multi, lower, 0, t)       \
  X(tri_lower_unit_t_multi, lower, 1, t)          \
  X(tri_upper_nonunit_t_multi, upper, 0, t)       \
  X(tri_upper_unit_t_multi, upper, 1, t)          \
  X(tri_lower_nonunit_c_multi, lower, 0, c)       \
  X(tri_lower_unit_c_multi, lower, 1, c)          \
  X(tri_upper_nonunit_c_multi, upper, 0, c)       \
  X(tri_upper_unit_c_multi, upper, 1, c)
