// Descriptor creation, defaults, parameters, copy, uncommit and release.
#include <gtest/gtest.h>
#include <omp.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "dft/descriptor/descriptor.h"
#include "fake_methods.h"
#include "service/service.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

namespace {

using namespace dft_test;

// One row per rank-n creator, pairing the function with the precision, domain and method list its
// descriptor must carry. The name serves only as the trace label when a check fails.
struct Creator {
  const char *name;
  int32_t (*fn)(nuo_dft_descriptor **, int32_t, const int64_t *, nuo_dft_context *);
  uint32_t precision, domain;
  const nuo_dft_method_record *const *list;
};

const Creator kCreators[] = {
    {"d_c", nuo_dft_create_d_c_nd, NUO_DFT_DOUBLE, NUO_DFT_COMPLEX, nuo_dft_methods_d_c_nd},
    {"d_r", nuo_dft_create_d_r_nd, NUO_DFT_DOUBLE, NUO_DFT_REAL, nuo_dft_methods_d_r_nd},
    {"s_c", nuo_dft_create_s_c_nd, NUO_DFT_SINGLE, NUO_DFT_COMPLEX, nuo_dft_methods_s_c_nd},
    {"s_r", nuo_dft_create_s_r_nd, NUO_DFT_SINGLE, NUO_DFT_REAL, nuo_dft_methods_s_r_nd},
};

// The numbers checked here are what a commit starts from if the caller sets nothing. Placement 43,
// for example, is the in-place setting, and 44 replaces it in tests that need separate output.
TEST(DftDescriptor, DefaultsAfterCreation) {
  const int64_t lengths[3] = {4, 8, 16};
  for (const Creator &c : kCreators) {
    SCOPED_TRACE(c.name);
    Desc d;
    ASSERT_EQ(c.fn(&d.d, 3, lengths, nullptr), 0);
    EXPECT_EQ(d->status, 31u);
    EXPECT_EQ(d->precision, c.precision);
    EXPECT_EQ(d->domain, c.domain);
    EXPECT_EQ(d->method_list, c.list);
    EXPECT_EQ(d->dimension, 3);
    EXPECT_EQ(d->user_forward_scale, 1.0);
    EXPECT_EQ(d->user_backward_scale, 1.0);
    EXPECT_EQ(d->placement, 43u);
    EXPECT_EQ(d->complex_storage, 39u);
    EXPECT_EQ(d->real_storage, 42u);
    EXPECT_EQ(d->conjugate_even_storage, 40u);
    EXPECT_EQ(d->packed_format, 54u);
    EXPECT_EQ(d->workspace, 51u);
    EXPECT_EQ(d->ordering, 48u);
    EXPECT_EQ(d->transpose, 53u);
    EXPECT_EQ(d->thread_mode, 1);
    EXPECT_EQ(d->thread_limit, 0);
    EXPECT_EQ(d->option_bits, 0u);
    EXPECT_EQ(d->compute_forward, nullptr);
    EXPECT_EQ(d->compute_backward, nullptr);
    EXPECT_EQ(d->release_commit, nuo_dft_uncommit);
    EXPECT_EQ(d->destroy, nuo_dft_free_descriptor);
    EXPECT_EQ(d->interface, &nuo_dft_interface);
    EXPECT_EQ(d->services, &nuo_dft_services);
    EXPECT_NE(d->services->size_limit, nullptr);  // installed by the first creation
    // Tag bytes in memory order.
    unsigned char tag[4];
    // Copying the bytes out checks the tag as it lies in memory. Comparing the integer instead
    // would tie the test to one byte order.
    std::memcpy(tag, &d->tag, 4);
    EXPECT_EQ(tag[0], 'D');
    EXPECT_EQ(tag[1], 'F');
    EXPECT_EQ(tag[2], 'T');
    EXPECT_EQ(tag[3], 0);
    // Lengths innermost first with default strides 1, 4, 32 on both sides.
    ASSERT_EQ(d->dims.count, 3);
    // Each stride is the product of the lengths before it: 1, then 4, then 4 * 8 = 32. The last
    // length, 16, enters no stride.
    const int64_t strides[3] = {1, 4, 32};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(d->dims.entries[i].n, lengths[i]);
      EXPECT_EQ(d->dims.entries[i].in, strides[i]);
      EXPECT_EQ(d->dims.entries[i].out, strides[i]);
      // Creation fills the committed lists too, before any commit has run, so a recommit straight
      // after creation has lists to flatten.
      EXPECT_EQ(d->committed_dims.entries[i].in, strides[i]);
    }
    // A single transform is a batch list of one entry with count 1 and distances 0, not an empty
    // list, so entry 0 can be read and written right after creation.
    ASSERT_EQ(d->batch.count, 1);
    EXPECT_EQ(d->batch.entries[0].n, 1);
    EXPECT_EQ(d->batch.entries[0].in, 0);
    EXPECT_EQ(d->batch.entries[0].out, 0);
    EXPECT_EQ(d->committed_batch.count, 1);
  }
}

