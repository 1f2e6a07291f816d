// Defines the application's xerbla, replacing the library's, for the
// triangular ABI tests.
#include "xerbla_record.h"

#include <cstring>

namespace xerbla_record {
std::string name;
nuo_int position = 0;
int calls = 0;
}  // namespace xerbla_record

extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  xerbla_record::name.assign(srname, len > 0 ? static_cast<size_t>(len) : std::strlen(srname));
  xerbla_record::position = *info;
  ++xerbla_record::calls;
}
