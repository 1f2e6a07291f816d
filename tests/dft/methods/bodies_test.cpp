// Serial bodies: statuses of grouped callbacks and what a failure leaves.
#include <gtest/gtest.h>

#include <vector>

#include "dft/backend/backend.h"
#include "nuo/nuo.h"

namespace {

int g_calls = 0;
std::vector<int32_t> g_answers;
int32_t scripted(void *, void *, nuo_dft_descriptor *, void *) {
  const int32_t st = g_calls < static_cast<int>(g_answers.size()) ? g_answers[g_calls] : 0;
  ++g_calls;
  return st;
}

struct Case {
  int64_t is, os;  // first strides: gather into the output, stage in the input (option), or buffer
  uint32_t option_bits;
};

// Two transforms of length below 1024 form one group: the first failing
// status of the group is the result, never a mix of the two.
TEST(DftSerialBody, GroupStatusIsTheFirstFailure) {
  for (const Case c : {Case{2, 1, 0}, Case{1, 2, 16}, Case{2, 3, 0}}) {
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, 8), 0);
    nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
    const int64_t is[2] = {0, c.is}, os[2] = {0, c.os};
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, is);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, os);
    nuo_dft_api_set_value(h, NUO_DFT_NUMBER_OF_TRANSFORMS, int64_t{3});
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, int64_t{8 * c.is});
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, int64_t{8 * c.os});
    nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
    ASSERT_EQ(nuo_dft_api_commit(h), 0);
    h->option_bits = c.option_bits;
    h->complex_forward_d = scripted;
    std::vector<double> in(2 * 8 * 3 * c.is, 1.0), out(2 * 8 * 3 * c.os, 0.0);
    g_calls = 0;
    g_answers = {1, 7};
    EXPECT_EQ(nuo_dft_api_compute_forward(h, in.data(), out.data()), 1);
    EXPECT_EQ(g_calls, 2);  // the group ran, the third transform did not
    g_calls = 0;
    g_answers = {0, 0, 7};  // the single remaining transform fails
    EXPECT_EQ(nuo_dft_api_compute_forward(h, in.data(), out.data()), 7);
    EXPECT_EQ(g_calls, 3);
    nuo_dft_api_free(&h);
  }
}

// Zero transforms: nothing is read or written.
TEST(DftSerialBody, NoTransformsDoNothing) {
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, 8), 0);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  EXPECT_EQ(nuo_dft_prim_run_fwd_z(h, nullptr, nullptr, 0, nullptr), 0);
  EXPECT_EQ(nuo_dft_prim_run_bwd_ip_c(h, nullptr, 0, nullptr), 0);
  nuo_dft_api_free(&h);
}

}  // namespace
