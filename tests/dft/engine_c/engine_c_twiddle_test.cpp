// Twiddle tables and twiddled kernels of the single-precision engine: the
// slot tables against the register orders written out by hand per radix, the
// per-leg and leg-pair builders (sizes, region starts, bytes left unwritten,
// leg 0 and empty halves bit for bit, factors against long-double values),
// the twiddled groups bit for bit against the generator's simulation of the
// plain bodies (through factors +-1, +-i, which twiddle exactly), and whole
// transforms of composite lengths against a long-double reference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dft/codelets/slots_c.h"
#include "dft/engine_c/engine.h"
#include "engine_c_kit.h"
#include "plain_c_vectors.h"

namespace {

using namespace nuo::dft::engc;
namespace c4 = nuo::dft::c4;

using Pairs = std::vector<std::pair<int, int>>;

// "(0,5) (10,15) (4,-)" -> {{0,5},{10,15},{4,-1}}.
Pairs parse(const char *s) {
  Pairs out;
  for (const char *p = s; *p != 0; ++p) {
    if (*p != '(') continue;
    const int lo = std::atoi(p + 1);
    const char *q = std::strchr(p, ',') + 1;
    out.push_back({lo, *q == '-' ? -1 : std::atoi(q)});
  }
  return out;
}

int class_index(int r) {
  for (int i = 0; i < 20; ++i)
    if (ckit::kRadices[i] == r) return i;
  return -1;
}

Pairs listed(const c4::Slots &s, bool region_b) {
  Pairs out;
  const int from = region_b ? s.na : 0, to = region_b ? s.na + s.nb : s.na;
  for (int i = from; i < to; ++i) out.push_back({s.s[i].lo, s.s[i].hi});
  return out;
}

// The register order of the sixteen-point sets, written out.
constexpr int kQ[16] = {0, 8, 4, 12, 1, 9, 5, 13, 2, 10, 6, 14, 3, 11, 7, 15};

TEST(EngineCSlots, TablesAsWrittenOut) {
  // group (0 out of place, 1 in place, 2 both), direction (-1 both), radix,
  // region A, region B.
  const struct {
    int group, dir, r;
    const char *a, *b;
  } rows[] = {
      {2, -1, 2, "(0,1)", ""},
      {2, -1, 3, "(1,2)", ""},
      {2, -1, 4, "(0,1) (2,3)", ""},
      {2, -1, 5, "(1,2) (4,3)", ""},
      {2, -1, 6, "(0,2) (3,5) (4,-) (1,-)", ""},
      {2, -1, 7, "(1,2) (6,5) (4,-) (3,-)", ""},
      {2, -1, 8, "(0,1) (4,5) (2,3) (6,7)", ""},
      {0, 0, 9, "(3,4) (6,7) (5,-) (8,-)", "(0,1) (2,-)"},
      {0, 1, 9, "(0,1) (2,-)", "(3,4) (6,7) (5,-) (8,-)"},
      {1, 0, 9, "(0,1) (2,-)", "(3,4) (6,7) (5,-) (8,-)"},
      {1, 1, 9, "(3,4) (6,7) (5,-) (8,-)", "(0,1) (2,-)"},
      {2, -1, 10, "(0,2) (5,7) (4,6) (9,1) (8,-) (3,-)", ""},
      {2, -1, 11, "(1,4) (10,7) (5,9) (6,2) (3,-) (8,-)", ""},
      {2, -1, 12, "(0,1) (6,7)", "(4,5) (8,9) (10,11) (2,3)"},
      {0, -1, 13, "(3,6) (9,5) (10,7) (4,8)", "(1,2) (12,11)"},
      {1, 0, 13, "(3,6) (9,5) (10,7) (4,8)", "(1,2) (12,11)"},
      {1, 1, 13, "(1,2) (12,11)", "(3,6) (9,5) (10,7) (4,8)"},
      {2, -1, 14, "(0,2) (7,9) (4,6) (11,13) (8,10) (1,3) (12,-) (5,-)", ""},
      {0, -1, 15, "(5,8) (10,13) (11,14) (1,4) (2,-) (7,-)", "(0,3) (6,9) (12,-)"},
      {1, 0, 15, "(5,8) (10,13) (11,14) (1,4) (2,-) (7,-)", "(0,3) (6,9) (12,-)"},
      {1, 1, 15, "(0,3) (6,9) (12,-)", "(5,8) (10,13) (11,14) (1,4) (2,-) (7,-)"},
      {2, -1, 16, "(0,1) (8,9) (4,5) (12,13) (2,3) (10,11) (6,7) (14,15)", ""},
      {0, 0, 20, "(0,5) (10,15)", "(4,9) (16,1) (8,13) (12,17) (14,19) (6,11) (18,3) (2,7)"},
      {0, 1, 20, "(4,9) (16,1) (8,13) (12,17) (14,19) (6,11) (18,3) (2,7)", "(0,5) (10,15)"},
      {1, -1, 20, "(0,5) (10,15)", "(4,9) (16,1) (8,13) (12,17) (14,19) (6,11) (18,3) (2,7)"},
      {0, -1, 25, "(5,6) (20,21) (10,11) (15,16) (7,8) (22,23) (12,13) (17,18) (9,-) (24,-) (14,-) (19,-)",
       "(0,1) (2,3) (4,-)"},
      {1, 0, 25, "(0,1) (2,3) (4,-)",
       "(5,6) (20,21) (10,11) (15,16) (7,8) (22,23) (12,13) (17,18) (9,-) (24,-) (14,-) (19,-)"},
      {1, 1, 25, "(5,6) (20,21) (10,11) (15,16) (7,8) (22,23) (12,13) (17,18) (9,-) (24,-) (14,-) (19,-)",
       "(0,1) (2,3) (4,-)"},
  };
  int seen[2][2][20] = {};
  for (const auto &row : rows)
    for (int g = 0; g < 2; ++g)
      for (int d = 0; d < 2; ++d) {
        if ((row.group != 2 && row.group != g) || (row.dir >= 0 && row.dir != d)) continue;
        const int c = class_index(row.r);
        const c4::Slots &s = c4::kSlots[g][d][c];
        ++seen[g][d][c];
        EXPECT_EQ(row.r, s.radix);
        EXPECT_EQ(parse(row.a), listed(s, false)) << row.r << " group " << g << " direction " << d;
        EXPECT_EQ(parse(row.b), listed(s, true)) << row.r << " group " << g << " direction " << d;
        EXPECT_EQ(32 * s.na, s.sa);
        EXPECT_EQ(32 * s.nb, s.sb);
      }
  // Radices 32, 64, 128: slot 16g + t holds (2u' , 2u' + 1), u' = (r/16) q(t) / 2 + g.
  for (const int r : {32, 64, 128}) {
    Pairs want;
    for (int g = 0; g < r / 32; ++g)
      for (int t = 0; t < 16; ++t) want.push_back({r / 16 * kQ[t] + 2 * g, r / 16 * kQ[t] + 2 * g + 1});
    for (int g = 0; g < 2; ++g)
      for (int d = 0; d < 2; ++d) {
        const c4::Slots &s = c4::kSlots[g][d][class_index(r)];
        ++seen[g][d][class_index(r)];
        EXPECT_EQ(want, listed(s, false)) << r;
        EXPECT_EQ(0, s.nb);
      }
  }
  for (auto &g : seen)
    for (auto &d : g)
      for (const int n : d) EXPECT_EQ(1, n);
}

// ---- builders -------------------------------------------------------------------------------------

constexpr unsigned char kSentinel = 0xA5;

// A pass node of a kind with its twiddle source, in a block of its own; the
// bytes from the arena top on are sentinels before the build.
struct PassFixture {
  std::vector<uint64_t> block;
  uint64_t *top;
  nuo_dft_node_c *pass;
  PassFixture(int32_t back, int32_t kind, int64_t r, int64_t m, int64_t bytes) : block(bytes / 8 + 256) {
    top = block.data();
    top[kTop] = (reinterpret_cast<uint64_t>(top) + 272 + 15) & ~uint64_t{15};
    top[kEnd] = reinterpret_cast<uint64_t>(top + block.size());
    pass = make_node(back, top, kind);
    nuo_dft_node_c *src = make_node(back, top, kSourceY1);
    wd(src, 2) = r, wd(src, 3) = r * m;
    wd(pass, 5) = r;
    const auto s = reinterpret_cast<int64_t>(src);
    switch (kind) {
      case kPassX1:
      case kPassY1: wd(pass, 9) = m, wd(pass, 13) = s; break;
      case kPassX:
      case kPassYip: wd(pass, 9) = m, wd(pass, 10) = s; break;
      case kPassZ1: wd(pass, 7) = m, wd(pass, 10) = m, wd(pass, 15) = s; break;
      default: wd(pass, 7) = m, wd(pass, 10) = m, wd(pass, 11) = s; break;
    }
    std::memset(reinterpret_cast<void *>(top[kTop]), kSentinel, static_cast<size_t>(top[kEnd] - top[kTop]));
  }
  const unsigned char *table() const { return reinterpret_cast<const unsigned char *>(wd(pass, kList1)); }
  const float *slot(int64_t byte) const { return reinterpret_cast<const float *>(table() + byte); }
  int64_t taken() const { return static_cast<int64_t>(top[kTop]) - wd(pass, kList1); }
  bool untouched(int64_t from, int64_t to) const {
    for (int64_t b = from; b < to; ++b)
      if (table()[b] != kSentinel) return false;
    return true;
  }
};

uint32_t bits(float x) {
  uint32_t u;
  std::memcpy(&u, &x, 4);
  return u;
}

// The factor of leg j, butterfly k of length n in long double.
void exact(bool back, int64_t j, int64_t k, int64_t n, long double *c, long double *s) {
  const long double t = (back ? 2 : -2) * 3.141592653589793238462643383279503L * ((j * k) % n) / n;
  *c = cosl(t);
  *s = sinl(t);
}

// One half of a slot: leg j (-1 none) of butterfly k; leg 0 and an empty
// half bit for bit, other legs within tol.
void expect_half(const float *w, int h, bool back, int64_t j, int64_t k, int64_t n, double tol, const char *what) {
  if (j <= 0) {
    const float c = j == 0 ? 1.0f : 0.0f;
    EXPECT_EQ(bits(c), bits(w[2 * h])) << what;
    EXPECT_EQ(bits(c), bits(w[2 * h + 1])) << what;
    EXPECT_EQ(bits(-0.0f), bits(w[4 + 2 * h])) << what;
    EXPECT_EQ(bits(0.0f), bits(w[4 + 2 * h + 1])) << what;
    return;
  }
  long double c, s;
  exact(back, j, k, n, &c, &s);
  EXPECT_NEAR(static_cast<double>(c), w[2 * h], tol) << what << " leg " << j << " k " << k;
  EXPECT_EQ(bits(w[2 * h]), bits(w[2 * h + 1])) << what;
  EXPECT_NEAR(static_cast<double>(-s), w[4 + 2 * h], tol) << what << " leg " << j << " k " << k;
  EXPECT_EQ(bits(-w[4 + 2 * h]), bits(w[4 + 2 * h + 1])) << what;
}

constexpr double kFactorTol = 6e-7;

TEST(EngineCTwiddle, PerLegTableOfLength36) {
  // r = 6, m = 6: 160 bytes per butterfly, 960 bytes a copy, two copies 1024 apart.
  for (const int32_t back : {0, 1}) {
    for (const int32_t kind : {kPassX1, kPassX, kPassZ1, kPassZ}) {
      PassFixture f(back, kind, 6, 6, 8192);
      auto build = back ? nuo_dft_twiddle_build_c_b : nuo_dft_twiddle_build_c;
      ASSERT_EQ(0, build(f.pass));
      EXPECT_EQ(5, wd(f.pass, kClass));
      EXPECT_EQ(2048, f.taken());
      EXPECT_TRUE(f.untouched(960, 1024));
      EXPECT_TRUE(f.untouched(1024 + 960, 2048 + 512));
      EXPECT_EQ(0, std::memcmp(f.table(), f.table() + 1024, 960));
      for (int64_t k = 0; k < 6; ++k)
        for (int64_t j = 1; j < 6; ++j) {
          const float *w = f.slot(k * 160 + 32 * (j - 1));
          expect_half(w, 0, back, j, k, 36, kFactorTol, "low");
          EXPECT_EQ(0, std::memcmp(w, w + 2, 8));
          EXPECT_EQ(0, std::memcmp(w + 4, w + 6, 8));
          if (k == 0) {
            EXPECT_EQ(bits(1.0f), bits(w[0]));
            EXPECT_EQ(0.0f, w[5]);
          }
        }
    }
  }
}

TEST(EngineCTwiddle, PerLegSlotOfLength18) {
  // r = 3, m = 6: 512 bytes; butterfly 1, leg 2: theta = -+2 pi 2 / 18.
  float w1[2][4];
  for (const int32_t back : {0, 1}) {
    PassFixture f(back, kPassX1, 3, 6, 4096);
    ASSERT_EQ(0, (back ? nuo_dft_twiddle_build_c_b : nuo_dft_twiddle_build_c)(f.pass));
    EXPECT_EQ(512, f.taken());
    const float *w = f.slot(64 + 32);
    const float c = 0.76604444311897803520f, s = 0.64278760968653932632f;
    for (int i = 0; i < 4; ++i) {
      EXPECT_LE(std::fabs(w[i] - c), std::nextafter(c, 2.0f) - c);
      EXPECT_LE(std::fabs(std::fabs(w[4 + i]) - s), std::nextafter(s, 2.0f) - s);
      w1[back][i] = w[4 + i];
    }
    EXPECT_GT(w[back ? 5 : 4], 0.0f);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bits(w1[0][i]), bits(-w1[1][i]));
}

TEST(EngineCTwiddle, RefusedRadix) {
  for (const int64_t r : {1, 17, 129, 0}) {
    PassFixture f(0, kPassY1, 3, 6, 2048);
    wd(f.pass, 5) = r;
    const uint64_t before = f.top[kTop];
    EXPECT_EQ(7, nuo_dft_twiddle_pairs1_c(f.pass));
    EXPECT_EQ(7, nuo_dft_twiddle_pairs_c_b(f.pass));
    EXPECT_EQ(7, nuo_dft_twiddle_build_c(f.pass));
    EXPECT_EQ(0, wd(f.pass, kClass));
    EXPECT_EQ(0, wd(f.pass, kList1));
    EXPECT_EQ(before, f.top[kTop]);
  }
}

// Every radix, both groups, both directions: each slot holds the legs of
// the slot table, region B where it should start, the gaps unwritten.
TEST(EngineCTwiddle, LegPairTablesFollowTheSlotTables) {
  for (int c = 0; c < 20; ++c)
    for (const int group : {0, 1})
      for (const int32_t back : {0, 1}) {
        const int64_t r = ckit::kRadices[c], m = 3, n = r * m;
        PassFixture f(back, group == 0 ? kPassY1 : kPassYip, r, m, 32768);
        auto build = group == 0 ? (back ? nuo_dft_twiddle_pairs1_c_b : nuo_dft_twiddle_pairs1_c)
                                : (back ? nuo_dft_twiddle_pairs_c_b : nuo_dft_twiddle_pairs_c);
        ASSERT_EQ(0, build(f.pass));
        EXPECT_EQ(c + 1, wd(f.pass, kClass));
        const c4::Slots &s = c4::kSlots[group][back][c];
        const int64_t qa = (m * s.sa + 255) / 256 * 256, qb = s.nb ? (m * s.sb + 255) / 256 * 256 : 0;
        EXPECT_EQ(qa + qb, f.taken()) << r;
        EXPECT_TRUE(f.untouched(m * s.sa, qa)) << r;
        EXPECT_TRUE(f.untouched(qa + m * s.sb, qa + qb + 256)) << r;
        const std::string what = "radix " + std::to_string(r) + " group " + std::to_string(group);
        for (int64_t k = 0; k < m; ++k)
          for (int i = 0; i < s.na + s.nb; ++i) {
            const float *w = f.slot(i < s.na ? k * s.sa + 32 * i : qa + k * s.sb + 32 * (i - s.na));
            expect_half(w, 0, back, s.s[i].lo, k, n, kFactorTol, what.c_str());
            expect_half(w, 1, back, s.s[i].hi, k, n, kFactorTol, what.c_str());
          }
      }
}

TEST(EngineCTwiddle, LegPairTotalsAndRegionStarts) {
  // group, direction, radix, m, total bytes, region B start.
  const struct {
    int group;
    int32_t back;
    int64_t r, m, total, b_at;
  } rows[] = {
      {1, 0, 13, 13, 2816, 1792}, {1, 1, 13, 13, 2816, 1024}, {0, 0, 13, 13, 2816, 1792},
      {1, 0, 25, 25, 12288, 2560}, {1, 1, 25, 25, 12288, 9728}, {0, 0, 25, 2, 1024, 768},
      {0, 1, 20, 1, 512, 256},    {1, 0, 25, 5, 2560, 512},    {1, 1, 25, 5, 2560, 2048},
      {1, 0, 13, 2, 512, 256},    {0, 0, 9, 4, 768, 512},      {0, 1, 9, 4, 768, 256},
  };
  for (const auto &row : rows) {
    PassFixture f(row.back, row.group == 0 ? kPassY1 : kPassYip, row.r, row.m, 32768);
    auto build = row.group == 0 ? (row.back ? nuo_dft_twiddle_pairs1_c_b : nuo_dft_twiddle_pairs1_c)
                                : (row.back ? nuo_dft_twiddle_pairs_c_b : nuo_dft_twiddle_pairs_c);
    ASSERT_EQ(0, build(f.pass));
    EXPECT_EQ(row.total, f.taken()) << row.r << " " << row.m;
    const c4::Slots &s = c4::kSlots[row.group][row.back][class_index(static_cast<int>(row.r))];
    EXPECT_EQ(row.b_at, (row.m * s.sa + 255) / 256 * 256) << row.r;
    // The first region-B slot of butterfly 0 sits at the start: all ones
    // where it holds a leg (k = 0).
    const float *w = f.slot(row.b_at);
    EXPECT_EQ(1.0f, w[0]) << row.r;
  }
  // A radix-2 table for m = 1: one slot, W0 all ones, W1 zeros (leg 0 exactly
  // -0, +0; leg 1 the sine of a zero angle).
  PassFixture f(0, kPassY1, 2, 1, 2048);
  ASSERT_EQ(0, nuo_dft_twiddle_pairs1_c(f.pass));
  EXPECT_EQ(256, f.taken());
  const float *w = f.slot(0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bits(1.0f), bits(w[i]));
  EXPECT_EQ(bits(-0.0f), bits(w[4]));
  EXPECT_EQ(bits(0.0f), bits(w[5]));
  EXPECT_EQ(0.0f, w[6]);
  EXPECT_EQ(0.0f, w[7]);
  EXPECT_TRUE(f.untouched(32, 256 + 256));
}

// ---- kernels --------------------------------------------------------------------------------------

// Factor i^e of point j of butterfly b: a pure rotation that twiddles exactly.
int quarter(int64_t j, int64_t b) { return static_cast<int>((j * 3 + b) % 4); }
void rotate(float re, float im, int e, float *out) {  // (re + i im) * i^e
  const float v[4][2] = {{re, im}, {-im, re}, {-re, -im}, {im, -re}};
  out[0] = v[e][0], out[1] = v[e][1];
}

// A table in the slot layout of a group and direction holding i^quarter(j,
// b) for every point with a slot, NaN in the unused halves.
std::vector<float> quarter_table(const c4::Slots &s, int64_t m, int64_t *b_at) {
  const int64_t qa = (m * s.sa + 255) / 256 * 256, qb = s.nb ? (m * s.sb + 255) / 256 * 256 : 0;
  *b_at = qa;
  std::vector<float> t((qa + qb) / 4 + 4, std::numeric_limits<float>::quiet_NaN());
  const float cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int64_t b = 0; b < m; ++b)
    for (int i = 0; i < s.na + s.nb; ++i) {
      float *w = t.data() + (i < s.na ? b * s.sa + 32 * i : qa + b * s.sb + 32 * (i - s.na)) / 4;
      for (int h = 0; h < 2; ++h) {
        const int j = h == 0 ? s.s[i].lo : s.s[i].hi;
        if (j < 0) continue;
        const int e = quarter(j, b);
        w[2 * h] = cs[e][0], w[2 * h + 1] = cs[e][0];
        w[4 + 2 * h] = -cs[e][1], w[5 + 2 * h] = cs[e][1];
      }
    }
  return t;
}

