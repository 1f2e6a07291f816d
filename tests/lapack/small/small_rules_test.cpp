// Small LU and inverses: info rules, worked values (signed zeros of the
// reciprocals, pivot-search ties, the |re| + |im| measure, the sfmin branch),
// the single real loop path against a model with the same reciprocal
// estimate, the single complex inverse bodies against a model of their
// grouping, and the all-NaN search block of the complete pivoting.
#include <xmmintrin.h>

#include "lapack/small/small_test_util.h"
#include "nuo/nuo_service.h"

namespace {

using namespace small_test;

template <class E>
class SmallRules : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(SmallRules, Types);

template <class E>
std::vector<E> matrix(int64_t m, int64_t n, int64_t lda, std::initializer_list<double> rows) {
  std::vector<E> a(lda * n, make<E>(-77));
  auto it = rows.begin();
  for (int64_t i = 0; i < m; ++i)
    for (int64_t j = 0; j < n; ++j) a[i + j * lda] = make<E>(*it++);
  return a;
}
template <class E>
bool equals(const E &x, LD re, LD im = 0) {
  return ld(x) == CLD(re, im);
}

// ---- LU without pivoting ---------------------------------------------------------

TYPED_TEST(SmallRules, NoPivotingInfoAndZeroPivots) {
  using E = TypeParam;
  nuo_int info;
  // Order 2 body: a zero first pivot skips the update.
  auto a = matrix<E>(2, 2, 2, {0, 2, 3, 5});
  info = 0;
  fam<E>::lu_nopiv(2, 2, a.data(), 2, &info);
  EXPECT_EQ(info, 1);
  EXPECT_TRUE(equals(a[1], 3) && equals(a[3], 5));
  // The loop path (2 x 3) updates with the undivided column.
  auto b = matrix<E>(2, 3, 2, {0, 2, 7, 3, 5, 1});
  info = 0;
  fam<E>::lu_nopiv(2, 3, b.data(), 2, &info);
  EXPECT_EQ(info, 1);
  EXPECT_TRUE(equals(b[1], 3) && equals(b[3], -1));
  // Order 3: column 1 undivided, the trailing block updated.
  auto c = matrix<E>(3, 3, 3, {0, 2, 1, 3, 5, 1, 1, 1, 4});
  info = 0;
  fam<E>::lu_nopiv(3, 3, c.data(), 3, &info);
  EXPECT_EQ(info, 1);
  EXPECT_TRUE(equals(c[1], 3) && equals(c[2], 1));
  EXPECT_TRUE(equals(c[4], -1) && equals(c[7], -2) && equals(c[5], 1) && equals(c[8], 5));
  // info preset to 9.
  auto d3 = matrix<E>(3, 3, 3, {0, 2, 1, 3, 5, 1, 1, 1, 4});
  info = 9;
  fam<E>::lu_nopiv(3, 3, d3.data(), 3, &info);
  EXPECT_EQ(info, 1);
  auto d34 = matrix<E>(3, 4, 3, {0, 2, 1, 1, 3, 5, 1, 1, 1, 1, 4, 1});
  info = 9;
  fam<E>::lu_nopiv(3, 4, d34.data(), 3, &info);
  EXPECT_EQ(info, 9);
  E one = make<E>(2);
  info = 9;
  fam<E>::lu_nopiv(1, 1, &one, 1, &info);
  EXPECT_EQ(info, 0);
  auto d2 = matrix<E>(2, 2, 2, {4, 1, 1, 4});
  info = 9;
  fam<E>::lu_nopiv(2, 2, d2.data(), 2, &info);
  EXPECT_EQ(info, 9);
  // Exact elimination to zero: multiplier 3, a(2,2) = 0, info 2 (the single
  // real loop path multiplies by an estimated reciprocal, so order 7 only
  // for the other members).
  for (int64_t n : {2, 3, 7}) {
    if (std::is_same_v<E, float> && n == 7) continue;
    std::vector<E> e(n * n, make<E>(0));
    for (int64_t k = 0; k < n; ++k) e[k + k * n] = make<E>(1);
    e[0] = make<E>(1);
    e[n] = make<E>(2);
    e[1] = make<E>(3);
    e[1 + n] = make<E>(6);
    info = 0;
    fam<E>::lu_nopiv(n, n, e.data(), n, &info);
    EXPECT_EQ(info, 2) << n;
    EXPECT_TRUE(equals(e[1], 3) && equals(e[1 + n], 0)) << n;
  }
  // -0 is a zero pivot; NaN is not; order 1 with (0, -0).
  for (int64_t n : {1, 3, 6}) {
    std::mt19937_64 g(70 + n);
    auto z = random_matrix<E>(g, n, n, n, true);
    z[0] = make<E>(-0.0, -0.0);
    info = 0;
    fam<E>::lu_nopiv(n, n, z.data(), n, &info);
    EXPECT_EQ(info, 1);
    auto w = random_matrix<E>(g, n, n, n, true);
    w[0] = make<E>(std::numeric_limits<double>::quiet_NaN());
    info = 0;
    fam<E>::lu_nopiv(n, n, w.data(), n, &info);
    EXPECT_EQ(info, 0);
    for (int64_t i = 1; i < n; ++i) EXPECT_TRUE(std::isnan(ld(w[i]).real()));
  }
  if (elem<E>::complex) {
    auto p = matrix<E>(2, 2, 2, {0, 1, 1, 1});
    p[0] = make<E>(0, 1);
    info = 0;
    fam<E>::lu_nopiv(2, 2, p.data(), 2, &info);
    EXPECT_EQ(info, 0);
  }
  // Negative and empty orders touch nothing.
  auto q = matrix<E>(2, 2, 2, {0, 2, 3, 5});
  const auto q0 = q;
  info = 5;
  for (int64_t n : {-1, 0}) fam<E>::lu_nopiv(n, n, q.data(), 2, &info);
  fam<E>::lu_nopiv(0, 2, q.data(), 2, &info);
  EXPECT_EQ(info, 5);
  EXPECT_TRUE(same_bits(q, q0));
}

TEST(SmallRulesReal, DoubleMultiplierIsTheCorrectlyRoundedQuotient) {
  double a[4] = {5, 3, 1, 1};
  nuo_int info = 0;
  const nuo_int n = 2;
  nuo_lapack_dgetrf_nopiv_small(&n, &n, a, &n, &info);
  EXPECT_EQ(a[1], 3.0 / 5.0);
}

// The single real loop path: groups of four (and eight) entries below a pivot
// are multiplied by the refined reciprocal estimate, the rest divided.
TEST(SmallRulesReal, SingleLoopPathUsesTheRefinedEstimate) {
  std::mt19937_64 g(71);
  for (auto [m, n] : {std::pair<int64_t, int64_t>{6, 6}, {12, 12}, {14, 3}, {5, 9}}) {
    std::vector<float> a = random_matrix<float>(g, m, n, m, true), model = a;
    nuo_int info = 0;
    nuo_lapack_sgetrf_nopiv_small(&m, &n, a.data(), &m, &info);
    for (int64_t k = 0; k < std::min(m, n); ++k) {
      const float p = model[k + k * m];
      const int64_t count = m - k - 1;
      const float r0 = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(p)));
      const float r1 = (r0 + r0) - (p * r0) * r0;
      for (int64_t i = 0; i < count; ++i) {
        float &x = model[k + 1 + i + k * m];
        x = i < count / 4 * 4 ? x * r1 : x / p;
      }
      for (int64_t j = k + 1; j < n; ++j)
        for (int64_t i = k + 1; i < m; ++i) model[i + j * m] = model[i + j * m] - model[i + k * m] * model[k + j * m];
    }
    EXPECT_TRUE(same_bits(a, model)) << m << "x" << n;
  }
}

