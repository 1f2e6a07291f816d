// Choice of the solve shape and its orders for each CSR solve kernel, by index
// base, triangle, diagonal and operation. Included by the two entry files.
// Internal header.
//
//                       zero-based (b0)               one-based (b1)
// one vector, n/conj    lower: running sum, quotient; upper: blocks of eight,
//                       then a pair, then one; quotient (both bases)
// one vector, t/c       x[c] + a*(-x[i]);             x[c] - a*x[i];
//                       upper rows in blocks of 2000  upper in blocks of 10000
// columns, n/conj lower accumulator row (both bases), reciprocal
// columns, n/conj upper blocks of eight, then one     blocks of eight, a pair,
//                       by one; reciprocal            one; reciprocal
// columns, t/c          x[c] - a*x[i], quotient, upper rows in blocks of 2000
// diagonal              alpha/op(d) once per row, multiplied in
// Dense matrices: b0 by rows, b1 by columns. Column numbers: b0 vector
// indx + 1, b0 columns indx + 1 - coloff, b1 vector indx, b1 columns
// indx + shift.
#pragma once

#include <cstdint>

#include "sparse/csr0/csr_sv.h"

namespace nuo::sparse::csrsv {

enum class Tri { lower, upper, diag };
enum class Op { n, conj, t, c };

inline constexpr int64_t kNoBlocks = INT64_MAX;

template <int Base, Tri T, bool U, Op O>
void run_vec(int64_t m, const cf &alpha, const cf *val, const int64_t *indx, const int64_t *pntrb,
             const int64_t *pntre, cf *x) {
  if (m < 1) return;
  const Mat A{val, indx, csr_rows(pntrb, pntre), Base == 0 ? 1 : 0};
  const Vec X{x};
  constexpr bool C = O == Op::conj || O == Op::c;
  constexpr bool L = T == Tri::lower;
  if constexpr (T == Tri::diag) {
    diag_solve<C>(m, alpha, A, X, 1, 1);
  } else if constexpr (O == Op::n || O == Op::conj) {
    row_solve<L, U, C, L ? Sum::seq : Sum::blk8pair, Div::quot, false>(m, A, X, 1, 1, kNoBlocks);
  } else {
    col_solve<L, U, C, Base == 0 ? Upd::addneg : Upd::sub, false>(m, A, X, 1, 1, Base == 0 ? 2000 : 10000);
  }
}

template <int Base, Tri T, bool U, Op O>
void run_multi(int64_t first, int64_t last, int64_t m, int64_t n, const cf &alpha, const cf *val,
               const int64_t *indx, const int64_t *pntrb, const int64_t *pntre, cf *b, int64_t ldb,
               int64_t off) {
  constexpr bool C = O == Op::conj || O == Op::c;
  constexpr bool L = T == Tri::lower;
  const int64_t shift = Base == 0 ? 1 - off : off;
  // Row i, column j at b[(i-1)*rs + (j-1)*cs].
  const int64_t rs = Base == 0 ? ldb : 1, cs = Base == 0 ? 1 : ldb;
  if constexpr (L && (O == Op::n || O == Op::conj)) {
    if (m < 1) {  // the accumulator row is still taken and released
      nuo_serv_scratch_free(nuo_serv_scratch_malloc(n > INT64_MAX / 8 ? -1 : 8 * n, 128));
      return;
    }
    const Mat A{val, indx, csr_rows(pntrb, pntre), shift};
    lower_multi<U, C>(first, last, m, n, A, b, rs, cs);
    return;
  }
  if (m < 1 || last < first) return;
  const Mat A{val, indx, csr_rows(pntrb, pntre), shift};
  auto go = [&](const auto &B) {
    if constexpr (T == Tri::diag) {
      diag_solve<C>(m, alpha, A, B, first, last);
    } else if constexpr (O == Op::n || O == Op::conj) {
      row_solve<false, U, C, Base == 0 ? Sum::blk8 : Sum::blk8pair, Div::recip, true>(m, A, B, first, last, 2000);
    } else {
      col_solve<L, U, C, Upd::sub, true>(m, A, B, first, last, 2000);
    }
  };
  if constexpr (Base == 0) {
    go(RowMajor{b, ldb});
  } else {
    go(ColMajor{b, ldb});
  }
}

}  // namespace nuo::sparse::csrsv
