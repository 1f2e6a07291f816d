// Working arithmetic of the extended-precision matrix-vector routines.
//
// Every routine family (general, band, symmetric, Hermitian) is one template
// over an arithmetic `arith<Elem, Work, N>`: the element type of the caller's
// arrays (Elem: s, d, c, z), the internal precision chosen by prec (Work:
// single, double or double-double) and the lane type N (`double` or the
// two-lane `v2d` for double and double-double work, `float` for single work).
// The arithmetic knows how to read an element, form one product, add two
// values, multiply by alpha, form beta*y and store; the families fix the order
// in which these are applied, which decides the bits.
//
//   single (s, c with prec 211): every operation rounded to float.
//   double (d, z with 211..213; s, c with 212, 213): floats are widened first,
//     so products of widened floats are exact; one rounding to float at the store.
//   double-double (214): s and c products are exact doubles (entering sums as
//     (p, 0), complex parts as a TwoSum renormalised by FastTwoSum); d and z
//     products are Dekker's TwoProduct; sums by the accurate double-double
//     addition; alpha*S by double-double times double; stored: the head
//     (converted to float for s and c).
#pragma once

#include <cstdint>
#include <type_traits>

#include "xblas/dd.h"
#include "xblas/lanes.h"

namespace nuo::xblas {

// Element types of the caller's arrays.
struct elem_s {
  using real = float;
  static constexpr bool complex = false, single = true;
};
struct elem_d {
  using real = double;
  static constexpr bool complex = false, single = false;
};
struct elem_c {
  using real = float;
  static constexpr bool complex = true, single = true;
};
struct elem_z {
  using real = double;
  static constexpr bool complex = true, single = false;
};

// Internal precisions.
struct work_single {};
struct work_double {};
struct work_extra {};

template <class N>
struct cx {
  N re, im;
};

template <class Elem, class Work, class N>
struct arith;

// Loading and storing through lanes: lane k of a value at p reads or writes
// the element k*stride elements further on.
template <class Elem, class N>
struct lane_io {
  using R = typename Elem::real;
  static constexpr int64_t w = Elem::complex ? 2 : 1;
  static N get(const R *p, int64_t stride) { return lanes<N>::gather(p, stride * w); }
  static void put(R *p, int64_t stride, N v) {
    for (int k = 0; k < lanes<N>::count; ++k) p[k * stride * w] = static_cast<R>(lanes<N>::get(v, k));
  }
};

// ---- Real data, single or double work -------------------------------------------
template <class Elem, class Work, class N>
  requires(!Elem::complex && !std::is_same_v<Work, work_extra>)
struct arith<Elem, Work, N> {
  using R = typename Elem::real;
  using X = N;  // an element in working precision
  using V = N;  // a sum or product in working precision
  using io = lane_io<Elem, N>;
  using num = N;
  static constexpr int L = lanes<N>::count;
  static X load(const R *p, int64_t stride, bool = false) { return io::get(p, stride); }
  static X scalar(const R *s) { return N(static_cast<double>(s[0])); }
  static V zero() { return N(0.0); }
  static V prod(X a, X x) { return a * x; }
  static V add(V s, V t) { return s + t; }
  static V mul_alpha(V s, X alpha) { return s * alpha; }
  static V beta_y(X y, X beta) { return y * beta; }
  static void store(R *p, int64_t stride, V v) { io::put(p, stride, v); }
};

// ---- Real data, double-double work ----------------------------------------------
template <class Elem, class N>
  requires(!Elem::complex)
struct arith<Elem, work_extra, N> {
  using R = typename Elem::real;
  using X = N;
  using V = dd_t<N>;
  using io = lane_io<Elem, N>;
  using num = N;
  static constexpr int L = lanes<N>::count;
  static constexpr bool exact = Elem::single;  // products of widened floats are exact
  static X load(const R *p, int64_t stride, bool = false) { return io::get(p, stride); }
  static X scalar(const R *s) { return N(static_cast<double>(s[0])); }
  static V zero() { return {N(0.0), N(0.0)}; }
  static V prod(X a, X x) {
    if constexpr (exact) return {a * x, N(0.0)};
    else return two_prod(a, x);
  }
  static V add(V s, V t) { return dd_add(s, t); }
  static V mul_alpha(V s, X alpha) { return dd_mul_d(s, alpha); }
  static V beta_y(X y, X beta) { return prod(y, beta); }
  static void store(R *p, int64_t stride, V v) { io::put(p, stride, v.head); }
};

// ---- Complex data, single or double work ----------------------------------------
template <class Elem, class Work, class N>
  requires(Elem::complex && !std::is_same_v<Work, work_extra>)
struct arith<Elem, Work, N> {
  using R = typename Elem::real;
  using X = cx<N>;
  using V = cx<N>;
  using io = lane_io<Elem, N>;
  using num = N;
  static constexpr int L = lanes<N>::count;
  static X load(const R *p, int64_t stride, bool conj = false) {
    X v{io::get(p, stride), io::get(p + 1, stride)};
    if (conj) v.im = -v.im;
    return v;
  }
  static X scalar(const R *s) { return {N(static_cast<double>(s[0])), N(static_cast<double>(s[1]))}; }
  static V zero() { return {N(0.0), N(0.0)}; }
  static V prod(X a, X x) { return {a.re * x.re - a.im * x.im, a.re * x.im + a.im * x.re}; }
  // Hermitian diagonal: only the real part d of the element enters.
  static V diag(X d, X x) { return {d.re * x.re, d.re * x.im}; }
  static V add(V s, V t) { return {s.re + t.re, s.im + t.im}; }
  static V mul_alpha(V s, X al) { return {al.re * s.re - al.im * s.im, al.re * s.im + al.im * s.re}; }
  static V beta_y(X y, X b) { return {b.re * y.re - b.im * y.im, b.re * y.im + b.im * y.re}; }
  static void store(R *p, int64_t stride, V v) {
    io::put(p, stride, v.re);
    io::put(p + 1, stride, v.im);
  }
};

// ---- Complex data, double-double work -------------------------------------------
template <class Elem, class N>
  requires(Elem::complex)
struct arith<Elem, work_extra, N> {
  using R = typename Elem::real;
  using X = cx<N>;
  using V = zdd_t<N>;
  using io = lane_io<Elem, N>;
  using num = N;
  static constexpr int L = lanes<N>::count;
  static constexpr bool exact = Elem::single;
  static X load(const R *p, int64_t stride, bool conj = false) {
    X v{io::get(p, stride), io::get(p + 1, stride)};
    if (conj) v.im = -v.im;
    return v;
  }
  static X scalar(const R *s) { return {N(static_cast<double>(s[0])), N(static_cast<double>(s[1]))}; }
  static V zero() { return {{N(0.0), N(0.0)}, {N(0.0), N(0.0)}}; }
  static V prod(X a, X x) {
    if constexpr (exact) return zdd_mul_cc(a.re, a.im, x.re, x.im);
    else return zdd_mul_zz(a.re, a.im, x.re, x.im);
  }
  static V diag(X d, X x) {
    if constexpr (exact) return {{d.re * x.re, N(0.0)}, {d.re * x.im, N(0.0)}};
    else return {two_prod(d.re, x.re), two_prod(d.re, x.im)};
  }
  static V add(V s, V t) { return zdd_add(s, t); }
  static V mul_alpha(V s, X al) { return zdd_mul_z(s, al.re, al.im); }
  static V beta_y(X y, X b) { return prod(y, b); }
  static void store(R *p, int64_t stride, V v) {
    io::put(p, stride, v.re.head);
    io::put(p + 1, stride, v.im.head);
  }
};

// Lane type for a working precision: single work runs on floats.
template <class Work>
using scalar_of = std::conditional_t<std::is_same_v<Work, work_single>, float, double>;

}  // namespace nuo::xblas
