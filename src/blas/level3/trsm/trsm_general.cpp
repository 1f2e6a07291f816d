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
#include "blas/level3/trmm/trmm_simd.h"
#include "blas/level3/trsm/trsm.h"
#include "service/service.h"

namespace {

using nuo::trmm::Simd;

// t - sum x[k]*y[k], k = 0..s-1, by the grouping rule: eight partial sums
// held as 8/L vectors of L lanes (partial sum r in vector r / L, lane
// r mod L), combined by the precision's tree.
template <class T>
inline T inner(T t, nuo_int s, const T *x, const T *y) {
  using S = Simd<T>;
  using V = typename S::V;
  nuo_int k = 0;
  if (s >= 8) {
    if constexpr (sizeof(T) == 8) {
      V p0 = {t, 0.0}, p1 = {0.0, 0.0}, p2 = {0.0, 0.0}, p3 = {0.0, 0.0};
      for (; k + 8 <= s; k += 8) {
        p0 = p0 - S::load(x + k) * S::load(y + k);
        p1 = p1 - S::load(x + k + 2) * S::load(y + k + 2);
        p2 = p2 - S::load(x + k + 4) * S::load(y + k + 4);
        p3 = p3 - S::load(x + k + 6) * S::load(y + k + 6);
      }
      // ((P0 + P2) + (P4 + P6)) + ((P1 + P3) + (P5 + P7))
      const V u = (p0 + p1) + (p2 + p3);
      t = u[0] + u[1];
    } else {
      V p0 = {t, 0.0f, 0.0f, 0.0f}, p1 = {0.0f, 0.0f, 0.0f, 0.0f};
      for (; k + 8 <= s; k += 8) {
        p0 = p0 - S::load(x + k) * S::load(y + k);
        p1 = p1 - S::load(x + k + 4) * S::load(y + k + 4);
      }
      // ((P0 + P4) + (P2 + P6)) + ((P1 + P5) + (P3 + P7))
      const V u = p0 + p1;
      t = (u[0] + u[2]) + (u[1] + u[3]);
    }
  }
  for (; k < s; ++k) t = t - x[k] * y[k];
  return t;
}

// Element-wise column passes: blocks of eight elements, then one by one.
template <class T>
inline void scale_col(nuo_int m, T alpha, T *c) {
  if (alpha == T(1)) return;
  using S = Simd<T>;
  constexpr int L = S::lanes;
  const auto v = S::splat(alpha);
  nuo_int i = 0;
  for (; i + 8 <= m; i += 8)
    for (int u = 0; u < 8 / L; ++u) S::store(c + i + u * L, S::load(c + i + u * L) * v);
  for (; i < m; ++i) c[i] = c[i] * alpha;
}
// y -= f*x over m elements.
template <class T>
inline void sub_col(nuo_int m, T f, const T *x, T *y) {
  using S = Simd<T>;
  constexpr int L = S::lanes;
  const auto v = S::splat(f);
  nuo_int i = 0;
  for (; i + 8 <= m; i += 8)
    for (int u = 0; u < 8 / L; ++u)
      S::store(y + i + u * L, S::load(y + i + u * L) - S::load(x + i + u * L) * v);
  for (; i < m; ++i) y[i] = y[i] - x[i] * f;
}
// y /= d: blocks of eight, then whole vectors, then single elements.
template <class T>
inline void div_col(nuo_int m, T d, T *y) {
  using S = Simd<T>;
  constexpr int L = S::lanes;
  const auto v = S::splat(d);
  nuo_int i = 0;
  for (; i + 8 <= m; i += 8)
    for (int u = 0; u < 8 / L; ++u) S::store(y + i + u * L, S::load(y + i + u * L) / v);
  for (; i + L <= m; i += L) S::store(y + i, S::load(y + i) / v);
  for (; i < m; ++i) y[i] = y[i] / d;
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
