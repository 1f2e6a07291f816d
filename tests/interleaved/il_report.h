// The last bad-argument report of the interleaved entries. The library
// reports through xerbla_, which forwards to xerbla; the interleaved test
// program replaces the library's xerbla with a recorder of this record,
// defined once, in gemm_test.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "nuo/nuo_types.h"

namespace ilt {
// The name without its blank padding, the position and the number of
// reports since the test last cleared the record.
struct Report {
  std::string name;
  int64_t pos = 0;
  int count = 0;
};
inline Report g_report;

// The name an entry of element type E reports through xerbla, routine being
// what follows the precision letter ("GETRI_NOPIV", "POTRF", ...).
template <class E>
std::string report_name(const char *routine) {
  const char x = std::is_same_v<E, float>          ? 'S'
                 : std::is_same_v<E, double>       ? 'D'
                 : std::is_same_v<E, nuo_complex8> ? 'C'
                                                   : 'Z';
  return std::string("NUO_INTERLEAVED_") + x + routine;
}
}  // namespace ilt
