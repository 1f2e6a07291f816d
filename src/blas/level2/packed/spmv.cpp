// Symmetric (s, d) and Hermitian (c, z) packed multiply y := alpha*A*x + beta*y,
// one triangle of A packed column after column.
//
// Road of a call: n zero or negative: return; alpha 0 with beta 1: return; the
// beta pass; alpha 0: return. Then
//   real, unit strides: column pairs; the element linking the pair is applied
//     directly, every row outside the pair is updated once with both columns
//     and feeds both dot sums (lane sums of two (double) or four (float) lanes
//     over two- or four-row steps); a lone last upper column runs eight-row
//     steps into two accumulators;
//   real, other strides: one column per step, two scalar partial sums;
//   complex: four-column blocks (each outer row updated once with four
//     products, four dot sums), then the columns left over one at a time;
//     zhpmv with strides other than 1 on the lower triangle takes the real
//     pair step instead. chpmv with unit strides keeps even and odd rows in two
//     partial sums.
// The Hermitian routines read only the real part of the diagonal. No element of
// x is compared with zero.
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"

namespace {

using namespace nuo::bp;

// The real pair and single-column loops are fused_pair and fused_single of
// band_common.h: pair sums in one vector of two (double) or four (float) lanes
// over two- or four-row steps, single-column sums over eight-row steps in two
// vector accumulators (lanes combined as (l0 + l2) + (l1 + l3) for double, and
// four apart then that way for float).

// Column j of the packed triangle as a pointer p with p[i] = A(i, j).
template <class T>
inline const T *pcol(bool upper, const T *ap, int64_t n, int64_t j) {
  return upper ? ap + j * (j + 1) / 2 : ap + j * (2 * n - j - 1) / 2;
}

template <class T>
struct Vec {
  T *p;
  int64_t inc;
  T &operator[](int64_t i) const { return p[i * inc]; }
};

template <class T>
void real_unit(bool upper, int64_t n, T alpha, const T *ap, const T *x, T *y) {
  int64_t j = 0;
  for (; j + 1 < n; j += 2) {
    const T *c0 = pcol(upper, ap, n, j), *c1 = pcol(upper, ap, n, j + 1);
    const T t0 = alpha * x[j], t1 = alpha * x[j + 1];
    const int64_t r0 = upper ? 0 : j + 2, cnt = upper ? j : n - j - 2;
    const T *a0 = c0 + r0, *a1 = c1 + r0, *xr = x + r0;
    T *yr = y + r0;
    T d0, d1;
    if (upper) {
      d0 = T{};
      d1 = c1[j] * x[j];
      fused_pair(cnt, 0, a0, a1, xr, yr, t0, t1, d0, d1);
      y[j + 1] = (y[j + 1] + t1 * c1[j + 1]) + alpha * d1;
      y[j] = ((y[j] + t0 * c0[j]) + t1 * c1[j]) + alpha * d0;
    } else {
      y[j] = y[j] + t0 * c0[j];
      y[j + 1] = (y[j + 1] + t1 * c1[j + 1]) + t0 * c0[j + 1];
      d0 = c0[j + 1] * x[j + 1];
      d1 = T{};
      fused_pair(cnt, 0, a0, a1, xr, yr, t0, t1, d0, d1);
      y[j + 1] = y[j + 1] + alpha * d1;
      y[j] = y[j] + alpha * d0;
    }
  }
  if (j < n) {  // n odd: the last column alone
    const T *c = pcol(upper, ap, n, j);
    const T t = alpha * x[j];
    if (upper) {
      const T s = fused_single(j, 0, c, x, y, t, T{});
      y[j] = (y[j] + t * c[j]) + alpha * s;
    } else {
      y[j] = y[j] + t * c[j];
    }
  }
}

template <class T>
void real_strided(bool upper, int64_t n, T alpha, const T *ap, Vec<const T> x, Vec<T> y) {
  for (int64_t j = 0; j < n; ++j) {
    const T *c = pcol(upper, ap, n, j);
    const T t1 = alpha * x[j];
    const int64_t r0 = upper ? 0 : j + 1, r1 = upper ? j : n;  // rows r0..r1-1
    T s1{}, s2{};
    int64_t i = r0;
    for (; i + 1 < r1; i += 2) {
      y[i] = y[i] + t1 * c[i];
      s1 = s1 + c[i] * x[i];
      y[i + 1] = y[i + 1] + t1 * c[i + 1];
      s2 = s2 + c[i + 1] * x[i + 1];
    }
    T t2 = s1 + s2;
    if (i < r1) {
      y[i] = y[i] + t1 * c[i];
      t2 = t2 + c[i] * x[i];
    }
    y[j] = (y[j] + t1 * c[j]) + alpha * t2;
  }
}

// Hermitian dot over rows r0..r0+cnt-1 with seed s: chpmv with unit strides
// keeps even and odd rows apart over R-row steps; otherwise one running sum.
template <int R, class T, class X>
inline T hdot(bool lanes, T s, const T *c, X x, int64_t r0, int64_t cnt) {
  auto term = [&](int64_t p) { return conj(c[r0 + p]) * x[r0 + p]; };
  if (lanes) return lane_scheme<R, C2, false>(s, cnt, term);
  for (int64_t p = 0; p < cnt; ++p) s = s + term(p);
  return s;
}

template <class T>
void herm(bool upper, int64_t n, T alpha, const T *ap, Vec<const T> x, Vec<T> y, bool unit) {
  const bool lanes = unit && std::is_same_v<T, c8>;
  if (!upper && !unit && std::is_same_v<T, c16>) {
    // Column pairs of the real lower step, conjugated dots, real diagonal.
    int64_t j = 0;
    for (; j + 1 < n; j += 2) {
      const T *c0 = pcol(false, ap, n, j), *c1 = pcol(false, ap, n, j + 1);
      const T t0 = alpha * x[j], t1 = alpha * x[j + 1];
      y[j] = y[j] + mul_real(t0, c0[j].re);
      y[j + 1] = (y[j + 1] + mul_real(t1, c1[j + 1].re)) + t0 * c0[j + 1];
      T d0 = conj(c0[j + 1]) * x[j + 1], d1{};
      for (int64_t i = j + 2; i < n; ++i) {
        y[i] = (y[i] + t0 * c0[i]) + t1 * c1[i];
        d0 = d0 + conj(c0[i]) * x[i];
        d1 = d1 + conj(c1[i]) * x[i];
      }
      y[j + 1] = y[j + 1] + alpha * d1;
      y[j] = y[j] + alpha * d0;
    }
    if (j < n) y[j] = y[j] + mul_real(alpha * x[j], pcol(false, ap, n, j)[j].re);
    return;
  }
  const int64_t nb = n / 4 * 4;
  for (int64_t j0 = 0; j0 < nb; j0 += 4) {
    const T *c[4];
    T t[4], d[4];
    for (int q = 0; q < 4; ++q) {
      c[q] = pcol(upper, ap, n, j0 + q);
      t[q] = alpha * x[j0 + q];
      d[q] = T{};
    }
    const int64_t r0 = upper ? 0 : j0 + 4, cnt = upper ? j0 : n - j0 - 4;
    if (!upper) {
      // The block's own lower triangle first.
      for (int r = 0; r < 4; ++r) {
        T v = y[j0 + r] + mul_real(t[r], c[r][j0 + r].re);
        for (int q = 0; q < r; ++q) {
          v = v + t[q] * c[q][j0 + r];
          d[q] = d[q] + conj(c[q][j0 + r]) * x[j0 + r];
        }
        y[j0 + r] = v;
      }
    }
    for (int64_t i = r0; i < r0 + cnt; ++i)
      y[i] = y[i] + (((t[0] * c[0][i] + t[1] * c[1][i]) + t[2] * c[2][i]) + t[3] * c[3][i]);
    for (int q = 0; q < 4; ++q) d[q] = hdot<2>(lanes, d[q], c[q], x, r0, cnt);
    if (upper) {
      for (int r = 0; r < 4; ++r) {
        T dd = d[r];
        for (int s = 0; s < r; ++s) dd = dd + conj(c[r][j0 + s]) * x[j0 + s];
        T v = y[j0 + r];
        for (int q = r + 1; q < 4; ++q) v = v + t[q] * c[q][j0 + r];
        v = v + mul_real(t[r], c[r][j0 + r].re);
        y[j0 + r] = v + alpha * dd;
      }
    } else {
      for (int q = 0; q < 4; ++q) y[j0 + q] = y[j0 + q] + alpha * d[q];
    }
  }
  for (int64_t j = nb; j < n; ++j) {
    const T *c = pcol(upper, ap, n, j);
    const T t1 = alpha * x[j];
    const int64_t r0 = upper ? 0 : j + 1, cnt = upper ? j : n - j - 1;
    for (int64_t i = r0; i < r0 + cnt; ++i) y[i] = y[i] + t1 * c[i];
    const T t2 = hdot<4>(lanes, T{}, c, x, r0, cnt);
    y[j] = (y[j] + mul_real(t1, c[j].re)) + alpha * t2;
  }
}

template <class T>
void spmv(const char *uplo, const nuo_int *pn, const T *palpha, const T *ap, const T *x, const nuo_int *pincx,
          const T *pbeta, T *y, const nuo_int *pincy) {
  const int64_t n = *pn;
  if (n <= 0) return;
  const T alpha = *palpha, beta = *pbeta;
  if (is_zero(alpha) && is_one(beta)) return;
  const int64_t incx = *pincx, incy = *pincy;
  nuo::l2::beta_pass(n, beta, y, incy);
  if (is_zero(alpha)) return;
  const bool upper = is_letter(uplo, 'U');
  const bool unit = incx == 1 && incy == 1;
  Vec<const T> xv{x + kx0(n, incx), incx};
  Vec<T> yv{y + kx0(n, incy), incy};
  if constexpr (is_cx<T>::value) {
    herm(upper, n, alpha, ap, xv, yv, unit);
  } else {
    if (unit)
      real_unit(upper, n, alpha, ap, x, y);
    else
      real_strided(upper, n, alpha, ap, xv, yv);
  }
}

}  // namespace

#define NUO_SPMV_INTERNAL(name, A)                                                                          \
  extern "C" void nuo_blas_##name##_internal(const char *uplo, const nuo_int *n, const A *alpha, const A *ap, \
                                             const A *x, const nuo_int *incx, const A *beta, A *y,           \
                                             const nuo_int *incy, int64_t) {                                 \
    spmv(uplo, n, E(alpha), E(ap), E(x), incx, E(beta), E(y), incy);                                         \
  }
NUO_SPMV_INTERNAL(sspmv, float)
NUO_SPMV_INTERNAL(dspmv, double)
NUO_SPMV_INTERNAL(chpmv, nuo_complex8)
NUO_SPMV_INTERNAL(zhpmv, nuo_complex16)
