// Exported level-2 entries: the standard argument checks (the first bad
// argument is reported through xerbla with its position, nothing is touched),
// then the unchecked internal routine.
#include "blas/level2/level2.h"
#include "common/export.h"
#include "nuo/nuo_blas2.h"
#include "service/service.h"

namespace {

// Only the first character of c is compared, so a longer word passes on its initial. The set must
// hold capitals, because each one is also tried with 'a' - 'A' (32) added: 't' is 116, which
// matches 'T' at 84 + 32.
inline bool letter_in(const char *c, const char *set) {
  for (; *set != '\0'; ++set)
    if (*c == *set || *c == *set + ('a' - 'A')) return true;
  return false;
}
// Lower bound for a leading dimension. With zero rows the bound is still 1, so lda = 0 is rejected
// even for an empty matrix.
inline nuo_int max1(nuo_int v) { return v > 1 ? v : 1; }

// The result is the bad argument's 1-based position in the exported entry's list, not in this
// helper's, which leaves out alpha, a, x, beta and y. The tests run in ascending position, so with
// m = -1 and incx = 0 the answer is 2, not 8.
nuo_int check_gemv(const char *trans, const nuo_int *m, const nuo_int *n, const nuo_int *lda,
                   const nuo_int *incx, const nuo_int *incy) {
  // The same letters serve all four element types, so C is accepted for real matrices too.
  if (!letter_in(trans, "NTC")) return 1;
  // Zero passes here and for n: an empty matrix is a valid argument, and the internal routine
  // receives it.
  if (*m < 0) return 2;
  if (*n < 0) return 3;
  // The bound is the row count m whatever trans says, since columns start lda elements apart. With
  // m = 5 and lda = 4 neighbouring columns would overlap, and 6 is returned.
  if (*lda < max1(*m)) return 6;
  // Only zero is refused, so negative increments go through to the internal routine.
  if (*incx == 0) return 8;
  if (*incy == 0) return 11;
  return 0;
}
// Shared by the symmetric and Hermitian entries. There is no second dimension here, so lda, incx
// and incy each sit one position earlier than in check_gemv.
nuo_int check_symv(const char *uplo, const nuo_int *n, const nuo_int *lda, const nuo_int *incx,
                   const nuo_int *incy) {
  // Any other letter stops here, whereas the band multiply and solve routines take every letter
  // but U as lower.
  if (!letter_in(uplo, "UL")) return 1;
  if (*n < 0) return 2;
  if (*lda < max1(*n)) return 5;
  if (*incx == 0) return 7;
  if (*incy == 0) return 10;
  return 0;
}
// The matrix follows the vector in these entries, so incx (5) is tested before lda (7). If both
// are bad, 5 is reported. For cher and zher alpha is real, which changes its type but not the
// positions.
nuo_int check_syr(const char *uplo, const nuo_int *n, const nuo_int *incx, const nuo_int *lda) {
  if (!letter_in(uplo, "UL")) return 1;
  if (*n < 0) return 2;
  if (*incx == 0) return 5;
  if (*lda < max1(*n)) return 7;
  return 0;
}
// The second vector takes positions 6 and 7, which moves lda from 7 in check_syr to 9.
nuo_int check_syr2(const char *uplo, const nuo_int *n, const nuo_int *incx, const nuo_int *incy,
                   const nuo_int *lda) {
  if (!letter_in(uplo, "UL")) return 1;
  if (*n < 0) return 2;
  if (*incx == 0) return 5;
  if (*incy == 0) return 7;
  if (*lda < max1(*n)) return 9;
  return 0;
}
// No letter argument leads the list, so m itself is position 1. The matrix is m by n, and its lda
// is bounded by m alone.
nuo_int check_ger(const nuo_int *m, const nuo_int *n, const nuo_int *incx, const nuo_int *incy,
                  const nuo_int *lda) {
  if (*m < 0) return 1;
  if (*n < 0) return 2;
  if (*incx == 0) return 5;
  if (*incy == 0) return 7;
  if (*lda < max1(*m)) return 9;
  return 0;
}

}  // namespace

// This is a macro so that its return leaves the exported entry itself, before the internal routine
// can run. The info expression is expanded twice, so a bad argument runs the check a second time.
// The check must therefore stay free of side effects and give the same number again.
#define NUO_L2_REPORT(NAME, info)                  \
  if ((info) != 0) {                               \
    nuo_serv_report_bad_argument(NAME, (info));    \
    return;                                        \
  }

