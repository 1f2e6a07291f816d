// Blocked multiply inner drivers: the outer loops of the packed multiply over
// a prepared frame. Eight loop schemes decide which operands are packed here,
// which come packed or plain from the caller, the loop order and how beta is
// applied; the arithmetic is done by the frame's pack and compute slots.
// A call large enough is split over rectangles of C among the threads the
// service layer grants, after the path and blocking are fixed for the whole
// call; each thread packs into buffers of its own, and the result is the same
// bits for any thread count.
#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_util.h"
#include "service/service.h"
#include "service/test_hooks.h"

using namespace nuo::gemm;

namespace {

template <class E>
struct Prec;
template <>
struct Prec<float> {
  using T = float;
  static constexpr const char *name = "nuo_blas_sgemm_inner";
  static constexpr auto small = nuo_blas_sgemm_small;
  static constexpr auto scale = nuo_blas_sgemm_scale_c;
};
template <>
struct Prec<double> {
  using T = double;
  static constexpr const char *name = "nuo_blas_dgemm_inner";
  static constexpr auto small = nuo_blas_dgemm_small;
  static constexpr auto scale = nuo_blas_dgemm_scale_c;
};
template <>
struct Prec<Cx<float>> {
  using T = nuo_complex8;
  static constexpr const char *name = "nuo_blas_cgemm_inner";
  static constexpr auto small = nuo_blas_cgemm_small;
  static constexpr auto scale = nuo_blas_cgemm_scale_c;
};
template <>
struct Prec<Cx<double>> {
  using T = nuo_complex16;
  static constexpr const char *name = "nuo_blas_zgemm_inner";
  static constexpr auto small = nuo_blas_zgemm_small;
  static constexpr auto scale = nuo_blas_zgemm_scale_c;
};

// The whole-call constants of one inner multiply: what every C rectangle of
// the call is computed with, whichever thread computes it.
template <class E>
struct Loops {
  const char *transa, *transb;
  const nuo_int *pk, *plda, *pldb, *pldc;
  const E *alpha, *beta;
  E kbeta;
  int32_t scheme;
  bool an, bn;
  nuo_gemm_pack_fn pack_a, pack_b;

