// Sums of magnitudes against emulations of their schemes; Euclidean norms
// against the scaled one-pass emulation, long-double values and the special
// values (overflow, underflow, infinities, NaN).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "blas/level1/l1_test_util.h"
#include "nuo/nuo_blas1.h"

using namespace l1test;

namespace {

// Checks the sum-of-magnitudes and Euclidean-norm routines against small references, mostly bit
// for bit. Float addition is not associative, so each reference sum repeats a fixed grouping over
// a vector of values that are already absolute. The run_real and run_complex drivers build that
// vector from the same random data the routine reads, and pick the unit-stride or the strided
// reference from the increment. Norms are held against scaled_norm, a long double sum and
// hand-picked special values.
const int64_t kSizes[] = {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 35, 63, 64, 65, 130};
const int64_t kIncs[] = {-2, -1, 0, 1, 3};

// Adds strictly left to right in one accumulator. It is the reference for strided real sums and
// for short inputs of c8.
template <class T>
T running(const std::vector<T> &t) {
  T s = 0;
  for (T v : t) s += v;
  return s;
}
// F32 (block 32, sixteen sums) and D16 (block 16, eight sums).
float f32(const std::vector<float> &t) {
  const size_t n = t.size();
  float p[16] = {};
  size_t e = 0;
  // Integer division keeps whole blocks only. For n = 35 this loop takes 32 terms, the next one
  // takes none because 35 / 4 * 4 is also 32, and the last three are added to s one at a time.
  for (; e < n / 32 * 32; ++e) p[e % 16] += t[e];
  for (; e < n / 4 * 4; ++e) p[e % 4] += t[e];
  float v[4];
  // The folding order is part of the expected result: another grouping of the sixteen sums may
  // round differently and fail the bit comparison.
  for (int l = 0; l < 4; ++l) v[l] = (p[l] + p[4 + l]) + (p[8 + l] + p[12 + l]);
  float s = (v[0] + v[1]) + (v[2] + v[3]);
  for (; e < n; ++e) s += t[e];
  return s;
}
// Leftover pairs continue in p[0] and p[1], before the sums are folded. For n = 35, 32 terms go
// through the blocks, two through the pair loop, and the last is added to the folded sum.
double d16(const std::vector<double> &t) {
  const size_t n = t.size();
  double p[8] = {};
  size_t e = 0;
  for (; e < n / 16 * 16; ++e) p[e % 8] += t[e];
  for (; e < n / 2 * 2; ++e) p[e % 2] += t[e];
  double s = ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7]));
  if (e < n) s += t[e];
  return s;
}
// Unlike f32, the leftovers skip the partial sums: for n = 15, eight terms fill p and the other
// seven are added to the folded s in order.
float c8(const std::vector<float> &t) {
  const size_t n = t.size();
  if (n < 8) return running(t);
  float p[8] = {};
  size_t e = 0;
  for (; e < n / 8 * 8; ++e) p[e % 8] += t[e];
  float s = ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
  for (; e < n; ++e) s += t[e];
  return s;
}
double z8(const std::vector<double> &t) {
  const size_t n = t.size();
  double s = 0;
  size_t e = 0;
  if (n >= 8) {
    double p[8] = {};
    for (; e < n / 8 * 8; ++e) p[e % 8] += t[e];
    s = ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7]));
  }
  // The folded sum seeds q[0], so leftover pairs build on it. For n = 15, e starts at 8 and
  // pairs_end is 14: terms 8, 10 and 12 join q[0], terms 9, 11 and 13 join q[1], and term 14 is
  // added last. With n below 8, s is 0 and the whole sum is formed here.
  double q[2] = {s, 0};
  const size_t r = n - e, pairs_end = e + r / 2 * 2;
  for (size_t k = 0; e < pairs_end; ++e, ++k) q[k % 2] += t[e];
  s = q[0] + q[1];
  if (e < n) s += t[e];
  return s;
}

