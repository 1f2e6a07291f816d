// Symmetric and Hermitian trapezoid matrix-vector products in four
// precisions: instances of symv_trap.h, with vector bodies for the block
// sweep (the same lanes and the same order of additions as the generic body).
#include "lapack/trapezoid/symv_trap.h"

#include <emmintrin.h>

#include "lapack/trapezoid/trapezoid.h"

namespace nuo::trap {

// Per-column steps: double takes four 2-row vectors (1st and 3rd into p, 2nd
// and 4th into q), single two 4-row vectors (p, then q).
template <>
struct SymvColumnBulk<double> {
  // Covers rows i to i + 8*steps - 1; symv_column_run then advances its own i by as much, since i
  // comes by value. p may arrive with the sum of the peeled rows in lane 0, so both accumulators
  // are continued, not cleared.
  static void run(const double *a, const double *x, double *y, int64_t i, int64_t steps, double t,
                  Lanes<double, 2> &p, Lanes<double, 2> &q) {
    const __m128d tv = _mm_set1_pd(t);
    __m128d pv = _mm_loadu_pd(p.v), qv = _mm_loadu_pd(q.v);
    for (const int64_t end = i + 8 * steps; i < end; i += 8) {
      // With i = 0, rows 0-1 and 4-5 go to pv, rows 2-3 and 6-7 to qv. Using one accumulator would
      // change the order of additions and so the rounded sum.
      for (int v = 0; v < 4; ++v) {
        const int64_t r = i + 2 * v;
        const __m128d av = _mm_loadu_pd(a + r);
        _mm_storeu_pd(y + r, _mm_add_pd(_mm_loadu_pd(y + r), _mm_mul_pd(tv, av)));
        const __m128d d = _mm_mul_pd(av, _mm_loadu_pd(x + r));
        if (v & 1) qv = _mm_add_pd(qv, d);
        else pv = _mm_add_pd(pv, d);
      }
    }
    // The caller adds p + q and then the lanes, so both go back; with steps = 0 they return
    // unchanged.
    _mm_storeu_pd(p.v, pv);
    _mm_storeu_pd(q.v, qv);
  }
};
template <>
struct SymvColumnBulk<float> {
  // A step is again eight rows, but each accumulator takes one vector of four: with i = 0, row 5
  // lands in lane 1 of q.
  static void run(const float *a, const float *x, float *y, int64_t i, int64_t steps, float t, Lanes<float, 4> &p,
                  Lanes<float, 4> &q) {
    const __m128 tv = _mm_set1_ps(t);
    __m128 pv = _mm_loadu_ps(p.v), qv = _mm_loadu_ps(q.v);
    for (const int64_t end = i + 8 * steps; i < end; i += 8) {
      const __m128 a0 = _mm_loadu_ps(a + i), a1 = _mm_loadu_ps(a + i + 4);
      _mm_storeu_ps(y + i, _mm_add_ps(_mm_loadu_ps(y + i), _mm_mul_ps(tv, a0)));
      _mm_storeu_ps(y + i + 4, _mm_add_ps(_mm_loadu_ps(y + i + 4), _mm_mul_ps(tv, a1)));
      pv = _mm_add_ps(pv, _mm_mul_ps(a0, _mm_loadu_ps(x + i)));
      qv = _mm_add_ps(qv, _mm_mul_ps(a1, _mm_loadu_ps(x + i + 4)));
    }
    _mm_storeu_ps(p.v, pv);
    _mm_storeu_ps(q.v, qv);
  }
};

template <>
struct SymvSweepBulk<double> {
  // Each c[q] points to row 0 of its column, so the absolute row i indexes the columns, x and y
  // alike.
  static void run(const double *const c[4], const double t[4], const double *x, double *y, int64_t i, int64_t steps,
                  Lanes<double, 2> *acc) {
    const __m128d t0 = _mm_set1_pd(t[0]), t1 = _mm_set1_pd(t[1]), t2 = _mm_set1_pd(t[2]), t3 = _mm_set1_pd(t[3]);
    __m128d s0 = _mm_loadu_pd(acc[0].v), s1 = _mm_loadu_pd(acc[1].v), s2 = _mm_loadu_pd(acc[2].v),
            s3 = _mm_loadu_pd(acc[3].v);
    const double *c0 = c[0], *c1 = c[1], *c2 = c[2], *c3 = c[3];
    for (const int64_t end = i + 2 * steps; i < end; i += 2) {
      // The loads must be unaligned: the four-column path also runs when common_alignment fails.
      const __m128d xv = _mm_loadu_pd(x + i);
      const __m128d a0 = _mm_loadu_pd(c0 + i), a1 = _mm_loadu_pd(c1 + i), a2 = _mm_loadu_pd(c2 + i),
                    a3 = _mm_loadu_pd(c3 + i);
      __m128d yv = _mm_loadu_pd(y + i);
      // The terms enter y one by one, as in symv_sweep_row without products_first. Summing
      // products first rounds differently: y = 1 with terms -1 and 1e-20 gives 1e-20 in this
      // order, but (-1 + 1e-20) + 1 gives 0.
      yv = _mm_add_pd(yv, _mm_mul_pd(t0, a0));
      yv = _mm_add_pd(yv, _mm_mul_pd(t1, a1));
      yv = _mm_add_pd(yv, _mm_mul_pd(t2, a2));
      yv = _mm_add_pd(yv, _mm_mul_pd(t3, a3));
      _mm_storeu_pd(y + i, yv);
      s0 = _mm_add_pd(s0, _mm_mul_pd(a0, xv));
      s1 = _mm_add_pd(s1, _mm_mul_pd(a1, xv));
      s2 = _mm_add_pd(s2, _mm_mul_pd(a2, xv));
      s3 = _mm_add_pd(s3, _mm_mul_pd(a3, xv));
    }
    _mm_storeu_pd(acc[0].v, s0);
    _mm_storeu_pd(acc[1].v, s1);
    _mm_storeu_pd(acc[2].v, s2);
    _mm_storeu_pd(acc[3].v, s3);
  }
};

template <>
struct SymvSweepBulk<float> {
  // Four rows per step: for i = 0, lane 1 collects rows 1, 5, 9 and so on. Up to three rows remain
  // for symv_block_sweep to take singly.
  static void run(const float *const c[4], const float t[4], const float *x, float *y, int64_t i, int64_t steps,
                  Lanes<float, 4> *acc) {
    const __m128 t0 = _mm_set1_ps(t[0]), t1 = _mm_set1_ps(t[1]), t2 = _mm_set1_ps(t[2]), t3 = _mm_set1_ps(t[3]);
    __m128 s0 = _mm_loadu_ps(acc[0].v), s1 = _mm_loadu_ps(acc[1].v), s2 = _mm_loadu_ps(acc[2].v),
           s3 = _mm_loadu_ps(acc[3].v);
    const float *c0 = c[0], *c1 = c[1], *c2 = c[2], *c3 = c[3];
    for (const int64_t end = i + 4 * steps; i < end; i += 4) {
      const __m128 xv = _mm_loadu_ps(x + i);
      const __m128 a0 = _mm_loadu_ps(c0 + i), a1 = _mm_loadu_ps(c1 + i), a2 = _mm_loadu_ps(c2 + i),
                   a3 = _mm_loadu_ps(c3 + i);
      __m128 yv = _mm_loadu_ps(y + i);
      yv = _mm_add_ps(yv, _mm_mul_ps(t0, a0));
      yv = _mm_add_ps(yv, _mm_mul_ps(t1, a1));
      yv = _mm_add_ps(yv, _mm_mul_ps(t2, a2));
      yv = _mm_add_ps(yv, _mm_mul_ps(t3, a3));
      _mm_storeu_ps(y + i, yv);
      s0 = _mm_add_ps(s0, _mm_mul_ps(a0, xv));
      s1 = _mm_add_ps(s1, _mm_mul_ps(a1, xv));
      s2 = _mm_add_ps(s2, _mm_mul_ps(a2, xv));
      s3 = _mm_add_ps(s3, _mm_mul_ps(a3, xv));
    }
    _mm_storeu_ps(acc[0].v, s0);
    _mm_storeu_ps(acc[1].v, s1);
    _mm_storeu_ps(acc[2].v, s2);
    _mm_storeu_ps(acc[3].v, s3);
  }
};

// Single complex: two rows per vector (lane l = row i + l), the products in
// the forms of common/complex_arith.h, which have the scalar form's bits.
template <>
struct SymvSweepBulk<c8> {
  static void run(const c8 *const c[4], const c8 t[4], const c8 *x, c8 *y, int64_t i, int64_t steps,
                  Lanes<c8, 2> *acc) {
    using namespace nuo::cxa::simd;
    const __m128 sign = _mm_set1_ps(-0.0f);
    __m128 tr[4], ti[4], s[4];
    const float *cc[4];
    for (int q = 0; q < 4; ++q) {
      tr[q] = _mm_set1_ps(t[q].re);
      ti[q] = _mm_set1_ps(t[q].im);
      s[q] = _mm_loadu_ps(&acc[q].v[0].re);
      cc[q] = &c[q][0].re;
    }
    // The arrays are viewed as floats with re and im adjacent, so row i starts at float 2*i, row 3
    // at float 6. The loads depend on that layout of c8.
    const float *xp = &x[0].re;
    float *yp = &y[0].re;
    for (const int64_t end = i + 2 * steps; i < end; i += 2) {
      const __m128 xv = _mm_loadu_ps(xp + 2 * i);
      // Swaps re and im and flips the signs: x = 1+2i, 3+4i gives xs = -2, -1, -4, -3. It depends
      // on x alone, so one xs serves all four dot products.
      const __m128 xs = _mm_xor_ps(_mm_shuffle_ps(xv, xv, _MM_SHUFFLE(2, 3, 0, 1)), sign);
      const __m128 av[4] = {_mm_loadu_ps(cc[0] + 2 * i), _mm_loadu_ps(cc[1] + 2 * i), _mm_loadu_ps(cc[2] + 2 * i),
                            _mm_loadu_ps(cc[3] + 2 * i)};
      __m128 yv = _mm_loadu_ps(yp + 2 * i);
      for (int q = 0; q < 4; ++q) yv = _mm_add_ps(yv, cmul_bcast(av[q], tr[q], ti[q]));
      _mm_storeu_ps(yp + 2 * i, yv);
      for (int q = 0; q < 4; ++q) s[q] = _mm_add_ps(s[q], cmul_dup(xv, xs, av[q]));
    }
    for (int q = 0; q < 4; ++q) _mm_storeu_ps(&acc[q].v[0].re, s[q]);
  }
};

// Double complex: one row per vector, the columns in the order 3, 2, 1, 0.
template <>
struct SymvSweepBulk<c16> {
  // With one row per vector, steps equals the rows left after peeling, so symv_block_sweep has no
  // single rows to take afterwards.
  static void run(const c16 *const c[4], const c16 t[4], const c16 *x, c16 *y, int64_t i, int64_t steps,
                  Lanes<c16, 1> *acc) {
    using namespace nuo::cxa::simd;
    __m128d tr[4], ti[4], s[4];
    for (int q = 0; q < 4; ++q) {
      tr[q] = _mm_set1_pd(t[q].re);
      ti[q] = _mm_set1_pd(t[q].im);
      s[q] = _mm_loadu_pd(&acc[q].v[0].re);
    }
    for (const int64_t end = i + steps; i < end; ++i) {
      const __m128d xv = _mm_loadu_pd(&x[i].re);
      const __m128d xs = zneg(zswap(xv));
      __m128d yv = _mm_loadu_pd(&y[i].re);
      // Runs downwards to match kSweepOrder<c16>, which symv_sweep_row follows for peeled rows;
      // changing one without the other would mix two orders of addition within a block.
      for (int q = 3; q >= 0; --q) yv = _mm_add_pd(yv, zmul_bcast(_mm_loadu_pd(&c[q][i].re), tr[q], ti[q]));
      _mm_storeu_pd(&y[i].re, yv);
      for (int q = 0; q < 4; ++q) s[q] = _mm_add_pd(s[q], zmul_dup(xv, xs, &c[q][i].re));
    }
    for (int q = 0; q < 4; ++q) _mm_storeu_pd(&acc[q].v[0].re, s[q]);
  }
};

namespace {
// The casts reinterpret the caller's storage without copying, so P and its elem_t must share a
// layout. n, k, alpha, lda and beta are read before symv_trap tests for an empty problem, so they
// must be readable even when n = 0.
template <class P>
void entry(const char *uplo, const nuo_int *n, const nuo_int *k, const P *alpha, const P *a, const nuo_int *lda,
           const P *x, const P *beta, P *y) {
  using T = elem_t<P>;
  symv_trap<T>(uplo, *n, *k, *reinterpret_cast<const T *>(alpha), reinterpret_cast<const T *>(a), *lda,
               reinterpret_cast<const T *>(x), *reinterpret_cast<const T *>(beta), reinterpret_cast<T *>(y));
}
}  // namespace
}  // namespace nuo::trap

