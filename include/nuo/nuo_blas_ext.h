/* Multiply extensions of the dense BLAS layer.

   - Two-vector products: y1 := alpha*A*x1 + beta*y1 and y2 := alpha*A^T*x2 +
     beta*y2 (A^H in the complex precisions) with one pass over A.
   - Real-by-complex products: a real matrix A times complex vectors (gemv_rc)
     and complex matrices (gemm_rc); alpha, beta, x, y, B and C complex.
   - bfloat16 and half-precision multiplies, matrix-vector products and
     packing, computed in single precision.
   - Fixed-size kernel records: every parameter of one multiply fixed once, a
     kernel function applied to any number of array triples.

   Fortran convention: every argument by pointer, sizes, leading dimensions and
   increments 64-bit (nuo_int); Fortran's hidden letter lengths may follow the
   arguments and are never read. Each routine is exported under its plain name
   and with a trailing underscore. These routines check no argument and report
   nothing: sizes equal to 0 (or below 1 where stated) return at once; a work
   buffer that cannot be had is replaced by an unbuffered computation. */
#ifndef NUO_BLAS_EXT_H
#define NUO_BLAS_EXT_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* 16-bit element types: bfloat16 (the upper half of a binary32) and IEEE
   binary16. */
typedef uint16_t nuo_bf16;
typedef uint16_t nuo_f16;

#define NUO_EXT_DECL2(ret, name, args) ret name args; ret name##_ args;

/* ---- Two-vector matrix-vector products ---------------------------------- */
#define NUO_EXT_PAIR_DECL(name, T)                                                        \
  NUO_EXT_DECL2(void, name,                                                               \
                (const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,          \
                 const nuo_int *lda, const T *x1, const nuo_int *incx1, const T *x2,      \
                 const nuo_int *incx2, const T *beta, T *y1, const nuo_int *incy1, T *y2, \
                 const nuo_int *incy2))
NUO_EXT_PAIR_DECL(nuo_blas_sgemv_pair, float)
NUO_EXT_PAIR_DECL(nuo_blas_dgemv_pair, double)
NUO_EXT_PAIR_DECL(nuo_blas_cgemv_pair, nuo_complex8)
NUO_EXT_PAIR_DECL(nuo_blas_zgemv_pair, nuo_complex16)
#undef NUO_EXT_PAIR_DECL

/* ---- Real-by-complex products -------------------------------------------- */
/* y := alpha*op(A)*x + beta*y; trans "N"/"n" uses A, any other letter A^T. */
#define NUO_EXT_GEMV_RC_DECL(name, R, T)                                                    \
  NUO_EXT_DECL2(void, name,                                                                 \
                (const char *trans, const nuo_int *m, const nuo_int *n, const T *alpha,     \
                 const R *a, const nuo_int *lda, const T *x, const nuo_int *incx,           \
                 const T *beta, T *y, const nuo_int *incy))
NUO_EXT_GEMV_RC_DECL(nuo_blas_sgemv_rc, float, nuo_complex8)
NUO_EXT_GEMV_RC_DECL(nuo_blas_dgemv_rc, double, nuo_complex16)
#undef NUO_EXT_GEMV_RC_DECL

/* C := alpha*op(A)*op(B) + beta*C with a real A; transa "N" or transpose,
   transb "N", "T" or any other letter for the conjugate transpose. */
#define NUO_EXT_GEMM_RC_DECL(name, R, T)                                                     \
  NUO_EXT_DECL2(void, name,                                                                  \
                (const char *transa, const char *transb, const nuo_int *m, const nuo_int *n, \
                 const nuo_int *k, const T *alpha, const R *a, const nuo_int *lda,           \
                 const T *b, const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc))
NUO_EXT_GEMM_RC_DECL(nuo_blas_sgemm_rc, float, nuo_complex8)
NUO_EXT_GEMM_RC_DECL(nuo_blas_dgemm_rc, double, nuo_complex16)
#undef NUO_EXT_GEMM_RC_DECL

