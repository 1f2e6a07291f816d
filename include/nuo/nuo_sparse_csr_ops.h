/* Operations on single-complex CSR matrices: sums, products, transposed
   products, the row sort, skyline kernels, a dense update and scalar
   routines. Exported under the plain name and with a trailing underscore;
   every argument is passed by pointer, integers are 64-bit (nuo_int).

   CSR storage here: a value array (nuo_complex8), a column index array and a
   row pointer array of rows + 1 entries; row q holds the positions ptr(q) ...
   ptr(q+1) - 1 of the value and column arrays, positions and columns counted
   from 1. Nothing drops an entry because its value is zero, except the dense
   transposed product (below).

   Request protocol of the sums and products (`request`):
     0  one pass: columns, values and row pointers, each entry's position
        compared with *capacity first; on overflow the routine stops with the
        row in *status (entries placed so far stay, the row's end pointer is
        not written);
     1  count: c_ptr(q+1) receives the number of entries of row q, not summed
        (the caller sets c_ptr(first) and forms running sums);
     2  fill: row q is written from position c_ptr(q); c_ptr is not written
        and capacity is not checked.
   *status: 0 on success, a positive row on overflow, -1 (or -3, see below)
   when work memory cannot be had. Work memory comes from the service
   layer's scratch allocator and is released before return on every path.

   Products of single-complex values are (a.re*b.re - a.im*b.im, a.re*b.im +
   a.im*b.re) with each real product and sum rounded to single, no fused
   multiply-add; a product added to a value is formed first. */
#ifndef NUO_SPARSE_CSR_OPS_H
#define NUO_SPARSE_CSR_OPS_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

#define NUO_SPARSE_CSR_OPS_DECL(ret, name, args) \
  ret name args;                                 \
  ret name##_ args;

/* C := A + beta*B over rows first ... last, numbered 1 ... count within the
   pointer arrays passed (element 1 of a_ptr, b_ptr and c_ptr describes row
   first). Rows are merged and must hold ascending columns; sort_option 1
   sorts each row of A just before it is merged, 2 each row of B, 3 both
   (requests 0 and 1 only). The pattern of C is the union of both patterns for
   every beta. Request 0 sets c_ptr(1) = 1 and places entries from position 1;
   overflow reports the row within the range (1 for the row first). Other
   request codes write nothing. */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_ccsr_add,
                        (const nuo_int *first, const nuo_int *last, const nuo_int *request,
                         const nuo_int *sort_option, nuo_complex8 *a_val, nuo_int *a_col, const nuo_int *a_ptr,
                         const nuo_complex8 *beta, nuo_complex8 *b_val, nuo_int *b_col, const nuo_int *b_ptr,
                         nuo_complex8 *c_val, nuo_int *c_col, nuo_int *c_ptr, const nuo_int *capacity,
                         nuo_int *status))

/* C := A + beta*B^T for A (m x n), B (n x m), C (m x n), all m rows, in
   blocks of `block` rows (below 1 counts as 1). Sort option 2 or 3 sorts all
   rows of B once, 1 or 3 the rows of A block by block (requests 0 and 1). B's
   rows must hold ascending columns. Overflow reports the absolute row; -1 when
   a work array cannot be had. The first argument is not read. */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_ccsr_add_trans,
                        (const void *unused, const nuo_int *m, const nuo_int *n, const nuo_int *request,
                         const nuo_int *sort_option, nuo_complex8 *a_val, nuo_int *a_col, const nuo_int *a_ptr,
                         const nuo_complex8 *beta, nuo_complex8 *b_val, nuo_int *b_col, const nuo_int *b_ptr,
                         nuo_complex8 *c_val, nuo_int *c_col, nuo_int *c_ptr, const nuo_int *capacity,
                         const nuo_int *block, nuo_int *status))