TEST(DftDescriptor, OneDimensionalCreatorsTakeTheirLists) {
  struct Case {
    int32_t (*fn)(nuo_dft_descriptor **, int64_t, nuo_dft_context *);
    const nuo_dft_method_record *const *list;
  } cases[] = {{nuo_dft_create_d_c_1d, nuo_dft_methods_d_c_1d},
               {nuo_dft_create_d_r_1d, nuo_dft_methods_d_r_1d},
               {nuo_dft_create_s_c_1d, nuo_dft_methods_s_c_1d},
               {nuo_dft_create_s_r_1d, nuo_dft_methods_s_r_1d}};
  for (const auto &c : cases) {
    Desc d;
    ASSERT_EQ(c.fn(&d.d, 12, nullptr), 0);
    EXPECT_EQ(d->method_list, c.list);
    EXPECT_EQ(d->dimension, 1);
    EXPECT_EQ(d->dims.entries[0].n, 12);
  }
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, 8, nullptr), 0);
  // The setter takes the address of the handle and swaps the method list of an existing
  // descriptor. A complex double descriptor ends up with the real single rank-n list, so the list
  // pointer alone says which methods a commit will walk.
  nuo_dft_set_list_s_r_nd(&d.d);
  EXPECT_EQ(d->method_list, nuo_dft_methods_s_r_nd);
}

// A refused argument gives 3, as opposed to 1 for a failed allocation. Ranks 1 to 7 are accepted:
// the table tries -1, 0 and 8, and the last lines create rank 7. The other rows break one length,
// the lengths pointer, the precision or the domain.
TEST(DftDescriptor, CreationRejectsBadShapes) {
  const int64_t good[8] = {2, 2, 2, 2, 2, 2, 2, 2};
  const int64_t zero[2] = {4, 0};
  const int64_t negative[1] = {-3};
  nuo_dft_descriptor *sentinel = nullptr;
  struct Case { int32_t d; const int64_t *lengths; uint32_t precision, domain; } cases[] = {
      {0, good, 36, 32}, {8, good, 36, 32}, {-1, good, 36, 32}, {2, zero, 36, 32}, {1, negative, 35, 33},
      {1, nullptr, 36, 32}, {1, good, 37, 32}, {1, good, 36, 34}};
  for (const auto &c : cases) {
    EXPECT_EQ(nuo_dft_create_descriptor(&sentinel, c.precision, c.domain, c.d, c.lengths, nullptr), 3) << c.d;
    // The handle starts null and is reused for every row, so a refusal that handed back a partly
    // built record would show here.
    EXPECT_EQ(sentinel, nullptr);
  }
  EXPECT_EQ(nuo_dft_create_descriptor(nullptr, 36, 32, 1, good, nullptr), 3);
  // Lengths whose default strides overflow 64 bits.
  const int64_t huge[3] = {int64_t{1} << 40, int64_t{1} << 40, 2};
  // The third stride would be 2^40 * 2^40 = 2^80. Each length fits in 64 bits, as do the first two
  // strides, 1 and 2^40, so only a check on the running product catches this.
  EXPECT_EQ(nuo_dft_create_d_c_nd(&sentinel, 3, huge, nullptr), 3);
  Desc seven;
  EXPECT_EQ(nuo_dft_create_d_c_nd(&seven.d, 7, good, nullptr), 0);
}

TEST(DftDescriptor, CreationMemoryFailuresLeaveNothing) {
  NuoTestHooksReset reset;
  const int64_t lengths[2] = {3, 5};
  nuo_test::Options strict;
  strict.strict = true;
  // Record, two lists, two committed lists: each failing allocation gives 1
  // and leaves no descriptor.
  const auto counts = nuo_test::refuse_each("real 3 x 5", {"create"}, [&](nuo_test::Refusal &r) {
    nuo_test::Outcome o(1);
    nuo_dft_descriptor *d = nullptr;
    o.status[0] = r.phase(0, [&] { return nuo_dft_create_d_r_nd(&d, 2, lengths, nullptr); });
    if (o.status[0] != 0) {
      EXPECT_EQ(d, nullptr);
    }
    // Runs for refused and successful creations alike. After a refusal d is null, which the free
    // accepts; after a success this releases the record and its lists.
    nuo_dft_free_descriptor(d);
    return o;
  }, strict);
  // One record, two user lists and two committed lists make five allocations. A change that adds
  // or merges an allocation in creation must change this figure as well.
  EXPECT_EQ(counts[0], 5);
}

