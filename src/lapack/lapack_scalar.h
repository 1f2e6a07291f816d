// Element helpers of the LAPACK-level routines: one trait per element type
// (real type, public type, precision letter) and the scalar operations whose
// rounding the routines fix: the four-multiplication complex product, the
// pivot test of the factorisations, and the quotient policy (real data divides
// in its own precision; single complex forms quotients in double, double
// complex on the x87 unit, each part rounded on store). Internal header.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "blas/level2/tri_common.h"
#include "nuo/nuo_types.h"

namespace nuo::lapack {

using nuo::tri::cx;
using nuo::tri::operator*;
using nuo::tri::operator+;
using nuo::tri::operator-;
using c8 = cx<float>;
using c16 = cx<double>;

template <class T>
struct scalar;
template <>
struct scalar<float> {
  using real = float;
  using api = float;
  static constexpr bool complex = false;
};
template <>
struct scalar<double> {
  using real = double;
  using api = double;
  static constexpr bool complex = false;
};
template <>
struct scalar<c8> {
  using real = float;
  using api = nuo_complex8;
  static constexpr bool complex = true;
};
template <>
struct scalar<c16> {
  using real = double;
  using api = nuo_complex16;
  static constexpr bool complex = true;
};
template <class T>
using real_t = typename scalar<T>::real;
template <class T>
using api_t = typename scalar<T>::api;

// The public element types share the layout of the internal ones.
template <class T>
inline T *elems(api_t<T> *p) {
  return reinterpret_cast<T *>(p);
}
template <class T>
inline const T *elems(const api_t<T> *p) {
  return reinterpret_cast<const T *>(p);
}

inline float conj(float a) { return a; }
inline double conj(double a) { return a; }
using nuo::tri::conj;
// The value as an operation reads it: conjugated when C is true.
template <bool C, class T>
inline T conj_if(T a) {
  if constexpr (C) {
    return conj(a);
  } else {
    return a;
  }
}

// A pivot fails when it equals zero (either sign) or is a NaN; a complex one
// when both parts equal zero or either part is a NaN.
inline bool pivot_fails(float x) { return x == 0.0f || std::isnan(x); }
inline bool pivot_fails(double x) { return x == 0.0 || std::isnan(x); }
template <class R>
inline bool pivot_fails(cx<R> x) {
  return (x.re == R(0) && x.im == R(0)) || std::isnan(x.re) || std::isnan(x.im);
}

// x / d: a true division for real data, the wide textbook quotient for complex.
inline float quotient(float x, float d) { return x / d; }
inline double quotient(double x, double d) { return x / d; }
template <class R>
inline cx<R> quotient(cx<R> x, cx<R> d) {
  return nuo::tri::cdiv(x, d);
}

// 1 / d by the quotient above with x = 1 + 0i (real part 1*dr + 0*di, imaginary
// part 0*dr - 1*di, both over dr*dr + di*di).
template <class T>
inline T reciprocal(T d) {
  if constexpr (scalar<T>::complex) {
    return nuo::tri::cdiv(T{1, 0}, d);
  } else {
    return T(1) / d;
  }
}

// The reciprocal stored in the two-sided tridiagonal factors: as reciprocal()
// except for double complex, which forms s = a*a + b*b, t = 1/s and the parts
// (1*a + 0*b)*t and (0*a - 1*b)*t on the x87 unit, each rounded to double.
template <class T>
inline T pivot_reciprocal(T x) {
  if constexpr (std::is_same_v<T, c16>) {
    const long double a = x.re, b = x.im;
    const long double s = a * a + b * b;
    const long double t = 1.0L / s;
    const long double re = (1.0L * a + 0.0L * b) * t;
    const long double im = (0.0L * a - 1.0L * b) * t;
    return {static_cast<double>(re), static_cast<double>(im)};
  } else {
    return reciprocal(x);
  }
}

// A value times or over a real: both parts of a complex value.
inline float scale(float x, float r) { return x * r; }
inline double scale(double x, double r) { return x * r; }
template <class R>
inline cx<R> scale(cx<R> x, R r) {
  return {x.re * r, x.im * r};
}
inline float divide_real(float x, float r) { return x / r; }
inline double divide_real(double x, double r) { return x / r; }
template <class R>
inline cx<R> divide_real(cx<R> x, R r) {
  return {x.re / r, x.im / r};
}

// Option letters compared inline: the bit of value 32 cleared.
inline char upper_letter(const char *c) { return static_cast<char>(*c & ~0x20); }

}  // namespace nuo::lapack
