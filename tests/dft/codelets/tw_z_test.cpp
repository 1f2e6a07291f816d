// Forward twiddled complex-double butterflies: every member against the
// long-double reference of sum_j w_r^{jq} f_j x_j, bit-identity of the members
// of a radix, exact values where the arithmetic is exact, the frames (loop
// counts, strides, the named set, the second copy of a table, untouched
// memory), the selectors, and two-stage transforms built from an untwiddled
// pass and a twiddled stage.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "dft/codelets/codelets_tw.h"
#include "dft/codelets/kit.h"
#include "dft/codelets/tw_kit.h"

namespace {

using kit::LD;

using namespace twkit;

const nuo_dft_bfly_tw_member_z *member(const std::string &name) {
  for (const auto &m : nuo_dft_bfly_tw_z_members)
    if (name == m.name) return &m;
  return nullptr;
}

// ---- the table and the selectors ---------------------------------------------------------

TEST(BflyTwZTable, MembersAndFamilies) {
  std::set<std::string> names;
  std::map<int, int> per_radix;
  const char *forms[] = {"ip", "ip1", "op", "op1"};
  for (const auto &m : nuo_dft_bfly_tw_z_members) {
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(names.insert(m.name).second);
    const std::string expect = std::string("nuo_dft_bfly_tw") + (m.series == 2 ? "2" : "") + "_z_" +
                               forms[m.form] + "_r" + std::to_string(m.radix);
    EXPECT_EQ(expect, m.name);
    EXPECT_EQ(nuo_dft_radix_of_class[m.radix_class], m.radix);
    EXPECT_EQ(m.body, &nuo_dft_bfly_tw_z_bodies[m.radix_class - 1]);
    EXPECT_EQ(m.body->radix, m.radix);
    // Two-copy radices split their factors between the copies; the others
    // read the first copy only.
    EXPECT_EQ(two_copies(m.radix), m.second_copy != 0);
    EXPECT_EQ(m.second_copy & 1u, 0u);
    if (m.radix < 64) {
      EXPECT_EQ(m.second_copy >> m.radix, 0u);
    }
    per_radix[m.radix]++;
  }
  EXPECT_EQ(names.size(), size_t{150});
  for (auto [r, n] : per_radix) EXPECT_EQ(n, r == 4 ? 6 : 8) << r;
  // Families: what each selector stores, class by class.
  for (int f = 0; f < 8; ++f)
    for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c) {
      const int r = nuo_dft_radix_of_class[c];
      const bool second = f >= 4 && !(r == 4 && (f == 4 || f == 5));
      const std::string name = std::string("nuo_dft_bfly_tw") + (second ? "2" : "") + "_z_" +
                               forms[f % 4] + "_r" + std::to_string(r);
      const auto *m = member(name);
      ASSERT_NE(m, nullptr) << name;
      EXPECT_EQ(reinterpret_cast<const void *>(nuo_dft_bfly_tw_z_family[f][c - 1].ip),
                reinterpret_cast<const void *>(m->kernel.ip))
          << name;
    }
}

