// Sums of magnitudes (fixed partial-sum schemes per path) and Euclidean norms.
//   sasum   strided: running sum   unit: 16 sums in blocks of 32 (F32)
//   dasum   strided: running sum   unit: 8 sums in blocks of 16 (D16)
//   scasum  strided: C8 on |re| + |im|   unit: sasum on the 2n reals
//   dzasum  strided: Z8 on |re| + |im|   unit: dasum on the 2n reals
// The double norms use the one-pass scaled sum of squares (scale, ssq), which
// never overflows or underflows in its squares; the single norms sum the
// squares of the widened values in double, where they cannot overflow either.
#include <cmath>

#include "blas/level1/level1.h"
#include "blas/level1/simd.h"

namespace nuo::l1 {
namespace {

float sasum_unit(int64_t n, const float *x) {
  using S = Simd<float>;
  __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
  int64_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int64_t j = i; j < i + 32; j += 16) {
      a0 = _mm_add_ps(a0, S::abs(_mm_loadu_ps(x + j)));
      a1 = _mm_add_ps(a1, S::abs(_mm_loadu_ps(x + j + 4)));
      a2 = _mm_add_ps(a2, S::abs(_mm_loadu_ps(x + j + 8)));
      a3 = _mm_add_ps(a3, S::abs(_mm_loadu_ps(x + j + 12)));
    }
  for (; i + 4 <= n; i += 4) a0 = _mm_add_ps(a0, S::abs(_mm_loadu_ps(x + i)));
  alignas(16) float v[4];
  _mm_store_ps(v, _mm_add_ps(_mm_add_ps(a0, a1), _mm_add_ps(a2, a3)));
  float s = (v[0] + v[1]) + (v[2] + v[3]);
  for (; i < n; ++i) s += std::fabs(x[i]);
  return s;
}

double dasum_unit(int64_t n, const double *x) {
  using S = Simd<double>;
  __m128d a0 = _mm_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
  int64_t i = 0;
  for (; i + 16 <= n; i += 16)
    for (int64_t j = i; j < i + 16; j += 8) {
      a0 = _mm_add_pd(a0, S::abs(_mm_loadu_pd(x + j)));
      a1 = _mm_add_pd(a1, S::abs(_mm_loadu_pd(x + j + 2)));
      a2 = _mm_add_pd(a2, S::abs(_mm_loadu_pd(x + j + 4)));
      a3 = _mm_add_pd(a3, S::abs(_mm_loadu_pd(x + j + 6)));
    }
  for (; i + 2 <= n; i += 2) a0 = _mm_add_pd(a0, S::abs(_mm_loadu_pd(x + i)));
  const __m128d v = _mm_add_pd(_mm_add_pd(a0, a1), _mm_add_pd(a2, a3));
  double s = _mm_cvtsd_f64(v) + _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
  if (i < n) s += std::fabs(x[i]);
  return s;
}

template <class T>
T asum_real(int64_t n, const T *x, int64_t incx) {
  if (n <= 0) return T(0);
  if (incx == 1) {
    if constexpr (sizeof(T) == 4) return sasum_unit(n, x);
    else return dasum_unit(n, x);
  }
  T s = T(0);
  for (int64_t i = 0, ix = walk_start(n, incx); i < n; ++i, ix += incx) s += std::fabs(x[ix]);
  return s;
}

float scasum_impl(int64_t n, const float *x, int64_t incx) {
  if (n <= 0) return 0.0f;
  if (incx == 1) return sasum_unit(2 * n, x);
  const int64_t x0 = walk_start(n, incx);
  auto term = [&](int64_t e) {
    const float *p = x + 2 * (x0 + e * incx);
    return std::fabs(p[0]) + std::fabs(p[1]);
  };
  if (n < 8) {
    float s = 0.0f;
    for (int64_t e = 0; e < n; ++e) s += term(e);
    return s;
  }
  // C8: P(e mod 8), then Vl = Pl + P(4+l) and (V0 + V2) + (V1 + V3).
  float p[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  const int64_t nb = n & ~int64_t{7};
  for (int64_t e = 0; e < nb; e += 8)
    for (int k = 0; k < 8; ++k) p[k] += term(e + k);
  const float v0 = p[0] + p[4], v1 = p[1] + p[5], v2 = p[2] + p[6], v3 = p[3] + p[7];
  float s = (v0 + v2) + (v1 + v3);
  for (int64_t e = nb; e < n; ++e) s += term(e);
  return s;
}

double dzasum_impl(int64_t n, const double *x, int64_t incx) {
  if (n <= 0) return 0.0;
  if (incx == 1) return dasum_unit(2 * n, x);
  const int64_t x0 = walk_start(n, incx);
  auto term = [&](int64_t e) {
    const double *p = x + 2 * (x0 + e * incx);
    return std::fabs(p[0]) + std::fabs(p[1]);
  };
  // Z8: P(e mod 8) over whole blocks of 8, then the rest alternately into
  // Q0 (from that sum) and Q1, then the odd last term.
  double s = 0.0;
  int64_t e = 0;
  if (n >= 8) {
    double p[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const int64_t nb = n & ~int64_t{7};
    for (; e < nb; e += 8)
      for (int k = 0; k < 8; ++k) p[k] += term(e + k);
    s = ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7]));
  }
  double q0 = s, q1 = 0.0;
  for (; e + 2 <= n; e += 2) {
    q0 += term(e);
    q1 += term(e + 1);
  }
  s = q0 + q1;
  if (e < n) s += term(e);
  return s;
}

