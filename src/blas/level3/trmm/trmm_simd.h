// Vector types of the real triangular kernels: 128-bit vectors of two
// doubles or four floats (GCC vector extensions, compiled to SSE), with
// unaligned loads and stores and broadcasts. Internal header.
#pragma once

#include <cstring>

namespace nuo::trmm {

typedef double v2d __attribute__((vector_size(16)));
typedef float v4f __attribute__((vector_size(16)));

template <class T>
struct Simd;

template <>
struct Simd<double> {
  using V = v2d;
  static constexpr int lanes = 2;
  static V load(const double *p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(double *p, V v) { std::memcpy(p, &v, sizeof v); }
  static V splat(double x) { return V{x, x}; }
};

template <>
struct Simd<float> {
  using V = v4f;
  static constexpr int lanes = 4;
  static V load(const float *p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(float *p, V v) { std::memcpy(p, &v, sizeof v); }
  static V splat(float x) { return V{x, x, x, x}; }
};

// Scalar stand-in with the same interface, for the single-row steps.
template <class T>
struct Scalar {
  using V = T;
  static constexpr int lanes = 1;
  static V load(const T *p) { return *p; }
  static void store(T *p, V v) { *p = v; }
  static V splat(T x) { return x; }
};

}  // namespace nuo::trmm
