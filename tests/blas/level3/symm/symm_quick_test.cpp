// Quick paths and fallbacks of the symmetric multiplies and rank-2k updates:
// alpha 0 with beta 0, 1 and 3 (A and B null), beta 0 over NaN, rank-2k with
// k = 0, a complex beta of exactly (1, 0) over an infinite entry on the
// blocked and the kernel path, and refused scratch for every member that
// allocates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/symm/symm_test_util.h"
#include "service/test_hooks.h"

namespace {

using namespace symm_test;

const double kInf = std::numeric_limits<double>::infinity();

template <class T>
using SymmFn = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const T *,
                        const T *, const nuo_int *, const T *, const nuo_int *, const T *, T *,
                        const nuo_int *);
template <class T, class S>
using Syr2kFn = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const T *,
                         const T *, const nuo_int *, const T *, const nuo_int *, const S *, T *,
                         const nuo_int *);

// beta*c as the routines form it (the four-multiplication product).
template <class T>
T times(const T &beta, const T &c) {
  if constexpr (Prec<T>::complex)
    return T{beta.real * c.real - beta.imag * c.imag, beta.real * c.imag + beta.imag * c.real};
  else
    return beta * c;
}

// alpha 0: beta 0 zeros C (NaN included), beta 1 leaves it, beta 3 scales it;
// A and B are null and never read.
template <class T>
void check_alpha_zero(const char *name, SymmFn<T> fn) {
  for (double bv : {0.0, 1.0, 3.0})
    for (const char *side : {"L", "R"}) {
      const int64_t m = 7, n = 300, ldc = 9;
      std::mt19937 g(5);
      std::vector<T> c = random_matrix<T>(ldc * n, g);
      c[3] = nan_value<T>();
      const std::vector<T> before = c;
      const T alpha = make<T>(0.0), beta = make<T>(bv);
      const nuo_int mm = m, nn = n, la = 300, lb = m, lc = ldc;
      fn(side, "U", &mm, &nn, &alpha, nullptr, &la, nullptr, &lb, &beta, c.data(), &lc);
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < ldc; ++i) {
          const size_t p = size_t(i + j * ldc);
          T want = before[p];
          if (i < m && bv == 0.0) want = make<T>(0.0);
          if (i < m && bv == 3.0) want = times(beta, before[p]);
          ASSERT_TRUE(same_bits(c[p], want) || (i + j * ldc == 3 && bv == 3.0 &&
                                                std::isnan(std::abs(to_lc(c[p])))))
              << name << " beta " << bv << " side " << side << " (" << i << "," << j << ")";
        }
    }
}

TEST(SymmQuick, AlphaZeroOnlyScales) {
  check_alpha_zero<double>("dsymm", nuo_blas_dsymm_internal);
  check_alpha_zero<float>("ssymm", nuo_blas_ssymm_internal);
  check_alpha_zero<nuo_complex8>("csymm", nuo_blas_csymm_internal);
  check_alpha_zero<nuo_complex16>("zsymm", nuo_blas_zsymm_internal);
  check_alpha_zero<nuo_complex8>("chemm", nuo_blas_chemm_internal);
  check_alpha_zero<nuo_complex16>("zhemm", nuo_blas_zhemm_internal);
}

// beta 0 with alpha nonzero: NaN in C never reaches the result.
template <class T>
void check_beta_zero(const char *name, SymmFn<T> fn, bool herm) {
  std::mt19937 g(6);
  for (const char *side : {"L", "R"})
    for (const char *up : {"U", "L"})
      for (int64_t order : {5, 300}) {
        const bool left = *side == 'L', upper = *up == 'U';
        const int64_t m = left ? order : 6, n = left ? 6 : order;
        const std::vector<T> a = random_matrix<T>(order * order, g);
        const std::vector<T> b = random_matrix<T>(m * n, g);
        std::vector<T> c(size_t(m * n), nan_value<T>());
        const std::vector<T> before = c;
        const T alpha = make<T>(1.5, 0.5), beta = make<T>(0.0);
        std::vector<LC> ref;
        std::vector<long double> bound;
        symm_reference<T>(left, upper, herm, m, n, alpha, a, order, b, m, beta, before, m, ref,
                          bound);
        const nuo_int mm = m, nn = n, la = order, lb = m, lc = m;
        fn(side, up, &mm, &nn, &alpha, a.data(), &la, b.data(), &lb, &beta, c.data(), &lc);
        EXPECT_TRUE(check_block<T>(m, n, order, m, c, before, ref, bound))
            << name << side << up << order;
      }
}

