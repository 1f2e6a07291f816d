// Single complex tiny multiply: the bodies of complex_tiny.h for k = 1 .. 10.
#include "blas/level3/small_gemm/complex_tiny.h"
#include "blas/level3/small_gemm/small_gemm.h"

namespace {
// Fixes the element type to C8, leaving K as the one template argument the macro below fills in as
// body<K>.
template <int K>
void body(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
          const nuo_int *k, const nuo_complex8 *alpha, const nuo_complex8 *a, const nuo_int *lda,
          const nuo_complex8 *b, const nuo_int *ldb, const nuo_complex8 *beta, nuo_complex8 *c,
          const nuo_int *ldc) {
  // The unrolling follows K; *k is only tested for zero in the preamble, so the K = 2 instance can
  // also serve k = 0.
  nuo::tiny::complex_body<nuo::tiny::C8, K>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta,
                                             c, ldc);
}
}  // namespace

NUO_TINY_DEFINE_ALL(c, nuo_complex8, body)
