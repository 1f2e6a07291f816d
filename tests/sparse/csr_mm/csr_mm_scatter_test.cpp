// Transposed and conjugate-transposed scatter kernels of both bases and both
// layouts: against a scalar emulation (bit for bit) and the dense oracle,
// with column canaries; repeated columns, m < 1, k < 1, the unit term on
// empty rows, exact take-back for integer data, NaN outside the triangle,
// and the same bits in both layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nuo/nuo_sparse.h"
#include "sparse/csr0/csr_mm_list.h"
#include "sparse/csr0/csr_mm_scatter.h"
#include "sparse/csr1/csr_mm_list.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;
namespace cs = nuo::sparse::csr;
using cf = nuo::sparse::cf;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

using mm_fn = void (*)(const int64_t *, const int64_t *, const int64_t *, const int64_t *, const int64_t *,
                       const cf *, const cf *, const int64_t *, const int64_t *, const int64_t *, const cf *,
                       const int64_t *, cf *, const int64_t *, const cf *);

// The template arguments of one instance as run-time values, so that emulate can follow the same
// choices. part is also cast to tri for the dense oracle, so its numbers have to agree with that
// enum.
struct kernel {
  int base;
  bool row_major, conj;
  int part;  // 0 general, 1 lower, 2 upper
  bool unit;
  mm_fn fn;
};

// Adds five instances in a fixed order: general, lower, lower unit, upper, upper unit.
// BothLayoutsGiveTheSameBits steps over a family by adding 5 to an index, so the count and the
// order have to stay as they are.
template <int B, bool RM, bool CJ>
void add_family(std::vector<kernel> &v) {
  v.push_back({B, RM, CJ, 0, false, &cs::mm_scatter<B, RM, CJ, cs::Part::general, false>});
  v.push_back({B, RM, CJ, 1, false, &cs::mm_scatter<B, RM, CJ, cs::Part::lower, false>});
  v.push_back({B, RM, CJ, 1, true, &cs::mm_scatter<B, RM, CJ, cs::Part::lower, true>});
  v.push_back({B, RM, CJ, 2, false, &cs::mm_scatter<B, RM, CJ, cs::Part::upper, false>});
  v.push_back({B, RM, CJ, 2, true, &cs::mm_scatter<B, RM, CJ, cs::Part::upper, true>});
}

// The forty exported kernels are these forty instances (the lists name them).
std::vector<kernel> all_kernels() {
  // For each base and conjugation the row-major family comes directly before its column-major
  // twin. Index 1 is base 0, row-major, conjugated, lower without unit, which the last test picks
  // by number.
  std::vector<kernel> v;
  add_family<0, true, true>(v);
  add_family<0, false, true>(v);
  add_family<0, true, false>(v);
  add_family<0, false, false>(v);
  add_family<1, true, true>(v);
  add_family<1, false, true>(v);
  add_family<1, true, false>(v);
  add_family<1, false, false>(v);
  return v;
}

std::string label(const kernel &kn) {
  return std::string("b") + char('0' + kn.base) + (kn.row_major ? " rowmajor" : " colmajor") +
         (kn.conj ? " conj" : "") + " part " + char('0' + kn.part) + (kn.unit ? " unit" : "");
}

// first and last count columns from 1 and are both included. m is the number of matrix rows swept
// and k the number of rows of C scaled by beta; the two act independently, as EdgeRules shows with
// m = 0 and with k = 0.
struct problem {
  int64_t first, last, m, k, ldb, ldc;
  c8 alpha, beta;
};

int64_t at(bool rm, int64_t r, int64_t s, int64_t ld) { return rm ? r * ld + s : s * ld + r; }

