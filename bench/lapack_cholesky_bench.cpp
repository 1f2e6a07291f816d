// Unblocked Cholesky and Bunch-Kaufman throughput on one core, as floating-
// point operations per second (Cholesky n^3/3, Bunch-Kaufman n^3/3, complex
// counted as four real multiply-adds per complex one): the six exported
// entries, every kernel for n = 10 .. 200 across its path switches, and
// nuo_blas_dgemv_internal ("N" and "T", 2*m*n) on a 200 x 200 matrix as the
// yardstick of the double entries at n = 200. Each iteration copies the input
// (n^2 elements, included in the time) and factors it in place; the inputs
// are well conditioned (positive definite, or symmetric with entries in
// [-1, 1]). Comparing a kernel that reads uplo (inline loops only) with the
// one-triangle kernel of the same precision at equal n shows where the
// service paths overtake the inline ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "blas/level2/level2.h"
#include "lapack/cholesky/cholesky.h"
#include "lapack/indefinite/indefinite.h"
#include "nuo/nuo_lapack.h"

namespace {

// Real parts per element (k) and the real type.
template <int K, class Real>
struct PartsOf {
  static constexpr int k = K;
  using R = Real;
};
template <class E>
struct Parts : PartsOf<1, E> {};
template <>
struct Parts<nuo_complex8> : PartsOf<2, float> {};
template <>
struct Parts<nuo_complex16> : PartsOf<2, double> {};

// B*B^T/n + I (Hermitian for complex: real diagonal, conjugate triangles), or
// a symmetric matrix with entries in [-1, 1).
template <class E>
std::vector<E> input(int64_t n, bool definite) {
  using R = typename Parts<E>::R;
  std::mt19937_64 g(5);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> b(Parts<E>::k * n * n), a(Parts<E>::k * n * n, 0);
  for (auto &x : b) x = u(g);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      double re = 0, im = 0;
      if (definite) {
        for (int64_t k = 0; k < n; ++k) {
          const int64_t p = Parts<E>::k;
          const double ar = b[p * (i + k * n)], br = b[p * (j + k * n)];
          const double ai = p == 2 ? b[p * (i + k * n) + 1] : 0, bi = p == 2 ? b[p * (j + k * n) + 1] : 0;
          re += ar * br + ai * bi;
          im += ai * br - ar * bi;
        }
        re /= n, im /= n;
        if (i == j) re += 1, im = 0;
      } else {
        re = b[Parts<E>::k * (std::min(i, j) + std::max(i, j) * n)];
      }
      a[Parts<E>::k * (i + j * n)] = re;
      if (Parts<E>::k == 2) a[Parts<E>::k * (i + j * n) + 1] = im;
    }
  std::vector<E> out(n * n);
  R *o = reinterpret_cast<R *>(out.data());
  for (size_t i = 0; i < a.size(); ++i) o[i] = static_cast<R>(a[i]);
  return out;
}

template <class E>
using Chol = void (*)(const char *, const nuo_int *, E *, const nuo_int *, nuo_int *, int64_t);
template <class E>
using Bk = void (*)(const char *, const nuo_int *, E *, const nuo_int *, nuo_int *, nuo_int *, int64_t);

