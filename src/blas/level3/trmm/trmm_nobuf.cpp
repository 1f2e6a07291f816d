// The unbuffered double triangular multiply: the whole product in place, on
// either side, without a work buffer and without the general multiply, in the
// column order of the classic loops. dtrmm takes it when its frame yields no
// buffer; the double left bottom takes it for the rows and columns that its
// four-aligned block kernel leaves over.
//
// Left, A applied untransposed: each column of B is updated by its old
// elements one at a time (a zero element is skipped and A's column not read).
// Left, A transposed: each new element is its (scaled) diagonal term plus a
// dot product; dots of length >= 8 use four two-lane accumulators over groups
// of eight terms, combined (first + second) + (third + fourth), low lane plus
// high lane, and the remaining terms one at a time. Right: whole-column
// updates with factors alpha*A(k, j), no entry skipped for being zero.
#include "blas/level3/trmm/trmm.h"
#include "blas/level3/trmm/trmm_simd.h"
#include "service/service.h"

namespace {

using nuo::trmm::v2d;
using nuo::trmm::Simd;

// t + sum_{k < len} x[k]*y[k] by the summation rule above.
inline double dot_rule(double t, nuo_int len, const double *x, const double *y) {
  nuo_int k = 0;
  if (len >= 8) {
    using S = Simd<double>;
    v2d acc0 = {t, 0.0}, acc1 = {0.0, 0.0}, acc2 = {0.0, 0.0}, acc3 = {0.0, 0.0};
    for (; k + 8 <= len; k += 8) {
      acc0 = acc0 + S::load(x + k) * S::load(y + k);
      acc1 = acc1 + S::load(x + k + 2) * S::load(y + k + 2);
      acc2 = acc2 + S::load(x + k + 4) * S::load(y + k + 4);
      acc3 = acc3 + S::load(x + k + 6) * S::load(y + k + 6);
    }
    const v2d s = (acc0 + acc1) + (acc2 + acc3);
    t = s[0] + s[1];
  }
  for (; k < len; ++k) t = t + x[k] * y[k];
  return t;
}

// y[0..len) += f*x[0..len), one multiply and one add per element.
inline void col_axpy(nuo_int len, double f, const double *x, double *y) {
  for (nuo_int i = 0; i < len; ++i) y[i] = y[i] + f * x[i];
}
inline void col_scale(nuo_int len, double f, double *y) {
  for (nuo_int i = 0; i < len; ++i) y[i] = f * y[i];
}

}  // namespace

extern "C" void nuo_blas_dtrmm_nobuf(const char *side, const char *uplo, const char *transa,
                                     const char *diag, const nuo_int *pm, const nuo_int *pn,
                                     const double *palpha, const double *a, const nuo_int *plda,
                                     double *b, const nuo_int *pldb) {
  const nuo_int n = *pn;
  if (n == 0) return;
  const nuo_int m = *pm, lda = *plda, ldb = *pldb;
  const double alpha = *palpha;
  if (alpha == 0.0) {
    for (nuo_int j = 0; j < n; ++j)
      for (nuo_int i = 0; i < m; ++i) b[i + j * ldb] = 0.0;
    return;
  }
  const bool left = lsame(side, "L", 1, 1) != 0;
  const bool nounit = lsame(diag, "N", 1, 1) != 0;
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  auto A = [a, lda](nuo_int i, nuo_int j) { return a[i + j * lda]; };

  if (left) {
    const bool notrans = lsame(transa, "N", 1, 1) != 0;
    if (notrans) {
      for (nuo_int j = 0; j < n; ++j) {
        double *bj = b + j * ldb;
        if (upper) {
          for (nuo_int k = 0; k < m; ++k) {
            if (bj[k] == 0.0) continue;
            double t = alpha * bj[k];
            col_axpy(k, t, a + k * lda, bj);
            if (nounit) t = t * A(k, k);
            bj[k] = t;
          }
        } else {
          for (nuo_int k = m - 1; k >= 0; --k) {
            if (bj[k] == 0.0) continue;
            const double t = alpha * bj[k];
            bj[k] = nounit ? t * A(k, k) : t;
            col_axpy(m - k - 1, t, a + (k + 1) + k * lda, bj + k + 1);
          }
        }
      }
    } else {
      for (nuo_int j = 0; j < n; ++j) {
        double *bj = b + j * ldb;
        if (upper) {
          for (nuo_int i = m - 1; i >= 0; --i) {
            double t = bj[i];
            if (nounit) t = t * A(i, i);
            t = dot_rule(t, i, a + i * lda, bj);
            bj[i] = t * alpha;
          }
        } else {
          for (nuo_int i = 0; i < m; ++i) {
            double t = bj[i];
            if (nounit) t = t * A(i, i);
            t = dot_rule(t, m - i - 1, a + (i + 1) + i * lda, bj + i + 1);
            bj[i] = t * alpha;
          }
        }
      }
    }
    return;
  }

  const bool notrans = lsame(transa, "N", 1, 1) != 0;
  if (notrans) {
    if (upper) {
      for (nuo_int j = n - 1; j >= 0; --j) {
        double t = alpha;
        if (nounit) t = t * A(j, j);
        col_scale(m, t, b + j * ldb);
        for (nuo_int k = 0; k < j; ++k) col_axpy(m, alpha * A(k, j), b + k * ldb, b + j * ldb);
      }
    } else {
      for (nuo_int j = 0; j < n; ++j) {
        double t = alpha;
        if (nounit) t = t * A(j, j);
        col_scale(m, t, b + j * ldb);
        for (nuo_int k = j + 1; k < n; ++k)
          col_axpy(m, alpha * A(k, j), b + k * ldb, b + j * ldb);
      }
    }
  } else {
    if (upper) {
      for (nuo_int k = 0; k < n; ++k) {
        for (nuo_int j = 0; j < k; ++j) col_axpy(m, alpha * A(j, k), b + k * ldb, b + j * ldb);
        double t = alpha;
        if (nounit) t = t * A(k, k);
        if (t != 1.0) col_scale(m, t, b + k * ldb);
      }
    } else {
      for (nuo_int k = n - 1; k >= 0; --k) {
        for (nuo_int j = k + 1; j < n; ++j)
          col_axpy(m, alpha * A(j, k), b + k * ldb, b + j * ldb);
        double t = alpha;
        if (nounit) t = t * A(k, k);
        if (t != 1.0) col_scale(m, t, b + k * ldb);
      }
    }
  }
}
