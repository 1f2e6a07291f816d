// Sum policies of the direct one-dimensional real kernels (see conv/oned_direct.h
// for the frame that calls them). Every order of additions below is binding: it
// fixes the rounding of every output, and the strided readers perform exactly
// the arithmetic of the contiguous ones, lane for lane.
//
//  d   double data, double sums. Range sums: 1 to 4 terms straight, 5 to 15 a
//      running sum from +0, from 16 eight two-lane accumulators over blocks of
//      16 terms, reduced as a tree and then lane 0 + lane 1, the rest one by one.
//      Joint sums: one two-lane accumulator per output over term pairs, lane 0 +
//      lane 1, then an odd last term. Output (J + H) + T.
//  sd  float data widened on load, double sums, one rounding to float on store.
//      As d, except that whatever follows the 16-term blocks (and all of 5 to
//      15 terms) is summed in a pair of lanes started from (S, +0).
//  s   float data and sums in four-lane vectors. Range sums have a contiguous
//      order (1 to 3 straight, 4 as two pairs, 32-term blocks in eight four-lane
//      accumulators, then a four-lane rest from (S, 0, 0, 0), then single terms)
//      and a strided order (4 left to right, 5 to 7 a running sum, from 8 eight
//      single accumulators over blocks of 8 reduced left to right, then single
//      terms). Joint sums: one four-lane accumulator per output, reduced as
//      (A0 + A2) + (A1 + A3), then single terms. Output (J + H) + T.
// Internal header.
#pragma once

#include <smmintrin.h>

#include <algorithm>
#include <cstdint>

#include "conv/oned_direct.h"

namespace nuo::conv1d {

// ---- loads, widened to double where the data are float -----------------------------

template <bool C>
inline double ld1d(const double *p, int64_t i, int64_t inc) {
  return p[off<C>(i, inc)];
}
template <bool C>
inline double ld1d(const float *p, int64_t i, int64_t inc) {
  return double(p[off<C>(i, inc)]);
}
// Logical elements i and i+1 as (lane 0, lane 1).
template <bool C>
inline __m128d ld2d(const double *p, int64_t i, int64_t inc) {
  if constexpr (C)
    return _mm_loadu_pd(p + i);
  else
    return _mm_set_pd(p[(i + 1) * inc], p[i * inc]);
}
template <bool C>
inline __m128d ld2d(const float *p, int64_t i, int64_t inc) {
  if constexpr (C)
    return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + i))));
  else
    return _mm_set_pd(double(p[(i + 1) * inc]), double(p[i * inc]));
}

