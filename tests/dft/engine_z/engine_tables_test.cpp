// The engine's worked values: plan kinds, the method chooser and radix
// choice, plan memory and scratch, twiddle regions and factors, parts, the
// arena accounting of builds (within the sized end, back to the start on
// release, failures included), the composite forms' scratch and failures,
// and the argument checks of the lifecycle.
#include <cfloat>

#include "engine_kit.h"
#include "service/test_hooks.h"

namespace {

using ekit::LD;

TEST(EngineKinds, WorkedValues) {
  struct K {
    int64_t n, a, s, kind;
  };
  const K cases[] = {{32, 1, 8, 1},   {32, 1, 33, 9}, {16, 1, 4, 9},  {16, 7, 1, 5},  {18, 1, 1, 1},
                     {18, 2, 1, 5},   {1024, 1, 1, 9}, {128, 1, 32, 1}, {17, 1, 1, 9}, {48, 1, 64, 9}};
  for (const K &k : cases) EXPECT_EQ(k.kind, nuo_dft_plan_kind_z(k.n, k.a, k.s, 0, 0)) << k.n << " " << k.s;
  EXPECT_EQ(9, nuo_dft_opplan_kind_z(20, 1, 1, 4, 33, 0, 0));
  EXPECT_EQ(5, nuo_dft_opplan_kind_z(20, 3, 1, 1, 1, 0, 0));
  EXPECT_EQ(1, nuo_dft_opplan_kind_z(20, 1, 1, 4, 32, 0, 0));
  int small = 0;
  for (int64_t n = -3; n <= 300; ++n) small += static_cast<int>(nuo_dft_is_small_length(n));
  EXPECT_EQ(45, small);
}

TEST(EngineChooser, WorkedValues) {
  struct M {
    int64_t n, s, count, cls, r;
  };
  const M cases[] = {
      {17, 1, 1, 0, 0},       {134, 1, 1, 20, 2},   {18, 1, 1, 20, 3},     {1000, 1000, 1000, 21, 25},
      {48, 1, 64, 20, 6},     {2, 1, 1, 1, 0},      {64, 5, 9, 19, 0},     {1, 1, 1, 0, 0},
      {0, 1, 1, 0, 0},        {-6, 1, 1, 0, 0},     {4100, 1, 1, 20, 25},  {121, 2, 1, 20, 11},
      {48, 64, 64, 21, 6},    {100, 128, 4, 20, 10}, {100, 128, 16, 21, 10}, {4096, 1, 1, 20, 64},
  };
  for (const M &m : cases) {
    EXPECT_EQ(m.cls, nuo_dft_method_z(m.n, 0, m.s, 0, m.count)) << m.n;
    if (m.cls >= 20) {
      EXPECT_EQ(m.r, nuo_dft_radix_choice_z(m.n)) << m.n;
    }
  }
  int64_t out = -1;
  EXPECT_EQ(7, nuo_dft_ipnode_size_z(&out, 134, 134, 1, 1, 1));
  EXPECT_EQ(7, nuo_dft_ipnode_size_z(&out, 17, 17, 1, 1, 1));
  EXPECT_EQ(7, nuo_dft_ipnode_size_z(&out, 4100, 4100, 1, 1, 1));
  EXPECT_EQ(-1, out);
  // Radix classes 1 .. 19 and nothing else.
  int classes = 0;
  for (int64_t r = -1; r <= 70; ++r) classes += nuo_dft_radix_class_z(r) != 0;
  EXPECT_EQ(19, classes);
  EXPECT_EQ(19, nuo_dft_radix_class_z(64));
  EXPECT_EQ(16, nuo_dft_radix_class_z(20));
}

TEST(EngineSizing, PlanMemoryAndScratch) {
  int64_t out = 0;
  // 4096 = 64 * 64: two tables of 64 sets of 63 factors, a radix child.
  ASSERT_EQ(0, nuo_dft_ipnode_size_z(&out, 4096, 4096, 1, 1, 1));
  EXPECT_EQ(262144, out);
  ASSERT_EQ(0, nuo_dft_ipnode_size_z(&out, 2, 2, 1, 1, 1));
  EXPECT_EQ(1024, out);
  ASSERT_EQ(0, nuo_dft_ipnode_scratch_z(&out, 2, 2, 1, 1, 1));
  EXPECT_EQ(0, out);
  // Staging copy of a split top node: 16 points -> 256 bytes, 17 -> 512.
  ASSERT_EQ(0, nuo_dft_ipnode_scratch_z(&out, 48, 16, 1, 1, 1));
  EXPECT_EQ(256, out);
  ASSERT_EQ(0, nuo_dft_ipnode_scratch_z(&out, 48, 17, 1, 1, 1));
  EXPECT_EQ(512, out);
  ASSERT_EQ(0, nuo_dft_opnode_scratch_z(&out, 4096, 4096, 1, 1, 1, 4096, 1, 1));
  EXPECT_EQ(0, out);
  ASSERT_EQ(0, nuo_dft_smallnode_size_z(&out, 128));
  EXPECT_EQ(512, out);
  EXPECT_EQ(7, nuo_dft_smallnode_size_z(&out, 17));
  // Kind 9 plan of 4096 points: four top nodes and the root's allowances.
  ASSERT_EQ(0, nuo_dft_plan_size_z(&out, 4096, 1, 1, 1, 1));
  EXPECT_EQ(4 * 262144 + 2048 + 1536, out);
  ASSERT_EQ(0, nuo_dft_plan_bytes_z(4096, 1, 1, 1, 1, &out));
  EXPECT_EQ(16 * 4096 + 272, out);
  // Parts: slots 1 and 3 for 2 vectors, 2 and 4 for 4; one extent of 10.
  ASSERT_EQ(0, nuo_dft_plan_bytes_z(1000, 1, 1000, 10, 4, &out));
  EXPECT_EQ(16 * 1000 * 1000 + 272, out);
}

TEST(EngineSizing, FullWidthExtents) {
  // Strides of 2^31 and more count with their whole magnitude.
  const int64_t big = (int64_t{1} << 32) + 5;
  EXPECT_EQ(big * 3, nuo_dft_extent_z(3, 2, big, 1));
  EXPECT_EQ(big * 3, nuo_dft_extent_z(3, 2, -big, 1));
  EXPECT_EQ(big * 7, nuo_dft_extent_z(3, 7, 1, -big));
  EXPECT_EQ(320, nuo_dft_extent_z(48, 5, 1, 64));
  EXPECT_EQ(8 * 48, nuo_dft_extent_z(48, 5, 8, 1));
  EXPECT_EQ(INT64_MAX, nuo_dft_extent_z(4, 1, INT64_MIN, 1));
  int64_t out = 0;
  EXPECT_EQ(7, nuo_dft_plan_bytes_z(48, 1, int64_t{1} << 60, 1, 1, &out));
  const int64_t s = int64_t{1} << 31;
  ASSERT_EQ(0, nuo_dft_plan_bytes_z(48, 1, s, 1, 1, &out));
  EXPECT_EQ(16 * 48 * s + 272, out);
}

// In-place split nodes stage the data in scratch with the data's indices:
// negative strides or distances, and layouts reaching beyond the extent,
// are refused (the commit then keeps the primitives).
TEST(EngineSizing, LayoutsTheStagingCannotHoldAreRefused) {
  int64_t out = -1;
  void *plan = nullptr;
  EXPECT_EQ(7, nuo_dft_plan_bytes_z(1000, 1, -1, 1, 1, &out));
  EXPECT_EQ(7, nuo_dft_plan_create_z(&plan, 1000, 1, -1, 1, 1));
  EXPECT_EQ(7, nuo_dft_plan_create_z_b(&plan, 1000, -1000, 1, 4, 1));
  EXPECT_EQ(7, nuo_dft_plan_create_z(&plan, 48, 3, 2, 2, 1));  // points reach past |a| * v
  EXPECT_EQ(-1, out);
  EXPECT_EQ(nullptr, plan);
  // A single radix runs without staging: any stride.
  ASSERT_EQ(0, nuo_dft_plan_create_z(&plan, 16, 1, -3, 1, 1));
  EXPECT_EQ(0, nuo_dft_plan_free_z(static_cast<nuo_dft_plan_z *>(plan)));
}

TEST(EngineTwiddles, RegionSizes) {
  struct R {
    int64_t r, q, region;
  };
  const R cases[] = {{2, 4, 256},   {6, 4, 1536},  {8, 4, 1024},       {20, 4, 2560},
                     {64, 4, 16384}, {9, 9, 4608}, {64, 64, 258048},   {2, 0, 0}};
  for (const R &c : cases) {
    EXPECT_EQ(c.region, nuo_dft_twiddle_region_z(c.r, c.q)) << c.r << " " << c.q;
    int64_t bytes = 0;
    ASSERT_EQ(0, nuo_dft_twiddle_bytes_z(&bytes, c.r, c.q));
    EXPECT_EQ(c.region + 512, bytes);
  }
  int64_t bytes = -1;
  EXPECT_EQ(7, nuo_dft_twiddle_bytes_z(&bytes, 17, 4));
}

// The table of the stage a plan builds: every factor against the long-double
// root (within a few units of the trigonometric routine), set 0 exactly one,
// the second copy identical, the two sets' W1 of opposite sign.
TEST(EngineTwiddles, FactorsOfBuiltStages) {
  for (const int64_t n : {81, 4096, 60, 1000}) {
    const nuo_dft_stage_z *st[2];
    ekit::Arena arena[2] = {ekit::Arena(1 << 20), ekit::Arena(1 << 20)};
    for (int b = 0; b < 2; ++b) {
      nuo_dft_ipnode_z *nd = (b ? nuo_dft_ipnode_init_z_b : nuo_dft_ipnode_init_z)(
          nuo_dft_arena_take(arena[b].top(), 256), arena[b].top(), 1, n, n, 1, n, 1);
      ASSERT_EQ(0, nuo_dft_ipnode_select_a_z(nd));
      ASSERT_EQ(0, nuo_dft_ipnode_build_a_z(nd));
      st[b] = reinterpret_cast<const nuo_dft_stage_z *>(nd->first_child->base[0]);
    }
    const int64_t r = st[0]->radix, q = st[0]->iteration_count;
    ASSERT_EQ(n, r * q);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(st[0]->twiddles) % 16);
    const double *f = st[0]->twiddles, *g = st[1]->twiddles;
    for (int64_t j = 0; j < q; ++j)
      for (int64_t k = 1; k < r; ++k) {
        const double *e = f + 4 * (j * (r - 1) + k - 1), *eb = g + 4 * (j * (r - 1) + k - 1);
        const LD th = ekit::kTwoPi * static_cast<LD>((j * k) % n) / n;
        const double c = static_cast<double>(cosl(th)), s = static_cast<double>(-sinl(th));
        EXPECT_NEAR(c, e[0], 16 * DBL_EPSILON) << n << " " << j << " " << k;
        EXPECT_EQ(e[0], e[1]);
        EXPECT_NEAR(-s, e[2], 16 * DBL_EPSILON);
        EXPECT_NEAR(s, e[3], 16 * DBL_EPSILON);
        EXPECT_EQ(e[0], eb[0]);
        EXPECT_NEAR(-e[3], eb[3], 2 * DBL_EPSILON);
        if (j == 0) {
          EXPECT_EQ(1.0, e[0]);
          EXPECT_EQ(0.0, e[2]);
          EXPECT_EQ(0.0, e[3]);
        }
      }
    const int64_t one = (32 * (r - 1) * q + 255) / 256 * 256;
    if (nuo_dft_twiddle_region_z(r, q) > one) {
      EXPECT_EQ(0, std::memcmp(f, reinterpret_cast<const char *>(f) + one, 32 * (r - 1) * q)) << n;
    }
  }
}

