// Grouping of COO entries by row for the triangular solves. Internal header.
//
// Each routine counts the entries of every row that lie strictly inside its
// triangle (column below the row for lower, above for upper) into rowcount
// (cleared by the caller), then places their positions (counted from 1) in
// perm, grouped by row from the first slot in increasing row order, each group
// in storage order; nperm is the number of slots filled. The non-unit routines
// record in diagpos[k] the position of the last diagonal entry of row k.
// Slot k of rowcount and diagpos belongs to the row with stored index k
// (zero-based set) or k + 1 (one-based set).
//
// ierr becomes nonzero, and no output is to be used, when a non-unit row has
// no diagonal entry (2) or when an entry of a row of the matrix that the
// member would use (inside the triangle or on the diagonal) names a column
// outside it (1). Entries of rows outside the matrix are ignored.
#pragma once

#include <cstdint>

#define NUO_COO_ORDER_NONUNIT(name)                                                                   \
  void name(const int64_t *m, const int64_t *rowind, const int64_t *colind, const int64_t *nnz,     \
            int64_t *diagpos, int64_t *rowcount, int64_t *nperm, int64_t *perm, int64_t *ierr);
#define NUO_COO_ORDER_UNIT(name)                                                                      \
  void name(const int64_t *m, const int64_t *rowind, const int64_t *colind, const int64_t *nnz,     \
            int64_t *rowcount, int64_t *nperm, int64_t *perm, int64_t *ierr);

NUO_COO_ORDER_NONUNIT(nuo_sparse_coo0_order_lower_nonunit)
NUO_COO_ORDER_NONUNIT(nuo_sparse_coo0_order_upper_nonunit)
NUO_COO_ORDER_NONUNIT(nuo_sparse_coo1_order_lower_nonunit)
NUO_COO_ORDER_NONUNIT(nuo_sparse_coo1_order_upper_nonunit)
NUO_COO_ORDER_UNIT(nuo_sparse_coo0_order_lower_unit)
NUO_COO_ORDER_UNIT(nuo_sparse_coo0_order_upper_unit)
NUO_COO_ORDER_UNIT(nuo_sparse_coo1_order_lower_unit)
NUO_COO_ORDER_UNIT(nuo_sparse_coo1_order_upper_unit)

#undef NUO_COO_ORDER_NONUNIT
#undef NUO_COO_ORDER_UNIT
