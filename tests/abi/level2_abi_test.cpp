// The level-2 entries are exported from the shared library under both names.
#include <gtest/gtest.h>

#include "nuo/nuo.h"

TEST(Level2Exports, PlainAndUnderscoreNamesComputeTheSame) {
  const nuo_int m = 2, n = 2, one = 1;
  const double a[4] = {1, 2, 3, 4}, x[2] = {1, 1}, al = 1, be = 0;
  double y1[2] = {0, 0}, y2[2] = {0, 0};
  dgemv("N", &m, &n, &al, a, &m, x, &one, &be, y1, &one, 1);
  dgemv_("N", &m, &n, &al, a, &m, x, &one, &be, y2, &one, 1);
  EXPECT_EQ(y1[0], 4.0);
  EXPECT_EQ(y1[1], 6.0);
  EXPECT_EQ(y2[0], 4.0);
  EXPECT_EQ(y2[1], 6.0);
  // The column-range extension: the whole range with init 1 is the product.
  const nuo_int j1 = 1, j2 = 2, init = 1;
  double y3[2] = {9, 9};
  nuo_blas_dsymv_cols_("U", &n, &j1, &j2, &al, a, &m, x, &init, y3);
  EXPECT_EQ(y3[0], 4.0);  // (1 3; 3 4) * (1, 1)
  EXPECT_EQ(y3[1], 7.0);
}
