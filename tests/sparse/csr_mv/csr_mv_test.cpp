// CSR matrix-vector kernels of both bases: every kernel against a scalar
// emulation of its shape's fixed order (bit for bit) and against the dense
// oracle, on rows of every length class, unsorted, with duplicates, empty
// rows, both triangles, gaps between rows and pntrb[0] of 0 and 1; the row
// sums with cancellation data, the scatter unroll forms, the blocked walk,
// the take-back of the mirror kernels, relative addressing and the whole-
// matrix rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sparse/csr0/csr_mv_kernels.h"
#include "sparse/csr0/csr_mv_members.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;
namespace cs = nuo::sparse::csr;

// Drives each kernel of the two member tables on small CSR matrices and checks the result against
// two references. view_of strips the column base and pntrb[0] from a fixture, emulate replays the
// additions of the member's shape on that view, and call hands the same arguments to the kernel;
// the two vectors must then agree in every bit. A dense product checks the values independently,
// within a tolerance. Both paths update y in place, so each test copies the starting y before the
// first call. The later tests pin single rules with hand-made data, often with NaN as the marker
// for an element that must not be read.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- fixtures -------------------------------------------------------------------------------

// Rows of the given lengths (12 rows: every length class of the row sums),
// columns anywhere in 0..m-1 (both triangles, the diagonal, repeats).
coo_fixture<c8> rows_fixture(uint64_t seed) {
  // The lengths cover each path of the row sums: 8 and 16 are whole groups of eight, 9 leaves a
  // single entry, 10 leaves a pair, 11 leaves a pair and a single, and the short rows never enter
  // the group of eight.
  const int64_t lengths[] = {3, 0, 1, 2, 8, 9, 10, 11, 16, 5, 7, 4};
  const int64_t m = 12;
  std::mt19937_64 g(seed);
  std::uniform_int_distribution<int64_t> dc(0, m - 1);
  coo_fixture<c8> f;
  f.m = f.k = m;
  for (int64_t r = 0; r < m; ++r)
    for (int64_t t = 0; t < lengths[r]; ++t) {
      int64_t c = dc(g);
      // Rows with at least three entries are sure to store their diagonal; the rows of length 1
      // and 2 have one only by chance, so a missing diagonal can occur as well.
      if (t == 2) c = r;                        // a stored diagonal
      // The repeat lands in rows with six or more entries. It makes two updates of the same
      // element follow each other directly, which an unrolled loop must still apply one after the
      // other.
      if (t == 5 && r > 0) c = f.ci.back();     // a repeated column right after
      f.ri.push_back(r);
      f.ci.push_back(c);
      f.val.push_back(value<c8>(g));
    }
  return f;
}

// ---- scalar emulation of each shape ---------------------------------------------------------

struct csr_view {
  // Points into the fixture and does not own the values, so the fixture must outlive the view.
  const std::vector<c8> *val;
  std::vector<int64_t> col;  // from 0
  // Begin and end are kept apart, since a row need not start where the one before it ends.
  std::vector<int64_t> b, e;  // positions of row i (from 0), relative to pntrb[0]
};

// Removes both bases independently: columns lose the kernel's base and positions lose pntrb[0].
// With pntrb = {1, 6} and pntre = {6, 6} the view has b = {0, 5} and e = {5, 5}, so position 0 is
// the first stored value whatever pntrb[0] was.
csr_view view_of(const csr_fixture<c8> &s, int base) {
  csr_view v{&s.val, {}, {}, {}};
  for (int64_t c : s.indx) v.col.push_back(c - base);
  for (size_t i = 0; i < s.pntrb.size(); ++i) {
    v.b.push_back(s.pntrb[i] - s.pntrb[0]);
    v.e.push_back(s.pntre[i] - s.pntrb[0]);
  }
  return v;
}

c8 opv(c8 v, bool cj_) { return cj_ ? cj(v) : v; }

// Row sum in groups of eight, then pairs, then a single entry. For n = 11, nb is 8: offsets 0, 2,
// 4, 6 go to E and 1, 3, 5, 7 to O, their sum takes on offset 8, offset 9 is added as the pair's
// other half, and offset 10 comes last. An empty row gives zero.
c8 sum8(const csr_view &a, int64_t i, const c8 *x, bool cjv) {
  const int64_t b = a.b[i], n = a.e[i] - b, nb = n / 8 * 8;
  auto t = [&](int64_t k) { return x[a.col[b + k]] * opv((*a.val)[b + k], cjv); };
  c8 s{0, 0};
  if (n >= 8) {
    c8 E{0, 0}, O{0, 0};
    for (int64_t k = 0; k < nb; k += 8) {
      E = (((E + t(k)) + t(k + 2)) + t(k + 4)) + t(k + 6);
      O = (((O + t(k + 1)) + t(k + 3)) + t(k + 5)) + t(k + 7);
    }
    s = E + O;
  }
  if (n - nb >= 2) {
    // The folded groups go on as the first accumulator of the pair stage instead of being added at
    // the end; with rounding the two are different sums.
    c8 E = s, O{0, 0};
    for (int64_t k = nb; k + 1 < n; k += 2) {
      E = E + t(k);
      O = O + t(k + 1);
    }
    s = E + O;
  }
  // nb is a multiple of eight, so this is the parity of n, and offset n - 1 is the one entry the
  // pair loop left out.
  if ((n - nb) & 1) s = s + t(n - 1);
  return s;
}

