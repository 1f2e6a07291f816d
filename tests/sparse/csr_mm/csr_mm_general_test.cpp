// General CSR times dense kernels of both bases: the cost-model kernels (all
// three visit orders forced through the constants, the model's blocks, m < 1)
// and the column-blocked kernels (every width body against the general body),
// against scalar emulations of their fixed orders and the dense oracle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nuo/nuo_sparse.h"
#include "sparse/csr0/csr_mm_general.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;
namespace cs = nuo::sparse::csr;
using cf = nuo::sparse::cf;

// Filler that spreads through arithmetic: any result that multiplies or adds a NaN element becomes
// NaN itself, so a read that should not happen shows up in the compared output.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

using mm_fn = void (*)(const int64_t *, const int64_t *, const int64_t *, const int64_t *, const int64_t *,
                       const cf *, const cf *, const int64_t *, const int64_t *, const int64_t *, const cf *,
                       const int64_t *, cf *, const int64_t *, const cf *);

// The fixtures hold c8 while the kernels take cf. The cast copies nothing, so it relies on both
// being the same pair of floats, and the pointer lasts only until the vector reallocates.
const cf *F(const std::vector<c8> &v) { return reinterpret_cast<const cf *>(v.data()); }
cf *F(std::vector<c8> &v) { return reinterpret_cast<cf *>(v.data()); }

// Coefficients that force each visit order.
struct force_column {
  // With Q this large the quotient for rows per block exceeds any m used here, whatever the entry
  // count or n.
  static constexpr double Q = 1e300, P = 1, R = 1, Lmin = 1, S = 1, T = 0;
};
struct force_row {
  static constexpr double Q = 0, P = 1, R = 1, Lmin = 1, S = 1, T = 1e300;
};
struct force_blocked3 {  // blocks of 3 rows: Q / (P*avg + KN*n) * R = 3 with P = 0 and n = 1
  // Works only with KN = 20: 60 / (0 * avg + 20 * 1) * 1 = 3. P = 0 takes the matrix's average row
  // length out of the result.
  static constexpr double Q = 60, P = 0, R = 1, Lmin = 1, S = 1, T = 0;
};
struct force_blocked3c {  // the same for KN = 36
  // 108 / 36 = 3. The constants of force_blocked3 would give 60 / 36, less than two rows, for this
  // KN.
  static constexpr double Q = 108, P = 0, R = 1, Lmin = 1, S = 1, T = 0;
};

// Ties an instance to what emulate needs to reproduce it: the index base, whether the values are
// conjugated, and the family, which decides both the layout and the meaning of the range.
struct kernel {
  const char *name;
  int base;
  bool conj;
  bool model;  // cost-model (column range, column-major) or column-blocked (row range, row-major)
  mm_fn fn;
};

// The export test pairs this table with its own array by position, so a new or moved entry has to
// be matched there, along with that test's loop bound of 8.
const kernel kernels[] = {
    {"nuo_sparse_ccsr_mm_model", 0, false, true, &cs::mm_model<0, false, 20, 12>},
    {"nuo_sparse_ccsr_mm_model_b0_conj", 0, true, true, &cs::mm_model<0, true, 36, 20>},
    {"nuo_sparse_ccsr_mm_model_b1_n", 1, false, true, &cs::mm_model<1, false, 20, 12>},
    {"nuo_sparse_ccsr_mm_model_b1_conj", 1, true, true, &cs::mm_model<1, true, 36, 20>},
    {"nuo_sparse_ccsr_mm_cols8_plain", 0, false, false, &cs::mm_cols8<0, false>},
    {"nuo_sparse_ccsr_mm_cols8_conj", 0, true, false, &cs::mm_cols8<0, true>},
    {"nuo_sparse_ccsr_mm_cols8_b1_n", 1, false, false, &cs::mm_cols8<1, false>},
    {"nuo_sparse_ccsr_mm_cols8_b1_conj", 1, true, false, &cs::mm_cols8<1, true>},
};

