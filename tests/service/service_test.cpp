// Allocation, letter comparison, queries, parallel regions and locks.
#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <cstdint>
#include <thread>
#include <vector>

#include "service/service.h"
#include "service/test_hooks.h"

namespace {

// Alignments run from 1 byte to 2 MiB. A request for zero bytes must also return a pointer that is
// not null, is aligned and can be freed.
TEST(ServiceAlloc, EveryPowerOfTwoAlignmentIsHonoured) {
  using AllocFn = void *(*)(int64_t, int64_t);
  const AllocFn fns[] = {nuo_serv_malloc, nuo_serv_scratch_malloc};
  for (AllocFn fn : fns) {
    for (int64_t align = 1; align <= (int64_t{1} << 21); align <<= 1) {
      for (int64_t bytes : {int64_t{0}, int64_t{1}, int64_t{7}, int64_t{4096}, int64_t{100000}}) {
        void *p = fn(bytes, align);
        ASSERT_NE(p, nullptr) << bytes << " bytes at " << align;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(align), 0u);
        // Zero bytes are skipped because the index would be -1.
        if (bytes > 0) static_cast<unsigned char *>(p)[bytes - 1] = 1;  // the whole block is usable
        nuo_serv_free(p);
      }
    }
  }
}

// The sizes are chosen to break the arithmetic as well as the allocation: INT64_MAX leaves no room
// to add an alignment, and INT64_MAX / 2 times 4 does not fit 64 bits.
TEST(ServiceAlloc, ImpossibleRequestsGiveNull) {
  EXPECT_EQ(nuo_serv_malloc(-1, 64), nullptr);
  EXPECT_EQ(nuo_serv_malloc(INT64_MAX, 64), nullptr);
  EXPECT_EQ(nuo_serv_scratch_malloc(INT64_MAX / 2, 128), nullptr);
  EXPECT_EQ(nuo_serv_malloc(64, 48), nullptr);  // not a power of two
  EXPECT_EQ(nuo_serv_calloc(INT64_MAX / 2, 4, 64), nullptr);  // count*size overflows
  EXPECT_EQ(nuo_serv_calloc(-2, 4, 64), nullptr);
}

TEST(ServiceAlloc, CallocZeroesAndAligns) {
  auto *p = static_cast<unsigned char *>(nuo_serv_calloc(1000, 3, 4096));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4096, 0u);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(p[i], 0) << i;
  nuo_serv_free(p);
}

