// Building blocks of the unblocked Cholesky kernels of every precision.
// Included by the kernel files of this folder only.
//
// All kernels work on "the triangle": x(i, j) for i >= j is a(i, j) of the
// lower triangle or a(j, i) of the upper one, column j of L or row j of U.
// The upper triangle is never conjugated on the way in: for a Hermitian
// matrix the stored a(j, i) is conj(L(i, j)), and every update below is
// written so that the same expression on the stored values gives U (the
// product u*conj(v) of the four-multiplication rule has the bits of
// conj(v)*u, and negating an input negates a rounded result exactly).
//
// What the kernels share:
// - the left-looking column sweep (each element of column j loses the
//   products of the earlier columns one at a time in ascending order, the
//   diagonal in the same sweep), with the grouping of earlier columns (lower)
//   or of later columns (upper) as a compile-time width: grouping changes the
//   memory traffic, never the bits;
// - the pivot step (a diagonal that is not > 0, NaN included, is stored as
//   its real value, info := column; otherwise its square root, imaginary 0);
// - the order kernels for n = 1 to 5: the whole triangle loaded into locals,
//   columns finished in order and each stored at once, so a failure at column
//   j leaves column j below the diagonal and every later column as on input.
//   Their arithmetic differs per family and comes in as a rule type;
// - Smith's reciprocal of a complex diagonal (s, t);
// - the general loops (orders from 6) of the kernels that read uplo, real
//   with eight partial sums and complex with the imaginary companion of the
//   pivot sum;
// - the services path of the one-triangle kernels (matrix-vector product,
//   and for complex data the conjugated dot product, per column).
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "blas/level1/level1.h"
#include "blas/level2/level2.h"
#include "lapack/column_update.h"
#include "lapack/lapack_scalar.h"
#include "nuo/nuo_types.h"

