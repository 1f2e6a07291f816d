// The last bad-argument report of the interleaved entries. The library
// reports through xerbla_, which forwards to xerbla; the interleaved test
// program replaces the library's xerbla with a recorder of this record,
// defined once, in gemm_test.cpp.
#pragma once

#include <cstdint>
#include <string>

namespace ilt {
// The name without its blank padding, the position and the number of
// reports since the test last cleared the record.
struct Report {
  std::string name;
  int64_t pos = 0;
  int count = 0;
};
inline Report g_report;
}  // namespace ilt