  // The scheme's loops over the m x n rectangle of C at C, with op(A) rows and
  // op(B) columns starting at A and B, on the buffers the frame holds.
  void run(int64_t m, int64_t n, const E *A, const E *B, E *C, nuo_gemm_frame *f) const {
    const int64_t k = *pk, lda = *plda, ldb = *pldb, ldc = *pldc;
    const int64_t mb = f->mb, nb = f->nb, kb = f->kb, ku = f->ku;
    const E one = nuo::gemm::one<E>();
    auto opA = [&](int64_t i, int64_t l) { return an ? A + i + l * lda : A + l + i * lda; };
    auto opB = [&](int64_t l, int64_t j) { return bn ? B + l + j * ldb : B + j + l * ldb; };
    auto Cp = [&](int64_t i, int64_t j) { return C + i + j * ldc; };
    E *const pa = static_cast<E *>(f->buf_a.ptr);
    E *const pb = static_cast<E *>(f->buf_b.ptr);
    void *const w = f->buf_w.ptr;
    const nuo_int *pa_panel = &f->buf_a.panel, *pb_panel = &f->buf_b.panel;
    auto packA = [&](nuo_int rows, nuo_int depth, const E *src, E *dest) {
      pack_a(&rows, &depth, src, plda, dest, pa_panel, alpha);
    };
    auto packB = [&](nuo_int depth, nuo_int cols, const E *src, E *dest) {
      pack_b(&depth, &cols, src, pldb, dest, pb_panel, nullptr);
    };
    auto compute = [&](nuo_int mm, nuo_int nn, nuo_int kk, const E *al, const void *a,
                       const nuo_int *la, const void *b, const nuo_int *lb, const E *bt_, E *c,
                       int32_t form) {
      f->compute(transa, transb, &mm, &nn, &kk, al, a, la, b, lb, bt_, c, pldc, w, form);
    };
    auto mn = [](int64_t x, int64_t y) { return x < y ? x : y; };
    // Depth of the single-pass schemes; a negative k counts as an empty depth
    // (rounding it up would invent depth positions nobody packed).
    const int64_t k1 = k > 0 ? mn(k, kb) : 0;

    switch (scheme) {
      case 2:
      case 4:
        for (int64_t j = 0; j < n; j += nb) {
          const int64_t nn = mn(n - j, nb);
          for (int64_t l = 0; l < k; l += kb) {
            const int64_t kk = mn(k - l, kb), kp = round_up(kk, ku);
            const E *bl = l == 0 ? &kbeta : &one;
            if (scheme == 2) packB(kk, nn, opB(l, j), pb);
            for (int64_t i = 0; i < m; i += mb) {
              const int64_t mm = mn(m - i, mb);
              packA(mm, kk, opA(i, l), pa);
              if (scheme == 2)
                compute(mm, nn, kp, &one, pa, pa_panel, pb, pb_panel, bl, Cp(i, j), 2);
              else
                compute(mm, nn, kk, &one, pa, pa_panel, opB(l, j), pldb, &one, Cp(i, j), 3);
            }
          }
        }
        break;
      case 8: {
        const int64_t kk = k1, kp = round_up(kk, ku);
        for (int64_t j = 0; j < n; j += nb) {
          const int64_t nn = mn(n - j, nb);
          packB(kk, nn, opB(0, j), pb);
          compute(m, nn, kp, nullptr, A, plda, pb, pb_panel, &kbeta, Cp(0, j), 2);
        }
        break;
      }
      case 16: {
        const int64_t kk = k1;
        for (int64_t j = 0; j < n; j += nb) {
          const int64_t nn = mn(n - j, nb);
          compute(m, nn, kk, nullptr, A, plda, opB(0, j), pldb, &one, Cp(0, j), 3);
        }
        break;
      }
      case 32: {
        const int64_t kk = k1, kp = round_up(kk, ku);
        for (int64_t i = 0; i < m; i += mb) {
          const int64_t mm = mn(m - i, mb);
          packA(mm, kk, opA(i, 0), pa);
          compute(mm, n, kp, nullptr, pa, pa_panel, B, pldb, &one, Cp(i, 0), 2);
        }
        break;
      }
      case 64:
        compute(m, n, k > 0 ? round_up(k, ku) : 0, alpha, A, plda, B, pldb, beta, C, 2);
        break;
      case 128: {
        const int64_t mr = f->mr;
        for (int64_t i = 0; i < m; i += mb) {
          const int64_t mm = mn(m - i, mb);
          for (int64_t l = 0; l < k; l += kb) {
            const int64_t kk = mn(k - l, kb), kp = round_up(kk, ku);
            const E *bl = l == 0 ? &kbeta : &one;
            const int64_t nn = mn(n, nb);
            packB(kk, nn, opB(l, 0), pb);
            // Each sliver goes where the whole-block reads below expect panel s.
            for (int64_t ii = i; ii < i + mm; ii += mr) {
              const int64_t mmr = mn(i + mm - ii, mr);
              E *dest = n <= nb ? pa : pa + ((ii - i) / mr) * f->buf_a.panel;
              packA(mmr, kk, opA(ii, l), dest);
              compute(mmr, nn, kp, &one, dest, pa_panel, pb, pb_panel, bl, Cp(ii, 0), 2);
            }
            for (int64_t j = nn; j < n; j += nb) {
              const int64_t nn2 = mn(n - j, nb);
              packB(kk, nn2, opB(l, j), pb);
              compute(mm, nn2, kp, &one, pa, pa_panel, pb, pb_panel, bl, Cp(i, j), 2);
            }
          }
        }
        break;
      }
      case 256: {
        const int64_t nr = f->nr;
        for (int64_t j = 0; j < n; j += nb) {
          const int64_t nn = mn(n - j, nb);
          for (int64_t l = 0; l < k; l += kb) {
            const int64_t kk = mn(k - l, kb), kp = round_up(kk, ku);
            const int64_t mm = mn(m, mb);
            packA(mm, kk, opA(0, l), pa);
            for (int64_t jj = 0; jj < nn; jj += nr) {
              const int64_t nnr = mn(nn - jj, nr);
              E *dest = m <= mb ? pb : pb + (jj / nr) * f->buf_b.panel;
              packB(kk, nnr, opB(l, j + jj), dest);
              compute(mm, nnr, kp, &one, pa, pa_panel, dest, pb_panel, &one, Cp(0, j + jj), 2);
            }
            for (int64_t i = mb; i < m; i += mb) {
              const int64_t mm2 = mn(m - i, mb);
              packA(mm2, kk, opA(i, l), pa);
              compute(mm2, nn, kp, &one, pa, pa_panel, pb, pb_panel, &one, Cp(i, j), 2);
            }
          }
        }
        break;
      }
    }
  }
};

// ---- Threads -------------------------------------------------------------------------
// A call is split over rectangles of C only: every share runs the scheme's
// loops over its rows and columns with the call's whole depth, blocking and
// scalars, and the kernels form each element of C as one sum in increasing
// depth whatever tile or block it falls in, so the result does not depend on
// the split nor on the thread count. Share borders fall on the register
// blocking (multiples of mr rows and nr columns from the corner), which also
// lets an operand the caller packed be entered at a share's first panel.

// Multiply-adds (complex ones count four) each share must have before a call
// is split: about a millisecond of one thread's work. A team start costs a few
// microseconds on an idle machine, but every thread of the team must be
// scheduled before the call returns, which on a busy machine can cost
// milliseconds; splits of 2^18 per share already paid off on an idle core set
// while on a loaded one (load 10 on 8 cores) calls of n = 100 became slower
// on average with four or eight threads, so the bound is kept well above.
constexpr int64_t kMinWorkPerThread = int64_t(1) << 21;

// The split of a call: pr x pc shares, their borders at multiples of the
// register blocking.
struct Split {
  int64_t m, n, mr, nr, pr, pc;
  int64_t row(int64_t s) const { return border(m, mr, pr, s); }
  int64_t col(int64_t s) const { return border(n, nr, pc, s); }
  static int64_t border(int64_t len, int64_t r, int64_t parts, int64_t s) {
    const int64_t units = (len + r - 1) / r;
    const int64_t b = (units * s / parts) * r;
    return b < len ? b : len;
  }
};

// Chooses the number of shares and their grid for a call of m x n x k on at
// most `width` threads; returns false when the call stays on one thread.
inline bool choose_split(int64_t m, int64_t n, int64_t k, bool complex, int64_t mr, int64_t nr,
                         int32_t width, Split *s) {
  if (width < 2) return false;
  const int64_t ru = (m + mr - 1) / mr, cu = (n + nr - 1) / nr;
  const double work = double(m) * double(n) * double(k > 1 ? k : 1) * (complex ? 4.0 : 1.0);
  // Four times as many shares as threads lets threads that run ahead take
  // the shares of a thread the machine holds back; the packing each share
  // repeats stays below a percent of its multiply-adds at the sizes that
  // reach this bound.
  int64_t per_thread = kMinWorkPerThread;
  nuo_test_forced_gemm_split_work(&per_thread);
  double most = work / double(per_thread);
  if (most > 4.0 * width) most = 4.0 * width;
  if (most > double(ru) * double(cu)) most = double(ru) * double(cu);
  for (int64_t shares = int64_t(most); shares >= 2; --shares) {
    int64_t best_pr = 0;
    double best = 0;
    for (int64_t pr = 1; pr <= shares; ++pr) {
      if (shares % pr != 0) continue;
      const int64_t pc = shares / pr;
      if (pr > ru || pc > cu) continue;
      // Squarest shares: the least packing per multiply-add.
      const double h = double(m) / double(pr), w = double(n) / double(pc);
      const double skew = h > w ? h / w : w / h;
      if (best_pr == 0 || skew < best) {
        best_pr = pr;
        best = skew;
      }
    }
    if (best_pr != 0) {
      *s = Split{m, n, mr, nr, best_pr, shares / best_pr};
      return true;
    }
  }
  return false;
}

template <class E>
struct ParallelCall {
  const Loops<E> *loops;
  const nuo_gemm_frame *frame;  // blocking and slots of the call, sized for the call
  Split split;
  int32_t kind;
  nuo_int share_m, share_n;  // the largest share, what each thread's buffers hold
  const E *A, *B;
  E *C;
  bool a_packed, b_packed;  // operands the caller supplied in panel form
  int64_t lda, ldb, ldc;
  // The last `tail` shares taken run as `pieces` row pieces each (borders on
  // the register blocking again), so that threads that finish early take
  // smaller work at the end instead of waiting for a whole share.
  int64_t tail, pieces;
  // Counted up atomically by the threads: the next task to take, and the
  // threads that had their buffers.
  int64_t next = 0;
  int32_t served = 0;

