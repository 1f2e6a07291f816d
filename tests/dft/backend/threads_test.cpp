// Thread-count decisions of the one-dimensional commits: fixed rules, the
// check chain, the size guesses and the shortcut bits.
#include <gtest/gtest.h>

#include "dft/backend/backend.h"

namespace {

int32_t four_threads() { return 4; }
int32_t one_heuristic() { return 1; }

// A zero-filled record with a service table whose thread query answers 4.
struct Rec {
  nuo_dft_service_table table{};
  nuo_dft_descriptor d{};
  Rec(int32_t rank, int64_t count, int32_t threads) {
    table.thread_count = four_threads;
    table.heuristics = one_heuristic;
    d.services = &table;
    d.rank = rank;
    d.transform_count = count;
    d.threads = threads;
    d.thread_mode = 1;
    d.length = 64;
    d.first_input_stride = d.first_output_stride = 1;
    d.element_count = 64;
    d.placement = NUO_DFT_INPLACE;
    d.domain = NUO_DFT_COMPLEX;
    d.precision = NUO_DFT_DOUBLE;
  }
};

TEST(DftThreadCheck, SmallRankTwoTransformsRunOnOneThread) {
  struct Case {
    int64_t m;
    int32_t want;
  };
  for (const Case c : {Case{1024, 1}, Case{2048, 0}, Case{342, 1}, Case{343, 0}, Case{2047, 0}, Case{0, 1}}) {
    Rec r(2, 1, 8);
    r.d.element_count = c.m;
    EXPECT_EQ(nuo_dft_thread_check_2d(&r.d), c.want) << c.m;
  }
  Rec batch(2, 2, 8), rank1(1, 1, 8), rank3(3, 1, 8);
  batch.d.element_count = rank1.d.element_count = rank3.d.element_count = 16;
  EXPECT_EQ(nuo_dft_thread_check_2d(&batch.d), 0);
  EXPECT_EQ(nuo_dft_thread_check_2d(&rank1.d), 0);
  EXPECT_EQ(nuo_dft_thread_check_2d(&rank3.d), 0);
  Rec a(2, 1, 8), b(2, 1, 8);
  a.d.element_count = 24 * 25;
  b.d.element_count = 25 * 25;
  EXPECT_EQ(nuo_dft_thread_limit_small_2d(&a.d), 1);
  EXPECT_EQ(nuo_dft_thread_limit_small_2d(&b.d), 0);
}

using DecideFn = int32_t (*)(nuo_dft_descriptor *, int32_t);
struct DecisionRow {
  const char *name;
  DecideFn fn;
  bool rank1_only;   // the fixed one-transform rule applies to rank 1 only
  bool needs_hook;   // the rule is lifted by a forward single-transform hook
  bool single;       // which hook (double or single) lifts it
  bool bit0_rank1;   // bit 0 requires rank 1
};
const DecisionRow kDecisions[] = {
    {"limit_chain", nuo_dft_thread_limit_chain, false, true, false, false},
    {"decide", nuo_dft_thread_decide, true, true, false, true},
    {"decide2", nuo_dft_thread_decide2, false, false, false, false},
    {"decide3", nuo_dft_thread_decide3, true, false, false, true},
    {"decide4", nuo_dft_thread_decide4, false, true, true, false},
    {"decide_c", nuo_dft_thread_decide_c, true, true, true, true},
    {"decide_c2", nuo_dft_thread_decide_c2, false, false, false, false},
    {"decide_c3", nuo_dft_thread_decide_c3, true, false, false, true},
};

int32_t fake_whole(void *, void *, nuo_dft_descriptor *, void *) { return 0; }

TEST(DftThreadDecide, FixedRulesWithoutHeuristics) {
  for (const DecisionRow &row : kDecisions) {
    SCOPED_TRACE(row.name);
    // One transform of rank 1: one thread, unless a hook lifts the rule.
    Rec a(1, 1, 6);
    ASSERT_EQ(row.fn(&a.d, 0), 0);
    EXPECT_EQ(a.d.threads, 1);
    EXPECT_EQ(a.d.path_flags & 3, NUO_DFT_PATH_SHORTCUT_1D);
    Rec b(1, 1, 6);
    (row.single ? b.d.whole_forward_s : b.d.whole_forward_d) = fake_whole;
    row.fn(&b.d, 0);
    EXPECT_EQ(b.d.threads, row.needs_hook ? 6 : 1);
    EXPECT_EQ(b.d.path_flags & NUO_DFT_PATH_SHORTCUT_1D, row.needs_hook ? 0 : NUO_DFT_PATH_SHORTCUT_1D);
    // One transform of rank 3: the rank-1-only rules keep the count.
    Rec c(3, 1, 6);
    row.fn(&c.d, 0);
    EXPECT_EQ(c.d.threads, row.rank1_only ? 6 : 1);
    // Several transforms: no fixed rule; the outer thread count forces one.
    Rec e(1, 5, 6);
    row.fn(&e.d, 0);
    EXPECT_EQ(e.d.threads, 6);
    EXPECT_EQ(e.d.path_flags & 3, 0);
    Rec f(1, 5, 6);
    f.d.thread_mode = 2;
    row.fn(&f.d, 0);
    EXPECT_EQ(f.d.threads, 1);
  }
}

TEST(DftThreadDecide, ShortcutBits) {
  for (const DecisionRow &row : kDecisions) {
    SCOPED_TRACE(row.name);
    // Rank 2, one transform, a small element count: the chain's check gives 1.
    Rec r(2, 1, 6);
    r.d.element_count = 16;
    r.d.path_flags = 0x40;  // other bits stay
    row.fn(&r.d, 1);
    EXPECT_EQ(r.d.threads, 1);
    EXPECT_EQ(r.d.path_flags & NUO_DFT_PATH_SHORTCUT_2D, NUO_DFT_PATH_SHORTCUT_2D);
    EXPECT_EQ(r.d.path_flags & NUO_DFT_PATH_SHORTCUT_1D, row.bit0_rank1 ? 0 : NUO_DFT_PATH_SHORTCUT_1D);
    EXPECT_EQ(r.d.path_flags & 0x40, 0x40);
    // A non-unit stride clears bit 0.
    Rec s(1, 1, 1);
    s.d.first_output_stride = 2;
    s.d.path_flags = NUO_DFT_PATH_SHORTCUT_1D;
    row.fn(&s.d, 1);
    EXPECT_EQ(s.d.path_flags & 3, 0);
    // Rank 2 with several threads left: neither bit.
    Rec m(2, 1, 6);
    m.d.element_count = 1 << 20;
    (row.single ? m.d.whole_forward_s : m.d.whole_forward_d) = fake_whole;
    m.d.length = 1024;
    row.fn(&m.d, 0);
    if (m.d.threads > 1) {
      EXPECT_EQ(m.d.path_flags & 3, 0);
    }
  }
}

TEST(DftThreadDecide, DecideThreeTwoUnitLengths) {
  Rec r(2, 1, 6);
  r.d.whole_forward_d = fake_whole;
  int64_t words[10] = {1, 1, 1, 0, 0, 1, 1, 1, 0, 0};
  r.d.committed_dims.count = 2;
  r.d.committed_dims.entries = reinterpret_cast<nuo_dft_dim *>(words);
  nuo_dft_thread_decide3(&r.d, 0);
  EXPECT_EQ(r.d.threads, 1);
  r.d.committed_dims = {};
}

TEST(DftThreadGuess, SmallDataUsesEveryThreadLargeBatchesNone) {
  // Bytes: count * n for a real in-place record of an unknown precision.
  Rec r(1, 2, 8);
  r.d.domain = NUO_DFT_REAL;
  r.d.precision = 0;
  r.d.length = 32768;  // 65536 bytes = 4 threads * 16384
  for (auto fn : {nuo_dft_thread_guess, nuo_dft_thread_guess2, nuo_dft_thread_guess3, nuo_dft_thread_guess4,
                  nuo_dft_thread_guess_c, nuo_dft_thread_guess_c2, nuo_dft_thread_guess_c3,
                  nuo_dft_thread_limit_size}) {
    r.d.length = 32768;
    EXPECT_EQ(fn(&r.d), 4);
    r.d.length = 32769;
    EXPECT_EQ(fn(&r.d), 0);
  }
}

TEST(DftThreadGuess, OneLargeTransformGrowsWithSize) {
  Rec r(1, 1, 8);
  r.d.length = int64_t{1} << 24;
  const int32_t plain = nuo_dft_thread_guess(&r.d);
  EXPECT_GT(plain, 0);
  int dummy = 0;
  r.d.large_plan = reinterpret_cast<nuo_dft_large_plan *>(&dummy);
  EXPECT_EQ(nuo_dft_thread_guess(&r.d), 2 * plain);
  r.d.large_plan = nullptr;
  r.d.length = int64_t{1} << 26;
  EXPECT_GE(nuo_dft_thread_guess(&r.d), plain);
  // The dimension chain counts: a second record multiplies the bytes.
  Rec small(1, 1, 8), next(1, 1, 8);
  small.d.length = 1 << 20;
  next.d.length = 16;
  const int32_t alone = nuo_dft_thread_guess(&small.d);
  small.d.next_record = &next.d;
  EXPECT_GT(nuo_dft_thread_guess(&small.d), alone);
}

TEST(DftThreadDecide, ChainStopsAtOneAndNeverRaises) {
  Rec r(1, 3, 2);
  r.d.length = 1 << 22;  // large batch: the guess proposes nothing
  nuo_dft_thread_decide2(&r.d, 1);
  EXPECT_EQ(r.d.threads, 2);
  Rec s(1, 3, 2);
  s.d.length = 8;  // small: the guess proposes 4, which does not raise 2
  nuo_dft_thread_decide2(&s.d, 1);
  EXPECT_EQ(s.d.threads, 2);
}

}  // namespace
