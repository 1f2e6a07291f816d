/* Trigonometric transforms: the cosine transform of a short vector and its
   inverse, through the parameter arrays. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_tt(void) {
  nuo_int n = 4, kind = 1, stat = 0;
  nuo_int ipar[11];
  double dpar[16];
  double f[5] = {1, 2, 0, -1, 3};
  nuo_dft_handle handle = NULL;
  nuo_tt_init_d(&n, &kind, ipar, dpar, &stat);
  nuo_tt_commit_d(f, &handle, ipar, dpar, &stat);
  printf("tt: commit cosine transform n = 4: status %lld\n", (long long)stat);
  nuo_tt_forward_d(f, &handle, ipar, dpar, &stat);
  printf("tt: forward: %6.3f %6.3f %6.3f %6.3f %6.3f\n", f[0], f[1], f[2], f[3], f[4]);
  nuo_tt_backward_d(f, &handle, ipar, dpar, &stat);
  printf("tt: backward gives the vector back: %6.3f %6.3f %6.3f %6.3f %6.3f\n", f[0], f[1], f[2], f[3], f[4]);
  nuo_tt_free(&handle, ipar, &stat);
}
