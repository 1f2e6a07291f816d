// Spherical solves end to end: the solution of the discrete problem against a
// long-double direct solve of the operator assembled node by node (phi and
// theta couplings, the theta end rows, the polar caps), one and two handles,
// both precisions, partial and full theta ranges, q zero, positive and
// negative; second-order convergence on smooth solutions; the solve's own
// checks (layout warning, invalid variant flag, the singularity test).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nuo/nuo_pde.h"
#include "tt_pde/pde.h"

namespace {

using LD = long double;
constexpr double kPi = 3.14159265358979323846;

// Dense long-double Gaussian elimination with partial pivoting.
std::vector<LD> dense_solve(std::vector<LD> a, std::vector<LD> b) {
  const size_t n = b.size();
  for (size_t k = 0; k < n; ++k) {
    size_t p = k;
    for (size_t r = k + 1; r < n; ++r)
      if (std::fabs(a[r * n + k]) > std::fabs(a[p * n + k])) p = r;
    if (p != k) {
      for (size_t c = 0; c < n; ++c) std::swap(a[k * n + c], a[p * n + c]);
      std::swap(b[k], b[p]);
    }
    for (size_t r = k + 1; r < n; ++r) {
      const LD m = a[r * n + k] / a[k * n + k];
      if (m == 0) continue;
      for (size_t c = k; c < n; ++c) a[r * n + c] -= m * a[k * n + c];
      b[r] -= m * b[k];
    }
  }
  std::vector<LD> x(n);
  for (size_t k = n; k-- > 0;) {
    LD s = b[k];
    for (size_t c = k + 1; c < n; ++c) s -= a[k * n + c] * x[c];
    x[k] = s / a[k * n + k];
  }
  return x;
}

struct Grid {
  bool two;   // periodic phi through two handles
  bool full;  // two handles on the full theta range: poles at both ends
  int64_t np, nt;
  double ap, bp, at, bt, q;
};

// The discrete problem, node by node: the rows of the theta direction weighted
// by htheta^2 sin(theta_j) (half cells at the theta ends, caps at the poles),
// the phi second difference with its Dirichlet (one handle) or periodic (two
// handles) ends. `pin` fixes node (0, nt) to 0 in place of its row (the
// singular problem).
std::vector<LD> reference(const Grid &g, const std::vector<double> &f, bool pin) {
  const int64_t np = g.np, nt = g.nt, w = np + 1, n = w * (nt + 1);
  const LD hp = (LD(g.bp) - g.ap) / np, ht = (LD(g.bt) - g.at) / nt;
  auto s = [&](LD j) { return std::sin(LD(g.at) + j * ht); };
  std::vector<LD> a(size_t(n * n), 0), b(size_t(n), 0);
  auto A = [&](int64_t r, int64_t i, int64_t j) -> LD & { return a[size_t(r * n + j * w + i)]; };
  const LD cap = (1 - std::cos(ht / 2)) / ht;
  for (int64_t j = 0; j <= nt; ++j)
    for (int64_t i = 0; i <= np; ++i) {
      const int64_t r = j * w + i;
      if (!g.two && (i == 0 || i == np)) {  // phi sides: u = 0
        A(r, i, j) = 1;
        continue;
      }
      if (g.two && i == np) {  // image of column 0
        A(r, i, j) = 1;
        A(r, 0, j) = -1;
        continue;
      }
      if (pin && i == 0 && j == nt) {
        A(r, i, j) = 1;
        continue;
      }
      const bool end = j == 0 || j == nt;
      if (g.full && end) {
        if (i != 0) {  // one value per pole
          A(r, i, j) = 1;
          A(r, 0, j) = -1;
          continue;
        }
        const int64_t k = j == 0 ? 1 : nt - 1;
        const LD sh = s(j == 0 ? LD(0.5) : LD(nt) - LD(0.5));
        for (int64_t m = 0; m < np; ++m) A(r, m, k) += -sh / np;
        A(r, 0, j) += sh + LD(g.q) * ht * ht * cap;
        LD mean = 0;
        for (int64_t m = 0; m < np; ++m) mean += f[size_t(k * w + m)];
        b[size_t(r)] = cap * ht * ht * mean / np;
        continue;
      }
      const LD wgt = end ? LD(0.5) : LD(1);
      const LD sj = s(j);
      const LD c = ht * ht / (sj * hp * hp);
      const int64_t il = i == 0 ? np - 1 : i - 1, ir = i + 1;
      A(r, i, j) += wgt * (2 * c + LD(g.q) * ht * ht * sj);
      A(r, il, j) += -wgt * c;
      A(r, ir, j) += -wgt * c;
      if (j > 0) {
        const LD sh = s(j - LD(0.5));
        A(r, i, j) += sh;
        A(r, i, j - 1) += -sh;
      }
      if (j < nt) {
        const LD sh = s(j + LD(0.5));
        A(r, i, j) += sh;
        A(r, i, j + 1) += -sh;
      }
      b[size_t(r)] = wgt * ht * ht * sj * f[size_t(r)];
    }
  return dense_solve(a, b);
}

template <class R>
struct Sph {
  Grid g;
  std::vector<nuo_int> ipar = std::vector<nuo_int>(128, 0);
  std::vector<R> dpar;
  std::vector<R> f;
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  nuo_int stat = -7;
  explicit Sph(const Grid &g_) : g(g_), dpar(size_t(5 * (g_.np + g_.nt) + 64), R(0)) {
    const R ap = R(g.ap), bp = R(g.bp), at = R(g.at), bt = R(g.bt), q = R(g.q);
    const nuo_int np = g.np, nt = g.nt;
    if constexpr (sizeof(R) == 8) {
      if (g.two)
        nuo_pde_init_sph2_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
      else
        nuo_pde_init_sph_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
    } else {
      if (g.two)
        nuo_pde_init_sph2_s(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
      else
        nuo_pde_init_sph_s(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
    }
    ipar[1] = ipar[2] = 0;  // no messages
  }
  void commit() {
    if constexpr (sizeof(R) == 8) {
      if (g.two)
        nuo_pde_commit_sph2_d(f.data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
      else
        nuo_pde_commit_sph_d(f.data(), &h1, ipar.data(), dpar.data(), &stat);
    } else {
      if (g.two)
        nuo_pde_commit_sph2_s(f.data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
      else
        nuo_pde_commit_sph_s(f.data(), &h1, ipar.data(), dpar.data(), &stat);
    }
  }
  void solve() {
    if constexpr (sizeof(R) == 8) {
      if (g.two)
        nuo_pde_solve_sph2_d(f.data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
      else
        nuo_pde_solve_sph_d(f.data(), &h1, ipar.data(), dpar.data(), &stat);
    } else {
      if (g.two)
        nuo_pde_solve_sph2_s(f.data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
      else
        nuo_pde_solve_sph_s(f.data(), &h1, ipar.data(), dpar.data(), &stat);
    }
  }
  ~Sph() {
    nuo_int st;
    if (g.two && h1 != nullptr) nuo_pde_free_sph2(&h1, &h2, ipar.data(), &st);
    if (!g.two && h1 != nullptr) nuo_pde_free_sph(&h1, ipar.data(), &st);
  }
};

// A right-hand side with a smooth part and a ripple; with `zero_rings` every
// ring of the periodic problem sums to zero (a compatible singular problem).
std::vector<double> rhs(const Grid &g, bool zero_rings) {
  const int64_t w = g.np + 1;
  std::vector<double> f(size_t(w * (g.nt + 1)));
  for (int64_t j = 0; j <= g.nt; ++j)
    for (int64_t i = 0; i <= g.np; ++i) {
      const int64_t ii = g.two && i == g.np ? 0 : i;
      f[size_t(j * w + i)] = std::cos(0.7 * ii + 0.3 * j) + 0.25 * ((ii * 7 + j * 3) % 5) + (zero_rings ? 0 : 0.5);
    }
  if (zero_rings)
    for (int64_t j = 0; j <= g.nt; ++j) {
      double m = 0;
      for (int64_t i = 0; i < g.np; ++i) m += f[size_t(j * w + i)];
      m /= double(g.np);
      for (int64_t i = 0; i <= g.np; ++i) f[size_t(j * w + i)] -= m;
    }
  // Pole rows of the full range hold one value each.
  if (g.full)
    for (int64_t j : {int64_t(0), g.nt})
      for (int64_t i = 0; i <= g.np; ++i) f[size_t(j * w + i)] = f[size_t(j * w)];
  return f;
}

template <class R>
void check_against_reference(const Grid &g, double tol, bool singular) {
  Sph<R> s(g);
  const std::vector<double> f = rhs(g, singular);
  s.f.assign(f.begin(), f.end());
  s.commit();
  ASSERT_EQ(s.stat, g.q < 0 ? 1 : 0);
  s.solve();
  ASSERT_EQ(s.stat, singular ? 1 : 0) << "np " << g.np << " nt " << g.nt << " q " << g.q;
  EXPECT_EQ(s.ipar[0], s.stat);
  std::vector<LD> want = reference(g, f, singular);
  if (singular) {  // compare up to the constant: both with zero plain mean
    LD m = 0;
    for (LD v : want) m += v;
    m /= LD(want.size());
    for (LD &v : want) v -= m;
  }
  LD scale = 0;
  for (LD v : want) scale = std::max(scale, std::fabs(v));
  for (size_t k = 0; k < want.size(); ++k)
    ASSERT_NEAR(double(s.f[k]), double(want[k]), tol * double(scale))
        << "node " << k % size_t(g.np + 1) << "," << k / size_t(g.np + 1) << " q " << g.q << " two " << g.two
        << " full " << g.full;
}

TEST(PdeSphSolve, AgreesWithTheAssembledOperator) {
  const Grid grids[] = {
      // one handle, partial theta range
      {false, false, 8, 7, 0.3, 2.0, 0.4, 2.5, 0.0},
      {false, false, 8, 7, 0.3, 2.0, 0.4, 2.5, 3.0},
      {false, false, 6, 5, 0.0, 2 * kPi, 0.2, 3.0, -1.0},
      // two handles, partial theta range (Neumann theta ends)
      {true, false, 8, 6, 0.0, 2 * kPi, 0.5, 2.0, 2.0},
      {true, false, 6, 9, 0.0, kPi, 0.3, 2.9, -0.5},
      // two handles, full theta range (poles)
      {true, true, 8, 6, 0.0, 2 * kPi, 0.0, kPi, 2.0},
      {true, true, 10, 7, 0.0, 2 * kPi, 0.0, kPi, 0.75},
  };
  for (const Grid &g : grids) {
    check_against_reference<double>(g, 1e-11, false);
    check_against_reference<float>(g, 2e-4, false);
  }
}

TEST(PdeSphSolve, SingularProblemsRemoveTheMean) {
  const Grid grids[] = {
      {true, false, 8, 6, 0.0, 2 * kPi, 0.5, 2.0, 0.0},
      {true, true, 8, 6, 0.0, 2 * kPi, 0.0, kPi, 0.0},
  };
  for (const Grid &g : grids) {
    check_against_reference<double>(g, 1e-10, true);
    check_against_reference<float>(g, 5e-4, true);
  }
}

// Smooth solutions: the maximum error falls by about four when the steps
// halve. Full sphere u = cos(theta) + sin(theta) cos(phi) (-Lap u = 2u); a
// cap with phi sides, u = sin(kp (phi - ap)) cos(kt (theta - at)).
double sphere_error(int64_t n, bool full) {
  Grid g = full ? Grid{true, true, 2 * n, n, 0.0, 2 * kPi, 0.0, kPi, 1.5}
                : Grid{false, false, n, n, 0.2, 1.7, 0.4, 2.4, 1.5};
  const double kp = kPi / (g.bp - g.ap), kt = kPi / (g.bt - g.at);
  auto u = [&](double p, double t) {
    return full ? std::cos(t) + std::sin(t) * std::cos(p) : std::sin(kp * (p - g.ap)) * std::cos(kt * (t - g.at));
  };
  auto f = [&](double p, double t) {
    if (full) return (2 + g.q) * u(p, t);
    const double A = std::sin(kp * (p - g.ap)), B = std::cos(kt * (t - g.at)), dB = -kt * std::sin(kt * (t - g.at));
    const double lap = A * (-kt * kt * B) + std::cos(t) / std::sin(t) * A * dB - kp * kp * A * B / (std::sin(t) * std::sin(t));
    return -lap + g.q * u(p, t);
  };
  Sph<double> s(g);
  const int64_t w = g.np + 1;
  s.f.resize(size_t(w * (g.nt + 1)));
  const double hp = (g.bp - g.ap) / g.np, ht = (g.bt - g.at) / g.nt;
  for (int64_t j = 0; j <= g.nt; ++j)
    for (int64_t i = 0; i <= g.np; ++i) s.f[size_t(j * w + i)] = f(g.ap + i * hp, g.at + j * ht);
  s.commit();
  s.solve();
  EXPECT_EQ(s.stat, 0);
  double err = 0;
  for (int64_t j = 0; j <= g.nt; ++j)
    for (int64_t i = 0; i <= g.np; ++i)
      err = std::max(err, std::fabs(s.f[size_t(j * w + i)] - u(g.ap + i * hp, g.at + j * ht)));
  return err;
}

TEST(PdeSphSolve, SecondOrderConvergence) {
  for (bool full : {false, true}) {
    const double e1 = sphere_error(16, full), e2 = sphere_error(32, full), e3 = sphere_error(64, full);
    EXPECT_GT(e1 / e2, 3.0) << full << " " << e1 << " " << e2;
    EXPECT_GT(e2 / e3, 3.3) << full << " " << e2 << " " << e3;
    EXPECT_LT(e3, 5e-3) << full;
  }
}

TEST(PdeSphSolve, LayoutWarningVariantFlagAndSingularityTest) {
  const Grid g{true, false, 8, 6, 0.0, 2 * kPi, 0.5, 2.0, 1.0};
  const std::vector<double> f = rhs(g, false);
  auto fresh = [&](Sph<double> &s) {
    s.f = f;
    s.commit();
    ASSERT_EQ(s.stat, 0);
  };
  Sph<double> plain(g);
  fresh(plain);
  plain.solve();
  ASSERT_EQ(plain.stat, 0);
  // An altered area position: the solve still runs and ends with 1.
  {
    Sph<double> s(g);
    fresh(s);
    s.ipar[20] += 1;
    s.solve();
    EXPECT_EQ(s.stat, 1);
    EXPECT_EQ(s.ipar[0], 1);
    for (size_t k = 0; k < f.size(); ++k) ASSERT_EQ(s.f[k], plain.f[k]);
  }
  // A variant flag other than 0 or 1: the middle phase is skipped, -100.
  {
    Sph<double> s(g);
    fresh(s);
    s.ipar[5] = 2;
    s.solve();
    EXPECT_EQ(s.stat, -100);
    EXPECT_EQ(s.ipar[0], -100);
  }
  // |q| equal to the tolerance is not singular; a larger tolerance is.
  for (bool above : {false, true}) {
    Sph<double> s(g);
    fresh(s);
    s.dpar[4] = std::fabs(s.dpar[3]) * (above ? 1.5 : 1.0);
    s.solve();
    EXPECT_EQ(s.stat, above ? 1 : 0);
  }
}

}  // namespace