// ---- inverses -------------------------------------------------------------------------

TYPED_TEST(SmallRules, InverseQueriesSingularInputsAndNegativeOrders) {
  using E = TypeParam;
  for (int pivoted = 0; pivoted < 2; ++pivoted) {
    auto inv = [&](int64_t n, E *a, int64_t lda, E *work, int64_t lwork, nuo_int *info) {
      std::vector<nuo_int> ipiv(std::max<int64_t>(n, 1));
      for (size_t i = 0; i < ipiv.size(); ++i) ipiv[i] = static_cast<nuo_int>(i + 1);
      if (pivoted)
        fam<E>::inv_piv(n, a, lda, ipiv.data(), work, lwork, info);
      else
        fam<E>::inv_nopiv(n, a, lda, work, lwork, info);
    };
    std::mt19937_64 g(72);
    // Query: work(1) only.
    for (int64_t n : {0, 3, 7, -2}) {
      std::vector<E> a = random_matrix<E>(g, 8, 8, 8, true), a0 = a, work(9, make<E>(-1));
      nuo_int info = 42;
      inv(n, a.data(), 8, work.data(), -1, &info);
      EXPECT_EQ(info, 42);
      EXPECT_TRUE(same_bits(a, a0));
      EXPECT_TRUE(same_bits(work[0], make<E>(std::max<int64_t>(n, 1), 0)));
      EXPECT_TRUE(same_bits(work[1], make<E>(-1)));
    }
    // Negative order: info 0, work(1) = 1, nothing else.
    {
      std::vector<E> a = random_matrix<E>(g, 3, 3, 3, true), a0 = a, work(3, make<E>(-1));
      nuo_int info = 42;
      inv(-3, a.data(), 3, work.data(), 3, &info);
      EXPECT_EQ(info, 0);
      EXPECT_TRUE(same_bits(a, a0) && same_bits(work[0], make<E>(1)));
    }
    // A zero diagonal element at k and a later one: info k+1, a unchanged.
    for (int64_t n : {1, 2, 5, 6, 7, 9}) {
      for (int64_t k = 0; k < n; ++k) {
        for (E zero : {make<E>(0.0), make<E>(-0.0, -0.0)}) {
          std::vector<E> a = random_matrix<E>(g, n, n, n + 1, true), work(n, make<E>(-1));
          a[k + k * (n + 1)] = zero;
          if (k + 2 < n) a[(k + 2) * (n + 2)] = make<E>(0);
          const auto a0 = a;
          nuo_int info = -1;
          inv(n, a.data(), n + 1, work.data(), n, &info);
          EXPECT_EQ(info, k + 1) << "n=" << n;
          EXPECT_TRUE(same_bits(a, a0));
          EXPECT_TRUE(same_bits(work[0], make<E>(n)));
          for (int64_t i = 1; i < n; ++i) EXPECT_TRUE(same_bits(work[i], make<E>(-1)));
        }
      }
    }
    // NaN and (0, imaginary) diagonal elements are not zero.
    for (int64_t n : {1, 4, 8}) {
      std::vector<E> a = random_matrix<E>(g, n, n, n, true), work(n);
      a[0] = make<E>(std::numeric_limits<double>::quiet_NaN());
      if (elem<E>::complex && n > 1) a[n + 1] = make<E>(0, 1.5);
      nuo_int info = -1;
      inv(n, a.data(), n, work.data(), n, &info);
      EXPECT_EQ(info, 0);
    }
  }
}

