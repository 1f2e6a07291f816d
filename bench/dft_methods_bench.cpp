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
//
// Split storage (one thread, double, forward, in place): BM_SplitRatios times
// in every iteration the split methods (the one-dimensional method without its
// gate, in a list of its own), the commit methods' split
// road (a list holding only the commit method) and the interleaved
// descriptor of the same layout, and reports over_road and over_interleaved
// from the summed times. Cases: n with 64 transforms at unit stride;
// n at stride 3 (three transforms, distance 1); 256 x 256 (the commit
// methods refuse split storage of rank two, so over_road is not reported);
// the one-dimensional cases at n = 1024 and 4096.
// Targets: unit stride over_road <= 1/0.98, stride 3 over_road <= 1/1.2,
// over_interleaved <= 1.15 in one dimension and <= 1.5 for 256 x 256. Each
// timed call starts from a fresh copy of its data. gate_takes_method says
// whether the one-dimensional list gives the shape to the method.
//
// Split storage on thread limits 1 and 2 (BM_SplitThreads, out of place):
// both limits timed alternately in every iteration, best of each, with
// two_over_one and the parallel regions per compute. One-dimensional work
// around the least work the split method shares (2048 values), unit stride
// and strided, with that threshold on and off; single precision
// 32 x 2 x 3 x 101 with two transforms (the children make 195 or 13,460
// one-dimensional calls per compute); double 256 x 256 x 64. Targets: the
// small layouts no slower on two threads than on one, the large one keeps
// its gain from the second thread.
//
// Whole transforms through the primitives (n = 1024, double and single, out
// of place, thread limit 1 and 4): BM_ZrtRatios times the complex method
// (arg 0) or the real method (arg 1), each in a list of its own, beside the
// commit methods alone and a direct primitives call, and reports over_road
// and over_direct. Targets: over_road <= 1/0.98, over_direct <= 1.05. The
// third argument places the input 2 KiB into a page and the output at a page
// start (1) or leaves both where the allocator put them (0): the method's
// work buffer in its page-aligned frame once ran at 1.07-1.10 of the direct
// call with such an output.
//
// BM_ZrtBatch: the same methods on batches of 1000 (1 and 4 threads; the
// real method serves batches on one thread only) beside the commit methods
// alone; its over_road table is the one next to the complex method's gate.
// Both report gate_takes_method: whether the lists' gate gives the
// descriptor to the method (1) or to the commit methods (0).
//
// Real transforms of even length through a half-length complex transform:
// with the primitives' limits lowered to 2^20, BM_EvenRatio times the real
// descriptor of n = 2^22 (through the lists, forward, out of place, one
// thread) beside the complex descriptor of the same length and reports
// over_complex. Target: at most 0.65.
//
// Engine plans against the primitives: BM_EnginePlan times one in-place
// forward vector through the engine's plan (nuo_dft_plan_execute_z) beside
// nuo_zrt_dft_fwd_c_d in place, for n = 60, 100, 625, 1000, 3072, 15625, 30030
// and 2^6 .. 2^16, and reports engine_over_primitives (0 when the engine makes
// no plan for the length). A length class would go through engine plans only
// where that ratio is at most 1/1.1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dft/backend/backend.h"
#include "dft/engine_z/engine.h"
#include "dft/memory/memory.h"
#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"
#include "dft/primitives/fft_primitives.h"
#include "dft/real/real.h"
#include "nuo/nuo_dft.h"
#include "service/test_hooks.h"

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

