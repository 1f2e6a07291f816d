// Two-dimensional complex transforms whose column pass gathers groups of
// long columns (rows a power-of-two multiple of 4 KiB apart, tall and wide
// shapes, padded strides, a column count that ends in partial groups):
// outputs against the long-double direct sum (sampled, or all of them for
// the smaller shapes), every output of a small padded layout, and the same
// bits in place and out of place and on one thread and on all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "../methods/complex_harness.h"

namespace {

using nuo_test::Buffers;
using nuo_test::Layout;
using nuo_test::LC;

struct Shape {
  int64_t n0, n1;
  int64_t pad;  // extra elements per row of the input (0: packed)
};

// X[k0, k1] = sum_j x[j0, j1] e^{-+2 pi i (j0 k0 / n0 + j1 k1 / n1)}.
LC direct_at(const std::vector<LC> &x, int64_t n0, int64_t n1, int64_t k0, int64_t k1, bool forward) {
  const long double tau = (forward ? -2 : 2) * 3.141592653589793238462643383279503L;
  std::vector<LC> w0(n0), w1(n1);
  for (int64_t j = 0; j < n0; ++j) w0[j] = std::polar(1.0L, tau * static_cast<long double>(j * k0 % n0) / n0);
  for (int64_t j = 0; j < n1; ++j) w1[j] = std::polar(1.0L, tau * static_cast<long double>(j * k1 % n1) / n1);
  LC s = 0;
  for (int64_t j0 = 0; j0 < n0; ++j0) {
    LC r = 0;
    for (int64_t j1 = 0; j1 < n1; ++j1) r += x[j0 * n1 + j1] * w1[j1];
    s += r * w0[j0];
  }
  return s;
}

template <class T>
std::vector<T> run(const Layout &L, bool forward, const Buffers<T> &input, int64_t out_size) {
  nuo_dft_handle h = nullptr;
  EXPECT_EQ(nuo_test::make<T>(&h, L), 0);
  Buffers<T> in = input, out(L.in_place ? 1 : out_size, false);
  EXPECT_EQ(nuo_test::compute<T>(h, forward, in, L.in_place ? nullptr : &out), 0);
  nuo_dft_api_free(&h);
  return L.in_place ? in.a : out.a;
}

template <class T>
void check_shape(const Shape &s) {
  SCOPED_TRACE(::testing::Message() << (sizeof(T) == 4 ? "single " : "double ") << s.n0 << " x " << s.n1
                                    << " pad " << s.pad);
  const int64_t n0 = s.n0, n1 = s.n1, ld = n1 + s.pad, size = n0 * ld;
  Buffers<T> input(size, false);
  std::mt19937 gen(static_cast<uint32_t>(n0 * 7 + n1));
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (T &v : input.a) v = static_cast<T>(u(gen));
  std::vector<LC> x(n0 * n1);
  long double energy = 0;
  for (int64_t j0 = 0; j0 < n0; ++j0)
    for (int64_t j1 = 0; j1 < n1; ++j1) {
      x[j0 * n1 + j1] = input.get(j0 * ld + j1);
      energy += std::norm(x[j0 * n1 + j1]);
    }
  const double eps = sizeof(T) == 4 ? 0.5 * FLT_EPSILON : 0.5 * DBL_EPSILON;
  const double tol = 4.0 * eps * std::log2(static_cast<double>(n0 * n1));
  for (bool forward : {true, false}) {
    // In place with the input's layout, one thread, is the reference run.
    Layout L;
    L.lengths = {n0, n1};
    L.is = {0, ld, 1};
    L.threads = 1;
    const std::vector<T> ref = run<T>(L, forward, input, size);
    if (n0 * n1 <= 32768) {
      // Small enough for the whole reference: every output, so that a fault
      // in any one column of a group shows.
      std::vector<LC> want = x;
      nuo_test::reference_dft(want, {n0, n1}, forward);
      long double worst = 0;
      for (int64_t k0 = 0; k0 < n0; ++k0)
        for (int64_t k1 = 0; k1 < n1; ++k1) {
          const int64_t q = k0 * ld + k1;
          worst = std::max(worst, std::abs(want[k0 * n1 + k1] - LC(ref[2 * q], ref[2 * q + 1])));
        }
      EXPECT_LE(static_cast<double>(worst / sqrtl(energy)), tol) << (forward ? "forward" : "backward");
    } else {
      const int64_t ks[][2] = {{1, 1}, {n0 / 2, n1 - 1}, {n0 - 1, n1 / 3 + 1}};
      for (const auto &k : ks) {
        const LC want = direct_at(x, n0, n1, k[0], k[1], forward);
        const int64_t q = k[0] * ld + k[1];
        const LC got(ref[2 * q], ref[2 * q + 1]);
        EXPECT_LE(static_cast<double>(std::abs(want - got) / sqrtl(energy)), tol)
            << (forward ? "forward" : "backward") << " output " << k[0] << ", " << k[1];
      }
    }
    // All threads, and out of place into a packed output: the same bits at
    // every output element.
    L.threads = 0;
    const std::vector<T> all = run<T>(L, forward, input, size);
    EXPECT_EQ(std::memcmp(ref.data(), all.data(), ref.size() * sizeof(T)), 0) << "threads";
    L.in_place = false;
    L.os = {0, n1, 1};
    const std::vector<T> oop = run<T>(L, forward, input, n0 * n1);
    int64_t differ = 0;
    for (int64_t k0 = 0; k0 < n0; ++k0)
      differ += std::memcmp(&ref[2 * k0 * ld], &oop[2 * k0 * n1], 2 * n1 * sizeof(T)) != 0;
    EXPECT_EQ(differ, 0) << "rows differing out of place";
  }
}

TEST(Rank2Columns, DoubleShapes) {
  for (const Shape &s : {Shape{256, 256, 0}, Shape{1024, 1024, 0}, Shape{2048, 64, 0}, Shape{64, 2048, 0},
                         Shape{256, 256, 3}, Shape{48, 300, 0}})
    check_shape<double>(s);
}
TEST(Rank2Columns, SingleShapes) {
  for (const Shape &s : {Shape{512, 512, 0}, Shape{2048, 64, 0}, Shape{64, 2048, 0}, Shape{128, 512, 8}, Shape{48, 300, 5}})
    check_shape<float>(s);
}

// Every output of small padded layouts, in and out of place, against the
// full reference.
TEST(Rank2Columns, SmallPaddedLayoutsEveryOutput) {
  for (bool in_place : {true, false}) {
    Layout L;
    L.lengths = {32, 24};
    L.is = {2, 24 + 5, 1};
    L.in_place = in_place;
    if (!in_place) L.os = {1, 24 + 2, 1};
    for (bool forward : {true, false}) {
      nuo_test::check<double>(L, forward);
      nuo_test::check<float>(L, forward);
    }
  }
}

}  // namespace
