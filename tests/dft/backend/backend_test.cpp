// The primitives back-end through the public interface and the compute
// entries: length limits, allocation failures, the threaded-hook road, exact
// scale handling and split storage of rank two.
#include <gtest/gtest.h>
#include <omp.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dft/backend/backend.h"
#include "dft/methods/large.h"
#include "dft/methods/methods.h"
#include "dft/primitives/fft_primitives.h"
#include "nuo/nuo.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

namespace {

struct Handle {
  nuo_dft_handle h = nullptr;
  ~Handle() { nuo_dft_api_free(&h); }
};

TEST(DftBackend, LengthsBeyondThePrimitivesLimitGiveNine) {
  // One-dimensional lengths beyond the limits that split go to the
  // large-length transforms and unsplittable ones to Bluestein's method, both
  // only at unit stride: at stride 2 such lengths stay refused.
  struct Case {
    bool single;
    std::vector<int64_t> n;
    int64_t stride = 1;
  };
  const Case cases[] = {
      {false, {(int64_t{1} << 24) + 43}, 2},
      {true, {(int64_t{1} << 25) + 35}, 2},
      {false, {(int64_t{1} << 24) + 1, 4}},  // the outer dimension's init refuses
      {true, {3, (int64_t{1} << 25) + 3}},
  };
  for (const Case &c : cases) {
    Handle h;
    const nuo_dft_status st =
        c.n.size() == 1 ? (c.single ? nuo_dft_api_create_s_1d : nuo_dft_api_create_d_1d)(&h.h, NUO_DFT_COMPLEX, c.n[0])
                        : (c.single ? nuo_dft_api_create_s_md : nuo_dft_api_create_d_md)(&h.h, NUO_DFT_COMPLEX,
                                                                                          c.n.size(), c.n.data());
    ASSERT_EQ(st, 0);
    if (c.stride != 1) {
      const int64_t strides[2] = {0, c.stride};
      ASSERT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_INPUT_STRIDES, strides), 0);
      ASSERT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_OUTPUT_STRIDES, strides), 0);
    }
    EXPECT_EQ(nuo_dft_api_commit(h.h), 9) << c.n[0];
    int code = 0;
    nuo_dft_api_get_value(h.h, NUO_DFT_COMMIT_STATUS, &code);
    EXPECT_EQ(code, NUO_DFT_UNCOMMITTED);
  }
}

// The commit methods alone: the tests of their own work buffers and hooks.
const nuo_dft_method_record *const kCommitOnly[] = {&nuo_dft_method_c_d, nullptr};

// Every allocation of a commit made to fail in turn: status 1, the descriptor
// left uncommitted and refusing to compute, nothing left behind, and a later
// commit succeeds.
TEST(DftBackend, AllocationFailureDuringCommit) {
  NuoTestHooksReset restore;
  const std::vector<std::vector<int64_t>> shapes = {{3001}, {5, 7, 9}, {6, 100}};
  for (const auto &n : shapes) {
    for (bool split : {false, true}) {
      std::string what = split ? "split" : "interleaved";
      for (int64_t v : n) what += " " + std::to_string(v);
      nuo_test::Options strict;
      strict.strict = true;
      strict.bound = 200;
      // Split storage and single one-dimensional transforms have two roads
      // (the split or primitives methods, then the commit methods): the walk
      // goes on after a failing method, so the failure lasts from the skipped
      // allocations on and fails both.
      strict.fail = split || n.size() == 1 ? 1000000 : 1;
      const auto counts = nuo_test::refuse_each(
          what, {"commit"},
          [&](nuo_test::Refusal &r) {
            nuo_test::Outcome o(1);
            Handle h;
            EXPECT_EQ(n.size() == 1 ? nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, n[0])
                                    : nuo_dft_api_create_d_md(&h.h, NUO_DFT_COMPLEX, n.size(), n.data()),
                      0);
            if (split) nuo_dft_api_set_value(h.h, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL);
            o.status[0] = r.phase(0, [&] { return nuo_dft_api_commit(h.h); });
            if (o.status[0] != 0) {
              int code = 0;
              nuo_dft_api_get_value(h.h, NUO_DFT_COMMIT_STATUS, &code);
              EXPECT_EQ(code, NUO_DFT_UNCOMMITTED);
              std::vector<double> data(2 * 3001 * 2, 0.0);
              EXPECT_EQ(split ? nuo_dft_api_compute_forward(h.h, data.data(), data.data() + 3001)
                              : nuo_dft_api_compute_forward(h.h, data.data()),
                        3);
              EXPECT_EQ(nuo_dft_api_commit(h.h), 0);
            }
            return o;
          },
          strict);
      EXPECT_GT(counts[0], 0) << what;
    }
  }
}

