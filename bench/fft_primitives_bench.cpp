// Signal-processing transforms: forward complex and real transforms in both
// precisions. Rate counter GFLOP/s = 5 n log2 n / time (the conventional
// figure for a complex transform; real transforms use the same formula so the
// two read side by side).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// One complex transform: its handle and arrays, every buffer touched and
// the transform run once so that page faults stay out of the timing.
template <class T>
struct ComplexRoad {
  using E = Entries<T>;
  void *handle = nullptr;
  T *work = nullptr, *x = nullptr, *y = nullptr;
  explicit ComplexRoad(int32_t n) {
    if (E::init_c(&handle, n, 8, 0, 0) != 0) {
      handle = nullptr;
      return;
    }
    int32_t wb = 0;
    E::bufsize_c(handle, &wb);
    work = static_cast<T *>(nuo_serv_malloc(wb, 64));
    x = static_cast<T *>(nuo_serv_malloc(int64_t{2} * n * sizeof(T), 64));
    y = static_cast<T *>(nuo_serv_malloc(int64_t{2} * n * sizeof(T), 64));
    for (int64_t i = 0; i < 2 * int64_t{n}; ++i) x[i] = static_cast<T>((i * 7919 % 1000) * 1e-3);
    std::memset(work, 0, static_cast<size_t>(wb));
    run();
  }
  ComplexRoad(const ComplexRoad &) = delete;
  ComplexRoad &operator=(const ComplexRoad &) = delete;
  ~ComplexRoad() {
    if (!handle) return;
    nuo_serv_free(y);
    nuo_serv_free(x);
    nuo_serv_free(work);
    E::free_c(handle);
  }
  void run() { E::fwd_c(x, y, handle, work); }
};

template <class T>
void BM_Complex(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  ComplexRoad<T> road(n);
  if (!road.handle) {
    state.SkipWithError("init failed");
    return;
  }
  for (auto _ : state) {
    road.run();
    benchmark::DoNotOptimize(road.y);
    benchmark::ClobberMemory();
  }
  set_rate(state, n);
}

// A long length against 4096 points of the same precision, timed one after
// the other in every iteration: one transform of n, then 4096-point
// transforms of about the same work, each call timed on its own. vs4096 is
// the ratio of their rates (5 n log2 n per second) from the least call
// times of the run, vs4096_med from the median ones. A core slowed by the
// host's load slows both alike, so the ratio holds better than that of two
// benchmarks run one after the other; the other cores' memory traffic still
// slows the long lengths alone (runs of the ratio differ by up to a fifth
// while it lasts: take the best of several). moves_vs4096 is the rate the
// long transform would have if it took only the time of its data movement:
// two copies of its array (x to a second array, that to a third; memcpy,
// timed in the same iteration), the traffic of its two passes over memory,
// again against 4096 points. vs4096 / moves_vs4096 is the share of the
// transform's time that the bare traffic of its passes would take.
template <class T>
void BM_ComplexVs4096(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  constexpr int32_t kRef = 4096;
  ComplexRoad<T> road(n), ref(kRef);
  if (!road.handle || !ref.handle) {
    state.SkipWithError("init failed");
    return;
  }
  const auto flops = [](double m) { return 5.0 * m * std::log2(m); };
  const int64_t calls = std::max<int64_t>(1, std::llround(flops(n) / flops(kRef)));
  const size_t bytes = size_t{2} * static_cast<size_t>(n) * sizeof(T);
  char *mid = static_cast<char *>(nuo_serv_malloc(static_cast<int64_t>(bytes), 64));
  char *far = static_cast<char *>(nuo_serv_malloc(static_cast<int64_t>(bytes), 64));
  std::memset(mid, 0, bytes);
  std::memset(far, 0, bytes);
  std::vector<double> tn, tr, tm;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    road.run();
    benchmark::ClobberMemory();
    tn.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    const auto t2 = Clock::now();
    std::memcpy(mid, road.x, bytes);
    benchmark::ClobberMemory();
    std::memcpy(far, mid, bytes);
    benchmark::ClobberMemory();
    tm.push_back(std::chrono::duration<double>(Clock::now() - t2).count());
    for (int64_t i = 0; i < calls; ++i) {
      const auto t1 = Clock::now();
      ref.run();
      benchmark::ClobberMemory();
      tr.push_back(std::chrono::duration<double>(Clock::now() - t1).count());
    }
  }
  nuo_serv_free(far);
  nuo_serv_free(mid);
  std::sort(tn.begin(), tn.end());
  std::sort(tr.begin(), tr.end());
  std::sort(tm.begin(), tm.end());
  const double rn = flops(n) / tn.front(), rr = flops(kRef) / tr.front();
  state.counters["GFLOP/s"] = rn * 1e-9;
  state.counters["vs4096"] = rn / rr;
  state.counters["vs4096_med"] = (flops(n) / tn[tn.size() / 2]) / (flops(kRef) / tr[tr.size() / 2]);
  state.counters["moves_vs4096"] = (flops(n) / tm.front()) / rr;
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
BENCHMARK_TEMPLATE(BM_ComplexVs4096, double)->Name("complex_d/vs4096")->Arg(1 << 16)->Arg(1 << 17)->Arg(1 << 18)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_ComplexVs4096, float)->Name("complex_s/vs4096")->Arg(1 << 16)->Arg(1 << 18)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_Real, double)->Name("real_d/pow2")->Apply(PowersOfTwo);
BENCHMARK_TEMPLATE(BM_Real, float)->Name("real_s/pow2")->Apply(PowersOfTwo);
BENCHMARK_TEMPLATE(BM_Complex, double)->Name("complex_d/smooth")->Apply(Smooth);
BENCHMARK_TEMPLATE(BM_Complex, float)->Name("complex_s/smooth")->Apply(Smooth);
BENCHMARK_TEMPLATE(BM_Complex, double)->Name("complex_d/prime")->Apply(Primes);
BENCHMARK_TEMPLATE(BM_Complex, float)->Name("complex_s/prime")->Apply(Primes);

}  // namespace
