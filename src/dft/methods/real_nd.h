// What the two- and three-dimensional real methods share: the precision
// traits (element sizes, the one-dimensional creators, the 2-D gather and
// scatter of staged vectors), child calls, the building of one child, the
// column range of a share of column groups, and the size test of the gates.
// Included by real_2d.cpp and real_3d.cpp only. Internal header: not installed.
#pragma once

#include <cstdint>
#include <cstring>

#include "dft/methods/protocol.h"
#include "dft/movement/movement.h"

namespace nuo::dft::methods {

struct RealPrecD {
  using Real = double;
  static constexpr int64_t kReal = 8, kComplex = 16;
  static constexpr nuo_dft_child_creator create_real = nuo_dft_create_d_r_1d;
  static constexpr nuo_dft_child_creator create_complex = nuo_dft_create_d_c_1d;
  static void gather(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc) {
    nuo_dft_gather2d_z(m, n, dst, ld, src, inc, 1);
  }
  static void scatter(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc) {
    nuo_dft_scatter2d_z(m, n, src, ld, dst, inc, 1);
  }
};
struct RealPrecS {
  using Real = float;
  static constexpr int64_t kReal = 4, kComplex = 8;
  static constexpr nuo_dft_child_creator create_real = nuo_dft_create_s_r_1d;
  static constexpr nuo_dft_child_creator create_complex = nuo_dft_create_s_c_1d;
  static void gather(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc) {
    nuo_dft_gather2d_c(m, n, dst, ld, src, inc, 1);
  }
  static void scatter(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc) {
    nuo_dft_scatter2d_c(m, n, src, ld, dst, inc, 1);
  }
};

// Work buffers below this size live in the caller's frame.
constexpr int64_t kRealFrameBytes = 16384;

inline char *at(void *base, int64_t elements, int64_t element_bytes) {
  return static_cast<char *>(base) + elements * element_bytes;
}
inline int32_t run_forward(nuo_dft_descriptor *c, void *a, void *b) {
  return c->compute_forward(c, a, b, nullptr, nullptr, 0);
}
inline int32_t run_backward(nuo_dft_descriptor *c, void *a, void *b) {
  return c->compute_backward(c, a, b, nullptr, nullptr, 0);
}

// Bases of a compute call: the input offset counts elements of the input
// side, the output offset those of the output side (reals on the real
// side, complex values on the other); in place the output is the input.
template <class Tr>
void real_bases(const nuo_dft_descriptor *d, void *a, void *b, bool forward, void **in, void **out) {
  const int64_t in_bytes = forward ? Tr::kReal : Tr::kComplex, out_bytes = forward ? Tr::kComplex : Tr::kReal;
  *in = at(a, d->input_offset, in_bytes);
  *out = d->placement == NUO_DFT_INPLACE || b == nullptr ? *in : at(b, d->output_offset, out_bytes);
}

// One child: its creator (real or complex), the storage fields written
// before it is named, the parent scales it applies, its strides (the input
// and output strides may differ), transforms, distance and placement.
struct RealChild {
  const char *name;  // up to 10 characters; zero bytes fill the rest
  bool real;
  int64_t length;
  uint32_t ce_storage, packed;  // 0: the creator's
  int32_t scales;               // NUO_DFT_CHILD_*_SCALE bits
  int64_t in_stride, out_stride, transforms, distance;
  uint32_t placement;
};

// Creates the child into *slot with the given context, writes its fields
// and configures and commits it like every child (thread limit 1). The
// first nonzero status is returned; the slot keeps a created child.
template <class Tr>
int32_t build_real_child(const nuo_dft_descriptor *parent, nuo_dft_descriptor **slot, const RealChild &r,
                         nuo_dft_context *context) {
  int32_t st = (r.real ? Tr::create_real : Tr::create_complex)(slot, r.length, context);
  if (st != 0) return st;
  nuo_dft_descriptor *c = *slot;
  if (r.ce_storage != 0) c->conjugate_even_storage = r.ce_storage;
  if (r.packed != 0) c->packed_format = r.packed;
  if (r.scales & NUO_DFT_CHILD_FORWARD_SCALE) c->user_forward_scale = parent->user_forward_scale;
  if (r.scales & NUO_DFT_CHILD_BACKWARD_SCALE) c->user_backward_scale = parent->user_backward_scale;
  char name[NUO_DFT_NAME_LENGTH] = {};
  std::memcpy(name, r.name, std::strlen(r.name));
  const nuo_dft_interface_table *f = c->interface;
  const int64_t in[2] = {0, r.in_stride}, out[2] = {0, r.out_stride};
  st = f->set_name(c, name, NUO_DFT_NAME_LENGTH, ' ');
  if (st == 0) st = f->set_input_strides(c, in);
  if (st == 0) st = f->set_output_strides(c, out);
  if (st == 0) st = f->set_transform_count(c, r.transforms);
  if (st == 0) st = f->set_input_distance(c, r.distance);
  if (st == 0) st = f->set_output_distance(c, r.distance);
  if (st != 0) return st;
  c->thread_limit = 1;
  c->placement = r.placement;
  return f->commit(c);
}

// The column range [first, end) of a share of groups of `group` columns
// among n columns: the last group is cut at n.
inline void column_range(nuo_dft_share sh, int64_t group, int64_t n, int64_t *first, int64_t *end) {
  const int64_t f = group * sh.first;
  int64_t count = group * sh.count;
  const int64_t tail = n % group;
  if (tail != 0 && f + count > n) {
    count -= group - tail;
    if (count < 0) count = 0;
  }
  *first = f;
  *end = f + count;
}

// Whether a descriptor of rank `rank` has more than `limit` elements.
inline bool more_elements_than(const nuo_dft_descriptor *d, int32_t rank, uint64_t limit) {
  uint64_t room = limit;  // elements still allowed after the lengths seen so far
  for (int32_t k = 0; k < rank; ++k) {
    const uint64_t n = static_cast<uint64_t>(d->committed_dims.entries[k].n);
    if (n == 0 || n > room) return true;
    room /= n;
  }
  return false;
}

// Gates: one transform in one batch entry, and a descriptor of the method's
// rank with more than `limit` elements (other ranks pass to the method's
// own tests, which decline them); asked for one thread, at most
// `one_thread_limit` elements.
inline bool real_gate_ok(const nuo_dft_descriptor *d, int32_t rank, uint64_t limit,
                         uint64_t one_thread_limit = UINT64_MAX) {
  if (d->committed_batch.count != 1 || d->committed_batch.entries == nullptr) return false;
  if (d->rank != rank || d->committed_dims.entries == nullptr) return true;
  if (!more_elements_than(d, rank, limit)) return false;
  return d->threads > 1 || !more_elements_than(d, rank, one_thread_limit);
}

}  // namespace nuo::dft::methods
