// The conventions layer shared by the sparse kernels: the beta rule, the
// pre-scale and scaled-axpy runs, sign-bit conjugation and negation, the
// vector complex product, the quotient in double and CSR row access.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sparse/common/sparse_common.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;
namespace sp = nuo::sparse;

sp::cf S(c8 a) { return {a.re, a.im}; }
c8 U(sp::cf a) { return {a.re, a.im}; }

TEST(SparseCommon, BetaRule) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(sp::beta_is_zero({0.0f, 0.0f}));
  EXPECT_TRUE(sp::beta_is_zero({-0.0f, 0.0f}));
  EXPECT_TRUE(sp::beta_is_zero({0.0f, -0.0f}));
  EXPECT_FALSE(sp::beta_is_zero({0.0f, nan}));
  EXPECT_FALSE(sp::beta_is_zero({nan, 0.0f}));
  EXPECT_FALSE(sp::beta_is_zero({1e-45f, 0.0f}));
  for (int64_t n = 0; n <= 19; ++n) {
    // (-0, 0): zeros without reading, also over NaN and infinity.
    std::vector<sp::cf> y(n + 1, sp::cf{nan, std::numeric_limits<float>::infinity()});
    sp::prescale(n, {-0.0f, 0.0f}, y.data());
    for (int64_t i = 0; i < n; ++i) EXPECT_TRUE(same_bits(U(y[i]), c8{0, 0}));
    EXPECT_TRUE(std::isnan(y[n].re));  // one past the count untouched
    // (0, NaN) multiplies: NaN everywhere.
    std::vector<sp::cf> z(n + 1, sp::cf{1, 2});
    sp::prescale(n, {0.0f, nan}, z.data());
    for (int64_t i = 0; i < n; ++i) EXPECT_TRUE(std::isnan(z[i].re) && std::isnan(z[i].im));
    EXPECT_TRUE(same_bits(U(z[n]), c8{1, 2}));
    // Any other beta: the full product for every element (one included).
    std::mt19937_64 g(n);
    std::vector<c8> w(n + 1);
    for (auto &e : w) e = value<c8>(g);
    for (c8 beta : {c8{1, 0}, c8{0.3f, -1.7f}}) {
      std::vector<sp::cf> v;
      for (auto e : w) v.push_back(S(e));
      sp::prescale(n, S(beta), v.data());
      for (int64_t i = 0; i <= n; ++i) EXPECT_TRUE(same_bits(U(v[i]), i < n ? beta * w[i] : w[i])) << n << " " << i;
    }
  }
  // beta = 1 is a true product: a NaN imaginary part of y reaches the real part.
  // (The barriers keep the compiler from folding the constant data.)
  std::vector<sp::cf> y = {{1, nan}};
  asm volatile("" : : "r"(y.data()) : "memory");
  sp::prescale(1, {1, 0}, y.data());
  asm volatile("" : : "r"(y.data()) : "memory");
  EXPECT_TRUE(std::isnan(y[0].re));
}

TEST(SparseCommon, ConjugationAndNegationFlipSignBits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const c8 vals[] = {{3, 0.0f}, {3, -0.0f}, {-1, 2}, {0, nan}, {nan, -nan}};
  for (c8 a : vals) {
    sp::cf b = sp::sconj(S(a));
    uint32_t ai, bi, ar, br;
    std::memcpy(&ai, &a.im, 4);
    std::memcpy(&bi, &b.im, 4);
    std::memcpy(&ar, &a.re, 4);
    std::memcpy(&br, &b.re, 4);
    EXPECT_EQ(bi, ai ^ 0x80000000u);
    EXPECT_EQ(br, ar);
    // The vector form on two values.
    alignas(16) sp::cf two[2] = {S(a), S(a)};
    sp::st2(two, sp::vconj(sp::ld2(two)));
    EXPECT_TRUE(same_bits(U(two[0]), U(b)) && same_bits(U(two[1]), U(b)));
    sp::st2(two, sp::vneg(sp::ld2(two)));
    const sp::cf n = sp::sneg(b);
    EXPECT_TRUE(same_bits(U(two[0]), U(n)));
  }
  // conj((a, +0)) = (a, -0).
  const sp::cf z = sp::sconj({5, 0.0f});
  EXPECT_TRUE(std::signbit(z.im));
}