// The lower-case name is pasted into the internal routine's name, while NAME is the text handed to
// the error report, so the two must be kept in step by hand. The unnamed trailing int64_t is never
// read; the internal routine gets the constant 1 in its place.
#define NUO_L2_GEMV(name, NAME, T)                                                                   \
  NUO_API void name(const char *trans, const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, \
                    const nuo_int *lda, const T *x, const nuo_int *incx, const T *beta, T *y,          \
                    const nuo_int *incy, int64_t) {                                                    \
    NUO_L2_REPORT(NAME, check_gemv(trans, m, n, lda, incx, incy));                                     \
    nuo_blas_##name##_internal(trans, m, n, alpha, a, lda, x, incx, beta, y, incy, 1);                 \
    NUO_NO_TAIL_CALL();                                                                                \
  }                                                                                                    \
  NUO_FORTRAN_ALIAS(name);
// Expands to an exported sgemv that runs check_gemv and then calls nuo_blas_sgemv_internal. A new
// element type needs only another such line, plus an internal routine with the matching name and
// signature.
NUO_L2_GEMV(sgemv, "SGEMV", float)
NUO_L2_GEMV(dgemv, "DGEMV", double)
NUO_L2_GEMV(cgemv, "CGEMV", nuo_complex8)
NUO_L2_GEMV(zgemv, "ZGEMV", nuo_complex16)

#define NUO_L2_SYMV(name, NAME, T)                                                                  \
  NUO_API void name(const char *uplo, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda, \
                    const T *x, const nuo_int *incx, const T *beta, T *y, const nuo_int *incy,         \
                    int64_t) {                                                                        \
    NUO_L2_REPORT(NAME, check_symv(uplo, n, lda, incx, incy));                                        \
    nuo_blas_##name##_internal(uplo, n, alpha, a, lda, x, incx, beta, y, incy, 1);                    \
    NUO_NO_TAIL_CALL();                                                                               \
  }                                                                                                   \
  NUO_FORTRAN_ALIAS(name);
NUO_L2_SYMV(ssymv, "SSYMV", float)
NUO_L2_SYMV(dsymv, "DSYMV", double)
NUO_L2_SYMV(chemv, "CHEMV", nuo_complex8)
NUO_L2_SYMV(zhemv, "ZHEMV", nuo_complex16)

#define NUO_L2_SYR(name, NAME, R, T)                                                                  \
  NUO_API void name(const char *uplo, const nuo_int *n, const R *alpha, const T *x, const nuo_int *incx, \
                    T *a, const nuo_int *lda, int64_t) {                                               \
    NUO_L2_REPORT(NAME, check_syr(uplo, n, incx, lda));                                                \
    nuo_blas_##name##_internal(uplo, n, alpha, x, incx, a, lda, 1);                                    \
    NUO_NO_TAIL_CALL();                                                                                \
  }                                                                                                    \
  NUO_FORTRAN_ALIAS(name);
NUO_L2_SYR(ssyr, "SSYR", float, float)
NUO_L2_SYR(dsyr, "DSYR", double, double)
NUO_L2_SYR(cher, "CHER", float, nuo_complex8)
NUO_L2_SYR(zher, "ZHER", double, nuo_complex16)

#define NUO_L2_SYR2(name, NAME, T)                                                                     \
  NUO_API void name(const char *uplo, const nuo_int *n, const T *alpha, const T *x, const nuo_int *incx, \
                    const T *y, const nuo_int *incy, T *a, const nuo_int *lda, int64_t) {              \
    NUO_L2_REPORT(NAME, check_syr2(uplo, n, incx, incy, lda));                                         \
    nuo_blas_##name##_internal(uplo, n, alpha, x, incx, y, incy, a, lda, 1);                           \
    NUO_NO_TAIL_CALL();                                                                                \
  }                                                                                                    \
  NUO_FORTRAN_ALIAS(name);
NUO_L2_SYR2(ssyr2, "SSYR2", float)
NUO_L2_SYR2(dsyr2, "DSYR2", double)
NUO_L2_SYR2(cher2, "CHER2", nuo_complex8)
NUO_L2_SYR2(zher2, "ZHER2", nuo_complex16)

#define NUO_L2_GER(name, NAME, T)                                                                      \
  NUO_API void name(const nuo_int *m, const nuo_int *n, const T *alpha, const T *x, const nuo_int *incx, \
                    const T *y, const nuo_int *incy, T *a, const nuo_int *lda) {                        \
    NUO_L2_REPORT(NAME, check_ger(m, n, incx, incy, lda));                                              \
    nuo_blas_##name##_internal(m, n, alpha, x, incx, y, incy, a, lda);                                  \
  }                                                                                                     \
  NUO_FORTRAN_ALIAS(name);
NUO_L2_GER(sger, "SGER", float)
NUO_L2_GER(dger, "DGER", double)
NUO_L2_GER(cgeru, "CGERU", nuo_complex8)
NUO_L2_GER(cgerc, "CGERC", nuo_complex8)
NUO_L2_GER(zgeru, "ZGERU", nuo_complex16)
NUO_L2_GER(zgerc, "ZGERC", nuo_complex16)
