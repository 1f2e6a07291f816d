// Diagonal-block kernels of the triangular multiply: x := op(T)*x in place for
// one small triangle T, with the order of every addition fixed so results are
// reproducible bit for bit. Columns go in groups of four (each pass over the
// rows outside a group applies four columns, or feeds four dot products) plus
// up to three single columns at the short end of the triangle.
#include <emmintrin.h>
#include <xmmintrin.h>

#include <cstdint>

#include "blas/level2/l2_cx_simd.h"
#include "blas/level2/tri_common.h"
#include "blas/level2/triangular.h"

namespace {

using nuo::tri::cx;
using nuo::tri::first_offset;
using nuo::tri::letter_is;
using nuo::tri::opel;

// ============================ real kernels ==========================================

// x[i] := (((x[i] + c0[i]*v0) + c1[i]*v1) + c2[i]*v2) + c3[i]*v3 for i in [lo, hi),
// unit stride; the column order is the caller's. Every element takes the same
// operations in the same order whatever the vector width.
inline void rows4(double *x, const double *c0, const double *c1, const double *c2, const double *c3, double v0,
                  double v1, double v2, double v3, int64_t lo, int64_t hi) {
  // Each multiplier is copied to both lanes once, before the loops.
  const __m128d w0 = _mm_set1_pd(v0), w1 = _mm_set1_pd(v1), w2 = _mm_set1_pd(v2), w3 = _mm_set1_pd(v3);
  int64_t i = lo;
  // Updates rows k and k+1. The products are added one by one, column c0 first, in the order of
  // the scalar tail, so a row gets the same rounding steps whichever loop reaches it. Loads and
  // stores are unaligned, so lo may be any row.
  auto step = [&](int64_t k) {
    __m128d t = _mm_loadu_pd(x + k);
    t = _mm_add_pd(t, _mm_mul_pd(_mm_loadu_pd(c0 + k), w0));
    t = _mm_add_pd(t, _mm_mul_pd(_mm_loadu_pd(c1 + k), w1));
    t = _mm_add_pd(t, _mm_mul_pd(_mm_loadu_pd(c2 + k), w2));
    t = _mm_add_pd(t, _mm_mul_pd(_mm_loadu_pd(c3 + k), w3));
    _mm_storeu_pd(x + k, t);
  };
  // With lo = 0 and hi = 11, this loop takes rows 0..7, the next one rows 8..9 and the scalar loop
  // row 10. An empty range skips all three.
  for (; i + 8 <= hi; i += 8) {
    step(i);
    step(i + 2);
    step(i + 4);
    step(i + 6);
  }
  for (; i + 2 <= hi; i += 2) step(i);
  for (; i < hi; ++i) x[i] = (((x[i] + c0[i] * v0) + c1[i] * v1) + c2[i] * v2) + c3[i] * v3;
}
// Single-precision form with four rows per vector. A range of 15 rows runs as one pass of eight,
// one step of four and three scalar rows.
inline void rows4(float *x, const float *c0, const float *c1, const float *c2, const float *c3, float v0, float v1,
                  float v2, float v3, int64_t lo, int64_t hi) {
  const __m128 w0 = _mm_set1_ps(v0), w1 = _mm_set1_ps(v1), w2 = _mm_set1_ps(v2), w3 = _mm_set1_ps(v3);
  int64_t i = lo;
  auto step = [&](int64_t k) {
    __m128 t = _mm_loadu_ps(x + k);
    t = _mm_add_ps(t, _mm_mul_ps(_mm_loadu_ps(c0 + k), w0));
    t = _mm_add_ps(t, _mm_mul_ps(_mm_loadu_ps(c1 + k), w1));
    t = _mm_add_ps(t, _mm_mul_ps(_mm_loadu_ps(c2 + k), w2));
    t = _mm_add_ps(t, _mm_mul_ps(_mm_loadu_ps(c3 + k), w3));
    _mm_storeu_ps(x + k, t);
  };
  for (; i + 8 <= hi; i += 8) {
    step(i);
    step(i + 4);
  }
  for (; i + 4 <= hi; i += 4) step(i);
  for (; i < hi; ++i) x[i] = (((x[i] + c0[i] * v0) + c1[i] * v1) + c2[i] * v2) + c3[i] * v3;
}

// The lane extension of a transposed group column on unit stride: s is lane 0
// of the accumulator, full pairs (double) or sets of four (single) of rows go
// lane by lane, then the lanes are reduced and the remaining rows added.
inline double lanes_dot(double s, const double *col, const double *x, int64_t m) {
  // Rounds m down to an even count, so the loads of two stay inside the m rows.
  const int64_t full = m / 2 * 2;
  int64_t k = 0;
  if (full > 0) {
    // The running sum enters in the low lane only; putting it in both would count it twice. For m
    // = 5, lane 0 gathers s and rows 0 and 2, lane 1 gathers rows 1 and 3, and row 4 is added
    // after the reduction.
    __m128d acc = _mm_set_pd(0.0, s);
    for (; k < full; k += 2) acc = _mm_add_pd(acc, _mm_mul_pd(_mm_loadu_pd(col + k), _mm_loadu_pd(x + k)));
    s = _mm_cvtsd_f64(acc) + _mm_cvtsd_f64(_mm_unpackhi_pd(acc, acc));
  }
  for (; k < m; ++k) s = s + col[k] * x[k];
  return s;
}
inline float lanes_dot(float s, const float *col, const float *x, int64_t m) {
  // Four lanes here: m = 7 puts rows 0..3 through the vector and adds rows 4..6 singly. With m < 4
  // the sum stays serial from s.
  const int64_t full = m / 4 * 4;
  int64_t k = 0;
  if (full > 0) {
    __m128 acc = _mm_set_ps(0.0f, 0.0f, 0.0f, s);
    for (; k < full; k += 4) acc = _mm_add_ps(acc, _mm_mul_ps(_mm_loadu_ps(col + k), _mm_loadu_ps(x + k)));
    alignas(16) float l[4];
    _mm_store_ps(l, acc);
    // Lanes 0 and 2 are joined first, then 1 and 3. Another pairing could change the last bit of
    // the result.
    s = (l[0] + l[2]) + (l[1] + l[3]);
  }
  for (; k < m; ++k) s = s + col[k] * x[k];
  return s;
}

// Sum of init and the products of m rows (k-th product given by prod(k), in
// ascending row order): whole blocks of eight go to eight chains, chain e
// taking position e of every block (chain 0 starting at init), reduced
// ((c0+c2)+(c4+c6)) + ((c1+c3)+(c5+c7)) in double (two-lane accumulators) and
// ((c0+c4)+(c2+c6)) + ((c1+c5)+(c3+c7)) in single (four-lane accumulators);
// the remaining rows are then added one at a time.
template <class T, class P>
inline T blocks_of_eight(T init, int64_t m, P prod) {
  // Fewer than eight rows never reach the chains: the sum then runs serially from init, and m = 0
  // returns init itself.
  T s = init;
  const int64_t q = m / 8;
  int64_t k = 0;
  if (q > 0) {
    T c[8] = {init, T(0), T(0), T(0), T(0), T(0), T(0), T(0)};
    // For m = 19, q is 2: rows 0..15 feed the chains, chain 3 taking rows 3 and 11, and rows
    // 16..18 are added after the reduction.
    for (; k < 8 * q; k += 8)
      for (int e = 0; e < 8; ++e) c[e] = c[e] + prod(k + e);
    if constexpr (sizeof(T) == 8) {
      s = ((c[0] + c[2]) + (c[4] + c[6])) + ((c[1] + c[3]) + (c[5] + c[7]));
    } else {
      s = ((c[0] + c[4]) + (c[2] + c[6])) + ((c[1] + c[5]) + (c[3] + c[7]));
    }
  }
  for (; k < m; ++k) s = s + prod(k);
  return s;
}

// Plain product. US: unit stride (x points at element 0 and inc is 1).
template <class T, bool US>
void rtrmv_plain(bool upper, bool nonunit, int64_t n, const T *a, int64_t lda, T *x, int64_t incx) {
  const int64_t inc = US ? 1 : incx;
  auto A = [=](int64_t i, int64_t j) { return a[i + j * lda]; };
  auto X = [=](int64_t i) -> T & { return x[i * inc]; };
  // Number of single columns. With n = 10, w is 2: the upper case takes columns 0 and 1 singly,
  // then groups at 2 and 6; the lower case takes 9 and 8 singly, then groups at 4 and 0.
  const int64_t w = n % 4;
  if (upper) {
    // Columns ascend because column j adds only to rows above j, so X(j) is still its input value
    // when its turn comes. Descending order would multiply by entries already updated.
    for (int64_t j = 0; j < w; ++j) {
      const T xj = X(j);
      const T *col = a + j * lda;
      for (int64_t i = 0; i < j; ++i) X(i) = X(i) + col[i] * xj;
      // The diagonal product is written after xj has been used. With a unit diagonal X(j) already
      // holds its own term, and the stored diagonal is not read.
      if (nonunit) X(j) = A(j, j) * xj;
    }
    for (int64_t h = w; h < n; h += 4) {
      // The four inputs are saved because the group's own rows are overwritten below while later
      // rows still need them.
      const T v0 = X(h), v1 = X(h + 1), v2 = X(h + 2), v3 = X(h + 3);
      const T *c0 = a + h * lda, *c1 = c0 + lda, *c2 = c1 + lda, *c3 = c2 + lda;
      if (US) {
        rows4(x, c0, c1, c2, c3, v0, v1, v2, v3, 0, h);
      } else {
        for (int64_t i = 0; i < h; ++i) X(i) = (((X(i) + c0[i] * v0) + c1[i] * v1) + c2[i] * v2) + c3[i] * v3;
      }
      T s0;
      // This one path adds the four terms in two pairs, the others from left to right. The results
      // can differ: in single precision, rounding to nearest, the terms 1, 0, 2^-24, 2^-24 give 1
      // + 2^-23 in pairs but 1 from left to right.
      if (sizeof(T) == 4 && US && nonunit) {
        s0 = (A(h, h) * v0 + A(h, h + 1) * v1) + (A(h, h + 2) * v2 + A(h, h + 3) * v3);
      } else {
        const T d0 = nonunit ? A(h, h) * v0 : v0;
        s0 = ((d0 + A(h, h + 1) * v1) + A(h, h + 2) * v2) + A(h, h + 3) * v3;
      }
      const T d1 = nonunit ? A(h + 1, h + 1) * v1 : v1;
      const T d2 = nonunit ? A(h + 2, h + 2) * v2 : v2;
      const T d3 = nonunit ? A(h + 3, h + 3) * v3 : v3;
      X(h) = s0;
      X(h + 1) = (d1 + A(h + 1, h + 2) * v2) + A(h + 1, h + 3) * v3;
      X(h + 2) = d2 + A(h + 2, h + 3) * v3;
      X(h + 3) = d3;
    }
  } else {
    // Mirror of the upper case: column j adds only to rows below it, so columns run from last to
    // first to find X(j) unchanged.
    for (int64_t j = n - 1; j >= n - w; --j) {
      const T xj = X(j);
      const T *col = a + j * lda;
      for (int64_t i = j + 1; i < n; ++i) X(i) = X(i) + col[i] * xj;
      if (nonunit) X(j) = A(j, j) * xj;
    }
    // The start skips the w single columns at the end. For n = 3, w is 3 and h starts at -4, so no
    // group runs.
    for (int64_t h = n - w - 4; h >= 0; h -= 4) {
      const T v0 = X(h), v1 = X(h + 1), v2 = X(h + 2), v3 = X(h + 3);
      const T d0 = nonunit ? A(h, h) * v0 : v0;
      const T d1 = nonunit ? A(h + 1, h + 1) * v1 : v1;
      const T d2 = nonunit ? A(h + 2, h + 2) * v2 : v2;
      const T d3 = nonunit ? A(h + 3, h + 3) * v3 : v3;
      // Each row of the group starts from its diagonal term and then takes columns from the
      // nearest to the farthest left.
      X(h + 3) = ((d3 + A(h + 3, h + 2) * v2) + A(h + 3, h + 1) * v1) + A(h + 3, h) * v0;
      X(h + 2) = (d2 + A(h + 2, h + 1) * v1) + A(h + 2, h) * v0;
      X(h + 1) = d1 + A(h + 1, h) * v0;
      X(h) = d0;
      const T *c0 = a + h * lda, *c1 = c0 + lda, *c2 = c1 + lda, *c3 = c2 + lda;
      if (US) {
        // Columns go in reversed, h+3 first, which keeps the right-to-left order of the single
        // columns above. Swapping them would change rounding, not the mathematical sum. The range
        // is empty for a group that ends at row n - 1.
        rows4(x, c3, c2, c1, c0, v3, v2, v1, v0, h + 4, n);
      } else {
        for (int64_t i = h + 4; i < n; ++i) X(i) = (((X(i) + c3[i] * v3) + c2[i] * v2) + c1[i] * v1) + c0[i] * v0;
      }
    }
  }
}

// One column of the transposed product by the blocks-of-eight scheme.
template <class T>
inline T rtrmv_tcol(bool upper, bool nonunit, int64_t n, const T *a, int64_t lda, const T *x, int64_t inc,
                    int64_t j) {
  // Only computes the new x[j]; the caller stores it. It reads x[j] and the entries on the
  // off-diagonal side of column j, which must all still be inputs.
  const T *col = a + j * lda;
  const T init = nonunit ? col[j] * x[j * inc] : x[j * inc];
  // For n = 10 and j = 3 the upper case covers rows 0..2 (m = 3) and the lower case rows 4..9 (m =
  // 6).
  const int64_t r0 = upper ? 0 : j + 1;
  const int64_t m = upper ? j : n - 1 - j;
  return blocks_of_eight(init, m, [=](int64_t k) { return col[r0 + k] * x[(r0 + k) * inc]; });
}

// One column at a time for increments other than 1. Result j of the upper case needs x[0..j], so j
// descends; the lower case needs x[j..n-1], so j ascends. Either way an entry is overwritten only
// after the last result that reads it.
template <class T>
void rtrmv_trans_general(bool upper, bool nonunit, int64_t n, const T *a, int64_t lda, T *x, int64_t inc) {
  if (upper) {
    for (int64_t j = n - 1; j >= 0; --j) {
      // Column 0 has no rows above its diagonal, so with a unit diagonal the result equals the
      // input and the store is skipped. The lower case does the same for column n - 1.
      if (!nonunit && j == 0) continue;
      x[j * inc] = rtrmv_tcol(upper, nonunit, n, a, lda, x, inc, j);
    }
  } else {
    for (int64_t j = 0; j < n; ++j) {
      if (!nonunit && j == n - 1) continue;
      x[j * inc] = rtrmv_tcol(upper, nonunit, n, a, lda, x, inc, j);
    }
  }
}

// Unit-stride form that builds four results at once. Its groups sum with lanes_dot while the
// strided form uses blocks_of_eight, so the same data can give different last bits under the two
// increments.
template <class T>
void rtrmv_trans_unit(bool upper, bool nonunit, int64_t n, const T *a, int64_t lda, T *x) {
  auto A = [=](int64_t i, int64_t j) { return a[i + j * lda]; };
  const int64_t w = n % 4, g = n / 4;
  if (upper) {
    // Groups are cut from the far end: n = 10 gives h = 6, then 2, leaving columns 1 and 0 for the
    // single loop.
    for (int64_t h = n - 4; h >= w; h -= 4) {
      const T v0 = x[h], v1 = x[h + 1], v2 = x[h + 2], v3 = x[h + 3];
      const T i0 = nonunit ? A(h, h) * v0 : v0;
      const T i1 = nonunit ? A(h + 1, h + 1) * v1 : v1;
      const T i2 = nonunit ? A(h + 2, h + 2) * v2 : v2;
      const T i3 = nonunit ? A(h + 3, h + 3) * v3 : v3;
      T s[4];
      // The products inside the group's own 4 x 4 triangle come first, from the diagonal upwards,
      // using the saved inputs.
      s[3] = ((i3 + A(h + 2, h + 3) * v2) + A(h + 1, h + 3) * v1) + A(h, h + 3) * v0;
      s[2] = (i2 + A(h + 1, h + 2) * v1) + A(h, h + 2) * v0;
      s[1] = i1 + A(h, h + 1) * v0;
      s[0] = i0;
      for (int c = 0; c < 4; ++c) {
        const T *col = a + (h + c) * lda;
        // Adds the h rows above the group. Those entries of x are still inputs because groups run
        // from high to low.
        s[c] = lanes_dot(s[c], col, x, h);
      }
      for (int c = 0; c < 4; ++c) x[h + c] = s[c];
    }
    // Must follow the groups, which read these first w entries as inputs.
    for (int64_t j = w - 1; j >= 0; --j) x[j] = rtrmv_tcol(upper, nonunit, n, a, lda, x, 1, j);
  } else {
    // For n = 10 the groups start at 0 and 4, and columns 8 and 9 are left for the single loop.
    for (int64_t h = 0; h < 4 * g; h += 4) {
      const T v0 = x[h], v1 = x[h + 1], v2 = x[h + 2], v3 = x[h + 3];
      const T i0 = nonunit ? A(h, h) * v0 : v0;
      const T i1 = nonunit ? A(h + 1, h + 1) * v1 : v1;
      const T i2 = nonunit ? A(h + 2, h + 2) * v2 : v2;
      const T i3 = nonunit ? A(h + 3, h + 3) * v3 : v3;
      T s[4];
      s[0] = ((i0 + A(h + 1, h) * v1) + A(h + 2, h) * v2) + A(h + 3, h) * v3;
      s[1] = (i1 + A(h + 2, h + 1) * v2) + A(h + 3, h + 1) * v3;
      s[2] = i2 + A(h + 3, h + 2) * v3;
      s[3] = i3;
      // First row below the group. When the group ends the triangle, n - r0 is 0 and lanes_dot
      // returns the sum unchanged.
      const int64_t r0 = h + 4;
      for (int c = 0; c < 4; ++c) {
        const T *col = a + (h + c) * lda + r0;
        const T *xr = x + r0;
        s[c] = lanes_dot(s[c], col, xr, n - r0);
      }
      for (int c = 0; c < 4; ++c) x[h + c] = s[c];
    }
    // These last entries are inputs to each group above, so they are replaced only now.
    for (int64_t j = 4 * g; j < n; ++j) x[j] = rtrmv_tcol(upper, nonunit, n, a, lda, x, 1, j);
  }
}

// Picks the real kernel from the letters and the increment. A trans letter other than N or n means
// transposed, and a diag letter other than N or n means unit diagonal.
template <class T>
void rtrmv_diag(const char *uplo, const char *trans, const char *diag, const nuo_int *np, const T *a,
                const nuo_int *ldap, T *x, const nuo_int *incxp) {
  const int64_t n = *np, lda = *ldap, incx = *incxp;
  if (n <= 0) return;
  const bool upper = letter_is(uplo, 'U'), plain = letter_is(trans, 'N'), nonunit = letter_is(diag, 'N');
  if (incx == 1) {
    if (plain) {
      rtrmv_plain<T, true>(upper, nonunit, n, a, lda, x, 1);
    } else {
      rtrmv_trans_unit<T>(upper, nonunit, n, a, lda, x);
    }
    return;
  }
  // Moves x to logical element 0, so the kernels can index with i * inc for either sign. For n = 4
  // and incx = -2 the offset is 6: element 0 lies at x + 6 and element 3 at x + 0.
  T *x0 = x + first_offset(n, incx);
  if (plain) {
    rtrmv_plain<T, false>(upper, nonunit, n, a, lda, x0, incx);
  } else {
    rtrmv_trans_general<T>(upper, nonunit, n, a, lda, x0, incx);
  }
}

// ============================ complex kernels =======================================
// Z selects the double complex rules: plain serial dot products, and the last
// output of a plain lower group adds its diagonal term last on every path. The
// single complex kernel sums the dot products of a group in two interleaved
// partial sums, and its unit-stride, unit-diagonal plain lower group starts
// the last output from the diagonal term.

template <class R, bool Z, bool C, bool US>
struct CTrmv {
  using T = cx<R>;
  // The member order matters: ctrmv_run fills this struct by position. inc is ignored when US is
  // true, and x points at logical element 0.
  int64_t n, lda, inc;
  const T *a;
  T *x;
  bool nonunit;

