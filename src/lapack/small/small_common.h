// Element helpers of the small dense LU and inverse families: zero tests,
// magnitudes, Smith's quotient and reciprocals, and the straight-line frame
// that runs a loop template on a local copy of a small square matrix.
// Internal header.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "lapack/lapack_scalar.h"

namespace nuo::lapack::small {

using nuo::lapack::c16;
using nuo::lapack::c8;
using nuo::lapack::cx;

template <class T>
inline constexpr bool is_complex = scalar<T>::complex;

// Exactly zero: equal to 0 (either sign); complex: both parts; NaN never.
inline bool is_zero(float x) { return x == 0.0f; }
inline bool is_zero(double x) { return x == 0.0; }
template <class R>
inline bool is_zero(cx<R> x) {
  return x.re == R(0) && x.im == R(0);
}

// |x|, or |re| + |im| for complex data, in the element precision.
inline float mag1(float x) { return std::fabs(x); }
inline double mag1(double x) { return std::fabs(x); }
template <class R>
inline R mag1(cx<R> x) {
  return std::fabs(x.re) + std::fabs(x.im);
}

template <class T>
inline T neg(T x) {
  if constexpr (is_complex<T>) {
    return {-x.re, -x.im};
  } else {
    return -x;
  }
}

template <class T>
inline T zero() {
  return T{};
}

// x / p by Smith's method without scaling (the no-pivoting LU):
//   |pr| >= |pi|: r = pi/pr, d = pr + pi*r, ((xr + xi*r)/d, (xi - r*xr)/d)
//   otherwise (NaN included): r = pr/pi, d = pi + pr*r, ((xr*r + xi)/d, (r*xi - xr)/d)
template <class R>
inline cx<R> smith_div(cx<R> x, cx<R> p) {
  if (std::fabs(p.re) >= std::fabs(p.im)) {
    const R r = p.im / p.re, d = p.re + p.im * r;
    return {(x.re + x.im * r) / d, (x.im - r * x.re) / d};
  }
  const R r = p.re / p.im, d = p.im + p.re * r;
  return {(x.re * r + x.im) / d, (r * x.im - x.re) / d};
}

// 1 / p by Smith's method, numerator terms left out (the inverses without
// pivoting): (1/d, (-r)/d) or (r/d, (-1)/d).
template <class R>
inline cx<R> smith_recip_plain(cx<R> p) {
  if (std::fabs(p.re) >= std::fabs(p.im)) {
    const R r = p.im / p.re, d = p.re + p.im * r;
    return {R(1) / d, (-r) / d};
  }
  const R r = p.re / p.im, d = p.im + p.re * r;
  return {r / d, R(-1) / d};
}

// 1 / p by Smith's method with the zero imaginary part of the numerator kept
// (the inverses from pivoted factors): ((0*r + 1)/d, (0 - 1*r)/d) or
// ((1*r + 0)/d, (-1 + 0*r)/d).
template <class R>
inline cx<R> smith_recip_kept(cx<R> p) {
  const R zero = R(0), one = R(1);
  if (std::fabs(p.re) >= std::fabs(p.im)) {
    const R r = p.im / p.re, d = p.re + p.im * r;
    return {(zero * r + one) / d, (zero - one * r) / d};
  }
  const R r = p.re / p.im, d = p.im + p.re * r;
  return {(one * r + zero) / d, (-one + zero * r) / d};
}

// Column-major view with compile-time leading dimension LD (0: run time).
template <class T, int LD>
struct Mat {
  T *a;
  int64_t lda;
  T &operator()(int64_t i, int64_t j) const { return a[i + j * (LD > 0 ? LD : lda)]; }
};

// Copies the n x n matrix to and from a local N x N array.
template <class T, int N>
inline void load(const T *a, int64_t lda, T *v) {
#pragma GCC unroll 8
  for (int j = 0; j < N; ++j)
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) v[i + j * N] = a[i + j * lda];
}
template <class T, int N>
inline void store(const T *v, T *a, int64_t lda) {
#pragma GCC unroll 8
  for (int j = 0; j < N; ++j)
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) a[i + j * lda] = v[i + j * N];
}

}  // namespace nuo::lapack::small