// Parts of a batch: part i of P runs its own vectors only; the last part
// takes the remainder.
TEST(EngineParts, EachPartRunsItsShare) {
  struct P {
    int64_t parts, v;
    std::vector<int64_t> counts;
  };
  const P cases[] = {{3, 10, {3, 3, 4}}, {4, 9, {2, 2, 2, 3}}, {1, 5, {5}}};
  const int64_t n = 30, a = 31;  // vectors one after the other, a gap point between them
  for (const P &c : cases) {
    ekit::Plan plan(false, n, a, 1, c.v, c.parts);
    ASSERT_EQ(0, plan.status);
    int64_t first = 0;
    for (int64_t i = 0; i < c.parts; ++i) {
      std::vector<double> x = ekit::random_points(a * c.v, 9), y = x;
      ASSERT_EQ(0, plan.run(y.data(), false, c.parts, i));
      for (int64_t h = 0; h < c.v; ++h) {
        const bool mine = h >= first && h < first + c.counts[i];
        const bool same = std::memcmp(&x[2 * h * a], &y[2 * h * a], 16 * n) == 0;
        EXPECT_EQ(!mine, same) << "part " << i << " of " << c.parts << " vector " << h;
      }
      first += c.counts[i];
    }
    // A part index at or beyond the count runs nothing.
    std::vector<double> x = ekit::random_points(a * c.v, 9), y = x;
    EXPECT_EQ(0, plan.run(y.data(), false, c.parts, c.parts));
    EXPECT_EQ(x, y);
    // Part counts below 1 and negative indices are refused.
    EXPECT_EQ(3, plan.run(y.data(), false, 0, 0));
    EXPECT_EQ(3, plan.run(y.data(), false, c.parts, -1));
    EXPECT_EQ(x, y);
  }
}

