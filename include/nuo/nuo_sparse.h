/* Sparse BLAS kernels, single complex: the building blocks of sparse
   drivers, exported as they are. Every kernel serves one fixed combination of
   matrix kind, triangle, diagonal and treatment of the stored values, and
   works on the part of the problem its caller hands it (a range of entries,
   of columns or of rows).

   The kernels check nothing, allocate nothing, keep no state and report
   nothing: every argument is passed by pointer, integers are 64-bit
   (nuo_int), complex values nuo_complex8. Indices outside the operands,
   positions outside the arrays and overlapping outputs are the caller's
   responsibility. Each kernel is exported under its plain name and with a
   trailing underscore.

   Arithmetic: a complex product is (a.re*b.re - a.im*b.im, a.re*b.im +
   a.im*b.re) with every real product and sum rounded to single precision and
   no fused multiply-add; each kernel fixes which two of three factors meet
   first, so results are reproducible bit for bit. Conjugated members flip the
   sign bit of the imaginary part of each stored value. beta counts as zero
   when both parts compare equal to 0 (-0 counts as zero, NaN does not); a
   zero beta clears the output without reading it. alpha is never tested: a
   zero alpha still carries infinities and NaNs of the operands into the
   output. */
#ifndef NUO_SPARSE_H
#define NUO_SPARSE_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* ==== COO storage ==========================================================
   A sparse matrix of nnz entries: entry p (p = 1 ... nnz) is (rowind[p-1],
   colind[p-1], val[p-1]). Kernels named ccoo0 take indices counted from 0,
   ccoo1 indices counted from 1. Entries may come in any order and repeat
   (repeated entries add up); an entry outside the part of the matrix that a
   member uses (the other triangle, the diagonal of unit and anti-symmetric
   members, anything off the diagonal of the diagonal kind) is skipped.

   Kinds: general; sym (an entry of the member's triangle stands for A(r,c)
   and A(c,r)); herm (A(c,r) = conj(v), a diagonal entry used with its
   imaginary part); antisym (A(c,r) = -v, zero diagonal); tri (the triangle
   with its diagonal); diag (the diagonal alone). _unit members skip stored
   diagonal entries and add the identity over the first m rows; _conj members
   use conj(v). No kernel transposes: exchanging rowind and colind (and taking
   the member of the other triangle) applies the transpose; with the _conj
   member, the conjugate transpose. */

/* Matrix times vector: y := y + alpha*A*x (y is neither scaled nor cleared).
   Vectors are contiguous; element i is x[i] (ccoo0) or x[i-1] (ccoo1).
   Range members process entries first ... last (positions counted from 1,
   empty when last < first) and ignore nnz; whole-matrix members (the
   triangular and diagonal kinds, and the general members of the ccoo0 set)
   process 1 ... nnz and ignore first and last. No member reads k; only unit
   members read m (the length of their unit term), which they add on every
   call, also for an empty range. The diagonal unit member adds alpha*x over
   m elements through caxpy (nothing when alpha is zero). Groupings: general,
   triangular non-unit and diagonal members form (alpha*v)*x[c]; the others
   v*(alpha*x[c]), each mirror its own alpha*x[r]; the anti-symmetric mirror
   subtracts. */
#define NUO_SPARSE_COO_MV(name)                                                                      \
  void name(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k,          \
            const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *rowind,               \
            const nuo_int *colind, const nuo_int *nnz, const nuo_complex8 *x, nuo_complex8 *y);      \
  void name##_(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k,       \
               const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *rowind,            \
               const nuo_int *colind, const nuo_int *nnz, const nuo_complex8 *x, nuo_complex8 *y);
/* The diagonal kind: the same without first and last. */
#define NUO_SPARSE_COO_MV_DIAG(name)                                                                 \
  void name(const nuo_int *m, const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *val, \
            const nuo_int *rowind, const nuo_int *colind, const nuo_int *nnz, const nuo_complex8 *x, \
            nuo_complex8 *y);                                                                        \
  void name##_(const nuo_int *m, const nuo_int *k, const nuo_complex8 *alpha,                       \
               const nuo_complex8 *val, const nuo_int *rowind, const nuo_int *colind,               \
               const nuo_int *nnz, const nuo_complex8 *x, nuo_complex8 *y);

NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_antisym_lower)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_antisym_upper)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_general)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_herm_lower_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_herm_lower_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_herm_upper_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_herm_upper_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_sym_lower_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_sym_lower_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_sym_upper_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_sym_upper_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_tri_lower_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_tri_lower_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_tri_upper_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_tri_upper_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_antisym_lower_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_antisym_upper_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_general_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_sym_lower_nonunit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_sym_lower_unit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_sym_upper_nonunit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_sym_upper_unit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_tri_lower_nonunit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_tri_lower_unit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_tri_upper_nonunit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo0_mv_tri_upper_unit_conj)
NUO_SPARSE_COO_MV_DIAG(nuo_sparse_ccoo0_mv_diag_nonunit)
NUO_SPARSE_COO_MV_DIAG(nuo_sparse_ccoo0_mv_diag_unit)
NUO_SPARSE_COO_MV_DIAG(nuo_sparse_ccoo0_mv_diag_nonunit_conj)

NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_antisym_lower)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_antisym_upper)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_general)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_herm_lower_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_herm_lower_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_herm_upper_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_herm_upper_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_sym_lower_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_sym_lower_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_sym_upper_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_sym_upper_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_tri_lower_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_tri_lower_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_tri_upper_nonunit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_tri_upper_unit)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_antisym_lower_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_antisym_upper_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_general_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_sym_lower_nonunit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_sym_lower_unit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_sym_upper_nonunit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_sym_upper_unit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_tri_lower_nonunit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_tri_lower_unit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_tri_upper_nonunit_conj)
NUO_SPARSE_COO_MV(nuo_sparse_ccoo1_mv_tri_upper_unit_conj)
NUO_SPARSE_COO_MV_DIAG(nuo_sparse_ccoo1_mv_diag_nonunit)
NUO_SPARSE_COO_MV_DIAG(nuo_sparse_ccoo1_mv_diag_unit)
NUO_SPARSE_COO_MV_DIAG(nuo_sparse_ccoo1_mv_diag_nonunit_conj)

/* Matrix times dense matrix: C := beta*C + alpha*A*B on columns first ...
   last (counted from 1; last < first touches nothing). ccoo0: B and C stored
   by rows, element (x, j) at x*ld + j (both from 0); ccoo1: by columns, at
   (j-1)*ld + (x-1). The beta step covers rows 0 ... R-1 of the range, R = m
   (k for the triangular kind); then every entry is applied, in entry order;
   unit members then add alpha*B over the first m rows. Groupings: general,
   diagonal, triangular non-unit and anti-symmetric members, and the diagonal
   entries of symmetric and Hermitian ones, form (alpha*v)*B; triangular unit
   members and off-diagonal symmetric and Hermitian entries v*(alpha*B). The
   ccoo1 general members take the entries in consecutive pairs when nnz > 2m:
   a pair on one row adds (p0 + p1) to C in one update. A call reads B and
   writes C only in the columns of its range. */
#define NUO_SPARSE_COO_MM(name)                                                                      \
  void name(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k,          \
            const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *rowind,               \
            const nuo_int *colind, const nuo_int *nnz, const nuo_complex8 *b, const nuo_int *ldb,    \
            nuo_complex8 *c, const nuo_int *ldc, const nuo_complex8 *beta);                          \
  void name##_(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k,       \
               const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *rowind,            \
               const nuo_int *colind, const nuo_int *nnz, const nuo_complex8 *b, const nuo_int *ldb, \
               nuo_complex8 *c, const nuo_int *ldc, const nuo_complex8 *beta);

NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_antisym_lower)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_antisym_upper)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_diag_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_diag_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_general)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_herm_lower_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_herm_lower_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_herm_upper_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_herm_upper_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_sym_lower_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_sym_lower_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_sym_upper_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_sym_upper_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_tri_lower_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_tri_lower_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_tri_upper_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_tri_upper_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_antisym_lower_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_antisym_upper_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_diag_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_general_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_sym_lower_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_sym_lower_unit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_sym_upper_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_sym_upper_unit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_tri_lower_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_tri_lower_unit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_tri_upper_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo0_mm_tri_upper_unit_conj)

NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_antisym_lower)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_antisym_upper)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_diag_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_diag_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_general)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_herm_lower_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_herm_lower_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_herm_upper_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_herm_upper_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_sym_lower_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_sym_lower_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_sym_upper_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_sym_upper_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_tri_lower_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_tri_lower_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_tri_upper_nonunit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_tri_upper_unit)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_antisym_lower_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_antisym_upper_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_diag_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_general_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_sym_lower_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_sym_lower_unit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_sym_upper_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_sym_upper_unit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_tri_lower_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_tri_lower_unit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_tri_upper_nonunit_conj)
NUO_SPARSE_COO_MM(nuo_sparse_ccoo1_mm_tri_upper_unit_conj)

/* Row-buffered general product, indices from 1, values as stored; N =
   max(m, k). work (N*last elements) first receives B(1..N, 1..last) by rows
   (element (x-1)*last + (j-1)); then acc(r, j) += (alpha*v)*work(q, j) for
   every entry and every column j = first ... last (entries in consecutive
   pairs, a pair on one row adding (p0 + p1) at once); last, work receives acc
   (N rows by last columns, stored by rows with row length last) by columns
   with leading dimension N. The copies run also when last < first. The
   arguments in the places of c and ldc are not read. */
#define NUO_SPARSE_COO_MM_ROWBUF(name)                                                               \
  void name(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k,          \
            const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *rowind,               \
            const nuo_int *colind, const nuo_int *nnz, const nuo_complex8 *b, const nuo_int *ldb,    \
            const void *unused_c, const void *unused_ldc, nuo_complex8 *work, nuo_complex8 *acc);    \
  void name##_(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *k,       \
               const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *rowind,            \
               const nuo_int *colind, const nuo_int *nnz, const nuo_complex8 *b, const nuo_int *ldb, \
               const void *unused_c, const void *unused_ldc, nuo_complex8 *work, nuo_complex8 *acc);
NUO_SPARSE_COO_MM_ROWBUF(nuo_sparse_ccoo1_mm_general_rowbuf)

/* ==== CSR storage, matrix times vector ====================================
   A matrix of m rows in four arrays: val (values), indx (column of each
   entry: from 0 in the _b0 kernels, from 1 in the _b1 kernels), pntrb and
   pntre (position of each row's first entry and one past its last). Rows are
   found relative to pntrb[0]: row i (from 1) holds positions pntrb[i-1] -
   pntrb[0] ... pntre[i-1] - pntrb[0] - 1, so the pointers may count from any
   base; a row whose end is not above its begin is empty. x and y are
   contiguous, element j (from 1) at index j - 1.

   Row-range kernels (first, last: rows from 1, inclusive; the third argument
   is never read; m as below):
   - gen_n, gen_conj, tri_*: y(r) := beta*y(r) + alpha*(op(A)*x)(r) for rows
     first ... last only (alpha*(...) without reading y(r) when beta is
     zero); m is not read. The general _b0 kernels sum a row as even and
     odd positions apart in blocks of eight, then in pairs, then the odd last
     entry; the _b1 kernels as even and odd positions over all pairs, then the
     odd last. Triangular kernels skip entries outside their triangle (the
     stored diagonal too when _unit, which counts x(r) instead) and sum in
     storage order.
   - gen_t, gen_c: y := beta*y over m elements, then the rows first ... last
     of A, transposed (conjugate-transposed), times x(first ... last) are
     added into y at their columns.
   - sym, herm, skew: y := beta*y over m elements (m the order of A), then
     rows first ... last of the stored triangle add their own row and their
     mirror images (writing y outside the range too). The _b0 skew and unit
     kernels, the _b0 stored-diagonal _c / herm kernels and the _b1 skew
     kernels sum every entry of a row and take back those outside the
     triangle: such entries cancel only up to rounding, and a NaN or infinity
     among them reaches y(r). The other mirror kernels skip them unread.
     nuo_sparse_ccsr_mv_b0_sym_upper_nonunit_n and
     nuo_sparse_ccsr_mv_b1_sym_upper_nonunit_n address x and y from row
     first (row or column j at index j - first) and pre-scale m elements from
     the y passed: the caller passes vectors and m that fit that addressing.
   Operation tags: _n as stored, _conj conjugated values, _t transposed, _c
   conjugate-transposed; conj(A) of a symmetric matrix is tagged _c, of a
   Hermitian one _t. */
