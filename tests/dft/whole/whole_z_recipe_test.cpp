// The whole-transform routines compute a fixed sequence of rounded operations
// per length: this file emulates each length's sequence in plain double
// arithmetic, one operation at a time, and compares the routines bit for bit
// on random vectors and on every impulse, forward and backward (the backward
// routine stores at k what the forward sequence forms for (n - k) mod n).
//
// The emulation works on complex values split into a cosine part C and a sine
// part S: an output pair is y_k = C - i S, y_{n-k} = C + i S (forward). A
// multiplication by i and a sign change are exact, so only the grouping of the
// additions and the products decide the bits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "../codelets/kit.h"
#include "dft/codelets/whole_z.h"

namespace {

using LD = long double;

struct Z {
  double r, i;
};
Z operator+(Z a, Z b) { return {a.r + b.r, a.i + b.i}; }
Z operator-(Z a, Z b) { return {a.r - b.r, a.i - b.i}; }
Z operator-(Z a) { return {-a.r, -a.i}; }
Z operator*(double c, Z a) { return {c * a.r, c * a.i}; }
Z ti(Z a) { return {-a.i, a.r}; }  // i * a, exact

const LD kPi = 3.141592653589793238462643383279503L;
// cos and sin of 2 pi a / b in 113-bit arithmetic (a reduced exactly, then
// the Taylor series on [0, 2 pi)).
using Q = __float128;
Q qpi() { return static_cast<Q>(0x1.921fb54442d18p+1) + static_cast<Q>(0x1.1a62633145c07p-53); }
void qcossin(int64_t a, int64_t b, Q &c, Q &s) {
  a = ((a % b) + b) % b;
  const Q x = 2 * qpi() * static_cast<Q>(a) / static_cast<Q>(b);
  Q term = 1, cs = 0, sn = 0;
  for (int k = 0; k < 90; ++k) {  // term = x^k / k!
    switch (k % 4) {
      case 0: cs += term; break;
      case 1: sn += term; break;
      case 2: cs -= term; break;
      default: sn -= term; break;
    }
    term = term * x / static_cast<Q>(k + 1);
  }
  c = cs;
  s = sn;
}
Q qcos_turn(int64_t a, int64_t b) {
  Q c, s;
  qcossin(a, b, c, s);
  return c;
}
Q qsin_turn(int64_t a, int64_t b) {
  Q c, s;
  qcossin(a, b, c, s);
  return s;
}
// ... rounded to double.
double cturn(int64_t a, int64_t b) { return static_cast<double>(qcos_turn(a, b)); }
double sturn(int64_t a, int64_t b) { return static_cast<double>(qsin_turn(a, b)); }
const double kHalf = 0.5;
const double kH = static_cast<double>(sqrtl(3.0L) / 2);
const double kR = static_cast<double>(sqrtl(0.5L));

using Vec = std::vector<Z>;

// Stores the pair y_k = C - i S, y_{n-k} = C + i S.
void pair(Vec &y, int k, Z c, Z s) {
  const int n = static_cast<int>(y.size());
  y[k] = c - ti(s);
  y[(n - k) % n] = c + ti(s);
}

// Three-point transform in split form around the centre c: E, and the pair
// (C, S) of its output 1 (output 2 is the partner).
struct Three {
  Z e, c, s;
};
Three three(Z c, Z a, Z b) {
  const Z sum = a + b;
  return {c + sum, c - kHalf * sum, kH * (a - b)};
}

// Symmetric-pair form of an odd length m around w[0]: each cosine part is
// w_0 + (sum of its products, left to right), each sine part the sum of its
// products left to right; the constants enter with their signs.
struct PairForm {
  Z y0;
  std::vector<Z> c, s;  // index k = 1..(m-1)/2
};
PairForm pair_form(const Vec &w) {
  const int m = static_cast<int>(w.size()), h = (m - 1) / 2;
  Vec sm(h + 1), df(h + 1);
  for (int j = 1; j <= h; ++j) {
    sm[j] = w[j] + w[m - j];
    df[j] = w[j] - w[m - j];
  }
  PairForm f;
  Z tot = sm[1];
  for (int j = 2; j <= h; ++j) tot = tot + sm[j];
  f.y0 = w[0] + tot;
  f.c.resize(h + 1);
  f.s.resize(h + 1);
  for (int k = 1; k <= h; ++k) {
    Z a = cturn(k, m) * sm[1], b = sturn(k, m) * df[1];
    for (int j = 2; j <= h; ++j) {
      a = a + cturn(static_cast<int64_t>(j) * k, m) * sm[j];
      b = b + sturn(static_cast<int64_t>(j) * k, m) * df[j];
    }
    f.c[k] = w[0] + a;
    f.s[k] = b;
  }
  if (m == 3) f.c[1] = w[0] - kHalf * sm[1];
  return f;
}

Vec pair_length(const Vec &x) {
  const int n = static_cast<int>(x.size());
  const PairForm f = pair_form(x);
  Vec y(n);
  y[0] = f.y0;
  for (int k = 1; k <= (n - 1) / 2; ++k) pair(y, k, f.c[k], f.s[k]);
  return y;
}

Vec len2(const Vec &x) { return {x[0] + x[1], x[0] - x[1]}; }

Vec len4(const Vec &x) {
  Vec y(4);
  const Z a = x[0] + x[2], b = x[1] + x[3];
  y[0] = a + b;
  y[2] = a - b;
  pair(y, 1, x[0] - x[2], x[1] - x[3]);
  return y;
}

// Prime-factor output under the Chinese-remainder map.
int crt(int q, int L, int u, int M) {
  for (int k = q; k < L * M; k += L)
    if (k % M == u) return k;
  return -1;
}

Vec len6(const Vec &x) {
  Vec y(6);
  Z a[3], b[3];
  for (int r = 0; r < 3; ++r) {
    const Z p = x[(2 * r) % 6], q = x[(3 + 2 * r) % 6];
    a[r] = p + q;
    b[r] = p - q;
  }
  const Three ta = three(a[0], a[1], a[2]), tb = three(b[0], b[1], b[2]);
  y[0] = ta.e;
  y[3] = tb.e;
  // three-point output u = 1 goes to k = crt(q, 2, 1, 3)
  y[crt(0, 2, 1, 3)] = ta.c - ti(ta.s);
  y[crt(0, 2, 2, 3)] = ta.c + ti(ta.s);
  y[crt(1, 2, 1, 3)] = tb.c - ti(tb.s);
  y[crt(1, 2, 2, 3)] = tb.c + ti(tb.s);
  return y;
}

Vec len8(const Vec &x) {
  Vec y(8);
  Z a[4], d[4];
  for (int j = 0; j < 4; ++j) {
    a[j] = x[j] + x[j + 4];
    d[j] = x[j] - x[j + 4];
  }
  const Z a02 = a[0] + a[2], a13 = a[1] + a[3];
  y[0] = a02 + a13;
  y[4] = a02 - a13;
  pair(y, 2, a[0] - a[2], a[1] - a[3]);
  const Z m = kR * (d[1] - d[3]), p = kR * (d[1] + d[3]);
  pair(y, 1, d[0] + m, d[2] + p);
  pair(y, 3, d[0] - m, p - d[2]);
  return y;
}

Vec len9(const Vec &x) {
  Vec y(9);
  Z E[3], F[3], H[3], P[3], Q[3];
  for (int r = 0; r < 3; ++r) {
    const Three t = three(x[r], x[r + 3], x[r + 6]);
    E[r] = t.e;
    F[r] = t.c;
    H[r] = t.s;
  }
  P[0] = F[0];
  Q[0] = H[0];
  for (int r = 1; r < 3; ++r) {
    const double c = cturn(r, 9), s = sturn(r, 9);
    P[r] = c * F[r] - s * H[r];
    Q[r] = s * F[r] + c * H[r];
  }
  const Three t = three(E[0], E[1], E[2]);
  y[0] = t.e;
  pair(y, 3, t.c, t.s);
  const Z sp = P[1] + P[2], sq = Q[1] + Q[2];
  pair(y, 1, F[0] + sp, H[0] + sq);
  const Z cf = F[0] - kHalf * sp, sf = H[0] - kHalf * sq;
  const Z hq = kH * (Q[1] - Q[2]), hp = kH * (P[1] - P[2]);
  pair(y, 4, cf - hq, sf + hp);
  pair(y, 7, cf + hq, sf - hp);
  return y;
}

// Reduced five-point form around w[0].
struct Five {
  Z y0, a1, a2, b1, b2;
};
Five five_reduced(Z w0, Z w1, Z w2, Z w3, Z w4) {
  const Z s1 = w1 + w4, s2 = w2 + w3, d1 = w1 - w4, d2 = w2 - w3;
  const Z ss = s1 + s2;
  const Z a = w0 - 0.25 * ss;
  const Z r = static_cast<double>(sqrtl(5.0L) / 4) * (s1 - s2);
  const double c1 = sturn(1, 5), c2 = sturn(2, 5);
  return {w0 + ss, a + r, a - r, c1 * d1 + c2 * d2, c2 * d1 - c1 * d2};
}

Vec len10(const Vec &x) {
  Vec y(10);
  Five f[2];
  for (int r = 0; r < 2; ++r) {
    Z w[5];
    for (int t = 0; t < 5; ++t) w[t] = x[(2 * t + 5 * r) % 10];
    f[r] = five_reduced(w[0], w[1], w[2], w[3], w[4]);
  }
  y[0] = f[0].y0 + f[1].y0;
  y[5] = f[0].y0 - f[1].y0;
  pair(y, 6, f[0].a1 + f[1].a1, f[0].b1 + f[1].b1);
  pair(y, 1, f[0].a1 - f[1].a1, f[0].b1 - f[1].b1);
  pair(y, 2, f[0].a2 + f[1].a2, f[0].b2 + f[1].b2);
  pair(y, 7, f[0].a2 - f[1].a2, f[0].b2 - f[1].b2);
  return y;
}

Vec len12(const Vec &x) {
  Vec y(12);
  Z E[4], F[4], H[4];
  for (int r = 0; r < 4; ++r) {
    const Three t = three(x[(3 * r) % 12], x[(4 + 3 * r) % 12], x[(8 + 3 * r) % 12]);
    E[r] = t.e;
    F[r] = t.c;
    H[r] = t.s;
  }
  const Z ea = E[0] + E[2], eb = E[1] + E[3];
  y[0] = ea + eb;
  y[6] = ea - eb;
  // four-point output u = 1 of the sums: (E0 - E2) - i (E1 - E3) at k = 9
  pair(y, 9, E[0] - E[2], E[1] - E[3]);
  // q = 1: the four-point transform of F_r - i H_r on both parts
  const Z fa = F[0] + F[2], fb = F[1] + F[3], fc = F[0] - F[2], fd = F[1] - F[3];
  const Z ha = H[0] + H[2], hb = H[1] + H[3], hc = H[0] - H[2], hd = H[1] - H[3];
  pair(y, crt(1, 3, 0, 4), fa + fb, ha + hb);
  pair(y, crt(1, 3, 2, 4), fa - fb, ha - hb);
  pair(y, crt(1, 3, 1, 4), fc - hd, hc + fd);
  pair(y, crt(1, 3, 3, 4), fc + hd, hc - fd);
  return y;
}

Vec len14(const Vec &x) {
  Vec y(14), a(7), b(7);
  for (int r = 0; r < 7; ++r) {
    a[r] = x[(2 * r) % 14] + x[(2 * r + 7) % 14];
    b[r] = x[(2 * r) % 14] - x[(2 * r + 7) % 14];
  }
  for (int q = 0; q < 2; ++q) {
    const PairForm f = pair_form(q == 0 ? a : b);
    y[crt(q, 2, 0, 7)] = f.y0;
    for (int u = 1; u <= 3; ++u) {
      y[crt(q, 2, u, 7)] = f.c[u] - ti(f.s[u]);
      y[crt(q, 2, 7 - u, 7)] = f.c[u] + ti(f.s[u]);
    }
  }
  return y;
}

Vec len15(const Vec &x) {
  Vec y(15);
  PairForm f[3];
  for (int r = 0; r < 3; ++r) {
    Vec w(5);
    for (int t = 0; t < 5; ++t) w[t] = x[(3 * t + 5 * r) % 15];
    f[r] = pair_form(w);
  }
  const Three t = three(f[0].y0, f[1].y0, f[2].y0);
  y[0] = t.e;
  y[crt(0, 5, 1, 3)] = t.c - ti(t.s);
  y[crt(0, 5, 2, 3)] = t.c + ti(t.s);
  for (int q = 1; q <= 2; ++q) {
    const Z A0 = f[0].c[q], A1 = f[1].c[q], A2 = f[2].c[q];
    const Z B0 = f[0].s[q], B1 = f[1].s[q], B2 = f[2].s[q];
    const Z sa = A1 + A2, sb = B1 + B2;
    pair(y, crt(q, 5, 0, 3), A0 + sa, B0 + sb);
    const Z ca = A0 - kHalf * sa, cb = B0 - kHalf * sb;
    const Z hb = kH * (B1 - B2), ha = kH * (A1 - A2);
    pair(y, crt(q, 5, 1, 3), ca - hb, cb + ha);
    pair(y, crt(q, 5, 2, 3), ca + hb, cb - ha);
  }
  return y;
}

Vec len16(const Vec &x) {
  Vec y(16);
  Z a[8], d[8], b[4], g[4];
  for (int j = 0; j < 8; ++j) {
    a[j] = x[j] + x[j + 8];
    d[j] = x[j] - x[j + 8];
  }
  for (int j = 0; j < 4; ++j) {
    b[j] = a[j] + a[j + 4];
    g[j] = a[j] - a[j + 4];
  }
  const Z b02 = b[0] + b[2], b13 = b[1] + b[3];
  y[0] = b02 + b13;
  y[8] = b02 - b13;
  pair(y, 4, b[0] - b[2], b[1] - b[3]);
  const Z m = kR * (g[1] - g[3]), p = kR * (g[1] + g[3]);
  pair(y, 2, g[0] + m, g[2] + p);
  pair(y, 6, g[0] - m, p - g[2]);
  const double ga = cturn(1, 16), ze = sturn(1, 16);
  const Z P1 = ga * d[1] - ze * d[5], P3 = ze * d[3] - ga * d[7];
  const Z Q1 = ze * d[1] + ga * d[5], Q3 = ga * d[3] + ze * d[7];
  const Z R = kR * (d[2] - d[6]), T = kR * (d[2] + d[6]);
  const Z dr = d[0] + R, dt = d[4] + T, pp = P1 + P3, qq = Q1 + Q3;
  pair(y, 1, dr + pp, dt + qq);
  pair(y, 7, dr - pp, qq - dt);
  const Z er = d[0] - R, et = T - d[4], qm = Q1 - Q3, pm = P1 - P3;
  pair(y, 3, er + qm, et + pm);
  pair(y, 5, er - qm, pm - et);
  return y;
}

// ---- prime-factor and Cooley-Tukey splits on split values ----------------------
// A split value (A, B) stands for A - i B, where A and B are combinations of
// the inputs with real coefficients; the stages after the first work on the
// two parts separately, and only the last step forms A - i B and A + i B. A
// part that is known to be zero takes no operation (so no sign of zero
// changes).
struct SP {
  Z a{0, 0}, b{0, 0};
  bool za = true, zb = true;
};
SP lift(Z x) { return {x, {0, 0}, false, true}; }
struct Part {
  Z v;
  bool z;
};
Part padd(Part x, Part y) {
  if (x.z) return y;
  if (y.z) return x;
  return {x.v + y.v, false};
}
Part psub(Part x, Part y) {
  if (y.z) return x;
  if (x.z) return {-y.v, false};
  return {x.v - y.v, false};
}
SP mk(Part a, Part b) { return {a.v, b.v, a.z, b.z}; }
Part pa(const SP &x) { return {x.a, x.za}; }
Part pb(const SP &x) { return {x.b, x.zb}; }
SP operator+(const SP &x, const SP &y) { return mk(padd(pa(x), pa(y)), padd(pb(x), pb(y))); }
SP operator-(const SP &x, const SP &y) { return mk(psub(pa(x), pa(y)), psub(pb(x), pb(y))); }
SP operator*(double c, const SP &x) { return {c * x.a, c * x.b, x.za, x.zb}; }
SP operator-(const SP &x) { return {-x.a, -x.b, x.za, x.zb}; }
// -i (A - i B) = -B - i A
SP mi(const SP &x) { return {-x.b, x.a, x.zb, x.za}; }
SP pi(const SP &x) { return {x.b, -x.a, x.zb, x.za}; }  // +i
SP iu(const SP &x) { return pi(x); }
SP rot(const SP &x, double c, double s) {  // (A c - B s, A s + B c)
  return mk(psub({c * x.a, x.za}, {s * x.b, x.zb}), padd({s * x.a, x.za}, {c * x.b, x.zb}));
}

using SVec = std::vector<SP>;

// Symmetric-pair form of odd length m on split values (sums left to right).
SVec sp_pair(const SVec &w) {
  const int m = static_cast<int>(w.size()), h = (m - 1) / 2;
  SVec sm(h + 1), df(h + 1), y(m);
  for (int j = 1; j <= h; ++j) {
    sm[j] = w[j] + w[m - j];
    df[j] = w[j] - w[m - j];
  }
  SP tot = sm[1];
  for (int j = 2; j <= h; ++j) tot = tot + sm[j];
  y[0] = w[0] + tot;
  for (int k = 1; k <= h; ++k) {
    SP a, b;
    if (m == 3) {
      a = w[0] - kHalf * sm[1];
      b = kH * df[1];
    } else {
      SP acc = cturn(k, m) * sm[1], bcc = sturn(k, m) * df[1];
      for (int j = 2; j <= h; ++j) {
        acc = acc + cturn(static_cast<int64_t>(j) * k, m) * sm[j];
        bcc = bcc + sturn(static_cast<int64_t>(j) * k, m) * df[j];
      }
      a = w[0] + acc;
      b = bcc;
    }
    y[k] = a + mi(b);
    y[m - k] = a - mi(b);
  }
  return y;
}
SVec sp_two(const SVec &w) { return {w[0] + w[1], w[0] - w[1]}; }
SVec sp_four(const SVec &w) {
  const SP a = w[0] + w[2], b = w[1] + w[3], c = w[0] - w[2], d = w[1] - w[3];
  return {a + b, c + mi(d), a - b, c - mi(d)};
}
// The radix-2 eight-point transform of length 8 on split values.
SVec sp_eight(const SVec &x) {
  SVec y(8);
  SP a[4], d[4];
  for (int j = 0; j < 4; ++j) {
    a[j] = x[j] + x[j + 4];
    d[j] = x[j] - x[j + 4];
  }
  const SP a02 = a[0] + a[2], a13 = a[1] + a[3];
  y[0] = a02 + a13;
  y[4] = a02 - a13;
  const SP c2 = a[0] - a[2], s2 = a[1] - a[3];
  y[2] = c2 + mi(s2);
  y[6] = c2 - mi(s2);
  const SP m = kR * (d[1] - d[3]), p = kR * (d[1] + d[3]);
  const SP c1 = d[0] + m, s1 = d[2] + p, c3 = d[0] - m, s3 = p - d[2];
  y[1] = c1 + mi(s1);
  y[7] = c1 - mi(s1);
  y[3] = c3 + mi(s3);
  y[5] = c3 - mi(s3);
  return y;
}
SVec pfa_split(const SVec &x, int L, int M);
template <class T>
std::vector<T> rader13(const std::vector<T> &x);
SVec sp_small(const SVec &w) {
  switch (w.size()) {
    case 13: return rader13<SP>(w);
    case 15: return pfa_split(w, 5, 3);
    case 21: return pfa_split(w, 7, 3);
    case 2: return sp_two(w);
    case 4: return sp_four(w);
    case 8: return sp_eight(w);
    default: return sp_pair(w);
  }
}

// Length 13: the multiplicative group split by its cosets of {1, 3, 9}.
Z iu(Z a) { return ti(a); }

template <class T>
std::vector<T> rader13(const std::vector<T> &x) {
  std::vector<T> y(13);
  const int cs[4] = {1, 8, 12, 5};
  std::map<int, T> E, F, H;
  for (int c : cs) {
    const T sum = x[(3 * c) % 13] + x[(9 * c) % 13];
    E[c] = x[c] + sum;
    F[c] = x[c] - kHalf * sum;
    H[c] = kH * (x[(3 * c) % 13] - x[(9 * c) % 13]);
  }
  struct Across {
    T z0, z2, d1, d8;
  };
  auto across = [&](std::map<int, T> &Zm) {
    const T s1 = Zm[1] + Zm[12], s8 = Zm[8] + Zm[5];
    return Across{s1 + s8, s1 - s8, Zm[1] - Zm[12], Zm[8] - Zm[5]};
  };
  const Across e = across(E), f = across(F), h = across(H);
  const T u1 = f.d1 - h.d8, v1 = -(f.d8 + h.d1), u5 = f.d1 + h.d8, v5 = f.d8 - h.d1;
  y[0] = x[0] + e.z0;
  // Gauss sums G_m = sum_t e^{-2 pi i t/13} chi_m(t), chi_m(2^e) = e^{2 pi i m e/12},
  // summed in 113-bit arithmetic (some of them lie close to a rounding
  // boundary of double).
  double am[6], bm[6];
  for (int m = 1; m <= 5; ++m) {
    Q re = 0, im = 0;
    int t = 1;
    for (int ex = 0; ex < 12; ++ex) {
      const int a = -12 * t + 13 * m * ex;  // angle 2 pi a / 156
      re += qcos_turn(a, 156);
      im += qsin_turn(a, 156);
      t = (2 * t) % 13;
    }
    am[m] = static_cast<double>(re / 6);
    bm[m] = static_cast<double>(im / 6);
  }
  const double k12 = static_cast<double>(1.0L / 12), r13 = static_cast<double>(sqrtl(13.0L) / 12);
  const T base = x[0] - k12 * e.z0, g2 = r13 * e.z2;
  const T al = base + g2, alp = base - g2;
  const T p4 = am[4] * f.z0 + bm[4] * h.z0, q4 = bm[4] * f.z0 - am[4] * h.z0;
  const T p2 = am[2] * f.z2 - bm[2] * h.z2, q2 = bm[2] * f.z2 + am[2] * h.z2;
  const T sg = p4 + p2, sgp = p4 - p2, ep = kH * (q4 - q2), epp = kH * (q4 + q2);
  T C[13], O[13];
  C[1] = al + sg;
  const T hs = al - kHalf * sg;
  C[3] = hs + ep;
  C[9] = hs - ep;
  C[5] = alp + sgp;
  const T hsp = alp - kHalf * sgp;
  C[2] = hsp + epp;
  C[6] = hsp - epp;
  const T mu = am[3] * e.d8 + bm[3] * e.d1, nu = am[3] * e.d1 - bm[3] * e.d8;
  const T r1 = am[1] * v1 + bm[1] * u1, t1 = am[1] * u1 - bm[1] * v1;
  const T r5 = bm[5] * u5 - am[5] * v5, t5 = bm[5] * v5 + am[5] * u5;
  const T ka = r1 - r5, la = t1 + t5;
  O[1] = mu + (r1 + r5);
  const T mh = mu - kHalf * (r1 + r5), ht = kH * (t5 - t1);
  O[3] = mh + ht;
  O[9] = mh - ht;
  const T be = kH * ka - kHalf * la;
  const T th = static_cast<double>(sqrtl(3.0L) / 4) * ka + 0.75 * la;
  const T hb = kHalf * be + nu;
  O[2] = be - nu;
  O[5] = th - hb;
  O[6] = -(th + hb);
  // forward: y_k = C_k + i O_k, y_{13-k} = C_k - i O_k
  for (int k : {1, 3, 9, 2, 5, 6}) {
    y[k] = C[k] + iu(O[k]);
    y[13 - k] = C[k] - iu(O[k]);
  }
  return y;
}

Vec len13(const Vec &x) { return rader13<Z>(x); }


// The outputs from split values: for each output pair (k, n - k) the member
// k that the stages deliver directly (served) gives y_k = A - i B and
// y_{n-k} = A + i B from the same two parts; y_0 and y_{n/2} are A alone.
Vec finish(const SVec &u, const std::function<bool(int)> &served) {
  const int n = static_cast<int>(u.size());
  Vec y(n);
  for (int k = 0; k < n; ++k) {
    const SP &v = u[k];
    if (k == 0 || 2 * k == n) {
      EXPECT_TRUE(v.zb);
      y[k] = v.a;
    } else if (served(k)) {
      EXPECT_FALSE(served(n - k));
      const Z t = v.zb ? Z{0, 0} : ti(v.b);
      y[k] = v.zb ? v.a : v.za ? -t : v.a - t;
      y[n - k] = v.zb ? v.a : v.za ? t : v.a + t;
    }
  }
  return y;
}
// Prime-factor splits deliver directly the member whose first-stage output q
// lies in the first half of its transform (for q = 0 and q = L/2: whose
// second-stage output does).
std::function<bool(int)> pfa_served(int L, int M) {
  return [L, M](int k) {
    const int q = k % L, u = k % M;
    if (q != 0 && 2 * q != L) return 2 * q < L;
    return 2 * u < M;
  };
}

// Prime-factor split n = L x M on split values, the L-point transforms
// first, the Chinese-remainder output map.
SVec pfa_split(const SVec &x, int L, int M, SVec (*small)(const SVec &)) {
  const int n = L * M;
  std::vector<SVec> first(M);
  for (int r = 0; r < M; ++r) {
    SVec w(L);
    for (int t = 0; t < L; ++t) w[t] = x[(M * t + L * r) % n];
    first[r] = small(w);
  }
  SVec out(n);
  for (int q = 0; q < L; ++q) {
    SVec w(M);
    for (int r = 0; r < M; ++r) w[r] = first[r][q];
    const SVec u = small(w);
    for (int v = 0; v < M; ++v) out[crt(q, L, v, M)] = u[v];
  }
  return out;
}
SVec pfa_split(const SVec &x, int L, int M) { return pfa_split(x, L, M, sp_small); }
Vec pfa(const Vec &x, int L, int M, SVec (*small)(const SVec &) = sp_small) {
  SVec w(x.size());
  for (size_t j = 0; j < x.size(); ++j) w[j] = lift(x[j]);
  return finish(pfa_split(w, L, M, small), pfa_served(L, M));
}
Vec len20(const Vec &x) { return pfa(x, 5, 4); }
Vec len21(const Vec &x) { return pfa(x, 7, 3); }
Vec len22(const Vec &x) { return pfa(x, 11, 2); }
Vec len24(const Vec &x) { return pfa(x, 8, 3); }
Vec len30(const Vec &x) { return pfa(x, 2, 15); }
Vec len33(const Vec &x) { return pfa(x, 11, 3); }

// Nine-point Cooley-Tukey 3 x 3 whose rotations serve the first-stage output
// 2 of each class (angle 2 pi t0 2 / 9), on split values.
SVec nine_q2(const SVec &w) {
  SVec E(3), P(3);
  for (int t0 = 0; t0 < 3; ++t0) {
    const SVec t = sp_pair({w[t0], w[t0 + 3], w[t0 + 6]});
    E[t0] = t[0];
    P[t0] = t0 == 0 ? t[2] : rot(t[2], cturn(2 * t0, 9), sturn(2 * t0, 9));
  }
  SVec y(9);
  const SVec e = sp_pair(E), p = sp_pair(P);
  for (int u = 0; u < 3; ++u) {
    y[3 * u] = e[u];
    y[2 + 3 * u] = p[u];
  }
  // the partners of the outputs 2, 5, 8 (the first-stage output 1)
  for (int k : {2, 5, 8}) y[9 - k] = {y[k].a, -y[k].b, y[k].za, y[k].zb};
  return y;
}
Vec len18(const Vec &x) {
  std::vector<SVec> nine(2);
  for (int r = 0; r < 2; ++r) {
    SVec w(9);
    for (int t = 0; t < 9; ++t) w[t] = lift(x[(2 * t + 9 * r) % 18]);
    nine[r] = nine_q2(w);
  }
  SVec out(18);
  for (int q = 0; q < 9; ++q) {
    const SVec u = sp_two({nine[0][q], nine[1][q]});
    out[crt(q, 9, 0, 2)] = u[0];
    out[crt(q, 9, 1, 2)] = u[1];
  }
  return finish(out, [](int k) { return k % 9 == 0 || k % 9 == 2 || k % 9 == 3 || k % 9 == 5 || k % 9 == 8; });
}

// 28 = 4 x 7: the first radix-2 stage of the four-point transforms, the four
// seven-point transforms, then the second radix-2 stage.
Vec len28(const Vec &x) {
  SVec a(7), b(7), c(7), d(7);
  for (int r = 0; r < 7; ++r) {
    const Z w0 = x[(4 * r) % 28], w2 = x[(4 * r + 14) % 28], w1 = x[(7 + 4 * r) % 28], w3 = x[(21 + 4 * r) % 28];
    a[r] = lift(w0 + w2);
    c[r] = lift(w0 - w2);
    b[r] = lift(w1 + w3);
    d[r] = lift(w1 - w3);
  }
  const SVec A = sp_pair(a), B = sp_pair(b), C = sp_pair(c), D = sp_pair(d);
  SVec out(28);
  for (int u = 0; u < 7; ++u) {
    out[crt(0, 4, u, 7)] = A[u] + B[u];
    out[crt(2, 4, u, 7)] = A[u] - B[u];
    out[crt(1, 4, u, 7)] = C[u] + mi(D[u]);
    out[crt(3, 4, u, 7)] = C[u] - mi(D[u]);
  }
  return finish(out, pfa_served(4, 7));
}


// 26 = 13 x 2: the 13-point transforms of the even and the odd elements in the
// group form above, on split values, then the 2-point transforms.
Vec len26(const Vec &x) {
  std::vector<SVec> t(2);
  for (int r = 0; r < 2; ++r) {
    SVec w(13);
    for (int j = 0; j < 13; ++j) w[j] = lift(x[(2 * j + 13 * r) % 26]);
    t[r] = rader13<SP>(w);
  }
  SVec out(26);
  for (int q = 0; q < 13; ++q) {
    out[crt(q, 13, 0, 2)] = t[0][q] + t[1][q];
    out[crt(q, 13, 1, 2)] = t[0][q] - t[1][q];
  }
  return finish(out, pfa_served(13, 2));
}

// 25 = 5 x 5 Cooley-Tukey: the pair of output 1 of class r rotated by
// 2 pi r / 25, that of output 2 by 2 pi 2r / 25.
Vec len25(const Vec &x) {
  std::vector<SVec> f(5);
  for (int r = 0; r < 5; ++r) {
    SVec w(5);
    for (int t = 0; t < 5; ++t) w[t] = lift(x[r + 5 * t]);
    f[r] = sp_pair(w);
  }
  SVec tot(5), r1(5), r2(5);
  for (int r = 0; r < 5; ++r) {
    tot[r] = f[r][0];
    r1[r] = r == 0 ? f[r][1] : rot(f[r][1], cturn(r, 25), sturn(r, 25));
    r2[r] = r == 0 ? f[r][2] : rot(f[r][2], cturn(2 * r, 25), sturn(2 * r, 25));
  }
  const SVec a = sp_pair(tot), b = sp_pair(r1), c = sp_pair(r2);
  SVec out(25);
  for (int u = 0; u < 5; ++u) {
    out[5 * u] = a[u];
    out[1 + 5 * u] = b[u];
    out[2 + 5 * u] = c[u];
  }
  return finish(out, [](int k) { return k % 5 == 1 || k % 5 == 2 || (k % 5 == 0 && 2 * (k / 5) < 5); });
}

// Nine-point Cooley-Tukey 3 x 3 on split values: the 3-point transforms over
// the classes r0, the outputs q of the classes 1 and 2 rotated by 2 pi r0 q/9,
// the 3-point transforms over r0.
SVec sp_nine(const SVec &w) {
  SVec o[3];
  for (int r0 = 0; r0 < 3; ++r0) {
    o[r0] = sp_pair({w[r0], w[r0 + 3], w[r0 + 6]});
    for (int q = 1; q < 3 && r0 > 0; ++q) o[r0][q] = rot(o[r0][q], cturn(r0 * q, 9), sturn(r0 * q, 9));
  }
  SVec y(9);
  for (int q = 0; q < 3; ++q) {
    const SVec u = sp_pair({o[0][q], o[1][q], o[2][q]});
    for (int v = 0; v < 3; ++v) y[q + 3 * v] = u[v];
  }
  return y;
}

// 27 = 3 x 9 Cooley-Tukey: the pair of output 1 of class r rotated by
// 2 pi r / 27, then the 9-point transforms of the totals and of the pairs.
Vec len27(const Vec &x) {
  SVec tot(9), p(9);
  for (int r = 0; r < 9; ++r) {
    const SVec f = sp_pair({lift(x[r]), lift(x[r + 9]), lift(x[r + 18])});
    tot[r] = f[0];
    p[r] = r == 0 ? f[1] : rot(f[1], cturn(r, 27), sturn(r, 27));
  }
  const SVec a = sp_nine(tot), b = sp_nine(p);
  SVec out(27);
  for (int u = 0; u < 9; ++u) {
    out[3 * u] = a[u];
    out[1 + 3 * u] = b[u];
  }
  return finish(out, [](int k) {
    const int u = k / 3;
    return k % 3 == 1 || (k % 3 == 0 && (u == 1 || u == 3 || u == 4 || u == 7));
  });
}


Vec len39(const Vec &x) { return pfa(x, 13, 3); }

// 40 = 8 x 5: eight-point transforms whose pairs are (a0 - a2, a1 - a3) for
// output 2, (d0 + e, d2 + f) for output 1 and (d0 - e, d2 - f) for output 5;
// the five-point transforms on each value; the pairs last.
Vec len40(const Vec &x) {
  std::vector<SVec> f(5);
  for (int r = 0; r < 5; ++r) {
    SVec w(8);
    for (int t = 0; t < 8; ++t) w[t] = lift(x[(5 * t + 8 * r) % 40]);
    SP a[4], d[4];
    for (int j = 0; j < 4; ++j) {
      a[j] = w[j] + w[j + 4];
      d[j] = w[j] - w[j + 4];
    }
    const SP e = kR * (d[1] - d[3]), g = kR * (d[1] + d[3]);
    SVec o(8);
    const SP a02 = a[0] + a[2], a13 = a[1] + a[3];
    o[0] = a02 + a13;
    o[4] = a02 - a13;
    o[2] = mk(pa(a[0] - a[2]), pa(a[1] - a[3]));
    o[1] = mk(pa(d[0] + e), pa(d[2] + g));
    o[5] = mk(pa(d[0] - e), pa(d[2] - g));
    f[r] = o;
  }
  SVec out(40);
  for (int q : {0, 1, 2, 4, 5}) {
    const SVec u = sp_pair({f[0][q], f[1][q], f[2][q], f[3][q], f[4][q]});
    for (int v = 0; v < 5; ++v) out[crt(q, 8, v, 5)] = u[v];
  }
  return finish(out, [](int k) { return k % 8 == 1 || k % 8 == 2 || k % 8 == 5 || (k % 8 % 4 == 0 && 2 * (k % 5) < 5); });
}

// 42 = 2 x 21, the 21-point transforms 7 x 3.
Vec len42(const Vec &x) {
  SVec s(21), d(21);
  for (int r = 0; r < 21; ++r) {
    s[r] = lift(x[(2 * r) % 42] + x[(2 * r + 21) % 42]);
    d[r] = lift(x[(2 * r) % 42] - x[(2 * r + 21) % 42]);
  }
  const SVec S = pfa_split(s, 7, 3), D = pfa_split(d, 7, 3);
  SVec out(42);
  for (int v = 0; v < 21; ++v) {
    out[crt(0, 2, v, 21)] = S[v];
    out[crt(1, 2, v, 21)] = D[v];
  }
  const auto in21 = pfa_served(7, 3);
  return finish(out, [in21](int k) { return k % 21 == 0 || in21(k % 21); });
}

// 44 = 4 x 11: the first radix-2 stage; the even outputs with the second
// stage before the eleven-point transforms, the odd ones after them.
Vec len44(const Vec &x) {
  SVec e(11), o(11), c(11), d(11);
  for (int r = 0; r < 11; ++r) {
    const Z w0 = x[(4 * r) % 44], w2 = x[(4 * r + 22) % 44], w1 = x[(11 + 4 * r) % 44], w3 = x[(33 + 4 * r) % 44];
    const Z a = w0 + w2, b = w1 + w3;
    e[r] = lift(a + b);
    o[r] = lift(a - b);
    c[r] = lift(w0 - w2);
    d[r] = lift(w1 - w3);
  }
  const SVec E = sp_pair(e), O = sp_pair(o), C = sp_pair(c), D = sp_pair(d);
  SVec out(44);
  for (int u = 0; u < 11; ++u) {
    out[crt(0, 4, u, 11)] = E[u];
    out[crt(2, 4, u, 11)] = O[u];
    out[crt(1, 4, u, 11)] = C[u] + mi(D[u]);
    out[crt(3, 4, u, 11)] = C[u] - mi(D[u]);
  }
  return finish(out, pfa_served(4, 11));
}


// v times w_m^e, forward root: 1 and -i free, the odd multiples of 45
// degrees as sqrt(1/2) times (v -+ i v), else (c v_r + s v_i, c v_i - s v_r).
Z twz(Z v, int e, int m) {
  e = ((e % m) + m) % m;
  if (e == 0) return v;
  if (4 * e == m) return -ti(v);
  if (2 * e == m) return -v;
  if (4 * e == 3 * m) return ti(v);
  if (8 * e == m) return kR * (v - ti(v));
  if (8 * e == 3 * m) return -(kR * (v + ti(v)));
  if (8 * e == 5 * m) return -(kR * (v - ti(v)));
  if (8 * e == 7 * m) return kR * (v + ti(v));
  const double c = cturn(e, m), s = sturn(e, m);
  return {c * v.r + s * v.i, c * v.i - s * v.r};
}
Vec four_z(const Vec &w) {
  const Z a = w[0] + w[2], b = w[1] + w[3], c = w[0] - w[2], d = w[1] - w[3];
  return {a + b, c - ti(d), a - b, c + ti(d)};
}
Vec three_z(const Vec &w) {
  const Z s = w[1] + w[2], a = w[0] - kHalf * s, b = kH * (w[1] - w[2]);
  return {w[0] + s, a - ti(b), a + ti(b)};
}

// 32: Cooley-Tukey 8 x 4 on complex values, the eight-point transforms 2 x 4.
Vec len32(const Vec &x) {
  Vec v[4];
  for (int r = 0; r < 4; ++r) {
    Vec a(4), d(4);
    for (int t = 0; t < 4; ++t) {
      a[t] = x[r + 4 * t] + x[r + 4 * (t + 4)];
      d[t] = twz(x[r + 4 * t] - x[r + 4 * (t + 4)], t, 8);
    }
    const Vec ya = four_z(a), yd = four_z(d);
    v[r].resize(8);
    for (int u = 0; u < 4; ++u) {
      v[r][2 * u] = twz(ya[u], r * 2 * u, 32);
      v[r][2 * u + 1] = twz(yd[u], r * (2 * u + 1), 32);
    }
  }
  Vec y(32);
  for (int q = 0; q < 8; ++q) {
    const Vec u = four_z({v[0][q], v[1][q], v[2][q], v[3][q]});
    for (int k2 = 0; k2 < 4; ++k2) y[q + 8 * k2] = u[k2];
  }
  return y;
}

// 36: prime-factor 4 x 9 on complex values, output k = (9q + 4u) mod 36; the
// nine-point transforms (root w_9^4) Cooley-Tukey 3 x 3 with the classes 1
// and 2 rotating the cosine and sine parts of their three-point transforms.
Vec nine36(const Vec &w) {
  std::map<std::pair<int, int>, Z> o;
  for (int r0 = 0; r0 < 3; ++r0) {
    const Z s = w[r0 + 3] + w[r0 + 6], d = w[r0 + 3] - w[r0 + 6];
    o[{r0, 0}] = w[r0] + s;
    const Z A = w[r0] - kHalf * s, B = kH * d;
    if (r0 == 0) {
      o[{0, 1}] = A - ti(B);
      o[{0, -1}] = A + ti(B);
    } else {
      const double c = cturn(4 * r0, 9), sn = sturn(4 * r0, 9);
      const Z P = c * A - sn * B, Q = sn * A + c * B;
      o[{r0, 1}] = P - ti(Q);
      o[{r0, -1}] = P + ti(Q);
    }
  }
  Vec y(9);
  for (int q : {0, 1, -1}) {
    const Vec z = three_z({o[{0, q}], o[{1, q}], o[{2, q}]});
    for (int u2 = 0; u2 < 3; ++u2) y[((q + 3 * u2) % 9 + 9) % 9] = z[u2];
  }
  return y;
}
Vec len36(const Vec &x) {
  std::vector<Vec> f(9);
  for (int r = 0; r < 9; ++r) f[r] = four_z({x[(4 * r) % 36], x[(9 + 4 * r) % 36], x[(18 + 4 * r) % 36], x[(27 + 4 * r) % 36]});
  Vec y(36);
  for (int q = 0; q < 4; ++q) {
    Vec w(9);
    for (int r = 0; r < 9; ++r) w[r] = f[r][q];
    const Vec Y = nine36(w);
    for (int u = 0; u < 9; ++u) y[(9 * q + 4 * u) % 36] = Y[u];
  }
  return y;
}


Vec len55(const Vec &x) { return pfa(x, 11, 5); }

// The eight-point transform of 56: the products by sqrt(1/2) first,
// g = h v1 - h v3, f = h v1 + h v3.
SVec eight56(const SVec &w) {
  if (w.size() != 8) return sp_small(w);
  SP a[4], v[4];
  for (int j = 0; j < 4; ++j) {
    a[j] = w[j] + w[j + 4];
    v[j] = w[j] - w[j + 4];
  }
  SVec y(8);
  const SP ep = a[0] + a[2], op = a[1] + a[3], em = a[0] - a[2], om = a[1] - a[3];
  y[0] = ep + op;
  y[4] = ep - op;
  y[2] = em + mi(om);
  y[6] = em - mi(om);
  const SP h1 = kR * v[1], h3 = kR * v[3], g = h1 - h3, f = h1 + h3;
  const SP p1 = v[0] + g, q1 = v[2] + f, p3 = v[0] - g, q3 = f - v[2];
  y[1] = p1 + mi(q1);
  y[7] = p1 - mi(q1);
  y[3] = p3 + mi(q3);
  y[5] = p3 - mi(q3);
  return y;
}
Vec len56(const Vec &x) { return pfa(x, 7, 8, eight56); }


// The sixteen-point transform of 48 (pairs: plus member first).
SVec sixteen48(const SVec &y) {
  if (y.size() != 16) return sp_small(y);
  SP a[8], b[8], c[4], d[4];
  for (int j = 0; j < 8; ++j) {
    a[j] = y[j] + y[j + 8];
    b[j] = y[j] - y[j + 8];
  }
  for (int j = 0; j < 4; ++j) {
    c[j] = a[j] + a[j + 4];
    d[j] = a[j] - a[j + 4];
  }
  SVec out(16);
  auto put = [&out](int k, const SP &P, const SP &Q) {
    out[k] = P + mi(Q);
    out[16 - k] = P - mi(Q);
  };
  const SP p1 = kR * d[1], p3 = kR * d[3];
  out[0] = (c[0] + c[2]) + (c[1] + c[3]);
  out[8] = (c[0] + c[2]) - (c[1] + c[3]);
  put(4, c[0] - c[2], c[1] - c[3]);
  put(2, d[0] + (p1 - p3), d[2] + (p1 + p3));
  put(6, d[0] - (p1 - p3), (p1 + p3) - d[2]);
  const SP t = kR * b[6] - kR * b[2], tp = kR * b[6] + kR * b[2];
  const double cs = cturn(1, 16), sn = sturn(1, 16);
  const SP r1 = cs * b[1] - sn * b[5], s1 = sn * b[1] + cs * b[5];
  const SP r3 = cs * b[7] - sn * b[3], s3 = cs * b[3] + sn * b[7];
  put(1, b[0] - t + (r1 - r3), b[4] + tp + (s1 + s3));
  put(7, b[0] - t - (r1 - r3), (s1 + s3) - (b[4] + tp));
  put(5, b[0] + t - (s1 - s3), b[4] - tp + (r1 + r3));
  put(3, b[0] + t + (s1 - s3), (r1 + r3) - (b[4] - tp));
  return out;
}
Vec len48(const Vec &x) { return pfa(x, 16, 3, sixteen48); }


// 45 = 5 x 9, Good's map on both sides (k = (9 k1 + 5 k2) mod 45). A pair
// (P, Q) stands for P - i Q (forward) at its plus member.
struct Nine45 {
  Z f0;
  std::map<int, std::pair<Z, Z>> pr;  // by plus member k2
};
Nine45 nine45(const Vec &v) {
  Z U[3], P[3], Q[3];
  for (int r = 0; r < 3; ++r) {
    const Z sm = v[r + 3] + v[r + 6];
    U[r] = v[r] + sm;
    P[r] = v[r] - kHalf * sm;
    Q[r] = kH * (v[r + 3] - v[r + 6]);
  }
  const double ca = cturn(1, 18), sa = sturn(1, 18), cb = cturn(1, 9), sb = sturn(1, 9);
  const Z a1 = ca * P[1] + sa * Q[1], b1 = sa * P[1] - ca * Q[1];
  const Z a2 = cb * P[2] + sb * Q[2], b2 = cb * Q[2] - sb * P[2];
  Nine45 o;
  o.f0 = U[0] + (U[1] + U[2]);
  const Z E = U[0] - kHalf * (U[1] + U[2]), F = kH * (U[1] - U[2]);
  const Z R = P[0] + (a2 - a1), T = Q[0] + (b1 + b2);
  const Z G = P[0] - kHalf * (a2 - a1), H = kH * (b1 - b2), K = Q[0] - kHalf * (b1 + b2), L = kH * (a1 + a2);
  o.pr[6] = {E, F};
  o.pr[8] = {R, T};
  o.pr[5] = {G - H, K - L};
  o.pr[2] = {G + H, K + L};
  return o;
}
Vec len45(const Vec &x) {
  const double c1 = cturn(1, 5), c2 = -cturn(2, 5), s1 = sturn(1, 5), s2 = sturn(2, 5);
  Vec seq[5];
  for (auto &q : seq) q.resize(9);
  for (int j2 = 0; j2 < 9; ++j2) {
    Z y[5];
    for (int j1 = 0; j1 < 5; ++j1) y[j1] = x[(9 * j1 + 5 * j2) % 45];
    const Z t1 = y[1] + y[4], t2 = y[2] + y[3], u1 = y[1] - y[4], u2 = y[2] - y[3];
    seq[0][j2] = y[0] + (t1 + t2);
    seq[1][j2] = y[0] + (c1 * t1 - c2 * t2);
    seq[2][j2] = s1 * u1 + s2 * u2;
    seq[3][j2] = y[0] + (c1 * t2 - c2 * t1);
    seq[4][j2] = s2 * u1 - s1 * u2;
  }
  Nine45 nn[5];
  for (int i = 0; i < 5; ++i) nn[i] = nine45(seq[i]);
  Vec y(45);
  auto put = [&y](int k1, int k2, Z P, Z Q) {
    const int k = (9 * k1 + 5 * k2) % 45;
    y[k] = P - ti(Q);
    y[(45 - k) % 45] = P + ti(Q);
  };
  y[0] = nn[0].f0;
  for (const auto &e : nn[0].pr) put(0, e.first, e.second.first, e.second.second);
  const int ia[2] = {1, 3}, ib[2] = {2, 4}, kp[2] = {4, 3}, km[2] = {1, 2};
  for (int g = 0; g < 2; ++g) {
    const Nine45 &A = nn[ia[g]], &B = nn[ib[g]];
    put(kp[g], 0, A.f0, B.f0);
    for (int k2 : {6, 8, 5, 2}) {
      const Z PA = A.pr.at(k2).first, QA = A.pr.at(k2).second, PB = B.pr.at(k2).first, QB = B.pr.at(k2).second;
      put(kp[g], k2, PA - QB, QA + PB);
      put(km[g], k2, PA + QB, QA - PB);
    }
  }
  return y;
}


// 50 = 2 x 25, Good's map; each half a 25-point transform with root w_25^2,
// Cooley-Tukey 5 x 5 (decimation in time). Pairs (U, V) stand for U - i V
// (forward) at the k2 they are named at.
struct Winograd5 {
  Z sum, a1, a2, b1, b2;
};
Winograd5 winograd5(const Z *y) {
  const Z t1 = y[1] + y[4], t2 = y[2] + y[3], u1 = y[1] - y[4], u2 = y[2] - y[3];
  const Z T = t1 + t2, M = y[0] - 0.25 * T, N = static_cast<double>(sqrtl(5.0L) / 4) * (t1 - t2);
  const double s1 = sturn(1, 5), s2 = sturn(2, 5);
  return {y[0] + T, M + N, M - N, s1 * u1 + s2 * u2, s2 * u1 - s1 * u2};
}
Z half50(const Z *z, std::map<int, std::pair<Z, Z>> &out) {
  Z Y0[5];
  std::map<std::pair<int, int>, std::pair<Z, Z>> pr;
  for (int r = 0; r < 5; ++r) {
    Z y[5];
    for (int q = 0; q < 5; ++q) y[q] = z[r + 5 * q];
    const Winograd5 w = winograd5(y);
    Y0[r] = w.sum;
    pr[{r, 1}] = {w.a2, w.b2};
    pr[{r, 2}] = {w.a1, -w.b1};
  }
  for (int r = 1; r < 5; ++r)
    for (int a = 1; a <= 2; ++a) {
      const double c = cturn(2 * r * a, 25), sn = sturn(2 * r * a, 25);
      const Z A = pr[{r, a}].first, B = pr[{r, a}].second;
      pr[{r, a}] = {c * A - sn * B, sn * A + c * B};
    }
  const Winograd5 w = winograd5(Y0);
  out[5] = {w.a2, w.b2};
  out[10] = {w.a1, -w.b1};
  for (int a = 1; a <= 2; ++a) {
    Z P[5], Q[5], p[3], q[3], g[3], h[3];
    for (int r = 0; r < 5; ++r) {
      P[r] = pr[{r, a}].first;
      Q[r] = pr[{r, a}].second;
    }
    for (int m = 1; m <= 2; ++m) {
      p[m] = P[m] + P[5 - m];
      q[m] = P[m] - P[5 - m];
      g[m] = Q[m] + Q[5 - m];
      h[m] = Q[m] - Q[5 - m];
    }
    out[a] = {P[0] + (p[1] + p[2]), Q[0] + (g[1] + g[2])};
    for (int b = 1; b <= 2; ++b) {
      const double ca = cturn(2 * b, 5), cb = cturn(4 * b, 5), sa = sturn(2 * b, 5), sb = sturn(4 * b, 5);
      const Z uc = P[0] + (ca * p[1] + cb * p[2]), sh = sa * h[1] + sb * h[2];
      const Z vc = Q[0] + (ca * g[1] + cb * g[2]), sq = sa * q[1] + sb * q[2];
      out[a + 5 * b] = {uc - sh, vc + sq};
      out[a + 5 * (5 - b)] = {uc + sh, vc - sq};
    }
  }
  return w.sum;
}
Vec len50(const Vec &x) {
  Z z0[25], z1[25];
  for (int j = 0; j < 25; ++j) {
    z0[j] = x[(2 * j) % 50];
    z1[j] = x[(25 + 2 * j) % 50];
  }
  std::map<int, std::pair<Z, Z>> o0, o1;
  const Z s0 = half50(z0, o0), s1 = half50(z1, o1);
  Vec y(50);
  y[0] = s0 + s1;
  y[25] = s0 - s1;
  auto put = [&y](int k, Z P, Z Q) {
    y[k % 50] = P - ti(Q);
    y[(50 - k % 50) % 50] = P + ti(Q);
  };
  for (const auto &e : o0) {
    const int k2 = e.first;
    const Z U0 = e.second.first, V0 = e.second.second, U1 = o1[k2].first, V1 = o1[k2].second;
    put(2 * k2, U0 + U1, V0 + V1);
    put(25 + 2 * k2, U0 - U1, V0 - V1);
  }
  return y;
}


// 54 = 2 x 27: two-point butterflies, then per row a 27-point transform
// (3-point butterflies, the q1 = 2 members rotated, three real 9-point
// transforms). Pairs (P, Q) stand for P - i Q (forward) at their index.
using PairMap = std::map<int, std::pair<Z, Z>>;
Z nine54(const Z *z, PairMap &pr) {
  Z A[3], U[3], W[3];
  for (int t0 = 0; t0 < 3; ++t0) {
    const Z e0 = z[t0], e1 = z[t0 + 3], e2 = z[t0 + 6], sg = e1 + e2;
    A[t0] = e0 + sg;
    const Z B = e0 - kHalf * sg, D = kH * (e1 - e2);
    if (t0 == 0) {
      U[0] = B;
      W[0] = -D;
    } else {
      const double c = cturn(2 * t0, 9), sn = sturn(2 * t0, 9);
      U[t0] = c * B + sn * D;
      W[t0] = sn * B - c * D;
    }
  }
  pr[3] = {A[0] - kHalf * (A[1] + A[2]), kH * (A[1] - A[2])};
  const Z su = U[1] + U[2], sv = W[1] + W[2], du = kH * (U[1] - U[2]), dv = kH * (W[1] - W[2]);
  pr[2] = {U[0] + su, W[0] + sv};
  pr[5] = {U[0] - kHalf * su - dv, W[0] - kHalf * sv + du};
  pr[8] = {U[0] - kHalf * su + dv, W[0] - kHalf * sv - du};
  return A[0] + (A[1] + A[2]);
}
Z row54(const Z *y, PairMap &out) {
  Z A[9], P[9], Q[9];
  for (int t = 0; t < 9; ++t) {
    const Z e0 = y[t], e1 = y[t + 9], e2 = y[t + 18], sg = e1 + e2;
    A[t] = e0 + sg;
    const Z B = e0 - kHalf * sg, D = kH * (e1 - e2);
    if (t == 0) {
      P[0] = B;
      Q[0] = -D;
    } else {
      const double c = cturn(4 * t, 54), sn = sturn(4 * t, 54);
      P[t] = c * B + sn * D;
      Q[t] = sn * B - c * D;
    }
  }
  PairMap pa, pp, pq;
  const Z s0 = nine54(A, pa), fp = nine54(P, pp), fq = nine54(Q, pq);
  for (int q2 : {2, 3, 5, 8}) out[3 * q2] = pa[q2];
  out[2] = {fp, fq};
  for (int q2 : {2, 3, 5, 8}) {
    const Z P1 = pp[q2].first, Q1 = pp[q2].second, P2 = pq[q2].first, Q2 = pq[q2].second;
    out[2 + 3 * q2] = {P1 - Q2, Q1 + P2};
    out[29 - 3 * q2] = {P1 + Q2, P2 - Q1};
  }
  return s0;
}
Vec len54(const Vec &x) {
  Z h[27], g[27];
  for (int j = 0; j < 27; ++j) {
    h[j] = x[(2 * j) % 54] + x[(2 * j + 27) % 54];
    g[j] = x[(2 * j) % 54] - x[(2 * j + 27) % 54];
  }
  Vec y(54);
  for (int parity = 0; parity < 2; ++parity) {
    PairMap pr;
    y[27 * parity] = row54(parity ? g : h, pr);
    for (const auto &e : pr) {
      const int q = e.first, k = q % 2 == parity ? q : q + 27;
      y[k] = e.second.first - ti(e.second.second);
      y[54 - k] = e.second.first + ti(e.second.second);
    }
  }
  return y;
}


// 60 = 3 x 4 x 5 with plain roots: 3-point butterflies along j1, 5-point
// transforms along j3 (Winograd on the sums, direct on the parts), 4-point
// transforms along j2, pairs last.
SVec winograd5_sp(const SVec &y) {
  const SP t1 = y[1] + y[4], t2 = y[2] + y[3], u1 = y[1] - y[4], u2 = y[2] - y[3];
  const SP T = t1 + t2, M = y[0] - 0.25 * T, N = static_cast<double>(sqrtl(5.0L) / 4) * (t1 - t2);
  const double s1 = sturn(1, 5), s2 = sturn(2, 5);
  const SP A1 = M + N, A2 = M - N, B1 = s1 * u1 + s2 * u2, B2 = s2 * u1 - s1 * u2;
  return {y[0] + T, A1 + mi(B1), A2 + mi(B2), A2 - mi(B2), A1 - mi(B1)};
}
Vec len60(const Vec &x) {
  std::map<std::pair<int, int>, SVec> t;
  for (int j2 = 0; j2 < 4; ++j2)
    for (int j3 = 0; j3 < 5; ++j3) {
      SVec w(3);
      for (int j1 = 0; j1 < 3; ++j1) w[j1] = lift(x[(20 * j1 + 15 * j2 + 12 * j3) % 60]);
      t[{j2, j3}] = sp_pair(w);
    }
  std::map<std::pair<int, int>, SVec> o;
  for (int j2 = 0; j2 < 4; ++j2) {
    SVec r0(5), r1(5);
    for (int j3 = 0; j3 < 5; ++j3) {
      r0[j3] = t[{j2, j3}][0];
      r1[j3] = t[{j2, j3}][1];
    }
    o[{0, j2}] = winograd5_sp(r0);
    o[{1, j2}] = sp_pair(r1);
  }
  SVec out(60);
  const int pos[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 4}, {1, 2}, {1, 3}};
  for (const auto &p : pos) {
    const SVec f = sp_four({o[{p[0], 0}][p[1]], o[{p[0], 1}][p[1]], o[{p[0], 2}][p[1]], o[{p[0], 3}][p[1]]});
    for (int k2 = 0; k2 < 4; ++k2)
      for (int k = 0; k < 60; ++k)
        if (k % 3 == p[0] && k % 4 == k2 && k % 5 == p[1]) out[k] = f[k2];
  }
  return finish(out, [](int k) {
    const int k1 = k % 3, k2 = k % 4, k3 = k % 5;
    return k1 == 1 || (k1 == 0 && (k3 == 1 || k3 == 2)) || (k1 == 0 && k3 == 0 && k2 != 3);
  });
}