TEST(SmallRulesWorked, ReciprocalSignedZeros) {
  auto c_inv = [](bool pivoted, nuo_complex8 v) {
    const nuo_int n = 1, ipiv = 1, lwork = 1;
    nuo_complex8 work;
    nuo_int info;
    if (pivoted)
      nuo_lapack_cgetri_kernel(&n, &v, &n, &ipiv, &work, &lwork, &info);
    else
      nuo_lapack_cgetri_nopiv(&n, &v, &n, &work, &lwork, &info);
    return v;
  };
  auto z_inv = [](bool pivoted, nuo_complex16 v) {
    const nuo_int n = 1, ipiv = 1, lwork = 1;
    nuo_complex16 work;
    nuo_int info;
    if (pivoted)
      nuo_lapack_zgetri_small(&n, &v, &n, &ipiv, &work, &lwork, &info);
    else
      nuo_lapack_zgetri_nopiv_small(&n, &v, &n, &work, &lwork, &info);
    return v;
  };
  struct Case {
    bool pivoted;
    double re, im, want_re, want_im;
  };
  // Pivoted inverses keep the numerator's zero terms; the others do not.
  for (const Case c : {Case{true, 4, 0, 0.25, 0.0}, Case{true, 0, 4, 0.0, -0.25}, Case{true, 2, -2, 0.25, 0.25},
                       Case{false, 4, 0, 0.25, -0.0}, Case{false, 0, 4, 0.0, -0.25},
                       Case{false, 2, -2, 0.25, 0.25}}) {
    const nuo_complex8 r = c_inv(c.pivoted, {static_cast<float>(c.re), static_cast<float>(c.im)});
    EXPECT_TRUE(same_bits(r, nuo_complex8{static_cast<float>(c.want_re), static_cast<float>(c.want_im)}))
        << c.pivoted << " " << c.re << "," << c.im << " -> " << r.real << "," << r.imag;
  }
  for (const Case c : {Case{false, 2, 0.0, 0.5, -0.0}, Case{false, -0.0, 2, -0.0, -0.5},
                       Case{false, 2, -0.0, 0.5, 0.0}, Case{false, -2, 0.0, -0.5, -0.0},
                       Case{true, 2, 0.0, 0.5, 0.0}, Case{true, -0.0, 2, 0.0, -0.5}}) {
    const nuo_complex16 r = z_inv(c.pivoted, {c.re, c.im});
    EXPECT_TRUE(same_bits(r, nuo_complex16{c.want_re, c.want_im}))
        << c.pivoted << " " << c.re << "," << c.im << " -> " << r.real << "," << r.imag;
  }
}

