// dgeev: eigenvalues and, on request, left and/or right eigenvectors of a
// real general matrix.
//
// After the argument checks the matrix is scaled into a safe range when its
// largest element is tiny or huge, balanced (permutation and power-of-2
// scaling, record in work(1..n)), reduced to Hessenberg form (reflector
// scalars in work(n+1..2n)), and - when vectors are wanted - the orthogonal
// matrix of the reduction is formed in VL or VR. The double-shift QR
// iteration then gives the eigenvalues and, with vectors, the real Schur
// form T and the Schur vectors. The eigenvectors of T are computed and
// back-transformed with the Schur vectors, the balancing is undone on them,
// and every vector is normalised to unit length with the largest component of
// a complex vector made real by one plane rotation. Last, the eigenvalues
// are scaled back. A QR iteration that does not converge returns info = i
// with the eigenvalues that did converge, and no vectors.
#include <cmath>

#include "common/export.h"
#include "lapack/geev/geev.h"
#include "nuo/nuo_lapack.h"
#include "service/service.h"

using namespace nuo::lapack::geev;

namespace {

// Unit Euclidean norm for every column of V; a complex pair is rotated so
// that its component of largest modulus (the first on ties) is real, and
// that component's imaginary part is set to exactly 0.
void normalise(int64_t n, const double *wi, double *v, int64_t ldv, double *sq) {
  for (int64_t i = 0; i < n; ++i) {
    double *vi = v + i * ldv;
    if (wi[i] == 0.0) {
      nuo_lapack_dscal_kern(n, 1.0 / nrm2(n, vi), vi, 1);
    } else if (wi[i] > 0.0) {
      double *vj = vi + ldv;
      const double s = 1.0 / hyp(nrm2(n, vi), nrm2(n, vj));
      nuo_lapack_dscal_kern(n, s, vi, 1);
      nuo_lapack_dscal_kern(n, s, vj, 1);
      for (int64_t k = 0; k < n; ++k) sq[k] = vi[k] * vi[k] + vj[k] * vj[k];
      const int64_t k0 = nuo_lapack_idamax_kern(n, sq, 1);
      double cs, sn, r;
      nuo_lapack_dlartg_kern(vi[k0], vj[k0], &cs, &sn, &r);
      nuo_lapack_drot_kern(n, vi, 1, vj, 1, cs, sn);
      vj[k0] = 0.0;
    }
  }
}

void geev_entry(const char *jobvl, const char *jobvr, const nuo_int *n_, double *a, const nuo_int *lda_, double *wr,
                double *wi, double *vl, const nuo_int *ldvl_, double *vr, const nuo_int *ldvr_, double *work,
                const nuo_int *lwork_, nuo_int *info) {
  const char lv = upper(*jobvl), rv = upper(*jobvr);
  const bool wantvl = lv == 'V', wantvr = rv == 'V';
  const int64_t n = *n_, lda = *lda_, ldvl = *ldvl_, ldvr = *ldvr_, lwork = *lwork_;
  const int64_t least = n > 1 ? n : 1;
  int64_t bad = 0;
  if (!wantvl && lv != 'N') {
    bad = 1;
  } else if (!wantvr && rv != 'N') {
    bad = 2;
  } else if (n < 0) {
    bad = 3;
  } else if (lda < least) {
    bad = 5;
  } else if (ldvl < 1 || (wantvl && ldvl < n)) {
    bad = 9;
  } else if (ldvr < 1 || (wantvr && ldvr < n)) {
    bad = 11;
  }
  // The least workspace is max(1, per*n) words; it may exceed the integer
  // range (n beyond 2^61), so it is compared as lwork/per < n and answered
  // to a query as a double.
  const int64_t per = (wantvl || wantvr) ? 4 : 3;
  const double minwrk = n > 0 ? static_cast<double>(per) * static_cast<double>(n) : 1.0;
  if (bad == 0) {
    work[0] = minwrk;
    if (lwork != -1 && (lwork < 1 || lwork / per < n)) bad = 13;
  }
  if (bad != 0) {
    *info = -bad;
    nuo_serv_report_bad_argument("DGEEV ", bad);
    return;
  }
  *info = 0;
  if (lwork == -1 || n == 0) return;

  // Scale into [SMLNUM, BIGNUM] when the largest element lies outside.
  double anrm = 0.0;
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t i = 0; i < n; ++i) {
      const double t = std::fabs(a[i + j * lda]);
      if (anrm < t || std::isnan(t)) {
        if (!std::isnan(anrm)) anrm = t;
      }
    }
  }
  bool scalea = false;
  double cscale = 0.0;
  if (anrm > 0.0 && anrm < kSmlnum) {
    scalea = true;
    cscale = kSmlnum;
  } else if (anrm > kBignum) {
    scalea = true;
    cscale = kBignum;
  }
  int64_t ierr = 0;
  if (scalea) nuo_lapack_dlascl_kernel('G', 0, 0, anrm, cscale, n, n, a, lda, &ierr);

  // A balancing stopped by a NaN leaves these values.
  int64_t ilo = 1, ihi = n;
  double *scale = work, *tau = work + n, *scratch = work + 2 * n;
  nuo_lapack_dgebal_kernel('B', n, a, lda, &ilo, &ihi, scale, &ierr);
  nuo_lapack_dgehrd_kernel(n, ilo, ihi, a, lda, tau, scratch, lwork - 2 * n, &ierr);

  char side = 'N';
  int64_t hinfo = 0;
  if (wantvl || wantvr) {
    side = wantvl ? (wantvr ? 'B' : 'L') : 'R';
    double *q = wantvl ? vl : vr;
    const int64_t ldq = wantvl ? ldvl : ldvr;
    nuo_lapack_dlacpy_lower_kern('L', n, n, a, lda, q, ldq);
    nuo_lapack_dorghr_kernel(n, ilo, ihi, q, ldq, tau, scratch, lwork - 2 * n, &ierr);
    nuo_lapack_dhseqr_kernel('S', 'V', n, ilo, ihi, a, lda, wr, wi, q, ldq, tau, lwork - n, &hinfo);
    if (wantvl && wantvr) nuo_lapack_dlacpy_full_kern('F', n, n, vl, ldvl, vr, ldvr);
  } else {
    nuo_lapack_dhseqr_kernel('E', 'N', n, ilo, ihi, a, lda, wr, wi, vr, ldvr, tau, lwork - n, &hinfo);
  }
  *info = hinfo;

  if (hinfo == 0 && (wantvl || wantvr)) {
    int64_t select = 0, nout = 0;
    nuo_lapack_dtrevc3_kernel(side, 'B', &select, n, a, lda, vl, ldvl, vr, ldvr, n, &nout, tau, lwork - n, &ierr);
    if (wantvl) {
      nuo_lapack_dgebak_left_kernel('B', 'L', n, ilo, ihi, scale, n, vl, ldvl, &ierr);
      normalise(n, wi, vl, ldvl, tau);
    }
    if (wantvr) {
      nuo_lapack_dgebak_right_kernel('B', 'R', n, ilo, ihi, scale, n, vr, ldvr, &ierr);
      normalise(n, wi, vr, ldvr, tau);
    }
  }

  if (scalea) {
    const int64_t rest = n - hinfo;
    const int64_t ld = rest > 1 ? rest : 1;
    nuo_lapack_dlascl_kernel('G', 0, 0, cscale, anrm, rest, 1, wr + hinfo, ld, &ierr);
    nuo_lapack_dlascl_kernel('G', 0, 0, cscale, anrm, rest, 1, wi + hinfo, ld, &ierr);
    if (hinfo > 0) {
      nuo_lapack_dlascl_kernel('G', 0, 0, cscale, anrm, ilo - 1, 1, wr, n, &ierr);
      nuo_lapack_dlascl_kernel('G', 0, 0, cscale, anrm, ilo - 1, 1, wi, n, &ierr);
    }
  }
  work[0] = minwrk;
}

}  // namespace

NUO_API void dgeev(const char *jobvl, const char *jobvr, const nuo_int *n, double *a, const nuo_int *lda, double *wr,
                   double *wi, double *vl, const nuo_int *ldvl, double *vr, const nuo_int *ldvr, double *work,
                   const nuo_int *lwork, nuo_int *info, int64_t, int64_t) {
  geev_entry(jobvl, jobvr, n, a, lda, wr, wi, vl, ldvl, vr, ldvr, work, lwork, info);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(dgeev);
