// Tridiagonal solver throughput on one core, as bytes of the routine's arrays
// per second (every array counted once, in elements of 8 bytes; ipiv counted
// too): the diagonally dominant driver, the pivoting kernel, dgtts2 and dptts2
// on both paths (reciprocal from four right-hand sides; plain with the scratch
// request refused), and a plain copy of the same number of bytes
// (nuo_l1_dcopy) to compare against. n = 10^3 .. 10^7, nrhs in {1, 2, 8, 64},
// at most 2*10^7 right-hand-side elements. The inputs the routines overwrite
// are restored outside the timed region (which adds the pause cost, about a
// microsecond, to the smallest sizes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "blas/level1/level1.h"
#include "lapack/small/geqrf.h"
#include "lapack/small/gesvd_jacobi.h"
#include "lapack/small/gesvd_jacobi_z.h"
#include "lapack/small/gesvj2_c.h"
#include "lapack/small/getc2.h"
#include "lapack/small/getf2.h"
#include "lapack/small/getri.h"
#include "lapack/small/getrf_nopiv.h"
#include "nuo/nuo_lapack.h"
#include "service/test_hooks.h"

namespace {

struct Tri {
  int64_t n, nrhs;
  std::vector<double> dl, d, du, du2, b;
  std::vector<nuo_int> ipiv;
  Tri(int64_t n_, int64_t nrhs_) : n(n_), nrhs(nrhs_) {
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    dl.resize(n);
    d.resize(n);
    du.resize(n);
    du2.resize(n);
    ipiv.resize(n);
    for (int64_t i = 0; i < n; ++i) {
      dl[i] = u(g);
      du[i] = u(g);
      du2[i] = u(g) * 0.1;
      d[i] = 4.0 + u(g);
      ipiv[i] = (i % 3 == 0) ? i + 2 : i + 1;
    }
    b.resize(n * nrhs);
    for (auto &x : b) x = u(g);
  }
};

bool fits(int64_t n, int64_t nrhs) { return n * nrhs <= 20000000; }

void args(benchmark::internal::Benchmark *bm) {
  for (int64_t n : {1000, 10000, 100000, 1000000, 10000000})
    for (int64_t nrhs : {1, 2, 8, 64})
      if (fits(n, nrhs)) bm->Args({n, nrhs});
  bm->Unit(benchmark::kMicrosecond);
}

void bytes(benchmark::State &state, double elements) {
  state.SetBytesProcessed(static_cast<int64_t>(elements * 8.0 * static_cast<double>(state.iterations())));
}

void BM_dgtsv_dd(benchmark::State &state) {
  const Tri t0(state.range(0), state.range(1));
  Tri t = t0;
  const nuo_int n = t.n, nrhs = t.nrhs;
  nuo_int info;
  for (auto _ : state) {
    nuo_lapack_dgtsv_dd(&n, &nrhs, t.dl.data(), t.d.data(), t.du.data(), t.b.data(), &n, &info);
    benchmark::ClobberMemory();
    state.PauseTiming();
    t.dl = t0.dl;
    t.d = t0.d;
    t.b = t0.b;
    state.ResumeTiming();
  }
  bytes(state, 3.0 * n + double(n) * nrhs);
}

void BM_dgtsv_kernel(benchmark::State &state) {
  const Tri t0(state.range(0), state.range(1));
  Tri t = t0;
  const nuo_int n = t.n, nrhs = t.nrhs;
  nuo_int info;
  for (auto _ : state) {
    nuo_lapack_dgtsv_kernel(&n, &nrhs, t.dl.data(), t.d.data(), t.du.data(), t.b.data(), &n, &info);
    benchmark::ClobberMemory();
    state.PauseTiming();
    t.dl = t0.dl;
    t.d = t0.d;
    t.du = t0.du;
    t.b = t0.b;
    state.ResumeTiming();
  }
  bytes(state, 3.0 * n + double(n) * nrhs);
}

// refuse: the scratch request fails, so four or more columns take the plain path.
void BM_dgtts2(benchmark::State &state, int64_t itrans, bool refuse) {
  const Tri t0(state.range(0), state.range(1));
  Tri t = t0;
  const nuo_int n = t.n, nrhs = t.nrhs;
  if (refuse) nuo_test_alloc_fail(0, -1);
  for (auto _ : state) {
    dgtts2(&itrans, &n, &nrhs, t.dl.data(), t.d.data(), t.du.data(), t.du2.data(), t.ipiv.data(), t.b.data(), &n);
    benchmark::ClobberMemory();
    state.PauseTiming();
    t.b = t0.b;
    state.ResumeTiming();
  }
  nuo_test_alloc_reset();
  bytes(state, 5.0 * n + double(n) * nrhs);
}

void BM_dptts2(benchmark::State &state, bool refuse) {
  const Tri t0(state.range(0), state.range(1));
  Tri t = t0;
  const nuo_int n = t.n, nrhs = t.nrhs;
  if (refuse) nuo_test_alloc_fail(0, -1);
  for (auto _ : state) {
    dptts2(&n, &nrhs, t.d.data(), t.du.data(), t.b.data(), &n);
    benchmark::ClobberMemory();
    state.PauseTiming();
    t.b = t0.b;
    state.ResumeTiming();
  }
  nuo_test_alloc_reset();
  bytes(state, 2.0 * n + double(n) * nrhs);
}

// The same number of bytes as the driver's arrays, copied once.
void BM_dcopy_same_bytes(benchmark::State &state) {
  const int64_t n = state.range(0), nrhs = state.range(1);
  const int64_t count = 3 * n + n * nrhs;
  std::vector<double> x(count, 1.0), y(count, 0.0);
  for (auto _ : state) {
    nuo_l1_dcopy(count, x.data(), 1, y.data(), 1);
    benchmark::ClobberMemory();
  }
  bytes(state, double(count));
}

BENCHMARK(BM_dgtsv_dd)->Apply(args);
BENCHMARK(BM_dgtsv_kernel)->Apply(args);
BENCHMARK_CAPTURE(BM_dgtts2, N_recip, 0, false)->Apply(args);
BENCHMARK_CAPTURE(BM_dgtts2, N_plain, 0, true)->Apply(args);
BENCHMARK_CAPTURE(BM_dgtts2, T_recip, 1, false)->Apply(args);
BENCHMARK_CAPTURE(BM_dgtts2, T_plain, 1, true)->Apply(args);
BENCHMARK_CAPTURE(BM_dptts2, recip, false)->Apply(args);
BENCHMARK_CAPTURE(BM_dptts2, plain, true)->Apply(args);
BENCHMARK(BM_dcopy_same_bytes)->Apply(args);

}  // namespace

