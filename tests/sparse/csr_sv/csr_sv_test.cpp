// CSR triangular and diagonal solves, both index bases: every kernel against
// the multiply-back oracle on matrices storing both triangles, the fixed
// summation orders bit for bit, the scratch-row fallback, the column offset
// and shift, quick returns, unit diagonals, missing diagonals and repeated
// columns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "nuo/nuo_sparse_solve.h"
#include "service/test_hooks.h"
#include "sparse/csr0/csr_sv_list.h"
#include "sparse/sparse_solve_util.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;
using namespace sparse_solve_test;

enum class T { lower, upper, diag };
enum class O { n, conj, t, c };

using vec_fn = void (*)(const nuo_int *, const nuo_complex8 *, const nuo_complex8 *, const nuo_int *,
                        const nuo_int *, const nuo_int *, nuo_complex8 *);
using multi_fn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_complex8 *,
                          const nuo_complex8 *, const nuo_int *, const nuo_int *, const nuo_int *, nuo_complex8 *,
                          const nuo_int *, const nuo_int *);

struct kernel {
  const char *name;
  int base;
  bool multi;
  T tri;
  bool unit;
  O op;
  vec_fn fv;
  multi_fn fm;
  bool transposed() const { return op == O::t || op == O::c; }
  bool conjugated() const { return op == O::conj || op == O::c; }
};

