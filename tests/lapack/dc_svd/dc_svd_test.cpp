// Divide-and-conquer SVD pieces against independent references: the secular
// roots of ?lasd4 and ?lasd5 and the three-pole root of ?laed6 against
// bisections whose last steps run in __float128, and the merge step ?lasd3
// against problems built from known subproblem singular vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "lapack/xerbla_recorder.h"
#include "nuo/nuo.h"
#include "service/test_hooks.h"

using lapack_test::g_calls;
using lapack_test::g_name;
using lapack_test::g_pos;

namespace {

using LD = long double;
using Q = __float128;

Q qabs(Q x) { return x < 0 ? -x : x; }

template <class T>
struct Fns;
template <>
struct Fns<double> {
  static constexpr decltype(&dlasd4) lasd4[2] = {&dlasd4, &dlasd4_};
  static constexpr decltype(&dlasd5) lasd5[2] = {&dlasd5, &dlasd5_};
  static constexpr decltype(&dlaed6) laed6[2] = {&dlaed6, &dlaed6_};
  static constexpr decltype(&dlasd3) lasd3[2] = {&dlasd3, &dlasd3_};
  static constexpr const char *name = "DLASD3";
  static constexpr LD eps = 0x1p-53L;
};
template <>
struct Fns<float> {
  static constexpr decltype(&slasd4) lasd4[2] = {&slasd4, &slasd4_};
  static constexpr decltype(&slasd5) lasd5[2] = {&slasd5, &slasd5_};
  static constexpr decltype(&slaed6) laed6[2] = {&slaed6, &slaed6_};
  static constexpr decltype(&slasd3) lasd3[2] = {&slasd3, &slasd3_};
  static constexpr const char *name = "SLASD3";
  static constexpr LD eps = 0x1p-24L;
};

// Bisection for the root of an increasing function g on (lo, hi); g is
// generic over the evaluation type. It runs in long double to a narrow
// bracket, then in __float128 from that bracket widened until the signs
// confirm it (else from the original one).
template <class G>
Q bisect(G g, Q lo, Q hi) {
  auto run = [&](auto zero, Q &a, Q &b, Q rel) {
    using R = decltype(zero);
    R x = R(a), y = R(b);
    for (int s = 0; s < 3000; ++s) {
      const R mid = x + (y - x) / 2;
      if (mid == x || mid == y) break;
      const R ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
      if ((x > 0 || y < 0) && y - x <= R(rel) * (ax > ay ? ax : ay)) break;
      if (g(mid) < 0)
        x = mid;
      else
        y = mid;
    }
    a = Q(x);
    b = Q(y);
  };
  Q a = lo, b = hi;
  run(LD(0), a, b, Q(0x1p-62L));
  const Q w = (qabs(a) > qabs(b) ? qabs(a) : qabs(b)) * Q(0x1p-56L);
  Q a2 = a - w > lo ? a - w : lo, b2 = b + w < hi ? b + w : hi;
  if (!(a2 == lo || g(a2) < 0) || !(b2 == hi || g(b2) > 0)) {
    a2 = lo;
    b2 = hi;
  }
  run(Q(0), a2, b2, Q(0x1p-76L));
  return a2 + (b2 - a2) / 2;
}

}  // namespace

namespace {

// ---- Secular equation ------------------------------------------------------

// A root of 1/rho + sum z(j)^2/((d(j) - s)(d(j) + s)) as its origin pole o
// (0-based) and the distance t = s - d(o).
struct Root {
  int64_t o;
  Q t;
};

// The secular function around origin o as a function of the distance t,
// with the pole sums and differences and the squared weights formed once in
// both evaluation types.
struct SecularFn {
  std::vector<LD> z2l, dml, dpl;
  std::vector<Q> z2q, dmq, dpq;
  LD rl;
  Q rq;
  template <class T>
  SecularFn(const std::vector<T> &d, const std::vector<T> &z, T rho, int64_t o) : rl(1 / LD(rho)), rq(1 / Q(rho)) {
    for (size_t j = 0; j < d.size(); ++j) {
      z2q.push_back(Q(z[j]) * Q(z[j]));
      dmq.push_back(Q(d[j]) - Q(d[size_t(o)]));
      dpq.push_back(Q(d[j]) + Q(d[size_t(o)]));
      z2l.push_back(LD(z2q.back()));
      dml.push_back(LD(dmq.back()));
      dpl.push_back(LD(dpq.back()));
    }
  }
  template <class R>
  R operator()(R t) const {
    const auto &z2 = pick<R>(z2l, z2q), &dm = pick<R>(dml, dmq), &dp = pick<R>(dpl, dpq);
    R s = std::is_same_v<R, Q> ? R(rq) : R(rl);
    for (size_t j = 0; j < z2.size(); ++j) s += z2[j] / ((dm[j] - t) * (dp[j] + t));
    return s;
  }
  template <class R>
  static const std::vector<R> &pick(const std::vector<LD> &l, const std::vector<Q> &q) {
    if constexpr (std::is_same_v<R, Q>)
      return q;
    else
      return l;
  }
};

template <class T>
Root secular_root(const std::vector<T> &d, const std::vector<T> &z, T rho, int64_t i) {
  const int64_t n = int64_t(d.size());
  if (i == n) {
    LD zz = 0;
    for (T x : z) zz += LD(x) * LD(x);
    const Q hi = Q(std::sqrt(LD(rho) * zz) * 1.001L) + Q(1e-300L);
    const SecularFn f(d, z, rho, n - 1);
    return {n - 1, bisect([&](auto t) { return f(t); }, Q(0), hi)};
  }
  const Q half = (Q(d[i]) - Q(d[i - 1])) / 2;
  const SecularFn lower(d, z, rho, i - 1);
  if (lower(half) > 0) return {i - 1, bisect([&](auto t) { return lower(t); }, Q(0), half)};
  const SecularFn upper(d, z, rho, i);
  return {i, bisect([&](auto t) { return upper(t); }, -half, Q(0))};
}

LD rel_err(LD got, Q want) {
  const Q e = qabs(Q(got) - want);
  return want == 0 ? LD(e) : LD(e / qabs(want));
}

// Secular problems: ascending poles (the first one 0 when zero_first), weights
// and rho, built for the precision T so that close poles stay distinct.
struct Problem {
  const char *what;
  int64_t n;
  int kind;  // 0 random, 1 close poles, 2 tiny weights, 3 large rho, 4 tiny first pole and weight
  bool zero_first;
};

template <class T>
void make_problem(const Problem &p, uint64_t seed, std::vector<T> &d, std::vector<T> &z, T &rho) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double eps = double(Fns<T>::eps);
  d.assign(size_t(p.n), T(0));
  z.assign(size_t(p.n), T(0));
  double x = p.zero_first ? 0.0 : 0.05 + u(rng);
  for (int64_t j = 0; j < p.n; ++j) {
    d[size_t(j)] = T(x);
    double gap = 0.1 + u(rng);
    if (p.kind == 1 && j % 3 != 2) gap = x * eps * (4 + 60 * u(rng)) + 1e-3 * (j == 0 && p.zero_first);
    x += gap;
    const double sgn = u(rng) < 0.5 ? -1.0 : 1.0;
    z[size_t(j)] = T(sgn * (0.1 + u(rng)));
    if (p.kind == 2 && j % 4 == 1) z[size_t(j)] = T(sgn * (j % 8 == 1 ? 1e-6 : 1e-3) * std::sqrt(eps));
  }
  rho = T(p.kind == 3 ? 1e6 : 0.5 + u(rng));
  if (p.kind == 4) {
    d[0] = T(1e-3 * eps);
    z[0] = T(0.5 * std::sqrt(eps));
  }
  for (int64_t j = 1; j < p.n; ++j) ASSERT_LT(d[size_t(j - 1)], d[size_t(j)]) << p.what;
}