  T A(int64_t i, int64_t j) const { return a[i + j * lda]; }
  // A const method can hand out a writable element because constness covers the pointer x, not
  // what it points to.
  T &X(int64_t i) const { return x[i * (US ? 1 : inc)]; }

  // X(i) := (((X(i) + c0[i]*v0) + c1[i]*v1) + c2[i]*v2) + c3[i]*v3 for i in [lo, hi).
  void rows4(int64_t lo, int64_t hi, const T *c0, const T *c1, const T *c2, const T *c3, T v0, T v1, T v2,
             T v3) const {
    // Plain complex arithmetic: on these short row ranges the compiler's own
    // vector code was measured faster than hand-written one-value-per-vector code.
    for (int64_t i = lo; i < hi; ++i) X(i) = (((X(i) + c0[i] * v0) + c1[i] * v1) + c2[i] * v2) + c3[i] * v3;
  }

  // Dot-product extension of s by the rows r0 .. r0+m-1 of column k.
  T extend(T s, int64_t k, int64_t r0, int64_t m) const {
    // Rows r0 .. r0+m-1 of x must still hold inputs. With m = 0 the value s comes back unchanged.
    const T *col = a + k * lda;
    auto term = [&](int64_t i) { return opel<C>(col[i]) * X(i); };
    int64_t i = r0;
    const int64_t end = r0 + m;
    if constexpr (Z) {
      // Serial sum, one complex double per vector.
      using namespace nuo::l2::simd;
      const double *cp = &col[0].re;
      __m128d acc = _mm_loadu_pd(&s.re);
      for (; i < end; ++i) {
        const __m128d xv = _mm_loadu_pd(&X(i).re);
        // Conjugating the matrix element only flips the sign of the products with its imaginary
        // part, so the swapped copy of x is negated and the column is read as stored.
        const __m128d xs = C ? zneg(zswap(xv)) : zswap(xv);
        // cp counts doubles, two per element, hence the 2 * i.
        acc = _mm_add_pd(acc, zmul_dup(xv, xs, cp + 2 * i));
      }
      _mm_storeu_pd(&s.re, acc);
      return s;
    }
    if constexpr (!Z) {
      // Two partial sums, with s entering only the first. For m = 5, p0 takes rows r0 and r0+2, p1
      // takes r0+1 and r0+3, and row r0+4 is added once they are joined.
      if (m >= 2) {
        T p0 = s, p1{R(0), R(0)};
        const int64_t run = end - (m % 2);
        for (; i < run; i += 2) {
          p0 = p0 + term(i);
          p1 = p1 + term(i + 1);
        }
        s = p0 + p1;
      }
    }
    for (; i < end; ++i) s = s + term(i);
    return s;
  }

