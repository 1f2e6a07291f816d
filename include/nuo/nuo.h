/* The whole public interface of the library. */
#ifndef NUO_H
#define NUO_H

#include "nuo_types.h"
#include "nuo_service.h"
#include "nuo_dft.h"
#include "nuo_blas1.h"
#include "nuo_blas2.h"
#include "nuo_blas2_tri.h"
#include "nuo_blas2_band.h"
#include "nuo_blas3.h"
#include "nuo_blas_ext.h"
#include "nuo_blas_int.h"
#include "nuo_sparse.h"
#include "nuo_sparse_bsr.h"
#include "nuo_sparse_dia.h"
#include "nuo_sparse_csr_ops.h"
#include "nuo_sparse_solve.h"
#include "nuo_sparse_bsr_mrhs.h"
#include "nuo_lapack.h"
#include "nuo_interleaved.h"
#include "nuo_matcopy.h"
#include "nuo_tt.h"
#include "nuo_xblas.h"
#include "nuo_pde.h"
#include "nuo_conv.h"

#endif
