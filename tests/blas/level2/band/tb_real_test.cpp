// Real triangular band multiply and solve against long-double references
// (every letter, increments of both signs, sizes around the pair and lane
// boundaries, NaN in every unread cell), the literal nine-term lane formula
// and the edge cases: empty and negative sizes, k = 0, no zero skip, zero
// diagonals.
#include "blas/level2/bp_test_util.h"
#include "service/test_hooks.h"

using namespace bpt;

namespace {

template <class T>
T rnd(std::mt19937 &g) {
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  using R = typename Tr<T>::R;
  // Both draws are made even for a real T, and in this order, so the sequence taken from g depends
  // on the seed alone.
  const R a = static_cast<R>(d(g)), b = static_cast<R>(d(g));
  return Tr<T>::make(a, b);
}

// Builds the same triangle twice, in band storage as T and as a dense long-double matrix, works
// out the answer from the dense one, then runs the routine on the band. It returns void because
// the ASSERT macros need that; a failure leaves only this function, so the caller has to test for
// it.
template <class T>
void tb_case(bool solve, const char *uplo, const char *trans, const char *diag, int64_t n, int64_t k, int64_t incx,
             uint32_t seed) {
  std::mt19937 g(seed);
  // Letters outside the expected set fall to one side: "X" means lower for uplo, transposed for
  // trans and unit for diag.
  const bool up = *uplo == 'U' || *uplo == 'u';
  const bool tr = !(*trans == 'N' || *trans == 'n');
  const bool unitd = !(*diag == 'N' || *diag == 'n');
  // The band needs k + 1 rows. The extra row is padding that stays NaN in each column, as do the
  // unused corner cells.
  const int64_t lda = k + 2;
  std::vector<T> a(static_cast<size_t>(lda * (n > 0 ? n : 1)), nan_value<T>());
  std::vector<long double> full(static_cast<size_t>(n * n), 0.0L);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = up ? std::max<int64_t>(0, j - k) : j; i <= (up ? j : std::min(n - 1, j + k)); ++i) {
      T v = rnd<T>(g);
      // Diagonal magnitudes lie between 2 and 3, while at most k off-diagonals of magnitude at
      // most 1/(k + 1) share a row or column. Their sum stays below 1, so the matrix is diagonally
      // dominant and the solve is well conditioned, even with a unit diagonal.
      if (i == j) v = v < 0 ? v - T(2) : v + T(2);
      else v = v / T(k + 1);
      // The diagonal sits in row k for upper and row 0 for lower. With k = 2 and lda = 4, upper
      // (1,3) goes to 2 + 1 - 3 + 12 = 12, the top of column 3, and lower (3,1) to 3 - 1 + 4 = 6.
      const int64_t at = up ? k + i - j + j * lda : i - j + j * lda;
      // A unit diagonal counts as 1 in the reference while its band cell keeps the NaN, so reading
      // it would spoil the result.
      if (i == j && unitd) {
        full[static_cast<size_t>(i + j * n)] = 1;
        continue;
      }
      a[static_cast<size_t>(at)] = v;
      full[static_cast<size_t>(i + j * n)] = v;
    }
  auto op = [&](int64_t i, int64_t j) { return tr ? full[static_cast<size_t>(j + i * n)] : full[static_cast<size_t>(i + j * n)]; };
  SVec<T> x(n, incx, seed + 1);
  const SVec<T> x0 = x;
  SVec<T> &xx = const_cast<SVec<T> &>(x0);
  std::vector<long double> ref(static_cast<size_t>(n));
  if (!solve) {
    for (int64_t i = 0; i < n; ++i) {
      long double s = 0;
      for (int64_t j = 0; j < n; ++j) s += op(i, j) * static_cast<long double>(xx.at(j));
      ref[static_cast<size_t>(i)] = s;
    }
  } else {
    // op(A) is upper triangular when (upper and not transposed) or (lower and transposed).
    const bool opup = up != tr;
    // Substitution starts at the row with no unknowns besides its own, so each ref[j] used below
    // is already solved. Cells outside the band are zero in full and add nothing.
    for (int64_t q = 0; q < n; ++q) {
      const int64_t i = opup ? n - 1 - q : q;
      long double s = static_cast<long double>(xx.at(i));
      for (int64_t j = 0; j < n; ++j)
        if (j != i && (opup ? j > i : j < i)) s -= op(i, j) * ref[static_cast<size_t>(j)];
      ref[static_cast<size_t>(i)] = s / op(i, i);
    }
  }
  const nuo_int N = n, K = k, LDA = lda, IX = incx;
  (solve ? Fn<T>::tbsv : Fn<T>::tbmv)(uplo, trans, diag, &N, &K, a.data(), &LDA, x.p(), &IX, 1, 1, 1);
  ASSERT_TRUE(x.gaps_kept(x0));
  // The bound is absolute, set by the largest reference element and never by less than 1, so an
  // element made small by cancellation is not held to its own size.
  long double scale = 1;
  for (auto v : ref) scale = std::max(scale, std::fabs(v));
  const long double eps = std::numeric_limits<T>::epsilon();
  for (int64_t i = 0; i < n; ++i) {
    const long double err = std::fabs(static_cast<long double>(x.at(i)) - ref[static_cast<size_t>(i)]);
    // The factor grows with the terms per row: 64 eps at k = 0, 704 eps at k = 40. A NaN picked up
    // from an unread cell makes err NaN, and the comparison then fails.
    ASSERT_LE(err, 16 * (k + 4) * eps * scale) << (solve ? "tbsv " : "tbmv ") << uplo << trans << diag << " n " << n
                                               << " k " << k << " incx " << incx << " i " << i;
  }
}

