// Double tiny multiply: C := alpha*op(A)*op(B) + C for 1 <= k <= 10, one
// written-out body per k.
//
// Every element is computed by the same formula in every case and row:
//   k = 1, alpha != 1:  c + (alpha*b0)*a0      (alpha*b0 formed once per column)
//   k >= 2, alpha != 1: c + alpha*(((p0 + p1) + p2) + ... + p(k-1))
//   alpha == 1:         ((c + p0) + p1) + ... + p(k-1)
// with p(l) = op(A)(i,l)*op(B)(l,j), every operation rounded on its own.
// C is walked in column pairs (the k values of op(B) for both columns held in
// registers), rows two at a time in 128-bit vectors, a last odd row and a last
// odd column done alone.
#include <emmintrin.h>

#include "blas/level3/small_gemm/small_gemm.h"
#include "blas/level3/small_gemm/tiny_common.h"

namespace {

using nuo::tiny::unroll;

// The element update of the table above; V is double or a vector of two.
// For k = 1 with alpha != 1 the caller has already folded alpha into b.
template <int K, bool ONE, class V>
[[gnu::always_inline]] inline V update(V c, const V *a, const V *b, V alpha) {
  if constexpr (ONE || K == 1) {
    unroll<K>([&](auto l) { c = c + a[l] * b[l]; });
    return c;
  } else {
    V s = a[0] * b[0];
    unroll<K - 1>([&](auto l) { s = s + a[l + 1] * b[l + 1]; });
    return c + alpha * s;
  }
}

template <int K, bool TA, bool TB, bool ONE>
// Everything it calls is inlined, so the unrolled values stay in registers.
[[gnu::flatten]] void kernel(int64_t m, int64_t n, double alpha, const double *A, int64_t lda, const double *B,
            int64_t ldb, double *C, int64_t ldc) {
  if (m <= 0 || n <= 0) return;
  const __m128d valpha = _mm_set1_pd(alpha);
  // Element l of op(A) row i and of op(B) column j.
  auto a_at = [&](int64_t i, int l) { return TA ? A[l + i * lda] : A[i + l * lda]; };
  auto b_at = [&](int l, int64_t j) { return TB ? B[j + l * ldb] : B[l + j * ldb]; };
  auto load_b = [&](int64_t j, double *bs, __m128d *bv) {
    unroll<K>([&](auto l) {
      bs[l] = b_at(l, j);
      if constexpr (K == 1 && !ONE) bs[l] = alpha * bs[l];
      bv[l] = _mm_set1_pd(bs[l]);
    });
  };
  auto load_a2 = [&](int64_t i, __m128d *av) {
    unroll<K>([&](auto l) {
      if constexpr (TA)
        av[l] = _mm_loadh_pd(_mm_load_sd(A + l + i * lda), A + l + (i + 1) * lda);
      else
        av[l] = _mm_loadu_pd(A + i + l * lda);
    });
  };
  auto load_a1 = [&](int64_t i, double *as) { unroll<K>([&](auto l) { as[l] = a_at(i, l); }); };

  int64_t j = 0;
  for (; j + 1 < n; j += 2) {
    double bs0[K], bs1[K];
    __m128d bv0[K], bv1[K];
    load_b(j, bs0, bv0);
    load_b(j + 1, bs1, bv1);
    double *c0 = C + j * ldc;
    double *c1 = c0 + ldc;
    int64_t i = 0;
    for (; i + 1 < m; i += 2) {
      __m128d av[K];
      load_a2(i, av);
      _mm_storeu_pd(c0 + i, update<K, ONE>(_mm_loadu_pd(c0 + i), av, bv0, valpha));
      _mm_storeu_pd(c1 + i, update<K, ONE>(_mm_loadu_pd(c1 + i), av, bv1, valpha));
    }
    if (i < m) {
      double as[K];
      load_a1(i, as);
      c0[i] = update<K, ONE>(c0[i], as, bs0, alpha);
      c1[i] = update<K, ONE>(c1[i], as, bs1, alpha);
    }
  }
  if (j < n) {
    double bs[K];
    __m128d bv[K];
    load_b(j, bs, bv);
    double *c0 = C + j * ldc;
    int64_t i = 0;
    for (; i + 1 < m; i += 2) {
      __m128d av[K];
      load_a2(i, av);
      _mm_storeu_pd(c0 + i, update<K, ONE>(_mm_loadu_pd(c0 + i), av, bv, valpha));
    }
    if (i < m) {
      double as[K];
      load_a1(i, as);
      c0[i] = update<K, ONE>(c0[i], as, bs, alpha);
    }
  }
}

struct Kernels {
  template <int K, bool TA, bool TB, bool ONE>
  static void run(int64_t m, int64_t n, double alpha, const double *A, int64_t lda, const double *B, int64_t ldb,
                  double *C, int64_t ldc) {
    kernel<K, TA, TB, ONE>(m, n, alpha, A, lda, B, ldb, C, ldc);
  }
};

template <int K>
void body(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
          const nuo_int *k, const double *alpha, const double *a, const nuo_int *lda,
          const double *b, const nuo_int *ldb, const double *beta, double *c, const nuo_int *ldc) {
  nuo::tiny::real_body<K, double, Kernels>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}

}  // namespace

NUO_TINY_DEFINE_ALL(d, double, body)
