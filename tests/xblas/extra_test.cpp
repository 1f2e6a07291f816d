// The double-double operations and what extra precision buys: the worked
// examples of cancelling sums (against exact values), random ill-conditioned
// dot products against __float128 sums, and the rules on NaN and infinity
// that differ between the routines' paths.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "harness.h"
#include "xblas/dd.h"

using namespace xbt;

namespace {

double bits_equal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(DoubleDouble, OperationExamples) {
  const nuo_xblas_dd p = nuo_xblas_dd_two_prod(1 + 0x1p-30, 1 + 0x1p-30);
  EXPECT_EQ(p.head, 1 + 0x1p-29);
  EXPECT_EQ(p.tail, 0x1p-60);
  nuo_xblas_dd s{0, 0};
  for (double v : {1e16, 1.0, -1e16}) s = nuo_xblas_dd_add(s, {v, 0});
  EXPECT_EQ(s.head, 1.0);
  EXPECT_EQ(s.tail, 0.0);
  EXPECT_EQ((1e16 + 1.0) + -1e16, 0.0);
  const nuo_xblas_dd m = nuo_xblas_dd_mul_d({1, 0x1p-60}, 3);
  EXPECT_EQ(m.head, 3.0);
  EXPECT_EQ(m.tail, 3 * 0x1p-60);
  double hi, lo;
  nuo_xblas_dd_split(0x1p1000, &hi, &lo);
  EXPECT_TRUE(std::isnan(hi) && std::isnan(lo));
  nuo_xblas_dd_split(0x1p996, &hi, &lo);
  EXPECT_EQ(hi, 0x1p996);
  EXPECT_EQ(lo, 0.0);
  // Symmetric addition, on random operands.
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int k = 0; k < 1000; ++k) {
    const nuo_xblas_dd x = nuo_xblas_dd_two_prod(u(rng), u(rng)), y = nuo_xblas_dd_two_prod(u(rng), 1e8 * u(rng));
    const nuo_xblas_dd a = nuo_xblas_dd_add(x, y), b = nuo_xblas_dd_add(y, x);
    ASSERT_TRUE(bits_equal(a.head, b.head) && bits_equal(a.tail, b.tail));
  }
  // Complex products: exact parts of small integers; the single-complex form
  // turns an infinite partial product into NaN.
  const nuo_xblas_zdd z = nuo_xblas_zdd_mul_zz({3, 4}, {5, -2});
  EXPECT_EQ(z.re.head, 23.0);
  EXPECT_EQ(z.im.head, 14.0);
  const nuo_xblas_zdd c = nuo_xblas_zdd_mul_cc({INFINITY, 1}, {2, 0});
  EXPECT_TRUE(std::isnan(c.re.head));
}

// One call of routine `name` on data given as doubles.
const Routine &find(const std::string &name) {
  for (const Routine &r : routines())
    if (r.name == name) return r;
  throw std::runtime_error(name);
}
std::vector<double> run(const std::string &name, Call c, Arr d) {
  find(name).call(c, d);
  return d.y;
}
Call gem(int64_t m, int64_t n, int prec) { return {102, 111, m, n, 0, 0, m, 1, 1, {1, 0}, {0, 0}, prec}; }

TEST(ExtraPrecision, CancellingGeneralSums) {
  // Row (1, 1, 1) times (2^60, 1, -2^60): 1 exactly in extra precision.
  Arr d{{1, 1, 1}, {0x1p60, 1, -0x1p60}, {0, 0, 0}, {5}};
  EXPECT_EQ(run("BLAS_dgemv_x", gem(1, 3, 214), d)[0], 1.0);
  EXPECT_EQ(run("BLAS_dgemv_x", gem(1, 3, 212), d)[0], 0.0);
  EXPECT_EQ(run("BLAS_dgemv2_x", gem(1, 3, 214), d)[0], 1.0);
  EXPECT_EQ(run("BLAS_dgemv2_x", gem(1, 3, 212), d)[0], 0.0);
  // Single data: float accumulation loses the 1, every wider mode keeps it.
  Arr s{{1, 1, 1}, {0x1p40, 1, -0x1p40}, {0, 0, 0}, {5}};
  EXPECT_EQ(run("BLAS_sgemv_x", gem(1, 3, 211), s)[0], 0.0);
  for (int prec : {212, 213, 214}) EXPECT_EQ(run("BLAS_sgemv_x", gem(1, 3, prec), s)[0], 1.0);
  // Head and tail: the tail sum survives until y is added.
  Call c = gem(1, 2, 214);
  c.beta = {1, 0};
  Arr t{{1, 1}, {1, 1}, {0x1p-60, 0x1p-60}, {-2}};
  EXPECT_EQ(run("BLAS_dgemv2_x", c, t)[0], 0x1p-59);
  c.prec = 212;
  EXPECT_EQ(run("BLAS_dgemv2_x", c, t)[0], 0.0);
  // alpha multiplies the two sums separately.
  Call a = gem(1, 1, 212);
  a.alpha = {1 + 0x1p-52, 0};
  Arr one{{1}, {1}, {0x1p-53}, {3}};
  EXPECT_EQ(run("BLAS_dgemv2_x", a, one)[0], 1 + 0x1p-51);
  Call b = {102, 111, 1, 1, 0, 0, 1, 1, 1, {1 + 0x1p-52, 0}, {0, 0}, 212};
  EXPECT_EQ(run("BLAS_dgbmv2_x", b, one)[0], 1 + 0x1p-51);
}

