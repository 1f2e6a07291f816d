// Long transforms beyond the second-level cache in two blocked passes over
// memory, the columns and the rows each run by the single-transform plan of
// their length in cache (the split form in double).
//
// n = n1 * n2, j = j2 + n2 * j1, k = k1 + n1 * k2:
//   X[k] = sum_j2 w_n2^(j2 * k2) * w_n^(j2 * k1) * sum_j1 w_n1^(j1 * k1) x[j].
// Pass 1 takes the columns j2 in blocks of B = P.group: the block's pieces of
// the n1 rows (B neighbouring values, whole cache lines) are gathered
// into one contiguous buffer per column, each column is transformed, and the
// results, times w_n^(j2 * k1), are stored as the block's pieces of the rows
// k1 of the intermediate y (whole cache lines again). Pass 2 takes the rows
// of y in blocks of B: each row is transformed from y (a sequential stream)
// into a buffer, and the block's results are stored to X[k1 + n1 * k2] as B
// neighbouring values per k2. Memory sees two
// sequential reads and two writes of whole lines per transform; the
// transposition between the line-wide pieces and the columns runs in cache.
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
#include <utility>

#include "dft/primitives/fft_engine.h"
#include "dft/primitives/fft_split_passes.h"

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

// Block j2's twiddled column results in d (pitch q1) to its pieces of the
// rows of y: w_n^((j2 + b) * k1) = w_n^(j2 * k1) * w_n^(b * k1), the first
// factor at tw4a[(j2 / B) * n1 + k1] (read in order), the second at
// tw4b[k1 * B + b].
template <class T, int64_t B>
NUO_FFTP_INLINE void store_col_block(const CPlan<T> &P, int64_t j2, const T *d, T *y, bool nt, typename Simd<T>::V sg) {
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::L;
  const int64_t n1 = P.n1, n2 = P.n2, q1 = n1 + kBlockPad<T>;
  const T *wa = P.tw4a + 2 * n1 * (j2 / B);
  for (int64_t k1 = 0; k1 < n1; ++k1) {
    V a0, a1;
    S::tw_bcast(wa + 2 * k1, S::neg_re(), a0, a1);
    const T *wb = P.tw4b + 2 * k1 * B;
    const T *dk = d + 2 * k1;
    T *yo = y + 2 * (j2 + n2 * k1);
    for (int64_t b = 0; b < B; b += L) {
      V w0, w1;
      S::expand(S::cmul(S::load(wb + 2 * b), a0, a1), sg, w0, w1);
      const V v = S::cmul(load_lanes(dk + 2 * q1 * b, q1), w0, w1);
      if (nt)
        store_nt(yo + 2 * b, v);
      else
        S::store(yo + 2 * b, v);
    }
  }
}

// Output k2 of the B rows in d (pitch q2) to its piece out[0 .. B).
template <class T, int64_t B>
NUO_FFTP_INLINE void store_row_piece(const T *d, int64_t q2, int64_t k2, T *out, bool nt) {
  using S = Simd<T>;
  const T *dk = d + 2 * k2;
  if (nt)
    for (int64_t b = 0; b < B; b += S::L) store_nt(out + 2 * b, load_lanes(dk + 2 * q2 * b, q2));
  else
    for (int64_t b = 0; b < B; b += S::L) S::store(out + 2 * b, load_lanes(dk + 2 * q2 * b, q2));
}

