// Helmholtz/Poisson solver end to end: init, commit, solve and free on small
// 2-D and 3-D grids, every boundary combination, both precisions, against a
// long-double direct solve of the assembled discrete operator; second-order
// convergence of a manufactured solution; ipar not zeroed by the caller and a
// second commit without a free.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "nuo/nuo_pde.h"
#include "tt_pde/pde.h"

namespace {

template <class R>
struct Api;
template <>
struct Api<double> {
  static constexpr auto init2 = nuo_pde_init_2d_d;
  static constexpr auto init3 = nuo_pde_init_3d_d;
  static constexpr auto commit2 = nuo_pde_commit_2d_d;
  static constexpr auto commit3 = nuo_pde_commit_3d_d;
  static constexpr auto solve2 = nuo_pde_solve_2d_d;
  static constexpr auto solve3 = nuo_pde_solve_3d_d;
  static constexpr long double tol = 1e-10L;
};
template <>
struct Api<float> {
  static constexpr auto init2 = nuo_pde_init_2d_s;
  static constexpr auto init3 = nuo_pde_init_3d_s;
  static constexpr auto commit2 = nuo_pde_commit_2d_s;
  static constexpr auto commit3 = nuo_pde_commit_3d_s;
  static constexpr auto solve2 = nuo_pde_solve_2d_s;
  static constexpr auto solve3 = nuo_pde_solve_3d_s;
  static constexpr long double tol = 2e-4L;
};

// A problem on [0, L_d] per axis: codes, sizes, right-hand side, boundary
// arrays (Dirichlet values from a smooth function, Neumann data random).
struct Problem {
  int dims;
  int code[3][2];
  int64_t n[3];
  long double len[3];
  long double q;
  std::vector<long double> f;
  std::vector<long double> bd[6];
  int64_t nodes() const {
    int64_t c = 1;
    for (int d = 0; d < dims; ++d) c *= n[d] + 1;
    return c;
  }
  int64_t stride(int d) const {
    int64_t s = 1;
    for (int e = 0; e < d; ++e) s *= n[e] + 1;
    return s;
  }
  long double h(int d) const { return len[d] / n[d]; }
};

long double smooth(const Problem &p, const int64_t *idx) {
  long double v = 0.3L;
  for (int d = 0; d < p.dims; ++d) v += std::sin(0.7L * (d + 1) * idx[d] * p.h(d) + 0.2L * d);
  return v;
}

// Index of a node on a side's boundary array and the other-axis index along
// which the commit averages the data at the ends (or -1).
void side_axes(int dims, int d, int &a, int &b) {
  if (dims == 2) {
    a = 1 - d;
    b = -1;
    return;
  }
  a = d == 0 ? 1 : 0;
  b = d == 2 ? 1 : 2;
}

int64_t bd_index(const Problem &p, int d, const int64_t *idx) {
  int a, b;
  side_axes(p.dims, d, a, b);
  if (p.dims == 2) return idx[a];
  return idx[a] + idx[b] * (p.n[a] + 1);
}

Problem make(int dims, const int (&codes)[3][2], const int64_t (&n)[3], long double q, unsigned seed) {
  Problem p;
  p.dims = dims;
  for (int d = 0; d < 3; ++d) {
    p.code[d][0] = codes[d][0];
    p.code[d][1] = codes[d][1];
    p.n[d] = n[d];
    p.len[d] = 1.0L + 0.25L * d;
  }
  p.q = q;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  p.f.resize(p.nodes());
  for (auto &v : p.f) v = u(gen);
  for (int d = 0; d < dims; ++d)
    for (int s = 0; s < 2; ++s) {
      int a, b;
      side_axes(dims, d, a, b);
      const int64_t na = p.n[a] + 1, nb = dims == 3 ? p.n[b] + 1 : 1;
      auto &arr = p.bd[2 * d + s];
      arr.resize(na * nb);
      for (int64_t jb = 0; jb < nb; ++jb)
        for (int64_t ja = 0; ja < na; ++ja) {
          int64_t idx[3] = {0, 0, 0};
          idx[d] = s == 0 ? 0 : p.n[d];
          idx[a] = ja;
          if (dims == 3) idx[b] = jb;
          arr[ja + jb * na] = p.code[d][s] == 0 ? smooth(p, idx) : static_cast<long double>(u(gen));
        }
    }
  return p;
}

// Solves the assembled operator densely: the value at every node (Dirichlet
// nodes take the boundary data, periodic images their node 0).
std::vector<long double> reference(const Problem &p, const std::vector<long double> *solution = nullptr) {
  const int64_t total = p.nodes();
  std::vector<int64_t> unk(total, -1);
  auto decode = [&](int64_t lin, int64_t *idx) {
    for (int d = 0; d < p.dims; ++d) {
      idx[d] = lin % (p.n[d] + 1);
      lin /= p.n[d] + 1;
    }
  };
  auto known = [&](const int64_t *idx, long double &value) {
    // Later sides win at shared nodes (ax, bx, ay, by, az, bz).
    bool k = false;
    for (int d = 0; d < p.dims; ++d)
      for (int s = 0; s < 2; ++s)
        if (p.code[d][s] == 0 && idx[d] == (s == 0 ? 0 : p.n[d])) {
          k = true;
          value = p.bd[2 * d + s][bd_index(p, d, idx)];
        }
    return k;
  };
  auto image = [&](const int64_t *idx) {
    for (int d = 0; d < p.dims; ++d)
      if (p.code[d][0] == 2 && idx[d] == p.n[d]) return true;
    return false;
  };
  int64_t m = 0;
  for (int64_t lin = 0; lin < total; ++lin) {
    int64_t idx[3];
    long double v;
    decode(lin, idx);
    if (!known(idx, v) && !image(idx)) unk[lin] = m++;
  }
  // With a solution given, the rows are applied to it (the residual) instead
  // of being assembled into a dense matrix.
  const bool apply = solution != nullptr;
  std::vector<long double> a(apply ? 0 : m * m, 0.0L), rhs(m, 0.0L), res(m, 0.0L);
  auto coef = [&](int64_t r, int64_t col_lin, int64_t col, long double v) {
    if (apply)
      res[r] += v * (*solution)[col_lin];
    else
      a[r * m + col] += v;
  };
  for (int64_t lin = 0; lin < total; ++lin) {
    if (unk[lin] < 0) continue;
    const int64_t r = unk[lin];
    int64_t idx[3];
    decode(lin, idx);
    coef(r, lin, r, p.q);
    rhs[r] += p.f[lin];
    for (int d = 0; d < p.dims; ++d) {
      const long double h = p.h(d), w = 1.0L / (h * h);
      coef(r, lin, r, 2 * w);
      for (int dir = -1; dir <= 1; dir += 2) {
        int64_t nb[3] = {idx[0], idx[1], idx[2]};
        nb[d] += dir;
        const int side = dir < 0 ? 0 : 1;
        if (nb[d] < 0 || nb[d] > p.n[d]) {
          if (p.code[d][side] == 1) {  // ghost node: mirror, flux into the row
            nb[d] = idx[d] - dir;
            int aa, bb;
            side_axes(p.dims, d, aa, bb);
            const auto &g = p.bd[2 * d + side];
            const int64_t gi = bd_index(p, d, idx);
            long double geff = g[gi];
            // The commit averages at the ends along the other axis in 2-D and
            // along z on the x and y faces in 3-D; the z faces use no ends.
            if (p.dims == 2 || d < 2) {
              const int ax = p.dims == 2 ? aa : bb;
              const int64_t step = p.dims == 2 ? 1 : p.n[aa] + 1;
              if (idx[ax] == 0) geff = (g[gi] + g[gi + step]) / 2;
              if (idx[ax] == p.n[ax]) geff = (g[gi] + g[gi - step]) / 2;
            }
            rhs[r] += 2 * geff / h;
          } else {  // periodic wrap
            nb[d] = dir < 0 ? p.n[d] - 1 : 0;
          }
        }
        if (p.code[d][0] == 2 && nb[d] == p.n[d]) nb[d] = 0;
        int64_t nlin = 0;
        for (int e = p.dims - 1; e >= 0; --e) nlin = nlin * (p.n[e] + 1) + nb[e];
        long double v;
        if (unk[nlin] >= 0)
          coef(r, nlin, unk[nlin], -w);
        else if (known(nb, v))
          rhs[r] += w * v;
      }
    }
  }
  if (apply) {
    for (int64_t r = 0; r < m; ++r) res[r] -= rhs[r];
    return res;
  }
  // Gaussian elimination with partial pivoting.
  for (int64_t k = 0; k < m; ++k) {
    int64_t piv = k;
    for (int64_t i = k + 1; i < m; ++i)
      if (std::fabs(a[i * m + k]) > std::fabs(a[piv * m + k])) piv = i;
    if (piv != k) {
      for (int64_t j = 0; j < m; ++j) std::swap(a[k * m + j], a[piv * m + j]);
      std::swap(rhs[k], rhs[piv]);
    }
    for (int64_t i = k + 1; i < m; ++i) {
      const long double l = a[i * m + k] / a[k * m + k];
      if (l == 0) continue;
      for (int64_t j = k; j < m; ++j) a[i * m + j] -= l * a[k * m + j];
      rhs[i] -= l * rhs[k];
    }
  }
  for (int64_t k = m - 1; k >= 0; --k) {
    long double s = rhs[k];
    for (int64_t j = k + 1; j < m; ++j) s -= a[k * m + j] * rhs[j];
    rhs[k] = s / a[k * m + k];
  }
  std::vector<long double> u(total);
  for (int64_t lin = 0; lin < total; ++lin) {
    int64_t idx[3];
    decode(lin, idx);
    long double v;
    if (unk[lin] >= 0) {
      u[lin] = rhs[unk[lin]];
    } else if (known(idx, v)) {
      u[lin] = v;
    }
  }
  for (int64_t lin = 0; lin < total; ++lin) {
    int64_t idx[3];
    decode(lin, idx);
    long double v;
    if (unk[lin] < 0 && !known(idx, v)) {
      for (int d = 0; d < p.dims; ++d)
        if (p.code[d][0] == 2 && idx[d] == p.n[d]) idx[d] = 0;
      int64_t nlin = 0;
      for (int e = p.dims - 1; e >= 0; --e) nlin = nlin * (p.n[e] + 1) + idx[e];
      u[lin] = u[nlin];
    }
  }
  return u;
}

std::string letters(const Problem &p) {
  const char ch[3] = {'D', 'N', 'P'};
  std::string s;
  for (int d = 0; d < p.dims; ++d) {
    s += ch[p.code[d][0]];
    s += ch[p.code[d][1]];
  }
  return s;
}

// Runs init, commit, solve, free; returns the solution and the statuses.
template <class R>
std::vector<R> run(const Problem &p, nuo_int &commit_stat, nuo_int &solve_stat) {
  std::vector<nuo_int> ipar(128, 0);
  const int64_t nx = p.n[0], ny = p.n[1], nz = p.n[2];
  std::vector<R> dpar(5 * (nx + ny + nz) + 64, R(0));
  std::vector<R> f(p.f.begin(), p.f.end());
  std::vector<R> bd[6];
  for (int s = 0; s < 2 * p.dims; ++s) bd[s].assign(p.bd[s].begin(), p.bd[s].end());
  const std::string bc = letters(p);
  const R zero = 0, q = static_cast<R>(p.q);
  const R l0 = static_cast<R>(p.len[0]), l1 = static_cast<R>(p.len[1]), l2 = static_cast<R>(p.len[2]);
  nuo_int stat = 0;
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  if (p.dims == 2) {
    Api<R>::init2(&zero, &l0, &zero, &l1, &nx, &ny, bc.c_str(), &q, ipar.data(), dpar.data(), &stat, 4);
    ipar[2] = 0;  // warnings are checked through the statuses here
    Api<R>::commit2(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), &h1, ipar.data(), dpar.data(),
                    &commit_stat);
    Api<R>::solve2(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), &h1, ipar.data(), dpar.data(),
                   &solve_stat);
    nuo_pde_free_2d(&h1, ipar.data(), &stat);
  } else {
    Api<R>::init3(&zero, &l0, &zero, &l1, &zero, &l2, &nx, &ny, &nz, bc.c_str(), &q, ipar.data(), dpar.data(), &stat,
                  6);
    ipar[2] = 0;
    Api<R>::commit3(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), bd[4].data(), bd[5].data(), &h1,
                    &h2, ipar.data(), dpar.data(), &commit_stat);
    Api<R>::solve3(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), bd[4].data(), bd[5].data(), &h1,
                   &h2, ipar.data(), dpar.data(), &solve_stat);
    nuo_pde_free_3d(&h1, &h2, ipar.data(), &stat);
  }
  EXPECT_EQ(stat, 0);
  return f;
}

