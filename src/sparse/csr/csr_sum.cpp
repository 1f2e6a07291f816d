// Sums of CSR matrices: C := A + beta*B over a range of rows, and C := A +
// beta*B^T in blocks of rows through a column gather of B.
#include "common/export.h"
#include "nuo/nuo_sparse_csr_ops.h"
#include "sparse/csr/csr_ops.h"

namespace nuo::sparse::csrops {

namespace {

// The row of the second operand as the merge sees it: `count` entries with
// ascending columns col(l) and values val(l), l = 0 ... count-1.
struct plain_row {
  const int64_t *col;  // positions lo ... of b_col and b_val, from 0
  const cf *val;
  int64_t count;
  int64_t column(int64_t l) const { return col[l]; }
  cf value(int64_t l) const { return val[l]; }
};
struct gathered_row {
  const int64_t *idx, *pos;  // slot l at l*block
  const cf *b_val;           // addressed by position from 1
  int64_t block, count;
  int64_t column(int64_t l) const { return idx[l * block]; }
  cf value(int64_t l) const { return b_val[pos[l * block] - 1]; }
};

enum class mode { one_pass, count, fill };

// Merges A's row (positions ka ... ke-1 from 0) with B's row, emitting at p
// (position from 1). one_pass checks p against the capacity before every
// merge step and the last position of each rest before copying it; false on
// overflow. count only advances p.
template <mode M, class Row>
bool merge_row(const cf *a_val, const int64_t *a_col, int64_t ka, int64_t ke, const cf &beta, const Row &b,
               cf *c_val, int64_t *c_col, int64_t capacity, int64_t &p) {
  int64_t k = ka, l = 0;
  auto emit = [&](int64_t c, const cf &v) {
    if constexpr (M != mode::count) {
      c_col[p - 1] = c;
      c_val[p - 1] = v;
    }
    ++p;
  };
  while (k < ke && l < b.count) {
    if constexpr (M == mode::one_pass) {
      if (p > capacity) return false;
    }
    const int64_t ca = a_col[k], cb = b.column(l);
    if (ca < cb) {
      if constexpr (M != mode::count) emit(ca, a_val[k]); else ++p;
      ++k;
    } else if (cb < ca) {
      if constexpr (M != mode::count) emit(cb, beta * b.value(l)); else ++p;
      ++l;
    } else {
      if constexpr (M != mode::count) emit(ca, a_val[k] + beta * b.value(l)); else ++p;
      ++k;
      ++l;
    }
  }
  if constexpr (M == mode::one_pass) {
    if (p + (ke - k) - 1 > capacity) return false;
  }
  if constexpr (M == mode::count) {
    p += ke - k;
  } else {
    for (; k < ke; ++k) emit(a_col[k], a_val[k]);
  }
  if constexpr (M == mode::one_pass) {
    if (p + (b.count - l) - 1 > capacity) return false;
  }
  if constexpr (M == mode::count) {
    p += b.count - l;
  } else {
    for (; l < b.count; ++l) emit(b.column(l), beta * b.value(l));
  }
  return true;
}

// One output row under a request: writes c_ptr(q+1) for requests 0 and 1,
// reads c_ptr(q) for request 2. False on overflow.
template <class Row>
bool sum_row(int64_t request, int64_t q, const cf *a_val, const int64_t *a_col, const int64_t *a_ptr,
             const cf &beta, const Row &b, cf *c_val, int64_t *c_col, int64_t *c_ptr, int64_t capacity,
             int64_t &p) {
  const int64_t ka = a_ptr[q - 1] - 1, ke = a_ptr[q] - 1;
  if (request == 0) {
    if (!merge_row<mode::one_pass>(a_val, a_col, ka, ke, beta, b, c_val, c_col, capacity, p)) return false;
    c_ptr[q] = p;
  } else if (request == 1) {
    int64_t count = 0;
    merge_row<mode::count>(a_val, a_col, ka, ke, beta, b, c_val, c_col, 0, count);
    c_ptr[q] = count;
  } else {
    int64_t at = c_ptr[q - 1];
    merge_row<mode::fill>(a_val, a_col, ka, ke, beta, b, c_val, c_col, 0, at);
  }
  return true;
}

}  // namespace

}  // namespace nuo::sparse::csrops

