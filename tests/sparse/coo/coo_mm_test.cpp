// COO matrix-matrix kernels: every member against a scalar emulation of its
// stages and groupings (bit for bit) and against the dense oracle; the beta
// rule, the rows the beta step covers, the column range, the paired scheme
// of the one-based general members, and the row-buffered kernel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sparse/coo/coo_members.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;
namespace co = nuo::sparse::coo;

kind to_kind(co::Kind k) { return static_cast<kind>(static_cast<int>(k)); }
tri to_tri(co::Tri t) { return static_cast<tri>(static_cast<int>(t)); }

// Dense operands: by rows for the zero-based set, by columns for the one-based.
struct layout {
  int base;
  int64_t ld;
  int64_t at(int64_t x, int64_t j) const { return base == 0 ? x * ld + j : j * ld + x; }
};

struct problem {
  int64_t first, last, m, k;
  c8 alpha, beta;
  std::vector<c8> val;
  std::vector<int64_t> ri, ci;  // counted from the member's base
  std::vector<c8> b;
  int64_t ldb, ldc;
};

// Scalar emulation: beta step on rows 0..R-1 of the range, entries in order
// (the one-based general members in pairs when nnz > 2m, a pair on one row
// adding (p0 + p1)), then the unit term C + (alpha*B).
void emulate(const co::mm_member &mb, const problem &p, std::vector<c8> &c) {
  const co::Combo &cb = mb.combo;
  const layout lb{mb.base, p.ldb}, lc{mb.base, p.ldc};
  const int64_t f = p.first - 1, l = p.last - 1;
  if (l < f) return;
  const int64_t R = cb.kind == co::Kind::tri ? p.k : p.m;
  const bool bz = p.beta.re == 0 && p.beta.im == 0;
  const int64_t nnz = static_cast<int64_t>(p.val.size());
  auto strict = [&](int64_t r, int64_t q) { return cb.tri == co::Tri::lower ? r > q : r < q; };
  const bool paired = cb.kind == co::Kind::general && mb.base == 1 && nnz > 2 * p.m;
  for (int64_t j = f; j <= l; ++j) {
    for (int64_t x = 0; x < R; ++x) c[lc.at(x, j)] = bz ? c8{0, 0} : p.beta * c[lc.at(x, j)];
    auto B = [&](int64_t x) { return p.b[lb.at(x, j)]; };
    auto C = [&](int64_t x) -> c8 & { return c[lc.at(x, j)]; };
    auto apply = [&](int64_t e) {
      const int64_t r = p.ri[e] - mb.base, q = p.ci[e] - mb.base;
      const c8 v0 = p.val[e], v = cb.conj ? cj(v0) : v0, w = p.alpha * v;
      switch (cb.kind) {
        case co::Kind::general: C(r) = C(r) + w * B(q); break;
        case co::Kind::diag:
          if (r == q && !cb.unit) C(r) = C(r) + w * B(r);
          break;
        case co::Kind::tri:
          if (cb.unit) {
            if (strict(r, q)) C(r) = C(r) + v * (p.alpha * B(q));
          } else if (r == q || strict(r, q)) {
            C(r) = C(r) + w * B(q);
          }
          break;
        case co::Kind::antisym:
          if (strict(r, q)) {
            C(r) = C(r) + w * B(q);
            C(q) = C(q) - w * B(r);
          }
          break;
        case co::Kind::sym:
        case co::Kind::herm:
          if (strict(r, q)) {
            C(q) = C(q) + (cb.kind == co::Kind::herm ? cj(v0) : v) * (p.alpha * B(r));
            C(r) = C(r) + v * (p.alpha * B(q));
          } else if (r == q && !cb.unit) {
            C(r) = C(r) + w * B(r);
          }
          break;
      }
    };
    if (!(cb.kind == co::Kind::diag && cb.unit)) {
      if (paired) {
        for (int64_t e = 0; e + 1 < nnz; e += 2) {
          if (p.ri[e] == p.ri[e + 1]) {
            const int64_t r = p.ri[e] - 1;
            const c8 t0 = (p.alpha * p.val[e]) * B(p.ci[e] - 1), t1 = (p.alpha * p.val[e + 1]) * B(p.ci[e + 1] - 1);
            const c8 w0 = cb.conj ? (p.alpha * cj(p.val[e])) * B(p.ci[e] - 1) : t0;
            const c8 w1 = cb.conj ? (p.alpha * cj(p.val[e + 1])) * B(p.ci[e + 1] - 1) : t1;
            C(r) = C(r) + (w0 + w1);
          } else {
            apply(e);
            apply(e + 1);
          }
        }
        if (nnz & 1) apply(nnz - 1);
      } else {
        for (int64_t e = 0; e < nnz; ++e) apply(e);
      }
    }
    if (cb.unit)
      for (int64_t x = 0; x < p.m; ++x) C(x) = C(x) + p.alpha * B(x);
  }
}

