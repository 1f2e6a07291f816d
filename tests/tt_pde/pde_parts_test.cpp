// Solver pieces: initialisation, tables, commit checks and folding, the solve
// stages with recording and failing workers, the numbered messages and the
// release, through the public entries and the internal routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "nuo/nuo_pde.h"
#include "service/test_hooks.h"
#include "tt_pde/pde.h"
#include "tt_pde/temp_dir.h"

namespace {

// Exercises the solver's pieces on small problems. P2 and P3 own the arrays and handles of one
// problem and initialise it on construction; a test then edits ipar, dpar or the data, calls
// commit and usually solve, and checks stat, the state word ipar[0] and the values left in f.
// Stage tests put functions into the shared worker table that log an id in g_calls, which shows
// the phases that ran and their order. Message tests switch recording on, call an entry and fetch
// the numbers, at most 512 of them, while recording is still on.
std::vector<int64_t> recorded() {
  int64_t numbers[512];
  const int32_t count = nuo_test_msg_recorded(numbers, 512);
  return std::vector<int64_t>(numbers, numbers + std::min<int32_t>(count, 512));
}
bool contains(const std::vector<int64_t> &v, int64_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }
int64_t count_of(const std::vector<int64_t> &v, int64_t x) { return std::count(v.begin(), v.end(), x); }

// A 2-D double problem on [0,1]x[0,1] with nx x ny intervals.
struct P2 {
  // These counts come first because members are initialised in declaration order and the
  // constructor passes their addresses to the init entry.
  int64_t nx, ny;
  std::vector<nuo_int> ipar = std::vector<nuo_int>(128, 0);
  std::vector<double> dpar;
  std::vector<double> f, ax, bx, ay, by;
  nuo_dft_handle h = nullptr;
  // No test expects -7, so an entry that fails to write its status is noticed.
  nuo_int stat = -7;
  // f starts as all ones and the boundary data as zeros. ax and bx run along y and have ny + 1
  // values, ay and by run along x and have nx + 1. The final 4 is the length of bc.
  P2(int64_t nx_, int64_t ny_, const char *bc, double q = 0.0)
      : nx(nx_), ny(ny_), dpar(4 * (nx_ + ny_) + 64, 0.0), f((nx_ + 1) * (ny_ + 1), 1.0), ax(ny_ + 1, 0.0),
        bx(ny_ + 1, 0.0), ay(nx_ + 1, 0.0), by(nx_ + 1, 0.0) {
    const double zero = 0, one = 1;
    nuo_pde_init_2d_d(&zero, &one, &zero, &one, &nx, &ny, bc, &q, ipar.data(), dpar.data(), &stat, 4);
  }
  void commit() {
    nuo_pde_commit_2d_d(f.data(), ax.data(), bx.data(), ay.data(), by.data(), &h, ipar.data(), dpar.data(), &stat);
  }
  void solve() {
    nuo_pde_solve_2d_d(f.data(), ax.data(), bx.data(), ay.data(), by.data(), &h, ipar.data(), dpar.data(), &stat);
  }
  // The object owns h. A test that releases the handle itself must set it to null, or it would be
  // released a second time here; the local st keeps stat as the test left it.
  ~P2() {
    nuo_int st;
    if (h != nullptr) nuo_pde_free_2d(&h, ipar.data(), &st);
  }
};

// The 3-D counterpart of P2. bd holds the faces in pairs, x, then y, then z, each sized by the
// other two axes; with 4 intervals on each axis every face has 25 values.
struct P3 {
  int64_t n[3];
  std::vector<nuo_int> ipar = std::vector<nuo_int>(128, 0);
  std::vector<double> dpar;
  std::vector<double> f, bd[6];
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  nuo_int stat = -7;
  P3(int64_t nx, int64_t ny, int64_t nz, const char *bc, double q = 0.0)
      : n{nx, ny, nz}, dpar(5 * (nx + ny + nz) + 64, 0.0), f((nx + 1) * (ny + 1) * (nz + 1), 1.0) {
    bd[0].assign((ny + 1) * (nz + 1), 0.0);
    bd[1] = bd[0];
    bd[2].assign((nx + 1) * (nz + 1), 0.0);
    bd[3] = bd[2];
    bd[4].assign((nx + 1) * (ny + 1), 0.0);
    bd[5] = bd[4];
    const double zero = 0, one = 1;
    nuo_pde_init_3d_d(&zero, &one, &zero, &one, &zero, &one, &n[0], &n[1], &n[2], bc, &q, ipar.data(), dpar.data(),
                      &stat, 6);
  }
  void commit() {
    nuo_pde_commit_3d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), bd[4].data(), bd[5].data(),
                        &h1, &h2, ipar.data(), dpar.data(), &stat);
  }
  void solve() {
    nuo_pde_solve_3d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), bd[4].data(), bd[5].data(),
                       &h1, &h2, ipar.data(), dpar.data(), &stat);
  }
  ~P3() {
    nuo_int st;
    // Only h1 is tested, because one call releases both handles; a test that has released them
    // clears both.
    if (h1 != nullptr) nuo_pde_free_3d(&h1, &h2, ipar.data(), &st);
  }
};

