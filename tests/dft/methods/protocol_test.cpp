// Method protocol: the two sharing rules, the pass barrier reused without
// reset, the grouped region when a unit fails, and the commit / release
// contract (a declining method changes nothing, a foreign release is refused,
// a failed commit leaves the descriptor uncommitted with its owner set).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

namespace {

struct ShareCase {
  int64_t n;
  int32_t threads;
  bool balanced;
  std::vector<int64_t> first, count;
};

TEST(DftProtocol, SharingRules) {
  const ShareCase cases[] = {
      // P = 3, F = 3: three threads take 3 items, the fourth the last one.
      {10, 4, false, {0, 3, 6, 9}, {3, 3, 3, 1}},
      // E = 3, R = 2: the two larger shares first.
      {10, 4, true, {0, 3, 6, 8}, {3, 3, 2, 2}},
      // More threads than items: the later threads get nothing ...
      {3, 5, false, {0, 1, 2, 3, 4}, {1, 1, 1, 0, 0}},
      {3, 5, true, {0, 1, 2, 3, 3}, {1, 1, 1, 0, 0}},
      // ... also when the blocks do not divide the items (P = 2, F = 2).
      {5, 4, false, {0, 2, 4, 6}, {2, 2, 1, 0}},
      // One thread, or no items: the first thread takes everything.
      {7, 1, false, {0}, {7}},
      {0, 3, true, {0, 0, 0}, {0, 0, 0}},
  };
  for (const ShareCase &c : cases) {
    int64_t covered = 0;
    for (int32_t t = 0; t < c.threads; ++t) {
      const nuo_dft_share s = c.balanced ? nuo_dft_balanced_share(c.n, t, c.threads)
                                         : nuo_dft_thread_share(c.n, t, c.threads);
      EXPECT_EQ(s.count, c.count[t]) << c.n << " " << c.threads << " " << t;
      if (s.count > 0) {
        EXPECT_EQ(s.first, c.first[t]) << c.n << " " << c.threads << " " << t;
        EXPECT_EQ(s.first, covered);
      }
      covered += s.count;
    }
    EXPECT_EQ(covered, c.n);
  }
}

// Four threads meet at one barrier many times in a row: after every meeting
// each sees the round number the others wrote before it, and the counters
// advanced by exactly (members - 1) per meeting.
TEST(DftProtocol, BarrierReusedWithoutReset) {
  constexpr int32_t kThreads = 4, kRounds = 1000;
  nuo_dft_pass_barrier barrier{};
  std::atomic<int32_t> slots[kThreads];
  for (auto &s : slots) s.store(-1);
  std::atomic<int32_t> mismatches{0};
  auto run = [&](int32_t index) {
    for (int32_t round = 0; round < kRounds; ++round) {
      slots[index].store(round, std::memory_order_relaxed);
      nuo_dft_barrier_wait(&barrier, index, kThreads);
      for (int32_t k = 0; k < kThreads; ++k)
        if (slots[k].load(std::memory_order_relaxed) != round) mismatches.fetch_add(1);
      nuo_dft_barrier_wait(&barrier, index, kThreads);
    }
  };
  std::vector<std::thread> pool;
  for (int32_t i = 1; i < kThreads; ++i) pool.emplace_back(run, i);
  run(0);
  for (auto &t : pool) t.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(barrier.arrivals, int64_t{2} * kRounds * (kThreads - 1));
  EXPECT_EQ(barrier.released, barrier.arrivals);
}

// Steps of a grouped region: each records which member ran which unit and
// phase; one chosen member fails at one chosen unit.
struct Record {
  std::atomic<int32_t> runs[64][2][4];
  int64_t fail_unit = -1;
  int32_t fail_member = -1;
  std::atomic<int32_t> phase_order_errors{0};
};

int32_t record_step(const nuo_dft_pass_context *, void *user, int64_t unit, int32_t phase, int32_t member,
                    int32_t members) {
  auto *r = static_cast<Record *>(user);
  // Every member of the group has finished the previous phase of this unit.
  if (phase > 0)
    for (int32_t k = 0; k < members; ++k)
      if (r->runs[unit][phase - 1][k].load() != 1 && !(r->fail_unit >= 0 && unit >= r->fail_unit && k == r->fail_member))
        r->phase_order_errors.fetch_add(1);
  r->runs[unit][phase][member].fetch_add(1);
  return unit == r->fail_unit && member == r->fail_member && phase == 0 ? NUO_DFT_ERR_UNSUPPORTED : 0;
}

struct Owned {
  nuo_dft_descriptor *d = nullptr;
  ~Owned() {
    if (d != nullptr) d->destroy(d);
  }
};

TEST(DftProtocol, FailingUnitEndsWithoutDeadlock) {
  struct Case {
    int32_t threads, group_size;
    int64_t units, fail_unit;
    int32_t fail_member;
  };
  const Case cases[] = {
      {4, 2, 6, 1, 1},   // the failing member's partner keeps meeting it
      {4, 4, 5, 0, 2},   // one group of four, failure in its first unit
      {4, 2, 1, -1, -1}, // fewer units than groups: the idle group still passes
      {4, 1, 9, 4, 0},   // single-thread groups
  };
  for (const Case &c : cases) {
    Owned o;
    ASSERT_EQ(nuo_dft_create_d_c_1d(&o.d, 8, nullptr), 0);
    o.d->threads = c.threads;
    Record rec;
    for (auto &u : rec.runs)
      for (auto &p : u)
        for (auto &m : p) m.store(0);
    rec.fail_unit = c.fail_unit;
    rec.fail_member = c.fail_member;
    const nuo_dft_group_pass passes[2] = {{c.units, 2, record_step}, {c.units, 1, record_step}};
    const nuo_dft_group_plan plan = {passes, 1, c.group_size, &rec};
    const int32_t st = nuo_dft_group_region(o.d, nullptr, nullptr, 0, &plan);
    EXPECT_EQ(st, c.fail_unit >= 0 ? NUO_DFT_ERR_UNSUPPORTED : 0) << c.threads << " " << c.group_size;
    EXPECT_EQ(rec.phase_order_errors.load(), 0);
    // Every unit ran once per member and phase, except the failing member's
    // work from its failure on (the units after it in its share included).
    int32_t region_threads = 0;
    for (int32_t k = 0; k < 4; ++k)
      if (rec.runs[0][0][k].load() != 0) region_threads = k + 1;
    ASSERT_GE(region_threads, 1);
    for (int64_t u = 0; u < c.units; ++u)
      for (int32_t p = 0; p < 2; ++p)
        for (int32_t m = 0; m < region_threads && m < c.group_size; ++m) {
          // The failing member's index in other groups is another thread:
          // units after the failing one are checked only for other indices.
          const bool failed_member = m == c.fail_member && c.fail_unit >= 0;
          const int32_t runs = rec.runs[u][p][m].load();
          if (!failed_member || u < c.fail_unit) {
            EXPECT_EQ(runs, 1) << u << " " << p << " " << m;
          }
          if (failed_member && u == c.fail_unit) {
            EXPECT_EQ(runs, p == 0 ? 1 : 0);
          }
        }
  }
}

// The second pass records its units from 32 on.
int32_t record_step_second(const nuo_dft_pass_context *ctx, void *user, int64_t unit, int32_t phase,
                           int32_t member, int32_t members) {
  return record_step(ctx, user, unit + 32, phase, member, members);
}

TEST(DftProtocol, TwoPassesMeetAtTheRegionBarrier) {
  Owned o;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&o.d, 8, nullptr), 0);
  o.d->threads = 4;
  Record rec;
  for (auto &u : rec.runs)
    for (auto &p : u)
      for (auto &m : p) m.store(0);
  const nuo_dft_group_pass passes[2] = {{7, 1, record_step}, {3, 2, record_step_second}};
  const nuo_dft_group_plan plan = {passes, 2, 2, &rec};
  EXPECT_EQ(nuo_dft_group_region(o.d, nullptr, nullptr, 1, &plan), 0);
  EXPECT_EQ(rec.phase_order_errors.load(), 0);
  for (int64_t u = 0; u < 7; ++u) EXPECT_EQ(rec.runs[u][0][0].load() + rec.runs[u][0][1].load(), 2) << u;
  for (int64_t u = 32; u < 35; ++u) EXPECT_EQ(rec.runs[u][1][0].load() + rec.runs[u][1][1].load(), 2) << u;
}

