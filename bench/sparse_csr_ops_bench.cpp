// CSR operations: the sums and the row-by-row product on the matrix set, the
// transposed products (block-wise and dense-block) against the product with
// an explicitly transposed A (transposition not timed) as density varies,
// and the skyline solve; beside them the CSR matrix-vector product over the
// same matrices as the per-entry reference.
// Matrix-set arguments: (matrix kind of sparse_bench_util.h, target entries).
// Density arguments: (order, entries per 10^4 of the matrix).
#include <benchmark/benchmark.h>

#include "bench_peak.h"
#include "nuo/nuo_sparse.h"
#include "nuo/nuo_sparse_csr_ops.h"
#include "sparse_bench_util.h"

namespace {

using namespace sparse_bench;

// The benchmarks below report items per second and do not divide by this peak, so it is registered
// only to appear beside them in the same run.
void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

// One-based CSR with a single pointer array.
struct csr1 {
  // Positions in ptr and column numbers both count from 1: row i (1-based) occupies
  // val[ptr[i-1]-1] up to val[ptr[i]-2]. ptr needs rows+1 elements before nnz() is called, since
  // the count is read from its last one.
  int64_t rows = 0, cols = 0;
  std::vector<nuo_complex8> val;
  std::vector<int64_t> col, ptr;
  int64_t nnz() const { return ptr.back() - 1; }
};

// Only col and ptr are rebuilt; val and col keep the order of the input, so the entries of a must
// already be grouped by ascending row for ptr to describe them.
csr1 one_based(const coo &a, int64_t cols) {
  csr1 s;
  s.rows = a.m;
  s.cols = cols;
  s.val = a.val;
  s.col = a.col;
  for (auto &c : s.col) ++c;
  s.ptr.assign(static_cast<size_t>(a.m + 1), 0);
  // Zero-based row r is counted in slot r+1, which leaves slot 0 free for the starting 1. Entries
  // in rows 0, 0, 2 of a 3-row matrix give counts 0,2,0,1 and, after the running sum, ptr =
  // 1,3,3,4; the empty middle row shows as a repeated value.
  for (int64_t r : a.row) ++s.ptr[static_cast<size_t>(r + 1)];
  s.ptr[0] = 1;
  for (int64_t r = 0; r < a.m; ++r) s.ptr[r + 1] += s.ptr[r];
  return s;
}

// Callers pass different seeds to request the two operands of a sum with the same kind and target
// size. The column count is set to a.m, so the result can also be multiplied by itself.
csr1 set_matrix(benchmark::State &s, uint64_t seed) {
  const coo a = make_matrix(static_cast<int>(s.range(0)), s.range(1), seed);
  return one_based(a, a.m);
}

// Square random matrix of order n with about density entries per 10^4,
// columns ascending in each row.
csr1 random_matrix(int64_t n, int64_t per10k, uint64_t seed) {
  // A generator seeded per call makes the matrix depend on the arguments alone, so the three
  // transposed-product variants time the same operands.
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::uniform_real_distribution<float> v(-1.0f, 1.0f);
  csr1 a;
  a.rows = a.cols = n;
  a.ptr.push_back(1);
  const double p = per10k / 1e4;
  for (int64_t i = 0; i < n; ++i) {
    // Each of the n*n positions gets its own draw, so setup is quadratic in n and row lengths vary
    // around n*p. For n = 2000 and 20 per 10^4, p is 0.002 and a row averages 4 entries; a row may
    // also stay empty.
    for (int64_t c = 1; c <= n; ++c)
      if (u(g) < p) {
        a.col.push_back(c);
        a.val.push_back({v(g), v(g)});
      }
    a.ptr.push_back(static_cast<int64_t>(a.col.size()) + 1);
  }
  return a;
}

// A counting sort by column: count, running sum, then placement. Values are moved without
// conjugation.
csr1 transposed(const csr1 &a) {
  csr1 t;
  t.rows = a.cols;
  t.cols = a.rows;
  t.ptr.assign(static_cast<size_t>(a.cols + 1), 0);
  // The columns are already one-based, so column c counts straight into slot c, and slot 0 is
  // untouched until it is set to 1.
  for (int64_t c : a.col) ++t.ptr[static_cast<size_t>(c)];
  t.ptr[0] = 1;
  for (int64_t r = 0; r < a.cols; ++r) t.ptr[r + 1] += t.ptr[r];
  t.col.resize(a.col.size());
  t.val.resize(a.val.size());
  // at holds the next free one-based position of each target row. It is a copy because placement
  // advances it, while t.ptr must keep the row starts.
  std::vector<int64_t> at(t.ptr.begin(), t.ptr.end() - 1);
  // Walking the rows of a in ascending order leaves the columns ascending within each row of t.
  for (int64_t i = 1; i <= a.rows; ++i)
    for (int64_t p = a.ptr[i - 1]; p < a.ptr[i]; ++p) {
      const int64_t q = at[static_cast<size_t>(a.col[p - 1] - 1)]++;
      t.col[q - 1] = i;
      t.val[q - 1] = a.val[p - 1];
    }
  return t;
}

// Multiply-adds of A*B.
int64_t products(const csr1 &a, const csr1 &b) {
  int64_t f = 0;
  // An entry of A in column c meets the whole of row c of B, so the length of that row is added;
  // a.cols must equal b.rows. Entries pointing at rows of length 3 and 5 give 8. The sum also
  // bounds the stored entries of the product, and the callers use it as capacity.
  for (int64_t c : a.col) f += b.ptr[c] - b.ptr[c - 1];
  return f;
}

// ---- matrix set -----------------------------------------------------------------

// The matrix-vector product over the same matrix: stored entries per second.
void BM_csr_mv_reference(benchmark::State &s) {
  // Seed 1 repeats the first operand of the sums and products below; here it is kept zero-based
  // for the b0 kernel.
  const csr a = to_csr(make_matrix(static_cast<int>(s.range(0)), s.range(1), 1), 0);
  const nuo_int first = 1, last = a.m, m = a.m;
  std::vector<nuo_complex8> x(static_cast<size_t>(a.m), {1.0f, 0.5f}), y(static_cast<size_t>(a.m), {0, 0});
  const nuo_complex8 alpha{1.0f, 0.0f}, beta{0.5f, 0.0f};
  for (auto _ : s) {
    nuo_sparse_ccsr_mv_b0_gen_n(&first, &last, nullptr, &m, &alpha, a.val.data(), a.indx.data(), a.pntrb.data(),
                                a.pntre.data(), x.data(), y.data(), &beta);
    // Makes the compiler treat the written arrays as observed, so the stores of an iteration
    // cannot be dropped.
    benchmark::ClobberMemory();
  }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * static_cast<int64_t>(a.val.size()));
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

// C := A + beta*B, one pass: entries of A and B per second.
void BM_csr_add(benchmark::State &s) {
  csr1 a = set_matrix(s, 1), b = set_matrix(s, 2);
  // The sum of both counts is enough even when no position of A coincides with one of B.
  const nuo_int first = 1, last = a.rows, req = 0, sort = 0, cap = a.nnz() + b.nnz();
  std::vector<nuo_complex8> cv(static_cast<size_t>(cap));
  std::vector<int64_t> cc(static_cast<size_t>(cap)), cp(static_cast<size_t>(a.rows + 1));
  const nuo_complex8 beta{0.5f, -1.0f};
  nuo_int status = 0;
  for (auto _ : s) {
    nuo_sparse_ccsr_add(&first, &last, &req, &sort, a.val.data(), a.col.data(), a.ptr.data(), &beta, b.val.data(),
                        b.col.data(), b.ptr.data(), cv.data(), cc.data(), cp.data(), &cap, &status);
    benchmark::ClobberMemory();
  }
  // Tested after the loop to keep the check out of the timing; a nonzero status marks the run as
  // failed instead of reporting a rate.
  if (status != 0) s.SkipWithError("capacity");
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * (a.nnz() + b.nnz()));
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

// C := A + beta*B^T in blocks of 256 rows.
void BM_csr_add_trans(benchmark::State &s) {
  csr1 a = set_matrix(s, 1), b = set_matrix(s, 2);
  // Transposing B keeps its entry count, so the capacity bound of the plain sum still holds. Both
  // matrices are square of the same order, which makes the shapes of A and B^T agree.
  const nuo_int m = a.rows, n = b.rows, req = 0, sort = 0, cap = a.nnz() + b.nnz(), block = 256;
  std::vector<nuo_complex8> cv(static_cast<size_t>(cap));
  std::vector<int64_t> cc(static_cast<size_t>(cap)), cp(static_cast<size_t>(a.rows + 1));
  const nuo_complex8 beta{0.5f, -1.0f};
  nuo_int status = 0;
  for (auto _ : s) {
    nuo_sparse_ccsr_add_trans(nullptr, &m, &n, &req, &sort, a.val.data(), a.col.data(), a.ptr.data(), &beta,
                              b.val.data(), b.col.data(), b.ptr.data(), cv.data(), cc.data(), cp.data(), &cap,
                              &block, &status);
    benchmark::ClobberMemory();
  }
  if (status != 0) s.SkipWithError("capacity");
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * (a.nnz() + b.nnz()));
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

// C := A*A, one pass: multiply-adds per second.
void BM_csr_multiply(benchmark::State &s) {
  const csr1 a = set_matrix(s, 1);
  const int64_t f = products(a, a);
  // Capacity f covers the worst case, in which no two multiply-adds land on the same position of
  // C.
  const nuo_int first = 1, last = a.rows, n = a.cols, req = 0, cap = f, offset = 0;
  std::vector<nuo_complex8> cv(static_cast<size_t>(cap));
  std::vector<int64_t> cc(static_cast<size_t>(cap)), cp(static_cast<size_t>(a.rows + 1));
  nuo_int status = 0;
  for (auto _ : s) {
    nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, a.val.data(), a.col.data(), a.ptr.data(),
                             a.val.data(), a.col.data(), a.ptr.data(), cv.data(), cc.data(), cp.data(), &cap, &offset,
                             nullptr, &status);
    benchmark::ClobberMemory();
  }
  if (status != 0) s.SkipWithError("capacity");
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * f);
  s.SetLabel(kind_name(static_cast<int>(s.range(0))));
}