// 49 = 7 x 7 Cooley-Tukey (decimation in time): the pair of output k1 of
// class j1 rotated by 2 pi j1 k1 / 49, then the seven-point transforms along
// j1 (on the parts, crossed).
Vec len49(const Vec &x) {
  std::vector<SVec> f(7);
  for (int j1 = 0; j1 < 7; ++j1) {
    SVec w(7);
    for (int m = 0; m < 7; ++m) w[m] = lift(x[j1 + 7 * m]);
    f[j1] = sp_pair(w);
  }
  SVec out(49), tot(7);
  for (int j1 = 0; j1 < 7; ++j1) tot[j1] = f[j1][0];
  const SVec t = sp_pair(tot);
  for (int k2 = 0; k2 < 7; ++k2) out[7 * k2] = t[k2];
  for (int k1 = 1; k1 <= 3; ++k1) {
    SVec r(7);
    for (int j1 = 0; j1 < 7; ++j1) r[j1] = j1 == 0 ? f[0][k1] : rot(f[j1][k1], cturn(j1 * k1, 49), sturn(j1 * k1, 49));
    const SVec u = sp_pair(r);
    for (int k2 = 0; k2 < 7; ++k2) out[k1 + 7 * k2] = u[k2];
  }
  return finish(out, [](int k) { return (k % 7 >= 1 && k % 7 <= 3) || (k % 7 == 0 && k / 7 >= 1 && k / 7 <= 3); });
}

