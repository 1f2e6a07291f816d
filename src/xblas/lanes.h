// Two-lane double vector for the extended-precision routines: the operators
// are single SSE2 instructions, each an IEEE double operation per lane, so a
// sequence written for `double` gives the same bits in every lane.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace nuo::xblas {

struct v2d {
  __m128d v;
  v2d() = default;
  explicit v2d(__m128d x) : v(x) {}
  explicit v2d(double x) : v(_mm_set1_pd(x)) {}
};

inline v2d operator+(v2d a, v2d b) { return v2d(_mm_add_pd(a.v, b.v)); }
inline v2d operator-(v2d a, v2d b) { return v2d(_mm_sub_pd(a.v, b.v)); }
inline v2d operator*(v2d a, v2d b) { return v2d(_mm_mul_pd(a.v, b.v)); }
// Negation flips the sign bit of each lane (exact, keeps NaN a NaN).
inline v2d operator-(v2d a) { return v2d(_mm_xor_pd(a.v, _mm_set1_pd(-0.0))); }

// Lane access for number types: a scalar has one lane.
template <class N>
struct lanes;
template <>
struct lanes<double> {
  static constexpr int count = 1;
  static double get(double x, int) { return x; }
  template <class T>
  static double gather(const T *p, int64_t) {
    return static_cast<double>(*p);
  }
};
template <>
struct lanes<float> {
  static constexpr int count = 1;
  static float get(float x, int) { return x; }
  template <class T>
  static float gather(const T *p, int64_t) {
    return static_cast<float>(*p);
  }
};
template <>
struct lanes<v2d> {
  static constexpr int count = 2;
  static double get(v2d x, int k) {
    return k == 0 ? _mm_cvtsd_f64(x.v) : _mm_cvtsd_f64(_mm_unpackhi_pd(x.v, x.v));
  }
  // Lane k takes p[k*stride], widened to double.
  static v2d gather(const double *p, int64_t stride) {
    if (stride == 1) return v2d(_mm_loadu_pd(p));
    return v2d(_mm_setr_pd(p[0], p[stride]));
  }
  static v2d gather(const float *p, int64_t stride) {
    return v2d(_mm_setr_pd(static_cast<double>(p[0]), static_cast<double>(p[stride])));
  }
};

}  // namespace nuo::xblas
