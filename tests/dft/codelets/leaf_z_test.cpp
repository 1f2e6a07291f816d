// Forward small complete transforms, both layouts: every built length against
// the long-double reference for several counts, bases and strides (negative
// ones included), impulse sweeps, exact small cases, in place against out of
// place, layout 1 against layout 2, overlapping vectors in order, untouched
// memory, the constants and the size-class selector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dft/codelets/codelets_leaf.h"
#include "dft/codelets/kit.h"

namespace {

using kit::LD;

struct Lay {
  int64_t n, count, index, in_stride, out_index, out_stride;
  bool contiguous;
  // Element j of vector h, input side and output side.
  int64_t in_pos(int64_t h, int64_t j) const {
    return contiguous ? index + h * in_stride + j : index + h + j * in_stride;
  }
  int64_t out_pos(int64_t h, int64_t k) const {
    return contiguous ? out_index + h * out_stride + k : out_index + h + k * out_stride;
  }
};

// A buffer of points lo .. hi (point p at base() + 2 p) filled with the canary.
struct Buf {
  int64_t lo;
  std::vector<double> mem;
  Buf(int64_t lo_, int64_t hi_) : lo(lo_ - 3), mem(2 * (hi_ - lo_ + 7), kit::canary()) {}
  double *base() { return mem.data() - 2 * lo; }
  double *at(int64_t p) { return base() + 2 * p; }
};

nuo_dft_small_codelet_z member(int64_t n, bool contiguous) {
  for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c)
    if (nuo_dft_leaf_length_of_class[c] == n)
      return contiguous ? nuo_dft_complete_zf_vc_table[c] : nuo_dft_leaf_z_f_adj_table[c];
  return nullptr;
}

nuo_dft_smallnode_z node_of(const Lay &l) {
  nuo_dft_smallnode_z nd{};
  nd.length = l.n;
  nd.input_stride = l.in_stride;
  nd.output_stride = l.out_stride;
  return nd;
}

// Runs the member out of place (or in place) on x[h] and returns the results;
// checks that nothing else changed.
std::vector<std::vector<double>> run(const Lay &l, const std::vector<std::vector<double>> &x,
                                     bool in_place) {
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  for (int64_t h = 0; h < l.count; ++h)
    for (int64_t j = 0; j < l.n; ++j) {
      lo = std::min({lo, l.in_pos(h, j), l.out_pos(h, j)});
      hi = std::max({hi, l.in_pos(h, j), l.out_pos(h, j)});
    }
  Buf in(lo, hi), out(lo, hi);
  for (int64_t h = 0; h < l.count; ++h)
    for (int64_t j = 0; j < l.n; ++j) std::memcpy(in.at(l.in_pos(h, j)), &x[h][2 * j], 16);
  const std::vector<double> before = in.mem;
  const nuo_dft_smallnode_z nd = node_of(l);
  Buf &res = in_place ? in : out;
  EXPECT_EQ(member(l.n, l.contiguous)(&nd, res.base(), in.base(), nullptr, l.index, l.count,
                                      l.out_index),
            0);
  std::vector<std::vector<double>> y(l.count, std::vector<double>(2 * l.n));
  std::vector<bool> written(res.mem.size() / 2, false);
  for (int64_t h = 0; h < l.count; ++h)
    for (int64_t k = 0; k < l.n; ++k) {
      std::memcpy(&y[h][2 * k], res.at(l.out_pos(h, k)), 16);
      written[l.out_pos(h, k) - res.lo] = true;
    }
  for (size_t w = 0; w < res.mem.size(); ++w)
    if (!written[w / 2]) {
      EXPECT_TRUE(kit::same_bits(res.mem[w], in_place ? before[w] : kit::canary()))
          << "point " << res.lo + int64_t(w / 2) << " outside the results changed";
    }
  if (!in_place) {
    for (size_t w = 0; w < in.mem.size(); ++w) EXPECT_TRUE(kit::same_bits(in.mem[w], before[w]));
  }
  return y;
}

using kit::random_vectors;

