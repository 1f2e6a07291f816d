// Untwiddled complex-double butterflies: every member of the table against
// the long-double reference, exactness where the arithmetic is exact, the
// bit-identity of the members of one radix and set, the addressing contract
// (counts, signed strides and steps, group placement, untouched points), and
// the constants the generator emitted.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "dft/codelets/kit.h"

namespace {

using kit::Layout;
using kit::LD;

constexpr LD kTwoPi = fftref::kTwoPi;

// Each group holds r points as interleaved re, im, hence 2 * r values. Group i is drawn with seed
// + i, so a call with three groups uses up three consecutive seeds.
std::vector<std::vector<double>> random_groups(int64_t r, int64_t count, uint32_t seed) {
  std::vector<std::vector<double>> x(count);
  for (int64_t i = 0; i < count; ++i) {
    const auto v = kit::random_values(2 * r, seed + static_cast<uint32_t>(i));
    x[i].assign(v.begin(), v.end());
  }
  return x;
}

// Reference check of one group; returns the error in units of eps log2(r) |x|.
double group_error(int64_t r, bool backward, const std::vector<double> &x,
                   const std::vector<double> &y) {
  // The interleaved doubles are split into long double parts and the squared norm is summed on the
  // way. Dividing by the norm of the input makes the error relative, so one tolerance serves every
  // radix and every input size.
  std::vector<LD> xr(r), xi(r), yr, yi;
  LD norm = 0;
  for (int64_t j = 0; j < r; ++j) {
    xr[j] = x[2 * j];
    xi[j] = x[2 * j + 1];
    norm += xr[j] * xr[j] + xi[j] * xi[j];
  }
  kit::reference(xr, xi, backward, yr, yi);
  return kit::error_units(y.data(), yr, yi, std::sqrt(norm), r);
}

// A layout with distinct strides and steps, groups apart from each other.
Layout spread(int64_t r, int64_t count) {
  // After r and count come index, stride and step of the input, then the same three for the
  // output. For r = 4 the input groups start at 3 and 12 and the first one covers 3, 5, 7, 9; the
  // output groups start at 5 and 19 and the first one covers 5, 8, 11, 14. The gaps inside and
  // between groups are positions no member should write.
  return Layout{r, count, 3, 2, 2 * r + 1, 5, 3, 3 * r + 2};
}

// Upper bound for the result of group_error, which is already divided by this unit.
constexpr double kTol = 4.0;  // eps * log2(r) * |x|

// ---- the table ---------------------------------------------------------------------------

TEST(BflyZTable, MembersNamesAndBodies) {
  std::set<std::string> names;
  int forward = 0, backward = 0;
  // Keyed by radix and direction. The first member seen fixes the body, and each later member with
  // the same key must point to that same body.
  std::map<std::pair<int, int>, const nuo_dft_bfly_body_info_z *> body_of;
  for (const auto *m = kit::members_begin(); m != kit::members_end(); ++m) {
    SCOPED_TRACE(m->name);
    EXPECT_TRUE(names.insert(m->name).second);
    // The expected name is rebuilt from the fields, so name and data cannot drift apart: the
    // forward member of series 2 and radix 4 must be called nuo_dft_bfly_z_f2_r4.
    const std::string expect = std::string("nuo_dft_bfly_z_") + (m->backward ? "b" : "f") +
                               std::to_string(m->series) + "_r" + std::to_string(m->radix);
    EXPECT_EQ(expect, m->name);
    EXPECT_EQ(nuo_dft_radix_of_class[m->radix_class], m->radix);
    // Series 1 and 3 work in place, 2 and 4 out of place. A member carries exactly one of the two
    // function pointers, and callers pick the call form by testing which one is set.
    const bool in_place = m->series == 1 || m->series == 3;
    EXPECT_EQ(in_place, m->inplace != nullptr);
    EXPECT_EQ(!in_place, m->outplace != nullptr);
    EXPECT_EQ(m->body->radix, m->radix);
    EXPECT_EQ(m->body->backward, m->backward);
    // One body per radix and set under every name.
    auto key = std::make_pair(m->radix, m->backward);
    if (body_of.count(key)) {
      EXPECT_EQ(body_of[key], m->body);
    }
    body_of[key] = m->body;
    (m->backward ? backward : forward)++;
    EXPECT_FALSE(m->backward && m->radix == 2);
  }
  // 19 radices times 4 series make 76 forward members. Radix 2 has no backward member, which
  // leaves 18 * 4 = 72 backward ones and 19 + 18 = 37 distinct bodies.
  EXPECT_EQ(forward, 76);
  EXPECT_EQ(backward, 72);
  EXPECT_EQ(body_of.size(), size_t{NUO_DFT_BFLY_Z_BODIES});
  const int radices[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 25, 32, 64};
  // Classes count from 1, so class c is compared with entry c - 1 of the list.
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c) EXPECT_EQ(nuo_dft_radix_of_class[c], radices[c - 1]);
}

