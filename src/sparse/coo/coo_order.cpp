// The eight COO row-grouping routines (see coo_order.h): one template over
// index base, triangle and diagonal. Counting, then placing: rowcount first
// holds each row's count, then each group's first slot, then (after the
// placing advanced it) the slot past each group, from which the counts are
// taken back, so no memory beyond the caller's arrays is needed.
#include "sparse/coo/coo_order.h"

namespace {

template <int Base, bool Lower, bool NonUnit>
void order(const int64_t *mp, const int64_t *rowind, const int64_t *colind, const int64_t *nnzp, int64_t *diagpos,
           int64_t *rowcount, int64_t *nperm, int64_t *perm, int64_t *ierr) {
  const int64_t m = *mp, nnz = *nnzp;
  *nperm = 0;
  if (m < 1) return;
  if constexpr (NonUnit) {
    // Stored positions count from 1, which leaves 0 free to mean that no diagonal entry has been
    // seen.
    for (int64_t k = 0; k < m; ++k) diagpos[k] = 0;
  }
  auto inside = [](int64_t r, int64_t c) { return Lower ? c < r : c > r; };
  for (int64_t p = 1; p <= nnz; ++p) {
    const int64_t r = rowind[p - 1] - Base, c = colind[p - 1] - Base;
    if (r < 0 || r >= m) continue;
    if (r == c) {
      if constexpr (NonUnit) diagpos[r] = p;
      continue;
    }
    // The triangle test comes before the column check, so a bad column on the unused side is
    // skipped, not reported: with Lower, m = 3 and row 1, column 7 is ignored while column -1 sets
    // ierr to 1.
    if (!inside(r, c)) continue;
    if (c < 0 || c >= m) {
      *ierr = 1;
      return;
    }
    ++rowcount[r];
  }
  if constexpr (NonUnit) {
    for (int64_t k = 0; k < m; ++k)
      if (diagpos[k] == 0) {
        *ierr = 2;
        return;
      }
  }
  int64_t run = 0;
  // Exclusive prefix sum: counts 2, 0, 3 become first slots 0, 2, 2, and run ends at 5.
  for (int64_t k = 0; k < m; ++k) {
    const int64_t cnt = rowcount[k];
    rowcount[k] = run;
    run += cnt;
  }
  *nperm = run;
  for (int64_t p = 1; p <= nnz; ++p) {
    const int64_t r = rowind[p - 1] - Base, c = colind[p - 1] - Base;
    // This filter must accept exactly the entries counted above, or a group would run into the
    // next one. The column range needs no second test, because an entry failing it has already
    // ended the call.
    if (r < 0 || r >= m || r == c || !inside(r, c)) continue;
    perm[rowcount[r]++] = p;
  }
  // Going downwards keeps rowcount[k - 1] an end slot until it has been used: ends 2, 2, 5 give
  // back 2, 0, 3. Going upwards would subtract counts already restored and leave 5 in the last
  // row.
  for (int64_t k = m - 1; k >= 1; --k) rowcount[k] -= rowcount[k - 1];
}

}  // namespace

#define NUO_ORDER_NU(base, tri, lower)                                                                          \
  void nuo_sparse_coo##base##_order_##tri##_nonunit(const int64_t *m, const int64_t *rowind,                    \
                                                    const int64_t *colind, const int64_t *nnz, int64_t *diagpos, \
                                                    int64_t *rowcount, int64_t *nperm, int64_t *perm,            \
                                                    int64_t *ierr) {                                             \
    order<base, lower, true>(m, rowind, colind, nnz, diagpos, rowcount, nperm, perm, ierr);                     \
  }
// The unit members can pass a null diagpos because every access to it is compiled out when NonUnit
// is false.
#define NUO_ORDER_U(base, tri, lower)                                                                            \
  void nuo_sparse_coo##base##_order_##tri##_unit(const int64_t *m, const int64_t *rowind, const int64_t *colind, \
                                                 const int64_t *nnz, int64_t *rowcount, int64_t *nperm,          \
                                                 int64_t *perm, int64_t *ierr) {                                 \
    order<base, lower, false>(m, rowind, colind, nnz, nullptr, rowcount, nperm, perm, ierr);                     \
  }
NUO_ORDER_NU(0, lower, true)
NUO_ORDER_NU(0, upper, false)
NUO_ORDER_NU(1, lower, true)
NUO_ORDER_NU(1, upper, false)
NUO_ORDER_U(0, lower, true)
NUO_ORDER_U(0, upper, false)
NUO_ORDER_U(1, lower, true)
NUO_ORDER_U(1, upper, false)
