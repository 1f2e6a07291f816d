// Lane counts, the native pack format and workspace sizes as reals.
#include "common/export.h"
#include "interleaved/interleaved.h"
#include "nuo/nuo_lapack.h"
#include "service/service.h"

NUO_API int64_t nuo_interleaved_lanes_s(int32_t format) { return nuo_interleaved::lanes_of(format, true); }
NUO_API int64_t nuo_interleaved_lanes_d(int32_t format) { return nuo_interleaved::lanes_of(format, false); }

// The class is asked at every call: a forced class in tests, or a process
// that migrates, sees its answer at once.
NUO_API int32_t nuo_interleaved_format_native(void) {
  const int32_t c = nuo_serv_cpu_class();
  if (c == 4 || c == 5) return 182;
  if (c == 6 || c == 7) return 183;
  return 181;
}

NUO_API float nuo_interleaved_roundup_s(int64_t size) {
  const nuo_int s = size;
  return sroundup_lwork(&s);
}
NUO_API double nuo_interleaved_roundup_d(int64_t size) {
  const nuo_int s = size;
  return droundup_lwork(&s);
}
