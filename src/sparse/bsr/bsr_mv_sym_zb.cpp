// y := y + alpha*A*x over a range of block rows, A complex symmetric from one
// stored triangle, zero-based layout (indx from 0, blocks by rows); the
// diagonal block of block row I has block column I - 1. The lower kernel
// addresses x and y from block row 1, the upper one from block row `first`.
#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

// Size policy: 2..4 sum then scale; 5, 6 add single terms with alpha on the
// block value (stored update) or on x (transposed update); the general body
// adds columns of (alpha*B)*x and takes the transposed terms in pair order.
// Diagonal blocks: 2..6 sum then scale, the general body row by row.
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
      const int64_t J = indx[p] + 1;  // one-based
      const blk<false> B{val + p * lb * lb, lb};
      if (J == I) {
        if constexpr (S != Sz::general) {
          auto Sv = [&](int64_t r, int64_t q) { return (Lower ? q <= r : q >= r) ? B(r, q) : B(q, r); };
          for (int64_t r = 0; r < lb; ++r)
            yI[r] = yI[r] + alpha * sum_left(lb, [&](int64_t q) { return Sv(r, q) * xI[q]; });
        } else {
          for (int64_t j = 0; j < lb; ++j) {
            const int64_t c0 = Lower ? 0 : j + 1, c1 = Lower ? j : lb;
            if (c1 > c0) {
              const cf t = alpha * xI[j];
              cf a = kZero, b = kZero;
              int64_t c = c0;
              for (; c + 4 <= c1; c += 4) {
                for (int64_t k = 0; k < 4; ++k) {
                  yI[c + k] = yI[c + k] + t * B(j, c + k);
                  const cf term = xI[c + k] * (alpha * B(j, c + k));
                  if (k % 2 == 0) {
                    a = a + term;
                  } else {
                    b = b + term;
                  }
                }
              }
              cf acc = a + b;
              for (; c < c1; ++c) {
                yI[c] = yI[c] + t * B(j, c);
                acc = acc + xI[c] * (alpha * B(j, c));
              }
              yI[j] = yI[j] + acc;
            }
            yI[j] = yI[j] + xI[j] * (alpha * B(j, j));
          }
        }
        continue;
      }
      if (Lower ? J > I : J < I) continue;
      const cf *xJ = x + (J - org) * lb;
      cf *yJ = y + (J - org) * lb;
      if constexpr (S == Sz::small) {
        for (int64_t r = 0; r < lb; ++r)
          yI[r] = yI[r] + alpha * sum_left(lb, [&](int64_t q) { return B(r, q) * xJ[q]; });
        for (int64_t q = 0; q < lb; ++q)
          yJ[q] = yJ[q] + alpha * sum_left(lb, [&](int64_t r) { return B(r, q) * xI[r]; });
      } else if constexpr (S == Sz::mid) {
        for (int64_t r = 0; r < lb; ++r)
          for (int64_t q = 0; q < lb; ++q) yI[r] = yI[r] + xJ[q] * (alpha * B(r, q));
        for (int64_t q = 0; q < lb; ++q)
          for (int64_t r = 0; r < lb; ++r) yJ[q] = yJ[q] + (alpha * xI[r]) * B(r, q);
      } else {
        for (int64_t q = 0; q < lb; ++q)
          for (int64_t r = 0; r < lb; ++r) yI[r] = yI[r] + xJ[q] * (alpha * B(r, q));
        for (int64_t q = 0; q < lb; ++q)
          yJ[q] = dot_order(yJ[q], lb, [&](int64_t r) { return (alpha * xI[r]) * B(r, q); });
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

#define NUO_BSR_SYM_ZB_ENTRY(name, lower)                                                                       \
  NUO_API void name(const nuo_int *first, const nuo_int *last, const nuo_int *, const nuo_int *lb,             \
                    const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,                    \
                    const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x, nuo_complex8 *y) {       \
    nuo::sparse::bsr::dispatch<lower>(first, last, lb, alpha, val, indx, pntrb, pntre, x, y);                   \
  }                                                                                                             \
  NUO_BSR_EXPORT(name)
NUO_BSR_SYM_ZB_ENTRY(nuo_sparse_cbsr_mv_sym_lower_zb, true)
NUO_BSR_SYM_ZB_ENTRY(nuo_sparse_cbsr_mv_sym_upper_zb, false)
