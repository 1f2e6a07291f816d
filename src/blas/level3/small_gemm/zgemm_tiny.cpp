// Double complex tiny multiply: the bodies of complex_tiny.h for k = 1 .. 10.
#include "blas/level3/small_gemm/complex_tiny.h"
#include "blas/level3/small_gemm/small_gemm.h"

namespace {
// K fixes the inner dimension at compile time, while the run-time k still travels in the argument
// list.
template <int K>
void body(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
          const nuo_int *k, const nuo_complex16 *alpha, const nuo_complex16 *a, const nuo_int *lda,
          const nuo_complex16 *b, const nuo_int *ldb, const nuo_complex16 *beta, nuo_complex16 *c,
          const nuo_int *ldc) {
  // Binding C16 here leaves K as the only open template parameter.
  nuo::tiny::complex_body<nuo::tiny::C16, K>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta,
                                             c, ldc);
}
}  // namespace

// Takes the template's bare name, so body must stay visible above this line.
NUO_TINY_DEFINE_ALL(z, nuo_complex16, body)
