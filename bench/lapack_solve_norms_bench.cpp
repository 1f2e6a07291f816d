// LU solves and matrix norms on one core.
//
// Solves: dgetrs 'N' and 'T' with nrhs = 1000 for n = 1 .. 16 through the
// exported entry (order kernels up to 7, general loops from 8) and the same
// problems through the general loops of the internal driver at every n, so
// the kernels' gain at one order is the ratio of the two rates. Rate: solved
// right-hand-side elements (n*nrhs) per second. The right-hand sides are
// restored outside the timed region.
//
// Norms: every norm and letter on a 4000 x 4000 matrix, as bytes of the
// matrix read per second, beside nuo_l1_dcopy moving the same number of bytes
// in the same run (BM_dcopy/<bytes>).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "blas/level1/level1.h"
#include "lapack/solve/getrs.h"
#include "nuo/nuo_lapack.h"

namespace {

constexpr int64_t kRhs = 1000;
constexpr int64_t kOrder = 4000;

struct Lu {
  int64_t n;
  std::vector<double> a, b, b0;
  std::vector<nuo_int> ipiv;
  explicit Lu(int64_t n_) : n(n_), a(n_ * n_), b(n_ * kRhs), ipiv(n_) {
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> u(-0.5, 0.5);
    for (auto &x : a) x = u(g);
    for (int64_t i = 0; i < n; ++i) {
      a[i + i * n] = 1.5 + u(g);
      ipiv[i] = i + 1 + static_cast<nuo_int>(g() % (n - i));
    }
    for (auto &x : b) x = u(g);
    b0 = b;
  }
};

// via 0: the exported dgetrs; 1: the general loops.
void BM_dgetrs(benchmark::State &state, char trans, int via) {
  Lu p(state.range(0));
  const nuo_int n = p.n, nrhs = kRhs;
  nuo_int info = 0;
  const char t[2] = {trans, 0};
  for (auto _ : state) {
    if (via == 0) {
      dgetrs(t, &n, &nrhs, p.a.data(), &n, p.ipiv.data(), p.b.data(), &n, &info, 1);
    } else {
      nuo::lapack::solve::getrs_loops<double>(trans, n, nrhs, p.a.data(), n, p.ipiv.data(), p.b.data(), n);
    }
    benchmark::DoNotOptimize(p.b.data());
    state.PauseTiming();
    p.b = p.b0;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n * nrhs);
}
void solve_sizes(benchmark::internal::Benchmark *bm) {
  for (int64_t n = 1; n <= 16; ++n) bm->Arg(n);
}
BENCHMARK_CAPTURE(BM_dgetrs, N_driver, 'N', 0)->Apply(solve_sizes);
BENCHMARK_CAPTURE(BM_dgetrs, N_loops, 'N', 1)->Apply(solve_sizes);
BENCHMARK_CAPTURE(BM_dgetrs, T_driver, 'T', 0)->Apply(solve_sizes);
BENCHMARK_CAPTURE(BM_dgetrs, T_loops, 'T', 1)->Apply(solve_sizes);

// ---- norms ------------------------------------------------------------------------------

template <class E>
std::vector<E> filled(int64_t count) {
  std::vector<E> v(count);
  std::mt19937_64 g(3);
  std::uniform_real_distribution<double> u(-1, 1);
  for (auto &x : v) {
    if constexpr (sizeof(E) == 8 && !std::is_same_v<E, double>) {
      x = E{static_cast<float>(u(g)), static_cast<float>(u(g))};
    } else if constexpr (sizeof(E) == 16) {
      x = E{u(g), u(g)};
    } else {
      x = static_cast<E>(u(g));
    }
  }
  return v;
}

template <class E, class R>
void run_norm(benchmark::State &state, R (*fn)(const char *, const nuo_int *, const nuo_int *, const E *,
                                               const nuo_int *, R *, int64_t),
              const char *letter) {
  const std::vector<E> a = filled<E>(kOrder * kOrder);
  std::vector<R> work(kOrder);
  const nuo_int n = kOrder;
  for (auto _ : state) benchmark::DoNotOptimize(fn(letter, &n, &n, a.data(), &n, work.data(), 1));
  state.SetBytesProcessed(state.iterations() * kOrder * kOrder * static_cast<int64_t>(sizeof(E)));
}

template <class E, class R>
void run_sym(benchmark::State &state,
             R (*fn)(const char *, const char *, const nuo_int *, const E *, const nuo_int *, R *, int64_t, int64_t),
             const char *letter, const char *uplo) {
  const std::vector<E> a = filled<E>(kOrder * kOrder);
  std::vector<R> work(kOrder);
  const nuo_int n = kOrder;
  for (auto _ : state) benchmark::DoNotOptimize(fn(letter, uplo, &n, a.data(), &n, work.data(), 1, 1));
  // One triangle is read.
  state.SetBytesProcessed(state.iterations() * kOrder * (kOrder + 1) / 2 * static_cast<int64_t>(sizeof(E)));
}

#define NUO_GE(name, E, R)                                                              \
  void BM_##name(benchmark::State &state, const char *l) { run_norm<E, R>(state, name, l); } \
  BENCHMARK_CAPTURE(BM_##name, M, "M");                                                  \
  BENCHMARK_CAPTURE(BM_##name, O, "O");                                                  \
  BENCHMARK_CAPTURE(BM_##name, I, "I");                                                  \
  BENCHMARK_CAPTURE(BM_##name, F, "F");
NUO_GE(dlange, double, double)
NUO_GE(slange, float, float)
NUO_GE(clange, nuo_complex8, float)
NUO_GE(zlange, nuo_complex16, double)
#undef NUO_GE

#define NUO_SY(name, E, R)                                                                                   \
  void BM_##name(benchmark::State &state, const char *l, const char *uplo) { run_sym<E, R>(state, name, l, uplo); } \
  BENCHMARK_CAPTURE(BM_##name, M_U, "M", "U");                                                                \
  BENCHMARK_CAPTURE(BM_##name, O_U, "O", "U");                                                                \
  BENCHMARK_CAPTURE(BM_##name, O_L, "O", "L");                                                                \
  BENCHMARK_CAPTURE(BM_##name, F_L, "F", "L");
NUO_SY(dlansy, double, double)
NUO_SY(slansy, float, float)
NUO_SY(clansy, nuo_complex8, float)
NUO_SY(zlansy, nuo_complex16, double)
NUO_SY(clanhe, nuo_complex8, float)
NUO_SY(zlanhe, nuo_complex16, double)
#undef NUO_SY

// The copy of the same bytes: range(0) bytes as doubles.
void BM_dcopy(benchmark::State &state) {
  const int64_t count = state.range(0) / 8;
  const std::vector<double> x = filled<double>(count);
  std::vector<double> y(count);
  for (auto _ : state) {
    nuo_l1_dcopy(count, x.data(), 1, y.data(), 1);
    benchmark::DoNotOptimize(y.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_dcopy)->Arg(kOrder * kOrder * 4)->Arg(kOrder * kOrder * 8)->Arg(kOrder * kOrder * 16);

}  // namespace
