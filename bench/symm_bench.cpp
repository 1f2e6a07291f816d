// Benchmarks of the symmetric and Hermitian multiplies and the rank-2k
// updates: every member, both sides (multiplies) or triangles and trans forms
// (rank-2k), n from 64 to 4000 (m = n; rank-2k k = n), and the general
// multiply of each precision at m = n = k = 2000 for the ratio. Counter
// "flops": useful floating-point operations per second (real 2*m*m*n or
// 2*n*n*k, complex four times that).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/symm/symm.h"

namespace {

// Times the symmetric and Hermitian multiplies and the rank-2k updates next to the general
// multiply, and reports a flop rate for each. El supplies what differs between the element types,
// so one runner per routine shape serves each precision. The register functions bind a routine and
// its option letters into a closure, and the initializer of kRegistered calls them while static
// objects are being set up. The library later runs each closure with a size, and the runner
// allocates and fills its matrices before the timed loop starts.
template <class T>
struct El;
template <>
struct El<float> {
  // Operations per inner step, one multiply and one add; the runners scale it by the product of
  // the three dimensions.
  static constexpr double flop = 2;
  static float make(double x) { return float(x); }
};
template <>
struct El<double> {
  static constexpr double flop = 2;
  static double make(double x) { return x; }
};
template <>
struct El<nuo_complex8> {
  // A complex multiply and add costs four real multiplies and four real adds.
  static constexpr double flop = 8;
  // A nonzero imaginary part keeps alpha and beta from being purely real where they are complex:
  // make(0.5) is 0.5 + 0.25i.
  static nuo_complex8 make(double x) { return {float(x), float(0.5 * x)}; }
};
template <>
struct El<nuo_complex16> {
  static constexpr double flop = 8;
  static nuo_complex16 make(double x) { return {x, 0.5 * x}; }
};

// The generator is seeded anew on each call, so every run sees the same data, and two calls with
// the same type and count return equal matrices.
template <class T>
std::vector<T> filled(int64_t count) {
  std::mt19937 g(7);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<T> v(static_cast<size_t>(count));
  for (auto &x : v) x = El<T>::make(u(g));
  return v;
}

template <class T>
using Symm = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const T *,
                      const T *, const nuo_int *, const T *, const nuo_int *, const T *, T *,
                      const nuo_int *);
// S is the type of beta alone. The Hermitian updates take a real beta beside a complex alpha,
// while the symmetric ones use T for both.
template <class T, class S>
using Syr2k = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const T *,
                       const T *, const nuo_int *, const T *, const nuo_int *, const S *, T *,
                       const nuo_int *);
template <class T>
using Gemm = void (*)(const char *, const char *, const nuo_int *, const nuo_int *,
                      const nuo_int *, const T *, const T *, const nuo_int *, const T *,
                      const nuo_int *, const T *, T *, const nuo_int *);