// The exported names call the same instances.
TEST(CsrMmGeneral, ExportsForwardToTheInstances) {
  // Same order as kernels, entry by entry. The casts bring the exports to the one signature that
  // the loop calls through.
  const mm_fn exported[] = {
      reinterpret_cast<mm_fn>(&nuo_sparse_ccsr_mm_model), reinterpret_cast<mm_fn>(&nuo_sparse_ccsr_mm_model_b0_conj),
      reinterpret_cast<mm_fn>(&nuo_sparse_ccsr_mm_model_b1_n), reinterpret_cast<mm_fn>(&nuo_sparse_ccsr_mm_model_b1_conj),
      reinterpret_cast<mm_fn>(&nuo_sparse_ccsr_mm_cols8_plain), reinterpret_cast<mm_fn>(&nuo_sparse_ccsr_mm_cols8_conj),
      reinterpret_cast<mm_fn>(&nuo_sparse_ccsr_mm_cols8_b1_n), reinterpret_cast<mm_fn>(&nuo_sparse_ccsr_mm_cols8_b1_conj)};
  const auto f = make_coo<c8>(9, 9, 40, 3, {4});
  for (int t = 0; t < 8; ++t) {
    const auto &kn = kernels[t];
    const auto s = to_csr(f, kn.base, 1, 1, c8{kNaN, kNaN});
    // One set of numbers serves both families: 2..6 is a column range within n = 7 for the model
    // kernels and a row range within m = 9 for the others. ld = 9 covers a column of m as well as
    // a row of n.
    const int64_t first = 2, last = 6, m = 9, n = 7, k = 9, ld = 9;
    const c8 al{0.5f, -1}, be{1.5f, 0.25f};
    // c2 starts as a copy of c1, so the comparison also covers the elements outside the range,
    // which both calls must leave alike.
    std::vector<c8> b = guarded<c8>(81, 0, 5).v, c1 = guarded<c8>(81, 0, 6).v, c2 = c1;
    kn.fn(&first, &last, &m, &n, &k, reinterpret_cast<const cf *>(&al), F(s.val), s.indx.data(), s.pntrb.data(),
          s.pntre.data(), F(b), &ld, F(c1), &ld, reinterpret_cast<const cf *>(&be));
    exported[t](&first, &last, &m, &n, &k, reinterpret_cast<const cf *>(&al), F(s.val), s.indx.data(),
                s.pntrb.data(), s.pntre.data(), F(b), &ld, F(c2), &ld, reinterpret_cast<const cf *>(&be));
    EXPECT_TRUE(bits_equal(c1, c2)) << kn.name;
  }
}

// s = even and odd positions over all pairs, folded, then the odd last.
c8 pair_sum(const csr_fixture<c8> &s, int base, bool cjv, int64_t i, const c8 *bcol, int64_t stride) {
  // Subtracting the first row's start removes whatever base the pointers count from: starts 1, 3
  // and starts 0, 2 both give offsets 0, 2. The base of the column indices is separate and comes
  // off in t.
  const int64_t b0 = s.pntrb[i] - s.pntrb[0], e0 = s.pntre[i] - s.pntrb[0];
  auto t = [&](int64_t p) { return bcol[(s.indx[p] - base) * stride] * (cjv ? cj(s.val[p]) : s.val[p]); };
  c8 ev{0, 0}, od{0, 0};
  int64_t p = b0;
  // Five entries give ev = p0 + p2 and od = p1 + p3, and the result is (ev + od) + p4. An empty
  // row skips the loop and the tail and returns zero.
  for (; p + 1 < e0; p += 2) {
    ev = ev + t(p);
    od = od + t(p + 1);
  }
  c8 r = ev + od;
  if (p < e0) r = r + t(p);
  return r;
}

// first and last count from 1 and are inclusive, so first > last is an empty range. They select
// columns for the model kernels and rows for the column-blocked ones.
struct problem {
  int64_t first, last, m, n, ld;
  c8 alpha, beta;
};

// Emulation of either kernel family; C and B as in the kernel's layout.
void emulate(const kernel &kn, const csr_fixture<c8> &s, const problem &p, const std::vector<c8> &b,
             std::vector<c8> &c) {
  // Negative zero compares equal to zero, so beta = (-0, 0) also takes the overwriting path, while
  // a NaN in either part does not. On that path the old C is never used.
  const bool bz = p.beta.re == 0 && p.beta.im == 0;
  if (kn.model) {
    if (p.m < 1) return;
    for (int64_t j = p.first; j <= p.last; ++j)
      for (int64_t i = 0; i < p.m; ++i) {
        // Here alpha multiplies the finished row sum, whereas the other family multiplies each
        // matrix entry by alpha before touching B. The two round differently, so the emulations
        // cannot share this step if bits are to match.
        const c8 sum = pair_sum(s, kn.base, kn.conj, i, b.data() + (j - 1) * p.ld, 1);
        c8 &e = c[(j - 1) * p.ld + i];
        e = bz ? p.alpha * sum : p.beta * e + p.alpha * sum;
      }
  } else {
    if (p.n <= 0) return;
    for (int64_t r = p.first - 1; r < p.last; ++r) {
      c8 *row = c.data() + r * p.ld;
      // Scaling comes before the accumulation and does not depend on the entries, so a row of A
      // without any is still scaled or cleared.
      for (int64_t j = 0; j < p.n; ++j) row[j] = bz ? c8{0, 0} : p.beta * row[j];
      for (int64_t q = s.pntrb[r] - s.pntrb[0]; q < s.pntre[r] - s.pntrb[0]; ++q) {
        const c8 t = p.alpha * (kn.conj ? cj(s.val[q]) : s.val[q]);
        // The entry's column index picks a whole row of B, which is then added, scaled by t,
        // across all n columns of C.
        const c8 *brow = b.data() + (s.indx[q] - kn.base) * p.ld;
        for (int64_t j = 0; j < p.n; ++j) row[j] = row[j] + t * brow[j];
      }
    }
  }
}

