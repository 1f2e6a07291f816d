// The complex diagonal-block workers of the rank-k updates.
//
// Hermitian (nuo_blas_cherk_block, nuo_blas_zherk_block), one template:
//   beta pass over the whole triangle (the diagonal left real), then diagonal
//   blocks of 16 (single) or 8 (double) columns whose own triangle is summed
//   here in chunks of 48 values of l, and the rectangle beside each block by
//   the general multiply with (alpha, 0) and beta (1, 0). No scratch. The
//   summation schemes, which fix the rounding, differ per member:
//     single: groups of eight terms into two accumulators (even and odd
//             offsets), then pairs, then a lone term; trans C upper splits
//             the parts into four lanes (off-diagonal) or two times four lanes
//             (diagonal);
//     double: one running sum, except trans C upper: two lanes for the
//             off-diagonal, four two-lane accumulators for the diagonal.
// Symmetric (nuo_blas_csyrk_block, nuo_blas_zsyrk_block), one template: beta
//   pass, then diagonal blocks of 128 columns (double with trans T: 32) whose
//   full square alpha*P*P^T the general multiply forms in a 128x128 scratch
//   block; one triangle of it is added to C, the rectangle beside the block
//   goes to the general multiply with beta (1, 0). Without the scratch block
//   the unblocked kernel of the member does the whole update.
// A beta of exactly (1, 0) leaves C as it is on every path.
#include <algorithm>
#include <type_traits>

#include "blas/level2/l2_common.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/syrk/syrk.h"
#include "service/service.h"

