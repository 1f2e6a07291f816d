// Plane rotations: the worked Givens examples, reconstruction properties in
// long double, the modified generator's branches (and its termination on
// non-finite weights), and the applications on every path.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "blas/level1/l1_test_util.h"
#include "nuo/nuo_blas1.h"

using namespace l1test;

namespace {

// The generators are checked by putting their outputs back into the equations that define them,
// the appliers by replaying the element formula on copies of the data and comparing whole buffers
// bit for bit. Generators overwrite their inputs, so the tests keep the original values for the
// equations. Where an output or parameter entry must be written, left alone or never read, it is
// first filled with a marker number or NaN that would show a mistake. Random data uses fixed seeds
// and is reproducible.
TEST(Rotg, WorkedExamples) {
  // The fields a and b are the inputs; r and z are what the call leaves in their place.
  struct Case {
    double a, b, r, c, s, z;
  };
  // The values are compared as bits, so the rounded 4.999999999999999 and the signs of the zeros
  // matter. z is s when |a| > |b|, as for (4, 3); otherwise it is 1/c, as for (3, 4), or 1 when c
  // is zero, as for (0, -2).
  const Case cases[] = {
      {0, 0, 0, 1, 0, 0},
      {3, 4, 4.999999999999999, 0.6000000000000001, 0.8000000000000002, 1.6666666666666665},
      {4, 3, 4.999999999999999, 0.8000000000000002, 0.6000000000000001, 0.6000000000000001},
      {0, -2, -2, -0.0, 1, 1},
      {-1, 0, -1, 1, -0.0, -0.0},
  };
  for (const Case &k : cases) {
    double a = k.a, b = k.b, c = 9, s = 9;
    drotg(&a, &b, &c, &s);
    EXPECT_TRUE(same_bits(a, k.r)) << k.a << "," << k.b << ": r=" << a;
    EXPECT_TRUE(same_bits(b, k.z)) << k.a << "," << k.b << ": z=" << b;
    EXPECT_TRUE(same_bits(c, k.c)) << k.a << "," << k.b << ": c=" << c;
    EXPECT_TRUE(same_bits(s, k.s)) << k.a << "," << k.b << ": s=" << s;
  }
  double a = -2, b = 2, c, s;  // |a| = |b|: roe = b, z = 1/c
  drotg(&a, &b, &c, &s);
  // On a tie r takes the sign of b, here positive; following a would make it negative.
  EXPECT_GT(a, 0);
  EXPECT_EQ(b, 1 / c);
}

TEST(Rotg, SingleReconstructsTheVector) {
  auto v = random_values<float>(40, 3);
  for (size_t i = 0; i < v.size(); i += 2) {
    float a = v[i], b = v[i + 1], c, s;
    srotg_(&a, &b, &c, &s);
    // The length comes from v because srotg_ has already replaced a and b.
    const long double r = std::sqrt(static_cast<long double>(v[i]) * v[i] + static_cast<long double>(v[i + 1]) * v[i + 1]);
    EXPECT_NEAR(std::fabs(a), static_cast<double>(r), 4e-7 * r);
    // Applying the rotation to the original pair must give (r, 0). The tolerance is relative to
    // the length, a few float rounding errors wide.
    EXPECT_NEAR(c * v[i] + s * v[i + 1], a, 4e-7 * r);
    EXPECT_NEAR(c * v[i + 1] - s * v[i], 0.0, 4e-7 * r);
  }
}

TEST(Rotg, ComplexBranchesAndReconstruction) {
  nuo_complex8 ca = {0, 0}, s;
  const nuo_complex8 cb = {3, -4};
  float c = 5;
  // With a zero first component the rotation is a plain swap: c = 0, s = 1, and ca takes over cb.
  crotg(&ca, &cb, &c, &s);
  EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(s.real, 1.0f);
  EXPECT_EQ(s.imag, 0.0f);
  EXPECT_EQ(ca.real, 3.0f);
  EXPECT_EQ(ca.imag, -4.0f);
  ca = {1e-30f, -1e-30f};  // both squares underflow: treated as zero
  crotg(&ca, &cb, &c, &s);
  EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(ca.real, 3.0f);
  ca = {2, 1};
  const nuo_complex8 zero = {0, 0};
  crotg(&ca, &zero, &c, &s);
  EXPECT_EQ(s.real, 0.0f);
  EXPECT_EQ(s.imag, 0.0f);
  // Unlike s, which must be exactly zero, c is only required to be close to 1 here.
  EXPECT_NEAR(c, 1.0f, 1e-6f);
  auto v = random_values<double>(80, 4);
  for (size_t i = 0; i < v.size(); i += 4) {
    // Each case takes four reals, two per complex number. After the call a holds r, so the
    // originals are read from v again.
    nuo_complex16 a = {v[i], v[i + 1]}, z;
    const nuo_complex16 b = {v[i + 2], v[i + 3]};
    double cc;
    zrotg(&a, &b, &cc, &z);
    // r = c*ca + s*cb and 0 = c*cb - conj(s)*ca.
    const long double ar = v[i], ai = v[i + 1], br = v[i + 2], bi = v[i + 3];
    const long double rr = cc * ar + (z.real * br - z.imag * bi), ri = cc * ai + (z.real * bi + z.imag * br);
    const long double mag = std::sqrt(ar * ar + ai * ai + br * br + bi * bi);
    EXPECT_NEAR(static_cast<double>(rr), a.real, 1e-15 * mag);
    EXPECT_NEAR(static_cast<double>(ri), a.imag, 1e-15 * mag);
    // The real part of conj(s)*ca is s.real*ar + s.imag*ai; the next check covers the imaginary
    // part, s.real*ai - s.imag*ar.
    EXPECT_NEAR(static_cast<double>(cc * br - (z.real * ar + z.imag * ai)), 0.0, 1e-15 * mag);
    EXPECT_NEAR(static_cast<double>(cc * bi - (z.real * ai - z.imag * ar)), 0.0, 1e-15 * mag);
    // The modulus of r must equal the length of all four input reals.
    EXPECT_NEAR(static_cast<double>(std::sqrt(static_cast<long double>(a.real) * a.real + static_cast<long double>(a.imag) * a.imag)),
                static_cast<double>(mag), 1e-15 * mag);
  }
}

// H of a parameter array, with the implied entries of flags 0 and 1.
void full_h(const double *p, double h[4]) {
  // The matrix is stored by columns: h[0] and h[1] multiply x, h[2] and h[3] multiply y. Flag -2
  // has no form of its own here, so callers must rule it out first.
  if (p[0] < 0) h[0] = p[1], h[1] = p[2], h[2] = p[3], h[3] = p[4];
  else if (p[0] == 0) h[0] = 1, h[1] = p[2], h[2] = p[3], h[3] = 1;
  else h[0] = p[1], h[1] = -1, h[2] = 1, h[3] = p[4];
}

TEST(Rotmg, ZeroesTheSecondComponentAndKeepsTheWeightedNorm) {
  std::mt19937_64 g(5);
  std::uniform_real_distribution<double> u(0.1, 1.0), sx(-3.0, 3.0);
  std::uniform_int_distribution<int> ex2(-200, 200);
  for (int i = 0; i < 200; ++i) {
    // Weights over a wide range so the rescaling loops run.
    const double d1 = std::ldexp(u(g), ex2(g)), d2 = std::ldexp(u(g), ex2(g));
    const double x1 = sx(g), y1 = sx(g);
    // Copies are passed because the call replaces both weights and x, while the checks below need
    // the originals.
    double e1 = d1, e2 = d2, ex = x1, p[5] = {7, 7, 7, 7, 7};
    drotmg(&e1, &e2, &ex, &y1, p);
    // This must stop the test before full_h, which would read flag -2 as a full matrix.
    ASSERT_TRUE(p[0] == -1 || p[0] == 0 || p[0] == 1) << i;
    double h[4];
    full_h(p, h);
    const long double nx = static_cast<long double>(h[0]) * x1 + static_cast<long double>(h[2]) * y1;
    const long double ny = static_cast<long double>(h[1]) * x1 + static_cast<long double>(h[3]) * y1;
    // H applied to (x1, y1) must give (ex, 0). Ratios are used because rescaling can change the
    // size of ex by large factors.
    EXPECT_NEAR(static_cast<double>(nx / ex), 1.0, 1e-14) << i;
    EXPECT_NEAR(static_cast<double>(ny / nx), 0.0, 1e-14) << i;
    // The transformation must keep d1*x*x + d2*y*y, and since the new second component is zero
    // only e1*ex*ex remains.
    const long double before = static_cast<long double>(d1) * x1 * x1 + static_cast<long double>(d2) * y1 * y1;
    const long double after = static_cast<long double>(e1) * ex * ex;
    EXPECT_NEAR(static_cast<double>(after / before), 1.0, 1e-13) << i;
    // The bounds are 1/gam^2 and gam^2 for gam = 4096, the range into which the rescaling loops
    // bring a nonzero weight.
    EXPECT_TRUE(e1 == 0 || (e1 > 0x1p-24 && e1 < 0x1p24)) << e1;
    EXPECT_TRUE(e2 == 0 || (std::fabs(e2) > 0x1p-24 && std::fabs(e2) < 0x1p24)) << e2;
  }
}

TEST(Rotmg, DegenerateBranches) {
  const double nan = std::nan("");
  // d1 < 0: zeroing exit.
  double d1 = -1, d2 = 2, x1 = 3, y1 = 4, p[5] = {nan, nan, nan, nan, nan};
  drotmg(&d1, &d2, &x1, &y1, p);
  EXPECT_EQ(p[0], -1);
  for (int k = 1; k < 5; ++k) EXPECT_EQ(p[k], 0);
  EXPECT_EQ(d1, 0);
  EXPECT_EQ(d2, 0);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(y1, 4);
  // p2 = 0: flag -2, nothing else written.
  for (double yy : {0.0, 1.0}) {
    // The two rounds make the product d2*y1 zero from either side: first y1 = 0 with d2 = 2, then
    // d2 = 0 with y1 = 1.
    d1 = 1, d2 = yy == 0 ? 2 : 0, x1 = 3, y1 = yy;
    double q[5] = {nan, 5, 6, 7, 8};
    drotmg(&d1, &d2, &x1, &y1, q);
    EXPECT_EQ(q[0], -2);
    EXPECT_EQ(q[1], 5);
    EXPECT_EQ(q[4], 8);
    EXPECT_EQ(d1, 1);
    EXPECT_EQ(x1, 3);
  }
  // All ones: flag 1 form, h11 = h22 = 1, param(3..4) untouched.
  d1 = d2 = x1 = y1 = 1;
  double q[5] = {9, 9, 9, 9, 9};
  drotmg(&d1, &d2, &x1, &y1, q);
  EXPECT_EQ(q[0], 1);
  EXPECT_EQ(q[1], 1);
  EXPECT_EQ(q[4], 1);
  EXPECT_EQ(q[2], 9);
  EXPECT_EQ(q[3], 9);
  // Here u = 1 + 1*1 = 2, so both weights become 1/2 and x1 becomes 2.
  EXPECT_EQ(d1, 0.5);
  EXPECT_EQ(d2, 0.5);
  EXPECT_EQ(x1, 2);
  // Flag 0 form whose d2 grows past gamsq: H fixed, flag -1, d2 reduced.
  d1 = 1, d2 = 0x1p30, x1 = 0x1p20, y1 = 1;
  // q1 = 2^40 exceeds q2 = 2^30, which selects the flag 0 form. u is 1 + 2^-10, so d2 stays near
  // 2^30 and one division by 2^24 brings it to about 64. d1 stays near 1 and needs no scaling, so
  // h11 keeps its value of 1.
  double r[5] = {9, 9, 9, 9, 9};
  drotmg(&d1, &d2, &x1, &y1, r);
  EXPECT_EQ(r[0], -1);
  EXPECT_EQ(r[1], 1);  // h11
  EXPECT_EQ(r[4], 4096);  // h22 = 1 * gam
  EXPECT_LT(d2, 0x1p24);
  EXPECT_GT(d2, 0x1p-24);
}

// The rescaling loops end on infinite weights, and a non-positive u in the
// flag 0 form takes the zeroing exit.
TEST(Rotmg, NonFiniteWeightsTerminate) {
  const double inf = std::numeric_limits<double>::infinity();
  // The main point is that these calls return at all, since dividing infinity by gam^2 never
  // brings it into range.
  double d1 = inf, d2 = 1, x1 = 1, y1 = 1, p[5] = {};
  drotmg(&d1, &d2, &x1, &y1, p);  // flag 0 form: |q1| = inf
  EXPECT_EQ(p[0], -1);
  EXPECT_FALSE(std::isfinite(d1));
  d1 = 1, d2 = inf, x1 = 1, y1 = 1;
  drotmg(&d1, &d2, &x1, &y1, p);  // flag 1 form, d1 becomes d2*w
  EXPECT_EQ(p[0], -1);
  EXPECT_FALSE(std::isfinite(d1) && std::isfinite(d2));
  float f1 = 1, f2 = std::numeric_limits<float>::max(), fx = 1e30f, fy = 1e-30f, fp[5] = {};
  srotmg(&f1, &f2, &fx, &fy, fp);  // weights overflow in the update
  EXPECT_EQ(fp[0], -1);
  // u = 1 - h21*h12 <= 0: d2 < 0 with |q2| just below |q1|.
  d1 = 0.6146692333038556, d2 = -1, x1 = 1.8757644698689329, y1 = 1.4706151750070824;  // u rounds to 0
  double q[5] = {};
  drotmg(&d1, &d2, &x1, &y1, q);
  EXPECT_EQ(q[0], -1);
  EXPECT_EQ(d1, 0);
  EXPECT_EQ(d2, 0);
  EXPECT_EQ(x1, 0);
  // A negative d2 whose q2 underflows to -0 passes the sign test and would
  // turn d1 negative: zeroing exit as for a negative d1 on entry.
  d1 = 1, d2 = -1e-10, x1 = 1e-200, y1 = 1e-160;
  // q2 would be about -1e-330, below the smallest subnormal double. The 5 must turn into 0, which
  // shows that the matrix is cleared on this exit.
  q[1] = 5;
  drotmg(&d1, &d2, &x1, &y1, q);
  EXPECT_EQ(q[0], -1);
  EXPECT_EQ(q[1], 0);
  EXPECT_EQ(d1, 0);
  EXPECT_EQ(d2, 0);
}

template <class T>
void expect_rot(int64_t n, const std::vector<T> &x0, int64_t incx, const std::vector<T> &y0, int64_t incy,
                const std::vector<T> &x, const std::vector<T> &y, T c, T s) {
  // The expected vectors start as full copies, so the comparison also catches a write into the
  // gaps of a strided vector.
  std::vector<T> ex(x0), ey(y0);
  for (int64_t i = 0; i < n; ++i) {
    // With increment 0 the references name the same element on each step, so it is rotated n times
    // in sequence, each step starting from the last result.
    T &a = ex[at(i, n, incx)], &b = ey[at(i, n, incy)];
    // Both old values are saved first because a is overwritten before b is computed.
    const T xi = a, yi = b;
    a = c * xi + s * yi;
    b = c * yi - s * xi;
  }
  ASSERT_TRUE(bits_equal(x.data(), ex.data(), ex.size())) << n << " " << incx << " " << incy;
  ASSERT_TRUE(bits_equal(y.data(), ey.data(), ey.size())) << n << " " << incx << " " << incy;
}

TEST(Rot, EveryPathGivesTheElementFormula) {
  for (int64_t n : {1, 2, 3, 5, 8, 17, 40, 67})
    for (int64_t incx : {-2, -1, 0, 1, 2})
      for (int64_t incy : {-1, 1, 3}) {
        auto xd = random_values<double>(span(n, incx), n), yd = random_values<double>(span(n, incy), n + 1);
        auto x = xd, y = yd;
        const double c = 0.8, s = -0.6;
        drot(&n, x.data(), &incx, y.data(), &incy, &c, &s);
        expect_rot(n, xd, incx, yd, incy, x, y, c, s);
        auto xf = random_values<float>(span(n, incx), n), yf = random_values<float>(span(n, incy), n + 1);
        for (size_t shift = 0; shift < 16; shift += 4) {
          // Shifts are tried only when both increments are 1. Moving x alone also changes its
          // alignment relative to y.
          if ((incx != 1 || incy != 1) && shift) continue;
          Shifted<float> xb(xf.size(), shift);
          std::memcpy(xb.p, xf.data(), xf.size() * 4);
          // srot rotates in place, so each shift needs fresh copies of both vectors.
          std::vector<float> yv(yf);
          const float fc = 0.28f, fs = 0.96f;
          srot(&n, xb.p, &incx, yv.data(), &incy, &fc, &fs);
          expect_rot(n, xf, incx, yf, incy, std::vector<float>(xb.p, xb.p + xf.size()), yv, fc, fs);
        }
        // zdrot: both parts alike.
        auto xz = random_values<double>(2 * span(n, incx), n + 2), yz = random_values<double>(2 * span(n, incy), n + 3);
        auto xz1 = xz, yz1 = yz;
        zdrot(&n, reinterpret_cast<nuo_complex16 *>(xz1.data()), &incx, reinterpret_cast<nuo_complex16 *>(yz1.data()), &incy, &c, &s);
        std::vector<double> ex(xz), ey(yz);
        for (int64_t i = 0; i < n; ++i)
          for (int p = 0; p < 2; ++p) {
            // Since c and s are real, each part rotates on its own; p picks the real or imaginary
            // part of element i.
            double &a = ex[2 * at(i, n, incx) + p], &b = ey[2 * at(i, n, incy) + p];
            const double xi = a, yi = b;
            a = c * xi + s * yi;
            b = c * yi - s * xi;
          }
        ASSERT_TRUE(bits_equal(xz1.data(), ex.data(), ex.size()));
        ASSERT_TRUE(bits_equal(yz1.data(), ey.data(), ey.size()));
      }
}

TEST(Rot, IdentityStillRewritesEveryElement) {
  // 1*(-0.0) + 0*1 is +0, so the sign of x[0] must change. Returning early for c = 1 and s = 0
  // would leave it negative.
  double x[3] = {-0.0, std::nan(""), 2}, y[3] = {1, 1, 1};
  nuo_int n = 3, one = 1;
  const double c = 1, s = 0;
  drot(&n, x, &one, y, &one, &c, &s);
  EXPECT_FALSE(std::signbit(x[0]));
  EXPECT_TRUE(std::isnan(x[1]));
  EXPECT_TRUE(std::isnan(y[1]));  // 1*1 - 0*NaN
}

TEST(Rotm, FormsReadOnlyTheirEntriesOnEveryPath) {
  const double nan = std::nan("");
  // Entries follow the order flag, h11, h21, h12, h22. Those a flag implies are NaN, so using one
  // in the arithmetic would spoil the results.
  const double params[4][5] = {{-1, 0.5, -2, 3, 0.25}, {0, nan, -2, 3, nan}, {1, 0.5, nan, nan, 0.25}, {-2, nan, nan, nan, nan}};
  for (const auto &p : params)
    for (int64_t n : {1, 3, 8, 19})
      for (int64_t incx : {-1, 1, 2})
        for (int64_t incy : {1, 2, -3}) {
          auto x0 = random_values<double>(span(n, incx), 7 + n), y0 = random_values<double>(span(n, incy), 8 + n);
          auto x = x0, y = y0;
          drotm(&n, x.data(), &incx, y.data(), &incy, p);
          std::vector<double> ex(x0), ey(y0);
          // Flag -2 skips the loop, so both vectors are expected back unchanged.
          for (int64_t i = 0; i < n && p[0] != -2; ++i) {
            double &a = ex[at(i, n, incx)], &b = ey[at(i, n, incy)];
            const double w = a, z = b;
            // w and z hold the old pair. Flag 0 implies a diagonal of ones, and the last form
            // implies h12 = 1 and h21 = -1.
            if (p[0] < 0) a = p[1] * w + p[3] * z, b = p[2] * w + p[4] * z;
            else if (p[0] == 0) a = w + p[3] * z, b = p[2] * w + z;
            else a = p[1] * w + z, b = p[4] * z - w;
          }
          ASSERT_TRUE(bits_equal(x.data(), ex.data(), ex.size())) << p[0] << " " << n << " " << incx << " " << incy;
          ASSERT_TRUE(bits_equal(y.data(), ey.data(), ey.size())) << p[0] << " " << n << " " << incx << " " << incy;
        }
  float x = 1, y = 2;
  // With flag 1, x becomes 3*1 + 2 = 5 and y becomes 5*2 - 1 = 9.
  const float fp[5] = {1, 3, 0, 0, 5};
  nuo_int one = 1;
  srotm(&one, &x, &one, &y, &one, fp);
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(y, 9.0f);
}

// The result is |re| + |im|, not the modulus: (-3, 4) gives 7 and not 5.
TEST(Cabs1, SumOfMagnitudes) {
  const nuo_complex8 a = {-3, 4};
  const nuo_complex16 b = {-0.5, -0.25};
  EXPECT_EQ(scabs1(&a), 7.0f);
  EXPECT_EQ(dcabs1_(&b), 0.75);
}

}  // namespace
