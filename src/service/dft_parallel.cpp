// Parallel regions of the complex transform compute entries: the batch of
// transforms is cut into one contiguous share per thread and every share runs
// the serial body on its own thread with its own work buffer. A single
// two-dimensional transform shares its vectors instead, one dimension after
// the other.
#include <omp.h>

#include "dft/backend/backend.h"
#include "dft/memory/memory.h"
#include "service/service.h"

namespace {

using OopBody = int32_t (*)(nuo_dft_descriptor *, void *, void *, int64_t, void *);
using IpBody = int32_t (*)(nuo_dft_descriptor *, void *, int64_t, void *);

constexpr int64_t kStackWork = 16384;

// Runs share i of n of h items: [lo, lo + count).
template <class Run>
int32_t run_share(const nuo_dft_descriptor *d, int64_t h, int32_t i, int32_t n, void *given, Run run) {
  const int64_t q = h / n, rem = h % n;
  const int64_t lo = i * q + (i < rem ? i : rem);
  const int64_t count = q + (i < rem ? 1 : 0);
  if (count == 0) return 0;
  const int64_t w = d->chain_work_bytes;
  if (i == 0 || w == 0) return run(lo, count, i == 0 ? given : nullptr);
  if (w < kStackWork) {
    alignas(4096) char area[kStackWork];
    return run(lo, count, area);
  }
  void *buf = nuo_dft_workspace_alloc(static_cast<uint64_t>(w), 4096, nullptr);
  if (buf == nullptr) return NUO_DFT_ERR_MEMORY;
  const int32_t st = run(lo, count, buf);
  nuo_dft_workspace_free(buf);
  return st;
}

// Shares h items among the descriptor's threads.
template <class Run>
int32_t region(nuo_dft_descriptor *d, int64_t h, void *work, Run run) {
  int32_t n = d->threads;
  if (n > h) n = static_cast<int32_t>(h);
  // One share, or a grant of one thread (inside a parallel region, a thread
  // limit of 1): the calling thread runs every item, with no region.
  if (nuo_serv_parallel_grant(n) <= 1) return run(0, h, work);
  constexpr int32_t kMax = 256;
  if (n > kMax) n = kMax;
  int32_t statuses[kMax];
  nuo_serv_region_opened();
#pragma omp parallel num_threads(n)
  {
    // A region may get fewer threads than asked (nested regions): every share
    // still runs exactly once.
    const int32_t got = omp_get_num_threads();
    for (int32_t i = omp_get_thread_num(); i < n; i += got) statuses[i] = run_share(d, h, i, n, work, run);
  }
  for (int32_t i = 0; i < n; ++i)
    if (statuses[i] != 0) return statuses[i];
  return 0;
}

// One two-dimensional transform: every thread transforms its share of the
// vectors along the first dimension, then, once all have finished, its share
// along the second.
int32_t single_rank2(nuo_dft_descriptor *d, void *in, void *out, bool forward, bool in_place, void *work) {
  using namespace nuo::dft::zrt;
  const Rank2Job j = rank2_job(d, in, out, forward, in_place);
  const int32_t st =
      region(d, j.nb, work, [&](int64_t lo, int64_t count, void *w) { return rank2_phase_a(j, lo, count, w); });
  if (st != 0) return st;
  return region(d, d->length, work, [&](int64_t lo, int64_t count, void *w) { return rank2_phase_b(j, lo, count, w); });
}

bool one_rank2(const nuo_dft_descriptor *d) {
  return d->transform_count == 1 && d->rank == 2 && d->threads > 1 && d->complex_storage != NUO_DFT_REAL_REAL &&
         d->next_record != nullptr;
}

template <OopBody body, int64_t kElement, bool kForward>
int32_t parallel_oop(void *ctx, void *in, void *out, void *work) {
  nuo_dft_descriptor *d = *static_cast<nuo_dft_descriptor **>(ctx);
  if (one_rank2(d)) return single_rank2(d, in, out, kForward, false, work);
  const int64_t din = d->input_distance * kElement, dout = d->output_distance * kElement;
  return region(d, d->transform_count, work, [&](int64_t lo, int64_t count, void *w) {
    return body(d, static_cast<char *>(in) + lo * din, static_cast<char *>(out) + lo * dout, count, w);
  });
}

template <IpBody body, int64_t kElement, bool kForward>
int32_t parallel_ip(void *ctx, void *data, void *work) {
  nuo_dft_descriptor *d = *static_cast<nuo_dft_descriptor **>(ctx);
  if (one_rank2(d)) return single_rank2(d, data, data, kForward, true, work);
  const int64_t dist = d->input_distance * kElement;
  return region(d, d->transform_count, work, [&](int64_t lo, int64_t count, void *w) {
    return body(d, static_cast<char *>(data) + lo * dist, count, w);
  });
}

}  // namespace

extern "C" {

int32_t nuo_serv_dft_parallel_z(void *ctx, void *in, void *out, void *work) {
  return parallel_oop<nuo_dft_prim_run_fwd_z, 16, true>(ctx, in, out, work);
}
int32_t nuo_serv_dft_parallel_z_b(void *ctx, void *in, void *out, void *work) {
  return parallel_oop<nuo_dft_prim_run_bwd_z, 16, false>(ctx, in, out, work);
}
int32_t nuo_serv_dft_parallel_z_ip(void *ctx, void *data, void *work) {
  return parallel_ip<nuo_dft_prim_run_fwd_ip_z, 16, true>(ctx, data, work);
}
int32_t nuo_serv_dft_parallel_z_ip_b(void *ctx, void *data, void *work) {
  return parallel_ip<nuo_dft_prim_run_bwd_ip_z, 16, false>(ctx, data, work);
}
int32_t nuo_serv_dft_parallel_c(void *ctx, void *in, void *out, void *work) {
  return parallel_oop<nuo_dft_prim_run_fwd_c, 8, true>(ctx, in, out, work);
}
int32_t nuo_serv_dft_parallel_c_b(void *ctx, void *in, void *out, void *work) {
  return parallel_oop<nuo_dft_prim_run_bwd_c, 8, false>(ctx, in, out, work);
}
int32_t nuo_serv_dft_parallel_c_ip(void *ctx, void *data, void *work) {
  return parallel_ip<nuo_dft_prim_run_fwd_ip_c, 8, true>(ctx, data, work);
}
int32_t nuo_serv_dft_parallel_c_ip_b(void *ctx, void *data, void *work) {
  return parallel_ip<nuo_dft_prim_run_bwd_ip_c, 8, false>(ctx, data, work);
}

}  // extern "C"
