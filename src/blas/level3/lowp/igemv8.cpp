// 8-bit integer matrix-vector product y := alpha*A*x + beta*y with 32-bit
// integer y: row i of the stored matrix is the k bytes at a + i*lda; one of the
// matrix and x is unsigned, the other signed.
//
// Sum of a row: positions taken in pairs (0, 1), (2, 3), ... (an odd last one
// paired with zero), each pair's two products added exactly and clamped to the
// 16-bit range, the clamped pairs added in wrapping 32-bit arithmetic. The
// kernels compute it 16 bytes at a time (pmaddubsw, then pmaddwd by ones) over
// groups of 8, 4, 2 and 1 rows, the last k mod 16 bytes through zero-filled
// stack copies; they update y only for alpha = 1 and beta 0 or 1.
//
// Driver: alpha = 1 with beta 0 or 1 runs a kernel, on y itself for incy = 1,
// otherwise on a contiguous scratch copy (filled from y unless beta is 0;
// incy = 0 keeps the last row's result in y(0)). Other alpha and beta, and a
// scratch copy that cannot be had, take the row loop, which forms the same
// clamped sums: y := round_sat(beta*y + alpha*s) in double, or the kernels'
// wrapping update for alpha = 1 and beta 0 or 1, so results never depend on
// memory. With incy = 0 the loop, like the buffered path, computes y(0) from
// the last row and the original y(0).
#include <smmintrin.h>

#include <cstdint>
#include <cstring>

#include "blas/level3/lowp/igemm.h"
#include "service/service.h"

namespace {

template <int R, bool MatrixUnsigned>
inline void row_group(int64_t k, const uint8_t *a, int64_t lda, const uint8_t *x, float beta,
                      int32_t *y) {
  const __m128i ones = _mm_set1_epi16(1);
  __m128i acc[R];
  for (int r = 0; r < R; ++r) acc[r] = _mm_setzero_si128();
  auto step = [&](__m128i xv, const __m128i *rows) {
    for (int r = 0; r < R; ++r) {
      const __m128i p = MatrixUnsigned ? _mm_maddubs_epi16(rows[r], xv) : _mm_maddubs_epi16(xv, rows[r]);
      acc[r] = _mm_add_epi32(acc[r], _mm_madd_epi16(p, ones));
    }
  };
  const int64_t full = k / 16;
  __m128i rows[R];
  for (int64_t t = 0; t < full; ++t) {
    const __m128i xv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(x + 16 * t));
    for (int r = 0; r < R; ++r)
      rows[r] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + r * lda + 16 * t));
    step(xv, rows);
  }
  const int64_t rest = k - 16 * full;
  if (rest > 0) {
    alignas(16) uint8_t xb[16] = {}, rb[16];
    std::memcpy(xb, x + 16 * full, size_t(rest));
    for (int r = 0; r < R; ++r) {
      std::memset(rb, 0, 16);
      std::memcpy(rb, a + r * lda + 16 * full, size_t(rest));
      rows[r] = _mm_load_si128(reinterpret_cast<const __m128i *>(rb));
    }
    step(_mm_load_si128(reinterpret_cast<const __m128i *>(xb)), rows);
  }
  for (int r = 0; r < R; ++r) {
    __m128i v = acc[r];
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0x4e));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0xb1));
    const int32_t s = _mm_cvtsi128_si32(v);
    y[r] = beta == 0.0f ? s : int32_t(uint32_t(y[r]) + uint32_t(s));
  }
}

template <bool MatrixUnsigned>
void igemv8_kernel(int64_t m, int64_t k, float alpha, const uint8_t *a, int64_t lda,
                   const uint8_t *x, float beta, int32_t *y) {
  if (!(alpha == 1.0f && (beta == 0.0f || beta == 1.0f))) return;
  if (k < 0) k = 0;
  int64_t i = 0;
  for (; i + 8 <= m; i += 8) row_group<8, MatrixUnsigned>(k, a + i * lda, lda, x, beta, y + i);
  const int64_t r = m - i;
  if (r & 4) {
    row_group<4, MatrixUnsigned>(k, a + i * lda, lda, x, beta, y + i);
    i += 4;
  }
  if (r & 2) {
    row_group<2, MatrixUnsigned>(k, a + i * lda, lda, x, beta, y + i);
    i += 2;
  }
  if (r & 1) row_group<1, MatrixUnsigned>(k, a + i * lda, lda, x, beta, y + i);
}