TEST(BflyZTable, FindBySetClassAndSeries) {
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c)
    for (int b = 0; b < 2; ++b)
      for (int s = 1; s <= 4; ++s) {
        // The lookup takes class, direction and series, in that order; the class is an index such
        // as 3, not the radix 4 it stands for.
        const nuo_dft_bfly_member_z *m = nuo_dft_bfly_z_find(c, b, s);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->radix_class, c);
        EXPECT_EQ(m->series, s);
        // The backward nodes of radix 2 run the forward member.
        EXPECT_EQ(m->backward, c == 1 ? 0 : b);
      }
  // Values just outside each range must give null: classes 0 and 20 around 1 to 19, series 0 and 5
  // around 1 to 4.
  EXPECT_EQ(nuo_dft_bfly_z_find(0, 0, 1), nullptr);
  EXPECT_EQ(nuo_dft_bfly_z_find(20, 0, 1), nullptr);
  EXPECT_EQ(nuo_dft_bfly_z_find(3, 0, 0), nullptr);
  EXPECT_EQ(nuo_dft_bfly_z_find(3, 1, 5), nullptr);
}

// ---- constants ---------------------------------------------------------------------------

// The radix-13 kernel values in long double, in the order of their index.
std::vector<LD> r13_kernels() {
  // The index p runs through the powers of 2 modulo 13: 1, 2, 4, 8, 3, 6, 12, 11, 9, 5, 10, 7.
  // Since 2^6 = 64 is -1 modulo 13, the cosines repeat after six entries while the sines only
  // change sign, so C needs 6 values and S is kept with 12.
  LD C[6], S[12];
  int p = 1;
  for (int m = 0; m < 12; ++m) {
    if (m < 6) C[m] = cosl(kTwoPi * p / 13);
    S[m] = sinl(kTwoPi * p / 13);
    p = (2 * p) % 13;
  }
  // Entry r of the length-6 DFT of C, with a negative exponent, which is why the imaginary part is
  // subtracted. Reducing m * r modulo 6 keeps the angle below one turn.
  auto chat = [&](int r, LD *re, LD *im) {
    *re = *im = 0;
    for (int m = 0; m < 6; ++m) {
      *re += C[m] * cosl(kTwoPi * ((m * r) % 6) / 6);
      *im -= C[m] * sinl(kTwoPi * ((m * r) % 6) / 6);
    }
  };
  // The same transform with length 12 for S. Because S[m + 6] = -S[m], the even entries vanish,
  // and only the odd ones 1, 3 and 5 are needed below.
  auto shat = [&](int r, LD *re, LD *im) {
    *re = *im = 0;
    for (int m = 0; m < 12; ++m) {
      *re += S[m] * cosl(kTwoPi * ((m * r) % 12) / 12);
      *im -= S[m] * sinl(kTwoPi * ((m * r) % 12) / 12);
    }
  };
  const LD h = sqrtl(3.0L) / 2;
  LD c1r, c1i, c2r, c2i, s1r, s1i, s3r, s3i, s5r, s5i;
  chat(1, &c1r, &c1i);
  chat(2, &c2r, &c2i);
  shat(1, &s1r, &s1i);
  shat(3, &s3r, &s3i);
  shat(5, &s5r, &s5i);
  // Real and imaginary parts alternate. The position in this list is the index that a descriptor
  // of kind R13 carries in its field a, so reordering the list would compare the constants with
  // the wrong values.
  return {c1r / 3,     c1i / 3,     h * c1r / 3, h * c1i / 3, c2r / 3, c2i / 3, h * c2r / 3,
          h * c2i / 3, s1r / 6,     s1i / 6,     s3r / 6,     s3i / 6, s5r / 6, s5i / 6};
}

