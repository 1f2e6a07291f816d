// Shared helpers of the LAPACK-level tests: element traits for the four public
// element types, long-double references, random data, bitwise comparison, and
// scalar emulations of the element-precision operations whose rounding the
// routines fix (four-multiplication complex product, the wide quotients).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "nuo/nuo_lapack.h"

namespace lapack_test {

using LD = long double;
using CLD = std::complex<long double>;

// The primary template is declared but has no body, so a helper instantiated for a type outside
// the four specialisations fails to compile instead of running with a wrong precision.
template <class E>
struct elem;
template <>
struct elem<float> {
  using real = float;
  static constexpr bool complex = false;
  // Unit roundoff, 2^-24 for a 24-bit significand: half of numeric_limits<float>::epsilon(). The
  // tolerances in the tests are multiples of this value, so doubling it would loosen them all.
  static constexpr LD eps = 0x1p-24L;
  static constexpr const char *letter = "s";
};
template <>
struct elem<double> {
  using real = double;
  static constexpr bool complex = false;
  static constexpr LD eps = 0x1p-53L;
  static constexpr const char *letter = "d";
};
template <>
struct elem<nuo_complex8> {
  using real = float;
  static constexpr bool complex = true;
  static constexpr LD eps = 0x1p-24L;
  static constexpr const char *letter = "c";
};
template <>
struct elem<nuo_complex16> {
  using real = double;
  static constexpr bool complex = true;
  static constexpr LD eps = 0x1p-53L;
  static constexpr const char *letter = "z";
};

inline CLD ld(float x) { return {x, 0}; }
inline CLD ld(double x) { return {x, 0}; }
inline CLD ld(nuo_complex8 x) { return {x.real, x.imag}; }
inline CLD ld(nuo_complex16 x) { return {x.real, x.imag}; }

// Rounds long-double parts to the element's precision. For a real E the imaginary part is dropped,
// so make<float>(0, NaN) is plain 0; a NaN meant for a real element has to go in re.
template <class E>
E make(LD re, LD im = 0) {
  using R = typename elem<E>::real;
  if constexpr (elem<E>::complex) {
    return E{static_cast<R>(re), static_cast<R>(im)};
  } else {
    return static_cast<E>(re);
  }
}
template <class E>
E from_ld(CLD v) {
  return make<E>(v.real(), v.imag());
}

// Random values with parts uniform in [lo, hi).
template <class E>
E random_value(std::mt19937_64 &g, LD lo = -1, LD hi = 1) {
  std::uniform_real_distribution<double> u(static_cast<double>(lo), static_cast<double>(hi));
  // A real type takes one draw and a complex type two, so the same seed gives different sequences
  // for the two kinds.
  return make<E>(u(g), elem<E>::complex ? u(g) : 0);
}
template <class E>
std::vector<E> random_vector(std::mt19937_64 &g, int64_t n, LD lo = -1, LD hi = 1) {
  // A negative n gives an empty vector rather than a huge size after conversion to unsigned.
  std::vector<E> v(n > 0 ? n : 0);
  for (auto &x : v) x = random_value<E>(g, lo, hi);
  return v;
}

// Stricter than ==: +0 and -0 differ, while a NaN matches a NaN with the same payload.
template <class E>
bool same_bits(const E &a, const E &b) {
  return std::memcmp(&a, &b, sizeof(E)) == 0;
}
// Overload resolution prefers this more specialised form for vectors; the one above would compare
// the vector objects themselves, including their pointers.
template <class E>
bool same_bits(const std::vector<E> &a, const std::vector<E> &b) {
  // The empty test comes before memcmp because data() of an empty vector may be null, which memcmp
  // does not accept even for zero bytes.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(E)) == 0);
}

// The first n elements of a and b hold the same bits (n = 0: true, pointers
// not read).
template <class E>
bool same_elems(const E *a, const E *b, int64_t n) {
  return n <= 0 || std::memcmp(a, b, static_cast<size_t>(n) * sizeof(E)) == 0;
}

// ---- element-precision emulation ------------------------------------------------
inline float mul(float a, float b) { return a * b; }
inline double mul(double a, double b) { return a * b; }
// Four products, then one subtraction and one addition, with none of the NaN recovery that
// std::complex may add. (1+2i)(3+4i) gives 3-8 = -5 and 4+6 = 10. The order of operands and
// operations matters where results are compared bit for bit.
inline nuo_complex8 mul(nuo_complex8 a, nuo_complex8 b) {
  return {a.real * b.real - a.imag * b.imag, a.real * b.imag + a.imag * b.real};
}
inline nuo_complex16 mul(nuo_complex16 a, nuo_complex16 b) {
  return {a.real * b.real - a.imag * b.imag, a.real * b.imag + a.imag * b.real};
}
inline float sub(float a, float b) { return a - b; }
inline double sub(double a, double b) { return a - b; }
inline nuo_complex8 sub(nuo_complex8 a, nuo_complex8 b) { return {a.real - b.real, a.imag - b.imag}; }
inline nuo_complex16 sub(nuo_complex16 a, nuo_complex16 b) { return {a.real - b.real, a.imag - b.imag}; }
inline float add(float a, float b) { return a + b; }
inline double add(double a, double b) { return a + b; }
inline nuo_complex8 add(nuo_complex8 a, nuo_complex8 b) { return {a.real + b.real, a.imag + b.imag}; }
inline nuo_complex16 add(nuo_complex16 a, nuo_complex16 b) { return {a.real + b.real, a.imag + b.imag}; }
inline float cj(float a) { return a; }
inline double cj(double a) { return a; }
// Flips the sign of the imaginary part, so an imaginary +0 becomes -0, which same_bits sees. The
// real overloads return their argument, letting one template body serve all four types.
inline nuo_complex8 cj(nuo_complex8 a) { return {a.real, -a.imag}; }
inline nuo_complex16 cj(nuo_complex16 a) { return {a.real, -a.imag}; }
// A value times / over a real (both parts for complex).
inline float rmul(float a, float r) { return a * r; }
inline double rmul(double a, double r) { return a * r; }
// Scales each part directly. Going through mul with (r, 0) would add products with zero, which can
// change the sign of a zero or turn an infinity into NaN.
inline nuo_complex8 rmul(nuo_complex8 a, float r) { return {a.real * r, a.imag * r}; }
inline nuo_complex16 rmul(nuo_complex16 a, double r) { return {a.real * r, a.imag * r}; }
inline float rdiv(float a, float r) { return a / r; }
inline double rdiv(double a, double r) { return a / r; }
inline nuo_complex8 rdiv(nuo_complex8 a, float r) { return {a.real / r, a.imag / r}; }
inline nuo_complex16 rdiv(nuo_complex16 a, double r) { return {a.real / r, a.imag / r}; }

// x / d: real division; single complex by the textbook formula in double,
// double complex in long double, each part rounded on store.
inline float quot(float x, float d) { return x / d; }
inline double quot(double x, double d) { return x / d; }
// Products of two floats are exact in double, and den cannot overflow there: (3e38)^2 = 9e76. For
// (1+2i)/(3+4i), den is 25 and the parts are 11/25 = 0.44 and 2/25 = 0.08.
inline nuo_complex8 quot(nuo_complex8 x, nuo_complex8 d) {
  const double xr = x.real, xi = x.imag, dr = d.real, di = d.imag;
  const double den = dr * dr + di * di;
  return {static_cast<float>((xr * dr + xi * di) / den), static_cast<float>((xi * dr - xr * di) / den)};
}
inline nuo_complex16 quot(nuo_complex16 x, nuo_complex16 d) {
  const LD xr = x.real, xi = x.imag, dr = d.real, di = d.imag;
  const LD den = dr * dr + di * di;
  const LD qr = (xr * dr + xi * di) / den, qi = (xi * dr - xr * di) / den;
  return {static_cast<double>(qr), static_cast<double>(qi)};
}
// Goes through quot so that a reciprocal rounds like any other quotient: 1/(3+4i) gives 3/25 =
// 0.12 and -4/25 = -0.16.
template <class E>
E recip(E d) {
  return quot(make<E>(1, 0), d);
}

// ---- long-double references ---------------------------------------------------------
inline CLD conj_ld(CLD v) { return std::conj(v); }
// Sum of the absolute parts, not the modulus: 3+4i gives 7, where std::abs gives 5.
inline LD mag(CLD v) { return std::abs(v.real()) + std::abs(v.imag()); }

}  // namespace lapack_test
