// Text formatting service of the transform layer: text a, then text b, within
// the buffer's capacity. A weak definition: the message services may provide
// the same entry.
#include "service/service.h"

extern "C" __attribute__((weak)) void nuo_serv_dft_text(char *buffer, int64_t capacity, const char *a,
                                                        const char *b) {
  if (buffer == nullptr || capacity < 1) return;
  int64_t k = 0;
  const char *texts[2] = {a, b};
  for (const char *t : texts) {
    if (t == nullptr) continue;
    for (; *t != '\0' && k < capacity - 1; ++t) buffer[k++] = *t;
  }
  buffer[k] = '\0';
}
