// The plain complex triangular solve for any side, triangle, operation and
// diagonal, in single and double complex: the bottoms send a block here when
// its non-unit diagonal holds a denormal part. Loop structure of the classic
// column-oriented solve, with these choices:
//  - every division by a diagonal entry is the library's quotient for the
//    precision (single: in double; double: in the x87 extended format), each
//    element divided on its own, no reciprocal, so denormal and tiny
//    diagonals give quotients right to the final rounding;
//  - no element is skipped for being zero (0*inf gives NaN as IEEE says);
//  - side L with op T or C sums each dot product in a fixed order: double T
//    in four interleaved partial sums, double C in one chain, single T and C
//    in two lanes over the first multiple of eight terms, two fresh lanes
//    over the even rest, then an odd last term;
//  - alpha is applied where the classic routine applies it: before the solve
//    of a column (side L op N, side R op N), to every element before its dot
//    product (side L op T/C, multiplied even when alpha is one), or after
//    the last use of a column (side R op T/C).
#include "blas/level3/ctrsm/ctrsm.h"
#include "blas/level3/ctrsm/solve_arith.h"
#include "service/service.h"

namespace {

using namespace nuo::csolve;

bool is(const char *c, const char *letter) { return lsame(c, letter, 1, 1) != 0; }

template <class Z>
void general(const char *side, const char *uplo, const char *transa, const char *diag,
             const nuo_int *pm, const nuo_int *pn, const Z *palpha, const Z *a,
             const nuo_int *plda, Z *b, const nuo_int *pldb) {
  constexpr bool kDouble = sizeof(Z) == 16;
  const bool lside = is(side, "L");
  const bool noconj = is(transa, "T");
  const bool nounit = is(diag, "N");
  const bool upper = is(uplo, "U");
  const int64_t m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  if (m == 0 || n == 0) return;
  const Z alpha = *palpha;
  auto A = [&](int64_t i, int64_t k) { return a[i + k * lda]; };
  auto B = [&](int64_t i, int64_t j) -> Z & { return b[i + j * ldb]; };
  if (is_zero(alpha)) {
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) B(i, j) = Z{0, 0};
    return;
  }
  const bool one = is_one(alpha);
  auto op = [&](Z e) { return noconj ? e : conj(e); };
  auto scale_col = [&](int64_t j, Z s) {
    for (int64_t i = 0; i < m; ++i) B(i, j) = mul(s, B(i, j));
  };
  if (lside) {
    if (is(transa, "N")) {  // B := alpha*inv(A)*B
      for (int64_t j = 0; j < n; ++j) {
        if (!one) scale_col(j, alpha);
        if (upper) {
          for (int64_t k = m - 1; k >= 0; --k) {
            if (nounit) B(k, j) = div(B(k, j), A(k, k));
            for (int64_t i = 0; i < k; ++i) B(i, j) = sub(B(i, j), mul(B(k, j), A(i, k)));
          }
        } else {
          for (int64_t k = 0; k < m; ++k) {
            if (nounit) B(k, j) = div(B(k, j), A(k, k));
            for (int64_t i = k + 1; i < m; ++i) B(i, j) = sub(B(i, j), mul(B(k, j), A(i, k)));
          }
        }
      }
    } else {  // B := alpha*inv(op(A))*B, op T or C: dot products
      for (int64_t j = 0; j < n; ++j) {
        auto solve_row = [&](int64_t i, int64_t k0, int64_t k1) {
          Z temp = mul(alpha, B(i, j));
          auto t = [&](int64_t s) { return mul(op(A(k0 + s, i)), B(k0 + s, j)); };
          if (!kDouble) {
            temp = sub_split8(temp, k1 - k0, t);
          } else if (noconj) {
            temp = sub_four_sums(temp, k1 - k0, t);
          } else {
            temp = sub_chain(temp, k1 - k0, t);
          }
          if (nounit) temp = div(temp, op(A(i, i)));
          B(i, j) = temp;
        };
        if (upper) {
          for (int64_t i = 0; i < m; ++i) solve_row(i, 0, i);
        } else {
          for (int64_t i = m - 1; i >= 0; --i) solve_row(i, i + 1, m);
        }
      }
    }
    return;
  }
  if (is(transa, "N")) {  // B := alpha*B*inv(A)
    auto column = [&](int64_t j, int64_t k0, int64_t k1) {
      if (!one) scale_col(j, alpha);
      for (int64_t k = k0; k < k1; ++k)
        for (int64_t i = 0; i < m; ++i) B(i, j) = sub(B(i, j), mul(A(k, j), B(i, k)));
      if (nounit)
        for (int64_t i = 0; i < m; ++i) B(i, j) = div(B(i, j), A(j, j));
    };
    if (upper) {
      for (int64_t j = 0; j < n; ++j) column(j, 0, j);
    } else {
      for (int64_t j = n - 1; j >= 0; --j) column(j, j + 1, n);
    }
    return;
  }
  // B := alpha*B*inv(op(A)), op T or C: column k solved, pushed, then scaled.
  auto column = [&](int64_t k, int64_t j0, int64_t j1) {
    if (nounit) {
      const Z d = op(A(k, k));
      for (int64_t i = 0; i < m; ++i) B(i, k) = div(B(i, k), d);
    }
    for (int64_t j = j0; j < j1; ++j) {
      const Z e = op(A(j, k));
      for (int64_t i = 0; i < m; ++i) B(i, j) = sub(B(i, j), mul(e, B(i, k)));
    }
    if (!one) scale_col(k, alpha);
  };
  if (upper) {
    for (int64_t k = n - 1; k >= 0; --k) column(k, 0, k);
  } else {
    for (int64_t k = 0; k < n; ++k) column(k, k + 1, n);
  }
}

}  // namespace

extern "C" {
void nuo_blas_ctrsm_general(const char *side, const char *uplo, const char *transa,
                            const char *diag, const nuo_int *m, const nuo_int *n,
                            const nuo_complex8 *alpha, const nuo_complex8 *a, const nuo_int *lda,
                            nuo_complex8 *b, const nuo_int *ldb) {
  general(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb);
}
void nuo_blas_ztrsm_general(const char *side, const char *uplo, const char *transa,
                            const char *diag, const nuo_int *m, const nuo_int *n,
                            const nuo_complex16 *alpha, const nuo_complex16 *a,
                            const nuo_int *lda, nuo_complex16 *b, const nuo_int *ldb) {
  general(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb);
}
}  // extern "C"
