// Interleaved triangular solve, double: the loop nests of the two widest lane
// counts.
#include "interleaved/interleaved_trsm.h"

namespace nuo_interleaved_trsm {
NUO_TRSM_DISPATCH_INSTANCE(, double, 4)
NUO_TRSM_DISPATCH_INSTANCE(, double, 8)
}  // namespace nuo_interleaved_trsm