// Repeats the operation order that the kernels must reproduce to the bit. Each column is scaled
// first; then row i adds its whole row times alpha*B(i) into the cells named by its column
// indices, takes the entries outside the triangle back one by one, and adds the unit term last.
// Changing this order changes rounding and so the expected bits.
void emulate(const kernel &kn, const csr_fixture<c8> &a, const problem &p, const std::vector<c8> &b,
             std::vector<c8> &c) {
  if (p.last < p.first) return;
  const bool bz = p.beta.re == 0 && p.beta.im == 0;
  for (int64_t s = p.first - 1; s < p.last; ++s) {
    for (int64_t r = 0; r < p.k; ++r) {
      c8 &e = c[at(kn.row_major, r, s, p.ldc)];
      // A zero beta overwrites without reading, which removes a NaN held in C; 0 * NaN would keep
      // it.
      e = bz ? c8{0, 0} : p.beta * e;
    }
    for (int64_t i = 0; i < p.m; ++i) {
      // Offsets are taken from pntrb[0], so pointers {1, 4} and {0, 3} name the same entries.
      const int64_t pb = a.pntrb[i] - a.pntrb[0], pe = a.pntre[i] - a.pntrb[0];
      const c8 t = p.alpha * b[at(kn.row_major, i, s, p.ldb)];
      auto C = [&](int64_t q) -> c8 & { return c[at(kn.row_major, q, s, p.ldc)]; };
      for (int64_t q = pb; q < pe; ++q) {
        const int64_t col = a.indx[q] - kn.base;
        C(col) = C(col) + (kn.conj ? cj(a.val[q]) : a.val[q]) * t;
      }
      // General kernels have part 0 and skip the take-back. For the others an entry added above is
      // subtracted from the same cell, so a NaN or a rounding loss in it is not undone.
      for (int64_t q = pb; q < pe && kn.part; ++q) {
        const int64_t col = a.indx[q] - kn.base;
        // For unit kernels the stored diagonal counts as outside too, since the term t below takes
        // its place: for lower and i = 2, columns 2 and up are taken back, without unit columns 3
        // and up.
        const bool out = kn.part == 1 ? (kn.unit ? col >= i : col > i) : (kn.unit ? col <= i : col < i);
        if (out) C(col) = C(col) - (kn.conj ? cj(a.val[q]) : a.val[q]) * t;
      }
      if (kn.unit) C(i) = C(i) + t;
    }
  }
}

void call(const kernel &kn, const csr_fixture<c8> &a, const problem &p, const std::vector<c8> &b,
          std::vector<c8> &c) {
  const int64_t n = -1;
  kn.fn(&p.first, &p.last, &p.m, &n, &p.k, reinterpret_cast<const cf *>(&p.alpha),
        reinterpret_cast<const cf *>(a.val.data()), a.indx.data(), a.pntrb.data(), a.pntre.data(),
        reinterpret_cast<const cf *>(b.data()), &p.ldb, reinterpret_cast<cf *>(c.data()), &p.ldc,
        reinterpret_cast<const cf *>(&p.beta));
}

// Distinct columns within each row (the paired form's own case), plus empty rows.
coo_fixture<c8> distinct_fixture(int64_t m, uint64_t seed) {
  std::mt19937_64 g(seed);
  coo_fixture<c8> f;
  f.m = f.k = m;
  for (int64_t r = 0; r < m; ++r) {
    if (r % 4 == 2) continue;
    std::vector<int64_t> cols(m);
    for (int64_t i = 0; i < m; ++i) cols[i] = i;
    std::shuffle(cols.begin(), cols.end(), g);
    // Row lengths vary with r: rows 0, 1, 3, 4 and 5 hold 1, 4, 2, 5 and 8 entries for m of 8 or
    // more. The shuffled columns come unsorted but without repeats.
    for (int64_t t = 0; t < std::min<int64_t>(m, 1 + (r * 3) % 8); ++t) {
      f.ri.push_back(r);
      f.ci.push_back(cols[t]);
      f.val.push_back(value<c8>(g));
    }
  }
  return f;
}

