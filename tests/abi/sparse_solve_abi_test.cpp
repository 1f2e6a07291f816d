// Every sparse solve and multi-column BSR kernel of the public headers is
// exported from the shared library under its plain name and with a trailing
// underscore, both names resolving to one entry; the grouping routines of the
// COO solves stay internal.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../src/sparse/coo/coo_solve_list.h"
#include "../../src/sparse/csr0/csr_sv_list.h"
#include "nuo/nuo.h"

namespace {

// Turns the solve lists and a handwritten list of block kernels into rows of name and addresses,
// then looks up both spellings of each name with dlsym and requires one shared address. Naming
// each function in a row also forces the link to resolve it. The last test solves a small system
// through both names.
#define NUO_ABI_SV_NAME(name) {#name, reinterpret_cast<void *>(&name), reinterpret_cast<void *>(&name##_)},
// Each suffix yields two rows, one for the _sv_ and one for the _sm_ kernel. Used with both bases,
// one entry of the COO list therefore adds four rows to the table.
#define NUO_ABI_COO(base, sfx)                     \
  NUO_ABI_SV_NAME(nuo_sparse_ccoo##base##_sv_##sfx) \
  NUO_ABI_SV_NAME(nuo_sparse_ccoo##base##_sm_##sfx)
#define NUO_ABI_COO0(sfx, ...) NUO_ABI_COO(0, sfx)
#define NUO_ABI_COO1(sfx, ...) NUO_ABI_COO(1, sfx)
#define NUO_ABI_CSR0(sfx, ...) NUO_ABI_SV_NAME(nuo_sparse_ccsr_sv_b0_##sfx)
#define NUO_ABI_CSR1(sfx, ...) NUO_ABI_SV_NAME(nuo_sparse_ccsr_sv_b1_##sfx)

struct exported {
  std::string name;
  void *plain, *underscore;
};

TEST(SparseSolveExports, EveryKernelUnderBothNames) {
  const std::vector<exported> list = {
      NUO_SPARSE_COO_SOLVE_LIST(NUO_ABI_COO0) NUO_SPARSE_COO_SOLVE_LIST(NUO_ABI_COO1)
          NUO_SPARSE_CSR_SV_VEC_LIST(NUO_ABI_CSR0) NUO_SPARSE_CSR_SV_MULTI_LIST(NUO_ABI_CSR0)
              NUO_SPARSE_CSR_SV_VEC_LIST(NUO_ABI_CSR1) NUO_SPARSE_CSR_SV_MULTI_LIST(NUO_ABI_CSR1)};
  // Guards against a shortened list, which the loop would pass without notice; the total must be
  // 112.
  EXPECT_EQ(list.size(), 40u + 72u);
  for (const auto &k : list) {
    void *a = dlsym(RTLD_DEFAULT, k.name.c_str());
    void *b = dlsym(RTLD_DEFAULT, (k.name + "_").c_str());
    ASSERT_NE(a, nullptr) << k.name;
    ASSERT_NE(b, nullptr) << k.name << "_";
    EXPECT_EQ(a, b) << k.name;
  }
  // Here a null result is the pass: these helpers must not be visible to a program that links the
  // library.
  for (const char *internal : {"nuo_sparse_coo0_order_lower_nonunit", "nuo_sparse_coo1_order_upper_unit"})
    EXPECT_EQ(dlsym(RTLD_DEFAULT, internal), nullptr) << internal;
}

TEST(SparseBsrMrhsExports, EveryKernelUnderBothNames) {
  // These rows are written out by hand, so a new block kernel needs its own row here and a higher
  // count below.
  const std::vector<exported> list = {
      NUO_ABI_SV_NAME(nuo_sparse_cbsr_mrhs_diag) NUO_ABI_SV_NAME(nuo_sparse_dbsr_mrhs_diag)
          NUO_ABI_SV_NAME(nuo_sparse_sbsr_mrhs_diag) NUO_ABI_SV_NAME(nuo_sparse_cbsr_mrhs_gen)
              NUO_ABI_SV_NAME(nuo_sparse_dbsr_mrhs_gen) NUO_ABI_SV_NAME(nuo_sparse_sbsr_mrhs_gen)
                  NUO_ABI_SV_NAME(nuo_sparse_cbsr_mrhs_skew) NUO_ABI_SV_NAME(nuo_sparse_dbsr_mrhs_skew)
                      NUO_ABI_SV_NAME(nuo_sparse_sbsr_mrhs_skew) NUO_ABI_SV_NAME(nuo_sparse_cbsr_mrhs_sym)
                          NUO_ABI_SV_NAME(nuo_sparse_cbsr_mrhs_herm) NUO_ABI_SV_NAME(nuo_sparse_dbsr_mrhs_sym)
                              NUO_ABI_SV_NAME(nuo_sparse_sbsr_mrhs_sym) NUO_ABI_SV_NAME(nuo_sparse_cbsr_mrhs_tri)
                                  NUO_ABI_SV_NAME(nuo_sparse_dbsr_mrhs_tri)};
  EXPECT_EQ(list.size(), 15u);
  for (const auto &k : list) {
    void *a = dlsym(RTLD_DEFAULT, k.name.c_str());
    void *b = dlsym(RTLD_DEFAULT, (k.name + "_").c_str());
    ASSERT_NE(a, nullptr) << k.name;
    ASSERT_NE(b, nullptr) << k.name << "_";
    EXPECT_EQ(a, b) << k.name;
  }
}

TEST(SparseSolveExports, BothNamesSolve) {
  // (2 0; 1 4) x = (2, 6) by the one-based CSR lower solve: x = (1, 1.25).
  const nuo_int m = 2;
  const nuo_complex8 alpha = {1, 0};
  const nuo_complex8 val[3] = {{2, 0}, {1, 0}, {4, 0}};
  // One-based row bounds, with pntre one past the last entry: row 1 holds entry 1, row 2 holds
  // entries 2 and 3.
  const nuo_int indx[3] = {1, 1, 2}, pntrb[2] = {1, 2}, pntre[2] = {2, 4};
  // The solve overwrites its right-hand side, so each call needs its own copy of (2, 6).
  nuo_complex8 x1[2] = {{2, 0}, {6, 0}}, x2[2] = {{2, 0}, {6, 0}};
  nuo_sparse_ccsr_sv_b1_tri_lower_nonunit_n_vec(&m, &alpha, val, indx, pntrb, pntre, x1);
  nuo_sparse_ccsr_sv_b1_tri_lower_nonunit_n_vec_(&m, &alpha, val, indx, pntrb, pntre, x2);
  EXPECT_EQ(x1[0].real, 1.0f);
  // Forward substitution gives 2/2 = 1, then (6 - 1*1)/4 = 1.25. Both values are exact in float,
  // so strict equality holds.
  EXPECT_EQ(x1[1].real, 1.25f);
  EXPECT_EQ(x2[1].real, 1.25f);
}

}  // namespace
