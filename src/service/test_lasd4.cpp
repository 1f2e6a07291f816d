// Test switch that makes the three-pole step of the secular equation solver
// fail (see test_hooks.h).
#include <atomic>

#include "service/test_hooks.h"

namespace {
std::atomic<int> g_fail{0};
std::atomic<int64_t> g_count{0};
}  // namespace

extern "C" {

void nuo_test_force_lasd4_three_pole_failure(int enable) {
  g_count.store(0);
  g_fail.store(enable != 0, std::memory_order_release);
}

int nuo_test_lasd4_three_pole_fails(void) {
  if (__builtin_expect(g_fail.load(std::memory_order_acquire), 0) == 0) return 0;
  g_count.fetch_add(1);
  return 1;
}

int64_t nuo_test_lasd4_three_pole_failures(void) { return g_count.load(); }

}  // extern "C"