// With sp set, the source and destination are the split arrays of sp (src
// and dst unused). B is the plan's group, a compile-time constant so that
// the loops across a block unroll.
template <class T, int64_t B>
void exec_blocked_group(const CPlan<T> &P, const T *src, T *dst, const SplitIo<T> *sp, T *work, bool fwd) {
  using S = Simd<T>;
  using V = typename S::V;
  constexpr int L = S::L;
  constexpr int64_t pad = kBlockPad<T>;
  const int64_t n = P.n, n1 = P.n1, n2 = P.n2, q1 = n1 + pad, q2 = n2 + pad;
  T *y = work, *c = y + 2 * n, *d = c + 2 * B * q1, *scr = d + 2 * B * std::max(q1, q2);
  const V sg = fwd ? S::neg_re() : S::neg_im();
  const CPlan<T> &P1 = *P.p1, &P2 = *P.p2;
  // From kBlockStreamBytes of data the stores of y and of the result bypass
  // the caches when they write whole lines (64-byte aligned arrays).
  const bool big = !sp && n * 2 * int64_t{sizeof(T)} >= kBlockStreamBytes;
  const bool nty = big && (reinterpret_cast<uintptr_t>(y) & 63) == 0;
  const bool ntx = big && (reinterpret_cast<uintptr_t>(dst) & 63) == 0;
  constexpr int64_t kLine = 64 / int64_t{sizeof(T)};  // elements per cache line
  for (int64_t j2 = 0; j2 < n2; j2 += B) {
    // The rows are n2 values apart, beyond the reach of the hardware
    // prefetchers: the next block's piece of each row is asked for while
    // this one is copied.
    const bool more = j2 + B < n2;
    if (sp) {
      for (int64_t j1 = 0; j1 < n1; ++j1)
        for (int64_t b = 0; b < B; ++b) {
          c[2 * (q1 * b + j1)] = sp->sr[j2 + n2 * j1 + b];
          c[2 * (q1 * b + j1) + 1] = sp->si[j2 + n2 * j1 + b];
        }
    }
    for (int64_t j1 = 0; j1 < n1 && !sp; ++j1) {
      const T *row = src + 2 * (j2 + n2 * j1);
      if (more)
        for (int64_t e = 0; e < 2 * B; e += kLine)
          _mm_prefetch(reinterpret_cast<const char *>(row + 2 * B + e), _MM_HINT_T0);
      T *cj = c + 2 * j1;
      for (int64_t b = 0; b < B; b += L) store_lanes(cj + 2 * q1 * b, q1, S::load(row + 2 * b));
    }
    for (int64_t b = 0; b < B; ++b) exec_cplan(P1, c + 2 * q1 * b, d + 2 * q1 * b, scr, fwd);
    store_col_block<T, B>(P, j2, d, y, nty, sg);
  }
  for (int64_t k1 = 0; k1 < n1; k1 += B) {
    for (int64_t b = 0; b < B; ++b) exec_cplan(P2, y + 2 * n2 * (k1 + b), d + 2 * q2 * b, scr, fwd);
    if (sp) {
      for (int64_t k2 = 0; k2 < n2; ++k2)
        for (int64_t b = 0; b < B; ++b) {
          sp->dr[k1 + n1 * k2 + b] = d[2 * (q2 * b + k2)];
          sp->di[k1 + n1 * k2 + b] = d[2 * (q2 * b + k2) + 1];
        }
      continue;
    }
    for (int64_t k2 = 0; k2 < n2; ++k2) store_row_piece<T, B>(d, q2, k2, dst + 2 * (k1 + n1 * k2), ntx);
  }
  if (nty || ntx) _mm_sfence();
}

// The double road of the rows of 4096 (2^18 to 2^22), its memory traffic
// inside the arithmetic: the column and row transforms run their split-form
// passes with a side job called once per butterfly group. While column
// block j2 is transformed, the side job gathers block j2 + B into a second
// column buffer, asking for each row's piece a few rows ahead of its copy;
// while row block k1 is transformed, it stores block k1 - B's results from a
// second row buffer past the caches. Each value goes through the same
// operations as in exec_blocked_group (only the time of the copies and
// stores moves), so the bits are the same. Measured at blocked_split.

// Calls of side() in one run of the split plan of 2^e: n / (2 r) per pass.
inline int64_t split_side_calls(int e) {
  const split::Plan sp = split::plan_of(e);
  int64_t c = 0;
  for (int i = 0; i < sp.cnt; ++i) c += (int64_t{1} << e) / (2 * sp.r[i]);
  return c;
}

// Spreads `total` units of work evenly over `calls` calls.
struct Spread {
  int64_t total = 0, done = 0, acc = 0, calls = 1;
  void reset(int64_t t, int64_t c) {
    total = t;
    done = 0;
    acc = 0;
    calls = c;
  }
  // Units due at this call.
  NUO_FFTP_INLINE int64_t due() {
    acc += total;
    int64_t k = 0;
    while (acc >= calls) {
      acc -= calls;
      ++k;
    }
    return std::min(k, total - done);
  }
};

