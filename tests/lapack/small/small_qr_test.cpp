// The small Householder QR: Q*R = A and Q unitary against long double, the
// square bodies and the pointer entries against the general path bit for
// bit, the worked values (3 + 4i, real 1 x 1, a rescaled column, a zero tau
// next to an infinity) and the workspace answers.
#include "lapack/small/geqrf.h"
#include "lapack/small/small_test_util.h"

namespace {

using namespace small_test;

// The pointer entries take every argument by address, so the by-value parameters here give callers
// something addressable. In single complex the pointer entry has no _f77 suffix; the other three
// types have one.
template <class E>
void qr(int64_t m, int64_t n, E *a, int64_t lda, E *tau, E *work, int64_t lwork, nuo_int *info) {
  if constexpr (std::is_same_v<E, float>)
    nuo_lapack_sgeqrf_small_f77(&m, &n, a, &lda, tau, work, &lwork, info);
  else if constexpr (std::is_same_v<E, double>)
    nuo_lapack_dgeqrf_small_f77(&m, &n, a, &lda, tau, work, &lwork, info);
  else if constexpr (std::is_same_v<E, nuo_complex8>)
    nuo_lapack_cgeqrf_small(&m, &n, a, &lda, tau, work, &lwork, info);
  else
    nuo_lapack_zgeqrf_small_f77(&m, &n, a, &lda, tau, work, &lwork, info);
}
// Same argument list as qr, but it reaches the routines that take sizes by value. In single
// complex that is the _body name, since the plain name is already the pointer entry.
template <class E>
void qr_by_value(int64_t m, int64_t n, E *a, int64_t lda, E *tau, E *work, int64_t lwork, nuo_int *info) {
  if constexpr (std::is_same_v<E, float>)
    nuo_lapack_sgeqrf_small(m, n, a, lda, tau, work, lwork, info);
  else if constexpr (std::is_same_v<E, double>)
    nuo_lapack_dgeqrf_small(m, n, a, lda, tau, work, lwork, info);
  else if constexpr (std::is_same_v<E, nuo_complex8>)
    nuo_lapack_cgeqrf_small_body(m, n, a, lda, tau, work, lwork, info);
  else
    nuo_lapack_zgeqrf_small(m, n, a, lda, tau, work, lwork, info);
}

// Q (m x m) from the reflectors, in long double: Q = H(1) ... H(k).
template <class E>
std::vector<CLD> form_q(int64_t m, int64_t n, const std::vector<E> &f, int64_t lda, const std::vector<E> &tau) {
  const int64_t k = std::min(m, n);
  std::vector<CLD> q(m * m, 0);
  for (int64_t i = 0; i < m; ++i) q[i + i * m] = 1;
  // Applying H(k) first and H(1) last to the identity from the left gives the product H(1) ...
  // H(k); a forward loop would build the reverse order.
  for (int64_t i = k - 1; i >= 0; --i) {
    std::vector<CLD> v(m, 0);
    // The leading 1 of v is implied, because f holds R on and above the diagonal. Only entries
    // below the diagonal are read as reflector data.
    v[i] = 1;
    for (int64_t r = i + 1; r < m; ++r) v[r] = ld(f[r + i * lda]);
    const CLD t = ld(tau[i]);
    // q := H(i) q = q - t v (v^H q)
    for (int64_t j = 0; j < m; ++j) {
      // The whole product v^H q for column j must be summed before the column is changed, hence
      // two separate loops over r.
      CLD s = 0;
      for (int64_t r = 0; r < m; ++r) s += std::conj(v[r]) * q[r + j * m];
      for (int64_t r = 0; r < m; ++r) q[r + j * m] -= t * v[r] * s;
    }
  }
  return q;
}

template <class E>
class SmallQr : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(SmallQr, Types);

const int64_t kDims[] = {0, 1, 2, 3, 4, 5, 6, 9};

TYPED_TEST(SmallQr, QTimesREqualsAAndQIsUnitary) {
  using E = TypeParam;
  std::mt19937_64 g(81);
  for (int64_t m : kDims) {
    for (int64_t n : kDims) {
      // Two padding rows per column let padding_untouched catch writes below row m.
      const int64_t lda = m + 2, k = std::min(m, n);
      const std::vector<E> a = random_matrix<E>(g, m, n, lda, false);
      // tau gets one entry more than the k reflectors, preset to -3, so a write past its end shows
      // up.
      std::vector<E> f = a, tau(k + 1, make<E>(-3)), work(std::max<int64_t>(n, 1) + 1, make<E>(-3));
      nuo_int info = -1;
      // A workspace length of 0 is still expected to give info 0, with work(1) reporting max(n,
      // 1).
      qr(m, n, f.data(), lda, tau.data(), work.data(), 0, &info);
      EXPECT_EQ(info, 0);
      EXPECT_TRUE(same_bits(work[0], make<E>(std::max<int64_t>(n, 1))));
      EXPECT_TRUE(same_bits(tau[k], make<E>(-3)));
      EXPECT_TRUE(padding_untouched(m, lda, f, a));
      if (m == 0) continue;
      const std::vector<CLD> q = form_q(m, n, f, lda, tau);
      LD err = 0, orth = 0, amax = 0;
      for (int64_t i = 0; i < m; ++i)
        for (int64_t j = 0; j < n; ++j) {
          CLD s = 0;
          // Row p stops at the diagonal because the entries below it are reflectors, not R, and at
          // m - 1 for wide shapes: with m = 2 and j = 3, p runs over 0 and 1.
          for (int64_t p = 0; p <= std::min(j, m - 1); ++p) s += q[i + p * m] * ld(f[p + j * lda]);
          err = std::max(err, std::abs(s - ld(a[i + j * lda])));
          amax = std::max(amax, std::abs(ld(a[i + j * lda])));
        }
      for (int64_t i = 0; i < m; ++i)
        for (int64_t j = 0; j < m; ++j) {
          CLD s = 0;
          for (int64_t p = 0; p < m; ++p) s += std::conj(q[p + i * m]) * q[p + j * m];
          orth = std::max(orth, std::abs(s - CLD(i == j ? 1 : 0)));
        }
      // The bound grows with the order, 160 eps for m = 9. Taking at least 1 for amax keeps it
      // above zero when n = 0.
      EXPECT_LE(err, 16 * (m + 1) * elem<E>::eps * std::max<LD>(amax, 1)) << m << "x" << n;
      EXPECT_LE(orth, 16 * (m + 1) * elem<E>::eps) << m << "x" << n;
      // R has a real diagonal in the complex members.
      for (int64_t i = 0; i < k; ++i) EXPECT_EQ(ld(f[i + i * lda]).imag(), 0) << m << "x" << n;
    }
  }
}

TYPED_TEST(SmallQr, BodiesAndEntriesGiveTheGeneralPathBits) {
  using E = TypeParam;
  std::mt19937_64 g(82);
  for (int64_t n = 1; n <= 5; ++n) {
    for (int rep = 0; rep < 10; ++rep) {
      const int64_t lda = n + 1;
      std::vector<E> a = random_matrix<E>(g, n, n, lda, false);
      if (rep == 3)
        for (int64_t i = 1; i < n; ++i) a[i] = make<E>(0);  // identity reflector first
      if (rep == 4) a[0] = make<E>(-0.0, 0.0);
      // Three copies of one input: x for the pointer entry, y for the general loop, z for the
      // by-value routine.
      std::vector<E> x = a, y = a, z = a, tx(n), ty(n), tz(n), wx(n), wy(n), wz(n);
      nuo_int info;
      qr(n, n, x.data(), lda, tx.data(), wx.data(), n, &info);
      qr_by_value(n, n, z.data(), lda, tz.data(), wz.data(), n, &info);
      sm::geqrf_loop<I<E>, 0>(n, n, in(y.data()), lda, in(ty.data()), in(wy.data()));
      EXPECT_TRUE(same_bits(x, y) && same_bits(tx, ty) && same_bits(wx[0], wy[0])) << "n=" << n;
      EXPECT_TRUE(same_bits(x, z) && same_bits(tx, tz)) << "n=" << n;
    }
  }
  // Rectangular shapes: pointer entry and by-value routine agree.
  for (auto [m, n] : {std::pair<int64_t, int64_t>{4, 2}, {2, 4}, {9, 6}}) {
    // tau has n entries, more than the two reflectors of the 2 x 4 shape. The vectors start
    // zeroed, so the unused tails compare equal.
    std::vector<E> a = random_matrix<E>(g, m, n, m, false), b = a, t1(n), t2(n), w1(n), w2(n);
    nuo_int info;
    qr(m, n, a.data(), m, t1.data(), w1.data(), 1, &info);
    qr_by_value(m, n, b.data(), m, t2.data(), w2.data(), 1, &info);
    EXPECT_TRUE(same_bits(a, b) && same_bits(t1, t2));
  }
}

TYPED_TEST(SmallQr, QueriesAndEmptyShapes) {
  using E = TypeParam;
  for (auto [m, n, want] : {std::tuple<int64_t, int64_t, int64_t>{3, 7, 7}, {3, 0, 1}, {3, -4, 1}}) {
    // Four entries are far fewer than a 3 x 7 matrix needs, so the query has to answer without
    // reading or writing the matrix.
    E a[4] = {make<E>(1), make<E>(2), make<E>(3), make<E>(4)}, tau[2] = {make<E>(9), make<E>(9)}, work[2];
    nuo_int info = 5;
    qr(m, n, a, 3, tau, work, -1, &info);
    EXPECT_EQ(info, 0);
    EXPECT_TRUE(same_bits(work[0], make<E>(want)));
    EXPECT_TRUE(same_bits(a[0], make<E>(1)) && same_bits(tau[0], make<E>(9)));
  }
  for (auto [m, n] : {std::pair<int64_t, int64_t>{4, 0}, {0, 3}, {-2, -2}}) {
    E tau = make<E>(9), work = make<E>(-1), a = make<E>(5);
    nuo_int info = 5;
    qr(m, n, &a, 4, &tau, &work, 1, &info);
    EXPECT_EQ(info, 0);
    EXPECT_TRUE(same_bits(tau, make<E>(9)) && same_bits(a, make<E>(5)));
    // Negative orders return before work(1) is set, so it keeps -1. The merely empty shapes still
    // report max(n, 1): 1 for 4 x 0 and 3 for 0 x 3.
    EXPECT_TRUE(same_bits(work, m == -2 ? make<E>(-1) : make<E>(std::max<int64_t>(n, 1))));
  }
}

TEST(SmallQrWorked, WorkedValues) {
  // 3 + 4i: beta -5, tau (1.6, 0.8).
  for (int prec = 0; prec < 2; ++prec) {
    nuo_int info;
    if (prec == 0) {
      nuo_complex8 a = {3, 4}, tau, work;
      const nuo_int one = 1;
      // The modulus is 5 and beta takes the opposite sign of the real part, so tau = ((-5 - 3) /
      // -5, -4 / -5) = (1.6, 0.8).
      nuo_lapack_cgeqrf_small(&one, &one, &a, &one, &tau, &work, &one, &info);
      EXPECT_TRUE(same_bits(a, nuo_complex8{-5, 0}));
      EXPECT_NEAR(tau.real, 1.6f, 1e-6f);
      EXPECT_NEAR(tau.imag, 0.8f, 1e-6f);
    } else {
      nuo_complex16 a = {3, 4}, tau, work;
      nuo_lapack_zgeqrf_small(1, 1, &a, 1, &tau, &work, 1, &info);
      EXPECT_TRUE(same_bits(a, nuo_complex16{-5, 0}));
      EXPECT_NEAR(tau.real, 1.6, 1e-15);
      EXPECT_NEAR(tau.imag, 0.8, 1e-15);
      // (-0, 2) with a zero column below: beta -2, tau (1, 1).
      nuo_complex16 b[2] = {{-0.0, 2}, {0, 0}}, t2[1], w2[1];
      // The zero below does not make tau zero here: the imaginary part 2 must still be rotated
      // away to leave a real diagonal.
      nuo_lapack_zgeqrf_small(2, 1, b, 2, t2, w2, 1, &info);
      EXPECT_TRUE(same_bits(b[0], nuo_complex16{-2, 0}));
      EXPECT_TRUE(same_bits(t2[0], nuo_complex16{1, 1}));
    }
  }
  // A real 1 x 1: tau 0, a untouched (also negative).
  double a = -2.5, tau = 7, work = 0;
  nuo_int info;
  // tau and work start at 7 and 0, so the checks below show that both are written.
  nuo_lapack_dgeqrf_small(1, 1, &a, 1, &tau, &work, 1, &info);
  EXPECT_EQ(a, -2.5);
  EXPECT_EQ(tau, 0.0);
  EXPECT_EQ(work, 1.0);
  // A zero column below a negative diagonal keeps it; -0 with nonzero x gives a negative beta.
  double b[9] = {-2, 0, 0, 1, 2, 3, 4, 5, 6}, tb[3], wb[3];
  nuo_lapack_dgeqrf_small(3, 3, b, 3, tb, wb, 3, &info);
  EXPECT_EQ(b[0], -2.0);
  EXPECT_EQ(tb[0], 0.0);
  double c[2] = {-0.0, 1}, tc[1], wc[1];
  nuo_lapack_dgeqrf_small(2, 1, c, 2, tc, wc, 1, &info);
  // Copying the sign bit of -0 would give beta +1; the expected negative value means -0 counts as
  // nonnegative.
  EXPECT_LT(c[0], 0.0);
}

// A first column near 1e-35 (single): one rescaling pass; tau and v are those
// of the column scaled by 1/safmin, and R(1,1) is that beta times safmin.
TEST(SmallQrWorked, TinyColumnIsRescaledOnce) {
  // With the usual single precision constants this is about 2e-31, well above the column norm of
  // about 3.7e-35, so the rescaling branch is taken.
  const float safmin = slamch("S", 1) / slamch("E", 1);
  float a[6] = {1e-35f, 2e-35f, -3e-35f, 1, 2, 3}, tau[2], work[2];
  float s[6];
  // Only the first column is scaled. The second stays as it is, since the reflector does not
  // depend on the scale of the column it comes from.
  for (int i = 0; i < 6; ++i) s[i] = i < 3 ? a[i] * (1.0f / safmin) : a[i];
  nuo_int info;
  nuo_lapack_sgeqrf_small(3, 2, a, 3, tau, work, 2, &info);
  float ts[2], ws[2];
  nuo_lapack_sgeqrf_small(3, 2, s, 3, ts, ws, 2, &info);
  EXPECT_EQ(tau[0], ts[0]);
  EXPECT_EQ(a[1], s[1]);
  EXPECT_EQ(a[2], s[2]);
  // Only beta carries the scale, so it alone is multiplied back; tau and v are ratios and match
  // the scaled run exactly.
  EXPECT_EQ(a[0], s[0] * safmin);
  EXPECT_NEAR(std::fabs(a[0]), std::sqrt(14.0) * 1e-35, 1e-40);
  // The same in single complex.
  nuo_complex8 c[3] = {{1e-35f, 0}, {2e-35f, 1e-35f}, {-3e-35f, 0}}, cs[3], tc, tcs, wc[1];
  for (int i = 0; i < 3; ++i) cs[i] = {c[i].real * (1.0f / safmin), c[i].imag * (1.0f / safmin)};
  const nuo_int m = 3, n = 1, lw = 1;
  nuo_lapack_cgeqrf_small(&m, &n, c, &m, &tc, wc, &lw, &info);
  nuo_lapack_cgeqrf_small(&m, &n, cs, &m, &tcs, wc, &lw, &info);
  EXPECT_TRUE(same_bits(tc, tcs));
  EXPECT_TRUE(same_bits(c[1], cs[1]) && same_bits(c[2], cs[2]));
  EXPECT_EQ(c[0].real, cs[0].real * safmin);
}

// A zero tau followed by an infinity in a trailing column: the update still
// runs and that column turns NaN.
TEST(SmallQrWorked, ZeroTauWithAnInfinityTurnsTheColumnNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  // Column 1 is (2, 0), so tau is 0 and v is (1, 0). For column 2 the product v^H a is infinite,
  // and 0 times infinity is NaN, which reaches both rows. Skipping the update for a zero tau would
  // leave infinity and 1.
  double a[4] = {2, 0, inf, 1}, tau[2], work[2];
  nuo_int info;
  nuo_lapack_dgeqrf_small(2, 2, a, 2, tau, work, 2, &info);
  EXPECT_EQ(tau[0], 0.0);
  EXPECT_TRUE(std::isnan(a[2]) && std::isnan(a[3]));
  nuo_complex16 z[4] = {{2, 0}, {0, 0}, {inf, 0}, {1, 0}}, tz[2], wz[2];
  nuo_lapack_zgeqrf_small(2, 2, z, 2, tz, wz, 2, &info);
  EXPECT_TRUE(std::isnan(z[2].real) && std::isnan(z[3].real));
}

}  // namespace
