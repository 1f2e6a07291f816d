// Backward small complete transforms, both layouts: every built length against
// the long-double backward reference for several counts, bases and strides
// (negative ones included), impulse sweeps, forward then backward, the
// conjugation identity (bitwise in layout 1), in place against out of place,
// overlapping vectors in order, zero and wide vector distances with
// canaries, 8-byte-aligned buffers, untouched memory, the constants, the
// size-class selectors and the name mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dft/codelets/codelets_bwd.h"
#include "dft/codelets/kit.h"

namespace {

using kit::LD;

struct Lay {
  int64_t n, count, index, in_stride, out_index, out_stride;
  bool contiguous;
  int64_t in_pos(int64_t h, int64_t j) const {
    return contiguous ? index + h * in_stride + j : index + h + j * in_stride;
  }
  int64_t out_pos(int64_t h, int64_t k) const {
    return contiguous ? out_index + h * out_stride + k : out_index + h + k * out_stride;
  }
};

// Points lo .. hi (point p at base() + 2 p) filled with the canary; with
// `odd` the points start 8 bytes past a 16-byte boundary.
struct Buf {
  int64_t lo;
  std::vector<double> mem;
  size_t shift;
  Buf(int64_t lo_, int64_t hi_, bool odd = false) : lo(lo_ - 3), mem(2 * (hi_ - lo_ + 7) + 2, kit::canary()) {
    const bool aligned16 = reinterpret_cast<uintptr_t>(mem.data()) % 16 == 0;
    shift = (aligned16 == odd) ? 1 : 0;
  }
  double *base() { return mem.data() + shift - 2 * lo; }
  double *at(int64_t p) { return base() + 2 * p; }
  // Word w of the point area.
  size_t words() const { return mem.size() - 2; }
  double word(size_t w) const { return mem[shift + w]; }
};

nuo_dft_small_codelet_z backward(int64_t n, bool contiguous) {
  for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c)
    if (nuo_dft_leaf_length_of_class[c] == n)
      return contiguous ? nuo_dft_zcomplete_bv_table[c] : nuo_dft_complete_zb_es_table[c];
  return nullptr;
}

nuo_dft_small_codelet_z forward(int64_t n, bool contiguous) {
  for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c)
    if (nuo_dft_leaf_length_of_class[c] == n)
      return contiguous ? nuo_dft_complete_zf_vc_table[c] : nuo_dft_leaf_z_f_adj_table[c];
  return nullptr;
}

// (length, layout) of every built backward member, length 2 included.
std::vector<std::pair<int64_t, bool>> members() {
  std::vector<std::pair<int64_t, bool>> out;
  for (bool contiguous : {false, true})
    for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c)
      if ((contiguous ? nuo_dft_zcomplete_bv_table : nuo_dft_complete_zb_es_table)[c])
        out.push_back({nuo_dft_leaf_length_of_class[c], contiguous});
  return out;
}

std::string name(int64_t n, bool contiguous) {
  return (contiguous ? "bv" : "es") + std::to_string(n);
}

