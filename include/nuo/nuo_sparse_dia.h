/* Sparse kernels on diagonal (DIA) storage, single complex, exported as they
   are (plain name and trailing underscore). Every argument is passed by
   pointer, integers are 64-bit (nuo_int); the kernels check nothing, allocate
   nothing, keep no state and report nothing.

   Storage of an M x K matrix A: ndiag offsets in idiag (d < 0 below the main
   diagonal, 0 the main diagonal, d > 0 above) and a column-major values array
   with leading dimension ldv >= M (ldv >= K where a member reads the
   transpose): column j holds the diagonal of offset idiag[j], with A(i, i + d)
   in row i (rows counted from 1). Entries whose column falls outside the
   matrix are never read. Offsets may come in any order and repeat; a repeated
   offset counts once per occurrence.

   Products (member suffixes: type gen, sym, herm, skew, tri, diag; _lower or
   _upper; _unit or _nonunit; the operation _n as stored, _t transposed, _c
   conjugate-transposed; the skew _c members add alpha*conj(A)*x, which is
   -alpha*A^H*x):
     nuo_sparse_cdia_mv_<member>(u1, u2, m, k, alpha, val, ldv, idiag, ndiag,
       x, y): y += alpha*op(A)*x; u1 and u2 are not read; m entries of y, k of
       x.
     nuo_sparse_cdia_mm_<member>(first, last, m, k, alpha, val, ldv, idiag,
       ndiag, B, ldb, beta, C, ldc): C(:, first..last) += alpha*op(A)*B(:,
       first..last); beta is never read (the caller scales C first).
   Both sweep in blocks of 20000 rows by 5000 columns, diagonals in list order;
   m or k below 1 returns at once.

   Solves (three letters: operation n, t, c; triangle l, u; diagonal n stored,
   u unit), in place, no scalar applied. dfirst..dlast are the 1-based
   positions in idiag of the triangle's diagonals in ascending order of offset,
   dmain that of the main diagonal:
     nuo_sparse_cdia_sv_<code>(m, val, lval, idiag, y, dfirst, dlast[, unused
       (lower non-unit only)][, dmain (non-unit)])
     nuo_sparse_cdia_mm_sv_<code>(first, last, m, val, lval, idiag, unused, C,
       ldc, dfirst, dlast[, unused (lower non-unit only)][, dmain (non-unit)])
   Diagonal solves (division by every stored offset-0 diagonal; _c conjugated):
     nuo_sparse_cdia_diag_sv_{n,c}(m, val, lval, idiag, ndiag, y)
     nuo_sparse_cdia_diag_mm_{n,c}(m, n, val, lval, idiag, ndiag, C, ldc)
   Quotients are formed in double and rounded once per part; products in
   single precision, four rounded products and two rounded sums. */
#ifndef NUO_SPARSE_DIA_H
#define NUO_SPARSE_DIA_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

#define NUO_SPARSE_DIA_PRODUCTS(sfx)                                                                           \
  void nuo_sparse_cdia_mv_##sfx(const void *u1, const void *u2, const nuo_int *m, const nuo_int *k,           \
                                const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *ldv,       \
                                const nuo_int *idiag, const nuo_int *ndiag, const nuo_complex8 *x,            \
                                nuo_complex8 *y);                                                             \
  void nuo_sparse_cdia_mv_##sfx##_(const void *u1, const void *u2, const nuo_int *m, const nuo_int *k,        \
                                   const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *ldv,    \
                                   const nuo_int *idiag, const nuo_int *ndiag, const nuo_complex8 *x,         \
                                   nuo_complex8 *y);                                                          \
  void nuo_sparse_cdia_mm_##sfx(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k, \
                                const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *ldv,       \
                                const nuo_int *idiag, const nuo_int *ndiag, const nuo_complex8 *b,            \
                                const nuo_int *ldb, const nuo_complex8 *beta, nuo_complex8 *c,                \
                                const nuo_int *ldc);                                                          \
  void nuo_sparse_cdia_mm_##sfx##_(const nuo_int *first, const nuo_int *last, const nuo_int *m,               \
                                   const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *val,      \
                                   const nuo_int *ldv, const nuo_int *idiag, const nuo_int *ndiag,            \
                                   const nuo_complex8 *b, const nuo_int *ldb, const nuo_complex8 *beta,       \
                                   nuo_complex8 *c, const nuo_int *ldc);

