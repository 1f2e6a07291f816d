// Unblocked Hessenberg reduction Q^T A Q of rows and columns ilo..ihi by
// elementary reflectors, and the explicit orthogonal matrix Q formed from
// the stored reflectors.
#include <cmath>

#include "lapack/geev/geev.h"

using namespace nuo::lapack::geev;

namespace {

// Column dot product: four two-lane accumulators over eight elements per
// step, combined (a0 + a1) + (a2 + a3), lanes added, then the tail in order.
double dot(int64_t n, const double *x, const double *y) { return nuo_lapack_ddot_kern(n, x, 1, y, 1); }

// Elementary reflector H = I - tau v v^T with H (alpha; x) = (beta; 0).
// On return alpha holds beta and x holds v(2..m).
double make_reflector(int64_t m, double &alpha, double *x) {
  if (m <= 1) return 0.0;
  double xnorm = nrm2(m - 1, x);
  if (xnorm == 0.0) return 0.0;
  double beta = hyp(alpha, xnorm);
  if (alpha >= 0.0) beta = -beta;
  int knt = 0;
  if (std::fabs(beta) < kSafminR) {
    do {
      ++knt;
      for (int64_t k = 0; k < m - 1; ++k) x[k] *= kRsafmn;
      beta *= kRsafmn;
      alpha *= kRsafmn;
    } while (std::fabs(beta) < kSafminR && knt < 20);
    xnorm = nrm2(m - 1, x);
    beta = hyp(alpha, xnorm);
    if (alpha >= 0.0) beta = -beta;
  }
  const double tau = (beta - alpha) / beta;
  const double rs = 1.0 / (alpha - beta);
  for (int64_t k = 0; k < m - 1; ++k) x[k] *= rs;
  for (int j = 0; j < knt; ++j) beta *= kSafminR;
  alpha = beta;
  return tau;
}

// C(0..len-1, cols) := H C one column at a time, v of length len.
void apply_left(int64_t len, int64_t cols, const double *v, double tau, double *c, int64_t ldc) {
  for (int64_t j = 0; j < cols; ++j) {
    double *cj = c + j * ldc;
    const double d = dot(len, v, cj) * tau;
    for (int64_t i = 0; i < len; ++i) cj[i] -= d * v[i];
  }
}

}  // namespace

extern "C" {

void nuo_lapack_dgehrd_kernel(int64_t n, int64_t ilo, int64_t ihi, double *a, int64_t lda, double *tau,
                              double *work, int64_t, int64_t *) {
  auto at = [&](int64_t i, int64_t j) -> double * { return a + (i - 1) + (j - 1) * lda; };
  for (int64_t i = 1; i <= ilo - 1 && i <= n - 1; ++i) tau[i - 1] = 0.0;
  for (int64_t i = (ihi > 1 ? ihi : 1); i <= n - 1; ++i) tau[i - 1] = 0.0;
  if (ihi <= ilo) return;
  for (int64_t i = ilo; i <= ihi - 1; ++i) {
    double alpha = *at(i + 1, i);
    const double t = make_reflector(ihi - i, alpha, at(i + 2 < ihi + 1 ? i + 2 : ihi, i));
    tau[i - 1] = t;
    const double beta = alpha;
    if (t != 0.0) {
      *at(i + 1, i) = 1.0;
      const double *v = at(i + 1, i);
      // From the right on rows 1..ihi, columns i+1..ihi.
      for (int64_t r = 0; r < ihi; ++r) work[r] = 0.0;
      for (int64_t j = i + 1; j <= ihi; ++j) {
        const double vj = v[j - i - 1];
        const double *cj = at(1, j);
        for (int64_t r = 0; r < ihi; ++r) work[r] += cj[r] * vj;
      }
      for (int64_t r = 0; r < ihi; ++r) work[r] = -t * work[r];
      for (int64_t j = i + 1; j <= ihi; ++j) {
        const double vj = v[j - i - 1];
        double *cj = at(1, j);
        for (int64_t r = 0; r < ihi; ++r) cj[r] += work[r] * vj;
      }
      // From the left on rows i+1..ihi, columns i+1..n.
      apply_left(ihi - i, n - i, v, t, at(i + 1, i + 1), lda);
    }
    *at(i + 1, i) = beta;
  }
}

void nuo_lapack_dorghr_kernel(int64_t n, int64_t ilo, int64_t ihi, double *a, int64_t lda, const double *tau,
                              double *, int64_t, int64_t *) {
  if (n <= 0) return;
  auto at = [&](int64_t i, int64_t j) -> double * { return a + (i - 1) + (j - 1) * lda; };
  const int64_t nh = ihi - ilo;
  for (int64_t j = ihi; j >= ilo + 1; --j) {
    for (int64_t i = 1; i <= j - 1; ++i) *at(i, j) = 0.0;
    for (int64_t i = j + 1; i <= ihi; ++i) *at(i, j) = *at(i, j - 1);
    for (int64_t i = ihi + 1; i <= n; ++i) *at(i, j) = 0.0;
  }
  auto unit = [&](int64_t j) {
    for (int64_t i = 1; i <= n; ++i) *at(i, j) = 0.0;
    *at(j, j) = 1.0;
  };
  for (int64_t j = 1; j <= ilo; ++j) unit(j);
  for (int64_t j = ihi + 1; j <= n; ++j) unit(j);
  if (nh <= 0) return;
  double *b = at(ilo + 1, ilo + 1);
  auto bat = [&](int64_t i, int64_t j) -> double * { return b + (i - 1) + (j - 1) * lda; };
  for (int64_t p = nh; p >= 1; --p) {
    const double t = tau[ilo + p - 2];
    if (p < nh) {
      *bat(p, p) = 1.0;
      if (t != 0.0) apply_left(nh - p + 1, nh - p, bat(p, p), t, bat(p, p + 1), lda);
      for (int64_t i = p + 1; i <= nh; ++i) *bat(i, p) = -t * *bat(i, p);
    }
    *bat(p, p) = 1.0 - t;
    for (int64_t i = 1; i <= p - 1; ++i) *bat(i, p) = 0.0;
  }
}

}  // extern "C"
