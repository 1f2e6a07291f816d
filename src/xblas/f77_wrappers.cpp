// Fortran-callable forms of the extended-precision routines: every argument
// by pointer, order fixed to column-major. Each reads its integer, enumerated
// and real scalar arguments through their pointers, passes arrays and complex
// scalars on as they are, and makes one call of the by-value routine, which
// does every check. Exported as name and name_.
#include "common/export.h"
#include "nuo/nuo_xblas.h"

namespace {
// Real scalars are read through their pointer; complex ones stay pointers.
inline float val(const float *p) { return *p; }
// Overload resolution on the pointer type picks the right form: a const double * matches this one
// exactly, so it is read here rather than converted to const void * and passed on unread. The read
// happens before the by-value routine runs any check.
inline double val(const double *p) { return *p; }
// Catches the complex scalars, whose real and imaginary parts are left in the caller's memory. The
// by-value routine reads them through this pointer, so it must stay readable for the whole call.
inline const void *val(const void *p) { return p; }
}  // namespace

// The letter and the family are pasted into both names, so (s, gemv) defines
// nuo_xblas_f77_sgemv_x, which calls BLAS_sgemv_x. The vector is called xv because x is the macro
// parameter and would be replaced by the letter. The integer arguments are dereferenced to make
// the call, so their pointers must be readable even when the call ends up doing nothing, as with
// an invalid prec.
#define NUO_XBLAS_F77_GEMV(x, fam)                                                                               \
  NUO_API void nuo_xblas_f77_##x##fam##_x(const int32_t *trans, const int64_t *m, const int64_t *n,             \
                                          NUO_XBLAS_SP(x) alpha, const NUO_XBLAS_T(x) *a, const int64_t *lda,   \
                                          const NUO_XBLAS_T(x) *xv, const int64_t *incx, NUO_XBLAS_SP(x) beta,  \
                                          NUO_XBLAS_T(x) *y, const int64_t *incy, const int32_t *prec) {        \
    BLAS_##x##fam##_x(blas_colmajor, *trans, *m, *n, val(alpha), a, *lda, xv, *incx, val(beta), y, *incy, *prec); \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_xblas_f77_##x##fam##_x);
// Here x is given as the pair head_x + tail_x, two arrays of equal length stepped by the same
// incx. Both have the same type, so swapping them in the call below would still compile.
#define NUO_XBLAS_F77_GEMV2(x, fam)                                                                              \
  NUO_API void nuo_xblas_f77_##x##fam##_x(const int32_t *trans, const int64_t *m, const int64_t *n,             \
                                          NUO_XBLAS_SP(x) alpha, const NUO_XBLAS_T(x) *a, const int64_t *lda,   \
                                          const NUO_XBLAS_T(x) *head_x, const NUO_XBLAS_T(x) *tail_x,           \
                                          const int64_t *incx, NUO_XBLAS_SP(x) beta, NUO_XBLAS_T(x) *y,         \
                                          const int64_t *incy, const int32_t *prec) {                           \
    BLAS_##x##fam##_x(blas_colmajor, *trans, *m, *n, val(alpha), a, *lda, head_x, tail_x, *incx, val(beta), y,  \
                      *incy, *prec);                                                                             \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_xblas_f77_##x##fam##_x);
// The checks count arguments of the by-value routine, where order comes first, so a reported
// position is one higher than in this list: a bad trans is argument 1 here but is reported as -2,
// under the name BLAS_sgbmv_x for the letter s. The array holds the band column by column with the
// diagonal at offset ku, and lda must exceed kl + ku: kl = 1 and ku = 2 need lda of at least 4.
#define NUO_XBLAS_F77_GBMV(x, fam)                                                                               \
  NUO_API void nuo_xblas_f77_##x##fam##_x(const int32_t *trans, const int64_t *m, const int64_t *n,             \
                                          const int64_t *kl, const int64_t *ku, NUO_XBLAS_SP(x) alpha,          \
                                          const NUO_XBLAS_T(x) *a, const int64_t *lda, const NUO_XBLAS_T(x) *xv, \
                                          const int64_t *incx, NUO_XBLAS_SP(x) beta, NUO_XBLAS_T(x) *y,         \
                                          const int64_t *incy, const int32_t *prec) {                           \
    BLAS_##x##fam##_x(blas_colmajor, *trans, *m, *n, *kl, *ku, val(alpha), a, *lda, xv, *incx, val(beta), y,    \
                      *incy, *prec);                                                                             \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_xblas_f77_##x##fam##_x);
