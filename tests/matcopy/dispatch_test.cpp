// Roads of the public entries by effect and by the services' call counters:
// the large out-of-place threshold, strided batches with counts 0, 1 and more,
// grouped batches, each equal to the serial single-matrix results.
#include <gtest/gtest.h>

#include "matcopy_ref.h"
#include "service/test_hooks.h"

namespace {

using namespace mct;

class MatcopyDispatch : public ::testing::Test {
 protected:
  void SetUp() override { nuo_test_matcopy_reset_calls(); }
  void TearDown() override { nuo_test_matcopy_reset_calls(); }
  static int64_t calls(int32_t kind) { return nuo_test_matcopy_service_calls(kind); }
};

// c (8 bytes): 64 x 64 is exactly 32768 bytes and stays with the kernel;
// 65 x 64 goes to the service; 16 rows stay whatever the columns. The service
// gives the kernel's result for every operation.
TEST_F(MatcopyDispatch, LargeOutOfPlaceThreshold) {
  struct Case {
    uint64_t rows, cols;
    bool service;
  } cases[] = {{64, 64, false}, {65, 64, true}, {16, 5000, false}, {17, 17, false}, {200, 90, true}};
  for (const Case &c : cases)
    for (char ordering : {'R', 'C'})
      for (char op : {'N', 'T', 'R', 'C'}) {
        const uint64_t lda = (ordering == 'R' ? c.cols : c.rows) + 3;
        const uint64_t lines = ordering == 'R' ? c.rows : c.cols, len = ordering == 'R' ? c.cols : c.rows;
        const uint64_t ldb = (transposes(op) ? lines : len) + 1;
        const uint64_t rlines = transposes(op) ? len : lines;
        const std::vector<nuo_complex8> a = random_array<nuo_complex8>(lines * lda, 17);
        std::vector<nuo_complex8> got(rlines * ldb, canary<nuo_complex8>()), want = got;
        const nuo_complex8 alpha{1.5f, -1};
        nuo_test_matcopy_reset_calls();
        nuo_matcopy_outplace_c(ordering, op, c.rows, c.cols, alpha, a.data(), lda, got.data(), ldb);
        EXPECT_EQ(calls(NUO_TEST_MATCOPY_OUTPLACE_LARGE), c.service ? 1 : 0) << c.rows << "x" << c.cols;
        nuo_matcopy_kernel_c(ordering, op, c.rows, c.cols, alpha, a.data(), lda, 1, want.data(), ldb, 1);
        EXPECT_TRUE(equal_bits(got, want, std::string(1, ordering) + op));
      }
  // A bad letter reaching the service writes nothing.
  std::vector<double> a(100 * 100, 1.0), b(100 * 100, 7.0);
  nuo_test_matcopy_reset_calls();
  nuo_matcopy_outplace_d('X', 'N', 100, 100, 2.0, a.data(), 100, b.data(), 100);
  nuo_matcopy_outplace_d('R', 'Q', 100, 100, 2.0, a.data(), 100, b.data(), 100);
  EXPECT_EQ(calls(NUO_TEST_MATCOPY_OUTPLACE_LARGE), 2);
  for (double v : b) ASSERT_EQ(v, 7.0);
}

// Strided batches: count 0 touches nothing (null arrays), count 1 is the
// single routine whatever the distances, more go to the service and equal the
// single routine on each matrix.
TEST_F(MatcopyDispatch, StridedBatches) {
  const uint64_t rows = 5, cols = 4, ld = 6, dist = 40;
  nuo_matcopy_inplace_batch_d('R', 'T', rows, cols, 2.0, nullptr, ld, ld, dist, 0);
  nuo_matcopy_outplace_batch_d('R', 'T', rows, cols, 2.0, nullptr, ld, dist, nullptr, ld, dist, 0);
  nuo_matadd_batch_d('R', 'N', 'T', rows, cols, 2.0, nullptr, ld, dist, 1.0, nullptr, ld, dist, nullptr, ld, dist, 0);
  for (uint64_t count : {1, 2, 5}) {
    const std::vector<double> a = random_array<double>(dist * count, 31), b0 = random_array<double>(dist * count, 32);
    // In place (the distance is ignored for count 1: pass a wrong one).
    std::vector<double> got = a, want = a;
    nuo_test_matcopy_reset_calls();
    nuo_matcopy_inplace_batch_d('R', 'T', rows, cols, 2.0, got.data(), ld, ld, count == 1 ? 12345 : dist, count);
    for (uint64_t k = 0; k < count; ++k) nuo_matcopy_inplace_d('R', 'T', rows, cols, 2.0, want.data() + k * dist, ld, ld);
    EXPECT_EQ(got, want);
    EXPECT_EQ(calls(NUO_TEST_MATCOPY_INPLACE_BATCH), count > 1 ? 1 : 0);
    // Out of place.
    std::vector<double> bo(dist * count, -1.0), bw = bo;
    nuo_matcopy_outplace_batch_d('C', 'T', rows, cols, 3.0, a.data(), ld, dist, bo.data(), ld, dist, count);
    for (uint64_t k = 0; k < count; ++k)
      nuo_matcopy_outplace_d('C', 'T', rows, cols, 3.0, a.data() + k * dist, ld, bw.data() + k * dist, ld);
    EXPECT_EQ(bo, bw);
    EXPECT_EQ(calls(NUO_TEST_MATCOPY_OUTPLACE_BATCH), count > 1 ? 1 : 0);
    // Add.
    std::vector<double> co(dist * count, -1.0), cw = co;
    nuo_matadd_batch_d('R', 'N', 'T', rows, rows, 0.5, a.data(), ld, dist, 2.0, b0.data(), ld, dist, co.data(), ld,
                       dist, count);
    for (uint64_t k = 0; k < count; ++k)
      nuo_matadd_d('R', 'N', 'T', rows, rows, 0.5, a.data() + k * dist, ld, 2.0, b0.data() + k * dist, ld,
                   cw.data() + k * dist, ld);
    EXPECT_EQ(co, cw);
    EXPECT_EQ(calls(NUO_TEST_MATCOPY_MATADD_BATCH), count > 1 ? 1 : 0);
  }
}

// Grouped batches: per-group letters, sizes, scale factors and leading
// dimensions; matrices listed in group order. Zero groups read nothing.
TEST_F(MatcopyDispatch, GroupedBatches) {
  nuo_matcopy_inplace_groups_z(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0);
  nuo_matcopy_outplace_groups_z(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                nullptr, 0);
  EXPECT_EQ(calls(NUO_TEST_MATCOPY_INPLACE_GROUPS), 0);
  const char ordering[] = {'R', 'C', 'r'}, op[] = {'T', 'C', 'N'};
  const uint64_t rows[] = {3, 4, 2}, cols[] = {5, 4, 6}, lda[] = {5, 4, 7}, ldb[] = {3, 4, 8};
  const nuo_complex16 alpha[] = {{2, 0}, {1, 0}, {0.5, -1}};
  const uint64_t sizes[] = {2, 1, 3};
  std::vector<std::vector<nuo_complex16>> mats, want;
  std::vector<nuo_complex16 *> ptrs;
  uint32_t seed = 50;
  for (int g = 0; g < 3; ++g)
    for (uint64_t k = 0; k < sizes[g]; ++k) {
      mats.push_back(random_array<nuo_complex16>(64, seed++));
      want.push_back(mats.back());
      nuo_matcopy_inplace_z(ordering[g], op[g], rows[g], cols[g], alpha[g], want.back().data(), lda[g], ldb[g]);
    }
  for (auto &m : mats) ptrs.push_back(m.data());
  nuo_matcopy_inplace_groups_z(ordering, op, rows, cols, alpha, ptrs.data(), lda, ldb, 3, sizes, 0);
  EXPECT_EQ(calls(NUO_TEST_MATCOPY_INPLACE_GROUPS), 1);
  for (size_t k = 0; k < mats.size(); ++k) EXPECT_TRUE(equal_bits(mats[k], want[k], "in place " + std::to_string(k)));

  std::vector<std::vector<nuo_complex16>> outs, outs_want;
  std::vector<const nuo_complex16 *> srcs;
  std::vector<nuo_complex16 *> dsts;
  size_t k = 0;
  const uint64_t oldb[] = {3, 4, 6};
  for (int g = 0; g < 3; ++g)
    for (uint64_t i = 0; i < sizes[g]; ++i, ++k) {
      outs.emplace_back(64, canary<nuo_complex16>());
      outs_want.push_back(outs.back());
      nuo_matcopy_outplace_z(ordering[g], op[g], rows[g], cols[g], alpha[g], mats[k].data(), lda[g],
                             outs_want.back().data(), oldb[g]);
      srcs.push_back(mats[k].data());
    }
  for (auto &o : outs) dsts.push_back(o.data());
  nuo_matcopy_outplace_groups_z(ordering, op, rows, cols, alpha, srcs.data(), lda, dsts.data(), oldb, 3, sizes, 0);
  EXPECT_EQ(calls(NUO_TEST_MATCOPY_OUTPLACE_GROUPS), 1);
  for (size_t i = 0; i < outs.size(); ++i) EXPECT_TRUE(equal_bits(outs[i], outs_want[i], "out " + std::to_string(i)));
}

}  // namespace
