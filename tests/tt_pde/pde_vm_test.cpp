// The 3-D problem with a variable x mesh (single precision): the commit's
// reciprocal table, unknowns-only folding and steps; solves end to end against
// a long-double direct solve of the assembled operator for every boundary
// combination, uniform and graded meshes, all nodes or unknowns only; second
// order on a graded mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "nuo/nuo_pde.h"
#include "tt_pde/pde.h"

namespace {

using LD = long double;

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

// One axis: node count n + 1, boundary letters, interval widths.
struct Axis {
  int64_t n;
  char lo, hi;
  std::vector<LD> h;  // n widths
  bool dir(int64_t i) const { return (i == 0 && lo == 'D') || (i == n && hi == 'D'); }
  bool image(int64_t i) const { return lo == 'P' && i == n; }
  bool unknown(int64_t i) const { return !dir(i) && !image(i); }
  // Row of node i: (neighbour node, coefficient) pairs of the second
  // difference -u'' (finite-volume form divided by the cell width; a
  // Neumann end uses the mirrored ghost, a periodic axis wraps).
  std::vector<std::pair<int64_t, LD>> row(int64_t i) const {
    std::vector<std::pair<int64_t, LD>> r;
    const bool per = lo == 'P';
    if (i == 0 && !per) {
      const LD a = 1 / h[0], m = h[0] / 2;
      r = {{0, a / m}, {1, -a / m}};
    } else if (i == n && !per) {
      const LD a = 1 / h[size_t(n - 1)], m = h[size_t(n - 1)] / 2;
      r = {{n, a / m}, {n - 1, -a / m}};
    } else {
      const int64_t il = i == 0 ? n - 1 : i - 1;
      const LD hl = h[size_t(il)], hr = h[size_t(i)], m = (hl + hr) / 2;
      r = {{i, (1 / hl + 1 / hr) / m}, {il, -1 / hl / m}, {i + 1 == n && per ? 0 : i + 1, -1 / hr / m}};
    }
    return r;
  }
};

struct Problem {
  Axis x, y, z;
  double q;
  bool only_unknowns;
  std::string bc() const { return {x.lo, x.hi, y.lo, y.hi, z.lo, z.hi}; }
};

std::vector<LD> uniform(int64_t n, LD len) { return std::vector<LD>(size_t(n), len / n); }

// Exact solution of the discrete problem on the full grid: Dirichlet nodes
// hold G, periodic images copy their node, the rest solves -Lap u + q u = f
// (`pin`: a singular problem with a compatible f, one node fixed).
std::vector<LD> reference(const Problem &p, const std::function<LD(int64_t, int64_t, int64_t)> &f,
                          const std::function<LD(int64_t, int64_t, int64_t)> &G, bool pin) {
  const int64_t nx = p.x.n, ny = p.y.n, nz = p.z.n, sx = nx + 1, sy = ny + 1;
  const int64_t N = sx * sy * (nz + 1);
  auto id = [&](int64_t i, int64_t j, int64_t k) { return i + sx * (j + sy * k); };
  std::vector<LD> a(size_t(N * N), 0), b(size_t(N), 0);
  for (int64_t k = 0; k <= nz; ++k)
    for (int64_t j = 0; j <= ny; ++j)
      for (int64_t i = 0; i <= nx; ++i) {
        const int64_t r = id(i, j, k);
        LD *A = &a[size_t(r * N)];
        if (p.x.dir(i) || p.y.dir(j) || p.z.dir(k)) {
          A[r] = 1;
          b[size_t(r)] = G(i, j, k);
          continue;
        }
        if (p.x.image(i) || p.y.image(j) || p.z.image(k)) {
          A[r] = 1;
          A[id(p.x.image(i) ? 0 : i, p.y.image(j) ? 0 : j, p.z.image(k) ? 0 : k)] = -1;
          continue;
        }
        if (pin && r == 0) {  // singular problem: node (0, 0, 0) fixed in place of its row
          A[r] = 1;
          continue;
        }
        A[r] += LD(p.q);
        for (auto [m, c] : p.x.row(i)) A[id(m, j, k)] += c;
        for (auto [m, c] : p.y.row(j)) A[id(i, m, k)] += c;
        for (auto [m, c] : p.z.row(k)) A[id(i, j, m)] += c;
        b[size_t(r)] = f(i, j, k);
      }
  return dense_solve(a, b);
}

// Commit and solve through the library; returns the full-grid solution (the
// unknowns-only form mapped back, the left-out nodes from the reference).
struct Run {
  std::vector<float> f;
  std::vector<nuo_int> ipar = std::vector<nuo_int>(128, 0);
  std::vector<float> dpar;
  nuo_int commit_stat = -7, solve_stat = -7;
};

Run run(const Problem &p, const std::function<LD(int64_t, int64_t, int64_t)> &f,
        const std::function<LD(int64_t, int64_t, int64_t)> &G) {
  Run out;
  const nuo_int nx0 = p.x.n, ny0 = p.y.n, nz0 = p.z.n;
  out.dpar.assign(size_t(5 * (ny0 + nz0) / 2 + 13 + nx0 + 64), 0.0f);
  out.ipar[4] = p.only_unknowns ? 1 : 0;
  LD lx = 0;
  for (LD w : p.x.h) lx += w;
  const float ax = 0, bx = float(lx), ay = 0, by = float(p.y.h[0] * ny0), az = 0, bz = float(p.z.h[0] * nz0);
  const float q = float(p.q);
  const std::string bc = p.bc();
  nuo_int stat;
  nuo_pde_init_3d_s(&ax, &bx, &ay, &by, &az, &bz, &nx0, &ny0, &nz0, bc.c_str(), &q, out.ipar.data(), out.dpar.data(),
                    &stat, 6);
  out.ipar[1] = out.ipar[2] = 0;
  const int64_t nx = out.ipar[12], ny = out.ipar[13], nz = out.ipar[14];
  // Offsets of the stored nodes in the full grid.
  const int64_t ox = p.only_unknowns && p.x.lo == 'D', oy = p.only_unknowns && p.y.lo == 'D',
                oz = p.only_unknowns && p.z.lo == 'D';
  const LD hz = p.z.h[0];
  out.f.resize(size_t((nx + 1) * (ny + 1) * (nz + 1)));
  for (int64_t k = 0; k <= nz; ++k)
    for (int64_t j = 0; j <= ny; ++j)
      for (int64_t i = 0; i <= nx; ++i)
        out.f[size_t(i + (nx + 1) * (j + (ny + 1) * k))] = float(hz * hz * f(i + ox, j + oy, k + oz));
  // Boundary arrays over the stored nodes of each face.
  auto face = [&](int axis, bool high) {
    const int64_t n1 = axis == 0 ? ny : nx, n2 = axis == 2 ? ny : nz;
    std::vector<float> g(size_t((n1 + 1) * (n2 + 1)));
    for (int64_t b2 = 0; b2 <= n2; ++b2)
      for (int64_t b1 = 0; b1 <= n1; ++b1) {
        int64_t i, j, k;
        if (axis == 0) {
          i = high ? nx0 : 0, j = b1 + oy, k = b2 + oz;
        } else if (axis == 1) {
          i = b1 + ox, j = high ? ny0 : 0, k = b2 + oz;
        } else {
          i = b1 + ox, j = b2 + oy, k = high ? nz0 : 0;
        }
        g[size_t(b1 + (n1 + 1) * b2)] = float(G(i, j, k));
      }
    return g;
  };
  const auto gax = face(0, false), gbx = face(0, true), gay = face(1, false), gby = face(1, true),
             gaz = face(2, false), gbz = face(2, true);
  std::vector<float> xmesh(p.x.h.begin(), p.x.h.end());
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  nuo_pde_commit_3d2_s(out.f.data(), gax.data(), gbx.data(), gay.data(), gby.data(), gaz.data(), gbz.data(), &h1, &h2,
                       out.ipar.data(), out.dpar.data(), xmesh.data(), &out.commit_stat);
  nuo_pde_solve_3d2_s(out.f.data(), gax.data(), gbx.data(), gay.data(), gby.data(), gaz.data(), gbz.data(), &h1, &h2,
                      out.ipar.data(), out.dpar.data(), &out.solve_stat);
  nuo_pde_free_3d(&h1, &h2, out.ipar.data(), &stat);
  return out;
}

void compare(const Problem &p, const std::function<LD(int64_t, int64_t, int64_t)> &f,
             const std::function<LD(int64_t, int64_t, int64_t)> &G, double tol, bool singular = false) {
  const Run r = run(p, f, G);
  const std::string what = p.bc() + (p.only_unknowns ? " unknowns only" : " all nodes") + " q " + std::to_string(p.q);
  ASSERT_EQ(r.commit_stat, p.q < 0 ? 1 : 0) << what;
  ASSERT_EQ(r.solve_stat, singular ? 1 : 0) << what;
  std::vector<LD> want = reference(p, f, G, singular);
  const int64_t nx = r.ipar[12], ny = r.ipar[13], nz = r.ipar[14], sx = p.x.n + 1, sy = p.y.n + 1;
  const int64_t ox = p.only_unknowns && p.x.lo == 'D', oy = p.only_unknowns && p.y.lo == 'D',
                oz = p.only_unknowns && p.z.lo == 'D';
  auto full = [&](int64_t i, int64_t j, int64_t k) { return want[size_t(i + ox + sx * (j + oy + sy * (k + oz)))]; };
  LD shift = 0;
  if (singular) {  // the library's result has zero mean over the stored nodes
    for (int64_t k = 0; k <= nz; ++k)
      for (int64_t j = 0; j <= ny; ++j)
        for (int64_t i = 0; i <= nx; ++i) shift += full(i, j, k);
    shift /= LD((nx + 1) * (ny + 1) * (nz + 1));
  }
  LD scale = 0;
  for (LD v : want) scale = std::max(scale, std::fabs(v));
  for (int64_t k = 0; k <= nz; ++k)
    for (int64_t j = 0; j <= ny; ++j)
      for (int64_t i = 0; i <= nx; ++i)
        ASSERT_NEAR(r.f[size_t(i + (nx + 1) * (j + (ny + 1) * k))], double(full(i, j, k) - shift), tol * double(scale))
            << what << " node " << i << "," << j << "," << k;
}

std::vector<LD> graded(int64_t n, LD len) {
  std::vector<LD> h(static_cast<size_t>(n));
  LD sum = 0;
  for (int64_t i = 0; i < n; ++i) sum += h[size_t(i)] = 1 + LD(0.6) * std::sin(LD(1.3) * i + 0.4);
  for (LD &w : h) w *= len / sum;
  return h;
}

Axis axis(char lo, char hi, int64_t n, std::vector<LD> h) { return Axis{n, lo, hi, std::move(h)}; }

TEST(PdeVariableMesh, EveryBoundaryCombinationAgainstTheAssembledOperator) {
  const char pairs[5][2] = {{'D', 'D'}, {'D', 'N'}, {'N', 'D'}, {'N', 'N'}, {'P', 'P'}};
  auto f = [](int64_t i, int64_t j, int64_t k) { return std::cos(LD(0.9) * i + LD(0.5) * j) + LD(0.3) * k + 1; };
  auto zero = [](int64_t, int64_t, int64_t) { return LD(0); };
  for (bool only : {false, true})
    for (const auto &px : pairs)
      for (const auto &py : pairs)
        for (const auto &pz : pairs) {
          const bool grade = (px[0] + py[0] + pz[0]) % 2 == 0;
          Problem p{axis(px[0], px[1], 6, grade ? graded(6, 1.5) : uniform(6, 1.5)), axis(py[0], py[1], 4, uniform(4, 1)),
                    axis(pz[0], pz[1], 4, uniform(4, 0.8)), 1.5, only};
          compare(p, f, zero, 2e-5);
        }
}

TEST(PdeVariableMesh, BoundaryDataQSignsAndSingularProblems) {
  // Nonzero Dirichlet data on every face (the x faces' end intervals have
  // the uniform width the fold uses); q negative; all-Neumann with q = 0.
  auto G = [](int64_t i, int64_t j, int64_t k) { return LD(0.5) + LD(0.1) * i - LD(0.2) * j + LD(0.15) * k * j; };
  auto f = [](int64_t i, int64_t j, int64_t k) { return std::sin(LD(0.7) * i + LD(0.2) * k) + LD(0.1) * j; };
  const LD hx = LD(1.2) / 6;
  std::vector<LD> ends = {hx, hx, LD(1.4) * hx, LD(0.6) * hx, hx, hx};
  for (bool only : {false, true})
    for (double q : {2.0, -0.5}) {
      Problem p{axis('D', 'D', 6, ends), axis('D', 'D', 4, uniform(4, 1)), axis('D', 'D', 6, uniform(6, 1.2)), q, only};
      compare(p, f, G, 2e-5);
    }
  auto zero = [](int64_t, int64_t, int64_t) { return LD(0); };
  // A compatible right-hand side for the all-Neumann problem: zero mean in
  // every x line under the x cell weights is not needed; the solve drops one
  // equation of the zero mode, so use a pure non-constant mode in y.
  auto fs = [](int64_t, int64_t j, int64_t) { return std::cos(LD(3.14159265358979323846) * j / 4); };
  for (bool only : {false, true}) {
    Problem p{axis('N', 'N', 6, graded(6, 1.5)), axis('N', 'N', 4, uniform(4, 1)), axis('P', 'P', 4, uniform(4, 1)), 0.0,
              only};
    compare(p, fs, zero, 5e-5, true);
  }
}

TEST(PdeVariableMesh, CommitReciprocalsStepsAndUnknownsOnlyFolding) {
  const nuo_int nx = 3, ny = 4, nz = 4;
  const float a = 0, bx = 3, by = 2, bz = 4, q = 1;
  const float xmesh[3] = {0.5f, 1.0f, 1.5f};
  auto init = [&](std::vector<nuo_int> &ipar, std::vector<float> &dpar, int only, const char *bc) {
    ipar.assign(128, 0);
    dpar.assign(80, -7.0f);
    ipar[4] = only;
    nuo_int stat;
    nuo_pde_init_3d_s(&a, &bx, &a, &by, &a, &bz, &nx, &ny, &nz, bc, &q, ipar.data(), dpar.data(), &stat, 6);
    ipar[1] = ipar[2] = 0;
  };
  const int64_t base = 5 * (ny + nz) / 2 + 13;
  std::vector<nuo_int> ipar;
  std::vector<float> dpar;
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  nuo_int stat = -7;
  std::vector<float> f(size_t((nx + 1) * (ny + 1) * (nz + 1)), 1.0f), bd(64, 2.0f);
  // s = 999: ipar[0] = 0 and the reciprocals, nothing else.
  init(ipar, dpar, 0, "NNNNNN");
  ipar[0] = 999;
  const std::vector<float> d0 = dpar;
  nuo_pde_commit_3d2_s(f.data(), bd.data(), bd.data(), bd.data(), bd.data(), bd.data(), bd.data(), &h1, &h2,
                       ipar.data(), dpar.data(), xmesh, &stat);
  EXPECT_EQ(stat, 0);
  EXPECT_EQ(ipar[0], 0);
  for (int64_t e = 0; e < int64_t(dpar.size()); ++e) {
    if (e >= base && e <= base + 3) continue;
    EXPECT_EQ(dpar[size_t(e)], d0[size_t(e)]) << e;
  }
  EXPECT_EQ(dpar[size_t(base)], 2.0f);
  EXPECT_EQ(dpar[size_t(base + 1)], 1.0f);
  EXPECT_EQ(dpar[size_t(base + 2)], 1.0f / 1.5f);
  EXPECT_EQ(dpar[size_t(base + 3)], 1.0f / 1.5f);
  // A failure writes no reciprocals.
  init(ipar, dpar, 0, "NNNNNX");
  nuo_pde_commit_3d2_s(f.data(), bd.data(), bd.data(), bd.data(), bd.data(), bd.data(), bd.data(), &h1, &h2,
                       ipar.data(), dpar.data(), xmesh, &stat);
  EXPECT_EQ(stat, -100);
  EXPECT_EQ(dpar[size_t(base)], -7.0f);
  // Unknowns only, Dirichlet on all faces: sizes reduced, transforms of the
  // given lengths, steps from the given sizes, no node cleared, boundary
  // values added to the first stored nodes.
  init(ipar, dpar, 1, "DDDDDD");
  EXPECT_EQ(ipar[12], 1);
  EXPECT_EQ(ipar[13], 2);
  EXPECT_EQ(ipar[14], 2);
  std::vector<float> g(2 * 2 * 3, 0.0f), fu(size_t(2 * 3 * 3), 1.0f);
  std::vector<float> gz(2 * 3, 0.0f);
  gz[0] = 4.0f;  // bd_az at stored node (0, 0)
  nuo_pde_commit_3d2_s(fu.data(), g.data(), g.data(), g.data(), g.data(), gz.data(), gz.data(), &h1, &h2, ipar.data(),
                       dpar.data(), xmesh, &stat);
  ASSERT_EQ(stat, 0);
  EXPECT_FLOAT_EQ(dpar[0], 1.0f);
  EXPECT_FLOAT_EQ(dpar[1], 0.5f);
  EXPECT_FLOAT_EQ(dpar[2], 1.0f);
  EXPECT_EQ(ipar[40], 4);  // z transform of length nz0
  EXPECT_EQ(ipar[60], 4);  // y transform of length ny0
  EXPECT_EQ(ipar[120], base);
  // bd_az[0] lands on the first stored node at z = az and at z = bz (same
  // array for both faces); nothing is zeroed.
  EXPECT_FLOAT_EQ(fu[0], 5.0f);
  EXPECT_FLOAT_EQ(fu[size_t(2 * 3 * 2)], 5.0f);
  for (size_t e = 1; e < fu.size(); ++e)
    if (e != size_t(2 * 3 * 2)) {
      EXPECT_EQ(fu[e], 1.0f) << e;
    }
  nuo_pde_free_3d(&h1, &h2, ipar.data(), &stat);
}

// A smooth solution on a graded mesh converges at second order.
double vm_error(int64_t n) {
  const LD pi = 3.14159265358979323846L;
  std::vector<LD> h(static_cast<size_t>(n));
  LD sum = 0;
  for (int64_t i = 0; i < n; ++i) sum += h[size_t(i)] = 1 + LD(0.5) * std::sin(2 * pi * (i + LD(0.5)) / n);
  for (LD &w : h) w /= sum;  // x in [0, 1]
  std::vector<LD> xs(size_t(n + 1), 0);
  for (int64_t i = 0; i < n; ++i) xs[size_t(i + 1)] = xs[size_t(i)] + h[size_t(i)];
  auto u = [&](LD x, LD y, LD z) { return std::sin(pi * x) * std::sin(pi * y) * std::cos(2 * pi * z); };
  const LD q = 1;
  auto f = [&](int64_t i, int64_t j, int64_t k) {
    const LD x = xs[size_t(i)], y = LD(j) / n, z = LD(k) / n;
    return (pi * pi * 6 + q) * u(x, y, z);
  };
  auto zero = [](int64_t, int64_t, int64_t) { return LD(0); };
  Problem p{axis('D', 'D', n, h), axis('D', 'D', n, uniform(n, 1)), axis('P', 'P', n, uniform(n, 1)), double(q), false};
  const Run r = run(p, f, zero);
  EXPECT_EQ(r.solve_stat, 0);
  double err = 0;
  for (int64_t k = 0; k <= n; ++k)
    for (int64_t j = 0; j <= n; ++j)
      for (int64_t i = 0; i <= n; ++i)
        err = std::max(err, double(std::fabs(r.f[size_t(i + (n + 1) * (j + (n + 1) * k))] -
                                             u(xs[size_t(i)], LD(j) / n, LD(k) / n))));
  return err;
}

TEST(PdeVariableMesh, SecondOrderOnAGradedMesh) {
  const double e1 = vm_error(8), e2 = vm_error(16), e3 = vm_error(32);
  EXPECT_GT(e1 / e2, 3.0) << e1 << " " << e2;
  EXPECT_GT(e2 / e3, 3.0) << e2 << " " << e3;
}

}  // namespace

