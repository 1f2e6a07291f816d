// Twiddled kernel groups of the single-precision batched engine, both
// directions: group 1 (out of place, the first-level passes of family Y) and
// group 4 (in place, the deeper passes), and both walked across several
// vectors per butterfly index from one buffer to another (the runner's
// blocked composite form).
//
// A butterfly of radix r loads its points two per register in the order of
// its slot table (slots_c.h), multiplies each register by its 32-byte slot as
// x*W0 + swap(x)*W1 (each half by its own factor; the unused half of a
// one-point slot never reaches a result), and leaves the twiddled points in
// a block buffer, point by point; points without a slot (point 0 of the
// Rader radices) are copied as loaded. The twiddle regions are read strictly
// forward, A advancing by SA and B by SB per butterfly. When the block is
// full, the generated plain body of the radix (plain_c.h) transforms its
// butterflies from the buffer to their output places, two side by side at a
// time where the output step is one complex value. All points of a butterfly are read before any
// of its results is written, so the in-place group may write over its input.
#include <emmintrin.h>

#include <array>
#include <utility>

#include "dft/codelets/frame_c4.h"
#include "dft/codelets/slots_c.h"
#include "dft/engine_c/engine.h"

using namespace nuo::dft::engc;
namespace c4 = nuo::dft::c4;

namespace {

// Floats of the block buffer: 8 KiB, 8 butterflies of radix 128.
constexpr int64_t kBufferFloats = 2048;

template <int G, int B, int C>
constexpr const c4::Slots &slots() {
  return c4::kSlots[G][B][C - 1];
}

// Whether point 0 has a slot (it has none in radices 3, 5, 7, 11 and 13).
template <int G, int B, int C>
constexpr bool zero_has_slot() {
  const c4::Slots &s = slots<G, B, C>();
  for (int i = 0; i < s.na + s.nb; ++i)
    if (s.s[i].lo == 0 || s.s[i].hi == 0) return true;
  return false;
}

// The block buffer holds its butterflies point by point: point j of
// butterfly b at buf + j*bs + 2*b (floats, bs = 2*per), so that the plain body
// reads the butterflies as vectors side by side.
template <int G, int B, int C, int I, int64_t bs>
NUO_C4_INLINE void twiddle_slot(const float *in, int64_t si, const float *ta, const float *tb, float *buf) {
  constexpr c4::Slot sl = slots<G, B, C>().s[I];
  constexpr int na = slots<G, B, C>().na;
  const float *w = I < na ? ta + 8 * I : tb + 8 * (I - na);
  const __m128 x = sl.hi < 0 ? c4::ld1(in + sl.lo * si) : c4::ld2(in + sl.lo * si, in + sl.hi * si);
  const __m128 p = _mm_mul_ps(x, _mm_load_ps(w));
  const __m128 q = _mm_mul_ps(_mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 3, 0, 1)), _mm_load_ps(w + 4));
  const __m128 y = _mm_add_ps(p, q);
  c4::stl(buf + sl.lo * bs, y);
  if constexpr (sl.hi >= 0) c4::sth(buf + sl.hi * bs, y);
}

template <int G, int B, int C, int64_t bs, int... I>
NUO_C4_INLINE void twiddle_one(const float *in, int64_t si, const float *ta, const float *tb, float *buf,
                               std::integer_sequence<int, I...>) {
  if constexpr (!zero_has_slot<G, B, C>()) c4::stl(buf, c4::ld1(in));
  (twiddle_slot<G, B, C, I, bs>(in, si, ta, tb, buf), ...);
}

