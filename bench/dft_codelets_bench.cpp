// Untwiddled complex-double butterflies on 256 groups, groups contiguous
// (point stride 1, group step r) or interleaved (point stride 256, group step
// 1), out of place (series 4) and in place (series 3); beside them the
// signal-processing primitives' complex transform of the same length on the
// same 256 contiguous vectors, one call per vector.
//
// Counters: groups/s; add_share = the design's vector additions per group
// times groups/s over the one-core add rate measured in the same run: the
// loop of BM_PeakMulAdd128 (bench_peak.h) issues one addpd per mulpd, so its
// add rate is half its vec_ops. A share of 0.5 means a group takes twice the
// time of its additions at that rate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "dft/backend/backend.h"
#include "dft/codelets/codelet_c.h"
#include "dft/codelets/codelet_z.h"
#include "dft/codelets/codelets.h"
#include "dft/primitives/fft_primitives.h"
#include "bench_peak.h"
#include "nuo/nuo.h"
#include "service/service.h"

namespace {

constexpr int64_t kGroups = 256;

struct Buffers {
  double *x, *y;
  explicit Buffers(int64_t points) {
    x = static_cast<double *>(nuo_serv_malloc(16 * points, 64));
    y = static_cast<double *>(nuo_serv_malloc(16 * points, 64));
    for (int64_t i = 0; i < 2 * points; ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
    std::memset(y, 0, 16 * points);
  }
  ~Buffers() {
    nuo_serv_free(x);
    nuo_serv_free(y);
  }
};

// range(0): radix class; range(1): 0 contiguous groups, 1 interleaved;
// range(2): series (3 in place, 4 out of place).
void BM_Butterfly(benchmark::State &state) {
  const nuo_dft_bfly_member_z *m = nuo_dft_bfly_z_find(
      static_cast<int32_t>(state.range(0)), 0, static_cast<int32_t>(state.range(2)));
  const int64_t r = m->radix;
  const bool interleaved = state.range(1) != 0;
  Buffers buf(r * kGroups);
  const int64_t stride = interleaved ? kGroups : 1, step = interleaved ? 1 : r;
  nuo_dft_ipnode_z ip{};
  ip.point_stride = stride;
  ip.group_step = step;
  nuo_dft_opnode_z op{};
  op.point_stride = op.output_point_stride = stride;
  op.group_step = op.output_step = step;
  uint64_t arena = 0;
  for (auto _ : state) {
    if (m->inplace)
      m->inplace(&ip, buf.x, &arena, 0, kGroups);
    else
      m->outplace(&op, buf.y, buf.x, &arena, 0, kGroups, 0);
    benchmark::ClobberMemory();
  }
  state.SetLabel(m->name);
  state.counters["groups/s"] =
      benchmark::Counter(double(kGroups), benchmark::Counter::kIsIterationInvariantRate);
  const double peak = nuo_bench::peak_vec_ops_cpu();
  state.counters["add_share"] = benchmark::Counter(
      double(kGroups) * m->body->adds / (peak / 2), benchmark::Counter::kIsIterationInvariantRate);
}

// The primitives' forward complex transform of length r on the same 256
// contiguous vectors.
void BM_PrimitivesSameVectors(benchmark::State &state) {
  const int32_t r = static_cast<int32_t>(state.range(0));
  void *handle = nullptr;
  if (nuo_zrt_dft_init_c_d(&handle, r, 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  int32_t wb = 0;
  nuo_zrt_dft_bufsize_c_d(handle, &wb);
  void *work = nuo_serv_malloc(wb > 0 ? wb : 64, 64);
  Buffers buf(int64_t{r} * kGroups);
  for (auto _ : state) {
    for (int64_t g = 0; g < kGroups; ++g)
      nuo_zrt_dft_fwd_c_d(buf.x + 2 * r * g, buf.y + 2 * r * g, handle, work);
    benchmark::ClobberMemory();
  }
  state.counters["groups/s"] =
      benchmark::Counter(double(kGroups), benchmark::Counter::kIsIterationInvariantRate);
  nuo_serv_free(work);
  nuo_zrt_dft_free_c_d(handle);
}

void PeakMulAdd128(benchmark::State &state) {
  const int64_t iters = 1000000;
  for (auto _ : state) nuo_bench::peak_loop(iters);
  state.counters["vec_ops"] =
      benchmark::Counter(56.0 * double(iters), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(PeakMulAdd128)->Name("BM_PeakMulAdd128")->Unit(benchmark::kMillisecond);

void AllClasses(benchmark::internal::Benchmark *b) {
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c)
    for (int layout = 0; layout < 2; ++layout)
      for (int series : {4, 3}) b->Args({c, layout, series});
}
BENCHMARK(BM_Butterfly)->Apply(AllClasses);
BENCHMARK(BM_PrimitivesSameVectors)
    ->DenseRange(2, 16)
    ->Arg(20)
    ->Arg(25)
    ->Arg(32)
    ->Arg(64);

// Single complex transforms of lengths 2 and 4 through the public interface,
// rank 1, not in place, scale 0.5 forward; range(1) = 1 clears the small
// slots before the commit, so the same descriptor takes the primitives road.
void BM_SmallCPublic(benchmark::State &state) {
  const int64_t n = state.range(0);
  const bool cleared = state.range(1) != 0;
  const nuo_dft_later_roads keep = nuo_dft_roads;
  if (cleared) nuo_dft_roads.small_c_forward[n] = nuo_dft_roads.small_c_backward[n] = nullptr;
  nuo_dft_handle h = nullptr;
  int32_t st = nuo_dft_api_create_s_1d(&h, NUO_DFT_COMPLEX, n);
  if (st == 0) {
    nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
    nuo_dft_api_set_value(h, NUO_DFT_FORWARD_SCALE, 0.5);
    nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
    st = nuo_dft_api_commit(h);
  }
  nuo_dft_roads = keep;
  if (st != 0) {
    if (h != nullptr) nuo_dft_api_free(&h);
    state.SkipWithError("commit failed");
    return;
  }
  float x[8] = {0.5f, -0.25f, 1.0f, 0.125f, -0.75f, 0.375f, 0.0625f, -1.5f}, y[8];
  for (auto _ : state) {
    nuo_dft_api_compute_forward(h, x, y);
    benchmark::DoNotOptimize(y);
    benchmark::ClobberMemory();
  }
  state.SetLabel(cleared ? "primitives" : "small kernel");
  nuo_dft_api_free(&h);
}
BENCHMARK(BM_SmallCPublic)->ArgsProduct({{2, 4}, {0, 1}});

// Complex double codelets (strided form, strides 1) on 8 vectors in L1, one
// call per vector. add_share: the member's two-lane additions times calls/s
// over the peak loop's add rate (half its vec_ops, as above).
void BM_CodeletZ(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const int dir = static_cast<int>(state.range(1));
  constexpr int kVectors = 8;
  Buffers buf(int64_t{n} * kVectors);
  const nuo_dft_codelet_z_fn f = nuo_dft_codelet_z_table[dir][n - 1];
  for (auto _ : state) {
    for (int v = 0; v < kVectors; ++v) f(buf.x + 2 * n * v, 1, buf.y + 2 * n * v, 1);
    benchmark::ClobberMemory();
  }
  state.counters["calls/s"] = benchmark::Counter(kVectors, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["ns/call"] = benchmark::Counter(kVectors, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
  const double peak = nuo_bench::peak_vec_ops_cpu();
  state.counters["add_share"] = benchmark::Counter(double(kVectors) * nuo_dft_codelet_z_adds[n - 1] / (peak / 2),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CodeletZ)->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32}, {0, 1}});

// Complex single two-vector codelets (strides 2, the vectors adjacent) on 8
// pairs in L1; vectors/s is twice calls/s, to set beside BM_CodeletZ's
// calls/s (one vector per call).
void BM_CodeletC(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const int dir = static_cast<int>(state.range(1));
  constexpr int kPairs = 8;
  std::vector<float> x(4 * n * kPairs), y(4 * n * kPairs);
  for (size_t i = 0; i < x.size(); ++i) x[i] = float((i * 7919) % 1000) * 1e-3f - 0.5f;
  const nuo_dft_codelet_c_fn f = nuo_dft_codelet_c_table[dir][n - 1];
  for (auto _ : state) {
    for (int v = 0; v < kPairs; ++v) f(x.data() + 4 * n * v, 2, y.data() + 4 * n * v, 2);
    benchmark::ClobberMemory();
  }
  state.counters["vectors/s"] = benchmark::Counter(2 * kPairs, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["ns/call"] = benchmark::Counter(kPairs, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_CodeletC)->ArgsProduct({{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32}, {0, 1}});

// The counted form with count 1 (one vector, 8-byte accesses), stride 1.
void BM_CodeletCOne(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  constexpr int kVectors = 8;
  std::vector<float> x(2 * n * kVectors, 0.25f), y(2 * n * kVectors);
  const nuo_dft_codelet_c_multi_fn f = nuo_dft_codelet_c_multi_table[0][n - 1];
  for (auto _ : state) {
    for (int v = 0; v < kVectors; ++v) f(x.data() + 2 * n * v, 1, y.data() + 2 * n * v, 1, 1);
    benchmark::ClobberMemory();
  }
  state.counters["ns/call"] = benchmark::Counter(kVectors, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_CodeletCOne)->DenseRange(1, 16)->Arg(32);

}  // namespace
