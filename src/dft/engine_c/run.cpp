// Node runner and plain kernel groups of the single-precision batched engine,
// both directions.
//
// The runner (plain in-place group) switches on a transform node's radix
// class: a kernel radix (classes 1 to 20) is one in-place kernel over all
// vectors; a composite (class 21) runs vector by vector through a scratch
// copy taken from the scratch block's arena and addressed with the data's
// offsets (a first-level family-Y node whose sub-transform is a kernel radix
// or one composite level of them runs in blocks of vectors through dense
// copies instead, below): the plain out-of-place group computes the r
// sub-transforms of length m from the data into the copy, the twiddled
// out-of-place group combines them back into the data. The plain out-of-place group's own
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

// Bytes of the dense copy one block of the blocked composite form fills:
// 32 KiB (the copy stays in the first-level cache) where the sub-transforms
// are kernel radices; 128 KiB where they are one composite level more, whose
// own bodies and pass over the copy cost a call each per digit and block, so
// that fewer and wider blocks pay for themselves (measured: n = 216 at 64 and
// more vectors). The wide blocks hold whole 64-byte lines of every point
// (multiples of eight vectors), so that where the vectors lie side by side
// from a line's start no line of data is read by two blocks.
constexpr int64_t kBlockBytes = 32768;
constexpr int64_t kDeepBlockBytes = 131072;

bool kernel_radix(const nuo_dft_node_c *t) {
  return t != nullptr && !unknown_class(wd(t, kClass)) && wd(t, kClass) <= 20;
}

// The composite of a transform node when it is ready, its pass of the kind is
// a kernel radix and its sub-transform node exists; else null.
const nuo_dft_node_c *ready_composite(const nuo_dft_node_c *t, int32_t pass_kind) {
  const nuo_dft_node_c *a = head(t, kList1);
  if (a == nullptr || wd(a, kBuilt) != 1) return nullptr;
  const nuo_dft_node_c *pass = head(a, kList1);
  if (pass == nullptr || pass->kind->kind != pass_kind || !kernel_radix(pass)) return nullptr;
  return head(a, kList2) != nullptr ? a : nullptr;
}

// Whether the node runs in the blocked form: a first-level node of family Y
// whose sub-transform is a kernel radix or a composite of one deeper level of
// kernel radices, the roads holding the twiddled groups.
template <int32_t B>
bool blocked_form(const nuo_dft_node_c *t) {
  // The form calls the twiddled groups themselves: it stands aside when the
  // roads hold other groups (or none, which the vector-by-vector form
  // declines).
  if (nuo_dft_twiddle_roads.outplace[B] != (B ? nuo_dft_kgroup_tw_c_b : nuo_dft_kgroup_tw_c) ||
      nuo_dft_twiddle_roads.inplace[B] != (B ? nuo_dft_kgroup_tw_ip_c_b : nuo_dft_kgroup_tw_ip_c))
    return false;
  const nuo_dft_node_c *a = ready_composite(t, kPassY1);
  if (a == nullptr) return false;
  const nuo_dft_node_c *d = head(a, kList2);
  if (kernel_radix(d)) return true;
  if (wd(d, kClass) != 21) return false;
  const nuo_dft_node_c *a2 = ready_composite(d, kPassYip);
  return a2 != nullptr && kernel_radix(head(a2, kList2));
}

// The length-m transforms (node d) of nv vectors: point p of vector v from
// in + v*vi + p*si to out + p*so + v (complex floats). A composite d takes
// its sub-transforms digit by digit to their own places in out (point p of
// sub-transform j of vector v at (j*m' + p)*so + v) and combines them there,
// in place, across the vectors with its pass: butterfly p reads points p +
// j*m' and writes outputs p + k*m', the same cells, all reads of a vector's
// butterfly before its writes.
template <int32_t B>
int64_t sub_block(const nuo_dft_node_c *d, const float *in, int64_t si, int64_t vi, float *out, int64_t so,
                  int64_t nv) {
  if (wd(d, kClass) <= 20) {
    nuo_dft_plain_c_members[wd(d, kClass) - 1].run[B](in, out, 2 * si, 2 * so, 2 * vi, 2, nv);
    return 0;
  }
  const nuo_dft_node_c *a = head(d, kList1), *d2 = head(a, kList2), *pass = head(a, kList1);
  const int64_t r = wd(a, kRadix), m = wd(d, kLength) / r;
  const nuo_dft_plain_run_c run = nuo_dft_plain_c_members[wd(d2, kClass) - 1].run[B];
  for (int64_t j = 0; j < r; ++j) run(in + 2 * j * si, out + 2 * j * m * so, 2 * r * si, 2 * so, 2 * vi, 2, nv);
  const nuo_dft_tw_walk_c walk{m * so, so, 1, m * so, so, 1, nv};
  return (B ? nuo_dft_kgroup_tw_ip_vec_c_b : nuo_dft_kgroup_tw_ip_vec_c)(pass, out, out, &walk);
}

