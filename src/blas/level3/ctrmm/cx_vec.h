// Complex register helpers of the complex triangular kernels, one traits
// struct per precision so that each kernel template is written once.
//
// A "coefficient" is one complex factor held as two broadcast vectors (its real
// part in every lane, its imaginary part in every lane); a data vector holds W
// complex values (W = 1 in double, 2 in single, real part in the even lane).
// mul(x, c) forms, in each complex lane, (xr*cr - xi*ci, xi*cr + xr*ci): the
// four real products rounded one by one, then exactly one subtraction and one
// addition (addsub), which has the bits of the scalar product c*x in either
// factor order. Conjugating a coefficient negates its imaginary broadcast,
// which is the sign-bit flip of the element itself.
//
// Single lanes: load1/store1 move one complex value (the low lanes; the other
// lanes hold zeros that are never stored). Internal header.
#pragma once

#include <pmmintrin.h>

#include "nuo/nuo_types.h"

namespace nuo::ctri {

template <class T>
struct Cx;

template <>
struct Cx<nuo_complex16> {
  using R = double;
  using V = __m128d;
  static constexpr int W = 1;
  struct Coef {
    V re, im;
  };
  static V load(const nuo_complex16 *p) { return _mm_loadu_pd(&p->real); }
  static void store(nuo_complex16 *p, V v) { _mm_storeu_pd(&p->real, v); }
  static V load1(const nuo_complex16 *p) { return _mm_loadu_pd(&p->real); }
  static void store1(nuo_complex16 *p, V v) { _mm_storeu_pd(&p->real, v); }
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V zero() { return _mm_setzero_pd(); }
  static V swap(V x) { return _mm_shuffle_pd(x, x, 1); }
  static V mul(V x, Coef c) {
    return _mm_addsub_pd(_mm_mul_pd(x, c.re), _mm_mul_pd(swap(x), c.im));
  }
  static Coef coef(nuo_complex16 e) { return {_mm_set1_pd(e.real), _mm_set1_pd(e.imag)}; }
};

template <>
struct Cx<nuo_complex8> {
  using R = float;
  using V = __m128;
  static constexpr int W = 2;
  struct Coef {
    V re, im;
  };
  static V load(const nuo_complex8 *p) { return _mm_loadu_ps(&p->real); }
  static void store(nuo_complex8 *p, V v) { _mm_storeu_ps(&p->real, v); }
  static V load1(const nuo_complex8 *p) {
    return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double *>(p)));
  }
  static void store1(nuo_complex8 *p, V v) {
    _mm_store_sd(reinterpret_cast<double *>(p), _mm_castps_pd(v));
  }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V zero() { return _mm_setzero_ps(); }
  static V swap(V x) { return _mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 3, 0, 1)); }
  static V mul(V x, Coef c) {
    return _mm_addsub_ps(_mm_mul_ps(x, c.re), _mm_mul_ps(swap(x), c.im));
  }
  static Coef coef(nuo_complex8 e) { return {_mm_set1_ps(e.real), _mm_set1_ps(e.imag)}; }
};

// The element as the operation uses it: the imaginary sign bit flipped for the
// conjugate transpose, nothing else.
template <bool CONJ, class T>
inline T opel(T e) {
  if constexpr (CONJ) {
    e.imag = -e.imag;
  }
  return e;
}

// Scalar complex product (x.re*y.re - x.im*y.im, x.re*y.im + x.im*y.re), each
// product rounded on its own (the library builds without contraction).
template <class T>
inline T cmul(T x, T y) {
  return T{x.real * y.real - x.imag * y.imag, x.real * y.imag + x.imag * y.real};
}

// alpha counts as one when its real part equals 1 and its imaginary part 0
// (IEEE equality: -0 is zero, a NaN part is never equal).
template <class T>
inline bool is_one(const T &a) {
  return a.real == 1 && a.imag == 0;
}
template <class T>
inline bool is_zero(const T &a) {
  return a.real == 0 && a.imag == 0;
}

}  // namespace nuo::ctri
