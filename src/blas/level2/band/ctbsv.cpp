// Complex triangular band solve op(A)*x = b (ctbsv, ztbsv), in place.
//
// The entries route by size: ctbsv runs the inline kernel nuo_blas_ctbsv_small
// when n < 64, or for "N" when n < 256, or when n > 1000 and k > 500, and the
// level-1-based kernel nuo_blas_ctbsv_kernel otherwise; ztbsv runs
// nuo_blas_ztbsv_small when n < 64 or when n > 1000 and k > 500.
//
// Level-1-based kernels: one call per column (also for an empty column): the
// complex axpy kernel with alpha = -x(j) after the division for op(A) = A, a
// level-1 dot (the band column conjugated for A^H) subtracted from x(j) before
// the division for the transposed forms.
// Inline kernels: k = 0 takes a diagonal path (conjugated only for "C"/"c";
// with incx = 0 the one element is divided by every diagonal element in turn,
// complex float in two interleaved chains joined by a product); op(A) = A a
// column sweep; the transposed forms a row sweep whose unit-stride form takes
// the full columns in pairs, and whose sums run in lanes as stated at
// row_sum below.
// Every division is the plain two-quotient formula of cdiv (complex float in
// double, complex double in extended precision). No element of x is compared
// with zero.
#include <pmmintrin.h>

#include "blas/level1/level1.h"
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"
#include "blas/level2/tri_common.h"
#include "service/service.h"

