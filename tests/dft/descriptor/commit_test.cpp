// The commit: committed lists, flattened fields, the real in-place check, the
// method walk with its statuses, and the diagnosis when every method declines.
#include <gtest/gtest.h>

#include <string>

#include "dft/descriptor/descriptor.h"
#include "fake_methods.h"
#include "service/test_hooks.h"

namespace {

using namespace dft_test;

TEST(DftCommit, EmptyOrMissingListIsAFailureNotSuccess) {
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, 64, nullptr), 0);
  d->method_list = kEmptyList;
  EXPECT_EQ(nuo_dft_commit(d.d), 3);
  EXPECT_EQ(d->status, 31u);
  EXPECT_EQ(d->compute_forward, nullptr);
  d->method_list = nullptr;
  EXPECT_EQ(nuo_dft_commit(d.d), 3);
  EXPECT_EQ(nuo_dft_commit(nullptr), 3);
}

TEST(DftCommit, AcceptingMethodCommitsAndFlattens) {
  reset_counters();
  const int64_t lengths[2] = {8, 3};
  Desc d;
  ASSERT_EQ(nuo_dft_create_s_c_nd(&d.d, 2, lengths, nullptr), 0);
  d->method_list = kAcceptList;
  d->user_forward_scale = 0.1;
  d->user_backward_scale = 1.0 / 3.0;
  d->thread_limit = 3;
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  EXPECT_EQ(g_accept_calls, 1);
  EXPECT_EQ(d->status, 30u);
  EXPECT_EQ(d->rank, 2);
  EXPECT_EQ(d->length, 8);
  EXPECT_EQ(d->first_input_stride, 1);
  EXPECT_EQ(d->first_output_stride, 1);
  EXPECT_EQ(d->transform_count, 1);
  EXPECT_EQ(d->forward_scale, 0.1);
  EXPECT_EQ(d->committed_backward_scale, 1.0 / 3.0);
  EXPECT_EQ(d->forward_scale_f, 0.1f);
  EXPECT_EQ(d->backward_scale_f, static_cast<float>(1.0 / 3.0));
  EXPECT_EQ(d->threads, 3);
  EXPECT_EQ(d->service_value, nuo_dft_services.heuristics());
  EXPECT_EQ(d->length_log2, 3);
  EXPECT_EQ(d->conjugate_even_length, 5);
  EXPECT_EQ(d->element_count, 24);
  EXPECT_EQ(d->half_spectrum_count, 15);
  EXPECT_EQ(d->work_length_bound, 8);
  // Limit 0: the service's default thread count.
  d->thread_limit = 0;
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  EXPECT_EQ(d->threads, nuo_dft_services.thread_count());
}

TEST(DftCommit, ComplexInPlaceIgnoresTheOutputLayout) {
  const int64_t lengths[2] = {4, 5};
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_nd(&d.d, 2, lengths, nullptr), 0);
  d->method_list = kAcceptList;
  const int64_t out[3] = {7, 3, 30};
  nuo_dft_set_output_strides(d.d, out);
  nuo_dft_set_output_distance(d.d, 1000);
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  for (int i = 0; i < d->committed_dims.count; ++i)
    EXPECT_EQ(d->committed_dims.entries[i].out, d->committed_dims.entries[i].in) << i;
  EXPECT_EQ(d->first_output_stride, 1);
  EXPECT_EQ(d->output_distance, d->input_distance);
  // Not in place keeps the output layout.
  nuo_dft_set_config(d.d, 11, 44);
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  EXPECT_EQ(d->first_output_stride, 3);
}

TEST(DftCommit, UnitLengthsDropForComplexOnly) {
  const int64_t lengths[3] = {1, 64, 1};
  Desc c, r;
  ASSERT_EQ(nuo_dft_create_d_c_nd(&c.d, 3, lengths, nullptr), 0);
  ASSERT_EQ(nuo_dft_create_d_r_nd(&r.d, 3, lengths, nullptr), 0);
  c->method_list = kAcceptList;
  r->method_list = kAcceptList;
  ASSERT_EQ(nuo_dft_commit(c.d), 0);
  ASSERT_EQ(nuo_dft_commit(r.d), 0);
  EXPECT_EQ(c->rank, 1);
  EXPECT_EQ(c->length, 64);
  EXPECT_EQ(r->rank, 3);
  EXPECT_EQ(r->length, 1);
}

TEST(DftCommit, ContiguousBatchEntriesMerge) {
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, 100, nullptr), 0);
  d->method_list = kAcceptList;
  ASSERT_EQ(nuo_dft_dims_alloc(&d->batch, 2, nullptr), 0);
  d->batch.entries[0] = nuo_dft_dim{3, 400, 400, 0, 0};  // given outer first: the sort orders them
  d->batch.entries[1] = nuo_dft_dim{4, 100, 100, 0, 0};
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  ASSERT_EQ(d->committed_batch.count, 1);
  EXPECT_EQ(d->committed_batch.entries[0].n, 12);
  EXPECT_EQ(d->transform_count, 12);
  EXPECT_EQ(d->input_distance, 100);
  EXPECT_EQ(d->output_distance, 100);
}

