// Extended-precision matrix-vector products: nanoseconds per matrix element
// read (counter "ns_per_elem") for each family and precision mode at
// n = 100, 1000 and 4000, column-major, not transposed; the band family with
// kl = ku = 1 and 16. The standard dgemv of the library runs in the same
// program on the same matrix, for the bytes-per-second comparison.
#include <benchmark/benchmark.h>

#include <complex>
#include <cstdint>
#include <vector>

#include "blas/level2/level2.h"
#include "nuo/nuo_xblas.h"

namespace {

// Times extended-precision matrix-vector products against the standard dgemv. Each benchmark reads
// its size and mode from the registered arguments, builds a Data set, and hands report a lambda
// that makes one call; report owns the timed loop and the counters. The vectors in Data must
// outlive that loop, because the lambda captures them by reference. With beta at one half, y is
// halved before each new product is added, so it settles near twice alpha * A * x instead of
// growing over the iterations.
template <class T>
struct Data {
  int64_t n;
  std::vector<T> a, x, xt, y;
  explicit Data(int64_t n_, int64_t rows) : n(n_) {
    a.resize(static_cast<size_t>(rows * n));
    for (size_t k = 0; k < a.size(); ++k) a[k] = T(1.0 / static_cast<double>(k % 97 + 1));
    x.assign(static_cast<size_t>(n), T(0.5));
    xt.assign(static_cast<size_t>(n), T(1e-20));
    y.assign(static_cast<size_t>(n), T(0.25));
  }
};

// The elems argument is the element count of one call, and iterations() is read after the loop,
// when it is final. A call on 1000 x 1000 elements taking 1 ms gives 1e6 * 1e-9 / 1e-3 = 1, which
// inverts to 1 ns per element.
template <class Call>
void report(benchmark::State &state, double elems, Call call) {
  for (auto _ : state) {
    call();
    benchmark::ClobberMemory();
  }
  // Elements per second, inverted: seconds per element, scaled to ns.
  state.counters["ns_per_elem"] = benchmark::Counter(elems * static_cast<double>(state.iterations()) * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(static_cast<int64_t>(elems * 8.0 * static_cast<double>(state.iterations())));
}

// This interface takes its scalars by address, so they live in locals that the lambda refers to.
// Only range(0) is read, which is why it can be registered with sizes.
void dgemv_std(benchmark::State &state) {
  const int64_t n = state.range(0);
  Data<double> d(n, n);
  const nuo_int nn = n, one = 1;
  const double al = 1.0, be = 0.5;
  report(state, double(n) * double(n), [&] {
    nuo_blas_dgemv_internal("N", &nn, &nn, &al, d.a.data(), &nn, d.x.data(), &one, &be, d.y.data(), &one, 1);
  });
}

void dgemv_x(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int prec = static_cast<int>(state.range(1));
  Data<double> d(n, n);
  report(state, double(n) * double(n), [&] {
    BLAS_dgemv_x(blas_colmajor, blas_no_trans, n, n, 1.0, d.a.data(), n, d.x.data(), 1, 0.5, d.y.data(), 1, prec);
  });
}
void dgemv_x_trans(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int prec = static_cast<int>(state.range(1));
  Data<double> d(n, n);
  report(state, double(n) * double(n), [&] {
    BLAS_dgemv_x(blas_colmajor, blas_trans, n, n, 1.0, d.a.data(), n, d.x.data(), 1, 0.5, d.y.data(), 1, prec);
  });
}
// The vector comes in two parts, x and xt, whose sum is the operand. 0.5 + 1e-20 rounds to 0.5 in
// double, so the small part cannot be folded into x beforehand.
void dgemv2_x(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int prec = static_cast<int>(state.range(1));
  Data<double> d(n, n);
  report(state, double(n) * double(n), [&] {
    BLAS_dgemv2_x(blas_colmajor, blas_no_trans, n, n, 1.0, d.a.data(), n, d.x.data(), d.xt.data(), 1, 0.5,
                  d.y.data(), 1, prec);
  });
}
void sgemv_x(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int prec = static_cast<int>(state.range(1));
  Data<float> d(n, n);
  report(state, double(n) * double(n), [&] {
    BLAS_sgemv_x(blas_colmajor, blas_no_trans, n, n, 1.0f, d.a.data(), n, d.x.data(), 1, 0.5f, d.y.data(), 1, prec);
  });
}
void zgemv_x(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int prec = static_cast<int>(state.range(1));
  Data<std::complex<double>> d(n, n);
  // Complex scalars are passed as a real and imaginary pair, so alpha is 1 + 0.5i and beta is 0.5.
  const double al[2] = {1, 0.5}, be[2] = {0.5, 0};
  report(state, double(n) * double(n), [&] {
    BLAS_zgemv_x(blas_colmajor, blas_no_trans, n, n, al, d.a.data(), n, d.x.data(), 1, be, d.y.data(), 1, prec);
  });
}
void dgbmv_x(benchmark::State &state) {
  const int64_t n = state.range(0), k = state.range(2);
  const int prec = static_cast<int>(state.range(1));
  // Band storage keeps 2k + 1 rows per column, and that is also the leading dimension: 33 rows for
  // k = 16.
  Data<double> d(n, 2 * k + 1);
  // The count covers every stored slot, including the k(k+1) corner slots outside the matrix: 300
  // slots for n = 100 and k = 1, of which 298 are matrix entries.
  report(state, double(n) * double(2 * k + 1), [&] {
    BLAS_dgbmv_x(blas_colmajor, blas_no_trans, n, n, k, k, 1.0, d.a.data(), 2 * k + 1, d.x.data(), 1, 0.5,
                 d.y.data(), 1, prec);
  });
}
void dsymv_x(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int prec = static_cast<int>(state.range(1));
  Data<double> d(n, n);
  // The count is that of the full matrix, though only the upper triangle is referenced: 10000 for
  // n = 100, against 5050 entries in the triangle.
  report(state, double(n) * double(n), [&] {
    BLAS_dsymv_x(blas_colmajor, blas_upper, n, 0.5, d.a.data(), n, d.x.data(), 1, 0.5, d.y.data(), 1, prec);
  });
}
void zhemv_x(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int prec = static_cast<int>(state.range(1));
  Data<std::complex<double>> d(n, n);
  const double al[2] = {1, 0.5}, be[2] = {0.5, 0};
  report(state, double(n) * double(n), [&] {
    BLAS_zhemv_x(blas_colmajor, blas_upper, n, al, d.a.data(), n, d.x.data(), 1, be, d.y.data(), 1, prec);
  });
}
void chemv_x(benchmark::State &state) {
  const int64_t n = state.range(0);
  const int prec = static_cast<int>(state.range(1));
  Data<std::complex<float>> d(n, n);
  // The scalars are float here, to match the single-precision complex routine.
  const float al[2] = {1, 0.5}, be[2] = {0.5, 0};
  report(state, double(n) * double(n), [&] {
    BLAS_chemv_x(blas_colmajor, blas_upper, n, al, d.a.data(), n, d.x.data(), 1, be, d.y.data(), 1, prec);
  });
}

void sizes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {100, 1000, 4000}) b->Arg(n);
}
void modes(benchmark::internal::Benchmark *b) {
  for (int64_t n : {100, 1000, 4000})
    for (int64_t prec : {211, 212, 214}) b->Args({n, prec});
}
// The order n, prec, k must match the range(0), range(1) and range(2) that dgbmv_x reads.
void band(benchmark::internal::Benchmark *b) {
  for (int64_t n : {100, 1000, 4000})
    for (int64_t prec : {211, 212, 214})
      for (int64_t k : {1, 16}) b->Args({n, prec, k});
}

BENCHMARK(dgemv_std)->Apply(sizes);
BENCHMARK(dgemv_x)->Apply(modes);
BENCHMARK(dgemv_x_trans)->Apply(modes);
BENCHMARK(dgemv2_x)->Apply(modes);
BENCHMARK(sgemv_x)->Apply(modes);
BENCHMARK(zgemv_x)->Apply(modes);
// This one needs band, because modes sets no third argument for range(2).
BENCHMARK(dgbmv_x)->Apply(band);
BENCHMARK(dsymv_x)->Apply(modes);
BENCHMARK(zhemv_x)->Apply(modes);
BENCHMARK(chemv_x)->Apply(modes);

}  // namespace
