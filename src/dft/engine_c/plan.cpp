// Lifecycle of single-precision batched plans, both directions: the work size,
// create (layout test, exact block size, one allocation, root, the two part
// nodes and their subtrees), execute (a caller's scratch block as the run's
// arena, the part record's share of the batch through the runner), free, and
// the release of a descriptor's batch table.
//
// A plan transforms count vectors of length n in place: point k of vector v
// at v*distance + k*stride. The second part node's two family-Y transform
// nodes are what execute runs (the first for the leading parts, the second
// for the last); the first part node's subtree (the layout nodes with their
// families X, Y and Z) is built and released with the plan and must build
// for create to succeed.
//
// Plan block head: word 0 the arena top ((block rounded down to 16) + 272),
// word 1 the block's sized end, word 2 the highest top a take reached.
#include <initializer_list>

#include "dft/descriptor/descriptor.h"
#include "dft/engine_c/engine.h"

using namespace nuo::dft::engc;

namespace {

uint64_t arena_start(const void *block) { return (reinterpret_cast<uint64_t>(block) & ~uint64_t{15}) + kHeader; }

// The layouts plans serve: strides and distances of at least 1 whose vectors
// do not overlap (distance >= n*stride or stride >= count*distance; the
// runner's scratch copy is addressed with the data's offsets and spans the
// extent), count >= 0. Extent: count*distance when stride < distance, else
// n*stride; 7 when it does not fit 64 bits.
struct Layout {
  int64_t extent;
  int kind;  // 1 unit stride, 2 unit distance, 3 general
};
int32_t layout_of(int64_t n, int64_t a, int64_t s, int64_t count, Layout *l) {
  if (s < 1 || a < 1 || count < 0 || n < 2) return 7;
  int64_t ns = 0, ca = 0;
  const bool ns_fits = !__builtin_mul_overflow(n, s, &ns), ca_fits = !__builtin_mul_overflow(count, a, &ca);
  if (!((ns_fits && a >= ns) || (ca_fits && s >= ca))) return 7;
  const bool fits = s < a ? ca_fits : ns_fits;
  l->extent = s < a ? ca : ns;
  if (!fits || l->extent > (INT64_MAX - 4096) / 8) return 7;
  l->kind = s == 1 ? 1 : (a == 1 ? 2 : 3);
  return 0;
}

using SizeFn = int32_t (*)(int64_t, int64_t, int64_t, int64_t, int64_t *);

// The layout node's term: its transform nodes' sizes (or works) for the
// layout kind, plus the fixed amount of its records (sizes only).
int32_t layout_term(bool size, int64_t n, int64_t a, int64_t s, const Layout &l, int64_t *out) {
  const SizeFn x = size ? nuo_dft_node_size_x_c : nuo_dft_node_work_x_c;
  const SizeFn y = size ? nuo_dft_node_size_y_c : nuo_dft_node_work_y_c;
  const SizeFn z = size ? nuo_dft_node_size_z_c : nuo_dft_node_work_z_c;
  int64_t t1 = 0, t2 = 0;
  const int64_t e = l.extent;
  if (l.kind == 1) {
    if (z(n, e, a, 2 * a, &t1) != 0 || y(n, e, 1, a, &t2) != 0) return 7;
  } else if (l.kind == 2) {
    if (x(n, e, s, 2, &t1) != 0 || y(n, e, s, 1, &t2) != 0) return 7;
  } else if (y(n, e, s, a, &t1) != 0) {
    return 7;
  }
  if (size) {
    *out = t1 + t2 + (l.kind == 3 ? 1280 : 3328);
  } else {
    *out = t1 > t2 ? t1 : t2;
    if (*out < 0) *out = 0;
  }
  return 0;
}

int32_t plan_bytes(int64_t n, int64_t a, int64_t s, int64_t count, int64_t *bytes) {
  Layout l{};
  if (layout_of(n, a, s, count, &l) != 0) return 7;
  int64_t lay = 0, y = 0;
  if (layout_term(false, n, a, s, l, &lay) != 0) return 7;
  if (nuo_dft_node_work_y_c(n, l.extent, s, a, &y) != 0) return 7;
  const int64_t w = lay > y ? lay : y;
  *bytes = (w > 0 ? w : 0) + static_cast<int64_t>(kHeader);
  return 0;
}

// Releases a root's content and slot, then frees the block.
void release_plan(nuo_dft_node_c *root) {
  uint64_t *block = root->top;
  nuo_dft_plan_clear_c(root);
  nuo_dft_arena_give(block, root, kSlot);
  nuo_dft_mfree(block);
}

template <int32_t B>
int32_t create(void **out, int64_t n, int64_t a, int64_t s, int64_t count, BuildProbe *probe) {
  if (out == nullptr) return 3;
  Layout l{};
  if (layout_of(n, a, s, count, &l) != 0) return 7;
  int64_t lay = 0, y = 0;
  if (layout_term(true, n, a, s, l, &lay) != 0) return 7;
  if (nuo_dft_node_size_y_c(n, l.extent, s, a, &y) != 0) return 7;
  const int64_t bytes = 2 * lay + 2 * y + 6416;
  auto *block = static_cast<uint64_t *>(nuo_dft_malloc(static_cast<uint64_t>(bytes), 4096, nullptr));
  if (block == nullptr) return 1;
  const uint64_t start = arena_start(block);
  block[kTop] = start;
  block[kEnd] = reinterpret_cast<uint64_t>(block) + static_cast<uint64_t>(bytes);
  block[kHighWater] = start;
  // The root: its chains, the built flag, the plan's parameters.
  nuo_dft_node_c *root = make_node(B, block, kRoot);
  wd(root, kBuilt) = 1;
  wd(root, 6) = a, wd(root, 7) = n, wd(root, 8) = count, wd(root, 9) = s;
  // The two part nodes: 6 base offset, 7 n, 8 extent, 9 stride, 10
  // distance, 11 count.
  int64_t st = 0;
  for (const int list : {kList1, kList2}) {
    nuo_dft_node_c *pn = make_node(B, block, list == kList1 ? kPart1 : kPart2);
    wd(pn, 6) = 0, wd(pn, 7) = n, wd(pn, 8) = l.extent, wd(pn, 9) = s, wd(pn, 10) = a, wd(pn, 11) = count;
    pn = attach_node(root, list, pn);
    st = list == kList1 ? (B ? nuo_dft_part1_build_c_b : nuo_dft_part1_build_c)(pn)
                        : (B ? nuo_dft_part2_build_c_b : nuo_dft_part2_build_c)(pn);
    if (st != 0) break;
  }
  if (probe != nullptr) {
    probe->status = st != 0 ? 7 : 0;
    probe->end = bytes;
    probe->high_water = static_cast<int64_t>(block[kHighWater] - reinterpret_cast<uint64_t>(block));
    nuo_dft_plan_clear_c(root);
    nuo_dft_arena_give(block, root, kSlot);
    probe->top_restored = block[kTop] == start;
    nuo_dft_mfree(block);
    return probe->status;
  }
  if (st != 0) {
    release_plan(root);
    return 7;
  }
  *out = root;
  return 0;
}

template <int32_t B>
int32_t execute(void *data, nuo_dft_plan_part *part, const void *plan) {
  if (plan == nullptr || data == nullptr || part == nullptr || part->scratch == nullptr) return 3;
  if (part->parts < 1 || part->index < 0) return 3;
  auto *scratch = static_cast<uint64_t *>(part->scratch);
  scratch[0] = arena_start(scratch);
  const auto *root = static_cast<const nuo_dft_node_c *>(plan);
  // A plan runs in the direction that made it.
  if (root->kind != kind_table(B, kRoot) || wd(root, kBuilt) != 1) return 7;
  const nuo_dft_node_c *p2 = head(root, kList2);
  if (p2 == nullptr || wd(p2, kBuilt) != 1) return 7;
  const int64_t parts = part->parts, i = part->index, a = wd(root, 6), count = wd(root, 8);
  // One part (the chunk runners' case) needs no 64-bit division, which would
  // cost more than a short chunk's whole transform.
  const int64_t q = parts == 1 ? count : count / parts;
  const int64_t rest = parts == 1 ? 0 : count % parts;
  auto *x = static_cast<float *>(data);
  const auto run = B ? nuo_dft_node_run_c_b : nuo_dft_node_run_c;
  if (i <= parts - 2) return static_cast<int32_t>(run(head(p2, kList1), x, scratch, i * a * q, q));
  if (i == parts - 1)
    return static_cast<int32_t>(run(head(p2, kList2), x, scratch, (parts - 1) * a * q, q + rest));
  return 0;
}

}  // namespace

