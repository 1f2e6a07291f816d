// Whole-transform routines of complex double lengths 2 to 64: ns per call of
// each routine (scale 0.5), beside the primitives callback on the same
// committed record, and rank-1 transforms through the public interface with
// the routine slots filled and cleared.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "dft/backend/backend.h"
#include "dft/codelets/whole_z.h"
#include "dft/descriptor/descriptor.h"
#include "nuo/nuo.h"

namespace {

void fill(std::vector<double> &x) {
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.37 * static_cast<double>(i) + 0.1);
}

nuo_dft_handle commit_length(int64_t n, bool in_place) {
  nuo_dft_handle h = nullptr;
  if (nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, n) != 0) return nullptr;
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(h, NUO_DFT_FORWARD_SCALE, 0.5);
  nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, 0.5);
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
  if (nuo_dft_api_commit(h) != 0) nuo_dft_api_free(&h);
  return h;
}

// Arguments: n, direction (0 forward, 1 backward), road (0 the routine, 1 the
// primitives callback).
void BM_WholeZ(benchmark::State &state) {
  const int64_t n = state.range(0);
  const bool backward = state.range(1) != 0, prim = state.range(2) != 0;
  nuo_dft_handle h = commit_length(n, false);
  if (h == nullptr) {
    state.SkipWithError("commit failed");
    return;
  }
  nuo_dft_vector_fn fn = prim ? (backward ? nuo_dft_zrt_compute_scaled : nuo_dft_zrt_compute_scaled_f)
                              : (backward ? nuo_dft_zsmall_table_bwd[n - 2] : nuo_dft_zsmall_table_fwd[n - 2]);
  std::vector<double> in(2 * n), out(2 * n);
  std::vector<double> work(static_cast<size_t>(h->work_bytes / 8 + 64));
  fill(in);
  for (auto _ : state) {
    fn(in.data(), out.data(), h, work.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  nuo_dft_api_free(&h);
}
BENCHMARK(BM_WholeZ)->ArgsProduct({benchmark::CreateDenseRange(2, 64, 1), {0, 1}, {0, 1}});

// Rank-1 forward transform of length n through the public interface; the
// second argument 1 clears the routine slots of n before the commit.
void BM_PublicRank1(benchmark::State &state) {
  const int64_t n = state.range(0);
  const bool cleared = state.range(1) != 0;
  nuo_dft_vector_fn keep_f = nuo_dft_roads.whole_z_forward[n], keep_b = nuo_dft_roads.whole_z_backward[n];
  if (cleared) nuo_dft_roads.whole_z_forward[n] = nuo_dft_roads.whole_z_backward[n] = nullptr;
  nuo_dft_handle h = commit_length(n, false);
  nuo_dft_roads.whole_z_forward[n] = keep_f;
  nuo_dft_roads.whole_z_backward[n] = keep_b;
  if (h == nullptr) {
    state.SkipWithError("commit failed");
    return;
  }
  std::vector<double> in(2 * n), out(2 * n);
  fill(in);
  for (auto _ : state) {
    nuo_dft_api_compute_forward(h, in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  nuo_dft_api_free(&h);
}
BENCHMARK(BM_PublicRank1)->ArgsProduct({{30, 45, 60}, {0, 1}});

}  // namespace
