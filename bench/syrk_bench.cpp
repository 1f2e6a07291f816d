// Benchmarks of the rank-k updates: every member, both triangles and trans
// forms, n from 64 to 4000 with k = n and k = 64, the orders on both sides of
// the recursion levels' thresholds, the block workers alone (n = 96, k = 72
// and 512), and the general multiply of each precision at m = n = k = 2000 for
// the ratio. Counter "flops": useful floating-point operations per second
// (real rank-k n*n*k, complex 4*n*n*k; multiply 2*m*n*k and 8*m*n*k).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/syrk/syrk.h"

namespace {

// Times the rank-k updates twice over, through the full drivers and through the block workers
// called directly, with the general multiply as a yardstick. Driver and worker share one
// signature, so the same runner measures both and their rates compare directly. Registration
// happens in the initializer of kRegistered, which stores closures that the library later calls
// with n and k. Each run builds its own matrices from a fixed seed before timing begins.
template <class T>
struct El;
template <>
struct El<float> {
  // Only one triangle of C is computed, so an entry of the full n x n square averages half a
  // multiply and add per step of k, which makes one operation.
  static constexpr double flop = 1;
  static float make(double x) { return float(x); }
};
template <>
struct El<double> {
  static constexpr double flop = 1;
  static double make(double x) { return x; }
};
template <>
struct El<nuo_complex8> {
  // Half of the eight real operations in a complex multiply and add, for the same reason.
  static constexpr double flop = 4;
  static nuo_complex8 make(double x) { return {float(x), float(-0.5 * x)}; }
};
template <>
struct El<nuo_complex16> {
  static constexpr double flop = 4;
  static nuo_complex16 make(double x) { return {x, -0.5 * x}; }
};

// Reseeding on each call gives the driver and the worker identical input for the same n, k and
// trans.
template <class T>
std::vector<T> filled(int64_t count) {
  std::mt19937 g(42);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<T> v(static_cast<size_t>(count));
  for (auto &x : v) x = El<T>::make(u(g));
  return v;
}

// S types both alpha and beta: real for the Hermitian updates, the same as T for the symmetric
// ones.
template <class T, class S>
using Routine = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const S *,
                         const T *, const nuo_int *, const S *, T *, const nuo_int *);