namespace {

using namespace nuo::bp;

template <class R>
const cx<R> *colp(const cx<R> *a, int64_t lda, int64_t k, bool upper, int64_t j) {
  return upper ? a + j * lda + k - j : a + j * lda - j;
}

inline void axpy_k(const nuo_int *n, const c8 *alpha, const c8 *x, const nuo_int *incx, c8 *y,
                   const nuo_int *incy) {
  nuo_blas_caxpy_kernel(n, reinterpret_cast<const nuo_complex8 *>(alpha), reinterpret_cast<const nuo_complex8 *>(x),
                        incx, reinterpret_cast<nuo_complex8 *>(y), incy);
}
inline void axpy_k(const nuo_int *n, const c16 *alpha, const c16 *x, const nuo_int *incx, c16 *y,
                   const nuo_int *incy) {
  nuo_blas_zaxpy_kernel(n, reinterpret_cast<const nuo_complex16 *>(alpha),
                        reinterpret_cast<const nuo_complex16 *>(x), incx, reinterpret_cast<nuo_complex16 *>(y), incy);
}
inline c8 dot1(bool cj, int64_t n, const c8 *a, const c8 *x, int64_t incx) {
  const auto *pa = reinterpret_cast<const nuo_complex8 *>(a);
  const auto *px = reinterpret_cast<const nuo_complex8 *>(x);
  const nuo_complex8 r = cj ? nuo_l1_cdotc(n, pa, 1, px, incx) : nuo_l1_cdotu(n, pa, 1, px, incx);
  return {r.real, r.imag};
}
inline c16 dot1(bool cj, int64_t n, const c16 *a, const c16 *x, int64_t incx) {
  const auto *pa = reinterpret_cast<const nuo_complex16 *>(a);
  const auto *px = reinterpret_cast<const nuo_complex16 *>(x);
  const nuo_complex16 r = cj ? nuo_l1_zdotc(n, pa, 1, px, incx) : nuo_l1_zdotu(n, pa, 1, px, incx);
  return {r.real, r.imag};
}

// ---- Level-1-based kernel ---------------------------------------------------------
template <class R>
void tbsv_kernel(const char *uplo, const char *trans, const char *diag, const nuo_int *pn, const nuo_int *pk,
                 const cx<R> *a, const nuo_int *plda, cx<R> *x, const nuo_int *pincx) {
  using T = cx<R>;
  const int64_t n = *pn;
  if (n <= 0 || *pk < 0) return;
  const bool nounit = is_letter(diag, 'N'), notr = is_letter(trans, 'N');
  const bool cj = !notr && !is_letter(trans, 'T');
  const bool upper = is_letter(uplo, 'U');
  const int64_t k = *pk, lda = *plda, incx = *pincx, kx = kx0(n, incx);
  static const nuo_int kOne = 1;
  const nuo_int *inc = incx == 1 ? &kOne : pincx;
  auto at = [&](int64_t i) { return x + kx + i * incx; };
  auto slice = [&](int64_t i0, int64_t len) { return incx < 0 ? at(i0 + len - 1) : at(i0); };
  auto divide = [&](T v, int64_t j) {
    if (!nounit) return v;
    const T d = colp(a, lda, k, upper, j)[j];
    return cdiv(v, cj ? conj(d) : d);
  };
  if (notr) {
    auto column = [&](int64_t j) {
      *at(j) = divide(*at(j), j);
      const T alpha = -*at(j);
      const T *c = colp(a, lda, k, upper, j);
      const nuo_int len = upper ? imin(k, j) : imin(k, n - 1 - j);
      const int64_t i0 = upper ? j - len : j + 1;
      axpy_k(&len, &alpha, c + i0, &kOne, slice(i0, len), inc);
    };
    if (upper)
      for (int64_t j = n - 1; j >= 0; --j) column(j);
    else
      for (int64_t j = 0; j < n; ++j) column(j);
    return;
  }
  auto column = [&](int64_t j) {
    const T *c = colp(a, lda, k, upper, j);
    const int64_t len = upper ? imin(k, j) : imin(k, n - 1 - j);
    const int64_t i0 = upper ? j - len : j + 1;
    const T d = dot1(cj, len, c + i0, slice(i0, len), incx);
    *at(j) = divide(*at(j) - d, j);
  };
  if (upper)
    for (int64_t j = 0; j < n; ++j) column(j);
  else
    for (int64_t j = n - 1; j >= 0; --j) column(j);
}

// ---- Inline kernel ------------------------------------------------------------------
// Sums of the row form, seed minus the m terms t(0..m-1) in walking order:
//   complex float, one column: two lanes over 8-row steps (even offsets lane 0,
//     odd lane 1, the seed in lane 0), lanes added, then two lanes over 2-row
//     steps from that sum, lanes added, then the last row;
//   complex float, pair columns: two lanes over 4-row steps, then single rows;
//   complex double, one column with unit stride and A^T: four sums over 4-row
//     steps combined ((s0 + s1) + s2) + s3, then single rows;
//   complex double otherwise: one running value, row by row.
enum class Form { single, pair, single_t_unit };

template <class R, class F>
cx<R> row_sum(Form f, cx<R> s, int64_t m, F &&t) {
  using T = cx<R>;
  if constexpr (std::is_same_v<R, float>) {
    if (f == Form::pair) return lane_scheme<4, C2, true>(s, m, t);
    const int64_t m8 = m / 8 * 8;
    s = lane_scheme<8, C2, true>(s, m8, t);
    return lane_scheme<2, C2, true>(s, m - m8, [&](int64_t p) { return t(m8 + p); });
  } else {
    int64_t i = 0;
    if (f == Form::single_t_unit && m >= 4) {
      T acc[4] = {s, T{}, T{}, T{}};
      const int64_t end = m / 4 * 4;
      for (; i < end; i += 4)
        for (int q = 0; q < 4; ++q) acc[q] = acc[q] - t(i + q);
      s = ((acc[0] + acc[1]) + acc[2]) + acc[3];
    }
    for (; i < m; ++i) s = s - t(i);
    return s;
  }
}

// ---- Vector forms of the inline kernel's unit-stride loops ---------------------------
// Products op(a)*x keep the scalar rounding: re = ar*xr - ai*xi and
// im = ar*xi + ai*xr, each product rounded, one subtraction and one addition
// (the add-subtract instruction); a conjugated a enters as (ar, -ai).

// x[i] := x[i] - c[i]*t for m contiguous rows.
inline void col_update_unit(c16 *x, const c16 *c, int64_t m, c16 t) {
  const __m128d tr = _mm_set1_pd(t.re), ti = _mm_set1_pd(t.im);
  for (int64_t i = 0; i < m; ++i) {
    const __m128d a = _mm_loadu_pd(&c[i].re);
    const __m128d p = _mm_addsub_pd(_mm_mul_pd(a, tr), _mm_mul_pd(_mm_shuffle_pd(a, a, 1), ti));
    _mm_storeu_pd(&x[i].re, _mm_sub_pd(_mm_loadu_pd(&x[i].re), p));
  }
}
inline void col_update_unit(c8 *x, const c8 *c, int64_t m, c8 t) {
  const __m128 tr = _mm_set1_ps(t.re), ti = _mm_set1_ps(t.im);
  int64_t i = 0;
  for (; i + 2 <= m; i += 2) {
    const __m128 a = _mm_loadu_ps(&c[i].re);
    const __m128 p = _mm_addsub_ps(_mm_mul_ps(a, tr), _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 3, 0, 1)), ti));
    _mm_storeu_ps(&x[i].re, _mm_sub_ps(_mm_loadu_ps(&x[i].re), p));
  }
  for (; i < m; ++i) x[i] = x[i] - c[i] * t;
}

