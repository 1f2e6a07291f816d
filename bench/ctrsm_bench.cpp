// Benchmarks of the complex triangular solves ctrsm and ztrsm against the
// same-precision general multiply at m = n = k = 2000 in the same run: whole calls by side and operation, few to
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

// Times the solves at three depths (whole call, bottoms, kernels), with the same templated bodies
// serving both precisions. Each body reaches the library through Prec<Z>, which binds an element
// type to its routines and block size. Operands come from fixed seeds and are built before the
// timing loop. Whole calls and bottoms restore B with the timer paused, while the multiply and the
// kernels keep updating one array. Registration happens in a static initializer, so the benchmarks
// exist before main starts.
template <class T>
struct Prec;
template <>
struct Prec<nuo_complex8> {
  static constexpr auto gemm = nuo_blas_cgemm_internal;
  static constexpr auto trsm = nuo_blas_ctrsm_internal;
  static constexpr auto bottom_left = nuo_blas_ctrsm_bottom_left;
  static constexpr auto bottom_right = nuo_blas_ctrsm_bottom_right;
  static constexpr auto right_nu = nuo_blas_ctrsm_right_nu;
  static constexpr auto left_nu = nuo_blas_ctrsm_left_nu;
  static constexpr auto left_tu = nuo_blas_ctrsm_left_tu;
  // Step along the diagonal in BM_bottoms and largest order given to the left kernels. It must
  // divide 2000, since BM_bottoms has no short last block: 2000 / 8 = 250 blocks here, 2000 / 16 =
  // 125 for the double type.
  static constexpr int64_t left_block = 8;
};
template <>
struct Prec<nuo_complex16> {
  static constexpr auto gemm = nuo_blas_zgemm_internal;
  static constexpr auto trsm = nuo_blas_ztrsm_internal;
  static constexpr auto bottom_left = nuo_blas_ztrsm_bottom_left;
  static constexpr auto bottom_right = nuo_blas_ztrsm_bottom_right;
  static constexpr auto right_nu = nuo_blas_ztrsm_right_nu;
  static constexpr auto left_nu = nuo_blas_ztrsm_left_nu;
  static constexpr auto left_tu = nuo_blas_ztrsm_left_tu;
  static constexpr int64_t left_block = 16;
};

template <class Z>
std::vector<Z> random_matrix(int64_t count, unsigned seed) {
  using R = decltype(Z{}.real);
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> d(-1, 1);
  std::vector<Z> v(static_cast<size_t>(count));
  for (Z &e : v) e = Z{R(d(g)), R(d(g))};
  return v;
}

// A triangle with a strong diagonal, so that repeated solves stay finite.
template <class Z>
std::vector<Z> triangle(int64_t n, unsigned seed) {
  using R = decltype(Z{}.real);
  auto a = random_matrix<Z>(n * n, seed);
  // Off the diagonal the modulus is at most sqrt(2)/n, so a row's n - 1 such entries sum to less
  // than 1.42, below the diagonal's modulus sqrt(1.5^2 + 0.5^2), about 1.58. The scaling must come
  // before the next loop, which overwrites the diagonal.
  for (Z &e : a) e = Z{e.real / R(n), e.imag / R(n)};
  for (int64_t j = 0; j < n; ++j) a[j + j * n] = Z{1.5, 0.5};
  return a;
}

void flops(benchmark::State &state, double f) {
  // f is the work of one iteration; the flag makes the library multiply it by the iteration count
  // and divide by the time.
  state.counters["flops"] = benchmark::Counter(f, benchmark::Counter::kIsIterationInvariantRate);
}

