// Dot products. Each path fixes how the terms are spread over partial sums and
// in which order those are combined, which decides the rounding:
//   sdot     strided: one running sum          unit: 16 sums in blocks of 64 (F64)
//   ddot     strided: 8 sums in steps of 8 (S8) unit: 8 sums in blocks of 32 (D32)
//   dsdot    S8 in double on every path; sdsdot the same with P0 starting at sb
//   cdotc/u  strided: running sum per part     unit: product sums C32
//   zdotc/u  strided: two sums per part (Z2)   unit: product sums C2
// Unit-stride paths use unaligned loads and never peel, so the results do not
// depend on the addresses of x and y.
#include "blas/level1/level1.h"
#include "blas/level1/simd.h"

namespace nuo::l1 {
namespace {

// ((P0 + P2) + (P4 + P6)) + ((P1 + P3) + (P5 + P7)) from four two-lane
// accumulators holding P(2k), P(2k+1) in accumulator k.
inline double combine8(__m128d a0, __m128d a1, __m128d a2, __m128d a3) {
  const __m128d v = _mm_add_pd(_mm_add_pd(a0, a1), _mm_add_pd(a2, a3));
  return _mm_cvtsd_f64(v) + _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
}

inline double combine8(const double *p) { return ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7])); }

// S8: eight partial sums P(e mod 8) over the first 8*floor(n/8) terms (P0 from
// `p0`), combined as above, then the remaining terms one by one.
template <class Term>
double sum_s8(int64_t n, double p0, Term term) {
  double p[8] = {p0, 0, 0, 0, 0, 0, 0, 0};
  const int64_t nb = n & ~int64_t{7};
  for (int64_t e = 0; e < nb; e += 8)
    for (int k = 0; k < 8; ++k) p[k] += term(e + k);
  double s = combine8(p);
  for (int64_t e = nb; e < n; ++e) s += term(e);
  return s;
}

float sdot_unit(int64_t n, const float *x, const float *y) {
  __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
  int64_t i = 0;
  for (; i + 64 <= n; i += 64)
    for (int64_t j = i; j < i + 64; j += 16) {
      a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_loadu_ps(x + j), _mm_loadu_ps(y + j)));
      a1 = _mm_add_ps(a1, _mm_mul_ps(_mm_loadu_ps(x + j + 4), _mm_loadu_ps(y + j + 4)));
      a2 = _mm_add_ps(a2, _mm_mul_ps(_mm_loadu_ps(x + j + 8), _mm_loadu_ps(y + j + 8)));
      a3 = _mm_add_ps(a3, _mm_mul_ps(_mm_loadu_ps(x + j + 12), _mm_loadu_ps(y + j + 12)));
    }
  for (; i + 4 <= n; i += 4) a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_loadu_ps(x + i), _mm_loadu_ps(y + i)));
  alignas(16) float v[4];
  _mm_store_ps(v, _mm_add_ps(_mm_add_ps(a0, a1), _mm_add_ps(a2, a3)));
  float s = (v[0] + v[1]) + (v[2] + v[3]);
  for (; i < n; ++i) s += x[i] * y[i];
  return s;
}

float sdot_impl(int64_t n, const float *x, int64_t incx, const float *y, int64_t incy) {
  if (n <= 0) return 0.0f;
  if (incx == 1 && incy == 1) return sdot_unit(n, x, y);
  float s = 0.0f;
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t i = 0; i < n; ++i, ix += incx, iy += incy) s += x[ix] * y[iy];
  return s;
}

double ddot_unit(int64_t n, const double *x, const double *y) {
  __m128d a0 = _mm_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
  int64_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int64_t j = i; j < i + 32; j += 8) {
      a0 = _mm_add_pd(a0, _mm_mul_pd(_mm_loadu_pd(x + j), _mm_loadu_pd(y + j)));
      a1 = _mm_add_pd(a1, _mm_mul_pd(_mm_loadu_pd(x + j + 2), _mm_loadu_pd(y + j + 2)));
      a2 = _mm_add_pd(a2, _mm_mul_pd(_mm_loadu_pd(x + j + 4), _mm_loadu_pd(y + j + 4)));
      a3 = _mm_add_pd(a3, _mm_mul_pd(_mm_loadu_pd(x + j + 6), _mm_loadu_pd(y + j + 6)));
    }
  for (; i + 2 <= n; i += 2) a0 = _mm_add_pd(a0, _mm_mul_pd(_mm_loadu_pd(x + i), _mm_loadu_pd(y + i)));
  double s = combine8(a0, a1, a2, a3);
  if (i < n) s += x[i] * y[i];
  return s;
}

