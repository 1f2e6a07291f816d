// The library's default error reporter. Applications replace it by defining
// their own xerbla; the library always reports through xerbla_, which a Fortran
// application may replace in turn.
#include <cstdio>
#include <cstring>

#include "common/export.h"

NUO_API void xerbla(const char *srname, const nuo_int *info, int64_t srname_len) {
  size_t len = 0;
  if (srname != nullptr) {
    const size_t cap = srname_len > 0 ? static_cast<size_t>(srname_len) : 64;
    len = strnlen(srname, cap);
    while (len > 0 && srname[len - 1] == ' ') --len;
  }
  const long long pos = info != nullptr ? static_cast<long long>(*info) : 0;
  std::fprintf(stderr, " ** On entry to %.*s parameter number %lld had an illegal value\n",
               static_cast<int>(len), srname != nullptr ? srname : "", pos);
}
