// Benchmark support shared by the sparse kernel benchmarks: the matrix set
// (2-D and 3-D Poisson, banded, random, power-law row lengths) in COO and CSR
// form, and the plain-copy reference (nuo_l1_dcopy over the same bytes, as
// BM_dcopy counts them: read plus write) against which memory-bound kernels
// report their share in the same run. The peak loop is in bench_peak.h.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "blas/level1/level1.h"
#include "nuo/nuo_types.h"

namespace sparse_bench {

enum matrix_kind : int { poisson2d = 0, poisson3d = 1, banded = 2, random_rows = 3, power_law = 4 };

inline const char *kind_name(int k) {
  static const char *names[] = {"poisson2d", "poisson3d", "banded", "random", "powerlaw"};
  return names[k];
}

// A square sparse matrix of order m, entries in row order (columns ascending
// within a row), indices counted from 0.
struct coo {
  int64_t m = 0;
  std::vector<int64_t> row, col;
  std::vector<nuo_complex8> val;
  int64_t nnz() const { return static_cast<int64_t>(val.size()); }
  void add(int64_t r, int64_t c, std::mt19937_64 &g) {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    row.push_back(r);
    col.push_back(c);
    val.push_back({d(g), d(g)});
  }
};

// A matrix of the kind with about `target` entries.
inline coo make_matrix(int kind, int64_t target, uint64_t seed = 1) {
  std::mt19937_64 g(seed);
  coo a;
  switch (kind) {
    case poisson2d: {
      const int64_t n = std::max<int64_t>(2, static_cast<int64_t>(std::sqrt(target / 5.0)));
      a.m = n * n;
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
          const int64_t r = i * n + j;
          if (i > 0) a.add(r, r - n, g);
          if (j > 0) a.add(r, r - 1, g);
          a.add(r, r, g);
          if (j + 1 < n) a.add(r, r + 1, g);
          if (i + 1 < n) a.add(r, r + n, g);
        }
      break;
    }
    case poisson3d: {
      const int64_t n = std::max<int64_t>(2, static_cast<int64_t>(std::cbrt(target / 7.0)));
      a.m = n * n * n;
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j)
          for (int64_t l = 0; l < n; ++l) {
            const int64_t r = (i * n + j) * n + l;
            if (i > 0) a.add(r, r - n * n, g);
            if (j > 0) a.add(r, r - n, g);
            if (l > 0) a.add(r, r - 1, g);
            a.add(r, r, g);
            if (l + 1 < n) a.add(r, r + 1, g);
            if (j + 1 < n) a.add(r, r + n, g);
            if (i + 1 < n) a.add(r, r + n * n, g);
          }
      break;
    }
    case banded: {
      const int64_t h = 4;  // half bandwidth: 9 entries a row
      a.m = std::max<int64_t>(1, target / (2 * h + 1));
      for (int64_t r = 0; r < a.m; ++r)
        for (int64_t c = std::max<int64_t>(0, r - h); c <= std::min(a.m - 1, r + h); ++c) a.add(r, c, g);
      break;
    }
    case random_rows: {
      const int64_t per = 8;
      a.m = std::max<int64_t>(1, target / per);
      std::uniform_int_distribution<int64_t> dc(0, a.m - 1);
      for (int64_t r = 0; r < a.m; ++r) {
        std::vector<int64_t> cs(per);
        for (auto &c : cs) c = dc(g);
        std::sort(cs.begin(), cs.end());
        for (int64_t c : cs) a.add(r, c, g);
      }
      break;
    }
    default: {  // power law: row i holds about c/(i+1)^0.8 entries, at least one
      a.m = std::max<int64_t>(1, target / 8);
      std::uniform_int_distribution<int64_t> dc(0, a.m - 1);
      double s = 0;
      for (int64_t i = 0; i < a.m; ++i) s += std::pow(i + 1.0, -0.8);
      const double c = static_cast<double>(target - a.m) / s;
      for (int64_t r = 0; r < a.m; ++r) {
        const int64_t len = 1 + static_cast<int64_t>(c * std::pow(r + 1.0, -0.8));
        std::vector<int64_t> cs(static_cast<size_t>(std::min(len, a.m)));
        for (auto &x : cs) x = dc(g);
        std::sort(cs.begin(), cs.end());
        for (int64_t x : cs) a.add(r, x, g);
      }
      break;
    }
  }
  return a;
}

// The same matrix in CSR form (zero-based positions and columns, pointers
// counted from base).
struct csr {
  int64_t m = 0;
  std::vector<nuo_complex8> val;
  std::vector<int64_t> indx, pntrb, pntre;
};

inline csr to_csr(const coo &a, int64_t base = 0) {
  csr s;
  s.m = a.m;
  s.val = a.val;
  s.indx = a.col;
  s.pntrb.assign(static_cast<size_t>(a.m), 0);
  s.pntre.assign(static_cast<size_t>(a.m), 0);
  int64_t p = 0;
  for (int64_t r = 0; r < a.m; ++r) {
    s.pntrb[r] = p + base;
    while (p < a.nnz() && a.row[p] == r) ++p;
    s.pntre[r] = p + base;
  }
  return s;
}

// The plain-copy reference: nuo_l1_dcopy over `bytes` bytes in total (half
// read, half written), reported as bytes/s.
inline void plain_copy(benchmark::State &s, int64_t bytes) {
  const int64_t n = std::max<int64_t>(1, bytes / 16);
  std::vector<double> x(static_cast<size_t>(n), 1.0), y(static_cast<size_t>(n), 2.0);
  for (auto _ : s) {
    nuo_l1_dcopy(n, x.data(), 1, y.data(), 1);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * n * 16);
}

}  // namespace sparse_bench
