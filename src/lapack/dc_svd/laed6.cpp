// ?laed6: the root nearest the origin of the three-pole rational function
//   f(x) = rho + z1/(d1 - x) + z2/(d2 - x) + z3/(d3 - x),   z >= 0,
// in (d2, d3) when orgati is true and in (d1, d2) otherwise, given
// finit = f(0) with 0 inside that interval. f increases between its poles,
// so the sign of finit fixes on which side of 0 the root lies and that half
// interval becomes the bracket.
//
// f is evaluated anchored at the caller's value at 0,
//   f(x) = finit + x * sum z(j)/(d(j)*(d(j) - x)),
// so the root is that of finit, which the caller forms more accurately than
// rho + sum z(j)/d(j) would be here (rho may carry cancellation of the order
// of f near the root); rho is not read. f(0) is finit itself.
//
// The terms z(j)/(d(j)*(d(j) - x)) and the slope grow as the inverse square
// of the distances, so with the bounding poles close to the origin they can
// overflow (and the model's products underflow) while f itself is in range.
// When the larger bounding pole lies below 1, d and z are therefore scaled by
// the power of two 2^k that brings it to [1, 2) (less if a pole or weight
// would overflow): every term z(j)/(d(j) - x) keeps its value, so f, finit
// and the rounding bound of the stopping test are those of the unscaled
// problem, while each point of the iteration is 2^k times the unscaled one.
// The scaling is exact, so where nothing over- or underflows the steps are
// those of the unscaled problem bit for bit; tau is scaled back at the end.
//
// Each step solves a two-pole model exactly: the poles bounding the interval
// keep their own weights, the outside pole's term is replaced by a constant
// plus a term at the middle pole d2 matching its value and slope at the
// current point, and the constant makes the model agree with f there. The
// model's root in the bracket is the next point (quadratic convergence or
// better); when the model has none there a Newton step is tried, and a point
// outside the bracket is replaced by its midpoint, so the iteration cannot
// leave the bracket. It stops when |f| is below the rounding bound of its
// evaluation or the bracket cannot shrink. A value of f, of its slope or of
// the bound that is not finite even so, or 40 steps without stopping, give
// info = 1 with tau the last point.
#include <cmath>
#include <limits>

#include "common/export.h"

namespace {

template <class T>
void laed6(bool orgati, const T *d_in, const T *z_in, T finit, T *tau, nuo_int *info) {
  constexpr int kMaxIter = 40;
  const T eps = std::numeric_limits<T>::epsilon() / 2;
  *info = 0;
  *tau = T(0);
  if (finit == T(0)) return;
  // Interval between the two bounding poles lo < hi; out is the third pole.
  const int lo = orgati ? 1 : 0, hi = lo + 1, out = orgati ? 0 : 2;
  // The scale 2^k, limited so that no scaled pole or weight overflows.
  T d[3] = {d_in[0], d_in[1], d_in[2]}, z[3] = {z_in[0], z_in[1], z_in[2]};
  int k = 0;
  const T big = std::fmax(std::fabs(d[lo]), std::fabs(d[hi]));
  if (big < T(1) && big > T(0)) {
    k = -std::ilogb(big);
    T top = T(0);
    for (int j = 0; j < 3; ++j) top = std::fmax(top, std::fmax(std::fabs(d[j]), z[j]));
    const int room = std::numeric_limits<T>::max_exponent - 2 - std::ilogb(top);
    if (k > room) k = room;
    for (int j = 0; j < 3 && k > 0; ++j) {
      d[j] = std::ldexp(d[j], k);
      z[j] = std::ldexp(z[j], k);
    }
    if (k < 0) k = 0;
  }
  auto done = [&](T x, nuo_int status) {
    *tau = std::ldexp(x, -k);
    *info = status;
  };
  T lbd = d[lo], ubd = d[hi];
  if (finit < T(0))
    lbd = T(0);
  else
    ubd = T(0);
  T x = T(0), f = finit;
  for (int iter = 0; iter < kMaxIter; ++iter) {
    T del[3], fp = T(0), g = T(0), gbound = T(0);
    for (int j = 0; j < 3; ++j) {
      del[j] = d[j] - x;
      const T t = z[j] / del[j];
      const T u = t / d[j];
      g += u;
      gbound += std::fabs(u);
      fp += t / del[j];
    }
    f = x == T(0) ? finit : finit + x * g;
    // Rounding of the evaluation, and of x itself through the slope.
    const T bound = x == T(0) ? T(8) * std::fabs(finit)
                              : T(8) * (std::fabs(finit) + std::fabs(x) * gbound) + std::fabs(x) * fp;
    if (!(std::fabs(f) <= std::numeric_limits<T>::max() && fp <= std::numeric_limits<T>::max() &&
          bound <= std::numeric_limits<T>::max())) {
      done(x, 1);
      return;
    }
    if (f == T(0) || std::fabs(f) <= eps * bound) {
      done(x, 0);
      return;
    }
    if (f < T(0))
      lbd = x;
    else
      ubd = x;
    if (!(ubd - lbd > T(2) * eps * std::fmax(std::fabs(lbd), std::fabs(ubd)))) {
      done(x, 0);
      return;
    }
    // Two-pole model a + s_lo/(del_lo - e) + s_hi/(del_hi - e).
    const T beta = z[out] * (del[1] / del[out]) * (del[1] / del[out]);
    T s_lo = z[lo], s_hi = z[hi];
    if (orgati)
      s_lo += beta;
    else
      s_hi += beta;
    const T dl = del[lo], dh = del[hi];
    const T a = f - s_lo / dl - s_hi / dh;
    // a*e^2 - b*e + c = 0 with b = (dl + dh)*f - dl*dh*fp, c = dl*dh*f.
    const T b = (dl + dh) * f - dl * dh * fp, c = dl * dh * f;
    T eta = std::numeric_limits<T>::quiet_NaN();
    const T disc = b * b - T(4) * a * c;
    if (a == T(0)) {
      eta = c / b;
    } else if (disc >= T(0) && disc <= std::numeric_limits<T>::max()) {
      const T s = std::sqrt(disc);
      const T q = b >= T(0) ? (b + s) / T(2) : (b - s) / T(2);
      const T r1 = q / a, r2 = c / q;
      eta = (r1 > dl && r1 < dh) ? r1 : r2;
    }
    T next = x + eta;
    if (!(next > lbd && next < ubd)) next = x - f / fp;
    if (!(next > lbd && next < ubd)) next = lbd + (ubd - lbd) / T(2);
    if (next == x) {
      done(x, 0);
      return;
    }
    x = next;
  }
  done(x, 1);
}

}  // namespace

NUO_API void dlaed6(const nuo_int *kniter, const nuo_int *orgati, const double *rho, const double *d,
                    const double *z, const double *finit, double *tau, nuo_int *info) {
  (void)kniter;
  (void)rho;
  laed6(*orgati != 0, d, z, *finit, tau, info);
}
NUO_FORTRAN_ALIAS(dlaed6);
NUO_API void slaed6(const nuo_int *kniter, const nuo_int *orgati, const float *rho, const float *d, const float *z,
                    const float *finit, float *tau, nuo_int *info) {
  (void)kniter;
  (void)rho;
  laed6(*orgati != 0, d, z, *finit, tau, info);
}
NUO_FORTRAN_ALIAS(slaed6);
