// The shared frame of the direct one-dimensional convolution and correlation
// routines, real and complex. Included by the sources of conv/oned_real/ and
// conv/one_d_complex/, each of which supplies a sum policy for its data type.
//
// How a call runs:
//  1. The entry checks its arguments in one fixed order (check_args); the first
//     failure is the status and nothing is allocated or written.
//  2. Correlation (corr_entry): when 2*ny > nz*nx or 2*nx > nz*ny the kernel runs
//     on the caller's arrays and strides; otherwise each input whose stride is
//     not 1 is packed into a contiguous block first.
//     Convolution (conv_entry): the shorter input a is copied reversed into u
//     (always), the longer input b is packed only when incb != 1 and
//     nz*na > 2*nb, and the kernel correlates u with b from shift start-(na-1).
//  3. The kernel (direct_kernel) takes the outputs in groups of four. A group
//     whose four overlap ranges share a common range [c0, c1] sums that range
//     for all four outputs in one pass that loads each x value once (the joint
//     sum); every other run of terms (heads before c0, tails after c1, whole
//     ranges of groups without a common range and of the last nz mod 4 outputs)
//     is a range sum. Each output of a group is combined from its joint sum,
//     head and tail in the policy's order; the four are stored together.
//
// The sum policy P fixes the arithmetic and with it every bit:
//   Elem, Acc               stored element type and accumulator type
//   zero()                  +0 as an accumulator
//   range<Form,XC,YC>(xp, xs, yp, ys, L)        sum of t_r = x[r*xs]*y[r*ys]
//   joint4<XC,YC>(xp, xs, yq[4], ys, M, J[4])   four joint sums over M terms
//   combine(J, H, T)        one output of a group from joint sum, head and tail
//   store(p, acc)           narrowing (if any) and store of one output
//   conv_contiguous_order   the convolution kernel keeps the contiguous order of
//                           additions whatever the stride of b
//   paired, joint8<XC,YC>   (optional) the joint sums of two groups at once,
//                           each accumulator in the order of joint4
// XC and YC say that x or y is read with unit stride (then xs or ys is ignored);
// Form says that the contiguous order of additions applies (only the s and c
// policies have two orders). All lags, bounds and element offsets are 64-bit, so
// nothing wraps when nx + ny exceeds 2^31.
// Internal header.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "conv/conv.h"
#include "service/service.h"