namespace {

// A periodic axis needs an even number of intervals: its line does not match
// the two half-length transforms, and the solve refuses it instead of reading
// the line as one that keeps only unknowns.
TEST(PdeTransformLines, OddPeriodicLineIsRefused) {
  const nuo_int nx = 7, ny = 4;
  const double a = 0, b = 1, q = 1;
  std::vector<nuo_int> ipar(128, 0);
  std::vector<double> dpar(64, 0.0), f((nx + 1) * (ny + 1), 1.0), bd(16, 0.0);
  nuo_int stat;
  nuo_pde_init_2d_d(&a, &b, &a, &b, &nx, &ny, "PPDD", &q, ipar.data(), dpar.data(), &stat, 4);
  ipar[1] = ipar[2] = 0;
  nuo_dft_handle h = nullptr;
  nuo_pde_commit_2d_d(f.data(), bd.data(), bd.data(), bd.data(), bd.data(), &h, ipar.data(), dpar.data(), &stat);
  ASSERT_EQ(stat, 0);
  nuo_pde_solve_2d_d(f.data(), bd.data(), bd.data(), bd.data(), bd.data(), &h, ipar.data(), dpar.data(), &stat);
  EXPECT_EQ(stat, -100);
  nuo_pde_free_2d(&h, ipar.data(), &stat);
}

}  // namespace