// A compute call that cannot get its work buffer reports 1 before it touches
// any data.
TEST(DftBackend, AllocationFailureDuringCompute) {
  NuoTestHooksReset restore;
  for (int64_t count : {1, 3}) {
    Handle h;
    ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, 3001), 0);
    nuo_dft_api_set_value(h.h, NUO_DFT_NUMBER_OF_TRANSFORMS, count);
    nuo_dft_api_set_value(h.h, NUO_DFT_INPUT_DISTANCE, int64_t{3001});
    nuo_dft_api_set_value(h.h, NUO_DFT_OUTPUT_DISTANCE, int64_t{3001});
    h.h->method_list = kCommitOnly;
    ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
    ASSERT_GE(h.h->chain_work_bytes, 16384);  // the buffer comes from the allocator
    std::vector<double> data(2 * 3001 * count);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<double>(i % 17);
    const std::vector<double> before = data;
    nuo_test_alloc_fail(0, -1);
    EXPECT_EQ(nuo_dft_api_compute_forward(h.h, data.data()), 1);
    nuo_test_alloc_reset();
    EXPECT_EQ(data, before);
    EXPECT_EQ(nuo_dft_api_compute_forward(h.h, data.data()), 0);
  }
}

int g_hook_calls = 0;
int32_t counting_hook(void *, void *, nuo_dft_descriptor *, void *) {
  ++g_hook_calls;
  return 7;
}

// A threaded single-transform hook without a large-length plan does not make
// the entry fail: the transform is computed on the parallel road.
TEST(DftBackend, HookWithoutLargePlanStillComputes) {
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, 8), 0);
  h.h->method_list = kCommitOnly;
  ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
  nuo_dft_descriptor *d = h.h;
  d->threads = 2;
  d->path_flags &= static_cast<uint8_t>(~(NUO_DFT_PATH_SHORTCUT_1D | NUO_DFT_PATH_SHORTCUT_2D));
  d->whole_forward_d = counting_hook;
  g_hook_calls = 0;
  double x[16] = {1, 0};  // unit impulse: the spectrum is all ones
  ASSERT_EQ(nuo_dft_api_compute_forward(h.h, x), 0);
  EXPECT_EQ(g_hook_calls, 0);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(x[2 * k], 1.0);
    EXPECT_EQ(x[2 * k + 1], 0.0);
  }
  // With a large plan the hook takes the call and its status is the result.
  int plan = 0;
  d->large_plan = reinterpret_cast<nuo_dft_large_plan *>(&plan);
  EXPECT_EQ(nuo_dft_api_compute_forward(h.h, x), 7);
  EXPECT_EQ(g_hook_calls, 1);
  d->large_plan = nullptr;
  d->whole_forward_d = nullptr;
}

