// BSR products with dense matrices (general, Hermitian, complex symmetric)
// and the in-place solves (triangular, transposed, diagonal), against the
// long-double oracle; solves checked by their residual and, where the
// result is fixed, bit for bit.
#include "bsr_fixture.h"

namespace {

using namespace bsr_test;

// Both parts are nonzero and exact in float, so a kernel that drops or conjugates the imaginary
// part of alpha gives a wrong product.
const c8 kAlpha{0.75f, -0.5f};
// This limit serves the products; the solves below use wider ones of 2e-5 and 1e-5.
constexpr long double kTol = 2e-6L;

// ---- general product with a dense matrix -----------------------------------------------

TEST(BsrMmGen, MatchesOracleForEveryOp) {
  // Operation 1 is the plain product and 0 the transposed one. Every other value, here 2 and -3,
  // is expected to act as the conjugate transpose.
  for (int64_t lb : {1, 2, 3, 4, 7, 8, 9})
    for (int64_t opv : {1, 0, 2, -3})
      for (int64_t shift : {0, 1}) {
        fixture_shape s;
        s.mb = 5;
        s.lb = lb;
        // A shift of 1 goes with block columns counted from 0, and a shift of 0 with columns
        // counted from 1. The pointer arrays start at 0 or 1 as well, but their base is
        // independent of the shift: the Hermitian tests pass shift 0 with pointers from 1.
        s.ibase = shift == 1 ? 0 : 1;
        s.pbase = shift;
        // For the plain product an empty block row must leave its part of c at the starting
        // values.
        s.empty = {2};
        // The added 10 keeps the sum positive for operation -3 and block size 1, before the cast
        // to an unsigned type.
        s.seed = static_cast<uint64_t>(lb * 5 + opv + 10);
        bsr a = make(s);
        // Two extra rows below each column act as guards and are compared bit for bit at the end.
        const int64_t n = a.n(), cols = 3, ld = n + 2;
        auto b = random_vec(ld * cols, 41);
        auto c = random_vec(ld * cols, 42);
        const auto c0 = c;
        const nuo_int o = opv, m = s.mb, nn = cols, lbi = lb, l = ld, sh = shift;
        // The kernel takes every scalar by address, hence the named copies. The unnamed vector
        // holding alpha lives until the end of the whole call.
        nuo_sparse_cbsr_mm_gen(&o, &m, &nn, &lbi, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(),
                               a.pntrb.data(), a.pntre.data(), nc(b), &l, nc(c), &l, &sh);
        const auto dense = dense_of(a.entries(), n, n, kind::general, tri::none, false);
        const op ov = opv == 1 ? op::n : opv == 0 ? op::t : op::c;
        // The factor 1 and c0 make the oracle compute c0 + alpha * op(A) * b, so a kernel that
        // overwrites c instead of adding to it fails.
        const auto want = product<c8>(dense, n, n, ov, kAlpha, b.data(), colmaj(ld), c8{1, 0}, c0.data(), colmaj(ld),
                                      cols);
        std::vector<c8> got;
        for (int64_t k = 0; k < cols; ++k)
          for (int64_t i = 0; i < n; ++i) got.push_back(c[i + k * ld]);
        EXPECT_TRUE(near(got, want, kTol, 8.0L * n)) << "lb " << lb << " op " << opv << " shift " << shift;
        for (int64_t k = 0; k < cols; ++k)
          for (int64_t i = n; i < ld; ++i) ASSERT_TRUE(same_bits(c[i + k * ld], c0[i + k * ld]));
      }
}

// ---- Hermitian and symmetric products ------------------------------------------------------

using mmh_fn = decltype(&nuo_sparse_cbsr_mm_her);

TEST(BsrMmHerSym, VariantTableAgainstOracle) {
  for (bool her : {true, false})
    for (int64_t lb : {1, 2, 5, 7, 8, 9})
      for (int64_t opv : {0, 1, 2})
        for (int64_t lower : {1, 2})
          for (int64_t nonunit : {1, 0})
            for (int64_t cols : {1, 3}) {
              // Block row 3 is empty and block row 1 stores its diagonal block twice, so both
              // special rows meet every variant.
              fixture_shape s;
              s.mb = 5;
              s.lb = lb;
              s.empty = {3};
              s.dup_diag = {1};
              s.seed = static_cast<uint64_t>(lb * 11 + opv * 3 + cols);
              bsr a = make(s);
              const bool lo = lower == 1, nu = nonunit != 0;
              // The unselected triangle becomes NaN, in whole blocks and inside the diagonal
              // blocks, and so does the diagonal itself when nonunit is 0. One forbidden read that
              // reaches a sum makes the result NaN. With lower chosen and r = 0, q = 1, the value
              // in a diagonal block is poisoned.
              a.poison([lo, nu](int64_t I, int64_t J, int64_t r, int64_t q) {
                if (I == J) return (lo ? q > r : q < r) || (!nu && q == r);
                return lo ? J > I : J < I;
              });
              const int64_t n = a.n(), ld = n + 1;
              auto b = random_vec(ld * cols, 51);
              auto c = random_vec(ld * cols, 52);
              const auto c0 = c;
              // Shift 0 matches the fixture's default of block columns counted from 1.
              const nuo_int o = opv, lw = lower, nuv = nonunit, m = s.mb, nn = cols, lbi = lb, l = ld, sh = 0;
              (her ? nuo_sparse_cbsr_mm_her : nuo_sparse_cbsr_mm_sym)(
                  &o, &lw, &nuv, &m, &nn, &lbi, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(),
                  a.pntrb.data(), a.pntre.data(), nc(b), &l, nc(c), &l, &sh);
              auto es = a.entries();
              // When nonunit is 0 the stored diagonal entries are NaN and must be ignored, so they
              // are taken out of the oracle's input as well.
              if (!nu) es.erase(std::remove_if(es.begin(), es.end(), [](const entry<c8> &e) { return e.r == e.c; }),
                                es.end());
              // her 0: H; her 1: H^T; 2 (both): conj of the symmetric matrix; sym 0, 1: symmetric.
              const bool use_her = her && opv != 2;
              const auto dense = dense_of(es, n, n, use_her ? kind::herm : kind::sym, lo ? tri::lower : tri::upper,
                                          false);
              // For the symmetric kernel operation 1 stays a plain product, because transposing a
              // symmetric matrix changes nothing. A Hermitian matrix turns into its conjugate, so
              // there the two differ.
              const op ov = opv == 2 ? op::conj : (her && opv == 1) ? op::t : op::n;
              const auto want = product<c8>(dense, n, n, ov, kAlpha, b.data(), colmaj(ld), c8{1, 0}, c0.data(),
                                            colmaj(ld), cols);
              std::vector<c8> got;
              for (int64_t k = 0; k < cols; ++k)
                for (int64_t i = 0; i < n; ++i) got.push_back(c[i + k * ld]);
              EXPECT_TRUE(near(got, want, kTol, 8.0L * n)) << "her " << her << " lb " << lb << " op " << opv
                                                           << " lower " << lower << " nonunit " << nonunit
                                                           << " cols " << cols;
            }
}

// Unlike the general product, these kernels must ignore unknown operation codes. The calls with
// operation 0 are valid apart from a count of zero columns or zero block rows.
TEST(BsrMmHerSym, OtherOpsAndEmptySizesWriteNothing) {
  bsr a = make(fixture_shape{});
  const int64_t n = a.n();
  auto b = random_vec(n * 2, 1);
  auto c = random_vec(n * 2, 2);
  const auto c0 = c;
  for (mmh_fn fn : {nuo_sparse_cbsr_mm_her, nuo_sparse_cbsr_mm_sym})
    for (nuo_int opv : {3, -1}) {
      const nuo_int one = 1, m = 6, nn = 2, lb = 3, l = n, sh = 0;
      fn(&opv, &one, &one, &m, &nn, &lb, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(), a.pntrb.data(),
         a.pntre.data(), nc(b), &l, nc(c), &l, &sh);
      const nuo_int zero = 0, op0 = 0;
      fn(&op0, &one, &one, &m, &zero, &lb, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(), a.pntrb.data(),
         a.pntre.data(), nc(b), &l, nc(c), &l, &sh);
      fn(&op0, &one, &one, &zero, &nn, &lb, nc(std::vector<c8>{kAlpha}), nc(a.val), a.indx.data(), a.pntrb.data(),
         a.pntre.data(), nc(b), &l, nc(c), &l, &sh);
    }
  EXPECT_TRUE(bits_equal(c, c0));
}

// ---- solves ----------------------------------------------------------------------------------

using sv_fn = decltype(&nuo_sparse_cbsr_sv_rowmajor);

// The rowmajor flag covers two things at once, the layout of each block and that of the right-hand
// sides; trans says that the kernel solves with the transpose of the stored matrix.
struct sv_case {
  sv_fn fn;
  bool rowmajor, trans;
};

// Solves T x = f (or T^T x = f) for nrhs columns and checks the residual
// against the oracle's op(T) x.
void check_solve(const sv_case &sc, int64_t lb, int64_t tri_sel, int64_t nonunit, int64_t nrhs, int64_t base) {
  // The check needs no reference solver: it multiplies the computed x by the matrix again and
  // compares the product with the saved right-hand side.
  fixture_shape s;
  s.mb = 6;
  s.lb = lb;
  s.cols = !sc.rowmajor;
  s.ibase = static_cast<int>(base);
  // The pointer base is always the opposite of the column base, so a kernel that mixes up the two
  // reads the wrong blocks.
  s.pbase = 1 - base;
  s.density = 0.35;
  s.diag_heavy = true;
  s.seed = static_cast<uint64_t>(lb * 13 + tri_sel + 2 * nonunit + 5 * nrhs);
  bsr a = make(s);
  // Small off-diagonal values keep the unit-diagonal systems well conditioned.
  for (int64_t p = 0; p < a.nblocks(); ++p)
    for (int64_t r = 0; r < lb; ++r)
      for (int64_t q = 0; q < lb; ++q)
        if (a.brow[p] != a.bcol[p] || r != q) {
          // Entries on the matrix diagonal are left alone, with a real part of at least 4. Scaling
          // by 1/8 is exact in float.
          c8 &v = a.at(p, r, q);
          v = {v.re * 0.125f, v.im * 0.125f};
        }
  // Triangle used: sv takes `lower`, sv_trans takes `upper`.
  const bool lo = sc.trans ? tri_sel == 0 : tri_sel != 0;
  const bool nu = nonunit != 0;
  // Only the diagonal blocks are poisoned in a, because a also feeds the oracle further down. The
  // blocks of the other triangle are poisoned in a separate copy that goes to the kernel alone.
  a.poison([lo, nu](int64_t I, int64_t J, int64_t r, int64_t q) {
    if (I == J) return (lo ? q > r : q < r) || (!nu && q == r);
    return false;  // the other triangle's blocks are read for their indx only, values stay finite here
  });
  const int64_t n = a.n();
  // With one right-hand side the stride of 5 is a decoy: the vector is contiguous and the stride
  // must be ignored. Otherwise row-major strides leave one spare column and column-major strides
  // two spare rows.
  const int64_t ld = nrhs == 1 ? 5 : (sc.rowmajor ? nrhs + 1 : n + 2);
  auto c = random_vec(sc.rowmajor ? n * std::max<int64_t>(ld, 1) : ld * nrhs + n, 61);
  // The solve overwrites c with x, so the right-hand side has to be saved first.
  const auto f = c;
  // The other triangle's blocks hold NaN too (never read beyond indx).
  bsr pois = a;
  pois.poison([lo](int64_t I, int64_t J, int64_t, int64_t) { return lo ? J > I : J < I; });
  const nuo_int t = tri_sel, nn = nonunit, m = s.mb, nr = nrhs, lbi = lb, l = ld;
  // The last argument differs by family: the row-major kernels take the column base itself, the
  // column-major ones take 1 minus it. For columns counted from 1 these are 1 and 0.
  const nuo_int last = sc.rowmajor ? base : 1 - base;
  sc.fn(&t, &nn, &m, &nr, &lbi, nc(pois.val), pois.indx.data(), pois.pntrb.data(), pois.pntre.data(), nc(c), &l,
        &last);
  const auto dense = dense_of(a.entries(), n, n, kind::tri, lo ? tri::lower : tri::upper, !nu);
  for (int64_t k = 0; k < nrhs; ++k) {
    // Turns row i of column k into a position in c. With three right-hand sides the row-major
    // stride is 4, so row 2 of column 1 is at 9.
    auto idx = [&](int64_t i) {
      if (nrhs == 1) return static_cast<size_t>(i);
      return static_cast<size_t>(sc.rowmajor ? i * ld + k : i + k * ld);
    };
    std::vector<cld> x(static_cast<size_t>(n));
    std::vector<c8> fk;
    for (int64_t i = 0; i < n; ++i) {
      x[i] = {c[idx(i)].re, c[idx(i)].im};
      fk.push_back(f[idx(i)]);
    }
    // For the transposed kernels the product uses the transpose of the stored triangle, so fk is
    // compared with the system actually solved.
    const auto r = matvec(dense, n, x, sc.trans);
    EXPECT_TRUE(near(fk, r, 2e-5L, 4.0L)) << "row " << sc.rowmajor << " trans " << sc.trans << " lb " << lb
                                           << " tri " << tri_sel << " nonunit " << nonunit << " nrhs " << nrhs
                                           << " base " << base;
  }
}

TEST(BsrSv, TriangularSolvesResidual) {
  const sv_case cases[] = {{nuo_sparse_cbsr_sv_rowmajor, true, false},
                           {nuo_sparse_cbsr_sv_colmajor, false, false},
                           {nuo_sparse_cbsr_sv_trans_rowmajor, true, true},
                           {nuo_sparse_cbsr_sv_trans_colmajor, false, true}};
  // The loops make 672 solves. Block sizes run on both sides of the small ones so that special
  // code for a given size and the general code are both reached.
  for (const auto &sc : cases)
    for (int64_t lb : {1, 2, 3, 5, 6, 7, 8})
      for (int64_t tri_sel : {1, 0})
        for (int64_t nonunit : {1, 0})
          for (int64_t nrhs : {1, 2, 3})
            for (int64_t base : {0, 1}) check_solve(sc, lb, tri_sel, nonunit, nrhs, base);
}

// One-vector and two-column forms of the row-major solve agree to rounding.
TEST(BsrSv, RowMajorOneAndTwoColumns) {
  fixture_shape s;
  s.mb = 5;
  s.lb = 7;  // beyond the six values the accumulator once held
  s.cols = false;
  s.ibase = 1;
  s.diag_heavy = true;
  bsr a = make(s);
  const int64_t n = a.n();
  auto v = random_vec(n, 3);
  std::vector<c8> two(static_cast<size_t>(2 * n));
  // Each row holds the same value twice, so both columns pose the system that v poses alone.
  for (int64_t i = 0; i < n; ++i) two[2 * i] = two[2 * i + 1] = v[i];
  // The stride of 2 is passed to both calls. For the single vector it must have no effect, since v
  // holds only n values.
  const nuo_int one = 1, m = 5, lb = 7, n1 = 1, n2 = 2, ld = 2, base = 1;
  nuo_sparse_cbsr_sv_rowmajor(&one, &one, &m, &n1, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(),
                              nc(v), &ld, &base);
  nuo_sparse_cbsr_sv_rowmajor(&one, &one, &m, &n2, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(),
                              nc(two), &ld, &base);
  std::vector<c8> col0, col1;
  for (int64_t i = 0; i < n; ++i) {
    col0.push_back(two[2 * i]);
    col1.push_back(two[2 * i + 1]);
  }
  // The two columns go through the same steps and must match in every bit, while the one-vector
  // form may sum in another order and is compared within a tolerance.
  EXPECT_TRUE(bits_equal(col0, col1));
  EXPECT_TRUE(near(v, up(col0), 1e-5L, 1.0L));
}

// A block row without its diagonal block (but with blocks on both sides):
// infinities or NaN in that row, finite values in the rows solved before it.
TEST(BsrSv, MissingDiagonalBlockGivesNonFinite) {
  // With a density of 1 every block is stored except the diagonal one of block row 2, counted from
  // 0.
  const sv_case cases[] = {{nuo_sparse_cbsr_sv_rowmajor, true, false},
                           {nuo_sparse_cbsr_sv_colmajor, false, false},
                           {nuo_sparse_cbsr_sv_trans_rowmajor, true, true},
                           {nuo_sparse_cbsr_sv_trans_colmajor, false, true}};
  for (const auto &sc : cases) {
    fixture_shape s;
    s.mb = 4;
    s.lb = 2;
    s.cols = !sc.rowmajor;
    s.density = 1;  // block row 3 holds block columns 1, 2 and 4 only
    s.no_diag = {2};
    s.diag_heavy = true;
    bsr a = make(s);
    auto c = random_vec(a.n(), 5);
    // Forward sweep order: lower for sv (tri = 1), upper for sv_trans (tri = 1).
    const nuo_int t = 1, nn = 1, m = 4, nr = 1, lb = 2, ld = 1, last = sc.rowmajor ? 1 : 0;
    sc.fn(&t, &nn, &m, &nr, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c), &ld, &last);
    // With blocks of 2, entries 0 to 3 belong to the two block rows solved first and entries 4 and
    // 5 to the row without a divisor. The last block row depends on that one, so nothing is
    // asserted about it.
    EXPECT_TRUE(all_finite(reinterpret_cast<const c8 *>(c.data()), 4));
    EXPECT_FALSE(all_finite(reinterpret_cast<const c8 *>(c.data()) + 4, 2)) << sc.rowmajor << sc.trans;
  }
}