/* C := A*B over rows first ... last of A and C (numbered as the caller does),
   n the columns of B and C. Rows of A and B in any order; each row of C lists
   its columns in the order the product first meets them; contributions add
   in the order of A's entries, then B's. Request 0 starts at position
   *offset + 1 (c_ptr(first) := *offset + 1); a null capacity counts as 0.
   Codes other than 0 and 1 fill. Arguments 5 and 17 are not read. */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_ccsr_multiply,
                        (const nuo_int *first, const nuo_int *last, const nuo_int *n, const nuo_int *request,
                         const void *unused5, const nuo_complex8 *a_val, const nuo_int *a_col,
                         const nuo_int *a_ptr, const nuo_complex8 *b_val, const nuo_int *b_col,
                         const nuo_int *b_ptr, nuo_complex8 *c_val, nuo_int *c_col, nuo_int *c_ptr,
                         const nuo_int *capacity, const nuo_int *offset, const void *unused17, nuo_int *status))

/* C := A^T*B (A^H*B when *conj is 1) for A (m x k), B (m x n), C (k x n),
   without forming the whole transpose: blocks of `block` rows of C (below 1
   counts as 1; the last block takes the remainder and may be longer), each
   block of A^T built as a small CSR matrix and multiplied by B as
   nuo_sparse_ccsr_multiply does. A's rows must hold ascending columns. A
   sort_option of 0 ... 3 sorts the rows of C. *pass_hint comes back no larger
   than the number of blocks; request 0 with a hint of at least 4 and more
   than 8000 rows of A counts and fills each block (two passes), checking the
   capacity in between. Overflow reports the row within its block; -1 when
   work memory fails, -3 when the block's value array does. */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_ccsr_multiply_trans,
                        (const nuo_int *conj, const nuo_int *m, const nuo_int *k, const nuo_int *n,
                         const nuo_int *request, const nuo_int *sort_option, const nuo_int *block,
                         const nuo_complex8 *a_val, const nuo_int *a_col, const nuo_int *a_ptr,
                         const nuo_complex8 *b_val, const nuo_int *b_col, const nuo_int *b_ptr,
                         nuo_complex8 *c_val, nuo_int *c_col, nuo_int *c_ptr, const nuo_int *capacity,
                         nuo_int *pass_hint, nuo_int *status))

/* The same product through a dense block of n x `block` elements: blocks of
   `block` rows of C (the last one shorter), entries that are exactly zero
   dropped, each row in ascending column order. Requests 0 and 2 write values
   (both write the row pointers; request 0 checks the capacity, a null one
   counting as 0, and reports one more than the row being built); any other
   code counts entries of the pattern (zeros included) into complete row
   pointers. A's rows must hold ascending columns. -1 when work memory
   fails. */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_ccsr_multiply_trans_dense,
                        (const nuo_int *conj, const nuo_int *m, const nuo_int *k, const nuo_int *n,
                         const nuo_int *request, const nuo_int *block, const nuo_complex8 *a_val,
                         const nuo_int *a_col, const nuo_int *a_ptr, const nuo_complex8 *b_val,
                         const nuo_int *b_col, const nuo_int *b_ptr, nuo_complex8 *c_val, nuo_int *c_col,
                         nuo_int *c_ptr, const nuo_int *capacity, nuo_int *status))

/* Product of two CSR matrices into a dense column-major C (ldc), no alpha
   or beta; a nonzero *conj conjugates A's values. Rows of A and B in any
   order, repeated columns add.
   _dense:   C(first:last, 1:n) := op(A)(first:last, :)*B; last < first writes
             nothing.
   _dense_t: C(1:mc, 1:n) := A^T*B (A^H*B) for A and B of ma rows. */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_ccsr_multiply_dense,
                        (const nuo_int *conj, const nuo_int *first, const nuo_int *last, const nuo_int *n,
                         const nuo_complex8 *a_val, const nuo_int *a_col, const nuo_int *a_ptr,
                         const nuo_complex8 *b_val, const nuo_int *b_col, const nuo_int *b_ptr, nuo_complex8 *c,
                         const nuo_int *ldc))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_ccsr_multiply_dense_t,
                        (const nuo_int *conj, const nuo_int *ma, const nuo_int *mc, const nuo_int *n,
                         const nuo_complex8 *a_val, const nuo_int *a_col, const nuo_int *a_ptr,
                         const nuo_complex8 *b_val, const nuo_int *b_col, const nuo_int *b_ptr, nuo_complex8 *c,
                         const nuo_int *ldc))

