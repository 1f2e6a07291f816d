// Panel packing of the integer multiplies: one template over element type,
// depth group (2 for 16-bit values, 4 for bytes), operand (A in row panels of
// 16, then 8, 4, 2, 1 rows; B in column panels of 2, then 1), source
// orientation and sums; the sixteen routines are its instances.
//
// Packed layout of a block of N lines (rows of op(A), columns of op(B)) over K
// depths: the panel of w lines starting at line i0 occupies the w*K elements
// from element i0*K; inside a panel the depths are cut into full groups of G,
// then (bytes only) one pair when K mod 4 is 2 or 3, then the single last depth
// when K is odd; a group stores, line after line, that line's values of the
// group in depth order. Element (i0 + r, t) lies at i0*K + t0*w + r*s + (t - t0),
// t0 and s the first depth and size of t's group. No padding, nothing written
// past K*N elements; values are copied bit for bit. The sums variants also
// store, per line, the 32-bit wrapping sum of its values (signed 16-bit, signed
// A bytes or unsigned B bytes), replacing the array's contents.
//
// Because panel i0 always starts at element i0*K, packing a block in several
// calls (every call but the last a multiple of 16 lines for A, of 2 for B)
// gives the bytes of one call.
#include <smmintrin.h>

#include <cstdint>

#include "blas/level3/lowp/igemm.h"

