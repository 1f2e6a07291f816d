// ?lasd5: the i-th root (i = 1 or 2) sigma of the 2 by 2 secular equation
//   1/rho + z1^2/(d1^2 - s^2) + z2^2/(d2^2 - s^2) = 0,   0 <= d1 < d2,
// with delta(j) = d(j) - sigma and work(j) = d(j) + sigma formed without
// cancellation. The root is found as s^2 = d_o^2 + tau from the origin d_o
// nearer to it (d1 when the secular function is positive at the midpoint of
// the two poles), where tau solves a quadratic in its stable form, and
// sigma - d_o = tau/(d_o + sqrt(d_o^2 + tau)).
#include <cmath>

#include "common/export.h"

namespace {

template <class T>
void lasd5(nuo_int i, const T *d, const T *z, T *delta, T rho, T *dsigma, T *work) {
  const T d1 = d[0], d2 = d[1], del = d2 - d1;
  const T delsq = del * (d2 + d1);
  const T z1s = z[0] * z[0], z2s = z[1] * z[1];
  if (i == 1) {
    // Secular function at s = (d1 + d2)/2, multiplied by rho.
    const T w = T(1) + T(4) * rho * (z2s / (d1 + T(3) * d2) - z1s / (T(3) * d1 + d2)) / del;
    if (w > T(0)) {
      // Origin d1: tau^2 - b*tau + c = 0, the smaller root.
      const T b = delsq + rho * (z1s + z2s);
      const T c = rho * z1s * delsq;
      T tau = T(2) * c / (b + std::sqrt(std::fabs(b * b - T(4) * c)));
      tau = tau / (d1 + std::sqrt(d1 * d1 + tau));
      *dsigma = d1 + tau;
      delta[0] = -tau;
      delta[1] = del - tau;
      work[0] = T(2) * d1 + tau;
      work[1] = (d1 + tau) + d2;
      return;
    }
    // Origin d2: tau^2 - b*tau - c = 0, the negative root.
    const T b = -delsq + rho * (z1s + z2s);
    const T c = rho * z2s * delsq;
    T tau;
    if (b > T(0))
      tau = T(-2) * c / (b + std::sqrt(b * b + T(4) * c));
    else
      tau = (b - std::sqrt(b * b + T(4) * c)) / T(2);
    tau = tau / (d2 + std::sqrt(std::fabs(d2 * d2 + tau)));
    *dsigma = d2 + tau;
    delta[0] = -(del + tau);
    delta[1] = -tau;
    work[0] = d1 + tau + d2;
    work[1] = T(2) * d2 + tau;
    return;
  }
  // i = 2, origin d2: the positive root.
  const T b = -delsq + rho * (z1s + z2s);
  const T c = rho * z2s * delsq;
  T tau;
  if (b > T(0))
    tau = (b + std::sqrt(b * b + T(4) * c)) / T(2);
  else
    tau = T(2) * c / (-b + std::sqrt(b * b + T(4) * c));
  tau = tau / (d2 + std::sqrt(d2 * d2 + tau));
  *dsigma = d2 + tau;
  delta[0] = -(del + tau);
  delta[1] = -tau;
  work[0] = d1 + tau + d2;
  work[1] = T(2) * d2 + tau;
}

}  // namespace

NUO_API void dlasd5(const nuo_int *i, const double *d, const double *z, double *delta, const double *rho,
                    double *dsigma, double *work) {
  lasd5(*i, d, z, delta, *rho, dsigma, work);
}
NUO_FORTRAN_ALIAS(dlasd5);
NUO_API void slasd5(const nuo_int *i, const float *d, const float *z, float *delta, const float *rho, float *dsigma,
                    float *work) {
  lasd5(*i, d, z, delta, *rho, dsigma, work);
}
NUO_FORTRAN_ALIAS(slasd5);
