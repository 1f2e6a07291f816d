// Sparse triangular solves: time per stored entry (items = entries x columns)
// of the CSR solves with one vector and with 1, 8 and 32 columns, on the
// triangular matrices of the set, beside the CSR product with a vector over
// the same matrix (the reference: a solve touches each entry as a product
// does, in a dependent order); the accumulator row against none; the COO
// solves on their grouped road against the ungrouped one (small matrices: the
// ungrouped road visits every entry for every row).
// Arguments: (matrix kind of sparse_bench_util.h, target entries[, columns]).
// Every iteration restores the right-hand side first (a copy of m x columns
// values, inside the timing) so that repeated solves stay on the same data.
// The target figure: the lower row-oriented solve with 32 columns takes per
// column at most half the time of the one-vector solve of the same matrix.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_peak.h"
#include "nuo/nuo_sparse.h"
#include "nuo/nuo_sparse_solve.h"
#include "service/test_hooks.h"
#include "sparse_bench_util.h"

namespace {

using namespace sparse_bench;

void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

// The matrix of the kind with both triangles and a dominant diagonal (4 + the
// number of entries of the row), so that solves stay well scaled.
coo solvable(int kind, int64_t target) {
  coo a = make_matrix(kind, target);
  std::vector<int64_t> len(static_cast<size_t>(a.m), 0);
  for (int64_t p = 0; p < a.nnz(); ++p) ++len[a.row[p]];
  for (int64_t p = 0; p < a.nnz(); ++p)
    if (a.row[p] == a.col[p]) a.val[p] = {4.0f + static_cast<float>(len[a.row[p]]), 0.5f};
  return a;
}

// The entries a lower solve uses (left of and on the diagonal).
int64_t lower_entries(const coo &a) {
  int64_t n = 0;
  for (int64_t p = 0; p < a.nnz(); ++p) n += a.col[p] <= a.row[p];
  return n;
}

using vec_fn = void (*)(const nuo_int *, const nuo_complex8 *, const nuo_complex8 *, const nuo_int *,
                        const nuo_int *, const nuo_int *, nuo_complex8 *);
using multi_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *,
                          const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *, nuo_complex8 *,
                          const nuo_int *, const nuo_int *);

template <vec_fn F, int Base>
void BM_csr_sv_vec(benchmark::State &s) {
  const coo a = solvable(static_cast<int>(s.range(0)), s.range(1));
  csr c = to_csr(a, Base);
  for (auto &x : c.indx) x += Base;
  const nuo_int m = a.m;
  const nuo_complex8 alpha{1.0f, 0.0f};
  const std::vector<nuo_complex8> x0(static_cast<size_t>(a.m), {1.0f, 0.5f});
  std::vector<nuo_complex8> x(x0);
  for (auto _ : s) {
    std::memcpy(x.data(), x0.data(), x.size() * sizeof(nuo_complex8));
    F(&m, &alpha, c.val.data(), c.indx.data(), c.pntrb.data(), c.pntre.data(), x.data());
    benchmark::ClobberMemory();
  }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * lower_entries(a));
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

// Several columns; Refuse: the accumulator row is refused (column at a time).
template <multi_fn F, int Base, bool Refuse = false>
void BM_csr_sv_multi(benchmark::State &s) {
  const coo a = solvable(static_cast<int>(s.range(0)), s.range(1));
  csr c = to_csr(a, Base);
  for (auto &x : c.indx) x += Base;
  const int64_t n = s.range(2);
  const nuo_int first = 1, last = n, m = a.m, nn = n, off = 0;
  const nuo_int ld = Base == 0 ? n : a.m;
  const nuo_complex8 alpha{1.0f, 0.0f};
  const std::vector<nuo_complex8> b0(static_cast<size_t>(a.m * n), {1.0f, 0.5f});
  std::vector<nuo_complex8> b(b0);
  if (Refuse) nuo_test_alloc_fail(0, -1);
  for (auto _ : s) {
    std::memcpy(b.data(), b0.data(), b.size() * sizeof(nuo_complex8));
    F(&first, &last, &m, &nn, &alpha, c.val.data(), c.indx.data(), c.pntrb.data(), c.pntre.data(), b.data(), &ld,
      &off);
    benchmark::ClobberMemory();
  }
  if (Refuse) nuo_test_alloc_reset();
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * lower_entries(a) * n);
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

// The reference: y := A*x over the whole matrix (items: entries of the lower
// triangle, as the solves count, so that the ratio compares equal work).
void BM_csr_mv_reference(benchmark::State &s) {
  const coo a = solvable(static_cast<int>(s.range(0)), s.range(1));
  const csr c = to_csr(a, 0);
  const nuo_int first = 1, last = a.m, m = a.m;
  const nuo_complex8 alpha{1.0f, 0.0f}, beta{0.0f, 0.0f};
  const std::vector<nuo_complex8> x(static_cast<size_t>(a.m), {1.0f, 0.5f});
  std::vector<nuo_complex8> y(x.size());
  for (auto _ : s) {
    nuo_sparse_ccsr_mv_b0_gen_n(&first, &last, nullptr, &m, &alpha, c.val.data(), c.indx.data(), c.pntrb.data(),
                                c.pntre.data(), x.data(), y.data(), &beta);
    benchmark::ClobberMemory();
  }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * a.nnz());
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

