// Helpers shared by the multiply core's sources: element types, option
// letters, rounding and the complex product of the library's convention.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "blas/level3/gemm/gemm_core.h"

namespace nuo::gemm {

// A complex element, layout-compatible with nuo_complex8 / nuo_complex16.
template <class R>
struct Cx {
  R re, im;
};

template <class E>
struct Elem {
  static constexpr bool complex = false;
  using Real = E;
};
template <class R>
struct Elem<Cx<R>> {
  static constexpr bool complex = true;
  using Real = R;
};

// Option letters: bit 5 cleared makes the comparison case-blind.
inline bool letter_is(char c, char upper) { return (c & ~0x20) == upper; }

inline int64_t round_up(int64_t x, int64_t q) { return x % q == 0 ? x : (x / q + 1) * q; }
inline int64_t round4(int64_t x) { return (x + 3) & ~int64_t(3); }

template <class R>
inline Cx<R> conj_bits(Cx<R> x) {
  x.im = -x.im;  // a sign flip: zeros and NaNs change sign too
  return x;
}

// x*y: four rounded products, then one subtraction and one addition.
template <class R>
inline Cx<R> cmul(Cx<R> x, Cx<R> y) {
  return Cx<R>{x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}
template <class R>
inline Cx<R> cadd(Cx<R> x, Cx<R> y) {
  return Cx<R>{x.re + y.re, x.im + y.im};
}

template <class E>
inline E mul(E x, E y) {
  if constexpr (Elem<E>::complex)
    return cmul(x, y);
  else
    return x * y;
}
template <class E>
inline E add(E x, E y) {
  if constexpr (Elem<E>::complex)
    return cadd(x, y);
  else
    return x + y;
}
template <class E>
inline E zero() {
  return E{};
}
template <class E>
inline E one() {
  if constexpr (Elem<E>::complex)
    return E{1, 0};
  else
    return E(1);
}
// Ordered comparisons: a NaN part makes a value neither zero nor one.
template <class E>
inline bool is_zero(const E &x) {
  if constexpr (Elem<E>::complex)
    return x.re == 0 && x.im == 0;
  else
    return x == 0;
}
template <class E>
inline bool is_one(const E &x) {
  if constexpr (Elem<E>::complex)
    return x.re == 1 && x.im == 0;
  else
    return x == 1;
}

}  // namespace nuo::gemm
