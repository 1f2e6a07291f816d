/* General matrix multiply: a 2x3 by 3x2 product in double precision, and a
   complex product with a conjugate-transposed operand. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_gemm(void) {
  /* Column-major: A = [1 2 3; 4 5 6], B = [1 0; 0 1; 1 1]. */
  const double a[] = {1, 4, 2, 5, 3, 6};
  const double b[] = {1, 0, 1, 0, 1, 1};
  double c[] = {0, 0, 0, 0};
  const double alpha = 1.0, beta = 0.0;
  const nuo_int m = 2, n = 2, k = 3;
  dgemm("N", "N", &m, &n, &k, &alpha, a, &m, b, &k, &beta, c, &m);
  printf("dgemm: A*B = [%g %g; %g %g]\n", c[0], c[2], c[1], c[3]);

  /* z := conj(x)^T * y for the 3-vectors x, y held as 3x1 matrices. */
  const nuo_complex16 x[] = {{1, 1}, {0, 2}, {3, 0}};
  const nuo_complex16 y[] = {{1, 0}, {1, -1}, {0, 1}};
  const nuo_complex16 zalpha = {1, 0}, zbeta = {0, 0};
  nuo_complex16 z = {0, 0};
  const nuo_int one = 1;
  zgemm("C", "N", &one, &one, &k, &zalpha, x, &k, y, &k, &zbeta, &z, &one);
  printf("zgemm: x^H*y = %g%+gi\n", z.real, z.imag);
}
