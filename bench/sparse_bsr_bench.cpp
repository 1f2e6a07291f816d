// BSR kernels, single complex: products with a vector in GFLOP/s (8 real
// flops per complex multiply-add) and bytes/s of block values streamed, for
// block sizes 1-6, 8, 10, 14 and 18 on block-banded matrices, beside the
// plain-copy reference over the same bytes and the peak loop; the solves as
// time per block row. Arguments: (block size, block rows).
// The target figure: nuo_sparse_cbsr_mv_gen with lb 4-6 out of cache (about
// 24 MB of blocks) against BM_PlainCopy at the same byte count.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench_peak.h"
#include "nuo/nuo_sparse_bsr.h"
#include "sparse_bench_util.h"

namespace {

void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

// Block rows with `per_row` blocks on a band around the diagonal (block
// columns ascending, the diagonal included), values random.
struct bsr_mat {
  int64_t mb, lb;
  std::vector<nuo_complex8> val;
  std::vector<nuo_int> indx, pntrb, pntre;
  bsr_mat(int64_t mb_, int64_t lb_, int64_t per_row, int base) : mb(mb_), lb(lb_) {
    std::mt19937_64 g(3);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int64_t i = 0; i < mb; ++i) {
      pntrb.push_back(static_cast<nuo_int>(indx.size()));
      for (int64_t k = 0; k < per_row; ++k) {
        const int64_t j = std::min(mb - 1, std::max<int64_t>(0, i - per_row / 2) + k);
        if (!indx.empty() && static_cast<int64_t>(indx.size()) > pntrb.back() && indx.back() >= j + base) continue;
        indx.push_back(j + base);
      }
      pntre.push_back(static_cast<nuo_int>(indx.size()));
    }
    val.resize(indx.size() * static_cast<size_t>(lb * lb));
    for (auto &v : val) v = {u(g), u(g)};
    // Dominant diagonals keep the solves finite.
    for (int64_t i = 0; i < mb; ++i)
      for (nuo_int p = pntrb[i]; p < pntre[i]; ++p)
        if (indx[p] - base == i)
          for (int64_t r = 0; r < lb; ++r) val[p * lb * lb + r * (lb + 1)] = {8.0f, 0.5f};
  }
  int64_t blocks() const { return static_cast<int64_t>(indx.size()); }
};

constexpr int64_t kPerRow = 5;

void mv(benchmark::State &st, decltype(&nuo_sparse_cbsr_mv_gen) fn, int base) {
  const int64_t lb = st.range(0), mb = st.range(1);
  bsr_mat a(mb, lb, kPerRow, base);
  std::vector<nuo_complex8> x(static_cast<size_t>(mb * lb), {0.5f, 0.25f}), y(x.size(), {1, 0});
  const nuo_complex8 alpha{1.0f, 0.5f}, beta{0.5f, 0.0f};
  const nuo_int f = 1, l = mb, lbi = lb;
  for (auto _ : st) {
    fn(&f, &l, nullptr, &lbi, &alpha, a.val.data(), a.indx.data(), a.pntrb.data(), a.pntre.data(), x.data(), &beta,
       y.data());
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  const double flops = 8.0 * static_cast<double>(a.blocks() * lb * lb);
  st.counters["GFLOP/s"] = benchmark::Counter(flops * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * a.blocks() * lb * lb * 8);
}
void BM_MvGen(benchmark::State &st) { mv(st, nuo_sparse_cbsr_mv_gen, 1); }
void BM_MvGenZb(benchmark::State &st) { mv(st, nuo_sparse_cbsr_mv_gen_zb, 0); }

void BM_MvSymLower(benchmark::State &st) {
  const int64_t lb = st.range(0), mb = st.range(1);
  bsr_mat a(mb, lb, kPerRow, 1);
  std::vector<nuo_complex8> x(static_cast<size_t>(mb * lb), {0.5f, 0.25f}), y(x.size(), {1, 0});
  const nuo_complex8 alpha{1.0f, 0.5f};
  const nuo_int f = 1, l = mb, lbi = lb;
  for (auto _ : st) {
    nuo_sparse_cbsr_mv_sym_lower(&f, &l, nullptr, &lbi, &alpha, a.val.data(), a.indx.data(), a.pntrb.data(),
                                 a.pntre.data(), x.data(), y.data());
    benchmark::DoNotOptimize(y.data());
  }
  st.counters["GFLOP/s"] = benchmark::Counter(8.0 * static_cast<double>(a.blocks() * lb * lb) * 1e-9,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

// Reference: copy of the block values' bytes.
void BM_PlainCopy(benchmark::State &st) {
  const int64_t lb = st.range(0), mb = st.range(1);
  sparse_bench::plain_copy(st, 2 * mb * kPerRow * lb * lb * 8);
}

void BM_SvColmajor(benchmark::State &st) {
  const int64_t lb = st.range(0), mb = st.range(1);
  bsr_mat a(mb, lb, kPerRow, 1);
  std::vector<nuo_complex8> c(static_cast<size_t>(mb * lb), {0.5f, 0.25f});
  const nuo_int lw = 1, nu = 1, m = mb, n = 1, lbi = lb, ld = m * lb, sh = 0;
  for (auto _ : st) {
    nuo_sparse_cbsr_sv_colmajor(&lw, &nu, &m, &n, &lbi, a.val.data(), a.indx.data(), a.pntrb.data(), a.pntre.data(),
                                c.data(), &ld, &sh);
    benchmark::DoNotOptimize(c.data());
  }
  st.counters["ns/blockrow"] =
      benchmark::Counter(static_cast<double>(mb), benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_SvTransRowmajor(benchmark::State &st) {
  const int64_t lb = st.range(0), mb = st.range(1);
  bsr_mat a(mb, lb, kPerRow, 1);
  std::vector<nuo_complex8> c(static_cast<size_t>(mb * lb), {0.5f, 0.25f});
  const nuo_int up = 1, nu = 1, m = mb, n = 1, lbi = lb, ld = 1, base = 1;
  for (auto _ : st) {
    nuo_sparse_cbsr_sv_trans_rowmajor(&up, &nu, &m, &n, &lbi, a.val.data(), a.indx.data(), a.pntrb.data(),
                                      a.pntre.data(), c.data(), &ld, &base);
    benchmark::DoNotOptimize(c.data());
  }
  st.counters["ns/blockrow"] =
      benchmark::Counter(static_cast<double>(mb), benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// In cache: 512 block rows; out of cache: about 24 MB of blocks.
void sizes(benchmark::internal::Benchmark *b) {
  for (int64_t lb : {1, 2, 3, 4, 5, 6, 8, 10, 14, 18}) {
    b->Args({lb, 512});
    b->Args({lb, std::max<int64_t>(512, 24'000'000 / (kPerRow * lb * lb * 8))});
  }
}
void solve_sizes(benchmark::internal::Benchmark *b) {
  for (int64_t lb : {1, 2, 4, 6, 8}) b->Args({lb, 2048});
}

BENCHMARK(BM_MvGen)->Apply(sizes);
BENCHMARK(BM_MvGenZb)->Apply(sizes);
BENCHMARK(BM_PlainCopy)->Apply(sizes);
BENCHMARK(BM_MvSymLower)->Apply(solve_sizes);
BENCHMARK(BM_SvColmajor)->Apply(solve_sizes);
BENCHMARK(BM_SvTransRowmajor)->Apply(solve_sizes);

}  // namespace
