// Test hook of the extended-precision routines: the last argument-error report
// they made on this thread (name, position, value) and how many were made since
// the last reset. Written only on the error path.
#include <cstdint>
#include <cstring>

#include "service/test_hooks.h"

namespace {
thread_local nuo_test_xblas_report g_last{};
}

extern "C" void nuo_serv_xblas_record_report(const char *name, int64_t position, int64_t value) {
  g_last.count += 1;
  std::memset(g_last.name, 0, sizeof g_last.name);
  if (name != nullptr) std::strncpy(g_last.name, name, sizeof g_last.name - 1);
  g_last.position = position;
  g_last.value = value;
}

extern "C" nuo_test_xblas_report nuo_test_xblas_last_report(void) { return g_last; }
extern "C" void nuo_test_xblas_reset_report(void) { g_last = nuo_test_xblas_report{}; }
