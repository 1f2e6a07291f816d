// 128-bit vector helpers shared by the level-1 kernels: one shape for single
// (4 lanes) and double (2 lanes) so each kernel is written once.
#pragma once

#include <smmintrin.h>

#include <cstdint>

#include "nuo/nuo_types.h"

namespace nuo::l1 {

// Offset of the first element visited by a walk over n elements with step inc.
inline int64_t walk_start(int64_t n, int64_t inc) { return inc < 0 ? (1 - n) * inc : 0; }

inline bool aligned_to(const void *p, uintptr_t bytes) {
  return (reinterpret_cast<uintptr_t>(p) & (bytes - 1)) == 0;
}

// Elements to treat one by one before p is 16-byte aligned (p element aligned).
template <class T>
inline int64_t lead_to_16(const T *p, int64_t n) {
  const int64_t per = 16 / static_cast<int64_t>(sizeof(T));
  const int64_t k = (per - static_cast<int64_t>((reinterpret_cast<uintptr_t>(p) / sizeof(T)) % per)) % per;
  return k < n ? k : n;
}

template <class T>
struct Simd;

template <>
struct Simd<float> {
  using V = __m128;
  static constexpr int L = 4;
  static V loadu(const float *p) { return _mm_loadu_ps(p); }
  static V load(const float *p) { return _mm_load_ps(p); }
  static void storeu(float *p, V v) { _mm_storeu_ps(p, v); }
  static void store(float *p, V v) { _mm_store_ps(p, v); }
  static V set1(float a) { return _mm_set1_ps(a); }
  static V zero() { return _mm_setzero_ps(); }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V sub(V a, V b) { return _mm_sub_ps(a, b); }
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  static V abs(V a) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), a); }
  // (re, im) pairs -> (im, re) pairs.
  static V swap_pairs(V a) { return _mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 3, 0, 1)); }
  // (a, b, a, b): one value for the real lanes, one for the imaginary lanes.
  static V pair(float re, float im) { return _mm_setr_ps(re, im, re, im); }
};

template <>
struct Simd<double> {
  using V = __m128d;
  static constexpr int L = 2;
  static V loadu(const double *p) { return _mm_loadu_pd(p); }
  static V load(const double *p) { return _mm_load_pd(p); }
  static void storeu(double *p, V v) { _mm_storeu_pd(p, v); }
  static void store(double *p, V v) { _mm_store_pd(p, v); }
  static V set1(double a) { return _mm_set1_pd(a); }
  static V zero() { return _mm_setzero_pd(); }
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V sub(V a, V b) { return _mm_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  static V abs(V a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a); }
  static V swap_pairs(V a) { return _mm_shuffle_pd(a, a, 1); }
  static V pair(double re, double im) { return _mm_setr_pd(re, im); }
};

// Real part type of the complex element types.
template <class C>
struct RealOf;
template <>
struct RealOf<nuo_complex8> {
  using type = float;
};
template <>
struct RealOf<nuo_complex16> {
  using type = double;
};

}  // namespace nuo::l1
