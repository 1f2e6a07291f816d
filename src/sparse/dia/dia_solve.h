// The DIA triangular solves. The substitution runs in blocks of consecutive
// rows whose height h is the distance from the main diagonal to the triangle's
// nearest stored diagonal: no row of a block depends on another row of it, so
// a block is one sweep of independent divisions, and its contribution to the
// rows that depend on it is pushed out by one sweep per stored diagonal.
// One template serves the one-vector and the several-column kernels (a column
// range of a dense matrix; one column for the vector kernels): per column the
// operations and their order are the same. Internal header of src/sparse/dia/.
#pragma once

#include <algorithm>
#include <cstdint>

#include "sparse/common/sparse_common.h"

namespace nuo::sparse::dia {

enum class Op { n, t, c };

struct Solve {
  Op op;
  bool lower;
  bool unit;
};

// The right-hand sides: ncols columns ld apart (one column for the vector
// kernels), rows 0..m-1.
struct Columns {
  cf *base;
  int64_t ld, ncols;
  cf *col(int64_t k) const { return base + k * ld; }
};

// Positions dfirst..dlast (1-based into idiag) name the triangle's diagonals in
// ascending order of offset; dmain the main diagonal (non-unit kernels).
template <Solve S>
void solve(int64_t m, const cf *val, int64_t lval, const int64_t *idiag, const Columns &y, int64_t dfirst,
           int64_t dlast, int64_t dmain) {
  if (m <= 0 || y.ncols <= 0) return;
  const int64_t pos = S.lower ? dlast : dfirst;
  int64_t h = m;
  if (pos != 0 && idiag[pos - 1] != 0) h = S.lower ? -idiag[pos - 1] : idiag[pos - 1];
  // An offset of the wrong sign for the triangle gives no valid block height:
  // the system is then solved as one block of divisions.
  if (h < 1) h = m;
  const int64_t nb = m / h + (m % h > 0 ? 1 : 0);
  if (nb <= 0) return;
  const bool conj = S.op == Op::c;
  const bool top_down = (S.op == Op::n) == S.lower;
  // Diagonal order of the updates: operation n from dfirst up; t and c lower
  // from dlast down, upper from dfirst up.
  const bool descending = S.op != Op::n && S.lower;
  const cf *dmain_vals = dmain > 0 ? val + (dmain - 1) * lval : nullptr;
  for (int64_t blk = 0; blk < nb; ++blk) {
    int64_t r1, r2;  // 1-based, inclusive
    if (top_down) {
      r1 = blk * h + 1;
      r2 = blk + 1 == nb ? m : (blk + 1) * h;
    } else {
      r2 = m - blk * h;
      r1 = blk + 1 == nb ? 1 : r2 - h + 1;
    }
    if constexpr (!S.unit) {
      // Division, rows ascending, columns innermost: the divisor widened once.
      for (int64_t i = r1; i <= r2; ++i) {
        const cf d = conj ? sconj(dmain_vals[i - 1]) : dmain_vals[i - 1];
        for (int64_t k = 0; k < y.ncols; ++k) {
          cf *yi = y.col(k) + (i - 1);
          *yi = cdiv(*yi, d);
        }
      }
    }
    if (blk + 1 == nb || dfirst > dlast) continue;
    for (int64_t step = 0; step <= dlast - dfirst; ++step) {
      const int64_t j = descending ? dlast - step : dfirst + step;
      if (j < 1) continue;
      const int64_t v = idiag[j - 1];
      const cf *a = val + (j - 1) * lval;
      int64_t s_lo, s_hi;
      if (S.op == Op::n) {
        // Target t = s - v takes a_j(t) * y_s.
        s_lo = S.lower ? r1 : std::max(r1, v + 1);
        s_hi = S.lower ? std::min(r2, m + v) : r2;
      } else {
        // Target t = s + v takes a_j(s) * y_s.
        s_lo = S.lower ? std::max(r1, 1 - v) : r1;
        s_hi = S.lower ? r2 : std::min(r2, m - v);
      }
      for (int64_t s = s_lo; s <= s_hi; ++s) {
        const int64_t t = S.op == Op::n ? s - v : s + v;
        const cf av = a[(S.op == Op::n ? t : s) - 1];
        const cf ak = conj ? sconj(av) : av;
        for (int64_t k = 0; k < y.ncols; ++k) {
          cf *col = y.col(k);
          col[t - 1] = col[t - 1] - ak * col[s - 1];
        }
      }
    }
  }
}

// Division by the main diagonal found by scanning idiag for offset 0 (every
// such diagonal, in list order): rows of columns 0..ncols-1.
template <bool Conj>
void diag_solve(int64_t m, const cf *val, int64_t lval, const int64_t *idiag, int64_t ndiag, const Columns &y) {
  if (m <= 0 || y.ncols <= 0) return;
  for (int64_t j = 0; j < ndiag; ++j) {
    if (idiag[j] != 0) continue;
    const cf *d = val + j * lval;
    for (int64_t k = 0; k < y.ncols; ++k) {
      cf *col = y.col(k);
      for (int64_t i = 0; i < m; ++i) col[i] = cdiv(col[i], Conj ? sconj(d[i]) : d[i]);
    }
  }
}

}  // namespace nuo::sparse::dia
