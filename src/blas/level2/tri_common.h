// Element helpers of the triangular level-2 routines: a plain complex pair with
// the four-multiplication product, conjugation and a strided view of a vector.
// Internal header.
#pragma once

#include <cstdint>

namespace nuo::tri {

template <class R>
struct cx {
  R re, im;
};

// (t.re*v.re - t.im*v.im, t.re*v.im + t.im*v.re): four products and two sums,
// each rounded on its own.
template <class R>
inline cx<R> operator*(cx<R> t, cx<R> v) {
  return {t.re * v.re - t.im * v.im, t.re * v.im + t.im * v.re};
}
template <class R>
inline cx<R> operator+(cx<R> a, cx<R> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class R>
inline cx<R> operator-(cx<R> a, cx<R> b) {
  return {a.re - b.re, a.im - b.im};
}
template <class R>
inline cx<R> conj(cx<R> a) {
  return {a.re, -a.im};
}

// The matrix element as the operation uses it: conjugated when C is true.
template <bool C, class T>
inline T opel(T a) {
  if constexpr (C) {
    return conj(a);
  } else {
    return a;
  }
}

// Offset of logical element 0 of an n-long vector with increment inc (its
// highest address when inc < 0), so element i lies at that offset + i*inc.
inline int64_t first_offset(int64_t n, int64_t inc) { return inc < 0 && n > 0 ? -(n - 1) * inc : 0; }

inline bool letter_is(const char *c, char upper) { return *c == upper || *c == upper + ('a' - 'A'); }

}  // namespace nuo::tri