using nuo::sparse::cf;
namespace ops = nuo::sparse::csrops;

namespace nuo::sparse::csrops {
namespace {

// The column gather over the rows of B that `rows` lists (all n rows when
// all_rows), ascending; rows left out must have no entries in columns
// first ... first + len - 1 beyond their cursor.
void gather(bool positions, const int64_t *rows, int64_t nrows, bool all_rows, int64_t first, int64_t len,
            const int64_t *b_col, const int64_t *b_ptr, int64_t *cursor, int64_t *idx, int64_t *pos, int64_t *cnt,
            int64_t bs) {
  const int64_t lo = first, hi = first + len - 1;
  for (int64_t t = 0; t < len; ++t) cnt[t] = 0;
  // Rows of B in ascending order, each from its cursor up to the first
  // column beyond the block: the l-th entry of a column is met in ascending
  // row order.
  for (int64_t q = 0; q < nrows; ++q) {
    const int64_t i = all_rows ? q + 1 : rows[q];
    int64_t s = cursor[i - 1];
    const int64_t e = b_ptr[i];
    for (; s < e; ++s) {
      const int64_t c = b_col[s - 1];
      if (c > hi) break;
      if (c < lo) continue;  // below the first block asked for: not gathered
      const int64_t t = c - lo;
      const int64_t slot = cnt[t] * bs + t;
      idx[slot] = i;
      if (positions) pos[slot] = s;
      ++cnt[t];
    }
    cursor[i - 1] = s;
  }
}

}  // namespace
}  // namespace nuo::sparse::csrops

extern "C" void nuo_sparse_ccsr_gather_cols(const int64_t *count_only, const int64_t *n, const int64_t *first,
                                            const int64_t *len, const int64_t *b_col, const int64_t *b_ptr,
                                            int64_t *cursor, int64_t *idx, int64_t *pos, int64_t *cnt,
                                            const int64_t *block) {
  ops::gather(*count_only != 1, nullptr, *n, true, *first, *len, b_col, b_ptr, cursor, idx, pos, cnt, *block);
}

