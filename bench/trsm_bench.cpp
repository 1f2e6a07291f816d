// Real triangular solve: dtrsm/strsm over the sixteen option cases, few and
// many right-hand sides, the share of time in the bottoms, and the double
// panel kernels alone; rates as shares of the one-core peak and of the
// general multiply at 2000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "bench_peak.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/trsm/trsm.h"

namespace {

// Times the real triangular solve as a whole and in parts: dtrsm/strsm through solve, the
// diagonal-block bottoms without the updates between them, and the panel kernels on a triangle
// packed beforehand. The peak loop and the general multiply run in the same program as yardsticks.
// Matrices from triangle keep the solves well scaled, and report turns the flops of one iteration
// into a rate and a share of peak.
void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

template <class T>
std::vector<T> filled(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<T> v(n);
  for (auto &x : v) x = static_cast<T>(u(rng));
  return v;
}

// A well-conditioned triangle of order k (both triangles filled).
template <class T>
std::vector<T> triangle(nuo_int k, unsigned seed) {
  auto a = filled<T>(k * k, seed);
  // Dividing by k keeps the absolute off-diagonal sum of each row at or below (k - 1) / k, under
  // the diagonal of 2 and also under the implied 1 of the unit-diagonal cases. For k = 4 that sum
  // is at most 0.75.
  for (nuo_int j = 0; j < k; ++j)
    for (nuo_int i = 0; i < k; ++i) a[i + j * k] = (i == j) ? T(2) : a[i + j * k] / T(k);
  return a;
}

template <class T>
void report(benchmark::State &state, double flops) {
  state.counters["flops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_share"] = benchmark::Counter(
      flops / nuo_bench::peak_flops(16 / sizeof(T)), benchmark::Counter::kIsIterationInvariantRate);
}

template <class T>
void BM_Gemm(benchmark::State &state) {
  const nuo_int n = state.range(0);
  auto a = filled<T>(n * n, 1), b = filled<T>(n * n, 2), c = filled<T>(n * n, 3);
  const T one = 1;
  for (auto _ : state) {
    if constexpr (sizeof(T) == 8)
      nuo_blas_dgemm_internal("N", "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &one,
                              c.data(), &n);
    else
      nuo_blas_sgemm_internal("N", "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &one,
                              c.data(), &n);
    benchmark::ClobberMemory();
  }
  report<T>(state, 2.0 * n * n * n);
}
BENCHMARK(BM_Gemm<double>)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gemm<float>)->Arg(2000)->Unit(benchmark::kMillisecond);

// Alpha is one, and m serves as the leading dimension of b, so B must be stored without gaps
// between columns.
template <class T>
void solve(const char *s, const char *u, const char *t, const char *d, nuo_int m, nuo_int n,
           const T *a, nuo_int lda, T *b) {
  const T one = 1;
  if constexpr (sizeof(T) == 8)
    nuo_blas_dtrsm_internal(s, u, t, d, &m, &n, &one, a, &lda, b, &m);
  else
    nuo_blas_strsm_internal(s, u, t, d, &m, &n, &one, a, &lda, b, &m);
}

// range(0): case bits (side, uplo, trans, diag), range(1): m, range(2): n.
template <class T>
void BM_Trsm(benchmark::State &state) {
  const int cs = static_cast<int>(state.range(0));
  const nuo_int m = state.range(1), n = state.range(2);
  const char side[2] = {(cs & 8) ? 'R' : 'L', 0}, uplo[2] = {(cs & 4) ? 'L' : 'U', 0};
  const char trans[2] = {(cs & 2) ? 'T' : 'N', 0}, diag[2] = {(cs & 1) ? 'U' : 'N', 0};
  // The triangle has the order of the side it stands on: n from the right, m from the left. The
  // other dimension counts the right-hand sides, which is why the flop count below swaps them too.
  const nuo_int k = (cs & 8) ? n : m;
  auto a = triangle<T>(k, 4);
  auto b0 = filled<T>(m * n, 5), b = b0;
  for (auto _ : state) {
    state.PauseTiming();
    // The solve overwrites B with X, so the original is copied back with the clock stopped;
    // otherwise later iterations would solve for ever different data.
    b = b0;
    state.ResumeTiming();
    solve<T>(side, uplo, trans, diag, m, n, a.data(), k, b.data());
    benchmark::ClobberMemory();
  }
  report<T>(state, 1.0 * k * k * ((cs & 8) ? m : n));
  state.SetLabel(std::string(side) + uplo + trans + diag);
}
void trsm_args(benchmark::internal::Benchmark *b) {
  for (int cs = 0; cs < 16; ++cs)
    for (int n : {32, 256, 1000, 2000, 4000}) b->Args({cs, n, n});
  // Cases 0, 2, 8 and 10 are LUNN, LUTN, RUNN and RUTN. The triangle keeps order 2000 while the
  // right-hand sides vary, so for the right side the small number goes into m.
  for (int cs : {0, 2, 8, 10})
    for (int rhs : {1, 8, 64}) b->Args({cs, (cs & 8) ? rhs : 2000, (cs & 8) ? 2000 : rhs});
}
BENCHMARK(BM_Trsm<double>)->Apply(trsm_args)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Trsm<float>)->Apply(trsm_args)->Unit(benchmark::kMillisecond);

