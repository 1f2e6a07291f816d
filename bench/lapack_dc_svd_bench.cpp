// Divide-and-conquer SVD pieces: the secular equation solver per root
// (time and steps per root, n = 10 ... 1000) and the merge step for
// k = 100 ... 2000 beside the same matrix multiplies timed alone, so that the
// share of the merge step spent in the multiplies reads off one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "blas/level3/gemm/gemm_drivers.h"
#include "nuo/nuo.h"
#include "service/test_hooks.h"

namespace {

// The primary template stays undefined, so the benchmarks compile only for the two element types
// specialized below.
template <class T>
struct Fns;
template <>
struct Fns<double> {
  static constexpr auto lasd4 = &dlasd4;
  static constexpr auto lasd3 = &dlasd3;
  static constexpr auto gemm = &nuo_blas_dgemm_internal;
};
template <>
struct Fns<float> {
  static constexpr auto lasd4 = &slasd4;
  static constexpr auto lasd3 = &slasd3;
  static constexpr auto gemm = &nuo_blas_sgemm_internal;
};

// Ascending poles from 0 and weights of unit norm.
template <class T>
void secular_problem(int64_t n, std::vector<T> &d, std::vector<T> &z) {
  // The fixed seed gives every run the same draws, so step counts can be compared between runs and
  // between the two precisions.
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  d.resize(size_t(n));
  z.resize(size_t(n));
  double x = 0, s = 0;
  // Gaps between poles are at least 0.01 and weights start at 0.1 or more, so no two poles
  // coincide in the draw and no weight vanishes.
  for (int64_t j = 0; j < n; ++j) {
    d[size_t(j)] = T(x);
    x += 0.01 + u(rng);
    z[size_t(j)] = T(0.1 + u(rng));
    s += double(z[size_t(j)]) * double(z[size_t(j)]);
  }
  // The norm was summed from the values already rounded to T, so the division normalizes what is
  // really stored.
  for (T &w : z) w = T(double(w) / std::sqrt(s));
}

template <class T>
void BM_lasd4(benchmark::State &state) {
  const nuo_int n = nuo_int(state.range(0));
  std::vector<T> d, z, delta(static_cast<size_t>(n)), work(static_cast<size_t>(n));
  secular_problem(n, d, z);
  const T rho = T(1);
  T sigma;
  nuo_int info;
  NuoTestHooksReset reset;
  nuo_test_lasd4_count_iterations(1);
  for (auto _ : state) {
    // The root index is 1-based, and one benchmark iteration solves for all n roots.
    for (nuo_int i = 1; i <= n; ++i) {
      Fns<T>::lasd4(&n, &i, d.data(), z.data(), delta.data(), &rho, &sigma, work.data(), &info);
      benchmark::DoNotOptimize(sigma);
    }
  }
  int64_t calls = 0, steps = 0;
  nuo_test_lasd4_iterations(&calls, &steps);
  // Seconds per root (printed with its SI prefix).
  state.counters["per_root"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // The average runs over every counted call; the test keeps a zero count from dividing by zero.
  state.counters["steps_per_root"] = calls ? double(steps) / double(calls) : 0.0;
}

// A merge problem of size k: n = m = k (nl = k/2, sqre = 0), a third of the
// columns of each type.
template <class T>
struct MergeBench {
  nuo_int nl, nr, sqre = 0, k, n, m;
  std::vector<T> d, q, dsigma, dsigma0, u, u2, vt, vt2, vt20, z, z0;
  std::vector<nuo_int> idxc, ctot;
  explicit MergeBench(nuo_int kk) : k(kk) {
    // The two halves and the one row between them add up to k: for k = 100, nl = 50 and nr = 49.
    nl = k / 2;
    nr = k - nl - 1;
    n = k;
    m = k;
    secular_problem(k, dsigma0, z0);
    std::mt19937_64 rng(2);
    std::uniform_real_distribution<double> u01(-1.0, 1.0);
    u2.resize(size_t(n) * n);
    vt20.resize(size_t(m) * m);
    for (T &x : u2) x = T(u01(rng));
    for (T &x : vt20) x = T(u01(rng));
    d.resize(size_t(k));
    q.resize(size_t(k) * k);
    u.resize(size_t(n) * n);
    vt.resize(size_t(m) * m);
    idxc.resize(size_t(n));
    // Identity permutation, 1-based as the Fortran-style interface expects.
    for (nuo_int j = 0; j < n; ++j) idxc[size_t(j)] = j + 1;
    // The first column belongs to no type, so the counts sum to k - 1: k = 100 gives 25, 24 and
    // 50.
    const nuo_int c1 = nl / 2, c2 = nr / 2;
    ctot = {c1, c2, k - 1 - c1 - c2, 0};
  }
  // Must run before run() or gemms(), because the constructor fills only the saved copies and
  // leaves dsigma, z and vt2 empty.
  void reset() {
    dsigma = dsigma0;
    z = z0;
    vt2 = vt20;
  }
  nuo_int run() {
    nuo_int info;
    Fns<T>::lasd3(&nl, &nr, &sqre, &k, d.data(), q.data(), &k, dsigma.data(), u.data(), &n, u2.data(), &n,
                  vt.data(), &m, vt2.data(), &m, idxc.data(), ctot.data(), z.data(), &info);
    return info;
  }
  // The multiplies of the merge step with their shapes, alone.
  void gemms() {
    const T one = T(1), zero = T(0);
    // For k = 100 this gives kt3 = 51, kt2 = 27, ct = 74, kt1 = 26 and inner = 75, so each block
    // starting at kt3, kt2 or kt1 ends exactly at index 100.
    const nuo_int c1 = ctot[0], c2 = ctot[1], c3 = ctot[2], nlp1 = nl + 1, nrp1 = nr + sqre;
    const nuo_int kt3 = 2 + c1 + c2, kt2 = 2 + c1, ct = c2 + c3, kt1 = 1 + c1, inner = 1 + c2 + c3;
    // Turns a 1-based row and column into a pointer in column-major storage; (1, 2) is a + ld.
    auto at = [](T *a, nuo_int ld, nuo_int i, nuo_int j) { return a + (i - 1) + size_t(j - 1) * ld; };
    T *U2 = u2.data(), *Q = q.data(), *U = u.data(), *VT = vt.data(), *VT2 = vt2.data();
    Fns<T>::gemm("N", "N", &nl, &k, &c1, &one, at(U2, n, 1, 2), &n, at(Q, k, 2, 1), &k, &zero, U, &n);
    // Adds to the rows the previous call wrote with beta zero, so these two calls must keep their
    // order.
    Fns<T>::gemm("N", "N", &nl, &k, &c3, &one, at(U2, n, 1, kt3), &n, at(Q, k, kt3, 1), &k, &one, U, &n);
    // Starts at row nl + 2; row nl + 1 of U is touched by none of these products.
    Fns<T>::gemm("N", "N", &nr, &k, &ct, &one, at(U2, n, nl + 2, kt2), &n, at(Q, k, kt2, 1), &k, &zero,
                 at(U, n, nl + 2, 1), &n);
    Fns<T>::gemm("N", "N", &k, &nlp1, &kt1, &one, Q, &k, VT2, &m, &zero, VT, &m);
    Fns<T>::gemm("N", "N", &k, &nlp1, &c3, &one, at(Q, k, 1, kt3), &k, at(VT2, m, kt3, 1), &m, &one, VT, &m);
    // Fills the columns of VT right of the first nl + 1, so beta zero here does not erase the two
    // products above.
    Fns<T>::gemm("N", "N", &k, &nrp1, &inner, &one, at(Q, k, 1, kt1), &k, at(VT2, m, kt1, nl + 2), &m, &zero,
                 at(VT, m, 1, nl + 2), &m);
  }
};

template <class T>
void BM_lasd3(benchmark::State &state) {
  MergeBench<T> p(nuo_int(state.range(0)));
  nuo_int info = 0;
  NuoTestHooksReset reset;
  nuo_test_lasd4_count_iterations(1);
  for (auto _ : state) {
    // The restoring copies are timed here and in the multiplies benchmark alike, so both times
    // carry the same overhead.
    p.reset();
    info = p.run();
    benchmark::DoNotOptimize(info);
  }
  int64_t calls = 0, steps = 0;
  nuo_test_lasd4_iterations(&calls, &steps);
  // Holds the status of the last iteration only.
  state.counters["info"] = double(info);
  state.counters["steps_per_root"] = calls ? double(steps) / double(calls) : 0.0;
}

template <class T>
void BM_lasd3_multiplies(benchmark::State &state) {
  MergeBench<T> p(nuo_int(state.range(0)));
  p.reset();
  // One full merge step fills q, which would otherwise be all zeros, before the multiplies are
  // timed.
  p.run();
  for (auto _ : state) {
    p.reset();
    p.gemms();
    benchmark::ClobberMemory();
  }
}

void roots(benchmark::internal::Benchmark *b) {
  for (int n : {10, 30, 100, 300, 1000}) b->Arg(n);
}
void merges(benchmark::internal::Benchmark *b) {
  // Both merge benchmarks share these sizes so their times pair up by k; at 2000 each k x k array
  // of doubles takes 32 MB.
  for (int k : {100, 200, 500, 1000, 2000}) b->Arg(k);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_lasd4<double>)->Apply(roots);
BENCHMARK(BM_lasd4<float>)->Apply(roots);
BENCHMARK(BM_lasd3<double>)->Apply(merges);
BENCHMARK(BM_lasd3_multiplies<double>)->Apply(merges);
BENCHMARK(BM_lasd3<float>)->Apply(merges);
BENCHMARK(BM_lasd3_multiplies<float>)->Apply(merges);

}  // namespace
