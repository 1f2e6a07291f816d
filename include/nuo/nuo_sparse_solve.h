/* Sparse triangular and diagonal solves, single complex, on COO and CSR
   storage, exported as they are (plain name and trailing underscore). Every
   argument is passed by pointer, integers are 64-bit (nuo_int), complex values
   nuo_complex8. The solves check nothing and report nothing; they work in
   place and apply no scalar except where said.

   Arithmetic: products and sums in single precision (four rounded products,
   one rounded difference or sum, no fused multiply-add); a quotient u/d is
   formed in double, (u*conj(d))/|d|^2, each part rounded to single once. A
   zero divisor is not detected (infinities and NaNs follow). A non-unit row
   that stores no diagonal entry is divided by zero in the same way, on every
   road. Conjugated members flip the sign bit of the imaginary part of every
   stored value they read, divisors included.

   ==== COO ===================================================================
   Entry p (p = 1 ... nnz) is (rowind[p-1], colind[p-1], val[p-1]), indices
   counted from 0 (ccoo0) or 1 (ccoo1); entries may come in any order and
   repeat (repeated off-diagonal entries act as their sum).
     nuo_sparse_ccoo{0,1}_sv_<member>(m, k, alpha, val, rowind, colind, nnz,
       x, y): solves for y in place (one vector; k, alpha and x are not read).
     nuo_sparse_ccoo{0,1}_sm_<member>(first, last, m, k, alpha, val, rowind,
       colind, nnz, b, ldb): solves columns first ... last (counted from 1) of
       b in place; ccoo0: b stored by rows, element (i, j) at
       b[i*ldb + j-1]; ccoo1: by columns, at b[(j-1)*ldb + i-1].
   Members: tri_{lower,upper}_{nonunit,unit} (the triangle of A: entries with
   column below (above) the row, and for non-unit members the diagonal, the
   last diagonal entry of a row in storage order; unit members never read a
   stored diagonal) and diag_nonunit (every diagonal entry divides its row, in
   storage order; a row without one is unchanged); each also with suffix
   _conj. last < first changes nothing. m <= 0 changes nothing for the
   triangular members; the diag_nonunit members do not read m: whatever m
   holds, each stored diagonal entry divides its row of y (b).
   The triangular members group the entries by row once per call (three
   scratch blocks: 8m, 8m and 8nnz bytes); when a block cannot be had, or the
   matrix has a row without diagonal (non-unit) or a used entry outside the
   m x m matrix, they solve without grouping (every entry visited per row,
   entries outside the matrix skipped). Both ways agree up to the rounding of
   the sums. Rounding of a row's sum with the grouping: ccoo0 sm members four
   partial sums over runs of four entries; sv members and ccoo1 sm members two
   over runs of eight; the rest added one by one.

   ==== CSR ===================================================================
   Row i holds the positions pntrb[i] - pntrb[0] ... pntre[i] - pntrb[0] - 1
   of val and indx (rows counted from 0; the pointers may count from any
   base). Columns in indx count from 0 (ccsr_sv_b0) or 1 (ccsr_sv_b1); within a
   row they are expected distinct and ascending (entries left of the diagonal,
   the diagonal, then entries right of it). The diagonal of row i is found by
   a search that never leaves the row: forward, the first entry whose column is
   not below i; backward (lower triangles with operation t or c), the last
   entry whose column is not above i.
     nuo_sparse_ccsr_sv_b{0,1}_<member>_vec(m, alpha, val, indx, pntrb, pntre,
       x): solves for x (m elements) in place.
     nuo_sparse_ccsr_sv_b{0,1}_<member>_multi(first, last, m, n, alpha, val,
       indx, pntrb, pntre, b, ldb, off): solves columns first ... last of b (m
       rows, n columns) in place; b0: b stored by rows and the column of an
       entry is indx + 1 - off (counted from 1); b1: b stored by columns and
       the column is indx + off. Entries whose column lies outside 1 ... m are
       skipped.
   Members: tri_{lower,upper}_{nonunit,unit}_{n,conj,t,c} solve op(T) x = b
   (n as stored, conj conjugated, t transposed, c conjugate-transposed; only
   the triangle's side of the found diagonal is used); diag_n and diag_c give
   x := (alpha/d_i) x_i and (alpha/conj(d_i)) x_i (the only members reading
   alpha, and serving t and conj as well).
   Orders (fixed bit for bit): lower n/conj sums run one entry after the other;
   upper n/conj sums take pairs of partial sums over blocks of eight entries
   (b0 _multi: the rest one by one; the others: then one more pair, then the
   last one). _vec members and t/c members divide each element; n/conj _multi
   members multiply by a reciprocal formed once per row. The lower n/conj
   _multi members gather all columns at once in a row of n accumulators from
   the scratch allocator (8n bytes) and, without it, solve one column at a
   time with the same bits. */
