// Element arithmetic and the shared block rule of the matrix copy and
// transposition family. Every kernel is written once here, over the element
// type (float, double, nuo_complex8, nuo_complex16) and the operation flags;
// the .cpp files of this folder instantiate them under the family's names.
// Internal header, included by src/matcopy/ and src/service/matcopy_parallel.cpp.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>

#include "nuo/nuo_types.h"

namespace nuo_mc {

template <class T>
struct Elem;
template <>
struct Elem<float> {
  static constexpr bool complex = false;
};
template <>
struct Elem<double> {
  static constexpr bool complex = false;
};
template <>
struct Elem<nuo_complex8> {
  static constexpr bool complex = true;
};
template <>
struct Elem<nuo_complex16> {
  static constexpr bool complex = true;
};

// alpha "equal to one": every part compared by floating-point equality, so -0
// counts as 0 and a NaN part never matches.
inline bool is_one(float a) { return a == 1.0f; }
inline bool is_one(double a) { return a == 1.0; }
inline bool is_one(nuo_complex8 a) { return a.real == 1.0f && a.imag == 0.0f; }
inline bool is_one(nuo_complex16 a) { return a.real == 1.0 && a.imag == 0.0; }

// Products: four rounded products, then one subtraction and one addition (the
// build has no contraction into fused multiply-add).
inline float mul(float a, float x) { return a * x; }
inline double mul(double a, double x) { return a * x; }
inline nuo_complex8 mul(nuo_complex8 a, nuo_complex8 x) {
  return {a.real * x.real - a.imag * x.imag, a.real * x.imag + a.imag * x.real};
}
inline nuo_complex16 mul(nuo_complex16 a, nuo_complex16 x) {
  return {a.real * x.real - a.imag * x.imag, a.real * x.imag + a.imag * x.real};
}
inline float add(float a, float b) { return a + b; }
inline double add(double a, double b) { return a + b; }
inline nuo_complex8 add(nuo_complex8 a, nuo_complex8 b) { return {a.real + b.real, a.imag + b.imag}; }
inline nuo_complex16 add(nuo_complex16 a, nuo_complex16 b) { return {a.real + b.real, a.imag + b.imag}; }

// Conjugation flips the sign bit of the imaginary part; real data pass as they are.
inline float conj(float x) { return x; }
inline double conj(double x) { return x; }
inline nuo_complex8 conj(nuo_complex8 x) { return {x.real, -x.imag}; }
inline nuo_complex16 conj(nuo_complex16 x) { return {x.real, -x.imag}; }

// The element map of a kernel: alpha * x, or alpha * conj(x).
template <bool Conj, class T>
inline T f(T alpha, T x) {
  if constexpr (Conj) x = conj(x);
  return mul(alpha, x);
}

// Raw move of one whole element (no arithmetic: NaN payloads and -0 survive).
template <class T>
inline void copy_raw(T *dst, const T *src) {
  std::memcpy(dst, src, sizeof(T));
}

// Raw element types of the transpositions, by element size.
struct Raw16 {
  uint64_t lo, hi;
};
template <int E>
struct RawOf;
template <>
struct RawOf<4> {
  using type = uint32_t;
};
template <>
struct RawOf<8> {
  using type = uint64_t;
};
template <>
struct RawOf<16> {
  using type = Raw16;
};
template <class R>
inline void swap_bits(R *a, R *b) {
  if constexpr (sizeof(R) == 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(a), y);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(b), x);
  } else {
    const R x = *a;
    *a = *b;
    *b = x;
  }
}

// The elements of a square transposition outside the leading m x m part of
// whole tiles (element (p, q) at ab[p + q*ld], r = n - m): the strips, then
// the corner, each mirrored pair swapped once.
template <class R>
void exchange_strips_and_corner(R *ab, uint64_t m, uint64_t r, uint64_t ld) {
  if (r == 0) return;
  for (uint64_t q = 0; q < m; ++q)
    for (uint64_t k = 0; k < r; ++k) swap_bits(ab + (m + k) + q * ld, ab + q + (m + k) * ld);
  for (uint64_t t = 0; t + 1 < r; ++t)
    for (uint64_t l = t + 1; l < r; ++l) swap_bits(ab + (m + l) + (m + t) * ld, ab + (m + t) + (m + l) * ld);
}

inline void prefetch_nta(const void *p) { _mm_prefetch(static_cast<const char *>(p), _MM_HINT_NTA); }

// Page-blocking rule shared by the out-of-place transposition (source A with
// pitch lda, destination B with pitch ldb) and the in-place mixed add walk
// (source Y, destination C): the block height (or width) in lines of the
// source and the group height (1, or L for single precision's buffered
// variant). Both leading dimensions are at least 1.
struct PageBlock {
  uint64_t block;
  uint64_t group;
};
inline PageBlock page_block(uint64_t ld_src, uint64_t ld_dst, uint64_t e) {
  const uint64_t l = 64 / e;
  const uint64_t pitch_src = ld_src * e, pitch_dst = ld_dst * e;
  const uint64_t q_src = (pitch_src + 4095) / pitch_src;
  const uint64_t q_dst = (pitch_dst + 4095) / pitch_dst;
  uint64_t block = pitch_dst <= 4096 ? l * q_src : (62 - (l + q_dst - 1) / q_dst) * q_src;
  uint64_t group = 1;
  const uint64_t x = ((pitch_src * q_src) & 32767) / 8;
  const bool pitch_test = e == 4 ? (x == 0 || x == 4 || x == 60) : x == 0;
  if (pitch_test && 8 * q_src < block) {
    if (8 * q_src >= l)
      block = 8 * q_src;
    else
      group = l;
  }
  return {block, group};
}

}  // namespace nuo_mc
