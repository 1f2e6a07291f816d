/* Extended precision: one row (1, 1, 1) times x = (2^60, 1, -2^60). In double
   arithmetic (mode 212) the 1 is lost when it meets 2^60; in extra precision
   (mode 214, double-double accumulation) the exact answer 1 survives. */
#include <math.h>
#include <stdio.h>

#include <nuo/nuo.h>

void example_xblas(void) {
  const double a[3] = {1, 1, 1};
  const double x[3] = {ldexp(1, 60), 1, -ldexp(1, 60)};
  double y212 = 0, y214 = 0;
  BLAS_dgemv_x(blas_rowmajor, blas_no_trans, 1, 3, 1.0, a, 3, x, 1, 0.0, &y212, 1, blas_prec_double);
  BLAS_dgemv_x(blas_rowmajor, blas_no_trans, 1, 3, 1.0, a, 3, x, 1, 0.0, &y214, 1, blas_prec_extra);
  printf("xblas: (1, 1, 1) . (2^60, 1, -2^60) = %g in double (212), %g in extra precision (214)\n", y212, y214);
}
