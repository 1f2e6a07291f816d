// Right-side block kernels of the complex solves: X*op(A) = alpha*B in place
// for an n x n triangle A and m rows of B. One template over (element type,
// triangle, operation); the six members of each precision are its instances
// (ztrsm_right_kernels.cpp, ctrsm_right_kernels.cpp).
//
// Row i, column j: x(i, j) = (y(i, j) - sum of x(i, k)*e(k, j)) / d(j), where
// e(k, j) is the element of op(A) in row k, column j (a(k, j) for op N,
// a(j, k) for op T, conj(a(j, k)) for op C), d(j) = e(j, j) (no division for a
// unit diagonal) and y = b, or alpha*b when alpha is not one.
//  - "forward" members (nu, tl, cl) solve the columns first to last and
//    subtract the products in ascending k; "backward" members (tu, cu, nl)
//    solve last to first, subtracting in descending k.
//  - Unrolled bodies for n = 1..8 per diagonal kind and alpha case: the
//    block's entries are read once, every element is divided on its own in the
//    library's division for the precision. On the unit branch without alpha
//    the first-solved column is never written, and the forward members with
//    n = 4..8 subtract the last column's k = n-2 product first, then
//    k = 0..n-3: in double on every row, in single only on the row solved
//    alone (the last row of an odd m).
//  - n >= 9 (never passed by the bottom): a column loop that multiplies by a
//    reciprocal per column rounded to the element precision, in the walk of
//    each member (see right_general).
// Internal header.
#pragma once

#include <cstdint>
#include <type_traits>

#include "blas/level3/ctrsm/solve_arith.h"

