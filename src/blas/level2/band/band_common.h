// Helpers shared by the band and packed level-2 routines: element arithmetic
// (on top of l2_common.h), option letters, strided positions, and the lane-sum
// schemes whose grouping fixes the last bits of every dot-form result.
// Internal header, included by src/blas/level2/band/ and src/blas/level2/packed/.
#pragma once

#include <cstdint>
#include <type_traits>

#include "blas/level2/l2_common.h"
#include "nuo/nuo_types.h"

namespace nuo::bp {

using nuo::l2::c16;
using nuo::l2::c8;
using nuo::l2::conj;
using nuo::l2::cx;
using nuo::l2::is_one;
using nuo::l2::is_zero;
using nuo::l2::mul_real;
using nuo::l2::re_of;

template <class R>
inline cx<R> operator-(cx<R> a, cx<R> b) {
  return {a.re - b.re, a.im - b.im};
}
template <class R>
inline cx<R> operator-(cx<R> a) {
  return {-a.re, -a.im};
}

template <class T>
struct is_cx : std::false_type {};
template <class R>
struct is_cx<cx<R>> : std::true_type {};

// The element as the operation uses it: conjugated when C (complex data only).
template <bool C, class T>
inline T opc(T a) {
  if constexpr (C && is_cx<T>::value) {
    return conj(a);
  } else {
    return a;
  }
}

// Letter tests: both cases spelled out, first byte only.
inline bool is_letter(const char *c, char upper) { return *c == upper || *c == upper + ('a' - 'A'); }

// 0-based position of logical element 0 of a len-long vector with increment
// inc: 0 for inc > 0, (len-1)*|inc| otherwise (0 for inc = 0).
inline int64_t kx0(int64_t len, int64_t inc) { return inc > 0 || len < 1 ? 0 : (1 - len) * inc; }

// Combinations of lane sums. C2: l0 + l1. C4: (l0 + l2) + (l1 + l3).
// C8: lanes paired four apart first, (l0+l4, l1+l5, l2+l6, l3+l7), then C4 on
// them (two four-lane vectors added lane-wise). C8P: lanes paired two apart
// first in the two halves, ((l0+l2) + (l4+l6)) + ((l1+l3) + (l5+l7)) (four
// two-lane vectors added as (Q0 + Q1) + (Q2 + Q3), then the two lanes).
enum Comb { C1, C2, C4, C8, C8P };

template <Comb K, class T>
inline T combine(const T *l) {
  if constexpr (K == C1) {
    return l[0];
  } else if constexpr (K == C2) {
    return l[0] + l[1];
  } else if constexpr (K == C4) {
    return (l[0] + l[2]) + (l[1] + l[3]);
  } else if constexpr (K == C8) {
    const T q0 = l[0] + l[4], q1 = l[1] + l[5], q2 = l[2] + l[6], q3 = l[3] + l[7];
    return (q0 + q2) + (q1 + q3);
  } else {
    return ((l[0] + l[2]) + (l[4] + l[6])) + ((l[1] + l[3]) + (l[5] + l[7]));
  }
}

template <Comb K>
constexpr int lanes_of() {
  return K == C1 ? 1 : K == C2 ? 2 : K == C4 ? 4 : 8;
}

// Seed s and the terms t(0..m-1) in walking order. When m >= R the first
// R*floor(m/R) terms go into lane sums, term p of a round to lane p mod NL
// (lane 0 starting at s, the others at zero); the lanes are combined by K; the
// remaining terms follow one by one. With m < R: s + t0 + t1 + ... left to
// right. Sub subtracts every term (the combination stays an addition).
template <int R, Comb K, bool Sub, class T, class F>
inline T lane_scheme(T s, int64_t m, F &&t) {
  constexpr int NL = lanes_of<K>();
  int64_t i = 0;
  if (m >= R) {
    T acc[NL];
    acc[0] = s;
    for (int l = 1; l < NL; ++l) acc[l] = T{};
    const int64_t end = m / R * R;
    for (; i < end; i += R)
      for (int p = 0; p < R; ++p) {
        if constexpr (Sub)
          acc[p % NL] = acc[p % NL] - t(i + p);
        else
          acc[p % NL] = acc[p % NL] + t(i + p);
      }
    s = combine<K>(acc);
  }
  for (; i < m; ++i) {
    if constexpr (Sub)
      s = s - t(i);
    else
      s = s + t(i);
  }
  return s;
}

// The lane scheme of the level-2 dot loops with an optional lead: `lead` rows
// one at a time into the seed first; then, when at least lead + R rows are
// there, R-row steps into lanes as above; the rest one by one. With fewer than
// lead + R rows every row goes one at a time into the seed.
template <int R, Comb K, class T, class F>
inline T lead_scheme(T s, int64_t m, int64_t lead, F &&t) {
  if (m < lead + R) {
    for (int64_t i = 0; i < m; ++i) s = s + t(i);
    return s;
  }
  for (int64_t i = 0; i < lead; ++i) s = s + t(i);
  return lane_scheme<R, K, false>(s, m - lead, [&](int64_t i) { return t(i + lead); });
}

// Rows run alone before the vector part of a peeling loop whose first y
// element is at p: none at a 16-byte boundary, one at an 8-byte boundary, all
// (`rows`) otherwise.
template <class T>
inline int64_t peel_rows(const T *p, int64_t rows) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  if (a % 16 == 0) return 0;
  if (a % 8 == 0) return 1;
  return rows;
}

// Views of the public element types as the internal ones.
template <class A>
inline auto *E(A *p) {
  if constexpr (std::is_same_v<std::remove_const_t<A>, nuo_complex8>)
    return reinterpret_cast<std::conditional_t<std::is_const_v<A>, const c8, c8> *>(p);
  else if constexpr (std::is_same_v<std::remove_const_t<A>, nuo_complex16>)
    return reinterpret_cast<std::conditional_t<std::is_const_v<A>, const c16, c16> *>(p);
  else
    return p;
}

inline int64_t imax(int64_t a, int64_t b) { return a > b ? a : b; }
inline int64_t imin(int64_t a, int64_t b) { return a < b ? a : b; }

}  // namespace nuo::bp