  // Single columns come first, then groups in ascending order, so each group reads its four inputs
  // before a later column adds to those rows.
  void plain_upper() const {
    const int64_t r = n % 4;
    for (int64_t j = 0; j < r; ++j) {
      const T xj = X(j);
      for (int64_t i = 0; i < j; ++i) X(i) = X(i) + A(i, j) * xj;
      if (nonunit) X(j) = A(j, j) * xj;
    }
    for (int64_t j = r; j < n; j += 4) {
      const T v0 = X(j), v1 = X(j + 1), v2 = X(j + 2), v3 = X(j + 3);
      const T *c0 = a + j * lda, *c1 = c0 + lda, *c2 = c1 + lda, *c3 = c2 + lda;
      // Touches only rows above the group, so it does not disturb the rows computed next from
      // v0..v3.
      rows4(0, j, c0, c1, c2, c3, v0, v1, v2, v3);
      const T p01 = A(j, j + 1) * v1, p02 = A(j, j + 2) * v2, p03 = A(j, j + 3) * v3;
      T s0;
      // A stored diagonal term opens the sum, a unit one closes it. The order decides the
      // rounding, so the two branches are not interchangeable.
      if (nonunit) {
        s0 = ((A(j, j) * v0 + p01) + p02) + p03;
      } else {
        s0 = ((p01 + p02) + p03) + v0;
      }
      const T d1 = nonunit ? A(j + 1, j + 1) * v1 : v1;
      const T d2 = nonunit ? A(j + 2, j + 2) * v2 : v2;
      const T d3 = nonunit ? A(j + 3, j + 3) * v3 : v3;
      X(j) = s0;
      X(j + 1) = (d1 + A(j + 1, j + 2) * v2) + A(j + 1, j + 3) * v3;
      X(j + 2) = d2 + A(j + 2, j + 3) * v3;
      X(j + 3) = d3;
    }
  }