  int64_t tasks() const { return split.pr * split.pc + tail * (pieces - 1); }

  // Task t: a whole share, or one row piece of a share of the tail.
  void task(int64_t t, nuo_gemm_frame *f) const {
    const int64_t whole = split.pr * split.pc - tail;
    if (t < whole) {
      share(t, 0, 1, f);
    } else {
      t -= whole;
      share(whole + t / pieces, t % pieces, pieces, f);
    }
  }

  void share(int64_t s, int64_t piece, int64_t of, nuo_gemm_frame *f) const {
    const int64_t pi = s / split.pc, pj = s % split.pc;
    int64_t i0 = split.row(pi), i1 = split.row(pi + 1);
    const int64_t j0 = split.col(pj), j1 = split.col(pj + 1);
    if (of > 1) {
      const int64_t h = i1 - i0;
      const Split rows{h, 0, split.mr, 1, of, 1};
      i1 = i0 + rows.row(piece + 1);
      i0 += rows.row(piece);
    }
    if (i0 >= i1 || j0 >= j1) return;
    const E *a = a_packed ? A + (i0 / split.mr) * lda
                          : (loops->an ? A + i0 : A + i0 * lda);
    const E *b = b_packed ? B + (j0 / split.nr) * ldb
                          : (loops->bn ? B + j0 * ldb : B + j0);
    loops->run(i1 - i0, j1 - j0, a, b, C + i0 + j0 * ldc, f);
  }