template <class T, class Fn, class Unit, class Strided>
void run_real(Fn asum, Unit unit_sum, Strided strided_sum) {
  for (int64_t n : kSizes)
    for (int64_t inc : kIncs) {
      auto x = random_values<T>(span(n, inc), 80 + n);
      std::vector<T> t(n);
      for (int64_t e = 0; e < n; ++e) t[e] = std::fabs(x[at(e, n, inc)]);
      const T want = inc == 1 ? unit_sum(t) : strided_sum(t);
      // Unit stride is tried at each element-sized shift below 16 bytes, four for float and two
      // for double; other strides run once, unshifted.
      for (size_t sx = 0; sx < (inc == 1 ? 16 : 1); sx += sizeof(T)) {
        Shifted<T> xb(x.size(), sx);
        std::memcpy(xb.p, x.data(), x.size() * sizeof(T));
        const T got = asum(&n, xb.p, &inc);
        ASSERT_TRUE(same_bits(got, want)) << got << " vs " << want << " n=" << n << " inc=" << inc;
      }
    }
}

TEST(Asum, RealSchemesPerPath) {
  run_real<float>(sasum, f32, running<float>);
  run_real<double>(dasum_, d16, running<double>);
}

template <class C, class R, class Fn, class Unit, class Strided>
void run_complex(Fn asum, Unit unit_sum, Strided strided_sum) {
  for (int64_t n : kSizes)
    for (int64_t inc : kIncs) {
      auto x = random_values<R>(2 * span(n, inc), 90 + n);
      R want;
      if (inc == 1) {
        // At unit stride the real and imaginary parts are 2n separate terms. The strided branch
        // first rounds the sum of both magnitudes of an element and then adds that as one term, so
        // the two can differ in the last bits.
        std::vector<R> t(2 * n);
        for (int64_t e = 0; e < 2 * n; ++e) t[e] = std::fabs(x[e]);
        want = unit_sum(t);
      } else {
        std::vector<R> t(n);
        for (int64_t e = 0; e < n; ++e) t[e] = std::fabs(x[2 * at(e, n, inc)]) + std::fabs(x[2 * at(e, n, inc) + 1]);
        want = strided_sum(t);
      }
      const R got = asum(&n, reinterpret_cast<const C *>(x.data()), &inc);
      ASSERT_TRUE(same_bits(got, want)) << got << " vs " << want << " n=" << n << " inc=" << inc;
    }
}

TEST(Asum, ComplexSchemesPerPath) {
  run_complex<nuo_complex8, float>(scasum, f32, c8);
  run_complex<nuo_complex16, double>(dzasum, d16, z8);
}

TEST(Asum, MagnitudesClearTheSignBit) {
  const float x[3] = {-0.0f, -1, 2};
  nuo_int n = 3, one = 1, zero = 0;
  EXPECT_EQ(sasum(&n, x, &one), 3.0f);
  // Only x[0] = -0.0f is read here. An equality test could not tell -0 from +0, hence the check of
  // the sign bit.
  EXPECT_FALSE(std::signbit(sasum(&one, x, &one)));
  const double d[4] = {1, std::nan(""), 2, 3};
  nuo_int four = 4;
  EXPECT_TRUE(std::isnan(dasum(&four, d, &one)));
  EXPECT_EQ(dasum(&zero, d, &one), 0.0);
  EXPECT_EQ(dzasum(&zero, reinterpret_cast<const nuo_complex16 *>(d), &one), 0.0);
}

// ---- norms ----------------------------------------------------------------------------

double scaled_norm(const std::vector<double> &v) {
  // Once a nonzero value is seen, scale is the largest magnitude so far and scale * scale * ssq
  // stands for the sum of squares, so large values are never squared directly. For {3, 4}: scale 3
  // and ssq 1, then r = 0.75, ssq = 1.5625 and scale 4, giving 4 * 1.25 = 5.
  double scale = 0, ssq = 1;
  for (double x : v) {
    // Without this skip a leading zero would compute 0 / 0. An all-zero vector leaves scale at 0
    // and returns 0.
    if (x == 0) continue;
    const double a = std::fabs(x);
    if (a > scale) {
      const double r = scale / a;
      ssq = (ssq * r) * r + 1;
      scale = a;
    } else {
      const double r = a / scale;
      ssq = ssq + r * r;
    }
  }
  return scale * std::sqrt(ssq);
}

