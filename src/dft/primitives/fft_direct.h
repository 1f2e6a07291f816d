// Whole short transforms in one butterfly (the direct forms of the plans);
// included by the files that instantiate them.
#pragma once

#include <cstdint>
#include <utility>

#include "dft/primitives/fft_engine.h"

namespace nuo::fftp {

template <class T, int R, bool F>
void direct_pass(const T *x, T *y) {
  using S = Simd1<T>;
  constexpr auto seq = std::make_integer_sequence<int, R>{};
  typename S::V a[R];
  unrolled([&](auto j) { a[j] = S::load(x + 2 * j); }, seq);
  Butterfly<T, F>::template run<R>(a, R, nullptr);
  unrolled([&](auto k) { S::store(y + 2 * k, a[k]); }, seq);
}

template <class T>
void direct_forms(int64_t n, DirectFn<T> *fn) {
  fn[0] = fn[1] = nullptr;
  switch (n) {
#define NUO_FFTP_DIRECT(R)                 \
  case R:                                   \
    fn[0] = direct_pass<T, R, true>;        \
    fn[1] = direct_pass<T, R, false>;       \
    break;
    NUO_FFTP_DIRECT(2)
    NUO_FFTP_DIRECT(3)
    NUO_FFTP_DIRECT(4)
    NUO_FFTP_DIRECT(5)
    NUO_FFTP_DIRECT(6)
    NUO_FFTP_DIRECT(7)
    NUO_FFTP_DIRECT(8)
    NUO_FFTP_DIRECT(9)
    NUO_FFTP_DIRECT(10)
    NUO_FFTP_DIRECT(11)
    NUO_FFTP_DIRECT(12)
    NUO_FFTP_DIRECT(13)
    NUO_FFTP_DIRECT(15)
    NUO_FFTP_DIRECT(16)
#undef NUO_FFTP_DIRECT
    case 32:  // two complex floats per vector run the two-stage plan faster
      if constexpr (sizeof(T) == 8) {
        fn[0] = direct_pass<T, 32, true>;
        fn[1] = direct_pass<T, 32, false>;
      }
      break;
    default: break;
  }
}

}  // namespace nuo::fftp
