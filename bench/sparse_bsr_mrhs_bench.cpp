// Multi-column BSR kernels: GFLOP/s of the plain product (gen, op 1), the
// transposed product (gen, op 0, scattering into block columns) and the
// mirrored symmetric product (sym, lower, stored diagonal) for nrhs in
// {1, 2, 4, 8, 32} x lb in {1, 2, 3, 4, 8} x precision (c, d, s), operands in
// cache (about 16k elements of X), with the peak loop in the same run.
// Counter of_peak: the rate against the 128-bit multiply-plus-add peak of the
// precision (per vector operation of BM_PeakMulAdd128: 2 flops double, 4
// single and single complex). Flops: 2 per real multiply-add, 8 per complex.
// The target: the general path with nrhs >= 8 at 35% of peak or more.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench_peak.h"
#include "nuo/nuo_sparse_bsr_mrhs.h"

namespace {

void BM_PeakMulAdd128(benchmark::State &state) { nuo_bench::peak_benchmark(state); }
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

template <class E>
struct traits;
template <>
struct traits<double> {
  using api = double;
  static constexpr double flops = 2, lanes = 2;
};
template <>
struct traits<float> {
  using api = float;
  static constexpr double flops = 2, lanes = 4;
};
struct cplx {
  float re, im;
};
template <>
struct traits<cplx> {
  using api = nuo_complex8;
  static constexpr double flops = 8, lanes = 4;
};

template <class E>
using one_opt = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *,
                         const typename traits<E>::api *, const typename traits<E>::api *, const nuo_int *,
                         const nuo_int *, const nuo_int *, const typename traits<E>::api *, const nuo_int *,
                         typename traits<E>::api *, const nuo_int *, const nuo_int *);
template <class E>
using three_opt = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *,
                           const nuo_int *, const typename traits<E>::api *, const typename traits<E>::api *,
                           const nuo_int *, const nuo_int *, const nuo_int *, const typename traits<E>::api *,
                           const nuo_int *, typename traits<E>::api *, const nuo_int *, const nuo_int *);

enum Mode { plain = 0, transposed = 1, mirrored = 2 };

// 4 blocks a block row: the diagonal one and three at random block columns.
template <class E, class One, class Three>
void run(benchmark::State &st, One f1, Three f3) {
  const int64_t lb = st.range(0), nrhs = st.range(1), mode = st.range(2);
  const int64_t nb = std::max<int64_t>(4, 16384 / (lb * nrhs));
  std::mt19937_64 g(3);
  std::vector<int64_t> rb, re, bc;
  for (int64_t i = 0; i < nb; ++i) {
    rb.push_back(static_cast<int64_t>(bc.size()));
    bc.push_back(i);
    for (int q = 0; q < 3; ++q) bc.push_back(static_cast<int64_t>(g() % nb));
    re.push_back(static_cast<int64_t>(bc.size()));
  }
  using A = typename traits<E>::api;
  std::vector<A> val(bc.size() * lb * lb), x(nb * lb * nrhs), y(nb * lb * nrhs);
  std::uniform_real_distribution<float> d(-1, 1);
  auto fill = [&](std::vector<A> &v) {
    for (auto &e : v) {
      if constexpr (std::is_same_v<E, cplx>) {
        e = {d(g), d(g)};
      } else {
        e = d(g);
      }
    }
  };
  fill(val);
  fill(x);
  fill(y);
  A alpha;
  if constexpr (std::is_same_v<E, cplx>) {
    alpha = {1e-3f, 0};
  } else {
    alpha = A(1e-3);
  }
  const int64_t base = 0, ld = nrhs;
  // Multiply-adds per call.
  double madds = 0;
  for (int64_t i = 0; i < nb; ++i)
    for (int64_t k = rb[i]; k < re[i]; ++k) {
      if (mode != mirrored) {
        madds += lb * lb;
      } else if (bc[k] < i) {
        madds += 2 * lb * lb;
      } else if (bc[k] == i) {
        madds += lb * lb;
      }
    }
  madds *= nrhs;
  for (auto _ : st) {
    if (mode == mirrored) {
      const int64_t op = 0, lower = 1, diag = 1;
      f3(&op, &lower, &diag, &nb, &nrhs, &lb, &alpha, val.data(), bc.data(), rb.data(), re.data(), x.data(), &ld,
         y.data(), &ld, &base);
    } else {
      const int64_t op = mode == plain ? 1 : 0;
      f1(&op, &nb, &nrhs, &lb, &alpha, val.data(), bc.data(), rb.data(), re.data(), x.data(), &ld, y.data(), &ld,
         &base);
    }
    benchmark::ClobberMemory();
  }
  const double flops = madds * traits<E>::flops;
  st.counters["GFLOP/s"] = benchmark::Counter(flops * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
  static const double peak_ops = nuo_bench::peak_vec_ops_cpu();
  st.counters["of_peak"] =
      benchmark::Counter(flops / (peak_ops * traits<E>::lanes), benchmark::Counter::kIsIterationInvariantRate);
  static const char *names[] = {"plain", "transposed", "mirrored"};
  st.SetLabel(names[mode]);
}

void BM_c(benchmark::State &st) { run<cplx>(st, nuo_sparse_cbsr_mrhs_gen, nuo_sparse_cbsr_mrhs_sym); }
void BM_d(benchmark::State &st) { run<double>(st, nuo_sparse_dbsr_mrhs_gen, nuo_sparse_dbsr_mrhs_sym); }
void BM_s(benchmark::State &st) { run<float>(st, nuo_sparse_sbsr_mrhs_gen, nuo_sparse_sbsr_mrhs_sym); }

void shapes(benchmark::internal::Benchmark *b) {
  for (int64_t mode : {plain, transposed, mirrored})
    for (int64_t lb : {1, 2, 3, 4, 8})
      for (int64_t n : {1, 2, 4, 8, 32}) b->Args({lb, n, mode});
}
BENCHMARK(BM_c)->Apply(shapes);
BENCHMARK(BM_d)->Apply(shapes);
BENCHMARK(BM_s)->Apply(shapes);

}  // namespace