// Row sum in pairs only, with one accumulator for each half. For n = 5 it is ((t0 + t2) + (t1 +
// t3)) + t4. The names odd and even count entries from 1, so odd starts at offset 0.
c8 sum2(const csr_view &a, int64_t i, const c8 *x, bool cjv) {
  const int64_t b = a.b[i], n = a.e[i] - b;
  auto t = [&](int64_t k) { return x[a.col[b + k]] * opv((*a.val)[b + k], cjv); };
  c8 odd{0, 0}, even{0, 0};
  for (int64_t k = 0; k + 1 < n; k += 2) {
    odd = odd + t(k);
    even = even + t(k + 1);
  }
  c8 s = odd + even;
  if (n & 1) s = s + t(n - 1);
  return s;
}

struct call_args {
  // Rows are counted from 1 and last is included; last < first is an empty range. For the whole
  // shape, first carries the number of rows and last the number of elements of y, and m is not
  // used.
  int64_t first, last, m;
  c8 alpha, beta;
};

// A zero beta stores +0 instead of multiplying, so NaN or infinity already in y is wiped out. The
// comparison also takes -0.0 as zero, while a NaN in either part of beta fails it and leads to the
// multiplication.
void prescale(c8 *y, int64_t n, c8 beta) {
  const bool bz = beta.re == 0 && beta.im == 0;
  for (int64_t i = 0; i < n; ++i) y[i] = bz ? c8{0, 0} : beta * y[i];
}

