// Scalar model of the extended-precision matrix-vector routines, written from
// their operation sequences independently of the library's templates: one
// element at a time, op(A)(i, j) addressed from the meaning of order, trans
// and uplo (the band by its definition, not by a walk), the arithmetic of each
// mode spelled out per data type. The tests compare the library's stored bits
// with this model's.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace xbm {

// ---- Double-double primitives ----------------------------------------------------
struct DD {
  double h, t;
};
inline void split(double a, double &hi, double &lo) {
  double c = 134217729.0 * a;
  hi = c - (c - a);
  lo = a - hi;
}
inline DD two_prod(double a, double b) {
  double p = a * b, ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  double e = ah * bh - p;
  e = e + ah * bl;
  e = e + al * bh;
  e = e + al * bl;
  return {p, e};
}
inline DD two_sum(double a, double b) {
  double s = a + b, v = s - a;
  return {s, (b - v) + (a - (s - v))};
}
inline DD fast_two_sum(double a, double b) {
  double s = a + b;
  return {s, b - (s - a)};
}
inline DD dd_add(DD x, DD y) {
  DD s = two_sum(x.h, y.h);
  DD t = two_sum(x.t, y.t);
  double e = s.t + t.h;
  DD u = fast_two_sum(s.h, e);
  double f = t.t + u.t;
  return fast_two_sum(u.h, f);
}
inline DD dd_mul_d(DD a, double b) {
  DD pe = two_prod(a.h, b);
  double q = a.t * b;
  double u = pe.h + q;
  double v = (q - (u - pe.h)) + pe.t;
  return fast_two_sum(u, v);
}
inline DD neg(DD a) { return {-a.h, -a.t}; }

// ---- Working values -------------------------------------------------------------
// Work: 1 single, 2 double, 3 double-double. Data: single (s, c) or double
// (d, z), real or complex. A value holds real and imaginary part, each a
// double-double (only the head is used in single and double work; single work
// keeps float values in it).
struct Cx {
  double re, im;
};
struct Val {
  DD re, im;
};

struct Arith {
  int work;
  bool single_data, cplx;

  static double f(double v) { return static_cast<double>(static_cast<float>(v)); }
  // One rounded operation of the working type.
  double mul(double a, double b) const { return work == 1 ? f(static_cast<float>(a) * static_cast<float>(b)) : a * b; }
  double addp(double a, double b) const { return work == 1 ? f(static_cast<float>(a) + static_cast<float>(b)) : a + b; }
  double subp(double a, double b) const { return work == 1 ? f(static_cast<float>(a) - static_cast<float>(b)) : a - b; }

  Val zero() const { return {{0, 0}, {0, 0}}; }
  Val plain(double r, double i) const { return {{r, 0}, {i, 0}}; }

  // Product of a (matrix or y) and b (vector or beta), a first.
  Val prod(Cx a, Cx b) const {
    if (work < 3) {
      if (!cplx) return plain(mul(a.re, b.re), 0);
      return plain(subp(mul(a.re, b.re), mul(a.im, b.im)), addp(mul(a.re, b.im), mul(a.im, b.re)));
    }
    if (!cplx) return single_data ? Val{{a.re * b.re, 0}, {0, 0}} : Val{two_prod(a.re, b.re), {0, 0}};
    if (single_data) {
      DD r = two_sum(a.re * b.re, -(a.im * b.im));
      DD i = two_sum(a.re * b.im, a.im * b.re);
      return {fast_two_sum(r.h, r.t), fast_two_sum(i.h, i.t)};
    }
    return {dd_add(two_prod(a.re, b.re), neg(two_prod(a.im, b.im))),
            dd_add(two_prod(a.re, b.im), two_prod(a.im, b.re))};
  }
  // Hermitian diagonal d (real) times x.
  Val diag(double d, Cx x) const {
    if (work < 3) return plain(mul(d, x.re), mul(d, x.im));
    if (single_data) return {{d * x.re, 0}, {d * x.im, 0}};
    return {two_prod(d, x.re), two_prod(d, x.im)};
  }
  Val add(Val a, Val b) const {
    if (work < 3) return plain(addp(a.re.h, b.re.h), cplx ? addp(a.im.h, b.im.h) : 0);
    return {dd_add(a.re, b.re), cplx ? dd_add(a.im, b.im) : DD{0, 0}};
  }
  Val scale(Val s, Cx al) const {
    if (work < 3) {
      if (!cplx) return plain(mul(s.re.h, al.re), 0);
      return plain(subp(mul(al.re, s.re.h), mul(al.im, s.im.h)), addp(mul(al.re, s.im.h), mul(al.im, s.re.h)));
    }
    if (!cplx) return {dd_mul_d(s.re, al.re), {0, 0}};
    return {dd_add(dd_mul_d(s.re, al.re), neg(dd_mul_d(s.im, al.im))),
            dd_add(dd_mul_d(s.re, al.im), dd_mul_d(s.im, al.re))};
  }
  Val beta_y(Cx y, Cx beta) const { return prod(y, beta); }
  // Stored parts: the head, rounded to float for single data.
  Cx out(Val v) const {
    Cx r{v.re.h, v.im.h};
    if (single_data) r = {f(r.re), f(r.im)};
    return r;
  }
};