// ---- lengths 17 and up in Rader's form with their own convolution splits ------
// The pair classes in generator order, u_q = a_q + a_{q+N}, e_q = a_q - a_{q+N}
// (a_q = x_{g^q}); the cosine part A_r and the sine part B_r of the output
// pair k = g^{-r} are a cyclic and a negacyclic convolution, each through a
// short transform, one product per bin (2 x 2 for a conjugate pair) and the
// inverse transform. Kernel transforms in 113-bit arithmetic.

// g^t mod p
int powmod(int g, int t, int p) {
  int r = 1;
  for (int i = 0; i < t; ++i) r = r * g % p;
  return r;
}

// sum_t kern(t) * trig(2 pi f t / L) / div, rounded once
template <class K>
double kernel_bin(K kern, int N, int f, int L, bool sine, int div) {
  Q acc = 0;
  for (int t = 0; t < N; ++t) acc += kern(t) * (sine ? qsin_turn(static_cast<int64_t>(f) * t, L) : qcos_turn(static_cast<int64_t>(f) * t, L));
  return static_cast<double>(acc / div);
}

// (a + i b)(P - i Q) as (X, Y) with X - i Y
struct XY {
  Z x, y;
};
XY bin_product(Z P, Z Qv, double a, double b) { return {a * P + b * Qv, a * Qv - b * P}; }