// The switch takes the number of allocations to let through and then the number to fail. Plain,
// scratch and zeroed allocations share one counter.
TEST(ServiceAlloc, FailureSwitchFailsTheChosenAllocations) {
  NuoTestHooksReset reset;
  nuo_test_alloc_fail(2, 1);  // third allocation fails, the rest succeed
  void *a = nuo_serv_malloc(8, 64);
  void *b = nuo_serv_scratch_malloc(8, 128);
  void *c = nuo_serv_calloc(1, 8, 64);
  void *d = nuo_serv_malloc(8, 64);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_NE(d, nullptr);
  // The refused allocation is counted too.
  EXPECT_EQ(nuo_test_alloc_count(), 4);
  EXPECT_NE(nuo_serv_check_alloc(c, "TEST"), 0);
  EXPECT_EQ(nuo_serv_check_alloc(a, "TEST", 4), 0);
  nuo_serv_free(a);
  nuo_serv_scratch_free(b);
  nuo_serv_free(d);

  // A new setting counts from zero again, so e succeeds although four allocations came before it.
  // A length of -1 keeps failing until the reset.
  nuo_test_alloc_fail(1, -1);  // all but the first fail
  void *e = nuo_serv_malloc(8, 64);
  EXPECT_NE(e, nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(nuo_serv_scratch_malloc(8, 64), nullptr);
  nuo_serv_free(e);
  nuo_test_alloc_reset();
  void *f = nuo_serv_malloc(8, 64);
  EXPECT_NE(f, nullptr);
  nuo_serv_free(f);
}

// The expected result folds only the 26 ASCII letters, so bytes above 127 and signs such as '['
// and '{', also 32 apart, match only themselves.
TEST(ServiceLetters, LsameOnEveryPair) {
  for (int a = 1; a < 256; ++a) {
    for (int b = 1; b < 256; ++b) {
      const char ca = static_cast<char>(a), cb = static_cast<char>(b);
      auto up = [](int c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
      const nuo_int expect = up(a) == up(b) ? 1 : 0;
      ASSERT_EQ(lsame(&ca, &cb, 1, 1), expect) << a << " " << b;
    }
  }
}

TEST(ServiceConstants, LamchValues) {
  // DBL_EPSILON is the gap between 1 and the next double; half of it is the largest relative
  // rounding error, which is what "E" asks for, while "P" is that value times the base 2.
  EXPECT_EQ(dlamch("E", 1), DBL_EPSILON / 2);
  EXPECT_EQ(dlamch("p", 1), DBL_EPSILON);
  EXPECT_EQ(dlamch("S", 1), DBL_MIN);
  EXPECT_EQ(dlamch("O", 1), DBL_MAX);
  EXPECT_EQ(dlamch("N", 1), 53.0);
  EXPECT_EQ(dlamch("B", 1), 2.0);
  EXPECT_EQ(slamch("E", 1), FLT_EPSILON / 2);
  EXPECT_EQ(slamch("u", 1), FLT_MIN);
  EXPECT_EQ(slamch("L", 1), 128.0f);
  double s = DBL_MIN, l = DBL_MAX;
  dlabad(&s, &l);
  EXPECT_EQ(s, DBL_MIN);
  EXPECT_EQ(l, DBL_MAX);
}

TEST(ServiceQueries, OverridesAreSeenByCallers) {
  NuoTestHooksReset reset;
  // The detected class is taken before any override so that switching the override off can be
  // checked against it.
  const int32_t real_class = nuo_serv_cpu_class();
  EXPECT_FALSE(real_class >= 4 && real_class <= 7);  // the 128-bit class
  nuo_test_force_cpu_class(1, 6);
  EXPECT_EQ(nuo_serv_cpu_class(), 6);
  // A first argument of 0 removes the override, and the second value then no longer matters.
  nuo_test_force_cpu_class(0, 0);
  EXPECT_EQ(nuo_serv_cpu_class(), real_class);

  nuo_test_force_mode_query(1, 0);
  EXPECT_EQ(nuo_serv_mode_query(1), 0);
  nuo_test_force_mode_query(1, 1);
  EXPECT_EQ(nuo_serv_mode_query(1), 1);

  nuo_test_force_variant_code(1, 66);
  EXPECT_EQ(nuo_serv_variant_code(), 66);
  nuo_test_force_variant_code(0, 0);
  EXPECT_NE(nuo_serv_variant_code(), 66);

  const int64_t forced[5] = {1, 11, 22, 8 << 20, 44};
  nuo_test_force_cache_info(1, forced);
  int64_t rec[5] = {};
  nuo_serv_cache_info(rec);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rec[i], forced[i]);
  nuo_test_force_cache_info(0, nullptr);
  nuo_serv_cache_info(rec);
  // The fourth entry is checked only if the first is not zero, since the machine running the test
  // may not report its caches.
  if (rec[0] != 0) {
    EXPECT_GT(rec[3], 0);
  }
}

TEST(ServiceParallel, EveryThreadIndexRunsExactlyOnce) {
  struct Ctx {
    std::atomic<int> calls{0};
    std::atomic<int> count{-1};
    std::atomic<int> seen[512];
  } ctx;
  // Before C++20 a default-constructed atomic has no defined value, so each entry is set
  // explicitly.
  for (auto &s : ctx.seen) s.store(0);
  nuo_serv_parallel_run(
      [](int32_t i, int32_t t, void *p) {
        auto *c = static_cast<Ctx *>(p);
        c->calls.fetch_add(1);
        // The first thread to arrive replaces -1 with its team size. For the others the exchange
        // fails and overwrites only the local variable, after which they compare their own size
        // with the stored one.
        int expected = -1;
        c->count.compare_exchange_strong(expected, t);
        EXPECT_EQ(c->count.load(), t);
        // A failed ASSERT returns from the callback, so a bad index never reaches the seen array.
        ASSERT_GE(i, 0);
        ASSERT_LT(i, t);
        c->seen[i].fetch_add(1);
      },
      &ctx);
  const int t = ctx.count.load();
  ASSERT_GE(t, 1);
  EXPECT_EQ(ctx.calls.load(), t);
  for (int i = 0; i < t; ++i) EXPECT_EQ(ctx.seen[i].load(), 1) << i;
}

TEST(ServiceLock, ExcludesUnderContention) {
  volatile int32_t word = 0;
  int64_t counter = 0;  // plain: only the lock protects it
  const int threads = 8, rounds = 20000;
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (int r = 0; r < rounds; ++r) {
        nuo_serv_lock(&word);
        // Reading and writing in separate steps leaves a wide gap for lost updates. If the lock
        // let two threads in together, the total would fall short of 160000.
        const int64_t v = counter;
        counter = v + 1;
        nuo_serv_unlock(&word);
      }
    });
  }
  for (auto &th : pool) th.join();
  EXPECT_EQ(counter, int64_t{threads} * rounds);
  EXPECT_EQ(word, 0);
}

TEST(ServiceText, FormatAndAppendStayWithinCapacity) {
  char buf[16];
  // The smaller limit decides: five characters by the count here, then three by the capacity of 4
  // in the next call. The result is the number of characters stored.
  EXPECT_EQ(nuo_serv_format(buf, sizeof buf, 5, "%s", "abcdefghij"), 5);
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(nuo_serv_format(buf, 4, 100, "%d", 123456), 3);
  EXPECT_STREQ(buf, "123");

  char line[10];
  int64_t rem = sizeof line;
  char *cur = line;
  cur = nuo_serv_line_append(cur, &rem, "%s", "abc");
  // The remaining size includes the terminator: 10 less 3 is 7, which holds six of the nine digits
  // and leaves 1. With 1 left nothing more fits, and the cursor stays on the terminator.
  EXPECT_EQ(rem, 7);
  cur = nuo_serv_line_append(cur, &rem, "%d", 123456789);
  EXPECT_EQ(rem, 1);
  EXPECT_EQ(cur, line + 9);
  EXPECT_STREQ(line, "abc123456");
  cur = nuo_serv_line_append(cur, &rem, "%s", "more");
  EXPECT_EQ(cur, line + 9);
}

}  // namespace
