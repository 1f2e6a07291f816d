// Left-side block kernels of the single-complex solve: op(A)*X = B in place for
// an m x m triangle A (m <= 8 from the bottom) and an m x n block B; alpha is
// never read. One template over (triangle, operation, diagonal kind); the six
// members are its instances (ctrsm_left_kernels.cpp).
//
// Columns go in groups of four (each read of A serves four columns), then the
// n mod 4 remaining columns one at a time; the two schemes fix different
// summation orders, so a column's bits can depend on where it falls:
//  - nu (rows bottom to top, column form): a group solves row pairs (lo, hi)
//    and pushes both into the rows above, the term of row hi first, except on
//    a unit diagonal for the rows handled two per vector (k < 2*(lo/2)), which
//    take the term of row lo first; single columns push row by row (hi first).
//  - nl (rows top to bottom, column form): every row takes its terms in the
//    order the rows are solved, in both schemes.
//  - tu, cu (rows top to bottom) and tl, cl (bottom to top), dot-product form
//    in row pairs, the pair's second row taking its partner last: a group sums
//    each pair's terms in two lanes; single columns do so too, except for 3, 4
//    or 5 row pairs (m = 6..11), which sum in one chain. The odd row of an odd
//    m: one two-lane sum in a group; in single columns the eight-term split
//    (tu, cu; tl, cl with a non-unit diagonal) or one chain (tl, cl, unit).
// Divisions: the single-complex quotient formed in double, rounded once.
// Internal header.
#pragma once

#include <cstdint>

#include "blas/level3/ctrsm/right_kernels.h"
#include "blas/level3/ctrsm/solve_arith.h"

namespace nuo::csolve {

using C8 = nuo_complex8;

template <bool UPPER, Op OP, bool UNIT>
struct CLeftKernel {
  static constexpr bool CONJ = OP == kOpC;
  const C8 *a;
  int64_t lda, m, ldb;

  C8 A(int64_t i, int64_t k) const { return a[i + k * lda]; }
  // Entry multiplying the solved row k in row i's equation: op(A)(i, k).
  C8 e(int64_t k, int64_t i) const {
    if constexpr (OP == kOpN) {
      return A(i, k);
    } else {
      return opel<CONJ>(A(k, i));
    }
  }
  C8 solve(C8 v, int64_t i) const {
    if constexpr (UNIT) {
      return v;
    } else {
      return div(v, e(i, i));
    }
  }

  // ---- column form (op N) -------------------------------------------------------------
  template <int NC>
  void nu_group(C8 *bc) const {
    auto B = [&](int64_t i, int q) -> C8 & { return bc[i + q * ldb]; };
    for (int64_t lo = m - 2; lo >= 0; lo -= 2) {
      const int64_t hi = lo + 1;
      C8 xh[NC], xl[NC];
      const C8 ep = A(lo, hi);
      for (int q = 0; q < NC; ++q) {
        xh[q] = B(hi, q) = solve(B(hi, q), hi);
        xl[q] = B(lo, q) = solve(sub(B(lo, q), mul(ep, xh[q])), lo);
      }
      const int64_t vec_rows = UNIT ? lo / 2 * 2 : 0;
      for (int64_t k = 0; k < lo; ++k) {
        const C8 el = A(k, lo), eh = A(k, hi);
        for (int q = 0; q < NC; ++q) {
          if (k < vec_rows) {
            B(k, q) = sub(sub(B(k, q), mul(el, xl[q])), mul(eh, xh[q]));
          } else {
            B(k, q) = sub(sub(B(k, q), mul(eh, xh[q])), mul(el, xl[q]));
          }
        }
      }
    }
    if (m % 2 == 1)
      for (int q = 0; q < NC; ++q) B(0, q) = solve(B(0, q), 0);
  }

