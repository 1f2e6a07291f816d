// Twiddled complex-double butterflies: ns per butterfly for every radix and
// form of the forward set over stages of m = 1, 8, 64 and 1024 iterations, and
// for every radix and group of the backward set over m = 1, 8 and 64 (points
// of a stage contiguous: element stride m, iteration stride 1; the one-set
// forms run m transforms one set), and two-stage transforms of lengths 256,
// 1024 and 4096 in both directions (an untwiddled pass, then an out-of-place
// twiddled stage) beside the primitives' complex transform of the same length.
//
// Counters: ns/bfly; add_share = the kernel's additions per butterfly times
// butterflies/s over the add rate measured in the same run (half the vec_ops
// of the loop of BM_PeakMulAdd128, which issues one addpd per mulpd).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dft/codelets/codelets_tw.h"
#include "dft/codelets/codelets_twb.h"
#include "dft/primitives/fft_primitives.h"
#include "bench_peak.h"
#include "service/service.h"

namespace {

struct Table {
  std::vector<double> mem;
  double *t;
  Table(int64_t r, int64_t m, int sign = -1) {
    const int64_t copy = ((m * (r - 1) * 32 + 255) / 256 * 256) / 8;
    mem.assign(2 * copy + 8, 0.0);
    t = mem.data() + ((16 - reinterpret_cast<uintptr_t>(mem.data()) % 16) % 16) / 8;
    for (int c = 0; c < 2; ++c)
      for (int64_t k = 0; k < m; ++k)
        for (int64_t j = 1; j < r; ++j) {
          const double th = sign * 2 * M_PI * double(j * k) / double(r * m);
          double *w = t + c * copy + 4 * (k * (r - 1) + j - 1);
          w[0] = w[1] = std::cos(th);
          w[2] = -std::sin(th);
          w[3] = std::sin(th);
        }
  }
};

// range(0): radix class; range(1): form (0 ip, 1 ip1, 2 op, 3 op1); range(2): m.
void BM_TwiddledButterfly(benchmark::State &state) {
  const int cls = static_cast<int>(state.range(0)), form = static_cast<int>(state.range(1));
  const int64_t m = state.range(2);
  const nuo_dft_tw_kernel_z k = nuo_dft_bfly_tw_z_family[form][cls - 1];
  const nuo_dft_bfly_tw_body_info_z &body = nuo_dft_bfly_tw_z_bodies[cls - 1];
  const int64_t r = body.radix, n = r * m;
  Table tab(r, m);
  std::vector<double> x(2 * n), y(2 * n);
  for (int64_t i = 0; i < 2 * n; ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  nuo_dft_stage_z st{};
  st.radix = r;
  st.twiddles = tab.t;
  st.iteration_count = m;
  st.element_stride = st.tail.op.output_element_stride = m;
  st.iteration_stride = st.tail.op.output_iteration_stride = 1;
  for (auto _ : state) {
    switch (form) {
      case 0: k.ip(&st, x.data(), nullptr, 0); break;
      case 1: k.ip1(&st, x.data(), nullptr, 0, m, 0); break;
      case 2: k.op(&st, y.data(), x.data(), nullptr, 0, 0); break;
      default: k.op1(&st, y.data(), x.data(), nullptr, 0, m, 0, 0); break;
    }
    benchmark::ClobberMemory();
  }
  state.counters["ns/bfly"] = benchmark::Counter(
      double(m) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  const double peak = nuo_bench::peak_vec_ops_cpu();
  state.counters["add_share"] = benchmark::Counter(double(m) * body.adds / (peak / 2),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void AllTwiddled(benchmark::internal::Benchmark *b) {
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c)
    for (int form = 0; form < 4; ++form)
      for (int64_t m : {1, 8, 64, 1024}) b->Args({c, form, m});
}
BENCHMARK(BM_TwiddledButterfly)->Apply(AllTwiddled);

// range(0): radix class (2 .. 19); range(1): group (0 ipi, 1 ips, 2 opi, 3 ops,
// 4 ipi2, 5 ips2, 6 opi2, 7 ops2); range(2): m.
void BM_BackwardTwiddledButterfly(benchmark::State &state) {
  const int cls = static_cast<int>(state.range(0)), group = static_cast<int>(state.range(1));
  const int64_t m = state.range(2);
  const nuo_dft_tw_kernel_z k = nuo_dft_bfly_twb_z_family[group][cls - 1];
  const nuo_dft_bfly_tw_body_info_z &body = nuo_dft_bfly_twb_z_bodies[cls - 2];
  const int64_t r = body.radix, n = r * m;
  Table tab(r, m, +1);
  std::vector<double> x(2 * n), y(2 * n);
  for (int64_t i = 0; i < 2 * n; ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  nuo_dft_stage_z st{};
  st.radix = r;
  st.twiddles = tab.t;
  st.iteration_count = m;
  st.element_stride = st.tail.op.output_element_stride = m;
  st.iteration_stride = st.tail.op.output_iteration_stride = 1;
  for (auto _ : state) {
    switch (group % 4) {
      case 0: k.ip(&st, x.data(), nullptr, 0); break;
      case 1: k.ip1(&st, x.data(), nullptr, 0, m, 0); break;
      case 2: k.op(&st, y.data(), x.data(), nullptr, 0, 0); break;
      default: k.op1(&st, y.data(), x.data(), nullptr, 0, m, 0, 0); break;
    }
    benchmark::ClobberMemory();
  }
  state.counters["ns/bfly"] = benchmark::Counter(
      double(m) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  const double peak = nuo_bench::peak_vec_ops_cpu();
  state.counters["add_share"] = benchmark::Counter(double(m) * body.adds / (peak / 2),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void AllBackward(benchmark::internal::Benchmark *b) {
  for (int c = 2; c <= NUO_DFT_RADIX_CLASSES; ++c)
    for (int g = 0; g < 8; ++g)
      for (int64_t m : {1, 8, 64}) b->Args({c, g, m});
}
BENCHMARK(BM_BackwardTwiddledButterfly)->Apply(AllBackward);

// Two-stage transform of length r*m: the untwiddled radix-m members over the r
// decimated sub-sequences, then the twiddled radix-r stage out of place
// (range(2): 0 forward, 1 backward).
void BM_TwoStage(benchmark::State &state) {
  const int64_t r = state.range(0), m = state.range(1), n = r * m;
  const int backward = static_cast<int>(state.range(2));
  int32_t mc = 0, rc = 0;
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c) {
    if (nuo_dft_radix_of_class[c] == m) mc = c;
    if (nuo_dft_radix_of_class[c] == r) rc = c;
  }
  const nuo_dft_bfly_member_z *u = nuo_dft_bfly_z_find(mc, backward, 4);
  const nuo_dft_tw_op_z tw =
      backward ? nuo_dft_bfly_twb_z_family[6][rc - 1].op : nuo_dft_bfly_tw_z_family[6][rc - 1].op;
  Table tab(r, m, backward ? +1 : -1);
  std::vector<double> x(2 * n), y(2 * n), z(2 * n);
  for (int64_t i = 0; i < 2 * n; ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  nuo_dft_opnode_z node{};
  node.point_stride = r;
  node.group_step = 1;
  node.output_point_stride = 1;
  node.output_step = m;
  nuo_dft_stage_z st{};
  st.radix = r;
  st.twiddles = tab.t;
  st.iteration_count = m;
  st.element_stride = st.tail.op.output_element_stride = m;
  st.iteration_stride = st.tail.op.output_iteration_stride = 1;
  uint64_t arena = 0;
  for (auto _ : state) {
    u->outplace(&node, y.data(), x.data(), &arena, 0, r, 0);
    tw(&st, z.data(), y.data(), nullptr, 0, 0);
    benchmark::ClobberMemory();
  }
  state.counters["GFLOP/s"] = benchmark::Counter(5e-9 * double(n) * std::log2(double(n)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TwoStage)->ArgsProduct({{16}, {16}, {0, 1}})->ArgsProduct({{32}, {32}, {0, 1}})->ArgsProduct({{64}, {64}, {0, 1}});

// range(1): 0 forward, 1 backward.
void BM_PrimitivesLength(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const bool backward = state.range(1) != 0;
  void *handle = nullptr;
  if (nuo_zrt_dft_init_c_d(&handle, n, 8, 0, 0) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  int32_t wb = 0;
  nuo_zrt_dft_bufsize_c_d(handle, &wb);
  void *work = nuo_serv_malloc(wb > 0 ? wb : 64, 64);
  std::vector<double> x(2 * n), y(2 * n);
  for (int64_t i = 0; i < 2 * int64_t{n}; ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  for (auto _ : state) {
    if (backward)
      nuo_zrt_dft_bwd_c_d(x.data(), y.data(), handle, work);
    else
      nuo_zrt_dft_fwd_c_d(x.data(), y.data(), handle, work);
    benchmark::ClobberMemory();
  }
  state.counters["GFLOP/s"] = benchmark::Counter(5e-9 * double(n) * std::log2(double(n)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
  nuo_serv_free(work);
  nuo_zrt_dft_free_c_d(handle);
}
BENCHMARK(BM_PrimitivesLength)->ArgsProduct({{256, 1024, 4096}, {0, 1}});

void PeakMulAdd128(benchmark::State &state) {
  const int64_t iters = 1000000;
  for (auto _ : state) nuo_bench::peak_loop(iters);
  state.counters["vec_ops"] =
      benchmark::Counter(56.0 * double(iters), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(PeakMulAdd128)->Name("BM_PeakMulAdd128")->Unit(benchmark::kMillisecond);

}  // namespace
