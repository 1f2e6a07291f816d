// General CSR times dense kernels: GFLOP/s (8 flops per complex multiply-add)
// for 1, 4, 8, 16 and 32 right-hand sides, row-major (column-blocked kernels)
// and column-major (cost-model kernels), on the matrix set, with the peak
// loop of bench_peak.h in the same run: the share is flops / (4 * the peak
// rate of 128-bit vector operations).
// The transposed scatter kernels run on the same matrices and columns, to be
// compared with the as-stored kernels of their layout.
// Arguments: (matrix kind of sparse_bench_util.h, target entries, columns).
#include <benchmark/benchmark.h>

#include "bench_peak.h"
#include "nuo/nuo_sparse.h"
#include "sparse_bench_util.h"

namespace {

using namespace sparse_bench;

// The peak loop in the same run (bench_peak.h).
void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

using mm_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *,
                       const nuo_complex8 *, const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *,
                       const nuo_complex8 *, const nuo_int *, nuo_complex8 *, const nuo_int *, const nuo_complex8 *);

// RowRange: the column-blocked kernels (rows 1..m, all n columns, row-major);
// otherwise a column-range kernel on columns 1..n (RowMajor: row-major
// operands, else column-major).
template <mm_fn F, int Base, bool RowRange, bool RowMajor = RowRange>
void BM_csr_mm(benchmark::State &s) {
  csr a = to_csr(make_matrix(static_cast<int>(s.range(0)), s.range(1)), Base);
  if (Base)
    for (auto &c : a.indx) ++c;
  const nuo_int n = s.range(2), m = a.m;
  // Row range (row-major, all n columns) or column range (column-major, all rows).
  const nuo_int first = 1, last = RowRange ? m : n;
  const nuo_int ld = RowMajor ? n : m;
  std::vector<nuo_complex8> b(static_cast<size_t>(m * n), {1.0f, 0.5f}), c(b.size(), {0, 0});
  const nuo_complex8 alpha{1.0f, 0.0f}, beta{0.5f, 0.0f};
  for (auto _ : s) {
    F(&first, &last, &m, &n, &m, &alpha, a.val.data(), a.indx.data(), a.pntrb.data(), a.pntre.data(), b.data(), &ld,
      c.data(), &ld, &beta);
    benchmark::ClobberMemory();
  }
  const double flops = 8.0 * static_cast<double>(a.val.size()) * static_cast<double>(n);
  s.counters["flops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
  s.counters["peak_share"] = benchmark::Counter(flops / (4.0 * nuo_bench::peak_vec_ops()), benchmark::Counter::kIsIterationInvariantRate);
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

void args(benchmark::internal::Benchmark *b) {
  for (int64_t n : {1, 4, 8, 16, 32}) {
    b->Args({poisson2d, 20000, n});  // B in cache
    b->Args({random_rows, 20000, n});
  }
  b->Args({power_law, 20000, 16});
  b->Args({poisson3d, 1000000, 16});
}

}  // namespace

BENCHMARK(BM_csr_mm<nuo_sparse_ccsr_mm_cols8_plain, 0, true>)->Apply(args);
BENCHMARK(BM_csr_mm<nuo_sparse_ccsr_mm_cols8_b1_conj, 1, true>)->Apply(args);
BENCHMARK(BM_csr_mm<nuo_sparse_ccsr_mm_model, 0, false>)->Apply(args);
BENCHMARK(BM_csr_mm<nuo_sparse_ccsr_mm_model_b1_conj, 1, false>)->Apply(args);
// Transposed scatter kernels, against the as-stored kernels of the same layout.
BENCHMARK(BM_csr_mm<nuo_sparse_ccsr_mm_b0_gen_t_rowmajor, 0, false, true>)->Apply(args);
BENCHMARK(BM_csr_mm<nuo_sparse_ccsr_mm_conjtrans_general_colmajor, 0, false, false>)->Apply(args);
BENCHMARK(BM_csr_mm<nuo_sparse_ccsr_mm_b1_tri_lower_unit_c_rowmajor, 1, false, true>)->Apply(args);
