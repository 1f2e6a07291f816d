// COO triangular and diagonal solves, both index bases and both forms:
// every member against the multiply-back oracle on unsorted entries with
// duplicates and the other triangle as noise, the grouped and ungrouped roads
// (forced through refused scratch blocks and through the grouping's error
// flag), the grouping routines' contract, the fixed sum orders, the diagonal
// members' repeated divisions, unit members and missing diagonals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "nuo/nuo_sparse_solve.h"
#include "service/test_hooks.h"
#include "sparse/coo/coo_order.h"
#include "sparse/coo/coo_solve_list.h"
#include "sparse/sparse_solve_util.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;
using namespace sparse_solve_test;

using sv_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_complex8 *, const nuo_complex8 *, const nuo_int *,
                       const nuo_int *, const nuo_int *, const nuo_complex8 *, nuo_complex8 *);
using sm_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *,
                       const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *, nuo_complex8 *,
                       const nuo_int *);

struct member {
  std::string name;
  int base;
  bool sm;
  bool diag, lower, unit, conj;
  sv_fn fv;
  sm_fn fm;
};

#define ROW(base, sfx, K, L, U, CJ)                                                                              \
  {"nuo_sparse_ccoo" #base "_sv_" #sfx, base, false, #K[0] == 'd', L != 0, U != 0, CJ != 0,                       \
   nuo_sparse_ccoo##base##_sv_##sfx, nullptr},                                                                   \
      {"nuo_sparse_ccoo" #base "_sm_" #sfx, base, true, #K[0] == 'd', L != 0, U != 0, CJ != 0, nullptr,           \
       nuo_sparse_ccoo##base##_sm_##sfx},
#define ROW0(...) ROW(0, __VA_ARGS__)
#define ROW1(...) ROW(1, __VA_ARGS__)

const std::vector<member> &members() {
  static const std::vector<member> list = {NUO_SPARSE_COO_SOLVE_LIST(ROW0) NUO_SPARSE_COO_SOLVE_LIST(ROW1)};
  return list;
}

const member &find(const std::string &name) {
  for (const auto &mb : members())
    if (name == mb.name) return mb;
  throw std::runtime_error(name);
}

// ---- fixtures ---------------------------------------------------------------------------

// Entries counted from 0, in shuffled order: a diagonal entry in every row
// not listed in nodiag (rows listed in twodiag hold two), lo entries left and
// up entries right of it, small against the diagonal, some off-diagonal
// entries stored twice.
struct matrix {
  int64_t m = 0;
  std::vector<c8> val;
  std::vector<int64_t> ri, ci;
  int64_t nnz() const { return static_cast<int64_t>(val.size()); }
  void add(int64_t r, int64_t c, c8 v) {
    ri.push_back(r);
    ci.push_back(c);
    val.push_back(v);
  }
  std::vector<int64_t> rows(int base) const {
    auto v = ri;
    for (auto &x : v) x += base;
    return v;
  }
  std::vector<int64_t> cols(int base) const {
    auto v = ci;
    for (auto &x : v) x += base;
    return v;
  }
};

matrix make_matrix(int64_t m, int lo, int up, uint64_t seed, std::vector<int64_t> nodiag = {},
                   std::vector<int64_t> twodiag = {}) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  matrix a;
  a.m = m;
  const float s = 0.5f / static_cast<float>(2 * (lo + up) + 1);
  auto listed = [](const std::vector<int64_t> &l, int64_t i) { return std::find(l.begin(), l.end(), i) != l.end(); };
  for (int64_t i = 0; i < m; ++i) {
    if (!listed(nodiag, i)) a.add(i, i, {2.0f + u(g), u(g)});
    if (listed(twodiag, i)) a.add(i, i, {1.5f + u(g) * 0.5f, u(g)});
    for (int q = 0; q < lo && i > 0; ++q) {
      const int64_t c = std::uniform_int_distribution<int64_t>(0, i - 1)(g);
      a.add(i, c, {u(g) * s, u(g) * s});
      if (q == 0 && i % 3 == 0) a.add(i, c, {u(g) * s, u(g) * s});  // a repeated entry
    }
    for (int q = 0; q < up && i + 1 < m; ++q) {
      const int64_t c = std::uniform_int_distribution<int64_t>(i + 1, m - 1)(g);
      a.add(i, c, {u(g) * s, u(g) * s});
      if (q == 0 && i % 4 == 1) a.add(i, c, {u(g) * s, u(g) * s});
    }
  }
  // Shuffle the entries.
  std::vector<size_t> perm(a.val.size());
  for (size_t p = 0; p < perm.size(); ++p) perm[p] = p;
  std::shuffle(perm.begin(), perm.end(), g);
  matrix b;
  b.m = m;
  for (size_t p : perm) b.add(a.ri[p], a.ci[p], a.val[p]);
  return b;
}

// The effective matrix of a member: the triangle's off-diagonal entries
// (repeats summed) with the row's last diagonal entry (triangular non-unit),
// one (unit); the product of a row's diagonal entries (diagonal members, one
// for a row without).
std::vector<lentry> effective(const member &mb, const matrix &a) {
  std::vector<lentry> E;
  std::vector<lc> dg(static_cast<size_t>(a.m), lc(1.0L));
  std::vector<lc> last(static_cast<size_t>(a.m), lc(0.0L));
  for (int64_t p = 0; p < a.nnz(); ++p) {
    const int64_t r = a.ri[p], c = a.ci[p];
    lc v = up(a.val[p]);
    if (mb.conj) v = std::conj(v);
    if (r == c) {
      dg[r] *= v;
      last[r] = v;
    } else if (!mb.diag && (mb.lower ? c < r : c > r)) {
      E.push_back({r, c, v});
    }
  }
  for (int64_t i = 0; i < a.m; ++i) E.push_back({i, i, mb.diag ? dg[i] : mb.unit ? lc(1.0L) : last[i]});
  return E;
}

dense rhs_for(const member &mb, int64_t m, int64_t n, uint64_t seed) {
  return dense(m, mb.sm ? n : 1, mb.sm && mb.base == 0, 2, seed);
}

void call(const member &mb, const matrix &a, int64_t first, int64_t last, int64_t m, dense &d) {
  const auto r = a.rows(mb.base), c = a.cols(mb.base);
  const int64_t nnz = a.nnz(), k = -9, ld = d.ld;
  const nuo_complex8 alpha{std::numeric_limits<float>::quiet_NaN(), 0};  // never read
  if (mb.sm)
    mb.fm(&first, &last, &m, &k, &alpha, nc(a.val), r.data(), c.data(), &nnz, d.data(), &ld);
  else
    mb.fv(&m, &k, &alpha, nc(a.val), r.data(), c.data(), &nnz, nullptr, d.data());
}

::testing::AssertionResult check_solution(const member &mb, const matrix &a, dense &d, int64_t first, int64_t last,
                                          long double tol = 3e-5L) {
  const auto E = effective(mb, a);
  for (int64_t j = first; j <= last; ++j) {
    auto r = residual_ok(
        E, a.m, [&](int64_t i) { return d.at(i + 1, j); }, [&](int64_t i) { return up(d.was(i + 1, j)); }, tol);
    if (!r) return r << " (column " << j << ")";
  }
  return d.untouched_outside(first, last);
}

// ---- every member against the oracle -------------------------------------------------------

TEST(CooSv, EveryMemberSolvesItsSystem) {
  struct Shape {
    int64_t m;
    int lo, up;
  };
  for (Shape sh : {Shape{29, 3, 4}, Shape{1, 0, 0}, Shape{40, 9, 11}}) {
    const matrix a = make_matrix(sh.m, sh.lo, sh.up, 31 + sh.m, {}, {3});
    for (const auto &mb : members()) {
      struct R {
        int64_t first, last;
      };
      for (R rg : {R{1, 4}, R{2, 3}, R{4, 4}}) {
        if (!mb.sm && rg.first != 1) continue;
        const int64_t last = mb.sm ? rg.last : 1;
        dense d = rhs_for(mb, sh.m, 4, 7 + rg.first);
        call(mb, a, rg.first, last, sh.m, d);
        EXPECT_TRUE(check_solution(mb, a, d, rg.first, last)) << mb.name << " m " << sh.m;
      }
    }
  }
}

TEST(CooSv, UngroupedRoadAgreesWithTheGroupedOne) {
  // Refuse the first, second or third scratch block, or make the grouping
  // fail through an entry outside the matrix (which both roads skip): same
  // solution up to the rounding of the sums.
  NuoTestHooksReset reset;
  const matrix a = make_matrix(33, 6, 7, 5);
  for (const auto &mb : members()) {
    if (mb.diag) continue;
    const int64_t last = mb.sm ? 3 : 1;
    dense d0 = rhs_for(mb, a.m, 3, 2);
    call(mb, a, 1, last, a.m, d0);
    ASSERT_TRUE(check_solution(mb, a, d0, 1, last)) << mb.name;
    auto near_bits = [&](const dense &d) {
      for (size_t p = 0; p < d.all.size(); ++p) {
        const c8 x = d.all[p], y = d0.all[p];
        if (!(std::fabs(x.re - y.re) <= 2e-5f * (1 + std::fabs(y.re)) &&
              std::fabs(x.im - y.im) <= 2e-5f * (1 + std::fabs(y.im))))
          return false;
      }
      return true;
    };
    const int blocks = mb.unit ? 2 : 3;
    std::vector<c8> ungrouped;
    for (int refused = 0; refused < blocks; ++refused) {
      dense d = d0;
      d.all = d.orig;
      nuo_test_alloc_fail(refused, 1);
      call(mb, a, 1, last, a.m, d);
      EXPECT_EQ(nuo_test_alloc_count(), refused + 1) << mb.name;  // no block asked after the refusal
      nuo_test_alloc_reset();
      EXPECT_TRUE(near_bits(d)) << mb.name << " block " << refused << " refused";
      if (refused == 0) ungrouped = d.all;
      EXPECT_TRUE(bits_equal(d.all, ungrouped)) << mb.name;
    }
    // An entry of the member's triangle naming a column outside the matrix:
    // the grouping fails and the ungrouped road skips the entry, so the bits
    // are those of the ungrouped road without it.
    matrix b = a;
    b.add(mb.lower ? 5 : 7, mb.lower ? -1 : a.m + 2, {1e30f, 1e30f});
    dense d = d0;
    d.all = d.orig;
    call(mb, b, 1, last, a.m, d);
    EXPECT_TRUE(bits_equal(d.all, ungrouped)) << mb.name << " through the error flag";
  }
}

TEST(CooSv, GroupingRoutinesKeepTheirContract) {
  // Entries counted from 0 (one-based routines: indices + 1); rows 0..4,
  // row 2 with two diagonal entries, one entry in a row outside.
  //   p:    1  2  3  4  5  6  7  8  9 10 11 12 13
  //   r:    2  0  4  2  1  4  3  2  6  3  3  1  2
  //   c:    0  0  1  2  0  4  3  1  0  0  4  1  2
  const std::vector<int64_t> r = {2, 0, 4, 2, 1, 4, 3, 2, 6, 3, 3, 1, 2}, c = {0, 0, 1, 2, 0, 4, 3, 1, 0, 0, 4, 1, 2};
  const int64_t m = 5, nnz = 13;
  for (int base : {0, 1}) {
    std::vector<int64_t> rb = r, cb = c;
    for (auto &x : rb) x += base;
    for (auto &x : cb) x += base;
    std::vector<int64_t> diagpos(m, -1), rowcount(m, 0), perm(nnz, -1);
    int64_t nperm = -1, ierr = 0;
    (base == 0 ? nuo_sparse_coo0_order_lower_nonunit : nuo_sparse_coo1_order_lower_nonunit)(
        &m, rb.data(), cb.data(), &nnz, diagpos.data(), rowcount.data(), &nperm, perm.data(), &ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rowcount, (std::vector<int64_t>{0, 1, 2, 1, 1}));
    EXPECT_EQ(nperm, 5);
    EXPECT_EQ(std::vector<int64_t>(perm.begin(), perm.begin() + 5), (std::vector<int64_t>{5, 1, 8, 10, 3}));
    EXPECT_EQ(diagpos, (std::vector<int64_t>{2, 12, 13, 7, 6}));  // the last diagonal entry of each row
    std::fill(rowcount.begin(), rowcount.end(), 0);
    nperm = -1;
    ierr = 0;
    (base == 0 ? nuo_sparse_coo0_order_upper_unit : nuo_sparse_coo1_order_upper_unit)(
        &m, rb.data(), cb.data(), &nnz, rowcount.data(), &nperm, perm.data(), &ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rowcount, (std::vector<int64_t>{0, 0, 0, 1, 0}));
    EXPECT_EQ(nperm, 1);
    EXPECT_EQ(perm[0], 11);
  }
}

TEST(CooSv, GroupingFailsOnMissingDiagonalOrOutsideColumn) {
  const int64_t m = 3, nnz = 4;
  struct Case {
    std::vector<int64_t> r, c;
    bool unit, lower;
    int64_t ierr_nonzero;
  };
  const Case cases[] = {
      {{0, 1, 2, 2}, {0, 1, 2, 0}, false, true, 0},   // complete
      {{0, 1, 2, 2}, {0, 0, 2, 0}, false, true, 1},   // row 1 without diagonal
      {{0, 1, 2, 2}, {0, 0, 2, 0}, true, true, 0},    // fine without diagonals when unit
      {{0, 1, 2, 2}, {0, 1, 2, -1}, true, true, 1},   // a used entry outside
      {{0, 1, 2, 2}, {0, 1, 2, 7}, true, true, 0},    // outside, but in the other triangle
      {{0, 1, 2, 9}, {0, 1, 2, -4}, true, true, 0},   // a row outside the matrix is ignored
      {{0, 1, 2, 1}, {0, 1, 2, 3}, true, false, 1},   // upper: a used entry outside
  };
  for (const Case &cs : cases) {
    std::vector<int64_t> diagpos(m), rowcount(m, 0), perm(nnz);
    int64_t nperm = 0, ierr = 0;
    if (cs.unit)
      (cs.lower ? nuo_sparse_coo0_order_lower_unit : nuo_sparse_coo0_order_upper_unit)(
          &m, cs.r.data(), cs.c.data(), &nnz, rowcount.data(), &nperm, perm.data(), &ierr);
    else
      (cs.lower ? nuo_sparse_coo0_order_lower_nonunit : nuo_sparse_coo0_order_upper_nonunit)(
          &m, cs.r.data(), cs.c.data(), &nnz, diagpos.data(), rowcount.data(), &nperm, perm.data(), &ierr);
    EXPECT_EQ(ierr != 0, cs.ierr_nonzero != 0);
  }
}

// ---- fixed orders and diagonal members -------------------------------------------------

c8 quot(c8 u, c8 v) {
  const double den = double(v.re) * v.re + double(v.im) * v.im;
  return {static_cast<float>((double(v.re) * u.re + double(v.im) * u.im) / den),
          static_cast<float>((double(v.re) * u.im - double(v.im) * u.re) / den)};
}

TEST(CooSv, GroupSumsFollowTheirFixedOrder) {
  // One row with G entries of its triangle against solved values of
  // magnitudes 2^24, 1, 3 and 0.5: zero-based sm members sum in four partial
  // sums, sv members and one-based sm members in two over blocks of eight.
  // Upper groups are walked from their last slot (the last stored entry).
  int discriminating = 0;
  for (const auto &mb : members()) {
    if (mb.diag) continue;
    const bool quad = mb.sm && mb.base == 0;
    for (int64_t G : {3, 4, 5, 7, 8, 9, 12, 16, 17}) {
      const int64_t m = G + 1, row = mb.lower ? m - 1 : 0;
      matrix a;
      a.m = m;
      std::mt19937_64 g(static_cast<uint64_t>(G) * 7);
      const float mags[] = {16777216.0f, 1.0f, 3.0f, 0.5f};
      auto pick = [&] { return mags[g() % 4] * ((g() & 1) ? -1.0f : 1.0f); };
      std::vector<int64_t> cols;
      std::vector<c8> ws;
      for (int64_t i = 0; i < m; ++i) a.add(i, i, {1, 0});
      for (int64_t c = 0; c < m; ++c) {
        if (c == row) continue;
        const c8 w{pick(), (g() & 1) ? 0.0f : 1.0f};
        a.add(row, c, w);
        cols.push_back(c);
        ws.push_back(mb.conj ? cj(w) : w);
      }
      dense d = rhs_for(mb, m, 2, static_cast<uint64_t>(G));
      for (auto &e : d.all) e = {pick(), pick()};
      d.orig = d.all;
      call(mb, a, 1, d.n, m, d);
      for (int64_t j = 1; j <= d.n; ++j) {
        std::vector<c8> p;
        for (size_t t = 0; t < cols.size(); ++t) p.push_back(ws[t] * d.was(cols[t] + 1, j));
        if (!mb.lower) std::reverse(p.begin(), p.end());
        const c8 z{0, 0};
        c8 s = z;
        size_t q = 0;
        if (quad && p.size() >= 4) {
          c8 s0 = z, s1 = z, s2 = z, s3 = z;
          for (; q + 4 <= p.size(); q += 4) {
            s0 = s0 + p[q];
            s1 = s1 + p[q + 1];
            s2 = s2 + p[q + 2];
            s3 = s3 + p[q + 3];
          }
          s = ((s0 + s1) + s2) + s3;
        } else if (!quad && p.size() >= 8) {
          c8 e = z, o = z;
          for (; q + 8 <= p.size(); q += 2) {
            e = e + p[q];
            o = o + p[q + 1];
          }
          s = e + o;
        }
        c8 seq = z;
        for (const c8 &x : p) seq = seq + x;
        for (; q < p.size(); ++q) s = s + p[q];
        const c8 want = quot(d.was(row + 1, j) - s, {1, 0});
        EXPECT_TRUE(same_bits(d.at(row + 1, j), mb.unit ? d.was(row + 1, j) - s : want)) << mb.name << " G " << G;
        if (!same_bits(s, seq)) ++discriminating;
      }
    }
  }
  EXPECT_GT(discriminating, 20);
}

TEST(CooSv, DiagonalMembersDivideByEveryDiagonalEntry) {
  // Row 2 holds two diagonal entries, row 4 none; off-diagonal entries are
  // never read (NaN).
  const float q = std::numeric_limits<float>::quiet_NaN();
  matrix a;
  a.m = 6;
  for (int64_t i : {0, 1, 2, 3, 5}) a.add(i, i, {1.5f + 0.25f * i, -0.5f + 0.125f * i});
  a.add(2, 2, {0.75f, 0.625f});
  a.add(3, 1, {q, q});
  a.add(1, 4, {q, q});
  for (const auto &mb : members()) {
    if (!mb.diag) continue;
    dense d = rhs_for(mb, a.m, 3, 4);
    const int64_t last = mb.sm ? 3 : 1;
    call(mb, a, mb.sm ? 2 : 1, last, 99, d);  // m is not read
    for (int64_t j = mb.sm ? 2 : 1; j <= last; ++j)
      for (int64_t i = 0; i < a.m; ++i) {
        c8 want = d.was(i + 1, j);
        for (int64_t p = 0; p < a.nnz(); ++p)
          if (a.ri[p] == i && a.ci[p] == i) want = quot(want, mb.conj ? cj(a.val[p]) : a.val[p]);
        EXPECT_TRUE(same_bits(d.at(i + 1, j), want)) << mb.name << " row " << i;
      }
    EXPECT_TRUE(d.untouched_outside(mb.sm ? 2 : 1, last)) << mb.name;
  }
}

// ---- layouts, forms, quick returns, unit and missing diagonals ----------------------------

TEST(CooSv, LayoutsAndFormsAgree) {
  // Zero-based by rows against one-based by columns; a range of one column
  // against the one-vector form.
  const matrix a = make_matrix(27, 4, 5, 13);
  for (const auto &mb : members()) {
    if (!mb.sm || mb.base != 0) continue;
    const member &twin = find("nuo_sparse_ccoo1" + mb.name.substr(16));
    const member &vec = find("nuo_sparse_ccoo0_sv" + mb.name.substr(19));
    dense d0 = rhs_for(mb, a.m, 3, 1), d1 = rhs_for(twin, a.m, 3, 1);
    for (int64_t i = 1; i <= a.m; ++i)
      for (int64_t j = 1; j <= 3; ++j) d1.at(i, j) = d0.at(i, j);
    d1.orig = d1.all;
    call(mb, a, 1, 3, a.m, d0);
    call(twin, a, 1, 3, a.m, d1);
    for (int64_t j = 1; j <= 3; ++j) {
      dense x = rhs_for(vec, a.m, 1, 0);
      for (int64_t i = 1; i <= a.m; ++i) x.at(i, 1) = d0.was(i, j);
      call(vec, a, 1, 1, a.m, x);
      for (int64_t i = 1; i <= a.m; ++i) {
        const c8 g0 = d0.at(i, j), g1 = d1.at(i, j), gv = x.at(i, 1);
        EXPECT_NEAR(g0.re, g1.re, 1e-5 * (1 + std::fabs(g1.re))) << mb.name;
        EXPECT_NEAR(g0.im, g1.im, 1e-5 * (1 + std::fabs(g1.im))) << mb.name;
        EXPECT_NEAR(g0.re, gv.re, 1e-5 * (1 + std::fabs(gv.re))) << mb.name;
        EXPECT_NEAR(g0.im, gv.im, 1e-5 * (1 + std::fabs(gv.im))) << mb.name;
      }
    }
  }
}

TEST(CooSv, EmptyRangesAndOrdersChangeNothing) {
  const matrix a = make_matrix(8, 2, 2, 3);
  for (const auto &mb : members()) {
    struct Q {
      int64_t first, last, m;
    };
    for (Q q : {Q{3, 2, 8}, Q{1, 3, 0}, Q{1, 3, -2}}) {
      if (mb.diag && q.m != 8) continue;  // the diagonal members read no m
      if (!mb.sm && q.m == 8) continue;
      dense d = rhs_for(mb, a.m, 3, 1);
      call(mb, a, q.first, q.last, q.m, d);
      EXPECT_TRUE(d.unchanged()) << mb.name;
    }
  }
}

TEST(CooSv, UnitMembersNeverReadTheDiagonal) {
  matrix a = make_matrix(21, 3, 3, 17, {}, {6});
  matrix b = a;
  const float q = std::numeric_limits<float>::quiet_NaN();
  for (int64_t p = 0; p < b.nnz(); ++p)
    if (b.ri[p] == b.ci[p]) b.val[p] = {q, q};
  for (const auto &mb : members()) {
    if (!mb.unit) continue;
    dense d0 = rhs_for(mb, a.m, 2, 5), d1 = d0;
    call(mb, a, 1, mb.sm ? 2 : 1, a.m, d0);
    call(mb, b, 1, mb.sm ? 2 : 1, a.m, d1);
    EXPECT_TRUE(bits_equal(d1.all, d0.all)) << mb.name;
    EXPECT_TRUE(check_solution(mb, a, d0, 1, mb.sm ? 2 : 1)) << mb.name;
  }
}

TEST(CooSv, MissingDiagonalDividesByZeroOnEveryRoad) {
  // Row 4 (and the last row) store no diagonal: the grouping reports it, and
  // the ungrouped road, taken also when a block is refused, divides by zero.
  NuoTestHooksReset reset;
  const int64_t m = 11;
  const matrix a = make_matrix(m, 2, 2, 23, {4, m - 1});
  for (const auto &mb : members()) {
    if (mb.diag || mb.unit) continue;
    for (int refused : {-1, 0, 2}) {
      dense d = rhs_for(mb, m, 2, 3);
      if (refused >= 0) nuo_test_alloc_fail(refused, 1);
      call(mb, a, 1, mb.sm ? 2 : 1, m, d);
      nuo_test_alloc_reset();
      for (int64_t i : {int64_t{5}, m}) {
        const c8 x = d.at(i, 1);
        EXPECT_TRUE(std::isnan(x.re) && std::isnan(x.im)) << mb.name << " row " << i;
      }
      // Rows solved before them and not depending on them stay finite.
      const c8 first = d.at(mb.lower ? 1 : m - 1, 1);
      if (mb.lower) {
        EXPECT_TRUE(std::isfinite(first.re)) << mb.name;
      }
      EXPECT_TRUE(d.untouched_outside(1, mb.sm ? 2 : 1)) << mb.name;
    }
  }
}

}  // namespace