namespace nuo::lapack::chol {

template <class T>
inline real_t<T> re(T x) {
  if constexpr (scalar<T>::complex) {
    return x.re;
  } else {
    return x;
  }
}
// A diagonal element with real part d and imaginary part t (real data: d).
template <class T>
inline T diag(real_t<T> d, real_t<T> t = 0) {
  if constexpr (scalar<T>::complex) {
    return T{d, t};
  } else {
    return d;
  }
}
// u*conj(v) by the four-multiplication product: (ur*vr + ui*vi, ui*vr - ur*vi).
template <class T>
inline T prod_conj(T u, T v) {
  if constexpr (scalar<T>::complex) {
    return u * conj(v);
  } else {
    return u * v;
  }
}

// Element strides of the triangle view: x(i, j) = a[i*down + j*across].
template <bool Upper>
struct view {
  int64_t lda;
  int64_t down() const { return Upper ? lda : 1; }
  int64_t across() const { return Upper ? 1 : lda; }
  int64_t at(int64_t i, int64_t j) const { return i * down() + j * across(); }
};

// The pivot step of column j: false (after storing d and info = j + 1) when d
// is not > 0, else stores (sqrt(d), 0) and returns s through *s.
template <class T>
inline bool pivot(T *ajj, real_t<T> d, int64_t j, nuo_int *info, real_t<T> *s) {
  if (!(d > 0)) {
    *ajj = diag<T>(d);
    *info = j + 1;
    return false;
  }
  *s = std::sqrt(d);
  *ajj = diag<T>(*s);
  return true;
}

// Update of column j from the diagonal down (x(j..n-1, j)) with the earlier
// columns, each element losing x(i, k)*conj(x(j, k)) for k = 0 .. j-1 in
// ascending order. Lower: the earlier columns in groups of G, one pass over
// the column per group (the column is contiguous). Upper: the later columns
// of row j in groups of G, each with one running value per column and the
// earlier rows innermost (those are contiguous).
template <class T, bool Upper, int G>
inline void update_column(int64_t n, int64_t j, T *a, int64_t lda) {
  if (j == 0) return;
  const int64_t m = n - j;
  if constexpr (!Upper) {
    T *c = a + j + j * lda;
    int64_t k = 0;
    for (; k + G <= j; k += G) {
      T v[G];
      const T *col[G];
      for (int g = 0; g < G; ++g) {
        v[g] = a[j + (k + g) * lda];
        col[g] = a + j + (k + g) * lda;
      }
      sub_products<G>(m, c, col, v);
    }
    for (; k < j; ++k) {
      const T v = a[j + k * lda];
      const T *col = a + j + k * lda;
      sub_products<1>(m, c, &col, &v);
    }
  } else {
    const T *v = a + j * lda;  // a(0 .. j-1, j)
    int64_t q = j;
    for (; q + G <= n; q += G) {
      T t[G];
      for (int g = 0; g < G; ++g) t[g] = a[j + (q + g) * lda];
      for (int64_t k = 0; k < j; ++k)
        for (int g = 0; g < G; ++g) t[g] = t[g] - prod_conj(a[k + (q + g) * lda], v[k]);
      for (int g = 0; g < G; ++g) a[j + (q + g) * lda] = t[g];
    }
    for (; q < n; ++q) {
      T t = a[j + q * lda];
      const T *u = a + q * lda;
      for (int64_t k = 0; k < j; ++k) t = t - prod_conj(u[k], v[k]);
      a[j + q * lda] = t;
    }
  }
}

// x := x*r for count elements at stride inc (both parts of a complex value).
template <class T>
inline void scale_inline(int64_t count, real_t<T> r, T *x, int64_t inc) {
  if (inc == 1) {
    scale_run(scalar<T>::complex ? 2 * count : count, r, reinterpret_cast<real_t<T> *>(x));
    return;
  }
  for (int64_t i = 0; i < count; ++i) x[i * inc] = scale(x[i * inc], r);
}

// The whole left-looking factorisation: for every column the update above,
// the pivot step and the scaling of the part below the diagonal by r = 1/s,
// done by scal(count, r, first element, stride) (inline, or a level-1
// service).
template <class T, bool Upper, int G, class Scal>
inline void left_looking(int64_t n, T *a, int64_t lda, nuo_int *info, Scal scal) {
  const view<Upper> x{lda};
  for (int64_t j = 0; j < n; ++j) {
    update_column<T, Upper, G>(n, j, a, lda);
    real_t<T> s;
    if (!pivot(a + x.at(j, j), re(a[x.at(j, j)]), j, info, &s)) return;
    if (j < n - 1) scal(n - j - 1, real_t<T>(1) / s, a + x.at(j + 1, j), x.down());
  }
}

// Smith's reciprocal of s + i*t: divides by the part of larger magnitude (t
// when the comparison fails, a NaN t included).
template <class R>
inline cx<R> smith_reciprocal(R s, R t) {
  if (std::fabs(s) >= std::fabs(t)) {
    const R q = t / s;
    const R e = s + t * q;
    return {R(1) / e, (-q) / e};
  }
  const R q = s / t;
  const R e = t + s * q;
  return {q / e, R(-1) / e};
}

// The running pivot sum of the complex general loops: d loses re^2 + im^2 of
// each earlier element (the sum rounded, then subtracted); t gathers
// ((-re) + re)*im, +0 while the elements are finite and NaN once one is not.
template <class R>
inline void complex_pivot_sum(int64_t j, const cx<R> *row, int64_t inc, R *d, R *t) {
  R dd = *d, tt = 0;
  for (int64_t k = 0; k < j; ++k) {
    const cx<R> x = row[k * inc];
    tt = tt + ((-x.re) + x.re) * x.im;
    dd = dd - (x.re * x.re + x.im * x.im);
  }
  *d = dd;
  *t = tt;
}

// An order kernel, N = 1 .. 5: the triangle in locals, columns finished in
// order. Rule supplies the arithmetic of its family:
//   diag_sub(d, x)       d less the square of an earlier element
//   off_sub(t, u, v)     t less u*conj(v)
//   recip(s)             the reciprocal used for scaling
//   scale(t, r, s, last) the scaled element; last is true for the column
//                        with exactly one element below the diagonal
template <class T, int N, bool Upper, class Rule>
inline void order_kernel(T *a, int64_t lda, nuo_int *info) {
  const view<Upper> v{lda};
  T x[N][N];
  for (int j = 0; j < N; ++j)
    for (int i = j; i < N; ++i) x[i][j] = a[v.at(i, j)];
  for (int j = 0; j < N; ++j) {
    real_t<T> d = re(x[j][j]);
    for (int k = 0; k < j; ++k) d = Rule::diag_sub(d, x[j][k]);
    real_t<T> s;
    if (!pivot(a + v.at(j, j), d, j, info, &s)) return;
    x[j][j] = diag<T>(s);
    const auto r = Rule::recip(s);
    for (int i = j + 1; i < N; ++i) {
      T t = x[i][j];
      for (int k = 0; k < j; ++k) t = Rule::off_sub(t, x[i][k], x[j][k]);
      x[i][j] = Rule::scale(t, r, s, N - 1 - j == 1);
      a[v.at(i, j)] = x[i][j];
    }
  }
}

// The order kernel for n = 1 .. 5 (n outside: nothing).
template <class T, bool Upper, class Rule>
inline void order_kernel_n(int64_t n, T *a, int64_t lda, nuo_int *info) {
  using fn = void (*)(T *, int64_t, nuo_int *);
  static constexpr fn table[5] = {&order_kernel<T, 1, Upper, Rule>, &order_kernel<T, 2, Upper, Rule>,
                                  &order_kernel<T, 3, Upper, Rule>, &order_kernel<T, 4, Upper, Rule>,
                                  &order_kernel<T, 5, Upper, Rule>};
  if (n >= 1 && n <= 5) table[n - 1](a, lda, info);
}

// p[l] -= x[8b + l]*y[8b + l] for blocks b < blocks, contiguous x and y, in
// 128-bit lanes (each partial sum is one lane).
inline void subtract8(int64_t blocks, const double *x, const double *y, double *p) {
  __m128d r[4];
  for (int l = 0; l < 4; ++l) r[l] = _mm_load_pd(p + 2 * l);
  for (int64_t b = 0; b < blocks; ++b, x += 8, y += 8)
    for (int l = 0; l < 4; ++l) r[l] = _mm_sub_pd(r[l], _mm_mul_pd(_mm_loadu_pd(x + 2 * l), _mm_loadu_pd(y + 2 * l)));
  for (int l = 0; l < 4; ++l) _mm_store_pd(p + 2 * l, r[l]);
}
inline void subtract8(int64_t blocks, const float *x, const float *y, float *p) {
  __m128 r0 = _mm_load_ps(p), r1 = _mm_load_ps(p + 4);
  for (int64_t b = 0; b < blocks; ++b, x += 8, y += 8) {
    r0 = _mm_sub_ps(r0, _mm_mul_ps(_mm_loadu_ps(x), _mm_loadu_ps(y)));
    r1 = _mm_sub_ps(r1, _mm_mul_ps(_mm_loadu_ps(x + 4), _mm_loadu_ps(y + 4)));
  }
  _mm_store_ps(p, r0);
  _mm_store_ps(p + 4, r1);
}

// start - sum(x[k]*y[k], k < m) with eight partial sums: for m >= 8 the
// first 8*(m/8) products go to p[k mod 8] (p[0] starting from start, the
// others from 0), each subtracted from its sum, and the sums are combined by
// Combine; the remaining products are subtracted one at a time. Fewer than
// eight products are all subtracted one at a time from start.
template <class R, class Combine>
inline R partial8(R start, int64_t m, const R *x, int64_t incx, const R *y, int64_t incy) {
  int64_t k = 0;
  R acc = start;
  if (m >= 8) {
    alignas(16) R p[8] = {start, 0, 0, 0, 0, 0, 0, 0};
    if (incx == 1 && incy == 1) {
      subtract8(m / 8, x, y, p);
      k = 8 * (m / 8);
    } else {
      for (; k + 8 <= m; k += 8)
        for (int l = 0; l < 8; ++l) p[l] = p[l] - x[(k + l) * incx] * y[(k + l) * incy];
    }
    acc = Combine::sum(p);
  }
  for (; k < m; ++k) acc = acc - x[k * incx] * y[k * incy];
  return acc;
}
// Four two-lane sums (p0, p1) .. (p6, p7) added lane-wise as
// (r0 + r1) + (r2 + r3), then the two lanes.
struct combine_lanes2 {
  template <class R>
  static R sum(const R *p) {
    return ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7]));
  }
};
// Two four-lane sums (p0 .. p3), (p4 .. p7) added lane-wise, then the lanes
// pairwise.
struct combine_lanes4 {
  template <class R>
  static R sum(const R *p) {
    return ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
  }
};

