// Test override of the transform length limits (see test_hooks.h).
#include <atomic>

#include "service/test_hooks.h"

namespace {
std::atomic<int> g_on{0};
std::atomic<int64_t> g_pow2{0}, g_other{0};
}  // namespace

extern "C" {

void nuo_test_force_dft_limits(int enable, int64_t pow2, int64_t other) {
  g_on.store(0);
  g_pow2.store(pow2);
  g_other.store(other);
  g_on.store(enable != 0);
}

int nuo_test_forced_dft_limits(int64_t *pow2, int64_t *other) {
  if (__builtin_expect(g_on.load(std::memory_order_acquire), 0) == 0) return 0;
  *pow2 = g_pow2.load();
  *other = g_other.load();
  return 1;
}

}  // extern "C"
