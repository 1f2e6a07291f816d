// The exported rank-k updates: each bad argument reaches the application's
// xerbla with the routine's name and the argument's position, C untouched;
// valid calls through both names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "nuo/nuo.h"

namespace {
std::string g_name;
nuo_int g_pos = 0;
int g_calls = 0;
}  // namespace

// The application's reporter, which replaces the library's.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_name.assign(srname, len > 0 ? static_cast<size_t>(len) : std::strlen(srname));
  g_pos = *info;
  ++g_calls;
}

namespace {

struct BadCase {
  const char *uplo, *trans;
  nuo_int n, k, lda, ldc;
  nuo_int position;
};

// Valid reference values: n = 3, k = 4; A 3x4 (trans N) or 4x3.
const BadCase kBad[] = {
    {"X", "N", 3, 4, 3, 3, 1},  {"u", "X", 3, 4, 3, 3, 2},  {"L", "N", -1, 4, 3, 3, 3},
    {"U", "N", 3, -1, 3, 3, 4}, {"U", "N", 3, 4, 2, 3, 7},  {"L", "N", 0, 4, 0, 1, 7},
    {"U", "N", 3, 4, 3, 2, 10}, {"U", "N", 0, 4, 1, 0, 10}, {"X", "X", -1, -1, 0, 0, 1},
    {"L", "N", 3, -4, 0, 3, 4},
};

template <class T, class S, class F>
void check_bad(F fn, const char *name, T fill, S scalar, const char *other_trans,
               const char *bad_trans) {
  auto run = [&](const BadCase &bc, const char *trans) {
    std::vector<T> a(64, fill), c(64, fill);
    const std::vector<T> before = c;
    g_name.clear();
    g_pos = 0;
    g_calls = 0;
    fn(bc.uplo, trans, &bc.n, &bc.k, &scalar, a.data(), &bc.lda, &scalar, c.data(), &bc.ldc);
    EXPECT_EQ(g_calls, 1) << name << " position " << bc.position;
    EXPECT_EQ(g_name, name);
    EXPECT_EQ(g_pos, bc.position) << name << " trans " << trans;
    EXPECT_EQ(std::memcmp(c.data(), before.data(), c.size() * sizeof(T)), 0) << name;
  };
  for (const BadCase &bc : kBad) run(bc, bc.trans);
  // The transposed form: lda is checked against k.
  run({"U", other_trans, 3, 4, 3, 3, 7}, other_trans);
  // A trans letter the member does not accept.
  run({"U", bad_trans, 3, 4, 3, 3, 2}, bad_trans);
}

TEST(SyrkEntries, EachBadArgumentReachesXerblaAndLeavesCUntouched) {
  check_bad<float, float>(ssyrk, "SSYRK ", 2.0f, 1.0f, "c", "H");
  check_bad<double, double>(dsyrk_, "DSYRK ", 2.0, 1.0, "T", "x");
  check_bad<nuo_complex8, nuo_complex8>(csyrk, "CSYRK ", nuo_complex8{2, 1}, nuo_complex8{1, 0},
                                        "t", "C");
  check_bad<nuo_complex16, nuo_complex16>(zsyrk_, "ZSYRK ", nuo_complex16{2, 1},
                                          nuo_complex16{1, 0}, "T", "c");
  check_bad<nuo_complex8, float>(cherk_, "CHERK ", nuo_complex8{2, 1}, 1.0f, "c", "T");
  check_bad<nuo_complex16, double>(zherk, "ZHERK ", nuo_complex16{2, 1}, 1.0, "C", "t");
}

TEST(SyrkEntries, ValidCallsThroughBothNames) {
  // A = [1 2; 3 4]: A*A^T = [5 11; 11 25]; lower triangle, the upper entry kept.
  const double a[] = {1, 3, 2, 4};
  const double alpha = 1, beta = 0;
  const nuo_int two = 2;
  for (auto fn : {dsyrk, dsyrk_}) {
    double c[] = {-1, -1, 7, -1};
    g_calls = 0;
    fn("l", "n", &two, &two, &alpha, a, &two, &beta, c, &two);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(c[0], 5);
    EXPECT_EQ(c[1], 11);
    EXPECT_EQ(c[2], 7);
    EXPECT_EQ(c[3], 25);
  }
  // zherk, trans C: A = [i; 1] (2 x 1): A^H*A = 2, diagonal real.
  const nuo_complex16 z[] = {{0, 1}, {1, 0}};
  nuo_complex16 cz = {3, 9};
  const nuo_int one = 1;
  zherk_("U", "C", &one, &two, &alpha, z, &two, &alpha, &cz, &one);
  EXPECT_EQ(cz.real, 5);
  EXPECT_EQ(cz.imag, 0);
}

}  // namespace