const int kPairs[5][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 2}};

template <class R>
void check_all(int dims, const int64_t (&n)[3], long double q) {
  const int combos = dims == 2 ? 25 : 125;
  for (int c = 0; c < combos; ++c) {
    int codes[3][2];
    int rest = c;
    for (int d = 0; d < 3; ++d) {
      const int k = d < dims ? rest % 5 : 0;
      rest /= 5;
      codes[d][0] = kPairs[k][0];
      codes[d][1] = kPairs[k][1];
    }
    bool singular = q == 0;
    for (int d = 0; d < dims; ++d) singular = singular && codes[d][0] != 0 && codes[d][1] != 0;
    if (singular) continue;  // covered by the singular test
    Problem p = make(dims, codes, n, q, 17u + c);
    nuo_int cs = -7, ss = -7;
    const std::vector<R> u = run<R>(p, cs, ss);
    const std::vector<long double> ref = reference(p);
    const std::string bc = letters(p);
    ASSERT_EQ(cs, q < 0 ? 1 : 0) << bc;
    ASSERT_EQ(ss, 0) << bc;
    long double scale = 1, err = 0;
    for (size_t i = 0; i < ref.size(); ++i) {
      scale = std::max(scale, std::fabs(ref[i]));
      err = std::max(err, std::fabs(ref[i] - static_cast<long double>(u[i])));
    }
    EXPECT_LE(err, Api<R>::tol * scale * 10) << bc << " q=" << static_cast<double>(q);
  }
}