TEST(BflyZConstants, Radix13KernelValuesAreTheTabulatedOnes) {
  // Re and Im of C1, C2, C1', C2', S1, S3, S5 as tabulated to 15 digits.
  const auto k = r13_kernels();
  const double table[14] = {0.516520780623490,  -0.307111371159083, 0.447320117602511,
                            -0.265966249214837, 0.151805972074388,  -0.581434482941682,
                            0.131467828262611,  -0.503537032863767, 0.313782782103169,
                            -0.512495343165873, 0.174138601152136,  -0.575140729474003,
                            -0.023198211211537, 0.600477271932665};
  // The tabulated values have 15 decimals, so the comparison cannot be tighter than about their
  // last digit.
  for (int i = 0; i < 14; ++i) EXPECT_NEAR(static_cast<double>(k[i]), table[i], 1e-14) << i;
}

TEST(BflyZConstants, EveryConstantIsTheNearestDouble) {
  const auto r13 = r13_kernels();
  // Counts the lanes compared with a computed value. The check after the loops keeps the test from
  // passing when the pools are empty or hold little but masks.
  int checked = 0;
  for (int b = 0; b < NUO_DFT_BFLY_Z_BODIES; ++b) {
    const nuo_dft_bfly_body_info_z &body = nuo_dft_bfly_z_bodies[b];
    SCOPED_TRACE("radix " + std::to_string(body.radix) + (body.backward ? " backward" : " forward"));
    if (body.pool_size == 0) continue;
    // Entries are pairs of doubles, so a base aligned to 16 bytes keeps each pair aligned, as
    // aligned SSE loads require.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(body.pool) % 16, 0u);
    for (int i = 0; i < body.pool_size; ++i)
      for (int lane = 0; lane < 2; ++lane) {
        const nuo_dft_const_desc &d = body.pool_desc[i][lane];
        const double v = body.pool[i][lane];
        if (d.kind == NUO_DFT_CONST_MASK) {
          // Masks are compared as bits because -0.0 == 0.0 holds for doubles: a plain comparison
          // could not tell the sign-bit mask from the zero mask.
          uint64_t bits;
          std::memcpy(&bits, &v, 8);
          EXPECT_EQ(bits, d.sign < 0 ? 0x8000000000000000ull : 0ull);
          continue;
        }
        LD e = 0;
        switch (d.kind) {
          // The descriptor gives the angle as the fraction a / b of a full turn; the remainder
          // brings it below one turn before the long double function is called.
          case NUO_DFT_CONST_COS: e = cosl(kTwoPi * (d.a % d.b) / d.b); break;
          case NUO_DFT_CONST_SIN: e = sinl(kTwoPi * (d.a % d.b) / d.b); break;
          // With a = 3 and b = 2 this is sqrt(3) / 2.
          case NUO_DFT_CONST_SQRT: e = sqrtl(LD(d.a)) / d.b; break;
          case NUO_DFT_CONST_RATIO: e = LD(d.a) / d.b; break;
          case NUO_DFT_CONST_R13: e = r13[d.a]; break;
          default: ADD_FAILURE() << "unknown kind " << d.kind;
        }
        e *= d.sign;
        // The long-double value carries a few units of its own last place (the
        // radix-13 values are sums of twelve products near 1, so their slack is
        // absolute): within that much of a
        // midpoint between two doubles either neighbour is accepted.
        const LD slack = d.kind == NUO_DFT_CONST_R13 ? 32 * LDBL_EPSILON : 4 * LDBL_EPSILON * fabsl(e);
        // A constant is the nearest double when neither neighbour lies closer to the exact value.
        // The arguments 2.0 and -2.0 only give nextafter its direction, up and down, which works
        // for constants between those bounds.
        const LD err = fabsl(LD(v) - e);
        EXPECT_LE(err, fabsl(LD(std::nextafter(v, 2.0)) - e) + slack) << i << "/" << lane;
        EXPECT_LE(err, fabsl(LD(std::nextafter(v, -2.0)) - e) + slack) << i << "/" << lane;
        ++checked;
      }
  }
  EXPECT_GT(checked, 300);
}

