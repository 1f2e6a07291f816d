// An xerbla that records the last bad-argument report of the LAPACK-level
// entries. The library reports through xerbla_, which forwards to xerbla; a
// test program that includes this header (from exactly one of its sources)
// replaces the library's xerbla with this one.
#pragma once

#include <cstdint>
#include <string>

#include "nuo/nuo_types.h"

namespace lapack_test {
// The name as passed (blank-padded to six characters), the position and the
// number of reports since the caller last cleared g_calls.
inline std::string g_name;
inline int64_t g_pos = 0;
inline int g_calls = 0;
}  // namespace lapack_test

extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  lapack_test::g_name.assign(srname, static_cast<size_t>(len));
  lapack_test::g_pos = *info;
  ++lapack_test::g_calls;
}
