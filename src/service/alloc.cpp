// Aligned allocation services with a cache of large freed blocks, and the
// allocation-failure test hook.
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

#include "service/service.h"
#include "service/test_hooks.h"

namespace {

std::atomic<int> g_fail_active{0};
std::atomic<int64_t> g_alloc_count{0};
int64_t g_fail_skip = 0;
int64_t g_fail_count = 0;
// Live blocks while a test counts them: handed out less given back.
std::atomic<int> g_track_active{0};
std::atomic<int64_t> g_live_blocks{0};

inline void track(int64_t change) {
  if (__builtin_expect(g_track_active.load(std::memory_order_relaxed) != 0, 0))
    g_live_blocks.fetch_add(change, std::memory_order_relaxed);
}

// True when the test hook says this allocation is to fail.
inline bool hook_says_fail() {
  if (__builtin_expect(g_fail_active.load(std::memory_order_acquire) == 0, 1)) return false;
  const int64_t index = g_alloc_count.fetch_add(1, std::memory_order_relaxed);
  if (index < g_fail_skip) return false;
  if (g_fail_count < 0) return true;
  return index - g_fail_skip < g_fail_count;
}

// ---- Block cache ---------------------------------------------------------------
// Large work buffers are taken and given back around every call; handed back
// to the system they are unmapped and faulted in anew, page by page, on the
// next call. Freed blocks of kCacheMin bytes and more are therefore kept in one
// process-wide cache and handed out again to a request they fit. One cache
// under a lock rather than one per thread: parallel regions give back blocks
// on other threads than took them, the unload release needs one place to
// look, and taking or giving back such a block costs far less than touching
// it. The cache holds at most cache_cap() bytes, a few times the largest block
// asked for recently; a block given back beyond the cap releases the oldest
// cached blocks first. Blocks are handed out as they were left: only
// nuo_serv_calloc clears.
constexpr size_t kCacheMin = size_t{64} << 10;
constexpr size_t kCapFloor = size_t{32} << 20;
constexpr size_t kCapBlocks = 4;  // cap: this many of the largest recent request
constexpr int kSlots = 32;        // blocks kept at most
constexpr int kWindow = 64;       // large requests per window of the recent maximum
constexpr size_t kHugeMin = size_t{4} << 20;
constexpr size_t kHugePage = size_t{2} << 20;

struct CachedBlock {
  void *p;
  size_t bytes;  // usable size
};

// Plain data without a destructor: frees made by other static destructors
// after the unload release still find it.
struct BlockCache {
  pthread_mutex_t lock;
  CachedBlock slot[kSlots];  // oldest first
  int count;
  size_t bytes;
  size_t recent_max[2];  // largest request of the current and the previous window
  int window_fill;
  bool closed;  // after the unload release blocks go straight back to the system
};
BlockCache g_cache = {PTHREAD_MUTEX_INITIALIZER, {}, 0, 0, {0, 0}, 0, false};

size_t physical_quarter() {
  static const size_t q = [] {
    const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page <= 0) return size_t{1} << 30;
    return static_cast<size_t>(pages) / 4 * static_cast<size_t>(page);
  }();
  return q;
}

// The cap in bytes (lock held).
size_t cache_cap() {
  const size_t recent = std::max(g_cache.recent_max[0], g_cache.recent_max[1]);
  size_t cap = recent > SIZE_MAX / kCapBlocks ? SIZE_MAX : recent * kCapBlocks;
  cap = std::max(cap, kCapFloor);
  return std::min(cap, physical_quarter());
}

void note_request(size_t bytes) {
  if (g_cache.window_fill == kWindow) {
    g_cache.recent_max[1] = g_cache.recent_max[0];
    g_cache.recent_max[0] = 0;
    g_cache.window_fill = 0;
  }
  ++g_cache.window_fill;
  g_cache.recent_max[0] = std::max(g_cache.recent_max[0], bytes);
}

void drop_slot(int i) {
  g_cache.bytes -= g_cache.slot[i].bytes;
  for (int j = i + 1; j < g_cache.count; ++j) g_cache.slot[j - 1] = g_cache.slot[j];
  --g_cache.count;
}

// The smallest cached block of at least `bytes` at the alignment, and at most
// twice `bytes` so that a small request does not pin a much larger block; or
// null.
void *cache_take(size_t bytes, size_t alignment) {
  pthread_mutex_lock(&g_cache.lock);
  note_request(bytes);
  int best = -1;
  for (int i = 0; i < g_cache.count; ++i) {
    const CachedBlock &b = g_cache.slot[i];
    if (b.bytes < bytes || b.bytes / 2 > bytes || reinterpret_cast<uintptr_t>(b.p) % alignment != 0) continue;
    if (best < 0 || b.bytes < g_cache.slot[best].bytes) best = i;
  }
  void *p = nullptr;
  if (best >= 0) {
    p = g_cache.slot[best].p;
    drop_slot(best);
  }
  pthread_mutex_unlock(&g_cache.lock);
  return p;
}

