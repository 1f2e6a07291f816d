// Independent references of the matrix copy tests: naive index loops over the
// element map (alpha * x or alpha * conj(x), the complex product as four
// rounded products, one subtraction and one addition), canary-filled arrays and
// bit-exact comparison.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "matcopy/matcopy.h"
#include "nuo/nuo_matcopy.h"

namespace mct {

// Left undefined on purpose of the lookup: an element type without one of the four specializations
// below fails to compile. The complex flag selects the if constexpr branches of the helpers.
template <class T>
struct Traits;
template <>
struct Traits<float> {
  static constexpr bool complex = false;
  static constexpr const char *name = "s";
};
template <>
struct Traits<double> {
  static constexpr bool complex = false;
  static constexpr const char *name = "d";
};
template <>
struct Traits<nuo_complex8> {
  static constexpr bool complex = true;
  static constexpr const char *name = "c";
};
template <>
struct Traits<nuo_complex16> {
  static constexpr bool complex = true;
  static constexpr const char *name = "z";
};

// For real types im is dropped, so one call serves every precision: make<T>(-2, 0.5) is -2 for
// float and double and {-2, 0.5} for the complex types.
template <class T>
T make(double re, double im = 0) {
  if constexpr (Traits<T>::complex) {
    using R = decltype(T{}.real);
    // The casts are needed because braces reject a narrowing double to float conversion.
    return T{static_cast<R>(re), static_cast<R>(im)};
  } else {
    return static_cast<T>(re);
  }
}

inline float rmul(float a, float x) { return a * x; }
inline double rmul(double a, double x) { return a * x; }

template <class T>
T conj(T x) {
  // Negation flips the sign bit even of zero, so a 0 imaginary part becomes -0, a difference that
  // same_bits sees.
  if constexpr (Traits<T>::complex) x.imag = -x.imag;
  return x;
}
template <class T>
T mul(T a, T x) {
  if constexpr (Traits<T>::complex) {
    // No shortcut for a factor of 1 or 0. With a = {1, 0} and x = {1, inf} the real part is 1*1 -
    // 0*inf, which is NaN, and a kernel doing the full product must show the same.
    return T{a.real * x.real - a.imag * x.imag, a.real * x.imag + a.imag * x.real};
  } else {
    return a * x;
  }
}
template <class T>
T add(T a, T b) {
  if constexpr (Traits<T>::complex)
    return T{a.real + b.real, a.imag + b.imag};
  else
    return a + b;
}
template <class T>
bool is_one(T a) {
  if constexpr (Traits<T>::complex)
    return a.real == 1 && a.imag == 0;
  else
    return a == 1;
}

template <class T>
bool same_bits(const T &a, const T &b) {
  // Unlike ==, this tells 0 from -0 and lets a NaN match a NaN with the same bits.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A canary value no kernel computes: a NaN with a payload.
template <class T>
T canary() {
  T v;
  std::memset(&v, 0x7f, sizeof v);
  return v;
}

template <class T>
std::vector<T> random_array(size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> d(-64, 64);
  std::vector<T> v(n);
  // Integers from -64 to 64 over 8 give multiples of 0.125 between -8 and 8, all exact in float.
  // Real types also make both draws per element and discard one.
  for (auto &x : v) x = make<T>(d(gen) / 8.0, d(gen) / 8.0);
  return v;
}

template <class T>
::testing::AssertionResult equal_bits(const std::vector<T> &got, const std::vector<T> &want, const std::string &what) {
  // The length comes from want, so got must hold at least as many elements. Gaps between lines are
  // compared too, which catches stray writes.
  for (size_t k = 0; k < want.size(); ++k)
    if (!same_bits(got[k], want[k])) return ::testing::AssertionFailure() << what << ": first difference at " << k;
  return ::testing::AssertionSuccess();
}

// Clears bit 0x20, so 'r' (0x72) becomes 'R' (0x52) and capitals stay as they are. Meant for
// letters only.
inline char up(char c) { return static_cast<char>(c & 0xDF); }
// 'R' conjugates without transposing, while 'C' does both.
inline bool transposes(char op) { return up(op) == 'T' || up(op) == 'C'; }
template <class T>
bool conjugates(char op) {
  // False for real types whatever the letter, which makes 'R' act as 'N' and 'C' as 'T' there.
  return Traits<T>::complex && (up(op) == 'R' || up(op) == 'C');
}

// In-place result: element e of line l moves to l*ldb + e (or e*ldb + l when
// transposing) as f(x); every other position keeps its contents.
template <class T>
std::vector<T> inplace_ref(const std::vector<T> &orig, char op, uint64_t lines, uint64_t len, T alpha, uint64_t lda,
                           uint64_t ldb) {
  // Reading from orig and writing to a copy keeps the loop order from mattering. The array must be
  // large enough for both the lda and the ldb layout.
  std::vector<T> out = orig;
  for (uint64_t l = 0; l < lines; ++l)
    for (uint64_t e = 0; e < len; ++e) {
      T x = orig[l * lda + e];
      if (conjugates<T>(op)) x = conj(x);
      // With lda = 3, ldb = 2 and a transposing op, l = 0, e = 1 takes position 1 to position 1*2
      // + 0 = 2.
      out[transposes(op) ? e * ldb + l : l * ldb + e] = mul(alpha, x);
    }
  return out;
}

// Out-of-place result: B[i*ldb + j*sb] (or B[j*ldb + i*sb]) from
// A[i*lda + j*sa]; `raw` copies without arithmetic (conjugation still flips).
template <class T>
void outplace_ref(std::vector<T> &b, const std::vector<T> &a, char op, uint64_t m, uint64_t n, T alpha, uint64_t lda,
                  uint64_t sa, uint64_t ldb, uint64_t sb, bool raw) {
  // Only mapped positions of b are written, so canaries in its gaps survive. a and b must be
  // separate arrays.
  for (uint64_t i = 0; i < m; ++i)
    for (uint64_t j = 0; j < n; ++j) {
      T x = a[i * lda + j * sa];
      if (conjugates<T>(op)) x = conj(x);
      // raw is not the same as alpha = 1: for complex data the full product can turn an infinity
      // into a NaN, while raw keeps it.
      b[transposes(op) ? j * ldb + i * sb : i * ldb + j * sb] = raw ? x : mul(alpha, x);
    }
}

// The routines of one precision, so typed tests reach them by element type.
template <class T>
struct Api;
// x is the routine suffix and T its element type. Each member is a constant function pointer, so a
// routine added here must be declared for all four precisions.
#define MCT_API(x, T)                                                                                  \
  template <>                                                                                          \
  struct Api<T> {                                                                                      \
    static constexpr auto inplace = nuo_matcopy_inplace_##x;                                           \
    static constexpr auto inplace_batch = nuo_matcopy_inplace_batch_##x;                               \
    static constexpr auto inplace_groups = nuo_matcopy_inplace_groups_##x;                             \
    static constexpr auto matadd = nuo_matadd_##x;                                                     \
    static constexpr auto matadd_batch = nuo_matadd_batch_##x;                                         \
    static constexpr auto outplace = nuo_matcopy_outplace_##x;                                         \
    static constexpr auto outplace2 = nuo_matcopy_outplace2_##x;                                       \
    static constexpr auto kernel = nuo_matcopy_kernel_##x;                                             \
    static constexpr auto outplace_batch = nuo_matcopy_outplace_batch_##x;                             \
    static constexpr auto outplace_groups = nuo_matcopy_outplace_groups_##x;                           \
    static constexpr auto square = nuo_matcopy_square_##x;                                             \
    static constexpr auto cycles = nuo_matcopy_ip_cycles_##x;                                          \
    static constexpr auto relayout = nuo_matcopy_ip_relayout_##x;                                      \
    static constexpr auto block_kernel = nuo_transpose_block_kernel_##x;                               \
    static constexpr auto nt_inplace = nuo_matadd_pair_nt_inplace_##x;                                 \
  };
MCT_API(c, nuo_complex8)
MCT_API(d, double)
MCT_API(s, float)
MCT_API(z, nuo_complex16)
#undef MCT_API

using Precisions = ::testing::Types<nuo_complex8, double, float, nuo_complex16>;
// Given to TYPED_TEST_SUITE, this makes test names end in the precision letter, as in InPlace/c,
// instead of an index.
struct PrecisionNames {
  template <class T>
  static std::string GetName(int) {
    return Traits<T>::name;
  }
};

}  // namespace mct
