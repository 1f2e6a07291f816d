// Stage passes of one radix, instantiated a few radices per file
// (fft_stages_*.cpp) so that no file carries them all.
#pragma once

// The straight-line butterflies keep more values live than the 16 vector
// registers hold; the stage files (which define NUO_FFTP_SCHEDULE_PRESSURE)
// schedule them before register allocation, with the register pressure in
// view, which overlaps their long dependency chains better. Only the order of
// the instructions changes (the same operations, the same bits). Measured
// (best of 6 alternating runs, same host), double: 60 6%, 384 10%, 1000 8%,
// 1001 22%, 2310 16%, 4095 10%, 10000 12%, 30030 3% faster. Single was mixed
// on the 32 KiB first-level cache (1001 10% faster, 384 5% and 30030 3%
// slower) and took the default there; on the 48 KiB one (best of 6
// interleaved runs, one core) it gains: 1000 6%, 1001 2%, 2310 5%, 4095 4%,
// 10000 5%, 30030 5%, 4096 to 32768 2-3%, with 60, 384, 512 and 1024 level.
#if defined(NUO_FFTP_SCHEDULE_PRESSURE) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("schedule-insns", "sched-pressure")
#endif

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