TEST(EngineLifecycle, ArgumentChecks) {
  EXPECT_EQ(3, nuo_dft_plan_free_z(nullptr));
  EXPECT_EQ(3, nuo_dft_plan_create_z(nullptr, 64, 1, 1, 1, 1));
  void *none = nullptr;
  EXPECT_EQ(3, nuo_dft_plan_create_z(&none, 64, 1, 1, 1, 0));
  EXPECT_EQ(nullptr, none);
  ekit::Plan plan(false, 64, 1, 1, 1, 1);
  ASSERT_EQ(0, plan.status);
  std::vector<double> x(128);
  nuo_dft_plan_part part{1, 0, nullptr};
  EXPECT_EQ(3, nuo_dft_plan_execute_z(x.data(), &part, plan.root));
  part.scratch = plan.scratch.data();
  EXPECT_EQ(3, nuo_dft_plan_execute_z(nullptr, &part, plan.root));
  EXPECT_EQ(3, nuo_dft_plan_execute_z(x.data(), nullptr, plan.root));
  EXPECT_EQ(3, nuo_dft_plan_execute_z_b(x.data(), &part, nullptr));
}

// One allocation per plan, none while executing; a plan whose block cannot
// be allocated reports 1 and leaves the output alone.
TEST(EngineLifecycle, OneAllocationPerPlan) {
  int64_t bytes = 0;
  ASSERT_EQ(0, nuo_dft_plan_bytes_z(1000, 1, 1, 1, 1, &bytes));
  std::vector<uint64_t> scratch(static_cast<size_t>(bytes) / 8 + 1);
  nuo_test_alloc_fail(0, 0);
  void *plan = nullptr;
  ASSERT_EQ(0, nuo_dft_plan_create_z(&plan, 1000, 1, 1, 1, 1));
  EXPECT_EQ(1, nuo_test_alloc_count());
  std::vector<double> x = ekit::random_points(1000, 2);
  nuo_dft_plan_part part{1, 0, scratch.data()};
  ASSERT_EQ(0, nuo_dft_plan_execute_z(x.data(), &part, plan));
  EXPECT_EQ(1, nuo_test_alloc_count());
  nuo_test_alloc_reset();
  EXPECT_EQ(0, nuo_dft_plan_free_z(static_cast<nuo_dft_plan_z *>(plan)));
  void *none = reinterpret_cast<void *>(0x10);
  nuo_test_alloc_fail(0, -1);
  EXPECT_EQ(1, nuo_dft_plan_create_z_b(&none, 1000, 1, 1, 1, 1));
  nuo_test_alloc_reset();
  EXPECT_EQ(reinterpret_cast<void *>(0x10), none);
}

