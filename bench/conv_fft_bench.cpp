// Transform method of the convolution and correlation tasks: whole calls
// (two- and three-dimensional convolutions, one-dimensional ones with and
// without sections) beside one forward real transform of the padded size the
// call uses, so that the cost of a call reads as a multiple of one transform.
// Thread counts: 1 and all (omp_set_num_threads before the run).
// BM_ConvMoves: the method's block loads, zero fills and point-wise products
// on one thread beside a region of two, around the least work they share.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_peak.h"
#include "conv/conv.h"
#include "conv/fft/fft_nd.h"
#include "nuo/nuo_dft.h"
#include "service/test_hooks.h"

namespace {

int64_t pow2(int64_t n) {
  int64_t p = 1;
  while (p < n) p *= 2;
  return p;
}

// A d-dimensional convolution of x (nx^d) with y (ny^d), every output.
void BM_FftConv(benchmark::State &state) {
  const int dims = int(state.range(0));
  const int32_t nx = int32_t(state.range(1)), ny = int32_t(state.range(2));
  omp_set_num_threads(int(state.range(3)));
  std::vector<int32_t> xs(dims), ys(dims), zs(dims), xsh(dims, nx), ysh(dims, ny),
      zsh(dims, nx + ny - 1), st(dims, 0), dc(dims, 1);
  int64_t px = 1, py = 1, pz = 1;
  for (int d = 0; d < dims; ++d) {
    xs[d] = int32_t(px), ys[d] = int32_t(py), zs[d] = int32_t(pz);
    px *= nx, py *= ny, pz *= nx + ny - 1;
  }
  std::vector<double> x(size_t(px), 0.5), y(size_t(py), 0.25), z(static_cast<size_t>(pz));
  for (auto _ : state) {
    benchmark::DoNotOptimize(nuo_cc_fft_conv_d(dims, x.data(), xsh.data(), xs.data(), y.data(),
                                               ysh.data(), ys.data(), z.data(), zsh.data(),
                                               zs.data(), st.data(), dc.data()));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FftConv)
    ->ArgNames({"dims", "nx", "ny", "threads"})
    ->Args({2, 5, 256, 1})
    ->Args({2, 31, 256, 1})
    ->Args({2, 5, 1024, 1})
    ->Args({2, 31, 1024, 1})
    ->Args({3, 3, 64, 1})
    ->Args({1, 100, 157, 1})     // one section
    ->Args({1, 100, 100000, 1})  // sections of y
    ->Args({2, 31, 1024, 8})
    ->Args({3, 3, 64, 8})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One forward transform of the padded size a call above uses: real
// (not in place, complex half spectrum) in one and two dimensions, complex in
// place in three.
void BM_ForwardPadded(benchmark::State &state) {
  const int dims = int(state.range(0));
  const int64_t l = state.range(1) + state.range(2) - 1;
  omp_set_num_threads(int(state.range(3)));
  const int64_t n = dims <= 2 ? pow2(l) : (l + 3) / 4 * 4;
  int64_t P = 1;
  std::vector<int64_t> lens(size_t(dims), n);
  for (int d = 0; d < dims; ++d) P *= n;
  std::vector<double> in(size_t(2 * P), 0.5), out(size_t(2 * P));
  nuo_dft_handle h = nullptr;
  if (dims <= 2) {
    nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, dims, lens.data());
    nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, int(NUO_DFT_NOT_INPLACE));
    nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, int(NUO_DFT_PACK_57));
    nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, int(NUO_DFT_COMPLEX_COMPLEX));
  } else {
    nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, dims, lens.data());
  }
  nuo_dft_api_commit(h);
  for (auto _ : state) {
    if (dims <= 2)
      benchmark::DoNotOptimize(nuo_dft_api_compute_forward(h, in.data(), out.data()));
    else
      benchmark::DoNotOptimize(nuo_dft_api_compute_forward(h, in.data()));
    benchmark::ClobberMemory();
  }
  nuo_dft_api_free(&h);
  state.counters["P"] = double(P);
}
BENCHMARK(BM_ForwardPadded)
    ->ArgNames({"dims", "nx", "ny", "threads"})
    ->Args({2, 5, 256, 1})
    ->Args({2, 31, 256, 1})
    ->Args({2, 5, 1024, 1})
    ->Args({2, 31, 1024, 1})
    ->Args({3, 3, 64, 1})
    ->Args({1, 100, 157, 1})
    ->Args({2, 31, 1024, 8})
    ->Args({3, 3, 64, 8})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The method's data moves on one thread and in a region of two: one
