// Test support shared by the sparse kernel tests (header-only; each folder
// below tests/sparse/ is one program).
//
// - A dense oracle over the element type (single complex, double, single): a
//   sparse matrix in COO, CSR (either base), DIA or BSR storage is turned into
//   the dense matrix that its kind, triangle and diagonal stand for, and the
//   product with an operation is formed in long double.
// - Fixture builders: COO entries in unsorted order with duplicates, entries
//   of both triangles, stored diagonals and empty rows; CSR arrays with
//   pntrb[0] of any value and gaps between rows; NaN canaries around outputs.
// - Scalar single-complex arithmetic with the kernels' rounding (every real
//   product and sum rounded to single), for emulations of fixed orders.
// - Values that expose a wrong rounding or grouping: 2^24 + 1 (not a single),
//   10^16 + 1 (not a double), 2^40.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "nuo/nuo_types.h"

namespace sparse_test {

// ---- values -------------------------------------------------------------------------

inline constexpr double k2p24p1 = 16777217.0;        // 2^24 + 1: rounds in single
inline constexpr double k1e16p1 = 10000000000000001.0;  // 10^16 + 1: rounds in double
inline constexpr double k2p40 = 1099511627776.0;     // 2^40

// ---- single complex with the kernels' rounding ----------------------------------------

struct c8 {
  float re, im;
};
inline c8 operator*(c8 a, c8 b) {
  const float p0 = a.re * b.re, p1 = a.im * b.im, p2 = a.re * b.im, p3 = a.im * b.re;
  return {p0 - p1, p2 + p3};
}
inline c8 operator+(c8 a, c8 b) { return {a.re + b.re, a.im + b.im}; }
inline c8 operator-(c8 a, c8 b) { return {a.re - b.re, a.im - b.im}; }
inline c8 cj(c8 a) { return {a.re, -a.im}; }
inline bool same_bits(c8 a, c8 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline c8 from(nuo_complex8 z) { return {z.real, z.imag}; }
inline nuo_complex8 to8(c8 z) { return {z.re, z.im}; }

inline const nuo_complex8 *nc(const std::vector<c8> &v) { return reinterpret_cast<const nuo_complex8 *>(v.data()); }
inline nuo_complex8 *nc(std::vector<c8> &v) { return reinterpret_cast<nuo_complex8 *>(v.data()); }

// Bit-for-bit comparison of two arrays, reporting the first difference.
inline ::testing::AssertionResult bits_equal(const std::vector<c8> &got, const std::vector<c8> &want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < got.size(); ++i)
    if (!same_bits(got[i], want[i]))
      return ::testing::AssertionFailure() << "element " << i << ": got (" << got[i].re << ", " << got[i].im
                                           << "), want (" << want[i].re << ", " << want[i].im << ")";
  return ::testing::AssertionSuccess();
}

// ---- the dense oracle --------------------------------------------------------------------

enum class kind { general, diag, tri, sym, herm, antisym };
enum class tri { none, lower, upper };
enum class op { n, t, c, conj };  // as stored, transposed, conjugate-transposed, conjugated

// Long-double element type of the oracle for each element type.
template <class T>
struct wide {
  using type = long double;
  static type up(T v) { return v; }
  static type cj(type v) { return v; }
};
template <>
struct wide<c8> {
  using type = std::complex<long double>;
  static type up(c8 v) { return {v.re, v.im}; }
  static type cj(type v) { return std::conj(v); }
};

// One stored entry, indices counted from 0.
template <class T>
struct entry {
  int64_t r, c;
  T v;
};

// The dense matrix (n x n when the kind mirrors or has a unit diagonal, else
// m x k) that the entries stand for under kind, triangle and diagonal, the
// other entries skipped. Column-major, long double.
template <class T>
std::vector<typename wide<T>::type> dense_of(const std::vector<entry<T>> &es, int64_t m, int64_t k, kind kd,
                                             tri tr, bool unit) {
  using W = wide<T>;
  std::vector<typename W::type> a(static_cast<size_t>(m * k));
  auto at = [&](int64_t r, int64_t c) -> typename W::type & { return a[static_cast<size_t>(c * m + r)]; };
  auto in_strict = [&](int64_t r, int64_t c) { return tr == tri::lower ? r > c : r < c; };
  for (const auto &e : es) {
    const auto v = W::up(e.v);
    const bool d = e.r == e.c;
    switch (kd) {
      case kind::general: at(e.r, e.c) += v; break;
      case kind::diag:
        if (d && !unit) at(e.r, e.c) += v;
        break;
      case kind::tri:
        if (in_strict(e.r, e.c) || (d && !unit)) at(e.r, e.c) += v;
        break;
      case kind::sym:
      case kind::herm:
        if (in_strict(e.r, e.c)) {
          at(e.r, e.c) += v;
          at(e.c, e.r) += kd == kind::herm ? W::cj(v) : v;
        } else if (d && !unit) {
          at(e.r, e.r) += v;
        }
        break;
      case kind::antisym:
        if (in_strict(e.r, e.c)) {
          at(e.r, e.c) += v;
          at(e.c, e.r) -= v;
        }
        break;
    }
  }
  if (unit && kd != kind::general && kd != kind::antisym)
    for (int64_t i = 0; i < std::min(m, k); ++i) at(i, i) += 1;
  return a;
}

// y := beta*y + alpha*op(A)*X for the dense m x k matrix A (column-major) and
// the dense operands X (rows = columns of op(A)) and Y, nrhs columns, element
// (i, j) of X at x[xs(i, j)] and of Y at y[ys(i, j)]. Returns Y in long double.
template <class T, class XS, class YS>
std::vector<typename wide<T>::type> product(const std::vector<typename wide<T>::type> &a, int64_t m, int64_t k,
                                            op o, T alpha, const T *x, XS xs, T beta, const T *y, YS ys,
                                            int64_t nrhs, bool beta_zero_clears = true) {
  using W = wide<T>;
  const bool tr = o == op::t || o == op::c;
  const int64_t rows = tr ? k : m, inner = tr ? m : k;
  std::vector<typename W::type> out(static_cast<size_t>(rows * nrhs));
  const auto al = W::up(alpha), be = W::up(beta);
  const bool bz = be == typename W::type(0) && beta_zero_clears;
  for (int64_t j = 0; j < nrhs; ++j)
    for (int64_t i = 0; i < rows; ++i) {
      typename W::type s = 0;
      for (int64_t l = 0; l < inner; ++l) {
        auto e = tr ? a[static_cast<size_t>(i * m + l)] : a[static_cast<size_t>(l * m + i)];
        if (o == op::c || o == op::conj) e = W::cj(e);
        s += e * W::up(x[xs(l, j)]);
      }
      out[static_cast<size_t>(j * rows + i)] = (bz ? typename W::type(0) : be * W::up(y[ys(i, j)])) + al * s;
    }
  return out;
}

// |got - want| <= tol * (scale + |want|) for every element.
template <class T>
::testing::AssertionResult near(const std::vector<T> &got, const std::vector<typename wide<T>::type> &want,
                                long double tol, long double scale) {
  using W = wide<T>;
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < got.size(); ++i) {
    const long double d = std::abs(W::up(got[i]) - want[i]);
    if (!(d <= tol * (scale + std::abs(want[i]))))
      return ::testing::AssertionFailure() << "element " << i << " off by " << static_cast<double>(d);
  }
  return ::testing::AssertionSuccess();
}

