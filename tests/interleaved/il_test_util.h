// Shared helpers of the interleaved tests: element addressing written out from
// the format's definition (independent of the library's code), random batches,
// bitwise comparison and the single-precision estimate instructions the
// library uses, so that the scalar models run the same instructions.
#pragma once

#include <gtest/gtest.h>
#include <smmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "nuo/nuo.h"

namespace ilt {

template <class E>
struct T;
template <>
struct T<float> {
  using R = float;
  static constexpr bool cplx = false;
  static constexpr bool single = true;
};
template <>
struct T<double> {
  using R = double;
  static constexpr bool cplx = false;
  static constexpr bool single = false;
};
template <>
struct T<nuo_complex8> {
  using R = float;
  static constexpr bool cplx = true;
  static constexpr bool single = true;
};
template <>
struct T<nuo_complex16> {
  using R = double;
  static constexpr bool cplx = true;
  static constexpr bool single = false;
};

inline int64_t lanes(int32_t format, bool single) {
  if (format == 181) return single ? 4 : 2;
  if (format == 182) return single ? 8 : 4;
  if (format == 183) return single ? 16 : 8;
  return 1;
}

template <class R>
bool same(R a, R b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// An interleaved array of nm matrices of rows x cols with leading dimension ld
// (element positions), seen through its definition: real part of (t, i, j) at
// 2*L*q + l (complex) or q*L + l (real), q = pack*S + position.
template <class E>
struct Batch {
  using R = typename T<E>::R;
  static constexpr int C = T<E>::cplx ? 2 : 1;
  bool col;
  int64_t rows, cols, ld, L, nm, P, S;
  std::vector<R> v;
  Batch(bool col_, int64_t rows_, int64_t cols_, int64_t ld_, int64_t L_, int64_t nm_)
      : col(col_), rows(rows_), cols(cols_), ld(ld_), L(L_), nm(nm_) {
    P = (nm + L - 1) / L;
    S = col ? ld * cols : ld * rows;
    v.assign(size_t(P * S * L * C), R(0));
  }
  int64_t q(int64_t t, int64_t i, int64_t j) const { return (t / L) * S + (col ? j * ld + i : i * ld + j); }
  R &re(int64_t t, int64_t i, int64_t j) { return C == 2 ? v[2 * L * q(t, i, j) + t % L] : v[q(t, i, j) * L + t % L]; }
  R &im(int64_t t, int64_t i, int64_t j) { return v[2 * L * q(t, i, j) + L + t % L]; }
  E *data() { return reinterpret_cast<E *>(v.data()); }
  // Every element of every lane (free lanes included) random, gaps NaN.
  void randomize(std::mt19937_64 &g, R lo = R(-1), R hi = R(1)) {
    std::uniform_real_distribution<double> d(lo, hi);
    for (auto &x : v) x = std::nan("");
    for (int64_t t = 0; t < P * L; ++t)
      for (int64_t i = 0; i < rows; ++i)
        for (int64_t j = 0; j < cols; ++j) {
          re(t, i, j) = R(d(g));
          if (C == 2) im(t, i, j) = R(d(g));
        }
  }
};

// The estimate instructions, one value at a time (the packed forms give the
// same value per lane).
inline float rcp_refined(float a) {
  const float z = _mm_cvtss_f32(_mm_rcp_ps(_mm_set1_ps(a)));
  return (z + z) - (a * z) * z;
}
inline float rsqrt_est(float a) { return _mm_cvtss_f32(_mm_rsqrt_ps(_mm_set1_ps(a))); }

}  // namespace ilt
