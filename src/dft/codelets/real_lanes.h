// Two-lane helpers of the generated real networks (generated/real_small_*.cpp,
// generated/real_rows_*.cpp).
//
// A vector network keeps two values of the scalar network in lanes 0 and 1 of
// one register (__m128d, or the low half of __m128) and runs each operation of
// the scalar network in one lane: every lane sees exactly the operation and
// the rounding the scalar network does, so the bits are the same. Places are
// compile-time constants of the layout; the loads and stores pick the wide
// form when two places are adjacent and in lane order.
// Internal header: not installed.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>

// (p[A], p[B]).
template <int A, int B>
inline __m128d rs_ld2(const double *p) {
  if constexpr (B == A + 1)
    return _mm_loadu_pd(p + A);
  else
    return _mm_loadh_pd(_mm_load_sd(p + A), p + B);
}
template <int A, int B>
inline __m128 rs_ld2(const float *p) {
  if constexpr (B == A + 1)
    return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(p + A));
  else
    return _mm_unpacklo_ps(_mm_load_ss(p + A), _mm_load_ss(p + B));
}
// p[A] in both lanes (double) or in lane 0 (float).
template <int A>
inline __m128d rs_ld1(const double *p) {
  return _mm_load1_pd(p + A);
}
template <int A>
inline __m128 rs_ld1(const float *p) {
  return _mm_load_ss(p + A);
}
// p[A] = v[0], p[B] = v[1].
template <int A, int B>
inline void rs_st2(double *p, __m128d v) {
  if constexpr (B == A + 1) {
    _mm_storeu_pd(p + A, v);
  } else {
    _mm_storel_pd(p + A, v);
    _mm_storeh_pd(p + B, v);
  }
}
template <int A, int B>
inline void rs_st2(float *p, __m128 v) {
  if constexpr (B == A + 1) {
    _mm_storel_pi(reinterpret_cast<__m64 *>(p + A), v);
  } else {
    _mm_store_ss(p + A, v);
    _mm_store_ss(p + B, _mm_shuffle_ps(v, v, 0x55));
  }
}
// p[A] = v[L].
template <int A, int L>
inline void rs_st1(double *p, __m128d v) {
  if constexpr (L == 0)
    _mm_storel_pd(p + A, v);
  else
    _mm_storeh_pd(p + A, v);
}
template <int A, int L>
inline void rs_st1(float *p, __m128 v) {
  if constexpr (L == 0) {
    _mm_store_ss(p + A, v);
  } else {
    const int bits = _mm_extract_ps(v, 1);
    std::memcpy(p + A, &bits, sizeof bits);
  }
}
// (a[I], b[J]) from two registers.
template <int I, int J>
inline __m128d rs_sel(__m128d a, __m128d b) {
  if constexpr (I == 0 && J == 1)
    return _mm_blend_pd(a, b, 2);
  else
    return _mm_shuffle_pd(a, b, I | J << 1);
}
template <int I, int J>
inline __m128 rs_sel(__m128 a, __m128 b) {
  if constexpr (I == 0 && J == 1)
    return _mm_blend_ps(a, b, 2);
  else if constexpr (I == 0 && J == 0)
    return _mm_unpacklo_ps(a, b);
  else if constexpr (J == 0)
    return _mm_shuffle_ps(_mm_blend_ps(a, b, 1), _mm_blend_ps(a, b, 1), 1);
  else
    return _mm_insert_ps(b, a, 0x40);  // b with lane 0 taken from a[1]
}
// (a[I], a[J]) from one register.
template <int I, int J>
inline __m128d rs_perm(__m128d a) {
  return _mm_shuffle_pd(a, a, I | J << 1);
}
template <int I, int J>
inline __m128 rs_perm(__m128 a) {
  return _mm_shuffle_ps(a, a, I | J << 2);
}
// The sign of lane 0 flipped when S0, of lane 1 when S1 (exact).
template <int S0, int S1>
inline __m128d rs_neg(__m128d a) {
  return _mm_xor_pd(a, _mm_castsi128_pd(_mm_set_epi64x(S1 ? INT64_MIN : 0, S0 ? INT64_MIN : 0)));
}
template <int S0, int S1>
inline __m128 rs_neg(__m128 a) {
  return _mm_xor_ps(a, _mm_castsi128_ps(_mm_set_epi32(0, 0, S1 ? INT32_MIN : 0, S0 ? INT32_MIN : 0)));
}
inline __m128d rs_add(__m128d a, __m128d b) { return _mm_add_pd(a, b); }
inline __m128 rs_add(__m128 a, __m128 b) { return _mm_add_ps(a, b); }
inline __m128d rs_sub(__m128d a, __m128d b) { return _mm_sub_pd(a, b); }
inline __m128 rs_sub(__m128 a, __m128 b) { return _mm_sub_ps(a, b); }
// (a[0] - b[0], a[1] + b[1]).
inline __m128d rs_addsub(__m128d a, __m128d b) { return _mm_addsub_pd(a, b); }
inline __m128 rs_addsub(__m128 a, __m128 b) { return _mm_addsub_ps(a, b); }
inline __m128d rs_mul(__m128d a, __m128d b) { return _mm_mul_pd(a, b); }
inline __m128 rs_mul(__m128 a, __m128 b) { return _mm_mul_ps(a, b); }
// The constant pair (c0, c1).
inline __m128d rs_c2(double c0, double c1) { return _mm_set_pd(c1, c0); }
inline __m128 rs_c2(float c0, float c1) { return _mm_set_ps(0.0f, 0.0f, c1, c0); }
