// In-place block triangular solves T*X = F, T the lower (lower != 0) or upper
// block triangle as stored, with its stored or a unit diagonal.
// _rowmajor: blocks by rows, c by rows, block column indx - base + 1; one
// vector (n = 1) or all n columns together. _colmajor: blocks by columns, c
// by columns, block column indx + shift; the columns one after another.
// The one-vector forms gather a row's off-diagonal products in an accumulator
// of lb values (through the block product routines) and subtract it once.
// The diagonal block is searched no further than the end of its block row; a
// block row without it solves against a zero diagonal block (infinities and
// NaNs with a stored diagonal, the rule of the other sparse solves).
#include <vector>

#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

// acc[r] += sum_q B(r,q)*v[q], the sum formed from the left.
template <bool Cols>
inline void block_mv(int64_t lb, const cf *b, const cf *v, cf *acc) {
  const blk<Cols> B{b, lb};
  for (int64_t r = 0; r < lb; ++r) acc[r] = acc[r] + sum_left(lb, [&](int64_t q) { return B(r, q) * v[q]; });
}

struct sv_args {
  bool lower, nonunit;
  int64_t m, lb, shift;  // block column = indx + shift
  const cf *val;
  const int64_t *indx;
  rows rw;
};

// The diagonal block of block row i: its position, or -1 when the row holds
// none (the scan stops at the row's end or at the first block past the
// diagonal). *next receives the first position after the blocks left of the
// diagonal and the diagonal block itself.
inline int64_t find_diag(const sv_args &a, int64_t i, int64_t *scan_end) {
  int64_t p = a.rw.begin(i);
  const int64_t e = a.rw.end(i);
  while (p < e && a.indx[p] + a.shift < i) ++p;
  *scan_end = p;
  return (p < e && a.indx[p] + a.shift == i) ? p : -1;
}

// Step on the diagonal block for one right-hand side set: element (row r,
// column k) of block row i at x[r*rs + k*ks], k < cols.
template <bool Cols>
void diag_step(const sv_args &a, int64_t dpos, cf *x, int64_t rs, int64_t ks, int64_t cols) {
  const int64_t lb = a.lb;
  auto D = [&](int64_t r, int64_t q) { return dpos < 0 ? kZero : blk<Cols>{a.val + dpos * lb * lb, lb}(r, q); };
  auto row = [&](int64_t r) {
    const int64_t q0 = a.lower ? 0 : r + 1, q1 = a.lower ? r : lb;
    for (int64_t q = q0; q < q1; ++q) {
      const cf d = D(r, q);
      for (int64_t k = 0; k < cols; ++k) x[r * rs + k * ks] = x[r * rs + k * ks] - d * x[q * rs + k * ks];
    }
    if (a.nonunit) {
      const cf d = D(r, r);
      for (int64_t k = 0; k < cols; ++k) x[r * rs + k * ks] = cdiv(x[r * rs + k * ks], d);
    }
  };
  if (a.lower) {
    for (int64_t r = 0; r < lb; ++r) row(r);
  } else {
    for (int64_t r = lb - 1; r >= 0; --r) row(r);
  }
}

// One-vector sweep over x (m*lb contiguous values).
template <bool Cols>
void sweep_vector(const sv_args &a, cf *x, cf *acc) {
  const int64_t lb = a.lb;
  for (int64_t s = 0; s < a.m; ++s) {
    const int64_t i = a.lower ? s + 1 : a.m - s;
    for (int64_t r = 0; r < lb; ++r) acc[r] = kZero;
    int64_t scan;
    const int64_t d = find_diag(a, i, &scan);
    int64_t p0, p1;
    if (a.lower) {
      p0 = a.rw.begin(i);
      p1 = scan;
    } else {
      p0 = d >= 0 ? d + 1 : scan;
      p1 = a.rw.end(i);
    }
    for (int64_t p = p0; p < p1; ++p) {
      const nuo_int boff = p * lb * lb, voff = (a.indx[p] + a.shift - 1) * lb;
      if constexpr (Cols) {
        nuo_sparse_cbsr_block_mv_colmajor(&lb, &boff, &voff, reinterpret_cast<const nuo_complex8 *>(a.val),
                                          reinterpret_cast<const nuo_complex8 *>(x),
                                          reinterpret_cast<nuo_complex8 *>(acc));
      } else {
        nuo_sparse_cbsr_block_mv_rowmajor(&lb, &boff, &voff, reinterpret_cast<const nuo_complex8 *>(a.val),
                                          reinterpret_cast<const nuo_complex8 *>(x),
                                          reinterpret_cast<nuo_complex8 *>(acc));
      }
    }
    cf *xi = x + (i - 1) * lb;
    for (int64_t r = 0; r < lb; ++r) xi[r] = xi[r] - acc[r];
    diag_step<Cols>(a, d, xi, 1, 0, 1);
  }
}

