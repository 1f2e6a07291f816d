// Symmetric, Hermitian and triangular CSR times dense kernels: GFLOP/s for 1,
// 4, 8, 16 and 32 right-hand sides, both layouts, on the symmetric matrices
// of the set (2-D and 3-D Poisson, banded) given whole, with the peak loop of
// bench_peak.h in the same run: the share is flops / (4 * the peak rate of
// 128-bit vector operations).
// Flops count the complex multiply-adds (8 flops each) the kernel forms: the
// symmetric and Hermitian kernels two per strict-triangle entry (own row and
// mirror) and one per diagonal entry, the entries of the other triangle
// skipped; the triangular kernels every entry once plus the excluded ones
// again (the take-back).
// Arguments: (matrix kind of sparse_bench_util.h, target entries, columns).
#include <benchmark/benchmark.h>

#include "bench_peak.h"
#include "nuo/nuo_sparse.h"
#include "sparse_bench_util.h"

namespace {

using namespace sparse_bench;

void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

using mm_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *,
                       const nuo_complex8 *, const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *,
                       const nuo_complex8 *, const nuo_int *, nuo_complex8 *, const nuo_int *, const nuo_complex8 *);

enum class work { mirrored, twopass };

// A lower kernel on columns 1..n of B and C (RowMajor or column-major).
template <mm_fn F, int Base, bool RowMajor, work W>
void BM_csr_mm_lower(benchmark::State &s) {
  csr a = to_csr(make_matrix(static_cast<int>(s.range(0)), s.range(1)), Base);
  if (Base)
    for (auto &c : a.indx) ++c;
  const nuo_int n = s.range(2), m = a.m;
  const nuo_int first = 1, last = n;
  const nuo_int ld = RowMajor ? n : m;
  std::vector<nuo_complex8> b(static_cast<size_t>(m * n), {1.0f, 0.5f}), c(b.size(), {0, 0});
  const nuo_complex8 alpha{1.0f, 0.0f}, beta{0.5f, 0.0f};
  double madds = 0;
  for (int64_t i = 0; i < m; ++i)
    for (int64_t p = a.pntrb[i] - a.pntrb[0]; p < a.pntre[i] - a.pntrb[0]; ++p) {
      const int64_t q = a.indx[p] - Base;
      if (W == work::mirrored)
        madds += q < i ? 2 : (q == i ? 1 : 0);
      else
        madds += q > i ? 2 : 1;
    }
  for (auto _ : s) {
    F(&first, &last, &m, &n, &m, &alpha, a.val.data(), a.indx.data(), a.pntrb.data(), a.pntre.data(), b.data(), &ld,
      c.data(), &ld, &beta);
    benchmark::ClobberMemory();
  }
  const double flops = 8.0 * madds * static_cast<double>(n);
  s.counters["flops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
  s.counters["peak_share"] =
      benchmark::Counter(flops / (4.0 * nuo_bench::peak_vec_ops()), benchmark::Counter::kIsIterationInvariantRate);
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

void args(benchmark::internal::Benchmark *b) {
  for (int64_t n : {1, 4, 8, 16, 32}) b->Args({poisson2d, 20000, n});  // B in cache
  b->Args({banded, 20000, 16});
  b->Args({poisson3d, 1000000, 16});
}

}  // namespace

BENCHMARK(BM_csr_mm_lower<nuo_sparse_ccsr_mm_sym_lower_rowmajor, 0, true, work::mirrored>)->Apply(args);
BENCHMARK(BM_csr_mm_lower<nuo_sparse_ccsr_mm_sym_lower_colmajor, 0, false, work::mirrored>)->Apply(args);
BENCHMARK(BM_csr_mm_lower<nuo_sparse_ccsr_mm_herm_lower_rowmajor, 0, true, work::mirrored>)->Apply(args);
BENCHMARK(BM_csr_mm_lower<nuo_sparse_ccsr_mm_b1_herm_lower_unit_t_colmajor, 1, false, work::mirrored>)->Apply(args);
BENCHMARK(BM_csr_mm_lower<nuo_sparse_ccsr_mm_tri_lower_rowmajor, 0, true, work::twopass>)->Apply(args);
BENCHMARK(BM_csr_mm_lower<nuo_sparse_ccsr_mm_tri_lower_colmajor, 0, false, work::twopass>)->Apply(args);
BENCHMARK(BM_csr_mm_lower<nuo_sparse_ccsr_mm_b1_tri_lower_nonunit_n_rowmajor, 1, true, work::twopass>)->Apply(args);
