// Node runner and plain kernel groups of the single-precision batched engine,
// both directions.
//
// The runner (plain in-place group) switches on a transform node's radix
// class: a kernel radix (classes 1 to 20) is one in-place kernel over all
// vectors; a composite (class 21) runs vector by vector through a scratch
// copy taken from the scratch block's arena and addressed with the data's
// offsets (a first-level family-Y node whose sub-transform is a kernel radix
// runs in blocks of vectors through a dense copy instead, below): the plain
// out-of-place group computes the r sub-transforms of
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

// Bytes of the dense copy one block of the blocked composite form fills.
constexpr int64_t kBlockBytes = 32768;

// Blocked composite form of a first-level node of family Y whose
// sub-transform is a kernel radix: the vectors go in blocks of nv; for each
// digit j the kernel transforms digit j of all nv vectors into a dense copy
// (point p of vector v at p*nv + v), then the twiddled group combines each
// butterfly index across the block back into the data. Every line of data a
// step loads serves the block's vectors, and the dense copy keeps a block's
// points apart from the data's cache sets at power-of-two strides. Each
// vector's arithmetic is that of the vector-by-vector form.
template <int32_t B>
int64_t blocked_run(const nuo_dft_node_c *node, const nuo_dft_node_c *a, float *data, uint64_t *scratch,
                    int64_t index, int64_t count) {
  const nuo_dft_node_c *d = head(a, kList2), *pass = head(a, kList1);
  const int64_t n = wd(node, kLength), r = wd(a, kRadix), m = n / r;
  const int64_t s = wd(node, kInStride), step = wd(node, kInStep);
  // A block's copy stays within the owner's extent, which the work size holds.
  int64_t per = kBlockBytes / (8 * n);
  const int64_t fit = wd(a, kOwnerExtent) / n;
  if (per > fit) per = fit;
  if (per < 1) per = 1;
  const int64_t bytes = round256(8 * n * per);
  auto *copy = static_cast<float *>(nuo_dft_arena_take(scratch, static_cast<uint64_t>(bytes)));
  const nuo_dft_plain_run_c sub = nuo_dft_plain_c_members[wd(d, kClass) - 1].run[B];
  int64_t st = 0;
  for (int64_t v = 0; v < count && st == 0; v += per) {
    const int64_t nv = count - v < per ? count - v : per;
    float *x = data + 2 * (index + v * step);
    for (int64_t j = 0; j < r; ++j) sub(x + 2 * j * s, copy + 2 * j * m * nv, 2 * r * s, 2 * nv, 2 * step, 2, nv);
    const nuo_dft_tw_walk_c walk{m * nv, nv, 1, m * s, s, step, nv};
    st = (B ? nuo_dft_kgroup_tw_vec_c_b : nuo_dft_kgroup_tw_vec_c)(pass, x, copy, &walk);
  }
  nuo_dft_arena_give(scratch, copy, static_cast<uint64_t>(bytes));
  return st;
}

// Whether a composite node runs in the blocked form: a ready composite of a
// first-level family-Y node with a built pass and a kernel-radix sub-transform.
bool blocked_form(const nuo_dft_node_c *a) {
  if (a == nullptr || wd(a, kBuilt) != 1) return false;
  const nuo_dft_node_c *pass = head(a, kList1), *d = head(a, kList2);
  if (pass == nullptr || d == nullptr || pass->kind->kind != kPassY1) return false;
  return !unknown_class(wd(pass, kClass)) && wd(pass, kClass) <= 20 && !unknown_class(wd(d, kClass)) &&
         wd(d, kClass) <= 20;
}

template <int32_t B>
int64_t node_run(const nuo_dft_node_c *node, float *data, uint64_t *scratch, int64_t index, int64_t count) {
  const int64_t c = wd(node, kClass);
  if (unknown_class(c)) return 7;
  if (c <= 20) {
    nuo_dft_plain_c_members[c - 1].ip[B](node, data, scratch, index, count);
    return 0;
  }
  if (blocked_form(head(node, kList1))) return blocked_run<B>(node, head(node, kList1), data, scratch, index, count);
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
