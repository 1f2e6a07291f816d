// Helpers shared by the band and packed level-2 routines: element arithmetic
// (on top of l2_common.h), option letters, strided positions, and the lane-sum
// schemes whose grouping fixes the last bits of every dot-form result.
// Internal header, included by src/blas/level2/band/ and src/blas/level2/packed/.
#pragma once

#include <cstdint>
#include <type_traits>

#include <emmintrin.h>

#include "blas/level2/l2_common.h"
#include "blas/level2/tri_common.h"
#include "nuo/nuo_types.h"

namespace nuo::bp {

using nuo::l2::c16;
using nuo::l2::c8;
using nuo::l2::conj;
using nuo::l2::cx;
using nuo::l2::is_one;
using nuo::l2::is_zero;
using nuo::l2::mul_real;
using nuo::l2::re_of;

template <class R>
inline cx<R> operator-(cx<R> a, cx<R> b) {
  return {a.re - b.re, a.im - b.im};
}
template <class R>
inline cx<R> operator-(cx<R> a) {
  return {-a.re, -a.im};
}

template <class T>
struct is_cx : std::false_type {};
template <class R>
struct is_cx<cx<R>> : std::true_type {};

// The element as the operation uses it: conjugated when C (complex data only).
template <bool C, class T>
inline T opc(T a) {
  if constexpr (C && is_cx<T>::value) {
    return conj(a);
  } else {
    return a;
  }
}

// Letter tests: both cases spelled out, first byte only.
inline bool is_letter(const char *c, char upper) { return *c == upper || *c == upper + ('a' - 'A'); }

// 0-based position of logical element 0 of a len-long vector with increment
// inc: 0 for inc > 0, (len-1)*|inc| otherwise (0 for inc = 0).
inline int64_t kx0(int64_t len, int64_t inc) { return inc > 0 || len < 1 ? 0 : (1 - len) * inc; }

// Combinations of lane sums. C2: l0 + l1. C4: (l0 + l2) + (l1 + l3).
// C8: lanes paired four apart first, (l0+l4, l1+l5, l2+l6, l3+l7), then C4 on
// them (two four-lane vectors added lane-wise). C8P: lanes paired two apart
// first in the two halves, ((l0+l2) + (l4+l6)) + ((l1+l3) + (l5+l7)) (four
// two-lane vectors added as (Q0 + Q1) + (Q2 + Q3), then the two lanes).
enum Comb { C1, C2, C4, C8, C8P };

template <Comb K, class T>
inline T combine(const T *l) {
  if constexpr (K == C1) {
    return l[0];
  } else if constexpr (K == C2) {
    return l[0] + l[1];
  } else if constexpr (K == C4) {
    return (l[0] + l[2]) + (l[1] + l[3]);
  } else if constexpr (K == C8) {
    const T q0 = l[0] + l[4], q1 = l[1] + l[5], q2 = l[2] + l[6], q3 = l[3] + l[7];
    return (q0 + q2) + (q1 + q3);
  } else {
    return ((l[0] + l[2]) + (l[4] + l[6])) + ((l[1] + l[3]) + (l[5] + l[7]));
  }
}

template <Comb K>
constexpr int lanes_of() {
  return K == C1 ? 1 : K == C2 ? 2 : K == C4 ? 4 : 8;
}

// Seed s and the terms t(0..m-1) in walking order. When m >= R the first
// R*floor(m/R) terms go into lane sums, term p of a round to lane p mod NL
// (lane 0 starting at s, the others at zero); the lanes are combined by K; the
// remaining terms follow one by one. With m < R: s + t0 + t1 + ... left to
// right. Sub subtracts every term (the combination stays an addition).
template <int R, Comb K, bool Sub, class T, class F>
inline T lane_scheme(T s, int64_t m, F &&t) {
  constexpr int NL = lanes_of<K>();
  int64_t i = 0;
  if (m >= R) {
    T acc[NL];
    acc[0] = s;
    for (int l = 1; l < NL; ++l) acc[l] = T{};
    const int64_t end = m / R * R;
    for (; i < end; i += R)
      for (int p = 0; p < R; ++p) {
        if constexpr (Sub)
          acc[p % NL] = acc[p % NL] - t(i + p);
        else
          acc[p % NL] = acc[p % NL] + t(i + p);
      }
    s = combine<K>(acc);
  }
  for (; i < m; ++i) {
    if constexpr (Sub)
      s = s - t(i);
    else
      s = s + t(i);
  }
  return s;
}

// The lane scheme of the level-2 dot loops with an optional lead: `lead` rows
// one at a time into the seed first; then, when at least lead + R rows are
// there, R-row steps into lanes as above; the rest one by one. With fewer than
// lead + R rows every row goes one at a time into the seed.
template <int R, Comb K, class T, class F>
inline T lead_scheme(T s, int64_t m, int64_t lead, F &&t) {
  if (m < lead + R) {
    for (int64_t i = 0; i < m; ++i) s = s + t(i);
    return s;
  }
  for (int64_t i = 0; i < lead; ++i) s = s + t(i);
  return lane_scheme<R, K, false>(s, m - lead, [&](int64_t i) { return t(i + lead); });
}

// Rows run alone before the vector part of a peeling loop whose first y
// element is at p: none at a 16-byte boundary, one at an 8-byte boundary, all
// (`rows`) otherwise.
template <class T>
inline int64_t peel_rows(const T *p, int64_t rows) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  if (a % 16 == 0) return 0;
  if (a % 8 == 0) return 1;
  return rows;
}

