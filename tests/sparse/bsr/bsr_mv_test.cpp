// BSR products with a vector: the block-row kernels (both layouts), the
// complex-symmetric kernels, the triangular, skew-symmetric and diagonal
// kernels, against the long-double oracle, plus the fixed summation orders
// emulated in scalar single precision.
#include "bsr_fixture.h"

namespace {

using namespace bsr_test;

// The real and imaginary parts are nonzero and exact in binary, so alpha and beta carry no
// rounding of their own and conjugating one would change the result.
const c8 kAlpha{0.75f, -0.5f};
const c8 kBeta{-0.25f, 1.25f};
constexpr long double kTol = 2e-6L;

using gen_fn = decltype(&nuo_sparse_cbsr_mv_gen);

// ---- block-row kernels -----------------------------------------------------------------

struct gen_case {
  // zb selects the layout: block columns counted from 0 with blocks stored by rows, or counted
  // from 1 with blocks stored by columns.
  gen_fn fn;
  bool zb;
};

// The range is one-based and inclusive, and x and y are passed whole. With lb = 3 there are 18
// elements: block rows 2 to 5 own elements 3 to 14, which go to the oracle, while 0 to 2 and 15 to
// 17 must keep their bits.
TEST(BsrMvGen, MatchesOracleOverRangesSizesAndBases) {
  for (const gen_case gc : {gen_case{nuo_sparse_cbsr_mv_gen, false}, gen_case{nuo_sparse_cbsr_mv_gen_zb, true}})
    for (int64_t lb : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18})
      for (int64_t pbase : {0, 1})
        for (bool bz : {false, true}) {
          fixture_shape s;
          s.mb = 6;
          s.lb = lb;
          s.cols = !gc.zb;
          s.ibase = gc.zb ? 0 : 1;
          s.pbase = pbase;
          s.empty = {3};
          s.seed = static_cast<uint64_t>(lb * 10 + pbase);
          bsr a = make(s);
          const int64_t n = a.n(), first = 2, last = 5;
          const auto x = random_vec(n, 7);
          std::vector<c8> y = random_vec(n, 8);
          // A negative zero must still count as a zero beta, so that y is overwritten and not
          // scaled. The NaN and infinity put into the window would both turn into NaN if they were
          // multiplied by zero.
          const c8 beta = bz ? c8{-0.0f, 0.0f} : kBeta;
          if (bz)
            for (int64_t k = (first - 1) * lb; k < last * lb; ++k) y[k] = {std::nanf(""), INFINITY};
          // The copy comes after the window is filled, so it is the state the kernel starts from.
          const std::vector<c8> y0 = y;
          const nuo_int f = first, l = last, lbi = lb;
          // The temporary vectors with alpha and beta live until the end of this full expression,
          // so pointers into them are valid for the call and no longer.
          gc.fn(&f, &l, nullptr, &lbi, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(), a.pntrb.data(),
                a.pntre.data(), nc(x), nc(std::vector<c8>{beta}), nc(y));
          const auto dense = dense_of(a.entries(), n, n, kind::general, tri::none, false);
          const auto want = product<c8>(dense, n, n, op::n, kAlpha, x.data(), colmaj(n), beta, y0.data(), colmaj(n), 1);
          std::vector<c8> got(y.begin() + (first - 1) * lb, y.begin() + last * lb);
          std::vector<cld> w(want.begin() + (first - 1) * lb, want.begin() + last * lb);
          EXPECT_TRUE(near(got, w, kTol, 8.0L * n)) << "zb " << gc.zb << " lb " << lb << " pbase " << pbase;
          for (int64_t k = 0; k < n; ++k)
            if (k < (first - 1) * lb || k >= last * lb) {
              // A tolerance would miss a neighbouring row that was rewritten with a slightly
              // rounded value, so bits are compared here.
              ASSERT_TRUE(same_bits(y[k], y0[k])) << k;
            }
        }
}

