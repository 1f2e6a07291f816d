// Two-stage composite forms: the entries of plan nodes whose length splits as
// n = r * m. The second child (an out-of-place node for length m, input r
// points apart) transforms the decimated sequences into m-point blocks; the
// first child (a twiddle stage of radix r) twiddles and combines the blocks.
// Per-vector forms (method class 20) run one vector at a time, per-digit
// forms (class 21) run each child call across all vectors. The direction
// comes from the children, so both sets share these four functions.
//
// The in-place forms stage the blocks in scratch from the run's arena,
// addressed with the data's own indices (the plan sizing admits only layouts
// with non-negative strides whose points lie below the node's extent), and
// give it back on every way out, failures included.
#include "dft/engine_z/engine.h"

using namespace nuo::dft::engz;

namespace {

const nuo_dft_stage_z *stage_of(const nuo_dft_arena_words *slot) {
  return reinterpret_cast<const nuo_dft_stage_z *>(slot->base[0]);
}
const nuo_dft_opnode_z *child_of(const nuo_dft_arena_words *slot) {
  return reinterpret_cast<const nuo_dft_opnode_z *>(slot->base[0]);
}

struct Scratch {
  uint64_t *arena;
  double *p;
  uint64_t bytes;
  Scratch(uint64_t *a, int64_t extent) : arena(a), bytes(static_cast<uint64_t>(ceil256(16 * extent))) {
    p = static_cast<double *>(nuo_dft_arena_take(arena, bytes));
  }
  ~Scratch() { nuo_dft_arena_give(arena, p, bytes); }
};

}  // namespace

extern "C" {

int64_t nuo_dft_twostage_inplace_vec_z(const nuo_dft_ipnode_z *ctx, double *data, uint64_t *arena, int64_t index,
                                       int64_t count) {
  const nuo_dft_stage_z *t = stage_of(ctx->first_child);
  const nuo_dft_opnode_z *u = child_of(ctx->second_child);
  const int64_t r = ctx->per_vector_factor;
  Scratch scratch(arena, ctx->extent);
  for (int64_t i = 0; i < count; ++i) {
    const int64_t p = index + i * ctx->group_step;
    int64_t st = u->entry(u, scratch.p, data, arena, p, r, p);
    if (st != 0) return st;
    st = t->kernel.op(t, data, scratch.p, arena, p, p);
    if (st != 0) return st;
  }
  return 0;
}

int64_t nuo_dft_twostage_inplace_digit_z(const nuo_dft_ipnode_z *ctx, double *data, uint64_t *arena,
                                         int64_t index, int64_t count) {
  const nuo_dft_stage_z *t = stage_of(ctx->first_child);
  const nuo_dft_opnode_z *u = child_of(ctx->second_child);
  const int64_t r = ctx->per_digit_factor, n = ctx->length, m = n / r, s = ctx->point_stride;
  Scratch scratch(arena, ctx->extent);
  for (int64_t j = 0; j < r; ++j) {
    const int64_t st = u->entry(u, scratch.p, data, arena, index + j * s, count, index + (j * s * n) / r);
    if (st != 0) return st;
  }
  for (int64_t k = 0; k < m; ++k) {
    const int64_t st = t->kernel.op1(t, data, scratch.p, arena, index + k * s, count, index + k * s, k);
    if (st != 0) return st;
  }
  return 0;
}

int64_t nuo_dft_twostage_outplace_vec_z(const nuo_dft_opnode_z *ctx, double *output, const double *input,
                                        uint64_t *arena, int64_t in_index, int64_t count, int64_t out_index) {
  const nuo_dft_stage_z *t = stage_of(ctx->first_child);
  const nuo_dft_opnode_z *u = child_of(ctx->second_child);
  const int64_t r = ctx->per_vector_factor;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t p = in_index + i * ctx->group_step, q = out_index + i * ctx->output_step;
    int64_t st = u->entry(u, output, input, arena, p, r, q);
    if (st != 0) return st;
    st = t->kernel.ip(t, output, arena, q);
    if (st != 0) return st;
  }
  return 0;
}

int64_t nuo_dft_twostage_outplace_digit_z(const nuo_dft_opnode_z *ctx, double *output, const double *input,
                                          uint64_t *arena, int64_t in_index, int64_t count, int64_t out_index) {
  const nuo_dft_stage_z *t = stage_of(ctx->first_child);
  const nuo_dft_opnode_z *u = child_of(ctx->second_child);
  const int64_t r = ctx->per_digit_factor, n = ctx->length, m = n / r;
  const int64_t s = ctx->point_stride, so = ctx->output_point_stride;
  for (int64_t j = 0; j < r; ++j) {
    const int64_t st = u->entry(u, output, input, arena, in_index + j * s, count, out_index + (j * so * n) / r);
    if (st != 0) return st;
  }
  for (int64_t k = 0; k < m; ++k) {
    const int64_t st = t->kernel.ip1(t, output, arena, out_index + k * so, count, k);
    if (st != 0) return st;
  }
  return 0;
}

}  // extern "C"
