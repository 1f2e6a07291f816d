// axpy and the scaled sums: per-element arithmetic (including the complex
// addition orders of each path), walks, alignments and the special scalars.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "blas/level1/l1_test_util.h"
#include "nuo/nuo_blas1.h"

using namespace l1test;

namespace {

// Checks axpy (y = a*x + y) and its scaled form (y = a*x + b*y) bit for bit against references
// that write out the order of every rounding. Real updates are predicted by real_expect; complex
// ones by apply, with the grouping chosen per element through Order. The two check drivers walk
// sizes, increments and alignments, and reload y before each call because the routine overwrites
// it. The remaining tests use zeros, NaN and infinities to pin down when x or the old y must have
// no influence.
const int64_t kIncs[] = {-2, -1, 0, 1, 3};
const int64_t kSizes[] = {1, 2, 3, 7, 16, 17, 33, 64, 65, 100, 131};

// Reference y for real updates: Mode 0 axpy, 1 scaled with beta = 0, 2 scaled.
template <class T>
std::vector<T> real_expect(int mode, int64_t n, T a, const T *x, int64_t incx, T b, std::vector<T> y,
                           int64_t incy) {
  // The update is done in place and in index order, so when a zero increment maps every i to one
  // slot, later terms build on earlier ones just as in the routine.
  for (int64_t i = 0; i < n; ++i) {
    T &e = y[at(i, n, incy)];
    const T xv = x[at(i, n, incx)];
    // Product and sum are rounded separately; a fused multiply-add would change low bits and break
    // the comparison. Mode 1 leaves out b * e entirely, because 0 * NaN would still be NaN.
    if (mode == 0) e = a * xv + e;
    else if (mode == 1) e = a * xv;
    else e = a * xv + b * e;
  }
  return y;
}

template <class T, class Axpy, class Scaled>
void check_real(Axpy axpy, Scaled scaled) {
  for (int64_t n : kSizes)
    for (int64_t incx : kIncs)
      for (int64_t incy : kIncs)
        for (size_t sx = 0; sx < 16; sx += sizeof(T))
          for (size_t sy = 0; sy < 16; sy += sizeof(T)) {
            // Shifts are combined only when both increments are 1; every other pair runs once,
            // with both shifts at zero.
            if ((incx != 1 || incy != 1) && (sx || sy)) continue;
            const int64_t lx = span(n, incx), ly = span(n, incy);
            Shifted<T> xb(lx, sx), yb(ly, sy);
            auto xv = random_values<T>(lx, 21 + n), yv = random_values<T>(ly, 22 + n);
            std::memcpy(xb.p, xv.data(), lx * sizeof(T));
            const T a = static_cast<T>(0.37), b = static_cast<T>(-1.71);
            for (int mode = 0; mode < 3; ++mode) {
              // Each mode must start from the same y, since the previous call has changed it. The
              // vector x is only read and needs no reload.
              std::memcpy(yb.p, yv.data(), ly * sizeof(T));
              auto ex = real_expect<T>(mode, n, a, xb.p, incx, mode == 1 ? T(0) : b, yv, incy);
              if (mode == 0) axpy(&n, &a, xb.p, &incx, yb.p, &incy);
              else {
                const T bb = mode == 1 ? T(0) : b;
                scaled(&n, &a, xb.p, &incx, &bb, yb.p, &incy);
              }
              // All ly elements are compared, not just the n updated ones, so a write into the
              // gaps between strided elements is caught too.
              ASSERT_TRUE(bits_equal(yb.p, ex.data(), ly))
                  << "mode " << mode << " n=" << n << " incx=" << incx << " incy=" << incy << " shifts " << sx << ","
                  << sy;
            }
          }
}

TEST(Axpy, RealIsTheRoundedSumOnEveryPathAndAlignment) {
  check_real<float>(saxpy, nuo_blas_saxpy_scaled);
  check_real<double>(daxpy_, nuo_blas_daxpy_scaled_);
}

TEST(Axpy, ZeroAlphaReturnsWithoutReadingX) {
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  for (float a : {0.0f, -0.0f}) {
    std::vector<float> x(40, nan), y(40, 1.0f);
    x[3] = inf;
    // Adding +0 to -0 gives +0, so this element reveals an addition even where the product would
    // be zero. The comparison below is on bits for that reason.
    y[5] = -0.0f;
    std::vector<float> y0(y);
    nuo_int n = 40, one = 1;
    saxpy(&n, &a, x.data(), &one, y.data(), &one);
    EXPECT_TRUE(bits_equal(y.data(), y0.data(), 40));
  }
  std::vector<double> x(9, 1.0), y(9, 2.0);
  const double nan_a = std::nan("");
  nuo_int n = 9, one = 1;
  daxpy(&n, &nan_a, x.data(), &one, y.data(), &one);
  // A NaN alpha does not compare equal to zero, so it must not take the early return: every
  // element of y becomes NaN.
  for (double v : y) EXPECT_TRUE(std::isnan(v));
  nuo_complex8 cx[3] = {{nan, nan}, {nan, 1}, {1, 1}}, cy[3] = {{1, 2}, {3, 4}, {5, 6}};
  // A complex alpha counts as zero when both parts are zero, whatever their signs. The NaNs in cx
  // would show in cy if a product were formed.
  for (nuo_complex8 a : {nuo_complex8{0, 0}, nuo_complex8{0, -0.0f}, nuo_complex8{-0.0f, 0}}) {
    nuo_int m = 3;
    caxpy(&m, &a, cx, &one, cy, &one);
    EXPECT_EQ(cy[0].real, 1.0f);
    EXPECT_EQ(cy[2].imag, 6.0f);
  }
  const nuo_complex8 i = {0, 1};
  nuo_complex8 u = {1, 2}, v = {10, 20};
  caxpy(&one, &i, &u, &one, &v, &one);  // v + i*u = (10 - 2, 20 + 1)
  EXPECT_EQ(v.real, 8.0f);
  EXPECT_EQ(v.imag, 21.0f);
}

TEST(Axpy, ZeroIncrementOfYAccumulatesInOrder) {
  const float x[3] = {1e8f, 1.0f, -1e8f};
  float y = 0.5f;
  const float a = 1.0f;
  nuo_int n = 3, one = 1, zero = 0;
  saxpy(&n, &a, x, &one, &y, &zero);
  // Floats near 1e8 are 8 apart, so both 0.5 and 1 are lost and the result is 0, while the exact
  // sum is 1.5. Another order of additions could give another value.
  const float expect = ((0.5f + 1e8f) + 1.0f) + -1e8f;
  EXPECT_EQ(y, expect);
}

// Complex element orders, written out per path.
enum class Order { AxpyStrided, CaxpyLast, ScaledStrided, CScaledUnit, ZScaledUnit, BetaZero };

template <class R>
void apply(Order o, R ar, R ai, R br, R bi, const R *x, R *y) {
  // Both parts are saved first, because y[0] is overwritten before the formula for y[1] needs the
  // old real part.
  const R xr = x[0], xi = x[1], yr = y[0], yi = y[1];
  switch (o) {
    case Order::AxpyStrided:
      y[0] = (yr + ar * xr) - ai * xi;
      y[1] = (yi + ar * xi) + ai * xr;
      break;
    case Order::CaxpyLast:
      // The whole product a*x is rounded first and then added to y; the strided order above adds
      // its two halves to y one after the other.
      y[0] = yr + (ar * xr - ai * xi);
      y[1] = yi + (ar * xi + ai * xr);
      break;
    case Order::ScaledStrided:
      y[0] = ((br * yr + ar * xr) - ai * xi) - bi * yi;
      y[1] = ((br * yi + ar * xi) + ai * xr) + bi * yr;
      break;
    case Order::CScaledUnit:
      // Here the two halves of b*y are added one by one to the finished a*x. The ZScaledUnit order
      // below instead rounds b*y as a whole before the final addition.
      y[0] = ((ar * xr - ai * xi) + br * yr) - bi * yi;
      y[1] = ((ar * xi + ai * xr) + br * yi) + bi * yr;
      break;
    case Order::ZScaledUnit:
      y[0] = (ar * xr - ai * xi) + (br * yr - bi * yi);
      y[1] = (ar * xi + ai * xr) + (br * yi + bi * yr);
      break;
    case Order::BetaZero:
      y[0] = ar * xr - ai * xi;
      y[1] = ar * xi + ai * xr;
      break;
  }
}

template <class C, class R, class Axpy, class Scaled>
void check_complex(bool single, Axpy axpy, Scaled scaled) {
  for (int64_t n : kSizes)
    for (int64_t incx : kIncs)
      for (int64_t incy : kIncs)
        for (size_t sx = 0; sx < 16; sx += 8)
          for (size_t sy = 0; sy < 16; sy += 8) {
            const bool unit = incx == 1 && incy == 1;
            // Shifts are tried only for single-precision elements at unit stride; double-precision
            // ones and strided walks run at shift zero.
            if ((!unit || !single) && (sx || sy)) continue;
            const int64_t lx = span(n, incx), ly = span(n, incy);
            Shifted<C> xb(lx, sx), yb(ly, sy);
            auto xv = random_values<R>(2 * lx, 31 + n), yv = random_values<R>(2 * ly, 32 + n);
            std::memcpy(xb.p, xv.data(), lx * sizeof(C));
            const R *x = reinterpret_cast<const R *>(xb.p);
            const C a = {R(0.61), R(-1.37)};
            for (C b : {C{R(1.13), R(0.29)}, C{R(0), R(0)}}) {
              for (int routine = 0; routine < 2; ++routine) {
                std::memcpy(yb.p, yv.data(), ly * sizeof(C));
                std::vector<R> ex(yv);
                for (int64_t i = 0; i < n; ++i) {
                  Order o;
                  // Only the last element of an odd-length, unit-stride, single-precision axpy
                  // uses the product-first order. For n = 7 that is index 6; indices 0 to 5 follow
                  // the strided order.
                  if (routine == 0) o = unit && single && n % 2 == 1 && i == n - 1 ? Order::CaxpyLast : Order::AxpyStrided;
                  else if (b.real == 0) o = Order::BetaZero;
                  else if (!unit) o = Order::ScaledStrided;
                  else o = single ? Order::CScaledUnit : Order::ZScaledUnit;
                  apply<R>(o, a.real, a.imag, b.real, b.imag, x + 2 * at(i, n, incx), &ex[2 * at(i, n, incy)]);
                }
                if (routine == 0) {
                  // Plain axpy takes no beta, so a second pass with beta zero would repeat the
                  // same call.
                  if (b.real == 0) continue;
                  axpy(&n, &a, xb.p, &incx, yb.p, &incy);
                } else {
                  scaled(&n, &a, xb.p, &incx, &b, yb.p, &incy);
                }
                ASSERT_TRUE(bits_equal(reinterpret_cast<R *>(yb.p), ex.data(), 2 * ly))
                    << "routine " << routine << " beta " << b.real << " n=" << n << " incx=" << incx
                    << " incy=" << incy << " shifts " << sx << "," << sy;
              }
            }
          }
}

TEST(Axpy, ComplexAdditionOrdersFollowEachPath) {
  check_complex<nuo_complex8, float>(true, caxpy, nuo_blas_caxpy_scaled);
  check_complex<nuo_complex16, double>(false, zaxpy_, nuo_blas_zaxpy_scaled);
}

// Data on which the two caxpy orders round differently: 1 + 2^-24 rounds back
// to 1, while 2^-24 + 2^-24 added to 1 does not.
TEST(Axpy, CaxpyOddLastElementOnTheUnitPathAddsTheProductFirst) {
  const float h = std::ldexp(1.0f, -24);
  const nuo_complex8 a = {1, 1};
  nuo_complex8 x[6], y[3], ys[3];
  // With a = (1, 1), the real update is ar*xr = h and -ai*xi = h. Added to 1 one at a time, both
  // vanish; summed first, they make 2h = 2^-23, which is exactly one float step above 1.
  for (auto &e : x) e = {h, -h};
  for (int i = 0; i < 3; ++i) y[i] = ys[i] = {1, 0};
  nuo_int n = 3, one = 1, two = 2;
  caxpy(&n, &a, x, &one, y, &one);
  EXPECT_EQ(y[0].real, 1.0f);
  EXPECT_EQ(y[1].real, 1.0f);
  EXPECT_EQ(y[2].real, 1.0f + 2 * h);
  caxpy(&n, &a, x, &two, ys, &one);  // strided: one order for every element
  EXPECT_EQ(ys[2].real, 1.0f);
}

TEST(AxpyScaled, SpecialScalars) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  nuo_int n = 5, one = 1;
  const double x[5] = {nan, inf, 1, 2, 3};
  // alpha = 0, beta = 1: y untouched even though x holds NaN.
  double y[5] = {1, -0.0, 3, 4, 5};
  const double zero = 0, mzero = -0.0, unit = 1, two = 2;
  nuo_blas_daxpy_scaled(&n, &mzero, x, &one, &unit, y, &one);
  EXPECT_TRUE(std::signbit(y[1]));
  EXPECT_EQ(y[0], 1);
  // alpha = 0, beta = 2: the formula runs; 0*NaN and 0*inf turn elements into NaN.
  nuo_blas_daxpy_scaled(&n, &zero, x, &one, &two, y, &one);
  EXPECT_TRUE(std::isnan(y[0]));
  EXPECT_TRUE(std::isnan(y[1]));
  // The finite elements follow the formula: 0 * 1 + 2 * 3 = 6. The 3 is still there because the
  // first call left y alone.
  EXPECT_EQ(y[2], 6);
  // beta = 0 overwrites NaN in y with alpha*x.
  float fy[3] = {std::nanf(""), std::nanf(""), std::nanf("")};
  const float fx[3] = {1, 2, 3}, fa = 2, fb = 0;
  nuo_int three = 3;
  nuo_blas_saxpy_scaled(&three, &fa, fx, &one, &fb, fy, &one);
  EXPECT_EQ(fy[0], 2);
  EXPECT_EQ(fy[2], 6);
  nuo_complex16 cy[2] = {{nan, nan}, {nan, 1}};
  const nuo_complex16 cx[2] = {{1, 2}, {3, 4}}, ca = {0, 1}, cb = {0, 0};
  nuo_int two_n = 2;
  nuo_blas_zaxpy_scaled(&two_n, &ca, cx, &one, &cb, cy, &one);
  // Multiplying by i turns (1, 2) into (-2, 1) and (3, 4) into (-4, 3). Any use of the old cy
  // would leave NaN here.
  EXPECT_EQ(cy[0].real, -2);
  EXPECT_EQ(cy[0].imag, 1);
  EXPECT_EQ(cy[1].real, -4);
  // complex alpha = 0 and beta = (1, 0): y untouched.
  nuo_complex8 sy[1] = {{std::nanf(""), -0.0f}};
  const nuo_complex8 sx[1] = {{std::nanf(""), 1}}, sa = {0, -0.0f}, sb = {1, 0};
  nuo_blas_caxpy_scaled(&one, &sa, sx, &one, &sb, sy, &one);
  EXPECT_TRUE(std::isnan(sy[0].real));
  EXPECT_TRUE(std::signbit(sy[0].imag));
}

}  // namespace
