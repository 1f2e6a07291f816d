// General matrix-vector product in extended precision, one template for
// BLAS_{s,d,c,z}gemv_x (one vector x) and BLAS_{s,d,c,z}gemv2_x (x as head +
// tail, two sums per output element).
//
// The call, after its checks (gemv_entries.cpp):
//   1. Layout from order and trans: output element i (0 <= i < ny) sums
//      op(A)(i, j) = a[i*rstep + j*estep] times x_j for j = 0 .. nx-1, in that
//      order; trans 111 is "not transposed", any other value transposed, and
//      only 113 conjugates. An order other than 101 and 102 takes the
//      column-major transposed layout.
//   2. alpha = 0: y := 0 when beta = 0 (y, A, x not read), else y := beta*y
//      (also for beta = 1).
//   3. beta = 0: y is not read; y := S (alpha = 1) or alpha*S. With head and
//      tail: S_h + S_t, or alpha*S_h + alpha*S_t.
//   4. Otherwise y := alpha*S + beta*y; with head and tail
//      (S_h + S_t or alpha*S_h + alpha*S_t) + beta*y.
// Rows are computed several at a time, one per vector lane (two-lane double
// vectors for double and double-double work, in groups of G lane vectors),
// each lane running exactly the scalar sequence of its row.
#pragma once

#include <algorithm>
#include <cstdint>

#include "xblas/family.h"

