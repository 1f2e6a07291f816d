// Shared pieces of the CSR operations (sums, products, transposed products,
// row sort). Internal header.
//
// Indexing: the routines keep the one-based numbering of their interfaces and
// translate at the array access: row q of a pointer array is ptr[q - 1],
// position p of a value or column array is val[p - 1].
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "nuo/nuo_types.h"
#include "service/service.h"
#include "sparse/common/sparse_common.h"

namespace nuo::sparse::csrops {

using nuo::sparse::cf;

// One scratch block of `count` elements of T (at least one), aligned to 128
// bytes, released on every path out of the scope that holds it. A negative
// count asks for no block: get() is null and ok() true.
template <class T>
class scratch {
 public:
  explicit scratch(int64_t count) { reset(count); }
  // Releases the block held and asks for a new one of `count` elements.
  void reset(int64_t count) {
    release();
    wanted_ = count >= 0;
    if (!wanted_) return;
    const int64_t n = count < 1 ? 1 : count;
    if (n > INT64_MAX / static_cast<int64_t>(sizeof(T))) return;  // refused: ok() is false
    p_ = static_cast<T *>(nuo_serv_scratch_malloc(n * static_cast<int64_t>(sizeof(T)), 128));
  }
  scratch(const scratch &) = delete;
  scratch &operator=(const scratch &) = delete;
  ~scratch() { release(); }
  void release() {
    if (p_ != nullptr) nuo_serv_scratch_free(p_);
    p_ = nullptr;
  }
  bool ok() const { return !wanted_ || p_ != nullptr; }
  T *get() const { return p_; }
  T &operator[](int64_t i) const { return p_[i]; }

 private:
  bool wanted_ = false;
  T *p_ = nullptr;
};

// a*b, or a value no allocation can satisfy when it overflows.
inline int64_t mul_sat(int64_t a, int64_t b) {
  int64_t r = 0;
  return __builtin_mul_overflow(a, b, &r) ? INT64_MAX : r;
}

// Rows of a CSR matrix filed under the block of columns that their next
// unread entry falls in, so that a pass over a block of columns visits only
// the rows that reach into it. Works in a caller's array of
// words(rows, blocks) integers; rows are counted from 1.
class row_buckets {
 public:
  static int64_t words(int64_t rows, int64_t blocks) { return mul_sat(rows, 2) + blocks + (rows + 63) / 64; }
  // Blocks of bs columns; the last block (number blocks - 1) also takes the
  // columns beyond.
  row_buckets(int64_t *space, int64_t rows, int64_t blocks, int64_t bs)
      : next_(space - 1), hit_(space + rows), head_(space + 2 * rows),
        bits_(reinterpret_cast<uint64_t *>(space + 2 * rows + blocks)), rows_(rows), blocks_(blocks), bs_(bs),
        inv_(1.0 / static_cast<double>(bs)) {
    for (int64_t b = 0; b < blocks; ++b) head_[b] = 0;
    for (int64_t w = 0; w < (rows + 63) / 64; ++w) bits_[w] = 0;
  }
  // The block of column c: (c - 1) / bs through a reciprocal, corrected to
  // the exact quotient (a hardware division per row costs as much as the
  // row's work), clamped to the blocks.
  int64_t block_of(int64_t c) const {
    if (c <= 1) return 0;
    if (c - 1 >= blocks_ * bs_) return blocks_ - 1;
    int64_t b = static_cast<int64_t>(static_cast<double>(c - 1) * inv_);
    while (b * bs_ > c - 1) --b;
    while ((b + 1) * bs_ <= c - 1) ++b;
    return b < blocks_ ? b : blocks_ - 1;
  }
  void file(int64_t row, int64_t column) {
    const int64_t b = block_of(column);
    next_[row] = head_[b];
    head_[b] = row;
  }
  // The rows filed under block b, in ascending order (a sort when few, else
  // a pass over the bitmap between the lowest and the highest); the block's
  // list is emptied. Returns their count; the rows are at rows().
  int64_t take(int64_t b) {
    int64_t n = 0, lo = rows_, hi = 1;
    for (int64_t i = head_[b]; i != 0; i = next_[i]) {
      hit_[n++] = i;
      lo = i < lo ? i : lo;
      hi = i > hi ? i : hi;
    }
    head_[b] = 0;
    const int64_t span = n > 0 ? (hi - 1) / 64 - (lo - 1) / 64 + 1 : 0;
    if (n < 16 || n * 8 <= span) {
      std::sort(hit_, hit_ + n);
    } else {
      for (int64_t h = 0; h < n; ++h) bits_[(hit_[h] - 1) >> 6] |= uint64_t{1} << ((hit_[h] - 1) & 63);
      int64_t h = 0;
      for (int64_t w = (lo - 1) / 64; w <= (hi - 1) / 64; ++w) {
        uint64_t word = bits_[w];
        bits_[w] = 0;
        while (word != 0) {
          hit_[h++] = w * 64 + __builtin_ctzll(word) + 1;
          word &= word - 1;
        }
      }
    }
    return n;
  }
  const int64_t *rows() const { return hit_; }

