// y := beta*y + alpha*A*x over a range of block rows, one-based layout
// (indx from 1, blocks by columns). Block sizes 2..6 sum each row of a block
// from the left, add it to the row's running sum and scale by alpha once at
// the end of the block row; every other size adds alpha*x(q) times one block
// column at a time into y, after the beta pass.
#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

// Rows r and r+1 of a block column are adjacent (blocks by columns), so a
// vector holds two rows' terms; an odd last row takes the low half. x(q) is
// split once per block column; every row's sum keeps the scalar order.
template <int LB>
void row_sum_body(int64_t first, int64_t last, const cf &alpha, const cf *val, const int64_t *indx, const rows &rw,
                  const cf *x, const cf &beta, cf *y) {
  constexpr int NV = (LB + 1) / 2;
  const bool bz = beta_is_zero(beta);
  const split al(alpha), be(beta);
  for (int64_t i = first; i <= last; ++i) {
    __m128 s[NV];
    for (int v = 0; v < NV; ++v) s[v] = _mm_setzero_ps();
    for (int64_t p = rw.begin(i); p < rw.end(i); ++p) {
      const cf *xs = x + (indx[p] - 1) * LB;
      const cf *b = val + p * LB * LB;
      __m128 t[NV];
      for (int q = 0; q < LB; ++q) {
        const __m128 xv = ld1(xs + q);
        const __m128 xr = _mm_shuffle_ps(xv, xv, 0x00), xi = _mm_shuffle_ps(xv, xv, 0x55);
        for (int v = 0; v < NV; ++v) {
          const __m128 bv = (2 * v + 1 < LB) ? ld2(b + q * LB + 2 * v) : ld1(b + q * LB + 2 * v);
          const __m128 pr = nuo::cxa::simd::cmul_bcast(bv, xr, xi);
          t[v] = q == 0 ? pr : _mm_add_ps(t[v], pr);
        }
      }
      for (int v = 0; v < NV; ++v) s[v] = _mm_add_ps(s[v], t[v]);
    }
    cf *yi = y + (i - 1) * LB;
    for (int v = 0; v < NV; ++v) {
      const bool two = 2 * v + 1 < LB;
      const __m128 as = mul(al, s[v]);
      __m128 out;
      if (bz) {
        out = as;
      } else {
        out = _mm_add_ps(mul(be, two ? ld2(yi + 2 * v) : ld1(yi + 2 * v)), as);
      }
      if (two) {
        st2(yi + 2 * v, out);
      } else {
        st1(yi + 2 * v, out);
      }
    }
  }
}

void general_body(int64_t first, int64_t last, int64_t lb, const cf &alpha, const cf *val, const int64_t *indx,
                  const rows &rw, const cf *x, const cf &beta, cf *y) {
  if (lb < 1) return;
  for (int64_t i = first; i <= last; ++i) {
    cf *yi = y + (i - 1) * lb;
    scale_run(yi, lb, beta);
    for (int64_t p = rw.begin(i); p < rw.end(i); ++p) {
      const cf *xs = x + (indx[p] - 1) * lb;
      const cf *b = val + p * lb * lb;
      for (int64_t q = 0; q < lb; ++q) axpy_run(lb, split(alpha * xs[q]), b + q * lb, 1, yi, 1);
    }
  }
}

}  // namespace
}  // namespace nuo::sparse::bsr

NUO_API void nuo_sparse_cbsr_mv_gen(const nuo_int *first, const nuo_int *last, const nuo_int *, const nuo_int *lb,
                                    const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                                    const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x,
                                    const nuo_complex8 *beta, nuo_complex8 *y) {
  using namespace nuo::sparse::bsr;
  if (*first > *last) return;
  const rows rw(pntrb, pntre);
  const cf a = *C(alpha), be = *C(beta);
  switch (*lb) {
    case 2: return row_sum_body<2>(*first, *last, a, C(val), indx, rw, C(x), be, C(y));
    case 3: return row_sum_body<3>(*first, *last, a, C(val), indx, rw, C(x), be, C(y));
    case 4: return row_sum_body<4>(*first, *last, a, C(val), indx, rw, C(x), be, C(y));
    case 5: return row_sum_body<5>(*first, *last, a, C(val), indx, rw, C(x), be, C(y));
    case 6: return row_sum_body<6>(*first, *last, a, C(val), indx, rw, C(x), be, C(y));
    default: return general_body(*first, *last, *lb, a, C(val), indx, rw, C(x), be, C(y));
  }
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_mv_gen)