// One value of the scaled sum of squares.
inline void nrm2_step(double v, double &scale, double &ssq) {
  if (v == 0.0) return;
  const double a = std::fabs(v);
  if (a > scale) {
    const double r = scale / a;
    ssq = (ssq * r) * r + 1.0;
    scale = a;
  } else {
    const double r = a / scale;
    ssq = ssq + r * r;
  }
}

double dnrm2_impl(int64_t n, const double *x, int64_t incx) {
  if (n <= 0) return 0.0;
  if (n == 1) return std::fabs(x[0]);
  const int64_t step = incx < 0 ? -incx : incx;
  double scale = 0.0, ssq = 1.0;
  for (int64_t i = 0, ix = 0; i < n; ++i, ix += step) nrm2_step(x[ix], scale, ssq);
  return scale * std::sqrt(ssq);
}

double dznrm2_impl(int64_t n, const double *x, int64_t incx) {
  const int64_t step = 2 * (incx < 0 ? -incx : incx);
  double scale = 0.0, ssq = 1.0;
  for (int64_t i = 0, ix = 0; i < n; ++i, ix += step) {
    nrm2_step(x[ix], scale, ssq);
    nrm2_step(x[ix + 1], scale, ssq);
  }
  return scale * std::sqrt(ssq);
}

// Single norms: squares of floats are exact in double and their sum cannot
// overflow, so a plain running sum in double is safe and accurate.
float snrm2_impl(int64_t n, const float *x, int64_t incx, int parts) {
  if (n <= 0) return 0.0f;
  const int64_t step = parts * (incx < 0 ? -incx : incx);
  double s = 0.0;
  for (int64_t i = 0, ix = 0; i < n; ++i, ix += step)
    for (int k = 0; k < parts; ++k) {
      const double v = x[ix + k];
      s += v * v;
    }
  return static_cast<float>(std::sqrt(s));
}

}  // namespace
}  // namespace nuo::l1

using namespace nuo::l1;

extern "C" {
float nuo_l1_sasum(int64_t n, const float *x, int64_t incx) { return asum_real(n, x, incx); }
double nuo_l1_dasum(int64_t n, const double *x, int64_t incx) { return asum_real(n, x, incx); }
float nuo_l1_scasum(int64_t n, const nuo_complex8 *x, int64_t incx) {
  return scasum_impl(n, reinterpret_cast<const float *>(x), incx);
}
double nuo_l1_dzasum(int64_t n, const nuo_complex16 *x, int64_t incx) {
  return dzasum_impl(n, reinterpret_cast<const double *>(x), incx);
}
float nuo_l1_snrm2(int64_t n, const float *x, int64_t incx) { return snrm2_impl(n, x, incx, 1); }
double nuo_l1_dnrm2(int64_t n, const double *x, int64_t incx) { return dnrm2_impl(n, x, incx); }
float nuo_l1_scnrm2(int64_t n, const nuo_complex8 *x, int64_t incx) {
  return snrm2_impl(n, reinterpret_cast<const float *>(x), incx, 2);
}
double nuo_l1_dznrm2(int64_t n, const nuo_complex16 *x, int64_t incx) {
  return dznrm2_impl(n, reinterpret_cast<const double *>(x), incx);
}
}
