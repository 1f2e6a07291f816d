// Commit refuses layouts whose addressed span does not fit in 64 bits: the
// offset plus |stride| x (length - 1) over the dimensions plus |distance| x
// (count - 1), in elements and in bytes. Such a layout gives the invalid-
// configuration status and the descriptor stays uncommitted; layouts at the
// limit still commit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "nuo/nuo_dft.h"

namespace {

constexpr int64_t kMax = INT64_MAX;
// Largest element span of double complex data (16 bytes each).
constexpr int64_t kMaxComplexElements = kMax / 16;

struct LayoutCase {
  const char *what;
  std::vector<int64_t> lengths;  // outermost first
  std::vector<int64_t> in_strides;
  int64_t count, distance;
  nuo_dft_status expected;
};

int64_t commit_status(nuo_dft_handle h) {
  int status = 0;
  nuo_dft_api_get_value(h, NUO_DFT_COMMIT_STATUS, &status);
  return status;
}

nuo_dft_handle make(const LayoutCase &c) {
  nuo_dft_handle h = nullptr;
  EXPECT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, static_cast<int64_t>(c.lengths.size()),
                                    c.lengths.data()),
            0);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, c.in_strides.data());
  if (c.count > 1) {
    nuo_dft_api_set_value(h, NUO_DFT_NUMBER_OF_TRANSFORMS, c.count);
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, c.distance);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, c.lengths.size() == 1 ? c.lengths[0] : int64_t{1024});
  }
  return h;
}

TEST(DftLayoutSpan, OverflowingLayoutsAreRefusedAndFittingOnesCommit) {
  const LayoutCase cases[] = {
      {"stride INT64_MAX/4", {8}, {0, kMax / 4}, 1, 0, NUO_DFT_ERR_INVALID},
      {"offset INT64_MAX-3", {8}, {kMax - 3, 1}, 1, 0, NUO_DFT_ERR_INVALID},
      {"distance INT64_MAX/2", {8}, {0, 1}, 3, kMax / 2, NUO_DFT_ERR_INVALID},
      {"outer stride 2^58, length 64", {64, 4}, {0, int64_t{1} << 58, 1}, 1, 0, NUO_DFT_ERR_INVALID},
      {"stride INT64_MIN", {2}, {0, INT64_MIN}, 1, 0, NUO_DFT_ERR_INVALID},
      {"offset INT64_MIN", {2}, {INT64_MIN, 1}, 1, 0, NUO_DFT_ERR_INVALID},
      {"fits in elements, not in bytes", {2}, {0, kMaxComplexElements + 1}, 1, 0, NUO_DFT_ERR_INVALID},
      {"span exactly at the byte limit", {2}, {0, kMaxComplexElements}, 1, 0, NUO_DFT_OK},
      {"offset and stride at the limit", {2}, {kMaxComplexElements - 5, 5}, 1, 0, NUO_DFT_OK},
      {"negative stride within the limit", {2}, {kMaxComplexElements / 2, -(kMaxComplexElements / 2)}, 1, 0, NUO_DFT_OK},
      {"negative distance", {4}, {12, 1}, 4, -4, NUO_DFT_OK},
  };
  for (const LayoutCase &c : cases) {
    nuo_dft_handle h = make(c);
    EXPECT_EQ(nuo_dft_api_commit(h), c.expected) << c.what;
    EXPECT_EQ(commit_status(h), c.expected == NUO_DFT_OK ? NUO_DFT_COMMITTED : NUO_DFT_UNCOMMITTED) << c.what;
    nuo_dft_api_free(&h);
  }
}

TEST(DftLayoutSpan, OutputLayoutIsCheckedToo) {
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, 16), 0);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  const int64_t out[2] = {0, kMax / 8};
  nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, out);
  EXPECT_EQ(nuo_dft_api_commit(h), NUO_DFT_ERR_INVALID);
  EXPECT_EQ(commit_status(h), NUO_DFT_UNCOMMITTED);
  nuo_dft_api_free(&h);
}

// A refused layout leaves a descriptor that commits and computes once the
// stride is corrected.
TEST(DftLayoutSpan, RecommitAfterCorrectingTheStride) {
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, 8), 0);
  const int64_t bad[2] = {0, kMax / 4};
  nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, bad);
  EXPECT_EQ(nuo_dft_api_commit(h), NUO_DFT_ERR_INVALID);
  const int64_t good[2] = {0, 1};
  nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, good);
  ASSERT_EQ(nuo_dft_api_commit(h), NUO_DFT_OK);
  EXPECT_EQ(commit_status(h), NUO_DFT_COMMITTED);
  std::vector<double> x(16, 0.0);
  x[0] = 1.0;  // an impulse transforms to all ones
  ASSERT_EQ(nuo_dft_api_compute_forward(h, x.data()), 0);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(x[2 * k], 1.0) << k;
    EXPECT_EQ(x[2 * k + 1], 0.0) << k;
  }
  nuo_dft_api_free(&h);
}

}  // namespace