template <class E>
void run_chol(benchmark::State &st, Chol<E> fn, const char *uplo) {
  const nuo_int n = st.range(0);
  const std::vector<E> in = input<E>(n, true);
  std::vector<E> a(in.size());
  nuo_int info = 0;
  for (auto _ : st) {
    std::memcpy(a.data(), in.data(), in.size() * sizeof(E));
    info = 0;
    fn(uplo, &n, a.data(), &n, &info, 1);
    benchmark::DoNotOptimize(a.data());
  }
  if (info != 0) st.SkipWithError("factorisation failed");
  const double flops = double(n) * n * n / 3.0 * (Parts<E>::k == 2 ? 4 : 1);
  st.counters["flops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
}

template <class E>
void run_bk(benchmark::State &st, Bk<E> fn, const char *uplo) {
  const nuo_int n = st.range(0);
  const std::vector<E> in = input<E>(n, false);
  std::vector<E> a(in.size());
  std::vector<nuo_int> ipiv(n);
  nuo_int info = 0;
  for (auto _ : st) {
    std::memcpy(a.data(), in.data(), in.size() * sizeof(E));
    info = 0;
    fn(uplo, &n, a.data(), &n, ipiv.data(), &info, 1);
    benchmark::DoNotOptimize(a.data());
  }
  const double flops = double(n) * n * n / 3.0;
  st.counters["flops"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
}

void dgemv_200(benchmark::State &st, const char *trans) {
  const nuo_int n = 200, one = 1;
  std::vector<double> a(n * n), x(n, 0.5), y(n, 0.25);
  std::mt19937_64 g(3);
  std::uniform_real_distribution<double> u(-1, 1);
  for (auto &v : a) v = u(g);
  const double alpha = -1, beta = 1;
  for (auto _ : st) {
    nuo_blas_dgemv_internal(trans, &n, &n, &alpha, a.data(), &n, x.data(), &one, &beta, y.data(), &one, 1);
    benchmark::DoNotOptimize(y.data());
  }
  st.counters["flops"] = benchmark::Counter(2.0 * n * n, benchmark::Counter::kIsIterationInvariantRate);
}

const int64_t kOrders[] = {10, 19, 20, 30, 39, 40, 49, 50, 60, 80, 100, 150, 200};

template <class F>
void add(const std::string &name, F f) {
  auto *b = benchmark::RegisterBenchmark(name.c_str(), f);
  for (int64_t n : kOrders) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

template <class E>
void add_chol(const char *name, Chol<E> fn, const char *uplo) {
  add(std::string(name) + "/" + uplo, [fn, uplo](benchmark::State &st) { run_chol<E>(st, fn, uplo); });
}
template <class E>
void add_bk(const char *name, Bk<E> fn, const char *uplo) {
  add(std::string(name) + "/" + uplo, [fn, uplo](benchmark::State &st) { run_bk<E>(st, fn, uplo); });
}

const int registered = [] {
  benchmark::RegisterBenchmark("dgemv_200/N", dgemv_200, "N")->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("dgemv_200/T", dgemv_200, "T")->Unit(benchmark::kMicrosecond);
  for (const char *u : {"L", "U"}) {
    add_chol<double>("dpotf2", dpotf2, u);
    add_chol<float>("spotf2", spotf2, u);
    add_chol<nuo_complex8>("cpotf2", cpotf2, u);
    add_chol<nuo_complex16>("zpotf2", zpotf2, u);
    add_bk<double>("dsytf2", dsytf2, u);
    add_bk<float>("ssytf2", ssytf2, u);
    add_chol<double>("dpotf2_uplo", nuo_lapack_dpotf2_uplo, u);
    add_chol<float>("spotf2_small", nuo_lapack_spotf2_small, u);
    add_chol<nuo_complex8>("cpotf2_uplo", nuo_lapack_cpotf2_uplo, u);
    add_chol<nuo_complex16>("zpotf2_small", nuo_lapack_zpotf2_small, u);
  }
  add_chol<double>("dpotf2_lower", nuo_lapack_dpotf2_lower, "L");
  add_chol<double>("dpotf2_upper", nuo_lapack_dpotf2_upper, "U");
  add_chol<float>("spotf2_lower", nuo_lapack_spotf2_lower, "L");
  add_chol<float>("spotf2_upper", nuo_lapack_spotf2_upper, "U");
  add_chol<nuo_complex8>("cpotf2_lower", nuo_lapack_cpotf2_lower, "L");
  add_chol<nuo_complex8>("cpotf2_upper", nuo_lapack_cpotf2_upper, "U");
  add_chol<nuo_complex16>("zpotf2_lower", nuo_lapack_zpotf2_lower, "L");
  add_chol<nuo_complex16>("zpotf2_upper", nuo_lapack_zpotf2_upper, "U");
  add_bk<double>("dsytf2_lower", nuo_lapack_dsytf2_lower, "L");
  add_bk<double>("dsytf2_upper", nuo_lapack_dsytf2_upper, "U");
  add_bk<float>("ssytf2_lower", nuo_lapack_ssytf2_lower, "L");
  add_bk<float>("ssytf2_upper", nuo_lapack_ssytf2_upper, "U");
  return 0;
}();

}  // namespace
