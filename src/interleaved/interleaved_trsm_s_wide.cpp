// Interleaved triangular solve, float: the loop nests of the two widest lane
// counts.
#include "interleaved/interleaved_trsm.h"

namespace nuo_interleaved_trsm {
NUO_TRSM_DISPATCH_INSTANCE(, float, 8)
NUO_TRSM_DISPATCH_INSTANCE(, float, 16)
}  // namespace nuo_interleaved_trsm
