// Unblocked symmetric and Hermitian multiply kernels, one template for the
// six members (nuo_blas_{s,d,c,z}symm_kernel, nuo_blas_{c,z}hemm_kernel): the
// whole operation in place, no scratch, no general multiply; the fallbacks of
// the drivers.
//
// Side L, column by column of C; rows finished upwards from 0 (upper) or
// downwards from m-1 (lower): t = alpha*B(i, j); for the off-diagonal range e
// (ascending) C(e, j) += t*A(e, i) and s accumulates B(e, j)*A'(e, i), A' the
// conjugate for Hermitian A; then C(i, j) = (beta*C(i, j) + t*a(i, i)) +
// alpha*s (beta 0: t*a + alpha*s without reading C). The row sum s has fixed
// partial sums per member:
//   double:   four sums (position mod 4) over 8*floor(c/8) terms,
//             (s0 + s2) + (s1 + s3), then the rest;
//   single:   eight sums over the same terms,
//             ((s0 + s4) + (s2 + s6)) + ((s1 + s5) + (s3 + s7)), then the rest;
//   complex single: groups of four into e (terms 0, 2) and o (terms 1, 3),
//             e + o, then the rest;
//   complex double: one running sum.
// Side R, column j: C(:, j) = beta*C(:, j) + t*B(:, j) with t = alpha*A(j, j)
// (Hermitian: Re A(j, j) times alpha), then for k != j ascending C(:, j) +=
// (alpha*A(k, j) or its mirror)*B(:, k).
// A beta of exactly one never multiplies C (in the complex members an entry
// (inf, 0) keeps its finite part); the real members get the same values
// either way.
#include "blas/level3/symm/symm.h"
#include "blas/level3/symm/symm_common.h"
#include "service/service.h"

using namespace nuo::symm;

namespace {

enum class RowSum { four_of_eight, eight_of_eight, complex_pairs, running };

template <class T>
constexpr RowSum row_sum() {
  if constexpr (std::is_same_v<T, double>)
    return RowSum::four_of_eight;
  else if constexpr (std::is_same_v<T, float>)
    return RowSum::eight_of_eight;
  else if constexpr (std::is_same_v<T, nuo_complex8>)
    return RowSum::complex_pairs;
  else
    return RowSum::running;
}

template <RowSum kind, class X, class F>
inline X row_sum_of(int64_t c, F p) {
  X s = zero<X>();
  int64_t q = 0;
  if constexpr (kind == RowSum::four_of_eight || kind == RowSum::eight_of_eight) {
    constexpr int L = kind == RowSum::four_of_eight ? 4 : 8;
    if (c >= 8) {
      X part[L] = {};
      const int64_t c8 = c - c % 8;
      for (; q < c8; ++q) part[q % L] = part[q % L] + p(q);
      if constexpr (L == 4)
        s = (part[0] + part[2]) + (part[1] + part[3]);
      else
        s = ((part[0] + part[4]) + (part[2] + part[6])) + ((part[1] + part[5]) + (part[3] + part[7]));
    }
  } else if constexpr (kind == RowSum::complex_pairs) {
    if (c >= 4) {
      X e = zero<X>(), o = zero<X>();
      for (; q + 4 <= c; q += 4) {
        e = (e + p(q)) + p(q + 2);
        o = (o + p(q + 1)) + p(q + 3);
      }
      s = e + o;
    }
  }
  for (; q < c; ++q) s = s + p(q);
  return s;
}

template <class T, bool herm>
void symm_kernel(const char *side, const char *uplo, const nuo_int *pm, const nuo_int *pn,
                 const T *alpha, const T *a_, const nuo_int *lda, const T *b_, const nuo_int *ldb,
                 const T *beta, T *c_, const nuo_int *ldc) {
  using X = E<T>;
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const int64_t m = *pm, n = *pn, la = *lda, lb = *ldb, lc = *ldc;
  if (m == 0 || n == 0) return;
  const X al = val(alpha), be = val(beta);
  const X *a = as_e(a_), *b = as_e(b_);
  X *c = as_e(c_);
  auto A = [&](int64_t i, int64_t j) { return a[i + j * la]; };
  auto B = [&](int64_t i, int64_t j) { return b[i + j * lb]; };
  auto C = [&](int64_t i, int64_t j) -> X & { return c[i + j * lc]; };
  // The stored element used at (i, j) of A for the mirrored position: as is
  // for symmetric A, conjugated for Hermitian A.
  auto mirror = [&](const X &x) {
    if constexpr (herm)
      return conj(x);
    else
      return x;
  };
  // t times the diagonal element A(i, i): Hermitian A uses its real part.
  auto times_diag = [&](const X &t, int64_t i) {
    if constexpr (herm)
      return scale(re(A(i, i)), t);
    else
      return t * A(i, i);
  };

  if (is_zero(al)) {
    if (is_one(be)) return;
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) C(i, j) = is_zero(be) ? zero<X>() : be * C(i, j);
    return;
  }
  const bool beta_zero = is_zero(be), beta_one = is_one(be);

