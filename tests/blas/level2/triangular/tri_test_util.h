// Shared helpers of the triangular level-2 tests: element traits over the four
// precisions, triangles with NaN outside what may be read, strided vectors
// with guarded gaps, and long-double references with matching bounds.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "blas/level2/tri_common.h"
#include "blas/level2/triangular.h"
#include "nuo/nuo_blas2_tri.h"

namespace trit {

using c8 = nuo::tri::cx<float>;
using c16 = nuo::tri::cx<double>;
using LC = std::complex<long double>;

template <class T>
struct Tr;
template <>
struct Tr<float> {
  using R = float;
  using E = float;
  static constexpr bool cplx = false;
  static constexpr int64_t nb = 32;
  static LC L(float v) { return LC(v, 0); }
  static float make(float r, float) { return r; }
  static constexpr auto trmv = strmv;
  static constexpr auto trsv = strsv;
  static constexpr auto trap = nuo_blas_strmv_trap;
  static constexpr auto trmv_diag = nuo_blas_strmv_diag;
  static constexpr const char *name = "S";
};
template <>
struct Tr<double> {
  using R = double;
  using E = double;
  static constexpr bool cplx = false;
  static constexpr int64_t nb = 64;
  static LC L(double v) { return LC(v, 0); }
  static double make(double r, double) { return r; }
  static constexpr auto trmv = dtrmv;
  static constexpr auto trsv = dtrsv;
  static constexpr auto trap = nuo_blas_dtrmv_trap;
  static constexpr auto trmv_diag = nuo_blas_dtrmv_diag;
  static constexpr const char *name = "D";
};
template <>
struct Tr<c8> {
  using R = float;
  using E = nuo_complex8;
  static constexpr bool cplx = true;
  static constexpr int64_t nb = 64;
  static LC L(c8 v) { return LC(v.re, v.im); }
  static c8 make(float r, float i) { return {r, i}; }
  static constexpr auto trmv = ctrmv;
  static constexpr auto trsv = ctrsv;
  static constexpr auto trap = nuo_blas_ctrmv_trap;
  static constexpr auto trmv_diag = nuo_blas_ctrmv_diag;
  static constexpr const char *name = "C";
};
template <>
struct Tr<c16> {
  using R = double;
  using E = nuo_complex16;
  static constexpr bool cplx = true;
  static constexpr int64_t nb = 32;
  static LC L(c16 v) { return LC(v.re, v.im); }
  static c16 make(double r, double i) { return {r, i}; }
  static constexpr auto trmv = ztrmv;
  static constexpr auto trsv = ztrsv;
  static constexpr auto trap = nuo_blas_ztrmv_trap;
  static constexpr auto trmv_diag = nuo_blas_ztrmv_diag;
  static constexpr const char *name = "Z";
};

template <class T>
auto api(T *p) {
  return reinterpret_cast<typename Tr<T>::E *>(p);
}
template <class T>
auto api(const T *p) {
  return reinterpret_cast<const typename Tr<T>::E *>(p);
}

template <class T>
bool same_bits(const T &a, const T &b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
template <class T>
T nan_value() {
  using R = typename Tr<T>::R;
  const R q = std::numeric_limits<R>::quiet_NaN();
  return Tr<T>::make(q, q);
}
// A value no computation here produces, kept in the gaps of strided vectors.
template <class T>
T guard_value() {
  return Tr<T>::make(-7777.0f, 4242.0f);
}

// Option letters: semantic choice and the letter case used.
struct Letters {
  char uplo, trans, diag;
};
inline bool upper_of(const Letters &l) { return l.uplo == 'U' || l.uplo == 'u'; }
inline bool unit_of(const Letters &l) { return l.diag == 'U' || l.diag == 'u'; }
// 0 none, 1 transpose, 2 conjugate transpose (complex only; real "C" is "T").
template <class T>
int op_of(const Letters &l) {
  if (l.trans == 'N' || l.trans == 'n') return 0;
  if (l.trans == 'T' || l.trans == 't') return 1;
  return Tr<T>::cplx ? 2 : 1;
}
// Every combination of uplo, trans and diag, in upper case and in lower case.
inline std::vector<Letters> all_letters() {
  std::vector<Letters> v;
  for (int lc = 0; lc < 2; ++lc)
    for (char u : {'U', 'L'})
      for (char t : {'N', 'T', 'C'})
        for (char d : {'N', 'U'}) {
          const char s = lc ? 'a' - 'A' : 0;
          v.push_back({static_cast<char>(u + s), static_cast<char>(t + s), static_cast<char>(d + s)});
        }
  return v;
}
inline std::string describe(const Letters &l, int64_t n, int64_t inc) {
  return std::string("uplo=") + l.uplo + " trans=" + l.trans + " diag=" + l.diag + " n=" + std::to_string(n) +
         " incx=" + std::to_string(inc);
}

template <class T>
T random_value(std::mt19937 &gen, double lo, double hi) {
  std::uniform_real_distribution<double> d(lo, hi);
  using R = typename Tr<T>::R;
  const R re = static_cast<R>(d(gen));
  const R im = static_cast<R>(d(gen));
  return Tr<T>::make(re, im);
}

// An n x n triangle in an lda x n array: the named triangle random (entries in
// [-off, off] off the diagonal; diagonal of magnitude in [dlo, dhi] with a
// random sign), everything else NaN, and the diagonal NaN when it is unit.
template <class T>
std::vector<T> make_triangle(int64_t n, int64_t lda, bool upper, bool unit, uint32_t seed, double off = 1.0,
                             double dlo = 0.5, double dhi = 1.5) {
  std::mt19937 gen(seed);
  std::vector<T> a(static_cast<size_t>(lda * (n > 0 ? n : 1)), nan_value<T>());
  std::uniform_real_distribution<double> sign(-1.0, 1.0);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      T &e = a[static_cast<size_t>(i + j * lda)];
      if (i == j) {
        if (!unit) {
          T v = random_value<T>(gen, dlo, dhi);
          if (sign(gen) < 0) v = Tr<T>::make(-Tr<T>::L(v).real(), Tr<T>::L(v).imag());
          e = v;
        }
      } else if ((i < j) == upper) {
        e = random_value<T>(gen, -off, off);
      }
    }
  return a;
}

// op(A)(i, j) as the reference sees it, in long double.
template <class T>
LC op_elem(const std::vector<T> &a, int64_t lda, bool upper, bool unit, int op, int64_t i, int64_t j) {
  const int64_t r = op == 0 ? i : j, c = op == 0 ? j : i;
  if (r == c) return unit ? LC(1, 0) : (op == 2 ? std::conj(Tr<T>::L(a[r + c * lda])) : Tr<T>::L(a[r + c * lda]));
  if ((r < c) != upper) return LC(0, 0);
  const LC v = Tr<T>::L(a[static_cast<size_t>(r + c * lda)]);
  return op == 2 ? std::conj(v) : v;
}

inline long double mag(LC v) { return std::abs(v.real()) + std::abs(v.imag()); }

// Array position of logical element k (0-based) of a vector of len elements.
inline int64_t pos(int64_t k, int64_t len, int64_t inc) { return inc > 0 ? k * inc : (len - 1 - k) * (-inc); }
inline int64_t span(int64_t len, int64_t inc) {
  const int64_t a = inc < 0 ? -inc : inc;
  return len < 1 ? 1 : 1 + (len - 1) * a;
}

// A strided vector holding the logical values v, gaps filled with the guard.
template <class T>
std::vector<T> strided(const std::vector<T> &v, int64_t inc) {
  const int64_t n = static_cast<int64_t>(v.size());
  std::vector<T> s(static_cast<size_t>(span(n, inc)), guard_value<T>());
  for (int64_t k = 0; k < n; ++k) s[static_cast<size_t>(pos(k, n, inc))] = v[static_cast<size_t>(k)];
  return s;
}
template <class T>
T logical(const std::vector<T> &s, int64_t n, int64_t inc, int64_t k) {
  return s[static_cast<size_t>(pos(k, n, inc))];
}
// Gaps of a strided vector are untouched.
template <class T>
::testing::AssertionResult gaps_untouched(const std::vector<T> &s, int64_t n, int64_t inc) {
  const int64_t a = inc < 0 ? -inc : inc;
  for (size_t p = 0; p < s.size(); ++p)
    if (static_cast<int64_t>(p) % a != 0 && !same_bits(s[p], guard_value<T>()))
      return ::testing::AssertionFailure() << "gap at " << p << " written";
  return ::testing::AssertionSuccess();
}

template <class T>
std::vector<T> random_vec(int64_t n, uint32_t seed, double lo = -1.0, double hi = 1.0) {
  std::mt19937 gen(seed);
  std::vector<T> v(static_cast<size_t>(n > 0 ? n : 0));
  for (auto &e : v) e = random_value<T>(gen, lo, hi);
  return v;
}

// |got - ref| within c * (terms + 4) * eps * magnitude.
template <class T>
::testing::AssertionResult near(const T &got, LC ref, long double magnitude, int64_t terms, int64_t index) {
  using R = typename Tr<T>::R;
  const long double eps = std::numeric_limits<R>::epsilon();
  const long double bound = 4.0L * static_cast<long double>(terms + 4) * eps * magnitude +
                            static_cast<long double>(std::numeric_limits<R>::min());
  const LC g = Tr<T>::L(got);
  const long double err = std::abs(g - ref);
  if (!(err <= bound))
    return ::testing::AssertionFailure() << "element " << index << " got (" << (double)g.real() << ","
                                         << (double)g.imag() << ") want (" << (double)ref.real() << ","
                                         << (double)ref.imag() << ") err " << (double)err << " bound "
                                         << (double)bound;
  return ::testing::AssertionSuccess();
}

}  // namespace trit
