// Scalar models of the double-complex solve kernels, written element by
// element from their documented orders, independent of the kernel templates:
// the right block kernels (unrolled and general paths) and the left block
// kernels. Divisions use the shared extended-format quotient, as the kernels
// must.
#pragma once

#include <cstdint>
#include <vector>

#include "blas/level2/tri_common.h"
#include "blas/level3/ctrmm/ctrmm_test_util.h"
#include "blas/level3/ctrsm/ctrsm.h"

namespace ztrsm_model {

using Z = nuo_complex16;
using ctrmm_test::add;
using ctrmm_test::cj;
using ctrmm_test::mul;

inline Z sub(Z a, Z b) { return Z{a.real - b.real, a.imag - b.imag}; }
inline Z quot(Z x, Z d) {
  const auto q = nuo::tri::cdiv(nuo::tri::cx<double>{x.real, x.imag},
                                nuo::tri::cx<double>{d.real, d.imag});
  return Z{q.re, q.im};
}
inline bool one(Z a) { return a.real == 1 && a.imag == 0; }

// Element of op(A) in row k, column j.
inline Z opA(const Z *a, int64_t lda, int op, int64_t k, int64_t j) {
  if (op == 0) return a[k + j * lda];
  const Z e = a[j + k * lda];
  return op == 2 ? cj(e) : e;
}

inline Z four_sums(Z v, int64_t c, const std::vector<Z> &t) {
  const int64_t q = c / 4;
  int64_t s = 0;
  if (q >= 1) {
    Z p[4] = {v, Z{0, 0}, Z{0, 0}, Z{0, 0}};
    for (; s < 4 * q; ++s) p[s % 4] = sub(p[s % 4], t[s]);
    v = add(add(add(p[0], p[1]), p[2]), p[3]);
  }
  for (; s < c; ++s) v = sub(v, t[s]);
  return v;
}

// Right kernels, X*op(A) = alpha*B, rows independent.
inline void right(bool upper, int op, bool unit, int64_t m, int64_t n, Z alpha, const Z *a,
                  int64_t lda, Z *b, int64_t ldb) {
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
          if (unit && a1 && n >= 4 && j == n - 1) {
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

// Left kernels, op(A)*X = B, column by column; single = the column lies in the
// n mod 4 remainder.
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

}  // namespace ztrsm_model
