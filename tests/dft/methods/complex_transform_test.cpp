// Complex transforms of every rank, layout, storage and precision through the
// public interface, against a long-double O(n^2) DFT.
#include <gtest/gtest.h>

#include "complex_harness.h"
#include "dft/descriptor/descriptor.h"
#include "service/service.h"

namespace {

using nuo_test::check;
using nuo_test::Layout;

template <class T>
class ComplexTransform : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(ComplexTransform, Precisions);

// Every length 1 .. 300 in place, both directions.
TYPED_TEST(ComplexTransform, EveryLengthUpTo300) {
  for (int64_t n = 1; n <= 300; ++n) {
    Layout L;
    L.lengths = {n};
    check<TypeParam>(L, true, static_cast<uint32_t>(n));
    check<TypeParam>(L, false, static_cast<uint32_t>(n));
    if (::testing::Test::HasFailure()) return;
  }
}

// Sampled larger lengths: powers of two, smooth, prime and odd composites.
TYPED_TEST(ComplexTransform, SampledLargerLengths) {
  for (int64_t n : {512, 1000, 1023, 1024, 2017, 2048, 3125, 4096}) {
    Layout L;
    L.lengths = {n};
    L.in_place = n % 2 == 0;
    check<TypeParam>(L, true);
    check<TypeParam>(L, false);
  }
}

// One-dimensional layouts: batches with distances, unit, odd and large
// strides, offsets, in and out of place.
TYPED_TEST(ComplexTransform, OneDimensionalLayouts) {
  struct Case {
    int64_t n, count;
    std::vector<int64_t> is, os;
    int64_t idist, odist;
    bool in_place;
  };
  const std::vector<Case> cases = {
      {16, 5, {}, {}, -1, -1, true},                  // packed batch
      {16, 5, {}, {}, -1, -1, false},
      {100, 7, {0, 7}, {}, 1, -1, true},              // vectors interleaved (distance 1)
      {100, 7, {0, 7}, {0, 7}, 1, 1, false},          // both sides distance 1
      {37, 3, {2, 3}, {1, 1}, 200, 40, false},        // odd input stride, unit output
      {37, 3, {1, 1}, {3, 5}, 41, 190, false},        // unit input, odd output stride
      {37, 3, {3, 5}, {5, 3}, 200, 130, false},       // strided both sides: buffer road
      {64, 4, {0, 4099}, {}, 1, -1, true},            // large stride, distance 1
      {1024, 3, {0, 3}, {0, 2}, 3 * 1024 + 1, 2048 * 1 + 5, false},
      {1023, 5, {0, 2}, {0, 1}, 2047, 1023, false},   // two groups of two and one
      {48, 6, {5, 2}, {}, 97, -1, true},              // in place strided with offset
      {1, 4, {}, {}, 1, 1, false},                    // length one
  };
  for (const Case &c : cases) {
    Layout L;
    L.lengths = {c.n};
    L.count = c.count;
    L.is = c.is;
    L.os = c.os;
    L.idist = c.idist;
    L.odist = c.odist;
    L.in_place = c.in_place;
    if (L.in_place) L.os.clear();
    check<TypeParam>(L, true);
    check<TypeParam>(L, false);
  }
}

// Ranks two to four: packed, padded and transposed layouts, batches.
TYPED_TEST(ComplexTransform, MultiDimensionalLayouts) {
  struct Case {
    std::vector<int64_t> n;
    int64_t count;
    std::vector<int64_t> is, os;
    int64_t idist, odist;
    bool in_place;
  };
  const std::vector<Case> cases = {
      {{8, 16}, 1, {}, {}, -1, -1, true},
      {{8, 16}, 1, {}, {}, -1, -1, false},
      {{12, 10}, 3, {}, {}, -1, -1, true},
      {{12, 10}, 3, {0, 12, 1}, {0, 1, 12}, -1, -1, false},        // transposed output
      {{5, 7}, 4, {0, 4 * 7, 4}, {0, 4 * 7, 4}, 1, 1, true},       // batch innermost
      {{5, 7}, 4, {0, 4 * 7, 4}, {0, 4 * 7, 4}, 1, 1, false},
      {{9, 6}, 2, {3, 13, 2}, {1, 7, 1}, 130, 70, false},          // padded, odd strides
      {{64, 64}, 1, {}, {}, -1, -1, true},                         // power-of-two rank two
      {{4, 6, 10}, 1, {}, {}, -1, -1, true},                       // packed rank three
      {{4, 6, 10}, 2, {}, {}, -1, -1, false},
      {{4, 6, 10}, 2, {0, 90, 11, 1}, {0, 90, 11, 1}, 400, 400, true},  // padded rank three
      {{3, 5, 4, 6}, 2, {}, {}, -1, -1, true},                     // rank four
      {{3, 5, 4, 6}, 1, {0, 1, 3, 15, 60}, {}, -1, -1, false},     // reversed strides
      {{2, 3, 2, 3}, 3, {}, {}, -1, -1, false},
      {{1, 5}, 2, {}, {}, -1, -1, false},                          // unit lengths drop out
      {{5, 1, 3}, 1, {}, {}, -1, -1, true},
      {{1, 1}, 3, {}, {}, -1, -1, false},
  };
  for (const Case &c : cases) {
    Layout L;
    L.lengths = c.n;
    L.count = c.count;
    L.is = c.is;
    L.os = c.in_place ? std::vector<int64_t>{} : c.os;
    L.idist = c.idist;
    L.odist = c.odist;
    L.in_place = c.in_place;
    check<TypeParam>(L, true);
    check<TypeParam>(L, false);
  }
}

TYPED_TEST(ComplexTransform, SplitStorageRankOne) {
  struct Case {
    int64_t n, count;
    std::vector<int64_t> is, os;
    int64_t idist, odist;
    bool in_place;
  };
  const std::vector<Case> cases = {
      {64, 1, {}, {}, -1, -1, true},   {30, 3, {}, {}, -1, -1, false}, {30, 3, {1, 3}, {}, 100, 30, false},
      {30, 3, {}, {0, 2}, 30, 70, false}, {17, 2, {0, 3}, {}, 60, -1, true},
  };
  for (const Case &c : cases) {
    Layout L;
    L.lengths = {c.n};
    L.count = c.count;
    L.is = c.is;
    L.os = c.os;
    L.idist = c.idist;
    L.odist = c.odist;
    L.in_place = c.in_place;
    L.split = true;
    check<TypeParam>(L, true);
    check<TypeParam>(L, false);
  }
}

TYPED_TEST(ComplexTransform, ScalesAreAppliedOnceWhateverTheRank) {
  for (const std::vector<int64_t> &n : {std::vector<int64_t>{40}, {6, 8}, {3, 4, 5}}) {
    Layout L;
    L.lengths = n;
    L.fscale = 0.5;
    L.bscale = 0.25;
    L.in_place = false;
    check<TypeParam>(L, true);
    check<TypeParam>(L, false);
  }
}

TYPED_TEST(ComplexTransform, NanScaleGivesNan) {
  Layout L;
  L.lengths = {24};
  L.fscale = std::nan("");
  check<TypeParam>(L, true);
}

TYPED_TEST(ComplexTransform, SeveralThreadsGiveTheResultOfOne) {
  struct Case {
    std::vector<int64_t> n;
    int64_t count;
    bool in_place;
  };
  // Batches share their transforms; single two-dimensional transforms share
  // the vectors of each dimension.
  for (const Case &c : {Case{{100}, 37, true}, Case{{256}, 9, false}, Case{{6, 10}, 11, false},
                        Case{{48, 40}, 1, true}, Case{{64, 64}, 1, false}, Case{{40, 48}, 1, false}}) {
    SCOPED_TRACE(::testing::Message() << "first length " << c.n[0] << ", rank " << c.n.size() << ", count "
                                      << c.count << (c.in_place ? ", in place" : ", out of place"));
    Layout L;
    L.lengths = c.n;
    L.count = c.count;
    L.in_place = c.in_place;
    L.threads = 4;
    check<TypeParam>(L, true);
    check<TypeParam>(L, false);
    std::vector<std::vector<TypeParam>> results;
    for (int64_t threads : {1, 2, 3, 4}) {
      L.threads = threads;
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(nuo_test::make<TypeParam>(&h, L), 0);
      if (threads > 1 && nuo_serv_thread_count() > 1) {
        EXPECT_GT(h->threads, 1);
      }
      const nuo_test::Positions p = nuo_test::positions(L);
      nuo_test::Buffers<TypeParam> in(p.in_size, false), out(p.out_size, false);
      for (size_t i = 0; i < in.a.size(); ++i) in.a[i] = static_cast<TypeParam>((i * 37 % 101) / 50.0 - 1.0);
      ASSERT_EQ(nuo_test::compute<TypeParam>(h, true, in, L.in_place ? nullptr : &out), 0);
      results.push_back(L.in_place ? in.a : out.a);
      nuo_dft_api_free(&h);
    }
    for (size_t k = 1; k < results.size(); ++k) EXPECT_EQ(results[0], results[k]) << "threads " << k + 1;
  }
}

}  // namespace