// ---- arithmetic --------------------------------------------------------------------------

TEST(BflyZ, ImpulseAtPointZeroIsExactEverywhere) {
  for (const auto *m = kit::members_begin(); m != kit::members_end(); ++m) {
    SCOPED_TRACE(m->name);
    const int64_t r = m->radix;
    std::vector<std::vector<double>> x(1, std::vector<double>(2 * r, 0.0));
    // Point 0 is weighted by 1 in every output and the other points contribute zeros. Both parts
    // are exactly representable, so any rounding would be an error and the results are compared
    // for equality.
    x[0][0] = 0.75;
    x[0][1] = -1.5;
    const auto y = kit::run_groups(*m, spread(r, 1), x);
    for (int64_t k = 0; k < r; ++k) {
      EXPECT_EQ(y[0][2 * k], 0.75) << k;
      EXPECT_EQ(y[0][2 * k + 1], -1.5) << k;
    }
  }
}

TEST(BflyZ, ImpulseAtPointJGivesTheRoots) {
  // Group j holds the impulse at point j: one call covers every j.
  for (const auto *m = kit::members_begin(); m != kit::members_end(); ++m) {
    SCOPED_TRACE(m->name);
    const int64_t r = m->radix;
    std::vector<std::vector<double>> x(r, std::vector<double>(2 * r, 0.0));
    for (int64_t j = 0; j < r; ++j) x[j][2 * j] = 1.0;
    const auto y = kit::run_groups(*m, spread(r, r), x);
    // Forward transforms use the exponent -2 pi i j k / r and backward ones the opposite sign, so
    // only the sine changes between them.
    const LD sign = m->backward ? 1 : -1;
    // The impulse has norm 1, so this is the bound of kTol written as an absolute error: for radix
    // 16 it is 16 eps, about 3.6e-15.
    const double tol = 4 * 2.220446049250313e-16 * std::max(1.0, std::log2(double(r)));
    for (int64_t j = 0; j < r; ++j)
      for (int64_t k = 0; k < r; ++k) {
        const LD t = kTwoPi * ((j * k) % r) / r;
        EXPECT_NEAR(y[j][2 * k], static_cast<double>(cosl(t)), tol) << j << "," << k;
        EXPECT_NEAR(y[j][2 * k + 1], static_cast<double>(sign * sinl(t)), tol) << j << "," << k;
      }
  }
}

TEST(BflyZ, RandomGroupsMatchTheReference) {
  for (const auto *m = kit::members_begin(); m != kit::members_end(); ++m) {
    SCOPED_TRACE(m->name);
    const int64_t r = m->radix;
    const auto x = random_groups(r, 3, 77 + static_cast<uint32_t>(r));
    const auto y = kit::run_groups(*m, spread(r, 3), x);
    for (int i = 0; i < 3; ++i) EXPECT_LE(group_error(r, m->backward, x[i], y[i]), kTol) << i;
  }
}

