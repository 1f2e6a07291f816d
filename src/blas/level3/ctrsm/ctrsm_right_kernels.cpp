// The six right-side block kernels of ctrsm as instances of their template.
#include "blas/level3/ctrsm/ctrsm.h"
#include "blas/level3/ctrsm/right_kernels.h"

using nuo::csolve::kOpC;
using nuo::csolve::kOpN;
using nuo::csolve::kOpT;
using C8 = nuo_complex8;

// Unlike the left-side macro, this one passes the element type explicitly as the template's first
// argument, and takes the template's name as fn.
#define NUO_CTRSM_MEMBER(name, fn, UP, OP)                                                   \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n, const C8 *alpha, \
                       const C8 *a, const nuo_int *lda, C8 *b, const nuo_int *ldb) {          \
    nuo::csolve::fn<C8, UP, OP>(diag, m, n, alpha, a, lda, b, ldb);                              \
  }

// bottom_right reaches these through right[upper][op]: upper 0, op 1 gives tl. It forwards its own
// alpha, which is one when trsm_internal started the solve, as B was scaled beforehand.
NUO_CTRSM_MEMBER(nuo_blas_ctrsm_right_nu, right_kernel, true, kOpN)
NUO_CTRSM_MEMBER(nuo_blas_ctrsm_right_tu, right_kernel, true, kOpT)
NUO_CTRSM_MEMBER(nuo_blas_ctrsm_right_cu, right_kernel, true, kOpC)
NUO_CTRSM_MEMBER(nuo_blas_ctrsm_right_nl, right_kernel, false, kOpN)
NUO_CTRSM_MEMBER(nuo_blas_ctrsm_right_tl, right_kernel, false, kOpT)
NUO_CTRSM_MEMBER(nuo_blas_ctrsm_right_cl, right_kernel, false, kOpC)
