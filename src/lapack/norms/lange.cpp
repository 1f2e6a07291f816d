// slange, dlange, clange, zlange: a norm of a general m x n matrix, chosen by
// a letter, returned as the function's value. No argument is tested.
//
// Ways a call can take:
//   1. min(m, n) = 0: 0 (a negative size gives 0 through empty loops).
//   2. "M": largest magnitude. Down every column: value = max(value, t) and
//      total = total + t over the whole matrix; a NaN total (some magnitude is
//      NaN: magnitudes are never negative, so infinities alone cannot make it)
//      is returned in place of value, so a NaN wins wherever it stands.
//   3. "O" or "1": one norm. Each column summed; the sum replaces value when
//      greater or NaN, and a NaN value stays.
//   4. "I": infinity norm. work(1..m) cleared, then one sweep down the columns
//      adds each magnitude to its row's entry (each entry takes its terms in
//      column order); the largest entry, a NaN winning.
//   5. "F" or "E": Frobenius norm. t = the column's 2-norm (level-1 nrm2), a
//      zero t adds nothing, else the scaled update of norms.h (scale from 0,
//      sumsq from 1); the result scale*sqrt(sumsq). Double complex runs the
//      update and the final product in the x87 format and stores scale and
//      sumsq as doubles after each column. Two infinite columns give NaN.
//   6. Any other letter: 0, the matrix and work unread.
// The column loops of the real types run SSE blocks (16 doubles or 32 floats,
// eight vector partial sums for the one norm, then pairs or fours, then a
// scalar tail); the complex types sum their magnitudes with eight partial
// sums and a scalar tail.
#include <emmintrin.h>

#include <cstring>

#include "common/export.h"
#include "lapack/norms/norms.h"
#include "nuo/nuo_lapack.h"
#include "nuo/nuo_service.h"