#ifndef NUO_SPARSE_SOLVE_H
#define NUO_SPARSE_SOLVE_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

#define NUO_SPARSE_COO_SV(name)                                                                         \
  void name(const nuo_int *m, const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *val,    \
            const nuo_int *rowind, const nuo_int *colind, const nuo_int *nnz, const nuo_complex8 *x,    \
            nuo_complex8 *y);                                                                           \
  void name##_(const nuo_int *m, const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *val, \
               const nuo_int *rowind, const nuo_int *colind, const nuo_int *nnz, const nuo_complex8 *x, \
               nuo_complex8 *y);
#define NUO_SPARSE_COO_SM(name)                                                                          \
  void name(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k,              \
            const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *rowind,                   \
            const nuo_int *colind, const nuo_int *nnz, nuo_complex8 *b, const nuo_int *ldb);             \
  void name##_(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k,           \
               const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *rowind,                \
               const nuo_int *colind, const nuo_int *nnz, nuo_complex8 *b, const nuo_int *ldb);
#define NUO_SPARSE_COO_SOLVES(base, member)                  \
  NUO_SPARSE_COO_SV(nuo_sparse_ccoo##base##_sv_##member)     \
  NUO_SPARSE_COO_SM(nuo_sparse_ccoo##base##_sm_##member)
#define NUO_SPARSE_COO_SOLVE_SET(base)                         \
  NUO_SPARSE_COO_SOLVES(base, diag_nonunit)                    \
  NUO_SPARSE_COO_SOLVES(base, tri_lower_nonunit)               \
  NUO_SPARSE_COO_SOLVES(base, tri_lower_unit)                  \
  NUO_SPARSE_COO_SOLVES(base, tri_upper_nonunit)               \
  NUO_SPARSE_COO_SOLVES(base, tri_upper_unit)                  \
  NUO_SPARSE_COO_SOLVES(base, diag_nonunit_conj)               \
  NUO_SPARSE_COO_SOLVES(base, tri_lower_nonunit_conj)          \
  NUO_SPARSE_COO_SOLVES(base, tri_lower_unit_conj)             \
  NUO_SPARSE_COO_SOLVES(base, tri_upper_nonunit_conj)          \
  NUO_SPARSE_COO_SOLVES(base, tri_upper_unit_conj)
NUO_SPARSE_COO_SOLVE_SET(0)
NUO_SPARSE_COO_SOLVE_SET(1)

#define NUO_SPARSE_CSR_SV_VEC(name)                                                                       \
  void name(const nuo_int *m, const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,   \
            const nuo_int *pntrb, const nuo_int *pntre, nuo_complex8 *x);                                \
  void name##_(const nuo_int *m, const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx, \
               const nuo_int *pntrb, const nuo_int *pntre, nuo_complex8 *x);
#define NUO_SPARSE_CSR_SV_MULTI(name)                                                                     \
  void name(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *n,               \
            const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb, \
            const nuo_int *pntre, nuo_complex8 *b, const nuo_int *ldb, const nuo_int *off);               \
  void name##_(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *n,            \
               const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,                   \
               const nuo_int *pntrb, const nuo_int *pntre, nuo_complex8 *b, const nuo_int *ldb,           \
               const nuo_int *off);
#define NUO_SPARSE_CSR_SV_MEMBER(base, member)                       \
  NUO_SPARSE_CSR_SV_VEC(nuo_sparse_ccsr_sv_b##base##_##member##_vec) \
  NUO_SPARSE_CSR_SV_MULTI(nuo_sparse_ccsr_sv_b##base##_##member##_multi)
#define NUO_SPARSE_CSR_SV_SET(base)                          \
  NUO_SPARSE_CSR_SV_MEMBER(base, diag_n)                     \
  NUO_SPARSE_CSR_SV_MEMBER(base, diag_c)                     \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_lower_nonunit_n)        \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_lower_unit_n)           \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_upper_nonunit_n)        \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_upper_unit_n)           \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_lower_nonunit_conj)     \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_lower_unit_conj)        \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_upper_nonunit_conj)     \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_upper_unit_conj)        \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_lower_nonunit_t)        \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_lower_unit_t)           \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_upper_nonunit_t)        \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_upper_unit_t)           \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_lower_nonunit_c)        \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_lower_unit_c)           \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_upper_nonunit_c)        \
  NUO_SPARSE_CSR_SV_MEMBER(base, tri_upper_unit_c)
NUO_SPARSE_CSR_SV_SET(0)
NUO_SPARSE_CSR_SV_SET(1)

NUO_EXTERN_C_END

#endif
