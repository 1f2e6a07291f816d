// Real rank-k leaves without scratch:
//   nuo_blas_{d,s}syrk_order4  one 4x4 diagonal block, the ten entries of one
//                              triangle from ten sums in one pass over k;
//   nuo_blas_dsyrk_kernel      the whole double update with plain loops, the
//                              fallback of the double block worker.
#include <type_traits>

#include "blas/level3/syrk/syrk.h"
#include "service/service.h"

namespace {

// ---- Order-4 worker ------------------------------------------------------------------
//
// Each of the ten sums starts from the l = 0 product. When k - 1 >= W (2
// lanes in double, 4 in single) a W-lane stage follows: lane 0 starts from
// that product, the others from 0, lane j takes l = 1 + j, 1 + j + W, ... up
// to m = W*floor((k-1)/W); the lanes are combined (double: lane 0 + lane 1;
// single: (0 + 2) + (1 + 3)). The products l = m+1 .. k-1 follow one by one.
// Every combination of trans, triangle and update form is its own copy of the
// loop (one template, sixteen instances), chosen once per call.

enum class Form { beta_zero, minus_one, beta_one, general };

template <class R>
constexpr int lanes() {
  return std::is_same_v<R, double> ? 2 : 4;
}
template <class R>
inline R combine(const R *lane) {
  if constexpr (lanes<R>() == 2)
    return lane[0] + lane[1];
  else
    return (lane[0] + lane[2]) + (lane[1] + lane[3]);
}

template <class R, bool notrans, bool upper, Form form>
void order4(int64_t k, R alpha, const R *a, int64_t lda, R beta, R *c, int64_t ldc) {
  constexpr int W = lanes<R>();
  // Pair index e <-> (i, j) with i <= j.
  constexpr int I[10] = {0, 0, 1, 0, 1, 2, 0, 1, 2, 3};
  constexpr int J[10] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
  auto elem = [a, lda](int i, int64_t l) { return notrans ? a[i + l * lda] : a[l + i * lda]; };

  R s[10];
  const int64_t m = (k - 1 >= W) ? ((k - 1) / W) * W : 0;
  if (m > 0) {
    R acc[10][W] = {};
    for (int e = 0; e < 10; ++e) acc[e][0] = elem(I[e], 0) * elem(J[e], 0);
    for (int64_t l = 1; l <= m; ++l) {
      R x[4];
      for (int i = 0; i < 4; ++i) x[i] = elem(i, l);
      const int lane = int((l - 1) % W);
      for (int e = 0; e < 10; ++e) acc[e][lane] = acc[e][lane] + x[I[e]] * x[J[e]];
    }
    for (int e = 0; e < 10; ++e) s[e] = combine<R>(acc[e]);
  } else {
    for (int e = 0; e < 10; ++e) s[e] = elem(I[e], 0) * elem(J[e], 0);
  }
  for (int64_t l = m + 1; l < k; ++l) {
    R x[4];
    for (int i = 0; i < 4; ++i) x[i] = elem(i, l);
    for (int e = 0; e < 10; ++e) s[e] = s[e] + x[I[e]] * x[J[e]];
  }

  for (int e = 0; e < 10; ++e) {
    R *p = upper ? c + I[e] + J[e] * ldc : c + J[e] + I[e] * ldc;
    if constexpr (form == Form::beta_zero)
      *p = alpha * s[e];
    else if constexpr (form == Form::minus_one)
      *p = *p - s[e];
    else if constexpr (form == Form::beta_one)
      *p = alpha * s[e] + *p;
    else
      *p = beta * *p + alpha * s[e];
  }
}

template <class R, bool notrans, bool upper>
void order4_form(int64_t k, R alpha, const R *a, int64_t lda, R beta, R *c, int64_t ldc) {
  if (beta == R(0))
    order4<R, notrans, upper, Form::beta_zero>(k, alpha, a, lda, beta, c, ldc);
  else if (beta == R(1) && alpha == R(-1))
    order4<R, notrans, upper, Form::minus_one>(k, alpha, a, lda, beta, c, ldc);
  else if (beta == R(1))
    order4<R, notrans, upper, Form::beta_one>(k, alpha, a, lda, beta, c, ldc);
  else
    order4<R, notrans, upper, Form::general>(k, alpha, a, lda, beta, c, ldc);
}

template <class R>
void syrk_order4(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                 const R *alpha, const R *a, const nuo_int *lda, const R *beta, R *c,
                 const nuo_int *ldc) {
  if (*n == 0) return;
  const bool upper = *uplo == 'U' || *uplo == 'u';
  const bool notrans = *trans == 'N' || *trans == 'n';
  const R al = *alpha, be = *beta;
  const int64_t lc = *ldc;
  if (al == R(0) || *k == 0) {
    if (be == R(1)) return;
    for (int j = 0; j < 4; ++j)
      for (int i = upper ? 0 : j; i <= (upper ? j : 3); ++i) {
        R *p = c + i + j * lc;
        *p = be == R(0) ? R(0) : *p * be;
      }
    return;
  }
  const int64_t kk = *k, la = *lda;
  if (notrans)
    upper ? order4_form<R, true, true>(kk, al, a, la, be, c, lc)
          : order4_form<R, true, false>(kk, al, a, la, be, c, lc);
  else
    upper ? order4_form<R, false, true>(kk, al, a, la, be, c, lc)
          : order4_form<R, false, false>(kk, al, a, la, be, c, lc);
}

// ---- Unblocked double kernel -------------------------------------------------------------
//
// trans N, column updates: C(R(j), j) scaled once (zeroed for beta 0, left for
// beta 1), then for l = 0..k-1, t = alpha*A(j, l) and C(i, j) += A(i, l)*t.
// Other trans, dot products d(i, j) of columns i and j of A. With k >= 8 the
// first 8*floor(k/8) terms go to two-lane accumulators (even l in lane 0, odd
// in lane 1) in blocks of four term pairs p0..p3:
//   first row of a row pair:  X += p0; Y += p1; X += p2; Y += p3;
//                             (X + Y), then lane 0 + lane 1;
//   second row of the pair:   Z += p0, p1, p2, p3; lane 0 + lane 1;
//   lone row (and beta 0):    W0..W3 += p0..p3; ((W0+W1)+(W2+W3)),
//                             then lane 0 + lane 1;
// then the other terms one by one; with k < 8 one plain running sum.

enum class Dot { first, second, lone };

template <Dot kind>
double dot(const double *x, const double *y, int64_t k) {
  double s = 0.0;
  int64_t l0 = 0;
  if (k >= 8) {
    double acc[4][2] = {};
    l0 = k - k % 8;
    for (int64_t l = 0; l < l0; l += 8)
      for (int p = 0; p < 4; ++p) {
        const int slot = kind == Dot::second ? 0 : kind == Dot::first ? (p & 1) : p;
        acc[slot][0] = acc[slot][0] + x[l + 2 * p] * y[l + 2 * p];
        acc[slot][1] = acc[slot][1] + x[l + 2 * p + 1] * y[l + 2 * p + 1];
      }
    double v0, v1;
    if constexpr (kind == Dot::second) {
      v0 = acc[0][0], v1 = acc[0][1];
    } else if constexpr (kind == Dot::first) {
      v0 = acc[0][0] + acc[1][0], v1 = acc[0][1] + acc[1][1];
    } else {
      v0 = (acc[0][0] + acc[1][0]) + (acc[2][0] + acc[3][0]);
      v1 = (acc[0][1] + acc[1][1]) + (acc[2][1] + acc[3][1]);
    }
    s = v0 + v1;
  }
  for (int64_t l = l0; l < k; ++l) s = s + x[l] * y[l];
  return s;
}

void dsyrk_kernel(bool upper, bool notrans, int64_t n, int64_t k, double alpha, const double *a,
                  int64_t lda, double beta, double *c, int64_t ldc) {
  auto lo = [&](int64_t j) { return upper ? int64_t(0) : j; };
  auto hi = [&](int64_t j) { return upper ? j : n - 1; };
  if (notrans) {
    if (beta == 0.0)
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = lo(j); i <= hi(j); ++i) c[i + j * ldc] = 0.0;
    for (int64_t j = 0; j < n; ++j) {
      double *col = c + j * ldc;
      if (beta != 0.0 && beta != 1.0)
        for (int64_t i = lo(j); i <= hi(j); ++i) col[i] = beta * col[i];
      for (int64_t l = 0; l < k; ++l) {
        const double *al = a + l * lda;
        const double t = alpha * al[j];
        for (int64_t i = lo(j); i <= hi(j); ++i) col[i] = col[i] + al[i] * t;
      }
    }
    return;
  }
  auto column = [&](int64_t i) { return a + i * lda; };
  if (beta == 0.0) {
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = lo(j); i <= hi(j); ++i) c[i + j * ldc] = 0.0;
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = lo(j); i <= hi(j); ++i)
        c[i + j * ldc] = c[i + j * ldc] + dot<Dot::lone>(column(i), column(j), k);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = lo(j); i <= hi(j); ++i) c[i + j * ldc] = c[i + j * ldc] * alpha;
    return;
  }
  auto update = [&](int64_t i, int64_t j, double d) {
    double *p = c + i + j * ldc;
    *p = beta * *p + alpha * d;
  };
  for (int64_t j = 0; j < n; ++j) {
    const int64_t first = lo(j), last = hi(j);
    int64_t i = first;
    for (; i + 1 <= last; i += 2) {
      update(i, j, dot<Dot::first>(column(i), column(j), k));
      update(i + 1, j, dot<Dot::second>(column(i + 1), column(j), k));
    }
    if (i == last) update(i, j, dot<Dot::lone>(column(i), column(j), k));
  }
}

}  // namespace

