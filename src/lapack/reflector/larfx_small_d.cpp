// Straight-line orders 1 .. 10 of dlarfx, both sides (larfx_small.h).
#include "lapack/reflector/larfx_small.h"

namespace larfx = nuo::lapack::larfx;
using nuo::lapack::c8;

extern "C" {
// Defines the two double-precision dispatch tables, indexed by reflector order; the boolean
// argument is true for left application, false for right.
const nuo_lapack_dlarfx_fn nuo_lapack_dlarfx_left[NUO_LARFX_STRAIGHT_MAX + 1] = NUO_LARFX_TABLE(double, true);
const nuo_lapack_dlarfx_fn nuo_lapack_dlarfx_right[NUO_LARFX_STRAIGHT_MAX + 1] = NUO_LARFX_TABLE(double, false);
}
