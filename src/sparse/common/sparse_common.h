// Conventions shared by every single-complex sparse kernel (COO, CSR, DIA and
// BSR families). Internal header, included by the kernel templates of
// src/sparse/<family>/.
//
// - Element type: single complex, two IEEE singles, real part first (`cf`).
//   Arguments arrive by pointer; integers are signed 64-bit.
// - Product a*b: four real products each rounded to single, then one rounded
//   subtraction (real part) and one rounded addition (imaginary part); no
//   fused multiply-add, no wider intermediate. The vector form duplicates one
//   factor's parts, swaps the other's and combines with addsub (the shared
//   forms of common/complex_arith.h), two values per 128-bit register, with
//   unaligned loads and stores.
// - Conjugation flips the sign bit of the imaginary part (exclusive-or with a
//   mask holding only the imaginary sign bits): the real part is untouched,
//   and a zero or NaN imaginary part changes sign too. Negation flips both
//   sign bits. Only values of the sparse matrix are ever conjugated.
// - Quotient by a diagonal value: widened to double, u*conj(d)/|d|^2, each
//   part rounded to single once (cdiv of common/complex_arith.h).
// - Beta rule: beta counts as zero when both parts compare equal to 0 (-0 is
//   zero, a NaN part is not). Zero beta stores 0 without reading the output;
//   any other beta multiplies, a full complex product even for beta = 1.
//   alpha is never tested.
// - Pre-scaling and scaled runs take eight elements a step (four vectors),
//   then pairs, then one; the blocking changes no value.
// - CSR rows are found relative to pntrb[0], read once: the entries of row i
//   (counted from 0) are the positions pntrb[i] - pntrb[0] ... pntre[i] -
//   pntrb[0] - 1, so the pointer arrays may count from any base.
#pragma once

#include <pmmintrin.h>

#include <cstdint>

#include "common/complex_arith.h"

namespace nuo::sparse {

using cf = nuo::cxa::cx<float>;
using nuo::cxa::cdiv;

// ---- scalar forms ------------------------------------------------------------------

// Sign-bit conjugation and negation of a stored value (the compiler emits an
// exclusive-or for the negation of a float, so NaN payloads keep their bits).
inline cf sconj(cf a) { return {a.re, -a.im}; }
inline cf sneg(cf a) { return {-a.re, -a.im}; }

inline bool beta_is_zero(const cf &b) { return b.re == 0.0f && b.im == 0.0f; }

// ---- vector forms: one value in the low half, or two values ---------------------

inline __m128 ld1(const cf *p) { return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double *>(p))); }
inline void st1(cf *p, __m128 v) { _mm_store_sd(reinterpret_cast<double *>(p), _mm_castps_pd(v)); }
inline __m128 ld2(const cf *p) { return _mm_loadu_ps(reinterpret_cast<const float *>(p)); }
inline void st2(cf *p, __m128 v) { _mm_storeu_ps(reinterpret_cast<float *>(p), v); }
// Two values s elements apart, as the two halves of one vector.
inline __m128 ld2s(const cf *p, int64_t s) {
  return _mm_loadh_pi(ld1(p), reinterpret_cast<const __m64 *>(p + s));
}
inline void st2s(cf *p, int64_t s, __m128 v) {
  _mm_storel_pi(reinterpret_cast<__m64 *>(p), v);
  _mm_storeh_pi(reinterpret_cast<__m64 *>(p + s), v);
}
// The low value in both halves.
inline __m128 dup1(__m128 v) { return _mm_movelh_ps(v, v); }

inline __m128 conj_mask() { return _mm_castsi128_ps(_mm_set_epi32(INT32_MIN, 0, INT32_MIN, 0)); }
inline __m128 vconj(__m128 v) { return _mm_xor_ps(v, conj_mask()); }
inline __m128 vneg(__m128 v) { return _mm_xor_ps(v, _mm_set1_ps(-0.0f)); }
template <bool C>
inline __m128 vconj_if(__m128 v) {
  if constexpr (C) {
    return vconj(v);
  } else {
    return v;
  }
}