bool has_slot(const c4::Slots &s, int j) {
  for (int i = 0; i < s.na + s.nb; ++i)
    if (s.s[i].lo == j || s.s[i].hi == j) return true;
  return false;
}

constexpr float kGuard = -777.0f;

// Inputs are the probe points rotated by i^-e, so the twiddled points are
// the probe exactly and every butterfly must give the simulated outputs bit
// for bit.
TEST(EngineCTwiddledGroups, BodiesMatchTheGeneratorBitForBit) {
  const int64_t m = 3;
  for (int c = 0; c < 20; ++c)
    for (const int group : {0, 1})
      for (const int32_t back : {0, 1}) {
        const int64_t r = ckit::kRadices[c];
        const int at = nuo_dft_plain_c_probe_at(static_cast<int>(r));
        const c4::Slots &s = c4::kSlots[group][back][c];
        int64_t b_at = 0;
        const std::vector<float> table = quarter_table(s, m, &b_at);
        // Out of place: input point stride 3, step 1; output stride 1, step r + 2.
        // In place: point stride m, step 1 (the planner's form).
        const int64_t si = group == 0 ? 3 : m, ai = 1, so = group == 0 ? 1 : si, ao = group == 0 ? r + 2 : ai;
        const int64_t ii = 2, oi = group == 0 ? 5 : ii;
        std::vector<float> in(2 * (ii + 3 * r * m + 8), kGuard), out(2 * (oi + (r + 2) * m + 8), kGuard);
        for (int64_t b = 0; b < m; ++b)
          for (int64_t j = 0; j < r; ++j) {
            const int e = has_slot(s, static_cast<int>(j)) ? (4 - quarter(j, b)) % 4 : 0;
            rotate(kPlainCProbeIn[at + j][0], kPlainCProbeIn[at + j][1], e, &in[2 * (ii + b * ai + j * si)]);
          }
        nuo_dft_node_c pass{};
        wd(&pass, kList1) = reinterpret_cast<int64_t>(table.data());
        wd(&pass, kClass) = c + 1;
        wd(&pass, 7) = si, wd(&pass, 8) = ai, wd(&pass, 9) = m, wd(&pass, 11) = so, wd(&pass, 12) = ao;
        float *y = group == 0 ? out.data() : in.data();
        const std::vector<float> before = group == 0 ? out : in;
        int64_t st;
        if (group == 0)
          st = (back ? nuo_dft_kgroup_tw_c_b : nuo_dft_kgroup_tw_c)(&pass, out.data(), in.data(), nullptr, ii, oi);
        else
          st = (back ? nuo_dft_kgroup_tw_ip_c_b : nuo_dft_kgroup_tw_ip_c)(&pass, in.data(), nullptr, ii);
        ASSERT_EQ(0, st);
        std::vector<bool> result(before.size() / 2, false);
        for (int64_t b = 0; b < m; ++b)
          for (int64_t k = 0; k < r; ++k) {
            const int64_t p = oi + b * ao + k * so;
            result[p] = true;
            ASSERT_EQ(bits(kPlainCProbeOut[back][at + k][0]), bits(y[2 * p])) << r << " group " << group << " " << b;
            ASSERT_EQ(bits(kPlainCProbeOut[back][at + k][1]), bits(y[2 * p + 1])) << r << " " << b << " " << k;
          }
        if (group == 0) {
          for (size_t p = 0; p < result.size(); ++p) {
            if (!result[p]) {
              ASSERT_EQ(bits(before[2 * p]), bits(y[2 * p])) << r << " cell " << p;
            }
          }
        }
      }
}

