// Integer multiplies: operations per second (2mnk) of the 16-bit and 8-bit
// multiplies, offsets on and off, alpha = 1 and beta = 0 (kernels write C) and
// alpha = 2 (the 32-bit temporary and its epilogue), with `of_sgemm`, the
// rate as a share of the library's sgemm at the same size measured in the
// same run, and `of_peak`, the share of the one-core 128-bit peak counted in
// 4-lane operations (bench_peak.h). igemv8 in bytes of A per second.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

#include "bench_peak.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "nuo/nuo_blas_int.h"

namespace {

template <class T>
std::vector<T> fill(int64_t n) {
  std::mt19937 g(1);
  std::vector<T> v(static_cast<size_t>(n));
  for (T &x : v) x = T(g());
  return v;
}

// sgemm operations per second at n = m = k, best of three calls, in thread
// processor time.
double sgemm_rate(int64_t n) {
  static std::map<int64_t, double> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  const auto a = fill<float>(n * n), b = fill<float>(n * n);
  std::vector<float> c(static_cast<size_t>(n * n));
  const float al = 1, be = 0;
  double best = 0;
  for (int r = 0; r < 3; ++r) {
    const double t0 = nuo_bench::thread_seconds();
    nuo_blas_sgemm_internal("N", "N", &n, &n, &n, &al, a.data(), &n, b.data(), &n, &be, c.data(), &n);
    const double rate = 2.0 * double(n) * double(n) * double(n) / (nuo_bench::thread_seconds() - t0);
    if (rate > best) best = rate;
  }
  return cache[n] = best;
}

void report(benchmark::State &state, int64_t n) {
  const double ops = 2.0 * double(n) * double(n) * double(n);
  state.counters["ops"] = benchmark::Counter(ops, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["of_sgemm"] = benchmark::Counter(ops / sgemm_rate(n), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["of_peak"] = benchmark::Counter(ops / (nuo_bench::peak_vec_ops_cpu() * 4),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

// kind: 0 no offsets, 1 ao, bo and a C offset per row, 2 alpha = 2 (temporary).
void gemm_i16(benchmark::State &state, int kind) {
  const nuo_int n = state.range(0);
  const auto a = fill<int16_t>(n * n), b = fill<int16_t>(n * n);
  std::vector<int32_t> c(size_t(n * n)), co(size_t(n), 3);
  const int16_t ao = kind == 1 ? 3 : 0, bo = kind == 1 ? -5 : 0;
  const float al = kind == 2 ? 2.0f : 1.0f, be = 0;
  for (auto _ : state) {
    nuo_blas_gemm_i16("N", "N", kind == 1 ? "C" : "N", &n, &n, &n, &al, a.data(), &n, &ao, b.data(), &n, &bo,
                      &be, c.data(), &n, co.data());
    benchmark::DoNotOptimize(c.data());
  }
  report(state, n);
}
void gemm_i8u8(benchmark::State &state, int kind) {
  const nuo_int n = state.range(0);
  const auto a = fill<int8_t>(n * n);
  const auto b = fill<uint8_t>(n * n);
  std::vector<int32_t> c(size_t(n * n)), co(size_t(n), 3);
  const int8_t ao = kind == 1 ? 3 : 0, bo = kind == 1 ? -5 : 0;
  const float al = kind == 2 ? 2.0f : 1.0f, be = 0;
  for (auto _ : state) {
    nuo_blas_gemm_i8u8("N", "N", kind == 1 ? "C" : "N", &n, &n, &n, &al, a.data(), &n, &ao, b.data(), &n, &bo,
                       &be, c.data(), &n, co.data());
    benchmark::DoNotOptimize(c.data());
  }
  report(state, n);
}
void sgemm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  const auto a = fill<float>(n * n), b = fill<float>(n * n);
  std::vector<float> c(static_cast<size_t>(n * n));
  const float al = 1, be = 0;
  for (auto _ : state) {
    nuo_blas_sgemm_internal("N", "N", &n, &n, &n, &al, a.data(), &n, b.data(), &n, &be, c.data(), &n);
    benchmark::DoNotOptimize(c.data());
  }
  report(state, n);
}

#define NUO_INT_SIZES ->Arg(64)->Arg(256)->Arg(1000)->Arg(2048)->Unit(benchmark::kMillisecond)
BENCHMARK_CAPTURE(gemm_i16, plain, 0) NUO_INT_SIZES;
BENCHMARK_CAPTURE(gemm_i16, offsets, 1) NUO_INT_SIZES;
BENCHMARK_CAPTURE(gemm_i16, temporary, 2) NUO_INT_SIZES;
BENCHMARK_CAPTURE(gemm_i8u8, plain, 0) NUO_INT_SIZES;
BENCHMARK_CAPTURE(gemm_i8u8, offsets, 1) NUO_INT_SIZES;
BENCHMARK_CAPTURE(gemm_i8u8, temporary, 2) NUO_INT_SIZES;
BENCHMARK(sgemm)->Arg(1000)->Arg(2048)->Unit(benchmark::kMillisecond);

void igemv8(benchmark::State &state) {
  const nuo_int m = state.range(0), k = state.range(0), inc = 1;
  const auto a = fill<uint8_t>(m * k), x = fill<uint8_t>(k);
  std::vector<int32_t> y(static_cast<size_t>(m));
  const float al = 1, be = 0;
  for (auto _ : state) {
    nuo_blas_igemv8(nullptr, nullptr, &m, &k, &al, a.data(), &k, nullptr, x.data(), nullptr, nullptr, &be,
                    y.data(), &inc, nullptr, 0);
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["bytes"] = benchmark::Counter(double(m * k), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(igemv8)->Arg(256)->Arg(2048);

void peak(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(peak)->Name("BM_PeakMulAdd128");

}  // namespace
