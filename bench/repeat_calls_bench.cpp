// Repeated calls of one size: page faults per call and time.
//  - Level-3 routines that take scratch beside the general multiply (dsymm,
//    zhemm, dsyr2k, dtrmm, dtrsm), n = 200 and 1000, alternating with dgemm
//    of the same n: counter "faults" = minor page faults per call after two
//    warm-up calls (getrusage), "flops" = useful floating-point operations
//    per second, "per_flop_vs_dgemm" = that rate over dgemm's. Each case
//    runs at least two seconds: one call at n = 1000 takes 0.3-1.3 s, and a
//    ratio from a single pair moves by +-0.15 on a loaded machine.
//  - The two-dimensional convolution by the transform method at 1024^2 with a
//    15^2 kernel, beside the three 2048^2 real transforms it performs (two
//    forward, one backward) timed on their own: "faults" per call and
//    "work_pages" (pages of the call's work buffers) for the fault share.
//  - Two-dimensional real transforms, forward and backward of one descriptor
//    alternating (out of place, backward scale 1/n^2, complex half spectrum
//    in format 57 with default strides or packed formats 54, 55, 56),
//    512^2 .. 2048^2, double and single: counters "fwd_ms", "bwd_ms" and
//    "bwd_over_fwd" on the thread's clock.
// Run pinned (taskset -c K) with repetitions and compare within one run.
#include <benchmark/benchmark.h>
#include <omp.h>
#include <sys/resource.h>

#include <cstdint>
#include <ctime>
#include <random>
#include <vector>

#include "conv/conv.h"
#include "nuo/nuo_blas3.h"
#include "nuo/nuo_dft.h"

namespace {

int64_t minor_faults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

template <class T>
std::vector<T> filled(int64_t count, double shift) {
  std::mt19937 g(11);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<T> v(static_cast<size_t>(count));
  for (auto &x : v) {
    if constexpr (sizeof(T) == 16)
      x = {u(g), u(g)};
    else
      x = static_cast<T>(u(g) + shift);
  }
  return v;
}

// Runs call() twice, then times it; reports faults per timed call.
template <class F>
void timed(benchmark::State &state, double flop, F call) {
  omp_set_num_threads(1);
  call();
  call();
  int64_t calls = 0;
  const int64_t f0 = minor_faults();
  for (auto _ : state) {
    call();
    ++calls;
  }
  const int64_t f1 = minor_faults();
  state.counters["faults"] = calls > 0 ? double(f1 - f0) / double(calls) : 0.0;
  if (flop > 0) state.counters["flops"] = benchmark::Counter(flop * double(calls), benchmark::Counter::kIsRate);
}

double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

enum Routine { kDsymm, kZhemm, kDsyr2k, kDtrmm, kDtrsm };

// Every iteration runs dgemm of the same n and then the routine, each timed
// on the thread's clock, so that the ratio of their rates holds under a
// changing load of a shared machine. Counters: "faults" of the routine per
// call, its "flops" rate and "per_flop_vs_dgemm" (its rate over dgemm's).
void BM_Level3(benchmark::State &state) {
  omp_set_num_threads(1);
  const auto r = static_cast<Routine>(state.range(0));
  const nuo_int n = state.range(1);
  const double nn = double(n) * double(n) * double(n);
  const int64_t sq = int64_t(n) * n;
  auto a = filled<double>(sq, 0), b = filled<double>(sq, 0), c = filled<double>(sq, 0), g = c;
  auto za = filled<nuo_complex16>(r == kZhemm ? sq : 0, 0), zb = za, zc = za;
  // A triangle that keeps the solve well conditioned.
  for (nuo_int i = 0; i < n; ++i) a[size_t(i) * n + i] = 2.0 + n;
  const double alpha = 0.5, beta = 0.0;
  const nuo_complex16 zalpha{0.5, 0.25}, zbeta{0.0, 0.0};
  const double flop = r == kZhemm ? 8 * nn : (r == kDtrmm || r == kDtrsm) ? nn : 2 * nn;
  auto gemm = [&] { dgemm("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, g.data(), &n); };
  auto routine = [&] {
    switch (r) {
      case kDsymm:
        dsymm("L", "U", &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
        break;
      case kZhemm:
        zhemm("L", "U", &n, &n, &zalpha, za.data(), &n, zb.data(), &n, &zbeta, zc.data(), &n);
        break;
      case kDsyr2k:
        dsyr2k("U", "N", &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
        break;
      case kDtrmm:
        dtrmm("L", "U", "N", "N", &n, &n, &alpha, a.data(), &n, c.data(), &n);
        break;
      case kDtrsm:
        dtrsm("L", "U", "N", "N", &n, &n, &alpha, a.data(), &n, c.data(), &n);
        break;
    }
  };
  for (int warm = 0; warm < 2; ++warm) {
    gemm();
    c = b;
    routine();
  }
  double tg = 0, tr = 0;
  int64_t faults = 0, calls = 0;
  for (auto _ : state) {
    const double t0 = thread_seconds();
    gemm();
    const double t1 = thread_seconds();
    state.PauseTiming();
    c = b;  // trmm and trsm overwrite their operand
    state.ResumeTiming();
    const int64_t f0 = minor_faults();
    const double t2 = thread_seconds();
    routine();
    const double t3 = thread_seconds();
    faults += minor_faults() - f0;
    tg += t1 - t0;
    tr += t3 - t2;
    ++calls;
  }
  state.counters["faults"] = calls > 0 ? double(faults) / double(calls) : 0.0;
  state.counters["flops"] = tr > 0 ? flop * double(calls) / tr : 0.0;
  state.counters["per_flop_vs_dgemm"] = tr > 0 ? (flop / tr) / (2 * nn / tg) : 0.0;
}
BENCHMARK(BM_Level3)
    ->ArgNames({"routine", "n"})
    ->ArgsProduct({{kDsymm, kZhemm, kDsyr2k, kDtrmm, kDtrsm}, {200, 1000}})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// Out-of-place real 2-D descriptor of n x n as the convolution uses it: half
// spectrum as complex values (format 57), default strides (rows of n values
// on both sides). format 54, 55 or 56: the half spectrum as reals in that
// packed format, rows of n + 2 reals for format 54 on both sides.
template <class T>
nuo_dft_handle real_2d(int64_t n, double backward_scale, int format = NUO_DFT_PACK_57) {
  const int64_t lengths[2] = {n, n};
  nuo_dft_handle h = nullptr;
  nuo_dft_status st = sizeof(T) == 8 ? nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, 2, lengths)
                                     : nuo_dft_api_create_s_md(&h, NUO_DFT_REAL, 2, lengths);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, format);
  nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE,
                        format == NUO_DFT_PACK_57 ? NUO_DFT_COMPLEX_COMPLEX : NUO_DFT_COMPLEX_REAL);
  if (format == NUO_DFT_PACK_54) {
    const int64_t s[3] = {0, n + 2, 1};
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, s);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, s);
  }
  if (backward_scale != 1.0) nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, backward_scale);
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
  if (st == 0) st = nuo_dft_api_commit(h);
  if (st != 0) nuo_dft_api_free(&h);
  return st == 0 ? h : nullptr;
}