// The twiddled groups (slot orders of groups 1 and 4) walked across vectors
// from one buffer to another, in the runner's blocked geometry (input a
// dense copy: point stride m*V, step V, vector 1; output spread: point
// stride m, step 1, vector r*m + 1). Eleven vectors cross the
// block buffer's boundary at radix 128 and leave an odd one at every radix;
// vector v is scaled by 2^(v mod 4) (exact through quarter-turn slots and
// the bodies), so every vector must give its own simulated outputs bit for
// bit, and no other output cell may change.
TEST(EngineCTwiddledGroups, AcrossVectorsMatchTheGeneratorBitForBit) {
  const int64_t m = 3, nv = 11;
  using Across = int64_t (*)(const nuo_dft_node_c *, float *, const float *, const nuo_dft_tw_walk_c *);
  const Across groups[2][2] = {{nuo_dft_kgroup_tw_vec_c, nuo_dft_kgroup_tw_vec_c_b},
                               {nuo_dft_kgroup_tw_ip_vec_c, nuo_dft_kgroup_tw_ip_vec_c_b}};
  for (int c = 0; c < 20; ++c)
    for (const int group : {0, 1})
      for (const int32_t back : {0, 1}) {
        const int64_t r = ckit::kRadices[c];
        const int at = nuo_dft_plain_c_probe_at(static_cast<int>(r));
        const c4::Slots &s = c4::kSlots[group][back][c];
        int64_t b_at = 0;
        const std::vector<float> table = quarter_table(s, m, &b_at);
        const nuo_dft_tw_walk_c walk{m * nv, nv, 1, m, 1, r * m + 1, nv};
        std::vector<float> in(2 * r * m * nv, kGuard), out(2 * ((r * m + 1) * nv + 4), kGuard);
        for (int64_t v = 0; v < nv; ++v)
          for (int64_t b = 0; b < m; ++b)
            for (int64_t j = 0; j < r; ++j) {
              const int e = has_slot(s, static_cast<int>(j)) ? (4 - quarter(j, b)) % 4 : 0;
              rotate(std::ldexp(kPlainCProbeIn[at + j][0], v % 4), std::ldexp(kPlainCProbeIn[at + j][1], v % 4), e,
                     &in[2 * (b * nv + v + j * m * nv)]);
            }
        nuo_dft_node_c pass{};
        wd(&pass, kList1) = reinterpret_cast<int64_t>(table.data());
        wd(&pass, kClass) = c + 1;
        wd(&pass, 9) = m;
        ASSERT_EQ(0, groups[group][back](&pass, out.data(), in.data(), &walk)) << r << " group " << group;
        std::vector<bool> result(out.size() / 2, false);
        for (int64_t v = 0; v < nv; ++v)
          for (int64_t b = 0; b < m; ++b)
            for (int64_t k = 0; k < r; ++k) {
              const int64_t p = v * (r * m + 1) + b + k * m;
              result[p] = true;
              ASSERT_EQ(bits(std::ldexp(kPlainCProbeOut[back][at + k][0], v % 4)), bits(out[2 * p]))
                  << r << " vector " << v << " " << b;
              ASSERT_EQ(bits(std::ldexp(kPlainCProbeOut[back][at + k][1], v % 4)), bits(out[2 * p + 1]))
                  << r << " " << v << " " << k;
            }
        for (size_t p = 0; p < result.size(); ++p)
          if (!result[p]) {
            ASSERT_EQ(bits(kGuard), bits(out[2 * p])) << r << " cell " << p;
            ASSERT_EQ(bits(kGuard), bits(out[2 * p + 1])) << r << " cell " << p;
          }
      }
  // A class outside 1 .. 20 is refused with nothing written.
  std::vector<float> a(64, 1.0f), b(64, kGuard);
  nuo_dft_node_c pass{};
  wd(&pass, kClass) = 21;
  wd(&pass, 9) = 1;
  const nuo_dft_tw_walk_c walk{1, 1, 1, 1, 1, 1, 2};
  EXPECT_EQ(7, nuo_dft_kgroup_tw_vec_c(&pass, b.data(), a.data(), &walk));
  EXPECT_EQ(7, nuo_dft_kgroup_tw_ip_vec_c_b(&pass, b.data(), a.data(), &walk));
  for (const float x : b) EXPECT_EQ(bits(kGuard), bits(x));
}

