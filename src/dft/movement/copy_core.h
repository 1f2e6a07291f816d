// Copy kernels shared by the transform data-movement routines: block copies
// between a strided layout and column-major buffer columns, with a general
// form and a transposing form for a compile-time number of adjacent columns.
// Items are opaque groups of 4, 8 or 16 bytes, moved with memcpy so that any
// alignment is accepted and every bit (NaN payloads, signed zeros) survives.
// Internal header: only the movement sources include it.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>

namespace nuo::dft::mv {

template <int B>
inline void move_item(char *dst, const char *src) {
  std::memcpy(dst, src, B);
}

// dst[j*ld + i] = src[i*inc_i + j*inc_j]; the strided side's steps in bytes,
// the buffer's leading dimension in items. Columns in ascending order.
template <int B>
inline void gather_general(int64_t m, int64_t n, char *dst, int64_t ld, const char *src, int64_t inc_i_b,
                           int64_t inc_j_b) {
  if (m <= 0) return;
  for (int64_t j = 0; j < n; ++j) {
    char *d = dst + j * ld * B;
    const char *s = src + j * inc_j_b;
    for (int64_t i = 0; i < m; ++i) move_item<B>(d + i * B, s + i * inc_i_b);
  }
}

template <int B>
inline void scatter_general(int64_t m, int64_t n, const char *src, int64_t ld, char *dst, int64_t inc_i_b,
                            int64_t inc_j_b) {
  if (m <= 0) return;
  for (int64_t j = 0; j < n; ++j) {
    const char *s = src + j * ld * B;
    char *d = dst + j * inc_j_b;
    for (int64_t i = 0; i < m; ++i) move_item<B>(d + i * inc_i_b, s + i * B);
  }
}

// Transposing gather of W adjacent columns: the W items of row i lie side by
// side from src + i*inc_b on; column j of the buffer starts at dst + j*ld items.
template <int B, int W>
inline void gather_trans(int64_t m, char *dst, int64_t ld, const char *src, int64_t inc_b) {
  int64_t i = 0;
  if constexpr (B == 8) {
    // Four rows at a time, so each column receives 32 contiguous bytes per
    // step (buffer columns a power of two apart would otherwise thrash the
    // same cache sets with many short writes); then pairs of rows.
    for (; i + 4 <= m; i += 4) {
      const char *r0 = src + i * inc_b;
      const char *r1 = r0 + inc_b;
      const char *r2 = r1 + inc_b;
      const char *r3 = r2 + inc_b;
#pragma GCC unroll 16
      for (int j = 0; j + 2 <= W; j += 2) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r0 + j * 8));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r1 + j * 8));
        __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r2 + j * 8));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r3 + j * 8));
        char *c0 = dst + (j * ld + i) * 8;
        char *c1 = dst + ((j + 1) * ld + i) * 8;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(c0), _mm_unpacklo_epi64(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(c0 + 16), _mm_unpacklo_epi64(c, d));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(c1), _mm_unpackhi_epi64(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(c1 + 16), _mm_unpackhi_epi64(c, d));
      }
      if constexpr (W % 2 == 1) {
        char *c0 = dst + ((W - 1) * ld + i) * 8;
        move_item<8>(c0, r0 + (W - 1) * 8);
        move_item<8>(c0 + 8, r1 + (W - 1) * 8);
        move_item<8>(c0 + 16, r2 + (W - 1) * 8);
        move_item<8>(c0 + 24, r3 + (W - 1) * 8);
      }
    }
    for (; i + 2 <= m; i += 2) {
      const char *r0 = src + i * inc_b;
      const char *r1 = r0 + inc_b;
#pragma GCC unroll 16
      for (int j = 0; j + 2 <= W; j += 2) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r0 + j * 8));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r1 + j * 8));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + (j * ld + i) * 8), _mm_unpacklo_epi64(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + ((j + 1) * ld + i) * 8), _mm_unpackhi_epi64(a, b));
      }
      if constexpr (W % 2 == 1) {
        move_item<8>(dst + ((W - 1) * ld + i) * 8, r0 + (W - 1) * 8);
        move_item<8>(dst + ((W - 1) * ld + i + 1) * 8, r1 + (W - 1) * 8);
      }
    }
  } else if constexpr (B == 4) {
    // Four rows at a time: a 4x4 transpose of 4-byte items per column quad.
    for (; i + 4 <= m; i += 4) {
      const char *r0 = src + i * inc_b;
      const char *r1 = r0 + inc_b;
      const char *r2 = r1 + inc_b;
      const char *r3 = r2 + inc_b;
#pragma GCC unroll 16
      for (int j = 0; j + 4 <= W; j += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r0 + j * 4));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r1 + j * 4));
        __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r2 + j * 4));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r3 + j * 4));
        __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
        __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + (j * ld + i) * 4), _mm_unpacklo_epi64(ab0, cd0));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + ((j + 1) * ld + i) * 4), _mm_unpackhi_epi64(ab0, cd0));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + ((j + 2) * ld + i) * 4), _mm_unpacklo_epi64(ab1, cd1));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + ((j + 3) * ld + i) * 4), _mm_unpackhi_epi64(ab1, cd1));
      }