// Seconds one call takes on the steady clock. The benchmarks below time
// several roads one after another in every iteration, each call on its own,
// so that their ratios see the same state of a shared machine.
template <class F>
double seconds(F &&call) {
  const auto t0 = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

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
  void *prim_setup = nullptr;
  if (nuo_zrt_dft_init_c_d(&prim_setup, static_cast<int32_t>(n), 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  int32_t bytes = 0;
  nuo_zrt_dft_bufsize_c_d(prim_setup, &bytes);
  std::vector<char> work(static_cast<size_t>(bytes) + 64);
  std::vector<double> x = data(n), y(x.size());
  for (auto _ : state) {
    nuo_zrt_dft_fwd_c_d(x.data(), y.data(), prim_setup, bytes > 0 ? work.data() : nullptr);
    benchmark::DoNotOptimize(y.data());
  }
  nuo_zrt_dft_free_c_d(prim_setup);
}

// The three interleaved in every iteration, each timed on its own, so that
// the ratios see the same machine state: counters bluestein/child and
// bluestein/primitives from the summed times.
void BM_Ratios(benchmark::State &state) {
  const int64_t n = state.range(0);
  Committed c(n);
  void *prim_setup = nullptr;
  if (c.d == nullptr || nuo_zrt_dft_init_c_d(&prim_setup, static_cast<int32_t>(n), 8, 0, 0) != 0) {
    state.SkipWithError("setup failed");
    return;
  }
  const auto *st = static_cast<const nuo_dft_bluestein_state *>(c.d->method_private);
  int32_t bytes = 0;
  nuo_zrt_dft_bufsize_c_d(prim_setup, &bytes);
  std::vector<char> work(static_cast<size_t>(bytes) + 64);
  std::vector<double> x = data(n), y(x.size()), w = data(st->m);
  double tb = 0, tc = 0, tp = 0;
  for (auto _ : state) {
    tb += seconds([&] { c.d->compute_forward(c.d, x.data(), y.data(), nullptr, nullptr, 0); });
    tc += seconds([&] { st->child->compute_forward(st->child, w.data(), nullptr, nullptr, nullptr, 0); });
    tp += seconds([&] { nuo_zrt_dft_fwd_c_d(x.data(), y.data(), prim_setup, bytes > 0 ? work.data() : nullptr); });
    benchmark::DoNotOptimize(y.data());
    benchmark::DoNotOptimize(w.data());
  }
  nuo_zrt_dft_free_c_d(prim_setup);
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

// ---- Split storage -------------------------------------------------------------------------

nuo_dft_method_list kOnlyCommitD[] = {&nuo_dft_method_c_d, nullptr};
nuo_dft_method_list kOnlySplitD[] = {&nuo_dft_split1d_method_d, nullptr};

// Case 0: length n, 64 transforms, unit stride; 1: length n, stride 3,
// three transforms at distance 1; 2: 256 x 256 (n unused).
nuo_dft_descriptor *split_case(int64_t which, int64_t n, bool split, nuo_dft_method_list *list) {
  nuo_dft_descriptor *d = nullptr;
  const int64_t n2[2] = {256, 256};
  if ((which == 2 ? nuo_dft_create_d_c_nd(&d, 2, n2, nullptr) : nuo_dft_create_d_c_1d(&d, n, nullptr)) != 0)
    return nullptr;
  if (split) nuo_dft_set_config(d, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL);
  nuo_dft_set_thread_limit(d, 1);
  if (which == 0) {
    nuo_dft_set_transform_count(d, 64);
    nuo_dft_set_input_distance(d, n);
    nuo_dft_set_output_distance(d, n);
  } else if (which == 1) {
    const int64_t s[2] = {0, 3};
    nuo_dft_set_input_strides(d, s);
    nuo_dft_set_output_strides(d, s);
    nuo_dft_set_transform_count(d, 3);
    nuo_dft_set_input_distance(d, 1);
    nuo_dft_set_output_distance(d, 1);
  }
  if (list != nullptr) d->method_list = list;
  if (nuo_dft_commit(d) != 0) {
    d->destroy(d);
    return nullptr;
  }
  return d;
}

void BM_SplitRatios(benchmark::State &state) {
  const int64_t which = state.range(0), n = state.range(1);
  nuo_dft_descriptor *m = split_case(which, n, true, which == 2 ? nullptr : kOnlySplitD);
  nuo_dft_descriptor *r = which == 2 ? nullptr : split_case(which, n, true, kOnlyCommitD);
  nuo_dft_descriptor *c = split_case(which, n, false, nullptr);
  if (m == nullptr || c == nullptr || (which != 2 && r == nullptr)) {
    state.SkipWithError("commit failed");
    return;
  }
  const size_t total = static_cast<size_t>(which == 2 ? 65536 : 64 * n + 2);
  std::vector<double> re(total), im(total), z(2 * total);
  for (size_t i = 0; i < total; ++i) re[i] = im[i] = std::sin(0.001 * static_cast<double>(i));
  for (size_t i = 0; i < 2 * total; ++i) z[i] = std::sin(0.001 * static_cast<double>(i));
  // In-place transforms grow the data: every iteration starts from a copy.
  const std::vector<double> re0 = re, im0 = im, z0 = z;
  double tm = 0, tr = 0, tc = 0;
  for (auto _ : state) {
    std::copy(re0.begin(), re0.end(), re.begin());
    std::copy(im0.begin(), im0.end(), im.begin());
    tm += seconds([&] { m->compute_forward(m, re.data(), im.data(), nullptr, nullptr, 0); });
    std::copy(re0.begin(), re0.end(), re.begin());
    std::copy(im0.begin(), im0.end(), im.begin());
    tr += seconds([&] {
      if (r != nullptr) r->compute_forward(r, re.data(), im.data(), nullptr, nullptr, 0);
    });
    std::copy(z0.begin(), z0.end(), z.begin());
    tc += seconds([&] { c->compute_forward(c, z.data(), nullptr, nullptr, nullptr, 0); });
    benchmark::DoNotOptimize(re.data());
    benchmark::DoNotOptimize(z.data());
  }
  if (r != nullptr) state.counters["over_road"] = tm / tr;
  state.counters["over_interleaved"] = tm / tc;
  // Whether the one-dimensional list's gate gives the shape to the method.
  if (which != 2) {
    nuo_dft_descriptor *g = split_case(which, n, true, nullptr);
    state.counters["gate_takes_method"] = g != nullptr && g->owner_method == &nuo_dft_split1d_method_d ? 1 : 0;
    if (g != nullptr) g->destroy(g);
  }
  m->destroy(m);
  if (r != nullptr) r->destroy(r);
  c->destroy(c);
}

// The split primitive itself beside the interleaved one (double, in place,
// 64 vectors one after another, as case 0; n = 256 to 8192, 1000):
// split_over_interleaved.
void BM_SplitPrimitive(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const int64_t count = 64;
  void *ss = nullptr, *cs = nullptr;
  int32_t sb = 0, cb = 0;
  if (nuo_zrt_dft_init_split_d(&ss, n, 8, 0, 0) != 0 || nuo_zrt_dft_init_c_d(&cs, n, 8, 0, 0) != 0 ||
      nuo_zrt_dft_bufsize_split_d(ss, &sb) != 0 || nuo_zrt_dft_bufsize_c_d(cs, &cb) != 0) {
    state.SkipWithError("setup failed");
    return;
  }
  std::vector<char> ws(static_cast<size_t>(sb) + 64), wc(static_cast<size_t>(cb) + 64);
  std::vector<double> re(static_cast<size_t>(n * count)), im(re.size()), z(2 * re.size());
  for (size_t i = 0; i < re.size(); ++i) re[i] = im[i] = std::sin(0.001 * static_cast<double>(i));
  for (size_t i = 0; i < z.size(); ++i) z[i] = std::sin(0.001 * static_cast<double>(i));
  double tsplit = 0, tc = 0;
  for (auto _ : state) {
    tsplit += seconds([&] {
      for (int64_t t = 0; t < count; ++t)
        nuo_zrt_dft_fwd_split_d(re.data() + t * n, im.data() + t * n, re.data() + t * n, im.data() + t * n, ss,
                                sb > 0 ? ws.data() : nullptr);
    });
    tc += seconds([&] {
      for (int64_t t = 0; t < count; ++t)
        nuo_zrt_dft_fwd_c_d(z.data() + 2 * t * n, z.data() + 2 * t * n, cs, cb > 0 ? wc.data() : nullptr);
    });
    // Keep the data bounded: the unscaled forward transform grows it by n.
    const double back = 1.0 / n;
    for (double &v : re) v *= back;
    for (double &v : im) v *= back;
    for (double &v : z) v *= back;
    benchmark::DoNotOptimize(re.data());
    benchmark::DoNotOptimize(z.data());
  }
  state.counters["split_over_interleaved"] = tsplit / tc;
  nuo_zrt_dft_free_split_d(ss);
  nuo_zrt_dft_free_c_d(cs);
}
BENCHMARK(BM_SplitPrimitive)->Arg(256)->Arg(1024)->Arg(1000)->Arg(2048)->Arg(4096)->Arg(8192)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_SplitRatios)
    ->Args({0, 1024})->Args({1, 1024})->Args({0, 4096})->Args({1, 4096})->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

// ---- Split storage on one and two threads ------------------------------------------------

// A split-storage layout, committed out of place through the lists. Kind 0:
// one dimension of length n, m transforms at distance n; kind 1: the same
// with the vectors interleaved (stride m, distance 1), as the children along
// an outer dimension have them, through a list holding only the split method
// (the lists' gate gives strided rank-1 layouts to the commit methods). Kind
// 2: single precision 32 x 2 x 3 x 101, two transforms, strides 1000, 4, 1
// and 9, under which no two dimensions merge: the children's batch loops make
// 13,460 one-dimensional calls per compute; kind 3: the same with default
// strides (195 calls). Kind 4: double 256 x 256 x 64, one transform.
struct SplitLayout {
  std::vector<int64_t> lengths, strides;  // strides: {offset, one per length}, empty for defaults
  int64_t count = 1, distance = 0;
};

SplitLayout split_layout(int64_t kind, int64_t n, int64_t m) {
  switch (kind) {
    case 1: return {{n}, {0, m}, m, 1};
    case 2: return {{32, 2, 3, 101}, {0, 1000, 4, 1, 9}, 2, 32000};
    case 3: return {{32, 2, 3, 101}, {}, 2, 19392};
    case 4: return {{256, 256, 64}, {}, 1, 0};
    default: return {{n}, {}, m, n};
  }
}

// Elements one part array of the layout spans.
int64_t split_extent(const SplitLayout &L) {
  int64_t extent = 1 + (L.count - 1) * L.distance, stride = 1;
  for (size_t k = L.lengths.size(); k-- > 0;) {
    const int64_t s = L.strides.empty() ? stride : L.strides[k + 1];
    extent += (L.lengths[k] - 1) * s;
    stride *= L.lengths[k];
  }
  return extent;
}

nuo_dft_method_list kOnlySplitS[] = {&nuo_dft_split1d_method_s, nullptr};

template <class T>
nuo_dft_handle split_handle(int64_t kind, const SplitLayout &L, int64_t threads) {
  nuo_dft_handle h = nullptr;
  const auto r = static_cast<int64_t>(L.lengths.size());
  if ((sizeof(T) == 4 ? nuo_dft_api_create_s_md(&h, NUO_DFT_COMPLEX, r, L.lengths.data())
                      : nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, r, L.lengths.data())) != 0)
    return nullptr;
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(h, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL);
  if (!L.strides.empty()) {
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, L.strides.data());
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, L.strides.data());
  }
  if (L.count != 1) {
    nuo_dft_api_set_value(h, NUO_DFT_NUMBER_OF_TRANSFORMS, L.count);
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, L.distance);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, L.distance);
  }
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, threads);
  if (kind == 1) h->method_list = sizeof(T) == 4 ? kOnlySplitS : kOnlySplitD;
  if (nuo_dft_api_commit(h) != 0) nuo_dft_api_free(&h);
  return h;
}