TEST(EngineCTwiddledGroups, RadixTwoWithAFactor) {
  // Point 1 times w = 0.6 + 0.8i, point 0 by its unit slot: x0 +- w x1.
  const c4::Slots &s = c4::kSlots[1][0][0];
  ASSERT_EQ(0, s.s[0].lo);
  alignas(16) const float table[8] = {1, 1, 0.6f, 0.6f, -0.0f, 0.0f, -0.8f, 0.8f};
  float data[4] = {0.25f, -0.5f, 0.75f, 1.25f};
  nuo_dft_node_c pass{};
  wd(&pass, kList1) = reinterpret_cast<int64_t>(table);
  wd(&pass, kClass) = 1;
  wd(&pass, 7) = 1, wd(&pass, 8) = 2, wd(&pass, 9) = 1;
  ASSERT_EQ(0, nuo_dft_kgroup_tw_ip_c(&pass, data, nullptr, 0));
  const double wr = 0.6f * 0.75f - 0.8f * 1.25f, wi = 0.6f * 1.25f + 0.8f * 0.75f;
  EXPECT_NEAR(0.25 + wr, data[0], 1e-6);
  EXPECT_NEAR(-0.5 + wi, data[1], 1e-6);
  EXPECT_NEAR(0.25 - wr, data[2], 1e-6);
  EXPECT_NEAR(-0.5 - wi, data[3], 1e-6);
}

