// Interleaved triangular solve, nuo_complex8: the loop nests of the two widest lane
// counts.
#include "interleaved/interleaved_trsm.h"

namespace nuo_interleaved_trsm {
NUO_TRSM_DISPATCH_INSTANCE(, nuo_complex8, 8)
NUO_TRSM_DISPATCH_INSTANCE(, nuo_complex8, 16)
}  // namespace nuo_interleaved_trsm