namespace nuo::conv1d {

// Offset of logical element i from the logical base of a vector.
template <bool C>
inline int64_t off(int64_t i, int64_t inc) {
  if constexpr (C)
    return i;
  else
    return i * inc;
}

// Address of logical element 0: for a negative stride the element stored last.
template <class E>
inline const E *logical_base(const E *p, int64_t n, int64_t inc) {
  return inc < 0 ? p + (n - 1) * (-inc) : p;
}

// ---- The kernel --------------------------------------------------------------------

template <class P, bool XC, bool YC, bool Form>
void direct_run(const typename P::Elem *x, int64_t nx, int64_t incx, const typename P::Elem *y,
                int64_t ny, int64_t incy, typename P::Elem *z, int64_t nz, int64_t incz,
                int64_t start, int64_t dec) {
  using E = typename P::Elem;
  using Acc = typename P::Acc;
  const E *X = logical_base(x, nx, incx);
  const E *Y = logical_base(y, ny, incy);
  E *Z = incz > 0 ? z : z + (nz - 1) * (-incz);
  auto lo = [&](int64_t s) { return s < 0 ? -s : int64_t(0); };
  auto hi = [&](int64_t s) { return std::min(nx - 1, ny - 1 - s); };
  // Range sum of the terms k = a .. b of the output with lag s.
  auto range = [&](int64_t s, int64_t a, int64_t b) -> Acc {
    if (b < a) return P::zero();
    return P::template range<Form, XC, YC>(X + off<XC>(a, incx), incx, Y + off<YC>(a + s, incy),
                                           incy, b - a + 1);
  };

  // One group of four outputs: lags, bounds and the common range.
  struct Group {
    int64_t s[4], l[4], h[4], c0, c1;
    const E *yq[4];
  };
  auto setup = [&](int64_t j, Group &g) {
    for (int q = 0; q < 4; ++q) {
      g.s[q] = start + (j + q) * dec;
      g.l[q] = lo(g.s[q]);
      g.h[q] = hi(g.s[q]);
    }
    g.c0 = std::max(std::max(g.l[0], g.l[1]), std::max(g.l[2], g.l[3]));
    g.c1 = std::min(std::min(g.h[0], g.h[1]), std::min(g.h[2], g.h[3]));
    if (g.c1 >= g.c0)
      for (int q = 0; q < 4; ++q) g.yq[q] = Y + off<YC>(g.c0 + g.s[q], incy);
  };
  // Heads, tails and the stores of a group whose joint sums are J.
  auto finish = [&](int64_t j, const Group &g, const Acc *J) {
    Acc r[4];
    for (int q = 0; q < 4; ++q)
      r[q] = P::combine(J[q], range(g.s[q], g.l[q], g.c0 - 1), range(g.s[q], g.c1 + 1, g.h[q]));
    for (int q = 0; q < 4; ++q) P::store(Z + (j + q) * incz, r[q]);
  };

  int64_t j = 0;
  while (j + 3 < nz) {
    Group a;
    setup(j, a);
    if (a.c1 < a.c0) {
      Acc r[4];
      for (int q = 0; q < 4; ++q) r[q] = range(a.s[q], a.l[q], a.h[q]);
      for (int q = 0; q < 4; ++q) P::store(Z + (j + q) * incz, r[q]);
      j += 4;
      continue;
    }
    if constexpr (P::paired) {
      // Two neighbouring groups run their joint sums side by side: eight
      // independent accumulators instead of four, each adding its own terms
      // in its own order.
      if (j + 7 < nz) {
        Group b;
        setup(j + 4, b);
        if (b.c1 >= b.c0) {
          Acc Ja[4], Jb[4];
          P::template joint8<XC, YC>(X + off<XC>(a.c0, incx), a.yq, a.c1 - a.c0 + 1, Ja,
                                     X + off<XC>(b.c0, incx), b.yq, b.c1 - b.c0 + 1, Jb, incx,
                                     incy);
          finish(j, a, Ja);
          finish(j + 4, b, Jb);
          j += 8;
          continue;
        }
      }
    }
    Acc J[4];
    P::template joint4<XC, YC>(X + off<XC>(a.c0, incx), incx, a.yq, incy, a.c1 - a.c0 + 1, J);
    finish(j, a, J);
    j += 4;
  }
  for (; j < nz; ++j) {
    const int64_t sj = start + j * dec;
    P::store(Z + j * incz, range(sj, lo(sj), hi(sj)));
  }
}

// Correlation kernel: the order form follows the strides of x and y.
template <class P>
int32_t corr_kernel(const typename P::Elem *x, int32_t nx, int32_t incx,
                    const typename P::Elem *y, int32_t ny, int32_t incy, typename P::Elem *z,
                    int32_t nz, int32_t incz, int32_t start, int32_t dec) {
  if (nz < 1) return 0;
  if (incx == 1 && incy == 1)
    direct_run<P, true, true, true>(x, nx, 1, y, ny, 1, z, nz, incz, start, dec);
  else
    direct_run<P, false, false, false>(x, nx, incx, y, ny, incy, z, nz, incz, start, dec);
  return 0;
}

// Convolution kernel: x (the reversed copy) is always contiguous; incx unread.
template <class P>
int32_t conv_kernel(const typename P::Elem *x, int32_t nx, int32_t /*incx*/,
                    const typename P::Elem *y, int32_t ny, int32_t incy, typename P::Elem *z,
                    int32_t nz, int32_t incz, int32_t start, int32_t dec) {
  if (nz < 1) return 0;
  if (incy == 1)
    direct_run<P, true, true, true>(x, nx, 1, y, ny, 1, z, nz, incz, start, dec);
  else
    direct_run<P, true, false, P::conv_contiguous_order>(x, nx, 1, y, ny, incy, z, nz, incz,
                                                         start, dec);
  return 0;
}

// ---- The entries -------------------------------------------------------------------

enum class Kind { corr, conv };

// The checks of every direct routine, in their order. has_dec false: the routine
// has no decimation argument (dec is 1 and is not checked).
template <class E>
int32_t check_args(Kind kind, const E *x, const E *y, const E *z, int32_t incz, int32_t nx,
                   int32_t ny, int32_t start, int32_t nz, int32_t dec, bool has_dec) {
  if (x == nullptr) return NUO_CC_NULL_X;
  if (nx < 1) return NUO_CC_BAD_NX;
  if (y == nullptr) return NUO_CC_NULL_Y;
  if (ny < 1) return NUO_CC_BAD_NY;
  if (z == nullptr) return NUO_CC_NULL_Z;
  if (nz < 1) return NUO_CC_BAD_NZ;
  if (incz == 0) return NUO_CC_BAD_INCZ;
  int64_t top;  // the largest valid output index
  if (kind == Kind::corr) {
    if (int64_t(start) < 1 - int64_t(nx) || start >= ny) return NUO_CC_BAD_START;
    top = int64_t(ny) - 1;
  } else {
    // nx + ny - 2 is a 32-bit value: beyond it no start is valid.
    top = int64_t(nx) + int64_t(ny) - 2;
    if (top > INT32_MAX) return NUO_CC_BAD_START;
    if (start < 0 || start > top) return NUO_CC_BAD_START;
  }
  if (has_dec && dec < 1) return NUO_CC_BAD_DECIMATION;
  const int64_t last = int64_t(start) + int64_t(has_dec ? dec : 1) * (int64_t(nz) - 1);
  if (last > top) return NUO_CC_BAD_DECIMATION;
  return NUO_CC_OK;
}

// Logical elements 0 .. n-1 of (src, inc) into dst, in order or reversed.
template <class E>
void pack(E *dst, const E *src, int64_t n, int64_t inc, bool reversed) {
  const E *p = logical_base(src, n, inc);
  if (reversed) {
    for (int64_t m = 0; m < n; ++m) dst[m] = p[(n - 1 - m) * inc];
  } else if (inc == 1) {
    std::memcpy(dst, p, size_t(n) * sizeof(E));
  } else {
    for (int64_t i = 0; i < n; ++i) dst[i] = p[i * inc];
  }
}

template <class E>
E *take_block(int64_t n) {
  return static_cast<E *>(nuo_serv_malloc(n * int64_t(sizeof(E)), 128));
}

// run(x', incx', y', incy') calls the kernel with the arrays it is given.
template <class E, class Run>
int32_t corr_entry(const E *x, int32_t incx, const E *y, int32_t incy, E *z, int32_t incz,
                   int32_t nx, int32_t ny, int32_t start, int32_t nz, int32_t dec, bool has_dec,
                   Run run) {
  const int32_t st = check_args(Kind::corr, x, y, z, incz, nx, ny, start, nz, dec, has_dec);
  if (st != NUO_CC_OK) return st;
  const int64_t wx = int64_t(nz) * nx, wy = int64_t(nz) * ny;
  if (2 * int64_t(ny) > wx || 2 * int64_t(nx) > wy) {
    run(x, incx, y, incy);
    return NUO_CC_OK;
  }
  E *px = nullptr, *py = nullptr;
  if (incx != 1) {
    px = take_block<E>(nx);
    if (px == nullptr) return NUO_CC_NO_WORK_MEMORY;
    pack(px, x, nx, incx, false);
  }
  if (incy != 1) {
    py = take_block<E>(ny);
    if (py == nullptr) {
      if (px != nullptr) nuo_serv_free(px);
      return NUO_CC_NO_WORK_MEMORY;
    }
    pack(py, y, ny, incy, false);
  }
  run(px != nullptr ? px : x, 1, py != nullptr ? py : y, 1);
  if (py != nullptr) nuo_serv_free(py);
  if (px != nullptr) nuo_serv_free(px);
  return NUO_CC_OK;
}

// run(u, b', incb', shift) calls the kernel on the reversed copy u of the
// shorter input and the longer input b' (packed or in place).
template <class E, class Run>
int32_t conv_entry(const E *x, int32_t incx, const E *y, int32_t incy, E *z, int32_t incz,
                   int32_t nx, int32_t ny, int32_t start, int32_t nz, int32_t dec, bool has_dec,
                   Run run) {
  const int32_t st = check_args(Kind::conv, x, y, z, incz, nx, ny, start, nz, dec, has_dec);
  if (st != NUO_CC_OK) return st;
  const E *a = x, *b = y;
  int32_t na = nx, nb = ny, inca = incx, incb = incy;
  if (nx > ny) {
    std::swap(a, b);
    std::swap(na, nb);
    std::swap(inca, incb);
  }
  E *u = take_block<E>(na);
  if (u == nullptr) return NUO_CC_NO_WORK_MEMORY;
  pack(u, a, na, inca, true);
  E *pb = nullptr;
  if (incb != 1 && int64_t(nz) * na > 2 * int64_t(nb)) {
    pb = take_block<E>(nb);
    if (pb == nullptr) {
      nuo_serv_free(u);
      return NUO_CC_NO_WORK_MEMORY;
    }
    pack(pb, b, nb, incb, false);
  }
  // start - (na - 1) >= 1 - na fits 32 bits.
  run(u, na, pb != nullptr ? pb : b, nb, pb != nullptr ? 1 : incb, int32_t(start - (na - 1)));
  if (pb != nullptr) nuo_serv_free(pb);
  nuo_serv_free(u);
  return NUO_CC_OK;
}

}  // namespace nuo::conv1d
