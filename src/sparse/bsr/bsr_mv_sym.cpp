// y := y + alpha*A*x over a range of block rows, A complex symmetric from one
// stored triangle, one-based layout (indx from 1, blocks by columns). Each
// off-diagonal block of the stored side acts as stored on its block row and
// transposed on its block column; each diagonal block as the symmetric
// completion of its stored triangle; blocks of the other side are skipped.
// The lower kernel addresses x and y from block row 1, the upper one from
// block row `first`.
#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

// Size policy: 2..4 sum then scale in both updates; 5, 6 add alpha*x_J(q)
// times a column for the stored update and sum-then-scale for the transposed
// one; the general body adds columns and takes the transposed terms
// x_I(r)*(alpha*B(r,q)) in pair order.
enum class Sz { small, mid, general };

template <bool Lower, Sz S, int LB>
void body(int64_t first, int64_t last, int64_t lbr, const cf &alpha, const cf *val, const int64_t *indx,
          const rows &rw, const cf *x, cf *y) {
  const int64_t lb = LB > 0 ? LB : lbr;
  if (lb < 1) return;
  const int64_t org = Lower ? 1 : first;  // block row at x[0], y[0]
  for (int64_t I = first; I <= last; ++I) {
    const cf *xI = x + (I - org) * lb;
    cf *yI = y + (I - org) * lb;
    for (int64_t p = rw.begin(I); p < rw.end(I); ++p) {
      const int64_t J = indx[p];
      const blk<true> B{val + p * lb * lb, lb};
      if (J == I) {
        // Symmetric completion of the stored triangle.
        auto Sv = [&](int64_t r, int64_t q) { return (Lower ? q <= r : q >= r) ? B(r, q) : B(q, r); };
        if constexpr (S == Sz::small) {
          cf nw[LB > 0 ? LB : 1];
          for (int64_t r = 0; r < lb; ++r)
            nw[r] = yI[r] + alpha * sum_left(lb, [&](int64_t q) { return Sv(r, q) * xI[q]; });
          for (int64_t r = 0; r < lb; ++r) yI[r] = nw[r];
        } else {
          for (int64_t j = 0; j < lb; ++j) {
            const cf t = alpha * xI[j];
            const int64_t r0 = Lower ? j + 1 : 0, r1 = Lower ? lb : j;
            cf a = kZero, b = kZero;
            int64_t r = r0;
            for (; r + 4 <= r1; r += 4) {
              yI[r] = yI[r] + t * B(r, j);
              a = a + xI[r] * (alpha * B(r, j));
              yI[r + 1] = yI[r + 1] + t * B(r + 1, j);
              b = b + xI[r + 1] * (alpha * B(r + 1, j));
              yI[r + 2] = yI[r + 2] + t * B(r + 2, j);
              a = a + xI[r + 2] * (alpha * B(r + 2, j));
              yI[r + 3] = yI[r + 3] + t * B(r + 3, j);
              b = b + xI[r + 3] * (alpha * B(r + 3, j));
            }
            cf acc = a + b;
            for (; r < r1; ++r) {
              yI[r] = yI[r] + t * B(r, j);
              acc = acc + xI[r] * (alpha * B(r, j));
            }
            yI[j] = (yI[j] + acc) + xI[j] * (alpha * B(j, j));
          }
        }
        continue;
      }
      if (Lower ? J > I : J < I) continue;
      const cf *xJ = x + (J - org) * lb;
      cf *yJ = y + (J - org) * lb;
      // Update 1: the block as stored into block row I.
      if constexpr (S == Sz::small) {
        for (int64_t r = 0; r < lb; ++r)
          yI[r] = yI[r] + alpha * sum_left(lb, [&](int64_t q) { return B(r, q) * xJ[q]; });
      } else {
        for (int64_t q = 0; q < lb; ++q) {
          const cf t = alpha * xJ[q];
          for (int64_t r = 0; r < lb; ++r) yI[r] = yI[r] + t * B(r, q);
        }
      }
      // Update 2: the block transposed into block column J.
      if constexpr (S == Sz::general) {
        for (int64_t q = 0; q < lb; ++q)
          yJ[q] = dot_order(yJ[q], lb, [&](int64_t r) { return xI[r] * (alpha * B(r, q)); });
      } else {
        for (int64_t q = 0; q < lb; ++q)
          yJ[q] = yJ[q] + alpha * sum_left(lb, [&](int64_t r) { return B(r, q) * xI[r]; });
      }
    }
  }
}

template <bool Lower>
void dispatch(const nuo_int *first, const nuo_int *last, const nuo_int *lb, const nuo_complex8 *alpha,
              const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,
              const nuo_complex8 *x, nuo_complex8 *y) {
  if (*first > *last) return;
  const rows rw(pntrb, pntre);
  const cf a = *C(alpha);
  const int64_t f = *first, l = *last;
  switch (*lb) {
    case 2: return body<Lower, Sz::small, 2>(f, l, 2, a, C(val), indx, rw, C(x), C(y));
    case 3: return body<Lower, Sz::small, 3>(f, l, 3, a, C(val), indx, rw, C(x), C(y));
    case 4: return body<Lower, Sz::small, 4>(f, l, 4, a, C(val), indx, rw, C(x), C(y));
    case 5: return body<Lower, Sz::mid, 5>(f, l, 5, a, C(val), indx, rw, C(x), C(y));
    case 6: return body<Lower, Sz::mid, 6>(f, l, 6, a, C(val), indx, rw, C(x), C(y));
    default: return body<Lower, Sz::general, 0>(f, l, *lb, a, C(val), indx, rw, C(x), C(y));
  }
}

}  // namespace
}  // namespace nuo::sparse::bsr

#define NUO_BSR_SYM_ENTRY(name, lower)                                                                          \
  NUO_API void name(const nuo_int *first, const nuo_int *last, const nuo_int *, const nuo_int *lb,             \
                    const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,                    \
                    const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x, nuo_complex8 *y) {       \
    nuo::sparse::bsr::dispatch<lower>(first, last, lb, alpha, val, indx, pntrb, pntre, x, y);                   \
  }                                                                                                             \
  NUO_BSR_EXPORT(name)
NUO_BSR_SYM_ENTRY(nuo_sparse_cbsr_mv_sym_lower, true)
NUO_BSR_SYM_ENTRY(nuo_sparse_cbsr_mv_sym_upper, false)