// three-dimensional block of N doubles loaded from a caller's array whose
// rows are twice as long as the block's (kind 0), a zero fill of N doubles
// (kind 1) and the point-wise product of N complex doubles (kind 2). Both
// forms are timed alternately in every iteration; reports the best of each
// (t1_us, t2_us) and two_over_one, the measure of the least work the moves
// share.
void BM_ConvMoves(benchmark::State &state) {
  using namespace nuo::ccfft;
  const int64_t kind = state.range(0), N = state.range(1);
  const int64_t n0 = 16, n1 = N >= 256 ? 16 : 1, n2 = N / (n0 * n1);
  std::vector<double> src(size_t(2 * n0 * n1 * n2 + 2 * N)), buf(size_t(2 * N), 1.0), acc(size_t(2 * N), 0.5);
  Affine m = {};
  m.n[0] = n0, m.n[1] = n1, m.n[2] = n2;
  m.a1[0] = 1, m.a1[1] = n0, m.a1[2] = n0 * n1;
  m.b1[0] = 1, m.b1[1] = 2 * n0, m.b1[2] = 2 * n0 * n1;
  double *out = buf.data(), *other = acc.data();
  const double *in = src.data();
  auto copy = [=](int64_t a, int64_t b) { out[a] = in[b]; };
  auto fill = [=](int64_t first, int64_t last) { std::memset(out + first, 0, size_t(last - first) * 8); };
  auto product = [=](int64_t first, int64_t last) {
    for (int64_t e = first; e < last; ++e) {
      const double ar = other[2 * e], ai = other[2 * e + 1], br = out[2 * e], bi = out[2 * e + 1];
      out[2 * e] = ar * br - ai * bi;
      out[2 * e + 1] = ar * bi + ai * br;
    }
  };
  Region3<decltype(copy)> r{&m, 0, 0, &copy};
  Flat<decltype(fill)> f{N, &fill};
  Flat<decltype(product)> p{N, &product};
  auto run = [&](bool region) {
    const nuo_serv_parallel_body body = kind == 0   ? region3_body<decltype(copy)>
                                        : kind == 1 ? flat_body<decltype(fill)>
                                                    : flat_body<decltype(product)>;
    void *ctx = kind == 0 ? static_cast<void *>(&r) : kind == 1 ? static_cast<void *>(&f) : static_cast<void *>(&p);
    if (region)
      nuo_serv_parallel_run(body, ctx);
    else
      body(0, 1, ctx);
  };
  nuo_test_force_thread_count(1, 2);
  double best[2] = {1e30, 1e30};
  for (auto _ : state)
    for (int k = 0; k < 2; ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      run(k == 1);
      best[k] = std::min(best[k], std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      benchmark::DoNotOptimize(buf.data());
    }
  nuo_test_force_thread_count(0, 0);
  state.counters["t1_us"] = 1e6 * best[0];
  state.counters["t2_us"] = 1e6 * best[1];
  state.counters["two_over_one"] = best[1] / best[0];
}
void conv_move_args(benchmark::internal::Benchmark *b) {
  for (int64_t kind : {0, 1, 2})
    for (int64_t N : {1024, 2048, 4096, 8192, 16384, 32768, 65536}) b->Args({kind, N});
}
BENCHMARK(BM_ConvMoves)->Apply(conv_move_args)->UseRealTime();

}  // namespace
