// Products of a transposed (or conjugate-transposed) CSR matrix with a CSR
// matrix, C := A^T*B or A^H*B, block of rows of C after block, without ever
// holding more of A^T than one block: either the block of A^T as a small CSR
// matrix handed to the row-by-row product, or a dense block of C compressed
// row by row.
#include <algorithm>
#include <cstring>

#include "common/export.h"
#include "nuo/nuo_sparse_csr_ops.h"
#include "sparse/csr/csr_ops.h"

using nuo::sparse::cf;
namespace ops = nuo::sparse::csrops;

namespace {

// Walks each row i of A (ascending columns) from cursor(i) over the columns
// up to r1, calling f(i, column, position) for those of r0 ... r1, and moves
// the cursor past them.
template <class F>
inline void walk_block(int64_t m, int64_t r0, int64_t r1, const int64_t *a_col, const int64_t *a_ptr,
                       int64_t *cursor, F &&f) {
  for (int64_t i = 1; i <= m; ++i) {
    int64_t s = cursor[i - 1];
    const int64_t e = a_ptr[i];
    for (; s < e; ++s) {
      const int64_t r = a_col[s - 1];
      if (r > r1) break;
      if (r >= r0) f(i, r, s);
    }
    cursor[i - 1] = s;
  }
}

}  // namespace

extern "C" void nuo_sparse_ccsr_tmm_block(const int64_t *conj, const int64_t *m, const int64_t *block,
                                          const int64_t *r0, const int64_t *r1, const nuo_complex8 *a_val,
                                          const int64_t *a_col, const int64_t *a_ptr, const nuo_complex8 *b_val,
                                          const int64_t *b_col, const int64_t *b_ptr, nuo_complex8 *blk,
                                          int64_t *cursor) {
  const cf *av = reinterpret_cast<const cf *>(a_val), *bv = reinterpret_cast<const cf *>(b_val);
  cf *out = reinterpret_cast<cf *>(blk);
  const int64_t bs = *block, lo = *r0;
  const bool cj = *conj == 1;
  walk_block(*m, lo, *r1, a_col, a_ptr, cursor, [&](int64_t i, int64_t r, int64_t s) {
    const cf a = cj ? nuo::sparse::sconj(av[s - 1]) : av[s - 1];
    cf *row = out + (r - lo);
    for (int64_t t = b_ptr[i - 1]; t < b_ptr[i]; ++t) {
      cf &e = row[(b_col[t - 1] - 1) * bs];
      e = e + a * bv[t - 1];
    }
  });
}

extern "C" void nuo_sparse_ccsr_tmm_block_pattern(const int64_t *m, const int64_t *block, const int64_t *r0,
                                                  const int64_t *r1, const nuo_complex8 *, const int64_t *a_col,
                                                  const int64_t *a_ptr, const nuo_complex8 *, const int64_t *b_col,
                                                  const int64_t *b_ptr, int64_t *cursor, int64_t *blk) {
  const int64_t bs = *block, lo = *r0;
  walk_block(*m, lo, *r1, a_col, a_ptr, cursor, [&](int64_t i, int64_t r, int64_t) {
    int64_t *row = blk + (r - lo);
    for (int64_t t = b_ptr[i - 1]; t < b_ptr[i]; ++t) row[(b_col[t - 1] - 1) * bs] = 1;
  });
}

