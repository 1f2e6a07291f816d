// The exported packed-triangular multiplies: each bad argument reaches the
// application's xerbla with its position and leaves B untouched; valid calls
// through both names.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "nuo/nuo.h"
#include "xerbla_record.h"

namespace {

// Runs the packed multiplies through a table of bad calls, then through small products worked out
// by hand. check_bad fills B, clears the shared xerbla_record, makes the call and compares the
// record and B's bytes with what the row expects. The record has to be cleared before each call,
// or an earlier report would be counted again.
struct BadCase {
  const char *side, *uplo, *trans, *diag;
  nuo_int m, n, ldb;
  nuo_int position;
};

// Rows vary m = 3, n = 4, ldb = 3. With m = 0 an ldb of 0 is still reported, since it must be at
// least 1. The last row has several bad arguments and expects the lowest position.
const BadCase kBad[] = {
    {"X", "U", "N", "N", 3, 4, 3, 1},
    {"L", "x", "N", "N", 3, 4, 3, 2},
    {"L", "U", "Q", "N", 3, 4, 3, 3},
    {"R", "L", "T", "A", 3, 4, 3, 4},
    {"L", "U", "N", "N", -1, 4, 3, 5},
    {"R", "U", "C", "U", 3, -1, 3, 6},
    {"L", "U", "N", "N", 3, 4, 2, 10},
    {"R", "U", "N", "N", 0, 4, 0, 10},
    {"X", "U", "N", "N", -1, 4, 0, 1},
};

template <class T, class F>
void check_bad(F fn, const char *name) {
  for (const BadCase &bc : kBad) {
    std::vector<T> ap(64, T(2)), b(64, T(3));
    const std::vector<T> before = b;
    const T alpha = 2;
    xerbla_record::clear();
    fn(bc.side, bc.uplo, bc.trans, bc.diag, &bc.m, &bc.n, &alpha, ap.data(), b.data(), &bc.ldb);
    EXPECT_EQ(xerbla_record::calls, 1) << name << " position " << bc.position;
    EXPECT_EQ(xerbla_record::name, name);
    EXPECT_EQ(xerbla_record::position, bc.position) << name;
    EXPECT_EQ(std::memcmp(b.data(), before.data(), b.size() * sizeof(T)), 0) << name;
  }
}

TEST(TpmmEntries, EachBadArgumentReachesXerblaAndLeavesBUntouched) {
  check_bad<float>(nuo_blas_stpmm, "STPMM ");
  check_bad<float>(nuo_blas_stpmm_, "STPMM ");
  check_bad<double>(nuo_blas_dtpmm, "DTPMM ");
  check_bad<double>(nuo_blas_dtpmm_, "DTPMM ");
}

TEST(TpmmEntries, ValidCallsThroughBothNames) {
  // Upper [1 2; 0 3] packed as (1, 2, 3) times [1 1; 1 2] = [3 5; 3 6].
  const double ap[] = {1, 2, 3}, b0[] = {1, 1, 1, 2};
  const double alpha = 1;
  const nuo_int two = 2;
  for (auto fn : {nuo_blas_dtpmm, nuo_blas_dtpmm_}) {
    double b[4];
    // The product replaces B, so each name needs a fresh copy. Results are stored by columns: [3
    // 5; 3 6] reads back as 3, 3, 5, 6.
    std::memcpy(b, b0, sizeof b);
    xerbla_record::clear();
    fn("l", "u", "n", "n", &two, &two, &alpha, ap, b, &two);
    EXPECT_EQ(xerbla_record::calls, 0);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[1], 3);
    EXPECT_EQ(b[2], 5);
    EXPECT_EQ(b[3], 6);
  }
  // Lower [1 0; 2 1] (unit) packed as (x, 2, x): B * A with B = [1 1; 1 2]
  // gives [1 + 2, 1; 1 + 4, 2] = [3 1; 5 2].
  const float apf[] = {-9, 2, -9}, bf0[] = {1, 1, 1, 2};
  const float alphaf = 1;
  for (auto fn : {nuo_blas_stpmm, nuo_blas_stpmm_}) {
    float b[4];
    std::memcpy(b, bf0, sizeof b);
    fn("R", "L", "N", "U", &two, &two, &alphaf, apf, b, &two);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[1], 5);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 2);
  }
}

}  // namespace
