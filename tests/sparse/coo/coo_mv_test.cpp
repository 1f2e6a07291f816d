// COO matrix-vector kernels: every member against a scalar emulation of its
// grouping (bit for bit) and against the dense oracle, with the range rules,
// the unit term, the mirrors and the NaN and infinity rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "blas/level1/level1.h"
#include "sparse/coo/coo_members.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;
namespace co = nuo::sparse::coo;

kind to_kind(co::Kind k) { return static_cast<kind>(static_cast<int>(k)); }
tri to_tri(co::Tri t) { return static_cast<tri>(static_cast<int>(t)); }

// Scalar emulation of one member: entries in increasing order with the
// member's grouping, then the unit term y[i] + (alpha*x[i]).
void emulate(const co::mv_member &mb, int64_t first, int64_t last, int64_t m, c8 alpha, const std::vector<c8> &val,
             const std::vector<int64_t> &ri, const std::vector<int64_t> &ci, const c8 *x, c8 *y) {
  const co::Combo &cb = mb.combo;
  const bool diag_unit = cb.kind == co::Kind::diag && cb.unit;
  const int64_t p0 = mb.whole ? 1 : first, p1 = mb.whole ? static_cast<int64_t>(val.size()) : last;
  auto strict = [&](int64_t r, int64_t c) { return cb.tri == co::Tri::lower ? r > c : r < c; };
  for (int64_t p = p0; p <= p1 && !diag_unit; ++p) {
    const int64_t r = ri[p - 1] - mb.base, c = ci[p - 1] - mb.base;
    const c8 v = val[p - 1], w = cb.conj ? cj(v) : v;
    auto u1 = [&](int64_t cc) { y[r] = y[r] + (alpha * w) * x[cc]; };
    auto u2 = [&] { y[r] = y[r] + w * (alpha * x[c]); };
    switch (cb.kind) {
      case co::Kind::general: u1(c); break;
      case co::Kind::diag:
        if (r == c) u1(c);
        break;
      case co::Kind::tri:
        if (cb.unit) {
          if (strict(r, c)) u2();
        } else if (r == c || strict(r, c)) {
          u1(c);
        }
        break;
      case co::Kind::sym:
      case co::Kind::herm:
        if (strict(r, c)) {
          u2();
          y[c] = y[c] + (cb.kind == co::Kind::herm ? cj(v) : w) * (alpha * x[r]);
        } else if (!cb.unit && r == c) {
          u1(r);
        }
        break;
      case co::Kind::antisym:
        if (strict(r, c)) {
          u2();
          y[c] = y[c] - w * (alpha * x[r]);
        }
        break;
    }
  }
  if (cb.unit && !diag_unit)
    for (int64_t i = 0; i < m; ++i) y[i] = y[i] + alpha * x[i];
}

// Calls the member in its argument form.
void call(const co::mv_member &mb, int64_t first, int64_t last, int64_t m, c8 alpha, const std::vector<c8> &val,
          const std::vector<int64_t> &ri, const std::vector<int64_t> &ci, int64_t nnz, const c8 *x, c8 *y) {
  const int64_t k = -7;  // never read
  const nuo_complex8 a = to8(alpha);
  auto X = reinterpret_cast<const nuo_complex8 *>(x);
  auto Y = reinterpret_cast<nuo_complex8 *>(y);
  if (mb.fn)
    mb.fn(&first, &last, &m, &k, &a, nc(val), ri.data(), ci.data(), &nnz, X, Y);
  else
    mb.diag_fn(&m, &k, &a, nc(val), ri.data(), ci.data(), &nnz, X, Y);
}

struct Range {
  int64_t first, last;
};

TEST(CooMv, EveryMemberMatchesItsGroupingBitForBit) {
  // Square, both triangles, stored diagonals, duplicates, an empty row.
  const int64_t m = 13;
  const auto f = make_coo<c8>(m, m, 61, 7, {4});
  const c8 alpha{0.75f, -1.25f};
  for (const auto &mb : co::mv_members) {
    if (mb.combo.kind == co::Kind::diag && mb.combo.unit) continue;  // DiagonalUnitMemberIsTheLevel1Axpy
    const auto ri = f.rows(mb.base), ci = f.cols(mb.base);
    for (Range rg : {Range{1, f.nnz()}, Range{6, 41}, Range{9, 8}, Range{f.nnz(), f.nnz()}}) {
      guarded<c8> x(m, 3, 11), y(m, 3, 12);
      std::vector<c8> want(y.v);
      emulate(mb, rg.first, rg.last, m, alpha, f.val, ri, ci, x.data(), want.data() + 3);
      call(mb, rg.first, rg.last, m, alpha, f.val, ri, ci, f.nnz(), x.data(), y.data());
      EXPECT_TRUE(bits_equal(y.v, want)) << mb.name << " range " << rg.first << ".." << rg.last;
      EXPECT_TRUE(y.canaries_intact()) << mb.name;
    }
  }
}

