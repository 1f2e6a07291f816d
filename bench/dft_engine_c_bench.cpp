// Single-precision batched engine: time per vector of its plans over the
// kernel-radix lengths and the composite lengths 100 to 256 with vectors side by side (distance 1, stride = count)
// for counts 1, 8, 64, 512 and 4096; the complex-double engine's plans on the
// same lengths and layout (count 512); 500 columns side by side through the
// public interface, on the batch table and with the plan slots cleared (the
// gather road over the primitives); plan creation time with the plan's block
// and work bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "dft/backend/backend.h"
#include "dft/engine_c/engine.h"
#include "dft/engine_z/engine.h"
#include "nuo/nuo.h"
#include "service/service.h"
#include "service/test_hooks.h"

namespace {

template <class T>
std::vector<T> filled(int64_t points) {
  std::vector<T> x(2 * points);
  for (size_t i = 0; i < x.size(); ++i) x[i] = T((i * 7919) % 1000) * T(1e-3) - T(0.5);
  return x;
}

void per_vector(benchmark::State &state, int64_t count) {
  state.counters["s/vector"] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// range(0) n, range(1) count.
void BM_EngineC(benchmark::State &state) {
  const int64_t n = state.range(0), v = state.range(1);
  int64_t bytes = 0;
  void *plan = nullptr;
  if (nuo_dft_plan_bytes_c(n, 1, v, v, &bytes) != 0 || nuo_dft_plan_create_c(&plan, n, 1, v, v) != 0) {
    state.SkipWithError("no plan");
    return;
  }
  void *scratch = nuo_serv_malloc(static_cast<uint64_t>(bytes), 4096);
  std::vector<float> x = filled<float>(n * v);
  nuo_dft_plan_part part{1, 0, scratch};
  for (auto _ : state) {
    nuo_dft_plan_execute_c(x.data(), &part, plan);
    benchmark::ClobberMemory();
  }
  per_vector(state, v);
  nuo_serv_free(scratch);
  nuo_dft_plan_free_c(static_cast<nuo_dft_plan_c *>(plan));
}

void BM_EngineZ(benchmark::State &state) {
  const int64_t n = state.range(0), v = state.range(1);
  int64_t bytes = 0;
  void *plan = nullptr;
  if (nuo_dft_plan_bytes_z(n, 1, v, v, 1, &bytes) != 0 || nuo_dft_plan_create_z(&plan, n, 1, v, v, 1) != 0) {
    state.SkipWithError("no plan");
    return;
  }
  void *scratch = nuo_serv_malloc(static_cast<uint64_t>(bytes), 4096);
  std::vector<double> x = filled<double>(n * v);
  nuo_dft_plan_part part{1, 0, scratch};
  for (auto _ : state) {
    nuo_dft_plan_execute_z(x.data(), &part, plan);
    benchmark::ClobberMemory();
  }
  per_vector(state, v);
  nuo_serv_free(scratch);
  nuo_dft_plan_free_z(static_cast<nuo_dft_plan_z *>(plan));
}

// Through the public interface, in place, one thread: range(0) n, range(1)
// 1 with the single plans, 0 with their slots cleared (the gather road over
// the primitives). BM_Rank2 transforms a two-dimensional descriptor n x 500
// (a column stride whose lowest set bit is below 256, which the commit asks
// of batch tables; composite lengths forced onto them): its n-point columns, 500 side by side, are the batch the
// plans take; BM_Rows is its row pass alone (n transforms of 500 points), so
// the columns cost the difference.
nuo_dft_handle committed(int64_t rank, const int64_t *lengths, int64_t count, bool plans) {
  const nuo_dft_later_roads saved = nuo_dft_roads;
  if (!plans) {
    nuo_dft_roads.plan_bytes_c = nuo_dft_roads.plan_bytes_c_b = nullptr;
    nuo_dft_roads.plan_create_c = nuo_dft_roads.plan_create_c_b = nullptr;
  }
  // Composite lengths stay off the batch tables unless forced: forced here,
  // so that their plans are what the table road measures.
  nuo_test_force_dft_composite_tables(plans ? 1 : 0);
  nuo_dft_handle h = nullptr;
  nuo_dft_status st = rank == 1 ? nuo_dft_api_create_s_1d(&h, NUO_DFT_COMPLEX, lengths[0])
                                : nuo_dft_api_create_s_md(&h, NUO_DFT_COMPLEX, rank, lengths);
  if (st == 0) {
    if (count > 1) {
      nuo_dft_api_set_value(h, NUO_DFT_NUMBER_OF_TRANSFORMS, count);
      nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, lengths[0]);
      nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, lengths[0]);
    }
    nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
    st = nuo_dft_api_commit(h);
  }
  nuo_dft_roads = saved;
  nuo_test_force_dft_composite_tables(0);
  if (st != 0) nuo_dft_api_free(&h);
  return st == 0 ? h : nullptr;
}