TEST(BflyZ, ConstantGroupGoesToPointZero) {
  for (const auto *m = kit::members_begin(); m != kit::members_end(); ++m) {
    // One series is enough here, because the bit-identity test ties the other three to series 1.
    if (m->series != 1) continue;
    SCOPED_TRACE(m->name);
    const int64_t r = m->radix;
    std::vector<std::vector<double>> x(1, std::vector<double>(2 * r));
    for (int64_t j = 0; j < r; ++j) {
      x[0][2 * j] = 0.625;
      x[0][2 * j + 1] = -0.25;
    }
    const auto y = kit::run_groups(*m, spread(r, 1), x);
    // Point 0 sums r equal values, so radix 16 gives 10 and -4. At the other points the roots of
    // unity sum to zero and only rounding remains.
    EXPECT_NEAR(y[0][0], 0.625 * r, 1e-15 * r);
    EXPECT_NEAR(y[0][1], -0.25 * r, 1e-15 * r);
    for (int64_t k = 1; k < r; ++k) {
      EXPECT_NEAR(y[0][2 * k], 0.0, 1e-14) << k;
      EXPECT_NEAR(y[0][2 * k + 1], 0.0, 1e-14) << k;
    }
  }
}

// Worked values: single results of an impulse, forward and backward.
TEST(BflyZ, WorkedImpulseValues) {
  const double h3 = std::sqrt(3.0) / 2;
  struct Case {
    // The impulse sits at input point j, and re and im are the value expected at output point k.
    int radix, backward, j, k;
    double re, im;
  };
  // Radix 15 with j = 1, k = 3 turns by 3/15 = 1/5 of a circle, so its result is a fifth root of
  // unity.
  const double c5 = std::cos(2 * M_PI / 5), s5 = std::sin(2 * M_PI / 5);
  const double c64 = std::cos(2 * M_PI / 64), s64 = std::sin(2 * M_PI / 64);
  std::vector<Case> cases = {
      {3, 0, 1, 1, -0.5, -h3}, {3, 1, 1, 1, -0.5, h3},
      {15, 0, 1, 5, -0.5, -h3}, {15, 0, 1, 3, c5, -s5}, {15, 1, 1, 5, -0.5, h3}, {15, 1, 1, 3, c5, s5},
      {20, 0, 1, 5, 0, -1}, {20, 0, 1, 10, -1, 0}, {20, 0, 1, 15, 0, 1}, {20, 1, 1, 5, 0, 1},
      {64, 0, 1, 1, c64, -s64}, {64, 1, 1, 1, c64, s64},
  };
  // Radix 14 at point 7 and radix 16 at point 8: (-1)^k; radix 15 at point 5:
  // w_3^k, the same at k and k + 3.
  for (int b = 0; b < 2; ++b) {
    for (int k = 0; k < 14; ++k) cases.push_back({14, b, 7, k, k % 2 ? -1.0 : 1.0, 0});
    for (int k = 0; k < 16; ++k) cases.push_back({16, b, 8, k, k % 2 ? -1.0 : 1.0, 0});
    for (int k = 0; k < 15; ++k) {
      const double im[3] = {0, b ? h3 : -h3, b ? -h3 : h3};
      cases.push_back({15, b, 5, k, k % 3 ? -0.5 : 1.0, im[k % 3]});
    }
  }
  for (const Case &c : cases)
    for (int s = 1; s <= 4; ++s) {
      // The position of the radix in the class table is its class: radix 3 is found at index 2. A
      // radix not in the table would give 20, for which the lookup returns null and the assertion
      // stops the test.
      const nuo_dft_bfly_member_z *m = nuo_dft_bfly_z_find(
          static_cast<int32_t>(std::find(nuo_dft_radix_of_class, nuo_dft_radix_of_class + 20, c.radix) -
                               nuo_dft_radix_of_class),
          c.backward, s);
      ASSERT_NE(m, nullptr);
      SCOPED_TRACE(std::string(m->name) + " j=" + std::to_string(c.j) + " k=" + std::to_string(c.k));
      std::vector<std::vector<double>> x(1, std::vector<double>(2 * c.radix, 0.0));
      x[0][2 * c.j] = 1.0;
      const auto y = kit::run_groups(*m, spread(c.radix, 1), x);
      EXPECT_NEAR(y[0][2 * c.k], c.re, 4e-16);
      EXPECT_NEAR(y[0][2 * c.k + 1], c.im, 4e-16);
    }
}