// First comes an empty range, 4 to 3, then block size 0 with the range 1 to 6. Beta is neither 0
// nor 1, so even a lone beta pass would change y. The kernels share one snapshot because neither
// may write.
TEST(BsrMvGen, FirstAfterLastAndLbBelowOneWriteNothing) {
  bsr a = make(fixture_shape{});
  const auto x = random_vec(a.n(), 1);
  std::vector<c8> y = random_vec(a.n(), 2);
  const auto y0 = y;
  for (gen_fn fn : {nuo_sparse_cbsr_mv_gen, nuo_sparse_cbsr_mv_gen_zb}) {
    const nuo_int f = 4, l = 3, lb = 3, f2 = 1, l2 = 6, lb0 = 0;
    fn(&f, &l, nullptr, &lb, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(), a.pntrb.data(),
       a.pntre.data(), nc(x), nc(std::vector<c8>{kBeta}), nc(y));
    fn(&f2, &l2, nullptr, &lb0, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(), a.pntrb.data(),
       a.pntre.data(), nc(x), nc(std::vector<c8>{kBeta}), nc(y));
    EXPECT_TRUE(bits_equal(y, y0));
  }
}

// One block row of nb blocks (all in block column 0) and the scalar
// emulation of each order.
struct one_row {
  int64_t lb, nb;
  std::vector<c8> val, x;
  std::vector<int64_t> indx, pntrb{0}, pntre;
  // Block columns cycle through 0, 1 and 2, so x needs three blocks whatever nb is. For nb = 5 and
  // base = 1, indx is 1, 2, 3, 1, 2. The row pointers start at 0 for either base.
  one_row(int64_t lb_, int64_t nb_, int base, uint64_t seed) : lb(lb_), nb(nb_) {
    std::mt19937_64 g(seed);
    val.resize(static_cast<size_t>(nb * lb * lb));
    for (auto &v : val) v = value<c8>(g);
    x.resize(static_cast<size_t>(3 * lb));
    for (auto &v : x) v = value<c8>(g);
    for (int64_t p = 0; p < nb; ++p) indx.push_back(p % 3 + base);
    pntre.push_back(nb);
  }
};

// Zero-based pair order: row sums from the left per block, two per step
// into (e, o), chunks of `chunk` blocks folded after each chunk.
std::vector<c8> emulate_pairs(const one_row &o, int64_t chunk, c8 alpha, c8 beta, const std::vector<c8> &y0) {
  // Five blocks in one chunk give ((t0 + t2) + (t1 + t3)) + t4. The even sum e runs on through the
  // chunks while od restarts at zero, so 65 blocks in chunks of 64 give the folded sum of the
  // first 64 plus t64. indx is used as stored, so the row must have been built with base 0.
  const int64_t lb = o.lb;
  std::vector<c8> out(static_cast<size_t>(lb));
  for (int64_t r = 0; r < lb; ++r) {
    auto t = [&](int64_t p) {
      const c8 *xs = o.x.data() + o.indx[p] * lb;
      c8 s = o.val[p * lb * lb + r * lb] * xs[0];
      for (int64_t q = 1; q < lb; ++q) s = s + o.val[p * lb * lb + r * lb + q] * xs[q];
      return s;
    };
    c8 e{0, 0};
    for (int64_t c0 = 0; c0 < o.nb; c0 += chunk) {
      const int64_t c1 = std::min(o.nb, c0 + chunk);
      c8 od{0, 0};
      int64_t p = c0;
      for (; p + 1 < c1; p += 2) {
        e = e + t(p);
        od = od + t(p + 1);
      }
      // A chunk of one block never enters the pair loop and has nothing to fold. In a longer odd
      // chunk the last block is added after the fold, not before it.
      if (c1 - c0 >= 2) e = e + od;
      if (p < c1) e = e + t(p);
    }
    // Alpha multiplies the finished row sum once, whereas emulate_general applies it to each term.
    out[r] = beta * y0[r] + alpha * e;
  }
  return out;
}