TEST(BflyTwZSelect, EveryRadixGivesItsClassAndStatus) {
  int64_t (*const select[8])(nuo_dft_stage_z *) = {
      nuo_dft_kernel_select_ip,  nuo_dft_kernel_select_ip1,  nuo_dft_kernel_select_op,
      nuo_dft_kernel_select_op1, nuo_dft_kernel_select2_ip,  nuo_dft_kernel_select2_ip1,
      nuo_dft_kernel_select2_op, nuo_dft_kernel_select2_op1};
  std::map<int64_t, int> cls;
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c) cls[nuo_dft_radix_of_class[c]] = c;
  std::vector<int64_t> radices;
  for (int64_t r = -1; r <= 65; ++r) radices.push_back(r);
  radices.push_back(INT64_MIN);
  radices.push_back(INT64_MAX);
  radices.push_back(66 + (int64_t{1} << 32));
  for (int f = 0; f < 8; ++f)
    for (int64_t r : radices) {
      SCOPED_TRACE("family " + std::to_string(f) + " radix " + std::to_string(r));
      nuo_dft_stage_z st{};
      st.radix = r;
      st.radix_class = -5;
      const nuo_dft_tw_ip_z sentinel = reinterpret_cast<nuo_dft_tw_ip_z>(&st);
      st.kernel.ip = sentinel;
      const int64_t status = select[f](&st);
      if (cls.count(r)) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(st.radix_class, cls[r]);
        EXPECT_EQ(reinterpret_cast<const void *>(st.kernel.ip),
                  reinterpret_cast<const void *>(nuo_dft_bfly_tw_z_family[f][cls[r] - 1].ip));
      } else {
        EXPECT_EQ(status, 7);
        EXPECT_EQ(st.radix_class, 0);
        EXPECT_EQ(st.kernel.ip, sentinel);
      }
    }
  // The second-series in-place selectors store the first-series radix 4.
  nuo_dft_stage_z st{};
  st.radix = 4;
  EXPECT_EQ(nuo_dft_kernel_select2_ip(&st), 0);
  EXPECT_EQ(st.kernel.ip, nuo_dft_bfly_tw_z_ip_r4);
  EXPECT_EQ(nuo_dft_kernel_select2_ip1(&st), 0);
  EXPECT_EQ(st.kernel.ip1, nuo_dft_bfly_tw_z_ip1_r4);
}

TEST(BflyTwZConstants, EveryKernelConstantIsTheNearestDouble) {
  const std::array<LD, 15> w13 = r13_weights();
  // Tabulated decimal values of kappa1 .. kappa9 and lambda1 .. lambda6.
  const double table[15] = {0.1518059720743877,  -0.5814344829416822, 0.5165207806234897,
                            -0.3071113711590828, 0.3004626062886658,  0.5035370328637666,
                            -0.1314678282626109, 0.2659662492148373,  -0.4473201176025111,
                            -0.1741386011521359, 0.5751407294740031,  0.02319821121153658,
                            -0.6004772719326653, -0.3137827821031692, 0.5124953431658732};
  for (int i = 0; i < 15; ++i) EXPECT_NEAR(double(w13[i]), table[i], 2e-16) << i;
  int checked = 0;
  for (const auto &body : nuo_dft_bfly_tw_z_bodies) {
    SCOPED_TRACE("radix " + std::to_string(body.radix));
    for (int i = 0; i < body.pool_size; ++i)
      for (int lane = 0; lane < 2; ++lane) {
        const nuo_dft_const_desc &d = body.pool_desc[i][lane];
        const double v = body.pool[i][lane];
        if (d.kind == NUO_DFT_CONST_MASK) {
          uint64_t bits;
          std::memcpy(&bits, &v, 8);
          EXPECT_EQ(bits, d.sign < 0 ? 0x8000000000000000ull : 0ull);
          continue;
        }
        LD e = 0, slack = 4 * LDBL_EPSILON;
        switch (d.kind) {
          case NUO_DFT_CONST_COS: e = cosl(fftref::kTwoPi * (d.a % d.b) / d.b); break;
          case NUO_DFT_CONST_SIN: e = sinl(fftref::kTwoPi * (d.a % d.b) / d.b); break;
          case NUO_DFT_CONST_SQRT: e = sqrtl(LD(d.a)) / d.b; break;
          case NUO_DFT_CONST_RATIO: e = LD(d.a) / d.b; break;
          case 6: e = w13[d.a]; slack = 32 * LDBL_EPSILON; break;  // sums of several terms
          default: ADD_FAILURE() << "kind " << d.kind;
        }
        e *= d.sign;
        const LD err = fabsl(LD(v) - e);
        EXPECT_LE(err, fabsl(LD(std::nextafter(v, 2.0)) - e) + slack) << i << "/" << lane;
        EXPECT_LE(err, fabsl(LD(std::nextafter(v, -2.0)) - e) + slack) << i << "/" << lane;
        ++checked;
      }
  }
  EXPECT_GT(checked, 200);
}

// ---- arithmetic --------------------------------------------------------------------------

