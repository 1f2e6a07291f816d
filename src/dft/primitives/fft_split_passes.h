// Kernels of the split-form passes (see fft_split.h); included by the files
// that instantiate them.
#pragma once

#include <cstdint>
#include <utility>

#include <smmintrin.h>

#include "dft/primitives/fft_split.h"

#ifndef NUO_FFTP_INLINE
#define NUO_FFTP_INLINE inline __attribute__((always_inline))
#endif

namespace nuo::fftp::split {

// Two complex values: real parts r, imaginary parts i.
struct C {
  __m128d r, i;
};

NUO_FFTP_INLINE C add(C a, C b) { return {_mm_add_pd(a.r, b.r), _mm_add_pd(a.i, b.i)}; }
NUO_FFTP_INLINE C sub(C a, C b) { return {_mm_sub_pd(a.r, b.r), _mm_sub_pd(a.i, b.i)}; }

// t + q d and t - q d with q the quarter turn of the set: -i forward, +i
// backward.
template <bool F>
NUO_FFTP_INLINE C addq(C t, C d) {
  return F ? C{_mm_add_pd(t.r, d.i), _mm_sub_pd(t.i, d.r)} : C{_mm_sub_pd(t.r, d.i), _mm_add_pd(t.i, d.r)};
}
template <bool F>
NUO_FFTP_INLINE C subq(C t, C d) {
  return F ? C{_mm_sub_pd(t.r, d.i), _mm_add_pd(t.i, d.r)} : C{_mm_add_pd(t.r, d.i), _mm_sub_pd(t.i, d.r)};
}

// x times the twiddle (wr, wi) of the forward set, or its conjugate.
template <bool F>
NUO_FFTP_INLINE C cmul(C x, __m128d wr, __m128d wi) {
  if constexpr (F)
    return {_mm_sub_pd(_mm_mul_pd(x.r, wr), _mm_mul_pd(x.i, wi)),
            _mm_add_pd(_mm_mul_pd(x.r, wi), _mm_mul_pd(x.i, wr))};
  else
    return {_mm_add_pd(_mm_mul_pd(x.r, wr), _mm_mul_pd(x.i, wi)),
            _mm_sub_pd(_mm_mul_pd(x.i, wr), _mm_mul_pd(x.r, wi))};
}

template <bool F>
NUO_FFTP_INLINE void r4(C *a) {
  const C t0 = add(a[0], a[2]), t1 = sub(a[0], a[2]);
  const C t2 = add(a[1], a[3]), d = sub(a[1], a[3]);
  a[0] = add(t0, t2);
  a[2] = sub(t0, t2);
  a[1] = addq<F>(t1, d);
  a[3] = subq<F>(t1, d);
}

// Radix 8 as two radix-4 transforms of the even and odd points, the odd ones
// turned by w_8^k, then radix-2 steps.
template <bool F>
NUO_FFTP_INLINE void r8(C *a) {
  C e[4] = {a[0], a[2], a[4], a[6]};
  C o[4] = {a[1], a[3], a[5], a[7]};
  r4<F>(e);
  r4<F>(o);
  const __m128d h = _mm_set1_pd(0.70710678118654752440);
  a[0] = add(e[0], o[0]);
  a[4] = sub(e[0], o[0]);
  a[2] = addq<F>(e[2], o[2]);
  a[6] = subq<F>(e[2], o[2]);
  // w_8 x: forward ((xr + xi), (xi - xr)) / sqrt 2, backward ((xr - xi), (xi + xr)) / sqrt 2.
  const C w1 = F ? C{_mm_mul_pd(_mm_add_pd(o[1].r, o[1].i), h), _mm_mul_pd(_mm_sub_pd(o[1].i, o[1].r), h)}
                 : C{_mm_mul_pd(_mm_sub_pd(o[1].r, o[1].i), h), _mm_mul_pd(_mm_add_pd(o[1].i, o[1].r), h)};
  a[1] = add(e[1], w1);
  a[5] = sub(e[1], w1);
  // w_8^3 x: forward (u, -v), backward (-v, u') with u = (xi - xr) / sqrt 2,
  // v = (xr + xi) / sqrt 2, u' = (xr - xi) / sqrt 2; the signs go into the sums.
  const __m128d v = _mm_mul_pd(_mm_add_pd(o[3].r, o[3].i), h);
  if constexpr (F) {
    const __m128d u = _mm_mul_pd(_mm_sub_pd(o[3].i, o[3].r), h);
    a[3] = C{_mm_add_pd(e[3].r, u), _mm_sub_pd(e[3].i, v)};
    a[7] = C{_mm_sub_pd(e[3].r, u), _mm_add_pd(e[3].i, v)};
  } else {
    const __m128d u = _mm_mul_pd(_mm_sub_pd(o[3].r, o[3].i), h);
    a[3] = C{_mm_sub_pd(e[3].r, v), _mm_add_pd(e[3].i, u)};
    a[7] = C{_mm_add_pd(e[3].r, v), _mm_sub_pd(e[3].i, u)};
  }
}

// w_8 x of the set: forward ((xr + xi), (xi - xr)) / sqrt 2, backward
// ((xr - xi), (xi + xr)) / sqrt 2.
template <bool F>
NUO_FFTP_INLINE C w8(C x) {
  const __m128d h = _mm_set1_pd(0.70710678118654752440);
  return F ? C{_mm_mul_pd(_mm_add_pd(x.r, x.i), h), _mm_mul_pd(_mm_sub_pd(x.i, x.r), h)}
           : C{_mm_mul_pd(_mm_sub_pd(x.r, x.i), h), _mm_mul_pd(_mm_add_pd(x.i, x.r), h)};
}

// Radix 8 in two halves that each read the eight inputs again (ld(j)) and
// hand over their four outputs (st(k, value)): the even outputs are the
// radix-4 transform of a_j + a_{j+4}, the odd ones that of
// (a_j - a_{j+4}) w_8^j. Each half fits the sixteen vector registers, where
// the whole butterfly would not.
template <bool F, class Ld, class St>
NUO_FFTP_INLINE void r8_halves(Ld &&ld, St &&st) {
  {
    const C u0 = add(ld(0), ld(4)), u2 = add(ld(2), ld(6));
    const C t0 = add(u0, u2), t1 = sub(u0, u2);
    const C u1 = add(ld(1), ld(5)), u3 = add(ld(3), ld(7));
    const C t2 = add(u1, u3), t3 = sub(u1, u3);
    st(0, add(t0, t2));
    st(4, sub(t0, t2));
    st(2, addq<F>(t1, t3));
    st(6, subq<F>(t1, t3));
  }
  {
    const C d0 = sub(ld(0), ld(4)), d2 = sub(ld(2), ld(6));
    const C g0 = addq<F>(d0, d2), g1 = subq<F>(d0, d2);
    const C d1 = sub(ld(1), ld(5)), d3 = sub(ld(3), ld(7));
    const C e = w8<F>(addq<F>(d1, d3)), f = w8<F>(subq<F>(d1, d3));
    st(1, add(g0, e));
    st(5, sub(g0, e));
    st(3, addq<F>(g1, f));
    st(7, subq<F>(g1, f));
  }
}

template <int R, bool F>
NUO_FFTP_INLINE void bfly(C *a) {
  if constexpr (R == 4)
    r4<F>(a);
  else
    r8<F>(a);
}

// Holds a loaded value in its registers: without it the compiler folds each
// load into both of its uses (a + b and a - b), which doubles the loads, and
// loads into the vector registers are one of the two limits of a pass (at
// most two per cycle, beside the two additions per cycle). Used by the
// radix-4 passes (measured 11-16% faster from 2048 to 8192, 5% at 16384 and
// 32768); the radix-8 halves read their inputs twice by design.
NUO_FFTP_INLINE C keep(C v) {
  __asm__("" : "+x"(v.r), "+x"(v.i));
  return v;
}

// Pair at complex index t (even) of pair-layout storage, and its store.
// With A the arrays are 16-byte aligned and the loads may fold into the
// arithmetic.
template <bool A>
NUO_FFTP_INLINE __m128d ld(const double *p) {
  return A ? _mm_load_pd(p) : _mm_loadu_pd(p);
}
template <bool A>
NUO_FFTP_INLINE C ldp(const double *x, int64_t t) { return {ld<A>(x + 2 * t), ld<A>(x + 2 * t + 2)}; }
NUO_FFTP_INLINE void stp(double *y, int64_t t, C v) {
  _mm_storeu_pd(y + 2 * t, v.r);
  _mm_storeu_pd(y + 2 * t + 2, v.i);
}

// First pass (stride 1): x interleaved, y in pairs; lanes are p and p + 1.
// Twiddles: per pair of p and k = 1 .. R-1, the four doubles
// wr(p), wr(p+1), wi(p), wi(p+1) of w_n^{pk}.
//
// Tried and measured no faster (within the 3-6% noise of the shared
// machine): the first level of either radix on the interleaved values with
// only its results turned into pairs; radix 8 there in two halves with the
// even outputs waiting in a buffer (slower at 64 and 512); the twiddles of a
// radix-4 middle pass held in registers across q; the scheduling of the
// passes of 2048 on (pass_first_long below) at 64 to 1024.
//
// Each pass takes its strides from the arguments, or, for a known length,
// as compile-time constants (log2 of s and m, -1 when not known): then every
// stream of a butterfly is one base register plus a constant offset.
// The first pass over inputs that `load` gives: load(t) is the pair of
// complex values t and t + 1.
template <int R, bool F, class Load>
NUO_FFTP_INLINE void first_with(Load load, double *y, int64_t m, const double *tw) {
  C a[R];
  for (int64_t p = 0; p < m; p += 2) {
    #pragma GCC unroll 8
    for (int j = 0; j < R; ++j) a[j] = load(p + j * m);
    bfly<R, F>(a);
    const double *w = tw + 4 * (R - 1) * (p / 2);
    #pragma GCC unroll 8
    for (int k = 1; k < R; ++k) a[k] = cmul<F>(a[k], _mm_load_pd(w + 4 * (k - 1)), _mm_load_pd(w + 4 * (k - 1) + 2));
    // Outputs R p + k of lane 0 and R (p+1) + k of lane 1: pairs (k, k+1).
    #pragma GCC unroll 8
    for (int k = 0; k < R; k += 2) {
      stp(y, R * p + k, C{_mm_unpacklo_pd(a[k].r, a[k + 1].r), _mm_unpacklo_pd(a[k].i, a[k + 1].i)});
      stp(y, R * (p + 1) + k, C{_mm_unpackhi_pd(a[k].r, a[k + 1].r), _mm_unpackhi_pd(a[k].i, a[k + 1].i)});
    }
  }
}

template <int R, bool F, bool A, int LM = -1>
NUO_FFTP_INLINE void first_body(const double *x, double *y, int64_t m_, const double *tw) {
  const int64_t m = LM >= 0 ? int64_t{1} << (LM < 0 ? 0 : LM) : m_;
  first_with<R, F>(
      [x](int64_t t) {
        const __m128d v0 = ld<A>(x + 2 * t), v1 = ld<A>(x + 2 * t + 2);
        return C{_mm_unpacklo_pd(v0, v1), _mm_unpackhi_pd(v0, v1)};
      },
      y, m, tw);
}

// Middle pass (stride s >= 2, m >= 2): pairs in and out; lanes are q and q+1.
// Twiddles: per p and k = 1 .. R-1, the four doubles wr, wr, wi, wi.
template <int R, bool F, bool A, int LS = -1, int LM = -1>
NUO_FFTP_INLINE void mid_body(const double *x, double *y, int64_t m_, int64_t s_, const double *tw) {
  const int64_t m = LM >= 0 ? int64_t{1} << (LM < 0 ? 0 : LM) : m_;
  const int64_t s = LS >= 0 ? int64_t{1} << (LS < 0 ? 0 : LS) : s_;
  C a[R];
  const int64_t sm = s * m;
  for (int64_t p = 0; p < m; ++p) {
    const double *w = tw + 4 * (R - 1) * p;
    const double *xp = x + 2 * s * p;
    double *yp = y + 2 * s * R * p;
    if constexpr (R == 8) {
      for (int64_t q = 0; q < s; q += 2) {
        r8_halves<F>([&](int j) { return ldp<A>(xp, q + j * sm); },
                     [&](int k, C v) {
                       if (k == 0)
                         stp(yp, q, v);
                       else
                         stp(yp, q + s * k,
                             cmul<F>(v, _mm_load_pd(w + 4 * (k - 1)), _mm_load_pd(w + 4 * (k - 1) + 2)));
                     });
      }
      continue;
    }
    for (int64_t q = 0; q < s; q += 2) {
      #pragma GCC unroll 8
      for (int j = 0; j < R; ++j) a[j] = keep(ldp<A>(xp, q + j * sm));
      bfly<R, F>(a);
      stp(yp, q, a[0]);
      #pragma GCC unroll 8
      for (int k = 1; k < R; ++k)
        stp(yp, q + s * k, cmul<F>(a[k], _mm_load_pd(w + 4 * (k - 1)), _mm_load_pd(w + 4 * (k - 1) + 2)));
    }
  }
}

// Last pass (m = 1): pairs in, no twiddles; store(t, v) writes the pair v of
// complex values t and t + 1.
template <int R, bool F, bool A, class Store>
NUO_FFTP_INLINE void last_with(const double *x, int64_t s, Store store) {
  C a[R];
  if constexpr (R == 8) {
    for (int64_t q = 0; q < s; q += 2) {
      r8_halves<F>([&](int j) { return ldp<A>(x, q + j * s); }, [&](int k, C v) { store(q + s * k, v); });
    }
    return;
  }
  for (int64_t q = 0; q < s; q += 2) {
    #pragma GCC unroll 8
    for (int j = 0; j < R; ++j) a[j] = keep(ldp<A>(x, q + j * s));
    bfly<R, F>(a);
    #pragma GCC unroll 8
    for (int k = 0; k < R; ++k) store(q + s * k, a[k]);
  }
}

// Interleaved out.
template <int R, bool F, bool A, int LS = -1>
NUO_FFTP_INLINE void last_body(const double *x, double *y, int64_t s_) {
  const int64_t s = LS >= 0 ? int64_t{1} << (LS < 0 ? 0 : LS) : s_;
  last_with<R, F, A>(
      x, s,
      [y](int64_t t, C v) {
        _mm_storeu_pd(y + 2 * t, _mm_unpacklo_pd(v.r, v.i));
        _mm_storeu_pd(y + 2 * t + 2, _mm_unpackhi_pd(v.r, v.i));
      });
}

// First and last pass on split storage: lanes p, p + 1 are the neighbouring
// values of each array, so loads and stores need no exchanges.
template <int R, bool F, bool A>
void pass_first_split(const double *re, const double *im, double *y, int64_t m, const double *tw) {
  first_with<R, F>([re, im](int64_t t) { return C{ld<A>(re + t), ld<A>(im + t)}; }, y, m, tw);
}
template <int R, bool F, bool A>
void pass_last_split(const double *x, double *re, double *im, int64_t s) {
  last_with<R, F, A>(x, s, [re, im](int64_t t, C v) {
    _mm_storeu_pd(re + t, v.r);
    _mm_storeu_pd(im + t, v.i);
  });
}

template <int R, bool F, bool A, int LM = -1>
void pass_first(const double *x, double *y, int64_t m, const double *tw) {
  first_body<R, F, A, LM>(x, y, m, tw);
}
template <int R, bool F, bool A, int LS = -1, int LM = -1>
void pass_mid(const double *x, double *y, int64_t m, int64_t s, const double *tw) {
  mid_body<R, F, A, LS, LM>(x, y, m, s, tw);
}
template <int R, bool F, bool A, int LS = -1>
void pass_last(const double *x, double *y, int64_t s) {
  last_body<R, F, A, LS>(x, y, s);
}

// The passes of the lengths from 8192 on, scheduled by the
// compiler before register allocation, with the knowledge that a pass never
// writes what it reads (exec_cplan alternates two arrays): measured 2-5%
// faster from 2048 to 32768 in runs of 7 and 15 rounds alternating with the
// plain form (4096 once 2% slower, within the noise), and 2-5% slower from
// 64 to 1024, which keep the plain form. The first pass the same way:
// another 3-5% at 2048, 8192 and 16384 (two runs of 12 rounds; 32768 once
// 2% slower, once 4% faster), where at 64 it was 19% slower. The radix-8
// orders of 2048 and 4096 measured as fast or faster in the plain form on
// the Zen 5 (equal, and 2% faster, 20 rounds).
template <int R, bool F, bool A, int LM = -1>
__attribute__((optimize("schedule-insns", "sched-pressure"))) void pass_first_long(
    const double *__restrict x, double *__restrict y, int64_t m, const double *tw) {
  first_body<R, F, A, LM>(x, y, m, tw);
}
template <int R, bool F, bool A, int LS = -1, int LM = -1>
__attribute__((optimize("schedule-insns", "sched-pressure"))) void pass_mid_long(
    const double *__restrict x, double *__restrict y, int64_t m, int64_t s, const double *tw) {
  mid_body<R, F, A, LS, LM>(x, y, m, s, tw);
}
template <int R, bool F, bool A, int LS = -1>
__attribute__((optimize("schedule-insns", "sched-pressure"))) void pass_last_long(
    const double *__restrict x, double *__restrict y, int64_t s) {
  last_body<R, F, A, LS>(x, y, s);
}

// One pass of the plans; Lg: a length from 8192 on.
template <int R, bool F, bool A, int LS, int LM, bool Lg = false>
void pass(const double *x, double *y, int64_t m, int64_t s, const double *tw) {
  if constexpr (LS == 0) {
    if constexpr (Lg)
      pass_first_long<R, F, A, LM>(x, y, m, tw);
    else
      pass_first<R, F, A, LM>(x, y, m, tw);
  } else if constexpr (LM == 0) {
    if constexpr (Lg)
      pass_last_long<R, F, A, LS>(x, y, s);
    else
      pass_last<R, F, A, LS>(x, y, s);
  } else if constexpr (LS > 0) {
    if constexpr (Lg)
      pass_mid_long<R, F, A, LS, LM>(x, y, m, s, tw);
    else
      pass_mid<R, F, A, LS, LM>(x, y, m, s, tw);
  } else if (s == 1) {
    if constexpr (Lg)
      pass_first_long<R, F, A>(x, y, m, tw);
    else
      pass_first<R, F, A>(x, y, m, tw);
  } else if (m == 1) {
    if constexpr (Lg)
      pass_last_long<R, F, A>(x, y, s);
    else
      pass_last<R, F, A>(x, y, s);
  } else {
    if constexpr (Lg)
      pass_mid_long<R, F, A>(x, y, m, s, tw);
    else
      pass_mid<R, F, A>(x, y, m, s, tw);
  }
}

// Lengths whose passes run with compile-time strides.
inline constexpr int kFixedMinLog = 6, kFixedMaxLog = 12;

template <bool F, bool A, int E, int I>
constexpr PassFn fixed_pass() {
  constexpr Plan P = plan_of(E);
  constexpr int R = P.r[I];
  constexpr int LS = stride_log(E, I);
  constexpr int LM = E - LS - log2_of(R);
  return &pass<R, F, A, LS, LM, (E >= kLongLog)>;
}

template <bool F, bool A, int E, int... I>
void fixed_passes(PassFn *out, std::integer_sequence<int, I...>) {
  ((out[I] = fixed_pass<F, A, E, I>()), ...);
}

template <bool F, bool A, int E>
void passes_of(int e, PassFn *out) {
  if constexpr (E <= kFixedMaxLog) {
    if (e == E) {
      fixed_passes<F, A, E>(out, std::make_integer_sequence<int, plan_of(E).cnt>{});
      return;
    }
    passes_of<F, A, E + 1>(e, out);
  } else {
    const Plan P = plan_of(e);
    for (int i = 0; i < P.cnt; ++i)
      out[i] = P.r[i] == 4 ? &pass<4, F, A, -1, -1, true> : &pass<8, F, A, -1, -1, true>;
  }
}

template <bool F, bool A>
void passes(int e, PassFn *out) {
  passes_of<F, A, kFixedMinLog>(e, out);
}

template <bool F, bool A>
void split_io(int e, FirstSplitFn *first, LastSplitFn *last) {
  const Plan P = plan_of(e);
  *first = P.r[0] == 4 ? &pass_first_split<4, F, A> : &pass_first_split<8, F, A>;
  *last = P.r[P.cnt - 1] == 4 ? &pass_last_split<4, F, A> : &pass_last_split<8, F, A>;
}

}  // namespace nuo::fftp::split
