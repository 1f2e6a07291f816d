// ?lasd4: the i-th root sigma of the secular equation of a diagonal matrix
// with a rank-one update,
//   f(s) = 1/rho + sum_j z(j)^2 / ((d(j) - s)(d(j) + s)) = 0,
// 0 <= d(1) < ... < d(n), rho > 0: d(i) < sigma < d(i+1), or sigma > d(n)
// for i = n. delta(j) = d(j) - sigma and work(j) = d(j) + sigma are formed
// from the pole differences and the distance tau of sigma from its origin pole,
// never from sigma, so the caller's singular vectors keep full accuracy.
//
// The story of a call:
//   1. n = 1 closes at once, n = 2 goes to ?lasd5.
//   2. The last root (i = n) starts from a quadratic estimate around d(n)
//      (or tau = rho when f stays negative there) and steps by a two-pole
//      rational model, Newton when the model points the wrong way, the step
//      limited so that the iterate stays above d(n).
//   3. A middle root picks its origin (d(i) or d(i+1)) by the sign of f at
//      the interval's middle, keeps a bracket [sglb, sgub] on tau, and steps
//      by the two-pole model or, when the sign of f away from the origin term
//      says a third pole matters, the three-pole model of ?laed6 (falling back
//      to two poles if that fails). Steps leaving the bracket, and steps that
//      are not a number, are bisected; near a tiny d(i) with a tiny weight the
//      geometric mean of the bracket end and tau is taken instead.
//   4. Convergence is |f| <= eps * (rounding bound of f); after 400
//      iterations info = 1 with the last iterate in the outputs.
// psi (poles below the origin) is summed upwards and phi (poles above) from
// n downwards, term by term: the error bound adds up the partial sums.
//
// The precisions differ in one point, a template parameter here: the double
// routine keeps a first middle-root step that leaves the bracket (unless the
// geometric mean applies), the single routine bisects it like later steps.
#include <cmath>

#include "common/export.h"
#include "nuo/nuo_lapack.h"
#include "nuo/nuo_service.h"
#include "service/test_hooks.h"

namespace {

template <class T>
struct Prec;
template <>
struct Prec<double> {
  static double eps() { return dlamch("Epsilon", 7); }
  static void lasd5(const nuo_int *i, const double *d, const double *z, double *delta, const double *rho,
                    double *sigma, double *work) {
    dlasd5(i, d, z, delta, rho, sigma, work);
  }
  static void laed6(const nuo_int *niter, const nuo_int *orgati, const double *c, const double *dd,
                    const double *zz, const double *w, double *eta, nuo_int *info) {
    dlaed6(niter, orgati, c, dd, zz, w, eta, info);
  }
  static constexpr bool kBisectFirstStep = false;
};
template <>
struct Prec<float> {
  static float eps() { return slamch("Epsilon", 7); }
  static void lasd5(const nuo_int *i, const float *d, const float *z, float *delta, const float *rho, float *sigma,
                    float *work) {
    slasd5(i, d, z, delta, rho, sigma, work);
  }
  static void laed6(const nuo_int *niter, const nuo_int *orgati, const float *c, const float *dd, const float *zz,
                    const float *w, float *eta, nuo_int *info) {
    slaed6(niter, orgati, c, dd, zz, w, eta, info);
  }
  static constexpr bool kBisectFirstStep = true;
};

constexpr nuo_int kMaxIter = 400;

template <class T>
class Secular {
 public:
  Secular(nuo_int n, const T *d, const T *z, T *delta, T *work, T rho)
      : n_(n), d_(d), z_(z), delta_(delta), work_(work), rho_(rho), rhoinv_(T(1) / rho) {}

  void solve(nuo_int i, T *sigma, nuo_int *info);

