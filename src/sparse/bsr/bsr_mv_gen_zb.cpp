// y := beta*y + alpha*A*x over a range of block rows, zero-based layout
// (indx from 0, blocks by rows). Block sizes 2..4 take the blocks of a row
// two at a time into two partial row sums (even and odd positions), folded at
// the end; 5 and 6 do the same in chunks of 64 blocks, folding after each
// chunk, with the chunk's x offsets gathered into a 64-entry stack array.
// All other sizes (the column bodies 10, 14, 18 included, which are the
// general rule with a fixed size) add (alpha*B(r,q))*x(q) column by column.
#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

template <int LB>
inline void row_terms(const cf *b, const cf *xs, cf *t) {
  for (int r = 0; r < LB; ++r) {
    cf s = b[r * LB] * xs[0];
    for (int q = 1; q < LB; ++q) s = s + b[r * LB + q] * xs[q];
    t[r] = s;
  }
}

template <int LB>
inline void store_row(cf *yi, const cf *s, const cf &alpha, const cf &beta, bool bz) {
  for (int r = 0; r < LB; ++r) yi[r] = bz ? alpha * s[r] : beta * yi[r] + alpha * s[r];
}

// Pairs of blocks from position pb (n blocks) into e (running) and o (zero),
// o folded into e, then an unpaired last block into e.
template <int LB>
inline void pair_fold(const cf *val, const int64_t *off, int64_t pb, int64_t n, const cf *x, cf *e) {
  cf o[LB], t[LB];
  for (int r = 0; r < LB; ++r) o[r] = kZero;
  int64_t k = 0;
  for (; k + 1 < n; k += 2) {
    row_terms<LB>(val + (pb + k) * LB * LB, x + off[k], t);
    for (int r = 0; r < LB; ++r) e[r] = e[r] + t[r];
    row_terms<LB>(val + (pb + k + 1) * LB * LB, x + off[k + 1], t);
    for (int r = 0; r < LB; ++r) o[r] = o[r] + t[r];
  }
  if (n >= 2)
    for (int r = 0; r < LB; ++r) e[r] = e[r] + o[r];
  if (k < n) {
    row_terms<LB>(val + (pb + k) * LB * LB, x + off[k], t);
    for (int r = 0; r < LB; ++r) e[r] = e[r] + t[r];
  }
}

template <int LB>
void pair_body(int64_t first, int64_t last, const cf &alpha, const cf *val, const int64_t *indx, const rows &rw,
               const cf *x, const cf &beta, cf *y) {
  const bool bz = beta_is_zero(beta);
  int64_t off[64];
  for (int64_t i = first; i <= last; ++i) {
    cf e[LB];
    for (int r = 0; r < LB; ++r) e[r] = kZero;
    const int64_t pb = rw.begin(i), n = rw.end(i) - pb;
    if constexpr (LB <= 4) {
      // The whole row as one run of pairs.
      cf o[LB], t[LB];
      for (int r = 0; r < LB; ++r) o[r] = kZero;
      int64_t k = 0;
      for (; k + 1 < n; k += 2) {
        row_terms<LB>(val + (pb + k) * LB * LB, x + indx[pb + k] * LB, t);
        for (int r = 0; r < LB; ++r) e[r] = e[r] + t[r];
        row_terms<LB>(val + (pb + k + 1) * LB * LB, x + indx[pb + k + 1] * LB, t);
        for (int r = 0; r < LB; ++r) o[r] = o[r] + t[r];
      }
      for (int r = 0; r < LB; ++r) e[r] = e[r] + o[r];
      if (k < n) {
        row_terms<LB>(val + (pb + k) * LB * LB, x + indx[pb + k] * LB, t);
        for (int r = 0; r < LB; ++r) e[r] = e[r] + t[r];
      }
    } else {
      for (int64_t k = 0; k < n; k += 64) {
        const int64_t c = n - k < 64 ? n - k : 64;
        for (int64_t j = 0; j < c; ++j) off[j] = indx[pb + k + j] * LB;
        pair_fold<LB>(val, off, pb + k, c, x, e);
      }
    }
    store_row<LB>(y + (i - 1) * LB, e, alpha, beta, bz);
  }
}

// The general rule; LB > 0 fixes the size (the column bodies), 0 reads lb.
template <int LB>
void column_body(int64_t first, int64_t last, int64_t lbr, const cf &alpha, const cf *val, const int64_t *indx,
                 const rows &rw, const cf *x, const cf &beta, cf *y) {
  const int64_t lb = LB > 0 ? LB : lbr;
  if (lb < 1) return;
  for (int64_t i = first; i <= last; ++i) {
    cf *yi = y + (i - 1) * lb;
    scale_run(yi, lb, beta);
    for (int64_t p = rw.begin(i); p < rw.end(i); ++p) {
      const cf *xs = x + indx[p] * lb;
      const cf *b = val + p * lb * lb;
      for (int64_t q = 0; q < lb; ++q) {
        const cf xq = xs[q];
        for (int64_t r = 0; r < lb; ++r) yi[r] = yi[r] + (alpha * b[r * lb + q]) * xq;
      }
    }
  }
}

}  // namespace
}  // namespace nuo::sparse::bsr

NUO_API void nuo_sparse_cbsr_mv_gen_zb(const nuo_int *first, const nuo_int *last, const nuo_int *, const nuo_int *lb,
                                       const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                                       const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x,
                                       const nuo_complex8 *beta, nuo_complex8 *y) {
  using namespace nuo::sparse::bsr;
  if (*first > *last) return;
  const rows rw(pntrb, pntre);
  const cf a = *C(alpha), be = *C(beta);
  const int64_t f = *first, l = *last;
  switch (*lb) {
    case 2: return pair_body<2>(f, l, a, C(val), indx, rw, C(x), be, C(y));
    case 3: return pair_body<3>(f, l, a, C(val), indx, rw, C(x), be, C(y));
    case 4: return pair_body<4>(f, l, a, C(val), indx, rw, C(x), be, C(y));
    case 5: return pair_body<5>(f, l, a, C(val), indx, rw, C(x), be, C(y));
    case 6: return pair_body<6>(f, l, a, C(val), indx, rw, C(x), be, C(y));
    case 10: return column_body<10>(f, l, 10, a, C(val), indx, rw, C(x), be, C(y));
    case 14: return column_body<14>(f, l, 14, a, C(val), indx, rw, C(x), be, C(y));
    case 18: return column_body<18>(f, l, 18, a, C(val), indx, rw, C(x), be, C(y));
    default: return column_body<0>(f, l, *lb, a, C(val), indx, rw, C(x), be, C(y));
  }
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_mv_gen_zb)