// ---- Initialisation ---------------------------------------------------------------

TEST(PdeInit, LettersCodesAndDefaults) {
  // D gives 0, N gives 1 and P gives 2 in either case. An unknown letter gives -1 while the status
  // stays 0; it is commit that refuses it, as ChecksInOrderWithPartialEffects shows.
  struct Case {
    const char *bc;
    nuo_int codes[4];
  } cases[] = {{"DNPd", {0, 1, 2, 0}}, {"npdN", {1, 2, 0, 1}}, {"DDXD", {0, 0, -1, 0}}};
  for (const Case &c : cases)
    for (nuo_int len : {4, 1, 0, 100}) {
      // The expectations are the same for each len, so the codes must come from the four letters
      // whatever length is passed, even 1, 0 or 100.
      std::vector<nuo_int> ipar(128, 0);
      // The fill value -3.0 makes an element that init leaves alone recognisable, which the check
      // of dpar[2] relies on.
      std::vector<double> dpar(8, -3.0);
      const double a = 0, b = 2, q = 0.5;
      const nuo_int nx = 4, ny = 3;
      nuo_int stat = -7;
      nuo_pde_init_2d_d(&a, &b, &a, &b, &nx, &ny, c.bc, &q, ipar.data(), dpar.data(), &stat, len);
      EXPECT_EQ(stat, 0);
      EXPECT_EQ(ipar[0], 0);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(ipar[6 + i], c.codes[i]) << c.bc;
      EXPECT_EQ(ipar[1], 1);
      EXPECT_EQ(ipar[2], 1);
      EXPECT_EQ(ipar[23], 1);
      EXPECT_EQ(ipar[24], 1);
      EXPECT_EQ(dpar[0], 2.0);
      EXPECT_EQ(dpar[1], 2.0);
      EXPECT_EQ(dpar[2], -3.0);  // untouched in 2-D
      EXPECT_EQ(dpar[3], 0.5);
      EXPECT_EQ(dpar[4], 1e-10);
    }
}

TEST(PdeInit, UnknownsOnlyReductionAndTolerances) {
  std::vector<nuo_int> ipar(128, 0);
  std::vector<float> dpar(8, 0.0f);
  const float a = 0, b = 1, q = 0;
  const nuo_int nx = 8, ny = 6, nz = 5;
  nuo_int stat = -7;
  // With this word set, init lowers the interval counts by axis type: 8 becomes 7 for PP, 6
  // becomes 4 for DD, and 5 stays for NN. The counts as passed are kept in ipar[122] to ipar[124].
  ipar[4] = 1;
  nuo_pde_init_3d_s_fixlen(&a, &b, &a, &b, &a, &b, &nx, &ny, &nz, "PPDDNN", &q, ipar.data(), dpar.data(), &stat);
  EXPECT_EQ(stat, 0);
  EXPECT_EQ(ipar[12], 7);
  EXPECT_EQ(ipar[13], 4);
  EXPECT_EQ(ipar[14], 5);
  EXPECT_EQ(ipar[122], 8);
  EXPECT_EQ(ipar[123], 6);
  EXPECT_EQ(ipar[124], 5);
  EXPECT_EQ(dpar[4], 1e-10f);
  std::vector<float> d2(8);
  nuo_pde_init_2d_s(&a, &b, &a, &b, &nx, &ny, "DDDD", &q, ipar.data(), d2.data(), &stat, 4);
  // The single-precision default tolerance differs by dimension: 1e-4 here against 1e-10 in the
  // 3-D call above.
  EXPECT_EQ(d2[4], 1e-4f);
  // The sphere with two handles: the full theta range within tau.
  std::vector<double> ds(8);
  const double ap = 0, bp = 2 * nuo_pde::kPi, at = 0, full = nuo_pde::kThetaFull, qd = 0;
  nuo_pde_init_sph2_d(&ap, &bp, &at, &full, &nx, &ny, &qd, ipar.data(), ds.data(), &stat);
  EXPECT_EQ(ipar[5], 0);
  EXPECT_EQ(ds[4], nuo_pde::kTauD);
  EXPECT_EQ(ds[2], 0.0);
  // Four tolerances short of the full range is no longer taken as full, so ipar[5] becomes 1. The
  // one-handle entry below gives 1 even for the full range.
  const double short_end = full - 4 * nuo_pde::kTauD;
  nuo_pde_init_sph2_d(&ap, &bp, &at, &short_end, &nx, &ny, &qd, ipar.data(), ds.data(), &stat);
  EXPECT_EQ(ipar[5], 1);
  nuo_pde_init_sph_d(&ap, &bp, &at, &full, &nx, &ny, &qd, ipar.data(), ds.data(), &stat);
  EXPECT_EQ(ipar[5], 1);
  EXPECT_EQ(ds[4], 1e-10);
}