TEST(Nrm2, DoubleFollowsTheScaledOnePassAlgorithm) {
  for (int64_t n : kSizes)
    for (int64_t inc : kIncs) {
      auto x = random_values<double>(2 * span(n, inc), 100 + n);
      // The norms are expected to walk forward from x[0] for either sign of the increment, so the
      // reference uses its magnitude.
      const int64_t step = inc < 0 ? -inc : inc;
      std::vector<double> v, vz;
      long double exact = 0;
      for (int64_t i = 0; i < n; ++i) {
        v.push_back(x[i * step]);
        vz.push_back(x[2 * i * step]);
        vz.push_back(x[2 * i * step + 1]);
        exact += static_cast<long double>(x[i * step]) * x[i * step];
      }
      const double want = n == 1 ? std::fabs(x[0]) : scaled_norm(v);
      EXPECT_TRUE(same_bits(dnrm2(&n, x.data(), &inc), want)) << n << " " << inc;
      EXPECT_TRUE(same_bits(dznrm2(&n, reinterpret_cast<const nuo_complex16 *>(x.data()), &inc), scaled_norm(vz)));
      // The bit comparison only shows agreement with the same algorithm; the long double sum
      // checks the value independently.
      EXPECT_NEAR(dnrm2(&n, x.data(), &inc), std::sqrt(static_cast<double>(exact)), 1e-14 * std::sqrt((double)exact));
    }
}

TEST(Nrm2, SpecialValuesAndScaling) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  nuo_int one = 1, two = 2, zero = 0, m1 = -1, four = 4;
  auto nrm = [&](std::vector<double> v, nuo_int inc = 1) {
    nuo_int n = static_cast<nuo_int>(v.size());
    return dnrm2(&n, v.data(), &inc);
  };
  EXPECT_EQ(nrm({3, 4}), 5.0);
  EXPECT_EQ(nrm({1e300, 1e300}), 1e300 * std::sqrt(2.0));
  EXPECT_EQ(nrm({1e-300, 1e-300}), 1e-300 * std::sqrt(2.0));
  EXPECT_EQ(nrm({inf, 1}), inf);
  // The second infinity is not greater than scale, so the ratio is inf / inf, which is NaN.
  EXPECT_TRUE(std::isnan(nrm({inf, inf})));
  EXPECT_TRUE(std::isnan(nrm({0, nan})));
  EXPECT_EQ(nrm({0, 0, 0}), 0.0);
  const double x[2] = {-3, 4};
  EXPECT_EQ(dnrm2(&one, x, &zero), 3.0);
  EXPECT_EQ(dnrm2(&one, x, &m1), 3.0);
  EXPECT_EQ(dnrm2(&two, x, &m1), dnrm2(&two, x, &one));
  EXPECT_EQ(dnrm2(&four, x, &zero), scaled_norm({-3, -3, -3, -3}));
  EXPECT_EQ(dnrm2(&zero, x, &one), 0.0);
  const nuo_complex16 z = {3, 4};
  EXPECT_EQ(dznrm2(&one, &z, &one), 5.0);
  EXPECT_EQ(dznrm2(&zero, &z, &one), 0.0);
}

TEST(Nrm2, SingleNormsAreAccurateAndNeverOverflow) {
  const float big = 3e38f, tiny = 1e-44f;
  nuo_int two = 2, one = 1, m2 = -2;
  const float b[2] = {big, big}, t[2] = {tiny, -tiny};
  EXPECT_FLOAT_EQ(snrm2(&two, b, &one), static_cast<float>(big * std::sqrt(2.0)));
  // The square of 1e-44 underflows to zero in float. The tolerance is slightly more than one step
  // between subnormal floats, about 1.4e-45.
  EXPECT_NEAR(snrm2(&two, t, &one), std::sqrt(2.0) * static_cast<double>(tiny), 2e-45);
  for (int64_t n : kSizes) {
    auto x = random_values<float>(4 * n, 110 + n);
    long double exact = 0, exactz = 0;
    for (int64_t i = 0; i < n; ++i) {
      exact += static_cast<long double>(x[2 * i]) * x[2 * i];
      exactz += static_cast<long double>(x[4 * i]) * x[4 * i] + static_cast<long double>(x[4 * i + 1]) * x[4 * i + 1];
    }
    EXPECT_FLOAT_EQ(snrm2(&n, x.data(), &m2), static_cast<float>(std::sqrt(exact)));
    EXPECT_FLOAT_EQ(scnrm2(&n, reinterpret_cast<const nuo_complex8 *>(x.data()), &two),
                    static_cast<float>(std::sqrt(exactz)));
  }
  const float nanv[2] = {1, std::nanf("")};
  EXPECT_TRUE(std::isnan(snrm2(&two, nanv, &one)));
}

}  // namespace