TEST(BflyTwZ, RandomPointsAndFactorsMatchTheReference) {
  for (const auto &mb : nuo_dft_bfly_tw_z_members) {
    SCOPED_TRACE(mb.name);
    const int64_t r = mb.radix;
    kit::TwTable tab(r, 3, two_copies(r));
    random_factors(tab, 40 + static_cast<uint32_t>(r));
    Case c{3, 3, 3 * r + 1, 2, 2 * r + 3};
    c.count = 2;
    c.set = 1;
    const auto x = random_points(r, 3, 90 + static_cast<uint32_t>(r));
    const auto y = run_tw(mb, c, x, tab);
    for (int64_t t = 0; t < iterations(mb, c); ++t)
      EXPECT_LE(tw_error(mb, tab, one_set(mb) ? c.set : t, x[t], y[t]), 4.0) << t;
  }
}

TEST(BflyTwZ, MembersOfARadixAreBitIdentical) {
  // Per-iteration members over sets 0 .. m-1 against one-set members called
  // once per set on the same points and the same table.
  for (int cl = 1; cl <= NUO_DFT_RADIX_CLASSES; ++cl) {
    const int64_t r = nuo_dft_radix_of_class[cl];
    kit::TwTable tab(r, 3, two_copies(r));
    random_factors(tab, 700 + cl);
    const auto x = random_points(r, 3, 800 + cl);
    std::vector<std::vector<double>> ref;
    for (const auto &mb : nuo_dft_bfly_tw_z_members) {
      if (mb.radix != r) continue;
      SCOPED_TRACE(mb.name);
      std::vector<std::vector<double>> y;
      Case c{3, 2, 2 * r + 1, 3, 3 * r + 2};
      if (one_set(mb)) {
        for (int64_t k = 0; k < 3; ++k) {
          Case ck = c;
          ck.count = 1;
          ck.set = k;
          ck.in_index += k * c.is;
          ck.out_index += k * c.ois;
          y.push_back(run_tw(mb, ck, {x[k]}, tab)[0]);
        }
      } else {
        y = run_tw(mb, c, x, tab);
      }
      if (ref.empty()) ref = y;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(std::memcmp(y[k].data(), ref[k].data(), 16 * r), 0) << k;
    }
  }
}

TEST(BflyTwZ, ImpulseAtPointZeroIsExact) {
  for (const auto &mb : nuo_dft_bfly_tw_z_members) {
    SCOPED_TRACE(mb.name);
    const int64_t r = mb.radix;
    kit::TwTable tab(r, 2, two_copies(r));
    random_factors(tab, 11);
    Case c{2, 1, r, 1, r};
    c.count = 2;
    std::vector<std::vector<double>> x(2, std::vector<double>(2 * r, 0.0));
    x[0][0] = x[1][0] = -0.375;
    x[0][1] = x[1][1] = 2.5;
    for (const auto &y : run_tw(mb, c, x, tab))
      for (int64_t q = 0; q < r; ++q) {
        EXPECT_EQ(y[2 * q], -0.375) << q;
        EXPECT_EQ(y[2 * q + 1], 2.5) << q;
      }
  }
}

TEST(BflyTwZ, SetOneIsThePlainTransformWithExactQuarterTurns) {
  // m = 1: every factor is 1. Radices 16, 20 and 64 with a single 1 at r/4,
  // r/2 or 3r/4 give exact powers of -i, -1 and i.
  for (const auto &mb : nuo_dft_bfly_tw_z_members) {
    SCOPED_TRACE(mb.name);
    const int64_t r = mb.radix;
    kit::TwTable tab(r, 1, two_copies(r));
    tab.fill_stage(-1);
    Case c{1, 1, r, 1, r};
    c.count = 1;
    const auto x = random_points(r, 1, 3);
    const auto y = run_tw(mb, c, x, tab);
    EXPECT_LE(tw_error(mb, tab, 0, x[0], y[0]), 4.0);
    if (r == 16 || r == 20 || r == 64) {
      for (int quarter = 1; quarter <= 3; ++quarter) {
        std::vector<std::vector<double>> e(1, std::vector<double>(2 * r, 0.0));
        e[0][2 * (quarter * r / 4)] = 1.0;
        const auto z = run_tw(mb, c, e, tab);
        for (int64_t k = 0; k < r; ++k) {
          // (e^{-i pi/2 * quarter})^k
          const int turn = static_cast<int>((quarter * k) % 4);
          const double re[4] = {1, 0, -1, 0}, im[4] = {0, -1, 0, 1};
          EXPECT_EQ(z[0][2 * k], re[turn]) << quarter << "," << k;
          EXPECT_EQ(z[0][2 * k + 1], im[turn]) << quarter << "," << k;
        }
      }
    }
  }
}

