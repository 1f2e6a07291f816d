// The recorder that replaces the library's xerbla in the interleaved test
// program (see il_report.h).
#include "interleaved/il_report.h"

#include "nuo/nuo_types.h"

namespace ilt {
Report g_report;
}  // namespace ilt

extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  ilt::g_report.name.assign(srname, size_t(len));
  while (!ilt::g_report.name.empty() && ilt::g_report.name.back() == ' ') ilt::g_report.name.pop_back();
  ilt::g_report.pos = *info;
  ++ilt::g_report.count;
}