 private:
  // delta(j) := (d(j) - d(o)) - t, work(j) := d(j) + d(o) + t (0-based o).
  void fill(nuo_int o, T t) {
    const T dor = d_[o];
    for (nuo_int j = 0; j < n_; ++j) work_[j] = d_[j] + dor + t;
    for (nuo_int j = 0; j < n_; ++j) delta_[j] = (d_[j] - dor) - t;
  }
  // The iterate moves by eta.
  void move(T eta) {
    tau_ += eta;
    sigma_ += eta;
    for (nuo_int j = 0; j < n_; ++j) delta_[j] -= eta;
    for (nuo_int j = 0; j < n_; ++j) work_[j] += eta;
  }
  // psi, dpsi over 0-based j < below (ascending), phi, dphi over j >= above
  // (descending from n - 1), erretm the sum of the partial sums.
  void evaluate(nuo_int below, nuo_int above) {
    psi_ = dpsi_ = erretm_ = T(0);
    for (nuo_int j = 0; j < below; ++j) {
      const T t = z_[j] / (work_[j] * delta_[j]);
      psi_ += z_[j] * t;
      dpsi_ += t * t;
      erretm_ += psi_;
    }
    erretm_ = std::fabs(erretm_);
    phi_ = dphi_ = T(0);
    for (nuo_int j = n_ - 1; j >= above; --j) {
      const T t = z_[j] / (work_[j] * delta_[j]);
      phi_ += z_[j] * t;
      dphi_ += t * t;
      erretm_ += phi_;
    }
  }
  // A step in sigma^2 turned into a step in sigma.
  T convert(T eta) const {
    const T s2 = sigma_ * sigma_ + eta;
    return s2 > T(0) ? eta / (sigma_ + std::sqrt(s2)) : eta / sigma_;
  }
  T term(nuo_int j) const { return z_[j] * z_[j] / (work_[j] * delta_[j]); }

  void last_root(nuo_int *info);
  void middle_root(nuo_int i, nuo_int *info);
  // Evaluation around the origin of a middle root: w, dw and erretm with the
  // origin's own term.
  void evaluate_middle();
  T two_pole_step(bool swtch);
  bool three_pole_step(bool swtch, nuo_int niter, T *eta);

