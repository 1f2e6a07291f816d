// Helmholtz/Poisson solver: 2-D and 3-D solves (double) per boundary type and
// the spherical solves, with the time of each phase (forward transforms,
// tridiagonal solves, backward transforms) as counters, beside the
// trigonometric transforms of the same lines through the public entries and a
// plain copy of f (nuo_l1_dcopy) in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "blas/level1/level1.h"
#include "nuo/nuo_pde.h"
#include "nuo/nuo_tt.h"
#include "tt_pde/pde.h"

namespace {

using Clock = std::chrono::steady_clock;

// Timing wrappers installed in the worker table: each phase's original worker
// runs under a clock; the seconds add up per phase.
double g_phase[5];
// The untimed workers, saved by install() and indexed first by phase, then by boundary slot. The
// second index must match what timed2 and timed3 work out from ipar, because that is how a wrapper
// finds the worker it replaced.
nuo_pde_stage_worker g_orig2[3][5], g_orig3[5][5];
// One instance per phase stands in all five slots of its row, so the wrapper is not told which
// slot was called and works it out again from ipar. The sum in g_phase is a plain addition, so
// calls for one phase must not overlap.
template <int Ph>
void timed2(nuo_pde_stage_context *c) {
  const auto t0 = Clock::now();
  // Two flags of 0 or 1 give 0 to 3, and two flags of 2 give 2 * 2 + 2 = 6, which the next line
  // folds into slot 4 so that a row needs five entries. The middle phase reads the flags of the
  // second direction, ipar[8] and ipar[9]; the transforms before and after it read those of the
  // first.
  const int64_t pair = Ph == 1 ? 2 * c->ipar[8] + c->ipar[9] : 2 * c->ipar[6] + c->ipar[7];
  g_orig2[Ph][pair == 6 ? 4 : pair](c);
  g_phase[Ph] += std::chrono::duration<double>(Clock::now() - t0).count();
}
// The 3-D counterpart of timed2, with five phases that run inwards and back out over the three
// axes.
template <int Ph>
void timed3(nuo_pde_stage_context *c) {
  const auto t0 = Clock::now();
  // Phases 0 and 4 share axis 0, phases 1 and 3 share axis 1, and phase 2 has axis 2. Phase 3, for
  // example, reads ipar[8] and ipar[9], the same flags as phase 1, since it undoes that transform.
  const int axis = Ph == 0 || Ph == 4 ? 0 : Ph == 1 || Ph == 3 ? 1 : 2;
  const int64_t pair = 2 * c->ipar[6 + 2 * axis] + c->ipar[7 + 2 * axis];
  g_orig3[Ph][pair == 6 ? 4 : pair](c);
  g_phase[Ph] += std::chrono::duration<double>(Clock::now() - t0).count();
}
// Saves the double-precision workers and puts the timing wrappers in their place. The reset has to
// come first: if the table still held wrappers, they would be saved as originals and would then
// call themselves without end.
void install() {
  nuo_pde_workers_reset();
  nuo_pde_worker_table *t = nuo_pde_workers();
  for (int s = 0; s < 5; ++s) {
    for (int p = 0; p < 3; ++p) g_orig2[p][s] = t->w2d_d[p][s];
    for (int p = 0; p < 5; ++p) g_orig3[p][s] = t->w3d_d[p][s];
    t->w2d_d[0][s] = timed2<0>;
    t->w2d_d[1][s] = timed2<1>;
    t->w2d_d[2][s] = timed2<2>;
    t->w3d_d[0][s] = timed3<0>;
    t->w3d_d[1][s] = timed3<1>;
    t->w3d_d[2][s] = timed3<2>;
    t->w3d_d[3][s] = timed3<3>;
    t->w3d_d[4][s] = timed3<4>;
  }
}

// One letter per side of the domain, chosen by the second benchmark argument. The last entry of
// each list mixes the types, so that the directions do not all use the same pair.
const char *kBc2[] = {"DDDD", "NNNN", "PPPP", "DNND"};
const char *kBc3[] = {"DDDDDD", "NNNNNN", "PPPPPP", "DNNDDN"};

// Reports the mean seconds per solve for the first `phases` entries of g_phase. It divides the
// sums by the iteration count, so it belongs after the loop, and g_phase must have been zeroed
// just before it.
void phase_counters(benchmark::State &s, int phases) {
  const double it = static_cast<double>(s.iterations());
  const char *names[5] = {"ph1_s", "ph2_s", "ph3_s", "ph4_s", "ph5_s"};
  for (int p = 0; p < phases; ++p) s.counters[names[p]] = g_phase[p] / it;
}

// Times the solve on n intervals per side, so f holds (n + 1)^2 points: 513 * 513 = 263169 for n =
// 512. All four sides share one zero vector as boundary data.
void BM_Solve2d(benchmark::State &s) {
  const nuo_int n = s.range(0);
  const char *bc = kBc2[s.range(1)];
  s.SetLabel(bc);
  std::vector<nuo_int> ipar(128);
  std::vector<double> dpar(6 * n + 64), f((n + 1) * (n + 1)), bd(n + 1, 0.0);
  const double a = 0, b = 1, q = 1;
  nuo_int stat;
  nuo_dft_handle h = nullptr;
  // The closing 4 equals the number of letters in bc; the 3-D calls pass 6 for their six-letter
  // strings.
  nuo_pde_init_2d_d(&a, &b, &a, &b, &n, &n, bc, &q, ipar.data(), dpar.data(), &stat, 4);
  nuo_pde_commit_2d_d(f.data(), bd.data(), bd.data(), bd.data(), bd.data(), &h, ipar.data(), dpar.data(), &stat);
  install();
  // g_phase is shared by all solver benchmarks here and still holds the sums of the previous run.
  for (double &p : g_phase) p = 0;
  for (auto _ : s) {
    // Refilling f starts each solve from the same right-hand side, whatever the last one left
    // there; the pause keeps the fill out of the measured time.
    s.PauseTiming();
    for (size_t i = 0; i < f.size(); ++i) f[i] = std::sin(0.001 * i);
    s.ResumeTiming();
    nuo_pde_solve_2d_d(f.data(), bd.data(), bd.data(), bd.data(), bd.data(), &h, ipar.data(), dpar.data(), &stat);
  }
  phase_counters(s, 3);
  // Counts f once per solve, as BM_PlainCopyF does for the same n, so the two rates can be
  // compared directly.
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * f.size() * sizeof(double)));
  // Takes the wrappers out again, so that later benchmarks do not run through them or add to
  // g_phase.
  nuo_pde_workers_reset();
  nuo_pde_free_2d(&h, ipar.data(), &stat);
}
BENCHMARK(BM_Solve2d)->ArgsProduct({{512, 2048}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

void BM_Solve3d(benchmark::State &s) {
  const nuo_int n = s.range(0);
  const char *bc = kBc3[s.range(1)];
  s.SetLabel(bc);
  std::vector<nuo_int> ipar(128);
  std::vector<double> dpar(8 * n + 64), f((n + 1) * (n + 1) * (n + 1)), bd((n + 1) * (n + 1), 0.0);
  const double a = 0, b = 1, q = 1;
  nuo_int stat;
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  nuo_pde_init_3d_d(&a, &b, &a, &b, &a, &b, &n, &n, &n, bc, &q, ipar.data(), dpar.data(), &stat, 6);
  // One zero face of (n + 1)^2 values serves all six sides.
  const double *z = bd.data();
  nuo_pde_commit_3d_d(f.data(), z, z, z, z, z, z, &h1, &h2, ipar.data(), dpar.data(), &stat);
  install();
  for (double &p : g_phase) p = 0;
  for (auto _ : s) {
    s.PauseTiming();
    for (size_t i = 0; i < f.size(); ++i) f[i] = std::sin(0.001 * i);
    s.ResumeTiming();
    nuo_pde_solve_3d_d(f.data(), z, z, z, z, z, z, &h1, &h2, ipar.data(), dpar.data(), &stat);
  }
  phase_counters(s, 5);
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * f.size() * sizeof(double)));
  nuo_pde_workers_reset();
  nuo_pde_free_3d(&h1, &h2, ipar.data(), &stat);
}
BENCHMARK(BM_Solve3d)->ArgsProduct({{64, 128}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

// The transforms a solve needs, through the public entries: forward and
// backward sine transforms of every contiguous x line (2-D: ny + 1 lines;
// 3-D: also the y lines, gathered like the solve does).
void BM_LineTransforms(benchmark::State &s) {
  const nuo_int n = s.range(0), dims = s.range(1);
  // In 3-D there are (n + 1)^2 x lines and as many y lines: 2 * 65 * 65 = 8450 for n = 64.
  const int64_t lines = dims == 2 ? n + 1 : 2 * (n + 1) * (n + 1);
  std::vector<nuo_int> ipar(16);
  std::vector<double> dpar(5 * n / 2 + 8), line(n + 1, 0.0);
  nuo_int kind = 0, stat;
  nuo_dft_handle h = nullptr;
  nuo_tt_init_d(&n, &kind, ipar.data(), dpar.data(), &stat);
  nuo_tt_commit_d(line.data(), &h, ipar.data(), dpar.data(), &stat);
  std::vector<double> f((n + 1) * lines);
  for (size_t i = 0; i < f.size(); ++i) f[i] = std::sin(0.001 * i);
  for (auto _ : s) {
    for (int64_t l = 0; l < lines; ++l) {
      double *x = &f[l * (n + 1)];
      // A sine series vanishes at both ends of its interval, so the end points are cleared before
      // the forward transform; the fill above leaves other values there.
      x[0] = x[n] = 0;
      nuo_tt_forward_d(x, &h, ipar.data(), dpar.data(), &stat);
      nuo_tt_backward_d(x, &h, ipar.data(), dpar.data(), &stat);
    }
  }
  nuo_tt_free(&h, ipar.data(), &stat);
}
// The same sizes as BM_Solve2d and BM_Solve3d, so each case has a solve to be read against.
BENCHMARK(BM_LineTransforms)->Args({512, 2})->Args({2048, 2})->Args({64, 3})->Args({128, 3})->Unit(benchmark::kMillisecond);

void BM_PlainCopyF(benchmark::State &s) {
  const int64_t n = s.range(0), dims = s.range(1);
  const int64_t count = dims == 2 ? (n + 1) * (n + 1) : (n + 1) * (n + 1) * (n + 1);
  std::vector<double> a(count, 1.0), b(count);
  for (auto _ : s) {
    nuo_l1_dcopy(count, a.data(), 1, b.data(), 1);
    benchmark::ClobberMemory();
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * count * sizeof(double)));
}
BENCHMARK(BM_PlainCopyF)->Args({512, 2})->Args({2048, 2})->Args({64, 3})->Args({128, 3});

// Spherical solves, 512 x 256, one handle (sine along phi) and two handles
// (periodic phi), partial theta range; phases: forward phi transforms, theta
// solves, backward phi transforms.
nuo_pde_stage_worker g_orig_sph[3][2];
// Picks between two saved workers by the code in scratch[0], not by ipar as the other wrappers do:
// 6 means table slot 4, anything else slot 0.
template <int Ph>
void timed_sph(nuo_pde_stage_context *c) {
  const auto t0 = Clock::now();
  g_orig_sph[Ph][c->scratch[0] == 6 ? 1 : 0](c);
  g_phase[Ph] += std::chrono::duration<double>(Clock::now() - t0).count();
}
// The phi transforms run through rows 0 and 2 of the 2-D table, while the theta solve has its own
// entry in sph_d. Just slots 0 and 4 are wrapped, the two that timed_sph can tell apart.
void install_sph() {
  nuo_pde_workers_reset();
  nuo_pde_worker_table *t = nuo_pde_workers();
  for (int p : {0, 2}) {
    g_orig_sph[p][0] = t->w2d_d[p][0];
    g_orig_sph[p][1] = t->w2d_d[p][4];
  }
  // There is a single theta worker, so it fills both columns and the lookup in timed_sph works
  // whatever scratch[0] holds.
  g_orig_sph[1][0] = g_orig_sph[1][1] = t->sph_d[1];
  t->w2d_d[0][0] = t->w2d_d[0][4] = timed_sph<0>;
  t->w2d_d[2][0] = t->w2d_d[2][4] = timed_sph<2>;
  t->sph_d[1] = timed_sph<1>;
}

// Theta runs from 0.3 to 2.8, which keeps both poles out of the domain, and phi covers the full
// circle. `two` must select the same family for init, commit, solve and free.
void BM_SolveSph(benchmark::State &s) {
  const nuo_int np = s.range(0), nt = s.range(1);
  const bool two = s.range(2) != 0;
  s.SetLabel(two ? "two handles" : "one handle");
  std::vector<nuo_int> ipar(128);
  std::vector<double> dpar(5 * (np + nt) + 64), f((np + 1) * (nt + 1), 0.0);
  const double ap = 0, bp = 2 * 3.14159265358979323846, at = 0.3, bt = 2.8, q = 1;
  nuo_int stat;
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  if (two) {
    nuo_pde_init_sph2_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
    nuo_pde_commit_sph2_d(f.data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
  } else {
    nuo_pde_init_sph_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
    nuo_pde_commit_sph_d(f.data(), &h1, ipar.data(), dpar.data(), &stat);
  }
  install_sph();
  for (double &p : g_phase) p = 0;
  for (auto _ : s) {
    s.PauseTiming();
    for (size_t i = 0; i < f.size(); ++i) f[i] = std::sin(0.001 * i);
    s.ResumeTiming();
    if (two)
      nuo_pde_solve_sph2_d(f.data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
    else
      nuo_pde_solve_sph_d(f.data(), &h1, ipar.data(), dpar.data(), &stat);
  }
  // stat is that of the last solve, and it has to be tested here because the free call below
  // writes to it too.
  if (stat != 0) s.SkipWithError("solve failed");
  phase_counters(s, 3);
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * f.size() * sizeof(double)));
  nuo_pde_workers_reset();
  if (two)
    nuo_pde_free_sph2(&h1, &h2, ipar.data(), &stat);
  else
    nuo_pde_free_sph(&h1, ipar.data(), &stat);
}
BENCHMARK(BM_SolveSph)->Args({512, 256, 0})->Args({512, 256, 1})->Unit(benchmark::kMillisecond);

// The phi transforms of a spherical solve: forward and backward sine
// transforms of the nt + 1 lines of length np.
void BM_SphLineTransforms(benchmark::State &s) {
  const nuo_int np = s.range(0), nt = s.range(1);
  std::vector<nuo_int> ipar(16);
  std::vector<double> dpar(5 * np / 2 + 8), line(np + 1, 0.0);
  nuo_int kind = 0, stat;
  nuo_dft_handle h = nullptr;
  nuo_tt_init_d(&np, &kind, ipar.data(), dpar.data(), &stat);
  nuo_tt_commit_d(line.data(), &h, ipar.data(), dpar.data(), &stat);
  std::vector<double> f((np + 1) * (nt + 1));
  for (size_t i = 0; i < f.size(); ++i) f[i] = std::sin(0.001 * i);
  for (auto _ : s) {
    // Inclusive bound: nt intervals have nt + 1 lines, 257 lines of 513 points for the registered
    // case.
    for (int64_t l = 0; l <= nt; ++l) {
      double *x = &f[l * (np + 1)];
      x[0] = x[np] = 0;
      nuo_tt_forward_d(x, &h, ipar.data(), dpar.data(), &stat);
      nuo_tt_backward_d(x, &h, ipar.data(), dpar.data(), &stat);
    }
  }
  nuo_tt_free(&h, ipar.data(), &stat);
}
BENCHMARK(BM_SphLineTransforms)->Args({512, 256})->Unit(benchmark::kMillisecond);

// Copies as many values as f has in BM_SolveSph, 513 * 257 = 131841.
void BM_PlainCopySph(benchmark::State &s) {
  const int64_t count = (s.range(0) + 1) * (s.range(1) + 1);
  std::vector<double> a(count, 1.0), b(count);
  for (auto _ : s) {
    nuo_l1_dcopy(count, a.data(), 1, b.data(), 1);
    benchmark::ClobberMemory();
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * count * sizeof(double)));
}
BENCHMARK(BM_PlainCopySph)->Args({512, 256});