// op(a)*x for one complex double (a, x at pointers).
inline __m128d zprod(const c16 *a, const c16 *x, __m128d sign) {
  const __m128d xv = _mm_loadu_pd(&x->re);
  const __m128d ar = _mm_loaddup_pd(&a->re), ai = _mm_xor_pd(_mm_loaddup_pd(&a->im), sign);
  return _mm_addsub_pd(_mm_mul_pd(ar, xv), _mm_mul_pd(ai, _mm_shuffle_pd(xv, xv, 1)));
}
// op(a)*x for two complex floats.
inline __m128 cprod(const c8 *a, const c8 *x, __m128 sign) {
  const __m128 xv = _mm_loadu_ps(&x->re), av = _mm_loadu_ps(&a->re);
  const __m128 ar = _mm_moveldup_ps(av), ai = _mm_xor_ps(_mm_movehdup_ps(av), sign);
  return _mm_addsub_ps(_mm_mul_ps(ar, xv), _mm_mul_ps(ai, _mm_shuffle_ps(xv, xv, _MM_SHUFFLE(2, 3, 0, 1))));
}
inline c16 ztake(__m128d v) {
  c16 r;
  _mm_storeu_pd(&r.re, v);
  return r;
}
inline c8 clane_sum(__m128 v) {  // lane 0 + lane 1 of two complex lanes
  const __m128 s = _mm_add_ps(v, _mm_movehl_ps(v, v));
  c8 r;
  _mm_storel_pi(reinterpret_cast<__m64 *>(&r.re), s);
  return r;
}

// The row-form sums (see row_sum) on contiguous rows: seed s minus
// op(a[i])*x[i] for i = 0..m-1.
inline c16 row_sum_unit(Form f, c16 s, int64_t m, const c16 *a, const c16 *x, bool cj) {
  const __m128d sign = cj ? _mm_set1_pd(-0.0) : _mm_setzero_pd();
  int64_t i = 0;
  __m128d acc = _mm_loadu_pd(&s.re);
  if (f == Form::single_t_unit && m >= 4) {
    __m128d a1 = _mm_setzero_pd(), a2 = _mm_setzero_pd(), a3 = _mm_setzero_pd();
    const int64_t end = m / 4 * 4;
    for (; i < end; i += 4) {
      acc = _mm_sub_pd(acc, zprod(a + i, x + i, sign));
      a1 = _mm_sub_pd(a1, zprod(a + i + 1, x + i + 1, sign));
      a2 = _mm_sub_pd(a2, zprod(a + i + 2, x + i + 2, sign));
      a3 = _mm_sub_pd(a3, zprod(a + i + 3, x + i + 3, sign));
    }
    acc = _mm_add_pd(_mm_add_pd(_mm_add_pd(acc, a1), a2), a3);
  }
  for (; i < m; ++i) acc = _mm_sub_pd(acc, zprod(a + i, x + i, sign));
  return ztake(acc);
}
inline c8 row_sum_unit(Form f, c8 s, int64_t m, const c8 *a, const c8 *x, bool cj) {
  const __m128 sign = cj ? _mm_set_ps(-0.0f, -0.0f, -0.0f, -0.0f) : _mm_setzero_ps();
  auto scalar = [&](c8 v, int64_t i) { return v - (cj ? conj(a[i]) : a[i]) * x[i]; };
  int64_t i = 0;
  const int64_t blk = f == Form::pair ? 4 : 8;
  if (m >= blk) {
    __m128 acc = _mm_set_ps(0.0f, 0.0f, s.im, s.re);
    const int64_t end = m / blk * blk;
    for (; i < end; i += 2) acc = _mm_sub_ps(acc, cprod(a + i, x + i, sign));
    s = clane_sum(acc);
  }
  if (f != Form::pair && m - i >= 2) {
    __m128 acc = _mm_set_ps(0.0f, 0.0f, s.im, s.re);
    for (; i + 2 <= m; i += 2) acc = _mm_sub_ps(acc, cprod(a + i, x + i, sign));
    s = clane_sum(acc);
  }
  for (; i < m; ++i) s = scalar(s, i);
  return s;
}