// The block counts sit at the edges of the scheme: 64 is one full chunk, 65 leaves a chunk of one,
// 129 is two full chunks and one block. Counts 1, 3 and 8 give no pair, a pair with a leftover,
// and pairs alone.
TEST(BsrMvGenZb, PairAndChunkFoldingBitExact) {
  struct c {
    int64_t lb, nb;
  };
  for (const c k : {c{2, 3}, c{3, 3}, c{4, 3}, c{4, 1}, c{2, 8}, c{5, 64}, c{5, 65}, c{5, 129}, c{6, 64}, c{6, 65},
                    c{6, 129}, c{6, 1}}) {
    one_row o(k.lb, k.nb, 0, static_cast<uint64_t>(k.lb * 1000 + k.nb));
    std::vector<c8> y = random_vec(k.lb, 3);
    const auto y0 = y;
    const nuo_int f = 1, lbi = k.lb;
    nuo_sparse_cbsr_mv_gen_zb(&f, &f, nullptr, &lbi, nc(std::vector<c8>{kAlpha}), nc(o.val), o.indx.data(),
                              o.pntrb.data(), o.pntre.data(), nc(o.x), nc(std::vector<c8>{kBeta}), nc(y));
    // Sizes 2..4 fold once for the whole row; 5 and 6 every 64 blocks.
    const auto want = emulate_pairs(o, k.lb <= 4 ? (1 << 30) : 64, kAlpha, kBeta, y0);
    EXPECT_TRUE(bits_equal(y, want)) << "lb " << k.lb << " blocks " << k.nb;
  }
}

// The general rule of both layouts, emulated: beta pass, then per block and
// block column the terms in the layout's grouping.
std::vector<c8> emulate_general(const one_row &o, bool zb, c8 alpha, c8 beta, const std::vector<c8> &y0) {
  // Each term is added straight to y, one block column after the other. The layouts differ in
  // their parentheses, (alpha * b) * x against (alpha * x) * b, and these can round differently,
  // so they must not be merged.
  const int64_t lb = o.lb;
  std::vector<c8> y(static_cast<size_t>(lb));
  for (int64_t r = 0; r < lb; ++r) y[r] = beta * y0[r];
  for (int64_t p = 0; p < o.nb; ++p)
    for (int64_t q = 0; q < lb; ++q) {
      const c8 xq = o.x[(o.indx[p] - (zb ? 0 : 1)) * lb + q];
      for (int64_t r = 0; r < lb; ++r) {
        const c8 b = o.val[p * lb * lb + (zb ? r * lb + q : r + q * lb)];
        y[r] = y[r] + (zb ? (alpha * b) * xq : (alpha * xq) * b);
      }
    }
  return y;
}

// Sizes 2 to 6 are left out; for the zero-based kernel the pair test above holds them to a
// different order of summation.
TEST(BsrMvGen, GeneralAndColumnBodiesBitExact) {
  for (bool zb : {false, true})
    for (int64_t lb : {1, 7, 8, 9, 10, 14, 18}) {
      one_row o(lb, 3, zb ? 0 : 1, static_cast<uint64_t>(lb));
      std::vector<c8> y = random_vec(lb, 4);
      const auto y0 = y;
      const nuo_int f = 1, lbi = lb;
      (zb ? nuo_sparse_cbsr_mv_gen_zb : nuo_sparse_cbsr_mv_gen)(
          &f, &f, nullptr, &lbi, nc(std::vector<c8>{kAlpha}), nc(o.val), o.indx.data(), o.pntrb.data(),
          o.pntre.data(), nc(o.x), nc(std::vector<c8>{kBeta}), nc(y));
      EXPECT_TRUE(bits_equal(y, emulate_general(o, zb, kAlpha, kBeta, y0))) << "zb " << zb << " lb " << lb;
    }
}

// ---- complex-symmetric kernels ------------------------------------------------------------

using sym_fn = decltype(&nuo_sparse_cbsr_mv_sym_lower);
struct sym_case {
  sym_fn fn;
  bool zb, lower;
};