void set_args(benchmark::internal::Benchmark *b) {
  // Kinds are passed by number, so this loop depends on the numbering in sparse_bench_util.h.
  for (int k = 0; k < 5; ++k) b->Args({k, 200000});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_csr_mv_reference)->Apply(set_args);
BENCHMARK(BM_csr_add)->Apply(set_args);
BENCHMARK(BM_csr_add_trans)->Apply(set_args);
BENCHMARK(BM_csr_multiply)->Apply(set_args);

// ---- transposed products as density varies ------------------------------------------

enum tp_kind { explicit_transpose = 0, block_wise = 1, dense_block = 2 };

// C := A^T*B for random A and B of order n: multiply-adds per second. The
// explicit form multiplies a transposed copy made before timing.
template <int Kind>
void BM_csr_tmm(benchmark::State &s) {
  const int64_t n = s.range(0);
  const csr1 a = random_matrix(n, s.range(1), 3), b = random_matrix(n, s.range(1), 4);
  // Built for every Kind, because the work count f is taken from it. All three variants divide the
  // same f by their time, so their rates compare directly.
  const csr1 at = transposed(a);
  const int64_t f = products(at, b);
  const nuo_int m = n, k = n, nc = n, req = 0, cap = f, offset = 0, first = 1, last = n, conj = 0, sort = 4,
                block = 256;
  // The extra element keeps the arrays non-empty when f is 0.
  std::vector<nuo_complex8> cv(static_cast<size_t>(cap + 1));
  std::vector<int64_t> cc(static_cast<size_t>(cap + 1)), cp(static_cast<size_t>(n + 1));
  nuo_int status = 0, hint = 1;
  for (auto _ : s) {
    // Kind is a template constant, so the choice costs nothing in the timed loop, but all three
    // calls must compile for each instantiation.
    if (Kind == explicit_transpose) {
      nuo_sparse_ccsr_multiply(&first, &last, &nc, &req, nullptr, at.val.data(), at.col.data(), at.ptr.data(),
                               b.val.data(), b.col.data(), b.ptr.data(), cv.data(), cc.data(), cp.data(), &cap,
                               &offset, nullptr, &status);
    } else if (Kind == block_wise) {
      // hint is passed by non-const address, so it is set again to give every iteration the same
      // starting value.
      hint = 1;
      nuo_sparse_ccsr_multiply_trans(&conj, &m, &k, &nc, &req, &sort, &block, a.val.data(), a.col.data(),
                                     a.ptr.data(), b.val.data(), b.col.data(), b.ptr.data(), cv.data(), cc.data(),
                                     cp.data(), &cap, &hint, &status);
    } else {
      nuo_sparse_ccsr_multiply_trans_dense(&conj, &m, &k, &nc, &req, &block, a.val.data(), a.col.data(),
                                           a.ptr.data(), b.val.data(), b.col.data(), b.ptr.data(), cv.data(),
                                           cc.data(), cp.data(), &cap, &status);
    }
    benchmark::ClobberMemory();
  }
  if (status != 0) s.SkipWithError("capacity");
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * f);
}

