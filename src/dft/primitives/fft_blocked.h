// Long transforms beyond the second-level cache in two blocked passes over
// memory, the columns and the rows each run by the single-transform plan of
// their length in cache (the split form in double).
//
// n = n1 * n2, j = j2 + n2 * j1, k = k1 + n1 * k2:
//   X[k] = sum_j2 w_n2^(j2 * k2) * w_n^(j2 * k1) * sum_j1 w_n1^(j1 * k1) x[j].
// Pass 1 takes the columns j2 in blocks of B1 = P.cols_block: the block's
// pieces of the n1 rows (B1 neighbouring values, whole cache lines) are
// gathered into one contiguous buffer per column, each column is
// transformed, and the results, times w_n^(j2 * k1), are stored as the
// block's pieces of the rows k1 of the intermediate y (whole cache lines
// again). Pass 2 takes the rows
// of y in blocks of B2 = P.rows_block: each row is transformed from y (a
// sequential stream) into a buffer, and the block's results are stored to
// X[k1 + n1 * k2] as B2 neighbouring values per k2. Memory sees two
// sequential reads and two writes of whole lines per transform; the
// transposition between the line-wide pieces and the columns runs in cache.
// Double columns in split form below kBlockColsTwiddledBytes read their
// first pass in place from the block's row pieces (no gather), apply the
// twiddle factors in their last pass and store straight into the rows of y
// (exec_blocked_cols, fft_blocked_side.cpp), the rows then padded by a line.
//
// The batched two-pass form (exec_four_step_any: the columns of a block
// interleaved and transformed together by a batched stage plan) has the same
// memory traffic; at 2^16 double it spent 54% of its time in the batched
// radix-4 and radix-8 stage passes, 27% in its gathers and twiddles and 17%
// in a library copy per 128-byte row piece. This form takes 0.5-0.7 of its
// time (figures at blocked_split, fft_engine.h). Its twiddle factors are read
// in the order the column loop uses them (the table of the batched form,
// read across, missed the cache on every row from 2^20 on).
//
// The columns and rows use buffers of pitch n1 + kBlockPad (resp. n2 +
// kBlockPad) complex values, so that the B streams of a gather or a
// scatter do not all fall into one set of the first-level cache (the lengths
// are powers of two times 4 KiB).
#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "dft/primitives/fft_engine.h"

namespace nuo::fftp {

// One complex value from each of L buffers `pitch` complex values apart into
// the lanes of a vector, and back.
template <class T>
NUO_FFTP_INLINE typename Simd<T>::V load_lanes(const T *p, int64_t pitch) {
  if constexpr (Simd<T>::L == 1) {
    return Simd<T>::load(p);
  } else {
    const __m128 lo = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(p));
    return _mm_loadh_pi(lo, reinterpret_cast<const __m64 *>(p + 2 * pitch));
  }
}
// Whole vectors stored past the caches (the line is written whole, with no
// read of its old contents) or as usual.
template <class T>
NUO_FFTP_INLINE void store_nt(T *p, typename Simd<T>::V v) {
  if constexpr (Simd<T>::L == 1)
    _mm_stream_pd(p, v);
  else
    _mm_stream_ps(p, v);
}
template <class T>
NUO_FFTP_INLINE void store_lanes(T *p, int64_t pitch, typename Simd<T>::V v) {
  Simd<T>::store1(p, v);
  if constexpr (Simd<T>::L == 2) Simd<T>::store_hi(p + 2 * pitch, v);
}

// Block j2's B1 twiddled column results in d (pitch q1) to its pieces of
// the rows of y: w_n^(j * k1) = w_n^((j - b) * k1) * w_n^(b * k1), b = j mod
// G (G the plan's group, the width of the tables, whatever B1 is, so that
// the bits do not depend on B1), the first factor at tw4a[(j / G) * n1 + k1]
// (read in order), the second at tw4b[k1 * G + b]. With next (the next
// block's piece of the first row of x), that block's piece of row k1 is
// asked for with output k1: the rows' reads then run during these products
// instead of during the gather.
template <class T, int64_t G, int64_t B1>
NUO_FFTP_INLINE void store_col_block(const CPlan<T> &P, int64_t j2, const T *d, T *y, int64_t ny, bool nt,
                                     typename Simd<T>::V sg, const T *next) {
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::L;
  constexpr int64_t W = B1 < G ? B1 : G;  // values of one first factor
  const int64_t n1 = P.n1, n2 = P.n2, q1 = n1 + kBlockPad<T>;
  for (int64_t k1 = 0; k1 < n1; ++k1) {
    const T *dk = d + 2 * k1;
    T *yo = y + 2 * (j2 + ny * k1);
    if (next)
      for (int64_t e = 0; e < 2 * B1; e += 64 / int64_t{sizeof(T)})
        _mm_prefetch(reinterpret_cast<const char *>(next + 2 * n2 * k1 + e), _MM_HINT_T0);
#pragma GCC unroll 4
    for (int64_t s = 0; s < B1; s += W) {
      V a0, a1;
      S::tw_bcast(P.tw4a + 2 * (n1 * ((j2 + s) / G) + k1), S::neg_re(), a0, a1);
      const T *wb = P.tw4b + 2 * (k1 * G + (j2 + s) % G);
#pragma GCC unroll 16
      for (int64_t b = 0; b < W; b += L) {
        V w0, w1;
        S::expand(S::cmul(S::load(wb + 2 * b), a0, a1), sg, w0, w1);
        const V v = S::cmul(load_lanes(dk + 2 * q1 * (s + b), q1), w0, w1);
        if (nt)
          store_nt(yo + 2 * (s + b), v);
        else
          S::store(yo + 2 * (s + b), v);
      }
    }
  }
}

