// Expansion of the CSR kernel lists into exported kernels (name and
// name_, unchecked, forwarding to the template instance) and member-table
// rows. Included by csr0/csr_mv_entries.cpp and csr1/csr_mv_entries.cpp.
// Internal header.
#pragma once

#include "common/export.h"
#include "nuo/nuo_sparse.h"
#include "sparse/csr0/csr_mv_kernels.h"
#include "sparse/csr0/csr_mv_members.h"

namespace nuo::sparse::csr::entry {
// Reinterprets the caller's pointer in place, so nothing is copied and the kernels work directly
// on the caller's arrays; this holds only while nuo_complex8 and cf share one layout. The
// generated bodies call C on every complex argument, and the constness of the pointer selects the
// overload.
inline const cf *C(const nuo_complex8 *p) { return reinterpret_cast<const cf *>(p); }
// Chosen for the output vector or matrix, the one complex argument that the kernels write through.
inline cf *C(nuo_complex8 *p) { return reinterpret_cast<cf *>(p); }
}  // namespace nuo::sparse::csr::entry

// The shape and trailing arguments go unused here; they are accepted so that one list row can
// expand into both this function and its table row. Index pointers pass without a cast, so nuo_int
// must be the kernels' int64_t. The range first..last counts from 1 and is inclusive. Gather
// kernels scale only y(first..last), while the other range shapes scale m elements on each call,
// even for an empty range: splitting one product into two such calls on the same y with beta = 2
// scales it by 4.
#define NUO_CSR_MV_RANGE_ENTRY(base, sfx, shape, inst, ...)                                                      \
  NUO_API void nuo_sparse_ccsr_mv_##base##_##sfx(const nuo_int *first, const nuo_int *last, const void *unused,   \
                                                 const nuo_int *m, const nuo_complex8 *alpha,                     \
                                                 const nuo_complex8 *val, const nuo_int *indx,                    \
                                                 const nuo_int *pntrb, const nuo_int *pntre,                      \
                                                 const nuo_complex8 *x, nuo_complex8 *y,                          \
                                                 const nuo_complex8 *beta) {                                      \
    using namespace nuo::sparse::csr;                                                                             \
    using entry::C;                                                                                               \
    inst(first, last, unused, m, C(alpha), C(val), indx, pntrb, pntre, C(x), C(y), C(beta));                      \
  }                                                                                                               \
  NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_mv_##base##_##sfx);

// Here k is the number of y elements scaled by beta and m the number of rows walked. Scaling comes
// first, so y changes even when m < 1.
#define NUO_CSR_MV_WHOLE_ENTRY(base, sfx, shape, inst, ...)                                                       \
  NUO_API void nuo_sparse_ccsr_mv_##base##_##sfx(const nuo_int *m, const nuo_int *k, const nuo_complex8 *alpha,  \
                                                 const nuo_complex8 *val, const nuo_int *indx,                    \
                                                 const nuo_int *pntrb, const nuo_int *pntre,                      \
                                                 const nuo_complex8 *x, nuo_complex8 *y,                          \
                                                 const nuo_complex8 *beta) {                                      \
    using namespace nuo::sparse::csr;                                                                             \
    using entry::C;                                                                                               \
    inst(m, k, C(alpha), C(val), indx, pntrb, pntre, C(x), C(y), C(beta));                                        \
  }                                                                                                               \
  NUO_FORTRAN_ALIAS(nuo_sparse_ccsr_mv_##base##_##sfx);

// Fields are positional and must follow the member order of mv_member; the trailing comma lets
// list rows be joined inside one initializer. Adjacent literals form the name, so b0 and a suffix
// abc give "nuo_sparse_ccsr_mv_b0_abc". The zero-based tables fill fn for range kernels and wfn
// for whole ones, with nullptr in the other, because the two signatures differ.
#define NUO_CSR_MV_ROW(basenum, basetok, sfx, shape, inst, kind, tri, unit, op, rel, fn, wfn)                    \
  {"nuo_sparse_ccsr_mv_" #basetok "_" #sfx, basenum, Shape::shape, Kind::kind, tri, unit != 0, Op::op, rel != 0, \
   fn, wfn},

// The fifteen-argument matrix-matrix form.
#define NUO_CSR_MM_ENTRY(name, inst)                                                                              \
  NUO_API void name(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *n,               \
                    const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,   \
                    const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *b, const nuo_int *ldb,       \
                    nuo_complex8 *c, const nuo_int *ldc, const nuo_complex8 *beta) {                             \
    using namespace nuo::sparse::csr;                                                                             \
    using entry::C;                                                                                               \
    inst(first, last, m, n, k, C(alpha), C(val), indx, pntrb, pntre, C(b), ldb, C(c), ldc, C(beta));            \
  }                                                                                                               \
  NUO_FORTRAN_ALIAS(name);