// Length 17: generator 3, N = 8; cosine part by a real radix-2 transform in
// decimation in frequency, sine part by the negacyclic radix-2 transform in
// decimation in time.
// The root is w_17^rho (rho = 1 for the length 17 itself).
Vec rader17(const Vec &x, int rho) {
  Vec y(17);
  Z u[8], e[8];
  for (int q = 0; q < 8; ++q) {
    u[q] = x[powmod(3, q, 17)] + x[powmod(3, q + 8, 17)];
    e[q] = x[powmod(3, q, 17)] - x[powmod(3, q + 8, 17)];
  }
  auto ck = [rho](int t) { return qcos_turn(rho * powmod(3, t, 17), 17); };
  auto sk = [rho](int t) { return qsin_turn(rho * powmod(3, t, 17), 17); };
  // cosine part
  Z v[4], w[4];
  for (int q = 0; q < 4; ++q) {
    v[q] = u[q] + u[q + 4];
    w[q] = u[q] - u[q + 4];
  }
  const Z v02 = v[0] + v[2], v13 = v[1] + v[3];
  const Z T = v02 + v13, alt = v02 - v13;
  y[0] = x[0] + T;
  const Z pm = kR * (w[1] - w[3]), ps = kR * (w[1] + w[3]);
  Z bp[4], bq[4];
  bp[1] = w[0] + pm;
  bq[1] = w[2] + ps;
  bp[2] = v[0] - v[2];
  bq[2] = v[1] - v[3];
  bp[3] = w[0] - pm;
  bq[3] = ps - w[2];
  Q k4q = 0;
  for (int t = 0; t < 8; ++t) k4q += (t % 2 == 0 ? 1 : -1) * ck(t);
  const Z Z0 = x[0] - 0.0625 * T, Z4 = static_cast<double>(k4q / 8) * alt;
  XY zc[4];
  for (int m = 1; m <= 3; ++m)
    zc[m] = bin_product(bp[m], bq[m], kernel_bin(ck, 8, m, 8, false, 4), kernel_bin(ck, 8, m, 8, true, 4));
  const Z za = Z0 + Z4, zb = Z0 - Z4;
  const Z vv[4] = {za + zc[2].x, zb + zc[2].y, za - zc[2].x, zb - zc[2].y};
  const Z pp = zc[1].x - zc[3].x, sp = zc[1].y + zc[3].y;
  const Z ww[4] = {zc[1].x + zc[3].x, kR * (pp + sp), zc[1].y - zc[3].y, kR * (sp - pp)};
  Z A[8];
  for (int q = 0; q < 4; ++q) {
    A[q] = vv[q] + ww[q];
    A[q + 4] = vv[q] - ww[q];
  }
  // sine part
  struct Half {
    Z p1, q1, p3, q3;
  };
  auto half = [](Z f0, Z f2, Z f4, Z f6) {
    const Z m = kR * (f2 - f6), p = kR * (f2 + f6);
    return Half{f0 + m, f4 + p, f0 - m, p - f4};
  };
  const Half ev = half(e[0], e[2], e[4], e[6]), od = half(e[1], e[3], e[5], e[7]);
  const double c8 = cturn(1, 16), s8 = sturn(1, 16);
  const Z r1p = c8 * od.p1 - s8 * od.q1, r1q = s8 * od.p1 + c8 * od.q1;
  const Z r3p = s8 * od.p3 - c8 * od.q3, r3q = c8 * od.p3 + s8 * od.q3;
  const int fs[4] = {1, 9, 3, 11};
  const Z EP[4] = {ev.p1 + r1p, ev.p1 - r1p, ev.p3 + r3p, ev.p3 - r3p};
  const Z EQ[4] = {ev.q1 + r1q, ev.q1 - r1q, ev.q3 + r3q, ev.q3 - r3q};
  XY zs[4];
  for (int i = 0; i < 4; ++i)
    zs[i] = bin_product(EP[i], EQ[i], kernel_bin(sk, 8, fs[i], 16, false, 4), kernel_bin(sk, 8, fs[i], 16, true, 4));
  const Z p1 = zs[0].x + zs[1].x, q1 = zs[0].y + zs[1].y, a1 = zs[0].x - zs[1].x, b1 = zs[0].y - zs[1].y;
  const Z p3 = zs[2].x + zs[3].x, q3 = zs[2].y + zs[3].y, a3 = zs[2].x - zs[3].x, b3 = zs[2].y - zs[3].y;
  Z B[8];
  B[0] = p1 + p3;
  B[4] = q1 - q3;
  const Z dp = p1 - p3, sq = q1 + q3;
  B[2] = kR * (dp + sq);
  B[6] = kR * (sq - dp);
  const Z P = a1 + b3, Qv = b1 + a3, P2 = b1 - a3, Q2 = a1 - b3;
  B[1] = c8 * P + s8 * Qv;
  B[5] = c8 * Qv - s8 * P;
  B[3] = c8 * P2 + s8 * Q2;
  B[7] = s8 * P2 - c8 * Q2;
  for (int r = 0; r < 8; ++r) pair(y, powmod(3, (16 - r) % 16, 17), A[r], B[r]);
  return y;
}
Vec len17(const Vec &x) { return rader17(x, 1); }

// 34 = 2 x 17: the 2-point transforms over {j, j + 17} first, then the
// 17-point transforms of the sums and the differences with the root w_17^2;
// output k = (17 q + 2 u) mod 34.
Vec len34(const Vec &x) {
  Vec y(34);
  for (int q = 0; q < 2; ++q) {
    Vec w(17);
    for (int r = 0; r < 17; ++r) w[r] = q == 0 ? x[(2 * r) % 34] + x[(2 * r + 17) % 34] : x[(2 * r) % 34] - x[(2 * r + 17) % 34];
    const Vec z = rader17(w, 2);
    for (int u = 0; u < 17; ++u) y[(17 * q + 2 * u) % 34] = z[u];
  }
  return y;
}

// sqrt(3) in 113-bit arithmetic
Q qsqrt3() { return 2 * qsin_turn(1, 6); }

