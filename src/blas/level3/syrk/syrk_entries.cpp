// Exported rank-k updates: the standard argument checks, then the driver.
#include "blas/level3/syrk/syrk.h"
#include "common/export.h"
#include "nuo/nuo_blas3.h"
#include "service/service.h"

namespace {

// Matches without regard to case, provided the set is written in capitals: each entry is also
// tried with the ASCII case offset added, so "n" matches the N in "NTC". Just the first character
// of c is read, so "Transpose" counts as T.
inline bool letter_in(const char *c, const char *set) {
  for (; *set != '\0'; ++set)
    if (*c == *set || *c == *set + ('a' - 'A')) return true;
  return false;
}
// Keeps the smallest legal leading dimension at 1 even when n or k is 0.
inline nuo_int max1(nuo_int v) { return v > 1 ? v : 1; }

// Position of the first bad argument (uplo 1, trans 2, n 3, k 4, lda 7,
// ldc 10), 0 when all are valid. `letters` are the accepted trans letters.
nuo_int first_bad_argument(const char *uplo, const char *trans, const char *letters,
                           nuo_int n, nuo_int k, nuo_int lda, nuo_int ldc) {
  // Computed before trans is checked; a bad letter picks k here, but returns 2 before the value is
  // used. With n = 5 and k = 3, trans N needs lda >= 5, while T needs only 3.
  const nuo_int rows_a = letter_in(trans, "N") ? n : k;
  // Tests run in argument order, so the lowest bad position wins when several are wrong.
  if (!letter_in(uplo, "UL")) return 1;
  if (!letter_in(trans, letters)) return 2;
  if (n < 0) return 3;
  if (k < 0) return 4;
  if (lda < max1(rows_a)) return 7;
  if (ldc < max1(n)) return 10;
  return 0;
}

}  // namespace

// S is separate from T because the herk entries take real alpha and beta with complex matrices.
// The integer arguments are dereferenced before the checks, so their pointers must be valid. Zero
// n or k passes and still reaches the driver.
#define NUO_SYRK_ENTRY(name, NAME, T, S, letters)                                                \
  NUO_API void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,     \
                    const S *alpha, const T *a, const nuo_int *lda, const S *beta, T *c,         \
                    const nuo_int *ldc) {                                                        \
    const nuo_int bad = first_bad_argument(uplo, trans, letters, *n, *k, *lda, *ldc);            \
    if (bad != 0) {                                                                              \
      nuo_serv_report_bad_argument(NAME, bad);                                                   \
      return;                                                                                    \
    }                                                                                            \
    nuo_blas_##name##_internal(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                  \
    NUO_NO_TAIL_CALL();                                                                          \
  }                                                                                              \
  NUO_FORTRAN_ALIAS(name);

NUO_SYRK_ENTRY(ssyrk, "SSYRK", float, float, "NTC")
NUO_SYRK_ENTRY(dsyrk, "DSYRK", double, double, "NTC")
NUO_SYRK_ENTRY(csyrk, "CSYRK", nuo_complex8, nuo_complex8, "NT")
NUO_SYRK_ENTRY(zsyrk, "ZSYRK", nuo_complex16, nuo_complex16, "NT")
NUO_SYRK_ENTRY(cherk, "CHERK", nuo_complex8, float, "NC")
NUO_SYRK_ENTRY(zherk, "ZHERK", nuo_complex16, double, "NC")