inline double lanes_sum(__m128d v) { return _mm_cvtsd_f64(v) + _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

// ---- d and sd ------------------------------------------------------------------------

// E: the stored type (double for d, float for sd). PairRest: the sd order of the
// terms after the 16-term blocks.
template <class E, bool PairRest>
struct SumsDouble {
  using Elem = E;
  using Acc = double;
  static constexpr bool conv_contiguous_order = true;  // one order only
  static constexpr bool paired = true;

  static Acc zero() { return 0.0; }

  template <bool Form, bool XC, bool YC>
  static Acc range(const E *xp, int64_t xs, const E *yp, int64_t ys, int64_t L) {
    auto t = [&](int64_t r) { return ld1d<XC>(xp, r, xs) * ld1d<YC>(yp, r, ys); };
    switch (L) {
      case 1: return t(0);
      case 2: return t(0) + t(1);
      case 3: return (t(0) + t(1)) + t(2);
      case 4: return ((t(0) + t(1)) + t(2)) + t(3);
      default: break;
    }
    if (L <= 0) return 0.0;
    double S = 0.0;
    int64_t r = 0;
    if (L >= 16) {
      __m128d A0 = _mm_setzero_pd(), A1 = A0, A2 = A0, A3 = A0, A4 = A0, A5 = A0, A6 = A0, A7 = A0;
      const int64_t M = L & ~int64_t(15);
      for (; r < M; r += 16) {
        A0 = _mm_add_pd(A0, _mm_mul_pd(ld2d<XC>(xp, r, xs), ld2d<YC>(yp, r, ys)));
        A1 = _mm_add_pd(A1, _mm_mul_pd(ld2d<XC>(xp, r + 2, xs), ld2d<YC>(yp, r + 2, ys)));
        A2 = _mm_add_pd(A2, _mm_mul_pd(ld2d<XC>(xp, r + 4, xs), ld2d<YC>(yp, r + 4, ys)));
        A3 = _mm_add_pd(A3, _mm_mul_pd(ld2d<XC>(xp, r + 6, xs), ld2d<YC>(yp, r + 6, ys)));
        A4 = _mm_add_pd(A4, _mm_mul_pd(ld2d<XC>(xp, r + 8, xs), ld2d<YC>(yp, r + 8, ys)));
        A5 = _mm_add_pd(A5, _mm_mul_pd(ld2d<XC>(xp, r + 10, xs), ld2d<YC>(yp, r + 10, ys)));
        A6 = _mm_add_pd(A6, _mm_mul_pd(ld2d<XC>(xp, r + 12, xs), ld2d<YC>(yp, r + 12, ys)));
        A7 = _mm_add_pd(A7, _mm_mul_pd(ld2d<XC>(xp, r + 14, xs), ld2d<YC>(yp, r + 14, ys)));
      }
      const __m128d W = _mm_add_pd(_mm_add_pd(_mm_add_pd(A0, A1), _mm_add_pd(A2, A3)),
                                   _mm_add_pd(_mm_add_pd(A4, A5), _mm_add_pd(A6, A7)));
      S = lanes_sum(W);
    }
    if constexpr (PairRest) {
      if (L - r >= 2) {
        __m128d P = _mm_set_sd(S);
        for (; r + 1 < L; r += 2)
          P = _mm_add_pd(P, _mm_mul_pd(ld2d<XC>(xp, r, xs), ld2d<YC>(yp, r, ys)));
        S = lanes_sum(P);
      }
      if (r < L) S = S + t(r);
    } else {
      for (; r < L; ++r) S = S + t(r);
    }
    return S;
  }

  // lane 0 + lane 1 of each pair accumulator (M >= 2), then the odd last term.
  template <bool XC, bool YC>
  static void joint_end(const __m128d *a, const E *xp, int64_t xs, const E *const *yq, int64_t ys,
                        int64_t M, Acc *J) {
    for (int q = 0; q < 4; ++q) J[q] = M >= 2 ? lanes_sum(a[q]) : 0.0;
    if (M & 1) {
      const double xl = ld1d<XC>(xp, M - 1, xs);
      for (int q = 0; q < 4; ++q) J[q] = J[q] + xl * ld1d<YC>(yq[q], M - 1, ys);
    }
  }

  // Four joint sums over M >= 1 terms: output q reads y from yq[q].
  template <bool XC, bool YC>
  static void joint4(const E *xp, int64_t xs, const E *const *yq, int64_t ys, int64_t M, Acc *J) {
    __m128d a[4] = {_mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
    const E *y0 = yq[0], *y1 = yq[1], *y2 = yq[2], *y3 = yq[3];
    for (int64_t r = 0; r + 1 < M; r += 2) {
      const __m128d xv = ld2d<XC>(xp, r, xs);
      a[0] = _mm_add_pd(a[0], _mm_mul_pd(xv, ld2d<YC>(y0, r, ys)));
      a[1] = _mm_add_pd(a[1], _mm_mul_pd(xv, ld2d<YC>(y1, r, ys)));
      a[2] = _mm_add_pd(a[2], _mm_mul_pd(xv, ld2d<YC>(y2, r, ys)));
      a[3] = _mm_add_pd(a[3], _mm_mul_pd(xv, ld2d<YC>(y3, r, ys)));
    }
    joint_end<XC, YC>(a, xp, xs, yq, ys, M, J);
  }

  // Two groups (a and b) side by side, then whichever is longer alone.
  template <bool XC, bool YC>
  static void joint8(const E *xa, const E *const *ya, int64_t Ma, Acc *Ja, const E *xb,
                     const E *const *yb, int64_t Mb, Acc *Jb, int64_t xs, int64_t ys) {
    __m128d a[4], b[4];
    for (int q = 0; q < 4; ++q) a[q] = b[q] = _mm_setzero_pd();
    const int64_t Ka = Ma & ~int64_t(1), Kb = Mb & ~int64_t(1), K = std::min(Ka, Kb);
    for (int64_t r = 0; r < K; r += 2) {
      const __m128d va = ld2d<XC>(xa, r, xs), vb = ld2d<XC>(xb, r, xs);
      a[0] = _mm_add_pd(a[0], _mm_mul_pd(va, ld2d<YC>(ya[0], r, ys)));
      b[0] = _mm_add_pd(b[0], _mm_mul_pd(vb, ld2d<YC>(yb[0], r, ys)));
      a[1] = _mm_add_pd(a[1], _mm_mul_pd(va, ld2d<YC>(ya[1], r, ys)));
      b[1] = _mm_add_pd(b[1], _mm_mul_pd(vb, ld2d<YC>(yb[1], r, ys)));
      a[2] = _mm_add_pd(a[2], _mm_mul_pd(va, ld2d<YC>(ya[2], r, ys)));
      b[2] = _mm_add_pd(b[2], _mm_mul_pd(vb, ld2d<YC>(yb[2], r, ys)));
      a[3] = _mm_add_pd(a[3], _mm_mul_pd(va, ld2d<YC>(ya[3], r, ys)));
      b[3] = _mm_add_pd(b[3], _mm_mul_pd(vb, ld2d<YC>(yb[3], r, ys)));
    }
    for (int64_t r = K; r < Ka; r += 2) {
      const __m128d va = ld2d<XC>(xa, r, xs);
      for (int q = 0; q < 4; ++q) a[q] = _mm_add_pd(a[q], _mm_mul_pd(va, ld2d<YC>(ya[q], r, ys)));
    }
    for (int64_t r = K; r < Kb; r += 2) {
      const __m128d vb = ld2d<XC>(xb, r, xs);
      for (int q = 0; q < 4; ++q) b[q] = _mm_add_pd(b[q], _mm_mul_pd(vb, ld2d<YC>(yb[q], r, ys)));
    }
    joint_end<XC, YC>(a, xa, xs, ya, ys, Ma, Ja);
    joint_end<XC, YC>(b, xb, xs, yb, ys, Mb, Jb);
  }

  static Acc combine(Acc J, Acc H, Acc T) { return (J + H) + T; }
  static void store(E *p, Acc v) { *p = E(v); }
};

using SumsD = SumsDouble<double, false>;
using SumsSD = SumsDouble<float, true>;

// ---- s -------------------------------------------------------------------------------

template <bool C>
inline float ld1s(const float *p, int64_t i, int64_t inc) {
  return p[off<C>(i, inc)];
}
// Logical elements i .. i+3 in lanes 0 .. 3.
template <bool C>
inline __m128 ld4s(const float *p, int64_t i, int64_t inc) {
  if constexpr (C)
    return _mm_loadu_ps(p + i);
  else
    return _mm_set_ps(p[(i + 3) * inc], p[(i + 2) * inc], p[(i + 1) * inc], p[i * inc]);
}

// (v0 + v2) + (v1 + v3)
inline float cross_sum(__m128 v) {
  const __m128 h = _mm_add_ps(v, _mm_movehl_ps(v, v));
  return _mm_cvtss_f32(h) + _mm_cvtss_f32(_mm_shuffle_ps(h, h, 1));
}

struct SumsS {
  using Elem = float;
  using Acc = float;
  // The convolution kernel adds in the contiguous order for every stride of b.
  static constexpr bool conv_contiguous_order = true;
  static constexpr bool paired = true;

  static Acc zero() { return 0.0f; }

  template <bool Form, bool XC, bool YC>
  static Acc range(const float *xp, int64_t xs, const float *yp, int64_t ys, int64_t L) {
    auto t = [&](int64_t r) { return ld1s<XC>(xp, r, xs) * ld1s<YC>(yp, r, ys); };
    switch (L) {
      case 1: return t(0);
      case 2: return t(0) + t(1);
      case 3: return (t(0) + t(1)) + t(2);
      case 4:
        if constexpr (Form)
          return (t(0) + t(1)) + (t(2) + t(3));
        else
          return ((t(0) + t(1)) + t(2)) + t(3);
      default: break;
    }
    if (L <= 0) return 0.0f;
    float sg = 0.0f;
    int64_t r = 0;
    if constexpr (Form) {
      if (L >= 32) {
        __m128 E0 = _mm_setzero_ps(), E1 = E0, E2 = E0, E3 = E0, E4 = E0, E5 = E0, E6 = E0, E7 = E0;
        const int64_t M = L & ~int64_t(31);
        for (; r < M; r += 32) {
          E0 = _mm_add_ps(E0, _mm_mul_ps(ld4s<XC>(xp, r, xs), ld4s<YC>(yp, r, ys)));
          E1 = _mm_add_ps(E1, _mm_mul_ps(ld4s<XC>(xp, r + 4, xs), ld4s<YC>(yp, r + 4, ys)));
          E2 = _mm_add_ps(E2, _mm_mul_ps(ld4s<XC>(xp, r + 8, xs), ld4s<YC>(yp, r + 8, ys)));
          E3 = _mm_add_ps(E3, _mm_mul_ps(ld4s<XC>(xp, r + 12, xs), ld4s<YC>(yp, r + 12, ys)));
          E4 = _mm_add_ps(E4, _mm_mul_ps(ld4s<XC>(xp, r + 16, xs), ld4s<YC>(yp, r + 16, ys)));
          E5 = _mm_add_ps(E5, _mm_mul_ps(ld4s<XC>(xp, r + 20, xs), ld4s<YC>(yp, r + 20, ys)));
          E6 = _mm_add_ps(E6, _mm_mul_ps(ld4s<XC>(xp, r + 24, xs), ld4s<YC>(yp, r + 24, ys)));
          E7 = _mm_add_ps(E7, _mm_mul_ps(ld4s<XC>(xp, r + 28, xs), ld4s<YC>(yp, r + 28, ys)));
        }
        const __m128 W = _mm_add_ps(_mm_add_ps(_mm_add_ps(E0, E1), _mm_add_ps(E2, E3)),
                                    _mm_add_ps(_mm_add_ps(E4, E5), _mm_add_ps(E6, E7)));
        sg = cross_sum(W);
      }
      if (L - r >= 4) {
        __m128 F = _mm_set_ss(sg);
        for (; r + 3 < L; r += 4)
          F = _mm_add_ps(F, _mm_mul_ps(ld4s<XC>(xp, r, xs), ld4s<YC>(yp, r, ys)));
        sg = cross_sum(F);
      }
    } else if (L >= 8) {
      // Eight single accumulators a0..a7 held as lanes of two vectors.
      __m128 Alo = _mm_setzero_ps(), Ahi = Alo;
      const int64_t M = L & ~int64_t(7);
      for (; r < M; r += 8) {
        Alo = _mm_add_ps(Alo, _mm_mul_ps(ld4s<XC>(xp, r, xs), ld4s<YC>(yp, r, ys)));
        Ahi = _mm_add_ps(Ahi, _mm_mul_ps(ld4s<XC>(xp, r + 4, xs), ld4s<YC>(yp, r + 4, ys)));
      }
      alignas(16) float a[8];
      _mm_store_ps(a, Alo);
      _mm_store_ps(a + 4, Ahi);
      sg = ((((((a[0] + a[1]) + a[2]) + a[3]) + a[4]) + a[5]) + a[6]) + a[7];
    }
    for (; r < L; ++r) sg = sg + t(r);
    return sg;
  }

  // Reduction of a group's four-lane accumulators after G steps of four terms,
  // then the remaining terms one at a time.
  template <bool XC, bool YC>
  static void joint_end(const __m128 *a, int64_t G, const float *xp, int64_t xs,
                        const float *const *yq, int64_t ys, int64_t M, Acc *J) {
    for (int q = 0; q < 4; ++q) J[q] = M >= 4 ? cross_sum(a[q]) : 0.0f;
    for (int64_t r = 4 * G; r < M; ++r) {
      const float xv = ld1s<XC>(xp, r, xs);
      for (int q = 0; q < 4; ++q) J[q] = J[q] + xv * ld1s<YC>(yq[q], r, ys);
    }
  }

  template <bool XC, bool YC>
  static void joint4(const float *xp, int64_t xs, const float *const *yq, int64_t ys, int64_t M,
                     Acc *J) {
    __m128 a[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    const float *y0 = yq[0], *y1 = yq[1], *y2 = yq[2], *y3 = yq[3];
    const int64_t G = M / 4;
    for (int64_t g = 0; g < G; ++g) {
      const int64_t r = 4 * g;
      const __m128 xv = ld4s<XC>(xp, r, xs);
      a[0] = _mm_add_ps(a[0], _mm_mul_ps(xv, ld4s<YC>(y0, r, ys)));
      a[1] = _mm_add_ps(a[1], _mm_mul_ps(xv, ld4s<YC>(y1, r, ys)));
      a[2] = _mm_add_ps(a[2], _mm_mul_ps(xv, ld4s<YC>(y2, r, ys)));
      a[3] = _mm_add_ps(a[3], _mm_mul_ps(xv, ld4s<YC>(y3, r, ys)));
    }
    joint_end<XC, YC>(a, G, xp, xs, yq, ys, M, J);
  }

  // Two groups (a and b) side by side, then whichever is longer alone.
  template <bool XC, bool YC>
  static void joint8(const float *xa, const float *const *ya, int64_t Ma, Acc *Ja,
                     const float *xb, const float *const *yb, int64_t Mb, Acc *Jb, int64_t xs,
                     int64_t ys) {
    __m128 a[4], b[4];
    for (int q = 0; q < 4; ++q) a[q] = b[q] = _mm_setzero_ps();
    const int64_t Ga = Ma / 4, Gb = Mb / 4, G = std::min(Ga, Gb);
    for (int64_t g = 0; g < G; ++g) {
      const int64_t r = 4 * g;
      const __m128 va = ld4s<XC>(xa, r, xs), vb = ld4s<XC>(xb, r, xs);
      a[0] = _mm_add_ps(a[0], _mm_mul_ps(va, ld4s<YC>(ya[0], r, ys)));
      b[0] = _mm_add_ps(b[0], _mm_mul_ps(vb, ld4s<YC>(yb[0], r, ys)));
      a[1] = _mm_add_ps(a[1], _mm_mul_ps(va, ld4s<YC>(ya[1], r, ys)));
      b[1] = _mm_add_ps(b[1], _mm_mul_ps(vb, ld4s<YC>(yb[1], r, ys)));
      a[2] = _mm_add_ps(a[2], _mm_mul_ps(va, ld4s<YC>(ya[2], r, ys)));
      b[2] = _mm_add_ps(b[2], _mm_mul_ps(vb, ld4s<YC>(yb[2], r, ys)));
      a[3] = _mm_add_ps(a[3], _mm_mul_ps(va, ld4s<YC>(ya[3], r, ys)));
      b[3] = _mm_add_ps(b[3], _mm_mul_ps(vb, ld4s<YC>(yb[3], r, ys)));
    }
    for (int64_t g = G; g < Ga; ++g) {
      const int64_t r = 4 * g;
      const __m128 va = ld4s<XC>(xa, r, xs);
      for (int q = 0; q < 4; ++q) a[q] = _mm_add_ps(a[q], _mm_mul_ps(va, ld4s<YC>(ya[q], r, ys)));
    }
    for (int64_t g = G; g < Gb; ++g) {
      const int64_t r = 4 * g;
      const __m128 vb = ld4s<XC>(xb, r, xs);
      for (int q = 0; q < 4; ++q) b[q] = _mm_add_ps(b[q], _mm_mul_ps(vb, ld4s<YC>(yb[q], r, ys)));
    }
    joint_end<XC, YC>(a, Ga, xa, xs, ya, ys, Ma, Ja);
    joint_end<XC, YC>(b, Gb, xb, xs, yb, ys, Mb, Jb);
  }

  static Acc combine(Acc J, Acc H, Acc T) { return (J + H) + T; }
  static void store(float *p, Acc v) { *p = v; }
};

}  // namespace nuo::conv1d