// ---- Vector forms of the lane schemes on contiguous data ---------------------------
// dot_lanes<R, K, Sub>(s, m, a, x): lane_scheme<R, K, Sub> over the terms a[i]*x[i]
// (real products commute, so x[i]*a[i] gives the same bits). For float and
// double the lanes live in 128-bit vectors: NV = lanes/width accumulators,
// vector v of a step (rows 2v, 2v+1 for double, 4v..4v+3 for float) going to
// accumulator v mod NV, which is the lane assignment of the scalar scheme; the
// accumulators are added lane-wise in the order the combination names and the
// lanes last.
template <int R, Comb K, bool Sub, class T>
inline T dot_lanes(T s, int64_t m, const T *a, const T *x) {
  constexpr int NL = lanes_of<K>();
  if constexpr (std::is_same_v<T, double> && NL >= 2 && R % 2 == 0) {
    constexpr int NV = NL / 2;
    int64_t i = 0;
    if (m >= R) {
      __m128d acc[NV];
      acc[0] = _mm_set_pd(0.0, s);
      for (int v = 1; v < NV; ++v) acc[v] = _mm_setzero_pd();
      const int64_t end = m / R * R;
      for (; i < end; i += R)
        for (int v = 0; v < R / 2; ++v) {
          const __m128d t = _mm_mul_pd(_mm_loadu_pd(a + i + 2 * v), _mm_loadu_pd(x + i + 2 * v));
          acc[v % NV] = Sub ? _mm_sub_pd(acc[v % NV], t) : _mm_add_pd(acc[v % NV], t);
        }
      __m128d q;
      if constexpr (NV == 1) {
        q = acc[0];
      } else if constexpr (NV == 2) {
        q = _mm_add_pd(acc[0], acc[1]);
      } else {
        q = _mm_add_pd(_mm_add_pd(acc[0], acc[1]), _mm_add_pd(acc[2], acc[3]));
      }
      s = _mm_cvtsd_f64(_mm_add_sd(q, _mm_unpackhi_pd(q, q)));
    }
    for (; i < m; ++i) s = Sub ? s - a[i] * x[i] : s + a[i] * x[i];
    return s;
  } else if constexpr (std::is_same_v<T, float> && NL >= 4 && R % 4 == 0) {
    constexpr int NV = NL / 4;
    int64_t i = 0;
    if (m >= R) {
      __m128 acc[NV];
      acc[0] = _mm_set_ps(0.0f, 0.0f, 0.0f, s);
      for (int v = 1; v < NV; ++v) acc[v] = _mm_setzero_ps();
      const int64_t end = m / R * R;
      for (; i < end; i += R)
        for (int v = 0; v < R / 4; ++v) {
          const __m128 t = _mm_mul_ps(_mm_loadu_ps(a + i + 4 * v), _mm_loadu_ps(x + i + 4 * v));
          acc[v % NV] = Sub ? _mm_sub_ps(acc[v % NV], t) : _mm_add_ps(acc[v % NV], t);
        }
      __m128 q = acc[0];
      if constexpr (NV == 2) q = _mm_add_ps(acc[0], acc[1]);
      // (l0 + l2) + (l1 + l3)
      const __m128 h = _mm_add_ps(q, _mm_movehl_ps(q, q));
      s = _mm_cvtss_f32(_mm_add_ss(h, _mm_shuffle_ps(h, h, 1)));
    }
    for (; i < m; ++i) s = Sub ? s - a[i] * x[i] : s + a[i] * x[i];
    return s;
  } else {
    return lane_scheme<R, K, Sub>(s, m, [&](int64_t p) { return a[p] * x[p]; });
  }
}

