// Single right-side solve kernels, lower triangle: instances of the template
// in trsm_sright_kernels.h.
#include "blas/level3/trsm/trsm.h"
#include "blas/level3/trsm/trsm_sright_kernels.h"

NUO_STRSM_RIGHT_KERNEL(nuo_blas_strsm_right_nl, NL)
NUO_STRSM_RIGHT_KERNEL(nuo_blas_strsm_right_tl, TL)