double ddot_impl(int64_t n, const double *x, int64_t incx, const double *y, int64_t incy) {
  if (n <= 0) return 0.0;
  if (incx == 1 && incy == 1) return ddot_unit(n, x, y);
  const int64_t x0 = walk_start(n, incx), y0 = walk_start(n, incy);
  return sum_s8(n, 0.0, [&](int64_t e) { return x[x0 + e * incx] * y[y0 + e * incy]; });
}

// S8 in double on single data; products of widened factors are exact.
double dsdot_core(int64_t n, double p0, const float *x, int64_t incx, const float *y, int64_t incy) {
  if (incx == 1 && incy == 1) {
    __m128d a0 = _mm_set_sd(p0), a1 = _mm_setzero_pd(), a2 = a1, a3 = a1;
    auto prod = [&](int64_t j) {
      // Two floats of each vector, widened exactly to double.
      const __m128 xv = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(x + j)));
      const __m128 yv = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(y + j)));
      return _mm_mul_pd(_mm_cvtps_pd(xv), _mm_cvtps_pd(yv));
    };
    int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
      a0 = _mm_add_pd(a0, prod(i));
      a1 = _mm_add_pd(a1, prod(i + 2));
      a2 = _mm_add_pd(a2, prod(i + 4));
      a3 = _mm_add_pd(a3, prod(i + 6));
    }
    double s = combine8(a0, a1, a2, a3);
    for (; i < n; ++i) s += static_cast<double>(x[i]) * static_cast<double>(y[i]);
    return s;
  }
  const int64_t x0 = walk_start(n, incx), y0 = walk_start(n, incy);
  return sum_s8(n, p0, [&](int64_t e) {
    return static_cast<double>(x[x0 + e * incx]) * static_cast<double>(y[y0 + e * incy]);
  });
}

double dsdot_impl(int64_t n, const float *x, int64_t incx, const float *y, int64_t incy) {
  if (n <= 0) return 0.0;
  return dsdot_core(n, 0.0, x, incx, y, incy);
}

float sdsdot_impl(int64_t n, float sb, const float *x, int64_t incx, const float *y, int64_t incy) {
  if (n <= 0) return sb;
  double s;
  if (n < 8) {
    // One running sum from sb.
    s = static_cast<double>(sb);
    const int64_t x0 = walk_start(n, incx), y0 = walk_start(n, incy);
    for (int64_t e = 0; e < n; ++e)
      s += static_cast<double>(x[x0 + e * incx]) * static_cast<double>(y[y0 + e * incy]);
  } else {
    s = dsdot_core(n, static_cast<double>(sb), x, incx, y, incy);
  }
  return static_cast<float>(s);
}

// ---- complex ------------------------------------------------------------------------

template <class R>
struct Cplx {
  R re, im;
};

// Per-element terms of the strided paths, each part rounded before it is summed.
template <bool Conj, class R>
inline Cplx<R> term(const R *x, const R *y) {
  const R xr = x[0], xi = x[1], yr = y[0], yi = y[1];
  if (Conj) return {xr * yr + xi * yi, xr * yi - xi * yr};
  return {xr * yr - xi * yi, xr * yi + xi * yr};
}

// Combines the product totals T(xr*yr), T(xi*yi), T(xi*yr), T(xr*yi).
template <bool Conj, class R>
inline Cplx<R> combine_products(R rr, R ii, R ir, R ri) {
  if (Conj) return {rr + ii, ri - ir};
  return {rr - ii, ir + ri};
}

