// Fixtures and independent computations for the CSR operation tests: random
// one-based CSR matrices (empty rows, unsorted rows, repeated columns on
// request), explicit (conjugate) transposes, exact scalar emulations of the
// fixed summation orders, and long-double dense products.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "nuo/nuo_sparse_csr_ops.h"
#include "service/test_hooks.h"
#include "sparse/sparse_test_util.h"

namespace csr_ops_test {

using namespace sparse_test;
using cl = std::complex<long double>;

// A CSR matrix with positions and columns counted from 1.
struct csr {
  int64_t rows = 0, cols = 0;
  std::vector<c8> val;
  std::vector<int64_t> col, ptr{1};
  int64_t nnz() const { return ptr.back() - 1; }
  const nuo_complex8 *v() const { return reinterpret_cast<const nuo_complex8 *>(val.data()); }
  nuo_complex8 *v() { return reinterpret_cast<nuo_complex8 *>(val.data()); }
};

// Random matrix: each row gets about density*cols entries at distinct
// columns (plus repeats of a column when `repeats`), ascending when `sorted`,
// shuffled otherwise; rows listed in `empty` get none.
inline csr random_csr(int64_t rows, int64_t cols, double density, uint64_t seed, bool sorted = true,
                      bool repeats = false, std::vector<int64_t> empty = {}) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  csr a;
  a.rows = rows;
  a.cols = cols;
  for (int64_t i = 1; i <= rows; ++i) {
    std::vector<int64_t> cs;
    if (std::find(empty.begin(), empty.end(), i) == empty.end()) {
      for (int64_t c = 1; c <= cols; ++c)
        if (u(g) < density) cs.push_back(c);
      if (repeats && !cs.empty()) cs.push_back(cs[static_cast<size_t>(g() % cs.size())]);
    }
    if (sorted)
      std::sort(cs.begin(), cs.end());
    else
      std::shuffle(cs.begin(), cs.end(), g);
    for (int64_t c : cs) {
      a.col.push_back(c);
      a.val.push_back(value<c8>(g));
    }
    a.ptr.push_back(static_cast<int64_t>(a.col.size()) + 1);
  }
  return a;
}

// The explicit transpose (conjugate transpose when conj): row c of the
// result lists the rows of a in ascending order, each entry once.
inline csr transpose(const csr &a, bool conj) {
  csr t;
  t.rows = a.cols;
  t.cols = a.rows;
  std::vector<std::vector<std::pair<int64_t, c8>>> rows(static_cast<size_t>(a.cols));
  for (int64_t i = 1; i <= a.rows; ++i)
    for (int64_t p = a.ptr[i - 1]; p < a.ptr[i]; ++p)
      rows[static_cast<size_t>(a.col[p - 1] - 1)].push_back({i, conj ? cj(a.val[p - 1]) : a.val[p - 1]});
  for (auto &r : rows) {
    for (auto &e : r) {
      t.col.push_back(e.first);
      t.val.push_back(e.second);
    }
    t.ptr.push_back(static_cast<int64_t>(t.col.size()) + 1);
  }
  return t;
}

// Each row of a sorted by column (stable, so repeats keep their order).
inline csr sorted_rows(csr a) {
  for (int64_t i = 1; i <= a.rows; ++i) {
    std::vector<std::pair<int64_t, c8>> r;
    for (int64_t p = a.ptr[i - 1]; p < a.ptr[i]; ++p) r.push_back({a.col[p - 1], a.val[p - 1]});
    std::stable_sort(r.begin(), r.end(), [](auto &x, auto &y) { return x.first < y.first; });
    for (size_t q = 0; q < r.size(); ++q) {
      a.col[a.ptr[i - 1] - 1 + q] = r[q].first;
      a.val[a.ptr[i - 1] - 1 + q] = r[q].second;
    }
  }
  return a;
}

// Dense long-double form, rows x cols, row-major.
inline std::vector<cl> dense(const csr &a) {
  std::vector<cl> d(static_cast<size_t>(a.rows * a.cols));
  for (int64_t i = 1; i <= a.rows; ++i)
    for (int64_t p = a.ptr[i - 1]; p < a.ptr[i]; ++p)
      d[static_cast<size_t>((i - 1) * a.cols + a.col[p - 1] - 1)] += cl(a.val[p - 1].re, a.val[p - 1].im);
  return d;
}

