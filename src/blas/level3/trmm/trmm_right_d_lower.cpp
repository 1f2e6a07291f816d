// Narrow right-side kernels, double, lower triangle: instances of the template
// in trmm_right_kernels.h (kept apart from the other members to bound the
// size of each translation unit).
#include "blas/level3/trmm/trmm.h"
#include "blas/level3/trmm/trmm_right_kernels.h"

NUO_TRMM_RIGHT_KERNEL(nuo_blas_dtrmm_right_nl, double, NL)
NUO_TRMM_RIGHT_KERNEL(nuo_blas_dtrmm_right_tl, double, TL)
