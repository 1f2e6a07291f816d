// Left block kernels of ctrmm: the six members as instances of the template.
#include "blas/level3/ctrmm/ctrmm.h"
#include "blas/level3/ctrmm/left_kernels.h"

using nuo::ctri::left_kernel;
using nuo::ctri::kOpC;
using nuo::ctri::kOpN;
using nuo::ctri::kOpT;

// Each expansion is one C-linkage entry with precision, triangle and operation fixed at compile
// time; only the diagonal kind and the sizes are chosen per call. B is not scaled here, and m or n
// below 1 leaves it untouched.
#define NUO_LEFT_MEMBER(name, UP, OP)                                                          \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n, const nuo_complex8 *alpha, \
                       const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *b, const nuo_int *ldb) {          \
    left_kernel<nuo_complex8, UP, OP>(diag, m, n, alpha, a, lda, b, ldb);                               \
  }

// With m = 5, a four-column group in nl takes rows 3 and 4, then 1 and 2, then row 0.
NUO_LEFT_MEMBER(nuo_blas_ctrmm_left_nu, true, kOpN)
NUO_LEFT_MEMBER(nuo_blas_ctrmm_left_nl, false, kOpN)
NUO_LEFT_MEMBER(nuo_blas_ctrmm_left_tu, true, kOpT)
NUO_LEFT_MEMBER(nuo_blas_ctrmm_left_tl, false, kOpT)
NUO_LEFT_MEMBER(nuo_blas_ctrmm_left_cu, true, kOpC)
NUO_LEFT_MEMBER(nuo_blas_ctrmm_left_cl, false, kOpC)
