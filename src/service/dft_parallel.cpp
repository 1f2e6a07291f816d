// Parallel regions of the complex transform compute entries: the batch of
// transforms is cut into one contiguous share per thread and every share runs
// the serial body on its own thread with its own work buffer.
#include <omp.h>

#include "dft/backend/backend.h"
#include "dft/memory/memory.h"
#include "service/service.h"

namespace {

using OopBody = int32_t (*)(nuo_dft_descriptor *, void *, void *, int64_t, void *);
using IpBody = int32_t (*)(nuo_dft_descriptor *, void *, int64_t, void *);

constexpr int64_t kStackWork = 16384;

// Runs share i of n: transforms [lo, hi) of the batch.
template <class Run>
int32_t run_share(const nuo_dft_descriptor *d, int32_t i, int32_t n, void *given, Run run) {
  const int64_t h = d->transform_count;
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

template <class Run>
int32_t region(nuo_dft_descriptor *d, void *work, Run run) {
  const int64_t h = d->transform_count;
  int32_t n = d->threads;
  if (n > h) n = static_cast<int32_t>(h);
  if (n <= 1) return run(0, h, work);
  constexpr int32_t kMax = 256;
  if (n > kMax) n = kMax;
  int32_t statuses[kMax];
#pragma omp parallel num_threads(n)
  {
    // A region may get fewer threads than asked (nested regions): every share
    // still runs exactly once.
    const int32_t got = omp_get_num_threads();
    for (int32_t i = omp_get_thread_num(); i < n; i += got) statuses[i] = run_share(d, i, n, work, run);
  }
  for (int32_t i = 0; i < n; ++i)
    if (statuses[i] != 0) return statuses[i];
  return 0;
}

template <OopBody body, int64_t kElement>
int32_t parallel_oop(void *ctx, void *in, void *out, void *work) {
  nuo_dft_descriptor *d = *static_cast<nuo_dft_descriptor **>(ctx);
  const int64_t din = d->input_distance * kElement, dout = d->output_distance * kElement;
  return region(d, work, [&](int64_t lo, int64_t count, void *w) {
    return body(d, static_cast<char *>(in) + lo * din, static_cast<char *>(out) + lo * dout, count, w);
  });
}

template <IpBody body, int64_t kElement>
int32_t parallel_ip(void *ctx, void *data, void *work) {
  nuo_dft_descriptor *d = *static_cast<nuo_dft_descriptor **>(ctx);
  const int64_t dist = d->input_distance * kElement;
  return region(d, work, [&](int64_t lo, int64_t count, void *w) {
    return body(d, static_cast<char *>(data) + lo * dist, count, w);
  });
}

}  // namespace

extern "C" {

int32_t nuo_serv_dft_parallel_z(void *ctx, void *in, void *out, void *work) {
  return parallel_oop<nuo_dft_prim_run_fwd_z, 16>(ctx, in, out, work);
}
int32_t nuo_serv_dft_parallel_z_b(void *ctx, void *in, void *out, void *work) {
  return parallel_oop<nuo_dft_prim_run_bwd_z, 16>(ctx, in, out, work);
}
int32_t nuo_serv_dft_parallel_z_ip(void *ctx, void *data, void *work) {
  return parallel_ip<nuo_dft_prim_run_fwd_ip_z, 16>(ctx, data, work);
}
int32_t nuo_serv_dft_parallel_z_ip_b(void *ctx, void *data, void *work) {
  return parallel_ip<nuo_dft_prim_run_bwd_ip_z, 16>(ctx, data, work);
}
int32_t nuo_serv_dft_parallel_c(void *ctx, void *in, void *out, void *work) {
  return parallel_oop<nuo_dft_prim_run_fwd_c, 8>(ctx, in, out, work);
}
int32_t nuo_serv_dft_parallel_c_b(void *ctx, void *in, void *out, void *work) {
  return parallel_oop<nuo_dft_prim_run_bwd_c, 8>(ctx, in, out, work);
}
int32_t nuo_serv_dft_parallel_c_ip(void *ctx, void *data, void *work) {
  return parallel_ip<nuo_dft_prim_run_fwd_ip_c, 8>(ctx, data, work);
}
int32_t nuo_serv_dft_parallel_c_ip_b(void *ctx, void *data, void *work) {
  return parallel_ip<nuo_dft_prim_run_bwd_ip_c, 8>(ctx, data, work);
}

}  // extern "C"