TEST(PdeSolve, TwoDimensionalEveryBoundaryCombination) {
  const int64_t n[3] = {6, 5, 0};
  for (long double q : {0.0L, 2.5L, -1.5L}) {
    check_all<double>(2, n, q);
    check_all<float>(2, n, q);
  }
  const int64_t n2[3] = {8, 4, 0};
  check_all<double>(2, n2, 1.0L);
}

TEST(PdeSolve, ThreeDimensionalEveryBoundaryCombination) {
  const int64_t n[3] = {4, 4, 3};
  check_all<double>(3, n, 0.0L);
  check_all<double>(3, n, 1.25L);
  check_all<float>(3, n, 1.25L);
}

// Long lines and wide rows (the wide column blocks of the tridiagonal
// sweeps): the solution satisfies the discrete equations.
template <class R>
void check_residual(int dims, const int (&codes)[3][2], const int64_t (&n)[3]) {
  Problem p = make(dims, codes, n, 1.0L, 9u);
  nuo_int cs = -7, ss = -7;
  const std::vector<R> u = run<R>(p, cs, ss);
  ASSERT_EQ(cs, 0);
  ASSERT_EQ(ss, 0);
  const std::vector<long double> ul(u.begin(), u.end());
  const std::vector<long double> res = reference(p, &ul);
  long double fmax = 1, rmax = 0;
  for (auto v : p.f) fmax = std::max(fmax, std::fabs(v));
  for (auto v : res) rmax = std::max(rmax, std::fabs(v));
  long double hmin = 1;
  for (int d = 0; d < dims; ++d) hmin = std::min(hmin, p.h(d));
  // Rounding of the solution enters the residual multiplied by up to 4/h^2;
  // a wrong row gives a residual of the order of f.
  EXPECT_LE(rmax, 1e-10L * fmax + 1e-11L * 4 / (hmin * hmin)) << letters(p);
}