// m butterflies: butterfly i reads point j at in + i*ai + j*si and writes
// result k at out + i*ao + k*so (floats); its slots at t + i*SA (region A)
// and t + round_up(m*SA, 256) + i*SB (region B).
template <int G, int B, int C>
void butterflies(const float *t, const float *in, float *out, int64_t si, int64_t so, int64_t ai, int64_t ao,
                 int64_t m) {
  constexpr const c4::Slots &s = slots<G, B, C>();
  constexpr int64_t r = s.radix, per = kBufferFloats / (2 * r);
  const float *ta = t, *tb = t + round256(m * s.sa) / 4;
  alignas(16) float buf[kBufferFloats];
  const nuo_dft_plain_run_c run = nuo_dft_plain_c_members[C - 1].run[B];
  for (int64_t i = 0; i < m;) {
    const int64_t nb = m - i < per ? m - i : per;
    for (int64_t b = 0; b < nb; ++b, in += ai, ta += s.sa / 4, tb += s.sb / 4)
      twiddle_one<G, B, C, 2 * per>(in, si, ta, tb, buf + 2 * b, std::make_integer_sequence<int, s.na + s.nb>{});
    run(buf, out, 2 * per, so, 2, ao, nb);
    out += nb * ao;
    i += nb;
  }
}

// The same butterflies over several vectors: butterfly i of vector v reads
// point j at in + i*ai + v*vi + j*si and writes result k at out + i*ao + v*vo
// + k*so; the vectors of one butterfly index share its slots, so each vector's
// arithmetic is that of the one-vector walk above, bit for bit.
template <int G, int B, int C>
void butterflies_across(const float *t, const float *in, float *out, const nuo_dft_tw_walk_c &w, int64_t m) {
  constexpr const c4::Slots &s = slots<G, B, C>();
  constexpr int64_t r = s.radix, per = kBufferFloats / (2 * r);
  const int64_t si = 2 * w.in_stride, so = 2 * w.out_stride, vi = 2 * w.in_vector, vo = 2 * w.out_vector;
  const float *ta = t, *tb = t + round256(m * s.sa) / 4;
  alignas(16) float buf[kBufferFloats];
  const nuo_dft_plain_run_c run = nuo_dft_plain_c_members[C - 1].run[B];
  for (int64_t i = 0; i < m; ++i, ta += s.sa / 4, tb += s.sb / 4) {
    const float *x = in + 2 * i * w.in_step;
    float *y = out + 2 * i * w.out_step;
    for (int64_t v = 0; v < w.count;) {
      const int64_t nb = w.count - v < per ? w.count - v : per;
      for (int64_t b = 0; b < nb; ++b, x += vi)
        twiddle_one<G, B, C, 2 * per>(x, si, ta, tb, buf + 2 * b, std::make_integer_sequence<int, s.na + s.nb>{});
      run(buf, y, 2 * per, so, 2, vo, nb);
      y += nb * vo;
      v += nb;
    }
  }
}

template <int G, int B, int C>
int64_t kernel_across(const nuo_dft_node_c *pass, float *out, const float *in, const nuo_dft_tw_walk_c *w) {
  const int64_t m = wd(pass, 9);
  if (m <= 0 || w->count <= 0) return 0;
  butterflies_across<G, B, C>(reinterpret_cast<const float *>(wd(pass, kList1)), in, out, *w, m);
  return 0;
}

// Group 1: pass words 3 table, 7 and 8 input point stride and step, 9 m, 11
// and 12 output point stride and step.
template <int B, int C>
int64_t kernel_op(const nuo_dft_node_c *pass, float *out, const float *in, uint64_t *, int64_t in_index,
                  int64_t out_index) {
  const int64_t m = wd(pass, 9);
  if (m <= 0) return 0;
  butterflies<0, B, C>(reinterpret_cast<const float *>(wd(pass, kList1)), in + 2 * in_index, out + 2 * out_index,
                       2 * wd(pass, 7), 2 * wd(pass, 11), 2 * wd(pass, 8), 2 * wd(pass, 12), m);
  return 0;
}

// Group 4: pass words 3 table, 7 point stride, 8 step, 9 m.
template <int B, int C>
int64_t kernel_ip(const nuo_dft_node_c *pass, float *data, uint64_t *, int64_t index) {
  const int64_t m = wd(pass, 9);
  if (m <= 0) return 0;
  const int64_t s = 2 * wd(pass, 7), a = 2 * wd(pass, 8);
  butterflies<1, B, C>(reinterpret_cast<const float *>(wd(pass, kList1)), data + 2 * index, data + 2 * index, s, s,
                       a, a, m);
  return 0;
}

