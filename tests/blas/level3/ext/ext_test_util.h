// Shared helpers of the multiply-extension tests: complex values as pairs of
// long doubles, random fills, vector addressing by increment, and the
// comparison against a long-double reference.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "nuo/nuo_types.h"

namespace ext_test {

using LC = std::complex<long double>;

template <class T> struct Elem { using R = T; static constexpr bool complex = false; };
template <> struct Elem<nuo_complex8> { using R = float; static constexpr bool complex = true; };
template <> struct Elem<nuo_complex16> { using R = double; static constexpr bool complex = true; };

template <class T> LC get(const T &x) {
  if constexpr (Elem<T>::complex) return {x.real, x.imag};
  else return {x, 0};
}
template <class T> T make(long double re, long double im = 0) {
  using R = typename Elem<T>::R;
  if constexpr (Elem<T>::complex) return T{R(re), R(im)};
  else return T(re);
}

template <class T> std::vector<T> random_vec(int64_t len, uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> d(-1, 1);
  std::vector<T> v(len > 0 ? len : 0);
  for (auto &x : v) x = make<T>(d(g), d(g));
  return v;
}

// Position of element k of a vector of length len with increment inc.
inline int64_t pos(int64_t k, int64_t len, int64_t inc) {
  return inc >= 0 ? k * inc : (k - (len - 1)) * inc;
}
// Array length a vector of len elements with increment inc needs.
inline int64_t span(int64_t len, int64_t inc) {
  const int64_t a = inc < 0 ? -inc : inc;
  return len < 1 ? 1 : 1 + (len - 1) * a;
}

template <class T> bool same_bits(const std::vector<T> &x, const std::vector<T> &y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0;
}

// |got - want| <= tol * (scale + |want|), per element.
template <class T>
void expect_near(const std::vector<T> &got, const std::vector<LC> &want, long double scale,
                 double tol, const char *what) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    const long double err = std::abs(get(got[i]) - want[i]);
    ASSERT_LE(err, tol * (scale + std::abs(want[i]))) << what << " element " << i;
  }
}

template <class T> constexpr double eps() { return std::numeric_limits<typename Elem<T>::R>::epsilon(); }

}  // namespace ext_test
