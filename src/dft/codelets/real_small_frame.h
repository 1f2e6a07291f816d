// Frame of the real whole transforms (generated/real_small_{d,s}.cpp): where a
// packed layout keeps R_k and I_k, which layout a call uses, and the scaling
// pass. The networks themselves are generated; each is a template over the
// layout, so the layout only moves where values are loaded or stored.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/codelets/real_lanes.h"
#include "dft/codelets/real_small.h"
#include "dft/descriptor/descriptor.h"

// Place of R_k (k = 0 .. n/2) in layout F of an even length n: 54 (and 57)
// keeps n/2 + 1 complex values, 55 puts R_{n/2} last, 56 second.
constexpr int rs_place_r(int F, int n, int k) {
  return F == 54 ? 2 * k : k == 0 ? 0 : F == 55 ? (k == n / 2 ? n - 1 : 2 * k - 1) : (k == n / 2 ? 1 : 2 * k);
}
// Place of I_k (k = 1 .. n/2 - 1).
constexpr int rs_place_i(int F, int, int k) { return F == 55 ? 2 * k : 2 * k + 1; }

template <class T>
struct RsScale;
template <>
struct RsScale<double> {
  static double forward(const nuo_dft_descriptor *d) { return d->committed_forward_scale; }
  static double backward(const nuo_dft_descriptor *d) { return d->committed_backward_scale; }
};
template <>
struct RsScale<float> {
  static float forward(const nuo_dft_descriptor *d) { return d->forward_scale_f; }
  static float backward(const nuo_dft_descriptor *d) { return d->backward_scale_f; }
};

// Layout of a call: the half spectrum held as complex values is layout 54
// whatever the packed format says; 57 is stored as 54.
inline int rs_layout(const nuo_dft_descriptor *d) {
  if (d->conjugate_even_storage == NUO_DFT_COMPLEX_COMPLEX) return 54;
  return d->packed_format == NUO_DFT_PACK_55 ? 55 : d->packed_format == NUO_DFT_PACK_56 ? 56 : 54;
}

// Multiplies p[0 .. m-1] by s. Out of line: the calls of a unit scale, the
// common case, keep only the comparison with 1.
template <class T>
[[gnu::noinline, gnu::cold]] void rs_scale(T *p, int m, T s) {
  for (int i = 0; i < m; ++i) p[i] *= s;
}

// Forward member: the network of the layout, then the zeros of layout 54 at
// places 1 and n + 1, then the scale over every stored value.
template <class T, int N, void (*F54)(const T *, T *), void (*F55)(const T *, T *), void (*F56)(const T *, T *)>
inline int32_t rs_forward(void *in_, void *out_, const nuo_dft_descriptor *d) {
  const T *in = static_cast<const T *>(in_);
  T *out = static_cast<T *>(out_);
  const int f = rs_layout(d);
  if (f == 55) {
    F55(in, out);
  } else if (f == 56) {
    F56(in, out);
  } else {
    F54(in, out);
    out[1] = T(0);
    out[N + 1] = T(0);
  }
  // The scale over every stored value unless it is exactly 1 (a NaN scale
  // multiplies).
  const T s = RsScale<T>::forward(d);
  if (!(s == T(1))) rs_scale(out, f == 54 ? N + 2 : N, s);
  return 0;
}

// Backward member: the layout override reads layout 56 whatever the format
// says. In place in layout 54 the scale also covers the two values after the
// n results (they held R_{n/2} and the imaginary place of X_{n/2}).
template <class T, int N, void (*B54)(const T *, T *), void (*B55)(const T *, T *), void (*B56)(const T *, T *)>
inline int32_t rs_backward(void *in_, void *out_, const nuo_dft_descriptor *d) {
  const T *in = static_cast<const T *>(in_);
  T *out = static_cast<T *>(out_);
  const int f = d->small_kernel_flag == 1 ? 56 : rs_layout(d);
  if (f == 55)
    B55(in, out);
  else if (f == 56)
    B56(in, out);
  else
    B54(in, out);
  const T s = RsScale<T>::backward(d);
  if (!(s == T(1))) rs_scale(out, f == 54 && d->placement == NUO_DFT_INPLACE ? N + 2 : N, s);
  return 0;
}
