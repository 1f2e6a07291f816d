// Right narrow kernels of the complex triangular multiply: B := alpha*B*op(A)
// in place for an m x n block B and an n x n triangle A. One template over
// (element type, triangle, operation); the six members of each precision are
// its instances (right_kernels_c.cpp, right_kernels_z.cpp).
//
// New column j is the sum over the feeding columns k of c(k, j)*B(:, k), where
// c(k, j) = alpha*M(k, j) and M(k, j) is the element of op(A) in row k, column
// j. The feeding columns are 0..j (nu, tl, cl: the diagonal term last) or
// j..n-1 (nl, tu, cu: the diagonal term first); each sum runs left to right in
// increasing k, the first term not added to anything.
//
// n = 1..8 (the only widths the library passes): an unrolled body per n and
// per diagonal kind, alpha folded into the coefficients once per call (not at
// all when alpha is exactly one), every coefficient read from A before the
// first row. A row step loads every old value of its rows before it stores a
// new one, so the rows do not depend on the step that handles them (single
// precision takes two rows per vector, then the last odd row alone).
//  - unit diagonal: the diagonal term is alpha*x_j, or x_j itself when alpha
//    is one, and then the own column (fed by itself alone) is not written;
//  - n = 1 goes to the level-1 scaling, and n = 2 with a unit diagonal and
//    alpha one to the level-1 axpy.
// n > 8: a general column loop with every coefficient multiplied out as
// alpha*M(k, j), in the walk order documented at right_general.
// Internal header.
#pragma once

#include <cstdint>

#include "blas/level1/level1.h"
#include "blas/level3/ctrmm/cx_vec.h"
#include "blas/level3/ctrmm/left_kernels.h"

