// Plans of the kernel-radix lengths executed on batches, both directions:
// results against the long-double reference, the round trip, the parts of a
// batch, and the cells a run must not touch.
#include "engine_c_kit.h"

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
