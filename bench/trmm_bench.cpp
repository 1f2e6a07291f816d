// Real triangular multiply: dtrmm/strmm over the sixteen option cases, the
// general multiply at 2000 for the ratio, the narrow right kernels on tall B,
// and the packed block kernels; rates as shares of the one-core peak.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench_peak.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/trmm/trmm.h"

namespace {

// Times the real triangular multiply at three depths: the full dtrmm/strmm calls, the right-side
// kernels for narrow B, and the packed block kernel, beside a general multiply and a peak loop.
// Operands come from filled and are built before the timed loop. ClobberMemory after each call
// forces the compiler to treat the results as written to memory. Rates go through report, except
// for the narrow kernels, which give nanoseconds per multiply-add.
void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

// The fixed seed makes the data repeat from run to run. Values are drawn as double and then
// narrowed, so float and double runs see the same sequence up to rounding.
template <class T>
std::vector<T> filled(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<T> v(n);
  for (auto &x : v) x = static_cast<T>(u(rng));
  return v;
}

// The flops argument is the work of one iteration; the counter flag multiplies it by the iteration
// count and divides by the time. 16 / sizeof(T) is the number of values in 128 bits: 2 for double,
// 4 for float.
template <class T>
void report(benchmark::State &state, double flops) {
  state.counters["flops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_share"] = benchmark::Counter(
      flops / nuo_bench::peak_flops(16 / sizeof(T)), benchmark::Counter::kIsIterationInvariantRate);
}

template <class T>
void BM_Gemm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<T>(n * n, 1), b = filled<T>(n * n, 2), c = filled<T>(n * n, 3);
  const T one = 1;
  for (auto _ : state) {
    // The test must be if constexpr: the discarded branch would pass pointers of the wrong type
    // and not compile.
    if constexpr (sizeof(T) == 8)
      nuo_blas_dgemm_internal("N", "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &one,
                              c.data(), &n);
    else
      nuo_blas_sgemm_internal("N", "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &one,
                              c.data(), &n);
    benchmark::ClobberMemory();
  }
  report<T>(state, 2.0 * n * n * n);
}
BENCHMARK(BM_Gemm<double>)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gemm<float>)->Arg(2000)->Unit(benchmark::kMillisecond);

// range(0): case index (side, uplo, trans, diag bits), range(1): m = n.
template <class T>
void BM_Trmm(benchmark::State &state) {
  const int cs = static_cast<int>(state.range(0));
  const nuo_int n = state.range(1);
  // Each bit of cs picks one letter, so cs = 10 (8 + 2) gives R, U, T, N. The trailing 0 makes
  // each array a C string, which the label needs.
  const char side[2] = {(cs & 8) ? 'R' : 'L', 0}, uplo[2] = {(cs & 4) ? 'L' : 'U', 0};
  const char trans[2] = {(cs & 2) ? 'T' : 'N', 0}, diag[2] = {(cs & 1) ? 'U' : 'N', 0};
  auto a = filled<T>(n * n, 4), b = filled<T>(n * n, 5);
  for (nuo_int i = 0; i < n; ++i) a[i + i * n] = T(1);  // keep B bounded
  const T alpha = T(1);
  for (auto _ : state) {
    if constexpr (sizeof(T) == 8)
      nuo_blas_dtrmm_internal(side, uplo, trans, diag, &n, &n, &alpha, a.data(), &n, b.data(), &n);
    else
      nuo_blas_strmm_internal(side, uplo, trans, diag, &n, &n, &alpha, a.data(), &n, b.data(), &n);
    benchmark::ClobberMemory();
  }
  // A triangle holds about n * n / 2 entries, each costing a multiply and an add per column of B,
  // hence n cubed in total.
  report<T>(state, 1.0 * n * n * n);
  state.SetLabel(std::string(side) + uplo + trans + diag);
}
void trmm_args(benchmark::internal::Benchmark *b) {
  for (int cs = 0; cs < 16; ++cs)
    for (int n : {64, 256, 1000, 2000, 4000}) b->Args({cs, n});
}
BENCHMARK(BM_Trmm<double>)->Apply(trmm_args)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Trmm<float>)->Apply(trmm_args)->Unit(benchmark::kMillisecond);

// Narrow right kernels, member nu, non-unit, alpha 0.5, m = 100000.
template <class T>
void BM_NarrowRight(benchmark::State &state) {
  const nuo_int n = state.range(0), m = 100000;
  auto a = filled<T>(n * n, 6), b = filled<T>(m * n, 7);
  const T alpha = T(0.5);
  for (auto _ : state) {
    if constexpr (sizeof(T) == 8)
      nuo_blas_dtrmm_right_nu("N", &m, &n, &alpha, a.data(), &n, b.data(), &m);
    else
      nuo_blas_strmm_right_nu("N", &m, &n, &alpha, a.data(), &n, b.data(), &m);
    benchmark::ClobberMemory();
  }
  // Each row of B needs n(n+1)/2 multiply-adds: 10 for n = 4, so 1,000,000 for the whole B.
  const double madds = double(m) * n * (n + 1) / 2;
  state.counters["ns_per_madd"] =
      benchmark::Counter(madds * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_NarrowRight<double>)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NarrowRight<float>)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);

// Packed block kernel, forward, order m, n columns.
void BM_PackedKernel(benchmark::State &state) {
  const nuo_int m = state.range(0), n = state.range(1);
  auto a = filled<double>(m * m, 8), b = filled<double>(m * n, 9);
  std::vector<double> packed(8 * (m / 4) * (m / 4) + 4 * (m / 4));
  // Packing stays outside the loop, so only the kernel is timed.
  nuo_blas_dtrmm_copy("U", "N", "N", &m, a.data(), &m, packed.data());
  const nuo_int unit = 0;
  for (auto _ : state) {
    nuo_blas_dtrmm_packed_kernel_fwd(&m, &n, packed.data(), nullptr, b.data(), &m, &unit);
    benchmark::ClobberMemory();
  }
  // Twice the m(m+1)/2 multiply-adds per column: 4,160,000 flops for m = 64, n = 1000.
  report<double>(state, 1.0 * m * (m + 1) * n);
}
BENCHMARK(BM_PackedKernel)->Args({64, 1000})->Args({32, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
