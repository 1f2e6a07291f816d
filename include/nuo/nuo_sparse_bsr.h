/* Sparse BSR kernels, single complex: products over block sparse row storage
   and in-place solves. Every argument is passed by pointer; integers are
   64-bit (nuo_int), values nuo_complex8. The kernels check nothing, allocate
   nothing on the heap and report nothing; each is exported under its plain
   name and with a trailing underscore.

   Storage: lb x lb blocks one after another in val. Block row i (from 1)
   owns the positions pntrb[i-1] - pntrb[0] .. pntre[i-1] - pntrb[0] - 1, so
   the pointer arrays may count from any base. "One-based layout": indx
   counts block columns from 1 and blocks are stored by columns; "zero-based
   layout" (_zb): indx counts from 0 and blocks are stored by rows. Kernels
   with `shift` take indx + shift as the one-based block column, those with
   `base` take indx - base + 1. Arguments marked `unused` are not read.

   Caller's duties, kept as they stand:
   - nuo_sparse_cbsr_mv_tri with a unit diagonal adds its unit term once per
     stored diagonal block: none in a block row without one, twice for a
     duplicate. nuo_sparse_cbsr_mm_her and _mm_sym with nonunit = 0 add no
     unit diagonal at all.
   - The upper complex-symmetric kernels (nuo_sparse_cbsr_mv_sym_upper and
     _upper_zb) address x and y relative to block row `first`.
   - Only the mv_gen kernels take beta; every other product adds to its
     output, every solve overwrites its right-hand side and applies no scalar.

   Solves: a block row that stores no diagonal block acts as one with a zero
   diagonal block (infinities and NaNs with a stored diagonal); no search
   reads past the end of its block row. */
#ifndef NUO_SPARSE_BSR_H
#define NUO_SPARSE_BSR_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* y := beta*y + alpha*A*x over block rows first..last (y and x from block
   row 1). One-based and zero-based layouts. */
void nuo_sparse_cbsr_mv_gen(const nuo_int *first, const nuo_int *last, const nuo_int *unused, const nuo_int *lb,
                            const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                            const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x,
                            const nuo_complex8 *beta, nuo_complex8 *y);
void nuo_sparse_cbsr_mv_gen_zb(const nuo_int *first, const nuo_int *last, const nuo_int *unused, const nuo_int *lb,
                               const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                               const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x,
                               const nuo_complex8 *beta, nuo_complex8 *y);

/* y := y + alpha*A*x, A complex symmetric from one stored triangle, block
   rows first..last. The upper kernels address x and y from block row first. */
#define NUO_CBSR_SYM_DECL(name)                                                                              \
  void name(const nuo_int *first, const nuo_int *last, const nuo_int *unused, const nuo_int *lb,            \
            const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb,  \
            const nuo_int *pntre, const nuo_complex8 *x, nuo_complex8 *y);
NUO_CBSR_SYM_DECL(nuo_sparse_cbsr_mv_sym_lower)
NUO_CBSR_SYM_DECL(nuo_sparse_cbsr_mv_sym_upper)
NUO_CBSR_SYM_DECL(nuo_sparse_cbsr_mv_sym_lower_zb)
NUO_CBSR_SYM_DECL(nuo_sparse_cbsr_mv_sym_upper_zb)
#undef NUO_CBSR_SYM_DECL

/* y := y + alpha*op(T)*x (op = 1: T, else T^T), T a triangle (lower = 1 or
   not) with its stored (nonunit = 1) or a unit diagonal. */
void nuo_sparse_cbsr_mv_tri(const nuo_int *op, const nuo_int *lower, const nuo_int *nonunit, const nuo_int *m,
                            const nuo_int *unused1, const nuo_int *lb, const nuo_complex8 *alpha,
                            const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb,
                            const nuo_int *pntre, const nuo_complex8 *x, const void *unused2, nuo_complex8 *y,
                            const void *unused3, const nuo_int *shift);