// ---- Tables -------------------------------------------------------------------------

TEST(PdeTables, FormulasAndFailures) {
  const long double pi = 3.141592653589793238462643383279502884L;
  const nuo_int n = 5;
  const double h = 0.3, h2 = 0.2, q = 1.5, w = 0.5;
  struct Case {
    void (*fn)(const nuo_int *, const double *, const double *, const double *, double *, const double *, nuo_int *);
    int kind;
  } cases[] = {{nuo_pde_eigen_equal_d, 0}, {nuo_pde_eigen_mixed_d, 1}, {nuo_pde_eigen_periodic_d, 2}};
  for (const Case &c : cases) {
    // One element more than the n + 1 entries of the table; it must still hold -1.0 afterwards.
    std::vector<double> t(n + 2, -1.0);
    nuo_int stat = -7;
    c.fn(&n, &h, &h2, &q, t.data(), &w, &stat);
    EXPECT_EQ(stat, 0);
    for (int i = 0; i <= n; ++i) {
      const long double th = c.kind == 0   ? pi / 2 * i / n
                             : c.kind == 1 ? pi / 4 * (2 * i + 1) / n
                                           : pi * i / n;
      // For kind 0 at i = 0 the sine is 0, leaving 2 * 0.5 + 1.5 * 0.04 = 1.06; at i = 5 the sine
      // is 1 and e * e adds about 1.778. The reference is computed in long double so that its own
      // rounding stays well below the allowed 1e-14.
      const long double e = 2.0L * h2 / h * std::sin(th);
      const long double expect = e * e + 2.0L * w + (long double)q * h2 * h2;
      EXPECT_NEAR(t[i], (double)expect, 1e-14) << c.kind << " " << i;
    }
    EXPECT_EQ(t[n + 1], -1.0);
    // A zero step fails before writing; a NaN step passes.
    std::vector<double> u(n + 1, -1.0);
    const double zero = 0, nan = std::nan("");
    c.fn(&n, &zero, &h2, &q, u.data(), &w, &stat);
    EXPECT_EQ(stat, -2);
    EXPECT_EQ(u[0], -1.0);
    c.fn(&n, &nan, &h2, &q, u.data(), &w, &stat);
    EXPECT_EQ(stat, 0);
    // h2 = 0 gives the constant K*w.
    c.fn(&n, &h, &zero, &q, u.data(), &w, &stat);
    // With h2 = 0 both the sine term and the q term vanish, which leaves 2 * 0.5 = 1.
    EXPECT_EQ(u[n], 1.0);
  }
  // The interval count is a divisor in the angle, so zero is refused with the same status as a
  // zero step.
  const nuo_int n0 = 0;
  std::vector<double> t(4, -1.0);
  nuo_int stat = -7;
  nuo_pde_eigen_equal_d(&n0, &h, &h2, &q, t.data(), &w, &stat);
  EXPECT_EQ(stat, -2);
  nuo_pde_eigen_periodic_d(&n0, &h, &h2, &q, t.data(), &w, &stat);
  EXPECT_EQ(stat, -2);
  nuo_pde_eigen_sph_d(&n0, &h, &h2, t.data(), &stat);
  EXPECT_EQ(stat, -2);
  // Single precision: the first entry of the equal table at q = 0 is K*w.
  const float hs = 0.25f, h2s = 0.5f, qs = 0.0f, ws = 1.0f;
  std::vector<float> ts(n + 1);
  nuo_pde_eigen_equal_s(&n, &hs, &h2s, &qs, ts.data(), &ws, &stat);
  EXPECT_EQ(ts[0], 2.0f);
}

TEST(PdeTables, ScalingTouchesExactlyTheGrid) {
  const nuo_int n1 = 3, n2 = 2, n3 = 1;
  // The grid has (3 + 1) * (2 + 1) = 12 values, so f[12] is the first one that must stay. Scaling
  // takes 2.0 to 0.5, a factor of h squared.
  std::vector<double> f(13 * 2 + 1, 2.0);
  const double h = 0.5;
  nuo_int stat = -7;
  nuo_pde_scale_2d_d(&n1, &n2, &h, f.data(), &stat);
  EXPECT_EQ(stat, 0);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f[i], 0.5);
  EXPECT_EQ(f[12], 2.0);
  // With n3 = 1 there are two layers of 12 values, and g[24] is the guard behind them.
  std::vector<float> g(25, 2.0f);
  const float hs = 0.5f;
  nuo_pde_scale_3d_s(&n1, &n2, &n3, &hs, g.data(), &stat);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(g[i], 0.5f);
  EXPECT_EQ(g[24], 2.0f);
  // Spherical scaling: h = 0 fails without scaling q.
  double q = 3.0;
  const double zero = 0, h2 = 0.5;
  std::vector<double> wt(3, 1.0);
  nuo_pde_scale_sph_d(&n1, &n2, &zero, &h2, &q, wt.data(), f.data(), &stat);
  EXPECT_EQ(stat, -2);
  EXPECT_EQ(q, 3.0);
  const double a = 0.3, b = 1.1;
  std::vector<double> t(4);
  nuo_pde_mesh_sin_d(&n1, &a, &b, t.data());
  // The first node is a itself, with no step added, so the sine can be compared exactly.
  EXPECT_EQ(t[0], std::sin(0.3));
}