template <class T, class S>
void run_rank_k(benchmark::State &state, Routine<T, S> fn, const char *uplo, const char *trans) {
  const nuo_int n = state.range(0), k = state.range(1);
  const bool notrans = *trans == 'N';
  // A is n x k when not transposed and k x n otherwise, and the leading dimension is its row
  // count. For n = 96 and k = 512 that is 96 or 512, with 49152 elements either way.
  const nuo_int lda = notrans ? n : k;
  const std::vector<T> a = filled<T>(int64_t(lda) * (notrans ? k : n));
  std::vector<T> c = filled<T>(int64_t(n) * n);
  // Beta is below one in magnitude, so C, which is updated in place on each iteration, stays
  // bounded.
  const S alpha = El<S>::make(0.5), beta = El<S>::make(0.25);
  for (auto _ : state) {
    fn(uplo, trans, &n, &k, &alpha, a.data(), &lda, &beta, c.data(), &n);
    benchmark::ClobberMemory();
  }
  // The count per call for n = 96 and k = 72 is 663552 in real arithmetic and four times that in
  // complex.
  state.counters["flops"] = benchmark::Counter(El<T>::flop * double(n) * double(n) * double(k),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

template <class T>
using Gemm = void (*)(const char *, const char *, const nuo_int *, const nuo_int *,
                      const nuo_int *, const T *, const T *, const nuo_int *, const T *,
                      const nuo_int *, const T *, T *, const nuo_int *);

template <class T>
void run_gemm(benchmark::State &state, Gemm<T> fn) {
  const nuo_int n = state.range(0);
  const std::vector<T> a = filled<T>(int64_t(n) * n), b = filled<T>(int64_t(n) * n);
  std::vector<T> c = filled<T>(int64_t(n) * n);
  const T alpha = El<T>::make(0.5), beta = El<T>::make(0.25);
  for (auto _ : state) {
    // N with T forms the product in the same shape as an untransposed rank-k update.
    fn("N", "T", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
    benchmark::ClobberMemory();
  }
  // The factor 2 undoes the halving in El, because the general multiply fills the whole of C: n =
  // 2000 counts 1.6e10 real operations against 8e9 for a rank-k update with k = n.
  state.counters["flops"] = benchmark::Counter(2 * El<T>::flop * double(n) * double(n) * double(n),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

// In each threshold pair n differs by one, so the work hardly changes: from 96 to 97 it grows by
// about 2 percent. A larger step in time points to the change of level.
void sizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {64, 256, 1000, 2000, 4000}) {
    b->Args({n, n});
    b->Args({n, 64});
  }
  // Thresholds of the levels: orders on both sides, k = 256.
  for (int64_t n : {96, 97, 247, 248, 499, 500, 800, 801, 2048, 2049})
    b->Args({n, 256});
  b->Unit(benchmark::kMillisecond);
}

template <class T, class S>
void register_member(const char *name, Routine<T, S> driver, Routine<T, S> worker,
                     const char *other) {
  for (const char *uplo : {"U", "L"})
    for (const char *trans : {"N", other}) {
      // The tag is shared so that BM_dsyrk/UN and BM_block_dsyrk/UN are easy to pair up.
      const std::string tag = std::string(name) + "/" + uplo + trans;
      benchmark::RegisterBenchmark(("BM_" + tag).c_str(),
                                   [=](benchmark::State &s) { run_rank_k<T, S>(s, driver, uplo, trans); })
          ->Apply(sizes);
      // The worker runs only at order 96, with a short and a long k, and reports in microseconds
      // because the smaller real case is well under a million operations.
      benchmark::RegisterBenchmark(("BM_block_" + tag).c_str(),
                                   [=](benchmark::State &s) { run_rank_k<T, S>(s, worker, uplo, trans); })
          ->Args({96, 72})
          ->Args({96, 512})
          ->Unit(benchmark::kMicrosecond);
    }
}

template <class T>
void register_gemm(const char *name, Gemm<T> fn) {
  benchmark::RegisterBenchmark(name, [=](benchmark::State &s) { run_gemm<T>(s, fn); })
      ->Arg(2000)
      ->Unit(benchmark::kMillisecond);
}

// Runs during static initialization, so the benchmarks are known before main starts.
const int kRegistered = [] {
  register_gemm<double>("BM_dgemm", nuo_blas_dgemm_internal);
  register_gemm<float>("BM_sgemm", nuo_blas_sgemm_internal);
  register_gemm<nuo_complex16>("BM_zgemm", nuo_blas_zgemm_internal);
  register_gemm<nuo_complex8>("BM_cgemm", nuo_blas_cgemm_internal);
  register_member<double, double>("dsyrk", nuo_blas_dsyrk_internal, nuo_blas_dsyrk_block, "T");
  register_member<float, float>("ssyrk", nuo_blas_ssyrk_internal, nuo_blas_ssyrk_block, "T");
  register_member<nuo_complex16, nuo_complex16>("zsyrk", nuo_blas_zsyrk_internal,
                                                nuo_blas_zsyrk_block, "T");
  register_member<nuo_complex8, nuo_complex8>("csyrk", nuo_blas_csyrk_internal,
                                              nuo_blas_csyrk_block, "T");
  // The Hermitian members use a real S, and C as their second trans form.
  register_member<nuo_complex16, double>("zherk", nuo_blas_zherk_internal, nuo_blas_zherk_block,
                                         "C");
  register_member<nuo_complex8, float>("cherk", nuo_blas_cherk_internal, nuo_blas_cherk_block,
                                       "C");
  return 0;
}();

}  // namespace