#define ROW_V(base, sfx, tr, u, o) \
  {"nuo_sparse_ccsr_sv_b" #base "_" #sfx, base, false, T::tr, u != 0, O::o, nuo_sparse_ccsr_sv_b##base##_##sfx, nullptr},
#define ROW_M(base, sfx, tr, u, o) \
  {"nuo_sparse_ccsr_sv_b" #base "_" #sfx, base, true, T::tr, u != 0, O::o, nullptr, nuo_sparse_ccsr_sv_b##base##_##sfx},
#define ROW_V0(...) ROW_V(0, __VA_ARGS__)
#define ROW_V1(...) ROW_V(1, __VA_ARGS__)
#define ROW_M0(...) ROW_M(0, __VA_ARGS__)
#define ROW_M1(...) ROW_M(1, __VA_ARGS__)

const std::vector<kernel> &kernels() {
  static const std::vector<kernel> list = {
      NUO_SPARSE_CSR_SV_VEC_LIST(ROW_V0) NUO_SPARSE_CSR_SV_VEC_LIST(ROW_V1) NUO_SPARSE_CSR_SV_MULTI_LIST(ROW_M0)
          NUO_SPARSE_CSR_SV_MULTI_LIST(ROW_M1)};
  return list;
}

const kernel &find(const std::string &name) {
  for (const auto &k : kernels())
    if (name == k.name) return k;
  throw std::runtime_error(name);
}

// ---- fixtures ---------------------------------------------------------------------------

// A square matrix as rows of entries (columns from 0, ascending within a row):
// lo entries left and up entries right of the diagonal (both triangles, so
// every kernel sees the other one as noise), the diagonal unless the row is
// listed in nodiag, off-diagonal values small against the diagonal.
struct matrix {
  int64_t m = 0;
  std::vector<std::vector<entry<c8>>> rows;
  std::vector<entry<c8>> entries() const {
    std::vector<entry<c8>> es;
    for (const auto &r : rows) es.insert(es.end(), r.begin(), r.end());
    return es;
  }
};

matrix make_matrix(int64_t m, int lo, int up, uint64_t seed, std::vector<int64_t> nodiag = {}, bool dups = false) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  matrix a;
  a.m = m;
  a.rows.resize(static_cast<size_t>(m));
  const float s = 0.5f / static_cast<float>(lo + up + 1);
  for (int64_t i = 0; i < m; ++i) {
    std::vector<int64_t> cols;
    if (i > 0)
      for (int q = 0; q < lo; ++q) cols.push_back(std::uniform_int_distribution<int64_t>(0, i - 1)(g));
    if (i + 1 < m)
      for (int q = 0; q < up; ++q) cols.push_back(std::uniform_int_distribution<int64_t>(i + 1, m - 1)(g));
    if (std::find(nodiag.begin(), nodiag.end(), i) == nodiag.end()) cols.push_back(i);
    std::sort(cols.begin(), cols.end());
    cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
    for (int64_t c : cols) {
      c8 v{u(g) * s, u(g) * s};
      if (c == i) v = {2.0f + u(g), u(g)};
      a.rows[i].push_back({i, c, v});
      if (dups && c != i && (i + c) % 3 == 0) a.rows[i].push_back({i, c, {u(g) * s, u(g) * s}});
    }
  }
  return a;
}

// CSR arrays: columns counted from base, pointers from pbase, `gap` unused
// NaN positions after every row.
struct csr {
  std::vector<c8> val;
  std::vector<int64_t> indx, pntrb, pntre;
};

csr to_csr(const matrix &a, int base, int64_t pbase, int64_t gap) {
  csr s;
  const float q = std::numeric_limits<float>::quiet_NaN();
  for (const auto &r : a.rows) {
    s.pntrb.push_back(pbase + static_cast<int64_t>(s.val.size()));
    for (const auto &e : r) {
      s.val.push_back(e.v);
      s.indx.push_back(e.c + base);
    }
    s.pntre.push_back(pbase + static_cast<int64_t>(s.val.size()));
    for (int64_t t = 0; t < gap; ++t) {
      s.val.push_back({q, q});
      s.indx.push_back(base);
    }
  }
  if (s.val.empty()) s.val.push_back({0, 0}), s.indx.push_back(base);
  return s;
}

// The effective matrix op(T) of a kernel, from the entry list.
std::vector<lentry> effective(const kernel &k, const matrix &a) {
  std::vector<lentry> E;
  for (const auto &e : a.entries()) {
    bool use = false;
    switch (k.tri) {
      case T::lower: use = e.c < e.r || (e.c == e.r && !k.unit); break;
      case T::upper: use = e.c > e.r || (e.c == e.r && !k.unit); break;
      case T::diag: use = e.c == e.r; break;
    }
    if (!use) continue;
    lc v = up(e.v);
    if (k.conjugated()) v = std::conj(v);
    if (k.transposed())
      E.push_back({e.c, e.r, v});
    else
      E.push_back({e.r, e.c, v});
  }
  if (k.unit)
    for (int64_t i = 0; i < a.m; ++i) E.push_back({i, i, 1.0L});
  return E;
}

// The right-hand side of a kernel: m rows, n columns (one for the vector
// kernels), by rows for b0, by columns for b1.
dense rhs_for(const kernel &k, int64_t m, int64_t n, uint64_t seed) {
  return dense(m, k.multi ? n : 1, k.multi && k.base == 0, k.multi ? 3 : 2, seed);
}

// Calls a kernel on columns first..last of d (vector kernels: the vector).
void call(const kernel &k, const csr &s, int64_t first, int64_t last, int64_t m, c8 alpha, dense &d,
          int64_t off = 0) {
  const nuo_complex8 al = to8(alpha);
  if (k.multi) {
    const int64_t n = d.n, ld = d.ld;
    k.fm(&first, &last, &m, &n, &al, nc(s.val), s.indx.data(), s.pntrb.data(), s.pntre.data(), d.data(), &ld, &off);
  } else {
    k.fv(&m, &al, nc(s.val), s.indx.data(), s.pntrb.data(), s.pntre.data(), d.data());
  }
}

::testing::AssertionResult check_solution(const kernel &k, const matrix &a, dense &d, int64_t first, int64_t last,
                                          c8 alpha, long double tol = 3e-5L) {
  const auto E = effective(k, a);
  for (int64_t j = first; j <= last; ++j) {
    auto r = residual_ok(
        E, a.m, [&](int64_t i) { return d.at(i + 1, j); },
        [&](int64_t i) { return k.tri == T::diag ? up(alpha) * up(d.was(i + 1, j)) : up(d.was(i + 1, j)); }, tol);
    if (!r) return r << " (column " << j << ")";
  }
  return d.untouched_outside(first, last);
}

const c8 kAlpha{0.75f, -1.25f};

// ---- every kernel against the oracle -------------------------------------------------------

TEST(CsrSv, EveryKernelSolvesItsSystem) {
  // Small, and large enough for the row blocks of 2000 and 10000 (a chain of
  // neighbours couples every row to the next).
  struct Shape {
    int64_t m;
    int lo, up;
  };
  for (Shape sh : {Shape{37, 3, 4}, Shape{1, 0, 0}, Shape{10013, 1, 1}}) {
    const matrix a = make_matrix(sh.m, sh.lo, sh.up, 17 + sh.m);
    for (const auto &k : kernels()) {
      for (int64_t pbase : {0, 1, 5}) {
        if (sh.m > 1000 && pbase != 0) continue;
        const csr s = to_csr(a, k.base, pbase, pbase == 5 ? 2 : 0);
        const int64_t n = 5;
        struct R {
          int64_t first, last;
        };
        for (R rg : {R{1, n}, R{2, 4}}) {
          if ((!k.multi || sh.m > 1000) && rg.first != 1) continue;
          dense d = rhs_for(k, sh.m, n, 3 * pbase + rg.first);
          const int64_t last = k.multi ? rg.last : 1;
          call(k, s, rg.first, last, sh.m, kAlpha, d);
          EXPECT_TRUE(check_solution(k, a, d, rg.first, last, kAlpha))
              << k.name << " m " << sh.m << " pbase " << pbase << " range " << rg.first << ".." << last;
        }
      }
      if (sh.m > 1000 && ::testing::Test::HasFailure()) return;
    }
  }
}

TEST(CsrSv, RepeatedOffDiagonalColumnsCountEach) {
  // The scattering solves update each entry's target in turn, also when two
  // entries of a row name one column.
  const matrix a = make_matrix(29, 3, 3, 5, {}, true);
  for (const auto &k : kernels()) {
    const csr s = to_csr(a, k.base, 1, 0);
    dense d = rhs_for(k, a.m, 3, 9);
    call(k, s, 1, k.multi ? 3 : 1, a.m, kAlpha, d);
    EXPECT_TRUE(check_solution(k, a, d, 1, k.multi ? 3 : 1, kAlpha)) << k.name;
  }
}

TEST(CsrSv, UnitKernelsNeverReadTheDiagonal) {
  const matrix a = make_matrix(23, 2, 3, 8);
  matrix nan_diag = a, no_diag = make_matrix(23, 2, 3, 8, {0, 4, 5, 6, 7, 22});
  const float q = std::numeric_limits<float>::quiet_NaN();
  for (auto &r : nan_diag.rows)
    for (auto &e : r)
      if (e.r == e.c) e.v = {q, q};
  for (const auto &k : kernels()) {
    if (!k.unit) continue;
    dense d0 = rhs_for(k, a.m, 4, 2), d1 = d0, d2 = d0;
    const int64_t last = k.multi ? 4 : 1;
    call(k, to_csr(a, k.base, 0, 0), 1, last, a.m, kAlpha, d0);
    call(k, to_csr(nan_diag, k.base, 0, 0), 1, last, a.m, kAlpha, d1);
    EXPECT_TRUE(check_solution(k, a, d0, 1, last, kAlpha)) << k.name;
    EXPECT_TRUE(bits_equal(d1.all, d0.all)) << k.name;
    // Rows without a stored diagonal (some other entries drawn differently).
    call(k, to_csr(no_diag, k.base, 0, 0), 1, last, a.m, kAlpha, d2);
    EXPECT_TRUE(check_solution(k, no_diag, d2, 1, last, kAlpha)) << k.name;
  }
}

// ---- summation orders, bit for bit ---------------------------------------------------------

enum class order { seq, blk8, blk8pair };

c8 order_sum(order o, const std::vector<c8> &p) {
  const int64_t L = static_cast<int64_t>(p.size());
  c8 s{0, 0};
  int64_t q = 0;
  if (o != order::seq) {
    const int64_t M = L / 8 * 8;
    if (M > 0) {
      c8 e{0, 0}, d{0, 0};
      for (; q < M; ++q) (q % 2 == 0 ? e : d) = (q % 2 == 0 ? e : d) + p[q];
      s = e + d;
    }
    if (o == order::blk8pair && L - M >= 2) {
      const int64_t P = (L - M) / 2 * 2;
      c8 e = s, d{0, 0};
      for (; q < M + P; ++q) ((q - M) % 2 == 0 ? e : d) = ((q - M) % 2 == 0 ? e : d) + p[q];
      s = e + d;
    }
  }
  for (; q < L; ++q) s = s + p[q];
  return s;
}

TEST(CsrSv, RowSumsFollowTheirFixedOrder) {
  // One row solves against L already solved values holding magnitudes 2^24,
  // 1 and 3 with mixed signs, so that every grouping rounds differently; the
  // diagonal is one, so the solved value is b - s exactly as the kernel sums.
  struct Case {
    const char *name;
    order o;
  };
  const Case cases[] = {
      {"nuo_sparse_ccsr_sv_b0_tri_upper_nonunit_n_vec", order::blk8pair},
      {"nuo_sparse_ccsr_sv_b1_tri_upper_nonunit_n_vec", order::blk8pair},
      {"nuo_sparse_ccsr_sv_b0_tri_upper_unit_conj_vec", order::blk8pair},
      {"nuo_sparse_ccsr_sv_b0_tri_upper_nonunit_n_multi", order::blk8},
      {"nuo_sparse_ccsr_sv_b0_tri_upper_unit_n_multi", order::blk8},
      {"nuo_sparse_ccsr_sv_b1_tri_upper_nonunit_n_multi", order::blk8pair},
      {"nuo_sparse_ccsr_sv_b1_tri_upper_unit_conj_multi", order::blk8pair},
      {"nuo_sparse_ccsr_sv_b0_tri_lower_nonunit_n_vec", order::seq},
      {"nuo_sparse_ccsr_sv_b1_tri_lower_unit_n_vec", order::seq},
      {"nuo_sparse_ccsr_sv_b0_tri_lower_nonunit_n_multi", order::seq},
      {"nuo_sparse_ccsr_sv_b1_tri_lower_unit_conj_multi", order::seq},
  };
  int discriminating = 0;
  for (const Case &cs : cases) {
    const kernel &k = find(cs.name);
    const bool lower = k.tri == T::lower;
    for (int64_t L : {3, 4, 5, 8, 9, 10, 11, 12, 16, 17}) {
      // The solved row is the last (lower) or the first (upper); every other
      // row holds only its diagonal one.
      const int64_t m = L + 1, row = lower ? m - 1 : 0;
      matrix a;
      a.m = m;
      a.rows.resize(static_cast<size_t>(m));
      std::mt19937_64 g(static_cast<uint64_t>(L));
      const float mags[] = {16777216.0f, 1.0f, 3.0f, 0.5f};
      std::vector<c8> av;
      for (int64_t i = 0; i < m; ++i) {
        if (i == row) {
          for (int64_t c = 0; c < m; ++c) {
            if (c == row) {
              a.rows[i].push_back({i, c, {1, 0}});
              continue;
            }
            const float v = mags[g() % 4] * ((g() & 1) ? -1.0f : 1.0f);
            const c8 w{v, (g() & 1) ? 0.0f : 1.0f};
            a.rows[i].push_back({i, c, w});
            av.push_back(k.conjugated() ? cj(w) : w);
          }
        } else {
          a.rows[i].push_back({i, i, {1, 0}});
        }
      }
      const csr s = to_csr(a, k.base, 0, 0);
      dense d = rhs_for(k, m, 2, static_cast<uint64_t>(L) + 99);
      for (int64_t i = 1; i <= m; ++i)
        for (int64_t j = 1; j <= d.n; ++j) {
          const float v = mags[g() % 4] * ((g() & 1) ? -1.0f : 1.0f);
          d.at(i, j) = {v, mags[g() % 4]};
        }
      d.orig = d.all;
      call(k, s, 1, d.n, m, kAlpha, d);
      for (int64_t j = 1; j <= d.n; ++j) {
        std::vector<c8> p;
        int64_t t = 0;
        for (int64_t c = 0; c < m; ++c)
          if (c != row) p.push_back(av[t++] * d.was(c + 1, j));
        const c8 want = d.was(row + 1, j) - order_sum(cs.o, p);
        EXPECT_TRUE(same_bits(d.at(row + 1, j), want)) << cs.name << " L " << L;
        if (!same_bits(want, d.was(row + 1, j) - order_sum(order::seq, p))) ++discriminating;
      }
    }
  }
  EXPECT_GT(discriminating, 10);  // the data tell the orders apart
}

// ---- scratch row, offsets, quick returns ---------------------------------------------------

TEST(CsrSv, AccumulatorRowRefusedGivesTheSameBits) {
  NuoTestHooksReset reset;
  const matrix a = make_matrix(41, 4, 2, 12);
  for (const auto &k : kernels()) {
    if (!k.multi || k.tri != T::lower || k.transposed()) continue;
    const csr s = to_csr(a, k.base, 1, 1);
    struct R {
      int64_t first, last;
    };
    for (R rg : {R{1, 7}, R{3, 5}, R{6, 6}}) {
      dense d0 = rhs_for(k, a.m, 7, 4), d1 = d0;
      nuo_test_alloc_fail(0, 0);
      call(k, s, rg.first, rg.last, a.m, kAlpha, d0);
      EXPECT_EQ(nuo_test_alloc_count(), 1) << k.name;
      nuo_test_alloc_fail(0, -1);
      call(k, s, rg.first, rg.last, a.m, kAlpha, d1);
      nuo_test_alloc_reset();
      EXPECT_TRUE(bits_equal(d1.all, d0.all)) << k.name << " " << rg.first << ".." << rg.last;
      EXPECT_TRUE(check_solution(k, a, d0, rg.first, rg.last, kAlpha)) << k.name;
    }
  }
}

TEST(CsrSv, EmptyRangesAndOrdersChangeNothing) {
  NuoTestHooksReset reset;
  const matrix a = make_matrix(9, 2, 2, 3);
  for (const auto &k : kernels()) {
    const csr s = to_csr(a, k.base, 0, 0);
    struct Q {
      int64_t first, last, m;
    };
    for (Q q : {Q{3, 2, 9}, Q{1, 4, 0}, Q{1, 4, -3}}) {
      if (!k.multi && q.m == 9) continue;
      dense d = rhs_for(k, a.m, 4, 1);
      nuo_test_alloc_fail(0, 0);
      call(k, s, q.first, q.last, q.m, kAlpha, d);
      const int64_t taken = nuo_test_alloc_count();
      nuo_test_alloc_reset();
      EXPECT_TRUE(d.unchanged()) << k.name << " m " << q.m;
      // Only the lower row-oriented several-column solves take their row,
      // and they take it also here.
      const bool takes = k.multi && k.tri == T::lower && !k.transposed();
      EXPECT_EQ(taken, takes ? 1 : 0) << k.name;
    }
  }
}

TEST(CsrSv, ColumnOffsetAndShiftRenumberTheColumns) {
  // b0: off = 1 reads indx as one-based columns; b1: an entry stored with
  // column k - s under shift s couples row i with row k.
  const matrix a = make_matrix(31, 3, 3, 21);
  for (const auto &k : kernels()) {
    if (!k.multi) continue;
    const csr s0 = to_csr(a, k.base, 0, 0);
    const int64_t off = k.base == 0 ? 1 : 3;
    csr s1 = s0;
    for (auto &c : s1.indx) c += k.base == 0 ? 1 : -3;
    dense d0 = rhs_for(k, a.m, 4, 6), d1 = d0;
    call(k, s0, 1, 4, a.m, kAlpha, d0, 0);
    call(k, s1, 1, 4, a.m, kAlpha, d1, off);
    EXPECT_TRUE(bits_equal(d1.all, d0.all)) << k.name;
  }
}

TEST(CsrSv, SeveralColumnsMatchTheVectorKernelPerColumn) {
  // Where both forms fix the same operations (transposed and diagonal
  // solves) the bits agree; the row-oriented forms differ only in rounding
  // (reciprocal against quotient, order of the upper sums).
  const matrix a = make_matrix(33, 3, 3, 4);
  for (const auto &k : kernels()) {
    if (!k.multi) continue;
    std::string vname = k.name;
    vname.replace(vname.size() - 5, 5, "vec");
    const kernel &v = find(vname);
    dense d = rhs_for(k, a.m, 3, 8);
    call(k, to_csr(a, k.base, 0, 0), 1, 3, a.m, kAlpha, d);
    for (int64_t j = 1; j <= 3; ++j) {
      dense x(a.m, 1, false, 1, 0);
      for (int64_t i = 1; i <= a.m; ++i) x.at(i, 1) = d.was(i, j);
      call(v, to_csr(a, k.base, 0, 0), 1, 1, a.m, kAlpha, x);
      for (int64_t i = 1; i <= a.m; ++i) {
        const c8 got = d.at(i, j), want = x.at(i, 1);
        if (k.transposed() || k.tri == T::diag) {
          EXPECT_TRUE(same_bits(got, want)) << k.name << " row " << i << " column " << j;
        } else {
          EXPECT_NEAR(got.re, want.re, 1e-5 * (1 + std::fabs(want.re))) << k.name;
          EXPECT_NEAR(got.im, want.im, 1e-5 * (1 + std::fabs(want.im))) << k.name;
        }
      }
    }
  }
}

// ---- diagonal solves and missing diagonals -------------------------------------------------

TEST(CsrSv, DiagonalSolvesWithZeroAlphaKeepInfinitiesAsNaN) {
  const matrix a = make_matrix(7, 2, 2, 2);
  const float inf = std::numeric_limits<float>::infinity();
  for (const auto &k : kernels()) {
    if (k.tri != T::diag) continue;
    dense d = rhs_for(k, a.m, 3, 5);
    d.at(2, 1) = {inf, 1};
    d.at(5, k.multi ? 3 : 1) = {1, -inf};
    d.orig = d.all;
    call(k, to_csr(a, k.base, 0, 0), 1, k.multi ? 3 : 1, a.m, c8{0, 0}, d);
    for (int64_t j = 1; j <= (k.multi ? 3 : 1); ++j)
      for (int64_t i = 1; i <= a.m; ++i) {
        const c8 was = d.was(i, j), got = d.at(i, j);
        if (std::isinf(was.re) || std::isinf(was.im)) {
          EXPECT_TRUE(std::isnan(got.re) || std::isnan(got.im)) << k.name;
        } else {
          EXPECT_EQ(got.re, 0.0f) << k.name;
          EXPECT_EQ(got.im, 0.0f) << k.name;
        }
      }
  }
}

TEST(CsrSv, MissingDiagonalDividesByZero) {
  // Rows 3 and m (counted from 1) store no diagonal: the searches stay inside
  // the rows (the last row's search would otherwise run off the arrays), and
  // every non-unit and diagonal kernel turns such a row into NaN, as a stored
  // zero would.
  const int64_t m = 12;
  const matrix a = make_matrix(m, 2, 2, 6, {2, m - 1});
  for (const auto &k : kernels()) {
    if (k.unit) continue;
    for (int64_t pbase : {0, 1}) {
      const csr s = to_csr(a, k.base, pbase, 0);
      dense d = rhs_for(k, m, 2, 3);
      call(k, s, 1, k.multi ? 2 : 1, m, kAlpha, d);
      for (int64_t i : {int64_t{3}, m}) {
        const c8 x = d.at(i, 1);
        EXPECT_TRUE(std::isnan(x.re) && std::isnan(x.im)) << k.name << " row " << i;
      }
      EXPECT_TRUE(d.untouched_outside(1, k.multi ? 2 : 1)) << k.name;
    }
  }
}

TEST(CsrSv, SingleRowDividesOrLeavesAlone) {
  // m = 1, the entry (1, 1) = d: non-unit x/op(d), unit x unchanged, diagonal
  // x*(alpha/op(d)); quotients in double, rounded once.
  matrix a;
  a.m = 1;
  a.rows = {{{0, 0, {0.3f, -1.7f}}}};
  for (const auto &k : kernels()) {
    dense d = rhs_for(k, 1, 1, 77);
    call(k, to_csr(a, k.base, 0, 0), 1, 1, 1, kAlpha, d);
    const c8 x = d.was(1, 1);
    c8 dv = a.rows[0][0].v;
    if (k.conjugated()) dv = cj(dv);
    auto quot = [](c8 u, c8 v) {
      const double den = double(v.re) * v.re + double(v.im) * v.im;
      return c8{static_cast<float>((double(v.re) * u.re + double(v.im) * u.im) / den),
                static_cast<float>((double(v.re) * u.im - double(v.im) * u.re) / den)};
    };
    c8 want = x;
    if (k.tri == T::diag) {
      want = x * quot(kAlpha, dv);
    } else if (!k.unit) {
      // Row-oriented several-column solves multiply by a reciprocal.
      want = (k.multi && !k.transposed()) ? quot({1, 0}, dv) * x : quot(x, dv);
    }
    EXPECT_TRUE(same_bits(d.at(1, 1), want)) << k.name;
  }
}

}  // namespace
