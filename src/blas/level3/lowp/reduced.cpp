// bfloat16 and half-precision multiplies, matrix-vector products and packing,
// all computed in single precision.
//
// Multiplies: the operands (and for half precision C too) are widened into
// single-precision scratch copies in their stored orientation (leading
// dimension rounded up to a multiple of 4, blocks aligned to 4096) and the
// single-precision driver does the product; half precision narrows C back
// once. When a copy cannot be had the unbuffered kernel computes the result
// in a fixed order (copies already held released first). A negative k counts
// as 0 (C := beta*C).
//
// Conversions: bfloat16 widens by placing its bits in the upper half of a
// float. Half widens exactly (NaN payloads kept, made quiet) and narrows by
// truncation toward zero: magnitudes from 65504 up to 65536 (excluded) give
// 65504, 65536 and above infinity, below 2^-24 zero.
#include <cstdint>
#include <cstring>

#include "blas/level3/gemm/gemm_drivers.h"
#include "common/export.h"
#include "nuo/nuo_blas_ext.h"
#include "service/service.h"

namespace {

// Clearing bit 0x20 folds a lower-case letter to upper case, so 'n' (0x6e) becomes 'N' (0x4e). The
// second argument must therefore be given in upper case.
inline bool letter_is(char c, char upper) { return (c & ~0x20) == upper; }
inline float bits_f(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
inline uint32_t f_bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
// Both formats share the sign and 8-bit exponent layout, so the shift alone is exact: 0x3f80
// becomes 0x3f800000, which is 1.0.
inline float bf16_to_f32(uint16_t h) { return bits_f(uint32_t(h) << 16); }

// Splits the half into sign s (already moved to bit 31), 5-bit exponent e and 10-bit fraction f,
// then rebuilds a float by class: infinity or NaN, normal, zero, subnormal.
float f16_to_f32(uint16_t h) {
  const uint32_t s = uint32_t(h >> 15) << 31, e = (h >> 10) & 31, f = h & 0x3ff;
  // A zero fraction gives infinity. Otherwise 0x200 shifted by 13 lands on bit 22, the quiet bit
  // of a float NaN, with the payload beside it.
  if (e == 31) return bits_f(s | 0x7f800000u | (f ? (f | 0x200) << 13 : 0));
  // The exponent biases are 127 and 15, so 112 is added: 0x3C00 has e = 15, which becomes 127 and
  // gives 1.0.
  if (e != 0) return bits_f(s | ((e + 112) << 23) | (f << 13));
  if (f == 0) return bits_f(s);
  // A half subnormal is f units of 2^-24, which is a normal float, so one multiplication
  // normalizes it: 0x0001 gives 2^-24.
  const float v = float(f) * 0x1p-24f;  // exact: f has at most 10 bits
  return s ? -v : v;
}

// Narrows by the float's biased exponent E, with the ranges tested from the top down; each test
// relies on the ones before it having returned. No branch rounds up, as the shifts just drop low
// bits.
uint16_t f32_to_f16(float x) {
  const uint32_t u = f_bits(x);
  const uint16_t s = uint16_t((u >> 16) & 0x8000);
  const uint32_t E = (u >> 23) & 0xff, F = u & 0x7fffff;
  // The payload keeps its top ten bits. The 0x200 bit also keeps the fraction nonzero when those
  // bits are all clear; without it such a NaN would turn into infinity.
  if (E == 255) return F ? uint16_t(s | 0x7c00 | (F >> 13) | 0x200) : uint16_t(s | 0x7c00);
  // E = 143 is 2^16, the first power of two beyond the half range.
  if (E >= 143) return uint16_t(s | 0x7c00);
  // Here E - 112 lies in 1..30, a normal half exponent. For 65535.0f, E is 142 and F >> 13 is
  // 0x3ff, so the result is 0x7bff, which is 65504.
  if (E >= 113) return uint16_t(s | ((E - 112) << 10) | (F >> 13));
  // Subnormal result: the implicit leading bit is made explicit and shifted into units of 2^-24. E
  // = 112 shifts by 14 and gives 0x200 (2^-15); E = 103 shifts by 23 and gives 1 (2^-24).
  if (E >= 103) return uint16_t(s | ((0x800000u + F) >> (126 - E)));
  // Too small for even the lowest subnormal: a zero that keeps the sign.
  return s;
}

// Rounds a non-negative count up to a multiple of 4: 5 gives 8, 8 stays 8 and 0 stays 0, which is
// why gemm_f16 treats zero rows separately.
inline int64_t round4(int64_t v) { return (v + 3) & ~int64_t(3); }

// Stored shape of an operand: rows x cols of (r x c) or its transpose.
struct Shape {
  int64_t rows, cols;
};
inline Shape stored(bool trans, int64_t r, int64_t c) { return trans ? Shape{c, r} : Shape{r, c}; }
// The data are real, so a conjugate transpose is the same as a plain one.
inline bool transposing(char t) { return letter_is(t, 'T') || letter_is(t, 'C'); }

// Copies column by column, with ld and ldd as the distances between columns. Elements of dst
// between s.rows and ldd are left unwritten, so nothing may read that padding.
template <class Widen>
void widen_into(const uint16_t *src, int64_t ld, Shape s, float *dst, int64_t ldd, Widen w) {
  for (int64_t j = 0; j < s.cols; ++j)
    for (int64_t i = 0; i < s.rows; ++i) dst[i + j * ldd] = w(src[i + j * ld]);
}

// ---- bfloat16 ---------------------------------------------------------------
void bf16_unbuffered(const char *transa, const char *transb, int64_t m, int64_t n, int64_t k,
                     float alpha, const uint16_t *a, int64_t lda, const uint16_t *b, int64_t ldb,
                     float beta, float *c, int64_t ldc) {
  if (m < 1 || n < 1) return;
  // A zero beta stores zeros instead of multiplying, so a NaN or an unset value in C does not
  // survive.
  if (beta != 1.0f)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) c[i + j * ldc] = beta == 0.0f ? 0.0f : c[i + j * ldc] * beta;
  // This must follow the scaling: with no products to add, C still has to end as beta*C.
  if (k < 1) return;
  const bool an = letter_is(*transa, 'N'), bn = letter_is(*transb, 'N');
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      // A(l) is element (i, l) of op(A) and B(l) is element (l, j) of op(B), so the loop below
      // need not know about transposition.
      auto A = [&](int64_t l) { return bf16_to_f32(an ? a[i + l * lda] : a[l + i * lda]); };
      auto B = [&](int64_t l) { return bf16_to_f32(bn ? b[l + j * ldb] : b[j + l * ldb]); };
      // Even terms go onto s0, which starts from the scaled C, and odd terms onto s1. For k = 5
      // the result is ((c + t0 + t2) + (t1 + t3)) + t4. Float addition is not associative, so
      // regrouping would change the rounding.
      float s0 = c[i + j * ldc], s1 = 0.0f;
      const int64_t h = k / 2;
      for (int64_t p = 0; p < h; ++p) {
        s0 = s0 + (A(2 * p) * alpha) * B(2 * p);
        s1 = s1 + (A(2 * p + 1) * alpha) * B(2 * p + 1);
      }
      // With k = 1 there is no odd sum; adding the untouched +0.0 would turn a -0.0 in s0 into
      // +0.0.
      if (h >= 1) s0 = s0 + s1;
      if (k & 1) s0 = s0 + (A(k - 1) * alpha) * B(k - 1);
      c[i + j * ldc] = s0;
    }
}