// Length 19: generator 15, N = 9; both parts by 3 x 3 transforms, the 3-point
// transforms within the cosets q = r (mod 3) first, rotations of the cosets 1
// and 2, the 3-point transforms across the cosets (sine part at the cube
// roots of -1); inverse in reverse order, the sqrt(3)/2 of its last step
// folded into the bin-3 product and into the inverse rotations.
Vec len19(const Vec &x) {
  Vec y(19);
  Z u[9], e[9];
  for (int q = 0; q < 9; ++q) {
    u[q] = x[powmod(15, q, 19)] + x[powmod(15, q + 9, 19)];
    e[q] = x[powmod(15, q, 19)] - x[powmod(15, q + 9, 19)];
  }
  auto ck = [](int t) { return qcos_turn(powmod(15, t, 19), 19); };
  auto sk = [](int t) { return qsin_turn(powmod(15, t, 19), 19); };
  // 2/9 sum_t k_t trig(2 pi f t / L), times sqrt(3)/2 where folded, rounded once
  auto kb = [](auto kern, int f, int L, bool sine, bool fold) {
    Q acc = 0;
    for (int t = 0; t < 9; ++t) acc += kern(t) * (sine ? qsin_turn(static_cast<int64_t>(f) * t, L) : qcos_turn(static_cast<int64_t>(f) * t, L));
    acc = acc * 2 / 9;
    if (fold) acc = acc * qsqrt3() / 2;
    return static_cast<double>(acc);
  };
  const double co[3] = {1, cturn(1, 9), cturn(2, 9)}, si[3] = {0, sturn(1, 9), sturn(2, 9)};
  const double hco[3] = {1, static_cast<double>(qcos_turn(1, 9) * qsqrt3() / 2), static_cast<double>(qcos_turn(2, 9) * qsqrt3() / 2)};
  const double hsi[3] = {0, static_cast<double>(qsin_turn(1, 9) * qsqrt3() / 2), static_cast<double>(qsin_turn(2, 9) * qsqrt3() / 2)};
  // cosine part
  Z T[3], A[3], B[3];
  for (int r = 0; r < 3; ++r) {
    const Z sm = u[r + 3] + u[r + 6];
    T[r] = u[r] + sm;
    A[r] = u[r] - kHalf * sm;
    B[r] = kH * (u[r + 3] - u[r + 6]);
  }
  const Z sT = T[1] + T[2], tot = T[0] + sT;
  y[0] = x[0] + tot;
  Z bp[8], bq[8];
  bp[3] = T[0] - kHalf * sT;
  bq[3] = kH * (T[1] - T[2]);
  Z P[3] = {A[0]}, Qv[3] = {B[0]};
  for (int r = 1; r <= 2; ++r) {
    P[r] = co[r] * A[r] - si[r] * B[r];
    Qv[r] = si[r] * A[r] + co[r] * B[r];
  }
  const Z sp = P[1] + P[2], sq = Qv[1] + Qv[2];
  bp[1] = P[0] + sp;
  bq[1] = Qv[0] + sq;
  const Z cf = P[0] - kHalf * sp, sf = Qv[0] - kHalf * sq, hq = kH * (Qv[1] - Qv[2]), hp = kH * (P[1] - P[2]);
  bp[4] = cf - hq;
  bq[4] = sf + hp;
  bp[7] = cf + hq;
  bq[7] = sf - hp;
  const Z Z0 = x[0] - static_cast<double>(1.0L / 18) * tot;
  XY zc[8];
  for (int m : {3, 1, 4, 7}) {
    const double a = kb(ck, m, 9, false, false), b = kb(ck, m, 9, true, false);
    if (m == 3)
      zc[m] = {a * bp[m] + b * bq[m], kb(ck, m, 9, false, true) * bq[m] - kb(ck, m, 9, true, true) * bp[m]};
    else
      zc[m] = bin_product(bp[m], bq[m], a, b);
  }
  {
    const Z g0 = Z0 - kHalf * zc[3].x;
    const Z G0[3] = {Z0 + zc[3].x, g0 + zc[3].y, g0 - zc[3].y};
    const Z sX = zc[4].x + zc[7].x, sY = zc[4].y + zc[7].y, dX = zc[4].x - zc[7].x, dY = zc[4].y - zc[7].y;
    const Z cX = zc[1].x - kHalf * sX, cY = zc[1].y - kHalf * sY, hdY = kH * dY, hdX = kH * dX;
    const Z G1p[3] = {zc[1].x + sX, cX + hdY, cX - hdY}, G1q[3] = {zc[1].y + sY, cY - hdX, cY + hdX};
    Z Hp[3] = {G1p[0]}, hHq[3] = {kH * G1q[0]};
    for (int r = 1; r <= 2; ++r) {
      Hp[r] = co[r] * G1p[r] + si[r] * G1q[r];
      hHq[r] = hco[r] * G1q[r] - hsi[r] * G1p[r];
    }
    for (int r = 0; r < 3; ++r) {
      const Z a = G0[r] - kHalf * Hp[r];
      A[r] = G0[r] + Hp[r];
      T[r] = a + hHq[r];  // reuse: output r + 3
      B[r] = a - hHq[r];  // output r + 6
    }
  }
  Z Aout[9];
  for (int r = 0; r < 3; ++r) {
    Aout[r] = A[r];
    Aout[r + 3] = T[r];
    Aout[r + 6] = B[r];
  }
  // sine part
  Z R[3];
  for (int r = 0; r < 3; ++r) {
    const Z d = e[r + 3] - e[r + 6];
    R[r] = e[r] - d;
    P[r] = e[r] + kHalf * d;
    Qv[r] = kH * (e[r + 3] + e[r + 6]);
  }
  for (int r = 1; r <= 2; ++r) {
    const Z p = co[r] * P[r] + si[r] * Qv[r], q = co[r] * Qv[r] - si[r] * P[r];
    P[r] = p;
    Qv[r] = q;
  }
  const Z dR = R[1] - R[2], E9 = R[0] - dR;
  Z ep[14], eq[14];
  ep[3] = R[0] + kHalf * dR;
  eq[3] = kH * (R[1] + R[2]);
  const Z dP = P[1] - P[2], dQ = Qv[1] - Qv[2], sP = P[1] + P[2], sQ = Qv[1] + Qv[2];
  ep[7] = P[0] - dP;
  eq[7] = Qv[0] - dQ;
  const Z MP = P[0] + kHalf * dP, MQ = Qv[0] + kHalf * dQ, hsQ = kH * sQ, hsP = kH * sP;
  ep[1] = MP - hsQ;
  eq[1] = MQ + hsP;
  ep[13] = MP + hsQ;
  eq[13] = MQ - hsP;
  Q s9 = 0;
  for (int t = 0; t < 9; ++t) s9 += (t % 2 == 0 ? 1 : -1) * sk(t);
  const Z Z9 = static_cast<double>(s9 / 9) * E9;
  XY zs[14];
  for (int f : {3, 1, 7, 13}) {
    const double a = kb(sk, f, 18, false, false), b = kb(sk, f, 18, true, false);
    if (f == 3)
      zs[f] = {a * ep[f] + b * eq[f], kb(sk, f, 18, false, true) * eq[f] - kb(sk, f, 18, true, true) * ep[f]};
    else
      zs[f] = bin_product(ep[f], eq[f], a, b);
  }
  const Z dr = kHalf * zs[3].x - Z9;
  const Z GR[3] = {Z9 + zs[3].x, dr + zs[3].y, zs[3].y - dr};
  const Z sX = zs[1].x + zs[13].x, sY = zs[1].y + zs[13].y, dX = zs[1].x - zs[13].x, dY = zs[1].y - zs[13].y;
  const Z mX = kHalf * sX - zs[7].x, mY = kHalf * sY - zs[7].y, hdY = kH * dY, hdX = kH * dX;
  const Z Kp[3] = {sX + zs[7].x, mX + hdY, hdY - mX}, Kq[3] = {sY + zs[7].y, mY - hdX, -(mY + hdX)};
  Z Hp[3] = {Kp[0]}, hHq[3] = {kH * Kq[0]};
  for (int r = 1; r <= 2; ++r) {
    Hp[r] = co[r] * Kp[r] - si[r] * Kq[r];
    hHq[r] = hsi[r] * Kp[r] + hco[r] * Kq[r];
  }
  Z Bout[9];
  for (int r = 0; r < 3; ++r) {
    const Z d = kHalf * Hp[r] - GR[r];
    Bout[r] = GR[r] + Hp[r];
    Bout[r + 3] = d + hHq[r];
    Bout[r + 6] = hHq[r] - d;
  }
  for (int r = 0; r < 9; ++r) pair(y, powmod(15, (18 - r) % 18, 19), Aout[r], Bout[r]);
  return y;
}

// sum_a w_a kern_{a+b}, b = 0..4 (kern 5-periodic): the 5-point pair form,
// one product per bin (2 x 2 for the conjugate pair), the pair form again;
// the centre (if any) is added to the bin-0 product.
Vec hankel5(const Vec &w, const Q kern[5], const Z *centre) {
  const PairForm f = pair_form(w);
  Q k0 = 0;
  for (int t = 0; t < 5; ++t) k0 += kern[t];
  const Z p0 = static_cast<double>(k0 / 5) * f.y0;
  const Z V0 = centre ? *centre + p0 : p0;
  XY b[3];
  for (int n = 1; n <= 2; ++n) {
    Q a = 0, bb = 0;
    for (int t = 0; t < 5; ++t) {
      a += kern[t] * qcos_turn(n * t, 5);
      bb += kern[t] * qsin_turn(n * t, 5);
    }
    b[n] = bin_product(f.c[n], f.s[n], static_cast<double>(2 * a / 5), static_cast<double>(2 * bb / 5));
  }
  Vec out(5);
  out[0] = V0 + (b[1].x + b[2].x);
  for (int k = 1; k <= 2; ++k) {
    const Z al = V0 + (cturn(k, 5) * b[1].x + cturn(2 * k, 5) * b[2].x);
    const Z be = sturn(k, 5) * b[1].y + sturn(2 * k, 5) * b[2].y;
    out[k] = al - be;
    out[5 - k] = al + be;
  }
  return out;
}

// R_s = Z0 + sum_m X_m cos(2 pi m s / 11) + Y_m sin(2 pi m s / 11), s = 0..10,
// by two 5 x 5 blocks in the generator order of 11 (generator 2): cosine block
// cyclic, sine block negacyclic made cyclic by alternating signs.
Vec inverse11(Z Z0, const Z X[6], const Z Y[6]) {
  const int cls[5] = {1, 2, 4, 3, 5}, sg[5] = {1, -1, 1, 1, 1};  // sign of the class times (-1)^a
  Q kc[5], ks[5];
  for (int t = 0; t < 5; ++t) {
    kc[t] = qcos_turn(powmod(2, t, 11), 11);
    ks[t] = (t % 2 == 0 ? 1 : -1) * qsin_turn(powmod(2, t, 11), 11);
  }
  Vec Xt(5), Yt(5);
  for (int a = 0; a < 5; ++a) {
    Xt[a] = X[cls[a]];
    Yt[a] = sg[a] > 0 ? Y[cls[a]] : -Y[cls[a]];
  }
  const Vec D = hankel5(Xt, kc, &Z0), St = hankel5(Yt, ks, nullptr);
  Vec R(11);
  R[0] = Z0 + (Xt[0] + ((Xt[1] + Xt[4]) + (Xt[2] + Xt[3])));
  for (int b = 0; b < 5; ++b) {
    const Z sv = sg[b] > 0 ? St[b] : -St[b];
    R[cls[b]] = D[b] + sv;
    R[11 - cls[b]] = D[b] - sv;
  }
  return R;
}

// 38 = 2 x 19: the 2-point transforms of x_{2r} and x_{2r+19} first, then the
// 19-point transforms of the sums and the differences (plain root); output
// k = q (mod 2), k = u (mod 19).
Vec len38(const Vec &x) {
  Vec y(38);
  for (int q = 0; q < 2; ++q) {
    Vec w(19);
    for (int r = 0; r < 19; ++r) w[r] = q == 0 ? x[(2 * r) % 38] + x[(2 * r + 19) % 38] : x[(2 * r) % 38] - x[(2 * r + 19) % 38];
    const Vec z = len19(w);
    for (int u = 0; u < 19; ++u)
      for (int k = 0; k < 38; ++k)
        if (k % 2 == q && k % 19 == u) y[k] = z[u];
  }
  return y;
}

// Length 23: generator 5, N = 11; each part by the 11-point pair form over
// the convolution index, the bin products, and the inverse in the Rader form
// of 11; the sine part on the differences with alternating signs.
Vec len23(const Vec &x) {
  Vec y(23), u(11), e(11);
  for (int q = 0; q < 11; ++q) {
    u[q] = x[powmod(5, q, 23)] + x[powmod(5, q + 11, 23)];
    const Z d = x[powmod(5, q, 23)] - x[powmod(5, q + 11, 23)];
    e[q] = q % 2 == 0 ? d : -d;
  }
  auto part = [](const Vec &w, bool sine, const Z *x0, Z &T) {
    Q kern[11];
    for (int t = 0; t < 11; ++t)
      kern[t] = sine ? (t % 2 == 0 ? 1 : -1) * qsin_turn(powmod(5, t, 23), 23) : qcos_turn(powmod(5, t, 23), 23);
    const PairForm f = pair_form(w);
    T = f.y0;
    Q k0 = 0;
    for (int t = 0; t < 11; ++t) k0 += kern[t];
    const Z p0 = static_cast<double>(k0 / 11) * T;
    const Z Z0 = x0 ? *x0 + p0 : p0;
    Z X[6], Y[6];
    for (int m = 1; m <= 5; ++m) {
      Q a = 0, b = 0;
      for (int t = 0; t < 11; ++t) {
        a += kern[t] * qcos_turn(m * t, 11);
        b += kern[t] * qsin_turn(m * t, 11);
      }
      const XY z = bin_product(f.c[m], f.s[m], static_cast<double>(2 * a / 11), static_cast<double>(2 * b / 11));
      X[m] = z.x;
      Y[m] = z.y;
    }
    return inverse11(Z0, X, Y);
  };
  Z T, T2;
  const Vec A = part(u, false, &x[0], T);
  y[0] = x[0] + T;
  const Vec B = part(e, true, nullptr, T2);
  for (int r = 0; r < 11; ++r) pair(y, powmod(5, (22 - r) % 22, 23), A[r], r % 2 == 0 ? B[r] : -B[r]);
  return y;
}
// ---- end of the lengths 17 and up in Rader's form ------------------------------

// ---- lengths 62 to 64 and the prime-based lengths of 46 to 61 -------------------

// 63 = 7 x 9, Good's map on both sides (inputs x_{(9a + 7b) mod 63}, output k
// from (k mod 7, k mod 9)). Seven-point transforms of the nine groups by
// symmetric pairs (total ((y0 + t1) + t2) + t3, cosine parts y0 + (three
// products), sine parts three products, left to right); for each k1 = 0..3 a
// nine-point transform 3 x 3 by decimation in time on the split values, with
// the rotations by w_9, w_9^2 and w_9^4 from the stored cosines and sines of
// pi/9 and 4 pi/9 (those of 2 pi/9 formed as one rounded difference each).
SVec seven63(const SVec &w) {
  SVec t(4), u(4), z(7);
  for (int a = 1; a <= 3; ++a) {
    t[a] = w[a] + w[7 - a];
    u[a] = w[a] - w[7 - a];
  }
  z[0] = ((w[0] + t[1]) + t[2]) + t[3];
  for (int k = 1; k <= 3; ++k) {
    const SP p = w[0] + ((cturn(k, 7) * t[1] + cturn(2 * k, 7) * t[2]) + cturn(3 * k, 7) * t[3]);
    const SP q = (sturn(k, 7) * u[1] + sturn(2 * k, 7) * u[2]) + sturn(3 * k, 7) * u[3];
    z[k] = p + mi(q);
    z[7 - k] = p - mi(q);
  }
  return z;
}
SVec three63(const SP &w0, const SP &w1, const SP &w2) {
  const SP s = w1 + w2, d = w1 - w2;
  const SP c = w0 - kHalf * s, h = kH * d;
  return {w0 + s, c + mi(h), c - mi(h)};
}
Vec len63(const Vec &x) {
  const double c1 = cturn(1, 18), s1 = sturn(1, 18), c4 = cturn(2, 9), s4 = sturn(2, 9);
  const double cw[5] = {1, c1 - c4, c4, 0, -c1}, sw[5] = {0, s4 - s1, s4, 0, s1};
  std::vector<SVec> Z(9);
  for (int b = 0; b < 9; ++b) {
    SVec w(7);
    for (int a = 0; a < 7; ++a) w[a] = lift(x[(9 * a + 7 * b) % 63]);
    Z[b] = seven63(w);
  }
  SVec out(63);
  for (int k1 = 0; k1 <= 3; ++k1) {
    std::vector<SVec> f(3);
    for (int b0 = 0; b0 < 3; ++b0) f[b0] = three63(Z[b0][k1], Z[b0 + 3][k1], Z[b0 + 6][k1]);
    for (int r = 0; r < (k1 == 0 ? 2 : 3); ++r) {
      SVec v(3);
      for (int b0 = 0; b0 < 3; ++b0) v[b0] = r == 0 || b0 == 0 ? f[b0][r] : rot(f[b0][r], cw[b0 * r], sw[b0 * r]);
      const SVec o = three63(v[0], v[1], v[2]);
      for (int r2 = 0; r2 < 3; ++r2) {
        const int k2 = r + 3 * r2;
        int k = k1;
        while (k % 9 != k2) k += 7;
        out[k] = o[r2];
      }
    }
  }
  return finish(out, [](int k) {
    const int q = k % 7, u = k % 9;
    return (q >= 1 && q <= 3) || (q == 0 && (u == 1 || u == 3 || u == 4 || u == 7));
  });
}

// 64: radix-2 decimation in frequency. On values without sine parts the sums
// x_j + x_{j+n/2} go to the same network of length n/2 (even outputs); the
// differences d_j and d_{j+n/4} form d_j - i d_{j+n/4}, rotated by w_n^j, and
// a complex radix-2 network of length n/4 on split values gives the outputs
// 4k + 1. Rotations: w^0 none, w^(m/4) = -i exact, else four products.
SP tw64(const SP &v, int j, int m) {
  if (j == 0) return v;
  if (4 * j == m) return mi(v);
  return rot(v, cturn(j, m), sturn(j, m));
}
SVec cdif64(const SVec &v) {
  const int m = static_cast<int>(v.size());
  if (m == 1) return v;
  const int h = m / 2;
  SVec a(h), b(h), y(m);
  for (int j = 0; j < h; ++j) {
    a[j] = v[j] + v[j + h];
    b[j] = tw64(v[j] - v[j + h], j, m);
  }
  const SVec e = cdif64(a), o = cdif64(b);
  for (int k = 0; k < h; ++k) {
    y[2 * k] = e[k];
    y[2 * k + 1] = o[k];
  }
  return y;
}
SVec rdif64(const SVec &x) {
  const int n = static_cast<int>(x.size());
  if (n == 2) return {x[0] + x[1], x[0] - x[1]};
  const int h = n / 2, q = n / 4;
  SVec a(h), d(h), y(n);
  for (int j = 0; j < h; ++j) {
    a[j] = x[j] + x[j + h];
    d[j] = x[j] - x[j + h];
  }
  const SVec ev = rdif64(a);
  for (int k = 0; k < h; ++k) y[2 * k] = ev[k];
  SVec z(q);
  for (int j = 0; j < q; ++j) z[j] = tw64(SP{d[j].a, d[j + q].a, d[j].za, d[j + q].za}, j, n);
  const SVec od = cdif64(z);
  for (int k = 0; k < q; ++k) y[4 * k + 1] = od[k];
  return y;
}
Vec len64(const Vec &x) {
  SVec w(64);
  for (int j = 0; j < 64; ++j) w[j] = lift(x[j]);
  return finish(rdif64(w), [](int k) {
    while (k % 2 == 0) k /= 2;
    return k % 4 == 1;
  });
}