// One forward compute of a layout (the input kept, the output overwritten)
// on thread limit 1 and on thread limit 2, alternately in every iteration.
// Reports the best time of each (t1_us, t2_us), two_over_one = t2/t1, and
// the parallel regions one compute opens on each (regions1, regions2).
// Args: kind, n, m, and 1 to commit with the least shared work of the
// one-dimensional split method switched off (every call shares as the unit
// table gives it, as before that threshold), else 0.
template <class T>
void BM_SplitThreads(benchmark::State &state) {
  const int64_t kind = state.range(0);
  const SplitLayout L = split_layout(kind, state.range(1), state.range(2));
  if (state.range(3) != 0) nuo_test_force_split_share_work(1, 1);
  nuo_dft_handle h[2] = {split_handle<T>(kind, L, 1), split_handle<T>(kind, L, 2)};
  nuo_test_force_split_share_work(0, 0);
  if (h[0] == nullptr || h[1] == nullptr) {
    state.SkipWithError("commit failed");
    for (nuo_dft_handle &x : h) nuo_dft_api_free(&x);
    return;
  }
  const auto size = static_cast<size_t>(split_extent(L));
  std::vector<T> re(size), im(size), ore(size), oim(size);
  for (size_t i = 0; i < size; ++i) {
    re[i] = static_cast<T>(std::sin(0.001 * static_cast<double>(i)));
    im[i] = static_cast<T>(std::cos(0.002 * static_cast<double>(i)));
  }
  double best[2] = {1e30, 1e30};
  int64_t regions[2] = {0, 0};
  for (auto _ : state)
    for (int k = 0; k < 2; ++k) {
      nuo_test_parallel_regions(1);
      best[k] = std::min(best[k], seconds([&] {
                           nuo_dft_api_compute_forward(h[k], re.data(), im.data(), ore.data(), oim.data());
                         }));
      regions[k] = nuo_test_parallel_regions(1);
      benchmark::DoNotOptimize(ore.data());
    }
  state.counters["t1_us"] = 1e6 * best[0];
  state.counters["t2_us"] = 1e6 * best[1];
  state.counters["two_over_one"] = best[1] / best[0];
  state.counters["regions1"] = static_cast<double>(regions[0]);
  state.counters["regions2"] = static_cast<double>(regions[1]);
  for (nuo_dft_handle &x : h) nuo_dft_api_free(&x);
}

