/* Multiply extensions: a real matrix times a complex matrix, and the two
   products of one matrix with two vectors in one pass. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_blas_ext(void) {
  /* C := A*B with the real A = [1 2; 3 4] and the complex B = [i 1; 1 -i]. */
  const double a[] = {1, 3, 2, 4};
  const nuo_complex16 b[] = {{0, 1}, {1, 0}, {1, 0}, {0, -1}};
  nuo_complex16 c[4];
  const nuo_complex16 alpha = {1, 0}, beta = {0, 0};
  const nuo_int two = 2;
  nuo_blas_dgemm_rc("N", "N", &two, &two, &two, &alpha, a, &two, b, &two, &beta, c, &two);
  printf("dgemm_rc: A*B = [%g%+gi %g%+gi; %g%+gi %g%+gi]\n", c[0].real, c[0].imag, c[2].real,
         c[2].imag, c[1].real, c[1].imag, c[3].real, c[3].imag);

  /* y1 := A*x1 and y2 := A^T*x2 with the same A. */
  const double x1[] = {1, 1}, x2[] = {1, -1}, one = 1, zero = 0;
  double y1[2], y2[2];
  const nuo_int inc = 1;
  nuo_blas_dgemv_pair(&two, &two, &one, a, &two, x1, &inc, x2, &inc, &zero, y1, &inc, y2, &inc);
  printf("dgemv_pair: A*x1 = [%g %g], A^T*x2 = [%g %g]\n", y1[0], y1[1], y2[0], y2[1]);
}
