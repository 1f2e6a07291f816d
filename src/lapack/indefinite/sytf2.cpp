// Unblocked Bunch-Kaufman factorisation of a real symmetric matrix,
// A = U*D*U^T (upper kernels, k = n down to 1) or L*D*L^T (lower kernels,
// k = 1 up to n), D block diagonal with 1x1 and 2x2 blocks, in the layout and
// pivot coding of the published routine.
//
// Step k: absakk = |A(k,k)|, colmax = the largest |entry| of the column's
// off-diagonal part (first index among equals, NaN never chosen: the search
// starts from 0 and replaces only on a strictly larger value, in four
// interleaved lanes when there are four or more candidates). When neither is
// positive (a NaN absakk counts as smaller) the column is a zero pivot:
// info := k if still 0, ipiv(k) = k, nothing eliminated. Otherwise with
// alpha = (1 + sqrt(17))/8: absakk >= alpha*colmax takes a 1x1 pivot at k;
// else rowmax (the largest |entry| of row/column imax in the active part)
// decides between 1x1 at k (absakk >= (alpha*colmax)*(colmax/rowmax)), 1x1
// at imax (|A(imax,imax)| >= rowmax*alpha) and a 2x2 pivot with imax. Rows and
// columns kk and kp are interchanged inside the stored triangle, then:
// - 1x1: r1 = 1/A(k,k); the remaining triangle loses x*r1*x^T (x the unscaled
//   pivot column), then x := r1*x;
// - 2x2 with first column c1, second c2: e2 = d2/b, e1 = d1/b,
//   r = 1/(d1*e2 - b); each other column j takes w1 = (e2*A(j,c1) -
//   A(j,c2))*r, w2 = (e1*A(j,c2) - A(j,c1))*r and A(i,j) := (A(i,j) -
//   A(i,c1)*w1) - A(i,c2)*w2; then A(j,c1) := w1, A(j,c2) := w2.
//
// The precisions differ in the rank-1 step only:
// - double: A(i,j) -= x(i)*(r1*x(j)) everywhere, x scaled inline, except the
//   lower kernel from order 45, which scales through dscal;
// - single upper: columns in groups of four while four remain; rows above a
//   group's diagonal block take A(i,j) -= x(j)*(r1*x(i)), its 4x4 triangle
//   and the remaining columns A(i,j) -= x(i)*(r1*x(j)); x scaled by sscal;
// - single lower: A(i,j) -= x(i)*(r1*x(j)) below order 60, ssyr with -r1 from
//   60 on; x scaled inline.
#include <cmath>
#include <cstdint>

#include "blas/level1/level1.h"
#include "blas/level2/level2.h"
#include "lapack/column_update.h"
#include "lapack/indefinite/indefinite.h"

