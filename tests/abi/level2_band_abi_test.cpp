// The band and packed level-2 entries and cspr are exported from the shared
// library under both names.
#include <gtest/gtest.h>

#include "nuo/nuo.h"

TEST(Level2BandExports, PlainAndUnderscoreNamesComputeTheSame) {
  const nuo_int n = 3, one = 1, kl = 1, ku = 1, lda = 3, k = 1, ldb = 2;
  // Tridiagonal (2 1 0; 1 2 1; 0 1 2) in general band storage.
  const double gb[9] = {0, 2, 1, 1, 2, 1, 1, 2, 0};
  const double x[3] = {1, 1, 1}, al = 1, be = 0;
  double y1[3], y2[3];
  dgbmv("N", &n, &n, &kl, &ku, &al, gb, &lda, x, &one, &be, y1, &one, 1);
  dgbmv_("T", &n, &n, &kl, &ku, &al, gb, &lda, x, &one, &be, y2, &one, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(y1[i], y2[i]);
  EXPECT_EQ(y1[1], 4.0);
  // The same matrix as a symmetric band (upper) and packed (upper).
  const double sb[6] = {0, 2, 1, 2, 1, 2}, sp[6] = {2, 1, 2, 0, 1, 2};
  dsbmv("U", &n, &k, &al, sb, &ldb, x, &one, &be, y1, &one, 1);
  dspmv_("U", &n, &al, sp, x, &one, &be, y2, &one, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(y1[i], y2[i]);
  EXPECT_EQ(y1[0], 3.0);
  // Triangular band multiply undone by the solve.
  double t[3] = {1, 2, 3};
  dtbmv_("U", "N", "N", &n, &k, sb, &ldb, t, &one, 1, 1, 1);
  dtbsv("U", "N", "N", &n, &k, sb, &ldb, t, &one, 1, 1, 1);
  EXPECT_DOUBLE_EQ(t[0], 1.0);
  EXPECT_DOUBLE_EQ(t[2], 3.0);
  double p[6] = {0, 0, 0, 0, 0, 0};
  dspr_("L", &n, &al, x, &one, p, 1);
  EXPECT_EQ(p[5], 1.0);
  nuo_complex8 cp[1] = {{0, 0}};
  const nuo_complex8 cx[1] = {{0, 1}}, ca = {1, 0};
  const nuo_int n1 = 1;
  cspr_("U", &n1, &ca, cx, &one, cp, 1);
  EXPECT_EQ(cp[0].real, -1.0f);
  nuo_complex16 zp[1] = {{1, 9}};
  const nuo_complex16 zx[1] = {{2, 0}};
  const double zal = 1;
  zhpr("U", &n1, &zal, zx, &one, zp, 1);
  EXPECT_EQ(zp[0].real, 5.0);
  EXPECT_EQ(zp[0].imag, 0.0);
  // The complex triangular band and packed routines.
  const nuo_complex16 zb[2] = {{9, 9}, {2, 0}};  // upper band of order 1, k = 1: the corner and the diagonal
  nuo_complex16 zv[1] = {{4, 2}};
  const nuo_int k1 = 1, l2 = 2;
  ztbsv("U", "N", "N", &n1, &k1, zb, &l2, zv, &one, 1, 1, 1);
  EXPECT_EQ(zv[0].real, 2.0);
  ztbmv_("U", "N", "N", &n1, &k1, zb, &l2, zv, &one, 1, 1, 1);
  EXPECT_EQ(zv[0].real, 4.0);
  const nuo_complex8 cq[1] = {{0, 1}};
  nuo_complex8 cw[1] = {{1, 0}};
  ctpmv_("L", "C", "N", &n1, cq, cw, &one, 1, 1, 1);
  EXPECT_EQ(cw[0].imag, -1.0f);
  ctpsv("L", "C", "N", &n1, cq, cw, &one, 1, 1, 1);
  EXPECT_EQ(cw[0].real, 1.0f);
  ctbmv("L", "T", "U", &n1, &k1, cq, &l2, cw, &one, 1, 1, 1);
  ctbsv_("L", "T", "U", &n1, &k1, cq, &l2, cw, &one, 1, 1, 1);
  ztpmv("U", "T", "U", &n1, zb, zv, &one, 1, 1, 1);
  ztpsv_("U", "T", "U", &n1, zb, zv, &one, 1, 1, 1);
  EXPECT_EQ(zv[0].real, 4.0);
}
