// The allocator's cache of freed large blocks: reuse, clearing only on
// request, the cap, the release routine, refusals by the failure hook with a
// warm cache, and many threads taking and giving back blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "nuo/nuo_blas3.h"
#include "service/service.h"
#include "service/test_hooks.h"

namespace {

struct CacheState {
  int64_t bytes, cap, blocks;
};
CacheState cache_state() {
  CacheState s{};
  nuo_test_alloc_cache_state(&s.bytes, &s.cap, &s.blocks);
  return s;
}

constexpr int64_t kKiB = 1024, kMiB = 1024 * kKiB;

TEST(ServiceAllocCache, FreedBlocksAreReusedAndClearedOnlyOnRequest) {
  nuo_serv_release_cache();
  auto *a = static_cast<unsigned char *>(nuo_serv_malloc(300 * kKiB, 128));
  ASSERT_NE(a, nullptr);
  std::memset(a, 0xA5, 300 * kKiB);
  nuo_serv_free(a);
  EXPECT_GE(cache_state().bytes, 300 * kKiB);
  EXPECT_EQ(cache_state().blocks, 1);

  // The same size again: the cached block, as it was left.
  auto *b = static_cast<unsigned char *>(nuo_serv_scratch_malloc(300 * kKiB, 64));
  ASSERT_EQ(b, a);
  EXPECT_EQ(b[0], 0xA5);
  EXPECT_EQ(b[300 * kKiB - 1], 0xA5);
  EXPECT_EQ(cache_state().bytes, 0);
  nuo_serv_scratch_free(b);

  // Asked for cleared memory, the cached block comes back cleared.
  auto *c = static_cast<unsigned char *>(nuo_serv_calloc(300, kKiB, 128));
  ASSERT_EQ(c, a);
  for (int64_t i = 0; i < 300 * kKiB; ++i) ASSERT_EQ(c[i], 0) << i;
  nuo_serv_free(c);

  // A block much larger than the request, or at too small an alignment, is
  // not handed out.
  void *small = nuo_serv_malloc(100 * kKiB, 128);
  EXPECT_NE(small, a);
  void *huge_aligned = nuo_serv_malloc(300 * kKiB, 4 * kMiB);
  ASSERT_NE(huge_aligned, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(huge_aligned) % (4 * kMiB), 0u);
  nuo_serv_free(small);
  nuo_serv_free(huge_aligned);

  nuo_serv_release_cache();
  EXPECT_EQ(cache_state().bytes, 0);
  EXPECT_EQ(cache_state().blocks, 0);
}

TEST(ServiceAllocCache, CachedBytesStayUnderTheCap) {
  nuo_serv_release_cache();
  const int64_t size = 2 * kMiB;
  std::vector<void *> blocks;
  blocks.push_back(nuo_serv_malloc(size, 128));
  // More blocks than the cap holds, whatever the recent requests made it.
  const int64_t count = cache_state().cap / size + 3;
  while (int64_t(blocks.size()) < count) blocks.push_back(nuo_serv_malloc(size, 128));
  for (void *p : blocks) {
    ASSERT_NE(p, nullptr);
    static_cast<char *>(p)[size - 1] = 1;
  }
  for (void *p : blocks) {
    nuo_serv_free(p);
    const CacheState s = cache_state();
    ASSERT_LE(s.bytes, s.cap);
  }
  const CacheState s = cache_state();
  EXPECT_GT(s.bytes, 0);
  EXPECT_LT(s.blocks, count);
  nuo_serv_release_cache();
  EXPECT_EQ(cache_state().bytes, 0);
  EXPECT_EQ(cache_state().blocks, 0);
}

TEST(ServiceAllocCache, RefusalWithAWarmCache) {
  NuoTestHooksReset reset;
  nuo_serv_release_cache();
  nuo_serv_free(nuo_serv_malloc(kMiB, 128));
  ASSERT_EQ(cache_state().blocks, 1);
  // The hook refuses a request the cached block would serve; the block stays
  // and serves the next request.
  nuo_test_alloc_fail(0, 1);
  EXPECT_EQ(nuo_serv_scratch_malloc(kMiB, 128), nullptr);
  EXPECT_EQ(cache_state().blocks, 1);
  void *p = nuo_serv_calloc(1, kMiB, 128);
  EXPECT_NE(p, nullptr);
  EXPECT_EQ(cache_state().blocks, 0);
  EXPECT_EQ(nuo_test_alloc_count(), 2);
  nuo_serv_free(p);
  nuo_test_alloc_reset();
  nuo_serv_release_cache();
}

// The multiply takes large work buffers; once they are cached, refusing every
// allocation still computes the product through the no-scratch path.
TEST(ServiceAllocCache, RefusedMultiplyWithAWarmCacheTakesTheFallback) {
  NuoTestHooksReset reset;
  const nuo_int n = 300;
  std::mt19937 g(5);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> a(size_t(n) * n), b(size_t(n) * n), c(size_t(n) * n), d(size_t(n) * n);
  for (auto &x : a) x = u(g);
  for (auto &x : b) x = u(g);
  const double alpha = 1, beta = 0;
  nuo_serv_release_cache();
  dgemm("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n);
  ASSERT_GT(cache_state().bytes, 0) << "the multiply left no block to reuse";
  nuo_test_alloc_fail(0, -1);
  dgemm("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, d.data(), &n);
  EXPECT_GT(nuo_test_alloc_count(), 0);
  nuo_test_alloc_reset();
  for (nuo_int j = 0; j < n; j += 7)
    for (nuo_int i = 0; i < n; i += 5) {
      long double s = 0;
      for (nuo_int k = 0; k < n; ++k) s += (long double)a[size_t(k) * n + i] * b[size_t(j) * n + k];
      ASSERT_NEAR(double(s), d[size_t(j) * n + i], 1e-12 * n) << i << "," << j;
    }
  nuo_serv_release_cache();
}

// Eight threads take blocks of mixed sizes and alignments, mark them, pass
// some to a neighbour to give back, and check that no block is handed to two
// owners at once.
TEST(ServiceAllocCache, EightThreadsMixedSizes) {
  constexpr int kThreads = 8, kRounds = 150;
  const int64_t sizes[] = {100, 20 * kKiB, 70 * kKiB, 300 * kKiB, kMiB + 16, 5 * kMiB};
  std::atomic<void *> mailbox[kThreads] = {};
  std::atomic<int> bad{0};
  auto mark = [](void *p, int64_t bytes, uint32_t tag) {
    std::memcpy(p, &tag, 4);
    std::memcpy(static_cast<char *>(p) + bytes - 4, &tag, 4);
  };
  auto marked = [](const void *p, int64_t bytes, uint32_t tag) {
    uint32_t x, y;
    std::memcpy(&x, p, 4);
    std::memcpy(&y, static_cast<const char *>(p) + bytes - 4, 4);
    return x == tag && y == tag;
  };
  struct Live {
    void *p;
    int64_t bytes;
    uint32_t tag;
  };
  auto body = [&](int t) {
    std::mt19937 g(100 + t);
    std::vector<Live> live;
    for (int r = 0; r < kRounds; ++r) {
      const int64_t bytes = sizes[g() % 6];
      const int64_t align = int64_t{16} << (g() % 9);
      const uint32_t tag = uint32_t(t * 100000 + r);
      void *p = (r & 1) ? nuo_serv_scratch_malloc(bytes, align) : nuo_serv_malloc(bytes, align);
      if (p == nullptr || reinterpret_cast<uintptr_t>(p) % uintptr_t(align) != 0) {
        ++bad;
        continue;
      }
      mark(p, bytes, tag);
      live.push_back({p, bytes, tag});
      if (live.size() > 4) {
        const size_t k = g() % live.size();
        if (!marked(live[k].p, live[k].bytes, live[k].tag)) ++bad;
        if (g() % 3 == 0) {
          // Handed to the neighbour, who gives it back; whatever it held goes.
          void *old = mailbox[(t + 1) % kThreads].exchange(live[k].p);
          if (old != nullptr) nuo_serv_free(old);
        } else {
          nuo_serv_scratch_free(live[k].p);
        }
        live.erase(live.begin() + long(k));
      }
      if (void *m = mailbox[t].exchange(nullptr)) nuo_serv_free(m);
    }
    for (const Live &l : live) {
      if (!marked(l.p, l.bytes, l.tag)) ++bad;
      nuo_serv_free(l.p);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(body, t);
  for (auto &th : threads) th.join();
  for (auto &m : mailbox)
    if (void *p = m.exchange(nullptr)) nuo_serv_free(p);
  EXPECT_EQ(bad.load(), 0);
  const CacheState s = cache_state();
  EXPECT_LE(s.bytes, s.cap);
  nuo_serv_release_cache();
  EXPECT_EQ(cache_state().bytes, 0);
}

}  // namespace
