// Element arithmetic and the lane accumulator of the trapezoid kernels.
// Internal header, included by the kernels and by their tests' scalar model,
// so each summation order is written once on each side.
//
// Every product is rounded by itself and every sum is one rounded addition;
// a complex product is (a.re*b.re - a.im*b.im, a.re*b.im + a.im*b.re) from
// four rounded real products, complex sums part by part (common/complex_arith.h).
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/complex_arith.h"
#include "nuo/nuo_types.h"

namespace nuo::trap {

using nuo::cxa::cx;
using c8 = cx<float>;
using c16 = cx<double>;

template <class T>
struct is_cx : std::false_type {};
template <class R>
struct is_cx<cx<R>> : std::true_type {};
template <class T>
inline constexpr bool is_cx_v = is_cx<T>::value;

// The library's element type behind a public one.
template <class P>
struct elem {
  using type = P;
};
template <>
struct elem<nuo_complex8> {
  using type = c8;
};
template <>
struct elem<nuo_complex16> {
  using type = c16;
};
template <class P>
using elem_t = typename elem<P>::type;

template <class T>
inline T zero() {
  return T{};  // +0 in every part
}

// conj for complex values, the identity for real ones.
template <class T>
inline T cj(T a) {
  if constexpr (is_cx_v<T>) return nuo::cxa::conj(a);
  else return a;
}

// t times the real part of a (complex: (re(a)*t.re, re(a)*t.im)); real: t*a.
template <class T>
inline T mul_re(T t, T a) {
  if constexpr (is_cx_v<T>) return {a.re * t.re, a.re * t.im};
  else return t * a;
}

// beta = 1 (complex: (1, 0)) and beta = 0 (every part zero, -0 included).
template <class T>
inline bool is_one(T v) {
  if constexpr (is_cx_v<T>) return v.re == 1 && v.im == 0;
  else return v == 1;
}
template <class T>
inline bool is_zero(T v) {
  if constexpr (is_cx_v<T>) return v.re == 0 && v.im == 0;
  else return v == 0;
}

// Imaginary part set to +0 (real values unchanged).
template <class T>
inline void clear_im(T &v) {
  if constexpr (is_cx_v<T>) v.im = 0;
  (void)v;
}

// Lanes of a vector accumulator. Lanes start at +0 (lane 0 may start at a
// running sum); terms go to a lane in row order; two accumulators combine lane
// by lane (P + Q); the lanes of one are summed as lane 0 (one lane),
// lane 0 + lane 1 (two) or (lane 0 + lane 2) + (lane 1 + lane 3) (four).
template <class T, int L>
struct Lanes {
  static_assert(L == 1 || L == 2 || L == 4, "one, two or four lanes");
  T v[L];

  static Lanes starting(T s) {
    Lanes r;
    r.v[0] = s;
    for (int l = 1; l < L; ++l) r.v[l] = zero<T>();
    return r;
  }
  static Lanes zeros() { return starting(zero<T>()); }
  void add(int lane, T term) { v[lane] = v[lane] + term; }
  friend Lanes operator+(const Lanes &p, const Lanes &q) {
    Lanes r;
    for (int l = 0; l < L; ++l) r.v[l] = p.v[l] + q.v[l];
    return r;
  }
  T sum() const {
    if constexpr (L == 1) return v[0];
    else if constexpr (L == 2) return v[0] + v[1];
    else return (v[0] + v[2]) + (v[1] + v[3]);
  }
};

// Elements per 16-byte vector.
template <class T>
inline constexpr int kVec = static_cast<int>(16 / sizeof(T));

// Elements from p to the next 16-byte boundary (0 when p is on one); p's
// offset is a multiple of the element size wherever this is asked.
template <class T>
inline int64_t to_boundary(const T *p) {
  const auto off = static_cast<int64_t>(reinterpret_cast<uintptr_t>(p) & 15u);
  return off == 0 ? 0 : (16 - off) / static_cast<int64_t>(sizeof(T));
}

// Byte offset of p modulo 16.
inline int64_t offset16(const void *p) { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p) & 15u); }

// The aligned-variant test shared by the matrix-vector and rank-2 kernels:
// x, y and a at one offset modulo 16 that is a multiple of the element size
// (so 0 for 16-byte elements), and lda keeping every column there
// (8-byte elements: lda even; 4-byte: a multiple of 4; 16-byte: not tested).
template <class T>
inline bool common_alignment(const void *a, int64_t lda, const void *x, const void *y) {
  const int64_t o = offset16(a);
  if (offset16(x) != o || offset16(y) != o || o % static_cast<int64_t>(sizeof(T)) != 0) return false;
  if constexpr (sizeof(T) == 16) return true;
  else return (lda * static_cast<int64_t>(sizeof(T))) % 16 == 0;
}

}  // namespace nuo::trap
