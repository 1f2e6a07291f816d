// The exported real triangular multiplies: each bad argument reaches the
// application's xerbla with its position and leaves B untouched; valid calls
// through both names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "nuo/nuo.h"
#include "xerbla_record.h"

namespace {

struct BadCase {
  const char *side, *uplo, *trans, *diag;
  nuo_int m, n, lda, ldb;
  nuo_int position;
};

// Valid reference values: m = 3, n = 4; A of order 3 (left) or 4 (right).
const BadCase kBad[] = {
    {"X", "U", "N", "N", 3, 4, 3, 3, 1},
    {"L", "x", "N", "N", 3, 4, 3, 3, 2},
    {"L", "U", "Q", "N", 3, 4, 3, 3, 3},
    {"R", "L", "T", "A", 3, 4, 4, 3, 4},
    {"L", "U", "N", "N", -1, 4, 3, 3, 5},
    {"R", "U", "C", "U", 3, -1, 4, 3, 6},
    {"L", "U", "N", "N", 3, 4, 2, 3, 9},   // lda < m on the left
    {"R", "U", "N", "N", 3, 4, 3, 3, 9},   // lda < n on the right
    {"L", "L", "N", "U", 0, 4, 0, 1, 9},   // lda < 1
    {"L", "U", "N", "N", 3, 4, 3, 2, 11},  // ldb < m
    {"R", "U", "N", "N", 0, 4, 4, 0, 11},  // ldb < 1
    {"X", "U", "N", "N", -1, 4, 0, 0, 1},  // the first bad one is reported
    {"l", "u", "n", "z", 3, -4, 3, 3, 4},
};

template <class T, class F>
void check_bad(F fn, const char *name) {
  for (const BadCase &bc : kBad) {
    std::vector<T> a(64, T(2)), b(64, T(3));
    const std::vector<T> before = b;
    const T alpha = 2;
    xerbla_record::clear();
    fn(bc.side, bc.uplo, bc.trans, bc.diag, &bc.m, &bc.n, &alpha, a.data(), &bc.lda, b.data(),
       &bc.ldb);
    EXPECT_EQ(xerbla_record::calls, 1) << name << " position " << bc.position;
    EXPECT_EQ(xerbla_record::name, name);
    EXPECT_EQ(xerbla_record::position, bc.position) << name;
    EXPECT_EQ(std::memcmp(b.data(), before.data(), b.size() * sizeof(T)), 0) << name;
  }
}

TEST(TrmmEntries, EachBadArgumentReachesXerblaAndLeavesBUntouched) {
  check_bad<float>(strmm, "STRMM ");
  check_bad<float>(strmm_, "STRMM ");
  check_bad<double>(dtrmm, "DTRMM ");
  check_bad<double>(dtrmm_, "DTRMM ");
}

TEST(TrmmEntries, ValidCallsThroughBothNames) {
  // Upper [1 2; 0 3] times [1 1; 1 2] = [3 5; 3 6]; lower-case letters.
  const double a[] = {1, -9, 2, 3}, b0[] = {1, 1, 1, 2};
  const double alpha = 1;
  const nuo_int two = 2;
  for (auto fn : {dtrmm, dtrmm_}) {
    double b[4];
    std::memcpy(b, b0, sizeof b);
    xerbla_record::clear();
    fn("l", "u", "n", "n", &two, &two, &alpha, a, &two, b, &two);
    EXPECT_EQ(xerbla_record::calls, 0);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[1], 3);
    EXPECT_EQ(b[2], 5);
    EXPECT_EQ(b[3], 6);
  }
  // Right, transposed, unit: [1 1; 1 2] * [1 2; 0 1]^T = [1 1; 1 2]*[1 0; 2 1] = [3 1; 5 2].
  const float af[] = {7, -9, 2, 7}, bf0[] = {1, 1, 1, 2};
  const float alphaf = 1;
  for (auto fn : {strmm, strmm_}) {
    float b[4];
    std::memcpy(b, bf0, sizeof b);
    fn("R", "U", "T", "U", &two, &two, &alphaf, af, &two, b, &two);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[1], 5);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 2);
  }
}

}  // namespace
