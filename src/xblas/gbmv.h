// Band matrix-vector product in extended precision, one template for
// BLAS_{s,d,c,z}gbmv_x and the head-and-tail forms BLAS_{s,d,c,z}gbmv2_x.
//
// Band storage: column-major A(i, j) at a[ku + i - j + j*lda], row-major at
// a[kl + j - i + i*lda]. The rows of op(A) are walked with six values fixed
// per call (first element a0, the row after which rows shift one column,
// the last column offset of row 0, the step to the next row while rows do
// not shift, the step between elements of one row, the row up to which rows
// grow at their right end). Every element that passes the checks is updated
// with the general formula: there is no shortcut for alpha = 0 or beta = 0
// (alpha = 0 with beta = 1 already returned), so y is always read and NaN in
// the band, in x or in y propagates.
#pragma once

#include <cstdint>

#include "xblas/family.h"

namespace nuo::xblas {

template <class Elem>
struct gbmv_args {
  using R = typename Elem::real;
  int32_t order, trans;
  int64_t m, n, kl, ku;
  const R *alpha;
  const R *a;
  int64_t lda;
  const R *xh, *xt;  // xt null for the one-vector form
  int64_t incx;
  const R *beta;
  R *y;
  int64_t incy;
};

template <class Elem, class Work, bool Two>
void gbmv_compute(const gbmv_args<Elem> &c) {
  using R = typename Elem::real;
  using A = arith<Elem, Work, scalar_of<Work>>;
  constexpr int64_t w = width<Elem>;
  const bool tr = c.trans != 111;
  const bool conj = Elem::complex && c.trans == 113;
  const int64_t nx = tr ? c.m : c.n, ny = tr ? c.n : c.m;
  int64_t a0, kshift, width0, nstep, estep, kgrow;
  if (c.order == 102 && !tr) {
    a0 = c.ku, kshift = c.kl, width0 = c.ku, nstep = 1, estep = c.lda - 1, kgrow = c.n - c.ku - 1;
  } else if (c.order == 102) {
    a0 = c.ku, kshift = c.ku, width0 = c.kl, nstep = c.lda - 1, estep = 1, kgrow = c.m - c.kl - 1;
  } else if (!tr) {
    a0 = c.kl, kshift = c.kl, width0 = c.ku, nstep = c.lda - 1, estep = 1, kgrow = c.n - c.ku - 1;
  } else {
    a0 = c.kl, kshift = c.ku, width0 = c.kl, nstep = 1, estep = c.lda - 1, kgrow = c.m - c.kl - 1;
  }
  const typename A::X alpha = A::scalar(c.alpha), beta = A::scalar(c.beta);
  const int64_t y0 = start_index(ny, c.incy);
  int64_t apos = a0, xpos = start_index(nx, c.incx), shifts = 0, wid = width0;
  for (int64_t i = 0; i < ny; ++i) {
    typename A::V sh = A::zero(), st = A::zero();
    const int64_t count = wid - shifts + 1;
    for (int64_t k = 0; k < count; ++k) {
      const typename A::X av = A::load(c.a + (apos + k * estep) * w, 0, conj);
      sh = A::add(sh, A::prod(av, A::scalar(c.xh + (xpos + k * c.incx) * w)));
      if constexpr (Two) st = A::add(st, A::prod(av, A::scalar(c.xt + (xpos + k * c.incx) * w)));
    }
    R *yp = c.y + (y0 + i * c.incy) * w;
    typename A::V t = A::mul_alpha(sh, alpha);
    if constexpr (Two) t = A::add(t, A::mul_alpha(st, alpha));
    A::store(yp, 0, A::add(t, A::beta_y(A::load(yp, 0), beta)));
    if (i >= kshift) {
      xpos += c.incx, shifts += 1, apos += c.lda;
    } else {
      apos += nstep;
    }
    if (i < kgrow) wid += 1;
  }
}

}  // namespace nuo::xblas
