// Backward twiddled complex-double butterflies: every member against the
// long-double reference of sum_j e^{+2 pi i jq/r} f_j x_j, bit-identity of the
// eight groups of a radix, exact values where the arithmetic is exact, the
// frames (counts, untouched memory, the copy of the table each factor comes
// from), the eight selectors, and backward two-stage transforms.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "dft/codelets/codelets_twb.h"
#include "dft/codelets/kit.h"
#include "dft/codelets/tw_kit.h"

namespace {

using kit::LD;
using namespace twkit;

// Indexed by a member's series minus 1. Even entries run one factor set per iteration, odd entries
// use one named set for a whole call, and entries 4 to 7 repeat the four layouts of 0 to 3.
const char *const kGroups[8] = {"ipi", "ips", "opi", "ops", "ipi2", "ips2", "opi2", "ops2"};

// Linear search by exact name. An unknown name gives null, so callers assert on the result before
// they dereference it.
const nuo_dft_bfly_tw_member_z *member(const std::string &name) {
  for (const auto &m : nuo_dft_bfly_twb_z_members)
    if (name == m.name) return &m;
  return nullptr;
}

// The name a group's member of radix r carries.
std::string group_name(int g, int64_t r) {
  // Groups 0 to 2 have spelled-out names, and from 3 on the kGroups entry is part of the name: g =
  // 1, r = 6 gives nuo_dft_bfly_tw1_ip_z_b_r6, g = 6, r = 15 gives nuo_dft_bfly_tw_z_b_opi2_r15.
  const std::string rs = "_r" + std::to_string(r);
  if (g == 0) return "nuo_dft_bfly_tw_ip_z_b" + rs;
  if (g == 1) return "nuo_dft_bfly_tw1_ip_z_b" + rs;
  if (g == 2) return "nuo_dft_bfly_tw_op_z_b" + rs;
  return std::string("nuo_dft_bfly_tw_z_b_") + kGroups[g] + rs;
}

// ---- the table and the selectors ---------------------------------------------------------

TEST(BflyTwbZTable, MembersAndGroups) {
  std::set<std::string> names;
  std::map<int64_t, int> per_radix;
  for (const auto &m : nuo_dft_bfly_twb_z_members) {
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(names.insert(m.name).second);
    // These bounds have to be fatal: group_name below indexes kGroups with series - 1, and a value
    // outside 1 to 8 would read past the array.
    ASSERT_GE(m.series, 1);
    ASSERT_LE(m.series, 8);
    EXPECT_EQ(group_name(m.series - 1, m.radix), m.name);
    EXPECT_EQ(m.form, (m.series - 1) % 4);
    EXPECT_EQ(nuo_dft_radix_of_class[m.radix_class], m.radix);
    // Radix 2 is class 1 and has no backward body, so the body array starts at class 2. Hence the
    // offset of 2 here, against 1 in the family table.
    EXPECT_EQ(m.body, &nuo_dft_bfly_twb_z_bodies[m.radix_class - 2]);
    EXPECT_EQ(m.body->radix, m.radix);
    EXPECT_EQ(two_copies(m.radix), m.second_copy != 0);
    // Bit j of second_copy says that input j takes its factor from the second copy. Input 0 has no
    // factor, so its bit stays clear.
    EXPECT_EQ(m.second_copy & 1u, 0u);
    // Radix 64 uses the whole 64-bit mask, and shifting by 64 would be undefined, so the check for
    // stray high bits stops below it.
    if (m.radix < 64) {
      EXPECT_EQ(m.second_copy >> m.radix, 0u);
    }
    per_radix[m.radix]++;
  }
  // Seventeen radices with 8 members and radix 4 with 6 give 17 * 8 + 6 = 142.
  EXPECT_EQ(names.size(), size_t{142});
  EXPECT_EQ(per_radix.size(), size_t{18});
  for (auto [r, n] : per_radix) EXPECT_EQ(n, r == 4 ? 6 : 8) << r;
  // What each selector stores: the forward radix 2 of the same layout, the
  // group's own members, the first sub-set's radix 4 for ipi2 and ips2.
  const nuo_dft_tw_kernel_z radix2[8] = {
      {.ip = nuo_dft_bfly_tw_z_ip_r2},   {.ip1 = nuo_dft_bfly_tw_z_ip1_r2},
      {.op = nuo_dft_bfly_tw_z_op_r2},   {.op1 = nuo_dft_bfly_tw_z_op1_r2},
      {.ip = nuo_dft_bfly_tw2_z_ip_r2},  {.ip1 = nuo_dft_bfly_tw2_z_ip1_r2},
      {.op = nuo_dft_bfly_tw2_z_op_r2},  {.op1 = nuo_dft_bfly_tw2_z_op1_r2}};
  for (int g = 0; g < 8; ++g) {
    // Kernels of all four call forms are compared through .ip, since just the stored address
    // matters here and nothing is called through that type.
    EXPECT_EQ(reinterpret_cast<const void *>(nuo_dft_bfly_twb_z_family[g][0].ip),
              reinterpret_cast<const void *>(radix2[g].ip))
        << g;
    for (int c = 2; c <= NUO_DFT_RADIX_CLASSES; ++c) {
      const int r = nuo_dft_radix_of_class[c];
      // Radix 4 has no members of its own in groups 4 and 5, so those slots must hold groups 0 and
      // 1. That is also why its member count is 6.
      const int own = (r == 4 && (g == 4 || g == 5)) ? g - 4 : g;
      const auto *m = member(group_name(own, r));
      ASSERT_NE(m, nullptr) << group_name(own, r);
      EXPECT_EQ(reinterpret_cast<const void *>(nuo_dft_bfly_twb_z_family[g][c - 1].ip),
                reinterpret_cast<const void *>(m->kernel.ip))
          << m->name << " group " << kGroups[g];
    }
  }
  // Index 2 is class 3, radix 4. Naming the functions directly checks the shared slots without
  // going through the member names.
  EXPECT_EQ(nuo_dft_bfly_twb_z_family[4][2].ip, nuo_dft_bfly_tw_ip_z_b_r4);
  EXPECT_EQ(nuo_dft_bfly_twb_z_family[5][2].ip1, nuo_dft_bfly_tw1_ip_z_b_r4);
}

// For a supported radix a selector must return 0 and store both class and kernel. For any other it
// must return 7, set the class to 0 and leave the kernel as it was.
TEST(BflyTwbZSelect, EveryRadixGivesItsClassAndStatus) {
  int64_t (*const select[8])(nuo_dft_stage_z *) = {
      nuo_dft_bfly_tw_z_b_ipi_select,  nuo_dft_bfly_tw_z_b_ips_select,
      nuo_dft_bfly_tw_z_b_opi_select,  nuo_dft_bfly_tw_z_b_ops_select,
      nuo_dft_bfly_tw_z_b_ipi2_select, nuo_dft_bfly_tw_z_b_ips2_select,
      nuo_dft_bfly_tw_z_b_opi2_select, nuo_dft_bfly_tw_z_b_ops2_select};
  std::map<int64_t, int> cls;
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c) cls[nuo_dft_radix_of_class[c]] = c;
  // Two fixed points for the class numbering. The other expectations in this test come from the
  // same class table and would move along with it.
  EXPECT_EQ(cls[20], 16);
  EXPECT_EQ(cls[64], 19);
  std::vector<int64_t> radices;
  for (int64_t r = -3; r <= 66; ++r) radices.push_back(r);
  radices.push_back(INT64_MIN);
  radices.push_back(INT64_MAX);
  // Cut to 32 bits this value becomes 20, a supported radix, so a selector that narrows the radix
  // would wrongly accept it.
  radices.push_back(20 + (int64_t{1} << 32));
  for (int g = 0; g < 8; ++g)
    for (int64_t r : radices) {
      SCOPED_TRACE(std::string(kGroups[g]) + " radix " + std::to_string(r));
      nuo_dft_stage_z st{};
      st.radix = r;
      // Neither a class nor the 0 expected on rejection, so both outcomes show that the selector
      // wrote the field.
      st.radix_class = -5;
      // The stage's own address serves as a recognisable non-null pointer. It is compared and not
      // called.
      const nuo_dft_tw_ip_z sentinel = reinterpret_cast<nuo_dft_tw_ip_z>(&st);
      st.kernel.ip = sentinel;
      const int64_t status = select[g](&st);
      // Test with count before using cls[r]: operator[] on a missing radix would insert it with
      // class 0, and the next group would then take it for supported.
      if (cls.count(r)) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(st.radix_class, cls[r]);
        EXPECT_EQ(reinterpret_cast<const void *>(st.kernel.ip),
                  reinterpret_cast<const void *>(nuo_dft_bfly_twb_z_family[g][cls[r] - 1].ip));
      } else {
        EXPECT_EQ(status, 7);
        EXPECT_EQ(st.radix_class, 0);
        EXPECT_EQ(st.kernel.ip, sentinel);
      }
    }
}