// With tail_x added, incx is argument 11 here and argument 12 of the by-value routine, so a zero
// incx is reported as -12, against -11 for the one-vector form. kl and ku are neighbours of the
// same type, so their order in the call must be kept by hand.
#define NUO_XBLAS_F77_GBMV2(x, fam)                                                                              \
  NUO_API void nuo_xblas_f77_##x##fam##_x(                                                                      \
      const int32_t *trans, const int64_t *m, const int64_t *n, const int64_t *kl, const int64_t *ku,            \
      NUO_XBLAS_SP(x) alpha, const NUO_XBLAS_T(x) *a, const int64_t *lda, const NUO_XBLAS_T(x) *head_x,          \
      const NUO_XBLAS_T(x) *tail_x, const int64_t *incx, NUO_XBLAS_SP(x) beta, NUO_XBLAS_T(x) *y,                \
      const int64_t *incy, const int32_t *prec) {                                                                \
    BLAS_##x##fam##_x(blas_colmajor, *trans, *m, *n, *kl, *ku, val(alpha), a, *lda, head_x, tail_x, *incx,      \
                      val(beta), y, *incy, *prec);                                                               \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_xblas_f77_##x##fam##_x);
// The matrix is square, so uplo takes the place of trans and n is the only size. This shape serves
// both symv and hemv: the types depend on the letter alone, and only the pasted family name
// decides which by-value routine runs.
#define NUO_XBLAS_F77_SYMV(x, fam)                                                                               \
  NUO_API void nuo_xblas_f77_##x##fam##_x(const int32_t *uplo, const int64_t *n, NUO_XBLAS_SP(x) alpha,         \
                                          const NUO_XBLAS_T(x) *a, const int64_t *lda, const NUO_XBLAS_T(x) *xv, \
                                          const int64_t *incx, NUO_XBLAS_SP(x) beta, NUO_XBLAS_T(x) *y,         \
                                          const int64_t *incy, const int32_t *prec) {                           \
    BLAS_##x##fam##_x(blas_colmajor, *uplo, *n, val(alpha), a, *lda, xv, *incx, val(beta), y, *incy, *prec);    \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_xblas_f77_##x##fam##_x);
// Differs from the one-vector shape only in the head and tail pair. As in the other shapes, the
// body ends with its own semicolon after the alias, which is why the table can list its entries
// without separators.
#define NUO_XBLAS_F77_SYMV2(x, fam)                                                                              \
  NUO_API void nuo_xblas_f77_##x##fam##_x(const int32_t *uplo, const int64_t *n, NUO_XBLAS_SP(x) alpha,         \
                                          const NUO_XBLAS_T(x) *a, const int64_t *lda,                          \
                                          const NUO_XBLAS_T(x) *head_x, const NUO_XBLAS_T(x) *tail_x,           \
                                          const int64_t *incx, NUO_XBLAS_SP(x) beta, NUO_XBLAS_T(x) *y,         \
                                          const int64_t *incy, const int32_t *prec) {                           \
    BLAS_##x##fam##_x(blas_colmajor, *uplo, *n, val(alpha), a, *lda, head_x, tail_x, *incx, val(beta), y,       \
                      *incy, *prec);                                                                             \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_xblas_f77_##x##fam##_x);

// The 28 wrappers: (shape, precision letter, family).
#define NUO_XBLAS_F77_TABLE(W)                                                                                   \
  W(GBMV2, c, gbmv2) W(GBMV, c, gbmv) W(GEMV2, c, gemv2) W(GEMV, c, gemv) W(SYMV2, c, hemv2) W(SYMV, c, hemv)  \
  W(SYMV2, c, symv2) W(SYMV, c, symv) W(GBMV2, d, gbmv2) W(GBMV, d, gbmv) W(GEMV2, d, gemv2) W(GEMV, d, gemv)  \
  W(SYMV2, d, symv2) W(SYMV, d, symv) W(GBMV2, s, gbmv2) W(GBMV, s, gbmv) W(GEMV2, s, gemv2) W(GEMV, s, gemv)  \
  W(SYMV2, s, symv2) W(SYMV, s, symv) W(GBMV2, z, gbmv2) W(GBMV, z, gbmv) W(GEMV2, z, gemv2) W(GEMV, z, gemv)  \
  W(SYMV2, z, hemv2) W(SYMV, z, hemv) W(SYMV2, z, symv2) W(SYMV, z, symv)

// Pastes the shape onto the macro prefix to choose one of the six definitions above. For example
// W(SYMV, c, hemv) becomes NUO_XBLAS_F77_SYMV(c, hemv), which defines nuo_xblas_f77_chemv_x as a
// call of BLAS_chemv_x.
#define NUO_XBLAS_F77_DEFINE(shape, x, fam) NUO_XBLAS_F77_##shape(x, fam)
// Emits all the wrappers and their aliases. A new routine needs one more table entry, whose shape
// must match the argument list of its by-value routine.
NUO_XBLAS_F77_TABLE(NUO_XBLAS_F77_DEFINE)
