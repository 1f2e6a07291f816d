// Exported names of the small single complex Jacobi SVD (gesvj2_c.h).
#include "common/export.h"
#include "lapack/small/gesvj2_c.h"
#include "nuo/nuo_lapack.h"

namespace sm = nuo::lapack::small;
using nuo::lapack::elems;

namespace {
// Exposes the single complex kernels as two pair steps and two whole-matrix routines. The pair
// steps share this helper, which builds a CPair with k = min(m, n), and they read and raise a
// maxdiag that the caller keeps from one call to the next. The whole-matrix routines set up that
// state inside cgesvj2. The pointer form chooses a fixed-order kernel for square orders 1 to 4 and
// hands everything else to the by-value form.
sm::CPair pair_args(nuo_int m, nuo_int n, nuo_complex8 *a, nuo_int lda, nuo_complex8 *u, nuo_int ldu,
                    nuo_complex8 *vt, nuo_int ldvt, float eps, float sfmin) {
  return {m, n, m < n ? m : n, elems<sm::c8>(a), lda, elems<sm::c8>(u), ldu, elems<sm::c8>(vt), ldvt, eps, sfmin};
}
}  // namespace

// Runs the reduction only, with no test beforehand, and returns 1 if the real rotation is still
// needed. The indices are passed on as (p, q), so q is the pivot: A(q,q) becomes real and A(p,q)
// is cleared.
NUO_API nuo_int nuo_lapack_cgesvj2_pair(nuo_int m, nuo_int n, nuo_int q, nuo_int p, nuo_complex8 *a, nuo_int lda,
                                        nuo_complex8 *u, nuo_int ldu, nuo_complex8 *vt, nuo_int ldvt, float eps,
                                        float sfmin, float *maxdiag) {
  return sm::c_reduce<0>(pair_args(m, n, a, lda, u, ldu, vt, ldvt, eps, sfmin), p, q, maxdiag);
}

// Tests the pair against the threshold first, then reduces and, if needed, rotates. The pivot is
// the first index i, since c_order2 takes r = j and s = i. A result of 0 means that nothing
// changed.
NUO_API nuo_int nuo_lapack_cgesvj2_order2(nuo_int m, nuo_int n, nuo_int i, nuo_int j, nuo_complex8 *a, nuo_int lda,
                                          nuo_complex8 *u, nuo_int ldu, nuo_complex8 *vt, nuo_int ldvt, float eps,
                                          float sfmin, float *maxdiag) {
  return sm::c_order2<0>(pair_args(m, n, a, lda, u, ldu, vt, ldvt, eps, sfmin), i, j, maxdiag);
}

// Takes any shape, working on the leading min(m, n) block. If that is zero or less, the kernel
// returns after the identity set-up and s is not written.
NUO_API void nuo_lapack_cgesvj2_general(char jobu, char jobv, nuo_int m, nuo_int n, nuo_complex8 *a, nuo_int lda,
                                        float *s, nuo_int ncu, nuo_complex8 *u, nuo_int ldu, nuo_int nrvt,
                                        nuo_complex8 *vt, nuo_int ldvt, nuo_int *info) {
  sm::cgesvj2<0>(jobu, jobv, m, n, elems<sm::c8>(a), lda, s, ncu, elems<sm::c8>(u), ldu, nrvt, elems<sm::c8>(vt),
                 ldvt);
  *info = 0;
}

NUO_API void nuo_lapack_cgesvj2_small(const char *jobu, const char *jobv, const nuo_int *m, const nuo_int *n,
                                      nuo_complex8 *a, const nuo_int *lda, float *s, const nuo_int *ncu,
                                      nuo_complex8 *u, const nuo_int *ldu, const nuo_int *nrvt, nuo_complex8 *vt,
                                      const nuo_int *ldvt, const void *, const void *, const void *, nuo_int *info) {
  sm::c8 *ca = elems<sm::c8>(a), *cu = elems<sm::c8>(u), *cv = elems<sm::c8>(vt);
  // A constant order replaces both dimensions in the kernel, so the match m = n is required before
  // the switch.
  if (*m == *n) {
    switch (*n) {
      case 1: sm::cgesvj2<1>(*jobu, *jobv, 1, 1, ca, *lda, s, *ncu, cu, *ldu, *nrvt, cv, *ldvt); *info = 0; return;
      case 2: sm::cgesvj2<2>(*jobu, *jobv, 2, 2, ca, *lda, s, *ncu, cu, *ldu, *nrvt, cv, *ldvt); *info = 0; return;
      case 3: sm::cgesvj2<3>(*jobu, *jobv, 3, 3, ca, *lda, s, *ncu, cu, *ldu, *nrvt, cv, *ldvt); *info = 0; return;
      case 4: sm::cgesvj2<4>(*jobu, *jobv, 4, 4, ca, *lda, s, *ncu, cu, *ldu, *nrvt, cv, *ldvt); *info = 0; return;
      default: break;
    }
  }
  // Gets the pointers as they came in, since the by-value routine converts them itself. Non-square
  // input, orders above 4 and orders of zero or less end up here.
  nuo_lapack_cgesvj2_general(*jobu, *jobv, *m, *n, a, *lda, s, *ncu, u, *ldu, *nrvt, vt, *ldvt, info);
  *info = 0;
}
NUO_FORTRAN_ALIAS(nuo_lapack_cgesvj2_small);
