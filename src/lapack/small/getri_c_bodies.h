// Straight-line bodies (orders 1 to 6) of the single complex inverse without
// pivoting. They group products and sums in their own fixed order, so they
// agree with the loop path in exact arithmetic, not bit for bit:
//   1. r(k) := 1/a(k,k) by Smith's method (no numerator zero terms).
//   2. Inverse of U, column j: V(j,j) := r(j); for i < j, y := a(i,j)*r(i) as
//      a complete product, then for k = i+1 .. j-1 with t = a(k,j), u = V(i,k):
//      y.re := (y.re + t.re*u.re) - t.im*u.im, y.im := (y.im + t.im*u.re) +
//      t.re*u.im; V(i,j) := y*(-r(j)).
//   3. Solution with L, columns j = n-2 .. 0, every row i, with l(k) = a(k,j),
//      P(k) = (-l(k))*X(i,k) and the start c = V(i,j) for i <= j (rows below
//      the diagonal start with their first term as a complete product):
//      columns j >= 1 (and column 0 for n = 2): terms k = j+1 .. n-2 added as
//      complete products, the last (k = n-1) product by product:
//      acc.re := (acc.re + p.re*x.re) - p.im*x.im, acc.im := (acc.im +
//      p.re*x.im) + p.im*x.re with p = -l(n-1), x = X(i,n-1);
//      column 0 for n >= 3: the last term first (row 0: product by product onto
//      c, the imaginary products in the order p.im*x.re, p.re*x.im; other rows:
//      a complete product), then k = 1 .. n-2 as complete products.
//   4. X(i,n-1) := V(i,n-1).
#pragma once

#include "lapack/small/small_common.h"

namespace nuo::lapack::small {

template <int N>
inline int64_t cgetri_nopiv_body(c8 *a, int64_t lda) {
  c8 e[N * N], V[N * N], X[N * N], r[N];
  load<c8, N>(a, lda, e);
  auto E = [&](int i, int j) -> c8 & { return e[i + j * N]; };
  auto v = [&](int i, int j) -> c8 & { return V[i + j * N]; };
  auto x = [&](int i, int j) -> c8 & { return X[i + j * N]; };
  for (int k = 0; k < N; ++k)
    if (is_zero(E(k, k))) return k + 1;
  for (int k = 0; k < N; ++k) r[k] = smith_recip_plain(E(k, k));
  for (int j = 0; j < N; ++j) {
    v(j, j) = r[j];
    for (int i = 0; i < j; ++i) {
      c8 y = E(i, j) * r[i];
      for (int k = i + 1; k < j; ++k) {
        const c8 t = E(k, j), u = v(i, k);
        y.re = (y.re + t.re * u.re) - t.im * u.im;
        y.im = (y.im + t.im * u.re) + t.re * u.im;
      }
      v(i, j) = y * neg(r[j]);
    }
  }
  for (int i = 0; i < N; ++i) x(i, N - 1) = v(i, N - 1);
  for (int j = N - 2; j >= 0; --j) {
    for (int i = 0; i < N; ++i) {
      auto P = [&](int k) { return neg(E(k, j)) * x(i, k); };
      const c8 p = neg(E(N - 1, j)), xl = x(i, N - 1);
      c8 acc;
      if (j >= 1 || N == 2) {
        int k = j + 1;
        if (i <= j) {
          acc = v(i, j);
        } else if (k <= N - 2) {
          acc = P(k++);
        } else {
          x(i, j) = P(N - 1);
          continue;
        }
        for (; k <= N - 2; ++k) acc = acc + P(k);
        acc.re = (acc.re + p.re * xl.re) - p.im * xl.im;
        acc.im = (acc.im + p.re * xl.im) + p.im * xl.re;
      } else {
        if (i == 0) {
          const c8 c = v(0, 0);
          acc.re = (c.re + p.re * xl.re) - p.im * xl.im;
          acc.im = (c.im + p.im * xl.re) + p.re * xl.im;
        } else {
          acc = P(N - 1);
        }
        for (int k = 1; k <= N - 2; ++k) acc = acc + P(k);
      }
      x(i, j) = acc;
    }
  }
  store<c8, N>(X, a, lda);
  return 0;
}

inline bool cgetri_nopiv_bodies(int64_t n, c8 *a, int64_t lda, nuo_int *info) {
  switch (n) {
    case 1: *info = cgetri_nopiv_body<1>(a, lda); return true;
    case 2: *info = cgetri_nopiv_body<2>(a, lda); return true;
    case 3: *info = cgetri_nopiv_body<3>(a, lda); return true;
    case 4: *info = cgetri_nopiv_body<4>(a, lda); return true;
    case 5: *info = cgetri_nopiv_body<5>(a, lda); return true;
    case 6: *info = cgetri_nopiv_body<6>(a, lda); return true;
    default: return false;
  }
}

}  // namespace nuo::lapack::small
