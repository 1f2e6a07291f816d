// Exported band and packed level-2 entries: the standard argument checks in
// the standard order (the first bad argument is reported through xerbla with
// its position and nothing is touched), then the unchecked body.
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"
#include "common/export.h"
#include "nuo/nuo_blas2_band.h"
#include "service/service.h"

namespace {

using nuo::bp::is_letter;

// Case does not matter: 'u' and 'l' pass as well as 'U' and 'L'. Rejecting other letters here
// matters because a body may test for one letter only; the ctbmv and ztbmv bodies treat anything
// that is not upper as lower, so a stray letter would otherwise run as a lower triangle.
inline bool is_uplo(const char *c) { return is_letter(c, 'U') || is_letter(c, 'L'); }
// 'C' is accepted for the real types too, since sgbmv, dtbmv and the other real entries share
// these checks with the complex ones. The ctbmv and ztbmv bodies take any letter other than N or T
// as conjugate transpose, so this test is what stops a typo from selecting that form.
inline bool is_trans(const char *c) { return is_letter(c, 'N') || is_letter(c, 'T') || is_letter(c, 'C'); }
// 'U' here means unit diagonal, not upper. The ctbmv and ztbmv bodies multiply by the stored
// diagonal only for 'N' and take every other letter as unit.
inline bool is_diag(const char *c) { return is_letter(c, 'U') || is_letter(c, 'N'); }

// Each check returns the 1-based position of the first bad argument in the exported signature, or
// 0. The numbers skip arguments that are not tested: alpha is 6 and a is 7, so lda reports 8.
// Changing a signature means renumbering here. Only the option letter and the integer arguments
// are read, never the matrix or vectors.
nuo_int check_gbmv(const char *trans, const nuo_int *m, const nuo_int *n, const nuo_int *kl, const nuo_int *ku,
                   const nuo_int *lda, const nuo_int *incx, const nuo_int *incy) {
  // The order of the tests is part of the result: with a bad trans and a negative m, the caller
  // sees 1, not 2.
  if (!is_trans(trans)) return 1;
  // Zero is a valid size, so only negative values are refused and an empty problem goes on to the
  // body.
  if (*m < 0) return 2;
  if (*n < 0) return 3;
  if (*kl < 0) return 4;
  // Both bandwidths must be known to be non-negative before the lda test, whose subtraction relies
  // on it. For kl = 2 and ku = 1 a column needs 4 rows: lda = 3 gives 3 - 2 <= 1 and reports 8,
  // while lda = 4 gives 4 - 2 = 2 and passes.
  if (*ku < 0) return 5;
  // lda < kl + ku + 1, formed without overflow for any kl, ku >= 0.
  if (*lda <= *kl || *lda - *kl <= *ku) return 8;
  // Negative increments are legal and pass; only zero is refused, because every element of the
  // vector would then share one address.
  if (*incx == 0) return 10;
  if (*incy == 0) return 13;
  return 0;
}
// Shared by the real symmetric and complex Hermitian band entries, whose argument lists have the
// same layout. Only one triangle is stored, so a single bandwidth k takes the place of kl and ku.
nuo_int check_sbmv(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_int *lda, const nuo_int *incx,
                   const nuo_int *incy) {
  if (!is_uplo(uplo)) return 1;
  if (*n < 0) return 2;
  if (*k < 0) return 3;
  // Equivalent to lda < k + 1, but without forming k + 1, which would overflow for the largest k.
  // With k = 2, lda = 2 reports 6 and lda = 3 passes.
  if (*lda <= *k) return 6;
  if (*incx == 0) return 8;
  if (*incy == 0) return 11;
  return 0;
}
// Packed storage has no leading dimension and no bandwidth, so only the letter, the order and the
// increments can be checked. The length of ap cannot be verified; the caller must supply the whole
// packed triangle.
nuo_int check_spmv(const char *uplo, const nuo_int *n, const nuo_int *incx, const nuo_int *incy) {
  if (!is_uplo(uplo)) return 1;
  if (*n < 0) return 2;
  // Position 6 because alpha, ap and x come between n and incx.
  if (*incx == 0) return 6;
  if (*incy == 0) return 9;
  return 0;
}
// The rank-one update has no y or beta, and its packed matrix comes last, so incx is argument 5
// rather than 6 as in check_spmv.
nuo_int check_spr(const char *uplo, const nuo_int *n, const nuo_int *incx) {
  if (!is_uplo(uplo)) return 1;
  if (*n < 0) return 2;
  if (*incx == 0) return 5;
  return 0;
}
// The second vector sits between incx and ap, which puts incy at 7.
nuo_int check_spr2(const char *uplo, const nuo_int *n, const nuo_int *incx, const nuo_int *incy) {
  if (!is_uplo(uplo)) return 1;
  if (*n < 0) return 2;
  if (*incx == 0) return 5;
  if (*incy == 0) return 7;
  return 0;
}
// Serves both the multiply and the solve entries, which share one signature. No test for a zero
// diagonal is made, so a singular matrix passes the checks of a solve.
nuo_int check_tb(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k,
                 const nuo_int *lda, const nuo_int *incx) {
  if (!is_uplo(uplo)) return 1;
  if (!is_trans(trans)) return 2;
  if (!is_diag(diag)) return 3;
  // The report has to happen here: the ctbmv and ztbmv bodies simply return when n or k is
  // negative, which would hide the error from the caller.
  if (*n < 0) return 4;
  if (*k < 0) return 5;
  // A column holds the diagonal plus k off-diagonals, hence at least k + 1 rows: k = 500 needs lda
  // >= 501. k may exceed n - 1, and lda must still cover the full k.
  if (*lda <= *k) return 7;
  if (*incx == 0) return 9;
  return 0;
}
// The packed counterpart of check_tb: without k and lda, incx moves from position 9 to 7.
nuo_int check_tp(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *incx) {
  if (!is_uplo(uplo)) return 1;
  if (!is_trans(trans)) return 2;
  if (!is_diag(diag)) return 3;
  if (*n < 0) return 4;
  if (*incx == 0) return 7;
  return 0;
}

}  // namespace