// 51 = 3 x 17, Good's map on both sides (x at (17 j1 + 3 j2) mod 51, X at
// (17 k1 + 3 k2) mod 51). Each row z_0..z_16 by Rader's form with generator
// 3: a_q = z_{3^q}, u_q = a_q + a_{q+8}, v_q = a_q - a_{q+8}; the transform
// F[k] = sum a_q W^{qk}, W = cos(pi/8) + J sin(pi/8), for k = 0..8 by radix-2
// decimation in frequency (J-complex values as pairs (re, im) of vectors);
// products with the kernel transforms Kc, Ks (113-bit, rounded); the inverse
// with U_m, U_{m+4} = A_m +- B_m and the sine parts from G = Q_k + conj Q_{8-k}
// (even m, two products by sqrt(1/2)) and W = Q_k - conj Q_{8-k} (odd m, from
// the four products of W_1 by cos/sin(pi/8) and of W_3 likewise).
struct JZ {
  Z re, im;
};
JZ jmul51(double kr, double ki, const JZ &f) { return {kr * f.re - ki * f.im, kr * f.im + ki * f.re}; }
struct Row51 {
  Z z0;
  Z u[8], v[8];
};
Row51 row51(const Z *z) {
  int rho[16];
  for (int q = 0, r = 1; q < 16; ++q, r = r * 3 % 17) rho[q] = r;
  const double c8 = cturn(1, 16), s8 = sturn(1, 16);
  struct Kern {
    double c[8][2], s[8][2];
  };
  static const Kern kern = [] {
    Kern t{};
    for (int k = 0; k < 8; ++k) {
      Q cr = 0, ci = 0, sr = 0, si = 0;
      for (int r = 0, g = 1; r < 16; ++r, g = g * 3 % 17) {
        const Q c = qcos_turn(3 * g, 17), s = qsin_turn(3 * g, 17);
        const Q wr = qcos_turn(-r * k, 16), wi = qsin_turn(-r * k, 16);
        cr += c * wr;
        ci += c * wi;
        sr += s * wr;
        si += s * wi;
      }
      t.c[k][0] = static_cast<double>(cr / 8);
      t.c[k][1] = static_cast<double>(ci / 8);
      t.s[k][0] = static_cast<double>(sr / 8);
      t.s[k][1] = static_cast<double>(si / 8);
    }
    return t;
  }();
  const auto &kc = kern.c, &ks = kern.s;
  Z a[16], u[8], v[8], e[4], dl[4];
  for (int q = 0; q < 16; ++q) a[q] = z[rho[q]];
  for (int q = 0; q < 8; ++q) {
    u[q] = a[q] + a[q + 8];
    v[q] = a[q] - a[q + 8];
  }
  for (int q = 0; q < 4; ++q) {
    e[q] = u[q] + u[q + 4];
    dl[q] = u[q] - u[q + 4];
  }
  const Z h1 = kR * dl[1], h3 = kR * dl[3];
  const Z e02 = e[0] + e[2], e13 = e[1] + e[3];
  const Z F0 = e02 + e13, F8 = e02 - e13;
  JZ F[8];
  F[4] = {e[0] - e[2], e[1] - e[3]};
  F[2] = {(dl[0] + h1) - h3, (dl[2] + h1) + h3};
  F[6] = {(dl[0] - h1) + h3, (h1 - dl[2]) + h3};
  const Z g2 = kR * v[2], g6 = kR * v[6], g3 = kR * v[3], g7 = kR * v[7];
  const JZ E{(v[0] + g2) - g6, (v[4] + g2) + g6}, E2{(v[0] - g2) + g6, (g2 - v[4]) + g6};
  const JZ O{(v[1] + g3) - g7, (v[5] + g3) + g7}, O2{(v[1] - g3) + g7, (g3 - v[5]) + g7};
  const JZ R{c8 * O.re - s8 * O.im, s8 * O.re + c8 * O.im};
  const JZ R3{s8 * O2.re - c8 * O2.im, c8 * O2.re + s8 * O2.im};
  F[1] = {E.re + R.re, E.im + R.im};
  F[7] = {E.re - R.re, R.im - E.im};
  F[3] = {E2.re + R3.re, E2.im + R3.im};
  F[5] = {E2.re - R3.re, R3.im - E2.im};
  const Z D = z[0] - (1.0 / 16) * F0;
  const Z N = static_cast<double>(sqrtl(17.0L) / 16) * F8;
  JZ P[8], Qk[8];
  for (int k : {2, 4, 6}) P[k] = jmul51(kc[k][0], kc[k][1], F[k]);
  for (int k : {1, 3, 5, 7}) Qk[k] = jmul51(ks[k][0], ks[k][1], F[k]);
  const Z dmn = D - N, dpn = D + N;
  const Z A[4] = {dmn + P[4].re, dpn - P[4].im, dmn - P[4].re, dpn + P[4].im};
  const Z B[4] = {P[2].re + P[6].re, kR * ((P[2].re - P[2].im) - (P[6].re + P[6].im)), P[6].im - P[2].im,
                  kR * ((P[6].re - P[6].im) - (P[2].re + P[2].im))};
  Row51 o;
  o.z0 = z[0] + F0;
  for (int m = 0; m < 4; ++m) {
    o.u[m] = A[m] + B[m];
    o.u[m + 4] = A[m] - B[m];
  }
  const JZ G1{Qk[1].re + Qk[7].re, Qk[1].im - Qk[7].im}, G3{Qk[3].re + Qk[5].re, Qk[3].im - Qk[5].im};
  const JZ W1{Qk[1].re - Qk[7].re, Qk[1].im + Qk[7].im}, W3{Qk[3].re - Qk[5].re, Qk[3].im + Qk[5].im};
  const Z p1 = c8 * W1.re, p2 = s8 * W1.im, p3 = s8 * W1.re, p4 = c8 * W1.im;
  const Z q1 = c8 * W3.re, q2 = s8 * W3.im, q3 = s8 * W3.re, q4 = c8 * W3.im;
  o.v[0] = G1.re + G3.re;
  o.v[4] = G3.im - G1.im;
  o.v[2] = kR * ((G1.re - G1.im) - (G3.re + G3.im));
  o.v[6] = kR * ((G3.re - G3.im) - (G1.re + G1.im));
  o.v[1] = (p1 - p2) + (q3 - q4);
  o.v[3] = (p3 - p4) + (q2 - q1);
  o.v[5] = (q1 + q2) - (p3 + p4);
  o.v[7] = -((p1 + p2) + (q3 + q4));
  return o;
}
Vec len51(const Vec &x) {
  Row51 r[3];
  for (int j1 = 0; j1 < 3; ++j1) {
    Z z[17];
    for (int j2 = 0; j2 < 17; ++j2) z[j2] = x[(17 * j1 + 3 * j2) % 51];
    r[j1] = row51(z);
  }
  Vec y(51);
  const Z s = r[1].z0 + r[2].z0;
  y[0] = r[0].z0 + s;
  const Z R = r[0].z0 - kHalf * s, T = ti(kH * (r[1].z0 - r[2].z0));
  y[17] = R + T;
  y[34] = R - T;
  for (int m = 0, rho = 1; m < 8; ++m, rho = rho * 3 % 17) {
    Z U[3], V[3];
    for (int j = 0; j < 3; ++j) {
      U[j] = r[j].u[m];
      V[j] = r[j].v[m];
    }
    const Z su = U[1] + U[2], sv = V[1] + V[2];
    pair(y, 3 * rho, U[0] + su, V[0] + sv);
    const Z cu = U[0] - kHalf * su, cv = V[0] - kHalf * sv, hu = kH * (U[1] - U[2]), hv = kH * (V[1] - V[2]);
    pair(y, (17 + 3 * rho) % 51, cu + hv, cv - hu);
    pair(y, (34 + 3 * rho) % 51, cu - hv, cv + hu);
  }
  return y;
}

// 52 = 4 x 13: rows x_{(13 j1 + 4 j2) mod 52}, each by the 13-point module
// (generator 2; four three-point butterflies over the residues of q mod 4;
// the bins 0, 6, 3, 9 from the sums; the pairs E, F, G, H of the c and the
// h (e1 - e2); eight kernel products; the inverse three-point butterflies);
// then the four-point transforms on the parts, output k = (13 k1 + 40 k2).
struct Mod13 {
  Z y0, c[7], q[7];
};
Mod13 module13(const Z *v) {
  static const std::vector<double> kc = [] {
    std::vector<double> g(24);
    for (int k = 0; k < 12; ++k) {
      Q re = 0, im = 0;
      for (int t = 0, p = 1; t < 12; ++t, p = p * 2 % 13) {
        re += qcos_turn(4 * p * 12 + t * k * 13, 156);
        im += qsin_turn(4 * p * 12 + t * k * 13, 156);
      }
      g[2 * k] = static_cast<double>(2 * re / 12);
      g[2 * k + 1] = static_cast<double>(2 * im / 12);
    }
    return g;
  }();
  auto re2 = [](int k) { return kc[2 * k]; };
  auto im2 = [](int k) { return kc[2 * k + 1]; };
  const double k1 = im2(1), k2 = re2(1), k3 = re2(2), k4 = -im2(2), k5 = -re2(4), k6 = -im2(4), k7 = re2(5),
               k8 = im2(5), g1 = re2(3), g2 = -im2(3);
  Z a[12];
  for (int q = 0, p = 1; q < 12; ++q, p = p * 2 % 13) a[q] = v[p];
  Z sr[4], cr[4], dr[4];
  for (int r = 0; r < 4; ++r) {
    const Three t = three(a[(9 * r) % 12], a[(4 + 9 * r) % 12], a[(8 + 9 * r) % 12]);
    sr[r] = t.e;
    cr[r] = t.c;
    dr[r] = t.s;
  }
  const Z s02 = sr[0] + sr[2], s13 = sr[1] + sr[3], T = s02 + s13;
  Mod13 o;
  o.y0 = v[0] + T;
  const Z D = v[0] - (1.0 / 12) * T;
  const Z R = static_cast<double>(sqrtl(13.0L) / 12) * (s02 - s13);
  const Z a02 = sr[0] - sr[2], a31 = sr[3] - sr[1];
  const Z M1 = g1 * a02 + g2 * a31, M2 = g2 * a02 - g1 * a31;
  const Z c02 = cr[0] + cr[2], c13 = cr[1] + cr[3], d02 = dr[0] + dr[2], d13 = dr[1] + dr[3];
  const Z E1 = c02 + c13, E2 = c02 - c13, F1 = d02 + d13, F2 = d13 - d02;
  const Z G1 = (dr[2] - dr[0]) + (cr[3] - cr[1]), G2 = (dr[2] - dr[0]) - (cr[3] - cr[1]);
  const Z H1 = (cr[0] - cr[2]) + (dr[1] - dr[3]), H2 = (cr[0] - cr[2]) - (dr[1] - dr[3]);
  const Z P1 = k1 * G2 - k2 * H1, P2 = k1 * H1 + k2 * G2;
  const Z P3 = k3 * E2 - k4 * F2, P4 = k4 * E2 + k3 * F2;
  const Z P5 = k5 * E1 + k6 * F1, P6 = k5 * F1 - k6 * E1;
  const Z P7 = k7 * H2 + k8 * G1, P8 = k7 * G1 - k8 * H2;
  const Z dpr = D + R, dmr = D - R;
  o.c[4] = dpr + (P3 - P5);
  o.c[1] = (dpr - kHalf * (P3 - P5)) + kH * (P4 + P6);
  o.c[3] = (dpr - kHalf * (P3 - P5)) - kH * (P4 + P6);
  o.c[6] = dmr - (P3 + P5);
  o.c[5] = (dmr + kHalf * (P3 + P5)) + kH * (P6 - P4);
  o.c[2] = (dmr + kHalf * (P3 + P5)) - kH * (P6 - P4);
  o.q[4] = (P2 - P8) - M2;
  o.q[3] = (M2 - kHalf * (P8 - P2)) + kH * (P1 + P7);
  o.q[1] = (M2 - kHalf * (P8 - P2)) - kH * (P1 + P7);
  const Z B = kHalf * (P7 - P1) - kH * (P2 + P8);
  const Z Tp = 0.75 * (P7 - P1) + static_cast<double>(sqrtl(3.0L) / 4) * (P2 + P8);
  o.q[5] = M1 + B;
  o.q[6] = (M1 - kHalf * B) - Tp;
  o.q[2] = (M1 - kHalf * B) + Tp;
  return o;
}
Vec len52(const Vec &x) {
  Mod13 r[4];
  for (int j1 = 0; j1 < 4; ++j1) {
    Z v[13];
    for (int j2 = 0; j2 < 13; ++j2) v[j2] = x[(13 * j1 + 4 * j2) % 52];
    r[j1] = module13(v);
  }
  Vec y(52);
  const Z a = r[0].y0 + r[2].y0, b = r[1].y0 + r[3].y0;
  y[0] = a + b;
  y[26] = a - b;
  pair(y, 13, r[0].y0 - r[2].y0, r[1].y0 - r[3].y0);
  for (int k2 = 1; k2 <= 6; ++k2) {
    const Z C0 = r[0].c[k2], C1 = r[1].c[k2], C2 = r[2].c[k2], C3 = r[3].c[k2];
    const Z Q0 = r[0].q[k2], Q1 = r[1].q[k2], Q2 = r[2].q[k2], Q3 = r[3].q[k2];
    pair(y, (40 * k2) % 52, (C0 + C2) + (C1 + C3), (Q0 + Q2) + (Q1 + Q3));
    pair(y, (26 + 40 * k2) % 52, (C0 + C2) - (C1 + C3), (Q0 + Q2) - (Q1 + Q3));
    pair(y, (13 + 40 * k2) % 52, (C0 - C2) - (Q1 - Q3), (Q0 - Q2) + (C1 - C3));
    pair(y, (39 + 40 * k2) % 52, (C0 - C2) + (Q1 - Q3), (Q0 - Q2) - (C1 - C3));
  }
  return y;
}

// 57 = 3 x 19, Good's map on both sides (x at (19 j1 + 3 j2) mod 57). Each
// row by Rader's form with generator 15: U_a = y_r + y_{-r}, V_a = (-1)^a
// (y_r - y_{-r}), r = 15^a; nine-point transforms 3 x 3 (decimation in time,
// w = cos(4 pi/9) - J sin(4 pi/9)) of U and V; kernel products (for k = 3 the
// J-real part and sqrt(3)/2 times the J-imaginary part); inverse 3 x 3 by
// decimation in frequency: branch 0 unrotated, the cosine branches 1 and 2
// rotated by w and w^5 (results of branch 2 shifted by one place), the sine
// branches by e^{J 2 pi/9} (shifted) and e^{J pi/9} (sign -1); each rotated
// J-imaginary part formed directly with sqrt(3)/2-premultiplied constants.
struct JP {
  Z r, i;
};
std::pair<Z, JP> j3_57(Z e0, Z e1, Z e2) {
  const Z s = e1 + e2;
  return {e0 + s, {e0 - kHalf * s, kH * (e1 - e2)}};
}
std::array<JP, 3> jc3_57(JP w0, JP w1, JP w2) {
  const Z sr = w1.r + w2.r, si = w1.i + w2.i, dr = w1.r - w2.r, di = w1.i - w2.i;
  const Z cr = w0.r - kHalf * sr, ci = w0.i - kHalf * si, hr = kH * dr, hi = kH * di;
  return {JP{w0.r + sr, w0.i + si}, JP{cr - hi, ci + hr}, JP{cr + hi, ci - hr}};
}
struct Nine57 {
  Z f0;
  JP f[8];
};
Nine57 nine57(const Z *u) {
  const double c4 = cturn(2, 9), s4 = sturn(2, 9), c1 = cturn(1, 18), s1 = sturn(1, 18);
  Z T[3];
  JP W[3];
  for (int a2 = 0; a2 < 3; ++a2) {
    const auto t = j3_57(u[a2], u[a2 + 3], u[a2 + 6]);
    T[a2] = t.first;
    W[a2] = t.second;
  }
  const JP w1{c4 * W[1].r + s4 * W[1].i, c4 * W[1].i - s4 * W[1].r};
  const JP w2{s1 * W[2].i - c1 * W[2].r, -(c1 * W[2].i + s1 * W[2].r)};
  Nine57 o;
  const auto t = j3_57(T[0], T[1], T[2]);
  o.f0 = t.first;
  o.f[3] = t.second;
  const auto h = jc3_57(W[0], w1, w2);
  o.f[1] = h[0];
  o.f[4] = h[1];
  o.f[7] = h[2];
  o.f[2] = {h[2].r, -h[2].i};
  return o;
}
// 2 Kc[k] (sine false) or 2 Ks[k] (sine true), J-real and J-imaginary parts.
std::array<double, 2> kern57_eval(bool sine, int k) {
  Q re = 0, im = 0;
  for (int m = 0, r = 1; m < 9; ++m, r = r * 15 % 19) {
    const Q v = sine ? (m % 2 ? 1 : -1) * qsin_turn(3 * r, 19) : qcos_turn(3 * r, 19);
    re += v * qcos_turn(2 * m * k, 9);
    im += v * qsin_turn(2 * m * k, 9);
  }
  return {static_cast<double>(2 * re / 9), static_cast<double>(2 * im / 9)};
}
std::array<double, 2> kern57(bool sine, int k) {
  static const auto t = [] {
    std::array<std::array<double, 2>, 10> v{};
    for (int j = 0; j < 10; ++j) v[j] = kern57_eval(j >= 5, j % 5);
    return v;
  }();
  return t[(sine ? 5 : 0) + k];
}
std::array<double, 2> kern57h_eval(bool sine) {  // sqrt(3)/2 times 2K[3], rounded once
  Q re = 0, im = 0;
  for (int m = 0, r = 1; m < 9; ++m, r = r * 15 % 19) {
    const Q v = sine ? (m % 2 ? 1 : -1) * qsin_turn(3 * r, 19) : qcos_turn(3 * r, 19);
    re += v * qcos_turn(2 * m * 3, 9);
    im += v * qsin_turn(2 * m * 3, 9);
  }
  const Q h = qsin_turn(1, 6);
  return {static_cast<double>(h * 2 * re / 9), static_cast<double>(h * 2 * im / 9)};
}
std::array<double, 2> kern57h(bool sine) {
  static const std::array<double, 2> c = kern57h_eval(false), sn = kern57h_eval(true);
  return sine ? sn : c;
}
std::array<Z, 9> inv57(Z base, const Nine57 &F, bool sine) {
  JP P[5];
  for (int k : {1, 2, 4}) {
    const auto K = kern57(sine, k);
    P[k] = {K[0] * F.f[k].r - K[1] * F.f[k].i, K[0] * F.f[k].i + K[1] * F.f[k].r};
  }
  const auto K3 = kern57(sine, 3), H3 = kern57h(sine);
  const Z p3r = K3[0] * F.f[3].r - K3[1] * F.f[3].i, hp3i = H3[0] * F.f[3].i + H3[1] * F.f[3].r;
  const Z c = base - kHalf * p3r;
  const Z Kb[3] = {base + p3r, c - hp3i, c + hp3i};
  const auto H = jc3_57(P[1], P[4], JP{P[2].r, -P[2].i});
  const Q qh = qsin_turn(1, 6);
  auto rot = [&](const JP &h, int a, int b, int sc, int ss) {  // (cos + J sin)(2 pi a / b), signs
    const double c = sc * cturn(a, b), s = ss * sturn(a, b);
    const double hc = sc * static_cast<double>(qh * qcos_turn(a, b)), hs = ss * static_cast<double>(qh * qsin_turn(a, b));
    return std::pair<Z, Z>{c * h.r - s * h.i, hs * h.r + hc * h.i};
  };
  std::pair<Z, Z> R[3];
  R[0] = {H[0].r, kH * H[0].i};
  int shift[3] = {0, 0, 1}, sign[3] = {1, 1, 1};
  if (!sine) {
    R[1] = rot(H[1], 2, 9, 1, -1);
    R[2] = rot(H[2], 1, 9, 1, -1);
  } else {
    R[1] = rot(H[1], 1, 9, 1, 1);
    R[2] = rot(H[2], 1, 18, 1, 1);
    shift[1] = 1;
    shift[2] = 0;
    sign[2] = -1;
  }
  std::array<Z, 9> out;
  for (int b1 = 0; b1 < 3; ++b1) {
    const Z k0 = sign[b1] > 0 ? Kb[b1] : -Kb[b1];
    const Z cc = k0 - kHalf * R[b1].first;
    const Z o[3] = {k0 + R[b1].first, cc - R[b1].second, cc + R[b1].second};
    for (int m = 0; m < 3; ++m) out[b1 + 3 * ((m + shift[b1]) % 3)] = sign[b1] > 0 ? o[m] : -o[m];
  }
  return out;
}
Vec len57(const Vec &x) {
  Z Y0[3];
  std::array<Z, 9> A[3], B[3];
  for (int j1 = 0; j1 < 3; ++j1) {
    Z y[19];
    for (int j2 = 0; j2 < 19; ++j2) y[j2] = x[(19 * j1 + 3 * j2) % 57];
    Z U[9], V[9];
    for (int a = 0, r = 1; a < 9; ++a, r = r * 15 % 19) {
      U[a] = y[r] + y[19 - r];
      V[a] = a % 2 == 0 ? y[r] - y[19 - r] : y[19 - r] - y[r];
    }
    const Nine57 F = nine57(U), G = nine57(V);
    Y0[j1] = y[0] + F.f0;
    static const Q ks0 = [] {
      Q t = 0;
      for (int m = 0, r = 1; m < 9; ++m, r = r * 15 % 19) t += (m % 2 ? 1 : -1) * qsin_turn(3 * r, 19);
      return t;
    }();
    A[j1] = inv57(y[0] - (1.0 / 18) * F.f0, F, false);
    const auto bs = inv57(static_cast<double>(ks0 / 9) * G.f0, G, true);
    for (int b = 0; b < 9; ++b) B[j1][b] = b % 2 == 0 ? bs[b] : -bs[b];
  }
  Vec y(57);
  const Z s = Y0[1] + Y0[2];
  y[0] = Y0[0] + s;
  const Z R = Y0[0] - kHalf * s, T = ti(kH * (Y0[1] - Y0[2]));
  y[19] = R - T;
  y[38] = R + T;
  for (int b = 0, rho = 1; b < 9; ++b, rho = rho * 15 % 19) {
    const Z sa = A[1][b] + A[2][b], sb = B[1][b] + B[2][b];
    pair(y, 3 * rho % 57, A[0][b] + sa, -(B[0][b] + sb));
    const Z ca = A[0][b] - kHalf * sa, cb = B[0][b] - kHalf * sb;
    const Z ha = kH * (A[1][b] - A[2][b]), hb = kH * (B[1][b] - B[2][b]);
    pair(y, (19 + 3 * rho) % 57, ca + hb, -(cb - ha));
    pair(y, (38 + 3 * rho) % 57, ca - hb, -(cb + ha));
  }
  return y;
}

