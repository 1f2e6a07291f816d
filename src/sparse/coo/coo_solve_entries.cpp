// The exported COO solves: thin instances of coo_solve.h over the list of
// coo_solve_list.h, one-vector (sv) and column-range (sm) forms, both bases.
#include "common/export.h"
#include "nuo/nuo_sparse_solve.h"
#include "sparse/coo/coo_solve.h"
#include "sparse/coo/coo_solve_list.h"

namespace nuo::sparse::coosv {
namespace {

// Both overloads reinterpret the caller's storage without copying, so the solves write straight
// into the caller's array; this relies on cf and nuo_complex8 sharing one layout.
inline const cf *C(const nuo_complex8 *p) { return reinterpret_cast<const cf *>(p); }
inline cf *C(nuo_complex8 *p) { return reinterpret_cast<cf *>(p); }

// Lower and Unit have no effect when Diag is true. In the sv form ldb is not used for addressing,
// so the entries pass 0.
template <int Base, Form F, bool Diag, bool Lower, bool Unit, bool Conj>
void run(int64_t j0, int64_t j1, const int64_t *m, const nuo_complex8 *val, const int64_t *rowind,
         const int64_t *colind, const int64_t *nnz, nuo_complex8 *b, int64_t ldb) {
  const Rhs<Base, F> B{C(b), ldb};
  if constexpr (Diag) {
    // The diagonal road never reads m, so row indices are not checked against it. An empty column
    // range skips the scan of the entries; tri makes that test itself.
    if (j1 >= j0) diag<Base, F, Conj>(j0, j1, C(val), rowind, colind, *nnz, B);
  } else {
    tri<Base, F, Lower, Unit, Conj>(*m, j0, j1, C(val), rowind, colind, nnz, B);
  }
}

}  // namespace
}  // namespace nuo::sparse::coosv

// #K turns the kind into a string whose first letter, 'd' for diag and 't' for tri, selects the
// road at compile time. The sv form runs the single column range 1 to 1. Unnamed parameters are
// accepted for the interface but not read, so y must hold the right-hand side on entry and is
// overwritten with the solution.
#define NUO_COO_SOLVE_ENTRIES(base, sfx, K, L, U, CJ)                                                                 \
  NUO_API void nuo_sparse_ccoo##base##_sv_##sfx(const nuo_int *m, const nuo_int *, const nuo_complex8 *,             \
                                                const nuo_complex8 *val, const nuo_int *rowind, const nuo_int *colind, \
                                                const nuo_int *nnz, const nuo_complex8 *, nuo_complex8 *y) {           \
    using namespace nuo::sparse::coosv;                                                                                \
    run<base, Form::sv, #K[0] == 'd', L != 0, U != 0, CJ != 0>(1, 1, m, val, rowind, colind, nnz, y, 0);               \
  }                                                                                                                    \
  NUO_FORTRAN_ALIAS(nuo_sparse_ccoo##base##_sv_##sfx);                                                                 \
  NUO_API void nuo_sparse_ccoo##base##_sm_##sfx(const nuo_int *first, const nuo_int *last, const nuo_int *m,          \
                                                const nuo_int *, const nuo_complex8 *, const nuo_complex8 *val,        \
                                                const nuo_int *rowind, const nuo_int *colind, const nuo_int *nnz,      \
                                                nuo_complex8 *b, const nuo_int *ldb) {                                 \
    using namespace nuo::sparse::coosv;                                                                                \
    run<base, Form::sm, #K[0] == 'd', L != 0, U != 0, CJ != 0>(*first, *last, m, val, rowind, colind, nnz, b, *ldb);   \
  }                                                                                                                    \
  NUO_FORTRAN_ALIAS(nuo_sparse_ccoo##base##_sm_##sfx);

// The list supplies five arguments per row and no index base, so these wrappers put the base in
// front, as a literal digit that can be pasted into the kernel names.
#define NUO_COO_SOLVE0(...) NUO_COO_SOLVE_ENTRIES(0, __VA_ARGS__)
#define NUO_COO_SOLVE1(...) NUO_COO_SOLVE_ENTRIES(1, __VA_ARGS__)
// Each list row expands to an sv and an sm kernel here and again for base 1, so one added row
// creates four exported kernels; tri_lower_unit, for example, yields
// nuo_sparse_ccoo0_sv_tri_lower_unit.
NUO_SPARSE_COO_SOLVE_LIST(NUO_COO_SOLVE0)
NUO_SPARSE_COO_SOLVE_LIST(NUO_COO_SOLVE1)
