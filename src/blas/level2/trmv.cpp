// Blocked triangular multiply x := op(A)*x and its trapezoid form. The triangle
// is cut into square diagonal blocks; each block goes to the diagonal-block
// kernel and each rectangle beside a block to the general matrix-vector
// routine (alpha = beta = 1). The steps run in an order that forms the product
// in place: every read sees an input value, every write lands on an entry
// whose diagonal part is already final.
#include <algorithm>
#include <cstdint>

#include "blas/level2/level2.h"
#include "blas/level2/tri_common.h"
#include "blas/level2/triangular.h"
#include "common/export.h"
#include "nuo/nuo_blas2_tri.h"

namespace {

using nuo::tri::letter_is;

template <class E>
struct TrmvFns;
template <>
struct TrmvFns<float> {
  static constexpr int64_t nb = 32;
  static constexpr float one = 1.0f;
  static constexpr auto kernel = nuo_blas_strmv_diag;
  static constexpr auto gemv = nuo_blas_sgemv_internal;
};
template <>
struct TrmvFns<double> {
  static constexpr int64_t nb = 64;
  static constexpr double one = 1.0;
  static constexpr auto kernel = nuo_blas_dtrmv_diag;
  static constexpr auto gemv = nuo_blas_dgemv_internal;
};
template <>
struct TrmvFns<nuo_complex8> {
  static constexpr int64_t nb = 64;
  static constexpr nuo_complex8 one = {1.0f, 0.0f};
  static constexpr auto kernel = nuo_blas_ctrmv_diag;
  static constexpr auto gemv = nuo_blas_cgemv_internal;
};
template <>
struct TrmvFns<nuo_complex16> {
  static constexpr int64_t nb = 32;
  static constexpr nuo_complex16 one = {1.0, 0.0};
  static constexpr auto kernel = nuo_blas_ztrmv_diag;
  static constexpr auto gemv = nuo_blas_zgemv_internal;
};

// Address of the slice x[p, q) of an n-long vector: its lowest-addressed
// element, so a callee with the same increment sees the slice in logical order.
template <class E>
inline E *slice(E *x, int64_t n, int64_t inc, int64_t p, int64_t q) {
  return inc > 0 ? x + p * inc : x + (n - q) * (-inc);
}

// The block walk shared by the driver and the trapezoid form. For the driver
// w is null, d = 0 and the off-diagonal operands come from x itself; for the
// trapezoid they come from w (unit stride) and the triangle sits d rows or
// columns into the array.
template <class E>
void trmv_walk(const char *uplo, const char *trans, const char *diag, int64_t n, const E *a, const nuo_int *lda,
               E *x, const nuo_int *incx, const E *w, int64_t d) {
  using F = TrmvFns<E>;
  const int64_t ld = *lda, inc = *incx, nb = F::nb;
  const bool upper = letter_is(uplo, 'U'), plain = letter_is(trans, 'N');
  static const nuo_int unit_inc = 1;
  const E one = F::one;
  auto A = [=](int64_t i, int64_t j) { return a + i + j * ld; };
  auto kernel = [&](int64_t j, int64_t b, const E *top) {
    const nuo_int bb = b;
    F::kernel(uplo, trans, diag, &bb, top, lda, slice(x, n, inc, j, j + b), incx, 1, 1, 1);
  };
  // y slice of x gets op(R)*(operand); the operand is x[p, q) or w + wp.
  auto gemv = [&](int64_t m, int64_t cols, const E *r, int64_t p, int64_t q, int64_t wp, int64_t yp, int64_t yq) {
    const nuo_int mm = m, nn = cols;
    const E *xs = w ? w + wp : slice(x, n, inc, p, q);
    const nuo_int *xinc = w ? &unit_inc : incx;
    F::gemv(trans, &mm, &nn, &one, r, lda, xs, xinc, &one, slice(x, n, inc, yp, yq), incx, 1);
  };
  const bool forward = upper == plain;
  if (forward) {
    for (int64_t j = 0; j < n; j += nb) {
      const int64_t b = std::min(nb, n - j);
      if (upper) {  // plain
        if (j > 0) gemv(j, b, A(0, j), j, j + b, j, 0, j);
        kernel(j, b, A(j, j));
      } else {  // lower, transposed
        kernel(j, b, A(j, j));
        if (j + b < n) gemv(n - j - b, b, A(j + b, j), j + b, n, j + b, j, j + b);
      }
    }
  } else {
    for (int64_t end = n; end > 0; end -= nb) {
      const int64_t j = std::max<int64_t>(end - nb, 0), b = end - j;
      if (upper) {  // transposed
        kernel(j, b, A(d + j, j));
        if (j > 0) gemv(j, b, A(d, j), 0, j, d, j, j + b);
      } else {  // lower, plain
        if (j + b < n) gemv(n - j - b, b, A(j + b, d + j), j, j + b, d + j, j + b, n);
        kernel(j, b, A(j, d + j));
      }
    }
  }
}

template <class E>
void trmv_driver(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const E *a,
                 const nuo_int *lda, E *x, const nuo_int *incx) {
  if (*n <= 0) return;
  trmv_walk<E>(uplo, trans, diag, *n, a, lda, x, incx, nullptr, 0);
}

template <class E>
void trmv_trap(const char *uplo, const char *trans, const char *diag, const nuo_int *m, const E *a,
               const nuo_int *lda, E *x, const nuo_int *incx, const nuo_int *n, const E *w) {
  using F = TrmvFns<E>;
  const int64_t mm = *m, nn = *n, d = mm - nn;
  if (mm == 0) return;
  if (nn >= 1) trmv_walk<E>(uplo, trans, diag, nn, a, lda, x, incx, w, d);
  if (d > 0) {
    // The rectangle beside the triangle, in one call.
    const bool upper = letter_is(uplo, 'U'), plain = letter_is(trans, 'N');
    const int64_t ld = *lda;
    static const nuo_int unit_inc = 1;
    const E one = F::one;
    const nuo_int rows = plain ? nn : d, cols = plain ? d : nn;
    const E *r;
    const E *ws;
    if (plain) {
      r = upper ? a + nn * ld : a;
      ws = upper ? w + nn : w;
    } else {
      r = upper ? a : a + nn;
      ws = upper ? w : w + nn;
    }
    F::gemv(trans, &rows, &cols, &one, r, lda, ws, &unit_inc, &one, slice(x, nn, *incx, 0, nn), incx, 1);
  }
}

}  // namespace

#define NUO_TRMV_DEFS(p, E)                                                                                  \
  extern "C" void nuo_blas_##p##trmv_internal(const char *uplo, const char *trans, const char *diag,        \
                                               const nuo_int *n, const E *a, const nuo_int *lda, E *x,       \
                                               const nuo_int *incx) {                                       \
    trmv_driver<E>(uplo, trans, diag, n, a, lda, x, incx);                                                  \
  }                                                                                                          \
  NUO_API void nuo_blas_##p##trmv_trap(const char *uplo, const char *trans, const char *diag, const nuo_int *m, \
                                       const E *a, const nuo_int *lda, E *x, const nuo_int *incx,              \
                                       const nuo_int *n, const E *w) {                                         \
    trmv_trap<E>(uplo, trans, diag, m, a, lda, x, incx, n, w);                                               \
  }                                                                                                          \
  NUO_FORTRAN_ALIAS(nuo_blas_##p##trmv_trap);

NUO_TRMV_DEFS(s, float)
NUO_TRMV_DEFS(d, double)
NUO_TRMV_DEFS(c, nuo_complex8)
NUO_TRMV_DEFS(z, nuo_complex16)
