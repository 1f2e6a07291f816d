// Unblocked Cholesky, single real: A = L*L^T (lower triangle) or U^T*U (upper).
//
// nuo_lapack_spotf2_small reads uplo ("U"/"u" upper, anything else lower) and
// sets info := 0 first. Orders 1 to 5: straight-line order kernels, each
// square and product subtracted on its own in ascending order; the column
// next to last (one entry below the diagonal) divides that entry by s, the
// others multiply by r = 1/s. Orders from 6: one loop per triangle whose
// pivot sums (and upper dot products) use eight partial sums, two four-lane
// sums combined as ((p0 + p4) + (p2 + p6)) + ((p1 + p5) + (p3 + p7)).
//
// nuo_lapack_spotf2_lower / _upper serve one triangle and write info only on
// failure. Lower: the column from the diagonal down loses the products of
// the earlier columns one at a time in ascending order (below order 50 the
// earlier columns in groups of four per sweep, from 50 one per sweep with the
// scaling through sscal; the bits agree). Upper: row j from the diagonal on,
// four columns per step sharing the reads of column j. On failure the
// failing column (row) holds its updated, unscaled values.
#include "blas/level1/level1.h"
#include "lapack/cholesky/cholesky.h"
#include "lapack/cholesky/potf2_core.h"

namespace {

using namespace nuo::lapack;
using namespace nuo::lapack::chol;

struct rule_s {
  static float diag_sub(float d, float x) { return d - x * x; }
  static float off_sub(float t, float u, float v) { return t - u * v; }
  static float recip(float s) { return 1.0f / s; }
  static float scale(float t, float r, float s, bool last) { return last ? t / s : t * r; }
};

void sscal(int64_t count, float r, float *x, int64_t inc) { nuo_l1_sscal(count, r, x, inc); }

}  // namespace

extern "C" void nuo_lapack_spotf2_small(const char *uplo, const nuo_int *n_, float *a, const nuo_int *lda_,
                                        nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  const bool upper = upper_letter(uplo) == 'U';
  *info = 0;
  if (n <= 0) return;
  if (n <= 5) {
    upper ? order_kernel_n<float, true, rule_s>(n, a, lda, info) : order_kernel_n<float, false, rule_s>(n, a, lda, info);
  } else {
    upper ? real_general<float, true, combine_lanes4>(n, a, lda, info)
          : real_general<float, false, combine_lanes4>(n, a, lda, info);
  }
}

extern "C" void nuo_lapack_spotf2_lower(const char *, const nuo_int *n_, float *a, const nuo_int *lda_,
                                        nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  if (n <= 0) return;
  if (n < 50) {
    left_looking<float, false, 4>(n, a, lda, info, scale_inline<float>);
  } else {
    left_looking<float, false, 1>(n, a, lda, info, sscal);
  }
}

extern "C" void nuo_lapack_spotf2_upper(const char *, const nuo_int *n_, float *a, const nuo_int *lda_,
                                        nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  if (n <= 0) return;
  left_looking<float, true, 4>(n, a, lda, info, scale_inline<float>);
}
