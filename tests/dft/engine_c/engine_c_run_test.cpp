// Runs of the single-precision batched engine: plans of the kernel-radix
// lengths executed on batches, both directions (results against the
// long-double reference, the round trip, the parts of a batch, the cells a
// run must not touch); and the plain kernels themselves, every body bit for
// bit against the generator's IEEE single simulation (both groups, both
// directions, strided and offset), impulses and constant vectors, and the
// class switches' refusals.
#include <cmath>

#include "dft/codelets/plain_c.h"
#include "engine_c_kit.h"
#include "plain_c_vectors.h"

namespace {

constexpr float kCanary = -777.25f;

// A batch of count vectors (point k of vector v at v*a + k*s) inside a buffer
// whose other cells hold the canary.
struct Batch {
  int64_t n, a, s, count, span;
  std::vector<float> buf;
  std::vector<bool> point;  // cells that hold a point of some vector
  Batch(int64_t n_, int64_t a_, int64_t s_, int64_t count_, uint32_t seed)
      : n(n_), a(a_), s(s_), count(count_), span((count_ - 1) * a_ + (n_ - 1) * s_ + 1), buf(2 * span + 16, kCanary),
        point(buf.size() / 2, false) {
    const std::vector<float> x = ckit::random_points(n * count, seed);
    for (int64_t v = 0; v < count; ++v)
      for (int64_t k = 0; k < n; ++k) {
        buf[2 * at(v, k)] = x[2 * (v * n + k)];
        buf[2 * at(v, k) + 1] = x[2 * (v * n + k) + 1];
        point[at(v, k)] = true;
      }
  }
  int64_t at(int64_t v, int64_t k) const { return v * a + k * s; }
  float *data() { return buf.data(); }
};

// The vectors to compare with the reference: all of a small batch, a sample
// of a large one.
std::vector<int64_t> sample(int64_t count) {
  if (count <= 16) {
    std::vector<int64_t> v(count);
    for (int64_t i = 0; i < count; ++i) v[i] = i;
    return v;
  }
  return {0, 1, count / 3, count / 2 + 1, count - 2, count - 1};
}

void expect_transformed(const Batch &before, const Batch &after, bool backward) {
  std::vector<ckit::LD> yr, yi;
  for (const int64_t v : sample(before.count)) {
    const float *x = before.buf.data() + 2 * before.at(v, 0);
    ckit::reference(x, before.n, before.s, backward, yr, yi);
    const double e = ckit::error_units(after.buf.data() + 2 * after.at(v, 0), after.s, yr, yi,
                                       ckit::norm_of(x, before.n, before.s));
    EXPECT_LE(e, ckit::kTolerance) << "n " << before.n << " vector " << v << " backward " << backward;
  }
  for (int64_t c = 0; c < static_cast<int64_t>(after.buf.size()) / 2; ++c)
    if (!before.point[c]) {
      ASSERT_EQ(kCanary, after.buf[2 * c]) << c;
      ASSERT_EQ(kCanary, after.buf[2 * c + 1]) << c;
    }
}

// Every kernel radix, both directions, vectors side by side (distance 1,
// stride at least the count), the counts of a batch table and beyond.
TEST(EngineCExecute, KernelRadicesSideBySide) {
  for (const int64_t n : ckit::kRadices) {
    for (const int64_t count : {int64_t{1}, int64_t{3}, int64_t{64}, int64_t{n <= 16 ? 4096 : 512}}) {
      const int64_t s = count + (count % 2);
      for (const bool back : {false, true}) {
        ckit::Plan p(back, n, 1, s, count);
        ASSERT_EQ(0, p.status) << n;
        Batch before(n, 1, s, count, static_cast<uint32_t>(n * 7 + count)), after = before;
        ASSERT_EQ(0, p.run(after.data()));
        expect_transformed(before, after, back);
      }
    }
  }
}

// The other layout kinds: contiguous vectors (stride 1) and a general layout.
TEST(EngineCExecute, OtherLayouts) {
  const struct {
    int64_t a, s, count;
  } layouts[] = {{0, 1, 5}, {0, 3, 4}};
  for (const int64_t n : {5, 16, 25, 128}) {
    for (const auto &l : layouts) {
      const int64_t a = n * l.s + 3;
      for (const bool back : {false, true}) {
        ckit::Plan p(back, n, a, l.s, l.count);
        ASSERT_EQ(0, p.status) << n;
        Batch before(n, a, l.s, l.count, 91), after = before;
        ASSERT_EQ(0, p.run(after.data()));
        expect_transformed(before, after, back);
      }
    }
  }
}

// Forward then backward gives n times the input.
TEST(EngineCExecute, RoundTrip) {
  for (const int64_t n : ckit::kRadices) {
    ckit::Plan f(false, n, 1, 9, 9), b(true, n, 1, 9, 9);
    ASSERT_EQ(0, f.status);
    ASSERT_EQ(0, b.status);
    Batch before(n, 1, 9, 9, 5), after = before;
    ASSERT_EQ(0, f.run(after.data()));
    ASSERT_EQ(0, b.run(after.data()));
    const double tol = 4.0 * std::max(1.0, std::log2(double(n))) * std::ldexp(1.0, -24) * n;
    for (size_t i = 0; i < before.buf.size(); ++i) {
      if (before.buf[i] == kCanary) continue;
      ASSERT_NEAR(double(n) * before.buf[i], after.buf[i], tol * std::sqrt(double(n))) << n << " " << i;
    }
  }
}

// Parts: the leading parts take count / P vectors each, the last the rest;
// running every part gives the whole batch; fewer vectors than parts leave
// the leading parts empty.
TEST(EngineCExecute, Parts) {
  const struct {
    int64_t count, parts;
  } cases[] = {{10, 3}, {3, 5}, {7, 1}, {8, 4}};
  for (const int64_t n : {4, 13, 32}) {
    for (const auto &c : cases) {
      ckit::Plan p(false, n, 1, c.count, c.count);
      ASSERT_EQ(0, p.status);
      Batch before(n, 1, c.count, c.count, 17), after = before;
      const int64_t q = c.count / c.parts;
      for (int64_t i = 0; i < c.parts; ++i) {
        Batch step = after;
        ASSERT_EQ(0, p.run(step.data(), c.parts, i));
        // Exactly the vectors of part i changed.
        const int64_t lo = i * q, hi = i == c.parts - 1 ? c.count : lo + q;
        for (int64_t v = 0; v < c.count; ++v) {
          const bool changed = std::memcmp(&step.buf[2 * step.at(v, 0)], &after.buf[2 * after.at(v, 0)],
                                           sizeof(float) * 2) != 0 ||
                               std::memcmp(&step.buf[2 * step.at(v, 1)], &after.buf[2 * after.at(v, 1)],
                                           sizeof(float) * 2) != 0;
          EXPECT_EQ(v >= lo && v < hi, changed) << "count " << c.count << " part " << i << " vector " << v;
        }
        after = step;
      }
      expect_transformed(before, after, false);
    }
  }
}

TEST(EngineCExecute, CountZeroTouchesNothing) {
  for (const bool back : {false, true}) {
    ckit::Plan p(back, 16, 1, 4, 0);
    ASSERT_EQ(0, p.status);
    std::vector<float> buf(256, kCanary);
    ASSERT_EQ(0, p.run(buf.data()));
    ASSERT_EQ(0, p.run(buf.data(), 3, 1));
    for (const float v : buf) ASSERT_EQ(kCanary, v);
  }
}

}  // namespace

