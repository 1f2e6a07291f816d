// Complex-double engine: plan creation time, and execution rate (5 n log2 n
// per vector) over lengths 2^k, 3*2^k, 5^k and other 13-smooth lengths,
// batches 1, 8, 64 and 4096, in two layouts (0: each vector contiguous,
// s = 1, a = n; 1: vectors adjacent, a = 1, s = batch), beside the
// primitives' complex transform called once per contiguous vector on the same
// number of points. Through the public interface: two-dimensional
// descriptors 64 x n (n-point columns on engine plans) beside the same
// descriptors committed with the engine's roads cleared (primitives only).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "dft/backend/backend.h"
#include "dft/engine_z/engine.h"
#include "dft/primitives/fft_primitives.h"
#include "nuo/nuo.h"
#include "service/service.h"

namespace {

void rate(benchmark::State &state, int64_t n, int64_t count) {
  state.counters["GFLOP/s"] = benchmark::Counter(5e-9 * double(count) * double(n) * std::log2(double(n)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

std::vector<double> filled(int64_t points) {
  std::vector<double> x(2 * points);
  for (size_t i = 0; i < x.size(); ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  return x;
}

// range(0) n, range(1) batch, range(2) layout.
void BM_EngineExecute(benchmark::State &state) {
  const int64_t n = state.range(0), v = state.range(1);
  const bool adjacent = state.range(2) != 0;
  const int64_t a = adjacent ? 1 : n, s = adjacent ? v : 1;
  int64_t bytes = 0;
  void *plan = nullptr;
  if (nuo_dft_plan_bytes_z(n, a, s, v, 1, &bytes) != 0 || nuo_dft_plan_create_z(&plan, n, a, s, v, 1) != 0) {
    state.SkipWithError("no plan");
    return;
  }
  void *scratch = nuo_serv_malloc(static_cast<uint64_t>(bytes), 4096);
  std::vector<double> x = filled(n * v);
  nuo_dft_plan_part part{1, 0, scratch};
  for (auto _ : state) {
    nuo_dft_plan_execute_z(x.data(), &part, plan);
    benchmark::ClobberMemory();
  }
  rate(state, n, v);
  nuo_serv_free(scratch);
  nuo_dft_plan_free_z(static_cast<nuo_dft_plan_z *>(plan));
}

void BM_PrimitivesExecute(benchmark::State &state) {
  const int64_t n = state.range(0), v = state.range(1);
  void *handle = nullptr;
  if (nuo_zrt_dft_init_c_d(&handle, int32_t(n), 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  int32_t wb = 0;
  nuo_zrt_dft_bufsize_c_d(handle, &wb);
  void *work = nuo_serv_malloc(wb > 0 ? wb : 64, 64);
  std::vector<double> x = filled(n * v);
  for (auto _ : state) {
    for (int64_t h = 0; h < v; ++h) nuo_zrt_dft_fwd_c_d(x.data() + 2 * n * h, x.data() + 2 * n * h, handle, work);
    benchmark::ClobberMemory();
  }
  rate(state, n, v);
  nuo_serv_free(work);
  nuo_zrt_dft_free_c_d(handle);
}

void BM_EngineCreate(benchmark::State &state) {
  const int64_t n = state.range(0), v = state.range(1);
  for (auto _ : state) {
    void *plan = nullptr;
    nuo_dft_plan_create_z(&plan, n, 1, v, v, 1);
    nuo_dft_plan_free_z(static_cast<nuo_dft_plan_z *>(plan));
  }
}

// range(0) column length n, range(1) 1 with the engine, 0 with its roads
// cleared. Rows of 64 points, in place.
void BM_Rank2(benchmark::State &state) {
  const int64_t n = state.range(0), rows = state.range(2);
  const bool engine = state.range(1) != 0;
  const nuo_dft_later_roads saved = nuo_dft_roads;
  if (!engine) {
    nuo_dft_roads.plan_bytes_z = nuo_dft_roads.plan_bytes_z_b = nullptr;
    nuo_dft_roads.plan_create_z = nuo_dft_roads.plan_create_z_b = nullptr;
  }
  const int64_t lengths[2] = {n, rows};
  nuo_dft_handle h = nullptr;
  nuo_dft_status st = nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, 2, lengths);
  if (st == 0) st = nuo_dft_api_commit(h);
  nuo_dft_roads = saved;
  if (st != 0) {
    state.SkipWithError("commit failed");
    return;
  }
  state.counters["table"] = nuo_dft_has_batch_table(h->next_record);
  std::vector<double> x = filled(n * rows);
  for (auto _ : state) {
    nuo_dft_api_compute_forward(h, x.data());
    benchmark::ClobberMemory();
  }
  state.counters["GFLOP/s"] =
      benchmark::Counter(5e-9 * double(n * rows) * std::log2(double(n * rows)), benchmark::Counter::kIsIterationInvariantRate);
  nuo_dft_api_free(&h);
}

constexpr int64_t kMaxPoints = int64_t{1} << 21;

void lengths_by_batch(benchmark::internal::Benchmark *b, bool layouts) {
  std::vector<int64_t> ns;
  for (int64_t n = 64; n <= 65536; n *= 2) ns.push_back(n);
  for (int64_t n = 48; n <= 49152; n *= 4) ns.push_back(n);
  for (int64_t n = 125; n <= 15625; n *= 5) ns.push_back(n);
  for (int64_t n : {60, 100, 1000, 3 * 1024, 30030}) ns.push_back(n);
  for (int64_t n : ns)
    for (int64_t v : {1, 8, 64, 4096}) {
      if (n * v > kMaxPoints) continue;
      if (layouts) {
        b->Args({n, v, 0});
        if (v > 1) b->Args({n, v, 1});
      } else {
        b->Args({n, v});
      }
    }
}

BENCHMARK(BM_EngineExecute)->Apply([](benchmark::internal::Benchmark *b) { lengths_by_batch(b, true); });
BENCHMARK(BM_PrimitivesExecute)->Apply([](benchmark::internal::Benchmark *b) { lengths_by_batch(b, false); });
BENCHMARK(BM_EngineCreate)->Args({64, 1})->Args({1000, 1})->Args({4096, 1})->Args({65536, 1})->Args({100, 128});
BENCHMARK(BM_Rank2)->Apply([](benchmark::internal::Benchmark *b) {
  for (int64_t n = 65; n <= 256; ++n) {
    int64_t m = n;
    for (int64_t p : {2, 3, 5, 7, 11, 13})
      while (m % p == 0) m /= p;
    if (m != 1) continue;
    b->Args({n, 1, 64});
    b->Args({n, 0, 64});
  }
  b->Args({100, 1, 128});
  b->Args({100, 0, 128});
});

}  // namespace