TEST(DftDescriptor, ArenaContextServesOnlyItsOwnCreation) {
  // The page alignment lets the record start at the very first byte of the buffer, which the
  // address comparison below relies on; a less aligned start could put padding in front of it.
  alignas(4096) static unsigned char buffer[8192];
  nuo_dft_hook_arena arena{reinterpret_cast<uint64_t>(buffer), buffer, reinterpret_cast<uint64_t>(buffer) + 8192};
  // The descriptor keeps the address of this context, not a copy, so the context and its arena
  // have to outlive it. Both are still in scope when the arena descriptor is freed.
  nuo_dft_context ctx{&arena, nullptr, nullptr, 0};
  nuo_dft_descriptor *in_arena = nullptr;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&in_arena, 64, &ctx), 0);
  EXPECT_EQ(static_cast<void *>(in_arena), static_cast<void *>(buffer));
  EXPECT_EQ(in_arena->context, &ctx);
  // Allocations from the arena move top. Finding it unchanged after the second creation shows that
  // no part of the plain descriptor, lists included, came from the buffer.
  const uint64_t top = arena.top;
  // A later creation without context uses the system allocator.
  Desc plain;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&plain.d, 64, nullptr), 0);
  EXPECT_EQ(arena.top, top);
  const auto p = reinterpret_cast<uintptr_t>(plain.d);
  EXPECT_TRUE(p < reinterpret_cast<uintptr_t>(buffer) || p >= reinterpret_cast<uintptr_t>(buffer) + 8192);
  // Freeing the arena descriptor gives nothing to the system allocator.
  nuo_dft_free_descriptor(in_arena);
  // An arena too small for the record fails with 1.
  nuo_dft_hook_arena tiny{reinterpret_cast<uint64_t>(buffer), buffer, reinterpret_cast<uint64_t>(buffer) + 64};
  nuo_dft_context tiny_ctx{&tiny, nullptr, nullptr, 0};
  nuo_dft_descriptor *none = nullptr;
  EXPECT_EQ(nuo_dft_create_d_c_1d(&none, 64, &tiny_ctx), 1);
}

// The 1 at the end of the context selects measuring: the arena has no memory behind it and top
// merely adds up the bytes a real creation would need. That total exceeds the record's size
// because the lists are counted too.
TEST(DftDescriptor, MeasuringPassCountsAndReusesTheHeldRecord) {
  nuo_dft_hook_arena counting{0, nullptr, 0};
  nuo_dft_context ctx{&counting, nullptr, nullptr, 1};
  nuo_dft_descriptor *d = nullptr;
  EXPECT_EQ(nuo_dft_create_d_c_1d(&d, 64, &ctx), 1);  // nothing held: no record to fill
  EXPECT_GT(counting.top, sizeof(nuo_dft_descriptor));
  Desc held;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&held.d, 64, nullptr), 0);
  nuo_dft_descriptor *before = held.d;
  counting.top = 0;
  // With a record already held, the measuring creation fills that one instead of allocating, so it
  // returns 0 and the handle keeps its address. The count was set back to 0 first so that it
  // covers this call alone.
  EXPECT_EQ(nuo_dft_create_d_c_1d(&held.d, 64, &ctx), 0);
  EXPECT_EQ(held.d, before);
  EXPECT_GT(counting.top, 0u);
  // The held record came from a creation without a context, so the pointer to the measuring
  // context is cleared before the record is released.
  held->context = nullptr;
}