TEST(CsrMmScatter, EveryKernelMatchesItsOrderAndTheOracle) {
  const int64_t m = 10, ncols = 7, ld = 12;
  const auto f = distinct_fixture(m, 5);
  for (const auto &kn : all_kernels())
    for (int64_t pbase : {0, 1})
      for (c8 beta : {c8{0.5f, -0.25f}, c8{0, 0}}) {
        // Leaves a gap of 1 between rows with NaN as filler, so reading past pntre[i] would show
        // up in C.
        const auto a = to_csr(f, kn.base, pbase, 1, c8{kNaN, kNaN});
        // Columns 2 to 6 leave canaries on both sides, 4 to 4 is a single column, and 5 to 4 is
        // empty and must leave C as it was.
        for (auto [first, last] : {std::pair<int64_t, int64_t>{2, 6}, {1, ncols}, {4, 4}, {5, 4}}) {
          const problem p{first, last, m, m, ld, ld, {1.25f, 0.75f}, beta};
          const auto b = guarded<c8>(ld * ld, 0, 3).v;
          auto c = guarded<c8>(ld * ld, 0, 4).v;
          if (beta.re == 0) std::fill(c.begin(), c.end(), c8{kNaN, kNaN});  // canaries too
          auto want = c;
          emulate(kn, a, p, b, want);
          call(kn, a, p, b, c);
          EXPECT_TRUE(bits_equal(c, want)) << label(kn) << " " << first << ".." << last;
        }
        // The oracle: C := beta*C + alpha*op(T)^T*B over all columns.
        const problem p{1, ncols, m, m, ld, ld, {1.25f, 0.75f}, beta};
        const auto b = guarded<c8>(ld * ld, 0, 5).v;
        auto c = guarded<c8>(ld * ld, 0, 6).v;
        const auto dense = dense_of(f.entries(), m, m, kn.part ? kind::tri : kind::general, static_cast<tri>(kn.part),
                                    kn.unit);
        auto idx = [&](int64_t i, int64_t j) { return at(kn.row_major, i, j, ld); };
        const auto want = product<c8>(dense, m, m, kn.conj ? op::c : op::t, p.alpha, b.data(), idx, beta, c.data(), idx,
                                      ncols);
        call(kn, a, p, b, c);
        std::vector<c8> got;
        for (int64_t j = 0; j < ncols; ++j)
          for (int64_t i = 0; i < m; ++i) got.push_back(c[idx(i, j)]);
        EXPECT_TRUE(near(got, want, 2e-5L, 20.0L)) << label(kn);
      }
}

// Every exported name computes what its listed instance computes.
TEST(CsrMmScatter, ExportsForwardToTheirInstances) {
  using namespace nuo::sparse::csr;
#define NUO_TEST_PAIR(name, inst) {#name, reinterpret_cast<mm_fn>(&name), static_cast<mm_fn>(inst)},
  struct named {
    const char *name;
    mm_fn exported, instance;
  };
  const named pairs[] = {NUO_SPARSE_CSR0_MM_SCATTER_LIST(NUO_TEST_PAIR) NUO_SPARSE_CSR1_MM_SCATTER_LIST(NUO_TEST_PAIR)};
#undef NUO_TEST_PAIR
  EXPECT_EQ(std::size(pairs), 40u);
  const auto f = distinct_fixture(7, 2);
  for (const auto &pr : pairs) {
    // The index base is read from the exported name, so a base-1 kernel has to carry _b1_ in it.
    const int base = std::string(pr.name).find("_b1_") != std::string::npos ? 1 : 0;
    const auto a = to_csr(f, base, 1, 0, c8{0, 0});
    // call uses only fn, so the other fields are fillers here. The 8 by 8 buffers with ld = 8 fit
    // either layout, which lets one problem serve all pairs.
    const kernel k1{base, true, false, 0, false, pr.exported}, k2{base, true, false, 0, false, pr.instance};
    const problem p{2, 5, 7, 7, 8, 8, {0.5f, 1}, {1, -1}};
    const auto b = guarded<c8>(64, 0, 3).v;
    auto c1 = guarded<c8>(64, 0, 4).v;
    auto c2 = c1;
    call(k1, a, p, b, c1);
    call(k2, a, p, b, c2);
    EXPECT_TRUE(bits_equal(c1, c2)) << pr.name;
  }
}

