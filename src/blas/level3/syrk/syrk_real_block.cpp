// The real diagonal-block worker of the symmetric rank-k update, written once
// over the element type (nuo_blas_dsyrk_block, nuo_blas_ssyrk_block).
//
// The worker cuts its triangle into diagonal blocks of 32 columns. The
// rectangle beside each block goes to the general multiply (which applies
// beta itself); the block's own triangle is computed here from a packed panel
// of the block's rows of op(A), k taken in chunks of 72:
//   - upper: blocks left to right, the rectangle above a block first;
//   - lower: blocks cut from the bottom-right corner, the rectangle below a
//     block after its triangle;
//   - inside a block, column pairs: 4x2 tiles, single rows beside them, and
//     the diagonal, each with fixed partial sums (double: 2, 2 and 8 lanes;
//     single: 4, 4 and 16), so results are reproducible bit for bit;
//   - beta multiplies the old value in the first chunk only, alpha each
//     chunk's sum.
// The double panel (18,432 bytes) comes from the scratch allocator; when it
// cannot be had the unblocked nuo_blas_dsyrk_kernel does the whole update.
// The single panel (9,216 bytes) lives on the stack.
#include <pmmintrin.h>

#include <algorithm>
#include <type_traits>

#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/syrk/syrk.h"
#include "service/service.h"