// C is already single precision, so the driver updates it in place and only A and B need scratch
// copies. Both copies are obtained before C is touched, which lets the fallback start from the
// original C.
void gemm_bf16(const char *transa, const char *transb, const nuo_int *pm, const nuo_int *pn,
               const nuo_int *pk, const float *alpha, const uint16_t *a, const nuo_int *lda,
               const uint16_t *b, const nuo_int *ldb, const float *beta, float *c,
               const nuo_int *ldc) {
  const int64_t m = *pm, n = *pn;
  if (m < 1 || n < 1) return;
  // No operand elements take part, so no scratch is requested and null stands in for A and B; the
  // driver is left with the beta scaling.
  if (*pk <= 0) {
    const nuo_int zero = 0;
    nuo_blas_sgemm_internal(transa, transb, pm, pn, &zero, alpha, nullptr, lda, nullptr, ldb, beta,
                            c, ldc);
    return;
  }
  const int64_t k = *pk;
  // op(A) is m x k and op(B) is k x n; a transposed operand is stored with those two sizes
  // exchanged.
  const Shape sa = stored(transposing(*transa), m, k), sb = stored(transposing(*transb), k, n);
  const nuo_int lda2 = round4(sa.rows), ldb2 = round4(sb.rows);
  static const char name[] = "NUO_BLAS_GEMM_BF16";
  float *wa = static_cast<float *>(nuo_serv_scratch_malloc(4 * lda2 * sa.cols, 4096));
  // A nonzero result means the allocation failed.
  if (nuo_serv_check_alloc(wa, name)) {
    bf16_unbuffered(transa, transb, m, n, k, *alpha, a, *lda, b, *ldb, *beta, c, *ldc);
    return;
  }
  float *wb = static_cast<float *>(nuo_serv_scratch_malloc(4 * ldb2 * sb.cols, 4096));
  if (nuo_serv_check_alloc(wb, name)) {
    nuo_serv_scratch_free(wa);
    bf16_unbuffered(transa, transb, m, n, k, *alpha, a, *lda, b, *ldb, *beta, c, *ldc);
    return;
  }
  widen_into(a, *lda, sa, wa, lda2, bf16_to_f32);
  widen_into(b, *ldb, sb, wb, ldb2, bf16_to_f32);
  // The copies keep the stored orientation, so the caller's letters are passed unchanged, but the
  // leading dimensions must be those of the copies.
  nuo_blas_sgemm_internal(transa, transb, pm, pn, pk, alpha, wa, &lda2, wb, &ldb2, beta, c, ldc);
  nuo_serv_scratch_free(wb);
  nuo_serv_scratch_free(wa);
}

