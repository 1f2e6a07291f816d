// Even real forward transforms of length n = 2h whose half-length transform
// runs in split form (fft_split.h): the last pass of that transform and the
// post-processing that turns Z = DFT_h(x_even + i x_odd) into the pairs X_k
// in one sweep, without writing Z to memory and reading it back.
//
// Output k of the last pass (radix R, stride s = h/R) column q sits at
// q + s*k, and its partner h - (q + s*k) at (s - q) + s*(R-1-k). Columns q
// and s-2-q are transformed together: lane 1 of one pairs with lane 1 of the
// other, lane 0 of column q with lane 0 of the column s-q transformed just
// before (column 0 with itself, and column s/2 with itself after the sweep).
#pragma once

#include <cstdint>

#include "dft/primitives/fft_split.h"

namespace nuo::fftp::split {

// x: the input of the last pass in pair layout; dst: the destination of the
// packed format fmt (54, 55 or 56) of length n = 2h, which takes X_k,
// 1 <= k < h, at 2k (2k - 1 in format 55) and X_0, X_h at the places of the
// format (the small form first leaves the half-length transform there in
// pair layout and finishes the pairs in place); v: the table of
// real_factors; sc: the scale (used when the function was chosen with scale
// set).
using RealLastFn = void (*)(const double *x, double *dst, int fmt, const double *v, double sc);

// Half lengths from which the fused pass runs (those of the radix-4 orders):
// there the last pass is a radix-4 one and the pass saves a sweep over data
// beyond the first-level cache (3-10% faster from n = 4096 to 65536 when
// those half lengths ended with radix 4). Below, with a radix-8 last pass, it
// measured no faster than a separate post-processing (up to 10% slower at
// n = 256): the two columns of eight pairs and the carried one do not fit the
// sixteen vector registers.
inline constexpr int kFusedMinLog = kLongLog;

// Half lengths 2^6 .. 2^(kFusedMinLog-1) take the small form (when their pass
// order ends with radix 8, as all do now): the last radix-8 pass stores its
// outputs as pairs (no exchanges to interleaved storage), and the
// post-processing then finishes two outputs and their two partners per step
// in that layout (the partners of Z_k, Z_k+1 are Z_h-k, the first lane of the
// pair at h-k carried from the step before, and Z_h-k-1, the second lane of
// the pair at h-k-2). Against the interleaved last pass and one pair per
// step, measured in one run as a fraction of the complex time of the same n:
// 128 0.76 -> 0.60, 256 0.61 -> 0.57, 512 0.58 -> 0.54, 1024 0.59 -> 0.53.
// The steps are bound by the vector operations (eight additions, four
// products, six exchanges and blends per four outputs): unrolling them by two
// or four, storing the lanes one double at a time instead of exchanging them,
// and reading the pairs from the spare half of the work array instead of in
// place all measured no faster. With the radix-8 orders of 2048 and 4096
// (fft_split.h) the small form takes n = 4096 and 8192 too: 5% faster than
// the fused radix-4 pass in the benchmark (with the halves of the work
// array half a page apart), 4% and 6% over 16 random placements of the
// arrays (medians, before the slide).
inline constexpr int kSmallMinLog = 6;

// The whole transform for the small form: every pass of the half length
// with compile-time strides (tw: the twiddles of each pass but the last),
// ping-ponging between the two halves of z (4h doubles), then the last step.
using RealWholeFn = void (*)(const double *src, double *z, double *dst, int fmt, const double *const *tw,
                             const double *v, double sc);
// Null outside the small form.
RealWholeFn real_whole(int e, bool aligned, bool scale);

// The function for h = 2^e (kSmallMinLog <= e <= 15) and 16-byte aligned
// arrays (aligned), with or without a scale.
RealLastFn real_last(int e, bool aligned, bool scale);

// Doubles of the factor table for h = 2^e.
int64_t real_factors_size(int e);

// Index of the factor v_i of the table slot (iteration g, output k, lane l)
// for h = 2^e: the slot holds vr(i), vr(i'), c(i)/2, c(i')/2 for the two
// lanes; the caller fills it from the roots of length 2h. Slots are numbered
// g * real_factor_width(e) + k.
int64_t real_factor_index(int e, int64_t g, int k, int l);

// Slots per iteration of the table for h = 2^e: the radix of the fused last
// pass, 1 in the small form (slot g holds the lanes 2g and 2g + 1).
int real_factor_width(int e);

}  // namespace nuo::fftp::split
