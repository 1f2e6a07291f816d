// Unblocked Cholesky, double complex: A = L*L^H (lower triangle) or U^H*U
// (upper).
//
// nuo_lapack_zpotf2_lower / _upper serve one triangle (uplo not read) and
// write info only when a pivot fails. Below order 40 both run inline: every
// entry of column (row) j, diagonal first, loses u*conj(v) of the earlier
// columns (rows) one at a time in ascending order, each product rounded
// before it is subtracted; for Hermitian input the upper factor is the
// conjugate transpose of the lower one bit for bit. From order 40 the lower
// kernel turns right-looking (after each pivot the column below it is scaled
// by zdscal and the trailing lower triangle updated by zher with -1), the
// upper one conjugates column j in place, takes the diagonal from zdotc, runs
// zgemv over the row to its right (also for the last row, with no column) and
// conjugates back, scaling inline.
//
// nuo_lapack_zpotf2_small reads uplo ("U"/"u" upper, anything else lower),
// sets info := 0 first and calls nothing. Orders 1 to 5: straight-line order
// kernels (re^2 and im^2 subtracted separately, products split into their
// real products, the reciprocal (1/s, -(0/s)/s)). Orders from 6: the complex
// general loop (diagonal (s, t), Smith's reciprocal), the lower update split
// into its four products, the upper one with each product rounded first.
#include "blas/level1/level1.h"
#include "common/export.h"
#include "blas/level2/level2.h"
#include "lapack/cholesky/potf2_core.h"
#include "nuo/nuo_lapack.h"

namespace {

using namespace nuo::lapack;
using namespace nuo::lapack::chol;

struct rule_z {
  static double diag_sub(double d, c16 x) { return (d - x.re * x.re) - x.im * x.im; }
  static c16 off_sub(c16 t, c16 u, c16 x) {
    return {(t.re - u.re * x.re) - u.im * x.im, (t.im + u.re * x.im) - x.re * u.im};
  }
  static c16 recip(double s) { return {1.0 / s, (-(0.0 / s)) / s}; }
  static c16 scale(c16 t, c16 r, double, bool) { return {r.re * t.re - r.im * t.im, t.re * r.im + t.im * r.re}; }
};
// The lower update of the general loop: (tr - ur*xr) - ui*xi, (ti - xr*ui) + ur*xi.
struct off_split {
  static c16 sub(c16 t, c16 u, c16 x) {
    return {(t.re - u.re * x.re) - u.im * x.im, (t.im - x.re * u.im) + u.re * x.im};
  }
};

// Lower, from order 40: pivot, then zdscal and zher on the trailing block.
void lower_right_looking(int64_t n, c16 *a, int64_t lda, nuo_int *info) {
  static const char kLower[] = "Lower";
  static const double kMinus1 = -1.0;
  static const nuo_int kOne = 1;
  for (int64_t j = 0; j < n; ++j) {
    double s;
    c16 *ajj = a + j + j * lda;
    if (!pivot(ajj, ajj->re, j, info, &s)) return;
    const nuo_int m = n - j - 1;
    if (m > 0) {
      auto *x = reinterpret_cast<nuo_complex16 *>(ajj + 1);
      const nuo_int ld = lda;
      nuo_l1_zdscal(m, 1.0 / s, x, 1);
      nuo_blas_zher_internal(kLower, &m, &kMinus1, x, &kOne, reinterpret_cast<nuo_complex16 *>(ajj + 1 + lda), &ld, 5);
    }
  }
}

}  // namespace

NUO_API void nuo_lapack_zpotf2_lower(const char *, const nuo_int *n_, nuo_complex16 *a_, const nuo_int *lda_,
                                        nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  c16 *a = elems<c16>(a_);
  if (n <= 0) return;
  if (n < 40) {
    left_looking<c16, false, 1>(n, a, lda, info, scale_inline<c16>);
  } else {
    lower_right_looking(n, a, lda, info);
  }
}
NUO_FORTRAN_ALIAS(nuo_lapack_zpotf2_lower);

NUO_API void nuo_lapack_zpotf2_upper(const char *, const nuo_int *n_, nuo_complex16 *a_, const nuo_int *lda_,
                                        nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  c16 *a = elems<c16>(a_);
  if (n <= 0) return;
  if (n < 40) {
    left_looking<c16, true, 1>(n, a, lda, info, scale_inline<c16>);
  } else {
    services_path<c16, true>(n, a, lda, info, scale_inline<c16>);
  }
}
NUO_FORTRAN_ALIAS(nuo_lapack_zpotf2_upper);

NUO_API void nuo_lapack_zpotf2_small(const char *uplo, const nuo_int *n_, nuo_complex16 *a_,
                                        const nuo_int *lda_, nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  c16 *a = elems<c16>(a_);
  *info = 0;
  const bool upper = upper_letter(uplo) == 'U';
  if (n <= 0) return;
  if (n <= 5) {
    upper ? order_kernel_n<c16, true, rule_z>(n, a, lda, info) : order_kernel_n<c16, false, rule_z>(n, a, lda, info);
  } else {
    upper ? complex_general<double, true, off_full>(n, a, lda, info)
          : complex_general<double, false, off_split>(n, a, lda, info);
  }
}
NUO_FORTRAN_ALIAS(nuo_lapack_zpotf2_small);
