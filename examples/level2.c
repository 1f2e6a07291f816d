/* Level-2 example: y := alpha*A*x + beta*y with dgemv on a 3 x 2 matrix. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_level2(void) {
  const nuo_int m = 3, n = 2, lda = 3, inc = 1;
  const double alpha = 2.0, beta = 1.0;
  const double a[6] = {1, 2, 3, 4, 5, 6}; /* columns (1, 2, 3) and (4, 5, 6) */
  const double x[2] = {1, -1};
  double y[3] = {10, 20, 30};
  dgemv("N", &m, &n, &alpha, a, &lda, x, &inc, &beta, y, &inc, 1);
  printf("dgemv: y = (%g, %g, %g)\n", y[0], y[1], y[2]);
}
