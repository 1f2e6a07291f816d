// Row-by-row product of two CSR matrices with a dense marker array over the
// columns of the result.
#include <cstring>

#include "common/export.h"
#include "nuo/nuo_sparse_csr_ops.h"
#include "sparse/csr/csr_ops.h"

namespace nuo::sparse::csrops {

namespace {

// Rows first ... last, values placed from position p on (request 0 with a
// capacity check, the fill request from each row's pointer). marker[c-1]
// holds the position of column c in the row being built, 0 when it has none;
// it is all zero between rows. Returns the overflowing row, or 0.
template <bool Checked>
int64_t place_rows(int64_t first, int64_t last, const cf *a_val, const int64_t *a_col, const int64_t *a_ptr,
                   const cf *b_val, const int64_t *b_col, const int64_t *b_ptr, cf *c_val, int64_t *c_col,
                   int64_t *c_ptr, int64_t capacity, int64_t p, int64_t *marker) {
  // Both bases are shifted by one so that positions counted from 1 index directly, which leaves 0
  // free to mean "no entry yet" in marker.
  cf *cv = c_val - 1;
  int64_t *cc = c_col - 1;
  for (int64_t r = first; r <= last; ++r) {
    // The fill trusts the row pointers already in c_ptr and never writes them, so a counting pass
    // and its running sum must come first.
    if constexpr (!Checked) p = c_ptr[r - 1];
    const int64_t start = p;
    for (int64_t k = a_ptr[r - 1]; k < a_ptr[r]; ++k) {
      const int64_t j = a_col[k - 1];
      const cf v = a_val[k - 1];
      for (int64_t t = b_ptr[j - 1]; t < b_ptr[j]; ++t) {
        const int64_t c = b_col[t - 1];
        // Columns land in the order they are first met, not ascending. If row r of A has columns
        // 2, 1 and rows 2 and 1 of B hold columns {3} and {1, 3}, then from p = 1 column 3 goes to
        // position 1, column 1 to position 2, and the second product for column 3 is added at
        // position 1.
        const int64_t s = marker[c - 1];
        const cf prod = v * b_val[t - 1];
        if (s == 0) {
          if constexpr (Checked) {
            // Only a new column needs room, so a full array still accepts sums into entries
            // already placed. This return skips the reset below: marker keeps the row's positions
            // and c_ptr[r] stays unwritten.
            if (p > capacity) return r;  // entries placed so far stay
          }
          cc[p] = c;
          marker[c - 1] = p;
          cv[p] = prod;
          ++p;
        } else {
          cv[s] = cv[s] + prod;
        }
      }
    }
    // Clearing through the row's own columns costs its entry count rather than a sweep over all n
    // columns.
    for (int64_t s = start; s < p; ++s) marker[cc[s] - 1] = 0;
    if constexpr (Checked) c_ptr[r] = p;
  }
  return 0;
}

}  // namespace

// The marker must come in all zero, with n words, or 2n for request 1, which also keeps a column
// list there.
void multiply_marked(int64_t first, int64_t last, int64_t n, int64_t request, const cf *a_val,
                     const int64_t *a_col, const int64_t *a_ptr, const cf *b_val, const int64_t *b_col,
                     const int64_t *b_ptr, cf *c_val, int64_t *c_col, int64_t *c_ptr, const int64_t *capacity,
                     int64_t offset, int64_t *status, int64_t *marker) {
  *status = 0;
  if (request == 0) {
    // The offset counts entries already placed by earlier calls: with 5 of them this call starts
    // at position 6.
    const int64_t p = offset + 1;
    c_ptr[first - 1] = p;
    // A null capacity counts as 0, so the first entry to be placed already overflows.
    const int64_t cap = capacity != nullptr ? *capacity : 0;
    *status = place_rows<true>(first, last, a_val, a_col, a_ptr, b_val, b_col, b_ptr, c_val, c_col, c_ptr, cap,
                               p, marker);
  } else if (request == 1) {
    int64_t *flag = marker;
    int64_t *list = marker + n;
    for (int64_t r = first; r <= last; ++r) {
      int64_t len = 0;
      for (int64_t k = a_ptr[r - 1]; k < a_ptr[r]; ++k) {
        const int64_t j = a_col[k - 1];
        for (int64_t t = b_ptr[j - 1]; t < b_ptr[j]; ++t) {
          const int64_t c = b_col[t - 1];
          if (flag[c - 1] == 0) {
            flag[c - 1] = 1;
            // Each column enters the list once per row, so n slots suffice.
            list[len++] = c;
          }
        }
      }
      for (int64_t s = 0; s < len; ++s) flag[list[s] - 1] = 0;
      // This is a bare count, not a pointer; the caller sums. Counts 2, 0, 3 after a leading 1
      // become 1, 3, 3, 6.
      c_ptr[r] = len;
    }
  } else {
    place_rows<false>(first, last, a_val, a_col, a_ptr, b_val, b_col, b_ptr, c_val, c_col, c_ptr, 0, 0, marker);
  }
}

void multiply(int64_t first, int64_t last, int64_t n, int64_t request, const cf *a_val, const int64_t *a_col,
              const int64_t *a_ptr, const cf *b_val, const int64_t *b_col, const int64_t *b_ptr, cf *c_val,
              int64_t *c_col, int64_t *c_ptr, const int64_t *capacity, int64_t offset, int64_t *status) {
  const int64_t words = request == 1 ? mul_sat(n, 2) : n;
  scratch<int64_t> marker(words);
  if (!marker.ok()) {
    *status = -1;
    return;
  }
  // A nonzero leftover would be taken for the position of an existing entry.
  if (words > 0) std::memset(marker.get(), 0, static_cast<size_t>(words) * sizeof(int64_t));
  multiply_marked(first, last, n, request, a_val, a_col, a_ptr, b_val, b_col, b_ptr, c_val, c_col, c_ptr, capacity,
                  offset, status, marker.get());
}

}  // namespace nuo::sparse::csrops

using nuo::sparse::cf;

NUO_API void nuo_sparse_ccsr_multiply(const nuo_int *first, const nuo_int *last, const nuo_int *n,
                                      const nuo_int *request, const void *, const nuo_complex8 *a_val,
                                      const nuo_int *a_col, const nuo_int *a_ptr, const nuo_complex8 *b_val,
                                      const nuo_int *b_col, const nuo_int *b_ptr, nuo_complex8 *c_val,
                                      nuo_int *c_col, nuo_int *c_ptr, const nuo_int *capacity,
                                      const nuo_int *offset, const void *, nuo_int *status) {
  // The offset is dereferenced for request 0 only.
  nuo::sparse::csrops::multiply(*first, *last, *n, *request, reinterpret_cast<const cf *>(a_val), a_col, a_ptr,
                                reinterpret_cast<const cf *>(b_val), b_col, b_ptr, reinterpret_cast<cf *>(c_val),
                                c_col, c_ptr, capacity, *request == 0 ? *offset : 0, status);
}
NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_multiply);