// Copy of op(A) (identifier A, m x k) or op(B) (k x n) into dest with ldp;
// `value` turns a source element into the stored one.
template <class V>
void pack16(const char *id, const char *trans, int64_t m, int64_t n, int64_t k, const uint16_t *src,
            int64_t ld, uint16_t *dest, int64_t ldp, V value) {
  const bool tn = letter_is(*trans, 'N');
  // Any identifier other than A is handled as B. The copy resolves the transposition, so dest
  // holds op(X) itself by columns; ldp must be at least m for A and k for B, or columns overlap.
  if (letter_is(*id, 'A')) {
    if (m < 1) return;
    for (int64_t l = 0; l < k; ++l)
      for (int64_t i = 0; i < m; ++i) dest[i + l * ldp] = value(tn ? src[i + l * ld] : src[l + i * ld]);
  } else {
    if (n < 1) return;
    for (int64_t j = 0; j < n; ++j)
      for (int64_t l = 0; l < k; ++l) dest[l + j * ldp] = value(tn ? src[l + j * ld] : src[j + l * ld]);
  }
}

// With a negative increment the vector's first element lies at the highest offset: len 4 and inc
// -2 start at 6 and then visit 4, 2 and 0.
inline int64_t vec_start(int64_t len, int64_t inc) { return inc < 0 ? (1 - len) * inc : 0; }

// Scales y by beta first, then adds to each element of y the product of one row of op(A) with x,
// using the same even and odd accumulation as bf16_unbuffered.
void gemv_bf16(const char *trans, int64_t m, int64_t n, float alpha, const uint16_t *a, int64_t lda,
               const uint16_t *x, int64_t incx, float beta, float *y, int64_t incy) {
  const bool tn = letter_is(*trans, 'N');
  const int64_t leny = tn ? m : n, lenx = tn ? n : m;
  if (leny < 1) return;
  const int64_t by = vec_start(leny, incy);
  if (beta != 1.0f) {
    for (int64_t i = 0, p = by; i < leny; ++i, p += incy) y[p] = beta == 0.0f ? 0.0f : y[p] * beta;
  }
  // A zero alpha ends the work before A or x is read, so a NaN or infinity there cannot reach y.
  if (lenx < 1 || alpha == 0.0f) return;
  const int64_t bx = vec_start(lenx, incx);
  auto X = [&](int64_t j) { return bf16_to_f32(x[bx + j * incx]); };
  for (int64_t o = 0; o < leny; ++o) {
    auto A = [&](int64_t q) { return bf16_to_f32(tn ? a[o + q * lda] : a[q + o * lda]); };
    float &yo = y[by + o * incy];
    float s0 = yo, s1 = 0.0f;
    const int64_t h = lenx / 2;
    for (int64_t p = 0; p < h; ++p) {
      s0 = s0 + (A(2 * p) * alpha) * X(2 * p);
      s1 = s1 + (A(2 * p + 1) * alpha) * X(2 * p + 1);
    }
    // The odd sum is added even for lenx = 1, where it is +0.0.
    s0 = s0 + s1;
    if (lenx & 1) s0 = s0 + (A(lenx - 1) * alpha) * X(lenx - 1);
    yo = s0;
  }
}