namespace {

using nuo::l2::cx;

constexpr int64_t kHerkChunk = 48;

template <class R>
struct Herk;
template <>
struct Herk<float> {
  using T = nuo_complex8;
  static constexpr int64_t width = 16;
  static constexpr auto gemm = nuo_blas_cgemm_internal;
};
template <>
struct Herk<double> {
  using T = nuo_complex16;
  static constexpr int64_t width = 8;
  static constexpr auto gemm = nuo_blas_zgemm_internal;
};

// x*conj(y): (xr*yr + xi*yi, xi*yr - xr*yi), every product rounded.
template <class R>
inline cx<R> mul_conj(cx<R> x, cx<R> y) {
  return {x.re * y.re + x.im * y.im, x.im * y.re - x.re * y.im};
}
template <class R>
inline R abs2(cx<R> x) {
  return x.re * x.re + x.im * x.im;
}

// Single precision, interleaved: groups of eight (E even offsets, O odd), then
// pairs into E = D, O = 0, then a lone term. term(l) gives the complex term.
template <class R, class F>
inline cx<R> herk_sum_interleaved(int64_t l0, int64_t l1, F term) {
  const int64_t len = l1 - l0;
  cx<R> d{R(0), R(0)};
  int64_t l = l0;
  if (len >= 8) {
    cx<R> e{R(0), R(0)}, o{R(0), R(0)};
    for (; l + 8 <= l1; l += 8)
      for (int t = 0; t < 8; t += 2) {
        e = e + term(l + t);
        o = o + term(l + t + 1);
      }
    d = e + o;
  }
  if (l1 - l >= 2) {
    cx<R> e = d, o{R(0), R(0)};
    for (; l + 2 <= l1; l += 2) {
      e = e + term(l);
      o = o + term(l + 1);
    }
    d = e + o;
  }
  if (l < l1) d = d + term(l);
  return d;
}

// Single precision, trans C upper, off-diagonal: four lanes per part over
// whole groups of four, (0 + 2) + (1 + 3), then the rest one at a time.
template <class R, class F>
inline cx<R> herk_sum_split4(int64_t l0, int64_t l1, F term) {
  cx<R> d{R(0), R(0)};
  int64_t l = l0;
  if (l1 - l0 >= 4) {
    cx<R> lane[4] = {};
    for (; l + 4 <= l1; l += 4)
      for (int t = 0; t < 4; ++t) lane[t] = lane[t] + term(l + t);
    d = (lane[0] + lane[2]) + (lane[1] + lane[3]);
  }
  for (; l < l1; ++l) d = d + term(l);
  return d;
}

// Single precision, trans C upper, diagonal: P and Q four lanes each over
// groups of eight, R = P + Q, (R0 + R2) + (R1 + R3), then the rest.
template <class R, class F>
inline R herk_diag_split8(int64_t l0, int64_t l1, F t) {
  R s = R(0);
  int64_t l = l0;
  if (l1 - l0 >= 8) {
    R p[4] = {}, q[4] = {};
    for (; l + 8 <= l1; l += 8)
      for (int i = 0; i < 4; ++i) {
        p[i] = p[i] + t(l + i);
        q[i] = q[i] + t(l + 4 + i);
      }
    R r[4];
    for (int i = 0; i < 4; ++i) r[i] = p[i] + q[i];
    s = (r[0] + r[2]) + (r[1] + r[3]);
  }
  for (; l < l1; ++l) s = s + t(l);
  return s;
}

// Double precision: one running sum.
template <class V, class F>
inline V running_sum(int64_t l0, int64_t l1, F term) {
  V s{};
  for (int64_t l = l0; l < l1; ++l) s = s + term(l);
  return s;
}

// Double precision, trans C upper, off-diagonal: two lanes (even and odd
// offsets) over 2*floor(len/2) terms, lane 0 + lane 1, then an odd last term;
// a chunk of one term is the term itself.
template <class R, class F>
inline cx<R> herk_sum_lanes2(int64_t l0, int64_t l1, F term) {
  const int64_t len = l1 - l0;
  if (len == 1) return term(l0);
  cx<R> lane[2] = {};
  int64_t l = l0;
  for (; l + 2 <= l1; l += 2) {
    lane[0] = lane[0] + term(l);
    lane[1] = lane[1] + term(l + 1);
  }
  cx<R> d = lane[0] + lane[1];
  if (l < l1) d = d + term(l);
  return d;
}

// Double precision, trans C upper, diagonal: W0..W3 two lanes each over
// groups of eight, ((W0 + W1) + (W2 + W3)), lane 0 + lane 1; then a fresh
// two-lane accumulator from (s, 0) over the remaining pairs; then a lone term.
template <class R, class F>
inline R herk_diag_lanes8(int64_t l0, int64_t l1, F t) {
  R s = R(0);
  int64_t l = l0;
  if (l1 - l0 >= 8) {
    R w[4][2] = {};
    for (; l + 8 <= l1; l += 8)
      for (int i = 0; i < 4; ++i) {
        w[i][0] = w[i][0] + t(l + 2 * i);
        w[i][1] = w[i][1] + t(l + 2 * i + 1);
      }
    const R v0 = (w[0][0] + w[1][0]) + (w[2][0] + w[3][0]);
    const R v1 = (w[0][1] + w[1][1]) + (w[2][1] + w[3][1]);
    s = v0 + v1;
  }
  if (l1 - l >= 2) {
    R acc[2] = {s, R(0)};
    for (; l + 2 <= l1; l += 2) {
      acc[0] = acc[0] + t(l);
      acc[1] = acc[1] + t(l + 1);
    }
    s = acc[0] + acc[1];
  }
  if (l < l1) s = s + t(l);
  return s;
}

template <class R>
void herk_beta_pass(bool upper, int64_t n, R beta, cx<R> *c, int64_t ldc) {
  for (int64_t j = 0; j < n; ++j) {
    cx<R> *col = c + j * ldc;
    const int64_t lo = upper ? 0 : j + 1, hi = upper ? j - 1 : n - 1;
    if (beta == R(0)) {
      for (int64_t i = lo; i <= hi; ++i) col[i] = {R(0), R(0)};
      col[j] = {R(0), R(0)};
    } else {
      for (int64_t i = lo; i <= hi; ++i) col[i] = {beta * col[i].re, beta * col[i].im};
      col[j] = {beta * col[j].re, R(0)};
    }
  }
}

template <class R>
void herk_block(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                const R *alpha, const typename Herk<R>::T *a_, const nuo_int *lda, const R *beta,
                typename Herk<R>::T *c_, const nuo_int *ldc) {
  constexpr int64_t W = Herk<R>::width;
  const bool upper = *uplo == 'U' || *uplo == 'u';
  const bool form_c = *trans == 'C' || *trans == 'c';
  const int64_t nn = *n, kk = *k, la = *lda, lc = *ldc;
  if (nn == 0) return;
  const R al = *alpha, be = *beta;
  if ((al == R(0) || kk == 0) && be == R(1)) return;
  const cx<R> *a = reinterpret_cast<const cx<R> *>(a_);
  cx<R> *c = reinterpret_cast<cx<R> *>(c_);
  if (be != R(1)) herk_beta_pass<R>(upper, nn, be, c, lc);
  if (al == R(0)) return;

  auto A = [a, la](int64_t i, int64_t l) { return a[i + l * la]; };
  for (int64_t off = 0; off < nn; off += W) {
    const int64_t e = std::min(nn, off + W);
    for (int64_t l0 = 0; l0 < kk; l0 += kHerkChunk) {
      const int64_t l1 = std::min(kk, l0 + kHerkChunk);
      for (int64_t j = off; j < e; ++j)
        for (int64_t i = upper ? off : j; i <= (upper ? j : e - 1); ++i) {
          cx<R> &cij = c[i + j * lc];
          // Terms x*conj(y): form N x = A(i, l), y = A(j, l); form C
          // x = A(l, j), y = A(l, i).
          auto term = [&](int64_t l) {
            return form_c ? mul_conj(A(l, j), A(l, i)) : mul_conj(A(i, l), A(j, l));
          };
          auto sq = [&](int64_t l) { return form_c ? abs2(A(l, j)) : abs2(A(j, l)); };
          if (i == j) {
            R s;
            if constexpr (std::is_same_v<R, float>) {
              if (form_c && upper)
                s = herk_diag_split8<R>(l0, l1, sq);
              else
                s = herk_sum_interleaved<R>(l0, l1, [&](int64_t l) {
                      return cx<R>{sq(l), R(0)};
                    }).re;
            } else {
              s = (form_c && upper) ? herk_diag_lanes8<R>(l0, l1, sq)
                                    : running_sum<R>(l0, l1, sq);
            }
            cij = {cij.re + al * s, R(0)};
          } else {
            cx<R> d;
            if constexpr (std::is_same_v<R, float>)
              d = (form_c && upper) ? herk_sum_split4<R>(l0, l1, term)
                                    : herk_sum_interleaved<R>(l0, l1, term);
            else
              d = (form_c && upper) ? herk_sum_lanes2<R>(l0, l1, term)
                                    : running_sum<cx<R>>(l0, l1, term);
            cij = {cij.re + al * d.re, cij.im + al * d.im};
          }
        }
    }
    if (e < nn) {
      using T = typename Herk<R>::T;
      const T galpha{al, R(0)}, gone{R(1), R(0)};
      const nuo_int w = W, rest = nn - e;
      const char *ta = form_c ? "C" : "N";
      const char *tb = form_c ? "N" : "C";
      auto rows = [&](int64_t r) { return a_ + (form_c ? r * la : r); };
      if (upper)
        Herk<R>::gemm(ta, tb, &w, &rest, k, &galpha, rows(off), lda, rows(e), lda, &gone,
                      c_ + off + e * lc, ldc);
      else
        Herk<R>::gemm(ta, tb, &rest, &w, k, &galpha, rows(e), lda, rows(off), lda, &gone,
                      c_ + e + off * lc, ldc);
    }
  }
}

// ---- Symmetric workers ---------------------------------------------------------------------

template <class R>
struct Syrk;
template <>
struct Syrk<float> {
  using T = nuo_complex8;
  static constexpr int64_t trans_block = 128;
  static constexpr const char *name = "CSYRK";
  static constexpr auto gemm = nuo_blas_cgemm_internal;
  static constexpr auto kernel = nuo_blas_csyrk_kernel;
};
template <>
struct Syrk<double> {
  using T = nuo_complex16;
  static constexpr int64_t trans_block = 32;
  static constexpr const char *name = "ZSYRK";
  static constexpr auto gemm = nuo_blas_zgemm_internal;
  static constexpr auto kernel = nuo_blas_zsyrk_kernel;
};

constexpr int64_t kSquare = 128;  // order and leading dimension of the scratch square

template <class R>
void syrk_block(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                const typename Syrk<R>::T *alpha_, const typename Syrk<R>::T *a_,
                const nuo_int *lda, const typename Syrk<R>::T *beta_, typename Syrk<R>::T *c_,
                const nuo_int *ldc) {
  using T = typename Syrk<R>::T;
  using nuo::l2::is_one;
  using nuo::l2::is_zero;
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const bool notrans = lsame(trans, "N", 1, 1) != 0;
  const int64_t nn = *n, lc = *ldc;
  if (nn == 0) return;
  const cx<R> al{alpha_->real, alpha_->imag}, be{beta_->real, beta_->imag};
  if ((is_zero(al) || *k == 0) && is_one(be)) return;

  T *square = static_cast<T *>(nuo_serv_scratch_malloc(kSquare * kSquare * sizeof(T), 128));
  if (nuo_serv_check_alloc(square, Syrk<R>::name, 5)) {
    Syrk<R>::kernel(uplo, trans, n, k, alpha_, a_, lda, beta_, c_, ldc, 1, 1);
    return;
  }
  cx<R> *c = reinterpret_cast<cx<R> *>(c_);
  const cx<R> *s = reinterpret_cast<const cx<R> *>(square);

  // Beta over the whole triangle: zeros for 0, nothing for (1, 0).
  if (!is_one(be))
    for (int64_t j = 0; j < nn; ++j)
      for (int64_t i = upper ? 0 : j; i <= (upper ? j : nn - 1); ++i) {
        cx<R> &x = c[i + j * lc];
        x = is_zero(be) ? cx<R>{R(0), R(0)} : x * be;
      }

  if (!is_zero(al)) {
    const int64_t nbmax = notrans ? kSquare : Syrk<R>::trans_block;
    const char *ta = notrans ? "N" : "T";
    const char *tb = notrans ? "T" : "N";
    const T zero{R(0), R(0)}, one{R(1), R(0)};
    const nuo_int ld_square = kSquare;
    auto rows = [&](int64_t r) { return a_ + (notrans ? r : r * *lda); };
    for (int64_t j0 = 0; j0 < nn; j0 += nbmax) {
      const nuo_int nb = std::min(nbmax, nn - j0);
      Syrk<R>::gemm(ta, tb, &nb, &nb, k, alpha_, rows(j0), lda, rows(j0), lda, &zero, square,
                    &ld_square);
      // Only the lower half of the square is read.
      cx<R> *cb = c + j0 + j0 * lc;
      for (int64_t jj = 0; jj < nb; ++jj)
        if (upper)
          for (int64_t i = 0; i <= jj; ++i)
            cb[i + jj * lc] = cb[i + jj * lc] + s[jj + i * kSquare];
        else
          for (int64_t i = jj; i < nb; ++i)
            cb[i + jj * lc] = cb[i + jj * lc] + s[i + jj * kSquare];
      const nuo_int rest = std::max<int64_t>(nn - j0 - nb, 0);
      if (upper)
        Syrk<R>::gemm(ta, tb, &nb, &rest, k, alpha_, rows(j0), lda, rows(j0 + nb), lda, &one,
                      c_ + j0 + (j0 + nb) * lc, ldc);
      else
        Syrk<R>::gemm(ta, tb, &rest, &nb, k, alpha_, rows(j0 + nb), lda, rows(j0), lda, &one,
                      c_ + (j0 + nb) + j0 * lc, ldc);
    }
  }
  nuo_serv_scratch_free(square);
}

}  // namespace