namespace {

constexpr int64_t kBlock = 32;  // columns of a diagonal block
constexpr int64_t kChunk = 72;  // values of k per panel fill

template <class R>
struct Real;

template <>
struct Real<double> {
  using V = __m128d;
  static constexpr int W = 2;  // lanes of the tile and row sums
  static V zero() { return _mm_setzero_pd(); }
  static V load(const double *p) { return _mm_loadu_pd(p); }
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  static V hadd(V a, V b) { return _mm_hadd_pd(a, b); }
  // lane 0 + lane 1
  static double combine(V v) {
    alignas(16) double t[2];
    _mm_store_pd(t, v);
    return t[0] + t[1];
  }
  static constexpr auto gemm = nuo_blas_dgemm_internal;
};
template <>
struct Real<float> {
  using V = __m128;
  static constexpr int W = 4;
  static V zero() { return _mm_setzero_ps(); }
  static V load(const float *p) { return _mm_loadu_ps(p); }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  static V hadd(V a, V b) { return _mm_hadd_ps(a, b); }
  // (lane 0 + lane 2) + (lane 1 + lane 3)
  static float combine(V v) {
    alignas(16) float t[4];
    _mm_store_ps(t, v);
    return (t[0] + t[2]) + (t[1] + t[3]);
  }
  static constexpr auto gemm = nuo_blas_sgemm_internal;
};

// Eight sums of a 4x2 tile: rows x0..x3 against columns y0, y1. W lanes over
// l < W*floor(kc/W), lane r taking l = r (mod W), then the rest one by one.
template <class R>
inline void tile_sums(const R *x, const R *y0, const R *y1, int64_t kc, R s[4][2]) {
  using X = Real<R>;
  constexpr int W = X::W;
  const int64_t kw = kc >= W ? kc - kc % W : 0;
  if (kw > 0) {
    typename X::V a00 = X::zero(), a01 = X::zero(), a10 = X::zero(), a11 = X::zero();
    typename X::V a20 = X::zero(), a21 = X::zero(), a30 = X::zero(), a31 = X::zero();
    for (int64_t l = 0; l < kw; l += W) {
      const auto v0 = X::load(y0 + l), v1 = X::load(y1 + l);
      const auto r0 = X::load(x + l), r1 = X::load(x + kChunk + l);
      const auto r2 = X::load(x + 2 * kChunk + l), r3 = X::load(x + 3 * kChunk + l);
      a00 = X::add(a00, X::mul(r0, v0));
      a01 = X::add(a01, X::mul(r0, v1));
      a10 = X::add(a10, X::mul(r1, v0));
      a11 = X::add(a11, X::mul(r1, v1));
      a20 = X::add(a20, X::mul(r2, v0));
      a21 = X::add(a21, X::mul(r2, v1));
      a30 = X::add(a30, X::mul(r3, v0));
      a31 = X::add(a31, X::mul(r3, v1));
    }
    s[0][0] = X::combine(a00), s[0][1] = X::combine(a01);
    s[1][0] = X::combine(a10), s[1][1] = X::combine(a11);
    s[2][0] = X::combine(a20), s[2][1] = X::combine(a21);
    s[3][0] = X::combine(a30), s[3][1] = X::combine(a31);
  } else {
    for (int r = 0; r < 4; ++r) s[r][0] = s[r][1] = R(0);
  }
  for (int64_t l = kw; l < kc; ++l)
    for (int r = 0; r < 4; ++r) {
      s[r][0] = s[r][0] + x[r * kChunk + l] * y0[l];
      s[r][1] = s[r][1] + x[r * kChunk + l] * y1[l];
    }
}

// Two sums of one row x against columns y0, y1 over the pair sums
// q(m) = p(2m) + p(2m+1): W lanes over m < W*floor(P/W), the remaining pairs
// one by one, then a last odd product.
template <class R>
inline void row_sums(const R *x, const R *y0, const R *y1, int64_t kc, R s[2]) {
  using X = Real<R>;
  constexpr int W = X::W;
  const int64_t pairs = kc / 2;
  const int64_t pw = pairs >= W ? pairs - pairs % W : 0;
  if (pw > 0) {
    typename X::V a0 = X::zero(), a1 = X::zero();
    for (int64_t l = 0; l < 2 * pw; l += 2 * W) {
      const auto xa = X::load(x + l), xb = X::load(x + l + W);
      a0 = X::add(a0, X::hadd(X::mul(xa, X::load(y0 + l)), X::mul(xb, X::load(y0 + l + W))));
      a1 = X::add(a1, X::hadd(X::mul(xa, X::load(y1 + l)), X::mul(xb, X::load(y1 + l + W))));
    }
    s[0] = X::combine(a0);
    s[1] = X::combine(a1);
  } else {
    s[0] = s[1] = R(0);
  }
  for (int64_t m = pw; m < pairs; ++m) {
    s[0] = s[0] + (x[2 * m] * y0[2 * m] + x[2 * m + 1] * y0[2 * m + 1]);
    s[1] = s[1] + (x[2 * m] * y1[2 * m] + x[2 * m + 1] * y1[2 * m + 1]);
  }
  if (kc & 1) {
    s[0] = s[0] + x[kc - 1] * y0[kc - 1];
    s[1] = s[1] + x[kc - 1] * y1[kc - 1];
  }
}

// Sum of squares of one row over the pair sums d(m) = x(2m)^2 + x(2m+1)^2.
//   double: with P >= 8 eight partial sums L(m mod 8) over m < 8*floor(P/8),
//     ((L0+L2)+(L4+L6)) + ((L1+L3)+(L5+L7)), then the rest one by one;
//   single: sixteen partial sums combined by fours, then a four-lane stage
//     whose lane 0 starts from that sum, then the rest one by one;
// then the last odd square.
inline double diag_sum(const double *x, int64_t kc) {
  const int64_t pairs = kc / 2;
  auto d = [x](int64_t m) { return x[2 * m] * x[2 * m] + x[2 * m + 1] * x[2 * m + 1]; };
  double s = 0.0;
  int64_t m0 = 0;
  if (pairs >= 8) {
    double L[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    m0 = pairs - pairs % 8;
    for (int64_t m = 0; m < m0; ++m) L[m % 8] = L[m % 8] + d(m);
    s = ((L[0] + L[2]) + (L[4] + L[6])) + ((L[1] + L[3]) + (L[5] + L[7]));
  }
  for (int64_t m = m0; m < pairs; ++m) s = s + d(m);
  if (kc & 1) s = s + x[kc - 1] * x[kc - 1];
  return s;
}
inline float diag_sum(const float *x, int64_t kc) {
  const int64_t pairs = kc / 2;
  auto d = [x](int64_t m) { return x[2 * m] * x[2 * m] + x[2 * m + 1] * x[2 * m + 1]; };
  float s = 0.0f;
  int64_t m0 = 0;
  if (pairs >= 16) {
    float L[16] = {};
    m0 = pairs - pairs % 16;
    for (int64_t m = 0; m < m0; ++m) L[m % 16] = L[m % 16] + d(m);
    float t[4];
    for (int i = 0; i < 4; ++i) t[i] = (L[i] + L[i + 4]) + (L[i + 8] + L[i + 12]);
    s = (t[0] + t[2]) + (t[1] + t[3]);
  }
  if (pairs - m0 >= 4) {
    float B[4] = {s, 0.0f, 0.0f, 0.0f};
    const int64_t g4 = (pairs - m0) - (pairs - m0) % 4;
    for (int64_t g = 0; g < g4; ++g) B[g % 4] = B[g % 4] + d(m0 + g);
    s = (B[0] + B[2]) + (B[1] + B[3]);
    m0 += g4;
  }
  for (int64_t m = m0; m < pairs; ++m) s = s + d(m);
  if (kc & 1) s = s + x[kc - 1] * x[kc - 1];
  return s;
}

// C(i, j) with the chunk's sum S: (C*v) + (S*alpha), or S*alpha when v is 0.
template <class R>
inline void put(R *c, R v, R alpha, R s) {
  if (v == R(0))
    *c = s * alpha;
  else
    *c = (*c * v) + (s * alpha);
}

template <class R>
void block_triangle(bool upper, int64_t nb, int64_t kc, const R *panel, R alpha, R v, R *c,
                    int64_t ldc) {
  auto row = [panel](int64_t i) { return panel + i * kChunk; };
  auto C = [c, ldc](int64_t i, int64_t j) { return c + i + j * ldc; };
  auto tile = [&](int64_t i, int64_t j0, int64_t j1) {
    R s[4][2];
    tile_sums<R>(row(i), row(j0), row(j1), kc, s);
    for (int r = 0; r < 4; ++r) {
      put(C(i + r, j0), v, alpha, s[r][0]);
      put(C(i + r, j1), v, alpha, s[r][1]);
    }
  };
  auto one_row = [&](int64_t i, int64_t j0, int64_t j1) {
    R s[2];
    row_sums<R>(row(i), row(j0), row(j1), kc, s);
    put(C(i, j0), v, alpha, s[0]);
    put(C(i, j1), v, alpha, s[1]);
  };
  auto diag = [&](int64_t j) { put(C(j, j), v, alpha, diag_sum(row(j), kc)); };

  if (upper) {
    for (int64_t j = nb - 1; j >= 1; j -= 2) {
      const int64_t t = 4 * ((j - 1) / 4);
      for (int64_t i = 0; i < t; i += 4) tile(i, j - 1, j);
      for (int64_t i = t; i <= j - 1; ++i) one_row(i, j - 1, j);
      diag(j);
    }
    if (nb & 1) diag(0);
  } else {
    for (int64_t j = 0; j <= nb - 2; j += 2) {
      diag(j);
      const int64_t q = (nb - 1 - j) % 4;
      for (int64_t i = j + 1; i <= j + q; ++i) one_row(i, j, j + 1);
      for (int64_t i = j + 1 + q; i <= nb - 1; i += 4) tile(i, j, j + 1);
    }
    if (nb & 1) diag(nb - 1);
  }
}

template <class R>
void beta_only(bool upper, int64_t n, R beta, R *c, int64_t ldc) {
  for (int64_t j = 0; j < n; ++j) {
    const int64_t lo = upper ? 0 : j, hi = upper ? j : n - 1;
    R *col = c + j * ldc;
    if (beta == R(0))
      for (int64_t i = lo; i <= hi; ++i) col[i] = R(0);
    else
      for (int64_t i = lo; i <= hi; ++i) col[i] = col[i] * beta;
  }
}

template <class R>
void blocked(bool upper, bool notrans, const char *trans, int64_t n, const nuo_int *k,
             const R *alpha, const R *a, const nuo_int *lda, const R *beta, R *c,
             const nuo_int *ldc, R *panel) {
  const int64_t kk = *k, la = *lda, lc = *ldc;
  const char *ta = notrans ? "N" : "T";
  const char *tb = notrans ? "T" : "N";
  auto op_row = [&](int64_t i) { return notrans ? a + i : a + i * la; };

  auto triangle = [&](int64_t j0, int64_t nb) {
    for (int64_t l0 = 0; l0 < kk; l0 += kChunk) {
      const int64_t kc = std::min(kChunk, kk - l0);
      for (int64_t r = 0; r < nb; ++r) {
        R *dst = panel + r * kChunk;
        if (notrans) {
          const R *src = a + (j0 + r) + l0 * la;
          for (int64_t l = 0; l < kc; ++l) dst[l] = src[l * la];
        } else {
          const R *src = a + l0 + (j0 + r) * la;
          for (int64_t l = 0; l < kc; ++l) dst[l] = src[l];
        }
      }
      block_triangle<R>(upper, nb, kc, panel, *alpha, l0 == 0 ? *beta : R(1),
                        c + j0 + j0 * lc, lc);
    }
  };
  (void)trans;

  if (upper) {
    for (int64_t j0 = 0; j0 < n; j0 += kBlock) {
      const nuo_int nb = std::min(kBlock, n - j0);
      if (j0 > 0) {
        const nuo_int m = j0;
        Real<R>::gemm(ta, tb, &m, &nb, k, alpha, op_row(0), lda, op_row(j0), lda, beta,
                      c + j0 * lc, ldc);
      }
      triangle(j0, nb);
    }
  } else {
    for (int64_t end = n; end > 0;) {
      const int64_t j0 = std::max<int64_t>(0, end - kBlock);
      const nuo_int nb = end - j0;
      triangle(j0, nb);
      if (j0 + nb < n) {
        const nuo_int m = n - j0 - nb;
        Real<R>::gemm(ta, tb, &m, &nb, k, alpha, op_row(j0 + nb), lda, op_row(j0), lda, beta,
                      c + (j0 + nb) + j0 * lc, ldc);
      }
      end = j0;
    }
  }
}

template <class R>
void syrk_block(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                const R *alpha, const R *a, const nuo_int *lda, const R *beta, R *c,
                const nuo_int *ldc) {
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const bool notrans = lsame(trans, "N", 1, 1) != 0;
  const int64_t nn = *n;
  if (nn == 0) return;
  const R al = *alpha, be = *beta;
  if ((al == R(0) || *k == 0) && be == R(1)) return;

  R *panel;
  [[maybe_unused]] R stack_panel[std::is_same_v<R, float> ? kBlock * kChunk : 1];
  if constexpr (std::is_same_v<R, double>) {
    panel = static_cast<R *>(nuo_serv_scratch_malloc(kBlock * kChunk * sizeof(R), 128));
    if (nuo_serv_check_alloc(panel, "DSYRK", 5)) {
      nuo_blas_dsyrk_kernel(uplo, trans, n, k, alpha, a, lda, beta, c, ldc, 1, 1);
      return;
    }
  } else {
    panel = stack_panel;
  }

  if (al == R(0) || *k == 0)
    beta_only<R>(upper, nn, be, c, *ldc);
  else if (nn > 0)
    blocked<R>(upper, notrans, trans, nn, k, alpha, a, lda, beta, c, ldc, panel);

  if constexpr (std::is_same_v<R, double>) nuo_serv_scratch_free(panel);
}

}  // namespace

extern "C" void nuo_blas_dsyrk_block(const char *uplo, const char *trans, const nuo_int *n,
                                     const nuo_int *k, const double *alpha, const double *a,
                                     const nuo_int *lda, const double *beta, double *c,
                                     const nuo_int *ldc) {
  syrk_block<double>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}
extern "C" void nuo_blas_ssyrk_block(const char *uplo, const char *trans, const nuo_int *n,
                                     const nuo_int *k, const float *alpha, const float *a,
                                     const nuo_int *lda, const float *beta, float *c,
                                     const nuo_int *ldc) {
  syrk_block<float>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}
