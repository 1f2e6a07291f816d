// The level table of the recursive triangular drivers (multiply and solve,
// real and complex). An entry builds one table on its stack per call: one
// record per recursion level, level 0 holding the largest blocks, and the
// index of the last level. It picks the start level from the problem size
// with nuo_blas_tri_start_left/right and hands the drivers the start level by
// value, the last index by pointer and the records. A driver at level i cuts
// its triangle into diagonal blocks of its level's order and asks
// nuo_blas_tri_bottom_left/right once per call whether those blocks go to the
// bottom routine or to the next level.
//
// Every family reads the records through the named fields below; the record
// keeps nine 64-bit words in a fixed order so that each family's values stand
// in the same place.
//
// Internal header: included by the triangular multiply and solve families.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// One level of the table.
typedef struct nuo_blas_tri_level {
  // Left side: order of the diagonal blocks of A (the row blocks of B).
  // Right side: height of the row strips of B; -1 means all m rows at once.
  nuo_int row_block;
  // Left side: width of the column strips of B.
  // Right side: order of the diagonal blocks of A (the column blocks of B).
  nuo_int col_block;
  // Loop order, 0 or 1, the same at every level of one call. The real and
  // complex multiplies and solves store 1 on the left when A is applied
  // transposed and 1 on the right when A is applied untransposed; with the
  // triangle it decides the direction of a driver's sweep.
  nuo_int loop_order;
  // The multiply frame's packed-A area: where the double left multiply bottom
  // copies its diagonal triangle and the double solve bottoms pack theirs.
  void *tri_buffer;
  // Not used by any family; keeps the following words in their places.
  nuo_int reserved;
  // The frame's packed-B area: the double solve bottoms' panel buffer.
  void *panel_buffer;
  // Double right-side solve: the stride of its packed panels (1024).
  nuo_int pack_stride;
  // The frame's third work address: the double left multiply bottom hands it
  // to its block kernel.
  void *kernel_work;
  // 1 for a left-side table, 0 for a right-side table; informative only.
  nuo_int side_left;
} nuo_blas_tri_level;

// The most levels any family uses (the single-complex right solve uses four).
enum { NUO_BLAS_TRI_MAX_LEVELS = 4 };

// A table as an entry keeps it on its stack: the records and the last index.
// Drivers receive `level` (the records) and `&last`.
typedef struct nuo_blas_tri_table {
  nuo_blas_tri_level level[NUO_BLAS_TRI_MAX_LEVELS];
  nuo_int last;
} nuo_blas_tri_table;

// Start level of a left-side call: the first level i = 0 ... last with
// m >= row_block of level i; 0 when no level qualifies.
nuo_int nuo_blas_tri_start_left(const nuo_blas_tri_level *table, nuo_int last, nuo_int m);
// Start level of a right-side call: the first level i = 0 ... last with
// n > col_block of level i; 0 when no level qualifies.
nuo_int nuo_blas_tri_start_right(const nuo_blas_tri_level *table, nuo_int last, nuo_int n);

// Recursion rule, decided once per driver call: nonzero when a left driver at
// `level` with m rows sends its diagonal blocks to the bottom (level is the
// last one, or m is at most row_block of the last level), zero when it sends
// them to itself at level + 1.
int nuo_blas_tri_bottom_left(const nuo_blas_tri_level *table, nuo_int level, nuo_int last,
                             nuo_int m);
// The same for a right driver with n columns against col_block of the last level.
int nuo_blas_tri_bottom_right(const nuo_blas_tri_level *table, nuo_int level, nuo_int last,
                              nuo_int n);

}  // extern "C"
