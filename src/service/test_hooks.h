// Test hooks of the service layer: tests force the answers of the processor,
// mode, variant and cache queries and make chosen allocations fail. Internal
// header, not installed; the normal path pays one predictable branch.
#pragma once

#include <cstdint>

extern "C" {
// enable != 0 forces the value; enable == 0 restores the real answer.
void nuo_test_force_cpu_class(int enable, int32_t value);
void nuo_test_force_mode_query(int enable, int32_t value);
void nuo_test_force_variant_code(int enable, int32_t value);
void nuo_test_force_cache_info(int enable, const int64_t record[5]);
// Of the allocations made from now on through nuo_serv_malloc, nuo_serv_calloc
// and nuo_serv_scratch_malloc, the first `skip` succeed and the next `fail`
// fail (fail < 0: all later ones fail). nuo_test_alloc_reset() ends it.
void nuo_test_alloc_fail(int64_t skip, int64_t fail);
void nuo_test_alloc_reset(void);
// Number of allocations counted since the last nuo_test_alloc_fail/reset.
int64_t nuo_test_alloc_count(void);
}

#ifdef __cplusplus
// Restores every forced answer when it goes out of scope.
struct NuoTestHooksReset {
  ~NuoTestHooksReset() {
    nuo_test_force_cpu_class(0, 0);
    nuo_test_force_mode_query(0, 0);
    nuo_test_force_variant_code(0, 0);
    nuo_test_force_cache_info(0, nullptr);
    nuo_test_alloc_reset();
  }
};
#endif