  const nuo_int n_;
  const T *d_, *z_;
  T *delta_, *work_;
  const T rho_, rhoinv_;
  T eps_ = T(0);
  T tau_ = T(0), sigma_ = T(0);
  T psi_ = T(0), dpsi_ = T(0), phi_ = T(0), dphi_ = T(0), erretm_ = T(0), w_ = T(0), dw_ = T(0);
  // Middle roots: 0-based i, i + 1 and origin, interval width in squares.
  nuo_int i0_ = 0, ip0_ = 0, ii_ = 0;
  T delsq_ = T(0);
  bool orgati_ = false;
  // Steps taken (for the test counter).
  nuo_int iters_ = 0;
};

template <class T>
void Secular<T>::solve(nuo_int i, T *sigma, nuo_int *info) {
  *info = 0;
  if (n_ == 1) {
    *sigma = std::sqrt(d_[0] * d_[0] + rho_ * z_[0] * z_[0]);
    delta_[0] = T(1);
    work_[0] = T(1);
    return;
  }
  if (n_ == 2) {
    Prec<T>::lasd5(&i, d_, z_, delta_, &rho_, sigma, work_);
    return;
  }
  eps_ = Prec<T>::eps();
  if (i == n_)
    last_root(info);
  else
    middle_root(i, info);
  *sigma = sigma_;
  nuo_test_lasd4_record_iterations(iters_);
}

template <class T>
void Secular<T>::last_root(nuo_int *info) {
  const nuo_int n = n_, l = n - 1, m = n - 2;  // 0-based last and next-to-last
  const T *d = d_, *z = z_;
  // Initial guess from the two outermost poles with the rest frozen.
  T t = rho_ / T(2);
  const T t1 = t / (d[l] + std::sqrt(d[l] * d[l] + t));
  fill(l, t1);
  T psi = T(0);
  for (nuo_int j = 0; j < n - 2; ++j) psi += z[j] * z[j] / (delta_[j] * work_[j]);
  T c = rhoinv_ + psi;
  T w = c + z[m] * z[m] / (delta_[m] * work_[m]) + z[l] * z[l] / (delta_[l] * work_[l]);
  const T delsq = (d[l] - d[m]) * (d[l] + d[m]);
  auto quadratic = [&]() {
    const T a = -c * delsq + z[m] * z[m] + z[l] * z[l];
    const T b = z[l] * z[l] * delsq;
    const T tau2 = a < T(0) ? T(2) * b / (std::sqrt(a * a + T(4) * b * c) - a)
                            : (a + std::sqrt(a * a + T(4) * b * c)) / (T(2) * c);
    return tau2 / (d[l] + std::sqrt(d[l] * d[l] + tau2));
  };
  if (w <= T(0)) {
    const T s1 = std::sqrt(d[l] * d[l] + rho_);
    t = z[m] * z[m] / ((d[m] + s1) * (d[l] - d[m] + rho_ / (d[l] + s1))) + z[l] * z[l] / rho_;
    tau_ = c <= t ? rho_ : quadratic();
  } else {
    tau_ = quadratic();
  }
  sigma_ = d[l] + tau_;
  fill(l, tau_);
  auto reevaluate = [&]() {
    evaluate(n - 1, n);
    const T tn = z[l] / (delta_[l] * work_[l]);
    phi_ = z[l] * tn;
    dphi_ = tn * tn;
    erretm_ = T(8) * (-phi_ - psi_) + erretm_ - phi_ + rhoinv_;
    w_ = rhoinv_ + phi_ + psi_;
  };
  reevaluate();
  for (nuo_int niter = 2; niter <= kMaxIter; ++niter) {
    iters_ = niter - 1;
    if (std::fabs(w_) <= eps_ * erretm_) return;
    const T dtnsq1 = work_[m] * delta_[m], dtnsq = work_[l] * delta_[l];
    c = w_ - dtnsq1 * dpsi_ - dtnsq * dphi_;
    const T a = (dtnsq + dtnsq1) * w_ - dtnsq * dtnsq1 * (dpsi_ + dphi_);
    const T b = dtnsq * dtnsq1 * w_;
    T eta;
    if (niter == 2) {
      if (c < T(0)) c = std::fabs(c);
    }
    if (niter == 2 && c == T(0))
      eta = rho_ - sigma_ * sigma_;
    else if (a >= T(0))
      eta = (a + std::sqrt(std::fabs(a * a - T(4) * b * c))) / (T(2) * c);
    else
      eta = T(2) * b / (a - std::sqrt(std::fabs(a * a - T(4) * b * c)));
    // Newton when the model step has the wrong sign.
    if (w_ * eta > T(0)) eta = -w_ / (dpsi_ + dphi_);
    if (niter == 2) {
      if (eta - dtnsq > rho_) eta = rho_ + dtnsq;
    } else if (eta - dtnsq <= T(0)) {
      eta = eta / T(2);
    }
    move(convert(eta));
    reevaluate();
  }
  iters_ = kMaxIter;
  *info = 1;
}

template <class T>
void Secular<T>::evaluate_middle() {
  evaluate(ii_, ii_ + 1);
  w_ = rhoinv_ + phi_ + psi_;
}

// The two-pole model step (swtch: the origin's term joins psi or phi).
template <class T>
T Secular<T>::two_pole_step(bool swtch) {
  const T dtipsq = work_[ip0_] * delta_[ip0_], dtisq = work_[i0_] * delta_[i0_];
  T c;
  if (!swtch) {
    if (orgati_) {
      const T t = z_[i0_] / dtisq;
      c = w_ - dtipsq * dw_ + delsq_ * (t * t);
    } else {
      const T t = z_[ip0_] / dtipsq;
      c = w_ - dtisq * dw_ - delsq_ * (t * t);
    }
  } else {
    const T t = z_[ii_] / (work_[ii_] * delta_[ii_]);
    if (orgati_)
      dpsi_ += t * t;
    else
      dphi_ += t * t;
    c = w_ - dtisq * dpsi_ - dtipsq * dphi_;
  }
  T a = (dtipsq + dtisq) * w_ - dtipsq * dtisq * dw_;
  const T b = dtipsq * dtisq * w_;
  if (c == T(0)) {
    if (a == T(0)) {
      if (swtch)
        a = dtisq * dtisq * dpsi_ + dtipsq * dtipsq * dphi_;
      else if (orgati_)
        a = z_[i0_] * z_[i0_] + dtipsq * dtipsq * (dpsi_ + dphi_);
      else
        a = z_[ip0_] * z_[ip0_] + dtisq * dtisq * (dpsi_ + dphi_);
    }
    return b / a;
  }
  if (a <= T(0)) return (a - std::sqrt(std::fabs(a * a - T(4) * b * c))) / (T(2) * c);
  return T(2) * b / (a + std::sqrt(std::fabs(a * a - T(4) * b * c)));
}

// The three-pole model step through ?laed6; false when it failed.
template <class T>
bool Secular<T>::three_pole_step(bool swtch, nuo_int niter, T *eta) {
  const nuo_int im = ii_ - 1, ip = ii_ + 1;
  const T dtiim = work_[im] * delta_[im], dtiip = work_[ip] * delta_[ip];
  const T t = rhoinv_ + psi_ + phi_;
  T c, zz[3], dd[3];
  if (swtch) {
    c = t - dtiim * dpsi_ - dtiip * dphi_;
    zz[0] = dtiim * dtiim * dpsi_;
    zz[2] = dtiip * dtiip * dphi_;
  } else if (orgati_) {
    T t1 = z_[im] / dtiim;
    t1 = t1 * t1;
    c = (t - dtiip * (dpsi_ + dphi_)) - (d_[im] - d_[ip]) * (d_[im] + d_[ip]) * t1;
    zz[0] = z_[im] * z_[im];
    zz[2] = dpsi_ < t1 ? dtiip * dtiip * dphi_ : dtiip * dtiip * ((dpsi_ - t1) + dphi_);
  } else {
    T t1 = z_[ip] / dtiip;
    t1 = t1 * t1;
    c = (t - dtiim * (dpsi_ + dphi_)) - (d_[ip] - d_[im]) * (d_[im] + d_[ip]) * t1;
    zz[0] = dphi_ < t1 ? dtiim * dtiim * dpsi_ : dtiim * dtiim * (dpsi_ + (dphi_ - t1));
    zz[2] = z_[ip] * z_[ip];
  }
  zz[1] = z_[ii_] * z_[ii_];
  dd[0] = dtiim;
  dd[1] = delta_[ii_] * work_[ii_];
  dd[2] = dtiip;
  if (nuo_test_lasd4_three_pole_fails()) return false;
  const nuo_int org = orgati_ ? 1 : 0;
  nuo_int info = 0;
  Prec<T>::laed6(&niter, &org, &c, dd, zz, &w_, eta, &info);
  return info == 0;
}

template <class T>
void Secular<T>::middle_root(nuo_int i, nuo_int *info) {
  const T *d = d_, *z = z_;
  i0_ = i - 1;
  ip0_ = i;
  const T di = d[i0_], dip1 = d[ip0_];
  delsq_ = (dip1 - di) * (dip1 + di);
  const T delsq2 = delsq_ / T(2);
  const T sq2 = std::sqrt((di * di + dip1 * dip1) / T(2));
  // Initial guess at the middle of the interval (in squares).
  fill(i0_, delsq2 / (di + sq2));
  T psi = T(0), phi = T(0);
  for (nuo_int j = 0; j < i0_; ++j) psi += term(j);
  for (nuo_int j = n_ - 1; j > ip0_; --j) phi += term(j);
  const T c = rhoinv_ + psi + phi;
  const T w = c + term(i0_) + term(ip0_);
  bool geomavg = false;
  T sglb, sgub;
  const T zis = z[i0_] * z[i0_], zip1s = z[ip0_] * z[ip0_];
  if (w > T(0)) {
    // The root lies in the lower half: origin d(i).
    orgati_ = true;
    ii_ = i0_;
    sglb = T(0);
    sgub = delsq2 / (di + sq2);
    const T a = c * delsq_ + zis + zip1s;
    const T b = zis * delsq_;
    const T tau2 = a > T(0) ? T(2) * b / (a + std::sqrt(std::fabs(a * a - T(4) * b * c)))
                            : (a - std::sqrt(std::fabs(a * a - T(4) * b * c))) / (T(2) * c);
    tau_ = tau2 / (di + std::sqrt(di * di + tau2));
    const T s = std::sqrt(eps_);
    if (di <= s * dip1 && std::fabs(z[i0_]) <= s && di > T(0)) {
      tau_ = std::fmin(T(10) * di, sgub);
      geomavg = true;
    }
  } else {
    // Upper half: origin d(i + 1).
    orgati_ = false;
    ii_ = ip0_;
    sglb = -delsq2 / (dip1 + sq2);
    sgub = T(0);
    const T a = c * delsq_ - zis - zip1s;
    const T b = zip1s * delsq_;
    const T tau2 = a < T(0) ? T(2) * b / (a - std::sqrt(std::fabs(a * a + T(4) * b * c)))
                            : -(a + std::sqrt(std::fabs(a * a + T(4) * b * c))) / (T(2) * c);
    tau_ = tau2 / (dip1 + std::sqrt(std::fabs(dip1 * dip1 + tau2)));
  }
  sigma_ = d[ii_] + tau_;
  fill(ii_, tau_);
  evaluate_middle();
  bool swtch3 = orgati_ ? w_ < T(0) : w_ > T(0);
  if (ii_ == 0 || ii_ == n_ - 1) swtch3 = false;
  auto finish_evaluation = [&]() {
    T t = z[ii_] / (work_[ii_] * delta_[ii_]);
    dw_ = dpsi_ + dphi_ + t * t;
    t = z[ii_] * t;
    w_ = w_ + t;
    erretm_ = T(8) * (phi_ - psi_) + erretm_ + T(2) * rhoinv_ + T(3) * std::fabs(t);
  };
  finish_evaluation();
  bool swtch = false;
  for (nuo_int niter = 2; niter <= kMaxIter; ++niter) {
    iters_ = niter - 1;
    if (std::fabs(w_) <= eps_ * erretm_) return;
    if (w_ <= T(0))
      sglb = std::fmax(sglb, tau_);
    else
      sgub = std::fmin(sgub, tau_);
    const bool sw = niter > 2 && swtch;
    T eta = T(0);
    if (swtch3 && !three_pole_step(sw, niter, &eta)) {
      swtch3 = false;
      *info = 0;
    }
    if (!swtch3) eta = two_pole_step(sw);
    if (w_ * eta >= T(0)) eta = -w_ / dw_;
    eta = convert(eta);
    // A step that is not a number (the model's terms out of range, as when
    // the guess lies so close to the origin pole that dw overflows) counts as
    // leaving the bracket, on the first step as well: it is bisected instead
    // of turning the iterate into NaN until the iteration limit.
    const T next = tau_ + eta;
    if (!(next <= sgub && next >= sglb)) {
      if (niter > 2 || Prec<T>::kBisectFirstStep || next != next)
        eta = w_ < T(0) ? (sgub - tau_) / T(2) : (sglb - tau_) / T(2);
      if (geomavg) {
        if (w_ < T(0) && tau_ > T(0))
          eta = std::sqrt(sgub * tau_) - tau_;
        else if (w_ >= T(0) && sglb > T(0))
          eta = std::sqrt(sglb * tau_) - tau_;
      }
    }
    const T prew = w_;
    move(eta);
    evaluate_middle();
    finish_evaluation();
    if (niter == 2)
      swtch = orgati_ ? -w_ > std::fabs(prew) / T(10) : w_ > std::fabs(prew) / T(10);
    else if (w_ * prew > T(0) && std::fabs(w_) > std::fabs(prew) / T(10))
      swtch = !swtch;
  }
  iters_ = kMaxIter;
  *info = 1;
}

template <class T>
void lasd4(const nuo_int *n, const nuo_int *i, const T *d, const T *z, T *delta, const T *rho, T *sigma, T *work,
           nuo_int *info) {
  Secular<T>(*n, d, z, delta, work, *rho).solve(*i, sigma, info);
}

}  // namespace

NUO_API void dlasd4(const nuo_int *n, const nuo_int *i, const double *d, const double *z, double *delta,
                    const double *rho, double *sigma, double *work, nuo_int *info) {
  lasd4(n, i, d, z, delta, rho, sigma, work, info);
}
NUO_FORTRAN_ALIAS(dlasd4);
NUO_API void slasd4(const nuo_int *n, const nuo_int *i, const float *d, const float *z, float *delta,
                    const float *rho, float *sigma, float *work, nuo_int *info) {
  lasd4(n, i, d, z, delta, rho, sigma, work, info);
}
NUO_FORTRAN_ALIAS(slasd4);
