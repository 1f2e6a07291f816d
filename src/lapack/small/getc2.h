// LU factorisation with complete pivoting of one n x n matrix, P*A*Q = L*U:
// each step brings the entry of largest magnitude of the trailing block to the
// diagonal (column-major walk, the last of equal maxima wins, NaN never wins)
// by a row and a column interchange of whole rows and columns, replaces a
// pivot below smin = max(eps*xmax, smlnum) (xmax the largest magnitude of the
// whole matrix, taken at the first step) by smin, divides the column below it
// and updates the trailing block by a rank-1 update. info is the last step
// whose pivot was replaced.
//
// Magnitude: |x|; complex |re| + |im|, except the modulus for n = 1 (single
// complex: in double; double complex: in long double), rounded to the element
// precision.
// Quotient: real x/p; single complex the textbook formula in double, double
// complex in long double, each part rounded once (nuo::tri::cdiv).
// Interchanges through the level-1 swap, the update through the unchecked
// rank-1 update driver (alpha = -1).
//
// Two cases the plain algorithm leaves open are settled here: a negative n is
// treated as n = 0, and a search block whose entries are all NaN (no candidate)
// takes its diagonal entry (i, i) as the pivot.
#pragma once

#include <cmath>

#include "blas/level1/level1.h"
#include "blas/level2/level2.h"
#include "lapack/small/small_common.h"
#include "nuo/nuo_service.h"

