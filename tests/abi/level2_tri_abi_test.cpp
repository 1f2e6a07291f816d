// The triangular level-2 entries are exported from the shared library under
// both names.
#include <gtest/gtest.h>

#include "nuo/nuo.h"

TEST(Level2TriangularExports, PlainAndUnderscoreNamesComputeTheSame) {
  const nuo_int n = 2, one = 1;
  const double a[4] = {2, 0, 1, 4};  // upper: (2 1; 0 4)
  double x1[2] = {1, 1}, x2[2] = {1, 1};
  dtrmv("U", "N", "N", &n, a, &n, x1, &one, 1, 1, 1);
  dtrmv_("U", "N", "N", &n, a, &n, x2, &one, 1, 1, 1);
  EXPECT_EQ(x1[0], 3.0);
  EXPECT_EQ(x1[1], 4.0);
  EXPECT_EQ(x2[0], 3.0);
  EXPECT_EQ(x2[1], 4.0);
  dtrsv("U", "N", "N", &n, a, &n, x1, &one, 1, 1, 1);
  dtrsv_("u", "n", "n", &n, a, &n, x2, &one, 1, 1, 1);
  EXPECT_EQ(x1[0], 1.0);
  EXPECT_EQ(x1[1], 1.0);
  EXPECT_EQ(x2[0], 1.0);
  EXPECT_EQ(x2[1], 1.0);
  // The trapezoid extension: a 1 x 2 band (1 | 3) times w = (1, 1).
  const double z[2] = {1, 3}, w[2] = {1, 1};
  double x3[1] = {1};
  const nuo_int m = 2, n1 = 1;
  nuo_blas_dtrmv_trap_("U", "N", "N", &m, z, &n1, x3, &one, &n1, w);
  EXPECT_EQ(x3[0], 4.0);
  const nuo_complex16 za[1] = {{0, 2}};
  nuo_complex16 zx[1] = {{1, 0}};
  ztrsv_("L", "C", "N", &n1, za, &n1, zx, &one, 1, 1, 1);
  EXPECT_EQ(zx[0].real, 0.0);
  EXPECT_EQ(zx[0].imag, 0.5);
}
