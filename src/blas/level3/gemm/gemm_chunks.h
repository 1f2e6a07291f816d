// Chunks of a level-3 call for threads. A family whose columns (rows) of the
// result are independent (the left triangular multiply and solve and the
// left symmetric multiply by columns of B, their right forms by rows) shares
// a large call out over chunks of them: each chunk is one thread's own call
// of the family's one-thread drivers on those columns (rows), with buffers
// of its own and no team start inside. Every kernel on the way computes a
// column (row) the same way wherever it falls, as long as the grouping of
// columns (rows) into register blocks and the choice of path stay those of
// the one-thread call. So a chunk lies inside one strip of the one-thread
// driver (the columns or rows its outermost loop takes at once), starts on a
// multiple of eight from the strip's start and ends on one or at the strip's
// end, and is at least sixteen wide; a strip too narrow for that is one chunk.
//
// Internal header: included by the level-3 families.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

namespace nuo::gemm {

// The chunks of one call: `parts` per strip of `strip` over [0, n).
struct Chunks {
  nuo_int n, strip, parts;
  nuo_int count() const { return ((n + strip - 1) / strip) * parts; }
  // Chunk c as [*start, *start + *len); false when it is empty (a narrower
  // last strip holds fewer parts).
  bool get(nuo_int c, nuo_int *start, nuo_int *len) const;
};

// Plans the chunks of a call of `work` multiply-adds over n columns (rows)
// cut into strips of `strip` (<= 0: one strip), on the threads the service
// grants; false when the call stays on one thread.
bool plan_chunks(nuo_int n, nuo_int strip, double work, Chunks *out);

// The chunks of a triangular multiply or solve on B (m x n), the triangle of
// order m (left) or n (right): columns inside strips of `strip_cols` on the
// left, rows inside strips of `strip_rows` (<= 0: one strip) on the right;
// `scale` is what one multiply-add counts (four for complex).
bool plan_triangle_chunks(bool left, nuo_int m, nuo_int n, nuo_int strip_cols,
                          nuo_int strip_rows, double scale, Chunks *out);

// Runs the chunks on a team. Each thread builds a Worker(ctx, thread_index);
// thread 0, the caller, takes the buffers the caller already holds, the
// others their own, and a thread refused its buffers (ready() false) takes no
// chunk: the caller's thread does what is left, so every chunk is done.
template <class Worker>
struct ChunkTeam {
  const Chunks *chunks;
  const typename Worker::Ctx *ctx;
  nuo_int next;  // the next chunk to take, counted up atomically
  nuo_int take() { return __atomic_fetch_add(&next, 1, __ATOMIC_RELAXED); }
  static void body(int32_t index, int32_t, void *p) {
    auto *team = static_cast<ChunkTeam *>(p);
    Worker w(*team->ctx, index);
    if (!w.ready()) return;
    const nuo_int total = team->chunks->count();
    for (nuo_int c = team->take(); c < total; c = team->take()) {
      nuo_int start, len;
      if (team->chunks->get(c, &start, &len)) w.run(start, len);
    }
  }
};

void run_team(nuo_int chunks, void (*body)(int32_t, int32_t, void *), void *team);

template <class Worker>
void run_chunks(const Chunks &chunks, const typename Worker::Ctx &ctx) {
  ChunkTeam<Worker> team{&chunks, &ctx, 0};
  run_team(chunks.count(), ChunkTeam<Worker>::body, &team);
}

}  // namespace nuo::gemm