// The lead form of dot_lanes (see lead_scheme).
template <int R, Comb K, class T>
inline T dot_lead(T s, int64_t m, int64_t lead, const T *a, const T *x) {
  if (m < lead + R) {
    for (int64_t i = 0; i < m; ++i) s = s + a[i] * x[i];
    return s;
  }
  for (int64_t i = 0; i < lead; ++i) s = s + a[i] * x[i];
  return dot_lanes<R, K, false>(s, m - lead, a + lead, x + lead);
}

// y[i] := y[i] + t*a[i] over m contiguous elements (one product, one sum each).
template <class T>
inline void axpy_plain(int64_t m, T t, const T *a, T *y) {
  int64_t i = 0;
  if constexpr (std::is_same_v<T, double>) {
    const __m128d tv = _mm_set1_pd(t);
    for (; i + 4 <= m; i += 4) {
      _mm_storeu_pd(y + i, _mm_add_pd(_mm_loadu_pd(y + i), _mm_mul_pd(tv, _mm_loadu_pd(a + i))));
      _mm_storeu_pd(y + i + 2, _mm_add_pd(_mm_loadu_pd(y + i + 2), _mm_mul_pd(tv, _mm_loadu_pd(a + i + 2))));
    }
  } else if constexpr (std::is_same_v<T, float>) {
    const __m128 tv = _mm_set1_ps(t);
    for (; i + 8 <= m; i += 8) {
      _mm_storeu_ps(y + i, _mm_add_ps(_mm_loadu_ps(y + i), _mm_mul_ps(tv, _mm_loadu_ps(a + i))));
      _mm_storeu_ps(y + i + 4, _mm_add_ps(_mm_loadu_ps(y + i + 4), _mm_mul_ps(tv, _mm_loadu_ps(a + i + 4))));
    }
  }
  for (; i < m; ++i) y[i] = y[i] + t * a[i];
}

// y[i] := (y[i] + t0*a0[i]) + t1*a1[i] over m contiguous elements.
template <class T>
inline void axpy2_plain(int64_t m, T t0, const T *a0, T t1, const T *a1, T *y) {
  int64_t i = 0;
  if constexpr (std::is_same_v<T, double>) {
    const __m128d u = _mm_set1_pd(t0), v = _mm_set1_pd(t1);
    for (; i + 2 <= m; i += 2) {
      const __m128d r = _mm_add_pd(_mm_loadu_pd(y + i), _mm_mul_pd(u, _mm_loadu_pd(a0 + i)));
      _mm_storeu_pd(y + i, _mm_add_pd(r, _mm_mul_pd(v, _mm_loadu_pd(a1 + i))));
    }
  } else if constexpr (std::is_same_v<T, float>) {
    const __m128 u = _mm_set1_ps(t0), v = _mm_set1_ps(t1);
    for (; i + 4 <= m; i += 4) {
      const __m128 r = _mm_add_ps(_mm_loadu_ps(y + i), _mm_mul_ps(u, _mm_loadu_ps(a0 + i)));
      _mm_storeu_ps(y + i, _mm_add_ps(r, _mm_mul_ps(v, _mm_loadu_ps(a1 + i))));
    }
  }
  for (; i < m; ++i) y[i] = (y[i] + t0 * a0[i]) + t1 * a1[i];
}

