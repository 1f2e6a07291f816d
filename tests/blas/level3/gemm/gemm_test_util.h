// Shared helpers of the multiply-core tests: per-precision traits, random
// matrices and a long-double reference product.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/gemm/gemm_core.h"

namespace gemm_test {

using LC = std::complex<long double>;

// Declared without a definition, so using the helpers with an element type that has no
// specialization fails to compile.
template <class T>
struct Prec;

template <>
struct Prec<double> {
  using R = double;
  static constexpr bool complex = false;
  static constexpr const char *name = "d";
  static void init(nuo_gemm_frame *f) { nuo_blas_dgemm_frame_init(f); }
  // These bind the library entry points at compile time, so a typed test calls Prec<T>::small and
  // reaches the routine of its own precision.
  static constexpr auto inner = nuo_blas_dgemm_inner;
  static constexpr auto small = nuo_blas_dgemm_small;
  static constexpr auto scale = nuo_blas_dgemm_scale_c;
};
template <>
struct Prec<float> {
  using R = float;
  static constexpr bool complex = false;
  static constexpr const char *name = "s";
  static void init(nuo_gemm_frame *f) { nuo_blas_sgemm_frame_init(f); }
  static constexpr auto inner = nuo_blas_sgemm_inner;
  static constexpr auto small = nuo_blas_sgemm_small;
  static constexpr auto scale = nuo_blas_sgemm_scale_c;
};
template <>
struct Prec<nuo_complex16> {
  using R = double;
  // Selects the if constexpr branches in to_lc() and make(), which must not touch .real and .imag
  // for plain float or double.
  static constexpr bool complex = true;
  static constexpr const char *name = "z";
  static void init(nuo_gemm_frame *f) { nuo_blas_zgemm_frame_init(f); }
  static constexpr auto inner = nuo_blas_zgemm_inner;
  static constexpr auto small = nuo_blas_zgemm_small;
  static constexpr auto scale = nuo_blas_zgemm_scale_c;
};
template <>
struct Prec<nuo_complex8> {
  using R = float;
  static constexpr bool complex = true;
  static constexpr const char *name = "c";
  static void init(nuo_gemm_frame *f) { nuo_blas_cgemm_frame_init(f); }
  static constexpr auto inner = nuo_blas_cgemm_inner;
  static constexpr auto small = nuo_blas_cgemm_small;
  static constexpr auto scale = nuo_blas_cgemm_scale_c;
};

// Widens without rounding, so the reference works from exactly the values the library receives.
template <class T>
inline LC to_lc(const T &x) {
  if constexpr (Prec<T>::complex)
    return LC(x.real, x.imag);
  else
    return LC(x, 0);
}
// Narrows to the element's component type. For real types the imaginary argument is dropped:
// make<double>(0.1, 0.7) is 0.1.
template <class T>
inline T make(double re, double im = 0) {
  if constexpr (Prec<T>::complex)
    return T{typename Prec<T>::R(re), typename Prec<T>::R(im)};
  else
    return T(re);
}
template <class T>
inline T nan_value() {
  const double q = std::numeric_limits<double>::quiet_NaN();
  return make<T>(q, q);
}
// Compares bytes, not values: a NaN equals its own copy, while 0.0 and -0.0 differ.
template <class T>
inline bool same_bits(const T &x, const T &y) {
  return std::memcmp(&x, &y, sizeof(T)) == 0;
}

template <class T>
std::vector<T> random_matrix(int64_t count, std::mt19937 &g) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // An empty or negative count still yields one element, so data() points at real storage when k
  // is 0.
  std::vector<T> v(size_t(count > 0 ? count : 1));
  for (auto &x : v) x = make<T>(u(g), u(g));
  return v;
}

inline bool is_n(char c) { return c == 'N' || c == 'n'; }
inline bool is_t(char c) { return c == 'T' || c == 't'; }

// op(X)(r, s) of a stored column-major X; any letter but N/T conjugates
// (complex) or transposes (real).
template <class T>
LC op_elem(const std::vector<T> &x, int64_t ld, char letter, int64_t r, int64_t s) {
  if (is_n(letter)) return to_lc(x[size_t(r + s * ld)]);
  // Transposed access swaps the indices: op(X)(r, s) is stored at row s, column r.
  LC v = to_lc(x[size_t(s + r * ld)]);
  if (Prec<T>::complex && !is_t(letter)) v = std::conj(v);
  return v;
}

