// The factorisation templates of the interleaved family: LU without pivoting,
// the inverse from those factors and the Householder QR, written once over the
// element type and the lane path (one instance per precision in
// interleaved_factor_<x>.cpp). The ways a call takes:
//  1. info := 0. Lane count of the format; an unknown format sets info to
//     minus the format's position (getrf -7, getri -8, geqrf -10), reports
//     that position through xerbla and touches nothing else, work[0] included.
//  2. getri and geqrf: an lwork other than -1 below the workspace answer
//     (reals: n*L, complex n*2*L) sets info to minus its position (getri -6,
//     geqrf -8), reports it and touches nothing else. The answer is formed
//     in 128 bits (it lies beyond the integer range from n = 2^58 on,
//     where a wrapped product let a short workspace pass); it goes to work[0]
//     rounded up, lwork = -1 returning there.
//  3. P = ceil(nm / L) packs, the partly filled last one included. Format 181
//     on a processor whose native format is 181 takes the vector path: one
//     128-bit vector holds an element position's L lanes (complex: one vector
//     of real parts, one of imaginary parts). Every other pack takes the lane
//     path, which loops over the 1 to 16 lanes of a position with per-lane
//     temporaries in arrays of 16.
//  4. Both paths run one body per routine (the lane value is a vector or a
//     scalar), so each lane sees the same operations in the same order and the
//     same bits come out. The exceptions are single real LU and inverse: the
//     lane path forms a pivot reciprocal from the packed estimate refined by
//     one Newton step ((z + z) - (p*z)*z) for the lanes in whole groups of
//     four, the vector path divides. Single complex QR uses the refined
//     estimates (reciprocal, reciprocal square root) on both paths.
//  5. No pivot is tested: a zero pivot makes its own lane infinite or NaN.
//  6. QR: the column norm is the plain root of the sum of squares. Where that
//     makes an active lane's beta, tau or its factor 1/(alpha - beta)
//     infinite or NaN although its column is finite, that lane's reflector is
//     formed again from the column scaled by a power of two (exact arithmetic)
//     and the result scaled back. So is a lane whose column (alpha and x) has
//     a sum of squares below the smallest normal number while x is not zero:
//     there the squares underflowed and the plain formulas would leave x
//     unreduced or the reflector not unitary. Every other lane keeps its bits.
#pragma once

#include <smmintrin.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "common/export.h"
#include "interleaved/interleaved.h"
#include "interleaved/vec.h"