// ---- Commit and release contract, on Bluestein's method --------------------------------

int32_t decline_all(const nuo_dft_method_record *, nuo_dft_descriptor *) { return NUO_DFT_DECLINE; }
const nuo_dft_method_record kDecliner = {decline_all, nullptr};
nuo_dft_method_list kOnlyDecliner[] = {&kDecliner, nullptr};
nuo_dft_method_list kOnlyBluestein[] = {&nuo_dft_bluestein_method_d, nullptr};

// A committed descriptor of the default list whose configuration Bluestein
// declines: the method answers 100 and leaves every byte as it was.
TEST(DftProtocol, DecliningMethodLeavesDescriptorUnchanged) {
  struct Case {
    const char *what;
    bool real, nd;
    int64_t n;
    int32_t storage_parameter, storage;
    int64_t stride;
  };
  const Case cases[] = {
      {"power of two", false, false, 64, 0, 0, 1},
      {"split storage", false, false, 12, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL, 1},
      {"real storage 40", true, false, 12, 0, 0, 1},
      {"rank 2", false, true, 12, 0, 0, 1},
      {"stride 2", false, false, 12, 0, 0, 2},
  };
  for (const Case &c : cases) {
    Owned o;
    const int64_t lengths[2] = {c.n, 3};
    const int32_t st = c.nd     ? nuo_dft_create_d_c_nd(&o.d, 2, lengths, nullptr)
                       : c.real ? nuo_dft_create_d_r_1d(&o.d, c.n, nullptr)
                                : nuo_dft_create_d_c_1d(&o.d, c.n, nullptr);
    ASSERT_EQ(st, 0);
    if (c.storage_parameter != 0) {
      ASSERT_EQ(nuo_dft_set_config(o.d, c.storage_parameter, c.storage), 0);
    }
    if (c.stride != 1) {
      const int64_t s[2] = {0, c.stride};
      nuo_dft_set_input_strides(o.d, s);
      nuo_dft_set_output_strides(o.d, s);
    }
    ASSERT_EQ(nuo_dft_commit(o.d), 0) << c.what;
    std::vector<unsigned char> before(sizeof(nuo_dft_descriptor));
    std::memcpy(before.data(), o.d, before.size());
    EXPECT_EQ(nuo_dft_bluestein_commit_d(&nuo_dft_bluestein_method_d, o.d), NUO_DFT_DECLINE) << c.what;
    EXPECT_EQ(nuo_dft_bluestein2_commit_d(&nuo_dft_bluestein2_method_d, o.d), NUO_DFT_DECLINE) << c.what;
    EXPECT_EQ(std::memcmp(before.data(), o.d, before.size()), 0) << c.what;
    // Releasing through a method that does not own it: 7, nothing changed.
    EXPECT_EQ(nuo_dft_bluestein_release_d(&nuo_dft_bluestein_method_d, o.d), NUO_DFT_ERR_UNSUPPORTED);
    EXPECT_EQ(nuo_dft_bluestein2_release_s(&nuo_dft_bluestein2_method_s, o.d), NUO_DFT_ERR_UNSUPPORTED);
    EXPECT_EQ(std::memcmp(before.data(), o.d, before.size()), 0) << c.what;
  }
}

