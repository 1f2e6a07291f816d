// The trigonometric transforms as an application sees them: both names of
// every public routine are exported, the kernels and report routines are not,
// and a transform runs through the underscore names alone.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "nuo/nuo.h"

TEST(TrigExports, PlainAndUnderscoreNames) {
  const char *names[] = {"nuo_tt_init_d",     "nuo_tt_init_s",      "nuo_tt_commit_d",   "nuo_tt_commit_s",
                         "nuo_tt_commit2_d",  "nuo_tt_commit2_s",   "nuo_tt_forward_d",  "nuo_tt_forward_s",
                         "nuo_tt_backward_d", "nuo_tt_backward_s",  "nuo_tt_forward2_d", "nuo_tt_forward2_s",
                         "nuo_tt_backward2_d", "nuo_tt_backward2_s", "nuo_tt_free",       "nuo_tt_free2"};
  void *self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  for (const char *n : names) {
    EXPECT_NE(dlsym(self, n), nullptr) << n;
    EXPECT_NE(dlsym(self, (std::string(n) + "_").c_str()), nullptr) << n << "_";
  }
  EXPECT_EQ(dlsym(self, "nuo_tt_kernel0_d"), nullptr);
  EXPECT_EQ(dlsym(self, "nuo_tt_report_d"), nullptr);
  dlclose(self);
}

TEST(TrigExports, CosineTransformThroughTheUnderscoreNames) {
  nuo_int n = 4, kind = 1, stat = -1;
  std::vector<nuo_int> ipar(11);
  std::vector<double> dpar(16);
  std::vector<double> f = {1, 0, 0, 0, 0};
  nuo_dft_handle h = nullptr;
  nuo_tt_init_d_(&n, &kind, ipar.data(), dpar.data(), &stat);
  nuo_tt_commit_d_(f.data(), &h, ipar.data(), dpar.data(), &stat);
  ASSERT_EQ(stat, 0);
  // Backward of an impulse at 0: y_k = x_0 = 1, times the backward scale 1/2.
  nuo_tt_backward_d_(f.data(), &h, ipar.data(), dpar.data(), &stat);
  ASSERT_EQ(stat, 0);
  for (double v : f) EXPECT_DOUBLE_EQ(v, 0.5);
  nuo_tt_free_(&h, ipar.data(), &stat);
  EXPECT_EQ(stat, 0);
}
