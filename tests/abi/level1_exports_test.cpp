// The level-1 routines as an application sees them through the shared
// library: both names of every kind of entry, and the two forms of complex
// function results.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "nuo/nuo.h"

TEST(Level1Exports, PlainAndUnderscoreNamesAreExported) {
  const char *names[] = {"scopy", "zswap", "csscal", "zdscal", "saxpy", "zaxpy", "nuo_blas_caxpy_scaled",
                         "sdsdot", "dsdot", "cdotc", "zdotu", "scasum", "dznrm2", "snrm2", "drotmg",
                         "zdrot", "dcabs1", "icamax", "nuo_blas_izamin", "zaxpyi", "cdotui", "dgthrz",
                         "zsctr", "sroti"};
  void *self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  for (const char *n : names) {
    std::string u = std::string(n) + "_";
    EXPECT_NE(dlsym(self, n), nullptr) << n;
    EXPECT_NE(dlsym(self, u.c_str()), nullptr) << u;
  }
  // Drivers stay internal.
  EXPECT_EQ(dlsym(self, "nuo_l1_daxpy"), nullptr);
  EXPECT_EQ(dlsym(self, "nuo_blas_idamax_kernel"), nullptr);
  dlclose(self);
}

TEST(Level1Exports, ComplexResultsByPointerAndByValue) {
  const nuo_complex16 x[2] = {{1, 2}, {3, -1}}, y[2] = {{0.5, 1}, {2, 2}};
  nuo_int n = 2, one = 1;
  nuo_complex16 r;
  zdotc(&r, &n, x, &one, y, &one);
  const nuo_complex16_ret v = zdotc_(&n, x, &one, y, &one);
  // conj(1+2i)(0.5+i) + conj(3-i)(2+2i) = (2.5 + 0i) + (4 + 8i)
  EXPECT_EQ(r.real, 6.5);
  EXPECT_EQ(r.imag, 8.0);
  EXPECT_EQ(__real__ v, 6.5);
  EXPECT_EQ(__imag__ v, 8.0);
  const double a[3] = {1, 2, 3};
  nuo_int three = 3;
  EXPECT_EQ(ddot_(&three, a, &one, a, &one), 14.0);
  EXPECT_EQ(idamax_(&three, a, &one), 3);
}
