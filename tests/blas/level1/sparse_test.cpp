// Sparse level-1 routines: repeated positions, the special scalars, and the
// fixed partial-sum groupings of the dots (emulated here bit for bit).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "blas/level1/l1_test_util.h"
#include "nuo/nuo_blas1.h"

using namespace l1test;

namespace {

// Positions 1..m with repeats.
std::vector<nuo_int> positions(int64_t nz, int64_t m, unsigned seed) {
  // The generator is seeded by the caller, so one seed gives the same positions on each run of a
  // build and a failing case can be repeated.
  std::mt19937 g(seed);
  std::uniform_int_distribution<int64_t> d(1, m);
  // A count of zero or less still yields one position, so data() points at a real element.
  std::vector<nuo_int> p(nz > 0 ? nz : 1);
  for (auto &v : p) v = d(g);
  return p;
}

TEST(Sparse, NonPositiveCountsTouchNothing) {
  for (nuo_int nz : {nuo_int{0}, nuo_int{-3}}) {
    const double a = 2, c = 0, s = 1;
    // Null arrays: nothing may be read or written.
    daxpyi(&nz, &a, nullptr, nullptr, nullptr);
    dgthr(&nz, nullptr, nullptr, nullptr);
    dgthrz(&nz, nullptr, nullptr, nullptr);
    dsctr(&nz, nullptr, nullptr, nullptr);
    droti(&nz, nullptr, nullptr, nullptr, &c, &s);
    EXPECT_EQ(ddoti(&nz, nullptr, nullptr, nullptr), 0.0);
    EXPECT_EQ(sdoti(&nz, nullptr, nullptr, nullptr), 0.0f);
    // The preset 5s show that the dot stores a zero result for an empty count instead of leaving
    // its output alone.
    nuo_complex16 r = {5, 5};
    zdotci(&r, &nz, nullptr, nullptr, nullptr);
    EXPECT_EQ(r.real, 0.0);
    EXPECT_EQ(r.imag, 0.0);
    nuo_complex8 q = {5, 5};
    cdotui(&q, &nz, nullptr, nullptr, nullptr);
    EXPECT_EQ(q.real, 0.0f);
  }
}

TEST(Sparse, AxpyiScalarsAndRepeatedPositions) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  const double x[3] = {nan, inf, 1};
  const nuo_int idx[3] = {1, 2, 3};
  nuo_int nz = 3;
  // Both zeros must leave y alone: x holds NaN and infinity, and 0 * NaN or 0 * inf would turn
  // y[0] and y[1] into NaN if the update were computed.
  for (double a : {0.0, -0.0}) {
    double y[3] = {1, 2, 3};
    daxpyi(&nz, &a, x, idx, y);
    EXPECT_EQ(y[0], 1);
    EXPECT_EQ(y[1], 2);
    EXPECT_EQ(y[2], 3);
  }
  // A NaN alpha does not count as zero, so it reaches the listed positions 1 to 3, while y[3],
  // which no index names, keeps its 4.
  const double one_x[3] = {1, 1, 1}, anan = nan;
  double y[4] = {1, 2, 3, 4};
  daxpyi(&nz, &anan, one_x, idx, y);
  EXPECT_TRUE(std::isnan(y[0]) && std::isnan(y[2]));
  EXPECT_EQ(y[3], 4);
  // Both entries hit position 2, so the second must add to the first's result: 10 + 1 + 1 = 12.
  // Reading both old values before storing would give 11.
  const nuo_int twice[2] = {2, 2};
  double z[3] = {0, 10, 0};
  const double a1 = 1;
  nuo_int two = 2;
  daxpyi(&two, &a1, one_x, twice, z);
  EXPECT_EQ(z[1], 12);
  // i * (1 + 2i) = -2 + i, added to the zero at position 3, which is cy[2] because positions count
  // from one.
  const nuo_complex8 ca = {0, 1}, cx = {1, 2};
  nuo_complex8 cy[3] = {{9, 9}, {9, 9}, {0, 0}};
  const nuo_int at3 = 3;
  nuo_int one = 1;
  caxpyi(&one, &ca, &cx, &at3, cy);
  EXPECT_EQ(cy[2].real, -2.0f);
  EXPECT_EQ(cy[2].imag, 1.0f);
  EXPECT_EQ(cy[0].real, 9.0f);
  // Sequential semantics with many repeats, in every precision.
  for (nuo_int n : {1, 2, 5, 17}) {
    // With only four positions, n = 5 and n = 17 are bound to repeat some.
    auto p = positions(n, 4, n);
    // The real update can reach only the first four of the eight floats; comparing all eight also
    // catches a write past them.
    auto xs = random_values<float>(2 * n, n), ys = random_values<float>(8, n + 1);
    std::vector<float> ys2(ys), ex(ys);
    const float fa = 1.7f;
    for (nuo_int i = 0; i < n; ++i) ex[p[i] - 1] = ex[p[i] - 1] + fa * xs[i];
    saxpyi(&n, &fa, xs.data(), p.data(), ys2.data());
    EXPECT_TRUE(bits_equal(ys2.data(), ex.data(), 8));
    const nuo_complex16 za = {0.3, -1.1};
    auto zx = random_values<double>(2 * n, n + 2), zy = random_values<double>(8, n + 3);
    std::vector<double> zy2(zy), zex(zy);
    for (nuo_int i = 0; i < n; ++i) {
      const double xr = zx[2 * i], xi = zx[2 * i + 1];
      // A complex element takes two doubles, so position 3 starts at zex[4].
      double *e = &zex[2 * (p[i] - 1)];
      // The two products are combined first and only then added to y. Another grouping may round
      // differently, and the comparison is by bits.
      e[0] = e[0] + (za.real * xr - za.imag * xi);
      e[1] = e[1] + (za.real * xi + za.imag * xr);
    }
    zaxpyi(&n, &za, reinterpret_cast<const nuo_complex16 *>(zx.data()), p.data(), reinterpret_cast<nuo_complex16 *>(zy2.data()));
    EXPECT_TRUE(bits_equal(zy2.data(), zex.data(), 8));
  }
}