// k is passed as -1, so the checks made through this helper hold only for kernels that take no
// bound from k.
void call(mm_fn fn, const csr_fixture<c8> &s, const problem &p, const std::vector<c8> &b, std::vector<c8> &c) {
  const int64_t k = -1;
  fn(&p.first, &p.last, &p.m, &p.n, &k, reinterpret_cast<const cf *>(&p.alpha), F(s.val), s.indx.data(),
     s.pntrb.data(), s.pntre.data(), F(b), &p.ld, F(c), &p.ld, reinterpret_cast<const cf *>(&p.beta));
}

TEST(CsrMmGeneral, EveryKernelMatchesItsOrderAndTheOracle) {
  // ld = 36 exceeds both m = 10 and the widest row, n = 33, so m * ld elements hold either layout
  // and leave a gap after each column or row.
  const int64_t m = 10, ld = 36;
  const auto f = make_coo<c8>(m, m, 55, 21, {3, 7});
  for (const auto &kn : kernels)
    for (int64_t pbase : {0, 1})
      for (c8 beta : {c8{0.75f, -0.5f}, c8{0, 0}, c8{-0.0f, 0}}) {
        const auto s = to_csr(f, kn.base, pbase, 2, c8{kNaN, kNaN});
        // Each list includes an empty range (4..3 or 5..4), and the row-range list adds n = 0; for
        // these want stays equal to the starting C. Widths 3, 9, 10, 12 and 33 are not multiples
        // of eight.
        const std::vector<problem> ps =
            kn.model ? std::vector<problem>{{2, 6, m, 9, ld, {0.5f, 1.5f}, beta}, {1, 1, m, 9, ld, {0.5f, 1.5f}, beta},
                                            {4, 3, m, 9, ld, {0.5f, 1.5f}, beta}}
                     : std::vector<problem>{{2, 8, m, 3, ld, {0.5f, 1.5f}, beta}, {1, m, m, 9, ld, {0.5f, 1.5f}, beta},
                                            {1, m, m, 10, ld, {0.5f, 1.5f}, beta}, {3, 5, m, 12, ld, {0.5f, 1.5f}, beta},
                                            {1, m, m, 33, ld, {0.5f, 1.5f}, beta}, {5, 4, m, 8, ld, {0.5f, 1.5f}, beta},
                                            {1, m, m, 0, ld, {0.5f, 1.5f}, beta}};
        for (const auto &p : ps) {
          const auto b = guarded<c8>(m * ld, 0, 8).v;
          auto c = guarded<c8>(m * ld, 0, 9).v;
          // Both zero betas start from NaN, so a kernel that multiplied the old C by zero would
          // leave NaN inside the range. Outside the range the NaN must survive, since whole arrays
          // are compared.
          if (beta.re == 0) std::fill(c.begin(), c.end(), c8{kNaN, kNaN});
          auto want = c;
          emulate(kn, s, p, b, want);
          call(kn.fn, s, p, b, c);
          EXPECT_TRUE(bits_equal(c, want)) << kn.name << " range " << p.first << ".." << p.last << " n=" << p.n;
        }
        // The dense oracle over the whole problem.
        const problem p = kn.model ? problem{1, 9, m, 9, ld, {0.5f, 1.5f}, beta} : problem{1, m, m, 9, ld, {0.5f, 1.5f}, beta};
        const auto b = guarded<c8>(m * ld, 0, 10).v;
        auto c = guarded<c8>(m * ld, 0, 11).v;
        const auto a = dense_of(f.entries(), m, m, kind::general, tri::none, false);
        // Maps row i and column j to a position, by columns for the model kernels and by rows for
        // the others, so one oracle call serves both.
        auto bi = [&](int64_t i, int64_t j) { return kn.model ? j * ld + i : i * ld + j; };
        // Must be computed before the call, which overwrites the C that the beta term needs.
        const auto want = product<c8>(a, m, m, kn.conj ? op::conj : op::n, p.alpha, b.data(), bi, beta, c.data(), bi, 9);
        call(kn.fn, s, p, b, c);
        // Gathered column by column for both layouts, leaving out the gaps, to line up with want.
        // The oracle does not follow the kernel's summation order, hence a tolerance instead of
        // equal bits.
        std::vector<c8> got;
        for (int64_t j = 0; j < 9; ++j)
          for (int64_t i = 0; i < m; ++i) got.push_back(c[bi(i, j)]);
        EXPECT_TRUE(near(got, want, 2e-5L, 20.0L)) << kn.name;
      }
}

