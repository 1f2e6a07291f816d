// The exported complex triangular routines: every bad argument reaches the
// application's xerbla with the blank-padded routine name and its position,
// B untouched; valid calls work through both names.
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
  const char *side, *uplo, *transa, *diag;
  nuo_int m, n, lda, ldb;
  nuo_int position;
};

// Valid reference values: m = 3, n = 4; A of order 3 (side L) or 4 (side R).
const BadCase kBad[] = {
    {"X", "U", "N", "N", 3, 4, 3, 3, 1},
    {"L", "X", "N", "N", 3, 4, 3, 3, 2},
    {"L", "U", "X", "N", 3, 4, 3, 3, 3},
    {"L", "U", "N", "X", 3, 4, 3, 3, 4},
    {"L", "U", "N", "N", -1, 4, 3, 3, 5},
    {"R", "L", "T", "U", 3, -1, 4, 3, 6},
    {"L", "U", "N", "N", 3, 4, 2, 3, 9},   // lda < m on side L
    {"R", "U", "C", "N", 3, 4, 3, 3, 9},   // lda < n on side R
    {"R", "U", "C", "N", 0, 0, 0, 1, 9},   // lda < 1
    {"L", "U", "N", "N", 3, 4, 3, 2, 11},  // ldb < m
    {"R", "L", "N", "U", 0, 4, 4, 0, 11},  // ldb < 1
    {"x", "x", "N", "N", -1, 4, 0, 0, 1},  // the first bad one is reported
    {"l", "u", "c", "q", 3, 4, 3, 3, 4},
};

template <class T, class F>
void check_bad(F fn, const char *name, T fill) {
  for (const BadCase &bc : kBad) {
    std::vector<T> a(64, fill), b(64, fill);
    const std::vector<T> before = b;
    const T alpha = fill;
    g_name.clear();
    g_pos = 0;
    g_calls = 0;
    fn(bc.side, bc.uplo, bc.transa, bc.diag, &bc.m, &bc.n, &alpha, a.data(), &bc.lda, b.data(),
       &bc.ldb);
    EXPECT_EQ(g_calls, 1) << name << " position " << bc.position;
    EXPECT_EQ(g_name, name);
    EXPECT_EQ(g_pos, bc.position) << name;
    EXPECT_EQ(std::memcmp(b.data(), before.data(), b.size() * sizeof(T)), 0) << name;
  }
}

TEST(ComplexTriEntries, EachBadArgumentReachesXerbla) {
  check_bad<nuo_complex8>(ctrmm, "CTRMM ", nuo_complex8{2, 1});
  check_bad<nuo_complex8>(ctrmm_, "CTRMM ", nuo_complex8{2, 1});
  check_bad<nuo_complex16>(ztrmm, "ZTRMM ", nuo_complex16{2, 1});
  check_bad<nuo_complex16>(ztrmm_, "ZTRMM ", nuo_complex16{2, 1});
  check_bad<nuo_complex8>(ctrsm, "CTRSM ", nuo_complex8{2, 1});
  check_bad<nuo_complex8>(ctrsm_, "CTRSM ", nuo_complex8{2, 1});
  check_bad<nuo_complex16>(ztrsm, "ZTRSM ", nuo_complex16{2, 1});
  check_bad<nuo_complex16>(ztrsm_, "ZTRSM ", nuo_complex16{2, 1});
}

// [1 i; 0 2] * [1; 1] = [1+i; 2], and the solve takes it back; lower-case letters, and "u" taken as unit
// by both kernel families.
TEST(ComplexTriEntries, ValidCallsThroughBothNames) {
  const nuo_int two = 2, one = 1;
  for (auto fn : {ztrmm, ztrmm_}) {
    const nuo_complex16 a[] = {{1, 0}, {9, 9}, {0, 1}, {2, 0}};
    nuo_complex16 b[] = {{1, 0}, {1, 0}};
    const nuo_complex16 alpha{1, 0};
    g_calls = 0;
    fn("l", "u", "n", "n", &two, &one, &alpha, a, &two, b, &two);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(b[0].real, 1);
    EXPECT_EQ(b[0].imag, 1);
    EXPECT_EQ(b[1].real, 2);
    EXPECT_EQ(b[1].imag, 0);
  }
  for (auto fn : {ztrsm, ztrsm_}) {
    const nuo_complex16 a[] = {{1, 0}, {9, 9}, {0, 1}, {2, 0}};
    nuo_complex16 b[] = {{1, 1}, {2, 0}};
    const nuo_complex16 alpha{1, 0};
    g_calls = 0;
    fn("l", "u", "n", "n", &two, &one, &alpha, a, &two, b, &two);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(b[0].real, 1);
    EXPECT_EQ(b[0].imag, 0);
    EXPECT_EQ(b[1].real, 1);
    EXPECT_EQ(b[1].imag, 0);
  }
  for (auto fn : {ctrsm, ctrsm_}) {
    // Unit diagonal on side R: [1, 1+i] * inv([1 i; 0 1]) = [1 1].
    const nuo_complex8 a[] = {{5, 0}, {9, 9}, {0, 1}, {5, 0}};
    nuo_complex8 b[] = {{1, 0}, {1, 1}};
    const nuo_complex8 alpha{1, 0};
    fn("r", "u", "n", "u", &one, &two, &alpha, a, &two, b, &one);
    EXPECT_EQ(b[0].real, 1);
    EXPECT_EQ(b[0].imag, 0);
    EXPECT_EQ(b[1].real, 1);
    EXPECT_EQ(b[1].imag, 0);
  }
  for (auto fn : {ctrmm, ctrmm_}) {
    // Unit diagonal on side R: [1 1] * [1 i; 0 1] (diagonal stored as 5) = [1, 1+i].
    const nuo_complex8 a[] = {{5, 0}, {9, 9}, {0, 1}, {5, 0}};
    nuo_complex8 b[] = {{1, 0}, {1, 0}};
    const nuo_complex8 alpha{1, 0};
    fn("r", "u", "n", "u", &one, &two, &alpha, a, &two, b, &one);
    EXPECT_EQ(b[0].real, 1);
    EXPECT_EQ(b[0].imag, 0);
    EXPECT_EQ(b[1].real, 1);
    EXPECT_EQ(b[1].imag, 1);
  }
}

}  // namespace
