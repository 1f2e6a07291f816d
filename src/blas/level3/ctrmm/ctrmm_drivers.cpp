// Complex triangular multiply drivers: B := alpha*op(A)*B (side L) or
// B := alpha*B*op(A) (side R) in place, A triangular of order m (L) or n (R).
//
// Ways a call can take (nuo_blas_{c,z}trmm_internal, arguments unchecked):
//  1. m < 1 or n < 1: return, nothing read.
//  2. alpha zero (both parts == 0): B cleared by the multiply core's scaling
//     (NaN and infinity included); A and the letters are not read.
//  3. side L: B scaled by alpha once unless alpha is exactly one, then the
//     left recursive driver runs with alpha one over the level table
//     256/32/8 rows x 1000-column strips, starting at the first level whose
//     block order is <= m (level 0 below 8 rows). Off-diagonal blocks go to
//     the general multiply, diagonal blocks of at most 8 rows to the left
//     block kernels.
//  4. side R, n > 8: the right recursive driver with the caller's alpha, over
//     diagonal blocks of 256/32/8 columns and all rows at once, starting at
//     the first level whose block order is < n; alpha travels into every
//     general multiply and every narrow kernel.
//  5. side R, n <= 8: straight to the right narrow kernel.
// A large call on several threads runs steps 3 and 4 on chunks of B (columns
// inside the strips on the left, rows on the right; gemm_chunks.h): the same
// bits as one call.
// The walks push each block's contribution into the rows (columns) on the far
// side of the diagonal, which are already final except for such pushes, and
// only then multiply the block by its own diagonal block, so every block is
// read before it changes.
#include "blas/level3/ctrmm/ctrmm.h"
#include "blas/level3/ctrmm/cx_vec.h"
#include "blas/level3/gemm/gemm_chunks.h"
#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_drivers.h"