extern "C" void nuo_blas_dsyrk_order4(const char *uplo, const char *trans, const nuo_int *n,
                                      const nuo_int *k, const double *alpha, const double *a,
                                      const nuo_int *lda, const double *beta, double *c,
                                      const nuo_int *ldc) {
  syrk_order4<double>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}
extern "C" void nuo_blas_ssyrk_order4(const char *uplo, const char *trans, const nuo_int *n,
                                      const nuo_int *k, const float *alpha, const float *a,
                                      const nuo_int *lda, const float *beta, float *c,
                                      const nuo_int *ldc) {
  syrk_order4<float>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}

extern "C" void nuo_blas_dsyrk_kernel(const char *uplo, const char *trans, const nuo_int *n,
                                      const nuo_int *k, const double *alpha, const double *a,
                                      const nuo_int *lda, const double *beta, double *c,
                                      const nuo_int *ldc, int64_t, int64_t) {
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const int64_t nn = *n, kk = *k, lc = *ldc;
  if (nn == 0) return;
  const double al = *alpha, be = *beta;
  if ((al == 0.0 || kk == 0) && be == 1.0) return;
  if (al == 0.0) {
    for (int64_t j = 0; j < nn; ++j)
      for (int64_t i = upper ? 0 : j; i <= (upper ? j : nn - 1); ++i) {
        double *p = c + i + j * lc;
        *p = be == 0.0 ? 0.0 : *p * be;
      }
    return;
  }
  const bool notrans = lsame(trans, "N", 1, 1) != 0;
  dsyrk_kernel(upper, notrans, nn, kk, al, a, *lda, be, c, lc);
}