  void plain_lower() const {
    const int64_t r = n % 4;
    for (int64_t j = n - 1; j >= n - r; --j) {
      const T xj = X(j);
      for (int64_t i = j + 1; i < n; ++i) X(i) = X(i) + A(i, j) * xj;
      if (nonunit) X(j) = A(j, j) * xj;
    }
    // q is the last column of a group, not the first. With n = 10 the single columns are 9 and 8,
    // then q is 7 and 3, covering columns 4..7 and 0..3.
    for (int64_t q = n - r - 1; q >= 3; q -= 4) {
      const T v0 = X(q - 3), v1 = X(q - 2), v2 = X(q - 1), v3 = X(q);
      const T p1 = A(q, q - 1) * v2, p2 = A(q, q - 2) * v1, p3 = A(q, q - 3) * v0;
      T sq;
      if (!Z && US && !nonunit) {
        sq = ((v3 + p1) + p2) + p3;
      } else {
        sq = ((p1 + p2) + p3) + (nonunit ? A(q, q) * v3 : v3);
      }
      const T d2 = nonunit ? A(q - 1, q - 1) * v2 : v2;
      const T d1 = nonunit ? A(q - 2, q - 2) * v1 : v1;
      const T d0 = nonunit ? A(q - 3, q - 3) * v0 : v0;
      X(q) = sq;
      X(q - 1) = (d2 + A(q - 1, q - 2) * v1) + A(q - 1, q - 3) * v0;
      X(q - 2) = d1 + A(q - 2, q - 3) * v0;
      X(q - 3) = d0;
      // Pointers step back from column q, so c3 belongs to v3 and c0 to v0.
      const T *c3 = a + q * lda, *c2 = c3 - lda, *c1 = c2 - lda, *c0 = c1 - lda;
      // Rows below the group take column q first and q - 3 last. The range is empty when q = n -
      // 1.
      rows4(q + 1, n, c3, c2, c1, c0, v3, v2, v1, v0);
    }
  }

