// The last bad-argument report of the interleaved entries. The library
// reports through xerbla_, which forwards to xerbla; il_report.cpp, part of
// the interleaved test program, replaces the library's xerbla with a recorder.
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
extern Report g_report;
}  // namespace ilt