TEST(DftDescriptor, NamePadding) {
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, 8, nullptr), 0);
  char out[10];
  // The name reads back as ten characters. Shorter input is filled with the pad character, longer
  // input is cut (12 characters keep the first 10), and length 0 gives padding only, whatever the
  // source holds. The pad may be a zero byte, hence memcmp rather than a string comparison.
  struct Case { const char *src; int64_t len; char pad; const char *want; } cases[] = {
      {"abc", 3, ' ', "abc       "}, {"xyz", 0, '*', "**********"}, {"0123456789AB", 12, ' ', "0123456789"},
      {"0123456789", 10, '#', "0123456789"}, {"ab", 2, '\0', "ab\0\0\0\0\0\0\0\0"}};
  for (const auto &c : cases) {
    EXPECT_EQ(nuo_dft_set_name(d.d, c.src, c.len, c.pad), 0);
    std::memset(out, '?', sizeof out);
    EXPECT_EQ(nuo_dft_get_name(d.d, out, 10), 0);
    EXPECT_EQ(std::memcmp(out, c.want, 10), 0) << c.src;
  }
  // A short read copies only what is asked and writes no terminator.
  std::memset(out, '?', sizeof out);
  nuo_dft_set_name(d.d, "hello", 5, ' ');
  nuo_dft_get_name(d.d, out, 3);
  EXPECT_EQ(std::memcmp(out, "hel???????", 10), 0);
}

// Starts each test from a committed 6 x 5 complex descriptor. The list of fake methods is
// installed before the commit, and the counters are cleared first, so release counts in the tests
// begin at 0.
class DftCommitted : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_counters();
    const int64_t lengths[2] = {6, 5};
    ASSERT_EQ(nuo_dft_create_d_c_nd(&d.d, 2, lengths, nullptr), 0);
    d->method_list = kAcceptList;
    ASSERT_EQ(nuo_dft_commit(d.d), 0);
    ASSERT_EQ(d->status, 30u);
  }
  // Both conditions are needed: a status of 30 without a compute function, or a function left
  // behind under status 31, is not a usable commit.
  bool committed() const { return d->status == 30 && d->compute_forward != nullptr; }
  Desc d;
};

TEST_F(DftCommitted, ScaleEqualKeepsTheCommitDifferentOrNanReleasesIt) {
  EXPECT_EQ(nuo_dft_set_scale(d.d, 1.0, 4), 0);
  EXPECT_TRUE(committed());
  // Writing the field directly bypasses the setter and its comparison, so the commit on the next
  // line is what brings the descriptor into step with the new scale.
  d->user_backward_scale = 0.0;
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  EXPECT_EQ(nuo_dft_set_scale(d.d, -0.0, 5), 0);  // -0 equals +0
  EXPECT_TRUE(committed());
  EXPECT_EQ(nuo_dft_set_scale(d.d, 0.5, 4), 0);
  EXPECT_FALSE(committed());
  EXPECT_EQ(d->status, 31u);
  // The first release came from committing again over an existing commit, the second from the
  // changed scale. The two sets with an equal value added none.
  EXPECT_EQ(g_release_calls, 2);  // the owner released once per uncommit
  EXPECT_EQ(d->owner_method, nullptr);
  double s = 0;
  EXPECT_EQ(nuo_dft_get_scale(d.d, &s, 4), 0);
  EXPECT_EQ(s, 0.5);

  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(nuo_dft_set_scale(d.d, nan, 5), 0);
  EXPECT_FALSE(committed());
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  EXPECT_EQ(nuo_dft_set_scale(d.d, nan, 5), 0);  // NaN never equals the stored NaN
  EXPECT_FALSE(committed());

  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  // Selector 4 is the forward scale and 5 the backward one. Any neighbour, here 6 and 3, is
  // refused before the commit is touched.
  EXPECT_EQ(nuo_dft_set_scale(d.d, 2.0, 6), 3);
  EXPECT_EQ(nuo_dft_get_scale(d.d, &s, 3), 3);
  EXPECT_TRUE(committed());
}

// Stride arrays hold rank + 1 values: the offset first, then one stride per dimension, innermost
// first. For 6 x 5 the defaults are 0, 1, 6. Unlike the scale setter, the stride setters do not
// compare with the stored values.
TEST_F(DftCommitted, StridesSetAndGotAndEverySetUncommits) {
  int64_t in[3] = {0, 0, 0}, out[3] = {0, 0, 0};
  EXPECT_EQ(nuo_dft_get_input_strides(d.d, in), 0);
  EXPECT_EQ(in[0], 0);
  EXPECT_EQ(in[1], 1);
  EXPECT_EQ(in[2], 6);
  EXPECT_EQ(nuo_dft_set_input_strides(d.d, in), 0);  // the same values still uncommit
  EXPECT_FALSE(committed());
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  const int64_t new_out[3] = {3, 2, 14};
  EXPECT_EQ(nuo_dft_set_output_strides(d.d, new_out), 0);
  EXPECT_FALSE(committed());
  EXPECT_EQ(nuo_dft_get_output_strides(d.d, out), 0);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(out[2], 14);
  EXPECT_EQ(d->output_offset, 3);
  int64_t len[2] = {0, 0}, dim = 0;
  nuo_dft_get_lengths(d.d, len);
  nuo_dft_get_dimension(d.d, &dim);
  EXPECT_EQ(len[0], 6);
  EXPECT_EQ(len[1], 5);
  EXPECT_EQ(dim, 2);
}