#define NUO_SPARSE_CSR_MV(name)                                                                       \
  void name(const nuo_int *first, const nuo_int *last, const void *unused, const nuo_int *m,          \
            const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,                  \
            const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x, nuo_complex8 *y,       \
            const nuo_complex8 *beta);                                                                \
  void name##_(const nuo_int *first, const nuo_int *last, const void *unused, const nuo_int *m,       \
               const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,               \
               const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x, nuo_complex8 *y,    \
               const nuo_complex8 *beta);
/* Whole-matrix kernels: y := beta*y over k elements (nothing when k < 1),
   then every row of A (m rows; nothing more when m < 1): transposed (_t) or
   conjugate-transposed (_c) triangular products, the diagonal of A (_n
   serves as stored and transposed, _c conjugated and conjugate-transposed),
   and the identity (diag_unit_whole: alpha*x over m elements through caxpy,
   nothing when alpha is zero). Unit triangular kernels add alpha*x(i) to
   y(i) for every row, empty rows included (m <= k). */
#define NUO_SPARSE_CSR_MV_WHOLE(name)                                                                 \
  void name(const nuo_int *m, const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *val,  \
            const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *x,   \
            nuo_complex8 *y, const nuo_complex8 *beta);                                               \
  void name##_(const nuo_int *m, const nuo_int *k, const nuo_complex8 *alpha,                        \
               const nuo_complex8 *val, const nuo_int *indx, const nuo_int *pntrb,                    \
               const nuo_int *pntre, const nuo_complex8 *x, nuo_complex8 *y, const nuo_complex8 *beta);
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_gen_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_gen_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_gen_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_gen_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_skew_lower_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_skew_upper_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_skew_lower_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_skew_upper_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_sym_lower_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_sym_upper_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_sym_lower_unit_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_sym_upper_unit_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_herm_lower_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_herm_upper_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_herm_lower_unit_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_herm_upper_unit_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_sym_lower_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_sym_upper_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_sym_lower_nonunit_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_sym_upper_nonunit_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_herm_lower_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_herm_upper_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_herm_lower_nonunit_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_herm_upper_nonunit_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_tri_lower_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_tri_lower_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_tri_upper_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_tri_upper_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_tri_lower_nonunit_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_tri_lower_unit_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_tri_upper_nonunit_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b0_tri_upper_unit_conj)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_tri_lower_nonunit_t_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_tri_lower_unit_t_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_tri_upper_nonunit_t_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_tri_upper_unit_t_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_tri_lower_nonunit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_tri_lower_unit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_tri_upper_nonunit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_tri_upper_unit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_diag_nonunit_n_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_diag_nonunit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b0_diag_unit_whole)

NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_gen_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_gen_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_gen_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_gen_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_tri_lower_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_tri_lower_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_tri_upper_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_tri_upper_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_tri_lower_nonunit_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_tri_lower_unit_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_tri_upper_nonunit_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_tri_upper_unit_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_sym_lower_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_sym_lower_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_sym_upper_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_sym_upper_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_sym_lower_nonunit_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_sym_lower_unit_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_sym_upper_nonunit_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_sym_upper_unit_c)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_herm_lower_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_herm_lower_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_herm_upper_nonunit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_herm_upper_unit_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_herm_lower_nonunit_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_herm_lower_unit_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_herm_upper_nonunit_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_herm_upper_unit_t)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_skew_lower_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_skew_upper_n)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_skew_lower_conj)
NUO_SPARSE_CSR_MV(nuo_sparse_ccsr_mv_b1_skew_upper_conj)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_diag_nonunit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_tri_lower_nonunit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_tri_lower_unit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_tri_upper_nonunit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_tri_upper_unit_c_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_diag_nonunit_n_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_diag_unit_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_tri_lower_nonunit_t_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_tri_lower_unit_t_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_tri_upper_nonunit_t_whole)
NUO_SPARSE_CSR_MV_WHOLE(nuo_sparse_ccsr_mv_b1_tri_upper_unit_t_whole)

