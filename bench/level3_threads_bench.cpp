// Threaded level 3: dgemm, zgemm, dsyrk, dsymm, dtrmm and dtrsm with T
// threads against one thread in the same run, at n = 2000 (T = 1, 2 and the
// cores the process may run on) and n = 100 (T = 1, 2, 4 and the cores);
// strsm, ztrsm, ztrmm, zhemm and dsyr2k at n = 1000 (T = 1, 2 and the cores).
// Arguments: n, T. The counter "speedup" is the best one-thread time of the
// same routine and order seen so far in the run divided by this run's time,
// so each T > 1 case reads directly against its one-thread case; pin the
// run with taskset to the cores to be measured.
#include <benchmark/benchmark.h>
#include <omp.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <complex>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench_peak.h"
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
    else if constexpr (std::is_same_v<T, nuo_complex8>)
      x = T{float(u(rng)), float(u(rng))};
    else
      x = T(u(rng));
  }
  return v;
}

// Double flops per second per thread of the multiply-add loop run on
// `threads` threads at once: what the cores give right now. On a shared or
// virtual machine one core alone may run half as fast again as each of
// several busy ones, so a speedup over one thread is read against this.
double team_peak(int threads) {
  const int64_t iters = 300000;
  double worst = 0;
#pragma omp parallel num_threads(threads) reduction(max : worst)
  {
    const auto t0 = std::chrono::steady_clock::now();
    nuo_bench::peak_loop(iters);
    worst = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  return 2.0 * nuo_bench::kOpsPerIter * double(iters) / worst;
}

// Processor seconds used so far by all threads of the process.
double process_seconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  auto sec = [](const timeval &t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); };
  return sec(u.ru_utime) + sec(u.ru_stime);
}

// One-thread times per routine and order, the best seen in this run, with
// the one-thread loop rate measured around that call.
struct OneThread {
  double seconds, peak;
};
std::map<std::pair<std::string, int64_t>, OneThread> &one_thread_times() {
  static std::map<std::pair<std::string, int64_t>, OneThread> t;
  return t;
}

// Times `call` with the case's thread count and reports the speedup over the
// one-thread case of the same routine and order. Calls of a second or more
// also run the multiply-add loop on the same threads just before and after
// (untimed): "of_peak" is the call's rate as a share of the team's loop
// rate, and "scaling" the speedup divided by the loop's own speedup between
// the one-thread case and this one (1 when the call scales as the cores do).
// "busy" is the processor time of all threads over T times the wall time of
// the best call: below 1 by the time threads sleep waiting for work (with
// OMP_WAIT_POLICY=passive), whatever the speed of the cores.
// `prepare` runs untimed before every call (it restores overwritten operands).
template <class Call, class Prepare>
void timed(benchmark::State &state, const std::string &name, double flops, Call call,
           Prepare prepare) {
  const int64_t n = state.range(0);
  const int threads = int(state.range(1));
  const bool long_call = flops >= 4e9;
  omp_set_num_threads(threads);
  double best = 1e300, best_peak = 0, best_busy = 0;
  for (auto _ : state) {
    prepare();
    const double p0 = long_call ? team_peak(threads) : 0;
    const double c0 = process_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    call();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = process_seconds() - c0;
    const double p1 = long_call ? team_peak(threads) : 0;
    if (s < best) {
      best = s;
      best_peak = 0.5 * (p0 + p1);
      best_busy = cpu / (threads * s);
    }
    state.SetIterationTime(s);
  }
  auto &ones = one_thread_times();
  const auto key = std::make_pair(name, n);
  if (threads == 1) {
    auto it = ones.find(key);
    if (it == ones.end() || best < it->second.seconds) ones[key] = OneThread{best, best_peak};
  }
  auto it = ones.find(key);
  if (it != ones.end()) {
    state.counters["speedup"] = it->second.seconds / best;
    if (long_call && best_peak > 0 && it->second.peak > 0)
      state.counters["scaling"] =
          (it->second.seconds / best) / (threads * best_peak / it->second.peak);
  }
  if (long_call && best_peak > 0) state.counters["of_peak"] = flops / best / (threads * best_peak);
  if (long_call) state.counters["busy"] = best_busy;
  state.counters["threads"] = threads;
  state.counters["flops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
  omp_set_num_threads(omp_get_num_procs());
}
template <class Call>
void timed(benchmark::State &state, const std::string &name, double flops, Call call) {
  timed(state, name, flops, call, [] {});
}

// The machine's ceiling for the cases below: the multiply-add loop and a
// streaming pass (read one array, write another, 32 MiB each per thread) run
// on T threads at once. "per_thread" is the loop's double flops per thread,
// "stream_gbs" the bytes moved per second by the whole team.
void BM_PeakThreads(benchmark::State &state) {
  const int threads = int(state.range(0));
  const int64_t iters = 2000000;
  const double flops = 2.0 * nuo_bench::kOpsPerIter * double(iters);
  double per_thread = 0, per_cpu = 0;
  for (auto _ : state) {
    double worst = 0, worst_cpu = 0;
#pragma omp parallel num_threads(threads) reduction(max : worst, worst_cpu)
    {
      const double c0 = nuo_bench::thread_seconds();
      const auto t0 = std::chrono::steady_clock::now();
      nuo_bench::peak_loop(iters);
      worst = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      worst_cpu = nuo_bench::thread_seconds() - c0;
    }
    per_thread = std::max(per_thread, flops / worst);
    per_cpu = std::max(per_cpu, flops / worst_cpu);
    state.SetIterationTime(worst);
  }
  // The same rate in the threads' processor time: below the wall rate's
  // ceiling when the cores run slower with several busy, not when the
  // threads lose their cores to other work.
  state.counters["per_thread"] = per_thread;
  state.counters["per_thread_cpu"] = per_cpu;
  state.counters["threads"] = threads;
}

void BM_StreamThreads(benchmark::State &state) {
  const int threads = int(state.range(0));
  const size_t per = size_t(4) << 20;  // doubles per thread and array
  std::vector<double> src(per * threads, 1.0), dst(per * threads, 0.0);
  double best = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
#pragma omp parallel num_threads(threads)
    {
      const size_t lo = per * size_t(omp_get_thread_num());
      for (size_t i = lo; i < lo + per; ++i) dst[i] = 0.5 * src[i];
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    best = std::max(best, 16.0 * double(per) * threads / s * 1e-9);
    state.SetIterationTime(s);
  }
  benchmark::DoNotOptimize(dst.data());
  state.counters["stream_gbs"] = best;
  state.counters["threads"] = threads;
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
template <class T = double>
std::vector<T> triangle(nuo_int n) {
  auto a = filled<T>(n * n, 4);
  for (nuo_int j = 0; j < n; ++j)
    for (nuo_int i = 0; i < n; ++i) {
      T &x = a[i + j * n];
      if constexpr (std::is_same_v<T, nuo_complex16>)
        x = i == j ? T{2.0, 0.0} : T{x.real / double(n), x.imag / double(n)};
      else
        x = i == j ? T(2) : T(x / T(n));
    }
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

void BM_Strsm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  const auto a = triangle<float>(n);
  const auto b0 = filled<float>(n * n, 2);
  auto b = b0;
  const float alpha = 1;
  timed(state, "strsm", 1.0 * n * n * n, [&] {
    strsm("L", "L", "N", "N", &n, &n, &alpha, a.data(), &n, b.data(), &n);
  }, [&] { b = b0; });
}

void BM_Ztrsm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  const auto a = triangle<nuo_complex16>(n);
  const auto b0 = filled<nuo_complex16>(n * n, 2);
  auto b = b0;
  const nuo_complex16 alpha{1, 0};
  timed(state, "ztrsm", 4.0 * n * n * n, [&] {
    ztrsm("R", "L", "N", "N", &n, &n, &alpha, a.data(), &n, b.data(), &n);
  }, [&] { b = b0; });
}

void BM_Ztrmm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  const auto a = triangle<nuo_complex16>(n);
  const auto b0 = filled<nuo_complex16>(n * n, 2);
  auto b = b0;
  const nuo_complex16 alpha{1, 0.5};
  timed(state, "ztrmm", 4.0 * n * n * n, [&] {
    ztrmm("L", "U", "N", "N", &n, &n, &alpha, a.data(), &n, b.data(), &n);
  }, [&] { b = b0; });
}