// The row sum the kernels form, one row at a time.
int32_t row_sum(const uint8_t *row, const uint8_t *x, int64_t k, bool matrix_unsigned) {
  auto u = [&](const uint8_t *p, int64_t t) { return int32_t(p[t]); };
  auto s = [&](const uint8_t *p, int64_t t) { return int32_t(int8_t(p[t])); };
  uint32_t acc = 0;
  for (int64_t t = 0; t < k; t += 2) {
    int32_t pair = matrix_unsigned ? u(row, t) * s(x, t) : s(row, t) * u(x, t);
    if (t + 1 < k) pair += matrix_unsigned ? u(row, t + 1) * s(x, t + 1) : s(row, t + 1) * u(x, t + 1);
    pair = pair > 32767 ? 32767 : pair < -32768 ? -32768 : pair;
    acc += uint32_t(pair);
  }
  return int32_t(acc);
}

void igemv8_loop(int64_t m, int64_t k, float alpha, const uint8_t *a, int64_t lda,
                 const uint8_t *x, float beta, int32_t *y, int64_t incy, bool matrix_unsigned) {
  const bool kernel_rule = alpha == 1.0f && (beta == 0.0f || beta == 1.0f);
  const int64_t first = incy == 0 ? m - 1 : 0;
  for (int64_t i = first; i < m; ++i) {
    const int32_t s = row_sum(a + i * lda, x, k, matrix_unsigned);
    int32_t &yi = y[i * incy];
    if (kernel_rule)
      yi = beta == 0.0f ? s : int32_t(uint32_t(yi) + uint32_t(s));
    else
      yi = nuo_igemm_round_sat(double(yi) * double(beta) + double(s) * double(alpha));
  }
}

}  // namespace

extern "C" {

void nuo_blas_igemv8_kernel_i8u8(int64_t m, int64_t k, float alpha, const int8_t *a, int64_t lda,
                                 const uint8_t *x, float beta, int32_t *y) {
  igemv8_kernel<false>(m, k, alpha, reinterpret_cast<const uint8_t *>(a), lda, x, beta, y);
}
void nuo_blas_igemv8_kernel_u8i8(int64_t m, int64_t k, float alpha, const uint8_t *a,
                                 int64_t lda, const int8_t *x, float beta, int32_t *y) {
  igemv8_kernel<true>(m, k, alpha, a, lda, reinterpret_cast<const uint8_t *>(x), beta, y);
}

// Unchecked driver beneath the exported nuo_blas_igemv8 (same arguments).
void nuo_blas_igemv8_internal(const void *, const void *, const int64_t *pm, const int64_t *pk,
                              const float *palpha, const void *a, const int64_t *plda,
                              const void *, const void *x, const void *, const void *,
                              const float *pbeta, int32_t *y, const int64_t *pincy, const void *,
                              int64_t matrix_unsigned) {
  const int64_t m = *pm, k = *pk, lda = *plda, incy = *pincy;
  if (m < 1) return;
  const float alpha = *palpha, beta = *pbeta;
  const uint8_t *A = static_cast<const uint8_t *>(a), *X = static_cast<const uint8_t *>(x);
  auto kernel = [&](int32_t *out) {
    if (matrix_unsigned != 0)
      nuo_blas_igemv8_kernel_u8i8(m, k, alpha, A, lda, reinterpret_cast<const int8_t *>(X), beta, out);
    else
      nuo_blas_igemv8_kernel_i8u8(m, k, alpha, reinterpret_cast<const int8_t *>(A), lda, X, beta, out);
  };
  if (!(alpha == 1.0f && (beta == 0.0f || beta == 1.0f))) {
    igemv8_loop(m, k, alpha, A, lda, X, beta, y, incy, matrix_unsigned != 0);
    return;
  }
  if (incy == 1) {
    kernel(y);
    return;
  }
  int32_t *s = static_cast<int32_t *>(nuo_serv_scratch_malloc(4 * m, 64));
  if (nuo_serv_check_alloc(s, "IGEMM8")) {
    igemv8_loop(m, k, alpha, A, lda, X, beta, y, incy, matrix_unsigned != 0);
    return;
  }
  if (beta != 0.0f)
    for (int64_t i = 0; i < m; ++i) s[i] = y[i * incy];
  kernel(s);
  if (incy == 0)
    y[0] = s[m - 1];
  else
    for (int64_t i = 0; i < m; ++i) y[i * incy] = s[i];
  nuo_serv_scratch_free(s);
}

}  // extern "C"