  // One thread: its own buffers, then tasks until none is left. A thread
  // refused its buffers takes no task; the others do them all.
  static void body(int32_t, int32_t, void *ctx) {
    auto *c = static_cast<ParallelCall *>(ctx);
    nuo_gemm_frame f = *c->frame;
    const nuo_int k = *c->loops->pk;
    void *block = nullptr;
    f.size_bufs(c->kind, NUO_GEMM_SIZE_CLIPPED, &c->share_m, &c->share_n, &k, &f);
    f.alloc_bufs(c->kind, &block, &f);
    if (block == nullptr) return;
    __atomic_fetch_add(&c->served, 1, __ATOMIC_RELAXED);
    const int64_t total = c->tasks();
    for (int64_t t = __atomic_fetch_add(&c->next, 1, __ATOMIC_RELAXED); t < total;
         t = __atomic_fetch_add(&c->next, 1, __ATOMIC_RELAXED))
      c->task(t, &f);
    nuo_serv_scratch_free_thunk(block);
  }
};

template <class E>
int32_t inner(const char *transa, const char *transb, const nuo_int *pm, const nuo_int *pn,
              const nuo_int *pk, const E *alpha, const E *A, const nuo_int *plda, const E *B,
              const nuo_int *pldb, const E *beta, E *C, const nuo_int *pldc, int32_t scheme,
              nuo_gemm_frame *f) {
  using P = Prec<E>;
  using T = typename P::T;
  constexpr bool complex = Elem<E>::complex;
  const int64_t m = *pm, n = *pn, k = *pk;
  E kbeta = *beta;
  if (m <= 0 || n <= 0) return 0;
  const bool an = letter_is(*transa, 'N'), bn = letter_is(*transb, 'N');
  const bool at = letter_is(*transa, 'T'), bt = letter_is(*transb, 'T');
  if (f->mb == 0 || f->nb == 0 || f->kb == 0) f->set_blocking(pm, pn, pk, f);
  if (scheme == 0)
    scheme = nuo_gemm_default_scheme(transa, transb, pm, pn, pk, alpha, A, plda, B, pldb, beta,
                                     C, pldc, f);
  switch (scheme) {
    case 2: case 8: case 32: case 64: case 128: case 256: break;
    // The complex compute routines take packed B only: the schemes that hand
    // them a plain B are refused.
    case 4: case 16: if (complex) return 1; break;
    default: return 1;
  }
  const E one = nuo::gemm::one<E>();
  const T *tone = reinterpret_cast<const T *>(&one);
  const T *talpha = reinterpret_cast<const T *>(alpha);
  const T *tA = reinterpret_cast<const T *>(A), *tB = reinterpret_cast<const T *>(B);
  T *tC = reinterpret_cast<T *>(C);

  nuo_gemm_pack_fn pack_a = an ? f->pack_a_n : (complex && !at ? f->pack_a_c : f->pack_a_t);
  nuo_gemm_pack_fn pack_b = bn ? f->pack_b_n : (complex && !bt ? f->pack_b_c : f->pack_b_t);

  const bool scaling_pass = scheme == 4 || scheme == 16 || scheme == 32 || scheme == 256;
  const bool deferred_zero = scheme == 2 || scheme == 8 || scheme == 128;
  if (scaling_pass) {
    if (!is_one(*beta)) P::scale(pm, pn, reinterpret_cast<const T *>(beta), tC, pldc);
  } else if (deferred_zero) {
    if (!is_one(*beta) && !is_zero(*beta)) {
      P::scale(pm, pn, reinterpret_cast<const T *>(beta), tC, pldc);
      kbeta = one;
    }
  }
  const T *tkbeta = reinterpret_cast<const T *>(&kbeta);
  if (scheme != 64 && is_zero(*alpha)) {
    if (deferred_zero && is_zero(kbeta)) P::scale(pm, pn, tkbeta, tC, pldc);
    return 0;
  }
  const bool has_small = scheme == 2 || scheme == 4 || scheme == 128 || scheme == 256;
  const T *small_beta = (scheme == 2 || scheme == 128) ? tkbeta : tone;
  if (has_small && (m < f->min_m || n < f->min_n || k < f->min_k)) {
    P::small(transa, transb, pm, pn, pk, talpha, tA, plda, tB, pldb, small_beta, tC, pldc);
    return 0;
  }

  int32_t kind;
  switch (scheme) {
    case 4: case 32: kind = NUO_GEMM_BUFS_AW; break;
    case 8: kind = NUO_GEMM_BUFS_BW; break;
    case 16: case 64: kind = NUO_GEMM_BUFS_W; break;
    default: kind = NUO_GEMM_BUFS_ABW; break;
  }
  const Loops<E> loops{transa, transb, pk, plda, pldb, pldc, alpha, beta, kbeta, scheme, an, bn,
                       pack_a, pack_b};
  // Refused scratch: the small multiply when both operands are in the
  // caller's storage; an operand the caller supplied in packed form cannot be
  // read by it, so the failure is reported instead.
  auto refused = [&]() -> int32_t {
    if (!has_small) return 1;
    P::small(transa, transb, pm, pn, pk, talpha, tA, plda, tB, pldb, small_beta, tC, pldc);
    return 0;
  };
  // The path, blocking and buffer sizes are those of the whole call, fixed
  // before any split.
  f->size_bufs(kind, NUO_GEMM_SIZE_CLIPPED, pm, pn, pk, f);

  Split split;
  const int32_t width = nuo_serv_parallel_width();
  if (choose_split(m, n, k, complex, f->mr, f->nr, width, &split)) {
    // With at least two shares per thread, the last share of each thread
    // (as they are taken) runs in four row pieces.
    const int64_t shares = split.pr * split.pc;
    const int64_t tail = shares >= 2 * int64_t(width) ? int64_t(width) : 0;
    ParallelCall<E> pc{&loops, f, split, kind, 0, 0, A, B, C,
                       scheme == 8 || scheme == 16 || scheme == 64, scheme == 32 || scheme == 64,
                       *plda, *pldb, *pldc, tail, 4};
    for (int64_t s = 0; s < split.pr; ++s) {
      const nuo_int h = nuo_int(split.row(s + 1) - split.row(s));
      if (h > pc.share_m) pc.share_m = h;
    }
    for (int64_t s = 0; s < split.pc; ++s) {
      const nuo_int w = nuo_int(split.col(s + 1) - split.col(s));
      if (w > pc.share_n) pc.share_n = w;
    }
    nuo_serv_parallel_run_upto(int32_t(shares < 1024 ? shares : 1024), ParallelCall<E>::body,
                               &pc);
    // Either some thread had its buffers and every share is done, or none had
    // and nothing is: then the call falls back as a one-thread call would.
    if (pc.served != 0) return 0;
    nuo_serv_check_alloc(nullptr, P::name);
    return refused();
  }

  void *block = nullptr;
  f->alloc_bufs(kind, &block, f);
  if (nuo_serv_check_alloc(block, P::name)) return refused();
  loops.run(m, n, A, B, C, f);
  nuo_serv_scratch_free_thunk(block);
  return 0;
}

}  // namespace

extern "C" {

#define NUO_GEMM_INNER_DEF(p, T, E)                                                          \
  int32_t nuo_blas_##p##gemm_inner(const char *transa, const char *transb, const nuo_int *m, \
                                   const nuo_int *n, const nuo_int *k, const T *alpha,      \
                                   const T *a, const nuo_int *lda, const T *b,              \
                                   const nuo_int *ldb, const T *beta, T *c,                 \
                                   const nuo_int *ldc, int32_t scheme, nuo_gemm_frame *f) {  \
    return inner<E>(transa, transb, m, n, k, reinterpret_cast<const E *>(alpha),            \
                    reinterpret_cast<const E *>(a), lda, reinterpret_cast<const E *>(b), ldb, \
                    reinterpret_cast<const E *>(beta), reinterpret_cast<E *>(c), ldc, scheme, \
                    f);                                                                      \
  }
NUO_GEMM_INNER_DEF(s, float, float)
NUO_GEMM_INNER_DEF(d, double, double)
NUO_GEMM_INNER_DEF(c, nuo_complex8, Cx<float>)
NUO_GEMM_INNER_DEF(z, nuo_complex16, Cx<double>)
#undef NUO_GEMM_INNER_DEF

}  // extern "C"