// Runs f out of place (or in place) on x[h] and returns the results; checks
// that nothing else changed.
std::vector<std::vector<double>> run(nuo_dft_small_codelet_z f, const Lay &l,
                                     const std::vector<std::vector<double>> &x, bool in_place,
                                     bool odd = false) {
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  for (int64_t h = 0; h < l.count; ++h)
    for (int64_t j = 0; j < l.n; ++j) {
      lo = std::min({lo, l.in_pos(h, j), l.out_pos(h, j)});
      hi = std::max({hi, l.in_pos(h, j), l.out_pos(h, j)});
    }
  Buf in(lo, hi, odd), out(lo, hi, odd);
  for (int64_t h = 0; h < l.count; ++h)
    for (int64_t j = 0; j < l.n; ++j) std::memcpy(in.at(l.in_pos(h, j)), &x[h][2 * j], 16);
  const std::vector<double> before = in.mem;
  nuo_dft_smallnode_z nd{};
  nd.length = l.n;
  nd.input_stride = l.in_stride;
  nd.output_stride = l.out_stride;
  Buf &res = in_place ? in : out;
  EXPECT_EQ(f(&nd, res.base(), in.base(), nullptr, l.index, l.count, l.out_index), 0);
  std::vector<std::vector<double>> y(l.count, std::vector<double>(2 * l.n));
  std::vector<bool> written(res.words() / 2, false);
  for (int64_t h = 0; h < l.count; ++h)
    for (int64_t k = 0; k < l.n; ++k) {
      std::memcpy(&y[h][2 * k], res.at(l.out_pos(h, k)), 16);
      written[l.out_pos(h, k) - res.lo] = true;
    }
  for (size_t w = 0; w < res.words(); ++w)
    if (!written[w / 2]) {
      EXPECT_TRUE(kit::same_bits(res.word(w), in_place ? before[in.shift + w] : kit::canary()))
          << "point " << res.lo + int64_t(w / 2) << " outside the results changed";
    }
  if (!in_place) {
    for (size_t w = 0; w < in.mem.size(); ++w) EXPECT_TRUE(kit::same_bits(in.mem[w], before[w]));
  }
  return y;
}

using kit::random_vectors;

double err_units(const std::vector<double> &x, const std::vector<double> &y, int64_t n) {
  return kit::vector_error_units(x, y, n, true);
}

// The natural layout of one vector in either layout: count 1, unit steps.
Lay single(int64_t n, bool contiguous) { return Lay{n, 1, 0, contiguous ? n : 1, 0, contiguous ? n : 1, contiguous}; }

TEST(BwdZ, RandomVectorsMatchTheBackwardReference) {
  for (auto [n, contiguous] : members()) {
    // count, index, in stride, out index, out stride
    const int64_t shapes[][5] = {{1, 0, 1, 0, 1}, {3, 5, 4, 2, 7}, {4, 3, -5, 1, 9},
                                 {2, 0, n + 3, 4, -(n + 2)}};
    for (const auto &s : shapes) {
      Lay l{n, s[0], s[1], s[2], s[3], s[4], contiguous};
      if (contiguous) {
        l.in_stride = l.in_stride >= 0 ? l.in_stride + n : l.in_stride - n;
        l.out_stride = l.out_stride >= 0 ? l.out_stride + n : l.out_stride - n;
      } else {
        auto widen = [&](int64_t v) { return v >= 0 ? v + l.count : v - l.count; };
        l.in_stride = widen(l.in_stride);
        l.out_stride = widen(l.out_stride);
      }
      SCOPED_TRACE(name(n, contiguous) + " count " + std::to_string(l.count) + " strides " +
                   std::to_string(l.in_stride) + "," + std::to_string(l.out_stride));
      const auto x = random_vectors(n, l.count, 500 + uint32_t(n));
      const auto y = run(backward(n, contiguous), l, x, false);
      for (int64_t h = 0; h < l.count; ++h) EXPECT_LE(err_units(x[h], y[h], n), 8.0) << h;
    }
  }
}

TEST(BwdZ, ImpulseSweepReachesEveryConstant) {
  for (auto [n, contiguous] : members()) {
    SCOPED_TRACE(name(n, contiguous));
    // n vectors, vector j the impulse at element j.
    const Lay l = contiguous ? Lay{n, n, 2, n + 1, 1, -(n + 2), true} : Lay{n, n, 2, n + 1, 1, n, false};
    std::vector<std::vector<double>> x(n, std::vector<double>(2 * n, 0.0));
    for (int64_t j = 0; j < n; ++j) x[j][2 * j] = 1.0;
    const auto y = run(backward(n, contiguous), l, x, false);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t k = 0; k < n; ++k) {
        const LD th = fftref::kTwoPi * LD((j * k) % n) / LD(n);
        // a few rounding steps per twiddle stage on the way
        const double tol = DBL_EPSILON * std::max(2.0, std::log2(double(n)));
        EXPECT_NEAR(y[j][2 * k], double(cosl(th)), tol) << j << "," << k;
        EXPECT_NEAR(y[j][2 * k + 1], double(sinl(th)), tol) << j << "," << k;
        if (j == 0) {
          EXPECT_EQ(y[j][2 * k], 1.0);
          EXPECT_EQ(y[j][2 * k + 1], 0.0);
        }
      }
    // A constant vector gives n at k = 0 exactly and no scale is applied.
    std::vector<std::vector<double>> ones(1, std::vector<double>(2 * n, 0.0));
    for (int64_t j = 0; j < n; ++j) ones[0][2 * j] = 1.0;
    const auto z = run(backward(n, contiguous), single(n, contiguous), ones, false);
    EXPECT_EQ(z[0][0], double(n));
    EXPECT_EQ(z[0][1], 0.0);
  }
}