TEST(Sparse, GatherScatterAndZeroing) {
  double y[5] = {1, 2, 3, -4, 5}, x[2] = {9, 9};
  const nuo_int fourfour[2] = {4, 4}, fivefive[2] = {5, 5};
  nuo_int two = 2;
  // Position 4 is listed twice: the first entry gathers -4 and clears the cell, the second gathers
  // the zero left there.
  dgthrz(&two, y, x, fourfour);
  EXPECT_EQ(x[0], -4);
  EXPECT_EQ(x[1], 0);
  EXPECT_EQ(y[3], 0);
  // The cleared cell must hold +0; multiplying -4 by zero would leave -0, which the equality test
  // above accepts.
  EXPECT_FALSE(std::signbit(y[3]));
  const double v[2] = {1, 2};
  // Both values go to position 5, and the later one, 2, stays.
  dsctr(&two, v, fivefive, y);
  EXPECT_EQ(y[4], 2);
  // Every precision: bit patterns moved unchanged, repeats allowed.
  const nuo_int p[5] = {3, 1, 3, 2, 1};
  nuo_int five = 5;
  const nuo_complex16 zy[3] = {{1, -0.0}, {std::nan(""), 2}, {3, 4}};
  nuo_complex16 zx[5];
  zgthr(&five, zy, zx, p);
  // zx[0] comes from zy[2] and zx[1] from zy[0]. The sign of -0.0 needs same_bits, since == treats
  // both zeros as equal.
  EXPECT_TRUE(same_bits(zx[0].imag, 4.0) && same_bits(zx[1].imag, -0.0) && std::isnan(zx[3].real));
  nuo_complex8 cy[3] = {{1, 2}, {3, 4}, {5, 6}}, cx[5];
  cgthrz(&five, cy, cx, p);
  EXPECT_EQ(cx[0].real, 5.0f);
  EXPECT_EQ(cx[2].real, 0.0f);  // repeated position gathers the zero
  EXPECT_EQ(cx[3].imag, 4.0f);
  EXPECT_EQ(cy[1].real, 0.0f);
  float sx[5] = {1, 2, 3, 4, 5}, sy[3] = {0, 0, 0};
  // The stores run in index order: position 3 gets 1 then 3, position 1 gets 2 then 5, and
  // position 2 gets 4.
  ssctr(&five, sx, p, sy);
  EXPECT_EQ(sy[0], 5.0f);  // the last occurrence stays
  EXPECT_EQ(sy[2], 3.0f);
  EXPECT_EQ(sy[1], 4.0f);
  float gx[5];
  sgthr(&five, sy, gx, p);
  EXPECT_EQ(gx[1], 5.0f);
  EXPECT_EQ(gx[3], 4.0f);
}

