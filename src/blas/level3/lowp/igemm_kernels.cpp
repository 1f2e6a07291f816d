// Micro-kernels of the integer multiplies: one template over (instance,
// accumulate or overwrite, row corrections, column corrections); the sixteen
// routines are its instances.
//
// Register tile: 16 rows by 2 columns of C in eight accumulators of four
// 32-bit lanes (four rows each, one column each); smaller row panels of 8 and 4
// rows use two and one accumulator per column, panels of 2 and 1 rows one
// vector whose low lanes hold the rows. A panel of h rows is read in storage
// order, one depth unit at a time: a unit is one 32-bit word per row (a depth
// pair of 16-bit values, or four bytes), multiplied against one 32-bit B word
// per column copied to all lanes:
//   16-bit: pmaddwd (a0*b0 + a1*b1 per lane, exact modulo 2^32);
//   8-bit:  pmaddubsw (unsigned B bytes times signed A bytes, adjacent pairs
//           added and clamped to 16 bits), then pmaddwd by ones (the two pair
//           sums of a lane added exactly into 32 bits).
// Tails: the 8-bit pair group widens each row's two bytes into a lane whose
// upper bytes are zero and repeats the column's two B bytes; the single last
// depth (both instances) widens each row's value alone and repeats the B
// value, so the multiply-add yields that one product. Loads never reach past
// the panels. Finish per tile: column corrections, row corrections, the old C
// (accumulating variants), then the store of exactly h*w elements.
#include <smmintrin.h>

#include <cstdint>
#include <cstring>

#include "blas/level3/lowp/igemm.h"