TEST(SmallRulesWorked, OrderTwoInverseWithoutPivoting) {
  double a[4] = {2, 0.5, 4, 5}, work[2] = {-1, -1};
  const nuo_int n = 2, lwork = 2;
  nuo_int info;
  nuo_lapack_dgetri_nopiv_small(&n, a, &n, work, &lwork, &info);
  EXPECT_EQ(info, 0);
  EXPECT_NEAR(a[0], 0.7, 1e-15);
  EXPECT_NEAR(a[1], -0.1, 1e-15);
  EXPECT_NEAR(a[2], -0.4, 1e-15);
  EXPECT_NEAR(a[3], 0.2, 1e-15);
  EXPECT_EQ(work[0], 2.0);
  EXPECT_EQ(work[1], -1.0);
}

// The single complex inverse bodies, modelled from their grouping rules.
std::vector<nuo_complex8> c_body_model(int64_t n, const std::vector<nuo_complex8> &e) {
  using C = nuo_complex8;
  auto neg = [](C v) { return C{-v.real, -v.imag}; };
  auto recip = [](C p) {
    if (std::fabs(p.real) >= std::fabs(p.imag)) {
      const float r = p.imag / p.real, d = p.real + p.imag * r;
      return C{1.0f / d, (-r) / d};
    }
    const float r = p.real / p.imag, d = p.imag + p.real * r;
    return C{r / d, -1.0f / d};
  };
  std::vector<C> V(n * n), X(n * n), r(n);
  for (int64_t k = 0; k < n; ++k) r[k] = recip(e[k + k * n]);
  for (int64_t j = 0; j < n; ++j) {
    V[j + j * n] = r[j];
    for (int64_t i = 0; i < j; ++i) {
      C y = mul(e[i + j * n], r[i]);
      for (int64_t k = i + 1; k < j; ++k) {
        const C t = e[k + j * n], u = V[i + k * n];
        y.real = (y.real + t.real * u.real) - t.imag * u.imag;
        y.imag = (y.imag + t.imag * u.real) + t.real * u.imag;
      }
      V[i + j * n] = mul(y, neg(r[j]));
    }
  }
  for (int64_t i = 0; i < n; ++i) X[i + (n - 1) * n] = V[i + (n - 1) * n];
  for (int64_t j = n - 2; j >= 0; --j)
    for (int64_t i = 0; i < n; ++i) {
      std::vector<C> terms;  // P(k) for k = j+1 .. n-1
      for (int64_t k = j + 1; k < n; ++k) terms.push_back(mul(neg(e[k + j * n]), X[i + k * n]));
      const C p = neg(e[n - 1 + j * n]), x = X[i + (n - 1) * n];
      C acc;
      if (j >= 1 || n == 2) {
        size_t t = 0;
        if (i <= j) {
          acc = V[i + j * n];
        } else {
          acc = terms[t++];
          if (t == terms.size()) {
            X[i + j * n] = acc;
            continue;
          }
        }
        for (; t + 1 < terms.size(); ++t) acc = add(acc, terms[t]);
        acc.real = (acc.real + p.real * x.real) - p.imag * x.imag;
        acc.imag = (acc.imag + p.real * x.imag) + p.imag * x.real;
      } else {
        if (i == 0) {
          const C c = V[0];
          acc.real = (c.real + p.real * x.real) - p.imag * x.imag;
          acc.imag = (c.imag + p.imag * x.real) + p.real * x.imag;
        } else {
          acc = terms.back();
        }
        for (size_t t = 0; t + 1 < terms.size(); ++t) acc = add(acc, terms[t]);
      }
      X[i + j * n] = acc;
    }
  return X;
}