namespace nuo::csolve {

enum Op { kOpN = 0, kOpT = 1, kOpC = 2 };

template <class T, bool UPPER, Op OP>
struct RightMember {
  static constexpr bool CONJ = OP == kOpC;
  static constexpr bool FORWARD = (OP == kOpN) == UPPER;
  static T e(const T *a, int64_t lda, int64_t k, int64_t j) {
    if constexpr (OP == kOpN) {
      return a[k + j * lda];
    } else {
      return opel<CONJ>(a[j + k * lda]);
    }
  }
};

template <class T, bool UPPER, Op OP, int N, bool UNIT, bool A1>
void right_rows(int64_t m, T alpha, const T *a, int64_t lda, T *b, int64_t ldb) {
  using Mb = RightMember<T, UPPER, OP>;
  constexpr bool FWD = Mb::FORWARD;
  constexpr bool EXC = FWD && UNIT && A1 && N >= 4;
  // Rows whose last column takes the exception order.
  constexpr bool EXC_ALL_ROWS = sizeof(T) == 16;
  T e[N][N];
  T d[N];
  for (int j = 0; j < N; ++j) {
    for (int k = 0; k < N; ++k)
      if (FWD ? k < j : k > j) e[k][j] = Mb::e(a, lda, k, j);
    if (!UNIT) d[j] = Mb::e(a, lda, j, j);
  }
  if (m < 1) return;
  for (int64_t i = 0; i < m; ++i) {
    T *row = b + i;
    T x[N];
    const bool exc_row = EXC && (EXC_ALL_ROWS || (m % 2 == 1 && i == m - 1));
    for (int jj = 0; jj < N; ++jj) {
      const int j = FWD ? jj : N - 1 - jj;
      if (UNIT && A1 && jj == 0) {
        x[j] = row[j * ldb];  // first-solved column: its own value, not written
        continue;
      }
      T v = A1 ? row[j * ldb] : mul(alpha, row[j * ldb]);
      if constexpr (FWD) {
        if (exc_row && j == N - 1) {
          v = sub(v, mul(x[N - 2], e[N - 2][j]));
          for (int k = 0; k < N - 2; ++k) v = sub(v, mul(x[k], e[k][j]));
        } else {
          for (int k = 0; k < j; ++k) v = sub(v, mul(x[k], e[k][j]));
        }
      } else {
        for (int k = N - 1; k > j; --k) v = sub(v, mul(x[k], e[k][j]));
      }
      if (!UNIT) v = div(v, d[j]);
      row[j * ldb] = v;
      x[j] = v;
    }
  }
}

// General path, n >= 9: column passes, a reciprocal r = 1/d formed once per
// column (extended format, rounded to double) and multiplied.
//  - nu: j = 0..n-1: alpha (unless one), then k = 0..j-1, then r;
//  - nl: j = n-1..0: alpha always, then k = j+1..n-1 ascending, then r;
//  - tu, cu: K = n-1..0: r, then push column K into every earlier column,
//    then alpha (unless one) on column K;
//  - tl, cl: j = 0..n-1: r, then push column j into every later column, then
//    alpha (unless one) on column j.
template <class T, bool UPPER, Op OP>
void right_general(bool unit, int64_t m, int64_t n, T alpha, const T *a, int64_t lda, T *b,
                   int64_t ldb) {
  using Mb = RightMember<T, UPPER, OP>;
  const bool one = is_one(alpha);
  auto col = [&](int64_t j) { return b + j * ldb; };
  auto scale = [&](int64_t j, T s) {
    if (m < 1) return;
    T *c = col(j);
    for (int64_t i = 0; i < m; ++i) c[i] = mul(c[i], s);
  };
  auto recip = [&](int64_t j) { return div(T{1, 0}, Mb::e(a, lda, j, j)); };
  auto push = [&](int64_t src, int64_t dst, T f) {
    const T *s = col(src);
    T *t = col(dst);
    for (int64_t i = 0; i < m; ++i) t[i] = sub(t[i], mul(s[i], f));
  };
  if constexpr (OP == kOpN && UPPER) {
    for (int64_t j = 0; j < n; ++j) {
      if (!one) scale(j, alpha);
      for (int64_t k = 0; k < j; ++k) push(k, j, Mb::e(a, lda, k, j));
      if (!unit) scale(j, recip(j));
    }
  } else if constexpr (OP == kOpN) {
    for (int64_t j = n - 1; j >= 0; --j) {
      scale(j, alpha);
      for (int64_t k = j + 1; k < n; ++k) push(k, j, Mb::e(a, lda, k, j));
      if (!unit) scale(j, recip(j));
    }
  } else if constexpr (UPPER) {
    for (int64_t K = n - 1; K >= 0; --K) {
      if (!unit) scale(K, recip(K));
      for (int64_t j = 0; j < K; ++j) push(K, j, Mb::e(a, lda, K, j));
      if (!one) scale(K, alpha);
    }
  } else {
    for (int64_t j = 0; j < n; ++j) {
      if (!unit) scale(j, recip(j));
      if (m >= 1)
        for (int64_t p = j + 1; p < n; ++p) push(j, p, Mb::e(a, lda, j, p));
      if (!one) scale(j, alpha);
    }
  }
}

template <class T, bool UPPER, Op OP, bool UNIT>
void right_width(int64_t n, int64_t m, T alpha, const T *a, int64_t lda, T *b, int64_t ldb) {
  const bool one = is_one(alpha);
  auto go = [&](auto nconst) {
    constexpr int N = decltype(nconst)::value;
    if (one) {
      right_rows<T, UPPER, OP, N, UNIT, true>(m, alpha, a, lda, b, ldb);
    } else {
      right_rows<T, UPPER, OP, N, UNIT, false>(m, alpha, a, lda, b, ldb);
    }
  };
  switch (n) {
    case 1: return go(std::integral_constant<int, 1>{});
    case 2: return go(std::integral_constant<int, 2>{});
    case 3: return go(std::integral_constant<int, 3>{});
    case 4: return go(std::integral_constant<int, 4>{});
    case 5: return go(std::integral_constant<int, 5>{});
    case 6: return go(std::integral_constant<int, 6>{});
    case 7: return go(std::integral_constant<int, 7>{});
    case 8: return go(std::integral_constant<int, 8>{});
    default: return;
  }
}

template <class T, bool UPPER, Op OP>
void right_kernel(const char *diag, const nuo_int *pm, const nuo_int *pn, const T *palpha,
                  const T *a, const nuo_int *plda, T *b, const nuo_int *pldb) {
  const int64_t n = *pn, lda = *plda, ldb = *pldb;
  if (n == 0) return;
  const bool unit = (*diag & 0xDF) == 'U';
  if (n < 1) return;
  const int64_t m = *pm;
  const T alpha = *palpha;
  if (n > 8) {
    right_general<T, UPPER, OP>(unit, m, n, alpha, a, lda, b, ldb);
  } else if (unit) {
    if (n == 1 && is_one(alpha)) return;
    right_width<T, UPPER, OP, true>(n, m, alpha, a, lda, b, ldb);
  } else {
    right_width<T, UPPER, OP, false>(n, m, alpha, a, lda, b, ldb);
  }
}

}  // namespace nuo::csolve
