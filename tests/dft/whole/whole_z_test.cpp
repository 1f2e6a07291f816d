// Whole-transform routines of complex double lengths 2 to 64: every length and
// direction against the long-double transform, the scale rule, placement,
// alignment, impulses, symmetries, NaN confinement, the length tables and the
// road slots, and the public interface reaching them.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "../codelets/kit.h"
#include "../methods/complex_harness.h"
#include "dft/backend/backend.h"
#include "dft/codelets/whole_z.h"

namespace {

using LD = long double;

// The tables start at length 2, so length n sits at index n - 2; routine, last_length and the
// operation counts rely on the same offset.
int first_length() { return 2; }
int last_length() {
  // Counts up while the forward table has an entry for the next length: index n - 1 belongs to
  // length n + 1. Starting at 1, an empty first slot gives 1, which leaves built_lengths empty.
  // The bound 64 keeps the last index read at 62, the entry of length 64. The backward table is
  // not consulted here; the tables test checks it.
  int n = 1;
  while (n < 64 && nuo_dft_zsmall_table_fwd[n - 1] != nullptr) ++n;
  return n;
}

// Precondition: 2 <= n <= last_length(). A smaller n indexes before the table and a larger one can
// yield a null pointer, so callers with fixed lengths compare against last_length() first.
nuo_dft_vector_fn routine(int n, bool backward) {
  return backward ? nuo_dft_zsmall_table_bwd[n - 2] : nuo_dft_zsmall_table_fwd[n - 2];
}

// A record that holds only what the routines read: the two committed scales.
struct Record {
  nuo_dft_descriptor d;
  explicit Record(double s = 1.0, double sb = 1.0) {
    // Zeroing the whole descriptor first gives each field the routines should not read a defined
    // value; the scale test later repeats a call with garbage in those fields.
    std::memset(&d, 0, sizeof d);
    d.committed_forward_scale = s;
    d.committed_backward_scale = sb;
  }
};

// Runs the routine of length n out of place (the input is not changed).
std::vector<double> run(int n, bool backward, const std::vector<double> &x, double scale) {
  // The requested scale goes only into the slot of the direction being run and the other slot
  // stays 1, so a routine reading the wrong slot returns an unscaled result.
  Record r(backward ? 1.0 : scale, backward ? scale : 1.0);
  // The output is prefilled, so an element the routine fails to store keeps the fill value and
  // shows up in the caller's comparison.
  std::vector<double> in = x, out(2 * n, kit::canary());
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value. A failed call is recorded and the buffer is still returned.
  EXPECT_EQ(routine(n, backward)(in.data(), out.data(), &r.d, nullptr), 0);
  EXPECT_EQ(std::memcmp(in.data(), x.data(), 8 * x.size()), 0) << "the input changed";
  return out;
}

std::vector<double> random_input(int n, uint32_t seed) {
  // Real and imaginary parts come from seeds 7919 apart, so the two sequences differ and a routine
  // that swaps the parts can't pass by coincidence.
  const auto re = kit::random_values(n, seed), im = kit::random_values(n, seed + 7919);
  std::vector<double> x(2 * n);
  for (int j = 0; j < n; ++j) {
    x[2 * j] = static_cast<double>(re[j]);
    x[2 * j + 1] = static_cast<double>(im[j]);
  }
  return x;
}

// Largest error in units of eps * log2(n) * |x|_2 against the long-double
// transform times s.
double error_units(int n, bool backward, const std::vector<double> &x, const std::vector<double> &y,
                   double s) {
  std::vector<LD> xr(n), xi(n), yr, yi;
  LD norm = 0;
  for (int j = 0; j < n; ++j) {
    xr[j] = x[2 * j];
    xi[j] = x[2 * j + 1];
    norm += xr[j] * xr[j] + xi[j] * xi[j];
  }
  kit::reference(xr, xi, backward, yr, yi);
  for (int k = 0; k < n; ++k) {
    // The reference is scaled in long double, so the single rounding of the routine's own scaling
    // counts towards the measured error. The norm passed below carries |s|, which keeps the unit
    // positive for a negative scale.
    yr[k] *= s;
    yi[k] *= s;
  }
  return kit::error_units(y.data(), yr, yi, std::sqrt(norm) * std::fabs(s), n);
}

class WholeZ : public ::testing::TestWithParam<int> {};

// Test names may hold only letters, digits and underscores and must be unique within the suite;
// length 30 becomes n30.
std::string length_name(const ::testing::TestParamInfo<int> &i) { return "n" + std::to_string(i.param); }

TEST_P(WholeZ, AgreesWithTheReferenceWithAScaleOtherThanOne) {
  const int n = GetParam();
  for (bool backward : {false, true})
    for (uint32_t seed : {1u, 2u}) {
      // The seed depends on the length, so each length gets its own data, while both directions of
      // one length and seed see the same input.
      const auto x = random_input(n, seed + 100 * n);
      const auto y = run(n, backward, x, 0.375);
      EXPECT_LE(error_units(n, backward, x, y, 0.375), 4.0) << (backward ? "backward" : "forward");
    }
}

TEST_P(WholeZ, ScaleIsMultipliedLastAndReadFromItsOwnDirection) {
  const int n = GetParam();
  const auto x = random_input(n, 3 + n);
  for (bool backward : {false, true}) {
    // The unscaled run is the baseline. Requiring y[i] to have the bits of one[i] * s allows
    // exactly one extra rounding per value, so folding s into the twiddle factors or scaling an
    // intermediate stage would fail for factors such as 0.1 or 1/3.
    const auto one = run(n, backward, x, 1.0);
    for (double s : {0.1, -3.0, 1.0 / 3.0}) {
      const auto y = run(n, backward, x, s);
      for (int i = 0; i < 2 * n; ++i) ASSERT_TRUE(kit::same_bits(y[i], one[i] * s)) << "s=" << s << " i=" << i;
    }
    const auto z = run(n, backward, x, 0.0);
    // Equality with 0.0 also accepts -0.0, which a negative value times zero produces.
    for (int i = 0; i < 2 * n; ++i) ASSERT_EQ(z[i], 0.0);
    // The other direction's scale and every other field of the record have no effect.
    nuo_dft_descriptor junk;
    std::memset(&junk, 0xa5, sizeof junk);
    // NaN sits in the scale of the opposite direction, so any arithmetic that touches it poisons
    // the output. The same junk record is also passed as the fourth argument, where the other
    // calls pass null.
    junk.committed_forward_scale = backward ? std::numeric_limits<double>::quiet_NaN() : 0.25;
    junk.committed_backward_scale = backward ? 0.25 : std::numeric_limits<double>::quiet_NaN();
    std::vector<double> in = x, out(2 * n);
    ASSERT_EQ(routine(n, backward)(in.data(), out.data(), &junk, &junk), 0);
    const auto want = run(n, backward, x, 0.25);
    ASSERT_EQ(std::memcmp(out.data(), want.data(), 16 * n), 0);
  }
}

TEST_P(WholeZ, InPlaceAndEightByteAlignmentGiveTheSameBits) {
  const int n = GetParam();
  const auto x = random_input(n, 5 + n);
  for (bool backward : {false, true}) {
    const auto want = run(n, backward, x, 0.5);
    // Both scales are 0.5, so one record serves both directions and matches the scale used for
    // want.
    Record r(0.5, 0.5);
    std::vector<double> buf = x;
    ASSERT_EQ(routine(n, backward)(buf.data(), buf.data(), &r.d, nullptr), 0);
    ASSERT_EQ(std::memcmp(buf.data(), want.data(), 16 * n), 0) << "in place";
    // Both buffers at an odd multiple of 8 bytes.
    std::vector<double> in(2 * n + 1), out(2 * n + 1);
    std::memcpy(in.data() + 1, x.data(), 16 * n);
    ASSERT_EQ(routine(n, backward)(in.data() + 1, out.data() + 1, &r.d, nullptr), 0);
    ASSERT_EQ(std::memcmp(out.data() + 1, want.data(), 16 * n), 0) << "8-byte aligned";
    // Overlapping by one element.
    std::vector<double> ov(2 * n + 2);
    // The input starts one complex element after the output, so output k lands on input k - 1. A
    // routine that stores output 2 before it has read input 1 would give a wrong result here
    // although it passes the fully in-place case.
    std::memcpy(ov.data() + 2, x.data(), 16 * n);
    ASSERT_EQ(routine(n, backward)(ov.data() + 2, ov.data(), &r.d, nullptr), 0);
    ASSERT_EQ(std::memcmp(ov.data(), want.data(), 16 * n), 0) << "overlapping";
  }
}

TEST_P(WholeZ, EveryImpulseGivesItsRootPowers) {
  const int n = GetParam();
  const LD pi = 3.141592653589793238462643383279503L;
  const double s = 0.75;
  for (bool backward : {false, true})
    for (int j = 0; j < n; ++j) {
      std::vector<double> x(2 * n, 0.0);
      x[2 * j] = 1.0;
      const auto y = run(n, backward, x, s);
      double worst = 0;
      for (int k = 0; k < n; ++k) {
        // The product j * k is reduced modulo n in integers before it becomes an angle, which
        // keeps the argument below one turn and the reference accurate. For n = 64 and j = k = 63,
        // 3969 % 64 is 1, so the angle is that of a single step.
        const LD a = (backward ? 2 : -2) * pi * static_cast<LD>((static_cast<int64_t>(j) * k) % n) / n;
        worst = std::max(worst, static_cast<double>(std::hypot(y[2 * k] - s * cosl(a), y[2 * k + 1] - s * sinl(a))));
      }
      ASSERT_LE(worst, 4 * 2.220446049250313e-16 * std::log2(2.0 * n)) << "j=" << j << (backward ? " backward" : "");
      if (j == 0) {
        for (int k = 0; k < n; ++k) ASSERT_TRUE(y[2 * k] == s && y[2 * k + 1] == 0.0) << "e_0 is exact, k=" << k;
      }
    }
}

TEST_P(WholeZ, BackwardIsTheMirroredForwardBitForBit) {
  const int n = GetParam();
  const auto x = random_input(n, 9 + n);
  const auto f = run(n, false, x, 0.625), b = run(n, true, x, 0.625);
  for (int k = 0; k < n; ++k) {
    // The outer modulo maps k = 0 to itself rather than to n. For n = 5, output 1 of the backward
    // run must equal output 4 of the forward run, bits included, so both directions have to
    // perform the same roundings.
    const int m = (n - k) % n;
    ASSERT_TRUE(kit::same_bits(b[2 * k], f[2 * m]) && kit::same_bits(b[2 * k + 1], f[2 * m + 1])) << "k=" << k;
  }
}

TEST_P(WholeZ, SymmetriesOfTheInput) {
  const int n = GetParam();
  const double tol = 8 * 2.220446049250313e-16 * std::log2(2.0 * n) * std::sqrt(static_cast<double>(n));
  for (bool backward : {false, true}) {
    // Real input: conjugate-symmetric output.
    auto x = random_input(n, 11 + n);
    for (int j = 0; j < n; ++j) x[2 * j + 1] = 0.0;
    auto y = run(n, backward, x, 1.0);
    for (int k = 1; k < n; ++k) {
      // For even n the pair k = n/2 is compared with itself, so the next check there demands an
      // imaginary part within half the tolerance of zero.
      EXPECT_NEAR(y[2 * k], y[2 * (n - k)], tol) << "k=" << k;
      EXPECT_NEAR(y[2 * k + 1], -y[2 * (n - k) + 1], tol) << "k=" << k;
    }
    // x_1 = 1: X_1 carries the sign of the direction.
    std::fill(x.begin(), x.end(), 0.0);
    x[2] = 1.0;
    y = run(n, backward, x, 1.0);
    // For n = 2 the root is -1 and has no imaginary part, so there is no sign to test. For longer
    // lengths sin(2*pi/n) is positive and the direction alone decides the sign.
    if (n > 2) {
      EXPECT_EQ(y[3] > 0, backward) << "imaginary part of X_1";
    }
    // A constant input: n at k = 0, zeros elsewhere.
    for (int j = 0; j < n; ++j) x[2 * j] = 1.0;
    y = run(n, backward, x, 0.5);
    EXPECT_EQ(y[0], 0.5 * n);
    for (int k = 1; k < n; ++k) {
      EXPECT_NEAR(y[2 * k], 0.0, tol);
      EXPECT_NEAR(y[2 * k + 1], 0.0, tol);
    }
  }
}

TEST_P(WholeZ, NanAtTheCentreStaysInTheRealParts) {
  const int n = GetParam();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<int> where = {0};
  // Elements 0 and n/2 are multiplied only by 1 or -1, so a NaN in their real part need not reach
  // an imaginary output. A general complex multiplication would spread it, since 0 * NaN is NaN.
  // Odd lengths have no n/2 element.
  if (n % 2 == 0) where.push_back(n / 2);
  for (bool backward : {false, true})
    for (int j : where) {
      auto x = random_input(n, 13 + n);
      x[2 * j] = nan;
      const auto y = run(n, backward, x, 2.0);
      for (int k = 0; k < n; ++k) {
        ASSERT_TRUE(std::isnan(y[2 * k])) << "j=" << j << " k=" << k;
        ASSERT_TRUE(std::isfinite(y[2 * k + 1])) << "j=" << j << " k=" << k;
      }
    }
}

TEST_P(WholeZ, TablesAndRoadsHoldTheRoutineOfTheirLength) {
  const int n = GetParam();
  for (bool backward : {false, true}) {
    ASSERT_NE(routine(n, backward), nullptr);
    // The road arrays are indexed by the length itself, the tables by the length minus 2; both
    // must name the same function.
    EXPECT_EQ(backward ? nuo_dft_roads.whole_z_backward[n] : nuo_dft_roads.whole_z_forward[n], routine(n, backward));
    // The entry transforms n points: an impulse at 1 gives the n-th roots.
    std::vector<double> x(2 * n, 0.0);
    x[2] = 1.0;
    const auto y = run(n, backward, x, 1.0);
    const double a = (backward ? 2 : -2) * M_PI / n;
    // X_1 of this impulse is exp(-+2*pi*i/n), which differs for each length, so a routine stored
    // in another length's slot is noticed even though the pointers agree.
    EXPECT_NEAR(y[2], std::cos(a), 1e-15);
    EXPECT_NEAR(y[3], std::sin(a), 1e-15);
    EXPECT_EQ(nuo_dft_zsmall_op_counts[n - 2].adds > 0, true);
  }
}

std::vector<int> built_lengths() {
  std::vector<int> v;
  for (int n = first_length(); n <= last_length(); ++n) v.push_back(n);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Lengths, WholeZ, ::testing::ValuesIn(built_lengths()), length_name);

// Lengths whose decompositions give exact zeros for a constant input.
TEST(WholeZPromises, ConstantInputGivesExactZeros) {
  for (int n : {2, 3, 4, 6, 8, 12, 16, 48, 50, 51, 54, 60}) {
    if (n > last_length()) continue;
    for (bool backward : {false, true}) {
      std::vector<double> x(2 * n);
      for (int j = 0; j < n; ++j) {
        x[2 * j] = 1.5;
        x[2 * j + 1] = -0.25;
      }
      const auto y = run(n, backward, x, 1.0);
      EXPECT_EQ(y[0], 1.5 * n);
      EXPECT_EQ(y[1], -0.25 * n);
      // Exact zeros are required, of either sign. The inputs 1.5 and -0.25 have few significant
      // bits, so their sums up to n terms are exact and cancellation can be complete.
      for (int k = 1; k < n; ++k) ASSERT_TRUE(y[2 * k] == 0 && y[2 * k + 1] == 0) << "n=" << n << " k=" << k;
    }
  }
}

// Lengths where a NaN in the real part of an element other than x_0 reaches
// both parts of every output except X_0, whose imaginary part stays finite.
TEST(WholeZPromises, NanOffTheCentreSpreadsToBothPartsButX0Imaginary) {
  for (int n : {61}) {
    if (n > last_length()) continue;
    for (bool backward : {false, true})
      for (int j : {1, 2, 30, n - 1}) {
        auto x = random_input(n, 17 + n);
        x[2 * j] = std::numeric_limits<double>::quiet_NaN();
        const auto y = run(n, backward, x, 0.5);
        // X_0 adds real and imaginary parts separately, so the NaN stays in its real part; the
        // other outputs mix the parts through their twiddle factors.
        ASSERT_TRUE(std::isnan(y[0]) && std::isfinite(y[1])) << "n=" << n << " j=" << j;
        for (int k = 1; k < n; ++k)
          ASSERT_TRUE(std::isnan(y[2 * k]) && std::isnan(y[2 * k + 1])) << "n=" << n << " j=" << j << " k=" << k;
      }
  }
}

TEST(WholeZPromises, ImpulseAtTheThirdOf63GivesThreeValues) {
  const int n = 63;
  if (n > last_length()) GTEST_SKIP() << "length 63 not built";
  for (bool backward : {false, true}) {
    std::vector<double> x(2 * n, 0.0);
    x[2 * 21] = 1.0;
    const auto y = run(n, backward, x, 0.5);
    std::vector<std::pair<double, double>> seen;
    for (int k = 0; k < n; ++k) {
      const std::pair<double, double> v(y[2 * k], y[2 * k + 1]);
      // Since 21 * k / 63 = k / 3, an output depends only on k % 3. The comparison is exact, so 21
      // outputs that should agree must be equal values, not merely close ones, for the list to
      // stop at three.
      if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
      const double a = (backward ? 2 : -2) * M_PI * (k % 3) / 3.0;
      EXPECT_NEAR(y[2 * k], 0.5 * std::cos(a), 2.5e-16);
      EXPECT_NEAR(y[2 * k + 1], 0.5 * std::sin(a), 2.5e-16);
    }
    EXPECT_EQ(seen.size(), 3u);
  }
}

// ---- through the public interface ----------------------------------------------------------

// The record of length n in the committed chain of h.
nuo_dft_descriptor *record_of(nuo_dft_handle h, int64_t n) {
  // Returns the first record with that length, or null when the chain has none. The rank-two
  // callers pair 30 and 45 with 6 and 5, so the match is unambiguous.
  for (nuo_dft_descriptor *r = h; r != nullptr; r = r->next_record)
    if (r->length == n) return r;
  return nullptr;
}

void check_public(const std::vector<int64_t> &lengths, int64_t n) {
  nuo_test::Layout L;
  L.lengths = lengths;
  L.fscale = 0.5;
  L.bscale = 1.0 / 3.0;
  for (bool in_place : {true, false}) {
    L.in_place = in_place;
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(nuo_test::make<double>(&h, L), 0);
    nuo_dft_descriptor *r = record_of(h, n);
    ASSERT_NE(r, nullptr);
    // Comparing function pointers shows which routine the commit chose; the numeric checks below
    // would also pass with a different correct algorithm.
    EXPECT_EQ(r->complex_forward_d, routine(static_cast<int>(n), false)) << "n=" << n;
    EXPECT_EQ(r->complex_backward_d, routine(static_cast<int>(n), true)) << "n=" << n;
    nuo_dft_api_free(&h);
    nuo_test::check<double>(L, true, 3);
    nuo_test::check<double>(L, false, 4);
  }
}

TEST(WholeZPublic, RankOneAndRankTwoCommitTheRoutine) {
  for (int64_t n : {30, 45}) {
    if (n > last_length()) continue;
    SCOPED_TRACE(n);
    check_public({n}, n);
    check_public({n, 6}, n);
    check_public({5, n}, n);
  }
}

TEST(WholeZPublic, EveryOtherLengthCommitsItsRoutine) {
  for (int64_t n = 3; n <= last_length(); ++n) {
    // n & (n - 1) clears the lowest set bit, so it is zero only for powers of two: 32 & 31 is 0
    // and the length is skipped, 48 & 47 is 32 and it is tested.
    if ((n & (n - 1)) == 0) continue;
    SCOPED_TRACE(n);
    nuo_test::Layout L;
    L.lengths = {n};
    L.fscale = 0.25;
    L.bscale = 2.0;
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(nuo_test::make<double>(&h, L), 0);
    EXPECT_EQ(h->complex_forward_d, routine(static_cast<int>(n), false));
    EXPECT_EQ(h->complex_backward_d, routine(static_cast<int>(n), true));
    nuo_dft_api_free(&h);
    nuo_test::check<double>(L, true, 5);
    nuo_test::check<double>(L, false, 6);
  }
}

}  // namespace