void BM_Zhemm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<nuo_complex16>(n * n, 1), b = filled<nuo_complex16>(n * n, 2),
       c = filled<nuo_complex16>(n * n, 3);
  const nuo_complex16 alpha{1, 0.5}, beta{0.5, 0};
  timed(state, "zhemm", 8.0 * n * n * n, [&] {
    zhemm("L", "U", &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
  });
}

void BM_Dsyr2k(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<double>(n * n, 1), b = filled<double>(n * n, 2), c = filled<double>(n * n, 3);
  const double alpha = 1, beta = 0.5;
  timed(state, "dsyr2k", 2.0 * n * n * n, [&] {
    dsyr2k("U", "N", &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
  });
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

// The families that share out chunks or blocks of their own: n = 1000.
void family_args(benchmark::internal::Benchmark *b) {
  const int cores = omp_get_num_procs();
  std::vector<int> ts{1, 2, cores};
  std::sort(ts.begin(), ts.end());
  ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
  for (int t : ts) b->Args({1000, t});
}

void team_args(benchmark::internal::Benchmark *b) {
  const int cores = omp_get_num_procs();
  for (int t = 1; t <= cores; t *= 2) b->Arg(t);
  if ((cores & (cores - 1)) != 0) b->Arg(cores);
}
BENCHMARK(BM_PeakThreads)->Apply(team_args)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamThreads)->Apply(team_args)->UseManualTime()->Unit(benchmark::kMillisecond);

#define NUO_THREADS_BENCH(fn) \
  BENCHMARK(fn)->Apply(thread_args)->UseManualTime()->Unit(benchmark::kMillisecond)
NUO_THREADS_BENCH(BM_Dgemm);
NUO_THREADS_BENCH(BM_Zgemm);
NUO_THREADS_BENCH(BM_Dsyrk);
NUO_THREADS_BENCH(BM_Dsymm);
NUO_THREADS_BENCH(BM_Dtrmm);
NUO_THREADS_BENCH(BM_Dtrsm);
#undef NUO_THREADS_BENCH
#define NUO_FAMILY_BENCH(fn) \
  BENCHMARK(fn)->Apply(family_args)->UseManualTime()->Unit(benchmark::kMillisecond)
NUO_FAMILY_BENCH(BM_Strsm);
NUO_FAMILY_BENCH(BM_Ztrsm);
NUO_FAMILY_BENCH(BM_Ztrmm);
NUO_FAMILY_BENCH(BM_Zhemm);
NUO_FAMILY_BENCH(BM_Dsyr2k);
#undef NUO_FAMILY_BENCH

}  // namespace