TEST(CooMv, EveryMemberComputesTheProductOfItsKind) {
  const int64_t m = 11;
  const auto f = make_coo<c8>(m, m, 47, 3, {2, 9});
  const c8 alpha{-0.5f, 1.5f};
  for (const auto &mb : co::mv_members) {
    const auto ri = f.rows(mb.base), ci = f.cols(mb.base);
    guarded<c8> x(m, 1, 21), y(m, 1, 22);
    const auto a = dense_of(f.entries(), m, m, to_kind(mb.combo.kind), to_tri(mb.combo.tri), mb.combo.unit);
    const auto want = product<c8>(a, m, m, mb.combo.conj ? op::conj : op::n, alpha, x.data(),
                                  [](int64_t i, int64_t) { return i; }, c8{1, 0}, y.data(),
                                  [](int64_t i, int64_t) { return i; }, 1);
    call(mb, 1, f.nnz(), m, alpha, f.val, ri, ci, f.nnz(), x.data(), y.data());
    EXPECT_TRUE(near(std::vector<c8>(y.data(), y.data() + m), want, 1e-5L, 20.0L)) << mb.name;
  }
}

const co::mv_member &member(const char *name) {
  for (const auto &mb : co::mv_members)
    if (std::string(mb.name) == name) return mb;
  throw std::runtime_error(name);
}

TEST(CooMv, RangesAndUnitTerms) {
  const int64_t m = 6;
  const auto f = make_coo<c8>(m, m, 20, 5);
  const c8 alpha{1.5f, 0.5f};
  struct Case {
    const char *name;
    int64_t first, last, m;
    bool changes;  // y differs from its input
  };
  const Case cases[] = {
      // Zero-based general members take every entry whatever the range.
      {"nuo_sparse_ccoo0_mv_general", 5, 4, m, true},
      {"nuo_sparse_ccoo0_mv_general_conj", 3, 2, m, true},
      // One-based twins take only the range.
      {"nuo_sparse_ccoo1_mv_general", 5, 4, m, false},
      {"nuo_sparse_ccoo1_mv_general_conj", 3, 2, m, false},
      // The unit term is added on every call, also for an empty range...
      {"nuo_sparse_ccoo0_mv_sym_lower_unit", 5, 4, m, true},
      {"nuo_sparse_ccoo1_mv_herm_upper_unit", 5, 4, m, true},
      // ...and never for m = 0.
      {"nuo_sparse_ccoo0_mv_sym_lower_unit", 5, 4, 0, false},
      {"nuo_sparse_ccoo1_mv_herm_upper_unit", 5, 4, 0, false},
      {"nuo_sparse_ccoo0_mv_diag_unit", 0, 0, 0, false},
      // Empty range, no unit term: nothing.
      {"nuo_sparse_ccoo0_mv_antisym_lower", 5, 4, m, false},
  };
  for (const auto &cs : cases) {
    const auto &mb = member(cs.name);
    const auto ri = f.rows(mb.base), ci = f.cols(mb.base);
    guarded<c8> x(m, 1, 1), y(m, 1, 2);
    const auto y0 = y.v;
    call(mb, cs.first, cs.last, cs.m, alpha, f.val, ri, ci, f.nnz(), x.data(), y.data());
    EXPECT_EQ(!bits_equal(y.v, y0), cs.changes) << cs.name << " m=" << cs.m;
  }
  // Two calls of a unit member that split a range add the unit term twice.
  const auto &mb = member("nuo_sparse_ccoo0_mv_tri_lower_unit");
  guarded<c8> x(m, 0, 3), y1(m, 0, 4);
  auto y2 = y1;
  call(mb, 1, f.nnz(), m, alpha, f.val, f.ri, f.ci, f.nnz(), x.data(), y1.data());
  call(mb, 1, f.nnz(), m, alpha, f.val, f.ri, f.ci, 0, x.data(), y1.data());
  std::vector<c8> want = y2.v;
  emulate(mb, 1, f.nnz(), m, alpha, f.val, f.ri, f.ci, x.data(), want.data());
  for (int64_t i = 0; i < m; ++i) want[i] = want[i] + alpha * x.data()[i];
  EXPECT_TRUE(bits_equal(y1.v, want));
}