namespace {

// Height of the next panel: 16 while 16 lines remain, then the highest set
// bit of the remainder (A); 2 while 2 remain, then 1 (B).
template <bool IsA>
inline int64_t panel_width(int64_t left) {
  if (IsA) {
    if (left >= 16) return 16;
    return left >= 8 ? 8 : left >= 4 ? 4 : left >= 2 ? 2 : 1;
  }
  return left >= 2 ? 2 : 1;
}

inline __m128i ld128(const void *p) { return _mm_loadu_si128(static_cast<const __m128i *>(p)); }
inline void st128(void *p, __m128i v) { _mm_storeu_si128(static_cast<__m128i *>(p), v); }

// Per 32-bit lane, the sum of the lane's values widened with their signs
// (16-bit values, signed bytes) or without (unsigned bytes).
template <class T>
inline __m128i lane_sums(__m128i v) {
  const __m128i ones16 = _mm_set1_epi16(1);
  if (sizeof(T) == 2) return _mm_madd_epi16(v, ones16);
  if (T(-1) < T(0)) return _mm_madd_epi16(_mm_maddubs_epi16(_mm_set1_epi8(1), v), ones16);
  return _mm_madd_epi16(_mm_maddubs_epi16(v, _mm_set1_epi8(1)), ones16);
}

template <class T>
inline void add_lanes(__m128i v, uint32_t *acc) {
  alignas(16) uint32_t l[4];
  _mm_store_si128(reinterpret_cast<__m128i *>(l), v);
  for (int x = 0; x < 4; ++x) acc[x] += l[x];
}

// Vector steps over the full groups of a panel; returns the depths done (a
// multiple of the group), the rest is left to the group-by-group copy. One
// 32-bit unit holds one line's group (two 16-bit values or four bytes).
//  - A, lines contiguous, 16 lines: per group, G depth rows of 16 lines
//    interleaved (16-bit values: by 16 bits; bytes: by bytes, then by 16 bits).
//  - A, depth contiguous, 16, 8 or 4 lines: 16 bytes of each line (four units),
//    four lines at a time transposed as 4 x 4 units.
//  - B, depth contiguous, 2 lines: 16 bytes of each column interleaved by units.
template <class T, int64_t G, bool IsA, bool LinesContig, bool Sums>
int64_t vector_groups(const T *line0, int64_t ld, int64_t w, int64_t K, T *&d, uint32_t *acc) {
  constexpr int64_t per = 16 / int64_t(sizeof(T));  // depths in 16 bytes of one line
  int64_t t0 = 0;
  __m128i sv[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
                   _mm_setzero_si128()};
  if (IsA && LinesContig && w == 16) {
    for (; t0 + G <= K; t0 += G) {
      const T *r = line0 + t0 * ld;
      __m128i v[4];
      if (G == 2) {
        const __m128i a0 = ld128(r), a1 = ld128(r + 8), b0 = ld128(r + ld), b1 = ld128(r + ld + 8);
        v[0] = _mm_unpacklo_epi16(a0, b0);
        v[1] = _mm_unpackhi_epi16(a0, b0);
        v[2] = _mm_unpacklo_epi16(a1, b1);
        v[3] = _mm_unpackhi_epi16(a1, b1);
      } else {
        const __m128i r0 = ld128(r), r1 = ld128(r + ld), r2 = ld128(r + 2 * ld),
                      r3 = ld128(r + 3 * ld);
        const __m128i lo01 = _mm_unpacklo_epi8(r0, r1), lo23 = _mm_unpacklo_epi8(r2, r3);
        const __m128i hi01 = _mm_unpackhi_epi8(r0, r1), hi23 = _mm_unpackhi_epi8(r2, r3);
        v[0] = _mm_unpacklo_epi16(lo01, lo23);
        v[1] = _mm_unpackhi_epi16(lo01, lo23);
        v[2] = _mm_unpacklo_epi16(hi01, hi23);
        v[3] = _mm_unpackhi_epi16(hi01, hi23);
      }
      for (int q = 0; q < 4; ++q) {
        st128(d + q * (16 / int64_t(sizeof(T))), v[q]);
        if (Sums) sv[q] = _mm_add_epi32(sv[q], lane_sums<T>(v[q]));
      }
      d += 16 * G;
    }
    if (Sums)
      for (int q = 0; q < 4; ++q) add_lanes<T>(sv[q], acc + 4 * q);
  } else if (IsA && !LinesContig && w >= 4) {
    for (; t0 + per <= K; t0 += per) {
      char *dst = reinterpret_cast<char *>(d);
      for (int64_t q = 0; q < w / 4; ++q) {
        const T *l = line0 + 4 * q * ld + t0;
        const __m128i x0 = ld128(l), x1 = ld128(l + ld), x2 = ld128(l + 2 * ld),
                      x3 = ld128(l + 3 * ld);
        const __m128i lo01 = _mm_unpacklo_epi32(x0, x1), lo23 = _mm_unpacklo_epi32(x2, x3);
        const __m128i hi01 = _mm_unpackhi_epi32(x0, x1), hi23 = _mm_unpackhi_epi32(x2, x3);
        const __m128i p[4] = {_mm_unpacklo_epi64(lo01, lo23), _mm_unpackhi_epi64(lo01, lo23),
                              _mm_unpacklo_epi64(hi01, hi23), _mm_unpackhi_epi64(hi01, hi23)};
        for (int u = 0; u < 4; ++u) {
          st128(dst + 4 * w * u + 16 * q, p[u]);
          if (Sums) sv[q] = _mm_add_epi32(sv[q], lane_sums<T>(p[u]));
        }
      }
      d += per * w;
    }
    if (Sums)
      for (int64_t q = 0; q < w / 4; ++q) add_lanes<T>(sv[q], acc + 4 * q);
  } else if (!IsA && !LinesContig && w == 2) {
    for (; t0 + per <= K; t0 += per) {
      const __m128i c0 = ld128(line0 + t0), c1 = ld128(line0 + ld + t0);
      const __m128i v0 = _mm_unpacklo_epi32(c0, c1), v1 = _mm_unpackhi_epi32(c0, c1);
      st128(d, v0);
      st128(d + per, v1);
      if (Sums) sv[0] = _mm_add_epi32(sv[0], _mm_add_epi32(lane_sums<T>(v0), lane_sums<T>(v1)));
      d += 2 * per;
    }
    if (Sums) {
      uint32_t l[4] = {};
      add_lanes<T>(sv[0], l);
      acc[0] += l[0] + l[2];
      acc[1] += l[1] + l[3];
    }
  }
  return t0;
}

// One group of S depths of a panel of W lines (W known at compile time for the
// full panels, so the copy unrolls).
template <class T, int64_t S, bool LinesContig, bool Sums>
inline T *pack_group(const T *s, int64_t ld, int64_t w, int64_t t0, T *d, uint32_t *acc) {
  for (int64_t r = 0; r < w; ++r)
    for (int64_t u = 0; u < S; ++u) {
      const T v = LinesContig ? s[r + (t0 + u) * ld] : s[(t0 + u) + r * ld];
      *d++ = v;
      if (Sums) acc[r] += uint32_t(int32_t(v));
    }
  return d;
}

template <class T, int64_t G, bool IsA, bool LinesContig, bool Sums>
void pack(const int64_t *pk, const int64_t *pn, const void *src, const int64_t *pld,
          const void *, void *dest, const int64_t *, const void *, int32_t *sums) {
  const int64_t K = *pk, N = *pn, ld = *pld;
  const T *s = static_cast<const T *>(src);
  T *d = static_cast<T *>(dest);
  for (int64_t i0 = 0; i0 < N;) {
    const int64_t w = panel_width<IsA>(N - i0);
    const T *line0 = LinesContig ? s + i0 : s + i0 * ld;
    uint32_t acc[16] = {};
    int64_t t0 = vector_groups<T, G, IsA, LinesContig, Sums>(line0, ld, w, K, d, acc);
    for (; t0 + G <= K; t0 += G) d = pack_group<T, G, LinesContig, Sums>(line0, ld, w, t0, d, acc);
    if (G == 4 && K - t0 >= 2) {
      d = pack_group<T, 2, LinesContig, Sums>(line0, ld, w, t0, d, acc);
      t0 += 2;
    }
    if (t0 < K) d = pack_group<T, 1, LinesContig, Sums>(line0, ld, w, t0, d, acc);
    if (Sums)
      for (int64_t r = 0; r < w; ++r) sums[i0 + r] = int32_t(acc[r]);
    i0 += w;
  }
}

}  // namespace

