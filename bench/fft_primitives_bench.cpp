// Signal-processing transforms: forward complex and real transforms in both
// precisions. Rate counter GFLOP/s = 5 n log2 n / time (the conventional
// figure for a complex transform; real transforms use the same formula so the
// two read side by side).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_peak.h"
#include "dft/primitives/fft_primitives.h"
#include "service/service.h"

namespace {

// The one-core peak of 128-bit multiply plus add: the reference of the rates.
void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

template <class T>
struct Entries;
template <>
struct Entries<double> {
  static constexpr auto init_c = nuo_zrt_dft_init_c_d;
  static constexpr auto bufsize_c = nuo_zrt_dft_bufsize_c_d;
  static constexpr auto fwd_c = nuo_zrt_dft_fwd_c_d;
  static constexpr auto free_c = nuo_zrt_dft_free_c_d;
  static constexpr auto init_r = nuo_zrt_dft_init_r_d;
  static constexpr auto bufsize_r = nuo_zrt_dft_bufsize_r_d;
  static constexpr auto fwd_r = nuo_zrt_dft_fwd_r_pack56_d;
  static constexpr auto free_r = nuo_zrt_dft_free_r_d;
};
template <>
struct Entries<float> {
  static constexpr auto init_c = nuo_zrt_dft_init_c_s;
  static constexpr auto bufsize_c = nuo_zrt_dft_bufsize_c_s;
  static constexpr auto fwd_c = nuo_zrt_dft_fwd_c_s;
  static constexpr auto free_c = nuo_zrt_dft_free_c_s;
  static constexpr auto init_r = nuo_zrt_dft_init_r_s;
  static constexpr auto bufsize_r = nuo_zrt_dft_bufsize_r_s;
  static constexpr auto fwd_r = nuo_zrt_dft_fwd_r_pack56_s;
  static constexpr auto free_r = nuo_zrt_dft_free_r_s;
};

void set_rate(benchmark::State &state, int64_t n) {
  const double flops = 5.0 * static_cast<double>(n) * std::log2(static_cast<double>(n));
  state.counters["GFLOP/s"] =
      benchmark::Counter(flops * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
}

template <class T>
void BM_Complex(benchmark::State &state) {
  using E = Entries<T>;
  const int32_t n = static_cast<int32_t>(state.range(0));
  void *handle = nullptr;
  if (E::init_c(&handle, n, 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  int32_t wb = 0;
  E::bufsize_c(handle, &wb);
  T *work = static_cast<T *>(nuo_serv_malloc(wb, 64));
  T *x = static_cast<T *>(nuo_serv_malloc(int64_t{2} * n * sizeof(T), 64));
  T *y = static_cast<T *>(nuo_serv_malloc(int64_t{2} * n * sizeof(T), 64));
  for (int64_t i = 0; i < 2 * int64_t{n}; ++i) x[i] = static_cast<T>((i * 7919 % 1000) * 1e-3);
  // Touch every buffer once so that page faults stay out of the timing.
  std::memset(work, 0, static_cast<size_t>(wb));
  E::fwd_c(x, y, handle, work);
  for (auto _ : state) {
    E::fwd_c(x, y, handle, work);
    benchmark::DoNotOptimize(y);
    benchmark::ClobberMemory();
  }
  set_rate(state, n);
  nuo_serv_free(y);
  nuo_serv_free(x);
  nuo_serv_free(work);
  E::free_c(handle);
}

template <class T>
void BM_Real(benchmark::State &state) {
  using E = Entries<T>;
  const int32_t n = static_cast<int32_t>(state.range(0));
  void *handle = nullptr;
  if (E::init_r(&handle, n, 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  int32_t wb = 0;
  E::bufsize_r(handle, &wb);
  T *work = static_cast<T *>(nuo_serv_malloc(wb, 64));
  T *x = static_cast<T *>(nuo_serv_malloc(int64_t{n} * sizeof(T), 64));
  T *y = static_cast<T *>(nuo_serv_malloc((int64_t{n} + 2) * sizeof(T), 64));
  for (int64_t i = 0; i < n; ++i) x[i] = static_cast<T>((i * 7919 % 1000) * 1e-3);
  std::memset(work, 0, static_cast<size_t>(wb));
  E::fwd_r(x, y, handle, work);
  for (auto _ : state) {
    E::fwd_r(x, y, handle, work);
    benchmark::DoNotOptimize(y);
    benchmark::ClobberMemory();
  }
  set_rate(state, n);
  nuo_serv_free(y);
  nuo_serv_free(x);
  nuo_serv_free(work);
  E::free_r(handle);
}

void PowersOfTwo(benchmark::internal::Benchmark *b) {
  for (int e = 3; e <= 22; ++e) b->Arg(int64_t{1} << e);
}
// 13-smooth lengths that are not powers of two.
void Smooth(benchmark::internal::Benchmark *b) {
  for (int64_t n : {60, 384, 1000, 1001, 2310, 4095, 10000, 30030, 100000, 196608, 360360, 1000000})
    b->Arg(n);
}
// Primes (Bluestein) and products of two large primes.
void Primes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {127, 257, 1021, 4099, 65537, 1000003, 1022117}) b->Arg(n);
}

BENCHMARK_TEMPLATE(BM_Complex, double)->Name("complex_d/pow2")->Apply(PowersOfTwo);
BENCHMARK_TEMPLATE(BM_Complex, float)->Name("complex_s/pow2")->Apply(PowersOfTwo);
BENCHMARK_TEMPLATE(BM_Real, double)->Name("real_d/pow2")->Apply(PowersOfTwo);
BENCHMARK_TEMPLATE(BM_Real, float)->Name("real_s/pow2")->Apply(PowersOfTwo);
BENCHMARK_TEMPLATE(BM_Complex, double)->Name("complex_d/smooth")->Apply(Smooth);
BENCHMARK_TEMPLATE(BM_Complex, float)->Name("complex_s/smooth")->Apply(Smooth);
BENCHMARK_TEMPLATE(BM_Complex, double)->Name("complex_d/prime")->Apply(Primes);
BENCHMARK_TEMPLATE(BM_Complex, float)->Name("complex_s/prime")->Apply(Primes);

}  // namespace