// The bottoms alone over the diagonal blocks of a 2000 x 2000 left solve
// (sixty-three blocks of 32 rows, strips of 1000 columns): their share of
// the whole solve is this time over BM_Trsm<double>/0/2000/2000.
void BM_DoubleLeftBottoms(benchmark::State &state) {
  const nuo_int m = 2000, n = 2000, bs = 32;
  auto a = triangle<double>(m, 6);
  auto b = filled<double>(m * n, 7);
  std::vector<double> tri(2000), panel(4 * bs);
  // The table holds bare pointers into tri and panel, so both vectors must outlive the loop.
  nuo_blas_tri_table t{};
  t.level[0].tri_buffer = tri.data();
  t.level[0].panel_buffer = panel.data();
  const uint8_t up = 1, nt = 1, tt = 0;
  const nuo_int zero = 0, ldb = m;
  const double one = 1;
  for (auto _ : state) {
    for (nuo_int j0 = 0; j0 < n; j0 += 1000)
      for (nuo_int i0 = 0; i0 < m; i0 += bs) {
        // The last block is short: at i0 = 1984 only 16 rows remain.
        nuo_int kb = m - i0 < bs ? m - i0 : bs, w = 1000;
        // The pointers address the diagonal block at (i0, i0) and the matching rows of the strip.
        // No update runs between blocks, so b does not end up as the solution of the whole system.
        nuo_blas_dtrsm_bottom_left(&up, &nt, &tt, "N", &kb, &w, &one, a.data() + i0 + i0 * m, &m,
                                   b.data() + i0 + j0 * m, &ldb, 0, &zero, t.level, nullptr);
      }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DoubleLeftBottoms)->Unit(benchmark::kMillisecond);

// Panel kernels alone: a triangle of order 32 against 1000 right-hand sides.
template <bool Left>
void BM_PanelKernel(benchmark::State &state) {
  const nuo_int k = 32, rhs = 1000;
  auto a = triangle<double>(k, 8);
  // The size of tri, 1056 values, is written out for k = 32 and does not follow k; panel does.
  std::vector<double> tri(16 * 8 * 8 + 4 * 8), panel(4 * k);
  // A transposed upper triangle on the left and a plain one on the right are both solved from the
  // first unknown onwards, which suits the two forward kernels.
  nuo_blas_dtrsm_pack_tri(Left ? "L" : "R", "U", Left ? "T" : "N", "N", &k, a.data(), &k,
                          tri.data());
  const nuo_int ldb = Left ? k : rhs;
  auto b = filled<double>(k * rhs, 9);
  const nuo_int stride = 1024, nonunit = 1;
  for (auto _ : state) {
    // A plain if is enough here, since both calls take double data and compile for either value of
    // Left.
    if (Left)
      nuo_blas_dtrsm_panel_left_fwd(&k, &rhs, tri.data(), panel.data(), &stride, b.data(), &ldb,
                                    &nonunit);
    else
      nuo_blas_dtrsm_panel_right_fwd(&rhs, &k, tri.data(), panel.data(), &stride, b.data(), &ldb,
                                     &nonunit);
    benchmark::ClobberMemory();
  }
  report<double>(state, 1.0 * k * k * rhs);
}
BENCHMARK(BM_PanelKernel<true>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelKernel<false>)->Unit(benchmark::kMicrosecond);

}  // namespace