// Reference C := alpha*op(A)*op(B) + beta*C (beta zero ignores C) and the
// error bound per element.
template <class T>
void reference(char ta, char tb, int64_t m, int64_t n, int64_t k, T alpha, const std::vector<T> &a,
               int64_t lda, const std::vector<T> &b, int64_t ldb, T beta, const std::vector<T> &c,
               int64_t ldc, std::vector<LC> &out, std::vector<long double> &bound) {
  // The results are packed with leading dimension m, unlike c, which uses ldc. matches() relies on
  // this layout.
  out.assign(size_t(m * n), LC(0));
  bound.assign(size_t(m * n), 0);
  const LC al = to_lc(alpha), be = to_lc(beta);
  // Tested once so that a zero beta never reads c, whose block may be filled with NaN.
  const bool bzero = be == LC(0);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      LC s = 0;
      long double mag = 0;
      for (int64_t l = 0; l < k; ++l) {
        const LC p = op_elem(a, lda, ta, i, l) * op_elem(b, ldb, tb, l, j);
        s += p;
        // Sums magnitudes so that cancellation cannot shrink the bound: products 1 and -1 give s =
        // 0 but mag = 2.
        mag += std::abs(p);
      }
      LC r = al * s;
      long double bd = std::abs(al) * mag;
      if (!bzero) {
        const LC cv = to_lc(c[size_t(i + j * ldc)]);
        r += be * cv;
        bd += std::abs(be) * std::abs(cv);
      }
      out[size_t(i + j * m)] = r;
      bound[size_t(i + j * m)] = bd;
    }
}

// Returns machine epsilon, the gap between 1 and the next larger value of the component type:
// 2^-52 for double and 2^-23 for float, also for the complex types.
template <class T>
long double unit_roundoff() {
  return std::numeric_limits<typename Prec<T>::R>::epsilon();
}

// Checks the m x n block of c against the reference and that rows m..ldc-1
// kept their old values.
template <class T>
::testing::AssertionResult matches(const std::vector<T> &c, const std::vector<T> &c_old, int64_t m,
                                   int64_t n, int64_t k, int64_t ldc, const std::vector<LC> &ref,
                                   const std::vector<long double> &bound) {
  // The allowance grows with the number of terms, and the added 4 keeps it above zero when k = 0:
  // 16 epsilons there, 92 for k = 19.
  const long double tol_scale = (long double)(k + 4) * 4 * unit_roundoff<T>();
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t i = 0; i < m; ++i) {
      const LC got = to_lc(c[size_t(i + j * ldc)]);
      const LC want = ref[size_t(i + j * m)];
      const long double err = std::abs(got - want);
      // Written as a negated <= so that a NaN error fails; err > limit would be false for NaN and
      // let it pass. The 1e-30 keeps the limit above zero where the bound is zero, as with k = 0
      // and beta zero.
      if (!(err <= tol_scale * (bound[size_t(i + j * m)] + 1e-30L)))
        return ::testing::AssertionFailure()
               << "element (" << i << "," << j << ") got " << double(got.real()) << ","
               << double(got.imag()) << " want " << double(want.real()) << ","
               << double(want.imag());
    }
    // Padding rows are compared bit by bit, since a correct call never writes them and no rounding
    // can excuse a change.
    for (int64_t i = m; i < ldc; ++i)
      if (!same_bits(c[size_t(i + j * ldc)], c_old[size_t(i + j * ldc)]))
        return ::testing::AssertionFailure() << "row " << i << " below the block changed";
  }
  return ::testing::AssertionSuccess();
}

// A prepared frame of the precision.
template <class T>
nuo_gemm_frame make_frame() {
  nuo_gemm_frame f;
  // Zeroing comes before the two calls below, so a field that neither of them sets holds zero
  // bytes instead of an indeterminate value.
  std::memset(static_cast<void *>(&f), 0, sizeof(f));
  nuo_gemm_frame_clear(&f);
  Prec<T>::init(&f);
  return f;
}

}  // namespace gemm_test