TEST(CsrMmGeneral, EveryVisitOrderGivesTheSameBits) {
  const int64_t m = 10, ld = 12;
  const auto f = make_coo<c8>(m, m, 37, 5, {2});
  for (int base : {0, 1})
    for (c8 beta : {c8{0.75f, -0.5f}, c8{0, 0}})
      for (int64_t last : {7, 8}) {  // odd and even column counts
        const auto s = to_csr(f, base, 1, 0, c8{0, 0});
        // Columns 2..7 are six and 2..8 are seven, which gives the even and the odd count.
        const problem p{2, last, m, 8, ld, {1.25f, -0.5f}, beta};
        const auto b = guarded<c8>(m * ld, 0, 1).v;
        const auto c0 = guarded<c8>(m * ld, 0, 2).v;
        // Each blocked form needs the constants made for its own KN: force_blocked3c with 36,
        // force_blocked3 with 20.
        std::vector<mm_fn> forms =
            base == 0 ? std::vector<mm_fn>{&cs::mm_model<0, true, 36, 20, force_column>,
                                           &cs::mm_model<0, true, 36, 20, force_row>,
                                           &cs::mm_model<0, true, 36, 20, force_blocked3c>}
                      : std::vector<mm_fn>{&cs::mm_model<1, false, 20, 12, force_column>,
                                           &cs::mm_model<1, false, 20, 12, force_row>,
                                           &cs::mm_model<1, false, 20, 12, force_blocked3>};
        std::vector<std::vector<c8>> out;
        for (mm_fn fn : forms) {
          auto c = c0;
          call(fn, s, p, b, c);
          out.push_back(c);
        }
        EXPECT_TRUE(bits_equal(out[1], out[0])) << base;
        EXPECT_TRUE(bits_equal(out[2], out[0])) << base;
      }
}

TEST(CsrMmGeneral, ModelChoicesAndBlocks) {
  // Blocks: m = 10 with 3 rows per block gives rows 0-2, 3-5, 6-9.
  const int64_t pntre10[10] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  auto ch = cs::choose<20, 12, force_blocked3>(10, 1, 1, 1, pntre10);
  EXPECT_EQ(ch.rows_per_block, 3);
  // 10 / 3 rounds down to 3 blocks; the tenth row joins the last block instead of forming a
  // fourth.
  EXPECT_EQ(ch.blocks, 3);
  // m = 2L + 1 with L = 3: two blocks, of 3 and 4 rows.
  ch = cs::choose<20, 12, force_blocked3>(7, 1, 1, 1, pntre10);
  EXPECT_EQ(ch.blocks, 2);
  // m < L: one block.
  ch = cs::choose<20, 12, force_blocked3>(2, 1, 1, 1, pntre10);
  // 2 / 3 rounds down to 0, so the count has to be raised to 1 or the rows would never be visited.
  EXPECT_EQ(ch.blocks, 1);
  // A zero denominator (P = 0, n = 0) makes an infinite block size: one block.
  ch = cs::choose<20, 12, force_blocked3>(10, 0, 1, 1, pntre10);
  EXPECT_EQ(ch.blocks, 1);
  // The infinite size must be cut to m before it serves as a row count.
  EXPECT_EQ(ch.rows_per_block, 10);
  // One entry with pointers from 0 (pntre[0] = 1): avg = 0, the ratio is
  // infinite, and unless the problem is small the blocked sweep runs.
  const int64_t one[1] = {1};
  EXPECT_EQ((cs::choose<36, 20, cs::model_default>(1, 1000000, 1, 4, one).order), cs::Order::blocked);
  EXPECT_EQ((cs::choose<36, 20, force_column>(1, 1, 1, 4, one).order), cs::Order::column);
  // m < 1 reads no array, writes nothing.
  const int64_t first = 1, last = 3, m0 = 0, n = 3, k = 0, ld = 1;
  const cf al{1, 0}, be{0, 0};
  // The column range 1..3 is not empty, so only the check on m keeps the null arrays from being
  // read.
  cs::mm_model<0, false, 20, 12>(&first, &last, &m0, &n, &k, &al, nullptr, nullptr, nullptr, nullptr, nullptr, &ld,
                                 nullptr, &ld, &be);
}

