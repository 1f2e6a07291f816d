// Sum policies of the direct one-dimensional complex kernels (frame in
// conv/oned_direct.h). A complex product a*b is (ar*br - ai*bi, ar*bi + ai*br):
// four products rounded one by one, one subtraction, one addition, formed with
// the SSE3 alternating subtract-add. The orders of additions are binding.
//
//  z   double complex, one value per register. Range (plain) sums: 1 to 4 terms
//      left to right, 5 and more a running sum from zero. Joint sums: one
//      accumulator per output, one term per step. Output (H + C) + T.
//  cz  float complex widened on load, double sums, one rounding per output on
//      store. Plain sums as z; joint sums in an even and an odd accumulator per
//      output, even + odd, then an odd last term. Output (H + C) + T.
//  c   float complex, two values per register. Window (range) sums: 1 to 3
//      terms left to right; 4 terms left to right with unit strides but as
//      (t0 + t2) + (t1 + t3) on strided data; from 5 a two-lane chain over blocks
//      of 16 terms, lane 0 + lane 1, then a two-lane pair chain from (s, 0), then
//      an odd last term. Joint sums: one two-lane accumulator per output, lane 0
//      + lane 1, then an odd last term. Output (C + H) + T.
// Internal header.
#pragma once

#include <pmmintrin.h>
#include <smmintrin.h>

#include <algorithm>
#include <cstdint>

#include "conv/oned_direct.h"

namespace nuo::conv1d {

// ---- z and cz: one complex value per __m128d (re in lane 0) ------------------------

template <bool C>
inline __m128d ldz(const nuo_complex16 *p, int64_t i, int64_t inc) {
  return _mm_loadu_pd(&p[off<C>(i, inc)].real);
}
template <bool C>
inline __m128d ldz(const nuo_complex8 *p, int64_t i, int64_t inc) {
  return _mm_cvtps_pd(
      _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + off<C>(i, inc)))));
}

// a*b with b given as (br, br) and (bi, bi).
inline __m128d zmul(__m128d a, __m128d br, __m128d bi) {
  return _mm_addsub_pd(_mm_mul_pd(a, br), _mm_mul_pd(_mm_shuffle_pd(a, a, 1), bi));
}
inline __m128d zmul(__m128d a, __m128d b) {
  return zmul(a, _mm_unpacklo_pd(b, b), _mm_unpackhi_pd(b, b));
}

// E: stored type. EvenOdd: the cz joint sums.
template <class E, bool EvenOdd>
struct SumsZ {
  using Elem = E;
  using Acc = __m128d;
  static constexpr bool conv_contiguous_order = true;  // one order only
  static constexpr bool paired = false;

  static Acc zero() { return _mm_setzero_pd(); }

  template <bool Form, bool XC, bool YC>
  static Acc range(const E *xp, int64_t xs, const E *yp, int64_t ys, int64_t L) {
    auto t = [&](int64_t r) { return zmul(ldz<XC>(xp, r, xs), ldz<YC>(yp, r, ys)); };
    switch (L) {
      case 1: return t(0);
      case 2: return _mm_add_pd(t(0), t(1));
      case 3: return _mm_add_pd(_mm_add_pd(t(0), t(1)), t(2));
      case 4: return _mm_add_pd(_mm_add_pd(_mm_add_pd(t(0), t(1)), t(2)), t(3));
      default: break;
    }
    __m128d s = _mm_setzero_pd();
    for (int64_t r = 0; r < L; ++r) s = _mm_add_pd(s, t(r));
    return s;
  }

