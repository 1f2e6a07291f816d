// Unblocked Cholesky of either triangle, complex single and double: "U"/"u"
// factors the upper triangle (A = U^H*U), any other letter the lower one
// (A = L*L^H). info := 0 first; no service is called.
//
// Orders 1 to 5 run in straight-line order kernels (the triangle in locals).
// Double: each square and product subtracted on its own in ascending order,
// entries beyond the diagonal multiplied by 1/s. Complex: re^2 and im^2 of
// each earlier entry subtracted from the diagonal separately, products
// u*conj(v) rounded first, entries multiplied by Smith's reciprocal of (s, 0);
// every diagonal is stored with imaginary part 0.
//
// From order 6 one loop per triangle, each diagonal tested before the entries
// beyond it are touched (a failing column keeps its input values there).
// Double: the pivot sum in eight partial sums (four two-lane sums, as one
// 128-bit loop keeps them), the lower column update earlier column outermost,
// the upper row entries as dot products with the same eight-sum scheme.
// Complex: the general loop of potf2_core.h (diagonal (s, t) with t = +0 for
// finite data, Smith's reciprocal of it).
#include "lapack/cholesky/cholesky.h"
#include "lapack/cholesky/potf2_core.h"

namespace {

using namespace nuo::lapack;
using namespace nuo::lapack::chol;

struct rule_d {
  static double diag_sub(double d, double x) { return d - x * x; }
  static double off_sub(double t, double u, double v) { return t - u * v; }
  static double recip(double s) { return 1.0 / s; }
  static double scale(double t, double r, double, bool) { return t * r; }
};
struct rule_c {
  static float diag_sub(float d, c8 x) { return (d - x.re * x.re) - x.im * x.im; }
  static c8 off_sub(c8 t, c8 u, c8 v) { return t - prod_conj(u, v); }
  static c8 recip(float s) { return smith_reciprocal(s, 0.0f); }
  static c8 scale(c8 t, c8 r, float, bool) { return t * r; }
};

}  // namespace

extern "C" void nuo_lapack_dpotf2_uplo(const char *uplo, const nuo_int *n_, double *a, const nuo_int *lda_,
                                       nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  const bool upper = upper_letter(uplo) == 'U';
  *info = 0;
  if (n <= 0) return;
  if (n <= 5) {
    upper ? order_kernel_n<double, true, rule_d>(n, a, lda, info)
          : order_kernel_n<double, false, rule_d>(n, a, lda, info);
  } else {
    upper ? real_general<double, true, combine_lanes2>(n, a, lda, info)
          : real_general<double, false, combine_lanes2>(n, a, lda, info);
  }
}

extern "C" void nuo_lapack_cpotf2_uplo(const char *uplo, const nuo_int *n_, nuo_complex8 *a_,
                                       const nuo_int *lda_, nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  c8 *a = elems<c8>(a_);
  const bool upper = upper_letter(uplo) == 'U';
  *info = 0;
  if (n <= 0) return;
  if (n <= 5) {
    upper ? order_kernel_n<c8, true, rule_c>(n, a, lda, info) : order_kernel_n<c8, false, rule_c>(n, a, lda, info);
  } else {
    upper ? complex_general<float, true, off_full>(n, a, lda, info)
          : complex_general<float, false, off_full>(n, a, lda, info);
  }
}