// ---- Commit -------------------------------------------------------------------------

TEST(PdeCommit, StateWords) {
  for (nuo_int s : {0, 9, 90, 99, 900, 909, 990, 999}) {
    P2 p(4, 4, "DDDD");
    // The words 9, 99 and 909 are tried on a problem that already has its tables, so a first
    // commit must supply them. 999 needs none, as it returns at once.
    if (s % 10 == 9 && s != 999) {  // tables from an earlier commit
      p.commit();
      ASSERT_EQ(p.stat, 0);
    }
    p.ipar[0] = s;
    p.commit();
    EXPECT_EQ(p.stat, 0) << s;
    EXPECT_EQ(p.ipar[0], 0) << s;
  }
  // A bad word: -10000, the message set chosen by ipar[2] (0: set B).
  P2 p(4, 4, "DDDD");
  p.ipar[0] = 12;
  p.ipar[2] = 0;
  nuo_test_msg_record(1);
  p.commit();
  const auto rec = recorded();
  nuo_test_msg_record(0);
  EXPECT_EQ(p.stat, -10000);
  EXPECT_EQ(p.ipar[0], -10000);
  EXPECT_TRUE(contains(rec, 203));
  // A set B number is here the set A number plus 193, so 179 becomes 372, just as 10 becomes 203.
  EXPECT_TRUE(contains(rec, 179 + 193));
  // 999 returns at once even with nx = 0.
  P2 z(4, 4, "DDDD");
  z.ipar[12] = 0;
  z.ipar[0] = 999;
  z.commit();
  EXPECT_EQ(z.stat, 0);
}

TEST(PdeCommit, ChecksInOrderWithPartialEffects) {
  P2 p(4, 4, "DDDD");
  p.dpar[0] = 2.0;
  p.dpar[1] = 0.0;
  p.ipar[1] = 0;
  p.commit();
  EXPECT_EQ(p.stat, -100);
  // dpar[0] has already been replaced when the zero in dpar[1] stops the commit, so a refused
  // commit does not leave the arrays as they were.
  EXPECT_EQ(p.dpar[0], 0.5);
  // Periodic on only one side of an axis is refused; the letter must stand on both.
  P2 x(4, 4, "PDDD");
  nuo_test_msg_record(1);
  x.commit();
  auto rec = recorded();
  EXPECT_EQ(x.stat, -100);
  EXPECT_TRUE(contains(rec, 121));
  P2 bad(4, 4, "DDXD");
  nuo_test_msg_record(1);
  bad.commit();
  rec = recorded();
  nuo_test_msg_record(0);
  EXPECT_EQ(bad.stat, -100);
  EXPECT_TRUE(contains(rec, 95));  // code of the side y = ay
  // q < 0 with warnings off: no message, status 1.
  P2 w(4, 4, "DDDD", -1.0);
  w.ipar[2] = 0;
  nuo_test_msg_record(1);
  w.commit();
  rec = recorded();
  nuo_test_msg_record(0);
  EXPECT_EQ(w.stat, 1);
  EXPECT_EQ(w.ipar[0], 1);
  EXPECT_TRUE(rec.empty());
  // 3-D flags above 63.
  P3 f3(4, 4, 4, "DDDDDD");
  f3.ipar[5] = 64;
  f3.ipar[1] = 0;
  f3.commit();
  EXPECT_EQ(f3.stat, -100);
}