// Builds the root of a plan in a test arena of exactly the sized bytes: the
// build stays inside, and releasing the root brings the top back.
struct RootCase {
  int64_t n, a, s, v, p;
};
void build_and_release(const RootCase &c, bool backward) {
  int64_t size = 0;
  ASSERT_EQ(0, (backward ? nuo_dft_plan_size_z_b : nuo_dft_plan_size_z)(&size, c.n, c.a, c.s, c.v, c.p)) << c.n;
  ekit::Arena arena(static_cast<size_t>(size) + 4096);
  nuo_dft_iproot_z *root = (backward ? nuo_dft_plan_root_z_b : nuo_dft_plan_root_z)(
      nuo_dft_arena_take(arena.top(), 256), arena.top(), c.n, c.a, c.s, c.v, c.p);
  ASSERT_NE(nullptr, root);
  ASSERT_EQ(0, nuo_dft_plan_root_select_z(root));
  ASSERT_EQ(0, nuo_dft_root_build_z(root)) << c.n;
  EXPECT_LE(arena.used(), size) << "n=" << c.n << " s=" << c.s << " v=" << c.v;
  nuo_dft_plan_root_destroy_z(root);
  nuo_dft_arena_give(arena.top(), root, 256);
  EXPECT_EQ(0, arena.used()) << "n=" << c.n;
}

