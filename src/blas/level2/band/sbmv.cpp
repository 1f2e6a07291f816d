// Symmetric (s, d) and Hermitian (c, z) band multiply y := alpha*A*x + beta*y,
// one triangle of A stored in band form with k off-diagonals.
//
// Road of a call:
//   1. n = 0 (or n, k negative): return. alpha 0 with beta 1: return.
//   2. dsbmv and chbmv ask the mode query: 1 runs the alignment-peeling form,
//      anything else the plain kernel (nuo_blas_dsbmv_kernel,
//      nuo_blas_chbmv_kernel), whose grouping never depends on addresses.
//   3. beta pass; alpha 0: return.
//   4. Strided increments: column sweep, each column's row updates and its dot
//      sum (real: two rows per step in two partial sums; complex: one sum).
//   5. Unit strides, real: the paired-column scheme (pairs share one pass over
//      their common rows, the link element entering through the dot sums),
//      with lane sums of four (float) or two (double) lanes; single columns in
//      eight-row steps.
//      Unit strides, complex: one column at a time; chbmv four-row steps into
//      two complex lanes, zhbmv eight rows into eight sums.
//   In the peeling form a row loop whose first y element sits 8 bytes past a
//   16-byte boundary sums its first row alone before the vector part; one that
//   is not even 8-byte aligned runs row by row.
// The Hermitian routines read only the real part of the diagonal. No element of
// x is compared with zero.
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"
#include "service/service.h"