// Scale exactly 1 leaves the primitives' output untouched; one unit in the
// last place above 1 scales it.
TEST(DftBackend, ScaleOneIsNotApplied) {
  const int n = 96;
  std::vector<double> x(2 * n), direct(2 * n);
  for (int i = 0; i < 2 * n; ++i) x[i] = std::sin(0.37 * i) / 3.0;
  void *setup = nullptr;
  ASSERT_EQ(nuo_zrt_dft_init_c_d(&setup, n, 8, 0, 0), 0);
  int32_t wb = 0;
  nuo_zrt_dft_bufsize_c_d(setup, &wb);
  std::vector<char> work(static_cast<size_t>(wb) + 64);
  ASSERT_EQ(nuo_zrt_dft_fwd_c_d(x.data(), direct.data(), setup, work.data()), 0);
  nuo_zrt_dft_free_c_d(setup);
  for (double scale : {1.0, std::nextafter(1.0, 2.0)}) {
    Handle h;
    ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, n), 0);
    nuo_dft_api_set_value(h.h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
    nuo_dft_api_set_value(h.h, NUO_DFT_FORWARD_SCALE, scale);
    ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
    std::vector<double> y(2 * n);
    ASSERT_EQ(nuo_dft_api_compute_forward(h.h, x.data(), y.data()), 0);
    for (int i = 0; i < 2 * n; ++i) EXPECT_EQ(y[i], direct[i] * scale) << i;
  }
}

// Split storage of rank two commits through the split multi-dimensional
// method: constant data transform exactly into the zero frequency. The
// commit methods' own serial body still refuses split storage of rank two
// with 6 and leaves the data alone when a list offers it nothing else.
TEST(DftBackend, SplitStorageOfRankTwo) {
  const int64_t n[2] = {4, 6};
  std::vector<double> want_re(24, 0.0), want_im(24, 0.0);
  want_re[0] = 24.0;
  want_im[0] = 48.0;
  for (int64_t threads : {1, 3}) {
    Handle h;
    ASSERT_EQ(nuo_dft_api_create_d_md(&h.h, NUO_DFT_COMPLEX, 2, n), 0);
    nuo_dft_api_set_value(h.h, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL);
    nuo_dft_api_set_value(h.h, NUO_DFT_THREAD_LIMIT, threads);
    ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
    std::vector<double> re(24, 1.0), im(24, 2.0);
    EXPECT_EQ(nuo_dft_api_compute_forward(h.h, re.data(), im.data()), 0);
    EXPECT_EQ(re, want_re);
    EXPECT_EQ(im, want_im);
  }
  for (bool single : {false, true}) {
    Handle s;
    ASSERT_EQ(single ? nuo_dft_api_create_s_md(&s.h, NUO_DFT_COMPLEX, 2, n)
                     : nuo_dft_api_create_d_md(&s.h, NUO_DFT_COMPLEX, 2, n),
              0);
    nuo_dft_api_set_value(s.h, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL);
    static const nuo_dft_method_record *const only_d[] = {&nuo_dft_method_c_d2, nullptr};
    static const nuo_dft_method_record *const only_s[] = {&nuo_dft_method_c_s2, nullptr};
    s.h->method_list = single ? only_s : only_d;
    ASSERT_EQ(nuo_dft_api_commit(s.h), 0);
    std::vector<float> ref(24, 1.0f), imf(24, 2.0f);
    std::vector<double> red(24, 1.0), imd(24, 2.0);
    if (single) {
      EXPECT_EQ(nuo_dft_api_compute_forward(s.h, ref.data(), imf.data()), 6);
      EXPECT_EQ(ref, std::vector<float>(24, 1.0f));
      EXPECT_EQ(imf, std::vector<float>(24, 2.0f));
    } else {
      EXPECT_EQ(nuo_dft_api_compute_forward(s.h, red.data(), imd.data()), 6);
      EXPECT_EQ(red, std::vector<double>(24, 1.0));
      EXPECT_EQ(imd, std::vector<double>(24, 2.0));
    }
  }
}

// The one-dimensional complex commit members never decline: given a batch
// list of two entries they commit (their compute runs the batch of the first
// entry). The lists reach them through gates that decline such a list, so
// that only the split batched method, which runs every entry, takes it: a
// list without that method commits it nowhere.
int32_t decline_all(const nuo_dft_method_record *, nuo_dft_descriptor *) { return 100; }
const nuo_dft_method_record kDecliner = {decline_all, nullptr};
const nuo_dft_method_record *const kOnlyDecliner[] = {&kDecliner, nullptr};