TEST(EngineArena, BuildsStayWithinTheSizeAndReleaseEverything) {
  const RootCase cases[] = {
      {4096, 1, 1, 1, 1}, {48, 1, 64, 64, 1},   {100, 1, 128, 128, 1}, {1000, 1, 1000, 1000, 3},
      {18, 1, 1, 1, 1},   {12, 7, 1, 9, 2},      {30030, 1, 1, 1, 1},   {3072, 3072, 1, 4, 4},
      {121, 1, 121, 5, 1}, {15625, 15625, 1, 2, 1}, {2, 1, 1, 1, 1},       {64, 1, 1, 100, 7},
  };
  for (const RootCase &c : cases)
    for (const bool backward : {false, true}) build_and_release(c, backward);
}

// A build that fails part way (a cofactor prime above 13) leaves what it
// built linked in the chains: releasing the root gives everything back.
TEST(EngineArena, FailingBuildsGiveEverythingBack) {
  for (const int64_t n : {4100, 2 * 67, 3 * 67 * 64}) {
    ekit::Arena arena(1 << 22);
    nuo_dft_iproot_z *root = nuo_dft_plan_root_z(nuo_dft_arena_take(arena.top(), 256), arena.top(), n, 1, 1, 1, 1);
    ASSERT_EQ(0, nuo_dft_plan_root_select_z(root));
    EXPECT_EQ(7, nuo_dft_root_build_z(root)) << n;
    EXPECT_GT(arena.used(), 1536);
    nuo_dft_plan_root_destroy_z(root);
    nuo_dft_arena_give(arena.top(), root, 256);
    EXPECT_EQ(0, arena.used()) << n;
  }
}

// ---- Composite forms: scratch and failures ----------------------------------------------

int g_calls = 0;
int64_t failing_child(const nuo_dft_opnode_z *, double *, const double *, uint64_t *, int64_t, int64_t, int64_t) {
  ++g_calls;
  return 5;
}
int64_t counting_child(const nuo_dft_opnode_z *, double *, const double *, uint64_t *, int64_t, int64_t, int64_t) {
  ++g_calls;
  return 0;
}

TEST(EngineComposite, ChildFailureStopsTheFormAndGivesTheScratchBack) {
  for (const int64_t count : {1, 100}) {  // per-vector (class 20) and per-digit (class 21)
    ekit::Arena arena(1 << 20);
    nuo_dft_ipnode_z *nd =
        nuo_dft_ipnode_init_z(nuo_dft_arena_take(arena.top(), 256), arena.top(), 0, 60, 60 * 100, 100, 1, count);
    ASSERT_EQ(0, nuo_dft_ipnode_select_z(nd));
    EXPECT_EQ(count == 1 ? 20 : 21, nd->method_class);
    ASSERT_EQ(0, nuo_dft_ipnode_build_z(nd));
    auto *u = reinterpret_cast<nuo_dft_opnode_z *>(nd->second_child->base[0]);
    std::vector<double> data(2 * 6000, 1.0);
    ekit::Arena run(1 << 20);
    g_calls = 0;
    u->entry = failing_child;
    EXPECT_EQ(5, nd->entry(nd, data.data(), run.top(), 0, count));
    EXPECT_EQ(1, g_calls);
    EXPECT_EQ(0, run.used());
    EXPECT_EQ(std::vector<double>(2 * 6000, 1.0), data);
    g_calls = 0;
    u->entry = counting_child;
    EXPECT_EQ(0, nd->entry(nd, data.data(), run.top(), 0, count));
    EXPECT_EQ(count == 1 ? 1 : nd->per_digit_factor, g_calls);
    EXPECT_EQ(0, run.used());
  }
}

// ---- Out-of-place roots and single-part nodes, built in a test arena ------------------------

struct OpCase {
  int64_t n, ai, si, ao, so, v, p;
};

