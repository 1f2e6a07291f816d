// The rank-k drivers and their two recursion levels, written once for all six
// members (ssyrk, dsyrk, csyrk, zsyrk, cherk, zherk).
//
// A call takes one of these ways:
//   1. k = 0: the member's block worker gets the whole call and only applies
//      beta to the triangle; k < 0: nothing is done;
//   2. the top driver of the triangle cuts it into b diagonal blocks
//      (real: b = 1..6 from the block-count table, block orders multiples of
//      4 with the last block taking the remainder; complex: five blocks for
//      n >= 20, the last the largest) and hands each diagonal block to the
//      bottom, each rectangle between them to the general multiply;
//   3. the bottom cuts again (real: the bottom's own table; complex: blocks
//      of 96, the last the smallest) and hands its diagonal blocks to the
//      block worker, or to the real order-4 worker for an order of exactly 4.
// Each element of the triangle is written by exactly one call (one diagonal
// block or one rectangle), which applies beta to it once. The Hermitian
// members hand the multiply (alpha, 0) and (beta, 0) and a conjugate
// transpose.
// With several threads granted and enough work, the same calls are made in
// another order: the top rectangles, cut where the general multiply would
// cut them, and the bottom's pieces of every diagonal block are shared out
// over one team (see Threads below); the pieces are independent, so the
// bits are those of the one-thread update.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/syrk/syrk.h"
#include "service/service.h"
#include "service/test_hooks.h"

namespace {

inline bool letter_is(const char *c, char upper_case) { return (*c & ~0x20) == upper_case; }

// ---- Real block-count tables ---------------------------------------------------------
//
// Row: the largest n taking b = 1, 2, 3, 4, 5 blocks; beyond the last, 6. A
// count that is never taken repeats the previous bound; "never 6" is the
// largest integer.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

struct CountRow {
  int64_t last[5];
};
// [single][level: 0 top, 1 bottom][upper][trans other than N]
constexpr CountRow kBlockCounts[2][2][2][2] = {
    {// double
     {// top driver
      {{{96, 499, 800, 2048, 4999}}, {{64, 299, 600, 2000, 3999}}},
      {{{100, 399, 600, 2000, kNever}}, {{99, 399, 899, 2048, kNever}}}},
     {// bottom
      {{{55, 128, 128, 247, 247}}, {{49, 64, 127, 199, 247}}},
      {{{47, 100, 127, 168, 200}}, {{47, 71, 127, 199, 247}}}}},
    {// single
     {// top driver
      {{{100, 300, 600, 999, 4999}}, {{100, 400, 900, 1999, 4000}}},
      {{{199, 512, 799, 1999, kNever}}, {{128, 512, 800, 3999, kNever}}}},
     {// bottom
      {{{64, 100, 100, 200, 600}}, {{63, 99, 127, 200, 600}}},
      {{{63, 127, 127, 256, 600}}, {{32, 99, 127, 256, 748}}}}}};

// ---- Members ---------------------------------------------------------------------------

enum class Scheme {
  strip_below,         // rows below block j, columns of block j
  strip_above_next,    // rows above block j+1, columns of block j+1
  strip_right,         // rows of block j, columns right of it
  strip_left_of_next,  // rows of block j+1, columns left of it
};

template <class T, class S>
using Level = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const S *,
                       const T *, const nuo_int *, const S *, T *, const nuo_int *);
template <class T>
using Gemm = void (*)(const char *, const char *, const nuo_int *, const nuo_int *,
                      const nuo_int *, const T *, const T *, const nuo_int *, const T *,
                      const nuo_int *, const T *, T *, const nuo_int *);

