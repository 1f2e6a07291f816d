// Every sparse kernel of the public header is declared and exported from the
// shared library under its plain name and with a trailing underscore, both
// names resolving to one entry; one call through each name computes the same.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../src/sparse/coo/coo_list.h"
#include "../../src/sparse/csr0/csr_mv_list.h"
#include "../../src/sparse/csr1/csr_mv_list.h"
#include "../../src/sparse/csr0/csr_mm_list.h"
#include "../../src/sparse/csr1/csr_mm_list.h"
#include "nuo/nuo.h"

namespace {

// Checks the sparse kernels by expanding the library's own kernel lists into a table of names and
// addresses. Taking the addresses makes the build depend on both names being declared and
// linkable, while dlsym looks the same names up as text at run time. kernels() builds the table
// for the first test; the second calls one kernel through both names and compares numbers.
struct exported {
  std::string name;
  void *plain, *underscore;  // addresses as the program links them
};

// Builds one table row from a prefix and a suffix: nuo_sparse_ccoo1_mv_ with general gives the
// text nuo_sparse_ccoo1_mv_general and the addresses of that function and its underscored twin.
// The trailing comma lets list expansions follow one another without separators, and the variadic
// part drops extra columns of a list.
#define NUO_ABI_ROW(prefix, sfx, ...) \
  {#prefix #sfx, reinterpret_cast<void *>(&prefix##sfx), reinterpret_cast<void *>(&prefix##sfx##_)},
#define NUO_ABI_MV0(sfx, ...) NUO_ABI_ROW(nuo_sparse_ccoo0_mv_, sfx)
#define NUO_ABI_MV1(sfx, ...) NUO_ABI_ROW(nuo_sparse_ccoo1_mv_, sfx)
#define NUO_ABI_MM0(sfx, ...) NUO_ABI_ROW(nuo_sparse_ccoo0_mm_, sfx)
#define NUO_ABI_MM1(sfx, ...) NUO_ABI_ROW(nuo_sparse_ccoo1_mm_, sfx)
#define NUO_ABI_CSR0(sfx, ...) NUO_ABI_ROW(nuo_sparse_ccsr_mv_b0_, sfx)
#define NUO_ABI_CSR1(sfx, ...) NUO_ABI_ROW(nuo_sparse_ccsr_mv_b1_, sfx)
// For lists whose entries already hold the full function name, so nothing is prefixed.
#define NUO_ABI_NAME(name, ...) {#name, reinterpret_cast<void *>(&name), reinterpret_cast<void *>(&name##_)},

const std::vector<exported> &kernels() {
  // The matrix-vector COO list takes two row macros; passing the same one twice puts both kinds of
  // entry in a single table.
  static const std::vector<exported> list = {
      NUO_SPARSE_COO_MV_LIST(NUO_ABI_MV0, NUO_ABI_MV0) NUO_SPARSE_COO_MV_LIST(NUO_ABI_MV1, NUO_ABI_MV1)
          NUO_SPARSE_COO_MM_LIST(NUO_ABI_MM0) NUO_SPARSE_COO_MM_LIST(NUO_ABI_MM1)
              NUO_ABI_ROW(nuo_sparse_ccoo1_mm_, general_rowbuf)
                  NUO_SPARSE_CSR0_MV_LIST(NUO_ABI_CSR0) NUO_SPARSE_CSR0_MV_WHOLE_LIST(NUO_ABI_CSR0)
                      NUO_SPARSE_CSR1_MV_LIST(NUO_ABI_CSR1) NUO_SPARSE_CSR1_MV_WHOLE_LIST(NUO_ABI_CSR1)
                          NUO_SPARSE_CSR0_MM_LIST(NUO_ABI_NAME) NUO_SPARSE_CSR1_MM_LIST(NUO_ABI_NAME)
                              NUO_SPARSE_CSR0_MM_SCATTER_LIST(NUO_ABI_NAME)
                                  NUO_SPARSE_CSR1_MM_SCATTER_LIST(NUO_ABI_NAME)};
  return list;
}

TEST(SparseExports, EveryKernelUnderBothNames) {
  // The loop can only check rows that exist, so the total of 251 is what catches a kernel dropped
  // from a list. Adding a kernel means changing this sum.
  EXPECT_EQ(kernels().size(), 117u + 86u + 48u);  // COO products, CSR matrix-vector, CSR times dense
  for (const auto &k : kernels()) {
    void *a = dlsym(RTLD_DEFAULT, k.name.c_str());
    void *b = dlsym(RTLD_DEFAULT, (k.name + "_").c_str());
    ASSERT_NE(a, nullptr) << k.name;
    ASSERT_NE(b, nullptr) << k.name << "_";
    // Equal addresses show that the two names are aliases of one function, not a wrapper and its
    // target.
    EXPECT_EQ(a, b) << k.name;
    EXPECT_NE(k.plain, nullptr);
    EXPECT_NE(k.underscore, nullptr);
  }
}

TEST(SparseExports, BothNamesCompute) {
  // y := y + alpha*A*x for A = (2 0; 1 3) in one-based COO.
  const nuo_int first = 1, last = 3, m = 2, k = 2, nnz = 3;
  const nuo_complex8 alpha = {1, 0};
  const nuo_complex8 val[3] = {{2, 0}, {1, 0}, {3, 0}};
  const nuo_int ri[3] = {1, 2, 2}, ci[3] = {1, 1, 2};
  const nuo_complex8 x[2] = {{1, 1}, {2, 0}};
  nuo_complex8 y1[2] = {}, y2[2] = {};
  // Both outputs start at zero, so they end as the product itself: 2(1+i) = 2+2i, and (1+i) + 3*2
  // = 7+i.
  nuo_sparse_ccoo1_mv_general(&first, &last, &m, &k, &alpha, val, ri, ci, &nnz, x, y1);
  nuo_sparse_ccoo1_mv_general_(&first, &last, &m, &k, &alpha, val, ri, ci, &nnz, x, y2);
  EXPECT_EQ(y1[0].real, 2.0f);
  EXPECT_EQ(y1[0].imag, 2.0f);
  EXPECT_EQ(y1[1].real, 7.0f);
  EXPECT_EQ(y1[1].imag, 1.0f);
  EXPECT_EQ(y2[1].real, 7.0f);
  EXPECT_EQ(y2[1].imag, 1.0f);
}

}  // namespace
