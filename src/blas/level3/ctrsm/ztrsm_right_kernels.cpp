// The six right-side block kernels of ztrsm as instances of their template.
#include "blas/level3/ctrsm/ctrsm.h"
#include "blas/level3/ctrsm/right_kernels.h"

using nuo::csolve::kOpC;
using nuo::csolve::kOpN;
using nuo::csolve::kOpT;
using Z = nuo_complex16;

// Z goes in as the element type because right_kernel serves both precisions; its 16-byte size
// turns on the special last-column order for every row. Alpha is applied inside these members.
#define NUO_ZTRSM_MEMBER(name, fn, UP, OP)                                                   \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n, const Z *alpha, \
                       const Z *a, const nuo_int *lda, Z *b, const nuo_int *ldb) {          \
    nuo::csolve::fn<Z, UP, OP>(diag, m, n, alpha, a, lda, b, ldb);                              \
  }

// The flag names the stored triangle, the only one read, and together with the operation sets the
// direction: true with kOpN gives FORWARD, so for n = 2 column 0 is solved before column 1; true
// with kOpT reverses that.
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_right_nu, right_kernel, true, kOpN)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_right_tu, right_kernel, true, kOpT)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_right_cu, right_kernel, true, kOpC)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_right_nl, right_kernel, false, kOpN)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_right_tl, right_kernel, false, kOpT)
NUO_ZTRSM_MEMBER(nuo_blas_ztrsm_right_cl, right_kernel, false, kOpC)
