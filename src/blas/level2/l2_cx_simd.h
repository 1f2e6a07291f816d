// SSE3 building blocks for the complex level-2 kernels. Every complex product
// keeps the scalar rounding sequence of the four-multiplication form: the four
// real products are rounded one by one, then the real part takes exactly one
// subtraction and the imaginary part exactly one addition (addsub). Since the
// rounded products and sums are commutative, (ar*tr - ai*ti, ai*tr + ar*ti)
// has the bits of (tr*ar - ti*ai, tr*ai + ti*ar).
// Internal header.
#pragma once

#include <pmmintrin.h>

namespace nuo::l2::simd {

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

}  // namespace nuo::l2::simd