/* y := y + alpha*(S - S^T)*x, S the strict lower (lower = 1) or upper part. */
void nuo_sparse_cbsr_mv_skew(const nuo_int *lower, const nuo_int *m, const nuo_int *unused1, const nuo_int *lb,
                             const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                             const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x,
                             const void *unused2, nuo_complex8 *y, const void *unused3, const nuo_int *shift);
/* y := y + alpha*D*x, D the diagonal of A (nonunit = 1) or the identity. */
void nuo_sparse_cbsr_diag_mv(const nuo_int *nonunit, const nuo_int *m, const nuo_int *unused1, const nuo_int *lb,
                             const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                             const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x,
                             const void *unused2, nuo_complex8 *y, const void *unused3, const nuo_int *shift);

/* c := c + alpha*op(A)*b, op = 1: A, 0: A^T, other: A^H; column-major. */
void nuo_sparse_cbsr_mm_gen(const nuo_int *op, const nuo_int *m, const nuo_int *n, const nuo_int *lb,
                            const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                            const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *b, const nuo_int *ldb,
                            nuo_complex8 *c, const nuo_int *ldc, const nuo_int *shift);

/* c := c + alpha*M*b, M Hermitian (her) or complex symmetric (sym) from one
   stored triangle; op 0, 1, 2 select the variant, any other value returns. */
#define NUO_CBSR_MMH_DECL(name)                                                                                   \
  void name(const nuo_int *op, const nuo_int *lower, const nuo_int *nonunit, const nuo_int *m, const nuo_int *n, \
            const nuo_int *lb, const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,          \
            const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *b, const nuo_int *ldb,               \
            nuo_complex8 *c, const nuo_int *ldc, const nuo_int *shift);
NUO_CBSR_MMH_DECL(nuo_sparse_cbsr_mm_her)
NUO_CBSR_MMH_DECL(nuo_sparse_cbsr_mm_sym)
#undef NUO_CBSR_MMH_DECL

/* In-place solves. T*X = F (sv), T^T*X = F (sv_trans: first argument upper),
   D*X = F (diag_sv). _rowmajor: blocks by rows, c by rows, indx - base + 1;
   _colmajor: blocks by columns, c by columns, indx + shift. */
#define NUO_CBSR_SV_DECL(name)                                                                                 \
  void name(const nuo_int *tri, const nuo_int *nonunit, const nuo_int *m, const nuo_int *n, const nuo_int *lb, \
            const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,          \
            nuo_complex8 *c, const nuo_int *ldc, const nuo_int *base_or_shift);
NUO_CBSR_SV_DECL(nuo_sparse_cbsr_sv_rowmajor)
NUO_CBSR_SV_DECL(nuo_sparse_cbsr_sv_colmajor)
NUO_CBSR_SV_DECL(nuo_sparse_cbsr_sv_trans_rowmajor)
NUO_CBSR_SV_DECL(nuo_sparse_cbsr_sv_trans_colmajor)
#undef NUO_CBSR_SV_DECL
/* acc[r] += sum_q B(r,q)*vec[voff+q], B the block at val + boff. */
void nuo_sparse_cbsr_block_mv_rowmajor(const nuo_int *lb, const nuo_int *boff, const nuo_int *voff,
                                       const nuo_complex8 *val, const nuo_complex8 *vec, nuo_complex8 *acc);
void nuo_sparse_cbsr_block_mv_colmajor(const nuo_int *lb, const nuo_int *boff, const nuo_int *voff,
                                       const nuo_complex8 *val, const nuo_complex8 *vec, nuo_complex8 *acc);
void nuo_sparse_cbsr_diag_sv_rowmajor(const nuo_int *m, const nuo_int *n, const nuo_int *lb, const nuo_complex8 *val,
                                      const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,
                                      nuo_complex8 *c, const nuo_int *ldc, const nuo_int *base);
void nuo_sparse_cbsr_diag_sv_colmajor(const nuo_int *m, const nuo_int *n, const nuo_int *lb, const nuo_complex8 *val,
                                      const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,
                                      nuo_complex8 *c, const nuo_int *unused, const nuo_int *shift);

NUO_EXTERN_C_END

#endif