template <bool Conj>
Cplx<float> cdot_impl(int64_t n, const float *x, int64_t incx, const float *y, int64_t incy) {
  if (n <= 0) return {0.0f, 0.0f};
  if (incx == 1 && incy == 1) {
    // C32: set = floor(e/2) mod 2 inside blocks of 32 elements, slot = e mod 2
    // (the lane pair of a vector); A* hold (xr*yr, xi*yi), B* (xi*yr, xr*yi).
    __m128 A0 = _mm_setzero_ps(), A1 = A0, B0 = A0, B1 = A0;
    int64_t i = 0;
    for (; i + 32 <= n; i += 32)
      for (int64_t j = i; j < i + 32; j += 4) {
        const __m128 x0 = _mm_loadu_ps(x + 2 * j), y0 = _mm_loadu_ps(y + 2 * j);
        const __m128 x1 = _mm_loadu_ps(x + 2 * j + 4), y1 = _mm_loadu_ps(y + 2 * j + 4);
        A0 = _mm_add_ps(A0, _mm_mul_ps(x0, y0));
        B0 = _mm_add_ps(B0, _mm_mul_ps(Simd<float>::swap_pairs(x0), y0));
        A1 = _mm_add_ps(A1, _mm_mul_ps(x1, y1));
        B1 = _mm_add_ps(B1, _mm_mul_ps(Simd<float>::swap_pairs(x1), y1));
      }
    for (; i + 2 <= n; i += 2) {
      const __m128 x0 = _mm_loadu_ps(x + 2 * i), y0 = _mm_loadu_ps(y + 2 * i);
      A0 = _mm_add_ps(A0, _mm_mul_ps(x0, y0));
      B0 = _mm_add_ps(B0, _mm_mul_ps(Simd<float>::swap_pairs(x0), y0));
    }
    alignas(16) float a0[4], a1[4], b0[4], b1[4];
    _mm_store_ps(a0, A0);
    _mm_store_ps(a1, A1);
    _mm_store_ps(b0, B0);
    _mm_store_ps(b1, B1);
    if (i < n) {  // the last element when n is odd: set 0, slot 0
      const float xr = x[2 * i], xi = x[2 * i + 1], yr = y[2 * i], yi = y[2 * i + 1];
      a0[0] += xr * yr;
      a0[1] += xi * yi;
      b0[0] += xi * yr;
      b0[1] += xr * yi;
    }
    const float rr = (a0[0] + a1[0]) + (a0[2] + a1[2]);
    const float ii = (a0[1] + a1[1]) + (a0[3] + a1[3]);
    const float ir = (b0[0] + b1[0]) + (b0[2] + b1[2]);
    const float ri = (b0[1] + b1[1]) + (b0[3] + b1[3]);
    return combine_products<Conj>(rr, ii, ir, ri);
  }
  Cplx<float> s = {0.0f, 0.0f};
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  for (int64_t e = 0; e < n; ++e, ix += incx, iy += incy) {
    const Cplx<float> t = term<Conj>(x + 2 * ix, y + 2 * iy);
    s.re += t.re;
    s.im += t.im;
  }
  return s;
}