TEST(SymmQuick, BetaZeroOverNaN) {
  check_beta_zero<double>("dsymm", nuo_blas_dsymm_internal, false);
  check_beta_zero<nuo_complex8>("csymm", nuo_blas_csymm_internal, false);
  check_beta_zero<nuo_complex16>("zsymm", nuo_blas_zsymm_internal, false);
  check_beta_zero<nuo_complex8>("chemm", nuo_blas_chemm_internal, true);
  check_beta_zero<nuo_complex16>("zhemm", nuo_blas_zhemm_internal, true);
}

// Complex beta (1, 0) with an entry (inf, 0) in C: the entry keeps a finite
// imaginary part, blocked (scratch had) and through the kernel (refused).
template <class T>
void check_beta_one_inf(const char *name, SymmFn<T> fn, bool refuse) {
  NuoTestHooksReset reset;
  std::mt19937 g(8);
  for (const char *side : {"L", "R"})
    for (const char *up : {"U", "L"}) {
      const bool left = *side == 'L';
      const int64_t order = 300, m = left ? order : 40, n = left ? 40 : order;
      const std::vector<T> a = random_matrix<T>(order * order, g);
      const std::vector<T> b = random_matrix<T>(m * n, g);
      std::vector<T> c = random_matrix<T>(m * n, g);
      for (int64_t p = 0; p < m * n; p += 37) c[size_t(p)] = make<T>(kInf, 0.0);
      const T alpha = make<T>(0.5, 0.25), beta = make<T>(1.0);
      const nuo_int mm = m, nn = n, la = order, lb = m, lc = m;
      if (refuse) nuo_test_alloc_fail(0, -1);
      fn(side, up, &mm, &nn, &alpha, a.data(), &la, b.data(), &lb, &beta, c.data(), &lc);
      nuo_test_alloc_reset();
      for (int64_t p = 0; p < m * n; p += 37)
        ASSERT_TRUE(std::isinf(c[size_t(p)].real) && !std::isnan(c[size_t(p)].imag))
            << name << " " << side << up << " element " << p << " refused " << refuse;
    }
}

template <class T, class S>
void check_syr2k_beta_one_inf(const char *name, Syr2kFn<T, S> fn, bool refuse) {
  NuoTestHooksReset reset;
  std::mt19937 g(9);
  for (const char *up : {"U", "L"})
    for (const char *tr : {"N", "T"}) {
      const int64_t n = 150, k = 40;
      const bool upper = *up == 'U', notrans = *tr == 'N';
      const int64_t lda = notrans ? n : k;
      const std::vector<T> a = random_matrix<T>(lda * (notrans ? k : n), g);
      const std::vector<T> b = random_matrix<T>(lda * (notrans ? k : n), g);
      std::vector<T> c = guarded_c<T>(upper, n, n, g);
      std::vector<size_t> inf_at;
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < n; ++i)
          if (in_triangle(upper, i, j) && (i + 3 * j) % 7 == 0) {
            c[size_t(i + j * n)] = make<T>(kInf, 0.0);
            inf_at.push_back(size_t(i + j * n));
          }
      const T alpha = make<T>(0.5, 0.25);
      const S beta = make<S>(1.0);
      const nuo_int nn = n, kk = k, la = lda, lc = n;
      if (refuse) nuo_test_alloc_fail(0, -1);
      fn(up, tr, &nn, &kk, &alpha, a.data(), &la, b.data(), &la, &beta, c.data(), &lc);
      nuo_test_alloc_reset();
      for (size_t p : inf_at)
        ASSERT_TRUE(std::isinf(c[p].real) && !std::isnan(c[p].imag))
            << name << " " << up << tr << " element " << p << " refused " << refuse;
    }
}