// Returns from the enclosing function, so it fits only functions returning void. The info
// expression is expanded twice, so on failure the check runs again to supply the reported number;
// the check must therefore stay free of side effects. Use it as a statement of its own, not as the
// branch of an unbraced if with an else.
#define NUO_BAND_REPORT(NAME, info)             \
  if ((info) != 0) {                            \
    nuo_serv_report_bad_argument(NAME, (info)); \
    return;                                     \
  }

// The pasted name ties each entry to its body: sgbmv calls nuo_blas_sgbmv_internal. The trailing
// int64_t is the hidden Fortran length of the character argument; it is left unnamed and ignored,
// and the body is always given 1. The triangular entries below take three such lengths, one per
// option letter.
#define NUO_GBMV_ENTRY(name, NAME, T)                                                                        \
  NUO_API void name(const char *trans, const nuo_int *m, const nuo_int *n, const nuo_int *kl, const nuo_int *ku, \
                    const T *alpha, const T *a, const nuo_int *lda, const T *x, const nuo_int *incx,            \
                    const T *beta, T *y, const nuo_int *incy, int64_t) {                                        \
    NUO_BAND_REPORT(NAME, check_gbmv(trans, m, n, kl, ku, lda, incx, incy));                                    \
    nuo_blas_##name##_internal(trans, m, n, kl, ku, alpha, a, lda, x, incx, beta, y, incy, 1);                  \
    NUO_NO_TAIL_CALL();                                                                                         \
  }                                                                                                             \
  NUO_FORTRAN_ALIAS(name);
// The string is the routine name handed to the error report, so it must match the entry. One check
// serves all four element types because it never depends on T. The packed rank-one entries below
// need a second type, since chpr and zhpr take a real alpha with complex vectors.
NUO_GBMV_ENTRY(sgbmv, "SGBMV", float)
NUO_GBMV_ENTRY(dgbmv, "DGBMV", double)
NUO_GBMV_ENTRY(cgbmv, "CGBMV", nuo_complex8)
NUO_GBMV_ENTRY(zgbmv, "ZGBMV", nuo_complex16)

#define NUO_SBMV_ENTRY(name, NAME, T)                                                                        \
  NUO_API void name(const char *uplo, const nuo_int *n, const nuo_int *k, const T *alpha, const T *a,         \
                    const nuo_int *lda, const T *x, const nuo_int *incx, const T *beta, T *y,                  \
                    const nuo_int *incy, int64_t) {                                                            \
    NUO_BAND_REPORT(NAME, check_sbmv(uplo, n, k, lda, incx, incy));                                            \
    nuo_blas_##name##_internal(uplo, n, k, alpha, a, lda, x, incx, beta, y, incy, 1);                          \
    NUO_NO_TAIL_CALL();                                                                                        \
  }                                                                                                            \
  NUO_FORTRAN_ALIAS(name);
NUO_SBMV_ENTRY(ssbmv, "SSBMV", float)
NUO_SBMV_ENTRY(dsbmv, "DSBMV", double)
NUO_SBMV_ENTRY(chbmv, "CHBMV", nuo_complex8)
NUO_SBMV_ENTRY(zhbmv, "ZHBMV", nuo_complex16)

#define NUO_SPMV_ENTRY(name, NAME, T)                                                                         \
  NUO_API void name(const char *uplo, const nuo_int *n, const T *alpha, const T *ap, const T *x,               \
                    const nuo_int *incx, const T *beta, T *y, const nuo_int *incy, int64_t) {                  \
    NUO_BAND_REPORT(NAME, check_spmv(uplo, n, incx, incy));                                                    \
    nuo_blas_##name##_internal(uplo, n, alpha, ap, x, incx, beta, y, incy, 1);                                 \
    NUO_NO_TAIL_CALL();                                                                                        \
  }                                                                                                            \
  NUO_FORTRAN_ALIAS(name);
