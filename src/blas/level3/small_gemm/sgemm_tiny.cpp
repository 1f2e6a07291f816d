// Single tiny multiply: C := alpha*op(A)*op(B) + C for 1 <= k <= 10, one
// written-out body per k.
//
// With p(l) = op(A)(i,l)*op(B)(l,j), every operation rounded to single:
//   alpha == 1:          ((c + p0) + p1) + ... + p(k-1)
//   k = 1, alpha != 1:   c + a0*(alpha*b0)         (alpha*b0 once per column)
//   k >= 2, alpha != 1:  c + S*alpha, S = ((p0 + p1) + p2) + ... + p(k-1)
// except that some rows done one at a time in the general variant with k >= 4
// take the pairwise sum H = (((p0 + p1) + (p2 + p3)) + p4) + ... + p(k-1),
// whose first four terms are one four-lane dot product:
//   no operand transposed: the rows m4 .. m-1 (m4 = m rounded down to 4);
//   only B transposed:     no row;
//   A transposed:          the rows m4 .. m-1 of every column pair and, in the
//                          odd column, the same rows for k >= 5 but for k = 4
//                          only row m-1 when m is odd (the rows before it go
//                          as row pairs with S).
// C is walked in column pairs and then the odd column; rows in quads of four
// lanes (row quads), then the remainder rows one at a time.
#include <smmintrin.h>

#include "blas/level3/small_gemm/small_gemm.h"
#include "blas/level3/small_gemm/tiny_common.h"

