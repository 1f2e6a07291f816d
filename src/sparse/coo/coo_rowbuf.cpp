// The row-buffered one-based general COO product: B is copied into a
// row-major working array, the products accumulate into a row-major
// accumulator, and the accumulator is copied back out by columns. In both
// arrays the columns of one row lie side by side, so one 128-bit access
// covers two adjacent columns.
//
// Entries are taken in consecutive pairs; a pair on one row adds (p0 + p1) to
// the accumulator in one update, any other pair updates the first entry's
// row, then the second's; an odd last entry is applied on its own. Widths 2,
// 4, 6, 8, 9 and 10 have fixed-length bodies; every other width takes the
// same loops with a run-time length. The width changes no value.
#include "dft/movement/movement.h"
#include "sparse/coo/coo_kernels.h"

namespace nuo::sparse::coo {
namespace {

// a[i] := a[i] + (s0*w0[i] + s1*w1[i]) for i < len.
template <int N>
inline void seg_same_row(cf *a, const cf *w0, const cf *w1, __m128 s0, __m128 s1, int64_t n) {
  const int64_t len = N ? N : n;
  int64_t i = 0;
  for (; i + 2 <= len; i += 2)
    st2(a + i, _mm_add_ps(ld2(a + i), _mm_add_ps(mul(s0, ld2(w0 + i)), mul(s1, ld2(w1 + i)))));
  if (i < len) st1(a + i, _mm_add_ps(ld1(a + i), _mm_add_ps(mul(s0, ld1(w0 + i)), mul(s1, ld1(w1 + i)))));
}

// a[i] := a[i] + s*w[i] for i < len.
template <int N>
inline void seg_one(cf *a, const cf *w, __m128 s, int64_t n) {
  const int64_t len = N ? N : n;
  int64_t i = 0;
  for (; i + 2 <= len; i += 2) st2(a + i, _mm_add_ps(ld2(a + i), mul(s, ld2(w + i))));
  if (i < len) st1(a + i, _mm_add_ps(ld1(a + i), mul(s, ld1(w + i))));
}

// Adds every entry to columns [f, f + n) of acc (rows of length ld).
template <int N>
void accumulate(int64_t f, int64_t n, int64_t ld, const split &a, const cf *val, const int64_t *rowind,
                const int64_t *colind, int64_t nnz, const cf *work, cf *acc) {
  auto row = [&](cf *base, int64_t i) { return base + (i - 1) * ld + f; };
  auto crow = [&](const cf *base, int64_t i) { return base + (i - 1) * ld + f; };
  const int64_t pairs = nnz > 1 ? nnz / 2 : 0;
  for (int64_t t = 0; t < pairs; ++t) {
    const int64_t p = 2 * t;
    const int64_t r0 = rowind[p], r1 = rowind[p + 1];
    const __m128 s0 = mul(a, dup1(ld1(val + p))), s1 = mul(a, dup1(ld1(val + p + 1)));
    const cf *w0 = crow(work, colind[p]);
    const cf *w1 = crow(work, colind[p + 1]);
    if (r0 == r1) {
      seg_same_row<N>(row(acc, r0), w0, w1, s0, s1, n);
    } else {
      seg_one<N>(row(acc, r0), w0, s0, n);
      seg_one<N>(row(acc, r1), w1, s1, n);
    }
  }
  if (nnz > 0 && (nnz & 1)) {
    const int64_t p = nnz - 1;
    seg_one<N>(row(acc, rowind[p]), crow(work, colind[p]), mul(a, dup1(ld1(val + p))), n);
  }
}

}  // namespace

void mm_general_rowbuf(const int64_t *first, const int64_t *last, const int64_t *m, const int64_t *k,
                       const cf *alpha, const cf *val, const int64_t *rowind, const int64_t *colind,
                       const int64_t *nnz, const cf *b, const int64_t *ldb, cf *work, cf *acc) {
  const int64_t l = *last, f = *first;
  const int64_t rows = *m > *k ? *m : *k;
  nuo_dft_gather2d_c(l, rows, work, l, b, *ldb, 1);
  if (f <= l) {
    const split a(*alpha);
    const int64_t n = l - f + 1, e = *nnz;
    switch (n) {
      case 2: accumulate<2>(f - 1, n, l, a, val, rowind, colind, e, work, acc); break;
      case 4: accumulate<4>(f - 1, n, l, a, val, rowind, colind, e, work, acc); break;
      case 6: accumulate<6>(f - 1, n, l, a, val, rowind, colind, e, work, acc); break;
      case 8: accumulate<8>(f - 1, n, l, a, val, rowind, colind, e, work, acc); break;
      case 9: accumulate<9>(f - 1, n, l, a, val, rowind, colind, e, work, acc); break;
      case 10: accumulate<10>(f - 1, n, l, a, val, rowind, colind, e, work, acc); break;
      default: accumulate<0>(f - 1, n, l, a, val, rowind, colind, e, work, acc); break;
    }
  }
  nuo_dft_scatter2d_c(l, rows, acc, l, work, rows, 1);
}

}  // namespace nuo::sparse::coo
