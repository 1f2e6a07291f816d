// Element helpers shared by the symmetric-multiply and rank-2k files: the
// arithmetic form of each element type (a real, or the level-2 complex pair
// with its four-multiplication product), the general multiply of the
// precision, and casts between the public and the arithmetic types.
// Internal header.
#pragma once

#include <type_traits>

#include "blas/level2/l2_common.h"
#include "blas/level3/gemm/gemm_drivers.h"

namespace nuo::symm {

using nuo::l2::conj;
using nuo::l2::cx;
using nuo::l2::is_one;
using nuo::l2::is_zero;

template <class T>
struct Elem;
template <>
struct Elem<float> {
  using E = float;
  using R = float;
  static constexpr bool complex = false;
  static constexpr auto gemm = nuo_blas_sgemm_internal;
};
template <>
struct Elem<double> {
  using E = double;
  using R = double;
  static constexpr bool complex = false;
  static constexpr auto gemm = nuo_blas_dgemm_internal;
};
template <>
struct Elem<nuo_complex8> {
  using E = cx<float>;
  using R = float;
  static constexpr bool complex = true;
  static constexpr auto gemm = nuo_blas_cgemm_internal;
};
template <>
struct Elem<nuo_complex16> {
  using E = cx<double>;
  using R = double;
  static constexpr bool complex = true;
  static constexpr auto gemm = nuo_blas_zgemm_internal;
};

template <class T>
using E = typename Elem<T>::E;

template <class T>
inline const E<T> *as_e(const T *p) {
  return reinterpret_cast<const E<T> *>(p);
}
template <class T>
inline E<T> *as_e(T *p) {
  return reinterpret_cast<E<T> *>(p);
}
template <class T>
inline E<T> val(const T *p) {
  return *as_e(p);
}

template <class X>
inline X zero() {
  return X{};
}
template <class X>
inline X one() {
  if constexpr (std::is_floating_point_v<X>)
    return X(1);
  else
    return X{1, 0};
}

// Real part (the value itself for real data), and a real times an element.
template <class X>
inline auto re(const X &x) {
  if constexpr (std::is_floating_point_v<X>)
    return x;
  else
    return x.re;
}
template <class X, class R>
inline X scale(R r, const X &x) {
  if constexpr (std::is_floating_point_v<X>)
    return r * x;
  else
    return X{r * x.re, r * x.im};
}

inline bool letter_is(const char *c, char upper_case) { return (*c & ~0x20) == upper_case; }

}  // namespace nuo::symm
