// Stage passes of one radix, instantiated a few radices per file
// (fft_stages_*.cpp) so that no file carries them all.
#pragma once

#include "dft/primitives/fft_engine.h"
#include "dft/primitives/fft_kernels.h"

namespace nuo::fftp {

template <class T, int R, bool F>
void stage_of(const Stage<T> &st, const T *x, T *y) {
  if constexpr (R != 0 && R != 16) {
    if (st.pfa) {
      pfa_pass<T, R, F>(x, y, st.m, st.s, st.map);
      return;
    }
  }
  if constexpr (R == 16 || R == 0)
    stage_pass<T, R, F>(x, y, R ? R : st.r, st.m, st.s, st.tw, st.cs);
  else
    small_pass<T, R, F>(x, y, st.m, st.s, st.tw);
}

}  // namespace nuo::fftp

// Both sets of radix R in element type T.
#define NUO_FFTP_STAGES(T, R)                                                                  \
  template void nuo::fftp::stage_of<T, R, true>(const Stage<T> &, const T *, T *);             \
  template void nuo::fftp::stage_of<T, R, false>(const Stage<T> &, const T *, T *);