// A kernel reads one triangle but applies the full symmetric matrix, so a stored off-diagonal
// entry updates two rows. The range starts at block row 1 or 3 and ends at 6 of 7, which also
// leaves rows outside it that mirrored updates may reach.
TEST(BsrMvSym, MatchesOracleWithPoisonedUnreadParts) {
  const sym_case cases[] = {{nuo_sparse_cbsr_mv_sym_lower, false, true},
                            {nuo_sparse_cbsr_mv_sym_upper, false, false},
                            {nuo_sparse_cbsr_mv_sym_lower_zb, true, true},
                            {nuo_sparse_cbsr_mv_sym_upper_zb, true, false}};
  for (const auto &sc : cases)
    for (int64_t lb : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
      for (int64_t first : {1, 3}) {
        fixture_shape s;
        s.mb = 7;
        s.lb = lb;
        s.cols = !sc.zb;
        s.ibase = sc.zb ? 0 : 1;
        s.pbase = first == 1 ? 0 : 1;
        s.empty = {4};
        s.dup_diag = {2};
        s.no_diag = {5};
        s.seed = static_cast<uint64_t>(lb + 100 * first);
        bsr a = make(s);
        const bool lo = sc.lower;
        // The predicate is true for what the kernel must not read: blocks on the other side of the
        // diagonal, and the opposite strict triangle inside a diagonal block. The diagonal entries
        // themselves stay usable.
        a.poison([lo](int64_t I, int64_t J, int64_t r, int64_t q) {
          if (I == J) return lo ? q > r : q < r;
          return lo ? J > I : J < I;
        });
        const int64_t n = a.n(), last = 6;
        const auto x = random_vec(n, 11);
        std::vector<c8> y = random_vec(n, 12);
        const auto y0 = y;
        const nuo_int f = first, l = last, lbi = lb;
        // The upper kernels see x and y from block row first.
        const int64_t off = lo ? 0 : (first - 1) * lb;
        sc.fn(&f, &l, nullptr, &lbi, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(), a.pntrb.data(),
              a.pntre.data(), reinterpret_cast<const nuo_complex8 *>(x.data() + off),
              reinterpret_cast<nuo_complex8 *>(y.data() + off));
        const auto dense =
            dense_of(a.entries(first - 1, last), n, n, kind::sym, lo ? tri::lower : tri::upper, false);
        // The kernel takes no beta and adds to y, which is beta = 1 for the oracle.
        const c8 one{1, 0};
        const auto want = product<c8>(dense, n, n, op::n, kAlpha, x.data(), colmaj(n), one, y0.data(), colmaj(n), 1);
        EXPECT_TRUE(near(y, want, kTol, 8.0L * n)) << "zb " << sc.zb << " lower " << lo << " lb " << lb
                                                   << " first " << first;
        if (!lo) {
          for (int64_t k = 0; k < off; ++k) ASSERT_TRUE(same_bits(y[k], y0[k]));
        }
      }
}

// lb = 1: the grouping of alpha in each update is fixed.
TEST(BsrMvSym, ScalarBlocksGroupAlphaAsDocumented) {
  // Block row 1: diagonal a; block row 2: off-diagonal b (column 1), diagonal d.
  const std::vector<c8> val{{1.1f, 0.3f}, {0.7f, -1.3f}, {-0.9f, 0.2f}};
  const std::vector<int64_t> indx{1, 1, 2}, pb{1, 2}, pe{2, 4};
  const std::vector<c8> x{{0.37f, 1.9f}, {-1.7f, 0.11f}};
  std::vector<c8> y{{0.5f, 0.25f}, {-0.125f, 1.0f}};
  std::vector<c8> want = y;
  const c8 al = kAlpha;
  // The updates follow stored order: y0 takes its own diagonal term first and the mirrored term of
  // block row 2 afterwards. Swapping them could round differently.
  want[0] = want[0] + x[0] * (al * val[0]);
  // Off-diagonal (one-based layout): stored (alpha*x_J)*b, transposed x_I*(alpha*b).
  want[1] = want[1] + (al * x[0]) * val[1];
  want[0] = want[0] + x[1] * (al * val[1]);
  want[1] = (want[1] + c8{0, 0}) + x[1] * (al * val[2]);
  const nuo_int f = 1, l = 2, lb = 1;
  nuo_sparse_cbsr_mv_sym_lower(&f, &l, nullptr, &lb, nc(std::vector<c8>{kAlpha}), nc(val), indx.data(), pb.data(),
                               pe.data(), nc(x), nc(y));
  EXPECT_TRUE(bits_equal(y, want));
}

// ---- triangular, skew-symmetric and diagonal kernels ---------------------------------------

TEST(BsrMvTri, MatchesOracleForEveryOptionAndShift) {
  // Operations 0 and 2 are both held to the plain transpose, so 2 must not conjugate here. A shift
  // of 1 goes with block columns counted from 0, a shift of 0 with block columns counted from 1.
  for (int64_t lb : {1, 2, 3, 7, 8, 9})
    for (int64_t opv : {1, 0, 2})
      for (int64_t lower : {1, 0})
        for (int64_t nonunit : {1, 0})
          for (int64_t shift : {0, 1}) {
            fixture_shape s;
            s.mb = 5;
            s.lb = lb;
            s.ibase = shift == 1 ? 0 : 1;
            s.pbase = shift;
            // An empty block row stores no diagonal block and would get no unit term, as the next
            // test shows, so none is requested.
            s.empty = {};
            s.seed = static_cast<uint64_t>(lb * 7 + opv);
            bsr a = make(s);
            const bool lo = lower == 1, nu = nonunit == 1;
            a.poison([lo, nu](int64_t I, int64_t J, int64_t r, int64_t q) {
              if (I == J) return (lo ? q > r : q < r) || (!nu && q == r);
              return lo ? J > I : J < I;
            });
            const int64_t n = a.n();
            const auto x = random_vec(n, 21);
            std::vector<c8> y = random_vec(n, 22);
            const auto y0 = y;
            const nuo_int o = opv, lw = lower, nn = nonunit, m = s.mb, lbi = lb, sh = shift;
            nuo_sparse_cbsr_mv_tri(&o, &lw, &nn, &m, nullptr, &lbi, nc(std::vector<c8>{kAlpha}), nc(a.val),
                                   a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(x), nullptr, nc(y), nullptr, &sh);
            const auto dense = dense_of(a.entries(), n, n, kind::tri, lo ? tri::lower : tri::upper, !nu);
            const auto want = product<c8>(dense, n, n, opv == 1 ? op::n : op::t, kAlpha, x.data(), colmaj(n),
                                          c8{1, 0}, y0.data(), colmaj(n), 1);
            EXPECT_TRUE(near(y, want, kTol, 8.0L * n))
                << "lb " << lb << " op " << opv << " lower " << lower << " nonunit " << nonunit << " shift " << shift;
          }
}

// Row 0 of a lower block has nothing left of its diagonal, so its result is the unit term alone.
// Row 1 also takes A(1, 0) * x, which is why just elements 0, 2 and 4 are checked.
TEST(BsrMvTri, UnitTermOncePerStoredDiagonalBlock) {
  fixture_shape s;
  s.mb = 4;
  s.lb = 2;
  s.density = 0;
  // These lists count block rows from 0: with lb = 2, index 1 shows at y[2] and index 2 at y[4].
  s.no_diag = {1};
  s.dup_diag = {2};
  bsr a = make(s);
  a.poison([](int64_t, int64_t, int64_t r, int64_t q) { return r <= q; });  // upper part and diagonal unread
  const auto x = random_vec(a.n(), 1);
  std::vector<c8> y(static_cast<size_t>(a.n()), c8{0, 0});
  const nuo_int o = 1, lw = 1, nn = 0, m = 4, lb = 2, sh = 0;
  nuo_sparse_cbsr_mv_tri(&o, &lw, &nn, &m, nullptr, &lb, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(),
                         a.pntrb.data(), a.pntre.data(), nc(x), nullptr, nc(y), nullptr, &sh);
  // Row 0 of each block row is alpha*x times the count of diagonal blocks.
  EXPECT_TRUE(same_bits(y[0], c8{0, 0} + kAlpha * x[0]));
  EXPECT_TRUE(same_bits(y[2], c8{0, 0}));                       // block row 2: none stored
  EXPECT_TRUE(same_bits(y[4], (c8{0, 0} + kAlpha * x[4]) + kAlpha * x[4]));  // twice
}

TEST(BsrMvSkewAndDiag, MatchOracle) {
  for (int64_t lb : {1, 2, 3, 7, 8, 9})
    for (int64_t lower : {1, 0, 2})
      for (int64_t shift : {0, 1}) {
        fixture_shape s;
        s.mb = 5;
        s.lb = lb;
        s.ibase = shift == 1 ? 0 : 1;
        // pbase equals ibase here and is its opposite in the triangular test, so the two tests
        // together cover the four pairings of the origins.
        s.pbase = 1 - shift;
        s.empty = {3};
        s.seed = static_cast<uint64_t>(lb * 3 + lower);
        bsr a = make(s);
        const bool lo = lower == 1;
        bsr skew = a;
        // The diagonal of a skew-symmetric matrix is zero, so stored diagonal entries belong to
        // the unread part too. The mask goes onto a copy because the diagonal kernel below still
        // needs the values of a.
        skew.poison([lo](int64_t I, int64_t J, int64_t r, int64_t q) {
          if (I == J) return lo ? q >= r : q <= r;
          return lo ? J > I : J < I;
        });
        const int64_t n = a.n();
        const auto x = random_vec(n, 31);
        std::vector<c8> y = random_vec(n, 32);
        const auto y0 = y;
        const nuo_int lw = lower, m = s.mb, lbi = lb, sh = shift;
        nuo_sparse_cbsr_mv_skew(&lw, &m, nullptr, &lbi, nc(std::vector<c8>{kAlpha}), nc(skew.val),
                                skew.indx.data(), skew.pntrb.data(), skew.pntre.data(), nc(x), nullptr, nc(y),
                                nullptr, &sh);
        auto dense = dense_of(skew.entries(), n, n, kind::antisym, lo ? tri::lower : tri::upper, false);
        auto want = product<c8>(dense, n, n, op::n, kAlpha, x.data(), colmaj(n), c8{1, 0}, y0.data(), colmaj(n), 1);
        EXPECT_TRUE(near(y, want, kTol, 8.0L * n)) << "skew lb " << lb << " lower " << lower;

        for (int64_t nonunit : {1, 0}) {
          bsr d = a;
          d.poison([](int64_t I, int64_t J, int64_t r, int64_t q) { return I != J || r != q; });
          // The unit form must not use a stored value, so the diagonal is spoiled as well.
          if (nonunit == 0) d.poison([](int64_t, int64_t, int64_t, int64_t) { return true; });
          y = y0;
          const nuo_int nn = nonunit;
          nuo_sparse_cbsr_diag_mv(&nn, &m, nullptr, &lbi, nc(std::vector<c8>{kAlpha}), nc(d.val), d.indx.data(),
                                  d.pntrb.data(), d.pntre.data(), nc(x), nullptr, nc(y), nullptr, &sh);
          // Block row 3 is empty: its diagonal is zero in the stored form.
          dense = dense_of(d.entries(), n, n, kind::diag, tri::none, nonunit == 0);
          // Unlike the triangular kernel, the unit form adds alpha * x to each row whether or not
          // a diagonal block is stored. The oracle therefore needs exactly 1 on the whole
          // diagonal, the empty block row included.
          if (nonunit == 0)
            for (int64_t k = 0; k < n; ++k) dense[static_cast<size_t>(k * n + k)] = 1;
          want = product<c8>(dense, n, n, op::n, kAlpha, x.data(), colmaj(n), c8{1, 0}, y0.data(), colmaj(n), 1);
          // The factor lacks n because a row of a diagonal matrix has a single entry, so rounding
          // does not grow with the size.
          EXPECT_TRUE(near(y, want, kTol, 8.0L)) << "diag lb " << lb << " nonunit " << nonunit;
        }
      }
}

// The triangular call gets zero block rows, the skew call block size 0, and the diagonal call zero
// block rows in its unit form.
TEST(BsrMvTri, EmptyArgumentsWriteNothing) {
  bsr a = make(fixture_shape{});
  const auto x = random_vec(a.n(), 1);
  std::vector<c8> y = random_vec(a.n(), 2);
  const auto y0 = y;
  const nuo_int one = 1, zero = 0, m = 6, lb = 3, sh = 0;
  nuo_sparse_cbsr_mv_tri(&one, &one, &one, &zero, nullptr, &lb, nc(std::vector<c8>{kAlpha}), nc(a.val),
                         a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(x), nullptr, nc(y), nullptr, &sh);
  nuo_sparse_cbsr_mv_skew(&one, &m, nullptr, &zero, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(),
                          a.pntrb.data(), a.pntre.data(), nc(x), nullptr, nc(y), nullptr, &sh);
  nuo_sparse_cbsr_diag_mv(&zero, &zero, nullptr, &lb, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(),
                          a.pntrb.data(), a.pntre.data(), nc(x), nullptr, nc(y), nullptr, &sh);
  EXPECT_TRUE(bits_equal(y, y0));
}

}  // namespace
