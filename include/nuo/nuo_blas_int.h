/* Integer multiplies and the 8-bit integer matrix-vector product.

   nuo_blas_gemm_i16 and nuo_blas_gemm_i8u8:
     C := alpha*(op(A) + ao)*(op(B) + bo) + beta*C + co
   with A and B 16-bit signed (i16), or A signed and B unsigned bytes (i8u8);
   ao, bo single offsets of A's element type (signed); C column-major 32-bit
   signed; alpha, beta float; co one value ("F"), one per row of C ("C", m
   values) or one per column ("R", n values); any other offsetc letter adds no
   C offset. transa and transb "N", "T" or "C" ("C" = "T"), any case.
   Integer sums wrap modulo 2^32; only alpha and beta saturate (rounded to the
   nearest, halves away from zero, clamped to the 32-bit range; a NaN gives
   INT32_MIN); C offsets are added after that, wrapping. 8-bit products are
   summed in adjacent depth pairs clamped to 16 bits (pairs counted from the
   start of each depth block of at most 256: k <= 256 one block, 256 < k < 512
   two halves of ceil(k/2) and the rest, larger k blocks of 256), the unpaired
   last depth of a block unclamped; offsets are not clamped.
   Checked: transa 1, transb 2, m 4, n 5, k 6, lda 9, ldb 12, ldc 16; a bad
   argument is reported through xerbla and C is left untouched.

   Packing interface: *_pack_bytes gives the bytes a caller's buffer needs for
   a packed copy of A ("A") or B ("B"), 0 for another identifier; *_pack_copy
   copies op(A) (m x k, identifier "A") or op(B) (k x n, other identifiers) to
   dest column-major with leading dimension ldp (trans "N": the source is
   stored as op(X), other letters: stored transposed). nuo_blas_gemm_pack2_bytes
   is the size query for two-byte operands. None of these check arguments.

   nuo_blas_igemv8: y(i*incy) := alpha*(row i . x) + beta*y(i*incy), row i the
   k bytes at a + i*lda, x k bytes; matrix_unsigned != 0: unsigned matrix and
   signed x, else signed matrix and unsigned x. Pair sums clamped to 16 bits as
   above (pairs from position 0); alpha = 1 with beta 0 or 1 wraps, other
   scalars round and saturate. incy = 0 leaves the last row's result in y(0).
   Checked: m 3, k 4, lda 7 (>= max(1, k)), incy 14 (>= 0). Arguments 1, 2, 8,
   10, 11 and 15 are not read.

   Fortran convention: every argument by pointer (but the last of igemv8),
   integers 64-bit (nuo_int); Fortran's hidden letter lengths may follow the
   arguments and are never read; each name exported also with a trailing
   underscore. */
#ifndef NUO_BLAS_INT_H
#define NUO_BLAS_INT_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

#define NUO_INT_DECL2(ret, name, args) ret name args; ret name##_ args;

NUO_INT_DECL2(void, nuo_blas_gemm_i16,
              (const char *transa, const char *transb, const char *offsetc, const nuo_int *m,
               const nuo_int *n, const nuo_int *k, const float *alpha, const int16_t *a,
               const nuo_int *lda, const int16_t *ao, const int16_t *b, const nuo_int *ldb,
               const int16_t *bo, const float *beta, int32_t *c, const nuo_int *ldc,
               const int32_t *co))
NUO_INT_DECL2(void, nuo_blas_gemm_i8u8,
              (const char *transa, const char *transb, const char *offsetc, const nuo_int *m,
               const nuo_int *n, const nuo_int *k, const float *alpha, const int8_t *a,
               const nuo_int *lda, const int8_t *ao, const uint8_t *b, const nuo_int *ldb,
               const int8_t *bo, const float *beta, int32_t *c, const nuo_int *ldc,
               const int32_t *co))
NUO_INT_DECL2(nuo_int, nuo_blas_igemm16_pack_bytes,
              (const char *identifier, const nuo_int *m, const nuo_int *n, const nuo_int *k))
NUO_INT_DECL2(nuo_int, nuo_blas_igemm8_pack_bytes,
              (const char *identifier, const nuo_int *m, const nuo_int *n, const nuo_int *k))
NUO_INT_DECL2(void, nuo_blas_igemm16_pack_copy,
              (const char *identifier, const char *trans, const nuo_int *m, const nuo_int *n,
               const nuo_int *k, const void *unused, const int16_t *src, const nuo_int *ld,
               int16_t *dest, const nuo_int *ldp))
NUO_INT_DECL2(void, nuo_blas_igemm8_pack_copy,
              (const char *identifier, const char *trans, const nuo_int *m, const nuo_int *n,
               const nuo_int *k, const void *unused, const void *src, const nuo_int *ld,
               void *dest, const nuo_int *ldp))
NUO_INT_DECL2(nuo_int, nuo_blas_gemm_pack2_bytes,
              (const char *identifier, const nuo_int *m, const nuo_int *n, const nuo_int *k))
NUO_INT_DECL2(void, nuo_blas_igemv8,
              (const void *unused1, const void *unused2, const nuo_int *m, const nuo_int *k,
               const float *alpha, const void *a, const nuo_int *lda, const void *unused8,
               const void *x, const void *unused10, const void *unused11, const float *beta,
               int32_t *y, const nuo_int *incy, const void *unused15, int64_t matrix_unsigned))

#undef NUO_INT_DECL2

NUO_EXTERN_C_END

#endif
