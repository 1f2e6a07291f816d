// The CSR operations, skyline kernels, dense update and scalar routines are
// exported from the shared library under their plain name and with a
// trailing underscore, both resolving to one entry; the block routines that
// serve them are not exported.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "nuo/nuo.h"

namespace {

TEST(SparseCsrOpsExports, EveryRoutineUnderBothNames) {
  const char *names[] = {
      "nuo_sparse_ccsr_add", "nuo_sparse_ccsr_add_trans", "nuo_sparse_ccsr_multiply",
      "nuo_sparse_ccsr_multiply_trans", "nuo_sparse_ccsr_multiply_trans_dense", "nuo_sparse_ccsr_multiply_dense",
      "nuo_sparse_ccsr_multiply_dense_t", "nuo_sparse_csr_sort_rows", "nuo_sparse_sort_range",
      "nuo_sparse_csky_mm_tri", "nuo_sparse_csky_mm_antisym", "nuo_sparse_csky_mm_sym", "nuo_sparse_csky_sv_tri",
      "nuo_sparse_cscale_dense", "nuo_sparse_one_s", "nuo_sparse_one_d", "nuo_sparse_one_c", "nuo_sparse_one_z",
      "nuo_sparse_negate_s", "nuo_sparse_negate_d", "nuo_sparse_negate_c", "nuo_sparse_negate_z",
      "nuo_sparse_is_nonzero_s", "nuo_sparse_is_nonzero_d", "nuo_sparse_is_nonzero_c", "nuo_sparse_is_nonzero_z"};
  for (const char *n : names) {
    void *a = dlsym(RTLD_DEFAULT, n);
    void *b = dlsym(RTLD_DEFAULT, (std::string(n) + "_").c_str());
    ASSERT_NE(a, nullptr) << n;
    EXPECT_EQ(a, b) << n;
  }
  for (const char *n : {"nuo_sparse_ccsr_gather_cols", "nuo_sparse_ccsr_tmm_block",
                        "nuo_sparse_ccsr_tmm_block_pattern"})
    EXPECT_EQ(dlsym(RTLD_DEFAULT, n), nullptr) << n;
}

TEST(SparseCsrOpsExports, BothNamesCompute) {
  // C := A*B for A = (1 2) (one row), B = (1; 1i): C = (1 + 2i).
  const nuo_int first = 1, last = 1, n = 1, req = 0, cap = 1, offset = 0;
  const nuo_complex8 av[2] = {{1, 0}, {2, 0}}, bv[2] = {{1, 0}, {0, 1}};
  const nuo_int acol[2] = {1, 2}, aptr[2] = {1, 3}, bcol[2] = {1, 1}, bptr[3] = {1, 2, 3};
  nuo_complex8 cv[1] = {};
  nuo_int ccol[1] = {}, cptr[2] = {}, status = -9;
  nuo_sparse_ccsr_multiply(&first, &last, &n, &req, nullptr, av, acol, aptr, bv, bcol, bptr, cv, ccol, cptr, &cap,
                           &offset, nullptr, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cv[0].real, 1.0f);
  EXPECT_EQ(cv[0].imag, 2.0f);
  cv[0] = {};
  status = -9;
  nuo_sparse_ccsr_multiply_(&first, &last, &n, &req, nullptr, av, acol, aptr, bv, bcol, bptr, cv, ccol, cptr, &cap,
                            &offset, nullptr, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cv[0].imag, 2.0f);
  EXPECT_EQ(cptr[1], 2);
}

}  // namespace
