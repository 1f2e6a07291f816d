// The transform memory hooks: every allocation names its own arena (or none),
// so arena and system blocks coexist in one process.
#include <cstring>

#include "dft/memory/memory.h"
#include "service/service.h"

namespace {

constexpr uint64_t kRound = 64;
constexpr uint64_t kMaxBytes = uint64_t{1} << 62;

inline uint64_t round64(uint64_t bytes) { return (bytes + (kRound - 1)) & ~(kRound - 1); }

inline bool is_pow2(uint64_t a) { return a != 0 && (a & (a - 1)) == 0; }

// Carves `bytes` from the arena. Counting arena (no buffer): the top advances
// by the rounded size plus the padding an alignment above 64 may need, and the
// result is null. Buffered arena: the block starts at the top aligned as asked;
// a block that would pass the recorded end gives null and leaves the top.
void *arena_carve(nuo_dft_hook_arena *arena, uint64_t bytes, uint64_t alignment) {
  if (alignment < kRound) alignment = kRound;
  if (!is_pow2(alignment) || bytes > kMaxBytes) return nullptr;
  const uint64_t rounded = round64(bytes);
  if (arena->buffer == nullptr) {
    if (rounded != 0) arena->top += rounded + (alignment - kRound);
    return nullptr;
  }
  const uint64_t start = (arena->top + (alignment - 1)) & ~(alignment - 1);
  if (start < arena->top) return nullptr;  // wrapped
  const uint64_t next = start + rounded;
  if (next < start) return nullptr;
  if (arena->end != 0 && next > arena->end) return nullptr;
  arena->top = next;
  return reinterpret_cast<void *>(start);
}

inline int64_t as_service_size(uint64_t v) { return v > kMaxBytes ? -1 : static_cast<int64_t>(v); }

}  // namespace

extern "C" {

void *nuo_dft_malloc(uint64_t size, uint64_t alignment, nuo_dft_hook_arena *arena) {
  if (arena != nullptr) return arena_carve(arena, size, alignment);
  return nuo_serv_malloc(as_service_size(size), as_service_size(alignment));
}

void *nuo_dft_calloc(uint64_t count, uint64_t size, uint64_t alignment, nuo_dft_hook_arena *arena) {
  uint64_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) return nullptr;
  if (arena == nullptr) return nuo_serv_calloc(1, as_service_size(bytes), as_service_size(alignment));
  void *block = arena_carve(arena, bytes, alignment);
  if (block != nullptr && bytes != 0) std::memset(block, 0, bytes);
  return block;
}

void nuo_dft_mfree(void *block) { nuo_serv_free(block); }

void nuo_dft_mfree_in(void *block, const nuo_dft_hook_arena *arena) {
  if (block == nullptr) return;
  if (arena != nullptr && arena->buffer != nullptr) {
    const uint64_t p = reinterpret_cast<uint64_t>(block);
    if (p >= reinterpret_cast<uint64_t>(arena->buffer) && p < arena->top) return;
  }
  nuo_serv_free(block);
}

void *nuo_dft_workspace_alloc(uint64_t size, uint64_t alignment, uint64_t *work_area) {
  if (work_area == nullptr || *work_area == 0)
    return nuo_serv_scratch_malloc(as_service_size(size), as_service_size(alignment));
  if (alignment < kRound) alignment = kRound;
  if (!is_pow2(alignment) || size > kMaxBytes) return nullptr;
  const uint64_t start = (*work_area + (alignment - 1)) & ~(alignment - 1);
  *work_area = start + round64(size);
  return reinterpret_cast<void *>(start);
}

void nuo_dft_workspace_free(void *block) { nuo_serv_scratch_free(block); }

}  // extern "C"
