// Triangular, skew-symmetric and diagonal products y := y + alpha*op(.)*x
// over all m block rows, one-based block layout (blocks by columns), block
// column indx + shift. Gathering updates form alpha*x first and add scaled
// block columns; scattering updates form alpha*B(r,q) first and sum
// x(r)*(alpha*B(r,q)) down a block column in pair order.
#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

// One call's inputs, shared by the three product routines. The pointers are borrowed from the
// caller, and x and y start at block row 1, so block row i begins at offset (i - 1) * lb in both.
struct tri_args {
  int64_t m, lb, shift;
  cf alpha;
  const cf *val;
  const int64_t *indx;
  rows rw;
  const cf *x;
  cf *y;
};

// Rows [r0, r1) of block-local column q that the selection uses.
inline void part(bool lower, bool with_diag, int64_t q, int64_t lb, int64_t &r0, int64_t &r1) {
  // The range is half-open. With lb = 3 and q = 1, lower gives rows 1..2 with the diagonal and row
  // 2 without; upper gives rows 0..1 and row 0. The strict forms are empty for the last column
  // (lower) or the first (upper), so callers test r1 > r0.
  if (lower) {
    r0 = with_diag ? q : q + 1;
    r1 = lb;
  } else {
    r0 = 0;
    r1 = with_diag ? q + 1 : q;
  }
}

// y(seg) += t * column (contiguous, lb values): a gathering update.
inline void add_col(cf *yv, const cf &t, const cf *col, int64_t n) { axpy_run(n, split(t), col, 1, yv, 1); }

// A stored block (i, J) either gathers, y(i) += alpha*B*x(J), or scatters its plain transpose
// without conjugation, y(J) += alpha*B^T*x(i). Block (3, 1) thus updates y(3) from x(1), or y(1)
// from x(3). Since y is written while later blocks still read x, the two must not overlap.
void mv_tri(bool gather, bool lower, bool nonunit, const tri_args &a) {
  const int64_t lb = a.lb;
  for (int64_t i = 1; i <= a.m; ++i) {
    const cf *xi = a.x + (i - 1) * lb;
    cf *yi = a.y + (i - 1) * lb;
    for (int64_t p = a.rw.begin(i); p < a.rw.end(i); ++p) {
      // J is one-based like i: with block columns stored from 0, shift must be 1.
      const int64_t J = a.indx[p] + a.shift;
      const cf *b = a.val + p * lb * lb;
      if (J == i) {
        for (int64_t q = 0; q < lb; ++q) {
          int64_t r0, r1;
          part(lower, nonunit, q, lb, r0, r1);
          if (gather) {
            if (r1 > r0) add_col(yi + r0, a.alpha * xi[q], b + q * lb + r0, r1 - r0);
          } else if (r1 > r0) {
            // Column q of the block acts as row q of the transpose. For lb = 3, q = 1, lower with
            // diagonal, the terms use b[4] and b[5] with xi[1] and xi[2].
            yi[q] = dot_order(yi[q], r1 - r0, [&](int64_t k) { return xi[r0 + k] * (a.alpha * b[q * lb + r0 + k]); });
          }
        }
        // part() has left the diagonal out, so its stored values go unread and ones take their
        // place.
        if (!nonunit) axpy_run(lb, split(a.alpha), xi, 1, yi, 1);
        continue;
      }
      // Blocks of the other triangle are skipped rather than ending the scan, so the blocks of a
      // row may come in any order.
      if (lower ? J > i : J < i) continue;
      if (gather) {
        const cf *xJ = a.x + (J - 1) * lb;
        for (int64_t q = 0; q < lb; ++q) add_col(yi, a.alpha * xJ[q], b + q * lb, lb);
      } else {
        cf *yJ = a.y + (J - 1) * lb;
        for (int64_t q = 0; q < lb; ++q)
          yJ[q] = dot_order(yJ[q], lb, [&](int64_t r) { return xi[r] * (a.alpha * b[q * lb + r]); });
      }
    }
  }
}

