// Inverse of one n x n matrix from its LU factors, in place: without pivoting
// (the factors of the no-pivoting LU) and from partially pivoted factors with
// their pivot vector (column interchanges applied last). The unblocked
// algorithm: invert U column by column from the left, then solve X*L = inv(U)
// column by column from the right, the multipliers of L saved in work(2..n).
//
// Ways a call can take:
//   1. lwork = -1: work(1) := max(1, n) (imaginary part 0), nothing else.
//   2. n, compared unsigned with 6, from 1 to 6: the straight-line body of that
//      order (the loop with the order fixed, on a local copy; the multipliers
//      held locally, work(2..n) untouched), except the single complex inverse
//      without pivoting, whose bodies group products and sums in an order of
//      their own (getri_c_bodies.h).
//   3. Otherwise the loop path; n <= 0 sets info = 0 and returns.
// A diagonal element of U that is exactly zero (the first one) gives info =
// its index and leaves the matrix untouched. work(1) = max(1, n) on every
// return.
//
// Reciprocal of a diagonal element: real 1/u; complex by Smith's method, the
// no-pivoting inverses without the zero terms of the numerator 1 + 0i, the
// pivoted inverses with them (they fix the signs of zero parts differently).
#pragma once

#include "lapack/small/small_common.h"

namespace nuo::lapack::small {

// KEPT: the pivoted inverses' reciprocal (zero terms kept).
template <bool KEPT, class T>
inline T inv_recip(T u) {
  if constexpr (is_complex<T>) {
    return KEPT ? smith_recip_kept(u) : smith_recip_plain(u);
  } else {
    return T(1) / u;
  }
}

// Steps 3 to 6 on a matrix of order n (N > 0: order fixed, local copy).
// Returns info; work(1 .. n-1) (0-based) receives the multipliers.
// LD: compile-time leading dimension (0: lda at run time).
template <class T, int N, bool KEPT, int LD = N>
inline int64_t inverse_core(int64_t n, T *a, int64_t lda, T *work) {
  if constexpr (N > 0) n = N;
  if constexpr (LD > 0) lda = LD;
  const Mat<T, LD> A{a, lda};
#pragma GCC unroll 8
  for (int64_t k = 0; k < n; ++k)
    if (is_zero(A(k, k))) return k + 1;
  // Inverse of U.
#pragma GCC unroll 6
  for (int64_t j = 0; j < n; ++j) {
    A(j, j) = inv_recip<KEPT>(A(j, j));
    const T s = neg(A(j, j));
#pragma GCC unroll 6
    for (int64_t k = 0; k < j; ++k) {
      const T t = A(k, j);
#pragma GCC unroll 6
      for (int64_t i = 0; i < k; ++i) A(i, j) = A(i, j) + t * A(i, k);
      A(k, j) = A(k, j) * A(k, k);
    }
#pragma GCC unroll 6
    for (int64_t i = 0; i < j; ++i) A(i, j) = A(i, j) * s;
  }
  // X*L = inv(U), from the right.
#pragma GCC unroll 6
  for (int64_t j = n - 2; j >= 0; --j) {
#pragma GCC unroll 6
    for (int64_t i = j + 1; i < n; ++i) {
      work[i] = A(i, j);
      A(i, j) = zero<T>();
    }
#pragma GCC unroll 6
    for (int64_t k = j + 1; k < n; ++k) {
      const T t = neg(work[k]);
#pragma GCC unroll 6
      for (int64_t i = 0; i < n; ++i) A(i, j) = A(i, j) + t * A(i, k);
    }
  }
  return 0;
}

// Column interchanges, j = n-1 down to 1 (1-based), as bit patterns.
template <class T>
inline void undo_pivots(int64_t n, T *a, int64_t lda, const nuo_int *ipiv) {
  for (int64_t j = n - 2; j >= 0; --j) {
    const int64_t p = ipiv[j] - 1;
    if (p != j)
      for (int64_t i = 0; i < n; ++i) {
        T t;
        std::memcpy(&t, &a[i + j * lda], sizeof(T));
        std::memcpy(&a[i + j * lda], &a[i + p * lda], sizeof(T));
        std::memcpy(&a[i + p * lda], &t, sizeof(T));
      }
  }
}

template <class T>
inline T size_value(int64_t n) {
  using R = real_t<T>;
  const R v = static_cast<R>(n > 1 ? n : 1);
  if constexpr (is_complex<T>) {
    return {v, R(0)};
  } else {
    return v;
  }
}

template <class T, int N, bool KEPT>
inline int64_t inverse_body(T *a, int64_t lda) {
  if constexpr (is_complex<T> && N >= 3) {
    // Complex orders 3 and up: in place, the multipliers in a local array.
    T w[N];
    return inverse_core<T, N, KEPT, 0>(N, a, lda, w);
  }
  T v[N * N], w[N];
  load<T, N>(a, lda, v);
  const int64_t info = inverse_core<T, N, KEPT>(N, v, N, w);
  if (info == 0) store<T, N>(v, a, lda);
  return info;
}

// The loop path and the bodies; `bodies` runs order 1..6 and returns false for
// any other order.
template <class T, bool KEPT>
inline bool inverse_bodies(int64_t n, T *a, int64_t lda, nuo_int *info) {
  switch (n) {
    case 1: *info = inverse_body<T, 1, KEPT>(a, lda); return true;
    case 2: *info = inverse_body<T, 2, KEPT>(a, lda); return true;
    case 3: *info = inverse_body<T, 3, KEPT>(a, lda); return true;
    case 4: *info = inverse_body<T, 4, KEPT>(a, lda); return true;
    case 5: *info = inverse_body<T, 5, KEPT>(a, lda); return true;
    case 6: *info = inverse_body<T, 6, KEPT>(a, lda); return true;
    default: return false;
  }
}

template <class T, bool KEPT>
inline void inverse_loop(int64_t n, T *a, int64_t lda, T *work, nuo_int *info) {
  *info = 0;
  if (n <= 0) return;
  *info = inverse_core<T, 0, KEPT>(n, a, lda, work);
}

// Without pivoting. BODIES: the straight-line bodies of the family.
template <class T, class BODIES>
void getri_nopiv(int64_t n, T *a, int64_t lda, T *work, int64_t lwork, nuo_int *info, BODIES bodies) {
  if (lwork != -1) {
    if (!(static_cast<uint64_t>(n) - 1 < 6 && bodies(n, a, lda, info))) inverse_loop<T, false>(n, a, lda, work, info);
  }
  work[0] = size_value<T>(n);
}

// From pivoted factors.
template <class T>
void getri_piv(int64_t n, T *a, int64_t lda, const nuo_int *ipiv, T *work, int64_t lwork, nuo_int *info) {
  if (lwork != -1) {
    if (!(static_cast<uint64_t>(n) - 1 < 6 && inverse_bodies<T, true>(n, a, lda, info)))
      inverse_loop<T, true>(n, a, lda, work, info);
    if (*info == 0 && n > 1) undo_pivots(n, a, lda, ipiv);
  }
  work[0] = size_value<T>(n);
}

}  // namespace nuo::lapack::small
