// Right narrow kernels of ztrmm, upper triangle: the three members as
// instances of the template.
#include "blas/level3/ctrmm/ctrmm.h"
#include "blas/level3/ctrmm/right_kernels.h"

using nuo::ctri::kOpC;
using nuo::ctri::kOpN;
using nuo::ctri::kOpT;
using nuo::ctri::right_kernel;

// Binds double precision and the upper triangle; a vector holds one complex value here, so the
// unrolled bodies step row by row. The operation alone decides which old columns feed a new one.
#define NUO_RIGHT_MEMBER(name, OP)                                                      \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n,            \
                       const nuo_complex16 *alpha, const nuo_complex16 *a, const nuo_int *lda, nuo_complex16 *b,         \
                       const nuo_int *ldb) {                                            \
    right_kernel<nuo_complex16, true, OP>(diag, m, n, alpha, a, lda, b, ldb);                        \
  }

// For n = 2, tu forms column 0 as alpha*(a(0,0)*b0 + a(0,1)*b1); cu conjugates the elements of A
// but not alpha.
NUO_RIGHT_MEMBER(nuo_blas_ztrmm_right_nu, kOpN)
NUO_RIGHT_MEMBER(nuo_blas_ztrmm_right_tu, kOpT)
NUO_RIGHT_MEMBER(nuo_blas_ztrmm_right_cu, kOpC)
