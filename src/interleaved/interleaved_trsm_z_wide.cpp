// Interleaved triangular solve, nuo_complex16: the loop nests of the two widest lane
// counts.
#include "interleaved/interleaved_trsm.h"

namespace nuo_interleaved_trsm {
NUO_TRSM_DISPATCH_INSTANCE(, nuo_complex16, 4)
NUO_TRSM_DISPATCH_INSTANCE(, nuo_complex16, 8)
}  // namespace nuo_interleaved_trsm
