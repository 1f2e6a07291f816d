// The symmetric and Hermitian multiplies and the rank-2k updates of every
// member against long-double references: every side and triangle (both letter
// cases), orders across the diagonal-block and strip edges, leading
// dimensions above the minimum, the unread triangle of A holding NaN (and,
// for Hermitian A, NaN imaginary parts on its diagonal).
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "blas/level3/symm/symm_test_util.h"

namespace {

using namespace symm_test;

template <class T>
using SymmFn = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const T *,
                        const T *, const nuo_int *, const T *, const nuo_int *, const T *, T *,
                        const nuo_int *);

struct Dims {
  int64_t m, n;
};

// A of order `order` with the unread triangle NaN; Hermitian: NaN imaginary
// parts on the diagonal too.
template <class T>
std::vector<T> stored_a(bool upper, bool herm, int64_t order, int64_t lda, std::mt19937 &g) {
  std::vector<T> a = random_matrix<T>(lda * order, g);
  const double q = std::numeric_limits<double>::quiet_NaN();
  for (int64_t j = 0; j < order; ++j)
    for (int64_t i = 0; i < lda; ++i) {
      T &x = a[size_t(i + j * lda)];
      if (i >= order || !in_triangle(upper, i, j)) x = nan_value<T>();
      if constexpr (Prec<T>::complex)
        if (herm && i == j) x.imag = typename Prec<T>::R(q);
    }
  return a;
}

template <class T>
void run_symm(const char *name, SymmFn<T> fn, bool herm, const Dims *dims, size_t count,
              bool left_only_edges) {
  (void)left_only_edges;
  std::mt19937 g(77);
  const T alpha = make<T>(0.75, -0.5), beta = make<T>(-0.5, 0.25);
  for (size_t s = 0; s < count; ++s)
    for (const char *side : {"L", "r", "l", "R"})
      for (const char *up : {"U", "l"}) {
        const bool left = *side == 'L' || *side == 'l', upper = *up == 'U';
        const int64_t m = left ? dims[s].m : dims[s].n, n = left ? dims[s].n : dims[s].m;
        const int64_t order = left ? m : n, lda = order + 2, ldb = m + 1, ldc = m + 3;
        const std::vector<T> a = stored_a<T>(upper, herm, order, lda, g);
        const std::vector<T> b = random_matrix<T>(ldb * n, g);
        std::vector<T> c = random_matrix<T>(ldc * n, g);
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = m; i < ldc; ++i) c[size_t(i + j * ldc)] = nan_value<T>();
        const std::vector<T> before = c;
        std::vector<LC> ref;
        std::vector<long double> bound;
        symm_reference<T>(left, upper, herm, m, n, alpha, a, lda, b, ldb, beta, before, ldc, ref,
                          bound);
        const nuo_int mm = m, nn = n, la = lda, lb = ldb, lc = ldc;
        fn(side, up, &mm, &nn, &alpha, a.data(), &la, b.data(), &lb, &beta, c.data(), &lc);
        EXPECT_TRUE(check_block<T>(m, n, order, ldc, c, before, ref, bound))
            << name << " side " << side << " uplo " << up << " m " << m << " n " << n;
      }
}

// {symmetric dimension, other dimension}: the diagonal-block edges 128/129
// and 256/257, and the strip edges 1000/1001 and 5000/5001 of the other
// dimension with the symmetric dimension 8.
const Dims kSymmDims[] = {{1, 3}, {7, 5}, {128, 3}, {129, 4}, {256, 3}, {257, 5},
                          {8, 1000}, {8, 1001}, {8, 5000}, {8, 5001}};

TEST(SymmDrivers, SymmetricMultipliesMatchTheReference) {
  run_symm<double>("dsymm", nuo_blas_dsymm_internal, false, kSymmDims, std::size(kSymmDims), true);
  run_symm<float>("ssymm", nuo_blas_ssymm_internal, false, kSymmDims, std::size(kSymmDims), true);
  run_symm<nuo_complex8>("csymm", nuo_blas_csymm_internal, false, kSymmDims,
                         std::size(kSymmDims), true);
  run_symm<nuo_complex16>("zsymm", nuo_blas_zsymm_internal, false, kSymmDims,
                          std::size(kSymmDims), true);
}

TEST(SymmDrivers, HermitianMultipliesMatchTheReference) {
  const Dims dims[] = {{1, 3}, {9, 4}, {128, 3}, {129, 5}, {257, 2}, {8, 1001}};
  run_symm<nuo_complex8>("chemm", nuo_blas_chemm_internal, true, dims, std::size(dims), false);
  run_symm<nuo_complex16>("zhemm", nuo_blas_zhemm_internal, true, dims, std::size(dims), false);
}

