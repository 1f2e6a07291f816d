// COO kernels: entries per second for the product with a vector and with 1 to
// 64 columns, per kind, at 10^4 to 10^6 entries, beside the plain-copy
// reference over the bytes of val, rowind and colind and the peak loop.
// Arguments: (matrix kind of sparse_bench_util.h, target entries[, columns]).
// The target figure: the general product with a vector at 4*10^6 entries
// (beyond the last-level cache) against the copy reference at the same size.
#include <benchmark/benchmark.h>

#include "bench_peak.h"
#include "nuo/nuo_sparse.h"
#include "sparse_bench_util.h"

namespace {

using namespace sparse_bench;

// The peak loop in the same run (bench_peak.h).
void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

using mv_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *,
                       const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *,
                       const nuo_complex8 *, nuo_complex8 *);
using mm_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *,
                       const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *,
                       const nuo_complex8 *, const nuo_int *, nuo_complex8 *, const nuo_int *,
                       const nuo_complex8 *);

// Bytes of the sparse arrays the product streams: val, rowind, colind.
int64_t coo_bytes(const coo &a) { return a.nnz() * (8 + 8 + 8); }

template <mv_fn F>
void BM_coo_mv(benchmark::State &s) {
  const coo a = make_matrix(static_cast<int>(s.range(0)), s.range(1));
  const nuo_int first = 1, last = a.nnz(), m = a.m, nnz = a.nnz();
  std::vector<nuo_complex8> x(static_cast<size_t>(a.m), {1.0f, 0.5f}), y(static_cast<size_t>(a.m), {0, 0});
  const nuo_complex8 alpha{1.0f, 0.0f};
  for (auto _ : s) {
    F(&first, &last, &m, &m, &alpha, a.val.data(), a.row.data(), a.col.data(), &nnz, x.data(), y.data());
    benchmark::ClobberMemory();
  }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * a.nnz());
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * coo_bytes(a));
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

template <mm_fn F, bool RowMajor>
void BM_coo_mm(benchmark::State &s) {
  const coo a = make_matrix(static_cast<int>(s.range(0)), s.range(1));
  const int64_t n = s.range(2);
  const int base = RowMajor ? 0 : 1;
  std::vector<int64_t> ri = a.row, ci = a.col;
  for (auto &v : ri) v += base;
  for (auto &v : ci) v += base;
  const nuo_int first = 1, last = n, m = a.m, nnz = a.nnz();
  const nuo_int ld = RowMajor ? n : a.m;
  std::vector<nuo_complex8> b(static_cast<size_t>(a.m * n), {1.0f, 0.5f}), c(b.size(), {0, 0});
  const nuo_complex8 alpha{1.0f, 0.0f}, beta{1.0f, 0.0f};
  for (auto _ : s) {
    F(&first, &last, &m, &m, &alpha, a.val.data(), ri.data(), ci.data(), &nnz, b.data(), &ld, c.data(), &ld, &beta);
    benchmark::ClobberMemory();
  }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * a.nnz() * n);
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

// The plain-copy reference over the bytes of a matrix's val, rowind, colind.
void BM_coo_copy_reference(benchmark::State &s) {
  const coo a = make_matrix(static_cast<int>(s.range(0)), s.range(1));
  plain_copy(s, coo_bytes(a));
}

void mv_args(benchmark::internal::Benchmark *b) {
  for (int64_t nnz : {10000, 100000, 1000000})
    for (int k : {poisson2d, random_rows, power_law}) b->Args({k, nnz});
  b->Args({poisson2d, 4000000});  // 96 MB of val, rowind, colind: beyond the last-level cache
}
void mv_args_small(benchmark::internal::Benchmark *b) {
  for (int64_t nnz : {10000, 1000000}) b->Args({poisson2d, nnz});
}
void mm_args(benchmark::internal::Benchmark *b) {
  for (int64_t n : {1, 4, 16, 64})
    for (int64_t nnz : {10000, 100000}) b->Args({poisson3d, nnz, n});
  for (int64_t n : {1, 4}) b->Args({poisson3d, 1000000, n});
}

}  // namespace

BENCHMARK(BM_coo_copy_reference)->Apply(mv_args);
BENCHMARK(BM_coo_mv<nuo_sparse_ccoo0_mv_general>)->Apply(mv_args);
BENCHMARK(BM_coo_mv<nuo_sparse_ccoo1_mv_general>)->Apply(mv_args_small);
BENCHMARK(BM_coo_mv<nuo_sparse_ccoo0_mv_general_conj>)->Apply(mv_args_small);
BENCHMARK(BM_coo_mv<nuo_sparse_ccoo0_mv_tri_lower_nonunit>)->Apply(mv_args_small);
BENCHMARK(BM_coo_mv<nuo_sparse_ccoo0_mv_sym_lower_nonunit>)->Apply(mv_args_small);
BENCHMARK(BM_coo_mv<nuo_sparse_ccoo0_mv_herm_upper_unit>)->Apply(mv_args_small);
BENCHMARK(BM_coo_mv<nuo_sparse_ccoo1_mv_antisym_lower>)->Apply(mv_args_small);
BENCHMARK(BM_coo_mm<nuo_sparse_ccoo0_mm_general, true>)->Apply(mm_args);
BENCHMARK(BM_coo_mm<nuo_sparse_ccoo1_mm_general, false>)->Apply(mm_args);
BENCHMARK(BM_coo_mm<nuo_sparse_ccoo0_mm_sym_lower_nonunit, true>)->Apply(mm_args);
BENCHMARK(BM_coo_mm<nuo_sparse_ccoo1_mm_herm_lower_nonunit, false>)->Apply(mm_args);
BENCHMARK(BM_coo_mm<nuo_sparse_ccoo1_mm_tri_upper_unit, false>)->Apply(mm_args);
BENCHMARK(BM_coo_mm<nuo_sparse_ccoo0_mm_antisym_upper, true>)->Apply(mm_args);
BENCHMARK(BM_coo_mm<nuo_sparse_ccoo1_mm_diag_nonunit, false>)->Apply(mm_args);
