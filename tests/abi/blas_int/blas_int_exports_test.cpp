// The integer multiplies as an application sees them through the shared
// library: both names of every entry, the template and kernels staying
// internal, and one 8-bit multiply with offsets through the public header.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "nuo/nuo.h"

TEST(BlasIntExports, PlainAndUnderscoreNames) {
  const char *both[] = {"nuo_blas_gemm_i16",          "nuo_blas_gemm_i8u8",
                        "nuo_blas_igemm16_pack_bytes", "nuo_blas_igemm8_pack_bytes",
                        "nuo_blas_igemm16_pack_copy",  "nuo_blas_igemm8_pack_copy",
                        "nuo_blas_gemm_pack2_bytes",   "nuo_blas_igemv8"};
  void *self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  for (const char *n : both) {
    EXPECT_NE(dlsym(self, n), nullptr) << n;
    EXPECT_NE(dlsym(self, (std::string(n) + "_").c_str()), nullptr) << n;
  }
  for (const char *n : {"nuo_blas_igemm8_kernel_acc", "nuo_blas_igemm16_partition",
                        "nuo_blas_gemm_i8u8_run", "nuo_blas_igemv8_kernel_u8i8"})
    EXPECT_EQ(dlsym(self, n), nullptr) << n;
  dlclose(self);
}

TEST(BlasIntExports, EightBitMultiplyWithOffsetsThroughTheHeader) {
  // C := (A + 1)(B - 2) + co(i): A 2x3 signed, B 3x2 unsigned.
  const int8_t a[] = {1, -1, 2, 0, -3, 4};
  const uint8_t b[] = {2, 3, 4, 5, 6, 7};
  const int8_t ao = 1, bo = -2;
  const int32_t co[] = {100, 200};
  int32_t c[4] = {9, 9, 9, 9};
  const nuo_int m = 2, n = 2, k = 3;
  const float alpha = 1.0f, beta = 0.0f;
  nuo_blas_gemm_i8u8("N", "N", "C", &m, &n, &k, &alpha, a, &m, &ao, b, &k, &bo, &beta, c, &m, co);
  // op(A) + 1 = [[2, 3, -2], [0, 1, 5]], op(B) - 2 = [[0, 3], [1, 4], [2, 5]].
  EXPECT_EQ(c[0], 2 * 0 + 3 * 1 - 2 * 2 + 100);
  EXPECT_EQ(c[1], 0 * 0 + 1 * 1 + 5 * 2 + 200);
  EXPECT_EQ(c[2], 2 * 3 + 3 * 4 - 2 * 5 + 100);
  EXPECT_EQ(c[3], 0 * 3 + 1 * 4 + 5 * 5 + 200);
}
