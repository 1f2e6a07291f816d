// The diagonally dominant family: driver, two-sided factorisation and the solve
// with its factors. Residuals against long-double products; bit-exact checks
// against scalar emulations of the fixed step and sweep orders.
#include <string>

#include "lapack/tridiagonal/tri_test_util.h"
#include "service/service.h"

namespace {

using namespace tri_test;

// The fixture holds no state: each test seeds its own generator with its own number, so its data
// does not depend on which other tests ran or in what order.
template <class E>
class TwoSided : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(TwoSided, Types);

// Both parities are present because the middle row n/2 + 1 is reached differently: n = 5 has two
// rows on each side of row 3, n = 4 has two above and one below.
const int64_t kSizes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 1000};
// The counts sit on both sides of 8 and 16 because the plain solve treats full blocks of eight
// columns differently from the remainder. A count of 17 gives two blocks and one leftover column.
const int64_t kCounts[] = {0, 1, 2, 3, 4, 7, 8, 9, 16, 17};

// ---- scalar emulation of the two-sided steps --------------------------------------

// The reciprocal of a pivot: real 1/x; single complex the quotient 1/x in
// double; double complex s = a*a + b*b, t = 1/s, ((1a + 0b)t, (0a - 1b)t) in
// long double.
template <class E>
E pivot_recip(E x) {
  if constexpr (std::is_same_v<E, nuo_complex16>) {
    const LD a = x.real, b = x.imag;
    const LD s = a * a + b * b, t = 1.0L / s;
    // The products with 0 and 1 are written out because they matter for special values: 0 times an
    // infinite part is NaN, not 0, and signed zeros enter the sums. For x = (0, 1), s and t are 1
    // and the result is (0, -1), rounded to double only at the end.
    return {static_cast<double>((1.0L * a + 0.0L * b) * t), static_cast<double>((0.0L * a - 1.0L * b) * t)};
  } else {
    return recip(x);
  }
}
template <class E>
bool fails(E x) {
  // Zero of either sign fails because -0.0 == 0. A complex pivot fails as zero only when both
  // parts are zero, but one NaN part is enough. Infinities pass.
  const CLD v = ld(x);
  return (v.real() == 0 && v.imag() == 0) || std::isnan(v.real()) || std::isnan(v.imag());
}

// One step of the literal model: 'T' top, 'B' bottom, 'M' middle on row r.
template <class E>
bool model_step(char kind, int64_t r, std::vector<E> &dl, std::vector<E> &d, const std::vector<E> &du,
                int64_t &info) {
  // The test comes before any write, so a failing step leaves its own row as it found it, while
  // the results of the earlier steps stay in dl and d.
  if (fails(d[r - 1])) {
    info = r;
    return false;
  }
  const E rec = pivot_recip(d[r - 1]);
  if (kind == 'T') {
    // A top step removes the coupling below row r. With d(r) = 2, dl(r) = 1, du(r) = 1 and d(r+1)
    // = 4, the reciprocal is 0.5, dl(r) becomes 0.5 and d(r+1) becomes 3.5. The diagonal keeps the
    // reciprocal, so the solves multiply by d and never divide.
    const E l = mul(dl[r - 1], rec);
    dl[r - 1] = l;
    d[r] = sub(d[r], mul(du[r - 1], l));
    d[r - 1] = rec;
  } else if (kind == 'B') {
    // A bottom step works upwards: row r is scaled by its reciprocal, which changes dl(r-1), and
    // row r-1 then loses du(r-1) times that scaled entry. du itself is only read, so the solve
    // still finds the original values there.
    d[r - 1] = rec;
    dl[r - 2] = mul(dl[r - 2], rec);
    d[r - 2] = sub(d[r - 2], mul(du[r - 2], dl[r - 2]));
  } else {
    // The middle row is pivoted last and has no neighbour left to update, so only its reciprocal
    // is stored.
    d[r - 1] = rec;
  }
  return true;
}

// The step lists for n = 1 .. 6, written out.
const char *const kModel[] = {"", "M1", "T1M2", "T1B3M2", "T1B4T2M3", "T1B5T2B4M3", "T1B6T2B5T3M4"};

