// Plans and drivers of the transforms, written once over the element type.
// Included by the per-precision source files, which export the entries.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "dft/primitives/fft_kernels.h"
#include "dft/primitives/fft_primitives.h"
#include "dft/primitives/fft_split.h"
#include "service/service.h"

namespace nuo::fftp {

inline constexpr int kMaxStages = 40;
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kBadArgument = -8;
inline constexpr int32_t kNoMemory = -9;

// Kinds of transform record; the precision is part of the tag so that a record of
// the other precision or kind is refused as a bad argument.
enum Kind : int32_t { kComplex = 1, kSplit = 2, kReal = 3 };

inline int64_t round64(int64_t b) { return (b + 63) & ~int64_t{63}; }

// Bump allocation inside one block; with a null base it only counts bytes, so
// the size query and init share one builder.
struct Arena {
  char *base = nullptr;
  int64_t used = 0;
  void *take(int64_t bytes) {
    void *p = base ? base + used : nullptr;
    used += round64(bytes);
    return p;
  }
};

// e^{-2 pi i t/n} in long double, with the index reduced exactly: the angle is
// brought into the first eighth of a turn by integer arithmetic before the
// sine and cosine are taken.
inline void unit_root(int64_t t, int64_t n, long double *c, long double *s) {
  t %= n;
  if (t < 0) t += n;
  // Units of 1/(8n) turn: a quarter turn is 2n units.
  const int64_t a = 8 * t;
  const int64_t q = a / (2 * n);
  int64_t r = a - q * 2 * n;
  const bool comp = r > n;
  if (comp) r = 2 * n - r;
  const long double ang = 3.14159265358979323846264338327950288L * static_cast<long double>(r) /
                          static_cast<long double>(4 * n);
  long double cs = cosl(ang), sn = sinl(ang);
  if (comp) {
    const long double t2 = cs;
    cs = sn;
    sn = t2;
  }
  long double cc, ss;  // cos and sin of the whole angle
  switch (q) {
    case 0: cc = cs; ss = sn; break;
    case 1: cc = -sn; ss = cs; break;
    case 2: cc = -cs; ss = -sn; break;
    default: cc = sn; ss = -cs; break;
  }
  *c = cc;
  *s = -ss;
}

// Roots e^{-2 pi i t/n} for many t at once: below kRootTableMin each one is
// taken directly; above, from two long-double tables of about sqrt(n) exact
// roots each (t = hi*B + lo), whose product is far more accurate than the
// element type. The tables live in the handle block next to what they build.
inline constexpr int64_t kRootTableMin = 64;

struct RootTable {
  int64_t n = 0, B = 0;
  const long double *lo = nullptr, *hi = nullptr;  // (cos, -sin) pairs

