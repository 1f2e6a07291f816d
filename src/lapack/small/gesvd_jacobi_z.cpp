// Exported names of the small double complex Jacobi SVD (gesvd_jacobi_z.h):
// the pair preparation and complete pair step, the by-value routine and its
// pointer entry _f77.
#include "common/export.h"
#include "lapack/small/gesvd_jacobi_z.h"
#include "nuo/nuo_lapack.h"

namespace sm = nuo::lapack::small;
using nuo::lapack::elems;

namespace {
// Gives C callers access to the double complex kernels at two levels: single pair steps on a
// matrix they sweep themselves, and the whole decomposition. The pair entries pack their arguments
// through this helper into a ZPair, with nn = min(m, n), and run the run-time-size templates. The
// caller owns the running amax across pair calls, since each call reads it for the tolerance and
// may raise it. The whole-matrix entries find eps, sfmin and amax inside the kernel and write the
// real singular values to s.
sm::ZPair pair_args(nuo_int m, nuo_int n, nuo_complex16 *a, nuo_int lda, nuo_complex16 *u, nuo_int ldu,
                    nuo_complex16 *vt, nuo_int ldvt, double eps, double sfmin) {
  return {m, n, m < n ? m : n, elems<sm::c16>(a), lda, elems<sm::c16>(u), ldu, elems<sm::c16>(vt), ldvt, eps, sfmin};
}
}  // namespace

// Changes A, U and VT even when it returns 0. A result of 1 means that an off-diagonal entry of
// the block is still above the limit, so the real rotation is needed to finish the pair. f and g
// count from 0 and must differ.
NUO_API nuo_int nuo_lapack_zgesvd_jacobi_prepare(nuo_int m, nuo_int n, nuo_int f, nuo_int g, nuo_complex16 *a,
                                                 nuo_int lda, nuo_complex16 *u, nuo_int ldu, nuo_complex16 *vt,
                                                 nuo_int ldvt, double eps, double sfmin, double *amax) {
  return sm::z_prepare<0>(pair_args(m, n, a, lda, u, ldu, vt, ldvt, eps, sfmin), f, g, amax);
}

// Tests the pair first, so a result of 0 means nothing was touched, amax included; 1 means the
// pair was worked on, with or without the real rotation.
NUO_API nuo_int nuo_lapack_zgesvd_jacobi_pair(nuo_int m, nuo_int n, nuo_int f, nuo_int g, nuo_complex16 *a,
                                              nuo_int lda, nuo_complex16 *u, nuo_int ldu, nuo_complex16 *vt,
                                              nuo_int ldvt, double eps, double sfmin, double *amax) {
  return sm::z_pair<0>(pair_args(m, n, a, lda, u, ldu, vt, ldvt, eps, sfmin), f, g, amax);
}

NUO_API void nuo_lapack_zgesvd_jacobi_small(char jobu, char jobvt, nuo_int m, nuo_int n, nuo_complex16 *a,
                                            nuo_int lda, double *s, nuo_int ncolu, nuo_complex16 *u, nuo_int ldu,
                                            nuo_int nrowvt, nuo_complex16 *vt, nuo_int ldvt, nuo_int *info) {
  // The s slot of JacobiArgs<c16> would be a complex pointer, so it is left null and the real
  // array s travels as a separate argument.
  sm::zgesvd_jacobi<0>({jobu, jobvt, m, n, elems<sm::c16>(a), lda, nullptr, ncolu, elems<sm::c16>(u), ldu, nrowvt,
                        elems<sm::c16>(vt), ldvt},
                       s);
  *info = 0;
}

NUO_API void nuo_lapack_zgesvd_jacobi_small_f77(const char *jobu, const char *jobvt, const nuo_int *m,
                                                const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, double *s,
                                                const nuo_int *ncolu, nuo_complex16 *u, const nuo_int *ldu,
                                                const nuo_int *nrowvt, nuo_complex16 *vt, const nuo_int *ldvt,
                                                const void *, const void *, const void *, nuo_int *info) {
  // Differs from the by-value routine in its route: square orders 1 to 4 reach kernels with
  // constant loop bounds. The three unnamed pointers are not read.
  sm::zgesvd_jacobi_entry({*jobu, *jobvt, *m, *n, elems<sm::c16>(a), *lda, nullptr, *ncolu, elems<sm::c16>(u), *ldu,
                           *nrowvt, elems<sm::c16>(vt), *ldvt},
                          s);
  *info = 0;
}
NUO_FORTRAN_ALIAS(nuo_lapack_zgesvd_jacobi_small_f77);