  template <bool XC, bool YC>
  static void joint4(const E *xp, int64_t xs, const E *const *yq, int64_t ys, int64_t M, Acc *J) {
    const E *y0 = yq[0], *y1 = yq[1], *y2 = yq[2], *y3 = yq[3];
    if constexpr (!EvenOdd) {
      __m128d a0 = _mm_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
      for (int64_t k = 0; k < M; ++k) {
        const __m128d xv = ldz<XC>(xp, k, xs);
        const __m128d xr = _mm_unpacklo_pd(xv, xv), xi = _mm_unpackhi_pd(xv, xv);
        a0 = _mm_add_pd(a0, zmul(ldz<YC>(y0, k, ys), xr, xi));
        a1 = _mm_add_pd(a1, zmul(ldz<YC>(y1, k, ys), xr, xi));
        a2 = _mm_add_pd(a2, zmul(ldz<YC>(y2, k, ys), xr, xi));
        a3 = _mm_add_pd(a3, zmul(ldz<YC>(y3, k, ys), xr, xi));
      }
      J[0] = a0;
      J[1] = a1;
      J[2] = a2;
      J[3] = a3;
    } else {
      __m128d e0 = _mm_setzero_pd(), e1 = e0, e2 = e0, e3 = e0, o0 = e0, o1 = e0, o2 = e0, o3 = e0;
      int64_t k = 0;
      for (; k + 1 < M; k += 2) {
        const __m128d xe = ldz<XC>(xp, k, xs), xo = ldz<XC>(xp, k + 1, xs);
        const __m128d er = _mm_unpacklo_pd(xe, xe), ei = _mm_unpackhi_pd(xe, xe);
        const __m128d orr = _mm_unpacklo_pd(xo, xo), oi = _mm_unpackhi_pd(xo, xo);
        e0 = _mm_add_pd(e0, zmul(ldz<YC>(y0, k, ys), er, ei));
        o0 = _mm_add_pd(o0, zmul(ldz<YC>(y0, k + 1, ys), orr, oi));
        e1 = _mm_add_pd(e1, zmul(ldz<YC>(y1, k, ys), er, ei));
        o1 = _mm_add_pd(o1, zmul(ldz<YC>(y1, k + 1, ys), orr, oi));
        e2 = _mm_add_pd(e2, zmul(ldz<YC>(y2, k, ys), er, ei));
        o2 = _mm_add_pd(o2, zmul(ldz<YC>(y2, k + 1, ys), orr, oi));
        e3 = _mm_add_pd(e3, zmul(ldz<YC>(y3, k, ys), er, ei));
        o3 = _mm_add_pd(o3, zmul(ldz<YC>(y3, k + 1, ys), orr, oi));
      }
      J[0] = _mm_add_pd(e0, o0);
      J[1] = _mm_add_pd(e1, o1);
      J[2] = _mm_add_pd(e2, o2);
      J[3] = _mm_add_pd(e3, o3);
      if (k < M) {
        const __m128d xl = ldz<XC>(xp, k, xs);
        const __m128d lr = _mm_unpacklo_pd(xl, xl), li = _mm_unpackhi_pd(xl, xl);
        for (int q = 0; q < 4; ++q) J[q] = _mm_add_pd(J[q], zmul(ldz<YC>(yq[q], k, ys), lr, li));
      }
    }
  }

  static Acc combine(Acc C, Acc H, Acc T) { return _mm_add_pd(_mm_add_pd(H, C), T); }
  static void store(nuo_complex16 *p, Acc v) { _mm_storeu_pd(&p->real, v); }
  static void store(nuo_complex8 *p, Acc v) {
    _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_castps_si128(_mm_cvtpd_ps(v)));
  }
};

using SumsZZ = SumsZ<nuo_complex16, false>;
using SumsCZ = SumsZ<nuo_complex8, true>;

// ---- c: two complex floats per __m128 ------------------------------------------------

