// Expansion of the CSR solve lists into exported kernels (name and name_,
// unchecked, forwarding to the template instance). Included by
// csr0/csr_sv_entries.cpp and csr1/csr_sv_entries.cpp. Internal header.
#pragma once

#include "common/export.h"
#include "nuo/nuo_sparse_solve.h"
#include "sparse/csr0/csr_sv_list.h"
#include "sparse/csr0/csr_sv_run.h"

namespace nuo::sparse::csrsv::entry {
// Both overloads only reinterpret the pointer, with no copy, so they hold only while nuo_complex8
// and cf share one layout.
inline const cf *C(const nuo_complex8 *p) { return reinterpret_cast<const cf *>(p); }
// Picked for x and b, which the solve overwrites: the right-hand side goes in and the solution
// comes out in the same storage.
inline cf *C(nuo_complex8 *p) { return reinterpret_cast<cf *>(p); }
}  // namespace nuo::sparse::csrsv::entry

// The index base is not part of a list row, so the expanding file supplies it: base 0 with the row
// tri_lower_unit_n_vec, lower, 1, n calls run_vec<0, Tri::lower, true, Op::n>. The index arrays
// pass uncast, which needs nuo_int to be int64_t. The triangular instances ignore alpha, yet it is
// still dereferenced here and must point to a value.
#define NUO_CSR_SV_VEC_ENTRY(base, sfx, T, U, O)                                                             \
  NUO_API void nuo_sparse_ccsr_sv_b##base##_##sfx(const nuo_int *m, const nuo_complex8 *alpha,              \
                                                  const nuo_complex8 *val, const nuo_int *indx,             \
                                                  const nuo_int *pntrb, const nuo_int *pntre, nuo_complex8 *x) { \
    using namespace nuo::sparse::csrsv;                                                                        \
    using entry::C;                                                                                            \
    run_vec<base, Tri::T, (U != 0), Op::O>(*m, *C(alpha), C(val), indx, pntrb, pntre, C(x));                  \
  }                                                                                                            \
  NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_sv_b##base##_##sfx);

// Columns first..last count from 1, inclusive. ldb steps between rows in base 0 and between
// columns in base 1: with ldb 10, row 2, column 3 is b[12] or b[21]. off is subtracted from base 0
// column numbers but added to base 1 ones, so stored index 5 with off 2 names row 4 or row 7.
#define NUO_CSR_SV_MULTI_ENTRY(base, sfx, T, U, O)                                                             \
  NUO_API void nuo_sparse_ccsr_sv_b##base##_##sfx(                                                             \
      const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *n, const nuo_complex8 *alpha, \
      const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre, nuo_complex8 *b, \
      const nuo_int *ldb, const nuo_int *off) {                                                                \
    using namespace nuo::sparse::csrsv;                                                                          \
    using entry::C;                                                                                              \
    run_multi<base, Tri::T, (U != 0), Op::O>(*first, *last, *m, *n, *C(alpha), C(val), indx, pntrb, pntre, C(b), \
                                             *ldb, *off);                                                        \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_sv_b##base##_##sfx);