// ---- Fused unit-stride row loops of the real symmetric multiplies -------------------
// One pass over the rows updates y and accumulates the dot sums; the y update
// of each row and the lane assignment of each sum are those of the separate
// loops (axpy2_plain/axpy_plain and dot_lead), so the bits are the same.
template <class T>
struct Sse;
template <>
struct Sse<double> {
  using V = __m128d;
  static constexpr int W = 2;
  static V ld(const double *p) { return _mm_loadu_pd(p); }
  static void st(double *p, V v) { _mm_storeu_pd(p, v); }
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  static V set1(double v) { return _mm_set1_pd(v); }
  static V seed(double s) { return _mm_set_pd(0.0, s); }
  static V zero() { return _mm_setzero_pd(); }
  // Lanes of one vector: l0 + l1.
  static double hsum(V q) { return _mm_cvtsd_f64(_mm_add_sd(q, _mm_unpackhi_pd(q, q))); }
};
template <>
struct Sse<float> {
  using V = __m128;
  static constexpr int W = 4;
  static V ld(const float *p) { return _mm_loadu_ps(p); }
  static void st(float *p, V v) { _mm_storeu_ps(p, v); }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  static V set1(float v) { return _mm_set1_ps(v); }
  static V seed(float s) { return _mm_set_ps(0.0f, 0.0f, 0.0f, s); }
  static V zero() { return _mm_setzero_ps(); }
  // Lanes of one vector: (l0 + l2) + (l1 + l3).
  static float hsum(V q) {
    const V h = _mm_add_ps(q, _mm_movehl_ps(q, q));
    return _mm_cvtss_f32(_mm_add_ss(h, _mm_shuffle_ps(h, h, 1)));
  }
};

// Pair loop: rows p = 0..m-1 get y(p) := (y(p) + ta*a1(p)) + tb*a2(p), and
// sa, sb take a1(p)*x(p), a2(p)*x(p); the sums in one accumulator of W lanes
// over W-row steps (the pair scheme of both real precisions), after `lead`
// rows done one at a time; fewer than lead + W rows: all one at a time.
template <class T>
inline void fused_pair(int64_t m, int64_t lead, const T *a1, const T *a2, const T *x, T *y, T ta, T tb, T &sa,
                       T &sb) {
  using S = Sse<T>;
  int64_t i = 0;
  if (m >= lead + S::W) {
    for (; i < lead; ++i) {
      sa = sa + a1[i] * x[i];
      sb = sb + a2[i] * x[i];
      y[i] = (y[i] + ta * a1[i]) + tb * a2[i];
    }
    typename S::V qa = S::seed(sa), qb = S::seed(sb);
    const typename S::V va = S::set1(ta), vb = S::set1(tb);
    const int64_t end = lead + (m - lead) / S::W * S::W;
    for (; i < end; i += S::W) {
      const typename S::V xv = S::ld(x + i), p1 = S::ld(a1 + i), p2 = S::ld(a2 + i);
      qa = S::add(qa, S::mul(p1, xv));
      qb = S::add(qb, S::mul(p2, xv));
      S::st(y + i, S::add(S::add(S::ld(y + i), S::mul(va, p1)), S::mul(vb, p2)));
    }
    sa = S::hsum(qa);
    sb = S::hsum(qb);
  }
  for (; i < m; ++i) {
    sa = sa + a1[i] * x[i];
    sb = sb + a2[i] * x[i];
    y[i] = (y[i] + ta * a1[i]) + tb * a2[i];
  }
}

// Single-column loop: y(p) := y(p) + t*a(p), s takes a(p)*x(p) in two
// accumulators over 8-row steps (vector v of a step to accumulator v mod 2:
// rows 0-1, 4-5 / 2-3, 6-7 for double; 0-3 / 4-7 for float), added lane-wise
// and then across the lanes; `lead` rows first as above.
template <class T>
inline T fused_single(int64_t m, int64_t lead, const T *a, const T *x, T *y, T t, T s) {
  using S = Sse<T>;
  int64_t i = 0;
  if (m >= lead + 8) {
    for (; i < lead; ++i) {
      s = s + a[i] * x[i];
      y[i] = y[i] + t * a[i];
    }
    typename S::V q0 = S::seed(s), q1 = S::zero();
    const typename S::V tv = S::set1(t);
    const int64_t end = lead + (m - lead) / 8 * 8;
    auto step = [&](int64_t at, typename S::V &q) {
      const typename S::V p = S::ld(a + at);
      q = S::add(q, S::mul(p, S::ld(x + at)));
      S::st(y + at, S::add(S::ld(y + at), S::mul(tv, p)));
    };
    for (; i < end; i += 8) {
      if constexpr (S::W == 2) {
        step(i, q0);
        step(i + 2, q1);
        step(i + 4, q0);
        step(i + 6, q1);
      } else {
        step(i, q0);
        step(i + 4, q1);
      }
    }
    s = S::hsum(S::add(q0, q1));
  }
  for (; i < m; ++i) {
    s = s + a[i] * x[i];
    y[i] = y[i] + t * a[i];
  }
  return s;
}