// One value in the low half, zeros above.
template <bool C>
inline __m128 ldc1(const nuo_complex8 *p, int64_t i, int64_t inc) {
  return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + off<C>(i, inc))));
}
// Logical elements i and i+1 in the low and high half.
template <bool C>
inline __m128 ldc2(const nuo_complex8 *p, int64_t i, int64_t inc) {
  if constexpr (C)
    return _mm_loadu_ps(&p[i].real);
  else
    return _mm_movelh_ps(ldc1<false>(p, i, inc), ldc1<false>(p, i + 1, inc));
}
inline __m128 cswap(__m128 a) { return _mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 3, 0, 1)); }
// a*b per half, with as = cswap(a).
inline __m128 cmul(__m128 a, __m128 as, __m128 b) {
  return _mm_addsub_ps(_mm_mul_ps(a, _mm_moveldup_ps(b)), _mm_mul_ps(as, _mm_movehdup_ps(b)));
}
inline __m128 cmul(__m128 a, __m128 b) { return cmul(a, cswap(a), b); }
// lane 0 + lane 1, in the low half.
inline __m128 chalves(__m128 v) { return _mm_add_ps(v, _mm_movehl_ps(v, v)); }

struct SumsC {
  using Elem = nuo_complex8;
  using Acc = __m128;  // the low half holds the value
  // The convolution kernel takes the strided order when b is strided.
  static constexpr bool conv_contiguous_order = false;
  static constexpr bool paired = true;

  static Acc zero() { return _mm_setzero_ps(); }

  template <bool Form, bool XC, bool YC>
  static Acc range(const Elem *xp, int64_t xs, const Elem *yp, int64_t ys, int64_t L) {
    auto t = [&](int64_t r) { return cmul(ldc1<XC>(xp, r, xs), ldc1<YC>(yp, r, ys)); };
    auto t2 = [&](int64_t r) { return cmul(ldc2<XC>(xp, r, xs), ldc2<YC>(yp, r, ys)); };
    switch (L) {
      case 1: return t(0);
      case 2: return _mm_add_ps(t(0), t(1));
      case 3: return _mm_add_ps(_mm_add_ps(t(0), t(1)), t(2));
      case 4:
        if constexpr (Form)
          return _mm_add_ps(_mm_add_ps(_mm_add_ps(t(0), t(1)), t(2)), t(3));
        else
          return _mm_add_ps(_mm_add_ps(t(0), t(2)), _mm_add_ps(t(1), t(3)));
      default: break;
    }
    if (L <= 0) return _mm_setzero_ps();
    __m128 s = _mm_setzero_ps();
    int64_t r = 0;
    if (L >= 16) {
      __m128 A = _mm_setzero_ps();
      const int64_t M = L & ~int64_t(15);
      for (; r < M; r += 16) {
        A = _mm_add_ps(A, t2(r));
        A = _mm_add_ps(A, t2(r + 2));
        A = _mm_add_ps(A, t2(r + 4));
        A = _mm_add_ps(A, t2(r + 6));
        A = _mm_add_ps(A, t2(r + 8));
        A = _mm_add_ps(A, t2(r + 10));
        A = _mm_add_ps(A, t2(r + 12));
        A = _mm_add_ps(A, t2(r + 14));
      }
      s = chalves(A);
    }
    if (L - r >= 2) {
      __m128 P = _mm_movelh_ps(s, _mm_setzero_ps());
      for (; r + 1 < L; r += 2) P = _mm_add_ps(P, t2(r));
      s = chalves(P);
    }
    if (r < L) s = _mm_add_ps(s, t(r));
    return s;
  }

  // lane 0 + lane 1 of each accumulator, then the odd last term.
  template <bool XC, bool YC>
  static void joint_end(const __m128 *a, const Elem *xp, int64_t xs, const Elem *const *yq,
                        int64_t ys, int64_t M, Acc *J) {
    for (int q = 0; q < 4; ++q) J[q] = chalves(a[q]);
    if (M & 1) {
      const __m128 xl = ldc1<XC>(xp, M - 1, xs), xw = cswap(xl);
      for (int q = 0; q < 4; ++q)
        J[q] = _mm_add_ps(J[q], cmul(xl, xw, ldc1<YC>(yq[q], M - 1, ys)));
    }
  }