TEST_F(DftCommitted, BatchSettersTakeEffectAtTheNextCommit) {
  EXPECT_EQ(nuo_dft_set_input_distance(d.d, 40), 0);
  EXPECT_EQ(nuo_dft_set_output_distance(d.d, 50), 0);
  EXPECT_EQ(nuo_dft_set_transform_count(d.d, 7), 0);
  EXPECT_EQ(nuo_dft_set_batch_word3(d.d, 11), 0);
  EXPECT_EQ(nuo_dft_set_batch_word4(d.d, 12), 0);
  EXPECT_EQ(nuo_dft_set_thread_limit(d.d, 0), 0);
  // These setters write only the user's side. The committed figures and compute functions stay in
  // force, so a caller must commit again before the new batch applies.
  EXPECT_TRUE(committed());
  int64_t v = 0;
  nuo_dft_get_input_distance(d.d, &v);
  EXPECT_EQ(v, 40);
  nuo_dft_get_output_distance(d.d, &v);
  EXPECT_EQ(v, 50);
  nuo_dft_get_transform_count(d.d, &v);
  EXPECT_EQ(v, 7);
  // Counts below 1 are refused and change nothing; so is a negative limit.
  for (int64_t bad : {int64_t{0}, int64_t{-1}, std::numeric_limits<int64_t>::min()})
    EXPECT_EQ(nuo_dft_set_transform_count(d.d, bad), 3) << bad;
  EXPECT_EQ(nuo_dft_set_thread_limit(d.d, -1), 3);
  // The refused counts 0, -1 and the smallest integer must not have overwritten the 7 set earlier.
  nuo_dft_get_transform_count(d.d, &v);
  EXPECT_EQ(v, 7);
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  EXPECT_EQ(d->transform_count, 7);
  EXPECT_EQ(d->input_distance, 40);
  EXPECT_EQ(d->output_distance, 40);  // complex in place: output follows input
  EXPECT_EQ(d->batch_word3, 11);
  EXPECT_EQ(d->batch_word4, 12);
}

// Fixed answers for the service slots, so the expected thread figures do not depend on the
// machine.
int32_t threads_four() { return 4; }
int32_t one_only() { return 1; }

// The service table is shared by the whole program, so it is saved here and put back on the last
// line. The body uses only EXPECT checks, which do not return early, so the restore is reached
// even when one fails.
TEST_F(DftCommitted, ThreadLimitFigures) {
  nuo_dft_service_table saved = nuo_dft_services;
  nuo_dft_services.thread_count = threads_four;
  // While committed, the getter reports the smaller of the committed threads and the service's
  // count: 8 against 4 gives 4, then 2 against 4 gives 2. After the uncommit below it works from
  // the stored limit instead.
  d->threads = 8;
  int64_t v = -1;
  nuo_dft_get_thread_limit(d.d, &v);
  EXPECT_EQ(v, 4);
  d->threads = 2;
  nuo_dft_get_thread_limit(d.d, &v);
  EXPECT_EQ(v, 2);
  nuo_dft_uncommit(d.d);
  nuo_dft_services.one_thread_only = saved.one_thread_only;
  EXPECT_EQ(nuo_dft_set_thread_limit(d.d, 6), 0);
  nuo_dft_services.one_thread_only = nullptr;
  nuo_dft_get_thread_limit(d.d, &v);
  // Compared with the stored limit and not with 6, because the set above ran with the installed
  // one-thread slot, which may already have reduced the 6 to 1.
  EXPECT_EQ(v, d->thread_limit);
  nuo_dft_services.one_thread_only = one_only;
  nuo_dft_get_thread_limit(d.d, &v);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(nuo_dft_set_thread_limit(d.d, 6), 0);
  // When the slot reports one thread only, the reduction happens at the set as well: 6 is accepted
  // with status 0 but stored as 1.
  EXPECT_EQ(d->thread_limit, 1);
  nuo_dft_services = saved;
}

int g_plan_released = 0;
void release_plan(nuo_dft_descriptor *) { ++g_plan_released; }