// ---- small dense LU factorisations and inverses ------------------------------------
// ns per call for n = 1 .. 16, the exported routine (straight-line bodies up to
// their limit) against the loop path of the same routine at the same order.
// Every call starts from a fresh copy of its input (the copy is timed in both
// and in BM_small_copy on its own, to subtract).

namespace {

namespace sm = nuo::lapack::small;

enum Family { kLuNopiv, kGetf2, kInvNopiv, kInvPiv, kGetc2 };

template <class T>
std::vector<T> small_input(int64_t n) {
  std::mt19937_64 g(9);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<T> a(n * n);
  for (auto &x : a) {
    if constexpr (std::is_same_v<T, sm::c16>)
      x = {u(g), u(g)};
    else
      x = static_cast<T>(u(g));
  }
  for (int64_t k = 0; k < n; ++k) {
    if constexpr (std::is_same_v<T, sm::c16>)
      a[k + k * n].re += 2.0 * n;
    else
      a[k + k * n] += static_cast<T>(2.0 * n);
  }
  return a;
}

template <Family F, class T, bool LOOP>
void BM_small(benchmark::State &state) {
  const int64_t n = state.range(0);
  std::vector<T> a0 = small_input<T>(n), a(a0.size()), work(n + 1);
  std::vector<nuo_int> ipiv(n), jpiv(n);
  nuo_int info = 0;
  // The inverses start from factors.
  if (F == kInvNopiv) sm::lu_nopiv<T>(n, n, a0.data(), n, &info);
  if (F == kInvPiv) sm::getf2<T>(n, n, a0.data(), n, ipiv.data(), &info);
  for (auto _ : state) {
    std::copy(a0.begin(), a0.end(), a.begin());
    if constexpr (F == kLuNopiv) {
      info = 0;
      if (LOOP)
        sm::lu_nopiv_loop<T, 0>(n, n, a.data(), n, &info);
      else
        sm::lu_nopiv<T>(n, n, a.data(), n, &info);
    } else if constexpr (F == kGetf2) {
      if (LOOP)
        sm::getf2_loop<T, 0>(n, n, a.data(), n, ipiv.data(), &info);
      else
        sm::getf2<T>(n, n, a.data(), n, ipiv.data(), &info);
    } else if constexpr (F == kInvNopiv) {
      if (LOOP)
        sm::inverse_loop<T, false>(n, a.data(), n, work.data(), &info);
      else
        sm::getri_nopiv<T>(n, a.data(), n, work.data(), n, &info, sm::inverse_bodies<T, false>);
    } else if constexpr (F == kInvPiv) {
      if (LOOP) {
        sm::inverse_loop<T, true>(n, a.data(), n, work.data(), &info);
        sm::undo_pivots(n, a.data(), n, ipiv.data());
      } else {
        sm::getri_piv<T>(n, a.data(), n, ipiv.data(), work.data(), n, &info);
      }
    } else {
      sm::getc2<T>(n, a.data(), n, ipiv.data(), jpiv.data(), &info);
    }
    benchmark::DoNotOptimize(a.data());
    benchmark::ClobberMemory();
  }
}

template <class T>
void BM_small_copy(benchmark::State &state) {
  const int64_t n = state.range(0);
  std::vector<T> a0 = small_input<T>(n), a(a0.size());
  for (auto _ : state) {
    std::copy(a0.begin(), a0.end(), a.begin());
    benchmark::DoNotOptimize(a.data());
    benchmark::ClobberMemory();
  }
}

void orders(benchmark::internal::Benchmark *b) {
  for (int64_t n = 1; n <= 16; ++n) b->Arg(n);
}

BENCHMARK(BM_small_copy<double>)->Apply(orders);
BENCHMARK(BM_small_copy<sm::c16>)->Apply(orders);
BENCHMARK(BM_small<kLuNopiv, double, false>)->Apply(orders);
BENCHMARK(BM_small<kLuNopiv, double, true>)->Apply(orders);
BENCHMARK(BM_small<kLuNopiv, float, false>)->Apply(orders);
BENCHMARK(BM_small<kLuNopiv, float, true>)->Apply(orders);
BENCHMARK(BM_small<kLuNopiv, sm::c16, false>)->Apply(orders);
BENCHMARK(BM_small<kLuNopiv, sm::c16, true>)->Apply(orders);
BENCHMARK(BM_small<kGetf2, double, false>)->Apply(orders);
BENCHMARK(BM_small<kGetf2, double, true>)->Apply(orders);
BENCHMARK(BM_small<kGetf2, sm::c16, false>)->Apply(orders);
BENCHMARK(BM_small<kGetf2, sm::c16, true>)->Apply(orders);
BENCHMARK(BM_small<kInvNopiv, double, false>)->Apply(orders);
BENCHMARK(BM_small<kInvNopiv, double, true>)->Apply(orders);
BENCHMARK(BM_small<kInvNopiv, sm::c16, false>)->Apply(orders);
BENCHMARK(BM_small<kInvNopiv, sm::c16, true>)->Apply(orders);
BENCHMARK(BM_small<kInvPiv, double, false>)->Apply(orders);
BENCHMARK(BM_small<kInvPiv, double, true>)->Apply(orders);
BENCHMARK(BM_small<kInvPiv, sm::c16, false>)->Apply(orders);
BENCHMARK(BM_small<kInvPiv, sm::c16, true>)->Apply(orders);
BENCHMARK(BM_small<kGetc2, double, false>)->Apply(orders);
BENCHMARK(BM_small<kGetc2, sm::c16, false>)->Apply(orders);

// Householder QR: the square bodies (orders 1-5) against the general path.
template <class T, bool GENERAL>
void BM_small_qr(benchmark::State &state) {
  const int64_t n = state.range(0);
  std::vector<T> a0 = small_input<T>(n), a(a0.size()), tau(n), work(n + 1);
  nuo_int info;
  for (auto _ : state) {
    std::copy(a0.begin(), a0.end(), a.begin());
    if (GENERAL)
      sm::geqrf_loop<T, 0>(n, n, a.data(), n, tau.data(), work.data());
    else
      sm::geqrf<T>(n, n, a.data(), n, tau.data(), work.data(), n, &info);
    benchmark::DoNotOptimize(a.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_small_qr<double, false>)->Apply(orders);
BENCHMARK(BM_small_qr<double, true>)->Apply(orders);
BENCHMARK(BM_small_qr<sm::c16, false>)->Apply(orders);
BENCHMARK(BM_small_qr<sm::c16, true>)->Apply(orders);

// Jacobi SVD: ns per call for orders 1-16 (no vectors), the sweep count of
// the last call as a counter (double real and double complex).
template <class T>
void BM_small_jacobi(benchmark::State &state) {
  const int64_t n = state.range(0);
  std::vector<T> a0 = small_input<T>(n), a(a0.size());
  std::vector<double> s(n);
  int sweeps = 0;
  for (auto _ : state) {
    std::copy(a0.begin(), a0.end(), a.begin());
    if constexpr (std::is_same_v<T, double>)
      sweeps = sm::gesvd_jacobi<double, 0>({'N', 'N', n, n, a.data(), n, s.data(), n, nullptr, n, n, nullptr, n});
    else
      sweeps = sm::zgesvd_jacobi<0>({'N', 'N', n, n, a.data(), n, nullptr, n, nullptr, n, n, nullptr, n}, s.data());
    benchmark::DoNotOptimize(a.data());
    benchmark::ClobberMemory();
  }
  state.counters["sweeps"] = sweeps;
}
BENCHMARK(BM_small_jacobi<double>)->Apply(orders);
BENCHMARK(BM_small_jacobi<sm::c16>)->Apply(orders);

}  // namespace
