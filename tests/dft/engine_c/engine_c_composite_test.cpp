// Composite lengths through the prepares, the runner's composite case and the
// plain out-of-place group's own composite case, with the twiddled roads
// filled by scalar stand-ins of this test (a builder that accepts every pass
// and twiddled groups computing w_n^{jk} products and radix-r sums in double
// from the pass words): the words the prepares give the composite, its pass
// and its sub-transform must make the whole transform come out, and every
// scratch copy must go back.
#include <cmath>

#include "engine_c_kit.h"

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