template <class T>
T real_doti_emulation(const std::vector<T> &t) {
  const size_t nz = t.size();
  T s = 0;
  size_t i = 0;
  if (nz >= 8) {
    T p[8] = {};
    // Term i goes to lane i % 8. For nz = 19 the first sixteen terms fill the lanes twice and
    // three are left for the last loop.
    for (; i < nz / 8 * 8; ++i) p[i % 8] += t[i];
    // The lanes are folded in a different order for each precision: double joins the even lanes
    // and then the odd ones, float first joins lanes four apart. Addition rounds, so swapping the
    // two orders can change the last bits.
    if (sizeof(T) == 8) s = ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7]));
    else s = ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
  }
  // The leftovers are added one by one after the fold; below eight terms this loop is the whole
  // sum.
  for (; i < nz; ++i) s += t[i];
  return s;
}

TEST(Sparse, RealDotsGroupTheirSums) {
  // Counts up to 27 cover no block, one, two and three full blocks of eight, with every leftover
  // from 0 to 7 at least once.
  for (nuo_int nz = 1; nz <= 27; ++nz) {
    auto p = positions(nz, 10, 100 + nz);
    auto xd = random_values<double>(nz, nz), yd = random_values<double>(10, nz + 50);
    std::vector<double> t(nz);
    for (nuo_int i = 0; i < nz; ++i) t[i] = xd[i] * yd[p[i] - 1];
    EXPECT_TRUE(same_bits(ddoti(&nz, xd.data(), p.data(), yd.data()), real_doti_emulation(t))) << nz;
    auto xf = random_values<float>(nz, nz), yf = random_values<float>(10, nz + 50);
    std::vector<float> tf(nz);
    for (nuo_int i = 0; i < nz; ++i) tf[i] = xf[i] * yf[p[i] - 1];
    EXPECT_TRUE(same_bits(sdoti_(&nz, xf.data(), p.data(), yf.data()), real_doti_emulation(tf))) << nz;
  }
}

// Both parts start at zero, so an accumulator that receives no term adds nothing when the sums are
// folded.
template <class R>
struct Pair {
  R re = 0, im = 0;
};

template <class R>
Pair<R> add(Pair<R> a, Pair<R> b) { return {a.re + b.re, a.im + b.im}; }

