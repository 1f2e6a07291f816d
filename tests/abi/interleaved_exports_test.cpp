// The interleaved family and the LAPACK auxiliaries as an application sees
// them: every public name is exported (the Cholesky factorisations and the
// workspace rounding also with a trailing underscore), the internal templates
// are not, and a batch runs through the exported names.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "nuo/nuo.h"

TEST(InterleavedExports, PublicNames) {
  const char *names[] = {
      "nuo_interleaved_lanes_s", "nuo_interleaved_lanes_d", "nuo_interleaved_format_native",
      "nuo_interleaved_roundup_s", "nuo_interleaved_roundup_d", "nuo_interleaved_sgepack",
      "nuo_interleaved_dgepack", "nuo_interleaved_cgepack", "nuo_interleaved_zgepack",
      "nuo_interleaved_sgeunpack", "nuo_interleaved_dgeunpack", "nuo_interleaved_cgeunpack",
      "nuo_interleaved_zgeunpack", "nuo_interleaved_sgemm", "nuo_interleaved_dgemm", "nuo_interleaved_cgemm",
      "nuo_interleaved_zgemm", "nuo_strsm_interleaved", "nuo_dtrsm_interleaved", "nuo_ctrsm_interleaved",
      "nuo_ztrsm_interleaved", "nuo_interleaved_spotrf", "nuo_interleaved_spotrf_", "nuo_interleaved_dpotrf",
      "nuo_interleaved_dpotrf_", "nuo_interleaved_cpotrf", "nuo_interleaved_cpotrf_", "nuo_interleaved_zpotrf",
      "nuo_interleaved_zpotrf_", "sroundup_lwork", "sroundup_lwork_", "droundup_lwork", "droundup_lwork_",
      "nuo_interleaved_sgetrf_nopiv", "nuo_interleaved_dgetrf_nopiv_", "nuo_interleaved_cgetrf_nopiv",
      "nuo_interleaved_zgetrf_nopiv_", "nuo_interleaved_sgetri_nopiv_", "nuo_interleaved_dgetri_nopiv",
      "nuo_interleaved_cgetri_nopiv_", "nuo_interleaved_zgetri_nopiv", "nuo_interleaved_sgeqrf",
      "nuo_interleaved_dgeqrf_", "nuo_interleaved_cgeqrf", "nuo_interleaved_zgeqrf_",
      "nuo_lapack_sign_s", "nuo_lapack_sign_d", "nuo_lapack_aux_const3"};
  void *self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  for (const char *n : names) EXPECT_NE(dlsym(self, n), nullptr) << n;
  EXPECT_EQ(dlsym(self, "lanes_of"), nullptr);
  dlclose(self);
}

TEST(InterleavedExports, OneMatrixThroughThePublicNames) {
  // One 2 x 2 matrix [4 2; 2 5] in format 181 (lane 1 free): L = [2 0; 1 2].
  double a[4] = {4, 2, 2, 5}, l[4] = {0, 0, 0, 0}, ap[8];
  const double *in[1] = {a};
  double *out[1] = {l};
  nuo_interleaved_dgepack(102, 2, 2, in, 2, ap, 2, 181, 1);
  const int32_t lay = 102, uplo = 122, f = 181;
  const nuo_int n = 2, ld = 2, nm = 1;
  nuo_int info = 7;
  nuo_interleaved_dpotrf_(&lay, &uplo, &n, ap, &ld, &info, &f, &nm);
  nuo_interleaved_dgeunpack(102, 2, 2, out, 2, ap, 2, 181, 1);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(l[0], 2.0);
  EXPECT_EQ(l[1], 1.0);
  EXPECT_EQ(l[3], 2.0);
}