namespace {

using nuo::tiny::unroll;

// Left-to-right update; V is float or a vector of four. For k = 1 with
// alpha != 1 the caller has folded alpha into b.
template <int K, bool ONE, class V>
[[gnu::always_inline]] inline V update(V c, const V *a, const V *b, V alpha) {
  if constexpr (ONE || K == 1) {
    unroll<K>([&](auto l) { c = c + a[l] * b[l]; });
    return c;
  } else {
    V s = a[0] * b[0];
    unroll<K - 1>([&](auto l) { s = s + a[l + 1] * b[l + 1]; });
    return c + s * alpha;
  }
}

// Pairwise update of one element: a4 and b4 hold the first four values of the
// row of op(A) and the column of op(B); the dot product adds lane 0 to lane 1,
// lane 2 to lane 3 and then the two sums.
template <int K>
[[gnu::always_inline]] inline float update_pairwise(float c, __m128 a4, __m128 b4, const float *a,
                                                    const float *b, float alpha) {
  static_assert(K >= 4);
  float s = _mm_cvtss_f32(_mm_dp_ps(a4, b4, 0xF1));
  unroll<K - 4>([&](auto l) { s = s + a[l + 4] * b[l + 4]; });
  return c + s * alpha;
}

// Vectors (op(A)(i..i+3, l)) for l = 0 .. K-1. With A transposed the four rows
// are four columns of A: groups of four l are read as one 16-byte segment per
// column and transposed in registers, a pair of l as one 8-byte segment per
// column, a single l as four scalars.
template <int K, bool TA>
[[gnu::always_inline]] inline void load_quad(const float *A, int64_t lda, int64_t i, __m128 *av) {
  if constexpr (!TA) {
    unroll<K>([&](auto l) { av[l] = _mm_loadu_ps(A + i + l * lda); });
  } else {
    const float *p0 = A + i * lda, *p1 = p0 + lda, *p2 = p1 + lda, *p3 = p2 + lda;
    constexpr int groups = K / 4;
    nuo::tiny::unroll_ct<groups>([&](auto g) {
      constexpr int l = 4 * g;
      __m128 r0 = _mm_loadu_ps(p0 + l), r1 = _mm_loadu_ps(p1 + l);
      __m128 r2 = _mm_loadu_ps(p2 + l), r3 = _mm_loadu_ps(p3 + l);
      _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
      av[l] = r0;
      av[l + 1] = r1;
      av[l + 2] = r2;
      av[l + 3] = r3;
    });
    constexpr int rest = K - 4 * groups;
    constexpr int l = 4 * groups;
    if constexpr (rest >= 2) {
      const __m128 z = _mm_setzero_ps();
      const __m128 x01 = _mm_loadh_pi(_mm_loadl_pi(z, reinterpret_cast<const __m64 *>(p0 + l)),
                                      reinterpret_cast<const __m64 *>(p1 + l));
      const __m128 x23 = _mm_loadh_pi(_mm_loadl_pi(z, reinterpret_cast<const __m64 *>(p2 + l)),
                                      reinterpret_cast<const __m64 *>(p3 + l));
      av[l] = _mm_shuffle_ps(x01, x23, _MM_SHUFFLE(2, 0, 2, 0));
      av[l + 1] = _mm_shuffle_ps(x01, x23, _MM_SHUFFLE(3, 1, 3, 1));
    }
    if constexpr (rest == 1 || rest == 3) {
      constexpr int l1 = K - 1;
      av[l1] = _mm_setr_ps(p0[l1], p1[l1], p2[l1], p3[l1]);
    }
  }
}

// Values of op(B) for one column: scalars (alpha folded in for k = 1 in the
// general variant), their broadcasts, and the first four packed for the dot
// product.
template <int K, bool TB, bool ONE>
struct BColumn {
  float s[K];
  __m128 v[K];
  __m128 four;
  [[gnu::always_inline]] BColumn(const float *B, int64_t ldb, int64_t j, float alpha) {
    unroll<K>([&](auto l) {
      s[l] = TB ? B[j + l * ldb] : B[l + j * ldb];
      if constexpr (K == 1 && !ONE) s[l] = alpha * s[l];
      v[l] = _mm_set1_ps(s[l]);
    });
    if constexpr (K >= 4) four = _mm_setr_ps(s[0], s[1], s[2], s[3]);
  }
};

template <int K, bool TA, bool TB, bool ONE>
// Everything it calls is inlined, so the unrolled values stay in registers.
[[gnu::flatten]] void kernel(int64_t m, int64_t n, float alpha, const float *A, int64_t lda, const float *B,
            int64_t ldb, float *C, int64_t ldc) {
  if (m <= 0 || n <= 0) return;
  const __m128 valpha = _mm_set1_ps(alpha);
  const int64_t m4 = m - (m % 4);
  // Pairwise sums only where the rows are done singly (see the file comment).
  constexpr bool pair_h = !ONE && K >= 4 && !(!TA && TB);
  constexpr bool odd_h = pair_h && !(TA && K == 4);
  constexpr bool odd_pairs_then_h = !ONE && K == 4 && TA;

  auto row_values = [&](int64_t i, float *as) {
    unroll<K>([&](auto l) { as[l] = TA ? A[l + i * lda] : A[i + l * lda]; });
  };
  auto row_four = [&](int64_t i, const float *as) {
    if constexpr (TA) return _mm_loadu_ps(A + i * lda);
    else return _mm_setr_ps(as[0], as[1], as[2], as[3]);
  };

  int64_t j = 0;
  for (; j + 1 < n; j += 2) {
    const BColumn<K, TB, ONE> b0(B, ldb, j, alpha), b1(B, ldb, j + 1, alpha);
    float *c0 = C + j * ldc;
    float *c1 = c0 + ldc;
    for (int64_t i = 0; i < m4; i += 4) {
      __m128 av[K];
      load_quad<K, TA>(A, lda, i, av);
      _mm_storeu_ps(c0 + i, update<K, ONE>(_mm_loadu_ps(c0 + i), av, b0.v, valpha));
      _mm_storeu_ps(c1 + i, update<K, ONE>(_mm_loadu_ps(c1 + i), av, b1.v, valpha));
    }
    for (int64_t i = m4; i < m; ++i) {
      float as[K];
      row_values(i, as);
      if constexpr (pair_h) {
        const __m128 a4 = row_four(i, as);
        c0[i] = update_pairwise<K>(c0[i], a4, b0.four, as, b0.s, alpha);
        c1[i] = update_pairwise<K>(c1[i], a4, b1.four, as, b1.s, alpha);
      } else {
        c0[i] = update<K, ONE>(c0[i], as, b0.s, alpha);
        c1[i] = update<K, ONE>(c1[i], as, b1.s, alpha);
      }
    }
  }
  if (j < n) {
    const BColumn<K, TB, ONE> b0(B, ldb, j, alpha);
    float *c0 = C + j * ldc;
    for (int64_t i = 0; i < m4; i += 4) {
      __m128 av[K];
      load_quad<K, TA>(A, lda, i, av);
      _mm_storeu_ps(c0 + i, update<K, ONE>(_mm_loadu_ps(c0 + i), av, b0.v, valpha));
    }
    int64_t i = m4;
    if constexpr (odd_pairs_then_h) {
      // Row pairs with the left-to-right sum, then a last single row.
      for (; i + 1 < m; i += 2) {
        float as[K], as1[K];
        row_values(i, as);
        row_values(i + 1, as1);
        c0[i] = update<K, ONE>(c0[i], as, b0.s, alpha);
        c0[i + 1] = update<K, ONE>(c0[i + 1], as1, b0.s, alpha);
      }
    }
    for (; i < m; ++i) {
      float as[K];
      row_values(i, as);
      if constexpr (odd_h || odd_pairs_then_h) {
        c0[i] = update_pairwise<K>(c0[i], row_four(i, as), b0.four, as, b0.s, alpha);
      } else {
        c0[i] = update<K, ONE>(c0[i], as, b0.s, alpha);
      }
    }
  }
}

struct Kernels {
  template <int K, bool TA, bool TB, bool ONE>
  static void run(int64_t m, int64_t n, float alpha, const float *A, int64_t lda, const float *B, int64_t ldb,
                  float *C, int64_t ldc) {
    kernel<K, TA, TB, ONE>(m, n, alpha, A, lda, B, ldb, C, ldc);
  }
};

template <int K>
void body(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
          const nuo_int *k, const float *alpha, const float *a, const nuo_int *lda,
          const float *b, const nuo_int *ldb, const float *beta, float *c, const nuo_int *ldc) {
  nuo::tiny::real_body<K, float, Kernels>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}

}  // namespace

NUO_TINY_DEFINE_ALL(s, float, body)
