// One-triangle unblocked Cholesky, complex single and double: A = L*L^H on the
// lower triangle or U^H*U on the upper one, the routine chosen by triangle
// (uplo is not read). info is written only when a pivot fails.
//
// Each routine picks its path by the order n:
//   complex lower   n < 20  inline, earlier columns two at a time
//                   n < 50  inline, one earlier column at a time
//                   n >= 50 services
//   complex upper   n < 50  inline (four later columns per step), rows
//                           scaled by csscal; n >= 50 services
//   double lower    n < 40  inline, earlier columns four at a time;
//                   n >= 40 services
//   double upper    n < 50  inline, later columns two at a time;
//                   n >= 50 services
// Inline, every element of column (row) j loses its products with the earlier
// columns one at a time in ascending order, the diagonal in the same sweep.
// The services path updates column (row) j before its test with one
// matrix-vector product: double folds the diagonal into it; complex first
// conjugates row j (column j) in place, takes the diagonal from a conjugated
// dot product, runs the product over the entries beyond it and conjugates
// back. Either way the failing column (row) keeps its updated, unscaled
// values and later ones are untouched.
#include "blas/level1/level1.h"
#include "lapack/cholesky/cholesky.h"
#include "lapack/cholesky/potf2_core.h"

namespace {

using namespace nuo::lapack;
using namespace nuo::lapack::chol;

const auto csscal = [](int64_t count, float r, c8 *p, int64_t inc) {
  nuo_l1_csscal(count, r, reinterpret_cast<nuo_complex8 *>(p), inc);
};

}  // namespace

extern "C" void nuo_lapack_cpotf2_lower(const char *, const nuo_int *n_, nuo_complex8 *a_, const nuo_int *lda_,
                                        nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  c8 *a = elems<c8>(a_);
  if (n <= 0) return;
  if (n < 20) {
    left_looking<c8, false, 2>(n, a, lda, info, scale_inline<c8>);
  } else if (n < 50) {
    left_looking<c8, false, 1>(n, a, lda, info, scale_inline<c8>);
  } else {
    services_path<c8, false>(n, a, lda, info, csscal);
  }
}

extern "C" void nuo_lapack_cpotf2_upper(const char *, const nuo_int *n_, nuo_complex8 *a_, const nuo_int *lda_,
                                        nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  c8 *a = elems<c8>(a_);
  if (n <= 0) return;
  if (n < 50) {
    left_looking<c8, true, 4>(n, a, lda, info, csscal);
  } else {
    services_path<c8, true>(n, a, lda, info, csscal);
  }
}

extern "C" void nuo_lapack_dpotf2_lower(const char *, const nuo_int *n_, double *a, const nuo_int *lda_,
                                        nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  if (n <= 0) return;
  if (n < 40) {
    left_looking<double, false, 4>(n, a, lda, info, scale_inline<double>);
  } else {
    services_path<double, false>(n, a, lda, info, scale_inline<double>);
  }
}

extern "C" void nuo_lapack_dpotf2_upper(const char *, const nuo_int *n_, double *a, const nuo_int *lda_,
                                        nuo_int *info, int64_t) {
  const int64_t n = *n_, lda = *lda_;
  if (n <= 0) return;
  if (n < 50) {
    left_looking<double, true, 2>(n, a, lda, info, scale_inline<double>);
  } else {
    services_path<double, true>(n, a, lda, info, scale_inline<double>);
  }
}
