// Symmetric and Hermitian matrix-vector products in extended precision, one
// template for BLAS_{s,d,c,z}symv_x, BLAS_{c,z}hemv_x and their head-and-tail
// forms (symv2, hemv2).
//
// One triangle of A is stored. A stride pair (s1, s2) = (1, lda) for
// column-major upper or row-major lower, (lda, 1) for every other pair
// (values outside the enumerations included) puts the element used for row i
// and column j at a[min(i, j)*s1 + max(i, j)*s2]. Row i is read as the columns
// before the diagonal (from i*s2, step s1), the diagonal, and the columns
// after it (from i*s2 + i*s1, step s2), each product added at once to one
// running sum. Hermitian: the mirrored elements are conjugated (j > i for
// uplo 122, j < i otherwise), and of the diagonal only the real part is read.
//
// Paths, decided once per call:
//   one vector: alpha = 0: y := beta*y (A, x not read); alpha = 1: y := S when
//     beta = 0 (y not read), else beta*y + S; otherwise alpha*S + beta*y.
//   head and tail: always alpha*(S_h + S_t) + beta*y.
#pragma once

#include <cstdint>

#include "xblas/family.h"

namespace nuo::xblas {

template <class Elem>
struct symv_args {
  using R = typename Elem::real;
  int32_t order, uplo;
  int64_t n;
  const R *alpha;
  const R *a;
  int64_t lda;
  const R *xh, *xt;  // xt null for the one-vector form
  int64_t incx;
  const R *beta;
  R *y;
  int64_t incy;
};

template <class Elem, class Work, bool Herm, bool Two>
void symv_compute(const symv_args<Elem> &c) {
  using R = typename Elem::real;
  using A = arith<Elem, Work, scalar_of<Work>>;
  using X = typename A::X;
  using V = typename A::V;
  constexpr int64_t w = width<Elem>;
  const bool s1_unit = (c.order == 102 && c.uplo == 121) || (c.order == 101 && c.uplo == 122);
  const int64_t s1 = s1_unit ? 1 : c.lda, s2 = s1_unit ? c.lda : 1;
  const bool lower = c.uplo == 122;  // Hermitian: conjugate j > i, else j < i
  const int64_t x0 = start_index(c.n, c.incx), y0 = start_index(c.n, c.incy);
  const X beta = A::scalar(c.beta);
  const bool alpha0 = is_zero<Elem>(c.alpha), alpha1 = is_one<Elem>(c.alpha), beta0 = is_zero<Elem>(c.beta);
  if (!Two && alpha0) {
    for (int64_t i = 0; i < c.n; ++i) {
      R *yp = c.y + (y0 + i * c.incy) * w;
      A::store(yp, 0, A::beta_y(A::load(yp, 0), beta));
    }
    return;
  }
  const X alpha = A::scalar(c.alpha);
  const R *xh = c.xh + x0 * w;
  const R *xt = Two ? c.xt + x0 * w : nullptr;
  const int64_t ix = c.incx * w;
  for (int64_t i = 0; i < c.n; ++i) {
    V sh = A::zero(), st = A::zero();
    auto term = [&](const R *ap, int64_t j, bool conj) {
      const X av = A::load(ap, 0, conj);
      sh = A::add(sh, A::prod(av, A::scalar(xh + j * ix)));
      if constexpr (Two) st = A::add(st, A::prod(av, A::scalar(xt + j * ix)));
    };
    const R *lead = c.a + i * s2 * w;
    for (int64_t j = 0; j < i; ++j) term(lead + j * s1 * w, j, Herm && !lower);
    const R *dp = c.a + (i * s2 + i * s1) * w;
    if constexpr (Herm) {
      const X d{A::io::get(dp, 0), typename A::num(0.0)};  // imaginary part not read
      sh = A::add(sh, A::diag(d, A::scalar(xh + i * ix)));
      if constexpr (Two) st = A::add(st, A::diag(d, A::scalar(xt + i * ix)));
    } else {
      term(dp, i, false);
    }
    for (int64_t j = i + 1; j < c.n; ++j) term(dp + (j - i) * s2 * w, j, Herm && lower);
    R *yp = c.y + (y0 + i * c.incy) * w;
    V r;
    if constexpr (Two) {
      r = A::add(A::mul_alpha(A::add(sh, st), alpha), A::beta_y(A::load(yp, 0), beta));
    } else if (alpha1 && beta0) {
      r = sh;
    } else if (alpha1) {
      r = A::add(A::beta_y(A::load(yp, 0), beta), sh);
    } else if (Herm) {
      r = A::add(A::beta_y(A::load(yp, 0), beta), A::mul_alpha(sh, alpha));
    } else {
      r = A::add(A::mul_alpha(sh, alpha), A::beta_y(A::load(yp, 0), beta));
    }
    A::store(yp, 0, r);
  }
}

}  // namespace nuo::xblas
