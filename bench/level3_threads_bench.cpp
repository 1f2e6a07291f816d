// Threaded level 3: dgemm, zgemm, dsyrk, dsymm, dtrmm and dtrsm with T
// threads against one thread in the same run, at n = 2000 (T = 1, 2 and the
// cores the process may run on) and n = 100 (T = 1, 2, 4 and the cores).
// Arguments: n, T. The counter "speedup" is the best one-thread time of the
// same routine and order seen so far in the run divided by this run's time,
// so each T > 1 case reads directly against its one-thread case; pin the
// run with taskset to the cores to be measured.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <complex>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "nuo/nuo_blas3.h"

namespace {

template <class T>
std::vector<T> filled(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<T> v(n);
  for (auto &x : v) {
    if constexpr (std::is_same_v<T, nuo_complex16>)
      x = T{u(rng), u(rng)};
    else
      x = T(u(rng));
  }
  return v;
}

// One-thread times per routine and order, the best seen in this run.
std::map<std::pair<std::string, int64_t>, double> &one_thread_times() {
  static std::map<std::pair<std::string, int64_t>, double> t;
  return t;
}

// Times `call` with the case's thread count and reports the speedup over the
// one-thread case of the same routine and order.
// `prepare` runs untimed before every call (it restores overwritten operands).
template <class Call, class Prepare>
void timed(benchmark::State &state, const std::string &name, double flops, Call call,
           Prepare prepare) {
  const int64_t n = state.range(0);
  const int threads = int(state.range(1));
  omp_set_num_threads(threads);
  double best = 1e300;
  for (auto _ : state) {
    prepare();
    const auto t0 = std::chrono::steady_clock::now();
    call();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, s);
    state.SetIterationTime(s);
  }
  auto &ones = one_thread_times();
  const auto key = std::make_pair(name, n);
  if (threads == 1) {
    auto it = ones.find(key);
    if (it == ones.end() || best < it->second) ones[key] = best;
  }
  auto it = ones.find(key);
  if (it != ones.end()) state.counters["speedup"] = it->second / best;
  state.counters["threads"] = threads;
  state.counters["flops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
  omp_set_num_threads(omp_get_num_procs());
}
template <class Call>
void timed(benchmark::State &state, const std::string &name, double flops, Call call) {
  timed(state, name, flops, call, [] {});
}

void BM_Dgemm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<double>(n * n, 1), b = filled<double>(n * n, 2), c = filled<double>(n * n, 3);
  const double alpha = 1, beta = 0.5;
  timed(state, "dgemm", 2.0 * n * n * n, [&] {
    dgemm("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
  });
}

void BM_Zgemm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<nuo_complex16>(n * n, 1), b = filled<nuo_complex16>(n * n, 2),
       c = filled<nuo_complex16>(n * n, 3);
  const nuo_complex16 alpha{1, 0.5}, beta{0.5, 0};
  timed(state, "zgemm", 8.0 * n * n * n, [&] {
    zgemm("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
  });
}

void BM_Dsyrk(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<double>(n * n, 1), c = filled<double>(n * n, 3);
  const double alpha = 1, beta = 0.5;
  timed(state, "dsyrk", 1.0 * n * n * n, [&] {
    dsyrk("L", "N", &n, &n, &alpha, a.data(), &n, &beta, c.data(), &n);
  });
}

void BM_Dsymm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<double>(n * n, 1), b = filled<double>(n * n, 2), c = filled<double>(n * n, 3);
  const double alpha = 1, beta = 0.5;
  timed(state, "dsymm", 2.0 * n * n * n, [&] {
    dsymm("L", "L", &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
  });
}

// A well-conditioned lower triangle.
std::vector<double> triangle(nuo_int n) {
  auto a = filled<double>(n * n, 4);
  for (nuo_int j = 0; j < n; ++j)
    for (nuo_int i = 0; i < n; ++i) a[i + j * n] = i == j ? 2.0 : a[i + j * n] / double(n);
  return a;
}

void BM_Dtrmm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  const auto a = triangle(n);
  const auto b0 = filled<double>(n * n, 2);
  auto b = b0;
  const double alpha = 1;
  timed(state, "dtrmm", 1.0 * n * n * n, [&] {
    dtrmm("L", "L", "N", "N", &n, &n, &alpha, a.data(), &n, b.data(), &n);
  }, [&] { b = b0; });
}

void BM_Dtrsm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  const auto a = triangle(n);
  const auto b0 = filled<double>(n * n, 2);
  auto b = b0;
  const double alpha = 1;
  timed(state, "dtrsm", 1.0 * n * n * n, [&] {
    dtrsm("L", "L", "N", "N", &n, &n, &alpha, a.data(), &n, b.data(), &n);
  }, [&] { b = b0; });
}

void thread_args(benchmark::internal::Benchmark *b) {
  const int cores = omp_get_num_procs();
  for (const auto &[n, counts] : {std::make_pair(2000, std::vector<int>{1, 2, cores}),
                                  std::make_pair(100, std::vector<int>{1, 2, 4, cores})}) {
    std::vector<int> ts = counts;
    std::sort(ts.begin(), ts.end());
    ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
    for (int t : ts) b->Args({n, t});
  }
}

#define NUO_THREADS_BENCH(fn) \
  BENCHMARK(fn)->Apply(thread_args)->UseManualTime()->Unit(benchmark::kMillisecond)
NUO_THREADS_BENCH(BM_Dgemm);
NUO_THREADS_BENCH(BM_Zgemm);
NUO_THREADS_BENCH(BM_Dsyrk);
NUO_THREADS_BENCH(BM_Dsymm);
NUO_THREADS_BENCH(BM_Dtrmm);
NUO_THREADS_BENCH(BM_Dtrsm);
#undef NUO_THREADS_BENCH

}  // namespace
