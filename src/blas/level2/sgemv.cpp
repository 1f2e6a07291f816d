// Single real general matrix-vector multiply: the internal form, whose own loops
// first run single rows until a streamed array sits on a 16-byte boundary, and
// the plain kernel that the internal form hands whole calls to when the mode
// query does not ask for those loops.
//
// Non-transposed: columns in groups (8-4-2-1, or 4-1 when both vectors are
// strided); every y(i) receives t_j*a(i,j), t_j = alpha*x(j), in increasing
// column order, so both variants give the plain column loop's bits. A strided y
// is staged through a 64-byte aligned buffer in blocks of 512 rows.
// Transposed: every column sum starts with a(1,j)*x(1) and adds rows 2..m in
// lane sums (four lanes for groups of four, eight for single columns and the
// first column of a pair, four lanes stepped by eight for the second column of
// a pair); y(j) := alpha*s + y(j).
#include <xmmintrin.h>

#include "blas/level2/l2_common.h"
#include "blas/level2/level2.h"
#include "service/service.h"

namespace nuo::l2 {
namespace {

constexpr int64_t kRows = 512;

// Adds the terms of W columns to `rows` contiguous y values, the first `lead`
// rows one at a time, then four rows per step, then single rows.
template <int W>
void n_group(int64_t rows, const float *a, int64_t lda, const float *t, float *y, int64_t lead) {
  int64_t i = 0;
  auto one = [&](int64_t r) {
    float v = y[r];
    for (int k = 0; k < W; ++k) v = v + a[r + k * lda] * t[k];
    y[r] = v;
  };
  for (; i < lead && i < rows; ++i) one(i);
  __m128 tv[W];
  for (int k = 0; k < W; ++k) tv[k] = _mm_set1_ps(t[k]);
  for (; i + 4 <= rows; i += 4) {
    __m128 v = _mm_loadu_ps(y + i);
    for (int k = 0; k < W; ++k) v = _mm_add_ps(v, _mm_mul_ps(_mm_loadu_ps(a + i + k * lda), tv[k]));
    _mm_storeu_ps(y + i, v);
  }
  for (; i < rows; ++i) one(i);
}

// Runs every column group over rows [0, rows) of the contiguous target yt
// (a points at the block's first row). seq8: sequence 8-4-2-1, else 4-1.
void n_columns(bool seq8, int64_t rows, int64_t n, float alpha, const float *a, int64_t lda,
               const float *xs, int64_t incx, float *yt, int64_t lead) {
  const int64_t g4 = n - n % 4;
  float t[8];
  int64_t j = 0;
  auto take = [&](int w) {
    for (int k = 0; k < w; ++k) t[k] = alpha * xs[(j + k) * incx];
  };
  if (seq8) {
    for (; j + 8 <= g4; j += 8) {
      take(8);
      n_group<8>(rows, a + j * lda, lda, t, yt, lead);
    }
    if (j < g4) {
      take(4);
      n_group<4>(rows, a + j * lda, lda, t, yt, lead);
      j += 4;
    }
    if (n - j >= 2) {
      take(2);
      n_group<2>(rows, a + j * lda, lda, t, yt, lead);
      j += 2;
    }
    if (j < n) {
      take(1);
      n_group<1>(rows, a + j * lda, lda, t, yt, lead);
    }
  } else {
    for (; j < g4; j += 4) {
      take(4);
      n_group<4>(rows, a + j * lda, lda, t, yt, lead);
    }
    for (; j < n; ++j) {
      take(1);
      n_group<1>(rows, a + j * lda, lda, t, yt, lead);
    }
  }
}

void product_n(bool peel, int64_t m, int64_t n, float alpha, const float *a, int64_t lda,
               const float *xs, int64_t incx, float *ys, int64_t incy) {
  const bool seq8 = !(incx != 1 && incy != 1);
  if (incy == 1) {
    const int64_t lead = peel ? lead_rows(ys, m) : 0;
    n_columns(seq8, m, n, alpha, a, lda, xs, incx, ys, lead);
    return;
  }
  alignas(64) float buf[kRows];
  for (int64_t i0 = 0; i0 < m; i0 += kRows) {
    const int64_t mb = m - i0 < kRows ? m - i0 : kRows;
    for (int64_t k = 0; k < mb; ++k) buf[k] = ys[(i0 + k) * incy];
    n_columns(seq8, mb, n, alpha, a + i0, lda, xs, incx, buf, 0);
    for (int64_t k = 0; k < mb; ++k) ys[(i0 + k) * incy] = buf[k];
  }
}

// lane_dot for single real values, with the lane sums in 128-bit vectors
// when x is contiguous (the same lanes, so the same bits).
template <int L, int B>
float dot_f(float seed, const float *a, const float *x, int64_t incx, int64_t r, int64_t lead) {
  if (incx != 1 || r < lead + B) return lane_dot<L, B>(seed, a, x, incx, r, lead);
  float s = seed;
  int64_t i = 0;
  for (; i < lead; ++i) s = s + a[i] * x[i];
  const int64_t end = lead + (r - lead) / B * B;
  __m128 p = _mm_set_ss(s), q = _mm_setzero_ps();
  for (; i < end; i += B) {
    if constexpr (L == 4 && B == 4) {
      p = _mm_add_ps(p, _mm_mul_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(x + i)));
    } else if constexpr (L == 4 && B == 8) {
      p = _mm_add_ps(p, _mm_mul_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(x + i)));
      p = _mm_add_ps(p, _mm_mul_ps(_mm_loadu_ps(a + i + 4), _mm_loadu_ps(x + i + 4)));
    } else {
      static_assert(L == 8 && B == 8);
      p = _mm_add_ps(p, _mm_mul_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(x + i)));
      q = _mm_add_ps(q, _mm_mul_ps(_mm_loadu_ps(a + i + 4), _mm_loadu_ps(x + i + 4)));
    }
  }
  if constexpr (L == 8) p = _mm_add_ps(p, q);  // q_l = lane l + lane l+4
  alignas(16) float l[4];
  _mm_store_ps(l, p);
  s = (l[0] + l[2]) + (l[1] + l[3]);
  for (; i < r; ++i) s = s + a[i] * x[i];
  return s;
}

