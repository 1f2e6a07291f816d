// Planner of the single-precision batched engine: radix classes and the
// radix choice, the size formulas, the layouts and lengths create and the
// work-size query refuse, the arena discipline of the builds, the statuses of
// execute and free; composite lengths through the prepares and the runner's
// composite cases, with the twiddled roads filled by scalar stand-ins; and
// the batch tables a commit builds through the public interface.
#include <cmath>
#include <limits>

#include "../methods/complex_harness.h"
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
  // Composite lengths create with their twiddle tables; with a builder road
  // emptied they fail with 7 and leave nothing behind.
  for (const int64_t n : {18, 36, 216, 256}) {
    void *plan = nullptr;
    EXPECT_EQ(0, nuo_dft_plan_create_c(&plan, n, 1, 8, 8)) << n;
    ASSERT_NE(nullptr, plan);
    EXPECT_EQ(0, nuo_dft_plan_free_c(static_cast<nuo_dft_plan_c *>(plan)));
    const nuo_dft_twiddle_roads_c saved = nuo_dft_twiddle_roads;
    nuo_dft_twiddle_roads.build[0][2] = nullptr;
    plan = nullptr;
    EXPECT_EQ(7, nuo_dft_plan_create_c(&plan, n, 1, 8, 8)) << n;
    EXPECT_EQ(nullptr, plan);
    nuo_dft_twiddle_roads = saved;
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
        EXPECT_EQ(0, p.status) << n;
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

// Composite lengths through the prepares, the runner's composite case and the
// plain out-of-place group's own composite case, with the twiddled roads
// filled by scalar stand-ins of this test (a builder that accepts every pass
// and twiddled groups computing w_n^{jk} products and radix-r sums in double
// from the pass words): the words the prepares give the composite, its pass
// and its sub-transform must make the whole transform come out, and every
// scratch copy must go back.
namespace {

using namespace nuo::dft::engc;

// Butterfly k of a pass of radix r (words 5 r, 7 point stride, 8 step, 9
// butterfly count m): x_j = in[index + k*step + j*stride] times w_n^{jk},
// n = r*m, then the r-point sums written to out at the same places.
template <int Sign>
void butterflies(const nuo_dft_node_c *pass, float *out, const float *in, int64_t in_index, int64_t out_index) {
  const int64_t r = wd(pass, 5), m = wd(pass, 9), n = r * m, st = wd(pass, 7), step = wd(pass, 8);
  std::vector<double> xr(r), xi(r);
  for (int64_t k = 0; k < m; ++k) {
    for (int64_t j = 0; j < r; ++j) {
      const int64_t p = in_index + k * step + j * st;
      const double t = Sign * 6.283185307179586476925 * double((j * k) % n) / double(n);
      xr[j] = in[2 * p] * std::cos(t) - in[2 * p + 1] * std::sin(t);
      xi[j] = in[2 * p] * std::sin(t) + in[2 * p + 1] * std::cos(t);
    }
    for (int64_t q = 0; q < r; ++q) {
      double sr = 0, si = 0;
      for (int64_t j = 0; j < r; ++j) {
        const double t = Sign * 6.283185307179586476925 * double((j * q) % r) / double(r);
        sr += xr[j] * std::cos(t) - xi[j] * std::sin(t);
        si += xr[j] * std::sin(t) + xi[j] * std::cos(t);
      }
      const int64_t p = out_index + k * step + q * st;
      out[2 * p] = static_cast<float>(sr);
      out[2 * p + 1] = static_cast<float>(si);
    }
  }
}

int64_t build_any(nuo_dft_node_c *) { return 0; }
template <int Sign>
int64_t tw_op(const nuo_dft_node_c *pass, float *out, const float *in, uint64_t *, int64_t in_index,
              int64_t out_index) {
  butterflies<Sign>(pass, out, in, in_index, out_index);
  return 0;
}
template <int Sign>
int64_t tw_ip(const nuo_dft_node_c *pass, float *data, uint64_t *, int64_t index) {
  const int64_t last = index + (wd(pass, 9) - 1) * wd(pass, 8) + (wd(pass, 5) - 1) * wd(pass, 7);
  std::vector<float> copy(data, data + 2 * (last + 1));
  butterflies<Sign>(pass, data, copy.data(), index, index);
  return 0;
}

struct StandIns {
  nuo_dft_twiddle_roads_c saved = nuo_dft_twiddle_roads;
  StandIns() {
    for (auto &dir : nuo_dft_twiddle_roads.build)
      for (auto &b : dir) b = build_any;
    nuo_dft_twiddle_roads.outplace[0] = tw_op<-1>;
    nuo_dft_twiddle_roads.outplace[1] = tw_op<1>;
    nuo_dft_twiddle_roads.inplace[0] = tw_ip<-1>;
    nuo_dft_twiddle_roads.inplace[1] = tw_ip<1>;
  }
  ~StandIns() { nuo_dft_twiddle_roads = saved; }
};

// Two- and three-level lengths in the three layout kinds, both directions.
TEST(EngineCComposite, WholeTransformsComeOut) {
  StandIns roads;
  const struct {
    int64_t a, s, count;
  } layouts[] = {{1, 5, 5}, {0, 1, 3}, {0, 2, 2}};
  for (const int64_t n : {18, 36, 240, 216, 243}) {
    for (const auto &l : layouts) {
      const int64_t a = l.a != 0 ? l.a : n * l.s + 1;
      for (const bool back : {false, true}) {
        ckit::Plan p(back, n, a, l.s, l.count);
        ASSERT_EQ(0, p.status) << n;
        const int64_t span = (l.count - 1) * a + (n - 1) * l.s + 1;
        std::vector<float> x = ckit::random_points(span + 4, static_cast<uint32_t>(n)), y = x;
        ASSERT_EQ(0, p.run(y.data()));
        // The scratch arena's top is back at its start after the run.
        EXPECT_EQ((reinterpret_cast<uint64_t>(p.scratch.data()) & ~uint64_t{15}) + 272, p.scratch[0]);
        std::vector<ckit::LD> yr, yi;
        for (int64_t v = 0; v < l.count; ++v) {
          ckit::reference(x.data() + 2 * v * a, n, l.s, back, yr, yi);
          EXPECT_LE(ckit::error_units(y.data() + 2 * v * a, l.s, yr, yi, ckit::norm_of(x.data() + 2 * v * a, n, l.s)),
                    ckit::kTolerance)
              << n << " vector " << v;
        }
        // Cells between the points keep their values.
        for (int64_t c = 0; c < span + 4; ++c) {
          bool point = false;
          for (int64_t v = 0; v < l.count && !point; ++v) {
            const int64_t d = c - v * a;
            point = d >= 0 && d % l.s == 0 && d / l.s < n;
          }
          if (!point) {
            ASSERT_EQ(x[2 * c], y[2 * c]) << c;
          }
        }
      }
    }
  }
}

// The library's twiddled groups behind other addresses: the runner's
// blocked form stands aside for them, so every vector goes through the
// vector-by-vector form with the same arithmetic.
int64_t pass_op(const nuo_dft_node_c *pass, float *out, const float *in, uint64_t *scratch, int64_t in_index,
                int64_t out_index) {
  return nuo_dft_kgroup_tw_c(pass, out, in, scratch, in_index, out_index);
}
int64_t pass_op_b(const nuo_dft_node_c *pass, float *out, const float *in, uint64_t *scratch, int64_t in_index,
                  int64_t out_index) {
  return nuo_dft_kgroup_tw_c_b(pass, out, in, scratch, in_index, out_index);
}
int64_t pass_ip(const nuo_dft_node_c *pass, float *data, uint64_t *scratch, int64_t index) {
  return nuo_dft_kgroup_tw_ip_c(pass, data, scratch, index);
}
int64_t pass_ip_b(const nuo_dft_node_c *pass, float *data, uint64_t *scratch, int64_t index) {
  return nuo_dft_kgroup_tw_ip_c_b(pass, data, scratch, index);
}

// A vector transformed among others side by side (blocks of vectors through
// dense copies; the deeper level of 216, 243 and 1000 in the copy itself;
// 100 vectors of 216 and 243 fill one wide block and part of a second, where
// the picked vector lies), alone in the blocked form (distance n, unit
// stride: one vector per block) and alone vector by vector (the groups
// behind other addresses) gives the same bits, both directions.
TEST(EngineCComposite, BlocksOfVectorsMatchOneVectorBitForBit) {
  const struct {
    int64_t n, count, picked;
  } rows[] = {{100, 8, 5}, {256, 8, 5}, {216, 8, 5}, {243, 8, 5}, {1000, 8, 5}, {216, 100, 77}, {243, 100, 93}};
  for (const auto &row : rows)
    for (const bool back : {false, true}) {
      const int64_t n = row.n, c = row.count, p = row.picked;
      ckit::Plan many(back, n, 1, c, c), one(back, n, n, 1, 1);
      ASSERT_EQ(0, many.status) << n;
      ASSERT_EQ(0, one.status) << n;
      std::vector<float> x = ckit::random_points(c * n, static_cast<uint32_t>(n + c + back)), y(2 * n);
      for (int64_t k = 0; k < n; ++k) {
        y[2 * k] = x[2 * (c * k + p)];
        y[2 * k + 1] = x[2 * (c * k + p) + 1];
      }
      std::vector<float> z = y;
      ASSERT_EQ(0, many.run(x.data()));
      ASSERT_EQ(0, one.run(y.data()));
      {
        const nuo_dft_twiddle_roads_c saved = nuo_dft_twiddle_roads;
        nuo_dft_twiddle_roads.outplace[0] = pass_op, nuo_dft_twiddle_roads.outplace[1] = pass_op_b;
        nuo_dft_twiddle_roads.inplace[0] = pass_ip, nuo_dft_twiddle_roads.inplace[1] = pass_ip_b;
        const int64_t st = one.run(z.data());
        nuo_dft_twiddle_roads = saved;
        ASSERT_EQ(0, st) << n;
      }
      for (int64_t k = 0; k < n; ++k) {
        ASSERT_EQ(y[2 * k], x[2 * (c * k + p)]) << n << " count " << c << " point " << k;
        ASSERT_EQ(y[2 * k + 1], x[2 * (c * k + p) + 1]) << n << " count " << c << " point " << k;
        ASSERT_EQ(z[2 * k], y[2 * k]) << n << " point " << k;
        ASSERT_EQ(z[2 * k + 1], y[2 * k + 1]) << n << " point " << k;
      }
    }
}

// The words of a first-level composite of family Y (n = 18 = 3 x 6, stride
// 5, distance 1, extent 90): the composite keeps the owner's extent and
// stride, the pass strides m*s and s, the sub-transform r*s and s on input
// and s, m*s on output. The builds stay inside the block.
TEST(EngineCComposite, FirstLevelWords) {
  StandIns roads;
  ckit::Plan p(false, 18, 1, 5, 5);
  ASSERT_EQ(0, p.status);
  const auto *root = static_cast<const nuo_dft_node_c *>(p.root);
  const nuo_dft_node_c *t = head(head(root, kList2), kList1);
  ASSERT_EQ(21, wd(t, kClass));
  const nuo_dft_node_c *a = head(t, kList1);
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(kCompositeY1, a->kind->kind);
  EXPECT_EQ(1, wd(a, kBuilt));
  EXPECT_EQ(3, wd(a, kRadix));
  EXPECT_EQ(18, wd(a, 7));
  EXPECT_EQ(90, wd(a, 8));
  EXPECT_EQ(5, wd(a, 9));
  const nuo_dft_node_c *pass = head(a, kList1), *sub = head(a, kList2);
  EXPECT_EQ(kPassY1, pass->kind->kind);
  const int64_t pw[] = {3, 90, 30, 5, 6, 90, 30, 5};
  for (int w = 5; w <= 12; ++w) EXPECT_EQ(pw[w - 5], wd(pass, w)) << w;
  EXPECT_EQ(kTransformY, sub->kind->kind);
  const int64_t sw[] = {6, 90, 15, 5, 90, 5, 30};
  for (int w = 5; w <= 11; ++w) EXPECT_EQ(sw[w - 5], wd(sub, w)) << w;
  EXPECT_EQ(5, wd(sub, kClass));  // radix 6
  for (const int64_t n : {18, 216, 243, 1000}) {
    const BuildProbe b = probe_build(0, n, 1, 64, 64);
    EXPECT_EQ(0, b.status) << n;
    EXPECT_LE(b.high_water, b.end) << n;
    EXPECT_TRUE(b.top_restored) << n;
  }
}

}  // namespace

// The single-precision batched engine through the public interface: a
// two-dimensional complex-single descriptor whose columns have a kernel-radix
// length gets a batch table of plans, and its transforms agree with the
// reference in both directions, in place and out of place. Composite lengths
// keep the primitives (their plans are slower there); with the test switch
// on they take batch tables too and the chunk road agrees.
namespace {

// Lengths listed outermost first: r rows of 64 points; the r-point columns
// are 64 points apart, 64 of them side by side. (Powers of two take the
// primitives' own road at commit and never ask for plans.)
TEST(EngineCPublic, RankTwoColumnsRunOnBatchTables) {
  for (const int64_t r : {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 20, 25}) {
    for (const bool in_place : {true, false}) {
      nuo_test::Layout L;
      L.lengths = {r, 64};
      L.in_place = in_place;
      L.threads = 1;
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(0, nuo_test::make<float>(&h, L));
      const nuo_dft_descriptor *columns = h->next_record;
      ASSERT_NE(nullptr, columns);
      EXPECT_EQ(r, columns->length);
      EXPECT_EQ(1, nuo_dft_has_batch_table(columns)) << r;
      const auto *table = static_cast<const nuo_dft_batch_table *>(columns->method_private);
      ASSERT_NE(nullptr, table);
      EXPECT_EQ(std::max<int64_t>(8, 4096 / r), table->chunk_bound);
      for (int k = 0; k <= 6; ++k) {
        EXPECT_NE(nullptr, table->forward[k]) << k;
        EXPECT_NE(nullptr, table->backward[k]) << k;
      }
      EXPECT_EQ(nullptr, table->forward[7]);
      nuo_dft_api_free(&h);
      for (const bool forward : {true, false}) nuo_test::check<float>(L, forward, static_cast<uint32_t>(r));
    }
  }
}

// The chunk road of a batch table: 64 columns of 7 points side by side
// transformed in power-of-two chunks agree with the reference; a refused
// scratch block gives 1 and leaves the data as it was.
TEST(EngineCPublic, ChunkRoadAndRefusedScratch) {
  nuo_test::Layout L;
  L.lengths = {7, 64};
  L.threads = 1;
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(0, nuo_test::make<float>(&h, L));
  const nuo_dft_descriptor *columns = h->next_record;
  ASSERT_EQ(1, nuo_dft_has_batch_table(columns));
  const std::vector<float> x = ckit::random_points(7 * 64, 3);
  std::vector<float> y = x;
  const int64_t count = 64;
  nuo_test_alloc_fail(0, -1);
  EXPECT_EQ(1, nuo_dft_run_chunks_c(y.data(), y.data(), columns, &count));
  nuo_test_alloc_reset();
  EXPECT_EQ(0, std::memcmp(x.data(), y.data(), x.size() * sizeof(float)));
  for (const bool back : {false, true}) {
    y = x;
    ASSERT_EQ(0, (back ? nuo_dft_run_chunks_c_b : nuo_dft_run_chunks_c)(y.data(), y.data(), columns, &count));
    std::vector<ckit::LD> yr, yi;
    for (int64_t v = 0; v < 64; ++v) {
      ckit::reference(x.data() + 2 * v, 7, 64, back, yr, yi);
      EXPECT_LE(ckit::error_units(y.data() + 2 * v, 64, yr, yi, ckit::norm_of(x.data() + 2 * v, 7, 64)),
                ckit::kTolerance)
          << v;
    }
  }
  nuo_dft_api_free(&h);
}

TEST(EngineCPublic, CompositeColumns) {
  NuoTestHooksReset reset;
  // Switch on, 196 is still left to the primitives by the commit; 144, 200
  // and 240 take their tables with the switch off too.
  for (const int64_t r : {18, 22, 100, 144, 196, 200, 216, 240}) {
    for (const bool in_place : {true, false}) {
      nuo_test_force_dft_composite_tables(in_place ? 0 : 1);
      nuo_test::Layout L;
      L.lengths = {r, 16};
      L.in_place = in_place;
      L.threads = 1;
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(0, nuo_test::make<float>(&h, L));
      const bool lifted = r == 144 || r == 200 || r == 240;
      EXPECT_EQ(r == 196 || (in_place && !lifted) ? 0 : 1, nuo_dft_has_batch_table(h->next_record)) << r;
      nuo_dft_api_free(&h);
      for (const bool forward : {true, false}) nuo_test::check<float>(L, forward, static_cast<uint32_t>(r));
    }
  }
}

}  // namespace
