// Test support of the sparse solve tests (COO and CSR programs): the residual
// oracle and dense right-hand sides with canaries. Header-only.
//
// The oracle multiplies back in long double: for a solved column x of
// op(A) x = rhs, every row must satisfy |sum_c E(r,c) x(c) - rhs(r)| <= tol *
// (sum_c |E(r,c)| |x(c)| + |rhs(r)|), E being the effective matrix that the
// test builds from its own entry list (never from the kernel's view of the
// storage).
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "sparse/sparse_test_util.h"

namespace sparse_solve_test {

using sparse_test::c8;
using lc = std::complex<long double>;

inline lc up(c8 v) { return {v.re, v.im}; }

// One entry of the effective matrix, rows and columns counted from 0.
struct lentry {
  int64_t r, c;
  lc v;
};

// Checks op(A) x = rhs row by row (x(c) and rhs(r) given by functions).
inline ::testing::AssertionResult residual_ok(const std::vector<lentry> &E, int64_t m,
                                              const std::function<c8(int64_t)> &x,
                                              const std::function<lc(int64_t)> &rhs, long double tol) {
  std::vector<lc> r(static_cast<size_t>(m));
  std::vector<long double> scale(static_cast<size_t>(m));
  for (int64_t i = 0; i < m; ++i) {
    r[i] = -rhs(i);
    scale[i] = std::abs(rhs(i));
  }
  for (const auto &e : E) {
    const lc xv = up(x(e.c));
    r[e.r] += e.v * xv;
    scale[e.r] += std::abs(e.v) * std::abs(xv);
  }
  for (int64_t i = 0; i < m; ++i) {
    const c8 xi = x(i);
    if (std::isnan(xi.re) || std::isnan(xi.im) || std::isinf(xi.re) || std::isinf(xi.im))
      return ::testing::AssertionFailure() << "row " << i << " is not finite";
    if (!(std::abs(r[i]) <= tol * scale[i] + 1e-30L))
      return ::testing::AssertionFailure() << "row " << i << ": residual " << static_cast<double>(std::abs(r[i]))
                                           << " against scale " << static_cast<double>(scale[i]);
  }
  return ::testing::AssertionSuccess();
}

// A dense right-hand side of m rows and n columns in an array with padding:
// by rows (element (i, j) at off + (i-1)*ld + j-1) or by columns (at
// off + (j-1)*ld + i-1), i and j counted from 1. Every element, padding
// included, starts with a random value, so that untouched elements can be
// compared bit for bit.
struct dense {
  int64_t m, n, ld, off;
  bool by_rows;
  std::vector<c8> all, orig;
  dense(int64_t m_, int64_t n_, bool rows, int64_t pad, uint64_t seed)
      : m(m_), n(n_), ld((rows ? n_ : m_) + pad), off(pad), by_rows(rows) {
    const int64_t size = off + (rows ? m : n) * ld + pad;
    all.resize(static_cast<size_t>(size));
    std::mt19937_64 g(seed);
    for (auto &e : all) e = sparse_test::value<c8>(g);
    orig = all;
  }
  int64_t index(int64_t i, int64_t j) const { return off + (by_rows ? (i - 1) * ld + (j - 1) : (j - 1) * ld + (i - 1)); }
  c8 &at(int64_t i, int64_t j) { return all[static_cast<size_t>(index(i, j))]; }
  c8 was(int64_t i, int64_t j) const { return orig[static_cast<size_t>(index(i, j))]; }
  nuo_complex8 *data() { return reinterpret_cast<nuo_complex8 *>(all.data() + off); }
  // Every element outside rows 1..m, columns first..last keeps its bits.
  ::testing::AssertionResult untouched_outside(int64_t first, int64_t last) const {
    std::vector<char> in(all.size(), 0);
    for (int64_t j = first; j <= last; ++j)
      for (int64_t i = 1; i <= m; ++i) in[static_cast<size_t>(index(i, j))] = 1;
    for (size_t p = 0; p < all.size(); ++p)
      if (!in[p] && !sparse_test::same_bits(all[p], orig[p]))
        return ::testing::AssertionFailure() << "element " << p << " outside the solved range changed";
    return ::testing::AssertionSuccess();
  }
  bool unchanged() const { return sparse_test::bits_equal(all, orig); }
};

}  // namespace sparse_solve_test
