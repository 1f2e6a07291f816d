/* Triangular level-3 example: solve the upper triangular system A*X = B for
   two right-hand sides with dtrsm, then multiply back with dtrmm. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_level3_tri(void) {
  const nuo_int m = 3, n = 2, lda = 3, ldb = 3;
  const double one = 1.0;
  /* Upper triangle (2 1 1; 0 4 2; 0 0 8), column-major; the lower part is not read. */
  const double a[9] = {2, 0, 0, 1, 4, 0, 1, 2, 8};
  /* B = A * (1 1 1; 1 2 3)^T column by column: (4, 6, 8) and (7, 14, 24). */
  double b[6] = {4, 6, 8, 7, 14, 24};
  dtrsm("L", "U", "N", "N", &m, &n, &one, a, &lda, b, &ldb);
  printf("dtrsm: X = (%g, %g, %g), (%g, %g, %g)\n", b[0], b[1], b[2], b[3], b[4], b[5]);
  dtrmm("L", "U", "N", "N", &m, &n, &one, a, &lda, b, &ldb);
  printf("dtrmm: B = (%g, %g, %g), (%g, %g, %g)\n", b[0], b[1], b[2], b[3], b[4], b[5]);
}