// Runs the listed steps in place and returns 0 or the 1-based row of the first failing pivot. n
// must lie in 0 .. 6, the range of kModel, and each row number must be a single digit because the
// list is read in pairs of characters.
template <class E>
int64_t run_model(int64_t n, std::vector<E> &dl, std::vector<E> &d, const std::vector<E> &du) {
  int64_t info = 0;
  for (const char *s = kModel[n]; *s; s += 2)
    if (!model_step<E>(s[0], s[1] - '0', dl, d, du, info)) return info;
  return 0;
}

// ---- scalar emulation of the solve orders (one column) ----------------------------

template <class E>
void two_sided_order(int64_t n, const E *dl, const E *d, const E *du, E *b) {
  // k is the middle row, and n must be at least 1: for n = 0 the line after the loop would index
  // b[-1]. The two sweeps advance together, one step each per pass, which fixes the order of the
  // updates that meet in row k. For n = 4, row 3 loses its du term in pass 1 and its dl term in
  // pass 2; for n = 5, pass 2 applies dl first, then du.
  const int64_t k = n / 2 + 1;
  for (int64_t t = 1; t <= k - 1; ++t) {
    b[t] = sub(b[t], mul(b[t - 1], dl[t - 1]));
    // j is the row on the bottom side, counted down from n. For even n the last pass has j = k, so
    // this side also finishes the middle row and updates row k-1.
    const int64_t j = n + 1 - t;
    b[j - 1] = mul(b[j - 1], d[j - 1]);
    b[j - 2] = sub(b[j - 2], mul(du[j - 2], b[j - 1]));
  }
  // Row n-k+1 is the first row to be finished after the joint sweep. For n = 5 it is the middle
  // row 3; for n = 4 it is row 2, since row 3 was already scaled in the loop.
  b[n - k] = mul(b[n - k], d[n - k]);
  // Rows below the middle already hold their scaled right-hand sides, so they need only the dl
  // term of the row above, taken in increasing order. Rows above the middle still need their du
  // term and their reciprocal.
  for (int64_t i = k + 1; i <= n; ++i) b[i - 1] = sub(b[i - 1], mul(b[i - 2], dl[i - 2]));
  for (int64_t i = n - k; i >= 1; --i) b[i - 1] = mul(sub(b[i - 1], mul(b[i], du[i - 1])), d[i - 1]);
}
template <class E>
void one_pass_order(int64_t n, const E *dl, const E *d, const E *du, E *b) {
  // Here the whole top sweep runs before anything moves up from the bottom, so row k loses its dl
  // term first and its du term second for any n. n must be at least 1.
  const int64_t k = n / 2 + 1;
  for (int64_t i = 1; i <= k - 1; ++i) b[i] = sub(b[i], mul(b[i - 1], dl[i - 1]));
  b[n - 1] = mul(b[n - 1], d[n - 1]);
  // One upward pass does two jobs: below row k it is the bottom elimination, from row k upwards it
  // is the back substitution. Rows k+1 .. n therefore still lack their dl term, which the last
  // loop supplies.
  for (int64_t i = n - 1; i >= 1; --i) b[i - 1] = mul(sub(b[i - 1], mul(b[i], du[i - 1])), d[i - 1]);
  for (int64_t i = k + 1; i <= n; ++i) b[i - 1] = sub(b[i - 1], mul(b[i - 2], dl[i - 2]));
}
template <class E>
void transposed_order(bool conj, int64_t n, const E *dl, const E *d, const E *du, E *b) {
  // The transposed solve runs the factors in reverse: first the bottom multipliers dl(k .. n-1)
  // upwards, then du and the reciprocals downwards, last the top multipliers dl(1 .. k-1) upwards.
  // n must be at least 1.
  const int64_t k = n / 2 + 1;
  // Conjugation is applied to the factors only, never to b. It works on the stored reciprocals
  // too, as the conjugate of 1/d is the reciprocal of the conjugate of d.
  auto f = [&](E v) { return conj ? cj(v) : v; };
  for (int64_t i = n - 1; i >= k; --i) b[i - 1] = sub(b[i - 1], mul(f(dl[i - 1]), b[i]));
  b[0] = mul(b[0], f(d[0]));
  for (int64_t i = 2; i <= n; ++i) b[i - 1] = mul(sub(b[i - 1], mul(f(du[i - 2]), b[i - 2])), f(d[i - 1]));
  for (int64_t i = k - 1; i >= 1; --i) b[i - 1] = sub(b[i - 1], mul(f(dl[i - 1]), b[i]));
}