// One-dimensional work n*m around the threshold, with it and without it;
// the rank-4 layouts with it and without it; the large layout.
void split_sweep_args(benchmark::internal::Benchmark *b) {
  for (int64_t forced : {0, 1})
    for (int64_t kind : {0, 1})
      for (int64_t n : {3, 32, 101, 256})
        for (int64_t work : {1024, 2048, 4096}) b->Args({kind, n, work / n, forced});
}
void split_shape_args(benchmark::internal::Benchmark *b) {
  for (int64_t forced : {0, 1})
    for (int64_t kind : {2, 3}) b->Args({kind, 0, 0, forced});
}
BENCHMARK(BM_SplitThreads<double>)->Apply(split_sweep_args)->UseRealTime();
BENCHMARK(BM_SplitThreads<float>)->Apply(split_sweep_args)->UseRealTime();
BENCHMARK(BM_SplitThreads<float>)->Apply(split_shape_args)->UseRealTime();
BENCHMARK(BM_SplitThreads<double>)->Args({4, 0, 0, 0})->Iterations(8)->UseRealTime();

// ---- Whole transforms through the primitives -------------------------------------------

nuo_dft_method_list kOnlyZrtD[] = {&nuo_dft_zrt1d_method_d, nullptr};
nuo_dft_method_list kOnlyRealZrtD[] = {&nuo_dft_r1d_zrt_method_d, nullptr};
nuo_dft_method_list kOnlyRealCommitD[] = {&nuo_dft_method_r_d, nullptr};


