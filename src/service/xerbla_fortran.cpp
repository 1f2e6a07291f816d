// The Fortran-convention name of the error reporter. Kept in its own file so
// that its call to xerbla always binds through the dynamic symbol table: an
// application's own xerbla replaces the library's.
#include <cstring>

#include "common/export.h"
#include "service/service.h"

NUO_API void xerbla_(const char *srname, const nuo_int *info, int64_t srname_len) {
  xerbla(srname, info, srname_len);
}

// Standard callers pass the routine name as a Fortran string blank-padded to
// six characters ("DGEMM "), and reporters written for them read exactly six
// bytes: shorter names are padded here the same way, longer ones pass as they
// are.
extern "C" void nuo_serv_report_bad_argument(const char *routine, int64_t position) {
  const nuo_int info = position;
  const size_t len = std::strlen(routine);
  if (len >= 6) {
    xerbla_(routine, &info, static_cast<int64_t>(len));
    return;
  }
  char padded[7] = "      ";
  std::memcpy(padded, routine, len);
  xerbla_(padded, &info, 6);
}
