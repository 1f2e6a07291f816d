// Matrix scaling by cto/cfrom across the overflow and underflow range for
// every storage shape, the argument checks of the scaling (both precisions,
// both names, nothing touched), triangular and full copies, and the
// out-of-line sum.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lapack/xerbla_recorder.h"
#include "nuo/nuo.h"

using lapack_test::g_calls;
using lapack_test::g_name;
using lapack_test::g_pos;

namespace {

using LD = long double;

template <class T>
struct Fns;
template <>
struct Fns<double> {
  static constexpr decltype(&dlascl) scl[2] = {&dlascl, &dlascl_};
  static constexpr decltype(&dlacpy) cpy[2] = {&dlacpy, &dlacpy_};
  static constexpr const char *name = "DLASCL";
  // (cfrom, cto) pairs whose quotient overflows, underflows, or involves
  // subnormals, infinities and zero.
  static std::vector<std::pair<double, double>> factors() {
    const double inf = std::numeric_limits<double>::infinity();
    return {{1e300, 1e-300}, {1e-300, 1e300}, {4.9e-322, 1e300}, {1e300, 4.9e-322}, {-3.0, 7.0},
            {2.0, 2.0},      {inf, 5.0},      {1.0, 0.0},        {1e-200, -1e200},   {1.5, inf}};
  }
};
template <>
struct Fns<float> {
  static constexpr decltype(&slascl) scl[2] = {&slascl, &slascl_};
  static constexpr decltype(&slacpy) cpy[2] = {&slacpy, &slacpy_};
  static constexpr const char *name = "SLASCL";
  static std::vector<std::pair<float, float>> factors() {
    const float inf = std::numeric_limits<float>::infinity();
    return {{1e38f, 1e-38f}, {1e-38f, 1e38f}, {1.4e-44f, 1e30f}, {1e30f, 1.4e-44f}, {-3.0f, 7.0f},
            {2.0f, 2.0f},    {inf, 5.0f},     {1.0f, 0.0f},      {1e-30f, -1e30f},   {1.5f, inf}};
  }
};

// Storage positions (1-based row r of column j) that a type letter scales, from
// the logical matrix: every element (i, j) it stores is marked.
std::vector<char> stored(char type, int64_t kl, int64_t ku, int64_t m, int64_t n, int64_t lda) {
  std::vector<char> mark(size_t(lda * n), 0);
  auto put = [&](int64_t r, int64_t j) { mark[size_t((r - 1) + (j - 1) * lda)] = 1; };
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= m; ++i) {
      switch (type) {
        case 'G': put(i, j); break;
        case 'L': if (i >= j) put(i, j); break;
        case 'U': if (i <= j) put(i, j); break;
        case 'H': if (i <= j + 1) put(i, j); break;
        case 'B': if (i >= j && i - j <= kl) put(1 + i - j, j); break;
        case 'Q': if (i <= j && j - i <= ku) put(ku + 1 + i - j, j); break;
        case 'Z': if (i - j <= kl && j - i <= ku) put(kl + ku + 1 + i - j, j); break;
      }
    }
  return mark;
}

template <class T>
void check_scaling() {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> dist(-2.0, 2.0);
  const T eps = std::numeric_limits<T>::epsilon();
  struct Shape {
    char type;
    int64_t kl, ku, m, n, lda;
  };
  const Shape shapes[] = {{'G', 0, 0, 5, 4, 7}, {'L', 0, 0, 5, 4, 5}, {'U', 0, 0, 4, 6, 5}, {'H', 0, 0, 6, 5, 6},
                          {'B', 2, 2, 5, 5, 4}, {'Q', 1, 1, 6, 6, 3}, {'Z', 2, 1, 6, 5, 7}, {'g', 0, 0, 3, 3, 3}};
  for (const Shape &s : shapes)
    for (auto [cfrom, cto] : Fns<T>::factors())
      for (int which = 0; which < 2; ++which) {
        std::vector<T> a(size_t(s.lda * s.n));
        for (T &x : a) x = T(dist(rng));
        const std::vector<T> orig = a;
        const char upper = char(s.type & ~0x20);
        const std::vector<char> mark = stored(upper, s.kl, s.ku, s.m, s.n, s.lda);
        const nuo_int kl = s.kl, ku = s.ku, m = s.m, n = s.n, lda = s.lda;
        nuo_int info = 99;
        g_calls = 0;
        Fns<T>::scl[which](&s.type, &kl, &ku, &cfrom, &cto, &m, &n, a.data(), &lda, &info, 1);
        ASSERT_EQ(info, 0);
        ASSERT_EQ(g_calls, 0);
        const LD q = LD(cto) / LD(cfrom);
        SCOPED_TRACE(std::string(1, s.type) + " cfrom " + std::to_string(double(cfrom)) + " cto " +
                     std::to_string(double(cto)));
        for (size_t p = 0; p < a.size(); ++p) {
          if (!mark[p]) {
            EXPECT_EQ(std::memcmp(&a[p], &orig[p], sizeof(T)), 0) << p;
            continue;
          }
          const LD want = LD(orig[p]) * q;
          if (std::isnan(double(want)) || std::isinf(double(T(want)))) {
            EXPECT_EQ(double(a[p]), double(T(want))) << p;
          } else {
            EXPECT_LE(std::fabs(LD(a[p]) - want),
                      LD(4 * eps) * std::fabs(want) + LD(2 * std::numeric_limits<T>::denorm_min()))
                << p;
          }
        }
      }
}