TEST(BflyZ, ForwardThenBackwardGivesRTimesTheInput) {
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c) {
    // For class 1 the backward lookup returns the forward member. That still fits the test, since
    // the radix-2 butterfly applied twice gives twice its input.
    const nuo_dft_bfly_member_z *f = nuo_dft_bfly_z_find(c, 0, 2), *b = nuo_dft_bfly_z_find(c, 1, 2);
    SCOPED_TRACE(b->name);
    const int64_t r = f->radix;
    const auto x = random_groups(r, 2, 500 + c);
    const Layout l{r, 2, 0, 1, r, 0, 1, r};
    const auto y = kit::run_groups(*f, l, x);
    const auto z = kit::run_groups(*b, l, y);
    for (int i = 0; i < 2; ++i) {
      LD norm = 0;
      for (double v : x[i]) norm += LD(v) * v;
      // Neither direction divides by r, so the result and its rounding error are both r times
      // larger than the input. The factor 8 is twice the one-pass bound, for two passes.
      const double tol = 8 * 2.22e-16 * std::log2(double(r)) * r * std::sqrt(double(norm));
      for (int64_t j = 0; j < 2 * r; ++j) EXPECT_NEAR(z[i][j], r * x[i][j], tol) << i << "," << j;
    }
  }
}

// ---- bit identity ------------------------------------------------------------------------

TEST(BflyZ, MembersOfOneRadixAndSetAreBitIdentical) {
  // In place, out of place, and out of place with the output equal to the input
  // (same indices, strides and steps) give the bits of series 1.
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c)
    for (int b = 0; b < 2; ++b) {
      // The lookup would return the forward member of radix 2 again, which the pass with b = 0
      // already covers.
      if (c == 1 && b == 1) continue;
      const int64_t r = nuo_dft_radix_of_class[c];
      const auto x = random_groups(r, 3, 900 + 2 * c + b);
      // Input and output have identical placement, which the overlapping call further down needs:
      // each result then lands on the position its own group was read from.
      const Layout l{r, 3, 1, 3, 3 * r + 2, 1, 3, 3 * r + 2};
      const auto ref = kit::run_groups(*nuo_dft_bfly_z_find(c, b, 1), l, x);
      for (int s = 1; s <= 4; ++s) {
        const nuo_dft_bfly_member_z *m = nuo_dft_bfly_z_find(c, b, s);
        SCOPED_TRACE(m->name);
        auto same = [&](const std::vector<std::vector<double>> &y) {
          for (int i = 0; i < 3; ++i)
            EXPECT_EQ(std::memcmp(y[i].data(), ref[i].data(), 16 * r), 0) << i;
        };
        // A different placement must not change a single bit of the results, so the spread layout
        // is compared with a reference computed in the other one.
        same(kit::run_groups(*m, spread(r, 3), x));
        same(kit::run_groups(*m, l, x));
        if (m->outplace) {
          // Output array equal to the input array.
          kit::Guarded buf(0, l.in_pos(2, r - 1));
          for (int i = 0; i < 3; ++i)
            for (int64_t j = 0; j < r; ++j)
              std::memcpy(buf.at(l.in_pos(i, j)), &x[i][2 * j], 16);
          // Passing the same base twice makes input and output one array. A member that stored a
          // result before loading all points of its group would overwrite points it still needs.
          const nuo_dft_opnode_z node = kit::op_node(l);
          uint64_t arena = 0;
          EXPECT_EQ(m->outplace(&node, buf.base(), buf.base(), &arena, l.in_index, 3, l.out_index), 0);
          for (int i = 0; i < 3; ++i)
            for (int64_t k = 0; k < r; ++k)
              EXPECT_EQ(std::memcmp(buf.at(l.out_pos(i, k)), &ref[i][2 * k], 16), 0) << i << "," << k;
        }
      }
    }
}