TEST(DftCommit, RealInPlaceComplexStorageLayoutCheck) {
  reset_counters();
  const int64_t lengths[2] = {10, 4};
  struct Case {
    int64_t in_offset, out_offset, in_stride1, out_stride1, count, in_dist, out_dist;
    int32_t status;
  } cases[] = {
      {0, 0, 6, 12, 1, 0, 0, 0},     // complex side up: doubled strides on the output
      {0, 0, 12, 6, 1, 0, 0, 0},     // the other direction
      {1, 3, 12, 6, 1, 0, 0, 3},     // offsets fit neither direction
      {2, 1, 12, 6, 1, 0, 0, 0},
      {0, 0, 12, 6, 2, 48, 24, 0},   // distances follow the same direction
      {0, 0, 12, 6, 2, 24, 48, 3},   // ... or fail
      {0, 0, 12, 12, 1, 0, 0, 3},    // equal strides beyond the first dimension
  };
  for (const auto &c : cases) {
    Desc d;
    ASSERT_EQ(nuo_dft_create_d_r_nd(&d.d, 2, lengths, nullptr), 0);
    d->method_list = kAcceptList;
    nuo_dft_set_config(d.d, 10, 39);
    const int64_t in[3] = {c.in_offset, 1, c.in_stride1};
    const int64_t out[3] = {c.out_offset, 1, c.out_stride1};
    nuo_dft_set_input_strides(d.d, in);
    nuo_dft_set_output_strides(d.d, out);
    nuo_dft_set_transform_count(d.d, c.count);
    nuo_dft_set_input_distance(d.d, c.in_dist);
    nuo_dft_set_output_distance(d.d, c.out_dist);
    g_accept_calls = 0;
    EXPECT_EQ(nuo_dft_commit(d.d), c.status) << c.in_offset << " " << c.in_stride1 << " " << c.count;
    EXPECT_EQ(g_accept_calls, c.status == 0 ? 1 : 0);
  }
  // Packed storage 40 is not checked.
  Desc p;
  ASSERT_EQ(nuo_dft_create_d_r_1d(&p.d, 10, nullptr), 0);
  p->method_list = kAcceptList;
  const int64_t in[2] = {1, 1}, out[2] = {3, 1};
  nuo_dft_set_input_strides(p.d, in);
  nuo_dft_set_output_strides(p.d, out);
  EXPECT_EQ(nuo_dft_commit(p.d), 0);
}

TEST(DftCommit, DiagnosisWhenEveryMethodDeclines) {
  reset_counters();
  struct Case { int64_t n; int64_t in_stride; int32_t status; } cases[] = {
      {int64_t{1} << 26, 2, 3},       {int64_t{1} << 27, 2, 9}, {(int64_t{1} << 24) + 2, 2, 9},
      {int64_t{1} << 24, 2, 3},       {int64_t{1} << 27, 1, 3}, {(int64_t{1} << 24) + 2, 1, 3},
  };
  for (const auto &c : cases) {
    Desc d;
    ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, c.n, nullptr), 0);
    d->method_list = kDeclineList;
    const int64_t in[2] = {0, c.in_stride}, out[2] = {0, 2};
    nuo_dft_set_input_strides(d.d, in);
    nuo_dft_set_output_strides(d.d, out);
    nuo_dft_set_config(d.d, 11, 44);
    EXPECT_EQ(nuo_dft_commit(d.d), c.status) << c.n << " stride " << c.in_stride;
    EXPECT_EQ(d->status, 31u);
  }
  // Single precision and rank above 1 always give 3.
  Desc s;
  ASSERT_EQ(nuo_dft_create_s_c_1d(&s.d, int64_t{1} << 27, nullptr), 0);
  s->method_list = kDeclineList;
  const int64_t in[2] = {0, 2};
  nuo_dft_set_input_strides(s.d, in);
  nuo_dft_set_output_strides(s.d, in);
  EXPECT_EQ(nuo_dft_commit(s.d), 3);
  const int64_t lengths[2] = {3, 5};
  Desc m;
  ASSERT_EQ(nuo_dft_create_d_c_nd(&m.d, 2, lengths, nullptr), 0);
  m->method_list = kDeclineList;
  EXPECT_EQ(nuo_dft_commit(m.d), 3);
}