TEST(BsrSv, EmptySizesWriteNothing) {
  bsr a = make(fixture_shape{});
  auto c = random_vec(a.n(), 5);
  const auto c0 = c;
  for (sv_fn fn : {nuo_sparse_cbsr_sv_rowmajor, nuo_sparse_cbsr_sv_colmajor, nuo_sparse_cbsr_sv_trans_rowmajor,
                   nuo_sparse_cbsr_sv_trans_colmajor}) {
    // The four calls pass zero block rows, zero and then negative right-hand sides, and a block
    // size of zero, each with the other arguments valid in size.
    const nuo_int one = 1, zero = 0, m = 6, lb = 3, neg = -1;
    fn(&one, &one, &zero, &one, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c), &one, &one);
    fn(&one, &one, &m, &zero, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c), &one, &one);
    fn(&one, &one, &m, &neg, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c), &one, &one);
    fn(&one, &one, &m, &one, &zero, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c), &one, &one);
  }
  EXPECT_TRUE(bits_equal(c, c0));
}

// Block product routines: acc += B*v for either block layout.
TEST(BsrSv, BlockProductRoutines) {
  // The spare entries before the block and around the vector part make the offsets matter: they
  // count complex values from 0, so the block starts at val[2] and the vector at vec[1].
  const std::vector<c8> val = random_vec(2 + 9, 7), vec = random_vec(5, 8);
  for (bool rowm : {true, false}) {
    // The accumulator starts with random values, so a routine that assigns instead of adding is
    // caught.
    std::vector<c8> acc = random_vec(3, 9);
    const auto acc0 = acc;
    const nuo_int lb = 3, boff = 2, voff = 1;
    (rowm ? nuo_sparse_cbsr_block_mv_rowmajor : nuo_sparse_cbsr_block_mv_colmajor)(&lb, &boff, &voff, nc(val),
                                                                                     nc(vec), nc(acc));
    for (int r = 0; r < 3; ++r) {
      cld s{acc0[r].re, acc0[r].im};
      for (int q = 0; q < 3; ++q) {
        // For r = 1 and q = 2 the entry is val[7] by rows and val[9] by columns.
        const c8 b = val[2 + (rowm ? r * 3 + q : r + q * 3)];
        s += cld(b.re, b.im) * cld(vec[1 + q].re, vec[1 + q].im);
      }
      EXPECT_NEAR(static_cast<double>(acc[r].re), static_cast<double>(s.real()), 1e-5);
      EXPECT_NEAR(static_cast<double>(acc[r].im), static_cast<double>(s.imag()), 1e-5);
    }
    // A block size of zero must leave the accumulator as it is, bit for bit.
    const nuo_int zero = 0;
    const auto keep = acc;
    nuo_sparse_cbsr_block_mv_rowmajor(&zero, &boff, &voff, nc(val), nc(vec), nc(acc));
    EXPECT_TRUE(bits_equal(acc, keep));
  }
}