namespace {

#define NUO_INLINE inline __attribute__((always_inline))

inline uint32_t ld32(const char *p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline uint16_t ld16(const char *p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline __m128i ld64(const char *p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)); }
inline __m128i ld128(const char *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }

struct K16 {
  static constexpr int64_t es = 2;     // bytes per value
  static constexpr int64_t G = 2;      // depths per 32-bit unit
  static NUO_INLINE __m128i madd(__m128i a, __m128i b) { return _mm_madd_epi16(a, b); }
};
struct K8 {
  static constexpr int64_t es = 1;
  static constexpr int64_t G = 4;
  static NUO_INLINE __m128i madd(__m128i a, __m128i b) {
    return _mm_madd_epi16(_mm_maddubs_epi16(b, a), _mm_set1_epi16(1));
  }
};

// Loads the A vectors of one unit of U bytes per row (U = 4 full word, 2 or 1
// widened into the low bytes of each lane) for a panel of H rows.
template <int64_t H, int64_t U>
NUO_INLINE void load_a(const char *a, __m128i *v) {
  constexpr int NV = H >= 4 ? int(H / 4) : 1;
#pragma GCC unroll 4
  for (int q = 0; q < NV; ++q) {
    if (U == 4) {
      v[q] = H >= 4 ? ld128(a + 16 * q) : H == 2 ? ld64(a) : _mm_cvtsi32_si128(int(ld32(a)));
    } else if (U == 2) {
      const __m128i w = H >= 4 ? ld64(a + 8 * q) : H == 2 ? _mm_cvtsi32_si128(int(ld32(a)))
                                                          : _mm_cvtsi32_si128(ld16(a));
      v[q] = _mm_cvtepu16_epi32(w);
    } else {
      const __m128i w = H >= 4 ? _mm_cvtsi32_si128(int(ld32(a + 4 * q)))
                        : H == 2 ? _mm_cvtsi32_si128(ld16(a))
                                 : _mm_cvtsi32_si128(static_cast<unsigned char>(a[0]));
      v[q] = _mm_cvtepu8_epi32(w);
    }
  }
}

// The B word of column c for a unit of U bytes per column, repeated to 32 bits.
template <int64_t U>
NUO_INLINE __m128i load_b(const char *b, int c) {
  uint32_t w;
  if (U == 4)
    w = ld32(b + 4 * c);
  else if (U == 2)
    w = uint32_t(ld16(b + 2 * c)) * 0x00010001u;
  else
    w = uint32_t(static_cast<unsigned char>(b[c])) * 0x01010101u;
  return _mm_set1_epi32(int(w));
}

template <class KI, int64_t H, int64_t W, int64_t U>
NUO_INLINE void unit(const char *&a, const char *&b, __m128i (&acc)[4][2]) {
  constexpr int NV = H >= 4 ? int(H / 4) : 1;
  __m128i av[4];
  load_a<H, U>(a, av);
#pragma GCC unroll 2
  for (int c = 0; c < W; ++c) {
    const __m128i bw = load_b<U>(b, c);
#pragma GCC unroll 4
    for (int q = 0; q < NV; ++q) acc[q][c] = _mm_add_epi32(acc[q][c], KI::madd(av[q], bw));
  }
  a += U * H;
  b += U * W;
}

template <class KI, bool Acc, bool Row, bool Col, int64_t H, int64_t W>
NUO_INLINE void tile(const char *a, const char *b, int64_t k, int32_t *c, int64_t ldc,
                 const int32_t *row, const int32_t *col) {
  constexpr int NV = H >= 4 ? int(H / 4) : 1;
  __m128i acc[4][2];
#pragma GCC unroll 4
  for (int q = 0; q < 4; ++q) acc[q][0] = acc[q][1] = _mm_setzero_si128();
  const int64_t units = k / KI::G;
#pragma GCC unroll 2
  for (int64_t u = 0; u < units; ++u) {
    _mm_prefetch(a + 512, _MM_HINT_T0);
    unit<KI, H, W, 4>(a, b, acc);
  }
  int64_t left = k - units * KI::G;
  if (KI::G == 4 && left >= 2) {
    unit<KI, H, W, 2>(a, b, acc);
    left -= 2;
  }
  if (left == 1) unit<KI, H, W, (KI::G == 4 ? 1 : 2)>(a, b, acc);
#pragma GCC unroll 2
  for (int cc = 0; cc < W; ++cc) {
    int32_t *cp = c + cc * ldc;
#pragma GCC unroll 4
    for (int q = 0; q < NV; ++q) {
      __m128i v = acc[q][cc];
      if (Col) v = _mm_add_epi32(v, _mm_set1_epi32(col[cc]));
      if (H >= 4) {
        if (Row) v = _mm_add_epi32(v, ld128(reinterpret_cast<const char *>(row + 4 * q)));
        if (Acc) v = _mm_add_epi32(v, ld128(reinterpret_cast<const char *>(cp + 4 * q)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(cp + 4 * q), v);
      } else if (H == 2) {
        if (Row) v = _mm_add_epi32(v, ld64(reinterpret_cast<const char *>(row)));
        if (Acc) v = _mm_add_epi32(v, ld64(reinterpret_cast<const char *>(cp)));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(cp), v);
      } else {
        if (Row) v = _mm_add_epi32(v, _mm_cvtsi32_si128(row[0]));
        if (Acc) v = _mm_add_epi32(v, _mm_cvtsi32_si128(cp[0]));
        cp[0] = _mm_cvtsi128_si32(v);
      }
    }
  }
}

template <class KI, bool Acc, bool Row, bool Col, int64_t H>
void row_panel(const char *a, const char *b, int64_t n, int64_t k, int32_t *c, int64_t ldc,
               const int32_t *row, const int32_t *col) {
  int64_t j = 0;
  for (; j + 2 <= n; j += 2) {
    tile<KI, Acc, Row, Col, H, 2>(a, b, k, c + j * ldc, ldc, row, col + (Col ? j : 0));
    b += 2 * k * KI::es;
  }
  if (j < n) tile<KI, Acc, Row, Col, H, 1>(a, b, k, c + j * ldc, ldc, row, col + (Col ? j : 0));
}

template <class KI, bool Acc, bool Row, bool Col>
void kernel(const int64_t *pm, const int64_t *pn, const int64_t *pk, const void *, const void *pa,
            const void *pb, int32_t *c, const int64_t *pldc, const int32_t *row,
            const int32_t *col) {
  const int64_t m = *pm, n = *pn, k = *pk, ldc = *pldc;
  if (m < 1 || n < 1) return;
  const char *a = static_cast<const char *>(pa), *b = static_cast<const char *>(pb);
  for (int64_t i = 0; i < m;) {
    const int64_t left = m - i;
    const int64_t h = left >= 16 ? 16 : left >= 8 ? 8 : left >= 4 ? 4 : left >= 2 ? 2 : 1;
    const int32_t *r = Row ? row + i : row;
    switch (h) {
      case 16: row_panel<KI, Acc, Row, Col, 16>(a, b, n, k, c + i, ldc, r, col); break;
      case 8: row_panel<KI, Acc, Row, Col, 8>(a, b, n, k, c + i, ldc, r, col); break;
      case 4: row_panel<KI, Acc, Row, Col, 4>(a, b, n, k, c + i, ldc, r, col); break;
      case 2: row_panel<KI, Acc, Row, Col, 2>(a, b, n, k, c + i, ldc, r, col); break;
      default: row_panel<KI, Acc, Row, Col, 1>(a, b, n, k, c + i, ldc, r, col); break;
    }
    a += h * k * KI::es;
    i += h;
  }
}

}  // namespace

#define NUO_IGEMM_KERNEL(W, KI, V, ACC, ROW, COL)                                               \
  extern "C" void nuo_blas_igemm##W##_kernel_##V(                                               \
      const int64_t *m, const int64_t *n, const int64_t *k, const void *x, const void *a,       \
      const void *b, int32_t *c, const int64_t *ldc, const int32_t *row, const int32_t *col) {  \
    kernel<KI, ACC, ROW, COL>(m, n, k, x, a, b, c, ldc, row, col);                              \
  }
#define NUO_IGEMM_KERNELS(W, KI)                          \
  NUO_IGEMM_KERNEL(W, KI, acc, true, false, false)        \
  NUO_IGEMM_KERNEL(W, KI, acc_r, true, true, false)       \
  NUO_IGEMM_KERNEL(W, KI, acc_c, true, false, true)       \
  NUO_IGEMM_KERNEL(W, KI, acc_rc, true, true, true)       \
  NUO_IGEMM_KERNEL(W, KI, set, false, false, false)       \
  NUO_IGEMM_KERNEL(W, KI, set_r, false, true, false)      \
  NUO_IGEMM_KERNEL(W, KI, set_c, false, false, true)      \
  NUO_IGEMM_KERNEL(W, KI, set_rc, false, true, true)

NUO_IGEMM_KERNELS(16, K16)
NUO_IGEMM_KERNELS(8, K8)
