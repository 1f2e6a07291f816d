// The complex tiny multiply, written once for single and double complex:
// C := alpha*op(A)*op(B) + C for 1 <= k <= 10, one written-out body per k.
//
// Complex products are four rounded real products, one subtraction (real
// part) and one addition (imaginary part). Conjugation flips the sign bit of
// the imaginary part of each factor as it is loaded. With p(l) the product
// op(A)(i,l)*op(B)(l,j):
//   alpha == 1:          ((c + p0) + p1) + ... + p(k-1)
//   k = 1, alpha != 1:   c + a0*(alpha*b0)       (alpha*b0 once per column)
//   k >= 2, alpha != 1:  c + alpha*s, s = ((p0 + p1) + p2) + ... + p(k-1)
// C is walked in column pairs (the op(B) values of both columns split into
// broadcast real and imaginary parts before the rows), then the odd column.
// Single complex holds two rows per vector with a last odd row; double complex
// one row per vector. Internal header, included by the two precision files.
#pragma once

#include <pmmintrin.h>

#include "blas/level3/small_gemm/tiny_common.h"

namespace nuo::tiny {

// Single complex: a vector holds two complex values (two rows of a column).
struct C8 {
  using E = nuo_complex8;
  using R = float;
  using V = __m128;
  static constexpr int rows = 2;
  static V bcast(R x) { return _mm_set1_ps(x); }
  static V conj_mask(bool conj) { return conj ? _mm_setr_ps(0.f, -0.f, 0.f, -0.f) : _mm_setzero_ps(); }
  static V flip(V x, V mask) { return _mm_xor_ps(x, mask); }
  static V swap(V x) { return _mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 3, 0, 1)); }
  static V addsub(V x, V y) { return _mm_addsub_ps(x, y); }
  static V load_rows(const E *p) { return _mm_loadu_ps(reinterpret_cast<const float *>(p)); }
  static V load_rows(const E *p0, const E *p1) {
    return _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(p0)),
                        reinterpret_cast<const __m64 *>(p1));
  }
  static void store_rows(E *p, V v) { _mm_storeu_ps(reinterpret_cast<float *>(p), v); }
  static V load_one(const E *p) {
    return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double *>(p)));
  }
  static void store_one(E *p, V v) { _mm_storel_pi(reinterpret_cast<__m64 *>(p), v); }
};

// Double complex: a vector holds one complex value.
struct C16 {
  using E = nuo_complex16;
  using R = double;
  using V = __m128d;
  static constexpr int rows = 1;
  static V bcast(R x) { return _mm_set1_pd(x); }
  static V conj_mask(bool conj) { return conj ? _mm_setr_pd(0.0, -0.0) : _mm_setzero_pd(); }
  static V flip(V x, V mask) { return _mm_xor_pd(x, mask); }
  static V swap(V x) { return _mm_shuffle_pd(x, x, 1); }
  static V addsub(V x, V y) { return _mm_addsub_pd(x, y); }
  static V load_rows(const E *p) { return _mm_loadu_pd(reinterpret_cast<const double *>(p)); }
  static void store_rows(E *p, V v) { _mm_storeu_pd(reinterpret_cast<double *>(p), v); }
  static V load_one(const E *p) { return load_rows(p); }
  static void store_one(E *p, V v) { store_rows(p, v); }
};

// One column's op(B) values, conjugated where asked, split into broadcast
// real and imaginary parts. For k = 1 in the general variant alpha is folded
// in first: u = alpha*b by the complex product rule.
template <class O, int K, bool TB, bool ONE>
struct ComplexBColumn {
  typename O::V re[K], im[K];
  [[gnu::always_inline]] ComplexBColumn(const typename O::E *B, int64_t ldb, int64_t j, bool conjb,
                                        typename O::R ar, typename O::R ai) {
    using R = typename O::R;
    unroll<K>([&](auto l) {
      const typename O::E &e = TB ? B[j + l * ldb] : B[l + j * ldb];
      R br = e.real;
      R bi = conjb ? -e.imag : e.imag;
      if constexpr (K == 1 && !ONE) {
        const R rr = br * ar, ii = bi * ai, ri = br * ai, ir = bi * ar;
        br = rr - ii;
        bi = ri + ir;
      }
      re[l] = O::bcast(br);
      im[l] = O::bcast(bi);
    });
  }
};

// The element update for one vector of rows of one column: a holds the op(A)
// values, as the same with real and imaginary parts swapped.
template <class O, int K, bool ONE>
[[gnu::always_inline]] inline typename O::V cupdate(typename O::V c, const typename O::V *a,
                                                     const typename O::V *as,
                                                     const typename O::V *bre,
                                                     const typename O::V *bim, typename O::V alr,
                                                     typename O::V ali) {
  using V = typename O::V;
  auto prod = [&](int l) { return O::addsub(a[l] * bre[l], as[l] * bim[l]); };
  if constexpr (ONE || K == 1) {
    unroll<K>([&](auto l) { c = c + prod(l); });
    return c;
  } else {
    V s = prod(0);
    unroll<K - 1>([&](auto l) { s = s + prod(l + 1); });
    const V t = O::addsub(s * alr, O::swap(s) * ali);
    return c + t;
  }
}