TEST(BflyTwbZConstants, RadixThirteenWeightsAreTheGaussSums) {
  // gamma_mn = G(m, n) / 6, G(m, n) = sum_{a<3, b<4} e^{2 pi i m a/3} i^{n b}
  // w13^{3^a 5^b mod 13}, and epsilon = sqrt(3)/2 gamma, against the weights
  // the backward radix-13 kernel uses (weight index, sign).
  auto gamma = [](int m, int n, LD *re, LD *im) {
    *re = *im = 0;
    // 3 has order 3 and 5 has order 4 modulo 13, so the twelve pairs (a, b) reach each nonzero
    // residue once. For example a = 2, b = 1 gives 9 * 5 = 45, which is 6 modulo 13.
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 4; ++b) {
        int e = 1;
        for (int i = 0; i < a; ++i) e = e * 3 % 13;
        for (int i = 0; i < b; ++i) e = e * 5 % 13;
        // The three phases are added as fractions of a turn and scaled by two pi once, so one
        // cosine and one sine give the whole product.
        const LD th = fftref::kTwoPi * (LD(m * a) / 3 + LD(n * b) / 4 + LD(e) / 13);
        *re += cosl(th) / 6;
        *im += sinl(th) / 6;
      }
  };
  const std::array<LD, 15> w = r13_weights();
  const LD h = sqrtl(3.0L) / 2;
  // One row states that the real or imaginary part of gamma_mn, times scale, equals sign *
  // w[index]. Index counts from 0: 0 to 8 are the kappas, 9 to 14 the lambdas. A scale of h
  // selects epsilon instead of gamma.
  struct Use {
    int m, n, imag;
    LD scale;
    int index, sign;
  };
  const Use uses[] = {{0, 1, 0, 1, 10, -1}, {0, 1, 1, 1, 9, -1},  {1, 0, 0, 1, 0, 1},
                      {1, 0, 1, 1, 1, -1},  {1, 1, 0, 1, 12, 1},  {1, 1, 1, 1, 11, -1},
                      {1, 2, 0, 1, 2, 1},   {1, 2, 1, 1, 3, 1},   {1, 3, 0, 1, 14, -1},
                      {1, 3, 1, 1, 13, -1}, {1, 0, 0, h, 6, -1},  {1, 0, 1, h, 5, 1},
                      {1, 2, 0, h, 8, -1},  {1, 2, 1, h, 7, -1}};
  for (const Use &u : uses) {
    LD re, im;
    gamma(u.m, u.n, &re, &im);
    // Doubles of magnitude 0.125 and above are more than 1e-17 apart, so for those weights both
    // sides must round to the same double.
    EXPECT_NEAR(double((u.imag ? im : re) * u.scale), double(u.sign * w[u.index]), 1e-17)
        << u.m << u.n << u.imag;
  }
  LD re, im;
  // With n = 2 the factor i^{nb} is (-1)^b, which makes this the quadratic Gauss sum of 13, the
  // real number sqrt(13). Divided by 6 in gamma and halved here, it gives sqrt(13)/12, about
  // 0.30046.
  gamma(0, 2, &re, &im);
  EXPECT_NEAR(double(re / 2), double(sqrtl(13.0L) / 12), 1e-17);
}