// ---- end of lengths 62 to 64 and the prime-based lengths of 46 to 61 -------------

using RecipeMap = std::map<int, std::function<Vec(const Vec &)>>;

// ---- lengths 29 and 31 ---------------------------------------------------
void add_recipes_29_31(RecipeMap &) {}
// ---- end of lengths 29 and 31 --------------------------------------------

// ---- lengths 35 and 37 ---------------------------------------------------
void add_recipes_35_37(RecipeMap &) {}
// ---- end of lengths 35 and 37 --------------------------------------------

// ---- lengths 41 and 43 ---------------------------------------------------
void add_recipes_41_43(RecipeMap &) {}
// ---- end of lengths 41 and 43 --------------------------------------------

// ---- lengths 46 and 47 ---------------------------------------------------
void add_recipes_46_47(RecipeMap &) {}
// ---- end of lengths 46 and 47 --------------------------------------------

// ---- lengths 53 and 61 ---------------------------------------------------
void add_recipes_53_61(RecipeMap &) {}
// ---- end of lengths 53 and 61 --------------------------------------------

// ---- lengths 58 and 59 ---------------------------------------------------
// J-complex values R + J Q (J the imaginary unit of the roots, never applied
// to data) as pairs of lane-parallel values.
struct JC58 {
  Z re, im;
};
JC58 jconj58(JC58 a) { return {a.re, -a.im}; }
// (kr + J ki)(R + J Q), four products.
JC58 jmul58(double kr, double ki, JC58 z) { return {kr * z.re - ki * z.im, kr * z.im + ki * z.re}; }

// Seven-point transform of J-real w_0..w_6 with the root cos(2 pi k/7) + sg J
// sin(2 pi k/7), direct symmetric form: total ((w0 + s1) + s2) + s3, cosine
// parts w0 + ((c s1 + c s2) + c s3), sine parts (s d1 + s d2) + s d3.
std::array<JC58, 7> fwd7r58(const Z *w, int k, int sg) {
  Z s[4], d[4];
  for (int b = 1; b <= 3; ++b) {
    s[b] = w[b] + w[7 - b];
    d[b] = w[b] - w[7 - b];
  }
  std::array<JC58, 7> o;
  o[0] = {((w[0] + s[1]) + s[2]) + s[3], {0, 0}};
  for (int f = 1; f <= 3; ++f) {
    const Z c = w[0] + ((cturn(k * f, 7) * s[1] + cturn(2 * k * f, 7) * s[2]) + cturn(3 * k * f, 7) * s[3]);
    const Z q = (sturn(k * f, 7) * d[1] + sturn(2 * k * f, 7) * d[2]) + sturn(3 * k * f, 7) * d[3];
    o[f] = {c, sg > 0 ? q : -q};
    o[7 - f] = {c, sg > 0 ? -q : q};
  }
  return o;
}
// The same transform of J-complex values: x_b r^{bf} + x_{7-b} r^{-bf} with
// r^n = c + sg J s gives (c sR - sg s dQ) + J (c sQ + sg s dR).
std::array<JC58, 7> fwd7c58(const JC58 *x, int k, int sg) {
  Z sr[4], dr[4], si[4], di[4];
  for (int b = 1; b <= 3; ++b) {
    sr[b] = x[b].re + x[7 - b].re;
    dr[b] = x[b].re - x[7 - b].re;
    si[b] = x[b].im + x[7 - b].im;
    di[b] = x[b].im - x[7 - b].im;
  }
  std::array<JC58, 7> o;
  o[0] = {((x[0].re + sr[1]) + sr[2]) + sr[3], ((x[0].im + si[1]) + si[2]) + si[3]};
  for (int f = 1; f <= 3; ++f) {
    double c[4], s[4];
    for (int b = 1; b <= 3; ++b) {
      c[b] = cturn(k * b * f, 7);
      s[b] = sturn(k * b * f, 7);
    }
    const Z cr = x[0].re + ((c[1] * sr[1] + c[2] * sr[2]) + c[3] * sr[3]);
    const Z ci = x[0].im + ((c[1] * si[1] + c[2] * si[2]) + c[3] * si[3]);
    const Z sq = (s[1] * di[1] + s[2] * di[2]) + s[3] * di[3];
    const Z sp = (s[1] * dr[1] + s[2] * dr[2]) + s[3] * dr[3];
    if (sg > 0) {
      o[f] = {cr - sq, ci + sp};
      o[7 - f] = {cr + sq, ci - sp};
    } else {
      o[f] = {cr + sq, ci - sp};
      o[7 - f] = {cr - sq, ci + sp};
    }
  }
  return o;
}
// J-real results of a J-conjugate-symmetric input: out(r) = e_r h0 +
// sum_j Re_J(H_j (cos(2 pi a_j r/28) - J sin(2 pi a_j r/28))), r = 0..6, the
// terms in the given order; e_r = (-1)^r when alt. The a_j are all 0 or all
// 2 mod 4, so that the output 7 - r reuses the products of the output r.
std::array<Z, 7> inv7r58(Z h0, const JC58 *H, const int *a, bool alt) {
  std::array<Z, 7> o;
  o[0] = ((h0 + H[0].re) + H[1].re) + H[2].re;
  const bool two = ((a[0] % 4) + 4) % 4 == 2;
  for (int r = 1; r <= 3; ++r) {
    const Z e = alt && r % 2 ? -h0 : h0;
    const Z c = e + ((cturn(a[0] * r, 28) * H[0].re + cturn(a[1] * r, 28) * H[1].re) + cturn(a[2] * r, 28) * H[2].re);
    const Z s = (sturn(a[0] * r, 28) * H[0].im + sturn(a[1] * r, 28) * H[1].im) + sturn(a[2] * r, 28) * H[2].im;
    o[r] = c + s;
    // cos(pi a/2 - t) = +-cos t, sin(pi a/2 - t) = -+sin t; with two also e flips
    o[7 - r] = two ? s - c : c - s;
  }
  return o;
}

// 58 = 2 x 29, Good's map on both sides (x at (29 j1 + 2 j2) mod 58, X at
// (29 k1 + 2 k2) mod 58). Each row y_0..y_28 by Rader's form with generator 2:
// a_q = y_{2^q}, U_a = a_a + a_{a+14}, V_a = a_a - a_{a+14}; the transform
// F[f] = sum_q a_q xi^{qf}, xi = cos(2 pi/28) - J sin(2 pi/28), by Good-Thomas
// 4 x 7 (q = 21 q1 + 8 q2): the sums U_e + U_o and differences U_e - U_o of
// the two indices = q2 (mod 7) (bins f = 0, 2 mod 4) and the J-complex
// z = (a_q - a_{q+14}) + J (a_{q+21} - a_{q+7}) (bins f = 1 mod 4), each
// through a seven-point transform with the root xi^8; products with 2 Kc[f] and
// 2 Ks[f]; cosine parts A_r = T0(r) + (-1)^r T2(r) from the bins 0 and 2 mod 4
// (with base = y_0 - F[0]/28 and Kc[14] F[14]); sine parts from
// S_f = Q_f + conj Q_{14-f} (even r) and D_f = Q_f - conj Q_{14-f} turned by
// xi^f (odd r), with Re Q_7 and Im Q_7; then the 2-point transforms.
struct Kern58 {
  double re[14], im[14], c14;
};
const Kern58 &kern58() {
  static const Kern58 k = [] {
    Kern58 t{};
    for (int f = 1; f < 14; ++f) {
      Q sr = 0, si = 0;
      for (int m = 0, r = 1; m < 28; ++m, r = r * 2 % 29) {
        const Q b = f % 2 == 0 ? qcos_turn(2 * r, 29) : -qsin_turn(2 * r, 29);  // C(m) or S(m)
        sr += b * qcos_turn(static_cast<int64_t>(m) * f, 28);
        si += b * qsin_turn(static_cast<int64_t>(m) * f, 28);
      }
      t.re[f] = static_cast<double>(sr / 14);
      t.im[f] = static_cast<double>(si / 14);
    }
    Q s = 0;
    for (int m = 0, r = 1; m < 28; ++m, r = r * 2 % 29) s += (m % 2 ? -1 : 1) * qcos_turn(2 * r, 29);
    t.c14 = static_cast<double>(s / 28);
    return t;
  }();
  return k;
}
struct Row58 {
  Z y0, A[14], B[14];
};
Row58 row58(const Z *y) {
  const Kern58 &K = kern58();
  Z a[28], U[14], V[14];
  for (int q = 0, r = 1; q < 28; ++q, r = r * 2 % 29) a[q] = y[r];
  for (int i = 0; i < 14; ++i) {
    U[i] = a[i] + a[i + 14];
    V[i] = a[i] - a[i + 14];
  }
  auto pmv = [&](int q) { return q < 14 ? V[q] : -V[q - 14]; };  // a_q - a_{q+14}
  Z sm[7], df[7];
  JC58 zc[7];
  for (int q2 = 0; q2 < 7; ++q2) {
    const int q = 8 * q2 % 28, e = q % 14, o = (e + 7) % 14;
    sm[q2] = U[e] + U[o];
    df[q2] = U[e] - U[o];
    zc[q2] = {pmv(q), pmv((q + 21) % 28)};
  }
  const auto gs = fwd7r58(sm, 2, -1), gd = fwd7r58(df, 2, -1);
  const auto gc = fwd7c58(zc, 2, -1);
  JC58 F[14];  // bins 1..13; f = (21 f1 + 8 f2) mod 28, bins past 14 by conjugation
  F[8] = gs[1];
  F[4] = gs[4];
  F[12] = gs[5];
  F[2] = gd[2];
  F[10] = gd[3];
  F[6] = gd[6];
  F[1] = gc[1];
  F[5] = gc[5];
  F[9] = gc[2];
  F[13] = gc[6];
  F[3] = jconj58(gc[4]);
  F[7] = jconj58(gc[0]);
  F[11] = jconj58(gc[3]);
  const Z F0 = gs[0].re, F14 = gd[0].re;
  Row58 out;
  out.y0 = y[0] + F0;
  const Z base = y[0] + (-1.0 / 28) * F0, n14 = K.c14 * F14;
  JC58 PQ[14];  // 2 Kc[f] F[f] (even f) and 2 Ks[f] F[f] (odd f)
  for (int f = 1; f < 14; ++f) PQ[f] = jmul58(K.re[f], K.im[f], F[f]);
  const JC58 h0[3] = {PQ[4], PQ[8], PQ[12]}, h2[3] = {PQ[2], PQ[6], PQ[10]};
  const int a0[3] = {4, 8, 12}, a2[3] = {2 - 14, 6 - 14, 10 - 14};
  const auto t0 = inv7r58(base, h0, a0, false), t2 = inv7r58(n14, h2, a2, false);
  for (int r = 0; r < 14; ++r) out.A[r] = r % 2 == 0 ? t0[r % 7] + t2[r % 7] : t0[r % 7] - t2[r % 7];
  JC58 S[3], W[3];
  const int fs[3] = {1, 3, 5}, as[3] = {2, 6, 10};
  for (int j = 0; j < 3; ++j) {
    const int f = fs[j];
    S[j] = {PQ[f].re + PQ[14 - f].re, PQ[f].im - PQ[14 - f].im};
    const JC58 D{PQ[f].re - PQ[14 - f].re, PQ[f].im + PQ[14 - f].im};
    // xi^f = sin(a) - J cos(a), a = (7 - f) pi/14
    const double c = cturn(7 - f, 28), s = sturn(7 - f, 28);
    W[j] = {s * D.re + c * D.im, s * D.im - c * D.re};
  }
  const auto be = inv7r58(PQ[7].re, S, as, true), bo = inv7r58(PQ[7].im, W, as, true);
  for (int r = 0; r < 7; ++r) {
    out.B[2 * r] = be[r];
    out.B[2 * r + 1] = bo[r];
  }
  return out;
}
Vec len58(const Vec &x) {
  Row58 rw[2];
  for (int j1 = 0; j1 < 2; ++j1) {
    Z y[29];
    for (int j2 = 0; j2 < 29; ++j2) y[j2] = x[(29 * j1 + 2 * j2) % 58];
    rw[j1] = row58(y);
  }
  Vec X(58);
  X[0] = rw[0].y0 + rw[1].y0;
  X[29] = rw[0].y0 - rw[1].y0;
  for (int r = 0, rho = 1; r < 14; ++r, rho = rho * 2 % 29) {
    const Z R0 = rw[0].A[r] + rw[1].A[r], I0 = rw[0].B[r] + rw[1].B[r];
    const Z R1 = rw[0].A[r] - rw[1].A[r], I1 = rw[0].B[r] - rw[1].B[r];
    X[2 * rho] = R0 + ti(I0);
    X[58 - 2 * rho] = R0 - ti(I0);
    X[(29 + 2 * rho) % 58] = R1 + ti(I1);
    X[(29 + 58 - 2 * rho) % 58] = R1 - ti(I1);
  }
  return X;
}