TEST_F(DftCommitted, UncommitReleasesEverythingAndRepeats) {
  nuo_dft_descriptor *child = nullptr;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&child, 4, nullptr), 0);
  // From here the descriptor owns the child and, below, both buffers. The test must not free them
  // itself, since the uncommit does.
  d->next_record = child;
  // The plan is released only through its own release function. The address given is the
  // descriptor's own, so freeing it directly would destroy the record under test; release_plan
  // just counts.
  d->large_plan = reinterpret_cast<nuo_dft_large_plan *>(d.d);
  d->large_plan_release = release_plan;
  d->owned_buffer_1 = nuo_dft_malloc(100, 64, nullptr);
  d->owned_buffer_2 = nuo_dft_malloc(100, 64, nullptr);
  d->work_bytes = 10;
  d->chain_work_bytes = 20;
  d->small_kernel_flag = 1;
  d->path_flags = 0x0F;
  g_plan_released = 0;
  nuo_dft_uncommit(d.d);  // the sanitizers report anything left behind
  EXPECT_EQ(d->next_record, nullptr);
  EXPECT_EQ(g_release_calls, 1);
  EXPECT_EQ(g_plan_released, 1);
  EXPECT_EQ(d->large_plan, nullptr);
  EXPECT_EQ(d->owned_buffer_1, nullptr);
  EXPECT_EQ(d->owned_buffer_2, nullptr);
  EXPECT_EQ(d->work_bytes, 0);
  EXPECT_EQ(d->chain_work_bytes, 0);
  EXPECT_EQ(d->small_kernel_flag, 0);
  // Only the lowest flag bit belongs to the commit: 0x0F becomes 0x0E, and the other three bits
  // survive.
  EXPECT_EQ(d->path_flags, 0x0E);
  EXPECT_EQ(d->status, 31u);
  // The first call cleared the owner, plan and buffer pointers, so a second finds nothing to
  // release and both counts stay at 1.
  nuo_dft_uncommit(d.d);
  EXPECT_EQ(g_release_calls, 1);
  EXPECT_EQ(g_plan_released, 1);
  EXPECT_EQ(d->status, 31u);
  nuo_dft_free_descriptor(nullptr);
}

TEST_F(DftCommitted, CopyIsIndependentAndUncommitted) {
  nuo_dft_set_scale(d.d, 0.25, 5);
  nuo_dft_set_config(d.d, 11, 44);
  const int64_t strides[3] = {2, 1, 6};
  nuo_dft_set_output_strides(d.d, strides);
  nuo_dft_set_name(d.d, "orig", 4, ' ');
  d->thread_limit = 3;
  d->reserved_wide_3 = 9;
  // The source is committed before the copy is made, so the checks below show that the status,
  // compute functions and owner are left out rather than merely absent in the source.
  ASSERT_EQ(nuo_dft_commit(d.d), 0);
  Desc c;
  ASSERT_EQ(nuo_dft_copy_descriptor(d.d, &c.d), 0);
  EXPECT_NE(c->status, 30u);
  EXPECT_EQ(c->compute_forward, nullptr);
  EXPECT_EQ(c->owner_method, nullptr);
  EXPECT_EQ(c->tag, static_cast<uint32_t>(NUO_DFT_TAG));
  EXPECT_EQ(c->user_backward_scale, 0.25);
  EXPECT_EQ(c->placement, 44u);
  EXPECT_EQ(c->output_offset, 2);  // offsets are taken over ...
  EXPECT_EQ(c->thread_limit, 3);
  EXPECT_EQ(c->reserved_wide_3, 9);
  EXPECT_EQ(c->name[0], '\0');     // ... the name is not
  EXPECT_EQ(c->method_list, d->method_list);
  ASSERT_EQ(c->dims.count, 2);
  // The copy needs entries of its own. With shared storage, the edit of c's length below would
  // reach the source, and releasing both would free the same block twice.
  EXPECT_NE(c->dims.entries, d->dims.entries);
  EXPECT_EQ(c->dims.entries[1].out, 6);
  // Changing the copy leaves the source alone.
  c->dims.entries[0].n = 99;
  nuo_dft_set_scale(c.d, 3.0, 5);
  EXPECT_EQ(d->dims.entries[0].n, 6);
  EXPECT_EQ(d->user_backward_scale, 0.25);
  EXPECT_EQ(d->status, 30u);
  // The copy commits from its own lists.
  c->dims.entries[0].n = 6;
  ASSERT_EQ(nuo_dft_commit(c.d), 0);
  EXPECT_EQ(c->status, 30u);
  EXPECT_EQ(c->backward_scale, 3.0);
  EXPECT_EQ(nuo_dft_copy_descriptor(nullptr, &c.d), 3);
}