TEST(CsrMmGeneral, FourEntryRowAndNaNRules) {
  // A four-entry row sums (p0 + p2) + (p1 + p3).
  const float big = 16777216.0f;
  csr_fixture<c8> s;
  // Built by hand as one row with four entries in the same column, so each product is the stored
  // value times b[0] = 1 and only the order of the additions affects the result.
  s.m = s.k = 1;
  s.val = {{big, 0}, {1, 0}, {1, 0}, {-big, 0}};
  s.indx = {0, 0, 0, 0};
  s.pntrb = {0};
  s.pntre = {4};
  const std::vector<c8> b = {{1, 0}};
  std::vector<c8> c = {{kNaN, 0}};
  call(&cs::mm_model<0, false, 20, 12>, s, {1, 1, 1, 1, 1, {1, 0}, {0, 0}}, b, c);
  EXPECT_EQ(c[0].re, (big + 1.0f) + (1.0f + -big));  // 2^24 + (1 - 2^24) = 1
  // Added left to right, 2^24 + 1 rounds back to 2^24 twice, as floats there are 2 apart, and
  // subtracting 2^24 leaves 0 instead of 1.
  EXPECT_NE(c[0].re, ((big + 1.0f) + 1.0f) + -big);
  // beta = (0, NaN) multiplies; alpha = 0 with an infinite B still gives NaN.
  for (const auto &kn : kernels) {
    const auto f = make_coo<c8>(4, 4, 10, 2);
    const auto s2 = to_csr(f, kn.base, 0, 0, c8{0, 0});
    std::vector<c8> bb(16, c8{1, 1}), cc(16, c8{1, 1});
    // The real part of (0, NaN) * (1, 1) is 0 * 1 - NaN * 1, which is NaN. A zero test that looked
    // only at beta.re would miss this.
    call(kn.fn, s2, {1, 4, 4, 4, 4, {1, 0}, {0, kNaN}}, bb, cc);
    EXPECT_TRUE(std::isnan(cc[0].re)) << kn.name;
    std::fill(bb.begin(), bb.end(), c8{std::numeric_limits<float>::infinity(), 0});
    std::fill(cc.begin(), cc.end(), c8{1, 1});
    call(kn.fn, s2, {1, 4, 4, 4, 4, {0, 0}, {1, 0}}, bb, cc);
    // One NaN is enough: zero times infinity arises only where a row has an entry, and a row
    // without any keeps its finite value.
    bool any = false;
    for (const c8 &e : cc) any |= std::isnan(e.re) || std::isnan(e.im);
    EXPECT_TRUE(any) << kn.name;
  }
}

TEST(CsrMmGeneral, EveryWidthBodyEqualsTheGeneralBody) {
  const int64_t m = 9, ld = 40;
  const auto f = make_coo<c8>(m, m, 45, 12, {5});
  for (int base : {0, 1})
    for (c8 beta : {c8{0.5f, 1}, c8{0, 0}})
      for (int64_t n : {4, 8, 16, 24, 32}) {
        const auto s = to_csr(f, base, 1, 0, c8{0, 0});
        const problem p{2, 8, m, n, ld, {1.5f, 0.25f}, beta};
        const auto b = guarded<c8>(m * ld, 0, 3).v;
        auto c1 = guarded<c8>(m * ld, 0, 4).v;
        auto c2 = c1;
        call(base == 0 ? &cs::mm_cols8<0, true> : &cs::mm_cols8<1, true>, s, p, b, c1);
        // The extra template argument selects the general body for a width that otherwise has its
        // own. Rows 1 and 9 lie outside 2..8, and whole arrays are compared, so they must match
        // too.
        call(base == 0 ? &cs::mm_cols8<0, true, true> : &cs::mm_cols8<1, true, true>, s, p, b, c2);
        EXPECT_TRUE(bits_equal(c1, c2)) << base << " n=" << n;
      }
}

}  // namespace
