// Verbose mode, timing, formatting, parallel regions and locks.
#include <immintrin.h>
#include <omp.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "service/service.h"
#include "service/test_hooks.h"

namespace {
// Reads the thread count and verbose settings, times and formats report text, and runs callbacks
// on OpenMP teams or under spin locks. Both region runners take a desired width, pass it through
// nuo_serv_parallel_grant, and either call the body directly as thread 0 of 1 or count the region
// and open it. Process-wide atomics hold the test overrides, where 0 means not forced, and the
// region statistics that the hooks at the end read and clear.
int32_t read_verbose_env() {
  const char *v = std::getenv("NUO_VERBOSE");
  return (v != nullptr && v[0] == '1' && v[1] == '\0') ? 1 : 0;
}
int32_t g_verbose = read_verbose_env();

// Test overrides of the thread count, and the widest team a bounded region
// has started since the last reset.
std::atomic<int32_t> g_forced_threads{0};
std::atomic<int32_t> g_widest_team{0};
// Parallel regions opened since the last reset.
std::atomic<int64_t> g_regions{0};
// Test override of the multiply's least work per thread (0: not forced).
std::atomic<int64_t> g_forced_split_work{0};
// Test override of the split transforms' least work shared (0: not forced).
std::atomic<int64_t> g_forced_split_share{0};

int32_t read_thread_env() {
  const char *v = std::getenv("NUO_NUM_THREADS");
  if (v == nullptr) return 0;
  char *end = nullptr;
  const long n = std::strtol(v, &end, 10);
  // Rejects the whole setting rather than part of it: "", "8x", "0" and "5000" all give 0, which
  // sends the caller to the OpenMP default.
  if (end == v || *end != '\0' || n < 1 || n > 4096) return 0;
  return static_cast<int32_t>(n);
}
}  // namespace

