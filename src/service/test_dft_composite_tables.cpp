// Test switch of the single-precision batch tables for composite column
// lengths (see test_hooks.h).
#include <atomic>

#include "service/test_hooks.h"

namespace {
std::atomic<int> g_composite{0};
}  // namespace

extern "C" {

void nuo_test_force_dft_composite_tables(int enable) { g_composite.store(enable != 0, std::memory_order_relaxed); }

int nuo_test_dft_composite_tables(void) { return g_composite.load(std::memory_order_relaxed); }

}  // extern "C"