TEST(PdeCommit, FoldingAndNeumannRows) {
  // All Neumann: each corner multiplied by C_H twice.
  P2 n(4, 4, "NNNN");
  n.commit();
  ASSERT_EQ(n.stat, 0);
  const double hy = 0.25;
  // With 4 intervals the step is 0.25. f[0] is a corner and is halved twice, f[1] lies on one edge
  // and is halved once, and f[6], point (1, 1) in rows of 5, is only scaled.
  EXPECT_EQ(n.f[0], hy * hy * 0.25);
  EXPECT_EQ(n.f[1], hy * hy * 0.5);
  EXPECT_EQ(n.f[6], hy * hy);
  // y bottom Dirichlet, x first side Neumann: f(0, 0) ends as the x flux * C_H.
  P2 m(4, 4, "NDDD");
  std::fill(m.f.begin(), m.f.end(), 0.0);
  m.ax[0] = 1.0;
  m.ax[1] = 3.0;
  m.commit();
  ASSERT_EQ(m.stat, 0);
  const double b = hy * hy / 0.25;
  // b is 0.0625 / 0.25 = 0.25, so the corner ends as 4 * 0.25 * 0.5 = 0.5. Both ax[0] and ax[1]
  // enter, since f itself was cleared.
  EXPECT_EQ(m.f[0], (1.0 + 3.0) * b * 0.5);
  // x Dirichlet, y Neumann: f(0, 0) ends 0.
  P2 d(4, 4, "DDNN");
  // A nonzero flux at the corner shows that the Dirichlet side wins there; otherwise the 5 would
  // leave a trace in f[0].
  d.ay[0] = 5.0;
  d.commit();
  EXPECT_EQ(d.f[0], 0.0);
  // The table area of a non-periodic x axis: T(nx) + 2 elements.
  EXPECT_EQ(d.ipar[19], 4 + 7);
  EXPECT_EQ(d.ipar[20], 4 + 8 + 6);
  // Periodic x with odd nx: half-length transforms of length 3, no error.
  P2 o(7, 4, "PPDD");
  o.commit();
  EXPECT_EQ(o.stat, 0);
  // 7 / 2 rounds down to 3, and commit accepts this; the odd length is only refused by the solve
  // below.
  EXPECT_EQ(o.ipar[40], 3);
  EXPECT_EQ(o.ipar[45], nuo_pde::kPeriodicFirstKind);
  EXPECT_EQ(o.ipar[80], 3);
  EXPECT_EQ(o.ipar[85], nuo_pde::kPeriodicSecondKind);
  // The even and odd halves need an even period: the solve refuses an odd
  // one through the transform phases (code 25) instead of a wrong result.
  o.ipar[1] = 0;
  o.solve();
  EXPECT_EQ(o.stat, -100);
}

TEST(PdeCommit, RecommitWithNewRightHandSide) {
  // A solve, then s = 9 with a new f reuses the tables and gives the same
  // result as a full commit of that f.
  P2 a(6, 5, "DNDN", 1.0), b(6, 5, "DNDN", 1.0);
  for (size_t i = 0; i < a.f.size(); ++i) a.f[i] = b.f[i] = std::sin(0.3 * i);
  a.commit();
  a.solve();
  // Commit scales f in place and solve overwrites it, so the new right-hand side must be written
  // again in full before the recommit.
  for (size_t i = 0; i < a.f.size(); ++i) a.f[i] = b.f[i] = std::cos(0.7 * i);
  a.ipar[0] = 9;
  a.commit();
  ASSERT_EQ(a.stat, 0);
  a.solve();
  b.commit();
  b.solve();
  // Exact equality is meant: reused tables must hold the same bits as fresh ones, not merely close
  // values.
  for (size_t i = 0; i < a.f.size(); ++i) EXPECT_EQ(a.f[i], b.f[i]);
}

// ---- Stages -------------------------------------------------------------------------

std::vector<int> g_calls;
// A worker is a plain function pointer without room for extra data, so the id is a template
// argument and each id yields a function of its own. It does no numerical work and leaves the
// status alone.
template <int Id>
void recorder(nuo_pde_stage_context *) {
  g_calls.push_back(Id);
}
// Logs its id like recorder, then reports failure through the context; the solve turns this into
// its own status -100 and a message.
template <int Id>
void failing(nuo_pde_stage_context *c) {
  g_calls.push_back(Id);
  c->status = -5;
}

// The worker table outlives a test, so the replaced entries must be undone on every way out.
// Declared before the problems that use the table, the guard is destroyed after them.
struct WorkerScope {
  ~WorkerScope() { nuo_pde_workers_reset(); }
};