TEST(DftProtocol, ForeignReleaseBetweenCopies) {
  Owned o;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&o.d, 12, nullptr), 0);
  o.d->method_list = kOnlyBluestein;
  ASSERT_EQ(nuo_dft_commit(o.d), 0);
  ASSERT_EQ(o.d->owner_method, &nuo_dft_bluestein_method_d);
  EXPECT_NE(o.d->complex_forward_d, nullptr);  // usable as a large-length child
  // The second copy does not own it, whatever record it is handed.
  EXPECT_EQ(nuo_dft_bluestein2_release_d(&nuo_dft_bluestein_method_d, o.d), NUO_DFT_ERR_UNSUPPORTED);
  EXPECT_EQ(o.d->status, static_cast<uint32_t>(NUO_DFT_COMMITTED));
  EXPECT_NE(o.d->method_private, nullptr);
  EXPECT_EQ(nuo_dft_bluestein_release_d(&nuo_dft_bluestein2_method_d, o.d), 0);
  EXPECT_EQ(o.d->status, static_cast<uint32_t>(NUO_DFT_UNCOMMITTED));
  EXPECT_EQ(o.d->method_private, nullptr);
  EXPECT_EQ(o.d->compute_forward, nullptr);
  EXPECT_EQ(o.d->complex_forward_d, nullptr);
  EXPECT_EQ(o.d->complex_backward_d, nullptr);
}

