// Complex arithmetic shared by the level-2 kernels and the sparse kernels.
// Internal header.
//
// Every complex product keeps one rounding sequence: the four real products
// are rounded one by one, then the real part takes exactly one subtraction and
// the imaginary part exactly one addition; no fused multiply-add, no wider
// intermediate. Since rounded products and sums are commutative, the result
// does not depend on the order of the two factors, and the SSE3 forms below
// (duplicate one factor's parts, swap the other's, multiply, addsub) have the
// bits of the scalar form.
//
// The single-complex quotient is formed in double and rounded to single once
// per part.
#pragma once

#include <pmmintrin.h>

namespace nuo::cxa {

template <class R>
struct cx {
  R re, im;
};

// (t.re*v.re - t.im*v.im, t.re*v.im + t.im*v.re): four products and two sums,
// each rounded on its own.
template <class R>
inline cx<R> operator*(cx<R> t, cx<R> v) {
  return {t.re * v.re - t.im * v.im, t.re * v.im + t.im * v.re};
}
template <class R>
inline cx<R> operator+(cx<R> a, cx<R> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class R>
inline cx<R> operator-(cx<R> a, cx<R> b) {
  return {a.re - b.re, a.im - b.im};
}
template <class R>
inline cx<R> conj(cx<R> a) {
  return {a.re, -a.im};
}

// s / d for single complex, in double: den = dr*dr + di*di, numerators
// dr*sr + di*si and dr*si - di*sr, two true divisions, each rounded to single
// once. A zero divisor is not detected (infinities or NaN result).
inline cx<float> cdiv(cx<float> s, cx<float> d) {
  const double dr = d.re, di = d.im, sr = s.re, si = s.im;
  const double den = dr * dr + di * di;
  const double nr = dr * sr + di * si;
  const double ni = dr * si - di * sr;
  return {static_cast<float>(nr / den), static_cast<float>(ni / den)};
}

namespace simd {

// ---- complex double: one value per vector (re in the low lane) --------------------

// a*t with tr = (tr, tr), ti = (ti, ti).
inline __m128d zmul_bcast(__m128d a, __m128d tr, __m128d ti) {
  return _mm_addsub_pd(_mm_mul_pd(a, tr), _mm_mul_pd(_mm_shuffle_pd(a, a, 1), ti));
}

// op(a)*x for a at p (two doubles), with xv = (xr, xi) and xs = (xi, xr) for
// op the identity, xs = (-xi, -xr) for op the conjugate: the sign lands on the
// product whose factor the conjugate negates, which rounds to the same value
// with the opposite sign.
inline __m128d zmul_dup(__m128d xv, __m128d xs, const double *p) {
  return _mm_addsub_pd(_mm_mul_pd(xv, _mm_loaddup_pd(p)), _mm_mul_pd(xs, _mm_loaddup_pd(p + 1)));
}

inline __m128d zswap(__m128d v) { return _mm_shuffle_pd(v, v, 1); }
inline __m128d zneg(__m128d v) { return _mm_xor_pd(v, _mm_set1_pd(-0.0)); }

// ---- complex float: two values per vector -------------------------------------------

// a*t for both values of a, tr and ti broadcast to all lanes.
inline __m128 cmul_bcast(__m128 a, __m128 tr, __m128 ti) {
  return _mm_addsub_ps(_mm_mul_ps(a, tr), _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 3, 0, 1)), ti));
}

// op(a_k)*x for the two values a = (a0, a1) (one per half), xv = (xr, xi, xr, xi),
// xs = (xi, xr, xi, xr) or its negation for the conjugate.
inline __m128 cmul_dup(__m128 xv, __m128 xs, __m128 a) {
  return _mm_addsub_ps(_mm_mul_ps(xv, _mm_moveldup_ps(a)), _mm_mul_ps(xs, _mm_movehdup_ps(a)));
}

// a*b value by value for the two values of each (one per half).
inline __m128 cmul(__m128 a, __m128 b) {
  return _mm_addsub_ps(_mm_mul_ps(_mm_moveldup_ps(a), b),
                       _mm_mul_ps(_mm_movehdup_ps(a), _mm_shuffle_ps(b, b, _MM_SHUFFLE(2, 3, 0, 1))));
}

}  // namespace simd
}  // namespace nuo::cxa
