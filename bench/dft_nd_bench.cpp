// Four- and three-dimensional complex transforms through the public
// interface: 3-D 64^3, 128^3, 256^3 and 4-D 16^4, 32^4, double and single,
// in place, with a thread limit of 1, 2 and 4 (the methods' gates narrow the
// team to one thread per 4 MiB of data; the road runs on the limit). Each
// iteration runs a forward and a backward transform (scaled by 1/N, so the
// data stay bounded) of the same shape
// committed twice: through the full multi-dimensional list (where the plane
// and line methods take it) and through a list holding only the
// one-dimensional commit's dimension walkers. The two are interleaved in
// every iteration and the ratio of their summed times is reported as
// `road_over_method` (above 1: the methods are faster); this is steadier on a
// shared machine than ratios of separate benchmarks. `method_ms` is the mean
// time of one forward plus backward pair through the methods, from which the
// 4-thread speed-up over 1 thread is read.
// On one thread the method side is committed through the methods' own
// records (no gate), so the figures behind the gates' one-thread choices
// stay measurable; `gate_takes_method` says whether the full list gives the
// shape to the methods (1) or leaves it to the commit road (0).
// Before the narrowing, small shapes on four threads of a loaded machine lost
// several-fold with OpenMP's default active waiting: the methods' pass
// barriers waited for threads that had lost their cores (the table next to
// the gates in complex_nd.cpp).
//
// BM_CacheAnswer compares the cache answers the methods may be given.
//
// A plane shared by a group costs one meeting of the group's barrier; its
// time is dft_methods_bench's BM_BarrierRoundTrip.
//
// BM_RealNd does the same for real transforms, in place (rows padded to
// N1 + 2 reals): 2-D 256^2, 1024^2, 4096^2 and 3-D 64^3, 128^3, 256^3. A
// pair is a forward descriptor (real input strides) and a backward one
// (complex input strides), committed through the full real
// multi-dimensional list (the two- and three-dimensional real methods) and
// through a list holding only the real commit's two-dimensional operations
// and dimension passes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dft/backend/backend.h"
#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "dft/real/real.h"
#include "nuo/nuo.h"
#include "service/service.h"
#include "service/test_hooks.h"

namespace {

nuo_dft_method_list kRoadD[] = {&nuo_dft_method_c_d2, nullptr};
nuo_dft_method_list kRoadS[] = {&nuo_dft_method_c_s2, nullptr};
nuo_dft_method_list kUngatedD[] = {&nuo_dft_c4d_method_d, &nuo_dft_c3d_method_d, &nuo_dft_method_c_d2, nullptr};
nuo_dft_method_list kUngatedS[] = {&nuo_dft_c4d_method_s, &nuo_dft_c3d_method_s, &nuo_dft_method_c_s2, nullptr};

// Which list a benchmark commits through.
enum class Road { kFull, kCommit, kUngated };

template <class T>
struct Committed {
  nuo_dft_handle h = nullptr;
  Committed(const std::vector<int64_t> &n, int64_t threads, Road road) {
    const bool single = sizeof(T) == 4;
    const int64_t rank = static_cast<int64_t>(n.size());
    if ((single ? nuo_dft_api_create_s_md(&h, NUO_DFT_COMPLEX, rank, n.data())
                : nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, rank, n.data())) != 0) {
      h = nullptr;
      return;
    }
    double total = 1.0;
    for (int64_t v : n) total *= static_cast<double>(v);
    nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, threads);
    nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, 1.0 / total);
    if (road == Road::kCommit) h->method_list = single ? kRoadS : kRoadD;
    if (road == Road::kUngated) h->method_list = single ? kUngatedS : kUngatedD;
    if (nuo_dft_api_commit(h) != 0) nuo_dft_api_free(&h);
  }
  ~Committed() {
    if (h != nullptr) nuo_dft_api_free(&h);
  }
  bool by_methods() const {
    return h != nullptr && (h->owner_method == &nuo_dft_c3d_method_d || h->owner_method == &nuo_dft_c3d_method_s ||
                            h->owner_method == &nuo_dft_c4d_method_d || h->owner_method == &nuo_dft_c4d_method_s);
  }
};