// The kernel's result, emulated in scalar arithmetic. x and y are the
// pointers the kernel receives.
void emulate(const cs::mv_member &mb, const csr_view &a, const call_args &c, const c8 *x, c8 *y) {
  const bool lower = mb.tri == 1;
  // Both arguments must count from the same base. The mirror shape passes both from 1, the other
  // shapes both from 0.
  auto strict = [&](int64_t col, int64_t i) { return lower ? col < i : col > i; };
  const bool cjo = mb.op == cs::Op::conj || mb.op == cs::Op::c;  // own-row (or scattered) values conjugated
  // The two conditions cancel: a Hermitian matrix conjugates its mirrored values, and under the
  // conj operation they are conjugated twice and so used as stored. For a symmetric matrix the
  // conj operation alone decides.
  const bool cjm = (mb.kind == cs::Kind::herm) != (mb.op == cs::Op::conj);  // mirrored values
  const c8 al = c.alpha;
  const bool bz = c.beta.re == 0 && c.beta.im == 0;
  const int64_t rows = static_cast<int64_t>(a.b.size());
  switch (mb.shape) {
    case cs::Shape::gather:
      for (int64_t r = c.first; r <= c.last; ++r) {
        const int64_t i = r - 1;
        c8 s{0, 0};
        if (mb.kind == cs::Kind::general) {
          // The general gather kernels have a different order in each base, eights for base 0 and
          // pairs for base 1, so the same row may round differently in the two.
          s = mb.base == 0 ? sum8(a, i, x, cjo) : sum2(a, i, x, cjo);
        } else {
          if (mb.unit) s = x[i];
          // The column is tested before the product is formed, so an entry outside the triangle,
          // or a stored diagonal under unit, has no influence even if it is NaN.
          for (int64_t p = a.b[i]; p < a.e[i]; ++p)
            if (strict(a.col[p], i) || (!mb.unit && a.col[p] == i)) s = s + x[a.col[p]] * opv((*a.val)[p], cjo);
        }
        // Scaling happens row by row, so elements of y outside first..last keep their old value.
        // The shapes below scale all m elements up front instead, because they may write to rows
        // outside the range.
        y[i] = bz ? al * s : c.beta * y[i] + al * s;
      }
      break;
    case cs::Shape::scatter:
      prescale(y, c.m, c.beta);
      for (int64_t r = c.first; r <= c.last; ++r) {
        // alpha is multiplied into x once for the row; v * (alpha * x) rounds differently from (v
        // * alpha) * x.
        const c8 t = al * x[r - 1];
        for (int64_t p = a.b[r - 1]; p < a.e[r - 1]; ++p) y[a.col[p]] = y[a.col[p]] + opv((*a.val)[p], cjo) * t;
      }
      break;
    case cs::Shape::full_row:
    case cs::Shape::blocked:
      prescale(y, c.m, c.beta);
      for (int64_t r = c.first; r <= c.last; ++r) {
        const int64_t i = r - 1;
        // The sum runs over the whole stored row, with the other triangle and the diagonal
        // included. What does not belong is taken back further down.
        const c8 d = sum8(a, i, x, cjo), ax = al * x[i];
        if (mb.shape == cs::Shape::full_row) {
          y[i] = y[i] + al * d;
          c8 s{0, 0};
          for (int64_t p = a.b[i]; p < a.e[i]; ++p) {
            const int64_t col = a.col[p];
            const c8 v = (*a.val)[p];
            if (strict(col, i)) {
              // A strict entry stays in the row sum and is also applied to its mirrored position,
              // with the sign turned for a skew matrix.
              y[col] = mb.kind == cs::Kind::skew ? y[col] - opv(v, cjm) * ax : y[col] + opv(v, cjm) * ax;
            } else {
              // Everything outside the strict triangle, the diagonal included, is collected to be
              // subtracted from y[i]. A unit diagonal is then put back through ax.
              s = s + x[col] * (al * opv(v, cjo));
            }
          }
          y[i] = y[i] - s;
          if (mb.unit) y[i] = y[i] + ax;
        } else {
          // Starts at minus the row sum and adds the entries of the other triangle, so subtracting
          // al * w leaves the wanted part. With a row sum of 10 and 3 from the other side, w = -10
          // + 3 = -7 and y[i] gains 7 times alpha. The diagonal is not taken back here.
          c8 w{-d.re, -d.im};
          for (int64_t p = a.b[i]; p < a.e[i]; ++p) {
            const int64_t col = a.col[p];
            const c8 v = (*a.val)[p];
            if (strict(col, i)) {
              y[col] = y[col] + opv(v, cjm) * ax;
            } else if (col != i) {
              w = w + x[col] * opv(v, cjo);
            }
          }
          y[i] = y[i] - al * w;
        }
      }
      break;
    case cs::Shape::mirror: {
      prescale(y, c.m, c.beta);
      // For relative addressing element 0 of x and y belongs to row first; otherwise it belongs to
      // row 1. An upper entry has j > r >= first, so its index never drops below zero.
      const int64_t off = mb.relative ? c.first : 1;
      for (int64_t r = c.first; r <= c.last; ++r) {
        const c8 xr = x[r - off], t = al * xr;
        c8 s = mb.unit ? xr : c8{0, 0};
        for (int64_t p = a.b[r - 1]; p < a.e[r - 1]; ++p) {
          const int64_t j = a.col[p] + 1;
          const c8 v = (*a.val)[p];
          // One visit uses the entry twice, once for the mirrored row and once for its own.
          // Entries of the other triangle fail both tests and are never multiplied.
          if (strict(j, r)) {
            y[j - off] = y[j - off] + t * opv(v, cjm);
            s = s + opv(v, cjo) * x[j - off];
          } else if (!mb.unit && j == r) {
            s = s + opv(v, cjo) * xr;
          }
        }
        // The own row is written after its walk, so updates that earlier rows scattered into it
        // are already there.
        y[r - off] = y[r - off] + al * s;
      }
      break;
    }
    case cs::Shape::whole:
      // first = m rows swept, last = k elements of y.
      prescale(y, c.last, c.beta);
      if (mb.kind == cs::Kind::identity) {
        // With alpha zero the addition is left out, as 0 times an infinity in x would put NaN into
        // y.
        if (!(al.re == 0 && al.im == 0))
          for (int64_t i = 0; i < c.first; ++i) y[i] = y[i] + al * x[i];  // the level-1 axpy's own rounding below
        break;
      }
      for (int64_t i = 0; i < c.first && i < rows; ++i) {
        for (int64_t p = a.b[i]; p < a.e[i]; ++p) {
          const int64_t j = a.col[p];
          const c8 v = opv((*a.val)[p], cjo);
          // Each stored diagonal entry adds its share, so a duplicate counts as the sum of its
          // values.
          if (mb.kind == cs::Kind::diag) {
            if (j == i) y[i] = y[i] + x[i] * (al * v);
          } else if (mb.unit) {
            // This branch groups x * (alpha * v), the non-unit one below v * (alpha * x). The
            // stored diagonal is skipped, and the implied one is added after the row.
            if (strict(j, i)) y[j] = y[j] + x[i] * (al * v);
          } else if (j == i || strict(j, i)) {
            y[j] = y[j] + v * (al * x[i]);
          }
        }
        if (mb.kind == cs::Kind::tri && mb.unit) y[i] = y[i] + al * x[i];
      }
      break;
  }
}

// A member has either fn or whole_fn, and a null fn selects the second. The whole-matrix form
// takes no m: first and last travel in the places of its row count and its length of y.
void call(const cs::mv_member &mb, const csr_fixture<c8> &s, const call_args &c, const c8 *x, c8 *y) {
  const nuo_complex8 al = to8(c.alpha), be = to8(c.beta);
  auto X = reinterpret_cast<const nuo_complex8 *>(x);
  auto Y = reinterpret_cast<nuo_complex8 *>(y);
  if (mb.fn) {
    mb.fn(&c.first, &c.last, nullptr, &c.m, &al, nc(s.val), s.indx.data(), s.pntrb.data(), s.pntre.data(), X, Y, &be);
  } else {
    mb.whole_fn(&c.first, &c.last, &al, nc(s.val), s.indx.data(), s.pntrb.data(), s.pntre.data(), X, Y, &be);
  }
}