void product_t(bool peel, int64_t m, int64_t n, float alpha, const float *a, int64_t lda,
               const float *xs, int64_t incx, float *ys, int64_t incy) {
  const int64_t r = m - 1;  // rows after the seed row
  const int64_t g4 = n - n % 4;
  const float x1 = xs[0];
  const float *x2 = xs + incx;
  auto lead_of = [&](const float *p) { return peel && r > 0 ? lead_rows(p, r) : 0; };
  int64_t j = 0;
  for (; j < g4; j += 4) {
    const float *c = a + j * lda;
    const int64_t lead = lead_of(c + 3 * lda + 1);
    float s[4];
    for (int k = 0; k < 4; ++k)
      s[k] = dot_f<4, 4>(c[k * lda] * x1, c + k * lda + 1, x2, incx, r, lead);
    for (int k = 0; k < 4; ++k) ys[(j + k) * incy] = alpha * s[k] + ys[(j + k) * incy];
  }
  if (incy == 1 && n - j >= 2) {
    const float *c0 = a + j * lda, *c1 = c0 + lda;
    const int64_t lead = lead_of(incx == 1 ? x2 : c1 + 1);
    const float s0 = dot_f<8, 8>(c0[0] * x1, c0 + 1, x2, incx, r, lead);
    const float s1 = dot_f<4, 8>(c1[0] * x1, c1 + 1, x2, incx, r, lead);
    ys[j * incy] = alpha * s0 + ys[j * incy];
    ys[(j + 1) * incy] = alpha * s1 + ys[(j + 1) * incy];
    j += 2;
  }
  for (; j < n; ++j) {
    const float *c = a + j * lda;
    const int64_t lead = lead_of(incx == 1 ? x2 : c + 1);
    const float s = dot_f<8, 8>(c[0] * x1, c + 1, x2, incx, r, lead);
    ys[j * incy] = alpha * s + ys[j * incy];
  }
}

// Quick returns, beta pass and the product; peel selects the lead-in rows.
void sgemv_run(bool peel, bool quick_done, const char *trans, int64_t m, int64_t n, float alpha,
               const float *a, int64_t lda, const float *x, int64_t incx, float beta, float *y,
               int64_t incy) {
  if (!quick_done) {
    if (m == 0 || n == 0) return;
    if (alpha == 0.0f && beta == 1.0f) return;
  }
  const bool notrans = *trans == 'N' || *trans == 'n';
  const int64_t lenx = notrans ? n : m, leny = notrans ? m : n;
  beta_pass(leny, beta, y, incy);
  if (alpha == 0.0f) return;
  if (m < 1 || n < 1) return;
  const float *xs = x + vstart(lenx, incx);
  float *ys = y + vstart(leny, incy);
  if (notrans)
    product_n(peel, m, n, alpha, a, lda, xs, incx, ys, incy);
  else
    product_t(peel, m, n, alpha, a, lda, xs, incx, ys, incy);
}

}  // namespace
}  // namespace nuo::l2

extern "C" void nuo_blas_sgemv_kernel(const char *trans, const nuo_int *m, const nuo_int *n,
                                      const float *alpha, const float *a, const nuo_int *lda,
                                      const float *x, const nuo_int *incx, const float *beta, float *y,
                                      const nuo_int *incy) {
  nuo::l2::sgemv_run(false, false, trans, *m, *n, *alpha, a, *lda, x, *incx, *beta, y, *incy);
}

extern "C" void nuo_blas_sgemv_internal(const char *trans, const nuo_int *m, const nuo_int *n,
                                        const float *alpha, const float *a, const nuo_int *lda,
                                        const float *x, const nuo_int *incx, const float *beta, float *y,
                                        const nuo_int *incy, int64_t) {
  if (*m == 0 || *n == 0) return;
  if (*alpha == 0.0f && *beta == 1.0f) return;
  if (nuo_serv_mode_query(1) != 1) {
    nuo_blas_sgemv_kernel(trans, m, n, alpha, a, lda, x, incx, beta, y, incy);
    return;
  }
  nuo::l2::sgemv_run(true, true, trans, *m, *n, *alpha, a, *lda, x, *incx, *beta, y, *incy);
}
