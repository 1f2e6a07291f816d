/* Matrix copy and transposition: a 2 x 3 row-major matrix transposed out of
   place into a 3 x 2 one, then transposed back in place, and a square matrix
   transposed and scaled in place. */
#include <stdio.h>

#include <nuo/nuo.h>

static void print_matrix(const char *title, const double *m, int rows, int cols, int ld) {
  printf("matcopy: %s\n", title);
  for (int i = 0; i < rows; ++i) {
    printf("  ");
    for (int j = 0; j < cols; ++j) printf(" %5.1f", m[i * ld + j]);
    printf("\n");
  }
}

void example_matcopy(void) {
  const double a[6] = {1, 2, 3, 4, 5, 6};
  double b[6];
  nuo_matcopy_outplace_d('R', 'T', 2, 3, 1.0, a, 3, b, 2);
  print_matrix("A^T out of place (3 x 2)", b, 3, 2, 2);
  nuo_matcopy_inplace_d('R', 'T', 3, 2, 1.0, b, 2, 3);
  print_matrix("transposed back in place (2 x 3)", b, 2, 3, 3);
  double s[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  nuo_matcopy_inplace_d('R', 'T', 3, 3, 2.0, s, 3, 3);
  print_matrix("2 S^T in place", s, 3, 3, 3);
}