// A scalar split once into its duplicated real and imaginary parts.
struct split {
  __m128 re, im;
  explicit split(const cf &a) : re(_mm_set1_ps(a.re)), im(_mm_set1_ps(a.im)) {}
};

// s*a for every value of a.
inline __m128 mul(const split &s, __m128 a) { return nuo::cxa::simd::cmul_bcast(a, s.re, s.im); }
// a*b value by value.
inline __m128 mul(__m128 a, __m128 b) { return nuo::cxa::simd::cmul(a, b); }

// ---- the beta rule on contiguous runs ---------------------------------------------

// y[i] := beta*y[i] (or 0 without reading y when beta is zero) for i < n:
// eight a step, then pairs, then one.
inline void scale_run(cf *y, int64_t n, const cf &beta) {
  if (n < 1) return;
  int64_t i = 0;
  if (beta_is_zero(beta)) {
    const __m128 z = _mm_setzero_ps();
    for (; i + 8 <= n; i += 8) {
      st2(y + i, z);
      st2(y + i + 2, z);
      st2(y + i + 4, z);
      st2(y + i + 6, z);
    }
    for (; i + 2 <= n; i += 2) st2(y + i, z);
    if (i < n) st1(y + i, z);
    return;
  }
  const split b(beta);
  for (; i + 8 <= n; i += 8) {
    const __m128 a0 = ld2(y + i), a1 = ld2(y + i + 2), a2 = ld2(y + i + 4), a3 = ld2(y + i + 6);
    st2(y + i, mul(b, a0));
    st2(y + i + 2, mul(b, a1));
    st2(y + i + 4, mul(b, a2));
    st2(y + i + 6, mul(b, a3));
  }
  for (; i + 2 <= n; i += 2) st2(y + i, mul(b, ld2(y + i)));
  if (i < n) st1(y + i, mul(b, ld1(y + i)));
}

// Pre-scaling of a vector: y[i] := beta*y[i] for i < count, by the beta rule.
inline void prescale(int64_t count, const cf &beta, cf *y) { scale_run(y, count, beta); }

// y[i*sy] := y[i*sy] + a*x[i*sx] for i < n, the product a*x formed first:
// eight a step, then pairs, then one (sx = sy = 1 takes whole vectors).
inline void axpy_run(int64_t n, const split &a, const cf *x, int64_t sx, cf *y, int64_t sy) {
  int64_t i = 0;
  if (sx == 1 && sy == 1) {
    for (; i + 8 <= n; i += 8) {
      const __m128 p0 = mul(a, ld2(x + i)), p1 = mul(a, ld2(x + i + 2));
      const __m128 p2 = mul(a, ld2(x + i + 4)), p3 = mul(a, ld2(x + i + 6));
      st2(y + i, _mm_add_ps(ld2(y + i), p0));
      st2(y + i + 2, _mm_add_ps(ld2(y + i + 2), p1));
      st2(y + i + 4, _mm_add_ps(ld2(y + i + 4), p2));
      st2(y + i + 6, _mm_add_ps(ld2(y + i + 6), p3));
    }
    for (; i + 2 <= n; i += 2) st2(y + i, _mm_add_ps(ld2(y + i), mul(a, ld2(x + i))));
  } else {
    for (; i + 2 <= n; i += 2) {
      cf *yi = y + i * sy;
      st2s(yi, sy, _mm_add_ps(ld2s(yi, sy), mul(a, ld2s(x + i * sx, sx))));
    }
  }
  if (i < n) st1(y + i * sy, _mm_add_ps(ld1(y + i * sy), mul(a, ld1(x + i * sx))));
}

// ---- CSR row access ------------------------------------------------------------------

// Rows of a CSR matrix relative to pntrb[0] (read once, on construction).
struct csr_rows {
  const int64_t *pntrb, *pntre;
  int64_t base;
  csr_rows(const int64_t *b, const int64_t *e) : pntrb(b), pntre(e), base(b[0]) {}
  // Positions [begin(i), end(i)) of row i counted from 0; empty when end <= begin.
  int64_t begin(int64_t i) const { return pntrb[i] - base; }
  int64_t end(int64_t i) const { return pntre[i] - base; }
};

}  // namespace nuo::sparse
