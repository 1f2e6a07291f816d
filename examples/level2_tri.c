/* Triangular level-2 example: multiply by an upper triangle with dtrmv, then
   undo it with dtrsv. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_level2_tri(void) {
  const nuo_int n = 3, lda = 3, inc = 1;
  /* Upper triangle (2 1 1; 0 4 2; 0 0 8), column-major; the lower part is not read. */
  const double a[9] = {2, 0, 0, 1, 4, 0, 1, 2, 8};
  double x[3] = {1, 1, 1};
  dtrmv("U", "N", "N", &n, a, &lda, x, &inc, 1, 1, 1);
  printf("dtrmv: x = (%g, %g, %g)\n", x[0], x[1], x[2]);
  dtrsv("U", "N", "N", &n, a, &lda, x, &inc, 1, 1, 1);
  printf("dtrsv: x = (%g, %g, %g)\n", x[0], x[1], x[2]);
}
