// Tiny multiplies: the unrolled bodies at the sizes the drivers hand them.
#include <benchmark/benchmark.h>

#include <type_traits>
#include <vector>

#include "blas/level3/small_gemm/small_gemm.h"

namespace {

// A value of the element type; complex values get imaginary part im.
template <class T>
T val(double re, double im = 0.0) {
  if constexpr (std::is_class_v<T>) {
    using R = decltype(T{}.real);
    return T{R(re), R(im)};
  } else {
    return T(re);
  }
}

template <class T, auto Fn>
void BM_Tiny(benchmark::State &state) {
  const nuo_int m = state.range(0), n = m, k = state.range(1);
  const char *ta = state.range(2) ? "T" : "N";
  std::vector<T> a(m * k, val<T>(0.5, 0.125)), b(k * n, val<T>(0.25, -0.5)), c(m * n, val<T>(1.0));
  const T alpha = val<T>(0.75, 0.25), beta = val<T>(1.0);
  const nuo_int lda = state.range(2) ? k : m, ldb = k, ldc = m;
  for (auto _ : state) {
    Fn(ta, "N", &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc);
    benchmark::DoNotOptimize(c.data());
    benchmark::ClobberMemory();
  }
  const double flops = (std::is_class_v<T> ? 8.0 : 2.0) * m * n * k;
  state.counters["GFlops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate, benchmark::Counter::kIs1000);
}

void TinyArgs(benchmark::internal::Benchmark *b) {
  for (int t : {0, 1})
    for (int mk : {4, 8, 10}) b->Args({mk, mk, t});
}

BENCHMARK(BM_Tiny<double, nuo_blas_dgemm_tiny>)->Apply(TinyArgs);
BENCHMARK(BM_Tiny<float, nuo_blas_sgemm_tiny>)->Apply(TinyArgs);
BENCHMARK(BM_Tiny<nuo_complex8, nuo_blas_cgemm_tiny>)->Apply(TinyArgs);
BENCHMARK(BM_Tiny<nuo_complex16, nuo_blas_zgemm_tiny>)->Apply(TinyArgs);

}  // namespace