namespace nuo::lapack::small {

template <class T>
struct getc2_ops;
template <>
struct getc2_ops<float> {
  static float eps() { return slamch("P", 1); }
  static float safe_min() { return slamch("S", 1); }
  static void labad(float *s, float *l) { slabad(s, l); }
  static float modulus(float x) { return std::fabs(x); }
  static float quotient(float x, float p) { return x / p; }
  static void swap(int64_t n, float *x, int64_t incx, float *y, int64_t incy) { nuo_l1_sswap(n, x, incx, y, incy); }
  static void rank1(nuo_int m, float *x, float *y, float *a, nuo_int lda) {
    const float alpha = -1.0f;
    const nuo_int one = 1;
    nuo_blas_sger_internal(&m, &m, &alpha, x, &one, y, &lda, a, &lda);
  }
};
template <>
struct getc2_ops<double> {
  static double eps() { return dlamch("P", 1); }
  static double safe_min() { return dlamch("S", 1); }
  static void labad(double *s, double *l) { dlabad(s, l); }
  static double modulus(double x) { return std::fabs(x); }
  static double quotient(double x, double p) { return x / p; }
  static void swap(int64_t n, double *x, int64_t incx, double *y, int64_t incy) {
    nuo_l1_dswap(n, x, incx, y, incy);
  }
  static void rank1(nuo_int m, double *x, double *y, double *a, nuo_int lda) {
    const double alpha = -1.0;
    const nuo_int one = 1;
    nuo_blas_dger_internal(&m, &m, &alpha, x, &one, y, &lda, a, &lda);
  }
};
template <>
struct getc2_ops<c8> {
  static float eps() { return slamch("P", 1); }
  static float safe_min() { return slamch("S", 1); }
  static void labad(float *s, float *l) { slabad(s, l); }
  static float modulus(c8 x) {
    const double re = x.re, im = x.im;
    return static_cast<float>(std::sqrt(re * re + im * im));
  }
  static c8 quotient(c8 x, c8 p) { return nuo::tri::cdiv(x, p); }
  static void swap(int64_t n, c8 *x, int64_t incx, c8 *y, int64_t incy) {
    nuo_l1_cswap(n, reinterpret_cast<nuo_complex8 *>(x), incx, reinterpret_cast<nuo_complex8 *>(y), incy);
  }
  static void rank1(nuo_int m, c8 *x, c8 *y, c8 *a, nuo_int lda) {
    const nuo_complex8 alpha = {-1.0f, 0.0f};
    const nuo_int one = 1;
    nuo_blas_cgeru_internal(&m, &m, &alpha, reinterpret_cast<nuo_complex8 *>(x), &one,
                            reinterpret_cast<nuo_complex8 *>(y), &lda, reinterpret_cast<nuo_complex8 *>(a), &lda);
  }
};
template <>
struct getc2_ops<c16> {
  static double eps() { return dlamch("P", 1); }
  static double safe_min() { return dlamch("S", 1); }
  static void labad(double *s, double *l) { dlabad(s, l); }
  static double modulus(c16 x) {
    const long double re = x.re, im = x.im;
    return static_cast<double>(std::sqrt(re * re + im * im));
  }
  static c16 quotient(c16 x, c16 p) { return nuo::tri::cdiv(x, p); }
  static void swap(int64_t n, c16 *x, int64_t incx, c16 *y, int64_t incy) {
    nuo_l1_zswap(n, reinterpret_cast<nuo_complex16 *>(x), incx, reinterpret_cast<nuo_complex16 *>(y), incy);
  }
  static void rank1(nuo_int m, c16 *x, c16 *y, c16 *a, nuo_int lda) {
    const nuo_complex16 alpha = {-1.0, 0.0};
    const nuo_int one = 1;
    nuo_blas_zgeru_internal(&m, &m, &alpha, reinterpret_cast<nuo_complex16 *>(x), &one,
                            reinterpret_cast<nuo_complex16 *>(y), &lda, reinterpret_cast<nuo_complex16 *>(a), &lda);
  }
};

template <class T>
inline T real_value(real_t<T> v) {
  if constexpr (is_complex<T>) {
    return {v, real_t<T>(0)};
  } else {
    return v;
  }
}

template <class T>
void getc2(int64_t n, T *a, int64_t lda, nuo_int *ipiv, nuo_int *jpiv, nuo_int *info) {
  using O = getc2_ops<T>;
  using R = real_t<T>;
  *info = 0;
  if (n <= 0) return;
  const R eps = O::eps();
  R smlnum = O::safe_min() / eps;
  R bignum = R(1) / smlnum;
  O::labad(&smlnum, &bignum);
  auto A = [=](int64_t i, int64_t j) -> T & { return a[i + j * lda]; };
  if (n == 1) {
    ipiv[0] = 1;
    jpiv[0] = 1;
    if (O::modulus(A(0, 0)) < smlnum) {
      *info = 1;
      A(0, 0) = real_value<T>(smlnum);
    }
    return;
  }
  R smin = smlnum;
  for (int64_t i = 0; i < n - 1; ++i) {
    R xmax = 0;
    int64_t ipv = i, jpv = i;  // kept when every entry of the block is NaN
    for (int64_t jp = i; jp < n; ++jp)
      for (int64_t ip = i; ip < n; ++ip) {
        const R v = mag1(A(ip, jp));
        if (v >= xmax) {
          xmax = v;
          ipv = ip;
          jpv = jp;
        }
      }
    if (i == 0) smin = eps * xmax > smlnum ? eps * xmax : smlnum;
    if (ipv != i) O::swap(n, &A(ipv, 0), lda, &A(i, 0), lda);
    ipiv[i] = ipv + 1;
    if (jpv != i) O::swap(n, &A(0, jpv), 1, &A(0, i), 1);
    jpiv[i] = jpv + 1;
    if (mag1(A(i, i)) < smin) {
      *info = i + 1;
      A(i, i) = real_value<T>(smin);
    }
    const T p = A(i, i);
    for (int64_t r = i + 1; r < n; ++r) A(r, i) = O::quotient(A(r, i), p);
    O::rank1(n - i - 1, &A(i + 1, i), &A(i, i + 1), &A(i + 1, i + 1), lda);
  }
  if (mag1(A(n - 1, n - 1)) < smin) {
    *info = n;
    A(n - 1, n - 1) = real_value<T>(smin);
  }
  ipiv[n - 1] = n;
  jpiv[n - 1] = n;
}

}  // namespace nuo::lapack::small
