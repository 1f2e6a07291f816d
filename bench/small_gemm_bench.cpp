// General multiply: the tiny bodies, the four ways of the drivers side by
// side around their crossovers (tiny, small unpacked, blocked, and the driver
// that chooses), and the public multiplies on square and tall shapes.
// Square sizes above 1000 run only with NUO_BENCH_LONG=1 in the environment.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/small_gemm/small_gemm.h"
#include "nuo/nuo_blas3.h"

namespace {

// A value of the element type; complex values get imaginary part im.
template <class T>
T val(double re, double im = 0.0) {
  // Class types stand for the complex ones here, and the same test picks the flop count in the
  // benchmarks below. R is the type of the real member, so both parts are narrowed to the
  // component's precision; for plain float and double the imaginary part is dropped.
  if constexpr (std::is_class_v<T>) {
    using R = decltype(T{}.real);
    return T{R(re), R(im)};
  } else {
    return T(re);
  }
}

// The routine is a template argument, so one body serves four functions whose pointer types differ
// with the element type.
template <class T, auto Fn>
void BM_Tiny(benchmark::State &state) {
  const nuo_int m = state.range(0), n = m, k = state.range(1);
  const char *ta = state.range(2) ? "T" : "N";
  // With beta 1 each call adds the same product to C. For real types and k = 10 that is 0.75 * 0.5
  // * 0.25 * 10 = 0.9375 per element, so C grows linearly with the iterations and not
  // geometrically.
  std::vector<T> a(m * k, val<T>(0.5, 0.125)), b(k * n, val<T>(0.25, -0.5)), c(m * n, val<T>(1.0));
  const T alpha = val<T>(0.75, 0.25), beta = val<T>(1.0);
  // Storage is by columns: a transposed A is held as k x m, so its leading dimension is k.
  // TinyArgs passes m = k, where both choices agree; the distinction matters once unequal sizes
  // are added.
  const nuo_int lda = state.range(2) ? k : m, ldb = k, ldc = m;
  for (auto _ : state) {
    Fn(ta, "N", &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc);
    benchmark::DoNotOptimize(c.data());
    benchmark::ClobberMemory();
  }
  // A complex multiply-add counts as 8 real operations, a real one as 2. The leading double makes
  // the whole product floating point, so it cannot overflow nuo_int.
  const double flops = (std::is_class_v<T> ? 8.0 : 2.0) * m * n * k;
  state.counters["GFlops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate, benchmark::Counter::kIs1000);
}

// The third argument selects op(A): 0 passes "N", 1 passes "T".
void TinyArgs(benchmark::internal::Benchmark *b) {
  for (int t : {0, 1})
    for (int mk : {4, 8, 10}) b->Args({mk, mk, t});
}

BENCHMARK(BM_Tiny<double, nuo_blas_dgemm_tiny>)->Apply(TinyArgs);
BENCHMARK(BM_Tiny<float, nuo_blas_sgemm_tiny>)->Apply(TinyArgs);
BENCHMARK(BM_Tiny<nuo_complex8, nuo_blas_cgemm_tiny>)->Apply(TinyArgs);
BENCHMARK(BM_Tiny<nuo_complex16, nuo_blas_zgemm_tiny>)->Apply(TinyArgs);

// The primary template stays undefined, so an element type without a specialization fails to
// compile. The macro pastes the type letter into each routine name, for example d gives dgemm and
// nuo_blas_dgemm_tiny.
template <class T> struct Fns;
#define NUO_BENCH_FNS(p, T)                                                                  \
  template <> struct Fns<T> {                                                                \
    static constexpr auto tiny = nuo_blas_##p##gemm_tiny;                                    \
    static constexpr auto small = nuo_blas_##p##gemm_small;                                  \
    static constexpr auto driver = nuo_blas_##p##gemm_internal;                              \
    static constexpr auto exported = p##gemm;                                                \
    static constexpr auto init = nuo_blas_##p##gemm_frame_init;                              \
    static constexpr auto inner = nuo_blas_##p##gemm_inner;                                  \
  };
NUO_BENCH_FNS(s, float)
NUO_BENCH_FNS(d, double)
NUO_BENCH_FNS(c, nuo_complex8)
NUO_BENCH_FNS(z, nuo_complex16)
#undef NUO_BENCH_FNS

// Way 0: tiny body, 1: small unpacked multiply, 2: blocked inner driver on a
// fresh frame (scheme 2), 3: the driver's own choice. Square m = n = k.
template <class T>
void BM_Way(benchmark::State &state) {
  const nuo_int s = state.range(0), way = state.range(1);
  std::vector<T> a(s * s, val<T>(0.5, 0.125)), b(s * s, val<T>(0.25, -0.5)), c(s * s, val<T>(1.0));
  const T alpha = val<T>(0.75, 0.25), beta = val<T>(1.0);
  for (auto _ : state) {
    switch (way) {
      case 0:
        Fns<T>::tiny("N", "N", &s, &s, &s, &alpha, a.data(), &s, b.data(), &s, &beta, c.data(), &s);
        break;
      case 1:
        Fns<T>::small("N", "N", &s, &s, &s, &alpha, a.data(), &s, b.data(), &s, &beta, c.data(), &s);
        break;
      case 2: {
        // The frame is rebuilt within the timed loop, so this way's rate includes its setup. The
        // order matters: set_blocking is called through the frame itself, so clearing and
        // initialization must come first, and inner then takes the prepared frame.
        nuo_gemm_frame frame;
        nuo_gemm_frame_clear(&frame);
        Fns<T>::init(&frame);
        frame.set_blocking(&s, &s, &s, &frame);
        Fns<T>::inner("N", "N", &s, &s, &s, &alpha, a.data(), &s, b.data(), &s, &beta, c.data(), &s,
                      2, &frame);
        break;
      }
      default:
        Fns<T>::driver("N", "N", &s, &s, &s, &alpha, a.data(), &s, b.data(), &s, &beta, c.data(), &s);
    }
    benchmark::DoNotOptimize(c.data());
    benchmark::ClobberMemory();
  }
  state.counters["GFlops"] = benchmark::Counter((std::is_class_v<T> ? 8.0 : 2.0) * s * s * s,
                                                benchmark::Counter::kIsIterationInvariantRate,
                                                benchmark::Counter::kIs1000);
}

// Way 0 is registered only up to size 10, so 8 and 10 get four ways while 11 and 16 get three, 14
// cases per element type.
void WayArgs(benchmark::internal::Benchmark *b) {
  b->ArgNames({"mnk", "way"});
  for (int s : {8, 10, 11, 16})
    for (int way = 0; way < 4; ++way)
      if (way != 0 || s <= 10) b->Args({s, way});
}
BENCHMARK(BM_Way<float>)->Apply(WayArgs);
BENCHMARK(BM_Way<double>)->Apply(WayArgs);
BENCHMARK(BM_Way<nuo_complex8>)->Apply(WayArgs);
BENCHMARK(BM_Way<nuo_complex16>)->Apply(WayArgs);

// The exported multiply, C := alpha*A*B + beta*C with beta 0.5, m x n x k.
template <class T>
void BM_Gemm(benchmark::State &state) {
  const nuo_int m = state.range(0), n = state.range(1), k = state.range(2);
  std::vector<T> a(m * k, val<T>(0.5, 0.125)), b(k * n, val<T>(0.25, -0.5)), c(m * n, val<T>(1.0));
  // Beta 0.5 makes every call scale C as well as add to it, and keeps C bounded. For real types
  // with k = 4 the product adds 0.375, so elements go from 1 to 0.875 and approach 0.75.
  const T alpha = val<T>(0.75, 0.25), beta = val<T>(0.5);
  for (auto _ : state) {
    Fns<T>::exported("N", "N", &m, &n, &k, &alpha, a.data(), &m, b.data(), &k, &beta, c.data(), &m);
    benchmark::DoNotOptimize(c.data());
    benchmark::ClobberMemory();
  }
  state.counters["GFlops"] = benchmark::Counter((std::is_class_v<T> ? 8.0 : 2.0) * m * n * k,
                                                benchmark::Counter::kIsIterationInvariantRate,
                                                benchmark::Counter::kIs1000);
}

void GemmArgs(benchmark::internal::Benchmark *b) {
  const char *env = std::getenv("NUO_BENCH_LONG");
  // The null test must come first, because constructing std::string from a null pointer is
  // undefined. Only the exact value 1 enables the long sizes.
  const bool long_run = env != nullptr && std::string(env) == "1";
  b->ArgNames({"m", "n", "k"})->Unit(benchmark::kMicrosecond);
  for (int s : {4, 16, 64, 256, 1000, 2000, 4000})
    if (s <= 1000 || long_run) b->Args({s, s, s});
  // The tall shape is registered whatever the environment says; A and C then hold 6.4 million
  // elements each, while B holds 4096.
  b->Args({100000, 64, 64});
}
BENCHMARK(BM_Gemm<float>)->Apply(GemmArgs);
BENCHMARK(BM_Gemm<double>)->Apply(GemmArgs);
BENCHMARK(BM_Gemm<nuo_complex8>)->Apply(GemmArgs);
BENCHMARK(BM_Gemm<nuo_complex16>)->Apply(GemmArgs);

}  // namespace
