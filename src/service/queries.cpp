// Processor, cache, mode and variant queries, with their test overrides.
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "service/service.h"
#include "service/test_hooks.h"

namespace {
// An override is a switch plus a value, so a forced 0 differs from no override. Static storage
// starts each one switched off.
struct Forced {
  std::atomic<int> on{0};
  std::atomic<int32_t> value{0};
};
Forced g_cpu, g_mode, g_variant, g_gemm_flags, g_frame_ready;
std::atomic<int> g_cache_forced{0};
std::atomic<int64_t> g_mode_calls{0};
int64_t g_cache_record[5];

// sysconf gives -1 for an unsupported name and may give 0 for an unknown size; both become 0,
// which here means unknown.
int64_t sysconf_bytes(int name) {
  const long v = sysconf(name);
  return v > 0 ? static_cast<int64_t>(v) : 0;
}
}  // namespace

extern "C" {

// Without an override the answer is fixed and the processor is not examined. The branch hint marks
// the override as the rare case.
int32_t nuo_serv_cpu_class(void) {
  if (__builtin_expect(g_cpu.on.load(std::memory_order_relaxed), 0)) return g_cpu.value.load();
  return 2;  // the 128-bit vector class: the code path this library runs
}

void nuo_serv_cache_info(int64_t record[5]) {
  // The acquire load pairs with the release store in nuo_test_force_cache_info, so a caller that
  // sees the switch on also sees the record stored before it.
  if (__builtin_expect(g_cache_forced.load(std::memory_order_acquire), 0)) {
    std::memcpy(record, g_cache_record, sizeof g_cache_record);
    return;
  }
  // Filled once, on the first call without an override; later calls reuse the sizes and make no
  // system calls.
  static const struct Sizes {
    int64_t l1, l2, l3;
    Sizes()
        : l1(sysconf_bytes(_SC_LEVEL1_DCACHE_SIZE)),
          l2(sysconf_bytes(_SC_LEVEL2_CACHE_SIZE)),
          l3(sysconf_bytes(_SC_LEVEL3_CACHE_SIZE)) {}
  } sizes;
  // Entry 0 tells whether the L2 size is known. Sizes of 32768 and 1048576 with no L3 give 1,
  // 32768, 1048576, 1048576, 0.
  record[0] = sizes.l2 > 0 ? 1 : 0;
  record[1] = sizes.l1;
  record[2] = sizes.l2;
  record[3] = sizes.l2;
  record[4] = sizes.l3;
}

int32_t nuo_serv_mode_query(int32_t) {
  if (__builtin_expect(g_mode.on.load(std::memory_order_relaxed), 0)) {
    // Only forced queries are counted.
    g_mode_calls.fetch_add(1, std::memory_order_relaxed);
    return g_mode.value.load();
  }
  return 1;  // run the variants that peel to a 16-byte boundary
}

int32_t nuo_serv_variant_code(void) {
  if (__builtin_expect(g_variant.on.load(std::memory_order_relaxed), 0)) return g_variant.value.load();
  return 0;
}

void nuo_test_force_cpu_class(int enable, int32_t value) {
  g_cpu.value.store(value);
  g_cpu.on.store(enable != 0);
}
void nuo_test_force_mode_query(int enable, int32_t value) {
  // Enabling and disabling both restart the count, so read it before lifting the override.
  g_mode_calls.store(0, std::memory_order_relaxed);
  g_mode.value.store(value);
  g_mode.on.store(enable != 0);
}
int64_t nuo_test_mode_query_calls(void) { return g_mode_calls.load(std::memory_order_relaxed); }
void nuo_test_force_variant_code(int enable, int32_t value) {
  g_variant.value.store(value);
  g_variant.on.store(enable != 0);
}
void nuo_test_force_cache_info(int enable, const int64_t record[5]) {
  g_cache_forced.store(0, std::memory_order_release);
  // A null record leaves the override off, even when enable is set.
  if (enable != 0 && record != nullptr) {
    std::memcpy(g_cache_record, record, sizeof g_cache_record);
    g_cache_forced.store(1, std::memory_order_release);
  }
}

void nuo_test_force_gemm_flags(int enable, uint32_t value) {
  // Stored as a signed value and cast back on reading, which preserves all 32 bits.
  g_gemm_flags.value.store(static_cast<int32_t>(value));
  g_gemm_flags.on.store(enable != 0);
}
void nuo_test_force_frame_ready(int enable, int32_t value) {
  g_frame_ready.value.store(value);
  g_frame_ready.on.store(enable != 0);
}
int nuo_test_forced_gemm_flags(uint32_t *value) {
  // Returns 0 and leaves *value untouched without an override, so the caller can keep its own
  // default.
  if (__builtin_expect(g_gemm_flags.on.load(std::memory_order_relaxed), 0) == 0) return 0;
  *value = static_cast<uint32_t>(g_gemm_flags.value.load());
  return 1;
}
int nuo_test_forced_frame_ready(int32_t *value) {
  if (__builtin_expect(g_frame_ready.on.load(std::memory_order_relaxed), 0) == 0) return 0;
  *value = g_frame_ready.value.load();
  return 1;
}

}  // extern "C"

namespace {
// Forced statuses of the transform interface's call kinds (0: none).
std::atomic<int32_t> g_dft_failure[NUO_TEST_DFT_FREE + 1];
// Nothing resets these counts, so a test should compare values taken before and after.
std::atomic<int64_t> g_dft_calls[NUO_TEST_DFT_FREE + 1];
}  // namespace

extern "C" {

// Status 0 lifts a forced failure, and kinds out of range are ignored.
void nuo_test_dft_fail(int32_t call, int32_t status) {
  if (call >= NUO_TEST_DFT_CREATE && call <= NUO_TEST_DFT_FREE) g_dft_failure[call].store(status);
}
// Counts each query, forced or not. A forced status is not used up: it is returned until
// nuo_test_dft_fail changes it.
int32_t nuo_test_dft_failure(int32_t call) {
  g_dft_calls[call].fetch_add(1, std::memory_order_relaxed);
  return __builtin_expect(g_dft_failure[call].load(std::memory_order_relaxed), 0);
}
int64_t nuo_test_dft_calls(int32_t call) { return g_dft_calls[call].load(); }

}  // extern "C"
