// The last split pass of an even real forward transform fused with its
// post-processing (see fft_split_real.h).
#include "dft/primitives/fft_split_real.h"

#include "dft/primitives/fft_split_passes.h"

#define NUO_FFTP_INLINE_LAMBDA __attribute__((always_inline))

namespace nuo::fftp::split {
namespace {

// The small form needs a radix-8 last pass; other half lengths (and any
// whose pass order ends otherwise) take the fused pass.
constexpr bool small_form(int e) {
  return e < kFusedMinLog && plan_of(e).r[plan_of(e).cnt - 1] == 8;
}

// Per pair of outputs, with a = Z_k, b = Z_{h-k}, D = a - conj b and
// v_k = u_k - 1/2 (u_k = -i e^{-2 pi i k/n} / 2): X_k = a + v_k D and
// X_{h-k} = conj(conj b - v_k D). The product takes v_k as vr and w = c/2
// (the cosine half): t = (Dr vr + Di w, Di vr - Dr w).
template <int R, bool A, bool Sc, int LS>
NUO_FFTP_INLINE void real_last_pass(const double *x, double *, double *out, const double *v, double sc, double *z0) {
  constexpr int64_t s = int64_t{1} << LS, h = s * R;
  C cq[R], cb[2][R];
  C *prev = cb[0], *cur = cb[1];
  const auto column = [&](int64_t q, C *o) NUO_FFTP_INLINE_LAMBDA {
    if constexpr (R == 8) {
      r8_halves<true>([&](int j) { return ldp<A>(x, q + j * s); }, [&](int k, C val) { o[k] = val; });
    } else {
      C a[R];
      #pragma GCC unroll 8
      for (int j = 0; j < R; ++j) a[j] = ldp<A>(x, q + j * s);
      r4<true>(a);
      #pragma GCC unroll 8
      for (int k = 0; k < R; ++k) o[k] = a[k];
    }
  };
  const __m128d neg = _mm_set1_pd(-0.0), vs = _mm_set1_pd(sc);
  // X for the lanes of a (indices i, i+1) and of the partner b (indices
  // h-i, h-i-1): lane 0 of b from p, lane 1 from c.
  const auto post = [&](C a, C p, C c, const double *w, C &xk, C &xj) {
    const __m128d br = _mm_blend_pd(p.r, c.r, 2), bi = _mm_blend_pd(p.i, c.i, 2);
    const __m128d bci = _mm_xor_pd(bi, neg);
    const __m128d dr = _mm_sub_pd(a.r, br), di = _mm_sub_pd(a.i, bci);
    const __m128d vr = ld<A>(w), vw = ld<A>(w + 2);
    const __m128d tr = _mm_add_pd(_mm_mul_pd(dr, vr), _mm_mul_pd(di, vw));
    const __m128d ti = _mm_sub_pd(_mm_mul_pd(di, vr), _mm_mul_pd(dr, vw));
    xk = C{_mm_add_pd(a.r, tr), _mm_add_pd(a.i, ti)};
    xj = C{_mm_sub_pd(br, tr), _mm_xor_pd(_mm_sub_pd(bci, ti), neg)};
    if constexpr (Sc) {
      xk = C{_mm_mul_pd(xk.r, vs), _mm_mul_pd(xk.i, vs)};
      xj = C{_mm_mul_pd(xj.r, vs), _mm_mul_pd(xj.i, vs)};
    }
  };
  column(0, cq);
  z0[0] = _mm_cvtsd_f64(cq[0].r);
  z0[1] = _mm_cvtsd_f64(cq[0].i);
  // Lane 0 of column 0 pairs with itself: index s*k with s*(R-k).
  #pragma GCC unroll 8
  for (int k = 0; k < R; ++k) prev[R - 1 - k] = cq[(R - k) % R];
  // Two columns per half step; the roles of the two buffers alternate, so
  // the loop runs two half steps (s/4 is even).
  const auto half = [&](int64_t q, const C *pv, C *cu) NUO_FFTP_INLINE_LAMBDA {
    if (q > 0) column(q, cq);
    column(s - 2 - q, cu);
    const double *w = v + 4 * R * (q / 2);
    #pragma GCC unroll 8
    for (int k = 0; k < R; ++k) {
      C xk, xj;
      post(cq[k], pv[R - 1 - k], cu[R - 1 - k], w + 4 * k, xk, xj);
      const int64_t i = q + s * k;
      if (q == 0 && k == 0) {
        _mm_storeu_pd(out + 2, _mm_unpackhi_pd(xk.r, xk.i));
      } else {
        _mm_storeu_pd(out + 2 * i, _mm_unpacklo_pd(xk.r, xk.i));
        _mm_storeu_pd(out + 2 * i + 2, _mm_unpackhi_pd(xk.r, xk.i));
        _mm_storeu_pd(out + 2 * (h - i), _mm_unpacklo_pd(xj.r, xj.i));
      }
      _mm_storeu_pd(out + 2 * (h - i - 1), _mm_unpackhi_pd(xj.r, xj.i));
    }
  };
  for (int64_t q = 0; q < s / 2; q += 4) {
    half(q, prev, cur);
    half(q + 2, cur, prev);
  }
  // Lane 0 of column s/2 pairs with itself: index s/2 + s*k with
  // s/2 + s*(R-1-k).
  const double *w = v + 4 * R * (s / 4);
  #pragma GCC unroll 8
  for (int k = 0; k < R; ++k) {
    C xk, xj;
    post(prev[k], prev[R - 1 - k], prev[R - 1 - k], w + 4 * k, xk, xj);
    const int64_t i = s / 2 + s * k;
    _mm_storeu_pd(out + 2 * i, _mm_unpacklo_pd(xk.r, xk.i));
    _mm_storeu_pd(out + 2 * (h - i), _mm_unpacklo_pd(xj.r, xj.i));
  }
}


// The small form (fft_split_real.h). Per pair of outputs, with a = Z_k and
// b = Z_h-k in both lanes: D = a - conj b, X_k = a + v_k D and
// X_h-k = conj(conj b - v_k D), written without the conjugations:
// Dr = ar - br, Di = ai + bi, t = (Dr vr + Di w, Di vr - Dr w),
// X_k = (ar + tr, ai + ti), X_h-k = (br - tr, bi + ti); the same roundings
// as the one-pair post-processing, value for value.
template <bool Sc>
NUO_FFTP_INLINE void post_two(C a, C b, const double *w, __m128d vs, C &xk, C &xj) {
  const __m128d dr = _mm_sub_pd(a.r, b.r), di = _mm_add_pd(a.i, b.i);
  const __m128d vr = _mm_load_pd(w), vw = _mm_load_pd(w + 2);
  const __m128d tr = _mm_add_pd(_mm_mul_pd(dr, vr), _mm_mul_pd(di, vw));
  const __m128d ti = _mm_sub_pd(_mm_mul_pd(di, vr), _mm_mul_pd(dr, vw));
  xk = C{_mm_add_pd(a.r, tr), _mm_add_pd(a.i, ti)};
  xj = C{_mm_sub_pd(b.r, tr), _mm_add_pd(b.i, ti)};
  if constexpr (Sc) {
    xk = C{_mm_mul_pd(xk.r, vs), _mm_mul_pd(xk.i, vs)};
    xj = C{_mm_mul_pd(xj.r, vs), _mm_mul_pd(xj.i, vs)};
  }
}

NUO_FFTP_INLINE void st_lo(double *p, C v) { _mm_storeu_pd(p, _mm_unpacklo_pd(v.r, v.i)); }
NUO_FFTP_INLINE void st_hi(double *p, C v) { _mm_storeu_pd(p, _mm_unpackhi_pd(v.r, v.i)); }
NUO_FFTP_INLINE C lanes(C lo, C hi) { return C{_mm_blend_pd(lo.r, hi.r, 2), _mm_blend_pd(lo.i, hi.i, 2)}; }

template <bool A, bool Sc, int E>
NUO_FFTP_INLINE void real_small(const double *x, double *y, double *out, const double *v, double sc, double *z0) {
  constexpr int64_t h = int64_t{1} << E, s = h / 8;
  static_assert(plan_of(E).r[plan_of(E).cnt - 1] == 8);
  // The last pass, radix 8 with no twiddles, outputs stored as pairs.
  for (int64_t q = 0; q < s; q += 2)
    r8_halves<true>([&](int j) { return ldp<A>(x, q + j * s); },
                    [&](int k, C val) { stp(y, q + s * k, val); });
  const __m128d vs = _mm_set1_pd(sc);
  // Pair 0: lane 0 is Z_0 (finished by the caller), lane 1 is Z_1 with
  // partner Z_h-1, the second lane of the pair at h-2.
  const C p0 = ldp<A>(y, 0);
  C carry = ldp<A>(y, h - 2);
  z0[0] = _mm_cvtsd_f64(p0.r);
  z0[1] = _mm_cvtsd_f64(p0.i);
  C xk, xj;
  post_two<Sc>(p0, lanes(p0, carry), v, vs, xk, xj);
  st_hi(out + 2, xk);
  st_hi(out + 2 * (h - 1), xj);
  // Every value is read before the step that overwrites its bytes: the
  // pairs k and h-k-2 in this step, h-k in the step before.
  for (int64_t k = 2; k < h / 2; k += 2) {
    const C a = ldp<A>(y, k), nb = ldp<A>(y, h - k - 2);
    post_two<Sc>(a, lanes(carry, nb), v + 2 * k, vs, xk, xj);
    st_lo(out + 2 * k, xk);
    st_hi(out + 2 * k + 2, xk);
    st_lo(out + 2 * (h - k), xj);
    st_hi(out + 2 * (h - k - 1), xj);
    carry = nb;
  }
  // The middle value Z_h/2, its own partner (first lane of the pair h/2).
  post_two<Sc>(carry, carry, v + h, vs, xk, xj);
  st_lo(out + h, xk);
}

// The whole last step of h = 2^E: the pass with the pairs, then X_0 and
// X_h (real) from Z_0 in the places of format fmt, after the pairs (format
// 55 puts X_h where the pairs' layout ends).
template <bool A, bool Sc, int E>
void real_finish(const double *x, double *dst, int fmt, const double *v, double sc) {
  constexpr int64_t n = int64_t{2} << E;
  double *out = dst - (fmt == 55 ? 1 : 0);
  double z0[2];
  if constexpr (small_form(E)) {
    real_small<A, Sc, E>(x, dst, out, v, sc, z0);
  } else {
    constexpr int R = plan_of(E).r[plan_of(E).cnt - 1];
    real_last_pass<R, A, Sc, E - log2_of(R)>(x, dst, out, v, sc, z0);
  }
  const double x0 = (z0[0] + z0[1]) * sc, xh = (z0[0] - z0[1]) * sc;
  dst[0] = x0;
  if (fmt == 54) {
    dst[1] = 0.0;
    dst[n] = xh;
    dst[n + 1] = 0.0;
  } else {
    dst[fmt == 55 ? n - 1 : 1] = xh;
  }
}

// Pass I of h = 2^E with compile-time strides.
template <bool A, int E, int I>
NUO_FFTP_INLINE void run_pass(const double *x, double *y, const double *tw) {
  constexpr Plan P = plan_of(E);
  constexpr int R = P.r[I];
  constexpr int LS = stride_log(E, I);
  constexpr int LM = E - LS - log2_of(R);
  pass<R, true, A, LS, LM>(x, y, int64_t{1} << LM, int64_t{1} << LS, tw);
}

template <bool A, int E, int... I>
NUO_FFTP_INLINE const double *run_passes(const double *src, double *z0, double *z1, const double *const *tw,
                                         std::integer_sequence<int, I...>) {
  const double *in = src;
  ((run_pass<A, E, I>(in, I % 2 ? z1 : z0, tw[I]), in = I % 2 ? z1 : z0), ...);
  return in;
}

template <bool A, bool Sc, int E>
void real_whole(const double *src, double *z, double *dst, int fmt, const double *const *tw,
                const double *v, double sc) {
  // The two halves of the work: with slides(h), the first 2 KiB from dst and
  // the second 2 KiB from the first, modulo 4 KiB (fft_split.h; the last pass
  // reads the first half and writes dst, the others go between the halves).
  double *z0 = z, *z1 = z + (int64_t{2} << E);
  if constexpr (slides(int64_t{1} << E)) {
    static_assert(plan_of(E).cnt % 2 == 0);
    z0 = slide(z, dst);
    z1 = z0 + (int64_t{2} << E) + 256;
  }
  const double *in =
      run_passes<A, E>(src, z0, z1, tw, std::make_integer_sequence<int, plan_of(E).cnt - 1>{});
  real_finish<A, Sc, E>(in, dst, fmt, v, sc);
}

template <bool A, bool Sc, int E>
RealWholeFn pick_whole() {
  if constexpr (small_form(E)) return &real_whole<A, Sc, E>;
  else return nullptr;
}

template <bool A, bool Sc>
RealWholeFn pick_whole_e(int e) {
  switch (e) {
    case 6: return pick_whole<A, Sc, 6>();
    case 7: return pick_whole<A, Sc, 7>();
    case 8: return pick_whole<A, Sc, 8>();
    case 9: return pick_whole<A, Sc, 9>();
    case 10: return pick_whole<A, Sc, 10>();
    case 11: return pick_whole<A, Sc, 11>();
    case 12: return pick_whole<A, Sc, 12>();
    default: return nullptr;
  }
}

template <bool A, bool Sc, int E>
RealLastFn pick() {
  return &real_finish<A, Sc, E>;
}

template <bool A, bool Sc>
RealLastFn pick_e(int e) {
  switch (e) {
    case 6: return pick<A, Sc, 6>();
    case 7: return pick<A, Sc, 7>();
    case 8: return pick<A, Sc, 8>();
    case 9: return pick<A, Sc, 9>();
    case 10: return pick<A, Sc, 10>();
    case 11: return pick<A, Sc, 11>();
    case 12: return pick<A, Sc, 12>();
    case 13: return pick<A, Sc, 13>();
    case 14: return pick<A, Sc, 14>();
    case 15: return pick<A, Sc, 15>();
    default: return nullptr;
  }
}

}  // namespace

RealWholeFn real_whole(int e, bool aligned, bool scale) {
  if (aligned) return scale ? pick_whole_e<true, true>(e) : pick_whole_e<true, false>(e);
  return scale ? pick_whole_e<false, true>(e) : pick_whole_e<false, false>(e);
}

RealLastFn real_last(int e, bool aligned, bool scale) {
  if (aligned) return scale ? pick_e<true, true>(e) : pick_e<true, false>(e);
  return scale ? pick_e<false, true>(e) : pick_e<false, false>(e);
}

int real_factor_width(int e) {
  if (small_form(e)) return 1;
  const Plan P = plan_of(e);
  return P.r[P.cnt - 1];
}

int64_t real_factors_size(int e) {
  const int64_t h = int64_t{1} << e;
  if (small_form(e)) return 4 * (h / 4 + 1);
  const int R = real_factor_width(e);
  const int64_t s = h / R;
  return 4 * R * (s / 4 + 1);
}

int64_t real_factor_index(int e, int64_t g, int k, int l) {
  if (small_form(e)) return 2 * g + l;
  const int R = real_factor_width(e);
  const int64_t s = (int64_t{1} << e) / R;
  return 2 * g + l + s * k;
}

}  // namespace nuo::fftp::split
