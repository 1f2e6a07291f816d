// Packed-triangular multiply against the triangular multiply on the same
// triangle in full storage: both sides, both triangles, N and T, both frame
// modes of the left side (flag 0x4 set: the inner driver packs; clear: own
// packing of the B panel), and the direct packed kernels at m = n = 64.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench_peak.h"
#include "blas/level3/trmm/tpmm.h"
#include "blas/level3/trmm/trmm.h"
#include "service/test_hooks.h"

namespace {

void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

template <class T>
std::vector<T> filled(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<T> v(n);
  for (auto &x : v) x = static_cast<T>(u(rng));
  return v;
}

// range(0): case bits (side 8, lower 4, transposed 2), range(1): m = n,
// range(2): 0 full storage, 1 packed, 2 packed with own packing forced.
template <class T>
void BM_Tri(benchmark::State &state) {
  const int cs = static_cast<int>(state.range(0));
  const nuo_int n = state.range(1);
  const int form = static_cast<int>(state.range(2));
  const char side[2] = {(cs & 8) ? 'R' : 'L', 0}, uplo[2] = {(cs & 4) ? 'L' : 'U', 0};
  const char trans[2] = {(cs & 2) ? 'T' : 'N', 0};
  auto a = filled<T>(n * n, 4), b = filled<T>(n * n, 5);
  const bool upper = !(cs & 4);
  std::vector<T> ap(n * (n + 1) / 2);
  for (nuo_int j = 0; j < n; ++j)
    for (nuo_int i = 0; i < n; ++i)
      if (upper ? i <= j : i >= j)
        ap[upper ? i + j * (j + 1) / 2 : i + j * (2 * n - j - 1) / 2] = a[i + j * n];
  const T alpha = T(1);
  NuoTestHooksReset reset;
  if (form == 2) nuo_test_force_gemm_flags(1, 0x40);
  for (auto _ : state) {
    if (form == 0) {
      if constexpr (sizeof(T) == 8)
        nuo_blas_dtrmm_internal(side, uplo, trans, "N", &n, &n, &alpha, a.data(), &n, b.data(), &n);
      else
        nuo_blas_strmm_internal(side, uplo, trans, "N", &n, &n, &alpha, a.data(), &n, b.data(), &n);
    } else {
      if constexpr (sizeof(T) == 8)
        nuo_blas_dtpmm_internal(side, uplo, trans, "N", &n, &n, &alpha, ap.data(), b.data(), &n);
      else
        nuo_blas_stpmm_internal(side, uplo, trans, "N", &n, &n, &alpha, ap.data(), b.data(), &n);
    }
    benchmark::ClobberMemory();
  }
  state.counters["flops"] =
      benchmark::Counter(1.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate);
  static const char *forms[3] = {"trmm", "tpmm", "tpmm-own-packing"};
  state.SetLabel(std::string(forms[form]) + " " + side + uplo + trans);
}
void tri_args(benchmark::internal::Benchmark *b) {
  for (int cs : {0, 2, 4, 6, 8, 10, 12, 14})
    for (int n : {64, 500, 2000, 4000})
      for (int form = 0; form < 3; ++form) {
        if (form == 2 && (cs & 8)) continue;  // own packing: left side only
        b->Args({cs, n, form});
      }
}
BENCHMARK(BM_Tri<double>)->Apply(tri_args)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tri<float>)->Apply(tri_args)->Unit(benchmark::kMillisecond);

// The direct kernels at m = n = 64.
template <class T>
void BM_Direct(benchmark::State &state) {
  const int cs = static_cast<int>(state.range(0));
  const nuo_int n = 64;
  const char side[2] = {(cs & 8) ? 'R' : 'L', 0}, uplo[2] = {(cs & 4) ? 'L' : 'U', 0};
  const char trans[2] = {(cs & 2) ? 'T' : 'N', 0};
  auto ap = filled<T>(n * (n + 1) / 2, 6), b = filled<T>(n * n, 7);
  const T alpha = T(1);
  for (auto _ : state) {
    if constexpr (sizeof(T) == 8)
      nuo_blas_dtpmm_kernel(side, uplo, trans, "N", &n, &n, &alpha, ap.data(), b.data(), &n);
    else
      nuo_blas_stpmm_kernel(side, uplo, trans, "N", &n, &n, &alpha, ap.data(), b.data(), &n);
    benchmark::ClobberMemory();
  }
  state.counters["flops"] =
      benchmark::Counter(1.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(std::string(side) + uplo + trans);
}
BENCHMARK(BM_Direct<double>)->DenseRange(0, 14, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Direct<float>)->DenseRange(0, 14, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