TEST(ExtraPrecision, CancellingSymmetricAndHermitianSums) {
  // Complex symmetric, row 0 = (1e16, 1, -1e16), column-major upper.
  std::vector<double> a(18, 0.0);
  a[0] = 1e16, a[2 * 3] = 1, a[2 * 6] = -1e16;
  Arr d{a, {1, 0, 1, 0, 1, 0}, {}, std::vector<double>(6, 9.0)};
  Call c{102, 121, 0, 3, 0, 0, 3, 1, 1, {1, 0}, {0, 0}, 214};
  EXPECT_TRUE(same_arrays(run("BLAS_zsymv_x", c, d), {1, 0, 1, 0, -1e16, 0}));
  for (int prec : {211, 212, 213}) {
    c.prec = prec;
    EXPECT_TRUE(same_arrays(run("BLAS_zsymv_x", c, d), {0, 0, 1, 0, -1e16, 0}));
  }
  // Hermitian single complex: diagonal 2^-30 beside 2^30 and -2^30.
  std::vector<double> h(18, 0.0);
  h[0] = 0x1p-30, h[2 * 3] = 0x1p30, h[2 * 6] = -0x1p30;
  Arr e{h, {1, 0, 1, 0, 1, 0}, {}, std::vector<double>(6, 9.0)};
  Call hc{102, 121, 0, 3, 0, 0, 3, 1, 1, {1, 0}, {0, 0}, 214};
  EXPECT_EQ(run("BLAS_chemv_x", hc, e)[0], 0x1p-30);
  for (int prec : {211, 212}) {
    hc.prec = prec;
    EXPECT_EQ(run("BLAS_chemv_x", hc, e)[0], 0.0);
  }
  // Hermitian head and tail: n = 2, A = [[1, -1], [., 1]], head (1, 1), tail (2^-40, 0).
  Arr f{{1, 0, 0, 0, -1, 0, 1, 0}, {1, 0, 1, 0}, {0x1p-40, 0, 0, 0}, {4, 4, 4, 4}};
  for (int prec : {211, 212, 214}) {
    Call c2{102, 121, 0, 2, 0, 0, 2, 1, 1, {1, 0}, {0, 0}, prec};
    EXPECT_TRUE(same_arrays(run("BLAS_chemv2_x", c2, f), {0x1p-40, 0, -0x1p-40, 0}));
  }
  // Double complex Hermitian: A(0,0) = 2 + 5i (imaginary part ignored), A(0,1) = i, A(1,1) = 3.
  Arr g{{2, 5, 0, 0, 0, 1, 3, 0}, {1, 0, 1, 0}, {}, {0, 0, 0, 0}};
  Call gz{102, 121, 0, 2, 0, 0, 2, 1, 1, {1, 0}, {0, 0}, 212};
  EXPECT_TRUE(same_arrays(run("BLAS_zhemv_x", gz, g), {2, 1, 3, -1}));
}

// Random ill-conditioned dot products: terms that nearly cancel, summed
// exactly in __float128 (every product of doubles is exact there).
TEST(ExtraPrecision, IllConditionedDotsAgainstQuadSums) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 4 + trial % 29;
    std::vector<double> a(n), x(n);
    for (int j = 0; j < n; ++j) a[j] = std::ldexp(u(rng), static_cast<int>(rng() % 60)), x[j] = u(rng);
    // Make the last term cancel most of the rest.
    __float128 partial = 0;
    for (int j = 0; j < n - 1; ++j) partial += static_cast<__float128>(a[j]) * x[j];
    x[n - 1] = 1.0, a[n - 1] = -static_cast<double>(partial);
    __float128 exact = 0, mag = 0;
    for (int j = 0; j < n; ++j) {
      const __float128 t = static_cast<__float128>(a[j]) * x[j];
      exact += t;
      mag += t < 0 ? -t : t;
    }
    Arr d{a, x, std::vector<double>(n, 0.0), {0}};
    Call c{101, 111, 1, n, 0, 0, n, 1, 1, {1, 0}, {0, 0}, 214};
    const double got = run("BLAS_dgemv_x", c, d)[0];
    const double want = static_cast<double>(exact);
    const double err = std::fabs(static_cast<double>(static_cast<__float128>(got) - exact));
    EXPECT_LE(err, std::fabs(want) * 0x1p-52 + static_cast<double>(mag) * 0x1p-100) << trial;
  }
}