TEST(BwdZ, ForwardThenBackwardReturnsNTimesTheInput) {
  for (auto [n, contiguous] : members()) {
    const nuo_dft_small_codelet_z f = forward(n, contiguous);
    if (!f) continue;  // no forward member of this length yet
    SCOPED_TRACE(name(n, contiguous));
    const auto x = random_vectors(n, 2, 1300 + uint32_t(n));
    const Lay l = contiguous ? Lay{n, 2, 0, n, 0, n, true} : Lay{n, 2, 0, 2, 0, 2, false};
    const auto y = run(f, l, x, false);
    const auto z = run(backward(n, contiguous), l, y, false);
    for (int h = 0; h < 2; ++h) {
      LD norm = 0;
      for (double v : x[h]) norm += LD(v) * v;
      for (int64_t w = 0; w < 2 * n; ++w)
        EXPECT_LE(std::fabs(z[h][w] - n * x[h][w]),
                  16 * DBL_EPSILON * n * std::log2(double(n) + 1) * double(std::sqrt(norm)))
            << h << "," << w;
    }
  }
}

TEST(BwdZ, BackwardIsTheConjugatedForward) {
  // backward(x) = conj(forward(conj x)): in layout 1 bit for bit (the members
  // run the forward algorithm conjugated), in layout 2 within rounding.
  for (auto [n, contiguous] : members()) {
    const nuo_dft_small_codelet_z f = forward(n, contiguous);
    if (!f) continue;
    SCOPED_TRACE(name(n, contiguous));
    auto x = random_vectors(n, 3, 1700 + uint32_t(n));
    const Lay l = contiguous ? Lay{n, 3, 1, n + 1, 0, n, true} : Lay{n, 3, 1, 4, 0, 3, false};
    const auto b = run(backward(n, contiguous), l, x, false);
    for (auto &v : x)
      for (int64_t j = 0; j < n; ++j) v[2 * j + 1] = -v[2 * j + 1];
    const auto a = run(f, l, x, false);
    for (int h = 0; h < 3; ++h) {
      LD norm = 0;
      for (double v : x[h]) norm += LD(v) * v;
      for (int64_t k = 0; k < n; ++k) {
        const double re = a[h][2 * k], im = -a[h][2 * k + 1];
        if (!contiguous) {
          EXPECT_EQ(b[h][2 * k], re) << h << "," << k;  // equal values (+0 == -0)
          EXPECT_EQ(b[h][2 * k + 1], im) << h << "," << k;
        } else {
          const double tol = 16 * DBL_EPSILON * std::log2(double(n) + 1) * double(std::sqrt(norm));
          EXPECT_NEAR(b[h][2 * k], re, tol) << h << "," << k;
          EXPECT_NEAR(b[h][2 * k + 1], im, tol) << h << "," << k;
        }
      }
    }
  }
}