// Row-by-row product emulated in the order the product fixes: entries of
// A's row in stored order, then B's; a column appears where it is first met;
// the first contribution is stored, later ones added.
inline csr product_emulated(const csr &a, const csr &b) {
  csr c;
  c.rows = a.rows;
  c.cols = b.cols;
  for (int64_t r = 1; r <= a.rows; ++r) {
    std::map<int64_t, size_t> at;
    const size_t start = c.col.size();
    for (int64_t k = a.ptr[r - 1]; k < a.ptr[r]; ++k) {
      const int64_t j = a.col[k - 1];
      for (int64_t t = b.ptr[j - 1]; t < b.ptr[j]; ++t) {
        const int64_t cc = b.col[t - 1];
        const c8 prod = a.val[k - 1] * b.val[t - 1];
        auto it = at.find(cc);
        if (it == at.end()) {
          at[cc] = c.col.size();
          c.col.push_back(cc);
          c.val.push_back(prod);
        } else {
          c.val[it->second] = c.val[it->second] + prod;
        }
      }
    }
    (void)start;
    c.ptr.push_back(static_cast<int64_t>(c.col.size()) + 1);
  }
  return c;
}

// |got - want| within tol relative to the largest magnitude of want.
inline ::testing::AssertionResult dense_near(const std::vector<cl> &got, const std::vector<cl> &want,
                                             long double tol) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ";
  long double scale = 1;
  for (auto &w : want) scale = std::max(scale, std::abs(w));
  for (size_t i = 0; i < got.size(); ++i)
    if (!(std::abs(got[i] - want[i]) <= tol * scale))
      return ::testing::AssertionFailure() << "element " << i << ": got " << got[i].real() << "," << got[i].imag()
                                           << " want " << want[i].real() << "," << want[i].imag();
  return ::testing::AssertionSuccess();
}

// Row-major product of dense matrices (m x l times l x n).
inline std::vector<cl> dense_mul(const std::vector<cl> &a, const std::vector<cl> &b, int64_t m, int64_t l,
                                 int64_t n) {
  std::vector<cl> c(static_cast<size_t>(m * n));
  for (int64_t i = 0; i < m; ++i)
    for (int64_t q = 0; q < l; ++q)
      for (int64_t j = 0; j < n; ++j) c[i * n + j] += a[i * l + q] * b[q * n + j];
  return c;
}

// Exact comparison of two CSR results (pointers, columns, value bits).
inline ::testing::AssertionResult same_csr(const csr &got, const csr &want) {
  if (got.ptr != want.ptr) return ::testing::AssertionFailure() << "row pointers differ";
  if (got.col != want.col) return ::testing::AssertionFailure() << "column indices differ";
  return bits_equal(got.val, want.val);
}

// Output arrays of `slots` entries followed by `guard` NaN / -7 canaries.
struct out_csr {
  csr c;
  int64_t slots, guard;
  out_csr(int64_t rows, int64_t slots_, int64_t guard_ = 4) : slots(slots_), guard(guard_) {
    const float q = std::numeric_limits<float>::quiet_NaN();
    c.rows = rows;
    c.val.assign(static_cast<size_t>(slots + guard), c8{q, q});
    c.col.assign(static_cast<size_t>(slots + guard), -7);
    c.ptr.assign(static_cast<size_t>(rows + 1), -9);
  }
  bool guards_intact() const {
    for (int64_t i = slots; i < slots + guard; ++i)
      if (c.col[i] != -7 || !std::isnan(c.val[i].re)) return false;
    return true;
  }
  // The filled matrix, cut to its row pointers.
  csr result() const {
    csr r = c;
    const int64_t n = r.ptr.back() - 1;
    r.val.resize(static_cast<size_t>(n));
    r.col.resize(static_cast<size_t>(n));
    return r;
  }
};

// Runs f once to count its scratch allocations, then once with each of them
// failing in turn, handing the failing index to check.
template <class F, class Check>
void each_allocation_failing(F f, Check check) {
  nuo_test_alloc_fail(0, 0);
  f();
  const int64_t count = nuo_test_alloc_count();
  nuo_test_alloc_reset();
  ASSERT_GT(count, 0);
  for (int64_t i = 0; i < count; ++i) {
    nuo_test_alloc_fail(i, 1);
    f();
    nuo_test_alloc_reset();
    check(i, count);
  }
}

}  // namespace csr_ops_test
