// The application's xerbla for the triangular ABI tests: records the last
// report so that each test can check name and position.
#pragma once

#include <string>

#include "nuo/nuo_types.h"

namespace xerbla_record {
extern std::string name;
extern nuo_int position;
extern int calls;
inline void clear() {
  name.clear();
  position = 0;
  calls = 0;
}
}  // namespace xerbla_record
