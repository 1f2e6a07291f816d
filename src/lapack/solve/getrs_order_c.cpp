// The single complex order kernels of the LU solves (orders 1 to 7, every trans).
// Straight-line code: compiled without sanitizer instrumentation; the plain
// tests compare its bits with a scalar model of the step sequence.
#include "lapack/solve/getrs_order.h"

namespace nuo::lapack::solve {

template <>
void order_kernel<c8>(char trans, int64_t n, int64_t nrhs, const c8 *a, int64_t lda, const nuo_int *ipiv, c8 *b,
                      int64_t ldb) {
  order_select<c8>(trans, n, nrhs, a, lda, ipiv, b, ldb);
}

}  // namespace nuo::lapack::solve
