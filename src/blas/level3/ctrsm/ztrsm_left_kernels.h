// Left-side block kernels of the double-complex solve: op(A)*X = B in place for
// an m x m triangle A (m <= 16 from the bottom) and an m x n block B; alpha is
// never read. One template over (triangle, operation, diagonal kind); the six
// members are its instances (ztrsm_left_kernels.cpp).
//
// e(k, i) is the entry that multiplies the solved row k in row i's equation:
// A(k, i) for op T, conj(A(k, i)) for op C, A(i, k) for op N. A row's value
// after its last update is divided by its diagonal entry in the extended
// format (non-unit) or kept (unit).
//  - tu, cu (rows first to last) and tl, cl (last to first) gather each row
//    from the rows already solved, in ascending k; in tl/cl the second row of
//    a pair takes its partner last. Rows go in pairs, four columns share each
//    read of A; the odd row of an odd m comes last.
//  - The odd row of the single columns (n mod 4 of them) sums in four partial
//    sums in tu (both diagonal kinds) and tl (non-unit only); everywhere else
//    the terms are subtracted one by one.
//  - nu, nl scatter each solved row into the unsolved ones (rows last to
//    first, resp. first to last), so every element takes its terms in the
//    order the rows are solved; grouped and single columns give the same bits.
// Internal header.
#pragma once

#include <cstdint>

#include "blas/level3/ctrsm/right_kernels.h"
#include "blas/level3/ctrsm/solve_arith.h"

namespace nuo::csolve {

using Z = nuo_complex16;

template <bool UPPER, Op OP, bool UNIT>
struct LeftKernel {
  static constexpr bool CONJ = OP == kOpC;
  // Four partial sums for the odd row of the single columns.
  static constexpr bool FOUR_SUMS = OP == kOpT && (UPPER || !UNIT);
  const Z *a;
  int64_t lda, m, ldb;

  Z A(int64_t i, int64_t k) const { return a[i + k * lda]; }
  // Entry multiplying the solved row k in row i's equation.
  Z e(int64_t k, int64_t i) const {
    if constexpr (OP == kOpN) {
      return A(i, k);
    } else {
      return opel<CONJ>(A(k, i));
    }
  }
  Z solve(Z v, int64_t i) const {
    if constexpr (UNIT) {
      return v;
    } else {
      return div(v, e(i, i));
    }
  }

  template <int NC>
  void dot_form(Z *bc) const {
    auto B = [&](int64_t i, int q) -> Z & { return bc[i + q * ldb]; };
    if constexpr (UPPER) {  // rows 0..m-1, pairs (j, j+1), terms k < j
      int64_t j = 0;
      for (; j + 1 < m; j += 2) {
        Z v0[NC], v1[NC];
        for (int q = 0; q < NC; ++q) v0[q] = B(j, q), v1[q] = B(j + 1, q);
        for (int64_t k = 0; k < j; ++k) {
          const Z e0 = e(k, j), e1 = e(k, j + 1);
          for (int q = 0; q < NC; ++q) {
            const Z x = B(k, q);
            v0[q] = sub(v0[q], mul(e0, x));
            v1[q] = sub(v1[q], mul(e1, x));
          }
        }
        const Z ep = e(j, j + 1);
        for (int q = 0; q < NC; ++q) {
          const Z x0 = solve(v0[q], j);
          B(j, q) = x0;
          B(j + 1, q) = solve(sub(v1[q], mul(ep, x0)), j + 1);
        }
      }
      if (j < m) odd_row<NC>(bc, j, 0, j);
    } else {  // rows m-1..0, pairs (i, i-1), terms k > i ascending, partner last
      int64_t i = m - 1;
      for (; i >= 1; i -= 2) {
        Z v0[NC], v1[NC];
        for (int q = 0; q < NC; ++q) v0[q] = B(i, q), v1[q] = B(i - 1, q);
        for (int64_t k = i + 1; k < m; ++k) {
          const Z e0 = e(k, i), e1 = e(k, i - 1);
          for (int q = 0; q < NC; ++q) {
            const Z x = B(k, q);
            v0[q] = sub(v0[q], mul(e0, x));
            v1[q] = sub(v1[q], mul(e1, x));
          }
        }
        const Z ep = e(i, i - 1);
        for (int q = 0; q < NC; ++q) {
          const Z x0 = solve(v0[q], i);
          B(i, q) = x0;
          B(i - 1, q) = solve(sub(v1[q], mul(ep, x0)), i - 1);
        }
      }
      if (i == 0) odd_row<NC>(bc, 0, 1, m);
    }
  }

  // The odd row r gathers the solved rows k0..k1-1 in ascending k.
  template <int NC>
  void odd_row(Z *bc, int64_t r, int64_t k0, int64_t k1) const {
    for (int q = 0; q < NC; ++q) {
      Z *col = bc + q * ldb;
      auto t = [&](int64_t s) { return mul(e(k0 + s, r), col[k0 + s]); };
      Z v = col[r];
      if (FOUR_SUMS && NC == 1) {
        v = sub_four_sums(v, k1 - k0, t);
      } else {
        for (int64_t s = 0; s < k1 - k0; ++s) v = sub(v, t(s));
      }
      col[r] = solve(v, r);
    }
  }

  // Column form: row i solved, then scattered into the unsolved rows.
  template <int NC>
  void column_form(Z *bc) const {
    auto B = [&](int64_t i, int q) -> Z & { return bc[i + q * ldb]; };
    auto step = [&](int64_t i, int64_t r0, int64_t r1) {
      Z x[NC];
      for (int q = 0; q < NC; ++q) x[q] = B(i, q) = solve(B(i, q), i);
      for (int64_t r = r0; r < r1; ++r) {
        const Z f = e(i, r);
        for (int q = 0; q < NC; ++q) B(r, q) = sub(B(r, q), mul(f, x[q]));
      }
    };
    if constexpr (UPPER) {
      for (int64_t i = m - 1; i >= 0; --i) step(i, 0, i);
    } else {
      for (int64_t i = 0; i < m; ++i) step(i, i + 1, m);
    }
  }

  template <int NC>
  void columns(Z *bc) const {
    if constexpr (OP == kOpN) {
      column_form<NC>(bc);
    } else {
      dot_form<NC>(bc);
    }
  }

  void run(Z *b, int64_t n) const {
    const int64_t ng = n - n % 4;
    int64_t c = 0;
    for (; c < ng; c += 4) columns<4>(b + c * ldb);
    for (; c < n; ++c) columns<1>(b + c * ldb);
  }
};

template <bool UPPER, Op OP>
void left_kernel(const char *diag, const nuo_int *pm, const nuo_int *pn, const Z *, const Z *a,
                 const nuo_int *plda, Z *b, const nuo_int *pldb) {
  const int64_t m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  if (m < 1 || n < 1) return;
  if ((*diag & 0xDF) == 'U') {
    LeftKernel<UPPER, OP, true>{a, lda, m, ldb}.run(b, n);
  } else {
    LeftKernel<UPPER, OP, false>{a, lda, m, ldb}.run(b, n);
  }
}

}  // namespace nuo::csolve
