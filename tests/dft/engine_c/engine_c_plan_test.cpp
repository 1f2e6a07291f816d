// Planner of the single-precision batched engine: radix classes and the
// radix choice, the size formulas, the layouts and lengths create and the
// work-size query refuse, the arena discipline of the builds, and the
// statuses of execute and free.
#include <limits>

#include "engine_c_kit.h"
#include "service/test_hooks.h"

namespace {

using namespace nuo::dft::engc;

std::vector<int64_t> passes(int64_t n) {
  std::vector<int64_t> p;
  while (nuo_dft_length_class_c(n) == 0) {
    const int64_t r = nuo_dft_radix_choose_c(n);
    if (r == 0) return {};
    p.push_back(r);
    n /= r;
  }
  p.push_back(n);
  return p;
}

TEST(EngineCPlan, RadixClassesAndDecompositions) {
  const int64_t radices[20] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 25, 32, 64, 128};
  for (int c = 1; c <= 20; ++c) EXPECT_EQ(c, nuo_dft_length_class_c(radices[c - 1]));
  for (const int64_t n : {-4, 0, 1, 17, 18, 21, 24, 129, 256, 1 << 20}) EXPECT_EQ(0, nuo_dft_length_class_c(n)) << n;
  const struct {
    int64_t n;
    std::vector<int64_t> p;
  } table[] = {{18, {3, 6}},      {22, {2, 11}},     {24, {4, 6}},        {36, {6, 6}},
               {48, {6, 8}},      {72, {8, 9}},      {96, {8, 12}},       {100, {10, 10}},
               {130, {10, 13}},   {196, {14, 14}},   {200, {10, 20}},     {210, {14, 15}},
               {243, {9, 3, 9}},  {256, {16, 16}},   {625, {25, 25}},     {1000, {25, 5, 8}},
               {4096, {64, 64}},  {16384, {128, 128}}, {32768, {128, 16, 16}}, {1048576, {128, 64, 128}},
               {16, {16}},        {20, {20}},        {128, {128}}};
  for (const auto &t : table) EXPECT_EQ(t.p, passes(t.n)) << t.n;
  // Lengths without a decomposition: below 2, primes above 13 at any depth.
  for (const int64_t n : {-4, 0, 1, 17, 19, 23, 34, 129}) EXPECT_TRUE(passes(n).empty()) << n;
}

TEST(EngineCPlan, SizeFormulas) {
  const struct {
    int64_t n, y, xz;
  } table[] = {{2, 768, 768},       {16, 768, 768},     {128, 768, 768},     {18, 5376, 5632},
               {36, 5888, 7168},    {100, 7168, 8192},  {196, 8704, 16896},  {243, 15360, 24064},
               {256, 9216, 12800}};
  for (const auto &t : table) {
    int64_t x = 0, y = 0, z = 0;
    ASSERT_EQ(0, nuo_dft_node_size_y_c(t.n, 64, 1, 1, &y));
    ASSERT_EQ(0, nuo_dft_node_size_x_c(t.n, 64, 1, 1, &x));
    ASSERT_EQ(0, nuo_dft_node_size_z_c(t.n, 64, 1, 1, &z));
    EXPECT_EQ(t.y, y) << t.n;
    EXPECT_EQ(t.xz, x) << t.n;
    EXPECT_EQ(t.xz, z) << t.n;
  }
  int64_t w = -1;
  for (const int64_t n : {2, 13, 20, 128}) {
    ASSERT_EQ(0, nuo_dft_node_work_y_c(n, 1000, 1, 1, &w));
    EXPECT_EQ(0, w) << n;
  }
  const int64_t works[][2] = {{0, 0}, {1, 256}, {32, 256}, {33, 512}, {1000, 8192}};
  for (const auto &e : works) {
    ASSERT_EQ(0, nuo_dft_node_work_x_c(18, e[0], 1, 1, &w));
    EXPECT_EQ(e[1], w) << e[0];
  }
  // Every formula refuses a length without a decomposition, output unwritten.
  for (const int64_t n : {-4, 0, 1, 17, 19, 23, 34, 129}) {
    int64_t out = 12345;
    EXPECT_EQ(7, nuo_dft_node_size_y_c(n, 8, 1, 1, &out));
    EXPECT_EQ(7, nuo_dft_node_size_z_c(n, 8, 1, 1, &out));
    EXPECT_EQ(7, nuo_dft_node_work_x_c(n, 8, 1, 1, &out));
    EXPECT_EQ(12345, out);
  }
  int64_t pass = 0;
  ASSERT_EQ(0, nuo_dft_pass_bytes_c(1, 14, 14, &pass));
  EXPECT_EQ(12288, pass);
  EXPECT_EQ(7, nuo_dft_pass_bytes_c(0, 17, 4, &pass));
}