// 59: Rader's form with generator 2, x at (-1)^rho (-2)^a in two rows of 29;
// each row by a forward 29-point Rader pass (z_t = u_{2^{t+1}}; a 4 x 7
// transform with the root v = exp(2 pi J/28): first layer t, t + 14, 4-point
// outputs 0, 2 J-real and 1 J-complex (factor (-J)^tau), seven-point transforms
// with the root v^8; products with K_m/14; the second transform with the even
// bins m +- (14 - m) giving the J-real parts and the odd bins, the sums turned
// by v^m, the J-imaginary parts); 2-point butterflies across the rows; outer
// kernel products B/29 forming 2 Re, 2 Im of E and F (F carried as -J F); two
// inverse passes (4-point layer of the J-real parts, seven-point transforms;
// the J-imaginary parts at t, t + 7 joined, turned by v^t, a seven-point
// transform with the root v^4; products with K'_m/14; a 4 x 7 transform with
// J-real results); X_k = P + i Q and X_{59-k} = P - i Q at k = (-2)^a.
struct Kern59 {
  double k[14][2], kp[14][2], k14, kp14, b[58][2], b29;
};
const Kern59 &kern59() {
  static const Kern59 t = [] {
    Kern59 v{};
    for (int m = 1; m <= 14; ++m)
      for (int sh : {1, 0}) {  // K_m (v_29 at 2^{d+1}) and K'_m (at 2^d), v_28^{-dm}
        Q re = 0, im = 0;
        for (int d = 0; d < 28; ++d) {
          const int64_t g = powmod(2, d + sh, 29), num = g * 28 - static_cast<int64_t>(d) * m * 29;
          re += qcos_turn(num, 812);
          im += qsin_turn(num, 812);
        }
        double *o = sh ? v.k[m % 14] : v.kp[m % 14];
        if (m == 14) {
          (sh ? v.k14 : v.kp14) = static_cast<double>(re / 28);
        } else {
          o[0] = static_cast<double>(re / 14);
          o[1] = static_cast<double>(im / 14);
        }
      }
    for (int M = 0; M < 58; ++M) {  // w_59 = exp(-2 pi J/59), v_58^{-dM}
      Q re = 0, im = 0;
      for (int d = 0; d < 58; ++d) {
        const int64_t num = -static_cast<int64_t>(powmod(2, d, 59)) * 58 - static_cast<int64_t>(d) * M * 59;
        re += qcos_turn(num, 59 * 58);
        im += qsin_turn(num, 59 * 58);
      }
      v.b[M][0] = static_cast<double>(re / 29);
      v.b[M][1] = static_cast<double>(im / 29);
      if (M == 29) v.b29 = static_cast<double>(im / 58);
    }
    return v;
  }();
  return t;
}
int crt28(int e1, int e2) { return (21 * e1 + 8 * e2) % 28; }
JC58 mjpow59(JC58 z, int p) {  // (-J)^p z
  switch (((p % 4) + 4) % 4) {
    case 0: return z;
    case 1: return {z.im, -z.re};
    case 2: return {-z.re, -z.im};
    default: return {-z.im, z.re};
  }
}
// J-real parts of sum_j H_j v^{a_j r}, r = 0..6, around h0 (a_j = 0 mod 4):
// C = h0 + sum cos H.re, S = sum sin H.im, out(r) = C - S, out(7 - r) = C + S.
std::array<Z, 7> inv7v59(Z h0, const JC58 *H, const int *a) {
  std::array<Z, 7> o;
  o[0] = ((h0 + H[0].re) + H[1].re) + H[2].re;
  for (int r = 1; r <= 3; ++r) {
    const Z c = h0 + ((cturn(a[0] * r, 28) * H[0].re + cturn(a[1] * r, 28) * H[1].re) + cturn(a[2] * r, 28) * H[2].re);
    const Z s = (sturn(a[0] * r, 28) * H[0].im + sturn(a[1] * r, 28) * H[1].im) + sturn(a[2] * r, 28) * H[2].im;
    o[r] = c - s;
    o[7 - r] = c + s;
  }
  return o;
}
// Bins 0..14 (index 0 and 14 J-real in .re) of the 4 x 7 transforms: the
// seven-point outputs m2 of the 4-point outputs m1 = 0 and 2 go to
// m = 21 m1 + 8 m2 (J-real data: bins past 14 are conjugates of bins below).
void even_bins59(const std::array<JC58, 7> &g0, const std::array<JC58, 7> &g2, JC58 *Zb) {
  for (int m2 = 0; m2 < 7; ++m2) {
    const int m0 = crt28(0, m2), m2b = crt28(2, m2);
    if (m0 <= 14) Zb[m0] = g0[m2];
    if (m2b <= 14) Zb[m2b] = g2[m2];
  }
}
struct Pass59 {
  Z c0;
  JC58 U[14];  // the row's transform at 2^e (forward pass)
};
Pass59 forward59(const Z *u) {
  const Kern59 &K = kern59();
  Z z[28];
  for (int t = 0; t < 28; ++t) z[t] = u[powmod(2, t + 1, 29)];
  Z w0[7], w2[7];
  JC58 x1[7];
  for (int tau = 0; tau < 7; ++tau) {
    const Z e = z[tau] + z[tau + 14], e2 = z[tau + 7] + z[tau + 21];
    const Z f = z[tau] - z[tau + 14], f2 = z[tau + 7] - z[tau + 21];
    w0[tau] = e + e2;
    w2[tau] = tau % 2 == 0 ? e - e2 : -(e - e2);
    x1[tau] = mjpow59({f, f2}, tau);
  }
  JC58 Zb[15];
  even_bins59(fwd7r58(w0, 2, 1), fwd7r58(w2, 2, 1), Zb);
  const auto g1 = fwd7c58(x1, 2, 1);
  for (int m2 = 0; m2 < 7; ++m2) {
    const int m = crt28(1, m2);
    if (m <= 14) {
      Zb[m] = g1[m2];
    } else {
      Zb[28 - m] = jconj58(g1[m2]);
    }
  }
  JC58 Y[15];
  Y[0].re = u[0] - (1.0 / 28) * Zb[0].re;
  Y[14].re = K.k14 * Zb[14].re;
  for (int m = 1; m < 14; ++m) Y[m] = jmul58(K.k[m][0], K.k[m][1], Zb[m]);
  // second transform: T_e, e = 0..13
  JC58 S[7], D[7], T[14];
  for (int m = 1; m <= 6; ++m) {
    S[m] = {Y[m].re + Y[14 - m].re, Y[m].im - Y[14 - m].im};
    D[m] = {Y[m].re - Y[14 - m].re, Y[m].im + Y[14 - m].im};
  }
  const Z hp = Y[0].re + Y[14].re, hm = Y[0].re - Y[14].re;
  // J-real parts, even e from S_m, odd e from D_m (m = 2, 4, 6)
  T[0].re = ((hp + S[2].re) + S[4].re) + S[6].re;
  T[7].re = ((hm - D[2].re) + D[4].re) - D[6].re;  // v^{7m} = (-1)^{m/2}
  for (int e = 2; e <= 6; e += 2) {
    const Z c = hp + ((cturn(2 * e, 28) * S[2].re + cturn(4 * e, 28) * S[4].re) + cturn(6 * e, 28) * S[6].re);
    const Z s = (sturn(2 * e, 28) * S[2].im + sturn(4 * e, 28) * S[4].im) + sturn(6 * e, 28) * S[6].im;
    T[e].re = c - s;
    T[14 - e].re = c + s;
  }
  for (int e = 9; e <= 13; e += 2) {
    const Z c = hm + ((cturn(2 * e, 28) * D[2].re + cturn(4 * e, 28) * D[4].re) + cturn(6 * e, 28) * D[6].re);
    const Z s = (sturn(2 * e, 28) * D[2].im + sturn(4 * e, 28) * D[4].im) + sturn(6 * e, 28) * D[6].im;
    T[e].re = c - s;
    T[14 - e].re = c + s;
  }
  // J-imaginary parts: Im(D v^{em}) for even e, Im(v^m S v^{(e-1)m}) for odd e
  const int a[3] = {2, 6, 10};
  const JC58 di[3] = {{D[1].im, D[1].re}, {D[3].im, D[3].re}, {D[5].im, D[5].re}};
  JC58 sh[3];
  for (int j = 0; j < 3; ++j) {
    const int m = 2 * j + 1;
    const double c = cturn(m, 28), s = sturn(m, 28);  // v^m = c + J s
    const JC58 v{c * S[m].re - s * S[m].im, s * S[m].re + c * S[m].im};
    sh[j] = {v.im, v.re};
  }
  const auto ti_ = inv7r58(Y[7].im, di, a, true), to_ = inv7r58(Y[7].re, sh, a, true);
  for (int r = 0; r < 7; ++r) {
    T[2 * r].im = ti_[r];
    T[2 * r + 1].im = to_[r];
  }
  Pass59 o;
  o.c0 = u[0] + Zb[0].re;
  for (int e = 0; e < 14; ++e) o.U[e] = T[e];
  return o;
}
// Inverse pass on the J-Hermitian sequence with twice the J-real parts al and
// twice the J-imaginary parts be at the positions t = 0..13 (element 2^t), and
// the constant bin c0: the J-real C_a, a = 0..28.
std::array<Z, 29> inverse59(Z c0, const Z *al, const Z *be) {
  const Kern59 &K = kern59();
  Z w0[7], w2[7];
  JC58 X[7];
  for (int tau = 0; tau < 7; ++tau) {
    w0[tau] = al[tau] + al[tau + 7];
    w2[tau] = tau % 2 == 0 ? al[tau] - al[tau + 7] : -(al[tau] - al[tau + 7]);
  }
  X[0] = {be[0], be[7]};
  for (int t = 1; t < 7; ++t) {
    const double c = cturn(t, 28), s = sturn(t, 28);  // v^t (be_t + J be_{t+7})
    X[t] = {c * be[t] - s * be[t + 7], s * be[t] + c * be[t + 7]};
  }
  JC58 Zb[15];
  even_bins59(fwd7r58(w0, 2, 1), fwd7r58(w2, 2, 1), Zb);
  const auto h = fwd7c58(X, 1, 1);
  for (int mu = 0; mu < 7; ++mu) {  // bin 4 mu + 1 = J h_mu; bins past 14: Z_{28-m} = -conj Z_m
    const int m = 4 * mu + 1;
    const JC58 jh{-h[mu].im, h[mu].re};
    if (m <= 14) {
      Zb[m] = jh;
    } else {
      Zb[28 - m] = {-jh.re, jh.im};
    }
  }
  JC58 Y[15];
  Y[0].re = c0 - (1.0 / 28) * Zb[0].re;
  Y[14].re = K.kp14 * Zb[14].re;
  for (int m = 1; m < 14; ++m) Y[m] = jmul58(K.kp[m][0], K.kp[m][1], Zb[m]);
  // second transform: 4-point layer over the groups m = g (mod 7)
  auto bin = [&](int m) { return m <= 13 ? Y[m] : jconj58(Y[28 - m]); };  // twice the bin m
  const Z cp = Y[0].re + Y[14].re, cm = Y[0].re - Y[14].re;
  const Z centre[4] = {cp + Y[7].re, cm - Y[7].im, cp - Y[7].re, cm + Y[7].im};
  JC58 G[4][3];
  for (int g = 1; g <= 3; ++g) {
    const JC58 p = bin(g), p2 = bin(g + 14), q = bin(g + 7), q2 = bin(g + 21);
    const JC58 A{p.re + p2.re, p.im + p2.im}, Cd{p.re - p2.re, p.im - p2.im};
    const JC58 B{q.re + q2.re, q.im + q2.im}, Dd{q.re - q2.re, q.im - q2.im};
    G[0][g - 1] = {A.re + B.re, A.im + B.im};
    G[2][g - 1] = mjpow59({A.re - B.re, A.im - B.im}, 2 * g);
    G[1][g - 1] = mjpow59({Cd.re - Dd.im, Cd.im + Dd.re}, g);
    G[3][g - 1] = mjpow59({Cd.re + Dd.im, Cd.im - Dd.re}, 3 * g);
  }
  std::array<Z, 29> C;
  C[0] = c0 + Zb[0].re;
  const int a8[3] = {8, 16, 24};
  for (int e1 = 0; e1 < 4; ++e1) {
    const auto o = inv7v59(centre[e1], G[e1], a8);
    for (int e2 = 0; e2 < 7; ++e2) C[powmod(2, crt28(e1, e2), 29)] = o[e2];
  }
  return C;
}
Vec len59(const Vec &x) {
  const Kern59 &K = kern59();
  Pass59 p[2];
  for (int rho = 0; rho < 2; ++rho) {
    Z u[29];
    for (int a = 0; a < 29; ++a) {
      const int k = powmod(57, a, 59);  // (-2)^a
      u[a] = x[rho ? 59 - k : k];
    }
    p[rho] = forward59(u);
  }
  const Z ap0 = p[0].c0 + p[1].c0, am0 = p[0].c0 - p[1].c0;
  Vec X(59);
  X[0] = x[0] + ap0;
  const Z e0 = x[0] - (1.0 / 58) * ap0, f0 = K.b29 * am0;  // f0: -J F_0
  Z al[14], be[14], alf[14], bef[14];
  for (int e = 0; e < 14; ++e) {
    const int k = powmod(2, e, 29);
    const JC58 ap{p[0].U[e].re + p[1].U[e].re, p[0].U[e].im + p[1].U[e].im};
    const JC58 am{p[0].U[e].re - p[1].U[e].re, p[0].U[e].im - p[1].U[e].im};
    const JC58 E2 = jmul58(K.b[2 * k % 58][0], K.b[2 * k % 58][1], ap);
    const JC58 F2 = jmul58(K.b[(29 + 2 * k) % 58][0], K.b[(29 + 2 * k) % 58][1], am);
    al[e] = E2.re;
    be[e] = E2.im;
    alf[e] = F2.im;  // -J F = Im F - J Re F
    bef[e] = -F2.re;
  }
  const auto P = inverse59(e0, al, be), Qv = inverse59(f0, alf, bef);
  for (int a = 0; a < 29; ++a) {
    const int k = powmod(57, a, 59);
    X[k] = P[a] + ti(Qv[a]);
    X[59 - k] = P[a] - ti(Qv[a]);
  }
  return X;
}


void add_recipes_58_59(RecipeMap &r) {
  r[58] = len58;
  r[59] = len59;
}
// ---- end of lengths 58 and 59 --------------------------------------------

// ---- lengths 62 ----------------------------------------------------------
void add_recipes_62(RecipeMap &) {}
// ---- end of lengths 62 ---------------------------------------------------

RecipeMap make_recipes() {
  RecipeMap r = {
      {2, len2},         {3, pair_length}, {4, len4},  {5, pair_length}, {6, len6},
      {7, pair_length},  {8, len8},        {9, len9},  {10, len10},      {11, pair_length},
      {12, len12},       {13, len13},      {14, len14}, {15, len15},     {16, len16},
      {18, len18},       {20, len20},      {21, len21}, {22, len22},     {24, len24},
      {25, len25},       {26, len26},      {27, len27}, {28, len28},
      {30, len30},       {33, len33},      {39, len39}, {40, len40},     {42, len42},
      {44, len44},       {32, len32},      {36, len36}, {55, len55},     {56, len56},
      {48, len48},       {45, len45},      {50, len50}, {54, len54},     {60, len60},
      {49, len49},
      // lengths 17 and up in Rader's form
      {17, len17},       {19, len19},      {23, len23},
      {34, len34},       {38, len38},
      // lengths 51, 52, 63 and 64
      {51, len51},       {52, len52},      {63, len63}, {64, len64},
      {57, len57},
  };
  add_recipes_29_31(r);
  add_recipes_35_37(r);
  add_recipes_41_43(r);
  add_recipes_46_47(r);
  add_recipes_53_61(r);
  add_recipes_58_59(r);
  add_recipes_62(r);
  return r;
}

const RecipeMap &recipes() {
  static const RecipeMap r = make_recipes();
  return r;
}

std::vector<double> run(int n, bool backward, const std::vector<double> &x, double s) {
  nuo_dft_descriptor d;
  std::memset(&d, 0, sizeof d);
  d.committed_forward_scale = s;
  d.committed_backward_scale = s;
  std::vector<double> in = x, out(2 * n, kit::canary());
  const nuo_dft_vector_fn f = backward ? nuo_dft_zsmall_table_bwd[n - 2] : nuo_dft_zsmall_table_fwd[n - 2];
  EXPECT_EQ(f(in.data(), out.data(), &d, nullptr), 0);
  return out;
}

class WholeZRecipe : public ::testing::TestWithParam<int> {};

TEST_P(WholeZRecipe, RoutinesComputeTheLengthsOperationOrderBitForBit) {
  const int n = GetParam();
  const auto &rec = recipes().at(n);
  std::vector<std::vector<double>> inputs;
  for (uint32_t seed : {11u, 12u, 13u}) {
    const auto re = kit::random_values(n, seed * 97 + n), im = kit::random_values(n, seed * 89 + 3 * n);
    std::vector<double> x(2 * n);
    for (int j = 0; j < n; ++j) {
      x[2 * j] = static_cast<double>(re[j]);
      x[2 * j + 1] = static_cast<double>(im[j]);
    }
    inputs.push_back(x);
  }
  for (int j = 0; j < n; ++j) {
    std::vector<double> x(2 * n, 0.0);
    x[2 * j] = 1.0;
    inputs.push_back(x);
    x[2 * j] = 0.0;
    x[2 * j + 1] = -1.5;
    inputs.push_back(x);
  }
  const double s = 0.8125;
  for (size_t c = 0; c < inputs.size(); ++c) {
    const auto &x = inputs[c];
    Vec xv(n);
    for (int j = 0; j < n; ++j) xv[j] = {x[2 * j], x[2 * j + 1]};
    const Vec want = rec(xv);
    // the emulation itself is a transform: check it against the direct sum
    for (int k = 0; k < n; ++k) {
      LD re = 0, im = 0;
      for (int j = 0; j < n; ++j) {
        const LD a = -2 * kPi * static_cast<LD>((static_cast<int64_t>(j) * k) % n) / n;
        re += x[2 * j] * cosl(a) - x[2 * j + 1] * sinl(a);
        im += x[2 * j] * sinl(a) + x[2 * j + 1] * cosl(a);
      }
      ASSERT_LE(std::hypot(static_cast<double>(want[k].r - re), static_cast<double>(want[k].i - im)), 1e-14 * n)
          << "emulation of length " << n << " wrong at k=" << k;
    }
    for (bool backward : {false, true}) {
      const auto y = run(n, backward, x, s);
      for (int k = 0; k < n; ++k) {
        const Z w = want[backward ? (n - k) % n : k];
        ASSERT_TRUE(kit::same_bits(y[2 * k], w.r * s) && kit::same_bits(y[2 * k + 1], w.i * s))
            << (backward ? "backward" : "forward") << " case " << c << " k=" << k;
      }
    }
  }
}

std::vector<int> emulated_lengths() {
  std::vector<int> v;
  for (const auto &e : recipes()) v.push_back(e.first);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Lengths, WholeZRecipe, ::testing::ValuesIn(emulated_lengths()),
                         [](const ::testing::TestParamInfo<int> &i) { return "n" + std::to_string(i.param); });

}  // namespace
