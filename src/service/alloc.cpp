// Aligned allocation services and the allocation-failure test hook.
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

// True when the test hook says this allocation is to fail.
inline bool hook_says_fail() {
  if (__builtin_expect(g_fail_active.load(std::memory_order_acquire) == 0, 1)) return false;
  const int64_t index = g_alloc_count.fetch_add(1, std::memory_order_relaxed);
  if (index < g_fail_skip) return false;
  if (g_fail_count < 0) return true;
  return index - g_fail_skip < g_fail_count;
}

void *aligned_block(int64_t bytes, int64_t alignment) {
  if (bytes < 0 || alignment < 0) return nullptr;
  if (alignment < 16) alignment = 16;
  if ((alignment & (alignment - 1)) != 0) return nullptr;
  if (hook_says_fail()) return nullptr;
  if (bytes == 0) bytes = 1;
  // Refuse sizes the address space cannot hold before asking the system.
  if (static_cast<uint64_t>(bytes) > (uint64_t{1} << 47)) return nullptr;
  void *p = nullptr;
  if (posix_memalign(&p, static_cast<size_t>(alignment), static_cast<size_t>(bytes)) != 0) return nullptr;
  return p;
}

// Scratch blocks are taken and given back around every transform call; each
// thread keeps the last block it gave back and hands it out again when it is
// large and aligned enough, so that large work buffers are not returned to
// the system and faulted in anew on every call.
struct ScratchCache {
  void *block = nullptr;
  ~ScratchCache() { std::free(block); }
};
thread_local ScratchCache t_scratch;
constexpr size_t kScratchCacheMax = size_t{1} << 28;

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

void nuo_serv_free(void *block) { std::free(block); }

void *nuo_serv_scratch_malloc(int64_t bytes, int64_t alignment) {
  void *cached = t_scratch.block;
  if (cached != nullptr && bytes >= 0 && alignment >= 0 && (alignment & (alignment - 1)) == 0 &&
      malloc_usable_size(cached) >= static_cast<size_t>(bytes) &&
      reinterpret_cast<uintptr_t>(cached) % static_cast<uintptr_t>(alignment < 16 ? 16 : alignment) == 0) {
    if (hook_says_fail()) return nullptr;
    t_scratch.block = nullptr;
    return cached;
  }
  return aligned_block(bytes, alignment);
}

void nuo_serv_scratch_free(void *block) {
  if (block == nullptr) return;
  if (malloc_usable_size(block) <= kScratchCacheMax) {
    std::free(t_scratch.block);
    t_scratch.block = block;
    return;
  }
  std::free(block);
}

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

}  // extern "C"