// The two sums of a column pair over their shared contiguous rows in one pass
// (two independent chains), each exactly as row_sum_unit(Form::pair, ...).
inline void pair_sums_unit(c16 &s0, c16 &s1, int64_t m, const c16 *a0, const c16 *a1, const c16 *x, bool cj) {
  const __m128d sign = cj ? _mm_set1_pd(-0.0) : _mm_setzero_pd();
  __m128d q0 = _mm_loadu_pd(&s0.re), q1 = _mm_loadu_pd(&s1.re);
  for (int64_t i = 0; i < m; ++i) {
    q0 = _mm_sub_pd(q0, zprod(a0 + i, x + i, sign));
    q1 = _mm_sub_pd(q1, zprod(a1 + i, x + i, sign));
  }
  s0 = ztake(q0);
  s1 = ztake(q1);
}
inline void pair_sums_unit(c8 &s0, c8 &s1, int64_t m, const c8 *a0, const c8 *a1, const c8 *x, bool cj) {
  const __m128 sign = cj ? _mm_set_ps(-0.0f, -0.0f, -0.0f, -0.0f) : _mm_setzero_ps();
  int64_t i = 0;
  if (m >= 4) {
    __m128 q0 = _mm_set_ps(0.0f, 0.0f, s0.im, s0.re), q1 = _mm_set_ps(0.0f, 0.0f, s1.im, s1.re);
    const int64_t end = m / 4 * 4;
    for (; i < end; i += 2) {
      q0 = _mm_sub_ps(q0, cprod(a0 + i, x + i, sign));
      q1 = _mm_sub_ps(q1, cprod(a1 + i, x + i, sign));
    }
    s0 = clane_sum(q0);
    s1 = clane_sum(q1);
  }
  for (; i < m; ++i) {
    s0 = s0 - (cj ? conj(a0[i]) : a0[i]) * x[i];
    s1 = s1 - (cj ? conj(a1[i]) : a1[i]) * x[i];
  }
}