TEST(BwdZ, InPlaceEqualsOutOfPlaceBitwise) {
  for (auto [n, contiguous] : members()) {
    SCOPED_TRACE(name(n, contiguous));
    const auto x = random_vectors(n, 3, 900 + uint32_t(n));
    const Lay l = contiguous ? Lay{n, 3, 4, n + 2, 4, n + 2, true} : Lay{n, 3, 1, 3, 1, 3, false};
    const auto a = run(backward(n, contiguous), l, x, false);
    const auto b = run(backward(n, contiguous), l, x, true);
    // Misaligned (8-byte) buffers give the same bits.
    const auto c = run(backward(n, contiguous), l, x, false, true);
    for (int h = 0; h < 3; ++h) {
      EXPECT_EQ(std::memcmp(a[h].data(), b[h].data(), 16 * n), 0) << h;
      EXPECT_EQ(std::memcmp(a[h].data(), c[h].data(), 16 * n), 0) << h;
    }
  }
}

TEST(BwdZ, OverlappingVectorsAreProcessedInOrder) {
  // In place with a step (2) below the count (5): the vectors share elements
  // and later vectors read what earlier ones wrote; the result equals calls of
  // one vector each, in increasing order. Layout 1: element stride 2; layout
  // 2: vector distance 2 < n.
  for (auto [n, contiguous] : members()) {
    SCOPED_TRACE(name(n, contiguous));
    const int64_t count = 5, step = 2;
    const int64_t size = contiguous ? step * (count - 1) + n : count + step * (n - 1);
    const auto v = kit::random_values(2 * size, 70 + uint32_t(n));
    std::vector<double> a(v.begin(), v.end()), b = a;
    nuo_dft_smallnode_z nd{};
    nd.length = n;
    nd.input_stride = nd.output_stride = step;
    const nuo_dft_small_codelet_z f = backward(n, contiguous);
    ASSERT_EQ(f(&nd, a.data(), a.data(), nullptr, 0, count, 0), 0);
    for (int64_t h = 0; h < count; ++h) {
      const int64_t at = contiguous ? h * step : h;
      ASSERT_EQ(f(&nd, b.data(), b.data(), nullptr, at, 1, at), 0);
    }
    EXPECT_EQ(std::memcmp(a.data(), b.data(), 8 * a.size()), 0);
  }
}

TEST(BwdZ, ContiguousZeroAndWideDistances) {
  for (auto [n, contiguous] : members()) {
    if (!contiguous) continue;
    SCOPED_TRACE(name(n, contiguous));
    const nuo_dft_small_codelet_z f = backward(n, true);
    const auto x = random_vectors(n, 3, 2100 + uint32_t(n));
    // Reference results of the three vectors, one call each.
    std::vector<std::vector<double>> r(3);
    for (int h = 0; h < 3; ++h) r[h] = run(f, single(n, true), {x[h]}, false)[0];
    nuo_dft_smallnode_z nd{};
    nd.length = n;
    {
      // d_in = 0: every vector transforms the same input.
      Buf in(0, n - 1), out(0, 3 * n - 1);
      std::memcpy(in.at(0), x[0].data(), 16 * n);
      nd.input_stride = 0;
      nd.output_stride = n;
      ASSERT_EQ(f(&nd, out.base(), in.base(), nullptr, 0, 3, 0), 0);
      for (int h = 0; h < 3; ++h) EXPECT_EQ(std::memcmp(out.at(h * n), r[0].data(), 16 * n), 0) << h;
    }
    {
      // d_out = 0: the last vector's result stays.
      Buf in(0, 3 * n - 1, true), out(0, n - 1, true);
      for (int h = 0; h < 3; ++h) std::memcpy(in.at(h * n), x[h].data(), 16 * n);
      nd.input_stride = n;
      nd.output_stride = 0;
      ASSERT_EQ(f(&nd, out.base(), in.base(), nullptr, 0, 3, 0), 0);
      EXPECT_EQ(std::memcmp(out.at(0), r[2].data(), 16 * n), 0);
    }
    {
      // Three vectors at input distance 1000 and output distance 3000 (from
      // bases 7 and 11): exactly their elements are written, on 8-byte
      // aligned buffers.
      std::vector<std::vector<double>> xs(x.begin(), x.end());
      const auto y = run(f, Lay{n, 3, 7, 1000, 11, 3000, true}, xs, false, true);
      for (int h = 0; h < 3; ++h) EXPECT_EQ(std::memcmp(y[h].data(), r[h].data(), 16 * n), 0) << h;
    }
  }
}