// Forward and backward of one descriptor alternate in every iteration, each
// timed on the thread's clock, so that the ratio holds under a changing load
// of a shared machine. range(0): n; range(1): packed format (57: complex
// storage).
template <class T>
void real_2d_run(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int format = int(state.range(1));
  nuo_dft_handle h = real_2d<T>(n, 1.0 / double(n * n), format);
  if (h == nullptr) {
    state.SkipWithError("commit failed");
    return;
  }
  auto x = filled<T>((n + 2) * (n + 2), 0.1);
  std::vector<T> prim_setup(size_t((n + 2) * (n + 2) * 2)), y(size_t((n + 2) * (n + 2)));
  double fwd = 0, bwd = 0;
  timed(state, 0, [&] {
    const double t0 = thread_seconds();
    nuo_dft_api_compute_forward(h, x.data(), prim_setup.data());
    benchmark::ClobberMemory();
    const double t1 = thread_seconds();
    nuo_dft_api_compute_backward(h, prim_setup.data(), y.data());
    benchmark::ClobberMemory();
    const double t2 = thread_seconds();
    fwd += t1 - t0;
    bwd += t2 - t1;
  });
  state.counters["fwd_ms"] = 1e3 * fwd / double(state.iterations() + 2);
  state.counters["bwd_ms"] = 1e3 * bwd / double(state.iterations() + 2);
  state.counters["bwd_over_fwd"] = bwd / fwd;
  nuo_dft_api_free(&h);
}
void BM_Real2D_d(benchmark::State &s) { real_2d_run<double>(s); }
void BM_Real2D_s(benchmark::State &s) { real_2d_run<float>(s); }
BENCHMARK(BM_Real2D_d)
    ->ArgNames({"n", "format"})
    ->ArgsProduct({{512, 1024, 2048}, {57, 54, 55, 56}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Real2D_s)
    ->ArgNames({"n", "format"})
    ->ArgsProduct({{512, 1024, 2048}, {57, 54, 55, 56}})
    ->Unit(benchmark::kMillisecond);

// The 2-D convolution by the transform method: 1024^2 with 15^2 (range 0 = 0),
// or the transforms it performs at its padded size 2048^2 (range 0 = 1).
void BM_Conv2D(benchmark::State &state) {
  const int32_t nx = 1024, ny = 15, nz = nx + ny - 1;
  const int64_t P = 2048 * 2048;
  if (state.range(0) == 1) {
    nuo_dft_handle h = real_2d<double>(2048, 1.0 / double(P));
    auto x = filled<double>(P, 0.1), y = filled<double>(P, 0.2);
    std::vector<double> a(size_t(P) * 2), b(size_t(P) * 2);
    timed(state, 0, [&] {
      nuo_dft_api_compute_forward(h, x.data(), a.data());
      nuo_dft_api_compute_forward(h, y.data(), b.data());
      nuo_dft_api_compute_backward(h, b.data(), x.data());
      benchmark::ClobberMemory();
    });
    nuo_dft_api_free(&h);
    return;
  }
  auto x = filled<double>(int64_t(nx) * nx, 0.1), y = filled<double>(int64_t(ny) * ny, 0.2);
  std::vector<double> z(size_t(nz) * nz);
  const int32_t xsh[2] = {nx, nx}, ysh[2] = {ny, ny}, zsh[2] = {nz, nz};
  const int32_t xs[2] = {1, nx}, ys[2] = {1, ny}, zs[2] = {1, nz}, start[2] = {0, 0}, dec[2] = {1, 1};
  timed(state, 0, [&] {
    benchmark::DoNotOptimize(nuo_cc_fft_conv_d(2, x.data(), xsh, xs, y.data(), ysh, ys, z.data(), zsh, zs, start,
                                               dec));
    benchmark::ClobberMemory();
  });
  // Work buffers of a call: two complex and two real buffers of P values and
  // the full result.
  state.counters["work_pages"] = double(6 * P * 8 + int64_t(nz) * nz * 8) / 4096.0;
}
BENCHMARK(BM_Conv2D)->ArgNames({"transforms_only"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