// A rank-1 descriptor of length 16 whose committed batch list holds
// {2 transforms, distance 16} inside {3, distance 64}, flattened as a
// recommit does.
void two_batch_entries(nuo_dft_descriptor **d, bool single, bool split) {
  ASSERT_EQ(single ? nuo_dft_create_s_c_1d(d, 16, nullptr) : nuo_dft_create_d_c_1d(d, 16, nullptr), 0);
  if (split) {
    ASSERT_EQ(nuo_dft_set_config(*d, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL), 0);
  }
  (*d)->method_list = kOnlyDecliner;
  ASSERT_EQ(nuo_dft_commit(*d), 3);  // fills the fields the members read
  ASSERT_EQ(nuo_dft_dims_alloc(&(*d)->committed_batch, 2, nullptr), 0);
  (*d)->committed_batch.entries[0] = nuo_dft_dim{2, 16, 16, 0, 0};
  (*d)->committed_batch.entries[1] = nuo_dft_dim{3, 64, 64, 0, 0};
  ASSERT_EQ(nuo_dft_recommit(*d), 3);
  ASSERT_EQ((*d)->transform_count, 2);
}

TEST(DftBackend, MembersNeverDeclineAndTheirGatesKeepSeveralBatchEntries) {
  struct Member {
    const char *name;
    bool single;
    int32_t (*commit)(nuo_dft_descriptor *);
    const nuo_dft_method_record *record, *gate;
  } members[] = {
      {"c_d", false, nuo_dft_commit1d_c_d, &nuo_dft_method_c_d, &nuo_dft_method_c_d_gate},
      {"c_d2", false, nuo_dft_commit1d_c_d2, &nuo_dft_method_c_d2, &nuo_dft_method_c_d2_gate},
      {"c_s", true, nuo_dft_commit1d_c_s, &nuo_dft_method_c_s, &nuo_dft_method_c_s_gate},
      {"c_s2", true, nuo_dft_commit1d_c_s2, &nuo_dft_method_c_s2, &nuo_dft_method_c_s2_gate},
  };
  for (const Member &m : members) {
    for (const bool split : {false, true}) {
      SCOPED_TRACE(::testing::Message() << m.name << (split ? " split" : " interleaved"));
      Handle h;
      two_batch_entries(&h.h, m.single, split);
      if (HasFatalFailure()) return;
      // The member, called directly and through its record.
      EXPECT_EQ(m.commit(h.h), 0);
      EXPECT_EQ(h.h->status, static_cast<uint32_t>(NUO_DFT_COMMITTED));
      EXPECT_NE(h.h->compute_forward, nullptr);
      nuo_dft_uncommit(h.h);
      EXPECT_EQ(m.record->commit(m.record, h.h), 0);
      nuo_dft_uncommit(h.h);
      // Its gate declines the list and leaves the descriptor uncommitted.
      EXPECT_EQ(m.gate->commit(m.gate, h.h), 100);
      EXPECT_EQ(h.h->status, static_cast<uint32_t>(NUO_DFT_UNCOMMITTED));
      EXPECT_EQ(h.h->compute_forward, nullptr);
    }
  }
  // Every complex list without the split batched method commits such a list
  // of split storage nowhere.
  const nuo_dft_method_record *const *lists[] = {nuo_dft_methods_d_c_1d, nuo_dft_methods_d_c_nd,
                                                 nuo_dft_methods_s_c_1d, nuo_dft_methods_s_c_nd};
  for (const nuo_dft_method_record *const *list : lists) {
    const bool single = list == nuo_dft_methods_s_c_1d || list == nuo_dft_methods_s_c_nd;
    std::vector<const nuo_dft_method_record *> others;
    for (const nuo_dft_method_record *const *m = list; *m != nullptr; ++m)
      if (*m != &nuo_dft_splitbatch_method) others.push_back(*m);
    others.push_back(nullptr);
    Handle h;
    two_batch_entries(&h.h, single, true);
    if (HasFatalFailure()) return;
    h.h->method_list = others.data();
    EXPECT_NE(nuo_dft_recommit(h.h), 0);
    EXPECT_EQ(h.h->status, static_cast<uint32_t>(NUO_DFT_UNCOMMITTED));
    // With it, the list commits it to the method that runs every entry.
    h.h->method_list = list;
    ASSERT_EQ(nuo_dft_recommit(h.h), 0);
    EXPECT_EQ(h.h->owner_method, &nuo_dft_splitbatch_method);
  }
}

