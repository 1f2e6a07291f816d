// Recursive drivers of the real triangular multiply and their bottoms, one
// template per side over the element type.
//
// Left driver (B := op(A)*B, alpha already applied by the entry): B is cut
// into column strips of the level's col_block, the triangle into diagonal
// blocks of row_block. Blocks run top to bottom when the triangle of op(A) is
// upper (upper with A, lower with A^T) and bottom to top otherwise; per block
// either the rectangle first pushes the block's still-old rows into the rows
// already finished, or the diagonal block is finished first and the rectangle
// then pulls in the still-untouched rows. The entries store loop_order so
// that the rectangle always goes first.
//
// Right driver (B := alpha*B*op(A)): the triangle is cut into diagonal
// blocks of col_block columns, B into row strips of row_block rows (-1: all
// rows); the same two orders per block, with alpha passed to the rectangles
// and the kernels.
//
// Every rectangle goes to the unchecked general multiply with beta 1; the
// diagonal blocks go to the next level or, by the table's recursion rule, to
// the bottom, which picks the kernel for the triangle and operation.
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/trmm/trmm.h"

namespace {

template <class T>
struct Tri;

template <>
struct Tri<double> {
  static constexpr auto gemm = nuo_blas_dgemm_internal;
  static constexpr auto rec_left = nuo_blas_dtrmm_rec_left;
  static constexpr auto bottom_left = nuo_blas_dtrmm_bottom_left;
  static constexpr auto rec_right = nuo_blas_dtrmm_rec_right;
  static constexpr auto bottom_right = nuo_blas_dtrmm_bottom_right;
  static constexpr auto right_nu = nuo_blas_dtrmm_right_nu;
  static constexpr auto right_nl = nuo_blas_dtrmm_right_nl;
  static constexpr auto right_tu = nuo_blas_dtrmm_right_tu;
  static constexpr auto right_tl = nuo_blas_dtrmm_right_tl;
};
template <>
struct Tri<float> {
  static constexpr auto gemm = nuo_blas_sgemm_internal;
  static constexpr auto rec_left = nuo_blas_strmm_rec_left;
  static constexpr auto bottom_left = nuo_blas_strmm_bottom_left;
  static constexpr auto rec_right = nuo_blas_strmm_rec_right;
  static constexpr auto bottom_right = nuo_blas_strmm_bottom_right;
  static constexpr auto right_nu = nuo_blas_strmm_right_nu;
  static constexpr auto right_nl = nuo_blas_strmm_right_nl;
  static constexpr auto right_tu = nuo_blas_strmm_right_tu;
  static constexpr auto right_tl = nuo_blas_strmm_right_tl;
};

inline const char *a_letter(const uint8_t *notrans, const uint8_t *trans_t) {
  return *notrans ? "N" : (*trans_t ? "T" : "C");
}

template <class T>
void rec_left(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,
              const char *diag, const nuo_int *pm, const nuo_int *pn, const T *alpha, const T *a,
              const nuo_int *plda, T *b, const nuo_int *pldb, nuo_int level, const nuo_int *last,
              const nuo_blas_tri_level *table) {
  using P = Tri<T>;
  const nuo_int n = *pn;
  if (n < 1) return;
  const nuo_int m = *pm, lda = *plda, ldb = *pldb;
  const nuo_int nb = table[level].row_block, cs = table[level].col_block;
  const bool order = table[level].loop_order != 0;
  const bool to_bottom = nuo_blas_tri_bottom_left(table, level, *last, m) != 0;
  const auto callee = to_bottom ? P::bottom_left : P::rec_left;
  const nuo_int next = to_bottom ? *last : level + 1;
  const T one = T(1);
  const char *ta = a_letter(notrans, trans_t);
  const bool up = *upper != 0, nt = *notrans != 0;
  const bool top_down = (up == nt);
  // Rectangle first for untransposed A with a clear order flag and for A^T
  // with the flag set.
  const bool rect_first = (order != nt);

  for (nuo_int c0 = 0; c0 < n; c0 += cs) {
    nuo_int cols = n - c0 < cs ? n - c0 : cs;
    T *bs = b + c0 * ldb;
    const nuo_int nblocks = (m + nb - 1) / nb;
    for (nuo_int q = 0; q < nblocks; ++q) {
      nuo_int i0, ib;
      if (top_down) {
        i0 = q * nb;
        ib = m - i0 < nb ? m - i0 : nb;
      } else {
        const nuo_int end = m - q * nb;
        ib = end < nb ? end : nb;
        i0 = end - ib;
      }
      const nuo_int nd = m - i0 - ib;
      const T *ablk = a + i0 + i0 * lda;
      T *bblk = bs + i0;
      auto diag_step = [&] {
        callee(upper, notrans, trans_t, diag, &ib, &cols, alpha, ablk, plda, bblk, pldb, next,
               last, table);
      };
      // The rectangle of the eight orders: (transa, M, K, A operand, B operand, C).
      auto rect_step = [&] {
        if (up && nt) {
          if (!order) {
            if (i0 > 0) P::gemm("N", "N", &i0, &cols, &ib, alpha, a + i0 * lda, plda, bblk, pldb, &one, bs, pldb);
          } else if (nd > 0) {
            P::gemm("N", "N", &ib, &cols, &nd, alpha, a + i0 + (i0 + ib) * lda, plda, bblk + ib, pldb, &one, bblk, pldb);
          }
        } else if (up && !nt) {
          if (!order) {
            if (i0 > 0) P::gemm(ta, "N", &ib, &cols, &i0, alpha, a + i0 * lda, plda, bs, pldb, &one, bblk, pldb);
          } else if (nd > 0) {
            P::gemm(ta, "N", &nd, &cols, &ib, alpha, a + i0 + (i0 + ib) * lda, plda, bblk, pldb, &one, bblk + ib, pldb);
          }
        } else if (!up && nt) {
          if (!order) {
            if (nd > 0) P::gemm("N", "N", &nd, &cols, &ib, alpha, a + (i0 + ib) + i0 * lda, plda, bblk, pldb, &one, bblk + ib, pldb);
          } else if (i0 > 0) {
            P::gemm("N", "N", &ib, &cols, &i0, alpha, a + i0, plda, bs, pldb, &one, bblk, pldb);
          }
        } else {
          if (!order) {
            if (nd > 0) P::gemm(ta, "N", &ib, &cols, &nd, alpha, a + (i0 + ib) + i0 * lda, plda, bblk + ib, pldb, &one, bblk, pldb);
          } else if (i0 > 0) {
            P::gemm(ta, "N", &i0, &cols, &ib, alpha, a + i0, plda, bblk, pldb, &one, bs, pldb);
          }
        }
      };
      if (rect_first) {
        rect_step();
        diag_step();
      } else {
        diag_step();
        rect_step();
      }
    }
  }
}

template <class T>
void rec_right(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,
               const char *diag, const nuo_int *pm, const nuo_int *pn, const T *alpha, const T *a,
               const nuo_int *plda, T *b, const nuo_int *pldb, nuo_int level, const nuo_int *last,
               const nuo_blas_tri_level *table) {
  using P = Tri<T>;
  const nuo_int n = *pn;
  if (n < 1) return;
  const nuo_int m = *pm, lda = *plda, ldb = *pldb;
  const nuo_int rs = table[level].row_block == -1 ? m : table[level].row_block;
  const nuo_int nb = table[level].col_block;
  const bool order = table[level].loop_order != 0;
  const bool to_bottom = nuo_blas_tri_bottom_right(table, level, *last, n) != 0;
  const auto callee = to_bottom ? P::bottom_right : P::rec_right;
  const nuo_int next = to_bottom ? *last : level + 1;
  const T one = T(1);
  const char *ta = a_letter(notrans, trans_t);
  const bool up = *upper != 0, nt = *notrans != 0;
  // Right to left when op(A) is upper (upper with A, lower with A^T).
  const bool right_to_left = (up == nt);

  const nuo_int nblocks = (n + nb - 1) / nb;
  for (nuo_int q = 0; q < nblocks; ++q) {
    nuo_int j0, jb;
    if (right_to_left) {
      const nuo_int end = n - q * nb;
      jb = end < nb ? end : nb;
      j0 = end - jb;
    } else {
      j0 = q * nb;
      jb = n - j0 < nb ? n - j0 : nb;
    }
    nuo_int nr = n - j0 - jb;
    const T *ablk = a + j0 + j0 * lda;
    for (nuo_int r0 = 0; r0 < m; r0 += rs) {
      nuo_int rows = m - r0 < rs ? m - r0 : rs;
      T *bs = b + r0;          // the strip, column 0
      T *bblk = bs + j0 * ldb;  // the strip, the block's first column
      T *bright = bs + (j0 + jb) * ldb;
      auto diag_step = [&] {
        callee(upper, notrans, trans_t, diag, &rows, &jb, alpha, ablk, plda, bblk, pldb, next,
               last, table);
      };
      auto rect = [&](bool run) {
        if (!run) return;
        if (up && nt) {
          if (!order) {
            if (j0 > 0) P::gemm("N", "N", &rows, &jb, &j0, alpha, bs, pldb, a + j0 * lda, plda, &one, bblk, pldb);
          } else if (nr > 0) {
            P::gemm("N", "N", &rows, &nr, &jb, alpha, bblk, pldb, a + j0 + (j0 + jb) * lda, plda, &one, bright, pldb);
          }
        } else if (up && !nt) {
          if (!order) {
            if (j0 > 0) P::gemm("N", ta, &rows, &j0, &jb, alpha, bblk, pldb, a + j0 * lda, plda, &one, bs, pldb);
          } else if (nr > 0) {
            P::gemm("N", ta, &rows, &jb, &nr, alpha, bright, pldb, a + j0 + (j0 + jb) * lda, plda, &one, bblk, pldb);
          }
        } else if (!up && nt) {
          if (!order) {
            if (nr > 0) P::gemm("N", "N", &rows, &jb, &nr, alpha, bright, pldb, a + (j0 + jb) + j0 * lda, plda, &one, bblk, pldb);
          } else if (j0 > 0) {
            P::gemm("N", "N", &rows, &j0, &jb, alpha, bblk, pldb, a + j0, plda, &one, bs, pldb);
          }
        } else {
          if (!order) {
            if (nr > 0) P::gemm("N", ta, &rows, &nr, &jb, alpha, bblk, pldb, a + (j0 + jb) + j0 * lda, plda, &one, bright, pldb);
          } else if (j0 > 0) {
            P::gemm("N", ta, &rows, &jb, &j0, alpha, bs, pldb, a + j0, plda, &one, bblk, pldb);
          }
        }
      };
      // Rectangle first: untransposed A with the flag set, A^T with it clear.
      const bool first = nt ? order : !order;
      rect(first);
      diag_step();
      rect(!first);
    }
  }
}

template <class T>
void bottom_right(const uint8_t *upper, const uint8_t *notrans, const uint8_t *, const char *diag,
                  const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,
                  const nuo_int *lda, T *b, const nuo_int *ldb) {
  using P = Tri<T>;
  if (*upper)
    (*notrans ? P::right_nu : P::right_tu)(diag, m, n, alpha, a, lda, b, ldb);
  else
    (*notrans ? P::right_nl : P::right_tl)(diag, m, n, alpha, a, lda, b, ldb);
}

}  // namespace

