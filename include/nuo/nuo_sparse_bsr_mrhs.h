/* Multi-column BSR product kernels, single complex (c), double (d) and single
   (s), exported as they are (plain name and trailing underscore). Each adds
   alpha times a product of part of a square BSR matrix A with a dense X of
   nrhs columns into Y over a range of block rows; Y is never scaled or
   cleared (a driver applies beta first), nothing is checked, allocated or
   reported. Every argument is passed by pointer; integers are 64-bit.

   Common arguments (positions 2..14 of the one-option kernels, 4..16 of the
   three-option kernels): block_rows, nrhs, block_size (lb), alpha, values,
   block_col, row_begin, row_end, x, ldx, y, ldy, index_base.
   - Block row i (from 0) holds the blocks at positions row_begin[i] -
     row_begin[0] ... row_end[i] - row_begin[0] - 1 of values (lb x lb each,
     stored by rows) and block_col (both passed advanced to the range); a
     block's block column is block_col[k] - index_base.
   - X and Y by rows: (r, j) at x[r*ldx + j]; with nrhs = 1 element r is x[r]
     and ldx, ldy are not read.
   - A range r0 ... of a larger matrix: arrays, x and y advanced, index_base
     raised by r0, so that triangle tests keep the whole matrix's numbering
     (a raised index_base may address rows before x and y, which the caller
     advanced).
   - block_rows < 1 returns without reading; block_size or nrhs < 1 writes
     nothing. Options are matched by exact value.
   Kernels:
     nuo_sparse_{c,d,s}bsr_mrhs_diag(diag, ...): diag = 1 the diagonals of the
       diagonal blocks (each such block in turn), otherwise the identity.
     nuo_sparse_{c,d,s}bsr_mrhs_gen(op, ...): op 1 A, 0 A^T (into the rows of
       the block columns), 2 A^H (c; d and s as 0), other values nothing.
     nuo_sparse_{c,d,s}bsr_mrhs_skew(lower, ...): T - T^T with T the strict
       lower (lower = 1) or upper block triangle; no conjugation.
     nuo_sparse_{c,d,s}bsr_mrhs_sym(op, lower, diag, ...) and
     nuo_sparse_cbsr_mrhs_herm(op, lower, diag, ...): one stored triangle
       mirrored; diag != 0 adds the stored diagonal, 0 none (no unit
       diagonal is ever added); op 0..2 as listed below, others nothing.
       c sym: 0, 1 as stored, 2 conjugated; herm: 0 T + D + T^H, 1 conj(T) +
       D + T^T, 2 conj(T) + conj(D) + T^H; d, s: every op the same.
     nuo_sparse_{c,d}bsr_mrhs_tri(no_trans, lower, diag, ...): the block
       triangle (no_trans = 1) or its transpose (never conjugated); diag = 1
       the stored diagonal, otherwise a unit term added once per stored
       diagonal block (none in a block row without one, twice for a
       duplicate).
   Rounding: every product and sum is rounded on its own; the kernels fix
   where alpha enters each product and how the vector path (nrhs = 1) groups
   its column and row sums, by member. */
#ifndef NUO_SPARSE_BSR_MRHS_H
#define NUO_SPARSE_BSR_MRHS_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

#define NUO_SPARSE_BSRM_TAIL(E)                                                                          \
  const nuo_int *block_rows, const nuo_int *nrhs, const nuo_int *block_size, const E *alpha,            \
      const E *values, const nuo_int *block_col, const nuo_int *row_begin, const nuo_int *row_end,       \
      const E *x, const nuo_int *ldx, E *y, const nuo_int *ldy, const nuo_int *index_base
#define NUO_SPARSE_BSRM1(name, E)                                    \
  void name(const nuo_int *option, NUO_SPARSE_BSRM_TAIL(E));         \
  void name##_(const nuo_int *option, NUO_SPARSE_BSRM_TAIL(E));
#define NUO_SPARSE_BSRM3(name, E)                                                                     \
  void name(const nuo_int *option1, const nuo_int *option2, const nuo_int *option3,                  \
            NUO_SPARSE_BSRM_TAIL(E));                                                                 \
  void name##_(const nuo_int *option1, const nuo_int *option2, const nuo_int *option3,               \
               NUO_SPARSE_BSRM_TAIL(E));

NUO_SPARSE_BSRM1(nuo_sparse_cbsr_mrhs_diag, nuo_complex8)
NUO_SPARSE_BSRM1(nuo_sparse_dbsr_mrhs_diag, double)
NUO_SPARSE_BSRM1(nuo_sparse_sbsr_mrhs_diag, float)
NUO_SPARSE_BSRM1(nuo_sparse_cbsr_mrhs_gen, nuo_complex8)
NUO_SPARSE_BSRM1(nuo_sparse_dbsr_mrhs_gen, double)
NUO_SPARSE_BSRM1(nuo_sparse_sbsr_mrhs_gen, float)
NUO_SPARSE_BSRM1(nuo_sparse_cbsr_mrhs_skew, nuo_complex8)
NUO_SPARSE_BSRM1(nuo_sparse_dbsr_mrhs_skew, double)
NUO_SPARSE_BSRM1(nuo_sparse_sbsr_mrhs_skew, float)
NUO_SPARSE_BSRM3(nuo_sparse_cbsr_mrhs_sym, nuo_complex8)
NUO_SPARSE_BSRM3(nuo_sparse_cbsr_mrhs_herm, nuo_complex8)
NUO_SPARSE_BSRM3(nuo_sparse_dbsr_mrhs_sym, double)
NUO_SPARSE_BSRM3(nuo_sparse_sbsr_mrhs_sym, float)
NUO_SPARSE_BSRM3(nuo_sparse_cbsr_mrhs_tri, nuo_complex8)
NUO_SPARSE_BSRM3(nuo_sparse_dbsr_mrhs_tri, double)

NUO_EXTERN_C_END

#endif
