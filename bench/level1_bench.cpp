// Level-1 throughput: copy, axpy, dot, nrm2 and iamax at n = 10^3 .. 10^7,
// unit stride and stride 2, reported as bytes of vector data touched per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "blas/level1/level1.h"

namespace {

// Times level-1 vector kernels over a grid of lengths and strides. Each benchmark body reads n and
// inc from the state, builds its vectors with this helper before the timed loop, repeats one
// kernel call, and passes its stream count to finish. The registrations at the end share one
// argument grid, whose order n, inc must match range(0) and range(1). Vector contents are residues
// mod 1000 shifted to -500..499 and divided by 512, so they stay below scale in magnitude: i = 1
// gives 919 - 500 = 419, about 0.818 for scale 1.
template <class T>
std::vector<T> data(int64_t count, T scale) {
  std::vector<T> v(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) v[i] = scale * static_cast<T>((i * 7919) % 1000 - 500) / T(512);
  return v;
}

void args(benchmark::internal::Benchmark *b) {
  for (int64_t inc : {1, 2})
    for (int64_t n = 1000; n <= 10000000; n *= 10) b->Args({n, inc});
  b->ArgNames({"n", "inc"});
}

// Bytes counted per element: `streams` vectors of T read or written.
template <class T>
void finish(benchmark::State &s, int64_t n, int streams) {
  // n counts elements used, not slots spanned, so stride 2 adds nothing for the gaps: 1000 doubles
  // in 3 streams are 24000 bytes per iteration at either stride.
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * n * streams * static_cast<int64_t>(sizeof(T)));
}

void BM_dcopy(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  auto x = data<double>(n * inc, 1), y = data<double>(n * inc, 2);
  for (auto _ : s) {
    nuo_l1_dcopy(n, x.data(), inc, y.data(), inc);
    // Letting the pointer escape and then clobbering memory makes the compiler treat the stored
    // results as observed, so it cannot drop the writes.
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  finish<double>(s, n, 2);
}

void BM_daxpy(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  auto x = data<double>(n * inc, 1), y = data<double>(n * inc, 2);
  for (auto _ : s) {
    // y is updated in place and never reset. The tiny factor keeps it near its start: a million
    // iterations move an element by less than 1e-3.
    nuo_l1_daxpy(n, 1e-9, x.data(), inc, y.data(), inc);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  // Three streams: x is read, y is read and y is written.
  finish<double>(s, n, 3);
}

void BM_saxpy(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  auto x = data<float>(n * inc, 1), y = data<float>(n * inc, 2);
  for (auto _ : s) {
    // Larger than the double factor because float spacing just above 1 is about 1.2e-7; steps of
    // 1e-9 would round away there.
    nuo_l1_saxpy(n, 1e-6f, x.data(), inc, y.data(), inc);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  finish<float>(s, n, 3);
}

void BM_zaxpy(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  // Each complex element takes two adjacent doubles, hence 2 * n * inc; inc still counts complex
  // elements.
  auto x = data<double>(2 * n * inc, 1), y = data<double>(2 * n * inc, 2);
  const nuo_complex16 a = {1e-9, 2e-9};
  for (auto _ : s) {
    nuo_l1_zaxpy(n, a, reinterpret_cast<const nuo_complex16 *>(x.data()), inc,
                 reinterpret_cast<nuo_complex16 *>(y.data()), inc);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  finish<nuo_complex16>(s, n, 3);
}

void BM_ddot(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  auto x = data<double>(n * inc, 1), y = data<double>(n * inc, 2);
  // Nothing is written to the vectors, so consuming the returned value is enough to keep the call.
  for (auto _ : s) benchmark::DoNotOptimize(nuo_l1_ddot(n, x.data(), inc, y.data(), inc));
  finish<double>(s, n, 2);
}

void BM_sdot(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  auto x = data<float>(n * inc, 1), y = data<float>(n * inc, 2);
  for (auto _ : s) benchmark::DoNotOptimize(nuo_l1_sdot(n, x.data(), inc, y.data(), inc));
  finish<float>(s, n, 2);
}

void BM_zdotc(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  auto x = data<double>(2 * n * inc, 1), y = data<double>(2 * n * inc, 2);
  for (auto _ : s)
    benchmark::DoNotOptimize(nuo_l1_zdotc(n, reinterpret_cast<const nuo_complex16 *>(x.data()), inc,
                                          reinterpret_cast<const nuo_complex16 *>(y.data()), inc));
  finish<nuo_complex16>(s, n, 2);
}

void BM_dnrm2(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  auto x = data<double>(n * inc, 1);
  for (auto _ : s) benchmark::DoNotOptimize(nuo_l1_dnrm2(n, x.data(), inc));
  finish<double>(s, n, 1);
}

void BM_idamax(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  auto x = data<double>(n * inc, 1);
  // The largest magnitude, 500/512, already sits at element 0, since the positive side stops at
  // 499.
  for (auto _ : s) benchmark::DoNotOptimize(nuo_l1_idamax(n, x.data(), inc));
  finish<double>(s, n, 1);
}

void BM_isamax(benchmark::State &s) {
  const int64_t n = s.range(0), inc = s.range(1);
  auto x = data<float>(n * inc, 1);
  for (auto _ : s) benchmark::DoNotOptimize(nuo_l1_isamax(n, x.data(), inc));
  finish<float>(s, n, 1);
}

BENCHMARK(BM_dcopy)->Apply(args);
BENCHMARK(BM_daxpy)->Apply(args);
BENCHMARK(BM_saxpy)->Apply(args);
BENCHMARK(BM_zaxpy)->Apply(args);
BENCHMARK(BM_ddot)->Apply(args);
BENCHMARK(BM_sdot)->Apply(args);
BENCHMARK(BM_zdotc)->Apply(args);
BENCHMARK(BM_dnrm2)->Apply(args);
BENCHMARK(BM_idamax)->Apply(args);
BENCHMARK(BM_isamax)->Apply(args);

}  // namespace
