// LU factorisation with partial pivoting (row interchanges) of one m x n
// matrix, right-looking and unblocked: for each column, the first row of
// largest magnitude (|x|, or |re| + |im| for complex data; NaN never wins) is
// the pivot; an exactly zero pivot records its step in info (the first one)
// and skips interchange and scaling; otherwise the rows are interchanged over
// all n columns and the column below the pivot is scaled by its reciprocal when
// the pivot's magnitude exceeds the safe minimum sfmin, else divided element
// by element; then the trailing block is updated, also after a zero pivot.
//
// Ways a call can take:
//   1. m = n = 1: ipiv(1) = 1, info = 1 for a zero entry, else 0; no query of
//      sfmin, nothing written to a.
//   2. m = n from 2 to 7: the loop with the order fixed on a local copy (the
//      same operations, so the same bits), except in the real members of
//      orders 2 to 4, whose last multiplier a(N, N-1) is always formed by one
//      division.
//   3. Everything else: the loop path (m <= 0 or n <= 0: info = 0, nothing else).
//
// Reciprocal and quotient policies (the Policy argument):
//   real:            r = 1/p, x*r; x/p.
//   single complex:  (1 + 0i)/p and x/p by the textbook formula in double,
//                    each part rounded to single; x*r in single.
//   double complex:  s = 1/(pr^2 + pi^2) with long double's exponent range;
//                    r = (pr*s, -pi*s) rounded to double, x*r in double;
//                    x/p = ((xr*pr + xi*pi)*s, (xi*pr - xr*pi)*s), rounded once.
#pragma once

#include "lapack/small/small_common.h"
#include "nuo/nuo_service.h"

namespace nuo::lapack::small {

template <class T>
struct getf2_policy {
  static real_t<T> sfmin() {
    if constexpr (std::is_same_v<real_t<T>, float>) {
      return slamch("S", 1);
    } else {
      return dlamch("S", 1);
    }
  }
  static T reciprocal(T p) {
    if constexpr (std::is_same_v<T, c16>) {
      const long double pr = p.re, pi = p.im;
      const long double s = 1.0L / (pr * pr + pi * pi);
      return {static_cast<double>(pr * s), static_cast<double>(-pi * s)};
    } else if constexpr (std::is_same_v<T, c8>) {
      return nuo::tri::cdiv(c8{1, 0}, p);
    } else {
      return T(1) / p;
    }
  }
  static T quotient(T x, T p) {
    if constexpr (std::is_same_v<T, c16>) {
      const long double pr = p.re, pi = p.im, xr = x.re, xi = x.im;
      const long double s = 1.0L / (pr * pr + pi * pi);
      return {static_cast<double>((xr * pr + xi * pi) * s), static_cast<double>((xi * pr - xr * pi) * s)};
    } else if constexpr (std::is_same_v<T, c8>) {
      return nuo::tri::cdiv(x, p);
    } else {
      return x / p;
    }
  }
};

// N = 0: the loop path; N > 0: the body of order N, on a local copy (LD = N)
// or in place (LD = 0, the caller's leading dimension).
template <class T, int N, int LD = N>
inline void getf2_loop(int64_t m, int64_t n, T *a, int64_t lda, nuo_int *ipiv, nuo_int *info) {
  using P = getf2_policy<T>;
  using R = real_t<T>;
  constexpr bool body = N > 0;
  if constexpr (body) m = n = N;
  if constexpr (LD > 0) lda = LD;
  const R sfmin = P::sfmin();
  *info = 0;
  const int64_t kmax = m < n ? m : n;
  if (kmax <= 0) return;
  const Mat<T, LD> A{a, lda};
#pragma GCC unroll 7
  for (int64_t j = 0; j < kmax; ++j) {
    int64_t p = j;
    T pivot = A(j, j);
    R best = mag1(pivot);
#pragma GCC unroll 7
    for (int64_t r = j + 1; r < m; ++r) {
      const R v = mag1(A(r, j));
      if (v > best) {
        best = v;
        p = r;
        pivot = A(r, j);
      }
    }
    ipiv[j] = p + 1;
    if (is_zero(pivot)) {
      if (*info == 0) *info = j + 1;
    } else if constexpr (body && LD > 0) {
      // Rows addressed by constant indices only, so the copy stays in registers.
#pragma GCC unroll 7
      for (int64_t r = j + 1; r < m; ++r)
        if (r == p)
#pragma GCC unroll 7
          for (int64_t c = 0; c < n; ++c) {
            const T t = A(j, c);
            A(j, c) = A(r, c);
            A(r, c) = t;
          }
    } else if (p != j) {
#pragma GCC unroll 7
      for (int64_t c = 0; c < n; ++c) {
        const T t = A(j, c);
        A(j, c) = A(p, c);
        A(p, c) = t;
      }
    }
    if (!is_zero(pivot)) {
      if (j + 1 < m) {
        const T piv = A(j, j);
        // Real bodies of orders 2 to 4 form their last multiplier by division.
        constexpr bool last_divides = body && !is_complex<T> && N >= 2 && N <= 4;
        if (mag1(piv) > sfmin && !(last_divides && j == N - 2)) {
          const T r = P::reciprocal(piv);
#pragma GCC unroll 7
          for (int64_t i = j + 1; i < m; ++i) A(i, j) = A(i, j) * r;
        } else {
#pragma GCC unroll 7
          for (int64_t i = j + 1; i < m; ++i) A(i, j) = P::quotient(A(i, j), piv);
        }
      }
    }
    if (j + 1 < n) {
#pragma GCC unroll 7
      for (int64_t c = j + 1; c < n; ++c) {
        const T t = A(j, c);
#pragma GCC unroll 7
        for (int64_t i = j + 1; i < m; ++i) A(i, c) = A(i, c) - A(i, j) * t;
      }
    }
  }
}

template <class T, int N>
inline void getf2_body(T *a, int64_t lda, nuo_int *ipiv, nuo_int *info) {
  if constexpr (N == 1) {
    ipiv[0] = 1;
    *info = is_zero(a[0]) ? 1 : 0;
  } else if constexpr (is_complex<T> && N >= 3) {
    getf2_loop<T, N, 0>(N, N, a, lda, ipiv, info);
  } else {
    T v[N * N];
    load<T, N>(a, lda, v);
    getf2_loop<T, N>(N, N, v, N, ipiv, info);
    store<T, N>(v, a, lda);
  }
}

template <class T>
void getf2(int64_t m, int64_t n, T *a, int64_t lda, nuo_int *ipiv, nuo_int *info) {
  if (m == n) {
    switch (n) {
      case 1: getf2_body<T, 1>(a, lda, ipiv, info); return;
      case 2: getf2_body<T, 2>(a, lda, ipiv, info); return;
      case 3: getf2_body<T, 3>(a, lda, ipiv, info); return;
      case 4: getf2_body<T, 4>(a, lda, ipiv, info); return;
      case 5: getf2_body<T, 5>(a, lda, ipiv, info); return;
      case 6: getf2_body<T, 6>(a, lda, ipiv, info); return;
      case 7: getf2_body<T, 7>(a, lda, ipiv, info); return;
      default: break;
    }
  }
  getf2_loop<T, 0>(m, n, a, lda, ipiv, info);
}

}  // namespace nuo::lapack::small