#pragma GCC unroll 4
      for (int j = W - W % 4; j < W; ++j) {
        char *d = dst + (j * ld + i) * 4;
        move_item<4>(d, r0 + j * 4);
        move_item<4>(d + 4, r1 + j * 4);
        move_item<4>(d + 8, r2 + j * 4);
        move_item<4>(d + 12, r3 + j * 4);
      }
    }
  } else {
    for (; i + 4 <= m; i += 4) {
      const char *r = src + i * inc_b;
#pragma GCC unroll 16
      for (int j = 0; j < W; ++j) {
        char *d = dst + (j * ld + i) * B;
        move_item<B>(d, r + j * B);
        move_item<B>(d + B, r + inc_b + j * B);
        move_item<B>(d + 2 * B, r + 2 * inc_b + j * B);
        move_item<B>(d + 3 * B, r + 3 * inc_b + j * B);
      }
    }
  }
  for (; i < m; ++i) {
    const char *r = src + i * inc_b;
#pragma GCC unroll 16
    for (int j = 0; j < W; ++j) move_item<B>(dst + (j * ld + i) * B, r + j * B);
  }
}

// The inverse: row i of the strided side receives item i of each column.
template <int B, int W>
inline void scatter_trans(int64_t m, const char *src, int64_t ld, char *dst, int64_t inc_b) {
  int64_t i = 0;
  if constexpr (B == 8) {
    // Two rows from each pair of columns: all of row i, then all of row i + 1,
    // so that a row's cache lines fill one at a time. Writing one pair of
    // each of four rows in turn ran slower with rows 2 KiB or more apart (the
    // rows fall into few cache sets, and every partly written line waits for
    // its fetch): single-precision 2-D transforms 64 x 2048 and 2048^2 take
    // 0.86-0.90 and 0.92-0.94 of the time this way.
    for (; i + 2 <= m; i += 2) {
      char *r0 = dst + i * inc_b;
      char *r1 = r0 + inc_b;
      __m128i lo[W / 2 > 0 ? W / 2 : 1], hi[W / 2 > 0 ? W / 2 : 1];
#pragma GCC unroll 16
      for (int j = 0; j + 2 <= W; j += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + (j * ld + i) * 8));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + ((j + 1) * ld + i) * 8));
        lo[j / 2] = _mm_unpacklo_epi64(a, b);
        hi[j / 2] = _mm_unpackhi_epi64(a, b);
      }
#pragma GCC unroll 16
      for (int j = 0; j + 2 <= W; j += 2) _mm_storeu_si128(reinterpret_cast<__m128i *>(r0 + j * 8), lo[j / 2]);
      if constexpr (W % 2 == 1) move_item<8>(r0 + (W - 1) * 8, src + ((W - 1) * ld + i) * 8);