inline int work_of(int prec, bool single_data) {
  if (prec == 214) return 3;
  if (prec == 211 && single_data) return 1;
  return 2;
}

// ---- Array views ------------------------------------------------------------------
// Data of any of the four types held as doubles (floats widen exactly);
// element k of a complex array is (p[2k], p[2k+1]).
struct View {
  const double *p;
  bool cplx;
  Cx at(int64_t k) const { return cplx ? Cx{p[2 * k], p[2 * k + 1]} : Cx{p[k], 0}; }
};
struct Out {
  double *p;
  bool cplx;
  Cx at(int64_t k) const { return cplx ? Cx{p[2 * k], p[2 * k + 1]} : Cx{p[k], 0}; }
  void set(int64_t k, Cx v) const {
    p[cplx ? 2 * k : k] = v.re;
    if (cplx) p[2 * k + 1] = v.im;
  }
};

inline int64_t first(int64_t len, int64_t inc) { return inc < 0 ? -(len - 1) * inc : 0; }
inline bool zero(Cx v) { return v.re == 0 && v.im == 0; }
inline bool one(Cx v) { return v.re == 1 && v.im == 0; }

struct Call {
  int32_t order, opt;  // opt: trans or uplo
  int64_t m, n, kl, ku, lda, incx, incy;
  Cx alpha, beta;
  int prec;
};

// ---- General ------------------------------------------------------------------------
inline void gemv(const Arith &ar, bool two, const Call &c, View a, View xh, View xt, Out y) {
  const bool tr = c.opt != 111, conj = ar.cplx && c.opt == 113;
  int64_t nx, ny;
  if (c.order == 101 || c.order == 102) {
    nx = tr ? c.m : c.n;
    ny = tr ? c.n : c.m;
  } else {
    nx = c.m, ny = c.n;
  }
  auto elem = [&](int64_t i, int64_t j) {
    int64_t r = i, k = j;  // position in A
    if (tr) r = j, k = i;
    // Any other order: row i of the result is line i of lda, whatever trans says.
    Cx v = (c.order != 101 && c.order != 102) ? a.at(i * c.lda + j)
           : c.order == 101                   ? a.at(r * c.lda + k)
                                              : a.at(r + k * c.lda);
    if (conj) v.im = -v.im;
    return v;
  };
  const int64_t x0 = first(nx, c.incx), y0 = first(ny, c.incy);
  for (int64_t i = 0; i < ny; ++i) {
    const int64_t yi = y0 + i * c.incy;
    if (zero(c.alpha)) {
      y.set(yi, zero(c.beta) ? Cx{0, 0} : ar.out(ar.beta_y(y.at(yi), c.beta)));
      continue;
    }
    Val sh = ar.zero(), st = ar.zero();
    for (int64_t j = 0; j < nx; ++j) {
      sh = ar.add(sh, ar.prod(elem(i, j), xh.at(x0 + j * c.incx)));
      if (two) st = ar.add(st, ar.prod(elem(i, j), xt.at(x0 + j * c.incx)));
    }
    Val u;
    if (two) u = one(c.alpha) ? ar.add(sh, st) : ar.add(ar.scale(sh, c.alpha), ar.scale(st, c.alpha));
    else u = (one(c.alpha) && zero(c.beta)) ? sh : ar.scale(sh, c.alpha);
    if (!zero(c.beta)) u = ar.add(u, ar.beta_y(y.at(yi), c.beta));
    y.set(yi, ar.out(u));
  }
}

