// Results of complex-double plans against the long-double reference: every
// 13-smooth length up to 4096 and sampled larger ones, both sets, batches,
// strides 1, odd and large, parts, unaligned data (bit-identical to aligned),
// and the decline of lengths the engine cannot serve.
#include "engine_kit.h"

namespace {

using ekit::LD;

struct Case {
  int64_t n, a, s, v, p;
};

// Fills a batch of v vectors in layout (a, s), runs every part of the plan,
// and checks every vector; points outside the layout must stay untouched.
double run_case(const Case &c, bool backward, uint32_t seed, int64_t offset_doubles = 0) {
  ekit::Plan plan(backward, c.n, c.a, c.s, c.v, c.p);
  EXPECT_EQ(0, plan.status) << "n=" << c.n << " a=" << c.a << " s=" << c.s << " v=" << c.v;
  if (plan.status != 0) return 1e300;
  const int64_t span = (c.v - 1) * c.a + (c.n - 1) * c.s + 1;
  std::vector<double> buf = ekit::random_points(span + 2, seed);
  std::vector<double> mem(2 * (span + 2) + 2);
  double *data = reinterpret_cast<double *>(reinterpret_cast<char *>(mem.data()) + 8 * offset_doubles);
  // Alignment of `data`: the vector's own storage is 16-byte aligned.
  std::memcpy(data, buf.data(), 16 * span);
  const std::vector<double> before(data, data + 2 * span);
  for (int64_t i = 0; i < c.p; ++i) EXPECT_EQ(0, plan.run(data, backward, c.p, i));
  double worst = 0;
  std::vector<char> touched(span, 0);
  for (int64_t h = 0; h < c.v; ++h) {
    std::vector<LD> yr, yi;
    ekit::reference(before.data() + 2 * h * c.a, c.n, c.s, backward, yr, yi);
    LD norm = 0;
    for (int64_t j = 0; j < c.n; ++j) {
      const double *x = before.data() + 2 * (h * c.a + j * c.s);
      norm += static_cast<LD>(x[0]) * x[0] + static_cast<LD>(x[1]) * x[1];
      touched[h * c.a + j * c.s] = 1;
    }
    worst = std::max(worst, ekit::error_units(data + 2 * h * c.a, c.s, yr, yi, sqrtl(norm)));
  }
  for (int64_t t = 0; t < span; ++t)
    if (!touched[t]) {
      EXPECT_EQ(0, std::memcmp(data + 2 * t, before.data() + 2 * t, 16)) << "gap point " << t << " n=" << c.n;
    }
  return worst;
}

constexpr double kTol = 4.0;

TEST(EngineResults, EverySmoothLengthUpTo4096BothSets) {
  for (int64_t n = 2; n <= 4096; ++n) {
    if (!ekit::smooth13(n)) continue;
    for (const bool backward : {false, true}) {
      const double e = run_case({n, 1, 1, 1, 1}, backward, static_cast<uint32_t>(n));
      EXPECT_LE(e, kTol) << "n=" << n << (backward ? " backward" : " forward");
    }
  }
}

TEST(EngineResults, SampledLargerLengths) {
  for (const int64_t n : {4608, 5000, 6561, 8192, 15625, 30030, 65536}) {
    for (const bool backward : {false, true}) {
      const double e = run_case({n, 1, 1, 1, 1}, backward, 7);
      EXPECT_LE(e, kTol) << "n=" << n;
    }
  }
}

// Batches in the layouts the chunk runners use (a = 1, stride at least the
// count) and vectors one after the other; odd and large strides.
TEST(EngineResults, BatchesAndStrides) {
  const Case cases[] = {
      {48, 1, 64, 64, 1},   {48, 64, 1, 5, 1},    {100, 1, 128, 128, 1}, {100, 1, 128, 1, 1},
      {128, 1, 8, 8, 1},    {128, 1, 33, 16, 1},  {96, 1, 48, 32, 1},    {60, 61, 1, 7, 1},
      {18, 1, 1, 1, 1},     {18, 1, 3, 3, 1},     {16, 16, 1, 9, 1},     {1000, 1, 1000, 64, 1},
      {1000, 1001, 1, 3, 1}, {243, 1, 4096, 4096, 1}, {64, 1, 4096, 4096, 1}, {12, 1, 4097, 4096, 1},
      {210, 1, 5, 4, 1},    {2, 1, 1, 1, 1},      {3, 1, 5, 5, 1},       {1001, 1, 1, 1, 1},
      {49, 50, 1, 7, 1},     {4096, 1, 2, 2, 1},
  };
  for (const Case &c : cases)
    for (const bool backward : {false, true}) {
      const double e = run_case(c, backward, 11);
      EXPECT_LE(e, kTol) << "n=" << c.n << " a=" << c.a << " s=" << c.s << " v=" << c.v;
    }
}

TEST(EngineResults, PartsCoverTheBatch) {
  const Case cases[] = {{48, 1, 64, 10, 3}, {100, 1, 16, 9, 4}, {30, 30, 1, 10, 4}, {1024, 1024, 1, 5, 2}};
  for (const Case &c : cases)
    for (const bool backward : {false, true}) EXPECT_LE(run_case(c, backward, 3), kTol) << "n=" << c.n;
}

// Data 8 bytes off a 16-byte boundary runs the unaligned nodes and gives the
// bits of the aligned run when the aligned slots hold plan nodes. Where they
// hold small nodes (kinds 1 and 5), aligned data runs the small complete
// transform, another algorithm than the unaligned plan node: both runs are
// checked against the reference instead.
TEST(EngineResults, UnalignedDataGivesTheAlignedBits) {
  const Case cases[] = {{48, 1, 64, 64, 1}, {1000, 1, 1, 1, 1}, {100, 1, 128, 16, 1}, {32, 1, 8, 8, 1}};
  for (const Case &c : cases)
    for (const bool backward : {false, true}) {
      if (nuo::dft::engz::built_kind(backward, c.n, c.a, c.s) != 9) {
        EXPECT_LE(run_case(c, backward, 5), kTol) << "n=" << c.n;
        EXPECT_LE(run_case(c, backward, 5, 1), kTol) << "n=" << c.n << " unaligned";
        continue;
      }
      ekit::Plan plan(backward, c.n, c.a, c.s, c.v, c.p);
      ASSERT_EQ(0, plan.status);
      const int64_t span = (c.v - 1) * c.a + (c.n - 1) * c.s + 1;
      const std::vector<double> x = ekit::random_points(span, 5);
      std::vector<double> al(2 * span + 2), un(2 * span + 4);
      double *pa = al.data(), *pu = un.data();
      if (reinterpret_cast<uintptr_t>(pa) % 16) ++pa;
      if (reinterpret_cast<uintptr_t>(pu) % 16 == 0) ++pu;
      std::memcpy(pa, x.data(), 16 * span);
      std::memcpy(pu, x.data(), 16 * span);
      ASSERT_EQ(0, plan.run(pa, backward));
      ASSERT_EQ(0, plan.run(pu, backward));
      EXPECT_EQ(0, std::memcmp(pa, pu, 16 * span)) << "n=" << c.n;
    }
}

TEST(EngineResults, UnservedLengthsDecline) {
  for (const int64_t n : {17, 134, 4100, 1, 0, -4}) {
    void *plan = reinterpret_cast<void *>(0x1);
    int64_t bytes = -1;
    EXPECT_EQ(7, nuo_dft_plan_create_z(&plan, n, 1, 1, 1, 1)) << n;
    EXPECT_EQ(reinterpret_cast<void *>(0x1), plan);
    EXPECT_EQ(7, nuo_dft_plan_bytes_z_b(n, 1, 1, 1, 1, &bytes)) << n;
    EXPECT_EQ(-1, bytes);
  }
}

}  // namespace