// The four dot sums of two consecutive column pairs P and Q in one pass (four
// independent chains): sa += a1*xa, sb += a2*xa over P's rows and sc += b1*xb,
// sd += b2*xb over Q's rows, each with the pair scheme of fused_pair (lead
// rows first, then one accumulator of W lanes over W-row steps, then the rest),
// so every sum has the bits fused_pair gives it. Both runs have m rows and the
// same lead.
template <class T>
inline void pair_dots2(int64_t m, int64_t lead, const T *a1, const T *a2, const T *xa, const T *b1, const T *b2,
                       const T *xb, T &sa, T &sb, T &sc, T &sd) {
  using S = Sse<T>;
  int64_t i = 0;
  if (m >= lead + S::W) {
    for (; i < lead; ++i) {
      sa = sa + a1[i] * xa[i];
      sb = sb + a2[i] * xa[i];
      sc = sc + b1[i] * xb[i];
      sd = sd + b2[i] * xb[i];
    }
    typename S::V qa = S::seed(sa), qb = S::seed(sb), qc = S::seed(sc), qd = S::seed(sd);
    const int64_t end = lead + (m - lead) / S::W * S::W;
    for (; i < end; i += S::W) {
      const typename S::V u = S::ld(xa + i), v = S::ld(xb + i);
      qa = S::add(qa, S::mul(S::ld(a1 + i), u));
      qb = S::add(qb, S::mul(S::ld(a2 + i), u));
      qc = S::add(qc, S::mul(S::ld(b1 + i), v));
      qd = S::add(qd, S::mul(S::ld(b2 + i), v));
    }
    sa = S::hsum(qa);
    sb = S::hsum(qb);
    sc = S::hsum(qc);
    sd = S::hsum(qd);
  }
  for (; i < m; ++i) {
    sa = sa + a1[i] * xa[i];
    sb = sb + a2[i] * xa[i];
    sc = sc + b1[i] * xb[i];
    sd = sd + b2[i] * xb[i];
  }
}

// Four dot products of equal length m in one pass (four independent chains),
// column q over (a[q], x[q]); each is dot_lanes<R, K, false> seeded by s[q].
template <int R, Comb K, class T>
inline void dot_lanes4(int64_t m, const T *const *a, const T *const *x, T *s) {
  constexpr int NL = lanes_of<K>();
  if constexpr ((std::is_same_v<T, double> || std::is_same_v<T, float>) && NL == Sse<T>::W && R % Sse<T>::W == 0) {
    using S = Sse<T>;
    int64_t i = 0;
    if (m >= R) {
      typename S::V q0 = S::seed(s[0]), q1 = S::seed(s[1]), q2 = S::seed(s[2]), q3 = S::seed(s[3]);
      const T *a0 = a[0], *a1 = a[1], *a2 = a[2], *a3 = a[3];
      const T *x0 = x[0], *x1 = x[1], *x2 = x[2], *x3 = x[3];
      const int64_t end = m / R * R;
      for (; i < end; i += S::W) {
        q0 = S::add(q0, S::mul(S::ld(a0 + i), S::ld(x0 + i)));
        q1 = S::add(q1, S::mul(S::ld(a1 + i), S::ld(x1 + i)));
        q2 = S::add(q2, S::mul(S::ld(a2 + i), S::ld(x2 + i)));
        q3 = S::add(q3, S::mul(S::ld(a3 + i), S::ld(x3 + i)));
      }
      s[0] = S::hsum(q0);
      s[1] = S::hsum(q1);
      s[2] = S::hsum(q2);
      s[3] = S::hsum(q3);
    }
    for (; i < m; ++i)
      for (int c = 0; c < 4; ++c) s[c] = s[c] + a[c][i] * x[c][i];
  } else {
    for (int c = 0; c < 4; ++c) s[c] = dot_lanes<R, K, false>(s[c], m, a[c], x[c]);
  }
}