// t - u*conj(v) with the product rounded first.
struct off_full {
  template <class T>
  static T sub(T t, T u, T v) {
    return t - prod_conj(u, v);
  }
};

// The complex general loop (orders from 6) of the kernels that read uplo:
// the pivot sum with its imaginary companion t, the stored diagonal (s, t),
// Smith's reciprocal r of (s, t), the entries beyond the diagonal updated
// (lower: earlier column outermost, by OffLower; upper: one running value per
// entry, product rounded first) and multiplied by r as a complex product. A
// failing column (row) stores (d, t) and keeps its entries beyond the
// diagonal as on input.
template <class R, bool Upper, class OffLower>
inline void complex_general(int64_t n, cx<R> *a, int64_t lda, nuo_int *info) {
  using T = cx<R>;
  const view<Upper> x{lda};
  for (int64_t j = 0; j < n; ++j) {
    T *ajj = a + x.at(j, j);
    R d = ajj->re, t;
    complex_pivot_sum(j, a + x.at(j, 0), x.across(), &d, &t);
    if (!(d > 0)) {
      *ajj = {d, t};
      *info = j + 1;
      return;
    }
    const R s = std::sqrt(d);
    *ajj = {s, t};
    const T r = smith_reciprocal(s, t);
    if (j == n - 1) return;
    const int64_t m = n - j - 1;
    if constexpr (!Upper) {
      T *c = a + x.at(j + 1, j);
      for (int64_t k = 0; k < j; ++k) {
        const T v = a[x.at(j, k)];
        const T *u = a + x.at(j + 1, k);
        if constexpr (std::is_same_v<OffLower, off_full>) {
          sub_products<1>(m, c, &u, &v);
        } else {
          for (int64_t i = 0; i < m; ++i) c[i] = OffLower::sub(c[i], u[i], v);
        }
      }
      for (int64_t i = 0; i < m; ++i) c[i] = c[i] * r;
    } else {
      const T *v = a + j * lda;
      for (int64_t q = j + 1; q < n; ++q) {
        T tt = a[j + q * lda];
        const T *u = a + q * lda;
        for (int64_t k = 0; k < j; ++k) tt = off_full::sub(tt, u[k], v[k]);
        a[j + q * lda] = tt * r;
      }
    }
  }
}