// The compute entries share a batch among the descriptor's threads in one
// region; called from inside a parallel region (an application thread's
// call) they run the whole batch on the calling thread with no region of
// their own, with the same bits.
TEST(DftBackend, CallsFromInsideARegionOpenNone) {
  NuoTestHooksReset reset;
  const int64_t n = 64, m = 8;
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, n), 0);
  nuo_dft_api_set_value(h.h, NUO_DFT_NUMBER_OF_TRANSFORMS, m);
  nuo_dft_api_set_value(h.h, NUO_DFT_INPUT_DISTANCE, n);
  nuo_dft_api_set_value(h.h, NUO_DFT_OUTPUT_DISTANCE, n);
  nuo_dft_api_set_value(h.h, NUO_DFT_THREAD_LIMIT, int64_t{2});
  h.h->method_list = kCommitOnly;
  ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
  ASSERT_EQ(h.h->threads, 2);
  std::vector<double> x(static_cast<size_t>(2 * n * m));
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.37 * static_cast<double>(i));
  std::vector<double> want = x;
  nuo_test_parallel_regions(1);
  ASSERT_EQ(nuo_dft_api_compute_forward(h.h, want.data()), 0);
  EXPECT_EQ(nuo_test_parallel_regions(1), 1);
  std::vector<std::vector<double>> got(2, x);
  std::atomic<int> failed{0};
#pragma omp parallel num_threads(2)
  {
    if (nuo_dft_api_compute_forward(h.h, got[static_cast<size_t>(omp_get_thread_num())].data()) != 0) ++failed;
  }
  EXPECT_EQ(failed.load(), 0);
  EXPECT_EQ(nuo_test_parallel_regions(1), 0);
  for (const auto &g : got) EXPECT_EQ(std::memcmp(g.data(), want.data(), want.size() * sizeof(double)), 0);
}

// The stack work area serves buffers below 16 KiB: a commit whose largest
// work is below that computes without any allocation.
TEST(DftBackend, SmallWorkNeedsNoAllocation) {
  NuoTestHooksReset restore;
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, 100), 0);
  h.h->method_list = kCommitOnly;
  ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
  ASSERT_GT(h.h->chain_work_bytes, 0);
  ASSERT_LT(h.h->chain_work_bytes, 16384);
  std::vector<double> x(200, 0.5);
  nuo_test_alloc_fail(0, -1);
  EXPECT_EQ(nuo_dft_api_compute_forward(h.h, x.data()), 0);
  nuo_test_alloc_reset();
  EXPECT_EQ(x[0], 50.0);
}

// Each commit method records committed state in every dimension record.
TEST(DftBackend, EveryDimensionRecordIsCommitted) {
  const int64_t n[3] = {3, 5, 7};
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_s_md(&h.h, NUO_DFT_COMPLEX, 3, n), 0);
  ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
  int records = 0;
  int64_t largest = 0;
  for (nuo_dft_descriptor *r = h.h; r != nullptr; r = r->next_record, ++records) {
    EXPECT_EQ(r->status, static_cast<uint32_t>(NUO_DFT_COMMITTED));
    EXPECT_EQ(r->dimension_index, records);
    EXPECT_NE(r->complex_forward_s, nullptr);
    EXPECT_NE(r->spec_complex_s, nullptr);
    largest = std::max(largest, r->work_bytes);
  }
  EXPECT_EQ(records, 3);
  EXPECT_EQ(h.h->chain_work_bytes, largest);
  EXPECT_EQ(h.h->compute_forward, nuo_dft_zrt_entry_cm_ip);
}

}  // namespace

