/* Poisson problem -Lap u = f on the unit square with u = 0 on the boundary and
   f = 2 pi^2 sin(pi x) sin(pi y), whose solution is sin(pi x) sin(pi y):
   init, commit, solve and free, then the largest error at the nodes. */
#include <math.h>
#include <stdio.h>

#include <nuo/nuo.h>

#define EX_N 32

void example_pde(void) {
  const double pi = 3.14159265358979323846;
  const double a = 0.0, b = 1.0, q = 0.0;
  const nuo_int n = EX_N;
  static double f[(EX_N + 1) * (EX_N + 1)];
  double zeros[EX_N + 1] = {0};
  double dpar[6 * EX_N + 64];
  nuo_int ipar[128] = {0};
  nuo_int stat = 0;
  nuo_dft_handle handle = 0;
  const double h = 1.0 / EX_N;
  for (int j = 0; j <= EX_N; ++j)
    for (int i = 0; i <= EX_N; ++i) f[i + j * (EX_N + 1)] = 2 * pi * pi * sin(pi * i * h) * sin(pi * j * h);
  nuo_pde_init_2d_d(&a, &b, &a, &b, &n, &n, "DDDD", &q, ipar, dpar, &stat, 4);
  nuo_pde_commit_2d_d(f, zeros, zeros, zeros, zeros, &handle, ipar, dpar, &stat);
  if (stat == 0) nuo_pde_solve_2d_d(f, zeros, zeros, zeros, zeros, &handle, ipar, dpar, &stat);
  double err = 0;
  for (int j = 0; j <= EX_N; ++j)
    for (int i = 0; i <= EX_N; ++i) {
      const double e = fabs(f[i + j * (EX_N + 1)] - sin(pi * i * h) * sin(pi * j * h));
      if (e > err) err = e;
    }
  printf("pde: Poisson on a %d x %d grid, status %lld, largest error %.2e, u(1/2, 1/2) = %.6f\n", EX_N, EX_N,
         (long long)stat, err, f[EX_N / 2 + (EX_N / 2) * (EX_N + 1)]);
  nuo_pde_free_2d(&handle, ipar, &stat);
}