TEST(DftDescriptor, CopyMemoryFailureGivesOne) {
  NuoTestHooksReset reset;
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, 8, nullptr), 0);
  nuo_test::Options strict;
  strict.strict = true;
  const auto counts = nuo_test::refuse_each("copy of complex 8", {"copy"}, [&](nuo_test::Refusal &r) {
    nuo_test::Outcome o(1);
    nuo_dft_descriptor *c = nullptr;
    o.status[0] = r.phase(0, [&] { return nuo_dft_copy_descriptor(d.d, &c); });
    if (o.status[0] != 0) {
      EXPECT_EQ(c, nullptr);
    }
    nuo_dft_free_descriptor(c);
    return o;
  }, strict);
  // The same five allocations as a creation: the record and four lists. The source was created
  // before the counting began and adds nothing.
  EXPECT_EQ(counts[0], 5);
}

TEST(DftDescriptor, ConfigurationSetter) {
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_r_1d(&d.d, 8, nullptr), 0);
  // Rows are parameter, value and expected status, and their order matters: each accepted value
  // comes before the refused ones for the same parameter, so the final checks also prove that a
  // refusal leaves the stored value alone. Parameter 21, for instance, takes 57, refuses 53 and
  // 58, and still holds 57.
  struct Case { int32_t p; int64_t v; int32_t st; } cases[] = {
      {10, 39, 0}, {10, 41, 3}, {11, 44, 0}, {11, 42, 3}, {21, 57, 0}, {21, 53, 3}, {21, 58, 3},
      {8, 42, 0},  {8, 40, 3},  {27, 52, 0}, {27, 50, 3}, {18, 48, 0}, {19, 53, 0}, {12, 1, 3}};
  for (const auto &c : cases) EXPECT_EQ(nuo_dft_set_config(d.d, c.p, c.v), c.st) << c.p << " " << c.v;
  EXPECT_EQ(d->conjugate_even_storage, 39u);
  EXPECT_EQ(d->placement, 44u);
  EXPECT_EQ(d->packed_format, 57u);
  EXPECT_EQ(d->complex_storage, 42u);
  EXPECT_EQ(d->workspace, 52u);
}

}  // namespace