TEST(DftCommit, OnlyTheLastMethodsStatusCounts) {
  reset_counters();
  struct Case {
    const nuo_dft_method_record *list[4];
    int32_t status;
    int accepts;
  } cases[] = {
      {{&kFail1, &kDecline, nullptr}, 1, 0},           // a memory failure is reported as memory
      {{&kDecline, &kFail7, nullptr}, 7, 0},           // last fails with 7
      {{&kFail1, &kFail7, nullptr}, 1, 0},
      {{&kFail7, &kDecline, nullptr}, 9, 0},           // failure then decline: the diagnosis
      {{&kFail1, &kAccept, nullptr}, 0, 1},            // a later method takes it
      {{&kAccept, &kFail7, nullptr}, 0, 1},            // the first acceptance ends the walk
      {{&kLiar, nullptr}, 7, 0},                       // acceptance without compute functions
      {{&kLiar, &kAccept, nullptr}, 0, 1},
  };
  for (const auto &c : cases) {
    Desc d;
    ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, (int64_t{1} << 24) + 2, nullptr), 0);
    const int64_t s[2] = {0, 2};
    nuo_dft_set_input_strides(d.d, s);
    nuo_dft_set_output_strides(d.d, s);
    d->method_list = c.list;
    g_accept_calls = 0;
    EXPECT_EQ(nuo_dft_commit(d.d), c.status);
    EXPECT_EQ(g_accept_calls, c.accepts);
    EXPECT_EQ(d->status, c.status == 0 ? 30u : 31u);
  }
}

// The walk's rule when no method accepts. A method that failed for memory
// makes the commit return 1, whatever the later methods return; without such
// a failure the last status counts and a decline leads to the diagnosis. Each
// list runs on two descriptors: a double length beyond the limits at stride 2
// (diagnosis 9) and a rank-2 one (diagnosis "no method", 3, which an earlier
// failure replaces).
TEST(DftCommit, AMemoryFailureIsReportedWhateverFollows) {
  reset_counters();
  struct Case {
    const nuo_dft_method_record *list[4];
    int32_t beyond_limits, rank2;
  } cases[] = {
      {{&kFail1, &kDecline, nullptr}, 1, 1},
      {{&kFail1, &kFail6, nullptr}, 1, 1},
      {{&kFail1, &kFail9, nullptr}, 1, 1},
      {{&kFail1, &kFail7, nullptr}, 1, 1},
      {{&kFail7, &kFail1, nullptr}, 1, 1},            // the memory failure need not be the first
      {{&kDecline, &kFail1, &kDecline, nullptr}, 1, 1},
      {{&kFail1, &kFail7, &kDecline, nullptr}, 1, 1},
      {{&kFail1, &kAccept, nullptr}, 0, 0},           // a later method that accepts still commits
      {{&kFail7, nullptr}, 7, 7},
      {{&kFail7, &kDecline, nullptr}, 9, 7},          // the diagnosis
      {{&kFail6, &kDecline, nullptr}, 9, 6},
      {{&kFail9, &kFail6, nullptr}, 6, 6},            // the last status counts
      {{&kDecline, &kDecline, nullptr}, 9, 3},        // the diagnosis
  };
  for (const auto &c : cases) {
    for (const bool rank2 : {false, true}) {
      Desc d;
      if (rank2) {
        const int64_t lengths[2] = {3, 5};
        ASSERT_EQ(nuo_dft_create_d_c_nd(&d.d, 2, lengths, nullptr), 0);
      } else {
        ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, (int64_t{1} << 24) + 2, nullptr), 0);
        const int64_t s[2] = {0, 2};
        nuo_dft_set_input_strides(d.d, s);
        nuo_dft_set_output_strides(d.d, s);
      }
      d->method_list = c.list;
      const int32_t want = rank2 ? c.rank2 : c.beyond_limits;
      std::string names;
      for (const nuo_dft_method_record *const *m = c.list; *m != nullptr; ++m)
        names += *m == &kDecline  ? " decline"
                 : *m == &kAccept ? " accept"
                 : *m == &kFail1  ? " fail 1"
                 : *m == &kFail6  ? " fail 6"
                 : *m == &kFail7  ? " fail 7"
                                  : " fail 9";
      EXPECT_EQ(nuo_dft_commit(d.d), want) << names << (rank2 ? ", rank 2" : ", beyond the limits");
      EXPECT_EQ(d->status, want == 0 ? 30u : 31u) << names;
    }
  }
}

