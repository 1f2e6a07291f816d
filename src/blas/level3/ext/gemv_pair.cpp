// Two-vector matrix-vector products: y1 := alpha*A*x1 + beta*y1 and
// y2 := alpha*op(A)*x2 + beta*y2 (A^T in the real precisions, A^H in the
// complex ones) with one general matrix A.
//
// Ways a call can take:
//   1. m == 0 or n == 0: nothing written.
//   2. alpha == 0 and beta == 1: nothing written.
//   3. Beta stage on y1 (m elements) and y2 (n): beta 1 nothing, beta 0 zeros
//      stored without reading, otherwise scaled.
//   4. alpha == 0: done.
//   5. Real, all increments 1: the product kernel streams A once, four columns
//      at a time; every loaded element feeds y1 and the partial sums of y2.
//      The partial sums hold one vector of P lanes (P = 2 double, 4 single),
//      row i going to lane i mod P and a row taken alone to lane 0; the double
//      kernel is chosen by m (unroll 2, 16, 24 rows) with identical bits.
//   6. Otherwise column by column through the level-1 axpy and dot.
//   Single complex with n < 200 runs the fused kernel for every increment.
#include <emmintrin.h>

#include <type_traits>

#include "blas/level1/level1.h"
#include "blas/level3/ext/ext.h"
#include "common/export.h"