template <class R>
void tbsv_small(const char *uplo, const char *trans, const char *diag, const nuo_int *pn, const nuo_int *pk,
                const cx<R> *a, const nuo_int *plda, cx<R> *x, const nuo_int *pincx) {
  using T = cx<R>;
  const int64_t n = *pn;
  if (n <= 0 || *pk < 0) return;
  const bool noconj = lsame(trans, "T", 1, 1) != 0;
  const bool nounit = lsame(diag, "N", 1, 1) != 0;
  const int64_t k = *pk, lda = *plda, incx = *pincx, kx = kx0(n, incx);
  T *xv = x + kx;
  auto X = [&](int64_t i) -> T & { return xv[i * incx]; };
  if (k == 0) {
    if (!nounit) return;
    const bool cd = is_letter(trans, 'C');
    auto dg = [&](int64_t j) { return cd ? conj(a[j * lda]) : a[j * lda]; };
    if (incx != 0) {
      for (int64_t j = 0; j < n; ++j) X(j) = cdiv(X(j), dg(j));
      return;
    }
    T v = x[0];
    if constexpr (std::is_same_v<R, double>) {
      for (int64_t j = 0; j < n; ++j) v = cdiv(v, dg(j));
    } else {
      const T one{1.0f, 0.0f};
      int64_t j = 0;
      if (n >= 8) {
        T f = v, s = one;
        for (; j + 8 <= n; j += 8)
          for (int q = 0; q < 8; q += 2) {
            f = cdiv(f, dg(j + q));
            s = cdiv(s, dg(j + q + 1));
          }
        v = f * s;
      }
      if (j + 2 <= n) {
        T f = v, s = one;
        for (; j + 2 <= n; j += 2) {
          f = cdiv(f, dg(j));
          s = cdiv(s, dg(j + 1));
        }
        v = f * s;
      }
      if (j < n) v = cdiv(v, dg(j));
    }
    x[0] = v;
    return;
  }
  if (is_letter(trans, 'N')) {
    // Column form; the unit-stride pairing leaves every element's order of
    // updates as in this sweep, so both paths share it.
    const bool upper = is_letter(uplo, 'U');
    auto column = [&](int64_t j) {
      const T *c = colp(a, lda, k, upper, j);
      if (nounit) X(j) = cdiv(X(j), c[j]);
      const T t = X(j);
      if (incx == 1) {  // each row takes one update, so any row order gives the same bits
        const int64_t r0 = upper ? imax(0, j - k) : j + 1;
        const int64_t r1 = upper ? j - 1 : imin(n - 1, j + k);
        if (r1 >= r0) col_update_unit(x + r0, c + r0, r1 - r0 + 1, t);
      } else if (upper) {
        for (int64_t i = j - 1; i >= imax(0, j - k); --i) X(i) = X(i) - c[i] * t;
      } else {
        for (int64_t i = j + 1; i <= imin(n - 1, j + k); ++i) X(i) = X(i) - c[i] * t;
      }
    };
    if (upper)
      for (int64_t j = n - 1; j >= 0; --j) column(j);
    else
      for (int64_t j = 0; j < n; ++j) column(j);
    return;
  }
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const bool cj = !noconj;
  auto opa = [&](T v) { return cj ? conj(v) : v; };
  auto divide = [&](T v, int64_t j) {
    return nounit ? cdiv(v, opa(colp(a, lda, k, upper, j)[j])) : v;
  };
  // p(i, j) for rows r0, r0 + dir, ... of column j.
  auto run = [&](Form f, T seed, int64_t j, int64_t r0, int64_t m, int64_t dir) {
    const T *c = colp(a, lda, k, upper, j);
    if (incx == 1 && dir == 1) return row_sum_unit(f, seed, m, c + r0, x + r0, cj);
    return row_sum<R>(f, seed, m, [&](int64_t q) {
      const int64_t i = r0 + dir * q;
      return opa(c[i]) * X(i);
    });
  };
  const bool unit = incx == 1;
  const Form single = unit && noconj ? Form::single_t_unit : Form::single;
  if (!unit) {
    if (upper) {
      for (int64_t j = 0; j < n; ++j) {
        const int64_t r0 = imax(0, j - k);
        X(j) = divide(run(Form::single, X(j), j, r0, j - r0, 1), j);
      }
    } else {
      for (int64_t j = n - 1; j >= 0; --j) {
        const int64_t r1 = imin(n - 1, j + k);
        X(j) = divide(run(Form::single, X(j), j, r1, r1 - j, -1), j);
      }
    }
    return;
  }
  const int64_t m = imin(n, k);
  if (upper) {
    for (int64_t j = 0; j < m; ++j) x[j] = divide(run(single, x[j], j, 0, j, 1), j);
    int64_t j = m;
    for (; j + 1 < n; j += 2) {
      // Shared rows j-k+1 .. j-1 for both sums.
      const T *c0 = colp(a, lda, k, upper, j), *c1 = colp(a, lda, k, upper, j + 1);
      T s0 = x[j], s1 = x[j + 1];
      pair_sums_unit(s0, s1, k - 1, c0 + j - k + 1, c1 + j - k + 1, x + j - k + 1, cj);
      s0 = s0 - opa(c0[j - k]) * x[j - k];
      x[j] = divide(s0, j);
      s1 = s1 - opa(c1[j]) * x[j];
      x[j + 1] = divide(s1, j + 1);
    }
    if (j < n) x[j] = divide(run(single, x[j], j, imax(0, j - k), j - imax(0, j - k), 1), j);
    return;
  }
  for (int64_t j = n - 1; j >= n - m; --j) x[j] = divide(run(single, x[j], j, j + 1, n - 1 - j, 1), j);
  int64_t j = n - m - 1;
  for (; j >= 1; j -= 2) {
    const T *c0 = colp(a, lda, k, upper, j), *c1 = colp(a, lda, k, upper, j - 1);
    T s0 = x[j] - opa(c0[j + k]) * x[j + k];
    T s1 = x[j - 1];
    pair_sums_unit(s0, s1, k - 1, c0 + j + 1, c1 + j + 1, x + j + 1, cj);
    x[j] = divide(s0, j);
    s1 = s1 - opa(c1[j]) * x[j];
    x[j - 1] = divide(s1, j - 1);
  }
  if (j == 0) x[0] = divide(run(single, x[0], 0, 1, imin(n - 1, k), 1), 0);
}