// ---- residuals ----------------------------------------------------------------------

TYPED_TEST(TwoSided, DriverAndSolveResidualsOverTheTable) {
  using E = TypeParam;
  std::mt19937_64 g(11);
  const LD tol = 24;
  for (int64_t n : kSizes) {
    for (int64_t nrhs : kCounts) {
      // Three spare rows per column give outside_untouched something to check between the columns.
      const int64_t ldb = n + 3;
      // The calls overwrite their arguments, so a stays const as the source of the original matrix
      // and right-hand side for the residuals.
      const System<E> a = random_system<E>(g, n, nrhs, ldb);
      // Driver.
      System<E> s = a;
      // A value that is no expected result shows that the routine really stores info, even on the
      // quick returns for n = 0 or nrhs = 0.
      nuo_int info = -7;
      api<E>::gtsv_dd(&n, &nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), &ldb, &info);
      ASSERT_EQ(info, 0) << "n=" << n << " nrhs=" << nrhs;
      EXPECT_LE(residual('N', a, s.b, a.b), tol) << "gtsv_dd n=" << n << " nrhs=" << nrhs;
      EXPECT_TRUE(outside_untouched(a, s.b, a.b)) << "n=" << n << " nrhs=" << nrhs;
      EXPECT_TRUE(same_bits(s.du, a.du));
      // Factorisation and solve with every letter.
      System<E> f = a;
      api<E>::gttrf_dd(&n, f.dl.data(), f.d.data(), f.du.data(), &info);
      ASSERT_EQ(info, 0);
      for (const char *t : {"N", "n", "T", "t", "C", "c"}) {
        // Each letter starts from a fresh copy of B but shares one factorisation, as the solve
        // takes its factors as const.
        std::vector<E> x = a.b;
        info = -7;
        api<E>::gttrs_dd(t, n, nrhs, f.dl.data(), f.d.data(), f.du.data(), x.data(), ldb, &info);
        EXPECT_EQ(info, 0);
        // Clearing bit 0x20 turns an ASCII lower-case letter into upper case ('n' 0x6E to 'N'
        // 0x4E) and leaves upper case alone; residual tells only the upper-case letters apart.
        const char up = static_cast<char>(t[0] & ~0x20);
        EXPECT_LE(residual(up, a, x, a.b), tol) << "gttrs_dd " << t << " n=" << n << " nrhs=" << nrhs;
        EXPECT_TRUE(outside_untouched(a, x, a.b));
      }
    }
  }
}

// ---- bit-exact promises ----------------------------------------------------------------

TYPED_TEST(TwoSided, FusedSingleColumnEqualsFactorPlusSolve) {
  using E = TypeParam;
  std::mt19937_64 g(12);
  for (int64_t n : kSizes) {
    const int64_t nrhs = 1, ldb = n + 1;
    const System<E> a = random_system<E>(g, n, 1, ldb);
    System<E> s = a, f = a;
    nuo_int info = -1;
    api<E>::gtsv_dd(&n, &nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), &ldb, &info);
    api<E>::gttrf_dd(&n, f.dl.data(), f.d.data(), f.du.data(), &info);
    api<E>::gttrs_dd("N", n, 1, f.dl.data(), f.d.data(), f.du.data(), f.b.data(), ldb, &info);
    // dl and d are compared as well as b, so the one-column driver must leave the same factors
    // behind as the separate factorisation.
    EXPECT_TRUE(same_bits(s.dl, f.dl) && same_bits(s.d, f.d) && same_bits(s.b, f.b)) << "n=" << n;
    // Two equal columns through the factorisation path give the same bits.
    if (n > 0) {
      System<E> two = a;
      // random_system gave b one element beyond the column, so the resize keeps the first column
      // and the copy then fills the whole second one.
      two.b.resize(2 * ldb);
      std::copy(a.b.begin(), a.b.begin() + ldb, two.b.begin() + ldb);
      const int64_t nrhs2 = 2;
      api<E>::gtsv_dd(&n, &nrhs2, two.dl.data(), two.d.data(), two.du.data(), two.b.data(), &ldb, &info);
      EXPECT_TRUE(same_bits(two.dl, s.dl) && same_bits(two.d, s.d));
      for (int c = 0; c < 2; ++c)
        EXPECT_TRUE(same_elems(two.b.data() + c * ldb, s.b.data(), n)) << "n=" << n << " col " << c;
    }
  }
}