  // Diagonal contribution to a transposed result: conjugated when C is true, or just v for a unit
  // diagonal, whose stored entry is then left unread.
  T dterm(int64_t k, T v) const { return nonunit ? opel<C>(A(k, k)) * v : v; }

  // Works from the last group to the first, because the results of a group read all lower-numbered
  // entries of x as inputs.
  void trans_upper() const {
    const int64_t r = n % 4;
    for (int64_t j = n - 4; j >= r; j -= 4) {
      const T v0 = X(j), v1 = X(j + 1), v2 = X(j + 2), v3 = X(j + 3);
      auto p = [&](int64_t m, int64_t k, T v) { return opel<C>(A(m, k)) * v; };
      T s[4];
      s[3] = ((dterm(j + 3, v3) + p(j + 2, j + 3, v2)) + p(j + 1, j + 3, v1)) + p(j, j + 3, v0);
      s[2] = (dterm(j + 2, v2) + p(j + 1, j + 2, v1)) + p(j, j + 2, v0);
      s[1] = dterm(j + 1, v1) + p(j, j + 1, v0);
      s[0] = dterm(j, v0);
      // s already holds the group's own triangle; this adds rows 0 .. j-1 of each column, and j =
      // 0 adds nothing.
      for (int c = 0; c < 4; ++c) s[c] = extend(s[c], j + c, 0, j);
      for (int c = 0; c < 4; ++c) X(j + c) = s[c];
    }
    // The leftover columns sum serially in single complex too, without the two partial sums of
    // extend.
    for (int64_t k = r - 1; k >= 0; --k) {
      T s = dterm(k, X(k));
      for (int64_t i = 0; i < k; ++i) s = s + opel<C>(A(i, k)) * X(i);
      X(k) = s;
    }
  }

