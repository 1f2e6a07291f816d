// Shared helpers of the band and packed level-2 tests: the unchecked routines
// per precision, strided vectors whose gaps must come back untouched, band and
// packed matrices whose unread cells hold NaN, and long-double references.
#pragma once

#include "blas/level2/l2_test_util.h"
#include "blas/level2/level2.h"

namespace bpt {

using namespace l2t;

template <class T>
struct Fn;
template <>
struct Fn<float> {
  static constexpr auto gbmv = nuo_blas_sgbmv_internal;
  static constexpr auto sbmv = nuo_blas_ssbmv_internal;
  static constexpr auto sbmv_plain = nuo_blas_ssbmv_internal;
  static constexpr auto spmv = nuo_blas_sspmv_internal;
  static constexpr auto spr = nuo_blas_sspr_internal;
  static constexpr auto spr2 = nuo_blas_sspr2_internal;
  static constexpr auto tbmv = nuo_blas_stbmv_internal;
  static constexpr auto tbsv = nuo_blas_stbsv_internal;
  static constexpr auto tpmv = nuo_blas_stpmv_internal;
  static constexpr auto tpsv = nuo_blas_stpsv_internal;
};
template <>
struct Fn<double> {
  static constexpr auto gbmv = nuo_blas_dgbmv_internal;
  static constexpr auto sbmv = nuo_blas_dsbmv_internal;
  static constexpr auto sbmv_plain = nuo_blas_dsbmv_kernel;
  static constexpr auto spmv = nuo_blas_dspmv_internal;
  static constexpr auto spr = nuo_blas_dspr_internal;
  static constexpr auto spr2 = nuo_blas_dspr2_internal;
  static constexpr auto tbmv = nuo_blas_dtbmv_internal;
  static constexpr auto tbsv = nuo_blas_dtbsv_internal;
  static constexpr auto tpmv = nuo_blas_dtpmv_internal;
  static constexpr auto tpsv = nuo_blas_dtpsv_internal;
};
template <>
struct Fn<c8> {
  static constexpr auto gbmv = nuo_blas_cgbmv_internal;
  static constexpr auto sbmv = nuo_blas_chbmv_internal;
  static constexpr auto sbmv_plain = nuo_blas_chbmv_kernel;
  static constexpr auto spmv = nuo_blas_chpmv_internal;
  static constexpr auto spr = nuo_blas_chpr_internal;
  static constexpr auto spr2 = nuo_blas_chpr2_internal;
};
template <>
struct Fn<c16> {
  static constexpr auto gbmv = nuo_blas_zgbmv_internal;
  static constexpr auto sbmv = nuo_blas_zhbmv_internal;
  static constexpr auto sbmv_plain = nuo_blas_zhbmv_internal;
  static constexpr auto spmv = nuo_blas_zhpmv_internal;
  static constexpr auto spr = nuo_blas_zhpr_internal;
  static constexpr auto spr2 = nuo_blas_zhpr2_internal;
};

template <class T>
LC L(T v) {
  return Tr<T>::L(v);
}
template <class T>
bool is_nan(T v) {
  const LC l = L(v);
  return std::isnan(l.real()) || std::isnan(l.imag());
}

// A strided vector of len logical elements inside an array whose other cells
// hold a marker that must survive.
template <class T>
struct SVec {
  int64_t len, inc;
  std::vector<T> mem;
  SVec(int64_t n, int64_t i, uint32_t seed) : len(n), inc(i) {
    mem = random_vec<T>(span(n, i), seed);
    const std::vector<T> v = random_vec<T>(n, seed + 7);
    for (int64_t k = 0; k < n; ++k) at(k) = v[static_cast<size_t>(k)];
  }
  T &at(int64_t k) { return mem[static_cast<size_t>(pos(k, len, inc))]; }
  T *p() { return mem.data(); }
  // The cells that are not logical elements are equal to those of `orig`.
  bool gaps_kept(const SVec &orig) const {
    std::vector<bool> used(mem.size(), false);
    for (int64_t k = 0; k < len; ++k) used[static_cast<size_t>(pos(k, len, inc))] = true;
    if (len < 1) used.assign(mem.size(), false);
    for (size_t q = 0; q < mem.size(); ++q)
      if (!used[q] && !same_bits(mem[q], orig.mem[q])) return false;
    return true;
  }
};

// Element tolerance of a result formed from `terms` products whose magnitudes
// sum to mag.
template <class T>
::testing::AssertionResult close(const T &got, LC ref, long double mag, int64_t terms, const char *what,
                                 int64_t idx) {
  return near(got, ref, mag, terms, what, idx);
}

inline const std::vector<std::pair<int64_t, int64_t>> &inc_pairs() {
  static const std::vector<std::pair<int64_t, int64_t>> v = {{1, 1}, {-2, 3}, {3, -1}, {-1, -2}, {1, 2}, {2, 1}};
  return v;
}
inline const std::vector<int64_t> &incs() {
  static const std::vector<int64_t> v = {1, -2, -1, 3};
  return v;
}

// The plain two-quotient division written out for the tests: complex float
// in double, complex double in long double, each quotient rounded once.
inline c8 ref_cdiv(c8 s, c8 d) {
  const double dr = d.re, di = d.im, sr = s.re, si = s.im;
  const double den = dr * dr + di * di;
  return {static_cast<float>((dr * sr + di * si) / den), static_cast<float>((dr * si - di * sr) / den)};
}
inline c16 ref_cdiv(c16 s, c16 d) {
  const long double dr = d.re, di = d.im, sr = s.re, si = s.im;
  const long double den = dr * dr + di * di;
  return {static_cast<double>((dr * sr + di * si) / den), static_cast<double>((dr * si - di * sr) / den)};
}

}  // namespace bpt