TEST(PdeSolve, WideRowsAndLongLinesSatisfyTheEquations) {
  const int dd[3][2] = {{0, 0}, {0, 0}, {0, 0}};
  const int mixed[3][2] = {{1, 0}, {1, 1}, {0, 1}};
  const int per[3][2] = {{2, 2}, {2, 2}, {2, 2}};
  const int64_t wide[3] = {1100, 6, 0};
  const int64_t lines[3] = {4, 4, 130};
  for (const auto *c : {&dd, &mixed, &per}) {
    check_residual<double>(2, *c, wide);
    check_residual<double>(3, *c, lines);
  }
}

// All sides Neumann or periodic with q = 0: the solution is fixed up to a
// constant; the solve removes the mean and warns (status 1).
template <class R>
void check_singular(int dims, const int (&codes)[3][2], const int64_t (&n)[3]) {
  Problem p = make(dims, codes, n, 0.0L, 5u);
  // A compatible right-hand side: zero Neumann data and the operator applied
  // to a known field, so the reference solve of the same rows applies.
  for (int s = 0; s < 2 * dims; ++s)
    for (auto &v : p.bd[s]) v = 0;
  const std::vector<long double> f0 = p.f;
  // Make the data compatible: the reference solution with one node pinned.
  Problem shifted = p;
  shifted.q = 1e-3L;  // invertible neighbour of the singular operator
  long double mean_f = 0;
  for (auto v : p.f) mean_f += v;
  (void)mean_f;
  nuo_int cs = -7, ss = -7;
  // Remove the component of f the operator cannot produce: solve with a small
  // q, apply the singular operator to that solution via the reference rows.
  const std::vector<long double> w = reference(shifted);
  // f_compatible = f - q_small * w is in the range of the singular operator,
  // and w solves it exactly.
  for (size_t i = 0; i < p.f.size(); ++i) p.f[i] = f0[i] - 1e-3L * w[i];
  const std::vector<R> u = run<R>(p, cs, ss);
  ASSERT_EQ(cs, 0);
  ASSERT_EQ(ss, 1);
  long double mu = 0, mw = 0;
  for (size_t i = 0; i < u.size(); ++i) {
    mu += u[i];
    mw += w[i];
  }
  mu /= u.size();
  mw /= w.size();
  EXPECT_LE(std::fabs(mu), Api<R>::tol * 100);
  long double scale = 1, err = 0;
  for (size_t i = 0; i < u.size(); ++i) {
    scale = std::max(scale, std::fabs(w[i]));
    err = std::max(err, std::fabs((u[i] - mu) - (w[i] - mw)));
  }
  EXPECT_LE(err, Api<R>::tol * scale * 100) << letters(p);
}

