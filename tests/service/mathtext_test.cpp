// Half-turn sine and cosine, the bounded copies and the thread and verbose
// settings read from the environment.
#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "service/service.h"

namespace {

template <typename T>
void half_turns(T x, T *s, T *c);
template <>
void half_turns<double>(double x, double *s, double *c) { nuo_serv_sincos(x, s, c); }
template <>
void half_turns<float>(float x, float *s, float *c) { nuo_serv_sincosf(x, s, c); }

template <typename T>
class ServiceSinCos : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(ServiceSinCos, Precisions);

// Multiples of a quarter turn give exact zeros and ones, also for arguments far
// beyond one period.
TYPED_TEST(ServiceSinCos, QuarterTurnsAreExact) {
  using T = TypeParam;
  const T big = std::is_same_v<T, double> ? T(1ll << 50) : T(1 << 22);  // even integers
  for (int k = -16; k <= 16; ++k) {
    for (T base : {T(0), big, -big}) {
      const T x = base + T(k) / T(2);
      T s, c;
      half_turns<T>(x, &s, &c);
      const int q = ((k % 4) + 4) % 4;  // quarter turns modulo a full turn
      const T es[4] = {0, 1, 0, -1}, ec[4] = {1, 0, -1, 0};
      EXPECT_EQ(s, es[q]) << x;
      EXPECT_EQ(c, ec[q]) << x;
    }
  }
}

TYPED_TEST(ServiceSinCos, AgreesWithExtendedPrecision) {
  using T = TypeParam;
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> dist(-40.0, 40.0);
  const long double pi = 3.141592653589793238462643383279502884L;
  const T eps = std::numeric_limits<T>::epsilon();
  for (int i = 0; i < 4000; ++i) {
    const T x = static_cast<T>(dist(gen));
    T s, c;
    half_turns<T>(x, &s, &c);
    // Reduce in long double (exact for these magnitudes) before multiplying by pi.
    const long double r = static_cast<long double>(x) - 2.0L * std::nearbyint(static_cast<long double>(x) / 2.0L);
    const long double es = std::sin(pi * r), ec = std::cos(pi * r);
    EXPECT_NEAR(s, es, 2 * eps) << x;
    EXPECT_NEAR(c, ec, 2 * eps) << x;
    EXPECT_LE(std::fabs(s), T(1));
    EXPECT_LE(std::fabs(c), T(1));
    // Symmetries hold bit for bit: sin is odd, cos even.
    T s2, c2;
    half_turns<T>(-x, &s2, &c2);
    EXPECT_EQ(s2, -s) << x;
    EXPECT_EQ(c2, c) << x;
  }
  T s, c;
  half_turns<T>(std::numeric_limits<T>::infinity(), &s, &c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
  half_turns<T>(std::numeric_limits<T>::quiet_NaN(), &s, &c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}

TEST(ServiceCopies, BoundedCopiesRefuseWhatDoesNotFit) {
  using Copy = int (*)(void *, int64_t, const void *, int64_t);
  for (Copy copy : {Copy{nuo_serv_copy_bounded}, Copy{nuo_serv_copy_bounded2}}) {
    unsigned char dst[16], src[16];
    for (int i = 0; i < 16; ++i) src[i] = static_cast<unsigned char>(i + 1);
    std::memset(dst, 0xee, sizeof dst);
    EXPECT_EQ(copy(dst, 8, src, 8), 0);
    EXPECT_EQ(std::memcmp(dst, src, 8), 0);
    EXPECT_EQ(dst[8], 0xee);
    std::memset(dst, 0xee, sizeof dst);
    EXPECT_NE(copy(dst, 8, src, 9), 0);  // too long: nothing copied
    EXPECT_NE(copy(dst, 8, src, -1), 0);
    EXPECT_NE(copy(nullptr, 8, src, 4), 0);
    for (unsigned char b : dst) EXPECT_EQ(b, 0xee);
    EXPECT_EQ(copy(dst, 0, src, 0), 0);
  }
  // The second form moves overlapping ranges, in both directions.
  unsigned char buf[12];
  for (int i = 0; i < 12; ++i) buf[i] = static_cast<unsigned char>(i);
  EXPECT_EQ(nuo_serv_copy_bounded2(buf, 11, buf + 1, 11), 0);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(buf[i], i + 1);
  for (int i = 0; i < 12; ++i) buf[i] = static_cast<unsigned char>(i);
  EXPECT_EQ(nuo_serv_copy_bounded2(buf + 1, 11, buf, 11), 0);
  for (int i = 1; i < 12; ++i) EXPECT_EQ(buf[i], i - 1);
}

// The settings are read from the environment once, when the library starts, so
// each case runs in a fresh copy of this program started with that environment.
[[noreturn]] void check_settings(int32_t verbose, int32_t threads) {
  std::atomic<int> calls{0}, team{0};
  struct Ctx {
    std::atomic<int> *calls, *team;
  } ctx{&calls, &team};
  nuo_serv_parallel_run(
      [](int32_t, int32_t t, void *p) {
        auto *c = static_cast<Ctx *>(p);
        c->calls->fetch_add(1);
        c->team->store(t);
      },
      &ctx);
  const int32_t want = threads > 0 ? threads : omp_get_max_threads();
  const bool ok = *nuo_serv_verbose_mode() == verbose && nuo_serv_thread_count() == want &&
                  calls.load() == want && team.load() == want;
  std::_Exit(ok ? 0 : 1);
}

TEST(ServiceEnvironment, VerboseModeAndThreadCountComeFromTheEnvironment) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char *verbose, *threads;
    int32_t want_verbose, want_threads;  // 0 threads: OpenMP's default
  };
  const Case cases[] = {{"1", "3", 1, 3}, {"0", "1", 0, 1}, {"10", "0", 0, 0}, {nullptr, "x2", 0, 0},
                        {"1", nullptr, 1, 0}};
  for (const Case &c : cases) {
    if (c.verbose != nullptr) setenv("NUO_VERBOSE", c.verbose, 1);
    else unsetenv("NUO_VERBOSE");
    if (c.threads != nullptr) setenv("NUO_NUM_THREADS", c.threads, 1);
    else unsetenv("NUO_NUM_THREADS");
    EXPECT_EXIT(check_settings(c.want_verbose, c.want_threads), ::testing::ExitedWithCode(0), "")
        << (c.verbose ? c.verbose : "(unset)") << " " << (c.threads ? c.threads : "(unset)");
  }
  unsetenv("NUO_VERBOSE");
  unsetenv("NUO_NUM_THREADS");
}

}  // namespace
