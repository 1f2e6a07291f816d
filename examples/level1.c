/* Level-1 vector routines: a dot product and a scaled vector update. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_level1(void) {
  const double x[4] = {1.0, 2.0, 3.0, 4.0};
  double y[4] = {0.5, -1.0, 2.0, 0.25};
  const nuo_int n = 4, one = 1;
  const double alpha = 2.0;
  printf("ddot(x, y) = %g\n", ddot(&n, x, &one, y, &one));
  daxpy(&n, &alpha, x, &one, y, &one);
  printf("daxpy: y := 2*x + y = (%g, %g, %g, %g)\n", y[0], y[1], y[2], y[3]);
}