// ---- Band ---------------------------------------------------------------------------
inline void gbmv(const Arith &ar, bool two, const Call &c, View a, View xh, View xt, Out y) {
  if (zero(c.alpha) && one(c.beta)) return;
  const bool tr = c.opt != 111, conj = ar.cplx && c.opt == 113;
  const int64_t nx = tr ? c.m : c.n, ny = tr ? c.n : c.m;
  auto band = [&](int64_t r, int64_t k) {  // A(r, k), |k - r| within the band
    return c.order == 102 ? a.at(c.ku + r - k + k * c.lda) : a.at(c.kl + k - r + r * c.lda);
  };
  const int64_t x0 = first(nx, c.incx), y0 = first(ny, c.incy);
  for (int64_t i = 0; i < ny; ++i) {
    // op(A) row i: columns j with -kl <= j - i <= ku (not transposed) or
    // -ku <= j - i <= kl (transposed), within 0 .. nx-1.
    const int64_t lo = tr ? i - c.ku : i - c.kl, hi = tr ? i + c.kl : i + c.ku;
    Val sh = ar.zero(), st = ar.zero();
    for (int64_t j = lo < 0 ? 0 : lo; j <= hi && j < nx; ++j) {
      Cx v = tr ? band(j, i) : band(i, j);
      if (conj) v.im = -v.im;
      sh = ar.add(sh, ar.prod(v, xh.at(x0 + j * c.incx)));
      if (two) st = ar.add(st, ar.prod(v, xt.at(x0 + j * c.incx)));
    }
    Val t = ar.scale(sh, c.alpha);
    if (two) t = ar.add(t, ar.scale(st, c.alpha));
    const int64_t yi = y0 + i * c.incy;
    y.set(yi, ar.out(ar.add(t, ar.beta_y(y.at(yi), c.beta))));
  }
}

// ---- Symmetric and Hermitian ------------------------------------------------------
// Index of the stored element used for row i, column j.
inline int64_t sym_index(const Call &c, int64_t i, int64_t j) {
  const int64_t lo = i < j ? i : j, hi = i < j ? j : i;
  const bool valid = (c.order == 101 || c.order == 102) && (c.opt == 121 || c.opt == 122);
  if (valid) {
    // Stored triangle: upper holds (r, k) with r <= k, lower r >= k.
    const int64_t r = c.opt == 121 ? lo : hi, k = c.opt == 121 ? hi : lo;
    return c.order == 102 ? r + k * c.lda : r * c.lda + k;
  }
  return lo * c.lda + hi;  // any invalid combination reads with steps (lda, 1)
}

inline void symv(const Arith &ar, bool herm, bool two, const Call &c, View a, View xh, View xt, Out y) {
  if (c.n <= 0 || (zero(c.alpha) && one(c.beta))) return;
  const int64_t x0 = first(c.n, c.incx), y0 = first(c.n, c.incy);
  for (int64_t i = 0; i < c.n; ++i) {
    const int64_t yi = y0 + i * c.incy;
    if (!two && zero(c.alpha)) {
      y.set(yi, ar.out(ar.beta_y(y.at(yi), c.beta)));
      continue;
    }
    Val sh = ar.zero(), st = ar.zero();
    for (int64_t j = 0; j < c.n; ++j) {
      const Cx xhj = xh.at(x0 + j * c.incx);
      const Cx xtj = two ? xt.at(x0 + j * c.incx) : Cx{0, 0};
      if (herm && j == i) {
        const double d = a.p[2 * sym_index(c, i, i)];  // real part only
        sh = ar.add(sh, ar.diag(d, xhj));
        if (two) st = ar.add(st, ar.diag(d, xtj));
        continue;
      }
      Cx v = a.at(sym_index(c, i, j));
      if (herm && ((c.opt == 122) ? j > i : j < i)) v.im = -v.im;
      sh = ar.add(sh, ar.prod(v, xhj));
      if (two) st = ar.add(st, ar.prod(v, xtj));
    }
    Val r;
    if (two) {
      r = ar.add(ar.scale(ar.add(sh, st), c.alpha), ar.beta_y(y.at(yi), c.beta));
    } else if (one(c.alpha)) {
      r = zero(c.beta) ? sh : ar.add(sh, ar.beta_y(y.at(yi), c.beta));
    } else {
      r = ar.add(ar.scale(sh, c.alpha), ar.beta_y(y.at(yi), c.beta));
    }
    y.set(yi, ar.out(r));
  }
}

}  // namespace xbm
