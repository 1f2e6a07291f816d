// Loop frames of the plain single-precision butterflies and the register
// helpers their generated bodies use. A body transforms one vector: it reads
// point j at in + j*si and writes output k at out + k*so (floats), all reads
// before the first write. The two frames address it: out of place (input
// and output strides and steps of their own) and in place (the outputs
// return to the input positions, one stride and one step). Both run one vector loop per radix and direction, the body
// inlined in it. Included by the generated kernels only.
//
// Registers of a one-vector body hold two complex floats of one transform
// (re0, im0, re1, im1) and every point moves with an 8-byte access into or
// out of one half; registers of a side-by-side body hold one complex float
// of two neighbouring vectors, and every point of both moves with one
// 16-byte access. The arrays need no alignment beyond that of a float.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <type_traits>

#include "dft/codelets/plain_c.h"
#include "dft/engine_c/engine_c.h"

#define NUO_C4_INLINE __attribute__((always_inline)) inline

namespace nuo::dft::c4 {

// Point p in the low half, the high half zero.
NUO_C4_INLINE __m128 ld1(const float *p) {
  return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)));
}
// Points p (low half) and q (high half).
NUO_C4_INLINE __m128 ld2(const float *p, const float *q) {
  return _mm_loadh_pi(ld1(p), reinterpret_cast<const __m64 *>(q));
}
NUO_C4_INLINE void stl(float *p, __m128 v) { _mm_storel_pi(reinterpret_cast<__m64 *>(p), v); }
NUO_C4_INLINE void sth(float *p, __m128 v) { _mm_storeh_pi(reinterpret_cast<__m64 *>(p), v); }

// The vector loop of one radix and direction, compiled once and shared by
// both groups: transform i reads point j at in + i*ai + j*si and writes
// output k at out + i*ao + k*so (floats). The strides travel as values, so
// the stores of a body never make the compiler reload them.
typedef void (*Vectors)(const float *in, float *out, int64_t si, int64_t so, int64_t ai, int64_t ao, int64_t count);
template <class Body>
NUO_C4_INLINE void vectors(Body body, const float *in, float *out, int64_t si, int64_t so, int64_t ai, int64_t ao,
                           int64_t count) {
  for (int64_t i = 0; i < count; ++i, in += ai, out += ao) body(in, out, si, so);
}

// Whether r points a stride apart (floats) crowd the cache sets: their
// lines fall into 4096 / g of the 64 sets (g the stride's largest
// power-of-two factor in bytes, at most 4096), and from 14 lines per set on
// (the ways of a set and more) each line tends to be fetched again for
// every pair of vectors it holds.
NUO_C4_INLINE bool crowded(int64_t r, int64_t stride) {
  const uint64_t bytes = 4 * static_cast<uint64_t>(stride < 0 ? -stride : stride);
  const uint64_t g = bytes & (0 - bytes);
  return bytes != 0 && r * static_cast<int64_t>(g < 4096 ? g : 4096) >= 14 * 4096;
}

// Eight vectors side by side (one 64-byte line per point) through a line
// buffer: each point's line is read once into the buffer, the body runs the
// four pairs there and the results leave a line per point. Where the
// strides crowd the sets this trades r line copies for the repeated fetches.
template <int R, class Adjacent>
NUO_C4_INLINE void eight(Adjacent adjacent, const float *in, float *out, int64_t si, int64_t so, float *buf) {
  for (int j = 0; j < R; ++j)
    for (int h = 0; h < 16; h += 4) _mm_store_ps(buf + 16 * j + h, _mm_loadu_ps(in + j * si + h));
  for (int v = 0; v < 16; v += 4) adjacent(buf + v, buf + v, 16, 16);
  for (int k = 0; k < R; ++k)
    for (int h = 0; h < 16; h += 4) _mm_storeu_ps(out + k * so + h, _mm_load_ps(buf + 16 * k + h));
}