// The 3-D problem with a variable x mesh (single), n^3 intervals, Dirichlet
// everywhere, a graded x mesh; phases: forward y, forward z, x solves,
// backward z, backward y.
nuo_pde_stage_worker g_orig_vm[5];
// No slot lookup is needed, because the benchmark below fixes the boundary string and each phase
// has one saved worker.
template <int Ph>
void timed_vm(nuo_pde_stage_context *c) {
  const auto t0 = Clock::now();
  g_orig_vm[Ph](c);
  g_phase[Ph] += std::chrono::duration<double>(Clock::now() - t0).count();
}
// The phases are spread over two single-precision tables: the y transforms, first and last, sit in
// w3d_s, and the z transforms and x solves in w3d2_s. Only column 0 is wrapped, so a boundary type
// served by another column would run untimed and leave its counters at zero.
void install_vm() {
  nuo_pde_workers_reset();
  nuo_pde_worker_table *t = nuo_pde_workers();
  g_orig_vm[0] = t->w3d_s[1][0];
  g_orig_vm[1] = t->w3d2_s[0][0];
  g_orig_vm[2] = t->w3d2_s[1][0];
  g_orig_vm[3] = t->w3d2_s[2][0];
  g_orig_vm[4] = t->w3d_s[3][0];
  t->w3d_s[1][0] = timed_vm<0>;
  t->w3d2_s[0][0] = timed_vm<1>;
  t->w3d2_s[1][0] = timed_vm<2>;
  t->w3d2_s[2][0] = timed_vm<3>;
  t->w3d_s[3][0] = timed_vm<4>;
}

