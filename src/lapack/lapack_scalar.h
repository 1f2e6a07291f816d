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

// ---- Division by a diagonal element of the LU solves -----------------------
// The solves with LU factors divide every right-hand side by the same diagonal
// elements, so a divisor is prepared once and applied per column; the bits are
// those of a fresh division each time.
//   real:            x / u, a true division in the working precision;
//   single complex:  the textbook quotient in double of quotient() above
//                    (den = ur*ur + ui*ui, parts (ur*xr + ui*xi)/den and
//                    (ur*xi - ui*xr)/den, each rounded to single once);
//   double complex:  not quotient(): on the x87 unit den = ur*ur + ui*ui,
//                    t = 1/den, parts (xr*ur + xi*ui)*t and (xi*ur - xr*ui)*t,
//                    each rounded to double when stored. No scaling: the wide
//                    exponent keeps den finite and nonzero for every finite
//                    nonzero u; u = 0 gives infinities or NaN.
template <class T>
struct solve_divisor {
  T u;
  solve_divisor() = default;
  explicit solve_divisor(T d) : u(d) {}
  // X: T, or a vector of T divided lane by lane.
  template <class X>
  X apply(X x) const {
    return x / u;
  }
};
template <>
struct solve_divisor<c8> {
  double re, im, den;
  solve_divisor() = default;
  explicit solve_divisor(c8 d) : re(d.re), im(d.im), den(re * re + im * im) {}
  c8 apply(c8 x) const {
    const double xr = x.re, xi = x.im;
    const double nr = re * xr + im * xi;
    const double ni = re * xi - im * xr;
    return {static_cast<float>(nr / den), static_cast<float>(ni / den)};
  }
};
template <>
struct solve_divisor<c16> {
  long double re, im, t;
  solve_divisor() = default;
  explicit solve_divisor(c16 d) : re(d.re), im(d.im), t(1.0L / (re * re + im * im)) {}
  c16 apply(c16 x) const {
    const long double xr = x.re, xi = x.im;
    const long double qr = (xr * re + xi * im) * t;
    const long double qi = (xi * re - xr * im) * t;
    return {static_cast<double>(qr), static_cast<double>(qi)};
  }
};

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
