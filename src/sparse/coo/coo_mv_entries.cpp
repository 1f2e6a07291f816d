// The exported COO matrix-vector kernels: thin instances of coo::mv over the
// list of coo_list.h, in both index bases, and their member table.
#include "common/export.h"
#include "nuo/nuo_sparse.h"
#include "blas/level1/level1.h"
#include "sparse/coo/coo_list.h"
#include "sparse/coo/coo_members.h"

namespace nuo::sparse::coo {

// Takes no entries and no index base, because a unit diagonal depends on neither. It also cannot
// be replaced by coo::mv with kind diag and unit set: that template's diag test ignores the unit
// flag, so stored diagonal entries would be added on top of the identity's term. With alpha = 2,
// x[0] = 1 and a stored 3 at the first diagonal place, y[0] would grow by 6 + 2 = 8 instead of 2.
void mv_diag_unit(const int64_t *m, const cf *alpha, const cf *x, cf *y) {
  nuo_l1_caxpy(*m, *reinterpret_cast<const nuo_complex8 *>(alpha), reinterpret_cast<const nuo_complex8 *>(x), 1,
               reinterpret_cast<nuo_complex8 *>(y), 1);
}

}  // namespace nuo::sparse::coo

namespace {
namespace co = nuo::sparse::coo;
using nuo::sparse::cf;
// The two overloads preserve constness, so only y reaches the kernel as writable.
inline const cf *C(const nuo_complex8 *p) { return reinterpret_cast<const cf *>(p); }
inline cf *C(nuo_complex8 *p) { return reinterpret_cast<cf *>(p); }
}  // namespace

#define NUO_COO_MV_ENTRY(base, sfx, K, T, U, CJ, W0, W1)                                                     \
  NUO_API void nuo_sparse_ccoo##base##_mv_##sfx(const nuo_int *first, const nuo_int *last, const nuo_int *m,  \
                                                const nuo_int *, const nuo_complex8 *alpha,                    \
                                                const nuo_complex8 *val, const nuo_int *rowind,                \
                                                const nuo_int *colind, const nuo_int *nnz,                     \
                                                const nuo_complex8 *x, nuo_complex8 *y) {                      \
    co::mv<base, co::Kind::K, co::Tri::T, (U != 0), (CJ != 0), ((base == 0 ? W0 : W1) != 0)>(first, last, m, C(alpha), C(val),     \
                                                                         rowind, colind, nnz, C(x), C(y));    \
  }                                                                                                            \
  NUO_FORTRAN_ALIAS(nuo_sparse_ccoo##base##_mv_##sfx);

// The diagonal kind: nine arguments; the unit member is the level-1 axpy.
#define NUO_COO_MV_DIAG_ENTRY(base, sfx, K, T, U, CJ, W0, W1)                                                  \
  NUO_API void nuo_sparse_ccoo##base##_mv_##sfx(const nuo_int *m, const nuo_int *, const nuo_complex8 *alpha,   \
                                                const nuo_complex8 *val, const nuo_int *rowind,                  \
                                                const nuo_int *colind, const nuo_int *nnz,                       \
                                                const nuo_complex8 *x, nuo_complex8 *y) {                        \
    if constexpr (U != 0) {                                                                                         \
      co::mv_diag_unit(m, C(alpha), C(x), C(y));                                                                 \
    } else {                                                                                                     \
      co::mv<base, co::Kind::K, co::Tri::T, (U != 0), (CJ != 0), true>(nullptr, nullptr, m, C(alpha), C(val), rowind, colind,  \
                                                         nnz, C(x), C(y));                                       \
    }                                                                                                            \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_sparse_ccoo##base##_mv_##sfx);

#define NUO_COO_MV0(...) NUO_COO_MV_ENTRY(0, __VA_ARGS__)
#define NUO_COO_MV1(...) NUO_COO_MV_ENTRY(1, __VA_ARGS__)
// Diagonal rows must keep both whole flags at 1: their entry macro passes true to the template and
// null for first and last, while the table takes the flag from the row.
#define NUO_COO_MVD0(...) NUO_COO_MV_DIAG_ENTRY(0, __VA_ARGS__)
#define NUO_COO_MVD1(...) NUO_COO_MV_DIAG_ENTRY(1, __VA_ARGS__)
// The list needs two macros because the diagonal kind has a different signature; each base defines
// 26 eleven-argument and 3 nine-argument kernels.
NUO_SPARSE_COO_MV_LIST(NUO_COO_MV0, NUO_COO_MVD0)
NUO_SPARSE_COO_MV_LIST(NUO_COO_MV1, NUO_COO_MVD1)

// ---- member table ----------------------------------------------------------------------

#define NUO_COO_MV_ROW(base, sfx, K, T, U, CJ, W0, W1, F, FD)                                          \
  {"nuo_sparse_ccoo" #base "_mv_" #sfx, base, {co::Kind::K, co::Tri::T, U != 0, CJ != 0},              \
   (base == 0 ? W0 : W1) != 0, F, FD},
#define NUO_COO_MV_ROW0(sfx, ...) NUO_COO_MV_ROW(0, sfx, __VA_ARGS__, nuo_sparse_ccoo0_mv_##sfx, nullptr)
#define NUO_COO_MV_ROW1(sfx, ...) NUO_COO_MV_ROW(1, sfx, __VA_ARGS__, nuo_sparse_ccoo1_mv_##sfx, nullptr)
#define NUO_COO_MV_ROWD0(sfx, ...) NUO_COO_MV_ROW(0, sfx, __VA_ARGS__, nullptr, nuo_sparse_ccoo0_mv_##sfx)
#define NUO_COO_MV_ROWD1(sfx, ...) NUO_COO_MV_ROW(1, sfx, __VA_ARGS__, nullptr, nuo_sparse_ccoo1_mv_##sfx)

namespace nuo::sparse::coo {
// Exactly one of fn and diag_fn is set in each entry, so a walker must test which before calling.
// Zero-based members fill 0..28 with the diagonal kind at 26..28, and one-based members follow in
// the same order. The whole flag can differ within such a pair: general is whole at index 2 but
// takes a range at index 31.
const mv_member mv_members[kMvMembers] = {
    NUO_SPARSE_COO_MV_LIST(NUO_COO_MV_ROW0, NUO_COO_MV_ROWD0)
    NUO_SPARSE_COO_MV_LIST(NUO_COO_MV_ROW1, NUO_COO_MV_ROWD1)};
}  // namespace nuo::sparse::coo