#define NUO_SYRK_MEMBER(Name, p, r, T_, S_, real_, single_, herm_, below_lower_, right_bottom_) \
  struct Name {                                                                                 \
    using T = T_;                                                                               \
    using S = S_;                                                                               \
    static constexpr bool real = real_, single = single_, herm = herm_;                         \
    static constexpr bool lower_below = below_lower_, bottom_upper_right = right_bottom_;       \
    static constexpr Level<T, S> rec[2] = {nuo_blas_##p##r##k_rec_lower,                        \
                                           nuo_blas_##p##r##k_rec_upper};                       \
    static constexpr Level<T, S> bottom[2] = {nuo_blas_##p##r##k_bottom_lower,                  \
                                              nuo_blas_##p##r##k_bottom_upper};                 \
    static constexpr Level<T, S> block = nuo_blas_##p##r##k_block;                              \
    static constexpr Gemm<T> gemm = nuo_blas_##p##gemm_internal;                                \
  };
NUO_SYRK_MEMBER(DSyrk, d, syr, double, double, true, false, false, true, true)
NUO_SYRK_MEMBER(SSyrk, s, syr, float, float, true, true, false, false, false)
NUO_SYRK_MEMBER(CSyrk, c, syr, nuo_complex8, nuo_complex8, false, true, false, false, false)
NUO_SYRK_MEMBER(ZSyrk, z, syr, nuo_complex16, nuo_complex16, false, false, false, false, false)
NUO_SYRK_MEMBER(CHerk, c, her, nuo_complex8, float, false, true, true, false, false)
NUO_SYRK_MEMBER(ZHerk, z, her, nuo_complex16, double, false, false, true, false, false)
#undef NUO_SYRK_MEMBER

template <class M>
void order4_or_block(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                     const typename M::S *alpha, const typename M::T *a, const nuo_int *lda,
                     const typename M::S *beta, typename M::T *c, const nuo_int *ldc) {
  if constexpr (std::is_same_v<M, DSyrk>)
    nuo_blas_dsyrk_order4(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
  else if constexpr (std::is_same_v<M, SSyrk>)
    nuo_blas_ssyrk_order4(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
  else
    M::block(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}

template <class T, class S>
T as_complex(const S &x) {
  if constexpr (std::is_same_v<T, S>)
    return x;
  else
    return T{x, S(0)};
}

// The constant arguments of one update, shared by every piece of it.
template <class M>
struct Args {
  using T = typename M::T;
  using S = typename M::S;
  const char *uplo, *trans;
  const nuo_int *k;
  const S *alpha;
  const nuo_int *lda;
  const S *beta;
  const nuo_int *ldc;
};

// What a level hands its pieces to (see rank_k_walk). One interface per
// element type keeps a single walker per level instead of one per visitor.
template <class T>
struct Visitor {
  virtual void down(const nuo_int *order, const T *a, T *c) = 0;
  virtual void block(const nuo_int *order, const T *a, T *c) = 0;
  virtual void order4(const nuo_int *order, const T *a, T *c) = 0;
  virtual void rect(const char *transb, nuo_int m, nuo_int nc, const T *ar, const T *as,
                    T *cc) = 0;

 protected:
  ~Visitor() = default;
};

// One recursion level: level 0 the top driver, 1 the bottom. The level cuts
// its triangle and hands each piece to the visitor `v`: v.down(order, a, c) a
// diagonal block for the next level down (the bottom, or the block worker
// under the bottom), v.block and v.order4 a block for the block worker or the
// order-4 worker directly, v.rect(transb, m, nc, a_rows, b_rows, c) a
// rectangle for the general multiply. The pieces write disjoint parts of C
// and read only A, so the visitor may run them in any order.
template <class M, int level, bool upper>
void rank_k_walk(const Args<M> &g, const nuo_int *n, const typename M::T *a,
                 typename M::T *c, Visitor<typename M::T> &v) {
  using T = typename M::T;
  const int64_t nn = *n;
  const bool notrans_table = letter_is(g.trans, 'N');

  // The partition: b - 1 blocks of order `step`, then the last.
  int64_t b, step;
  if constexpr (M::real) {
    b = nuo::syrk::real_block_count(M::single, level, upper, notrans_table, nn);
    step = nn / b - (nn / b) % 4;
    if (nn == 4) {
      v.order4(n, a, c);
      return;
    }
    if (nn < 4 * b) {
      v.down(n, a, c);
      return;
    }
  } else if constexpr (level == 0) {
    if (nn == 4) {
      v.block(n, a, c);
      return;
    }
    if (nn < 20) {
      v.down(n, a, c);
      return;
    }
    b = 5;
    step = 4 * (nn / 20);
  } else {
    if (nn == 4 || nn < 96) {
      v.block(n, a, c);
      return;
    }
    step = 96;
    b = (nn + 95) / 96;
  }

  const bool transposed = letter_is(g.trans, 'T') || letter_is(g.trans, 'C');
  const char *transb = transposed ? "N" : (M::herm ? "C" : (M::real ? "C" : "T"));
  const int64_t la = *g.lda, lc = *g.ldc;
  const int64_t stride = transposed ? la : 1;  // distance of consecutive rows of op(A)
  auto rows = [&](int64_t r) { return a + r * stride; };

  Scheme scheme;
  if constexpr (M::real) {
    if (!upper)
      scheme = M::lower_below ? Scheme::strip_below : Scheme::strip_left_of_next;
    else
      scheme = (level == 1 && M::bottom_upper_right) ? Scheme::strip_right
                                                     : Scheme::strip_above_next;
  } else {
    scheme = upper ? Scheme::strip_above_next : Scheme::strip_left_of_next;
  }

  const int64_t last = nn - (b - 1) * step;
  for (int64_t j = 0; j < b - 1; ++j) {
    const nuo_int order = step;
    v.down(&order, rows(j * step), c + j * step * (1 + lc));
    const int64_t w = j == b - 2 ? last : step;
    const int64_t done = (j + 1) * step;  // rows and columns of blocks 0..j
    int64_t r0, s0;
    nuo_int m, nc;
    switch (scheme) {
      case Scheme::strip_below:
        r0 = done, s0 = j * step, m = nn - done, nc = step;
        break;
      case Scheme::strip_above_next:
        r0 = 0, s0 = done, m = done, nc = w;
        break;
      case Scheme::strip_right:
        r0 = j * step, s0 = done, m = step, nc = nn - done;
        break;
      default:
        r0 = done, s0 = 0, m = w, nc = done;
        break;
    }
    v.rect(transb, m, nc, rows(r0), rows(s0), c + r0 + s0 * lc);
  }
  const nuo_int order = last;
  T *const cl = c + (b - 1) * step * (1 + lc);
  if ((level == 0 || M::real) && order == 4)
    v.order4(&order, rows((b - 1) * step), cl);
  else
    v.down(&order, rows((b - 1) * step), cl);
}

// The visitor of a call on one thread: every piece runs at once, in the
// order the level hands it out.
template <class M, int level, bool upper>
struct RunNow final : Visitor<typename M::T> {
  using T = typename M::T;
  const Args<M> &g;
  explicit RunNow(const Args<M> &args) : g(args) {}
  void down(const nuo_int *order, const T *a, T *c) override {
    if constexpr (level == 0)
      M::bottom[upper](g.uplo, g.trans, order, g.k, g.alpha, a, g.lda, g.beta, c, g.ldc);
    else
      M::block(g.uplo, g.trans, order, g.k, g.alpha, a, g.lda, g.beta, c, g.ldc);
  }
  void block(const nuo_int *order, const T *a, T *c) override {
    M::block(g.uplo, g.trans, order, g.k, g.alpha, a, g.lda, g.beta, c, g.ldc);
  }
  void order4(const nuo_int *order, const T *a, T *c) override {
    order4_or_block<M>(g.uplo, g.trans, order, g.k, g.alpha, a, g.lda, g.beta, c, g.ldc);
  }
  void rect(const char *transb, nuo_int m, nuo_int nc, const T *ar, const T *as,
            T *cc) override {
    const T galpha = as_complex<T>(*g.alpha), gbeta = as_complex<T>(*g.beta);
    M::gemm(g.trans, transb, &m, &nc, g.k, &galpha, ar, g.lda, as, g.lda, &gbeta, cc, g.ldc);
  }
};

template <class M, int level, bool upper>
void rank_k_level(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                  const typename M::S *alpha, const typename M::T *a, const nuo_int *lda,
                  const typename M::S *beta, typename M::T *c, const nuo_int *ldc) {
  const Args<M> g{uplo, trans, k, alpha, lda, beta, ldc};
  RunNow<M, level, upper> v(g);
  rank_k_walk<M, level, upper>(g, n, a, c, v);
}

// ---- Threads -----------------------------------------------------------------------
// Every piece of both levels is collected and shared out over one team,
// largest first, each piece run whole on one thread: the bottom's rectangles
// and the block workers' triangles are the very calls the one-thread update
// makes, and each large rectangle of the top level is cut into rectangles
// at multiples of eight rows and columns from its corner, where the general
// multiply's own split would cut it (each element gets the same operations
// whatever rectangle it falls in). So the result has the same bits for any
// thread count, and one team start serves the whole update.

// Multiply-adds per thread below which the update stays on one thread (the
// general multiply's own bound for one share).
constexpr int64_t kMinWorkPerThread = int64_t(1) << 21;

// A piece waiting for the team, of any member (the pointers are the
// member's element type).
struct Piece {
  enum Kind : uint8_t { kBlock, kOrder4, kRect } kind;
  const char *transb;
  nuo_int m, nc;  // order (m) of a block; rows and columns of a rectangle
  const void *ar, *as;
  void *c;
  double work;
};

// Largest first, so that the last pieces to start are small.
void sort_pieces(std::vector<Piece> &pieces, double k) {
  for (auto &p : pieces)
    p.work = p.kind == Piece::kRect ? double(p.m) * double(p.nc) * k
                                    : 0.5 * double(p.m) * double(p.m + 1) * k;
  std::sort(pieces.begin(), pieces.end(),
            [](const Piece &x, const Piece &y) { return x.work > y.work; });
}

// Collects pieces: at the top level (`top`) the rectangles are cut into
// pieces of about `target` multiply-adds and the diagonal blocks are kept
// for the bottom's walk; at the bottom every piece is kept whole.
template <class M>
struct Collect final : Visitor<typename M::T> {
  using T = typename M::T;
  bool top = true;
  int64_t stride, lc;  // distance of consecutive rows of op(A); C's leading dimension
  double k, target;
  std::vector<Piece> pieces, diags;
  Collect(const Args<M> &g, double target_work)
      : stride(letter_is(g.trans, 'N') ? 1 : *g.lda), lc(*g.ldc), k(double(*g.k)),
        target(target_work) {}
  // Rows and columns cut at multiples of eight, each piece at least 64 of
  // both (or the whole side), the grid about as square as the rectangle.
  void cut(const char *transb, nuo_int m, nuo_int nc, const T *ar, const T *as, T *cc) {
    const double count = std::max(1.0, double(m) * double(nc) * k / target);
    int64_t pc = int64_t(std::sqrt(count * double(nc) / double(m)) + 0.5);
    pc = std::max<int64_t>(1, std::min<int64_t>({pc, int64_t(count), nc / 64}));
    int64_t pr = int64_t(std::ceil(count / double(pc)));
    pr = std::max<int64_t>(1, std::min<int64_t>(pr, m / 64));
    const int64_t ru = m / 8, cu = nc / 8;
    for (int64_t i = 0; i < pr; ++i) {
      const int64_t r0 = (ru * i / pr) * 8, r1 = i + 1 == pr ? m : (ru * (i + 1) / pr) * 8;
      for (int64_t j = 0; j < pc; ++j) {
        const int64_t s0 = (cu * j / pc) * 8, s1 = j + 1 == pc ? nc : (cu * (j + 1) / pc) * 8;
        pieces.push_back({Piece::kRect, transb, nuo_int(r1 - r0), nuo_int(s1 - s0),
                          ar + r0 * stride, as + s0 * stride, cc + r0 + s0 * lc, 0});
      }
    }
  }
  void keep(Piece::Kind kind, const nuo_int *order, const T *a, T *c) {
    pieces.push_back({kind, nullptr, *order, 0, a, nullptr, c, 0});
  }
  void down(const nuo_int *order, const T *a, T *c) override {
    if (top)
      diags.push_back({Piece::kBlock, nullptr, *order, 0, a, nullptr, c, 0});
    else
      keep(Piece::kBlock, order, a, c);
  }
  void block(const nuo_int *order, const T *a, T *c) override { keep(Piece::kBlock, order, a, c); }
  void order4(const nuo_int *order, const T *a, T *c) override {
    keep(Piece::kOrder4, order, a, c);
  }
  void rect(const char *transb, nuo_int m, nuo_int nc, const T *ar, const T *as,
            T *cc) override {
    if (top)
      cut(transb, m, nc, ar, as, cc);
    else
      pieces.push_back({Piece::kRect, transb, m, nc, ar, as, cc, 0});
  }
};

template <class M>
struct PieceTeam {
  using T = typename M::T;
  const Args<M> *g;
  const std::vector<Piece> *pieces;
  size_t next;  // the next piece to take, counted up atomically

  static void body(int32_t, int32_t, void *ctx) {
    auto *t = static_cast<PieceTeam *>(ctx);
    RunNow<M, 1, false> run(*t->g);
    for (size_t i = __atomic_fetch_add(&t->next, 1, __ATOMIC_RELAXED); i < t->pieces->size();
         i = __atomic_fetch_add(&t->next, 1, __ATOMIC_RELAXED)) {
      const Piece &p = (*t->pieces)[i];
      const T *a = static_cast<const T *>(p.ar);
      T *c = static_cast<T *>(p.c);
      switch (p.kind) {
        case Piece::kBlock: run.block(&p.m, a, c); break;
        case Piece::kOrder4: run.order4(&p.m, a, c); break;
        default: run.rect(p.transb, p.m, p.nc, a, static_cast<const T *>(p.as), c); break;
      }
    }
  }
};

// The threaded update; false when the call is too small to be split.
template <class M, bool upper>
bool rank_k_threads(const Args<M> &g, const nuo_int *n, const typename M::T *a,
                    typename M::T *c) {
  using T = typename M::T;
  const int32_t width = nuo_serv_parallel_width();
  if (width < 2) return false;
  int64_t per_thread = kMinWorkPerThread;
  nuo_test_forced_gemm_split_work(&per_thread);
  const double nn = double(*n), work = nn * nn * double(*g.k) * (M::real ? 0.5 : 2.0);
  if (work < 2.0 * double(per_thread)) return false;

  // Pieces of a third of a thread's share (multiply-adds of the rectangle's
  // elements times k; a complex one counts four).
  Collect<M> collect(g, std::max(work / (3.0 * width), double(per_thread)) *
                            (M::real ? 1.0 : 0.25));
  rank_k_walk<M, 0, upper>(g, n, a, c, collect);
  collect.top = false;
  for (const Piece &d : collect.diags)
    rank_k_walk<M, 1, upper>(g, &d.m, static_cast<const T *>(d.ar), static_cast<T *>(d.c),
                             collect);
  sort_pieces(collect.pieces, double(*g.k));
  PieceTeam<M> team{&g, &collect.pieces, 0};
  const size_t count = collect.pieces.size();
  nuo_serv_parallel_run_upto(int32_t(count < 1024 ? count : 1024), PieceTeam<M>::body, &team);
  return true;
}

template <class M>
void rank_k_driver(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                   const typename M::S *alpha, const typename M::T *a, const nuo_int *lda,
                   const typename M::S *beta, typename M::T *c, const nuo_int *ldc) {
  if (*k == 0) {
    M::block(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
    return;
  }
  if (*k < 0) return;
  const Args<M> g{uplo, trans, k, alpha, lda, beta, ldc};
  const bool upper = letter_is(uplo, 'U');
  if (upper ? rank_k_threads<M, true>(g, n, a, c) : rank_k_threads<M, false>(g, n, a, c)) return;
  M::rec[upper](uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}

}  // namespace

int nuo::syrk::real_block_count(bool single, int level, bool upper, bool notrans, int64_t n) {
  const CountRow &row = kBlockCounts[single][level][upper][!notrans];
  for (int b = 0; b < 5; ++b)
    if (n <= row.last[b]) return b + 1;
  return 6;
}

#define NUO_SYRK_LEVELS(p, r, M)                                                                  \
  extern "C" void nuo_blas_##p##r##k_internal(                                                    \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_driver<M>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                             \
  }                                                                                               \
  extern "C" void nuo_blas_##p##r##k_rec_lower(                                                   \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_level<M, 0, false>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                    \
  }                                                                                               \
  extern "C" void nuo_blas_##p##r##k_rec_upper(                                                   \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_level<M, 0, true>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                     \
  }                                                                                               \
  extern "C" void nuo_blas_##p##r##k_bottom_lower(                                                \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_level<M, 1, false>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                    \
  }                                                                                               \
  extern "C" void nuo_blas_##p##r##k_bottom_upper(                                                \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_level<M, 1, true>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                     \
  }
NUO_SYRK_LEVELS(d, syr, DSyrk)
NUO_SYRK_LEVELS(s, syr, SSyrk)
NUO_SYRK_LEVELS(c, syr, CSyrk)
NUO_SYRK_LEVELS(z, syr, ZSyrk)
NUO_SYRK_LEVELS(c, her, CHerk)
NUO_SYRK_LEVELS(z, her, ZHerk)
#undef NUO_SYRK_LEVELS
