// Shared pieces of the interleaved batched family: the element traits of the
// four precisions, the lane count of a format, the addressing of an
// element position, and the report of a refused argument. Included by every file of src/interleaved/.
#pragma once

#include <cstdint>

#include "nuo/nuo_interleaved.h"
#include "nuo/nuo_types.h"
#include "service/service.h"

namespace nuo_interleaved {

// R: the real type; E: the element type of the public interface; kComplex:
// the element position holds L real parts and then L imaginary parts.
template <class E>
struct Traits;
template <>
struct Traits<float> {
  using R = float;
  static constexpr bool kComplex = false;
  static constexpr bool kSingle = true;
};
template <>
struct Traits<double> {
  using R = double;
  static constexpr bool kComplex = false;
  static constexpr bool kSingle = false;
};
template <>
struct Traits<nuo_complex8> {
  using R = float;
  static constexpr bool kComplex = true;
  static constexpr bool kSingle = true;
};
template <>
struct Traits<nuo_complex16> {
  using R = double;
  static constexpr bool kComplex = true;
  static constexpr bool kSingle = false;
};

// Lanes of a format for a precision; -1 for no format.
inline int64_t lanes_of(int32_t format, bool single) {
  switch (format) {
    case 181: return single ? 4 : 2;
    case 182: return single ? 8 : 4;
    case 183: return single ? 16 : 8;
    default: return -1;
  }
}

// The lane count the multiply and the solves use: one lane for no format.
inline int64_t compute_lanes(int32_t format, bool single) {
  const int64_t l = lanes_of(format, single);
  return l < 0 ? 1 : l;
}

// Packs an array holds: ceil(nm / L) (0 for nm < 1).
inline int64_t pack_count(int64_t nm, int64_t L) { return nm < 1 ? 0 : (nm - 1) / L + 1; }

// A refused argument of an entry: info := -position, reported through xerbla
// under the entry's name.
inline void refuse(const char *name, nuo_int *info, int64_t position) {
  *info = -position;
  nuo_serv_report_bad_argument(name, position);
}

}  // namespace nuo_interleaved