TEST(SymmQuick, ComplexBetaOneKeepsInfiniteEntries) {
  for (bool refuse : {false, true}) {
    check_beta_one_inf<nuo_complex8>("csymm", nuo_blas_csymm_internal, refuse);
    check_beta_one_inf<nuo_complex16>("zsymm", nuo_blas_zsymm_internal, refuse);
    check_beta_one_inf<nuo_complex8>("chemm", nuo_blas_chemm_internal, refuse);
    check_beta_one_inf<nuo_complex16>("zhemm", nuo_blas_zhemm_internal, refuse);
    check_syr2k_beta_one_inf<nuo_complex8, nuo_complex8>("csyr2k", nuo_blas_csyr2k_internal,
                                                         refuse);
  }
  check_syr2k_beta_one_inf<nuo_complex16, nuo_complex16>("zsyr2k", nuo_blas_zsyr2k_internal,
                                                         false);
}

// Rank-2k: k = 0 or alpha = 0 only applies beta (A and B null); beta 1 leaves
// even a Hermitian diagonal's imaginary part alone.
TEST(SymmQuick, RankTwoKBetaOnly) {
  const nuo_int n = 3, zero = 0, five = 5;
  for (const nuo_int *k : {&zero, &five}) {
    std::vector<nuo_complex16> c(9, nuo_complex16{2, 3});
    const nuo_complex16 alpha = *k == 0 ? nuo_complex16{1, 1} : nuo_complex16{0, 0};
    double beta = 1;
    nuo_blas_zher2k_internal("U", "N", &n, k, &alpha, nullptr, &n, nullptr, &n, &beta, c.data(),
                             &n);
    for (const auto &x : c) EXPECT_TRUE(x.real == 2 && x.imag == 3);
    beta = 0.5;
    nuo_blas_zher2k_internal("L", "N", &n, k, &alpha, nullptr, &n, nullptr, &n, &beta, c.data(),
                             &n);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const nuo_complex16 &x = c[size_t(i + 3 * j)];
        if (i < j)
          EXPECT_TRUE(x.real == 2 && x.imag == 3);
        else if (i == j)
          EXPECT_TRUE(x.real == 1 && x.imag == 0 && !std::signbit(x.imag));
        else
          EXPECT_TRUE(x.real == 1 && x.imag == 1.5);
      }
    std::vector<double> d(9, std::numeric_limits<double>::quiet_NaN());
    const double dalpha = *k == 0 ? 1.0 : 0.0, dbeta = 0;
    nuo_blas_dsyr2k_internal("U", "T", &n, k, &dalpha, nullptr, &five, nullptr, &five, &dbeta,
                             d.data(), &n);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::isnan(d[size_t(i + 3 * j)]), i > j) << i << j;
  }
}

// Refused scratch: the member's kernel does the whole operation.
template <class T>
void check_symm_refused(const char *name, SymmFn<T> fn, SymmFn<T> kernel_as_driver, bool herm) {
  NuoTestHooksReset reset;
  std::mt19937 g(12);
  for (const char *side : {"L", "R"})
    for (const char *up : {"U", "L"}) {
      const bool left = *side == 'L', upper = *up == 'U';
      const int64_t order = 19, m = left ? order : 6, n = left ? 5 : order;
      const std::vector<T> a = random_matrix<T>(order * order, g);
      const std::vector<T> b = random_matrix<T>(m * n, g);
      std::vector<T> c = random_matrix<T>(m * n, g), ck = c;
      const std::vector<T> before = c;
      const T alpha = make<T>(0.5, 0.25), beta = make<T>(-1.5, 0.5);
      const nuo_int mm = m, nn = n, la = order, lb = m, lc = m;
      nuo_test_alloc_fail(0, -1);
      fn(side, up, &mm, &nn, &alpha, a.data(), &la, b.data(), &lb, &beta, c.data(), &lc);
      EXPECT_GE(nuo_test_alloc_count(), 1) << name;
      nuo_test_alloc_reset();
      kernel_as_driver(side, up, &mm, &nn, &alpha, a.data(), &la, b.data(), &lb, &beta,
                       ck.data(), &lc);
      EXPECT_EQ(std::memcmp(c.data(), ck.data(), c.size() * sizeof(T)), 0) << name << side << up;
      std::vector<LC> ref;
      std::vector<long double> bound;
      symm_reference<T>(left, upper, herm, m, n, alpha, a, order, b, m, beta, before, m, ref,
                        bound);
      EXPECT_TRUE(check_block<T>(m, n, order, m, c, before, ref, bound)) << name << side << up;
    }
}

