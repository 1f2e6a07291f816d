// Helpers shared by the level-1 tests: reproducible data, the vector layout
// written out independently of the library, and bitwise comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "nuo/nuo_types.h"

namespace l1test {

// Offset of element i of a vector (n, inc) from its pointer.
inline int64_t at(int64_t i, int64_t n, int64_t inc) { return inc >= 0 ? i * inc : (n - 1 - i) * -inc; }
// Elements a buffer must hold for a vector (n, inc).
inline int64_t span(int64_t n, int64_t inc) { return n <= 0 ? 1 : 1 + (n - 1) * (inc < 0 ? -inc : inc); }

// Values with spread exponents so that different summation orders round differently.
template <class T>
std::vector<T> random_values(size_t count, unsigned seed, double lo = -1.0, double hi = 1.0) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(lo, hi);
  std::uniform_int_distribution<int> e(-6, 6);
  std::vector<T> v(count);
  for (auto &x : v) x = static_cast<T>(std::ldexp(u(g), e(g)));
  return v;
}

template <class T>
bool same_bits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
::testing::AssertionResult bits_equal(const T *a, const T *b, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!same_bits(a[i], b[i]))
      return ::testing::AssertionFailure() << "differs at " << i << ": " << a[i] << " vs " << b[i];
  return ::testing::AssertionSuccess();
}

// A buffer with room for a shift of `shift` bytes from 16-byte alignment, so
// tests can place vectors at every misalignment.
template <class T>
struct Shifted {
  std::vector<unsigned char> raw;
  T *p;
  Shifted(size_t count, size_t shift) : raw(count * sizeof(T) + 64) {
    uintptr_t a = reinterpret_cast<uintptr_t>(raw.data());
    a = (a + 15) & ~uintptr_t{15};
    p = reinterpret_cast<T *>(a + shift);
  }
};

}  // namespace l1test
