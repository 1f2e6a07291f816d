// DIA kernels: the general matrix-vector and matrix-matrix products on banded
// matrices (ndiag 3, 7, 27) and the triangular solves, beside a plain copy of
// the same bytes in the same run. Bytes counted: the stored values, x (or B)
// once, y (or C) read and written.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "nuo/nuo_sparse_dia.h"

namespace {

// Measures how fast products and lower solves run on matrices stored by diagonals, as bytes per
// second that can be set against memcpy. A Band keeps its values as columns of length m, one per
// diagonal, in the same order as the offsets. The products share one generator, while the solve
// lays out its own band with the main diagonal last. All data is built before the timed loop, so
// setup stays out of the figures.
struct Band {
  int64_t m;
  std::vector<int64_t> off;
  std::vector<nuo_complex8> val;
};

// Integer division centres the offsets on the main diagonal: ndiag 7 gives -3 to 3.
Band band(int64_t m, int64_t ndiag) {
  Band b{m, {}, std::vector<nuo_complex8>(m * ndiag)};
  for (int64_t j = 0; j < ndiag; ++j) b.off.push_back(j - ndiag / 2);
  for (int64_t i = 0; i < m * ndiag; ++i) b.val[i] = {0.25f + (i % 7) * 0.01f, -0.125f};
  return b;
}

void BM_PlainCopy(benchmark::State &s) {
  // Must stay the same formula as in BM_GenMv, or the two rates no longer compare: 100000 rows
  // with ndiag 3 give 100000 * 6 * 8 = 4.8 million bytes in both.
  const int64_t bytes = s.range(0) * (s.range(1) + 3) * 8;
  std::vector<char> a(bytes, 1), b(bytes, 2);
  for (auto _ : s) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  s.SetBytesProcessed(s.iterations() * bytes);
}

void BM_GenMv(benchmark::State &s) {
  const int64_t m = s.range(0), nd = s.range(1);
  const Band b = band(m, nd);
  std::vector<nuo_complex8> x(m, {1, 0.5f}), y(m, {0, 0});
  const nuo_int mm = m, ndiag = nd;
  const nuo_complex8 alpha{1, 0};
  for (auto _ : s) {
    nuo_sparse_cdia_mv_gen_n(nullptr, nullptr, &mm, &mm, &alpha, b.val.data(), &mm, b.off.data(), &ndiag, x.data(),
                             y.data());
    benchmark::ClobberMemory();
  }
  s.SetBytesProcessed(s.iterations() * m * (nd + 3) * 8);
}

void BM_GenMm(benchmark::State &s) {
  const int64_t m = s.range(0), nd = s.range(1), cols = s.range(2);
  const Band b = band(m, nd);
  std::vector<nuo_complex8> bm(m * cols, {1, 0.5f}), c(m * cols, {0, 0});
  const nuo_int mm = m, ndiag = nd, first = 1, last = cols;
  const nuo_complex8 alpha{1, 0}, beta{0, 0};
  for (auto _ : s) {
    nuo_sparse_cdia_mm_gen_n(&first, &last, &mm, &mm, &alpha, b.val.data(), &mm, b.off.data(), &ndiag, bm.data(),
                             &mm, &beta, c.data(), &mm);
    benchmark::ClobberMemory();
  }
  // The stored values count once however many columns there are; ndiag 7 with 8 columns gives 7 +
  // 24 = 31 values per row.
  s.SetBytesProcessed(s.iterations() * m * (nd + 3 * cols) * 8);
}

// Lower solve with the band 1..w below the main diagonal; one vector or cols columns.
void BM_LowerSolve(benchmark::State &s) {
  const int64_t m = s.range(0), w = s.range(1), cols = s.range(2);
  Band b{m, {}, std::vector<nuo_complex8>(m * (w + 1))};
  for (int64_t j = w; j >= 0; --j) b.off.push_back(-j);
  // Indices from m * w on lie in the last column, the main diagonal. The other entries of a row
  // sum to at most 64 * 0.01 = 0.64 against 4, so the diagonal dominates.
  for (int64_t i = 0; i < m * (w + 1); ++i) b.val[i] = {i >= m * w ? 4.0f : 0.01f, 0.0f};
  std::vector<nuo_complex8> c(m * cols, {1, 0});
  // Diagonal positions count from 1: w = 4 puts the lower ones at 1 to 4 and the main one at 5.
  const nuo_int mm = m, dfirst = 1, dlast = w, dmain = w + 1, first = 1, last = cols;
  for (auto _ : s) {
    if (cols == 1)
      nuo_sparse_cdia_sv_nln(&mm, b.val.data(), &mm, b.off.data(), c.data(), &dfirst, &dlast, nullptr, &dmain);
    else
      nuo_sparse_cdia_mm_sv_nln(&first, &last, &mm, b.val.data(), &mm, b.off.data(), nullptr, c.data(), &mm, &dfirst,
                                &dlast, nullptr, &dmain);
    benchmark::ClobberMemory();
  }
  s.SetBytesProcessed(s.iterations() * m * (w + 1 + 2 * cols) * 8);
}

BENCHMARK(BM_PlainCopy)->ArgsProduct({{100000, 1000000, 4000000}, {3, 7, 27}})->ArgNames({"m", "ndiag"});
BENCHMARK(BM_GenMv)->ArgsProduct({{100000, 1000000, 4000000}, {3, 7, 27}})->ArgNames({"m", "ndiag"});
BENCHMARK(BM_GenMm)->ArgsProduct({{100000}, {3, 7, 27}, {1, 8, 32}})->ArgNames({"m", "ndiag", "cols"});
BENCHMARK(BM_LowerSolve)->ArgsProduct({{100000}, {1, 4, 16, 64}, {1, 8, 32}})->ArgNames({"m", "band", "cols"});

}  // namespace
