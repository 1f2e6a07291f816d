// Real-by-complex matrix-vector products y := alpha*op(A)*x + beta*y with a
// real A and complex x, y, alpha, beta (op(A) = A for "N"/"n", else A^T).
//
// Ways a call can take:
//   1. m == 0 or n == 0: nothing written; alpha == 0 with beta == 1: nothing.
//   2. Beta stage on the leny elements of y (zeros stored for beta 0, the
//      level-1 scal otherwise); alpha == 0: done.
//   3. m < 4 or n < 4 (or incy == 0): the direct kernel on the interleaved data.
//   4. Otherwise buffered: the real and imaginary parts of alpha*x and of y go
//      to contiguous scratch halves, the real gemv runs once per half
//      (y_part := op(A)*x_part + y_part) and the halves are merged back. A
//      scratch block that cannot be had sends the call to the direct kernel
//      (the block already held released first).
#include "blas/level1/level1.h"
#include "blas/level2/level2.h"
#include "blas/level3/ext/cx_util.h"
#include "blas/level3/ext/ext.h"
#include "common/export.h"
#include "service/service.h"

using namespace nuo::ext;

namespace {

template <class R>
struct RcTraits;
template <>
struct RcTraits<double> {
  using T = nuo_complex16;
  static constexpr const char *name = "NUO_BLAS_DGEMV_RC";
  static void scal(int64_t n, Cx<double> b, T *y, int64_t inc) { nuo_l1_zscal(n, T{b.re, b.im}, y, inc); }
  static void gemv(const char *tr, const nuo_int *m, const nuo_int *n, const double *one,
                   const double *a, const nuo_int *lda, const double *x, const nuo_int *inc,
                   double *y) {
    nuo_blas_dgemv_internal(tr, m, n, one, a, lda, x, inc, one, y, inc, 1);
  }
};
template <>
struct RcTraits<float> {
  using T = nuo_complex8;
  static constexpr const char *name = "NUO_BLAS_SGEMV_RC";
  static void scal(int64_t n, Cx<float> b, T *y, int64_t inc) { nuo_l1_cscal(n, T{b.re, b.im}, y, inc); }
  static void gemv(const char *tr, const nuo_int *m, const nuo_int *n, const float *one,
                   const float *a, const nuo_int *lda, const float *x, const nuo_int *inc,
                   float *y) {
    nuo_blas_sgemv_internal(tr, m, n, one, a, lda, x, inc, one, y, inc, 1);
  }
};

// Rows per step of the transposed direct kernel: each row of a step keeps its
// own partial sum; the partials are added when the column is finished.
template <class R>
constexpr int trans_step(int group, bool contig) {
  if constexpr (sizeof(R) == 8) return group == 1 ? 4 : 1;
  return group == 1 ? 8 : (group == 2 && contig ? 4 : 2);
}

template <class R, int Rows>
inline Cx<R> column_sum(int64_t m, const R *col, const Cx<R> *x, int64_t bx, int64_t incx) {
  Cx<R> s[Rows];
  int64_t i = 0;
  if (m < 1) return {0, 0};
  if (m >= Rows) {
    for (int r = 0; r < Rows; ++r) s[r] = rmul(col[r], x[bx + r * incx]);
    i = Rows;
  } else {
    s[0] = rmul(col[0], x[bx]);
    for (int r = 1; r < Rows; ++r) s[r] = {0, 0};
    i = 1;
  }
  if (m >= Rows)
    for (; i + Rows <= m; i += Rows)
      for (int r = 0; r < Rows; ++r) s[r] = cadd(s[r], rmul(col[i + r], x[bx + (i + r) * incx]));
  for (; i < m; ++i) s[0] = cadd(s[0], rmul(col[i], x[bx + i * incx]));
  Cx<R> t = s[0];
  for (int r = 1; r < Rows; ++r) t = cadd(t, s[r]);
  return t;
}

template <class R>
void rc_kernel(const char *trans, int64_t m, int64_t n, Cx<R> alpha, const R *a, int64_t lda,
               const Cx<R> *x, int64_t incx, Cx<R> *y, int64_t incy) {
  const bool opn = letter_is(*trans, 'N');
  const int64_t lenx = opn ? n : m, leny = opn ? m : n;
  const int64_t bx = vstart(lenx, incx), by = vstart(leny, incy);
  const bool contig = incx == 1 && incy == 1;
  if (opn) {
    // Alpha folded into x; each row adds its column products in column order.
    int64_t j = 0;
    const int G = contig ? 8 : 4;
    for (; j + G <= n; j += G) {
      Cx<R> t[8];
      for (int c = 0; c < G; ++c) t[c] = cmul(alpha, x[bx + (j + c) * incx]);
      for (int64_t i = 0; i < m; ++i) {
        Cx<R> v = y[by + i * incy];
        for (int c = 0; c < G; ++c) v = cadd(v, rmul(a[i + (j + c) * lda], t[c]));
        y[by + i * incy] = v;
      }
    }
    for (; j < n; ++j) {
      const Cx<R> t = cmul(alpha, x[bx + j * incx]);
      for (int64_t i = 0; i < m; ++i) y[by + i * incy] = cadd(y[by + i * incy], rmul(a[i + j * lda], t));
    }
    return;
  }
  // Transposed: the column sums first, alpha applied after.
  int64_t j = 0;
  for (; j + 4 <= n; j += 4)
    for (int c = 0; c < 4; ++c) {
      const Cx<R> s = column_sum<R, trans_step<R>(4, true)>(m, a + (j + c) * lda, x, bx, incx);
      y[by + (j + c) * incy] = cadd(y[by + (j + c) * incy], cmul(alpha, s));
    }
  if (contig && j + 2 <= n) {
    for (int c = 0; c < 2; ++c) {
      const Cx<R> s = column_sum<R, trans_step<R>(2, true)>(m, a + (j + c) * lda, x, bx, incx);
      y[by + (j + c) * incy] = cadd(y[by + (j + c) * incy], cmul(alpha, s));
    }
    j += 2;
  }
  for (; j < n; ++j) {
    const Cx<R> s = column_sum<R, trans_step<R>(1, true)>(m, a + j * lda, x, bx, incx);
    y[by + j * incy] = cadd(y[by + j * incy], cmul(alpha, s));
  }
}

template <class R>
void split(int64_t len, const Cx<R> *v, int64_t inc, R *re, R *im) {
  for (int64_t k = 0, p = vstart(len, inc); k < len; ++k, p += inc) {
    re[k] = v[p].re;
    im[k] = v[p].im;
  }
}
template <class R>
void split_scaled(int64_t len, const Cx<R> *v, int64_t inc, R *re, R *im, Cx<R> alpha) {
  if (is_one(alpha)) {
    split(len, v, inc, re, im);
    return;
  }
  for (int64_t k = 0, p = vstart(len, inc); k < len; ++k, p += inc) {
    const Cx<R> t = cmul(alpha, v[p]);
    re[k] = t.re;
    im[k] = t.im;
  }
}
template <class R>
void merge(int64_t len, Cx<R> *v, int64_t inc, const R *re, const R *im) {
  for (int64_t k = 0, p = vstart(len, inc); k < len; ++k, p += inc) v[p] = {re[k], im[k]};
}

template <class R, class T = typename RcTraits<R>::T>
void gemv_rc(const char *trans, const nuo_int *pm, const nuo_int *pn, const T *palpha,
             const R *a, const nuo_int *lda, const T *px, const nuo_int *incx, const T *pbeta,
             T *py, const nuo_int *incy) {
  using Tr = RcTraits<R>;
  const int64_t m = *pm, n = *pn;
  if (m == 0 || n == 0) return;
  const Cx<R> alpha = *as_cx<R>(palpha), beta = *as_cx<R>(pbeta);
  if (is_one(beta) && is_zero(alpha)) return;
  const bool opn = letter_is(*trans, 'N');
  const int64_t lenx = opn ? n : m, leny = opn ? m : n;
  Cx<R> *y = as_cx<R>(py);
  const Cx<R> *x = as_cx<R>(px);
  if (is_zero(beta)) {
    for (int64_t k = 0, p = vstart(leny, *incy); k < leny; ++k, p += *incy) y[p] = {0, 0};
  } else if (!is_one(beta)) {
    Tr::scal(leny, beta, py, *incy);
  }
  if (is_zero(alpha)) return;
  auto direct = [&] { rc_kernel<R>(trans, m, n, alpha, a, *lda, x, *incx, y, *incy); };
  // An increment of 0 for y gathers every contribution in its one element,
  // which the split copies of the buffered path cannot do (the last merged
  // copy would win): such calls take the direct kernel too.
  if (m < 4 || n < 4 || *incy == 0) {
    direct();
    return;
  }
  R *xb = static_cast<R *>(nuo_serv_scratch_malloc(lenx * 2 * int64_t(sizeof(R)), 128));
  if (nuo_serv_check_alloc(xb, Tr::name)) {
    direct();
    return;
  }
  R *yb = static_cast<R *>(nuo_serv_scratch_malloc(leny * 2 * int64_t(sizeof(R)), 128));
  if (nuo_serv_check_alloc(yb, Tr::name)) {
    nuo_serv_scratch_free(xb);
    direct();
    return;
  }
  split(leny, y, *incy, yb, yb + leny);
  split_scaled(lenx, x, *incx, xb, xb + lenx, alpha);
  const R one = 1;
  const nuo_int unit = 1;
  Tr::gemv(trans, pm, pn, &one, a, lda, xb, &unit, yb);
  Tr::gemv(trans, pm, pn, &one, a, lda, xb + lenx, &unit, yb + leny);
  merge(leny, y, *incy, yb, yb + leny);
  nuo_serv_scratch_free(xb);
  nuo_serv_scratch_free(yb);
}

}  // namespace