TEST(LapackScale, EveryShapeAcrossTheRange) {
  check_scaling<double>();
  check_scaling<float>();
}

// An empty matrix is left alone; a factor of exactly 1 changes nothing.
TEST(LapackScale, QuickReturns) {
  double a[4] = {1, 2, 3, 4};
  const nuo_int zero = 0, two = 2, one = 1;
  const double f = 3.0, g = 3.0, h = 5.0;
  nuo_int info = 7;
  dlascl("G", &zero, &zero, &f, &h, &zero, &two, a, &two, &info, 1);
  EXPECT_EQ(info, 0);
  dlascl("G", &zero, &zero, &f, &g, &two, &two, a, &two, &info, 1);
  EXPECT_EQ(info, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], double(i + 1));
  dlascl("G", &zero, &zero, &f, &h, &one, &zero, a, &one, &info, 1);
  EXPECT_EQ(a[0], 1.0);
}

struct CheckCase {
  const char *type;
  nuo_int kl, ku, m, n, lda;
  double cfrom, cto;
  int64_t pos;
};

// Runs one call on a marked array: true when it made exactly one report,
// under the routine's name, with info the negated position, and touched
// nothing; the position is g_pos.
template <class T>
bool reports_once(const CheckCase &c, int which) {
  T a[64];
  for (int i = 0; i < 64; ++i) a[i] = T(i);
  const T cfrom = T(c.cfrom), cto = T(c.cto);
  nuo_int info = 99;
  g_calls = 0;
  g_name.clear();
  Fns<T>::scl[which](c.type, &c.kl, &c.ku, &cfrom, &cto, &c.m, &c.n, a, &c.lda, &info, 1);
  bool ok = info == -g_pos && g_calls == 1 && g_name == Fns<T>::name;
  for (int i = 0; i < 64; ++i) ok = ok && a[i] == T(i);
  return ok;
}

template <class T>
void check_arguments(const CheckCase &c, int which) {
  EXPECT_TRUE(reports_once<T>(c, which)) << g_calls << " reports, last " << g_name;
  EXPECT_EQ(g_pos, c.pos);
}

TEST(LapackScale, ArgumentChecks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const CheckCase cases[] = {
      {"X", 0, 0, 2, 2, 2, 1, 2, 1},    {"G", 0, 0, 2, 2, 2, 0, 2, 4},   {"G", 0, 0, 2, 2, 2, nan, 2, 4},
      {"G", 0, 0, 2, 2, 2, 1, nan, 5},  {"G", 0, 0, -1, 2, 2, 1, 2, 6},  {"G", 0, 0, 2, -1, 2, 1, 2, 7},
      {"B", 1, 1, 3, 2, 3, 1, 2, 7},    {"Q", 1, 1, 2, 3, 3, 1, 2, 7},   {"G", 0, 0, 3, 2, 2, 1, 2, 9},
      {"H", 0, 0, 0, 2, 0, 1, 2, 9},    {"B", -1, 0, 3, 3, 3, 1, 2, 2},  {"Z", 3, 0, 3, 3, 9, 1, 2, 2},
      {"Z", 1, 3, 3, 3, 9, 1, 2, 3},    {"B", 1, 2, 3, 3, 3, 1, 2, 3},   {"Z", 1, -1, 3, 3, 9, 1, 2, 3},
      {"B", 2, 2, 3, 3, 2, 1, 2, 9},    {"Q", 1, 1, 3, 3, 1, 1, 2, 9},   {"Z", 1, 1, 3, 3, 3, 1, 2, 9},
      {"l", 0, 0, 0, 0, 0, 0, 2, 4},
  };
  for (const CheckCase &c : cases)
    for (int which = 0; which < 2; ++which) {
      SCOPED_TRACE(std::string(c.type) + " expects " + std::to_string(c.pos));
      check_arguments<double>(c, which);
      check_arguments<float>(c, which);
    }
}

