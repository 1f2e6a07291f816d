// Helpers of the small LU and inverse tests: the routines of each precision
// behind one name (the single complex no-pivoting members and the inverse
// kernel are internal), their loop paths for the bit-exact comparisons, and
// long-double residuals of the factorisations and inverses.
#pragma once

#include <algorithm>
#include <limits>

#include "lapack/lapack_test_util.h"
#include "lapack/small/getc2.h"
#include "lapack/small/getf2.h"
#include "lapack/small/getri.h"
#include "lapack/small/getrf_nopiv.h"
#include "lapack/small/small.h"

namespace small_test {

using namespace lapack_test;
namespace sm = nuo::lapack::small;

// Lets templated tests call the small LU and inverse routines by element type alone, and measures
// how good their results are. A type map and a pointer cast lead from the public complex types to
// the internal ones, and a macro fills one table of static functions per element type. The loop
// wrappers go round that table and call the internal loop templates directly, so a test can
// compare the two paths. Matrices are stored by columns, and the residuals are formed in long
// double and returned in units of the rounding error.
template <class E>
struct internal_type {
  using type = E;
};
template <>
struct internal_type<nuo_complex8> {
  using type = sm::c8;
};
template <>
struct internal_type<nuo_complex16> {
  using type = sm::c16;
};
template <class E>
using I = typename internal_type<E>::type;
// Views the same storage under the internal type without copying, so what the internal routine
// writes lands in the caller's array. This relies on both types having the same layout.
template <class E>
I<E> *in(E *p) {
  return reinterpret_cast<I<E> *>(p);
}

// Declared but not defined, so using fam with an element type that has no specialisation fails to
// compile.
template <class E>
struct fam;
// The wrapped routines take their scalars by address. The functions generated here accept them by
// value and pass the addresses of their own parameters, so tests can hand in literals and
// expressions.
#define SMALL_TEST_FAM(E, p, LU_NOPIV, INV_NOPIV, INV_PIV, GETF2, GETC2)                                     \
  template <>                                                                                             \
  struct fam<E> {                                                                                         \
    static void lu_nopiv(int64_t m, int64_t n, E *a, int64_t lda, nuo_int *info) {                        \
      LU_NOPIV(&m, &n, a, &lda, info);                                                                    \
    }                                                                                                     \
    static void inv_nopiv(int64_t n, E *a, int64_t lda, E *work, int64_t lwork, nuo_int *info) {         \
      INV_NOPIV(&n, a, &lda, work, &lwork, info);                                                         \
    }                                                                                                     \
    static void inv_piv(int64_t n, E *a, int64_t lda, const nuo_int *ipiv, E *work, int64_t lwork,       \
                        nuo_int *info) {                                                                  \
      INV_PIV(&n, a, &lda, ipiv, work, &lwork, info);                                                     \
    }                                                                                                     \
    static void getf2(int64_t m, int64_t n, E *a, int64_t lda, nuo_int *ipiv, nuo_int *info) {            \
      GETF2(&m, &n, a, &lda, ipiv, info);                                                                 \
    }                                                                                                     \
    static void getc2(int64_t n, E *a, int64_t lda, nuo_int *ipiv, nuo_int *jpiv, nuo_int *info) {        \
      GETC2(&n, a, &lda, ipiv, jpiv, info);                                                               \
    }                                                                                                     \
  };
SMALL_TEST_FAM(float, s, nuo_lapack_sgetrf_nopiv_small, nuo_lapack_sgetri_nopiv_small, nuo_lapack_sgetri_small,
               nuo_lapack_sgetf2_kernel, nuo_lapack_sgetc2_kernel)
SMALL_TEST_FAM(double, d, nuo_lapack_dgetrf_nopiv_small, nuo_lapack_dgetri_nopiv_small, nuo_lapack_dgetri_small,
               nuo_lapack_dgetf2_kernel, nuo_lapack_dgetc2_kernel)
SMALL_TEST_FAM(nuo_complex8, c, nuo_lapack_cgetrf_nopiv, nuo_lapack_cgetri_nopiv, nuo_lapack_cgetri_kernel,
               nuo_lapack_cgetf2_small, cgetc2)
SMALL_TEST_FAM(nuo_complex16, z, nuo_lapack_zgetrf_nopiv_small, nuo_lapack_zgetri_nopiv_small,
               nuo_lapack_zgetri_small, nuo_lapack_zgetf2_kernel, nuo_lapack_zgetc2_kernel)
#undef SMALL_TEST_FAM

// The loop paths, whatever the order.
template <class E>
void lu_nopiv_loop(int64_t m, int64_t n, E *a, int64_t lda, nuo_int *info) {
  // The sm:: qualifier selects the internal template of the same name; the cast is needed because
  // that template works on the internal complex types.
  sm::lu_nopiv_loop<I<E>, 0>(m, n, in(a), lda, info);
}
template <class E>
void getf2_loop(int64_t m, int64_t n, E *a, int64_t lda, nuo_int *ipiv, nuo_int *info) {
  sm::getf2_loop<I<E>, 0>(m, n, in(a), lda, ipiv, info);
}
template <class E>
void inverse_loop(bool pivoted, int64_t n, E *a, int64_t lda, const nuo_int *ipiv, E *work, nuo_int *info) {
  // The pivoted flag becomes a template argument, so the run-time value has to be split into two
  // separate calls.
  if (pivoted) {
    sm::inverse_loop<I<E>, true>(n, in(a), lda, in(work), info);
    // The row exchanges of the factorisation come back as column exchanges of the inverse, and
    // they have to be undone last. They are skipped when info reports a failure, and for n = 1,
    // where there is nothing to exchange.
    if (*info == 0 && n > 1) sm::undo_pivots(n, in(a), lda, ipiv);
  } else {
    sm::inverse_loop<I<E>, false>(n, in(a), lda, in(work), info);
  }
}

// A random m x n matrix in an lda x n array; dominant: a strong diagonal.
template <class E>
std::vector<E> random_matrix(std::mt19937_64 &g, int64_t m, int64_t n, int64_t lda, bool dominant) {
  // The fill covers all lda * n entries, padding rows included, so later checks can tell whether
  // the padding was changed. The dominant option then adds 2 * max(m, n) to the real part of each
  // diagonal entry, for example 10 for a 3 x 5 matrix.
  std::vector<E> a = random_vector<E>(g, lda * n);
  if (dominant)
    for (int64_t k = 0; k < std::min(m, n); ++k)
      a[k + k * lda] = from_ld<E>(ld(a[k + k * lda]) + CLD(2.0L * static_cast<LD>(std::max(m, n)), 0));
  return a;
}

// max |(P*L*U*Q)(i,j) - A(i,j)| / (max |A| * eps); ipiv / jpiv may be null.
template <class E>
LD lu_residual(int64_t m, int64_t n, const std::vector<E> &f, const std::vector<E> &a, int64_t lda,
               const nuo_int *ipiv, const nuo_int *jpiv) {
  const int64_t k = std::min(m, n);
  std::vector<CLD> p(m * n);
  for (int64_t i = 0; i < m; ++i)
    for (int64_t j = 0; j < n; ++j) {
      CLD s = 0;
      // L and U share the array f, and the unit diagonal of L is not stored, hence the 1 at q ==
      // i. The limit keeps q inside both triangles: for m = 3, n = 2 at (2, 1) it is min(2, 1, 1)
      // = 1, which gives L(2,0)*U(0,1) + L(2,1)*U(1,1).
      for (int64_t q = 0; q <= std::min({i, j, k - 1}); ++q) s += (q == i ? CLD(1) : ld(f[i + q * lda])) * ld(f[q + j * lda]);
      p[i + j * m] = s;
    }
  // The exchanges were made in the order 0, 1, ..., k-1, so undoing them has to run backwards.
  // Pivots count from 1: ipiv[0] = 3 swaps rows 0 and 2, and ipiv[0] = 1 means no exchange.
  for (int64_t q = k - 1; q >= 0; --q) {
    if (jpiv && jpiv[q] - 1 != q)
      for (int64_t i = 0; i < m; ++i) std::swap(p[i + q * m], p[i + (jpiv[q] - 1) * m]);
    if (ipiv && ipiv[q] - 1 != q)
      for (int64_t j = 0; j < n; ++j) std::swap(p[q + j * m], p[ipiv[q] - 1 + j * m]);
  }
  LD amax = 0, r = 0;
  for (int64_t i = 0; i < m; ++i)
    for (int64_t j = 0; j < n; ++j) {
      amax = std::max(amax, std::abs(ld(a[i + j * lda])));
      r = std::max(r, std::abs(p[i + j * m] - ld(a[i + j * lda])));
    }
  // For an all-zero A the absolute error is returned, which avoids dividing by zero.
  return amax > 0 ? r / amax / elem<E>::eps : r;
}

// max |A*X - I| / (|A| |X| eps) with max-entry norms times n.
template <class E>
LD inverse_residual(int64_t n, const std::vector<E> &a, const std::vector<E> &x, int64_t lda) {
  // Both norms and n are divisors at the end, so n must be at least 1 and both matrices need a
  // nonzero entry. The two arrays share one lda.
  LD amax = 0, xmax = 0, r = 0;
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j < n; ++j) {
      amax = std::max(amax, std::abs(ld(a[i + j * lda])));
      xmax = std::max(xmax, std::abs(ld(x[i + j * lda])));
      CLD s = 0;
      for (int64_t q = 0; q < n; ++q) s += ld(a[i + q * lda]) * ld(x[q + j * lda]);
      r = std::max(r, std::abs(s - CLD(i == j ? 1 : 0)));
    }
  return r / (amax * xmax * static_cast<LD>(n)) / elem<E>::eps;
}

// Rows m .. lda-1 of every column unchanged.
template <class E>
bool padding_untouched(int64_t m, int64_t lda, const std::vector<E> &x, const std::vector<E> &x0) {
  // With storage by columns, k % lda is the row of element k. For lda = 5 and m = 4 the entries 4,
  // 9, 14 and so on are compared.
  for (size_t k = 0; k < x.size(); ++k)
    if (static_cast<int64_t>(k % lda) >= m && !same_bits(x[k], x0[k])) return false;
  return true;
}

}  // namespace small_test
