// Copy, swap and scaling: element placement for every increment pair, every
// alignment of the unit-stride paths, and the value rules of the scalings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "blas/level1/l1_test_util.h"
#include "nuo/nuo_blas1.h"

using namespace l1test;

namespace {

// Checks copy, swap and scaling by replaying each operation element by element on a second buffer
// and comparing the two as raw bits. The for_layouts helper supplies sizes, increment pairs and
// alignments to the copy and swap checks, while the scaling checks run their own loops over a
// single increment. Positions come from at() and buffer lengths from span(), so a reference and
// the routine must agree on where each logical element lies. Small literal cases then fix the
// meaning of negative and zero increments, of non-positive n and of a zero factor.
const int64_t kIncs[] = {-3, -1, 0, 1, 2};
const int64_t kSizes[] = {1, 2, 3, 5, 8, 31, 33, 70, 131};

// Runs `check(n, incx, incy, xshift, yshift)` over sizes, increments and the
// element-aligned shifts of a T from a 16-byte boundary.
template <class T, class F>
void for_layouts(F check) {
  for (int64_t n : kSizes)
    for (int64_t incx : kIncs)
      for (int64_t incy : kIncs) {
        if (incx == 1 && incy == 1) {
          // The step is the element size, but at most 8 bytes, so 16-byte complex values are also
          // tried 8 bytes off a 16-byte boundary. That makes sixteen shift pairs for float and
          // four for the larger types.
          for (size_t sx = 0; sx < 16; sx += sizeof(T) < 8 ? sizeof(T) : 8)
            for (size_t sy = 0; sy < 16; sy += sizeof(T) < 8 ? sizeof(T) : 8) check(n, incx, incy, sx, sy);
        } else {
          check(n, incx, incy, 0, 0);
        }
      }
}

template <class T, class Fn>
void check_copy(Fn copy) {
  for_layouts<T>([&](int64_t n, int64_t incx, int64_t incy, size_t sx, size_t sy) {
    // Four spare elements follow the span of y, so a routine that writes past its last element
    // changes bytes that are compared below.
    const int64_t lx = span(n, incx), ly = span(n, incy) + 4;
    Shifted<T> xb(lx, sx), yb(ly, sy);
    // Two doubles per element give enough bytes for the largest T, nuo_complex16. The values
    // themselves do not matter, since only bytes are copied and compared.
    auto xv = random_values<double>(2 * lx, 1 + n);
    std::memcpy(xb.p, xv.data(), lx * sizeof(T));
    std::vector<T> expect(ly);
    auto fill = random_values<double>(2 * ly, 7);
    std::memcpy(expect.data(), fill.data(), ly * sizeof(T));
    // Both y and expect start with the same filler, so elements that the copy should skip must
    // keep it.
    std::memcpy(yb.p, expect.data(), ly * sizeof(T));
    // Ascending order matters when incy is 0: every element goes to the same slot and the last one
    // stays.
    for (int64_t i = 0; i < n; ++i) expect[at(i, n, incy)] = xb.p[at(i, n, incx)];
    copy(&n, xb.p, &incx, yb.p, &incy);
    ASSERT_TRUE(bits_equal(reinterpret_cast<const unsigned char *>(yb.p),
                           reinterpret_cast<const unsigned char *>(expect.data()), ly * sizeof(T)))
        << "n=" << n << " incx=" << incx << " incy=" << incy << " shifts " << sx << "," << sy;
  });
}

TEST(Copy, PlacesEveryElementForAllIncrementsAndAlignments) {
  check_copy<float>(scopy);
  check_copy<double>(dcopy);
  check_copy<nuo_complex8>(ccopy);
  check_copy<nuo_complex16>(zcopy_);
}

TEST(Copy, ReverseAndZeroIncrements) {
  const float x[3] = {1, 2, 3};
  float y[3] = {0, 0, 0};
  nuo_int n = 3, m1 = -1, one = 1, zero = 0;
  // A negative increment starts at the far end: logical element 0 is x[2], so y becomes {3, 2, 1}.
  scopy(&n, x, &m1, y, &one);
  EXPECT_EQ(y[0], 3);
  EXPECT_EQ(y[1], 2);
  EXPECT_EQ(y[2], 1);
  float z[3] = {9, 9, 9};
  scopy(&n, x, &zero, z, &one);  // every y element gets x[0]
  EXPECT_EQ(z[0], 1);
  EXPECT_EQ(z[2], 1);
  float w[2] = {9, 9};
  scopy(&n, x, &one, w, &zero);  // the last element read stays
  EXPECT_EQ(w[0], 3);
  EXPECT_EQ(w[1], 9);
}

template <class T, class Fn>
void check_swap(Fn swap) {
  for_layouts<T>([&](int64_t n, int64_t incx, int64_t incy, size_t sx, size_t sy) {
    const int64_t lx = span(n, incx), ly = span(n, incy);
    Shifted<T> xb(lx, sx), yb(ly, sy);
    auto xv = random_values<double>(2 * lx, 3 + n), yv = random_values<double>(2 * ly, 5 + n);
    std::memcpy(xb.p, xv.data(), lx * sizeof(T));
    std::memcpy(yb.p, yv.data(), ly * sizeof(T));
    // The expected vectors are taken from the loaded buffers before the call, as the routine
    // changes both operands.
    std::vector<T> ex(xb.p, xb.p + lx), ey(yb.p, yb.p + ly);
    // With a zero increment one slot takes part in every exchange, so the result depends on doing
    // the swaps one after another in index order.
    for (int64_t i = 0; i < n; ++i) std::swap(ex[at(i, n, incx)], ey[at(i, n, incy)]);
    swap(&n, xb.p, &incx, yb.p, &incy);
    ASSERT_TRUE(bits_equal(reinterpret_cast<const unsigned char *>(xb.p),
                           reinterpret_cast<const unsigned char *>(ex.data()), lx * sizeof(T)))
        << "n=" << n << " incx=" << incx << " incy=" << incy;
    ASSERT_TRUE(bits_equal(reinterpret_cast<const unsigned char *>(yb.p),
                           reinterpret_cast<const unsigned char *>(ey.data()), ly * sizeof(T)))
        << "n=" << n << " incx=" << incx << " incy=" << incy;
  });
}

TEST(Swap, ExchangesEveryPairForAllIncrementsAndAlignments) {
  check_swap<float>(sswap);
  check_swap<double>(dswap);
  check_swap<nuo_complex8>(cswap);
  check_swap<nuo_complex16>(zswap);
}

TEST(QuickReturn, NonPositiveNLeavesEveryVectorAlone) {
  // Both zero and a negative count must return before touching memory.
  for (nuo_int n : {nuo_int{0}, nuo_int{-2}}) {
    double x[4] = {1, 2, 3, 4}, y[4] = {5, 6, 7, 8};
    nuo_complex16 cx[2] = {{1, 2}, {3, 4}}, cy[2] = {{5, 6}, {7, 8}};
    // Neither factor is 1, so a scaling or update that wrongly ran would alter the values. One set
    // of arrays passes through all the calls and is checked once at the end.
    const double a = 2;
    const nuo_complex16 ca = {2, 1};
    nuo_int one = 1;
    dcopy(&n, x, &one, y, &one);
    dswap(&n, x, &one, y, &one);
    dscal(&n, &a, x, &one);
    zcopy(&n, cx, &one, cy, &one);
    zswap(&n, cx, &one, cy, &one);
    zscal(&n, &ca, cx, &one);
    zdscal(&n, &a, cx, &one);
    daxpy(&n, &a, x, &one, y, &one);
    zaxpy(&n, &ca, cx, &one, cy, &one);
    nuo_blas_daxpy_scaled(&n, &a, x, &one, &a, y, &one);
    nuo_blas_zaxpy_scaled(&n, &ca, cx, &one, &ca, cy, &one);
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(x[3], 4);
    EXPECT_EQ(y[0], 5);
    EXPECT_EQ(y[3], 8);
    EXPECT_EQ(cx[0].real, 1);
    EXPECT_EQ(cx[1].imag, 4);
    EXPECT_EQ(cy[0].real, 5);
    EXPECT_EQ(cy[1].imag, 8);
  }
}

// ---- scaling ----------------------------------------------------------------------

template <class T, class Fn>
void check_real_scal(Fn scal) {
  for (int64_t n : kSizes)
    for (int64_t inc : kIncs)
      for (size_t sx = 0; sx < 16; sx += sizeof(T)) {
        // Only the unit-stride path is tried at several alignments; strided runs use shift zero.
        if (inc != 1 && sx != 0) continue;
        const int64_t lx = span(n, inc);
        Shifted<T> xb(lx, sx);
        auto v = random_values<T>(lx, 11 + n);
        std::memcpy(xb.p, v.data(), lx * sizeof(T));
        const T alpha = static_cast<T>(-1.3);
        std::vector<T> ex(v);
        // The element is read again from ex in each pass, so with increment 0 the first one is
        // multiplied n times, as the routine is expected to do.
        for (int64_t i = 0; i < n; ++i) ex[at(i, n, inc)] = ex[at(i, n, inc)] * alpha;
        scal(&n, &alpha, xb.p, &inc);
        ASSERT_TRUE(bits_equal(xb.p, ex.data(), lx)) << "n=" << n << " inc=" << inc << " shift=" << sx;
      }
}

TEST(Scal, RealMultipliesEveryElementOnEveryPath) {
  check_real_scal<float>(sscal);
  check_real_scal<double>(dscal_);
}

TEST(Scal, ZeroAlphaKeepsNaNInfinityAndNegativeZero) {
  const float inf = std::numeric_limits<float>::infinity();
  for (nuo_int n : {nuo_int{5}, nuo_int{40}}) {
    std::vector<float> x(n, -2.0f);
    x[1] = std::nanf("");
    x[2] = inf;
    // NaN in the last position makes sure the end of the vector is multiplied like the rest, for
    // the short and the longer length alike.
    x[n - 1] = std::nanf("");
    const float zero = 0.0f;
    nuo_int one = 1;
    // A zero factor must still multiply. Filling x with zeros instead would lose the NaNs, hide
    // inf * 0 and drop the minus sign of -2 * 0.
    sscal(&n, &zero, x.data(), &one);
    EXPECT_TRUE(std::isnan(x[1]));
    EXPECT_TRUE(std::isnan(x[2]));  // inf * 0
    EXPECT_TRUE(std::isnan(x[n - 1]));
    EXPECT_EQ(x[0], 0.0f);
    EXPECT_TRUE(std::signbit(x[0]));  // -2 * 0 = -0
    EXPECT_TRUE(std::signbit(x[3]));
  }
}

TEST(Scal, ZeroIncrementScalesTheFirstElementNTimes) {
  float x[3] = {1.5f, 7, 7};
  nuo_int n = 3, zero = 0;
  const float two = 2;
  // The same element is doubled three times: 1.5, 3, 6, 12. The neighbours must stay at 7.
  sscal(&n, &two, x, &zero);
  EXPECT_EQ(x[0], 12.0f);
  EXPECT_EQ(x[1], 7.0f);
  EXPECT_EQ(x[2], 7.0f);
  nuo_complex16 z[2] = {{1, 1}, {5, 5}};
  const nuo_complex16 i = {0, 1};
  // Step by step the value goes from (1, 1) to (-1, 1), (-1, -1) and finally (1, -1).
  zscal(&n, &i, z, &zero);  // (1 + i) * i^3 = 1 - i
  EXPECT_EQ(z[0].real, 1.0);
  EXPECT_EQ(z[0].imag, -1.0);
  EXPECT_EQ(z[1].real, 5.0);
}

template <class C, class R, class Fn>
void check_complex_scal(Fn scal) {
  for (int64_t n : kSizes)
    for (int64_t inc : kIncs)
      for (size_t sx = 0; sx < 16; sx += 8) {
        if (inc != 1 && sx != 0) continue;
        const int64_t lx = span(n, inc);
        Shifted<C> xb(lx, sx);
        auto v = random_values<R>(2 * lx, 13 + n);
        std::memcpy(xb.p, v.data(), lx * sizeof(C));
        const C alpha = {static_cast<R>(0.7), static_cast<R>(-1.9)};
        std::vector<R> ex(v);
        for (int64_t i = 0; i < n; ++i) {
          R *e = &ex[2 * at(i, n, inc)];
          // Both parts are saved before e[0] is overwritten, because the new imaginary part needs
          // the old real one.
          const R xr = e[0], xi = e[1];
          e[0] = alpha.real * xr - alpha.imag * xi;
          e[1] = alpha.real * xi + alpha.imag * xr;
        }
        scal(&n, &alpha, xb.p, &inc);
        ASSERT_TRUE(bits_equal(reinterpret_cast<R *>(xb.p), ex.data(), 2 * lx))
            << "n=" << n << " inc=" << inc << " shift=" << sx;
      }
}

TEST(Scal, ComplexProductsAreTheSameOnEveryPathAndAlignment) {
  check_complex_scal<nuo_complex8, float>(cscal);
  check_complex_scal<nuo_complex16, double>(zscal);
  nuo_complex8 x = {1, 2};
  const nuo_complex8 i = {0, 1};
  nuo_int one = 1;
  // Multiplying (1, 2) by i gives 0*1 - 1*2 = -2 and 0*2 + 1*1 = 1.
  cscal(&one, &i, &x, &one);
  EXPECT_EQ(x.real, -2.0f);
  EXPECT_EQ(x.imag, 1.0f);
}

template <class C, class R, class Fn>
void check_complex_by_real(Fn scal) {
  for (int64_t n : kSizes)
    for (int64_t inc : kIncs) {
      const int64_t lx = span(n, inc);
      auto v = random_values<R>(2 * lx, 17 + n);
      std::vector<R> x(v), ex(v);
      const R alpha = static_cast<R>(3.1);
      // For a nonzero increment each element is scaled once and independently, so the direction of
      // the walk cannot change the result.
      for (int64_t i = 0; i < n; ++i) {
        // Each part gets one multiplication and no cross terms. A full complex product with
        // (alpha, 0) would add zero terms, which can change the sign of a zero or turn an infinity
        // into NaN.
        ex[2 * at(i, n, inc)] *= alpha;
        ex[2 * at(i, n, inc) + 1] *= alpha;
      }
      scal(&n, &alpha, reinterpret_cast<C *>(x.data()), &inc);
      ASSERT_TRUE(bits_equal(x.data(), ex.data(), 2 * lx)) << "n=" << n << " inc=" << inc;
    }
}

TEST(Scal, ComplexByRealScalesBothPartsAndNegativeIncrementsMatchPositive) {
  check_complex_by_real<nuo_complex8, float>(csscal);
  check_complex_by_real<nuo_complex16, double>(zdscal);
}

}  // namespace
