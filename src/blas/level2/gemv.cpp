// General matrix-vector multiply y := alpha*op(A)*x + beta*y in its internal
// (unchecked) form for double real, single complex and double complex, with the
// unit-stride accumulating kernels. Strided vectors are staged through two stack
// buffers (128 elements along the columns, 1000 along the rows) so the kernels
// always see contiguous vectors.
#include <emmintrin.h>

#include "blas/level2/l2_common.h"
#include "blas/level2/l2_cx_simd.h"
#include "blas/level2/level2.h"

namespace nuo::l2 {
namespace {

// Each entry point turns the trans letter into an op code, picks an accumulating kernel through a
// function pointer and hands both to gemv_walk. gemv_walk deals with the quick returns, scales y
// by beta, and then either calls the kernel once on the whole matrix or feeds it blocks copied
// into the buffers. The kernels only add to y, so beta has to be applied before the first kernel
// call. Matrices are column-major with lda counted in elements. The kernels keep no state between
// calls, and they are also exported under C names that take their arguments by pointer.
constexpr int64_t kColBlock = 128;
// Both block sizes are element counts, so the stack use in gemv_walk grows with the type: for
// double complex it is 16 * (128 + 1000) = 18048 bytes. Both are multiples of four, so cutting a
// long vector leaves no extra remainder columns or rows inside the full blocks.
constexpr int64_t kRowBlock = 1000;

// ---- Double kernels (SSE2) --------------------------------------------------------
// y += alpha*A*x: every y(i) receives t_j*a(i,j) with t_j = alpha*x(j) in
// increasing column order, so the result equals the plain column loop.
void dacc_n(int64_t m, int64_t n, double alpha, const double *a, int64_t lda, const double *x,
            double *y) {
  int64_t j = 0;
  // With n = 7 this loop takes columns 0 to 3 and the single-column loop below takes 4 to 6.
  // Grouping saves loads and stores of y, which is then read and written once per four columns.
  for (; j + 4 <= n; j += 4) {
    const double *a0 = a + j * lda, *a1 = a0 + lda, *a2 = a1 + lda, *a3 = a2 + lda;
    const double t0 = alpha * x[j], t1 = alpha * x[j + 1], t2 = alpha * x[j + 2], t3 = alpha * x[j + 3];
    const __m128d v0 = _mm_set1_pd(t0), v1 = _mm_set1_pd(t1), v2 = _mm_set1_pd(t2), v3 = _mm_set1_pd(t3);
    int64_t i = 0;
    for (; i + 4 <= m; i += 4) {
      // The unaligned loads and stores let a, x and y start at any element, and lda may be odd.
      __m128d ya = _mm_loadu_pd(y + i), yb = _mm_loadu_pd(y + i + 2);
      ya = _mm_add_pd(ya, _mm_mul_pd(_mm_loadu_pd(a0 + i), v0));
      yb = _mm_add_pd(yb, _mm_mul_pd(_mm_loadu_pd(a0 + i + 2), v0));
      ya = _mm_add_pd(ya, _mm_mul_pd(_mm_loadu_pd(a1 + i), v1));
      yb = _mm_add_pd(yb, _mm_mul_pd(_mm_loadu_pd(a1 + i + 2), v1));
      ya = _mm_add_pd(ya, _mm_mul_pd(_mm_loadu_pd(a2 + i), v2));
      yb = _mm_add_pd(yb, _mm_mul_pd(_mm_loadu_pd(a2 + i + 2), v2));
      ya = _mm_add_pd(ya, _mm_mul_pd(_mm_loadu_pd(a3 + i), v3));
      yb = _mm_add_pd(yb, _mm_mul_pd(_mm_loadu_pd(a3 + i + 2), v3));
      _mm_storeu_pd(y + i, ya);
      _mm_storeu_pd(y + i + 2, yb);
    }
    // The parentheses repeat the order of additions used by the vector loop. Regrouping them would
    // make the rounding of y(i) depend on whether row i falls in the last m mod 4 rows.
    for (; i < m; ++i) y[i] = (((y[i] + a0[i] * t0) + a1[i] * t1) + a2[i] * t2) + a3[i] * t3;
  }
  for (; j < n; ++j) {
    const double *a0 = a + j * lda;
    const double t0 = alpha * x[j];
    const __m128d v0 = _mm_set1_pd(t0);
    int64_t i = 0;
    for (; i + 2 <= m; i += 2)
      _mm_storeu_pd(y + i, _mm_add_pd(_mm_loadu_pd(y + i), _mm_mul_pd(_mm_loadu_pd(a0 + i), v0)));
    for (; i < m; ++i) y[i] = y[i] + a0[i] * t0;
  }
}

// Adds the low lane to the high one; unpackhi moves the high lane down so that it can be read as a
// scalar.
inline double hsum(__m128d v) { return _mm_cvtsd_f64(v) + _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

// y(j) += alpha*dot(A(:,j), x); four columns per pass over x, four rows per step.
void dacc_t(int64_t m, int64_t n, double alpha, const double *a, int64_t lda, const double *x,
            double *y) {
  int64_t j = 0;
  for (; j + 4 <= n; j += 4) {
    const double *a0 = a + j * lda, *a1 = a0 + lda, *a2 = a1 + lda, *a3 = a2 + lda;
    // Each column has two accumulators of two lanes, so its products are split into four partial
    // sums by row index modulo 4: the a vector takes rows 0 and 1, the b vector rows 2 and 3.
    __m128d s0a = _mm_setzero_pd(), s1a = s0a, s2a = s0a, s3a = s0a;
    __m128d s0b = s0a, s1b = s0a, s2b = s0a, s3b = s0a;
    int64_t i = 0;
    for (; i + 4 <= m; i += 4) {
      const __m128d xa = _mm_loadu_pd(x + i), xb = _mm_loadu_pd(x + i + 2);
      s0a = _mm_add_pd(s0a, _mm_mul_pd(_mm_loadu_pd(a0 + i), xa));
      s0b = _mm_add_pd(s0b, _mm_mul_pd(_mm_loadu_pd(a0 + i + 2), xb));
      s1a = _mm_add_pd(s1a, _mm_mul_pd(_mm_loadu_pd(a1 + i), xa));
      s1b = _mm_add_pd(s1b, _mm_mul_pd(_mm_loadu_pd(a1 + i + 2), xb));
      s2a = _mm_add_pd(s2a, _mm_mul_pd(_mm_loadu_pd(a2 + i), xa));
      s2b = _mm_add_pd(s2b, _mm_mul_pd(_mm_loadu_pd(a2 + i + 2), xb));
      s3a = _mm_add_pd(s3a, _mm_mul_pd(_mm_loadu_pd(a3 + i), xa));
      s3b = _mm_add_pd(s3b, _mm_mul_pd(_mm_loadu_pd(a3 + i + 2), xb));
    }
    // The partial sums r0 to r3 combine as (r0 + r2) + (r1 + r3), and the last m mod 4 rows are
    // added afterwards one by one. The rounding can therefore differ from a plain top-to-bottom
    // sum.
    double s0 = hsum(_mm_add_pd(s0a, s0b)), s1 = hsum(_mm_add_pd(s1a, s1b));
    double s2 = hsum(_mm_add_pd(s2a, s2b)), s3 = hsum(_mm_add_pd(s3a, s3b));
    for (; i < m; ++i) {
      s0 += a0[i] * x[i];
      s1 += a1[i] * x[i];
      s2 += a2[i] * x[i];
      s3 += a3[i] * x[i];
    }
    // alpha multiplies the finished sum rather than each product, so it costs one multiplication
    // per column, and y is not touched during the pass over x.
    y[j] += alpha * s0;
    y[j + 1] += alpha * s1;
    y[j + 2] += alpha * s2;
    y[j + 3] += alpha * s3;
  }
  // Leftover columns use the same two accumulators and the same final grouping as above, so the
  // arithmetic for a column does not depend on whether it was handled in a group of four.
  for (; j < n; ++j) {
    const double *a0 = a + j * lda;
    __m128d sa = _mm_setzero_pd(), sb = sa;
    int64_t i = 0;
    for (; i + 4 <= m; i += 4) {
      sa = _mm_add_pd(sa, _mm_mul_pd(_mm_loadu_pd(a0 + i), _mm_loadu_pd(x + i)));
      sb = _mm_add_pd(sb, _mm_mul_pd(_mm_loadu_pd(a0 + i + 2), _mm_loadu_pd(x + i + 2)));
    }
    double s = hsum(_mm_add_pd(sa, sb));
    for (; i < m; ++i) s += a0[i] * x[i];
    y[j] += alpha * s;
  }
}

// ---- Complex kernels --------------------------------------------------------------
// y += alpha*A*x, columns in pairs: t_j = alpha*x(j), terms in increasing column
// order. Plain complex arithmetic: the compiler turns this loop into vector
// code that measured as fast as (at small sizes faster than) the hand-written
// one-value-per-vector form.
void zacc_n(int64_t m, int64_t n, c16 alpha, const c16 *a, int64_t lda, const c16 *x, c16 *y) {
  int64_t j = 0;
  for (; j + 2 <= n; j += 2) {
    const c16 *a0 = a + j * lda, *a1 = a0 + lda;
    const c16 t0 = alpha * x[j], t1 = alpha * x[j + 1];
    // y(i) takes column j before column j + 1, the order that the single-column loop below would
    // give.
    for (int64_t i = 0; i < m; ++i) y[i] = (y[i] + a0[i] * t0) + a1[i] * t1;
  }
  for (; j < n; ++j) {
    const c16 *a0 = a + j * lda;
    const c16 t0 = alpha * x[j];
    for (int64_t i = 0; i < m; ++i) y[i] = y[i] + a0[i] * t0;
  }
}

// ---- Complex kernels (SSE3) -------------------------------------------------------
// y(j) += alpha*s_j, s_j = sum_i op(a(i,j))*x(i) from 0 in increasing i, op the
// identity or the conjugate; four columns per pass over x.
template <bool Conj>
void zacc_t(int64_t m, int64_t n, c16 alpha, const c16 *a, int64_t lda, const c16 *x, c16 *y) {
  using namespace simd;
  // Complex elements are walked as re, im pairs of doubles, so i advances by 2 per row and runs to
  // 2 * m.
  const double *xp = reinterpret_cast<const double *>(x);
  // Unpacks the accumulator (re in the low lane, im in the high one) and applies alpha once to the
  // finished sum.
  auto finish = [&](int64_t j, __m128d acc) {
    c16 s;
    _mm_storeu_pd(&s.re, acc);
    y[j] = y[j] + alpha * s;
  };
  int64_t j = 0;
  for (; j + 4 <= n; j += 4) {
    // The pointers now count doubles, hence the step of 2 * lda: with lda = 5, the next column
    // starts 10 doubles further on.
    const double *a0 = reinterpret_cast<const double *>(a + j * lda), *a1 = a0 + 2 * lda,
                 *a2 = a1 + 2 * lda, *a3 = a2 + 2 * lda;
    __m128d s0 = _mm_setzero_pd(), s1 = s0, s2 = s0, s3 = s0;
    for (int64_t i = 0; i < 2 * m; i += 2) {
      const __m128d xv = _mm_loadu_pd(xp + i);
      // Conjugating a is the same as flipping the sign of both terms that contain a.im, which is
      // done here on the swapped x so that the matrix data needs no extra step. For a = 1+2i and x
      // = 3+4i the plain product is -5+10i, the conjugated one 11-2i.
      const __m128d xs = Conj ? zneg(zswap(xv)) : zswap(xv);
      s0 = _mm_add_pd(s0, zmul_dup(xv, xs, a0 + i));
      s1 = _mm_add_pd(s1, zmul_dup(xv, xs, a1 + i));
      s2 = _mm_add_pd(s2, zmul_dup(xv, xs, a2 + i));
      s3 = _mm_add_pd(s3, zmul_dup(xv, xs, a3 + i));
    }
    finish(j, s0);
    finish(j + 1, s1);
    finish(j + 2, s2);
    finish(j + 3, s3);
  }
  for (; j < n; ++j) {
    const double *a0 = reinterpret_cast<const double *>(a + j * lda);
    __m128d s0 = _mm_setzero_pd();
    for (int64_t i = 0; i < 2 * m; i += 2) {
      const __m128d xv = _mm_loadu_pd(xp + i);
      const __m128d xs = Conj ? zneg(zswap(xv)) : zswap(xv);
      s0 = _mm_add_pd(s0, zmul_dup(xv, xs, a0 + i));
    }
    finish(j, s0);
  }
}

// Single complex, y += alpha*A*x: two rows per vector, four columns per pass,
// an odd last row in scalar form with the same operations.
void cacc_n(int64_t m, int64_t n, c8 alpha, const c8 *a, int64_t lda, const c8 *x, c8 *y) {
  using namespace simd;
  float *yp = reinterpret_cast<float *>(y);
  // Rows covered by whole vectors: m = 5 gives m2 = 4, and row 4 goes through the scalar line
  // after each vector loop.
  const int64_t m2 = m / 2 * 2;
  int64_t j = 0;
  for (; j + 4 <= n; j += 4) {
    const c8 *c0 = a + j * lda, *c1 = c0 + lda, *c2 = c1 + lda, *c3 = c2 + lda;
    const float *a0 = reinterpret_cast<const float *>(c0), *a1 = reinterpret_cast<const float *>(c1),
                *a2 = reinterpret_cast<const float *>(c2), *a3 = reinterpret_cast<const float *>(c3);
    const c8 t0 = alpha * x[j], t1 = alpha * x[j + 1], t2 = alpha * x[j + 2], t3 = alpha * x[j + 3];
    // The real and imaginary parts of each t_j are spread over separate vectors, so one cmul_bcast
    // multiplies two matrix elements by the same t_j.
    const __m128 r0 = _mm_set1_ps(t0.re), i0 = _mm_set1_ps(t0.im), r1 = _mm_set1_ps(t1.re),
                 i1 = _mm_set1_ps(t1.im), r2 = _mm_set1_ps(t2.re), i2 = _mm_set1_ps(t2.im),
                 r3 = _mm_set1_ps(t3.re), i3 = _mm_set1_ps(t3.im);
    // i counts floats, so a step of 4 covers two complex rows and the bound is 2 * m2.
    for (int64_t i = 0; i < 2 * m2; i += 4) {
      __m128 v = _mm_loadu_ps(yp + i);
      v = _mm_add_ps(v, cmul_bcast(_mm_loadu_ps(a0 + i), r0, i0));
      v = _mm_add_ps(v, cmul_bcast(_mm_loadu_ps(a1 + i), r1, i1));
      v = _mm_add_ps(v, cmul_bcast(_mm_loadu_ps(a2 + i), r2, i2));
      v = _mm_add_ps(v, cmul_bcast(_mm_loadu_ps(a3 + i), r3, i3));
      _mm_storeu_ps(yp + i, v);
    }
    if (m2 < m) y[m2] = (((y[m2] + c0[m2] * t0) + c1[m2] * t1) + c2[m2] * t2) + c3[m2] * t3;
  }
  for (; j < n; ++j) {
    const c8 *c0 = a + j * lda;
    const float *a0 = reinterpret_cast<const float *>(c0);
    const c8 t0 = alpha * x[j];
    const __m128 r0 = _mm_set1_ps(t0.re), i0 = _mm_set1_ps(t0.im);
    for (int64_t i = 0; i < 2 * m2; i += 4)
      _mm_storeu_ps(yp + i, _mm_add_ps(_mm_loadu_ps(yp + i), cmul_bcast(_mm_loadu_ps(a0 + i), r0, i0)));
    if (m2 < m) y[m2] = y[m2] + c0[m2] * t0;
  }
}

// Two complex floats at p and q as one vector (p low).
inline __m128 load_pair(const c8 *p, const c8 *q) {
  // Each half-load reads exactly 8 bytes, one complex element, so nothing beyond p or q is touched
  // even at the end of a column. Starting from zeros gives the upper half a defined value until
  // loadh fills it.
  const __m128 lo = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(p));
  return _mm_loadh_pi(lo, reinterpret_cast<const __m64 *>(q));
}

// Single complex, y(j) += alpha*s_j: the sums of two columns share a vector,
// four columns per pass over x.
template <bool Conj>
void cacc_t(int64_t m, int64_t n, c8 alpha, const c8 *a, int64_t lda, const c8 *x, c8 *y) {
  using namespace simd;
  // acc holds the sums of columns j and j + 1, and cnt says how many of them belong in y. With a
  // single last column cnt is 1, because y(j + 1) would lie past the end of the vector.
  auto finish = [&](int64_t j, __m128 acc, int cnt) {
    c8 s[2];
    _mm_storeu_ps(&s[0].re, acc);
    for (int k = 0; k < cnt; ++k) y[j + k] = y[j + k] + alpha * s[k];
  };
  // Prepares x(i) for two columns at once: xv is (re, im, re, im) and xs is (im, re, im, re).
  auto xvecs = [&](int64_t i, __m128 &xv, __m128 &xs) {
    const __m128 v = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(x + i));
    xv = _mm_movelh_ps(v, v);
    xs = _mm_shuffle_ps(xv, xv, _MM_SHUFFLE(2, 3, 0, 1));
    // XOR with -0.0f flips only the sign bits, which negates the swapped x and so conjugates the
    // matrix element in the product.
    if (Conj) xs = _mm_xor_ps(xs, _mm_set1_ps(-0.0f));
  };
  int64_t j = 0;
  for (; j + 4 <= n; j += 4) {
    const c8 *a0 = a + j * lda, *a1 = a0 + lda, *a2 = a1 + lda, *a3 = a2 + lda;
    __m128 s01 = _mm_setzero_ps(), s23 = s01;
    for (int64_t i = 0; i < m; ++i) {
      __m128 xv, xs;
      xvecs(i, xv, xs);
      s01 = _mm_add_ps(s01, cmul_dup(xv, xs, load_pair(a0 + i, a1 + i)));
      s23 = _mm_add_ps(s23, cmul_dup(xv, xs, load_pair(a2 + i, a3 + i)));
    }
    finish(j, s01, 2);
    finish(j + 2, s23, 2);
  }
  // Runs at most once, since fewer than four columns are left: n = 7 is split into 4, then 2, then
  // 1.
  for (; j + 2 <= n; j += 2) {
    const c8 *a0 = a + j * lda, *a1 = a0 + lda;
    __m128 s01 = _mm_setzero_ps();
    for (int64_t i = 0; i < m; ++i) {
      __m128 xv, xs;
      xvecs(i, xv, xs);
      s01 = _mm_add_ps(s01, cmul_dup(xv, xs, load_pair(a0 + i, a1 + i)));
    }
    finish(j, s01, 2);
  }
  if (j < n) {
    const c8 *a0 = a + j * lda;
    __m128 s0 = _mm_setzero_ps();
    for (int64_t i = 0; i < m; ++i) {
      __m128 xv, xs;
      xvecs(i, xv, xs);
      // The same element fills both halves, so both lanes compute the same sum and finish drops
      // the upper one.
      s0 = _mm_add_ps(s0, cmul_dup(xv, xs, load_pair(a0 + i, a0 + i)));
    }
    finish(j, s0, 1);
  }
}

// ---- The internal form ------------------------------------------------------------
// op: 0 none, 1 transpose, 2 conjugate transpose. kern(m, n, alpha, a, lda, x, y).
template <class T, class Kern>
void gemv_walk(int op, int64_t m, int64_t n, T alpha, const T *a, int64_t lda, const T *x, int64_t incx,
               T beta, T *y, int64_t incy, Kern kern) {
  // This comes before the beta pass, so an empty matrix leaves y untouched even when beta is 0 and
  // y has elements.
  if (m == 0 || n == 0) return;
  if (is_zero(alpha) && is_one(beta)) return;
  // op(A) is m x n without transposition and n x m otherwise, so the lengths of x and y trade
  // places.
  const int64_t lenx = op == 0 ? n : m;
  const int64_t leny = op == 0 ? m : n;
  // Must precede the kernels, which only accumulate. With beta 0 it stores zeros without reading
  // y, so old contents such as NaN do not reach the result.
  beta_pass(leny, beta, y, incy);
  // y is already complete as beta*y here, and neither A nor x has been read.
  if (is_zero(alpha)) return;
  // Contiguous vectors go straight to the kernel in one call, with no copying and no blocking.
  if (incx == 1 && incy == 1) {
    kern(m, n, alpha, a, lda, x, y);
    return;
  }
  // For a negative increment the first logical element sits at the far end of the storage: with
  // lenx = 3 and incx = -2 the start is x + 4, and the elements are read at offsets 4, 2, 0.
  const T *xs = x + vstart(lenx, incx);
  T *ys = y + vstart(leny, incy);
  // shortbuf follows the columns of A and longbuf the rows, so their roles swap with op: shortbuf
  // holds x for the plain product and y for the transposed ones. Only the first nb or mb elements
  // are filled and valid in a given step.
  T shortbuf[kColBlock];
  T longbuf[kRowBlock];
  if (n < 1) return;
  if (op == 0) {
    for (int64_t j0 = 0; j0 < n; j0 += kColBlock) {
      // The last block takes what remains: n = 300 gives blocks of 128, 128 and 44.
      const int64_t nb = n - j0 < kColBlock ? n - j0 : kColBlock;
      for (int64_t k = 0; k < nb; ++k) shortbuf[k] = xs[(j0 + k) * incx];
      for (int64_t i0 = 0; i0 < m; i0 += kRowBlock) {
        const int64_t mb = m - i0 < kRowBlock ? m - i0 : kRowBlock;
        // The current y values must be loaded because the kernel adds to them; they already
        // include beta and the earlier column blocks. Column blocks form the outer loop, so each
        // y(i) still receives its terms in increasing column order.
        for (int64_t k = 0; k < mb; ++k) longbuf[k] = ys[(i0 + k) * incy];
        kern(mb, nb, alpha, a + i0 + j0 * lda, lda, shortbuf, longbuf);
        for (int64_t k = 0; k < mb; ++k) ys[(i0 + k) * incy] = longbuf[k];
      }
    }
  } else {
    for (int64_t j0 = 0; j0 < n; j0 += kColBlock) {
      const int64_t nb = n - j0 < kColBlock ? n - j0 : kColBlock;
      // This piece of y stays in the buffer while all row blocks are added to it, and is written
      // back once after the inner loop.
      for (int64_t k = 0; k < nb; ++k) shortbuf[k] = ys[(j0 + k) * incy];
      for (int64_t i0 = 0; i0 < m; i0 += kRowBlock) {
        const int64_t mb = m - i0 < kRowBlock ? m - i0 : kRowBlock;
        for (int64_t k = 0; k < mb; ++k) longbuf[k] = xs[(i0 + k) * incx];
        // Each call adds alpha times a partial dot product. With m = 2500 a column's sum arrives
        // in three parts of 1000, 1000 and 500 rows, so its rounding can differ from the
        // unit-stride path, which sums the column in one go.
        kern(mb, nb, alpha, a + i0 + j0 * lda, lda, longbuf, shortbuf);
      }
      for (int64_t k = 0; k < nb; ++k) ys[(j0 + k) * incy] = shortbuf[k];
    }
  }
}

// Only the first character is read, so the string needs no terminator.
inline bool is_n(const char *t) { return *t == 'N' || *t == 'n'; }
inline bool is_t(const char *t) { return *t == 'T' || *t == 't'; }
// Integer division drops the remainder, so 7 gives 2 * 3 = 6 and counts as odd.
inline bool even(int64_t v) { return v == 2 * (v / 2); }

}  // namespace
}  // namespace nuo::l2

