// Multi-dimensional correlation tasks: the direct method (2-D 256^2 y with x
// of 3^2, 5^2, 15^2 and 31^2; 3-D 64^3 with 3^3; decimation 1 and 2; dense and
// strided operands) and the same problems by the transform method, with the
// shared 128-bit multiply-add peak loop. "peak_share" is the rate of useful
// products and additions (2 per product) over the one-core peak of the
// precision (two double or four single lanes per mulpd/addpd pair).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_peak.h"
#include "conv/conv.h"
#include "conv/direct/direct.h"

namespace {

void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

// Products of a full correlation along one dimension with decimation dec.
int64_t products_1d(int32_t nx, int32_t ny, int32_t dec) {
  int64_t p = 0;
  for (int32_t s = 1 - nx; s <= ny - 1; s += dec) {
    const int32_t lo = s < 0 ? -s : 0, hi = ny - 1 - s < nx - 1 ? ny - 1 - s : nx - 1;
    p += hi - lo + 1;
  }
  return p;
}

template <class T>
using NdFn = int32_t (*)(int32_t, const T *, const int32_t *, const int32_t *, const T *, const int32_t *,
                         const int32_t *, T *, const int32_t *, const int32_t *, const int32_t *, const int32_t *);

// Args: dims, nx, ny, dec, strided (y stored with a gap of one element per row).
template <class T>
void run(benchmark::State &state, NdFn<T> f, int lanes) {
  const int dims = int(state.range(0));
  const int32_t nx = int32_t(state.range(1)), ny = int32_t(state.range(2)), dec = int32_t(state.range(3));
  const bool strided = state.range(4) != 0;
  const size_t D = static_cast<size_t>(dims);
  std::vector<int32_t> xs(D, nx), ys(D, ny), zs(D), st(D, 1 - nx), dc(D, dec), xst(D), yst(D), zst(D);
  int64_t px = 1, py = 1, pz = 1, prods = 1;
  for (int d = 0; d < dims; ++d) {
    zs[size_t(d)] = (nx + ny - 2) / dec + 1;
    xst[size_t(d)] = int32_t(px);
    yst[size_t(d)] = int32_t(strided ? (d == 0 ? 2 : py) : py);
    zst[size_t(d)] = int32_t(pz);
    px *= nx;
    py *= strided && d == 0 ? 2 * ny : ny;
    pz *= zs[size_t(d)];
    prods *= products_1d(nx, ny, dec);
  }
  std::vector<T> x(size_t(px), T(0.5)), y(size_t(py), T(0.25)), z(static_cast<size_t>(pz));
  double cpu = 0;
  for (auto _ : state) {
    const double t0 = nuo_bench::thread_seconds();
    benchmark::DoNotOptimize(f(dims, x.data(), xs.data(), xst.data(), y.data(), ys.data(), yst.data(), z.data(),
                               zs.data(), zst.data(), st.data(), dc.data()));
    cpu += nuo_bench::thread_seconds() - t0;
    benchmark::ClobberMemory();
  }
  const double flops = 2.0 * double(prods) * double(state.iterations());
  state.counters["peak_share"] = flops / cpu / (nuo_bench::peak_vec_ops_cpu() * lanes);
  state.counters["gflops"] = flops / cpu * 1e-9;
}

void BM_DirectCorr_d(benchmark::State &s) { run<double>(s, nuo_cc_direct_corr_d, 2); }
void BM_DirectCorr_s(benchmark::State &s) { run<float>(s, nuo_cc_direct_corr_s, 4); }
void BM_TransformCorr_d(benchmark::State &s) { run<double>(s, nuo_cc_fft_corr_d, 2); }
void BM_TransformCorr_s(benchmark::State &s) { run<float>(s, nuo_cc_fft_corr_s, 4); }

void shapes(benchmark::internal::Benchmark *b) {
  b->ArgNames({"dims", "nx", "ny", "dec", "strided"});
  for (int nx : {3, 5, 15, 31}) b->Args({2, nx, 256, 1, 0});
  b->Args({2, 15, 256, 2, 0});
  b->Args({2, 15, 256, 1, 1});
  b->Args({3, 3, 64, 1, 0});
  b->Args({3, 3, 64, 2, 0});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_DirectCorr_d)->Apply(shapes);
BENCHMARK(BM_DirectCorr_s)->Apply(shapes);
BENCHMARK(BM_TransformCorr_d)->Apply(shapes);
BENCHMARK(BM_TransformCorr_s)->Apply(shapes);

}  // namespace
