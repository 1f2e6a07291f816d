// The unblocked multiply and rank-2k kernels bit for bit against scalar
// emulations of their promised orders: the side-L row sums of each member
// (double four partial sums, single eight, complex single two in groups of
// four, complex double one running sum), side R, and the grouped dot
// products of the rank-2k kernels' transposed form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/symm/symm_test_util.h"

namespace {

using namespace symm_test;

// Scalar element arithmetic for the emulations: real, or (re, im) pairs with
// the four-multiplication product.
template <class R>
struct Z {
  R re, im;
};
template <class R>
Z<R> operator+(Z<R> a, Z<R> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class R>
Z<R> operator*(Z<R> a, Z<R> b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
template <class R>
Z<R> cj(Z<R> a) {
  return {a.re, -a.im};
}
template <class T>
struct Emu {
  using V = T;
};
template <>
struct Emu<nuo_complex8> {
  using V = Z<float>;
};
template <>
struct Emu<nuo_complex16> {
  using V = Z<double>;
};

enum Sum { kFour, kEight, kPairs, kRunning };

template <class V>
V row_sum(Sum kind, const std::vector<V> &p) {
  const int64_t c = int64_t(p.size());
  V s{};
  int64_t q = 0;
  if ((kind == kFour || kind == kEight) && c >= 8) {
    const int L = kind == kFour ? 4 : 8;
    V part[8] = {};
    for (; q < c - c % 8; ++q) part[q % L] = part[q % L] + p[size_t(q)];
    s = L == 4 ? (part[0] + part[2]) + (part[1] + part[3])
               : ((part[0] + part[4]) + (part[2] + part[6])) + ((part[1] + part[5]) + (part[3] + part[7]));
  } else if (kind == kPairs && c >= 4) {
    V e{}, o{};
    for (; q + 4 <= c; q += 4) {
      e = (e + p[size_t(q)]) + p[size_t(q + 2)];
      o = (o + p[size_t(q + 1)]) + p[size_t(q + 3)];
    }
    s = e + o;
  }
  for (; q < c; ++q) s = s + p[size_t(q)];
  return s;
}

template <class V>
bool is_zero_v(const V &x) {
  if constexpr (std::is_floating_point_v<V>)
    return x == 0;
  else
    return x.re == 0 && x.im == 0;
}

// The whole kernel, side L or R, in the plain loop order.
template <class T>
void emulate_symm(Sum kind, bool herm, bool left, bool upper, int64_t m, int64_t n, T alpha_,
                  const std::vector<T> &a_, int64_t lda, const std::vector<T> &b_, int64_t ldb,
                  T beta_, std::vector<T> &c_, int64_t ldc) {
  using V = typename Emu<T>::V;
  const V al = *reinterpret_cast<const V *>(&alpha_), be = *reinterpret_cast<const V *>(&beta_);
  const V *a = reinterpret_cast<const V *>(a_.data()), *b = reinterpret_cast<const V *>(b_.data());
  V *c = reinterpret_cast<V *>(c_.data());
  auto conj_if = [&](V x) {
    if constexpr (std::is_floating_point_v<V>)
      return x;
    else
      return herm ? cj(x) : x;
  };
  auto diag_times = [&](V t, int64_t i) {
    if constexpr (std::is_floating_point_v<V>) {
      return t * a[i + i * lda];
    } else {
      if (!herm) return t * a[i + i * lda];
      const auto d = a[i + i * lda].re;
      return V{d * t.re, d * t.im};
    }
  };
  bool beta_one;
  if constexpr (std::is_floating_point_v<V>)
    beta_one = be == 1;
  else
    beta_one = be.re == 1 && be.im == 0;
  if (left) {
    for (int64_t j = 0; j < n; ++j)
      for (int64_t r = 0; r < m; ++r) {
        const int64_t i = upper ? r : m - 1 - r;
        const int64_t e0 = upper ? 0 : i + 1, e1 = upper ? i : m;
        const V t = al * b[i + j * ldb];
        std::vector<V> terms;
        for (int64_t e = e0; e < e1; ++e) {
          c[e + j * ldc] = c[e + j * ldc] + t * a[e + i * lda];
          terms.push_back(b[e + j * ldb] * conj_if(a[e + i * lda]));
        }
        const V s = row_sum(kind, terms);
        V &x = c[i + j * ldc];
        if (is_zero_v(be))
          x = diag_times(t, i) + al * s;
        else if (beta_one)
          x = (x + diag_times(t, i)) + al * s;
        else
          x = (be * x + diag_times(t, i)) + al * s;
      }
    return;
  }
  for (int64_t j = 0; j < n; ++j) {
    const V t = diag_times(al, j);
    for (int64_t i = 0; i < m; ++i) {
      V &x = c[i + j * ldc];
      x = is_zero_v(be) ? t * b[i + j * ldb] : beta_one ? x + t * b[i + j * ldb] : be * x + t * b[i + j * ldb];
    }
    for (int64_t k = 0; k < n; ++k) {
      if (k == j) continue;
      const bool stored = upper ? k < j : k > j;
      const V coef = al * (stored ? a[k + j * lda] : conj_if(a[j + k * lda]));
      for (int64_t i = 0; i < m; ++i) c[i + j * ldc] = c[i + j * ldc] + coef * b[i + k * ldb];
    }
  }
}

template <class T>
using Kernel = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const T *,
                        const T *, const nuo_int *, const T *, const nuo_int *, const T *, T *,
                        const nuo_int *, int64_t, int64_t);

template <class T>
void check_symm_kernel(Kernel<T> kernel, Sum kind, bool herm) {
  std::mt19937 g(51);
  for (int64_t order : {1, 5, 6, 8, 9, 17})
    for (bool left : {true, false})
      for (bool upper : {true, false})
        for (int b = 0; b < 3; ++b) {
          const int64_t m = left ? order : 3, n = left ? 2 : order;
          const int64_t lda = order + 1, ldb = m + 1, ldc = m + 2;
          std::vector<T> a = random_matrix<T>(lda * order, g);
          const std::vector<T> bm = random_matrix<T>(ldb * n, g);
          std::vector<T> c = random_matrix<T>(ldc * n, g), want = c;
          const T alpha = make<T>(0.625, -0.375);
          const T beta = b == 0 ? make<T>(0.0) : b == 1 ? make<T>(1.0) : make<T>(-1.25, 0.5);
          emulate_symm<T>(kind, herm, left, upper, m, n, alpha, a, lda, bm, ldb, beta, want, ldc);
          // The unread triangle may hold anything.
          for (int64_t j = 0; j < order; ++j)
            for (int64_t i = 0; i < order; ++i)
              if (!in_triangle(upper, i, j)) a[size_t(i + j * lda)] = nan_value<T>();
          const nuo_int mm = m, nn = n, la = lda, lb = ldb, lc = ldc;
          kernel(left ? "l" : "R", upper ? "u" : "L", &mm, &nn, &alpha, a.data(), &la, bm.data(),
                 &lb, &beta, c.data(), &lc, 1, 1);
          ASSERT_EQ(std::memcmp(c.data(), want.data(), c.size() * sizeof(T)), 0)
              << "order " << order << " left " << left << " upper " << upper << " beta " << b;
        }
}

TEST(SymmKernels, MultiplyKernelsBitwise) {
  check_symm_kernel<double>(nuo_blas_dsymm_kernel, kFour, false);
  check_symm_kernel<float>(nuo_blas_ssymm_kernel, kEight, false);
  check_symm_kernel<nuo_complex8>(nuo_blas_csymm_kernel, kPairs, false);
  check_symm_kernel<nuo_complex16>(nuo_blas_zsymm_kernel, kRunning, false);
  check_symm_kernel<nuo_complex8>(nuo_blas_chemm_kernel, kPairs, true);
  check_symm_kernel<nuo_complex16>(nuo_blas_zhemm_kernel, kRunning, true);
}

// ---- Rank-2k kernels, transposed form --------------------------------------------------

template <class V>
void grouped(bool real, const std::vector<V> &p1, const std::vector<V> &p2, V &s1, V &s2) {
  const int64_t k = int64_t(p1.size());
  const int64_t g = real ? (k >= 8 ? k - k % 8 : 0) : (k >= 4 ? k - k % 4 : 0);
  s1 = V{}, s2 = V{};
  if (g > 0) {
    V q1[4] = {}, q2[2] = {};
    const int L1 = real ? 4 : 2;
    for (int64_t l = 0; l < g; ++l) q1[l % L1] = q1[l % L1] + p1[size_t(l)], q2[l % 2] = q2[l % 2] + p2[size_t(l)];
    s1 = real ? (q1[0] + q1[2]) + (q1[1] + q1[3]) : q1[0] + q1[1];
    s2 = q2[0] + q2[1];
  }
  for (int64_t l = g; l < k; ++l) s1 = s1 + p1[size_t(l)], s2 = s2 + p2[size_t(l)];
}

template <class T, class S>
void check_syr2k_kernel(void (*kernel)(const char *, const char *, const nuo_int *,
                                       const nuo_int *, const T *, const T *, const nuo_int *,
                                       const T *, const nuo_int *, const S *, T *,
                                       const nuo_int *, int64_t, int64_t),
                        bool herm) {
  using V = typename Emu<T>::V;
  constexpr bool real = std::is_floating_point_v<V>;
  std::mt19937 g(53);
  for (int64_t k : {1, 3, 4, 5, 7, 8, 9, 17})
    for (bool upper : {true, false})
      for (int bsel = 0; bsel < 3; ++bsel) {
        const int64_t n = 4, lda = k + 1;
        const std::vector<T> a = random_matrix<T>(lda * n, g), b = random_matrix<T>(lda * n, g);
        std::vector<T> c = random_matrix<T>(n * n, g), want = c;
        const T alpha = make<T>(0.75, 0.5);
        const S beta = bsel == 0 ? make<S>(0.0) : bsel == 1 ? make<S>(1.0) : make<S>(-0.5, 0.25);
        const V al = *reinterpret_cast<const V *>(&alpha);
        const V *av = reinterpret_cast<const V *>(a.data()), *bv = reinterpret_cast<const V *>(b.data());
        V *w = reinterpret_cast<V *>(want.data());
        auto c1 = [&](V x) {
          if constexpr (real)
            return x;
          else
            return herm ? cj(x) : x;
        };
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = upper ? 0 : j; i <= (upper ? j : n - 1); ++i) {
            std::vector<V> p1, p2;
            for (int64_t l = 0; l < k; ++l) {
              p1.push_back(c1(av[l + i * lda]) * bv[l + j * lda]);
              p2.push_back(c1(bv[l + i * lda]) * av[l + j * lda]);
            }
            V s1, s2;
            grouped(real, p1, p2, s1, s2);
            V &x = w[i + j * n];
            if constexpr (real) {
              const V d = al * (s1 + s2);
              x = bsel == 0 ? d : d + beta * x;
            } else if (!herm) {
              const V d = al * (s1 + s2);
              const V be = *reinterpret_cast<const V *>(&beta);
              x = bsel == 0 ? d : bsel == 1 ? d + x : d + be * x;
            } else {
              const auto rb = *reinterpret_cast<const float *>(&beta);
              const V u = al * s1, v = cj(al) * s2;
              if (i == j)
                x = bsel == 0 ? V{u.re + v.re, 0} : V{(rb * x.re + u.re) + v.re, 0};
              else
                x = bsel == 0 ? u + v : (V{rb * x.re, rb * x.im} + u) + v;
            }
          }
        const nuo_int nn = n, kk = k, la = lda;
        kernel(upper ? "U" : "l", herm ? "c" : "t", &nn, &kk, &alpha, a.data(), &la, b.data(), &la,
               &beta, c.data(), &nn, 1, 1);
        ASSERT_EQ(std::memcmp(c.data(), want.data(), c.size() * sizeof(T)), 0)
            << "k " << k << " upper " << upper << " beta " << bsel;
      }
}

TEST(SymmKernels, RankTwoKDotSumsBitwise) {
  check_syr2k_kernel<double, double>(nuo_blas_dsyr2k_kernel, false);
  check_syr2k_kernel<nuo_complex8, nuo_complex8>(nuo_blas_csyr2k_kernel, false);
  check_syr2k_kernel<nuo_complex8, float>(nuo_blas_cher2k_kernel, true);
}

// trans N: a column l whose row-j elements of A and B are both zero adds
// nothing to column j, even where A(:, l) holds NaN.
TEST(SymmKernels, RankTwoKSkipsZeroRowTerms) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // n = 2, k = 1: A = [0; NaN], B = [0; 1], lower: C(0,0) and C(1,0) from
  // column l = 0 with A(0,0) = B(0,0) = 0 are skipped.
  const double a[2] = {0, nan}, b[2] = {0, 1};
  double c[4] = {1, 2, -7, 3};
  const double alpha = 1, beta = 1;
  const nuo_int two = 2, one = 1;
  nuo_blas_dsyr2k_kernel("L", "N", &two, &one, &alpha, a, &two, b, &two, &beta, c, &two, 1, 1);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 2);
  EXPECT_TRUE(std::isnan(c[3]));
  EXPECT_EQ(c[2], -7);
}

}  // namespace