// The piece row[0 .. B) of one input row to column j1 of the B columns at
// cj = c + j1 (pitch q1): each value to its own column.
template <class T, int64_t B>
NUO_FFTP_INLINE void gather_row_piece(const T *row, T *cj, int64_t q1) {
  using S = Simd<T>;
#pragma GCC unroll 16
  for (int64_t b = 0; b < B; b += S::L) store_lanes(cj + 2 * q1 * b, q1, S::load(row + 2 * b));
}

// Output k2 of the B rows in d (pitch q2) to its piece out[0 .. B).
template <class T, int64_t B>
NUO_FFTP_INLINE void store_row_piece(const T *d, int64_t q2, int64_t k2, T *out, bool nt) {
  using S = Simd<T>;
  const T *dk = d + 2 * k2;
  if (nt) {
#pragma GCC unroll 16
    for (int64_t b = 0; b < B; b += S::L) store_nt(out + 2 * b, load_lanes(dk + 2 * q2 * b, q2));
  } else {
#pragma GCC unroll 16
    for (int64_t b = 0; b < B; b += S::L) S::store(out + 2 * b, load_lanes(dk + 2 * q2 * b, q2));
  }
}

// The B double columns of block j2 by the column plan's passes: the first
// one reads them in place from the rows of x, or of the split arrays xr and
// xi when xr is set (each at the block's first value, rows n2 apart; no
// gather) into c (pitch n1 + kBlockPad each), the last one
// multiplies its outputs by the twiddle factors of tw5a and tw5b (the
// products of store_col_block, in the same order, so the same bits) and
// stores output k1 of column b at y[b + ny * k1]; with more, the next
// block's pieces of the rows are asked for on the way (fft_blocked_side.cpp).
void exec_blocked_cols(const CPlan<double> &P, int64_t j2, const double *x, const double *xr, const double *xi,
                       double *c, double *y, int64_t ny, double *scr, bool fwd, bool more);

