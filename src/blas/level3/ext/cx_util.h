// Complex helpers of the multiply extensions: a pair of reals, the product
// (a + bi)(c + di) = (ac - bd) + (ad + bc)i, and the exact tests for 0 and 1
// (a NaN part makes a value equal to neither). Internal header.
#pragma once

#include <cstdint>

namespace nuo::ext {

template <class R>
struct Cx {
  R re, im;
};
template <class R>
inline Cx<R> cmul(Cx<R> a, Cx<R> b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
// A real times a complex value scales both parts.
template <class R>
inline Cx<R> rmul(R a, Cx<R> b) {
  return {a * b.re, a * b.im};
}
template <class R>
inline Cx<R> cadd(Cx<R> a, Cx<R> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class R>
inline Cx<R> conj(Cx<R> a) {
  return {a.re, -a.im};
}
template <class R>
inline bool is_zero(Cx<R> a) {
  return a.re == 0 && a.im == 0;
}
template <class R>
inline bool is_one(Cx<R> a) {
  return a.re == 1 && a.im == 0;
}
// Start of a vector of length len with increment inc: element k lies at
// start + k*inc (a negative increment starts at the far end).
inline int64_t vstart(int64_t len, int64_t inc) { return inc < 0 ? (1 - len) * inc : 0; }
inline bool letter_is(char c, char upper) { return (c & ~0x20) == upper; }

template <class R, class T>
inline const Cx<R> *as_cx(const T *p) {
  return reinterpret_cast<const Cx<R> *>(p);
}
template <class R, class T>
inline Cx<R> *as_cx(T *p) {
  return reinterpret_cast<Cx<R> *>(p);
}

}  // namespace nuo::ext