// Keeps a freed block, releasing the oldest cached ones beyond the cap or the
// slot count; false when the block itself is not kept.
bool cache_give(void *block, size_t bytes) {
  void *evicted[kSlots];
  int n_evicted = 0;
  pthread_mutex_lock(&g_cache.lock);
  const size_t cap = cache_cap();
  const bool keep = !g_cache.closed && bytes <= cap;
  if (keep) {
    while (g_cache.count > 0 && (g_cache.count == kSlots || g_cache.bytes + bytes > cap)) {
      evicted[n_evicted++] = g_cache.slot[0].p;
      drop_slot(0);
    }
    g_cache.slot[g_cache.count++] = {block, bytes};
    g_cache.bytes += bytes;
  }
  pthread_mutex_unlock(&g_cache.lock);
  for (int i = 0; i < n_evicted; ++i) std::free(evicted[i]);
  return keep;
}

void cache_release(bool close) {
  void *all[kSlots];
  pthread_mutex_lock(&g_cache.lock);
  const int n = g_cache.count;
  for (int i = 0; i < n; ++i) all[i] = g_cache.slot[i].p;
  g_cache.count = 0;
  g_cache.bytes = 0;
  if (close) g_cache.closed = true;
  pthread_mutex_unlock(&g_cache.lock);
  for (int i = 0; i < n; ++i) std::free(all[i]);
}

// Library unload (or process exit): the cached blocks go back to the system,
// and blocks given back later are not kept.
__attribute__((destructor)) void release_at_unload() { cache_release(true); }

void *aligned_block(int64_t bytes, int64_t alignment) {
  if (bytes < 0 || alignment < 0) return nullptr;
  if (alignment < 16) alignment = 16;
  if ((alignment & (alignment - 1)) != 0) return nullptr;
  // Before the cache: a block from the cache is an allocation the hook refuses.
  if (hook_says_fail()) return nullptr;
  if (bytes == 0) bytes = 1;
  // Refuse sizes the address space cannot hold before asking the system.
  if (static_cast<uint64_t>(bytes) > (uint64_t{1} << 47)) return nullptr;
  const size_t size = static_cast<size_t>(bytes);
  size_t align = static_cast<size_t>(alignment);
  if (size >= kCacheMin) {
    if (void *p = cache_take(size, align)) {
      track(1);
      return p;
    }
    // Large blocks start on a huge-page boundary and are advised for huge
    // pages: fewer faults and translation misses where the system allows.
    if (size >= kHugeMin) align = std::max(align, kHugePage);
  }
  void *p = nullptr;
  if (posix_memalign(&p, align, size) != 0) return nullptr;
  if (size >= kHugeMin) madvise(p, size / kHugePage * kHugePage, MADV_HUGEPAGE);
  track(1);
  return p;
}

void give_back(void *block) {
  if (block == nullptr) return;
  track(-1);
  const size_t bytes = malloc_usable_size(block);
  if (bytes >= kCacheMin && cache_give(block, bytes)) return;
  std::free(block);
}

}  // namespace

extern "C" {

void *nuo_serv_malloc(int64_t bytes, int64_t alignment) { return aligned_block(bytes, alignment); }

void *nuo_serv_calloc(int64_t count, int64_t size, int64_t alignment) {
  if (count < 0 || size < 0) return nullptr;
  int64_t total = 0;
  if (__builtin_mul_overflow(count, size, &total)) return nullptr;
  void *p = aligned_block(total, alignment);
  if (p != nullptr) std::memset(p, 0, static_cast<size_t>(total));
  return p;
}

void nuo_serv_free(void *block) { give_back(block); }

void *nuo_serv_scratch_malloc(int64_t bytes, int64_t alignment) { return aligned_block(bytes, alignment); }

void nuo_serv_scratch_free(void *block) { give_back(block); }

void nuo_serv_release_cache(void) { cache_release(false); }

int nuo_serv_check_alloc(const void *block, const char *, int64_t) { return block == nullptr ? 1 : 0; }

void nuo_test_alloc_fail(int64_t skip, int64_t fail) {
  g_fail_active.store(0, std::memory_order_release);
  g_alloc_count.store(0, std::memory_order_relaxed);
  g_fail_skip = skip < 0 ? 0 : skip;
  g_fail_count = fail;
  g_fail_active.store(1, std::memory_order_release);
}

void nuo_test_alloc_reset(void) {
  g_fail_active.store(0, std::memory_order_release);
  g_alloc_count.store(0, std::memory_order_relaxed);
  g_fail_skip = 0;
  g_fail_count = 0;
}

int64_t nuo_test_alloc_count(void) { return g_alloc_count.load(std::memory_order_relaxed); }

void nuo_test_alloc_track(int enable) {
  g_track_active.store(0, std::memory_order_relaxed);
  g_live_blocks.store(0, std::memory_order_relaxed);
  if (enable != 0) g_track_active.store(1, std::memory_order_release);
}

int64_t nuo_test_alloc_live(void) { return g_live_blocks.load(std::memory_order_relaxed); }

void nuo_test_alloc_cache_state(int64_t *cached_bytes, int64_t *cap_bytes, int64_t *blocks) {
  pthread_mutex_lock(&g_cache.lock);
  if (cached_bytes != nullptr) *cached_bytes = static_cast<int64_t>(g_cache.bytes);
  if (cap_bytes != nullptr) *cap_bytes = static_cast<int64_t>(cache_cap());
  if (blocks != nullptr) *blocks = g_cache.count;
  pthread_mutex_unlock(&g_cache.lock);
}

}  // extern "C"