void density_args(benchmark::internal::Benchmark *b) {
  // At order 2000 these densities average 1, 4, 20 and 80 entries a row. The expected
  // multiply-adds grow with the square of the density, from about 2000 to about 12.8 million, the
  // latter above the 4 million positions of C.
  for (int64_t d : {5, 20, 100, 400}) b->Args({2000, d});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_csr_tmm<explicit_transpose>)->Apply(density_args);
BENCHMARK(BM_csr_tmm<block_wise>)->Apply(density_args);
BENCHMARK(BM_csr_tmm<dense_block>)->Apply(density_args);

// ---- skyline solve ----------------------------------------------------------------------

// L*z = x (row mode) and L^T*z = x (column mode) for a skyline of order n
// whose segments hold up to w entries: stored entries per second.
template <int Orient>
void BM_csky_sv_tri(benchmark::State &s) {
  const int64_t n = s.range(0), w = s.range(1);
  std::mt19937_64 g(5);
  std::uniform_real_distribution<float> v(-1.0f, 1.0f);
  std::vector<nuo_complex8> val;
  std::vector<int64_t> ptr{1};
  for (int64_t i = 1; i <= n; ++i) {
    // A length lies between 1 and w, and the bound i stops a segment from reaching before the
    // first index: segment 1 always holds just its diagonal.
    const int64_t len = std::min<int64_t>(i, 1 + static_cast<int64_t>(g() % static_cast<uint64_t>(w)));
    for (int64_t q = 0; q < len; ++q) val.push_back({v(g) * 0.01f, v(g) * 0.01f});
    // The diagonal is the last entry of its segment. Its modulus of about 4 exceeds the sum of the
    // others, at most 127 * 0.0142, about 1.8, for w = 128, so the system is well conditioned for
    // the solve.
    val.back() = {4.0f, 0.5f};
    ptr.push_back(ptr.back() + len);
  }
  std::vector<nuo_complex8> x(static_cast<size_t>(n), {1.0f, 0.0f});
  const nuo_int oa = Orient, ob = 0, diag = 1;
  for (auto _ : s) {
    nuo_sparse_csky_sv_tri(&oa, nullptr, &ob, &diag, &n, val.data(), ptr.data(), x.data());
    benchmark::ClobberMemory();
  }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * static_cast<int64_t>(val.size()));
}
BENCHMARK(BM_csky_sv_tri<0>)->Args({20000, 16})->Args({20000, 128})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_csky_sv_tri<1>)->Args({20000, 16})->Args({20000, 128})->Unit(benchmark::kMicrosecond);

}  // namespace
