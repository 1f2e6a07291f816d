// The exported COO matrix-matrix kernels: thin instances of coo::mm over the
// list of coo_list.h (rows stored by rows for indices from 0, by columns for
// indices from 1), the row-buffered one-based kernel, and the member table.
#include "common/export.h"
#include "nuo/nuo_sparse.h"
#include "sparse/coo/coo_list.h"
#include "sparse/coo/coo_members.h"

namespace {
namespace co = nuo::sparse::coo;
using nuo::sparse::cf;
// Reinterprets the pointer without copying, so the kernel works directly on the caller's arrays;
// this relies on cf and nuo_complex8 having the same layout.
inline const cf *C(const nuo_complex8 *p) { return reinterpret_cast<const cf *>(p); }
inline cf *C(nuo_complex8 *p) { return reinterpret_cast<cf *>(p); }
}  // namespace

// Turns one list row into one exported function. The row tri_upper_unit_conj with base 0 becomes
// nuo_sparse_ccoo0_mm_tri_upper_unit_conj, calling co::mm<0, tri, upper, true, true>. W0 and W1
// are accepted only to fit the row shape. The kernel reads k only in the tri members, as the
// number of rows scaled by beta; the other kinds scale m rows.
#define NUO_COO_MM_ENTRY(base, sfx, K, T, U, CJ, W0, W1)                                                       \
  NUO_API void nuo_sparse_ccoo##base##_mm_##sfx(                                                               \
      const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k, const nuo_complex8 *alpha, \
      const nuo_complex8 *val, const nuo_int *rowind, const nuo_int *colind, const nuo_int *nnz,               \
      const nuo_complex8 *b, const nuo_int *ldb, nuo_complex8 *c, const nuo_int *ldc,                          \
      const nuo_complex8 *beta) {                                                                              \
    co::mm<base, co::Kind::K, co::Tri::T, (U != 0), (CJ != 0)>(first, last, m, k, C(alpha), C(val), rowind, colind, nnz,    \
                                                  C(b), ldb, C(c), ldc, C(beta));                              \
  }                                                                                                            \
  NUO_FORTRAN_ALIAS(nuo_sparse_ccoo##base##_mm_##sfx);

// Puts the base in front of the seven fields of a row, since the list macro passes only those
// seven.
#define NUO_COO_MM0(...) NUO_COO_MM_ENTRY(0, __VA_ARGS__)
#define NUO_COO_MM1(...) NUO_COO_MM_ENTRY(1, __VA_ARGS__)
NUO_SPARSE_COO_MM_LIST(NUO_COO_MM0)
NUO_SPARSE_COO_MM_LIST(NUO_COO_MM1)

NUO_API void nuo_sparse_ccoo1_mm_general_rowbuf(const nuo_int *first, const nuo_int *last, const nuo_int *m,
                                                 const nuo_int *k, const nuo_complex8 *alpha,
                                                 const nuo_complex8 *val, const nuo_int *rowind,
                                                 const nuo_int *colind, const nuo_int *nnz,
                                                 const nuo_complex8 *b, const nuo_int *ldb, const void *,
                                                 const void *, nuo_complex8 *work, nuo_complex8 *acc) {
  // The two unnamed pointers are ignored. There is no beta: the product is added to what acc
  // already holds. This kernel is not a list row, so it does not appear in mm_members.
  co::mm_general_rowbuf(first, last, m, k, C(alpha), C(val), rowind, colind, nnz, C(b), ldb, C(work), C(acc));
}
NUO_FORTRAN_ALIAS(nuo_sparse_ccoo1_mm_general_rowbuf);

// ---- member table ----------------------------------------------------------------------

#define NUO_COO_MM_ROW(base, sfx, K, T, U, CJ, W0, W1) \
  {"nuo_sparse_ccoo" #base "_mm_" #sfx, base, {co::Kind::K, co::Tri::T, U != 0, CJ != 0}, nuo_sparse_ccoo##base##_mm_##sfx},
#define NUO_COO_MM_ROW0(...) NUO_COO_MM_ROW(0, __VA_ARGS__)
#define NUO_COO_MM_ROW1(...) NUO_COO_MM_ROW(1, __VA_ARGS__)

namespace nuo::sparse::coo {
// The 29 zero-based rows come first, so entries i and i + 29 are the same combination in the two
// bases. A list row added without raising kMmMembers fails to compile, while a removed row leaves
// a zeroed entry with null name and fn at the end.
const mm_member mm_members[kMmMembers] = {NUO_SPARSE_COO_MM_LIST(NUO_COO_MM_ROW0)
                                              NUO_SPARSE_COO_MM_LIST(NUO_COO_MM_ROW1)};
}  // namespace nuo::sparse::coo