  // Ascending counterpart: results depend on entries at and below their own row, so the top of x
  // can be replaced first.
  void trans_lower() const {
    const int64_t r = n % 4;
    for (int64_t j = 0; j + 4 <= n - r; j += 4) {
      const T v0 = X(j), v1 = X(j + 1), v2 = X(j + 2), v3 = X(j + 3);
      auto p = [&](int64_t m, int64_t k, T v) { return opel<C>(A(m, k)) * v; };
      T s[4];
      s[0] = ((dterm(j, v0) + p(j + 1, j, v1)) + p(j + 2, j, v2)) + p(j + 3, j, v3);
      s[1] = (dterm(j + 1, v1) + p(j + 2, j + 1, v2)) + p(j + 3, j + 1, v3);
      s[2] = dterm(j + 2, v2) + p(j + 3, j + 2, v3);
      s[3] = dterm(j + 3, v3);
      // Rows below the group: for n = 10 and j = 4 that is two rows, 8 and 9.
      for (int c = 0; c < 4; ++c) s[c] = extend(s[c], j + c, j + 4, n - j - 4);
      for (int c = 0; c < 4; ++c) X(j + c) = s[c];
    }
    // Runs last because the groups read these entries; k ascends for the same reason.
    for (int64_t k = n - r; k < n; ++k) {
      T s = dterm(k, X(k));
      for (int64_t i = k + 1; i < n; ++i) s = s + opel<C>(A(i, k)) * X(i);
      X(k) = s;
    }
  }
};

// Binds the arguments to one CTrmv instance and runs one of its four forms. The plain forms never
// apply C, so conjugation affects the transposed ones only.
template <class R, bool Z, bool C, bool US>
void ctrmv_run(bool upper, bool plain, bool nonunit, int64_t n, const cx<R> *a, int64_t lda, cx<R> *x,
               int64_t inc) {
  const CTrmv<R, Z, C, US> k{n, lda, inc, a, x, nonunit};
  if (plain) {
    upper ? k.plain_upper() : k.plain_lower();
  } else {
    upper ? k.trans_upper() : k.trans_lower();
  }
}

template <class R, bool Z>
void ctrmv_diag(const char *uplo, const char *trans, const char *diag, const nuo_int *np, const cx<R> *a,
                const nuo_int *ldap, cx<R> *x, const nuo_int *incxp) {
  const int64_t n = *np, lda = *ldap, incx = *incxp;
  if (n <= 0) return;
  const bool upper = letter_is(uplo, 'U'), plain = letter_is(trans, 'N'), nonunit = letter_is(diag, 'N');
  // A trans letter other than N or T, in either case, selects the conjugate transpose; a stray
  // letter is not rejected here.
  const bool conjugate = !plain && !letter_is(trans, 'T');
  // The increment becomes a template argument, so the unit-stride kernels index x without a
  // multiplication by inc.
  if (incx == 1) {
    if (conjugate) {
      ctrmv_run<R, Z, true, true>(upper, plain, nonunit, n, a, lda, x, 1);
    } else {
      ctrmv_run<R, Z, false, true>(upper, plain, nonunit, n, a, lda, x, 1);
    }
    return;
  }
  cx<R> *x0 = x + first_offset(n, incx);
  if (conjugate) {
    ctrmv_run<R, Z, true, false>(upper, plain, nonunit, n, a, lda, x0, incx);
  } else {
    ctrmv_run<R, Z, false, false>(upper, plain, nonunit, n, a, lda, x0, incx);
  }
}

}  // namespace