 private:
  int64_t *next_, *hit_, *head_;
  uint64_t *bits_;
  int64_t rows_, blocks_, bs_;
  double inv_;
};

// Quicksort of positions lo ... hi (counted from 1) of col, moving val along:
// middle-position pivot, one partition step, then the two parts. The smaller
// part is sorted by a nested call and the larger one by the loop, so the
// nesting depth stays below log2 of the length whatever the order.
void sort_range(int64_t *col, int64_t lo, int64_t hi, cf *val);

// Rows first ... last of a CSR matrix (caller's numbering) in ascending
// column order; with first = 1 and ptr(1) = 0 the pointers count from 0.
void sort_rows(int64_t first, int64_t last, const int64_t *ptr, int64_t *col, cf *val);

// The row-by-row product with the marker array (the exported entry's body).
void multiply(int64_t first, int64_t last, int64_t n, int64_t request, const cf *a_val, const int64_t *a_col,
              const int64_t *a_ptr, const cf *b_val, const int64_t *b_col, const int64_t *b_ptr, cf *c_val,
              int64_t *c_col, int64_t *c_ptr, const int64_t *capacity, int64_t offset, int64_t *status);

// The same with the caller's marker array: n words (2n for request 1), all
// zero on entry; left all zero after every row that completes.
void multiply_marked(int64_t first, int64_t last, int64_t n, int64_t request, const cf *a_val,
                     const int64_t *a_col, const int64_t *a_ptr, const cf *b_val, const int64_t *b_col,
                     const int64_t *b_ptr, cf *c_val, int64_t *c_col, int64_t *c_ptr, const int64_t *capacity,
                     int64_t offset, int64_t *status, int64_t *marker);

}  // namespace nuo::sparse::csrops

// Block routines of the transposed sum and the dense transposed product.
// Internal (not exported); every argument by pointer as the callers keep
// their shapes.
extern "C" {
// Column gather of a CSR matrix B (n rows, ascending columns): for columns
// first ... first + len - 1, cnt[t] entries of column first + t, the l-th
// (ascending row of B) with its row in idx[(l-1)*block + t] and, unless
// *count_only is 1, its position in pos[...]. cursor starts as b_ptr(1 ... n)
// and is advanced past the gathered columns, so consecutive blocks must come
// in ascending order of columns.
void nuo_sparse_ccsr_gather_cols(const int64_t *count_only, const int64_t *n, const int64_t *first,
                                 const int64_t *len, const int64_t *b_col, const int64_t *b_ptr, int64_t *cursor,
                                 int64_t *idx, int64_t *pos, int64_t *cnt, const int64_t *block);
// Rows r0 ... r1 of A^T*B (A^H*B when *conj is 1) added into a value block
// zeroed by the caller: element (r, c) at (c-1)*block + (r-r0). A (m rows)
// must hold ascending columns; cursor starts as a_ptr(1 ... m) and is
// advanced past the columns of the block.
void nuo_sparse_ccsr_tmm_block(const int64_t *conj, const int64_t *m, const int64_t *block, const int64_t *r0,
                               const int64_t *r1, const nuo_complex8 *a_val, const int64_t *a_col,
                               const int64_t *a_ptr, const nuo_complex8 *b_val, const int64_t *b_col,
                               const int64_t *b_ptr, nuo_complex8 *blk, int64_t *cursor);
// The pattern of the same block: 1 where the product has an entry, else 0.
void nuo_sparse_ccsr_tmm_block_pattern(const int64_t *m, const int64_t *block, const int64_t *r0,
                                       const int64_t *r1, const nuo_complex8 *a_val, const int64_t *a_col,
                                       const int64_t *a_ptr, const nuo_complex8 *b_val, const int64_t *b_col,
                                       const int64_t *b_ptr, int64_t *cursor, int64_t *blk);
}
