// Narrow right-side kernels, double, upper triangle: instances of the template
// in trmm_right_kernels.h (kept apart from the other members to bound the
// size of each translation unit).
#include "blas/level3/trmm/trmm.h"
#include "blas/level3/trmm/trmm_right_kernels.h"

NUO_TRMM_RIGHT_KERNEL(nuo_blas_dtrmm_right_nu, double, NU)
NUO_TRMM_RIGHT_KERNEL(nuo_blas_dtrmm_right_tu, double, TU)
