// The exported general multiplies: argument checks through the application's
// xerbla, and a valid call through both names.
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

extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_name.assign(srname, len > 0 ? static_cast<size_t>(len) : std::strlen(srname));
  g_pos = *info;
  ++g_calls;
}

namespace {

struct BadCase {
  const char *ta, *tb;
  nuo_int m, n, k, lda, ldb, ldc;
  nuo_int position;
};

// Valid reference values: m = 3, n = 4, k = 5; A 3x5 (or 5x3), B 5x4 (or 4x5).
const BadCase kBad[] = {
    {"X", "N", 3, 4, 5, 3, 5, 3, 1},
    {"N", "x", 3, 4, 5, 3, 5, 3, 2},
    {"N", "N", -1, 4, 5, 3, 5, 3, 3},
    {"N", "N", 3, -1, 5, 3, 5, 3, 4},
    {"N", "N", 3, 4, -1, 3, 5, 3, 5},
    {"N", "N", 3, 4, 5, 2, 5, 3, 8},   // lda < m
    {"T", "N", 3, 4, 5, 4, 5, 3, 8},   // lda < k
    {"N", "N", 0, 4, 5, 0, 5, 1, 8},   // lda < 1
    {"N", "N", 3, 4, 5, 3, 4, 3, 10},  // ldb < k
    {"N", "C", 3, 4, 5, 3, 3, 3, 10},  // ldb < n
    {"N", "N", 3, 4, 5, 3, 5, 2, 13},  // ldc < m
    {"N", "N", 3, 0, 5, 3, 5, 0, 13},  // ldc < 1
    {"X", "N", -1, 4, 5, 0, 0, 0, 1},  // the first bad one is reported
    {"N", "N", 3, -4, 5, 0, 5, 3, 4},
};

template <class T, class F>
void check_bad(F fn, const char *name, T fill) {
  for (const BadCase &bc : kBad) {
    std::vector<T> a(64, fill), b(64, fill), c(64, fill);
    const std::vector<T> before = c;
    const T alpha = fill, beta = fill;
    g_name.clear();
    g_pos = 0;
    g_calls = 0;
    fn(bc.ta, bc.tb, &bc.m, &bc.n, &bc.k, &alpha, a.data(), &bc.lda, b.data(), &bc.ldb, &beta,
       c.data(), &bc.ldc);
    EXPECT_EQ(g_calls, 1) << name << " position " << bc.position;
    EXPECT_EQ(g_name, name);
    EXPECT_EQ(g_pos, bc.position) << name;
    EXPECT_EQ(std::memcmp(c.data(), before.data(), c.size() * sizeof(T)), 0) << name;
  }
}

TEST(GemmEntries, EachBadArgumentReachesXerblaAndLeavesCUntouched) {
  check_bad<float>(sgemm, "SGEMM ", 2.0f);
  check_bad<double>(dgemm_, "DGEMM ", 2.0);
  check_bad<nuo_complex8>(cgemm, "CGEMM ", nuo_complex8{2, 1});
  check_bad<nuo_complex16>(zgemm_, "ZGEMM ", nuo_complex16{2, 1});
}

TEST(GemmEntries, ValidCallsThroughBothNames) {
  // [1 2; 3 4] * [5 6; 7 8] = [19 22; 43 50]; lower-case letters accepted.
  const double a[] = {1, 3, 2, 4}, b[] = {5, 7, 6, 8};
  const double alpha = 1, beta = 0;
  const nuo_int two = 2;
  for (auto fn : {dgemm, dgemm_}) {
    double c[] = {-1, -1, -1, -1};
    g_calls = 0;
    fn("n", "n", &two, &two, &two, &alpha, a, &two, b, &two, &beta, c, &two);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(c[0], 19);
    EXPECT_EQ(c[1], 43);
    EXPECT_EQ(c[2], 22);
    EXPECT_EQ(c[3], 50);
  }
  // Conjugate transposes: (1+i) conj'd times conj(1-i)... 1x1x1: conj(1+i)*conj(2-i) = (1-i)(2+i) = 3-i.
  const nuo_complex16 za{1, 1}, zb{2, -1}, zalpha{1, 0}, zbeta{0, 0};
  nuo_complex16 zc{9, 9};
  const nuo_int one = 1;
  zgemm("C", "C", &one, &one, &one, &zalpha, &za, &one, &zb, &one, &zbeta, &zc, &one);
  EXPECT_EQ(zc.real, 3);
  EXPECT_EQ(zc.imag, -1);
}

}  // namespace