using namespace nuo::l2;

extern "C" {

// The even and odd names forward to the same kernel, so the parity of lda selects a symbol, not a
// different computation. A change to one of a pair must be made to the other to keep their results
// equal.
NUO_L2_DACC(nuo_blas_dgemv_acc_n_even) { dacc_n(*m, *n, *alpha, a, *lda, x, y); }
NUO_L2_DACC(nuo_blas_dgemv_acc_n_odd) { dacc_n(*m, *n, *alpha, a, *lda, x, y); }
NUO_L2_DACC(nuo_blas_dgemv_acc_t_even) { dacc_t(*m, *n, *alpha, a, *lda, x, y); }
NUO_L2_DACC(nuo_blas_dgemv_acc_t_odd) { dacc_t(*m, *n, *alpha, a, *lda, x, y); }

// These casts rely on the public complex types having the same layout as cx, re followed by im.
// They yield pointers to const, so the output y is cast separately.
#define NUO_C(p) reinterpret_cast<const c8 *>(p)
#define NUO_Z(p) reinterpret_cast<const c16 *>(p)
NUO_L2_CACC(nuo_blas_cgemv_acc_n_even) {
  cacc_n(*m, *n, *NUO_C(alpha), NUO_C(a), *lda, NUO_C(x), reinterpret_cast<c8 *>(y));
}
NUO_L2_CACC(nuo_blas_cgemv_acc_n_odd) {
  cacc_n(*m, *n, *NUO_C(alpha), NUO_C(a), *lda, NUO_C(x), reinterpret_cast<c8 *>(y));
}
NUO_L2_CACC(nuo_blas_cgemv_acc_t_even) {
  cacc_t<false>(*m, *n, *NUO_C(alpha), NUO_C(a), *lda, NUO_C(x), reinterpret_cast<c8 *>(y));
}
NUO_L2_CACC(nuo_blas_cgemv_acc_t_odd) {
  cacc_t<false>(*m, *n, *NUO_C(alpha), NUO_C(a), *lda, NUO_C(x), reinterpret_cast<c8 *>(y));
}
// The conjugating forms differ from the transposed ones only in the template argument.
NUO_L2_CACC(nuo_blas_cgemv_acc_c_even) {
  cacc_t<true>(*m, *n, *NUO_C(alpha), NUO_C(a), *lda, NUO_C(x), reinterpret_cast<c8 *>(y));
}
NUO_L2_CACC(nuo_blas_cgemv_acc_c_odd) {
  cacc_t<true>(*m, *n, *NUO_C(alpha), NUO_C(a), *lda, NUO_C(x), reinterpret_cast<c8 *>(y));
}
// Double complex has one kernel per op, with no split by the parity of lda.
NUO_L2_ZACC(nuo_blas_zgemv_kernel_n) {
  zacc_n(*m, *n, *NUO_Z(alpha), NUO_Z(a), *lda, NUO_Z(x), reinterpret_cast<c16 *>(y));
}
NUO_L2_ZACC(nuo_blas_zgemv_kernel_t) {
  zacc_t<false>(*m, *n, *NUO_Z(alpha), NUO_Z(a), *lda, NUO_Z(x), reinterpret_cast<c16 *>(y));
}
NUO_L2_ZACC(nuo_blas_zgemv_kernel_c) {
  zacc_t<true>(*m, *n, *NUO_Z(alpha), NUO_Z(a), *lda, NUO_Z(x), reinterpret_cast<c16 *>(y));
}

void nuo_blas_dgemv_internal(const char *trans, const nuo_int *m, const nuo_int *n, const double *alpha,
                             const double *a, const nuo_int *lda, const double *x, const nuo_int *incx,
                             const double *beta, double *y, const nuo_int *incy, int64_t) {
  // Conjugation changes nothing for real data, so every letter other than N or n, C included,
  // becomes op 1.
  const int op = is_n(trans) ? 0 : 1;
  const bool ev = even(*lda);
  nuo_blas_dgemv_acc_fn fn = op == 0 ? (ev ? nuo_blas_dgemv_acc_n_even : nuo_blas_dgemv_acc_n_odd)
                                     : (ev ? nuo_blas_dgemv_acc_t_even : nuo_blas_dgemv_acc_t_odd);
  // The lambda adapts the by-value call in gemv_walk to the pointer interface of the kernels. The
  // addresses it passes are those of its own parameters, valid only during the call, so a kernel
  // must not keep them.
  gemv_walk<double>(op, *m, *n, *alpha, a, *lda, x, *incx, *beta, y, *incy,
                    [fn](int64_t mm, int64_t nn, double al, const double *aa, int64_t ll, const double *xx,
                         double *yy) { fn(&mm, &nn, &al, aa, &ll, xx, yy); });
}

void nuo_blas_cgemv_internal(const char *trans, const nuo_int *m, const nuo_int *n,
                             const nuo_complex8 *alpha, const nuo_complex8 *a, const nuo_int *lda,
                             const nuo_complex8 *x, const nuo_int *incx, const nuo_complex8 *beta,
                             nuo_complex8 *y, const nuo_int *incy, int64_t) {
  // A letter that is neither N nor T, in either case, falls through to the conjugate transpose
  // without an error.
  const int op = is_n(trans) ? 0 : (is_t(trans) ? 1 : 2);
  const bool ev = even(*lda);
  nuo_blas_cgemv_acc_fn fn =
      op == 0 ? (ev ? nuo_blas_cgemv_acc_n_even : nuo_blas_cgemv_acc_n_odd)
      : op == 1 ? (ev ? nuo_blas_cgemv_acc_t_even : nuo_blas_cgemv_acc_t_odd)
                : (ev ? nuo_blas_cgemv_acc_c_even : nuo_blas_cgemv_acc_c_odd);
  gemv_walk<c8>(op, *m, *n, *NUO_C(alpha), NUO_C(a), *lda, NUO_C(x), *incx, *NUO_C(beta),
                reinterpret_cast<c8 *>(y), *incy,
                [fn](int64_t mm, int64_t nn, c8 al, const c8 *aa, int64_t ll, const c8 *xx, c8 *yy) {
                  // The casts undo those made when entering gemv_walk, because the kernel pointer
                  // is declared with the public complex types.
                  fn(&mm, &nn, reinterpret_cast<const nuo_complex8 *>(&al),
                     reinterpret_cast<const nuo_complex8 *>(aa), &ll,
                     reinterpret_cast<const nuo_complex8 *>(xx), reinterpret_cast<nuo_complex8 *>(yy));
                });
}

void nuo_blas_zgemv_internal(const char *trans, const nuo_int *m, const nuo_int *n,
                             const nuo_complex16 *alpha, const nuo_complex16 *a, const nuo_int *lda,
                             const nuo_complex16 *x, const nuo_int *incx, const nuo_complex16 *beta,
                             nuo_complex16 *y, const nuo_int *incy, int64_t) {
  const int op = is_n(trans) ? 0 : (is_t(trans) ? 1 : 2);
  // op 1 and op 2 share one path through gemv_walk, which only tests for op 0, so conjugation
  // depends entirely on the kernel chosen here.
  nuo_blas_zgemv_acc_fn fn =
      op == 0 ? nuo_blas_zgemv_kernel_n : (op == 1 ? nuo_blas_zgemv_kernel_t : nuo_blas_zgemv_kernel_c);
  gemv_walk<c16>(op, *m, *n, *NUO_Z(alpha), NUO_Z(a), *lda, NUO_Z(x), *incx, *NUO_Z(beta),
                 reinterpret_cast<c16 *>(y), *incy,
                 [fn](int64_t mm, int64_t nn, c16 al, const c16 *aa, int64_t ll, const c16 *xx, c16 *yy) {
                   fn(&mm, &nn, reinterpret_cast<const nuo_complex16 *>(&al),
                      reinterpret_cast<const nuo_complex16 *>(aa), &ll,
                      reinterpret_cast<const nuo_complex16 *>(xx), reinterpret_cast<nuo_complex16 *>(yy));
                 });
}

}  // extern "C"
