// Transform methods, one thread unless named: Bluestein's method in a list
// holding only it at n = 1009, 10007 and 65537 (forward, out of place,
// complex double) beside one transform of its child of length m and beside
// the primitives' transform of length n, all in the same run. The target: a
// Bluestein transform costs at most three child transforms (two child
// transforms plus four element-wise passes). The ratio to the primitives
// shows why the gate keeps Bluestein off lengths within their limits.
// BM_Ratios interleaves the three in every iteration and reports the ratios
// of their summed times (over_child, over_primitives): on a shared machine
// these are steadier than ratios of separate benchmarks.
//
// The protocol's costs on 2 and 4 threads: one pass-barrier meeting of all
// threads of a service region (BM_BarrierRoundTrip, time per meeting), and a
// grouped region running one pass of empty steps (BM_RegionOverhead, time per
// region).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"
#include "dft/primitives/fft_primitives.h"

namespace {

nuo_dft_method_list kOnlyBluestein[] = {&nuo_dft_bluestein_method_d, nullptr};

struct Committed {
  nuo_dft_descriptor *d = nullptr;
  explicit Committed(int64_t n) {
    if (nuo_dft_create_d_c_1d(&d, n, nullptr) != 0) return;
    d->method_list = kOnlyBluestein;
    nuo_dft_set_config(d, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
    nuo_dft_set_thread_limit(d, 1);
    if (nuo_dft_commit(d) != 0) {
      d->destroy(d);
      d = nullptr;
    }
  }
  ~Committed() {
    if (d != nullptr) d->destroy(d);
  }
};

std::vector<double> data(int64_t n) {
  std::vector<double> x(static_cast<size_t>(2 * n));
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.001 * static_cast<double>(i));
  return x;
}

void BM_Bluestein(benchmark::State &state) {
  const int64_t n = state.range(0);
  Committed c(n);
  if (c.d == nullptr) {
    state.SkipWithError("commit failed");
    return;
  }
  std::vector<double> x = data(n), y(x.size());
  for (auto _ : state) {
    c.d->compute_forward(c.d, x.data(), y.data(), nullptr, nullptr, 0);
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["m"] = static_cast<double>(static_cast<const nuo_dft_bluestein_state *>(c.d->method_private)->m);
}

// One forward transform of Bluestein's child (length m), in place.
void BM_Child(benchmark::State &state) {
  const int64_t n = state.range(0);
  Committed c(n);
  if (c.d == nullptr) {
    state.SkipWithError("commit failed");
    return;
  }
  const auto *st = static_cast<const nuo_dft_bluestein_state *>(c.d->method_private);
  std::vector<double> w = data(st->m);
  for (auto _ : state) {
    st->child->compute_forward(st->child, w.data(), nullptr, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(w.data());
  }
  state.counters["m"] = static_cast<double>(st->m);
}

// The primitives' transform of length n, out of place.
void BM_Primitives(benchmark::State &state) {
  const int64_t n = state.range(0);
  void *spec = nullptr;
  if (nuo_zrt_dft_init_c_d(&spec, static_cast<int32_t>(n), 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  int32_t bytes = 0;
  nuo_zrt_dft_bufsize_c_d(spec, &bytes);
  std::vector<char> work(static_cast<size_t>(bytes) + 64);
  std::vector<double> x = data(n), y(x.size());
  for (auto _ : state) {
    nuo_zrt_dft_fwd_c_d(x.data(), y.data(), spec, bytes > 0 ? work.data() : nullptr);
    benchmark::DoNotOptimize(y.data());
  }
  nuo_zrt_dft_free_c_d(spec);
}

// The three interleaved in every iteration, each timed on its own, so that
// the ratios see the same machine state: counters bluestein/child and
// bluestein/primitives from the summed times.
void BM_Ratios(benchmark::State &state) {
  const int64_t n = state.range(0);
  Committed c(n);
  void *spec = nullptr;
  if (c.d == nullptr || nuo_zrt_dft_init_c_d(&spec, static_cast<int32_t>(n), 8, 0, 0) != 0) {
    state.SkipWithError("setup failed");
    return;
  }
  const auto *st = static_cast<const nuo_dft_bluestein_state *>(c.d->method_private);
  int32_t bytes = 0;
  nuo_zrt_dft_bufsize_c_d(spec, &bytes);
  std::vector<char> work(static_cast<size_t>(bytes) + 64);
  std::vector<double> x = data(n), y(x.size()), w = data(st->m);
  double tb = 0, tc = 0, tp = 0;
  using clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = clock::now();
    c.d->compute_forward(c.d, x.data(), y.data(), nullptr, nullptr, 0);
    const auto t1 = clock::now();
    st->child->compute_forward(st->child, w.data(), nullptr, nullptr, nullptr, 0);
    const auto t2 = clock::now();
    nuo_zrt_dft_fwd_c_d(x.data(), y.data(), spec, bytes > 0 ? work.data() : nullptr);
    const auto t3 = clock::now();
    tb += std::chrono::duration<double>(t1 - t0).count();
    tc += std::chrono::duration<double>(t2 - t1).count();
    tp += std::chrono::duration<double>(t3 - t2).count();
    benchmark::DoNotOptimize(y.data());
    benchmark::DoNotOptimize(w.data());
  }
  nuo_zrt_dft_free_c_d(spec);
  state.counters["over_child"] = tb / tc;
  state.counters["over_primitives"] = tb / tp;
}

BENCHMARK(BM_Bluestein)->Arg(1009)->Arg(10007)->Arg(65537)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ratios)->Arg(1009)->Arg(10007)->Arg(65537)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Child)->Arg(1009)->Arg(10007)->Arg(65537)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Primitives)->Arg(1009)->Arg(10007)->Arg(65537)->Unit(benchmark::kMicrosecond);

// ---- Protocol -------------------------------------------------------------------------------

constexpr int32_t kMeetings = 2000;

int32_t meet_many(nuo_dft_pass_barrier *barrier, int32_t index, int32_t count, void *) {
  for (int32_t k = 0; k < kMeetings; ++k) nuo_dft_barrier_wait(barrier, index, count);
  return 0;
}

void BM_BarrierRoundTrip(benchmark::State &state) {
  const int32_t threads = static_cast<int32_t>(state.range(0));
  for (auto _ : state) nuo_dft_services.parallel_barrier_2(threads, meet_many, nullptr);
  state.SetItemsProcessed(state.iterations() * kMeetings);
  state.counters["per_meeting"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kMeetings),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int32_t empty_step(const nuo_dft_pass_context *, void *, int64_t, int32_t, int32_t, int32_t) { return 0; }

void BM_RegionOverhead(benchmark::State &state) {
  const int32_t threads = static_cast<int32_t>(state.range(0));
  nuo_dft_descriptor *d = nullptr;
  if (nuo_dft_create_d_c_1d(&d, 8, nullptr) != 0) return;
  d->threads = threads;
  const nuo_dft_group_pass pass = {threads, 1, empty_step};
  const nuo_dft_group_plan plan = {&pass, 1, 2, nullptr};
  for (auto _ : state) nuo_dft_group_region(d, nullptr, nullptr, 0, &plan);
  d->destroy(d);
}

BENCHMARK(BM_BarrierRoundTrip)->Arg(2)->Arg(4)->UseRealTime();
BENCHMARK(BM_RegionOverhead)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