namespace nuo_interleaved_factor {

using namespace nuo_interleaved;

// ---- Lane values: a scalar (one lane) or a 128-bit vector ------------------------

template <class V>
struct Lv {  // scalar lanes
  using R = V;
  using M = bool;
  static constexpr int W = 1;
  static V bc(R x) { return x; }
  static V abs(V x) { return std::fabs(x); }
  static V sel(M m, V a, V b) { return m ? a : b; }
  static V sqrt(V x) { return std::sqrt(x); }
  static M fin(V x) { return std::fabs(x) <= std::numeric_limits<R>::max(); }
  static M no(M m) { return !m; }
  static bool any(M m) { return m; }
  static bool at(M m, int) { return m; }
  static R get(V v, int) { return v; }
  static void set(V &v, int, R x) { v = x; }
  static void clear(M &m, int) { m = false; }
};

template <class R_>
struct LvVec {
  using R = R_;
  using V = typename Vec<R>::v;
  using M = decltype(V{} < V{});
  static constexpr int W = Vec<R>::W;
  static V bc(R x) { return vsplat<R>(x); }
  static V abs(V x) { return (V)((M)x & ~(M)bc(R(-0.0))); }
  static V sel(M m, V a, V b) { return m ? a : b; }
  static V sqrt(V x) {
    if constexpr (sizeof(R) == 4)
      return (V)_mm_sqrt_ps((__m128)x);
    else
      return (V)_mm_sqrt_pd((__m128d)x);
  }
  static M fin(V x) { return abs(x) <= bc(std::numeric_limits<R>::max()); }
  static M no(M m) { return ~m; }
  static bool any(M m) {
    if constexpr (sizeof(R) == 4)
      return _mm_movemask_ps((__m128)m) != 0;
    else
      return _mm_movemask_pd((__m128d)m) != 0;
  }
  static bool at(M m, int q) { return m[q] != 0; }
  static R get(V v, int q) { return v[q]; }
  static void set(V &v, int q, R x) { v[q] = x; }
  static void clear(M &m, int q) { m[q] = 0; }
};
template <>
struct Lv<Vec<float>::v> : LvVec<float> {};
template <>
struct Lv<Vec<double>::v> : LvVec<double> {};

// Single-precision estimates refined by one Newton step, per lane (the packed
// instructions give each lane the same value as its scalar use).
inline float rcp_ref(float a) {
  const float z = _mm_cvtss_f32(_mm_rcp_ps(_mm_set1_ps(a)));
  return (z + z) - (a * z) * z;
}
inline Vec<float>::v rcp_ref(Vec<float>::v a) {
  const Vec<float>::v z = (Vec<float>::v)_mm_rcp_ps((__m128)a);
  return (z + z) - (a * z) * z;
}
// sqrt(s) as t*((t*y) - 3)*(-0.5), t = s*y, y the reciprocal square root
// estimate, taken as 0 below the smallest normal number.
inline float sqrt_est(float s) {
  float y = _mm_cvtss_f32(_mm_rsqrt_ps(_mm_set1_ps(s)));
  if (!(std::fabs(s) >= FLT_MIN)) y = 0.0f;
  const float t = s * y;
  return (t * ((t * y) - 3.0f)) * -0.5f;
}
inline Vec<float>::v sqrt_est(Vec<float>::v s) {
  using O = Lv<Vec<float>::v>;
  Vec<float>::v y = (Vec<float>::v)_mm_rsqrt_ps((__m128)s);
  y = O::sel(O::abs(s) >= O::bc(FLT_MIN), y, O::bc(0.0f));
  const Vec<float>::v t = s * y;
  return (t * ((t * y) - O::bc(3.0f))) * O::bc(-0.5f);
}

// Smith's reciprocal of (pr, pi): the branch |pr| >= |pi| (ties included), the
// other one otherwise and for a NaN part. Vectors form both and choose.
template <class V>
inline void smith(V pr, V pi, V &rr, V &ri) {
  using O = Lv<V>;
  using R = typename O::R;
  if constexpr (O::W == 1) {
    if (std::fabs(pr) >= std::fabs(pi)) {
      const R r = pi / pr, d = pr + pi * r;
      rr = R(1) / d;
      ri = (-r) / d;
    } else {
      const R r = pr / pi, d = pi + pr * r;
      rr = r / d;
      ri = R(-1) / d;
    }
  } else {
    const auto m = O::abs(pr) >= O::abs(pi);
    const V r1 = pi / pr, d1 = pr + pi * r1;
    const V r2 = pr / pi, d2 = pi + pr * r2;
    rr = O::sel(m, O::bc(R(1)) / d1, r2 / d2);
    ri = O::sel(m, (-r1) / d1, O::bc(R(-1)) / d2);
  }
}

// ---- A pack seen through one of the two paths -------------------------------------

// NL > 0: the vector path, one vector of NL lanes per part of a position;
// NL == 0: the lane path, one scalar per lane, L lanes.
template <class R, bool C, int NL>
struct Pack {
  static constexpr bool kVec = NL > 0;
  using V = std::conditional_t<kVec, typename Vec<R>::v, R>;
  using O = Lv<V>;
  R *pk;
  int64_t L;       // lanes of a position
  int64_t rs, cs;  // reals from row to row and from column to column
  Pack(R *pk_, int64_t L_, bool col, int64_t ld) : pk(pk_), L(L_) {
    rs = col ? reals() : ld * reals();
    cs = col ? ld * reals() : reals();
  }
  int64_t groups() const { return kVec ? 1 : L; }
  int64_t lanes() const { return kVec ? NL : L; }
  int64_t reals() const { return lanes() * (C ? 2 : 1); }  // reals of a position
  R *at(int64_t i, int64_t j) const { return pk + i * rs + j * cs; }
  // Part (real, or imaginary at +lanes) of group g at p.
  V get(const R *p, int64_t g) const {
    if constexpr (kVec)
      return vload<R>(p);
    else
      return p[g];
  }
  void put(R *p, int64_t g, V v) const {
    if constexpr (kVec)
      vstore<R>(p, v);
    else
      p[g] = v;
  }
  // Lane of lane-in-group q of group g.
  int64_t lane(int64_t g, int q) const { return kVec ? q : g; }
};

// ---- LU without pivoting -----------------------------------------------------

template <class R, bool C, int NL>
inline typename Pack<R, C, NL>::V real_recip(const Pack<R, C, NL> &P, typename Pack<R, C, NL>::V p, int64_t g) {
  using O = typename Pack<R, C, NL>::O;
  if constexpr (sizeof(R) == 4 && !Pack<R, C, NL>::kVec) {
    if (g < (P.L / 4) * 4) return rcp_ref(p);
  }
  (void)P;
  (void)g;
  return O::bc(R(1)) / p;
}

template <class R, bool C, int NL>
void getrf_pack(const Pack<R, C, NL> &P, int64_t m, int64_t n) {
  using V = typename Pack<R, C, NL>::V;
  const int64_t G = P.groups(), Li = P.lanes(), kmax = m < n ? m : n;
  V rr[16], ri[16], ur[16], ui[16];
  for (int64_t k = 0; k < kmax; ++k) {
    const R *pkk = P.at(k, k);
    for (int64_t g = 0; g < G; ++g) {
      if constexpr (C)
        smith(P.get(pkk, g), P.get(pkk + Li, g), rr[g], ri[g]);
      else
        rr[g] = real_recip(P, P.get(pkk, g), g);
    }
    for (int64_t i = k + 1; i < m; ++i) {
      R *p = P.at(i, k);
      for (int64_t g = 0; g < G; ++g) {
        if constexpr (C) {
          const V ar = P.get(p, g), ai = P.get(p + Li, g);
          P.put(p, g, rr[g] * ar - ri[g] * ai);
          P.put(p + Li, g, rr[g] * ai + ri[g] * ar);
        } else {
          P.put(p, g, P.get(p, g) * rr[g]);
        }
      }
    }
    for (int64_t j = k + 1; j < n; ++j) {
      const R *pu = P.at(k, j);
      for (int64_t g = 0; g < G; ++g) {
        ur[g] = P.get(pu, g);
        if constexpr (C) ui[g] = P.get(pu + Li, g);
      }
      for (int64_t i = k + 1; i < m; ++i) {
        R *pa = P.at(i, j);
        const R *pl = P.at(i, k);
        for (int64_t g = 0; g < G; ++g) {
          if constexpr (C) {
            const V lr = P.get(pl, g), li = P.get(pl + Li, g);
            const V pr = lr * ur[g] - li * ui[g], pi = lr * ui[g] + li * ur[g];
            P.put(pa, g, P.get(pa, g) - pr);
            P.put(pa + Li, g, P.get(pa + Li, g) - pi);
          } else {
            P.put(pa, g, P.get(pa, g) - P.get(pl, g) * ur[g]);
          }
        }
      }
    }
  }
}

// ---- Inverse from the LU factors ------------------------------------------------

template <class R, bool C, int NL>
void getri_pack(const Pack<R, C, NL> &P, int64_t n, R *work) {
  using V = typename Pack<R, C, NL>::V;
  const int64_t G = P.groups(), Li = P.lanes(), PS = P.reals();
  V mr[16], mi[16], tr[16], ti[16];
  // a := a + x*t, complex product formed first.
  auto axpy = [&](R *pa, const R *px, int64_t g) {
    if constexpr (C) {
      const V xr = P.get(px, g), xi = P.get(px + Li, g);
      const V pr = xr * tr[g] - xi * ti[g], pi = xr * ti[g] + xi * tr[g];
      P.put(pa, g, pr + P.get(pa, g));
      P.put(pa + Li, g, pi + P.get(pa + Li, g));
    } else {
      P.put(pa, g, P.get(px, g) * tr[g] + P.get(pa, g));
    }
  };
  // Stage 1: U := inv(U), column by column from the left.
  for (int64_t j = 0; j < n; ++j) {
    R *pjj = P.at(j, j);
    for (int64_t g = 0; g < G; ++g) {
      V rr, ri{};
      if constexpr (C) {
        smith(P.get(pjj, g), P.get(pjj + Li, g), rr, ri);
        P.put(pjj + Li, g, ri);
      } else {
        rr = real_recip(P, P.get(pjj, g), g);
      }
      P.put(pjj, g, rr);
      mr[g] = -rr;
      if constexpr (C) mi[g] = -ri;
    }
    for (int64_t k = 0; k < j; ++k) {
      R *pkj = P.at(k, j);
      for (int64_t g = 0; g < G; ++g) {
        tr[g] = P.get(pkj, g);
        if constexpr (C) ti[g] = P.get(pkj + Li, g);
      }
      for (int64_t i = 0; i < k; ++i)
        for (int64_t g = 0; g < G; ++g) axpy(P.at(i, j), P.at(i, k), g);
      const R *pkk = P.at(k, k);
      for (int64_t g = 0; g < G; ++g) {
        if constexpr (C) {
          const V dr = P.get(pkk, g), di = P.get(pkk + Li, g);
          P.put(pkj, g, tr[g] * dr - ti[g] * di);
          P.put(pkj + Li, g, tr[g] * di + ti[g] * dr);
        } else {
          P.put(pkj, g, tr[g] * P.get(pkk, g));
        }
      }
    }
    for (int64_t i = 0; i < j; ++i) {
      R *p = P.at(i, j);
      for (int64_t g = 0; g < G; ++g) {
        if constexpr (C) {
          const V ar = P.get(p, g), ai = P.get(p + Li, g);
          P.put(p, g, ar * mr[g] - ai * mi[g]);
          P.put(p + Li, g, ar * mi[g] + ai * mr[g]);
        } else {
          P.put(p, g, P.get(p, g) * mr[g]);
        }
      }
    }
  }
  // Stage 2: X*L = inv(U), columns from the right; column j of L goes to the
  // work slots j+1 .. n-1 (slot i at i*PS reals, laid out as a position).
  const V zero = Pack<R, C, NL>::O::bc(R(0));
  for (int64_t j = n - 2; j >= 0; --j) {
    for (int64_t i = j + 1; i < n; ++i) {
      R *p = P.at(i, j), *w = work + i * PS;
      for (int64_t g = 0; g < G; ++g) {
        P.put(w, g, P.get(p, g));
        P.put(p, g, zero);
        if constexpr (C) {
          P.put(w + Li, g, P.get(p + Li, g));
          P.put(p + Li, g, zero);
        }
      }
    }
    for (int64_t k = j + 1; k < n; ++k) {
      const R *w = work + k * PS;
      for (int64_t g = 0; g < G; ++g) {
        tr[g] = -P.get(w, g);
        if constexpr (C) ti[g] = -P.get(w + Li, g);
      }
      for (int64_t i = 0; i < n; ++i)
        for (int64_t g = 0; g < G; ++g) axpy(P.at(i, j), P.at(i, k), g);
    }
  }
}

// ---- Householder QR ---------------------------------------------------------------

// The reflector of one lane formed again from its column scaled by a power of
// two, for a lane whose plain formulas overflowed or underflowed into an
// infinite or NaN result. Returns false (nothing changed) when the column
// itself holds an infinity or NaN. On success x is replaced by v and beta, tau
// receive the lane's values.
template <class R, bool C, int NL>
bool rescaled_reflector(const Pack<R, C, NL> &P, int64_t lane, int64_t j, int64_t m, R ar, R ai, R &beta, R &taur,
                        R &taui) {
  const int64_t Li = P.lanes();
  constexpr R top = std::numeric_limits<R>::max();
  if (!(std::fabs(ar) <= top) || !(std::fabs(ai) <= top)) return false;
  R big = std::fabs(ar) > std::fabs(ai) ? std::fabs(ar) : std::fabs(ai);
  for (int64_t i = j + 1; i < m; ++i) {
    const R *p = P.at(i, j) + lane;
    const R xr = std::fabs(p[0]), xi = C ? std::fabs(p[Li]) : R(0);
    if (!(xr <= std::numeric_limits<R>::max()) || !(xi <= std::numeric_limits<R>::max())) return false;
    if (xr > big) big = xr;
    if (xi > big) big = xi;
  }
  if (big == R(0)) return false;
  const int e = std::ilogb(big);
  const R sc = std::scalbn(R(1), -e);
  const R sr = ar * sc, si = ai * sc;
  R s = 0;
  for (int64_t i = j + 1; i < m; ++i) {
    const R *p = P.at(i, j) + lane;
    const R xr = p[0] * sc, xi = C ? p[Li] * sc : R(0);
    s = s + (xr * xr + xi * xi);
  }
  const R a = std::fabs(sr), b = std::fabs(si), z = std::sqrt(s);
  R w = a > b ? a : b;
  w = w > z ? w : z;
  const R d = w * std::sqrt(((a / w) * (a / w) + (b / w) * (b / w)) + (z / w) * (z / w));
  const R bs = sr >= R(0) ? -d : d;
  taur = (bs - sr) / bs;
  taui = (-si) / bs;
  R fr, fi = 0;
  if constexpr (C)
    smith(sr - bs, si, fr, fi);
  else
    fr = sr - bs;
  for (int64_t i = j + 1; i < m; ++i) {
    R *p = P.at(i, j) + lane;
    const R xr = p[0] * sc;
    if constexpr (C) {
      const R xi = p[Li] * sc;
      p[0] = fr * xr - fi * xi;
      p[Li] = fr * xi + fi * xr;
    } else {
      p[0] = xr / fr;
    }
  }
  beta = std::scalbn(bs, e);
  return true;
}

// True when the column of one lane holds a nonzero element below row j.
template <class R, bool C, int NL>
bool below_nonzero(const Pack<R, C, NL> &P, int64_t lane, int64_t j, int64_t m) {
  const int64_t Li = P.lanes();
  for (int64_t i = j + 1; i < m; ++i) {
    const R *p = P.at(i, j) + lane;
    if (p[0] != R(0) || (C && p[Li] != R(0))) return true;
  }
  return false;
}

template <class R, bool C, int NL>
void geqrf_pack(const Pack<R, C, NL> &P, int64_t m, int64_t n, R *taub, R *work) {
  using V = typename Pack<R, C, NL>::V;
  using O = typename Pack<R, C, NL>::O;
  using M = typename O::M;
  constexpr bool kEst = C && sizeof(R) == 4;  // single complex: refined estimates
  const int64_t G = P.groups(), Li = P.lanes(), PS = P.reals(), k = m < n ? m : n;
  const V zero = O::bc(R(0)), one = O::bc(R(1)), tiny_sum = O::bc(std::numeric_limits<R>::min());
  V alr[16], ali[16], dr[16], di[16], tr[16], ti[16], fr[16], fi[16];
  M act[16];
  for (int64_t j = 0; j < k; ++j) {
    R *pjj = P.at(j, j);
    for (int64_t g = 0; g < G; ++g) {
      alr[g] = P.get(pjj, g);
      ali[g] = C ? P.get(pjj + Li, g) : zero;
      dr[g] = alr[g];
      di[g] = ali[g];
      tr[g] = zero;
      ti[g] = zero;
    }
    bool any_act = false;
    if (C || j + 1 < m) {
      // Sum of squares below the diagonal, rows in increasing order.
      V s[16];
      for (int64_t g = 0; g < G; ++g) s[g] = zero;
      for (int64_t i = j + 1; i < m; ++i) {
        const R *p = P.at(i, j);
        for (int64_t g = 0; g < G; ++g) {
          const V xr = P.get(p, g);
          if constexpr (C) {
            const V xi = P.get(p + Li, g);
            s[g] = s[g] + (xr * xr + xi * xi);
          } else {
            s[g] = s[g] + xr * xr;
          }
        }
      }
      for (int64_t g = 0; g < G; ++g) {
        V xn;
        if constexpr (kEst)
          xn = sqrt_est(s[g]);
        else
          xn = O::sqrt(s[g]);
        V beta;
        M live;
        if constexpr (!C) {
          live = O::no(xn == zero);
          const V a = O::abs(alr[g]);
          const V lo = O::sel(a < xn, a, xn), hi = O::sel(a > xn, a, xn);
          const V q = lo / hi;
          const V r = O::sel(lo == zero, hi, hi * O::sqrt(q * q + one));
          beta = O::sel(alr[g] >= zero, -O::abs(r), O::abs(r));
          tr[g] = O::sel(live, (beta - alr[g]) / beta, zero);
          fr[g] = alr[g] - beta;  // the divisor of x
        } else {
          live = O::no((xn == zero) & (ali[g] == zero));
          const V a = O::abs(alr[g]), b = O::abs(ali[g]);
          V w = O::sel(a > b, a, b);
          w = O::sel(w > xn, w, xn);
          V d;
          if constexpr (kEst) {
            const V rs = rcp_ref(w);
            const V q1 = a * rs, q2 = b * rs, q3 = xn * rs;
            d = w * sqrt_est((q1 * q1 + q2 * q2) + q3 * q3);
            beta = O::sel(alr[g] >= zero, -d, d);
            const V rb = rcp_ref(beta);
            tr[g] = O::sel(live, (beta - alr[g]) * rb, zero);
            ti[g] = O::sel(live, (-ali[g]) * rb, zero);
          } else {
            const V q1 = a / w, q2 = b / w, q3 = xn / w;
            d = O::sel(w == zero, (a + b) + xn, w * O::sqrt((q1 * q1 + q2 * q2) + q3 * q3));
            beta = O::sel(alr[g] >= zero, -O::abs(d), O::abs(d));
            tr[g] = O::sel(live, (beta - alr[g]) / beta, zero);
            ti[g] = O::sel(live, (-ali[g]) / beta, zero);
          }
          smith(alr[g] - beta, ali[g], fr[g], fi[g]);
        }
        dr[g] = O::sel(live, beta, alr[g]);
        if constexpr (C) di[g] = O::sel(live, zero, ali[g]);
        // A live lane whose results are not finite: formed again with scaling.
        M bad = O::fin(beta) & O::fin(tr[g]);
        if constexpr (C) {
          bad = bad & O::fin(ti[g]);
          if (j + 1 < m) bad = bad & O::fin(fr[g]) & O::fin(fi[g]);
        } else {
          bad = bad & O::fin(fr[g]);
        }
        const M over = live & O::no(bad);
        // A column wholly below the square root of the smallest normal number:
        // its squares lost their bits or vanished, so the plain formulas leave
        // a nonzero x unreduced (real) or build a reflector that is not
        // unitary (complex). Such a lane with x not zero is formed again with
        // scaling too; every other lane keeps its plain result.
        const M tiny = (s[g] + (alr[g] * alr[g] + ali[g] * ali[g])) < tiny_sum;
        if (O::any(over | tiny)) {
          for (int q = 0; q < O::W; ++q) {
            if (!O::at(over, q) && !(O::at(tiny, q) && below_nonzero(P, P.lane(g, q), j, m))) continue;
            R b, t1, t2;
            if (rescaled_reflector(P, P.lane(g, q), j, m, O::get(alr[g], q), O::get(ali[g], q), b, t1, t2)) {
              O::set(dr[g], q, b);
              O::set(tr[g], q, t1);
              if constexpr (C) O::set(ti[g], q, t2);
              O::clear(live, q);  // x already holds v
            }
          }
        }
        act[g] = live;
        if (O::any(live)) any_act = true;
      }
      // x := x / (alpha - beta) (real) or s*x (complex), live lanes only.
      if (any_act) {
        for (int64_t i = j + 1; i < m; ++i) {
          R *p = P.at(i, j);
          for (int64_t g = 0; g < G; ++g) {
            const V xr = P.get(p, g);
            if constexpr (C) {
              const V xi = P.get(p + Li, g);
              P.put(p, g, O::sel(act[g], fr[g] * xr - fi[g] * xi, xr));
              P.put(p + Li, g, O::sel(act[g], fr[g] * xi + fi[g] * xr, xi));
            } else {
              P.put(p, g, O::sel(act[g], xr / fr[g], xr));
            }
          }
        }
      }
    }
    // tau of every lane.
    R *tp = taub + j * PS;
    for (int64_t g = 0; g < G; ++g) {
      P.put(tp, g, tr[g]);
      if constexpr (C) P.put(tp + Li, g, ti[g]);
    }
    if (j + 1 < n) {
      // v in place: the diagonal set to one; w = C^H v into work, then the
      // rank-one update with -tau (complex: -conj(tau) times conj(w)).
      for (int64_t g = 0; g < G; ++g) {
        P.put(pjj, g, one);
        if constexpr (C) P.put(pjj + Li, g, zero);
      }
      for (int64_t c = j + 1; c < n; ++c) {
        V wr[16], wi[16];
        for (int64_t g = 0; g < G; ++g) wr[g] = wi[g] = zero;
        for (int64_t i = j; i < m; ++i) {
          const R *pv = P.at(i, j), *pa = P.at(i, c);
          for (int64_t g = 0; g < G; ++g) {
            const V vr = P.get(pv, g), ar = P.get(pa, g);
            if constexpr (C) {
              const V vi = P.get(pv + Li, g), ai = P.get(pa + Li, g);
              wr[g] = wr[g] + (vr * ar + vi * ai);
              wi[g] = wi[g] + (vi * ar - vr * ai);
            } else {
              wr[g] = wr[g] + vr * ar;
            }
          }
        }
        R *pw = work + (c - j - 1) * PS;
        for (int64_t g = 0; g < G; ++g) {
          P.put(pw, g, wr[g]);
          if constexpr (C) P.put(pw + Li, g, wi[g]);
        }
      }
      for (int64_t c = j + 1; c < n; ++c) {
        const R *pw = work + (c - j - 1) * PS;
        V fr2[16], fi2[16];
        for (int64_t g = 0; g < G; ++g) {
          const V wr = P.get(pw, g);
          if constexpr (C) {
            const V wi = P.get(pw + Li, g), nr = -tr[g], ni = ti[g];
            fr2[g] = nr * wr + ni * wi;
            fi2[g] = ni * wr - nr * wi;
          } else {
            fr2[g] = wr * (-tr[g]);
          }
        }
        for (int64_t i = j; i < m; ++i) {
          const R *pv = P.at(i, j);
          R *pa = P.at(i, c);
          for (int64_t g = 0; g < G; ++g) {
            const V vr = P.get(pv, g);
            if constexpr (C) {
              const V vi = P.get(pv + Li, g);
              const V pr = fr2[g] * vr - fi2[g] * vi, pi = fr2[g] * vi + fi2[g] * vr;
              P.put(pa, g, P.get(pa, g) + pr);
              P.put(pa + Li, g, P.get(pa + Li, g) + pi);
            } else {
              P.put(pa, g, vr * fr2[g] + P.get(pa, g));
            }
          }
        }
      }
    }
    for (int64_t g = 0; g < G; ++g) {
      P.put(pjj, g, dr[g]);
      if constexpr (C) P.put(pjj + Li, g, di[g]);
    }
  }
}

// ---- Entries ------------------------------------------------------------------------

template <class E>
struct Fam {
  using R = typename Traits<E>::R;
  static constexpr bool kC = Traits<E>::kComplex;
  static constexpr int kW = Vec<R>::W;  // lanes of format 181
  static int64_t lanes(int32_t f) {
    return Traits<E>::kSingle ? nuo_interleaved_lanes_s(f) : nuo_interleaved_lanes_d(f);
  }
  static R roundup(int64_t c) {
    if constexpr (Traits<E>::kSingle)
      return nuo_interleaved_roundup_s(c);
    else
      return nuo_interleaved_roundup_d(c);
  }
  static int64_t packs(int64_t nm, int64_t L) { return nuo_interleaved::pack_count(nm, L); }
  // The workspace answer n*L (complex n*2*L) in 128 bits, and as the real
  // that work[0] receives: the rounding service's value where the answer is
  // a 64-bit integer, else the least real not below it (n rounded up, times
  // the power of two L or 2*L).
  static __int128 need(int64_t n, int64_t L) { return static_cast<__int128>(n) * (L * (kC ? 2 : 1)); }
  static R answer(int64_t n, int64_t L) {
    const __int128 w = need(n, L);
    if (w >= std::numeric_limits<int64_t>::min() && w <= std::numeric_limits<int64_t>::max())
      return roundup(static_cast<int64_t>(w));
    R r = static_cast<R>(n);
    if (static_cast<__int128>(r) < n) r = std::nextafter(r, std::numeric_limits<R>::infinity());
    return r * static_cast<R>(L * (kC ? 2 : 1));
  }
  template <int NL>
  static Pack<R, kC, NL> pack(R *base, int64_t p, int64_t stride, int64_t L, bool col, int64_t ld) {
    return Pack<R, kC, NL>(base + p * stride, L, col, ld);
  }
};

using nuo_interleaved::refuse;

template <class E>
void getrf(const char *name, const int32_t *layout, const nuo_int *m_, const nuo_int *n_, E *ap,
           const nuo_int *ldap, nuo_int *info, const int32_t *format, const nuo_int *nm) {
  using F = Fam<E>;
  using R = typename F::R;
  *info = 0;
  const int64_t L = F::lanes(*format);
  const int32_t native = nuo_interleaved_format_native();
  if (L < 0) {
    refuse(name, info, 7);
    return;
  }
  const int64_t m = *m_, n = *n_, P = F::packs(*nm, L);
  if (P <= 0 || m <= 0 || n <= 0) return;
  const bool col = *layout == 102;
  const int64_t stride = *ldap * (col ? n : m) * L * (F::kC ? 2 : 1);
  R *base = reinterpret_cast<R *>(ap);
  const bool vec = *format == 181 && native == 181;
  for (int64_t p = 0; p < P; ++p) {
    if (vec)
      getrf_pack(F::template pack<F::kW>(base, p, stride, L, col, *ldap), m, n);
    else
      getrf_pack(F::template pack<0>(base, p, stride, L, col, *ldap), m, n);
  }
}

template <class E>
void getri(const char *name, const int32_t *layout, const nuo_int *n_, E *ap, const nuo_int *ldap,
           typename Traits<E>::R *work, const nuo_int *lwork, nuo_int *info, const int32_t *format,
           const nuo_int *nm) {
  using F = Fam<E>;
  using R = typename F::R;
  *info = 0;
  const int64_t L = F::lanes(*format);
  if (L < 0) {
    refuse(name, info, 8);
    return;
  }
  const int64_t n = *n_;
  if (*lwork != -1 && *lwork < F::need(n, L)) {
    refuse(name, info, 6);
    return;
  }
  work[0] = F::answer(n, L);
  if (*lwork == -1) return;
  const int32_t native = nuo_interleaved_format_native();
  const int64_t P = F::packs(*nm, L);
  if (P <= 0 || n <= 0) return;
  const bool col = *layout == 102;
  const int64_t stride = *ldap * n * L * (F::kC ? 2 : 1);
  R *base = reinterpret_cast<R *>(ap);
  const bool vec = *format == 181 && native == 181;
  for (int64_t p = 0; p < P; ++p) {
    if (vec)
      getri_pack(F::template pack<F::kW>(base, p, stride, L, col, *ldap), n, work);
    else
      getri_pack(F::template pack<0>(base, p, stride, L, col, *ldap), n, work);
  }
}

template <class E>
void geqrf(const char *name, const int32_t *layout, const nuo_int *m_, const nuo_int *n_, E *ap,
           const nuo_int *ldap, E *taup, typename Traits<E>::R *work, const nuo_int *lwork, nuo_int *info,
           const int32_t *format, const nuo_int *nm) {
  using F = Fam<E>;
  using R = typename F::R;
  *info = 0;
  const int64_t L = F::lanes(*format);
  const int32_t native = nuo_interleaved_format_native();
  if (L < 0) {
    refuse(name, info, 10);
    return;
  }
  const int64_t m = *m_, n = *n_;
  if (*lwork != -1 && *lwork < F::need(n, L)) {
    refuse(name, info, 8);
    return;
  }
  work[0] = F::answer(n, L);
  if (*lwork == -1) return;
  const int64_t k = m < n ? m : n, P = F::packs(*nm, L);
  if (P <= 0 || k <= 0) return;
  const bool col = *layout == 102;
  const int64_t stride = *ldap * (col ? n : m) * L * (F::kC ? 2 : 1), tstride = k * L * (F::kC ? 2 : 1);
  R *base = reinterpret_cast<R *>(ap), *tb = reinterpret_cast<R *>(taup);
  const bool vec = *format == 181 && native == 181;
  for (int64_t p = 0; p < P; ++p) {
    if (vec)
      geqrf_pack(F::template pack<F::kW>(base, p, stride, L, col, *ldap), m, n, tb + p * tstride, work);
    else
      geqrf_pack(F::template pack<0>(base, p, stride, L, col, *ldap), m, n, tb + p * tstride, work);
  }
}

}  // namespace nuo_interleaved_factor