// ---- Half precision -----------------------------------------------------------
void f16_unbuffered(const char *transa, const char *transb, int64_t m, int64_t n, int64_t k,
                    uint16_t halpha, const uint16_t *a, int64_t lda, const uint16_t *b, int64_t ldb,
                    uint16_t hbeta, uint16_t *c, int64_t ldc) {
  // The scalars arrive as half-precision bits and are widened once; comparisons and arithmetic
  // below are in single precision.
  const float alpha = f16_to_f32(halpha), beta = f16_to_f32(hbeta);
  if (m < 1 || n < 1) return;
  if (beta != 1.0f)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) {
        uint16_t &cv = c[i + j * ldc];
        // For beta other than 0 and 1, C is truncated here and again after the product is added,
        // whereas gemm_f16 truncates once, so the two paths can differ in the low bits.
        cv = beta == 0.0f ? uint16_t(0) : f32_to_f16(f16_to_f32(cv) * beta);
      }
  const bool an = letter_is(*transa, 'N'), bn = letter_is(*transb, 'N');
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      float s = 0.0f;
      // Products are summed without alpha, which is applied once to the finished sum. For k below
      // 1 the loop is empty and s stays 0.
      for (int64_t l = 0; l < k; ++l)
        s = s + f16_to_f32(an ? a[i + l * lda] : a[l + i * lda]) *
                    f16_to_f32(bn ? b[l + j * ldb] : b[j + l * ldb]);
      uint16_t &cv = c[i + j * ldc];
      cv = f32_to_f16(s * alpha + f16_to_f32(cv));
    }
}

void gemm_f16(const char *transa, const char *transb, const nuo_int *pm, const nuo_int *pn,
              const nuo_int *pk, const uint16_t *halpha, const uint16_t *a, const nuo_int *lda,
              const uint16_t *b, const nuo_int *ldb, const uint16_t *hbeta, uint16_t *c,
              const nuo_int *ldc) {
  const float alpha = f16_to_f32(*halpha), beta = f16_to_f32(*hbeta);
  const int64_t m = *pm, n = *pn;
  if (m < 1 || n < 1) return;
  const nuo_int k = *pk > 0 ? *pk : 0;
  const Shape sa = stored(transposing(*transa), m, k), sb = stored(transposing(*transb), k, n);
  // A transposed A, or an untransposed B, has zero stored rows when k is 0, and BLAS requires a
  // leading dimension of at least 1.
  auto ldw = [](int64_t rows) { return rows > 0 ? round4(rows) : int64_t(1); };
  const nuo_int lda2 = ldw(sa.rows), ldb2 = ldw(sb.rows), ldc2 = ldw(m);
  // The extra column keeps the request above zero bytes when k is 0: m = 5 untransposed gives 4 *
  // 8 * 1 = 32 bytes.
  float *wa = static_cast<float *>(nuo_serv_scratch_malloc(4 * lda2 * (sa.cols + 1), 4096));
  float *wb = static_cast<float *>(nuo_serv_scratch_malloc(4 * ldb2 * (sb.cols + 1), 4096));
  float *wc = static_cast<float *>(nuo_serv_scratch_malloc(4 * ldc2 * (n + 1), 4096));
  static const char name[] = "NUO_BLAS_GEMM_F16";
  // All three requests are made before any check, so on failure each pointer is tested and only
  // the copies actually obtained are released. C is still unchanged when the fallback starts.
  if (nuo_serv_check_alloc(wa, name) || nuo_serv_check_alloc(wb, name) ||
      nuo_serv_check_alloc(wc, name)) {
    if (wc) nuo_serv_scratch_free(wc);
    if (wb) nuo_serv_scratch_free(wb);
    if (wa) nuo_serv_scratch_free(wa);
    f16_unbuffered(transa, transb, m, n, k, *halpha, a, *lda, b, *ldb, *hbeta, c, *ldc);
    return;
  }
  widen_into(a, *lda, sa, wa, lda2, f16_to_f32);
  widen_into(b, *ldb, sb, wb, ldb2, f16_to_f32);
  widen_into(c, *ldc, Shape{m, n}, wc, ldc2, f16_to_f32);
  // The driver applies alpha and beta on the widened C, so truncation happens only in the copy
  // back below.
  nuo_blas_sgemm_internal(transa, transb, pm, pn, &k, &alpha, wa, &lda2, wb, &ldb2, &beta, wc, &ldc2);
  // Only the m rows of each column are written; elements of c between m and ldc keep their
  // contents.
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) c[i + j * *ldc] = f32_to_f16(wc[i + j * ldc2]);
  nuo_serv_scratch_free(wc);
  nuo_serv_scratch_free(wb);
  nuo_serv_scratch_free(wa);
}

