// Unblocked complex symmetric rank-k kernels (nuo_blas_csyrk_kernel,
// nuo_blas_zsyrk_kernel), one template: the whole update in place, no scratch,
// no general multiply. They are the fallbacks of the symmetric block workers.
//
// trans N, column updates: C(R(j), j) zeroed (beta 0, in one pass before the
//   updates), left (beta (1, 0)) or scaled, then for l = 0..k-1
//   t = alpha*A(j, l) and C(i, j) += t*A(i, l), no term skipped.
// Other trans, dot products s = sum_l A(l, i)*A(l, j) with rows taken in
//   pairs ((0,1), (2,3), ... upper; (j,j+1), ... lower) and at most one lone
//   row; the partial sums differ per member and fix the rounding:
//     single, row of a pair: with k >= 4 two complex lanes over blocks of four
//       terms (lane 0 the even, lane 1 the odd l), lane 0 + lane 1, then the
//       other terms one by one;
//     single, lone row: with k >= 8 two lanes over blocks of eight, combined;
//       then a fresh accumulator (s, 0) over the remaining pairs, combined;
//       then a last term;
//     double, row of a pair: one running sum;
//     double, lone row: four partial sums (l mod 4) over 4*floor(k/4) terms,
//       ((s0 + s1) + s2) + s3, then the other terms one by one.
//   Then C(i, j) = alpha*s (beta 0), C(i, j) + alpha*s (beta (1, 0)), or
//   beta*C(i, j) + alpha*s: a beta of (1, 0) never multiplies C, so an
//   infinite entry stays what it is, as on the blocked paths.
#include <type_traits>

#include "blas/level2/l2_common.h"
#include "blas/level3/syrk/syrk.h"
#include "service/service.h"

namespace {

using nuo::l2::cx;
using nuo::l2::is_one;
using nuo::l2::is_zero;

enum class Row { paired, lone };

template <class R, Row kind>
cx<R> dot(const cx<R> *x, const cx<R> *y, int64_t k) {
  const cx<R> zero{R(0), R(0)};
  cx<R> s = zero;
  int64_t l = 0;
  if constexpr (std::is_same_v<R, float>) {
    if constexpr (kind == Row::paired) {
      if (k >= 4) {
        cx<R> lane[2] = {zero, zero};
        for (; l + 4 <= k; l += 4)
          for (int t = 0; t < 4; t += 2) {
            lane[0] = lane[0] + x[l + t] * y[l + t];
            lane[1] = lane[1] + x[l + t + 1] * y[l + t + 1];
          }
        s = lane[0] + lane[1];
      }
    } else {
      if (k >= 8) {
        cx<R> lane[2] = {zero, zero};
        for (; l + 8 <= k; l += 8)
          for (int t = 0; t < 8; t += 2) {
            lane[0] = lane[0] + x[l + t] * y[l + t];
            lane[1] = lane[1] + x[l + t + 1] * y[l + t + 1];
          }
        s = lane[0] + lane[1];
      }
      if (k - l >= 2) {
        cx<R> lane[2] = {s, zero};
        for (; l + 2 <= k; l += 2) {
          lane[0] = lane[0] + x[l] * y[l];
          lane[1] = lane[1] + x[l + 1] * y[l + 1];
        }
        s = lane[0] + lane[1];
      }
    }
  } else {
    if constexpr (kind == Row::lone) {
      if (k >= 4) {
        cx<R> part[4] = {zero, zero, zero, zero};
        for (; l + 4 <= k; l += 4)
          for (int t = 0; t < 4; ++t) part[t] = part[t] + x[l + t] * y[l + t];
        s = ((part[0] + part[1]) + part[2]) + part[3];
      }
    }
  }
  for (; l < k; ++l) s = s + x[l] * y[l];
  return s;
}

template <class R, class T>
void syrk_kernel(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                 const T *alpha_, const T *a_, const nuo_int *lda, const T *beta_, T *c_,
                 const nuo_int *ldc) {
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const int64_t nn = *n, kk = *k, la = *lda, lc = *ldc;
  if (nn == 0) return;
  const cx<R> al{alpha_->real, alpha_->imag}, be{beta_->real, beta_->imag};
  if ((is_zero(al) || kk == 0) && is_one(be)) return;
  const cx<R> *a = reinterpret_cast<const cx<R> *>(a_);
  cx<R> *c = reinterpret_cast<cx<R> *>(c_);
  const cx<R> zero{R(0), R(0)};
  auto lo = [&](int64_t j) { return upper ? int64_t(0) : j; };
  auto hi = [&](int64_t j) { return upper ? j : nn - 1; };

  if (is_zero(al)) {
    for (int64_t j = 0; j < nn; ++j)
      for (int64_t i = lo(j); i <= hi(j); ++i) {
        cx<R> &x = c[i + j * lc];
        x = is_zero(be) ? zero : be * x;
      }
    return;
  }

  if (lsame(trans, "N", 1, 1)) {
    if (is_zero(be))
      for (int64_t j = 0; j < nn; ++j)
        for (int64_t i = lo(j); i <= hi(j); ++i) c[i + j * lc] = zero;
    for (int64_t j = 0; j < nn; ++j) {
      cx<R> *col = c + j * lc;
      if (!is_zero(be) && !is_one(be))
        for (int64_t i = lo(j); i <= hi(j); ++i) col[i] = be * col[i];
      for (int64_t l = 0; l < kk; ++l) {
        const cx<R> *al_col = a + l * la;
        const cx<R> t = al * al_col[j];
        for (int64_t i = lo(j); i <= hi(j); ++i) col[i] = col[i] + t * al_col[i];
      }
    }
    return;
  }

  auto column = [&](int64_t i) { return a + i * la; };
  auto update = [&](int64_t i, int64_t j, cx<R> s) {
    cx<R> &x = c[i + j * lc];
    if (is_zero(be))
      x = al * s;
    else if (is_one(be))
      x = x + al * s;
    else
      x = be * x + al * s;
  };
  for (int64_t j = 0; j < nn; ++j) {
    const int64_t last = hi(j);
    int64_t i = lo(j);
    for (; i + 1 <= last; i += 2) {
      update(i, j, dot<R, Row::paired>(column(i), column(j), kk));
      update(i + 1, j, dot<R, Row::paired>(column(i + 1), column(j), kk));
    }
    if (i == last) update(i, j, dot<R, Row::lone>(column(i), column(j), kk));
  }
}

}  // namespace

extern "C" void nuo_blas_csyrk_kernel(const char *uplo, const char *trans, const nuo_int *n,
                                      const nuo_int *k, const nuo_complex8 *alpha,
                                      const nuo_complex8 *a, const nuo_int *lda,
                                      const nuo_complex8 *beta, nuo_complex8 *c,
                                      const nuo_int *ldc, int64_t, int64_t) {
  syrk_kernel<float>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}
extern "C" void nuo_blas_zsyrk_kernel(const char *uplo, const char *trans, const nuo_int *n,
                                      const nuo_int *k, const nuo_complex16 *alpha,
                                      const nuo_complex16 *a, const nuo_int *lda,
                                      const nuo_complex16 *beta, nuo_complex16 *c,
                                      const nuo_int *ldc, int64_t, int64_t) {
  syrk_kernel<double>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}
