// Row sort of CSR matrices: quicksort of each row's column indices with the
// values moving along.
#include "common/export.h"
#include "nuo/nuo_sparse_csr_ops.h"
#include "sparse/csr/csr_ops.h"

namespace nuo::sparse::csrops {

void sort_range(int64_t *col, int64_t lo, int64_t hi, cf *val) {
  // Arrays addressed by position counted from 1.
  int64_t *c = col - 1;
  cf *v = val - 1;
  while (lo < hi) {
    const int64_t pivot = c[lo + (hi - lo) / 2];
    int64_t i = lo, j = hi;
    for (;;) {
      while (c[i] < pivot) ++i;
      while (c[j] > pivot) --j;
      if (i >= j) break;
      std::swap(c[i], c[j]);
      std::swap(v[i], v[j]);
      ++i;
      --j;
    }
    // Parts lo ... i-1 and j+1 ... hi; each needs sorting when it holds two
    // or more positions. The smaller one nests, the larger one loops.
    const int64_t llo = lo, lhi = i - 1, rlo = j + 1, rhi = hi;
    const bool left = llo < lhi, right = rlo < rhi;
    if (left && right) {
      if (lhi - llo <= rhi - rlo) {
        sort_range(col, llo, lhi, val);
        lo = rlo;
      } else {
        sort_range(col, rlo, rhi, val);
        hi = lhi;
      }
    } else if (left) {
      hi = lhi;
    } else if (right) {
      lo = rlo;
    } else {
      return;
    }
  }
}

void sort_rows(int64_t first, int64_t last, const int64_t *ptr, int64_t *col, cf *val) {
  if (last < first) return;
  const int64_t shift = (first == 1 && ptr[0] == 0) ? 1 : 0;
  for (int64_t r = first; r <= last; ++r) {
    const int64_t lo = ptr[r - 1] + shift, hi = ptr[r] - 1 + shift;
    if (hi > lo) sort_range(col, lo, hi, val);
  }
}

}  // namespace nuo::sparse::csrops

using nuo::sparse::cf;
namespace ops = nuo::sparse::csrops;

NUO_API void nuo_sparse_csr_sort_rows(const nuo_int *first, const nuo_int *last, const nuo_int *ptr, nuo_int *col,
                                      nuo_complex8 *val) {
  ops::sort_rows(*first, *last, ptr, col, reinterpret_cast<cf *>(val));
}
NUO_FORTRAN_ALIAS(nuo_sparse_csr_sort_rows);

NUO_API void nuo_sparse_sort_range(nuo_int *col, const nuo_int *lo, const nuo_int *hi, nuo_complex8 *val) {
  if (*lo < *hi) ops::sort_range(col, *lo, *hi, reinterpret_cast<cf *>(val));
}
NUO_FORTRAN_ALIAS(nuo_sparse_sort_range);