TEST(SparseCommon, VectorProductHasTheScalarRounding) {
  // Factors whose products round: parts near 2^24 + 1 and with full mantissas.
  std::mt19937_64 g(1);
  for (int t = 0; t < 200; ++t) {
    c8 a = value<c8>(g), b = value<c8>(g);
    if (t % 4 == 0) a.re = static_cast<float>(k2p24p1) * 0.5f;
    alignas(16) sp::cf pa[2] = {S(a), S(b)}, pb[2] = {S(b), S(a)}, out[2];
    sp::st2(out, sp::mul(sp::ld2(pa), sp::ld2(pb)));
    EXPECT_TRUE(same_bits(U(out[0]), a * b));
    EXPECT_TRUE(same_bits(U(out[1]), b * a));
    const sp::split s(S(a));
    sp::st2(out, sp::mul(s, sp::ld2(pb)));
    EXPECT_TRUE(same_bits(U(out[0]), a * b));
    EXPECT_TRUE(same_bits(U(out[1]), a * a));
  }
}

TEST(SparseCommon, AxpyRunsFormTheProductFirst) {
  std::mt19937_64 g(2);
  const c8 alpha{1.0f / 3, -2.0f / 7};
  for (int64_t n = 0; n <= 19; ++n)
    for (int64_t s : {1, 3}) {
      std::vector<c8> x(n * s + 1), y(n * s + 1);
      for (auto &e : x) e = value<c8>(g);
      for (auto &e : y) e = value<c8>(g);
      auto want = y;
      for (int64_t i = 0; i < n; ++i) want[i * s] = want[i * s] + alpha * x[i * s];
      sp::axpy_run(n, sp::split(S(alpha)), reinterpret_cast<const sp::cf *>(x.data()), s,
                   reinterpret_cast<sp::cf *>(y.data()), s);
      EXPECT_TRUE(bits_equal(y, want)) << n << " " << s;
    }
}

TEST(SparseCommon, QuotientInDoubleRoundedOnce) {
  std::mt19937_64 g(3);
  for (int t = 0; t < 200; ++t) {
    const c8 u = value<c8>(g), d = value<c8>(g);
    const sp::cf q = sp::cdiv(S(u), S(d));
    const long double den = (long double)d.re * d.re + (long double)d.im * d.im;
    const long double qr = ((long double)u.re * d.re + (long double)u.im * d.im) / den;
    const long double qi = ((long double)u.im * d.re - (long double)u.re * d.im) / den;
    // Double keeps every product of singles exactly; rounding the double
    // quotient to single once gives the correctly rounded value, except in
    // rare double-rounding ties.
    EXPECT_NEAR(q.re, static_cast<float>(qr), std::abs(static_cast<float>(qr)) * 1.2e-7);
    EXPECT_NEAR(q.im, static_cast<float>(qi), std::abs(static_cast<float>(qi)) * 1.2e-7);
  }
  // A zero divisor is not detected.
  const sp::cf z = sp::cdiv({1, 1}, {0, 0});
  EXPECT_FALSE(std::isfinite(z.re));
}

TEST(SparseCommon, CsrRowsRelativeToTheFirstPointer) {
  // Rows 0..2 with pointers counted from 1 and a gap after row 0; row 1 empty.
  const int64_t pntrb[] = {1, 5, 5}, pntre[] = {3, 4, 7};
  const sp::csr_rows rows(pntrb, pntre);
  EXPECT_EQ(rows.begin(0), 0);
  EXPECT_EQ(rows.end(0), 2);
  EXPECT_LE(rows.end(1), rows.begin(1));
  EXPECT_EQ(rows.begin(2), 4);
  EXPECT_EQ(rows.end(2), 6);
}

}  // namespace
