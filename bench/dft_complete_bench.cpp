// Forward and backward (BM_CompleteBackward, BM_PrimitivesPerVectorBackward)
// small complete transforms: ns per vector and 5 n log2 n GFLOP/s for
// every built length at counts 1, 16 and 256 in both layouts (layout 1:
// vectors adjacent, element stride = count, and at count 256 also count + 1,
// a stride that does not map every element of a vector to one cache set;
// layout 2: each vector contiguous, vector distance n), beside the primitives' complex transform of the same
// length called once per vector on the same batch stored contiguously.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "dft/codelets/codelets_bwd.h"
#include "dft/codelets/codelets_leaf.h"
#include "dft/primitives/fft_primitives.h"
#include "service/service.h"

namespace {

void counters(benchmark::State &state, int64_t n, int64_t count) {
  state.counters["ns/vec"] = benchmark::Counter(
      double(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["GFLOP/s"] = benchmark::Counter(5e-9 * double(count) * double(n) * std::log2(double(n)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

// range(0): length; range(1): count; range(2): 0 layout 1, 1 layout 2,
// 2 layout 1 with the element stride count + 1.
void BM_Complete(benchmark::State &state) {
  const int64_t n = state.range(0), count = state.range(1);
  const bool contiguous = state.range(2) == 1;
  const int64_t stride = contiguous ? n : count + (state.range(2) == 2 ? 1 : 0);
  nuo_dft_small_codelet_z f = nullptr;
  for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c)
    if (nuo_dft_leaf_length_of_class[c] == n)
      f = contiguous ? nuo_dft_complete_zf_vc_table[c] : nuo_dft_leaf_z_f_adj_table[c];
  nuo_dft_smallnode_z nd{};
  nd.length = n;
  nd.input_stride = nd.output_stride = stride;
  const size_t size = contiguous ? size_t(2 * n * count) : size_t(2 * (n * stride + count));
  std::vector<double> x(size), y(size);
  for (size_t i = 0; i < x.size(); ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  for (auto _ : state) {
    f(&nd, y.data(), x.data(), nullptr, 0, count, 0);
    benchmark::ClobberMemory();
  }
  counters(state, n, count);
}

void BM_PrimitivesPerVector(benchmark::State &state) {
  const int64_t n = state.range(0), count = state.range(1);
  void *handle = nullptr;
  if (nuo_zrt_dft_init_c_d(&handle, int32_t(n), 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  int32_t wb = 0;
  nuo_zrt_dft_bufsize_c_d(handle, &wb);
  void *work = nuo_serv_malloc(wb > 0 ? wb : 64, 64);
  std::vector<double> x(2 * n * count), y(2 * n * count);
  for (size_t i = 0; i < x.size(); ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  for (auto _ : state) {
    for (int64_t h = 0; h < count; ++h) nuo_zrt_dft_fwd_c_d(x.data() + 2 * n * h, y.data() + 2 * n * h, handle, work);
    benchmark::ClobberMemory();
  }
  counters(state, n, count);
  nuo_serv_free(work);
  nuo_zrt_dft_free_c_d(handle);
}

void Lengths(benchmark::internal::Benchmark *b, bool layouts) {
  for (const auto &body : nuo_dft_leaf_z_f_bodies)
    for (int64_t count : {1, 16, 256}) {
      if (layouts) {
        b->Args({body.radix, count, 0});
        b->Args({body.radix, count, 1});
        if (count == 256) b->Args({body.radix, count, 2});
      } else {
        b->Args({body.radix, count});
      }
    }
}
// The backward members, same arguments; a length without a member yet is
// skipped.
void BM_CompleteBackward(benchmark::State &state) {
  const int64_t n = state.range(0), count = state.range(1);
  const bool contiguous = state.range(2) != 0;
  nuo_dft_small_codelet_z f = nullptr;
  for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c)
    if (nuo_dft_leaf_length_of_class[c] == n)
      f = contiguous ? nuo_dft_zcomplete_bv_table[c] : nuo_dft_complete_zb_es_table[c];
  if (!f) {
    state.SkipWithError("no backward member of this length");
    return;
  }
  nuo_dft_smallnode_z nd{};
  nd.length = n;
  nd.input_stride = nd.output_stride = contiguous ? n : count;
  std::vector<double> x(2 * n * count), y(2 * n * count);
  for (size_t i = 0; i < x.size(); ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  for (auto _ : state) {
    f(&nd, y.data(), x.data(), nullptr, 0, count, 0);
    benchmark::ClobberMemory();
  }
  counters(state, n, count);
}

void BM_PrimitivesPerVectorBackward(benchmark::State &state) {
  const int64_t n = state.range(0), count = state.range(1);
  void *handle = nullptr;
  if (nuo_zrt_dft_init_c_d(&handle, int32_t(n), 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  int32_t wb = 0;
  nuo_zrt_dft_bufsize_c_d(handle, &wb);
  void *work = nuo_serv_malloc(wb > 0 ? wb : 64, 64);
  std::vector<double> x(2 * n * count), y(2 * n * count);
  for (size_t i = 0; i < x.size(); ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  for (auto _ : state) {
    for (int64_t h = 0; h < count; ++h) nuo_zrt_dft_bwd_c_d(x.data() + 2 * n * h, y.data() + 2 * n * h, handle, work);
    benchmark::ClobberMemory();
  }
  counters(state, n, count);
  nuo_serv_free(work);
  nuo_zrt_dft_free_c_d(handle);
}

BENCHMARK(BM_Complete)->Apply([](benchmark::internal::Benchmark *b) { Lengths(b, true); });
BENCHMARK(BM_PrimitivesPerVector)->Apply([](benchmark::internal::Benchmark *b) { Lengths(b, false); });
BENCHMARK(BM_CompleteBackward)->Apply([](benchmark::internal::Benchmark *b) { Lengths(b, true); });
BENCHMARK(BM_PrimitivesPerVectorBackward)->Apply([](benchmark::internal::Benchmark *b) { Lengths(b, false); });

}  // namespace