// Applies T - T^T, where T is the strict part of the chosen triangle; diagonal elements are never
// read and count as zero.
void mv_skew(bool lower, const tri_args &a) {
  const int64_t lb = a.lb;
  for (int64_t i = 1; i <= a.m; ++i) {
    const cf *xi = a.x + (i - 1) * lb;
    cf *yi = a.y + (i - 1) * lb;
    for (int64_t p = a.rw.begin(i); p < a.rw.end(i); ++p) {
      const int64_t J = a.indx[p] + a.shift;
      const cf *b = a.val + p * lb * lb;
      if (J == i) {
        for (int64_t q = 0; q < lb; ++q) {
          int64_t r0, r1;
          part(lower, false, q, lb, r0, r1);
          if (r1 <= r0) continue;
          const cf t = a.alpha * xi[q];
          for (int64_t r = r0; r < r1; ++r) {
            // Each stored element s at (r, q) also stands for -s at (q, r), so one pass updates
            // both rows. With lb = 2 and lower, b[1] adds alpha*b[1]*xi[0] to yi[1] and takes
            // alpha*b[1]*xi[1] from yi[0].
            yi[r] = yi[r] + t * b[q * lb + r];
            yi[q] = yi[q] - xi[r] * (a.alpha * b[q * lb + r]);
          }
        }
        continue;
      }
      if (lower ? J > i : J < i) continue;
      const cf *xJ = a.x + (J - 1) * lb;
      cf *yJ = a.y + (J - 1) * lb;
      // The block itself feeds y(i) from x(J); the loop after it applies the mirrored block -B^T,
      // feeding y(J) from x(i).
      for (int64_t q = 0; q < lb; ++q) add_col(yi, a.alpha * xJ[q], b + q * lb, lb);
      for (int64_t q = 0; q < lb; ++q)
        yJ[q] = dot_order<true>(yJ[q], lb, [&](int64_t r) { return xi[r] * (a.alpha * b[q * lb + r]); });
    }
  }
}

// Uses just the scalar diagonal of the diagonal blocks, not the whole blocks. The unit form is
// alpha*x added over all m*lb values, without looking at indx or val.
void diag_mv(bool nonunit, const tri_args &a) {
  const int64_t lb = a.lb;
  if (!nonunit) {
    axpy_run(a.m * lb, split(a.alpha), a.x, 1, a.y, 1);
    return;
  }
  for (int64_t i = 1; i <= a.m; ++i)
    for (int64_t p = a.rw.begin(i); p < a.rw.end(i); ++p) {
      if (a.indx[p] + a.shift != i) continue;
      const cf *b = a.val + p * lb * lb;
      // Stepping by lb + 1 walks the block's diagonal: 0, 4, 8 for lb = 3.
      for (int64_t r = 0; r < lb; ++r)
        a.y[(i - 1) * lb + r] = a.y[(i - 1) * lb + r] + a.x[(i - 1) * lb + r] * (a.alpha * b[r * (lb + 1)]);
    }
}

}  // namespace
}  // namespace nuo::sparse::bsr

using nuo::sparse::bsr::C;

NUO_API void nuo_sparse_cbsr_mv_tri(const nuo_int *op, const nuo_int *lower, const nuo_int *nonunit, const nuo_int *m,
                                    const nuo_int *, const nuo_int *lb, const nuo_complex8 *alpha,
                                    const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb,
                                    const nuo_int *pntre, const nuo_complex8 *x, const void *, nuo_complex8 *y,
                                    const void *, const nuo_int *shift) {
  using namespace nuo::sparse::bsr;
  // An empty matrix returns before pntrb is read and leaves y untouched.
  if (*m <= 0 || *lb <= 0) return;
  const tri_args a{*m, *lb, *shift, *C(alpha), C(val), indx, rows(pntrb, pntre), C(x), C(y)};
  // Flags match on exactly 1: any other op scatters, any other lower means upper, any other
  // nonunit means a unit diagonal.
  mv_tri(*op == 1, *lower == 1, *nonunit == 1, a);
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_mv_tri)

NUO_API void nuo_sparse_cbsr_mv_skew(const nuo_int *lower, const nuo_int *m, const nuo_int *, const nuo_int *lb,
                                     const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                                     const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x,
                                     const void *, nuo_complex8 *y, const void *, const nuo_int *shift) {
  using namespace nuo::sparse::bsr;
  if (*m <= 0 || *lb <= 0) return;
  const tri_args a{*m, *lb, *shift, *C(alpha), C(val), indx, rows(pntrb, pntre), C(x), C(y)};
  mv_skew(*lower == 1, a);
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_mv_skew)

NUO_API void nuo_sparse_cbsr_diag_mv(const nuo_int *nonunit, const nuo_int *m, const nuo_int *, const nuo_int *lb,
                                     const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                                     const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x,
                                     const void *, nuo_complex8 *y, const void *, const nuo_int *shift) {
  using namespace nuo::sparse::bsr;
  if (*m <= 0 || *lb <= 0) return;
  // pntrb[0] is read even for the identity form (rows() reads it); the
  // caller guarantees it exists.
  const tri_args a{*m, *lb, *shift, *C(alpha), C(val), indx, rows(pntrb, pntre), C(x), C(y)};
  // Any nonunit value other than 1 selects the identity form.
  diag_mv(*nonunit == 1, a);
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_diag_mv)