// Batches through the primitives: the whole-transform methods (complex or
// real, each in a list of its own) beside the commit methods alone, 1000
// transforms of length n, out of place, on the descriptor's thread limit.
// Args: kind (0 complex double, 1 complex single, 2 real double, 3 real
// single), n, threads. Reports over_road (the method's summed time over the
// road's; below 1 the method wins).
nuo_dft_method_list kOnlyZrtS[] = {&nuo_dft_zrt1d_method_s, nullptr};
nuo_dft_method_list kOnlyRealZrtS[] = {&nuo_dft_r1d_zrt_method_s, nullptr};
nuo_dft_method_list kOnlyCommitS[] = {&nuo_dft_method_c_s, nullptr};
nuo_dft_method_list kOnlyRealCommitS[] = {&nuo_dft_method_r_s, nullptr};
nuo_dft_method_list kZrtGateD[] = {&nuo_dft_zrt1d_gate_d, &nuo_dft_method_c_d, nullptr};
nuo_dft_method_list kZrtGateS[] = {&nuo_dft_zrt1d_gate_s, &nuo_dft_method_c_s, nullptr};
nuo_dft_method_list kRealZrtGateD[] = {&nuo_dft_r1d_zrt_gate_d, &nuo_dft_method_r_d, nullptr};
nuo_dft_method_list kRealZrtGateS[] = {&nuo_dft_r1d_zrt_gate_s, &nuo_dft_method_r_s, nullptr};

