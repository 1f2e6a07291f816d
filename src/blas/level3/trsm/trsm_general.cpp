// The plain triangular-solve kernel, one template over the element type:
// the fallback of the fast paths, any sizes, no buffer.
//
// Left, A untransposed: substitution down each column (scale, then per
// unknown divide and update the rows beyond it). Left, transposed: each
// element is t = b*alpha minus an inner product, then divided; inner products
// of eight or more terms run in eight partial sums (P0 starting at t, term k
// into P((k - k0) mod 8)), combined by the precision's tree, the remaining
// terms subtracted one by one. Right, untransposed: whole columns, scale,
// updates in ascending k, divide. Right, transposed: divide, push into the
// other columns, then scale (alpha last). Every product is rounded before it
// is subtracted; no element is tested for zero.
#include "blas/level3/trsm/trsm.h"
#include "service/service.h"

namespace {

template <class T>
inline T combine8(const T p[8]);
template <>
inline double combine8<double>(const double p[8]) {
  return ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7]));
}
template <>
inline float combine8<float>(const float p[8]) {
  return ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
}

// t - sum x[k]*y[k], k = 0..s-1, by the grouping rule.
template <class T>
inline T inner(T t, nuo_int s, const T *x, const T *y) {
  nuo_int k = 0;
  if (s >= 8) {
    T p[8] = {t, 0, 0, 0, 0, 0, 0, 0};
    for (; k + 8 <= s; k += 8)
      for (int r = 0; r < 8; ++r) p[r] = p[r] - x[k + r] * y[k + r];
    t = combine8<T>(p);
  }
  for (; k < s; ++k) t = t - x[k] * y[k];
  return t;
}

template <class T>
inline void scale_col(nuo_int m, T alpha, T *c) {
  if (alpha == T(1)) return;
  for (nuo_int i = 0; i < m; ++i) c[i] = c[i] * alpha;
}
// y -= f*x over m elements.
template <class T>
inline void sub_col(nuo_int m, T f, const T *x, T *y) {
  for (nuo_int i = 0; i < m; ++i) y[i] = y[i] - x[i] * f;
}
template <class T>
inline void div_col(nuo_int m, T d, T *y) {
  for (nuo_int i = 0; i < m; ++i) y[i] = y[i] / d;
}

template <class T>
void general(bool left, bool upper, bool notrans, bool nonunit, nuo_int m, nuo_int n, T alpha,
             const T *a, nuo_int lda, T *b, nuo_int ldb) {
  auto A = [a, lda](nuo_int i, nuo_int j) { return a[i + j * lda]; };
  auto col = [b, ldb](nuo_int j) { return b + j * ldb; };
  if (left) {
    if (notrans) {
      for (nuo_int j = 0; j < n; ++j) {
        T *bj = col(j);
        scale_col(m, alpha, bj);
        if (upper) {
          for (nuo_int k = m - 1; k >= 0; --k) {
            if (nonunit) bj[k] = bj[k] / A(k, k);
            sub_col(k, bj[k], a + k * lda, bj);
          }
        } else {
          for (nuo_int k = 0; k < m; ++k) {
            if (nonunit) bj[k] = bj[k] / A(k, k);
            sub_col(m - k - 1, bj[k], a + (k + 1) + k * lda, bj + k + 1);
          }
        }
      }
    } else {
      for (nuo_int j = 0; j < n; ++j) {
        T *bj = col(j);
        if (upper) {
          for (nuo_int i = 0; i < m; ++i) {
            T t = inner(bj[i] * alpha, i, a + i * lda, bj);
            if (nonunit) t = t / A(i, i);
            bj[i] = t;
          }
        } else {
          for (nuo_int i = m - 1; i >= 0; --i) {
            T t = inner(bj[i] * alpha, m - 1 - i, a + (i + 1) + i * lda, bj + i + 1);
            if (nonunit) t = t / A(i, i);
            bj[i] = t;
          }
        }
      }
    }
    return;
  }
  if (notrans) {
    if (upper) {
      for (nuo_int j = 0; j < n; ++j) {
        scale_col(m, alpha, col(j));
        for (nuo_int k = 0; k < j; ++k) sub_col(m, A(k, j), col(k), col(j));
        if (nonunit) div_col(m, A(j, j), col(j));
      }
    } else {
      for (nuo_int j = n - 1; j >= 0; --j) {
        scale_col(m, alpha, col(j));
        for (nuo_int k = j + 1; k < n; ++k) sub_col(m, A(k, j), col(k), col(j));
        if (nonunit) div_col(m, A(j, j), col(j));
      }
    }
  } else {
    if (upper) {
      for (nuo_int k = n - 1; k >= 0; --k) {
        if (nonunit) div_col(m, A(k, k), col(k));
        for (nuo_int j = 0; j < k; ++j) sub_col(m, A(j, k), col(k), col(j));
        scale_col(m, alpha, col(k));
      }
    } else {
      for (nuo_int k = 0; k < n; ++k) {
        if (nonunit) div_col(m, A(k, k), col(k));
        for (nuo_int j = k + 1; j < n; ++j) sub_col(m, A(j, k), col(k), col(j));
        scale_col(m, alpha, col(k));
      }
    }
  }
}

template <class T>
void entry(bool left, bool upper, bool notrans, bool nonunit, const nuo_int *pm,
           const nuo_int *pn, const T *palpha, const T *a, const nuo_int *lda, T *b,
           const nuo_int *pldb) {
  const nuo_int m = *pm, n = *pn, ldb = *pldb;
  if (m == 0 || n == 0) return;
  const T alpha = *palpha;
  if (alpha == T(0)) {
    for (nuo_int j = 0; j < n; ++j)
      for (nuo_int i = 0; i < m; ++i) b[i + j * ldb] = T(0);
    return;
  }
  general<T>(left, upper, notrans, nonunit, m, n, alpha, a, *lda, b, ldb);
}

inline bool is(const char *c, char upper_case) {
  return *c == upper_case || *c == static_cast<char>(upper_case | 0x20);
}

}  // namespace

extern "C" {

void nuo_blas_dtrsm_general(const char *side, const char *uplo, const char *transa,
                            const char *diag, const nuo_int *m, const nuo_int *n,
                            const double *alpha, const double *a, const nuo_int *lda, double *b,
                            const nuo_int *ldb) {
  entry<double>(is(side, 'L'), is(uplo, 'U'), is(transa, 'N'), is(diag, 'N'), m, n, alpha, a,
                lda, b, ldb);
}

void nuo_blas_strsm_general(const char *side, const char *uplo, const char *transa,
                            const char *diag, const nuo_int *m, const nuo_int *n,
                            const float *alpha, const float *a, const nuo_int *lda, float *b,
                            const nuo_int *ldb) {
  entry<float>(lsame(side, "L", 1, 1) != 0, lsame(uplo, "U", 1, 1) != 0,
               lsame(transa, "N", 1, 1) != 0, lsame(diag, "N", 1, 1) != 0, m, n, alpha, a, lda,
               b, ldb);
}

}  // extern "C"
