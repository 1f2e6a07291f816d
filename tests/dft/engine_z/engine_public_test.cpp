// The engine through the public interface: a two-dimensional complex-double
// descriptor whose second dimension has mid-size columns gets a batch table
// of engine plans, and its transforms agree with the reference in both
// directions, in place and out of place.
#include "../methods/complex_harness.h"
#include "dft/engine_z/engine.h"

namespace {

// Lengths listed outermost first: 100 rows of 128 points; the 100-point
// columns are 128 points apart.
TEST(EnginePublic, RankTwoColumnsRunOnBatchTables) {
  for (const bool in_place : {true, false}) {
    nuo_test::Layout L;
    L.lengths = {100, 128};
    L.in_place = in_place;
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(0, nuo_test::make<double>(&h, L));
    const nuo_dft_descriptor *columns = h->next_record;
    ASSERT_NE(nullptr, columns);
    EXPECT_EQ(100, columns->length);
    EXPECT_EQ(1, nuo_dft_has_batch_table(columns));
    const auto *table = static_cast<const nuo_dft_batch_table *>(columns->method_private);
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(20, table->chunk_bound);
    for (int k = 0; k <= 7; ++k) {
      EXPECT_NE(nullptr, table->forward[k]) << k;
      EXPECT_NE(nullptr, table->backward[k]) << k;
    }
    EXPECT_EQ(nullptr, table->forward[8]);
    nuo_dft_api_free(&h);
    for (const bool forward : {true, false}) nuo_test::check<double>(L, forward);
  }
}

// Other mid-size column lengths, and batches of one-dimensional transforms
// whose vectors lie side by side.
TEST(EnginePublic, MidSizeLengthsAgreeWithTheReference) {
  for (const int64_t n : {65, 66, 72, 81, 96, 125, 130, 189, 256}) {
    nuo_test::Layout L;
    L.lengths = {n, 8};
    for (const bool forward : {true, false}) nuo_test::check<double>(L, forward, static_cast<uint32_t>(n));
  }
  nuo_test::Layout B;
  B.lengths = {100};
  B.count = 37;
  B.is = {0, 37};
  B.idist = 1;
  for (const bool forward : {true, false}) nuo_test::check<double>(B, forward);
}

}  // namespace
