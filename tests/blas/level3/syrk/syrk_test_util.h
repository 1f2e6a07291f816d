// Shared helpers of the rank-k update tests: one member table (element type,
// scalar type, driver, accepted trans letters), guarded matrices, and the
// long-double reference of C := alpha*op(A)*op(A)' + beta*C on one triangle.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "blas/level3/gemm/gemm_test_util.h"
#include "blas/level3/syrk/syrk.h"

namespace syrk_test {

using gemm_test::LC;
using gemm_test::make;
using gemm_test::nan_value;
using gemm_test::Prec;
using gemm_test::same_bits;
using gemm_test::to_lc;

template <class T, class S>
using Driver = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const S *,
                        const T *, const nuo_int *, const S *, T *, const nuo_int *);

// One member of the family: element type T, scalar type S (real for the
// Hermitian members).
template <class T, class S>
struct Member {
  const char *name;
  bool herm;
  Driver<T, S> driver;
  const char *letters;  // accepted trans letters, both cases
};

inline bool is_n(char c) { return c == 'N' || c == 'n'; }
inline bool is_upper(char c) { return c == 'U' || c == 'u'; }
inline bool in_triangle(bool upper, int64_t i, int64_t j) { return upper ? i <= j : i >= j; }

template <class T>
using R = typename Prec<T>::R;

template <class T>
long double eps() {
  return std::numeric_limits<R<T>>::epsilon();
}

// op(A)(i, l) of the n-row operand, conjugated when `conj` is set.
template <class T>
LC op_a(const std::vector<T> &a, int64_t lda, bool notrans, int64_t i, int64_t l) {
  return to_lc(notrans ? a[size_t(i + l * lda)] : a[size_t(l + i * lda)]);
}

// Reference of one triangle element and its error bound.
template <class T, class S>
void reference(bool herm, bool upper, bool notrans, int64_t n, int64_t k, S alpha,
               const std::vector<T> &a, int64_t lda, S beta, const std::vector<T> &c,
               int64_t ldc, std::vector<LC> &out, std::vector<long double> &bound) {
  (void)upper;
  out.assign(size_t(n * n), LC(0));
  bound.assign(size_t(n * n), 0);
  const LC al = to_lc(alpha), be = to_lc(beta);
  // Rows of op(A) as long-double pairs, Hermitian conjugation applied to the
  // second factor of each product: x_i(l) * y_j(l).
  std::vector<long double> xr(size_t(n * k)), xi(size_t(n * k)), yr(size_t(n * k)),
      yi(size_t(n * k));
  for (int64_t i = 0; i < n; ++i)
    for (int64_t l = 0; l < k; ++l) {
      // Hermitian: op(A) is A^H for trans other than N, and the product is
      // op(A)(i, l) * conj(op(A)(j, l)).
      LC x = op_a(a, lda, notrans, i, l), y = x;
      if (herm && !notrans) x = std::conj(x);
      if (herm && notrans) y = std::conj(y);
      xr[size_t(l + i * k)] = x.real(), xi[size_t(l + i * k)] = x.imag();
      yr[size_t(l + i * k)] = y.real(), yi[size_t(l + i * k)] = y.imag();
    }
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      if (!in_triangle(upper, i, j)) continue;
      long double sr = 0, si = 0, mag = 0;
      const long double *pxr = &xr[size_t(i * k)], *pxi = &xi[size_t(i * k)];
      const long double *pyr = &yr[size_t(j * k)], *pyi = &yi[size_t(j * k)];
      for (int64_t l = 0; l < k; ++l) {
        const long double pr = pxr[l] * pyr[l] - pxi[l] * pyi[l];
        const long double pi = pxr[l] * pyi[l] + pxi[l] * pyr[l];
        sr += pr, si += pi;
        mag += std::fabs(pr) + std::fabs(pi);
      }
      const LC s(sr, si);
      LC r = al * s;
      long double bd = std::abs(al) * mag;
      if (be != LC(0)) {
        LC cv = to_lc(c[size_t(i + j * ldc)]);
        if (herm && i == j) cv = LC(cv.real(), 0);
        r += be * cv;
        bd += std::abs(be) * std::abs(cv);
      }
      if (herm && i == j) r = LC(r.real(), 0);
      out[size_t(i + j * n)] = r;
      bound[size_t(i + j * n)] = bd;
    }
}

// The triangle matches the reference; the other triangle and the rows below n
// are bit-identical to `before`; a Hermitian diagonal has imaginary part +0.
template <class T>
::testing::AssertionResult check_triangle(bool herm, bool upper, int64_t n, int64_t k,
                                          int64_t ldc, const std::vector<T> &c,
                                          const std::vector<T> &before,
                                          const std::vector<LC> &ref,
                                          const std::vector<long double> &bound) {
  const long double tol = (long double)(k + 8) * 4 * eps<T>();
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < ldc; ++i) {
      const T &got = c[size_t(i + j * ldc)];
      if (i >= n || !in_triangle(upper, i, j)) {
        if (!same_bits(got, before[size_t(i + j * ldc)]))
          return ::testing::AssertionFailure() << "element (" << i << "," << j
                                               << ") outside the triangle changed";
        continue;
      }
      const LC g = to_lc(got), w = ref[size_t(i + j * n)];
      const long double err = std::fabs(g.real() - w.real()) + std::fabs(g.imag() - w.imag());
      if (!(err <= tol * (bound[size_t(i + j * n)] + 1e-30L)))
        return ::testing::AssertionFailure()
               << "element (" << i << "," << j << ") got (" << double(g.real()) << ","
               << double(g.imag()) << ") want (" << double(w.real()) << "," << double(w.imag())
               << ")";
      if constexpr (Prec<T>::complex)
        if (herm && i == j &&
            !(got.imag == R<T>(0) && !std::signbit(got.imag)))
          return ::testing::AssertionFailure() << "diagonal (" << i << ") imaginary part "
                                               << double(got.imag);
    }
  return ::testing::AssertionSuccess();
}

// Cheap random values in (-1, 1): large test matrices are filled often.
template <class T>
std::vector<T> random_matrix(int64_t count, std::mt19937 &g) {
  std::vector<T> v(size_t(count > 0 ? count : 1));
  uint64_t x = g() | 1;
  auto next = [&x]() {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    return double(int64_t(x >> 11) - (int64_t(1) << 52)) / double(int64_t(1) << 52);
  };
  for (auto &e : v) {
    const double re = next();
    e = make<T>(re, next());
  }
  return v;
}

// C of ldc x n: the triangle random, everything else NaN.
template <class T>
std::vector<T> guarded_c(bool upper, int64_t n, int64_t ldc, std::mt19937 &g) {
  std::vector<T> c = random_matrix<T>(ldc * n, g);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < ldc; ++i)
      if (i >= n || !in_triangle(upper, i, j)) c[size_t(i + j * ldc)] = nan_value<T>();
  return c;
}

}  // namespace syrk_test
