// The double road of the powers of two 2^18 to 2^20 (rows of 4096): the
// column and row transforms run their split-form passes with a side job
// called once per butterfly group. While column block j2 is transformed,
// the side job gathers block j2 + B into a second column buffer, asking for
// each row's piece a few rows ahead of its copy; while row block k1 is
// transformed, it stores block k1 - B's results from a second row buffer.
// Each value goes through the same operations as in exec_blocked_group
// (only the time of the copies and stores moves), so the bits are the same.
// Measured at blocked_split (fft_engine.h). The pass bodies are unrolled
// with compile-time strides, like the split passes' own files, and the
// file is compiled as they are (NUO_STRAIGHT_LINE_REGEX).
#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "dft/primitives/fft_engine.h"
#include "dft/primitives/fft_split_passes.h"

namespace nuo::fftp {
namespace {

// Calls of side() in one run of the split plan of 2^e: n / (2 r) per pass.
int64_t split_side_calls(int e) {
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
  NUO_FFTP_INLINE void copy(int64_t j1) { gather_row_piece<double, B>(src + stride * j1, c + 2 * j1, q1); }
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

  NUO_FFTP_INLINE void store(int64_t k2) { store_row_piece<double, B>(d, q2, k2, out + 2 * n1 * k2, nt); }
  NUO_FFTP_INLINE void step() {
    for (int64_t k = rows.due(); k > 0; --k) store(rows.done++);
  }
  void finish() {
    while (rows.done < rows.total) store(rows.done++);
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
constexpr int kSideColMin = 6, kSideColMax = 8, kSideRowLog = 12;
constexpr int64_t kSideGroup = 8;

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

bool side_road_fits(const CPlan<double> &P) {
  const CPlan<double> &P1 = *P.p1, &P2 = *P.p2;
  return P.group == kSideGroup && P1.split && P2.split && P2.n == (int64_t{1} << kSideRowLog) &&
         (P1.n & (P1.n - 1)) == 0 && P1.n >= (int64_t{1} << kSideColMin) && P1.n <= (int64_t{1} << kSideColMax);
}

template <bool F>
void blocked_side(const CPlan<double> &P, const double *src, double *dst, double *work) {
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

// Last pass of a column (radix R, stride 2^LS, or s when LS < 0) from x,
// output k1 times w_n^((j2 + b) k1) = wa(k1) * wb(k1) stored at y[ny * k1]:
// wa and wb at column b's factors (pair layout, fft_engine.h). The factor is
// formed and applied as store_col_block does it (its real part
// br ar - bi ai, its imaginary part bi ar + br ai, then the product of the
// set), so the bits are that road's.
template <int R, bool F, bool A, int LS>
__attribute__((flatten)) void last_twiddled(const double *x, double *y, int64_t s_, int64_t ny, const double *wa,
                                            const double *wb) {
  using split::C;
  const int64_t s = LS >= 0 ? int64_t{1} << (LS < 0 ? 0 : LS) : s_;
  split::last_with<R, F, A>(x, s, [y, ny, wa, wb](int64_t t, C v) {
    const __m128d ar = _mm_load_pd(wa + 2 * t), ai = _mm_load_pd(wa + 2 * t + 2);
    const __m128d br = _mm_load_pd(wb + 2 * t), bi = _mm_load_pd(wb + 2 * t + 2);
    const __m128d wr = _mm_sub_pd(_mm_mul_pd(br, ar), _mm_mul_pd(bi, ai));
    const __m128d wi = _mm_add_pd(_mm_mul_pd(bi, ar), _mm_mul_pd(br, ai));
    const C u = split::cmul<F>(v, wr, wi);
    double *o = y + 2 * ny * t;
    _mm_storeu_pd(o, _mm_unpacklo_pd(u.r, u.i));
    _mm_storeu_pd(o + 2 * ny, _mm_unpackhi_pd(u.r, u.i));
  });
}

using LastTwFn = void (*)(const double *, double *, int64_t, int64_t, const double *, const double *);

// The last pass of the column length 2^e: compile-time strides up to
// kFixedMaxLog, where every plan ends in a radix-8 pass.
template <bool F, bool A, int E>
LastTwFn last_twiddled_of(int e, int r) {
  if constexpr (E <= split::kFixedMaxLog) {
    if (e == E) {
      constexpr split::Plan sp = split::plan_of(E);
      static_assert(sp.r[sp.cnt - 1] == 8);
      return &last_twiddled<8, F, A, E - 3>;
    }
    return last_twiddled_of<F, A, E + 1>(e, r);
  } else {
    return r == 4 ? &last_twiddled<4, F, A, -1> : &last_twiddled<8, F, A, -1>;
  }
}

template <bool F, bool A>
void blocked_cols(const CPlan<double> &P, int64_t j2, const double *c, double *y, int64_t ny, double *scr) {
  const CPlan<double> &P1 = *P.p1;
  const int64_t n1 = P1.n, q1 = n1 + kBlockPad<double>, B = P.group;
  const int t = P1.nst;
  const split::PassFn *fn = P1.sfn[(F ? 0 : 2) + (A ? 1 : 0)];
  const LastTwFn last =
      last_twiddled_of<F, A, split::kFixedMinLog>(__builtin_ctzll(static_cast<unsigned long long>(n1)), P1.st[t - 1].r);
  const double *wa = P.tw5a + 2 * n1 * (j2 / B);
  // The passes before the last alternate between the two halves of scr
  // (the last one's input in the first).
  double *half[2] = {scr, scr + 2 * n1};
  if (split::slides(n1)) half[1] = split::slide(half[1], half[0]);
  for (int64_t b = 0; b < B; ++b) {
    const double *in = c + 2 * q1 * b;
    for (int i = 0; i + 1 < t; ++i) {
      double *out = half[(t - 2 - i) % 2];
      fn[i](in, out, P1.st[i].m, P1.st[i].s, P1.st[i].tw);
      in = out;
    }
    last(in, y + 2 * b, P1.st[t - 1].s, ny, wa, P.tw5b + 2 * n1 * b);
  }
}

}  // namespace

void exec_blocked_cols(const CPlan<double> &P, int64_t j2, const double *c, double *y, int64_t ny, double *scr,
                       bool fwd) {
  const bool al = ((reinterpret_cast<uintptr_t>(c) | reinterpret_cast<uintptr_t>(scr)) & 15) == 0;
  if (fwd)
    (al ? blocked_cols<true, true> : blocked_cols<true, false>)(P, j2, c, y, ny, scr);
  else
    (al ? blocked_cols<false, true> : blocked_cols<false, false>)(P, j2, c, y, ny, scr);
}

bool exec_blocked_side(const CPlan<double> &P, const double *src, double *dst, double *work, bool fwd) {
  if (!side_road_fits(P)) return false;
  (fwd ? blocked_side<true> : blocked_side<false>)(P, src, dst, work);
  return true;
}

}  // namespace nuo::fftp
