// The members of the COO solve families: X(suffix, kind, lower, unit, conj),
// kind tri or diag. Each row gives an sv and an sm kernel in both index bases
// (coo_solve_entries.cpp). Internal header (pure macros).
#pragma once

#define NUO_SPARSE_COO_SOLVE_LIST(X)              \
  X(diag_nonunit, diag, 0, 0, 0)                  \
  X(tri_lower_nonunit, tri, 1, 0, 0)              \
  X(tri_lower_unit, tri, 1, 1, 0)                 \
  X(tri_upper_nonunit, tri, 0, 0, 0)              \
  X(tri_upper_unit, tri, 0, 1, 0)                 \
  X(diag_nonunit_conj, diag, 0, 0, 1)             \
  X(tri_lower_nonunit_conj, tri, 1, 0, 1)         \
  X(tri_lower_unit_conj, tri, 1, 1, 1)            \
  X(tri_upper_nonunit_conj, tri, 0, 0, 1)         \
  X(tri_upper_unit_conj, tri, 0, 1, 1)
