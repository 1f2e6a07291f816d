// The transform interface as an application links it from the shared library.
#include <gtest/gtest.h>

#include "nuo/nuo.h"

namespace {

TEST(AbiDft, DescriptorLifecycleThroughTheSharedLibrary) {
  nuo_dft_handle h = nullptr;
  const int64_t lengths[2] = {2, 5};
  ASSERT_EQ(nuo_dft_api_create_s_md(&h, NUO_DFT_REAL, 2, lengths), 0);
  EXPECT_EQ(nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE), 0);
  EXPECT_EQ(nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, 0.1), 0);
  int64_t strides[3] = {0, 0, 0};
  EXPECT_EQ(nuo_dft_api_get_value(h, NUO_DFT_OUTPUT_STRIDES, strides), 0);
  EXPECT_EQ(strides[1], 5);
  EXPECT_EQ(strides[2], 1);
  nuo_dft_handle c = nullptr;
  EXPECT_EQ(nuo_dft_api_copy(h, &c), 0);
  // Packed format 56 keeps 2 rows of 5 reals on the conjugate-even side.
  EXPECT_EQ(nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, NUO_DFT_PACK_56), 0);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  float in[10], out[10] = {};
  for (float &v : in) v = 1.0f;
  EXPECT_EQ(nuo_dft_api_compute_forward(h, in, out), 0);
  EXPECT_EQ(out[0], 10.0f);  // the zero frequency: the sum of the inputs
  EXPECT_EQ(out[1], 0.0f);
  EXPECT_EQ(nuo_dft_api_free(&c), 0);
  EXPECT_EQ(nuo_dft_api_free(&h), 0);
  EXPECT_EQ(h, nullptr);
}

TEST(AbiDft, FortranNamesResolveWithAndWithoutUnderscore) {
  nuo_dft_handle h = nullptr;
  const double prec = 36.0;
  const nuo_int domain = 33, dim = 1, n = 16, p21 = 21, v56 = 56;
  ASSERT_EQ(nuo_dft_api_f_create_d_(&h, &prec, &domain, &dim, &n), 0);
  EXPECT_EQ(nuo_dft_api_f_set_value(&h, &p21, &v56), 0);
  nuo_int got = 0;
  EXPECT_EQ(nuo_dft_api_f_get_value_(&h, &p21, &got), 0);
  EXPECT_EQ(got, 56);
  EXPECT_EQ(nuo_dft_api_f_free_(&h), 0);
}

}  // namespace