const Problem kProblems[] = {
    {"n=3 random", 3, 0, false},       {"n=3 zero pole", 3, 0, true},     {"n=3 close", 3, 1, false},
    {"n=50 random", 50, 0, true},      {"n=50 close", 50, 1, false},      {"n=50 tiny weights", 50, 2, true},
    {"n=50 large rho", 50, 3, true},   {"n=50 tiny first pole", 50, 4, false}, {"n=400 random", 400, 0, true},
    {"n=400 close", 400, 1, true},
};

// Roots of a problem worth checking: all for small n, a spread for n = 400.
std::vector<int64_t> roots_to_check(int64_t n) {
  std::vector<int64_t> r;
  if (n <= 50) {
    for (int64_t i = 1; i <= n; ++i) r.push_back(i);
  } else {
    for (int64_t i : {int64_t(1), int64_t(2), int64_t(3), n / 3, n / 2, n / 2 + 1, n - 2, n - 1, n}) r.push_back(i);
  }
  return r;
}

// Relative error bound in units of the precision for sigma, delta and work of
// a well-conditioned root.
constexpr LD kRootUlps = 16;

// Runs root i of a problem and compares sigma, delta and work with the
// reference; returns the largest relative error in units of the precision.
template <class T>
LD check_root(const std::vector<T> &d, const std::vector<T> &z, T rho, int64_t i, int which, const char *what) {
  const nuo_int n = nuo_int(d.size()), ii = i;
  std::vector<T> delta(d.size(), T(-9)), work(d.size(), T(-9));
  T sigma = T(-9);
  nuo_int info = 99;
  Fns<T>::lasd4[which](&n, &ii, d.data(), z.data(), delta.data(), &rho, &sigma, work.data(), &info);
  EXPECT_EQ(info, 0) << what << " root " << i;
  const Root r = secular_root(d, z, rho, i);
  const Q dor = Q(d[size_t(r.o)]);
  LD worst = rel_err(LD(sigma), dor + r.t);
  for (int64_t j = 0; j < n; ++j) {
    worst = std::fmax(worst, rel_err(LD(delta[size_t(j)]), (Q(d[size_t(j)]) - dor) - r.t));
    worst = std::fmax(worst, rel_err(LD(work[size_t(j)]), (Q(d[size_t(j)]) + dor) + r.t));
  }
  // The bracket: d(i) < sigma < d(i + 1), seen in the differences.
  EXPECT_LT(delta[size_t(i - 1)], T(0)) << what << " root " << i;
  if (i < n) {
    EXPECT_GT(delta[size_t(i)], T(0)) << what << " root " << i;
  }
  EXPECT_GE(sigma, d[size_t(i - 1)]);
  if (i < n) {
    EXPECT_LE(sigma, d[size_t(i)]);
  }
  // Errors beyond a few units are allowed only where the root is that badly
  // conditioned: the returned point must then meet the solver's stopping
  // rule, |f| within the precision times the rounding bound of f (at most
  // 8n times the sum of the terms' magnitudes plus 2/rho and 3 times the
  // origin's term), with f evaluated in __float128 at the returned distance.
  if (worst / Fns<T>::eps > kRootUlps) {
    const Q tc = -Q(delta[size_t(r.o)]);
    Q fval = Q(1) / Q(rho), mag = 0, orig = 0;
    for (int64_t j = 0; j < n; ++j) {
      const Q term = Q(z[size_t(j)]) * Q(z[size_t(j)]) / (((Q(d[size_t(j)]) - dor) - tc) * ((Q(d[size_t(j)]) + dor) + tc));
      fval += term;
      mag += qabs(term);
      if (j == r.o) orig = qabs(term);
    }
    const Q bound = Q(Fns<T>::eps) * (Q(8 * n) * mag + Q(2) / Q(rho) + Q(3) * orig);
    EXPECT_LE(LD(qabs(fval)), LD(2 * bound)) << what << " root " << i << ": " << LD(worst / Fns<T>::eps) << " ulps";
  }
  return worst / Fns<T>::eps;
}

template <class T>
void check_problems() {
  uint64_t seed = 11;
  for (const Problem &p : kProblems) {
    std::vector<T> d, z;
    T rho;
    make_problem(p, seed++, d, z, rho);
    LD worst = 0;
    int which = 0;
    for (int64_t i : roots_to_check(p.n)) worst = std::fmax(worst, check_root(d, z, rho, i, which ^= 1, p.what));
    ::testing::Test::RecordProperty(std::string(Fns<T>::name) + " " + p.what, std::to_string(double(worst)) + " ulps");
  }
}

TEST(SecularRoots, AgainstBisection) {
  check_problems<double>();
  check_problems<float>();
}

}  // namespace