template <int B, int... C>
constexpr auto op_table(std::integer_sequence<int, C...>) {
  return std::array<nuo_dft_kgroup_tw_c_fn, sizeof...(C)>{kernel_op<B, C + 1>...};
}
template <int B, int... C>
constexpr auto ip_table(std::integer_sequence<int, C...>) {
  return std::array<nuo_dft_kgroup_tw_ip_c_fn, sizeof...(C)>{kernel_ip<B, C + 1>...};
}
bool unknown_class(int64_t c) { return static_cast<uint64_t>(c - 1) > 19; }

template <int G, int B, int... C>
constexpr auto across_table(std::integer_sequence<int, C...>) {
  return std::array<nuo_dft_kgroup_tw_vec_c_fn, sizeof...(C)>{kernel_across<G, B, C + 1>...};
}
// [slot order: group 1, group 4][direction]
constexpr std::array<nuo_dft_kgroup_tw_vec_c_fn, 20> kAcross[2][2] = {
    {across_table<0, 0>(std::make_integer_sequence<int, 20>{}),
     across_table<0, 1>(std::make_integer_sequence<int, 20>{})},
    {across_table<1, 0>(std::make_integer_sequence<int, 20>{}),
     across_table<1, 1>(std::make_integer_sequence<int, 20>{})}};
int64_t across(int g, int b, const nuo_dft_node_c *pass, float *out, const float *in, const nuo_dft_tw_walk_c *w) {
  const int64_t c = wd(pass, kClass);
  return unknown_class(c) ? 7 : kAcross[g][b][c - 1](pass, out, in, w);
}
constexpr auto kOp0 = op_table<0>(std::make_integer_sequence<int, 20>{});
constexpr auto kOp1 = op_table<1>(std::make_integer_sequence<int, 20>{});
constexpr auto kIp0 = ip_table<0>(std::make_integer_sequence<int, 20>{});
constexpr auto kIp1 = ip_table<1>(std::make_integer_sequence<int, 20>{});

}  // namespace

extern "C" {

int64_t nuo_dft_kgroup_tw_c(const nuo_dft_node_c *pass, float *out, const float *in, uint64_t *scratch,
                            int64_t in_index, int64_t out_index) {
  const int64_t c = wd(pass, kClass);
  return unknown_class(c) ? 7 : kOp0[c - 1](pass, out, in, scratch, in_index, out_index);
}
int64_t nuo_dft_kgroup_tw_c_b(const nuo_dft_node_c *pass, float *out, const float *in, uint64_t *scratch,
                              int64_t in_index, int64_t out_index) {
  const int64_t c = wd(pass, kClass);
  return unknown_class(c) ? 7 : kOp1[c - 1](pass, out, in, scratch, in_index, out_index);
}
int64_t nuo_dft_kgroup_tw_vec_c(const nuo_dft_node_c *pass, float *out, const float *in,
                                const nuo_dft_tw_walk_c *walk) {
  return across(0, 0, pass, out, in, walk);
}
int64_t nuo_dft_kgroup_tw_vec_c_b(const nuo_dft_node_c *pass, float *out, const float *in,
                                  const nuo_dft_tw_walk_c *walk) {
  return across(0, 1, pass, out, in, walk);
}
int64_t nuo_dft_kgroup_tw_ip_vec_c(const nuo_dft_node_c *pass, float *out, const float *in,
                                   const nuo_dft_tw_walk_c *walk) {
  return across(1, 0, pass, out, in, walk);
}
int64_t nuo_dft_kgroup_tw_ip_vec_c_b(const nuo_dft_node_c *pass, float *out, const float *in,
                                     const nuo_dft_tw_walk_c *walk) {
  return across(1, 1, pass, out, in, walk);
}
int64_t nuo_dft_kgroup_tw_ip_c(const nuo_dft_node_c *pass, float *data, uint64_t *scratch, int64_t index) {
  const int64_t c = wd(pass, kClass);
  return unknown_class(c) ? 7 : kIp0[c - 1](pass, data, scratch, index);
}
int64_t nuo_dft_kgroup_tw_ip_c_b(const nuo_dft_node_c *pass, float *data, uint64_t *scratch, int64_t index) {
  const int64_t c = wd(pass, kClass);
  return unknown_class(c) ? 7 : kIp1[c - 1](pass, data, scratch, index);
}

}  // extern "C"
