// In-place diagonal solves D*X = F: every value of block row i is divided
// (in double, cdiv) by the diagonal value of the first block of the row whose
// block column is i. The search stops at the end of the block row; a row
// without a diagonal block divides by zero (infinities and NaNs).
// _rowmajor: block column indx - base + 1, one vector (n = 1) or n values per
// row ldc apart; _colmajor: block column indx + shift, always one vector.
#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

void diag_solve(int64_t m, int64_t lb, int64_t shift, const cf *val, const int64_t *indx, const rows &rw, cf *c,
                int64_t rs, int64_t cols) {
  if (lb < 1) return;
  for (int64_t i = 1; i <= m; ++i) {
    int64_t d = -1;
    for (int64_t p = rw.begin(i); p < rw.end(i); ++p)
      if (indx[p] + shift == i) {
        d = p;
        break;
      }
    for (int64_t r = 0; r < lb; ++r) {
      const cf dv = d < 0 ? kZero : val[d * lb * lb + r * (lb + 1)];
      cf *row = c + ((i - 1) * lb + r) * rs;
      for (int64_t k = 0; k < cols; ++k) row[k] = cdiv(row[k], dv);
    }
  }
}

}  // namespace
}  // namespace nuo::sparse::bsr

using nuo::sparse::bsr::C;

NUO_API void nuo_sparse_cbsr_diag_sv_rowmajor(const nuo_int *m, const nuo_int *n, const nuo_int *lb,
                                              const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb,
                                              const nuo_int *pntre, nuo_complex8 *c, const nuo_int *ldc,
                                              const nuo_int *base) {
  using namespace nuo::sparse::bsr;
  const int64_t ld = *ldc;  // read in every call
  if (*m <= 0 || *n <= 0) return;
  const rows rw(pntrb, pntre);
  if (*n == 1) {
    diag_solve(*m, *lb, 1 - *base, C(val), indx, rw, C(c), 1, 1);
  } else {
    diag_solve(*m, *lb, 1 - *base, C(val), indx, rw, C(c), ld, *n);
  }
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_diag_sv_rowmajor)

NUO_API void nuo_sparse_cbsr_diag_sv_colmajor(const nuo_int *m, const nuo_int *n, const nuo_int *lb,
                                              const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb,
                                              const nuo_int *pntre, nuo_complex8 *c, const nuo_int *,
                                              const nuo_int *shift) {
  using namespace nuo::sparse::bsr;
  if (*m <= 0 || *n == 0) return;
  diag_solve(*m, *lb, *shift, C(val), indx, rows(pntrb, pntre), C(c), 1, 1);
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_diag_sv_colmajor)