// Band sizes whose 2*kl + ku + 1 lies beyond the integer range: the check of
// lda must still fail (a check that wrapped would let the call scale far past
// the array). Each call runs in a child process, which exits with the
// reported position when there was exactly one report and nothing touched.
template <class T>
[[noreturn]] void check_arguments_in_child(const CheckCase &c, int which) {
  std::_Exit(reports_once<T>(c, which) ? int(g_pos) : 100 + g_calls);
}

TEST(LapackScale, BandChecksCannotOverflow) {
  const nuo_int p61 = nuo_int(1) << 61, p62 = nuo_int(1) << 62;
  const CheckCase cases[] = {
      {"Z", p62 - 1, 1, p62, 2, 3, 1, 2, 9},
      {"Z", p61, p62, p62, p62 + 1, 3, 1, 2, 9},
      {"z", p61, p62 - 2, p62, p62, INT64_MAX - 1, 1, 2, 9},
  };
  for (const CheckCase &c : cases)
    for (int which = 0; which < 2; ++which) {
      SCOPED_TRACE(std::to_string(c.kl) + " " + std::to_string(c.ku) + " " + std::to_string(c.lda));
      EXPECT_EXIT(check_arguments_in_child<double>(c, which), ::testing::ExitedWithCode(int(c.pos)), "^$");
      EXPECT_EXIT(check_arguments_in_child<float>(c, which), ::testing::ExitedWithCode(int(c.pos)), "^$");
    }
}

template <class T>
void check_copies() {
  const nuo_int m = 5, n = 4, lda = 6, ldb = 7;
  T a[lda * n], b[ldb * n];
  for (int i = 0; i < lda * n; ++i) a[i] = T(i + 1);
  const struct {
    const char *uplo;
    char part;
  } cases[] = {{"U", 'U'}, {"u", 'U'}, {"L", 'L'}, {"l", 'L'}, {"F", 'F'}, {"X", 'F'}};
  for (auto c : cases)
    for (int which = 0; which < 2; ++which) {
      for (T &x : b) x = T(-7);
      Fns<T>::cpy[which](c.uplo, &m, &n, a, &lda, b, &ldb, 1);
      for (nuo_int j = 0; j < n; ++j)
        for (nuo_int i = 0; i < ldb; ++i) {
          const bool in = i < m && (c.part == 'F' || (c.part == 'U' && i <= j) || (c.part == 'L' && i >= j));
          EXPECT_EQ(b[i + j * ldb], in ? a[i + j * lda] : T(-7)) << c.uplo << " " << i << "," << j;
        }
    }
}

TEST(LapackCopy, UpperLowerFull) {
  check_copies<double>();
  check_copies<float>();
}

TEST(LapackSum, OutOfLineSum) {
  const double big = std::numeric_limits<double>::max(), x = 0.1, y = 0.2;
  EXPECT_EQ(dlamc3(&x, &y), 0.1 + 0.2);
  EXPECT_EQ(dlamc3_(&x, &y), 0.1 + 0.2);
  EXPECT_TRUE(std::isinf(dlamc3(&big, &big) - big));
  const float fb = std::numeric_limits<float>::max(), fx = 0.1f, fy = 0.2f;
  EXPECT_EQ(slamc3(&fx, &fy), 0.1f + 0.2f);
  EXPECT_EQ(slamc3_(&fx, &fy), 0.1f + 0.2f);
  EXPECT_TRUE(std::isinf(slamc3(&fb, &fb) - fb));
  // The sum is formed in the working precision, not wider.
  const float one = 1.0f, tiny = 0x1p-30f;
  EXPECT_EQ(slamc3(&one, &tiny) - one, 0.0f);
}

}  // namespace