namespace {

using nuo::lapack::scale_run;
using nuo::lapack::sub_products;

// The Bunch-Kaufman threshold (1 + sqrt(17))/8.
template <class T>
constexpr T kAlpha = static_cast<T>(0.64038820320220756872767623199676L);

// The largest |v[i*inc]| over i < cnt and its first index (cnt >= 1); 0 and
// index 0 when every candidate is 0 or NaN.
template <class T>
inline void first_max(int64_t cnt, const T *v, int64_t inc, T *mx, int64_t *at) {
  T best = 0;
  int64_t idx = 0, i = 0;
  if (cnt >= 4) {
    T lb[4] = {0, 0, 0, 0};
    int64_t li[4] = {0, 1, 2, 3};
    for (; i + 4 <= cnt; i += 4)
      for (int l = 0; l < 4; ++l) {
        const T a = std::fabs(v[(i + l) * inc]);
        if (a > lb[l]) {
          lb[l] = a;
          li[l] = i + l;
        }
      }
    best = lb[0];
    for (int l = 1; l < 4; ++l)
      if (lb[l] > best) best = lb[l];
    idx = INT64_MAX;
    for (int l = 0; l < 4; ++l)
      if (lb[l] == best && li[l] < idx) idx = li[l];
  }
  for (; i < cnt; ++i) {
    const T a = std::fabs(v[i * inc]);
    if (a > best) {
      best = a;
      idx = i;
    }
  }
  *mx = best;
  *at = idx;
}

// Running maximum of |v[i*inc]|, i < cnt, from m (NaN skipped).
template <class T>
inline T running_max(T m, int64_t cnt, const T *v, int64_t inc) {
  for (int64_t i = 0; i < cnt; ++i) {
    const T a = std::fabs(v[i * inc]);
    if (a > m) m = a;
  }
  return m;
}

template <class T>
inline void swap_runs(int64_t cnt, T *x, int64_t incx, T *y, int64_t incy) {
  for (int64_t i = 0; i < cnt; ++i) {
    const T t = x[i * incx];
    x[i * incx] = y[i * incy];
    y[i * incy] = t;
  }
}

// A(i,j) -= x(i)*(r1*x(j)) over the upper triangle of columns j0 .. m-1
// (rows 0 .. j) of the m x m block at a.
template <class T>
inline void rank1_upper_plain(int64_t j0, int64_t m, T r1, T *a, int64_t lda, const T *x) {
  for (int64_t j = j0; j < m; ++j) {
    const T c = r1 * x[j];
    sub_products<1>(j + 1, a + j * lda, &x, &c);
  }
}
// The same over the lower triangle (rows j .. m-1) of the m x m block at a.
template <class T>
inline void rank1_lower_plain(int64_t m, T r1, T *a, int64_t lda, const T *x) {
  for (int64_t j = 0; j < m; ++j) {
    const T c = r1 * x[j];
    const T *xj = x + j;
    sub_products<1>(m - j, a + j + j * lda, &xj, &c);
  }
}
template <class T>
inline void scale_inline(int64_t m, T r1, T *x) {
  scale_run(m, r1, x);
}

// The 1x1 elimination of each precision: the rank-1 update of the remaining
// m x m triangle at a (upper: leading, lower: trailing) with the pivot
// column x, then the scaling of x. n is the order of the whole matrix.
struct step_d {
  static void upper(int64_t, int64_t m, double r1, double *a, int64_t lda, double *x) {
    rank1_upper_plain(0, m, r1, a, lda, x);
    scale_inline(m, r1, x);
  }
  static void lower(int64_t n, int64_t m, double r1, double *a, int64_t lda, double *x) {
    rank1_lower_plain(m, r1, a, lda, x);
    if (n >= 45) {
      nuo_l1_dscal(m, r1, x, 1);
    } else {
      scale_inline(m, r1, x);
    }
  }
};
struct step_s {
  static void upper(int64_t, int64_t m, float r1, float *a, int64_t lda, float *x) {
    int64_t j0 = 0;
    for (; j0 + 4 <= m; j0 += 4) {
      // Rows above the group's diagonal block: w = r1*x(i) once per row,
      // four rows per vector.
      int64_t i = 0;
      for (; i + 4 <= j0; i += 4) {
        const __m128 w = _mm_mul_ps(_mm_set1_ps(r1), _mm_loadu_ps(x + i));
        for (int64_t j = j0; j < j0 + 4; ++j) {
          float *col = a + i + j * lda;
          _mm_storeu_ps(col, _mm_sub_ps(_mm_loadu_ps(col), _mm_mul_ps(_mm_set1_ps(x[j]), w)));
        }
      }
      for (; i < j0; ++i) {
        const float w = r1 * x[i];
        for (int64_t j = j0; j < j0 + 4; ++j) a[i + j * lda] = a[i + j * lda] - x[j] * w;
      }
      for (int64_t j = j0; j < j0 + 4; ++j) {
        const float c = r1 * x[j];
        for (int64_t i = j0; i <= j; ++i) a[i + j * lda] = a[i + j * lda] - x[i] * c;
      }
    }
    rank1_upper_plain(j0, m, r1, a, lda, x);
    nuo_l1_sscal(m, r1, x, 1);
  }
  static void lower(int64_t n, int64_t m, float r1, float *a, int64_t lda, float *x) {
    if (n >= 60) {
      static const char kLower[] = "Lower";
      static const nuo_int kOne = 1;
      const nuo_int mm = m, ld = lda;
      const float alpha = -r1;
      nuo_blas_ssyr_internal(kLower, &mm, &alpha, x, &kOne, a, &ld, 5);
    } else {
      rank1_lower_plain(m, r1, a, lda, x);
    }
    scale_inline(m, r1, x);
  }
};

// The pivot choice shared by both kernels: returns the step (1 or 2) and kp,
// or 0 for a zero pivot. colmax/imax from the column search, rowmax_of(imax)
// the search along row/column imax.
template <class T, class RowMax>
inline int choose_pivot(T absakk, T colmax, int64_t k, int64_t imax, T aimax, RowMax rowmax_of, int64_t *kp) {
  const T m = absakk > colmax ? absakk : colmax;
  if (m == 0) return 0;
  const T alpha = kAlpha<T>;
  if (absakk >= alpha * colmax) {
    *kp = k;
    return 1;
  }
  const T rowmax = rowmax_of();
  if (absakk >= (alpha * colmax) * (colmax / rowmax)) {
    *kp = k;
    return 1;
  }
  *kp = imax;
  return std::fabs(aimax) >= rowmax * alpha ? 1 : 2;
}

#define A(i, j) a[((i) - 1) + ((j) - 1) * lda]

template <class T, class Step>
void sytf2_upper(int64_t n, T *a, int64_t lda, nuo_int *ipiv, nuo_int *info) {
  int64_t k = n;
  while (k >= 1) {
    const T absakk = std::fabs(A(k, k));
    T colmax = 0;
    int64_t imax = 1;
    if (k > 1) {
      first_max(k - 1, &A(1, k), 1, &colmax, &imax);
      imax += 1;
    }
    int64_t kp = k;
    const int kstep = choose_pivot(absakk, colmax, k, imax, A(imax, imax), [&] {
      T r = running_max(T(0), k - imax, &A(imax, imax + 1), lda);
      return running_max(r, imax - 1, &A(1, imax), 1);
    }, &kp);
    if (kstep == 0) {
      if (*info == 0) *info = k;
      ipiv[k - 1] = k;
      k -= 1;
      continue;
    }
    const int64_t kk = k - kstep + 1;
    if (kp != kk) {
      swap_runs(kp - 1, &A(1, kk), 1, &A(1, kp), 1);
      swap_runs(kk - kp - 1, &A(kp + 1, kk), 1, &A(kp, kp + 1), lda);
      const T t = A(kk, kk);
      A(kk, kk) = A(kp, kp);
      A(kp, kp) = t;
      if (kstep == 2) {
        const T u = A(k - 1, k);
        A(k - 1, k) = A(kp, k);
        A(kp, k) = u;
      }
    }
    if (kstep == 1) {
      if (k > 1) Step::upper(n, k - 1, T(1) / A(k, k), a, lda, &A(1, k));
      ipiv[k - 1] = kp;
    } else {
      if (k > 2) {
        const T b = A(k - 1, k);
        const T e2 = A(k, k) / b, e1 = A(k - 1, k - 1) / b;
        const T r = T(1) / (A(k - 1, k - 1) * e2 - b);
        for (int64_t j = k - 2; j >= 1; --j) {
          const T w1 = (e2 * A(j, k - 1) - A(j, k)) * r;
          const T w2 = (e1 * A(j, k) - A(j, k - 1)) * r;
          const T *cols[2] = {&A(1, k - 1), &A(1, k)}, w[2] = {w1, w2};
          sub_products<2>(j, &A(1, j), cols, w);
          A(j, k) = w2;
          A(j, k - 1) = w1;
        }
      }
      ipiv[k - 1] = -kp;
      ipiv[k - 2] = -kp;
    }
    k -= kstep;
  }
}

template <class T, class Step>
void sytf2_lower(int64_t n, T *a, int64_t lda, nuo_int *ipiv, nuo_int *info) {
  int64_t k = 1;
  while (k <= n) {
    const T absakk = std::fabs(A(k, k));
    T colmax = 0;
    int64_t imax = k + 1;
    if (k < n) {
      int64_t off;
      first_max(n - k, &A(k + 1, k), 1, &colmax, &off);
      imax = k + 1 + off;
    }
    int64_t kp = k;
    const int kstep = choose_pivot(absakk, colmax, k, imax, k < n ? A(imax, imax) : T(0), [&] {
      T r = running_max(T(0), imax - k, &A(imax, k), lda);
      return running_max(r, n - imax, &A(imax + 1, imax), 1);
    }, &kp);
    if (kstep == 0) {
      if (*info == 0) *info = k;
      ipiv[k - 1] = k;
      k += 1;
      continue;
    }
    const int64_t kk = k + kstep - 1;
    if (kp != kk) {
      if (kp < n) swap_runs(n - kp, &A(kp + 1, kk), 1, &A(kp + 1, kp), 1);
      swap_runs(kp - kk - 1, &A(kk + 1, kk), 1, &A(kp, kk + 1), lda);
      const T t = A(kk, kk);
      A(kk, kk) = A(kp, kp);
      A(kp, kp) = t;
      if (kstep == 2) {
        const T u = A(k + 1, k);
        A(k + 1, k) = A(kp, k);
        A(kp, k) = u;
      }
    }
    if (kstep == 1) {
      if (k < n) Step::lower(n, n - k, T(1) / A(k, k), &A(k + 1, k + 1), lda, &A(k + 1, k));
      ipiv[k - 1] = kp;
    } else {
      if (k < n - 1) {
        const T b = A(k + 1, k);
        const T e2 = A(k + 1, k + 1) / b, e1 = A(k, k) / b;
        const T r = T(1) / (A(k, k) * e2 - b);
        for (int64_t j = k + 2; j <= n; ++j) {
          const T w1 = (e2 * A(j, k) - A(j, k + 1)) * r;
          const T w2 = (e1 * A(j, k + 1) - A(j, k)) * r;
          const T *cols[2] = {&A(j, k), &A(j, k + 1)}, w[2] = {w1, w2};
          sub_products<2>(n - j + 1, &A(j, j), cols, w);
          A(j, k) = w1;
          A(j, k + 1) = w2;
        }
      }
      ipiv[k - 1] = -kp;
      ipiv[k] = -kp;
    }
    k += kstep;
  }
}

#undef A

}  // namespace

extern "C" void nuo_lapack_dsytf2_upper(const char *, const nuo_int *n, double *a, const nuo_int *lda,
                                        nuo_int *ipiv, nuo_int *info, int64_t) {
  if (*n > 0) sytf2_upper<double, step_d>(*n, a, *lda, ipiv, info);
}
extern "C" void nuo_lapack_dsytf2_lower(const char *, const nuo_int *n, double *a, const nuo_int *lda,
                                        nuo_int *ipiv, nuo_int *info, int64_t) {
  if (*n > 0) sytf2_lower<double, step_d>(*n, a, *lda, ipiv, info);
}
extern "C" void nuo_lapack_ssytf2_upper(const char *, const nuo_int *n, float *a, const nuo_int *lda,
                                        nuo_int *ipiv, nuo_int *info, int64_t) {
  if (*n > 0) sytf2_upper<float, step_s>(*n, a, *lda, ipiv, info);
}
extern "C" void nuo_lapack_ssytf2_lower(const char *, const nuo_int *n, float *a, const nuo_int *lda,
                                        nuo_int *ipiv, nuo_int *info, int64_t) {
  if (*n > 0) sytf2_lower<float, step_s>(*n, a, *lda, ipiv, info);
}