NUO_SPMV_ENTRY(sspmv, "SSPMV", float)
NUO_SPMV_ENTRY(dspmv, "DSPMV", double)
NUO_SPMV_ENTRY(chpmv, "CHPMV", nuo_complex8)
NUO_SPMV_ENTRY(zhpmv, "ZHPMV", nuo_complex16)

#define NUO_SPR_ENTRY(name, NAME, R, T)                                                                      \
  NUO_API void name(const char *uplo, const nuo_int *n, const R *alpha, const T *x, const nuo_int *incx, T *ap, \
                    int64_t) {                                                                                 \
    NUO_BAND_REPORT(NAME, check_spr(uplo, n, incx));                                                           \
    nuo_blas_##name##_internal(uplo, n, alpha, x, incx, ap, 1);                                                \
    NUO_NO_TAIL_CALL();                                                                                        \
  }                                                                                                            \
  NUO_FORTRAN_ALIAS(name);
NUO_SPR_ENTRY(sspr, "SSPR", float, float)
NUO_SPR_ENTRY(dspr, "DSPR", double, double)
NUO_SPR_ENTRY(chpr, "CHPR", float, nuo_complex8)
NUO_SPR_ENTRY(zhpr, "ZHPR", double, nuo_complex16)

#define NUO_SPR2_ENTRY(name, NAME, T)                                                                        \
  NUO_API void name(const char *uplo, const nuo_int *n, const T *alpha, const T *x, const nuo_int *incx,      \
                    const T *y, const nuo_int *incy, T *ap, int64_t) {                                         \
    NUO_BAND_REPORT(NAME, check_spr2(uplo, n, incx, incy));                                                    \
    nuo_blas_##name##_internal(uplo, n, alpha, x, incx, y, incy, ap, 1);                                       \
    NUO_NO_TAIL_CALL();                                                                                        \
  }                                                                                                            \
  NUO_FORTRAN_ALIAS(name);
NUO_SPR2_ENTRY(sspr2, "SSPR2", float)
NUO_SPR2_ENTRY(dspr2, "DSPR2", double)
NUO_SPR2_ENTRY(chpr2, "CHPR2", nuo_complex8)
NUO_SPR2_ENTRY(zhpr2, "ZHPR2", nuo_complex16)

#define NUO_TB_ENTRY(name, NAME, T)                                                                          \
  NUO_API void name(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *k, \
                    const T *a, const nuo_int *lda, T *x, const nuo_int *incx, int64_t, int64_t, int64_t) {     \
    NUO_BAND_REPORT(NAME, check_tb(uplo, trans, diag, n, k, lda, incx));                                        \
    nuo_blas_##name##_internal(uplo, trans, diag, n, k, a, lda, x, incx, 1, 1, 1);                              \
    NUO_NO_TAIL_CALL();                                                                                         \
  }                                                                                                             \
  NUO_FORTRAN_ALIAS(name);
NUO_TB_ENTRY(stbmv, "STBMV", float)
NUO_TB_ENTRY(dtbmv, "DTBMV", double)
NUO_TB_ENTRY(stbsv, "STBSV", float)
NUO_TB_ENTRY(dtbsv, "DTBSV", double)
NUO_TB_ENTRY(ctbmv, "CTBMV", nuo_complex8)
NUO_TB_ENTRY(ztbmv, "ZTBMV", nuo_complex16)
NUO_TB_ENTRY(ctbsv, "CTBSV", nuo_complex8)
NUO_TB_ENTRY(ztbsv, "ZTBSV", nuo_complex16)

#define NUO_TP_ENTRY(name, NAME, T)                                                                           \
  NUO_API void name(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const T *ap, T *x, \
                    const nuo_int *incx, int64_t, int64_t, int64_t) {                                            \
    NUO_BAND_REPORT(NAME, check_tp(uplo, trans, diag, n, incx));                                                 \
    nuo_blas_##name##_internal(uplo, trans, diag, n, ap, x, incx, 1, 1, 1);                                      \
    NUO_NO_TAIL_CALL();                                                                                          \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(name);
NUO_TP_ENTRY(stpmv, "STPMV", float)
NUO_TP_ENTRY(dtpmv, "DTPMV", double)
NUO_TP_ENTRY(stpsv, "STPSV", float)
NUO_TP_ENTRY(dtpsv, "DTPSV", double)
NUO_TP_ENTRY(ctpmv, "CTPMV", nuo_complex8)
NUO_TP_ENTRY(ztpmv, "ZTPMV", nuo_complex16)
NUO_TP_ENTRY(ctpsv, "CTPSV", nuo_complex8)
NUO_TP_ENTRY(ztpsv, "ZTPSV", nuo_complex16)
