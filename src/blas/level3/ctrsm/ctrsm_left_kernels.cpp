// The six left-side block kernels of ctrsm as instances of their template.
#include "blas/level3/ctrsm/ctrsm.h"
#include "blas/level3/ctrsm/ctrsm_left_kernels.h"

using nuo::csolve::C8;
using nuo::csolve::kOpC;
using nuo::csolve::kOpN;
using nuo::csolve::kOpT;

// Triangle and operation are fixed at compile time, while diag stays a run-time argument that
// cleft_kernel tests once per call.
#define NUO_CTRSM_LEFT(name, UP, OP)                                                           \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n, const C8 *alpha,  \
                       const C8 *a, const nuo_int *lda, C8 *b, const nuo_int *ldb) {           \
    nuo::csolve::cleft_kernel<UP, OP>(diag, m, n, alpha, a, lda, b, ldb);                      \
  }

// The driver picks from these by left[upper][op], so flags must match the name: upper 1, op 2
// gives cu, hence <true, kOpC>. All six share one type, so the compiler cannot catch a swap.
NUO_CTRSM_LEFT(nuo_blas_ctrsm_left_nu, true, kOpN)
NUO_CTRSM_LEFT(nuo_blas_ctrsm_left_tu, true, kOpT)
NUO_CTRSM_LEFT(nuo_blas_ctrsm_left_cu, true, kOpC)
NUO_CTRSM_LEFT(nuo_blas_ctrsm_left_nl, false, kOpN)
NUO_CTRSM_LEFT(nuo_blas_ctrsm_left_tl, false, kOpT)
NUO_CTRSM_LEFT(nuo_blas_ctrsm_left_cl, false, kOpC)