TEST(BflyTwbZConstants, EveryKernelConstantIsTheNearestDouble) {
  const std::array<LD, 15> w13 = r13_weights();
  int checked = 0;
  for (const auto &body : nuo_dft_bfly_twb_z_bodies) {
    SCOPED_TRACE("radix " + std::to_string(body.radix));
    for (int i = 0; i < body.pool_size; ++i)
      for (int lane = 0; lane < 2; ++lane) {
        const nuo_dft_const_desc &d = body.pool_desc[i][lane];
        const double v = body.pool[i][lane];
        // A mask is a bit pattern and not a number. It is compared as an integer because -0.0 and
        // +0.0 are equal as doubles.
        if (d.kind == NUO_DFT_CONST_MASK) {
          uint64_t bits;
          std::memcpy(&bits, &v, 8);
          EXPECT_EQ(bits, d.sign < 0 ? 0x8000000000000000ull : 0ull);
          continue;
        }
        // The slack allows for rounding in the long-double reference itself, which could otherwise
        // tip a constant that lies almost halfway between two doubles.
        LD e = 0, slack = 4 * LDBL_EPSILON;
        switch (d.kind) {
          // Reducing a modulo b keeps the angle within one turn, so the rounding error of the two
          // pi constant is not multiplied by whole turns.
          case NUO_DFT_CONST_COS: e = cosl(fftref::kTwoPi * (d.a % d.b) / d.b); break;
          case NUO_DFT_CONST_SIN: e = sinl(fftref::kTwoPi * (d.a % d.b) / d.b); break;
          case NUO_DFT_CONST_SQRT: e = sqrtl(LD(d.a)) / d.b; break;
          case NUO_DFT_CONST_RATIO: e = LD(d.a) / d.b; break;
          case 6: e = w13[d.a]; slack = 32 * LDBL_EPSILON; break;  // sums of several terms
          default: ADD_FAILURE() << "kind " << d.kind;
        }
        e *= d.sign;
        // A constant is the nearest double when neither neighbour lies closer to the reference.
        // For values between -2 and 2, nextafter towards 2.0 gives the upper neighbour and towards
        // -2.0 the lower one.
        const LD err = fabsl(LD(v) - e);
        EXPECT_LE(err, fabsl(LD(std::nextafter(v, 2.0)) - e) + slack) << i << "/" << lane;
        EXPECT_LE(err, fabsl(LD(std::nextafter(v, -2.0)) - e) + slack) << i << "/" << lane;
        ++checked;
      }
  }
  // Masks are not counted. The lower bound keeps the test from passing on empty pools or on pools
  // that hold little but masks.
  EXPECT_GT(checked, 150);
}

