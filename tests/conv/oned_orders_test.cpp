// The fixed orders of additions, pinned by hand-written formulas on cancelling
// data (a big value B with B + 1 rounding back to B: 2^24 in float, 10^16 in
// double), and the worked examples of the kernels' group paths checked bit for
// bit against the scalar model.
#include <gtest/gtest.h>

#include <cmath>

#include "conv/oned_test_util.h"

using namespace conv_test;

namespace {

// One output over L terms: x all ones, y = t, start 0, nz 1: a range sum of
// exactly the terms t (products by 1 are exact). incx selects the route.
template <class F>
F range_of(int32_t (*corr)(const F *, int32_t, const F *, int32_t, F *, int32_t, int32_t, int32_t,
                           int32_t, int32_t, int32_t),
           const std::vector<double> &t, int32_t incx = 1) {
  const int32_t L = int32_t(t.size());
  std::vector<F> x(size_t(L) * 2, F(1)), y(t.begin(), t.end());
  F z = F(-99);
  EXPECT_EQ(corr(x.data(), incx, y.data(), 1, &z, 1, L, L, 0, 1, 1), 0);
  return z;
}

TEST(OnedOrders, DoubleRangeSums) {
  const double B = 1e16;
  // L = 2..4: left to right. B + 1 rounds to B.
  EXPECT_EQ(range_of(nuo_cc_corr_1d_d, {B, 1, 1, -B}), ((B + 1.0) + 1.0) + -B);  // 0
  EXPECT_EQ(range_of(nuo_cc_corr_1d_d, {1, 1, B, -B}), ((1.0 + 1.0) + B) + -B);  // 2
  EXPECT_EQ(range_of(nuo_cc_corr_1d_d, {B, -B, 1}), (B + -B) + 1.0);
  // 5 .. 15: a running sum from +0.
  for (int L = 5; L <= 15; ++L) {
    std::vector<double> t(size_t(L), 1.0);
    t[0] = B;
    t[size_t(L) - 1] = -B;
    EXPECT_EQ(range_of(nuo_cc_corr_1d_d, t), 0.0) << L;  // every 1 is lost against B
  }
  // 16: eight two-lane accumulators over one block, tree, lane 0 + lane 1.
  {
    std::vector<double> t(16, 0.0);
    t[0] = B;   // A0 lane 0
    t[2] = 1;   // A1 lane 0
    t[4] = -B;  // A2 lane 0
    t[6] = 1;   // A3 lane 0
    // lane 0: ((B + 1) + (-B + 1)) + 0 = 0, both ones lost; lane 1: 0.
    EXPECT_EQ(range_of(nuo_cc_corr_1d_d, t), ((B + 1.0) + (-B + 1.0)) + 0.0);
    // Lanes matter: the ones in lane 1 survive (a running sum would give 1).
    std::vector<double> u(16, 0.0);
    u[0] = B;
    u[1] = 1;  // lane 1 of A0
    u[4] = -B;
    u[5] = 1;  // lane 1 of A2
    EXPECT_EQ(range_of(nuo_cc_corr_1d_d, u), 2.0);
  }
  // 17: S + t16; the block sum first.
  {
    std::vector<double> t(17, 0.0);
    t[0] = B;
    t[8] = -B;  // cancels inside the block
    t[16] = 1;  // added after
    EXPECT_EQ(range_of(nuo_cc_corr_1d_d, t), 1.0);
    std::vector<double> u(17, 0.0);
    u[0] = 1;
    u[16] = B;   // S = 1, S + B = B + 1 = B
    u[15] = -B;  // lane 1 of A7: S = 1 + -B = -B, then -B + B = 0
    EXPECT_EQ(range_of(nuo_cc_corr_1d_d, u), (((1.0 + 0.0) + (-B)) + B));
  }
}

TEST(OnedOrders, SingleDataDoubleSumsPairForm) {
  // Terms exact in double; a big value 2^70 (a float) makes the double additions round.
  const double B = std::ldexp(1.0, 70);
  auto R = [&](const std::vector<double> &t) { return double(range_of(nuo_cc_corr_1d_sd, t)); };
  // 5 terms: ((t0 + t2) + (t1 + t3)) + t4.
  EXPECT_EQ(R({B, 256, -B, 256, 0.5}), ((B + -B) + (256.0 + 256.0)) + 0.5);
  EXPECT_EQ(R({B, -B, 256, 256, 1}), ((B + 256.0) + (-B + 256.0)) + 1.0);
  // 6 terms: ((t0 + t2) + t4) + ((t1 + t3) + t5).
  EXPECT_EQ(R({B, 1024, 1024, 1024, -B, 0}),
            double(float(((B + 1024.0) + -B) + ((1024.0 + 1024.0) + 0.0))));
  // 20 terms: ((S + t16) + t18) + (t17 + t19).
  std::vector<double> t(20, 0.0);
  t[16] = B;
  t[18] = -B;
  t[17] = 512;
  t[19] = 512;
  EXPECT_EQ(R(t), double(float(((0.0 + B) + -B) + (512.0 + 512.0))));
}

TEST(OnedOrders, SingleRangeSumsOnBothRoutes) {
  const double B = 16777216.0;  // 2^24
  auto C = [&](const std::vector<double> &t) { return range_of(nuo_cc_corr_1d_s, t, 1); };
  auto S = [&](const std::vector<double> &t) { return range_of(nuo_cc_corr_1d_s, t, 2); };
  // 5 terms, contiguous: the four-lane rest from 0 (lanes t0 .. t3), then t4.
  EXPECT_EQ(C({B, 1, 1, 1, -B}), ((float(B) + 1.0f) + (1.0f + 1.0f)) + float(-B));
  // 5 terms strided: a running sum: ((((B + 1) + 1) + 1) - B) = 0.
  EXPECT_EQ(S({B, 1, 1, 1, -B}), 0.0f);
  // 8 terms strided: eight accumulators, reduced left to right.
  EXPECT_EQ(S({B, 1, 1, 1, -B, 1, 1, 1}),
            ((((((float(B) + 1.0f) + 1.0f) + 1.0f) - float(B)) + 1.0f) + 1.0f) + 1.0f);
  // 7 terms strided: a running sum (same here), 7 contiguous: four-lane then three singles.
  EXPECT_EQ(C({B, 1, -B, 1, 1, 1, 1}),
            (((float(B) - float(B)) + (1.0f + 1.0f)) + 1.0f) + 1.0f + 1.0f);
  // 32 contiguous: the tree alone; 36: the tree then a four-lane step from (S, 0, 0, 0).
  {
    std::vector<double> t(32, 0.0);
    t[0] = B;   // E0 lane 0
    t[4] = 1;   // E1 lane 0
    t[8] = -B;  // E2 lane 0
    t[1] = 1;   // E0 lane 1
    // W0 = ((B + 1) + (-B + 0)) + .. = 0 (B + 1 rounds to B), W1 = 1: (W0 + W2) + (W1 + W3) = 1.
    EXPECT_EQ(C(t), 1.0f);
    t.resize(36, 0.0);
    t[32] = -1;  // F lane 0 = 1 + -1 = 0
    t[33] = 5;
    EXPECT_EQ(C(t), 5.0f);
    // Strided: eight accumulators, a0 = B + -B (t0, t8), a1 = 1.
    std::vector<double> u(36, 0.0);
    u[0] = B;
    u[8] = -B;
    u[1] = 1;
    EXPECT_EQ(S(u), 1.0f);
  }
  // 33 and 65 contiguous: the last term alone after the tree.
  for (int L : {33, 65}) {
    std::vector<double> t(size_t(L), 0.0);
    t[0] = B;
    t[size_t(L) - 1] = 1;
    t[1] = -B;  // the tree cancels B first, then + 1
    EXPECT_EQ(C(t), 1.0f) << L;
    std::vector<double> u(size_t(L), 0.0);
    u[size_t(L) - 1] = B;
    u[0] = 1;
    u[4] = -B + 1;  // the tree gives 1 + (1 - B), then + B
    EXPECT_EQ(C(u), float((1.0f + float(-B + 1)) + float(B))) << L;
  }
}

TEST(OnedOrders, ComplexCommonAccumulators) {
  // z: one accumulator per output over the common range; cz: even and odd.
  // Correlation nx = 4 or 5, ny = 8 or 9, start 0, dec 1, nz 4: every output's
  // range is the whole of x, all common.
  const double B = 1e16;
  for (int nx : {4, 5}) {
    const int ny = nx + 4;
    std::vector<nuo_complex16> x(size_t(nx), {1, 0}), y(size_t(ny), {0, 0});
    std::vector<nuo_complex8> xf(size_t(nx), {1, 0}), yf(size_t(ny), {0, 0});
    // Output 0 sees y_0 .. y_(nx-1).
    const double v[5] = {B, 1, -B, 1, 1};
    for (int k = 0; k < nx; ++k) y[size_t(k)] = {v[k], 0};
    nuo_complex16 z[4];
    ASSERT_EQ(nuo_cc_corr_1d_z(x.data(), 1, y.data(), 1, z, 1, nx, ny, 0, 4, 1), 0);
    double want = (((0.0 + B) + 1.0) + -B) + 1.0;  // running from zero
    if (nx == 5) want = want + 1.0;
    // z adds (H + C) + T with empty head and tail.
    EXPECT_EQ(z[0].real, (0.0 + want) + 0.0) << nx;
    // cz: 2^70 and small values, exact in float: (t0 + t2) + (t1 + t3) [+ t4].
    const float F = std::ldexp(1.0f, 70);
    const float w[5] = {F, 256, -F, 256, 1};
    for (int k = 0; k < nx; ++k) yf[size_t(k)] = {w[k], 0};
    nuo_complex8 zf[4];
    ASSERT_EQ(nuo_cc_corr_1d_cz(xf.data(), 1, yf.data(), 1, zf, 1, nx, ny, 0, 4, 1), 0);
    double e = (double(F) + double(-F)) + (256.0 + 256.0);
    if (nx == 5) e = e + 1.0;
    EXPECT_EQ(zf[0].real, float(e)) << nx;
  }
}

TEST(OnedOrders, DoubleAccumulationRoundsOnce) {
  // x = (1, 0) x 3, y = (2^24, 0), (1, 0), (1, 0): 2^24 + 2 (float sums give 2^24).
  const nuo_complex8 x[3] = {{1, 0}, {1, 0}, {1, 0}};
  const nuo_complex8 y[3] = {{16777216.0f, 0}, {1, 0}, {1, 0}};
  nuo_complex8 z{};
  ASSERT_EQ(nuo_cc_corr_1d_cz(x, 1, y, 1, &z, 1, 3, 3, 0, 1, 1), 0);
  EXPECT_EQ(z.real, 16777218.0f);
  EXPECT_EQ(z.imag, 0.0f);
  ASSERT_EQ(nuo_cc_corr_1d_c(x, 1, y, 1, &z, 1, 3, 3, 0, 1, 1), 0);
  EXPECT_EQ(z.real, 16777216.0f);
  // sd: 1 + 2^-24 + 2^-30 rounds once to 1 + 2^-23 (twice it would give 1).
  const float xs[3] = {1, 1, 1};
  const float ys[3] = {1, 5.9604644775390625e-08f, 9.313225746154785e-10f};
  float zs = 0;
  ASSERT_EQ(nuo_cc_corr_1d_sd(xs, 1, ys, 1, &zs, 1, 3, 3, 0, 1, 1), 0);
  EXPECT_EQ(zs, 1.00000011920928955078125f);
  ASSERT_EQ(nuo_cc_corr_1d_s(xs, 1, ys, 1, &zs, 1, 3, 3, 0, 1, 1), 0);
  EXPECT_EQ(zs, 1.0f);
  // A sum halfway between two floats goes to the even one: 1 + 2^-24.
  const float yh[2] = {1, 5.9604644775390625e-08f};
  ASSERT_EQ(nuo_cc_corr_1d_sd(xs, 1, yh, 1, &zs, 1, 2, 2, 0, 1, 1), 0);
  EXPECT_EQ(zs, 1.0f);
  // Exact small-integer sums equal the double result rounded once, for every
  // output of a full correlation and convolution.
  Lcg g(3);
  std::vector<float> a(37), b(53);
  for (auto &v : a) v = float(int(g.next() % 2001) - 1000);
  for (auto &v : b) v = float(int(g.next() % 2001) - 1000) * 4096.0f;
  for (const Kind kind : {Kind::corr, Kind::conv}) {
    const int nz = 37 + 53 - 1;
    const int start = kind == Kind::corr ? -36 : 0;
    std::vector<float> z1(static_cast<size_t>(nz));
    std::vector<nuo_complex8> ac(a.size()), bc(b.size()), zc(static_cast<size_t>(nz));
    for (size_t i = 0; i < a.size(); ++i) ac[i] = {a[i], -a[i] / 2};
    for (size_t i = 0; i < b.size(); ++i) bc[i] = {b[i], 3.0f};
    if (kind == Kind::corr) {
      ASSERT_EQ(nuo_cc_corr_1d_sd(a.data(), 1, b.data(), 1, z1.data(), 1, 37, 53, start, nz, 1), 0);
      ASSERT_EQ(nuo_cc_corr_1d_cz(ac.data(), 1, bc.data(), 1, zc.data(), 1, 37, 53, start, nz, 1),
                0);
    } else {
      ASSERT_EQ(nuo_cc_conv_1d_sd(a.data(), 1, b.data(), 1, z1.data(), 1, 37, 53, start, nz, 1), 0);
      ASSERT_EQ(nuo_cc_conv_1d_cz(ac.data(), 1, bc.data(), 1, zc.data(), 1, 37, 53, start, nz, 1),
                0);
    }
    for (int j = 0; j < nz; ++j) {
      const int64_t s = start + j;
      double e = 0, er = 0, ei = 0;  // exact: integers below 2^53
      for (int k = 0; k < 37; ++k) {
        const int64_t m = kind == Kind::corr ? k + s : s - k;
        if (m < 0 || m >= 53) continue;
        e += double(a[size_t(k)]) * double(b[size_t(m)]);
        er += double(ac[size_t(k)].real) * bc[size_t(m)].real -
              double(ac[size_t(k)].imag) * bc[size_t(m)].imag;
        ei += double(ac[size_t(k)].real) * bc[size_t(m)].imag +
              double(ac[size_t(k)].imag) * bc[size_t(m)].real;
      }
      ASSERT_EQ(z1[size_t(j)], float(e)) << j;
      ASSERT_EQ(zc[size_t(j)].real, float(er)) << j;
      ASSERT_EQ(zc[size_t(j)].imag, float(ei)) << j;
    }
  }
}

// The worked group configurations, bit for bit against the model on cancelling
// data: groups without a common range, common ranges of one term, heads of
// several lengths, the c window sums of 15, 35, 25 and 5 terms.
struct Worked {
  Kind kind;
  int32_t nx, ny, start, dec, nz;
};
const Worked kWorked[] = {
    {Kind::corr, 6, 8, -5, 4, 4},     {Kind::conv, 6, 8, 0, 4, 4},
    {Kind::corr, 10, 10, -5, 4, 4},   {Kind::conv, 10, 10, 0, 5, 4},
    {Kind::corr, 10, 10, -9, 5, 4},   {Kind::corr, 2, 16, -1, 5, 4},
    {Kind::corr, 4, 10, -2, 1, 4},    {Kind::conv, 4, 10, 0, 1, 4},
    {Kind::corr, 4, 6, -2, 1, 4},     {Kind::corr, 2, 3, -1, 1, 4},
    {Kind::corr, 4, 4, -3, 2, 4},     {Kind::corr, 4, 4, -3, 1, 4},
    {Kind::corr, 3, 14, -2, 5, 4},    {Kind::corr, 3, 8, -2, 1, 4},
    {Kind::conv, 2, 3, 0, 1, 4},      {Kind::corr, 40, 40, -25, 20, 4},
    {Kind::conv, 40, 40, 14, 20, 4},  {Kind::corr, 10, 30, -5, 2, 4},
    {Kind::corr, 40, 40, -39, 1, 79}, {Kind::conv, 33, 70, 0, 1, 102},
    {Kind::corr, 64, 64, -20, 3, 9},
};

template <Type T>
void worked_examples() {
  using E = typename ModelAcc<T>::E;
  using P = Elem<E>;
  const double big = (T == Type::s || T == Type::c)   ? 16777216.0
                     : (T == Type::d || T == Type::z) ? 1e16
                                                      : 268435456.0;
  Lcg g(11);
  for (const Worked &w : kWorked)
    for (const int32_t inc : {1, 2, -1}) {
      SCOPED_TRACE(testing::Message()
                   << type_name(T) << " nx=" << w.nx << " ny=" << w.ny << " start=" << w.start
                   << " dec=" << w.dec << " inc=" << inc);
      E guard{};
      Vec<E> x(w.nx, inc, guard), y(w.ny, inc, guard);
      for (int32_t i = 0; i < w.nx; ++i)
        for (int c = 0; c < P::parts; ++c) P::set(x.at(i), c, (g.next() % 3) ? 1.0 : -0.5);
      for (int32_t i = 0; i < w.ny; ++i)
        for (int c = 0; c < P::parts; ++c) {
          const uint32_t r = g.next() % 4;
          P::set(y.at(i), c, r == 0 ? big : r == 1 ? -big : r == 2 ? 1.0 : 3.0);
        }
      std::vector<E> z(size_t(w.nz)), model;
      ASSERT_EQ(Routines<T>::call(w.kind, x.data(), inc, y.data(), inc, z.data(), 1, w.nx, w.ny,
                                  w.start, w.nz, w.dec),
                0);
      model_routine<T>(w.kind, x, y, w.nz, w.start, w.dec, model);
      for (int32_t j = 0; j < w.nz; ++j)
        ASSERT_TRUE(same_bits(z[size_t(j)], model[size_t(j)])) << j;
    }
}

TEST(OnedOrders, WorkedGroupExamplesMatchTheModel) {
  worked_examples<Type::d>();
  worked_examples<Type::sd>();
  worked_examples<Type::s>();
  worked_examples<Type::z>();
  worked_examples<Type::cz>();
  worked_examples<Type::c>();
}

// The c convolution example: x = (x0, x1), y = (y0, y1, y2), start -1 of the
// kernel (a full convolution through the routine), four separate window sums.
TEST(OnedOrders, ComplexShortFullConvolution) {
  const nuo_complex8 x[2] = {{1, 2}, {3, -1}};
  const nuo_complex8 y[3] = {{0.5f, 1}, {-2, 0.25f}, {4, 1}};
  nuo_complex8 z[4];
  ASSERT_EQ(nuo_cc_conv_1d_c(x, 1, y, 1, z, 1, 2, 3, 0, 4, 1), 0);
  auto mul = [](nuo_complex8 a, nuo_complex8 b) {
    return nuo_complex8{a.real * b.real - a.imag * b.imag, a.real * b.imag + a.imag * b.real};
  };
  auto add = [](nuo_complex8 a, nuo_complex8 b) {
    return nuo_complex8{a.real + b.real, a.imag + b.imag};
  };
  // Terms in falling index of the shorter input.
  const nuo_complex8 want[4] = {mul(x[0], y[0]), add(mul(x[1], y[0]), mul(x[0], y[1])),
                                add(mul(x[1], y[1]), mul(x[0], y[2])), mul(x[1], y[2])};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(z[j].real, want[j].real) << j;
    EXPECT_EQ(z[j].imag, want[j].imag) << j;
  }
}

}  // namespace
