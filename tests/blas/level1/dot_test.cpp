// Dot products: every path against a scalar emulation of its partial-sum
// scheme (bit for bit, over the block boundaries, every increment sign and
// every alignment), plus a long-double check of the emulations themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "blas/level1/l1_test_util.h"
#include "nuo/nuo_blas1.h"

using namespace l1test;

namespace {

// Each library result is compared with a value recomputed here from the same products, added in
// the same grouping, so a changed summation order shows up as a bit mismatch. run_real and
// run_complex loop over kSizes and kIncs, build data from a seed tied to n, compute the expected
// value once and then call the routine at one or more alignments. In both, a pair of increments
// equal to 1 selects a blocked scheme and other pairs a simpler sum. The last test compares ddot
// with sums taken in long double.
const int64_t kSizes[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 66, 67, 97, 128, 131, 200};
// Increment 0 reads one element n times, and a negative increment walks the buffer from its far
// end.
const int64_t kIncs[] = {-3, -1, 0, 1, 2};

// ---- emulations of the schemes over a list of already rounded terms ---------------
template <class T>
T s1(const std::vector<T> &t, T start = T(0)) {
  // The start value takes part in the first addition. Adding it after the loop could round
  // differently.
  T s = start;
  for (T v : t) s += v;
  return s;
}
// Combines even slots and odd slots separately, as if four two-lane registers were added lane by
// lane and the two lanes last. The parentheses are part of the expected result and must not be
// regrouped.
template <class T>
T comb8(const T *p) { return ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7])); }

