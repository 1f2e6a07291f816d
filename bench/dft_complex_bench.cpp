// Complex transforms through the public interface: commit time, transform
// time over lengths 2^4 .. 2^22 for one transform and batches of 1000 on one
// thread and on all threads, and the same length computed by a direct call of
// the signal-processing primitives for the interface's overhead; two-dimensional
// transforms, and their rate against the one-dimensional transform of as many
// points.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "dft/descriptor/descriptor.h"
#include "dft/primitives/fft_primitives.h"
#include "nuo/nuo.h"

namespace {

void fill(std::vector<double> &x) {
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.001 * static_cast<double>(i));
}

void BM_Commit(benchmark::State &state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    nuo_dft_handle h = nullptr;
    nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, n);
    benchmark::DoNotOptimize(nuo_dft_api_commit(h));
    nuo_dft_api_free(&h);
  }
}
BENCHMARK(BM_Commit)->Arg(64)->Arg(1000)->Arg(1024)->Arg(4096)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

void BM_Commit2d(benchmark::State &state) {
  const int64_t n[2] = {state.range(0), state.range(0)};
  for (auto _ : state) {
    nuo_dft_handle h = nullptr;
    nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, 2, n);
    benchmark::DoNotOptimize(nuo_dft_api_commit(h));
    nuo_dft_api_free(&h);
  }
}
BENCHMARK(BM_Commit2d)->Arg(64)->Arg(1024)->Unit(benchmark::kMicrosecond);