TEST(NanRules, BetaZeroAndAlphaOnePaths) {
  const double nan = std::nan("");
  // General: beta = 0 overwrites y without reading it, in every type.
  for (const char *name : {"BLAS_sgemv_x", "BLAS_dgemv_x", "BLAS_cgemv_x", "BLAS_zgemv_x"}) {
    const Routine &r = find(name);
    Arr d{{2, 0}, {3, 0}, {}, {nan, nan}};
    Call c{102, 111, 1, 1, 0, 0, 1, 1, 1, {1, 0}, {0, 0}, 214};
    r.call(c, d);
    EXPECT_EQ(d.y[0], 6.0) << name;
  }
  // Band: no beta = 0 shortcut, the NaN survives.
  for (const char *name : {"BLAS_dgbmv_x", "BLAS_zgbmv2_x"}) {
    Arr d{{2, 0}, {3, 0}, {0, 0}, {nan, nan}};
    Call c{102, 111, 1, 1, 0, 0, 1, 1, 1, {1, 0}, {0, 0}, 212};
    find(name).call(c, d);
    EXPECT_TRUE(std::isnan(d.y[0])) << name;
  }
  // Symmetric and Hermitian: alpha = 1, beta = 0 does not read y; alpha = 2
  // does, and the head-and-tail forms always do.
  for (const char *name : {"BLAS_dsymv_x", "BLAS_csymv_x", "BLAS_chemv_x", "BLAS_zhemv_x", "BLAS_dsymv2_x",
                           "BLAS_chemv2_x"}) {
    const Routine &r = find(name);
    for (double alpha : {1.0, 2.0}) {
      Arr d{{2, 0}, {3, 0}, {0, 0}, {nan, nan}};
      Call c{102, 121, 0, 1, 0, 0, 1, 1, 1, {alpha, 0}, {0, 0}, 214};
      r.call(c, d);
      const bool keeps_nan = alpha != 1.0 || r.two;
      EXPECT_EQ(std::isnan(d.y[0]), keeps_nan) << name << " alpha " << alpha;
    }
  }
  // alpha = 0, beta = 0 in symv: y*0, so an infinity becomes NaN and -5 becomes -0.
  Arr d{{1}, {1}, {}, {INFINITY, -5.0}};
  Call c{102, 121, 0, 2, 0, 0, 2, 1, 1, {0, 0}, {0, 0}, 212};
  d.a.assign(4, 1.0), d.xh.assign(2, 1.0);
  find("BLAS_dsymv_x").call(c, d);
  EXPECT_TRUE(std::isnan(d.y[0]));
  EXPECT_TRUE(bits_equal(d.y[1], -0.0));
}

TEST(NanRules, InfinitiesAndHugeValuesInExtraMode) {
  // |a| >= 2^997 - 2^970: the split overflows and extra precision gives NaN.
  Arr d{{0x1p1000}, {0x1p-100}, {}, {0}};
  EXPECT_TRUE(std::isnan(run("BLAS_dgemv_x", gem(1, 1, 214), d)[0]));
  EXPECT_EQ(run("BLAS_dgemv_x", gem(1, 1, 212), d)[0], 0x1p900);
  Arr ok{{0x1p996}, {0x1p-100}, {}, {0}};
  EXPECT_EQ(run("BLAS_dgemv_x", gem(1, 1, 214), ok)[0], 0x1p896);
  // Single complex symmetric, alpha = 0, beta = 2, y = (inf, 1): the TwoSum
  // error term of an infinity is NaN in extra mode.
  Arr s{{1, 0}, {1, 0}, {}, {INFINITY, 1}};
  Call c{102, 121, 0, 1, 0, 0, 1, 1, 1, {0, 0}, {2, 0}, 214};
  EXPECT_TRUE(std::isnan(run("BLAS_csymv_x", c, s)[0]));
  c.prec = 212;
  EXPECT_EQ(run("BLAS_csymv_x", c, s)[0], INFINITY);
  // Complex alpha = (1, 0) skips the multiplication: an infinite imaginary
  // sum leaves the real part finite.
  Arr z{{1e308, 1e308, -1e308, 1e308}, {1, 0, 1, 0}, {0, 0, 0, 0}, {0, 0}};
  Call g{101, 111, 1, 2, 0, 0, 2, 1, 1, {1, 0}, {0, 0}, 212};
  for (const char *name : {"BLAS_zgemv_x", "BLAS_zgemv2_x"}) {
    const auto y = run(name, g, z);
    EXPECT_EQ(y[0], 0.0) << name;
    EXPECT_EQ(y[1], INFINITY) << name;
  }
}

}  // namespace
