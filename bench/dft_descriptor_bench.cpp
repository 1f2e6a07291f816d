// Cost of the descriptor life cycle: create, configure and free; copy; commit
// (list building and the walk) on a one-dimensional and a three-dimensional
// complex descriptor.
#include <benchmark/benchmark.h>

#include "dft/descriptor/descriptor.h"

namespace {

// Measures descriptor bookkeeping without computing a transform. accept is a method that takes any
// descriptor: it installs compute functions that only return 0, marks the descriptor committed and
// returns 0, so BM_Commit times the commit path and not a real method's setup.
int32_t accept(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  d->compute_forward = [](nuo_dft_descriptor *, void *, void *, void *, void *, uint64_t) { return int32_t{0}; };
  d->compute_backward = d->compute_forward;
  d->data_pointer_count = 1;
  d->status = NUO_DFT_COMMITTED;
  return 0;
}
const nuo_dft_method_record kAccept = {accept, nullptr};
// The null entry marks the end of the list.
const nuo_dft_method_record *const kList[] = {&kAccept, nullptr};

void BM_CreateConfigureFree(benchmark::State &state) {
  const int64_t lengths[3] = {64, 32, 16};
  const int32_t d = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    nuo_dft_descriptor *r = nullptr;
    nuo_dft_create_d_c_nd(&r, d, lengths, nullptr);
    nuo_dft_set_scale(r, 0.5, 5);
    nuo_dft_set_transform_count(r, 4);
    benchmark::DoNotOptimize(r);
    nuo_dft_free_descriptor(r);
  }
}
BENCHMARK(BM_CreateConfigureFree)->Arg(1)->Arg(3);

void BM_Copy(benchmark::State &state) {
  const int64_t lengths[3] = {64, 32, 16};
  nuo_dft_descriptor *r = nullptr;
  nuo_dft_create_d_c_nd(&r, 3, lengths, nullptr);
  for (auto _ : state) {
    nuo_dft_descriptor *c = nullptr;
    nuo_dft_copy_descriptor(r, &c);
    benchmark::DoNotOptimize(c);
    // Each copy is freed inside the loop, so the time covers copy and free together; r stays alive
    // as the source throughout.
    nuo_dft_free_descriptor(c);
  }
  nuo_dft_free_descriptor(r);
}
BENCHMARK(BM_Copy);

void BM_Commit(benchmark::State &state) {
  const int64_t lengths[3] = {64, 1, 16};
  const int32_t d = static_cast<int32_t>(state.range(0));
  nuo_dft_descriptor *r = nullptr;
  nuo_dft_create_d_c_nd(&r, d, lengths, nullptr);
  // Set after creation and before the first commit, so that kAccept is the method on offer; the
  // same descriptor is then committed again in each iteration.
  r->method_list = kList;
  for (auto _ : state) benchmark::DoNotOptimize(nuo_dft_commit(r));
  nuo_dft_free_descriptor(r);
}
BENCHMARK(BM_Commit)->Arg(1)->Arg(3);

}  // namespace