// Multi-column sweep of the row-major kernel: rows of c ldc apart, n values.
void sweep_rows(const sv_args &a, cf *c, int64_t n, int64_t ldc) {
  const int64_t lb = a.lb;
  for (int64_t s = 0; s < a.m; ++s) {
    const int64_t i = a.lower ? s + 1 : a.m - s;
    int64_t scan;
    const int64_t d = find_diag(a, i, &scan);
    const int64_t p0 = a.lower ? a.rw.begin(i) : (d >= 0 ? d + 1 : scan), p1 = a.lower ? scan : a.rw.end(i);
    cf *xi = c + (i - 1) * lb * ldc;
    for (int64_t p = p0; p < p1; ++p) {
      const blk<false> B{a.val + p * lb * lb, lb};
      const cf *xs = c + (a.indx[p] + a.shift - 1) * lb * ldc;
      for (int64_t r = 0; r < lb; ++r)
        for (int64_t q = 0; q < lb; ++q) {
          const cf bv = B(r, q);
          for (int64_t k = 0; k < n; ++k) xi[r * ldc + k] = xi[r * ldc + k] - bv * xs[q * ldc + k];
        }
    }
    diag_step<false>(a, d, xi, ldc, 1, n);
  }
}

// Accumulator on the stack for the usual block sizes, sized by lb beyond.
struct accum {
  cf small[32];
  std::vector<cf> big;
  cf *get(int64_t lb) {
    if (lb <= 32) return small;
    big.assign(static_cast<size_t>(lb), kZero);
    return big.data();
  }
};

}  // namespace
}  // namespace nuo::sparse::bsr

using nuo::sparse::bsr::C;

NUO_API void nuo_sparse_cbsr_block_mv_rowmajor(const nuo_int *lb, const nuo_int *boff, const nuo_int *voff,
                                               const nuo_complex8 *val, const nuo_complex8 *vec, nuo_complex8 *acc) {
  if (*lb < 1) return;
  nuo::sparse::bsr::block_mv<false>(*lb, C(val) + *boff, C(vec) + *voff, C(acc));
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_block_mv_rowmajor)

NUO_API void nuo_sparse_cbsr_block_mv_colmajor(const nuo_int *lb, const nuo_int *boff, const nuo_int *voff,
                                               const nuo_complex8 *val, const nuo_complex8 *vec, nuo_complex8 *acc) {
  if (*lb < 1) return;
  nuo::sparse::bsr::block_mv<true>(*lb, C(val) + *boff, C(vec) + *voff, C(acc));
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_block_mv_colmajor)

NUO_API void nuo_sparse_cbsr_sv_rowmajor(const nuo_int *lower, const nuo_int *nonunit, const nuo_int *m,
                                         const nuo_int *n, const nuo_int *lb, const nuo_complex8 *val,
                                         const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,
                                         nuo_complex8 *c, const nuo_int *ldc, const nuo_int *base) {
  using namespace nuo::sparse::bsr;
  if (*m <= 0 || *lb <= 0) return;
  const sv_args a{*lower != 0, *nonunit != 0, *m, *lb, 1 - *base, C(val), indx, rows(pntrb, pntre)};
  if (*n == 1) {
    accum acc;
    sweep_vector<false>(a, C(c), acc.get(a.lb));
  } else if (*n > 0) {
    sweep_rows(a, C(c), *n, *ldc);
  }
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_sv_rowmajor)

NUO_API void nuo_sparse_cbsr_sv_colmajor(const nuo_int *lower, const nuo_int *nonunit, const nuo_int *m,
                                         const nuo_int *n, const nuo_int *lb, const nuo_complex8 *val,
                                         const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,
                                         nuo_complex8 *c, const nuo_int *ldc, const nuo_int *shift) {
  using namespace nuo::sparse::bsr;
  if (*n <= 0 || *m <= 0 || *lb <= 0) return;
  const sv_args a{*lower != 0, *nonunit != 0, *m, *lb, *shift, C(val), indx, rows(pntrb, pntre)};
  accum acc;
  cf *buf = acc.get(a.lb);
  for (int64_t k = 0; k < *n; ++k) sweep_vector<true>(a, C(c) + k * *ldc, buf);
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_sv_colmajor)
