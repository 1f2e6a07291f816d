// Benchmarks of the blocked multiply (inner driver, default loop scheme) in
// four precisions, against the one-core peak of 128-bit multiply plus add.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "blas/level3/gemm/gemm_core.h"

namespace {

// Fourteen independent chains, seven of mulpd and seven of addpd, so that
// neither latency nor a shortage of one unit limits the rate.
#define NUO_BENCH_PEAK_BLOCK                                                  \
  "mulpd %%xmm14,%%xmm0\n addpd %%xmm15,%%xmm1\n mulpd %%xmm14,%%xmm2\n"      \
  "addpd %%xmm15,%%xmm3\n mulpd %%xmm14,%%xmm4\n addpd %%xmm15,%%xmm5\n"      \
  "mulpd %%xmm14,%%xmm6\n addpd %%xmm15,%%xmm7\n mulpd %%xmm14,%%xmm8\n"      \
  "addpd %%xmm15,%%xmm9\n mulpd %%xmm14,%%xmm10\n addpd %%xmm15,%%xmm11\n"    \
  "mulpd %%xmm14,%%xmm12\n addpd %%xmm15,%%xmm13\n"

// Runs four copies of the block per pass and counts iters down in the register that holds it. The
// count is tested after the decrement, so iters must be at least 1; zero would wrap round to a
// huge count. The multiplier and the addend are zeroed first, so finite register contents settle
// at zero or stay as they are and cannot overflow during a long run.
__attribute__((noinline)) void peak_loop(int64_t iters) {
  __asm__ volatile(
      "xorpd %%xmm14,%%xmm14\n xorpd %%xmm15,%%xmm15\n"
      "1:\n" NUO_BENCH_PEAK_BLOCK NUO_BENCH_PEAK_BLOCK NUO_BENCH_PEAK_BLOCK NUO_BENCH_PEAK_BLOCK
      "dec %0\n jnz 1b\n"
      : "+r"(iters)
      :
      : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
        "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "cc");
}
// Four blocks of 14 instructions make 56 per pass; this must change together with the number of
// blocks in peak_loop.
constexpr double kOpsPerIter = 56.0;

// Vector operations (mulpd or addpd) per second: the best rate seen so far
// in this run, refreshed after each multiply benchmark. Taking the best of
// all measurements keeps the reported share conservative when the clock
// changes under load.
double peak_vec_ops() {
  // Static, so the best rate carries over from one benchmark to the next, across precisions; a
  // later call can raise it but not lower it.
  static double best = 0;
  // Five tries of 2000000 passes, 112 million vector operations a try; a try disturbed by other
  // load simply loses to a better one.
  for (int r = 0; r < 5; ++r) {
    const int64_t iters = 2000000;
    const auto t0 = std::chrono::steady_clock::now();
    peak_loop(iters);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double v = kOpsPerIter * double(iters) / s;
    if (v > best) best = v;
  }
  return best;
}

void BM_PeakMulAdd128(benchmark::State &state) {
  const int64_t iters = 1000000;
  for (auto _ : state) peak_loop(iters);
  // Counted in instructions, whatever the lane width, so that a reader can scale it to either
  // precision.
  state.counters["vec_ops"] =
      benchmark::Counter(kOpsPerIter * double(iters), benchmark::Counter::kIsIterationInvariantRate);
  // Twice vec_ops, since one mulpd or addpd works on two doubles.
  state.counters["dflops"] = benchmark::Counter(2 * kOpsPerIter * double(iters),
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PeakMulAdd128)->Unit(benchmark::kMillisecond);

// Ties an element type to its frame setup, its inner driver and the constants that turn a time
// into a share of the peak, so that BM_Blocked is written once for the four precisions.
template <class T>
struct Kind;
template <>
struct Kind<float> {
  // lanes is the number of real values in a 128-bit vector, flops_per_madd the real operations of
  // one multiply-add of elements, and reals the real values in one element.
  static constexpr int lanes = 4, flops_per_madd = 2, reals = 1;
  static void init(nuo_gemm_frame *f) { nuo_blas_sgemm_frame_init(f); }
  static int32_t run(const char *ta, const char *tb, const nuo_int *m, const nuo_int *n,
                     const nuo_int *k, const float *al, const float *a, const nuo_int *lda,
                     const float *b, const nuo_int *ldb, const float *be, float *c,
                     const nuo_int *ldc, nuo_gemm_frame *f) {
    return nuo_blas_sgemm_inner(ta, tb, m, n, k, al, a, lda, b, ldb, be, c, ldc, 2, f);
  }
};
template <>
struct Kind<double> {
  static constexpr int lanes = 2, flops_per_madd = 2, reals = 1;
  static void init(nuo_gemm_frame *f) { nuo_blas_dgemm_frame_init(f); }
  static int32_t run(const char *ta, const char *tb, const nuo_int *m, const nuo_int *n,
                     const nuo_int *k, const double *al, const double *a, const nuo_int *lda,
                     const double *b, const nuo_int *ldb, const double *be, double *c,
                     const nuo_int *ldc, nuo_gemm_frame *f) {
    return nuo_blas_dgemm_inner(ta, tb, m, n, k, al, a, lda, b, ldb, be, c, ldc, 2, f);
  }
};
template <>
struct Kind<nuo_complex8> {
  // lanes still counts floats, not complex elements, because the flops are real operations too: a
  // complex multiply-add takes 4 multiplications and 2 additions for the product and 2 additions
  // to accumulate, 8 in total.
  static constexpr int lanes = 4, flops_per_madd = 8, reals = 2;
  static void init(nuo_gemm_frame *f) { nuo_blas_cgemm_frame_init(f); }
  static int32_t run(const char *ta, const char *tb, const nuo_int *m, const nuo_int *n,
                     const nuo_int *k, const nuo_complex8 *al, const nuo_complex8 *a,
                     const nuo_int *lda, const nuo_complex8 *b, const nuo_int *ldb,
                     const nuo_complex8 *be, nuo_complex8 *c, const nuo_int *ldc,
                     nuo_gemm_frame *f) {
    return nuo_blas_cgemm_inner(ta, tb, m, n, k, al, a, lda, b, ldb, be, c, ldc, 2, f);
  }
};
template <>
struct Kind<nuo_complex16> {
  static constexpr int lanes = 2, flops_per_madd = 8, reals = 2;
  static void init(nuo_gemm_frame *f) { nuo_blas_zgemm_frame_init(f); }
  static int32_t run(const char *ta, const char *tb, const nuo_int *m, const nuo_int *n,
                     const nuo_int *k, const nuo_complex16 *al, const nuo_complex16 *a,
                     const nuo_int *lda, const nuo_complex16 *b, const nuo_int *ldb,
                     const nuo_complex16 *be, nuo_complex16 *c, const nuo_int *ldc,
                     nuo_gemm_frame *f) {
    return nuo_blas_zgemm_inner(ta, tb, m, n, k, al, a, lda, b, ldb, be, c, ldc, 2, f);
  }
};

// Builds an element from one real number. A complex element gets 0.5 - x as its imaginary part, so
// 0.01 becomes 0.01 + 0.49i and both parts take part in the arithmetic.
template <class T>
T value(double x) {
  if constexpr (Kind<T>::reals == 1)
    return T(x);
  else
    return T{decltype(T{}.real)(x), decltype(T{}.real)(0.5 - x)};
}

// C := 1*op(A)*op(B) + 1*C through a fresh frame, as the multiply entries do.
template <class T>
void BM_Blocked(benchmark::State &state) {
  const nuo_int n = state.range(0);
  std::vector<T> a(size_t(n * n)), b(size_t(n * n)), c(size_t(n * n));
  // The patterns repeat after 17 and 13 elements and stay small, at most 0.16 and 0.24 in the real
  // case. C is not reset between iterations, so it grows by the same product every time; at n =
  // 2000 that is less than 77 per element, far from overflow.
  for (size_t i = 0; i < a.size(); ++i) {
    a[i] = value<T>(double(i % 17) * 0.01);
    b[i] = value<T>(double(i % 13) * 0.02);
    c[i] = value<T>(0);
  }
  const T one = value<T>(1.0);
  T unit = one;
  // value(1.0) carries the imaginary part -0.5, which must be cleared to make alpha and beta a
  // true one.
  if constexpr (Kind<T>::reals == 2) unit.imag = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // Clearing and initialising the frame lie inside the timed span, so their cost counts against
    // the multiply. The clear comes before the init, which would otherwise have its settings
    // wiped.
    nuo_gemm_frame f;
    nuo_gemm_frame_clear(&f);
    Kind<T>::init(&f);
    Kind<T>::run("N", "N", &n, &n, &n, &unit, a.data(), &n, b.data(), &n, &unit, c.data(), &n, &f);
    benchmark::DoNotOptimize(c.data());
    // Summed by hand because pct_peak needs the elapsed seconds as a number here, while a rate
    // counter is worked out by the library later.
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double flops = double(Kind<T>::flops_per_madd) * double(n) * double(n) * double(n);
  state.counters["flops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
  // Share of the one-core peak: mulpd/addpd rate times the lanes of the precision.
  const double peak_flops = peak_vec_ops() * Kind<T>::lanes;
  // With a peak of 1e10 vector operations/s, doubles could reach 2e10 flops/s; n = 1000 takes 2e9
  // flops, so 0.125 s per iteration gives 1.6e10 flops/s, or 80.
  state.counters["pct_peak"] = 100.0 * flops * double(state.iterations()) / seconds / peak_flops;
}

}  // namespace

// Expands to calls chained onto the registration before it, so it must directly follow
// BENCHMARK(...) with no semicolon between.
#define NUO_BENCH_SIZES ->Arg(256)->Arg(512)->Arg(1000)->Arg(1500)->Arg(2000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Blocked<double>) NUO_BENCH_SIZES;
BENCHMARK(BM_Blocked<float>) NUO_BENCH_SIZES;
BENCHMARK(BM_Blocked<nuo_complex16>) NUO_BENCH_SIZES;
BENCHMARK(BM_Blocked<nuo_complex8>) NUO_BENCH_SIZES;