TEST(PdeSolve, SingularProblemsLoseTheirMean) {
  const int64_t n2[3] = {6, 5, 0};
  const int nn[3][2] = {{1, 1}, {1, 1}, {0, 0}};
  const int pn[3][2] = {{2, 2}, {1, 1}, {0, 0}};
  const int np[3][2] = {{1, 1}, {2, 2}, {0, 0}};
  check_singular<double>(2, nn, n2);
  check_singular<double>(2, pn, n2);
  check_singular<double>(2, np, n2);
  check_singular<float>(2, nn, n2);
  const int64_t n3[3] = {4, 4, 3};
  const int nnn[3][2] = {{1, 1}, {1, 1}, {1, 1}};
  const int ppn[3][2] = {{2, 2}, {2, 2}, {1, 1}};
  check_singular<double>(3, nnn, n3);
  check_singular<double>(3, ppn, n3);
}

// u = sin(1.1x + 0.3) cos(0.7y + 0.2) with Dirichlet at ax and by, Neumann at
// bx and ay: the error at the nodes falls about fourfold when h halves.
double manufactured_error(int64_t n) {
  const double a = 1.1, b = 0.7, q = 1.0;
  auto u = [&](double x, double y) { return std::sin(a * x + 0.3) * std::cos(b * y + 0.2); };
  const int64_t nx = n, ny = n;
  const double hx = 1.0 / nx, hy = 1.0 / ny;
  std::vector<double> f((nx + 1) * (ny + 1)), ax(ny + 1), bx(ny + 1), ay(nx + 1), by(nx + 1);
  for (int64_t j = 0; j <= ny; ++j)
    for (int64_t i = 0; i <= nx; ++i) f[i + j * (nx + 1)] = (a * a + b * b + q) * u(i * hx, j * hy);
  for (int64_t j = 0; j <= ny; ++j) {
    ax[j] = u(0, j * hy);
    bx[j] = a * std::cos(a + 0.3) * std::cos(b * j * hy + 0.2);  // du/dx at x = 1
  }
  for (int64_t i = 0; i <= nx; ++i) {
    ay[i] = b * std::sin(a * i * hx + 0.3) * std::sin(0.2);  // -du/dy at y = 0
    by[i] = u(i * hx, 1.0);
  }
  std::vector<nuo_int> ipar(128, 0);
  std::vector<double> dpar(4 * n + 64);
  const double zero = 0, one = 1;
  nuo_int stat = 0;
  nuo_dft_handle h = nullptr;
  nuo_pde_init_2d_d(&zero, &one, &zero, &one, &nx, &ny, "DNND", &q, ipar.data(), dpar.data(), &stat, 4);
  nuo_pde_commit_2d_d(f.data(), ax.data(), bx.data(), ay.data(), by.data(), &h, ipar.data(), dpar.data(), &stat);
  EXPECT_EQ(stat, 0);
  nuo_pde_solve_2d_d(f.data(), ax.data(), bx.data(), ay.data(), by.data(), &h, ipar.data(), dpar.data(), &stat);
  EXPECT_EQ(stat, 0);
  nuo_pde_free_2d(&h, ipar.data(), &stat);
  double err = 0;
  for (int64_t j = 0; j <= ny; ++j)
    for (int64_t i = 0; i <= nx; ++i) err = std::max(err, std::fabs(f[i + j * (nx + 1)] - u(i * hx, j * hy)));
  return err;
}

