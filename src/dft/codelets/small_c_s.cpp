// Single complex whole transforms of lengths 2 and 4 and strided float
// scaling. The kernels are straight-line scalar code: for such short vectors
// the primitives' setup and call overhead is most of the work.
#include "dft/codelets/small_c_s.h"

#include <immintrin.h>

#include <cstring>

namespace {

// Loads the 2n floats of one vector, multiplied by s unless s == 1 (NaN
// scales are applied).
template <int N>
inline void load_scaled(const void *in, float s, float (&v)[2 * N]) {
  std::memcpy(v, in, sizeof v);
  if (!(s == 1.0f))
    for (float &e : v) e = s * e;
}

template <bool Fwd>
int32_t whole2(void *in, void *out, nuo_dft_descriptor *r) {
  float v[4];
  load_scaled<2>(in, Fwd ? r->forward_scale_f : r->backward_scale_f, v);
  const float y[4] = {v[0] + v[2], v[1] + v[3], v[0] - v[2], v[1] - v[3]};
  std::memcpy(out, y, sizeof y);
  return 0;
}

template <bool Fwd>
int32_t whole4(void *in, void *out, nuo_dft_descriptor *r) {
  float v[8];
  load_scaled<4>(in, Fwd ? r->forward_scale_f : r->backward_scale_f, v);
  const float ar = v[0] + v[4], ai = v[1] + v[5];
  const float br = v[0] - v[4], bi = v[1] - v[5];
  const float er = v[2] + v[6], ei = v[3] + v[7];
  const float dr = v[2] - v[6], di = v[3] - v[7];
  // Forward y1 = b - i d, y3 = b + i d; backward the other way round.
  const float pr = br + di, pi = bi - dr;  // b - i d
  const float mr = br - di, mi = bi + dr;  // b + i d
  float y[8] = {ar + er, ai + ei, 0, 0, ar - er, ai - ei, 0, 0};
  y[2] = Fwd ? pr : mr;
  y[3] = Fwd ? pi : mi;
  y[6] = Fwd ? mr : pr;
  y[7] = Fwd ? mi : pi;
  std::memcpy(out, y, sizeof y);
  return 0;
}

inline void scale_one(char *p, float a) {
  float v;
  std::memcpy(&v, p, 4);
  v = a * v;
  std::memcpy(p, &v, 4);
}

}  // namespace

extern "C" {

int32_t nuo_dft_complex_small_fwd2_s(void *in, void *out, nuo_dft_descriptor *r, void *) {
  return whole2<true>(in, out, r);
}
int32_t nuo_dft_complex_small_bwd2_s(void *in, void *out, nuo_dft_descriptor *r, void *) {
  return whole2<false>(in, out, r);
}
int32_t nuo_dft_complex_small_fwd4_s(void *in, void *out, nuo_dft_descriptor *r, void *) {
  return whole4<true>(in, out, r);
}
int32_t nuo_dft_complex_small_bwd4_s(void *in, void *out, nuo_dft_descriptor *r, void *) {
  return whole4<false>(in, out, r);
}

// The selectors' names for the same four kernels (one address each).
int32_t nuo_dft_ccodelet_c_f2(void *, void *, nuo_dft_descriptor *, void *)
    __attribute__((alias("nuo_dft_complex_small_fwd2_s")));
int32_t nuo_dft_ccodelet_c_b2(void *, void *, nuo_dft_descriptor *, void *)
    __attribute__((alias("nuo_dft_complex_small_bwd2_s")));
int32_t nuo_dft_ccodelet_c_f4(void *, void *, nuo_dft_descriptor *, void *)
    __attribute__((alias("nuo_dft_complex_small_fwd4_s")));
int32_t nuo_dft_ccodelet_c_b4(void *, void *, nuo_dft_descriptor *, void *)
    __attribute__((alias("nuo_dft_complex_small_bwd4_s")));

// Unit stride: the floats before the first 16-byte boundary singly, then
// aligned groups of 8, then the rest singly; an array that is not 4-byte
// aligned, or too short to hold one group past the boundary, goes singly.
// Other strides two elements at a time, then the last one. Every element is
// multiplied once by alpha, so the path taken never changes the bits.
void nuo_dft_scale_strided_s(const int64_t *n_, const float *alpha, float *x, const int64_t *incx_) {
  const int64_t n = *n_, inc = *incx_;
  if (n <= 0) return;
  const float a = *alpha;
  char *p = reinterpret_cast<char *>(x);
  if (inc == 0) {
    scale_one(p, a);
    return;
  }
  int64_t i = 0;
  if (inc == 1) {
    const uintptr_t addr = reinterpret_cast<uintptr_t>(p);
    const int64_t head = static_cast<int64_t>(((16 - (addr & 15)) & 15) / 4);
    if (n >= 8 && (addr & 3) == 0 && head + 8 <= n) {
      for (; i < head; ++i) scale_one(p + 4 * i, a);
      const __m128 va = _mm_set1_ps(a);
      for (; i + 8 <= n; i += 8) {
        float *q = x + i;
        _mm_store_ps(q, _mm_mul_ps(va, _mm_load_ps(q)));
        _mm_store_ps(q + 4, _mm_mul_ps(va, _mm_load_ps(q + 4)));
      }
    }
    for (; i < n; ++i) scale_one(p + 4 * i, a);
    return;
  }
  const int64_t step = 4 * inc;
  for (; i + 2 <= n; i += 2) {
    scale_one(p + i * step, a);
    scale_one(p + (i + 1) * step, a);
  }
  if (i < n) scale_one(p + i * step, a);
}

}  // extern "C"