std::vector<const cs::mv_member *> all_members() {
  // The pointers refer to the tables themselves and stay valid after this vector is gone; member
  // relies on that.
  std::vector<const cs::mv_member *> v;
  for (const auto &mb : cs::mv_members_b0) v.push_back(&mb);
  for (const auto &mb : cs::mv_members_b1) v.push_back(&mb);
  return v;
}

struct Range {
  int64_t first, last;
};

TEST(CsrMv, EveryKernelMatchesItsOrderBitForBit) {
  const auto f = rows_fixture(17);
  const int64_t m = f.m;
  for (const auto *mb : all_members())
    for (int64_t pbase : {0, 1}) {
      const auto s = to_csr(f, mb->base, pbase, 1, c8{kNaN, kNaN});
      const auto a = view_of(s, mb->base);
      // The full range, an inner part, an empty range and the last row alone.
      for (Range rg : {Range{1, m}, Range{3, 9}, Range{6, 5}, Range{m, m}})
        for (c8 beta : {c8{0.5f, -1.5f}, c8{0, 0}, c8{-0.0f, 0}}) {
          // The whole-matrix kernels take no row range, so a partial one has no meaning for them.
          if (mb->shape == cs::Shape::whole && !(rg.first == 1 && rg.last == m)) continue;
          if (mb->kind == cs::Kind::identity) continue;  // IdentityIsTheLevel1Axpy
          // Relative addressing: vectors and m passed from row first.
          const int64_t off = mb->relative ? rg.first - 1 : 0;
          guarded<c8> x(m, 2, 5), y(m, 2, 6);
          // With beta zero the old y must not be read; NaN makes a read visible. The two guard
          // elements at each end keep their own pattern.
          if (beta.re == 0) std::fill(y.v.begin() + 2, y.v.end() - 2, c8{kNaN, kNaN});
          // For a relative kernel starting at row 3, off is 2: the vectors are passed from their
          // third element and m shrinks from 12 to 10.
          call_args c{rg.first, rg.last, m - off, {0.75f, -1.25f}, beta};
          if (mb->shape == cs::Shape::whole) c = {m, m, 0, {0.75f, -1.25f}, beta};
          // The copy includes the guard elements, so the comparison also catches a write beyond
          // either end of y.
          auto want = y.v;
          emulate(*mb, a, c, x.data() + off, want.data() + 2 + off);
          call(*mb, s, c, x.data() + off, y.data() + off);
          EXPECT_TRUE(bits_equal(y.v, want)) << mb->name << " pntrb[0]=" << pbase << " rows " << rg.first << ".."
                                             << rg.last << " beta " << beta.re;
        }
    }
}

// The identity kernels fall into the default too; together with the unit flag passed to dense_of
// they become a diagonal of ones.
kind oracle_kind(cs::Kind k) {
  switch (k) {
    case cs::Kind::general: return kind::general;
    case cs::Kind::sym: return kind::sym;
    case cs::Kind::herm: return kind::herm;
    case cs::Kind::skew: return kind::antisym;
    case cs::Kind::tri: return kind::tri;
    default: return kind::diag;
  }
}

TEST(CsrMv, EveryKernelComputesItsProduct) {
  const auto f = rows_fixture(29);
  const int64_t m = f.m;
  for (const auto *mb : all_members()) {
    const auto s = to_csr(f, mb->base, 1, 0, c8{0, 0});
    guarded<c8> x(m, 1, 7), y(m, 1, 8);
    const call_args c = mb->shape == cs::Shape::whole ? call_args{m, m, 0, {-0.5f, 1.5f}, {0.25f, 0.5f}}
                                                      : call_args{1, m, m, {-0.5f, 1.5f}, {0.25f, 0.5f}};
    // The casts here and in the next statement carry enumerators over by number, so both sets of
    // enums must keep the same numbering.
    const auto dense = dense_of(f.entries(), m, m, oracle_kind(mb->kind), static_cast<tri>(mb->tri), mb->unit);
    // Must be computed before the call, which overwrites the y it reads.
    const auto want = product<c8>(dense, m, m, static_cast<op>(static_cast<int>(mb->op)), c.alpha, x.data(),
                                  [](int64_t i, int64_t) { return i; }, c.beta, y.data(),
                                  [](int64_t i, int64_t) { return i; }, 1);
    call(*mb, s, c, x.data(), y.data());
    EXPECT_TRUE(near(std::vector<c8>(y.data(), y.data() + m), want, 2e-5L, 40.0L)) << mb->name;
    EXPECT_TRUE(y.canaries_intact()) << mb->name;
  }
}

const cs::mv_member &member(const std::string &name) {
  for (const auto *mb : all_members())
    if (name == mb->name) return *mb;
  // An unknown name throws, so a renamed kernel fails its test instead of being skipped.
  throw std::runtime_error(name);
}

// ---- fixed orders with cancellation data ------------------------------------------------