  RootTable(int64_t len, Arena &A) : n(len) {
    if (n < kRootTableMin) return;
    B = 1;
    while (B * B < n) ++B;
    const int64_t H = n / B + 1;
    auto *l = static_cast<long double *>(A.take(2 * B * static_cast<int64_t>(sizeof(long double))));
    auto *h = static_cast<long double *>(A.take(2 * H * static_cast<int64_t>(sizeof(long double))));
    if (!A.base) return;
    for (int64_t i = 0; i < B; ++i) unit_root(i, n, l + 2 * i, l + 2 * i + 1);
    for (int64_t i = 0; i < H; ++i) unit_root(i * B, n, h + 2 * i, h + 2 * i + 1);
    lo = l;
    hi = h;
  }
  // Root for 0 <= t < n.
  void at(int64_t t, long double *c, long double *s) const {
    if (!lo) {
      unit_root(t, n, c, s);
      return;
    }
    const long double *a = hi + 2 * (t / B), *b = lo + 2 * (t % B);
    *c = a[0] * b[0] - a[1] * b[1];
    *s = a[0] * b[1] + a[1] * b[0];
  }
};

template <class T>
struct Stage {
  int32_t r;
  int64_t m, s;
  const T *tw;  // twiddles (null when m == 1)
  const T *cs;  // constants of the generic odd butterfly (null otherwise)
  // Coprime-factor plans (pfa_plan): the passes take no twiddles; the first
  // pass gathers its inputs through `map` (r offsets per p), the last one
  // scatters its outputs through it (r offsets per q), the others carry none.
  // Offsets count elements (twice the complex index), so that they scale by
  // the element size in the address (no shift per point).
  int32_t pfa;
  const int32_t *map;
};

// A whole short transform in one butterfly: every point loaded straight from
// the source, transformed in the registers and stored to the destination
// (which may be the source: every load precedes the first store).
template <class T>
using DirectFn = void (*)(const T *, T *);

// The forward (set 0) and backward (set 1) direct forms of a length, or null
// for a length without one (fft_direct.h, instantiated per precision).
template <class T>
void direct_forms(int64_t n, DirectFn<T> *fn);

template <class T>
struct CPlan {
  int64_t n;
  DirectFn<T> direct[2];  // lengths done by one butterfly (single transforms only)
  int32_t nst;
  int32_t blue;  // 1: Bluestein's method through a power-of-two convolution
  Stage<T> st[kMaxStages];
  int64_t M;         // convolution length
  const T *chirp;    // n complex e^{-pi i j^2/n}
  const T *bk;       // M complex: DFT of the conjugate chirp, divided by M
  const CPlan *sub;  // plan of length M
  // Long lengths: n = n1 * n2 in two passes over memory (columns of length n1
  // in blocks of B = four_step_batch, twiddles, rows of length n2), each pass
  // running a batched plan (batch B, in p1->batch) on a block that stays in
  // cache. four == 2: the blocked form (fft_blocked.h), p1 and p2 single
  // plans, the twiddles in the same two tables with B = group (the columns
  // and rows handled per block of cols_block, resp. rows_block values:
  // blocked_split; kept beside `outer`, where it takes no room).
  int32_t four;
  int32_t batch;  // transforms interleaved with stride batch (1 normally)
  int64_t n1, n2;
  const CPlan *p1, *p2;
  // w_n^{j2*k1} = w_n^{k1*(j2 - b)} * w_n^{k1*b}, b = j2 mod B: the first
  // factor at k1*(n2/B) + j2/B, the second at k1*B + b (compact pairs);
  // null in the blocked form where tw5a and tw5b are set.
  const T *tw4a, *tw4b;
  // The same factors for the double columns in split form (null otherwise),
  // laid out for the columns' last pass, which applies them
  // (exec_blocked_cols): per pair of outputs k1, k1 + 1 the four values
  // wr(k1), wr(k1 + 1), wi(k1), wi(k1 + 1); the first factor at
  // (j2 / B) * n1 + k1, the second at b * n1 + k1.
  const T *tw5a, *tw5b;
  // Double powers of two from kSplitMin up to the two-pass form: the stages
  // run in split form (fft_split.h), with twiddles in its layouts; the pass
  // functions per stage for forward and backward, unaligned and aligned
  // arrays (index 2 * backward + aligned).
  int32_t split;
  split::PassFn sfn[4][split::kMaxPasses];
  // The first and last pass on split storage, same index (split entries).
  split::FirstSplitFn sfirst[4];
  split::LastSplitFn slast[4];
  // Mid lengths n = n1 * n2, n1 a radix coprime to n2 (fft_pfa_outer.h):
  // the n1-point pass reads through imap (n1 tables of n1 offsets), the
  // n2-point plan p2 runs per row, its last pass writing through omap (n1
  // rows of n2 offsets). outer == 2: the twiddled form of the long lengths
  // without a full two-pass batch (n1 any outer radix), twiddle factors in
  // tw4a and tw4b, the row plan p2 run whole.
  int32_t outer;
  int32_t group;  // block width of the blocked form's tables (four == 2)
  // Block widths of its columns in pass 1 and of its rows in pass 2.
  int32_t cols_block, rows_block;
  const int32_t *imap, *omap;
};

// Columns (or rows) handled together by the long-length passes, and the
// length from which those passes replace the stage-by-stage passes.
template <class T>
inline constexpr int64_t kFourBatch = sizeof(T) == 8 ? 8 : 16;
inline constexpr int64_t kFourStepMin = int64_t{1} << 16;

// n = n1 * n2 with n1 <= n2 as close to sqrt(n) as possible, n1 a multiple
// of the batch and n2 of m2; false when there is no such split.
inline bool four_step_split(int64_t n, int64_t batch, int64_t *n1, int64_t *n2,
                            int64_t m2 = 0) {
  if (m2 == 0) m2 = batch;
  int64_t r = 1;
  while ((r + 1) * (r + 1) <= n) ++r;
  for (int64_t d = r; d >= batch; --d) {
    if (n % d == 0 && d % batch == 0 && (n / d) % m2 == 0) {
      *n1 = d;
      *n2 = n / d;
      return true;
    }
  }
  return false;
}

// Batch of the two-pass form for length n (with its split), or 0 when n does
// not take that form (lengths of the blocked form, blocked_split, return 0:
// those with both halves multiples of the full batch and the powers of two):
// kFourBatch<T> when both halves can be its multiples, otherwise (doubles)
// the largest smaller power of two down to kFourBatchMin<T>, with n2 taking
// all the other factors of two. Long double
// lengths with few factors of two otherwise run the stage passes over the
// whole array, beyond the second-level cache; measured (best of 4-10
// interleaved runs, one core, time against those passes): 100000 0.75
// (batch 4, 100 * 1000), 360360 0.81 (batch 2, 546 * 660), 72072 0.97,
// 65520 0.96, 180180 0.95, 720720 0.48. Giving n2 the other factors of two
// gains 7-9% over the split closest to sqrt(n) alone (100000 as 200 * 500,
// 360360 as 572 * 630). Floats lose with the smaller batches (100000 1.12
// with batch 4, 360360 1.37 with batch 2) and keep the full one. Lengths
// without the full batch that the twiddled outer form takes (rows of at most
// 512 KiB, fft_pfa_outer.h) go there instead: against the smaller batches in
// double (best of 45 runs in 3 alternating rounds of the two builds, one
// core) 72072 0.65, 90090 0.60, 100000 0.96, 131040 0.89, 180180 0.65,
// 270270 0.57, 360360 0.69, 65520 level; 450450, 720720 and 810810, whose
// rows would be longer, keep the smaller batches.
template <class T>
inline constexpr int64_t kFourBatchMin = sizeof(T) == 8 ? 2 : kFourBatch<T>;

// Outer radices of the outer forms (fft_pfa_outer.h), largest first.
inline constexpr int32_t kOuterRadices[] = {13, 11, 9, 7, 5, 3};
// Longest row of the twiddled outer form: 512 KiB of complex values.
template <class T>
inline constexpr int64_t kOuterRowMax = (int64_t{512} << 10) / (2 * sizeof(T));

// The smallest outer radix R dividing n whose rows n / R fit kOuterRowMax,
// or 0.
template <class T>
int32_t outer_tw_radix(int64_t n) {
  for (int i = static_cast<int>(sizeof(kOuterRadices) / sizeof(kOuterRadices[0])) - 1; i >= 0; --i)
    if (n % kOuterRadices[i] == 0 && n / kOuterRadices[i] < kOuterRowMax<T>) return kOuterRadices[i];
  return 0;
}

// Blocked two-pass form (fft_blocked.h) of the powers of two from
// kBlockedMin, and of the 13-smooth lengths from there that split into two
// multiples of kBlockCols (the split closest to sqrt(n), as the batched form
// took them: 3 * 2^16 as 384 * 512, 10^6 as 1000 * 1000; against the batched
// form 0.55 and 0.72 of its time in double, 0.85 and 0.94 in single):
// columns and rows handled per block of `group` neighbouring values (whole
// cache lines), the buffers' pitch slack, and the data size from which y and
// the result are stored past the caches. The columns and rows run the
// single plans of their lengths with their own pass orders (split::plan_of
// in double, pow2_radices in single), in the first- and second-level caches.
// 2^15 and below keep the passes over the whole array (they fit the
// second-level cache, and the real transforms run the split passes of their
// half length themselves).
//
// Measured on this processor (Xeon, 32 KiB first-level and 1 MiB
// second-level cache, 4 KiB pages; one core pinned on a host whose other
// cores' memory traffic moves single figures by 10-40%, so each figure is
// the best of 8-15 interleaved rounds of 2-10 runs in one process, time
// against the former shape: rows of 4096, blocks of 8 in double and 16 in
// single, stores past the caches from 32 MiB):
// - shape of the powers of two (blocked_pow2_shape, the same code with the
//   shapes switched): at 2^16 and 2^17 rows of 1024 and blocks of 16 in both
//   precisions (2^16 double 0.97, single 0.92; 2^17 double 0.99, single
//   0.93: 64- and 128-point columns run at a better rate than 16- and
//   32-point ones, and the 16 KiB rows with their buffers stay in the
//   second-level cache). From 2^18 on double keeps rows of 4096 and blocks
//   of 8 (rows of 2048 in blocks of 16 1.05 at 2^20, 1.04 at 2^22; blocks of
//   16 or 32 level), single takes rows of 2048 (2^18 1.01, 2^20 0.97, 2^22
//   1.01); rows of 1024 from 2^18 on lose 6-12%.
// - stores past the caches from 4 MiB of data (kBlockStreamBytes then; a copy
//   of the form with the stores switched): 2^20 double 0.85-0.91, single
//   0.89-0.92, 2^19 both 0.93, 2^18 double 0.93-0.97; single 2^18 (2 MiB)
//   came out 5-10% slower with them and 2^16 double 14% slower (the
//   write-allocate reads they save are cheap while the arrays stay in the
//   last-level cache).
// Where the time goes, double 2^20 (parts of one run, time-stamp counter):
// gathering the columns 12%, the 256-point column transforms 21% (the same
// transforms in cache take 0.8 of that), twiddles and stores of y 18%, the
// 4096-point row transforms 34% (in cache 0.85), stores of the result 13%;
// the memory parts move data at 5-8 GB/s, this host's one-core rate under
// the other cores' load, and leaving out the twiddle products did not
// shorten the pass (it waits on the stores). Tried without gain:
// prefetching the next column block spread between the column transforms
// (the gather's time moved into the transforms), prefetching a few rows
// ahead in the gather, y in line-blocked tiles read back a whole 1 KiB tile
// at a time (5-15% slower), blocks of 32.
// A second round, each variant switched at run time and timed call by call
// alternating with this form in one process (least time of 40-400 calls;
// the ratios hold within 2-3% while the host's load moves the times by a
// third), time against this form: the column plan run one pass at a time
// with the previous block's twiddled stores of y and the next block's
// prefetches (to the second-level cache) spread between the passes 2^16
// double 1.07, 2^18 1.01, 2^20 1.04 (stores alone 1.07, 1.01, 1.01; a pass
// of a 256-point column lasts about 900 cycles, and the 20-40 lines issued
// after each stall on the fill buffers as a burst does); the twiddle
// products of y in double from loaded broadcasts and addsub (one shuffle
// per value instead of four, same bits) 2^16 1.06, 2^17 1.04, 2^18 and
// 2^20 level;
// stores of y and of the result announced 1-16 rows or pieces ahead
// (prefetchw) where they go through the caches, 2^16 and 2^17 0.97-1.03;
// the shapes again: 2^16 double rows of 512 to 2048, blocks of 8 or 16
// within 5%, rows of 256 1.06; 2^16 single rows of 256, 512 or 2048
// 1.02-1.05; 2^20 double rows of 4096 in blocks of 16
// and rows of 1024 level, rows of 2048 or 8192 1.03-1.06; 2^20 single rows
// of 1024, 4096 or 8192 1.05-1.11. Across processes (best of 9-18 runs in
// interleaved rounds): the next block's pieces asked for in the twiddle
// loop instead of the gather, two blocks ahead, or to the second-level or
// non-temporal level, level; the next row block of y asked for one or two
// lines per result store, level; the result stored past the caches from
// 1 MiB, 2^16 double 1.09; y through the caches at 2^20 double, 1.09.
// Huge pages: the library's blocks from 4 MiB (nuo_serv_malloc) are
// advised for them already, and the benchmark's arrays and work lie in
// them, so the column walks do not miss the translation buffers there; the
// callers' arrays are left as they come. The floor: one core of this host
// copies 16 MiB to 16 MiB with streaming stores in 4.5 ms, so the two
// passes' traffic at 2^20 double takes about 9 ms beside about 12.5 ms of
// arithmetic at the in-cache rate; 0.8 of the rate of 4096 points
// (16.7 ms) needs that traffic to run during the arithmetic, issued from
// inside the pass kernels' loops rather than between their calls.
// A third round did that (exec_blocked_side, a side job
// called once per butterfly group of the split passes), each variant
// switched at run time and timed alternating with the others in one
// process (least time of 25-40 rounds), time against the form above:
// - kept (until the Zen 3 shapes below) for double 2^18 to 2^20 (rows of
//   4096, columns of 64 to 256):
//   the previous row block's stores of the result from a second row buffer
//   and the next column block's gather into a second column buffer (each
//   row's piece asked for 16 rows ahead of its copy): 2^18 0.95-0.97, 2^19
//   0.97, 2^20 0.94; in the benchmark (best of 5 interleaved runs against
//   the former build) the rate against 4096 points went 0.50 -> 0.54 at
//   2^18 and 0.49 -> 0.56 at 2^20 (the rows' pieces asked for 4, 8 or 32
//   rows ahead of their copies instead of 16: level). 2^21 and 2^22
//   (columns of 512 and 1024) came out level to 0.98 and keep the form
//   above: their passes would double the road's compile time.
// - the row stores alone 0.98-1.0; the next column block only asked for
//   (to the second-level cache, or the first: level) 0.98-0.99, with the
//   row stores 0.92-0.96 (the gather inside gains another 0-2% at 2^20 and
//   2^19, loses 1% at 2^18);
// - the previous column block's twiddled stores of y inside the passes:
//   1.01-1.07 slower (through the caches 1.15-1.18; twiddled in place
//   first and only copied inside, 1.04): they stall the column passes as
//   the stores between them did;
// - row blocks of 4 (one line per output, half the second row buffer):
//   1.02 against blocks of 8; the next row asked for, whole or 1 KiB ahead
//   of each of the first pass's eight streams, 1.01-1.04;
// - the same road for the shapes of 2^16 and 2^17 (rows of 1024, blocks of
//   16): 1.07-1.26 slower even with no work beside the passes (those stay
//   on the form above, within the last-level cache);
// - single precision, the small-radix stage passes with the same side
//   jobs: 2^18 1.12, 2^19 1.01, 2^20 0.96-1.0, 2^21 0.98, 2^22 1.0-1.03:
//   not kept.
// A fourth round kept the intermediate in the destination out of place
// (pass 1 storing column j2's twiddled results as the run X[k1 + n1 * j2],
// pass 2 gathering the rows from X, a line of each row per piece,
// transforming them in cache and storing each output where its row's value
// was read: x and X the only arrays live, 2 MiB at 2^16 double and 32 MiB at
// 2^20 instead of 3 and 48), with the bits of this road (checked bit for bit
// against the in-place road): time against this road, alternating call by
// call in one process (least and median of 11-15 rounds), 2^16 0.97-1.10,
// 2^18 1.17-1.34 and 2^20 1.17-1.30 (against the side road), 2^21
// 1.24-1.38 (against the group form); row blocks of 4 or 8 in pass 2, each
// piece asked for 16 to 64 pieces ahead of its copy; in BM_ComplexVs4096,
// alternating with the former build (best of 3), vs4096 at 2^16 0.59
// against 0.67, 2^18 0.39 against 0.50, 2^20 0.31 against 0.38 (a loaded
// host: the former road's own 2^20 figure moved 0.30-0.54). Its pass 2
// reads lines n1 values apart, each one waited for, where this road reads y
// in sequence and leaves the strided accesses to the stores, which nothing
// waits on. Not kept, and not tried in single precision.
// The columns' twiddled stores of y (16% of 2^20 double) and the rows'
// reads of y are what is left between the memory and the rate of 4096.
// BM_ComplexVs4096's moves_vs4096 (two copies of the array timed in the same
// run) puts the bare traffic of the two passes at about a third of the time
// of 2^20 double (vs4096 0.56 against moves_vs4096 1.63).
// On a Zen 3 (32 KiB first-level, 512 KiB second-level cache per core,
// 32 MiB last-level; one core pinned, variants timed call by call in turn in
// one process, least and median of 25-200 rounds of two warm calls): at
// 2^16 double the parts of the pass took (time-stamp counter) the gather 7%,
// the 64-point columns 25%, the twiddles and stores of y 21% (a bare copy
// of the same values into y 8%: the products, formed from the two tables
// and applied with four shuffles per value, not the stores), the 1024-point
// rows 39%, the stores of the result 8%. The double columns in split form
// below kBlockColsTwiddledBytes therefore take the factors in their last pass
// (exec_blocked_cols: formed and applied on split pairs, no shuffles, the
// same bits) and store straight into y, whose rows are padded by a line
// (each column's outputs go to n1 rows, which would otherwise share a few
// cache sets): in BM_ComplexVs4096, alternating with the former build (best
// of 3 repetitions, 3 rounds) vs4096 at 2^16 0.72 -> 0.79, 2^17 level. From
// 4 MiB on, where y was stored past the caches, the same last pass
// into the column buffer with a bare streaming copy to y took 1.2 of the
// time at 2^18 (the copy's stores come in bursts that wait on the fill
// buffers; the products of store_col_block run in their shadow) and stays
// as it was.
// The shapes again on the Zen 3 (blocked_pow2_shape switched per plan, the
// same timing; time against rows of 4096 in blocks of 8 with the third
// round's road): double from 2^18 rows of 2048 in blocks of 16 2^18
// 0.85/0.80 (least/median), 2^19 0.90/0.87, 2^20 0.98/0.88, 2^21 0.83/0.87
// (against the group form), 2^22 0.90/0.89; rows of 1024 in blocks of 16
// 0.88/0.82, 0.91/0.86, 0.92-1.02/0.87-0.90, 0.87/0.91, 0.97/0.98, of 2048
// in blocks of 8 or 32 0.98/0.93 and 0.87/0.85 at 2^18, of 4096 in blocks of
// 16 0.89-0.97/0.81-0.91 (the eight 64 KiB rows of a block and their second
// buffer fill the 512 KiB second-level cache twice over). In
// BM_ComplexVs4096 (best of 3, 3 rounds alternating the builds) vs4096 at
// 2^18 0.53 -> 0.56 (medians of the runs 0.43 -> 0.55), 2^20 0.48 -> 0.53.
// The third round's side jobs rebuilt for rows of 2048 in blocks of 16
// (columns of 128 to 512) came out 1.03-1.10 at 2^18, level to 1.05 at
// 2^19 and 0.98-1.04 at 2^20 against the group form, and were removed.
// y stored through the caches up to 4 MiB (kBlockStreamBytes 8 MiB; the
// three arrays of 2^18 double then stay in the last-level cache): 2^18
// double 0.91-0.96/0.98, single 2^19 0.97/1.0, double 2^19 and single 2^20
// (8 MiB) 0.97-0.99/0.97-0.99 and stay streamed; in BM_ComplexVs4096
// (best of 4, 3 rounds alternating the builds) 2^18 double 0.58 -> 0.63.
// The twiddled columns at 2^18 double with that (y through the caches)
// lost: 0.62 -> 0.58 (kBlockColsTwiddledBytes stays 4 MiB).
// The result of double 2^17 (2 MiB) stored past the caches too
// (kBlockStreamResultBytes; y, written by the columns' last pass, stays in
// them): 0.95/0.86-0.88 of the time; from 1 MiB, 2^16 1.0/0.86, in
// BM_ComplexVs4096 0.78 against 0.80 (best), and stays; single 2^18 from
// 2 MiB 1.12/0.98, 2^17 from 1 MiB 1.25/1.18.
// The pieces of the result stored through the caches asked for 16 pieces
// ahead (exec_blocked_group): single 2^18 0.93-0.97 of the time (4, 8 or 32
// ahead 0.94-0.98), 2^17 0.96/0.92, 2^16 0.98/0.95, double 2^16 1.0/0.95
// (least/median); y's pieces of a column block asked for before its stores,
// level.
// The twiddled double columns read their first pass in place from the
// rows (exec_blocked_cols: the lanes two neighbouring columns at one
// position, the same butterflies and bits; no gather into the column
// buffer, the next block's pieces asked for on the way): 2^16 0.97-0.98 of
// the time least, 0.93 median (0.91/0.88 in a loaded run of 200 rounds),
// 2^17 0.95-0.98/0.92-0.96; in BM_ComplexVs4096 (best of 3-5, 6 rounds
// alternating the builds) vs4096 at 2^16 0.80 -> 0.83 (the rounds' bests
// 0.79-0.80 -> 0.81-0.83), 2^17 0.75 -> 0.76 (its bests move 0.63-0.75 with
// the host's load).
// With it, tried without gain: the next block's pieces not asked for
// (0.98-0.99/1.01 against 0.97/0.93), the block's own rows two positions
// ahead to the second-level cache (1.0/0.95-0.97), or the pieces two blocks
// ahead instead of one (0.98-1.0/0.98-1.0 at 2^16 and 2^17); the same
// first pass for the columns from 2^18 (not twiddled: the rest of the
// column into the column buffer, then store_col_block) 2^18
// 0.98-1.02/0.99-1.03, 2^20 0.99/1.0 (a block's row pieces there share one
// second-level set per line, eight rows to its eight ways: the pass waits on
// them as the gather did); the rows' last pass storing the result straight
// into X (the block's rows in turn per butterfly, each piece's lines
// written whole within one round, the next round's lines asked for) at
// 2^16 0.98-0.99/0.97-1.02, and at 2^17 through the caches instead of past
// them 1.0-1.03/1.03-1.08; with these columns, rows of 512 (columns of 128
// at 2^16, 256 at 2^17) 2^16 0.97-0.99/1.01-1.03, 2^17 1.15/0.99-1.02, and
// rows of 2048 at 2^16 1.18/1.10; the twiddled columns (y through the
// caches) from 2^18 on, 2^18 1.16-1.21/1.30-1.36, 2^20 1.07-1.11/1.13
// (kBlockColsTwiddledBytes stays 4 MiB).
// 2^16 and 2^17 keep rows of 1024 in blocks of 16 (rows of 512 to 2048,
// blocks of 8 or 16: within 5%, blocks of 8 with rows of 512 1.2), single
// precision its shapes (rows of 512 to 4096, blocks of 16 or 32 at 2^16,
// 2^18 and 2^20: 0.93-1.13, none better in both least and median time;
// single 2^16 rows of 512 0.95-0.97/0.97-1.07).
// Tried on the Zen 3 without gain (same timing): the double columns' factors
// from one full table of n values instead of the two (2^16 0.91-0.93 least
// but 1.13-1.16 median, 2^17 1.12-1.16); the single columns twiddled in
// their last stage, each output stored alone (BM_ComplexVs4096 2^16 0.78
// with, 0.80 without; 2^18 0.54 and 0.57), or two columns' last stages
// together so that each row gets a whole vector (1.06-1.12); the gather's
// pieces asked for 4 to 32 rows ahead, to the second-level or non-temporal
// level, or not at all (2^16, 2^18, 2^20: 0.97-1.04); the next row of y
// asked for before each row transform (1.0-1.04); column blocks of 32 with
// row blocks of 16 or 8 at 2^20 (1.04-1.10); y through the caches from
// 16 MiB with the twiddled columns at 2^18 (vs4096 0.61 -> 0.52).
// Where the time goes from 2^18 on (rows of 2048 in blocks of 16; parts of the
// pass by the time-stamp counter, time against the whole): double 2^20 the
// gather 14%, the 512-point columns 22% (their in-cache rate), the twiddles and
// stores of y 20% (without the products 9%, but the pass only 0.9-0.99 as long:
// the time moves into the rows), the rows 36% (read from a row in cache instead
// of y 0.93 of the whole), the stores of the result 7%; single 2^20
// 16/22/17/34/11%, both at 2^18 much the same. The same traffic in the same
// order without the arithmetic takes 0.33-0.47 of the time. A block's gather
// reads x at 2-2.5 bytes a cycle from memory (the pieces of 512 rows; a bare
// loop of the same reads, 4.2 from the last-level cache, against 6 for one
// sequential stream from memory and 8.5 for the streamed stores of y), the part
// the arithmetic does not hide.
// The next block's pieces asked for during store_col_block (row k1's piece with
// output k1, behind the products and the streamed stores) instead of during the
// gather: time against the gather's requests (least/median of 30-60 rounds in
// turn) double 2^18 0.88-0.94/0.89-0.98, 2^20 0.94-0.99/0.96-0.98, single 2^18
// 0.88-1.0/0.90-0.96, 2^20 0.94-0.96/0.93-0.99, single 2^16 and 2^17 level; in
// BM_ComplexVs4096 (best of 15: 5 rounds of 3 alternating the builds) vs4096
// double 2^18 0.59 -> 0.67, 2^20 0.57 -> 0.57, single 2^18 0.51 -> 0.56, 2^20
// 0.51 -> 0.55, 2^16 0.73 -> 0.72 (level). Another run, best of 9: double 2^18
// 0.60 -> 0.63, 2^20 0.55 -> 0.59, single 2^18 0.62 -> 0.60 (the runs' medians
// 0.49 -> 0.51), 2^20 0.48 -> 0.53. A quieter run, best of 15: double 2^18 0.67
// -> 0.68, 2^20 0.60 -> 0.61, single 2^18 0.72 -> 0.70 (the runs' medians 0.63
// -> 0.64), 2^20 0.63 -> 0.66, 2^16 0.72 -> 0.72. The parts of the pass then:
// double 2^20 the gather 7%, the columns 25%, the twiddles and stores of y 23%,
// the rows 36%, the stores of the result 9%; single 2^20 7/24/20/35/14%. Tried
// with the gather's requests and without gain: the pieces to the non-temporal
// level (they skip the second-level cache and so never reach the last-level
// one, which takes its lines from there; 2^20 double 1.06/1.0); y through the
// caches at 2^20 with x's pieces asked for 3 or 6 rows ahead non-temporally
// (y's 16 MiB would then stay in the last-level cache, which holds about 12 MiB
// for one core here: double 0.87-1.0/1.07-1.09, single 0.93-0.98/1.03-1.07);
// the next 2, 4 or 8 blocks' pieces asked for every 2, 4 or 8 blocks (2^20
// 0.97-1.3/1.03-1.09); the next block's pieces asked for 32 rows before each
// column transform (2^18 single 0.79/0.87, double 0.96/1.0, 2^20
// 1.05-1.10/1.06-1.07); the block's own pieces asked for 4 to 128 rows ahead
// beside the next block's, to the first or second level (0.89-1.2/0.97-1.04).
// With the requests in store_col_block, tried without gain (same timing, the
// same bits where placements changed): the pieces asked for to the second level
// instead of the first (T1 or T2: level, as on this family they fill the same
// levels); y's rows padded by a line from 2^16 in single and 2^18 in double
// (0.91-1.05/0.90-1.06, no direction); the columns transformed in place in the
// column buffer (0.99-1.04/0.89-1.07); the rows' pieces asked for last row
// first (0.98-1.0); the block's own pieces asked for 4 to 16 rows ahead in the
// gather as well (0.95-1.15/0.87-1.09); y and the result through the caches at
// single 2^19 and 2^20, double 2^19 and 2^20 (1.02-1.14, y at single 2^19
// 0.99/1.0); the next row block of y asked for among the streamed stores of the
// result, a few lines per piece, to the first or second level (2^19 and 2^20
// 0.95-0.98 least, 0.95-1.01 median; in BM_ComplexVs4096, best of 12
// alternating the builds, double 2^20 0.595 -> 0.591, single 0.619 -> 0.605) or
// among the stores through the caches (single 2^16 to 2^18,
// 1.01-1.03/0.99-1.14); the rows of d asked for a few lines ahead of the
// result's streamed stores (0.98-1.01/0.96-1.02).
// Where 2^20 spends its time on the Zen 3 (a copy of the loop, time-stamp
// counter, best of 30 runs): double the gather 17%, the 512-point columns
// 21% (in cache 19%), the twiddles and stores of y 18%, the 2048-point rows
// 32% (in cache 26%), the stores of the result 11%; single 20%, 19%, 13%,
// 33%, 15%; 2^18 double 16%, 21%, 18%, 36%, 9%, single 17%, 18%, 17%, 35%,
// 14%.
// The two passes' block widths apart (cols_block B1, rows_block B2; the
// twiddle tables stay in blocks of group, so the bits do not change), the
// same timing (40-100 rounds; least/median, then the median of the rounds'
// ratios), time against blocks of 16 in both passes, rows of 2048:
// - row blocks of one line per piece of the result (4 double, 8 single
//   values: the row buffer d, 513 KiB at 2^20 double, down to 128 KiB in
//   the second-level cache) lose: double 2^20 B2 8 1.01/1.03, 4 1.08/1.13;
//   single B2 8 1.05/1.03; double 2^16 B2 8 0.99/0.96, 2^17 1.19/1.01. d's
//   lines evicted come back from the last-level cache (which takes the
//   second level's victims), and the result's pieces 8 KiB apart are
//   written in runs of one line instead of four.
// - single precision from 2^19 takes blocks of 32 in both passes (pieces of
//   four lines, as double's blocks of 16; single's blocks of 16 wrote and
//   read runs of two): 2^19 0.77-0.93/0.90-0.91 (rounds 0.90-0.92), 2^20
//   0.88-0.93/0.91-0.93, 2^21 0.82-0.91/0.92-0.93, 2^22
//   0.91-0.93/0.93-0.95; 2^18 (2 MiB, within the last-level cache)
//   0.99/0.92 on a loaded host, 1.04/1.05 (rounds 1.035) on a quiet one, and
//   stays in blocks of 16. In BM_ComplexVs4096 (best of 3, 3 rounds
//   alternating the builds) single 2^20 0.51-0.55 -> 0.56-0.59 (medians
//   0.52-0.58 -> 0.63-0.68). Beside it at 2^20: B1 32 with B2 16
//   0.97/0.98-0.99, B1 16 with B2 32 0.94-1.04/0.91-0.99, B1 32 with B2 64 0.84-1.12/0.91-1.05,
//   B1 64 with B2 32 or 64 0.98-1.08/1.02-1.11; rows of 4096 in blocks of
//   32 2^19 0.95/1.0, 2^20 0.90/0.95, 2^21 0.87/0.91, 2^22 0.97/0.94 (0.95-1.0
//   against rows of 2048 in blocks of 32), of 1024 1.0/1.0-1.07. 2^16 and
//   2^17 (rows of 1024) keep blocks of 16: 32 and 32 1.06-1.08/1.04-1.08,
//   16 and 32 1.04-1.06/0.97-1.04, 32 and 16 1.01-1.02/1.02.
// - double keeps blocks of 16 in both passes (the base repeated in the same
//   runs moved 0.93-1.11 least, 1.0-1.01 median): 2^20 B1 32 with B2 16
//   0.97-1.0/1.02-1.07, with B2 32 0.94-0.96/1.05, B1 16 with B2 32 or 64
//   0.94-0.98/1.0-1.03, B1 8 1.11-1.14/1.17-1.22, B1 64 1.0-1.17/1.17-1.27;
//   rows of 1024 in blocks of 16 and 32 or 64 0.90-0.92/1.01-1.02, of 4096
//   in 16 and 32 0.96/1.03; 2^18, 2^19, 2^21, 2^22 B1 16 with B2 32
//   0.94-1.09/1.0-1.02, B1 32 with B2 16 or 32 0.98-1.21/1.04-1.15 (the
//   column buffers of a block, twice 264 KiB at 2^20, fill the second-level
//   cache); the columns transformed in place in their buffer (half that)
//   B1 16 0.96-1.12/1.0-1.02, B1 32 0.84-1.16/1.03-1.17.
// y's rows padded by a line in double as with the twiddled columns (the
// same bits; one plan switched call by call, 60-150 rounds): 2^19
// 0.94-0.97/0.97-0.98 (rounds 0.96-0.97), 2^20 0.97-0.99/0.96-1.04 (rounds
// 0.97), 2^18 0.99-1.02/0.99-1.0, 2^21 0.98/0.99 (0.98-0.99), 2^22
// 1.01-1.02/1.0-1.01 (the base against itself 0.97-1.02/0.99-1.01), 3 *
// 2^16 0.96/0.93-0.96, 10^6 0.94-1.0/0.98; kept for every double length of
// the form; in BM_ComplexVs4096 (best of 3, 3 rounds alternating the
// builds) double 2^20 0.54-0.59 -> 0.56-0.59 (medians 0.56-0.63 ->
// 0.62-0.68), 2^18 level. Single 2^19 and 2^20 level
// (0.97-1.02/0.98-1.0), unpadded.
// With y padded, double from 2^21 takes rows of 4096 in row blocks of 32
// (columns of 512 at 2^21, 1024 at 2^22, in blocks of 16; 60-80 rounds):
// 2^21 0.97-0.98/0.97 (rounds 0.97-0.98), 2^22 0.93/0.94-0.96 (0.94), 2^23
// 0.96/0.95 (20 rounds); rows of 4096 in blocks of 16 2^21 1.01/1.01,
// 2^22 0.97-0.98/0.96-0.98; rows of 2048 in row blocks of 32 2^21
// 0.96/1.02 (0.98), 2^22 0.97/0.97; column blocks of 8 (rows of 2048 or
// 4096) 1.05-1.10/1.06-1.11. The worst sampled error against the direct
// sum (10 outputs) 2^21 8.1e-16 -> 8.7e-16 forward, 6.5e-16 -> 5.2e-16
// backward, 2^22 4.4e-16 -> 4.5e-16 and 4.5e-16 -> 3.9e-16. In
// BM_Complex (best of 3, 3 rounds alternating the builds) 2^21 25.8-27.3 ms
// -> 25.6-25.9 ms, 2^22 55.0-56.5 ms -> 50.6-53.6 ms.
// With y padded, row blocks of 32 at 2^19 and 2^20 too (rows of 2048, the
// same bits; 80-120 rounds): 2^19 0.95-0.96/0.97 (rounds 0.97-0.98), 2^20
// 0.96-0.98/0.96-0.97 (0.97); 2^18 0.98/1.02 and stays in blocks of 16
// there. Rows of 4096 in row blocks of 32 at 2^19 1.01-1.02/1.01, 2^20
// 0.99/1.0; rows of 1024 in row blocks of 32 2^19 0.98/0.98, 2^20
// 0.99-1.0/0.99. In BM_ComplexVs4096 (best of 5, 6 rounds alternating the
// builds) double 2^20 0.59-0.62 -> 0.60-0.64. Rows of 1024 in row blocks of
// 32 at 2^18 (the worst of 124 sampled errors 7.8e-16 -> 6.1e-16 forward)
// took 0.92-0.97/0.95-0.98 (rounds 0.96) of the time, but in
// BM_ComplexVs4096 (best of 5, 8 rounds alternating the builds) 0.61-0.68
// against 0.61-0.68: not kept.
// The widths above were measured with the next block's pieces asked for in
// the gather; with both (pieces asked for in store_col_block, the widths
// and padding above) against the form before either, BM_ComplexVs4096
// (best of 3, 3 rounds alternating the builds, a loaded host): double 2^16
// 0.74-0.84 -> 0.82-0.83, 2^18 0.63-0.67 -> 0.64-0.66, 2^20 0.56-0.59 ->
// 0.58-0.63; single 2^16 0.81-0.83 -> 0.81-0.82, 2^18 0.52-0.64 ->
// 0.58-0.65, 2^20 0.52-0.53 -> 0.56-0.63.
// The huge pages on the Zen 3: with them turned off for the process
// (PR_SET_THP_DISABLE; the arrays and work of 2^20 then in 4 KiB pages, whose
// frames spread a block's row pieces over more second-level sets),
// BM_ComplexVs4096 (best of 3, two runs of 3 rounds alternating with them on,
// a loaded host) double 2^20 0.42-0.58 -> 0.36-0.46, single 2^20 0.48-0.59 ->
// 0.39-0.46: the translation misses of the column walks cost more than the
// sets gain. On that host the same build's single 2^16 (1.5 MiB of arrays,
// in the last-level cache) came out 0.55-0.70 against 0.81-0.82 in a quieter
// run: the other cores' traffic moves every length beyond the second-level
// cache by a fifth or more.
template <class T>
inline constexpr int64_t kBlockCols = sizeof(T) == 8 ? 8 : 16;
template <class T>
inline constexpr int64_t kBlockPad = 64 / (2 * sizeof(T));
inline constexpr int64_t kBlockedMin = int64_t{1} << 16;
inline constexpr int64_t kBlockStreamBytes = int64_t{8} << 20;
inline constexpr int64_t kBlockColsTwiddledBytes = int64_t{4} << 20;
template <class T>
inline constexpr int64_t kBlockStreamResultBytes = int64_t{sizeof(T) == 8 ? 2 : 4} << 20;

// Row length, width of the twiddle tables and block widths of the two passes
// (columns, rows) of the blocked form of a power of two n from kBlockedMin.
template <class T>
inline void blocked_pow2_shape(int64_t n, int64_t *n2, int64_t *group, int64_t *b1, int64_t *b2) {
  *n2 = n < (int64_t{1} << 18) ? 1024 : 2048;
  *group = *b1 = *b2 = 16;
  // Double from 2^19: rows taken in blocks of 32 (pieces of the result of
  // eight lines), from 2^21 rows of 4096 (columns of 512 at 2^21, as at
  // 2^20).
  if (sizeof(T) == 8 && n >= (int64_t{1} << 19)) *b2 = 32;
  if (sizeof(T) == 8 && n >= (int64_t{1} << 21)) *n2 = 4096;
  // Columns of at most 2^15 points (the longest single-precision lengths
  // take longer rows).
  *n2 = std::max(*n2, n >> 15);
  // Single precision from 2^19: both passes in blocks of 32 (pieces of four
  // lines, as double's blocks of 16), the tables still of 16 (same bits).
  if (sizeof(T) == 4 && n >= (int64_t{1} << 19)) *b1 = *b2 = 32;
}

inline int factor_radices(int64_t n, int32_t *rad);
template <class T>
bool uses_split(int64_t n, int64_t batch);

// Double columns in split form take their twiddle factors in their last
// pass (exec_blocked_cols, fft_blocked_side.cpp).
template <class T>
bool blocked_cols_twiddled(int64_t n, int64_t n1) {
  return uses_split<T>(n1, 1) && n * 2 * int64_t{sizeof(T)} < kBlockColsTwiddledBytes;
}

// The (group, cols_block, rows_block) triples exec_blocked (fft_blocked.h)
// has loops for; a shape outside them leaves the blocked form.
// Pitch of the rows of the blocked form's intermediate y: padded by a line
// in double (fft_blocked.h).
template <class T>
constexpr int64_t blocked_y_pitch(int64_t n2) {
  return sizeof(T) == 8 ? n2 + kBlockPad<T> : n2;
}

template <class T>
constexpr bool blocked_widths_built(int64_t g, int64_t b1, int64_t b2) {
  if constexpr (sizeof(T) == 8)
    return (g == 8 && b1 == 8 && b2 == 8) || (g == 16 && b1 == 16 && (b2 == 16 || b2 == 32));
  else
    return g == 16 && ((b1 == 16 && b2 == 16) || (b1 == 32 && b2 == 32));
}

// n = n1 * n2 in the blocked form, with its block widths, or false.
template <class T>
bool blocked_split(int64_t n, int64_t batch, int64_t *n1, int64_t *n2, int64_t *group = nullptr,
                   int64_t *b1 = nullptr, int64_t *b2 = nullptr) {
  if (batch != 1 || n < kBlockedMin) return false;
  int64_t g = kBlockCols<T>, w1 = g, w2 = g;
  bool ok = true;
  if ((n & (n - 1)) == 0) {
    blocked_pow2_shape<T>(n, n2, &g, &w1, &w2);
    *n1 = n / *n2;
    // The double columns read in place take blocks of the tables' width.
    if (blocked_cols_twiddled<T>(n, *n1)) w1 = g;
  } else {
    int32_t rad[kMaxStages];
    ok = factor_radices(n, rad) != 0 && four_step_split(n, g, n1, n2);
  }
  ok = ok && blocked_widths_built<T>(g, w1, w2);
  if (ok && group) *group = g;
  if (ok && b1) *b1 = w1;
  if (ok && b2) *b2 = w2;
  return ok;
}

template <class T>
int64_t four_step_batch(int64_t n, int64_t *n1, int64_t *n2) {
  if (n < kFourStepMin || blocked_split<T>(n, 1, n1, n2)) return 0;
  if (four_step_split(n, kFourBatch<T>, n1, n2)) return kFourBatch<T>;
  if (outer_tw_radix<T>(n) != 0) return 0;
  int64_t twos = 1;
  while (n % (2 * twos) == 0) twos *= 2;
  for (int64_t b = kFourBatch<T> / 2; b >= kFourBatchMin<T>; b /= 2)
    if (twos / b >= b && four_step_split(n, b, n1, n2, twos / b)) return b;
  return 0;
}

// Radices of n in stage order, or 0 when n has a prime factor above the
// largest odd radix.
//
// Powers of two: radix 8 (a butterfly that stays within the vector registers)
// after the remaining factor 2, 4 or 16 (as 4 * 4), so that the last stage,
// which needs no twiddles, is a radix-8 one.
//
// Other lengths: every stage is one pass over the data with its twiddle
// products, so the factors are joined into the composite radices that have
// straight-line butterflies (3 * 3 = 9, 2 * 5 = 10, 2 * 3 = 6, 3 * 5 = 15);
// these stages run largest radix first, the others after it in ascending
// order (for odd lengths the untwiddled last stage has the second largest
// radix), and
// the rest of the power of two, split as above, comes last. The benchmark
// measured this against the primes one by one and other orders: fewer passes
// win by 1.5-2x; largest-first is up to 10% faster than ascending for two
// floats per vector and even for doubles; the ascending tail after it gains
// 3-4% over a descending one at 1001, 2310 and 30030 (7 * 11 * 13 runs as
// 13, 7, 11); radix 25 and the power-of-two radices ahead of the odd ones
// are slower.
inline int pow2_radices(int e, int32_t *rad) {
  int cnt = 0;
  if (e == 12) {
    // 4096 as 4 * 4 * 4 * 8 * 8: one pass more than four radix-8 ones, yet
    // 4-10% faster in both precisions (and for the real length 8192), since
    // those long-stride radix-8 stages stall on the data leaving the
    // first-level cache.
    rad[0] = rad[1] = rad[2] = 4;
    rad[3] = rad[4] = 8;
    return 5;
  }
  if (e % 3 == 1 && e >= 4) {
    rad[cnt++] = 4;
    rad[cnt++] = 4;
  } else if (e % 3 == 1) {
    rad[cnt++] = 2;
  }
  if (e % 3 == 2) rad[cnt++] = 4;
  for (int i = 0; i < (e % 3 == 1 && e >= 4 ? e / 3 - 1 : e / 3); ++i) rad[cnt++] = 8;
  return cnt;
}

// Double powers of two in split form (fft_split.h), passes in the order of
// split::plan_of.
//
// The other double lengths stay on the interleaved stage passes: the split
// form for them (real parts in the first half of the buffer, imaginary parts
// in the second, the generated odd butterflies on split operands, each
// butterfly as its real-output and imaginary-output halves to fit the
// registers, compile-time strides) measured 20-30% slower at 1001 = 13*7*11
// and slower at 60, 1000, 2310 and 10000. An odd radix spends few exchanges
// (6 in the 13-point butterfly, beside its 129 additions and
// multiplications), so the split form saves little, while a first pass of
// odd radix must scatter its outputs one double at a time and every pass of
// odd stride ends its rows with a lone butterfly.
inline constexpr int64_t kSplitMin = 64;

template <class T>
bool uses_split(int64_t n, int64_t batch) {
  return std::is_same_v<T, double> && batch == 1 && n >= kSplitMin && n < kFourStepMin &&
         (n & (n - 1)) == 0;
}

inline int factor_radices(int64_t n, int32_t *rad) {
  int e = 0;
  while (n % 2 == 0) {
    n /= 2;
    ++e;
  }
  if (n == 1) return pow2_radices(e, rad);
  // Odd primes in ascending order.
  int32_t odd[kMaxStages];
  int no = 0;
  for (int64_t p = 3; n > 1; p += 2) {
    while (n % p == 0) {
      if (p > kMaxOddRadix) return 0;
      odd[no++] = static_cast<int32_t>(p);
      n /= p;
    }
    if (p * p > n && n > 1) {
      if (n > kMaxOddRadix) return 0;
      odd[no++] = static_cast<int32_t>(n);
      n = 1;
    }
  }
  int threes = 0, fives = 0, cnt = 0;
  for (int i = 0; i < no; ++i) {
    if (odd[i] == 3) ++threes;
    else if (odd[i] == 5) ++fives;
    else rad[cnt++] = odd[i];
  }
  for (; threes >= 2; threes -= 2) rad[cnt++] = 9;
  for (; fives > 0 && e > 0; --fives, --e) rad[cnt++] = 10;
  if (threes && e > 0) {
    rad[cnt++] = 6;
    threes = 0;
    --e;
  }
  if (threes && fives) {
    rad[cnt++] = 15;
    threes = 0;
    --fives;
  }
  for (; fives > 0; --fives) rad[cnt++] = 5;
  if (threes) rad[cnt++] = 3;
  // Descending order (insertion sort: a few entries), then the entries after
  // the first reversed; the rest of the power of two after them.
  for (int i = 1; i < cnt; ++i)
    for (int j = i; j > 0 && rad[j - 1] < rad[j]; --j) std::swap(rad[j - 1], rad[j]);
  for (int i = 1, j = cnt - 1; i < j; ++i, --j) std::swap(rad[i], rad[j]);
  if (e > 0) cnt += pow2_radices(e, rad + cnt);
  return cnt;
}

inline int64_t gcd64(int64_t a, int64_t b) {
  while (b) {
    const int64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// v^-1 mod m for v coprime to m (m small: a search).
inline int64_t inverse_mod(int64_t v, int64_t m) {
  v %= m;
  for (int64_t i = 1; i < m; ++i)
    if (v * i % m == 1) return i;
  return 0;
}

// Lengths below kPfaMax whose radices are pairwise coprime (1001 =
// 13 * 7 * 11, 2310 = 11 * 3 * 7 * 10, 4095 = 13 * 5 * 7 * 9) run the
// coprime-factor form: with the input read at index
// sum_i (n/r_i) j_i mod n and the output written at the k with k = k_i mod r_i
// (Chinese remainders), the transform is the product of the r_i-point ones
// with no twiddle products between the passes. The passes keep the stage
// order and addressing of the others; the first gathers and the last
// scatters through index tables. Measured against the twiddled passes in
// double (ratio to the nearest power of two, same runs): 1001 0.71-0.76
// against 0.56-0.60, 2310 0.79-0.86 against 0.69, 4095 0.78-0.85 against
// 0.64. From kPfaMax up
// the gathers and scatters run over arrays beyond the second-level cache and
// lose: 30030 0.63-0.68 against 0.69-0.73 with twiddles (prefetching the
// gathered points a few butterflies ahead did not help).
inline constexpr int64_t kPfaMax = 16384;

template <class T>
bool pfa_plan(int64_t n, int64_t batch, const int32_t *rad, int cnt) {
  if (batch != 1 || cnt < 2 || n >= kPfaMax) return false;
  // Two complex floats per vector: the first pass gathers and the last
  // scatters one complex value per move, twice the moves of the twiddled
  // passes there. On the 32 KiB first-level cache where the form was first
  // measured, 2310 (last radix 10) came out 4-10% slower, so floats took it
  // for odd lengths only; on the 48 KiB one it wins for even lengths too
  // (time against the twiddled passes, best of 8 interleaved runs, one
  // core): 2310 0.80, 546 0.79, 770 0.82, 2002 0.85, 6006 0.83, 8008 0.92,
  // 60 and 84 level. Moving the even radix first, so that every later pass
  // has an even stride, did not pay (2310 0.97, 2002 1.03, 6006 1.08).
  for (int i = 0; i < cnt; ++i) {
    // Only radices with straight-line butterflies (not the generic odd one).
    if (rad[i] > 15 || rad[i] == 14) return false;
    for (int j = i + 1; j < cnt; ++j)
      if (gcd64(rad[i], rad[j]) != 1) return false;
  }
  return true;
}

inline int64_t pow2_at_least(int64_t v) {
  int64_t m = 1;
  while (m < v) m *= 2;
  return m;
}

// Mid lengths of a radix and a coprime-factor length (fft_pfa_outer.h).
template <class T>
bool outer_split(int64_t n, int64_t batch, int64_t *r, int64_t *n2);
template <class T>
bool outer_twiddled_split(int64_t n, int64_t batch, int64_t *r, int64_t *n2);
inline constexpr int64_t kOuterTwB = 16;

// True when a plan of length n runs in one of the two-pass forms (which read
// and write split arrays themselves).
template <class T>
bool uses_four_step(int64_t n) {
  int32_t rad[kMaxStages];
  int64_t n1, n2;
  return factor_radices(n, rad) != 0 &&
         (blocked_split<T>(n, 1, &n1, &n2) || four_step_batch<T>(n, &n1, &n2) != 0);
}

// Work buffer (in complex values) of one execution of a plan of length n
// (batch interleaved transforms).
template <class T>
int64_t cplan_work_complex(int64_t n, int64_t batch = 1) {
  if (n <= 1) return 0;
  int32_t rad[kMaxStages];
  if (factor_radices(n, rad) == 0) {
    const int64_t M = pow2_at_least(2 * n - 1);
    return M + cplan_work_complex<T>(M);
  }
  int64_t n1, n2, g, b1, b2;
  if (blocked_split<T>(n, batch, &n1, &n2, &g, &b1, &b2)) {
    // y, the column and row buffers and the plans' work.
    const int64_t q1 = n1 + kBlockPad<T>, q2 = n2 + kBlockPad<T>;
    // y's rows padded in double; twiddled columns: the column passes
    // alternating between two halves of the plans' work (exec_blocked_cols).
    const bool tw = blocked_cols_twiddled<T>(n, n1);
    const int64_t ny = blocked_y_pitch<T>(n2), cols = tw ? 2 * n1 + split::kSlide : 0;
    return n1 * ny + b1 * q1 + std::max(b1 * q1, b2 * q2) +
           std::max({cols, cplan_work_complex<T>(n1), cplan_work_complex<T>(n2)});
  }
  if (uses_split<T>(n, batch) && split::slides(n)) return n + split::kSlide;
  if (batch == 1) {
    if (const int64_t B = four_step_batch<T>(n, &n1, &n2)) return n + 2 * n2 * B;
  }
  if (outer_twiddled_split<T>(n, batch, &n1, &n2)) return n + n2 + cplan_work_complex<T>(n2);
  if (outer_split<T>(n, batch, &n1, &n2)) return n + 2 * n2;
  return n * batch;
}

template <class T>
void set_pair(T *p, long double c, long double s) {
  p[0] = static_cast<T>(c);
  p[1] = static_cast<T>(s);
}
// The same into the pair layout of the split form (the imaginary part two
// values on).
template <class T>
void set_split_pair(T *p, long double c, long double s) {
  p[0] = static_cast<T>(c);
  p[2] = static_cast<T>(s);
}

// Builds (or, with a counting arena, only sizes) a complex plan of length n.
// The chirp spectrum of Bluestein's method needs a run of the inner plan; its
// scratch is `tmp` (at least cplan_work_complex(M) complex values), only
// touched when building.
template <class T>
void build_cplan(CPlan<T> *P, int64_t n, Arena &A, T *tmp, int64_t batch = 1);

template <class T>
void exec_cplan(const CPlan<T> &P, const T *src, T *dst, T *work, bool fwd);
template <class T>
void exec_outer(const CPlan<T> &P, const T *src, T *dst, T *work, bool fwd);
template <class T, bool F>
void run_stage(const Stage<T> &st, const T *x, T *y);
template <class T>
void exec_four_step(const CPlan<T> &P, const T *src, T *dst, T *work, bool fwd);
template <class T>
struct SplitIo;
template <class T>
void exec_blocked(const CPlan<T> &P, const T *src, T *dst, const SplitIo<T> *sp, T *work, bool fwd);
template <class T>
void exec_four_step_any(const CPlan<T> &P, const T *src, T *dst, const SplitIo<T> *sp, T *work,
                        bool fwd);

template <class T>
void build_cplan(CPlan<T> *P, int64_t n, Arena &A, T *tmp, int64_t batch) {
  constexpr int L = Simd<T>::L;
  const bool real_build = A.base != nullptr;
  int32_t rad[kMaxStages];
  const int cnt = n > 1 ? factor_radices(n, rad) : 0;
  if (real_build) {
    std::memset(static_cast<void *>(P), 0, sizeof(CPlan<T>));
    P->n = n;
    P->batch = static_cast<int32_t>(batch);
  }
  int64_t n1, n2, Bc, B1, B2;
  if (blocked_split<T>(n, batch, &n1, &n2, &Bc, &B1, &B2)) {
    auto *p1 = static_cast<CPlan<T> *>(A.take(sizeof(CPlan<T>)));
    auto *p2 = static_cast<CPlan<T> *>(A.take(sizeof(CPlan<T>)));
    build_cplan(p1, n1, A, tmp);
    build_cplan(p2, n2, A, tmp);
    // The twiddled columns read their factors from tw5a and tw5b only.
    const bool cols_tw = blocked_cols_twiddled<T>(n, n1);
    T *twa = static_cast<T *>(A.take(2 * n1 * (n2 / Bc) * sizeof(T)));
    T *twb = static_cast<T *>(A.take(2 * n1 * Bc * sizeof(T)));
    T *tw4a = cols_tw ? nullptr : twa, *tw4b = cols_tw ? nullptr : twb;
    T *tw5a = cols_tw ? twa : nullptr, *tw5b = cols_tw ? twb : nullptr;
    const RootTable roots(n, A);
    if (!real_build) return;
    P->tw5a = tw5a;
    P->tw5b = tw5b;
    P->four = 2;
    P->n1 = n1;
    P->n2 = n2;
    P->group = static_cast<int32_t>(Bc);
    P->cols_block = static_cast<int32_t>(B1);
    P->rows_block = static_cast<int32_t>(B2);
    P->p1 = p1;
    P->p2 = p2;
    P->tw4a = tw4a;
    P->tw4b = tw4b;
    for (int64_t k1 = 0; k1 < n1; ++k1) {
      for (int64_t jb = 0; jb < n2 / Bc; ++jb) {
        long double c, sn;
        roots.at(k1 * jb * Bc, &c, &sn);
        if (tw5a)
          set_split_pair(tw5a + 2 * (jb * n1 + (k1 & ~int64_t{1})) + (k1 & 1), c, sn);
        else
          set_pair(tw4a + 2 * (jb * n1 + k1), c, sn);
      }
      for (int64_t b = 0; b < Bc; ++b) {
        long double c, sn;
        roots.at(k1 * b, &c, &sn);
        if (tw5b)
          set_split_pair(tw5b + 2 * (b * n1 + (k1 & ~int64_t{1})) + (k1 & 1), c, sn);
        else
          set_pair(tw4b + 2 * (k1 * Bc + b), c, sn);
      }
    }
    return;
  }
  const int64_t B = cnt > 0 && batch == 1 ? four_step_batch<T>(n, &n1, &n2) : 0;
  if (B) {
    auto *p1 = static_cast<CPlan<T> *>(A.take(sizeof(CPlan<T>)));
    auto *p2 = static_cast<CPlan<T> *>(A.take(sizeof(CPlan<T>)));
    build_cplan(p1, n1, A, tmp, B);
    build_cplan(p2, n2, A, tmp, B);
    T *tw4a = static_cast<T *>(A.take(2 * n1 * (n2 / B) * sizeof(T)));
    T *tw4b = static_cast<T *>(A.take(2 * n1 * B * sizeof(T)));
    const RootTable roots(n, A);
    if (!real_build) return;
    P->four = 1;
    P->n1 = n1;
    P->n2 = n2;
    P->p1 = p1;
    P->p2 = p2;
    P->tw4a = tw4a;
    P->tw4b = tw4b;
    for (int64_t k1 = 0; k1 < n1; ++k1) {
      for (int64_t jb = 0; jb < n2 / B; ++jb) {
        long double c, sn;
        roots.at(k1 * jb * B, &c, &sn);
        set_pair(tw4a + 2 * (k1 * (n2 / B) + jb), c, sn);
      }
      for (int64_t b = 0; b < B; ++b) {
        long double c, sn;
        roots.at(k1 * b, &c, &sn);
        set_pair(tw4b + 2 * (k1 * B + b), c, sn);
      }
    }
    return;
  }
  if (outer_twiddled_split<T>(n, batch, &n1, &n2)) {
    auto *p2 = static_cast<CPlan<T> *>(A.take(sizeof(CPlan<T>)));
    build_cplan(p2, n2, A, tmp);
    const int64_t nb = (n2 + kOuterTwB - 1) / kOuterTwB;
    T *twa = static_cast<T *>(A.take(2 * nb * n1 * sizeof(T)));
    T *twb = static_cast<T *>(A.take(2 * n1 * kOuterTwB * sizeof(T)));
    const RootTable roots(n, A);
    if (!real_build) return;
    P->outer = 2;
    P->n1 = n1;
    P->n2 = n2;
    P->p2 = p2;
    P->tw4a = twa;
    P->tw4b = twb;
    for (int64_t jb = 0; jb < nb; ++jb)
      for (int64_t k1 = 0; k1 < n1; ++k1) {
        long double c, sn;
        roots.at(k1 * jb * kOuterTwB % n, &c, &sn);
        set_pair(twa + 2 * (jb * n1 + k1), c, sn);
      }
    for (int64_t k1 = 0; k1 < n1; ++k1)
      for (int64_t b = 0; b < kOuterTwB; ++b) {
        long double c, sn;
        roots.at(k1 * b, &c, &sn);
        set_pair(twb + 2 * (k1 * kOuterTwB + b), c, sn);
      }
    return;
  }
  if (outer_split<T>(n, batch, &n1, &n2)) {
    auto *p2 = static_cast<CPlan<T> *>(A.take(sizeof(CPlan<T>)));
    build_cplan(p2, n2, A, tmp);
    auto *imap = static_cast<int32_t *>(A.take(n1 * n1 * static_cast<int64_t>(sizeof(int32_t))));
    auto *omap = static_cast<int32_t *>(A.take(n * static_cast<int64_t>(sizeof(int32_t))));
    if (!real_build) return;
    P->outer = 1;
    P->n1 = n1;
    P->n2 = n2;
    P->p2 = p2;
    P->imap = imap;
    P->omap = omap;
    const int64_t d = n2 % n1, b = inverse_mod(n1, n2);
    for (int64_t s = 0; s < n1; ++s)
      for (int64_t u = 0; u < n1; ++u)
        imap[s * n1 + (s + d * u) % n1] = static_cast<int32_t>(2 * n2 * u);
    // Row m holds k1 = m * n2 mod n1; inner output m2 goes to
    // k1 + n1 * ((m2 - b * k1) mod n2).
    const int32_t *sca = p2->st[p2->nst - 1].map;
    for (int64_t m = 0; m < n1; ++m) {
      const int64_t k1 = m * n2 % n1, sh = b * k1 % n2;
      for (int64_t i = 0; i < n2; ++i) {
        const int64_t m2 = sca[i] / 2;
        omap[m * n2 + i] = static_cast<int32_t>(2 * (k1 + n1 * ((m2 - sh + n2) % n2)));
      }
    }
    return;
  }
  if (n > 1 && cnt == 0) {
    const int64_t M = pow2_at_least(2 * n - 1);
    auto *sub = static_cast<CPlan<T> *>(A.take(sizeof(CPlan<T>)));
    build_cplan(sub, M, A, tmp);
    T *chirp = static_cast<T *>(A.take(2 * n * sizeof(T)));
    T *bk = static_cast<T *>(A.take(2 * M * sizeof(T)));
    const RootTable roots(2 * n, A);
    if (!real_build) return;
    P->blue = 1;
    P->M = M;
    P->sub = sub;
    P->chirp = chirp;
    P->bk = bk;
    for (int64_t j = 0; j < n; ++j) {
      long double c, s;
      const int64_t t = static_cast<int64_t>((static_cast<unsigned __int128>(j) * j) % (2 * n));
      roots.at(t, &c, &s);
      set_pair(chirp + 2 * j, c, s);
    }
    // b_m = conj(chirp_|m|) at m and M - m, zero between; bk = DFT(b)/M.
    for (int64_t k = 0; k < 2 * M; ++k) bk[k] = T(0);
    const long double inv = 1.0L / static_cast<long double>(M);
    for (int64_t j = 0; j < n; ++j) {
      long double c, s;
      const int64_t t = static_cast<int64_t>((static_cast<unsigned __int128>(j) * j) % (2 * n));
      roots.at(t, &c, &s);
      set_pair(bk + 2 * j, c * inv, -s * inv);
      if (j > 0) set_pair(bk + 2 * (M - j), c * inv, -s * inv);
    }
    exec_cplan(*sub, bk, bk, tmp, true);
    return;
  }
  if (uses_split<T>(n, batch)) {
    int e = 0;
    while ((int64_t{1} << e) < n) ++e;
    const split::Plan sp = split::plan_of(e);
    const int ns = sp.cnt;
    for (int i = 0; i < ns; ++i) rad[i] = sp.r[i];
    const RootTable roots(n, A);
    if (real_build) {
      P->nst = ns;
      P->split = 1;
      split::passes<true, false>(e, P->sfn[0]);
      split::passes<true, true>(e, P->sfn[1]);
      split::passes<false, false>(e, P->sfn[2]);
      split::passes<false, true>(e, P->sfn[3]);
      split::split_io<true, false>(e, &P->sfirst[0], &P->slast[0]);
      split::split_io<true, true>(e, &P->sfirst[1], &P->slast[1]);
      split::split_io<false, false>(e, &P->sfirst[2], &P->slast[2]);
      split::split_io<false, true>(e, &P->sfirst[3], &P->slast[3]);
    }
    int64_t ncur = n;
    for (int i = 0; i < ns; ++i) {
      const int r = rad[i];
      const int64_t m = ncur / r, s = n / ncur;
      T *tw = nullptr;
      // First stage: per pair of p and k, (wr(p), wr(p+1), wi(p), wi(p+1));
      // middle stages: per p and k, (wr, wr, wi, wi).
      if (m > 1) tw = static_cast<T *>(A.take(4 * (s == 1 ? m / 2 : m) * (r - 1) * sizeof(T)));
      if (real_build) {
        Stage<T> &st = P->st[i];
        st.r = r;
        st.m = m;
        st.s = s;
        st.tw = tw;
        st.cs = nullptr;
        if (tw && s == 1) {
          for (int64_t p = 0; p < m; ++p)
            for (int k = 1; k < r; ++k) {
              long double c, sn;
              roots.at(p * k, &c, &sn);
              T *e4 = tw + 4 * ((p / 2) * (r - 1) + k - 1) + (p % 2);
              e4[0] = static_cast<T>(c);
              e4[2] = static_cast<T>(sn);
            }
        } else if (tw) {
          for (int64_t p = 0; p < m; ++p)
            for (int k = 1; k < r; ++k) {
              long double c, sn;
              roots.at(p * k * s, &c, &sn);
              T *e4 = tw + 4 * (p * (r - 1) + k - 1);
              e4[0] = e4[1] = static_cast<T>(c);
              e4[2] = e4[3] = static_cast<T>(sn);
            }
        }
      }
      ncur = m;
    }
    return;
  }
  if (real_build) {
    P->nst = cnt;
    if (batch == 1) direct_forms<T>(n, P->direct);
  }
  if (pfa_plan<T>(n, batch, rad, cnt)) {
    auto *gat = static_cast<int32_t *>(A.take(n * static_cast<int64_t>(sizeof(int32_t))));
    auto *sca = static_cast<int32_t *>(A.take(n * static_cast<int64_t>(sizeof(int32_t))));
    if (!real_build) return;
    int64_t ncur = n;
    for (int i = 0; i < cnt; ++i) {
      Stage<T> &st = P->st[i];
      st.r = rad[i];
      st.m = ncur / rad[i];
      st.s = n / ncur;
      st.pfa = 1;
      ncur = st.m;
    }
    P->st[0].map = gat;
    P->st[cnt - 1].map = sca;
    // Digits j_i (radix r_i, the first most significant) of the first pass's
    // position u = sum_i j_i m_i, m_i = n / (r_1 ... r_i); output position
    // v = sum_i k_i (r_1 ... r_(i-1)) of the last pass.
    // e_i = 1 mod r_i and 0 mod the other radices: the output index of the
    // digits k_i is sum_i k_i e_i mod n.
    int64_t e[kMaxStages];
    for (int i = 0; i < cnt; ++i) {
      const int64_t c = n / rad[i];
      int64_t inv = 1;
      while ((c % rad[i]) * inv % rad[i] != 1) ++inv;
      e[i] = c * inv % n;
    }
    const int64_t m1 = n / rad[0], sl = n / rad[cnt - 1];
    int32_t dig[kMaxStages] = {};
    for (int64_t it = 0; it < n; ++it) {
      int64_t src = 0, out = 0, u = 0, v = 0, place = 1, mi = n;
      for (int i = 0; i < cnt; ++i) {
        src = (src + (n / rad[i]) * dig[i]) % n;
        out = (out + e[i] * dig[i]) % n;
        mi /= rad[i];
        u += dig[i] * mi;
        v += dig[i] * place;
        place *= rad[i];
      }
      // First pass: position u = p + j m_1, j its first digit; entry [p][j].
      gat[(u % m1) * rad[0] + u / m1] = static_cast<int32_t>(2 * src);
      // Last pass: position v = q + s k, k its last digit; entry [q][k].
      sca[(v % sl) * rad[cnt - 1] + v / sl] = static_cast<int32_t>(2 * out);
      for (int i = cnt - 1; i >= 0; --i) {  // next digit tuple
        if (++dig[i] < rad[i]) break;
        dig[i] = 0;
      }
    }
    return;
  }
  const RootTable roots(n, A);
  int64_t ncur = n;
  for (int i = 0; i < cnt; ++i) {
    const int r = rad[i];
    const int64_t m = ncur / r, s = n / ncur * batch;
    T *tw = nullptr, *cs = nullptr;
    if (m > 1) {
      const int64_t cntw = (s == 1 ? (m + L - 1) / L : m) * (r - 1);
      tw = static_cast<T *>(A.take(4 * L * cntw * sizeof(T)));
    }
    const bool generic = r > 16 || r == 14;
    const int h = (r - 1) / 2;
    if (generic) cs = static_cast<T *>(A.take(2 * h * h * sizeof(T)));
    if (real_build) {
      Stage<T> &st = P->st[i];
      st.r = r;
      st.m = m;
      st.s = s;
      st.tw = tw;
      st.cs = cs;
      if (tw) {
        // Expanded pairs: w0 = (wr, wr) and w1 = (-wi, wi) for each lane.
        auto put = [&](int64_t idx, int lane, long double c, long double sn) {
          T *e = tw + 4 * L * idx + 2 * lane;
          e[0] = e[1] = static_cast<T>(c);
          e[2 * L] = static_cast<T>(-sn);
          e[2 * L + 1] = static_cast<T>(sn);
        };
        const int64_t stride = s / batch;
        if (s == 1) {
          const int64_t groups = (m + L - 1) / L;
          for (int64_t g = 0; g < groups; ++g)
            for (int k = 1; k < r; ++k)
              for (int l = 0; l < L; ++l) {
                const int64_t p = g * L + l;
                long double c = 0, sn = 0;
                if (p < m) roots.at(p * k * stride, &c, &sn);
                put(g * (r - 1) + k - 1, l, c, sn);
              }
        } else {
          for (int64_t p = 0; p < m; ++p)
            for (int k = 1; k < r; ++k) {
              long double c, sn;
              roots.at(p * k * stride, &c, &sn);
              for (int l = 0; l < L; ++l) put(p * (r - 1) + k - 1, l, c, sn);
            }
        }
      }
      if (cs) {
        for (int k = 1; k <= h; ++k)
          for (int j = 1; j <= h; ++j) {
            long double c, sn;
            unit_root(static_cast<int64_t>(j) * k, r, &c, &sn);
            cs[(k - 1) * h + j - 1] = static_cast<T>(c);
            cs[h * h + (k - 1) * h + j - 1] = static_cast<T>(-sn);  // sin(2 pi jk/r)
          }
      }
    }
    ncur = m;
  }
}

// One stage pass of radix R (0: the generic odd radix), defined in
// fft_stages.h and instantiated by the fft_stages_*.cpp files, a few radices
// each.
template <class T, int R, bool F>
void stage_of(const Stage<T> &st, const T *x, T *y);

template <class T, bool F>
void run_stage(const Stage<T> &st, const T *x, T *y) {
  switch (st.r) {
    case 2: stage_of<T, 2, F>(st, x, y); break;
    case 3: stage_of<T, 3, F>(st, x, y); break;
    case 4: stage_of<T, 4, F>(st, x, y); break;
    case 5: stage_of<T, 5, F>(st, x, y); break;
    case 6: stage_of<T, 6, F>(st, x, y); break;
    case 7: stage_of<T, 7, F>(st, x, y); break;
    case 8: stage_of<T, 8, F>(st, x, y); break;
    case 9: stage_of<T, 9, F>(st, x, y); break;
    case 10: stage_of<T, 10, F>(st, x, y); break;
    case 11: stage_of<T, 11, F>(st, x, y); break;
    case 12: stage_of<T, 12, F>(st, x, y); break;
    case 13: stage_of<T, 13, F>(st, x, y); break;
    case 15: stage_of<T, 15, F>(st, x, y); break;
    case 16: stage_of<T, 16, F>(st, x, y); break;
    default: stage_of<T, 0, F>(st, x, y); break;
  }
}

template <class T>
void copy_complex(const T *src, T *dst, int64_t n) {
  if (src != dst) std::memmove(static_cast<void *>(dst), src, 2 * n * sizeof(T));
}

// Bluestein: y_k = c_k * sum_j (x_j c_j) conj(c_{k-j}), the sum a cyclic
// convolution of length M done with two power-of-two transforms. The backward
// set uses the conjugate chirp and the spectrum conj(bk[-k]).
template <class T>
void exec_bluestein(const CPlan<T> &P, const T *src, T *dst, T *work, bool fwd) {
  using S = Simd1<T>;
  using V = typename S::V;
  const int64_t n = P.n, M = P.M;
  T *a = work, *scratch = work + 2 * M;
  const V sg = fwd ? S::neg_re() : S::neg_im();
  for (int64_t j = 0; j < n; ++j) {
    V w0, w1;
    S::tw_bcast(P.chirp + 2 * j, sg, w0, w1);
    S::store(a + 2 * j, S::cmul(S::load(src + 2 * j), w0, w1));
  }
  std::memset(static_cast<void *>(a + 2 * n), 0, 2 * (M - n) * sizeof(T));
  exec_cplan(*P.sub, a, a, scratch, true);
  if (fwd) {
    for (int64_t k = 0; k < M; ++k) {
      V w0, w1;
      S::tw_bcast(P.bk + 2 * k, S::neg_re(), w0, w1);
      S::store(a + 2 * k, S::cmul(S::load(a + 2 * k), w0, w1));
    }
  } else {
    for (int64_t k = 0; k < M; ++k) {
      V w0, w1;
      S::tw_bcast(P.bk + 2 * ((M - k) & (M - 1)), S::neg_im(), w0, w1);
      S::store(a + 2 * k, S::cmul(S::load(a + 2 * k), w0, w1));
    }
  }
  exec_cplan(*P.sub, a, a, scratch, false);
  for (int64_t k = 0; k < n; ++k) {
    V w0, w1;
    S::tw_bcast(P.chirp + 2 * k, sg, w0, w1);
    S::store(dst + 2 * k, S::cmul(S::load(a + 2 * k), w0, w1));
  }
}

// Long lengths in two passes. Pass 1, per block of B columns j2: gather the
// columns (length n1, stride n2) interleaved into a cache-resident buffer,
// transform them together, multiply by w_n^{j2*k1} and store them to the
// intermediate y. Pass 2, per block of B rows k1: gather the rows
// interleaved, transform them together (length n2) and store the results at
// X[k1 + n1*k2], B consecutive values at a time.
template <class T>
void exec_four_step(const CPlan<T> &P, const T *src, T *dst, T *work, bool fwd) {
  exec_four_step_any<T>(P, src, dst, nullptr, work, fwd);
}

// Split arrays for the two-pass form: real and imaginary parts of source and
// destination, read in pass 1 and written in pass 2 without an interleaved copy.
template <class T>
struct SplitIo {
  const T *sr, *si;
  T *dr, *di;
};

template <class T>
void exec_four_step_any(const CPlan<T> &P, const T *src, T *dst, const SplitIo<T> *sp, T *work,
                        bool fwd) {
  if (P.four == 2) {
    exec_blocked<T>(P, src, dst, sp, work, fwd);
    return;
  }
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::L;
  const int64_t B = P.p1->batch;
  const int64_t n = P.n, n1 = P.n1, n2 = P.n2;
  T *y = work, *buf = work + 2 * n, *scr = buf + 2 * n2 * B;
  const V sg = fwd ? S::neg_re() : S::neg_im();
  for (int64_t j2 = 0; j2 < n2; j2 += B) {
    if (sp) {
      for (int64_t j1 = 0; j1 < n1; ++j1)
        for (int64_t b = 0; b < B; ++b) {
          buf[2 * (B * j1 + b)] = sp->sr[j2 + n2 * j1 + b];
          buf[2 * (B * j1 + b) + 1] = sp->si[j2 + n2 * j1 + b];
        }
    } else {
      // The rows are n2 values apart, beyond the reach of the hardware
      // prefetchers: ask for the next block's part of each row while copying.
      const bool more = j2 + B < n2;
      for (int64_t j1 = 0; j1 < n1; ++j1) {
        const T *row = src + 2 * (j2 + n2 * j1);
        if (more) {
          _mm_prefetch(reinterpret_cast<const char *>(row + 2 * B), _MM_HINT_T0);
          _mm_prefetch(reinterpret_cast<const char *>(row + 2 * B) + 64, _MM_HINT_T0);
        }
        std::memcpy(buf + 2 * B * j1, row, 2 * B * sizeof(T));
      }
    }
    exec_cplan(*P.p1, buf, buf, scr, fwd);
    // The intermediate is kept in blocks: column block j2/B holds, row by
    // row, the B values of rows k1 = 0 .. n1-1, so this pass writes it
    // sequentially and pass 2 reads B x B tiles.
    for (int64_t k1 = 0; k1 < n1; ++k1) {
      V a0, a1;
      S::tw_bcast(P.tw4a + 2 * (k1 * (n2 / B) + j2 / B), S::neg_re(), a0, a1);
      const T *wb = P.tw4b + 2 * k1 * B;
      T *yo = y + 2 * (j2 * n1 + k1 * B);
      const T *bi = buf + 2 * B * k1;
      for (int64_t b = 0; b < B; b += L) {
        V w0, w1;
        S::expand(S::cmul(S::load(wb + 2 * b), a0, a1), sg, w0, w1);
        S::store(yo + 2 * b, S::cmul(S::load(bi + 2 * b), w0, w1));
      }
    }
  }
  for (int64_t k1 = 0; k1 < n1; k1 += B) {
    const bool more = k1 + B < n1;
    for (int64_t j2 = 0; j2 < n2; j2 += B) {
      const T *tile = y + 2 * (j2 * n1 + k1 * B);
      if (more) {  // the next block's tile, B*B values further on
        const char *next = reinterpret_cast<const char *>(tile + 2 * B * B);
        for (int64_t off = 0; off < static_cast<int64_t>(2 * B * B * sizeof(T)); off += 64)
          _mm_prefetch(next + off, _MM_HINT_T0);
      }
      for (int64_t r = 0; r < B; ++r)
        for (int64_t b = 0; b < B; ++b)
          S::store1(buf + 2 * (r + B * (j2 + b)), S::load1(tile + 2 * (r * B + b)));
    }
    exec_cplan(*P.p2, buf, buf, scr, fwd);
    if (sp) {
      for (int64_t k2 = 0; k2 < n2; ++k2)
        for (int64_t b = 0; b < B; ++b) {
          sp->dr[k1 + n1 * k2 + b] = buf[2 * (B * k2 + b)];
          sp->di[k1 + n1 * k2 + b] = buf[2 * (B * k2 + b) + 1];
        }
    } else {
      for (int64_t k2 = 0; k2 < n2; ++k2) {
        T *out = dst + 2 * (k1 + n1 * k2);
        if (more) {  // where the next block will write
          _mm_prefetch(reinterpret_cast<const char *>(out + 2 * B), _MM_HINT_T0);
          _mm_prefetch(reinterpret_cast<const char *>(out + 2 * B) + 64, _MM_HINT_T0);
        }
        std::memcpy(out, buf + 2 * B * k2, 2 * B * sizeof(T));
      }
    }
  }
}

// Runs the plan from src to dst (which may be the same array); work holds
// cplan_work_complex(n) complex values.
template <class T>
void exec_cplan(const CPlan<T> &P, const T *src, T *dst, T *work, bool fwd) {
  if (P.direct[0]) {
    P.direct[fwd ? 0 : 1](src, dst);
    return;
  }
  if (P.n <= 1) {
    if (P.n == 1) copy_complex(src, dst, 1);
    return;
  }
  if (P.blue) {
    exec_bluestein(P, src, dst, work, fwd);
    return;
  }
  if (P.four == 2) {
    exec_blocked<T>(P, src, dst, nullptr, work, fwd);
    return;
  }
  if (P.four) {
    exec_four_step(P, src, dst, work, fwd);
    return;
  }
  if (P.outer) {
    exec_outer(P, src, dst, work, fwd);
    return;
  }
  const int t = P.nst;
  const T *in = src;
  if constexpr (std::is_same_v<T, double>) {
    if (P.split) {
      if (split::slides(P.n)) work = split::slide(work, dst);
      if (src == dst && (t - 1) % 2 == 0) {
        copy_complex(src, work, P.n);
        in = work;
      }
      const bool al = ((reinterpret_cast<uintptr_t>(src) | reinterpret_cast<uintptr_t>(dst) |
                        reinterpret_cast<uintptr_t>(work)) & 15) == 0;
      const split::PassFn *fn = P.sfn[(fwd ? 0 : 2) + (al ? 1 : 0)];
      for (int i = 0; i < t; ++i) {
        T *out = ((t - 1 - i) % 2 == 0) ? dst : work;
        const Stage<T> &st = P.st[i];
        fn[i](in, out, st.m, st.s, st.tw);
        in = out;
      }
      return;
    }
  }
  if (src == dst && (t - 1) % 2 == 0) {
    copy_complex(src, work, P.n * P.batch);
    in = work;
  }
  for (int i = 0; i < t; ++i) {
    T *out = ((t - 1 - i) % 2 == 0) ? dst : work;
    if (fwd)
      run_stage<T, true>(P.st[i], in, out);
    else
      run_stage<T, false>(P.st[i], in, out);
    in = out;
  }
}

// A plan in split form on split storage: the first pass reads (sr, si), the
// last writes (dr, di), the passes between alternate between the work's two
// halves (n complex values, then n plus the slide). Every pass reads its
// whole input before the last one writes, so (dr, di) may be (sr, si).
inline void exec_split_io(const CPlan<double> &P, const double *sr, const double *si, double *dr, double *di,
                          double *work, bool fwd) {
  const int t = P.nst;
  double *half[2] = {work, work + 2 * P.n};
  if (split::slides(P.n)) half[1] = split::slide(half[1], half[0]);
  const bool al = ((reinterpret_cast<uintptr_t>(sr) | reinterpret_cast<uintptr_t>(si) | reinterpret_cast<uintptr_t>(dr) |
                    reinterpret_cast<uintptr_t>(di) | reinterpret_cast<uintptr_t>(half[0]) |
                    reinterpret_cast<uintptr_t>(half[1])) &
                   15) == 0;
  const int set = (fwd ? 0 : 2) + (al ? 1 : 0);
  const split::PassFn *fn = P.sfn[set];
  P.sfirst[set](sr, si, half[0], P.st[0].m, P.st[0].tw);
  for (int i = 1; i + 1 < t; ++i) fn[i](half[(i - 1) % 2], half[i % 2], P.st[i].m, P.st[i].s, P.st[i].tw);
  P.slast[set](half[(t - 2) % 2], dr, di, P.st[t - 1].s);
}

}  // namespace nuo::fftp

#include "dft/primitives/fft_pfa_outer.h"
#include "dft/primitives/fft_blocked.h"
