// Right narrow kernels of ctrmm, lower triangle: the three members as
// instances of the template.
#include "blas/level3/ctrmm/ctrmm.h"
#include "blas/level3/ctrmm/right_kernels.h"

using nuo::ctri::kOpC;
using nuo::ctri::kOpN;
using nuo::ctri::kOpT;
using nuo::ctri::right_kernel;

// Binds single precision and the lower triangle at compile time, so an expansion varies only in
// its operation. Any diag letter other than N or n selects the unit diagonal, whose elements are
// then not read.
#define NUO_RIGHT_MEMBER(name, OP)                                                      \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n,            \
                       const nuo_complex8 *alpha, const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *b,         \
                       const nuo_int *ldb) {                                            \
    right_kernel<nuo_complex8, false, OP>(diag, m, n, alpha, a, lda, b, ldb);                        \
  }

// With n = 3, nl builds column 0 from old columns 0 to 2, while tl and cl build it from column 0
// alone.
NUO_RIGHT_MEMBER(nuo_blas_ctrmm_right_nl, kOpN)
NUO_RIGHT_MEMBER(nuo_blas_ctrmm_right_tl, kOpT)
NUO_RIGHT_MEMBER(nuo_blas_ctrmm_right_cl, kOpC)