// Arguments: log2 n, batch, threads (0: the library's choice, all threads).
template <bool Single>
void BM_Forward(benchmark::State &state) {
  const int64_t n = int64_t{1} << state.range(0), batch = state.range(1), threads = state.range(2);
  nuo_dft_handle h = nullptr;
  if (Single)
    nuo_dft_api_create_s_1d(&h, NUO_DFT_COMPLEX, n);
  else
    nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, n);
  if (batch > 1) {
    nuo_dft_api_set_value(h, NUO_DFT_NUMBER_OF_TRANSFORMS, batch);
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, n);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, n);
  }
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, threads);
  if (nuo_dft_api_commit(h) != 0) {
    state.SkipWithError("commit failed");
    nuo_dft_api_free(&h);
    return;
  }
  std::vector<double> xd(Single ? 0 : 2 * n * batch);
  std::vector<float> xs(Single ? 2 * n * batch : 0);
  fill(xd);
  for (size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<float>(std::sin(0.001 * static_cast<double>(i)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Single ? nuo_dft_api_compute_forward(h, xs.data())
                                    : nuo_dft_api_compute_forward(h, xd.data()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * batch);
  state.counters["threads"] = static_cast<double>(h->threads);
  nuo_dft_api_free(&h);
}

void lengths(benchmark::internal::Benchmark *b) {
  for (int64_t threads : {1, 0}) {
    for (int64_t lg = 4; lg <= 22; lg += 2) b->Args({lg, 1, threads});
    for (int64_t lg = 4; lg <= 14; lg += 2) b->Args({lg, 1000, threads});
    b->Args({10, 1000, threads});
  }
}
BENCHMARK_TEMPLATE(BM_Forward, false)->Apply(lengths)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Forward, true)->Apply(lengths)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One two-dimensional transform n0 x n1 (rows of n1 adjacent items);
// arguments: n0, n1, threads, mode (bit 0: single precision, bit 1: out of
// place into a second array). The column pass's group widths were chosen from
// these shapes on one thread (bodies.cpp, unit_row_group). Microseconds on one
// core of an AMD EPYC (Zen 5 class, 48 KiB first-level and 1 MiB second-level
// data cache), the former groups (four double or eight single columns) against
// sixteen, in place / out of place, alternating runs, median of 5:
//   double 256^2     740 / 730    -> 420 / 411      single 256^2    240 / 240   -> 180 / 180
//   double 1024^2  15300 / 14600  -> 8400 / 9300    single 1024^2  8000 / 8100  -> 6100 / 6000
//   double 2048^2  62300 / 63800  -> 35500 / 38500  single 2048^2 34400 / 36100 -> 26300 / 27000
//   64 x 2048 (columns of 64) double 1320 -> 760, single 870-980 -> 590-610 (in place)
// Rows 128 apart (1024 x 128, double in place): four columns 1040, eight 780-850,
// sixteen 785-835; single eight 530-710, sixteen 570. Rows 64 apart: every
// width within the noise (1024 x 64 double 365-400).
void BM_Forward2d(benchmark::State &state) {
  const int64_t n[2] = {state.range(0), state.range(1)};
  const bool single = (state.range(3) & 1) != 0, out_of_place = (state.range(3) & 2) != 0;
  nuo_dft_handle h = nullptr;
  if (single)
    nuo_dft_api_create_s_md(&h, NUO_DFT_COMPLEX, 2, n);
  else
    nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, 2, n);
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, state.range(2));
  if (out_of_place) nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  if (nuo_dft_api_commit(h) != 0) {
    state.SkipWithError("commit failed");
    nuo_dft_api_free(&h);
    return;
  }
  // Double-sized arrays serve both precisions.
  std::vector<double> x(2 * n[0] * n[1]), y(out_of_place ? x.size() : 0);
  fill(x);
  for (auto _ : state) {
    benchmark::DoNotOptimize(out_of_place ? nuo_dft_api_compute_forward(h, x.data(), y.data())
                                          : nuo_dft_api_compute_forward(h, x.data()));
    benchmark::ClobberMemory();
  }
  state.counters["threads"] = static_cast<double>(h->threads);
  nuo_dft_api_free(&h);
}
BENCHMARK(BM_Forward2d)
    ->Args({256, 256, 1, 0})
    ->Args({256, 256, 0, 0})
    ->Args({1024, 1024, 1, 0})
    ->Args({1024, 1024, 0, 0})
    ->ArgsProduct({{64, 1024}, {64, 128, 2048}, {1}, {0, 1}})
    ->ArgsProduct({{256, 2048}, {256, 2048}, {1}, {0, 1, 2, 3}})
    ->ArgNames({"n0", "n1", "threads", "mode"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// A two-dimensional n x n transform against the one-dimensional transform of
// the same n^2 points, complex double in place on one thread, the two timed
// call by call in turn; `rate_vs_1d` is the 2-D rate (5 N log2 N per second,
// the same count for both) over the 1-D rate.
void BM_Forward2dVs1d(benchmark::State &state) {
  const int64_t n = state.range(0), dims[2] = {n, n};
  nuo_dft_handle h2 = nullptr, h1 = nullptr;
  nuo_dft_api_create_d_md(&h2, NUO_DFT_COMPLEX, 2, dims);
  nuo_dft_api_create_d_1d(&h1, NUO_DFT_COMPLEX, n * n);
  for (nuo_dft_handle h : {h2, h1}) nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, 1);
  if (nuo_dft_api_commit(h2) != 0 || nuo_dft_api_commit(h1) != 0) {
    state.SkipWithError("commit failed");
  } else {
    std::vector<double> x(2 * n * n);
    fill(x);
    double t2 = 0.0, t1 = 0.0;
    for (auto _ : state) {
      auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(nuo_dft_api_compute_forward(h2, x.data()));
      benchmark::ClobberMemory();
      auto t = std::chrono::steady_clock::now();
      t2 += std::chrono::duration<double>(t - t0).count();
      benchmark::DoNotOptimize(nuo_dft_api_compute_forward(h1, x.data()));
      benchmark::ClobberMemory();
      t1 += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    }
    state.counters["rate_vs_1d"] = t1 / t2;
    state.counters["us_2d"] = 1e6 * t2 / static_cast<double>(state.iterations());
    state.counters["us_1d"] = 1e6 * t1 / static_cast<double>(state.iterations());
  }
  nuo_dft_api_free(&h2);
  nuo_dft_api_free(&h1);
}
BENCHMARK(BM_Forward2dVs1d)->Arg(256)->Arg(1024)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The primitives called directly on the same data, in place.
void BM_DirectPrimitive(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  void *setup = nullptr;
  nuo_zrt_dft_init_c_d(&setup, n, 8, 0, 0);
  int32_t wb = 0;
  nuo_zrt_dft_bufsize_c_d(setup, &wb);
  std::vector<double> work(static_cast<size_t>(wb) / 8 + 8), x(2 * static_cast<size_t>(n));
  fill(x);
  for (auto _ : state) {
    benchmark::DoNotOptimize(nuo_zrt_dft_fwd_c_d(x.data(), x.data(), setup, work.data()));
    benchmark::ClobberMemory();
  }
  nuo_zrt_dft_free_c_d(setup);
}
BENCHMARK(BM_DirectPrimitive)->Arg(1024)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

}  // namespace
