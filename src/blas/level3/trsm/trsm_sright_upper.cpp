// Single right-side solve kernels, upper triangle: instances of the template
// in trsm_sright_kernels.h.
#include "blas/level3/trsm/trsm.h"
#include "blas/level3/trsm/trsm_sright_kernels.h"

NUO_STRSM_RIGHT_KERNEL(nuo_blas_strsm_right_nu, NU)
NUO_STRSM_RIGHT_KERNEL(nuo_blas_strsm_right_tu, TU)
