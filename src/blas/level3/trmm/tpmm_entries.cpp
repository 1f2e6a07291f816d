// Exported packed-triangular multiplies: argument checks, then the
// unchecked driver.
#include "blas/level3/trmm/tpmm.h"
#include "common/export.h"
#include "nuo/nuo_blas3.h"
#include "service/service.h"

namespace {

// Position of the first bad argument, 0 when all are valid.
nuo_int first_bad_argument(const char *side, const char *uplo, const char *trans,
                           const char *diag, nuo_int m, nuo_int n, nuo_int ldb) {
  // The tests run in parameter order, so with several bad arguments the lowest position is
  // returned. The driver needs these letter checks: it compares side only with L and would take
  // any other letter as right.
  if (!lsame(side, "L", 1, 1) && !lsame(side, "R", 1, 1)) return 1;
  if (!lsame(uplo, "U", 1, 1) && !lsame(uplo, "L", 1, 1)) return 2;
  // C is accepted beside T; the driver tests only for N, so both run the transposed path.
  if (!lsame(trans, "N", 1, 1) && !lsame(trans, "T", 1, 1) && !lsame(trans, "C", 1, 1)) return 3;
  if (!lsame(diag, "U", 1, 1) && !lsame(diag, "N", 1, 1)) return 4;
  if (m < 0) return 5;
  if (n < 0) return 6;
  // B has m rows on either side, so the bound ignores side. With m = 0, ldb must still be at least
  // 1. The result is 10 because alpha, ap and b hold positions 7 to 9, which are not checked.
  if (ldb < (m > 1 ? m : 1)) return 10;
  return 0;
}

}  // namespace

// m, n and ldb are dereferenced before any check. A bad argument returns before the driver runs,
// leaving B unchanged.
#define NUO_TPMM_ENTRY(name, NAME, T, driver)                                                \
  NUO_API void name(const char *side, const char *uplo, const char *trans, const char *diag,  \
                    const nuo_int *m, const nuo_int *n, const T *alpha, const T *ap, T *b,   \
                    const nuo_int *ldb) {                                                    \
    const nuo_int bad = first_bad_argument(side, uplo, trans, diag, *m, *n, *ldb);           \
    if (bad != 0) {                                                                          \
      nuo_serv_report_bad_argument(NAME, bad);                                               \
      return;                                                                                \
    }                                                                                        \
    driver(side, uplo, trans, diag, m, n, alpha, ap, b, ldb);                                \
    NUO_NO_TAIL_CALL();                                                                      \
  }                                                                                          \
  NUO_FORTRAN_ALIAS(name);

NUO_TPMM_ENTRY(nuo_blas_stpmm, "STPMM", float, nuo_blas_stpmm_internal)
NUO_TPMM_ENTRY(nuo_blas_dtpmm, "DTPMM", double, nuo_blas_dtpmm_internal)
