// Products of two one-based CSR matrices into a dense column-major matrix:
// C(first:last, :) := op(A)(first:last, :)*B over a row range, and C :=
// A^T*B (A^H*B) over the whole matrix. Each entry of A is split into
// duplicated parts once, outside the loop over the row of B, which makes one
// complex product per entry of B. Row pointers give positions counted from 1.
#include "common/export.h"
#include "nuo/nuo_sparse_csr_ops.h"
#include "sparse/common/sparse_common.h"

namespace {

using nuo::sparse::cf;
namespace sp = nuo::sparse;

// C(row, b_col(q)) += a*b_val(q) over the entries q of one row of B, in
// stored order, one at a time (a column listed twice adds twice).
inline void add_row(const sp::split &a, const cf *b_val, const int64_t *b_col, int64_t lo, int64_t hi, cf *crow,
                    int64_t ldc) {
  for (int64_t q = lo; q < hi; ++q) {
    cf *e = crow + (b_col[q - 1] - 1) * ldc;
    sp::st1(e, _mm_add_ps(sp::ld1(e), sp::mul(a, sp::ld1(b_val + (q - 1)))));
  }
}

inline cf value(const cf *v, int64_t p, bool conj) { return conj ? sp::sconj(v[p - 1]) : v[p - 1]; }

}  // namespace

NUO_API void nuo_sparse_ccsr_multiply_dense(const nuo_int *conj, const nuo_int *first, const nuo_int *last,
                                            const nuo_int *n, const nuo_complex8 *a_val, const nuo_int *a_col,
                                            const nuo_int *a_ptr, const nuo_complex8 *b_val, const nuo_int *b_col,
                                            const nuo_int *b_ptr, nuo_complex8 *c, const nuo_int *ldc) {
  const int64_t lo = *first, hi = *last, cols = *n, ld = *ldc;
  if (hi < lo) return;
  cf *cc = reinterpret_cast<cf *>(c);
  const cf *av = reinterpret_cast<const cf *>(a_val), *bv = reinterpret_cast<const cf *>(b_val);
  const bool cj = *conj != 0;
  const cf zero{0.0f, 0.0f};
  for (int64_t j = 0; j < cols; ++j) sp::scale_run(cc + (lo - 1) + j * ld, hi - lo + 1, zero);
  for (int64_t i = lo; i <= hi; ++i) {
    cf *crow = cc + (i - 1);
    for (int64_t p = a_ptr[i - 1]; p < a_ptr[i]; ++p) {
      const int64_t r = a_col[p - 1];
      const sp::split a(value(av, p, cj));
      add_row(a, bv, b_col, b_ptr[r - 1], b_ptr[r], crow, ld);
    }
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_multiply_dense);

NUO_API void nuo_sparse_ccsr_multiply_dense_t(const nuo_int *conj, const nuo_int *ma, const nuo_int *mc,
                                              const nuo_int *n, const nuo_complex8 *a_val, const nuo_int *a_col,
                                              const nuo_int *a_ptr, const nuo_complex8 *b_val,
                                              const nuo_int *b_col, const nuo_int *b_ptr, nuo_complex8 *c,
                                              const nuo_int *ldc) {
  const int64_t rows = *ma, rc = *mc, cols = *n, ld = *ldc;
  cf *cc = reinterpret_cast<cf *>(c);
  const cf *av = reinterpret_cast<const cf *>(a_val), *bv = reinterpret_cast<const cf *>(b_val);
  const bool cj = *conj != 0;
  const cf zero{0.0f, 0.0f};
  if (rc > 0)
    for (int64_t j = 0; j < cols; ++j) sp::scale_run(cc + j * ld, rc, zero);
  for (int64_t i = 1; i <= rows; ++i) {
    for (int64_t p = a_ptr[i - 1]; p < a_ptr[i]; ++p) {
      const sp::split a(value(av, p, cj));
      add_row(a, bv, b_col, b_ptr[i - 1], b_ptr[i], cc + (a_col[p - 1] - 1), ld);
    }
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_multiply_dense_t);
