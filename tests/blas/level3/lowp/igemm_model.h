// Independent scalar model of the integer multiplies for the tests: 64-bit
// integer loops over the stored operands, 8-bit pairs clamped per depth block
// (the blocks written out here from the blocking rule), then the wrap to 32
// bits, the alpha/beta rules and the C offsets after saturation.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <random>
#include <vector>

namespace igm {

inline int32_t wrap64(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }

// Nearest, halves away from zero, saturated; NaN gives the smallest integer.
inline int32_t rsat(double x) {
  if (std::isnan(x)) return INT32_MIN;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return int32_t(std::round(x));
}

// Depth blocks: k <= 256 one block; 256 < k < 512 ceil(k/2) and the rest;
// else blocks of 256.
inline std::vector<int64_t> depth_blocks(int64_t k) {
  if (k <= 256) return {k};
  if (k < 512) return {(k + 1) / 2, k - (k + 1) / 2};
  std::vector<int64_t> v;
  for (int64_t p = 0; p < k; p += 256) v.push_back(k - p < 256 ? k - p : 256);
  return v;
}

template <class TA, class TB>
struct Problem {
  static constexpr bool kBytes = sizeof(TA) == 1;
  char ta = 'N', tb = 'N', oc = 'F';
  int64_t m = 0, n = 0, k = 0, lda = 1, ldb = 1, ldc = 1;
  float alpha = 1, beta = 0;
  TA ao = 0, bo = 0;
  std::vector<TA> a;
  std::vector<TB> b;
  std::vector<int32_t> c, co;

  bool ta_n() const { return ta == 'N' || ta == 'n'; }
  bool tb_n() const { return tb == 'N' || tb == 'n'; }
  int64_t A(int64_t i, int64_t p) const { return ta_n() ? a[i + p * lda] : a[p + i * lda]; }
  int64_t B(int64_t p, int64_t j) const { return tb_n() ? b[p + j * ldb] : b[j + p * ldb]; }
  int32_t offset(int64_t i, int64_t j) const {
    switch (oc & ~0x20) {
      case 'F': return co[0];
      case 'R': return co[j];
      case 'C': return co[i];
      default: return 0;
    }
  }

  // Random operands with many extreme values (clamped pairs, wrapping sums),
  // leading dimensions padded by `pad`.
  void fill(std::mt19937 &g, int64_t pad, int extreme_pct = 30) {
    lda = (ta_n() ? m : k) + pad;
    ldb = (tb_n() ? k : n) + pad;
    ldc = m + pad;
    if (lda < 1) lda = 1;
    if (ldb < 1) ldb = 1;
    if (ldc < 1) ldc = 1;
    a.assign(size_t(lda * ((ta_n() ? k : m) > 0 ? (ta_n() ? k : m) : 1)), 0);
    b.assign(size_t(ldb * ((tb_n() ? n : k) > 0 ? (tb_n() ? n : k) : 1)), 0);
    auto pick = [&](auto lo, auto hi) {
      const int r = int(g() % 100);
      if (r < extreme_pct / 2) return hi;
      if (r < extreme_pct) return lo;
      return decltype(lo)(int64_t(lo) + int64_t(g() % uint64_t(int64_t(hi) - int64_t(lo) + 1)));
    };
    for (TA &v : a) v = pick(std::numeric_limits<TA>::min(), std::numeric_limits<TA>::max());
    for (TB &v : b) v = pick(std::numeric_limits<TB>::min(), std::numeric_limits<TB>::max());
    c.resize(size_t(ldc * n));
    for (int32_t &v : c) v = int32_t(g());
    co.resize(size_t(std::max<int64_t>({m, n, 1})));
    for (int32_t &v : co) v = int32_t(g() % 2001) - 1000;
  }

  // The exact 32-bit wrapped sum over the depth of (A + ao)(B + bo) with the
  // 8-bit pair clamping of the stored products.
  int32_t sum(int64_t i, int64_t j) const {
    int64_t s = 0, p0 = 0;
    for (int64_t kc : depth_blocks(k)) {
      for (int64_t t = 0; t < kc; ++t) {
        if (kBytes && t + 1 < kc) {
          int64_t pair = A(i, p0 + t) * B(p0 + t, j) + A(i, p0 + t + 1) * B(p0 + t + 1, j);
          s += pair > 32767 ? 32767 : pair < -32768 ? -32768 : pair;
          ++t;
        } else {
          s += A(i, p0 + t) * B(p0 + t, j);
        }
      }
      p0 += kc;
    }
    int64_t sa = 0, sb = 0;
    for (int64_t p = 0; p < k; ++p) sa += A(i, p), sb += B(p, j);
    s += int64_t(bo) * sa + int64_t(ao) * sb + k * int64_t(ao) * int64_t(bo);
    return wrap64(s);
  }

  std::vector<int32_t> expected() const {
    std::vector<int32_t> e = c;
    const double al = alpha, be = beta;
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) {
        const int32_t old = c[i + j * ldc];
        int32_t v;
        if (alpha == 0.0f || k == 0) {
          v = beta == 1.0f ? old : rsat(double(float(old) * beta));
        } else {
          const int32_t t = sum(i, j);
          if (alpha == 1.0f && (beta == 0.0f || beta == 1.0f))
            v = wrap64(int64_t(t) + (beta == 1.0f ? old : 0));
          else if (alpha == 1.0f)
            v = rsat(be * double(old) + double(t));
          else if (alpha == -1.0f)
            v = beta == 0.0f ? wrap64(-int64_t(t)) : rsat(be * double(old) - double(t));
          else
            v = beta == 0.0f ? rsat(al * double(t)) : rsat(be * double(old) + al * double(t));
        }
        e[i + j * ldc] = wrap64(int64_t(v) + offset(i, j));
      }
    return e;
  }
};

using P16 = Problem<int16_t, int16_t>;
using P8 = Problem<int8_t, uint8_t>;

}  // namespace igm
