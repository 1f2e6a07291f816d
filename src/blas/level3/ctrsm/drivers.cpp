// Complex triangular solve drivers, single and double complex: op(A)*X =
// alpha*B (side L) or X*op(A) = alpha*B (side R), X overwriting B.
//
// Ways a call can take (nuo_blas_{c,z}trsm_internal, arguments unchecked):
//  1. m < 1 or n < 1: return, nothing read.
//  2. alpha zero: B cleared by the multiply core's scaling; A and the letters
//     are not read.
//  3. Otherwise a multiply frame is prepared when the core says it is ready
//     (else the updates go through the plain general multiply), B is scaled by
//     alpha unless alpha is exactly one, and the side's recursive driver runs
//     with alpha one over the level table:
//       side L: diagonal blocks of 256/64/16 rows (double) or 256/32/8
//       (single), B in strips of 1000 columns;
//       side R: blocks of 128 (256 from n = 2000 on)/32/8 columns (double) or
//       128|256/64/16/8 (single), all rows at once.
//     A large call on several threads runs the driver on chunks of B instead
//     (columns inside the strips on the left, rows on the right;
//     gemm_chunks.h), each thread with a copy of the frame: the same bits.
//  4. Each driver solves a diagonal block (itself one level down, or the
//     bottom), then subtracts that block's contribution from the still
//     unsolved part of B with one multiply (alpha -1, beta one).
//  5. The bottoms hand a block to the general kernel when its non-unit
//     diagonal holds a denormal part (extended-format division throughout),
//     else to the block kernel of its triangle and operation.
#include "blas/level3/ctrsm/ctrsm.h"
#include "blas/level3/ctrsm/solve_arith.h"
#include "blas/level3/gemm/gemm_chunks.h"
#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_drivers.h"

