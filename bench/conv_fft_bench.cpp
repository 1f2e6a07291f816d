// Transform method of the convolution and correlation tasks: whole calls
// (two- and three-dimensional convolutions, one-dimensional ones with and
// without sections) beside one forward real transform of the padded size the
// call uses, so that the cost of a call reads as a multiple of one transform.
// Thread counts: 1 and all (omp_set_num_threads before the run).
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdint>
#include <vector>

#include "bench_peak.h"
#include "conv/conv.h"
#include "nuo/nuo_dft.h"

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

}  // namespace
