// The columns of the double blocked form below kBlockColsTwiddledBytes
// (exec_blocked_cols, fft_blocked.h): the column plan's split-form passes
// with a last pass that multiplies its outputs by the twiddle factors and
// stores them straight into the rows of y. The pass bodies are unrolled
// with compile-time strides, like the split passes' own files, and the file
// is compiled as they are (NUO_STRAIGHT_LINE_REGEX).
#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>

#include "dft/primitives/fft_engine.h"
#include "dft/primitives/fft_split_passes.h"

namespace nuo::fftp {
namespace {

// Last pass of a column (radix R, stride 2^LS, or s when LS < 0) from x,
// output k1 times w_n^((j2 + b) k1) = wa(k1) * wb(k1) stored at y[ny * k1]:
// wa and wb at column b's factors (pair layout, fft_engine.h). The factor is
// formed and applied as store_col_block does it (its real part
// br ar - bi ai, its imaginary part bi ar + br ai, then the product of the
// set), so the bits are that road's.
template <int R, bool F, bool A, int LS>
__attribute__((flatten)) void last_twiddled(const double *x, double *y, int64_t s_, int64_t ny, const double *wa,
                                            const double *wb) {
  using split::C;
  const int64_t s = LS >= 0 ? int64_t{1} << (LS < 0 ? 0 : LS) : s_;
  split::last_with<R, F, A>(x, s, [y, ny, wa, wb](int64_t t, C v) {
    const __m128d ar = _mm_load_pd(wa + 2 * t), ai = _mm_load_pd(wa + 2 * t + 2);
    const __m128d br = _mm_load_pd(wb + 2 * t), bi = _mm_load_pd(wb + 2 * t + 2);
    const __m128d wr = _mm_sub_pd(_mm_mul_pd(br, ar), _mm_mul_pd(bi, ai));
    const __m128d wi = _mm_add_pd(_mm_mul_pd(bi, ar), _mm_mul_pd(br, ai));
    const C u = split::cmul<F>(v, wr, wi);
    double *o = y + 2 * ny * t;
    _mm_storeu_pd(o, _mm_unpacklo_pd(u.r, u.i));
    _mm_storeu_pd(o + 2 * ny, _mm_unpackhi_pd(u.r, u.i));
  });
}

using LastTwFn = void (*)(const double *, double *, int64_t, int64_t, const double *, const double *);

// The last pass of the column length 2^e: compile-time strides for the
// columns of 2^16 and 2^17 (64 and 128 points, both ending in a radix-8
// pass), run-time ones otherwise.
inline constexpr int kColsFixedMaxLog = 7;
template <bool F, bool A, int E>
LastTwFn last_twiddled_of(int e, int r) {
  if constexpr (E <= kColsFixedMaxLog) {
    if (e == E) {
      constexpr split::Plan sp = split::plan_of(E);
      static_assert(sp.r[sp.cnt - 1] == 8);
      return &last_twiddled<8, F, A, E - 3>;
    }
    return last_twiddled_of<F, A, E + 1>(e, r);
  } else {
    return r == 4 ? &last_twiddled<4, F, A, -1> : &last_twiddled<8, F, A, -1>;
  }
}

template <bool F, bool A>
void blocked_cols(const CPlan<double> &P, int64_t j2, const double *c, double *y, int64_t ny, double *scr) {
  const CPlan<double> &P1 = *P.p1;
  const int64_t n1 = P1.n, q1 = n1 + kBlockPad<double>, B = P.group;
  const int t = P1.nst;
  const split::PassFn *fn = P1.sfn[(F ? 0 : 2) + (A ? 1 : 0)];
  const LastTwFn last =
      last_twiddled_of<F, A, split::kFixedMinLog>(__builtin_ctzll(static_cast<unsigned long long>(n1)), P1.st[t - 1].r);
  const double *wa = P.tw5a + 2 * n1 * (j2 / B);
  // The passes before the last alternate between the two halves of scr
  // (the last one's input in the first).
  double *half[2] = {scr, scr + 2 * n1};
  if (split::slides(n1)) half[1] = split::slide(half[1], half[0]);
  for (int64_t b = 0; b < B; ++b) {
    const double *in = c + 2 * q1 * b;
    for (int i = 0; i + 1 < t; ++i) {
      double *out = half[(t - 2 - i) % 2];
      fn[i](in, out, P1.st[i].m, P1.st[i].s, P1.st[i].tw);
      in = out;
    }
    last(in, y + 2 * b, P1.st[t - 1].s, ny, wa, P.tw5b + 2 * n1 * b);
  }
}

}  // namespace

void exec_blocked_cols(const CPlan<double> &P, int64_t j2, const double *c, double *y, int64_t ny, double *scr,
                       bool fwd) {
  const bool al = ((reinterpret_cast<uintptr_t>(c) | reinterpret_cast<uintptr_t>(scr)) & 15) == 0;
  if (fwd)
    (al ? blocked_cols<true, true> : blocked_cols<true, false>)(P, j2, c, y, ny, scr);
  else
    (al ? blocked_cols<false, true> : blocked_cols<false, false>)(P, j2, c, y, ny, scr);
}

}  // namespace nuo::fftp