TEST(SmallRulesWorked, SingleComplexInverseBodiesFollowTheirGrouping) {
  std::mt19937_64 g(73);
  for (int64_t n = 1; n <= 6; ++n) {
    for (int rep = 0; rep < 10; ++rep) {
      std::vector<nuo_complex8> a = random_matrix<nuo_complex8>(g, n, n, n, true), work(n);
      const std::vector<nuo_complex8> want = c_body_model(n, a);
      nuo_int info = -1;
      const nuo_int nn = n, lwork = n;
      nuo_lapack_cgetri_nopiv(&nn, a.data(), &nn, work.data(), &lwork, &info);
      EXPECT_EQ(info, 0);
      EXPECT_TRUE(same_bits(a, want)) << "n=" << n;
    }
  }
}

// ---- partial pivoting -------------------------------------------------------------------

TYPED_TEST(SmallRules, PartialPivotingRules) {
  using E = TypeParam;
  nuo_int info;
  std::vector<nuo_int> ipiv(8, -3);
  // Empty shapes: info 0, nothing else.
  for (auto [m, n] : {std::pair<int64_t, int64_t>{0, 3}, {3, 0}, {-1, -1}}) {
    E x = make<E>(7);
    info = 5;
    fam<E>::getf2(m, n, &x, 3, ipiv.data(), &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(ipiv[0], -3);
    EXPECT_TRUE(same_bits(x, make<E>(7)));
  }
  // 1 x 1.
  E x = make<E>(0);
  fam<E>::getf2(1, 1, &x, 1, ipiv.data(), &info);
  EXPECT_EQ(info, 1);
  EXPECT_EQ(ipiv[0], 1);
  x = make<E>(5);
  fam<E>::getf2(1, 1, &x, 1, ipiv.data(), &info);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(same_bits(x, make<E>(5)));
  // Equal magnitudes keep the first row.
  auto a = matrix<E>(2, 2, 2, {1, 2, -1, 3});
  fam<E>::getf2(2, 2, a.data(), 2, ipiv.data(), &info);
  EXPECT_EQ(ipiv[0], 1);
  EXPECT_EQ(ipiv[1], 2);
  EXPECT_TRUE(equals(a[1], -1) && equals(a[3], 5));
  EXPECT_EQ(info, 0);
  // A larger entry below: the rows are exchanged.
  auto b = matrix<E>(2, 2, 2, {0, 1, 2, 3});
  fam<E>::getf2(2, 2, b.data(), 2, ipiv.data(), &info);
  EXPECT_EQ(ipiv[0], 2);
  EXPECT_EQ(ipiv[1], 2);
  EXPECT_TRUE(equals(b[0], 2) && equals(b[2], 3) && equals(b[1], 0) && equals(b[3], 1));
  // A zero first column (orders 3 and 8): info 1, no interchange, later steps go on.
  for (int64_t n : {3, 8}) {
    std::mt19937_64 g(74);
    auto c = random_matrix<E>(g, n, n, n, false);
    for (int64_t i = 0; i < n; ++i) c[i] = make<E>(0);
    fam<E>::getf2(n, n, c.data(), n, ipiv.data(), &info);
    EXPECT_EQ(info, 1);
    EXPECT_EQ(ipiv[0], 1);
    for (int64_t i = 0; i < n; ++i) EXPECT_TRUE(same_bits(c[i], make<E>(0)));
  }
  // Tall and wide shapes.
  std::mt19937_64 g(75);
  auto t = random_matrix<E>(g, 4, 2, 4, false), t0 = t;
  fam<E>::getf2(4, 2, t.data(), 4, ipiv.data(), &info);
  EXPECT_LE(lu_residual(4, 2, t, t0, 4, ipiv.data(), nullptr), 16);
  if (elem<E>::complex) {
    // |re| + |im| decides: 3 + 4i (7) beats -6.
    std::vector<E> col = {make<E>(-6), make<E>(3, 4)};
    fam<E>::getf2(2, 1, col.data(), 2, ipiv.data(), &info);
    EXPECT_EQ(ipiv[0], 2);
    // All magnitudes 1: the first row stays.
    std::vector<E> tie = {make<E>(1), make<E>(-1), make<E>(0, 1)};
    fam<E>::getf2(3, 1, tie.data(), 3, ipiv.data(), &info);
    EXPECT_EQ(ipiv[0], 1);
    // (NaN, 0) as the only entry: not zero.
    E nan = make<E>(std::numeric_limits<double>::quiet_NaN(), 0);
    fam<E>::getf2(1, 1, &nan, 1, ipiv.data(), &info);
    EXPECT_EQ(info, 0);
  }
}

// A pivot whose magnitude equals sfmin divides; just above it multiplies by
// the reciprocal (complex data, where the two differ in their bits).
TEST(SmallRulesWorked, PivotAtSfminTakesTheDivisionBranch) {
  const float sf = slamch("S", 1);
  const double df = dlamch("S", 1);
  std::mt19937_64 g(76);
  int differ_c = 0, differ_z = 0;
  for (int rep = 0; rep < 50; ++rep) {
    for (int above = 0; above < 2; ++above) {
      const float ps = above ? sf * 2.0f : sf;
      // The entry below stays smaller than the pivot (no interchange).
      const nuo_complex8 u = random_value<nuo_complex8>(g, -0.4L, 0.4L);
      nuo_complex8 c[2] = {{ps * 0.625f, ps * 0.375f}, {u.real * ps, u.imag * ps}};
      const nuo_complex8 x = c[1], p = c[0];
      nuo_int ipiv[1], info;
      const nuo_int m = 2, n = 1;
      nuo_lapack_cgetf2_small(&m, &n, c, &m, ipiv, &info);
      const nuo_complex8 by_div = quot(x, p), by_mul = mul(x, recip(p));
      EXPECT_TRUE(same_bits(c[1], above ? by_mul : by_div));
      differ_c += !same_bits(by_div, by_mul);
      const double pd = above ? df * 2.0 : df;
      const nuo_complex16 v = random_value<nuo_complex16>(g, -0.4L, 0.4L);
      nuo_complex16 z[2] = {{pd * 0.625, pd * 0.375}, {v.real * pd, v.imag * pd}};
      const nuo_complex16 zx = z[1];
      nuo_lapack_zgetf2_kernel(&m, &n, z, &m, ipiv, &info);
      const LD pr = pd * 0.625, pi = pd * 0.375, s = 1.0L / (pr * pr + pi * pi);
      const nuo_complex16 zdiv = {static_cast<double>((zx.real * pr + zx.imag * pi) * s),
                                  static_cast<double>((zx.imag * pr - zx.real * pi) * s)};
      const nuo_complex16 rz = {static_cast<double>(pr * s), static_cast<double>(-pi * s)};
      const nuo_complex16 zmul = mul(zx, rz);
      EXPECT_TRUE(same_bits(z[1], above ? zmul : zdiv));
      differ_z += !same_bits(zdiv, zmul);
    }
  }
  EXPECT_GT(differ_c + differ_z, 0);  // the check could tell the branches apart
}

// The real bodies of orders 2 to 4 form their last multiplier by division
// (order 2: exactly a(2,1)/a(1,1)); the loop multiplies by the reciprocal.
TEST(SmallRulesWorked, RealSmallBodiesDivideTheLastMultiplier) {
  std::mt19937_64 g(77);
  int differ = 0;
  for (int rep = 0; rep < 200; ++rep) {
    std::vector<double> a = random_matrix<double>(g, 2, 2, 2, true), y = a;
    const double x = a[1], piv = a[0];
    const nuo_int n = 2;
    nuo_int p1[2], p2[2], info;
    nuo_lapack_dgetf2_kernel(&n, &n, a.data(), &n, p1, &info);
    getf2_loop<double>(2, 2, y.data(), 2, p2, &info);
    EXPECT_EQ(a[1], x / piv);
    EXPECT_EQ(y[1], x * (1.0 / piv));
    differ += a[1] != y[1];
    std::vector<float> f = random_matrix<float>(g, 2, 2, 2, true);
    const float fx = f[1], fp = f[0];
    nuo_lapack_sgetf2_kernel(&n, &n, f.data(), &n, p1, &info);
    EXPECT_EQ(f[1], fx / fp);
  }
  EXPECT_GT(differ, 0);
}

// ---- complete pivoting --------------------------------------------------------------

TYPED_TEST(SmallRules, CompletePivotingRules) {
  using E = TypeParam;
  using R = typename elem<E>::real;
  const R eps = std::is_same_v<R, float> ? slamch("P", 1) : dlamch("P", 1);
  const R smlnum = (std::is_same_v<R, float> ? slamch("S", 1) : dlamch("S", 1)) / eps;
  nuo_int info;
  std::vector<nuo_int> ipiv(6, -4), jpiv(6, -4);
  // n = 0 and negative: nothing.
  for (int64_t n : {0, -2}) {
    E x = make<E>(0);
    info = 7;
    fam<E>::getc2(n, &x, 1, ipiv.data(), jpiv.data(), &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(ipiv[0], -4);
    EXPECT_TRUE(same_bits(x, make<E>(0)));
  }
  // n = 1: the small entry becomes smlnum.
  for (double v : {0.0, -1e-300}) {
    E x = make<E>(std::is_same_v<R, float> ? v * 1e-10 : v);
    fam<E>::getc2(1, &x, 1, ipiv.data(), jpiv.data(), &info);
    EXPECT_EQ(info, 1);
    EXPECT_TRUE(same_bits(x, make<E>(smlnum, 0)));
    EXPECT_EQ(ipiv[0], 1);
    EXPECT_EQ(jpiv[0], 1);
  }
  if (elem<E>::complex) {
    // The modulus decides for n = 1: 0.6*smlnum*(1 + i) is replaced.
    E x = make<E>(0.6L * smlnum, 0.6L * smlnum);
    fam<E>::getc2(1, &x, 1, ipiv.data(), jpiv.data(), &info);
    EXPECT_EQ(info, 1);
    EXPECT_TRUE(same_bits(x, make<E>(smlnum, 0)));
    // |re| + |im| decides for n >= 2: 3 + 4i beats -6.
    std::vector<E> a = {make<E>(-6), make<E>(1), make<E>(3, 4), make<E>(1)};
    fam<E>::getc2(2, a.data(), 2, ipiv.data(), jpiv.data(), &info);
    EXPECT_EQ(ipiv[0], 1);
    EXPECT_EQ(jpiv[0], 2);
  }
  // All ones (n = 2): pivot (2, 2), then A(2,2) = 0 replaced by smin = eps.
  {
    std::vector<E> a(4, make<E>(1));
    fam<E>::getc2(2, a.data(), 2, ipiv.data(), jpiv.data(), &info);
    EXPECT_EQ(ipiv[0], 2);
    EXPECT_EQ(jpiv[0], 2);
    EXPECT_EQ(ipiv[1], 2);
    EXPECT_EQ(jpiv[1], 2);
    EXPECT_EQ(info, 2);
    EXPECT_TRUE(same_bits(a[3], make<E>(eps, 0)));
  }
  // The zero matrix: every step takes (n, n), every pivot becomes smlnum, info n.
  {
    const int64_t n = 4;
    std::vector<E> a(n * n, make<E>(0));
    fam<E>::getc2(n, a.data(), n, ipiv.data(), jpiv.data(), &info);
    EXPECT_EQ(info, n);
    for (int64_t i = 0; i < n; ++i) {
      EXPECT_EQ(ipiv[i], n);
      EXPECT_EQ(jpiv[i], n);
      EXPECT_TRUE(same_bits(a[i + i * n], make<E>(smlnum, 0)));
    }
  }
  // smin comes from the whole matrix at step 1.
  {
    const R tiny = std::is_same_v<R, float> ? R(1e-8) : R(1e-20);
    std::vector<E> a = {make<E>(1), make<E>(0), make<E>(0), make<E>(tiny)};
    fam<E>::getc2(2, a.data(), 2, ipiv.data(), jpiv.data(), &info);
    EXPECT_EQ(info, 2);
    EXPECT_TRUE(same_bits(a[3], make<E>(eps, 0)));
  }
  // One clearly largest entry at (3, 2).
  {
    std::mt19937_64 g(78);
    auto a = random_matrix<E>(g, 4, 4, 4, false);
    a[2 + 1 * 4] = make<E>(50);
    fam<E>::getc2(4, a.data(), 4, ipiv.data(), jpiv.data(), &info);
    EXPECT_EQ(ipiv[0], 3);
    EXPECT_EQ(jpiv[0], 2);
  }
}

// A search block of NaNs only: the diagonal entry is the pivot, nothing outside
// the matrix is touched.
TYPED_TEST(SmallRules, AllNaNBlockTakesTheDiagonal) {
  using E = TypeParam;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int64_t n = 3, lda = 5;
  std::vector<E> a(lda * n + 2, make<E>(-5));
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) a[i + j * lda] = make<E>(nan, nan);
  const auto a0 = a;
  std::vector<nuo_int> ipiv(n + 1, -9), jpiv(n + 1, -9);
  nuo_int info = -1;
  fam<E>::getc2(n, a.data(), lda, ipiv.data(), jpiv.data(), &info);
  EXPECT_EQ(info, 0);
  for (int64_t i = 0; i < n; ++i) {
    EXPECT_EQ(ipiv[i], i + 1);
    EXPECT_EQ(jpiv[i], i + 1);
  }
  EXPECT_EQ(ipiv[n], -9);
  EXPECT_EQ(jpiv[n], -9);
  for (size_t k = 0; k < a.size(); ++k)
    if (static_cast<int64_t>(k % lda) >= n || static_cast<int64_t>(k) >= lda * n) {
      EXPECT_TRUE(same_bits(a[k], a0[k]));
    }
  // A NaN trailing block after a finite first step.
  std::vector<E> b = {make<E>(4), make<E>(1), make<E>(1), make<E>(1), make<E>(nan), make<E>(nan),
                      make<E>(1), make<E>(nan), make<E>(nan)};
  fam<E>::getc2(3, b.data(), 3, ipiv.data(), jpiv.data(), &info);
  EXPECT_EQ(ipiv[0], 1);
  EXPECT_EQ(jpiv[0], 1);
  EXPECT_EQ(ipiv[1], 2);
  EXPECT_EQ(jpiv[1], 2);
}

}  // namespace