#define NUO_TRMM_DRIVER_DEF(name, T, body)                                                     \
  extern "C" void name(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,   \
                       const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,   \
                       const T *a, const nuo_int *lda, T *b, const nuo_int *ldb,               \
                       nuo_int level, const nuo_int *last, const nuo_blas_tri_level *table) {  \
    body;                                                                                      \
  }

NUO_TRMM_DRIVER_DEF(nuo_blas_dtrmm_rec_left, double,
                    rec_left<double>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b, ldb,
                                     level, last, table))
NUO_TRMM_DRIVER_DEF(nuo_blas_strmm_rec_left, float,
                    rec_left<float>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b, ldb,
                                    level, last, table))
NUO_TRMM_DRIVER_DEF(nuo_blas_dtrmm_rec_right, double,
                    rec_right<double>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b, ldb,
                                      level, last, table))
NUO_TRMM_DRIVER_DEF(nuo_blas_strmm_rec_right, float,
                    rec_right<float>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b, ldb,
                                     level, last, table))
NUO_TRMM_DRIVER_DEF(nuo_blas_dtrmm_bottom_right, double,
                    (void)level; (void)last; (void)table;
                    bottom_right<double>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b,
                                         ldb))
NUO_TRMM_DRIVER_DEF(nuo_blas_strmm_bottom_right, float,
                    (void)level; (void)last; (void)table;
                    bottom_right<float>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b,
                                        ldb))

// The single left bottom: the block kernel for the triangle and operation,
// with a local 1.0 (the entry has applied alpha; the kernels never read it).
NUO_TRMM_DRIVER_DEF(nuo_blas_strmm_bottom_left, float,
                    (void)trans_t; (void)alpha; (void)level; (void)last; (void)table;
                    const float one = 1.0f;
                    if (*upper)
                      (*notrans ? nuo_blas_strmm_left_nu : nuo_blas_strmm_left_tu)(
                          diag, m, n, &one, a, lda, b, ldb);
                    else
                      (*notrans ? nuo_blas_strmm_left_nl : nuo_blas_strmm_left_tl)(
                          diag, m, n, &one, a, lda, b, ldb))