namespace {

using namespace nuo::bp;

// The real pair and single-column loops are fused_pair and fused_single of
// band_common.h: pair sums in one vector of two (double) or four (float) lanes
// over two- or four-row steps, single-column sums over eight-row steps in two
// vector accumulators (lanes combined as (l0 + l2) + (l1 + l3) for double, and
// four apart then that way for float).

template <bool Peel, class T>
inline int64_t lead_of(const T *y, int64_t rows) {
  if constexpr (Peel) {
    return peel_rows(y, rows);
  } else {
    return 0;
  }
}

// Shared rows r0..r0+cnt-1 of a column pair: y(r) := (y(r) + ta*c1(r)) + tb*c2(r),
// sa += c1(r)*x(r), sb += x(r)*c2(r).
template <bool Peel, class T>
inline void pair_rows(T *y, const T *x, const T *c1, const T *c2, int64_t r0, int64_t cnt, T ta, T tb, T &sa,
                      T &sb) {
  if (cnt <= 0) return;
  const int64_t lead = lead_of<Peel>(y + r0, cnt);
  const T *a1 = c1 + r0, *a2 = c2 + r0, *xr = x + r0;
  fused_pair(cnt, lead, a1, a2, xr, y + r0, ta, tb, sa, sb);
}

// Rows r0..r0+cnt-1 of a single column: y(r) += t*c(r), s += c(r)*x(r).
template <bool Peel, class T>
inline T single_rows(T *y, const T *x, const T *c, int64_t r0, int64_t cnt, T t, T s) {
  if (cnt <= 0) return s;
  const int64_t lead = lead_of<Peel>(y + r0, cnt);
  const T *ac = c + r0, *xr = x + r0;
  return fused_single(cnt, lead, ac, xr, y + r0, t, s);
}

// y += alpha*A*x with unit strides, real data: the paired-column scheme.
template <bool Peel, class T>
void real_unit(bool upper, int64_t n, int64_t k, T alpha, const T *a, int64_t lda, const T *x, T *y) {
  // col(j)[i] = A(i, j) of the stored triangle.
  auto col = [&](int64_t j) { return upper ? a + j * lda + k - j : a + j * lda - j; };
  if (upper) {
    const int64_t m = imin(n, k);
    for (int64_t c1 = 0; c1 + 1 < m; c1 += 2) {
      const int64_t c2 = c1 + 1;
      const T *p1 = col(c1), *p2 = col(c2);
      const T ta = alpha * x[c1], tb = alpha * x[c2], L = p2[c1];
      T sa = x[c2] * L, sb{};
      pair_rows<Peel>(y, x, p1, p2, 0, c1, ta, tb, sa, sb);
      y[c1] = (p1[c1] * ta + y[c1]) + alpha * sa;
      y[c2] = ((L * ta + y[c2]) + p2[c2] * tb) + alpha * sb;
    }
    if (m % 2 == 1) {
      const int64_t c = m - 1;
      const T *p = col(c);
      const T t = alpha * x[c];
      const T s = single_rows<Peel>(y, x, p, 0, c, t, T{});
      y[c] = (p[c] * t + y[c]) + alpha * s;
    }
    if (n > k) {
      for (int64_t c1 = k; c1 + 1 < n; c1 += 2) {
        if (k >= 2 && c1 + 3 < n) {
          // Two pairs P = (c1, c1+1) and Q = (c1+2, c1+3): their dot sums in
          // one pass, then the y updates in the order the pairs give them.
          const T *p1 = col(c1), *p2 = col(c1 + 1), *q1 = col(c1 + 2), *q2 = col(c1 + 3);
          const T ta = alpha * x[c1], tb = alpha * x[c1 + 1], tc = alpha * x[c1 + 2], td = alpha * x[c1 + 3];
          const T Lp = p2[c1], Lq = q2[c1 + 2];
          T sa = x[c1 - k] * p1[c1 - k] + x[c1 + 1] * Lp, sb = x[c1] * Lp;
          T sc = x[c1 + 2 - k] * q1[c1 + 2 - k] + x[c1 + 3] * Lq, sd = x[c1 + 2] * Lq;
          const int64_t r0 = c1 - k + 1, m = k - 1;
          const int64_t lead = lead_of<Peel>(y + r0, m);
          if (lead == lead_of<Peel>(y + r0 + 2, m)) {
            pair_dots2(m, lead, p1 + r0, p2 + r0, x + r0, q1 + r0 + 2, q2 + r0 + 2, x + r0 + 2, sa, sb, sc, sd);
            y[c1 - k] = y[c1 - k] + ta * p1[c1 - k];
            if (m >= 2) {
              // Each row still takes P's terms before Q's: rows r0, r0+1 P only
              // (then Q's top row r0+1), the rows both pairs share in one
              // four-column pass, rows c1, c1+1 after P's final updates.
              axpy2_plain(2, ta, p1 + r0, tb, p2 + r0, y + r0);
              y[r0 + 1] = y[r0 + 1] + tc * q1[r0 + 1];
              const T t4[4] = {ta, tb, tc, td};
              const T *a4[4] = {p1 + r0 + 2, p2 + r0 + 2, q1 + r0 + 2, q2 + r0 + 2};
              axpy4_plain(m - 2, t4, a4, y + r0 + 2);
              y[c1] = (p1[c1] * ta + y[c1]) + alpha * sa;
              y[c1 + 1] = (p2[c1 + 1] * tb + y[c1 + 1]) + alpha * sb;
              axpy2_plain(2, tc, q1 + c1, td, q2 + c1, y + c1);
            } else {
              axpy2_plain(m, ta, p1 + r0, tb, p2 + r0, y + r0);
              y[c1] = (p1[c1] * ta + y[c1]) + alpha * sa;
              y[c1 + 1] = (p2[c1 + 1] * tb + y[c1 + 1]) + alpha * sb;
              y[c1 + 2 - k] = y[c1 + 2 - k] + tc * q1[c1 + 2 - k];
              axpy2_plain(m, tc, q1 + r0 + 2, td, q2 + r0 + 2, y + r0 + 2);
            }
            y[c1 + 2] = (q1[c1 + 2] * tc + y[c1 + 2]) + alpha * sc;
            y[c1 + 3] = (q2[c1 + 3] * td + y[c1 + 3]) + alpha * sd;
            c1 += 2;
            continue;
          }
        }
        const int64_t c2 = c1 + 1;
        const T *p1 = col(c1), *p2 = col(c2);
        const T ta = alpha * x[c1], tb = alpha * x[c2];
        T sa{}, sb{};
        if (k >= 1) {
          const T L = p2[c1];
          y[c1 - k] = y[c1 - k] + ta * p1[c1 - k];
          sa = x[c1 - k] * p1[c1 - k] + x[c2] * L;
          sb = x[c1] * L;
        }
        pair_rows<Peel>(y, x, p1, p2, c1 - k + 1, k - 1, ta, tb, sa, sb);
        y[c1] = (p1[c1] * ta + y[c1]) + alpha * sa;
        y[c2] = (p2[c2] * tb + y[c2]) + alpha * sb;
      }
      if ((n - k) % 2 == 1) {
        const int64_t c = n - 1;
        const T *p = col(c);
        const T t = alpha * x[c];
        y[c] = p[c] * t + y[c];
        const T s = single_rows<Peel>(y, x, p, c - k, k, t, T{});
        y[c] = y[c] + alpha * s;
      }
    }
    return;
  }
  const int64_t full = n - k;  // columns whose whole band lies inside the matrix
  for (int64_t c1 = 0; c1 + 1 < full; c1 += 2) {
    if (k >= 2 && c1 + 3 < full) {
      // Two pairs P = (c1, c1+1) and Q = (c1+2, c1+3) as in the upper case.
      const T *p1 = col(c1), *p2 = col(c1 + 1), *q1 = col(c1 + 2), *q2 = col(c1 + 3);
      const T ta = alpha * x[c1], tb = alpha * x[c1 + 1], tc = alpha * x[c1 + 2], td = alpha * x[c1 + 3];
      const T Lp = p1[c1 + 1], Lq = q1[c1 + 3];
      T sb = x[c1 + 1 + k] * p2[c1 + 1 + k] + x[c1] * Lp, sa = Lp * x[c1 + 1];
      T sd = x[c1 + 3 + k] * q2[c1 + 3 + k] + x[c1 + 2] * Lq, sc = Lq * x[c1 + 3];
      const int64_t r0 = c1 + 2, m = k - 1;
      const int64_t lead = lead_of<Peel>(y + r0, m);
      if (lead == lead_of<Peel>(y + r0 + 2, m)) {
        pair_dots2(m, lead, p1 + r0, p2 + r0, x + r0, q1 + r0 + 2, q2 + r0 + 2, x + r0 + 2, sa, sb, sc, sd);
        y[c1 + 1] = p2[c1 + 1] * tb + y[c1 + 1];
        y[c1] = p1[c1] * ta + y[c1];
        y[c1 + 1 + k] = y[c1 + 1 + k] + tb * p2[c1 + 1 + k];
        if (m >= 2) {
          // Rows r0, r0+1 take P's term and then Q's diagonal term; the rows
          // both pairs share in one four-column pass; rows r0+m (P's bottom
          // row, already updated) and r0+m+1 take Q's terms last.
          axpy2_plain(2, ta, p1 + r0, tb, p2 + r0, y + r0);
          y[c1 + 3] = q2[c1 + 3] * td + y[c1 + 3];
          y[c1 + 2] = q1[c1 + 2] * tc + y[c1 + 2];
          y[c1 + 3 + k] = y[c1 + 3 + k] + td * q2[c1 + 3 + k];
          const T t4[4] = {ta, tb, tc, td};
          const T *a4[4] = {p1 + r0 + 2, p2 + r0 + 2, q1 + r0 + 2, q2 + r0 + 2};
          axpy4_plain(m - 2, t4, a4, y + r0 + 2);
          axpy2_plain(2, tc, q1 + r0 + m, td, q2 + r0 + m, y + r0 + m);
          y[c1] = y[c1] + alpha * sa;
          y[c1 + 1] = y[c1 + 1] + alpha * sb;
        } else {
          axpy2_plain(m, ta, p1 + r0, tb, p2 + r0, y + r0);
          y[c1] = y[c1] + alpha * sa;
          y[c1 + 1] = y[c1 + 1] + alpha * sb;
          y[c1 + 3] = q2[c1 + 3] * td + y[c1 + 3];
          y[c1 + 2] = q1[c1 + 2] * tc + y[c1 + 2];
          y[c1 + 3 + k] = y[c1 + 3 + k] + td * q2[c1 + 3 + k];
          axpy2_plain(m, tc, q1 + r0 + 2, td, q2 + r0 + 2, y + r0 + 2);
        }
        y[c1 + 2] = y[c1 + 2] + alpha * sc;
        y[c1 + 3] = y[c1 + 3] + alpha * sd;
        c1 += 2;
        continue;
      }
    }
    const int64_t c2 = c1 + 1;
    const T *p1 = col(c1), *p2 = col(c2);
    const T ta = alpha * x[c1], tb = alpha * x[c2];
    y[c2] = p2[c2] * tb + y[c2];
    y[c1] = p1[c1] * ta + y[c1];
    T sa{}, sb{};
    if (k >= 1) {
      const T L = p1[c2];
      y[c2 + k] = y[c2 + k] + tb * p2[c2 + k];
      sb = x[c2 + k] * p2[c2 + k] + x[c1] * L;
      sa = L * x[c2];
    }
    pair_rows<Peel>(y, x, p1, p2, c2 + 1, k - 1, ta, tb, sa, sb);
    y[c1] = y[c1] + alpha * sa;
    y[c2] = y[c2] + alpha * sb;
  }
  auto single = [&](int64_t c) {
    const T *p = col(c);
    const T t = alpha * x[c];
    y[c] = p[c] * t + y[c];
    const T s = single_rows<Peel>(y, x, p, c + 1, imin(c + k, n - 1) - c, t, T{});
    y[c] = y[c] + alpha * s;
  };
  if (full >= 1 && full % 2 == 1) single(full - 1);
  for (int64_t c = imax(0, full); c < n; ++c) single(c);
}

// Dot sum of a complex unit-stride column (conj(A(i,j))*x(i) over cnt rows).
template <bool Peel, class T>
inline T herm_dot(const T *yr, const T *ac, const T *xr, int64_t cnt) {
  auto term = [&](int64_t p) { return conj(ac[p]) * xr[p]; };
  if constexpr (std::is_same_v<T, c8>) {
    // Four-row steps into two complex lanes (even and odd rows).
    const int64_t lead = lead_of<Peel>(yr, cnt);
    return lead_scheme<4, C2>(T{}, cnt, lead, term);
  } else {
    // Eight rows into eight sums, combined left to right; the leftover rows
    // are then added from the last to the first.
    T acc[8] = {};
    const int64_t full = cnt / 8 * 8;
    for (int64_t i = 0; i < full; i += 8)
      for (int q = 0; q < 8; ++q) acc[q] = acc[q] + term(i + q);
    T s = acc[0];
    for (int q = 1; q < 8; ++q) s = s + acc[q];
    for (int64_t i = cnt - 1; i >= full; --i) s = s + term(i);
    return s;
  }
}

template <bool Peel, class T>
void herm_unit(bool upper, int64_t n, int64_t k, T alpha, const T *a, int64_t lda, const T *x, T *y) {
  for (int64_t j = 0; j < n; ++j) {
    const T t1 = alpha * x[j];
    if (upper) {
      const T *c = a + j * lda + k - j;
      const int64_t r0 = imax(0, j - k), cnt = j - r0;
      for (int64_t i = r0; i < j; ++i) y[i] = y[i] + t1 * c[i];
      const T t2 = herm_dot<Peel>(y + r0, c + r0, x + r0, cnt);
      y[j] = (y[j] + mul_real(t1, c[j].re)) + alpha * t2;
    } else {
      const T *c = a + j * lda - j;
      const int64_t cnt = imin(n - 1, j + k) - j;
      y[j] = y[j] + mul_real(t1, c[j].re);
      for (int64_t i = j + 1; i <= j + cnt; ++i) y[i] = y[i] + t1 * c[i];
      const T t2 = herm_dot<Peel>(y + j + 1, c + j + 1, x + j + 1, cnt);
      y[j] = y[j] + alpha * t2;
    }
  }
}

// Strided sweep of step 4 (also used for any increments when not both 1).
template <class T>
void strided(bool upper, int64_t n, int64_t k, T alpha, const T *a, int64_t lda, const T *x, int64_t incx, T *y,
             int64_t incy) {
  constexpr bool herm = is_cx<T>::value;
  const int64_t kx = kx0(n, incx), ky = kx0(n, incy);
  auto diag_term = [&](T t1, T d) {
    if constexpr (herm)
      return mul_real(t1, d.re);
    else
      return t1 * d;
  };
  for (int64_t j = 0; j < n; ++j) {
    const T t1 = alpha * x[kx + j * incx];
    T &yj = y[ky + j * incy];
    const T *c = upper ? a + j * lda + k - j : a + j * lda - j;
    int64_t r0, r1;
    if (upper) {
      r0 = imax(0, j - k);
      r1 = j - 1;
    } else {
      yj = yj + diag_term(t1, c[j]);
      r0 = j + 1;
      r1 = imin(n - 1, j + k);
    }
    T t2{};
    if constexpr (herm) {
      for (int64_t i = r0; i <= r1; ++i) {
        T &yi = y[ky + i * incy];
        const T xi = x[kx + i * incx];
        yi = yi + t1 * c[i];
        t2 = t2 + conj(c[i]) * xi;
      }
    } else {
      T s1{}, s2{};
      int64_t i = r0;
      for (; i + 1 <= r1; i += 2) {
        T &ya = y[ky + i * incy];
        ya = ya + t1 * c[i];
        s1 = s1 + c[i] * x[kx + i * incx];
        T &yb = y[ky + (i + 1) * incy];
        yb = yb + t1 * c[i + 1];
        s2 = s2 + c[i + 1] * x[kx + (i + 1) * incx];
      }
      t2 = s1 + s2;
      if (i <= r1) {
        T &ya = y[ky + i * incy];
        ya = ya + t1 * c[i];
        t2 = t2 + c[i] * x[kx + i * incx];
      }
    }
    if (upper)
      yj = (yj + diag_term(t1, c[j])) + alpha * t2;
    else
      yj = yj + alpha * t2;
  }
}

template <bool Peel, class T>
void sbmv(const char *uplo, const nuo_int *pn, const nuo_int *pk, const T *palpha, const T *a, const nuo_int *plda,
          const T *x, const nuo_int *pincx, const T *pbeta, T *y, const nuo_int *pincy) {
  const int64_t n = *pn, k = *pk;
  const T alpha = *palpha, beta = *pbeta;
  const int64_t lda = *plda, incx = *pincx, incy = *pincy;
  nuo::l2::beta_pass(n, beta, y, incy);
  if (is_zero(alpha)) return;
  bool upper;
  if constexpr (is_cx<T>::value)
    upper = lsame(uplo, "U", 1, 1) != 0;
  else
    upper = is_letter(uplo, 'U');
  if (incx == 1 && incy == 1) {
    if constexpr (is_cx<T>::value)
      herm_unit<Peel>(upper, n, k, alpha, a, lda, x, y);
    else
      real_unit<Peel>(upper, n, k, alpha, a, lda, x, y);
  } else {
    strided(upper, n, k, alpha, a, lda, x, incx, y, incy);
  }
}

// The quick returns every form repeats: n zero, n or k negative (nothing is
// touched), alpha 0 with beta 1.
template <class T>
bool quick(const nuo_int *n, const nuo_int *k, const T *alpha, const T *beta) {
  if (*n == 0) return true;
  if (*n < 0 || *k < 0) return true;
  return is_zero(*alpha) && is_one(*beta);
}

}  // namespace

