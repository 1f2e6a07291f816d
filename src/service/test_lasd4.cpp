// Test switch that makes the three-pole step of the secular equation solver
// fail (see test_hooks.h).
#include <atomic>

#include "service/test_hooks.h"

namespace {
// Two independent switches, each with its own counters in process-wide atomics: a test sets a
// switch, which also zeroes the counters behind it, runs the solver, then reads the totals back.
// With a switch off, its hook returns after one load and counts nothing.
std::atomic<int> g_fail{0};
std::atomic<int64_t> g_count{0};
std::atomic<int> g_record{0};
std::atomic<int64_t> g_calls{0}, g_steps{0};
}  // namespace

extern "C" {

void nuo_test_force_lasd4_three_pole_failure(int enable) {
  // Zeroed before the release store, so a thread whose acquire load sees the new switch value also
  // sees the count restarted.
  g_count.store(0);
  g_fail.store(enable != 0, std::memory_order_release);
}

int nuo_test_lasd4_three_pole_fails(void) {
  if (__builtin_expect(g_fail.load(std::memory_order_acquire), 0) == 0) return 0;
  g_count.fetch_add(1);
  return 1;
}

int64_t nuo_test_lasd4_three_pole_failures(void) { return g_count.load(); }

void nuo_test_lasd4_count_iterations(int enable) {
  g_calls.store(0);
  g_steps.store(0);
  g_record.store(enable != 0, std::memory_order_release);
}

void nuo_test_lasd4_record_iterations(int64_t steps) {
  if (__builtin_expect(g_record.load(std::memory_order_relaxed), 0) == 0) return;
  g_calls.fetch_add(1, std::memory_order_relaxed);
  g_steps.fetch_add(steps, std::memory_order_relaxed);
}

void nuo_test_lasd4_iterations(int64_t *calls, int64_t *steps) {
  *calls = g_calls.load();
  *steps = g_steps.load();
}

}  // extern "C"