// ---- storage converters (to entries counted from 0) ------------------------------------

// COO arrays with indices counted from base, positions first..last (from 1).
template <class T>
std::vector<entry<T>> from_coo(const std::vector<T> &val, const std::vector<int64_t> &ri,
                               const std::vector<int64_t> &ci, int base, int64_t first, int64_t last) {
  std::vector<entry<T>> es;
  for (int64_t p = first; p <= last; ++p) es.push_back({ri[p - 1] - base, ci[p - 1] - base, val[p - 1]});
  return es;
}

// CSR arrays: rows relative to pntrb[0], column indices counted from base.
template <class T>
std::vector<entry<T>> from_csr(int64_t m, const std::vector<T> &val, const std::vector<int64_t> &indx,
                               const std::vector<int64_t> &pntrb, const std::vector<int64_t> &pntre, int base) {
  std::vector<entry<T>> es;
  const int64_t b0 = pntrb[0];
  for (int64_t i = 0; i < m; ++i)
    for (int64_t p = pntrb[i] - b0; p < pntre[i] - b0; ++p) es.push_back({i, indx[p] - base, val[p]});
  return es;
}

// DIA: lval x ndiag column-major values, offsets idiag; an m x m matrix.
template <class T>
std::vector<entry<T>> from_dia(int64_t m, const std::vector<T> &val, int64_t lval,
                               const std::vector<int64_t> &idiag) {
  std::vector<entry<T>> es;
  for (size_t d = 0; d < idiag.size(); ++d)
    for (int64_t i = 0; i < m; ++i) {
      const int64_t c = i + idiag[d];
      if (c >= 0 && c < m) es.push_back({i, c, val[d * lval + i]});
    }
  return es;
}

// BSR: blocks of lb x lb (by columns when col_major, else by rows), block
// rows relative to pntrb[0], block columns counted from base.
template <class T>
std::vector<entry<T>> from_bsr(int64_t mb, int64_t lb, const std::vector<T> &val, const std::vector<int64_t> &indx,
                               const std::vector<int64_t> &pntrb, const std::vector<int64_t> &pntre, int base,
                               bool col_major) {
  std::vector<entry<T>> es;
  const int64_t b0 = pntrb[0];
  for (int64_t i = 0; i < mb; ++i)
    for (int64_t p = pntrb[i] - b0; p < pntre[i] - b0; ++p)
      for (int64_t r = 0; r < lb; ++r)
        for (int64_t q = 0; q < lb; ++q) {
          const T v = val[p * lb * lb + (col_major ? r + q * lb : r * lb + q)];
          es.push_back({i * lb + r, (indx[p] - base) * lb + q, v});
        }
  return es;
}