/* ==== CSR storage, general matrix times dense matrix =========================
   Fifteen arguments: first, last, m, n, k, alpha, val, indx, pntrb, pntre,
   b, ldb, c, ldc, beta (CSR arrays as above).
   - mm_model kernels: C := beta*C + alpha*op(A)*B on columns first ... last
     (from 1) of column-major B and C, all m rows; n (the whole problem's
     column count) enters only the choice of visit order; k is not read.
     Every element gets s = the row's products in two partial sums (even and
     odd positions) folded once, plus an odd last product; C := beta*C +
     alpha*s, or alpha*s without reading C when beta is zero. m < 1 reads
     nothing. nuo_sparse_ccsr_mm_model: zero-based, as stored; _b0_conj:
     zero-based, conjugated values; _b1_n, _b1_conj: one-based.
   - mm_cols8 kernels: C := beta*C + alpha*op(A)*B on rows first ... last of
     row-major B and C, all n columns (m and k not read); each term is
     (alpha*op(v))*B added in storage order. n <= 0 or last < first changes
     nothing. _plain, _conj: zero-based; _b1_n, _b1_conj: one-based. */
#define NUO_SPARSE_CSR_MM(name)                                                                       \
  void name(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *n,            \
            const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,\
            const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *b, const nuo_int *ldb,    \
            nuo_complex8 *c, const nuo_int *ldc, const nuo_complex8 *beta);                           \
  void name##_(const nuo_int *first, const nuo_int *last, const nuo_int *m, const nuo_int *n,         \
               const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *val,                  \
               const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre,                      \
               const nuo_complex8 *b, const nuo_int *ldb, nuo_complex8 *c, const nuo_int *ldc,        \
               const nuo_complex8 *beta);
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_model)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_model_b0_conj)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_model_b1_n)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_model_b1_conj)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_cols8_plain)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_cols8_conj)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_cols8_b1_n)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_cols8_b1_conj)
/* Transposed (_t) and conjugate-transposed (_c, conjtrans) products by
   scatter, on columns first ... last of B and C, row-major or column-major:
   C(0..k-1, s) := beta*C + alpha*op(A)^T*B(0..m-1, s), k (argument 5) the
   rows of C, n not read. Each row i forms t = alpha*B(i, s) and adds
   op(v)*t at the rows its column indices name. Triangular kernels scatter
   the whole row and take back the entries outside their triangle: those
   cancel only up to rounding, and a NaN or infinity among them reaches C.
   Unit kernels add t to C(i, s) for every row (m <= k). A column stored
   twice in a row counts twice. m < 1 only scales; k < 1 skips the scaling. */
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_general_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_tri_lower_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_tri_lower_unit_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_tri_upper_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_tri_upper_unit_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_general_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_tri_lower_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_tri_lower_unit_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_tri_upper_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_conjtrans_tri_upper_unit_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_gen_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_tri_lower_nonunit_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_tri_lower_unit_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_tri_upper_nonunit_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_tri_upper_unit_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_gen_t_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_tri_lower_nonunit_t_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_tri_lower_unit_t_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_tri_upper_nonunit_t_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b0_tri_upper_unit_t_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_gen_c_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_c_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_lower_unit_c_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_c_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_upper_unit_c_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_gen_c_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_c_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_lower_unit_c_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_c_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_upper_unit_c_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_gen_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_lower_unit_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_upper_unit_t_rowmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_gen_t_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_t_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_lower_unit_t_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_upper_nonunit_t_colmajor)
NUO_SPARSE_CSR_MM(nuo_sparse_ccsr_mm_b1_tri_upper_unit_t_colmajor)

#undef NUO_SPARSE_COO_MV
#undef NUO_SPARSE_COO_MV_DIAG
#undef NUO_SPARSE_COO_MM
#undef NUO_SPARSE_COO_MM_ROWBUF
#undef NUO_SPARSE_CSR_MV
#undef NUO_SPARSE_CSR_MV_WHOLE
#undef NUO_SPARSE_CSR_MM

NUO_EXTERN_C_END

#endif