const std::vector<std::vector<int64_t>> kShapes = {
    {64, 64, 64}, {128, 128, 128}, {256, 256, 256}, {16, 16, 16, 16}, {32, 32, 32, 32}};

template <class T>
double pair_seconds(nuo_dft_handle h, std::vector<T> &x) {
  const auto t0 = std::chrono::steady_clock::now();
  nuo_dft_api_compute_forward(h, x.data());
  nuo_dft_api_compute_backward(h, x.data());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The counters of a method-against-road run: total method and road seconds
// over the timed iterations.
void road_counters(benchmark::State &state, double tm, double tr) {
  state.counters["road_over_method"] = tr / tm;
  state.counters["method_ms"] = 1e3 * tm / static_cast<double>(state.iterations());
  state.counters["road_ms"] = 1e3 * tr / static_cast<double>(state.iterations());
}

// range(0): shape index, range(1): threads.
template <class T>
void BM_Nd(benchmark::State &state) {
  const std::vector<int64_t> &n = kShapes[static_cast<size_t>(state.range(0))];
  const int64_t threads = state.range(1);
  Committed<T> method(n, threads, threads == 1 ? Road::kUngated : Road::kFull), road(n, threads, Road::kCommit);
  const Committed<T> full(n, threads, Road::kFull);
  if (!method.by_methods() || road.h == nullptr || road.by_methods()) {
    state.SkipWithError("the shape did not reach both roads");
    return;
  }
  int64_t total = 1;
  for (int64_t v : n) total *= v;
  std::vector<T> x(static_cast<size_t>(2 * total));
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<T>(std::sin(0.001 * static_cast<double>(i)));
  pair_seconds(method.h, x);  // first touch of the data and of both plans
  pair_seconds(road.h, x);
  double tm = 0.0, tr = 0.0;
  for (auto _ : state) {
    tm += pair_seconds(method.h, x);
    tr += pair_seconds(road.h, x);
    benchmark::DoNotOptimize(x.data());
  }
  road_counters(state, tm, tr);
  state.counters["gate_takes_method"] = full.by_methods() ? 1 : 0;
}

void Args(benchmark::internal::Benchmark *b) {
  for (int64_t s = 0; s < static_cast<int64_t>(kShapes.size()); ++s)
    for (int64_t t : {1, 2, 4}) b->Args({s, t});
  b->ArgNames({"shape", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Nd<double>)->Apply(Args);
BENCHMARK(BM_Nd<float>)->Apply(Args);

// Which cache the methods' sizing should be given: the same shape committed
// while the cache query answers the level-1 size and while it answers the
// level-2 size (the methods read it at commit), interleaved; `l1_over_l2`
// above 1 means the level-2 answer is faster. With the level-1 answer the
// threads share planes in groups, with the level-2 answer they mostly work on
// planes of their own.
template <class T>
void BM_CacheAnswer(benchmark::State &state) {
  const std::vector<int64_t> &n = kShapes[static_cast<size_t>(state.range(0))];
  const int64_t threads = state.range(1);
  int64_t real[5] = {0, 0, 0, 0, 0};
  nuo_serv_cache_info(real);
  const int64_t l1[5] = {1, real[1], real[1], real[1], real[1]};
  const int64_t l2[5] = {1, real[2], real[2], real[2], real[2]};
  nuo_test_force_cache_info(1, l1);
  Committed<T> a(n, threads, Road::kFull);
  nuo_test_force_cache_info(1, l2);
  Committed<T> b(n, threads, Road::kFull);
  nuo_test_force_cache_info(0, nullptr);
  if (!a.by_methods() || !b.by_methods() || real[0] == 0) {
    state.SkipWithError("no cache sizes or the shape missed the methods");
    return;
  }
  int64_t total = 1;
  for (int64_t v : n) total *= v;
  std::vector<T> x(static_cast<size_t>(2 * total));
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<T>(std::sin(0.001 * static_cast<double>(i)));
  pair_seconds(a.h, x);
  pair_seconds(b.h, x);
  double ta = 0.0, tb = 0.0;
  for (auto _ : state) {
    ta += pair_seconds(a.h, x);
    tb += pair_seconds(b.h, x);
  }
  state.counters["l1_over_l2"] = ta / tb;
  state.counters["l1_kib"] = static_cast<double>(real[1]) / 1024.0;
  state.counters["l2_kib"] = static_cast<double>(real[2]) / 1024.0;
}

void CacheArgs(benchmark::internal::Benchmark *b) {
  for (int64_t s : {0, 1, 2, 4})
    for (int64_t t : {1, 4}) b->Args({s, t});
  b->ArgNames({"shape", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_CacheAnswer<double>)->Apply(CacheArgs);
BENCHMARK(BM_CacheAnswer<float>)->Apply(CacheArgs);

// ---- Real transforms -----------------------------------------------------------

nuo_dft_method_list kRealRoadD[] = {&nuo_dft_method_r_d2, nullptr};
nuo_dft_method_list kRealRoadS[] = {&nuo_dft_method_r_s2, nullptr};
nuo_dft_method_list kRealUngatedD[] = {&nuo_dft_r2d_method_d, &nuo_dft_r3d_method_d, &nuo_dft_method_r_d2, nullptr};
nuo_dft_method_list kRealUngatedS[] = {&nuo_dft_r2d_method_s, &nuo_dft_r3d_method_s, &nuo_dft_method_r_s2, nullptr};

const std::vector<std::vector<int64_t>> kRealShapes = {{256, 256},   {1024, 1024},    {4096, 4096},
                                                       {64, 64, 64}, {128, 128, 128}, {256, 256, 256}};

// One direction of an in-place real transform, lengths outermost first.
template <class T>
struct RealCommitted {
  nuo_dft_handle h = nullptr;
  RealCommitted(const std::vector<int64_t> &n, int64_t threads, Road road, bool forward) {
    const bool single = sizeof(T) == 4;
    const int64_t rank = static_cast<int64_t>(n.size());
    if ((single ? nuo_dft_api_create_s_md(&h, NUO_DFT_REAL, rank, n.data())
                : nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, rank, n.data())) != 0) {
      h = nullptr;
      return;
    }
    const int64_t nc = n.back() / 2 + 1;
    std::vector<int64_t> rs(static_cast<size_t>(rank + 1), 0), cs = rs;
    int64_t r = 2 * nc, c = nc;
    rs[static_cast<size_t>(rank)] = cs[static_cast<size_t>(rank)] = 1;
    for (int64_t k = rank - 1; k >= 1; --k) {
      rs[static_cast<size_t>(k)] = r;
      cs[static_cast<size_t>(k)] = c;
      r *= n[static_cast<size_t>(k - 1)];
      c *= n[static_cast<size_t>(k - 1)];
    }
    nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, (forward ? rs : cs).data());
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, (forward ? cs : rs).data());
    nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, threads);
    if (road == Road::kCommit) h->method_list = single ? kRealRoadS : kRealRoadD;
    if (road == Road::kUngated) h->method_list = single ? kRealUngatedS : kRealUngatedD;
    if (nuo_dft_api_commit(h) != 0) nuo_dft_api_free(&h);
  }
  ~RealCommitted() {
    if (h != nullptr) nuo_dft_api_free(&h);
  }
  bool by_methods() const {
    return h != nullptr && (h->owner_method == &nuo_dft_r2d_method_d || h->owner_method == &nuo_dft_r2d_method_s ||
                            h->owner_method == &nuo_dft_r3d_method_d || h->owner_method == &nuo_dft_r3d_method_s);
  }
};

// Forward, backward, then the data scaled back by 1/N outside the timing
// (the methods take user scales of 1 only).
template <class T>
double real_pair_seconds(nuo_dft_handle f, nuo_dft_handle b, std::vector<T> &x, T inv) {
  const auto t0 = std::chrono::steady_clock::now();
  nuo_dft_api_compute_forward(f, x.data());
  nuo_dft_api_compute_backward(b, x.data());
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  for (T &v : x) v *= inv;
  return s;
}

// range(0): shape index, range(1): threads.
template <class T>
void BM_RealNd(benchmark::State &state) {
  const std::vector<int64_t> &n = kRealShapes[static_cast<size_t>(state.range(0))];
  const int64_t threads = state.range(1);
  const Road m = threads == 1 ? Road::kUngated : Road::kFull;
  RealCommitted<T> mf(n, threads, m, true), mb(n, threads, m, false);
  RealCommitted<T> rf(n, threads, Road::kCommit, true), rb(n, threads, Road::kCommit, false);
  const RealCommitted<T> full(n, threads, Road::kFull, true);
  if (!mf.by_methods() || !mb.by_methods() || rf.h == nullptr || rb.h == nullptr || rf.by_methods() ||
      rb.by_methods()) {
    state.SkipWithError("the shape did not reach both roads");
    return;
  }
  int64_t reals = n.back() + 2, total = n.back();
  for (size_t k = 0; k + 1 < n.size(); ++k) {
    reals *= n[k];
    total *= n[k];
  }
  const T inv = static_cast<T>(1.0 / static_cast<double>(total));
  std::vector<T> x(static_cast<size_t>(reals));
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<T>(std::sin(0.001 * static_cast<double>(i)));
  real_pair_seconds(mf.h, mb.h, x, inv);  // first touch of the data and of both plans
  real_pair_seconds(rf.h, rb.h, x, inv);
  double tm = 0.0, tr = 0.0;
  for (auto _ : state) {
    tm += real_pair_seconds(mf.h, mb.h, x, inv);
    tr += real_pair_seconds(rf.h, rb.h, x, inv);
    benchmark::DoNotOptimize(x.data());
  }
  road_counters(state, tm, tr);
  state.counters["method_threads"] = mf.h->threads;
  state.counters["gate_takes_method"] = full.by_methods() ? 1 : 0;
}

void RealArgs(benchmark::internal::Benchmark *b) {
  for (int64_t s = 0; s < static_cast<int64_t>(kRealShapes.size()); ++s)
    for (int64_t t : {1, 4}) b->Args({s, t});
  b->ArgNames({"shape", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_RealNd<double>)->Apply(RealArgs);
BENCHMARK(BM_RealNd<float>)->Apply(RealArgs);

// The methods' speed-up on 4 threads over 1: the same shape committed with
// thread limits 1 and 4, pairs interleaved so that both see the same load
// of a shared machine; `speedup` is the 1-thread time over the 4-thread
// time. Run it on 4 cores (taskset -c 1-4).
template <class T>
void BM_RealNdSpeedup(benchmark::State &state) {
  const std::vector<int64_t> &n = kRealShapes[static_cast<size_t>(state.range(0))];
  RealCommitted<T> f1(n, 1, Road::kUngated, true), b1(n, 1, Road::kUngated, false);
  RealCommitted<T> f4(n, 4, Road::kFull, true), b4(n, 4, Road::kFull, false);
  if (!f1.by_methods() || !b1.by_methods() || !f4.by_methods() || !b4.by_methods() || f4.h->threads < 2) {
    state.SkipWithError("the shape did not reach the methods on several threads");
    return;
  }
  int64_t reals = n.back() + 2, total = n.back();
  for (size_t k = 0; k + 1 < n.size(); ++k) {
    reals *= n[k];
    total *= n[k];
  }
  const T inv = static_cast<T>(1.0 / static_cast<double>(total));
  std::vector<T> x(static_cast<size_t>(reals));
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<T>(std::sin(0.001 * static_cast<double>(i)));
  real_pair_seconds(f1.h, b1.h, x, inv);
  real_pair_seconds(f4.h, b4.h, x, inv);
  double t1 = 0.0, t4 = 0.0;
  for (auto _ : state) {
    t1 += real_pair_seconds(f1.h, b1.h, x, inv);
    t4 += real_pair_seconds(f4.h, b4.h, x, inv);
    benchmark::DoNotOptimize(x.data());
  }
  state.counters["speedup"] = t1 / t4;
  state.counters["one_ms"] = 1e3 * t1 / static_cast<double>(state.iterations());
  state.counters["four_ms"] = 1e3 * t4 / static_cast<double>(state.iterations());
}

void SpeedupArgs(benchmark::internal::Benchmark *b) {
  for (int64_t s = 1; s < static_cast<int64_t>(kRealShapes.size()); ++s) b->Args({s});
  b->ArgNames({"shape"})->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_RealNdSpeedup<double>)->Apply(SpeedupArgs);
BENCHMARK(BM_RealNdSpeedup<float>)->Apply(SpeedupArgs);

}  // namespace

BENCHMARK_MAIN();