// The symmetric multiplies conjugate nothing, the Hermitian ones do: A stored
// lower with A(1, 0) = (0, 1) is used as A(0, 1) = (0, 1) by ?symm and
// (0, -1) by ?hemm.
TEST(SymmDrivers, OnlyTheHermitianMultipliesConjugate) {
  const nuo_complex16 a[4] = {{0, 0}, {0, 1}, {std::numeric_limits<double>::quiet_NaN(), 0}, {0, 0}};
  const nuo_complex16 b[2] = {{0, 0}, {1, 0}};  // B = e_1
  const nuo_complex16 alpha{1, 0}, beta{0, 0};
  const nuo_int two = 2, one = 1;
  nuo_complex16 c[2];
  nuo_blas_zsymm_internal("L", "L", &two, &one, &alpha, a, &two, b, &two, &beta, c, &two);
  EXPECT_EQ(c[0].real, 0);
  EXPECT_EQ(c[0].imag, 1);
  nuo_blas_zhemm_internal("L", "L", &two, &one, &alpha, a, &two, b, &two, &beta, c, &two);
  EXPECT_EQ(c[0].real, 0);
  EXPECT_EQ(c[0].imag, -1);
  const nuo_complex8 a8[4] = {{0, 0}, {0, 1}, {NAN, 0}, {0, 0}};
  const nuo_complex8 b8[2] = {{0, 0}, {1, 0}};
  const nuo_complex8 alpha8{1, 0}, beta8{0, 0};
  nuo_complex8 c8[2];
  nuo_blas_csymm_internal("L", "L", &two, &one, &alpha8, a8, &two, b8, &two, &beta8, c8, &two);
  EXPECT_EQ(c8[0].imag, 1);
  nuo_blas_chemm_internal("L", "L", &two, &one, &alpha8, a8, &two, b8, &two, &beta8, c8, &two);
  EXPECT_EQ(c8[0].imag, -1);
}

// ---- Rank-2k -------------------------------------------------------------------------

template <class T, class S>
using Syr2kFn = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const T *,
                         const T *, const nuo_int *, const T *, const nuo_int *, const S *, T *,
                         const nuo_int *);

template <class T, class S>
void run_syr2k(const char *name, Syr2kFn<T, S> fn, bool herm, const char *letters,
               std::initializer_list<int64_t> orders, S beta) {
  std::mt19937 g(78);
  const T alpha = make<T>(0.75, -0.5);
  for (int64_t n : orders)
    for (int64_t k : {3, 9})
      for (const char *tr = letters; *tr != '\0'; ++tr)
        for (const char *up : {"U", "l"}) {
          const char uplo[2] = {char(*tr >= 'a' ? *up ^ 0x20 : *up), 0};
          const bool upper = *uplo == 'U' || *uplo == 'u', notrans = *tr == 'N' || *tr == 'n';
          const int64_t rows = notrans ? n : k, cols = notrans ? k : n;
          const int64_t lda = rows + 1, ldb = rows + 2, ldc = n + 1;
          const std::vector<T> a = random_matrix<T>(lda * cols, g), b = random_matrix<T>(ldb * cols, g);
          std::vector<T> c = guarded_c<T>(upper, n, ldc, g);
          const std::vector<T> before = c;
          std::vector<LC> ref;
          std::vector<long double> bound;
          syr2k_reference<T, S>(herm, upper, notrans, n, k, alpha, a, lda, b, ldb, beta, before,
                                ldc, ref, bound);
          const nuo_int nn = n, kk = k, la = lda, lb = ldb, lc = ldc;
          const char trans[2] = {*tr, 0};
          fn(uplo, trans, &nn, &kk, &alpha, a.data(), &la, b.data(), &lb, &beta, c.data(), &lc);
          EXPECT_TRUE(check_triangle<T>(herm, upper, n, 2 * k, ldc, c, before, ref, bound))
              << name << " uplo " << uplo << " trans " << *tr << " n " << n << " k " << k;
        }
}

TEST(SymmDrivers, RankTwoKUpdatesMatchTheReference) {
  run_syr2k<double, double>("dsyr2k", nuo_blas_dsyr2k_internal, false, "NnTtCc", {1, 128, 129},
                            -0.5);
  run_syr2k<float, float>("ssyr2k", nuo_blas_ssyr2k_internal, false, "NTc", {5, 128, 129}, 1.0f);
  run_syr2k<nuo_complex8, nuo_complex8>("csyr2k", nuo_blas_csyr2k_internal, false, "NnTt",
                                        {2, 128, 129}, nuo_complex8{0.5f, 0.5f});
  run_syr2k<nuo_complex16, nuo_complex16>("zsyr2k", nuo_blas_zsyr2k_internal, false, "NnTt",
                                          {3, 64, 65, 130}, nuo_complex16{1.0, 0.0});
  run_syr2k<nuo_complex8, float>("cher2k", nuo_blas_cher2k_internal, true, "NnCc", {4, 128, 129},
                                 1.0f);
  run_syr2k<nuo_complex16, double>("zher2k", nuo_blas_zher2k_internal, true, "NnCc",
                                   {1, 64, 65, 130}, -2.0);
}

}  // namespace