double err_units(const std::vector<double> &x, const std::vector<double> &y, int64_t n) {
  return kit::vector_error_units(x, y, n, false);
}

std::vector<int64_t> built_lengths() {
  std::vector<int64_t> out;
  for (const auto &b : nuo_dft_leaf_z_f_bodies) out.push_back(b.radix);
  return out;
}

TEST(LeafZF, RandomVectorsMatchTheReferenceInBothLayouts) {
  for (int64_t n : built_lengths())
    for (bool contiguous : {false, true}) {
      // count, index, in stride, out index, out stride
      const int64_t shapes[][5] = {{1, 0, 1, 0, 1}, {3, 5, 4, 2, 7}, {4, 3, -5, 1, 9},
                                   {2, 0, n + 3, 4, -(n + 2)}};
      for (const auto &s : shapes) {
        Lay l{n, s[0], s[1], s[2], s[3], s[4], contiguous};
        if (contiguous) {
          // vector distances must keep vectors apart: at least n
          l.in_stride = l.in_stride >= 0 ? l.in_stride + n : l.in_stride - n;
          l.out_stride = l.out_stride >= 0 ? l.out_stride + n : l.out_stride - n;
        } else {
          // element strides of at least the count keep vectors apart
          auto widen = [&](int64_t v) { return v >= 0 ? v + l.count : v - l.count; };
          l.in_stride = widen(l.in_stride);
          l.out_stride = widen(l.out_stride);
        }
        SCOPED_TRACE("n " + std::to_string(n) + (contiguous ? " vc" : " adj") + " count " +
                     std::to_string(l.count) + " strides " + std::to_string(l.in_stride) + "," +
                     std::to_string(l.out_stride));
        const auto x = random_vectors(n, l.count, 300 + uint32_t(n));
        const auto y = run(l, x, false);
        for (int64_t h = 0; h < l.count; ++h) EXPECT_LE(err_units(x[h], y[h], n), 8.0) << h;
      }
    }
}

TEST(LeafZF, ImpulseSweepAndExactCases) {
  for (int64_t n : built_lengths()) {
    SCOPED_TRACE("n " + std::to_string(n));
    Lay l{n, n, 2, n + 1, 1, n, false};
    std::vector<std::vector<double>> x(n, std::vector<double>(2 * n, 0.0));
    for (int64_t j = 0; j < n; ++j) x[j][2 * j] = 1.0;
    const auto y = run(l, x, false);
    // An impulse passes through a few rounded products: a few units in the
    // last place, growing with the number of stages.
    const double tol = n <= 16 ? 4e-16 : 1.5e-16 * std::log2(double(n));
    for (int64_t j = 0; j < n; ++j)
      for (int64_t k = 0; k < n; ++k) {
        const LD th = -fftref::kTwoPi * LD((j * k) % n) / LD(n);
        EXPECT_NEAR(y[j][2 * k], double(cosl(th)), tol) << j << "," << k;
        EXPECT_NEAR(y[j][2 * k + 1], double(sinl(th)), tol) << j << "," << k;
        if (j == 0) {
          EXPECT_EQ(y[j][2 * k], 1.0);
          EXPECT_EQ(y[j][2 * k + 1], 0.0);
        }
      }
    // A constant vector gives n at k = 0 exactly.
    std::vector<std::vector<double>> ones(1, std::vector<double>(2 * n, 0.0));
    for (int64_t j = 0; j < n; ++j) ones[0][2 * j] = 1.0;
    const auto z = run(Lay{n, 1, 0, 1, 0, 1, true}, ones, false);
    EXPECT_EQ(z[0][0], double(n));
    EXPECT_EQ(z[0][1], 0.0);
  }
  // Lengths 2 and 4 on small integers are exact.
  const std::vector<double> x2 = {3, -1, 5, 2}, x4 = {1, 2, -3, 4, 5, -6, 7, 8};
  const auto y2 = run(Lay{2, 1, 0, 1, 0, 1, false}, {x2}, false)[0];
  EXPECT_EQ(y2, (std::vector<double>{8, 1, -2, -3}));
  const auto y4 = run(Lay{4, 1, 0, 1, 0, 1, false}, {x4}, false)[0];
  // y_k = sum_j x_j (-i)^{jk}
  EXPECT_EQ(y4, (std::vector<double>{10, 8, -8, 18, 2, -16, 0, -2}));
}

