// The members of the DIA product families, one row per combination: the
// name's suffix (type, triangle, diagonal kind, operation n as stored, t
// transposed, c conjugate-transposed) and the member's description
// (dia_frame.h). dia_products.cpp expands the list into the exported
// matrix-vector and matrix-matrix kernels; the tests walk the same list.
// Internal header (pure macros).
//
// Row: X(suffix, walk, tri, strict, unit, mirror, conj_direct, conj_mirror, main_plain, diag_kind)
#pragma once

// A row is plain data: dia_products.cpp passes a macro as X, which pastes the suffix into two
// function names and turns the other columns into a Member. Tri is 1 in lower rows, 2 in upper
// rows and 0 for gen and diag; mirror is -1 for skew, 1 for sym and herm, otherwise 0. Unit rows
// also set strict. There are no transposed sym or conjugate-transposed herm rows, since those
// operations equal the matrix as stored; herm_lower_unit_t therefore walks stored and swaps the
// two conjugation flags of herm_lower_unit_n. Group labels need block comments, because a line
// comment would swallow the continued rows.
#define NUO_SPARSE_DIA_LIST(X)                                                        \
  /* conjugate-transposed */                                                          \
  X(skew_lower_c, stored, 1, 1, 0, -1, 1, 1, 0, 0)                                    \
  X(skew_upper_c, stored, 2, 1, 0, -1, 1, 1, 0, 0)                                    \
  X(diag_c, stored, 0, 0, 0, 0, 1, 0, 0, 1)                                           \
  X(gen_c, transposed, 0, 0, 0, 0, 1, 0, 0, 0)                                        \
  X(sym_lower_nonunit_c, stored, 1, 0, 0, 1, 1, 1, 0, 0)                              \
  X(sym_lower_unit_c, stored, 1, 1, 1, 1, 1, 1, 0, 0)                                 \
  X(sym_upper_nonunit_c, stored, 2, 0, 0, 1, 1, 1, 0, 0)                              \
  X(sym_upper_unit_c, stored, 2, 1, 1, 1, 1, 1, 0, 0)                                 \
  X(tri_lower_nonunit_c, transposed, 1, 0, 0, 0, 1, 0, 0, 0)                          \
  X(tri_lower_unit_c, transposed, 1, 1, 1, 0, 1, 0, 0, 0)                             \
  X(tri_upper_nonunit_c, transposed, 2, 0, 0, 0, 1, 0, 0, 0)                          \
  X(tri_upper_unit_c, transposed, 2, 1, 1, 0, 1, 0, 0, 0)                             \
  /* as stored */                                                                     \
  X(skew_lower_n, stored, 1, 1, 0, -1, 0, 0, 0, 0)                                    \
  X(skew_upper_n, stored, 2, 1, 0, -1, 0, 0, 0, 0)                                    \
  X(diag_n, stored, 0, 0, 0, 0, 0, 0, 0, 1)                                           \
  X(gen_n, stored, 0, 0, 0, 0, 0, 0, 0, 0)                                            \
  X(herm_lower_nonunit_n, stored, 1, 0, 0, 1, 0, 1, 1, 0)                             \
  X(herm_lower_unit_n, stored, 1, 1, 1, 1, 0, 1, 1, 0)                                \
  X(herm_upper_nonunit_n, stored, 2, 0, 0, 1, 0, 1, 1, 0)                             \
  X(herm_upper_unit_n, stored, 2, 1, 1, 1, 0, 1, 1, 0)                                \
  X(sym_lower_nonunit_n, stored, 1, 0, 0, 1, 0, 0, 0, 0)                              \
  X(sym_lower_unit_n, stored, 1, 1, 1, 1, 0, 0, 0, 0)                                 \
  X(sym_upper_nonunit_n, stored, 2, 0, 0, 1, 0, 0, 0, 0)                              \
  X(sym_upper_unit_n, stored, 2, 1, 1, 1, 0, 0, 0, 0)                                 \
  X(tri_lower_nonunit_n, stored, 1, 0, 0, 0, 0, 0, 0, 0)                              \
  X(tri_lower_unit_n, stored, 1, 1, 1, 0, 0, 0, 0, 0)                                 \
  X(tri_upper_nonunit_n, stored, 2, 0, 0, 0, 0, 0, 0, 0)                              \
  X(tri_upper_unit_n, stored, 2, 1, 1, 0, 0, 0, 0, 0)                                 \
  /* transposed */                                                                    \
  X(skew_upper_t, transposed, 2, 1, 0, -1, 0, 0, 0, 0)                                \
  X(skew_lower_t, transposed, 1, 1, 0, -1, 0, 0, 0, 0)                                \
  X(gen_t, transposed, 0, 0, 0, 0, 0, 0, 0, 0)                                        \
  X(herm_lower_nonunit_t, stored, 1, 0, 0, 1, 1, 0, 1, 0)                             \
  X(herm_lower_unit_t, stored, 1, 1, 1, 1, 1, 0, 1, 0)                                \
  X(herm_upper_nonunit_t, stored, 2, 0, 0, 1, 1, 0, 1, 0)                             \
  X(herm_upper_unit_t, stored, 2, 1, 1, 1, 1, 0, 1, 0)                                \
  X(tri_lower_nonunit_t, transposed, 1, 0, 0, 0, 0, 0, 0, 0)                          \
  X(tri_lower_unit_t, transposed, 1, 1, 1, 0, 0, 0, 0, 0)                             \
  X(tri_upper_nonunit_t, transposed, 2, 0, 0, 0, 0, 0, 0, 0)                          \
  X(tri_upper_unit_t, transposed, 2, 1, 1, 0, 0, 0, 0, 0)
