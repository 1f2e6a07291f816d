/* Tridiagonal example: solve the 1-D Poisson-like system
   4 x(i) - x(i-1) - x(i+1) = b(i) with the diagonally dominant solver, and the
   same system with two right-hand sides through the factorisation and solve. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_lapack(void) {
  enum { N = 5 };
  const nuo_int n = N, one = 1, two = 2, ldb = N;
  double dl[N - 1], d[N], du[N - 1], b[2 * N];
  for (int i = 0; i < N; ++i) {
    d[i] = 4.0;
    if (i < N - 1) dl[i] = du[i] = -1.0;
  }
  /* b = A * (1, 2, 3, 4, 5). */
  const double x[N] = {1, 2, 3, 4, 5};
  for (int i = 0; i < N; ++i) b[i] = 4.0 * x[i] - (i > 0 ? x[i - 1] : 0.0) - (i < N - 1 ? x[i + 1] : 0.0);
  nuo_int info = 0;
  nuo_lapack_dgtsv_dd(&n, &one, dl, d, du, b, &ldb, &info);
  printf("dgtsv_dd: info = %lld, x = (%g, %g, %g, %g, %g)\n", (long long)info, b[0], b[1], b[2], b[3], b[4]);

  /* Factorise once, then solve A**T * X = B for two columns (A is symmetric here). */
  for (int i = 0; i < N; ++i) {
    d[i] = 4.0;
    if (i < N - 1) dl[i] = -1.0;
    b[i] = 2.0;
    b[N + i] = (double)i;
  }
  nuo_lapack_dgttrf_dd(&n, dl, d, du, &info);
  nuo_lapack_dgttrs_dd("T", &n, &two, dl, d, du, b, &ldb, &info, 1);
  printf("dgttrs_dd: info = %lld, x1(1) = %.6f, x2(5) = %.6f\n", (long long)info, b[0], b[2 * N - 1]);

  /* Eigenvalues of a 3 by 3 matrix with one real eigenvalue (2) and the
     complex pair 1 +- 2i: a rotation-scaling block beside a diagonal entry. */
  {
    const nuo_int n3 = 3, lwork = 12;
    double a3[9] = {1, -2, 0, 2, 1, 0, 0, 0, 2}; /* column-major */
    double wr[3], wi[3], work[12];
    nuo_int one1 = 1;
    dgeev("N", "N", &n3, a3, &n3, wr, wi, NULL, &one1, NULL, &one1, work, &lwork, &info, 1, 1);
    printf("dgeev: info = %lld, eigenvalues", (long long)info);
    for (int i = 0; i < 3; ++i) printf(" (%g, %g)", wr[i], wi[i]);
    printf("\n");
  }
}
