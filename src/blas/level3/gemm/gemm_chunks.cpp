// Planning and running the chunks of a level-3 call (gemm_chunks.h).
#include "blas/level3/gemm/gemm_chunks.h"

#include "service/service.h"
#include "service/test_hooks.h"

namespace nuo::gemm {

// Multiply-adds each chunk must have before a call is split, the general
// multiply's bound: a team start must not make a small call slower.
constexpr double kMinWorkPerChunk = double(int64_t(1) << 21);

bool Chunks::get(nuo_int c, nuo_int *start, nuo_int *len) const {
  const nuo_int q = c / parts, i = c % parts;
  const nuo_int s0 = q * strip, w = n - s0 < strip ? n - s0 : strip;
  const nuo_int units = w / 8;
  nuo_int p = parts < units / 2 ? parts : units / 2;
  if (p < 1) p = 1;
  if (i >= p) return false;
  const nuo_int b0 = (units * i / p) * 8;
  const nuo_int b1 = i + 1 == p ? w : (units * (i + 1) / p) * 8;
  *start = s0 + b0;
  *len = b1 - b0;
  return true;
}

bool plan_chunks(nuo_int n, nuo_int strip, double work, Chunks *out) {
  const int32_t width = nuo_serv_parallel_width();
  if (width < 2 || n < 32) return false;
  int64_t per_chunk = int64_t(kMinWorkPerChunk);
  nuo_test_forced_gemm_split_work(&per_chunk);
  // Twice as many chunks as threads lets threads that run ahead take the
  // chunks of one the machine holds back; each chunk packs the operator's
  // blocks once more, about one copied element per multiply-add of one of
  // its columns.
  double most = work / double(per_chunk);
  if (most > 2.0 * width) most = 2.0 * width;
  if (strip <= 0 || strip > n) strip = n;
  const nuo_int strips = (n + strip - 1) / strip;
  nuo_int parts = nuo_int((most + double(strips) - 1.0) / double(strips));
  if (parts > strip / 16) parts = strip / 16;
  if (parts < 1) parts = 1;
  // Fewer chunks than threads that the work would keep busy (a tall, narrow
  // B): the call stays whole and its multiplies split themselves instead.
  const double busy = most < double(width) ? most : double(width);
  if (most < 2.0 || parts * strips < 2 || double(parts * strips) < busy) return false;
  *out = Chunks{n, strip, parts};
  return true;
}

bool plan_triangle_chunks(bool left, nuo_int m, nuo_int n, nuo_int strip_cols,
                          nuo_int strip_rows, double scale, Chunks *out) {
  const double work = 0.5 * scale * double(m) * double(n) * double(left ? m : n);
  return left ? plan_chunks(n, strip_cols, work, out) : plan_chunks(m, strip_rows, work, out);
}

void run_team(nuo_int chunks, void (*body)(int32_t, int32_t, void *), void *team) {
  nuo_serv_parallel_run_upto(int32_t(chunks < 1024 ? chunks : 1024), body, team);
}

}  // namespace nuo::gemm
