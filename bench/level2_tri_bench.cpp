// Triangular level-2 throughput: dtrmv and dtrsv (upper and lower, plain and
// transposed) for n = 100 ... 8000, and ztrmv / ztrsv on in-cache sizes, reported as bytes of the triangle streamed
// per second. The triangle is well conditioned so that repeated solves stay
// finite; each iteration works on the vector the previous one left.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "blas/level2/triangular.h"

namespace {

// Times triangular multiplies and solves that overwrite their vector, in real and complex double.
// A runner builds the matrix and vector once, then applies the wrapper's call repeatedly, so every
// iteration's input is the previous output and the vector needs a guard against growth. The real
// wrappers carry that guard in their own lambdas, while the complex path keeps it in zrun. Both
// triangles of the square are filled, so one data set serves upper and lower variants.
struct Data {
  int64_t n;
  std::vector<double> a, x;
  explicit Data(int64_t n_) : n(n_) {
    a.assign(static_cast<size_t>(n * n), 0.0);
    // The remainder minus 8 lies in -8..8, so off-diagonal entries are at most 1/n in magnitude:
    // 0.01 for n = 100. A row's off-diagonal magnitudes therefore sum to less than the diagonal 1.
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i)
        a[static_cast<size_t>(i + j * n)] =
            i == j ? 1.0 : (static_cast<double>((i * 7 + j * 13) % 17) - 8.0) / (8.0 * static_cast<double>(n));
    x.assign(static_cast<size_t>(n), 0.5);
  }
};

template <class Call>
void run(benchmark::State &state, Call call) {
  const int64_t n = state.range(0);
  Data d(n);
  for (auto _ : state) {
    call(d);
    benchmark::DoNotOptimize(d.x.data());
    benchmark::ClobberMemory();
  }
  // Counts n * n / 2 elements, the triangle without its extra half diagonal.
  const double bytes = 0.5 * static_cast<double>(n) * static_cast<double>(n) * 8.0;
  state.SetBytesProcessed(static_cast<int64_t>(bytes * static_cast<double>(state.iterations())));
}

// The third option is "U", a unit diagonal taken as implied; the stored diagonal is 1 as well, so
// the result matches a non-unit call.
void trmv(benchmark::State &state, const char *uplo, const char *trans) {
  run(state, [=](Data &d) {
    const nuo_int n = d.n, one = 1;
    nuo_blas_dtrmv_internal(uplo, trans, "U", &n, d.a.data(), &n, d.x.data(), &one);
    // Keep the vector bounded from one iteration to the next.
    if (!(std::fabs(d.x[0]) < 1e100)) d.x.assign(d.x.size(), 0.5);
  });
}
void trsv(benchmark::State &state, const char *uplo, const char *trans) {
  run(state, [=](Data &d) {
    const nuo_int n = d.n, one = 1;
    // "N" makes the solve read the stored diagonal and divide by it.
    nuo_blas_dtrsv_internal(uplo, trans, "N", &n, d.a.data(), &n, d.x.data(), &one);
    // The negated comparison also catches NaN, for which x < 1e100 is false; a plain >= test would
    // let it through. Only element 0 is examined, to keep the check cheap inside the timed loop.
    if (!(std::fabs(d.x[0]) < 1e100)) d.x.assign(d.x.size(), 0.5);
  });
}

void sizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {100, 200, 500, 1000, 2000, 4000, 8000}) b->Arg(n);
  b->MinTime(0.05);
}

// Case names give the triangle first and the transpose option second.
BENCHMARK_CAPTURE(trmv, UN, "U", "N")->Apply(sizes);
BENCHMARK_CAPTURE(trmv, UT, "U", "T")->Apply(sizes);
BENCHMARK_CAPTURE(trmv, LN, "L", "N")->Apply(sizes);
BENCHMARK_CAPTURE(trmv, LT, "L", "T")->Apply(sizes);
BENCHMARK_CAPTURE(trsv, UN, "U", "N")->Apply(sizes);
BENCHMARK_CAPTURE(trsv, UT, "U", "T")->Apply(sizes);
BENCHMARK_CAPTURE(trsv, LN, "L", "N")->Apply(sizes);
BENCHMARK_CAPTURE(trsv, LT, "L", "T")->Apply(sizes);

// ---- Complex double, in-cache sizes -----------------------------------------------
struct ZData {
  int64_t n;
  std::vector<nuo_complex16> a, x;
  // Real parts of the off-diagonals stay within 1/n and imaginary parts within 5/(8n), against a
  // diagonal of 1 + 0.25i.
  explicit ZData(int64_t n_) : n(n_) {
    a.resize(static_cast<size_t>(n * n));
    const double s = 8.0 * static_cast<double>(n);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i)
        a[static_cast<size_t>(i + j * n)] =
            i == j ? nuo_complex16{1.0, 0.25}
                   : nuo_complex16{(static_cast<double>((i * 7 + j * 13) % 17) - 8.0) / s,
                                   (static_cast<double>((i * 5 + j * 3) % 11) - 5.0) / s};
    x.assign(static_cast<size_t>(n), nuo_complex16{0.5, -0.25});
  }
};

template <class Call>
void zrun(benchmark::State &state, Call call) {
  const int64_t n = state.range(0);
  ZData d(n);
  for (auto _ : state) {
    call(d);
    benchmark::DoNotOptimize(d.x.data());
    benchmark::ClobberMemory();
    // The diagonal has modulus about 1.031, so by itself it would scale an element by 1e100 after
    // roughly 7600 multiplies. The test looks at the real part of element 0 and restarts from the
    // initial vector, also on NaN.
    if (!(std::fabs(d.x[0].real) < 1e100)) d.x.assign(d.x.size(), nuo_complex16{0.5, -0.25});
  }
  const double bytes = 0.5 * static_cast<double>(n) * static_cast<double>(n) * 16.0;
  state.SetBytesProcessed(static_cast<int64_t>(bytes * static_cast<double>(state.iterations())));
}

// The "N" diagonal option matters here: the stored diagonal is not 1, so a unit-diagonal call
// would compute something else.
void ztrmv(benchmark::State &state, const char *uplo, const char *trans) {
  zrun(state, [=](ZData &d) {
    const nuo_int n = d.n, one = 1;
    nuo_blas_ztrmv_internal(uplo, trans, "N", &n, d.a.data(), &n, d.x.data(), &one);
  });
}
void ztrsv(benchmark::State &state, const char *uplo, const char *trans) {
  zrun(state, [=](ZData &d) {
    const nuo_int n = d.n, one = 1;
    nuo_blas_ztrsv_internal(uplo, trans, "N", &n, d.a.data(), &n, d.x.data(), &one);
  });
}

// The full squares take 64 KiB and 1 MiB at 16 bytes per element; half of that is counted as
// streamed.
void zsizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {64, 256}) b->Arg(n);
  b->MinTime(0.05);
}

BENCHMARK_CAPTURE(ztrmv, UN, "U", "N")->Apply(zsizes);
BENCHMARK_CAPTURE(ztrmv, LC, "L", "C")->Apply(zsizes);
BENCHMARK_CAPTURE(ztrsv, UN, "U", "N")->Apply(zsizes);
BENCHMARK_CAPTURE(ztrsv, LC, "L", "C")->Apply(zsizes);

}  // namespace