extern "C" {

#define NUO_GEMV_RC_DEFS(p, R, T)                                                                \
  void nuo_blas_##p##gemv_rc_kernel(const char *trans, const nuo_int *m, const nuo_int *n,      \
                                    const T *alpha, const R *a, const nuo_int *lda, const T *x,  \
                                    const nuo_int *incx, const T *, T *y, const nuo_int *incy) { \
    rc_kernel<R>(trans, *m, *n, *as_cx<R>(alpha), a, *lda, as_cx<R>(x), *incx, as_cx<R>(y),      \
                 *incy);                                                                         \
  }                                                                                              \
  void nuo_blas_##p##gemv_rc_split(const nuo_int *len, const T *v, const nuo_int *inc, R *re,   \
                                   R *im) {                                                      \
    split<R>(*len, as_cx<R>(v), *inc, re, im);                                                   \
  }                                                                                              \
  void nuo_blas_##p##gemv_rc_split_scaled(const nuo_int *len, const T *v, const nuo_int *inc,   \
                                          R *re, R *im, const T *alpha) {                        \
    split_scaled<R>(*len, as_cx<R>(v), *inc, re, im, *as_cx<R>(alpha));                          \
  }                                                                                              \
  void nuo_blas_##p##gemv_rc_merge(const nuo_int *len, T *v, const nuo_int *inc, const R *re,   \
                                   const R *im) {                                                \
    merge<R>(*len, as_cx<R>(v), *inc, re, im);                                                   \
  }                                                                                              \
  NUO_API void nuo_blas_##p##gemv_rc(const char *trans, const nuo_int *m, const nuo_int *n,     \
                                     const T *alpha, const R *a, const nuo_int *lda, const T *x, \
                                     const nuo_int *incx, const T *beta, T *y,                   \
                                     const nuo_int *incy) {                                      \
    gemv_rc<R>(trans, m, n, alpha, a, lda, x, incx, beta, y, incy);                              \
    NUO_NO_TAIL_CALL();                                                                          \
  }                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_blas_##p##gemv_rc);

NUO_GEMV_RC_DEFS(d, double, nuo_complex16)
NUO_GEMV_RC_DEFS(s, float, nuo_complex8)
#undef NUO_GEMV_RC_DEFS

}  // extern "C"