void gemv_f16(const char *trans, int64_t m, int64_t n, uint16_t halpha, const uint16_t *a,
              int64_t lda, const uint16_t *x, int64_t incx, uint16_t hbeta, uint16_t *y,
              int64_t incy) {
  const float alpha = f16_to_f32(halpha), beta = f16_to_f32(hbeta);
  const bool tn = letter_is(*trans, 'N');
  const int64_t leny = tn ? m : n, lenx = tn ? n : m;
  if (leny < 1) return;
  const int64_t by = vec_start(leny, incy);
  // Tests the half's bits directly: 0x3C00 is 1.0, and masking off the sign makes -0.0 count as
  // zero too.
  if (hbeta != 0x3C00) {
    const bool zero = (hbeta & 0x7fff) == 0;
    for (int64_t i = 0, p = by; i < leny; ++i, p += incy)
      y[p] = zero ? uint16_t(0) : f32_to_f16(f16_to_f32(y[p]) * beta);
  }
  if (lenx < 1 || (halpha & 0x7fff) == 0) return;
  const int64_t bx = vec_start(lenx, incx);
  for (int64_t o = 0; o < leny; ++o) {
    // Each row is summed in single precision and narrowed once with y added; when beta is neither
    // 0 nor 1, y was already truncated once by the scaling above.
    float s = 0.0f;
    for (int64_t q = 0; q < lenx; ++q)
      s = s + f16_to_f32(tn ? a[o + q * lda] : a[q + o * lda]) * f16_to_f32(x[bx + q * incx]);
    uint16_t &yo = y[by + o * incy];
    yo = f32_to_f16(s * alpha + f16_to_f32(yo));
  }
}

}  // namespace

