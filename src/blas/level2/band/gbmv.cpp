// General band matrix-vector multiply y := alpha*op(A)*x + beta*y, four
// precisions from one template.
//
// Road of a call:
//   1. m or n zero (or negative, which also touches nothing): return.
//   2. alpha 0 and beta 1: return without touching y.
//   3. beta pass over the leny logical elements of y (l2::beta_pass).
//   4. alpha 0: return (A and x are never read).
//   5. op(A) = A: column sweep in axpy form; every y element receives its terms
//      one at a time in ascending column order, so the unit-stride and strided
//      paths give the same bits (the unit-stride path runs column pairs in the
//      rows both columns cover, which keeps that per-element order).
//   6. op(A) = A^T or A^H: one dot per column, alpha times the finished sum.
//      Unit stride: lane sums (float 4 lanes over 8-row steps, double 2 lanes
//      over 8-row steps, complex float 2 lanes over 4-row steps, complex double
//      one running sum), lanes combined before the leftover rows; strided: one
//      running sum. Columns without band rows still add alpha*0.
// No element of x is compared with zero.
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"

namespace {

using namespace nuo::bp;

template <class T>
struct GbDot;
template <>
struct GbDot<float> {
  static constexpr int R = 8;
  static constexpr Comb K = C4;
};
template <>
struct GbDot<double> {
  static constexpr int R = 8;
  static constexpr Comb K = C2;
};
template <>
struct GbDot<c8> {
  static constexpr int R = 4;
  static constexpr Comb K = C2;
};
template <>
struct GbDot<c16> {
  static constexpr int R = 1;
  static constexpr Comb K = C1;
};

// y(i0..i1) += t*a(i0..i1), unit stride.
template <class T>
inline void axpy_rows(T *y, const T *a, T t, int64_t i0, int64_t i1) {
  if (i1 >= i0) axpy_plain(i1 - i0 + 1, t, a + i0, y + i0);
}

template <bool C, class T>
void sweep_t(int64_t m, int64_t n, int64_t kl, int64_t ku, T alpha, const T *a, int64_t lda, const T *x,
             int64_t incx, T *y, int64_t incy) {
  const int64_t kx = kx0(m, incx), ky = kx0(n, incy);
  const bool unit = incx == 1 && incy == 1;
  int64_t j0 = 0;
  if constexpr (!is_cx<T>::value) {
    if (unit) {
      // Columns whose band lies wholly inside the matrix, four (then two) at
      // a time: independent sums in one pass, each with its own lanes.
      const int64_t c1 = imin(n, ku), c2 = imax(c1, imin(m, n) - kl);
      for (int64_t j = 0; j < c1; ++j) {
        const T *col = a + j * lda + ku - j;
        const int64_t i1 = imin(m - 1, j + kl);
        T &yj = y[j];
        yj = yj + alpha * dot_lanes<GbDot<T>::R, GbDot<T>::K, false>(T{}, i1 + 1, col, x);
      }
      int64_t j = c1;
      const int64_t len = kl + ku + 1;
      for (; j + 3 < c2; j += 4) {
        const T *ac[4], *xc[4];
        T s[4] = {T{}, T{}, T{}, T{}};
        for (int q = 0; q < 4; ++q) {
          ac[q] = a + (j + q) * lda;
          xc[q] = x + j + q - ku;
        }
        dot_lanes4<GbDot<T>::R, GbDot<T>::K>(len, ac, xc, s);
        for (int q = 0; q < 4; ++q) y[j + q] = y[j + q] + alpha * s[q];
      }
      for (; j + 1 < c2; j += 2) {
        T s0{}, s1{};
        dot_lanes2<GbDot<T>::R, GbDot<T>::K>(len, a + j * lda, x + j - ku, s0, a + (j + 1) * lda, x + j + 1 - ku, s1);
        y[j] = y[j] + alpha * s0;
        y[j + 1] = y[j + 1] + alpha * s1;
      }
      j0 = j;
    }
  }
  for (int64_t j = j0; j < n; ++j) {
    const T *col = a + j * lda + ku - j;  // col[i] = A(i, j)
    const int64_t i0 = imax(0, j - ku), i1 = imin(m - 1, j + kl);
    const int64_t cnt = i1 >= i0 ? i1 - i0 + 1 : 0;
    T temp{};
    if (unit) {
      const T *ac = col + i0;
      const T *xc = x + i0;
      if constexpr (is_cx<T>::value)
        temp = lane_scheme<GbDot<T>::R, GbDot<T>::K, false>(T{}, cnt,
                                                            [&](int64_t p) { return opc<C>(ac[p]) * xc[p]; });
      else
        temp = dot_lanes<GbDot<T>::R, GbDot<T>::K, false>(T{}, cnt, ac, xc);
    } else {
      const T *xc = x + kx + i0 * incx;
      for (int64_t p = 0; p < cnt; ++p) temp = temp + opc<C>(col[i0 + p]) * xc[p * incx];
    }
    T &yj = y[ky + j * incy];
    yj = yj + alpha * temp;
  }
}

template <class T>
void sweep_n(int64_t m, int64_t n, int64_t kl, int64_t ku, T alpha, const T *a, int64_t lda, const T *x,
             int64_t incx, T *y, int64_t incy) {
  const int64_t kx = kx0(n, incx), ky = kx0(m, incy);
  if (incx == 1 && incy == 1) {
    int64_t j = 0;
    // Columns whose whole band lies inside the matrix, four at a time: the
    // rows all four cover in one pass, the three rows above and below, which
    // fewer of them reach, element by element (ascending column order kept).
    const int64_t c1 = imin(n, ku), c2 = imax(c1, imin(m, n) - kl), len = kl + ku + 1;
    if (len >= 4) {
      for (; j < c1; ++j) axpy_rows(y, a + j * lda + ku - j, alpha * x[j], 0, imin(m - 1, j + kl));
      for (; j + 3 < c2; j += 4) {
        const T *c[4];
        T t[4];
        for (int q = 0; q < 4; ++q) {
          c[q] = a + (j + q) * lda + ku - (j + q);
          t[q] = alpha * x[j + q];
        }
        for (int q = 0; q < 3; ++q) {  // head rows j-ku+q: columns j..j+q
          const int64_t r = j - ku + q;
          for (int cc = 0; cc <= q; ++cc) y[r] = y[r] + t[cc] * c[cc][r];
        }
        const T *cs[4] = {c[0] + j + 3 - ku, c[1] + j + 3 - ku, c[2] + j + 3 - ku, c[3] + j + 3 - ku};
        axpy4_plain(len - 3, t, cs, y + j + 3 - ku);
        for (int q = 1; q < 4; ++q) {  // tail rows j+kl+q: columns j+q..j+3
          const int64_t r = j + kl + q;
          for (int cc = q; cc < 4; ++cc) y[r] = y[r] + t[cc] * c[cc][r];
        }
      }
    }
    for (; j + 1 < n; j += 2) {
      // Columns j and j+1: rows only j reaches, shared rows, rows only j+1 reaches.
      const T *c0 = a + j * lda + ku - j;
      const T *c1 = a + (j + 1) * lda + ku - (j + 1);
      const T t0 = alpha * x[j], t1 = alpha * x[j + 1];
      const int64_t a0 = imax(0, j - ku), b0 = imin(m - 1, j + kl);
      const int64_t a1 = imax(0, j + 1 - ku), b1 = imin(m - 1, j + 1 + kl);
      const int64_t s0 = a1, s1 = b0;  // shared rows s0..s1
      if (a0 < a1 && a0 <= b0) axpy_rows(y, c0, t0, a0, imin(a1 - 1, b0));
      const int64_t sb = imax(s0, a0);
      if (s1 >= sb) axpy2_plain(s1 - sb + 1, t0, c0 + sb, t1, c1 + sb, y + sb);
      const int64_t r1 = imax(a1, b0 + 1);
      if (r1 <= b1) axpy_rows(y, c1, t1, r1, b1);
    }
    for (; j < n; ++j) {
      const T *c0 = a + j * lda + ku - j;
      axpy_rows(y, c0, alpha * x[j], imax(0, j - ku), imin(m - 1, j + kl));
    }
    return;
  }
  for (int64_t j = 0; j < n; ++j) {
    const T *col = a + j * lda + ku - j;
    const T temp = alpha * x[kx + j * incx];
    const int64_t i0 = imax(0, j - ku), i1 = imin(m - 1, j + kl);
    T *yp = y + ky + i0 * incy;
    for (int64_t i = i0; i <= i1; ++i, yp += incy) *yp = *yp + temp * col[i];
  }
}

template <class T>
void gbmv(const char *trans, const nuo_int *pm, const nuo_int *pn, const nuo_int *pkl, const nuo_int *pku,
          const T *palpha, const T *a, const nuo_int *plda, const T *x, const nuo_int *pincx, const T *pbeta, T *y,
          const nuo_int *pincy) {
  const int64_t m = *pm, n = *pn;
  if (m == 0 || n == 0) return;
  const int64_t kl = *pkl, ku = *pku;
  if (m < 0 || n < 0 || kl < 0 || ku < 0) return;  // nothing outside the arrays is touched
  const T alpha = *palpha, beta = *pbeta;
  if (is_zero(alpha) && is_one(beta)) return;
  const bool notrans = is_letter(trans, 'N');
  const bool cj = is_cx<T>::value && !notrans && !is_letter(trans, 'T');
  const int64_t leny = notrans ? m : n;
  const int64_t incx = *pincx, incy = *pincy, lda = *plda;
  nuo::l2::beta_pass(leny, beta, y, incy);
  if (is_zero(alpha)) return;
  if (notrans)
    sweep_n(m, n, kl, ku, alpha, a, lda, x, incx, y, incy);
  else if (cj)
    sweep_t<true>(m, n, kl, ku, alpha, a, lda, x, incx, y, incy);
  else
    sweep_t<false>(m, n, kl, ku, alpha, a, lda, x, incx, y, incy);
}

}  // namespace

#define NUO_GBMV_INTERNAL(name, A)                                                                           \
  extern "C" void nuo_blas_##name##_internal(const char *trans, const nuo_int *m, const nuo_int *n,          \
                                             const nuo_int *kl, const nuo_int *ku, const A *alpha, const A *a, \
                                             const nuo_int *lda, const A *x, const nuo_int *incx,            \
                                             const A *beta, A *y, const nuo_int *incy, int64_t) {            \
    gbmv(trans, m, n, kl, ku, E(alpha), E(a), lda, E(x), incx, E(beta), E(y), incy);                         \
  }
NUO_GBMV_INTERNAL(sgbmv, float)
NUO_GBMV_INTERNAL(dgbmv, double)
NUO_GBMV_INTERNAL(cgbmv, nuo_complex8)
NUO_GBMV_INTERNAL(zgbmv, nuo_complex16)
