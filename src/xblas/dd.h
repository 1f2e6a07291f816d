// Double-double arithmetic of the extended-precision matrix-vector routines.
//
// A double-double is the unevaluated sum head + tail of two doubles; the
// extra-precise mode (prec 214) of every routine in src/xblas/ accumulates in
// it. Each operation below is a fixed sequence of rounded double operations
// (round to nearest, no fused multiply-add: the library builds with
// -ffp-contract=off), so results are reproducible bit for bit.
//
// The operations are templates over the number type N: `double` for the
// scalar form and a two-lane SSE2 vector (`nuo_xblas_v2d`, lanes.h) where a
// routine computes several output elements at once. Every lane then runs
// exactly the scalar sequence, so the grouping never changes a stored bit.
// The plain names (`nuo_xblas_dd_add`, ...) are the scalar instances.
#pragma once

namespace nuo::xblas {

// Splitting factor 2^27 + 1 of Veltkamp's split for 53-bit significands.
inline constexpr double kSplitFactor = 134217729.0;

template <class N>
struct dd_t {
  N head, tail;
};
template <class N>
struct zdd_t {
  dd_t<N> re, im;
};

template <class N>
inline dd_t<N> dd_neg(dd_t<N> a) {
  return {-a.head, -a.tail};
}

// Veltkamp's split: a = hi + lo, each with at most 26 significant bits.
template <class N>
inline void split(N a, N &hi, N &lo) {
  const N m = a * N(kSplitFactor);
  hi = m - (m - a);
  lo = a - hi;
}

// Dekker's exact product with both splits given: p = a*b rounded, e the error.
template <class N>
inline dd_t<N> two_prod_split(N a, N ah, N al, N b, N bh, N bl) {
  const N p = a * b;
  const N e = (((ah * bh - p) + ah * bl) + al * bh) + al * bl;
  return {p, e};
}

template <class N>
inline dd_t<N> two_prod(N a, N b) {
  N ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  return two_prod_split(a, ah, al, b, bh, bl);
}

// Knuth's exact sum: s = a + b rounded, e = a + b - s.
template <class N>
inline dd_t<N> two_sum(N a, N b) {
  const N s = a + b;
  const N v = s - a;
  const N e = (b - v) + (a - (s - v));
  return {s, e};
}

// Renormalising sum for |a| >= |b| (or a zero): s = a + b, e = b - (s - a).
template <class N>
inline dd_t<N> quick_sum(N a, N b) {
  const N s = a + b;
  const N e = b - (s - a);
  return {s, e};
}

// Accurate double-double addition: heads and tails each summed exactly, two
// renormalisations. Symmetric in its operands.
template <class N>
inline dd_t<N> dd_add(dd_t<N> x, dd_t<N> y) {
  dd_t<N> s = two_sum(x.head, y.head);
  const dd_t<N> t = two_sum(x.tail, y.tail);
  N s2 = s.tail + t.head;
  s = quick_sum(s.head, s2);
  const N t2 = t.tail + s.tail;
  return quick_sum(s.head, t2);
}

// Double-double times a double whose split (bh, bl) is given.
template <class N>
inline dd_t<N> dd_mul_d_split(dd_t<N> x, N b, N bh, N bl) {
  N xh, xl;
  split(x.head, xh, xl);
  const dd_t<N> c1 = two_prod_split(x.head, xh, xl, b, bh, bl);
  const N c2 = x.tail * b;
  const dd_t<N> t = quick_sum(c1.head, c2);
  const N t2 = t.tail + c1.tail;
  return quick_sum(t.head, t2);
}

template <class N>
inline dd_t<N> dd_mul_d(dd_t<N> x, N b) {
  N bh, bl;
  split(b, bh, bl);
  return dd_mul_d_split(x, b, bh, bl);
}

// Complex product of two complex doubles (u_re, u_im)*(v_re, v_im): four exact
// products, two double-double additions.
template <class N>
inline zdd_t<N> zdd_mul_zz(N ur, N ui, N vr, N vi) {
  return {dd_add(two_prod(ur, vr), dd_neg(two_prod(ui, vi))), dd_add(two_prod(ur, vi), two_prod(ui, vr))};
}

// Complex double-double w times complex double (vr, vi).
template <class N>
inline zdd_t<N> zdd_mul_z(zdd_t<N> w, N vr, N vi) {
  return {dd_add(dd_mul_d(w.re, vr), dd_neg(dd_mul_d(w.im, vi))), dd_add(dd_mul_d(w.im, vr), dd_mul_d(w.re, vi))};
}

template <class N>
inline zdd_t<N> zdd_add(zdd_t<N> w, zdd_t<N> z) {
  return {dd_add(w.re, z.re), dd_add(w.im, z.im)};
}

// Single-complex product in extra precision: the operands are widened floats,
// so each of the four partial products is exact in double; each part is the
// TwoSum of two of them, renormalised by FastTwoSum (which turns the NaN error
// term of an infinite product into a NaN head).
template <class N>
inline zdd_t<N> zdd_mul_cc(N ur, N ui, N vr, N vi) {
  const dd_t<N> r = two_sum(ur * vr, -(ui * vi));
  const dd_t<N> i = two_sum(ur * vi, ui * vr);
  return {quick_sum(r.head, r.tail), quick_sum(i.head, i.tail)};
}

}  // namespace nuo::xblas

// The scalar operations under their library names.
using nuo_xblas_dd = nuo::xblas::dd_t<double>;
using nuo_xblas_zdd = nuo::xblas::zdd_t<double>;
struct nuo_xblas_z {
  double re, im;
};

inline void nuo_xblas_dd_split(double a, double *hi, double *lo) { nuo::xblas::split(a, *hi, *lo); }
inline nuo_xblas_dd nuo_xblas_dd_two_prod(double a, double b) { return nuo::xblas::two_prod(a, b); }
inline nuo_xblas_dd nuo_xblas_dd_two_sum(double a, double b) { return nuo::xblas::two_sum(a, b); }
inline nuo_xblas_dd nuo_xblas_dd_quick_sum(double a, double b) { return nuo::xblas::quick_sum(a, b); }
inline nuo_xblas_dd nuo_xblas_dd_add(nuo_xblas_dd x, nuo_xblas_dd y) { return nuo::xblas::dd_add(x, y); }
inline nuo_xblas_dd nuo_xblas_dd_mul_d(nuo_xblas_dd x, double b) { return nuo::xblas::dd_mul_d(x, b); }
inline nuo_xblas_zdd nuo_xblas_zdd_mul_zz(nuo_xblas_z u, nuo_xblas_z v) {
  return nuo::xblas::zdd_mul_zz(u.re, u.im, v.re, v.im);
}
inline nuo_xblas_zdd nuo_xblas_zdd_mul_z(nuo_xblas_zdd w, nuo_xblas_z v) { return nuo::xblas::zdd_mul_z(w, v.re, v.im); }
inline nuo_xblas_zdd nuo_xblas_zdd_add(nuo_xblas_zdd w, nuo_xblas_zdd z) { return nuo::xblas::zdd_add(w, z); }
// Single-complex forms: (u*v) of widened single values, exact partial products.
inline nuo_xblas_zdd nuo_xblas_zdd_mul_cc(nuo_xblas_z u, nuo_xblas_z v) {
  return nuo::xblas::zdd_mul_cc(u.re, u.im, v.re, v.im);
}