/* Row sort: rows first ... last put in ascending column order, the values
   moving with their columns (not stable for repeated columns). With first = 1
   and ptr(1) = 0 the pointers count from 0. nuo_sparse_sort_range sorts
   positions lo ... hi (from 1) of col, moving val along. */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_csr_sort_rows,
                        (const nuo_int *first, const nuo_int *last, const nuo_int *ptr, nuo_int *col,
                         nuo_complex8 *val))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_sort_range,
                        (nuo_int *col, const nuo_int *lo, const nuo_int *hi, nuo_complex8 *val))

/* Skyline storage of a lower triangle L: row i keeps one segment from its
   first stored column to the diagonal, of length sky_ptr(i+1) - sky_ptr(i),
   at positions relative to sky_ptr(1). Row mode (orient_a and orient_b both
   zero or both nonzero) applies L, column mode L^T. *diag = 0 leaves the
   stored diagonal out. Dense b, c column-major. The products add to c:
     _mm_tri:      c += alpha*op(L)*b
     _mm_antisym:  c += alpha*(L0 - L0^T)*b (row mode), alpha*(L0^T - L0)*b
                   (column mode), L0 the strictly lower part
     _mm_sym:      c += alpha*(L + L0^T)*b
   _sv_tri solves op(L)*z = x in place (unit diagonal when *diag = 0). The
   unnamed second (first for _mm_sym) argument is not read. */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_csky_mm_tri,
                        (const nuo_int *orient_a, const void *unused, const nuo_int *m, const nuo_int *ncols,
                         const nuo_int *orient_b, const nuo_int *diag, const nuo_complex8 *alpha,
                         const nuo_complex8 *sky_val, const nuo_int *sky_ptr, const nuo_complex8 *b,
                         const nuo_int *ldb, nuo_complex8 *c, const nuo_int *ldc))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_csky_mm_antisym,
                        (const nuo_int *orient_a, const void *unused, const nuo_int *m, const nuo_int *ncols,
                         const nuo_int *orient_b, const nuo_complex8 *alpha, const nuo_complex8 *sky_val,
                         const nuo_int *sky_ptr, const nuo_complex8 *b, const nuo_int *ldb, nuo_complex8 *c,
                         const nuo_int *ldc))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_csky_mm_sym,
                        (const void *unused, const nuo_int *m, const nuo_int *ncols, const nuo_int *diag,
                         const nuo_complex8 *alpha, const nuo_complex8 *sky_val, const nuo_int *sky_ptr,
                         const nuo_complex8 *b, const nuo_int *ldb, nuo_complex8 *c, const nuo_int *ldc))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_csky_sv_tri,
                        (const nuo_int *orient_a, const void *unused, const nuo_int *orient_b,
                         const nuo_int *diag, const nuo_int *n, const nuo_complex8 *sky_val,
                         const nuo_int *sky_ptr, nuo_complex8 *x))

/* c := beta*c + a (m x n, column-major); a zero beta (both parts equal to 0)
   copies a without reading c. */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_cscale_dense,
                        (const nuo_int *m, const nuo_int *n, nuo_complex8 *c, const nuo_int *ldc,
                         const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *beta))

/* Scalar routines: one (p := 1), negate (sign bits flipped, zeros and NaN
   included), is_nonzero (flag := 1 when a part is nonzero or NaN, else 0). */
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_one_s, (float *p))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_one_d, (double *p))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_one_c, (nuo_complex8 *p))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_one_z, (nuo_complex16 *p))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_negate_s, (float *p))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_negate_d, (double *p))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_negate_c, (nuo_complex8 *p))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_negate_z, (nuo_complex16 *p))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_is_nonzero_s, (const float *p, nuo_int *flag))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_is_nonzero_d, (const double *p, nuo_int *flag))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_is_nonzero_c, (const nuo_complex8 *p, nuo_int *flag))
NUO_SPARSE_CSR_OPS_DECL(void, nuo_sparse_is_nonzero_z, (const nuo_complex16 *p, nuo_int *flag))

#undef NUO_SPARSE_CSR_OPS_DECL

NUO_EXTERN_C_END

#endif