// The same loop with a body for two vectors side by side: where both steps
// are one complex value (ai == ao == 2 floats), vectors run two at a time
// through it (each of its loads and stores moves a point of both vectors),
// eight at a time through a line buffer where Lined and the point strides
// crowd the cache sets; an odd last vector, and every vector of other steps,
// goes through the loop above. Unroll 2 takes four vectors per step.
template <int R, int Unroll, bool Lined, class Body, class Adjacent>
NUO_C4_INLINE void vectors(Body body, Adjacent adjacent, const float *in, float *out, int64_t si, int64_t so,
                           int64_t ai, int64_t ao, int64_t count) {
  if (ai == 2 && ao == 2) {
    if constexpr (Lined)
      if (count >= 8 && (crowded(R, si) || crowded(R, so))) {
        alignas(16) float buf[16 * R];
        for (; count >= 8; count -= 8, in += 16, out += 16) eight<R>(adjacent, in, out, si, so, buf);
      }
    if constexpr (Unroll == 2)
      for (; count >= 4; count -= 4, in += 8, out += 8) {
        adjacent(in, out, si, so);
        adjacent(in + 4, out + 4, si, so);
      }
    for (; count >= 2; count -= 2, in += 4, out += 4) adjacent(in, out, si, so);
    if (count == 1) body(in, out, si, so);
    return;
  }
  vectors(body, in, out, si, so, ai, ao, count);
}

// The addresses of a side-by-side body: a point stride (floats) held in
// bytes once and three times, both opaque to the compiler, so that every
// point is one base plus a scaled stride; bases past point 0 are opaque too.
// Without this the compiler precomputes an offset per point, more than the
// registers hold, and reloads them from the stack in the loop.
template <class T>
NUO_C4_INLINE void opaque(T &x) {
  __asm__("" : "+r"(x));
}
struct Strides {
  int64_t s1, s3;
  NUO_C4_INLINE explicit Strides(int64_t floats) : s1(4 * floats), s3(12 * floats) {
    opaque(s1);
    opaque(s3);
  }
  // p + k*stride (k 1, 2, 4 or 8) or p + 3*k*stride (idx 3).
  template <class F>
  NUO_C4_INLINE F *at(F *p, int idx, int k) const {
    using C = std::conditional_t<std::is_const_v<F>, const char, char>;
    return reinterpret_cast<F *>(reinterpret_cast<C *>(p) + (idx == 3 ? s3 : s1) * k);
  }
  // p + m*stride, opaque.
  template <class F>
  NUO_C4_INLINE F *base(F *p, int m) const {
    using C = std::conditional_t<std::is_const_v<F>, const char, char>;
    F *b = reinterpret_cast<F *>(reinterpret_cast<C *>(p) + s1 * m);
    opaque(b);
    return b;
  }
};

// count transforms from in to out: transform i reads in[in_index + i*step +
// j*stride] (node words 8 and 7) and writes out[out_index + i*step' +
// k*stride'] (words 11 and 10).
NUO_C4_INLINE int64_t loop_op(Vectors run, const nuo_dft_node_c *node, float *out, const float *in, int64_t in_index,
                              int64_t count, int64_t out_index) {
  using nuo::dft::engc::wd;
  if (count <= 0) return 0;
  run(in + 2 * in_index, out + 2 * out_index, 2 * wd(node, engc::kInStride), 2 * wd(node, engc::kOutStride),
      2 * wd(node, engc::kInStep), 2 * wd(node, engc::kOutStep), count);
  return 0;
}

// count vectors replaced by their transforms: vector i at data[index + i*step
// + k*stride] (node words 8 and 7).
NUO_C4_INLINE int64_t loop_ip(Vectors run, const nuo_dft_node_c *node, float *data, int64_t index, int64_t count) {
  using nuo::dft::engc::wd;
  if (count <= 0) return 0;
  const int64_t s = 2 * wd(node, engc::kInStride), a = 2 * wd(node, engc::kInStep);
  run(data + 2 * index, data + 2 * index, s, s, a, a, count);
  return 0;
}

}  // namespace nuo::dft::c4