TEST(LeafZF, ImpulsesThatGiveExactRootsOfUnity) {
  // x_j alone with n / gcd(j, n) = 2 or 4: the outputs are +-1 and +-i exactly
  // (36: x_9, 52: x_13, 50: x_25, 32 / 64 / 128: x_{n/2}).
  const int64_t cases[][2] = {{36, 9}, {52, 13}, {50, 25}, {32, 16}, {64, 32}, {128, 64}};
  for (const auto &cs : cases) {
    const int64_t n = cs[0], j = cs[1], q = n / j;
    SCOPED_TRACE("n " + std::to_string(n) + " j " + std::to_string(j));
    std::vector<double> x(2 * n, 0.0);
    x[2 * j] = 1.0;
    for (bool contiguous : {false, true}) {
      const auto y = run(Lay{n, 1, 0, 1, 0, 1, contiguous}, {x}, false)[0];
      for (int64_t k = 0; k < n; ++k) {
        // w^{jk} = (e^{-2 pi i / q})^k with q = 2 or 4
        const int64_t e = (k % q) * (4 / q);  // quarter turns
        const double re[4] = {1, 0, -1, 0}, im[4] = {0, -1, 0, 1};
        EXPECT_EQ(y[2 * k], re[e]) << k;
        EXPECT_EQ(y[2 * k + 1], im[e]) << k;
      }
    }
  }
  // 48: x_16 gives the cube roots of unity w_3^k, each the nearest double.
  std::vector<double> x(96, 0.0);
  x[32] = 1.0;
  const auto y = run(Lay{48, 1, 0, 1, 0, 1, true}, {x}, false)[0];
  for (int64_t k = 0; k < 48; ++k) {
    const int64_t e = k % 3;
    EXPECT_EQ(y[2 * k], e == 0 ? 1.0 : -0.5) << k;
    EXPECT_EQ(y[2 * k + 1], e == 0 ? 0.0 : (e == 1 ? -1 : 1) * std::sqrt(3.0) / 2) << k;
  }
}

TEST(LeafZF, StructuredInputsGiveTheirZeroPatternsAndSymmetries) {
  const auto base = kit::random_values(2 * 128, 4242);
  auto check_zero = [](const std::vector<double> &y, int64_t k, double tol) {
    EXPECT_LE(std::hypot(y[2 * k], y[2 * k + 1]), tol) << "output " << k;
  };
  // 55: x_j depending on j mod 5 only: nonzero only at k = 0 (mod 11).
  {
    std::vector<double> x(110);
    for (int64_t j = 0; j < 55; ++j) {
      x[2 * j] = base[2 * (j % 5)];
      x[2 * j + 1] = base[2 * (j % 5) + 1];
    }
    const auto y = run(Lay{55, 1, 0, 1, 0, 1, false}, {x}, false)[0];
    for (int64_t k = 0; k < 55; ++k)
      if (k % 11) check_zero(y, k, 1e-13);
      else EXPECT_GT(std::hypot(y[2 * k], y[2 * k + 1]), 1e-3) << k;
  }
  // 54: x_{j+18} = x_j: only multiples of 3; 56: zero outside j = 0 (mod 7):
  // y_{k+8} = y_k.
  {
    std::vector<double> x(108);
    for (int64_t j = 0; j < 54; ++j) {
      x[2 * j] = base[2 * (j % 18)];
      x[2 * j + 1] = base[2 * (j % 18) + 1];
    }
    const auto y = run(Lay{54, 1, 0, 1, 0, 1, true}, {x}, false)[0];
    for (int64_t k = 0; k < 54; ++k)
      if (k % 3) check_zero(y, k, 1e-13);
    std::vector<double> z(112, 0.0);
    for (int64_t j = 0; j < 56; j += 7) {
      z[2 * j] = base[2 * j];
      z[2 * j + 1] = base[2 * j + 1];
    }
    const auto w = run(Lay{56, 1, 0, 1, 0, 1, false}, {z}, false)[0];
    for (int64_t k = 0; k + 8 < 56; ++k) {
      EXPECT_NEAR(w[2 * (k + 8)], w[2 * k], 1e-14) << k;
      EXPECT_NEAR(w[2 * (k + 8) + 1], w[2 * k + 1], 1e-14) << k;
    }
  }
  // 32, 64, 128: x_{n-j} = x_j gives y_{n-k} = y_k; x_{n-j} = -x_j gives
  // y_{n-k} = -y_k.
  for (int64_t n : {32, 64, 128})
    for (int sign : {1, -1}) {
      SCOPED_TRACE("n " + std::to_string(n) + " sign " + std::to_string(sign));
      std::vector<double> x(2 * n);
      for (int64_t j = 0; j < n; ++j)
        for (int c = 0; c < 2; ++c) {
          const int64_t m = std::min(j, n - j);
          x[2 * j + c] = (j <= n / 2 ? 1 : sign) * base[2 * m + c];
        }
      if (sign < 0) x[0] = x[1] = x[n] = x[n + 1] = 0.0;
      const auto y = run(Lay{n, 1, 0, 1, 0, 1, true}, {x}, false)[0];
      for (int64_t k = 1; k < n; ++k)
        for (int c = 0; c < 2; ++c)
          EXPECT_NEAR(y[2 * (n - k) + c], sign * y[2 * k + c], 1e-13) << k;
    }
}

