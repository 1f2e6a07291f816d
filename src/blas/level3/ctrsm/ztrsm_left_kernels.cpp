// The six left-side block kernels of ztrsm as instances of their template.
#include "blas/level3/ctrsm/ctrsm.h"
#include "blas/level3/ctrsm/ztrsm_left_kernels.h"

using nuo::csolve::kOpC;
using nuo::csolve::kOpN;
using nuo::csolve::kOpT;
using Z = nuo_complex16;

// The wrapper gives each template instance an unmangled C name. Alpha stays in the signature, but
// left_kernel ignores it, so the caller must have scaled B already.
#define NUO_ZTRSM_MEMBER(name, fn, UP, OP)                                                   \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n, const Z *alpha, \
                       const Z *a, const nuo_int *lda, Z *b, const nuo_int *ldb) {          \
    nuo::csolve::fn<UP, OP>(diag, m, n, alpha, a, lda, b, ldb);                              \
  }

// With m = 3, nu solves row 2, subtracts it from rows 0 and 1, then goes on to row 1; tu solves
// rows 0 and 1 as a pair, and row 2 gathers both.
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_left_nu, left_kernel, true, kOpN)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_left_tu, left_kernel, true, kOpT)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_left_cu, left_kernel, true, kOpC)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_left_nl, left_kernel, false, kOpN)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_left_tl, left_kernel, false, kOpT)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_left_cl, left_kernel, false, kOpC)