// The three exported entries of one precision (and their Fortran names); X
// is the precision letter in capitals, for the name that xerbla receives.
#define NUO_INTERLEAVED_FACTOR_ENTRIES(x, X, T, RT)                                                           \
  NUO_API void nuo_interleaved_##x##getrf_nopiv(const int32_t *layout, const nuo_int *m, const nuo_int *n,     \
                                                T *ap, const nuo_int *ldap, nuo_int *info,                    \
                                                const int32_t *format, const nuo_int *nm) {                   \
    nuo_interleaved_factor::getrf<T>("NUO_INTERLEAVED_" #X "GETRF_NOPIV", layout, m, n, ap, ldap, info,       \
                                     format, nm);                                                             \
  }                                                                                                           \
  NUO_FORTRAN_ALIAS(nuo_interleaved_##x##getrf_nopiv);                                                        \
  NUO_API void nuo_interleaved_##x##getri_nopiv(const int32_t *layout, const nuo_int *n, T *ap,               \
                                                const nuo_int *ldap, RT *work, const nuo_int *lwork,          \
                                                nuo_int *info, const int32_t *format, const nuo_int *nm) {    \
    nuo_interleaved_factor::getri<T>("NUO_INTERLEAVED_" #X "GETRI_NOPIV", layout, n, ap, ldap, work, lwork,   \
                                     info, format, nm);                                                       \
  }                                                                                                           \
  NUO_FORTRAN_ALIAS(nuo_interleaved_##x##getri_nopiv);                                                        \
  NUO_API void nuo_interleaved_##x##geqrf(const int32_t *layout, const nuo_int *m, const nuo_int *n, T *ap,   \
                                          const nuo_int *ldap, T *taup, RT *work, const nuo_int *lwork,       \
                                          nuo_int *info, const int32_t *format, const nuo_int *nm) {          \
    nuo_interleaved_factor::geqrf<T>("NUO_INTERLEAVED_" #X "GEQRF", layout, m, n, ap, ldap, taup, work,       \
                                     lwork, info, format, nm);                                                \
  }                                                                                                           \
  NUO_FORTRAN_ALIAS(nuo_interleaved_##x##geqrf);
