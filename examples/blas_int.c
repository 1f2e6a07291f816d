/* Integer multiplies: an 8-bit multiply with offsets. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_blas_int(void) {
  /* C := (A + ao)(B + bo) + co(i), A 2x3 signed bytes, B 3x2 unsigned bytes,
     one C offset per row. */
  const int8_t a[6] = {1, -1, 2, 0, -3, 4};
  const uint8_t b[6] = {2, 3, 4, 5, 6, 7};
  const int8_t ao = 1, bo = -2;
  const int32_t co[2] = {100, 200};
  int32_t c[4] = {0, 0, 0, 0};
  const nuo_int m = 2, n = 2, k = 3;
  const float alpha = 1.0f, beta = 0.0f;
  nuo_blas_gemm_i8u8("N", "N", "C", &m, &n, &k, &alpha, a, &m, &ao, b, &k, &bo, &beta, c, &m, co);
  printf("gemm_i8u8 with offsets: C = [%d %d; %d %d]\n", (int)c[0], (int)c[2], (int)c[1],
         (int)c[3]);
}
