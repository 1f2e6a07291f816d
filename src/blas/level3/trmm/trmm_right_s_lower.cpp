// Narrow right-side kernels, float, lower triangle: instances of the template
// in trmm_right_kernels.h (kept apart from the other members to bound the
// size of each translation unit).
#include "blas/level3/trmm/trmm.h"
#include "blas/level3/trmm/trmm_right_kernels.h"

NUO_TRMM_RIGHT_KERNEL(nuo_blas_strmm_right_nl, float, NL)
NUO_TRMM_RIGHT_KERNEL(nuo_blas_strmm_right_tl, float, TL)
