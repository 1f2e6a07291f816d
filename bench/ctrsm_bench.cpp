// Benchmarks of the complex triangular solve ztrsm against zgemm at
// m = n = k = 2000 in the same run: whole calls by side and operation, few to
// many right-hand sides at m = 2000, the bottoms alone on the diagonal blocks
// of an m = n = 2000 solve (their share of the whole), and the block kernels
// alone. Rates are standard flop counts: 8*m*n*k for the general multiply,
// 4*order^2*other for a triangular solve.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "blas/level3/ctrsm/ctrsm.h"
#include "blas/level3/gemm/gemm_drivers.h"

namespace {

using Z = nuo_complex16;

std::vector<Z> random_matrix(int64_t count, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> d(-1, 1);
  std::vector<Z> v(static_cast<size_t>(count));
  for (Z &e : v) e = Z{d(g), d(g)};
  return v;
}

// A triangle with a strong diagonal, so that repeated solves stay finite.
std::vector<Z> triangle(int64_t n, unsigned seed) {
  auto a = random_matrix(n * n, seed);
  for (Z &e : a) e = Z{e.real / double(n), e.imag / double(n)};
  for (int64_t j = 0; j < n; ++j) a[j + j * n] = Z{1.5, 0.5};
  return a;
}

void flops(benchmark::State &state, double f) {
  state.counters["flops"] = benchmark::Counter(f, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_zgemm(benchmark::State &state) {
  const int64_t n = state.range(0);
  auto a = random_matrix(n * n, 1), b = random_matrix(n * n, 2), c = random_matrix(n * n, 3);
  const Z alpha{1, 0}, beta{1, 0};
  for (auto _ : state)
    nuo_blas_zgemm_internal("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta,
                            c.data(), &n);
  flops(state, 8.0 * n * n * n);
}

// Args: order of A, other dimension of B.
void BM_ztrsm(benchmark::State &state, const char *side, const char *op) {
  const int64_t order = state.range(0), other = state.range(1);
  const bool left = side[0] == 'L';
  const int64_t m = left ? order : other, n = left ? other : order;
  auto a = triangle(order, 4);
  auto b0 = random_matrix(m * n, 5);
  std::vector<Z> b = b0;
  const Z alpha{1, 0};
  for (auto _ : state) {
    state.PauseTiming();
    b = b0;
    state.ResumeTiming();
    nuo_blas_ztrsm_internal(side, "U", op, "N", &m, &n, &alpha, a.data(), &order, b.data(), &m);
  }
  flops(state, 4.0 * order * order * other);
}

// The bottoms alone on the diagonal blocks of an m = n = 2000 solve: left
// blocks of 16 rows in strips of 1000 columns, right blocks of 8 columns over
// all rows.
void BM_bottoms(benchmark::State &state, bool left) {
  const int64_t n = 2000, block = left ? 16 : 8;
  auto a = triangle(n, 6);
  auto b0 = random_matrix(n * n, 7);
  std::vector<Z> b = b0;
  const Z one{1, 0};
  const uint8_t yes = 1, no = 0;
  const nuo_int last = 2;
  for (auto _ : state) {
    state.PauseTiming();
    b = b0;
    state.ResumeTiming();
    for (int64_t s = 0; s < n; s += block) {
      if (left) {
        for (int64_t c = 0; c < n; c += 1000) {
          const int64_t w = 1000;
          nuo_blas_ztrsm_bottom_left(&yes, &yes, &no, "N", &block, &w, &one, a.data() + s + s * n,
                                     &n, b.data() + s + c * n, &n, 2, &last, nullptr, nullptr);
        }
      } else {
        nuo_blas_ztrsm_bottom_right(&yes, &yes, &no, "N", &n, &block, &one, a.data() + s + s * n,
                                    &n, b.data() + s * n, &n, 2, &last, nullptr, nullptr);
      }
    }
  }
}

void BM_right_kernel(benchmark::State &state) {
  const int64_t m = 10000, n = state.range(0);
  auto a = triangle(n, 8);
  auto b = random_matrix(m * n, 9);
  const Z one{1, 0};
  for (auto _ : state) {
    nuo_blas_ztrsm_right_nu("N", &m, &n, &one, a.data(), &n, b.data(), &m);
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["madd"] = benchmark::Counter(double(m) * n * (n + 1) / 2,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

void BM_left_kernel(benchmark::State &state, bool dot_form) {
  const int64_t m = state.range(0), n = 1000;
  auto a = triangle(m, 10);
  auto b = random_matrix(m * n, 11);
  const Z one{1, 0};
  auto k = dot_form ? nuo_blas_ztrsm_left_tu : nuo_blas_ztrsm_left_nu;
  for (auto _ : state) {
    k("N", &m, &n, &one, a.data(), &m, b.data(), &m);
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["madd"] = benchmark::Counter(double(n) * m * (m + 1) / 2,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

const int kRegistered = [] {
  benchmark::RegisterBenchmark("zgemm", BM_zgemm)->Arg(2000)->Unit(benchmark::kMillisecond);
  for (const char *side : {"L", "R"})
    for (const char *op : {"N", "T", "C"}) {
      const std::string tag = std::string("ztrsm/") + side + op;
      auto *b = benchmark::RegisterBenchmark(tag.c_str(), BM_ztrsm, side, op);
      for (int64_t n : {16, 64, 256, 1000, 2000, 4000}) b->Args({n, n});
      b->Unit(benchmark::kMillisecond);
      auto *r = benchmark::RegisterBenchmark((tag + "/rhs").c_str(), BM_ztrsm, side, op);
      for (int64_t k : {1, 8, 64, 1000}) r->Args({2000, k});
      r->Unit(benchmark::kMillisecond);
    }
  benchmark::RegisterBenchmark("ztrsm_bottoms/L", BM_bottoms, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ztrsm_bottoms/R", BM_bottoms, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ztrsm_right_nu", BM_right_kernel)->DenseRange(1, 8);
  benchmark::RegisterBenchmark("ztrsm_left_nu", BM_left_kernel, false)->DenseRange(1, 16, 3);
  benchmark::RegisterBenchmark("ztrsm_left_tu", BM_left_kernel, true)->DenseRange(1, 16, 3);
  return 0;
}();

}  // namespace
