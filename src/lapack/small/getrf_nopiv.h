// LU factorisation without pivoting of one m x n matrix, A = L*U in place
// (right-looking, unblocked), for every element type; the first exactly zero
// pivot is recorded in info (the caller clears it) and the factorisation goes
// on, the column below a zero pivot left undivided.
//
// Ways a call can take:
//   1. m != n, or m = n > 5: the loop path.
//   2. m = n < 0: nothing; m = n = 0: nothing.
//   3. m = n from 1 to 5: the straight-line body of that order: the loop on a
//      local copy with the order fixed, plus the body rules: a zero first pivot
//      stores info = 1 whatever info held; order 1 stores 0 or 1; order 2 with
//      a zero first pivot skips its update, and its complex update subtracts
//      the four partial products one after another.
// Quotients: real data divides exactly, except the single real loop path,
// which multiplies groups of eight, then four, entries below a pivot by the
// refined reciprocal estimate r1 = (r0 + r0) - (p*r0)*r0 (r0 the packed
// reciprocal estimate) and divides the fewer than four left over; complex data
// divides by Smith's method, every element.
#pragma once

#include <xmmintrin.h>

#include "lapack/small/small_common.h"

namespace nuo::lapack::small {

// The refined reciprocal estimate of p.
inline float refined_reciprocal(float p) {
  const float r0 = _mm_cvtss_f32(_mm_rcp_ps(_mm_set1_ps(p)));
  return (r0 + r0) - (p * r0) * r0;
}

// The entries a[0 .. count) divided by the pivot p.
template <class T, bool ESTIMATE>
inline void divide_column(T *x, int64_t count, T p) {
  if constexpr (is_complex<T>) {
#pragma GCC unroll 8
    for (int64_t i = 0; i < count; ++i) x[i] = smith_div(x[i], p);
  } else if constexpr (ESTIMATE && std::is_same_v<T, float>) {
    int64_t i = 0;
    if (count >= 4) {
      const float r1 = refined_reciprocal(p);
      for (; count - i >= 8; i += 8)
        for (int e = 0; e < 8; ++e) x[i + e] = x[i + e] * r1;
      for (; count - i >= 4; i += 4)
        for (int e = 0; e < 4; ++e) x[i + e] = x[i + e] * r1;
    }
    for (; i < count; ++i) x[i] = x[i] / p;
  } else {
#pragma GCC unroll 8
    for (int64_t i = 0; i < count; ++i) x[i] = x[i] / p;
  }
}

// a(i,j) - l*u; the order-2 body's complex form subtracts the partial products
// one after another.
template <class T, bool SPLIT>
inline T minus_product(T a, T l, T u) {
  if constexpr (SPLIT && is_complex<T>) {
    return {(a.re - l.re * u.re) + l.im * u.im, (a.im - l.re * u.im) - l.im * u.re};
  } else {
    return a - l * u;
  }
}

// The loop: N = 0 for the loop path (sizes at run time), N > 0 for the body
// of order N, on a local N x N copy (LD = N) or in place (LD = 0).
template <class T, int N, int LD = N>
inline void lu_nopiv_loop(int64_t m, int64_t n, T *a, int64_t lda, nuo_int *info) {
  constexpr bool body = N > 0;
  if constexpr (body) m = n = N;
  if constexpr (LD > 0) lda = LD;
  const Mat<T, LD> A{a, lda};
  const int64_t kmax = m < n ? m : n;
#pragma GCC unroll 8
  for (int64_t k = 0; k < kmax; ++k) {
    const T p = A(k, k);
    const bool z = is_zero(p);
    if (z) {
      if (body && k == 0)
        *info = 1;
      else if (*info == 0)
        *info = k + 1;
    } else {
      divide_column<T, !body>(&A(k + 1, k), m - k - 1, p);
    }
    // The order-2 body skips its update after a zero first pivot.
    if (N == 2 && z && k == 0) continue;
    if (k + 1 < n && k + 1 < m) {
#pragma GCC unroll 8
      for (int64_t j = k + 1; j < n; ++j) {
        const T u = A(k, j);
#pragma GCC unroll 8
        for (int64_t i = k + 1; i < m; ++i) A(i, j) = minus_product<T, N == 2>(A(i, j), A(i, k), u);
      }
    }
  }
}

template <class T, int N>
inline void lu_nopiv_body(T *a, int64_t lda, nuo_int *info) {
  if constexpr (N == 1) {
    *info = is_zero(a[0]) ? 1 : 0;
  } else if constexpr (is_complex<T> && N >= 3) {
    // Complex orders 3 and up: in place (a local copy would not fit in registers).
    lu_nopiv_loop<T, N, 0>(N, N, a, lda, info);
  } else {
    T v[N * N];
    load<T, N>(a, lda, v);
    lu_nopiv_loop<T, N>(N, N, v, N, info);
    store<T, N>(v, a, lda);
  }
}

template <class T>
void lu_nopiv(int64_t m, int64_t n, T *a, int64_t lda, nuo_int *info) {
  if (m == n) {
    switch (n) {
      case 0: return;
      case 1: lu_nopiv_body<T, 1>(a, lda, info); return;
      case 2: lu_nopiv_body<T, 2>(a, lda, info); return;
      case 3: lu_nopiv_body<T, 3>(a, lda, info); return;
      case 4: lu_nopiv_body<T, 4>(a, lda, info); return;
      case 5: lu_nopiv_body<T, 5>(a, lda, info); return;
      default:
        if (n < 0) return;
    }
  }
  lu_nopiv_loop<T, 0>(m, n, a, lda, info);
}

}  // namespace nuo::lapack::small
