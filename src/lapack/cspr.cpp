// cspr: complex symmetric (not Hermitian) packed rank-1 update
// A := alpha*x*x^T + A in complex single precision; nothing is conjugated.
// The exported entry checks uplo (1), n (2) and incx (5) and reports the first
// bad one through xerbla; the body beneath checks nothing.
//
// Columns ascending; a column whose x(j) has both parts equal to zero is left
// untouched, diagonal included. Otherwise temp = alpha*x(j) and every stored
// element of the column becomes A + x(i)*temp. Each element takes one product
// and one addition, so the grouping of the loop does not change any result.
#include "blas/level2/band/band_common.h"
#include "common/export.h"
#include "lapack/lapack.h"
#include "nuo/nuo_lapack.h"
#include "service/service.h"

namespace {

using namespace nuo::bp;

void cspr_body(bool upper, int64_t n, c8 alpha, const c8 *x, int64_t incx, c8 *ap) {
  const c8 *xv = x + kx0(n, incx);
  for (int64_t j = 0; j < n; ++j) {
    const c8 xj = xv[j * incx];
    if (is_zero(xj)) continue;
    const c8 temp = alpha * xj;
    c8 *c = upper ? ap + j * (j + 1) / 2 : ap + j * (2 * n - j - 1) / 2;
    const int64_t r0 = upper ? 0 : j, r1 = upper ? j : n - 1;
    if (incx == 1) {
      for (int64_t i = r0; i <= r1; ++i) c[i] = c[i] + x[i] * temp;
    } else {
      for (int64_t i = r0; i <= r1; ++i) c[i] = c[i] + xv[i * incx] * temp;
    }
  }
}

}  // namespace

extern "C" void nuo_lapack_cspr_internal(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha,
                                         const nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *ap, int64_t) {
  if (*n == 0) return;
  const c8 a = *E(alpha);
  if (is_zero(a)) return;
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  if (*n < 1) return;
  cspr_body(upper, *n, a, E(x), *incx, E(ap));
}

NUO_API void cspr(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x,
                  const nuo_int *incx, nuo_complex8 *ap, int64_t) {
  nuo_int info = 0;
  if (!is_letter(uplo, 'U') && !is_letter(uplo, 'L'))
    info = 1;
  else if (*n < 0)
    info = 2;
  else if (*incx == 0)
    info = 5;
  if (info != 0) {
    nuo_serv_report_bad_argument("CSPR", info);
    return;
  }
  nuo_lapack_cspr_internal(uplo, n, alpha, x, incx, ap, 1);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(cspr);
