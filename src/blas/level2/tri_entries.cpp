// Exported triangular level-2 entries: the standard argument checks (the first
// bad argument is reported through xerbla with its position, x is not
// touched), then the unchecked blocked driver.
#include "blas/level2/tri_common.h"
#include "blas/level2/triangular.h"
#include "common/export.h"
#include "nuo/nuo_blas2_tri.h"
#include "service/service.h"

namespace {

using nuo::tri::letter_is;

// Returns the 1-based position, in the entry's argument list, of the first argument that fails, or
// 0 when the call may go on. Positions 5 and 7, a and x, are never tested, so the codes jump from
// 4 to 6 and from 6 to 8.
nuo_int check_tri(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const nuo_int *lda,
                  const nuo_int *incx) {
  if (!letter_is(uplo, 'U') && !letter_is(uplo, 'L')) return 1;
  if (!letter_is(trans, 'N') && !letter_is(trans, 'T') && !letter_is(trans, 'C')) return 2;
  if (!letter_is(diag, 'U') && !letter_is(diag, 'N')) return 3;
  if (*n < 0) return 4;
  // Column spacing must be at least max(1, n), so an empty matrix still needs lda >= 1: n = 0 with
  // lda = 0 gives 6.
  if (*lda < (*n > 1 ? *n : 1)) return 6;
  if (*incx == 0) return 8;
  return 0;
}

}  // namespace

// Defines one exported entry for element type E. The name is pasted into the driver's, so strmv
// calls nuo_blas_strmv_internal. The return after the report matters because that driver checks
// nothing itself. The three trailing lengths are unnamed and unused.
#define NUO_TRI_ENTRY(name, NAME, E)                                                                         \
  NUO_API void name(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const E *a,    \
                    const nuo_int *lda, E *x, const nuo_int *incx, int64_t, int64_t, int64_t) {             \
    const nuo_int info = check_tri(uplo, trans, diag, n, lda, incx);                                        \
    if (info != 0) {                                                                                         \
      nuo_serv_report_bad_argument(NAME, info);                                                              \
      return;                                                                                                \
    }                                                                                                        \
    nuo_blas_##name##_internal(uplo, trans, diag, n, a, lda, x, incx);                                       \
    NUO_NO_TAIL_CALL();                                                                                      \
  }                                                                                                          \
  NUO_FORTRAN_ALIAS(name);

// The quoted name is what the error report carries.
NUO_TRI_ENTRY(strmv, "STRMV", float)
NUO_TRI_ENTRY(dtrmv, "DTRMV", double)
NUO_TRI_ENTRY(ctrmv, "CTRMV", nuo_complex8)
NUO_TRI_ENTRY(ztrmv, "ZTRMV", nuo_complex16)
NUO_TRI_ENTRY(strsv, "STRSV", float)
NUO_TRI_ENTRY(dtrsv, "DTRSV", double)
NUO_TRI_ENTRY(ctrsv, "CTRSV", nuo_complex8)
NUO_TRI_ENTRY(ztrsv, "ZTRSV", nuo_complex16)
