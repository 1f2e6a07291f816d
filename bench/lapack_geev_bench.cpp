// Nonsymmetric eigenvalue driver on one core: dgeev for n = 50, 100, 200,
// 500 without vectors (jobs N, N) and with both sides (V, V), the Schur step
// alone on the Hessenberg form of the same matrix (eigenvalues only), and the
// multiply-add peak in the same run. The "dflops" counter of dgeev counts
// 10*n^3 operations per call, to be compared with the peak's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_peak.h"
#include "lapack/geev/geev.h"
#include "nuo/nuo_lapack.h"

namespace {

std::vector<double> matrix(int64_t n) {
  std::vector<double> a(static_cast<size_t>(n * n));
  uint64_t s = 0x9e3779b97f4a7c15u;
  for (auto &x : a) {
    s = s * 6364136223846793005u + 1442695040888963407u;
    x = static_cast<double>(static_cast<int64_t>(s >> 11) % 2001 - 1000) / 1000.0;
  }
  return a;
}

void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }

void BM_dgeev(benchmark::State &st) {
  const nuo_int n = st.range(0);
  const char job = st.range(1) ? 'V' : 'N';
  const std::vector<double> a0 = matrix(n);
  std::vector<double> a(a0.size()), wr(n), wi(n), vl(a0.size()), vr(a0.size()), work(4 * n);
  const nuo_int lwork = 4 * n;
  nuo_int info = 0;
  for (auto _ : st) {
    st.PauseTiming();
    a = a0;
    st.ResumeTiming();
    dgeev(&job, &job, &n, a.data(), &n, wr.data(), wi.data(), vl.data(), &n, vr.data(), &n, work.data(), &lwork,
          &info, 1, 1);
    benchmark::DoNotOptimize(wr.data());
  }
  st.counters["dflops"] = benchmark::Counter(10.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate);
  st.SetLabel(info == 0 ? std::string(1, job) : "failed");
}

void BM_schur_step(benchmark::State &st) {
  const int64_t n = st.range(0);
  std::vector<double> h0 = matrix(n), tau(n), work(n), wr(n), wi(n), h(h0.size());
  int64_t info = 0;
  nuo_lapack_dgehrd_kernel(n, 1, n, h0.data(), n, tau.data(), work.data(), n, &info);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = j + 2; i < n; ++i) h0[i + j * n] = 0.0;
  for (auto _ : st) {
    st.PauseTiming();
    h = h0;
    st.ResumeTiming();
    nuo_lapack_dhseqr_kernel('E', 'N', n, 1, n, h.data(), n, wr.data(), wi.data(), nullptr, 1, nullptr, 0, &info);
    benchmark::DoNotOptimize(wr.data());
  }
}

BENCHMARK(BM_PeakMulAdd128);
BENCHMARK(BM_dgeev)->ArgsProduct({{50, 100, 200, 500}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_schur_step)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