/* ---- bfloat16 ------------------------------------------------------------- */
/* The third, tenth and thirteenth arguments are not read. */
NUO_EXT_DECL2(void, nuo_blas_gemm_bf16,
              (const char *transa, const char *transb, const void *unused3, const nuo_int *m,
               const nuo_int *n, const nuo_int *k, const float *alpha, const nuo_bf16 *a,
               const nuo_int *lda, const void *unused10, const nuo_bf16 *b, const nuo_int *ldb,
               const void *unused13, const float *beta, float *c, const nuo_int *ldc))
NUO_EXT_DECL2(void, nuo_blas_gemm_bf16_unbuffered,
              (const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
               const nuo_int *k, const float *alpha, const nuo_bf16 *a, const nuo_int *lda,
               const nuo_bf16 *b, const nuo_int *ldb, const float *beta, float *c,
               const nuo_int *ldc))
/* identifier "A" packs op(A) (m x k), any other letter op(B) (k x n); the
   sixth argument is not read. */
NUO_EXT_DECL2(void, nuo_blas_gemm_bf16_pack,
              (const char *identifier, const char *trans, const nuo_int *m, const nuo_int *n,
               const nuo_int *k, const void *unused6, const nuo_bf16 *src, const nuo_int *ld,
               nuo_bf16 *dest, const nuo_int *ldp))
NUO_EXT_DECL2(void, nuo_blas_gemv_bf16,
              (const char *trans, const nuo_int *m, const nuo_int *n, const float *alpha,
               const nuo_bf16 *a, const nuo_int *lda, const nuo_bf16 *x, const nuo_int *incx,
               const float *beta, float *y, const nuo_int *incy))

/* ---- Half precision ------------------------------------------------------- */
/* Widening is exact; narrowing truncates toward zero (65504 up to 65536
   excluded give 65504), keeps the sign, turns NaN into a quiet NaN. */
float nuo_f16_to_f32(nuo_f16 h);
nuo_f16 nuo_f32_to_f16(float f);
NUO_EXT_DECL2(void, nuo_blas_gemm_f16,
              (const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
               const nuo_int *k, const nuo_f16 *alpha, const nuo_f16 *a, const nuo_int *lda,
               const nuo_f16 *b, const nuo_int *ldb, const nuo_f16 *beta, nuo_f16 *c,
               const nuo_int *ldc))
NUO_EXT_DECL2(void, nuo_blas_gemm_f16_unbuffered,
              (const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
               const nuo_int *k, const nuo_f16 *alpha, const nuo_f16 *a, const nuo_int *lda,
               const nuo_f16 *b, const nuo_int *ldb, const nuo_f16 *beta, nuo_f16 *c,
               const nuo_int *ldc))
/* Stores alpha*op(A) or alpha*op(B); alpha = 1 copies the bits. */
NUO_EXT_DECL2(void, nuo_blas_gemm_f16_pack,
              (const char *identifier, const char *trans, const nuo_int *m, const nuo_int *n,
               const nuo_int *k, const nuo_f16 *alpha, const nuo_f16 *src, const nuo_int *ld,
               nuo_f16 *dest, const nuo_int *ldp))
NUO_EXT_DECL2(void, nuo_blas_gemv_f16,
              (const char *trans, const nuo_int *m, const nuo_int *n, const nuo_f16 *alpha,
               const nuo_f16 *a, const nuo_int *lda, const nuo_f16 *x, const nuo_int *incx,
               const nuo_f16 *beta, nuo_f16 *y, const nuo_int *incy))

/* ---- Fixed-size kernel records --------------------------------------------
   Create (status 1; 2 and a null record when memory is short), get the kernel,
   call it with (record, a, b, c) any number of times, delete. Layout "R"/"r"
   makes the kernel pass b in gemm's A position and a in its B position. The
   "nolayout" creators read their first letter case-sensitively: "O", "U", "V"
   give row-major with transa "N", "T", "C"; any other letter column-major
   with that letter as transa. */
