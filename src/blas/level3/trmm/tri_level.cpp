// Start-level and recursion rules of the triangular level table.
#include "blas/level3/trmm/tri_level.h"

extern "C" {

nuo_int nuo_blas_tri_start_left(const nuo_blas_tri_level *table, nuo_int last, nuo_int m) {
  for (nuo_int i = 0; i <= last; ++i)
    if (m >= table[i].row_block) return i;
  // Here m is below every row_block, so level 0 cuts one short block and nuo_blas_tri_bottom_left
  // sends it straight to the bottom.
  return 0;
}

// The test is strict, unlike the left side: with col_block 512 then 64, n = 512 starts at level 1.
nuo_int nuo_blas_tri_start_right(const nuo_blas_tri_level *table, nuo_int last, nuo_int n) {
  for (nuo_int i = 0; i <= last; ++i)
    if (n > table[i].col_block) return i;
  return 0;
}

int nuo_blas_tri_bottom_left(const nuo_blas_tri_level *table, nuo_int level, nuo_int last,
                             nuo_int m) {
  // Stopping at last keeps the driver's level + 1 inside the table.
  return (level == last || m <= table[last].row_block) ? 1 : 0;
}

int nuo_blas_tri_bottom_right(const nuo_blas_tri_level *table, nuo_int level, nuo_int last,
                              nuo_int n) {
  return (level == last || n <= table[last].col_block) ? 1 : 0;
}

}  // extern "C"