NUO_API void nuo_sparse_ccsr_multiply_trans(const nuo_int *conj, const nuo_int *m, const nuo_int *k,
                                            const nuo_int *n, const nuo_int *request, const nuo_int *sort_option,
                                            const nuo_int *block, const nuo_complex8 *a_val, const nuo_int *a_col,
                                            const nuo_int *a_ptr, const nuo_complex8 *b_val, const nuo_int *b_col,
                                            const nuo_int *b_ptr, nuo_complex8 *c_val, nuo_int *c_col,
                                            nuo_int *c_ptr, const nuo_int *capacity, nuo_int *pass_hint,
                                            nuo_int *status) {
  const int64_t rows_a = *m, rows_c = *k, cols = *n, req = *request, sort = *sort_option;
  // A block below 1 row counts as 1; one longer than C is all of C.
  int64_t bs = *block < 1 ? 1 : *block;
  if (rows_c > 0 && bs > rows_c) bs = rows_c;
  // Blocks of bs rows, the last one running to row k (it takes the remainder).
  const int64_t nblocks = rows_c > 0 ? rows_c / bs : 0;
  if (req < 0 || req > 2) {  // computes nothing
    if (*pass_hint > nblocks) *pass_hint = nblocks;
    *status = 0;
    return;
  }
  // Beside cursor and taken: the rows of A filed under the block of their
  // next column, so that a block costs the rows that reach into it rather
  // than all m rows.
  ops::scratch<int64_t> cursor(rows_a), taken(rows_a), lists(ops::row_buckets::words(rows_a, nblocks));
  if (!cursor.ok() || !taken.ok() || !lists.ok()) {
    *status = -1;
    return;
  }
  ops::scratch<int64_t> cnt(bs + (rows_c > 0 ? rows_c % bs : 0) + 1);
  if (!cnt.ok()) {
    *status = -1;
    return;
  }
  ops::row_buckets filed(lists.get(), rows_a, nblocks, bs);
  // The product's marker array, taken once for all blocks (twice n words
  // where counts are asked for); every finished row leaves it zero.
  const int64_t hint = *pass_hint < nblocks ? *pass_hint : nblocks;
  const bool two_pass = req == 0 && !(hint < 4 || rows_a <= 8000);
  const bool counts = req == 1 || two_pass;
  ops::scratch<int64_t> marker(counts ? ops::mul_sat(cols, 2) : cols);
  if (!marker.ok()) {
    *status = -1;
    return;
  }
  if (cols > 0)
    std::memset(marker.get(), 0, static_cast<size_t>(counts ? 2 * cols : cols) * sizeof(int64_t));
  // The block of A^T: kept from block to block, grown when a block needs more.
  ops::scratch<int64_t> bt_col(-1);
  ops::scratch<cf> bt_val(-1);
  int64_t bt_room = 0;
  for (int64_t i = 1; i <= rows_a; ++i) {
    cursor[i - 1] = a_ptr[i - 1];
    if (nblocks > 0 && a_ptr[i] > a_ptr[i - 1]) filed.file(i, a_col[a_ptr[i - 1] - 1]);
  }
  *pass_hint = hint;
  *status = 0;
  c_ptr[0] = 1;
  const int64_t cap = capacity != nullptr ? *capacity : 0;
  const cf *av = reinterpret_cast<const cf *>(a_val), *bv = reinterpret_cast<const cf *>(b_val);
  cf *cv = reinterpret_cast<cf *>(c_val);
  const bool cj = *conj == 1;
  int64_t offset = 0;

  for (int64_t b = 0; b < nblocks; ++b) {
    const int64_t r0 = b * bs + 1, r1 = b + 1 == nblocks ? rows_c : r0 + bs - 1, len = r1 - r0 + 1;
    // Count the entries of each row of the block of A^T.
    for (int64_t t = 0; t <= len; ++t) cnt[t] = 0;
    // Only the rows filed under this block have columns in it; they come in
    // ascending order, as a walk over all rows would meet them.
    const int64_t nhit = filed.take(b);
    const int64_t *hit = filed.rows();
    for (int64_t h = 0; h < nhit; ++h) {
      const int64_t i = hit[h], e = a_ptr[i];
      int64_t s = cursor[i - 1];
      const int64_t s0 = s;
      for (; s < e && a_col[s - 1] <= r1; ++s) ++cnt[a_col[s - 1] - r0 + 1];
      taken[i - 1] = s - s0;
    }
    cnt[0] = 1;
    for (int64_t t = 0; t < len; ++t) cnt[t + 1] += cnt[t];
    const int64_t entries = cnt[len] - 1;
    if (entries == 0) {
      if (req == 0) {
        for (int64_t r = r0; r <= r1; ++r) c_ptr[r] = c_ptr[r0 - 1];
      } else if (req == 1) {
        for (int64_t r = r0; r <= r1; ++r) c_ptr[r] = 0;
      }
      continue;
    }
    if (entries > bt_room) {
      bt_val.reset(-1);
      bt_col.reset(entries);
      if (!bt_col.ok()) {
        *status = -1;
        return;
      }
      bt_val.reset(req == 1 ? -1 : entries);
      if (!bt_val.ok()) {
        *status = -3;
        return;
      }
      bt_room = entries;
    }
    // Scatter: row t of the block lists the rows of A in ascending order.
    int64_t *btc = bt_col.get() - 1;
    cf *btv = req != 1 ? bt_val.get() - 1 : nullptr;  // a count needs no values
    for (int64_t h = 0; h < nhit; ++h) {
      const int64_t i = hit[h];
      const int64_t s0 = cursor[i - 1], s1 = s0 + taken[i - 1];
      for (int64_t s = s0; s < s1; ++s) {
        const int64_t t = a_col[s - 1] - r0;
        const int64_t q = cnt[t];
        btc[q] = i;
        cnt[t] = q + 1;
        if (req != 1) btv[q] = cj ? nuo::sparse::sconj(av[s - 1]) : av[s - 1];
      }
      cursor[i - 1] = s1;
      if (s1 < a_ptr[i]) filed.file(i, a_col[s1 - 1]);  // under a later block
    }
    for (int64_t t = len - 1; t >= 0; --t) cnt[t + 1] = cnt[t];
    cnt[0] = 1;

    // The block times B into rows r0 ... r1 of C (c_ptr from row r0 on).
    int64_t *cp = c_ptr + (r0 - 1);
    auto product = [&](int64_t last, int64_t code) {
      ops::multiply_marked(1, last, cols, code, bt_val.get(), bt_col.get(), cnt.get(), bv, b_col, b_ptr, cv, c_col,
                           cp, capacity, offset, status, marker.get());
    };
    if (!two_pass) {
      product(len, req);
      if (*status != 0) return;
      if (req == 0) offset = c_ptr[r1] - 1;
    } else {
      product(len, 1);
      if (*status != 0) return;
      for (int64_t t = 0; t < len; ++t) cp[t + 1] += cp[t];
      // Capacity check between the passes: the rows that fit are filled, the
      // first row that does not is reported as the one-pass form does.
      int64_t over = 0;
      for (int64_t t = 1; t <= len && over == 0; ++t)
        if (cp[t] - 1 > cap) over = t;
      if (over != 0) {
        if (over > 1) product(over - 1, 2);
        if (*status == 0) *status = over;
        return;
      }
      product(len, 2);
      if (*status != 0) return;
      offset = c_ptr[r1] - 1;
    }
    if (req != 1 && sort >= 0 && sort <= 3) ops::sort_rows(r0, r1, c_ptr, c_col, cv);
  }
  if (req == 1) {
    c_ptr[0] = 1;
    for (int64_t r = 1; r <= rows_c; ++r) c_ptr[r] += c_ptr[r - 1];
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_multiply_trans);

NUO_API void nuo_sparse_ccsr_multiply_trans_dense(const nuo_int *conj, const nuo_int *m, const nuo_int *k,
                                                  const nuo_int *n, const nuo_int *request, const nuo_int *block,
                                                  const nuo_complex8 *a_val, const nuo_int *a_col,
                                                  const nuo_int *a_ptr, const nuo_complex8 *b_val,
                                                  const nuo_int *b_col, const nuo_int *b_ptr, nuo_complex8 *c_val,
                                                  nuo_int *c_col, nuo_int *c_ptr, const nuo_int *capacity,
                                                  nuo_int *status) {
  const int64_t rows_a = *m, rows_c = *k, cols = *n, req = *request;
  // A block below 1 row counts as 1; one longer than C is all of C.
  int64_t bs = *block < 1 ? 1 : *block;
  if (rows_c > 0 && bs > rows_c) bs = rows_c;
  ops::scratch<int64_t> cursor(rows_a);
  if (!cursor.ok()) {
    *status = -1;
    return;
  }
  const bool values = req == 0 || req == 2;
  const int64_t slots = ops::mul_sat(cols, bs);
  // The block holds single-complex values (requests 0 and 2) or integers.
  ops::scratch<cf> vblk(values ? slots : -1);
  ops::scratch<int64_t> iblk(values ? -1 : slots);
  if (!vblk.ok() || !iblk.ok()) {
    *status = -1;
    return;
  }
  *status = 0;
  for (int64_t i = 0; i < rows_a; ++i) cursor[i] = a_ptr[i];
  const int64_t cap = capacity != nullptr ? *capacity : 0;
  cf *cv = reinterpret_cast<cf *>(c_val);

  if (values) {
    cf *vb = vblk.get();
    c_ptr[0] = 1;
    int64_t p = 1;
    for (int64_t r0 = 1; r0 <= rows_c; r0 += bs) {
      const int64_t r1 = rows_c - r0 + 1 < bs ? rows_c : r0 + bs - 1, len = r1 - r0 + 1;
      for (int64_t c = 0; c < cols; ++c) std::memset(vb + c * bs, 0, static_cast<size_t>(len) * sizeof(cf));
      nuo_sparse_ccsr_tmm_block(conj, m, &bs, &r0, &r1, a_val, a_col, a_ptr, b_val, b_col, b_ptr,
                                reinterpret_cast<nuo_complex8 *>(vb), cursor.get());
      for (int64_t r = r0; r <= r1; ++r) {
        const cf *row = vb + (r - r0);
        for (int64_t c = 1; c <= cols; ++c) {
          const cf v = row[(c - 1) * bs];
          if (v.re != 0.0f || v.im != 0.0f) {  // NaN counts as nonzero
            if (req == 0 && p > cap) {
              *status = r + 1;
              return;
            }
            cv[p - 1] = v;
            c_col[p - 1] = c;
            ++p;
          }
        }
        c_ptr[r] = p;
      }
    }
  } else {
    int64_t *ib = iblk.get();
    for (int64_t r0 = 1; r0 <= rows_c; r0 += bs) {
      const int64_t r1 = rows_c - r0 + 1 < bs ? rows_c : r0 + bs - 1, len = r1 - r0 + 1;
      for (int64_t c = 0; c < cols; ++c) std::memset(ib + c * bs, 0, static_cast<size_t>(len) * sizeof(int64_t));
      nuo_sparse_ccsr_tmm_block_pattern(m, &bs, &r0, &r1, a_val, a_col, a_ptr, b_val, b_col, b_ptr, cursor.get(),
                                        ib);
      for (int64_t r = r0; r <= r1; ++r) {
        int64_t sum = 0;
        for (int64_t c = 0; c < cols; ++c) sum += ib[c * bs + (r - r0)];
        c_ptr[r] = sum;
      }
    }
    c_ptr[0] = 1;
    for (int64_t r = 1; r <= rows_c; ++r) c_ptr[r] += c_ptr[r - 1];
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_multiply_trans_dense);