#define NUO_EXT_KERNREC_DECL(p, T)                                                             \
  typedef struct nuo_gemm_kernrec_##p nuo_gemm_kernrec_##p;                                    \
  typedef void (*nuo_gemm_kernrec_fn_##p)(const nuo_gemm_kernrec_##p *rec, const T *a,         \
                                           const T *b, T *c);                                  \
  int32_t nuo_gemm_kernrec_new_##p(nuo_gemm_kernrec_##p **rec, const char *layout,             \
                                   const char *transa, const char *transb, const nuo_int *m,   \
                                   const nuo_int *n, const nuo_int *k, const T *alpha,         \
                                   const nuo_int *lda, const nuo_int *ldb, const T *beta,      \
                                   const nuo_int *ldc);                                        \
  int32_t nuo_gemm_kernrec_new_##p##_nolayout(nuo_gemm_kernrec_##p **rec, const char *transa,  \
                                              const char *transb, const nuo_int *m,            \
                                              const nuo_int *n, const nuo_int *k,              \
                                              const T *alpha, const nuo_int *lda,              \
                                              const nuo_int *ldb, const T *beta,               \
                                              const nuo_int *ldc);                             \
  nuo_gemm_kernrec_fn_##p nuo_gemm_kernrec_kernel_##p(const nuo_gemm_kernrec_##p *rec); \
  void nuo_gemm_kernrec_fallback_##p(const nuo_gemm_kernrec_##p *rec, const T *a, const T *b,  \
                                     T *c);                                                    \
  NUO_EXT_DECL2(void, nuo_gemm_kernrec_gemm_##p,                                               \
                (const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,   \
                 const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda, const T *b, \
                 const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc))
NUO_EXT_KERNREC_DECL(c, nuo_complex8)
NUO_EXT_KERNREC_DECL(d, double)
NUO_EXT_KERNREC_DECL(s, float)
NUO_EXT_KERNREC_DECL(z, nuo_complex16)
#undef NUO_EXT_KERNREC_DECL

/* One delete for the records of every precision; null is accepted. Returns 0. */
int32_t nuo_gemm_kernrec_delete(void *rec);

#undef NUO_EXT_DECL2

NUO_EXTERN_C_END

/* The get-kernel routine under one name for every record type (null for a
   null record). */
#ifdef __cplusplus
inline nuo_gemm_kernrec_fn_c nuo_gemm_kernrec_kernel(const nuo_gemm_kernrec_c *r) {
  return nuo_gemm_kernrec_kernel_c(r);
}
inline nuo_gemm_kernrec_fn_d nuo_gemm_kernrec_kernel(const nuo_gemm_kernrec_d *r) {
  return nuo_gemm_kernrec_kernel_d(r);
}
inline nuo_gemm_kernrec_fn_s nuo_gemm_kernrec_kernel(const nuo_gemm_kernrec_s *r) {
  return nuo_gemm_kernrec_kernel_s(r);
}
inline nuo_gemm_kernrec_fn_z nuo_gemm_kernrec_kernel(const nuo_gemm_kernrec_z *r) {
  return nuo_gemm_kernrec_kernel_z(r);
}
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define nuo_gemm_kernrec_kernel(r)                                             \
  _Generic((r), nuo_gemm_kernrec_c *: nuo_gemm_kernrec_kernel_c,              \
           const nuo_gemm_kernrec_c *: nuo_gemm_kernrec_kernel_c,             \
           nuo_gemm_kernrec_d *: nuo_gemm_kernrec_kernel_d,                   \
           const nuo_gemm_kernrec_d *: nuo_gemm_kernrec_kernel_d,             \
           nuo_gemm_kernrec_s *: nuo_gemm_kernrec_kernel_s,                   \
           const nuo_gemm_kernrec_s *: nuo_gemm_kernrec_kernel_s,             \
           nuo_gemm_kernrec_z *: nuo_gemm_kernrec_kernel_z,                   \
           const nuo_gemm_kernrec_z *: nuo_gemm_kernrec_kernel_z)(r)
#endif

#endif
