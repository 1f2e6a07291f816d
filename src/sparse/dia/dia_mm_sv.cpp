// DIA triangular solves for a range of columns first..last of a dense matrix:
// each column gets exactly what the one-vector kernel of the same code gives.
#include "common/export.h"
#include "nuo/nuo_sparse_dia.h"
#include "sparse/dia/dia_solve.h"

namespace {
using nuo::sparse::cf;
using namespace nuo::sparse::dia;

// Bridges the exported pointer arguments to solve, which overwrites the chosen columns of c with
// the solution. S is a compile-time value, so each code gets its own instantiation.
template <Solve S>
void run(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval,
         const nuo_int *idiag, nuo_complex8 *c, const nuo_int *ldc, const nuo_int *dfirst, const nuo_int *dlast,
         const nuo_int *dmain) {
  // An empty range returns before any argument other than first and last is read; first equal to
  // last is one column.
  if (*last < *first) return;
  // The range is 1-based and inclusive, and the cast comes first so the offset counts complex
  // elements: first 3, last 5 and ldc 10 start 20 elements in and give 3 columns.
  const Columns cols{reinterpret_cast<cf *>(c) + (*first - 1) * *ldc, *ldc, *last - *first + 1};
  // Only the unit kernels pass a null dmain, which becomes 0; a non-unit solve divides by the
  // diagonal at that position, so it needs at least 1.
  solve<S>(*m, reinterpret_cast<const cf *>(val), *lval, idiag, cols, *dfirst, *dlast,
           dmain != nullptr ? *dmain : 0);
}
}  // namespace

// The unnamed pointers are ignored but hold their places in the argument list; here one sits
// between dlast and dmain. For a lower triangle solve reads the block height at dlast.
#define NUO_DIA_MMSV_LOWER_N(code, op)                                                                            \
  NUO_API void nuo_sparse_cdia_mm_sv_##code(const nuo_int *first, const nuo_int *last, const nuo_int *m,         \
                                            const nuo_complex8 *val, const nuo_int *lval, const nuo_int *idiag,  \
                                            const void *, nuo_complex8 *c, const nuo_int *ldc,                   \
                                            const nuo_int *dfirst, const nuo_int *dlast, const void *,           \
                                            const nuo_int *dmain) {                                              \
    run<Solve{Op::op, true, false}>(first, last, m, val, lval, idiag, c, ldc, dfirst, dlast, dmain);             \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_mm_sv_##code);
// Here dmain follows dlast directly, so the lower and upper argument lists are not
// interchangeable. The block height comes from dfirst: offsets 2 and 5 with m 7 give height 2, and
// nun solves rows 6-7, 4-5, 2-3, then 1.
#define NUO_DIA_MMSV_UPPER_N(code, op)                                                                            \
  NUO_API void nuo_sparse_cdia_mm_sv_##code(const nuo_int *first, const nuo_int *last, const nuo_int *m,         \
                                            const nuo_complex8 *val, const nuo_int *lval, const nuo_int *idiag,  \
                                            const void *, nuo_complex8 *c, const nuo_int *ldc,                   \
                                            const nuo_int *dfirst, const nuo_int *dlast, const nuo_int *dmain) { \
    run<Solve{Op::op, false, false}>(first, last, m, val, lval, idiag, c, ldc, dfirst, dlast, dmain);            \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_mm_sv_##code);
// There is no dmain argument: the unit flag removes the division from solve, which amounts to a
// main diagonal of ones.
#define NUO_DIA_MMSV_UNIT(code, op, lower)                                                                        \
  NUO_API void nuo_sparse_cdia_mm_sv_##code(const nuo_int *first, const nuo_int *last, const nuo_int *m,         \
                                            const nuo_complex8 *val, const nuo_int *lval, const nuo_int *idiag,  \
                                            const void *, nuo_complex8 *c, const nuo_int *ldc,                   \
                                            const nuo_int *dfirst, const nuo_int *dlast) {                       \
    run<Solve{Op::op, lower, true}>(first, last, m, val, lval, idiag, c, ldc, dfirst, dlast, nullptr);           \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_mm_sv_##code);

extern "C" {
// The code's letters are operation, triangle (l or u) and diagonal (n non-unit, u unit). The macro
// and its arguments must agree with them, as nothing checks this: tlu needs t and true.
NUO_DIA_MMSV_LOWER_N(nln, n)
NUO_DIA_MMSV_LOWER_N(tln, t)
NUO_DIA_MMSV_LOWER_N(cln, c)
NUO_DIA_MMSV_UPPER_N(nun, n)
NUO_DIA_MMSV_UPPER_N(tun, t)
NUO_DIA_MMSV_UPPER_N(cun, c)
NUO_DIA_MMSV_UNIT(nlu, n, true)
NUO_DIA_MMSV_UNIT(tlu, t, true)
NUO_DIA_MMSV_UNIT(clu, c, true)
NUO_DIA_MMSV_UNIT(nuu, n, false)
NUO_DIA_MMSV_UNIT(tuu, t, false)
NUO_DIA_MMSV_UNIT(cuu, c, false)
}