TEST(PdeStages, PhaseOrderInvalidPairAndFailures) {
  WorkerScope scope;
  nuo_pde_worker_table *t = nuo_pde_workers();
  // The second index follows the pair of boundary codes. Filling all five columns makes the logged
  // id depend on the phase alone.
  for (int s = 0; s < 5; ++s) {
    t->w2d_d[0][s] = recorder<1>;
    t->w2d_d[1][s] = recorder<2>;
    t->w2d_d[2][s] = recorder<3>;
    for (int ph = 0; ph < 5; ++ph) t->w3d_d[ph][s] = ph == 0   ? recorder<10>
                                                     : ph == 1 ? recorder<11>
                                                     : ph == 2 ? recorder<12>
                                                     : ph == 3 ? recorder<13>
                                                               : recorder<14>;
  }
  {
    P2 p(4, 4, "DDDD", 1.0);
    p.commit();
    g_calls.clear();
    p.solve();
    EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.stat, 0);
    // x codes changed to 2 and 0 (pair 4): only phase 2 runs, code 13 once.
    p.ipar[6] = 2;
    g_calls.clear();
    nuo_test_msg_record(1);
    p.solve();
    const auto rec = recorded();
    nuo_test_msg_record(0);
    EXPECT_EQ(g_calls, (std::vector<int>{2}));
    EXPECT_EQ(p.stat, -100);
    EXPECT_EQ(p.ipar[0], -100);
    // Phases 1 and 3 both skip their worker because of the bad pair, yet the message must appear a
    // single time.
    EXPECT_EQ(count_of(rec, 127), 1);
    EXPECT_EQ(count_of(rec, 128), 1);
    // Refused afterwards until the state word is reset.
    p.solve();
    EXPECT_EQ(p.stat, -10000);
  }
  {
    P3 p(4, 4, 4, "DDDDDD", 1.0);
    p.commit();
    g_calls.clear();
    p.solve();
    EXPECT_EQ(g_calls, (std::vector<int>{10, 11, 12, 13, 14}));
  }
  // A failing worker: its code, -100, later phases still run.
  struct Case {
    // The outer phases 0 and 2 report code 25, whose own numbers begin at 145; the middle phase
    // reports code 26, which begins at 156.
    int phase;
    int64_t first_number;
  } cases[] = {{0, 145}, {1, 156}, {2, 145}};
  for (const Case &c : cases) {
    // t is used again right after this call, so the reset has to restore the entries of the same
    // table rather than set up another one.
    nuo_pde_workers_reset();
    for (int s = 0; s < 5; ++s) {
      t->w2d_d[0][s] = recorder<1>;
      t->w2d_d[1][s] = recorder<2>;
      t->w2d_d[2][s] = recorder<3>;
    }
    for (int s = 0; s < 5; ++s) t->w2d_d[c.phase][s] = failing<9>;
    P2 p(4, 4, "DDDD", 1.0);
    p.commit();
    g_calls.clear();
    nuo_test_msg_record(1);
    p.solve();
    const auto rec = recorded();
    nuo_test_msg_record(0);
    // Two recorders and the failing worker: a failure in phase 0 or 1 does not keep the later ones
    // from running.
    EXPECT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(p.stat, -100);
    EXPECT_EQ(count_of(rec, c.first_number), 1) << c.phase;
  }
  nuo_pde_workers_reset();
  for (int ph = 0; ph < 5; ++ph)
    for (int s = 0; s < 5; ++s) t->w3d_d[ph][s] = ph == 1 ? failing<9> : recorder<1>;
  P3 p(4, 4, 4, "DDDDDD", 1.0);
  p.commit();
  nuo_test_msg_record(1);
  p.solve();
  const auto rec = recorded();
  nuo_test_msg_record(0);
  EXPECT_EQ(p.stat, -100);
  EXPECT_EQ(count_of(rec, 148), 1);
}

TEST(PdeStages, SingularDetectionAndBoundaryWrite) {
  // Magnitude equal to the tolerance counts as singular.
  P2 p(4, 4, "NNNN", 0.0);
  p.commit();
  // ipar[15] is a position in dpar counted from 1, hence the - 1. The table exists only after the
  // commit, so the tolerance is set between commit and solve.
  const double t0 = p.dpar[p.ipar[15] - 1];
  p.dpar[4] = std::fabs(nuo_pde::kK - t0);
  p.ipar[2] = 0;
  p.solve();
  // The singular case is a warning: stat is 1 while the state word stays 0, so a further solve is
  // not refused.
  EXPECT_EQ(p.stat, 1);
  EXPECT_EQ(p.ipar[0], 0);
  // Clearly positive q: the mean stays.
  P2 q(4, 4, "NNNN", 3.0);
  q.commit();
  q.solve();
  EXPECT_EQ(q.stat, 0);
  // Dirichlet on any side: never singular.
  P2 d(4, 4, "NNND", 0.0);
  d.commit();
  d.solve();
  EXPECT_EQ(d.stat, 0);
  // Boundary write: the y side after the x side in 2-D, z faces last in 3-D.
  P2 w(4, 4, "DDDD", 1.0);
  // The two sides disagree at the corner they share, so f[0] shows which was written last.
  w.ax.assign(5, 1.0);
  w.ay.assign(5, 2.0);
  w.commit();
  w.solve();
  EXPECT_EQ(w.f[0], 2.0);
  P3 w3(4, 4, 4, "DDDDDD", 1.0);
  w3.bd[0].assign(25, 1.0);
  w3.bd[2].assign(25, 2.0);
  w3.bd[4].assign(25, 3.0);
  w3.commit();
  w3.solve();
  EXPECT_EQ(w3.f[0], 3.0);
  // Index 25 is one full layer of 5 * 5 points. The point lies on the x face (1.0) and the y face
  // (2.0) but not on the z face.
  EXPECT_EQ(w3.f[25], 2.0);  // (0, 0, 1): the y face wins over the x face
}

