// The exported DIA product kernels: every member of the list, as a
// matrix-vector kernel (eleven arguments) and as a matrix-matrix kernel
// (fourteen arguments), both names.
#include "common/export.h"
#include "nuo/nuo_sparse_dia.h"
#include "sparse/dia/dia_frame.h"
#include "sparse/dia/dia_list.h"

namespace {
using nuo::sparse::cf;
using namespace nuo::sparse::dia;

// The two unnamed leading pointers are accepted and dropped, so the vector kernels keep their
// eleven-argument form. M is a template argument, so each list row gets its own instantiation.
template <Member M>
void mv_entry(const void *, const void *, const nuo_int *m, const nuo_int *k, const nuo_complex8 *alpha,
              const nuo_complex8 *val, const nuo_int *ldv, const nuo_int *idiag, const nuo_int *ndiag,
              const nuo_complex8 *x, nuo_complex8 *y) {
  // Only the complex pointers are cast, which relies on nuo_complex8 and cf having the same
  // layout. The sizes stay pointers and are not read here.
  mv<M>(m, k, reinterpret_cast<const cf *>(alpha), reinterpret_cast<const cf *>(val), ldv, idiag, ndiag,
        reinterpret_cast<const cf *>(x), reinterpret_cast<cf *>(y));
}

// Unlike the vector form, the two leading arguments are used: they carry the column range. Beta
// and the leading dimensions of b and c come in addition.
template <Member M>
void mm_entry(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k,
              const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *ldv, const nuo_int *idiag,
              const nuo_int *ndiag, const nuo_complex8 *b, const nuo_int *ldb, const nuo_complex8 *beta,
              nuo_complex8 *c, const nuo_int *ldc) {
  // The range is forwarded without a check for an empty one, unlike run in dia_mm_sv.cpp. Only c
  // is passed as writable.
  mm<M>(first, last, m, k, reinterpret_cast<const cf *>(alpha), reinterpret_cast<const cf *>(val), ldv, idiag,
        ndiag, reinterpret_cast<const cf *>(b), ldb, reinterpret_cast<const cf *>(beta), reinterpret_cast<cf *>(c),
        ldc);
}
}  // namespace

// The initialiser is positional, so its order must match the fields of Member. Tri and mirror stay
// integers because they take three values each; the rest become bool. The row herm_upper_unit_n
// gives stored, 2, true, true, 1, false, true, true, false.
#define NUO_DIA_MEMBER(walk, tri, strict, unit, mirror, cd, cm, mp, dk) \
  Member { Walk::walk, tri, strict != 0, unit != 0, mirror, cd != 0, cm != 0, mp != 0, dk != 0 }

// One row defines both kernels from the same flags, so the vector and matrix forms of a member
// cannot drift apart: gen_n yields nuo_sparse_cdia_mv_gen_n and nuo_sparse_cdia_mm_gen_n. The
// parameters must keep the order of the list's columns.
#define NUO_DIA_EXPORT(sfx, walk, tri, strict, unit, mirror, cd, cm, mp, dk)                                      \
  NUO_API void nuo_sparse_cdia_mv_##sfx(const void *u1, const void *u2, const nuo_int *m, const nuo_int *k,      \
                                        const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *ldv, \
                                        const nuo_int *idiag, const nuo_int *ndiag, const nuo_complex8 *x,      \
                                        nuo_complex8 *y) {                                                      \
    mv_entry<NUO_DIA_MEMBER(walk, tri, strict, unit, mirror, cd, cm, mp, dk)>(u1, u2, m, k, alpha, val, ldv,   \
                                                                              idiag, ndiag, x, y);              \
  }                                                                                                             \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_mv_##sfx);                                                                  \
  NUO_API void nuo_sparse_cdia_mm_##sfx(const nuo_int *first, const nuo_int *last, const nuo_int *m,            \
                                        const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *val,   \
                                        const nuo_int *ldv, const nuo_int *idiag, const nuo_int *ndiag,         \
                                        const nuo_complex8 *b, const nuo_int *ldb, const nuo_complex8 *beta,    \
                                        nuo_complex8 *c, const nuo_int *ldc) {                                  \
    mm_entry<NUO_DIA_MEMBER(walk, tri, strict, unit, mirror, cd, cm, mp, dk)>(first, last, m, k, alpha, val,   \
                                                                              ldv, idiag, ndiag, b, ldb, beta,  \
                                                                              c, ldc);                          \
  }                                                                                                             \
  NUO_FORTRAN_ALIAS(nuo_sparse_cdia_mm_##sfx);

extern "C" {
// The 39 rows expand to 78 kernels here. A suffix used twice would define the same function twice
// and fail to compile.
NUO_SPARSE_DIA_LIST(NUO_DIA_EXPORT)
}