TEST(Sparse, ComplexDotsGroupTheirSums) {
  for (nuo_int nz = 1; nz <= 21; ++nz)
    for (bool conj : {true, false}) {
      auto p = positions(nz, 6, 200 + nz);
      auto xf = random_values<float>(2 * nz, nz), yf = random_values<float>(12, nz + 7);
      auto xd = random_values<double>(2 * nz, nz), yd = random_values<double>(12, nz + 7);
      std::vector<Pair<float>> tf(nz);
      std::vector<Pair<double>> td(nz);
      for (nuo_int i = 0; i < nz; ++i) {
        const int64_t j = p[i] - 1;
        {
          const float xr = xf[2 * i], xi = xf[2 * i + 1], yr = yf[2 * j], yi = yf[2 * j + 1];
          // The conjugate falls on x, which flips the sign of each product holding xi.
          tf[i] = conj ? Pair<float>{xr * yr + xi * yi, xr * yi - xi * yr} : Pair<float>{xr * yr - xi * yi, xr * yi + xi * yr};
        }
        const double xr = xd[2 * i], xi = xd[2 * i + 1], yr = yd[2 * j], yi = yd[2 * j + 1];
        td[i] = conj ? Pair<double>{xr * yr + xi * yi, xr * yi - xi * yr} : Pair<double>{xr * yr - xi * yi, xr * yi + xi * yr};
      }
      // Single: blocks of 8 into Q0 (odd positions) and Q1, then pairs, then the last.
      Pair<float> s;
      nuo_int i = 0;
      if (nz >= 8) {
        Pair<float> q0, q1;
        // Zero-based even terms go to q0 and odd ones to q1.
        for (; i < nz / 8 * 8; ++i) (i % 2 ? q1 : q0) = add(i % 2 ? q1 : q0, tf[i]);
        s = add(q0, q1);
      }
      // The block result carries on in q0 while q1 restarts at zero. For nz = 13, terms 0 to 7
      // form the block, 8 to 11 two pairs, and 12 is added alone.
      if (nz - i >= 2) {
        Pair<float> q0 = s, q1;
        for (nuo_int k = 0; i + 1 < nz; i += 2, ++k) {
          q0 = add(q0, tf[i]);
          q1 = add(q1, tf[i + 1]);
        }
        s = add(q0, q1);
      }
      if (i < nz) s = add(s, tf[i]);
      nuo_complex8 rc;
      (conj ? cdotci : cdotui)(&rc, &nz, reinterpret_cast<const nuo_complex8 *>(xf.data()), p.data(),
                               reinterpret_cast<const nuo_complex8 *>(yf.data()));
      EXPECT_TRUE(same_bits(rc.real, s.re) && same_bits(rc.imag, s.im)) << nz << " conj " << conj;
      // Double: blocks of 4 into two (conj) or four (plain) sums, then one at a time.
      Pair<double> d;
      nuo_int k = 0;
      if (nz >= 4) {
        Pair<double> q[4];
        for (; k < nz / 4 * 4; ++k) q[conj ? k % 2 : k % 4] = add(q[conj ? k % 2 : k % 4], td[k]);
        // The conjugated form fills only q[0] and q[1]; the plain one folds its four sums strictly
        // from left to right.
        d = conj ? add(q[0], q[1]) : add(add(add(q[0], q[1]), q[2]), q[3]);
      }
      for (; k < nz; ++k) d = add(d, td[k]);
      const auto *zx = reinterpret_cast<const nuo_complex16 *>(xd.data());
      const auto *zy = reinterpret_cast<const nuo_complex16 *>(yd.data());
      // The underscore names return the complex value directly, while the single-precision calls
      // above store it through their first argument.
      const nuo_complex16_ret rz = conj ? zdotci_(&nz, zx, p.data(), zy) : zdotui_(&nz, zx, p.data(), zy);
      EXPECT_TRUE(same_bits(__real__ rz, d.re) && same_bits(__imag__ rz, d.im)) << nz << " conj " << conj;
    }
  const nuo_complex8 i = {0, 1};
  const nuo_int one_pos = 1;
  nuo_int one = 1;
  nuo_complex8 r;
  // conj(i) * i = 1 but i * i = -1, so the sign of the real part tells the two forms apart.
  cdotci(&r, &one, &i, &one_pos, &i);
  EXPECT_EQ(r.real, 1.0f);
  EXPECT_EQ(r.imag, 0.0f);
  cdotui(&r, &one, &i, &one_pos, &i);
  EXPECT_EQ(r.real, -1.0f);
}

TEST(Sparse, RotiIdentityReturnsAndQuarterTurnExchanges) {
  const double nan = std::nan("");
  double x[2] = {nan, 2}, y[3] = {nan, 5, 7};
  const nuo_int p[2] = {3, 1};
  nuo_int two = 2;
  const double c1 = 1, s0 = 0, c0 = 0, s1 = 1;
  // With c = 1 and s = 0 nothing may be computed: y[2] = 1 * 7 - 0 * NaN would be NaN, so the 7
  // shows an early return.
  droti(&two, x, p, y, &c1, &s0);
  EXPECT_TRUE(std::isnan(x[0]));
  EXPECT_EQ(y[2], 7);
  double a[2] = {1, 2}, b[3] = {10, 20, 30};
  // The indices 3 and 1 pair a[0] with b[2] and a[1] with b[0]; b[1] is not listed and keeps 20.
  droti(&two, a, p, b, &c0, &s1);  // x := y(indx), y(indx) := -x
  EXPECT_EQ(a[0], 30);
  EXPECT_EQ(a[1], 10);
  EXPECT_EQ(b[2], -1);
  EXPECT_EQ(b[0], -2);
  EXPECT_EQ(b[1], 20);
  float fx[2] = {1, 1}, fy[1] = {1};
  const nuo_int same[2] = {1, 1};
  const float fc = 0.6f, fs = 0.8f;
  sroti(&two, fx, same, fy, &fc, &fs);  // the second pair sees the first's update
  // Worked through, the first pair gives x0 = 1.4 and y1 = -0.2. The second starts from y1, so
  // fx[1] = 0.6 - 0.16 = 0.44 and fy[0] = -0.12 - 0.8 = -0.92.
  const float y1 = fc * 1 - fs * 1, x0 = 1 * fc + fs * 1;
  EXPECT_EQ(fx[0], x0);
  EXPECT_EQ(fx[1], 1 * fc + fs * y1);
  EXPECT_EQ(fy[0], fc * y1 - fs * 1);
}

}  // namespace