// ---- addressing --------------------------------------------------------------------------

TEST(BflyZ, CountZeroOrNegativeTouchesNothing) {
  for (const auto *m = kit::members_begin(); m != kit::members_end(); ++m) {
    SCOPED_TRACE(m->name);
    // INT64_MIN catches a loop that decrements the count before testing it, since that would wrap
    // around to a huge positive number.
    for (int64_t count : {int64_t{0}, int64_t{-1}, int64_t{-7}, INT64_MIN}) {
      const int64_t r = m->radix;
      // Strides, steps and indices stay those of a valid single group inside the buffers, so a
      // member that ignored the count would overwrite canary values and be noticed.
      Layout l = spread(r, 1);
      l.count = count;
      kit::Guarded in(0, 4 * r * r), out(0, 4 * r * r);
      EXPECT_EQ(kit::run(*m, l, in, &out), 0);
      for (double v : in.mem) ASSERT_TRUE(kit::same_bits(v, kit::canary()));
      for (double v : out.mem) ASSERT_TRUE(kit::same_bits(v, kit::canary()));
    }
  }
}

TEST(BflyZ, NegativeStridesStepsAndIndices) {
  for (const auto *m = kit::members_begin(); m != kit::members_end(); ++m) {
    SCOPED_TRACE(m->name);
    const int64_t r = m->radix;
    // Input groups run downwards from a high index with a negative stride;
    // the output of the out-of-place members starts below zero.
    const Layout l{r, 3, 3 * (2 * r + 1) + 2 * r, -2, -(2 * r + 1), -5, -1, -(r + 3)};
    // For r = 4 the input groups start at 35, 26 and 17 and run down in steps of 2, the last one
    // ending at 11. The output groups start at -5, -12 and -19 and end at -22, so all output
    // positions are negative.
    const auto x = random_groups(r, 3, 1300 + static_cast<uint32_t>(r));
    const auto y = kit::run_groups(*m, l, x);
    for (int i = 0; i < 3; ++i) EXPECT_LE(group_error(r, m->backward, x[i], y[i]), kTol) << i;
  }
}

TEST(BflyZ, CountThreeGroupPlacement) {
  // Groups at index, index + t, index + 2t; out of place the results of
  // consecutive groups contiguous (output step r, stride 1), natural order.
  for (const auto *m = kit::members_begin(); m != kit::members_end(); ++m) {
    SCOPED_TRACE(m->name);
    const int64_t r = m->radix;
    // Input group i takes the positions 7 + i + 3 * j, so the three groups fill one block without
    // gaps, and a wrong stride or step reads a point of another group.
    const Layout l{r, 3, 7, 3, 1, 0, 1, r};  // interleaved groups: step 1, stride 3
    const auto x = random_groups(r, 3, 1700 + static_cast<uint32_t>(r));
    const auto y = kit::run_groups(*m, l, x);
    for (int i = 0; i < 3; ++i) EXPECT_LE(group_error(r, m->backward, x[i], y[i]), kTol) << i;
  }
}

TEST(BflyZ, NonFiniteValuesPassThrough) {
  for (const auto *m = kit::members_begin(); m != kit::members_end(); ++m) {
    if (m->series != 2) continue;
    SCOPED_TRACE(m->name);
    const int64_t r = m->radix;
    std::vector<std::vector<double>> x(1, std::vector<double>(2 * r, 0.0));
    x[0][0] = INFINITY;
    const auto y = kit::run_groups(*m, spread(r, 1), x);
    EXPECT_EQ(y[0][0], INFINITY);
    // Point 0 enters every output, so none can stay finite. Intermediate steps may subtract
    // infinities and give NaN, so apart from output 0 the test asks only for a non-finite real
    // part.
    for (int64_t k = 0; k < r; ++k) EXPECT_FALSE(std::isfinite(y[0][2 * k])) << k;
  }
}

}  // namespace
