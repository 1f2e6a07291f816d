// Interleaved triangular solve, one precision: the instance of the solve
// template.
#include "interleaved/interleaved_trsm.h"

namespace nuo_interleaved_trsm {
// The 4- and 8-lane loop nests are only declared here; interleaved_trsm_d_wide.cpp instantiates
// the same two, so both lists must change together.
NUO_TRSM_DISPATCH_INSTANCE(extern, double, 4)
NUO_TRSM_DISPATCH_INSTANCE(extern, double, 8)
}  // namespace nuo_interleaved_trsm

using nuo_interleaved_trsm::trsm;

NUO_API void nuo_dtrsm_interleaved(int32_t layout, int32_t side, int32_t uplo, int32_t transa, int32_t diag,
                                   int64_t m, int64_t n, double alpha, const double *ap, int64_t ldap,
                                   double *bp, int64_t ldbp, int32_t format, int64_t nm) {
  // The shared template takes alpha as a real and imaginary pair, so 2.5 becomes {2.5, 0.0}.
  const double al[2] = {alpha, 0.0};
  trsm<double>(layout, side, uplo, transa, diag, m, n, al, ap, ldap, bp, ldbp, format, nm);
}