TEST(BwdZ, CountZeroOrNegativeTouchesNothing) {
  for (auto [n, contiguous] : members())
    for (int64_t count : {int64_t{0}, int64_t{-1}, INT64_MIN}) {
      nuo_dft_smallnode_z nd{};
      nd.length = n;
      nd.input_stride = nd.output_stride = 1;
      EXPECT_EQ(backward(n, contiguous)(&nd, nullptr, nullptr, nullptr, 0, count, 0), 0);
    }
}

TEST(BwdZ, ConstantsAreTheNearestDoubles) {
  int checked = 0;
  for (const auto *bodies : {nuo_dft_complete_zb_es_bodies, nuo_dft_zcomplete_bv_bodies}) {
    const int count = bodies == nuo_dft_complete_zb_es_bodies ? int(NUO_DFT_COMPLETE_ZB_ES_BUILT)
                                                               : int(NUO_DFT_ZCOMPLETE_BV_BUILT);
    for (int b = 0; b < count; ++b) {
      const auto &body = bodies[b];
      EXPECT_EQ(body.backward, 1);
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
            case 20: {
              // A block multiplier of the 13-point form: a part of
              // K(p, q) = 1/12 sum_{m<3, l<4} w^{3^m 5^l mod 13} e^{-2 pi i (m p/3 + l q/4)}.
              const int p = d.a / 4, q = d.a % 4;
              LD re = 0, im = 0;
              for (int m = 0, g = 1; m < 3; ++m, g = g * 3 % 13)
                for (int l = 0, h = g; l < 4; ++l, h = h * 5 % 13) {
                  const LD th = fftref::kTwoPi * (LD(h) / 13 - LD(m * p) / 3 - LD(l * q) / 4);
                  re += cosl(th);
                  im += sinl(th);
                }
              e = (d.b / 2 ? sqrtl(3.0L) : 2.0L) * (d.b % 2 ? im : re) / 12;
              break;
            }
            case NUO_DFT_CONST_C13:
              // weights of the forward 13-point blocks: checked with the
              // forward bodies; here the pool mirrors theirs (below)
              EXPECT_EQ(bodies, nuo_dft_complete_zb_es_bodies);
              continue;
            case NUO_DFT_CONST_MASK:
              EXPECT_EQ(v, 0.0);
              EXPECT_EQ(std::signbit(v), d.sign < 0);
              continue;
            default: ADD_FAILURE() << "length " << body.radix << " kind " << d.kind; continue;
          }
          e *= d.sign;
          const LD err = fabsl(LD(v) - e), slack = 4 * LDBL_EPSILON;
          EXPECT_LE(err, fabsl(LD(std::nextafter(v, 2.0)) - e) + slack) << body.radix;
          EXPECT_LE(err, fabsl(LD(std::nextafter(v, -2.0)) - e) + slack) << body.radix;
          ++checked;
        }
    }
  }
  EXPECT_GT(checked, 120);
}