void run_public(benchmark::State &state, nuo_dft_handle h, int64_t points, int64_t vectors) {
  if (h == nullptr) {
    state.SkipWithError("commit failed");
    return;
  }
  std::vector<float> x = filled<float>(points);
  for (auto _ : state) {
    nuo_dft_api_compute_forward(h, x.data());
    benchmark::ClobberMemory();
  }
  per_vector(state, vectors);
  nuo_dft_api_free(&h);
}

void BM_Rank2(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int64_t lengths[2] = {n, 500};
  nuo_dft_handle h = committed(2, lengths, 1, state.range(1) != 0);
  if (h != nullptr) state.counters["table"] = nuo_dft_has_batch_table(h->next_record);
  run_public(state, h, 500 * n, 500);
}

void BM_Rows(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int64_t lengths[1] = {500};
  run_public(state, committed(1, lengths, n, false), 500 * n, 500);
}

void BM_CreateC(benchmark::State &state) {
  const int64_t n = state.range(0), v = state.range(1);
  for (auto _ : state) {
    void *plan = nullptr;
    nuo_dft_plan_create_c(&plan, n, 1, v, v);
    nuo_dft_plan_free_c(static_cast<nuo_dft_plan_c *>(plan));
  }
  int64_t work = 0;
  nuo_dft_plan_bytes_c(n, 1, v, v, &work);
  state.counters["work_bytes"] = double(work);
  state.counters["block_bytes"] = double(nuo::dft::engc::probe_build(0, n, 1, v, v).end);
}

constexpr int64_t kRadices[20] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 25, 32, 64, 128};

void radices_by_count(benchmark::internal::Benchmark *b) {
  for (const int64_t n : kRadices)
    for (const int64_t v : {1, 8, 64, 512, 4096}) b->Args({n, v});
}

BENCHMARK(BM_EngineC)->Apply(radices_by_count);
BENCHMARK(BM_EngineZ)->Apply([](benchmark::internal::Benchmark *b) {
  for (const int64_t n : kRadices) b->Args({n, 512});
});
BENCHMARK(BM_Rank2)->Apply([](benchmark::internal::Benchmark *b) {
  for (const int64_t n : kRadices)
    for (const int64_t plans : {1, 0}) b->Args({n, plans});
});
BENCHMARK(BM_Rows)->Apply([](benchmark::internal::Benchmark *b) {
  for (const int64_t n : kRadices) b->Args({n});
});
// Composite lengths (twiddled passes): the plans by count, the double
// engine's plans on the same lengths and layout, and the rank-2 columns on
// the batch table and on the gather road.
constexpr int64_t kComposite[] = {18, 36, 60, 100, 144, 200, 216, 240, 256};
BENCHMARK(BM_EngineC)->Apply([](benchmark::internal::Benchmark *b) {
  for (const int64_t n : kComposite)
    for (const int64_t v : {8, 64, 512, 4096}) b->Args({n, v});
});
BENCHMARK(BM_EngineZ)->Apply([](benchmark::internal::Benchmark *b) {
  for (const int64_t n : kComposite)
    for (const int64_t v : {8, 64, 512, 4096}) b->Args({n, v});
});
BENCHMARK(BM_Rank2)->Apply([](benchmark::internal::Benchmark *b) {
  for (const int64_t n : kComposite)
    for (const int64_t plans : {1, 0}) b->Args({n, plans});
});
BENCHMARK(BM_Rows)->Apply([](benchmark::internal::Benchmark *b) {
  for (const int64_t n : kComposite) b->Args({n});
});
BENCHMARK(BM_CreateC)->Apply([](benchmark::internal::Benchmark *b) {
  for (const int64_t n : {2, 13, 16, 128}) b->Args({n, 512});
});

}  // namespace

BENCHMARK_MAIN();