// A for 'N' and B for 'T'/'C' have their lines contiguous in the source; A for
// 'T'/'C' and B for 'N' their depths.
#define NUO_IGEMM_PACK(W, T, G, OP, ISA, OR, LINES)                                              \
  extern "C" void nuo_blas_igemm##W##_pack_##OP##_##OR##_nosums(                                 \
      const int64_t *k, const int64_t *n, const void *s, const int64_t *ld, const void *x,       \
      void *d, const int64_t *y, const void *z, int32_t *sums) {                                 \
    pack<T, G, ISA, LINES, false>(k, n, s, ld, x, d, y, z, sums);                                \
  }                                                                                              \
  extern "C" void nuo_blas_igemm##W##_pack_##OP##_##OR##_sums(                                   \
      const int64_t *k, const int64_t *n, const void *s, const int64_t *ld, const void *x,       \
      void *d, const int64_t *y, const void *z, int32_t *sums) {                                 \
    pack<T, G, ISA, LINES, true>(k, n, s, ld, x, d, y, z, sums);                                 \
  }

NUO_IGEMM_PACK(16, int16_t, 2, a, true, t, false)
NUO_IGEMM_PACK(16, int16_t, 2, a, true, n, true)
NUO_IGEMM_PACK(16, int16_t, 2, b, false, t, true)
NUO_IGEMM_PACK(16, int16_t, 2, b, false, n, false)
NUO_IGEMM_PACK(8, int8_t, 4, a, true, t, false)
NUO_IGEMM_PACK(8, int8_t, 4, a, true, n, true)
NUO_IGEMM_PACK(8, uint8_t, 4, b, false, t, true)
NUO_IGEMM_PACK(8, uint8_t, 4, b, false, n, false)
