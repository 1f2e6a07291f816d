// Split-storage methods: the one-dimensional method's blocking, reuse and
// declines, the child lists of the batched and multi-dimensional methods, and
// transforms of every rank through the public interface against a
// long-double O(n^2) DFT, both precisions, one and four threads.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "complex_harness.h"
#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "service/test_hooks.h"

namespace {

using nuo_test::check;
using nuo_test::Layout;

template <class T>
class SplitMethods : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(SplitMethods, Precisions);

// Lists holding only the one-dimensional method: strided rank-1 layouts reach
// it without its gate.
nuo_dft_method_list kOnlySplitD[] = {&nuo_dft_split1d_method_d, nullptr};
nuo_dft_method_list kOnlySplitS[] = {&nuo_dft_split1d_method_s, nullptr};
template <class T>
nuo_dft_method_list *only_split() {
  return sizeof(T) == 8 ? kOnlySplitD : kOnlySplitS;
}

template <class T>
nuo_dft_descriptor *committed(const Layout &L) {
  nuo_dft_handle h = nullptr;
  EXPECT_EQ(nuo_test::make<T>(&h, L), 0);
  return h;
}

// One-dimensional layouts: unit strides, strided input or output or both, in
// place and not, batches with distances 1, 3 and beyond one block, scales the
// primitives apply and scales the method applies; through the lists (strided
// layouts then take the commit methods' road) and through the method alone.
TYPED_TEST(SplitMethods, OneDimensionalAgainstReference) {
  struct Case {
    int64_t n, count;
    std::vector<int64_t> is, os;
    int64_t idist, odist;
    bool in_place;
    double fs, bs;
  };
  const double n24 = 1.0 / 24;
  const std::vector<Case> cases = {
      {16, 1, {}, {}, -1, -1, true, 1, 1},           {24, 5, {}, {}, -1, -1, false, n24, 1},
      {25, 3, {0, 3}, {}, 1, -1, true, 0.5, 2},      {9, 10, {1, 3}, {0, 1}, 1, 9, false, 1, 1},
      {17, 4, {0, 1}, {2, 4}, 17, 1, false, 1, n24}, {33, 3, {0, 3}, {1, 2}, 99, 66, false, 0.5, 2},
      {40, 7, {0, 2}, {}, 80, -1, true, 1, 1},       {100, 2, {0, 1}, {0, 1}, 100, 100, false, 1, 0.01},
      {5, 12, {0, 12}, {}, 1, -1, true, 1, 1},
  };
  for (int64_t threads : {1, 4})
    for (bool alone : {false, true})
    for (const Case &c : cases) {
      Layout L;
      if (alone) L.methods = only_split<TypeParam>();
      L.lengths = {c.n};
      L.count = c.count;
      L.is = c.is;
      L.os = c.os;
      L.idist = c.idist;
      L.odist = c.odist;
      L.in_place = c.in_place;
      L.split = true;
      L.fscale = c.fs;
      L.bscale = c.bs;
      L.threads = threads;
      check<TypeParam>(L, true);
      check<TypeParam>(L, false);
      if (::testing::Test::HasFailure()) return;
    }
}

// Ranks 2 and 3 (refused before these methods existed), with batches and
// scales applied once.
TYPED_TEST(SplitMethods, MultiDimensionalAgainstReference) {
  struct Case {
    std::vector<int64_t> n;
    int64_t count;
    bool in_place;
    double fs;
  };
  for (int64_t threads : {1, 4})
    for (const Case &c : {Case{{6, 8}, 1, true, 1}, Case{{5, 12}, 3, false, 0.5}, Case{{3, 4, 5}, 2, true, 0.25},
                          Case{{4, 3, 2, 5}, 1, false, 1}, Case{{32, 32}, 2, false, 1.0 / 1024}}) {
      Layout L;
      L.lengths = c.n;
      L.count = c.count;
      L.in_place = c.in_place;
      L.split = true;
      L.fscale = c.fs;
      L.bscale = 2.0;
      L.threads = threads;
      check<TypeParam>(L, true);
      check<TypeParam>(L, false);
      if (::testing::Test::HasFailure()) return;
    }
}

// In place with stride 3: distance 1 gathers 64 bytes of first elements, the
// slot length is an odd multiple of 64 bytes; larger distances shrink the block.
// The unit count is the table's (the least shared work switched off).
TEST(SplitMethods, BlockingOfStridedVectors) {
  NuoTestHooksReset reset;
  nuo_test_force_split_share_work(1, 1);
  struct Case {
    int64_t n, dist, block, ld;
  };
  for (const Case &c : {Case{8, 1, 8, 8}, Case{9, 1, 8, 24}, Case{16, 1, 8, 24}, Case{17, 1, 8, 24},
                        Case{24, 1, 8, 24}, Case{25, 1, 8, 40}, Case{8, 3, 2, 8}, Case{8, 9, 1, 8},
                        Case{8, 20, 1, 8}}) {
    Layout L;
    L.lengths = {c.n};
    L.count = 4;
    L.is = {0, 3};
    L.idist = c.dist;
    L.split = true;
    L.threads = 8;
    L.methods = kOnlySplitD;
    nuo_dft_descriptor *d = committed<double>(L);
    ASSERT_EQ(d->owner_method, &nuo_dft_split1d_method_d);
    const auto *st = static_cast<const nuo_dft_split1d_state_d *>(d->method_private);
    EXPECT_EQ(st->block, c.block) << c.n << " " << c.dist;
    EXPECT_EQ(st->ld, c.ld) << c.n << " " << c.dist;
    EXPECT_EQ(st->units, std::max<int64_t>(4 / c.block, 1));
    nuo_dft_api_free(&d);
  }
  // Single precision: 16 floats in 64 bytes.
  Layout L;
  L.lengths = {17};
  L.count = 2;
  L.is = {0, 3};
  L.idist = 1;
  L.split = true;
  L.methods = kOnlySplitS;
  nuo_dft_descriptor *d = committed<float>(L);
  const auto *st = static_cast<const nuo_dft_split1d_state_s *>(d->method_private);
  EXPECT_EQ(st->block, 16);
  EXPECT_EQ(st->ld, 48);
  nuo_dft_api_free(&d);
}

// n = 16, one transform: 16 / 32 gives no unit, and the one body still runs.
TYPED_TEST(SplitMethods, ShortTransformRequestsNoUnitAndStillRuns) {
  Layout L;
  L.lengths = {16};
  L.split = true;
  nuo_dft_descriptor *d = committed<TypeParam>(L);
  using S = typename std::conditional<sizeof(TypeParam) == 8, nuo_dft_split1d_state_d, nuo_dft_split1d_state_s>::type;
  EXPECT_EQ(static_cast<const S *>(d->method_private)->units, 0);
  nuo_dft_api_free(&d);
  check<TypeParam>(L, true);
}

// Below 2048 complex values (length times transforms) the method asks for
// one thread, whatever the unit table gives; from there on the table's count,
// capped by the thread limit, as before. Unit strides and strided vectors,
// both precisions.
TEST(SplitMethods, SmallWorkAsksForOneThread) {
  struct Case {
    bool single;
    int64_t n, count, stride, limit, units;
  };
  const Case cases[] = {
      // unit stride: n <= 32 (double) gives n*m/32 units, longer ones m
      {false, 32, 63, 1, 8, 1},   {false, 32, 64, 1, 8, 8},    {false, 256, 7, 1, 8, 1},
      {false, 256, 8, 1, 8, 8},   {false, 1024, 1, 1, 8, 1},   {false, 1024, 2, 1, 8, 2},
      {false, 2, 1023, 1, 2, 1},  {false, 2, 1024, 1, 2, 2},   {false, 101, 20, 1, 4, 1},
      {false, 101, 21, 1, 4, 4},  {true, 64, 31, 1, 8, 1},     {true, 64, 32, 1, 8, 8},
      {true, 3, 682, 1, 2, 1},    {true, 3, 683, 1, 2, 2},
      // strided, distance 1: groups of 8 (double) or 16 (single) vectors
      {false, 8, 255, 3, 8, 1},   {false, 8, 256, 3, 8, 8},    {false, 2, 1023, 2, 64, 1},
      {false, 2, 1024, 2, 64, 64}, {true, 16, 127, 5, 8, 1},   {true, 16, 128, 5, 8, 8},
  };
  for (const Case &c : cases) {
    Layout L;
    L.lengths = {c.n};
    L.count = c.count;
    if (c.stride != 1) {
      L.is = {0, c.stride};
      L.idist = 1;
    }
    L.split = true;
    L.threads = c.limit;
    L.methods = c.single ? kOnlySplitS : kOnlySplitD;
    nuo_dft_descriptor *d = c.single ? committed<float>(L) : committed<double>(L);
    ASSERT_NE(d, nullptr);
    const int64_t units = c.single ? static_cast<const nuo_dft_split1d_state_s *>(d->method_private)->units
                                   : static_cast<const nuo_dft_split1d_state_d *>(d->method_private)->units;
    EXPECT_EQ(units, c.units) << (c.single ? "single" : "double") << " n=" << c.n << " m=" << c.count
                              << " stride=" << c.stride;
    nuo_dft_api_free(&d);
  }
}

// One compute of single precision 32 x 2 x 3 x 101, two transforms, out of
// place: the children call the one-dimensional method once per entry of the
// batches they loop over, 195 times with default strides and 13,460 times
// with strides under which no two dimensions merge, each call on a few
// hundred values at most. Each call used to open a parallel region. At
// thread limits 1 and 2 (and 4) a compute opens a handful, with the bits of
// thread limit 1. (The 13,460 calls take a second under the sanitizers: that
// layout runs forward only.)
TEST(SplitMethods, ChildrenOfLittleWorkOpenNoRegionEach) {
  NuoTestHooksReset reset;
  struct Case {
    std::vector<int64_t> strides;
    int64_t distance;
    std::vector<int64_t> limits;
    std::vector<bool> directions;
  };
  for (const Case &c : {Case{{}, 19392, {1, 2, 4}, {true, false}}, Case{{0, 1000, 4, 1, 9}, 32000, {1, 2}, {true}}}) {
    Layout L;
    L.lengths = {32, 2, 3, 101};
    L.count = 2;
    L.is = L.os = c.strides;
    L.idist = L.odist = c.distance;
    L.in_place = false;
    L.split = true;
    const nuo_test::Positions p = nuo_test::positions(L);
    nuo_test::Buffers<float> in(p.in_size, true);
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (float &v : in.a) v = u(gen);
    for (float &v : in.b) v = u(gen);
    for (bool forward : c.directions) {
      nuo_test::Buffers<float> one(p.out_size, true);
      for (int64_t threads : c.limits) {
        SCOPED_TRACE(::testing::Message() << "strides " << c.strides.size() << (forward ? " fwd" : " bwd")
                                          << " thread limit " << threads);
        L.threads = threads;
        nuo_dft_handle h = nullptr;
        ASSERT_EQ(nuo_test::make<float>(&h, L), 0);
        nuo_test::Buffers<float> out(p.out_size, true);
        nuo_test_parallel_regions(1);
        ASSERT_EQ(nuo_test::compute<float>(h, forward, in, &out), 0);
        EXPECT_LE(nuo_test_parallel_regions(1), 4);
        nuo_dft_api_free(&h);
        if (threads == 1) {
          one = out;
          continue;
        }
        EXPECT_EQ(std::memcmp(out.a.data(), one.a.data(), out.a.size() * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(out.b.data(), one.b.data(), out.b.size() * sizeof(float)), 0);
      }
    }
  }
}

// Scales (0.5, 2) are no normalisation: the method applies them; (1/n, 1) is
// code 1 and leaves the method's own factors at 1. A second commit by the
// method with the same length and scales keeps the setup.
TEST(SplitMethods, ScaleCodesAndSetupReuse) {
  Layout L;
  L.lengths = {48};
  L.split = true;
  L.fscale = 0.5;
  L.bscale = 2.0;
  nuo_dft_descriptor *d = committed<double>(L);
  auto *st = static_cast<nuo_dft_split1d_state_d *>(d->method_private);
  EXPECT_EQ(st->code, 8);
  EXPECT_EQ(st->fwd_scale, 0.5);
  EXPECT_EQ(st->bwd_scale, 2.0);
  void *prim_setup = st->prim_setup;
  ASSERT_EQ(nuo_dft_split1d_commit_d(&nuo_dft_split1d_method_d, d), 0);
  EXPECT_EQ(d->method_private, st);
  EXPECT_EQ(st->prim_setup, prim_setup);
  nuo_dft_api_free(&d);

  L.fscale = 1.0 / 48;
  L.bscale = 1.0;
  d = committed<double>(L);
  st = static_cast<nuo_dft_split1d_state_d *>(d->method_private);
  EXPECT_EQ(st->code, 1);
  EXPECT_EQ(st->fwd_scale, 1.0);
  EXPECT_EQ(st->bwd_scale, 1.0);
  nuo_dft_api_free(&d);
}

// Interleaved storage, two batch entries, a sub-transform of a large-length
// plan and a length beyond 32 bits are not the one-dimensional method's.
TEST(SplitMethods, OneDimensionalDeclines) {
  nuo_dft_descriptor *d = nullptr;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&d, 64, nullptr), 0);
  d->rank = 1;
  d->length = 64;
  EXPECT_EQ(nuo_dft_split1d_commit_d(&nuo_dft_split1d_method_d, d), 100);
  d->complex_storage = NUO_DFT_REAL_REAL;
  d->path_flags = NUO_DFT_PATH_LARGE_CHILD;
  EXPECT_EQ(nuo_dft_split1d_commit_d(&nuo_dft_split1d_method_d, d), 100);
  d->path_flags = 0;
  EXPECT_EQ(nuo_dft_split1d_commit_s(&nuo_dft_split1d_method_s, d), 100);  // other precision
  EXPECT_EQ(nuo_dft_splitnd_commit(&nuo_dft_splitnd_method, d), 100);
  EXPECT_EQ(nuo_dft_splitbatch_commit(&nuo_dft_splitbatch_method, d), 100);
  // 2^32 + 64 would be a setup of length 64 with 32 bits.
  d->length = (int64_t{1} << 32) + 64;
  EXPECT_EQ(nuo_dft_split1d_commit_d(&nuo_dft_split1d_method_d, d), 100);
  d->length = int64_t{1} << 31;
  EXPECT_EQ(nuo_dft_split1d_commit_d(&nuo_dft_split1d_method_d, d), 100);
  EXPECT_EQ(d->owner_method, nullptr);
  EXPECT_EQ(d->method_private, nullptr);
  nuo_dft_free_descriptor(d);
}

