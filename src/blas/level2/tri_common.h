// Element helpers of the triangular level-2 routines: the plain complex pair of
// common/complex_arith.h (four-multiplication product, conjugation) and a
// strided view of a vector.
// Internal header.
#pragma once

#include <cstdint>

#include "common/complex_arith.h"

namespace nuo::tri {

using nuo::cxa::cx;
using nuo::cxa::conj;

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
