// SSE3 building blocks for the complex level-2 kernels: the shared forms of
// common/complex_arith.h under the names the level-2 code uses.
// Internal header.
#pragma once

#include "common/complex_arith.h"

namespace nuo::l2::simd {

using nuo::cxa::simd::cmul_bcast;
using nuo::cxa::simd::cmul_dup;
using nuo::cxa::simd::zmul_bcast;
using nuo::cxa::simd::zmul_dup;
using nuo::cxa::simd::zneg;
using nuo::cxa::simd::zswap;

}  // namespace nuo::l2::simd
