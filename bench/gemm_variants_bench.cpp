// The multiplies beside the general multiply, each next to the path it is
// measured against in the same run: triangle-only against dgemm (half the
// flops), three-real against zgemm/cgemm, operand packing and the inner-
// dimension-one multiply against a plain copy, and the one-core peak.
// Run pinned to one core: taskset -c N ./gemm_variants_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "bench_peak.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/gemm/gemm_variants.h"

namespace {

// The generator is seeded afresh with 1 on every call, so runs are repeatable and arrays of the
// same type and count start out equal: a, b and c of a square multiply hold the same values.
// Filling also touches the memory before the timing starts.
template <class T>
std::vector<T> filled(int64_t count) {
  std::mt19937 g(1);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<T> v(static_cast<size_t>(count));
  for (auto &x : v) {
    if constexpr (!std::is_floating_point_v<T>)
      x = T{decltype(x.real)(u(g)), decltype(x.real)(u(g))};
    else
      x = T(u(g));
  }
  return v;
}

void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128);

void BM_Dgemm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<double>(n * n), b = filled<double>(n * n), c = filled<double>(n * n);
  // With beta 1 the product is added to C on every iteration, so C is read as well as written and
  // keeps growing through the run.
  const double alpha = 1, beta = 1;
  for (auto _ : state)
    nuo_blas_dgemm_internal("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta,
                            c.data(), &n);
  // The leading 2.0 makes the whole product a double, so n * n * n is not formed in integers. At n
  // = 1000 it is 2e9 per iteration.
  state.counters["flops"] = benchmark::Counter(2.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Dgemm)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Counted as n*n*k flops (the triangle's half of the square product).
void BM_DgemmTri(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<double>(n * n), b = filled<double>(n * n), c = filled<double>(n * n);
  const double alpha = 1, beta = 1;
  for (auto _ : state)
    nuo_blas_dgemm_tri_internal("U", "N", "N", &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta,
                                c.data(), &n);
  // A triangle with its diagonal has n(n+1)/2 elements of 2n flops each, n^3 + n^2 in total; the
  // small n^2 term is left out. An equal flops rate to BM_Dgemm therefore means half its time.
  state.counters["flops"] = benchmark::Counter(1.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DgemmTri)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Three picks the three-real or the general routine for the same operands. No flops counter is
// set, so the pair is to be compared by time at equal n.
template <class T, bool Three>
void complex_mul(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<T>(n * n), b = filled<T>(n * n), c = filled<T>(n * n);
  const T alpha{1, 0}, beta{1, 0};
  for (auto _ : state) {
    // The element size selects the precision at compile time. The test has to be constexpr: the
    // untaken branch would pass pointers of the wrong complex type and not compile.
    if constexpr (sizeof(T) == 16) {
      (Three ? nuo_blas_zgemm_3real_internal : nuo_blas_zgemm_internal)(
          "N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
    } else {
      (Three ? nuo_blas_cgemm_3real_internal : nuo_blas_cgemm_internal)(
          "N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
    }
  }
}
BENCHMARK(complex_mul<nuo_complex16, false>)->Name("BM_Zgemm")->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(complex_mul<nuo_complex16, true>)->Name("BM_Zgemm3Real")->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(complex_mul<nuo_complex8, false>)->Name("BM_Cgemm")->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(complex_mul<nuo_complex8, true>)->Name("BM_Cgemm3Real")->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Bytes read plus bytes written per second.
void set_bytes(benchmark::State &state, int64_t n) {
  // 8 bytes per double, n * n of them read and as many written: 64 MB per iteration at n = 2000.
  state.counters["bytes"] = benchmark::Counter(2.0 * 8 * n * n, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlainCopy(benchmark::State &state) {
  const int64_t n = state.range(0);
  auto a = filled<double>(n * n), d = filled<double>(n * n);
  for (auto _ : state) {
    // Copies column by column, 16000 bytes at a time for n = 2000, which is the reference for the
    // packing and vector benchmarks at the same size.
    for (int64_t j = 0; j < n; ++j) std::memcpy(d.data() + j * n, a.data() + j * n, 8 * n);
    benchmark::DoNotOptimize(d.data());
  }
  set_bytes(state, n);
}
BENCHMARK(BM_PlainCopy)->Arg(2000);

template <bool Trans>
void pack(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<double>(n * n), d = filled<double>(n * n);
  // An alpha other than 1 makes the packing scale the elements, so its distance from the plain
  // copy includes that multiplication.
  const double alpha = 1.5;
  for (auto _ : state)
    nuo_blas_dgemm_pack_internal("A", Trans ? "T" : "N", &n, &n, &n, &alpha, a.data(), &n,
                                 d.data(), &n);
  set_bytes(state, n);
}
BENCHMARK(pack<false>)->Name("BM_DgemmPackN")->Arg(2000);
BENCHMARK(pack<true>)->Name("BM_DgemmPackT")->Arg(2000);

// beta 1: C read and written once, the vectors stay in cache.
void BM_DgemmVecBeta1(benchmark::State &state) {
  const nuo_int n = state.range(0), one = 1;
  auto a = filled<double>(n), b = filled<double>(n), c = filled<double>(n * n);
  // The tiny alpha keeps C near its starting values however many iterations run, since the vector
  // entries are at most 1 in size and one update moves an element by no more than 1e-9.
  const double alpha = 1e-9, beta = 1;
  for (auto _ : state)
    nuo_blas_dgemm_vec_internal("N", "N", &n, &n, &alpha, a.data(), &one, b.data(), &one, &beta,
                                c.data(), &n);
  // Counts C alone; the two vectors add 32 kB to its 64 MB at n = 2000, too little to matter.
  set_bytes(state, n);
}
BENCHMARK(BM_DgemmVecBeta1)->Arg(2000);

}  // namespace