TEST(CsrMv, RowSumsKeepTheirOrder) {
  // Products of 2^24, 1, -2^24, 1, ...: the order decides which ones survive.
  const float big = 16777216.0f;
  for (int64_t n : {1, 2, 3, 5, 8, 9, 10, 11, 16}) {
    csr_fixture<c8> s;
    s.m = s.k = 1;
    for (int64_t k = 0; k < n; ++k) {
      // From 2^24 on a float cannot hold odd integers, so 2^24 + 1 rounds back to 2^24. For n = 8
      // the even offsets cancel to 0 and the odd ones give 4, while a left-to-right sum would end
      // at 1.
      s.val.push_back(k % 4 == 0 ? c8{big, 0} : k % 4 == 2 ? c8{-big, 0} : c8{1, 0});
      s.indx.push_back(0);
    }
    s.pntrb = {0};
    s.pntre = {n};
    const std::vector<c8> x = {{1, 0}};
    for (const char *name : {"nuo_sparse_ccsr_mv_b0_gen_n", "nuo_sparse_ccsr_mv_b1_gen_n"}) {
      const auto &mb = member(name);
      auto s1 = s;
      for (auto &c : s1.indx) c += mb.base;
      std::vector<c8> y = {{0, 0}}, want = y;
      // alpha one and beta zero make y the bare row sum.
      const call_args c{1, 1, 1, {1, 0}, {0, 0}};
      emulate(mb, view_of(s1, mb.base), c, x.data(), want.data());
      call(mb, s1, c, x.data(), y.data());
      EXPECT_TRUE(bits_equal(y, want)) << name << " n=" << n;
    }
  }
  // Five entries in the one-based general kernel: ((e1 + e3) + (e2 + e4)) + e5.
  csr_fixture<c8> s;
  s.m = s.k = 1;
  s.val = {{big, 0}, {1, 0}, {1, 0}, {-big, 0}, {1, 0}};
  s.indx = {1, 1, 1, 1, 1};
  s.pntrb = {1};
  s.pntre = {6};
  const std::vector<c8> x = {{1, 0}};
  std::vector<c8> y = {{7, 7}};
  call(member("nuo_sparse_ccsr_mv_b1_gen_n"), s, {1, 1, 1, {1, 0}, {0, 0}}, x.data(), y.data());
  // In numbers: 2^24 + 1 rounds to 2^24, 1 - 2^24 is exact, so their sum is 1 and the fifth entry
  // makes 2.
  EXPECT_EQ(y[0].re, ((big + 1.0f) + (1.0f + -big)) + 1.0f);
  EXPECT_EQ(y[0].re, 2.0f);  // a left-to-right sum would give 1
  // A triangular row's running sum in storage order; a NaN in a skipped entry
  // does not propagate.
  s.val = {{big, 0}, {1, 0}, {kNaN, kNaN}, {-big, 0}, {1, 0}};
  // Column 2 in row 1 lies above the diagonal, which the lower kernel skips; the four entries in
  // column 1 are the row's diagonal, stored repeatedly. Row 2 is empty.
  s.indx = {1, 1, 2, 1, 1};
  s.m = s.k = 2;
  s.pntrb = {1, 6};
  s.pntre = {6, 6};
  const std::vector<c8> x2 = {{1, 0}, {1, 0}};
  std::vector<c8> y2 = {{0, 0}, {0, 0}};
  call(member("nuo_sparse_ccsr_mv_b1_tri_lower_nonunit_n"), s, {1, 1, 2, {1, 0}, {0, 0}}, x2.data(), y2.data());
  EXPECT_EQ(y2[0].re, 1.0f);  // (((2^24 + 1) - 2^24) + 1) = 0 + 1: the first 1 is lost
}

TEST(CsrMv, SkewElevenEntryFold) {
  // Row 3 (from 1) holds eleven entries in column 1, all inside the lower
  // triangle: F = ((e1 + e3 + e5 + e7) + (e2 + e4 + e6 + e8) + e9) + e10, then
  // + e11 -- the folded first eight continue as the odd sum of the pair stage.
  const float big = 16777216.0f;
  // The values separate three orders. The expected fold has odd = 4 (3 + 2^24 rounds up to 2^24 +
  // 4) and even = -16777213, and ends at -16777207. A left-to-right sum gives -16777209, and
  // keeping the two halves apart through e9 and e10 gives -16777208.
  const float e[11] = {2, -big, 1, 1, big, 1, -big, 1, -big, big, 1};
  csr_fixture<c8> s;
  s.m = s.k = 3;
  for (float v : e) {
    s.val.push_back({v, 0});
    s.indx.push_back(1);
  }
  s.pntrb = {1, 1, 1};
  s.pntre = {1, 1, 12};
  const std::vector<c8> x = {{1, 0}, {0, 0}, {0, 0}};
  std::vector<c8> y(3, c8{0, 0});
  // Only row 3 is swept. Nothing is taken back, since all its columns lie below the diagonal, and
  // x(3) = 0 keeps the mirrored updates at zero.
  call(member("nuo_sparse_ccsr_mv_b1_skew_lower_n"), s, {3, 3, 3, {1, 0}, {1, 0}}, x.data(), y.data());
  const float odd = ((e[0] + e[2]) + e[4]) + e[6], even = ((e[1] + e[3]) + e[5]) + e[7];
  const float f = (((odd + even) + e[8]) + e[9]) + e[10];
  EXPECT_EQ(y[2].re, f);
  // Neither a left-to-right sum nor pairs folded apart give these bits.
  EXPECT_NE(f, ((((((((((e[0] + e[1]) + e[2]) + e[3]) + e[4]) + e[5]) + e[6]) + e[7]) + e[8]) + e[9]) + e[10]));
  EXPECT_NE(f, ((odd + e[8]) + (even + e[9])) + e[10]);
}

