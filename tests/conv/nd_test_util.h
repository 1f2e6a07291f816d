// Strided multi-dimensional arrays and the long-double reference sum for the
// multi-dimensional convolution and correlation tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "nuo/nuo_types.h"

namespace nd_test {

template <class E>
struct Parts;
template <>
struct Parts<double> {
  static constexpr int n = 1;
  static long double get(const double &e, int) { return e; }
  static void set(double &e, int, long double v) { e = double(v); }
};
template <>
struct Parts<float> {
  static constexpr int n = 1;
  static long double get(const float &e, int) { return e; }
  static void set(float &e, int, long double v) { e = float(v); }
};
template <>
struct Parts<nuo_complex16> {
  static constexpr int n = 2;
  static long double get(const nuo_complex16 &e, int c) { return c ? e.imag : e.real; }
  static void set(nuo_complex16 &e, int c, long double v) { (c ? e.imag : e.real) = double(v); }
};
template <>
struct Parts<nuo_complex8> {
  static constexpr int n = 2;
  static long double get(const nuo_complex8 &e, int c) { return c ? e.imag : e.real; }
  static void set(nuo_complex8 &e, int c, long double v) { (c ? e.imag : e.real) = float(v); }
};

// An array of `dims` dimensions in strided storage (stride rule: index 0 of a
// negative-stride dimension at its highest address); unreached storage holds
// a guard value.
template <class E>
struct Arr {
  int dims;
  std::vector<int32_t> shape, stride;
  std::vector<E> mem;
  Arr(int d, std::vector<int32_t> sh, std::vector<int32_t> st, E guard) : dims(d), shape(sh), stride(st) {
    int64_t span = 1;
    for (int k = 0; k < dims; ++k) span += int64_t(std::abs(stride[k])) * (shape[k] - 1);
    mem.assign(size_t(span), guard);
  }
  int64_t pos(const int64_t *i) const {
    int64_t p = 0;
    for (int k = 0; k < dims; ++k)
      p += stride[k] >= 0 ? int64_t(stride[k]) * i[k] : int64_t(-stride[k]) * (shape[k] - 1 - i[k]);
    return p;
  }
  int64_t count() const {
    int64_t c = 1;
    for (int k = 0; k < dims; ++k) c *= shape[k];
    return c;
  }
  // Index vector of linear index l (dimension 0 fastest).
  void index(int64_t l, int64_t *i) const {
    for (int k = 0; k < dims; ++k) {
      i[k] = l % shape[k];
      l /= shape[k];
    }
  }
  E &at(const int64_t *i) { return mem[size_t(pos(i))]; }
  const E &at(const int64_t *i) const { return mem[size_t(pos(i))]; }
  // Small integers in [-4, 4] in every part: every sum below 2^24 is exact.
  void fill_int(std::mt19937 &g) {
    std::uniform_int_distribution<int> u(-4, 4);
    for (int64_t l = 0; l < count(); ++l) {
      int64_t i[7];
      index(l, i);
      for (int c = 0; c < Parts<E>::n; ++c) Parts<E>::set(at(i), c, u(g));
    }
  }
  void fill_real(std::mt19937 &g) {
    std::uniform_real_distribution<double> u(-1, 1);
    for (int64_t l = 0; l < count(); ++l) {
      int64_t i[7];
      index(l, i);
      for (int c = 0; c < Parts<E>::n; ++c) Parts<E>::set(at(i), c, u(g));
    }
  }
};

// Output j of the full problem (correlation or convolution) as long double
// parts, with the sum of magnitudes for tolerances.
template <class E>
void reference(bool conv, const Arr<E> &x, const Arr<E> &y, const int64_t *s, long double out[2],
               long double *mag) {
  using P = Parts<E>;
  out[0] = out[1] = 0;
  *mag = 0;
  for (int64_t l = 0; l < x.count(); ++l) {
    int64_t k[7], m[7];
    x.index(l, k);
    bool ok = true;
    for (int d = 0; d < x.dims; ++d) {
      m[d] = conv ? s[d] - k[d] : k[d] + s[d];
      if (m[d] < 0 || m[d] >= y.shape[d]) ok = false;
    }
    if (!ok) continue;
    const E &a = x.at(k);
    const E &b = y.at(m);
    if constexpr (P::n == 1) {
      out[0] += P::get(a, 0) * P::get(b, 0);
      *mag += std::fabs(P::get(a, 0) * P::get(b, 0));
    } else {
      const long double ar = P::get(a, 0), ai = P::get(a, 1), br = P::get(b, 0), bi = P::get(b, 1);
      out[0] += ar * br - ai * bi;
      out[1] += ar * bi + ai * br;
      *mag += (std::fabs(ar) + std::fabs(ai)) * (std::fabs(br) + std::fabs(bi));
    }
  }
}

template <class E>
bool same_bits(const E &a, const E &b) {
  return std::memcmp(&a, &b, sizeof(E)) == 0;
}

}  // namespace nd_test