  if (lsame(side, "L", 1, 1)) {
    for (int64_t j = 0; j < n; ++j)
      for (int64_t r = 0; r < m; ++r) {
        const int64_t i = upper ? r : m - 1 - r;
        const int64_t e0 = upper ? 0 : i + 1, count = upper ? i : m - 1 - i;
        const X t = al * B(i, j);
        for (int64_t e = e0; e < e0 + count; ++e) C(e, j) = C(e, j) + t * A(e, i);
        const X s = row_sum_of<row_sum<T>(), X>(
            count, [&](int64_t q) { return B(e0 + q, j) * mirror(A(e0 + q, i)); });
        if (beta_zero)
          C(i, j) = times_diag(t, i) + al * s;
        else if (beta_one)
          C(i, j) = (C(i, j) + times_diag(t, i)) + al * s;
        else
          C(i, j) = (be * C(i, j) + times_diag(t, i)) + al * s;
      }
    return;
  }

  for (int64_t j = 0; j < n; ++j) {
    X t;
    if constexpr (herm)
      t = scale(re(A(j, j)), al);
    else
      t = al * A(j, j);
    for (int64_t i = 0; i < m; ++i)
      C(i, j) = beta_zero ? t * B(i, j)
                : beta_one ? C(i, j) + t * B(i, j)
                           : be * C(i, j) + t * B(i, j);
    for (int64_t k = 0; k < n; ++k) {
      if (k == j) continue;
      // (k, j) of A from the stored triangle: upper holds k < j directly.
      const bool stored = upper ? k < j : k > j;
      const X coef = al * (stored ? A(k, j) : mirror(A(j, k)));
      for (int64_t i = 0; i < m; ++i) C(i, j) = C(i, j) + coef * B(i, k);
    }
  }
}

}  // namespace

#define NUO_SYMM_KERNEL_DEF(name, T, herm)                                                       \
  extern "C" void name(const char *side, const char *uplo, const nuo_int *m, const nuo_int *n,  \
                       const T *alpha, const T *a, const nuo_int *lda, const T *b,               \
                       const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc, int64_t,     \
                       int64_t) {                                                                \
    symm_kernel<T, herm>(side, uplo, m, n, alpha, a, lda, b, ldb, beta, c, ldc);                 \
  }
NUO_SYMM_KERNEL_DEF(nuo_blas_ssymm_kernel, float, false)
NUO_SYMM_KERNEL_DEF(nuo_blas_dsymm_kernel, double, false)
NUO_SYMM_KERNEL_DEF(nuo_blas_csymm_kernel, nuo_complex8, false)
NUO_SYMM_KERNEL_DEF(nuo_blas_zsymm_kernel, nuo_complex16, false)
NUO_SYMM_KERNEL_DEF(nuo_blas_chemm_kernel, nuo_complex8, true)
NUO_SYMM_KERNEL_DEF(nuo_blas_zhemm_kernel, nuo_complex16, true)
#undef NUO_SYMM_KERNEL_DEF