// Vectors per block: up to kBlockBytes of copy (kDeepBlockBytes, in
// multiples of eight, for a deeper level), the copy within the owner's
// extent, which the work size holds; 0 when not even one vector's copy fits
// (the node then runs vector by vector).
int64_t block_vectors(const nuo_dft_node_c *node) {
  const int64_t n = wd(node, kLength), work = round256(8 * wd(head(node, kList1), kOwnerExtent));
  const bool deep = wd(head(head(node, kList1), kList2), kClass) == 21;
  int64_t per = (deep ? kDeepBlockBytes : kBlockBytes) / (8 * n);
  if (deep && per >= 8) per = per / 8 * 8;
  if (per < 1) per = 1;
  while (per > 1 && round256(8 * n * per) > work) --per;
  return round256(8 * n * per) <= work ? per : 0;
}

// Blocked composite form: the vectors go in blocks of nv; for each digit j
// the sub-transforms of digit j of all nv vectors go into a dense copy
// (point p of vector v at p*nv + v), then the twiddled group combines each
// butterfly index across the block back into the data. Every line of data a
// step loads serves the block's vectors, and the dense copy keeps a block's
// points apart from the data's cache sets at power-of-two strides. A deeper
// level works in the copy itself, so the whole block is one copy and short
// batches fill their blocks. Each vector's arithmetic is that of the
// vector-by-vector form.
template <int32_t B>
int64_t blocked_run(const nuo_dft_node_c *node, int64_t per, float *data, uint64_t *scratch, int64_t index,
                    int64_t count) {
  const nuo_dft_node_c *a = head(node, kList1);
  const nuo_dft_node_c *d = head(a, kList2), *pass = head(a, kList1);
  const int64_t n = wd(node, kLength), r = wd(a, kRadix), m = n / r;
  const int64_t s = wd(node, kInStride), step = wd(node, kInStep);
  const int64_t bytes = round256(8 * n * per);
  auto *copy = static_cast<float *>(nuo_dft_arena_take(scratch, static_cast<uint64_t>(bytes)));
  int64_t st = 0;
  for (int64_t v = 0; v < count && st == 0; v += per) {
    const int64_t nv = count - v < per ? count - v : per;
    float *x = data + 2 * (index + v * step);
    for (int64_t j = 0; j < r && st == 0; ++j)
      st = sub_block<B>(d, x + 2 * j * s, r * s, step, copy + 2 * j * m * nv, nv, nv);
    const nuo_dft_tw_walk_c walk{m * nv, nv, 1, m * s, s, step, nv};
    if (st == 0) st = (B ? nuo_dft_kgroup_tw_vec_c_b : nuo_dft_kgroup_tw_vec_c)(pass, x, copy, &walk);
  }
  nuo_dft_arena_give(scratch, copy, static_cast<uint64_t>(bytes));
  return st;
}

template <int32_t B>
int64_t node_run(const nuo_dft_node_c *node, float *data, uint64_t *scratch, int64_t index, int64_t count) {
  const int64_t c = wd(node, kClass);
  if (unknown_class(c)) return 7;
  if (c <= 20) {
    nuo_dft_plain_c_members[c - 1].ip[B](node, data, scratch, index, count);
    return 0;
  }
  if (blocked_form<B>(node)) {
    const int64_t per = block_vectors(node);
    if (per > 0) return blocked_run<B>(node, per, data, scratch, index, count);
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
