// DIA triangular solves with one right-hand side: op(T) x = y in place, the
// twelve combinations of operation (n, t, c), triangle and diagonal kind.
#include "common/export.h"
#include "nuo/nuo_sparse_dia.h"
#include "sparse/dia/dia_solve.h"

namespace {
using nuo::sparse::cf;
using namespace nuo::sparse::dia;

// Treats y as a one-column matrix, so the vector kernels share the substitution in solve with the
// column kernels; y enters as the right-hand side and leaves as the solution.
template <Solve S>
void run(const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval, const nuo_int *idiag, nuo_complex8 *y,
         const nuo_int *dfirst, const nuo_int *dlast, const nuo_int *dmain) {
  // A column distance of 0 is enough because only column 0 is addressed. The scalars are read
  // before solve tests m, so their pointers must be valid even for m 0.
  solve<S>(*m, reinterpret_cast<const cf *>(val), *lval, idiag, Columns{reinterpret_cast<cf *>(y), 0, 1}, *dfirst,
           *dlast, dmain != nullptr ? *dmain : 0);
}
}  // namespace

// The unnamed pointer before dmain is ignored but keeps dmain in ninth place. Offsets -5 and -2
// with m 7 give blocks of height 2, and nln solves rows 1-2, 3-4, 5-6, then 7.
#define NUO_DIA_SV_LOWER_N(code, op)                                                                             \
  NUO_API void nuo_sparse_cdia_sv_##code(const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval,        \
                                         const nuo_int *idiag, nuo_complex8 *y, const nuo_int *dfirst,          \
                                         const nuo_int *dlast, const void *, const nuo_int *dmain) {            \
    run<Solve{Op::op, true, false}>(m, val, lval, idiag, y, dfirst, dlast, dmain);                              \
  }                                                                                                             \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_sv_##code);
// Transposing reverses the block order: with nearest offset 3 and m 7, nun solves rows 5-7, 2-4,
// then 1, while tun solves 1-3, 4-6, then 7.
#define NUO_DIA_SV_UPPER_N(code, op)                                                                             \
  NUO_API void nuo_sparse_cdia_sv_##code(const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval,        \
                                         const nuo_int *idiag, nuo_complex8 *y, const nuo_int *dfirst,          \
                                         const nuo_int *dlast, const nuo_int *dmain) {                          \
    run<Solve{Op::op, false, false}>(m, val, lval, idiag, y, dfirst, dlast, dmain);                             \
  }                                                                                                             \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_sv_##code);
// If the position that gives the block height is 0 (dlast for lower, dfirst for upper), all rows
// form one block; with no division and no updates, y comes back unchanged.
#define NUO_DIA_SV_UNIT(code, op, lower)                                                                         \
  NUO_API void nuo_sparse_cdia_sv_##code(const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval,        \
                                         const nuo_int *idiag, nuo_complex8 *y, const nuo_int *dfirst,          \
                                         const nuo_int *dlast) {                                                \
    run<Solve{Op::op, lower, true}>(m, val, lval, idiag, y, dfirst, dlast, nullptr);                            \
  }                                                                                                             \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_sv_##code);

extern "C" {
// These codes build the same Solve values as their namesakes in dia_mm_sv.cpp, so a changed
// mapping must change in both files or the vector and column results part.
NUO_DIA_SV_LOWER_N(nln, n)
NUO_DIA_SV_LOWER_N(tln, t)
NUO_DIA_SV_LOWER_N(cln, c)
NUO_DIA_SV_UPPER_N(nun, n)
NUO_DIA_SV_UPPER_N(tun, t)
NUO_DIA_SV_UPPER_N(cun, c)
NUO_DIA_SV_UNIT(nlu, n, true)
NUO_DIA_SV_UNIT(tlu, t, true)
NUO_DIA_SV_UNIT(clu, c, true)
NUO_DIA_SV_UNIT(nuu, n, false)
NUO_DIA_SV_UNIT(tuu, t, false)
NUO_DIA_SV_UNIT(cuu, c, false)
}
