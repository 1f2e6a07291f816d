// Lane and native-format tables, workspace sizes as reals, and the LAPACK
// auxiliaries they rest on.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "interleaved/il_test_util.h"
#include "service/test_hooks.h"

namespace {

TEST(InterleavedFormat, LaneTables) {
  const struct {
    int32_t f;
    int64_t s, d;
  } cases[] = {{181, 4, 2}, {182, 8, 4}, {183, 16, 8}, {180, -1, -1}, {184, -1, -1}, {0, -1, -1}, {-1, -1, -1}};
  for (auto c : cases) {
    EXPECT_EQ(nuo_interleaved_lanes_s(c.f), c.s) << c.f;
    EXPECT_EQ(nuo_interleaved_lanes_d(c.f), c.d) << c.f;
  }
}

TEST(InterleavedFormat, NativeAskedAtEveryCall) {
  NuoTestHooksReset reset;
  const struct {
    int32_t cls, native;
  } cases[] = {{3, 181}, {8, 181}, {0, 181}, {-1, 181}, {2, 181}, {4, 182}, {5, 182}, {6, 183}, {7, 183}};
  for (auto c : cases) {
    nuo_test_force_cpu_class(1, c.cls);
    EXPECT_EQ(nuo_interleaved_format_native(), c.native) << c.cls;
  }
}

TEST(InterleavedFormat, RoundupWorkspace) {
  EXPECT_EQ(nuo_interleaved_roundup_s(0), 0.0f);
  EXPECT_EQ(nuo_interleaved_roundup_s(1000), 1000.0f);
  EXPECT_EQ(nuo_interleaved_roundup_s(16777216), 16777216.0f);
  EXPECT_EQ(nuo_interleaved_roundup_s(16777217), 16777218.0f);
  EXPECT_EQ(nuo_interleaved_roundup_d(0), 0.0);
  const int64_t p53 = int64_t(1) << 53;
  EXPECT_EQ(nuo_interleaved_roundup_d(p53), double(p53));
  EXPECT_EQ(nuo_interleaved_roundup_d(p53 + 1), double(p53 + 2));
  EXPECT_EQ(nuo_interleaved_roundup_d(p53 - 1), double(p53 - 1));
  // Negative sizes that are exact come back unchanged.
  EXPECT_EQ(nuo_interleaved_roundup_s(-8), -8.0f);
  // The largest size: 2^63 does not truncate back (it is out of range), so the
  // next value up is taken; still finite, never above the clamp.
  const int64_t big = std::numeric_limits<int64_t>::max();
  const float fs = nuo_interleaved_roundup_s(big);
  EXPECT_EQ(fs, std::nextafter(9.223372036854775808e18f, INFINITY));
  EXPECT_TRUE(std::isfinite(fs));
  const double ds = nuo_interleaved_roundup_d(big);
  EXPECT_EQ(ds, std::nextafter(9.223372036854775808e18, INFINITY));
}

}  // namespace