template <class O, int K, bool TA, bool TB, bool ONE>
// Everything it calls is inlined, so the unrolled values stay in registers.
[[gnu::flatten]] void complex_kernel(int64_t m, int64_t n, typename O::R ar, typename O::R ai, bool conja,
                    bool conjb, const typename O::E *A, int64_t lda, const typename O::E *B,
                    int64_t ldb, typename O::E *C, int64_t ldc) {
  using V = typename O::V;
  using E = typename O::E;
  if (m <= 0 || n <= 0) return;
  const V alr = O::bcast(ar), ali = O::bcast(ai);
  const V amask = O::conj_mask(conja);
  constexpr int RW = O::rows;

  // op(A)(i .. i+RW-1, l) for every l, conjugated where asked, and swapped.
  auto load_a = [&](int64_t i, V *a, V *as) {
    unroll<K>([&](auto l) {
      V x;
      if constexpr (TA && RW == 2)
        x = O::load_rows(A + l + i * lda, A + l + (i + 1) * lda);
      else if constexpr (TA)
        x = O::load_rows(A + l + i * lda);
      else
        x = O::load_rows(A + i + l * lda);
      a[l] = O::flip(x, amask);
      as[l] = O::swap(a[l]);
    });
  };
  auto load_a_one = [&](int64_t i, V *a, V *as) {
    unroll<K>([&](auto l) {
      a[l] = O::flip(O::load_one(TA ? A + l + i * lda : A + i + l * lda), amask);
      as[l] = O::swap(a[l]);
    });
  };

  int64_t j = 0;
  for (; j + 1 < n; j += 2) {
    const ComplexBColumn<O, K, TB, ONE> b0(B, ldb, j, conjb, ar, ai), b1(B, ldb, j + 1, conjb, ar, ai);
    E *c0 = C + j * ldc;
    E *c1 = c0 + ldc;
    int64_t i = 0;
    for (; i + RW <= m; i += RW) {
      V a[K], as[K];
      load_a(i, a, as);
      O::store_rows(c0 + i, cupdate<O, K, ONE>(O::load_rows(c0 + i), a, as, b0.re, b0.im, alr, ali));
      O::store_rows(c1 + i, cupdate<O, K, ONE>(O::load_rows(c1 + i), a, as, b1.re, b1.im, alr, ali));
    }
    if constexpr (RW == 2) {
      if (i < m) {
        V a[K], as[K];
        load_a_one(i, a, as);
        O::store_one(c0 + i, cupdate<O, K, ONE>(O::load_one(c0 + i), a, as, b0.re, b0.im, alr, ali));
        O::store_one(c1 + i, cupdate<O, K, ONE>(O::load_one(c1 + i), a, as, b1.re, b1.im, alr, ali));
      }
    }
  }
  if (j < n) {
    const ComplexBColumn<O, K, TB, ONE> b0(B, ldb, j, conjb, ar, ai);
    E *c0 = C + j * ldc;
    int64_t i = 0;
    for (; i + RW <= m; i += RW) {
      V a[K], as[K];
      load_a(i, a, as);
      O::store_rows(c0 + i, cupdate<O, K, ONE>(O::load_rows(c0 + i), a, as, b0.re, b0.im, alr, ali));
    }
    if constexpr (RW == 2) {
      if (i < m) {
        V a[K], as[K];
        load_a_one(i, a, as);
        O::store_one(c0 + i, cupdate<O, K, ONE>(O::load_one(c0 + i), a, as, b0.re, b0.im, alr, ali));
      }
    }
  }
}

template <class O, int K, bool TA, bool TB>
inline void complex_case(int64_t m, int64_t n, typename O::R ar, typename O::R ai, bool conja,
                         bool conjb, const typename O::E *A, int64_t lda, const typename O::E *B,
                         int64_t ldb, typename O::E *C, int64_t ldc) {
  using R = typename O::R;
  if (ar == R(1) && ai == R(0))
    complex_kernel<O, K, TA, TB, true>(m, n, ar, ai, conja, conjb, A, lda, B, ldb, C, ldc);
  else
    complex_kernel<O, K, TA, TB, false>(m, n, ar, ai, conja, conjb, A, lda, B, ldb, C, ldc);
}

template <class O, int K>
void complex_body(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
                  const nuo_int *k, const typename O::E *alpha, const typename O::E *a,
                  const nuo_int *lda, const typename O::E *b, const nuo_int *ldb,
                  const typename O::E *beta, typename O::E *c, const nuo_int *ldc) {
  using R = typename O::R;
  bool nota, notb, conja, conjb;
  if (!complex_preamble<typename O::E, R>(transa, transb, m, n, k, alpha, beta, c, ldc, nota, notb,
                                          conja, conjb))
    return;
  const int64_t mm = *m, nn = *n, la = *lda, lb = *ldb, lc = *ldc;
  const R ar = alpha->real, ai = alpha->imag;
  // An untransposed operand is never conjugated.
  const bool ca = !nota && conja, cb = !notb && conjb;
  if (nota) {
    if (notb)
      complex_case<O, K, false, false>(mm, nn, ar, ai, ca, cb, a, la, b, lb, c, lc);
    else
      complex_case<O, K, false, true>(mm, nn, ar, ai, ca, cb, a, la, b, lb, c, lc);
  } else {
    if (notb)
      complex_case<O, K, true, false>(mm, nn, ar, ai, ca, cb, a, la, b, lb, c, lc);
    else
      complex_case<O, K, true, true>(mm, nn, ar, ai, ca, cb, a, la, b, lb, c, lc);
  }
}

}  // namespace nuo::tiny
