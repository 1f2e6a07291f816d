// Expansion of the whole-matrix CSR times dense kernel lists into exported
// kernels (name and name_, unchecked, forwarding to the template instance):
// thirteen arguments (m, n, k, alpha, val, indx, pntrb, pntre, b, ldb, c,
// ldc, beta). Internal header.
#pragma once

#include "sparse/csr0/csr_mv_export.h"

#define NUO_CSR_MM_WHOLE_ENTRY(name, inst)                                                                         \
  NUO_API void name(const nuo_int *m, const nuo_int *n, const nuo_int *k, const nuo_complex8 *alpha,              \
                    const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,      \
                    const nuo_complex8 *b, const nuo_int *ldb, nuo_complex8 *c, const nuo_int *ldc,                \
                    const nuo_complex8 *beta) {                                                                    \
    using namespace nuo::sparse::csr;                                                                              \
    using entry::C;                                                                                                \
    inst(m, n, k, C(alpha), C(val), indx, pntrb, pntre, C(b), ldb, C(c), ldc, C(beta));                            \
  }                                                                                                                \
  NUO_FORTRAN_ALIAS(name);
