// Scalar models of the complex solve kernels, written element by element from
// their documented orders, independent of the kernel templates: the right
// block kernels (unrolled and general paths, both precisions), the left block
// kernels of each precision and the general kernel's dot-product orders.
// Divisions use the library's shared quotient for the precision, as the
// kernels must.
#pragma once

#include <cstdint>
#include <vector>

#include "blas/level2/tri_common.h"
#include "blas/level3/ctrmm/ctrmm_test_util.h"
#include "blas/level3/ctrsm/ctrsm.h"

namespace solve_model {

using Z = nuo_complex16;
using ctrmm_test::add;
using ctrmm_test::cj;
using ctrmm_test::mul;

template <class T>
T sub(T a, T b) {
  return T{a.real - b.real, a.imag - b.imag};
}
template <class T>
T quot(T x, T d) {
  using R = decltype(x.real);
  const auto q = nuo::tri::cdiv(nuo::tri::cx<R>{x.real, x.imag}, nuo::tri::cx<R>{d.real, d.imag});
  return T{q.re, q.im};
}
template <class T>
bool one(T a) {
  return a.real == 1 && a.imag == 0;
}

// Element of op(A) in row k, column j.
template <class T>
T opA(const T *a, int64_t lda, int op, int64_t k, int64_t j) {
  if (op == 0) return a[k + j * lda];
  const T e = a[j + k * lda];
  return op == 2 ? cj(e) : e;
}

template <class T>
T four_sums(T v, int64_t c, const std::vector<T> &t) {
  const int64_t q = c / 4;
  int64_t s = 0;
  if (q >= 1) {
    T p[4] = {v, T{0, 0}, T{0, 0}, T{0, 0}};
    for (; s < 4 * q; ++s) p[s % 4] = sub(p[s % 4], t[s]);
    v = add(add(add(p[0], p[1]), p[2]), p[3]);
  }
  for (; s < c; ++s) v = sub(v, t[s]);
  return v;
}

// Terms t[s0 .. s0+u-1]: lane 0 (from v) the even positions, lane 1 (from +0)
// the odd ones, joined by one addition; u = 0 gives v.
template <class T>
T two_lanes(T v, const std::vector<T> &t, size_t s0, size_t u) {
  if (u == 0) return v;
  T l0 = v, l1{0, 0};
  for (size_t s = 0; s < u; ++s) {
    if (s % 2 == 0) {
      l0 = sub(l0, t[s0 + s]);
    } else {
      l1 = sub(l1, t[s0 + s]);
    }
  }
  return add(l0, l1);
}
template <class T>
T chain(T v, const std::vector<T> &t) {
  for (const T &x : t) v = sub(v, x);
  return v;
}
// Two lanes over the first multiple of eight, two fresh lanes over the even
// rest, an odd last term alone.
template <class T>
T split8(T v, const std::vector<T> &t) {
  const size_t c = t.size(), c8 = c / 8 * 8, r2 = (c - c8) / 2 * 2;
  v = two_lanes(v, t, 0, c8);
  v = two_lanes(v, t, c8, r2);
  if ((c - c8) % 2) v = sub(v, t[c - 1]);
  return v;
}

// Right kernels, X*op(A) = alpha*B, rows independent. The forward members'
// unit alpha-one exception (last column: k = n-2 first) holds on every row in
// double, on the lone last row of an odd m in single.
template <class Z>
void right(bool upper, int op, bool unit, int64_t m, int64_t n, Z alpha, const Z *a, int64_t lda,
           Z *b, int64_t ldb) {
  const bool exc_all_rows = sizeof(Z) == 16;
  const bool fwd = (op == 0) == upper;
  const bool a1 = one(alpha);
  if (n < 1) return;
  if (n <= 8) {
    if (unit && a1 && n == 1) return;
    for (int64_t i = 0; i < m; ++i) {
      std::vector<Z> x(n);
      for (int64_t jj = 0; jj < n; ++jj) {
        const int64_t j = fwd ? jj : n - 1 - jj;
        const Z bij = b[i + j * ldb];
        if (unit && a1 && jj == 0) {
          x[j] = bij;
          continue;
        }
        Z v = a1 ? bij : mul(alpha, bij);
        std::vector<int64_t> ks;
        if (fwd) {
          if (unit && a1 && n >= 4 && j == n - 1 &&
              (exc_all_rows || (m % 2 == 1 && i == m - 1))) {
            ks.push_back(n - 2);
            for (int64_t k = 0; k < n - 2; ++k) ks.push_back(k);
          } else {
            for (int64_t k = 0; k < j; ++k) ks.push_back(k);
          }
        } else {
          for (int64_t k = n - 1; k > j; --k) ks.push_back(k);
        }
        for (int64_t k : ks) v = sub(v, mul(x[k], opA(a, lda, op, k, j)));
        if (!unit) v = quot(v, opA(a, lda, op, j, j));
        b[i + j * ldb] = v;
        x[j] = v;
      }
    }
    return;
  }
  // General path: per row, the column walk of each member with a rounded
  // reciprocal per column.
  auto r = [&](int64_t j) { return quot(Z{1, 0}, opA(a, lda, op, j, j)); };
  for (int64_t i = 0; i < m; ++i) {
    std::vector<Z> v(n);
    for (int64_t j = 0; j < n; ++j) v[j] = b[i + j * ldb];
    if (op == 0 && upper) {
      for (int64_t j = 0; j < n; ++j) {
        if (!a1) v[j] = mul(v[j], alpha);
        for (int64_t k = 0; k < j; ++k) v[j] = sub(v[j], mul(v[k], opA(a, lda, op, k, j)));
        if (!unit) v[j] = mul(v[j], r(j));
      }
    } else if (op == 0) {
      for (int64_t j = n - 1; j >= 0; --j) {
        v[j] = mul(v[j], alpha);
        for (int64_t k = j + 1; k < n; ++k) v[j] = sub(v[j], mul(v[k], opA(a, lda, op, k, j)));
        if (!unit) v[j] = mul(v[j], r(j));
      }
    } else if (upper) {
      for (int64_t K = n - 1; K >= 0; --K) {
        if (!unit) v[K] = mul(v[K], r(K));
        for (int64_t j = 0; j < K; ++j) v[j] = sub(v[j], mul(v[K], opA(a, lda, op, K, j)));
        if (!a1) v[K] = mul(alpha, v[K]);
      }
    } else {
      for (int64_t j = 0; j < n; ++j) {
        if (!unit) v[j] = mul(v[j], r(j));
        for (int64_t p = j + 1; p < n; ++p) v[p] = sub(v[p], mul(v[j], opA(a, lda, op, j, p)));
        if (!a1) v[j] = mul(alpha, v[j]);
      }
    }
    for (int64_t j = 0; j < n; ++j) b[i + j * ldb] = v[j];
  }
}

// Double left kernels, op(A)*X = B, column by column; single = the column
// lies in the n mod 4 remainder.
inline void left(bool upper, int op, bool unit, int64_t m, int64_t n, const Z *a, int64_t lda,
                 Z *b, int64_t ldb) {
  const int64_t ng = n - n % 4;
  // Entry multiplying solved row k in row i's equation: op(A)(i, k).
  auto e = [&](int64_t k, int64_t i) { return opA(a, lda, op, i, k); };
  auto solve = [&](Z v, int64_t i) { return unit ? v : quot(v, e(i, i)); };
  for (int64_t c = 0; c < n; ++c) {
    Z *x = b + c * ldb;
    const bool single = c >= ng;
    const bool op_upper = (op == 0) == upper;  // op(A) upper: rows solved last to first
    if (op == 0) {
      // Each element takes its terms in the order the rows are solved.
      if (op_upper) {
        for (int64_t i = m - 1; i >= 0; --i) {
          Z v = x[i];
          for (int64_t k = m - 1; k > i; --k) v = sub(v, mul(e(k, i), x[k]));
          x[i] = solve(v, i);
        }
      } else {
        for (int64_t i = 0; i < m; ++i) {
          Z v = x[i];
          for (int64_t k = 0; k < i; ++k) v = sub(v, mul(e(k, i), x[k]));
          x[i] = solve(v, i);
        }
      }
      continue;
    }
    const bool four = op == 1 && (upper || !unit) && single;
    if (upper) {  // rows first to last, terms ascending
      for (int64_t i = 0; i < m; ++i) {
        const bool odd_row = (m % 2 == 1) && i == m - 1;
        Z v = x[i];
        if (odd_row && four) {
          std::vector<Z> t;
          for (int64_t k = 0; k < i; ++k) t.push_back(mul(e(k, i), x[k]));
          v = four_sums(v, i, t);
        } else {
          for (int64_t k = 0; k < i; ++k) v = sub(v, mul(e(k, i), x[k]));
        }
        x[i] = solve(v, i);
      }
    } else {  // rows last to first in pairs (i, i-1); the second takes its partner last
      int64_t i = m - 1;
      for (; i >= 1; i -= 2) {
        Z v0 = x[i], v1 = x[i - 1];
        for (int64_t k = i + 1; k < m; ++k) {
          v0 = sub(v0, mul(e(k, i), x[k]));
          v1 = sub(v1, mul(e(k, i - 1), x[k]));
        }
        x[i] = solve(v0, i);
        x[i - 1] = solve(sub(v1, mul(e(i, i - 1), x[i])), i - 1);
      }
      if (i == 0) {
        Z v = x[0];
        if (four) {
          std::vector<Z> t;
          for (int64_t k = 1; k < m; ++k) t.push_back(mul(e(k, 0), x[k]));
          v = four_sums(v, m - 1, t);
        } else {
          for (int64_t k = 1; k < m; ++k) v = sub(v, mul(e(k, 0), x[k]));
        }
        x[0] = solve(v, 0);
      }
    }
  }
}

// Single left kernels, column by column (group: the first 4*(n/4) columns).
inline void cleft(bool upper, int op, bool unit, int64_t m, int64_t n, const nuo_complex8 *a,
                  int64_t lda, nuo_complex8 *b, int64_t ldb) {
  using C = nuo_complex8;
  const int64_t ng = n - n % 4;
  auto e = [&](int64_t k, int64_t i) { return opA(a, lda, op, i, k); };
  auto solve = [&](C v, int64_t i) { return unit ? v : quot(v, e(i, i)); };
  for (int64_t c = 0; c < n; ++c) {
    C *x = b + c * ldb;
    const bool group = c < ng;
    if (op == 0 && !upper) {  // forward, each row's terms in solve order
      for (int64_t i = 0; i < m; ++i) {
        C v = x[i];
        for (int64_t k = 0; k < i; ++k) v = sub(v, mul(e(k, i), x[k]));
        x[i] = solve(v, i);
      }
      continue;
    }
    if (op == 0) {
      if (!group) {
        for (int64_t i = m - 1; i >= 0; --i) {
          C v = x[i];
          for (int64_t k = m - 1; k > i; --k) v = sub(v, mul(e(k, i), x[k]));
          x[i] = solve(v, i);
        }
        continue;
      }
      // Group: pairs (lo, hi) from the bottom; rows above take hi's term
      // first, except unit-diagonal rows below 2*(lo/2), which take lo's first.
      for (int64_t lo = m - 2; lo >= 0; lo -= 2) {
        const int64_t hi = lo + 1;
        x[hi] = solve(x[hi], hi);
        x[lo] = solve(sub(x[lo], mul(e(hi, lo), x[hi])), lo);
        for (int64_t k = 0; k < lo; ++k) {
          if (unit && k < lo / 2 * 2) {
            x[k] = sub(sub(x[k], mul(e(lo, k), x[lo])), mul(e(hi, k), x[hi]));
          } else {
            x[k] = sub(sub(x[k], mul(e(hi, k), x[hi])), mul(e(lo, k), x[lo]));
          }
        }
      }
      if (m % 2) x[0] = solve(x[0], 0);
      continue;
    }
    // Dot-product form.
    const int64_t pairs = m / 2;
    const bool chained = !group && pairs >= 3 && pairs <= 5;
    for (int64_t p = 0; p < pairs; ++p) {
      const int64_t f = upper ? 2 * p : m - 1 - 2 * p, g = upper ? f + 1 : f - 1;
      const int64_t k0 = upper ? 0 : f + 1, u = upper ? f : m - 1 - f;
      std::vector<C> tf, tg;
      for (int64_t s = 0; s < u; ++s) {
        tf.push_back(mul(e(k0 + s, f), x[k0 + s]));
        tg.push_back(mul(e(k0 + s, g), x[k0 + s]));
      }
      const C sf = chained ? chain(x[f], tf) : two_lanes(x[f], tf, 0, tf.size());
      const C sg = chained ? chain(x[g], tg) : two_lanes(x[g], tg, 0, tg.size());
      x[f] = solve(sf, f);
      x[g] = solve(sub(sg, mul(e(f, g), x[f])), g);
    }
    if (m % 2) {
      const int64_t r = upper ? m - 1 : 0, k0 = upper ? 0 : 1;
      std::vector<C> t;
      for (int64_t s = 0; s < m - 1; ++s) t.push_back(mul(e(k0 + s, r), x[k0 + s]));
      C v;
      if (group) {
        v = two_lanes(x[r], t, 0, t.size());
      } else if (!upper && unit) {
        v = chain(x[r], t);
      } else {
        v = split8(x[r], t);
      }
      x[r] = solve(v, r);
    }
  }
}

}  // namespace solve_model