namespace {

// Computes two products with one matrix A, in a single pass over A where a fused kernel can run
// and otherwise with an axpy and a dot for each column. The exported entry points near the end
// take their arguments by pointer and pass them to real_pair, complex_columns or the single
// complex kernel. Beta must be applied to y1 and y2 before a product starts, because from then on
// the code only adds to them. For y1, alpha is folded into the x1 element; for y2, the column sum
// is finished first and then multiplied by alpha. Nothing is kept between calls.
template <class R>
struct Vec;
template <>
struct Vec<double> {
  using V = __m128d;
  // P is both the lane count and the row step, so an unroll length has to be a multiple of it.
  static constexpr int P = 2;
  // Unaligned access, because a column start depends on lda and need not fall on a 16-byte
  // boundary.
  static V load(const double *p) { return _mm_loadu_pd(p); }
  static void store(double *p, V v) { _mm_storeu_pd(p, v); }
  static V set1(double x) { return _mm_set1_pd(x); }
  static V zero() { return _mm_setzero_pd(); }
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  static double lanes(V v) {
    // _mm_store_pd needs a 16-byte aligned target, hence the alignas.
    alignas(16) double l[2];
    _mm_store_pd(l, v);
    return l[0] + l[1];
  }
  // _mm_add_sd takes the upper lane from its first operand, so v must come first or lane 1 of the
  // sum would be lost.
  static V add_lane0(V v, double x) { return _mm_add_sd(v, _mm_set_sd(x)); }
};
template <>
struct Vec<float> {
  using V = __m128;
  static constexpr int P = 4;
  static V load(const float *p) { return _mm_loadu_ps(p); }
  static void store(float *p, V v) { _mm_storeu_ps(p, v); }
  static V set1(float x) { return _mm_set1_ps(x); }
  static V zero() { return _mm_setzero_ps(); }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  static float lanes(V v) {
    alignas(16) float l[4];
    _mm_store_ps(l, v);
    // The grouping fixes the rounding: adding the lanes from left to right could change the last
    // bits of y2.
    return (l[0] + l[1]) + (l[2] + l[3]);
  }
  // Lanes 1 to 3 pass through unchanged from v, the first operand.
  static V add_lane0(V v, float x) { return _mm_add_ss(v, _mm_set_ss(x)); }
};

// One block of W columns (W = 4 or 1) over all rows: y1 gets the column
// products in column order, s[c] the products with x2 by the lane rule.
template <class R, int W, int Unroll>
__attribute__((always_inline)) inline void pair_block(int64_t m, const R *const *colp, const R *t,
                                                      const R *x2, R *y1, typename Vec<R>::V *sp) {
  using X = Vec<R>;
  using V = typename X::V;
  constexpr int P = X::P;
  // Everything the row loop touches in locals, so that the fully unrolled
  // column loops keep it in registers.
  V tv[W], s[W];
  const R *col[W];
#pragma GCC unroll 4
  for (int c = 0; c < W; ++c) {
    tv[c] = X::set1(t[c]);
    // The sums continue from what the caller holds in sp and go back there at the end, so the
    // caller must zero them for a new column.
    s[c] = sp[c];
    col[c] = colp[c];
  }
  // Handles P rows at once. y1 is loaded and stored once for all W columns, and each loaded piece
  // of A serves both products. The additions to yv run in column order, which the single-row loop
  // below repeats, so a row of y1 is summed in the same order on either path.
  auto step = [&](int64_t i) __attribute__((always_inline)) {
    const V xv = X::load(x2 + i);
    V yv = X::load(y1 + i);
#pragma GCC unroll 4
    for (int c = 0; c < W; ++c) {
      const V av = X::load(col[c] + i);
      yv = X::add(yv, X::mul(tv[c], av));
      s[c] = X::add(s[c], X::mul(av, xv));
    }
    X::store(y1 + i, yv);
  };
  int64_t i = 0;
  // With Unroll 0 this loop must not exist at all: i would never advance and the condition would
  // stay true.
  if constexpr (Unroll > 0) {
    // Example for double with Unroll 16 and m = 53: three rounds cover rows 0 to 47, the next loop
    // takes rows 48 to 51 in pairs, and row 52 is done alone.
    for (; i + Unroll <= m; i += Unroll) {
#pragma GCC unroll 18
      // Makes Unroll / P steps, for example 24 / 2 = 12 in double or 36 / 4 = 9 in single.
      for (int u = 0; u < Unroll; u += P) step(i + u);
    }
  }
  for (; i + P <= m; i += P) step(i);
  // At most P - 1 rows remain. They all go to lane 0: in single precision with m = 7, rows 4, 5
  // and 6 do, not lanes 0, 1 and 2.
  for (; i < m; ++i) {
    R y = y1[i];
#pragma GCC unroll 4
    for (int c = 0; c < W; ++c) {
      y = y + t[c] * col[c][i];
      s[c] = X::add_lane0(s[c], col[c][i] * x2[i]);
    }
    y1[i] = y;
  }
#pragma GCC unroll 4
  for (int c = 0; c < W; ++c) sp[c] = s[c];
}

// Adds both products to y1 and y2, with beta already applied by the caller and all vectors
// contiguous. Columns go in fours and then singly: n = 10 gives blocks at 0 and 4, then columns 8
// and 9 alone.
template <class R, int Unroll>
void pair_kernel(const nuo_int *pm, const nuo_int *pn, const R *palpha, const R *a,
                 const nuo_int *plda, const R *x1, const R *x2, R *y1, R *y2) {
  using X = Vec<R>;
  const int64_t m = *pm, n = *pn, lda = *plda;
  const R alpha = *palpha;
  int64_t j = 0;
  for (; j + 4 <= n; j += 4) {
    const R *col[4];
    R t[4];
    typename X::V s[4];
    for (int c = 0; c < 4; ++c) {
      // Storage is by columns, with lda counted in elements. The index is computed in 64 bits.
      col[c] = a + (j + c) * lda;
      t[c] = alpha * x1[j + c];
      s[c] = X::zero();
    }
    pair_block<R, 4, Unroll>(m, col, t, x2, y1, s);
    // y2 is touched once per column, after all m rows are summed: the lanes are joined first and
    // the result is then scaled.
    for (int c = 0; c < 4; ++c) y2[j + c] = y2[j + c] + alpha * X::lanes(s[c]);
  }
  for (; j < n; ++j) {
    const R *col[1] = {a + j * lda};
    R t[1] = {alpha * x1[j]};
    typename X::V s[1] = {X::zero()};
    pair_block<R, 1, Unroll>(m, col, t, x2, y1, s);
    y2[j] = y2[j] + alpha * X::lanes(s[0]);
  }
}

// Start of a vector of length len with increment inc (negative: from its far end).
inline int64_t start(int64_t len, int64_t inc) { return inc < 0 ? (1 - len) * inc : 0; }

// Binds real_pair to the double precision routines. In axpy and dot the first vector is a column
// of A, so its increment is fixed at 1.
struct RealD {
  using R = double;
  static void scal(int64_t n, R a, R *x, int64_t inc) { nuo_l1_dscal(n, a, x, inc); }
  static void axpy(int64_t n, R a, const R *x, R *y, int64_t inc) {
    nuo_l1_daxpy(n, a, x, 1, y, inc);
  }
  static R dot(int64_t n, const R *x, const R *y, int64_t inc) { return nuo_l1_ddot(n, x, 1, y, inc); }
  static void kernel(const nuo_int *m, const nuo_int *n, const R *alpha, const R *a,
                     const nuo_int *lda, const R *x1, const R *x2, R *y1, R *y2) {
    // m = 49 takes the small kernel, 50 to 109 the medium one, 110 and up the large one. At these
    // limits the medium kernel gets at least three unrolled rounds and the large one at least
    // four.
    if (*m < 50)
      nuo_blas_dgemv_pair_kernel_small(m, n, alpha, a, lda, x1, x2, y1, y2);
    else if (*m < 110)
      nuo_blas_dgemv_pair_kernel_medium(m, n, alpha, a, lda, x1, x2, y1, y2);
    else
      nuo_blas_dgemv_pair_kernel_large(m, n, alpha, a, lda, x1, x2, y1, y2);
  }
};
// Single precision counterpart of RealD, with one kernel for every m.
struct RealS {
  using R = float;
  static void scal(int64_t n, R a, R *x, int64_t inc) { nuo_l1_sscal(n, a, x, inc); }
  static void axpy(int64_t n, R a, const R *x, R *y, int64_t inc) {
    nuo_l1_saxpy(n, a, x, 1, y, inc);
  }
  static R dot(int64_t n, const R *x, const R *y, int64_t inc) { return nuo_l1_sdot(n, x, 1, y, inc); }
  static void kernel(const nuo_int *m, const nuo_int *n, const R *alpha, const R *a,
                     const nuo_int *lda, const R *x1, const R *x2, R *y1, R *y2) {
    nuo_blas_sgemv_pair_kernel(m, n, alpha, a, lda, x1, x2, y1, y2);
  }
};

// Here x1 and y2 have n elements, x2 and y1 have m. The steps must stay in this order: quick
// returns, beta stage, the test for alpha 0, then the product.
template <class F, class R = typename F::R>
void real_pair(const nuo_int *pm, const nuo_int *pn, const R *palpha, const R *a,
               const nuo_int *plda, const R *x1, const nuo_int *pincx1, const R *x2,
               const nuo_int *pincx2, const R *pbeta, R *y1, const nuo_int *pincy1, R *y2,
               const nuo_int *pincy2) {
  const int64_t m = *pm, n = *pn;
  if (m == 0 || n == 0) return;
  const R alpha = *palpha, beta = *pbeta;
  const int64_t incx1 = *pincx1, incx2 = *pincx2, incy1 = *pincy1, incy2 = *pincy2;
  if (alpha == 0 && beta == 1) return;
  // Zeros are stored instead of multiplying by 0, since a NaN or infinity in the old y would
  // otherwise survive as NaN.
  if (beta == 0) {
    for (int64_t i = 0, p = start(m, incy1); i < m; ++i, p += incy1) y1[p] = 0;
    for (int64_t i = 0, p = start(n, incy2); i < n; ++i, p += incy2) y2[p] = 0;
  } else if (beta != 1) {
    F::scal(m, beta, y1, incy1);
    F::scal(n, beta, y2, incy2);
  }
  // The beta stage alone gives the result, so A, x1 and x2 are not read.
  if (alpha == 0) return;
  // The kernels index every vector directly from its base, so all four increments must be exactly
  // 1; even -1 goes to the column loop.
  if (incx1 == 1 && incx2 == 1 && incy1 == 1 && incy2 == 1) {
    F::kernel(pm, pn, palpha, a, plda, x1, x2, y1, y2);
    return;
  }
  const int64_t lda = *plda;
  // With n = 4 and incy2 = -2, py starts at (1 - 4) * -2 = 6 and then visits 4, 2 and 0.
  int64_t px = start(n, incx1), py = start(n, incy2);
  for (int64_t j = 0; j < n; ++j, px += incx1, py += incy2) {
    const R *col = a + j * lda;
    // y1 and x2 are handed down as the caller's base pointers with signed increments; only x1 and
    // y2, which this loop indexes itself, need start().
    F::axpy(m, alpha * x1[px], col, y1, incy1);
    const R d = F::dot(m, col, x2, incx2);
    y2[py] = y2[py] + alpha * d;
  }
}

// ---- Complex ----------------------------------------------------------------
template <class R>
struct Cx {
  // Pointers to the public complex types are cast to this struct, so it must stay two values of R,
  // real part first, with nothing added.
  R re, im;
};
// The plain four-product formula, with no special treatment of infinities or NaN. Example: (1 +
// 2i)(3 + 4i) = (3 - 8) + (4 + 6)i = -5 + 10i.
template <class R>
inline Cx<R> cmul(Cx<R> a, Cx<R> b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
template <class R>
inline Cx<R> cadd(Cx<R> a, Cx<R> b) {
  return {a.re + b.re, a.im + b.im};
}
// Applied to the elements of A in the y2 sums, which is what makes that product use A^H.
template <class R>
inline Cx<R> conj(Cx<R> a) {
  return {a.re, -a.im};
}
// A negative zero counts as zero; a NaN in either part does not.
template <class R>
inline bool is_zero(Cx<R> a) {
  return a.re == 0 && a.im == 0;
}
template <class R>
inline bool is_one(Cx<R> a) {
  return a.re == 1 && a.im == 0;
}

// Beta stage of a complex vector: zero stores, otherwise element by element
// (an increment of 0 scales the one element once per element of the vector).
template <class R>
void cbeta(int64_t len, Cx<R> beta, Cx<R> *y, int64_t inc) {
  // For beta 1 the elements are not even rewritten.
  if (is_one(beta)) return;
  // With len = 3 and inc = -1 the walk starts at 2 and ends at 0.
  const int64_t p0 = start(len, inc);
  if (is_zero(beta)) {
    for (int64_t i = 0, p = p0; i < len; ++i, p += inc) y[p] = {0, 0};
  } else {
    for (int64_t i = 0, p = p0; i < len; ++i, p += inc) y[p] = cmul(beta, y[p]);
  }
}

using C8 = Cx<float>;
using C16 = Cx<double>;

// The fused single-complex kernel body once the beta stage is done. Column
// blocks of W; rows in pairs (lanes 0 and 1), a row alone into lane 0.
template <int W>
void c_block_contig(int64_t m, const C8 *const *col, const C8 *t, const C8 *x2, C8 *y1,
                    C8 (*s)[2]) {
  int64_t i = 0;
  // Even rows go to lane 0 and odd rows to lane 1. With m = 5, rows 0 and 2 and the leftover row 4
  // share lane 0, while rows 1 and 3 share lane 1.
  for (; i + 2 <= m; i += 2)
    for (int r = 0; r < 2; ++r) {
      C8 y = y1[i + r];
      for (int c = 0; c < W; ++c) {
        y = cadd(y, cmul(t[c], col[c][i + r]));
        // Adds to what s already holds, so the caller must clear both lanes first.
        s[c][r] = cadd(s[c][r], cmul(conj(col[c][i + r]), x2[i + r]));
      }
      y1[i + r] = y;
    }
  for (; i < m; ++i) {
    C8 y = y1[i];
    for (int c = 0; c < W; ++c) {
      y = cadd(y, cmul(t[c], col[c][i]));
      s[c][0] = cadd(s[c][0], cmul(conj(col[c][i]), x2[i]));
    }
    y1[i] = y;
  }
}

// Takes columns in fours, then at most one pair, then at most one alone: n = 7 gives 0 to 3, 4 and
// 5, then 6. Beta must already be applied and all increments must be 1.
void c_kernel_contig(int64_t m, int64_t n, C8 alpha, const C8 *a, int64_t lda, const C8 *x1,
                     const C8 *x2, C8 *y1, C8 *y2) {
  int64_t j = 0;
  // The tag argument carries W as a compile-time constant, needed for the array sizes and the
  // template call. The lambda captures j by reference and advances it itself, which is what ends
  // the while loop below.
  auto block = [&](auto wtag) {
    constexpr int W = decltype(wtag)::value;
    const C8 *col[W];
    C8 t[W];
    C8 s[W][2];
    for (int c = 0; c < W; ++c) {
      col[c] = a + (j + c) * lda;
      t[c] = cmul(alpha, x1[j + c]);
      s[c][0] = s[c][1] = {0, 0};
    }
    c_block_contig<W>(m, col, t, x2, y1, s);
    for (int c = 0; c < W; ++c) y2[j + c] = cadd(y2[j + c], cmul(alpha, cadd(s[c][0], s[c][1])));
    j += W;
  };
  while (j + 4 <= n) block(std::integral_constant<int, 4>());
  // After the fours at most three columns are left, so a single test is enough.
  if (j + 2 <= n) block(std::integral_constant<int, 2>());
  if (j < n) {
    // The last single column: rows four at a time into one two-lane sum.
    const C8 *col = a + j * lda;
    const C8 t = cmul(alpha, x1[j]);
    C8 s[2] = {{0, 0}, {0, 0}};
    int64_t i = 0;
    for (; i + 4 <= m; i += 4)
      for (int r = 0; r < 4; ++r) {
        y1[i + r] = cadd(y1[i + r], cmul(t, col[i + r]));
        // i is a multiple of 4 here, so r & 1 is the parity of the row.
        s[r & 1] = cadd(s[r & 1], cmul(conj(col[i + r]), x2[i + r]));
      }
    // Up to three rows remain and all go to lane 0. With m = 7 that includes row 5, which
    // c_block_contig would put in lane 1, so the last bits of a y2 element can depend on whether
    // its column ran alone or in a block.
    for (; i < m; ++i) {
      y1[i] = cadd(y1[i], cmul(t, col[i]));
      s[0] = cadd(s[0], cmul(conj(col[i]), x2[i]));
    }
    y2[j] = cadd(y2[j], cmul(alpha, cadd(s[0], s[1])));
  }
}

// Same products for any increments, two columns at a time. Each column has one running sum instead
// of two lanes, so y2 can differ from the contiguous kernel in the last bits.
void c_kernel_strided(int64_t m, int64_t n, C8 alpha, const C8 *a, int64_t lda, const C8 *x1,
                      int64_t incx1, const C8 *x2, int64_t incx2, C8 *y1, int64_t incy1, C8 *y2,
                      int64_t incy2) {
  const int64_t bx1 = start(n, incx1), bx2 = start(m, incx2);
  const int64_t by1 = start(m, incy1), by2 = start(n, incy2);
  // The accessors map a logical index to storage, with the base already shifted for a negative
  // increment. Y1 and Y2 return references, so they serve for both reading and writing.
  auto X1 = [&](int64_t j) -> const C8 & { return x1[bx1 + j * incx1]; };
  auto X2 = [&](int64_t i) -> const C8 & { return x2[bx2 + i * incx2]; };
  auto Y1 = [&](int64_t i) -> C8 & { return y1[by1 + i * incy1]; };
  auto Y2 = [&](int64_t j) -> C8 & { return y2[by2 + j * incy2]; };
  int64_t j = 0;
  for (; j + 2 <= n; j += 2) {
    const C8 *c0 = a + j * lda, *c1 = a + (j + 1) * lda;
    const C8 t0 = cmul(alpha, X1(j)), t1 = cmul(alpha, X1(j + 1));
    C8 s0 = {0, 0}, s1 = {0, 0};
    for (int64_t i = 0; i < m; ++i) {
      // Column j is added before column j + 1, the same order as in the contiguous kernel. Y1(i)
      // is reread for each row, so with incy1 = 0 all rows add up in the one element.
      Y1(i) = cadd(cadd(Y1(i), cmul(t0, c0[i])), cmul(t1, c1[i]));
      s0 = cadd(s0, cmul(conj(c0[i]), X2(i)));
      s1 = cadd(s1, cmul(conj(c1[i]), X2(i)));
    }
    Y2(j) = cadd(Y2(j), cmul(alpha, s0));
    // Must stay a separate update after the one above: with incy2 = 0 both name the same element,
    // and this one has to read the sum just stored.
    Y2(j + 1) = cadd(Y2(j + 1), cmul(alpha, s1));
  }
  if (j < n) {
    const C8 *c0 = a + j * lda;
    const C8 t0 = cmul(alpha, X1(j));
    C8 s = {0, 0};
    for (int64_t i = 0; i < m; ++i) {
      Y1(i) = cadd(Y1(i), cmul(t0, c0[i]));
      s = cadd(s, cmul(conj(c0[i]), X2(i)));
    }
    Y2(j) = cadd(Y2(j), cmul(alpha, s));
  }
}

// Binds complex_columns to the single complex level-1 routines, casting between Cx and the public
// type. As in RealD, a column of A is the first vector and has increment 1.
struct CplxC {
  using R = float;
  using T = nuo_complex8;
  static void scal(int64_t n, Cx<R> a, Cx<R> *x, int64_t inc) {
    nuo_l1_cscal(n, T{a.re, a.im}, reinterpret_cast<T *>(x), inc);
  }
  static void axpy(int64_t n, Cx<R> a, const Cx<R> *x, Cx<R> *y, int64_t inc) {
    nuo_l1_caxpy(n, T{a.re, a.im}, reinterpret_cast<const T *>(x), 1, reinterpret_cast<T *>(y), inc);
  }
  // dotc conjugates its first vector, so the column of A must be passed first to give the A^H
  // product.
  static Cx<R> dotc(int64_t n, const Cx<R> *x, const Cx<R> *y, int64_t inc) {
    const T d = nuo_l1_cdotc(n, reinterpret_cast<const T *>(x), 1, reinterpret_cast<const T *>(y), inc);
    return {d.real, d.imag};
  }
};
// Double complex counterpart of CplxC.
struct CplxZ {
  using R = double;
  using T = nuo_complex16;
  static void scal(int64_t n, Cx<R> a, Cx<R> *x, int64_t inc) {
    nuo_l1_zscal(n, T{a.re, a.im}, reinterpret_cast<T *>(x), inc);
  }
  static void axpy(int64_t n, Cx<R> a, const Cx<R> *x, Cx<R> *y, int64_t inc) {
    nuo_l1_zaxpy(n, T{a.re, a.im}, reinterpret_cast<const T *>(x), 1, reinterpret_cast<T *>(y), inc);
  }
  static Cx<R> dotc(int64_t n, const Cx<R> *x, const Cx<R> *y, int64_t inc) {
    const T d = nuo_l1_zdotc(n, reinterpret_cast<const T *>(x), 1, reinterpret_cast<const T *>(y), inc);
    return {d.real, d.imag};
  }
};

// Column loop of the complex products (double always, single from 200 columns).
template <class F, class R = typename F::R>
void complex_columns(int64_t m, int64_t n, Cx<R> alpha, const Cx<R> *a, int64_t lda,
                     const Cx<R> *x1, int64_t incx1, const Cx<R> *x2, int64_t incx2,
                     Cx<R> beta, Cx<R> *y1, int64_t incy1, Cx<R> *y2, int64_t incy2) {
  // Zeros are written here and not left to F::scal, so old NaN values in y cannot reach the
  // result.
  if (is_zero(beta)) {
    for (int64_t i = 0, p = start(m, incy1); i < m; ++i, p += incy1) y1[p] = {0, 0};
    for (int64_t i = 0, p = start(n, incy2); i < n; ++i, p += incy2) y2[p] = {0, 0};
  } else if (!is_one(beta)) {
    F::scal(m, beta, y1, incy1);
    F::scal(n, beta, y2, incy2);
  }
  // Still needed after the callers' quick return, which catches alpha 0 only together with beta 1.
  if (is_zero(alpha)) return;
  int64_t px = start(n, incx1), py = start(n, incy2);
  for (int64_t j = 0; j < n; ++j, px += incx1, py += incy2) {
    const Cx<R> *col = a + j * lda;
    F::axpy(m, cmul(alpha, x1[px]), col, y1, incy1);
    const Cx<R> d = F::dotc(m, col, x2, incx2);
    // y2 is read afresh for each column, so an increment of 0 gathers all n contributions in one
    // element.
    y2[py] = cadd(y2[py], cmul(alpha, d));
  }
}

// R appears only in the return type and cannot be deduced, so calls name both template arguments.
// The cast makes no copy: writes through the result land in the caller's array.
template <class T, class R>
const Cx<R> *cx(const T *p) {
  return reinterpret_cast<const Cx<R> *>(p);
}
template <class T, class R>
Cx<R> *cx(T *p) {
  return reinterpret_cast<Cx<R> *>(p);
}

}  // namespace

extern "C" {

// Gives each pair_kernel instance a plain C name, which the kernel functions of RealD and RealS
// call. These functions take no beta and no increments, so a caller must finish the beta stage
// first and pass contiguous vectors.
#define NUO_PAIR_KERNEL_DEF(name, R, U)                                                    \
  void name(const nuo_int *m, const nuo_int *n, const R *alpha, const R *a,               \
            const nuo_int *lda, const R *x1, const R *x2, R *y1, R *y2) {                 \
    pair_kernel<R, U>(m, n, alpha, a, lda, x1, x2, y1, y2);                               \
  }
// The last argument is the unroll length in rows; 0 leaves only the loop over single vectors and
// the single rows.
NUO_PAIR_KERNEL_DEF(nuo_blas_dgemv_pair_kernel_small, double, 0)
NUO_PAIR_KERNEL_DEF(nuo_blas_dgemv_pair_kernel_medium, double, 16)
NUO_PAIR_KERNEL_DEF(nuo_blas_dgemv_pair_kernel_large, double, 24)
NUO_PAIR_KERNEL_DEF(nuo_blas_sgemv_pair_kernel, float, 36)
#undef NUO_PAIR_KERNEL_DEF

void nuo_blas_cgemv_pair_kernel(const nuo_int *pm, const nuo_int *pn, const nuo_complex8 *palpha,
                                const nuo_complex8 *pa, const nuo_int *plda,
                                const nuo_complex8 *px1, const nuo_int *incx1,
                                const nuo_complex8 *px2, const nuo_int *incx2,
                                const nuo_complex8 *pbeta, nuo_complex8 *py1,
                                const nuo_int *incy1, nuo_complex8 *py2, const nuo_int *incy2) {
  // Unlike the real kernels, this one is a complete call: it makes the quick returns and applies
  // beta itself, so a caller must not scale y1 or y2 beforehand.
  const int64_t m = *pm, n = *pn;
  if (m == 0 || n == 0) return;
  const C8 alpha = *cx<nuo_complex8, float>(palpha), beta = *cx<nuo_complex8, float>(pbeta);
  if (is_zero(alpha) && is_one(beta)) return;
  C8 *y1 = cx<nuo_complex8, float>(py1), *y2 = cx<nuo_complex8, float>(py2);
  cbeta(m, beta, y1, *incy1);
  cbeta(n, beta, y2, *incy2);
  if (is_zero(alpha)) return;
  const C8 *a = cx<nuo_complex8, float>(pa), *x1 = cx<nuo_complex8, float>(px1),
           *x2 = cx<nuo_complex8, float>(px2);
  if (*incx1 == 1 && *incx2 == 1 && *incy1 == 1 && *incy2 == 1)
    c_kernel_contig(m, n, alpha, a, *plda, x1, x2, y1, y2);
  else
    c_kernel_strided(m, n, alpha, a, *plda, x1, *incx1, x2, *incx2, y1, *incy1, y2, *incy2);
}

// The entry points below share this parameter list and use its names in their bodies, so renaming
// a parameter here means changing all four.
#define NUO_PAIR_ARGS(T)                                                                   \
  const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,     \
      const T *x1, const nuo_int *incx1, const T *x2, const nuo_int *incx2, const T *beta, \
      T *y1, const nuo_int *incy1, T *y2, const nuo_int *incy2

NUO_API void nuo_blas_dgemv_pair(NUO_PAIR_ARGS(double)) {
  real_pair<RealD>(m, n, alpha, a, lda, x1, incx1, x2, incx2, beta, y1, incy1, y2, incy2);
}
NUO_FORTRAN_ALIAS(nuo_blas_dgemv_pair);
NUO_API void nuo_blas_sgemv_pair(NUO_PAIR_ARGS(float)) {
  real_pair<RealS>(m, n, alpha, a, lda, x1, incx1, x2, incx2, beta, y1, incy1, y2, incy2);
}
NUO_FORTRAN_ALIAS(nuo_blas_sgemv_pair);

NUO_API void nuo_blas_cgemv_pair(NUO_PAIR_ARGS(nuo_complex8)) {
  if (*m == 0 || *n == 0) return;
  const C8 al = *cx<nuo_complex8, float>(alpha), be = *cx<nuo_complex8, float>(beta);
  if (is_zero(al) && is_one(be)) return;
  // n = 199 still goes to the kernel and n = 200 to the column loop. beta is passed on unapplied,
  // since each path runs its own beta stage and scaling here would apply it twice.
  if (*n < 200) {
    nuo_blas_cgemv_pair_kernel(m, n, alpha, a, lda, x1, incx1, x2, incx2, beta, y1, incy1, y2,
                               incy2);
    return;
  }
  complex_columns<CplxC>(*m, *n, al, cx<nuo_complex8, float>(a), *lda,
                         cx<nuo_complex8, float>(x1), *incx1, cx<nuo_complex8, float>(x2),
                         *incx2, be, cx<nuo_complex8, float>(y1), *incy1,
                         cx<nuo_complex8, float>(y2), *incy2);
}
NUO_FORTRAN_ALIAS(nuo_blas_cgemv_pair);

// Double complex has no fused kernel here: every n goes through the column loop.
NUO_API void nuo_blas_zgemv_pair(NUO_PAIR_ARGS(nuo_complex16)) {
  if (*m == 0 || *n == 0) return;
  const C16 al = *cx<nuo_complex16, double>(alpha), be = *cx<nuo_complex16, double>(beta);
  if (is_zero(al) && is_one(be)) return;
  complex_columns<CplxZ>(*m, *n, al, cx<nuo_complex16, double>(a), *lda,
                         cx<nuo_complex16, double>(x1), *incx1, cx<nuo_complex16, double>(x2),
                         *incx2, be, cx<nuo_complex16, double>(y1), *incy1,
                         cx<nuo_complex16, double>(y2), *incy2);
}
NUO_FORTRAN_ALIAS(nuo_blas_zgemv_pair);
#undef NUO_PAIR_ARGS

}  // extern "C"