#define NUO_SPARSE_DIA_PRODUCT_DECL(sfx, ...) NUO_SPARSE_DIA_PRODUCTS(sfx)
#define NUO_SPARSE_DIA_PRODUCT_NAMES(X)                                                              \
  X(skew_lower_c) X(skew_upper_c) X(diag_c) X(gen_c) X(sym_lower_nonunit_c) X(sym_lower_unit_c)      \
  X(sym_upper_nonunit_c) X(sym_upper_unit_c) X(tri_lower_nonunit_c) X(tri_lower_unit_c)              \
  X(tri_upper_nonunit_c) X(tri_upper_unit_c) X(skew_lower_n) X(skew_upper_n) X(diag_n) X(gen_n)     \
  X(herm_lower_nonunit_n) X(herm_lower_unit_n) X(herm_upper_nonunit_n) X(herm_upper_unit_n)          \
  X(sym_lower_nonunit_n) X(sym_lower_unit_n) X(sym_upper_nonunit_n) X(sym_upper_unit_n)              \
  X(tri_lower_nonunit_n) X(tri_lower_unit_n) X(tri_upper_nonunit_n) X(tri_upper_unit_n)              \
  X(skew_upper_t) X(skew_lower_t) X(gen_t) X(herm_lower_nonunit_t) X(herm_lower_unit_t)              \
  X(herm_upper_nonunit_t) X(herm_upper_unit_t) X(tri_lower_nonunit_t) X(tri_lower_unit_t)            \
  X(tri_upper_nonunit_t) X(tri_upper_unit_t)
NUO_SPARSE_DIA_PRODUCT_NAMES(NUO_SPARSE_DIA_PRODUCTS)

#define NUO_SPARSE_DIA_SV(code, ...)                                                                            \
  void nuo_sparse_cdia_sv_##code(const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval,               \
                                 const nuo_int *idiag, nuo_complex8 *y, const nuo_int *dfirst,                 \
                                 const nuo_int *dlast __VA_ARGS__);                                            \
  void nuo_sparse_cdia_sv_##code##_(const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval,            \
                                    const nuo_int *idiag, nuo_complex8 *y, const nuo_int *dfirst,              \
                                    const nuo_int *dlast __VA_ARGS__);                                         \
  void nuo_sparse_cdia_mm_sv_##code(const nuo_int *first, const nuo_int *last, const nuo_int *m,               \
                                    const nuo_complex8 *val, const nuo_int *lval, const nuo_int *idiag,        \
                                    const void *unused, nuo_complex8 *c, const nuo_int *ldc,                   \
                                    const nuo_int *dfirst, const nuo_int *dlast __VA_ARGS__);                  \
  void nuo_sparse_cdia_mm_sv_##code##_(const nuo_int *first, const nuo_int *last, const nuo_int *m,            \
                                       const nuo_complex8 *val, const nuo_int *lval, const nuo_int *idiag,     \
                                       const void *unused, nuo_complex8 *c, const nuo_int *ldc,                \
                                       const nuo_int *dfirst, const nuo_int *dlast __VA_ARGS__);
#define NUO_DIA_LOWER_NONUNIT_TAIL , const void *unused2, const nuo_int *dmain
#define NUO_DIA_UPPER_NONUNIT_TAIL , const nuo_int *dmain
NUO_SPARSE_DIA_SV(nln, NUO_DIA_LOWER_NONUNIT_TAIL)
NUO_SPARSE_DIA_SV(tln, NUO_DIA_LOWER_NONUNIT_TAIL)
NUO_SPARSE_DIA_SV(cln, NUO_DIA_LOWER_NONUNIT_TAIL)
NUO_SPARSE_DIA_SV(nun, NUO_DIA_UPPER_NONUNIT_TAIL)
NUO_SPARSE_DIA_SV(tun, NUO_DIA_UPPER_NONUNIT_TAIL)
NUO_SPARSE_DIA_SV(cun, NUO_DIA_UPPER_NONUNIT_TAIL)
NUO_SPARSE_DIA_SV(nlu, )
NUO_SPARSE_DIA_SV(tlu, )
NUO_SPARSE_DIA_SV(clu, )
NUO_SPARSE_DIA_SV(nuu, )
NUO_SPARSE_DIA_SV(tuu, )
NUO_SPARSE_DIA_SV(cuu, )

#define NUO_SPARSE_DIA_DIAG(sfx)                                                                               \
  void nuo_sparse_cdia_diag_sv_##sfx(const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval,          \
                                     const nuo_int *idiag, const nuo_int *ndiag, nuo_complex8 *y);            \
  void nuo_sparse_cdia_diag_sv_##sfx##_(const nuo_int *m, const nuo_complex8 *val, const nuo_int *lval,       \
                                        const nuo_int *idiag, const nuo_int *ndiag, nuo_complex8 *y);         \
  void nuo_sparse_cdia_diag_mm_##sfx(const nuo_int *m, const nuo_int *n, const nuo_complex8 *val,             \
                                     const nuo_int *lval, const nuo_int *idiag, const nuo_int *ndiag,         \
                                     nuo_complex8 *c, const nuo_int *ldc);                                    \
  void nuo_sparse_cdia_diag_mm_##sfx##_(const nuo_int *m, const nuo_int *n, const nuo_complex8 *val,          \
                                        const nuo_int *lval, const nuo_int *idiag, const nuo_int *ndiag,      \
                                        nuo_complex8 *c, const nuo_int *ldc);
NUO_SPARSE_DIA_DIAG(n)
NUO_SPARSE_DIA_DIAG(c)

NUO_EXTERN_C_END

#endif
