// Complex transforms through the public interface: commit time, transform
// time over lengths 2^4 .. 2^22 for one transform and batches of 1000 on one
// thread and on all threads, and the same length computed by a direct call of
// the signal-processing primitives for the interface's overhead.
#include <benchmark/benchmark.h>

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

// One two-dimensional transform n x n, in place; arguments: n, threads.
void BM_Forward2d(benchmark::State &state) {
  const int64_t n[2] = {state.range(0), state.range(0)};
  nuo_dft_handle h = nullptr;
  nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, 2, n);
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, state.range(1));
  if (nuo_dft_api_commit(h) != 0) {
    state.SkipWithError("commit failed");
    nuo_dft_api_free(&h);
    return;
  }
  std::vector<double> x(2 * n[0] * n[1]);
  fill(x);
  for (auto _ : state) {
    benchmark::DoNotOptimize(nuo_dft_api_compute_forward(h, x.data()));
    benchmark::ClobberMemory();
  }
  state.counters["threads"] = static_cast<double>(h->threads);
  nuo_dft_api_free(&h);
}
BENCHMARK(BM_Forward2d)->Args({256, 1})->Args({256, 0})->Args({1024, 1})->Args({1024, 0})->UseRealTime()->Unit(
    benchmark::kMicrosecond);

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