void BM_Solve3dVariableMesh(benchmark::State &s) {
  const nuo_int n = s.range(0);
  std::vector<nuo_int> ipar(128);
  std::vector<float> dpar(5 * n + 2 * n + 64), f((n + 1) * (n + 1) * (n + 1)), bd((n + 1) * (n + 1), 0.0f);
  std::vector<float> xmesh(n);
  float sum = 0;
  // Stores each interval width and adds it up in one statement. The widths lie between 0.5 and
  // 1.5, so they stay positive; dividing by the sum makes them add up to 1, the length b - a,
  // apart from rounding.
  for (nuo_int i = 0; i < n; ++i) sum += xmesh[i] = 1.0f + 0.5f * std::sin(0.1f * i);
  for (float &w : xmesh) w /= sum;
  const float a = 0, b = 1, q = 1;
  nuo_int stat;
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  nuo_pde_init_3d_s(&a, &b, &a, &b, &a, &b, &n, &n, &n, "DDDDDD", &q, ipar.data(), dpar.data(), &stat, 6);
  const float *z = bd.data();
  // The mesh is handed over here and the solve call does not take it, so xmesh must be complete
  // before the commit.
  nuo_pde_commit_3d2_s(f.data(), z, z, z, z, z, z, &h1, &h2, ipar.data(), dpar.data(), xmesh.data(), &stat);
  install_vm();
  for (double &p : g_phase) p = 0;
  for (auto _ : s) {
    s.PauseTiming();
    for (size_t i = 0; i < f.size(); ++i) f[i] = std::sin(0.001f * i);
    s.ResumeTiming();
    nuo_pde_solve_3d2_s(f.data(), z, z, z, z, z, z, &h1, &h2, ipar.data(), dpar.data(), &stat);
  }
  // Tested before the free call, which reuses stat.
  if (stat != 0) s.SkipWithError("solve failed");
  phase_counters(s, 5);
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * f.size() * sizeof(float)));
  nuo_pde_workers_reset();
  nuo_pde_free_3d(&h1, &h2, ipar.data(), &stat);
}
BENCHMARK(BM_Solve3dVariableMesh)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// The transforms of a variable-mesh solve in single precision: sine
// transforms of the (n+1)^2 z lines and the (n+1)^2 y lines, forward and
// backward, contiguous.
void BM_LineTransformsS(benchmark::State &s) {
  const nuo_int n = s.range(0);
  // Half of these stand for the z lines and half for the y lines; all are stored one after
  // another, so the cost of gathering strided lines is left out.
  const int64_t lines = 2 * (n + 1) * (n + 1);
  std::vector<nuo_int> ipar(16);
  std::vector<float> dpar(5 * n / 2 + 8), line(n + 1, 0.0f);
  nuo_int kind = 0, stat;
  nuo_dft_handle h = nullptr;
  nuo_tt_init_s(&n, &kind, ipar.data(), dpar.data(), &stat);
  nuo_tt_commit_s(line.data(), &h, ipar.data(), dpar.data(), &stat);
  std::vector<float> f((n + 1) * lines);
  for (size_t i = 0; i < f.size(); ++i) f[i] = std::sin(0.001f * i);
  for (auto _ : s) {
    for (int64_t l = 0; l < lines; ++l) {
      float *x = &f[l * (n + 1)];
      x[0] = x[n] = 0;
      nuo_tt_forward_s(x, &h, ipar.data(), dpar.data(), &stat);
      nuo_tt_backward_s(x, &h, ipar.data(), dpar.data(), &stat);
    }
  }
  nuo_tt_free(&h, ipar.data(), &stat);
}
BENCHMARK(BM_LineTransformsS)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// The single-precision baseline for BM_Solve3dVariableMesh: the same (n + 1)^3 floats, counted
// once per pass as in the solve.
void BM_PlainCopyFS(benchmark::State &s) {
  const int64_t n = s.range(0), count = (n + 1) * (n + 1) * (n + 1);
  std::vector<float> a(count, 1.0f), b(count);
  for (auto _ : s) {
    nuo_l1_scopy(count, a.data(), 1, b.data(), 1);
    benchmark::ClobberMemory();
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * count * sizeof(float)));
}
BENCHMARK(BM_PlainCopyFS)->Arg(64)->Arg(128);

}  // namespace