namespace {

// Every pool constant whose value has a closed form is its nearest double
// (within one unit in the last place of a long-double evaluation).
TEST(WholeZPool, ClosedFormConstantsAreNearestDoubles) {
  const LD pi = 3.141592653589793238462643383279503L;
  auto c = [&](int a, int b) { return cosl(2 * pi * a / b); };
  auto s = [&](int a, int b) { return sinl(2 * pi * a / b); };
  struct Row {
    int index;
    LD lane0, lane1;
  };
  // Each row gives a pool index and the expected value of its two lanes. Index 2 is left to the
  // bit checks after the loop, because a sign mask can't be judged by magnitude.
  const Row rows[] = {
      {0, 0.5L, 0.5L},           {1, -s(1, 3), s(1, 3)},     {3, c(1, 5), c(1, 5)},
      {4, c(1, 10), c(1, 10)},   {5, -s(2, 5), s(2, 5)},     {6, -s(1, 5), s(1, 5)},
      {7, c(1, 7), c(1, 7)},     {8, -c(2, 7), -c(2, 7)},    {9, -c(3, 7), -c(3, 7)},
      {10, s(2, 7), s(2, 7)},    {11, s(1, 7), s(1, 7)},     {12, s(3, 7), s(3, 7)},
      {13, sqrtl(0.5L), sqrtl(0.5L)}, {14, s(1, 3), s(1, 3)}, {15, c(1, 9), c(1, 9)},
      {16, s(1, 9), s(1, 9)},    {17, c(2, 9), c(2, 9)},     {18, s(2, 9), s(2, 9)},
      {19, 0.25L, 0.25L},        {20, s(1, 5), s(1, 5)},     {21, s(2, 5), s(2, 5)},
      {22, sqrtl(5.0L) / 4, sqrtl(5.0L) / 4}, {23, c(1, 11), c(1, 11)}, {24, -c(5, 11), -c(5, 11)},
      {25, -c(3, 11), -c(3, 11)}, {26, -c(4, 11), -c(4, 11)}, {27, c(2, 11), c(2, 11)},
      {28, s(5, 11), s(5, 11)},  {29, s(1, 11), s(1, 11)},   {30, s(3, 11), s(3, 11)},
      {31, s(4, 11), s(4, 11)},  {32, s(2, 11), s(2, 11)},   {33, 1.0L / 12, 1.0L / 12},
      {44, sqrtl(13.0L) / 12, sqrtl(13.0L) / 12}, {45, sqrtl(3.0L) / 4, sqrtl(3.0L) / 4},
      {46, 0.75L, 0.75L},        {47, c(1, 16), c(1, 16)},   {48, s(1, 16), s(1, 16)},
  };
  for (const Row &r : rows) {
    const double *p = nuo_dft_zsmall_pool[r.index];
    // The allowance is the distance from the stored value to its neighbour nearer zero. For 0.5
    // that is 2^-54, the spacing just below a power of two and the smaller of the two gaps.
    EXPECT_LE(std::fabs(p[0] - r.lane0), std::fabs(std::nextafter(p[0], 0.0) - p[0])) << "row " << r.index + 1;
    EXPECT_LE(std::fabs(p[1] - r.lane1), std::fabs(std::nextafter(p[1], 0.0) - p[1])) << "row " << r.index + 1;
  }
  // The sign mask: only the sign bit of lane 0.
  EXPECT_TRUE(kit::same_bits(nuo_dft_zsmall_pool[2][0], -0.0));
  // A bit comparison is needed because -0.0 == 0.0 holds, so plain equality could not tell the two
  // lanes of the mask apart.
  EXPECT_TRUE(kit::same_bits(nuo_dft_zsmall_pool[2][1], 0.0));
}

}  // namespace
