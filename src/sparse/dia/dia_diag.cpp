// DIA diagonal solves: division by every stored main diagonal (offset 0, found
// by scanning the offsets), plain or conjugated, one vector or m x n columns.
#include "common/export.h"
#include "nuo/nuo_sparse_dia.h"
#include "sparse/dia/dia_solve.h"

namespace {
using nuo::sparse::cf;
using namespace nuo::sparse::dia;
}  // namespace

// Defines a vector and a multi-column entry that share diag_solve, so a change there reaches both.
// Each works in place: y or c is the only non-const array and carries the right-hand side in and
// the result out. The vector form is the one-column case, Columns{y, 0, 1}; its column stride can
// be 0 because no second column is ever reached. The conj argument becomes a template argument, so
// it must be a compile-time constant.
#define NUO_DIA_DIAG(sfx, conj)                                                                                 \
  NUO_API void nuo_sparse_cdia_diag_sv_##sfx(const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval,   \
                                             const nuo_int *idiag, const nuo_int *ndiag, nuo_complex8 *y) {    \
    diag_solve<conj>(*m, reinterpret_cast<const cf *>(val), *lval, idiag, *ndiag,                              \
                     Columns{reinterpret_cast<cf *>(y), 0, 1});                                                \
  }                                                                                                            \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_diag_sv_##sfx);                                                            \
  NUO_API void nuo_sparse_cdia_diag_mm_##sfx(const nuo_int *m, const nuo_int *n, const nuo_complex8 *val,      \
                                             const nuo_int *lval, const nuo_int *idiag, const nuo_int *ndiag,  \
                                             nuo_complex8 *c, const nuo_int *ldc) {                            \
    diag_solve<conj>(*m, reinterpret_cast<const cf *>(val), *lval, idiag, *ndiag,                              \
                     Columns{reinterpret_cast<cf *>(c), *ldc, *n});                                            \
  }                                                                                                            \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_diag_mm_##sfx);

extern "C" {
// The suffix is pasted into the names, so these two lines yield four entries: sv_n and mm_n divide
// by the diagonal as stored, sv_c and mm_c by its conjugate.
NUO_DIA_DIAG(n, false)
NUO_DIA_DIAG(c, true)
}
