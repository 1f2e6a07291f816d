// One-core peak of 128-bit vector arithmetic, for benchmarks that state their
// rate as a share of it: fourteen independent chains, seven of mulpd and seven
// of addpd, so that neither latency nor a shortage of one unit limits the rate
// (the loop of BM_PeakMulAdd128 in gemm_core_bench.cpp).
#pragma once

#include <time.h>

#include <cstdint>

namespace nuo_bench {

#define NUO_BENCH_PEAK_BLOCK_H                                               \
  "mulpd %%xmm14,%%xmm0\n addpd %%xmm15,%%xmm1\n mulpd %%xmm14,%%xmm2\n"     \
  "addpd %%xmm15,%%xmm3\n mulpd %%xmm14,%%xmm4\n addpd %%xmm15,%%xmm5\n"     \
  "mulpd %%xmm14,%%xmm6\n addpd %%xmm15,%%xmm7\n mulpd %%xmm14,%%xmm8\n"     \
  "addpd %%xmm15,%%xmm9\n mulpd %%xmm14,%%xmm10\n addpd %%xmm15,%%xmm11\n"   \
  "mulpd %%xmm14,%%xmm12\n addpd %%xmm15,%%xmm13\n"

__attribute__((noinline)) inline void peak_loop(int64_t iters) {
  __asm__ volatile(
      "xorpd %%xmm14,%%xmm14\n xorpd %%xmm15,%%xmm15\n"
      "1:\n" NUO_BENCH_PEAK_BLOCK_H NUO_BENCH_PEAK_BLOCK_H NUO_BENCH_PEAK_BLOCK_H
          NUO_BENCH_PEAK_BLOCK_H "dec %0\n jnz 1b\n"
      : "+r"(iters)
      :
      : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
        "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "cc");
}
#undef NUO_BENCH_PEAK_BLOCK_H

inline double thread_seconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

// Vector operations (mulpd or addpd) per second of this thread's CPU time (the
// time the benchmarks' rates use): the best of several runs, refreshed at
// every call, so the share reported against it stays conservative when the
// clock changes under load.
inline double peak_vec_ops() {
  static double best = 0;
  for (int r = 0; r < 5; ++r) {
    const int64_t iters = 2000000;
    const double t0 = thread_seconds();
    peak_loop(iters);
    const double s = thread_seconds() - t0;
    const double v = 56.0 * double(iters) / s;
    if (v > best) best = v;
  }
  return best;
}

}  // namespace nuo_bench