// Two dot products of equal length m in one pass (two independent chains):
// each is dot_lanes<R, K, false> of its own (a, x).
template <int R, Comb K, class T>
inline void dot_lanes2(int64_t m, const T *a0, const T *x0, T &s0, const T *a1, const T *x1, T &s1) {
  constexpr int NL = lanes_of<K>();
  if constexpr ((std::is_same_v<T, double> || std::is_same_v<T, float>) && NL == Sse<T>::W && R % Sse<T>::W == 0) {
    using S = Sse<T>;
    int64_t i = 0;
    if (m >= R) {
      typename S::V q0 = S::seed(s0), q1 = S::seed(s1);
      const int64_t end = m / R * R;
      for (; i < end; i += S::W) {
        q0 = S::add(q0, S::mul(S::ld(a0 + i), S::ld(x0 + i)));
        q1 = S::add(q1, S::mul(S::ld(a1 + i), S::ld(x1 + i)));
      }
      s0 = S::hsum(q0);
      s1 = S::hsum(q1);
    }
    for (; i < m; ++i) {
      s0 = s0 + a0[i] * x0[i];
      s1 = s1 + a1[i] * x1[i];
    }
  } else {
    s0 = dot_lanes<R, K, false>(s0, m, a0, x0);
    s1 = dot_lanes<R, K, false>(s1, m, a1, x1);
  }
}

// y[i] := (((y[i] + t[0]*a[0][i]) + t[1]*a[1][i]) + t[2]*a[2][i]) + t[3]*a[3][i]
// over m contiguous elements: four column terms in ascending column order.
template <class T>
inline void axpy4_plain(int64_t m, const T *t, const T *const *a, T *y) {
  int64_t i = 0;
  if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
    using S = Sse<T>;
    const typename S::V v0 = S::set1(t[0]), v1 = S::set1(t[1]), v2 = S::set1(t[2]), v3 = S::set1(t[3]);
    const T *a0 = a[0], *a1 = a[1], *a2 = a[2], *a3 = a[3];
    for (; i + S::W <= m; i += S::W) {
      typename S::V r = S::add(S::ld(y + i), S::mul(v0, S::ld(a0 + i)));
      r = S::add(r, S::mul(v1, S::ld(a1 + i)));
      r = S::add(r, S::mul(v2, S::ld(a2 + i)));
      S::st(y + i, S::add(r, S::mul(v3, S::ld(a3 + i))));
    }
  }
  for (; i < m; ++i) y[i] = (((y[i] + t[0] * a[0][i]) + t[1] * a[1][i]) + t[2] * a[2][i]) + t[3] * a[3][i];
}

// The complex division of the triangular solves (tri_common.h) on this
// family's pair type: complex float in double, complex double in extended
// precision, the plain two-quotient formula.
template <class R>
inline cx<R> cdiv(cx<R> s, cx<R> d) {
  const auto r = nuo::tri::cdiv(nuo::tri::cx<R>{s.re, s.im}, nuo::tri::cx<R>{d.re, d.im});
  return {r.re, r.im};
}

// Views of the public element types as the internal ones.
template <class A>
inline auto *E(A *p) {
  if constexpr (std::is_same_v<std::remove_const_t<A>, nuo_complex8>)
    return reinterpret_cast<std::conditional_t<std::is_const_v<A>, const c8, c8> *>(p);
  else if constexpr (std::is_same_v<std::remove_const_t<A>, nuo_complex16>)
    return reinterpret_cast<std::conditional_t<std::is_const_v<A>, const c16, c16> *>(p);
  else
    return p;
}

inline int64_t imax(int64_t a, int64_t b) { return a > b ? a : b; }
inline int64_t imin(int64_t a, int64_t b) { return a < b ? a : b; }

}  // namespace nuo::bp