#define NUO_SBMV_ARGS(A)                                                                                     \
  const char *uplo, const nuo_int *n, const nuo_int *k, const A *alpha, const A *a, const nuo_int *lda,       \
      const A *x, const nuo_int *incx, const A *beta, A *y, const nuo_int *incy, int64_t
#define NUO_SBMV_PASS uplo, n, k, E(alpha), E(a), lda, E(x), incx, E(beta), E(y), incy

extern "C" void nuo_blas_ssbmv_internal(NUO_SBMV_ARGS(float)) {
  if (quick(n, k, alpha, beta)) return;
  sbmv<false>(NUO_SBMV_PASS);
}
extern "C" void nuo_blas_dsbmv_kernel(NUO_SBMV_ARGS(double)) {
  if (quick(n, k, alpha, beta)) return;
  sbmv<false>(NUO_SBMV_PASS);
}
extern "C" void nuo_blas_dsbmv_internal(NUO_SBMV_ARGS(double)) {
  if (quick(n, k, alpha, beta)) return;
  if (nuo_serv_mode_query(1) != 1) {
    nuo_blas_dsbmv_kernel(uplo, n, k, alpha, a, lda, x, incx, beta, y, incy, 1);
    return;
  }
  sbmv<true>(NUO_SBMV_PASS);
}
extern "C" void nuo_blas_chbmv_kernel(NUO_SBMV_ARGS(nuo_complex8)) {
  if (quick(n, k, E(alpha), E(beta))) return;
  sbmv<false>(NUO_SBMV_PASS);
}
extern "C" void nuo_blas_chbmv_internal(NUO_SBMV_ARGS(nuo_complex8)) {
  if (quick(n, k, E(alpha), E(beta))) return;
  if (nuo_serv_mode_query(1) != 1) {
    nuo_blas_chbmv_kernel(uplo, n, k, alpha, a, lda, x, incx, beta, y, incy, 1);
    return;
  }
  sbmv<true>(NUO_SBMV_PASS);
}
extern "C" void nuo_blas_zhbmv_internal(NUO_SBMV_ARGS(nuo_complex16)) {
  if (quick(n, k, E(alpha), E(beta))) return;
  sbmv<false>(NUO_SBMV_PASS);
}
