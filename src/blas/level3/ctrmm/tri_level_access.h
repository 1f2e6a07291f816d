// Access to the triangular level table for the complex triangular families:
// the three words each driver reads of a level record (the row extent, the
// column extent and the loop-order word), and the entry's fill of them.
// Internal header.
#pragma once

#include <cstdint>

// Placeholder until the shared record lands.
struct nuo_blas_tri_level {
  int64_t row_block, col_block, loop_order, unused[6];
};

namespace nuo::ctri {

inline int64_t level_rows(const nuo_blas_tri_level *t, int64_t k) { return t[k].row_block; }
inline int64_t level_cols(const nuo_blas_tri_level *t, int64_t k) { return t[k].col_block; }
inline void level_set(nuo_blas_tri_level *t, int64_t k, int64_t rows, int64_t cols,
                      int64_t order) {
  t[k].row_block = rows;
  t[k].col_block = cols;
  t[k].loop_order = order;
}

}  // namespace nuo::ctri
