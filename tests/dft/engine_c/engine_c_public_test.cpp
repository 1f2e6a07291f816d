// The single-precision batched engine through the public interface: a
// two-dimensional complex-single descriptor whose columns have a kernel-radix
// length gets a batch table of plans, and its transforms agree with the
// reference in both directions, in place and out of place. Composite lengths
// keep the primitives until their twiddled passes exist.
#include "../methods/complex_harness.h"
#include "dft/engine_c/engine.h"

namespace {

// Lengths listed outermost first: r rows of 64 points; the r-point columns
// are 64 points apart, 64 of them side by side. (Powers of two take the
// primitives' own road at commit and never ask for plans.)
TEST(EngineCPublic, RankTwoColumnsRunOnBatchTables) {
  for (const int64_t r : {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 20, 25}) {
    for (const bool in_place : {true, false}) {
      nuo_test::Layout L;
      L.lengths = {r, 64};
      L.in_place = in_place;
      L.threads = 1;
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(0, nuo_test::make<float>(&h, L));
      const nuo_dft_descriptor *columns = h->next_record;
      ASSERT_NE(nullptr, columns);
      EXPECT_EQ(r, columns->length);
      EXPECT_EQ(1, nuo_dft_has_batch_table(columns)) << r;
      const auto *table = static_cast<const nuo_dft_batch_table *>(columns->method_private);
      ASSERT_NE(nullptr, table);
      EXPECT_EQ(std::max<int64_t>(8, 4096 / r), table->chunk_bound);
      for (int k = 0; k <= 6; ++k) {
        EXPECT_NE(nullptr, table->forward[k]) << k;
        EXPECT_NE(nullptr, table->backward[k]) << k;
      }
      EXPECT_EQ(nullptr, table->forward[7]);
      nuo_dft_api_free(&h);
      for (const bool forward : {true, false}) nuo_test::check<float>(L, forward, static_cast<uint32_t>(r));
    }
  }
}

TEST(EngineCPublic, CompositeColumnsKeepThePrimitives) {
  for (const int64_t r : {18, 22, 36}) {
    nuo_test::Layout L;
    L.lengths = {r, 64};
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(0, nuo_test::make<float>(&h, L));
    EXPECT_EQ(0, nuo_dft_has_batch_table(h->next_record)) << r;
    nuo_dft_api_free(&h);
    for (const bool forward : {true, false}) nuo_test::check<float>(L, forward);
  }
}

}  // namespace