namespace nuo::lapack::norms {
namespace {

// ---- column kernels -----------------------------------------------------------

// value = max(value, |x_i|) and total += |x_i| over one column.
template <class T>
void col_max_total(const T *x, int64_t m, real_t<T> &value, real_t<T> &total) {
  using M = magnitude<T>;
  for (int64_t i = 0; i < m; ++i) {
    const real_t<T> t = M::of(x[i]);
    value = t > value ? t : value;
    total = total + t;
  }
}

// The sum of the magnitudes of one column.
template <class T>
real_t<T> col_sum(const T *x, int64_t m) {
  using M = magnitude<T>;
  using R = real_t<T>;
  R p[8] = {};
  int64_t i = 0;
  for (; i + 8 <= m; i += 8)
    for (int l = 0; l < 8; ++l) p[l] = p[l] + M::of(x[i + l]);
  R s = ((p[0] + p[1]) + (p[2] + p[3])) + ((p[4] + p[5]) + (p[6] + p[7]));
  for (; i < m; ++i) s = s + M::of(x[i]);
  return s;
}

inline __m128d vabs(__m128d v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }
inline __m128 vabs(__m128 v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }
inline double lanes(__m128d v) { return _mm_cvtsd_f64(v) + _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
inline float lanes(__m128 v) {
  alignas(16) float l[4];
  _mm_store_ps(l, v);
  return (l[0] + l[1]) + (l[2] + l[3]);
}
inline double lane_max(__m128d v) {
  const double a = _mm_cvtsd_f64(v), b = _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
  return b > a ? b : a;
}
inline float lane_max(__m128 v) {
  alignas(16) float l[4];
  _mm_store_ps(l, v);
  float r = l[0];
  for (int k = 1; k < 4; ++k) r = l[k] > r ? l[k] : r;
  return r;
}

// The vector operations of the real types: W lanes of V.
struct dvec {
  using V = __m128d;
  static constexpr int W = 2;
  static V load(const double *p) { return _mm_loadu_pd(p); }
  static V vmax(V a, V b) { return _mm_max_pd(a, b); }
  static V vadd(V a, V b) { return _mm_add_pd(a, b); }
  static V zero() { return _mm_setzero_pd(); }
};
struct svec {
  using V = __m128;
  static constexpr int W = 4;
  static V load(const float *p) { return _mm_loadu_ps(p); }
  static V vmax(V a, V b) { return _mm_max_ps(a, b); }
  static V vadd(V a, V b) { return _mm_add_ps(a, b); }
  static V zero() { return _mm_setzero_ps(); }
};

// The SSE forms of the two column kernels for the real types: blocks of 8*W
// elements, then single vectors, then a scalar tail.
template <class R, class O>
struct real_cols {
  using V = typename O::V;
  static constexpr int W = O::W;
  static V load(const R *p) { return O::load(p); }
  static V vmax(V a, V b) { return O::vmax(a, b); }
  static V vadd(V a, V b) { return O::vadd(a, b); }
  static V zero() { return O::zero(); }

  static void max_total(const R *x, int64_t m, R &value, R &total) {
    V mx0 = zero(), mx1 = mx0, t0 = mx0, t1 = mx0;
    int64_t i = 0;
    for (; i + 8 * W <= m; i += 8 * W) {
      const V v0 = vabs(load(x + i)), v1 = vabs(load(x + i + W)), v2 = vabs(load(x + i + 2 * W)),
              v3 = vabs(load(x + i + 3 * W)), v4 = vabs(load(x + i + 4 * W)), v5 = vabs(load(x + i + 5 * W)),
              v6 = vabs(load(x + i + 6 * W)), v7 = vabs(load(x + i + 7 * W));
      mx0 = vmax(mx0, vmax(vmax(v0, v1), vmax(v2, v3)));
      mx1 = vmax(mx1, vmax(vmax(v4, v5), vmax(v6, v7)));
      t0 = vadd(t0, vadd(vadd(v0, v1), vadd(v2, v3)));
      t1 = vadd(t1, vadd(vadd(v4, v5), vadd(v6, v7)));
    }
    for (; i + W <= m; i += W) {
      const V v = vabs(load(x + i));
      mx0 = vmax(mx0, v);
      t0 = vadd(t0, v);
    }
    const R mv = lane_max(vmax(mx0, mx1));
    value = mv > value ? mv : value;
    total = total + lanes(vadd(t0, t1));
    col_max_total(x + i, m - i, value, total);
  }
  static R sum(const R *x, int64_t m) {
    V s0 = zero(), s1 = s0, s2 = s0, s3 = s0, s4 = s0, s5 = s0, s6 = s0, s7 = s0;
    int64_t i = 0;
    for (; i + 8 * W <= m; i += 8 * W) {
      s0 = vadd(s0, vabs(load(x + i)));
      s1 = vadd(s1, vabs(load(x + i + W)));
      s2 = vadd(s2, vabs(load(x + i + 2 * W)));
      s3 = vadd(s3, vabs(load(x + i + 3 * W)));
      s4 = vadd(s4, vabs(load(x + i + 4 * W)));
      s5 = vadd(s5, vabs(load(x + i + 5 * W)));
      s6 = vadd(s6, vabs(load(x + i + 6 * W)));
      s7 = vadd(s7, vabs(load(x + i + 7 * W)));
    }
    V s = vadd(vadd(vadd(s0, s1), vadd(s2, s3)), vadd(vadd(s4, s5), vadd(s6, s7)));
    for (; i + W <= m; i += W) s = vadd(s, vabs(load(x + i)));
    R tail = 0;
    for (; i < m; ++i) tail = tail + std::fabs(x[i]);
    return lanes(s) + tail;
  }
};

using dcols = real_cols<double, dvec>;
using scols = real_cols<float, svec>;

template <class T>
inline void column_max_total(const T *x, int64_t m, real_t<T> &value, real_t<T> &total) {
  if constexpr (std::is_same_v<T, double>) {
    dcols::max_total(x, m, value, total);
  } else if constexpr (std::is_same_v<T, float>) {
    scols::max_total(x, m, value, total);
  } else {
    col_max_total(x, m, value, total);
  }
}
template <class T>
inline real_t<T> column_sum(const T *x, int64_t m) {
  if constexpr (std::is_same_v<T, double>) {
    return dcols::sum(x, m);
  } else if constexpr (std::is_same_v<T, float>) {
    return scols::sum(x, m);
  } else {
    return col_sum(x, m);
  }
}

// ---- the norms ------------------------------------------------------------------

template <class T>
real_t<T> lange(const char *norm, int64_t m, int64_t n, const T *a, int64_t lda, real_t<T> *work) {
  using M = magnitude<T>;
  using R = real_t<T>;
  if (m == 0 || n == 0) return 0;
  if (lsame(norm, "M", 1, 1)) {
    R value = 0, total = 0;
    for (int64_t j = 0; j < n; ++j) column_max_total(a + j * lda, m, value, total);
    return std::isnan(total) ? total : value;
  }
  if (lsame(norm, "O", 1, 1) || *norm == '1') {
    R value = 0;
    for (int64_t j = 0; j < n; ++j) {
      const R s = column_sum(a + j * lda, m);
      if (s > value || std::isnan(s)) value = s;
    }
    return value;
  }
  if (lsame(norm, "I", 1, 1)) {
    if (m > 0) std::memset(work, 0, static_cast<size_t>(m) * sizeof(R));
    for (int64_t j = 0; j < n; ++j) {
      const T *x = a + j * lda;
      for (int64_t i = 0; i < m; ++i) work[i] = work[i] + M::of(x[i]);
    }
    R value = 0;
    for (int64_t i = 0; i < m; ++i)
      if (work[i] > value || std::isnan(work[i])) value = work[i];
    return value;
  }
  const bool f = lsame(norm, "F", 1, 1) != 0;
  const bool e = lsame(norm, "E", 1, 1) != 0;
  if (f || e) {
    using W = typename M::wide;
    R scale = 0, sumsq = 1;
    for (int64_t j = 0; j < n; ++j) {
      const R t = M::col_nrm2(m, a + j * lda);
      if (t == R(0)) continue;
      W sc = scale, sq = sumsq;
      ssq_term<false, W>(t, sc, sq);
      scale = static_cast<R>(sc);
      sumsq = static_cast<R>(sq);
    }
    return static_cast<R>(static_cast<W>(scale) * std::sqrt(static_cast<W>(sumsq)));
  }
  return 0;
}

}  // namespace
}  // namespace nuo::lapack::norms

using nuo::lapack::c16;
using nuo::lapack::c8;
using nuo::lapack::elems;
using nuo::lapack::norms::lange;

NUO_API float slange(const char *norm, const nuo_int *m, const nuo_int *n, const float *a, const nuo_int *lda,
                     float *work, int64_t) {
  return lange<float>(norm, *m, *n, a, *lda, work);
}
NUO_API double dlange(const char *norm, const nuo_int *m, const nuo_int *n, const double *a, const nuo_int *lda,
                      double *work, int64_t) {
  return lange<double>(norm, *m, *n, a, *lda, work);
}
NUO_API float clange(const char *norm, const nuo_int *m, const nuo_int *n, const nuo_complex8 *a, const nuo_int *lda,
                     float *work, int64_t) {
  return lange<c8>(norm, *m, *n, elems<c8>(a), *lda, work);
}
NUO_API double zlange(const char *norm, const nuo_int *m, const nuo_int *n, const nuo_complex16 *a,
                      const nuo_int *lda, double *work, int64_t) {
  return lange<c16>(norm, *m, *n, elems<c16>(a), *lda, work);
}
NUO_FORTRAN_ALIAS(slange);
NUO_FORTRAN_ALIAS(dlange);
NUO_FORTRAN_ALIAS(clange);
NUO_FORTRAN_ALIAS(zlange);