// ---- diagonal solves --------------------------------------------------------------------------

c8 div_ref(c8 x, c8 d) {
  // This multiplies by the conjugate and divides by the squared magnitude, all in double, rounding
  // to float only at the end. The bit comparison below relies on that order. For x = 25 and d = 3
  // + 4i, den is 25 and the result is 3 - 4i.
  const double dr = d.re, di = d.im, den = dr * dr + di * di;
  return {static_cast<float>((dr * x.re + di * x.im) / den), static_cast<float>((dr * x.im - di * x.re) / den)};
}

TEST(BsrDiagSv, DividesByFirstDiagonalBlockBitExact) {
  for (bool rowm : {true, false})
    for (int64_t lb : {1, 2, 7, 8, 9})
      for (int64_t nrhs : {1, 3, 5}) {
        fixture_shape s;
        s.mb = 4;
        s.lb = lb;
        s.cols = !rowm;
        s.ibase = 0;
        s.pbase = 1;
        s.dup_diag = {1};
        s.diag_heavy = true;
        s.seed = static_cast<uint64_t>(lb + nrhs);
        bsr a = make(s);
        // Only the diagonal values of the first diagonal block of a row are read.
        std::vector<bool> first_diag(static_cast<size_t>(a.nblocks()), false);
        // Blocks are stored in row order, so remembering the last row seen is enough to skip the
        // second diagonal block of row 1. Starting at -1 lets row 0 count.
        for (int64_t p = 0, seen = -1; p < a.nblocks(); ++p)
          if (a.brow[p] == a.bcol[p] && a.brow[p] != seen) {
            first_diag[p] = true;
            seen = a.brow[p];
          }
        const auto keep = a.val;
        // Everything becomes NaN first and only the permitted values are put back, so a read of a
        // duplicate block or of an entry off the diagonal that enters the result shows up.
        a.poison([](int64_t, int64_t, int64_t, int64_t) { return true; });
        // The step lb + 1 walks the diagonal in either block layout; for blocks of 2 it gives
        // offsets 0 and 3.
        for (int64_t p = 0; p < a.nblocks(); ++p)
          if (first_diag[p])
            for (int64_t r = 0; r < lb; ++r) a.val[p * lb * lb + r * (lb + 1)] = keep[p * lb * lb + r * (lb + 1)];
        // Only the row-major kernel handles several right-hand sides. The column-major one is
        // expected to divide a single vector whatever the count, so its buffer holds n values.
        const int64_t n = a.n(), ld = nrhs + 2, vals = rowm && nrhs != 1 ? n * ld : n;
        auto c = random_vec(vals, 71);
        auto want = c;
        const int64_t cols = rowm && nrhs != 1 ? nrhs : 1, rs = cols == 1 ? 1 : ld;
        for (int64_t p = 0; p < a.nblocks(); ++p)
          if (first_diag[p])
            for (int64_t r = 0; r < lb; ++r)
              for (int64_t k = 0; k < cols; ++k) {
                // The padding columns of want keep their starting values, so the final comparison
                // also proves that the kernel leaves them alone.
                c8 &w = want[(a.brow[p] * lb + r) * rs + k];
                w = div_ref(w, a.val[p * lb * lb + r * (lb + 1)]);
              }
        // The fixture counts columns from 0, which the row-major kernel receives as 0 and the
        // column-major one as 1, the same convention as in the triangular solves.
        const nuo_int m = 4, nr = nrhs, lbi = lb, l = ld, bs = rowm ? 0 : 1;
        (rowm ? nuo_sparse_cbsr_diag_sv_rowmajor : nuo_sparse_cbsr_diag_sv_colmajor)(
            &m, &nr, &lbi, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c), &l, &bs);
        EXPECT_TRUE(bits_equal(c, want)) << "rowmajor " << rowm << " lb " << lb << " nrhs " << nrhs;
      }
}