TYPED_TEST(TwoSided, SolveColumnGroupsFollowTheirOrders) {
  using E = TypeParam;
  std::mt19937_64 g(13);
  for (int64_t n : {1, 2, 3, 4, 5, 8, 9, 16, 17, 64, 65}) {
    for (int64_t nrhs : kCounts) {
      const int64_t ldb = n + 2;
      // The factorisation takes no b, so f.b stays the right-hand side for every solve below.
      System<E> f = random_system<E>(g, n, nrhs, ldb);
      nuo_int info;
      api<E>::gttrf_dd(&n, f.dl.data(), f.d.data(), f.du.data(), &info);
      ASSERT_EQ(info, 0);
      std::vector<E> x = f.b;
      api<E>::gttrs_dd("N", n, nrhs, f.dl.data(), f.d.data(), f.du.data(), x.data(), ldb, &info);
      // Full blocks of eight follow the one-pass order, the rest the two-sided order: nrhs = 17
      // gives columns 0 .. 15 and column 16, nrhs = 7 gives no block at all.
      const int64_t grouped = nrhs >= 2 ? nrhs / 8 * 8 : 0;
      for (int64_t j = 0; j < nrhs; ++j) {
        std::vector<E> col(f.b.begin() + j * ldb, f.b.begin() + j * ldb + n), other = col;
        if (j < grouped)
          one_pass_order(n, f.dl.data(), f.d.data(), f.du.data(), col.data());
        else
          two_sided_order(n, f.dl.data(), f.d.data(), f.du.data(), col.data());
        EXPECT_TRUE(same_elems(col.data(), x.data() + j * ldb, n))
            << "n=" << n << " nrhs=" << nrhs << " column " << j;
        // For odd n the two orders agree bit for bit.
        if (n % 2 == 1) {
          // The orders differ only in which term the middle row loses first. For odd n both
          // subtract the dl term and then the du term, so the rounding is the same; for n = 4 the
          // two-sided order subtracts du first.
          if (j < grouped)
            two_sided_order(n, f.dl.data(), f.d.data(), f.du.data(), other.data());
          else
            one_pass_order(n, f.dl.data(), f.d.data(), f.du.data(), other.data());
          EXPECT_TRUE(same_bits(col, other)) << "n=" << n;
        }
      }
      for (int conj = 0; conj < 2; ++conj) {
        std::vector<E> y = f.b;
        api<E>::gttrs_dd(conj ? "C" : "T", n, nrhs, f.dl.data(), f.d.data(), f.du.data(), y.data(), ldb, &info);
        for (int64_t j = 0; j < nrhs; ++j) {
          std::vector<E> col(f.b.begin() + j * ldb, f.b.begin() + j * ldb + n);
          // The transposed solve has one order for all columns, whatever the count, so no block
          // split is needed here. Real types use the plain transposed model for "C" as well.
          transposed_order(conj && elem<E>::complex, n, f.dl.data(), f.d.data(), f.du.data(), col.data());
          EXPECT_TRUE(same_elems(col.data(), y.data() + j * ldb, n)) << "n=" << n << " conj " << conj;
        }
      }
    }
  }
}

