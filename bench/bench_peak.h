// The one-core peak of 128-bit multiply plus add (the loop of
// gemm_core_bench.cpp), for benchmarks that report their rate as a share of
// it. Header-only; each benchmark program includes it once.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>

namespace nuo_bench {

#define NUO_BENCH_PEAK_BLOCK2                                                 \
  "mulpd %%xmm14,%%xmm0\n addpd %%xmm15,%%xmm1\n mulpd %%xmm14,%%xmm2\n"      \
  "addpd %%xmm15,%%xmm3\n mulpd %%xmm14,%%xmm4\n addpd %%xmm15,%%xmm5\n"      \
  "mulpd %%xmm14,%%xmm6\n addpd %%xmm15,%%xmm7\n mulpd %%xmm14,%%xmm8\n"      \
  "addpd %%xmm15,%%xmm9\n mulpd %%xmm14,%%xmm10\n addpd %%xmm15,%%xmm11\n"    \
  "mulpd %%xmm14,%%xmm12\n addpd %%xmm15,%%xmm13\n"

__attribute__((noinline)) inline void peak_loop(int64_t iters) {
  __asm__ volatile(
      "xorpd %%xmm14,%%xmm14\n xorpd %%xmm15,%%xmm15\n"
      "1:\n" NUO_BENCH_PEAK_BLOCK2 NUO_BENCH_PEAK_BLOCK2 NUO_BENCH_PEAK_BLOCK2
          NUO_BENCH_PEAK_BLOCK2 "dec %0\n jnz 1b\n"
      : "+r"(iters)
      :
      : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
        "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "cc");
}
#undef NUO_BENCH_PEAK_BLOCK2
constexpr double kOpsPerIter = 56.0;

// Vector operations (mulpd or addpd) per second, best seen in this run.
inline double peak_vec_ops() {
  static double best = 0;
  for (int r = 0; r < 5; ++r) {
    const int64_t iters = 2000000;
    const auto t0 = std::chrono::steady_clock::now();
    peak_loop(iters);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double v = kOpsPerIter * double(iters) / s;
    if (v > best) best = v;
  }
  return best;
}

// Peak flops of one precision: a multiply and an add per lane.
inline double peak_flops(int lanes) { return peak_vec_ops() * lanes; }

// Seconds of processor time used by the calling thread: on a shared machine a
// benchmark pinned to one core can still lose the core to other work, and
// wall-clock rates then understate both the peak and the kernel.
inline double thread_seconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// peak_vec_ops() measured in thread processor time.
inline double peak_vec_ops_cpu() {
  static double best = 0;
  for (int r = 0; r < 5; ++r) {
    const int64_t iters = 2000000;
    const double t0 = thread_seconds();
    peak_loop(iters);
    const double v = kOpsPerIter * double(iters) / (thread_seconds() - t0);
    if (v > best) best = v;
  }
  return best;
}

inline void peak_benchmark(benchmark::State &state) {
  const int64_t iters = 1000000;
  for (auto _ : state) peak_loop(iters);
  state.counters["dflops"] = benchmark::Counter(2 * kOpsPerIter * double(iters),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace nuo_bench