nuo_dft_descriptor *batch_case(int kind, int64_t n, int64_t count, int64_t threads, nuo_dft_method_list *list) {
  nuo_dft_descriptor *d = nullptr;
  const bool real = kind >= 2, dbl = kind % 2 == 0;
  const int32_t made = real ? (dbl ? nuo_dft_create_d_r_1d(&d, n, nullptr) : nuo_dft_create_s_r_1d(&d, n, nullptr))
                            : (dbl ? nuo_dft_create_d_c_1d(&d, n, nullptr) : nuo_dft_create_s_c_1d(&d, n, nullptr));
  if (made != 0) return nullptr;
  if (real) nuo_dft_set_config(d, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
  nuo_dft_set_config(d, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  nuo_dft_set_transform_count(d, count);
  nuo_dft_set_input_distance(d, n);
  nuo_dft_set_output_distance(d, real ? n / 2 + 1 : n);
  nuo_dft_set_thread_limit(d, threads);
  d->method_list = list;
  if (nuo_dft_commit(d) != 0) {
    d->destroy(d);
    return nullptr;
  }
  return d;
}

void BM_ZrtBatch(benchmark::State &state) {
  const int kind = static_cast<int>(state.range(0));
  const int64_t n = state.range(1), threads = state.range(2), count = 1000;
  static nuo_dft_method_list *const methods[] = {kOnlyZrtD, kOnlyZrtS, kOnlyRealZrtD, kOnlyRealZrtS};
  static nuo_dft_method_list *const roads[] = {kOnlyCommitD, kOnlyCommitS, kOnlyRealCommitD, kOnlyRealCommitS};
  nuo_dft_descriptor *m = batch_case(kind, n, count, threads, methods[kind]);
  nuo_dft_descriptor *r = batch_case(kind, n, count, threads, roads[kind]);
  if (m == nullptr || r == nullptr) {
    state.SkipWithError("commit failed");
    return;
  }
  // Doubles hold room for either precision: 2 (n + 2) reals per transform.
  std::vector<double> x(static_cast<size_t>(2 * count * (n + 2))), y(x.size());
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.001 * static_cast<double>(i % 4099));
  double tm = 0, tr = 0;
  for (auto _ : state) {
    tm += seconds([&] { m->compute_forward(m, x.data(), y.data(), nullptr, nullptr, 0); });
    tr += seconds([&] { r->compute_forward(r, x.data(), y.data(), nullptr, nullptr, 0); });
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["over_road"] = tm / tr;
  state.counters["threads_m"] = static_cast<double>(m->threads);
  state.counters["threads_r"] = static_cast<double>(r->threads);
  static nuo_dft_method_list *const gates[] = {kZrtGateD, kZrtGateS, kRealZrtGateD, kRealZrtGateS};
  nuo_dft_descriptor *g = batch_case(kind, n, count, threads, gates[kind]);
  state.counters["gate_takes_method"] = g != nullptr && g->owner_method == m->owner_method ? 1 : 0;
  if (g != nullptr) g->destroy(g);
  m->destroy(m);
  r->destroy(r);
}

void zrt_batch_args(benchmark::internal::Benchmark *b) {
  for (int64_t kind : {0, 1, 2, 3})
    for (int64_t n : {8, 12, 16, 60, 64, 100, 128, 256, 500, 512, 1000, 1024, 2048, 3000, 4096})
      for (int64_t threads : {1, 4})
        if (!(kind >= 2 && threads > 1)) b->Args({kind, n, threads});
}
BENCHMARK(BM_ZrtBatch)->Apply(zrt_batch_args)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The primitives' entries of one precision, for the direct call.
template <class T>
struct Direct;
template <>
struct Direct<double> {
  static constexpr auto init_c = nuo_zrt_dft_init_c_d, init_r = nuo_zrt_dft_init_r_d;
  static constexpr auto bufsize_c = nuo_zrt_dft_bufsize_c_d, bufsize_r = nuo_zrt_dft_bufsize_r_d;
  static constexpr auto fwd_c = nuo_zrt_dft_fwd_c_d, fwd_r = nuo_zrt_dft_fwd_r_d;
  static constexpr auto free_c = nuo_zrt_dft_free_c_d, free_r = nuo_zrt_dft_free_r_d;
};
template <>
struct Direct<float> {
  static constexpr auto init_c = nuo_zrt_dft_init_c_s, init_r = nuo_zrt_dft_init_r_s;
  static constexpr auto bufsize_c = nuo_zrt_dft_bufsize_c_s, bufsize_r = nuo_zrt_dft_bufsize_r_s;
  static constexpr auto fwd_c = nuo_zrt_dft_fwd_c_s, fwd_r = nuo_zrt_dft_fwd_r_s;
  static constexpr auto free_c = nuo_zrt_dft_free_c_s, free_r = nuo_zrt_dft_free_r_s;
};

// One transform of n = 1024 through the whole-transform method (complex,
// arg 0, or real, arg 1; in a list of its own), the commit methods alone and
// a direct primitives call, on a thread limit of 1 or 4 (arg 2); over_road
// and over_direct from the summed times. gate_takes_method: whether the
// lists' gate gives the descriptor to the method.
template <class T>
void BM_ZrtRatios(benchmark::State &state) {
  const bool real = state.range(0) == 1;
  const int64_t threads = state.range(1), n = 1024;
  const int kind = (real ? 2 : 0) + (sizeof(T) == 4 ? 1 : 0);
  static nuo_dft_method_list *const methods[] = {kOnlyZrtD, kOnlyZrtS, kOnlyRealZrtD, kOnlyRealZrtS};
  static nuo_dft_method_list *const roads[] = {kOnlyCommitD, kOnlyCommitS, kOnlyRealCommitD, kOnlyRealCommitS};
  static nuo_dft_method_list *const gates[] = {kZrtGateD, kZrtGateS, kRealZrtGateD, kRealZrtGateS};
  nuo_dft_descriptor *m = batch_case(kind, n, 1, threads, methods[kind]);
  nuo_dft_descriptor *r = batch_case(kind, n, 1, threads, roads[kind]);
  nuo_dft_descriptor *g = batch_case(kind, n, 1, threads, gates[kind]);
  void *prim_setup = nullptr;
  const int32_t init = real ? Direct<T>::init_r(&prim_setup, static_cast<int32_t>(n), 8, 0, 0)
                            : Direct<T>::init_c(&prim_setup, static_cast<int32_t>(n), 8, 0, 0);
  if (m == nullptr || r == nullptr || g == nullptr || init != 0) {
    state.SkipWithError("setup failed");
    return;
  }
  state.counters["gate_takes_method"] = g->owner_method == m->owner_method ? 1 : 0;
  g->destroy(g);
  int32_t bytes = 0;
  if (real)
    Direct<T>::bufsize_r(prim_setup, &bytes);
  else
    Direct<T>::bufsize_c(prim_setup, &bytes);
  std::vector<char> work(static_cast<size_t>(bytes) + 64);
  // Input 2 KiB into a page, output page-aligned (range(2) = 1) or both
  // where the allocator puts them (0).
  std::vector<T> xs(static_cast<size_t>(2 * n) + 8192), ys(xs.size() + 4);
  T *xp = xs.data(), *yp = ys.data();
  if (state.range(2) == 1) {
    const auto page = [](T *p, uintptr_t at) {
      const uintptr_t u = reinterpret_cast<uintptr_t>(p);
      return reinterpret_cast<T *>(u + ((at - u) & 4095));
    };
    xp = page(xp, 2048);
    yp = page(yp, 0);
  }
  struct View {
    T *p;
    T *data() const { return p; }
  } x{xp}, y{yp};
  for (size_t i = 0; i < static_cast<size_t>(2 * n); ++i) x.p[i] = static_cast<T>(std::sin(0.001 * static_cast<double>(i)));
  double tm = 0, tr = 0, tp = 0;
  for (auto _ : state) {
    tm += seconds([&] { m->compute_forward(m, x.data(), y.data(), nullptr, nullptr, 0); });
    tr += seconds([&] { r->compute_forward(r, x.data(), y.data(), nullptr, nullptr, 0); });
    tp += seconds([&] {
      if (real)
        Direct<T>::fwd_r(x.data(), y.data(), prim_setup, bytes > 0 ? work.data() : nullptr);
      else
        Direct<T>::fwd_c(x.data(), y.data(), prim_setup, bytes > 0 ? work.data() : nullptr);
    });
    benchmark::DoNotOptimize(y.data());
  }
  if (real)
    Direct<T>::free_r(prim_setup);
  else
    Direct<T>::free_c(prim_setup);
  state.counters["over_road"] = tm / tr;
  state.counters["over_direct"] = tm / tp;
  state.counters["threads_m"] = static_cast<double>(m->threads);
  state.counters["threads_r"] = static_cast<double>(r->threads);
  // Where input, output and the direct call's work lie within their pages.
  state.counters["in_at"] = static_cast<double>(reinterpret_cast<uintptr_t>(x.data()) & 4095);
  state.counters["out_at"] = static_cast<double>(reinterpret_cast<uintptr_t>(y.data()) & 4095);
  state.counters["work_at"] = static_cast<double>(reinterpret_cast<uintptr_t>(work.data()) & 4095);
  m->destroy(m);
  r->destroy(r);
}

void zrt_ratio_args(benchmark::internal::Benchmark *b) {
  for (int64_t real : {0, 1})
    for (int64_t threads : {1, 4})
      for (int64_t pages : {0, 1}) b->Args({real, threads, pages});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ZrtRatios<double>)->Apply(zrt_ratio_args);
BENCHMARK(BM_ZrtRatios<float>)->Apply(zrt_ratio_args);

// ---- Real transforms through a half-length complex transform ----------------------------

void BM_EvenRatio(benchmark::State &state) {
  nuo_test_force_dft_limits(1, int64_t{1} << 20, int64_t{1} << 20);
  const int64_t n = int64_t{1} << 22;
  nuo_dft_descriptor *r = nullptr, *c = nullptr;
  bool ok = nuo_dft_create_d_r_1d(&r, n, nullptr) == 0 && nuo_dft_create_d_c_1d(&c, n, nullptr) == 0;
  if (ok) {
    nuo_dft_set_config(r, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
    for (nuo_dft_descriptor *d : {r, c}) {
      nuo_dft_set_config(d, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
      nuo_dft_set_thread_limit(d, 1);
    }
    ok = nuo_dft_commit(r) == 0 && nuo_dft_commit(c) == 0 && r->owner_method == &nuo_dft_r1d_even_method_d;
  }
  if (!ok) {
    state.SkipWithError("setup failed");
  } else {
    std::vector<double> x = data(n), y(static_cast<size_t>(2 * n + 2));
    double tr = 0, tc = 0;
    for (auto _ : state) {
      tr += seconds([&] { r->compute_forward(r, x.data(), y.data(), nullptr, nullptr, 0); });
      tc += seconds([&] { c->compute_forward(c, x.data(), y.data(), nullptr, nullptr, 0); });
      benchmark::DoNotOptimize(y.data());
    }
    state.counters["over_complex"] = tr / tc;
  }
  if (r != nullptr) r->destroy(r);
  if (c != nullptr) c->destroy(c);
  nuo_test_force_dft_limits(0, 0, 0);
}

BENCHMARK(BM_EvenRatio)->Iterations(6)->Unit(benchmark::kMillisecond);

// ---- Engine plans against the primitives -------------------------------------------------

void BM_EnginePlan(benchmark::State &state) {
  const int64_t n = state.range(0);
  void *plan = nullptr, *prim_setup = nullptr;
  int64_t scratch_bytes = 0;
  if (nuo_zrt_dft_init_c_d(&prim_setup, static_cast<int32_t>(n), 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  // One vector of unit stride: element stride 1, one vector, vectors 1 apart.
  const bool engine = nuo_dft_plan_bytes_z(n, 1, 1, 1, 1, &scratch_bytes) == 0 &&
                      nuo_dft_plan_create_z(&plan, n, 1, 1, 1, 1) == 0;
  int32_t bytes = 0;
  nuo_zrt_dft_bufsize_c_d(prim_setup, &bytes);
  std::vector<char> work(static_cast<size_t>(bytes) + 64);
  void *scratch = nuo_dft_workspace_alloc(static_cast<uint64_t>(scratch_bytes > 0 ? scratch_bytes : 64), 4096, nullptr);
  std::vector<double> x = data(n);
  // Both must compute the same transform: the largest difference on one vector.
  double diff = 0;
  if (engine) {
    std::vector<double> a = x, b = x;
    nuo_dft_plan_part part = {1, 0, scratch};
    nuo_dft_plan_execute_z(a.data(), &part, plan);
    nuo_zrt_dft_fwd_c_d(b.data(), b.data(), prim_setup, bytes > 0 ? work.data() : nullptr);
    for (size_t i = 0; i < a.size(); ++i) diff = std::max(diff, std::fabs(a[i] - b[i]));
  }
  double te = 0, tp = 0;
  for (auto _ : state) {
    te += seconds([&] {
      if (engine) {
        nuo_dft_plan_part part = {1, 0, scratch};
        nuo_dft_plan_execute_z(x.data(), &part, plan);
      }
    });
    tp += seconds([&] { nuo_zrt_dft_fwd_c_d(x.data(), x.data(), prim_setup, bytes > 0 ? work.data() : nullptr); });
    // Keep the data bounded: the transforms grow it by up to n each.
    const double k = 1.0 / static_cast<double>(n);
    for (double &v : x) v *= k;
    benchmark::DoNotOptimize(x.data());
  }
  state.counters["engine_over_primitives"] = engine ? te / tp : 0.0;
  state.counters["max_diff"] = diff;
  if (engine) nuo_dft_plan_free_z(static_cast<nuo_dft_plan_z *>(plan));
  nuo_dft_workspace_free(scratch);
  nuo_zrt_dft_free_c_d(prim_setup);
}

BENCHMARK(BM_EnginePlan)
    ->Arg(60)->Arg(100)->Arg(625)->Arg(1000)->Arg(3072)->Arg(15625)->Arg(30030)
    ->Arg(64)->Arg(128)->Arg(256)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(8192)
    ->Arg(16384)->Arg(32768)->Arg(65536)->Unit(benchmark::kMicrosecond);

}  // namespace