TYPED_TEST(TwoSided, TransposeAndConjugateAgreeOnRealData) {
  using E = TypeParam;
  if (elem<E>::complex) GTEST_SKIP() << "real data only";
  std::mt19937_64 g(14);
  for (int64_t n : {1, 2, 7, 8, 100}) {
    const int64_t nrhs = 9, ldb = n;
    System<E> f = random_system<E>(g, n, nrhs, ldb);
    nuo_int info;
    api<E>::gttrf_dd(&n, f.dl.data(), f.d.data(), f.du.data(), &info);
    std::vector<E> t = f.b, c = f.b;
    api<E>::gttrs_dd("T", n, nrhs, f.dl.data(), f.d.data(), f.du.data(), t.data(), ldb, &info);
    api<E>::gttrs_dd("c", n, nrhs, f.dl.data(), f.d.data(), f.du.data(), c.data(), ldb, &info);
    EXPECT_TRUE(same_bits(t, c)) << "n=" << n;
  }
}

TYPED_TEST(TwoSided, ConjugateSolveEqualsTransposeOfConjugatedFactors) {
  using E = TypeParam;
  if (!elem<E>::complex) GTEST_SKIP() << "complex data only";
  std::mt19937_64 g(15);
  const int64_t n = 9, nrhs = 3, ldb = 9;
  System<E> f = random_system<E>(g, n, nrhs, ldb);
  nuo_int info;
  api<E>::gttrf_dd(&n, f.dl.data(), f.d.data(), f.du.data(), &info);
  System<E> cf = f;
  // The conjugation comes after the factorisation, so both solves start from the same rounded
  // factors and may be compared bit for bit.
  for (auto *v : {&cf.dl, &cf.d, &cf.du})
    for (auto &x : *v) x = cj(x);
  std::vector<E> c = f.b, t = f.b;
  api<E>::gttrs_dd("C", n, nrhs, f.dl.data(), f.d.data(), f.du.data(), c.data(), ldb, &info);
  api<E>::gttrs_dd("T", n, nrhs, cf.dl.data(), cf.d.data(), cf.du.data(), t.data(), ldb, &info);
  EXPECT_TRUE(same_bits(c, t));
}

// ---- step order and pivot failures ---------------------------------------------------

TYPED_TEST(TwoSided, FactorisationFollowsTheLiteralStepOrder) {
  using E = TypeParam;
  std::mt19937_64 g(16);
  // Six is the largest order that has a step list in kModel.
  for (int64_t n = 1; n <= 6; ++n) {
    System<E> a = random_system<E>(g, n, 0, n);
    System<E> f = a, m = a;
    nuo_int info = -1;
    api<E>::gttrf_dd(&n, f.dl.data(), f.d.data(), f.du.data(), &info);
    EXPECT_EQ(info, run_model<E>(n, m.dl, m.d, m.du));
    // du is compared with the input because the model only reads it.
    EXPECT_TRUE(same_bits(f.dl, m.dl) && same_bits(f.d, m.d) && same_bits(f.du, a.du)) << "n=" << n;
  }
}

