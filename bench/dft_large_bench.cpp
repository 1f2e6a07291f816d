// Large-length complex transforms beside the primitives' transform of the
// same length, one thread, N = 2^22 in both precisions: the plan set up
// directly on a record (mode 0 out of place and in place, mode 1 out of place
// and in place) against nuo_zrt_dft_fwd_c_d / _c_s out of place.
//
// Counter: rate = 5 N log2 N / t (flop/s of the radix-2 count). Compare the
// large path's rate with the primitives' rate of the same precision in the
// same run.
//
// BM_PublicLarge27 runs the public interface at 2^27 complex double in place
// (the first power of two the primitives refuse): 2 GiB of data plus a 2 GiB
// work matrix. It is registered only when NUO_BENCH_LARGE_PUBLIC=1 is set.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dft/methods/large.h"
#include "dft/primitives/fft_primitives.h"
#include "nuo/nuo.h"
#include "service/service.h"

namespace {

constexpr int64_t kN = int64_t{1} << 22;

template <class T>
struct Prec;
template <>
struct Prec<double> {
  static int32_t init(void **h, int64_t n) { return nuo_zrt_dft_init_c_d(h, static_cast<int32_t>(n), 8, 0, 0); }
  static int32_t bufsize(const void *h, int32_t *b) { return nuo_zrt_dft_bufsize_c_d(h, b); }
  static int32_t fwd(const double *x, double *y, const void *h, void *w) { return nuo_zrt_dft_fwd_c_d(x, y, h, w); }
  static void free(void *h) { nuo_zrt_dft_free_c_d(h); }
  static int32_t create(nuo_dft_descriptor **d, int64_t n) { return nuo_dft_create_d_c_1d(d, n, nullptr); }
  static constexpr auto setup = nuo_dft_large_setup_z;
  static constexpr auto large_fwd = nuo_dft_large_fwd_z;
};
template <>
struct Prec<float> {
  static int32_t init(void **h, int64_t n) { return nuo_zrt_dft_init_c_s(h, static_cast<int32_t>(n), 8, 0, 0); }
  static int32_t bufsize(const void *h, int32_t *b) { return nuo_zrt_dft_bufsize_c_s(h, b); }
  static int32_t fwd(const float *x, float *y, const void *h, void *w) { return nuo_zrt_dft_fwd_c_s(x, y, h, w); }
  static void free(void *h) { nuo_zrt_dft_free_c_s(h); }
  static int32_t create(nuo_dft_descriptor **d, int64_t n) { return nuo_dft_create_s_c_1d(d, n, nullptr); }
  static constexpr auto setup = nuo_dft_large_setup_c;
  static constexpr auto large_fwd = nuo_dft_large_fwd_c;
};

template <class T>
struct Data {
  T *x, *y;
  explicit Data(int64_t n) {
    x = static_cast<T *>(nuo_serv_malloc(2 * n * sizeof(T), 4096));
    y = static_cast<T *>(nuo_serv_malloc(2 * n * sizeof(T), 4096));
    for (int64_t i = 0; i < 2 * n; ++i) x[i] = T((i * 7919) % 1000) * T(1e-3) - T(0.5);
    std::memset(y, 0, 2 * n * sizeof(T));
  }
  ~Data() {
    nuo_serv_free(x);
    nuo_serv_free(y);
  }
};

void set_rate(benchmark::State &state, int64_t n) {
  state.counters["rate"] = benchmark::Counter(5.0 * double(n) * std::log2(double(n)),
                                              benchmark::Counter::kIsIterationInvariantRate);
}

template <class T>
void BM_Primitives(benchmark::State &state) {
  void *h = nullptr;
  if (Prec<T>::init(&h, kN) != 0) return state.SkipWithError("init failed");
  int32_t bytes = 0;
  Prec<T>::bufsize(h, &bytes);
  void *work = bytes > 0 ? nuo_serv_malloc(bytes, 4096) : nullptr;
  Data<T> d(kN);
  for (auto _ : state) {
    Prec<T>::fwd(d.x, d.y, h, work);
    benchmark::ClobberMemory();
  }
  set_rate(state, kN);
  nuo_serv_free(work);
  Prec<T>::free(h);
}

// range(0): mode (0 work matrix, 1 without); range(1): 1 in place.
template <class T>
void BM_Large(benchmark::State &state) {
  const bool avoid = state.range(0) == 1, in_place = state.range(1) == 1;
  nuo_dft_descriptor *r = nullptr;
  Prec<T>::create(&r, kN);
  r->length = kN;
  r->length_log2 = 22;
  r->placement = in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE;
  r->workspace = avoid ? NUO_DFT_WORKSPACE_AVOID : NUO_DFT_WORKSPACE_ALLOW;
  r->committed_forward_scale = r->committed_backward_scale = 1.0;
  r->forward_scale_f = r->backward_scale_f = 1.0f;
  if (Prec<T>::setup(r, r) != 0) {
    r->destroy(r);
    return state.SkipWithError("setup failed");
  }
  Data<T> d(kN);
  for (auto _ : state) {
    Prec<T>::large_fwd(d.x, in_place ? d.x : d.y, r, nullptr);
    benchmark::ClobberMemory();
  }
  set_rate(state, kN);
  r->destroy(r);
}

void BM_PublicLarge27(benchmark::State &state) {
  const int64_t n = int64_t{1} << 27;
  nuo_dft_handle h = nullptr;
  nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, n);
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
  if (nuo_dft_api_commit(h) != 0) {
    nuo_dft_api_free(&h);
    return state.SkipWithError("commit failed");
  }
  state.SetLabel(h->large_plan != nullptr ? "large path" : "other path");
  double *x = static_cast<double *>(nuo_serv_malloc(2 * n * sizeof(double), 4096));
  for (int64_t i = 0; i < 2 * n; ++i) x[i] = double((i * 7919) % 1000) * 1e-3 - 0.5;
  for (auto _ : state) {
    if (nuo_dft_api_compute_forward(h, x) != 0) state.SkipWithError("compute failed");
    benchmark::ClobberMemory();
  }
  set_rate(state, n);
  nuo_serv_free(x);
  nuo_dft_api_free(&h);
}

BENCHMARK_TEMPLATE(BM_Primitives, double)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Large, double)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Primitives, float)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Large, float)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

const bool g_public = [] {
  const char *v = std::getenv("NUO_BENCH_LARGE_PUBLIC");
  if (v != nullptr && std::strcmp(v, "1") == 0)
    benchmark::RegisterBenchmark("BM_PublicLarge27", BM_PublicLarge27)->Iterations(2)->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace
