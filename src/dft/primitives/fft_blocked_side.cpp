// The columns of the double blocked form below kBlockColsTwiddledBytes
// (exec_blocked_cols, fft_blocked.h): the column plan's split-form passes,
// with a first pass that reads the columns in place from the rows of x and
// a last pass that multiplies its outputs by the twiddle factors and stores
// them straight into the rows of y. The pass bodies are unrolled
// with compile-time strides, like the split passes' own files, and the file
// is compiled as they are (NUO_STRAIGHT_LINE_REGEX).
#include <pmmintrin.h>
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

// First pass of the B columns of a block read in place from their rows,
// the lanes two neighbouring columns b, b + 1 at one position p instead of
// the positions p, p + 1 of one column: ld(u, b) gives the values of
// columns b, b + 1 at position u in split form, pf(u) asks for the next
// block's piece of row u. The butterfly and the products of first_with lane
// by lane (the factor of p broadcast from its pair), so the same bits. The
// outputs go to the columns' buffers c + 2 q1 b in the pair layout the
// following passes read. The columns of a line run one after the other,
// while its line is in the first-level cache; with more, the next block's
// pieces of the pass's rows are asked for, one row per pair of columns (the
// rows lie beyond the reach of the hardware prefetchers).
template <int R, bool F, int LM, class Ld, class Pf>
NUO_FFTP_INLINE void first_rows(Ld ld, Pf pf, double *c, int64_t q1, int64_t m_, const double *tw, int64_t B,
                                bool more) {
  using split::C;
  const int64_t m = LM >= 0 ? int64_t{1} << (LM < 0 ? 0 : LM) : m_;
  for (int64_t p = 0; p < m; ++p) {
    const double *w = tw + 4 * (R - 1) * (p / 2) + (p & 1);
    for (int64_t b = 0; b < B; b += 2) {
      if (more)
        for (int64_t jn = b / 2; jn < R; jn += B / 2) pf(p + jn * m);
      C a[R];
#pragma GCC unroll 8
      for (int j = 0; j < R; ++j) a[j] = ld(p + j * m, b);
      split::bfly<R, F>(a);
#pragma GCC unroll 8
      for (int k = 1; k < R; ++k)
        a[k] = split::cmul<F>(a[k], _mm_loaddup_pd(w + 4 * (k - 1)), _mm_loaddup_pd(w + 4 * (k - 1) + 2));
      double *c0 = c + 2 * q1 * b, *c1 = c0 + 2 * q1;
#pragma GCC unroll 8
      for (int k = 0; k < R; k += 2) {
        split::stp(c0, R * p + k, C{_mm_unpacklo_pd(a[k].r, a[k + 1].r), _mm_unpacklo_pd(a[k].i, a[k + 1].i)});
        split::stp(c1, R * p + k, C{_mm_unpackhi_pd(a[k].r, a[k + 1].r), _mm_unpackhi_pd(a[k].i, a[k + 1].i)});
      }
    }
  }
}

// The block's rows: interleaved at x (xr null) or split at xr and xi, the
// block's first value of row u at u * n2.
struct Rows {
  const double *x, *xr, *xi;
  int64_t n2;
};

template <int R, bool F, int LM>
__attribute__((flatten)) void first_rows_of_len(const Rows &in, double *c, int64_t q1, int64_t m, const double *tw,
                                                int64_t B, bool more) {
  using split::C;
  const int64_t n2 = in.n2;
  if (!in.xr) {
    const double *x = in.x;
    first_rows<R, F, LM>(
        [x, n2](int64_t u, int64_t b) {
          const double *r = x + 2 * (n2 * u + b);
          const __m128d v0 = _mm_loadu_pd(r), v1 = _mm_loadu_pd(r + 2);
          return C{_mm_unpacklo_pd(v0, v1), _mm_unpackhi_pd(v0, v1)};
        },
        [x, n2, B](int64_t u) {
          const char *q = reinterpret_cast<const char *>(x + 2 * (n2 * u + B));
          for (int64_t e = 0; e < 16 * B; e += 64) _mm_prefetch(q + e, _MM_HINT_T0);
        },
        c, q1, m, tw, B, more);
  } else {
    const double *xr = in.xr, *xi = in.xi;
    first_rows<R, F, LM>(
        [xr, xi, n2](int64_t u, int64_t b) { return C{_mm_loadu_pd(xr + n2 * u + b), _mm_loadu_pd(xi + n2 * u + b)}; },
        [xr, xi, n2, B](int64_t u) {
          const char *qr = reinterpret_cast<const char *>(xr + n2 * u + B);
          const char *qi = reinterpret_cast<const char *>(xi + n2 * u + B);
          for (int64_t e = 0; e < 8 * B; e += 64) {
            _mm_prefetch(qr + e, _MM_HINT_T0);
            _mm_prefetch(qi + e, _MM_HINT_T0);
          }
        },
        c, q1, m, tw, B, more);
  }
}

using FirstRowsFn = void (*)(const Rows &, double *, int64_t, int64_t, const double *, int64_t, bool);

// The first pass of the column length 2^e (radix r): compile-time strides
// up to kColsFixedMaxLog, as for the last pass, run-time ones otherwise.
template <bool F, int E>
FirstRowsFn first_rows_of(int e, int r) {
  if constexpr (E <= kColsFixedMaxLog) {
    if (e == E) {
      constexpr int R = split::plan_of(E).r[0];
      return &first_rows_of_len<R, F, E - split::log2_of(R)>;
    }
    return first_rows_of<F, E + 1>(e, r);
  } else {
    return r == 4 ? &first_rows_of_len<4, F, -1> : &first_rows_of_len<8, F, -1>;
  }
}

// The B double columns of block j2 from their rows: the first pass of all
// of them (first_rows into c), then each column's other passes, the last
// one twiddled into y.
template <bool F, bool A>
void blocked_cols(const CPlan<double> &P, int64_t j2, const Rows &in, double *c, double *y, int64_t ny,
                  double *scr, bool more) {
  const CPlan<double> &P1 = *P.p1;
  const int64_t n1 = P1.n, q1 = n1 + kBlockPad<double>, B = P.group;
  const int t = P1.nst;
  const split::PassFn *fn = P1.sfn[(F ? 0 : 2) + (A ? 1 : 0)];
  const int e1 = __builtin_ctzll(static_cast<unsigned long long>(n1));
  const LastTwFn last = last_twiddled_of<F, A, split::kFixedMinLog>(e1, P1.st[t - 1].r);
  const double *wa = P.tw5a + 2 * n1 * (j2 / B);
  first_rows_of<F, split::kFixedMinLog>(e1, P1.st[0].r)(in, c, q1, P1.st[0].m, P1.st[0].tw, B, more);
  // The passes between the first and the last alternate between the two
  // halves of scr (the last one's input in the first).
  double *half[2] = {scr, scr + 2 * n1};
  if (split::slides(n1)) half[1] = split::slide(half[1], half[0]);
  for (int64_t b = 0; b < B; ++b) {
    const double *in_b = c + 2 * q1 * b;
    for (int i = 1; i + 1 < t; ++i) {
      double *out = half[(t - 2 - i) % 2];
      fn[i](in_b, out, P1.st[i].m, P1.st[i].s, P1.st[i].tw);
      in_b = out;
    }
    last(in_b, y + 2 * b, P1.st[t - 1].s, ny, wa, P.tw5b + 2 * n1 * b);
  }
}

}  // namespace

void exec_blocked_cols(const CPlan<double> &P, int64_t j2, const double *x, const double *xr, const double *xi,
                       double *c, double *y, int64_t ny, double *scr, bool fwd, bool more) {
  const bool al = ((reinterpret_cast<uintptr_t>(c) | reinterpret_cast<uintptr_t>(scr)) & 15) == 0;
  const Rows in{x, xr, xi, P.n2};
  if (fwd)
    (al ? blocked_cols<true, true> : blocked_cols<true, false>)(P, j2, in, c, y, ny, scr, more);
  else
    (al ? blocked_cols<false, true> : blocked_cols<false, false>)(P, j2, in, c, y, ny, scr, more);
}

}  // namespace nuo::fftp