TEST(BwdZ, ElementStridedPoolsMirrorTheForwardPools) {
  // The layout-1 members run the forward algorithm conjugated: each stored
  // pair is the forward body's pair with its lanes exchanged, in the same
  // order, with the same operation counts.
  for (int b = 0; b < NUO_DFT_COMPLETE_ZB_ES_BUILT; ++b) {
    const auto &bw = nuo_dft_complete_zb_es_bodies[b];
    const nuo_dft_bfly_body_info_z *fw = nullptr;
    for (const auto &f : nuo_dft_leaf_z_f_bodies)
      if (f.radix == bw.radix) fw = &f;
    ASSERT_NE(fw, nullptr) << bw.radix;
    SCOPED_TRACE("es" + std::to_string(bw.radix));
    EXPECT_EQ(bw.adds, fw->adds);
    EXPECT_EQ(bw.muls, fw->muls);
    EXPECT_EQ(bw.exchanges, fw->exchanges);
    EXPECT_EQ(bw.masks, fw->masks);
    ASSERT_EQ(bw.pool_size, fw->pool_size);
    for (int i = 0; i < bw.pool_size; ++i) {
      EXPECT_TRUE(kit::same_bits(bw.pool[i][0], fw->pool[i][1])) << i;
      EXPECT_TRUE(kit::same_bits(bw.pool[i][1], fw->pool[i][0])) << i;
      EXPECT_EQ(bw.pool_desc[i][0].kind, fw->pool_desc[i][1].kind) << i;
      EXPECT_EQ(bw.pool_desc[i][1].sign, fw->pool_desc[i][0].sign) << i;
    }
  }
}

TEST(BwdZSelect, BuiltLengthsGetTheirClassOthersDecline) {
  std::vector<int64_t> lengths = {INT64_MIN, -5, 0, 1, 17, 19, 129, 130, INT64_MAX};
  for (int64_t n = 2; n <= 128; ++n) lengths.push_back(n);
  for (bool contiguous : {false, true})
    for (int64_t n : lengths) {
      SCOPED_TRACE(std::string(contiguous ? "bv " : "es ") + std::to_string(n));
      nuo_dft_smallnode_z nd{};
      nd.length = n;
      nd.size_class = -3;
      const nuo_dft_small_codelet_z sentinel = reinterpret_cast<nuo_dft_small_codelet_z>(&nd);
      nd.codelet = sentinel;
      const int64_t status =
          contiguous ? nuo_dft_zcomplete_bv_select(&nd) : nuo_dft_complete_zb_es_select(&nd);
      const nuo_dft_small_codelet_z m = (n >= 2 && n <= 128) ? backward(n, contiguous) : nullptr;
      if (m) {
        EXPECT_EQ(status, 0);
        ASSERT_GE(nd.size_class, 1);
        EXPECT_EQ(nuo_dft_leaf_length_of_class[nd.size_class], n);
        EXPECT_EQ(nd.codelet, m);
      } else {
        EXPECT_EQ(status, 7);
        EXPECT_EQ(nd.size_class, 0);
        EXPECT_EQ(nd.codelet, sentinel);
      }
    }
}

TEST(BwdZSelect, ClassOneIsTheForwardLengthTwoMember) {
  EXPECT_EQ(nuo_dft_complete_zb_es_table[1], nuo_dft_leaf_z_f_adj_n2);
  EXPECT_EQ(nuo_dft_zcomplete_bv_table[1], nuo_dft_complete_zf_vc2);
  EXPECT_EQ(nuo_dft_complete_zf_es2, nuo_dft_leaf_z_f_adj_n2);
  EXPECT_EQ(nuo_dft_zcomplete_fv2, nuo_dft_complete_zf_vc2);
  EXPECT_EQ(nuo_dft_complete_z_b1_n2, nuo_dft_leaf_z_f_adj_n2);
  EXPECT_EQ(nuo_dft_complete_z_b2_n2, nuo_dft_complete_zf_vc2);
  EXPECT_EQ(nuo_dft_complete_z_b1_n3, nuo_dft_complete_zb_es3);
  EXPECT_EQ(nuo_dft_complete_z_b2_n16, nuo_dft_zcomplete_bv16);
  EXPECT_EQ(nuo_dft_complete_zb_es_table[0], nullptr);
  EXPECT_EQ(nuo_dft_zcomplete_bv_table[0], nullptr);
  // Length 2 computes x0 + x1, x0 - x1 in both layouts (small integers: exact).
  for (bool contiguous : {false, true}) {
    const auto y = run(backward(2, contiguous), single(2, contiguous), {{3, -1, 5, 2}}, false)[0];
    EXPECT_EQ(y, (std::vector<double>{8, 1, -2, -3}));
  }
}

}  // namespace