TEST(BsrDiagSv, ZeroOrNegativeCountsAndMissingDiagonal) {
  fixture_shape s;
  s.mb = 3;
  s.lb = 2;
  // No blocks off the diagonal are stored, so block row 1 is completely empty and only rows 0 and
  // 2 have a divisor.
  s.density = 0;
  s.no_diag = {1};
  s.diag_heavy = true;
  bsr a = make(s);
  auto c = random_vec(a.n(), 3);
  const auto c0 = c;
  const nuo_int m = 3, lb = 2, zero = 0, neg = -1, one = 1, shift = 0, base = 1;
  // The two kernels treat a negative count differently: the row-major one does nothing for zero or
  // less, the column-major one only for zero. It also gets a null stride here, so it must not read
  // that argument.
  nuo_sparse_cbsr_diag_sv_rowmajor(&m, &zero, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c),
                                   &one, &base);
  nuo_sparse_cbsr_diag_sv_rowmajor(&m, &neg, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c),
                                   &one, &base);
  nuo_sparse_cbsr_diag_sv_colmajor(&m, &zero, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c),
                                   nullptr, &shift);
  EXPECT_TRUE(bits_equal(c, c0));
  // Any nonzero count divides one vector; block row 2 has no diagonal block.
  nuo_sparse_cbsr_diag_sv_colmajor(&m, &neg, &lb, nc(a.val), a.indx.data(), a.pntrb.data(), a.pntre.data(), nc(c),
                                   nullptr, &shift);
  // With blocks of 2, entries 2 and 3 belong to the row without a divisor and must not stay
  // finite, while the rows before and after it are divided as usual.
  EXPECT_TRUE(all_finite(c.data(), 2));
  EXPECT_FALSE(all_finite(c.data() + 2, 2));
  EXPECT_TRUE(all_finite(c.data() + 4, 2));
}

}  // namespace