namespace {

// n = 1 closes with delta = work = 1; n = 2 is exactly ?lasd5, which matches
// the reference for both roots, poles from 0 and close ones included.
template <class T>
void check_small_sizes() {
  const T d1[1] = {T(0.75)}, z1[1] = {T(-0.5)}, rho = T(1.5);
  const nuo_int one = 1, two = 2;
  for (int which = 0; which < 2; ++which) {
    T delta = T(-9), work = T(-9), sigma = T(-9);
    nuo_int info = 99;
    Fns<T>::lasd4[which](&one, &one, d1, z1, &delta, &rho, &sigma, &work, &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(delta, T(1));
    EXPECT_EQ(work, T(1));
    EXPECT_EQ(sigma, T(std::sqrt(T(0.75) * T(0.75) + rho * T(-0.5) * T(-0.5))));
  }
  const T eps = T(Fns<T>::eps);
  const struct {
    T d[2], z[2], rho;
  } cases[] = {{{T(0), T(1)}, {T(0.6), T(-0.8)}, T(1)},
               {{T(0.5), T(2)}, {T(1e-3), T(0.9)}, T(3)},
               {{T(1), T(1) + 64 * eps}, {T(0.7), T(0.7)}, T(0.25)},
               {{T(0), T(1e-3)}, {T(1), T(1)}, T(1e4)}};
  for (const auto &c : cases)
    for (nuo_int i = 1; i <= 2; ++i) {
      T delta[2], work[2], sigma, delta5[2], work5[2], sigma5;
      nuo_int info = 99;
      Fns<T>::lasd4[i - 1](&two, &i, c.d, c.z, delta, &c.rho, &sigma, work, &info);
      Fns<T>::lasd5[i - 1](&i, c.d, c.z, delta5, &c.rho, &sigma5, work5);
      EXPECT_EQ(info, 0);
      EXPECT_EQ(std::memcmp(delta, delta5, sizeof delta), 0);
      EXPECT_EQ(std::memcmp(work, work5, sizeof work), 0);
      EXPECT_EQ(sigma, sigma5);
      const std::vector<T> d(c.d, c.d + 2), z(c.z, c.z + 2);
      const Root r = secular_root(d, z, c.rho, i);
      const Q dor = Q(c.d[r.o]);
      EXPECT_LE(rel_err(LD(sigma5), dor + r.t), 8 * Fns<T>::eps) << i;
      for (int j = 0; j < 2; ++j) {
        EXPECT_LE(rel_err(LD(delta5[j]), (Q(c.d[j]) - dor) - r.t), 8 * Fns<T>::eps) << i << " " << j;
        EXPECT_LE(rel_err(LD(work5[j]), (Q(c.d[j]) + dor) + r.t), 8 * Fns<T>::eps) << i << " " << j;
      }
    }
}

TEST(SecularRoots, SizesOneAndTwo) {
  check_small_sizes<double>();
  check_small_sizes<float>();
}

// With every three-pole step failing, the two-pole fallback still converges
// to the same accuracy; without the hook the same problem does take
// three-pole steps (so the hook is what changed the road).
template <class T>
void check_fallback() {
  NuoTestHooksReset reset;
  nuo_test_force_lasd4_three_pole_failure(1);
  for (const Problem &p : {Problem{"n=50 close, fallback", 50, 1, false}}) {
    std::vector<T> d, z;
    T rho;
    make_problem(p, 99, d, z, rho);
    LD worst = 0;
    for (int64_t i = 1; i <= p.n; ++i) worst = std::fmax(worst, check_root(d, z, rho, i, int(i & 1), p.what));
  }
  EXPECT_GT(nuo_test_lasd4_three_pole_failures(), 0);
}

TEST(SecularRoots, ThreePoleFailureFallsBackToTwoPoles) {
  check_fallback<double>();
  check_fallback<float>();
}

// A weight that is not a number never meets the convergence test: info = 1
// after the iteration limit, for the last root and a middle one.
template <class T>
void check_no_convergence() {
  const T d[4] = {T(0), T(0.5), T(1), T(2)}, rho = T(1);
  const T z[4] = {T(0.5), std::numeric_limits<T>::quiet_NaN(), T(0.5), T(0.5)};
  const nuo_int n = 4;
  for (nuo_int i : {nuo_int(2), nuo_int(4)}) {
    T delta[4], work[4], sigma;
    nuo_int info = 0;
    Fns<T>::lasd4[0](&n, &i, d, z, delta, &rho, &sigma, work, &info);
    EXPECT_EQ(info, 1) << i;
  }
}

TEST(SecularRoots, IterationLimit) {
  check_no_convergence<double>();
  check_no_convergence<float>();
}

// The secular residual at the returned point, from the solver's own delta and
// work: |f| over the sum of the magnitudes of its terms, in units of the
// precision, evaluated in __float128.
template <class T>
LD secular_residual(const std::vector<T> &z, T rho, const std::vector<T> &delta, const std::vector<T> &work) {
  Q f = Q(1) / Q(rho), mag = f;
  for (size_t j = 0; j < z.size(); ++j) {
    const Q t = Q(z[j]) * Q(z[j]) / (Q(delta[j]) * Q(work[j]));
    f += t;
    mag += qabs(t);
  }
  return LD(qabs(f) / mag) / Fns<T>::eps;
}

// A middle root whose three-pole steps are fed a value at the origin formed
// with cancellation: the three-pole root must follow the solver's accurate
// value, else the iterate swings about the root until the iteration limit.
TEST(SecularRoots, ThreePoleStepsFollowTheAccurateValue) {
  const std::vector<double> d = {0x1.19d6ff3c785fbp-1, 0x1.19d701a20e98bp-1, 0x1.028e2df779ba4p+0,
                                 0x1.a9cf99029d78bp+0, 0x1.1143dd198e17cp+1};
  const std::vector<double> z = {-0x1.d020736a98334p-3, 0x1.838def5e76b7dp-33, -0x1.58d8032f53babp-1,
                                 -0x1.fe876e463216bp-2, -0x1.fc58169b802bfp-2};
  const double rho = 0x1.364e7e4fc56e3p-1;
  const nuo_int n = 5, i = 2;
  for (int which = 0; which < 2; ++which) {
    std::vector<double> delta(5), work(5);
    double sigma = -9;
    nuo_int info = 99;
    Fns<double>::lasd4[which](&n, &i, d.data(), z.data(), delta.data(), &rho, &sigma, work.data(), &info);
    EXPECT_EQ(info, 0);
    const double want = 0.5691044471854697;
    EXPECT_LE(std::fabs(sigma - want), 2 * (std::nextafter(want, 1.0) - want)) << sigma;
    const Root r = secular_root(d, z, rho, i);
    EXPECT_LE(rel_err(LD(sigma), Q(d[size_t(r.o)]) + r.t), 4 * Fns<double>::eps);
    EXPECT_LE(secular_residual(z, rho, delta, work), 8);
  }
}

// A seeded stream of hard pole sets, every root solved: gaps shrunk by 1e-7,
// clusters of 2 to 8 poles 1e-10 to 1e-5 apart (as far as the precision
// separates them), weights of unit norm, some of them or all of them 1e-9
// times smaller, sometimes a pole at 0. The first pole stands alone and the second
// lies at least 0.05 above it: a whole set of poles below 1e-6 would take
// single precision's squares of the weight terms out of range.
// Every root converges, with a residual of a few units of the precision.
template <class T>
void check_stream(int sets, LD *worst) {
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::normal_distribution<double> g;
  for (int s = 0; s < sets; ++s) {
    const int64_t n = 3 + int64_t(u(rng) * (s % 16 == 0 ? 200 : 40));
    std::vector<double> pd(static_cast<size_t>(n)), pz(static_cast<size_t>(n));
    double x = u(rng) < 0.2 ? 0.0 : 0.01 + u(rng);
    for (int64_t j = 0; j < n;) {
      const int64_t cl = j > 0 && u(rng) < 0.3 ? 2 + int64_t(u(rng) * 7) : 1;
      for (int64_t c = 0; c < cl && j < n; ++c, ++j) {
        pd[size_t(j)] = x;
        x += c + 1 < cl ? std::pow(10.0, -10 + 5 * u(rng)) : (0.05 + u(rng)) * (j > 1 && u(rng) < 1.0 / 3 ? 1e-7 : 1.0);
      }
    }
    // Weights: plain, a third of them tiny, or the whole vector tiny.
    const int kind = s % 3;
    LD nrm = 0;
    for (double &w : pz) {
      w = g(rng) * (kind == 1 && u(rng) < 1.0 / 3 ? 1e-9 : 1.0);
      nrm += LD(w) * LD(w);
    }
    nrm *= kind == 2 ? 1e18L : 1.0L;
    std::vector<T> d(static_cast<size_t>(n)), z(static_cast<size_t>(n));
    for (int64_t j = 0; j < n; ++j) {
      d[size_t(j)] = T(pd[size_t(j)]);
      if (j > 0 && !(d[size_t(j)] > d[size_t(j - 1)]))
        d[size_t(j)] = std::nextafter(d[size_t(j - 1)], std::numeric_limits<T>::infinity());
      z[size_t(j)] = T(LD(pz[size_t(j)]) / std::sqrt(nrm));
    }
    const T rho = T(0.1 + 2.9 * u(rng));
    std::vector<T> delta(static_cast<size_t>(n)), work(static_cast<size_t>(n));
    for (nuo_int i = 1; i <= n; ++i) {
      T sigma = T(-9);
      nuo_int info = 99;
      const nuo_int nn = n;
      Fns<T>::lasd4[i & 1](&nn, &i, d.data(), z.data(), delta.data(), &rho, &sigma, work.data(), &info);
      ASSERT_EQ(info, 0) << "set " << s << " n " << n << " root " << i;
      const LD r = secular_residual(z, rho, delta, work);
      *worst = std::fmax(*worst, r);
      EXPECT_LE(r, 16) << "set " << s << " n " << n << " root " << i;
    }
  }
}

TEST(SecularRoots, HardPoleSetsConverge) {
  LD worst_d = 0, worst_s = 0;
  check_stream<double>(300, &worst_d);
  check_stream<float>(300, &worst_s);
  ::testing::Test::RecordProperty("worst residual", std::to_string(double(worst_d)) + " / " +
                                                        std::to_string(double(worst_s)) + " ulps");
}

// ---- Three-pole root -------------------------------------------------------

// The three-pole function through the caller's value at 0, f(x) = finit +
// x*sum z(j)/(d(j)(d(j) - x)), in any evaluation type; rounding(x, &slope)
// gives the rounding bound of its evaluation at x (without the unit of the
// precision), 8*(|finit| + |x|*sum |z(j)/(d(j)(d(j) - x))|) + |x|*f'(x), and
// the slope f'(x).
template <class T>
struct Anchored {
  const T *d, *z;
  T finit;
  template <class R>
  R operator()(R x) const {
    R s = 0;
    for (int j = 0; j < 3; ++j) s += R(z[j]) / (R(d[j]) * (R(d[j]) - x));
    return R(finit) + x * s;
  }
  LD rounding(LD x, LD *slope) const {
    LD mag = 0;
    *slope = 0;
    for (int j = 0; j < 3; ++j) {
      const LD t = LD(z[j]) / (LD(d[j]) - x);
      mag += std::fabs(t / LD(d[j]));
      *slope += t / (LD(d[j]) - x);
    }
    return 8 * (std::fabs(LD(finit)) + std::fabs(x) * mag) + std::fabs(x) * *slope;
  }
};

// The root of rho + sum z(j)/(d(j) - x) in (d2, d3) (orgati) or (d1, d2),
// on the side of 0 that finit = f(0) selects, against the bisection. The
// function solved is the one through the caller's value at 0, f(x) = finit +
// x*sum z(j)/(d(j)(d(j) - x)) (finit here is f(0) rounded to the precision);
// the tolerance is what the evaluation of that function can resolve at the
// root.
template <class T>
void check_three_pole() {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const LD eps = Fns<T>::eps;
  for (int c = 0; c < 60; ++c) {
    const bool orgati = c % 2 == 0;
    T d[3], z[3];
    const double scale = c % 3 == 0 ? 1e-3 : 1.0;
    const double gap = c % 5 == 0 ? 1e-6 : 1.0;
    // 0 lies inside the chosen interval.
    if (orgati) {
      d[1] = T(-gap * scale * (0.01 + u(rng)));
      d[2] = T(scale * (0.5 + u(rng)));
      d[0] = T(d[1] - scale * (0.5 + u(rng)));
    } else {
      d[0] = T(-scale * (0.5 + u(rng)));
      d[1] = T(gap * scale * (0.01 + u(rng)));
      d[2] = T(d[1] + scale * (0.5 + u(rng)));
    }
    for (T &x : z) x = T((c % 7 == 0 ? 1e-8 : 1.0) * (0.05 + u(rng)));
    z[1] = T(0.05 + u(rng));
    const T rho = T((u(rng) - 0.5) * 4 / scale);
    auto f = [&](auto x) {
      using R = decltype(x);
      R s = R(rho);
      for (int j = 0; j < 3; ++j) s += R(z[j]) / (R(d[j]) - x);
      return s;
    };
    const T finit = T(f(LD(0)));
    if (finit == T(0)) continue;
    const Anchored<T> fa{d, z, finit};
    const Q lo = finit < 0 ? Q(0) : Q(orgati ? d[1] : d[0]);
    const Q hi = finit < 0 ? Q(orgati ? d[2] : d[1]) : Q(0);
    const Q ref = bisect(fa, lo, hi);
    LD slope;
    const LD rounding = fa.rounding(LD(ref), &slope);
    const LD tol = 4 * eps * rounding / slope + 2 * eps * std::fabs(LD(ref));
    const nuo_int niter = 2, org = orgati ? 1 : 0;
    T tau = T(-99);
    nuo_int info = 99;
    Fns<T>::laed6[c & 1](&niter, &org, &rho, d, z, &finit, &tau, &info);
    EXPECT_EQ(info, 0) << c;
    EXPECT_LE(LD(qabs(Q(tau) - ref)), tol) << c << " orgati " << orgati;
    EXPECT_TRUE(Q(tau) >= lo && Q(tau) <= hi) << c;
  }
}

TEST(ThreePoleRoot, AgainstBisection) {
  check_three_pole<double>();
  check_three_pole<float>();
}

// The root is that of the caller's f(0): f(x) = finit + x*sum z(j)/(d(j)(d(j)
// - x)). Here rho + sum z(j)/d(j) cancels to about 1e-13 while finit is far
// smaller, and the root must follow finit (f(0) formed from rho would give
// one root, -6.3e-15, for every finit). Each finit's root is checked against
// the bisection of the function anchored at it, and the function at the
// returned point against the stopping bound of its evaluation.
TEST(ThreePoleRoot, FollowsTheCallersValueAtZero) {
  const double d[3] = {-0x1.c6352fc07cd71p-6, -0x1.c62778aee3387p-6, 0x1.871876dbe1133p+5};
  const double z[3] = {0x1.9d0133f72199ap-7, 0x1.317b6499f4394p-10, 0x1.4cace1ea874ffp-7};
  const double rho = 0x1.fc64008532800p-2;
  const nuo_int kniter = 4, orgati = 1;
  Q f0 = Q(rho);
  for (int j = 0; j < 3; ++j) f0 += Q(z[j]) / Q(d[j]);
  const double f0d = double(LD(f0));
  ASSERT_GT(f0d, 1e-13);
  ASSERT_LT(f0d, 1.2e-13);
  const double finit0 = 0x1.2dcp-46;
  const struct {
    double finit, root;  // root: the anchored function's, to 4 digits
  } cases[] = {{finit0, -9.349e-16}, {finit0 / 16, -5.843e-17}, {f0d, 0}};
  double taus[3];
  for (int c = 0; c < 3; ++c) {
    const double finit = cases[c].finit;
    const Anchored<double> fa{d, z, finit};
    const Q ref = bisect(fa, Q(d[1]), Q(0));
    double tau = 99;
    nuo_int info = 99;
    Fns<double>::laed6[c & 1](&kniter, &orgati, &rho, d, z, &finit, &tau, &info);
    EXPECT_EQ(info, 0) << c;
    taus[c] = tau;
    if (cases[c].root != 0) {
      EXPECT_NEAR(double(LD(ref)) / cases[c].root, 1.0, 1e-3) << c;
    }
    LD slope;
    const LD bound = 0x1p-53L * fa.rounding(LD(tau), &slope);
    EXPECT_LE(LD(qabs(fa(Q(tau)))), bound) << c;
    EXPECT_LE(LD(qabs(Q(tau) - ref)), 4 * 0x1p-53L * std::fabs(LD(ref)) + 2 * bound / slope) << c;
  }
  EXPECT_NE(taus[0], taus[1]);
  EXPECT_NE(taus[1], taus[2]);
}

// Poles very close to the origin with weights heavy enough that z(j)/d(j)^2
// lies beyond the range of the precision (while f itself is in range): the
// returned point lies strictly inside its bracket with the anchored f within
// the rounding bound of its evaluation, or info is 1. Never tau = 0 with info
// 0: f(0) = finit is not 0. The table: the single-precision cases that
// returned tau = 0 with info 0 (the second is the three-pole step of the
// secular case below), then poles at 2^-e from the origin, the other bounding
// pole 2^6 or 2 times further away, the outside pole 2^20 times, weights
// z(j) = w(j)*|d(j)|*2^s with z(j)/d(j)^2 near 2^(emax + 10), finit of either
// sign, both sides (orgati or not).
struct TinyPoleCase {
  double d[3], z[3], finit;
  int orgati;
  double root;  // the anchored function's root where known (else 0)
};

template <class T>
std::vector<TinyPoleCase> tiny_pole_cases() {
  std::vector<TinyPoleCase> cases;
  if constexpr (std::is_same_v<T, float>) {
    cases.push_back({{-0x1.cae16p-40, -0x1.9f4edp-87, 0x1.cbee5p-80},
                     {0x1.f2953cp-43, 0x1.387d2ap-41, 0x1.feb6a8p-60},
                     -0x1.813e22p+45,
                     1,
                     1.48611e-24});
    cases.push_back({{-0x1.bcd8bap-49, -0x1.2cb5aap-107, 0x1.763164p-48},
                     {0x1.1227ecp-6, 0x1.44586p-68, 0x1.2cf4e8p-6},
                     -0x1.20527ep+41,
                     1,
                     8.601928e-16});
  }
  const int emax = std::numeric_limits<T>::max_exponent;
  const std::vector<int> es = std::is_same_v<T, float> ? std::vector<int>{100, 110, 120, 130, 140}
                                                       : std::vector<int>{520, 640, 760, 880, 1000};
  for (int e : es) {
    const int s = emax + 10 - e;  // z(j)/d(j) near 2^s, z(j)/d(j)^2 near 2^(emax + 10)
    for (int far : {6, 1})
      for (int orgati : {1, 0})
        for (double sign : {-1.0, 1.0}) {
          // orgati: d1 outside (left), d2 the tiny pole, d3; else d1, d2 tiny, d3 outside.
          const double tiny = std::ldexp(1.1, -e), other = std::ldexp(1.7, far - e), outside = std::ldexp(1.3, 20 - e);
          TinyPoleCase c{};
          if (orgati) {
            c.d[0] = -outside, c.d[1] = -tiny, c.d[2] = other;
          } else {
            c.d[0] = -other, c.d[1] = tiny, c.d[2] = outside;
          }
          const double w[3] = {0.7, 1.2, 0.9};
          for (int j = 0; j < 3; ++j) c.z[j] = w[j] * std::ldexp(std::fabs(c.d[j]), s);
          c.finit = sign * std::ldexp(0.5, s);
          c.orgati = orgati;
          cases.push_back(c);
        }
  }
  return cases;
}

std::string hexf(double x) {
  char b[40];
  std::snprintf(b, sizeof b, "%a", x);
  return b;
}

template <class T>
void check_tiny_poles() {
  const LD eps = Fns<T>::eps;
  int solved = 0, total = 0;
  for (const TinyPoleCase &tc : tiny_pole_cases<T>()) {
    const T d[3] = {T(tc.d[0]), T(tc.d[1]), T(tc.d[2])}, z[3] = {T(tc.z[0]), T(tc.z[1]), T(tc.z[2])};
    const T finit = T(tc.finit), rho = T(-1);
    const Anchored<T> fa{d, z, finit};
    const int lo = tc.orgati ? 1 : 0;
    const Q blo = finit < 0 ? Q(0) : Q(d[lo]), bhi = finit < 0 ? Q(d[lo + 1]) : Q(0);
    const std::string what = std::string(sizeof(T) == 4 ? "single" : "double") + " d2 " + hexf(d[1]) + " orgati " +
                             std::to_string(tc.orgati) + " finit " + hexf(finit);
    for (const nuo_int kniter : {nuo_int(2), nuo_int(5)}) {
      T tau = T(-99);
      nuo_int info = 99;
      const nuo_int org = tc.orgati;
      Fns<T>::laed6[kniter & 1](&kniter, &org, &rho, d, z, &finit, &tau, &info);
      ++total;
      ASSERT_TRUE(info == 0 || info == 1) << what;
      if (info == 1) continue;
      ++solved;
      EXPECT_TRUE(Q(tau) > blo && Q(tau) < bhi) << what << ": tau " << double(tau);
      // The bound of the evaluation, plus the spacing of the precision where
      // the root is subnormal.
      LD slope;
      const LD bound = eps * fa.rounding(LD(tau), &slope) + slope * LD(std::numeric_limits<T>::denorm_min());
      EXPECT_LE(LD(qabs(fa(Q(tau)))), 2 * bound) << what << ": tau " << double(tau);
      if (tc.root != 0) {
        const Q ref = bisect(fa, blo, bhi);
        EXPECT_NEAR(double(LD(ref)) / tc.root, 1.0, 1e-5) << what;
        EXPECT_LE(LD(qabs(Q(tau) - ref)), 4 * eps * std::fabs(LD(ref)) + 2 * bound / slope) << what;
      }
    }
  }
  ::testing::Test::RecordProperty(std::string(sizeof(T) == 4 ? "single" : "double") + " tiny poles solved",
                                  std::to_string(solved) + " of " + std::to_string(total));
  EXPECT_EQ(solved, total);
}

TEST(ThreePoleRoot, PolesNextToTheOrigin) {
  check_tiny_poles<double>();
  check_tiny_poles<float>();
}

// A middle root whose three-pole step meets a pole 1e-32 from the origin (in
// squares) with a weight whose term over the squared distance overflows in
// single precision: the step must find its root (it returned 0 as a root,
// and the solver stopped at the iteration limit with sigma = d(2)). All the
// inputs are exactly representable in single precision.
TEST(SecularRoots, ThreePoleStepNextToTheOriginPole) {
  const std::vector<float> d = {5.028694971542791e-08f, 7.493677856018621e-08f, 1.039638917177399e-07f};
  const std::vector<float> z = {0.12935668230056763f, 6.551849340841187e-11f, 0.13553205132484436f};
  const float rho = 0.9523182511329651f;
  const nuo_int n = 3, i = 2;
  for (int which = 0; which < 2; ++which) {
    std::vector<float> delta(3), work(3);
    float sigma = -9;
    nuo_int info = 99;
    Fns<float>::lasd4[which](&n, &i, d.data(), z.data(), delta.data(), &rho, &sigma, work.data(), &info);
    EXPECT_EQ(info, 0);
    const Root r = secular_root(d, z, rho, i);
    const Q want = Q(d[size_t(r.o)]) + r.t;
    EXPECT_NEAR(double(LD(want)), 8.047181728e-08, 1e-17);
    EXPECT_LE(rel_err(LD(sigma), want), 4 * Fns<float>::eps) << sigma;
    EXPECT_LE(secular_residual(z, rho, delta, work), 8);
  }
}

// Poles near 1e-7 in single precision with a tiny weight on the middle pole:
// the first guess lies so close to the origin pole d(2) that the slope dw
// overflows, the two-pole model's step is not a number, and it must be
// bisected like a step leaving the bracket (else the iterate is NaN until the
// iteration limit, info 1). The root lies about 1.3*2^-88 above d(2).
TEST(SecularRoots, StepThatIsNotANumberIsBisected) {
  const std::vector<float> d = {0x1.d6ad98p-26f, 0x1.2afb44p-25f, 0x1.0b9ce4p-24f};
  const std::vector<float> z = {0x1.c1c7d6p-3f, 0x1.2d07bp-32f, 0x1.f37ff6p-1f};
  const float rho = 0x1.e702ep-1f;
  for (int which = 0; which < 2; ++which) EXPECT_LE(check_root(d, z, rho, 2, which, "nan step"), kRootUlps);
}

}  // namespace

namespace {

// ---- Merge step ------------------------------------------------------------

// A merge problem built from known subproblem singular vectors. The secular
// matrix M (k by k) has z in its first row and dsigma(2..k) on its diagonal
// (dsigma(1) = 0); u2 and vt2 hold orthonormal vectors with the column-type
// structure (type 1 upper rows / left columns only, type 2 lower rows / right
// columns only, type 3 both, u2's first column the unit vector of row nl + 1),
// ordered by idxc. The merged matrix is A = u2(:, 1:k) P M P' vt2(1:k, :),
// with (P M P')(a, b) = M(idxc(a), idxc(b)).
struct Merge {
  nuo_int nl, nr, sqre, k, c1, c2, c3;
  nuo_int ldq, ldu, ldu2, ldvt, ldvt2;
};

std::vector<std::vector<LD>> random_orthogonal(int64_t n, std::mt19937_64 &rng) {
  std::normal_distribution<double> g;
  std::vector<std::vector<LD>> v(static_cast<size_t>(n), std::vector<LD>(static_cast<size_t>(n)));
  for (auto &col : v)
    for (LD &x : col) x = g(rng);
  for (int pass = 0; pass < 2; ++pass)
    for (int64_t j = 0; j < n; ++j) {
      for (int64_t p = 0; p < j; ++p) {
        LD dot = 0;
        for (int64_t i = 0; i < n; ++i) dot += v[p][i] * v[j][i];
        for (int64_t i = 0; i < n; ++i) v[j][i] -= dot * v[p][i];
      }
      LD nrm = 0;
      for (LD x : v[j]) nrm += x * x;
      nrm = std::sqrt(nrm);
      for (LD &x : v[j]) x /= nrm;
    }
  return v;  // v[j] is column j
}

template <class T>
struct MergeData {
  std::vector<T> d, q, dsigma, u, u2, vt, vt2, z;
  std::vector<nuo_int> idxc, ctot;
  std::vector<LD> a;  // merged matrix, n by m
  std::vector<T> z0, dsigma0;
};

template <class T>
MergeData<T> build(const Merge &c, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u01(0.0, 1.0);
  const int64_t n = c.nl + c.nr + 1, m = n + c.sqre, k = c.k, nl = c.nl, nr = c.nr;
  MergeData<T> p;
  p.dsigma.assign(size_t(k), T(0));
  double x = 0;
  for (int64_t j = 1; j < k; ++j) p.dsigma[size_t(j)] = T(x += 0.05 + u01(rng));
  p.z.resize(size_t(k));
  for (T &w : p.z) w = T((u01(rng) < 0.5 ? -1 : 1) * (0.1 + u01(rng)));
  p.idxc.assign(size_t(n), 0);
  for (int64_t j = 0; j < k; ++j) p.idxc[size_t(j)] = nuo_int(j + 1);
  std::shuffle(p.idxc.begin() + 1, p.idxc.begin() + k, rng);
  p.ctot = {c.c1, c.c2, c.c3, nuo_int(n - k)};
  const auto qa = random_orthogonal(nl, rng), qb = random_orthogonal(nr, rng);
  const auto pa = random_orthogonal(nl + 1, rng), pb = random_orthogonal(nr + c.sqre, rng);
  const LD h = std::sqrt(0.5L);
  std::vector<LD> u2l(size_t(n * k), 0), vt2l(size_t(k * m), 0);
  auto U2 = [&](int64_t i, int64_t j) -> LD & { return u2l[size_t(i + j * n)]; };
  auto V2 = [&](int64_t i, int64_t j) -> LD & { return vt2l[size_t(i + j * k)]; };
  U2(nl, 0) = 1;
  for (int64_t i = 0; i <= nl; ++i) V2(0, i) = pa[0][size_t(i)];
  for (int64_t t = 0; t < c.c1; ++t) {
    for (int64_t i = 0; i < nl; ++i) U2(i, 1 + t) = qa[size_t(t)][size_t(i)];
    for (int64_t i = 0; i <= nl; ++i) V2(1 + t, i) = pa[size_t(1 + t)][size_t(i)];
  }
  for (int64_t t = 0; t < c.c2; ++t) {
    const int64_t col = 1 + c.c1 + t;
    for (int64_t i = 0; i < nr; ++i) U2(nl + 1 + i, col) = qb[size_t(t)][size_t(i)];
    for (int64_t i = 0; i < nr + c.sqre; ++i) V2(col, nl + 1 + i) = pb[size_t(t)][size_t(i)];
  }
  for (int64_t t = 0; t < c.c3; ++t) {
    const int64_t col = 1 + c.c1 + c.c2 + t;
    for (int64_t i = 0; i < nl; ++i) U2(i, col) = h * qa[size_t(c.c1 + t)][size_t(i)];
    for (int64_t i = 0; i < nr; ++i) U2(nl + 1 + i, col) = h * qb[size_t(c.c2 + t)][size_t(i)];
    for (int64_t i = 0; i <= nl; ++i) V2(col, i) = h * pa[size_t(1 + c.c1 + t)][size_t(i)];
    for (int64_t i = 0; i < nr + c.sqre; ++i) V2(col, nl + 1 + i) = h * pb[size_t(c.c2 + t)][size_t(i)];
  }
  // Stored in the working precision; the reference uses the stored values.
  const T sentinel = T(-77);
  p.u2.assign(size_t(c.ldu2 * n), sentinel);
  p.vt2.assign(size_t(c.ldvt2 * m), sentinel);
  for (int64_t j = 0; j < k; ++j)
    for (int64_t i = 0; i < n; ++i) p.u2[size_t(i + j * c.ldu2)] = T(U2(i, j));
  for (int64_t j = 0; j < m; ++j)
    for (int64_t i = 0; i < k; ++i) p.vt2[size_t(i + j * c.ldvt2)] = T(V2(i, j));
  // B = P M P', then A = u2 B vt2 in long double from the stored values.
  std::vector<LD> b(size_t(k * k), 0), ub(size_t(n * k), 0);
  for (int64_t a = 0; a < k; ++a)
    for (int64_t bb = 0; bb < k; ++bb) {
      const int64_t r = p.idxc[size_t(a)] - 1, s = p.idxc[size_t(bb)] - 1;
      LD v = 0;
      if (r == 0) v = LD(p.z[size_t(s)]);
      if (r == s && r > 0) v = LD(p.dsigma[size_t(r)]);
      b[size_t(a + bb * k)] = v;
    }
  for (int64_t j = 0; j < k; ++j)
    for (int64_t l = 0; l < k; ++l)
      for (int64_t i = 0; i < n; ++i) ub[size_t(i + j * n)] += LD(p.u2[size_t(i + l * c.ldu2)]) * b[size_t(l + j * k)];
  p.a.assign(size_t(n * m), 0);
  for (int64_t j = 0; j < m; ++j)
    for (int64_t l = 0; l < k; ++l) {
      const LD v = LD(p.vt2[size_t(l + j * c.ldvt2)]);
      for (int64_t i = 0; i < n; ++i) p.a[size_t(i + j * n)] += ub[size_t(i + l * n)] * v;
    }
  p.d.assign(size_t(k), sentinel);
  p.q.assign(size_t(c.ldq * k), sentinel);
  p.u.assign(size_t(c.ldu * n), sentinel);
  p.vt.assign(size_t(c.ldvt * m), sentinel);
  p.z0 = p.z;
  p.dsigma0 = p.dsigma;
  return p;
}

template <class T>
nuo_int run(const Merge &c, MergeData<T> &p, int which) {
  nuo_int info = 99;
  Fns<T>::lasd3[which](&c.nl, &c.nr, &c.sqre, &c.k, p.d.data(), p.q.data(), &c.ldq, p.dsigma.data(), p.u.data(),
                       &c.ldu, p.u2.data(), &c.ldu2, p.vt.data(), &c.ldvt, p.vt2.data(), &c.ldvt2, p.idxc.data(),
                       p.ctot.data(), p.z.data(), &info);
  return info;
}

// Singular values against the secular reference, orthogonality of the k new
// left and right vectors, the rebuild of the merged matrix, and the parts of
// u and vt beyond the first k columns / rows untouched.
template <class T>
void check_merge(const Merge &c, const MergeData<T> &p, const char *what) {
  const int64_t n = c.nl + c.nr + 1, m = n + c.sqre, k = c.k;
  const LD eps = Fns<T>::eps, tol = 8 * LD(k) * eps;
  for (int64_t i = 0; i < k; ++i) {
    const Root r = secular_root(p.dsigma0, p.z0, T(1), i + 1);
    EXPECT_LE(rel_err(LD(p.d[size_t(i)]), Q(p.dsigma0[size_t(r.o)]) + r.t), kRootUlps * eps) << what << " " << i;
  }
  auto U = [&](int64_t i, int64_t j) { return LD(p.u[size_t(i + j * c.ldu)]); };
  auto V = [&](int64_t i, int64_t j) { return LD(p.vt[size_t(i + j * c.ldvt)]); };
  LD worst_u = 0, worst_v = 0, worst_a = 0, amax = 0;
  for (int64_t a = 0; a < k; ++a)
    for (int64_t b = 0; b < k; ++b) {
      LD su = 0, sv = 0;
      for (int64_t i = 0; i < n; ++i) su += U(i, a) * U(i, b);
      for (int64_t j = 0; j < m; ++j) sv += V(a, j) * V(b, j);
      worst_u = std::fmax(worst_u, std::fabs(su - (a == b)));
      worst_v = std::fmax(worst_v, std::fabs(sv - (a == b)));
    }
  for (int64_t j = 0; j < m; ++j)
    for (int64_t i = 0; i < n; ++i) {
      LD s = 0;
      for (int64_t l = 0; l < k; ++l) s += U(i, l) * LD(p.d[size_t(l)]) * V(l, j);
      worst_a = std::fmax(worst_a, std::fabs(s - p.a[size_t(i + j * n)]));
      amax = std::fmax(amax, std::fabs(p.a[size_t(i + j * n)]));
    }
  EXPECT_LE(worst_u, tol) << what;
  EXPECT_LE(worst_v, tol) << what;
  EXPECT_LE(worst_a, tol * amax) << what;
  for (int64_t j = k; j < n; ++j)
    for (int64_t i = 0; i < c.ldu; ++i) ASSERT_EQ(p.u[size_t(i + j * c.ldu)], T(-77)) << what;
  for (int64_t j = 0; j < m; ++j)
    for (int64_t i = k; i < c.ldvt; ++i) ASSERT_EQ(p.vt[size_t(i + j * c.ldvt)], T(-77)) << what;
}

struct MergeCase {
  const char *what;
  Merge c;
};

const MergeCase kMerges[] = {
    {"all types", {3, 4, 0, 6, 2, 2, 1, 6, 8, 8, 8, 8}},
    {"all types, sqre 1, padded", {8, 7, 1, 10, 3, 2, 4, 12, 17, 18, 19, 20}},
    {"larger", {50, 50, 1, 60, 10, 9, 40, 60, 101, 101, 102, 102}},
    {"types 1 only: lower rows zero", {4, 3, 0, 5, 4, 0, 0, 5, 8, 8, 8, 8}},
    {"types 2 and 3, no type 1", {3, 5, 1, 6, 0, 2, 3, 6, 9, 9, 10, 10}},
    {"k = n = m, type-3 product skipped", {3, 3, 0, 7, 3, 3, 0, 7, 7, 7, 7, 7}},
    {"k = 2", {2, 2, 1, 2, 1, 0, 0, 2, 5, 5, 6, 6}},
};

template <class T>
void check_merges() {
  uint64_t seed = 3;
  int which = 0;
  for (const MergeCase &mc : kMerges) {
    MergeData<T> p = build<T>(mc.c, seed++);
    // k = 2 multiplies the full blocks whatever the type counts say.
    if (mc.c.k == 2) p.ctot = {7, 9, 11, 0};
    EXPECT_EQ(run(mc.c, p, which ^= 1), 0) << mc.what;
    check_merge(mc.c, p, mc.what);
    // No type-2 or type-3 columns: the lower rows come from an empty product.
    if (mc.c.c2 == 0 && mc.c.c3 == 0 && mc.c.k > 2) {
      for (nuo_int j = 0; j < mc.c.k; ++j)
        for (nuo_int i = mc.c.nl + 1; i < mc.c.nl + mc.c.nr + 1; ++i)
          EXPECT_EQ(p.u[size_t(i + j * mc.c.ldu)], T(0)) << mc.what;
    }
  }
}

TEST(MergeStep, KnownSubproblems) {
  check_merges<double>();
  check_merges<float>();
}

}  // namespace

namespace {

// k = 1: the value is |z(1)|, the first row of vt2 is copied, the first
// column of u2 is copied when z(1) > 0 and negated otherwise (0 and NaN too).
template <class T>
void check_k1() {
  const Merge c = {2, 1, 1, 1, 0, 0, 0, 1, 4, 4, 5, 5};
  const T nan = std::numeric_limits<T>::quiet_NaN();
  for (T z1 : {T(0.75), T(-0.75), T(0), nan})
    for (int which = 0; which < 2; ++which) {
      MergeData<T> p = build<T>({2, 1, 1, 2, 1, 0, 0, 2, 4, 4, 5, 5}, 17);
      for (size_t i = 0; i < p.u2.size(); ++i) p.u2[i] = T(0.5) + T(i);
      for (size_t i = 0; i < p.vt2.size(); ++i) p.vt2[i] = T(-0.25) - T(i);
      p.z[0] = z1;
      EXPECT_EQ(run(c, p, which), 0);
      if (std::isnan(double(z1)))
        EXPECT_TRUE(std::isnan(double(p.d[0])));
      else
        EXPECT_EQ(p.d[0], std::fabs(z1));
      for (int i = 0; i < 4; ++i) EXPECT_EQ(p.u[size_t(i)], z1 > T(0) ? p.u2[size_t(i)] : -p.u2[size_t(i)]);
      for (int j = 0; j < 5; ++j) EXPECT_EQ(p.vt[size_t(j * 5)], p.vt2[size_t(j * 5)]);
      EXPECT_EQ(p.u[4], T(-77));
      EXPECT_EQ(p.vt[1], T(-77));
    }
}

// Without type-1 and type-3 columns the upper rows of u are a plain copy of
// u2's (whatever they hold).
template <class T>
void check_upper_copy() {
  const Merge c = {3, 5, 0, 4, 0, 3, 0, 4, 9, 9, 9, 9};
  MergeData<T> p = build<T>(c, 21);
  for (nuo_int j = 0; j < c.k; ++j)
    for (nuo_int i = 0; i < c.nl; ++i) p.u2[size_t(i + j * c.ldu2)] = T(1 + i + 10 * j);
  EXPECT_EQ(run(c, p, 1), 0);
  for (nuo_int j = 0; j < c.k; ++j)
    for (nuo_int i = 0; i < c.nl; ++i) EXPECT_EQ(p.u[size_t(i + j * c.ldu)], T(1 + i + 10 * j));
}

// A root that does not converge ends the call with its info: d(1) holds the
// last iterate, d(2..k) and vt beyond column 1 are untouched.
template <class T>
void check_failing_root() {
  const Merge c = {3, 4, 0, 6, 2, 2, 1, 6, 8, 8, 8, 8};
  MergeData<T> p = build<T>(c, 5);
  p.z[1] = std::numeric_limits<T>::quiet_NaN();
  EXPECT_EQ(run(c, p, 0), 1);
  EXPECT_NE(p.d[0], T(-77));
  for (nuo_int j = 1; j < c.k; ++j) EXPECT_EQ(p.d[size_t(j)], T(-77));
  for (nuo_int j = 1; j < c.nl + c.nr + 1; ++j)
    for (nuo_int i = 0; i < c.ldvt; ++i) EXPECT_EQ(p.vt[size_t(i + j * c.ldvt)], T(-77));
}

TEST(MergeStep, EdgeCases) {
  check_k1<double>();
  check_k1<float>();
  check_upper_copy<double>();
  check_upper_copy<float>();
  check_failing_root<double>();
  check_failing_root<float>();
}

// Argument checks: two chains, the second replacing the first's code; the
// report carries the routine's name and the position, and nothing is touched.
template <class T>
void check_arguments() {
  const Merge ok = {3, 4, 1, 5, 2, 1, 1, 5, 8, 8, 9, 9};
  const struct {
    const char *what;
    Merge c;
    int64_t pos;
  } cases[] = {
      {"nl", {0, 4, 1, 5, 2, 1, 1, 5, 8, 8, 9, 9}, 1},
      {"nr", {3, 0, 1, 4, 2, 1, 1, 5, 8, 8, 9, 9}, 2},
      {"sqre 2", {3, 4, 2, 5, 2, 1, 1, 5, 8, 8, 10, 10}, 3},
      {"sqre 2, ldvt sized for sqre 1: the second chain wins", {3, 4, 2, 5, 2, 1, 1, 5, 8, 8, 9, 9}, 14},
      {"sqre -1", {3, 4, -1, 5, 2, 1, 1, 5, 8, 8, 9, 9}, 3},
      {"nl = 0 and k = 0: the second chain wins", {0, 4, 1, 0, 2, 1, 1, 5, 8, 8, 9, 9}, 4},
      {"k > n", {3, 4, 1, 9, 2, 1, 1, 9, 8, 8, 9, 9}, 4},
      {"ldq", {3, 4, 1, 5, 2, 1, 1, 4, 8, 8, 9, 9}, 7},
      {"ldu", {3, 4, 1, 5, 2, 1, 1, 5, 7, 8, 9, 9}, 10},
      {"ldu2", {3, 4, 1, 5, 2, 1, 1, 5, 8, 7, 9, 9}, 12},
      {"ldvt = n with sqre 1", {3, 4, 1, 5, 2, 1, 1, 5, 8, 8, 8, 9}, 14},
      {"ldvt2", {3, 4, 1, 5, 2, 1, 1, 5, 8, 8, 9, 8}, 16},
      {"nr bad, ldvt2 bad", {3, 0, 1, 4, 2, 1, 1, 4, 8, 8, 9, 3}, 16},
  };
  for (const auto &cs : cases)
    for (int which = 0; which < 2; ++which) {
      MergeData<T> p = build<T>(ok, 9);
      const MergeData<T> before = p;
      g_calls = 0;
      g_name.clear();
      EXPECT_EQ(run(cs.c, p, which), -cs.pos) << cs.what;
      EXPECT_EQ(g_calls, 1) << cs.what;
      EXPECT_EQ(g_name, Fns<T>::name) << cs.what;
      EXPECT_EQ(g_pos, cs.pos) << cs.what;
      EXPECT_TRUE(p.d == before.d && p.q == before.q && p.dsigma == before.dsigma && p.u == before.u &&
                  p.vt == before.vt && p.vt2 == before.vt2 && p.z == before.z)
          << cs.what;
    }
}

TEST(MergeStep, ArgumentChecks) {
  check_arguments<double>();
  check_arguments<float>();
}

// Sizes whose n = nl + nr + 1 or m = n + sqre lie beyond the integer range:
// the checks report the position they would with exact sizes, and touch
// nothing (the arrays are tiny: a pass would run far past them). Each call
// runs in a child process that exits with the reported position.
template <class T>
[[noreturn]] void check_huge_sizes_in_child(const Merge &c) {
  MergeData<T> p = build<T>({3, 4, 1, 5, 2, 1, 1, 5, 8, 8, 9, 9}, 9);
  const MergeData<T> before = p;
  g_calls = 0;
  g_name.clear();
  const nuo_int info = run(c, p, 0);
  const bool ok = info == -g_pos && g_calls == 1 && g_name == Fns<T>::name && p.d == before.d && p.q == before.q &&
                  p.dsigma == before.dsigma && p.u == before.u && p.vt == before.vt && p.vt2 == before.vt2 &&
                  p.z == before.z;
  std::_Exit(ok ? int(g_pos) : 100 + g_calls);
}

TEST(MergeStep, SizeChecksCannotOverflow) {
  const nuo_int big = INT64_MAX, low = INT64_MIN;
  const struct {
    Merge c;
    int pos;
  } cases[] = {
      {{big - 2, 1, 1, 1, 0, 0, 0, big, big, big, big, big}, 14},  // n fits, m does not
      {{big, big, 0, 1, 0, 0, 0, big, big, big, big, big}, 10},    // n does not fit
      {{big, 1, 1, big, 0, 0, 0, big, big, big, big, big}, 10},
      {{low, -1, 0, 1, 0, 0, 0, 5, 8, 8, 9, 9}, 4},                // n below the range: k > n
      {{3, 4, big, 5, 0, 0, 0, 5, 8, 8, big, big}, 14},            // sqre bad, m beyond the range
  };
  for (const auto &cs : cases) {
    SCOPED_TRACE(std::to_string(cs.c.nl) + " " + std::to_string(cs.c.nr) + " " + std::to_string(cs.c.sqre));
    EXPECT_EXIT(check_huge_sizes_in_child<double>(cs.c), ::testing::ExitedWithCode(cs.pos), "^$");
    EXPECT_EXIT(check_huge_sizes_in_child<float>(cs.c), ::testing::ExitedWithCode(cs.pos), "^$");
  }
}

}  // namespace