NUO_API void nuo_sparse_ccsr_add(const nuo_int *first, const nuo_int *last, const nuo_int *request,
                                 const nuo_int *sort_option, nuo_complex8 *a_val, nuo_int *a_col,
                                 const nuo_int *a_ptr, const nuo_complex8 *beta, nuo_complex8 *b_val, nuo_int *b_col,
                                 const nuo_int *b_ptr, nuo_complex8 *c_val, nuo_int *c_col, nuo_int *c_ptr,
                                 const nuo_int *capacity, nuo_int *status) {
  *status = 0;
  const int64_t req = *request;
  if (req < 0 || req > 2) return;
  const int64_t count = *last - *first + 1;
  const int64_t sort = *sort_option;
  const int64_t cap = capacity != nullptr ? *capacity : 0;
  cf *av = reinterpret_cast<cf *>(a_val), *bv = reinterpret_cast<cf *>(b_val), *cv = reinterpret_cast<cf *>(c_val);
  const cf bt = *reinterpret_cast<const cf *>(beta);
  int64_t p = 1;
  if (req == 0) c_ptr[0] = 1;
  for (int64_t q = 1; q <= count; ++q) {
    if (req != 2) {
      if (sort == 1 || sort == 3) ops::sort_rows(q, q, a_ptr, a_col, av);
      if (sort == 2 || sort == 3) ops::sort_rows(q, q, b_ptr, b_col, bv);
    }
    const ops::plain_row b{b_col + (b_ptr[q - 1] - 1), bv + (b_ptr[q - 1] - 1), b_ptr[q] - b_ptr[q - 1]};
    if (!ops::sum_row(req, q, av, a_col, a_ptr, bt, b, cv, c_col, c_ptr, cap, p)) {
      *status = q;
      return;
    }
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_add);

NUO_API void nuo_sparse_ccsr_add_trans(const void *, const nuo_int *m, const nuo_int *n, const nuo_int *request,
                                       const nuo_int *sort_option, nuo_complex8 *a_val, nuo_int *a_col,
                                       const nuo_int *a_ptr, const nuo_complex8 *beta, nuo_complex8 *b_val,
                                       nuo_int *b_col, const nuo_int *b_ptr, nuo_complex8 *c_val, nuo_int *c_col,
                                       nuo_int *c_ptr, const nuo_int *capacity, const nuo_int *block,
                                       nuo_int *status) {
  const int64_t req = *request;
  if (req < 0 || req > 2) {
    *status = 0;
    return;
  }
  const int64_t rows = *m, nb = *n, sort = *sort_option;
  // A block below 1 row counts as 1; one longer than the matrix is the matrix.
  int64_t bs = *block < 1 ? 1 : *block;
  if (rows > 0 && bs > rows) bs = rows;
  // Beside the gather's arrays, the rows of B filed under the block of their
  // next column, so that a block costs the rows that reach into it, not n.
  const int64_t nblocks = rows > 0 ? (rows + bs - 1) / bs : 0;
  ops::scratch<int64_t> cursor(nb), act(ops::row_buckets::words(nb, nblocks)), cnt(bs), idx(ops::mul_sat(nb, bs)),
      pos(req == 1 ? -1 : ops::mul_sat(nb, bs));
  if (!cursor.ok() || !act.ok() || !cnt.ok() || !idx.ok() || !pos.ok()) {
    *status = -1;
    return;
  }
  *status = 0;
  cf *av = reinterpret_cast<cf *>(a_val), *bv = reinterpret_cast<cf *>(b_val), *cv = reinterpret_cast<cf *>(c_val);
  const cf bt = *reinterpret_cast<const cf *>(beta);
  const int64_t cap = capacity != nullptr ? *capacity : 0;
  if (req != 2 && (sort == 2 || sort == 3)) ops::sort_rows(1, nb, b_ptr, b_col, bv);
  ops::row_buckets filed(act.get(), nb, nblocks, bs);
  for (int64_t i = 1; i <= nb; ++i) {
    cursor[i - 1] = b_ptr[i - 1];
    if (nblocks > 0 && b_ptr[i] > b_ptr[i - 1]) filed.file(i, b_col[b_ptr[i - 1] - 1]);
  }
  int64_t p = 1;
  if (req == 0) c_ptr[0] = 1;
  for (int64_t r0 = 1; r0 <= rows; r0 += bs) {
    const int64_t len = rows - r0 + 1 < bs ? rows - r0 + 1 : bs;
    if (req != 2 && (sort == 1 || sort == 3)) ops::sort_rows(r0, r0 + len - 1, a_ptr, a_col, av);
    const int64_t nhit = filed.take((r0 - 1) / bs);
    ops::gather(req != 1, filed.rows(), nhit, false, r0, len, b_col, b_ptr, cursor.get(), idx.get(), pos.get(),
                cnt.get(), bs);
    for (int64_t h = 0; h < nhit; ++h) {  // rows with entries left go under a later block
      const int64_t i = filed.rows()[h];
      if (cursor[i - 1] < b_ptr[i]) filed.file(i, b_col[cursor[i - 1] - 1]);
    }
    for (int64_t t = 0; t < len; ++t) {
      const int64_t r = r0 + t;
      const ops::gathered_row b{idx.get() + t, pos.get() + t, bv, bs, cnt[t]};
      if (!ops::sum_row(req, r, av, a_col, a_ptr, bt, b, cv, c_col, c_ptr, cap, p)) {
        *status = r;
        return;
      }
    }
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_add_trans);
