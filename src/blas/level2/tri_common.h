// Element helpers of the triangular routines: the plain complex pair of
// common/complex_arith.h (four-multiplication product, conjugation, the
// single-complex quotient in double), the double-complex quotient by a
// diagonal entry (shared with the level-3 complex solves) and a strided view
// of a vector.
// Internal header.
#pragma once

#include <cstdint>

#include "common/complex_arith.h"

namespace nuo::tri {

using nuo::cxa::conj;
using nuo::cxa::cx;
using nuo::cxa::operator*;
using nuo::cxa::operator+;
using nuo::cxa::operator-;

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

// ---- complex division by a diagonal entry ------------------------------------------
// Shared by the triangular solves of levels 2 and 3.

// s / d for single complex: the quotient in double of common/complex_arith.h.
using nuo::cxa::cdiv;

// s / d for double complex in the x87 extended format: no intermediate is
// stored in double; each quotient is rounded to double when stored. The x87
// precision control is left as the thread has it.
inline cx<double> cdiv(cx<double> s, cx<double> d) {
  const long double dr = d.re, di = d.im, sr = s.re, si = s.im;
  const long double den = dr * dr + di * di;
  const long double nr = sr * dr + di * si;
  const long double ni = si * dr - sr * di;
  const long double qr = nr / den;
  const long double qi = ni / den;
  return {static_cast<double>(qr), static_cast<double>(qi)};
}

inline bool letter_is(const char *c, char upper) { return *c == upper || *c == upper + ('a' - 'A'); }

}  // namespace nuo::tri