extern "C" {

// The unnamed pointer is ignored, and x and y are taken as contiguous. alpha = 0 has no shortcut:
// the products are still formed, so a NaN in the referenced part of a reaches y.
void nuo_lapack_dsymv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const double *alpha,
                           const double *a, const nuo_int *lda, const double *x, const void *,
                           const double *beta, double *y) {
  nuo::trap::entry(uplo, n, k, alpha, a, lda, x, beta, y);
}
void nuo_lapack_ssymv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const float *alpha,
                           const float *a, const nuo_int *lda, const float *x, const void *,
                           const float *beta, float *y) {
  nuo::trap::entry(uplo, n, k, alpha, a, lda, x, beta, y);
}
// Imaginary parts stored on the diagonal of a do not influence y, because the diagonal term uses
// the real part only.
void nuo_lapack_chemv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex8 *alpha,
                           const nuo_complex8 *a, const nuo_int *lda, const nuo_complex8 *x, const void *,
                           const nuo_complex8 *beta, nuo_complex8 *y) {
  nuo::trap::entry(uplo, n, k, alpha, a, lda, x, beta, y);
}
void nuo_lapack_zhemv_trap(const char *uplo, const nuo_int *n, const nuo_int *k, const nuo_complex16 *alpha,
                           const nuo_complex16 *a, const nuo_int *lda, const nuo_complex16 *x, const void *,
                           const nuo_complex16 *beta, nuo_complex16 *y) {
  nuo::trap::entry(uplo, n, k, alpha, a, lda, x, beta, y);
}

}  // extern "C"
