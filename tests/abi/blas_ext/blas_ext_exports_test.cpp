// The multiply extensions as an application sees them through the shared
// library: both names of the Fortran-convention entries, the record routines,
// and the kernels staying internal; one call through the public header.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "nuo/nuo.h"

// Looks names up at run time to pin which symbols the library exports, then multiplies a real
// matrix by a complex one and compares the result exactly. The lookups use strings, so a renamed
// export fails here as a test, while the multiply also needs the header's declaration to compile.
TEST(BlasExtExports, PlainAndUnderscoreNames) {
  const char *both[] = {"nuo_blas_sgemv_pair", "nuo_blas_dgemv_pair", "nuo_blas_cgemv_pair",
                        "nuo_blas_zgemv_pair", "nuo_blas_sgemv_rc", "nuo_blas_dgemv_rc",
                        "nuo_blas_sgemm_rc", "nuo_blas_dgemm_rc", "nuo_blas_gemm_bf16",
                        "nuo_blas_gemm_bf16_unbuffered", "nuo_blas_gemm_bf16_pack",
                        "nuo_blas_gemv_bf16", "nuo_blas_gemm_f16", "nuo_blas_gemm_f16_unbuffered",
                        "nuo_blas_gemm_f16_pack", "nuo_blas_gemv_f16", "nuo_gemm_kernrec_gemm_c",
                        "nuo_gemm_kernrec_gemm_d", "nuo_gemm_kernrec_gemm_s",
                        "nuo_gemm_kernrec_gemm_z"};
  // These are required under the plain name only; nothing is asserted about an underscore form.
  const char *plain[] = {"nuo_f16_to_f32", "nuo_f32_to_f16", "nuo_gemm_kernrec_new_d",
                         "nuo_gemm_kernrec_new_z_nolayout", "nuo_gemm_kernrec_kernel_s",
                         "nuo_gemm_kernrec_fallback_c", "nuo_gemm_kernrec_delete"};
  // A null path opens the running program itself, and lookups through that handle also search the
  // shared libraries loaded with it.
  void *self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  for (const char *n : both) {
    EXPECT_NE(dlsym(self, n), nullptr) << n;
    EXPECT_NE(dlsym(self, (std::string(n) + "_").c_str()), nullptr) << n;
  }
  for (const char *n : plain) EXPECT_NE(dlsym(self, n), nullptr) << n;
  // A null result means the name is not exported. Since an unknown name gives null too, a renamed
  // kernel has to be renamed here as well.
  EXPECT_EQ(dlsym(self, "nuo_blas_dgemv_pair_kernel_large"), nullptr);
  EXPECT_EQ(dlsym(self, "nuo_blas_dmixgemm_small"), nullptr);
  dlclose(self);
}

TEST(BlasExtExports, RealByComplexMultiplyThroughTheHeader) {
  // Stored by columns: {1, 3, 2, 4} is [1 2; 3 4].
  const double a[] = {1, 3, 2, 4};
  const nuo_complex16 b[] = {{0, 1}, {1, 0}, {1, 0}, {0, -1}};
  // Left uninitialised, so the expected values depend on beta = 0 overwriting c.
  nuo_complex16 c[4];
  const nuo_complex16 alpha = {1, 0}, beta = {0, 0};
  const nuo_int two = 2;
  nuo_blas_dgemm_rc_("N", "N", &two, &two, &two, &alpha, a, &two, b, &two, &beta, c, &two);
  // [1 2; 3 4] * [i 1; 1 -i] = [2+i 1-2i; 4+3i 3-4i]
  EXPECT_EQ(c[0].real, 2);
  // First entry: 1*i + 2*1 = 2+i.
  EXPECT_EQ(c[0].imag, 1);
  EXPECT_EQ(c[1].real, 4);
  EXPECT_EQ(c[1].imag, 3);
  EXPECT_EQ(c[2].real, 1);
  EXPECT_EQ(c[2].imag, -2);
  EXPECT_EQ(c[3].real, 3);
  EXPECT_EQ(c[3].imag, -4);
}