BuildProbe nuo::dft::engc::probe_build(int32_t backward, int64_t n, int64_t distance, int64_t stride,
                                       int64_t count) {
  BuildProbe probe{};
  void *plan = nullptr;
  probe.status = backward ? create<1>(&plan, n, distance, stride, count, &probe)
                          : create<0>(&plan, n, distance, stride, count, &probe);
  return probe;
}

extern "C" {

int32_t nuo_dft_plan_bytes_c(int64_t n, int64_t distance, int64_t stride, int64_t count, int64_t *bytes) {
  return plan_bytes(n, distance, stride, count, bytes);
}
int32_t nuo_dft_plan_bytes_c_b(int64_t n, int64_t distance, int64_t stride, int64_t count, int64_t *bytes) {
  return plan_bytes(n, distance, stride, count, bytes);
}
int32_t nuo_dft_plan_create_c(void **plan, int64_t n, int64_t distance, int64_t stride, int64_t count) {
  return create<0>(plan, n, distance, stride, count, nullptr);
}
int32_t nuo_dft_plan_create_c_b(void **plan, int64_t n, int64_t distance, int64_t stride, int64_t count) {
  return create<1>(plan, n, distance, stride, count, nullptr);
}
int32_t nuo_dft_plan_execute_c(void *data, nuo_dft_plan_part *part, const void *plan) {
  return execute<0>(data, part, plan);
}
int32_t nuo_dft_plan_execute_c_b(void *data, nuo_dft_plan_part *part, const void *plan) {
  return execute<1>(data, part, plan);
}

int64_t nuo_dft_plan_free_c(nuo_dft_plan_c *plan) {
  if (plan == nullptr) return 3;
  release_plan(plan);
  return 0;
}

void nuo_dft_batch_table_free(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  auto *table = static_cast<nuo_dft_batch_table *>(d->method_private);
  if (table != nullptr) {
    for (int k = 0; k <= 12; ++k) {
      if (table->forward[k] != nullptr) nuo_dft_plan_free_c(static_cast<nuo_dft_plan_c *>(table->forward[k]));
      if (table->backward[k] != nullptr) nuo_dft_plan_free_c(static_cast<nuo_dft_plan_c *>(table->backward[k]));
    }
    nuo_dft_mfree(table);
  }
  d->method_private = nullptr;
  d->owner_method = nullptr;
}

}  // extern "C"