// Lengths and layouts the work-size query and create refuse with 7, before
// anything is written.
TEST(EngineCPlan, RefusedLengthsAndLayouts) {
  const struct {
    int64_t n, a, s, count;
  } refused[] = {
      {0, 1, 8, 8},   {1, 1, 8, 8},   {-4, 1, 8, 8},  {17, 1, 8, 8},  {19, 1, 8, 8},  {23, 1, 8, 8},
      {34, 1, 8, 8},  {129, 1, 8, 8},
      {8, 1, 0, 1},   {8, 0, 8, 1},   {8, -1, 8, 4},  {8, 1, -8, 4},  {8, 1, 8, -1},
      // Vectors that overlap: neither distance >= n*stride nor stride >= count*distance.
      {8, 2, 3, 4},   {16, 1, 3, 4},  {4, 3, 1, 4},
      {8, 1, std::numeric_limits<int64_t>::max() / 4, 2},
  };
  for (const auto &r : refused) {
    for (const bool back : {false, true}) {
      int64_t bytes = -5;
      void *plan = reinterpret_cast<void *>(uintptr_t{8});
      EXPECT_EQ(7, (back ? nuo_dft_plan_bytes_c_b : nuo_dft_plan_bytes_c)(r.n, r.a, r.s, r.count, &bytes))
          << r.n << " " << r.a << " " << r.s << " " << r.count;
      EXPECT_EQ(-5, bytes);
      EXPECT_EQ(7, (back ? nuo_dft_plan_create_c_b : nuo_dft_plan_create_c)(&plan, r.n, r.a, r.s, r.count));
      EXPECT_EQ(reinterpret_cast<void *>(uintptr_t{8}), plan);
    }
  }
  EXPECT_EQ(3, nuo_dft_plan_create_c(nullptr, 8, 1, 8, 8));
  // Composite lengths plan their passes but have no twiddle tables yet: 7,
  // everything freed.
  for (const int64_t n : {18, 36, 216, 256}) {
    void *plan = nullptr;
    EXPECT_EQ(7, nuo_dft_plan_create_c(&plan, n, 1, 8, 8)) << n;
    EXPECT_EQ(nullptr, plan);
  }
}

TEST(EngineCPlan, WorkBytes) {
  const struct {
    int64_t n, a, s, count, bytes;
  } table[] = {{16, 1, 8, 8, 272},  {128, 1, 4096, 4096, 272}, {7, 9, 1, 3, 272},
               {18, 1, 5, 5, 1040}, {18, 20, 1, 4, 272 + 768}, {243, 1, 1, 1, 272 + 2048}};
  for (const auto &t : table) {
    int64_t f = 0, b = 0;
    ASSERT_EQ(0, nuo_dft_plan_bytes_c(t.n, t.a, t.s, t.count, &f)) << t.n;
    ASSERT_EQ(0, nuo_dft_plan_bytes_c_b(t.n, t.a, t.s, t.count, &b)) << t.n;
    EXPECT_EQ(t.bytes, f) << t.n;
    EXPECT_EQ(t.bytes, b) << t.n;
  }
}

// Every build, successful or not, stays below the block's sized end, and the
// release brings the arena top back to its start; the three layout kinds.
TEST(EngineCPlan, BuildsStayInsideTheirBlock) {
  const struct {
    int64_t a, s, count;
  } layouts[] = {{1, 64, 64}, {1, 1, 1}, {20, 1, 3}, {2000, 1, 3}, {1, 300, 5}, {300, 2, 5}, {1, 4096, 4096}};
  for (const int64_t n : {2, 7, 13, 16, 25, 64, 128, 18, 36, 216, 243, 1000}) {
    for (const auto &l : layouts) {
      if (n * l.s > l.a && l.count * l.a > l.s) continue;
      for (const int32_t back : {0, 1}) {
        const BuildProbe p = probe_build(back, n, l.a, l.s, l.count);
        const bool kernel = nuo_dft_length_class_c(n) != 0;
        EXPECT_EQ(kernel ? 0 : 7, p.status) << n;
        EXPECT_GT(p.high_water, 272) << n;
        EXPECT_LE(p.high_water, p.end) << n << " " << l.a << " " << l.s;
        EXPECT_TRUE(p.top_restored) << n;
      }
    }
  }
}