// Passing n for both dimensions makes A n x n on either side, so one allocation and one flop count
// fit all four side and triangle pairs.
template <class T>
void run_symm(benchmark::State &state, Symm<T> fn, const char *side, const char *uplo) {
  const nuo_int n = state.range(0);
  const std::vector<T> a = filled<T>(int64_t(n) * n), b = filled<T>(int64_t(n) * n);
  std::vector<T> c = filled<T>(int64_t(n) * n);
  // C is never refilled, so each call works on the result of the last one. Beta is below one in
  // magnitude, which makes C settle instead of growing with the number of iterations.
  const T alpha = El<T>::make(0.5), beta = El<T>::make(0.25);
  for (auto _ : state) {
    fn(side, uplo, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
    benchmark::ClobberMemory();
  }
  // The library multiplies this per-call count by the iterations and divides by the elapsed time.
  // For n = 1000 one call counts 2e9 operations in real and 8e9 in complex arithmetic.
  state.counters["flops"] = benchmark::Counter(El<T>::flop * double(n) * double(n) * double(n),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

// With k equal to n, A and B are square, so the leading dimension n is right for both trans forms.
template <class T, class S>
void run_syr2k(benchmark::State &state, Syr2k<T, S> fn, const char *uplo, const char *trans) {
  const nuo_int n = state.range(0);
  const std::vector<T> a = filled<T>(int64_t(n) * n), b = filled<T>(int64_t(n) * n);
  std::vector<T> c = filled<T>(int64_t(n) * n);
  const T alpha = El<T>::make(0.5);
  const S beta = El<S>::make(0.25);
  for (auto _ : state) {
    fn(uplo, trans, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
    benchmark::ClobberMemory();
  }
  state.counters["flops"] = benchmark::Counter(El<T>::flop * double(n) * double(n) * double(n),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

template <class T>
void run_gemm(benchmark::State &state, Gemm<T> fn) {
  const nuo_int n = state.range(0);
  const std::vector<T> a = filled<T>(int64_t(n) * n), b = filled<T>(int64_t(n) * n);
  std::vector<T> c = filled<T>(int64_t(n) * n);
  const T alpha = El<T>::make(0.5), beta = El<T>::make(0.25);
  for (auto _ : state) {
    fn("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
    benchmark::ClobberMemory();
  }
  state.counters["flops"] = benchmark::Counter(El<T>::flop * double(n) * double(n) * double(n),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

// The general multiply on the panel shapes the rank-2k strips hand it
// (transa N, transb T): nb x (n - j0) (upper) and (n - j0) x nb (lower).
template <class T>
void run_gemm_panel(benchmark::State &state, Gemm<T> fn) {
  // B is passed transposed, so it is stored as n x k with leading dimension n, while A is m x k
  // with leading dimension m.
  const nuo_int m = state.range(0), n = state.range(1), k = state.range(2);
  const std::vector<T> a = filled<T>(int64_t(m) * k), b = filled<T>(int64_t(n) * k);
  std::vector<T> c = filled<T>(int64_t(m) * n);
  // Beta is one so that the product is added to C, as when an update is built up strip by strip.
  const T alpha = El<T>::make(0.5), one = El<T>::make(1.0);
  for (auto _ : state) {
    fn("N", "T", &m, &n, &k, &alpha, a.data(), &m, b.data(), &n, &one, c.data(), &m);
    benchmark::ClobberMemory();
  }
  state.counters["flops"] = benchmark::Counter(El<T>::flop * double(m) * double(n) * double(k),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

// The largest order needs three 4000 x 4000 matrices at once, 768 MB in double complex.
void sizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {64, 256, 257, 1000, 2000, 4000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

// The closure runs long after this function has returned, so it must capture by value; the
// captured side and uplo point to string literals, which outlive it. Names come out as
// BM_dsymm/LU, with the size appended by the library.
template <class T>
void register_symm(const char *name, Symm<T> fn) {
  for (const char *side : {"L", "R"})
    for (const char *uplo : {"U", "L"})
      benchmark::RegisterBenchmark((std::string("BM_") + name + "/" + side + uplo).c_str(),
                                   [=](benchmark::State &s) { run_symm<T>(s, fn, side, uplo); })
          ->Apply(sizes);
}

// The caller supplies the second trans letter, since it is T for the symmetric updates and C for
// the Hermitian ones.
template <class T, class S>
void register_syr2k(const char *name, Syr2k<T, S> fn, const char *other) {
  for (const char *uplo : {"U", "L"})
    for (const char *trans : {"N", other})
      benchmark::RegisterBenchmark((std::string("BM_") + name + "/" + uplo + trans).c_str(),
                                   [=](benchmark::State &s) { run_syr2k<T, S>(s, fn, uplo, trans); })
          ->Apply(sizes);
}

template <class T>
void register_gemm(const char *name, Gemm<T> fn) {
  benchmark::RegisterBenchmark(name, [=](benchmark::State &s) { run_gemm<T>(s, fn); })
      ->Arg(2000)
      ->Unit(benchmark::kMillisecond);
}

// The value is unused; the initializer exists for its side effect of registering everything before
// main starts.
const int kRegistered = [] {
  register_gemm<double>("BM_dgemm", nuo_blas_dgemm_internal);
  register_gemm<float>("BM_sgemm", nuo_blas_sgemm_internal);
  register_gemm<nuo_complex16>("BM_zgemm", nuo_blas_zgemm_internal);
  register_gemm<nuo_complex8>("BM_cgemm", nuo_blas_cgemm_internal);
  // Both shapes split order 2000 after a strip of 128, leaving 1872. Their flop counts are equal,
  // 2 * 128 * 1872 * 2000, or about 0.96e9, so the rates show the effect of shape alone.
  benchmark::RegisterBenchmark("BM_dgemm_panel", [](benchmark::State &s) {
    run_gemm_panel<double>(s, nuo_blas_dgemm_internal);
  })->Args({128, 1872, 2000})->Args({1872, 128, 2000})->Unit(benchmark::kMillisecond);
  // The complex strip is 64 wide, which leaves 1936 of 2000.
  benchmark::RegisterBenchmark("BM_zgemm_panel", [](benchmark::State &s) {
    run_gemm_panel<nuo_complex16>(s, nuo_blas_zgemm_internal);
  })->Args({64, 1936, 2000})->Args({1936, 64, 2000})->Unit(benchmark::kMillisecond);
  register_symm<double>("dsymm", nuo_blas_dsymm_internal);
  register_symm<float>("ssymm", nuo_blas_ssymm_internal);
  register_symm<nuo_complex16>("zsymm", nuo_blas_zsymm_internal);
  register_symm<nuo_complex8>("csymm", nuo_blas_csymm_internal);
  register_symm<nuo_complex16>("zhemm", nuo_blas_zhemm_internal);
  register_symm<nuo_complex8>("chemm", nuo_blas_chemm_internal);
  register_syr2k<double, double>("dsyr2k", nuo_blas_dsyr2k_internal, "T");
  register_syr2k<float, float>("ssyr2k", nuo_blas_ssyr2k_internal, "T");
  register_syr2k<nuo_complex16, nuo_complex16>("zsyr2k", nuo_blas_zsyr2k_internal, "T");
  register_syr2k<nuo_complex8, nuo_complex8>("csyr2k", nuo_blas_csyr2k_internal, "T");
  register_syr2k<nuo_complex16, double>("zher2k", nuo_blas_zher2k_internal, "C");
  register_syr2k<nuo_complex8, float>("cher2k", nuo_blas_cher2k_internal, "C");
  return 0;
}();

}  // namespace
