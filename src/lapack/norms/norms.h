// Matrix norms and the scaled sum of squares: the element magnitude of each
// element type, its column 2-norm, the accumulation format of the Frobenius
// updates, and the scaled sum of squares that the symmetric norms call.
// Included by lange.cpp, lansy.cpp and lassq.cpp. Internal header.
//
// Magnitudes (never negative; a NaN part gives NaN, an infinite part without
// NaN gives infinity):
//   real:            the absolute value;
//   single complex:  parts widened to double, squared, added and rooted there,
//                    rounded to single once; single values cannot overflow or
//                    underflow when squared in double, so no scaling is done;
//   double complex:  the same in the x87 extended format, rounded to double;
//                    its 15-bit exponent keeps the squares finite and nonzero.
#pragma once

#include <cmath>
#include <cstdint>

#include "blas/level1/level1.h"
#include "lapack/lapack_scalar.h"

namespace nuo::lapack::norms {

template <class T>
struct magnitude;
template <>
struct magnitude<float> {
  using wide = float;  // the format of the Frobenius updates
  static float of(float x) { return std::fabs(x); }
  static float re_abs(float x) { return std::fabs(x); }
  static float col_nrm2(int64_t m, const float *x) { return nuo_l1_snrm2(m, x, 1); }
};
template <>
struct magnitude<double> {
  using wide = double;
  static double of(double x) { return std::fabs(x); }
  static double re_abs(double x) { return std::fabs(x); }
  static double col_nrm2(int64_t m, const double *x) { return nuo_l1_dnrm2(m, x, 1); }
};
template <>
struct magnitude<c8> {
  using wide = float;
  static float of(c8 x) {
    const double r = x.re, i = x.im;
    return static_cast<float>(std::sqrt(r * r + i * i));
  }
  static float re_abs(c8 x) { return std::fabs(x.re); }
  static float col_nrm2(int64_t m, const c8 *x) {
    return nuo_l1_scnrm2(m, reinterpret_cast<const nuo_complex8 *>(x), 1);
  }
};
template <>
struct magnitude<c16> {
  using wide = long double;
  static double of(c16 x) {
    const long double r = x.re, i = x.im;
    return static_cast<double>(std::sqrt(r * r + i * i));
  }
  static double re_abs(c16 x) { return std::fabs(x.re); }
  static double col_nrm2(int64_t m, const c16 *x) {
    return nuo_l1_dznrm2(m, reinterpret_cast<const nuo_complex16 *>(x), 1);
  }
};

// One nonzero term t >= 0 (or NaN) of a scaled sum of squares in the format
// W: the largest term seen is the scale, sumsq counts the squares relative to
// it: if t > scale, sumsq = 1 + sumsq*(scale/t)^2 and scale = t, otherwise
// sumsq = sumsq + (t/scale)^2. A NaN term fails t > scale and makes sumsq
// NaN. The Frobenius norms' own updates take this rule as it stands, so a
// second infinite term adds (inf/inf)^2 = NaN; the scaled sum of squares
// (EqualIsOne = true) counts a term equal to the scale as exactly 1, so infinite
// terms leave an infinite scale with a finite sumsq, as the sum they stand for.
template <bool EqualIsOne = false, class W>
inline void ssq_term(W t, W &scale, W &sumsq) {
  if (t > scale) {
    const W r = scale / t;
    sumsq = W(1) + sumsq * (r * r);
    scale = t;
  } else {
    const W r = EqualIsOne && t == scale ? W(1) : t / scale;
    sumsq = sumsq + r * r;
  }
}

// The scaled sum of squares of n elements of x with increment incx (incx < 0:
// from the last element back to the first; 0: x[0] n times); for complex data
// each part is one term, real part first. n <= 0 leaves scale and sumsq.
template <class T>
inline void lassq(int64_t n, const T *x, int64_t incx, real_t<T> &scale, real_t<T> &sumsq) {
  using R = real_t<T>;
  if (n <= 0) return;
  // An empty sum (sumsq = 0) has no scale to keep: the first nonzero term
  // sets it, so tiny terms are not squared against an unrelated scale.
  if (sumsq == R(0)) scale = 0;
  const T *p = incx < 0 ? x - (n - 1) * incx : x;
  for (int64_t i = 0; i < n; ++i, p += incx) {
    if constexpr (scalar<T>::complex) {
      const R re = std::fabs(p->re), im = std::fabs(p->im);
      if (re != R(0)) ssq_term<true>(re, scale, sumsq);
      if (im != R(0)) ssq_term<true>(im, scale, sumsq);
    } else {
      const R v = std::fabs(*p);
      if (v != R(0)) ssq_term<true>(v, scale, sumsq);
    }
  }
}

}  // namespace nuo::lapack::norms