TEST(CsrMv, DiagonalStoredTwiceAndBetaNaN) {
  // A whole-matrix diagonal kernel adds a diagonal stored twice twice.
  csr_fixture<c8> s;
  s.m = s.k = 2;
  s.val = {{2, 0}, {3, 0}, {5, 0}};
  s.indx = {0, 0, 1};
  s.pntrb = {0, 2};
  s.pntre = {2, 3};
  const std::vector<c8> x = {{1, 0}, {1, 0}};
  std::vector<c8> y(2, c8{0, 0});
  call(member("nuo_sparse_ccsr_mv_b0_diag_nonunit_n_whole"), s, {2, 2, 0, {1, 0}, {0, 0}}, x.data(), y.data());
  EXPECT_EQ(y[0].re, 5.0f);
  EXPECT_EQ(y[1].re, 5.0f);
  // beta = (0, NaN) multiplies: every gathered row becomes NaN.
  for (const char *name : {"nuo_sparse_ccsr_mv_b0_gen_n", "nuo_sparse_ccsr_mv_b1_tri_upper_unit_conj"}) {
    const auto &mb = member(name);
    auto s1 = s;
    for (auto &c : s1.indx) c += mb.base;
    std::vector<c8> y1(2, c8{1, 1});
    // The real part of beta is 0, but the NaN in the imaginary part means it does not count as
    // zero, so the product reaches y.
    call(mb, s1, {1, 2, 2, {1, 0}, {0, kNaN}}, x.data(), y1.data());
    EXPECT_TRUE(std::isnan(y1[0].re) && std::isnan(y1[1].re)) << name;
  }
}

// ---- shape-specific rules --------------------------------------------------------------------

TEST(CsrMv, ScatterUnrollFormsGiveIdenticalBits) {
  const auto f = rows_fixture(41);
  for (int base : {0, 1}) {
    const auto s = to_csr(f, base, 0, 0, c8{0, 0});
    const int64_t m = f.m, first = 2, last = 11;
    const nuo_complex8 al{0.3f, 0.7f}, be{1.5f, -0.5f};
    guarded<c8> x(m, 0, 1), y0(m, 0, 2);
    std::vector<std::vector<c8>> out;
    using fn = void (*)(const int64_t *, const int64_t *, const void *, const int64_t *, const nuo::sparse::cf *,
                        const nuo::sparse::cf *, const int64_t *, const int64_t *, const int64_t *, const nuo::sparse::cf *, nuo::sparse::cf *,
                        const nuo::sparse::cf *);
    const fn forms[] = {base == 0 ? &cs::scatter<0, true, 0, 0> : &cs::scatter<1, true, 0, 0>,          // four a step
                        base == 0 ? &cs::scatter<0, true, 0, 1000> : &cs::scatter<1, true, 0, 1000>,    // two
                        base == 0 ? &cs::scatter<0, true, 1000, 1000> : &cs::scatter<1, true, 1000, 1000>,  // one
                        base == 0 ? &cs::scatter<0, true> : &cs::scatter<1, true>};
    for (fn F : forms) {
      // Each form starts from the same y and is compared with the first form; agreement with the
      // emulated order is tested elsewhere, for the kernels in the tables.
      auto y = y0.v;
      F(&first, &last, nullptr, &m, reinterpret_cast<const nuo::sparse::cf *>(&al), reinterpret_cast<const nuo::sparse::cf *>(s.val.data()),
        s.indx.data(), s.pntrb.data(), s.pntre.data(), reinterpret_cast<const nuo::sparse::cf *>(x.data()),
        reinterpret_cast<nuo::sparse::cf *>(y.data()), reinterpret_cast<const nuo::sparse::cf *>(&be));
      out.push_back(y);
    }
    for (size_t i = 1; i < out.size(); ++i) EXPECT_TRUE(bits_equal(out[i], out[0])) << base << " form " << i;
  }
  // last < first still pre-scales all m elements; m <= 0 leaves y untouched.
  for (const char *name : {"nuo_sparse_ccsr_mv_b0_gen_t", "nuo_sparse_ccsr_mv_b1_gen_c"}) {
    const auto f2 = rows_fixture(3);
    const auto s = to_csr(f2, member(name).base, 0, 0, c8{0, 0});
    std::vector<c8> x(12, c8{1, 1}), y(12, c8{kNaN, 1});
    // Rows 5..4 are an empty range, yet each of the 12 elements turns from NaN to +0.
    call(member(name), s, {5, 4, 12, {1, 0}, {0, 0}}, x.data(), y.data());
    for (const c8 &e : y) EXPECT_TRUE(same_bits(e, c8{0, 0})) << name;
    std::vector<c8> y2(12, c8{2, 1});
    call(member(name), s, {5, 4, 0, {1, 0}, {0, 0}}, x.data(), y2.data());
    for (const c8 &e : y2) EXPECT_TRUE(same_bits(e, c8{2, 1})) << name;
  }
}