extern "C" {

NUO_API float nuo_f16_to_f32(nuo_f16 h) { return f16_to_f32(h); }
NUO_API nuo_f16 nuo_f32_to_f16(float f) { return f32_to_f16(f); }

// The unnamed pointer arguments hold places in the signature and are not read.
NUO_API void nuo_blas_gemm_bf16(const char *transa, const char *transb, const void *,
                                const nuo_int *m, const nuo_int *n, const nuo_int *k,
                                const float *alpha, const nuo_bf16 *a, const nuo_int *lda,
                                const void *, const nuo_bf16 *b, const nuo_int *ldb, const void *,
                                const float *beta, float *c, const nuo_int *ldc) {
  gemm_bf16(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_gemm_bf16);

NUO_API void nuo_blas_gemm_bf16_unbuffered(const char *transa, const char *transb,
                                           const nuo_int *m, const nuo_int *n, const nuo_int *k,
                                           const float *alpha, const nuo_bf16 *a,
                                           const nuo_int *lda, const nuo_bf16 *b,
                                           const nuo_int *ldb, const float *beta, float *c,
                                           const nuo_int *ldc) {
  bf16_unbuffered(transa, transb, *m, *n, *k, *alpha, a, *lda, b, *ldb, *beta, c, *ldc);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_gemm_bf16_unbuffered);

// Elements are copied bit for bit and no scaling takes place, unlike the half-precision packing,
// which folds alpha into the copy.
NUO_API void nuo_blas_gemm_bf16_pack(const char *identifier, const char *trans, const nuo_int *m,
                                     const nuo_int *n, const nuo_int *k, const void *,
                                     const nuo_bf16 *src, const nuo_int *ld, nuo_bf16 *dest,
                                     const nuo_int *ldp) {
  pack16(identifier, trans, *m, *n, *k, src, *ld, dest, *ldp, [](uint16_t v) { return v; });
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_gemm_bf16_pack);

NUO_API void nuo_blas_gemv_bf16(const char *trans, const nuo_int *m, const nuo_int *n,
                                const float *alpha, const nuo_bf16 *a, const nuo_int *lda,
                                const nuo_bf16 *x, const nuo_int *incx, const float *beta,
                                float *y, const nuo_int *incy) {
  gemv_bf16(trans, *m, *n, *alpha, a, *lda, x, *incx, *beta, y, *incy);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_gemv_bf16);

NUO_API void nuo_blas_gemm_f16(const char *transa, const char *transb, const nuo_int *m,
                               const nuo_int *n, const nuo_int *k, const nuo_f16 *alpha,
                               const nuo_f16 *a, const nuo_int *lda, const nuo_f16 *b,
                               const nuo_int *ldb, const nuo_f16 *beta, nuo_f16 *c,
                               const nuo_int *ldc) {
  gemm_f16(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_gemm_f16);

NUO_API void nuo_blas_gemm_f16_unbuffered(const char *transa, const char *transb,
                                          const nuo_int *m, const nuo_int *n, const nuo_int *k,
                                          const nuo_f16 *alpha, const nuo_f16 *a,
                                          const nuo_int *lda, const nuo_f16 *b, const nuo_int *ldb,
                                          const nuo_f16 *beta, nuo_f16 *c, const nuo_int *ldc) {
  f16_unbuffered(transa, transb, *m, *n, *k, *alpha, a, *lda, b, *ldb, *beta, c, *ldc);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_gemm_f16_unbuffered);

NUO_API void nuo_blas_gemm_f16_pack(const char *identifier, const char *trans, const nuo_int *m,
                                    const nuo_int *n, const nuo_int *k, const nuo_f16 *alpha,
                                    const nuo_f16 *src, const nuo_int *ld, nuo_f16 *dest,
                                    const nuo_int *ldp) {
  // All three sizes are checked, so a zero n leaves dest untouched even when A is being packed.
  if (*m < 1 || *n < 1 || *k < 1) return;
  const float al = f16_to_f32(*alpha);
  // With alpha 1 the bits are copied without conversion, which leaves NaNs exactly as they were.
  // Otherwise each element is scaled and truncated: alpha 0.5 turns the smallest subnormal 0x0001
  // into 2^-25, which narrows to zero.
  if (al == 1.0f)
    pack16(identifier, trans, *m, *n, *k, src, *ld, dest, *ldp, [](uint16_t v) { return v; });
  else
    pack16(identifier, trans, *m, *n, *k, src, *ld, dest, *ldp,
           [al](uint16_t v) { return f32_to_f16(f16_to_f32(v) * al); });
}
NUO_FORTRAN_ALIAS(nuo_blas_gemm_f16_pack);

NUO_API void nuo_blas_gemv_f16(const char *trans, const nuo_int *m, const nuo_int *n,
                               const nuo_f16 *alpha, const nuo_f16 *a, const nuo_int *lda,
                               const nuo_f16 *x, const nuo_int *incx, const nuo_f16 *beta,
                               nuo_f16 *y, const nuo_int *incy) {
  gemv_f16(trans, *m, *n, *alpha, a, *lda, x, *incx, *beta, y, *incy);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(nuo_blas_gemv_f16);

}  // extern "C"
