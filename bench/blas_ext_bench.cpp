// Multiply extensions against the calls they replace, in one run:
//   - two-vector products (n = 4000, A out of cache) against a gemv with A and
//     a gemv with A^T (two passes over A), in four precisions;
//   - the real-by-complex multiply against zgemm / cgemm on A widened to
//     complex, m = n = k (2000 by default; 1000 as a quicker point);
//   - bfloat16 and half-precision multiplies end to end (conversions
//     included) against sgemm on float data, m = n = k = 1000.
// The multiplies also report their share of the one-core 128-bit peak
// (`of_peak`, the loop of bench/bench_peak.h) counted in the arithmetic they do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "blas/level2/level2.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "nuo/nuo_blas_ext.h"
#include "bench_peak.h"

namespace {

// There is no general definition, so a new element type needs its own specialization. The real
// values are reciprocals of 1 to 97, repeating with period 97: i = 0 gives 1, i = 96 gives 1/97, i
// = 97 gives 1 again. None is zero.
template <class T> T val(int64_t i);
template <> double val<double>(int64_t i) { return 1.0 / double(i % 97 + 1); }
template <> float val<float>(int64_t i) { return 1.0f / float(i % 97 + 1); }
// The offset of 5 makes the two parts differ: i = 0 gives {1, 1/6}.
template <> nuo_complex16 val<nuo_complex16>(int64_t i) { return {val<double>(i), val<double>(i + 5)}; }
template <> nuo_complex8 val<nuo_complex8>(int64_t i) { return {val<float>(i), val<float>(i + 5)}; }

template <class T> std::vector<T> fill(int64_t n) {
  std::vector<T> v(n);
  for (int64_t i = 0; i < n; ++i) v[i] = val<T>(i);
  return v;
}

// ---- Two-vector products ------------------------------------------------------
template <class T> struct PairOps;
// Binds an element type to its two-vector routine and to a gemv wrapper of the same precision, so
// that pair() is written once. The wrapper passes n as row count, column count and leading
// dimension, with unit strides, which limits it to dense square matrices.
template <> struct PairOps<double> {
  static constexpr auto pair = nuo_blas_dgemv_pair;
  static void gemv(const char *t, const nuo_int *n, const double *al, const double *a,
                   const double *x, const double *be, double *y) {
    const nuo_int one = 1;
    nuo_blas_dgemv_internal(t, n, n, al, a, n, x, &one, be, y, &one, 1);
  }
};
template <> struct PairOps<float> {
  static constexpr auto pair = nuo_blas_sgemv_pair;
  static void gemv(const char *t, const nuo_int *n, const float *al, const float *a,
                   const float *x, const float *be, float *y) {
    const nuo_int one = 1;
    nuo_blas_sgemv_internal(t, n, n, al, a, n, x, &one, be, y, &one, 1);
  }
};
// Complex elements turn "T" into "C", so the second gemv of pair() applies the conjugate transpose
// here and the plain transpose for real types. "N" passes through unchanged.
template <> struct PairOps<nuo_complex16> {
  static constexpr auto pair = nuo_blas_zgemv_pair;
  static void gemv(const char *t, const nuo_int *n, const nuo_complex16 *al,
                   const nuo_complex16 *a, const nuo_complex16 *x, const nuo_complex16 *be,
                   nuo_complex16 *y) {
    const nuo_int one = 1;
    nuo_blas_zgemv_internal(*t == 'T' ? "C" : t, n, n, al, a, n, x, &one, be, y, &one, 1);
  }
};
template <> struct PairOps<nuo_complex8> {
  static constexpr auto pair = nuo_blas_cgemv_pair;
  static void gemv(const char *t, const nuo_int *n, const nuo_complex8 *al,
                   const nuo_complex8 *a, const nuo_complex8 *x, const nuo_complex8 *be,
                   nuo_complex8 *y) {
    const nuo_int one = 1;
    nuo_blas_cgemv_internal(*t == 'T' ? "C" : t, n, n, al, a, n, x, &one, be, y, &one, 1);
  }
};

// Times one two-vector call or the two gemv calls on the same operands and scalars; two_calls
// picks the form. All vectors are built before the loop, so filling them is not timed.
template <class T>
void pair(benchmark::State &state, bool two_calls) {
  const nuo_int n = state.range(0), one = 1;
  auto a = fill<T>(n * n), x1 = fill<T>(n), x2 = fill<T>(n + 3);
  std::vector<T> y1(n, val<T>(1)), y2(n, val<T>(2));
  // For real types al is 1/4 and be is 1; for complex ones al is {1/4, 1/9} and be is {1, 1/6}. As
  // be is not zero, y1 and y2 are read as well as written, and they carry over from one iteration
  // to the next.
  const T al = val<T>(3), be = val<T>(0);
  for (auto _ : state) {
    if (two_calls) {
      PairOps<T>::gemv("N", &n, &al, a.data(), x1.data(), &be, y1.data());
      PairOps<T>::gemv("T", &n, &al, a.data(), x2.data(), &be, y2.data());
    } else {
      PairOps<T>::pair(&n, &n, &al, a.data(), &n, x1.data(), &one, x2.data(), &one, &be,
                       y1.data(), &one, y2.data(), &one);
    }
    benchmark::DoNotOptimize(y1.data());
    benchmark::DoNotOptimize(y2.data());
    benchmark::ClobberMemory();
  }
  // Both forms count A once, although the two gemv calls pass over it twice, so the ratio of the
  // reported rates is the ratio of the times. For double at n = 4000 this is 128 MB per iteration.
  state.SetBytesProcessed(int64_t(state.iterations()) * n * n * int64_t(sizeof(T)));
}
void pair_d(benchmark::State &s, bool two) { pair<double>(s, two); }
void pair_s(benchmark::State &s, bool two) { pair<float>(s, two); }
void pair_c(benchmark::State &s, bool two) { pair<nuo_complex8>(s, two); }
void pair_z(benchmark::State &s, bool two) { pair<nuo_complex16>(s, two); }
BENCHMARK_CAPTURE(pair_d, d_pair, false)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pair_d, d_two_gemv, true)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pair_s, s_pair, false)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pair_s, s_two_gemv, true)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pair_c, c_pair, false)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pair_c, c_two_gemv, true)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pair_z, z_pair, false)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pair_z, z_two_gemv, true)->Arg(4000)->Unit(benchmark::kMillisecond);