// Side job of the column blocks: the next block's gather, row j1 + kAhead's
// piece asked for as row j1's is copied.
template <int64_t B>
struct GatherJob {
  using S = Simd<double>;
  static constexpr int64_t kLines = 2 * B * int64_t{sizeof(double)} / 64;  // lines per row piece
  static constexpr int64_t kAhead = 16;
  const double *src = nullptr;  // the block's piece of row 0
  double *c = nullptr;          // its column buffer (pitch q1)
  int64_t stride = 0, q1 = 0, n1 = 0;
  Spread rows;

  NUO_FFTP_INLINE void ask(int64_t j1) {
    const char *p = reinterpret_cast<const char *>(src + stride * j1);
    for (int64_t l = 0; l < kLines; ++l) _mm_prefetch(p + 64 * l, _MM_HINT_T0);
  }
  NUO_FFTP_INLINE void copy(int64_t j1) {
    const double *row = src + stride * j1;
    double *cj = c + 2 * j1;
    for (int64_t b = 0; b < B; ++b) S::store1(cj + 2 * q1 * b, S::load(row + 2 * b));
  }
  // Starts the gather of the block at src into c over `calls` calls.
  void start(const double *s, double *cb, int64_t calls) {
    src = s;
    c = cb;
    rows.reset(n1, calls);
    for (int64_t j1 = 0; j1 < std::min(kAhead, n1); ++j1) ask(j1);
  }
  NUO_FFTP_INLINE void step() {
    for (int64_t k = rows.due(); k > 0; --k) {
      const int64_t j1 = rows.done++;
      if (j1 + kAhead < n1) ask(j1 + kAhead);
      copy(j1);
    }
  }
  void finish() {
    while (rows.done < rows.total) copy(rows.done++);
  }
};

// Side job of the row blocks: the previous block's stores of the result.
template <int64_t B>
struct StoreJob {
  const double *d = nullptr;  // the block's rows (pitch q2)
  double *out = nullptr;      // its piece of output 0
  int64_t q2 = 0, n1 = 0;
  bool nt = false;
  Spread rows;

  NUO_FFTP_INLINE void step() {
    for (int64_t k = rows.due(); k > 0; --k) {
      const int64_t k2 = rows.done++;
      store_row_piece<double, B>(d, q2, k2, out + 2 * n1 * k2, nt);
    }
  }
  void finish() {
    while (rows.done < rows.total) {
      const int64_t k2 = rows.done++;
      store_row_piece<double, B>(d, q2, k2, out + 2 * n1 * k2, nt);
    }
  }
};

template <class Job>
struct SideCall {
  Job *job;
  NUO_FFTP_INLINE void operator()() const { job->step(); }
};

// The split plan of 2^E from x to dst (not x) with the job beside its
// passes; the passes alternate between dst and work as exec_cplan's do.
template <bool F, int E, class Job, int... I>
void split_with_side(const CPlan<double> &P, const double *x, double *dst, double *work, Job &job,
                     std::integer_sequence<int, I...>) {
  constexpr int t = sizeof...(I);
  if (split::slides(P.n)) work = split::slide(work, dst);
  const double *in = x;
  ((split::fixed_pass_side<F, E, I>(in, ((t - 1 - I) % 2 == 0) ? dst : work, P.st[I].tw, SideCall<Job>{&job}),
    in = ((t - 1 - I) % 2 == 0) ? dst : work),
   ...);
}

// Column lengths 2^kSideColMin .. 2^kSideColMax and the row length of the
// road.
inline constexpr int kSideColMin = 6, kSideColMax = 10, kSideRowLog = 12;
inline constexpr int64_t kSideGroup = 8;

template <bool F, int E, class Job>
void split_side(int e, const CPlan<double> &P, const double *x, double *dst, double *work, Job &job) {
  if constexpr (E < kSideColMax) {
    if (e != E) {
      split_side<F, E + 1>(e, P, x, dst, work, job);
      return;
    }
  }
  split_with_side<F, E>(P, x, dst, work, job, std::make_integer_sequence<int, split::plan_of(E).cnt>{});
}