TEST(CsrMv, BlockedWalkIsInvisible) {
  const auto f = rows_fixture(43);
  const auto s = to_csr(f, 0, 1, 0, c8{0, 0});
  const int64_t m = f.m;
  // first + 5 makes six rows, exactly two blocks of three, while rows 1..11 leave a short last
  // block. With 12 rows the block of 20000 is never split.
  for (int64_t first : {1, 2, 5})
    for (int64_t last : {m, m - 1, first + 5}) {
      guarded<c8> x(m, 0, 3), y(m, 0, 4);
      auto y2 = y.v;
      const nuo_complex8 al{0.5f, 2}, be{1, 0.5f};
      auto args = [&](auto F, std::vector<c8> &yy) {
        F(&first, &last, nullptr, &m, reinterpret_cast<const nuo::sparse::cf *>(&al),
          reinterpret_cast<const nuo::sparse::cf *>(s.val.data()), s.indx.data(), s.pntrb.data(), s.pntre.data(),
          reinterpret_cast<const nuo::sparse::cf *>(x.data()), reinterpret_cast<nuo::sparse::cf *>(yy.data()),
          reinterpret_cast<const nuo::sparse::cf *>(&be));
      };
      args(&cs::blocked<0, cs::Tri::lower, false, true>, y.v);   // blocks of 20000
      args(&cs::blocked<0, cs::Tri::lower, false, true, 3>, y2);  // blocks of 3
      EXPECT_TRUE(bits_equal(y2, y.v)) << first << ".." << last;
    }
}

TEST(CsrMv, MirrorTakeBackAndNaNRules) {
  // Integer data: the take-back of the other triangle is exact, so a matrix
  // holding both triangles gives the same bits as its stored triangle alone.
  auto f = rows_fixture(51);
  // Small integers add and multiply without rounding, so subtracting the other triangle removes it
  // entirely. With fractional values the two results could differ in the last bits.
  for (auto &v : f.val) v = {std::round(v.re * 4), std::round(v.im * 4)};
  coo_fixture<c8> lower = f;
  lower.val.clear();
  lower.ri.clear();
  lower.ci.clear();
  // The diagonal is dropped as well: these kernels are skew or unit, so a stored diagonal must not
  // show in the result.
  for (int64_t p = 0; p < f.nnz(); ++p)
    if (f.ci[p] < f.ri[p]) {
      lower.val.push_back(f.val[p]);
      lower.ri.push_back(f.ri[p]);
      lower.ci.push_back(f.ci[p]);
    }
  for (const char *name : {"nuo_sparse_ccsr_mv_b0_skew_lower_n", "nuo_sparse_ccsr_mv_b0_herm_lower_unit_t",
                           "nuo_sparse_ccsr_mv_b1_skew_lower_conj"}) {
    const auto &mb = member(name);
    std::vector<c8> x(12), y1(12, c8{1, 2});
    for (int64_t i = 0; i < 12; ++i) x[i] = {static_cast<float>(i % 5) - 2, static_cast<float>(i % 3)};
    auto y2 = y1;
    call(mb, to_csr(f, mb.base, 0, 0, c8{0, 0}), {1, 12, 12, {2, -1}, {1, 0}}, x.data(), y1.data());
    call(mb, to_csr(lower, mb.base, 0, 0, c8{0, 0}), {1, 12, 12, {2, -1}, {1, 0}}, x.data(), y2.data());
    EXPECT_TRUE(bits_equal(y1, y2)) << name;
  }
  // A NaN on the other side reaches y(r) in the blocked form, not in the simple form.
  csr_fixture<c8> s;
  s.m = s.k = 2;
  s.val = {{1, 0}, {kNaN, 0}, {1, 0}};
  s.indx = {0, 1, 1};  // row 0: diagonal and (0, 1) above; row 1: diagonal
  s.pntrb = {0, 2};
  s.pntre = {2, 3};
  const std::vector<c8> x = {{1, 0}, {1, 0}};
  std::vector<c8> yb(2, c8{0, 0}), ys(2, c8{0, 0});
  // The blocked form sums the whole row first, and taking a NaN back leaves NaN. The simple form
  // tests the column before multiplying and never touches the entry.
  call(member("nuo_sparse_ccsr_mv_b0_herm_lower_nonunit_n"), s, {1, 2, 2, {1, 0}, {1, 0}}, x.data(), yb.data());
  call(member("nuo_sparse_ccsr_mv_b0_sym_lower_nonunit_n"), s, {1, 2, 2, {1, 0}, {1, 0}}, x.data(), ys.data());
  EXPECT_TRUE(std::isnan(yb[0].re));
  EXPECT_TRUE(same_bits(ys[0], c8{1, 0}));
  EXPECT_TRUE(same_bits(ys[1], c8{1, 0}));
}