  // Row by row in the order of solution, each solved row pushed at once.
  template <int NC>
  void column_form(C8 *bc) const {
    auto B = [&](int64_t i, int q) -> C8 & { return bc[i + q * ldb]; };
    auto step = [&](int64_t i, int64_t r0, int64_t r1) {
      C8 x[NC];
      for (int q = 0; q < NC; ++q) x[q] = B(i, q) = solve(B(i, q), i);
      for (int64_t r = r0; r < r1; ++r) {
        const C8 f = e(i, r);
        for (int q = 0; q < NC; ++q) B(r, q) = sub(B(r, q), mul(f, x[q]));
      }
    };
    if constexpr (UPPER) {
      for (int64_t i = m - 1; i >= 0; --i) step(i, 0, i);
    } else {
      for (int64_t i = 0; i < m; ++i) step(i, i + 1, m);
    }
  }

  // ---- dot-product form (op T, C) -----------------------------------------------------
  // Sum of v and the terms of rows k0..k0+u-1 (ascending) for row i of column q.
  template <class F>
  static C8 pair_sum(bool chained, C8 v, int64_t u, F t) {
    return chained ? sub_chain(v, u, t) : sub_two_lanes(v, 0, u, t);
  }

  template <int NC>
  void dot_form(C8 *bc) const {
    auto B = [&](int64_t i, int q) -> C8 & { return bc[i + q * ldb]; };
    const int64_t pairs = m / 2;
    const bool chained = NC == 1 && pairs >= 3 && pairs <= 5;
    for (int64_t p = 0; p < pairs; ++p) {
      // First-solved row f and its partner g of the pair; the solved rows that
      // feed them are k0 .. k0+u-1.
      const int64_t f = UPPER ? 2 * p : m - 1 - 2 * p;
      const int64_t g = UPPER ? f + 1 : f - 1;
      const int64_t k0 = UPPER ? 0 : f + 1, u = UPPER ? f : m - 1 - f;
      const C8 ep = e(f, g);
      for (int q = 0; q < NC; ++q) {
        C8 *col = bc + q * ldb;
        const C8 sf = pair_sum(chained, col[f], u, [&](int64_t s) { return mul(e(k0 + s, f), col[k0 + s]); });
        const C8 sg = pair_sum(chained, col[g], u, [&](int64_t s) { return mul(e(k0 + s, g), col[k0 + s]); });
        const C8 xf = solve(sf, f);
        B(f, q) = xf;
        B(g, q) = solve(sub(sg, mul(ep, xf)), g);
      }
    }
    if (m % 2 == 1) {
      const int64_t r = UPPER ? m - 1 : 0, k0 = UPPER ? 0 : 1, u = m - 1;
      for (int q = 0; q < NC; ++q) {
        C8 *col = bc + q * ldb;
        auto t = [&](int64_t s) { return mul(e(k0 + s, r), col[k0 + s]); };
        C8 v;
        if (NC == 4) {
          v = sub_two_lanes(col[r], 0, u, t);
        } else if (!UPPER && UNIT) {
          v = sub_chain(col[r], u, t);
        } else {
          v = sub_split8(col[r], u, t);
        }
        col[r] = solve(v, r);
      }
    }
  }

  template <int NC>
  void columns(C8 *bc) const {
    if constexpr (OP != kOpN) {
      dot_form<NC>(bc);
    } else if constexpr (UPPER) {
      if constexpr (NC == 4) {
        nu_group<NC>(bc);
      } else {
        column_form<NC>(bc);
      }
    } else {
      column_form<NC>(bc);
    }
  }

  void run(C8 *b, int64_t n) const {
    const int64_t ng = n - n % 4;
    int64_t c = 0;
    for (; c < ng; c += 4) columns<4>(b + c * ldb);
    for (; c < n; ++c) columns<1>(b + c * ldb);
  }
};

template <bool UPPER, Op OP>
void cleft_kernel(const char *diag, const nuo_int *pm, const nuo_int *pn, const C8 *,
                  const C8 *a, const nuo_int *plda, C8 *b, const nuo_int *pldb) {
  const int64_t m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  if (m < 1 || n < 1) return;
  if ((*diag & 0xDF) == 'U') {
    CLeftKernel<UPPER, OP, true>{a, lda, m, ldb}.run(b, n);
  } else {
    CLeftKernel<UPPER, OP, false>{a, lda, m, ldb}.run(b, n);
  }
}

}  // namespace nuo::csolve