extern "C" {

void nuo_blas_strmv_diag(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const float *a,
                         const nuo_int *lda, float *x, const nuo_int *incx, int64_t, int64_t, int64_t) {
  rtrmv_diag<float>(uplo, trans, diag, n, a, lda, x, incx);
}
void nuo_blas_dtrmv_diag(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                         const double *a, const nuo_int *lda, double *x, const nuo_int *incx, int64_t, int64_t,
                         int64_t) {
  rtrmv_diag<double>(uplo, trans, diag, n, a, lda, x, incx);
}
// The casts rely on nuo_complex8 and cx<float> having the same layout, a real part followed by an
// imaginary part.
void nuo_blas_ctrmv_diag(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                         const nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *x, const nuo_int *incx, int64_t,
                         int64_t, int64_t) {
  ctrmv_diag<float, false>(uplo, trans, diag, n, reinterpret_cast<const cx<float> *>(a), lda,
                           reinterpret_cast<cx<float> *>(x), incx);
}
void nuo_blas_ztrmv_diag(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                         const nuo_complex16 *a, const nuo_int *lda, nuo_complex16 *x, const nuo_int *incx, int64_t,
                         int64_t, int64_t) {
  // Passing true selects the serial dot products and the double complex order of additions.
  ctrmv_diag<double, true>(uplo, trans, diag, n, reinterpret_cast<const cx<double> *>(a), lda,
                           reinterpret_cast<cx<double> *>(x), incx);
}

}  // extern "C"
