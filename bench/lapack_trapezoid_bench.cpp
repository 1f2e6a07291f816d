// Trapezoid kernels in bytes of matrix streamed per second: the matrix-vector
// products, rank-2 updates and rank-2k corrections per element type, path and
// variant, for n = 100 ... 4000 and trapezoids of n/4 and n columns; beside
// them the full symmetric product nuo_blas_dsymv_internal on the same matrix
// (the four-column path with k = n should reach at least 80% of it) and the
// scaled adds, full and packed, beside nuo_l1_dcopy of the same bytes.
//
// Path: "col" forces the per-column path, "blk" the multi-column one (the
// service's mode query is forced). Variant: "al" keeps a, x and y at one
// 16-byte offset with a leading dimension that keeps it; "pl" moves x by one
// real so the plain variant runs. The rank-2k paired path needs one offset
// for all three arrays ("al"); "pl" moves B.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "blas/level1/level1.h"
#include "blas/level2/level2.h"
#include "lapack/trapezoid/trap_arith.h"
#include "lapack/trapezoid/trapezoid.h"
#include "service/test_hooks.h"

namespace {

using nuo::trap::c16;
using nuo::trap::c8;

template <class T>
struct Api;
template <>
struct Api<double> {
  using P = double;
  static constexpr auto symv = nuo_lapack_dsymv_trap;
  static constexpr auto syr2 = nuo_lapack_dsyr2_trap;
  static constexpr auto syr2k = nuo_lapack_dsyr2k_trap;
};
template <>
struct Api<float> {
  using P = float;
  static constexpr auto symv = nuo_lapack_ssymv_trap;
  static constexpr auto syr2 = nuo_lapack_ssyr2_trap;
  static constexpr auto syr2k = nuo_lapack_ssyr2k_trap;
};
template <>
struct Api<c8> {
  using P = nuo_complex8;
  static constexpr auto symv = nuo_lapack_chemv_trap;
  static constexpr auto syr2 = nuo_lapack_cher2_trap;
  static constexpr auto syr2k = nuo_lapack_cher2k_trap;
};
template <>
struct Api<c16> {
  using P = nuo_complex16;
  static constexpr auto symv = nuo_lapack_zhemv_trap;
  static constexpr auto syr2 = nuo_lapack_zher2_trap;
  static constexpr auto syr2k = nuo_lapack_zher2k_trap;
};

template <class T>
T val(double v) {
  if constexpr (nuo::trap::is_cx_v<T>) {
    using R = decltype(T{}.re);
    return T{static_cast<R>(v), static_cast<R>(0.5 * v)};
  } else {
    return static_cast<T>(v);
  }
}

// 64-byte aligned storage; at(shift) is the array moved by `shift` bytes.
template <class T>
struct Store {
  std::vector<unsigned char> raw;
  T *base;
  Store(int64_t n) : raw(static_cast<size_t>(n) * sizeof(T) + 128) {
    base = reinterpret_cast<T *>((reinterpret_cast<uintptr_t>(raw.data()) + 63) & ~uintptr_t{63});
    for (int64_t i = 0; i < n; ++i) base[i] = val<T>(1.0 / static_cast<double>(i % 97 + 1));
  }
  template <class P>
  P *at(int shift) {
    return reinterpret_cast<P *>(reinterpret_cast<unsigned char *>(base) + shift);
  }
};

constexpr int64_t kLdPad = 4;  // lda = n rounded up to 4 elements keeps every column at one offset
int64_t lead(int64_t n) { return (n + 3) / 4 * 4 + kLdPad; }
double trapezoid_elems(int64_t n, int64_t k) { return static_cast<double>(k) * static_cast<double>(2 * n - k + 1) / 2; }

template <class T>
void symv(benchmark::State &state, int mode, bool aligned) {
  using P = typename Api<T>::P;
  const int64_t n = state.range(0), k = state.range(1) == 0 ? n : n / state.range(1), lda = lead(n);
  Store<T> a(lda * n), x(n + 2), y(n + 2);
  const int shift = aligned ? 0 : static_cast<int>(sizeof(T) / (nuo::trap::is_cx_v<T> ? 2 : 1));
  const T alpha = val<T>(1.0), beta = val<T>(0.5);
  NuoTestHooksReset reset;
  nuo_test_force_mode_query(1, mode);
  for (auto _ : state) {
    Api<T>::symv("U", &n, &k, reinterpret_cast<const P *>(&alpha), a.template at<P>(0), &lda, x.template at<P>(shift),
                 nullptr, reinterpret_cast<const P *>(&beta), y.template at<P>(0));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(trapezoid_elems(n, k) * sizeof(T) * static_cast<double>(state.iterations())));
}

void dsymv_full(benchmark::State &state) {
  const int64_t n = state.range(0), lda = lead(n), one = 1;
  Store<double> a(lda * n), x(n), y(n);
  const double alpha = 1.0, beta = 0.5;
  for (auto _ : state) {
    nuo_blas_dsymv_internal("U", &n, &alpha, a.base, &lda, x.base, &one, &beta, y.base, &one, 1);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(trapezoid_elems(n, n) * 8 * static_cast<double>(state.iterations())));
}

template <class T>
void syr2(benchmark::State &state, int mode, bool aligned) {
  using P = typename Api<T>::P;
  const int64_t n = state.range(0), k = state.range(1) == 0 ? n : n / state.range(1), lda = lead(n);
  Store<T> a(lda * n), x(n + 2), y(n + 2);
  const int shift = aligned ? 0 : static_cast<int>(sizeof(T) / (nuo::trap::is_cx_v<T> ? 2 : 1));
  const T alpha = val<T>(1e-30);
  NuoTestHooksReset reset;
  nuo_test_force_mode_query(1, mode);
  for (auto _ : state) {
    Api<T>::syr2("L", &n, &k, reinterpret_cast<const P *>(&alpha), x.template at<P>(shift), nullptr,
                 y.template at<P>(0), nullptr, a.template at<P>(0), &lda);
    benchmark::ClobberMemory();
  }
  // Read and written.
  state.SetBytesProcessed(
      static_cast<int64_t>(2 * trapezoid_elems(n, k) * sizeof(T) * static_cast<double>(state.iterations())));
}

template <class T>
void syr2k(benchmark::State &state, bool aligned) {
  using P = typename Api<T>::P;
  const int64_t n = state.range(0), m = n / 4, k = state.range(1), ld = lead(n);
  Store<T> a(ld * k), b(ld * k + 2), c(ld * n);
  const int shift = aligned ? 0 : static_cast<int>(sizeof(T) / (nuo::trap::is_cx_v<T> ? 2 : 1));
  for (auto _ : state) {
    Api<T>::syr2k("U", nullptr, &n, &k, &m, nullptr, a.template at<P>(0), &ld, b.template at<P>(shift), &ld, nullptr,
                  c.template at<P>(0), &ld);
    benchmark::ClobberMemory();
  }
  // C read and written; A and B stream once per block of four terms and column (pair).
  state.SetBytesProcessed(
      static_cast<int64_t>(2 * trapezoid_elems(n, m) * sizeof(T) * static_cast<double>(state.iterations())));
}

void dtrmatadd(benchmark::State &state, bool packed) {
  const int64_t n = state.range(0), ld = lead(n);
  Store<double> a(ld * n), b(ld * n);
  const double alpha = 0.5, beta = 0.5;
  for (auto _ : state) {
    if (packed) nuo_lapack_dtrmatadd_packed("U", &n, &n, a.base, &ld, &alpha, b.base, &beta);
    else nuo_lapack_dtrmatadd("U", &n, &n, a.base, &ld, &alpha, b.base, &ld, &beta);
    benchmark::ClobberMemory();
  }
  // A read, B read and written.
  state.SetBytesProcessed(static_cast<int64_t>(3 * trapezoid_elems(n, n) * 8 * static_cast<double>(state.iterations())));
}

// The copy of as many bytes as the scaled add moves (read and write counted).
void dcopy_same_bytes(benchmark::State &state) {
  const int64_t n = state.range(0);
  const auto len = static_cast<int64_t>(1.5 * trapezoid_elems(n, n));
  Store<double> a(len), b(len);
  for (auto _ : state) {
    nuo_l1_dcopy(len, a.base, 1, b.base, 1);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(2 * len * 8 * state.iterations()));
}

// n, then k as n / divisor (0: k = n).
void nk(benchmark::internal::Benchmark *b) {
  for (int64_t n : {100, 400, 1000, 2000, 4000})
    for (int64_t d : {0, 4}) b->Args({n, d});
}
void nrank(benchmark::internal::Benchmark *b) {
  for (int64_t n : {100, 400, 1000, 2000, 4000})
    for (int64_t k : {4, 32}) b->Args({n, k});
}
void ns(benchmark::internal::Benchmark *b) {
  for (int64_t n : {100, 400, 1000, 2000, 4000}) b->Arg(n);
}

using benchmark::State;
const bool registered = [] {
  using benchmark::RegisterBenchmark;
  RegisterBenchmark("dsymv_full", dsymv_full)->Apply(ns);
  RegisterBenchmark("symv/d_col", [](State &s) { symv<double>(s, 0, true); })->Apply(nk);
  RegisterBenchmark("symv/d_blk_al", [](State &s) { symv<double>(s, 1, true); })->Apply(nk);
  RegisterBenchmark("symv/d_blk_pl", [](State &s) { symv<double>(s, 1, false); })->Apply(nk);
  RegisterBenchmark("symv/s_col", [](State &s) { symv<float>(s, 0, true); })->Apply(nk);
  RegisterBenchmark("symv/s_blk_al", [](State &s) { symv<float>(s, 1, true); })->Apply(nk);
  RegisterBenchmark("symv/s_blk_pl", [](State &s) { symv<float>(s, 1, false); })->Apply(nk);
  RegisterBenchmark("symv/c_col", [](State &s) { symv<c8>(s, 0, true); })->Apply(nk);
  RegisterBenchmark("symv/c_blk_al", [](State &s) { symv<c8>(s, 1, true); })->Apply(nk);
  RegisterBenchmark("symv/c_blk_pl", [](State &s) { symv<c8>(s, 1, false); })->Apply(nk);
  RegisterBenchmark("symv/z_col", [](State &s) { symv<c16>(s, 0, true); })->Apply(nk);
  RegisterBenchmark("symv/z_blk_al", [](State &s) { symv<c16>(s, 1, true); })->Apply(nk);
  RegisterBenchmark("symv/z_blk_pl", [](State &s) { symv<c16>(s, 1, false); })->Apply(nk);
  RegisterBenchmark("syr2/d_col", [](State &s) { syr2<double>(s, 0, true); })->Apply(nk);
  RegisterBenchmark("syr2/d_pair_al", [](State &s) { syr2<double>(s, 1, true); })->Apply(nk);
  RegisterBenchmark("syr2/d_pair_pl", [](State &s) { syr2<double>(s, 1, false); })->Apply(nk);
  RegisterBenchmark("syr2/s_col", [](State &s) { syr2<float>(s, 0, true); })->Apply(nk);
  RegisterBenchmark("syr2/s_pair_al", [](State &s) { syr2<float>(s, 1, true); })->Apply(nk);
  RegisterBenchmark("syr2/c_col", [](State &s) { syr2<c8>(s, 0, true); })->Apply(nk);
  RegisterBenchmark("syr2/c_pair_al", [](State &s) { syr2<c8>(s, 1, true); })->Apply(nk);
  RegisterBenchmark("syr2/z_col", [](State &s) { syr2<c16>(s, 0, true); })->Apply(nk);
  RegisterBenchmark("syr2/z_pair_al", [](State &s) { syr2<c16>(s, 1, true); })->Apply(nk);
  RegisterBenchmark("syr2k/d_pair", [](State &s) { syr2k<double>(s, true); })->Apply(nrank);
  RegisterBenchmark("syr2k/d_col", [](State &s) { syr2k<double>(s, false); })->Apply(nrank);
  RegisterBenchmark("syr2k/s_pair", [](State &s) { syr2k<float>(s, true); })->Apply(nrank);
  RegisterBenchmark("syr2k/c_pair", [](State &s) { syr2k<c8>(s, true); })->Apply(nrank);
  RegisterBenchmark("syr2k/z_pair", [](State &s) { syr2k<c16>(s, true); })->Apply(nrank);
  RegisterBenchmark("syr2k/z_col", [](State &s) { syr2k<c16>(s, false); })->Apply(nrank);
  RegisterBenchmark("trmatadd/d_full", [](State &s) { dtrmatadd(s, false); })->Apply(ns);
  RegisterBenchmark("trmatadd/d_packed", [](State &s) { dtrmatadd(s, true); })->Apply(ns);
  RegisterBenchmark("dcopy_same_bytes", dcopy_same_bytes)->Apply(ns);
  return true;
}();

}  // namespace