namespace {

// Filled by all threads of a region at once, hence the atomics. A count_seen of -1 means that no
// call has reported its thread count yet.
struct RegionLog {
  std::atomic<int> calls{0};
  std::atomic<int> count_seen{-1};
  std::atomic<int> mismatches{0};
  std::atomic<uint32_t> index_mask{0};
};

int32_t log_body(int32_t i, int32_t n, void *ctx) {
  auto *log = static_cast<RegionLog *>(ctx);
  ++log->calls;
  int expected = -1;
  // The first caller replaces -1 with its n. For later callers the exchange fails and loads the
  // stored count into expected, so a mismatch is recorded only if two calls were told different
  // counts.
  if (!log->count_seen.compare_exchange_strong(expected, n) && expected != n) ++log->mismatches;
  log->index_mask |= 1u << i;
  // Two different failures let the caller see how statuses are combined: with three threads, 5
  // from index 1 must win over 6 from index 2, whichever finishes first.
  return i == 1 ? 5 : (i == 2 ? 6 : 0);
}

// Nothing in the body waits at the barrier, so its two counters must agree on entry; otherwise 9
// comes back. The log's own status is dropped, which is why the caller expects 0 for every
// request.
int32_t barrier_body(nuo_dft_pass_barrier *b, int32_t i, int32_t n, void *ctx) {
  if (b->arrivals != b->released) return 9;
  (void)log_body(i, n, ctx);
  return 0;
}

TEST(DftServices, ParallelSlotsRunEveryIndexOnceAndCombineStatuses) {
  for (int32_t requested : {0, 1, 3}) {
    RegionLog log;
    const int32_t st = nuo_dft_services.parallel_for(requested, log_body, &log);
    const int n = log.count_seen.load();
    ASSERT_GE(n, 1);
    EXPECT_LE(n, requested < 1 ? 1 : requested);
    EXPECT_EQ(log.calls.load(), n);
    EXPECT_EQ(log.mismatches.load(), 0);
    // For n = 3 the mask must be 7, meaning indices 0, 1 and 2 all ran. Together with exactly n
    // calls, this rules out an index that ran twice.
    EXPECT_EQ(log.index_mask.load(), (1u << n) - 1);
    EXPECT_EQ(st, n > 1 ? 5 : 0);  // the lowest failing index's status
    RegionLog blog;
    EXPECT_EQ(nuo_dft_services.parallel_barrier(requested, barrier_body, &blog), 0);
    EXPECT_GE(blog.calls.load(), 1);
  }
  EXPECT_GE(nuo_dft_services.group_size(), 1);
  EXPECT_GE(nuo_dft_services.thread_count(), 1);
  EXPECT_GE(nuo_dft_services.cache_bytes(1), 0);
  EXPECT_GT(nuo_dft_service_default(0), 0);
}

// A grant of one thread runs the body on the calling thread with no parallel
// region: requests of 0 and 1, and any request from inside a parallel region
// (where the nesting level the body sees is the caller's). A request of 2
// from outside opens one region, when the run time can give two threads.
struct LevelLog {
  std::atomic<int> calls{0}, bad{0};
  int level = 0;
};
int32_t level_body(int32_t i, int32_t n, void *ctx) {
  auto *log = static_cast<LevelLog *>(ctx);
  ++log->calls;
  // The OpenMP level counts every enclosing parallel region, even one with a single thread, so
  // comparing it with the caller's level detects a region that the index and count would not
  // reveal.
  if (i != 0 || n != 1 || omp_get_level() != log->level) ++log->bad;
  return 4;
}
int32_t level_barrier_body(nuo_dft_pass_barrier *, int32_t i, int32_t n, void *ctx) { return level_body(i, n, ctx); }

TEST(DftServices, GrantOfOneThreadRunsOnTheCallingThread) {
  using Run = int32_t (*)(int32_t, LevelLog *);
  // Lambdas without captures convert to plain function pointers, which lets one loop drive four
  // slots whose body types differ.
  const Run slots[] = {
      [](int32_t r, LevelLog *l) { return nuo_dft_services.parallel_for(r, level_body, l); },
      [](int32_t r, LevelLog *l) { return nuo_dft_services.parallel_for_2(r, level_body, l); },
      [](int32_t r, LevelLog *l) { return nuo_dft_services.parallel_barrier(r, level_barrier_body, l); },
      [](int32_t r, LevelLog *l) { return nuo_dft_services.parallel_barrier_2(r, level_barrier_body, l); },
  };
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    for (int32_t requested : {0, 1}) {
      LevelLog log;
      // The hook returns the number of regions opened since the last call and clears it, so this
      // call discards earlier ones and the check after the run sees only its own.
      nuo_test_parallel_regions(1);
      EXPECT_EQ(slots[k](requested, &log), 4);
      EXPECT_EQ(nuo_test_parallel_regions(1), 0);
      EXPECT_EQ(log.calls.load(), 1);
      EXPECT_EQ(log.bad.load(), 0);
    }
    std::atomic<int> calls{0}, bad{0}, statuses{0};
#pragma omp parallel num_threads(2)
    {
      // Each thread has its own log, with the level taken inside the region, since that is the
      // level the body must see. Results go into shared atomics and are checked after the region
      // ends.
      LevelLog log;
      log.level = omp_get_level();
      if (slots[k](3, &log) == 4) ++statuses;
      calls += log.calls.load();
      bad += log.bad.load();
    }
    EXPECT_EQ(nuo_test_parallel_regions(1), 0) << "a call inside a region opened one";
    EXPECT_EQ(bad.load(), 0);
    // Holds whether the run time supplied two threads or one: every thread must have run the body
    // exactly once and received its 4 back.
    EXPECT_EQ(calls.load(), statuses.load());
  }
  using Shared = int32_t (*)(RegionLog *);
  const Shared shared[] = {
      [](RegionLog *l) { return nuo_dft_services.parallel_for(2, log_body, l); },
      [](RegionLog *l) { return nuo_dft_services.parallel_for_2(2, log_body, l); },
      [](RegionLog *l) { return nuo_dft_services.parallel_barrier(2, barrier_body, l); },
      [](RegionLog *l) { return nuo_dft_services.parallel_barrier_2(2, barrier_body, l); },
  };
  // Without a grant of two threads the slots run on the calling thread and open no region, so the
  // expected count of 1 would not apply.
  if (nuo_serv_parallel_grant(2) == 2)
    for (const Shared run : shared) {
      RegionLog log;
      run(&log);
      EXPECT_EQ(nuo_test_parallel_regions(1), 1);
      EXPECT_GE(log.calls.load(), 1);
    }
}

}  // namespace
