// In-place transposed block triangular solves T^T*X = F (no conjugation), T
// the upper (upper != 0: block rows ascending) or lower block triangle. Block
// row i is solved with its diagonal block and then scattered through the
// other blocks of its triangle into the block rows still to come.
// _rowmajor: blocks by rows, c by rows (all n columns together), block column
// indx - base + 1, and in the lower triangle the terms of a target value
// taken in descending source order; _colmajor: blocks by columns, c by
// columns (one after another), block column indx + shift, ascending order.
// No search passes the end of its block row; a block row without its
// diagonal block solves against a zero diagonal block.
#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

struct svt_args {
  bool upper, nonunit;
  int64_t m, lb, shift;
  const cf *val;
  const int64_t *indx;
  rows rw;
};

// One solve over values X_g(r) = x[((g-1)*lb + r)*rs + k*ks], k < cols.
template <bool Cols>
void sweep(const svt_args &a, cf *x, int64_t rs, int64_t ks, int64_t cols) {
  const int64_t lb = a.lb;
  // Source order of the terms of one target: descending only for the
  // row-major kernel in the lower triangle.
  const bool desc = !Cols && !a.upper;
  auto X = [&](int64_t g, int64_t r, int64_t k) -> cf & { return x[((g - 1) * lb + r) * rs + k * ks]; };
  for (int64_t s = 0; s < a.m; ++s) {
    const int64_t i = a.upper ? s + 1 : a.m - s;
    const int64_t pb = a.rw.begin(i), pe = a.rw.end(i);
    if (pe <= pb) continue;
    // The diagonal block: upper, the first position with J >= i; lower, the
    // last with J <= i; none when that block is not on the diagonal.
    int64_t d, first_scatter, last_scatter;  // scatter over [first, last)
    if (a.upper) {
      int64_t p = pb;
      while (p < pe && a.indx[p] + a.shift < i) ++p;
      d = (p < pe && a.indx[p] + a.shift == i) ? p : -1;
      first_scatter = d >= 0 ? d + 1 : p;
      last_scatter = pe;
    } else {
      int64_t p = pe - 1;
      while (p >= pb && a.indx[p] + a.shift > i) --p;
      d = (p >= pb && a.indx[p] + a.shift == i) ? p : -1;
      first_scatter = pb;
      last_scatter = d >= 0 ? d : p + 1;
    }
    auto D = [&](int64_t q, int64_t r) { return d < 0 ? kZero : blk<Cols>{a.val + d * lb * lb, lb}(q, r); };
    // Diagonal block: target r takes D(q, r)*X_i(q) over the solved q.
    auto solve_r = [&](int64_t r) {
      const int64_t q0 = a.upper ? 0 : r + 1, q1 = a.upper ? r : lb;
      for (int64_t t = 0; t < q1 - q0; ++t) {
        const int64_t q = desc ? q1 - 1 - t : q0 + t;
        const cf dv = D(q, r);
        for (int64_t k = 0; k < cols; ++k) X(i, r, k) = X(i, r, k) - dv * X(i, q, k);
      }
      if (a.nonunit) {
        const cf dv = D(r, r);
        for (int64_t k = 0; k < cols; ++k) X(i, r, k) = cdiv(X(i, r, k), dv);
      }
    };
    if (a.upper) {
      for (int64_t r = 0; r < lb; ++r) solve_r(r);
    } else {
      for (int64_t r = lb - 1; r >= 0; --r) solve_r(r);
    }
    // Scatter, positions ascending (upper) or descending (lower).
    for (int64_t t = 0; t < last_scatter - first_scatter; ++t) {
      const int64_t p = a.upper ? first_scatter + t : last_scatter - 1 - t;
      const int64_t J = a.indx[p] + a.shift;
      const blk<Cols> B{a.val + p * lb * lb, lb};
      for (int64_t r = 0; r < lb; ++r)
        for (int64_t u = 0; u < lb; ++u) {
          const int64_t q = desc ? lb - 1 - u : u;
          const cf bv = B(q, r);
          for (int64_t k = 0; k < cols; ++k) X(J, r, k) = X(J, r, k) - bv * X(i, q, k);
        }
    }
  }
}

}  // namespace
}  // namespace nuo::sparse::bsr

using nuo::sparse::bsr::C;

NUO_API void nuo_sparse_cbsr_sv_trans_rowmajor(const nuo_int *upper, const nuo_int *nonunit, const nuo_int *m,
                                               const nuo_int *n, const nuo_int *lb, const nuo_complex8 *val,
                                               const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,
                                               nuo_complex8 *c, const nuo_int *ldc, const nuo_int *base) {
  using namespace nuo::sparse::bsr;
  if (*m < 1 || *lb < 1 || *n < 1) return;
  const svt_args a{*upper != 0, *nonunit != 0, *m, *lb, 1 - *base, C(val), indx, rows(pntrb, pntre)};
  if (*n == 1) {
    sweep<false>(a, C(c), 1, 0, 1);
  } else {
    sweep<false>(a, C(c), *ldc, 1, *n);
  }
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_sv_trans_rowmajor)

NUO_API void nuo_sparse_cbsr_sv_trans_colmajor(const nuo_int *upper, const nuo_int *nonunit, const nuo_int *m,
                                               const nuo_int *n, const nuo_int *lb, const nuo_complex8 *val,
                                               const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,
                                               nuo_complex8 *c, const nuo_int *ldc, const nuo_int *shift) {
  using namespace nuo::sparse::bsr;
  const int64_t ld = *ldc;  // read in every call
  if (*m < 1 || *lb < 1 || *n < 1) return;
  const svt_args a{*upper != 0, *nonunit != 0, *m, *lb, *shift, C(val), indx, rows(pntrb, pntre)};
  for (int64_t k = 0; k < *n; ++k) sweep<true>(a, C(c) + (*n == 1 ? 0 : k * ld), 1, 0, 1);
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_sv_trans_colmajor)
