// Element arithmetic of the double-complex triangular solve: the product
// (p.re*q.re - p.im*q.im, p.re*q.im + p.im*q.re) with every real product and
// sum rounded to double, the part-by-part subtraction of an update, the
// division by a diagonal entry in the x87 extended format (shared with the
// level-2 solves), and the denormal test of the bottoms. Internal header.
#pragma once

#include <cstdint>
#include <cstring>

#include "blas/level2/tri_common.h"
#include "nuo/nuo_types.h"

namespace nuo::ztrsm {

using Z = nuo_complex16;

inline Z mul(Z p, Z q) {
  return Z{p.real * q.real - p.imag * q.imag, p.real * q.imag + p.imag * q.real};
}
inline Z sub(Z v, Z p) { return Z{v.real - p.real, v.imag - p.imag}; }
inline Z add(Z v, Z p) { return Z{v.real + p.real, v.imag + p.imag}; }
inline Z conj(Z e) {
  e.imag = -e.imag;
  return e;
}
template <bool CONJ>
inline Z opel(Z e) {
  return CONJ ? conj(e) : e;
}
// x / d: every intermediate in the extended format, each quotient rounded to
// double once.
inline Z div(Z x, Z d) {
  const nuo::tri::cx<double> q = nuo::tri::cdiv(nuo::tri::cx<double>{x.real, x.imag},
                                                nuo::tri::cx<double>{d.real, d.imag});
  return Z{q.re, q.im};
}
inline bool is_one(const Z &a) { return a.real == 1 && a.imag == 0; }
inline bool is_zero(const Z &a) { return a.real == 0 && a.imag == 0; }

// Biased exponent zero with a nonzero fraction, either sign.
inline bool denormal(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return (u & 0x7FF0000000000000ull) == 0 && (u & 0x000FFFFFFFFFFFFFull) != 0;
}

// v minus the c terms t(0..c-1) through four partial sums: the first 4*(c/4)
// terms go round-robin to s0 (starting at v), s1, s2, s3 (starting at zero),
// joined ((s0 + s1) + s2) + s3; the remaining terms are subtracted one by one.
template <class F>
inline Z sub_four_sums(Z v, int64_t c, F t) {
  const int64_t q = c / 4;
  int64_t s = 0;
  if (q >= 1) {
    Z p[4] = {v, Z{0, 0}, Z{0, 0}, Z{0, 0}};
    for (; s < 4 * q; s += 4)
      for (int w = 0; w < 4; ++w) p[w] = sub(p[w], t(s + w));
    v = add(add(add(p[0], p[1]), p[2]), p[3]);
  }
  for (; s < c; ++s) v = sub(v, t(s));
  return v;
}

}  // namespace nuo::ztrsm
