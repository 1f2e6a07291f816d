/* Band and packed level-2 example: a tridiagonal matrix times a vector with
   dgbmv, then the same symmetric matrix in packed storage with dspmv. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_level2_band(void) {
  const nuo_int n = 4, kl = 1, ku = 1, lda = 3, one = 1;
  /* (2 -1 0 0; -1 2 -1 0; 0 -1 2 -1; 0 0 -1 2): column j holds rows j-1..j+1. */
  const double band[12] = {0, 2, -1, -1, 2, -1, -1, 2, -1, -1, 2, 0};
  /* The upper triangle of the same matrix packed column after column. */
  const double packed[10] = {2, -1, 2, 0, -1, 2, 0, 0, -1, 2};
  const double x[4] = {1, 2, 3, 4}, alpha = 1, beta = 0;
  double y[4];
  dgbmv("N", &n, &n, &kl, &ku, &alpha, band, &lda, x, &one, &beta, y, &one, 1);
  printf("dgbmv: y = (%g, %g, %g, %g)\n", y[0], y[1], y[2], y[3]);
  dspmv("U", &n, &alpha, packed, x, &one, &beta, y, &one, 1);
  printf("dspmv: y = (%g, %g, %g, %g)\n", y[0], y[1], y[2], y[3]);
}