  template <bool XC, bool YC>
  static void joint4(const Elem *xp, int64_t xs, const Elem *const *yq, int64_t ys, int64_t M,
                     Acc *J) {
    __m128 a[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    const Elem *y0 = yq[0], *y1 = yq[1], *y2 = yq[2], *y3 = yq[3];
    for (int64_t k = 0; k + 1 < M; k += 2) {
      const __m128 xv = ldc2<XC>(xp, k, xs), xw = cswap(xv);
      a[0] = _mm_add_ps(a[0], cmul(xv, xw, ldc2<YC>(y0, k, ys)));
      a[1] = _mm_add_ps(a[1], cmul(xv, xw, ldc2<YC>(y1, k, ys)));
      a[2] = _mm_add_ps(a[2], cmul(xv, xw, ldc2<YC>(y2, k, ys)));
      a[3] = _mm_add_ps(a[3], cmul(xv, xw, ldc2<YC>(y3, k, ys)));
    }
    joint_end<XC, YC>(a, xp, xs, yq, ys, M, J);
  }

  // Two groups (a and b) side by side, then whichever is longer alone.
  template <bool XC, bool YC>
  static void joint8(const Elem *xa, const Elem *const *ya, int64_t Ma, Acc *Ja, const Elem *xb,
                     const Elem *const *yb, int64_t Mb, Acc *Jb, int64_t xs, int64_t ys) {
    __m128 a[4], b[4];
    for (int q = 0; q < 4; ++q) a[q] = b[q] = _mm_setzero_ps();
    const int64_t Ka = Ma & ~int64_t(1), Kb = Mb & ~int64_t(1), K = std::min(Ka, Kb);
    for (int64_t k = 0; k < K; k += 2) {
      const __m128 va = ldc2<XC>(xa, k, xs), wa = cswap(va);
      const __m128 vb = ldc2<XC>(xb, k, xs), wb = cswap(vb);
      a[0] = _mm_add_ps(a[0], cmul(va, wa, ldc2<YC>(ya[0], k, ys)));
      b[0] = _mm_add_ps(b[0], cmul(vb, wb, ldc2<YC>(yb[0], k, ys)));
      a[1] = _mm_add_ps(a[1], cmul(va, wa, ldc2<YC>(ya[1], k, ys)));
      b[1] = _mm_add_ps(b[1], cmul(vb, wb, ldc2<YC>(yb[1], k, ys)));
      a[2] = _mm_add_ps(a[2], cmul(va, wa, ldc2<YC>(ya[2], k, ys)));
      b[2] = _mm_add_ps(b[2], cmul(vb, wb, ldc2<YC>(yb[2], k, ys)));
      a[3] = _mm_add_ps(a[3], cmul(va, wa, ldc2<YC>(ya[3], k, ys)));
      b[3] = _mm_add_ps(b[3], cmul(vb, wb, ldc2<YC>(yb[3], k, ys)));
    }
    for (int64_t k = K; k < Ka; k += 2) {
      const __m128 va = ldc2<XC>(xa, k, xs), wa = cswap(va);
      for (int q = 0; q < 4; ++q) a[q] = _mm_add_ps(a[q], cmul(va, wa, ldc2<YC>(ya[q], k, ys)));
    }
    for (int64_t k = K; k < Kb; k += 2) {
      const __m128 vb = ldc2<XC>(xb, k, xs), wb = cswap(vb);
      for (int q = 0; q < 4; ++q) b[q] = _mm_add_ps(b[q], cmul(vb, wb, ldc2<YC>(yb[q], k, ys)));
    }
    joint_end<XC, YC>(a, xa, xs, ya, ys, Ma, Ja);
    joint_end<XC, YC>(b, xb, xs, yb, ys, Mb, Jb);
  }

  static Acc combine(Acc C, Acc H, Acc T) { return _mm_add_ps(_mm_add_ps(C, H), T); }
  static void store(Elem *p, Acc v) {
    _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_castps_si128(v));
  }
};

}  // namespace nuo::conv1d
