// Rotations and small reflectors on one core.
//
// dlasr kernels: each of the six left kernels at m = n = 1000 beside the same
// rotations applied row pair by row pair with nuo_l1_drot (stride lda along
// each row), in the same order; the ratio drot/kernel is the kernel's gain.
// Rotations are orthogonal, so the matrix stays bounded over the iterations.
//
// dlarfx / clarfx: ns per call for orders 1 .. 12 on 1000 columns (left,
// C k x 1000) and 1000 rows (right, C 1000 x k), the entry (straight-line up
// to order 10, general from 11) beside the general path (gemv then the rank-1
// update, exactly the calls the entry makes from order 11) at the same order,
// timed alternately within one benchmark (orders 11 and 12 read about 1).
// H is unitary (tau = 2 / v**H*v), so C stays bounded.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "blas/level1/level1.h"
#include "blas/level2/level2.h"
#include "lapack/rotation/rotation.h"
#include "nuo/nuo_lapack.h"

namespace {

using kern_fn = void (*)(const nuo_int *, const nuo_int *, const double *, const double *, double *,
                         const nuo_int *);
struct Variant {
  kern_fn kern;
  char pivot, direct;
};
const Variant kVariants[6] = {{nuo_lapack_dlasr_kern_lvf, 'V', 'F'}, {nuo_lapack_dlasr_kern_lvb, 'V', 'B'},
                              {nuo_lapack_dlasr_kern_ltf, 'T', 'F'}, {nuo_lapack_dlasr_kern_ltb, 'T', 'B'},
                              {nuo_lapack_dlasr_kern_lbf, 'B', 'F'}, {nuo_lapack_dlasr_kern_lbb, 'B', 'B'}};

struct RotData {
  int64_t m, n;
  std::vector<double> a, c, s;
  explicit RotData(int64_t size) : m(size), n(size), a(size * size), c(size), s(size) {
    for (int64_t i = 0; i < size * size; ++i) a[i] = static_cast<double>((i * 7919) % 1000 - 500) / 512.0;
    for (int64_t k = 0; k < size; ++k) {
      c[k] = std::cos(0.001 * static_cast<double>(k) + 0.3);
      s[k] = std::sin(0.001 * static_cast<double>(k) + 0.3);
    }
  }
};

void BM_dlasr_kernel(benchmark::State &st) {
  const Variant &v = kVariants[st.range(0)];
  RotData d(1000);
  for (auto _ : st) {
    v.kern(&d.m, &d.n, d.c.data(), d.s.data(), d.a.data(), &d.m);
    benchmark::ClobberMemory();
  }
  st.SetLabel(std::string{v.pivot, v.direct});
}

void BM_drot_rowpairs(benchmark::State &st) {
  const Variant &v = kVariants[st.range(0)];
  RotData d(1000);
  const int64_t m = d.m, n = d.n, lda = d.m;
  for (auto _ : st) {
    for (int64_t i = 0; i + 1 < m; ++i) {
      const int64_t k = v.direct == 'F' ? i : m - 2 - i;
      const int64_t p = v.pivot == 'T' ? 0 : k, q = v.pivot == 'B' ? m - 1 : k + 1;
      nuo_l1_drot(n, d.a.data() + p, lda, d.a.data() + q, lda, d.c[k], d.s[k]);
    }
    benchmark::ClobberMemory();
  }
  st.SetLabel(std::string{v.pivot, v.direct});
}

BENCHMARK(BM_dlasr_kernel)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_drot_rowpairs)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// ---- reflectors -------------------------------------------------------------------
template <class E>
struct Refl {
  int64_t k, m, n, ldc;
  std::vector<E> v, c, work;
  E tau;
  Refl(int64_t order, bool left) : k(order), m(left ? order : 1000), n(left ? 1000 : order), ldc(m) {
    v.resize(k);
    c.resize(m * n);
    work.resize(1000);
    double vv = 0;
    for (int64_t i = 0; i < k; ++i) {
      const double re = 0.3 + 0.1 * static_cast<double>(i % 5), im = 0.05 * static_cast<double>(i % 3);
      set(v[i], re, im);
      vv += re * re + (std::is_same_v<E, double> ? 0 : im * im);
    }
    set(tau, 2 / vv, 0);
    for (int64_t i = 0; i < m * n; ++i) set(c[i], static_cast<double>((i * 7919) % 1000 - 500) / 512.0, 0.25);
  }
  static void set(double &x, double re, double) { x = re; }
  static void set(nuo_complex8 &x, double re, double im) { x = {static_cast<float>(re), static_cast<float>(im)}; }
};