void call(const co::mm_member &mb, const problem &p, std::vector<c8> &c) {
  const int64_t nnz = static_cast<int64_t>(p.val.size());
  const nuo_complex8 a = to8(p.alpha), be = to8(p.beta);
  mb.fn(&p.first, &p.last, &p.m, &p.k, &a, nc(p.val), p.ri.data(), p.ci.data(), &nnz, nc(p.b), &p.ldb, nc(c), &p.ldc,
        &be);
}

std::vector<c8> random_values(size_t n, uint64_t seed) {
  std::mt19937_64 g(seed);
  std::vector<c8> v(n);
  for (auto &e : v) e = value<c8>(g);
  return v;
}

problem make_problem(const coo_fixture<c8> &f, int base, int64_t first, int64_t last, int64_t ncols, c8 beta,
                     uint64_t seed) {
  problem p;
  p.first = first;
  p.last = last;
  p.m = f.m;
  p.k = f.k;
  p.alpha = {0.625f, -1.375f};
  p.beta = beta;
  p.val = f.val;
  p.ri = f.rows(base);
  p.ci = f.cols(base);
  // Leading dimensions larger than needed, so stray writes land in checked cells.
  p.ldb = base == 0 ? ncols + 2 : f.m + 3;
  p.ldc = base == 0 ? ncols + 3 : f.m + 2;
  const int64_t rows_b = base == 0 ? f.m : ncols, rows_c = rows_b;
  p.b = random_values(static_cast<size_t>(rows_b * p.ldb), seed);
  (void)rows_c;
  return p;
}

const co::mm_member &member(const char *name) {
  for (const auto &mb : co::mm_members)
    if (std::string(mb.name) == name) return mb;
  throw std::runtime_error(name);
}

struct Range {
  int64_t first, last;
};

TEST(CooMm, EveryMemberMatchesItsStagesBitForBit) {
  const int64_t m = 11, ncols = 9;
  // 40 entries > 2m takes the paired scheme of the one-based general
  // members, 17 entries the entry-by-entry scheme; both have duplicates,
  // both triangles, stored diagonals and empty rows.
  for (int64_t nnz : {17, 40, 41}) {
    const auto f = make_coo<c8>(m, m, nnz, 100 + nnz, {5});
    for (const auto &mb : co::mm_members)
      for (Range rg : {Range{3, 7}, Range{2, 7}, Range{4, 4}, Range{1, ncols}, Range{6, 5}})
        for (c8 beta : {c8{0.5f, -1.5f}, c8{0, 0}}) {
          const problem p = make_problem(f, mb.base, rg.first, rg.last, ncols, beta, nnz);
          const int64_t csize = mb.base == 0 ? m * p.ldc : ncols * p.ldc;
          auto c = random_values(static_cast<size_t>(csize), 77);
          auto want = c;
          emulate(mb, p, want);
          call(mb, p, c);
          EXPECT_TRUE(bits_equal(c, want)) << mb.name << " nnz=" << nnz << " range " << rg.first << ".." << rg.last;
        }
  }
}

