// Column updates of the unblocked factorisations, 128 bits at a time:
// y[i] := (((y[i] - x0[i]*v0) - x1[i]*v1) ...) for i < m, the products of the
// G columns subtracted in order and every operation rounded on its own, so
// each element gets exactly the bits of the scalar loop (complex: the
// four-multiplication product x*conj(v) = (xr*vr + xi*vi, xi*vr - xr*vi),
// rounded, then subtracted). Vectors run over i; columns must not overlap y.
// Internal header of the Cholesky and Bunch-Kaufman kernels.
#pragma once

#include <pmmintrin.h>

#include <cstdint>

#include "lapack/lapack_scalar.h"

namespace nuo::lapack {

template <int G>
inline void sub_products(int64_t m, double *y, const double *const *x, const double *v) {
  int64_t i = 0;
  for (; i + 2 <= m; i += 2) {
    __m128d acc = _mm_loadu_pd(y + i);
    for (int g = 0; g < G; ++g) acc = _mm_sub_pd(acc, _mm_mul_pd(_mm_loadu_pd(x[g] + i), _mm_set1_pd(v[g])));
    _mm_storeu_pd(y + i, acc);
  }
  for (; i < m; ++i) {
    double t = y[i];
    for (int g = 0; g < G; ++g) t = t - x[g][i] * v[g];
    y[i] = t;
  }
}

template <int G>
inline void sub_products(int64_t m, float *y, const float *const *x, const float *v) {
  int64_t i = 0;
  for (; i + 4 <= m; i += 4) {
    __m128 acc = _mm_loadu_ps(y + i);
    for (int g = 0; g < G; ++g) acc = _mm_sub_ps(acc, _mm_mul_ps(_mm_loadu_ps(x[g] + i), _mm_set1_ps(v[g])));
    _mm_storeu_ps(y + i, acc);
  }
  for (; i < m; ++i) {
    float t = y[i];
    for (int g = 0; g < G; ++g) t = t - x[g][i] * v[g];
    y[i] = t;
  }
}

// Complex: x*conj(v) as (x*vr) addsub' (swap(x)*vi) with the second term
// negated, which gives (xr*vr + xi*vi, xi*vr - xr*vi) with the scalar
// roundings.
template <int G>
inline void sub_products(int64_t m, c8 *y, const c8 *const *x, const c8 *v) {
  float *yp = reinterpret_cast<float *>(y);
  int64_t i = 0;
  for (; i + 2 <= m; i += 2) {
    __m128 acc = _mm_loadu_ps(yp + 2 * i);
    for (int g = 0; g < G; ++g) {
      const __m128 u = _mm_loadu_ps(reinterpret_cast<const float *>(x[g] + i));
      const __m128 a = _mm_mul_ps(u, _mm_set1_ps(v[g].re));
      const __m128 b = _mm_mul_ps(_mm_shuffle_ps(u, u, _MM_SHUFFLE(2, 3, 0, 1)), _mm_set1_ps(-v[g].im));
      acc = _mm_sub_ps(acc, _mm_addsub_ps(a, b));
    }
    _mm_storeu_ps(yp + 2 * i, acc);
  }
  for (; i < m; ++i) {
    c8 t = y[i];
    for (int g = 0; g < G; ++g) t = t - x[g][i] * conj(v[g]);
    y[i] = t;
  }
}

template <int G>
inline void sub_products(int64_t m, c16 *y, const c16 *const *x, const c16 *v) {
  double *yp = reinterpret_cast<double *>(y);
  for (int64_t i = 0; i < m; ++i) {
    __m128d acc = _mm_loadu_pd(yp + 2 * i);
    for (int g = 0; g < G; ++g) {
      const __m128d u = _mm_loadu_pd(reinterpret_cast<const double *>(x[g] + i));
      const __m128d a = _mm_mul_pd(u, _mm_set1_pd(v[g].re));
      const __m128d b = _mm_mul_pd(_mm_shuffle_pd(u, u, 1), _mm_set1_pd(-v[g].im));
      acc = _mm_sub_pd(acc, _mm_addsub_pd(a, b));
    }
    _mm_storeu_pd(yp + 2 * i, acc);
  }
}

// x[i] := x[i]*r for m contiguous elements (both parts of a complex value).
inline void scale_run(int64_t m, double r, double *x) {
  int64_t i = 0;
  const __m128d rv = _mm_set1_pd(r);
  for (; i + 2 <= m; i += 2) _mm_storeu_pd(x + i, _mm_mul_pd(_mm_loadu_pd(x + i), rv));
  for (; i < m; ++i) x[i] = x[i] * r;
}
inline void scale_run(int64_t m, float r, float *x) {
  int64_t i = 0;
  const __m128 rv = _mm_set1_ps(r);
  for (; i + 4 <= m; i += 4) _mm_storeu_ps(x + i, _mm_mul_ps(_mm_loadu_ps(x + i), rv));
  for (; i < m; ++i) x[i] = x[i] * r;
}

}  // namespace nuo::lapack