void general(bool left, Refl<double> &r) {
  const nuo_int inc = 1;
  const double one = 1, zero = 0, alpha = -r.tau;
  if (left) {
    nuo_blas_dgemv_internal("T", &r.m, &r.n, &one, r.c.data(), &r.ldc, r.v.data(), &inc, &zero, r.work.data(), &inc, 1);
    nuo_blas_dger_internal(&r.m, &r.n, &alpha, r.v.data(), &inc, r.work.data(), &inc, r.c.data(), &r.ldc);
  } else {
    nuo_blas_dgemv_internal("N", &r.m, &r.n, &one, r.c.data(), &r.ldc, r.v.data(), &inc, &zero, r.work.data(), &inc, 1);
    nuo_blas_dger_internal(&r.m, &r.n, &alpha, r.work.data(), &inc, r.v.data(), &inc, r.c.data(), &r.ldc);
  }
}
void general(bool left, Refl<nuo_complex8> &r) {
  const nuo_int inc = 1;
  const nuo_complex8 one = {1, 0}, zero = {0, 0}, alpha = {-r.tau.real, -r.tau.imag};
  if (left) {
    nuo_blas_cgemv_internal("C", &r.m, &r.n, &one, r.c.data(), &r.ldc, r.v.data(), &inc, &zero, r.work.data(), &inc, 1);
    nuo_blas_cgerc_internal(&r.m, &r.n, &alpha, r.v.data(), &inc, r.work.data(), &inc, r.c.data(), &r.ldc);
  } else {
    nuo_blas_cgemv_internal("N", &r.m, &r.n, &one, r.c.data(), &r.ldc, r.v.data(), &inc, &zero, r.work.data(), &inc, 1);
    nuo_blas_cgerc_internal(&r.m, &r.n, &alpha, r.work.data(), &inc, r.v.data(), &inc, r.c.data(), &r.ldc);
  }
}
void entry(const char *side, Refl<double> &r) {
  dlarfx(side, &r.m, &r.n, r.v.data(), &r.tau, r.c.data(), &r.ldc, r.work.data(), 1);
}
void entry(const char *side, Refl<nuo_complex8> &r) {
  clarfx(side, &r.m, &r.n, r.v.data(), &r.tau, r.c.data(), &r.ldc, r.work.data(), 1);
}

// Both paths alternately, each timed on the thread's CPU clock, so that both
// see the same load on a shared machine; reports the mean call of each
// (entry_ns, general_ns) and their ratio general/entry. Reading that clock is
// a system call of about 1.7 us here, as long as a whole small-order call, so
// each reading spans a batch of kBatch calls of one path.
constexpr int kBatch = 32;
double thread_ns() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}
template <class E>
void BM_larfx(benchmark::State &st, bool left) {
  Refl<E> r(st.range(0), left);
  double sum_entry = 0, sum_general = 0;
  for (auto _ : st) {
    const double t0 = thread_ns();
    for (int b = 0; b < kBatch; ++b) {
      entry(left ? "L" : "R", r);
      benchmark::ClobberMemory();
    }
    const double t1 = thread_ns();
    for (int b = 0; b < kBatch; ++b) {
      general(left, r);
      benchmark::ClobberMemory();
    }
    const double t2 = thread_ns();
    sum_entry += t1 - t0;
    sum_general += t2 - t1;
  }
  const double calls = static_cast<double>(st.iterations()) * kBatch;
  st.counters["entry_ns"] = sum_entry / calls;
  st.counters["general_ns"] = sum_general / calls;
  st.counters["general/entry"] = sum_general / sum_entry;
}
void BM_dlarfx(benchmark::State &st, bool left) { BM_larfx<double>(st, left); }
void BM_clarfx(benchmark::State &st, bool left) { BM_larfx<nuo_complex8>(st, left); }
void orders(benchmark::internal::Benchmark *b) { b->DenseRange(1, 12)->Unit(benchmark::kMicrosecond); }

BENCHMARK_CAPTURE(BM_dlarfx, left, true)->Apply(orders);
BENCHMARK_CAPTURE(BM_dlarfx, right, false)->Apply(orders);
BENCHMARK_CAPTURE(BM_clarfx, left, true)->Apply(orders);
BENCHMARK_CAPTURE(BM_clarfx, right, false)->Apply(orders);

}  // namespace