namespace nuo::xblas {

template <class Elem>
struct gemv_args {
  using R = typename Elem::real;
  int32_t order, trans;
  int64_t m, n;
  const R *alpha;
  const R *a;
  int64_t lda;
  const R *xh, *xt;  // xt null for the one-vector form
  int64_t incx;
  const R *beta;
  R *y;
  int64_t incy;
};

template <class Elem>
struct gemv_layout {
  int64_t nx, ny, rstep, estep, x0, y0;
  bool conj;
  explicit gemv_layout(const gemv_args<Elem> &c) {
    const bool tr = c.trans != 111;
    if (c.order == 101 && !tr) {
      nx = c.n, ny = c.m, rstep = c.lda, estep = 1;
    } else if (c.order == 101) {
      nx = c.m, ny = c.n, rstep = 1, estep = c.lda;
    } else if (c.order == 102 && !tr) {
      nx = c.n, ny = c.m, rstep = 1, estep = c.lda;
    } else {
      nx = c.m, ny = c.n, rstep = c.lda, estep = 1;
    }
    conj = Elem::complex && c.trans == 113;
    x0 = start_index(nx, c.incx);
    y0 = start_index(ny, c.incy);
  }
};

// Stores output elements i .. i + L - 1 (one per lane) from their sums.
template <class Elem, class A, bool Two>
inline void gemv_update(const gemv_args<Elem> &c, const gemv_layout<Elem> &l, int64_t i, const typename A::V &sh,
                        const typename A::V &st, bool alpha1, bool beta0) {
  using R = typename Elem::real;
  constexpr int64_t w = width<Elem>;
  const typename A::X alpha = A::scalar(c.alpha);
  R *yp = c.y + (l.y0 + i * c.incy) * w;
  typename A::V u;
  if constexpr (Two) {
    u = alpha1 ? A::add(sh, st) : A::add(A::mul_alpha(sh, alpha), A::mul_alpha(st, alpha));
    if (!beta0) u = A::add(u, A::beta_y(A::load(yp, c.incy), A::scalar(c.beta)));
  } else if (beta0) {
    u = alpha1 ? sh : A::mul_alpha(sh, alpha);
  } else {
    u = A::add(A::mul_alpha(sh, alpha), A::beta_y(A::load(yp, c.incy), A::scalar(c.beta)));
  }
  A::store(yp, c.incy, u);
}

// Column sweeps: double-double sums (wider than an element) take 16 KiB of
// stack and one column per pass; plain sums 4 KiB and eight columns per pass
// (measured best on 1000 x 1000).
template <class A>
inline constexpr bool dd_sums = sizeof(typename A::V) > sizeof(typename A::X);
template <class A, bool Two>
inline constexpr int64_t sweep_pairs = (dd_sums<A> ? 16384 : 4096) / (sizeof(typename A::V) * (Two ? 2 : 1));

// Rows i0 .. i0 + G*L - 1 (L lanes of N per group) in arithmetic A.
template <class Elem, class A, int G, bool Two>
inline void gemv_rows(const gemv_args<Elem> &c, const gemv_layout<Elem> &l, int64_t i0, bool alpha1, bool beta0) {
  using R = typename Elem::real;
  constexpr int64_t w = width<Elem>;
  constexpr int L = A::L;
  typename A::V sh[G], st[G];
  for (int g = 0; g < G; ++g) sh[g] = st[g] = A::zero();
  const R *arow = c.a + i0 * l.rstep * w;
  const R *xh = c.xh + l.x0 * w;
  const R *xt = Two ? c.xt + l.x0 * w : nullptr;
  for (int64_t j = 0; j < l.nx; ++j) {
    const typename A::X vh = A::scalar(xh + j * c.incx * w);
    typename A::X vt{};
    if constexpr (Two) vt = A::scalar(xt + j * c.incx * w);
    const R *aj = arow + j * l.estep * w;
    for (int g = 0; g < G; ++g) {
      const typename A::X av = A::load(aj + g * L * l.rstep * w, l.rstep, l.conj);
      sh[g] = A::add(sh[g], A::prod(av, vh));
      if constexpr (Two) st[g] = A::add(st[g], A::prod(av, vt));
    }
  }
  for (int g = 0; g < G; ++g) gemv_update<Elem, A, Two>(c, l, i0 + g * L, sh[g], st[g], alpha1, beta0);
}

// Rows i0 .. i0 + 2*P - 1 when the rows of op(A) are contiguous in memory
// (rstep = 1): the matrix is swept column by column, each pair of rows
// keeping its sums in a stack array, so every row still adds its products in
// increasing j while the loads stream through memory.
template <class Elem, class A, bool Two>
inline void gemv_sweep(const gemv_args<Elem> &c, const gemv_layout<Elem> &l, int64_t i0, int64_t P, bool alpha1,
                       bool beta0) {
  using R = typename Elem::real;
  constexpr int64_t w = width<Elem>;
  typename A::V sh[sweep_pairs<A, Two>], st[Two ? sweep_pairs<A, Two> : 1];
  for (int64_t q = 0; q < P; ++q) sh[q] = A::zero();
  if constexpr (Two)
    for (int64_t q = 0; q < P; ++q) st[q] = A::zero();
  const R *acol = c.a + i0 * w;
  const R *xh = c.xh + l.x0 * w;
  const R *xt = Two ? c.xt + l.x0 * w : nullptr;
  // U columns per pass: each sum is loaded and stored once per U products,
  // which it still receives in increasing j.
  constexpr int64_t U = dd_sums<A> ? 1 : 8;
  int64_t j = 0;
  for (; j + U <= l.nx; j += U) {
    typename A::X vh[U], vt[U];
    const R *aj[U];
    for (int64_t u = 0; u < U; ++u) {
      vh[u] = A::scalar(xh + (j + u) * c.incx * w);
      if constexpr (Two) vt[u] = A::scalar(xt + (j + u) * c.incx * w);
      aj[u] = acol + (j + u) * l.estep * w;
    }
    for (int64_t q = 0; q < P; ++q) {
      typename A::V h = sh[q], t{};
      if constexpr (Two) t = st[q];
      for (int64_t u = 0; u < U; ++u) {
        const typename A::X av = A::load(aj[u] + 2 * q * w, 1, l.conj);
        h = A::add(h, A::prod(av, vh[u]));
        if constexpr (Two) t = A::add(t, A::prod(av, vt[u]));
      }
      sh[q] = h;
      if constexpr (Two) st[q] = t;
    }
  }
  for (; j < l.nx; ++j) {
    const typename A::X vh = A::scalar(xh + j * c.incx * w);
    typename A::X vt{};
    if constexpr (Two) vt = A::scalar(xt + j * c.incx * w);
    const R *aj = acol + j * l.estep * w;
    for (int64_t q = 0; q < P; ++q) {
      const typename A::X av = A::load(aj + 2 * q * w, 1, l.conj);
      sh[q] = A::add(sh[q], A::prod(av, vh));
      if constexpr (Two) st[q] = A::add(st[q], A::prod(av, vt));
    }
  }
  for (int64_t q = 0; q < P; ++q) gemv_update<Elem, A, Two>(c, l, i0 + 2 * q, sh[q], Two ? st[q] : sh[q], alpha1, beta0);
}

template <class Elem, class Work, bool Two>
void gemv_compute(const gemv_args<Elem> &c) {
  using R = typename Elem::real;
  constexpr int64_t w = width<Elem>;
  const gemv_layout<Elem> l(c);
  if (l.ny == 0) return;
  if (is_zero<Elem>(c.alpha)) {
    using A = arith<Elem, Work, scalar_of<Work>>;
    const bool beta0 = is_zero<Elem>(c.beta);
    for (int64_t i = 0; i < l.ny; ++i) {
      R *yp = c.y + (l.y0 + i * c.incy) * w;
      if (beta0) {
        yp[0] = 0;
        if (Elem::complex) yp[1] = 0;
      } else {
        A::store(yp, 0, A::beta_y(A::load(yp, 0), A::scalar(c.beta)));
      }
    }
    return;
  }
  const bool alpha1 = is_one<Elem>(c.alpha), beta0 = is_zero<Elem>(c.beta);
  int64_t i = 0;
  if constexpr (!std::is_same_v<Work, work_single>) {
    // Two rows per lane vector; groups of G vectors keep G*2 sums in flight.
    using AV = arith<Elem, Work, v2d>;
    constexpr int G = Elem::complex ? (std::is_same_v<Work, work_extra> ? 1 : 2) : (std::is_same_v<Work, work_extra> ? 2 : 4);
    if (l.rstep == 1) {
      while (i + 2 <= l.ny) {
        const int64_t pairs = std::min<int64_t>(sweep_pairs<AV, Two>, (l.ny - i) / 2);
        gemv_sweep<Elem, AV, Two>(c, l, i, pairs, alpha1, beta0);
        i += 2 * pairs;
      }
    }
    for (; i + 2 * G <= l.ny; i += 2 * G) gemv_rows<Elem, AV, G, Two>(c, l, i, alpha1, beta0);
    for (; i + 2 <= l.ny; i += 2) gemv_rows<Elem, AV, 1, Two>(c, l, i, alpha1, beta0);
  } else {
    using A4 = arith<Elem, Work, float>;
    for (; i + 4 <= l.ny; i += 4) gemv_rows<Elem, A4, 4, Two>(c, l, i, alpha1, beta0);
  }
  using A1 = arith<Elem, Work, scalar_of<Work>>;
  for (; i < l.ny; ++i) gemv_rows<Elem, A1, 1, Two>(c, l, i, alpha1, beta0);
}

}  // namespace nuo::xblas