TEST(CooMm, EveryMemberComputesTheProductOfItsKind) {
  const int64_t m = 10, ncols = 5;
  const auto f = make_coo<c8>(m, m, 33, 42, {3});
  for (const auto &mb : co::mm_members) {
    const problem p = make_problem(f, mb.base, 1, ncols, ncols, c8{-0.75f, 0.25f}, 9);
    const layout lb{mb.base, p.ldb}, lc{mb.base, p.ldc};
    auto c = random_values(static_cast<size_t>(mb.base == 0 ? m * p.ldc : ncols * p.ldc), 8);
    const auto a = dense_of(f.entries(), m, m, to_kind(mb.combo.kind), to_tri(mb.combo.tri), mb.combo.unit);
    const auto want = product<c8>(a, m, m, mb.combo.conj ? op::conj : op::n, p.alpha, p.b.data(),
                                  [&](int64_t i, int64_t j) { return lb.at(i, j); }, p.beta, c.data(),
                                  [&](int64_t i, int64_t j) { return lc.at(i, j); }, ncols);
    call(mb, p, c);
    std::vector<c8> got;
    for (int64_t j = 0; j < ncols; ++j)
      for (int64_t i = 0; i < m; ++i) got.push_back(c[lc.at(i, j)]);
    EXPECT_TRUE(near(got, want, 1e-5L, 20.0L)) << mb.name;
  }
}

TEST(CooMm, BetaRuleAndTheRowsItCovers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const auto &mb : co::mm_members) {
    const int64_t m = 3, k = 2, ncols = 4;
    coo_fixture<c8> f;
    f.m = m;
    f.k = m;
    problem p = make_problem(f, mb.base, 2, 3, ncols, c8{0, 0}, 1);
    p.k = k;
    const layout lc{mb.base, p.ldc};
    const int64_t R = mb.combo.kind == co::Kind::tri ? k : m;
    for (c8 beta : {c8{0, 0}, c8{-0.0f, 0}, c8{0, -0.0f}, c8{-0.0f, -0.0f}}) {
      // beta zero in any sign: rows 0..R-1 of the range become exact zeros
      // (plus the unit term), NaN and infinity in C do not survive.
      p.beta = beta;
      std::vector<c8> c(static_cast<size_t>(ncols * 8), c8{nan, inf});
      auto want = c;
      emulate(mb, p, want);
      call(mb, p, c);
      EXPECT_TRUE(bits_equal(c, want)) << mb.name;
      for (int64_t x = 0; x < R; ++x)
        if (!mb.combo.unit) {
          EXPECT_TRUE(same_bits(c[lc.at(x, 1)], c8{0, 0})) << mb.name;
        }
      // Rows from R on are not scaled: without entries a non-unit member leaves them alone.
      if (!mb.combo.unit)
        for (int64_t x = R; x < 5; ++x) {
          EXPECT_TRUE(std::isnan(c[lc.at(x, 1)].re)) << mb.name;
        }
      // Columns outside the range keep their canaries.
      EXPECT_TRUE(std::isnan(c[lc.at(0, 0)].re) && std::isnan(c[lc.at(0, 3)].re)) << mb.name;
    }
    // beta = (0, 1) multiplies by i; (0, NaN) multiplies too.
    std::vector<c8> c(static_cast<size_t>(ncols * 8), c8{2, 3});
    p.beta = {0, 1};
    call(mb, p, c);
    if (!mb.combo.unit) {
      EXPECT_TRUE(same_bits(c[lc.at(0, 1)], c8{-3, 2})) << mb.name;
    }
    p.beta = {0, nan};
    call(mb, p, c);
    EXPECT_TRUE(std::isnan(c[lc.at(0, 1)].re)) << mb.name;
    // last < first touches nothing, also with beta zero.
    std::vector<c8> c2(static_cast<size_t>(ncols * 8), c8{nan, 1});
    const auto before = c2;
    p.beta = {0, 0};
    p.first = 3;
    p.last = 2;
    call(mb, p, c2);
    EXPECT_TRUE(bits_equal(c2, before)) << mb.name;
  }
  // Triangular unit member with k = 2, m = 3: rows 0 and 1 scaled, row 2 not,
  // alpha*B added to rows 0, 1 and 2.
  for (const char *name : {"nuo_sparse_ccoo0_mm_tri_lower_unit", "nuo_sparse_ccoo1_mm_tri_upper_unit_conj"}) {
    const auto &mb = member(name);
    coo_fixture<c8> f;
    f.m = f.k = 3;
    problem p = make_problem(f, mb.base, 1, 1, 1, c8{2, 0}, 3);
    p.k = 2;
    const layout lb{mb.base, p.ldb}, lc{mb.base, p.ldc};
    std::vector<c8> c(16, c8{1, 1});
    call(mb, p, c);
    for (int64_t x = 0; x < 3; ++x) {
      const c8 scaled = x < 2 ? c8{2, 0} * c8{1, 1} : c8{1, 1};
      EXPECT_TRUE(same_bits(c[lc.at(x, 0)], scaled + p.alpha * p.b[lb.at(x, 0)])) << name << " row " << x;
    }
  }
  // alpha = 0 with an infinite element of B still yields NaN.
  for (const auto &mb : co::mm_members) {
    const auto f = make_coo<c8>(4, 4, 12, 5);
    problem p = make_problem(f, mb.base, 1, 2, 2, c8{1, 0}, 2);
    p.alpha = {0, 0};
    for (auto &e : p.b) e = c8{inf, 0};
    std::vector<c8> c(static_cast<size_t>(8 * 8), c8{1, 1});
    call(mb, p, c);
    bool any_nan = false;
    for (const c8 &e : c) any_nan |= std::isnan(e.re) || std::isnan(e.im);
    EXPECT_TRUE(any_nan) << mb.name;
  }
}