namespace nuo::ctri {

inline void l1_scal(int64_t n, nuo_complex8 s, nuo_complex8 *x) { nuo_l1_cscal(n, s, x, 1); }
inline void l1_scal(int64_t n, nuo_complex16 s, nuo_complex16 *x) { nuo_l1_zscal(n, s, x, 1); }
inline void l1_axpy(int64_t n, nuo_complex8 s, const nuo_complex8 *x, nuo_complex8 *y) {
  nuo_l1_caxpy(n, s, x, 1, y, 1);
}
inline void l1_axpy(int64_t n, nuo_complex16 s, const nuo_complex16 *x, nuo_complex16 *y) {
  nuo_l1_zaxpy(n, s, x, 1, y, 1);
}

template <class T, bool UPPER, Op OP>
struct RightMember {
  static constexpr bool CONJ = OP == kOpC;
  // Feeding columns 0..j (true) or j..n-1 (false).
  static constexpr bool LOW = (OP == kOpN) == UPPER;
  // M(k, j): the element of op(A) in row k, column j.
  static T M(const T *a, int64_t lda, int64_t k, int64_t j) {
    if constexpr (OP == kOpN) {
      return a[k + j * lda];
    } else {
      return opel<CONJ>(a[j + k * lda]);
    }
  }
  static int64_t first(int64_t j) { return LOW ? 0 : j; }
  static int64_t end(int64_t j, int64_t n) { return LOW ? j + 1 : n; }
};

// Unrolled body for one n, diagonal kind and alpha case.
template <class T, bool UPPER, Op OP, int N, bool UNIT, bool A1>
void right_rows(int64_t m, const T &alpha, const T *a, int64_t lda, T *b, int64_t ldb) {
  using X = Cx<T>;
  using V = typename X::V;
  using Coef = typename X::Coef;
  using Mb = RightMember<T, UPPER, OP>;
  constexpr int OWN = Mb::LOW ? 0 : N - 1;
  Coef c[N][N];
  for (int j = 0; j < N; ++j)
    for (int k = int(Mb::first(j)); k < int(Mb::end(j, N)); ++k) {
      if (UNIT && k == j) continue;
      const T e = Mb::M(a, lda, k, j);
      c[k][j] = X::coef(A1 ? e : cmul(e, alpha));
    }
  const Coef al = X::coef(alpha);
  if (m < 1) return;

  auto step = [&](int64_t i, auto ld, auto st) {
    V x[N];
    for (int k = 0; k < N; ++k) x[k] = ld(b + i + k * ldb);
    for (int j = 0; j < N; ++j) {
      if (UNIT && A1 && j == OWN) continue;
      V y = X::zero();
      for (int k = int(Mb::first(j)); k < int(Mb::end(j, N)); ++k) {
        V t;
        if (UNIT && k == j) {
          t = A1 ? x[j] : X::mul(x[j], al);
        } else {
          t = X::mul(x[k], c[k][j]);
        }
        y = k == int(Mb::first(j)) ? t : X::add(y, t);
      }
      st(b + i + j * ldb, y);
    }
  };
  const int64_t mw = m - m % X::W;
  int64_t i = 0;
  for (; i < mw; i += X::W) step(i, X::load, X::store);
  for (; i < m; ++i) step(i, X::load1, X::store1);
}

// y(0..m-1) := y + x*c (column passes of the general form).
template <class T>
inline void col_axpy(int64_t m, typename Cx<T>::Coef c, const T *x, T *y) {
  using X = Cx<T>;
  const int64_t mw = m - m % X::W;
  int64_t i = 0;
  for (; i < mw; i += X::W) X::store(y + i, X::add(X::load(y + i), X::mul(X::load(x + i), c)));
  for (; i < m; ++i) X::store1(y + i, X::add(X::load1(y + i), X::mul(X::load1(x + i), c)));
}
template <class T>
inline void col_scale(int64_t m, T d, T *y) {
  using X = Cx<T>;
  const typename X::Coef c = X::coef(d);
  const int64_t mw = m - m % X::W;
  int64_t i = 0;
  for (; i < mw; i += X::W) X::store(y + i, X::mul(X::load(y + i), c));
  for (; i < m; ++i) X::store1(y + i, X::mul(X::load1(y + i), c));
}

// General form for any n (the library passes n <= 8): coefficients alpha*M(k, j)
// always multiplied out; d(j) = alpha*M(j, j) (non-unit) or alpha (unit).
//  - nu: targets j = n-1..0, each finished before the next: scale j (a unit
//    diagonal skips it when alpha is one), then add k = 0..j-1 in order;
//  - nl: targets j = 0..n-1: scale j (always, unit included), then add
//    k = j+1..n-1 in order;
//  - tu, cu: sources k = 0..n-1 pushed into every earlier column, then column
//    k scaled unless d(k) is exactly one;
//  - tl, cl: sources k = n-1..0 pushed into every later column, then scaled
//    as for tu.
// Each element thus sums the diagonal term first, then the others in
// increasing (nu, nl, tu, cu) or decreasing (tl, cl) k. A column is scaled or
// overwritten only after the last use of its old value.
template <class T, bool UPPER, Op OP>
void right_general(bool unit, int64_t m, int64_t n, const T &alpha, const T *a, int64_t lda,
                   T *b, int64_t ldb) {
  using X = Cx<T>;
  using Mb = RightMember<T, UPPER, OP>;
  auto col = [&](int64_t j) { return b + j * ldb; };
  auto coef = [&](int64_t k, int64_t j) { return X::coef(cmul(alpha, Mb::M(a, lda, k, j))); };
  auto diag = [&](int64_t j) { return unit ? alpha : cmul(alpha, Mb::M(a, lda, j, j)); };
  if constexpr (OP == kOpN && UPPER) {
    for (int64_t j = n - 1; j >= 0; --j) {
      if (!unit || !is_one(alpha)) col_scale(m, diag(j), col(j));
      for (int64_t k = 0; k < j; ++k) col_axpy(m, coef(k, j), col(k), col(j));
    }
  } else if constexpr (OP == kOpN) {
    for (int64_t j = 0; j < n; ++j) {
      col_scale(m, diag(j), col(j));
      for (int64_t k = j + 1; k < n; ++k) col_axpy(m, coef(k, j), col(k), col(j));
    }
  } else if constexpr (UPPER) {
    for (int64_t k = 0; k < n; ++k) {
      for (int64_t j = 0; j < k; ++j) col_axpy(m, coef(k, j), col(k), col(j));
      const T d = diag(k);
      if (!is_one(d)) col_scale(m, d, col(k));
    }
  } else {
    for (int64_t k = n - 1; k >= 0; --k) {
      for (int64_t j = k + 1; j < n; ++j) col_axpy(m, coef(k, j), col(k), col(j));
      const T d = diag(k);
      if (!is_one(d)) col_scale(m, d, col(k));
    }
  }
}

template <class T, bool UPPER, Op OP, int N, bool UNIT>
inline void right_fixed(int64_t m, const T &alpha, const T *a, int64_t lda, T *b, int64_t ldb) {
  if (is_one(alpha)) {
    right_rows<T, UPPER, OP, N, UNIT, true>(m, alpha, a, lda, b, ldb);
  } else {
    right_rows<T, UPPER, OP, N, UNIT, false>(m, alpha, a, lda, b, ldb);
  }
}

template <class T, bool UPPER, Op OP, bool UNIT>
inline void right_width(int64_t n, int64_t m, const T &alpha, const T *a, int64_t lda, T *b,
                        int64_t ldb) {
  switch (n) {
    case 2: return right_fixed<T, UPPER, OP, 2, UNIT>(m, alpha, a, lda, b, ldb);
    case 3: return right_fixed<T, UPPER, OP, 3, UNIT>(m, alpha, a, lda, b, ldb);
    case 4: return right_fixed<T, UPPER, OP, 4, UNIT>(m, alpha, a, lda, b, ldb);
    case 5: return right_fixed<T, UPPER, OP, 5, UNIT>(m, alpha, a, lda, b, ldb);
    case 6: return right_fixed<T, UPPER, OP, 6, UNIT>(m, alpha, a, lda, b, ldb);
    case 7: return right_fixed<T, UPPER, OP, 7, UNIT>(m, alpha, a, lda, b, ldb);
    case 8: return right_fixed<T, UPPER, OP, 8, UNIT>(m, alpha, a, lda, b, ldb);
    default: return;
  }
}

template <class T, bool UPPER, Op OP>
void right_kernel(const char *diag, const nuo_int *pm, const nuo_int *pn, const T *palpha,
                  const T *a, const nuo_int *plda, T *b, const nuo_int *pldb) {
  using Mb = RightMember<T, UPPER, OP>;
  const bool unit = (*diag & 0xDF) != 'N';
  const int64_t n = *pn;
  if (n < 1) return;
  const T alpha = *palpha;
  const int64_t m = *pm, lda = *plda, ldb = *pldb;
  if (n > 8) return right_general<T, UPPER, OP>(unit, m, n, alpha, a, lda, b, ldb);
  const bool one = is_one(alpha);
  if (n == 1) {
    if (!unit) {
      const T e = Mb::M(a, lda, 0, 0);
      l1_scal(m, one ? e : cmul(e, alpha), b);
    } else if (!one) {
      l1_scal(m, alpha, b);
    }
    return;
  }
  if (n == 2 && unit && one) {
    const int64_t o = Mb::LOW ? 0 : 1, p = 1 - o;
    l1_axpy(m, Mb::M(a, lda, o, p), b + o * ldb, b + p * ldb);
    return;
  }
  if (unit) {
    right_width<T, UPPER, OP, true>(n, m, alpha, a, lda, b, ldb);
  } else {
    right_width<T, UPPER, OP, false>(n, m, alpha, a, lda, b, ldb);
  }
}

}  // namespace nuo::ctri