TEST(EngineCPlan, RefusedAllocation) {
  void *plan = reinterpret_cast<void *>(uintptr_t{8});
  nuo_test_alloc_fail(0, 1);
  EXPECT_EQ(1, nuo_dft_plan_create_c(&plan, 16, 1, 8, 8));
  nuo_test_alloc_reset();
  EXPECT_EQ(reinterpret_cast<void *>(uintptr_t{8}), plan);
}

TEST(EngineCPlan, ExecuteAndFreeStatuses) {
  ckit::Plan f(false, 8, 1, 4, 4), b(true, 8, 1, 4, 4);
  ASSERT_EQ(0, f.status);
  ASSERT_EQ(0, b.status);
  std::vector<float> data(64, 0.5f), copy = data;
  std::vector<uint64_t> scratch(64, 7);
  nuo_dft_plan_part part{1, 0, scratch.data()};
  EXPECT_EQ(3, nuo_dft_plan_execute_c(nullptr, &part, f.root));
  EXPECT_EQ(7u, scratch[0]);  // a refused call leaves the scratch block alone
  EXPECT_EQ(3, nuo_dft_plan_execute_c(data.data(), nullptr, f.root));
  EXPECT_EQ(3, nuo_dft_plan_execute_c(data.data(), &part, nullptr));
  for (const auto &bad : {nuo_dft_plan_part{0, 0, scratch.data()}, nuo_dft_plan_part{-2, 0, scratch.data()},
                          nuo_dft_plan_part{2, -1, scratch.data()}, nuo_dft_plan_part{1, 0, nullptr}}) {
    nuo_dft_plan_part p = bad;
    EXPECT_EQ(3, nuo_dft_plan_execute_c(data.data(), &p, f.root));
    EXPECT_EQ(3, nuo_dft_plan_execute_c_b(data.data(), &p, b.root));
  }
  // A plan runs only in the direction that made it.
  EXPECT_EQ(7, nuo_dft_plan_execute_c_b(data.data(), &part, f.root));
  EXPECT_EQ(7, nuo_dft_plan_execute_c(data.data(), &part, b.root));
  // A part index past the last part runs nothing.
  nuo_dft_plan_part past{2, 2, scratch.data()};
  EXPECT_EQ(0, nuo_dft_plan_execute_c(data.data(), &past, f.root));
  EXPECT_EQ(0, std::memcmp(data.data(), copy.data(), data.size() * sizeof(float)));
  EXPECT_EQ(3, nuo_dft_plan_free_c(nullptr));
}

TEST(EngineCPlan, TreeShape) {
  ckit::Plan p(false, 16, 1, 8, 8);
  ASSERT_EQ(0, p.status);
  const auto *root = static_cast<const nuo_dft_node_c *>(p.root);
  EXPECT_EQ(kRoot, root->kind->kind);
  const nuo_dft_node_c *p1 = head(root, kList1), *p2 = head(root, kList2);
  ASSERT_NE(nullptr, p1);
  ASSERT_NE(nullptr, p2);
  EXPECT_EQ(kPart1, p1->kind->kind);
  EXPECT_EQ(kPart2, p2->kind->kind);
  // The executed half: two family-Y nodes of class 15 (radix 16), no children.
  for (const int list : {kList1, kList2}) {
    const nuo_dft_node_c *t = head(p2, list);
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(kTransformY1, t->kind->kind);
    EXPECT_EQ(15, wd(t, kClass));
    EXPECT_EQ(nullptr, head(t, kList1));
    EXPECT_EQ(8, wd(t, kInStride));
    EXPECT_EQ(1, wd(t, kInStep));
  }
  // Layout kind 3 here (stride 8, distance 1 -> unit distance: kind 2).
  const nuo_dft_node_c *l = head(p1, kList1);
  ASSERT_NE(nullptr, l);
  EXPECT_EQ(2, wd(l, 4));
  const nuo_dft_node_c *c = head(l, kList1);
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(kLayoutUnitDistance, c->kind->kind);
  EXPECT_EQ(kTransformX1, head(c, kList1)->kind->kind);
  EXPECT_EQ(2, wd(head(c, kList1), kInStep));
  EXPECT_EQ(kTransformY1, head(c, kList2)->kind->kind);
  // Twiddle sources: k / (n / r).
  nuo_dft_node_c src{};
  src.kind = kind_table(0, kSourceX1);
  src.word[0] = 4;
  src.word[1] = 64;
  EXPECT_EQ(0.0625f, src.kind->fraction(&src, 1, 0));
  EXPECT_EQ(1.0f, src.kind->fraction(&src, 16, 1));
}

}  // namespace