namespace {

using nuo::ctri::is_one;
using nuo::ctri::is_zero;

using KernelFn = void (*)(const char *, const nuo_int *, const nuo_int *, const void *,
                          const void *, const nuo_int *, void *, const nuo_int *);

template <class T>
struct Prec;

#define NUO_CTRMM_PREC(p, T)                                                              \
  template <>                                                                             \
  struct Prec<T> {                                                                        \
    static constexpr auto gemm = nuo_blas_##p##gemm_internal;                             \
    static constexpr auto scale = nuo_blas_##p##gemm_scale_c;                             \
    static constexpr auto rec_left = nuo_blas_##p##trmm_rec_left;                         \
    static constexpr auto rec_right = nuo_blas_##p##trmm_rec_right;                       \
    static constexpr auto bottom_left = nuo_blas_##p##trmm_bottom_left;                   \
    static constexpr auto bottom_right = nuo_blas_##p##trmm_bottom_right;                 \
    /* [upper][op N, T, C] */                                                             \
    static constexpr decltype(&nuo_blas_##p##trmm_left_nu) left[2][3] = {                 \
        {nuo_blas_##p##trmm_left_nl, nuo_blas_##p##trmm_left_tl,                          \
         nuo_blas_##p##trmm_left_cl},                                                     \
        {nuo_blas_##p##trmm_left_nu, nuo_blas_##p##trmm_left_tu,                          \
         nuo_blas_##p##trmm_left_cu}};                                                    \
    static constexpr decltype(&nuo_blas_##p##trmm_right_nu) right[2][3] = {               \
        {nuo_blas_##p##trmm_right_nl, nuo_blas_##p##trmm_right_tl,                        \
         nuo_blas_##p##trmm_right_cl},                                                    \
        {nuo_blas_##p##trmm_right_nu, nuo_blas_##p##trmm_right_tu,                        \
         nuo_blas_##p##trmm_right_cu}};                                                   \
  };
NUO_CTRMM_PREC(c, nuo_complex8)
NUO_CTRMM_PREC(z, nuo_complex16)
#undef NUO_CTRMM_PREC

// Operation index 0 (N), 1 (T), 2 (C) from the flags: N first, T only when N
// is clear.
inline int op_index(const uint8_t *notrans, const uint8_t *trans) {
  return *notrans ? 0 : (*trans ? 1 : 2);
}

template <class T>
constexpr T kOne{1, 0};

template <class T>
void rec_left(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans,
              const char *diag, const nuo_int *pm, const nuo_int *pn, const T *alpha,
              const T *a, const nuo_int *plda, T *b, const nuo_int *pldb, int64_t level,
              const int64_t *last, const nuo_blas_tri_level *table) {
  using P = Prec<T>;
  const int64_t bs = table[level].row_block, cs = table[level].col_block;
  const int64_t m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  const bool bottom = nuo_blas_tri_bottom_left(table, level, *last, m) != 0;
  auto child = bottom ? P::bottom_left : P::rec_left;
  if (n <= 0) return;
  const bool up = *upper != 0, nt = *notrans != 0;
  const char *t = *trans ? "T" : "C";
  const char *opa = nt ? "N" : t;
  const T one = kOne<T>;
  auto A = [&](int64_t r, int64_t c) { return a + r + c * lda; };
  auto B = [&](int64_t r, int64_t c) { return b + r + c * ldb; };
  const bool top_down = up == nt;  // op(A) upper: rows feed the rows above them
  for (int64_t j = 0; j < n; j += cs) {
    const nuo_int nc = n - j < cs ? n - j : cs;
    if (m < 1) continue;
    if (top_down) {
      for (int64_t i = 0; i < m; i += bs) {
        const nuo_int mb = m - i < bs ? m - i : bs;
        if (i > 0) {
          const nuo_int rows = i;
          P::gemm(opa, "N", &rows, &nc, &mb, alpha, up ? A(0, i) : A(i, 0), plda, B(i, j), pldb,
                  &one, B(0, j), pldb);
        }
        child(upper, notrans, trans, diag, &mb, &nc, alpha, A(i, i), plda, B(i, j), pldb,
              level + 1, last, table);
      }
    } else {
      for (int64_t r = m; r > 0; r -= bs) {
        const nuo_int mb = r < bs ? r : bs;
        const int64_t i = r - mb;
        const nuo_int below = m - i - mb;
        if (below > 0) {
          P::gemm(opa, "N", &below, &nc, &mb, alpha, up ? A(i, i + mb) : A(i + mb, i), plda,
                  B(i, j), pldb, &one, B(i + mb, j), pldb);
        }
        child(upper, notrans, trans, diag, &mb, &nc, alpha, A(i, i), plda, B(i, j), pldb,
              level + 1, last, table);
      }
    }
  }
}

template <class T>
void rec_right(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans,
               const char *diag, const nuo_int *pm, const nuo_int *pn, const T *alpha,
               const T *a, const nuo_int *plda, T *b, const nuo_int *pldb, int64_t level,
               const int64_t *last, const nuo_blas_tri_level *table) {
  using P = Prec<T>;
  const int64_t m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  int64_t rs = table[level].row_block;
  if (rs == -1) rs = m;
  const int64_t bs = table[level].col_block;
  const bool bottom = nuo_blas_tri_bottom_right(table, level, *last, n) != 0;
  auto child = bottom ? P::bottom_right : P::rec_right;
  if (n <= 0) return;
  const bool up = *upper != 0, nt = *notrans != 0;
  const char *t = *trans ? "T" : "C";
  const char *opa = nt ? "N" : t;
  const T one = kOne<T>;
  auto A = [&](int64_t r, int64_t c) { return a + r + c * lda; };
  auto B = [&](int64_t r, int64_t c) { return b + r + c * ldb; };
  const bool right_to_left = up == nt;  // op(A) upper: columns feed those to their right
  auto block = [&](int64_t j, nuo_int nb) {
    for (int64_t i = 0; i < m; i += rs) {
      const nuo_int mr = m - i < rs ? m - i : rs;
      if (right_to_left) {
        const nuo_int right = n - j - nb;
        if (right > 0)
          P::gemm("N", opa, &mr, &right, &nb, alpha, B(i, j), pldb,
                  up ? A(j, j + nb) : A(j + nb, j), plda, &one, B(i, j + nb), pldb);
      } else if (j > 0) {
        const nuo_int left = j;
        P::gemm("N", opa, &mr, &left, &nb, alpha, B(i, j), pldb, up ? A(0, j) : A(j, 0), plda,
                &one, B(i, 0), pldb);
      }
      child(upper, notrans, trans, diag, &mr, &nb, alpha, A(j, j), plda, B(i, j), pldb,
            level + 1, last, table);
    }
  };
  if (right_to_left) {
    for (int64_t c = n; c > 0; c -= bs) {
      const nuo_int nb = c < bs ? c : bs;
      block(c - nb, nb);
    }
  } else {
    for (int64_t j = 0; j < n; j += bs) block(j, n - j < bs ? n - j : bs);
  }
}

template <class T>
void bottom_left(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans,
                 const char *diag, const nuo_int *m, const nuo_int *n, const T *,
                 const T *a, const nuo_int *lda, T *b, const nuo_int *ldb) {
  const T one = kOne<T>;
  Prec<T>::left[*upper ? 1 : 0][op_index(notrans, trans)](diag, m, n, &one, a, lda, b, ldb);
}

template <class T>
void bottom_right(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans,
                  const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,
                  const T *a, const nuo_int *lda, T *b, const nuo_int *ldb) {
  Prec<T>::right[*upper ? 1 : 0][op_index(notrans, trans)](diag, m, n, alpha, a, lda, b, ldb);
}

inline bool letter(const char *c, char upper) { return (*c & 0xDF) == upper; }

// One thread of a split multiply: the side's driver on its chunk of B
// (columns on the left, alpha already applied; rows on the right).
template <class T>
struct MultiplyWorker {
  struct Ctx {
    bool left;
    uint8_t upper, notrans, trans;
    const char *diag;
    nuo_int m, n;
    const T *alpha, *a;
    const nuo_int *lda;
    T *b;
    const nuo_int *ldb;
    const nuo_blas_tri_table *table;
    int64_t start;
  };
  const Ctx &c;
  MultiplyWorker(const Ctx &ctx, int32_t) : c(ctx) {}
  bool ready() const { return true; }
  void run(nuo_int s, nuo_int len) {
    const nuo_blas_tri_table &t = *c.table;
    if (c.left)
      Prec<T>::rec_left(&c.upper, &c.notrans, &c.trans, c.diag, &c.m, &len, &kOne<T>, c.a,
                        c.lda, c.b + s * *c.ldb, c.ldb, c.start, &t.last, t.level);
    else
      Prec<T>::rec_right(&c.upper, &c.notrans, &c.trans, c.diag, &len, &c.n, c.alpha, c.a,
                         c.lda, c.b + s, c.ldb, c.start, &t.last, t.level);
  }
};

template <class T>
void trmm_internal(const char *side, const char *uplo, const char *transa, const char *diag,
                   const nuo_int *pm, const nuo_int *pn, const T *alpha, const T *a,
                   const nuo_int *lda, T *b, const nuo_int *ldb) {
  using P = Prec<T>;
  const int64_t m = *pm, n = *pn;
  if (n <= 0 || m <= 0) return;
  if (is_zero(*alpha)) {
    P::scale(pm, pn, alpha, b, ldb);
    return;
  }
  const uint8_t upper = letter(uplo, 'U'), notrans = letter(transa, 'N'),
                trans = letter(transa, 'T');
  const bool left = letter(side, 'L');
  if (!left && n <= 8) {
    P::right[upper ? 1 : 0][op_index(&notrans, &trans)](diag, pm, pn, alpha, a, lda, b, ldb);
    return;
  }
  // Levels 256/32/8: on the left the row blocks with 1000-column strips, on
  // the right the column blocks with all rows at once.
  nuo_blas_tri_table t{};
  t.last = 2;
  const nuo_int sizes[3] = {256, 32, 8};
  for (int k = 0; k < 3; ++k) {
    nuo_blas_tri_level &r = t.level[k];
    r.row_block = left ? sizes[k] : -1;
    r.col_block = left ? 1000 : sizes[k];
    r.loop_order = left ? !notrans : notrans;
    r.side_left = left;
  }
  if (left && !is_one(*alpha)) P::scale(pm, pn, alpha, b, ldb);
  // A large multiply runs as chunks of B's columns (left, inside the strips
  // of 1000) or rows (right, all rows one strip) over the threads.
  nuo::gemm::Chunks chunks;
  if (nuo::gemm::plan_triangle_chunks(left, *pm, *pn, 1000, 0, 4.0, &chunks)) {
    const int64_t start = left ? nuo_blas_tri_start_left(t.level, t.last, m)
                               : nuo_blas_tri_start_right(t.level, t.last, n);
    const typename MultiplyWorker<T>::Ctx ctx{left, upper, notrans, trans, diag, *pm, *pn,
                                              alpha, a, lda, b, ldb, &t, start};
    nuo::gemm::run_chunks<MultiplyWorker<T>>(chunks, ctx);
    return;
  }
  if (left) {
    const T one = kOne<T>;
    P::rec_left(&upper, &notrans, &trans, diag, pm, pn, &one, a, lda, b, ldb,
                nuo_blas_tri_start_left(t.level, t.last, m), &t.last, t.level);
  } else {
    P::rec_right(&upper, &notrans, &trans, diag, pm, pn, alpha, a, lda, b, ldb,
                 nuo_blas_tri_start_right(t.level, t.last, n), &t.last, t.level);
  }
}

}  // namespace

#define NUO_CTRMM_NAMES(p, T)                                                                \
  extern "C" void nuo_blas_##p##trmm_internal(const char *side, const char *uplo,            \
                                              const char *transa, const char *diag,          \
                                              const nuo_int *m, const nuo_int *n,            \
                                              const T *alpha, const T *a, const nuo_int *lda, \
                                              T *b, const nuo_int *ldb) {                    \
    trmm_internal<T>(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb);                 \
  }                                                                                          \
  extern "C" void nuo_blas_##p##trmm_rec_left(                                               \
      const uint8_t *u, const uint8_t *nt, const uint8_t *tr, const char *diag,              \
      const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,    \
      T *b, const nuo_int *ldb, int64_t level, const int64_t *last,                          \
      const nuo_blas_tri_level *table) {                                                     \
    rec_left<T>(u, nt, tr, diag, m, n, alpha, a, lda, b, ldb, level, last, table);           \
  }                                                                                          \
  extern "C" void nuo_blas_##p##trmm_rec_right(                                              \
      const uint8_t *u, const uint8_t *nt, const uint8_t *tr, const char *diag,              \
      const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,    \
      T *b, const nuo_int *ldb, int64_t level, const int64_t *last,                          \
      const nuo_blas_tri_level *table) {                                                     \
    rec_right<T>(u, nt, tr, diag, m, n, alpha, a, lda, b, ldb, level, last, table);          \
  }                                                                                          \
  extern "C" void nuo_blas_##p##trmm_bottom_left(                                            \
      const uint8_t *u, const uint8_t *nt, const uint8_t *tr, const char *diag,              \
      const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,    \
      T *b, const nuo_int *ldb, int64_t, const int64_t *, const nuo_blas_tri_level *) {      \
    bottom_left<T>(u, nt, tr, diag, m, n, alpha, a, lda, b, ldb);                            \
  }                                                                                          \
  extern "C" void nuo_blas_##p##trmm_bottom_right(                                           \
      const uint8_t *u, const uint8_t *nt, const uint8_t *tr, const char *diag,              \
      const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,    \
      T *b, const nuo_int *ldb, int64_t, const int64_t *, const nuo_blas_tri_level *) {      \
    bottom_right<T>(u, nt, tr, diag, m, n, alpha, a, lda, b, ldb);                           \
  }

NUO_CTRMM_NAMES(c, nuo_complex8)
NUO_CTRMM_NAMES(z, nuo_complex16)
