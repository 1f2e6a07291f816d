// Test kit of the single-precision batched engine: the long-double reference
// of one vector of floats (the mixed-radix recursion of the double engine's
// kit), the single-precision error rule, and a plan holder that creates,
// executes and frees.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "../engine_z/engine_kit.h"
#include "dft/engine_c/engine.h"

namespace ckit {

using LD = long double;

constexpr int64_t kRadices[20] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 25, 32, 64, 128};

// Reference of one vector of interleaved floats with a point stride.
inline void reference(const float *x, int64_t n, int64_t stride, bool backward, std::vector<LD> &yr,
                      std::vector<LD> &yi) {
  std::vector<LD> xr(n), xi(n);
  for (int64_t j = 0; j < n; ++j) {
    xr[j] = x[2 * j * stride];
    xi[j] = x[2 * j * stride + 1];
  }
  yr.assign(n, 0);
  yi.assign(n, 0);
  const ekit::RootTable w(n, backward ? 1 : -1);
  ekit::fft_rec(xr.data(), xi.data(), 1, n, yr.data(), yi.data(), w, n);
}

inline LD norm_of(const float *x, int64_t n, int64_t stride) {
  LD s = 0;
  for (int64_t j = 0; j < n; ++j) s += LD(x[2 * j * stride]) * x[2 * j * stride] + LD(x[2 * j * stride + 1]) * x[2 * j * stride + 1];
  return sqrtl(s);
}

// Largest error of y against the reference in units of 2^-24 * log2(n) * |x|_2.
inline double error_units(const float *y, int64_t stride, const std::vector<LD> &yr, const std::vector<LD> &yi,
                          LD norm) {
  const int64_t n = static_cast<int64_t>(yr.size());
  LD worst = 0;
  for (int64_t k = 0; k < n; ++k) {
    const LD dr = y[2 * k * stride] - yr[k], di = y[2 * k * stride + 1] - yi[k];
    worst = std::max(worst, sqrtl(dr * dr + di * di));
  }
  const LD scale = ldexpl(1, -24) * std::max<LD>(1, log2l(static_cast<LD>(n))) * norm;
  return static_cast<double>(worst / (scale > 0 ? scale : 1));
}
// The bound the tests hold every transform to (units of error_units).
constexpr double kTolerance = 3.0;

inline std::vector<float> random_points(int64_t points, uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> v(2 * points);
  for (float &x : v) x = u(g);
  return v;
}

// Plan of either direction with its scratch block; executes one part.
struct Plan {
  void *root = nullptr;
  std::vector<uint64_t> scratch;
  int32_t status = -1;
  bool backward;
  Plan(bool back, int64_t n, int64_t a, int64_t s, int64_t count) : backward(back) {
    int64_t bytes = 0;
    status = back ? nuo_dft_plan_bytes_c_b(n, a, s, count, &bytes) : nuo_dft_plan_bytes_c(n, a, s, count, &bytes);
    if (status != 0) return;
    scratch.assign(static_cast<size_t>(bytes) / 8 + 4, 0);
    status = back ? nuo_dft_plan_create_c_b(&root, n, a, s, count) : nuo_dft_plan_create_c(&root, n, a, s, count);
  }
  ~Plan() {
    if (root != nullptr) nuo_dft_plan_free_c(static_cast<nuo_dft_plan_c *>(root));
  }
  Plan(const Plan &) = delete;
  Plan &operator=(const Plan &) = delete;
  int32_t run(float *data, int64_t parts = 1, int64_t index = 0) {
    nuo_dft_plan_part part{parts, index, scratch.data()};
    return backward ? nuo_dft_plan_execute_c_b(data, &part, root) : nuo_dft_plan_execute_c(data, &part, root);
  }
};

}  // namespace ckit
