// Symmetric and Hermitian trapezoid rank-2k corrections in four precisions:
// instances of syr2k_trap.h.
#include "lapack/trapezoid/syr2k_trap.h"

#include "lapack/trapezoid/trapezoid.h"

namespace nuo::trap {
namespace {
// The three leading dimensions are read before any size test, so their pointers must be readable
// even when n is below 1. The pointers k and m may go unread, as the early returns show.
template <class P>
void entry(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_int *m, const P *a, const nuo_int *lda,
           const P *b, const nuo_int *ldb, P *c, const nuo_int *ldc) {
  using T = elem_t<P>;
  // n and the leading dimensions first, then k and m, each only when the
  // sizes before it leave work to do.
  const int64_t nn = *n, la = *lda, lb = *ldb, lc = *ldc;
  if (nn < 1) return;
  // Example: n = 5 and k = 0 reads k, returns at the next test and never touches m, leaving c as
  // it was.
  const int64_t kk = *k;
  if (kk < 1) return;
  const int64_t mm = *m;
  if (mm < 1) return;
  // Past the tests n, k and m are all at least 1. uplo is handed on as a pointer without being
  // read here.
  syr2k_trap<T>(uplo, nn, kk, mm, reinterpret_cast<const T *>(a), la, reinterpret_cast<const T *>(b), lb,
                reinterpret_cast<T *>(c), lc);
}
}  // namespace
}  // namespace nuo::trap

extern "C" {

// The three unnamed pointers are never read, so what the caller passes there cannot change the
// result.
void nuo_lapack_dsyr2k_trap(const char *uplo, const void *, const nuo_int *n, const nuo_int *k, const nuo_int *m,
                            const void *, const double *a, const nuo_int *lda, const double *b, const nuo_int *ldb,
                            const void *, double *c, const nuo_int *ldc) {
  nuo::trap::entry(uplo, n, k, m, a, lda, b, ldb, c, ldc);
}
void nuo_lapack_ssyr2k_trap(const char *uplo, const void *, const nuo_int *n, const nuo_int *k, const nuo_int *m,
                            const void *, const float *a, const nuo_int *lda, const float *b, const nuo_int *ldb,
                            const void *, float *c, const nuo_int *ldc) {
  nuo::trap::entry(uplo, n, k, m, a, lda, b, ldb, c, ldc);
}
// The complex entries have the same argument positions as the real ones; the element type deduced
// from a, b and c alone selects the kernel instance.
void nuo_lapack_cher2k_trap(const char *uplo, const void *, const nuo_int *n, const nuo_int *k, const nuo_int *m,
                            const void *, const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *b,
                            const nuo_int *ldb, const void *, nuo_complex8 *c, const nuo_int *ldc) {
  nuo::trap::entry(uplo, n, k, m, a, lda, b, ldb, c, ldc);
}
void nuo_lapack_zher2k_trap(const char *uplo, const void *, const nuo_int *n, const nuo_int *k, const nuo_int *m,
                            const void *, const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *b,
                            const nuo_int *ldb, const void *, nuo_complex16 *c, const nuo_int *ldc) {
  nuo::trap::entry(uplo, n, k, m, a, lda, b, ldb, c, ldc);
}

}  // extern "C"