// When the later methods only decline, a failure is reported rather than the
// diagnosis's "no method" (3): a method did take the configuration up. A
// length beyond the limits stays 9 (above). The method after a failure finds
// the thread count the commit chose, not one the failed method lowered.
TEST(DftCommit, AFailureThenDeclinesIsReported) {
  reset_counters();
  struct Case {
    const nuo_dft_method_record *list[4];
    int32_t status;
  } cases[] = {
      {{&kFail1, &kDecline, nullptr}, 1},
      {{&kDecline, &kFail7, &kDecline, nullptr}, 7},
      {{&kFail1, &kFail7, &kDecline, nullptr}, 1},  // the first failure
      {{&kDecline, &kDecline, nullptr}, 3},
  };
  const int64_t lengths[2] = {3, 5};
  for (const auto &c : cases) {
    Desc d;
    ASSERT_EQ(nuo_dft_create_d_c_nd(&d.d, 2, lengths, nullptr), 0);
    d->method_list = c.list;
    EXPECT_EQ(nuo_dft_commit(d.d), c.status);
    EXPECT_EQ(d->status, 31u);
  }
  static const nuo_dft_method_record *const lowering[] = {&kFail1Lowering, &kAccept, nullptr};
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_nd(&d.d, 2, lengths, nullptr), 0);
  d->method_list = lowering;
  d->thread_limit = 4;
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  EXPECT_EQ(g_accept_threads, 4);
  EXPECT_EQ(d->threads, 4);
}

TEST(DftCommit, FailedRecommitLeavesNoStaleComputeFunctions) {
  reset_counters();
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, 16, nullptr), 0);
  d->method_list = kAcceptList;
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  nuo_dft_set_transform_count(d.d, 5);  // takes effect at the next commit
  d->method_list = kDeclineList;
  EXPECT_NE(nuo_dft_commit(d.d), 0);
  EXPECT_EQ(d->status, 31u);
  EXPECT_EQ(d->compute_forward, nullptr);
  EXPECT_EQ(g_release_calls, 1);
}

TEST(DftCommit, RecommitFlattensTheCommittedListsAsTheyStand) {
  Desc d;
  const int64_t lengths[2] = {8, 8};
  ASSERT_EQ(nuo_dft_create_d_c_nd(&d.d, 2, lengths, nullptr), 0);
  d->method_list = kAcceptList;
  d->committed_batch.entries[0] = nuo_dft_dim{6, 64, 64, 0, 0};
  d->committed_dims.entries[0].n = 4;
  ASSERT_EQ(nuo_dft_recommit(d.d), 0);
  EXPECT_EQ(d->length, 4);
  EXPECT_EQ(d->transform_count, 6);
  EXPECT_EQ(d->input_distance, 64);
  EXPECT_EQ(d->batch.entries[0].n, 1);  // the user lists are not read
}

TEST(DftCommit, CommitMemoryFailureGivesOne) {
  NuoTestHooksReset reset;
  const int64_t lengths[2] = {8, 8};
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_nd(&d.d, 2, lengths, nullptr), 0);
  d->method_list = kAcceptList;
  ASSERT_EQ(nuo_dft_dims_alloc(&d->dims, 3, nullptr), 0);  // more entries than the committed list holds
  d->dims.entries[0] = nuo_dft_dim{2, 1, 1, 0, 0};
  d->dims.entries[1] = nuo_dft_dim{3, 2, 2, 0, 0};
  d->dims.entries[2] = nuo_dft_dim{4, 6, 6, 0, 0};
  nuo_test_alloc_fail(0, 1);
  EXPECT_EQ(nuo_dft_commit(d.d), 1);
  EXPECT_EQ(d->status, 31u);
}

TEST(DftCommit, DimensionChainCarriesTheConfiguration) {
  const int64_t lengths[3] = {4, 6, 16};
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_r_nd(&d.d, 3, lengths, nullptr), 0);
  d->method_list = kAcceptList;
  nuo_dft_set_config(d.d, 11, 44);
  nuo_dft_set_transform_count(d.d, 2);
  nuo_dft_set_input_distance(d.d, 384);
  d->option_bits = 16;
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  ASSERT_EQ(nuo_dft_build_chain(d.d), 0);
  ASSERT_EQ(nuo_dft_build_chain(d.d), 0);  // a second build replaces the first chain
  const nuo_dft_descriptor *r = d->next_record;
  const int64_t strides[3] = {1, 4, 24};
  for (int k = 1; k < 3; ++k) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->dimension_index, k);
    EXPECT_EQ(r->length, lengths[k]);
    EXPECT_EQ(r->first_input_stride, strides[k]);
    EXPECT_EQ(r->length_log2, k == 1 ? 2 : 4);
    EXPECT_EQ(r->placement, 44u);
    EXPECT_EQ(r->domain, 33u);
    EXPECT_EQ(r->transform_count, 2);
    EXPECT_EQ(r->input_distance, 384);
    EXPECT_EQ(r->option_bits, 16u);
    r = r->next_record;
  }
  EXPECT_EQ(r, nullptr);
  nuo_dft_uncommit(d.d);  // releases the chain
  EXPECT_EQ(d->next_record, nullptr);
}

}  // namespace
