// Exported symmetric and Hermitian multiplies and rank-2k updates: the
// standard argument checks, then the driver.
#include "blas/level3/symm/symm.h"
#include "common/export.h"
#include "nuo/nuo_blas3.h"
#include "service/service.h"

namespace {

// Each entry generated by the macros reads its dimensions through the pointers and passes them to
// check_symm or check_syr2k, which return 0 or the 1-based position of the first argument that
// fails. A nonzero position is reported with the routine's name, and the entry returns with C
// untouched. Otherwise the original pointers go on unchanged to the matching internal driver. The
// alpha and beta values and the matrix pointers are not checked here.
inline bool letter_in(const char *c, const char *set) {
  for (; *set != '\0'; ++set)
    if (*c == *set || *c == *set + ('a' - 'A')) return true;
  // An empty argument string also ends here, because the loop stops before comparing with the
  // set's terminator.
  return false;
}
// Keeps the smallest legal leading dimension at 1, so an empty matrix with a leading dimension of
// 0 is still rejected.
inline nuo_int max1(nuo_int v) { return v > 1 ? v : 1; }

// Multiplies: side 1, uplo 2, m 3, n 4, lda 7, ldb 9, ldc 12.
nuo_int check_symm(const char *side, const char *uplo, nuo_int m, nuo_int n, nuo_int lda,
                   nuo_int ldb, nuo_int ldc) {
  // A is square, of order m on the left and n on the right. A bad side letter falls to n here,
  // harmlessly, as the next test returns first.
  const nuo_int order = letter_in(side, "L") ? m : n;
  if (!letter_in(side, "LR")) return 1;
  if (!letter_in(uplo, "UL")) return 2;
  if (m < 0) return 3;
  if (n < 0) return 4;
  // With side R, m = 5 and n = 3, lda may be 3 while ldb and ldc must be at least 5.
  if (lda < max1(order)) return 7;
  if (ldb < max1(m)) return 9;
  if (ldc < max1(m)) return 12;
  return 0;
}

// Rank-2k: uplo 1, trans 2 (one of `letters`), n 3, k 4, lda 7, ldb 9, ldc 12.
nuo_int check_syr2k(const char *uplo, const char *trans, const char *letters, nuo_int n,
                    nuo_int k, nuo_int lda, nuo_int ldb, nuo_int ldc) {
  // A and B are n by k for trans N and k by n otherwise: n = 100, k = 8 with trans T needs lda and
  // ldb of at least 8, but ldc of at least 100.
  const nuo_int rows = letter_in(trans, "N") ? n : k;
  if (!letter_in(uplo, "UL")) return 1;
  // The accepted letters depend on the member: 'C' passes for the real and Hermitian updates, but
  // returns 2 for the complex symmetric ones.
  if (!letter_in(trans, letters)) return 2;
  if (n < 0) return 3;
  if (k < 0) return 4;
  if (lda < max1(rows)) return 7;
  if (ldb < max1(rows)) return 9;
  if (ldc < max1(n)) return 12;
  return 0;
}

}  // namespace

// The name is pasted into the driver's name, so each instantiation needs a matching internal
// function.
#define NUO_SYMM_ENTRY(name, NAME, T)                                                            \
  NUO_API void name(const char *side, const char *uplo, const nuo_int *m, const nuo_int *n,     \
                    const T *alpha, const T *a, const nuo_int *lda, const T *b,                 \
                    const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc) {              \
    const nuo_int bad = check_symm(side, uplo, *m, *n, *lda, *ldb, *ldc);                       \
    if (bad != 0) {                                                                             \
      nuo_serv_report_bad_argument(NAME, bad);                                                  \
      return;                                                                                   \
    }                                                                                           \
    nuo_blas_##name##_internal(side, uplo, m, n, alpha, a, lda, b, ldb, beta, c, ldc);          \
    NUO_NO_TAIL_CALL();                                                                         \
  }                                                                                             \
  NUO_FORTRAN_ALIAS(name);

NUO_SYMM_ENTRY(ssymm, "SSYMM", float)
NUO_SYMM_ENTRY(dsymm, "DSYMM", double)
NUO_SYMM_ENTRY(csymm, "CSYMM", nuo_complex8)
NUO_SYMM_ENTRY(zsymm, "ZSYMM", nuo_complex16)
NUO_SYMM_ENTRY(chemm, "CHEMM", nuo_complex8)
NUO_SYMM_ENTRY(zhemm, "ZHEMM", nuo_complex16)

#define NUO_SYR2K_ENTRY(name, NAME, T, S, letters)                                               \
  NUO_API void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,    \
                    const T *alpha, const T *a, const nuo_int *lda, const T *b,                 \
                    const nuo_int *ldb, const S *beta, T *c, const nuo_int *ldc) {              \
    const nuo_int bad = check_syr2k(uplo, trans, letters, *n, *k, *lda, *ldb, *ldc);            \
    if (bad != 0) {                                                                             \
      nuo_serv_report_bad_argument(NAME, bad);                                                  \
      return;                                                                                   \
    }                                                                                           \
    nuo_blas_##name##_internal(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc);         \
    NUO_NO_TAIL_CALL();                                                                         \
  }                                                                                             \
  NUO_FORTRAN_ALIAS(name);

NUO_SYR2K_ENTRY(ssyr2k, "SSYR2K", float, float, "NTC")
NUO_SYR2K_ENTRY(dsyr2k, "DSYR2K", double, double, "NTC")
NUO_SYR2K_ENTRY(csyr2k, "CSYR2K", nuo_complex8, nuo_complex8, "NT")
NUO_SYR2K_ENTRY(zsyr2k, "ZSYR2K", nuo_complex16, nuo_complex16, "NT")
NUO_SYR2K_ENTRY(cher2k, "CHER2K", nuo_complex8, float, "NC")
NUO_SYR2K_ENTRY(zher2k, "ZHER2K", nuo_complex16, double, "NC")