TEST(EngineOutOfPlace, RootsAgreeWithTheReference) {
  const OpCase cases[] = {{48, 48, 1, 1, 64, 64, 1}, {1000, 1, 7, 1000, 1, 5, 2}, {12, 1, 1, 12, 1, 3, 1},
                          {12, 12, 1, 12, 1, 4, 3}, {4096, 1, 1, 1, 1, 1, 1},    {20, 1, 4, 1, 32, 4, 1}};
  for (const OpCase &c : cases)
    for (const bool backward : {false, true}) {
      ekit::Arena arena(1 << 22);
      nuo_dft_opplan_root_z *root = nuo_dft_opplan_root_init_z(nuo_dft_arena_take(arena.top(), 256), arena.top(),
                                                                backward, c.n, c.ai, c.si, c.ao, c.so, c.v, c.p);
      ASSERT_EQ(0, nuo_dft_opplan_root_select_z(root));
      ASSERT_EQ(0, nuo_dft_oproot_build_z(root)) << c.n;
      const int64_t in_span = (c.v - 1) * c.ai + (c.n - 1) * c.si + 1;
      const int64_t out_span = (c.v - 1) * c.ao + (c.n - 1) * c.so + 1;
      const std::vector<double> x = ekit::random_points(in_span, 21);
      std::vector<double> in = x, out(2 * out_span, 0.0);
      std::vector<uint64_t> scratch(1 << 16);
      for (int64_t i = 0; i < c.p; ++i) {
        scratch[0] = (reinterpret_cast<uint64_t>(scratch.data()) & ~uint64_t{15}) + 272;
        ASSERT_EQ(0, root->run(root, out.data(), in.data(), c.p, i, scratch.data()));
      }
      EXPECT_EQ(x, in);
      for (int64_t h = 0; h < c.v; ++h) {
        std::vector<LD> yr, yi;
        ekit::reference(x.data() + 2 * h * c.ai, c.n, c.si, backward, yr, yi);
        LD norm = 0;
        for (int64_t j = 0; j < c.n; ++j) norm += 2;  // |x_j| <= sqrt 2
        EXPECT_LE(ekit::error_units(out.data() + 2 * h * c.ao, c.so, yr, yi, sqrtl(norm)), 4.0) << c.n;
      }
      nuo_dft_oproot_destroy_z(root);
      nuo_dft_arena_give(arena.top(), root, 256);
      EXPECT_EQ(0, arena.used());
    }
}

TEST(EngineSingle, SelectBuildAndRun) {
  struct S {
    int64_t n, a, s, v, type;
  };
  // Types as the classifier gives them (1, 2 or 3) where the set has the
  // small member, else 3.
  const S cases[] = {{128, 1, 32, 4, 1}, {128, 130, 1, 7, 2}, {12, 12, 1, 3, 2}, {66, 1, 1, 1, 3},
                     {60, 1, 60, 60, 3}, {1000, 1, 1, 1, 3}};
  for (const S &c : cases)
    for (const bool backward : {false, true}) {
      ekit::Arena arena(1 << 22);
      nuo_dft_single_z *nd =
          nuo_dft_single_init_z(nuo_dft_arena_take(arena.top(), 256), arena.top(), backward, c.n, c.a, c.s, c.v);
      ASSERT_EQ(0, nuo_dft_single_select_z(nd));
      const int64_t want =
          c.type == 3 || !nuo_dft_small_member_exists_z(backward, static_cast<int32_t>(c.type), c.n) ? 3 : c.type;
      EXPECT_EQ(want, nd->type) << c.n;
      ASSERT_EQ(0, nuo_dft_single_build_z(nd)) << c.n;
      const int64_t span = (c.v - 1) * c.a + (c.n - 1) * c.s + 1;
      const std::vector<double> x = ekit::random_points(span, 4);
      std::vector<double> y = x;
      std::vector<uint64_t> scratch(1 << 16);
      scratch[0] = (reinterpret_cast<uint64_t>(scratch.data()) & ~uint64_t{15}) + 272;
      ASSERT_EQ(0, nd->run(nd, y.data(), scratch.data()));
      for (int64_t h = 0; h < c.v; ++h) {
        std::vector<LD> yr, yi;
        ekit::reference(x.data() + 2 * h * c.a, c.n, c.s, backward, yr, yi);
        EXPECT_LE(ekit::error_units(y.data() + 2 * h * c.a, c.s, yr, yi, sqrtl(LD(2 * c.n))), 4.0) << c.n;
      }
      nuo_dft_single_destroy_z(nd);
      nuo_dft_arena_give(arena.top(), nd, 256);
      EXPECT_EQ(0, arena.used());
    }
}

}  // namespace