template <bool Conj>
Cplx<double> zdot_impl(int64_t n, const double *x, int64_t incx, const double *y, int64_t incy) {
  if (n <= 0) return {0.0, 0.0};
  if (incx == 1 && incy == 1) {
    // C2: set = e mod 2; A* hold (xr*yr, xi*yi), B* (xi*yr, xr*yi).
    __m128d A0 = _mm_setzero_pd(), A1 = A0, B0 = A0, B1 = A0;
    int64_t i = 0;
    for (; i + 2 <= n; i += 2) {
      const __m128d x0 = _mm_loadu_pd(x + 2 * i), y0 = _mm_loadu_pd(y + 2 * i);
      const __m128d x1 = _mm_loadu_pd(x + 2 * i + 2), y1 = _mm_loadu_pd(y + 2 * i + 2);
      A0 = _mm_add_pd(A0, _mm_mul_pd(x0, y0));
      B0 = _mm_add_pd(B0, _mm_mul_pd(Simd<double>::swap_pairs(x0), y0));
      A1 = _mm_add_pd(A1, _mm_mul_pd(x1, y1));
      B1 = _mm_add_pd(B1, _mm_mul_pd(Simd<double>::swap_pairs(x1), y1));
    }
    if (i < n) {
      const __m128d x0 = _mm_loadu_pd(x + 2 * i), y0 = _mm_loadu_pd(y + 2 * i);
      A0 = _mm_add_pd(A0, _mm_mul_pd(x0, y0));
      B0 = _mm_add_pd(B0, _mm_mul_pd(Simd<double>::swap_pairs(x0), y0));
    }
    const __m128d A = _mm_add_pd(A0, A1), B = _mm_add_pd(B0, B1);
    const double rr = _mm_cvtsd_f64(A), ii = _mm_cvtsd_f64(_mm_unpackhi_pd(A, A));
    const double ir = _mm_cvtsd_f64(B), ri = _mm_cvtsd_f64(_mm_unpackhi_pd(B, B));
    return combine_products<Conj>(rr, ii, ir, ri);
  }
  // Z2: two partial sums per part, then the last term when n is odd.
  Cplx<double> p0 = {0.0, 0.0}, p1 = {0.0, 0.0};
  int64_t ix = walk_start(n, incx), iy = walk_start(n, incy);
  int64_t e = 0;
  for (; e + 2 <= n; e += 2, ix += 2 * incx, iy += 2 * incy) {
    const Cplx<double> t0 = term<Conj>(x + 2 * ix, y + 2 * iy);
    const Cplx<double> t1 = term<Conj>(x + 2 * (ix + incx), y + 2 * (iy + incy));
    p0.re += t0.re;
    p0.im += t0.im;
    p1.re += t1.re;
    p1.im += t1.im;
  }
  Cplx<double> s = {p0.re + p1.re, p0.im + p1.im};
  if (e < n) {
    const Cplx<double> t = term<Conj>(x + 2 * ix, y + 2 * iy);
    s.re += t.re;
    s.im += t.im;
  }
  return s;
}

template <bool Conj>
nuo_complex8 cdot(int64_t n, const nuo_complex8 *x, int64_t incx, const nuo_complex8 *y, int64_t incy) {
  const Cplx<float> r = cdot_impl<Conj>(n, reinterpret_cast<const float *>(x), incx,
                                        reinterpret_cast<const float *>(y), incy);
  return {r.re, r.im};
}

template <bool Conj>
nuo_complex16 zdot(int64_t n, const nuo_complex16 *x, int64_t incx, const nuo_complex16 *y, int64_t incy) {
  const Cplx<double> r = zdot_impl<Conj>(n, reinterpret_cast<const double *>(x), incx,
                                         reinterpret_cast<const double *>(y), incy);
  return {r.re, r.im};
}

}  // namespace
}  // namespace nuo::l1

using namespace nuo::l1;

extern "C" {
float nuo_l1_sdot(int64_t n, const float *x, int64_t incx, const float *y, int64_t incy) {
  return sdot_impl(n, x, incx, y, incy);
}
double nuo_l1_ddot(int64_t n, const double *x, int64_t incx, const double *y, int64_t incy) {
  return ddot_impl(n, x, incx, y, incy);
}
double nuo_l1_dsdot(int64_t n, const float *x, int64_t incx, const float *y, int64_t incy) {
  return dsdot_impl(n, x, incx, y, incy);
}
float nuo_l1_sdsdot(int64_t n, float sb, const float *x, int64_t incx, const float *y, int64_t incy) {
  return sdsdot_impl(n, sb, x, incx, y, incy);
}
nuo_complex8 nuo_l1_cdotc(int64_t n, const nuo_complex8 *x, int64_t incx, const nuo_complex8 *y, int64_t incy) {
  return cdot<true>(n, x, incx, y, incy);
}
nuo_complex8 nuo_l1_cdotu(int64_t n, const nuo_complex8 *x, int64_t incx, const nuo_complex8 *y, int64_t incy) {
  return cdot<false>(n, x, incx, y, incy);
}
nuo_complex16 nuo_l1_zdotc(int64_t n, const nuo_complex16 *x, int64_t incx, const nuo_complex16 *y,
                           int64_t incy) {
  return zdot<true>(n, x, incx, y, incy);
}
nuo_complex16 nuo_l1_zdotu(int64_t n, const nuo_complex16 *x, int64_t incx, const nuo_complex16 *y,
                           int64_t incy) {
  return zdot<false>(n, x, incx, y, incy);
}
}
