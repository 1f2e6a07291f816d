// Element arithmetic of the complex triangular solves, for single (nuo_complex8)
// and double (nuo_complex16) complex: the product (p.re*q.re - p.im*q.im,
// p.re*q.im + p.im*q.re) with every real product and sum rounded to the
// element's precision, the part-by-part subtraction of an update, the
// division by a diagonal entry (single: in double, rounded once; double: in
// the x87 extended format; both shared with the level-2 solves), the
// denormal tests of the bottoms and the fixed partial-sum orders that the
// kernels name. Internal header.
#pragma once

#include <cstdint>
#include <cstring>

#include "blas/level2/tri_common.h"
#include "nuo/nuo_types.h"

namespace nuo::csolve {

template <class T>
inline T mul(T p, T q) {
  return T{p.real * q.real - p.imag * q.imag, p.real * q.imag + p.imag * q.real};
}
template <class T>
inline T sub(T v, T p) {
  return T{v.real - p.real, v.imag - p.imag};
}
template <class T>
inline T add(T v, T p) {
  return T{v.real + p.real, v.imag + p.imag};
}
template <class T>
inline T conj(T e) {
  e.imag = -e.imag;
  return e;
}
template <bool CONJ, class T>
inline T opel(T e) {
  return CONJ ? conj(e) : e;
}
// x / d with the library's complex division for the precision.
template <class T>
inline T div(T x, T d) {
  using R = decltype(x.real);
  const nuo::tri::cx<R> q =
      nuo::tri::cdiv(nuo::tri::cx<R>{x.real, x.imag}, nuo::tri::cx<R>{d.real, d.imag});
  return T{q.re, q.im};
}
template <class T>
inline bool is_one(const T &a) {
  return a.real == 1 && a.imag == 0;
}
template <class T>
inline bool is_zero(const T &a) {
  return a.real == 0 && a.imag == 0;
}

// Exponent bits zero with a nonzero fraction, either sign.
inline bool denormal(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return (u & 0x7FF0000000000000ull) == 0 && (u & 0x000FFFFFFFFFFFFFull) != 0;
}
inline bool denormal(float x) {
  uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return (u & 0x7F800000u) == 0 && (u & 0x007FFFFFu) != 0;
}

// v minus the c terms t(0..c-1) through four partial sums: the first 4*(c/4)
// terms go round-robin to s0 (starting at v), s1, s2, s3 (starting at zero),
// joined ((s0 + s1) + s2) + s3; the remaining terms are subtracted one by one.
template <class T, class F>
inline T sub_four_sums(T v, int64_t c, F t) {
  const int64_t q = c / 4;
  int64_t s = 0;
  if (q >= 1) {
    T p[4] = {v, T{0, 0}, T{0, 0}, T{0, 0}};
    for (; s < 4 * q; s += 4)
      for (int w = 0; w < 4; ++w) p[w] = sub(p[w], t(s + w));
    v = add(add(add(p[0], p[1]), p[2]), p[3]);
  }
  for (; s < c; ++s) v = sub(v, t(s));
  return v;
}

// Two-lane sum of v and the terms t(s0 .. s0+u-1), u even: lane 0 takes the
// even positions starting from v, lane 1 the odd ones starting from +0, joined
// by one addition; no terms gives v itself.
template <class T, class F>
inline T sub_two_lanes(T v, int64_t s0, int64_t u, F t) {
  if (u <= 0) return v;
  T l0 = v, l1{0, 0};
  for (int64_t s = s0; s < s0 + u; s += 2) {
    l0 = sub(l0, t(s));
    l1 = sub(l1, t(s + 1));
  }
  return add(l0, l1);
}

// Eight-term split: a two-lane sum over the first 8*(c/8) terms, a fresh
// two-lane sum over the even count left, then an odd last term alone.
template <class T, class F>
inline T sub_split8(T v, int64_t c, F t) {
  const int64_t c8 = c / 8 * 8;
  v = sub_two_lanes(v, 0, c8, t);
  const int64_t rest = c - c8, r2 = rest / 2 * 2;
  v = sub_two_lanes(v, c8, r2, t);
  if (rest % 2) v = sub(v, t(c - 1));
  return v;
}

template <class F, class T>
inline T sub_chain(T v, int64_t c, F t) {
  for (int64_t s = 0; s < c; ++s) v = sub(v, t(s));
  return v;
}

}  // namespace nuo::csolve
