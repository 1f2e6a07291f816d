// BSR fixtures for the single-complex BSR kernel tests: block rows with
// ascending block columns, the diagonal block stored unless told otherwise,
// empty rows, duplicated diagonal blocks, either block layout, indx and the
// pointer arrays counted from any base, and NaN poisoning of the values a
// kernel must not read.
#pragma once

#include <functional>
#include <set>

#include "../sparse_test_util.h"
#include "nuo/nuo_sparse_bsr.h"

namespace bsr_test {

using namespace sparse_test;
using cld = std::complex<long double>;

struct fixture_shape {
  int64_t mb = 6, lb = 3;
  bool cols = true;     // blocks by columns
  int ibase = 1;        // indx counts from
  int64_t pbase = 1;    // pntrb[0]
  double density = 0.4;
  std::set<int64_t> empty, no_diag, dup_diag;  // block rows counted from 0
  bool diag_heavy = false;  // dominant diagonal values (for the solves)
  uint64_t seed = 1;
};

struct bsr {
  fixture_shape s;
  std::vector<c8> val;
  std::vector<int64_t> indx, pntrb, pntre;
  std::vector<int64_t> brow, bcol;  // per stored block, counted from 0
  int64_t n() const { return s.mb * s.lb; }
  int64_t nblocks() const { return static_cast<int64_t>(brow.size()); }
  c8 &at(int64_t p, int64_t r, int64_t q) {
    const int64_t lb = s.lb;
    return val[p * lb * lb + (s.cols ? r + q * lb : r * lb + q)];
  }
  // All stored entries (global indices from 0).
  std::vector<entry<c8>> entries(int64_t row_from = 0, int64_t row_to = -1) const {
    std::vector<entry<c8>> es;
    const int64_t lb = s.lb;
    if (row_to < 0) row_to = s.mb;
    for (int64_t p = 0; p < nblocks(); ++p) {
      if (brow[p] < row_from || brow[p] >= row_to) continue;
      for (int64_t r = 0; r < lb; ++r)
        for (int64_t q = 0; q < lb; ++q)
          es.push_back({brow[p] * lb + r, bcol[p] * lb + q, val[p * lb * lb + (s.cols ? r + q * lb : r * lb + q)]});
    }
    return es;
  }
  // NaN into every value (block row, block column, r, q) where f holds.
  void poison(const std::function<bool(int64_t, int64_t, int64_t, int64_t)> &f) {
    const float qn = std::numeric_limits<float>::quiet_NaN();
    for (int64_t p = 0; p < nblocks(); ++p)
      for (int64_t r = 0; r < s.lb; ++r)
        for (int64_t q = 0; q < s.lb; ++q)
          if (f(brow[p], bcol[p], r, q)) at(p, r, q) = {qn, qn};
  }
};

inline bsr make(const fixture_shape &s) {
  bsr a;
  a.s = s;
  std::mt19937_64 g(s.seed);
  std::uniform_real_distribution<double> u(0, 1);
  int64_t pos = 0;
  for (int64_t i = 0; i < s.mb; ++i) {
    a.pntrb.push_back(pos + s.pbase);
    if (!s.empty.count(i)) {
      std::vector<int64_t> cs;
      for (int64_t j = 0; j < s.mb; ++j) {
        if (j == i) {
          if (!s.no_diag.count(i)) cs.push_back(j);
          if (s.dup_diag.count(i)) cs.push_back(j);
        } else if (u(g) < s.density) {
          cs.push_back(j);
        }
      }
      for (int64_t j : cs) {
        a.brow.push_back(i);
        a.bcol.push_back(j);
        a.indx.push_back(j + s.ibase);
        ++pos;
      }
    }
    a.pntre.push_back(pos + s.pbase);
  }
  a.val.resize(static_cast<size_t>(pos * s.lb * s.lb));
  for (auto &v : a.val) v = value<c8>(g);
  if (s.diag_heavy)
    for (int64_t p = 0; p < pos; ++p)
      if (a.brow[p] == a.bcol[p])
        for (int64_t r = 0; r < s.lb; ++r) a.at(p, r, r) = {static_cast<float>(4 + u(g)), static_cast<float>(u(g))};
  return a;
}

inline std::vector<c8> random_vec(int64_t n, uint64_t seed) {
  std::mt19937_64 g(seed);
  std::vector<c8> v(static_cast<size_t>(n));
  for (auto &e : v) e = value<c8>(g);
  return v;
}

// Contiguous column-major index maps for the oracle.
inline auto colmaj(int64_t ld, int64_t off = 0) {
  return [ld, off](int64_t i, int64_t j) { return static_cast<size_t>(off + i + j * ld); };
}
inline auto rowmaj(int64_t ld) {
  return [ld](int64_t i, int64_t j) { return static_cast<size_t>(i * ld + j); };
}

// Dense long-double product of a column-major n x n matrix with a vector.
inline std::vector<cld> matvec(const std::vector<cld> &a, int64_t n, const std::vector<cld> &x, bool trans) {
  std::vector<cld> y(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j < n; ++j)
      y[i] += (trans ? a[static_cast<size_t>(i * n + j)] : a[static_cast<size_t>(j * n + i)]) * x[j];
  return y;
}

inline std::vector<cld> up(const std::vector<c8> &v) {
  std::vector<cld> w;
  for (const auto &e : v) w.push_back({e.re, e.im});
  return w;
}

inline bool all_finite(const c8 *v, int64_t n) {
  for (int64_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i].re) || !std::isfinite(v[i].im)) return false;
  return true;
}

}  // namespace bsr_test
