// Shared helpers of the triangular multiply tests: the long-double
// reference of B := alpha*op(A)*B or alpha*B*op(A) with an error bound, and
// matrix fills with NaN outside the part the routine may read.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "nuo/nuo_types.h"

namespace trmm_test {

struct Case {
  char side, uplo, trans, diag;
};

// The sixteen option cases.
inline std::vector<Case> all_cases() {
  std::vector<Case> v;
  for (char s : {'L', 'R'})
    for (char u : {'U', 'L'})
      for (char t : {'N', 'T'})
        for (char d : {'N', 'U'}) v.push_back({s, u, t, d});
  return v;
}

// Entry (i, j) of op(A) as the routine may read it: zero outside the
// triangle, one on a unit diagonal.
template <class T>
long double op_a(const Case &c, const T *a, nuo_int lda, nuo_int i, nuo_int j) {
  const nuo_int r = (c.trans == 'N') ? i : j, col = (c.trans == 'N') ? j : i;
  if (r == col && c.diag == 'U') return 1.0L;
  const bool in = (c.uplo == 'U') ? r <= col : r >= col;
  return in ? static_cast<long double>(a[r + col * lda]) : 0.0L;
}

// The range [lo, hi) of the inner index p whose op(A) entries can be
// nonzero for row i (left) or column j (right) of the result.
inline void inner_range(const Case &c, nuo_int k, nuo_int i, nuo_int j, nuo_int &lo,
                        nuo_int &hi) {
  const bool op_upper = (c.uplo == 'U') == (c.trans == 'N');
  if (c.side == 'L') {
    lo = op_upper ? i : 0;
    hi = op_upper ? k : i + 1;
  } else {
    lo = op_upper ? 0 : j;
    hi = op_upper ? j + 1 : k;
  }
}

// Reference result and a bound on the rounding error of each element.
template <class T>
void reference(const Case &c, nuo_int m, nuo_int n, T alpha, const T *a, nuo_int lda,
               const T *b, nuo_int ldb, std::vector<long double> &ref,
               std::vector<long double> &bound) {
  ref.assign(static_cast<size_t>(m * n), 0.0L);
  bound.assign(static_cast<size_t>(m * n), 0.0L);
  const nuo_int k = c.side == 'L' ? m : n;
  const long double eps = std::numeric_limits<T>::epsilon();
  for (nuo_int j = 0; j < n; ++j)
    for (nuo_int i = 0; i < m; ++i) {
      long double s = 0, sa = 0;
      nuo_int lo, hi;
      inner_range(c, k, i, j, lo, hi);
      for (nuo_int p = lo; p < hi; ++p) {
        const long double t = (c.side == 'L') ? op_a(c, a, lda, i, p) * b[p + j * ldb]
                                              : b[i + p * ldb] * op_a(c, a, lda, p, j);
        s += t;
        sa += std::fabs(t);
      }
      ref[i + j * m] = static_cast<long double>(alpha) * s;
      bound[i + j * m] = 3.0L * (k + 4) * eps * std::fabs(static_cast<long double>(alpha)) * sa +
                         std::numeric_limits<T>::denorm_min();
    }
}

// A square array of order k with leading dimension lda: the triangle holds
// values in [-1, 1], the other triangle (and a unit diagonal) NaN.
template <class T>
std::vector<T> make_a(const Case &c, nuo_int k, nuo_int lda, std::mt19937 &rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<T> a(static_cast<size_t>(lda * k + 1), std::numeric_limits<T>::quiet_NaN());
  for (nuo_int j = 0; j < k; ++j)
    for (nuo_int i = 0; i < k; ++i) {
      const bool in = (c.uplo == 'U') ? i <= j : i >= j;
      if (in && !(i == j && c.diag == 'U')) a[i + j * lda] = static_cast<T>(u(rng));
    }
  return a;
}

// An m x n matrix with leading dimension ldb > m: values in [-1, 1], rows m
// .. ldb-1 NaN.
template <class T>
std::vector<T> make_b(nuo_int m, nuo_int n, nuo_int ldb, std::mt19937 &rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<T> b(static_cast<size_t>(ldb * n), std::numeric_limits<T>::quiet_NaN());
  for (nuo_int j = 0; j < n; ++j)
    for (nuo_int i = 0; i < m; ++i) b[i + j * ldb] = static_cast<T>(u(rng));
  return b;
}

template <class T>
bool same_bits(T x, T y) {
  return std::memcmp(&x, &y, sizeof x) == 0;
}

}  // namespace trmm_test
