// Bounded text copies and appends for the report buffers, one-value formatting,
// and the solver's initialisation service.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "service/service.h"

namespace {
// Copies at most max_count characters of src to dst + at, never beyond
// capacity - 1 characters in all, and terminates. 0 when everything fitted.
int put_text(char *dst, int64_t capacity, size_t at, const char *src, int64_t max_count) {
  if (dst == nullptr || capacity < 1) return 1;
  const size_t cap = static_cast<size_t>(capacity);
  if (at >= cap) return 1;  // not even terminated: nothing can be added
  size_t want = src != nullptr ? std::strlen(src) : 0;
  if (max_count >= 0 && want > static_cast<size_t>(max_count)) want = static_cast<size_t>(max_count);
  const size_t room = cap - 1 - at;
  const size_t n = want < room ? want : room;
  if (n > 0) std::memmove(dst + at, src, n);
  dst[at + n] = '\0';
  return n == want ? 0 : 1;
}
}  // namespace

extern "C" {

int nuo_str_copy(char *dst, int64_t capacity, const char *src, int64_t max_count) {
  return put_text(dst, capacity, 0, src, max_count);
}

int nuo_str_append(char *dst, int64_t capacity, const char *src, int64_t max_count) {
  if (dst == nullptr || capacity < 1) return 1;
  const size_t used = strnlen(dst, static_cast<size_t>(capacity));
  return put_text(dst, capacity, used, src, max_count);
}

int nuo_str_format(char *buffer, int64_t capacity, const char *format, ...) {
  if (buffer == nullptr || capacity < 1) return 1;
  va_list ap;
  va_start(ap, format);
  const int n = std::vsnprintf(buffer, static_cast<size_t>(capacity), format, ap);
  va_end(ap);
  if (n < 0) {
    buffer[0] = '\0';
    return 1;
  }
  return n < capacity ? 0 : 1;
}

void nuo_pde_init_service(nuo_int *ipar_tail, nuo_int *stat) {
  // One thread per transform call: always acceptable to the transforms, and the
  // solver's own stages decide their parallelism.
  if (ipar_tail != nullptr) *ipar_tail = 1;
  if (stat != nullptr) *stat = 0;
}

}  // extern "C"