// ---- Real-by-complex multiply ---------------------------------------------------
void report_peak(benchmark::State &state, double flops_per_call, int lanes) {
  // Measured after the timed loop, so the peak trials do not enter the benchmark's own time.
  const double vec_ops = nuo_bench::peak_vec_ops_cpu();
  // The value handed over is the seconds one call would need at peak; the rate flag multiplies it
  // by the iterations and divides by the elapsed time, leaving a fraction. With 6e9 vector
  // operations per second and 2 lanes, 4e9 flops need 0.33 s; a call taking 0.4 s reports about
  // 0.83.
  state.counters["of_peak"] = benchmark::Counter(flops_per_call / (vec_ops * lanes),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void dgemm_rc(benchmark::State &state, bool widened) {
  const nuo_int n = state.range(0);
  auto a = fill<double>(n * n);
  auto b = fill<nuo_complex16>(n * n);
  std::vector<nuo_complex16> c(n * n, {0, 0}), aw;
  // Widening happens ahead of the loop, so zgemm is not charged for it. In the other mode aw stays
  // empty.
  if (widened) {
    aw.resize(n * n);
    for (int64_t i = 0; i < n * n; ++i) aw[i] = {a[i], 0};
  }
  // A zero be means c is overwritten, so repeated calls do not accumulate.
  const nuo_complex16 al{1, 0.5}, be{0, 0};
  for (auto _ : state) {
    if (widened)
      nuo_blas_zgemm_internal("N", "N", &n, &n, &n, &al, aw.data(), &n, b.data(), &n, &be, c.data(), &n);
    else
      nuo_blas_dgemm_rc("N", "N", &n, &n, &n, &al, a.data(), &n, b.data(), &n, &be, c.data(), &n);
    benchmark::DoNotOptimize(c.data());
  }
  // Counted in useful arithmetic: two real products (the widened zgemm does four).
  report_peak(state, 4.0 * double(n) * double(n) * double(n), 2);
}
// Two iterations are fixed by hand instead of letting the library choose a count for these long
// calls.
BENCHMARK_CAPTURE(dgemm_rc, rc, false)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(dgemm_rc, zgemm_widened, true)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- bfloat16 and half precision --------------------------------------------------
void lowp(benchmark::State &state, int kind) {
  const nuo_int n = state.range(0);
  auto af = fill<float>(n * n), bf = fill<float>(n * n);
  std::vector<uint16_t> a(n * n), b(n * n), ch(n * n, 0);
  for (int64_t i = 0; i < n * n; ++i) {
    // Both constants have their low seven bits clear, so the XOR sets only bfloat16 fraction bits:
    // a runs from 1.0 to 1 + 63/128 and b from 0.5 to 255/256, all finite and normal.
    a[i] = kind == 1 ? nuo_f32_to_f16(af[i]) : uint16_t(0x3F80 ^ (i & 0x3F));
    b[i] = kind == 1 ? nuo_f32_to_f16(bf[i]) : uint16_t(0x3F00 ^ (i & 0x7F));
  }
  // Kinds 0 and 2 write float results here; kind 1 writes half-precision results to ch.
  std::vector<float> c(n * n, 0);
  const float al = 1, be = 0;
  // 0x3C00 is 1.0 in half precision, matching al.
  const uint16_t hal = 0x3C00, hbe = 0;
  for (auto _ : state) {
    if (kind == 0)
      nuo_blas_sgemm_internal("N", "N", &n, &n, &n, &al, af.data(), &n, bf.data(), &n, &be, c.data(), &n);
    else if (kind == 1)
      nuo_blas_gemm_f16("N", "N", &n, &n, &n, &hal, a.data(), &n, b.data(), &n, &hbe, ch.data(), &n);
    else
      nuo_blas_gemm_bf16("N", "N", nullptr, &n, &n, &n, &al, a.data(), &n, nullptr, b.data(), &n,
                         nullptr, &be, c.data(), &n);
    benchmark::DoNotOptimize(c.data());
    benchmark::DoNotOptimize(ch.data());
  }
  // All kinds are held against the four-lane float peak with the same 2*n^3 count, so their shares
  // compare directly.
  report_peak(state, 2.0 * double(n) * double(n) * double(n), 4);
}
BENCHMARK_CAPTURE(lowp, sgemm, 0)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lowp, gemm_f16, 1)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lowp, gemm_bf16, 2)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
