// The Fortran-convention name of the error reporter. Kept in its own file so
// that its call to xerbla always binds through the dynamic symbol table: an
// application's own xerbla replaces the library's.
#include <cstring>

#include "common/export.h"
#include "service/service.h"

NUO_API void xerbla_(const char *srname, const nuo_int *info, int64_t srname_len) {
  xerbla(srname, info, srname_len);
}

extern "C" void nuo_serv_report_bad_argument(const char *routine, int64_t position) {
  const nuo_int info = position;
  xerbla_(routine, &info, static_cast<int64_t>(std::strlen(routine)));
}