TEST(PdeStages, RefusedRecordAndSolveChecks) {
  P2 p(4, 4, "DDDD", 1.0);
  p.commit();
  nuo_test_msg_record(1);
  // Refuses the first allocation the solve asks for. It must fail with a status of its own and
  // without any message.
  nuo_test_alloc_fail(0, 1);
  p.solve();
  nuo_test_alloc_reset();
  EXPECT_EQ(p.stat, -99999);
  EXPECT_EQ(p.ipar[0], -99999);
  EXPECT_TRUE(recorded().empty());
  nuo_test_msg_record(0);
  // A solve accepts state 1, the word a commit with a warning leaves. That it succeeds shows the
  // refused allocation did not spoil the committed problem.
  p.ipar[0] = 1;
  p.solve();
  EXPECT_EQ(p.stat, 0);
  // 9 asks commit to reuse its tables; a solve does not accept it.
  p.ipar[0] = 9;
  p.ipar[1] = 0;
  p.solve();
  EXPECT_EQ(p.stat, -10000);
  p.ipar[0] = 0;
  p.ipar[12] = 0;
  p.ipar[13] = -1;
  p.solve();
  EXPECT_EQ(p.stat, -100);
  EXPECT_EQ(p.ipar[0], -100);
  p.ipar[12] = 4;
}

TEST(PdeStages, SphericalMiddlePhaseRunsItsWorkerAndReportsItsFailure) {
  // The one-handle stage runs middle worker 1 between the phi phases; its
  // failure is reported with code 26 and ends the solve with -100.
  std::vector<nuo_int> ipar(128, 0);
  std::vector<double> dpar(64, 0.0), f(5 * 5, 1.0);
  const double ap = 0, bp = 1, at = 0.5, bt = 1.5, q = 1;
  const nuo_int np = 4, nt = 4;
  nuo_int stat = 0;
  nuo_pde_init_sph_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
  WorkerScope scope;
  for (int k = 0; k < 3; ++k) nuo_pde_workers()->w2d_d[k][0] = recorder<1>;
  // No commit runs in this test, so the table positions that the solve reads from ipar are written
  // by hand. The handle can stay null because the workers installed here ignore it.
  ipar[15] = 6;
  ipar[16] = 11;
  ipar[17] = 12;
  ipar[18] = 17;
  ipar[19] = 18;
  ipar[20] = 24;
  nuo_dft_handle h = nullptr;
  for (bool fail : {false, true}) {
    if (fail) nuo_pde_workers()->sph_d[1] = failing<9>;
    else nuo_pde_workers()->sph_d[1] = recorder<2>;
    // Each round starts from a state word that the solve accepts, whatever the round before left.
    ipar[0] = 0;
    nuo_test_msg_record(1);
    nuo_pde_solve_sph_d(f.data(), &h, ipar.data(), dpar.data(), &stat);
    const auto rec = recorded();
    nuo_test_msg_record(0);
    EXPECT_EQ(stat, fail ? -100 : 0);
    EXPECT_EQ(count_of(rec, 156), fail ? 1 : 0);
  }
}

// ---- Messages -----------------------------------------------------------------------

