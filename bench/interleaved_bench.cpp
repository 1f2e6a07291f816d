// Interleaved batched family on one core: matrices per second for the
// multiply (double and double complex), the triangular solve and the Cholesky
// factorisation (native path and generic path, the latter forced through the
// processor-class hook), per format and the one-lane road (format 0), with the
// peak loop BM_PeakMulAdd128 in the same run. peak_share states the multiply
// rate in flops (2 per real term, 8 per complex term) against the peak
// (two flops per mulpd or addpd).
//
// Run pinned: taskset -c N ./interleaved_bench. The batch sizes stop where an
// array would exceed about 64 MB (so n = 32 runs with up to 4096 matrices).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "nuo/nuo.h"
#include "bench_peak.h"
#include "service/test_hooks.h"

namespace {

int64_t lanes_d(int32_t f) {
  const int64_t l = nuo_interleaved_lanes_d(f);
  return l < 0 ? 1 : l;
}

std::vector<double> random_reals(int64_t count, uint64_t seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> d(-1, 1);
  std::vector<double> v(static_cast<size_t>(count));
  for (auto &x : v) x = d(g);
  return v;
}

void set_rates(benchmark::State &state, int64_t nm, double flops) {
  state.counters["matrices/s"] = benchmark::Counter(double(nm), benchmark::Counter::kIsIterationInvariantRate);
  if (flops > 0) {
    const double peak_flops = 2.0 * nuo_bench::peak_vec_ops_cpu();
    state.counters["peak_share"] =
        benchmark::Counter(flops / peak_flops, benchmark::Counter::kIsIterationInvariantRate);
  }
}

// Args: n (= m = k), format, nm.
void BM_InterleavedDgemm(benchmark::State &state) {
  const int64_t n = state.range(0), nm = state.range(2);
  const int32_t f = int32_t(state.range(1));
  const int64_t L = lanes_d(f), P = (nm + L - 1) / L, size = P * L * n * n;
  auto a = random_reals(size, 1), b = random_reals(size, 2), c = random_reals(size, 3);
  for (auto _ : state) {
    nuo_interleaved_dgemm(102, 111, 111, n, n, n, 1.0, a.data(), n, b.data(), n, 0.5, c.data(), n, f, nm);
    benchmark::ClobberMemory();
  }
  set_rates(state, nm, 2.0 * double(n * n * n) * double(nm));
}

void BM_InterleavedZgemm(benchmark::State &state) {
  const int64_t n = state.range(0), nm = state.range(2);
  const int32_t f = int32_t(state.range(1));
  const int64_t L = lanes_d(f), P = (nm + L - 1) / L, size = 2 * P * L * n * n;
  auto a = random_reals(size, 1), b = random_reals(size, 2), c = random_reals(size, 3);
  auto *za = reinterpret_cast<nuo_complex16 *>(a.data());
  auto *zb = reinterpret_cast<nuo_complex16 *>(b.data());
  auto *zc = reinterpret_cast<nuo_complex16 *>(c.data());
  for (auto _ : state) {
    nuo_interleaved_zgemm(102, 111, 111, n, n, n, {1.0, 0.0}, za, n, zb, n, {0.5, 0.0}, zc, n, f, nm);
    benchmark::ClobberMemory();
  }
  set_rates(state, nm, 8.0 * double(n * n * n) * double(nm));
}

// Positive definite batch in every lane: diagonal n + 1, small off-diagonal.
std::vector<double> spd_batch(int64_t n, int64_t L, int64_t P) {
  auto v = random_reals(P * L * n * n, 4);
  for (int64_t p = 0; p < P; ++p)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i)
        for (int64_t l = 0; l < L; ++l) {
          double &x = v[size_t(((p * n + j) * n + i) * L + l)];
          x = i == j ? double(n + 1) : 0.1 * x;
        }
  return v;
}

// Args: n, format, nm, path (0 native when the format is native, 1 generic forced).
void BM_InterleavedDpotrf(benchmark::State &state) {
  const int64_t n = state.range(0), nm = state.range(2);
  const int32_t f = int32_t(state.range(1));
  const bool generic = state.range(3) != 0;
  const int64_t L = lanes_d(f), P = (nm + L - 1) / L;
  const auto a0 = spd_batch(n, L, P);
  std::vector<double> a = a0;
  if (generic) nuo_test_force_cpu_class(1, 4);
  const int32_t lay = 102, uplo = 122;
  nuo_int info;
  for (auto _ : state) {
    state.PauseTiming();
    a = a0;
    state.ResumeTiming();
    nuo_interleaved_dpotrf(&lay, &uplo, &n, a.data(), &n, &info, &f, &nm);
    benchmark::ClobberMemory();
  }
  nuo_test_force_cpu_class(0, 0);
  set_rates(state, nm, 0);
}

// Args: n, format, nm: left lower solve of n x n right-hand sides.
void BM_InterleavedDtrsm(benchmark::State &state) {
  const int64_t n = state.range(0), nm = state.range(2);
  const int32_t f = int32_t(state.range(1));
  const int64_t L = lanes_d(f), P = (nm + L - 1) / L;
  const auto a = spd_batch(n, L, P);
  const auto b0 = random_reals(P * L * n * n, 5);
  std::vector<double> b = b0;
  for (auto _ : state) {
    nuo_dtrsm_interleaved(102, 141, 122, 111, 131, n, n, 1.0, a.data(), n, b.data(), n, f, nm);
    benchmark::ClobberMemory();
  }
  set_rates(state, nm, 0);
}

void Sizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {4, 8, 16, 32})
    for (int64_t f : {181, 182, 183, 0})
      for (int64_t nm : {int64_t(4096), int64_t(10000), int64_t(100000), int64_t(1000000)}) {
        if (nm * n * n * 16 > (int64_t(64) << 20)) continue;
        b->Args({n, f, nm});
      }
}

void PotrfSizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {4, 8, 16, 32})
    for (int64_t nm : {int64_t(4096), int64_t(10000), int64_t(100000)}) {
      if (nm * n * n * 8 > (int64_t(64) << 20)) continue;
      b->Args({n, 181, nm, 0});
      b->Args({n, 181, nm, 1});
      b->Args({n, 182, nm, 1});
    }
}

BENCHMARK(BM_InterleavedDgemm)->Apply(Sizes);
BENCHMARK(BM_InterleavedZgemm)->Apply(Sizes);
BENCHMARK(BM_InterleavedDtrsm)->Apply(Sizes);
BENCHMARK(BM_InterleavedDpotrf)->Apply(PotrfSizes);

void PeakMulAdd128(benchmark::State &state) {
  const int64_t iters = 1000000;
  for (auto _ : state) nuo_bench::peak_loop(iters);
  state.counters["vec_ops"] =
      benchmark::Counter(56.0 * double(iters), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(PeakMulAdd128)->Name("BM_PeakMulAdd128")->Unit(benchmark::kMillisecond);

}  // namespace