#pragma GCC unroll 16
      for (int j = 0; j + 2 <= W; j += 2) _mm_storeu_si128(reinterpret_cast<__m128i *>(r1 + j * 8), hi[j / 2]);
      if constexpr (W % 2 == 1) move_item<8>(r1 + (W - 1) * 8, src + ((W - 1) * ld + i + 1) * 8);
    }
  } else if constexpr (B == 4) {
    for (; i + 4 <= m; i += 4) {
      char *r0 = dst + i * inc_b;
      char *r1 = r0 + inc_b;
      char *r2 = r1 + inc_b;
      char *r3 = r2 + inc_b;
#pragma GCC unroll 16
      for (int j = 0; j + 4 <= W; j += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + (j * ld + i) * 4));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + ((j + 1) * ld + i) * 4));
        __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + ((j + 2) * ld + i) * 4));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + ((j + 3) * ld + i) * 4));
        __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
        __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(r0 + j * 4), _mm_unpacklo_epi64(ab0, cd0));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(r1 + j * 4), _mm_unpackhi_epi64(ab0, cd0));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(r2 + j * 4), _mm_unpacklo_epi64(ab1, cd1));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(r3 + j * 4), _mm_unpackhi_epi64(ab1, cd1));
      }
#pragma GCC unroll 4
      for (int j = W - W % 4; j < W; ++j) {
        const char *s = src + (j * ld + i) * 4;
        move_item<4>(r0 + j * 4, s);
        move_item<4>(r1 + j * 4, s + 4);
        move_item<4>(r2 + j * 4, s + 8);
        move_item<4>(r3 + j * 4, s + 12);
      }
    }
  } else {
    // Sixteen-byte items: four rows, one item of each in turn; here one row
    // at a time was slower on squares of 2048 in double (1.06-1.09 of the
    // time) and no faster elsewhere.
    for (; i + 4 <= m; i += 4) {
      char *r = dst + i * inc_b;
#pragma GCC unroll 16
      for (int j = 0; j < W; ++j) {
        const char *s = src + (j * ld + i) * B;
        move_item<B>(r + j * B, s);
        move_item<B>(r + inc_b + j * B, s + B);
        move_item<B>(r + 2 * inc_b + j * B, s + 2 * B);
        move_item<B>(r + 3 * inc_b + j * B, s + 3 * B);
      }
    }
  }
  for (; i < m; ++i) {
    char *r = dst + i * inc_b;
#pragma GCC unroll 16
    for (int j = 0; j < W; ++j) move_item<B>(r + j * B, src + (j * ld + i) * B);
  }
}

// Transposing copies with the width known only at run time (1 to 16 columns);
// dispatches to the unrolled forms.
template <int B>
inline void gather_trans_n(int64_t w, int64_t m, char *dst, int64_t ld, const char *src, int64_t inc_b) {
  switch (w) {
#define NUO_MV_CASE(W)                          \
  case W:                                       \
    gather_trans<B, W>(m, dst, ld, src, inc_b); \
    return;
    NUO_MV_CASE(1)
    NUO_MV_CASE(2) NUO_MV_CASE(3) NUO_MV_CASE(4) NUO_MV_CASE(5) NUO_MV_CASE(6) NUO_MV_CASE(7) NUO_MV_CASE(8)
        NUO_MV_CASE(9) NUO_MV_CASE(10) NUO_MV_CASE(11) NUO_MV_CASE(12) NUO_MV_CASE(13) NUO_MV_CASE(14) NUO_MV_CASE(15)
            NUO_MV_CASE(16)
#undef NUO_MV_CASE
                default : gather_general<B>(m, w, dst, ld, src, inc_b, B);
    return;
  }
}

template <int B>
inline void scatter_trans_n(int64_t w, int64_t m, const char *src, int64_t ld, char *dst, int64_t inc_b) {
  switch (w) {
#define NUO_MV_CASE(W)                           \
  case W:                                        \
    scatter_trans<B, W>(m, src, ld, dst, inc_b); \
    return;
    NUO_MV_CASE(1)
    NUO_MV_CASE(2) NUO_MV_CASE(3) NUO_MV_CASE(4) NUO_MV_CASE(5) NUO_MV_CASE(6) NUO_MV_CASE(7) NUO_MV_CASE(8)
        NUO_MV_CASE(9) NUO_MV_CASE(10) NUO_MV_CASE(11) NUO_MV_CASE(12) NUO_MV_CASE(13) NUO_MV_CASE(14) NUO_MV_CASE(15)
            NUO_MV_CASE(16)
#undef NUO_MV_CASE
                default : scatter_general<B>(m, w, src, ld, dst, inc_b, B);
    return;
  }
}

}  // namespace nuo::dft::mv