// Rows made to fail: zero of either sign (with the couplings that would
// update the row cleared, so the zero reaches the pivot) or a NaN part.
TYPED_TEST(TwoSided, FailingPivotsReportTheFirstRowInEliminationOrder) {
  using E = TypeParam;
  using R = typename elem<E>::real;
  std::mt19937_64 g(17);
  const R nan = std::numeric_limits<R>::quiet_NaN();
  std::vector<E> bad = {make<E>(0.0), make<E>(-0.0), make<E>(nan)};
  if (elem<E>::complex) {
    // A complex pivot adds cases of its own: both parts negative zero, and a NaN in just one part,
    // beside a zero or a nonzero part.
    bad.push_back(make<E>(-0.0, -0.0));
    bad.push_back(make<E>(0.0, nan));
    bad.push_back(make<E>(nan, 1.0));
  }
  for (int64_t n = 1; n <= 6; ++n) {
    for (int64_t r1 = 1; r1 <= n; ++r1) {
      for (int64_t r2 = r1; r2 <= n; ++r2) {
        for (const E &v : bad) {
          System<E> a = random_system<E>(g, n, 1, n);
          for (int64_t r : {r1, r2}) {
            // The top step on row r-1 subtracts du(r-1) times the scaled dl(r-1), and the bottom
            // step on row r+1 subtracts du(r) times the scaled dl(r). One zero factor in each
            // product is enough to carry the planted value to its pivot test.
            a.d[r - 1] = v;
            if (r >= 2) a.dl[r - 2] = make<E>(0.0);
            if (r <= n - 1) a.du[r - 1] = make<E>(0.0);
          }
          System<E> m = a;
          const int64_t expect = run_model<E>(n, m.dl, m.d, m.du);
          // The first of r1, r2 in the order 1, n, 2, n-1, ...
          int64_t first = 0;
          // The list order decides, not the smaller row number: for n = 5 the order is 1, 5, 2, 4,
          // 3, so with rows 2 and 5 both bad the expected info is 5.
          for (const char *s = kModel[n]; *s && first == 0; s += 2)
            if (s[1] - '0' == r1 || s[1] - '0' == r2) first = s[1] - '0';
          ASSERT_EQ(expect, first);
          System<E> f = a;
          nuo_int info = -1;
          api<E>::gttrf_dd(&n, f.dl.data(), f.d.data(), f.du.data(), &info);
          EXPECT_EQ(info, expect) << "n=" << n << " rows " << r1 << "," << r2;
          EXPECT_TRUE(same_bits(f.dl, m.dl) && same_bits(f.d, m.d)) << "n=" << n << " rows " << r1 << "," << r2;
          // The driver stops in the same state; with two columns b is untouched.
          for (int64_t nrhs : {1, 2}) {
            System<E> s = a;
            s.b = random_vector<E>(g, 2 * n);
            const std::vector<E> b0 = s.b;
            api<E>::gtsv_dd(&n, &nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), &n, &info);
            EXPECT_EQ(info, expect);
            EXPECT_TRUE(same_bits(s.dl, m.dl) && same_bits(s.d, m.d));
            // With one column the elimination and the solve are fused, so b may already be changed
            // when a pivot fails; only for two columns is b promised intact.
            if (nrhs == 2) {
              EXPECT_TRUE(same_bits(s.b, b0));
            }
          }
        }
      }
    }
  }
}

TYPED_TEST(TwoSided, HandWorkedFailures) {
  using E = TypeParam;
  nuo_int info;
  // d(1) = 0: info 1, nothing changed.
  {
    const int64_t n = 4;
    std::vector<E> dl(3, make<E>(1)), d = {make<E>(0), make<E>(4), make<E>(4), make<E>(4)}, du(3, make<E>(1));
    const auto dl0 = dl, d0 = d;
    api<E>::gttrf_dd(&n, dl.data(), d.data(), du.data(), &info);
    EXPECT_EQ(info, 1);
    EXPECT_TRUE(same_bits(dl, dl0) && same_bits(d, d0));
  }
  // d(n) = 0 with d(1) != 0: info n, the top step on row 1 done.
  {
    const int64_t n = 5;
    std::vector<E> dl(4, make<E>(1)), d = {make<E>(2), make<E>(4), make<E>(4), make<E>(4), make<E>(0)},
                                      du(4, make<E>(1));
    api<E>::gttrf_dd(&n, dl.data(), d.data(), du.data(), &info);
    EXPECT_EQ(info, 5);
    // Row 1 gives the reciprocal 1/2, dl(1) = 1 * 0.5 and d(2) = 4 - 1 * 0.5 = 3.5. Row 5 is
    // tested next and stops the run, so dl(4) keeps its 1.
    EXPECT_TRUE(same_bits(d[0], make<E>(0.5)) && same_bits(dl[0], make<E>(0.5)) && same_bits(d[1], make<E>(3.5)));
    EXPECT_TRUE(same_bits(d[4], make<E>(0)) && same_bits(dl[3], make<E>(1)));
  }
  // All four entries 1: the elimination makes the middle pivot zero.
  {
    const int64_t n = 2;
    std::vector<E> dl = {make<E>(1)}, d = {make<E>(1), make<E>(1)}, du = {make<E>(1)};
    api<E>::gttrf_dd(&n, dl.data(), d.data(), du.data(), &info);
    EXPECT_EQ(info, 2);
    // The top step stores 1/1 and dl(1) = 1, then d(2) = 1 - 1 * 1 = 0. The failing row keeps that
    // computed zero.
    EXPECT_TRUE(same_bits(dl[0], make<E>(1)) && same_bits(d[0], make<E>(1)) && same_bits(d[1], make<E>(0)));
  }
}