// ---- arithmetic --------------------------------------------------------------------------

TEST(BflyTwbZ, RandomPointsAndFactorsMatchTheReference) {
  for (const auto &mb : nuo_dft_bfly_twb_z_members) {
    SCOPED_TRACE(mb.name);
    const int64_t r = mb.radix;
    kit::TwTable tab(r, 3, two_copies(r));
    random_factors(tab, 140 + static_cast<uint32_t>(r));
    // The strides leave holes between points and between iterations, which run_tw checks for stray
    // writes. For radix 4 the inputs of one iteration lie 3 apart and span 9, while the next
    // iteration starts 13 further on.
    Case c{3, 3, 3 * r + 1, 2, 2 * r + 3};
    // Per-iteration members ignore these two and run m = 3 iterations with sets 0, 1, 2. One-set
    // members run two iterations, both with set 1, so a member that advanced its set would miss
    // the reference.
    c.count = 2;
    c.set = 1;
    const auto x = random_points(r, 3, 190 + static_cast<uint32_t>(r));
    const auto y = run_tw(mb, c, x, tab);
    for (int64_t t = 0; t < iterations(mb, c); ++t)
      EXPECT_LE(tw_error(mb, tab, one_set(mb) ? c.set : t, x[t], y[t], +1), 4.0) << t;
  }
}

