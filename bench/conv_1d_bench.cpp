// Direct one-dimensional convolution and correlation: outputs per second and
// the share of the one-core peak, per data type and kind, for short, medium
// and long x (nx 3, 31, 255), in-cache and out-of-cache y (ny 10^3, 10^6),
// decimation 1 and 4, contiguous x and x with stride 2. Correlations take the
// lags where x lies wholly inside y; convolutions the matching outputs.
//
// pct_peak: flops (2 per real term, 8 per complex term) against the peak
// mulpd/addpd rate of BM_PeakMulAdd128 times the lanes of the working precision
// (2 for d, sd, z, cz; 4 for s and c), both measured in thread processor time
// (the machine may be shared).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "bench_peak.h"
#include "conv/conv.h"

namespace {

using nuo_bench::peak_vec_ops_cpu;
void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

template <class E>
E value(int i) {
  const int a = (i * 37 % 101) - 50, b = (i * 11 % 31) - 15;
  if constexpr (std::is_same_v<E, nuo_complex16>)
    return E{a / 64.0, b / 64.0};
  else if constexpr (std::is_same_v<E, nuo_complex8>)
    return E{a / 64.0f, b / 64.0f};
  else
    return E(a) / E(64);
}

template <class E>
using Routine = int32_t (*)(const E *, int32_t, const E *, int32_t, E *, int32_t, int32_t, int32_t,
                            int32_t, int32_t, int32_t);

// lanes: of the working precision; flops per term.
template <class E>
void run(benchmark::State &state, Routine<E> routine, bool corr, int lanes, int flops_per_term) {
  const int32_t nx = int32_t(state.range(0)), ny = int32_t(state.range(1));
  const int32_t dec = int32_t(state.range(2)), incx = int32_t(state.range(3));
  const int32_t nz = (ny - nx) / dec + 1;
  const int32_t start = corr ? 0 : nx - 1;
  std::vector<E> x(static_cast<size_t>(nx) * incx), y(static_cast<size_t>(ny)),
      z(static_cast<size_t>(nz));
  for (size_t i = 0; i < x.size(); ++i) x[i] = value<E>(int(i));
  for (size_t i = 0; i < y.size(); ++i) y[i] = value<E>(int(i) + 5);
  double seconds = 0;
  for (auto _ : state) {
    const double t0 = nuo_bench::thread_seconds();
    const int32_t st = routine(x.data(), incx, y.data(), 1, z.data(), 1, nx, ny, start, nz, dec);
    benchmark::DoNotOptimize(st);
    benchmark::ClobberMemory();
    seconds += nuo_bench::thread_seconds() - t0;
  }
  const double iters = double(state.iterations());
  state.counters["outputs"] =
      benchmark::Counter(double(nz), benchmark::Counter::kIsIterationInvariantRate);
  const double flops = double(nz) * nx * flops_per_term * iters;
  state.counters["pct_peak"] = 100.0 * flops / seconds / (peak_vec_ops_cpu() * lanes);
}

template <class E>
void add(const char *name, Routine<E> routine, bool corr, int lanes, int flops_per_term) {
  for (int64_t nx : {3, 31, 255})
    for (int64_t ny : {1000, 1000000})
      for (int64_t dec : {1, 4})
        for (int64_t incx : {1, 2})
          benchmark::RegisterBenchmark(
              name, [=](benchmark::State &s) { run<E>(s, routine, corr, lanes, flops_per_term); })
              ->Args({nx, ny, dec, incx})
              ->ArgNames({"nx", "ny", "dec", "incx"})
              ->Unit(benchmark::kMicrosecond);
}

const int kRegistered = [] {
  add<double>("corr_1d_d", nuo_cc_corr_1d_d, true, 2, 2);
  add<double>("conv_1d_d", nuo_cc_conv_1d_d, false, 2, 2);
  add<float>("corr_1d_sd", nuo_cc_corr_1d_sd, true, 2, 2);
  add<float>("conv_1d_sd", nuo_cc_conv_1d_sd, false, 2, 2);
  add<float>("corr_1d_s", nuo_cc_corr_1d_s, true, 4, 2);
  add<float>("conv_1d_s", nuo_cc_conv_1d_s, false, 4, 2);
  add<nuo_complex16>("corr_1d_z", nuo_cc_corr_1d_z, true, 2, 8);
  add<nuo_complex16>("conv_1d_z", nuo_cc_conv_1d_z, false, 2, 8);
  add<nuo_complex8>("corr_1d_cz", nuo_cc_corr_1d_cz, true, 2, 8);
  add<nuo_complex8>("conv_1d_cz", nuo_cc_conv_1d_cz, false, 2, 8);
  add<nuo_complex8>("corr_1d_c", nuo_cc_corr_1d_c, true, 4, 8);
  add<nuo_complex8>("conv_1d_c", nuo_cc_conv_1d_c, false, 4, 8);
  return 0;
}();

}  // namespace

namespace {

// The full linear convolution on each road, na = nb: the crossover of the
// automatic choice.
template <class T>
void full_road(benchmark::State &state,
               int32_t (*full)(const T *, int32_t, const T *, int32_t, T *, int32_t)) {
  const int32_t n = int32_t(state.range(0)), road = int32_t(state.range(1));
  std::vector<T> a(static_cast<size_t>(n)), b(static_cast<size_t>(n)),
      out(static_cast<size_t>(2 * n - 1));
  for (int32_t i = 0; i < n; ++i) a[size_t(i)] = b[size_t(n - 1 - i)] = value<T>(i);
  double seconds = 0;
  for (auto _ : state) {
    const double t0 = nuo_bench::thread_seconds();
    benchmark::DoNotOptimize(full(a.data(), n, b.data(), n, out.data(), road));
    benchmark::ClobberMemory();
    seconds += nuo_bench::thread_seconds() - t0;
  }
  state.counters["us_cpu"] = 1e6 * seconds / double(state.iterations());
}

const int kRoads = [] {
  for (int64_t n = 8; n <= 8192; n *= 2)
    for (int64_t road : {1, 2}) {
      benchmark::RegisterBenchmark(
          "full_conv_d", [](benchmark::State &s) { full_road<double>(s, nuo_cc_full_conv_road_d); })
          ->Args({n, road})
          ->ArgNames({"n", "road"});
      benchmark::RegisterBenchmark(
          "full_conv_s", [](benchmark::State &s) { full_road<float>(s, nuo_cc_full_conv_road_s); })
          ->Args({n, road})
          ->ArgNames({"n", "road"});
    }
  return 0;
}();

}  // namespace