TEST(CsrMmScatter, BothLayoutsGiveTheSameBits) {
  const int64_t m = 9, ld = 9;
  const auto f = distinct_fixture(m, 8);
  const auto kernels = all_kernels();
  for (size_t t = 0; t < kernels.size(); ++t) {
    const auto &rm = kernels[t];
    if (!rm.row_major) continue;
    // Relies on the order in all_kernels: t + 5 has the same base, conjugation, part and unit
    // flag.
    const auto &cm = kernels[t + 5];  // the column-major twin follows the row-major family
    ASSERT_FALSE(cm.row_major);
    const auto a = to_csr(f, rm.base, 0, 0, c8{0, 0});
    const problem p{1, ld, m, m, ld, ld, {0.5f, 2}, {1.5f, 0.5f}};
    const auto b = guarded<c8>(ld * ld, 0, 1).v;
    std::vector<c8> bt(b.size());
    for (int64_t i = 0; i < ld; ++i)
      for (int64_t j = 0; j < ld; ++j) bt[j * ld + i] = b[i * ld + j];
    auto c = guarded<c8>(ld * ld, 0, 2).v;
    std::vector<c8> ct(c.size());
    for (int64_t i = 0; i < ld; ++i)
      for (int64_t j = 0; j < ld; ++j) ct[j * ld + i] = c[i * ld + j];
    call(rm, a, p, b, c);
    call(cm, a, p, bt, ct);
    std::vector<c8> back(c.size());
    for (int64_t i = 0; i < ld; ++i)
      for (int64_t j = 0; j < ld; ++j) back[i * ld + j] = ct[j * ld + i];
    EXPECT_TRUE(bits_equal(back, c)) << label(rm);
  }
}

TEST(CsrMmScatter, RepeatedColumnsCountTwice) {
  // One row storing column 1 four times and column 0 twice, in pairs that hit
  // one target: every copy contributes, as the oracle says.
  csr_fixture<c8> a;
  a.m = a.k = 2;
  // With B = 1 and alpha = 1 the real parts for column 1 add up to 1 + 2 + 0.25 - 1 = 2.25
  // exactly, and conjugation only touches the imaginary parts.
  a.val = {{1, 0.5f}, {2, -1}, {0.25f, 3}, {-1, 1}, {0.5f, 0.5f}, {3, 0}};
  a.indx = {1, 1, 1, 1, 0, 0};
  a.pntrb = {0, 6};
  a.pntre = {6, 6};
  for (const auto &kn : all_kernels()) {
    if (kn.part != 0) continue;
    auto a1 = a;
    for (auto &c : a1.indx) c += kn.base;
    const problem p{1, 1, 2, 2, 2, 2, {1, 0}, {0, 0}};
    const std::vector<c8> b = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    std::vector<c8> c(4, c8{7, 7});
    auto want = c;
    emulate(kn, a1, p, b, want);
    call(kn, a1, p, b, c);
    EXPECT_TRUE(bits_equal(c, want)) << label(kn);
    const c8 c1 = c[at(kn.row_major, 1, 0, 2)];
    EXPECT_EQ(c1.re, 1 + 2 + 0.25f - 1);
  }
}