// Plain kernels of the single-precision batched engine: every body bit for
// bit against the generator's IEEE single simulation (both groups, both
// directions, strided and offset), impulses and constant vectors, the class
// switches' refusals, and the cells the kernels must not touch.
namespace {

using namespace nuo::dft::engc;

constexpr float kGuard = 1234.5f;

nuo_dft_node_c node_of(int64_t cls, int64_t si, int64_t ai, int64_t so, int64_t ao) {
  nuo_dft_node_c n{};
  wd(&n, kClass) = cls;
  wd(&n, kInStride) = si;
  wd(&n, kInStep) = ai;
  wd(&n, kOutStride) = so;
  wd(&n, kOutStep) = ao;
  return n;
}

uint32_t bits(float x) {
  uint32_t u;
  std::memcpy(&u, &x, 4);
  return u;
}

// The probe input in every vector, vector v scaled by 2^v (which scales
// every rounded result exactly, so each vector has its own expected bits and
// a result written to a neighbour's place shows). Layouts: vectors apart
// (strides 3 and 2 from offsets 1 and 5, steps apart from the points); seven
// vectors side by side in and out (four through the side-by-side body's
// unrolled step where the radix has one, then pairs, the odd last alone);
// side by side on input only; eleven side by side at a 4096-byte stride
// (eight of them through the line buffer where the radix takes one). The
// in-place kernel runs on the input layout. Outputs equal the simulation bit for bit; every other
// cell keeps its canary.
TEST(EngineCKernels, BodiesMatchTheGeneratorBitForBit) {
  struct Layout {
    int64_t si, ai, so, ao, ii, oi, count;
  };
  for (int c = 1; c <= 20; ++c) {
    const int r = kPlainCRadices[c - 1];
    const int at = nuo_dft_plain_c_probe_at(r);
    const int64_t wide = 512;
    const Layout layouts[] = {{3, 3 * r + 1, 2, 2 * r + 3, 1, 5, 2},
                              {8, 1, 9, 1, 1, 3, 7},
                              {4, 1, 1, r + 1, 2, 0, 3},
                              {wide, 1, wide, 1, 1, 3, 11}};
    for (const Layout &l : layouts)
      for (int b = 0; b < 2; ++b) {
        const nuo_dft_plain_c_member &m = nuo_dft_plain_c_members[c - 1];
        ASSERT_EQ(r, m.radix);
        const nuo_dft_node_c nd = node_of(c, l.si, l.ai, l.so, l.ao);
        std::vector<float> in(2 * (l.ii + l.ai * l.count + l.si * r + 8), kGuard);
        std::vector<float> out(2 * (l.oi + l.ao * l.count + l.so * r + 8), kGuard);
        for (int v = 0; v < l.count; ++v)
          for (int j = 0; j < r; ++j) {
            in[2 * (l.ii + v * l.ai + j * l.si)] = std::ldexp(kPlainCProbeIn[at + j][0], v);
            in[2 * (l.ii + v * l.ai + j * l.si) + 1] = std::ldexp(kPlainCProbeIn[at + j][1], v);
          }
        std::vector<float> data = in;
        const std::vector<float> in_copy = in;
        ASSERT_EQ(0, m.op[b](&nd, out.data(), in.data(), nullptr, l.ii, l.count, l.oi));
        ASSERT_EQ(0, m.ip[b](&nd, data.data(), nullptr, l.ii, l.count));
        ASSERT_EQ(0, std::memcmp(in.data(), in_copy.data(), in.size() * 4)) << r;
        std::vector<bool> out_point(out.size(), false), in_point(in.size(), false);
        for (int v = 0; v < l.count; ++v)
          for (int k = 0; k < r; ++k) {
            const float *want = kPlainCProbeOut[b][at + k];
            const int64_t o = 2 * (l.oi + v * l.ao + k * l.so), p = 2 * (l.ii + v * l.ai + k * l.si);
            out_point[o] = out_point[o + 1] = in_point[p] = in_point[p + 1] = true;
            for (int h = 0; h < 2; ++h) {
              ASSERT_EQ(bits(std::ldexp(want[h], v)), bits(out[o + h]))
                  << "radix " << r << " dir " << b << " vector " << v << " k " << k << " step " << l.ai;
              ASSERT_EQ(bits(std::ldexp(want[h], v)), bits(data[p + h]))
                  << "in place, radix " << r << " dir " << b << " vector " << v << " k " << k << " step " << l.ai;
            }
          }
        for (size_t i = 0; i < out.size(); ++i) {
          if (!out_point[i]) {
            ASSERT_EQ(kGuard, out[i]) << r << " cell " << i;
          }
        }
        for (size_t i = 0; i < data.size(); ++i) {
          if (!in_point[i]) {
            ASSERT_EQ(kGuard, data[i]) << r << " cell " << i;
          }
        }
      }
  }
}

// An impulse at p gives w^{pk}; a vector of ones gives (r, 0, ..., 0). Through
// the group switches (the runner in place, group 2 out of place).
TEST(EngineCKernels, ImpulsesAndOnes) {
  for (int c = 1; c <= 20; ++c) {
    const int64_t r = ckit::kRadices[c - 1];
    const nuo_dft_node_c nd = node_of(c, 1, r, 1, r);
    for (const bool back : {false, true}) {
      const double sign = back ? 1.0 : -1.0;
      for (int64_t p = 0; p <= r; ++p) {  // p == r: all ones
        std::vector<float> x(2 * r, 0.0f), y(2 * r, kGuard);
        for (int64_t j = 0; j < r; ++j)
          if (p == r || j == p) x[2 * j] = 1.0f;
        std::vector<float> z = x;
        ASSERT_EQ(0, (back ? nuo_dft_kgroup_plain_c_b : nuo_dft_kgroup_plain_c)(&nd, y.data(), x.data(), nullptr, 0,
                                                                                  1, 0));
        ASSERT_EQ(0, (back ? nuo_dft_node_run_c_b : nuo_dft_node_run_c)(&nd, z.data(), nullptr, 0, 1));
        const double tol = 2.0 * std::max(1.0, std::log2(double(r))) * std::ldexp(1.0, -24) *
                           (p == r ? std::sqrt(double(r)) : 1.0);
        for (int64_t k = 0; k < r; ++k) {
          const double t = 6.283185307179586476925 * double((p * k) % r) / double(r);
          const double er = p == r ? (k == 0 ? double(r) : 0.0) : std::cos(t);
          const double ei = p == r ? 0.0 : sign * std::sin(t);
          EXPECT_NEAR(er, y[2 * k], tol) << r << " p " << p << " k " << k;
          EXPECT_NEAR(ei, y[2 * k + 1], tol) << r << " p " << p << " k " << k;
          EXPECT_EQ(bits(y[2 * k]), bits(z[2 * k])) << r;
          EXPECT_EQ(bits(y[2 * k + 1]), bits(z[2 * k + 1])) << r;
        }
      }
    }
  }
}

// Classes outside 1 to 21 give 7; counts of 0 or below give 0; nothing is
// written either way. A composite whose ready flag is 0, or whose twiddled
// group does not exist yet, gives 7 before anything is written.
TEST(EngineCKernels, SwitchRefusalsTouchNothing) {
  std::vector<float> a(512, kGuard), b(512, kGuard);
  for (const int64_t cls : {int64_t{0}, int64_t{22}, int64_t{-1}, int64_t{1000}}) {
    const nuo_dft_node_c nd = node_of(cls, 1, 16, 1, 16);
    EXPECT_EQ(7, nuo_dft_node_run_c(&nd, a.data(), nullptr, 0, 2));
    EXPECT_EQ(7, nuo_dft_node_run_c_b(&nd, a.data(), nullptr, 0, 2));
    EXPECT_EQ(7, nuo_dft_kgroup_plain_c(&nd, b.data(), a.data(), nullptr, 0, 2, 0));
    EXPECT_EQ(7, nuo_dft_kgroup_plain_c_b(&nd, b.data(), a.data(), nullptr, 0, 2, 0));
  }
  for (int64_t cls = 1; cls <= 20; ++cls) {
    const nuo_dft_node_c nd = node_of(cls, 1, 128, 1, 128);
    for (const int64_t count : {int64_t{0}, int64_t{-3}}) {
      EXPECT_EQ(0, nuo_dft_node_run_c(&nd, a.data(), nullptr, 0, count));
      EXPECT_EQ(0, nuo_dft_kgroup_plain_c_b(&nd, b.data(), a.data(), nullptr, 0, count, 0));
    }
  }
  // A composite transform node whose composite is not ready, and one whose
  // composite is ready but has no twiddled group to run.
  std::vector<uint64_t> scratch(64, 0);
  scratch[0] = reinterpret_cast<uint64_t>(scratch.data() + 34);
  nuo_dft_node_c comp{};
  nuo_dft_arena_link list{&comp, nullptr, nullptr, 256};
  nuo_dft_node_c nd = node_of(21, 1, 18, 1, 18);
  wd(&nd, kList1) = reinterpret_cast<int64_t>(&list);
  const nuo_dft_twiddle_roads_c saved = nuo_dft_twiddle_roads;
  nuo_dft_twiddle_roads.outplace[0] = nullptr;
  nuo_dft_twiddle_roads.inplace[0] = nullptr;
  for (const int64_t ready : {0, 1}) {
    wd(&comp, kBuilt) = ready;
    wd(&comp, kRadix) = 3;
    EXPECT_EQ(7, nuo_dft_node_run_c(&nd, a.data(), scratch.data(), 0, 2));
    EXPECT_EQ(7, nuo_dft_kgroup_plain_c(&nd, b.data(), a.data(), scratch.data(), 0, 2, 0));
    EXPECT_EQ(0, nuo_dft_node_run_c(&nd, a.data(), scratch.data(), 0, 0));
  }
  nuo_dft_twiddle_roads = saved;
  EXPECT_EQ(reinterpret_cast<uint64_t>(scratch.data() + 34), scratch[0]);
  for (const float v : a) ASSERT_EQ(kGuard, v);
  for (const float v : b) ASSERT_EQ(kGuard, v);
}

}  // namespace
