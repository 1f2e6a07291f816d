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
    int64_t t0 = 0;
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