TEST(CsrMmScatter, EdgeRules) {
  const auto f = distinct_fixture(6, 3);
  for (const auto &kn : all_kernels()) {
    const auto a = to_csr(f, kn.base, 1, 0, c8{0, 0});
    const auto b = guarded<c8>(36, 0, 1).v;
    // m < 1: only the scaling of k rows (zero fill for beta zero).
    std::vector<c8> c(36, c8{kNaN, 1});
    // m = 0 and k = 3: rows 0 to 2 must become zero although no matrix row is swept, and rows 3 to
    // 5 keep their NaN.
    call(kn, a, {1, 6, 0, 3, 6, 6, {1, 0}, {0, 0}}, b, c);
    for (int64_t s = 0; s < 6; ++s)
      for (int64_t r = 0; r < 6; ++r) {
        const c8 e = c[at(kn.row_major, r, s, 6)];
        if (r < 3) {
          EXPECT_TRUE(same_bits(e, c8{0, 0})) << label(kn);
        } else {
          EXPECT_TRUE(std::isnan(e.re)) << label(kn);
        }
      }
    // k < 1: no scaling, the sweep still runs (NaN stays, others change).
    std::vector<c8> c2(36, c8{1, 1});
    auto want = c2;
    const problem p{1, 6, 6, 0, 6, 6, {1, 0}, {2, 0}};
    emulate(kn, a, p, b, want);
    call(kn, a, p, b, c2);
    EXPECT_TRUE(bits_equal(c2, want)) << label(kn);
    // beta = (0, NaN) multiplies: the scaled rows become NaN.
    std::vector<c8> c4(36, c8{1, 1});
    // With C = (1, 1) the real part is 0*1 - NaN*1, which is NaN.
    call(kn, a, {1, 6, 0, 6, 6, 6, {1, 0}, {0, kNaN}}, b, c4);
    for (const c8 &e : c4) EXPECT_TRUE(std::isnan(e.re)) << label(kn);
    // alpha = 0 with an infinite B still gives NaN somewhere.
    std::vector<c8> binf(36, c8{std::numeric_limits<float>::infinity(), 0}), c3(36, c8{1, 1});
    call(kn, a, {1, 6, 6, 6, 6, 6, {0, 0}, {1, 0}}, binf, c3);
    bool any = false;
    for (const c8 &e : c3) any |= std::isnan(e.re) || std::isnan(e.im);
    EXPECT_TRUE(any) << label(kn);
  }
}

TEST(CsrMmScatter, TakeBackIsExactForIntegersAndNaNReachesC) {
  auto f = distinct_fixture(8, 11);
  // Whole numbers of this size add and subtract in float without rounding, which is what makes the
  // take-back exact.
  for (auto &v : f.val) v = {std::round(v.re * 4), std::round(v.im * 4)};
  for (const auto &kn : all_kernels()) {
    if (kn.part == 0) continue;
    // Only the kept entries: the same bits as with both triangles stored.
    coo_fixture<c8> kept = f;
    kept.val.clear();
    kept.ri.clear();
    kept.ci.clear();
    for (int64_t p = 0; p < f.nnz(); ++p) {
      const int64_t r = f.ri[p], c = f.ci[p];
      // The opposite of out in emulate: for unit kernels the diagonal is dropped here as well.
      const bool in = kn.part == 1 ? (kn.unit ? c < r : c <= r) : (kn.unit ? c > r : c >= r);
      if (in) {
        kept.val.push_back(f.val[p]);
        kept.ri.push_back(r);
        kept.ci.push_back(c);
      }
    }
    std::vector<c8> b(64);
    for (int64_t i = 0; i < 64; ++i) b[i] = {static_cast<float>(i % 7) - 3, static_cast<float>(i % 3)};
    std::vector<c8> c1(64, c8{1, 2}), c2 = c1;
    const problem p{1, 8, 8, 8, 8, 8, {2, -1}, {1, 0}};
    call(kn, to_csr(f, kn.base, 0, 0, c8{0, 0}), p, b, c1);
    // No entry needs taking back here, so equal bits mean that the additions and subtractions of
    // the other run cancelled.
    call(kn, to_csr(kept, kn.base, 0, 0, c8{0, 0}), p, b, c2);
    EXPECT_TRUE(bits_equal(c1, c2)) << label(kn);
  }
  // A NaN outside the triangle reaches C.
  csr_fixture<c8> a;
  a.m = a.k = 2;
  a.val = {{1, 0}, {kNaN, 0}};
  a.indx = {0, 1};  // row 0: diagonal and (0, 1) above
  a.pntrb = {0, 2};
  a.pntre = {2, 2};
  const std::vector<c8> b(4, c8{1, 0});
  std::vector<c8> c(4, c8{0, 0});
  // The entry is added to C(1, 0) and then subtracted again; NaN - NaN stays NaN, so the cell
  // shows it although lower excludes column 1 of row 0.
  call(all_kernels()[1], a, {1, 1, 2, 2, 2, 2, {1, 0}, {1, 0}}, b, c);  // b0 row-major conj lower
  EXPECT_TRUE(std::isnan(c[at(true, 1, 0, 2)].re));
}

}  // namespace
