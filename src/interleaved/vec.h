// 128-bit vectors of the interleaved family as GCC vector types: element-wise
// IEEE arithmetic (each operation rounded on its own; the library builds with
// -ffp-contract=off), unaligned loads and stores through memcpy.
#pragma once

#include <cstring>

namespace nuo_interleaved {

template <class R>
struct Vec;
template <>
struct Vec<float> {
  typedef float v __attribute__((vector_size(16)));
  static constexpr int W = 4;
};
template <>
struct Vec<double> {
  typedef double v __attribute__((vector_size(16)));
  static constexpr int W = 2;
};

template <class R>
inline typename Vec<R>::v vload(const R *p) {
  typename Vec<R>::v x;
  std::memcpy(&x, p, sizeof x);
  return x;
}
template <class R>
inline void vstore(R *p, typename Vec<R>::v x) {
  std::memcpy(p, &x, sizeof x);
}
template <class R>
inline typename Vec<R>::v vsplat(R a) {
  typename Vec<R>::v x;
  for (int q = 0; q < Vec<R>::W; ++q) x[q] = a;
  return x;
}

}  // namespace nuo_interleaved
