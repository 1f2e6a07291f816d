// Benchmarks of the complex triangular multiplies ctrmm and ztrmm against the
// same-precision general multiply at m = n = k = 2000 in the same run: whole
// calls by side and operation, the right narrow kernels (n = 1..8 at
// m = 10^4), the narrow-to-driver step n = 8 / n = 9, and the left block
// kernels (m = 1..8 at n = 1000). Rates are standard flop counts: 8*m*n*k for
// the general multiply, 4*order^2*other for a triangular multiply.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "blas/level3/ctrmm/ctrmm.h"
#include "blas/level3/gemm/gemm_drivers.h"

namespace {

// Maps a complex type to its general multiply, triangular multiply and narrow kernels, so each
// benchmark body serves both precisions. The general template has no body: using another type
// fails to compile.
template <class T>
struct Prec;
template <>
struct Prec<nuo_complex8> {
  static constexpr auto gemm = nuo_blas_cgemm_internal;
  static constexpr auto trmm = nuo_blas_ctrmm_internal;
  static constexpr auto right_nu = nuo_blas_ctrmm_right_nu;
  static constexpr auto right_cl = nuo_blas_ctrmm_right_cl;
  static constexpr auto left_nu = nuo_blas_ctrmm_left_nu;
  static constexpr auto left_tu = nuo_blas_ctrmm_left_tu;
};
template <>
struct Prec<nuo_complex16> {
  static constexpr auto gemm = nuo_blas_zgemm_internal;
  static constexpr auto trmm = nuo_blas_ztrmm_internal;
  static constexpr auto right_nu = nuo_blas_ztrmm_right_nu;
  static constexpr auto right_cl = nuo_blas_ztrmm_right_cl;
  static constexpr auto left_nu = nuo_blas_ztrmm_left_nu;
  static constexpr auto left_tu = nuo_blas_ztrmm_left_tu;
};

// The fixed seed gives the same operand on every run, and callers pass a different seed for each
// matrix.
template <class T>
std::vector<T> random_matrix(int64_t count, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> d(-1, 1);
  std::vector<T> v(static_cast<size_t>(count));
  // Draws are made in double and then converted, so both precisions consume the same random
  // sequence. Braces evaluate left to right, so the real part takes the first draw.
  for (T &e : v) e = T{decltype(e.real)(d(g)), decltype(e.real)(d(g))};
  return v;
}

// f is the count for one iteration; the library scales it by the iterations and divides by time.
void flops(benchmark::State &state, double f) {
  state.counters["flops"] = benchmark::Counter(f, benchmark::Counter::kIsIterationInvariantRate);
}

template <class T>
void BM_gemm(benchmark::State &state) {
  const int64_t n = state.range(0);
  auto a = random_matrix<T>(n * n, 1), b = random_matrix<T>(n * n, 2),
       c = random_matrix<T>(n * n, 3);
  // With beta = 1 the product is added to c, so c is read and written in each call.
  const T alpha{1, 0}, beta{1, 0};
  for (auto _ : state)
    Prec<T>::gemm("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
  flops(state, 8.0 * n * n * n);
}

// Whole calls: args (order and other dimension equal), side L or R, op N or C.
template <class T>
void BM_trmm(benchmark::State &state, const char *side, const char *op) {
  const int64_t n = state.range(0);
  // Both triangles of a are filled, but with "U" the multiply refers only to the upper one.
  auto a = random_matrix<T>(n * n, 4), b = random_matrix<T>(n * n, 5);
  const T alpha{0.5, 0.25};
  for (auto _ : state) {
    // b is input and output: each iteration multiplies the result of the one before, and no time
    // goes into restoring it.
    Prec<T>::trmm(side, "U", op, "N", &n, &n, &alpha, a.data(), &n, b.data(), &n);
    benchmark::DoNotOptimize(b.data());
  }
  // At n = 2000 this is 3.2e10, half of the 6.4e10 of BM_gemm, so equal rates mean half the time.
  flops(state, 4.0 * n * n * n);
}

// Side R with few columns (m rows): the narrow kernel up to 8, the driver at 9.
template <class T>
void BM_trmm_right_narrow(benchmark::State &state) {
  const int64_t m = 10000, n = state.range(0);
  auto a = random_matrix<T>(n * n, 6), b = random_matrix<T>(m * n, 7);
  const T alpha{0.5, 0.25};
  // The count below is n*(n+1)/2 triangle entries, diagonal included, for each of m rows: 360000
  // at n = 8 and 450000 at n = 9. A rate per multiply-add keeps the two sizes comparable.
  for (auto _ : state) {
    Prec<T>::trmm("R", "U", "N", "N", &m, &n, &alpha, a.data(), &n, b.data(), &m);
    benchmark::DoNotOptimize(b.data());
  }
  // Complex multiply-adds per call: m*n*(n+1)/2.
  state.counters["madd"] = benchmark::Counter(double(m) * n * (n + 1) / 2,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

template <class T>
void BM_right_kernel(benchmark::State &state, bool conj_lower) {
  const int64_t m = 10000, n = state.range(0);
  auto a = random_matrix<T>(n * n, 8), b = random_matrix<T>(m * n, 9);
  const T alpha{0.5, 0.25};
  // Calls the kernel directly, without going through trmm. The function chosen fixes the side and
  // triangle, which the call itself does not pass.
  auto k = conj_lower ? Prec<T>::right_cl : Prec<T>::right_nu;
  for (auto _ : state) {
    k("N", &m, &n, &alpha, a.data(), &n, b.data(), &m);
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["madd"] = benchmark::Counter(double(m) * n * (n + 1) / 2,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

template <class T>
void BM_left_kernel(benchmark::State &state, bool dot_form) {
  // The roles swap against the right kernels: m is now the order of a and the benchmark argument,
  // while n is the long dimension. At m = 8 the count is 1000*36 = 36000.
  const int64_t m = state.range(0), n = 1000;
  auto a = random_matrix<T>(m * m, 10), b = random_matrix<T>(m * n, 11);
  const T one{1, 0};
  auto k = dot_form ? Prec<T>::left_tu : Prec<T>::left_nu;
  for (auto _ : state) {
    k("N", &m, &n, &one, a.data(), &m, b.data(), &m);
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["madd"] = benchmark::Counter(double(n) * m * (m + 1) / 2,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

void whole_sizes(benchmark::internal::Benchmark *b) {
  // 2000 is the size BM_gemm runs at, so that point gives the direct comparison.
  for (int64_t n : {8, 64, 256, 1000, 2000, 2500}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_gemm, nuo_complex8)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_gemm, nuo_complex16)->Arg(2000)->Unit(benchmark::kMillisecond);
// DenseRange includes both ends, so this runs n = 8 and n = 9.
BENCHMARK_TEMPLATE(BM_trmm_right_narrow, nuo_complex8)->DenseRange(8, 9);
BENCHMARK_TEMPLATE(BM_trmm_right_narrow, nuo_complex16)->DenseRange(8, 9);

namespace {
// The initializer exists for its side effect: it registers the benchmarks during program start-up,
// and the stored 0 carries no information.
const int kRegistered = [] {
  // The registrations keep these pointers until the benchmarks run, long after this lambda
  // returns. That works because string literals live for the whole program; a pointer into tag
  // would not.
  const char *sides[2] = {"L", "R"}, *ops[2] = {"N", "C"};
  for (const char *s : sides)
    for (const char *o : ops) {
      const std::string tag = std::string(s) + o;
      // Yields names such as ctrmm/LN/2000, one for each size in whole_sizes.
      benchmark::RegisterBenchmark(("ctrmm/" + tag).c_str(), BM_trmm<nuo_complex8>, s, o)
          ->Apply(whole_sizes);
      benchmark::RegisterBenchmark(("ztrmm/" + tag).c_str(), BM_trmm<nuo_complex16>, s, o)
          ->Apply(whole_sizes);
    }
  benchmark::RegisterBenchmark("ctrmm_right_nu", BM_right_kernel<nuo_complex8>, false)->DenseRange(1, 8);
  benchmark::RegisterBenchmark("ctrmm_right_cl", BM_right_kernel<nuo_complex8>, true)->DenseRange(1, 8);
  benchmark::RegisterBenchmark("ztrmm_right_nu", BM_right_kernel<nuo_complex16>, false)->DenseRange(1, 8);
  benchmark::RegisterBenchmark("ztrmm_right_cl", BM_right_kernel<nuo_complex16>, true)->DenseRange(1, 8);
  // For the left kernels the range 1 to 8 is m; for the right kernels above it is n.
  benchmark::RegisterBenchmark("ctrmm_left_nu", BM_left_kernel<nuo_complex8>, false)->DenseRange(1, 8);
  benchmark::RegisterBenchmark("ctrmm_left_tu", BM_left_kernel<nuo_complex8>, true)->DenseRange(1, 8);
  benchmark::RegisterBenchmark("ztrmm_left_nu", BM_left_kernel<nuo_complex16>, false)->DenseRange(1, 8);
  benchmark::RegisterBenchmark("ztrmm_left_tu", BM_left_kernel<nuo_complex16>, true)->DenseRange(1, 8);
  return 0;
}();
}  // namespace
