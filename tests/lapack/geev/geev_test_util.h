// Shared pieces of the eigenvalue driver tests: the xerbla recorder (defined
// once, in the driver test) and long-double helpers.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "nuo/nuo_types.h"

namespace geev_test {

struct Report {
  std::string name;
  int64_t pos = 0;
  int count = 0;
};
extern Report g_report;

using LD = long double;

// Column-major n by n matrix of doubles.
struct Mat {
  int64_t n = 0;
  std::vector<double> v;
  explicit Mat(int64_t n_ = 0) : n(n_), v(static_cast<size_t>(n_ * n_), 0.0) {}
  double &operator()(int64_t i, int64_t j) { return v[static_cast<size_t>(i + j * n)]; }
  double operator()(int64_t i, int64_t j) const { return v[static_cast<size_t>(i + j * n)]; }
};

inline Mat random_mat(int64_t n, std::mt19937_64 &g, double lo = -1, double hi = 1) {
  std::uniform_real_distribution<double> u(lo, hi);
  Mat a(n);
  for (auto &x : a.v) x = u(g);
  return a;
}

// ||Q^T Q - I||_max in long double.
inline LD orth_error(const Mat &q) {
  LD worst = 0;
  for (int64_t i = 0; i < q.n; ++i)
    for (int64_t j = 0; j < q.n; ++j) {
      LD s = 0;
      for (int64_t k = 0; k < q.n; ++k) s += static_cast<LD>(q(k, i)) * q(k, j);
      worst = std::fmax(worst, std::fabs(s - (i == j ? 1 : 0)));
    }
  return worst;
}

// ||Q^T A Q - H||_max in long double (H compared as given, full matrix).
inline LD similarity_error(const Mat &a, const Mat &q, const Mat &h) {
  const int64_t n = a.n;
  std::vector<LD> aq(static_cast<size_t>(n * n), 0);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t k = 0; k < n; ++k) {
      const LD qkj = q(k, j);
      for (int64_t i = 0; i < n; ++i) aq[i + j * n] += static_cast<LD>(a(i, k)) * qkj;
    }
  LD worst = 0;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      LD s = 0;
      for (int64_t k = 0; k < n; ++k) s += static_cast<LD>(q(k, i)) * aq[k + j * n];
      worst = std::fmax(worst, std::fabs(s - h(i, j)));
    }
  return worst;
}

inline LD max_abs(const Mat &a) {
  LD m = 0;
  for (double x : a.v) m = std::fmax(m, std::fabs(static_cast<LD>(x)));
  return m;
}

}  // namespace geev_test
