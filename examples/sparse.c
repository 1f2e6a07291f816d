/* Sparse example: y := y + alpha*A*x for a 3 x 3 complex matrix in one-based
   coordinate storage, entries in any order. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_sparse(void) {
  /* A = (2 0 1; 0 3 0; 1i 0 4), the entries in no particular order. */
  const nuo_complex8 val[5] = {{4, 0}, {2, 0}, {0, 1}, {3, 0}, {1, 0}};
  const nuo_int rowind[5] = {3, 1, 3, 2, 1};
  const nuo_int colind[5] = {3, 1, 1, 2, 3};
  const nuo_int first = 1, last = 5, m = 3, k = 3, nnz = 5;
  const nuo_complex8 alpha = {1, 0};
  const nuo_complex8 x[3] = {{1, 0}, {1, 0}, {1, 0}};
  nuo_complex8 y[3] = {{0, 0}, {0, 0}, {0, 0}};
  nuo_sparse_ccoo1_mv_general(&first, &last, &m, &k, &alpha, val, rowind, colind, &nnz, x, y);
  printf("sparse A*x = (%g%+gi, %g%+gi, %g%+gi)\n", y[0].real, y[0].imag, y[1].real, y[1].imag, y[2].real,
         y[2].imag);
}
