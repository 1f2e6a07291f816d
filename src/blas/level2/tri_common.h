// Element helpers of the triangular level-2 routines: a plain complex pair with
// the four-multiplication product, conjugation and a strided view of a vector.
// Internal header.
#pragma once

#include <cstdint>
#include <type_traits>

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

// Complex division s / d by the plain two-quotient formula, shared by every
// complex triangular solve: den = dr*dr + di*di, re = (dr*sr + di*si) / den,
// im = (dr*si - di*sr) / den, no scaling and no test of d against zero (a zero
// d gives NaN in both parts). Single complex works in double precision and
// rounds each quotient once to single; double complex works in the x87
// extended format, each quotient rounded to double when stored (the control
// word is left as the thread has it). C is any pair type with re and im.
template <class C>
inline C cdiv(C s, C d) {
  if constexpr (std::is_same_v<decltype(s.re), float>) {
    const double dr = d.re, di = d.im, sr = s.re, si = s.im;
    const double den = dr * dr + di * di;
    const double nr = dr * sr + di * si;
    const double ni = dr * si - di * sr;
    return {static_cast<float>(nr / den), static_cast<float>(ni / den)};
  } else {
    const long double dr = d.re, di = d.im, sr = s.re, si = s.im;
    const long double den = dr * dr + di * di;
    const long double nr = sr * dr + di * si;
    const long double ni = si * dr - sr * di;
    const long double qr = nr / den;
    const long double qi = ni / den;
    return {static_cast<double>(qr), static_cast<double>(qi)};
  }
}

}  // namespace nuo::tri