TEST(CooMv, MirrorsAndDiagonals) {
  const c8 alpha{1.0f, 2.0f}, v{3.0f, -1.0f};
  const std::vector<c8> x = {{1, 1}, {2, -1}, {0.5f, 3}, {-1, 0.25f}};
  // Zero-based anti-symmetric lower, entry (2, 1, v): y[2] += v*(alpha*x[1]),
  // then y[1] := y[1] - v*(alpha*x[2]); (1, 2, v) changes nothing.
  {
    std::vector<c8> y(4, c8{1, 1});
    call(member("nuo_sparse_ccoo0_mv_antisym_lower"), 1, 2, 4, alpha, {v, v}, {2, 1}, {1, 2}, 2, x.data(), y.data());
    EXPECT_TRUE(same_bits(y[2], c8{1, 1} + v * (alpha * x[1])));
    EXPECT_TRUE(same_bits(y[1], c8{1, 1} - v * (alpha * x[2])));
    EXPECT_TRUE(same_bits(y[0], c8{1, 1}) && same_bits(y[3], c8{1, 1}));
  }
  // Zero-based symmetric upper, entry (0, 3, v): both y[0] and y[3]; (3, 0, v) nothing.
  {
    std::vector<c8> y(4, c8{0, 0});
    call(member("nuo_sparse_ccoo0_mv_sym_upper_nonunit"), 1, 2, 4, alpha, {v, v}, {0, 3}, {3, 0}, 2, x.data(),
         y.data());
    EXPECT_TRUE(same_bits(y[0], c8{0, 0} + v * (alpha * x[3])));
    EXPECT_TRUE(same_bits(y[3], c8{0, 0} + v * (alpha * x[0])));
  }
  // Hermitian diagonal entry (1 + 2i): the imaginary part is kept; one-based
  // entry (1, 1) reads x[0] and updates y[0].
  {
    const c8 d{1, 2};
    std::vector<c8> y(4, c8{0.5f, 0});
    call(member("nuo_sparse_ccoo1_mv_herm_lower_nonunit"), 1, 1, 4, alpha, {d}, {1}, {1}, 1, x.data(), y.data());
    EXPECT_TRUE(same_bits(y[0], c8{0.5f, 0} + (alpha * d) * x[0]));
    EXPECT_NE(y[0].im, (c8{0.5f, 0} + (alpha * c8{1, 0}) * x[0]).im);
  }
  // A stored diagonal changes nothing in unit and anti-symmetric members.
  for (const char *name : {"nuo_sparse_ccoo0_mv_antisym_upper", "nuo_sparse_ccoo0_mv_sym_lower_unit",
                           "nuo_sparse_ccoo1_mv_tri_upper_unit", "nuo_sparse_ccoo1_mv_herm_lower_unit"}) {
    const auto &mb = member(name);
    std::vector<c8> y(4, c8{0, 0});
    const int64_t i = 2 + mb.base;
    call(mb, 1, 1, 0, alpha, {v}, {i}, {i}, 1, x.data(), y.data());
    for (const c8 &e : y) EXPECT_TRUE(same_bits(e, c8{0, 0})) << name;
  }
}

TEST(CooMv, ZeroAlphaStillCarriesInfinities) {
  const int64_t m = 5;
  const auto f = make_coo<c8>(m, m, 30, 9);
  const float inf = std::numeric_limits<float>::infinity();
  for (const auto &mb : co::mv_members) {
    const auto ri = f.rows(mb.base), ci = f.cols(mb.base);
    std::vector<c8> x(m, c8{inf, 1}), y(m, c8{1, 1});
    call(mb, 1, f.nnz(), m, c8{0, 0}, f.val, ri, ci, f.nnz(), x.data(), y.data());
    const bool diag_unit = mb.combo.kind == co::Kind::diag && mb.combo.unit;
    bool any_nan = false;
    for (const c8 &e : y) any_nan |= std::isnan(e.re) || std::isnan(e.im);
    // Every member multiplies its entries (and unit term) by x; the diagonal
    // unit member goes through the level-1 axpy, which adds nothing for alpha = 0.
    EXPECT_EQ(any_nan, !diag_unit) << mb.name;
    if (diag_unit)
      for (const c8 &e : y) {
        EXPECT_TRUE(same_bits(e, c8{1, 1}));
      }
  }
}

TEST(CooMv, DiagonalUnitMemberIsTheLevel1Axpy) {
  for (const auto &mb : co::mv_members) {
    if (!(mb.combo.kind == co::Kind::diag && mb.combo.unit)) continue;
    for (int64_t m : {0, 1, 2, 7, 8, 9, 17}) {
      guarded<c8> x(m, 2, 5), y(m, 2, 6);
      auto want = y.v;
      const nuo_complex8 a{1.25f, -0.75f};
      nuo_l1_caxpy(m, a, reinterpret_cast<const nuo_complex8 *>(x.data()), 1,
                   reinterpret_cast<nuo_complex8 *>(want.data() + 2), 1);
      const int64_t k = -1;
      // It reads none of val, rowind, colind, nnz and k's value.
      mb.diag_fn(&m, &k, &a, nullptr, nullptr, nullptr, nullptr, reinterpret_cast<const nuo_complex8 *>(x.data()),
                 reinterpret_cast<nuo_complex8 *>(y.data()));
      EXPECT_TRUE(bits_equal(y.v, want)) << mb.name << " m=" << m;
    }
  }
}

}  // namespace