namespace {

using namespace nuo::csolve;

template <class T>
struct Prec;

#define NUO_CTRSM_PREC(p, T_, LEFT_BLOCKS, RIGHT_BLOCKS, RIGHT_LEVELS)                        \
  template <>                                                                                \
  struct Prec<T_> {                                                                          \
    static constexpr auto gemm = nuo_blas_##p##gemm_internal;                                \
    static constexpr auto inner = nuo_blas_##p##gemm_inner;                                  \
    static constexpr auto scale = nuo_blas_##p##gemm_scale_c;                                \
    static constexpr auto frame_init = nuo_blas_##p##gemm_frame_init;                        \
    static constexpr auto general = nuo_blas_##p##trsm_general;                              \
    static constexpr auto rec_left = nuo_blas_##p##trsm_rec_left;                            \
    static constexpr auto rec_right = nuo_blas_##p##trsm_rec_right;                          \
    static constexpr auto bottom_left = nuo_blas_##p##trsm_bottom_left;                      \
    static constexpr auto bottom_right = nuo_blas_##p##trsm_bottom_right;                    \
    /* [upper][op N, T, C] */                                                                \
    static constexpr decltype(&nuo_blas_##p##trsm_left_nu) left[2][3] = {                    \
        {nuo_blas_##p##trsm_left_nl, nuo_blas_##p##trsm_left_tl, nuo_blas_##p##trsm_left_cl},  \
        {nuo_blas_##p##trsm_left_nu, nuo_blas_##p##trsm_left_tu, nuo_blas_##p##trsm_left_cu}}; \
    static constexpr decltype(&nuo_blas_##p##trsm_right_nu) right[2][3] = {                  \
        {nuo_blas_##p##trsm_right_nl, nuo_blas_##p##trsm_right_tl,                           \
         nuo_blas_##p##trsm_right_cl},                                                       \
        {nuo_blas_##p##trsm_right_nu, nuo_blas_##p##trsm_right_tu,                           \
         nuo_blas_##p##trsm_right_cu}};                                                      \
    static constexpr nuo_int left_blocks[3] = LEFT_BLOCKS;                                   \
    static constexpr nuo_int right_levels = RIGHT_LEVELS;                                    \
    static constexpr nuo_int right_blocks[4] = RIGHT_BLOCKS; /* [0]: below n = 2000 */       \
  };
#define NUO_BLOCKS(...) {__VA_ARGS__}
NUO_CTRSM_PREC(c, nuo_complex8, NUO_BLOCKS(256, 32, 8), NUO_BLOCKS(128, 64, 16, 8), 4)
NUO_CTRSM_PREC(z, nuo_complex16, NUO_BLOCKS(256, 64, 16), NUO_BLOCKS(128, 32, 8, 0), 3)
#undef NUO_BLOCKS
#undef NUO_CTRSM_PREC

inline int op_index(const uint8_t *notrans, const uint8_t *trans) {
  return *notrans ? 0 : (*trans ? 1 : 2);
}
const char *const kOpLetters[3] = {"N", "T", "C"};

// C := -op1(P)*op2(Q) + beta*C through the frame (fresh blocking for every
// update) or, without a frame, the plain general multiply.
template <class Z>
void update(nuo_gemm_frame *frame, const char *ta, const char *tb, nuo_int m, nuo_int n,
            nuo_int k, const Z *p, const nuo_int *ldp, const Z *q, const nuo_int *ldq,
            const Z *beta, Z *c, const nuo_int *ldc) {
  const Z minus_one{-1, 0};
  if (frame != nullptr) {
    nuo_gemm_frame_set_blocks(0, 0, 0, frame);
    Prec<Z>::inner(ta, tb, &m, &n, &k, &minus_one, p, ldp, q, ldq, beta, c, ldc, frame->scheme,
                   frame);
  } else {
    Prec<Z>::gemm(ta, tb, &m, &n, &k, &minus_one, p, ldp, q, ldq, beta, c, ldc);
  }
}

// True when a part of one of the k diagonal entries is denormal (all k scanned).
template <class Z>
bool denormal_diagonal(const Z *a, int64_t lda, int64_t k) {
  bool any = false;
  for (int64_t j = 0; j < k; ++j) {
    const Z d = a[j + j * lda];
    any |= denormal(d.real) | denormal(d.imag);
  }
  return any;
}

template <class Z>
void bottom_right(const uint8_t *upper, const uint8_t *notrans,
                                 const uint8_t *trans, const char *diag, const nuo_int *m,
                                 const nuo_int *n, const Z *alpha, const Z *a,
                                 const nuo_int *lda, Z *b, const nuo_int *ldb, int64_t,
                                 const nuo_int *, const nuo_blas_tri_level *, nuo_gemm_frame *) {
  const int op = op_index(notrans, trans);
  const Z one{1, 0};
  if ((*diag & 0xDF) != 'U' && denormal_diagonal(a, *lda, *n)) {
    Prec<Z>::general("R", *upper ? "U" : "L", kOpLetters[op], diag, m, n, &one, a, lda, b, ldb);
    return;
  }
  Prec<Z>::right[*upper ? 1 : 0][op](diag, m, n, alpha, a, lda, b, ldb);
}

template <class Z>
void bottom_left(const uint8_t *upper, const uint8_t *notrans,
                                const uint8_t *trans, const char *diag, const nuo_int *m,
                                const nuo_int *n, const Z *, const Z *a, const nuo_int *lda,
                                Z *b, const nuo_int *ldb, int64_t, const nuo_int *,
                                const nuo_blas_tri_level *, nuo_gemm_frame *) {
  const int op = op_index(notrans, trans);
  const Z one{1, 0};
  if ((*diag & 0xDF) != 'U' && denormal_diagonal(a, *lda, *m)) {
    Prec<Z>::general("L", *upper ? "U" : "L", kOpLetters[op], diag, m, n, &one, a, lda, b, ldb);
    return;
  }
  Prec<Z>::left[*upper ? 1 : 0][op](diag, m, n, &one, a, lda, b, ldb);
}

template <class Z>
void rec_right(const uint8_t *upper, const uint8_t *notrans,
                              const uint8_t *trans, const char *diag, const nuo_int *pm,
                              const nuo_int *pn, const Z *alpha, const Z *a,
                              const nuo_int *plda, Z *b, const nuo_int *pldb, int64_t level,
                              const nuo_int *last, const nuo_blas_tri_level *table,
                              nuo_gemm_frame *frame) {
  const int64_t m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  int64_t rs = table[level].row_block;
  if (rs == -1) rs = m;
  const int64_t nb = table[level].col_block;
  const bool bottom = nuo_blas_tri_bottom_right(table, level, *last, n) != 0;
  auto solver = bottom ? Prec<Z>::bottom_right : Prec<Z>::rec_right;
  const int64_t next = bottom ? *last : level + 1;
  if (n < 1 || m < 1) return;
  const bool up = *upper != 0, nt = *notrans != 0;
  const char *op = kOpLetters[op_index(notrans, trans)];
  const bool forward = up == nt;  // upper N, lower T/C: columns left to right
  auto A = [&](int64_t r, int64_t c) { return a + r + c * lda; };
  auto B = [&](int64_t r, int64_t c) { return b + r + c * ldb; };
  const Z one{1, 0};
  Z alpha_cur = *alpha, beta_cur = *alpha;
  auto block = [&](int64_t s, nuo_int w) {
    for (int64_t i = 0; i < m; i += rs) {
      const nuo_int rows = m - i < rs ? m - i : rs;
      solver(upper, notrans, trans, diag, &rows, &w, &alpha_cur, A(s, s), plda, B(i, s), pldb,
             next, last, table, frame);
      if (forward) {
        if (s + w < n)
          update<Z>(frame, "N", nt ? "N" : op, rows, n - s - w, w, B(i, s), pldb,
                 up ? A(s, s + w) : A(s + w, s), plda, &beta_cur, B(i, s + w), pldb);
      } else if (s > 0) {
        update<Z>(frame, "N", nt ? "N" : op, rows, s, w, B(i, s), pldb, up ? A(0, s) : A(s, 0),
               plda, &beta_cur, B(i, 0), pldb);
      }
      alpha_cur = one;
      beta_cur = one;
    }
  };
  if (forward) {
    for (int64_t s = 0; s < n; s += nb) block(s, n - s < nb ? n - s : nb);
  } else {
    for (int64_t e = n; e > 0; e -= nb) {
      const int64_t w = e < nb ? e : nb;
      block(e - w, w);
    }
  }
}

template <class Z>
void rec_left(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans,
                             const char *diag, const nuo_int *pm, const nuo_int *pn,
                             const Z *alpha, const Z *a, const nuo_int *plda, Z *b,
                             const nuo_int *pldb, int64_t level, const nuo_int *last,
                             const nuo_blas_tri_level *table, nuo_gemm_frame *frame) {
  const int64_t m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  const int64_t mb = table[level].row_block, cs = table[level].col_block;
  const bool bottom = nuo_blas_tri_bottom_left(table, level, *last, m) != 0;
  auto solver = bottom ? Prec<Z>::bottom_left : Prec<Z>::rec_left;
  const int64_t next = bottom ? *last : level + 1;
  if (n < 1 || m < 1) return;
  const bool up = *upper != 0, nt = *notrans != 0;
  const char *op = kOpLetters[op_index(notrans, trans)];
  const bool forward = up != nt;  // lower N, upper T/C: rows top to bottom
  auto A = [&](int64_t r, int64_t c) { return a + r + c * lda; };
  auto B = [&](int64_t r, int64_t c) { return b + r + c * ldb; };
  const Z one{1, 0};
  for (int64_t c = 0; c < n; c += cs) {
    const nuo_int cw = n - c < cs ? n - c : cs;
    auto block = [&](int64_t s, nuo_int w) {
      solver(upper, notrans, trans, diag, &w, &cw, alpha, A(s, s), plda, B(s, c), pldb, next,
             last, table, frame);
      if (forward) {
        if (s + w < m)
          update<Z>(frame, op, "N", m - s - w, cw, w, up ? A(s, s + w) : A(s + w, s), plda, B(s, c),
                 pldb, &one, B(s + w, c), pldb);
      } else if (s > 0) {
        update<Z>(frame, op, "N", s, cw, w, up ? A(0, s) : A(s, 0), plda, B(s, c), pldb, &one,
               B(0, c), pldb);
      }
    };
    if (forward) {
      for (int64_t s = 0; s < m; s += mb) block(s, m - s < mb ? m - s : mb);
    } else {
      for (int64_t e = m; e > 0; e -= mb) {
        const int64_t w = e < mb ? e : mb;
        block(e - w, w);
      }
    }
  }
}

// One thread of a split solve: the side's driver on its chunk of B (columns
// on the left, rows on the right) with a copy of the frame of its own, since
// the inner multiplies move the frame's pointers.
template <class Z>
struct SolveWorker {
  struct Ctx {
    bool left;
    uint8_t upper, notrans, trans;
    const char *diag;
    nuo_int m, n;
    const Z *a;
    const nuo_int *lda;
    Z *b;
    const nuo_int *ldb;
    const nuo_blas_tri_table *table;
    int64_t start;
    const nuo_gemm_frame *frame;  // null: the updates take the plain general multiply
  };
  const Ctx &c;
  nuo_gemm_frame f{};
  SolveWorker(const Ctx &ctx, int32_t) : c(ctx) {
    if (ctx.frame != nullptr) f = *ctx.frame;
  }
  bool ready() const { return true; }
  void run(nuo_int s, nuo_int len) {
    const Z one{1, 0};
    nuo_gemm_frame *fp = c.frame != nullptr ? &f : nullptr;
    const nuo_blas_tri_table &t = *c.table;
    if (c.left)
      Prec<Z>::rec_left(&c.upper, &c.notrans, &c.trans, c.diag, &c.m, &len, &one, c.a, c.lda,
                        c.b + s * *c.ldb, c.ldb, c.start, &t.last, t.level, fp);
    else
      Prec<Z>::rec_right(&c.upper, &c.notrans, &c.trans, c.diag, &len, &c.n, &one, c.a, c.lda,
                         c.b + s, c.ldb, c.start, &t.last, t.level, fp);
  }
};

template <class Z>
void trsm_internal(const char *side, const char *uplo, const char *transa,
                             const char *diag, const nuo_int *pm, const nuo_int *pn,
                             const Z *alpha, const Z *a, const nuo_int *lda, Z *b,
                             const nuo_int *ldb) {
  const int64_t m = *pm, n = *pn;
  if (n < 1 || m < 1) return;
  if (is_zero(*alpha)) {
    Prec<Z>::scale(pm, pn, alpha, b, ldb);
    return;
  }
  auto letter = [](const char *c, char l) { return (*c & 0xDF) == l; };
  const uint8_t upper = letter(uplo, 'U'), notrans = letter(transa, 'N'),
                trans = letter(transa, 'T');
  const bool left = letter(side, 'L');
  nuo_gemm_frame frame_rec;
  nuo_gemm_frame *frame = nullptr;
  if (nuo_gemm_frame_ready() == 1) {
    nuo_gemm_frame_clear(&frame_rec);
    Prec<Z>::frame_init(&frame_rec);
    frame = &frame_rec;
  }
  if (!is_one(*alpha)) Prec<Z>::scale(pm, pn, alpha, b, ldb);
  nuo_blas_tri_table t{};
  t.last = left ? 2 : Prec<Z>::right_levels - 1;
  for (int k = 0; k <= t.last; ++k) {
    nuo_blas_tri_level &r = t.level[k];
    nuo_int right_block = Prec<Z>::right_blocks[k];
    if (k == 0 && n >= 2000) right_block = 256;
    r.row_block = left ? Prec<Z>::left_blocks[k] : -1;
    r.col_block = left ? 1000 : right_block;
    r.loop_order = left ? !notrans : notrans;
    r.side_left = left;
  }
  if (frame != nullptr) frame->scheme = 2;
  const Z one{1, 0};
  // A large solve runs as chunks of B's columns (left, inside the strips of
  // 1000) or rows (right, all rows one strip) over the threads.
  nuo::gemm::Chunks chunks;
  if (nuo::gemm::plan_triangle_chunks(left, *pm, *pn, 1000, 0, 4.0, &chunks)) {
    const int64_t start = left ? nuo_blas_tri_start_left(t.level, t.last, m)
                               : nuo_blas_tri_start_right(t.level, t.last, n);
    const typename SolveWorker<Z>::Ctx ctx{left, upper, notrans, trans, diag, *pm, *pn,
                                           a,    lda,   b,       ldb,   &t,   start, frame};
    nuo::gemm::run_chunks<SolveWorker<Z>>(chunks, ctx);
    return;
  }
  if (left) {
    Prec<Z>::rec_left(&upper, &notrans, &trans, diag, pm, pn, &one, a, lda, b, ldb,
                            nuo_blas_tri_start_left(t.level, t.last, m), &t.last, t.level,
                            frame);
  } else {
    Prec<Z>::rec_right(&upper, &notrans, &trans, diag, pm, pn, &one, a, lda, b, ldb,
                             nuo_blas_tri_start_right(t.level, t.last, n), &t.last, t.level,
                             frame);
  }
}

}  // namespace

#define NUO_CTRSM_NAMES(p, T)                                                                 \
  extern "C" void nuo_blas_##p##trsm_internal(const char *side, const char *uplo,             \
                                              const char *transa, const char *diag,           \
                                              const nuo_int *m, const nuo_int *n,             \
                                              const T *alpha, const T *a, const nuo_int *lda, \
                                              T *b, const nuo_int *ldb) {                     \
    trsm_internal<T>(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb);                  \
  }                                                                                           \
  extern "C" void nuo_blas_##p##trsm_rec_left(                                                \
      const uint8_t *u, const uint8_t *nt, const uint8_t *tr, const char *diag,               \
      const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,     \
      T *b, const nuo_int *ldb, int64_t level, const nuo_int *last,                           \
      const nuo_blas_tri_level *table, nuo_gemm_frame *frame) {                               \
    rec_left<T>(u, nt, tr, diag, m, n, alpha, a, lda, b, ldb, level, last, table, frame);     \
  }                                                                                           \
  extern "C" void nuo_blas_##p##trsm_rec_right(                                               \
      const uint8_t *u, const uint8_t *nt, const uint8_t *tr, const char *diag,               \
      const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,     \
      T *b, const nuo_int *ldb, int64_t level, const nuo_int *last,                           \
      const nuo_blas_tri_level *table, nuo_gemm_frame *frame) {                               \
    rec_right<T>(u, nt, tr, diag, m, n, alpha, a, lda, b, ldb, level, last, table, frame);    \
  }                                                                                           \
  extern "C" void nuo_blas_##p##trsm_bottom_left(                                             \
      const uint8_t *u, const uint8_t *nt, const uint8_t *tr, const char *diag,               \
      const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,     \
      T *b, const nuo_int *ldb, int64_t level, const nuo_int *last,                           \
      const nuo_blas_tri_level *table, nuo_gemm_frame *frame) {                               \
    bottom_left<T>(u, nt, tr, diag, m, n, alpha, a, lda, b, ldb, level, last, table, frame);  \
  }                                                                                           \
  extern "C" void nuo_blas_##p##trsm_bottom_right(                                            \
      const uint8_t *u, const uint8_t *nt, const uint8_t *tr, const char *diag,               \
      const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,     \
      T *b, const nuo_int *ldb, int64_t level, const nuo_int *last,                           \
      const nuo_blas_tri_level *table, nuo_gemm_frame *frame) {                               \
    bottom_right<T>(u, nt, tr, diag, m, n, alpha, a, lda, b, ldb, level, last, table, frame); \
  }

NUO_CTRSM_NAMES(c, nuo_complex8)
NUO_CTRSM_NAMES(z, nuo_complex16)