TYPED_TEST(TwoSided, InfiniteAndImaginaryPivotsPass) {
  using E = TypeParam;
  using R = typename elem<E>::real;
  const R inf = std::numeric_limits<R>::infinity();
  std::mt19937_64 g(18);
  for (int64_t n = 1; n <= 6; ++n) {
    const int64_t k = n / 2 + 1;
    std::vector<E> values = {make<E>(inf), make<E>(-inf)};
    if (elem<E>::complex) values.push_back(make<E>(0, 1));
    for (const E &v : values) {
      System<E> a = random_system<E>(g, n, 1, n);
      // The special value goes into the middle row, which is pivoted last, so its reciprocal
      // spreads to no other row. The cleared couplings keep the earlier steps from changing it.
      a.d[k - 1] = v;
      if (k >= 2) a.dl[k - 2] = make<E>(0.0);
      if (k <= n - 1) a.du[k - 1] = make<E>(0.0);
      System<E> m = a;
      nuo_int info = -1;
      api<E>::gttrf_dd(&n, a.dl.data(), a.d.data(), a.du.data(), &info);
      EXPECT_EQ(info, 0) << "n=" << n;
      EXPECT_EQ(run_model<E>(n, m.dl, m.d, m.du), 0);
      EXPECT_TRUE(same_bits(a.d, m.d));
    }
  }
  if (!elem<E>::complex) {
    const int64_t n = 1, nrhs = 1;
    E d = make<E>(inf), dl{}, du{}, b = make<E>(3);
    nuo_int info;
    api<E>::gtsv_dd(&n, &nrhs, &dl, &d, &du, &b, &n, &info);
    EXPECT_EQ(info, 0);
    // The reciprocal of infinity is 0, stored in d, and b = 3 * 0 = 0.
    EXPECT_TRUE(same_bits(d, make<E>(0)) && same_bits(b, make<E>(0)));
  }
}

// ---- quick returns, the mended negative order, option letters ----------------------

TYPED_TEST(TwoSided, QuickReturnsAndNegativeOrderTouchNothing) {
  using E = TypeParam;
  std::mt19937_64 g(19);
  const System<E> a = random_system<E>(g, 6, 2, 6);
  for (int64_t n : {0, -1, -6}) {
    // nrhs = 3 exceeds the two columns that b holds, which is harmless only because an order of
    // zero or less must return before b is used.
    for (int64_t nrhs : {0, 1, 3, -2}) {
      System<E> s = a;
      nuo_int info = -9;
      const int64_t ldb = 6;
      api<E>::gtsv_dd(&n, &nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), &ldb, &info);
      EXPECT_EQ(info, 0);
      EXPECT_TRUE(same_bits(s.dl, a.dl) && same_bits(s.d, a.d) && same_bits(s.b, a.b));
      info = -9;
      api<E>::gttrs_dd("N", n, nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), ldb, &info);
      EXPECT_EQ(info, 0);
      EXPECT_TRUE(same_bits(s.b, a.b));
    }
    System<E> s = a;
    nuo_int info = -9;
    api<E>::gttrf_dd(&n, s.dl.data(), s.d.data(), s.du.data(), &info);
    EXPECT_EQ(info, 0);
    EXPECT_TRUE(same_bits(s.dl, a.dl) && same_bits(s.d, a.d));
  }
  // nrhs = 0 with n > 0: nothing read or written.
  {
    System<E> s = a;
    // Zero columns return before the factorisation, so dl and d keep their input values. A
    // negative count, tested next, does factorise.
    const int64_t n = 6, nrhs = 0;
    nuo_int info = -9;
    api<E>::gtsv_dd(&n, &nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), &n, &info);
    EXPECT_EQ(info, 0);
    EXPECT_TRUE(same_bits(s.dl, a.dl) && same_bits(s.d, a.d) && same_bits(s.b, a.b));
  }
  // A negative nrhs factorises and leaves b alone.
  {
    System<E> s = a, f = a;
    const int64_t n = 6, nrhs = -3;
    nuo_int info = -9;
    api<E>::gtsv_dd(&n, &nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), &n, &info);
    api<E>::gttrf_dd(&n, f.dl.data(), f.d.data(), f.du.data(), &info);
    EXPECT_EQ(info, 0);
    EXPECT_TRUE(same_bits(s.dl, f.dl) && same_bits(s.d, f.d) && same_bits(s.b, a.b));
  }
  // Letters other than N, T, C do nothing.
  for (const char *t : {"X", "a", " ", "0"}) {
    System<E> s = a;
    nuo_int info = -9;
    api<E>::gttrs_dd(t, 6, 2, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), 6, &info);
    // An unknown letter is not reported as an error: info is set to 0, just as after a solve.
    EXPECT_EQ(info, 0);
    EXPECT_TRUE(same_bits(s.b, a.b)) << t;
  }
}

