/* Convolution and correlation tasks: a two-dimensional correlation of a 2 x 2
   pattern with a 4 x 3 image by direct summation, every full-result output
   from the default start. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_conv(void) {
  const int32_t xshape[2] = {2, 2}, yshape[2] = {4, 3}, zshape[2] = {5, 4};
  const double x[4] = {1, 0, 0, -1}; /* dimension 0 fastest */
  const double y[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  double z[20];
  nuo_cc_task *task = NULL;
  int32_t status = nuo_cc_new_task_without_x(&task, NUO_CC_KIND_CORRELATION, 0, NUO_CC_MODE_DIRECT,
                                             NUO_CC_DOMAIN_REAL, NUO_CC_PRECISION_DOUBLE, 2, xshape,
                                             yshape, zshape);
  if (status == 0) status = nuo_cc_exec(task, x, NULL, y, NULL, z, NULL);
  printf("conv: 2-D correlation, status %d\n", (int)status);
  if (status == 0)
    for (int j1 = 0; j1 < zshape[1]; ++j1) {
      printf("  ");
      for (int j0 = 0; j0 < zshape[0]; ++j0) printf(" %5.1f", z[j0 + zshape[0] * j1]);
      printf("\n");
    }
  nuo_cc_delete_task(&task);
}