TEST(PdeMessages, SequencesSetsAndRouting) {
  std::vector<nuo_int> ipar(128, 0);
  ipar[1] = 1;
  ipar[2] = 1;
  ipar[5] = 3;
  const double dpar[5] = {1, 2, 3, -4, 5};
  // Each list starts with two heading numbers, the second telling errors (11, 204) from warnings
  // (12, 205), followed by the numbers of the message itself. 33 and 950 give the same list and
  // differ only in the switch they obey, as checked below.
  struct Case {
    int64_t code;
    bool set_a;
    std::vector<int64_t> numbers;
  } cases[] = {
      {13, true, {10, 11, 127, 128}},
      {13, false, {203, 204, 320, 321}},
      {33, true, {10, 12, 197, 198, 199, 200}},
      {950, true, {10, 12, 197, 198, 199, 200}},
      {900, true, {10, 12, 167, 168}},
      {904, false, {203, 205, 360, 361, 366}},
      {10020, true, {10, 11, 1190, 1191, 1192, 1193, 1194, 1195}},
      {10020, false, {203, 204, 1208, 1209, 1210, 1211, 1212, 1213}},
  };
  for (const Case &c : cases) {
    // Switching recording on starts an empty list, which the exact comparison in each round
    // depends on. The printed text is captured and dropped.
    nuo_test_msg_record(1);
    testing::internal::CaptureStdout();
    nuo_pde_report(&c.code, ipar.data(), dpar, c.set_a ? 1 : 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(recorded(), c.numbers) << c.code;
  }
  // Routing: 33 follows the error switch, 950 the warning switch.
  ipar[1] = 1;
  // Only one of the two switches is on for each call, so output can appear only if the code
  // follows that switch.
  ipar[2] = 0;
  const int64_t c33 = 33, c950 = 950, c25 = 25, c900 = 900;
  testing::internal::CaptureStdout();
  nuo_pde_report(&c33, ipar.data(), dpar, 1);
  EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
  ipar[1] = 0;
  ipar[2] = 1;
  testing::internal::CaptureStdout();
  nuo_pde_report(&c950, ipar.data(), dpar, 1);
  nuo_pde_report(&c900, ipar.data(), dpar, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("singular"), std::string::npos);
  // Code 25 with a negative error switch goes to the message file.
  InTempDir dir;
  ipar[1] = -1;
  nuo_test_msg_record(1);
  testing::internal::CaptureStdout();
  nuo_pde_report(&c25, ipar.data(), dpar, 1);
  EXPECT_TRUE(testing::internal::GetCapturedStdout().empty());
  // Numbers are recorded even when nothing goes to standard output, so recording does not depend
  // on where the message is sent.
  EXPECT_EQ(recorded(), (std::vector<int64_t>{10, 11, 145, 146}));
  nuo_test_msg_record(0);
  // Single precision: the same numbers, the real insertion widened.
  const float dps[5] = {1, 2.5f, 3, 4, 5};
  const int64_t c4 = 4;
  ipar[1] = 1;
  nuo_test_msg_record(1);
  testing::internal::CaptureStdout();
  nuo_pde_report_s(&c4, ipar.data(), dps, 1);
  const std::string s4 = testing::internal::GetCapturedStdout();
  EXPECT_EQ(recorded(), (std::vector<int64_t>{10, 11, 59, 60, 61, 62, 63}));
  EXPECT_NE(s4.find("2.5"), std::string::npos);
  nuo_test_msg_record(0);
}

// ---- Release ------------------------------------------------------------------------

TEST(PdeFree, OneAndTwoHandles) {
  P2 p(4, 4, "DDDD");
  p.commit();
  nuo_int stat = -7;
  nuo_pde_free_2d(&p.h, p.ipar.data(), &stat);
  // The handle has been released above; without this the destructor would release it again.
  p.h = nullptr;
  EXPECT_EQ(stat, 0);
  EXPECT_EQ(p.ipar[0], 0);
  EXPECT_EQ(p.ipar[46], 0);
  {
    // Both releases attempted, one report.
    P3 q(4, 4, 4, "DDDDDD");
    q.commit();
    // The call counter runs on across tests, so the number of releases is taken as a difference.
    const int64_t before = nuo_test_dft_calls(NUO_TEST_DFT_FREE);
    nuo_test_dft_fail(NUO_TEST_DFT_FREE, 3);
    nuo_test_msg_record(1);
    testing::internal::CaptureStdout();
    nuo_pde_free_3d(&q.h1, &q.h2, q.ipar.data(), &stat);
    testing::internal::GetCapturedStdout();
    const auto rec = recorded();
    nuo_test_msg_record(0);
    // Switched off again before the block ends, so that later releases are not made to fail as
    // well.
    nuo_test_dft_fail(NUO_TEST_DFT_FREE, 0);
    EXPECT_EQ(nuo_test_dft_calls(NUO_TEST_DFT_FREE) - before, 2);
    EXPECT_EQ(stat, -1000);
    EXPECT_EQ(q.ipar[0], -1000);
    EXPECT_EQ(count_of(rec, 176), 1);
    q.h1 = q.h2 = nullptr;
  }
  {
    // sph2: a failed first release stops before the second.
    P3 q(4, 4, 4, "DDDDDD");
    q.commit();
    const int64_t before = nuo_test_dft_calls(NUO_TEST_DFT_FREE);
    nuo_test_dft_fail(NUO_TEST_DFT_FREE, 3);
    // With error messages off, this failing release needs no capture of standard output.
    q.ipar[1] = 0;
    nuo_pde_free_sph2(&q.h1, &q.h2, q.ipar.data(), &stat);
    nuo_test_dft_fail(NUO_TEST_DFT_FREE, 0);
    EXPECT_EQ(nuo_test_dft_calls(NUO_TEST_DFT_FREE) - before, 1);
    EXPECT_EQ(stat, -1000);
    nuo_int st;
    // The first failure left h2 unreleased, so it is released directly, with the transform
    // parameters that start at ipar[60]. Both handles are then cleared to keep the destructor away
    // from them.
    nuo_tt_free(&q.h2, &q.ipar[60], &st);
    q.h1 = q.h2 = nullptr;
  }
}

}  // namespace