template <class Z>
void BM_gemm(benchmark::State &state) {
  const int64_t n = state.range(0);
  auto a = random_matrix<Z>(n * n, 1), b = random_matrix<Z>(n * n, 2),
       c = random_matrix<Z>(n * n, 3);
  const Z alpha{1, 0}, beta{1, 0};
  for (auto _ : state)
    Prec<Z>::gemm("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
  flops(state, 8.0 * n * n * n);
}

// Args: order of A, other dimension of B.
template <class Z>
void BM_trsm(benchmark::State &state, const char *side, const char *op) {
  const int64_t order = state.range(0), other = state.range(1);
  const bool left = side[0] == 'L';
  // A is order x order, and the side decides which dimension of B it matches: arguments 2000, 8
  // give a 2000 x 8 B on the left and an 8 x 2000 B on the right.
  const int64_t m = left ? order : other, n = left ? other : order;
  auto a = triangle<Z>(order, 4);
  auto b0 = random_matrix<Z>(m * n, 5);
  std::vector<Z> b = b0;
  const Z alpha{1, 0};
  for (auto _ : state) {
    state.PauseTiming();
    // The solve overwrites b, so each iteration starts again from b0. The sizes match, so the
    // assignment reuses b's storage.
    b = b0;
    state.ResumeTiming();
    Prec<Z>::trsm(side, "U", op, "N", &m, &n, &alpha, a.data(), &order, b.data(), &m);
  }
  flops(state, 4.0 * order * order * other);
}

// The bottoms alone on the diagonal blocks of an m = n = 2000 solve: left
// blocks of the last level's rows in strips of 1000 columns, right blocks of 8
// columns over all rows.
template <class Z>
void BM_bottoms(benchmark::State &state, bool left) {
  const int64_t n = 2000, block = left ? Prec<Z>::left_block : 8;
  auto a = triangle<Z>(n, 6);
  auto b0 = random_matrix<Z>(n * n, 7);
  std::vector<Z> b = b0;
  const Z one{1, 0};
  const uint8_t yes = 1, no = 0;
  const nuo_int last = 2;
  for (auto _ : state) {
    state.PauseTiming();
    b = b0;
    state.ResumeTiming();
    // The blocks are solved without the multiplies that would update the rest of B between them,
    // so b does not end up as the solution; only the time counts, to set beside BM_trsm at 2000,
    // 2000.
    for (int64_t s = 0; s < n; s += block) {
      if (left) {
        for (int64_t c = 0; c < n; c += 1000) {
          const int64_t w = 1000;
          // a starts at element (s, s) and b at row s, column c, both with leading dimension n.
          // Two strips of 1000 cover the 2000 columns exactly.
          Prec<Z>::bottom_left(&yes, &yes, &no, "N", &block, &w, &one, a.data() + s + s * n,
                                     &n, b.data() + s + c * n, &n, 2, &last, nullptr, nullptr);
        }
      } else {
        Prec<Z>::bottom_right(&yes, &yes, &no, "N", &n, &block, &one, a.data() + s + s * n,
                                    &n, b.data() + s * n, &n, 2, &last, nullptr, nullptr);
      }
    }
  }
}

template <class Z>
void BM_right_kernel(benchmark::State &state) {
  const int64_t m = 10000, n = state.range(0);
  auto a = triangle<Z>(n, 8);
  auto b = random_matrix<Z>(m * n, 9);
  const Z one{1, 0};
  for (auto _ : state) {
    Prec<Z>::right_nu("N", &m, &n, &one, a.data(), &n, b.data(), &m);
    benchmark::DoNotOptimize(b.data());
  }
  // Each row costs n(n + 1)/2 multiply-adds, counting the diagonal step as one: n = 8 gives 36 per
  // row, 360000 over the 10000 rows.
  state.counters["madd"] = benchmark::Counter(double(m) * n * (n + 1) / 2,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

template <class Z>
void BM_left_kernel(benchmark::State &state, bool dot_form) {
  const int64_t m = state.range(0), n = 1000;
  auto a = triangle<Z>(m, 10);
  auto b = random_matrix<Z>(m * n, 11);
  const Z one{1, 0};
  auto k = dot_form ? Prec<Z>::left_tu : Prec<Z>::left_nu;
  for (auto _ : state) {
    k("N", &m, &n, &one, a.data(), &m, b.data(), &m);
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["madd"] = benchmark::Counter(double(n) * m * (m + 1) / 2,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

template <class Z>
void register_all(const std::string &p) {
  benchmark::RegisterBenchmark((p + "gemm").c_str(), BM_gemm<Z>)->Arg(2000)->Unit(benchmark::kMillisecond);
  for (const char *side : {"L", "R"})
    for (const char *op : {"N", "T", "C"}) {
      const std::string tag = p + "trsm/" + side + op;
      // The side and op pointers are kept until the benchmark runs, so they must outlive this
      // loop; string literals do.
      auto *b = benchmark::RegisterBenchmark(tag.c_str(), BM_trsm<Z>, side, op);
      for (int64_t n : {16, 64, 256, 1000, 2000, 4000}) b->Args({n, n});
      b->Unit(benchmark::kMillisecond);
      auto *r = benchmark::RegisterBenchmark((tag + "/rhs").c_str(), BM_trsm<Z>, side, op);
      for (int64_t k : {1, 8, 64, 1000}) r->Args({2000, k});
      r->Unit(benchmark::kMillisecond);
    }
  benchmark::RegisterBenchmark((p + "trsm_bottoms/L").c_str(), BM_bottoms<Z>, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((p + "trsm_bottoms/R").c_str(), BM_bottoms<Z>, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((p + "trsm_right_nu").c_str(), BM_right_kernel<Z>)->DenseRange(1, 8);
  benchmark::RegisterBenchmark((p + "trsm_left_nu").c_str(), BM_left_kernel<Z>, false)
      ->DenseRange(1, Prec<Z>::left_block, 1);
  benchmark::RegisterBenchmark((p + "trsm_left_tu").c_str(), BM_left_kernel<Z>, true)
      ->DenseRange(1, Prec<Z>::left_block, 1);
}

const int kRegistered = [] {
  register_all<nuo_complex8>("c");
  register_all<nuo_complex16>("z");
  return 0;
}();

}  // namespace