TEST(BflyTwZ, RadixTwoWithABackwardTableIsTheBackwardButterfly) {
  for (const auto &mb : nuo_dft_bfly_tw_z_members) {
    if (mb.radix != 2) continue;
    SCOPED_TRACE(mb.name);
    kit::TwTable tab(2, 4, false);
    tab.fill_stage(+1);
    Case c{4, 4, 1, 4, 1};
    c.count = 1;
    c.set = 3;
    const auto x = random_points(2, 4, 17);
    const auto y = run_tw(mb, c, x, tab);
    for (int64_t t = 0; t < iterations(mb, c); ++t) {
      const int64_t k = one_set(mb) ? c.set : t;
      // X_0 = x_0 + w x_1, X_1 = x_0 - w x_1 with w = e^{+2 pi i k / 8}.
      const LD th = fftref::kTwoPi * k / 8, wr = cosl(th), wi = sinl(th);
      const LD pr = x[t][2] * wr - x[t][3] * wi, pi = x[t][2] * wi + x[t][3] * wr;
      EXPECT_NEAR(y[t][0], double(x[t][0] + pr), 4e-16);
      EXPECT_NEAR(y[t][1], double(x[t][1] + pi), 4e-16);
      EXPECT_NEAR(y[t][2], double(x[t][0] - pr), 4e-16);
      EXPECT_NEAR(y[t][3], double(x[t][1] - pi), 4e-16);
    }
  }
}

// ---- frames ------------------------------------------------------------------------------

TEST(BflyTwZFrame, CountZeroOrNegativeReadsNothing) {
  for (const auto &mb : nuo_dft_bfly_tw_z_members) {
    SCOPED_TRACE(mb.name);
    for (int64_t n : {int64_t{0}, int64_t{-1}, INT64_MIN}) {
      // Null table and null data: nothing may be touched.
      Case c{n, 1, mb.radix, 1, mb.radix};
      c.count = n;
      const nuo_dft_stage_z st = make_stage(mb.radix, c, nullptr);
      EXPECT_EQ(call(mb, st, nullptr, nullptr, c), 0);
    }
  }
}

TEST(BflyTwZFrame, EachFactorFromItsCopyAndTheSecondCopyFromTheStageCount) {
  // Each copy holds the factors only where the member reads them (NaN
  // elsewhere, and NaN in the gap between the copies): a member that reads a
  // factor from the wrong copy or finds the second copy at the wrong offset
  // gives NaN. The one-set members are called with a count other than the
  // stage's (radix 6, m = 3: second copy 512 bytes after the first).
  for (const auto &mb : nuo_dft_bfly_tw_z_members) {
    if (!two_copies(mb.radix)) continue;
    SCOPED_TRACE(mb.name);
    const int64_t r = mb.radix, m = 3;
    kit::TwTable tab(r, m, true);
    if (r == 6) {
      EXPECT_EQ(tab.copy_doubles * 8, 512);
    }
    random_factors(tab, 99);
    for (int64_t k = 0; k < m; ++k)
      for (int64_t j = 1; j < r; ++j) {
        const int wrong = ((mb.second_copy >> j) & 1) ? 0 : 1;
        double *w = tab.w0(wrong, k, j);
        for (int i = 0; i < 4; ++i) w[i] = NAN;
      }
    Case c{m, 2, 2 * r + 1, 1, r};
    c.count = 1;
    c.set = 2;
    const auto x = random_points(r, m, 5);
    const auto y = run_tw(mb, c, x, tab);
    // The reference reads each factor where the member should.
    for (int64_t t = 0; t < iterations(mb, c); ++t) {
      const int64_t k = one_set(mb) ? c.set : t;
      std::vector<LD> fr(r), fi(r), yr, yi;
      for (int64_t j = 1; j < r; ++j) tab.factor((mb.second_copy >> j) & 1, k, j, &fr[j], &fi[j]);
      kit::tw_reference(r, x[t].data(), fr, fi, -1, yr, yi);
      LD norm = 0;
      for (double v : x[t]) norm += LD(v) * v;
      EXPECT_LE(kit::error_units(y[t].data(), yr, yi, std::sqrt(norm), r), 4.0) << t;
    }
  }
}

