// Exported general multiplies: the standard argument checks, then the driver.
#include "blas/level3/gemm/gemm_drivers.h"
#include "common/export.h"
#include "nuo/nuo_blas3.h"
#include "service/service.h"

namespace {

// Puts the standard argument check in front of the unchecked drivers. Each exported routine reads
// its sizes through the pointers, asks for the position of the first bad argument, and either
// reports that position under its own name and returns with C untouched, or passes the arguments
// on unchanged.
bool valid_letter(const char *t) {
  return lsame(t, "N", 1, 1) || lsame(t, "T", 1, 1) || lsame(t, "C", 1, 1);
}

// Position of the first bad argument, 0 when all are valid.
nuo_int first_bad_argument(const char *transa, const char *transb, nuo_int m, nuo_int n,
                           nuo_int k, nuo_int lda, nuo_int ldb, nuo_int ldc) {
  // A bad letter also reads as transposed here, but it is rejected before the row counts are used.
  const bool nota = lsame(transa, "N", 1, 1) != 0;
  const bool notb = lsame(transb, "N", 1, 1) != 0;
  // Stored rows, not those of op(A): a transposed A is k x m in memory, so lda is held against k.
  const nuo_int rows_a = nota ? m : k;
  const nuo_int rows_b = notb ? k : n;
  // Tests run in argument order, so with several errors the lowest position is reported.
  if (!valid_letter(transa)) return 1;
  if (!valid_letter(transb)) return 2;
  if (m < 0) return 3;
  if (n < 0) return 4;
  if (k < 0) return 5;
  // A leading dimension must be at least 1 even when the matrix has no rows. 8 is the place of lda
  // in the argument list.
  if (lda < (rows_a > 1 ? rows_a : 1)) return 8;
  if (ldb < (rows_b > 1 ? rows_b : 1)) return 10;
  if (ldc < (m > 1 ? m : 1)) return 13;
  return 0;
}

}  // namespace

// The sizes are dereferenced before any test, so null pointers are not caught.
#define NUO_GEMM_ENTRY(name, NAME, T, driver)                                                \
  NUO_API void name(const char *transa, const char *transb, const nuo_int *m,               \
                    const nuo_int *n, const nuo_int *k, const T *alpha, const T *a,         \
                    const nuo_int *lda, const T *b, const nuo_int *ldb, const T *beta,      \
                    T *c, const nuo_int *ldc) {                                             \
    const nuo_int bad = first_bad_argument(transa, transb, *m, *n, *k, *lda, *ldb, *ldc);   \
    if (bad != 0) {                                                                         \
      nuo_serv_report_bad_argument(NAME, bad);                                              \
      return;                                                                               \
    }                                                                                       \
    driver(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                   \
    NUO_NO_TAIL_CALL();                                                                     \
  }                                                                                         \
  NUO_FORTRAN_ALIAS(name);

NUO_GEMM_ENTRY(sgemm, "SGEMM", float, nuo_blas_sgemm_internal)
NUO_GEMM_ENTRY(dgemm, "DGEMM", double, nuo_blas_dgemm_internal)
NUO_GEMM_ENTRY(cgemm, "CGEMM", nuo_complex8, nuo_blas_cgemm_internal)
NUO_GEMM_ENTRY(zgemm, "ZGEMM", nuo_complex16, nuo_blas_zgemm_internal)
