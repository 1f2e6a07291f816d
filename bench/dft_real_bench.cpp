// Real transforms through the public interface beside the complex transform
// of the same length: one-dimensional n = 2^4 .. 2^22 (out of place, complex
// half spectrum) and two-dimensional 256^2 .. 2048^2, double and single.
// The default run keeps to n <= 2^16 and 256^2 .. 512^2; set
// NUO_BENCH_LONG=1 for the full ranges.
//
// Small real transforms: ns per call of every real row codelet, and the
// whole transforms of the powers of two 2 .. 64 through the public interface
// (rank 1, one transform or a batch of 1000, complex half spectrum) beside
// the same descriptor committed with its small-kernel table entry cleared,
// which runs the primitives' real road instead, both timed in each
// iteration (BM_RealSmall_*: range(2) 1 forward, 0 backward). The run puts
// the members into the table for the commit, so the comparison holds
// whatever the table keeps. Pin to one core (taskset -c 6).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "dft/codelets/real_rows.h"
#include "dft/codelets/real_small.h"
#include "dft/real/real.h"
#include "nuo/nuo.h"

namespace {

bool long_run() { return std::getenv("NUO_BENCH_LONG") != nullptr; }

template <class T>
void run(benchmark::State &state, int32_t domain, int rank) {
  const int64_t n = state.range(0);
  const int64_t lengths[2] = {n, n};
  const int64_t total = rank == 1 ? n : n * n;
  nuo_dft_handle h = nullptr;
  nuo_dft_status st = sizeof(T) == 8 ? nuo_dft_api_create_d_md(&h, domain, rank, lengths)
                                     : nuo_dft_api_create_s_md(&h, domain, rank, lengths);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  if (domain == NUO_DFT_REAL) {
    nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
    if (rank == 2) {
      const int64_t is[3] = {0, n, 1}, os[3] = {0, n / 2 + 1, 1};
      nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, is);
      nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, os);
    }
  }
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
  if (st == 0) st = nuo_dft_api_commit(h);
  if (st != 0) {
    state.SkipWithError("commit failed");
    nuo_dft_api_free(&h);
    return;
  }
  std::vector<T> in(2 * total + 64), out(2 * total + 64);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<T>((i * 37 % 101) / 101.0 - 0.5);
  nuo_dft_api_compute_forward(h, in.data(), out.data());  // first touch of the output and work
  for (auto _ : state) {
    nuo_dft_api_compute_forward(h, in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["n"] = static_cast<double>(total);
  nuo_dft_api_free(&h);
}

void BM_Real1D_d(benchmark::State &s) { run<double>(s, NUO_DFT_REAL, 1); }
void BM_Complex1D_d(benchmark::State &s) { run<double>(s, NUO_DFT_COMPLEX, 1); }
void BM_Real1D_s(benchmark::State &s) { run<float>(s, NUO_DFT_REAL, 1); }
void BM_Complex1D_s(benchmark::State &s) { run<float>(s, NUO_DFT_COMPLEX, 1); }
void BM_Real2D_d(benchmark::State &s) { run<double>(s, NUO_DFT_REAL, 2); }
void BM_Complex2D_d(benchmark::State &s) { run<double>(s, NUO_DFT_COMPLEX, 2); }
void BM_Real2D_s(benchmark::State &s) { run<float>(s, NUO_DFT_REAL, 2); }
void BM_Complex2D_s(benchmark::State &s) { run<float>(s, NUO_DFT_COMPLEX, 2); }

void lengths_1d(benchmark::internal::Benchmark *b) {
  const int top = long_run() ? 22 : 16;
  for (int k = 4; k <= top; k += 2) b->Arg(int64_t{1} << k);
}
void lengths_2d(benchmark::internal::Benchmark *b) {
  const int top = long_run() ? 2048 : 512;
  for (int64_t n = 256; n <= top; n *= 2) b->Arg(n);
}

BENCHMARK(BM_Real1D_d)->Apply(lengths_1d);
BENCHMARK(BM_Complex1D_d)->Apply(lengths_1d);
BENCHMARK(BM_Real1D_s)->Apply(lengths_1d);
BENCHMARK(BM_Complex1D_s)->Apply(lengths_1d);
BENCHMARK(BM_Real2D_d)->Apply(lengths_2d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Complex2D_d)->Apply(lengths_2d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Real2D_s)->Apply(lengths_2d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Complex2D_s)->Apply(lengths_2d)->Unit(benchmark::kMillisecond);

// ---- Small real transforms ------------------------------------------------------------

template <class T>
void rows(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const bool fwd = state.range(1) != 0;
  void (*f)(const T *, T *);
  if constexpr (sizeof(T) == 8)
    f = nuo_dft_codelet_d_rows[fwd ? 0 : 1][n - 1];
  else
    f = nuo_dft_codelet_s_rows[fwd ? 0 : 1][n - 1];
  std::vector<T> x(n), y(n);
  for (int i = 0; i < n; ++i) x[i] = static_cast<T>((i * 37 % 101) / 101.0 - 0.5);
  for (auto _ : state) {
    f(x.data(), y.data());
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
}
void BM_RealRow_d(benchmark::State &s) { rows<double>(s); }
void BM_RealRow_s(benchmark::State &s) { rows<float>(s); }
void row_args(benchmark::internal::Benchmark *b) {
  for (const int fwd : {1, 0}) {
    for (int n = 1; n <= 16; ++n) b->Args({n, fwd});
    b->Args({32, fwd});
  }
}
BENCHMARK(BM_RealRow_d)->Apply(row_args);
BENCHMARK(BM_RealRow_s)->Apply(row_args);

// range(0) n, range(1) transforms, range(2) 1 forward / 0 backward.
nuo_dft_vector_fn member(int64_t n, bool dbl, bool fwd) {
  struct M {
    int64_t n;
    nuo_dft_vector_fn f[4];  // double forward, backward, single forward, backward
  };
  static const M m[] = {
      {2, {nuo_dft_rcodelet_d_f2, nuo_dft_rcodelet_d_b2, nuo_dft_real_small_fwd2_s, nuo_dft_real_small_bwd2_s}},
      {4, {nuo_dft_rcodelet_d_f4, nuo_dft_rcodelet_d_b4, nuo_dft_real_small_fwd4_s, nuo_dft_real_small_bwd4_s}},
      {8, {nuo_dft_rcodelet_d_f8, nuo_dft_rcodelet_d_b8, nuo_dft_real_small_fwd8_s, nuo_dft_real_small_bwd8_s}},
      {16, {nuo_dft_rcodelet_d_f16, nuo_dft_rcodelet_d_b16, nuo_dft_real_small_fwd16_s, nuo_dft_real_small_bwd16_s}},
      {32, {nuo_dft_rcodelet_d_f32, nuo_dft_rcodelet_d_b32, nuo_dft_real_small_fwd32_s, nuo_dft_real_small_bwd32_s}},
      {64, {nuo_dft_rcodelet_d_f64, nuo_dft_rcodelet_d_b64, nuo_dft_real_small_fwd64_s, nuo_dft_real_small_bwd64_s}}};
  for (const M &e : m)
    if (e.n == n) return e.f[(dbl ? 0 : 2) + (fwd ? 0 : 1)];
  return nullptr;
}

// A rank-1 descriptor of `count` transforms of length n, out of place, half
// spectrum as complex values, committed with the table entries of length n
// set to the whole transforms (kernel) or cleared (the primitives' road).
template <class T>
nuo_dft_handle commit_small(int64_t n, int64_t count, bool fwd, bool kernel) {
  constexpr bool dbl = sizeof(T) == 8;
  const int64_t h = n / 2 + 1;
  nuo_dft_vector_fn &ef = dbl ? nuo_dft_real_small.forward_d[n] : nuo_dft_real_small.forward_s[n];
  nuo_dft_vector_fn &eb = dbl ? nuo_dft_real_small.backward_d[n] : nuo_dft_real_small.backward_s[n];
  const nuo_dft_vector_fn saved_f = ef, saved_b = eb;
  nuo_dft_handle d = nullptr;
  nuo_dft_status st = dbl ? nuo_dft_api_create_d_1d(&d, NUO_DFT_REAL, n) : nuo_dft_api_create_s_1d(&d, NUO_DFT_REAL, n);
  nuo_dft_api_set_value(d, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(d, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
  nuo_dft_api_set_value(d, NUO_DFT_NUMBER_OF_TRANSFORMS, count);
  nuo_dft_api_set_value(d, NUO_DFT_INPUT_DISTANCE, fwd ? n : h);
  nuo_dft_api_set_value(d, NUO_DFT_OUTPUT_DISTANCE, fwd ? h : n);
  nuo_dft_api_set_value(d, NUO_DFT_THREAD_LIMIT, int64_t{1});
  ef = kernel ? member(n, dbl, true) : nullptr;
  eb = kernel ? member(n, dbl, false) : nullptr;
  if (st == 0) st = nuo_dft_api_commit(d);
  ef = saved_f;
  eb = saved_b;
  if (st != 0) nuo_dft_api_free(&d);
  return d;
}

// Each iteration times a block of calls through the whole transform and the
// same block through the primitives' road, one after the other, so both see
// the same state of a shared, noisy machine; `road_over_whole` is the ratio
// of the summed times (above 1: the whole transform is faster).
template <class T>
void small(benchmark::State &state) {
  const int64_t n = state.range(0), count = state.range(1), h = n / 2 + 1;
  const bool fwd = state.range(2) != 0;
  nuo_dft_handle whole = commit_small<T>(n, count, fwd, true), road = commit_small<T>(n, count, fwd, false);
  if (whole == nullptr || road == nullptr) {
    state.SkipWithError("commit failed");
    nuo_dft_api_free(&whole);
    nuo_dft_api_free(&road);
    return;
  }
  std::vector<T> in(2 * h * count + 64), out(2 * h * count + 64);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<T>((i * 37 % 101) / 101.0 - 0.5);
  const int64_t block = count == 1 ? 64 : 1;
  const auto run = [&](nuo_dft_handle d) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int64_t k = 0; k < block; ++k) {
      if (fwd)
        nuo_dft_api_compute_forward(d, in.data(), out.data());
      else
        nuo_dft_api_compute_backward(d, in.data(), out.data());
      benchmark::DoNotOptimize(out.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  run(whole);  // first touch of the output and of both roads
  run(road);
  double tw = 0.0, tr = 0.0;
  for (auto _ : state) {
    tw += run(whole);
    tr += run(road);
  }
  const double calls = static_cast<double>(block * count) * static_cast<double>(state.iterations());
  state.counters["road_over_whole"] = tr / tw;
  state.counters["whole_ns"] = tw / calls * 1e9;
  state.counters["road_ns"] = tr / calls * 1e9;
  nuo_dft_api_free(&whole);
  nuo_dft_api_free(&road);
}
void BM_RealSmall_d(benchmark::State &s) { small<double>(s); }
void BM_RealSmall_s(benchmark::State &s) { small<float>(s); }
void small_args(benchmark::internal::Benchmark *b) {
  for (const int fwd : {1, 0})
    for (const int64_t count : {1, 1000})
      for (int64_t n = 2; n <= 64; n *= 2) b->Args({n, count, fwd});
  b->UseRealTime();
}
BENCHMARK(BM_RealSmall_d)->Apply(small_args);
BENCHMARK(BM_RealSmall_s)->Apply(small_args);

}  // namespace

BENCHMARK_MAIN();