// With sp set, the source and destination are the split arrays of sp (src
// and dst unused). G is the plan's group (the width of its twiddle tables
// and of the double columns read in place), B1 the block width of the
// columns in pass 1 (a multiple or a divisor of G), B2 that of the rows in
// pass 2: compile-time constants so that the loops across a block unroll.
template <class T, int64_t G, int64_t B1, int64_t B2>
void exec_blocked_group(const CPlan<T> &P, const T *src, T *dst, const SplitIo<T> *sp, T *work, bool fwd) {
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int64_t pad = kBlockPad<T>;
  const int64_t n = P.n, n1 = P.n1, n2 = P.n2, q1 = n1 + pad, q2 = n2 + pad;
  // Double columns in split form write their twiddled results straight
  // into y. In double y's rows lie ny = n2 + kBlockPad values apart (the B
  // streams of a column's last pass in distinct cache sets; the pieces of
  // a block stored past the caches no longer a power of two apart: 0.97 of
  // the time at 2^19 and 2^20, fft_engine.h).
  const bool direct = std::is_same_v<T, double> && P.tw5a;
  const int64_t ny = blocked_y_pitch<T>(n2);
  T *y = work, *c = y + 2 * n1 * ny, *d = c + 2 * B1 * q1, *scr = d + 2 * std::max(B1 * q1, B2 * q2);
  const V sg = fwd ? S::neg_re() : S::neg_im();
  const CPlan<T> &P1 = *P.p1, &P2 = *P.p2;
  // From kBlockStreamBytes of data the stores of y, from
  // kBlockStreamResultBytes those of the result bypass the caches when they
  // write whole lines (64-byte aligned arrays).
  const int64_t bytes = n * 2 * int64_t{sizeof(T)};
  const bool nty = !sp && bytes >= kBlockStreamBytes && (reinterpret_cast<uintptr_t>(y) & 63) == 0;
  const bool ntx = !sp && bytes >= kBlockStreamResultBytes<T> && (reinterpret_cast<uintptr_t>(dst) & 63) == 0;
  constexpr int64_t kLine = 64 / int64_t{sizeof(T)};  // elements per cache line
  constexpr int64_t kStoreAhead = 16;
  if constexpr (std::is_same_v<T, double> && B1 == G) {
    if (direct) {
      for (int64_t j2 = 0; j2 < n2; j2 += G)
        exec_blocked_cols(P, j2, sp ? nullptr : src + 2 * j2, sp ? sp->sr + j2 : nullptr, sp ? sp->si + j2 : nullptr, c,
                          y + 2 * j2, ny, scr, fwd, j2 + G < n2);
    }
  }
  for (int64_t j2 = 0; j2 < n2 && !direct; j2 += B1) {
    // The rows are n2 values apart, beyond the reach of the hardware
    // prefetchers: the next block's piece of each row is asked for during
    // this block's twiddled stores (store_col_block), one row per output,
    // or in the passes of exec_blocked_cols.
    const bool more = j2 + B1 < n2;
    if (sp) {
      for (int64_t j1 = 0; j1 < n1; ++j1)
        for (int64_t b = 0; b < B1; ++b) {
          c[2 * (q1 * b + j1)] = sp->sr[j2 + n2 * j1 + b];
          c[2 * (q1 * b + j1) + 1] = sp->si[j2 + n2 * j1 + b];
        }
    }
    for (int64_t j1 = 0; j1 < n1 && !sp; ++j1) gather_row_piece<T, B1>(src + 2 * (j2 + n2 * j1), c + 2 * j1, q1);
    for (int64_t b = 0; b < B1; ++b) exec_cplan(P1, c + 2 * q1 * b, d + 2 * q1 * b, scr, fwd);
    store_col_block<T, G, B1>(P, j2, d, y, ny, nty, sg, more && !sp ? src + 2 * (j2 + B1) : nullptr);
  }
  for (int64_t k1 = 0; k1 < n1; k1 += B2) {
    for (int64_t b = 0; b < B2; ++b) exec_cplan(P2, y + 2 * ny * (k1 + b), d + 2 * q2 * b, scr, fwd);
    if (sp) {
      for (int64_t k2 = 0; k2 < n2; ++k2)
        for (int64_t b = 0; b < B2; ++b) {
          sp->dr[k1 + n1 * k2 + b] = d[2 * (q2 * b + k2)];
          sp->di[k1 + n1 * k2 + b] = d[2 * (q2 * b + k2) + 1];
        }
      continue;
    }
    if (ntx) {
      for (int64_t k2 = 0; k2 < n2; ++k2) store_row_piece<T, B2>(d, q2, k2, dst + 2 * (k1 + n1 * k2), true);
      continue;
    }
    // Through the caches each piece's lines are asked for kStoreAhead pieces
    // before they are written (the pieces lie n1 values apart, beyond the
    // hardware prefetchers, and each store would wait for its line).
    for (int64_t k2 = 0; k2 < n2; ++k2) {
      if (k2 + kStoreAhead < n2)
        for (int64_t e = 0; e < 2 * B2; e += kLine)
          _mm_prefetch(reinterpret_cast<const char *>(dst + 2 * (k1 + n1 * (k2 + kStoreAhead)) + e), _MM_HINT_T0);
      store_row_piece<T, B2>(d, q2, k2, dst + 2 * (k1 + n1 * k2), false);
    }
  }
  if (nty || ntx) _mm_sfence();
}

template <class T>
void exec_blocked(const CPlan<T> &P, const T *src, T *dst, const SplitIo<T> *sp, T *work, bool fwd) {
  // One instantiation per triple of blocked_widths_built (fft_engine.h),
  // which keeps every other shape out of this form.
  if constexpr (sizeof(T) == 8) {
    if (P.group == 8) {
      exec_blocked_group<T, 8, 8, 8>(P, src, dst, sp, work, fwd);
    } else if (P.rows_block == 32) {
      // Double from 2^19: rows taken in blocks of 32 (blocked_pow2_shape).
      exec_blocked_group<T, 16, 16, 32>(P, src, dst, sp, work, fwd);
    } else {
      exec_blocked_group<T, 16, 16, 16>(P, src, dst, sp, work, fwd);
    }
  } else {
    if (P.cols_block == 32) {
      // Single precision from 2^19: pieces of 32 values (four lines) in
      // both passes (blocked_pow2_shape).
      exec_blocked_group<T, 16, 32, 32>(P, src, dst, sp, work, fwd);
    } else {
      exec_blocked_group<T, 16, 16, 16>(P, src, dst, sp, work, fwd);
    }
  }
}

}  // namespace nuo::fftp