TEST(CooMm, OneBasedGeneralSchemes) {
  // m = 2: four entries take the entry-by-entry scheme (4 <= 4), five the
  // paired one (5 > 4). With C(1, j) = 2^24 and two unit products on row 1,
  // the paired scheme adds (1 + 1) at once and reaches 2^24 + 2; entry by
  // entry each 1 is lost to rounding.
  const auto &mb = member("nuo_sparse_ccoo1_mm_general");
  const float big = 16777216.0f;
  problem p;
  p.first = 1;
  p.last = 3;
  p.m = p.k = 2;
  p.alpha = {1, 0};
  p.beta = {1, 0};
  p.ldb = p.ldc = 2;
  p.b = std::vector<c8>(6, c8{1, 0});
  const std::vector<c8> five = {{1, 0}, {1, 0}, {0.5f, 0.25f}, {-0.75f, 1}, {2, -1}};
  p.val = five;
  p.ri = {1, 1, 2, 2, 1};
  p.ci = {1, 2, 1, 2, 2};
  std::vector<c8> c(6, c8{big, 0});
  auto want = c;
  emulate(mb, p, want);
  call(mb, p, c);
  EXPECT_TRUE(bits_equal(c, want));
  EXPECT_EQ(c[0].re, big + 2 + 2);  // (2^24 + (1 + 1)) + 2 from the fifth entry
  p.val.pop_back();
  p.ri.pop_back();
  p.ci.pop_back();
  std::vector<c8> c4(6, c8{big, 0});
  call(mb, p, c4);
  EXPECT_EQ(c4[0].re, big);  // 2^24 + 1 + 1, each addition rounded back
  // The sums equal alpha*A*B for ordinary data.
  p.val = five;
  p.ri = {1, 1, 2, 2, 1};
  p.ci = {1, 2, 1, 2, 2};
  p.b = random_values(6, 3);
  std::vector<c8> c5(6, c8{0, 0});
  call(mb, p, c5);
  for (int64_t j = 0; j < 3; ++j) {
    const c8 b0 = p.b[2 * j], b1 = p.b[2 * j + 1];
    const c8 r1 = five[0] * b0 + five[1] * b1 + five[4] * b1, r2 = five[2] * b0 + five[3] * b1;
    EXPECT_NEAR(c5[2 * j].re, r1.re, 1e-5);
    EXPECT_NEAR(c5[2 * j].im, r1.im, 1e-5);
    EXPECT_NEAR(c5[2 * j + 1].re, r2.re, 1e-5);
    EXPECT_NEAR(c5[2 * j + 1].im, r2.im, 1e-5);
  }
}