TEST(EngineCTwiddledGroups, RefusalsAndEmptyPassesTouchNothing) {
  std::vector<float> a(256, kGuard), b(256, kGuard);
  for (const int64_t cls : {int64_t{0}, int64_t{21}, int64_t{-1}, int64_t{99}}) {
    nuo_dft_node_c pass{};
    wd(&pass, kClass) = cls;
    wd(&pass, 7) = 1, wd(&pass, 8) = 1, wd(&pass, 9) = 4, wd(&pass, 11) = 1, wd(&pass, 12) = 1;
    EXPECT_EQ(7, nuo_dft_kgroup_tw_c(&pass, b.data(), a.data(), nullptr, 0, 0));
    EXPECT_EQ(7, nuo_dft_kgroup_tw_c_b(&pass, b.data(), a.data(), nullptr, 0, 0));
    EXPECT_EQ(7, nuo_dft_kgroup_tw_ip_c(&pass, a.data(), nullptr, 0));
    EXPECT_EQ(7, nuo_dft_kgroup_tw_ip_c_b(&pass, a.data(), nullptr, 0));
  }
  for (int64_t cls = 1; cls <= 20; ++cls)
    for (const int64_t m : {int64_t{0}, int64_t{-2}}) {
      nuo_dft_node_c pass{};  // no table: a count of 0 or less reads none
      wd(&pass, kClass) = cls;
      wd(&pass, 7) = 1, wd(&pass, 8) = 1, wd(&pass, 9) = m, wd(&pass, 11) = 1, wd(&pass, 12) = 1;
      EXPECT_EQ(0, nuo_dft_kgroup_tw_c(&pass, b.data(), a.data(), nullptr, 0, 0));
      EXPECT_EQ(0, nuo_dft_kgroup_tw_ip_c_b(&pass, a.data(), nullptr, 0));
    }
  for (const float v : a) ASSERT_EQ(kGuard, v);
  for (const float v : b) ASSERT_EQ(kGuard, v);
}