TEST(PdeSolve, ManufacturedSolutionConvergesAtSecondOrder) {
  const double e16 = manufactured_error(16), e32 = manufactured_error(32), e64 = manufactured_error(64);
  EXPECT_GT(e16 / e32, 3.0) << e16 << " " << e32;
  EXPECT_GT(e32 / e64, 3.0) << e32 << " " << e64;
  EXPECT_LT(e64, 1e-3);
}

}  // namespace

// The parameter arrays as callers really hand them over: ipar not zeroed
// before the initialisation, and a second commit on arrays that are already
// committed (no free in between).
namespace {

// One Cartesian double problem on the unit square (cube), f and the boundary
// arrays filled with a fixed smooth pattern.
struct Cart {
  int dims;
  std::string bc;
  nuo_int n;
  std::vector<nuo_int> ipar;
  std::vector<double> dpar, f, bd[6];
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  nuo_int stat = -7;
  Cart(int dims_, const char *bc_, nuo_int n_, nuo_int ipar_fill)
      : dims(dims_), bc(bc_), n(n_), ipar(128, ipar_fill), dpar(15 * n_ + 64, 0.0) {
    const int64_t nodes = dims == 2 ? (n + 1) * (n + 1) : (n + 1) * (n + 1) * (n + 1);
    f.resize(nodes);
    for (int64_t i = 0; i < nodes; ++i) f[i] = std::sin(0.37 * i) + 0.5;
    for (auto &b : bd) {
      b.resize((n + 1) * (n + 1));
      for (size_t i = 0; i < b.size(); ++i) b[i] = std::cos(0.21 * i);
    }
    ipar[3] = ipar[4] = ipar[5] = 0;  // the caller's: full grids, no problem flags
    const double zero = 0, one = 1, q = 0.75;
    if (dims == 2)
      nuo_pde_init_2d_d(&zero, &one, &zero, &one, &n, &n, bc.c_str(), &q, ipar.data(), dpar.data(), &stat, 4);
    else
      nuo_pde_init_3d_d(&zero, &one, &zero, &one, &zero, &one, &n, &n, &n, bc.c_str(), &q, ipar.data(), dpar.data(),
                        &stat, 6);
    ipar[1] = ipar[2] = 0;  // statuses are checked here, not the messages
  }
  void commit() {
    if (dims == 2)
      nuo_pde_commit_2d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), &h1, ipar.data(),
                          dpar.data(), &stat);
    else
      nuo_pde_commit_3d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), bd[4].data(),
                          bd[5].data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
  }
  void solve() {
    if (dims == 2)
      nuo_pde_solve_2d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), &h1, ipar.data(),
                         dpar.data(), &stat);
    else
      nuo_pde_solve_3d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), bd[4].data(),
                         bd[5].data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
  }
  void free() {
    if (dims == 2)
      nuo_pde_free_2d(&h1, ipar.data(), &stat);
    else
      nuo_pde_free_3d(&h1, &h2, ipar.data(), &stat);
  }
};

struct Shape {
  int dims;
  const char *bc;
};
const Shape kShapes[] = {{2, "DDDD"}, {2, "NDDN"}, {2, "PPDN"}, {3, "DDDDDD"}, {3, "NDPPDD"}, {3, "PPDDNN"}};

bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Elements the initialisation and the commit leave alone hold whatever the
// caller had there (here -2^58, which as a dpar position points far below the
// array): the solution is bit for bit that of a zeroed ipar, and the sanitizer
// build checks that no address is formed from such an element.
TEST(PdeState, IparNotZeroedBeforeTheInitialisation) {
  for (const Shape &s : kShapes) {
    std::vector<double> u[2];
    for (int k = 0; k < 2; ++k) {
      Cart c(s.dims, s.bc, 8, k == 0 ? 0 : -(nuo_int(1) << 58));
      c.commit();
      ASSERT_EQ(c.stat, 0) << s.bc;
      c.solve();
      ASSERT_EQ(c.stat, 0) << s.bc;
      c.free();
      u[k] = c.f;
    }
    EXPECT_TRUE(same_bits(u[0], u[1])) << s.bc;
  }
}

// A commit that would build the tables over an earlier commit's refuses with
// -10000 and changes nothing but the status; the earlier commit still solves,
// and after a free (and the extents written back) the tables build again.
TEST(PdeState, SecondCommitWithoutAFreeIsRefused) {
  for (const Shape &s : kShapes) {
    Cart once(s.dims, s.bc, 8, 0);
    once.commit();
    ASSERT_EQ(once.stat, 0) << s.bc;
    once.solve();
    ASSERT_EQ(once.stat, 0) << s.bc;

    Cart c(s.dims, s.bc, 8, 0);
    c.commit();
    ASSERT_EQ(c.stat, 0) << s.bc;
    for (nuo_int state : {0, 90, 900, 990}) {
      const std::vector<nuo_int> ipar = c.ipar;
      const std::vector<double> dpar = c.dpar, f = c.f;
      c.ipar[0] = state;
      c.commit();
      EXPECT_EQ(c.stat, nuo_pde::kState) << s.bc << state;
      EXPECT_EQ(c.ipar[0], nuo_pde::kState);
      c.ipar[0] = ipar[0];
      EXPECT_EQ(c.ipar, ipar) << s.bc << state;
      EXPECT_TRUE(same_bits(c.dpar, dpar)) << s.bc << state;
      EXPECT_TRUE(same_bits(c.f, f)) << s.bc << state;
    }
    c.solve();
    ASSERT_EQ(c.stat, 0) << s.bc;
    EXPECT_TRUE(same_bits(c.f, once.f)) << s.bc;
    once.free();
    c.free();

    // Free, extents back, a new right-hand side: the full commit runs again.
    Cart fresh(s.dims, s.bc, 8, 0);
    for (int d = 0; d < s.dims; ++d) c.dpar[d] = 1.0;
    c.f = fresh.f;
    c.ipar[0] = 0;
    c.commit();
    ASSERT_EQ(c.stat, 0) << s.bc;
    c.solve();
    EXPECT_TRUE(same_bits(c.f, once.f)) << s.bc;
    c.free();
  }
}

// The spherical commits refuse in the same way.
TEST(PdeState, SecondSphericalCommitWithoutAFreeIsRefused) {
  for (bool two : {false, true}) {
    std::vector<nuo_int> ipar(128, 0);
    std::vector<double> dpar(128, 0.0), f(9 * 5, 1.0);
    nuo_dft_handle h1 = nullptr, h2 = nullptr;
    nuo_int stat = -7, np = 8, nt = 4;
    const double ap = 0, bp = 2 * nuo_pde::kPi, at = 0.5, bt = 1.5, q = 2.0;
    auto commit = [&] {
      if (two)
        nuo_pde_commit_sph2_d(f.data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
      else
        nuo_pde_commit_sph_d(f.data(), &h1, ipar.data(), dpar.data(), &stat);
    };
    if (two)
      nuo_pde_init_sph2_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
    else
      nuo_pde_init_sph_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
    ipar[1] = ipar[2] = 0;
    commit();
    ASSERT_EQ(stat, 0) << two;
    const std::vector<double> dp = dpar, ff = f;
    ipar[0] = 0;
    commit();
    EXPECT_EQ(stat, nuo_pde::kState) << two;
    EXPECT_TRUE(same_bits(dpar, dp)) << two;
    EXPECT_TRUE(same_bits(f, ff)) << two;
    if (two)
      nuo_pde_free_sph2(&h1, &h2, ipar.data(), &stat);
    else
      nuo_pde_free_sph(&h1, ipar.data(), &stat);
    EXPECT_EQ(stat, 0);
  }
}

}  // namespace
