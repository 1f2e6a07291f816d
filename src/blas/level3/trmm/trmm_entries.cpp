// Exported real triangular multiplies: the standard argument checks, then the
// unchecked driver.
#include "blas/level3/trmm/trmm.h"
#include "common/export.h"
#include "nuo/nuo_blas3.h"
#include "service/service.h"

namespace {

// Position of the first bad argument, 0 when all are valid.
nuo_int first_bad_argument(const char *side, const char *uplo, const char *transa,
                           const char *diag, nuo_int m, nuo_int n, nuo_int lda, nuo_int ldb) {
  const bool left = lsame(side, "L", 1, 1) != 0;
  // A is square, of order m when it multiplies from the left and n from the right. A bad side also
  // yields n here, but the next line returns before it is used.
  const nuo_int rows_a = left ? m : n;
  if (!left && !lsame(side, "R", 1, 1)) return 1;
  if (!lsame(uplo, "U", 1, 1) && !lsame(uplo, "L", 1, 1)) return 2;
  if (!lsame(transa, "N", 1, 1) && !lsame(transa, "T", 1, 1) && !lsame(transa, "C", 1, 1))
    return 3;
  if (!lsame(diag, "U", 1, 1) && !lsame(diag, "N", 1, 1)) return 4;
  // Zero is valid for m and n; the drivers then return without touching B.
  if (m < 0) return 5;
  if (n < 0) return 6;
  // The results are positions in the exported argument list, so they jump from 6 to 9 and 11:
  // alpha, a and b (7, 8 and 10) are not checked. With side R, m = 5 and n = 3, lda must be at
  // least 3 and ldb at least 5; an order of 0 still needs 1.
  if (lda < (rows_a > 1 ? rows_a : 1)) return 9;
  if (ldb < (m > 1 ? m : 1)) return 11;
  return 0;
}

}  // namespace

// The sizes are dereferenced before any check, so their pointers must be valid. A bad argument is
// reported under NAME and B stays unchanged.
#define NUO_TRMM_ENTRY(name, NAME, T, driver)                                                \
  NUO_API void name(const char *side, const char *uplo, const char *transa, const char *diag, \
                    const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,          \
                    const nuo_int *lda, T *b, const nuo_int *ldb) {                          \
    const nuo_int bad = first_bad_argument(side, uplo, transa, diag, *m, *n, *lda, *ldb);    \
    if (bad != 0) {                                                                          \
      nuo_serv_report_bad_argument(NAME, bad);                                               \
      return;                                                                                \
    }                                                                                        \
    driver(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb);                           \
    NUO_NO_TAIL_CALL();                                                                      \
  }                                                                                          \
  NUO_FORTRAN_ALIAS(name);

NUO_TRMM_ENTRY(strmm, "STRMM", float, nuo_blas_strmm_internal)
NUO_TRMM_ENTRY(dtrmm, "DTRMM", double, nuo_blas_dtrmm_internal)
