// CSR matrix-vector kernels: each shape (row gather, transposed scatter,
// full-row with correction, blocked, mirror, whole matrix) on the matrix set,
// in cache (10^4 rows) and out of cache (10^6 rows), beside the plain-copy
// reference over the bytes the kernel moves (values, indices, both pointer
// arrays, x, and y read and written).
// Arguments: (matrix kind of sparse_bench_util.h, target entries).
#include <benchmark/benchmark.h>

#include "bench_peak.h"
#include "nuo/nuo_sparse.h"
#include "sparse_bench_util.h"

namespace {

using namespace sparse_bench;

// The peak loop in the same run (bench_peak.h).
void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

using range_fn = void (*)(const nuo_int *, const nuo_int *, const void *, const nuo_int *, const nuo_complex8 *,
                          const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *,
                          const nuo_complex8 *, nuo_complex8 *, const nuo_complex8 *);
using whole_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_complex8 *, const nuo_complex8 *,
                          const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *, nuo_complex8 *,
                          const nuo_complex8 *);

int64_t moved_bytes(const csr &a) { return a.m * (8 + 8 + 8 + 16) + static_cast<int64_t>(a.val.size()) * 16; }

// The matrix of the arguments in CSR form, indices counted from `base`.
csr matrix(benchmark::State &s, int base) {
  csr a = to_csr(make_matrix(static_cast<int>(s.range(0)), s.range(1)), base);
  if (base)
    for (auto &c : a.indx) ++c;
  return a;
}

template <range_fn F, int Base>
void BM_csr_mv(benchmark::State &s) {
  const csr a = matrix(s, Base);
  const nuo_int first = 1, last = a.m, m = a.m;
  std::vector<nuo_complex8> x(static_cast<size_t>(a.m), {1.0f, 0.5f}), y(static_cast<size_t>(a.m), {0, 0});
  const nuo_complex8 alpha{1.0f, 0.0f}, beta{0.5f, 0.0f};
  for (auto _ : s) {
    F(&first, &last, nullptr, &m, &alpha, a.val.data(), a.indx.data(), a.pntrb.data(), a.pntre.data(), x.data(),
      y.data(), &beta);
    benchmark::ClobberMemory();
  }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * static_cast<int64_t>(a.val.size()));
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * moved_bytes(a));
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

template <whole_fn F, int Base>
void BM_csr_mv_whole(benchmark::State &s) {
  const csr a = matrix(s, Base);
  const nuo_int m = a.m;
  std::vector<nuo_complex8> x(static_cast<size_t>(a.m), {1.0f, 0.5f}), y(static_cast<size_t>(a.m), {0, 0});
  const nuo_complex8 alpha{1.0f, 0.0f}, beta{0.5f, 0.0f};
  for (auto _ : s) {
    F(&m, &m, &alpha, a.val.data(), a.indx.data(), a.pntrb.data(), a.pntre.data(), x.data(), y.data(), &beta);
    benchmark::ClobberMemory();
  }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * static_cast<int64_t>(a.val.size()));
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * moved_bytes(a));
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

void BM_csr_copy_reference(benchmark::State &s) { plain_copy(s, moved_bytes(matrix(s, 0))); }

void args(benchmark::internal::Benchmark *b) {
  for (int k : {poisson2d, poisson3d, banded, random_rows, power_law}) b->Args({k, 50000});
  b->Args({poisson2d, 5000000});  // 10^6 rows: out of cache
}
void args_small(benchmark::internal::Benchmark *b) {
  b->Args({poisson2d, 50000});
  b->Args({poisson2d, 5000000});
}

}  // namespace

BENCHMARK(BM_csr_copy_reference)->Apply(args);
BENCHMARK(BM_csr_mv<nuo_sparse_ccsr_mv_b0_gen_n, 0>)->Apply(args);
BENCHMARK(BM_csr_mv<nuo_sparse_ccsr_mv_b0_gen_t, 0>)->Apply(args);
BENCHMARK(BM_csr_mv<nuo_sparse_ccsr_mv_b1_gen_n, 1>)->Apply(args_small);
BENCHMARK(BM_csr_mv<nuo_sparse_ccsr_mv_b1_gen_c, 1>)->Apply(args_small);
BENCHMARK(BM_csr_mv<nuo_sparse_ccsr_mv_b0_tri_lower_nonunit_n, 0>)->Apply(args_small);
BENCHMARK(BM_csr_mv<nuo_sparse_ccsr_mv_b0_skew_lower_n, 0>)->Apply(args_small);
BENCHMARK(BM_csr_mv<nuo_sparse_ccsr_mv_b0_herm_lower_nonunit_n, 0>)->Apply(args_small);
BENCHMARK(BM_csr_mv<nuo_sparse_ccsr_mv_b0_sym_lower_nonunit_n, 0>)->Apply(args_small);
BENCHMARK(BM_csr_mv<nuo_sparse_ccsr_mv_b1_herm_upper_unit_n, 1>)->Apply(args_small);
BENCHMARK(BM_csr_mv_whole<nuo_sparse_ccsr_mv_b0_tri_lower_nonunit_t_whole, 0>)->Apply(args_small);
BENCHMARK(BM_csr_mv_whole<nuo_sparse_ccsr_mv_b1_diag_nonunit_c_whole, 1>)->Apply(args_small);