extern "C" {

int32_t *nuo_serv_verbose_mode(void) { return &g_verbose; }

double nuo_serv_seconds(void) {
  timespec ts;
  // The monotonic clock is unaffected by changes to the system time, so only differences between
  // two readings have meaning.
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

int64_t nuo_serv_format(char *buffer, int64_t capacity, int64_t max_chars, const char *format, ...) {
  if (buffer == nullptr || capacity < 1) return 0;
  int64_t limit = capacity;
  // The limit counts the terminator: capacity 16 with max_chars 4 gives 5 bytes. A negative
  // max_chars leaves only the capacity as bound.
  if (max_chars >= 0 && max_chars + 1 < limit) limit = max_chars + 1;
  va_list ap;
  va_start(ap, format);
  const int n = std::vsnprintf(buffer, static_cast<size_t>(limit), format, ap);
  va_end(ap);
  if (n < 0) {
    buffer[0] = '\0';
    return 0;
  }
  // vsnprintf returns the untruncated length, so a cut text reports what was stored: 7 characters
  // under a limit of 5 return 4.
  return n < limit ? n : limit - 1;
}

void nuo_serv_verbose_print(int32_t, const char *text, double seconds) {
  std::printf("NUO_VERBOSE %s time=%.6fs\n", text != nullptr ? text : "", seconds);
  std::fflush(stdout);
}

char *nuo_serv_line_append(char *cursor, int64_t *remaining, const char *format, ...) {
  if (cursor == nullptr || remaining == nullptr || *remaining < 1) return cursor;
  va_list ap;
  va_start(ap, format);
  const int n = std::vsnprintf(cursor, static_cast<size_t>(*remaining), format, ap);
  va_end(ap);
  if (n <= 0) return cursor;
  // With 8 bytes left, a 10-character piece stores 7 and leaves *remaining at 1, the cursor on the
  // terminator. Later appends then add nothing, so calls can be chained without checks.
  const int64_t written = n < *remaining ? n : *remaining - 1;
  *remaining -= written;
  return cursor + written;
}

int32_t nuo_serv_thread_count(void) {
  const int32_t forced = g_forced_threads.load(std::memory_order_relaxed);
  if (__builtin_expect(forced > 0, 0)) return forced;
  // Parsed once, on the first call that is not forced; later changes to the environment have no
  // effect. The forced count is tested earlier, so it still works after this value is cached.
  static const int32_t from_env = read_thread_env();
  if (from_env > 0) return from_env;
  const int n = omp_get_max_threads();
  return n > 0 ? n : 1;
}

int32_t nuo_serv_parallel_grant(int32_t requested) {
  if (requested <= 1 || omp_in_parallel()) return 1;
  const int limit = omp_get_thread_limit();
  if (omp_get_max_active_levels() < 1 || limit <= 1) return 1;
  return limit < requested ? static_cast<int32_t>(limit) : requested;
}

void nuo_serv_region_opened(void) { g_regions.fetch_add(1, std::memory_order_relaxed); }

void nuo_serv_parallel_run(nuo_serv_parallel_body body, void *context) {
  const int32_t want = nuo_serv_parallel_grant(nuo_serv_thread_count());
  if (want <= 1) {
    body(0, 1, context);
    return;
  }
  nuo_serv_region_opened();
#pragma omp parallel num_threads(want)
  {
    // The team may be smaller than asked; every index of the actual team runs once.
    body(omp_get_thread_num(), omp_get_num_threads(), context);
  }
}

int32_t nuo_serv_parallel_width(void) { return omp_in_parallel() ? 1 : nuo_serv_thread_count(); }

void nuo_serv_parallel_run_upto(int32_t most, nuo_serv_parallel_body body, void *context) {
  int32_t want = nuo_serv_parallel_width();
  // With 8 threads available, a `most` of 3 asks for 3, and a thread limit of 2 then lowers that
  // to 2. Zero or negative values end as 1 in the grant.
  if (most < want) want = most;
  want = nuo_serv_parallel_grant(want);
  if (want <= 1) {
    body(0, 1, context);
    return;
  }
  nuo_serv_region_opened();
#pragma omp parallel num_threads(want)
  {
    const int32_t team = omp_get_num_threads();
    // Every member sees the same team size, so one thread records it for all.
    if (omp_get_thread_num() == 0) {
      int32_t seen = g_widest_team.load(std::memory_order_relaxed);
      // A failed exchange reloads `seen`, so the loop stops once a team at least this wide is
      // recorded and the maximum never drops.
      while (team > seen && !g_widest_team.compare_exchange_weak(seen, team)) {
      }
    }
    body(omp_get_thread_num(), team, context);
  }
}

void nuo_test_force_thread_count(int enable, int32_t value) {
  // Nonpositive values are stored as 0, the same as switching the override off.
  g_forced_threads.store(enable != 0 && value > 0 ? value : 0, std::memory_order_relaxed);
}
void nuo_test_force_gemm_split_work(int enable, int64_t value) {
  g_forced_split_work.store(enable != 0 && value > 0 ? value : 0, std::memory_order_relaxed);
}
int nuo_test_forced_gemm_split_work(int64_t *value) {
  const int64_t v = g_forced_split_work.load(std::memory_order_relaxed);
  // When nothing is forced, *value is left untouched.
  if (__builtin_expect(v == 0, 1)) return 0;
  *value = v;
  return 1;
}
void nuo_test_force_split_share_work(int enable, int64_t value) {
  g_forced_split_share.store(enable != 0 && value > 0 ? value : 0, std::memory_order_relaxed);
}
int nuo_test_forced_split_share_work(int64_t *value) {
  const int64_t v = g_forced_split_share.load(std::memory_order_relaxed);
  if (__builtin_expect(v == 0, 1)) return 0;
  *value = v;
  return 1;
}
int32_t nuo_test_widest_team(int reset) {
  // The exchange reads and clears in one step, so a width recorded in between is not lost.
  return reset != 0 ? g_widest_team.exchange(0) : g_widest_team.load();
}
int64_t nuo_test_parallel_regions(int reset) { return reset != 0 ? g_regions.exchange(0) : g_regions.load(); }

void nuo_serv_lock(volatile int32_t *word) {
  // Waiters spin on a plain load and retry the exchange only once the word reads 0, which keeps
  // the cache line shared meanwhile. The lock is not recursive: a holder that locks again spins
  // forever.
  while (__atomic_exchange_n(word, 1, __ATOMIC_ACQUIRE) != 0) {
    while (__atomic_load_n(word, __ATOMIC_RELAXED) != 0) _mm_pause();
  }
}

// The release store pairs with the acquire in nuo_serv_lock, making the holder's writes visible to
// the next owner.
void nuo_serv_unlock(volatile int32_t *word) { __atomic_store_n(word, 0, __ATOMIC_RELEASE); }

void nuo_serv_noop(...) {}

}  // extern "C"
