// 128-bit vector helpers for the transform kernels. A vector holds L complex
// values of the element type: one complex double, or two complex floats.
// Complex values are (real, imaginary) pairs in memory; every load and store
// is unaligned-safe (callers' arrays need only element alignment).
#pragma once

#include <smmintrin.h>

namespace nuo::fftp {

template <class T>
struct Simd;

template <>
struct Simd<double> {
  using V = __m128d;
  static constexpr int L = 1;
  __attribute__((always_inline)) static V load(const double *p) { return _mm_loadu_pd(p); }
  __attribute__((always_inline)) static void store(double *p, V v) { _mm_storeu_pd(p, v); }
  // One complex value (the low lane group); the rest of the vector is zero.
  __attribute__((always_inline)) static V load1(const double *p) { return _mm_loadu_pd(p); }
  __attribute__((always_inline)) static void store1(double *p, V v) { _mm_storeu_pd(p, v); }
  // Stores the second complex value of the vector (none for doubles).
  __attribute__((always_inline)) static void store_hi(double *, V) {}
  __attribute__((always_inline)) static V add(V a, V b) { return _mm_add_pd(a, b); }
  __attribute__((always_inline)) static V sub(V a, V b) { return _mm_sub_pd(a, b); }
  __attribute__((always_inline)) static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  __attribute__((always_inline)) static V set1(double c) { return _mm_set1_pd(c); }
  // The constant (re, im) in every complex value.
  __attribute__((always_inline)) static V pair(double re, double im) { return _mm_set_pd(im, re); }
  __attribute__((always_inline)) static V zero() { return _mm_setzero_pd(); }
  // (re, im) -> (im, re) in every complex value.
  __attribute__((always_inline)) static V swap(V a) { return _mm_shuffle_pd(a, a, 1); }
  __attribute__((always_inline)) static V xr(V a, V m) { return _mm_xor_pd(a, m); }
  // Masks that negate the imaginary, resp. real, part of every complex value.
  __attribute__((always_inline)) static V neg_im() { return _mm_set_pd(-0.0, 0.0); }
  __attribute__((always_inline)) static V neg_re() { return _mm_set_pd(0.0, -0.0); }
  __attribute__((always_inline)) static V neg_all() { return _mm_set1_pd(-0.0); }
  // Twiddle w = (wr, wi) given as a compact pair, the same for every lane
  // group: w0 = (wr, wr), w1 = (-wi, wi) xor-ed with `sg`, so that
  // x * w = x * w0 + swap(x) * w1.
  __attribute__((always_inline)) static void tw_bcast(const double *w, V sg, V &w0, V &w1) {
    const V t = _mm_loadu_pd(w);
    w0 = _mm_unpacklo_pd(t, t);
    w1 = _mm_xor_pd(_mm_unpackhi_pd(t, t), sg);
  }
  // L twiddles, one per lane group, from L consecutive compact pairs.
  __attribute__((always_inline)) static void tw_lanes(const double *w, V sg, V &w0, V &w1) { tw_bcast(w, sg, w0, w1); }
  // The same from a vector of L compact pairs.
  __attribute__((always_inline)) static void expand(V t, V sg, V &w0, V &w1) {
    w0 = _mm_unpacklo_pd(t, t);
    w1 = _mm_xor_pd(_mm_unpackhi_pd(t, t), sg);
  }
  __attribute__((always_inline)) static V cmul(V x, V w0, V w1) { return add(mul(x, w0), mul(swap(x), w1)); }
};

template <>
struct Simd<float> {
  using V = __m128;
  static constexpr int L = 2;
  __attribute__((always_inline)) static V load(const float *p) { return _mm_loadu_ps(p); }
  __attribute__((always_inline)) static void store(float *p, V v) { _mm_storeu_ps(p, v); }
  __attribute__((always_inline)) static V load1(const float *p) {
    return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(p));
  }
  __attribute__((always_inline)) static void store1(float *p, V v) { _mm_storel_pi(reinterpret_cast<__m64 *>(p), v); }
  __attribute__((always_inline)) static void store_hi(float *p, V v) { _mm_storeh_pi(reinterpret_cast<__m64 *>(p), v); }
  __attribute__((always_inline)) static V add(V a, V b) { return _mm_add_ps(a, b); }
  __attribute__((always_inline)) static V sub(V a, V b) { return _mm_sub_ps(a, b); }
  __attribute__((always_inline)) static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  __attribute__((always_inline)) static V set1(float c) { return _mm_set1_ps(c); }
  __attribute__((always_inline)) static V pair(double re, double im) {
    return _mm_set_ps(static_cast<float>(im), static_cast<float>(re), static_cast<float>(im),
                      static_cast<float>(re));
  }
  __attribute__((always_inline)) static V zero() { return _mm_setzero_ps(); }
  __attribute__((always_inline)) static V swap(V a) { return _mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 3, 0, 1)); }
  __attribute__((always_inline)) static V xr(V a, V m) { return _mm_xor_ps(a, m); }
  __attribute__((always_inline)) static V neg_im() { return _mm_set_ps(-0.0f, 0.0f, -0.0f, 0.0f); }
  __attribute__((always_inline)) static V neg_re() { return _mm_set_ps(0.0f, -0.0f, 0.0f, -0.0f); }
  __attribute__((always_inline)) static V neg_all() { return _mm_set1_ps(-0.0f); }
  __attribute__((always_inline)) static void tw_bcast(const float *w, V sg, V &w0, V &w1) {
    const V t = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(w));
    w0 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(0, 0, 0, 0));
    w1 = _mm_xor_ps(_mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 1)), sg);
  }
  __attribute__((always_inline)) static void tw_lanes(const float *w, V sg, V &w0, V &w1) {
    expand(_mm_loadu_ps(w), sg, w0, w1);
  }
  __attribute__((always_inline)) static void expand(V t, V sg, V &w0, V &w1) {
    w0 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 2, 0, 0));
    w1 = _mm_xor_ps(_mm_shuffle_ps(t, t, _MM_SHUFFLE(3, 3, 1, 1)), sg);
  }
  __attribute__((always_inline)) static V cmul(V x, V w0, V w1) { return add(mul(x, w0), mul(swap(x), w1)); }
};

// One complex value per vector for both element types (floats use the low
// half): the scalar-shaped passes of the real transforms and Bluestein's method.
template <class T>
struct Simd1;

template <>
struct Simd1<double> : Simd<double> {};

template <>
struct Simd1<float> : Simd<float> {
  static constexpr int L = 1;
  __attribute__((always_inline)) static V load(const float *p) { return Simd<float>::load1(p); }
  __attribute__((always_inline)) static void store(float *p, V v) { Simd<float>::store1(p, v); }
};

}  // namespace nuo::fftp