#define NUO_AS_DRIVER(kernel, T)                                                                \
  [](const char *s, const char *u, const nuo_int *m, const nuo_int *n, const T *al, const T *a, \
     const nuo_int *la, const T *b, const nuo_int *lb, const T *be, T *c, const nuo_int *lc) {  \
    kernel(s, u, m, n, al, a, la, b, lb, be, c, lc, 1, 1);                                      \
  }

TEST(SymmQuick, RefusedScratchFallsBackToTheKernel) {
  check_symm_refused<double>("dsymm", nuo_blas_dsymm_internal,
                             NUO_AS_DRIVER(nuo_blas_dsymm_kernel, double), false);
  check_symm_refused<float>("ssymm", nuo_blas_ssymm_internal,
                            NUO_AS_DRIVER(nuo_blas_ssymm_kernel, float), false);
  check_symm_refused<nuo_complex8>("csymm", nuo_blas_csymm_internal,
                                   NUO_AS_DRIVER(nuo_blas_csymm_kernel, nuo_complex8), false);
  check_symm_refused<nuo_complex16>("zsymm", nuo_blas_zsymm_internal,
                                    NUO_AS_DRIVER(nuo_blas_zsymm_kernel, nuo_complex16), false);
  check_symm_refused<nuo_complex8>("chemm", nuo_blas_chemm_internal,
                                   NUO_AS_DRIVER(nuo_blas_chemm_kernel, nuo_complex8), true);
  check_symm_refused<nuo_complex16>("zhemm", nuo_blas_zhemm_internal,
                                    NUO_AS_DRIVER(nuo_blas_zhemm_kernel, nuo_complex16), true);
}

template <class T, class S>
void check_syr2k_refused(const char *name, Syr2kFn<T, S> fn, bool herm) {
  NuoTestHooksReset reset;
  std::mt19937 g(13);
  for (const char *up : {"U", "L"})
    for (const char *tr : {"N", herm ? "C" : "T"})
      for (int64_t k : {3, 9}) {
        const bool upper = *up == 'U', notrans = *tr == 'N';
        const int64_t n = 140, lda = notrans ? n : k;
        const std::vector<T> a = random_matrix<T>(lda * (notrans ? k : n), g);
        const std::vector<T> b = random_matrix<T>(lda * (notrans ? k : n), g);
        std::vector<T> c = guarded_c<T>(upper, n, n, g);
        const std::vector<T> before = c;
        const T alpha = make<T>(0.5, -0.25);
        const S beta = make<S>(0.75, herm ? 0.0 : 0.5);
        std::vector<LC> ref;
        std::vector<long double> bound;
        syr2k_reference<T, S>(herm, upper, notrans, n, k, alpha, a, lda, b, lda, beta, before, n,
                              ref, bound);
        const nuo_int nn = n, kk = k, la = lda, lc = n;
        nuo_test_alloc_fail(0, -1);
        fn(up, tr, &nn, &kk, &alpha, a.data(), &la, b.data(), &la, &beta, c.data(), &lc);
        EXPECT_GE(nuo_test_alloc_count(), 1) << name;
        nuo_test_alloc_reset();
        EXPECT_TRUE(check_triangle<T>(herm, upper, n, 2 * k, n, c, before, ref, bound))
            << name << up << tr << k;
      }
}

TEST(SymmQuick, RankTwoKRefusedScratchFallsBackToTheKernel) {
  check_syr2k_refused<double, double>("dsyr2k", nuo_blas_dsyr2k_internal, false);
  check_syr2k_refused<nuo_complex8, nuo_complex8>("csyr2k", nuo_blas_csyr2k_internal, false);
  check_syr2k_refused<nuo_complex8, float>("cher2k", nuo_blas_cher2k_internal, true);
}

}  // namespace
