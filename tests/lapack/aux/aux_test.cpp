// LAPACK auxiliaries: sign transfer with signed zeros and NaN, workspace
// lengths rounded up to reals (exact, rounded-down and huge sizes), constant.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "nuo/nuo.h"

namespace {

template <class R>
bool same(R a, R b) {
  // Comparing bytes tells -0 from +0 and lets a NaN equal itself, payload included, which ==
  // cannot do.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(LapackAux, RoundupLwork) {
  // Above 2^53 doubles are 2 apart and floats 2^30 apart, so 2^53 + 1 must go up to 2^53 + 2 and
  // 2^53 + 2^30. Likewise 16777217 would round to 16777216 as a float, and a workspace of that
  // length would be one short.
  const int64_t p53 = int64_t(1) << 53;
  const struct {
    int64_t n;
    float s;
    double d;
  } cases[] = {{0, 0.0f, 0.0}, {1000, 1000.0f, 1000.0}, {16777216, 16777216.0f, 16777216.0},
               {16777217, 16777218.0f, 16777217.0}, {p53 + 1, 9007199254740992.0f * (1 + 0x1p-23f), double(p53 + 2)},
               {-8, -8.0f, -8.0}};
  for (auto c : cases) {
    const nuo_int n = c.n;
    EXPECT_EQ(sroundup_lwork(&n), c.s) << c.n;
    EXPECT_EQ(sroundup_lwork_(&n), c.s) << c.n;
    EXPECT_EQ(droundup_lwork(&n), c.d) << c.n;
    EXPECT_EQ(droundup_lwork_(&n), c.d) << c.n;
    EXPECT_GE(double(sroundup_lwork(&n)), double(c.n));
  }
  EXPECT_EQ(nuo_lapack_aux_const3(), 3);
}

template <class R>
R flip(R x) {
  unsigned char b[sizeof(R)];
  std::memcpy(b, &x, sizeof x);
  // The sign is the top bit of the last byte on a little-endian machine. Working on bytes keeps a
  // NaN payload intact.
  b[sizeof(R) - 1] ^= 0x80;
  std::memcpy(&x, b, sizeof x);
  return x;
}

// Unlike copysign, a b of -0 or NaN counts as not negative, so (-3, -0.0) gives 3, and a zero a
// keeps its own sign.
TEST(LapackAux, SignTransfer) {
  const double nan = std::nan("0x1234");
  const struct {
    double a, b, want;
  } cases[] = {{3, -2, -3}, {-3, 2, 3}, {-3, -0.0, 3}, {0.0, -1, 0.0}, {-0.0, 1, -0.0}, {-3, nan, 3},
               {-0.0, -1, -0.0}, {0.0, 1, 0.0}, {5, 0.0, 5}};
  for (auto c : cases) {
    EXPECT_TRUE(same(nuo_lapack_sign_d(&c.a, &c.b), c.want)) << c.a << " " << c.b;
    const float a = float(c.a), b = float(c.b);
    EXPECT_TRUE(same(nuo_lapack_sign_s(&a, &b), float(c.want))) << c.a << " " << c.b;
  }
  // A NaN a: flipped when b < 0, kept otherwise (payload intact).
  const double m1 = -1, p1 = 1;
  EXPECT_TRUE(same(nuo_lapack_sign_d(&nan, &m1), flip(nan)));
  EXPECT_TRUE(same(nuo_lapack_sign_d(&nan, &p1), nan));
  const float fnan = std::nanf("0x55"), fm1 = -1;
  EXPECT_TRUE(same(nuo_lapack_sign_s(&fnan, &fm1), flip(fnan)));
}

}  // namespace
