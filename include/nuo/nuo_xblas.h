/* Extended- and mixed-precision matrix-vector products: general (gemv), band
   (gbmv), symmetric (symv) and Hermitian (hemv), each also in a form that
   takes x as the unevaluated sum of a head and a tail vector (gemv2, gbmv2,
   symv2, hemv2), in four precisions (s, d, c, z; hemv in c and z).

   By-value binding: order first, options and the precision mode as 32-bit
   enumerations (the constants below), sizes, band widths, leading dimension
   and increments as 64-bit integers, real scalars by value, complex scalars
   and complex arrays as pointers to (real, imaginary) pairs, prec last.

   prec chooses the internal precision: blas_prec_single (float arithmetic for
   s and c, double for d and z), blas_prec_double and blas_prec_indigenous
   (double arithmetic, floats widened first), blas_prec_extra (double-double
   arithmetic, one rounding per stored element). Every operation order is
   fixed, so results are reproducible bit for bit.

   A bad argument is reported to the library's argument-error reporter with
   the routine's name, minus the argument's position and a value, and the
   routine returns without writing y. Which arguments each routine checks,
   in which order, and the silent returns that come before the checks differ
   between the families (gemv: n = 0 is an error, m = 0 is not; gbmv: order
   and trans are checked, alpha = 0 with beta = 1 returns after the checks;
   symv and hemv: n <= 0 and alpha = 0 with beta = 1 return silently before
   them, a short lda is reported with the value n). An invalid prec returns
   silently except in BLAS_chemv_x and BLAS_zhemv_x, which report it at
   position 12.

   The nuo_xblas_f77_ forms take every argument by pointer (no order: they
   always use column-major storage), for Fortran callers; each is exported
   also with a trailing underscore. */
#ifndef NUO_XBLAS_H
#define NUO_XBLAS_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

enum blas_order_type { blas_rowmajor = 101, blas_colmajor = 102 };
enum blas_trans_type { blas_no_trans = 111, blas_trans = 112, blas_conj_trans = 113 };
enum blas_uplo_type { blas_upper = 121, blas_lower = 122 };
enum blas_prec_type {
  blas_prec_single = 211,
  blas_prec_double = 212,
  blas_prec_indigenous = 213,
  blas_prec_extra = 214
};

/* Per precision letter: the array element type (T), the by-value scalar type
   (S) and the type of a pointer to a scalar (SP). Complex data are pairs of
   float (c) or double (z), passed as untyped pointers. */
#define NUO_XBLAS_T_s float
#define NUO_XBLAS_T_d double
#define NUO_XBLAS_T_c void
#define NUO_XBLAS_T_z void
#define NUO_XBLAS_S_s float
#define NUO_XBLAS_S_d double
#define NUO_XBLAS_S_c const void *
#define NUO_XBLAS_S_z const void *
#define NUO_XBLAS_SP_s const float *
#define NUO_XBLAS_SP_d const double *
#define NUO_XBLAS_SP_c const void *
#define NUO_XBLAS_SP_z const void *
#define NUO_XBLAS_T(x) NUO_XBLAS_T_##x
#define NUO_XBLAS_S(x) NUO_XBLAS_S_##x
#define NUO_XBLAS_SP(x) NUO_XBLAS_SP_##x

/* ---- By-value routines ------------------------------------------------------- */
/* y := alpha*op(A)*x + beta*y, A m-by-n general. */
#define NUO_XBLAS_GEMV_DECL(x)                                                                                   \
  void BLAS_##x##gemv_x(int32_t order, int32_t trans, int64_t m, int64_t n, NUO_XBLAS_S(x) alpha,                \
                        const NUO_XBLAS_T(x) *a, int64_t lda, const NUO_XBLAS_T(x) *xv, int64_t incx,            \
                        NUO_XBLAS_S(x) beta, NUO_XBLAS_T(x) *y, int64_t incy, int32_t prec);                     \
  void BLAS_##x##gemv2_x(int32_t order, int32_t trans, int64_t m, int64_t n, NUO_XBLAS_S(x) alpha,               \
                         const NUO_XBLAS_T(x) *a, int64_t lda, const NUO_XBLAS_T(x) *head_x,                     \
                         const NUO_XBLAS_T(x) *tail_x, int64_t incx, NUO_XBLAS_S(x) beta, NUO_XBLAS_T(x) *y,     \
                         int64_t incy, int32_t prec);
/* y := alpha*op(A)*x + beta*y, A m-by-n band with kl sub- and ku
   superdiagonals in band storage (lda >= kl + ku + 1). */
#define NUO_XBLAS_GBMV_DECL(x)                                                                                   \
  void BLAS_##x##gbmv_x(int32_t order, int32_t trans, int64_t m, int64_t n, int64_t kl, int64_t ku,             \
                        NUO_XBLAS_S(x) alpha, const NUO_XBLAS_T(x) *a, int64_t lda, const NUO_XBLAS_T(x) *xv,    \
                        int64_t incx, NUO_XBLAS_S(x) beta, NUO_XBLAS_T(x) *y, int64_t incy, int32_t prec);       \
  void BLAS_##x##gbmv2_x(int32_t order, int32_t trans, int64_t m, int64_t n, int64_t kl, int64_t ku,            \
                         NUO_XBLAS_S(x) alpha, const NUO_XBLAS_T(x) *a, int64_t lda,                             \
                         const NUO_XBLAS_T(x) *head_x, const NUO_XBLAS_T(x) *tail_x, int64_t incx,               \
                         NUO_XBLAS_S(x) beta, NUO_XBLAS_T(x) *y, int64_t incy, int32_t prec);
/* y := alpha*A*x + beta*y, A n-by-n symmetric (hemv: Hermitian), the uplo
   triangle stored. */