TEST(LeafZF, InPlaceAndBothLayoutsAreBitIdentical) {
  for (int64_t n : built_lengths()) {
    SCOPED_TRACE("n " + std::to_string(n));
    const auto x = random_vectors(n, 3, 900 + uint32_t(n));
    const auto a = run(Lay{n, 3, 1, 3, 1, 3, false}, x, false);
    const auto b = run(Lay{n, 3, 1, 3, 1, 3, false}, x, true);
    const auto c = run(Lay{n, 3, 4, n + 2, 4, n + 2, true}, x, true);
    const auto d = run(Lay{n, 3, 0, n, 7, -(n + 1), true}, x, false);
    for (int h = 0; h < 3; ++h) {
      EXPECT_EQ(std::memcmp(a[h].data(), b[h].data(), 16 * n), 0) << h;
      EXPECT_EQ(std::memcmp(a[h].data(), c[h].data(), 16 * n), 0) << h;
      EXPECT_EQ(std::memcmp(a[h].data(), d[h].data(), 16 * n), 0) << h;
    }
  }
}

TEST(LeafZF, OverlappingVectorsAreProcessedInOrder) {
  // Layout 1 in place with an element stride (2) below the count (5): the
  // vectors share elements; the result equals calls of one vector each, in
  // increasing order.
  for (int64_t n : built_lengths()) {
    SCOPED_TRACE("n " + std::to_string(n));
    const int64_t count = 5, stride = 2, size = count + stride * (n - 1);
    const auto v = kit::random_values(2 * size, 70 + uint32_t(n));
    std::vector<double> a(v.begin(), v.end()), b = a;
    nuo_dft_smallnode_z nd{};
    nd.length = n;
    nd.input_stride = nd.output_stride = stride;
    const nuo_dft_small_codelet_z f = member(n, false);
    ASSERT_EQ(f(&nd, a.data(), a.data(), nullptr, 0, count, 0), 0);
    for (int64_t h = 0; h < count; ++h) ASSERT_EQ(f(&nd, b.data(), b.data(), nullptr, h, 1, h), 0);
    EXPECT_EQ(std::memcmp(a.data(), b.data(), 8 * a.size()), 0);
  }
  // Layout 2 with a vector distance below the length (vectors sharing
  // elements), in place and with the output shifted by one point: a later
  // vector reads what the earlier ones wrote.
  for (int64_t n : built_lengths())
    for (int64_t shift : {0, 1}) {
      SCOPED_TRACE("vc n " + std::to_string(n) + " shift " + std::to_string(shift));
      const int64_t count = 4, step = std::max<int64_t>(1, n / 3), size = n + step * count + 1;
      const auto v = kit::random_values(2 * size, 90 + uint32_t(n));
      std::vector<double> a(v.begin(), v.end()), b = a;
      nuo_dft_smallnode_z nd{};
      nd.length = n;
      nd.input_stride = nd.output_stride = step;
      const nuo_dft_small_codelet_z f = member(n, true);
      ASSERT_EQ(f(&nd, a.data(), a.data(), nullptr, 0, count, shift), 0);
      for (int64_t h = 0; h < count; ++h)
        ASSERT_EQ(f(&nd, b.data(), b.data(), nullptr, h * step, 1, h * step + shift), 0);
      EXPECT_EQ(std::memcmp(a.data(), b.data(), 8 * a.size()), 0);
    }
}

