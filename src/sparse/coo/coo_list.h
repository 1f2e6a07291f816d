// The members of the COO kernel families: one row per combination, giving the
// name's suffix and the template instance behind it. coo_mv_entries.cpp and
// coo_mm_entries.cpp expand these lists into the exported kernels and the
// member tables that the tests walk. Internal header (pure macros).
//
// Row: X(suffix, kind, triangle, unit, conjugated, whole0, whole1)
//   kind      general, diag, tri, sym, herm, antisym
//   triangle  none, lower, upper
//   whole0/1  1: the zero-based (one-based) member processes entries 1..nnz;
//             0: the range first..last (matrix-vector kernels only).
#pragma once

// Matrix times vector, eleven arguments (X) and the diagonal kind's nine (XD).
#define NUO_SPARSE_COO_MV_LIST(X, XD)                       \
  X(antisym_lower, antisym, lower, 0, 0, 0, 0)              \
  X(antisym_upper, antisym, upper, 0, 0, 0, 0)              \
  X(general, general, none, 0, 0, 1, 0)                     \
  X(herm_lower_nonunit, herm, lower, 0, 0, 0, 0)            \
  X(herm_lower_unit, herm, lower, 1, 0, 0, 0)               \
  X(herm_upper_nonunit, herm, upper, 0, 0, 0, 0)            \
  X(herm_upper_unit, herm, upper, 1, 0, 0, 0)               \
  X(sym_lower_nonunit, sym, lower, 0, 0, 0, 0)              \
  X(sym_lower_unit, sym, lower, 1, 0, 0, 0)                 \
  X(sym_upper_nonunit, sym, upper, 0, 0, 0, 0)              \
  X(sym_upper_unit, sym, upper, 1, 0, 0, 0)                 \
  X(tri_lower_nonunit, tri, lower, 0, 0, 1, 1)              \
  X(tri_lower_unit, tri, lower, 1, 0, 1, 1)                 \
  X(tri_upper_nonunit, tri, upper, 0, 0, 1, 1)              \
  X(tri_upper_unit, tri, upper, 1, 0, 1, 1)                 \
  X(antisym_lower_conj, antisym, lower, 0, 1, 0, 0)         \
  X(antisym_upper_conj, antisym, upper, 0, 1, 0, 0)         \
  X(general_conj, general, none, 0, 1, 1, 0)                \
  X(sym_lower_nonunit_conj, sym, lower, 0, 1, 0, 0)         \
  X(sym_lower_unit_conj, sym, lower, 1, 1, 0, 0)            \
  X(sym_upper_nonunit_conj, sym, upper, 0, 1, 0, 0)         \
  X(sym_upper_unit_conj, sym, upper, 1, 1, 0, 0)            \
  X(tri_lower_nonunit_conj, tri, lower, 0, 1, 1, 1)         \
  X(tri_lower_unit_conj, tri, lower, 1, 1, 1, 1)            \
  X(tri_upper_nonunit_conj, tri, upper, 0, 1, 1, 1)         \
  X(tri_upper_unit_conj, tri, upper, 1, 1, 1, 1)            \
  XD(diag_nonunit, diag, none, 0, 0, 1, 1)                  \
  XD(diag_unit, diag, none, 1, 0, 1, 1)                     \
  XD(diag_nonunit_conj, diag, none, 0, 1, 1, 1)

// Matrix times dense matrix (fourteen arguments); whole0/1 unused (every
// member takes all entries and a range of columns).
#define NUO_SPARSE_COO_MM_LIST(X)                           \
  X(antisym_lower, antisym, lower, 0, 0, 1, 1)              \
  X(antisym_upper, antisym, upper, 0, 0, 1, 1)              \
  X(diag_nonunit, diag, none, 0, 0, 1, 1)                   \
  X(diag_unit, diag, none, 1, 0, 1, 1)                      \
  X(general, general, none, 0, 0, 1, 1)                     \
  X(herm_lower_nonunit, herm, lower, 0, 0, 1, 1)            \
  X(herm_lower_unit, herm, lower, 1, 0, 1, 1)               \
  X(herm_upper_nonunit, herm, upper, 0, 0, 1, 1)            \
  X(herm_upper_unit, herm, upper, 1, 0, 1, 1)               \
  X(sym_lower_nonunit, sym, lower, 0, 0, 1, 1)              \
  X(sym_lower_unit, sym, lower, 1, 0, 1, 1)                 \
  X(sym_upper_nonunit, sym, upper, 0, 0, 1, 1)              \
  X(sym_upper_unit, sym, upper, 1, 0, 1, 1)                 \
  X(tri_lower_nonunit, tri, lower, 0, 0, 1, 1)              \
  X(tri_lower_unit, tri, lower, 1, 0, 1, 1)                 \
  X(tri_upper_nonunit, tri, upper, 0, 0, 1, 1)              \
  X(tri_upper_unit, tri, upper, 1, 0, 1, 1)                 \
  X(antisym_lower_conj, antisym, lower, 0, 1, 1, 1)         \
  X(antisym_upper_conj, antisym, upper, 0, 1, 1, 1)         \
  X(diag_nonunit_conj, diag, none, 0, 1, 1, 1)              \
  X(general_conj, general, none, 0, 1, 1, 1)                \
  X(sym_lower_nonunit_conj, sym, lower, 0, 1, 1, 1)         \
  X(sym_lower_unit_conj, sym, lower, 1, 1, 1, 1)            \
  X(sym_upper_nonunit_conj, sym, upper, 0, 1, 1, 1)         \
  X(sym_upper_unit_conj, sym, upper, 1, 1, 1, 1)            \
  X(tri_lower_nonunit_conj, tri, lower, 0, 1, 1, 1)         \
  X(tri_lower_unit_conj, tri, lower, 1, 1, 1, 1)            \
  X(tri_upper_nonunit_conj, tri, upper, 0, 1, 1, 1)         \
  X(tri_upper_unit_conj, tri, upper, 1, 1, 1, 1)