template <class T>
class BandReal : public ::testing::Test {};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(BandReal, RealTypes);

TYPED_TEST(BandReal, TbmvTbsvMatchReference) {
  using T = TypeParam;
  const int64_t ns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 33};
  // The value 40 exceeds every n in the list, so bands wider than the matrix are covered too.
  const int64_t ks[] = {0, 1, 2, 7, 8, 9, 10, 17, 40};
  const char *uplos[] = {"U", "u", "L", "X"};
  const char *transes[] = {"N", "n", "T", "t", "C", "X"};
  const char *diags[] = {"N", "n", "U", "X"};
  uint32_t seed = 11;
  for (bool solve : {false, true})
    for (const char *up : uplos)
      for (const char *tr : transes)
        for (const char *dg : diags)
          for (int64_t n : ns)
            for (int64_t k : ks)
              for (int64_t inc : incs()) {
                tb_case<T>(solve, up, tr, dg, n, k, inc, seed++);
                if (::testing::Test::HasFatalFailure()) return;
              }
}

template <class T>
void nine_term_formula() {
  const int64_t n = 10, k = 9, lda = 10;
  std::vector<T> a(static_cast<size_t>(lda * n), std::numeric_limits<T>::quiet_NaN());
  std::mt19937 g(4);
  std::uniform_real_distribution<double> dd(-1, 1);
  for (int64_t i = 0; i < n; ++i) a[static_cast<size_t>(i)] = static_cast<T>(dd(g));  // column 0, lower
  // The off-diagonals of the later columns stay NaN. Only element 0 is compared, and in the
  // transposed product it depends on column 0 alone.
  for (int64_t j = 1; j < n; ++j) a[static_cast<size_t>(j * lda)] = 1;  // the other diagonals
  std::vector<T> x(n);
  for (auto &v : x) v = static_cast<T>(dd(g)) * T(1e3);
  std::vector<T> t(10);
  const T s = x[0] * a[0];
  for (int p = 1; p <= 9; ++p) t[p] = a[p] * x[p];
  T want;
  // The grouping decides the rounding, and the comparison is by bits. For double, odd and even
  // terms are gathered apart; for float, terms four apart meet first. The ninth term is added last
  // in both.
  if constexpr (std::is_same_v<T, double>)
    want = ((((s + t[1]) + t[3]) + (t[5] + t[7])) + ((t[2] + t[4]) + (t[6] + t[8]))) + t[9];
  else
    want = ((((s + t[1]) + t[5]) + (t[3] + t[7])) + ((t[2] + t[6]) + (t[4] + t[8]))) + t[9];
  for (int64_t inc : {2, -1}) {
    SVec<T> xv(n, inc, 1);
    for (int64_t i = 0; i < n; ++i) xv.at(i) = x[i];
    const nuo_int N = n, K = k, LDA = lda, IX = inc;
    Fn<T>::tbmv("L", "T", "N", &N, &K, a.data(), &LDA, xv.p(), &IX, 1, 1, 1);
    EXPECT_TRUE(same_bits(xv.at(0), want)) << inc;
  }
}