TEST(BflyTwbZ, EightGroupsOfARadixAreBitIdentical) {
  // Per-iteration members over sets 0 .. m-1 against one-set members called
  // once per set, on the same points and the same table.
  for (int cl = 2; cl <= NUO_DFT_RADIX_CLASSES; ++cl) {
    // Classes start at 2 here because radix 2 has no backward members, and the group count below
    // would fail for it.
    const int64_t r = nuo_dft_radix_of_class[cl];
    kit::TwTable tab(r, 3, two_copies(r));
    random_factors(tab, 1700 + cl);
    const auto x = random_points(r, 3, 1800 + cl);
    std::vector<std::vector<double>> ref;
    int groups = 0;
    for (const auto &mb : nuo_dft_bfly_twb_z_members) {
      if (mb.radix != r) continue;
      SCOPED_TRACE(mb.name);
      ++groups;
      std::vector<std::vector<double>> y;
      Case c{3, 2, 2 * r + 1, 3, 3 * r + 2};
      if (one_set(mb)) {
        for (int64_t k = 0; k < 3; ++k) {
          // Imitates iteration k of a per-iteration call: one iteration, set k, and both start
          // indices moved by k iteration strides. For radix 4 the input index goes 5, 14, 23 and
          // the output index 3, 17, 31. For in-place members run_tw replaces the output index with
          // the input one.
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
      // memcmp over r complex values of 16 bytes also tells -0.0 from +0.0, which a comparison of
      // doubles would let pass.
      for (int k = 0; k < 3; ++k) EXPECT_EQ(std::memcmp(y[k].data(), ref[k].data(), 16 * r), 0) << k;
    }
    EXPECT_EQ(groups, r == 4 ? 6 : 8);
  }
}

TEST(BflyTwbZ, ImpulseAtPointZeroIsExactAndOnesSumToTheRadix) {
  for (const auto &mb : nuo_dft_bfly_twb_z_members) {
    SCOPED_TRACE(mb.name);
    const int64_t r = mb.radix;
    kit::TwTable tab(r, 2, two_copies(r));
    // The factors are arbitrary because they multiply zeros. Point 0 has no factor, so each output
    // must equal x_0 without rounding.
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
    // Unit factors (m = 1): all-ones input gives y_0 = r exactly.
    kit::TwTable unit(r, 1, two_copies(r));
    unit.fill_stage(+1);
    Case c1{1, 1, r, 1, r};
    c1.count = 1;
    std::vector<std::vector<double>> ones(1, std::vector<double>(2 * r, 0.0));
    // At q = 0 every root of unity is 1, so the sum is r with a zero imaginary part. These small
    // integers are exact in double.
    for (int64_t j = 0; j < r; ++j) ones[0][2 * j] = 1.0;
    const auto y = run_tw(mb, c1, ones, unit);
    EXPECT_EQ(y[0][0], double(r));
    EXPECT_EQ(y[0][1], 0.0);
  }
}

TEST(BflyTwbZ, UnitFactorsGiveThePlainBackwardTransform) {
  // W0 = (1, 1), W1 = (0, 0): random points against the plain backward
  // transform, and for radix 13 (every coset path) and the composite radices
  // an impulse at every input k giving e^{+2 pi i qk/r}.
  for (const auto &mb : nuo_dft_bfly_twb_z_members) {
    SCOPED_TRACE(mb.name);
    const int64_t r = mb.radix;
    kit::TwTable tab(r, 1, two_copies(r));
    tab.fill_stage(+1);
    Case c{1, 1, r, 1, r};
    c.count = 1;
    const auto x = random_points(r, 1, 3);
    const auto y = run_tw(mb, c, x, tab);
    EXPECT_LE(tw_error(mb, tab, 0, x[0], y[0], +1), 4.0);
    const bool sweep = r == 13 || r == 4 || r == 6 || r == 8 || r == 9 || r == 10 || r == 12 ||
                       r == 14 || r == 15 || r == 16 || r == 20 || r == 25 || r == 32 || r == 64;
    // The skip comes after the random-point check, so that check still runs for all members. The
    // impulse sweep needs r calls per member and leaves out radices 3, 5, 7 and 11.
    if (!sweep || mb.series != 4) continue;  // one group per radix: all are bit-identical
    for (int64_t k = 0; k < r; ++k) {
      std::vector<std::vector<double>> e(1, std::vector<double>(2 * r, 0.0));
      e[0][2 * k] = 1.0;
      const auto z = run_tw(mb, c, e, tab);
      for (int64_t q = 0; q < r; ++q) {
        // Reducing qk modulo r keeps the angle below one turn: for r = 16 and q = k = 15, 225
        // becomes 1, a sixteenth of a turn.
        const LD th = fftref::kTwoPi * LD((q * k) % r) / LD(r);
        EXPECT_NEAR(z[0][2 * q], double(cosl(th)), 8e-16) << k << "," << q;
        EXPECT_NEAR(z[0][2 * q + 1], double(sinl(th)), 8e-16) << k << "," << q;
      }
    }
  }
}

// A radix-2 butterfly gives x_0 + w x_1 and x_0 - w x_1 in both directions, so the direction comes
// from the table alone. This runs whatever kernel each backward selector stores for radix 2.
TEST(BflyTwbZ, ForwardRadixTwoWithABackwardTableIsTheBackwardStage) {
  for (int g = 0; g < 8; ++g) {
    nuo_dft_stage_z probe{};
    probe.radix = 2;
    int64_t (*const select[8])(nuo_dft_stage_z *) = {
        nuo_dft_bfly_tw_z_b_ipi_select,  nuo_dft_bfly_tw_z_b_ips_select,
        nuo_dft_bfly_tw_z_b_opi_select,  nuo_dft_bfly_tw_z_b_ops_select,
        nuo_dft_bfly_tw_z_b_ipi2_select, nuo_dft_bfly_tw_z_b_ips2_select,
        nuo_dft_bfly_tw_z_b_opi2_select, nuo_dft_bfly_tw_z_b_ops2_select};
    ASSERT_EQ(select[g](&probe), 0);
    const nuo_dft_bfly_tw_member_z *mb = nullptr;
    // The selector yields just a function pointer, while run_tw needs the member's form and radix,
    // so the forward table is searched for the entry with that address.
    for (const auto &m : nuo_dft_bfly_tw_z_members)
      if (reinterpret_cast<const void *>(m.kernel.ip) == reinterpret_cast<const void *>(probe.kernel.ip))
        mb = &m;
    ASSERT_NE(mb, nullptr) << kGroups[g];
    SCOPED_TRACE(mb->name);
    kit::TwTable tab(2, 4, false);
    tab.fill_stage(+1);
    // Element stride 4 and iteration stride 1 interleave the four butterflies: iteration t uses
    // points t and t + 4, counted from the start index.
    Case c{4, 4, 1, 4, 1};
    c.count = 1;
    c.set = 3;
    const auto x = random_points(2, 4, 17);
    const auto y = run_tw(*mb, c, x, tab);
    for (int64_t t = 0; t < iterations(*mb, c); ++t)
      EXPECT_LE(tw_error(*mb, tab, one_set(*mb) ? c.set : t, x[t], y[t], +1), 2.0) << t;
  }
}

// ---- frames ------------------------------------------------------------------------------

TEST(BflyTwbZFrame, CountZeroOrNegativeTouchesNothing) {
  for (const auto &mb : nuo_dft_bfly_twb_z_members) {
    SCOPED_TRACE(mb.name);
    for (int64_t n : {int64_t{0}, int64_t{-1}, INT64_MIN}) {
      // The stage count and the call count both get n, so the same case works for either kind of
      // member. Table and data are null, so an access to them would normally crash the test.
      Case c{n, 1, mb.radix, 1, mb.radix};
      c.count = n;
      const nuo_dft_stage_z st = make_stage(mb.radix, c, nullptr);
      EXPECT_EQ(call(mb, st, nullptr, nullptr, c), 0);
    }
  }
}

TEST(BflyTwbZFrame, EachFactorFromItsCopyAndTheSecondCopyFromTheStageCount) {
  // Each copy holds the factors only where the member reads them (NaN
  // elsewhere and in the gap between the copies). The one-set members are
  // called with a count other than the stage's.
  for (const auto &mb : nuo_dft_bfly_twb_z_members) {
    if (!two_copies(mb.radix)) continue;
    SCOPED_TRACE(mb.name);
    const int64_t r = mb.radix, m = 3;
    kit::TwTable tab(r, m, true);
    // Three sets of twelve factors at four doubles each take 1152 bytes, so a copy distance of
    // 1280 leaves 128 bytes of gap. For radix 15 the factors take 1344 of 1536 bytes.
    if (r == 13) {
      EXPECT_EQ(tab.copy_doubles * 8, 1280);
    }
    if (r == 15) {
      EXPECT_EQ(tab.copy_doubles * 8, 1536);
    }
    // Must run before the NaN loop, since it writes the factors into both copies and would
    // overwrite the markers.
    random_factors(tab, 199);
    for (int64_t k = 0; k < m; ++k)
      for (int64_t j = 1; j < r; ++j) {
        // A set bit j means the member reads factor j from copy 1, so copy 0 gets the NaN, and the
        // reverse for a clear bit. With just bit 3 set for radix 6, factor 3 is spoiled in copy 0
        // and factors 1, 2, 4, 5 in copy 1.
        const int wrong = ((mb.second_copy >> j) & 1) ? 0 : 1;
        double *w = tab.w0(wrong, k, j);
        for (int i = 0; i < 4; ++i) w[i] = NAN;
      }
    Case c{m, 2, 2 * r + 1, 1, r};
    // One iteration with the last set, while the stage count stays 3. A member that derived the
    // second copy's offset from the call count would land in the wrong place.
    c.count = 1;
    c.set = 2;
    const auto x = random_points(r, m, 5);
    const auto y = run_tw(mb, c, x, tab);
    for (int64_t t = 0; t < iterations(mb, c); ++t) {
      const int64_t k = one_set(mb) ? c.set : t;
      std::vector<LD> fr(r), fi(r), yr, yi;
      // tw_error cannot serve here because it takes each factor from copy 0, where some are now
      // NaN.
      for (int64_t j = 1; j < r; ++j) tab.factor((mb.second_copy >> j) & 1, k, j, &fr[j], &fi[j]);
      kit::tw_reference(r, x[t].data(), fr, fi, +1, yr, yi);
      LD norm = 0;
      for (double v : x[t]) norm += LD(v) * v;
      // A NaN in the output makes the error NaN, and NaN <= 4.0 is false, so a wrong read fails
      // the test.
      EXPECT_LE(kit::error_units(y[t].data(), yr, yi, std::sqrt(norm), r), 4.0) << t;
    }
  }
}

TEST(BflyTwbZFrame, SplitsBetweenTheCopiesAsTabled) {
  // A few members of each two-copy radix: the inputs read from the second copy.
  struct Split {
    const char *name;
    std::set<int> second;
  };
  std::set<int> not3, not4_32, not4_64, m4_32, m4_64, o13;
  for (int j = 1; j < 15; ++j)
    if (j % 3) not3.insert(j);
  // The conditional picks which of the two sets receives j, so multiples of 4 and the rest are
  // split in one pass.
  for (int j = 1; j < 32; ++j) (j % 4 ? not4_32 : m4_32).insert(j);
  for (int j = 1; j < 64; ++j) (j % 4 ? not4_64 : m4_64).insert(j);
  // Leaves out 1, 5, 8 and 12, the powers of 5 modulo 13, and keeps the other eight inputs.
  for (int j = 1; j < 13; ++j)
    if (j != 1 && j != 5 && j != 8 && j != 12) o13.insert(j);
  std::set<int> hi25;
  for (int j = 5; j < 25; ++j) hi25.insert(j);
  // The two entries of each radix are complementary: together they name each input from 1 to r - 1
  // once, as {3} and {1, 2, 4, 5} do for radix 6.
  const Split cases[] = {
      {"nuo_dft_bfly_tw_ip_z_b_r6", {3}},           {"nuo_dft_bfly_tw_z_b_ipi2_r6", {1, 2, 4, 5}},
      {"nuo_dft_bfly_tw_op_z_b_r9", {1, 2}},        {"nuo_dft_bfly_tw_z_b_ops_r9", {3, 4, 5, 6, 7, 8}},
      {"nuo_dft_bfly_tw_z_b_ops_r13", o13},         {"nuo_dft_bfly_tw_z_b_ops2_r13", {1, 5, 8, 12}},
      {"nuo_dft_bfly_tw_ip_z_b_r15", not3},         {"nuo_dft_bfly_tw_z_b_ops_r15", {3, 6, 9, 12}},
      {"nuo_dft_bfly_tw1_ip_z_b_r25", hi25},        {"nuo_dft_bfly_tw_z_b_ips2_r25", {1, 2, 3, 4}},
      {"nuo_dft_bfly_tw_z_b_ops2_r32", m4_32},      {"nuo_dft_bfly_tw_z_b_opi2_r32", not4_32},
      {"nuo_dft_bfly_tw_z_b_ips2_r64", m4_64},      {"nuo_dft_bfly_tw_z_b_ops_r64", not4_64},
  };
  for (const auto &sc : cases) {
    const auto *m = member(sc.name);
    ASSERT_NE(m, nullptr) << sc.name;
    uint64_t bits = 0;
    // The 64-bit one is needed because j reaches 63. The set {1, 2, 4, 5} gives 2 + 4 + 16 + 32 =
    // 54.
    for (int j : sc.second) bits |= uint64_t{1} << j;
    EXPECT_EQ(m->second_copy, bits) << sc.name;
  }
}

// ---- two-stage transforms ----------------------------------------------------------------

// Backward X of length N = r*m: an untwiddled backward radix-m pass over the r
// decimated sub-sequences (out of place into y), then a backward twiddled
// radix-r stage of m iterations from y into out (per-iteration or one set per
// call).
void two_stage(int64_t r, int64_t m, const nuo_dft_bfly_tw_member_z &tw, const double *x,
               double *y, double *out, kit::TwTable &tab) {
  int32_t mc = 0;
  for (int c = 1; c <= NUO_DFT_RADIX_CLASSES; ++c)
    if (nuo_dft_radix_of_class[c] == m) mc = c;
  const nuo_dft_bfly_member_z *u = nuo_dft_bfly_z_find(mc, 1, 2);
  nuo_dft_opnode_z node{};
  // Sub-sequence s reads x[s + r j] and writes its m results side by side from y[s m]. With r = 3
  // and m = 7, sub-sequence 1 reads x[1], x[4], up to x[19] and fills y[7] to y[13].
  node.point_stride = r;
  node.group_step = 1;
  node.output_point_stride = 1;
  node.output_step = m;
  uint64_t arena = 0;
  ASSERT_EQ(u->outplace(&node, y, x, &arena, 0, r, 0), 0);
  // Iteration t gathers element t of every sub-transform, m apart, and writes its results with the
  // same spacing. With r = 3 and m = 7, iteration 2 maps y[2], y[9], y[16] to out[2], out[9],
  // out[16].
  Case c{m, m, 1, m, 1};
  c.in_index = c.out_index = 0;
  const nuo_dft_stage_z st = make_stage(r, c, tab.table());
  if (tw.form == NUO_DFT_TW_OP) {
    ASSERT_EQ(tw.kernel.op(&st, out, y, nullptr, 0, 0), 0);
  } else {
    // One call per set: s is the input index, the output index and the factor set at once, which
    // matches what the per-iteration form does in a single call.
    for (int64_t s = 0; s < m; ++s) ASSERT_EQ(tw.kernel.op1(&st, out, y, nullptr, s, 1, s, s), 0);
  }
}

TEST(BflyTwbZ, BackwardTwoStageTransformsMatchTheReference) {
  // Pairs of r and m. The first column covers all eighteen backward radices, and each m must
  // itself be a supported radix, since two_stage looks up an untwiddled pass for it.
  const int64_t cases[][2] = {{16, 16}, {6, 25}, {64, 64}, {3, 7},  {5, 8},   {7, 11}, {9, 4},
                              {10, 5},  {11, 13}, {12, 12}, {13, 2}, {14, 9}, {15, 6}, {20, 10},
                              {25, 32}, {32, 32}, {4, 64},  {8, 20}};
  for (const auto &rm : cases) {
    const int64_t r = rm[0], m = rm[1], n = r * m;
    // The four out-of-place groups. Unlike the in-place ones, they have a member for every
    // backward radix, radix 4 included.
    for (const char *g : {"nuo_dft_bfly_tw_op_z_b_r", "nuo_dft_bfly_tw_z_b_opi2_r",
                          "nuo_dft_bfly_tw_z_b_ops_r", "nuo_dft_bfly_tw_z_b_ops2_r"}) {
      const auto *tw = member(g + std::to_string(r));
      ASSERT_NE(tw, nullptr);
      SCOPED_TRACE(std::string(tw->name) + " m=" + std::to_string(m));
      kit::TwTable tab(r, m, two_copies(r));
      tab.fill_stage(+1);
      const auto xv = kit::random_values(2 * n, 5000 + static_cast<uint32_t>(n));
      std::vector<double> x(xv.begin(), xv.end()), y(2 * n), out(2 * n);
      two_stage(r, m, *tw, x.data(), y.data(), out.data(), tab);
      std::vector<LD> xr(n), xi(n), yr, yi;
      for (int64_t j = 0; j < n; ++j) {
        xr[j] = x[2 * j];
        xi[j] = x[2 * j + 1];
      }
      kit::reference(xr, xi, true, yr, yi);
      std::vector<LD> ref(2 * n);
      for (int64_t k = 0; k < n; ++k) {
        ref[2 * k] = yr[k];
        ref[2 * k + 1] = yi[k];
      }
      // The allowed error grows with log2 of the length: for n = 4096 it is 12 * 4e-16 = 4.8e-15.
      EXPECT_LE(fftref::rel_rms(out.data(), ref), 4e-16 * std::log2(double(n)));
    }
  }
}

}  // namespace
