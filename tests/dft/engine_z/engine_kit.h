// Test kit of the complex-double engine: a long-double mixed-radix reference
// (exact index reduction for every root), the error rule, guarded batches of
// vectors in any layout, and a plan holder that creates, executes and frees.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "dft/engine_z/engine.h"

namespace ekit {

using LD = long double;
constexpr LD kTwoPi = 6.28318530717958647692528676655900577L;

// Roots e^{sign 2 pi i t / n}, t = 0 .. n-1.
struct RootTable {
  std::vector<LD> c, s;
  RootTable(int64_t n, int sign) : c(n), s(n) {
    for (int64_t t = 0; t < n; ++t) {
      c[t] = cosl(kTwoPi * t / n);
      s[t] = sign * sinl(kTwoPi * t / n);
    }
  }
};

// y = DFT of x (length n, stride 1) by recursion on the smallest prime
// factor; every root comes from the table of n by index t*(n/len) mod n.
inline void fft_rec(const LD *xr, const LD *xi, int64_t stride, int64_t len, LD *yr, LD *yi, const RootTable &w,
                    int64_t n) {
  if (len == 1) {
    yr[0] = xr[0];
    yi[0] = xi[0];
    return;
  }
  int64_t p = 2;
  while (len % p != 0) ++p;
  const int64_t m = len / p;
  std::vector<LD> tr(len), ti(len);
  for (int64_t j = 0; j < p; ++j) fft_rec(xr + j * stride, xi + j * stride, stride * p, m, &tr[j * m], &ti[j * m], w, n);
  const int64_t unit = n / len;
  for (int64_t k = 0; k < len; ++k) {
    LD sr = 0, si = 0;
    for (int64_t j = 0; j < p; ++j) {
      const int64_t t = (j * k) % len * unit;
      const LD ar = tr[j * m + k % m], ai = ti[j * m + k % m];
      sr += ar * w.c[t] - ai * w.s[t];
      si += ar * w.s[t] + ai * w.c[t];
    }
    yr[k] = sr;
    yi[k] = si;
  }
}

// Reference of one vector given as interleaved doubles with a point stride.
inline void reference(const double *x, int64_t n, int64_t stride, bool backward, std::vector<LD> &yr,
                      std::vector<LD> &yi) {
  std::vector<LD> xr(n), xi(n);
  for (int64_t j = 0; j < n; ++j) {
    xr[j] = x[2 * j * stride];
    xi[j] = x[2 * j * stride + 1];
  }
  yr.assign(n, 0);
  yi.assign(n, 0);
  const RootTable w(n, backward ? 1 : -1);
  fft_rec(xr.data(), xi.data(), 1, n, yr.data(), yi.data(), w, n);
}

// Largest error of y against the reference in units of eps * log2(n) * |x|_2.
inline double error_units(const double *y, int64_t stride, const std::vector<LD> &yr, const std::vector<LD> &yi,
                          LD norm) {
  const int64_t n = static_cast<int64_t>(yr.size());
  LD worst = 0;
  for (int64_t k = 0; k < n; ++k) {
    const LD dr = y[2 * k * stride] - yr[k], di = y[2 * k * stride + 1] - yi[k];
    worst = std::max(worst, sqrtl(dr * dr + di * di));
  }
  const LD scale = LD(2.220446049250313e-16) * std::max<LD>(1, log2l(static_cast<LD>(n))) * norm;
  return static_cast<double>(worst / (scale > 0 ? scale : 1));
}

inline std::vector<double> random_points(int64_t points, uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(2 * points);
  for (double &x : v) x = u(g);
  return v;
}

// 13-smooth: every prime factor at most 13.
inline bool smooth13(int64_t n) {
  if (n < 2) return false;
  for (int64_t p : {2, 3, 5, 7, 11, 13})
    while (n % p == 0) n /= p;
  return n == 1;
}

// An arena block for node tests: word 0 is the top, the arena starts 256
// bytes in; `used` tells how far the top moved.
struct Arena {
  std::vector<uint64_t> mem;
  uint64_t *block;
  uint64_t start;
  explicit Arena(size_t bytes) : mem(bytes / 8 + 64) {
    block = reinterpret_cast<uint64_t *>((reinterpret_cast<uintptr_t>(mem.data()) + 255) & ~uintptr_t{255});
    start = reinterpret_cast<uint64_t>(block) + 256;
    block[0] = start;
  }
  uint64_t *top() { return block; }
  int64_t used() const { return static_cast<int64_t>(block[0] - start); }
};

// Plan of either set with its scratch block; executes one part.
struct Plan {
  void *root = nullptr;
  std::vector<uint64_t> scratch;
  int64_t status = -1;
  Plan(bool backward, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p) {
    int64_t bytes = 0;
    status = backward ? nuo_dft_plan_bytes_z_b(n, a, s, v, p, &bytes) : nuo_dft_plan_bytes_z(n, a, s, v, p, &bytes);
    if (status != 0) return;
    scratch.assign(static_cast<size_t>(bytes) / 8 + 4, 0);
    status = backward ? nuo_dft_plan_create_z_b(&root, n, a, s, v, p) : nuo_dft_plan_create_z(&root, n, a, s, v, p);
  }
  ~Plan() {
    if (root != nullptr) nuo_dft_plan_free_z(static_cast<nuo_dft_plan_z *>(root));
  }
  Plan(const Plan &) = delete;
  Plan &operator=(const Plan &) = delete;
  int32_t run(double *data, bool backward, int64_t parts = 1, int64_t index = 0) {
    nuo_dft_plan_part part{parts, index, scratch.data()};
    return backward ? nuo_dft_plan_execute_z_b(data, &part, root) : nuo_dft_plan_execute_z(data, &part, root);
  }
};

}  // namespace ekit
