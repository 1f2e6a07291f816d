// Node runner and plain kernel groups of the single-precision batched engine,
// both directions.
//
// The runner (plain in-place group) switches on a transform node's radix
// class: a kernel radix (classes 1 to 20) is one in-place kernel over all
// vectors; a composite (class 21) runs vector by vector through a scratch
// copy taken from the scratch block's arena and addressed with the data's
// offsets: the plain out-of-place group computes the r sub-transforms of
// length m from the data into the copy, the twiddled out-of-place group
// combines them back into the data. The plain out-of-place group's own
// composite case recurses on the sub-transforms and combines with the
// twiddled in-place group on its output. Classes outside 1 to 21 give 7 with
// nothing touched, as does a composite that is not ready or whose twiddled
// group is not built.
#include "dft/codelets/plain_c.h"
#include "dft/engine_c/engine.h"

using namespace nuo::dft::engc;

namespace {

bool unknown_class(int64_t c) { return static_cast<uint64_t>(c - 1) > 20; }

template <int32_t B>
int64_t plain_group(const nuo_dft_node_c *node, float *out, const float *in, uint64_t *scratch, int64_t in_index,
                    int64_t count, int64_t out_index) {
  const int64_t c = wd(node, kClass);
  if (unknown_class(c)) return 7;
  if (c <= 20) {
    nuo_dft_plain_c_members[c - 1].op[B](node, out, in, scratch, in_index, count, out_index);
    return 0;
  }
  for (int64_t i = 0; i < count; ++i) {
    const nuo_dft_node_c *a = head(node, kList1);
    if (a == nullptr || wd(a, kBuilt) != 1) return 7;
    const nuo_dft_kgroup_tw_ip_c_fn tw = nuo_dft_twiddle_roads.inplace[B];
    if (tw == nullptr) return 7;
    const int64_t o = out_index + i * wd(node, kOutStep);
    int64_t st = plain_group<B>(head(a, kList2), out, in, scratch, in_index + i * wd(node, kInStep), wd(a, kRadix), o);
    if (st != 0) return st;
    st = tw(head(a, kList1), out, scratch, o);
    if (st != 0) return st;
  }
  return 0;
}

template <int32_t B>
int64_t node_run(const nuo_dft_node_c *node, float *data, uint64_t *scratch, int64_t index, int64_t count) {
  const int64_t c = wd(node, kClass);
  if (unknown_class(c)) return 7;
  if (c <= 20) {
    nuo_dft_plain_c_members[c - 1].ip[B](node, data, scratch, index, count);
    return 0;
  }
  for (int64_t v = 0; v < count; ++v) {
    const int64_t off = index + v * wd(node, kInStep);
    const nuo_dft_node_c *a = head(node, kList1);
    if (a == nullptr || wd(a, kBuilt) != 1) return 7;
    const nuo_dft_kgroup_tw_c_fn tw = nuo_dft_twiddle_roads.outplace[B];
    if (tw == nullptr) return 7;
    const int64_t bytes = round256(8 * wd(a, kOwnerExtent));
    auto *copy = static_cast<float *>(nuo_dft_arena_take(scratch, static_cast<uint64_t>(bytes)));
    int64_t st = plain_group<B>(head(a, kList2), copy, data, scratch, off, wd(a, kRadix), off);
    if (st != 0) return st;
    st = tw(head(a, kList1), data, copy, scratch, off, off);
    if (st != 0) return st;
    nuo_dft_arena_give(scratch, copy, static_cast<uint64_t>(bytes));
  }
  return 0;
}

}  // namespace

extern "C" {

int64_t nuo_dft_node_run_c(const nuo_dft_node_c *node, float *data, uint64_t *scratch, int64_t index,
                           int64_t count) {
  return node_run<0>(node, data, scratch, index, count);
}
int64_t nuo_dft_node_run_c_b(const nuo_dft_node_c *node, float *data, uint64_t *scratch, int64_t index,
                             int64_t count) {
  return node_run<1>(node, data, scratch, index, count);
}
int64_t nuo_dft_kgroup_plain_c(const nuo_dft_node_c *node, float *out, const float *in, uint64_t *scratch,
                               int64_t in_index, int64_t count, int64_t out_index) {
  return plain_group<0>(node, out, in, scratch, in_index, count, out_index);
}
int64_t nuo_dft_kgroup_plain_c_b(const nuo_dft_node_c *node, float *out, const float *in, uint64_t *scratch,
                                 int64_t in_index, int64_t count, int64_t out_index) {
  return plain_group<1>(node, out, in, scratch, in_index, count, out_index);
}

}  // extern "C"