// ---- two-stage transforms ----------------------------------------------------------------

// X of length N = r*m: an untwiddled radix-m pass over the r decimated
// sub-sequences (out of place into y), then a twiddled radix-r stage of m
// iterations from y into out.
void two_stage(int64_t r, int64_t m, const nuo_dft_bfly_tw_member_z &tw, const double *x,
               double *y, double *out, kit::TwTable &tab) {
  int32_t mc = 0;
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c)
    if (nuo_dft_radix_of_class[c] == m) mc = c;
  const nuo_dft_bfly_member_z *u = nuo_dft_bfly_z_find(mc, 0, 2);
  nuo_dft_opnode_z node{};
  node.point_stride = r;
  node.group_step = 1;
  node.output_point_stride = 1;
  node.output_step = m;
  uint64_t arena = 0;
  ASSERT_EQ(u->outplace(&node, y, x, &arena, 0, r, 0), 0);
  Case c{m, m, 1, m, 1};
  c.in_index = c.out_index = 0;
  const nuo_dft_stage_z st = make_stage(r, c, tab.table());
  ASSERT_EQ(tw.kernel.op(&st, out, y, nullptr, 0, 0), 0);
}

TEST(BflyTwZ, TwoStageTransformsMatchTheReference) {
  const int64_t cases[][2] = {{16, 16}, {6, 25}, {64, 64}, {2, 3},  {3, 7},   {5, 8},
                              {7, 11},  {9, 4},  {10, 5}, {11, 13}, {12, 12}, {13, 2},
                              {14, 9},  {15, 6}, {20, 10}, {25, 32}, {32, 32}, {4, 64}, {8, 20}};
  for (const auto &rm : cases) {
    const int64_t r = rm[0], m = rm[1], n = r * m;
    for (int series = 1; series <= 2; ++series) {
      const auto *tw = member(std::string(series == 1 ? "nuo_dft_bfly_tw_z_op_r" : "nuo_dft_bfly_tw2_z_op_r") +
                              std::to_string(r));
      ASSERT_NE(tw, nullptr);
      SCOPED_TRACE(std::string(tw->name) + " m=" + std::to_string(m));
      kit::TwTable tab(r, m, two_copies(r));
      tab.fill_stage(-1);
      const auto xv = kit::random_values(2 * n, 4000 + static_cast<uint32_t>(n));
      std::vector<double> x(xv.begin(), xv.end()), y(2 * n), out(2 * n);
      two_stage(r, m, *tw, x.data(), y.data(), out.data(), tab);
      std::vector<LD> xr(n), xi(n), yr, yi;
      for (int64_t j = 0; j < n; ++j) {
        xr[j] = x[2 * j];
        xi[j] = x[2 * j + 1];
      }
      fftref::dft(xr, xi, yr, yi);
      std::vector<LD> ref(2 * n);
      for (int64_t k = 0; k < n; ++k) {
        ref[2 * k] = yr[k];
        ref[2 * k + 1] = yi[k];
      }
      EXPECT_LE(fftref::rel_rms(out.data(), ref), 4e-16 * std::log2(double(n)));
    }
  }
}

}  // namespace