inline char up5(const char *c) { return static_cast<char>(*c & ~0x20); }

}  // namespace

#define NUO_TBSV_FORMS(p, R, A)                                                                               \
  extern "C" void nuo_blas_##p##tbsv_kernel(const char *uplo, const char *trans, const char *diag,            \
                                            const nuo_int *n, const nuo_int *k, const A *a, const nuo_int *lda, \
                                            A *x, const nuo_int *incx, int64_t, int64_t, int64_t) {           \
    tbsv_kernel<R>(uplo, trans, diag, n, k, E(a), lda, E(x), incx);                                           \
  }                                                                                                           \
  extern "C" void nuo_blas_##p##tbsv_small(const char *uplo, const char *trans, const char *diag,             \
                                           const nuo_int *n, const nuo_int *k, const A *a, const nuo_int *lda, \
                                           A *x, const nuo_int *incx, int64_t, int64_t, int64_t) {            \
    tbsv_small<R>(uplo, trans, diag, n, k, E(a), lda, E(x), incx);                                            \
  }
NUO_TBSV_FORMS(c, float, nuo_complex8)
NUO_TBSV_FORMS(z, double, nuo_complex16)

extern "C" void nuo_blas_ctbsv_internal(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                                        const nuo_int *k, const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *x,
                                        const nuo_int *incx, int64_t, int64_t, int64_t) {
  if (*n <= 0 || *k < 0) return;  // a negative size touches nothing
  if (*n < 64 || (up5(trans) == 'N' && *n < 256) || (*n > 1000 && *k > 500))
    nuo_blas_ctbsv_small(uplo, trans, diag, n, k, a, lda, x, incx, 1, 1, 1);
  else
    nuo_blas_ctbsv_kernel(uplo, trans, diag, n, k, a, lda, x, incx, 1, 1, 1);
}
extern "C" void nuo_blas_ztbsv_internal(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                                        const nuo_int *k, const nuo_complex16 *a, const nuo_int *lda,
                                        nuo_complex16 *x, const nuo_int *incx, int64_t, int64_t, int64_t) {
  if (*n <= 0 || *k < 0) return;
  if (*n < 64 || (*n > 1000 && *k > 500))
    nuo_blas_ztbsv_small(uplo, trans, diag, n, k, a, lda, x, incx, 1, 1, 1);
  else
    nuo_blas_ztbsv_kernel(uplo, trans, diag, n, k, a, lda, x, incx, 1, 1, 1);
}