// ---- whole transforms -----------------------------------------------------------------------------

bool smooth13(int64_t n) {
  for (const int64_t p : {2, 3, 5, 7, 11, 13})
    while (n % p == 0) n /= p;
  return n == 1;
}

// Plan, run, compare against the long-double reference; then the opposite
// direction on the result gives n x. Vectors side by side (distance 1,
// stride = count).
void whole(int64_t n, int64_t count, int64_t checked) {
  ckit::Plan f(false, n, 1, count, count), b(true, n, 1, count, count);
  ASSERT_EQ(0, f.status) << n;
  ASSERT_EQ(0, b.status) << n;
  const std::vector<float> x = ckit::random_points(n * count, static_cast<uint32_t>(n * 7 + count));
  std::vector<float> y = x;
  ASSERT_EQ(0, f.run(y.data())) << n;
  EXPECT_EQ((reinterpret_cast<uint64_t>(f.scratch.data()) & ~uint64_t{15}) + 272, f.scratch[0]) << n;
  std::vector<ckit::LD> yr, yi;
  for (int64_t v = 0; v < count; v += std::max<int64_t>(1, count / checked)) {
    ckit::reference(x.data() + 2 * v, n, count, false, yr, yi);
    ASSERT_LE(ckit::error_units(y.data() + 2 * v, count, yr, yi, ckit::norm_of(x.data() + 2 * v, n, count)),
              ckit::kTolerance)
        << n << " count " << count << " vector " << v;
  }
  ASSERT_EQ(0, b.run(y.data())) << n;
  double worst = 0;
  const double scale = std::ldexp(1.0, -24) * std::max(1.0, std::log2(double(n))) * std::sqrt(double(n));
  for (int64_t i = 0; i < 2 * n * count; ++i)
    worst = std::max(worst, std::fabs(y[i] / double(n) - x[i]) / scale);
  EXPECT_LE(worst, 4 * ckit::kTolerance) << n << " round trip";
}

TEST(EngineCWhole, SmoothLengthsUpTo256) {
  for (int64_t n = 2; n <= 256; ++n)
    if (smooth13(n) && nuo_dft_length_class_c(n) == 0) whole(n, n % 3 == 0 ? 3 : 2, 3);
}

TEST(EngineCWhole, LargerLengthsAndCounts) {
  const struct {
    int64_t n, count;
  } rows[] = {{243, 5}, {1000, 2}, {1024, 3}, {196, 64}, {100, 4096}, {216, 17}, {216, 100}, {36, 1},
#if !defined(__SANITIZE_ADDRESS__)
              {16384, 1},
#endif
  };
  for (const auto &row : rows) whole(row.n, row.count, 4);
}

}  // namespace
