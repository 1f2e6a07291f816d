// Shared helpers of the level-2 tests: element traits over the four
// precisions, deterministic random data, strided vector layout, a long-double
// reference with a matching error bound, and an xerbla that records reports.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "blas/level2/l2_common.h"
#include "nuo/nuo_types.h"

namespace l2t {

using nuo::l2::c16;
using nuo::l2::c8;
using LC = std::complex<long double>;

template <class T>
struct Tr;
template <>
struct Tr<float> {
  using R = float;
  using Api = float;
  static constexpr bool cplx = false;
  static LC L(float v) { return LC(v, 0); }
  static float F(LC v) { return static_cast<float>(v.real()); }
  static float make(float r, float) { return r; }
};
template <>
struct Tr<double> {
  using R = double;
  using Api = double;
  static constexpr bool cplx = false;
  static LC L(double v) { return LC(v, 0); }
  static double F(LC v) { return static_cast<double>(v.real()); }
  static double make(double r, double) { return r; }
};
template <>
struct Tr<c8> {
  using R = float;
  using Api = nuo_complex8;
  static constexpr bool cplx = true;
  static LC L(c8 v) { return LC(v.re, v.im); }
  static c8 F(LC v) { return {static_cast<float>(v.real()), static_cast<float>(v.imag())}; }
  static c8 make(float r, float i) { return {r, i}; }
};
template <>
struct Tr<c16> {
  using R = double;
  using Api = nuo_complex16;
  static constexpr bool cplx = true;
  static LC L(c16 v) { return LC(v.re, v.im); }
  static c16 F(LC v) { return {static_cast<double>(v.real()), static_cast<double>(v.imag())}; }
  static c16 make(double r, double i) { return {r, i}; }
};

template <class T>
auto api(T *p) {
  return reinterpret_cast<typename Tr<T>::Api *>(p);
}
template <class T>
auto api(const T *p) {
  return reinterpret_cast<const typename Tr<T>::Api *>(p);
}

template <class T>
bool same_bits(const T &a, const T &b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
T nan_value() {
  using R = typename Tr<T>::R;
  const R q = std::numeric_limits<R>::quiet_NaN();
  return Tr<T>::make(q, q);
}

template <class T>
std::vector<T> random_vec(int64_t count, uint32_t seed) {
  using R = typename Tr<T>::R;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  std::vector<T> v(static_cast<size_t>(count > 0 ? count : 0));
  for (auto &e : v) {
    const R re = static_cast<R>(d(gen));
    const R im = static_cast<R>(d(gen));
    e = Tr<T>::make(re, im);
  }
  return v;
}

// Array position of logical element k (0-based) of a vector of len elements.
inline int64_t pos(int64_t k, int64_t len, int64_t inc) {
  return inc > 0 ? k * inc : (len - 1 - k) * (-inc);
}
inline int64_t span(int64_t len, int64_t inc) {
  const int64_t a = inc < 0 ? -inc : inc;
  return len < 1 ? 1 : 1 + (len - 1) * a;
}

// Checks got against the long double value ref with a bound relative to mag,
// the sum of the magnitudes of the terms that formed it.
template <class T>
::testing::AssertionResult near(const T &got, LC ref, long double mag, int64_t terms, const char *what,
                                int64_t index) {
  using R = typename Tr<T>::R;
  const long double eps = std::numeric_limits<R>::epsilon();
  const long double bound = 4.0L * static_cast<long double>(terms + 4) * eps * mag +
                            static_cast<long double>(std::numeric_limits<R>::min());
  const LC g = Tr<T>::L(got);
  const long double err = std::abs(g - ref);
  if (!(err <= bound))
    return ::testing::AssertionFailure() << what << "[" << index << "] got (" << (double)g.real() << ","
                                         << (double)g.imag() << ") want (" << (double)ref.real() << ","
                                         << (double)ref.imag() << ") err " << (double)err << " bound "
                                         << (double)bound;
  return ::testing::AssertionSuccess();
}

inline long double mag(LC v) { return std::abs(v.real()) + std::abs(v.imag()); }

// Records what the library reports through xerbla.
struct Reports {
  std::string name;
  int64_t pos = 0;
  int count = 0;
};
Reports &reports();

}  // namespace l2t