// Lengths 3, 4, 5 (outermost first) with a batch of 2 in place: each child
// loops over the other dimensions and the batch, less merged entries.
//   child 0 (length 5): {4,5} {3,20} {2,60} merge into {24,5}: one-dimensional;
//   child 1 (length 4): {5,1} {3,20} {2,60} -> {5,1} {6,20}: batched, whose
//     child keeps {5,1} after the peeled {6,20};
//   child 2 (length 3): {5,1} {4,5} {2,60} -> {20,1} {2,60}: batched.
TEST(SplitMethods, ChildListsOfThreeDimensionsWithBatch) {
  Layout L;
  L.lengths = {3, 4, 5};
  L.count = 2;
  L.split = true;
  L.fscale = 0.5;
  nuo_dft_descriptor *d = committed<double>(L);
  ASSERT_EQ(d->owner_method, &nuo_dft_splitnd_method);
  const auto *st = static_cast<const nuo_dft_splitnd_state *>(d->method_private);
  ASSERT_EQ(st->count, 3);
  struct Want {
    int64_t n, stride;
    std::vector<nuo_dft_dim> batch;
    const nuo_dft_method_record *owner;
  };
  const Want want[3] = {
      {5, 1, {{24, 5, 5, 0, 0}}, &nuo_dft_split1d_method_d},
      {4, 5, {{5, 1, 1, 0, 0}, {6, 20, 20, 0, 0}}, &nuo_dft_splitbatch_method},
      {3, 20, {{20, 1, 1, 0, 0}, {2, 60, 60, 0, 0}}, &nuo_dft_splitbatch_method},
  };
  for (int k = 0; k < 3; ++k) {
    const nuo_dft_descriptor *c = st->children[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(c->length, want[k].n);
    EXPECT_EQ(c->first_input_stride, want[k].stride);
    EXPECT_EQ(c->placement, static_cast<uint32_t>(NUO_DFT_INPLACE));
    EXPECT_EQ(c->owner_method, want[k].owner);
    EXPECT_EQ(c->user_forward_scale, k == 0 ? 0.5 : 1.0);
    ASSERT_EQ(c->committed_batch.count, static_cast<int32_t>(want[k].batch.size()));
    for (size_t j = 0; j < want[k].batch.size(); ++j) {
      EXPECT_EQ(c->committed_batch.entries[j].n, want[k].batch[j].n);
      EXPECT_EQ(c->committed_batch.entries[j].in, want[k].batch[j].in);
      EXPECT_EQ(c->committed_batch.entries[j].out, want[k].batch[j].out);
    }
  }
  // The batched child peeled its last entry and left the rest to its own child.
  const auto *bs = static_cast<const nuo_dft_splitbatch_state *>(st->children[1]->method_private);
  EXPECT_EQ(bs->transforms, 6);
  EXPECT_EQ(bs->in_distance, 20);
  EXPECT_EQ(bs->child->owner_method, &nuo_dft_split1d_method_d);
  EXPECT_EQ(bs->child->committed_batch.count, 1);
  EXPECT_EQ(bs->child->committed_batch.entries[0].n, 5);

  // Committing again through the method keeps the same children.
  nuo_dft_descriptor *before[3] = {st->children[0], st->children[1], st->children[2]};
  ASSERT_EQ(nuo_dft_splitnd_commit(&nuo_dft_splitnd_method, d), 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(st->children[k], before[k]);
  nuo_dft_api_free(&d);
}

// Not in place, rank 2: child 0 reads the input, child 1 works in place on the
// output.
TEST(SplitMethods, ChildListsOfTwoDimensionsOutOfPlace) {
  Layout L;
  L.lengths = {6, 8};
  L.in_place = false;
  L.split = true;
  nuo_dft_descriptor *d = committed<float>(L);
  ASSERT_EQ(d->owner_method, &nuo_dft_splitnd_method);
  const auto *st = static_cast<const nuo_dft_splitnd_state *>(d->method_private);
  ASSERT_EQ(st->count, 2);
  const nuo_dft_descriptor *c0 = st->children[0], *c1 = st->children[1];
  EXPECT_EQ(c0->placement, static_cast<uint32_t>(NUO_DFT_NOT_INPLACE));
  EXPECT_EQ(c1->placement, static_cast<uint32_t>(NUO_DFT_INPLACE));
  EXPECT_EQ(c0->length, 8);
  EXPECT_EQ(c0->transform_count, 6);
  EXPECT_EQ(c0->input_distance, 8);
  EXPECT_EQ(c1->length, 6);
  EXPECT_EQ(c1->first_input_stride, 8);
  EXPECT_EQ(c1->transform_count, 8);
  EXPECT_EQ(c1->input_distance, 1);
  EXPECT_EQ(c0->owner_method, &nuo_dft_split1d_method_s);
  EXPECT_EQ(c1->owner_method, &nuo_dft_split1d_method_s);
  nuo_dft_api_free(&d);
}

}  // namespace

namespace {

// The one-dimensional lists' gate: unit strides reach the split method,
// strided rank-1 layouts and double length 4096 the commit methods' split
// road.
TEST(SplitMethods, OneDimensionalGate) {
  struct Case {
    std::vector<int64_t> is, os;
    bool in_place;
    bool taken;
    int64_t n;
  };
  for (const Case &c : {Case{{}, {}, true, true, 12}, Case{{}, {}, false, true, 12}, Case{{0, 3}, {}, true, false, 12},
                        Case{{}, {0, 2}, false, false, 12}, Case{{0, 2}, {}, false, false, 12},
                        Case{{}, {}, true, true, 2048}, Case{{}, {}, true, false, 4096},
                        Case{{}, {}, false, false, 4096}, Case{{}, {}, true, true, 8192}}) {
    Layout L;
    L.lengths = {c.n};
    L.is = c.is;
    L.os = c.os;
    L.in_place = c.in_place;
    L.split = true;
    nuo_dft_descriptor *d = committed<double>(L);
    EXPECT_EQ(d->owner_method == &nuo_dft_split1d_method_d, c.taken) << c.n;
    nuo_dft_api_free(&d);
  }
}

}  // namespace