inline bool side_road_fits(const CPlan<double> &P) {
  const CPlan<double> &P1 = *P.p1, &P2 = *P.p2;
  return P.group == kSideGroup && P1.split && P2.split && P2.n == (int64_t{1} << kSideRowLog) &&
         (P1.n & (P1.n - 1)) == 0 && P1.n >= (int64_t{1} << kSideColMin) && P1.n <= (int64_t{1} << kSideColMax);
}

// Interleaved arrays, 16-byte aligned work (the passes' aligned loads).
template <bool F>
void exec_blocked_side(const CPlan<double> &P, const double *src, double *dst, double *work) {
  using S = Simd<double>;
  constexpr int64_t B = kSideGroup;
  const int64_t n = P.n, n1 = P.n1, n2 = P.n2, q1 = n1 + kBlockPad<double>, q2 = n2 + kBlockPad<double>;
  const int64_t qm = std::max(q1, q2);
  double *y = work, *cb[2] = {y + 2 * n, y + 2 * n + 2 * B * q1};
  double *db[2] = {cb[1] + 2 * B * q1, cb[1] + 2 * B * (q1 + qm)};
  double *scr = db[1] + 2 * B * qm;
  const CPlan<double> &P1 = *P.p1, &P2 = *P.p2;
  const int e1 = __builtin_ctzll(static_cast<unsigned long long>(n1));
  const bool big = n * 2 * int64_t{sizeof(double)} >= kBlockStreamBytes;
  const bool nty = big && (reinterpret_cast<uintptr_t>(y) & 63) == 0;
  const bool ntx = big && (reinterpret_cast<uintptr_t>(dst) & 63) == 0;
  const S::V sg = F ? S::neg_re() : S::neg_im();

  GatherJob<B> gj;
  gj.stride = 2 * n2;
  gj.q1 = q1;
  gj.n1 = n1;
  const int64_t ccalls = B * split_side_calls(e1);
  gj.start(src, cb[0], 1);
  gj.finish();
  for (int64_t j2 = 0, blk = 0; j2 < n2; j2 += B, ++blk) {
    const double *c = cb[blk & 1];
    if (j2 + B < n2)
      gj.start(src + 2 * (j2 + B), cb[(blk + 1) & 1], ccalls);
    else
      gj.rows.reset(0, ccalls);
    for (int64_t b = 0; b < B; ++b) split_side<F, kSideColMin>(e1, P1, c + 2 * q1 * b, db[0] + 2 * q1 * b, scr, gj);
    gj.finish();
    store_col_block<double, B>(P, j2, db[0], y, nty, sg);
  }

  StoreJob<B> sj;
  sj.q2 = q2;
  sj.n1 = n1;
  sj.nt = ntx;
  const int64_t rcalls = B * split_side_calls(kSideRowLog);
  for (int64_t k1 = 0, blk = 0; k1 < n1; k1 += B, ++blk) {
    double *d = db[blk & 1];
    for (int64_t b = 0; b < B; ++b)
      split_side<F, kSideRowLog>(kSideRowLog, P2, y + 2 * n2 * (k1 + b), d + 2 * q2 * b, scr, sj);
    sj.finish();
    sj.d = d;
    sj.out = dst + 2 * k1;
    sj.rows.reset(n2, rcalls);
  }
  sj.finish();
  if (nty || ntx) _mm_sfence();
}

template <class T>
void exec_blocked(const CPlan<T> &P, const T *src, T *dst, const SplitIo<T> *sp, T *work, bool fwd) {
  if constexpr (std::is_same_v<T, double>) {
    if (!sp && (reinterpret_cast<uintptr_t>(work) & 15) == 0 && side_road_fits(P)) {
      (fwd ? exec_blocked_side<true> : exec_blocked_side<false>)(P, src, dst, work);
      return;
    }
  }
  if constexpr (kBlockCols<T> == 8) {
    if (P.group == 8) {
      exec_blocked_group<T, 8>(P, src, dst, sp, work, fwd);
      return;
    }
  }
  exec_blocked_group<T, 16>(P, src, dst, sp, work, fwd);
}

}  // namespace nuo::fftp