// ---- fixtures ------------------------------------------------------------------------------

// Values with full mantissas, so that a product grouped differently rounds
// differently.
template <class T>
T value(std::mt19937_64 &g) {
  std::uniform_real_distribution<double> d(-2.0, 2.0);
  if constexpr (std::is_same_v<T, c8>) {
    return {static_cast<float>(d(g)), static_cast<float>(d(g))};
  } else {
    return static_cast<T>(d(g));
  }
}

// A square-or-rectangular COO fixture with indices from 0: entries of both
// triangles and the diagonal in shuffled order, a few exact duplicates, and
// the rows in `empty` left without entries.
template <class T>
struct coo_fixture {
  int64_t m = 0, k = 0;
  std::vector<T> val;
  std::vector<int64_t> ri, ci;
  int64_t nnz() const { return static_cast<int64_t>(val.size()); }
  std::vector<entry<T>> entries() const { return from_coo(val, ri, ci, 0, 1, nnz()); }
  // The indices counted from base.
  std::vector<int64_t> rows(int base) const {
    std::vector<int64_t> v = ri;
    for (auto &x : v) x += base;
    return v;
  }
  std::vector<int64_t> cols(int base) const {
    std::vector<int64_t> v = ci;
    for (auto &x : v) x += base;
    return v;
  }
};

template <class T>
coo_fixture<T> make_coo(int64_t m, int64_t k, int64_t nnz, uint64_t seed, std::vector<int64_t> empty = {}) {
  std::mt19937_64 g(seed);
  coo_fixture<T> f;
  f.m = m;
  f.k = k;
  auto is_empty = [&](int64_t r) { return std::find(empty.begin(), empty.end(), r) != empty.end(); };
  std::uniform_int_distribution<int64_t> dr(0, m - 1), dc(0, k - 1);
  while (f.nnz() < nnz) {
    int64_t r = dr(g), c = dc(g);
    if (f.nnz() % 5 == 0 && r < k) c = r;  // stored diagonals
    if (is_empty(r)) continue;
    f.ri.push_back(r);
    f.ci.push_back(c);
    f.val.push_back(value<T>(g));
    if (f.nnz() % 7 == 3 && f.nnz() < nnz) {  // an exact duplicate right away
      f.ri.push_back(r);
      f.ci.push_back(c);
      f.val.push_back(value<T>(g));
    }
  }
  return f;
}

// CSR arrays of a COO fixture: rows in order, each row's entries in the
// fixture's order (so unsorted), pointers counted from pbase with a gap of
// `gap` unused positions after every row.
template <class T>
struct csr_fixture {
  int64_t m = 0, k = 0;
  std::vector<T> val;
  std::vector<int64_t> indx, pntrb, pntre;
};

template <class T>
csr_fixture<T> to_csr(const coo_fixture<T> &f, int base, int64_t pbase, int64_t gap, T filler) {
  csr_fixture<T> s;
  s.m = f.m;
  s.k = f.k;
  for (int64_t i = 0; i < f.m; ++i) {
    s.pntrb.push_back(pbase + static_cast<int64_t>(s.val.size()));
    for (int64_t p = 0; p < f.nnz(); ++p)
      if (f.ri[p] == i) {
        s.val.push_back(f.val[p]);
        s.indx.push_back(f.ci[p] + base);
      }
    s.pntre.push_back(pbase + static_cast<int64_t>(s.val.size()));
    for (int64_t g = 0; g < gap; ++g) {
      s.val.push_back(filler);
      s.indx.push_back(base);
    }
  }
  return s;
}

// A vector of n values with `guard` NaN canaries on each side; data() + guard
// is the first value.
template <class T>
struct guarded {
  std::vector<T> v;
  int64_t guard;
  guarded(int64_t n, int64_t g, uint64_t seed) : v(static_cast<size_t>(n + 2 * g)), guard(g) {
    std::mt19937_64 r(seed);
    for (auto &e : v) e = value<T>(r);
    for (int64_t i = 0; i < g; ++i) v[i] = v[v.size() - 1 - i] = nan_value();
  }
  static T nan_value() {
    const float q = std::numeric_limits<float>::quiet_NaN();
    if constexpr (std::is_same_v<T, c8>) {
      return {q, q};
    } else {
      return static_cast<T>(q);
    }
  }
  T *data() { return v.data() + guard; }
  bool canaries_intact() const {
    for (int64_t i = 0; i < guard; ++i)
      if (!std::isnan(re(v[i])) || !std::isnan(re(v[v.size() - 1 - i]))) return false;
    return true;
  }
  static double re(const T &e) {
    if constexpr (std::is_same_v<T, c8>) {
      return e.re;
    } else {
      return e;
    }
  }
};

}  // namespace sparse_test