TEST(CooMm, TransposeByExchangingIndexArrays) {
  const int64_t m = 6, ncols = 3;
  const auto f = make_coo<c8>(m, m, 20, 8);
  for (const char *name : {"nuo_sparse_ccoo0_mm_general_conj", "nuo_sparse_ccoo1_mm_general"}) {
    const auto &mb = member(name);
    problem p = make_problem(f, mb.base, 1, ncols, ncols, c8{0, 0}, 4);
    std::swap(p.ri, p.ci);
    const layout lb{mb.base, p.ldb}, lc{mb.base, p.ldc};
    std::vector<c8> c(static_cast<size_t>(m * 12), c8{0, 0});
    const auto a = dense_of(f.entries(), m, m, kind::general, tri::none, false);
    const auto want = product<c8>(a, m, m, mb.combo.conj ? op::c : op::t, p.alpha, p.b.data(),
                                  [&](int64_t i, int64_t j) { return lb.at(i, j); }, p.beta, c.data(),
                                  [&](int64_t i, int64_t j) { return lc.at(i, j); }, ncols);
    call(mb, p, c);
    std::vector<c8> got;
    for (int64_t j = 0; j < ncols; ++j)
      for (int64_t i = 0; i < m; ++i) got.push_back(c[lc.at(i, j)]);
    EXPECT_TRUE(near(got, want, 1e-5L, 20.0L)) << name;
  }
}

// ---- the row-buffered kernel ---------------------------------------------------------------

TEST(CooMmRowBuffered, EveryWidthAndTheCopies) {
  const int64_t m = 7, k = 5, N = 7;
  for (int64_t nnz : {0, 1, 9, 24}) {
    auto f = make_coo<c8>(m, k, nnz, 300 + nnz);
    // Pairs with equal rows and equal columns.
    if (nnz >= 4) {
      f.ri[1] = f.ri[0];
      f.ci[3] = f.ci[2];
    }
    const auto ri = f.rows(1), ci = f.cols(1);
    for (int64_t last = 1; last <= 14; ++last)
      for (int64_t first : {int64_t(1), int64_t(3), last, last + 1}) {
        if (first > last + 1) continue;
        const int64_t ldb = N + 2;
        const auto b = random_values(static_cast<size_t>(ldb * last), 5);
        auto acc = random_values(static_cast<size_t>(N * last), 6);
        std::vector<c8> work(static_cast<size_t>(N * last + 4), c8{std::nanf(""), 0});
        const c8 alpha{1.125f, -0.5f};
        // Emulation: acc += (alpha*v)*B(q, j) per pair, equal rows as (p0 + p1).
        auto want_acc = acc;
        auto A = [&](int64_t r, int64_t j) -> c8 & { return want_acc[(r - 1) * last + (j - 1)]; };
        auto B = [&](int64_t q, int64_t j) { return b[(j - 1) * ldb + (q - 1)]; };
        for (int64_t j = first; j <= last; ++j) {
          int64_t e = 0;
          for (; e + 1 < nnz; e += 2) {
            const c8 t0 = (alpha * f.val[e]) * B(ci[e], j), t1 = (alpha * f.val[e + 1]) * B(ci[e + 1], j);
            if (ri[e] == ri[e + 1]) {
              A(ri[e], j) = A(ri[e], j) + (t0 + t1);
            } else {
              A(ri[e], j) = A(ri[e], j) + t0;
              A(ri[e + 1], j) = A(ri[e + 1], j) + t1;
            }
          }
          if (e < nnz) A(ri[e], j) = A(ri[e], j) + (alpha * f.val[e]) * B(ci[e], j);
        }
        const nuo_complex8 a8 = to8(alpha);
        const int64_t n = nnz;
        nuo_sparse_ccoo1_mm_general_rowbuf(&first, &last, &m, &k, &a8, nc(f.val), ri.data(), ci.data(), &n, nc(b),
                                           &ldb, nullptr, nullptr, nc(work), nc(acc));
        // acc: the emulated sums; work: acc by columns with leading dimension N.
        EXPECT_TRUE(bits_equal(acc, want_acc)) << "nnz=" << nnz << " " << first << ".." << last;
        std::vector<c8> work_want(work.size());
        for (int64_t j = 0; j < last; ++j)
          for (int64_t x = 0; x < N; ++x) work_want[j * N + x] = want_acc[x * last + j];
        for (size_t i = static_cast<size_t>(N * last); i < work.size(); ++i) work_want[i] = work[i];
        EXPECT_TRUE(bits_equal(work, work_want)) << "nnz=" << nnz << " " << first << ".." << last;
        EXPECT_TRUE(std::isnan(work.back().re));
      }
  }
}

}  // namespace
