// Interleaved triangular solve, one precision: the instance of the solve
// template.
#include "interleaved/interleaved_trsm.h"

namespace nuo_interleaved_trsm {
// Declares the 4- and 8-lane loop nests that interleaved_trsm_z_wide.cpp instantiates; a lane
// count changed in one list must change in the other.
NUO_TRSM_DISPATCH_INSTANCE(extern, nuo_complex16, 4)
NUO_TRSM_DISPATCH_INSTANCE(extern, nuo_complex16, 8)
}  // namespace nuo_interleaved_trsm

using nuo_interleaved_trsm::trsm;

NUO_API void nuo_ztrsm_interleaved(int32_t layout, int32_t side, int32_t uplo, int32_t transa, int32_t diag,
                                   int64_t m, int64_t n, nuo_complex16 alpha, const nuo_complex16 *ap,
                                   int64_t ldap, nuo_complex16 *bp, int64_t ldbp, int32_t format, int64_t nm) {
  // Splits alpha into the pair of doubles the template takes, real part first: 2 - 3i becomes {2,
  // -3}.
  const double al[2] = {alpha.real, alpha.imag};
  trsm<nuo_complex16>(layout, side, uplo, transa, diag, m, n, al, ap, ldap, bp, ldbp, format, nm);
}