TEST(TriBandRules, TransposedBandMultiplyNineTermScheme) {
  nine_term_formula<double>();
  nine_term_formula<float>();
}

TEST(TriBandRules, TriangularBandEdgeCases) {
  const double qn = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // n = 0 and negative sizes touch nothing.
  std::vector<double> a(4, qn), x = {qn, qn};
  for (nuo_int n : {0, -3}) {
    const nuo_int k = 1, lda = 2, one = 1;
    nuo_blas_dtbmv_internal("U", "N", "N", &n, &k, a.data(), &lda, x.data(), &one, 1, 1, 1);
    nuo_blas_dtbsv_internal("L", "T", "N", &n, &k, a.data(), &lda, x.data(), &one, 1, 1, 1);
  }
  const nuo_int n2 = 2, km = -1, lda2 = 2, one = 1;
  x = {5, 6};
  // The matrix is still all NaN, so any product formed with the negative k would show in x.
  nuo_blas_dtbmv_internal("U", "N", "N", &n2, &km, a.data(), &lda2, x.data(), &one, 1, 1, 1);
  EXPECT_EQ(x, (std::vector<double>{5, 6}));
  // k = 0, lda = 1: diagonal scale and divide; unit diagonal never read.
  std::vector<double> d = {2, 4, 8};
  std::vector<double> v = {2, 4, 8};
  const nuo_int n3 = 3, k0 = 0, l1 = 1;
  nuo_blas_dtbsv_internal("L", "N", "N", &n3, &k0, d.data(), &l1, v.data(), &one, 1, 1, 1);
  EXPECT_EQ(v, (std::vector<double>{1, 1, 1}));
  std::vector<double> dn(3, qn);
  nuo_blas_dtbmv_internal("U", "T", "X", &n3, &k0, dn.data(), &l1, v.data(), &one, 1, 1, 1);
  EXPECT_EQ(v, (std::vector<double>{1, 1, 1}));
  // No zero skip: x(2) = 0 with an infinite A(1,2).
  std::vector<double> b = {qn, 1, inf, 1};  // upper, k = 1, lda = 2
  std::vector<double> w = {1, 0};
  const nuo_int k1 = 1;
  // The first element is 1 * 1 + inf * 0, which is NaN; skipping the zero in x would leave 1.
  nuo_blas_dtbmv_internal("U", "N", "N", &n2, &k1, b.data(), &lda2, w.data(), &one, 1, 1, 1);
  EXPECT_TRUE(std::isnan(w[0]));
  // Zero diagonal in a solve: infinity or NaN, the solve runs on.
  std::vector<double> z = {0, 1, 1, 1};  // lower, k = 1: A(1,1) = 0
  std::vector<double> r = {1, 1};
  nuo_blas_dtbsv_internal("L", "N", "N", &n2, &k1, z.data(), &lda2, r.data(), &one, 1, 1, 1);
  EXPECT_TRUE(std::isinf(r[0]));
  // The second row computes 1 - 1 * inf, so the infinity from 1 / 0 carries on into r[1].
  EXPECT_FALSE(std::isfinite(r[1]));
}

}  // namespace
