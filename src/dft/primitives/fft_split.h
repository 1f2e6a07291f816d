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
// after the remaining radix-4 ones, so that the last pass, which needs no
// twiddles, is a radix-8 one. From 2048 on the streams of a pass lie a
// multiple of 4 KiB apart and share one set of the first-level cache:
// radix-4 passes keep four input and four output streams within its eight
// ways (the radix-8 ones thrash), and one radix-8 first pass, whose outputs
// are contiguous, takes an odd exponent; measured 1.3-1.5x faster from 4096
// to 32768. Since the radix-4 passes hold their inputs in registers (a pass
// costs about 12 cycles per 8 points and 2 levels, the radix-8 middle one 41
// per 16 points and 3 levels), 256 runs as 4 * 4 * 4 * 4 and 512 as
// 4 * 4 * 4 * 8: measured 2-3% and 5% faster (two runs of 15 rounds against
// 4 * 8 * 8 and 8 * 8 * 8). Not so 64 as 4 * 4 * 4 (10% slower) or 1024 as
// five radix-4 passes (no faster, in two of three runs far slower).
inline constexpr int kMaxPasses = 8;
struct Plan {
  int r[kMaxPasses];
  int cnt;
};

constexpr Plan plan_of(int e) {
  Plan P{};
  if (e >= 11) {
    if (e % 2) P.r[P.cnt++] = 8;
    for (int i = 0; i < (e - (e % 2 ? 3 : 0)) / 2; ++i) P.r[P.cnt++] = 4;
    return P;
  }
  const int fours = e == 8 ? 4 : e == 9 ? 3 : e % 3 == 0 ? 0 : e % 3 == 1 ? 2 : 1;
  for (int i = 0; i < fours; ++i) P.r[P.cnt++] = 4;
  for (int i = 0; i < (e - 2 * fours) / 3; ++i) P.r[P.cnt++] = 8;
  return P;
}

constexpr int log2_of(int r) { return r == 8 ? 3 : r == 4 ? 2 : 1; }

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

}  // namespace nuo::fftp::split
