// Shared pieces of the full-length one-dimensional routines (real data in
// conv/oned_real/full_length.cpp, complex data in conv/one_d_complex/
// full_length.cpp): the copies into work blocks, with widening, and the
// gather of the requested values of the full result into z. Positions of the
// full result are 64-bit: nx + ny - 1 may exceed the 32-bit range.
// Internal header.
#pragma once

#include <cstdint>

#include "conv/oned_direct.h"

namespace nuo::conv1d {

// dst[k] = W(logical element k of (src, n, inc)), or of element n-1-k when
// reversed. part picks a member of a complex element (see the callers).
template <class W, class E, class Get>
void fill(W *dst, const E *src, int64_t n, int64_t inc, bool reversed, Get get) {
  const E *p = logical_base(src, n, inc);
  if (reversed) {
    for (int64_t k = 0; k < n; ++k) dst[k] = W(get(p[(n - 1 - k) * inc]));
  } else {
    for (int64_t k = 0; k < n; ++k) dst[k] = W(get(p[k * inc]));
  }
}

// Releases the blocks it holds, the last taken first.
template <int N>
struct Blocks {
  void *b[N] = {};
  int n = 0;
  template <class W>
  W *take(int64_t count) {
    W *p = take_block<W>(count);
    if (p != nullptr) b[n++] = p;
    return p;
  }
  ~Blocks() {
    while (n > 0) nuo_serv_free(b[--n]);
  }
};

}  // namespace nuo::conv1d
