// What every extended-precision family shares: the scalar tests on alpha and
// beta, the start index of a vector, and the choice of working precision.
#pragma once

#include <cstdint>

#include "xblas/arith.h"

namespace nuo::xblas {

// alpha = 0, alpha = 1 and beta = 0 by ordinary equality (-0 is zero, a NaN
// equals nothing); complex scalars also need a zero imaginary part.
template <class Elem>
inline bool is_zero(const typename Elem::real *s) {
  return s[0] == 0 && (!Elem::complex || s[1] == 0);
}
template <class Elem>
inline bool is_one(const typename Elem::real *s) {
  return s[0] == 1 && (!Elem::complex || s[1] == 0);
}

// First element used of a vector of len elements with increment inc.
inline int64_t start_index(int64_t len, int64_t inc) { return inc < 0 ? (1 - len) * inc : 0; }

// Elements are counted in complex elements for c and z.
template <class Elem>
inline constexpr int64_t width = Elem::complex ? 2 : 1;

// Calls f.template operator()<Work>() with the working precision that prec
// selects (prec already known to be 211..214): single for s and c with 211,
// double-double for 214, double otherwise.
template <class Elem, class F>
inline void with_work(int32_t prec, F &&f) {
  if (prec == 214) {
    f.template operator()<work_extra>();
  } else if (prec == 211 && Elem::single) {
    f.template operator()<work_single>();
  } else {
    f.template operator()<work_double>();
  }
}

}  // namespace nuo::xblas
