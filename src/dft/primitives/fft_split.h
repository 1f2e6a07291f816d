// Double-precision powers of two in split form: every vector holds the real
// parts, or the imaginary parts, of two neighbouring complex values, so a
// butterfly runs two transforms at once with no exchanges inside it (a
// quarter turn is a choice of operands, and a twiddle product is four
// multiplications and two additions for two values).
//
// The passes are the auto-sorting stages of fft_kernels.h. Between passes the
// data stay in the pair layout: complex values 2b and 2b+1 occupy the four
// doubles re(2b), re(2b+1), im(2b), im(2b+1), the same bytes as interleaved
// storage. The first pass reads interleaved values and writes pairs, the
// middle ones read and write pairs, the last one writes interleaved values.
#pragma once

#include <cstdint>

namespace nuo::fftp::split {
// One pass with the uniform signature of the plans.
using PassFn = void (*)(const double *x, double *y, int64_t m, int64_t s, const double *tw);

// Radices of 2^e in pass order (6 <= e <= 15). Below 2048: radix-8 passes
// after the one or two radix-4 ones that the exponent needs, so that the last
// pass, which needs no twiddles, is a radix-8 one: 256 = 4 * 8 * 8, 512 =
// 8 * 8 * 8. Measured on a Zen 5 (48 KiB 12-way first-level cache; one core,
// best of 20-30 rounds alternating the orders in one process) against the
// orders tuned on a Zen 3 (32 KiB 8-way): 256 10-12% faster than
// 4 * 4 * 4 * 4 (8 * 4 * 8 7%, 8 * 8 * 4 3%), 512 3% faster than
// 4 * 4 * 4 * 8 (on the Zen 3 those radix-4 orders had been 2-5% faster);
// 1024 = 4 * 4 * 8 * 8 stays (five radix-4 passes 8% slower, 8 * 8 * 4 * 4
// 6%), so does 128 = 4 * 4 * 8 (8 * 4 * 4 9% slower, 4 * 8 * 4 4%).
// 2048 = 4 * 8 * 8 * 8 and 4096 = 8 * 8 * 8 * 8, with the work array moved
// away from the destination's cache sets (slide below). From 8192 on
// (kLongLog) the streams of a pass lie a multiple of 4 KiB apart and the
// data leave the first-level cache: radix-4 passes keep four input and four
// output streams within the ways of one set, and one radix-8 first pass,
// whose outputs are contiguous, takes an odd exponent (measured 1.3-1.5x
// faster from 4096 to 32768 on the Zen 3).
inline constexpr int kMaxPasses = 8;
inline constexpr int kLongLog = 13;
struct Plan {
  int r[kMaxPasses];
  int cnt;
};

constexpr Plan plan_of(int e) {
  Plan P{};
  if (e >= kLongLog) {
    if (e % 2) P.r[P.cnt++] = 8;
    for (int i = 0; i < (e - (e % 2 ? 3 : 0)) / 2; ++i) P.r[P.cnt++] = 4;
    return P;
  }
  const int fours = e % 3 == 0 ? 0 : e % 3 == 1 ? 2 : 1;
  for (int i = 0; i < fours; ++i) P.r[P.cnt++] = 4;
  for (int i = 0; i < (e - 2 * fours) / 3; ++i) P.r[P.cnt++] = 8;
  return P;
}

constexpr int log2_of(int r) { return r == 8 ? 3 : r == 4 ? 2 : 1; }

// The passes of 2048 and 4096 (kSlideMinLog <= e < kLongLog) read and write
// eight streams a multiple of 4 KiB apart, all in one set of the first-level
// cache; with the work array congruent to the destination modulo 4 KiB (as
// consecutive allocations of these sizes mostly are) the sixteen streams of
// a pass between them exceed the ways of the set. The work array is
// therefore placed half a page away from the destination (kSlide complex
// values of slack in the work buffer; the real forward transform, which
// ping-pongs between two halves of its work, puts the second half half a
// page from the first). On the Zen 5 the radix-8 orders alone were faster
// than the radix-4 ones over 16 random placements of the three arrays
// (medians 6% and 4%) but no faster in the benchmark (three consecutive
// 64-byte aligned arrays) and 14-20% slower there with the machine loaded;
// with the slide, in the benchmark (one core, best of 8 alternating rounds):
// 2048 7% and 4096 6% faster than the radix-4 orders (0.88 -> 0.96 of the
// peak for both), real 4096 and 8192 5% faster.
inline constexpr int kSlideMinLog = 11;
inline constexpr int64_t kSlide = 384;
constexpr bool slides(int64_t n) {
  return n >= (int64_t{1} << kSlideMinLog) && n < (int64_t{1} << kLongLog);
}
// work advanced by whole complex values so that it lies 2 KiB from dst modulo
// 4 KiB (at most 255 complex values).
inline double *slide(double *work, const void *dst) {
  const uintptr_t d = (reinterpret_cast<uintptr_t>(dst) - reinterpret_cast<uintptr_t>(work)) & 4095;
  return work + 2 * (((d + 2048) & 4095) / 16);
}

// log2 of the stride s of pass i of 2^e (the product of the radices before it).
constexpr int stride_log(int e, int i) {
  int l = 0;
  for (int k = 0; k < i; ++k) l += log2_of(plan_of(e).r[k]);
  return l;
}

// The pass functions of 2^e (6 <= e <= 15) for the set F (forward) and
// 16-byte aligned arrays A, in pass order (the fft_split_*.cpp files).
template <bool F, bool A>
void passes(int e, PassFn *out);

// Split storage without copies: the first pass reading the real and the
// imaginary parts from two arrays (two neighbouring values of each are one
// pair already), the last pass writing them to two arrays; the same
// arithmetic as the first and last pass above, so the same bits.
using FirstSplitFn = void (*)(const double *re, const double *im, double *y, int64_t m, const double *tw);
using LastSplitFn = void (*)(const double *x, double *re, double *im, int64_t s);
template <bool F, bool A>
void split_io(int e, FirstSplitFn *first, LastSplitFn *last);

}  // namespace nuo::fftp::split