using coo_sm_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *,
                           const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *, nuo_complex8 *,
                           const nuo_int *);

// COO, zero-based, rows of b: grouped road, or ungrouped (scratch refused).
template <coo_sm_fn F, bool Ungrouped>
void BM_coo_sm(benchmark::State &s) {
  const coo a = solvable(static_cast<int>(s.range(0)), s.range(1));
  const int64_t n = s.range(2);
  const nuo_int first = 1, last = n, m = a.m, nnz = a.nnz(), ld = n;
  const nuo_complex8 alpha{1.0f, 0.0f};
  const std::vector<nuo_complex8> b0(static_cast<size_t>(a.m * n), {1.0f, 0.5f});
  std::vector<nuo_complex8> b(b0);
  if (Ungrouped) nuo_test_alloc_fail(0, -1);
  for (auto _ : s) {
    std::memcpy(b.data(), b0.data(), b.size() * sizeof(nuo_complex8));
    F(&first, &last, &m, &m, &alpha, a.val.data(), a.row.data(), a.col.data(), &nnz, b.data(), &ld);
    benchmark::ClobberMemory();
  }
  if (Ungrouped) nuo_test_alloc_reset();
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * lower_entries(a) * n);
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

void matrices(benchmark::internal::Benchmark *b) {
  for (int k : {poisson2d, poisson3d, banded, random_rows})
    for (int64_t t : {int64_t{100000}, int64_t{1000000}}) b->Args({k, t});
}
void matrices_cols(benchmark::internal::Benchmark *b) {
  for (int k : {poisson2d, poisson3d, banded, random_rows})
    for (int64_t t : {int64_t{100000}, int64_t{1000000}})
      for (int64_t n : {1, 8, 32}) b->Args({k, t, n});
}
void small_cols(benchmark::internal::Benchmark *b) {
  for (int k : {poisson2d, random_rows})
    for (int64_t n : {1, 8}) b->Args({k, 4000, n});
}

BENCHMARK(BM_csr_mv_reference)->Apply(matrices);
BENCHMARK(BM_csr_sv_vec<nuo_sparse_ccsr_sv_b0_tri_lower_nonunit_n_vec, 0>)->Apply(matrices);
BENCHMARK(BM_csr_sv_vec<nuo_sparse_ccsr_sv_b0_tri_upper_nonunit_n_vec, 0>)->Apply(matrices);
BENCHMARK(BM_csr_sv_vec<nuo_sparse_ccsr_sv_b0_tri_lower_nonunit_t_vec, 0>)->Apply(matrices);
BENCHMARK(BM_csr_sv_vec<nuo_sparse_ccsr_sv_b1_tri_lower_nonunit_n_vec, 1>)->Apply(matrices);
BENCHMARK(BM_csr_sv_multi<nuo_sparse_ccsr_sv_b0_tri_lower_nonunit_n_multi, 0>)->Apply(matrices_cols);
BENCHMARK(BM_csr_sv_multi<nuo_sparse_ccsr_sv_b0_tri_lower_nonunit_n_multi, 0, true>)->Apply(matrices_cols);
BENCHMARK(BM_csr_sv_multi<nuo_sparse_ccsr_sv_b1_tri_lower_nonunit_n_multi, 1>)->Apply(matrices_cols);
BENCHMARK(BM_csr_sv_multi<nuo_sparse_ccsr_sv_b1_tri_lower_nonunit_n_multi, 1, true>)->Apply(matrices_cols);
BENCHMARK(BM_csr_sv_multi<nuo_sparse_ccsr_sv_b0_tri_upper_nonunit_n_multi, 0>)->Apply(matrices_cols);
BENCHMARK(BM_csr_sv_multi<nuo_sparse_ccsr_sv_b1_tri_upper_nonunit_n_multi, 1>)->Apply(matrices_cols);
BENCHMARK(BM_csr_sv_multi<nuo_sparse_ccsr_sv_b0_tri_lower_nonunit_t_multi, 0>)->Apply(matrices_cols);
BENCHMARK(BM_csr_sv_multi<nuo_sparse_ccsr_sv_b1_tri_lower_nonunit_c_multi, 1>)->Apply(matrices_cols);
BENCHMARK(BM_csr_sv_multi<nuo_sparse_ccsr_sv_b0_diag_n_multi, 0>)->Apply(matrices_cols);
BENCHMARK(BM_coo_sm<nuo_sparse_ccoo0_sm_tri_lower_nonunit, false>)->Apply(small_cols);
BENCHMARK(BM_coo_sm<nuo_sparse_ccoo0_sm_tri_lower_nonunit, true>)->Apply(small_cols);
BENCHMARK(BM_coo_sm<nuo_sparse_ccoo0_sm_tri_upper_unit, false>)->Apply(small_cols);
BENCHMARK(BM_coo_sm<nuo_sparse_ccoo0_sm_tri_upper_unit, true>)->Apply(small_cols);

}  // namespace
