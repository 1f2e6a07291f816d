// Interleaved LU without pivoting, the inverse from its factors and the
// Householder QR on one core: matrices per second, n = 2 ... 32, per precision
// and format, the vector path (format 181, native 181) and the lane path
// (format 181 with the class forced to a 256-bit one, and formats 182, 183) in
// the same run, with the interleaved Cholesky factorisation (double, vector
// path) and the peak loop BM_PeakMulAdd128 for ratios. Every iteration starts
// from a fresh copy of the batch, made outside the timed region.
//
// Run pinned: taskset -c N ./interleaved_factor_bench. nm = 10^5 where the
// batch stays below about 64 MB, fewer matrices beyond.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "bench_peak.h"
#include "nuo/nuo.h"
#include "service/test_hooks.h"

namespace {

template <class E>
struct Prec {
  using R = E;
  static constexpr int C = 1;
  static constexpr bool single = std::is_same_v<E, float>;
};
template <>
struct Prec<nuo_complex8> {
  using R = float;
  static constexpr int C = 2;
  static constexpr bool single = true;
};
template <>
struct Prec<nuo_complex16> {
  using R = double;
  static constexpr int C = 2;
  static constexpr bool single = false;
};

enum Routine { kGetrf, kGetri, kGeqrf };

template <class E>
void call(Routine r, int64_t n, E *a, E *tau, typename Prec<E>::R *w, int64_t lw, int32_t f, int64_t nm) {
  const int32_t lay = 102;
  nuo_int info;
#define NUO_BENCH_CALLS(x, T)                                                                       \
  if constexpr (std::is_same_v<E, T>) {                                                           \
    if (r == kGetrf) nuo_interleaved_##x##getrf_nopiv(&lay, &n, &n, a, &n, &info, &f, &nm);        \
    if (r == kGetri) nuo_interleaved_##x##getri_nopiv(&lay, &n, a, &n, w, &lw, &info, &f, &nm);    \
    if (r == kGeqrf) nuo_interleaved_##x##geqrf(&lay, &n, &n, a, &n, tau, w, &lw, &info, &f, &nm); \
  }
  NUO_BENCH_CALLS(s, float)
  NUO_BENCH_CALLS(d, double)
  NUO_BENCH_CALLS(c, nuo_complex8)
  NUO_BENCH_CALLS(z, nuo_complex16)
#undef NUO_BENCH_CALLS
}

int64_t batch_count(int64_t n, int64_t bytes_per_real, int C) {
  int64_t nm = 100000;
  while (nm * n * n * C * bytes_per_real > (int64_t(64) << 20)) nm /= 2;
  return nm;
}

// Args: n, format, path (0: vector path where the format is native, 1: the
// class forced to a 256-bit one, so format 181 takes the lane path).
template <class E, Routine RO>
void BM_Factor(benchmark::State &state) {
  using R = typename Prec<E>::R;
  constexpr int C = Prec<E>::C;
  const int64_t n = state.range(0);
  const int32_t f = int32_t(state.range(1));
  const int64_t L = Prec<E>::single ? nuo_interleaved_lanes_s(f) : nuo_interleaved_lanes_d(f);
  const int64_t nm = batch_count(n, sizeof(R), C), P = (nm + L - 1) / L;
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> d(-1, 1);
  std::vector<R> a0(size_t(P * L * n * n * C));
  for (auto &x : a0) x = R(d(g));
  for (int64_t p = 0; p < P; ++p)  // diagonally dominant: a stable LU
    for (int64_t i = 0; i < n; ++i)
      for (int64_t l = 0; l < L; ++l) a0[size_t(((p * n * n + i * n + i) * C) * L + l)] += R(n + 1);
  if (RO == kGetri) {  // the inverse starts from the factors
    std::vector<R> w;
    call<E>(kGetrf, n, reinterpret_cast<E *>(a0.data()), nullptr, w.data(), 0, f, nm);
  }
  std::vector<R> a = a0, tau(size_t(P * n * L * C)), w(size_t(n * L * C));
  if (state.range(2) != 0) nuo_test_force_cpu_class(1, 4);
  for (auto _ : state) {
    state.PauseTiming();
    a = a0;
    state.ResumeTiming();
    call<E>(RO, n, reinterpret_cast<E *>(a.data()), reinterpret_cast<E *>(tau.data()), w.data(),
            int64_t(w.size()), f, nm);
    benchmark::ClobberMemory();
  }
  nuo_test_force_cpu_class(0, 0);
  state.counters["matrices/s"] = benchmark::Counter(double(nm), benchmark::Counter::kIsIterationInvariantRate);
}

// The interleaved Cholesky factorisation on the same sizes (double, format 181).
void BM_Dpotrf(benchmark::State &state) {
  const int64_t n = state.range(0), L = 2, nm = batch_count(n, 8, 1), P = (nm + L - 1) / L;
  std::mt19937_64 g(9);
  std::uniform_real_distribution<double> d(-1, 1);
  std::vector<double> a0(size_t(P * L * n * n));
  for (int64_t p = 0; p < P; ++p)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i)
        for (int64_t l = 0; l < L; ++l) a0[size_t(((p * n + j) * n + i) * L + l)] = i == j ? double(n + 1) : 0.1 * d(g);
  std::vector<double> a = a0;
  const int32_t lay = 102, uplo = 122, f = 181;
  nuo_int info;
  for (auto _ : state) {
    state.PauseTiming();
    a = a0;
    state.ResumeTiming();
    nuo_interleaved_dpotrf(&lay, &uplo, &n, a.data(), &n, &info, &f, &nm);
    benchmark::ClobberMemory();
  }
  state.counters["matrices/s"] = benchmark::Counter(double(nm), benchmark::Counter::kIsIterationInvariantRate);
}

void Sizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {2, 4, 8, 16, 32}) {
    b->Args({n, 181, 0});
    b->Args({n, 181, 1});
    b->Args({n, 182, 0});
    b->Args({n, 183, 0});
  }
}

#define NUO_FACTOR_BENCH(E, RO, name) BENCHMARK(BM_Factor<E, RO>)->Name(name)->Apply(Sizes)->Unit(benchmark::kMillisecond);
NUO_FACTOR_BENCH(double, kGetrf, "BM_InterleavedDgetrfNopiv")
NUO_FACTOR_BENCH(double, kGetri, "BM_InterleavedDgetriNopiv")
NUO_FACTOR_BENCH(double, kGeqrf, "BM_InterleavedDgeqrf")
NUO_FACTOR_BENCH(float, kGetrf, "BM_InterleavedSgetrfNopiv")
NUO_FACTOR_BENCH(float, kGetri, "BM_InterleavedSgetriNopiv")
NUO_FACTOR_BENCH(float, kGeqrf, "BM_InterleavedSgeqrf")
NUO_FACTOR_BENCH(nuo_complex16, kGetrf, "BM_InterleavedZgetrfNopiv")
NUO_FACTOR_BENCH(nuo_complex16, kGetri, "BM_InterleavedZgetriNopiv")
NUO_FACTOR_BENCH(nuo_complex16, kGeqrf, "BM_InterleavedZgeqrf")
NUO_FACTOR_BENCH(nuo_complex8, kGetrf, "BM_InterleavedCgetrfNopiv")
NUO_FACTOR_BENCH(nuo_complex8, kGetri, "BM_InterleavedCgetriNopiv")
NUO_FACTOR_BENCH(nuo_complex8, kGeqrf, "BM_InterleavedCgeqrf")
#undef NUO_FACTOR_BENCH
BENCHMARK(BM_Dpotrf)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void PeakMulAdd128(benchmark::State &state) {
  const int64_t iters = 1000000;
  for (auto _ : state) nuo_bench::peak_loop(iters);
  state.counters["vec_ops"] =
      benchmark::Counter(56.0 * double(iters), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(PeakMulAdd128)->Name("BM_PeakMulAdd128")->Unit(benchmark::kMillisecond);

}  // namespace
