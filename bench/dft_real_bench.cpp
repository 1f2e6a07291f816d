// Real transforms through the public interface beside the complex transform
// of the same length: one-dimensional n = 2^4 .. 2^22 (out of place, complex
// half spectrum) and two-dimensional 256^2 .. 2048^2, double and single.
// The default run keeps to n <= 2^16 and 256^2 .. 512^2; set
// NUO_BENCH_LONG=1 for the full ranges.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "nuo/nuo.h"

namespace {

bool long_run() { return std::getenv("NUO_BENCH_LONG") != nullptr; }

template <class T>
void run(benchmark::State &state, int32_t domain, int rank) {
  const int64_t n = state.range(0);
  const int64_t lengths[2] = {n, n};
  const int64_t total = rank == 1 ? n : n * n;
  nuo_dft_handle h = nullptr;
  nuo_dft_status st = sizeof(T) == 8 ? nuo_dft_api_create_d_md(&h, domain, rank, lengths)
                                     : nuo_dft_api_create_s_md(&h, domain, rank, lengths);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  if (domain == NUO_DFT_REAL) {
    nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
    if (rank == 2) {
      const int64_t is[3] = {0, n, 1}, os[3] = {0, n / 2 + 1, 1};
      nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, is);
      nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, os);
    }
  }
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
  if (st == 0) st = nuo_dft_api_commit(h);
  if (st != 0) {
    state.SkipWithError("commit failed");
    nuo_dft_api_free(&h);
    return;
  }
  std::vector<T> in(2 * total + 64), out(2 * total + 64);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<T>((i * 37 % 101) / 101.0 - 0.5);
  nuo_dft_api_compute_forward(h, in.data(), out.data());  // first touch of the output and work
  for (auto _ : state) {
    nuo_dft_api_compute_forward(h, in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["n"] = static_cast<double>(total);
  nuo_dft_api_free(&h);
}

void BM_Real1D_d(benchmark::State &s) { run<double>(s, NUO_DFT_REAL, 1); }
void BM_Complex1D_d(benchmark::State &s) { run<double>(s, NUO_DFT_COMPLEX, 1); }
void BM_Real1D_s(benchmark::State &s) { run<float>(s, NUO_DFT_REAL, 1); }
void BM_Complex1D_s(benchmark::State &s) { run<float>(s, NUO_DFT_COMPLEX, 1); }
void BM_Real2D_d(benchmark::State &s) { run<double>(s, NUO_DFT_REAL, 2); }
void BM_Complex2D_d(benchmark::State &s) { run<double>(s, NUO_DFT_COMPLEX, 2); }
void BM_Real2D_s(benchmark::State &s) { run<float>(s, NUO_DFT_REAL, 2); }
void BM_Complex2D_s(benchmark::State &s) { run<float>(s, NUO_DFT_COMPLEX, 2); }

void lengths_1d(benchmark::internal::Benchmark *b) {
  const int top = long_run() ? 22 : 16;
  for (int k = 4; k <= top; k += 2) b->Arg(int64_t{1} << k);
}
void lengths_2d(benchmark::internal::Benchmark *b) {
  const int top = long_run() ? 2048 : 512;
  for (int64_t n = 256; n <= top; n *= 2) b->Arg(n);
}

BENCHMARK(BM_Real1D_d)->Apply(lengths_1d);
BENCHMARK(BM_Complex1D_d)->Apply(lengths_1d);
BENCHMARK(BM_Real1D_s)->Apply(lengths_1d);
BENCHMARK(BM_Complex1D_s)->Apply(lengths_1d);
BENCHMARK(BM_Real2D_d)->Apply(lengths_2d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Complex2D_d)->Apply(lengths_2d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Real2D_s)->Apply(lengths_2d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Complex2D_s)->Apply(lengths_2d)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
