// Exported complex triangular multiplies ctrmm and ztrmm: the standard argument
// checks, then the unchecked driver. A valid diag letter reaches the kernels
// as "U" or "N", which both kernel families read alike.
#include "blas/level3/ctrmm/ctrmm.h"
#include "common/export.h"
#include "nuo/nuo_blas3.h"
#include "service/service.h"

namespace {

bool is(const char *c, const char *upper) { return lsame(c, upper, 1, 1) != 0; }

// Position of the first bad argument, 0 when all are valid.
nuo_int first_bad_argument(const char *side, const char *uplo, const char *transa,
                           const char *diag, nuo_int m, nuo_int n, nuo_int lda, nuo_int ldb) {
  const bool left = is(side, "L");
  const nuo_int order = left ? m : n;
  if (!left && !is(side, "R")) return 1;
  if (!is(uplo, "U") && !is(uplo, "L")) return 2;
  if (!is(transa, "N") && !is(transa, "T") && !is(transa, "C")) return 3;
  if (!is(diag, "U") && !is(diag, "N")) return 4;
  if (m < 0) return 5;
  if (n < 0) return 6;
  if (lda < (order > 1 ? order : 1)) return 9;
  if (ldb < (m > 1 ? m : 1)) return 11;
  return 0;
}

}  // namespace

#define NUO_CTRMM_ENTRY(name, NAME, T, driver)                                               \
  NUO_API void name(const char *side, const char *uplo, const char *transa, const char *diag, \
                    const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,          \
                    const nuo_int *lda, T *b, const nuo_int *ldb) {                          \
    const nuo_int bad = first_bad_argument(side, uplo, transa, diag, *m, *n, *lda, *ldb);    \
    if (bad != 0) {                                                                          \
      nuo_serv_report_bad_argument(NAME, bad);                                               \
      return;                                                                                \
    }                                                                                        \
    driver(side, uplo, transa, is(diag, "U") ? "U" : "N", m, n, alpha, a, lda, b, ldb);      \
    NUO_NO_TAIL_CALL();                                                                      \
  }                                                                                          \
  NUO_FORTRAN_ALIAS(name);

NUO_CTRMM_ENTRY(ctrmm, "CTRMM", nuo_complex8, nuo_blas_ctrmm_internal)
NUO_CTRMM_ENTRY(ztrmm, "ZTRMM", nuo_complex16, nuo_blas_ztrmm_internal)