extern "C" void nuo_blas_cherk_block(const char *uplo, const char *trans, const nuo_int *n,
                                     const nuo_int *k, const float *alpha, const nuo_complex8 *a,
                                     const nuo_int *lda, const float *beta, nuo_complex8 *c,
                                     const nuo_int *ldc) {
  herk_block<float>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}
extern "C" void nuo_blas_zherk_block(const char *uplo, const char *trans, const nuo_int *n,
                                     const nuo_int *k, const double *alpha,
                                     const nuo_complex16 *a, const nuo_int *lda,
                                     const double *beta, nuo_complex16 *c, const nuo_int *ldc) {
  herk_block<double>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}
extern "C" void nuo_blas_csyrk_block(const char *uplo, const char *trans, const nuo_int *n,
                                     const nuo_int *k, const nuo_complex8 *alpha,
                                     const nuo_complex8 *a, const nuo_int *lda,
                                     const nuo_complex8 *beta, nuo_complex8 *c,
                                     const nuo_int *ldc) {
  syrk_block<float>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}
extern "C" void nuo_blas_zsyrk_block(const char *uplo, const char *trans, const nuo_int *n,
                                     const nuo_int *k, const nuo_complex16 *alpha,
                                     const nuo_complex16 *a, const nuo_int *lda,
                                     const nuo_complex16 *beta, nuo_complex16 *c,
                                     const nuo_int *ldc) {
  syrk_block<double>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}