#define NUO_XBLAS_SYMV_DECL(x, name)                                                                             \
  void BLAS_##x##name##_x(int32_t order, int32_t uplo, int64_t n, NUO_XBLAS_S(x) alpha, const NUO_XBLAS_T(x) *a, \
                          int64_t lda, const NUO_XBLAS_T(x) *xv, int64_t incx, NUO_XBLAS_S(x) beta,              \
                          NUO_XBLAS_T(x) *y, int64_t incy, int32_t prec);                                        \
  void BLAS_##x##name##2_x(int32_t order, int32_t uplo, int64_t n, NUO_XBLAS_S(x) alpha,                         \
                           const NUO_XBLAS_T(x) *a, int64_t lda, const NUO_XBLAS_T(x) *head_x,                   \
                           const NUO_XBLAS_T(x) *tail_x, int64_t incx, NUO_XBLAS_S(x) beta, NUO_XBLAS_T(x) *y,   \
                           int64_t incy, int32_t prec);

/* ---- Fortran-callable forms: every argument by pointer, order column-major;
   each declared as name and name_ ------------------------------------------------ */
#define NUO_XBLAS_F77_PAIR(name, args) void name args; void name##_ args;
#define NUO_XBLAS_F77_GEMV_DECL(x)                                                                               \
  NUO_XBLAS_F77_PAIR(nuo_xblas_f77_##x##gemv_x,                                                                  \
                     (const int32_t *trans, const int64_t *m, const int64_t *n, NUO_XBLAS_SP(x) alpha,           \
                      const NUO_XBLAS_T(x) *a, const int64_t *lda, const NUO_XBLAS_T(x) *xv, const int64_t *incx, \
                      NUO_XBLAS_SP(x) beta, NUO_XBLAS_T(x) *y, const int64_t *incy, const int32_t *prec))        \
  NUO_XBLAS_F77_PAIR(nuo_xblas_f77_##x##gemv2_x,                                                                 \
                     (const int32_t *trans, const int64_t *m, const int64_t *n, NUO_XBLAS_SP(x) alpha,           \
                      const NUO_XBLAS_T(x) *a, const int64_t *lda, const NUO_XBLAS_T(x) *head_x,                 \
                      const NUO_XBLAS_T(x) *tail_x, const int64_t *incx, NUO_XBLAS_SP(x) beta,                   \
                      NUO_XBLAS_T(x) *y, const int64_t *incy, const int32_t *prec))
#define NUO_XBLAS_F77_GBMV_DECL(x)                                                                               \
  NUO_XBLAS_F77_PAIR(nuo_xblas_f77_##x##gbmv_x,                                                                  \
                     (const int32_t *trans, const int64_t *m, const int64_t *n, const int64_t *kl,               \
                      const int64_t *ku, NUO_XBLAS_SP(x) alpha, const NUO_XBLAS_T(x) *a, const int64_t *lda,     \
                      const NUO_XBLAS_T(x) *xv, const int64_t *incx, NUO_XBLAS_SP(x) beta, NUO_XBLAS_T(x) *y,    \
                      const int64_t *incy, const int32_t *prec))                                                 \
  NUO_XBLAS_F77_PAIR(nuo_xblas_f77_##x##gbmv2_x,                                                                 \
                     (const int32_t *trans, const int64_t *m, const int64_t *n, const int64_t *kl,               \
                      const int64_t *ku, NUO_XBLAS_SP(x) alpha, const NUO_XBLAS_T(x) *a, const int64_t *lda,     \
                      const NUO_XBLAS_T(x) *head_x, const NUO_XBLAS_T(x) *tail_x, const int64_t *incx,           \
                      NUO_XBLAS_SP(x) beta, NUO_XBLAS_T(x) *y, const int64_t *incy, const int32_t *prec))
#define NUO_XBLAS_F77_SYMV_DECL(x, name)                                                                         \
  NUO_XBLAS_F77_PAIR(nuo_xblas_f77_##x##name##_x,                                                                \
                     (const int32_t *uplo, const int64_t *n, NUO_XBLAS_SP(x) alpha, const NUO_XBLAS_T(x) *a,     \
                      const int64_t *lda, const NUO_XBLAS_T(x) *xv, const int64_t *incx, NUO_XBLAS_SP(x) beta,   \
                      NUO_XBLAS_T(x) *y, const int64_t *incy, const int32_t *prec))                              \
  NUO_XBLAS_F77_PAIR(nuo_xblas_f77_##x##name##2_x,                                                               \
                     (const int32_t *uplo, const int64_t *n, NUO_XBLAS_SP(x) alpha, const NUO_XBLAS_T(x) *a,     \
                      const int64_t *lda, const NUO_XBLAS_T(x) *head_x, const NUO_XBLAS_T(x) *tail_x,            \
                      const int64_t *incx, NUO_XBLAS_SP(x) beta, NUO_XBLAS_T(x) *y, const int64_t *incy,         \
                      const int32_t *prec))

#define NUO_XBLAS_DECL_ALL(D)                                                                                    \
  D##GEMV_DECL(s) D##GEMV_DECL(d) D##GEMV_DECL(c) D##GEMV_DECL(z)                                                \
  D##GBMV_DECL(s) D##GBMV_DECL(d) D##GBMV_DECL(c) D##GBMV_DECL(z)                                                \
  D##SYMV_DECL(s, symv) D##SYMV_DECL(d, symv) D##SYMV_DECL(c, symv) D##SYMV_DECL(z, symv)                        \
  D##SYMV_DECL(c, hemv) D##SYMV_DECL(z, hemv)

NUO_XBLAS_DECL_ALL(NUO_XBLAS_)
NUO_XBLAS_DECL_ALL(NUO_XBLAS_F77_)

NUO_EXTERN_C_END

#endif
