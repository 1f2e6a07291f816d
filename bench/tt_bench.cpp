// Trigonometric transforms: each kind and direction in both precisions beside
// the in-place real transform of length n it runs and a complex transform of
// length n, all through the public interfaces, nanoseconds per call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "nuo/nuo.h"

namespace {

template <class R>
struct Api;
template <>
struct Api<double> {
  static constexpr auto init = nuo_tt_init_d;
  static constexpr auto commit = nuo_tt_commit_d;
  static constexpr auto forward = nuo_tt_forward_d;
  static constexpr auto backward = nuo_tt_backward_d;
  static nuo_dft_status create(nuo_dft_handle *h, int32_t domain, int64_t n) {
    return nuo_dft_api_create_d_1d(h, domain, n);
  }
};
template <>
struct Api<float> {
  static constexpr auto init = nuo_tt_init_s;
  static constexpr auto commit = nuo_tt_commit_s;
  static constexpr auto forward = nuo_tt_forward_s;
  static constexpr auto backward = nuo_tt_backward_s;
  static nuo_dft_status create(nuo_dft_handle *h, int32_t domain, int64_t n) {
    return nuo_dft_api_create_s_1d(h, domain, n);
  }
};

// Arguments: n, kind, direction (0 backward, 1 forward). The input is
// restored before every call (a copy of n + 1 values, the same for every
// kind): repeated transforms would otherwise grow into overflow or sink into
// subnormals and time those instead.
template <class R>
void BM_Trig(benchmark::State &s) {
  nuo_int n = s.range(0), kind = s.range(1), stat = 0;
  const bool forward = s.range(2) != 0;
  std::vector<nuo_int> ipar(11);
  std::vector<R> dpar(5 * n / 2 + 4), f(n + 1, R(0));
  for (nuo_int i = 1; i < n; ++i) f[i] = static_cast<R>((i * 37) % 101) / R(101);
  const std::vector<R> input = f;
  nuo_dft_handle h = nullptr;
  Api<R>::init(&n, &kind, ipar.data(), dpar.data(), &stat);
  ipar[1] = ipar[2] = 0;
  Api<R>::commit(f.data(), &h, ipar.data(), dpar.data(), &stat);
  ipar[6] = 0;
  for (auto _ : s) {
    std::copy(input.begin(), input.end(), f.begin());
    (forward ? Api<R>::forward : Api<R>::backward)(f.data(), &h, ipar.data(), dpar.data(), &stat);
    benchmark::DoNotOptimize(f.data());
  }
  nuo_tt_free(&h, ipar.data(), &stat);
}

// The transforms a kind runs on: domain 33 real in place with the packed
// format of the transforms, or 32 complex in place.
template <class R>
void BM_Fourier(benchmark::State &s) {
  const int64_t n = s.range(0);
  const int32_t domain = static_cast<int32_t>(s.range(1));
  nuo_dft_handle h = nullptr;
  Api<R>::create(&h, domain, n);
  if (domain == NUO_DFT_REAL) nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, static_cast<int>(NUO_DFT_PACK_56));
  nuo_dft_api_commit(h);
  std::vector<R> data(2 * n + 2, R(0.25));
  for (auto _ : s) {
    nuo_dft_api_compute_forward(h, data.data());
    benchmark::DoNotOptimize(data.data());
  }
  nuo_dft_api_free(&h);
}

void trig_args(benchmark::internal::Benchmark *b) {
  for (int64_t n : {64, 1000, 4096, 1 << 16, 1 << 20})
    for (int64_t kind = 0; kind <= 5; ++kind)
      for (int64_t dir : {0, 1}) b->Args({n, kind, dir});
  b->ArgNames({"n", "kind", "fwd"});
}
void fourier_args(benchmark::internal::Benchmark *b) {
  for (int64_t n : {64, 1000, 4096, 1 << 16, 1 << 20})
    for (int64_t domain : {NUO_DFT_REAL, NUO_DFT_COMPLEX}) b->Args({n, domain});
  b->ArgNames({"n", "domain"});
}

BENCHMARK(BM_Trig<double>)->Apply(trig_args);
BENCHMARK(BM_Trig<float>)->Apply(trig_args);
BENCHMARK(BM_Fourier<double>)->Apply(fourier_args);
BENCHMARK(BM_Fourier<float>)->Apply(fourier_args);

}  // namespace