// Spreads whole blocks of eight over eight partial sums, combines them, then adds the tail to the
// combined sum. For n = 17, terms 0 to 15 fill each slot twice and term 16 is added last.
template <class T>
T s8(const std::vector<T> &t, T start = T(0)) {
  const size_t n = t.size();
  if (n < 8) return s1(t, start);
  // The start value sits in slot 0, so it meets terms 0, 8, 16 and so on before any other slot.
  T p[8] = {start, 0, 0, 0, 0, 0, 0, 0};
  size_t e = 0;
  for (; e < n / 8 * 8; ++e) p[e % 8] += t[e];
  T s = comb8(p);
  for (; e < n; ++e) s += t[e];
  return s;
}
// For n = 67, terms 0 to 63 go round the eight slots, terms 64 and 65 join slots 0 and 1, and term
// 66 is added after the slots are combined.
template <class T>
T d32(const std::vector<T> &t) {
  const size_t n = t.size();
  T p[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  size_t e = 0;
  for (; e < n / 32 * 32; ++e) p[e % 8] += t[e];
  // Leftover pairs go into slots that already hold block sums, before comb8. Adding them
  // afterwards would change the rounding.
  for (; e < n / 2 * 2; ++e) p[e % 2] += t[e];
  T s = comb8(p);
  if (e < n) s += t[e];
  return s;
}
// Sixteen partial sums take the whole blocks, and leftover groups of four go to slots 0 to 3. With
// block 64 and n = 97, terms 64 to 95 use those four slots and term 96 is added at the end.
template <class T>
T f64(const std::vector<T> &t, size_t block) {  // block 64 for sdot, 32 for sasum
  const size_t n = t.size();
  T p[16] = {};
  size_t e = 0;
  for (; e < n / block * block; ++e) p[e % 16] += t[e];
  for (; e < n / 4 * 4; ++e) p[e % 4] += t[e];
  T v[4];
  // Folds the sixteen slots into four lanes, lane 0 being (p0 + p4) + (p8 + p12), before the lanes
  // themselves are added in pairs.
  for (int l = 0; l < 4; ++l) v[l] = (p[l] + p[4 + l]) + (p[8 + l] + p[12 + l]);
  T s = (v[0] + v[1]) + (v[2] + v[3]);
  for (; e < n; ++e) s += t[e];
  return s;
}
// Even and odd terms are summed apart. An odd last term is added to the total, not to either
// partial sum.
template <class T>
T z2(const std::vector<T> &t) {
  const size_t n = t.size();
  if (n < 2) return s1(t);
  T p[2] = {0, 0};
  size_t e = 0;
  for (; e < n / 2 * 2; ++e) p[e % 2] += t[e];
  T s = p[0] + p[1];
  if (e < n) s += t[e];
  return s;
}

// Holds plain reals even for complex vectors, where each element is a real part followed by its
// imaginary part.
template <class T>
struct Data {
  std::vector<T> x, y;
};

// x and y of n elements at increments incx, incy (reals per element `w`).
template <class T>
Data<T> make(int64_t n, int64_t incx, int64_t incy, int w, unsigned seed) {
  // Each buffer is exactly as long as the walk needs: n = 3 with increment -3 gives span 7, and
  // increment 0 gives one element. The offset seed keeps y from repeating x.
  return {random_values<T>(w * span(n, incx), seed), random_values<T>(w * span(n, incy), seed + 99)};
}

template <class T, class Fn, class Expect>
void run_real(Fn dot, Expect expect) {
  for (int64_t n : kSizes)
    for (int64_t incx : kIncs)
      for (int64_t incy : kIncs) {
        auto d = make<T>(n, incx, incy, 1, 40 + n);
        std::vector<T> terms(n);
        const bool unit = incx == 1 && incy == 1;
        const T want = expect(d, n, incx, incy, unit);
        // Shifts advance by sizeof(T), so elements stay naturally aligned: float tries 0, 4, 8 and
        // 12 bytes for each vector, double 0 and 8. The expected value is fixed outside these
        // loops, so alignment must not alter the result.
        for (size_t sx = 0; sx < (unit ? 16 : 1); sx += sizeof(T))
          for (size_t sy = 0; sy < (unit ? 16 : 1); sy += sizeof(T)) {
            Shifted<T> xb(d.x.size(), sx), yb(d.y.size(), sy);
            std::memcpy(xb.p, d.x.data(), d.x.size() * sizeof(T));
            std::memcpy(yb.p, d.y.data(), d.y.size() * sizeof(T));
            const T got = dot(&n, xb.p, &incx, yb.p, &incy);
            ASSERT_TRUE(same_bits(got, want)) << got << " vs " << want << " n=" << n << " incx=" << incx
                                              << " incy=" << incy << " shifts " << sx << "," << sy;
          }
      }
}

template <class T, class Acc = T>
std::vector<Acc> products(const Data<T> &d, int64_t n, int64_t incx, int64_t incy) {
  std::vector<Acc> t(n);
  // Widening comes before the multiplication. A product of two floats needs at most 48 significant
  // bits, so with Acc = double it is exact and only the additions round.
  for (int64_t e = 0; e < n; ++e) t[e] = static_cast<Acc>(d.x[at(e, n, incx)]) * static_cast<Acc>(d.y[at(e, n, incy)]);
  return t;
}

TEST(Dot, SdotRunningSumStridedAndSixteenSumsUnit) {
  run_real<float>(sdot, [](const Data<float> &d, int64_t n, int64_t ix, int64_t iy, bool unit) {
    auto t = products(d, n, ix, iy);
    return unit ? f64(t, 64) : s1(t);
  });
}

TEST(Dot, DdotEightSumsStridedAndBlocksOf32Unit) {
  run_real<double>(ddot_, [](const Data<double> &d, int64_t n, int64_t ix, int64_t iy, bool unit) {
    auto t = products(d, n, ix, iy);
    return unit ? d32(t) : s8(t);
  });
}

TEST(Dot, MixedPrecisionResultsMatchTheEightSumScheme) {
  const float sb = 0.3f;
  for (int64_t n : kSizes)
    for (int64_t incx : kIncs)
      for (int64_t incy : kIncs) {
        auto d = make<float>(n, incx, incy, 1, 50 + n);
        auto t = products<float, double>(d, n, incx, incy);
        const bool unit = incx == 1 && incy == 1;
        // Only x is shifted here, and the same eight-sum expectation holds for unit and other
        // increments.
        for (size_t sx = 0; sx < (unit ? 16 : 1); sx += 4) {
          Shifted<float> xb(d.x.size(), sx);
          std::memcpy(xb.p, d.x.data(), d.x.size() * sizeof(float));
          EXPECT_TRUE(same_bits(dsdot(&n, xb.p, &incx, d.y.data(), &incy), s8(t)))
              << n << " " << incx << " " << incy << " shift " << sx;
          // The addend sb is widened to double and seeds the first partial sum. The total is
          // rounded to float once, at the end.
          EXPECT_TRUE(same_bits(sdsdot(&n, &sb, xb.p, &incx, d.y.data(), &incy),
                                static_cast<float>(s8(t, static_cast<double>(sb)))))
              << n << " " << incx << " " << incy << " shift " << sx;
        }
      }
  const float one[3] = {1, 1, 1}, sb1 = 1;
  nuo_int three = 3, inc = 1, zero = 0;
  EXPECT_EQ(sdsdot(&three, &sb1, one, &inc, one, &inc), 4.0f);
  // With no terms the result is the addend itself, unchanged.
  EXPECT_EQ(sdsdot(&zero, &sb, one, &inc, one, &inc), sb);
  const float big = 4097.0f;  // (2^12 + 1)^2 needs 25 bits
  // 4097 squared is 16785409, an odd number above 2^24, where floats are 2 apart. Rounding the
  // product to float would lose the last bit. Here inc doubles as n = 1.
  EXPECT_EQ(dsdot(&inc, &big, &inc, &big, &inc), 4097.0 * 4097.0);
}

// Rounds each element's real and imaginary part to a single term before any summing, which is the
// order the non-unit expectations use. Conj conjugates x, not y.
template <bool Conj, class R>
void complex_terms(const std::vector<R> &x, const std::vector<R> &y, int64_t n, int64_t incx, int64_t incy,
                   std::vector<R> &re, std::vector<R> &im) {
  re.resize(n);
  im.resize(n);
  for (int64_t e = 0; e < n; ++e) {
    const R xr = x[2 * at(e, n, incx)], xi = x[2 * at(e, n, incx) + 1];
    const R yr = y[2 * at(e, n, incy)], yi = y[2 * at(e, n, incy) + 1];
    re[e] = Conj ? xr * yr + xi * yi : xr * yr - xi * yi;
    im[e] = Conj ? xr * yi - xi * yr : xr * yi + xi * yr;
  }
}

// Product sums of the unit path: C32 (single) or C2 (double).
template <bool Conj, class R>
std::pair<R, R> product_sums(const std::vector<R> &x, const std::vector<R> &y, int64_t n, bool c32) {
  // The four real products are accumulated apart and meet only after the loop, so rounding differs
  // from summing the finished terms of complex_terms.
  R q[4][2][2] = {};  // [product rr, ii, ir, ri][set][slot]
  for (int64_t e = 0; e < n; ++e) {
    int set, slot = 0;
    if (c32) {
      // Inside whole blocks, elements 0, 1, 2, 3 go to (set, slot) (0,0), (0,1), (1,0), (1,1). For
      // n = 67, elements 64 and 65 fall in set 0, slots 0 and 1, and element 66 in set 0, slot 0.
      if (e < n / 32 * 32) set = (e / 2) % 2, slot = e % 2;
      else if (e < n / 2 * 2) set = 0, slot = e % 2;
      else set = 0, slot = 0;
    } else {
      // Unlike z2, an odd last element joins partial sum 0 before the two sums are added.
      set = e < n / 2 * 2 ? e % 2 : 0;
    }
    const R xr = x[2 * e], xi = x[2 * e + 1], yr = y[2 * e], yi = y[2 * e + 1];
    q[0][set][slot] += xr * yr;
    q[1][set][slot] += xi * yi;
    q[2][set][slot] += xi * yr;
    q[3][set][slot] += xr * yi;
  }
  R t[4];
  for (int p = 0; p < 4; ++p)
    t[p] = c32 ? (q[p][0][0] + q[p][1][0]) + (q[p][0][1] + q[p][1][1]) : q[p][0][0] + q[p][1][0];
  // For conj(x)*y the real part is rr + ii and the imaginary part ri - ir.
  if (Conj) return {t[0] + t[1], t[3] - t[2]};
  return {t[0] - t[1], t[2] + t[3]};
}

template <bool Conj, class C, class R, class Fn>
void run_complex(Fn dot, bool single) {
  for (int64_t n : kSizes)
    for (int64_t incx : kIncs)
      for (int64_t incy : kIncs) {
        auto d = make<R>(n, incx, incy, 2, 60 + n);
        const bool unit = incx == 1 && incy == 1;
        std::pair<R, R> want;
        if (unit) {
          want = product_sums<Conj>(d.x, d.y, n, single);
        } else {
          std::vector<R> re, im;
          complex_terms<Conj>(d.x, d.y, n, incx, incy, re, im);
          want = single ? std::pair<R, R>{s1(re), s1(im)} : std::pair<R, R>{z2(re), z2(im)};
        }
        // An 8-byte shift moves a single-precision vector by one whole element but puts a
        // double-precision one half an element off 16-byte alignment.
        for (size_t sx = 0; sx < (unit ? 16 : 1); sx += 8) {
          Shifted<C> xb(n * 3 + 8, sx);
          std::memcpy(xb.p, d.x.data(), d.x.size() * sizeof(R));
          // Starting from 7 shows that the result is overwritten, not accumulated.
          C got = {R(7), R(7)};
          dot(&got, &n, xb.p, &incx, reinterpret_cast<const C *>(d.y.data()), &incy);
          ASSERT_TRUE(same_bits(got.real, want.first) && same_bits(got.imag, want.second))
              << "(" << got.real << "," << got.imag << ") vs (" << want.first << "," << want.second << ") n=" << n
              << " incx=" << incx << " incy=" << incy << " shift " << sx;
        }
      }
}

TEST(Dot, ComplexSingleFollowsRunningSumsAndProductSums) {
  run_complex<true, nuo_complex8, float>(cdotc, true);
  run_complex<false, nuo_complex8, float>(cdotu, true);
}

TEST(Dot, ComplexDoubleFollowsTwoSumsAndProductSums) {
  run_complex<true, nuo_complex16, double>(zdotc, false);
  run_complex<false, nuo_complex16, double>(zdotu, false);
}

TEST(Dot, UnderscoreFormsReturnTheSameComplexValue) {
  auto d = make<double>(37, 1, 1, 2, 5);
  nuo_int n = 37, one = 1;
  const auto *x = reinterpret_cast<const nuo_complex16 *>(d.x.data());
  const auto *y = reinterpret_cast<const nuo_complex16 *>(d.y.data());
  nuo_complex16 r;
  zdotc(&r, &n, x, &one, y, &one);
  const nuo_complex16_ret v = zdotc_(&n, x, &one, y, &one);
  EXPECT_TRUE(same_bits(r.real, __real__ v) && same_bits(r.imag, __imag__ v));
  // With x = y = i, the conjugated product is 1 and the plain one is -1, so mixing up the two
  // forms would be noticed.
  const nuo_complex8 i = {0, 1};
  nuo_complex8 c;
  cdotc(&c, &one, &i, &one, &i, &one);
  EXPECT_EQ(c.real, 1.0f);
  EXPECT_EQ(c.imag, 0.0f);
  const nuo_complex8_ret u = cdotu_(&one, &i, &one, &i, &one);
  EXPECT_EQ(__real__ u, -1.0f);
  EXPECT_EQ(__imag__ u, 0.0f);
  nuo_int zero = 0;
  // A zero length must still store a zero result over the old contents.
  c = {5, 5};
  cdotc(&c, &zero, &i, &one, &i, &one);
  EXPECT_EQ(c.real, 0.0f);
  EXPECT_EQ(c.imag, 0.0f);
}

TEST(Dot, EmulationsAgreeWithLongDoubleSums) {
  // Guards the emulations above: every scheme stays near the exact dot.
  for (int64_t n : {65, 131, 200}) {
    auto d = make<double>(n, 1, 1, 1, 70 + n);
    long double exact = 0, mag = 0;
    for (int64_t i = 0; i < n; ++i) {
      exact += static_cast<long double>(d.x[i]) * d.y[i];
      mag += std::fabs(static_cast<long double>(d.x[i]) * d.y[i]);
    }
    nuo_int one = 1, two = 2;
    // The same values are spread out with zeros in the gaps, so the strided path has to reproduce
    // the same exact sum.
    std::vector<double> xs(2 * n), ys(2 * n);
    for (int64_t i = 0; i < n; ++i) xs[2 * i] = d.x[i], ys[2 * i] = d.y[i];
    // The bound scales with the sum of magnitudes because cancellation can leave the exact sum
    // tiny. 1.2e-16 is just above the double rounding unit of 2^-53.
    EXPECT_NEAR(ddot(&n, d.x.data(), &one, d.y.data(), &one), static_cast<double>(exact), 4 * n * 1.2e-16 * mag);
    EXPECT_NEAR(ddot(&n, xs.data(), &two, ys.data(), &two), static_cast<double>(exact), 4 * n * 1.2e-16 * mag);
  }
  // Reversed walk pairs x[n-1] with y[0].
  const double x[3] = {1, 10, 100}, y[3] = {1, 2, 3};
  nuo_int n = 3, m1 = -1, one = 1, zero = 0;
  EXPECT_EQ(ddot(&n, x, &m1, y, &one), 100 * 1 + 10 * 2 + 1 * 3.0);
  // Increment 0 pairs x[0] = 1 with each y, giving 1 + 2 + 3.
  EXPECT_EQ(ddot(&n, x, &zero, y, &one), 6.0);
  EXPECT_EQ(ddot(&zero, x, &one, y, &one), 0.0);
}

}  // namespace