// Every allocation of a Bluestein commit made to fail in turn: the walk
// reports the failure, status 31, the owner is Bluestein's record, nothing of
// the commitment is reachable (the sanitizer build checks for leaks, the
// trials count the blocks left), and a commit without failures then succeeds.
// A commit that succeeds all the same (a refusal its child's commit takes in
// its stride) transforms with the bits of the commit without refusals.
TEST(DftProtocol, FailedCommitLeavesStatus31AndOwner) {
  NuoTestHooksReset reset;
  int32_t failures = 0;
  nuo_test::Options o;
  o.bound = 200;
  std::vector<double> x(200);
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i % 13) - 6;
  nuo_test::refuse_each(
      "Bluestein commit of 100", {"commit"},
      [&](nuo_test::Refusal &r) {
        nuo_test::Outcome out(1);
        Owned d;
        EXPECT_EQ(nuo_dft_create_d_c_1d(&d.d, 100, nullptr), 0);
        d.d->method_list = kOnlyBluestein;
        nuo_dft_set_thread_limit(d.d, 1);
        out.status[0] = r.phase(0, [&] { return nuo_dft_commit(d.d); });
        if (out.status[0] != 0) {
          ++failures;
          EXPECT_EQ(d.d->status, static_cast<uint32_t>(NUO_DFT_UNCOMMITTED));
          EXPECT_EQ(d.d->owner_method, &nuo_dft_bluestein_method_d);
          EXPECT_EQ(d.d->method_private, nullptr);
          EXPECT_EQ(d.d->compute_forward, nullptr);
          // A later commit of the same descriptor succeeds.
          EXPECT_EQ(nuo_dft_commit(d.d), 0);
        }
        std::vector<double> y = x;
        EXPECT_EQ(d.d->compute_forward(d.d, y.data(), nullptr, nullptr, nullptr, 0), 0);
        out.keep(0, y);
        return out;
      },
      o);
  EXPECT_GE(failures, 3);  // record, child, tables at least
}

// A method list whose only method declines: the commit fails and the
// descriptor is not committed.
TEST(DftProtocol, NoMethodAccepts) {
  Owned o;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&o.d, 12, nullptr), 0);
  o.d->method_list = kOnlyDecliner;
  EXPECT_NE(nuo_dft_commit(o.d), 0);
  EXPECT_EQ(o.d->status, static_cast<uint32_t>(NUO_DFT_UNCOMMITTED));
  EXPECT_EQ(o.d->owner_method, nullptr);
}

}  // namespace