// The real general loop (orders from 6) of the kernels that read uplo:
// each pivot sum (along row j for the lower triangle, down column j for the
// upper) by partial8 with Combine, the pivot step, the entries beyond the
// diagonal updated (lower: earlier column outermost, one product at a time;
// upper: each a dot product by partial8) and multiplied by 1/s. info := 0 at
// the end; a failing column (row) keeps its input values beyond the diagonal.
template <class R, bool Upper, class Combine>
inline void real_general(int64_t n, R *a, int64_t lda, nuo_int *info) {
  const view<Upper> x{lda};
  for (int64_t j = 0; j < n; ++j) {
    const R *row = a + x.at(j, 0);
    R s;
    const R d = partial8<R, Combine>(a[x.at(j, j)], j, row, x.across(), row, x.across());
    if (!pivot(a + x.at(j, j), d, j, info, &s)) return;
    if (j == n - 1) break;
    const R r = R(1) / s;
    const int64_t m = n - j - 1;
    R *c = a + x.at(j + 1, j);
    if constexpr (!Upper) {
      for (int64_t k = 0; k < j; ++k) {
        const R v = a[x.at(j, k)];
        const R *u = a + x.at(j + 1, k);
        sub_products<1>(m, c, &u, &v);
      }
    } else {
      for (int64_t i = 0; i < m; ++i)
        c[i * lda] = partial8<R, Combine>(c[i * lda], j, row, 1, a + (j + 1 + i) * lda, 1);
    }
    scale_inline(m, r, c, x.down());
  }
  *info = 0;
}

