/* Matrix copy and transposition: scaled copies, transpositions and
   conjugations in place and out of place, the scaled matrix add, and their
   strided and grouped batches, in four precisions (suffix c single complex,
   d double, s single, z double complex).

   By-value convention: letters, sizes and scale factors by value; nothing is
   returned or reported. Letters are compared ignoring case. ordering 'R' makes
   the lines rows (element (i, j) at i*ld + j), 'C' columns (at j*ld + i).
   op 'N' none, 'T' transpose, 'R' conjugate, 'C' conjugate transpose (in the
   real precisions 'R' acts as 'N' and 'C' as 'T'). rows and cols are the shape
   of op's input; sizes, leading dimensions, element strides, batch distances
   and counts are unsigned 64-bit numbers of elements. A zero size, a zero
   count, a letter outside these sets returns without touching memory, with
   one exception: the scaled add (nuo_matadd_* and its batch) takes any
   ordering other than 'C' as 'R' and writes C. Leading dimensions and
   pointers are the caller's to make right.

   Grouped batches: group g (0 <= g < groups) has its own letters ordering[g]
   and op[g], sizes rows[g] and cols[g], scale factor alpha[g] and leading
   dimensions; it holds group_size[g] matrices, whose addresses stand in one
   pointer array in group order (all matrices of group 0, then those of group
   1, ...). The last argument is reserved and not read. */
#ifndef NUO_MATCOPY_H
#define NUO_MATCOPY_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

#define NUO_MATCOPY_DECL(x, T)                                                                                      \
  /* AB := alpha*op(AB) in place; lda describes AB before the call, ldb after it. */                              \
  void nuo_matcopy_inplace_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, T *ab,               \
                               uint64_t lda, uint64_t ldb);                                                         \
  void nuo_matcopy_inplace_batch_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, T *ab,         \
                                     uint64_t lda, uint64_t ldb, uint64_t dist_ab, uint64_t count);                \
  void nuo_matcopy_inplace_groups_##x(const char *ordering, const char *op, const uint64_t *rows,                  \
                                      const uint64_t *cols, const T *alpha, T *const *ab, const uint64_t *lda,     \
                                      const uint64_t *ldb, uint64_t groups, const uint64_t *group_size,            \
                                      int32_t reserved);                                                            \
  /* C := alpha*op(A) + beta*op(B); rows and cols are the shape of C. */                                          \
  void nuo_matadd_##x(char ordering, char transa, char transb, uint64_t rows, uint64_t cols, T alpha, const T *a,  \
                      uint64_t lda, T beta, const T *b, uint64_t ldb, T *c, uint64_t ldc);                          \
  void nuo_matadd_batch_##x(char ordering, char transa, char transb, uint64_t rows, uint64_t cols, T alpha,        \
                            const T *a, uint64_t lda, uint64_t dist_a, T beta, const T *b, uint64_t ldb,            \
                            uint64_t dist_b, T *c, uint64_t ldc, uint64_t dist_c, uint64_t count);                  \
  /* B := alpha*op(A); the two-stride form reads element j of a line at j*stridea. */                             \
  void nuo_matcopy_outplace_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a,         \
                                uint64_t lda, T *b, uint64_t ldb);                                                  \
  void nuo_matcopy_outplace2_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a,        \
                                 uint64_t lda, uint64_t stridea, T *b, uint64_t ldb, uint64_t strideb);             \
  void nuo_matcopy_kernel_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a,           \
                              uint64_t lda, uint64_t stridea, T *b, uint64_t ldb, uint64_t strideb);                \
  void nuo_matcopy_outplace_batch_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a,   \
                                      uint64_t lda, uint64_t dist_a, T *b, uint64_t ldb, uint64_t dist_b,           \
                                      uint64_t count);                                                              \
  void nuo_matcopy_outplace_groups_##x(const char *ordering, const char *op, const uint64_t *rows,                 \
                                       const uint64_t *cols, const T *alpha, const T *const *a,                     \
                                       const uint64_t *lda, T *const *b, const uint64_t *ldb, uint64_t groups,      \
                                       const uint64_t *group_size, int32_t reserved);

NUO_MATCOPY_DECL(c, nuo_complex8)
NUO_MATCOPY_DECL(d, double)
NUO_MATCOPY_DECL(s, float)
NUO_MATCOPY_DECL(z, nuo_complex16)
#undef NUO_MATCOPY_DECL

NUO_EXTERN_C_END

#endif