TEST(LeafZF, CountZeroOrNegativeTouchesNothing) {
  for (int64_t n : built_lengths())
    for (bool contiguous : {false, true})
      for (int64_t count : {int64_t{0}, int64_t{-1}, INT64_MIN}) {
        nuo_dft_smallnode_z nd{};
        nd.length = n;
        nd.input_stride = nd.output_stride = 1;
        EXPECT_EQ(member(n, contiguous)(&nd, nullptr, nullptr, nullptr, 0, count, 0), 0);
      }
}

// k1 .. k15 of the coset-split 13-point transform with the root w_13^r, from
// their defining sums over the cosets (1, 3, 9) and (8, 11, 7).
LD c13_weight(int i, int r) {
  const LD h3 = sqrtl(3.0L) / 2, r6 = sqrtl(3.0L) / 6;
  auto parts = [&](bool sine, const int (&q)[3], LD *S, LD *U, LD *V) {
    LD f[3];
    for (int t = 0; t < 3; ++t) {
      const LD th = fftref::kTwoPi * LD((r * q[t]) % 13) / 13;
      f[t] = sine ? sinl(th) : cosl(th);
    }
    *S = f[0] + f[1] + f[2];
    *U = f[0] - (f[1] + f[2]) / 2;
    *V = h3 * (f[1] - f[2]);
  };
  const int q0[3] = {1, 3, 9}, q2[3] = {8, 11, 7};
  LD KS0, KU0, KV0, KS2, KU2, KV2, NS0, NU0, NV0, NS2, NU2, NV2;
  parts(false, q0, &KS0, &KU0, &KV0);
  parts(false, q2, &KS2, &KU2, &KV2);
  parts(true, q0, &NS0, &NU0, &NV0);
  parts(true, q2, &NS2, &NU2, &NV2);
  const LD k[16] = {0,
                    (KS0 - KS2) / 6,
                    (NV0 + NU2) / 3, (NV2 - NU0) / 3,
                    (KU0 - KU2) / 3, (KV2 - KV0) / 3, r6 * (KV2 - KV0), r6 * (KU0 - KU2),
                    -NS2 / 3, -NS0 / 3,
                    (KU0 + KU2) / 3, (KV0 + KV2) / 3, r6 * (KV0 + KV2), r6 * (KU0 + KU2),
                    (NU2 - NV0) / 3, -(NU0 + NV2) / 3};
  return k[i];
}

TEST(LeafZF, ThirteenPointWeightsOfTheOwnRoot) {
  // The weights of the own root against their decimal values.
  const double expect[15] = {0.300463, 0.512495, -0.313783, 0.516521, 0.307111,
                             0.265966, 0.447320, 0.575141,  -0.174139, 0.151806,
                             0.581434, 0.503537, 0.131468,  -0.600477, 0.023198};
  for (int i = 1; i <= 15; ++i) EXPECT_NEAR(double(c13_weight(i, 1)), expect[i - 1], 1e-6) << i;
  EXPECT_NEAR(double(c13_weight(1, 1)), std::sqrt(13.0) / 12, 1e-15);
}

