// Data groups of the direct method: element type, working type, the product
// of two elements in the working precision and the store of a finished sum.
// Complex products are plain (no conjugation): four products rounded on their
// own, then one subtraction and one addition.
#pragma once

#include <cstdint>

#include "conv/direct/direct.h"

namespace nuo::cc {

// Lets direct_kernel be written once for real and complex data by taking a group as its template
// argument. A sum starts at zero(), grows through += with results of prod() or dot(), and leaves
// through store(). Everything in between is held in A, so group_sd and group_cz accumulate in
// double and round to float only once per output.
template <class T>
inline cx<T> operator+(cx<T> a, cx<T> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class T>
inline cx<T> &operator+=(cx<T> &a, cx<T> b) {
  a.re += b.re;
  a.im += b.im;
  return a;
}

template <class E_, class A_>
struct real_group {
  using E = E_;
  using A = A_;
  static A zero() { return A(0); }
  // Widening comes before the multiplication: two 24-bit float significands need at most 48 bits,
  // so group_sd products are exact in double.
  static A prod(const E &a, const E &b) { return A(a) * A(b); }
  static void store(E &z, A s) { z = E(s); }
};

template <class E_, class T>
struct complex_group {
  using E = E_;
  using A = cx<T>;
  static A zero() { return {T(0), T(0)}; }
  static A prod(const E &a, const E &b) {
    const T ar = T(a.real), ai = T(a.imag), br = T(b.real), bi = T(b.imag);
    // For example, (1+2i)(3+4i) gives 3-8 = -5 and 4+6 = 10.
    return {ar * br - ai * bi, ar * bi + ai * br};
  }
  static void store(E &z, A s) {
    // decltype yields the member's declared type, so the same line narrows whenever E is less
    // precise than T.
    z.real = decltype(z.real)(s.re);
    z.imag = decltype(z.imag)(s.im);
  }
};

struct group_d : real_group<double, double> {
  // The kernel fills e with last indices, not counts: rows 2 to 5 arrive as 3.
  static double dot(const double *a, const int32_t *sa, const double *b, const int32_t *sb,
                    const nuo_cc_dot_extent *e) {
    return nuo_cc_direct_dot_d(a, sa, b, sb, e);
  }
};
struct group_sd : real_group<float, double> {
  static double dot(const float *a, const int32_t *sa, const float *b, const int32_t *sb,
                    const nuo_cc_dot_extent *e) {
    return nuo_cc_direct_dot_sd(a, sa, b, sb, e);
  }
};
// vec_lanes matches this exact type for four lanes; a type derived from it would get the scalar
// loops.
struct group_s : real_group<float, float> {
  static float dot(const float *a, const int32_t *sa, const float *b, const int32_t *sb,
                   const nuo_cc_dot_extent *e) {
    return nuo_cc_direct_dot_s(a, sa, b, sb, e);
  }
};
struct group_z : complex_group<nuo_complex16, double> {
  static cx<double> dot(const nuo_complex16 *a, const int32_t *sa, const nuo_complex16 *b,
                        const int32_t *sb, const nuo_cc_dot_extent *e) {
    return nuo_cc_direct_dot_z(a, sa, b, sb, e);
  }
};
struct group_cz : complex_group<nuo_complex8, double> {
  static cx<double> dot(const nuo_complex8 *a, const int32_t *sa, const nuo_complex8 *b,
                        const int32_t *sb, const nuo_cc_dot_extent *e) {
    return nuo_cc_direct_dot_cz(a, sa, b, sb, e);
  }
};
struct group_c : complex_group<nuo_complex8, float> {
  static cx<float> dot(const nuo_complex8 *a, const int32_t *sa, const nuo_complex8 *b,
                       const int32_t *sb, const nuo_cc_dot_extent *e) {
    return nuo_cc_direct_dot_c(a, sa, b, sb, e);
  }
};

}  // namespace nuo::cc