namespace {

int g_plans_created = 0;
int64_t fake_bytes(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t *bytes) {
  *bytes = 4096;
  return 0;
}
int32_t planner_status = 7;
int64_t fake_create(void **plan, int64_t, int64_t, int64_t, int64_t, int64_t) {
  ++g_plans_created;
  *plan = nullptr;
  return planner_status;
}

// Registers a fake batched planner for the duration of a test, in place of
// the engine's.
struct FakePlanner {
  nuo_dft_later_roads saved = nuo_dft_roads;
  FakePlanner() {
    nuo_dft_roads.plan_bytes_z = nuo_dft_roads.plan_bytes_z_b = fake_bytes;
    nuo_dft_roads.plan_create_z = nuo_dft_roads.plan_create_z_b = fake_create;
    g_plans_created = 0;
  }
  ~FakePlanner() { nuo_dft_roads = saved; }
};

// Mid-size lengths of adjacent batches ask the batched planner; a length it
// does not serve (7) falls back to the primitives, any other failure is the
// commit's result.
TEST(DftBackend, BatchedPlannerDeclinesToThePrimitives) {
  FakePlanner fake;
  for (int32_t planner : {7, 1}) {
    planner_status = planner;
    Handle h;
    ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, 100), 0);
    nuo_dft_api_set_value(h.h, NUO_DFT_NUMBER_OF_TRANSFORMS, int64_t{4});
    nuo_dft_api_set_value(h.h, NUO_DFT_INPUT_DISTANCE, int64_t{100});
    nuo_dft_api_set_value(h.h, NUO_DFT_OUTPUT_DISTANCE, int64_t{100});
    g_plans_created = 0;
    const nuo_dft_status st = nuo_dft_api_commit(h.h);
    EXPECT_EQ(g_plans_created, 1);
    EXPECT_EQ(h.h->owner_method, nullptr);
    EXPECT_EQ(h.h->method_private, nullptr);
    if (planner == 7) {
      ASSERT_EQ(st, 0);
      std::vector<double> x(800, 0.0);
      x[0] = 1.0;  // impulse in the first transform
      ASSERT_EQ(nuo_dft_api_compute_forward(h.h, x.data()), 0);
      EXPECT_EQ(x[2 * 57], 1.0);
      EXPECT_EQ(x[200], 0.0);
    } else {
      EXPECT_EQ(st, 1);
    }
  }
  // Lengths outside 65 .. 256 never ask the planner.
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, 300), 0);
  nuo_dft_api_set_value(h.h, NUO_DFT_NUMBER_OF_TRANSFORMS, int64_t{4});
  nuo_dft_api_set_value(h.h, NUO_DFT_INPUT_DISTANCE, int64_t{300});
  nuo_dft_api_set_value(h.h, NUO_DFT_OUTPUT_DISTANCE, int64_t{300});
  g_plans_created = 0;
  EXPECT_EQ(nuo_dft_api_commit(h.h), 0);
  EXPECT_EQ(g_plans_created, 0);
}

// A long length with the workspace setting that asks for it takes the
// large-length road without a work matrix.
TEST(DftBackend, LargeLengthRoadServesWorkspaceAvoid) {
  const int64_t n = int64_t{1} << 17;
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, n), 0);
  nuo_dft_api_set_value(h.h, NUO_DFT_WORKSPACE, NUO_DFT_WORKSPACE_AVOID);
  ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
  EXPECT_NE(h.h->path_flags & NUO_DFT_PATH_LARGE_SINGLE, 0);
  ASSERT_NE(h.h->large_plan, nullptr);
  EXPECT_EQ(h.h->large_plan->mode, 1);
  std::vector<double> x(2 * n, 0.0);
  x[2] = 1.0;  // impulse at index 1: bin k holds e^{-2 pi i k / n}
  ASSERT_EQ(nuo_dft_api_compute_forward(h.h, x.data()), 0);
  for (int64_t k : {int64_t{0}, int64_t{1}, n / 4, n - 1}) {
    const double a = -2.0 * 3.14159265358979323846 * static_cast<double>(k) / static_cast<double>(n);
    EXPECT_NEAR(x[2 * k], std::cos(a), 1e-12);
    EXPECT_NEAR(x[2 * k + 1], std::sin(a), 1e-12);
  }
}

}  // namespace