TEST(LeafZF, ConstantsAreTheNearestDoubles) {
  int checked = 0;
  for (const auto &body : nuo_dft_leaf_z_f_bodies)
    for (int i = 0; i < body.pool_size; ++i)
      for (int lane = 0; lane < 2; ++lane) {
        const nuo_dft_const_desc &d = body.pool_desc[i][lane];
        const double v = body.pool[i][lane];
        LD e = 0;
        switch (d.kind) {
          case NUO_DFT_CONST_COS: e = cosl(fftref::kTwoPi * (d.a % d.b) / d.b); break;
          case NUO_DFT_CONST_SIN: e = sinl(fftref::kTwoPi * (d.a % d.b) / d.b); break;
          case NUO_DFT_CONST_SQRT: e = sqrtl(LD(d.a)) / d.b; break;
          case NUO_DFT_CONST_RATIO: e = LD(d.a) / d.b; break;
          case NUO_DFT_CONST_C13: e = c13_weight(d.a, d.b); break;
          case NUO_DFT_CONST_MASK: continue;
          default: ADD_FAILURE() << "length " << body.radix << " kind " << d.kind; continue;
        }
        e *= d.sign;
        const LD err = fabsl(LD(v) - e), slack = 4 * LDBL_EPSILON;
        EXPECT_LE(err, fabsl(LD(std::nextafter(v, 2.0)) - e) + slack) << body.radix;
        EXPECT_LE(err, fabsl(LD(std::nextafter(v, -2.0)) - e) + slack) << body.radix;
        ++checked;
      }
  EXPECT_GT(checked, 60);
}

TEST(LeafZFSelect, BuiltLengthsGetTheirClassOthersDecline) {
  const auto built = built_lengths();
  std::vector<int64_t> lengths = {INT64_MIN, -5, 0, 1, 17, 19, 129, 130, INT64_MAX};
  for (int64_t n = 2; n <= 128; ++n) lengths.push_back(n);
  for (int64_t n : lengths) {
    SCOPED_TRACE("n " + std::to_string(n));
    nuo_dft_smallnode_z nd{};
    nd.length = n;
    const nuo_dft_small_codelet_z sentinel = reinterpret_cast<nuo_dft_small_codelet_z>(&nd);
    for (bool contiguous : {false, true}) {
      nd.size_class = -3;
      nd.codelet = sentinel;
      const int64_t status =
          contiguous ? nuo_dft_complete_zf_vc_select(&nd) : nuo_dft_leaf_z_f_adj_select(&nd);
      if (std::find(built.begin(), built.end(), n) != built.end()) {
        EXPECT_EQ(status, 0);
        ASSERT_GE(nd.size_class, 1);
        EXPECT_EQ(nuo_dft_leaf_length_of_class[nd.size_class], n);
        EXPECT_EQ(nd.codelet, member(n, contiguous));
        EXPECT_NE(nd.codelet, nullptr);
      } else {
        EXPECT_EQ(status, 7);
        EXPECT_EQ(nd.size_class, 0);
        EXPECT_EQ(nd.codelet, sentinel);
      }
    }
  }
  // Every class 1 to 45 has a member in both layouts; 128 in layout 1 is es128.
  EXPECT_EQ(built.size(), size_t(NUO_DFT_LEAF_CLASSES));
  for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c) {
    EXPECT_NE(nuo_dft_leaf_z_f_adj_table[c], nullptr) << c;
    EXPECT_NE(nuo_dft_complete_zf_vc_table[c], nullptr) << c;
  }
  EXPECT_EQ(nuo_dft_leaf_z_f_adj_table[45], &nuo_dft_complete_zf_es128);
  EXPECT_EQ(nuo_dft_complete_zf_vc_table[45], &nuo_dft_complete_zf_vc128);
  EXPECT_EQ(nuo_dft_leaf_length_of_class[1], 2);
  EXPECT_EQ(nuo_dft_leaf_length_of_class[44], 64);
  EXPECT_EQ(nuo_dft_leaf_length_of_class[45], 128);
}

}  // namespace