// The option strings of the matrix-vector service: the first letter selects
// the form; the hidden lengths are those of the texts.
inline constexpr char kNoTrans[] = "Notranspose";
inline constexpr char kTrans[] = "Transpose";

// y := y - op(A)*x through the matrix-vector service of the element type.
template <class T>
inline void gemv_minus(const char *t, nuo_int m, nuo_int n, const T *a, nuo_int lda, const T *x, nuo_int incx,
                       T *y, nuo_int incy, int64_t len) {
  using A = api_t<T>;
  A minus1, one;
  if constexpr (scalar<T>::complex) {
    minus1 = {-1, 0}, one = {1, 0};
  } else {
    minus1 = -1, one = 1;
  }
  const auto *ap = reinterpret_cast<const A *>(a);
  const auto *xp = reinterpret_cast<const A *>(x);
  auto *yp = reinterpret_cast<A *>(y);
  if constexpr (std::is_same_v<T, double>) {
    nuo_blas_dgemv_internal(t, &m, &n, &minus1, ap, &lda, xp, &incx, &one, yp, &incy, len);
  } else if constexpr (std::is_same_v<T, c8>) {
    nuo_blas_cgemv_internal(t, &m, &n, &minus1, ap, &lda, xp, &incx, &one, yp, &incy, len);
  } else {
    nuo_blas_zgemv_internal(t, &m, &n, &minus1, ap, &lda, xp, &incx, &one, yp, &incy, len);
  }
}

// The conjugated dot product of a complex vector with itself.
template <class T>
inline T dotc_self(int64_t n, const T *x, int64_t incx) {
  const auto *p = reinterpret_cast<const api_t<T> *>(x);
  api_t<T> d;
  if constexpr (std::is_same_v<T, c8>) {
    d = nuo_l1_cdotc(n, p, incx, p, incx);
  } else {
    d = nuo_l1_zdotc(n, p, incx, p, incx);
  }
  return {d.real, d.imag};
}

template <class T>
inline void conjugate(int64_t count, T *x, int64_t inc) {
  for (int64_t k = 0; k < count; ++k) x[k * inc].im = -x[k * inc].im;
}

// The services path of the one-triangle kernels: column (row) j updated
// before its test through the matrix-vector service (double: diagonal and the
// entries beyond it in one call; complex: the earlier entries of row j
// (column j) conjugated in place, the diagonal less their conjugated dot
// product, the product over the entries beyond the diagonal, then conjugated
// back), then the pivot step and the scaling by scal.
template <class T, bool Upper, class Scal>
inline void services_path(int64_t n, T *a, int64_t lda, nuo_int *info, Scal scal) {
  const view<Upper> x{lda};
  const char *trans = Upper ? kTrans : kNoTrans;
  const int64_t len = Upper ? 9 : 11;
  for (int64_t j = 0; j < n; ++j) {
    T *ajj = a + x.at(j, j);
    if (j > 0) {
      T *row = a + x.at(j, 0);  // x(j, 0 .. j-1)
      if constexpr (scalar<T>::complex) {
        const int64_t below = n - j - 1;
        conjugate(j, row, x.across());
        *ajj = *ajj - dotc_self(j, row, x.across());
        gemv_minus(trans, Upper ? j : below, Upper ? below : j, a + x.at(j + 1, 0), lda, row, x.across(),
             a + x.at(j + 1, j), x.down(), len);
        conjugate(j, row, x.across());
      } else {
        gemv_minus(trans, Upper ? j : n - j, Upper ? n - j : j, row, lda, row, x.across(), ajj, x.down(), len);
      }
    }
    real_t<T> s;
    if (!pivot(ajj, re(*ajj), j, info, &s)) return;
    if (j < n - 1) scal(n - j - 1, real_t<T>(1) / s, a + x.at(j + 1, j), x.down());
  }
}

}  // namespace nuo::lapack::chol