// ---- verbose line -----------------------------------------------------------------------

struct VerboseOn {
  // The mode is global to the process, so the constructor saves it and the destructor puts it back
  // when the scope ends, before the checks on the output run.
  int32_t saved;
  VerboseOn() : saved(*nuo_serv_verbose_mode()) { *nuo_serv_verbose_mode() = 1; }
  ~VerboseOn() { *nuo_serv_verbose_mode() = saved; }
};

TYPED_TEST(TwoSided, VerboseLineOncePerCallWithTheArgumentsInOrder) {
  using E = TypeParam;
  std::mt19937_64 g(20);
  struct Case {
    int64_t n, nrhs;
    bool fail;
  };
  for (const Case c : {Case{5, 1, false}, Case{5, 3, false}, Case{0, 1, false}, Case{4, 0, false},
                       Case{-2, 1, false}, Case{5, 1, true}, Case{5, 2, true}}) {
    // The system is larger than any case needs (order 6, three columns, ldb 7), so one shape
    // serves them all. The failing cases use n = 5, where d[4] is row n, the second pivot tested,
    // hence info 5.
    System<E> s = random_system<E>(g, 6, 3, 7);
    if (c.fail) s.d[4] = make<E>(0);
    nuo_int info = -1;
    const int64_t ldb = 7;
    std::string out;
    {
      VerboseOn on;
      testing::internal::CaptureStdout();
      api<E>::gtsv_dd(&c.n, &c.nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), &ldb, &info);
      out = testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(info, c.fail ? 5 : 0);
    char name[16], args[300];
    std::snprintf(name, sizeof name, "%sGTSV_DD", elem<E>::letter);
    name[0] = static_cast<char>(name[0] & ~0x20);
    // The pointers are printed with the same %p in this process, so the text can be matched
    // literally. The info value is part of it, so the line must show the final result, also for
    // quick returns and failed pivots.
    std::snprintf(args, sizeof args, "%s(n=%lld, nrhs=%lld, dl=%p, d=%p, du=%p, b=%p, ldb=7) info=%lld", name,
                  static_cast<long long>(c.n), static_cast<long long>(c.nrhs), static_cast<void *>(s.dl.data()),
                  static_cast<void *>(s.d.data()), static_cast<void *>(s.du.data()),
                  static_cast<void *>(s.b.data()), static_cast<long long>(info));
    // One newline means one line per call. The search that follows accepts other text around the
    // expected part.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find(args), std::string::npos) << out << "\nexpected " << args;
  }
  // Verbose mode off (any value but 1): nothing printed.
  const int32_t saved = *nuo_serv_verbose_mode();
  *nuo_serv_verbose_mode() = 2;
  System<E> s = random_system<E>(g, 3, 1, 3);
  const int64_t n = 3, nrhs = 1;
  nuo_int info;
  testing::internal::CaptureStdout();
  api<E>::gtsv_dd(&n, &nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), &n, &info);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  *nuo_serv_verbose_mode() = saved;
}

}  // namespace