TEST(CsrMv, RelativeAddressingFromFirst) {
  // Upper simple kernels with first = 5: row 5 reads x[0] and writes y[0].
  for (const char *name : {"nuo_sparse_ccsr_mv_b0_sym_upper_nonunit_n", "nuo_sparse_ccsr_mv_b1_sym_upper_nonunit_n"}) {
    const auto &mb = member(name);
    csr_fixture<c8> s;
    s.m = s.k = 6;
    // Row 5 (from 1): diagonal d and an entry v in column 6.
    const c8 d{2, 1}, v{3, -1};
    s.val = {d, v};
    s.indx = {4 + mb.base, 5 + mb.base};
    s.pntrb = {0, 0, 0, 0, 0, 2};
    s.pntre = {0, 0, 0, 0, 2, 2};
    // Just two elements exist, so a kernel that indexed from row 1 would read and write past the
    // end.
    const std::vector<c8> x = {{1, 0}, {0, 1}};  // x(5), x(6)
    std::vector<c8> y = {{0, 0}, {0, 0}};        // y(5), y(6)
    call(mb, s, {5, 5, 2, {1, 0}, {1, 0}}, x.data(), y.data());
    EXPECT_TRUE(same_bits(y[1], c8{0, 0} + (c8{1, 0} * x[0]) * v));
    // The values are small integers, so the order of the two terms does not matter here: v * x(6)
    // = (1, 3) and d * x(5) = (2, 1) give y(5) = (3, 4), and y(6) becomes (3, -1).
    EXPECT_TRUE(same_bits(y[0], c8{0, 0} + c8{1, 0} * ((c8{0, 0} + v * x[1]) + d * x[0])));
  }
}

TEST(CsrMv, WholeMatrixRules) {
  const auto f = rows_fixture(61);
  for (const auto *mb : all_members()) {
    if (mb->shape != cs::Shape::whole) continue;
    const auto s = to_csr(f, mb->base, 1, 0, c8{0, 0});
    const int64_t m = f.m;
    // m = 0 still scales y (clears it for beta zero).
    std::vector<c8> x(m, c8{1, 1}), y(m, c8{kNaN, 1});
    call(*mb, s, {0, m, 0, {1, 0}, {0, 0}}, x.data(), y.data());
    for (const c8 &e : y) EXPECT_TRUE(same_bits(e, c8{0, 0})) << mb->name;
    // k <= 0 skips the scaling but not the sweep.
    std::vector<c8> y2(m, c8{kNaN, 0});
    call(*mb, s, {m, 0, 0, {1, 0}, {0, 0}}, x.data(), y2.data());
    // Had beta zero been applied, the NaN would have been cleared first; it survives because the
    // scaling length is 0.
    for (const c8 &e : y2) EXPECT_TRUE(std::isnan(e.re)) << mb->name;
    std::vector<c8> y3(m, c8{1, 0}), want = y3;
    call(*mb, s, {m, 0, 0, {1, 0}, {2, 0}}, x.data(), y3.data());
    emulate(*mb, view_of(s, mb->base), {m, 0, 0, {1, 0}, {2, 0}}, x.data(), want.data());
    // The identity kernel's additions are rounded by the level-1 axpy, which the emulation does
    // not reproduce bit for bit.
    if (mb->kind != cs::Kind::identity) {
      EXPECT_TRUE(bits_equal(y3, want)) << mb->name;
    }
  }
}

TEST(CsrMv, IdentityIsTheLevel1Axpy) {
  for (const char *name : {"nuo_sparse_ccsr_mv_b0_diag_unit_whole", "nuo_sparse_ccsr_mv_b1_diag_unit_whole"}) {
    const auto &mb = member(name);
    const float inf = std::numeric_limits<float>::infinity();
    // alpha = 0 adds nothing, even against infinities in x.
    std::vector<c8> x(9, c8{inf, 1}), y(9, c8{1, 2});
    const nuo_complex8 zero{0, 0}, be{1, 0};
    const int64_t m = 9, k = 9;
    // The matrix arrays are null because an identity kernel has no stored entries to read.
    mb.whole_fn(&m, &k, &zero, nullptr, nullptr, nullptr, nullptr, nc(x), nc(y), &be);
    for (const c8 &e : y) EXPECT_TRUE(same_bits(e, c8{1, 0} * c8{1, 2})) << name;
    // Otherwise the pre-scale and then exactly the level-1 axpy over m < k elements.
    std::mt19937_64 g(4);
    for (auto &e : x) e = value<c8>(g);
    std::vector<c8> y1(9, c8{0.5f, 0.25f}), want = y1;
    const nuo_complex8 al{1.5f, -0.5f}, b2{0.5f, 1};
    const int64_t m2 = 6;
    mb.whole_fn(&m2, &k, &al, nullptr, nullptr, nullptr, nullptr, nc(x), nc(y1), &b2);
    // The scaling covers all 9 elements and comes first; the axpy then adds to the first 6, so the
    // last three are only scaled.
    for (auto &e : want) e = from(b2) * e;
    nuo_l1_caxpy(m2, al, nc(x), 1, nc(want), 1);
    EXPECT_TRUE(bits_equal(y1, want)) << name;
  }
}

}  // namespace
