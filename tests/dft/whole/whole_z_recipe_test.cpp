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


// Symmetric-pair form of odd length m >= 5 on split values with every sum
// read left to right, as the lengths 45, 49, 50, 55, 56 and 60 write them:
// total ((w0 + s1) + s2) + ..., cosine part k ((w0 + c(k) s1) + c(2k) s2) +
// ..., sine part k (s(k) d1 + s(2k) d2) + ....
SVec sp_pair_ltr(const SVec &w) {
  const int m = static_cast<int>(w.size()), h = (m - 1) / 2;
  SVec sm(h + 1), df(h + 1), y(m);
  for (int j = 1; j <= h; ++j) {
    sm[j] = w[j] + w[m - j];
    df[j] = w[j] - w[m - j];
  }
  SP tot = w[0];
  for (int j = 1; j <= h; ++j) tot = tot + sm[j];
  y[0] = tot;
  for (int k = 1; k <= h; ++k) {
    SP a = w[0], b = sturn(k, m) * df[1];
    for (int j = 1; j <= h; ++j) a = a + cturn(static_cast<int64_t>(j) * k, m) * sm[j];
    for (int j = 2; j <= h; ++j) b = b + sturn(static_cast<int64_t>(j) * k, m) * df[j];
    y[k] = a + mi(b);
    y[m - k] = a - mi(b);
  }
  return y;
}
SVec small_ltr(const SVec &w) { return w.size() % 2 == 1 && w.size() >= 5 ? sp_pair_ltr(w) : sp_small(w); }

Vec len55(const Vec &x) { return pfa(x, 11, 5, small_ltr); }

// The eight-point transform of 56: the products by sqrt(1/2) first,
// g = h v1 - h v3, f = h v1 + h v3.
SVec eight56(const SVec &w) {
  if (w.size() != 8) return small_ltr(w);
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
    seq[0][j2] = (y[0] + t1) + t2;
    seq[1][j2] = (y[0] + c1 * t1) - c2 * t2;
    seq[2][j2] = s1 * u1 + s2 * u2;
    seq[3][j2] = (y[0] - c2 * t1) + c1 * t2;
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
    out[a] = {(P[0] + p[1]) + p[2], (Q[0] + g[1]) + g[2]};
    for (int b = 1; b <= 2; ++b) {
      const double ca = cturn(2 * b, 5), cb = cturn(4 * b, 5), sa = sturn(2 * b, 5), sb = sturn(4 * b, 5);
      // U = P0 + sum_m cos p_m - sum_m sin h_m, the first sum joining the
      // left-to-right chain, the sine sum entering as one value
      const Z uc = (P[0] + ca * p[1]) + cb * p[2], sh = sa * h[1] + sb * h[2];
      const Z vc = (Q[0] + ca * g[1]) + cb * g[2], sq = sa * q[1] + sb * q[2];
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
    o[{1, j2}] = sp_pair_ltr(r1);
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
    f[j1] = sp_pair_ltr(w);
  }
  SVec out(49), tot(7);
  for (int j1 = 0; j1 < 7; ++j1) tot[j1] = f[j1][0];
  const SVec t = sp_pair_ltr(tot);
  for (int k2 = 0; k2 < 7; ++k2) out[7 * k2] = t[k2];
  for (int k1 = 1; k1 <= 3; ++k1) {
    SVec r(7);
    for (int j1 = 0; j1 < 7; ++j1) r[j1] = j1 == 0 ? f[0][k1] : rot(f[j1][k1], cturn(j1 * k1, 49), sturn(j1 * k1, 49));
    const SVec u = sp_pair_ltr(r);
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
// Rader's form of 29 (generator 2, N = 28 = 4 x 7) and 31 (generator 3,
// N = 30 = 3 x 5 x 2). With u_c = x_{g^c}: the multiplicative transform
// U_m = sum_c u_c e^{-2 pi i mc/N} by levels over the residues of the log index
// c (each level runs over one residue, the others fixed, its centre at residue
// 0; the component m has the residues of m), the products V_m = G_m U_m with
// G_m = (1/N) sum_c e^{-2 pi i g^c/p} e^{+2 pi i mc/N} (113-bit sums, each
// product constant rounded once), the inverse by the levels in reverse, and
// y_0 = x_0 + U_0, y_{g^e} = x_0 + z_e with x_0 - U_0/N as the constant
// component. A value that is not a real-coefficient combination of the inputs
// is carried as (a, b) for a - i b; the component pair m, N - m as twice its
// parts (X, Y): V_m = (X - iY)/2 for even m, V_m = -i (X - iY)/2 for odd m, the
// partner taking +iY. Even components give the cosine parts of the outputs,
// odd ones the sine parts; the output pairs y_k, y_{p-k} are formed last.
namespace rader29_31 {

struct AB {
  Z a, b;
};

void gauss(int p, int g, int m, Q &re, Q &im) {
  static std::map<std::array<int, 3>, std::array<Q, 2>> memo;
  auto &v = memo[{p, g, m}];
  if (v[0] == 0 && v[1] == 0) {
    const int64_t N = p - 1;
    for (int c = 0; c < N; ++c) {
      const int64_t num = m * c * p - static_cast<int64_t>(powmod(g, c, p)) * N;
      v[0] += qcos_turn(num, p * N);
      v[1] += qsin_turn(num, p * N);
    }
    v[0] /= N;
    v[1] /= N;
  }
  re = v[0];
  im = v[1];
}

// The L-point transform of the values a_j - i b_j by the symmetric-pair form
// of each part; with h != 0 the parts of b at k >= 1 are multiplied by h
// first (its total is left unscaled).
std::vector<AB> split_form(const Vec &a, const Vec &b, double h = 0) {
  const int L = static_cast<int>(a.size());
  const PairForm fa = pair_form(a), fb = pair_form(b);
  std::vector<AB> out(L);
  out[0] = {fa.y0, fb.y0};
  for (int k = 1; 2 * k < L; ++k) {
    Z cb = fb.c[k], sb = fb.s[k];
    if (h != 0) {
      cb = h * cb;
      sb = h * sb;
    }
    out[k] = {fa.c[k] - sb, fa.s[k] + cb};
    out[L - k] = {fa.c[k] + sb, cb - fa.s[k]};
  }
  return out;
}

// The L-point transform of the centre c and the components (X_j - i Y_j)/2 at
// j, (X_j + i Y_j)/2 at L - j (X[0], Y[0] unused): C_k = c + sum_j cos X_j,
// S_k = sum_j sin Y_j, C_k - S_k at k and C_k + S_k at L - k.
Vec herm_form(Z c, const Vec &X, const Vec &Y) {
  const int h = static_cast<int>(X.size()) - 1, L = 2 * h + 1;
  Vec out(L);
  Z tot = X[1];
  for (int j = 2; j <= h; ++j) tot = tot + X[j];
  out[0] = c + tot;
  for (int k = 1; k <= h; ++k) {
    Z a = cturn(k, L) * X[1], b = sturn(k, L) * Y[1];
    for (int j = 2; j <= h; ++j) {
      a = a + cturn(j * k, L) * X[j];
      b = b + sturn(j * k, L) * Y[j];
    }
    const Z cc = c + a;
    out[k] = cc - b;
    out[L - k] = cc + b;
  }
  return out;
}

// Twice the parts of V_m = G_m (P - iQ) as (X, Y) (see above); kq = sqrt(3)
// where Q lacks the sqrt(3)/2 of its three-point step, else 2.
AB product(int p, int g, int m, const AB &U, bool folded) {
  Q re, im;
  gauss(p, g, m, re, im);
  const Q kq = folded ? qsqrt3() : Q(2);
  const double pr = static_cast<double>(2 * re), pim = static_cast<double>(2 * im);
  const double qr = static_cast<double>(kq * re), qim = static_cast<double>(kq * im);
  const Z a = pr * U.a + qim * U.b, b = qr * U.b - pim * U.a;
  return m % 2 == 0 ? AB{a, b} : AB{b, -a};
}

// (X, Y) of the component m: its own, or the partner's with Y negated.
AB at(const std::map<int, AB> &xy, int N, int m) {
  const auto it = xy.find(m);
  if (it != xy.end()) return it->second;
  const AB v = xy.at(N - m);
  return {v.a, -v.b};
}

// 31: c has the residues (c mod 3, c mod 5, c mod 2). Forward: three-point
// transforms over c mod 3 (the cosets of {1, 5, 25}), their sine parts left
// without sqrt(3)/2; five-point transforms over c mod 5 (the sine parts' parts
// at k >= 1 then take sqrt(3)/2, their totals reach m = 10 and 25 by additions
// and take it in their products); the two-point level over c mod 2 (j and
// 31 - j) last. Inverse on the even and on the odd components: five-point
// transforms over m mod 5, three-point transforms over m mod 3.
Vec len31(const Vec &x) {
  const int p = 31, g = 3, N = 30;
  auto idx = [](int r3, int r5, int r2) {
    int c = 0;
    while (c % 3 != r3 || c % 5 != r5 || c % 2 != r2) ++c;
    return c;
  };
  auto u = [&](int r3, int r5, int r2) { return x[powmod(g, idx(r3, r5, r2), p)]; };
  Vec T[2], C[2], D[2];
  for (int r2 = 0; r2 < 2; ++r2)
    for (int r5 = 0; r5 < 5; ++r5) {
      const Z w0 = u(0, r5, r2), w1 = u(1, r5, r2), w2 = u(2, r5, r2);
      const Z s = w1 + w2;
      T[r2].push_back(w0 + s);
      C[r2].push_back(w0 - kHalf * s);
      D[r2].push_back(w1 - w2);
    }
  std::map<int, AB> F[2];  // by residue pair 5 * q3 + k5
  Z F0[2];
  for (int r2 = 0; r2 < 2; ++r2) {
    const PairForm f = pair_form(T[r2]);
    F0[r2] = f.y0;
    for (int k = 1; k <= 2; ++k) F[r2][k] = {f.c[k], f.s[k]};
    const auto f1 = split_form(C[r2], D[r2], kH);
    for (int k = 0; k < 5; ++k) F[r2][5 + k] = f1[k];
  }
  const Z U0 = F0[0] + F0[1], U15 = F0[0] - F0[1];
  std::map<int, AB> U;
  for (const auto &e : F[0]) {
    const AB f = e.second, h = F[1].at(e.first);
    const int q3 = e.first / 5, k5 = e.first % 5;
    U[idx(q3, k5, 0)] = {f.a + h.a, f.b + h.b};
    U[idx(q3, k5, 1)] = {f.a - h.a, f.b - h.b};
  }
  Vec y(p);
  y[0] = x[0] + U0;
  std::map<int, AB> xy;
  for (const auto &e : U) xy[e.first] = product(p, g, e.first, e.second, e.first % 3 == 1 && e.first % 5 == 0);
  Q re15, im15;
  gauss(p, g, 15, re15, im15);
  const Z centre[2] = {x[0] - (1.0 / 30) * U0, static_cast<double>(-im15) * U15};
  Vec part[2];
  for (int m2 = 0; m2 < 2; ++m2) {
    Vec X0(3), Y0(3), a, b;
    for (int j = 1; j <= 2; ++j) {
      const AB v = at(xy, N, idx(0, j, m2));
      X0[j] = v.a;
      Y0[j] = v.b;
    }
    for (int j = 0; j < 5; ++j) {
      const AB v = at(xy, N, idx(1, j, m2));
      a.push_back(v.a);
      b.push_back(v.b);
    }
    const Vec e0 = herm_form(centre[m2], X0, Y0);
    const auto e1 = split_form(a, b);
    part[m2].resize(N);
    for (int e5 = 0; e5 < 5; ++e5) {
      const Vec r = herm_form(e0[e5], {Z{0, 0}, e1[e5].a}, {Z{0, 0}, e1[e5].b});
      for (int e3 = 0; e3 < 3; ++e3) part[m2][idx(e3, e5, 0)] = r[e3];
    }
  }
  for (int e = 0; e < N; e += 2) pair(y, powmod(g, e, p), part[0][e], part[1][e]);
  return y;
}

// 29: the log index c = 0..27; the pairs {c, c + 14} (j and 29 - j); the
// cosets c mod 7 of {1, 12, 28, 17} (c, c + 7, c + 14, c + 21), in the order of
// the cosets of 2^t, each with its member c = 0 mod 4 first. Forward: the pair
// sums and differences; per coset the sum and the difference of its two pair
// sums (m = 0 and 2 mod 4) and its two pair differences (m = 1 mod 4, as
// d_c - i d_{c+7}); seven-point transforms over the cosets, output k7 of class
// m4 being U_m with m = m4 mod 4, 2m = k7 mod 7. Inverse: seven-point
// transforms, the four-point level, the pairs.
Vec len29(const Vec &x) {
  const int p = 29, g = 2, N = 28;
  Vec s(14), d(14);
  for (int c = 0; c < 14; ++c) {
    const Z a = x[powmod(g, c, p)], b = x[powmod(g, c + 14, p)];
    s[c] = a + b;
    d[c] = a - b;
  }
  auto sum_at = [&](int c) { return s[c % 14]; };
  auto dif_at = [&](int c) { return c < 14 ? d[c] : -d[c - 14]; };
  Vec w0, w2, da, db;
  for (int t = 0; t < 7; ++t) {
    const int c = 8 * t % N, c7 = (c + 7) % N;
    w0.push_back(sum_at(c) + sum_at(c7));
    w2.push_back(sum_at(c) - sum_at(c7));
    da.push_back(dif_at(c));
    db.push_back(dif_at(c7));
  }
  auto comp = [](int m4, int k7) {
    int m = 0;
    while (m % 4 != m4 || 2 * m % 7 != k7) ++m;
    return m;
  };
  const PairForm f0 = pair_form(w0), f2 = pair_form(w2);
  const auto fo = split_form(da, db);
  Vec y(p);
  y[0] = x[0] + f0.y0;
  Q re14, im14;
  gauss(p, g, 14, re14, im14);
  const Z V0 = x[0] - (1.0 / 28) * f0.y0, V14 = static_cast<double>(re14) * f2.y0;
  std::map<int, AB> xy;
  for (int k = 1; k <= 3; ++k) {
    xy[comp(0, k)] = product(p, g, comp(0, k), {f0.c[k], f0.s[k]}, false);
    xy[comp(2, k)] = product(p, g, comp(2, k), {f2.c[k], f2.s[k]}, false);
  }
  for (int k7 = 0; k7 < 7; ++k7) xy[comp(1, k7)] = product(p, g, comp(1, k7), fo[k7], false);
  Vec X0(4), Y0(4), X2(4), Y2(4), a, b;
  for (int k = 1; k <= 3; ++k) {
    const AB v0 = at(xy, N, comp(0, k)), v2 = at(xy, N, comp(2, k));
    X0[k] = v0.a;
    Y0[k] = v0.b;
    X2[k] = v2.a;
    Y2[k] = v2.b;
  }
  for (int k7 = 0; k7 < 7; ++k7) {
    a.push_back(xy.at(comp(1, k7)).a);
    b.push_back(xy.at(comp(1, k7)).b);
  }
  const Vec z0 = herm_form(V0, X0, Y0), z2 = herm_form(V14, X2, Y2);
  const auto zo = split_form(a, b);
  for (int t = 0; t < 7; ++t) {
    pair(y, powmod(g, 8 * t % N, p), z0[t] + z2[t], zo[t].a);
    pair(y, powmod(g, (8 * t + 7) % N, p), z0[t] - z2[t], -zo[t].b);
  }
  return y;
}

}  // namespace rader29_31

void add_recipes_29_31(RecipeMap &r) {
  r[29] = rader29_31::len29;
  r[31] = rader29_31::len31;
}
// ---- end of lengths 29 and 31 --------------------------------------------

// ---- lengths 35 and 37 ---------------------------------------------------
// Gauss sums G_m = (1/N) sum_c w^(g^c) e^(+2 pi i m c/N), N = p - 1, of the
// forward root w = e^(-2 pi i rho/p), each term one combined angle, in
// 113-bit arithmetic.
struct QC {
  Q re, im;
};
std::vector<QC> gauss_sums(int p, int g, int rho) {
  const int N = p - 1;
  std::vector<QC> G(N);
  for (int m = 0; m < N; ++m) {
    Q re = 0, im = 0;
    for (int c = 0, gc = 1; c < N; ++c, gc = gc * g % p) {
      const int64_t a = -static_cast<int64_t>(rho) * gc * N + static_cast<int64_t>(m) * c * p;
      re += qcos_turn(a, static_cast<int64_t>(p) * N);
      im += qsin_turn(a, static_cast<int64_t>(p) * N);
    }
    G[m] = {re / N, im / N};
  }
  return G;
}
double rq(Q v) { return static_cast<double>(v); }

// 35 = 5 x 7, rotated output map k = (7q + 5u) mod 35. The reduced five-point
// transforms of x_{(7t + 5r) mod 35} (root w_5^2: output q is the plain output
// 2q mod 5); the seven-point transforms over r with root w_7^5 (output u is
// the plain output 5u mod 7). q = 0: multiplicative form, generator 3.
struct Seven35 {
  Z y0, E[3], O[3];  // y_{3^e} = E_e + i O_e, y_{-3^e} = E_e - i O_e
};
Seven35 seven35(const Z *z) {
  static const std::vector<QC> G = gauss_sums(7, 3, 5);
  const Q s3 = qsqrt3();
  Seven35 r;
  // three-point transforms over the cosets {1, 2, 4} (centre 1), {6, 5, 3} (centre 6)
  const Z sa = z[2] + z[4], sb = z[5] + z[3];
  const Z T0 = z[1] + sa, F0 = z[1] - kHalf * sa, D0 = z[2] - z[4];
  const Z T1 = z[6] + sb, F1 = z[6] - kHalf * sb, D1 = z[5] - z[3];
  // the symmetric pairs: even components from the sums, odd ones from the differences
  const Z U0 = T0 + T1, U3 = T0 - T1, Fs = F0 + F1, Ds = D0 + D1, Fd = F0 - F1, Dd = D0 - D1;
  r.y0 = z[0] + U0;
  const Z B = z[0] - (1.0 / 6) * U0;
  const Z R = rq(G[3].im) * U3;  // G_3 = i sqrt(7)/6 up to sign
  // components 2, 4: U_2 = Fs + i (sqrt3/2) Ds; components 1, 5: U_1 = Fd - i (sqrt3/2) Dd
  const Z X = rq(2 * G[2].re) * Fs - rq(s3 * G[2].im) * Ds;
  const Z Y = rq(2 * G[2].im) * Fs + rq(s3 * G[2].re) * Ds;
  const Z P = rq(2 * G[1].re) * Fd + rq(s3 * G[1].im) * Dd;
  const Z Qv = rq(2 * G[1].im) * Fd - rq(s3 * G[1].re) * Dd;
  // even part: B + X cos(2 pi e/3) + Y sin(2 pi e/3)
  const Z c = B - kHalf * X, hy = kH * Y;
  r.E[0] = B + X;
  r.E[1] = c + hy;
  r.E[2] = c - hy;
  // odd part: (-1)^e R + Q cos(pi e/3) - P sin(pi e/3)
  const Z co = R - kHalf * Qv, hp = kH * P;
  r.O[0] = R + Qv;
  r.O[1] = -(co + hp);
  r.O[2] = co - hp;
  return r;
}
Vec len35(const Vec &x) {
  Z tot[7];
  SP plain[7][5];
  for (int r = 0; r < 7; ++r) {
    const Five f = five_reduced(x[(5 * r) % 35], x[(7 + 5 * r) % 35], x[(14 + 5 * r) % 35], x[(21 + 5 * r) % 35],
                                x[(28 + 5 * r) % 35]);
    tot[r] = f.y0;
    plain[r][1] = {f.a1, f.b1, false, false};
    plain[r][4] = {f.a1, -f.b1, false, false};
    plain[r][2] = {f.a2, f.b2, false, false};
    plain[r][3] = {f.a2, -f.b2, false, false};
  }
  SVec out(35);
  const Seven35 s = seven35(tot);
  out[0] = lift(s.y0);
  for (int e = 0, g = 1; e < 3; ++e, g = g * 3 % 7) out[5 * g] = {s.E[e], -s.O[e], false, false};
  for (int q = 1; q <= 2; ++q) {
    SVec w(7);
    for (int r = 0; r < 7; ++r) w[r] = plain[r][2 * q % 5];
    const SVec o = sp_pair(w);
    for (int K = 0; K < 7; ++K) out[(7 * q + 5 * (3 * K % 7)) % 35] = o[K];
  }
  // served: q = 1, 2 and the members y_{5 * 3^e} of q = 0 (q = 3k mod 5)
  return finish(out, [](int k) {
    const int q = 3 * (k % 5) % 5;
    return q ? q <= 2 : (3 * (k % 7) % 7) <= 3;
  });
}

// 37: generator 2, u_c = x_{2^c mod 37}; the multiplicative transform of
// length 36 as the prime-factor split 4 x 9 of the log index (c = 9t + 4r,
// component m = 9q + 4u mod 36): symmetric pairs (c, c + 18), the second
// radix-2 step over the cosets of {1, 6, 36, 31}, nine-point transforms over r
// with the root w_9^4 (Cooley-Tukey 3 x 3). Components m and 36 - m travel
// together as split values carrying 2 G_m U_m; the odd ones (q = 1, 3) only
// reach the sine parts of the outputs and are held as i times their values
// (lane-exchanged parts times sign-carrying constants), so no output needs a
// sign mask.
SP sp_of(Z a, Z b) { return {a, b, false, false}; }
// three-point symmetric pairs around w0: total, cosine part, unscaled difference
struct Tri37 {
  SP t, c, d;
};
Tri37 tri37(const SP &w0, const SP &w1, const SP &w2) {
  const SP s = w1 + w2;
  return {w0 + s, w0 - kHalf * s, w1 - w2};
}
// (cos - i sin)(2 pi 4e/9) times a split value
SP tw37(const SP &v, int e) {
  const double c = cturn(4 * e, 9), s = sturn(4 * e, 9);
  return sp_of(c * v.a - s * v.b, s * v.a + c * v.b);
}
// Forward nine-point transform, root w_9^4, classes r0 = 0, 1, 2 (centre w[r0]);
// out[u]. real: only u = 0 (out[0].a), u = 3 as (c, d) unscaled in (a, b), and
// u = 1, 4, 7.
std::array<SP, 9> nine37_fwd(const std::array<SP, 9> &w, bool real) {
  std::array<SP, 9> out;
  SP E[3], Yp[3], Ym[3];
  for (int r0 = 0; r0 < 3; ++r0) {
    const Tri37 t = tri37(w[r0], w[r0 + 3], w[r0 + 6]);
    E[r0] = t.t;
    SP f = t.c, h = kH * t.d;
    if (r0) {  // the cosine and sine parts rotated by w_9^(4 r0)
      const double c = cturn(4 * r0, 9), s = sturn(4 * r0, 9);
      const SP p = c * f - s * h, q = s * f + c * h;
      f = p;
      h = q;
    }
    Yp[r0] = f + mi(h);  // f - i h
    Ym[r0] = f - mi(h);
  }
  const Tri37 e = tri37(E[0], E[1], E[2]);
  out[0] = e.t;
  if (real) {
    out[3] = sp_of(e.c.a, e.d.a);
  } else {
    const SP h = kH * e.d;
    out[3] = e.c + mi(h);
    out[6] = e.c - mi(h);
  }
  for (int qq : {1, -1}) {
    if (real && qq < 0) break;
    const SP *Y = qq > 0 ? Yp : Ym;
    const Tri37 t = tri37(Y[0], Y[1], Y[2]);
    const SP h = kH * t.d;
    out[(qq + 9) % 9] = t.t;
    out[(qq + 3 + 9) % 9] = t.c + mi(h);
    out[(qq + 6 + 9) % 9] = t.c - mi(h);
  }
  return out;
}
// Inverse, cosine parts only: W_r = sum_u V_u w_9^(4ur) with V_{9-u} = conj V_u;
// car[u] = 2 V_u (u = 1, 4, 7) as split values, x3/h3 = X and (sqrt3/2) Y of 2 V_3 = X - i Y.
std::array<Z, 9> nine37_inv_real(Z V0, const SP car[9], Z x3, Z h3) {
  Z T0[3];
  const Z c = V0 - kHalf * x3;
  T0[0] = V0 + x3;
  T0[1] = c - h3;
  T0[2] = c + h3;
  // classes r0 = 0, 1 from the group u = 1 (mod 3): V_1, V_4, V_7
  const Tri37 t = tri37(car[1], car[4], car[7]);
  const SP h = kH * t.d;
  const SP T1[2] = {t.t, t.c + mi(h)};
  // class r0 = 2 from the group u = 2 (mod 3): V_2, V_5, V_8, the conjugates of V_7, V_4, V_1
  auto cj = [](const SP &v) { return sp_of(v.a, -v.b); };
  const Tri37 t2 = tri37(cj(car[7]), cj(car[4]), cj(car[1]));
  const SP T22 = t2.c - mi(kH * t2.d);  // output 2: c + i h d
  std::array<Z, 9> W;
  for (int r0 = 0; r0 < 3; ++r0) {
    Z P, hQ;
    if (r0 == 0) {
      P = T1[0].a;
      hQ = kH * T1[0].b;
    } else {  // rotation by w_9^(4 r0^2), sqrt(3)/2 folded into the sine-part constants
      const SP &v = r0 == 1 ? T1[1] : T22;
      const Q c = qcos_turn(4 * r0 * r0, 9), s = qsin_turn(4 * r0 * r0, 9);
      P = rq(c) * v.a - rq(s) * v.b;
      hQ = rq(s * qsqrt3() / 2) * v.a + rq(c * qsqrt3() / 2) * v.b;
      if (r0 == 2) hQ = -hQ;  // 2 Re(w3^2 (P - i Q)) = -P/2 + h Q for t' = 1
    }
    const Z cc = T0[r0] - kHalf * P;
    W[r0] = T0[r0] + P;
    W[r0 + 3] = cc - hQ;
    W[r0 + 6] = cc + hQ;
  }
  return W;
}
// Inverse, full: W_r = sum_u v_u w_9^(4ur): three-point transforms over the
// groups u = u0 (mod 3), rotations by w_9^(4 u0 r0), three-point transforms over u0.
std::array<SP, 9> nine37_inv(const std::array<SP, 9> &v) {
  SP T[3][3];
  for (int u0 = 0; u0 < 3; ++u0) {
    const Tri37 t = tri37(v[u0], v[u0 + 3], v[u0 + 6]);
    const SP h = kH * t.d;
    T[u0][0] = t.t;
    T[u0][1] = t.c + mi(h);
    T[u0][2] = t.c - mi(h);
  }
  std::array<SP, 9> W;
  for (int r0 = 0; r0 < 3; ++r0) {
    const SP Y1 = r0 ? tw37(T[1][r0], r0) : T[1][r0], Y2 = r0 ? tw37(T[2][r0], 2 * r0) : T[2][r0];
    const Tri37 t = tri37(T[0][r0], Y1, Y2);
    const SP h = kH * t.d;
    W[r0] = t.t;
    W[r0 + 3] = t.c + mi(h);
    W[r0 + 6] = t.c - mi(h);
  }
  return W;
}
Vec len37(const Vec &x) {
  static const std::vector<QC> G = gauss_sums(37, 2, 1);
  const Q s3 = qsqrt3();
  Z u[36], a[18], b[18];
  for (int c = 0, j = 1; c < 36; ++c, j = j * 2 % 37) u[c] = x[j];
  for (int c = 0; c < 18; ++c) {
    a[c] = u[c] + u[c + 18];
    b[c] = u[c] - u[c + 18];
  }
  auto bsig = [&](int c) { return c < 18 ? b[c] : -b[c - 18]; };
  std::array<SP, 9> S, D, K;
  for (int r = 0; r < 9; ++r) {
    const int c0 = 4 * r % 36, c1 = (9 + 4 * r) % 36;
    S[r] = lift(a[c0 % 18] + a[c1 % 18]);
    D[r] = lift(a[c0 % 18] - a[c1 % 18]);
    K[r] = sp_of(bsig(c0), bsig(c1));
  }
  const auto F0 = nine37_fwd(S, true), F2 = nine37_fwd(D, true), F1 = nine37_fwd(K, false);
  Vec y(37);
  y[0] = x[0] + F0[0].a;
  const Z B = x[0] - (1.0 / 36) * F0[0].a;
  const Z V18 = rq(G[18].re) * F2[0].a;
  // 2 G_m (a - i b) = (2 Re G a + 2 Im G b) - i (2 Re G b - 2 Im G a)
  auto mult = [&](int m, const SP &U, bool odd) {
    const double al = rq(2 * G[m].re), be = rq(2 * G[m].im);
    if (!odd) return sp_of(al * U.a + be * U.b, al * U.b - be * U.a);
    return sp_of(ti(al * U.a) + ti(be * U.b), ti(al * U.b) - ti(be * U.a));
  };
  // U_m = c - i (sqrt3/2) d: X = 2 Re G c + sqrt3 Im G d, Y = sqrt3 Re G d - 2 Im G c
  auto folded = [&](int m, const SP &cd, Z &X, Z &hY) {
    X = rq(2 * G[m].re) * cd.a + rq(s3 * G[m].im) * cd.b;
    const Z Yv = rq(s3 * G[m].re) * cd.b - rq(2 * G[m].im) * cd.a;
    hY = kH * Yv;
  };
  SP car0[9], car2[9];
  car0[1] = mult(4, F0[1], false);
  car0[4] = mult(16, F0[4], false);
  car0[7] = mult(28, F0[7], false);
  car2[1] = mult(22, F2[1], false);
  car2[4] = mult(34, F2[4], false);
  car2[7] = mult(10, F2[7], false);
  Z x0, h0, x2, h2;
  folded(12, F0[3], x0, h0);
  folded(30, F2[3], x2, h2);
  std::array<SP, 9> odd;
  for (int v = 0; v < 9; ++v) odd[v] = mult((9 + 4 * v) % 36, F1[v], true);
  const auto W0 = nine37_inv_real(B, car0, x0, h0), W2 = nine37_inv_real(V18, car2, x2, h2);
  const auto W1 = nine37_inv(odd);
  // four-point level and pairs: y_{2^{4r}} = (W0 + W2) - iQ, y_{2^{9+4r}} = (W0 - W2) - iP
  for (int r = 0; r < 9; ++r) {
    const Z E = W0[r] + W2[r], Fm = W0[r] - W2[r];
    const int j = powmod(2, 4 * r, 37), k = powmod(2, 9 + 4 * r, 37);
    y[j] = E - W1[r].b;
    y[37 - j] = E + W1[r].b;
    y[k] = Fm - W1[r].a;
    y[37 - k] = Fm + W1[r].a;
  }
  return y;
}

void add_recipes_35_37(RecipeMap &r) {
  r[35] = len35;
  r[37] = len37;
}
// ---- end of lengths 35 and 37 --------------------------------------------

// ---- lengths 41 and 43 ---------------------------------------------------
namespace rader41_43 {

// Lengths 41 and 43: Rader's form, the cosine part U_k and the sine part V_k
// of each output pair as correlations over a group of indices, evaluated by
// a transform over the group (forward e^{-}, inverse e^{+}), products with
// the transforms of the kernels cos(2 pi t/p) and sin(2 pi t/p), and the
// inverse transform; tau = z_0 - sigma/(p - 1) is the frequency-0 term of
// the cosine part. The kernel transforms are summed directly in 113-bit
// arithmetic. A value W = (a, b) stands for a - i b.
struct W2 {
  Z a, b;
};
W2 operator+(const W2 &x, const W2 &y) { return {x.a + y.a, x.b + y.b}; }
W2 operator-(const W2 &x, const W2 &y) { return {x.a - y.a, x.b - y.b}; }
W2 operator*(double c, const W2 &x) { return {c * x.a, c * x.b}; }
W2 times_i(const W2 &x) { return {x.b, -x.a}; }  // i (a - i b) = b + i a
// (re + i im)(a - i b)
W2 cmul(const W2 &x, double re, double im) { return {re * x.a + im * x.b, re * x.b - im * x.a}; }

// (1/S) sum over the group of trig(2 pi t/p) e^{2 pi i (f1 e1/o1 + f2 e2/o2)},
// t = g1^e1 g2^e2 mod p, S = o1 o2
struct QC {
  Q re, im;
};
QC group_kernel(int p, int g1, int o1, int g2, int o2, int f1, int f2, bool sine) {
  static std::map<std::array<int, 8>, QC> done;
  const std::array<int, 8> key = {p, g1, o1, g2, o2, f1, f2, sine ? 1 : 0};
  const auto it = done.find(key);
  if (it != done.end()) return it->second;
  const int S = o1 * o2;
  QC k{0, 0};
  for (int e1 = 0; e1 < o1; ++e1)
    for (int e2 = 0; e2 < o2; ++e2) {
      const int t = powmod(g1, e1, p) * powmod(g2, e2, p) % p;
      const Q w = sine ? qsin_turn(t, p) : qcos_turn(t, p);
      const int64_t num = static_cast<int64_t>(f1) * e1 * (S / o1) + static_cast<int64_t>(f2) * e2 * (S / o2);
      k.re += w * qcos_turn(num, S);
      k.im += w * qsin_turn(num, S);
    }
  k.re /= S;
  k.im /= S;
  done[key] = k;
  return k;
}
int inverse_mod(int a, int p) { return powmod(a, p - 2, p); }

// Length 41: G = H x K, H the powers of 10 (order 5), K the powers of 27
// (order 8, 27^4 = -1); element (e, m) is 10^e 27^m. Five-point transforms
// along H in the reduced form, eight-point radix-2 transforms along K,
// kernel products (2 x 2 for a conjugate pair), inverse along K and along H.
// Even K-frequencies meet the cosine kernel, odd ones the sine kernel. At
// the H-frequencies f = 1, 2 the sine part multiplies by Ks(f, n)/Ks(f, 1)
// (n = 1 by nothing) and by 2 Ks(f, 1) after its inverse along K.
Vec len41(const Vec &x) {
  const int p = 41;
  Vec y(p);
  auto el = [](int e, int m) { return powmod(10, e, 41) * powmod(27, m, 41) % 41; };
  const double s1c = sturn(1, 5), s2c = sturn(2, 5);
  const double k5 = static_cast<double>(qcos_turn(1, 5) + Q(0.25));  // sqrt(5)/4
  // forward along H
  Z T[8];
  W2 F1[8], F2[8];
  for (int m = 0; m < 8; ++m) {
    const Z c = x[el(0, m)], w1 = x[el(1, m)], w4 = x[el(4, m)], w2 = x[el(2, m)], w3 = x[el(3, m)];
    const Z sa = w1 + w4, sb = w2 + w3, da = w1 - w4, db = w2 - w3, ss = sa + sb;
    const Z a = c - 0.25 * ss, h = k5 * (sa - sb);
    T[m] = c + ss;
    F1[m] = {a + h, s1c * da + s2c * db};
    F2[m] = {a - h, s2c * da - s1c * db};
  }
  // forward along K: the real one on the totals gives n = 0, 4 and n = 1, 2, 3
  Z t0, t4;
  W2 tz[4];
  {
    Z a[4], d[4];
    for (int m = 0; m < 4; ++m) {
      a[m] = T[m] + T[m + 4];
      d[m] = T[m] - T[m + 4];
    }
    const Z b0 = a[0] + a[2], b1 = a[1] + a[3];
    const Z pp = kR * (d[1] - d[3]), qq = kR * (d[1] + d[3]);
    t0 = b0 + b1;
    t4 = b0 - b1;
    tz[2] = {a[0] - a[2], a[1] - a[3]};
    tz[1] = {d[0] + pp, d[2] + qq};
    tz[3] = {d[0] - pp, qq - d[2]};
  }
  auto eight = [](const W2 *v) {
    std::array<W2, 8> out;
    W2 a[4], d[4];
    for (int m = 0; m < 4; ++m) {
      a[m] = v[m] + v[m + 4];
      d[m] = v[m] - v[m + 4];
    }
    const W2 b0 = a[0] + a[2], b1 = a[1] + a[3], g0 = a[0] - a[2], g1 = a[1] - a[3];
    const W2 pp = kR * (d[1] - d[3]), qq = kR * (d[1] + d[3]);
    const W2 A1 = d[0] + pp, B1 = d[2] + qq, A3 = d[0] - pp, B3 = qq - d[2];
    out[0] = b0 + b1;
    out[4] = b0 - b1;
    out[2] = g0 - times_i(g1);
    out[6] = g0 + times_i(g1);
    out[1] = A1 - times_i(B1);
    out[7] = A1 + times_i(B1);
    out[3] = A3 - times_i(B3);
    out[5] = A3 + times_i(B3);
    return out;
  };
  const std::array<W2, 8> Zf[3] = {{}, eight(F1), eight(F2)};
  y[0] = x[0] + t0;
  const Z tau = x[0] - static_cast<double>(Q(1) / 40) * t0;
  auto kern = [](int f, int n) { return group_kernel(41, 10, 5, 27, 8, f, n, n % 2 == 1); };
  auto prod = [&](const W2 &v, int f, int n) {
    const QC k = kern(f, n);
    return cmul(v, static_cast<double>(2 * k.re), static_cast<double>(2 * k.im));
  };
  // cosine part, inverse along K over the even n
  Z RU[4];
  W2 WU[3][4];
  {
    const Z p4 = static_cast<double>(kern(0, 4).re) * t4;
    const W2 p2 = prod(tz[2], 0, 2);
    const Z e0 = tau + p4, e1 = tau - p4;
    RU[0] = e0 + p2.a;
    RU[1] = e1 + p2.b;
    RU[2] = e0 - p2.a;
    RU[3] = e1 - p2.b;
    for (int f = 1; f <= 2; ++f) {
      W2 P[8];
      for (int n : {0, 2, 4, 6}) P[n] = prod(Zf[f][n], f, n);
      const W2 a0 = P[0] + P[4], a1 = P[0] - P[4], o0 = P[2] + P[6], o1 = P[2] - P[6];
      WU[f][0] = a0 + o0;
      WU[f][1] = a1 + times_i(o1);
      WU[f][2] = a0 - o0;
      WU[f][3] = a1 - times_i(o1);
    }
  }
  // sine part, inverse along K over the odd n
  Z RV[4];
  W2 WV[3][4];
  {
    const W2 p1 = prod(tz[1], 0, 1), p3 = prod(tz[3], 0, 3);
    const Z sa = p1.a + p3.a, da = p1.a - p3.a, sb = p1.b + p3.b, db = p1.b - p3.b;
    RV[0] = sa;
    RV[1] = kR * (da + sb);
    RV[2] = db;
    RV[3] = kR * (sb - da);
    for (int f = 1; f <= 2; ++f) {
      const QC D = kern(f, 1);
      const Q dd = D.re * D.re + D.im * D.im;
      W2 P[8];
      P[1] = Zf[f][1];
      for (int n : {3, 5, 7}) {
        const QC k = kern(f, n);  // k / D
        const Q re = (k.re * D.re + k.im * D.im) / dd, im = (k.im * D.re - k.re * D.im) / dd;
        P[n] = cmul(Zf[f][n], static_cast<double>(re), static_cast<double>(im));
      }
      const W2 S1 = P[1] + P[5], S3 = P[3] + P[7], D1 = P[1] - P[5], D3 = P[3] - P[7];
      const W2 u = kR * (D1 - D3), v = times_i(kR * (D1 + D3));
      const W2 w[4] = {S1 + S3, u + v, times_i(S1 - S3), v - u};
      for (int m = 0; m < 4; ++m) WV[f][m] = cmul(w[m], static_cast<double>(2 * D.re), static_cast<double>(2 * D.im));
    }
  }
  // inverse along H: out(e) = R + Re(W_1 w^e) + Re(W_2 w^2e), w = e^{2 pi i/5},
  // in the reduced form; output (e, m) is k = 10^-e 27^-m, paired with 41 - k
  auto five = [&](const Z &R, const W2 &W1, const W2 &W2v, Z out[5]) {
    const Z sx = W1.a + W2v.a, a = R - 0.25 * sx, h = k5 * (W1.a - W2v.a), A1 = a + h, A2 = a - h;
    const Z B1 = s1c * W1.b + s2c * W2v.b, B2 = s2c * W1.b - s1c * W2v.b;
    out[0] = R + sx;
    out[1] = A1 + B1;
    out[4] = A1 - B1;
    out[2] = A2 + B2;
    out[3] = A2 - B2;
  };
  for (int m = 0; m < 4; ++m) {
    Z C[5], V[5];
    five(RU[m], WU[1][m], WU[2][m], C);
    five(RV[m], WV[1][m], WV[2][m], V);
    for (int e = 0; e < 5; ++e) pair(y, inverse_mod(el(e, m), p), C[e], V[e]);
  }
  return y;
}

// Length 43: the pairs s_j = z_j + z_{43-j}, d_j = z_j - z_{43-j} over the
// quadratic residues j = 6^b 4^a (4 of order 7, 6 of order 3); on s and on d
// the seven-point transforms (symmetric-pair form) over a for each b and the
// three-point transforms across b; kernel products; the inverse three-point
// and seven-point transforms. The sine part multiplies its components of
// three-point frequency 0 by no constant: its kernel constants there (one
// per seven-point frequency f) are applied after the inverse three-point
// transform, and its other products carry the kernel divided by them; the
// sqrt(3)/2 of its frequency-0 inverse three-point sits in that product.
Vec len43(const Vec &x) {
  const int p = 43;
  Vec y(p);
  auto el = [](int a, int b) { return powmod(6, b, 43) * powmod(4, a, 43) % 43; };
  struct Fwd {
    Z z00;
    W2 z01, z[4][3];
  };
  auto forward = [](const std::array<Vec, 3> &v) {
    Z T[3];
    W2 F[3][4];
    for (int b = 0; b < 3; ++b) {
      const PairForm pf = pair_form(v[b]);
      T[b] = pf.y0;
      for (int f = 1; f <= 3; ++f) F[b][f] = {pf.c[f], pf.s[f]};
    }
    Fwd r;
    {
      const Z sm = T[1] + T[2], df = T[1] - T[2];
      r.z00 = T[0] + sm;
      r.z01 = {T[0] - kHalf * sm, kH * df};
    }
    for (int f = 1; f <= 3; ++f) {
      const W2 sm = F[1][f] + F[2][f], df = F[1][f] - F[2][f], c = F[0][f] - kHalf * sm;
      const W2 ihd = times_i(kH * df);
      r.z[f][0] = F[0][f] + sm;
      r.z[f][1] = c - ihd;
      r.z[f][2] = c + ihd;
    }
    return r;
  };
  std::array<Vec, 3> sv, dv;
  for (int b = 0; b < 3; ++b) {
    sv[b].resize(7);
    dv[b].resize(7);
    for (int a = 0; a < 7; ++a) {
      sv[b][a] = x[el(a, b)] + x[p - el(a, b)];
      dv[b][a] = x[el(a, b)] - x[p - el(a, b)];
    }
  }
  auto ker = [](int f, int n, bool sine) { return group_kernel(43, 4, 7, 6, 3, f, n, sine); };
  auto inverse3 = [](const W2 &P0, const W2 &P1, const W2 &P2) {
    const W2 sm = P1 + P2, df = P1 - P2, c = P0 - kHalf * sm, ihd = times_i(kH * df);
    return std::array<W2, 3>{P0 + sm, c + ihd, c - ihd};
  };
  // cosine part
  const Fwd s = forward(sv);
  y[0] = x[0] + s.z00;
  const Z tau = x[0] - static_cast<double>(Q(1) / 42) * s.z00;
  Z RU[3];
  std::array<W2, 3> WU[4];
  {
    const QC k = ker(0, 1, false);
    const W2 P = cmul(s.z01, static_cast<double>(2 * k.re), static_cast<double>(2 * k.im));
    const Z g0 = tau - kHalf * P.a, hY = kH * P.b;
    RU[0] = tau + P.a;
    RU[1] = g0 + hY;
    RU[2] = g0 - hY;
    for (int f = 1; f <= 3; ++f) {
      W2 P3[3];
      for (int n = 0; n < 3; ++n) {
        const QC kk = ker(f, n, false);
        P3[n] = cmul(s.z[f][n], static_cast<double>(2 * kk.re), static_cast<double>(2 * kk.im));
      }
      WU[f] = inverse3(P3[0], P3[1], P3[2]);
    }
  }
  // sine part
  const Fwd d = forward(dv);
  Z RV[3];
  std::array<W2, 3> WV[4];
  {
    const Z q00 = static_cast<double>(ker(0, 0, true).re) * d.z00;
    const QC k = ker(0, 1, true);
    const Q h = qsqrt3() / 2;
    const Z X = static_cast<double>(2 * k.re) * d.z01.a + static_cast<double>(2 * k.im) * d.z01.b;
    const Z hY = static_cast<double>(2 * k.re * h) * d.z01.b - static_cast<double>(2 * k.im * h) * d.z01.a;
    const Z g0 = q00 - kHalf * X;
    RV[0] = q00 + X;
    RV[1] = g0 + hY;
    RV[2] = g0 - hY;
    for (int f = 1; f <= 3; ++f) {
      const QC D = ker(f, 0, true);
      const Q dd = D.re * D.re + D.im * D.im;
      W2 P3[3] = {d.z[f][0]};
      for (int n = 1; n < 3; ++n) {
        const QC kk = ker(f, n, true);  // kk / D
        const Q re = (kk.re * D.re + kk.im * D.im) / dd, im = (kk.im * D.re - kk.re * D.im) / dd;
        P3[n] = cmul(d.z[f][n], static_cast<double>(re), static_cast<double>(im));
      }
      const auto w = inverse3(P3[0], P3[1], P3[2]);
      for (int b = 0; b < 3; ++b) WV[f][b] = cmul(w[b], static_cast<double>(2 * D.re), static_cast<double>(2 * D.im));
    }
  }
  // inverse seven-point over a: out(a) = R + sum_f Re(W_f e^{2 pi i f a/7});
  // output (a, b) is k = 4^-a 6^-b, paired with 43 - k
  auto seven = [](const Z &R, const W2 *W, Z out[7]) {
    out[0] = R + ((W[1].a + W[2].a) + W[3].a);
    for (int a = 1; a <= 3; ++a) {
      const Z A = R + ((cturn(a, 7) * W[1].a + cturn(2 * a, 7) * W[2].a) + cturn(3 * a, 7) * W[3].a);
      const Z B = (sturn(a, 7) * W[1].b + sturn(2 * a, 7) * W[2].b) + sturn(3 * a, 7) * W[3].b;
      out[a] = A + B;
      out[7 - a] = A - B;
    }
  };
  for (int b = 0; b < 3; ++b) {
    const W2 wu[4] = {{}, WU[1][b], WU[2][b], WU[3][b]}, wv[4] = {{}, WV[1][b], WV[2][b], WV[3][b]};
    Z C[7], V[7];
    seven(RU[b], wu, C);
    seven(RV[b], wv, V);
    for (int a = 0; a < 7; ++a) pair(y, inverse_mod(el(a, b), p), C[a], V[a]);
  }
  return y;
}

}  // namespace rader41_43

void add_recipes_41_43(RecipeMap &r) {
  r[41] = rader41_43::len41;
  r[43] = rader41_43::len43;
}
// ---- end of lengths 41 and 43 --------------------------------------------

// ---- lengths 46 and 47 ---------------------------------------------------
// Both lengths are built from 23-point transforms in Rader's form with the
// generator 5, whose correlation of length 22 runs through 11-point
// transforms; the inverse 11-point transforms are Rader's form with the
// generator 2 (correlation of length 10 through five-point transforms).
// Values are split values (SP, standing for A - i B) and the bin pairs of a
// correlation travel as their sums and differences, which the kernel
// rotations form with doubled constants. The kernels are the Gauss sums of
// their definitions, summed in 113-bit arithmetic and rounded once.

// (1/N) sum_{t < N} e^{-2 pi i num(t, m) / den}, m = 0..N-1.
struct QC4647 {
  Q re, im;
};
std::vector<QC4647> kernel4647(int N, int64_t den, const std::function<int64_t(int, int)> &num) {
  std::vector<QC4647> k(N);
  for (int m = 0; m < N; ++m) {
    Q re = 0, im = 0;
    for (int t = 0; t < N; ++t) {
      Q c, s;
      qcossin(num(t, m), den, c, s);
      re += c;
      im -= s;
    }
    k[m] = {re / N, im / N};
  }
  return k;
}

// Pair form of a direct transform of odd length m with the root w_m^e
// (w = e^{-2 pi i/m}) over the sequence g as listed: the total
// g_0 + (t_1 + ... + t_h), and per bin k = 1..h the cosine part
// g_0 + sum_b t_b cos(2 pi e b k/m) and the sine part sum_b u_b sin(2 pi e b k/m)
// (t_b, u_b the sum and the difference of g_b and g_{m-b}; sums left to
// right); bin k is C_k - i S_k, bin -k is C_k + i S_k.
struct Direct4647 {
  SP tot;
  SVec c, s;
};
Direct4647 direct4647(const SVec &g, int e) {
  const int m = static_cast<int>(g.size()), h = (m - 1) / 2;
  SVec t(h + 1), u(h + 1);
  for (int b = 1; b <= h; ++b) {
    t[b] = g[b] + g[m - b];
    u[b] = g[b] - g[m - b];
  }
  Direct4647 d{t[1], SVec(h + 1), SVec(h + 1)};
  for (int b = 2; b <= h; ++b) d.tot = d.tot + t[b];
  d.tot = g[0] + d.tot;
  for (int k = 1; k <= h; ++k) {
    SP a = cturn(e * k, m) * t[1], b = sturn(e * k, m) * u[1];
    for (int j = 2; j <= h; ++j) {
      a = a + cturn(static_cast<int64_t>(e) * j * k, m) * t[j];
      b = b + sturn(static_cast<int64_t>(e) * j * k, m) * u[j];
    }
    d.c[k] = g[0] + a;
    d.s[k] = b;
  }
  return d;
}

// The inverse five-point transform out_r = sum_nu v_nu w_5^{-nu r} in direct
// form from v_0 and the pair sums sg[nu] = v_nu + v_-nu and differences
// df[nu] = v_nu - v_-nu: out_r = C_r + i S_r, out_-r = C_r - i S_r.
std::array<SP, 5> inverse5_4647(const SP &v0, const SP sg[3], const SP df[3]) {
  std::array<SP, 5> out;
  out[0] = v0 + (sg[1] + sg[2]);
  for (int r = 1; r <= 2; ++r) {
    const SP C = v0 + (cturn(r, 5) * sg[1] + cturn(2 * r, 5) * sg[2]);
    const SP S = sturn(r, 5) * df[1] + sturn(2 * r, 5) * df[2];
    out[r] = C + pi(S);
    out[5 - r] = C - pi(S);
  }
  return out;
}

// A kernel product on a bin pair: the member named is (C - i S) kap, its
// partner (C + i S) times conj(kap) (same = true) or -conj(kap). Returns the
// sum and the difference of the two products. With kap = a + i b the named
// product is (a C + b S) + i (b C - a S); the rotation uses 2a and 2b.
struct SumDiff {
  SP sum, diff;
};
SumDiff rotate4647(const SP &C, const SP &S, const QC4647 &kap, bool same) {
  const double a = static_cast<double>(2 * kap.re), b = static_cast<double>(2 * kap.im);
  const SP U = a * C + b * S, W = b * C - a * S;
  return same ? SumDiff{U, pi(W)} : SumDiff{pi(W), U};
}
// kap times v for a purely imaginary kap.
SP imag_times4647(const QC4647 &kap, const SP &v) { return pi(static_cast<double>(kap.im) * v); }

// ---- 46 --------------------------------------------------------------------
// Inverse 11-point transform u_t = sum_k Z_k w_11^{-kt} (t = 0..10) by Rader's
// form with the generator 2, from Z_0 and the pair sums sg[k] = Z_k + Z_-k and
// differences df[k] = Z_k - Z_-k (k = 1..5). The transform of the length-10
// sequence T_a = Z_{2^a} comes from the five-point transforms (root w_5) of
// T_a + T_{a+5} (even bins) and (-1)^a (T_a - T_{a+5}) (odd bin m at
// (m + 5)/2); the products with L_{-m}, L_m = (1/10) sum_t w_11^{-2^t} w_10^{mt};
// the inverse five-point transforms of the even and the odd bins; u at 2^-s is
// their sum (odd part with the sign (-1)^s), u at 2^{-s-5} their difference.
std::array<SP, 11> r11_46(const SP &Z0, const SP sg[6], const SP df[6]) {
  static const std::vector<QC4647> L =
      kernel4647(10, 110, [](int t, int m) { return -10LL * powmod(2, t, 11) + 11LL * m * t; });
  auto Lm = [](int m) { return L[((-m) % 10 + 10) % 10]; };  // L_{-m}
  SVec g(5), h(5);
  for (int a = 0; a < 5; ++a) {
    const int k = powmod(2, a, 11);
    g[a] = k <= 5 ? sg[k] : sg[11 - k];                           // T_a + T_{a+5}
    const SP d = k <= 5 ? df[k] : -df[11 - k];                     // T_a - T_{a+5}
    h[a] = a % 2 == 0 ? d : -d;
  }
  const Direct4647 G = direct4647(g, 1), H = direct4647(h, 1);
  // bin 0 with Z_0, bin 5 by L_5 (purely imaginary)
  std::array<SP, 11> u;
  u[0] = Z0 + G.tot;
  const SP P0 = Z0 + static_cast<double>(Lm(0).re) * G.tot;
  const SP P5 = imag_times4647(Lm(5), H.tot);
  // even pairs (2, 8) and (4, 6): five-point bins 1 and 2 of G, products by L_{-2}, L_{-4}
  SP es[3], ed[3], os[3], od[3];
  for (int nu = 1; nu <= 2; ++nu) {
    const SumDiff e = rotate4647(G.c[nu], G.s[nu], Lm(2 * nu), true);
    es[nu] = e.sum;
    ed[nu] = e.diff;
  }
  // odd pairs: bin m = 7 at index 1 of H with partner m = 3 (index -1), bin
  // m = 9 at index 2 with partner m = 1; the inverse five-point transform of
  // the odd bins takes P_{2nu - 5}: nu = 1 is m = 7 (-3), nu = 2 is m = 9 (-1)
  for (int nu = 1; nu <= 2; ++nu) {
    const SumDiff o = rotate4647(H.c[nu], H.s[nu], Lm(5 + 2 * nu), false);
    os[nu] = o.sum;
    od[nu] = o.diff;
  }
  const std::array<SP, 5> Ev = inverse5_4647(P0, es, ed), Od = inverse5_4647(P5, os, od);
  for (int s = 0; s < 5; ++s) {
    const SP o = s % 2 == 0 ? Od[s] : -Od[s];
    const int at = powmod(6, s, 11);  // 2^-1 = 6
    u[at] = Ev[s] + o;
    u[11 - at] = Ev[s] - o;
  }
  return u;
}

// One 23-point block of 46, root w_23^2: Y_0 and the values at every index.
std::array<SP, 23> block46(const SVec &y) {
  static const std::vector<QC4647> K =
      kernel4647(22, 506, [](int t, int m) { return 44LL * powmod(5, t, 23) + 23LL * m * t; });
  auto Km = [](int m) { return K[((-m) % 22 + 22) % 22]; };  // K_{-m}
  SVec s(12), d(12);
  for (int j = 1; j <= 11; ++j) {
    s[j] = y[j] + y[23 - j];
    d[j] = y[j] - y[23 - j];
  }
  const SVec S = {s[1], s[5], s[2], s[10], s[4], s[3], s[8], s[6], s[7], s[11], s[9]};
  const SVec D = {d[1], -d[5], d[2], -d[10], d[4], d[3], d[8], d[6], -d[7], -d[11], d[9]};
  const Direct4647 VS = direct4647(S, 1), VD = direct4647(D, 1);
  std::array<SP, 23> Y;
  Y[0] = y[0] + VS.tot;
  const SP B0 = y[0] + static_cast<double>(Km(0).re) * VS.tot;
  const SP B11 = imag_times4647(Km(11), VD.tot);
  SP es[6], ed[6], os[6], od[6];
  for (int k = 1; k <= 5; ++k) {
    // A_{2k} = bin k of S; Z_k = B_{2k} of the even inverse
    const SumDiff e = rotate4647(VS.c[k], VS.s[k], Km(2 * k), true);
    es[k] = e.sum;
    ed[k] = e.diff;
    // A_{2k-11} = bin k of D'; Z_k = B_{2k-11} of the odd inverse
    const SumDiff o = rotate4647(VD.c[k], VD.s[k], Km(2 * k - 11), false);
    os[k] = o.sum;
    od[k] = o.diff;
  }
  const std::array<SP, 11> E = r11_46(B0, es, ed), O = r11_46(B11, os, od);
  for (int t = 0; t <= 10; ++t) {
    const int at = powmod(14, t, 23);  // 5^-1 = 14
    const SP o = t % 2 == 0 ? O[t] : -O[t];
    Y[at] = E[t] + o;
    Y[23 - at] = E[t] - o;
  }
  return Y;
}

// 46 = 2 x 23, Good's map on both sides: blocks x_{(23 j1 + 2 j2) mod 46},
// 2-point butterflies across the blocks, output k = (23 k1 + 2 k2) mod 46.
Vec len46(const Vec &x) {
  std::array<SP, 23> Y[2];
  for (int j1 = 0; j1 < 2; ++j1) {
    SVec y(23);
    for (int j2 = 0; j2 < 23; ++j2) y[j2] = lift(x[(23 * j1 + 2 * j2) % 46]);
    Y[j1] = block46(y);
  }
  SVec X(46);
  std::vector<bool> named(46, false);
  X[0] = Y[0][0] + Y[1][0];
  X[23] = Y[0][0] - Y[1][0];
  for (int t = 0; t <= 10; ++t) {
    const int k2 = powmod(14, t, 23);
    X[(2 * k2) % 46] = Y[0][k2] + Y[1][k2];
    X[(23 + 2 * k2) % 46] = Y[0][k2] - Y[1][k2];
    named[(2 * k2) % 46] = named[(23 + 2 * k2) % 46] = true;
  }
  return finish(X, [named](int k) { return static_cast<bool>(named[k]); });
}

// ---- 47 --------------------------------------------------------------------
// Inverse 11-point transform e_w = sum_n y_n phi^{nw}, phi = W_11^f, by Rader's
// form with the generator 2: the 10-point transform by the prime-factor map
// a = 5 a1 + 2 a2 (y at (-1)^a1 4^a2), the first layer being the pair sums and
// differences given; five-point transforms with the root W_5^2 of the sums (bins
// T_{2 nu}) and the differences (T_{5 + 2 nu}); products with
// H_n = (1/10) sum_a phi^{2^-a} W_10^{na}; inverse five-point transforms (root
// W_5^-1) of the even and the odd products, e at +-5^r their sum / difference.
std::array<SP, 11> r11_47(const SP &y0, const SP sg[6], const SP df[6], int f) {
  static std::map<int, std::vector<QC4647>> cache;
  if (!cache.count(f))
    cache[f] = kernel4647(10, 110, [f](int a, int n) { return 10LL * f * powmod(6, a, 11) + 11LL * n * a; });
  const std::vector<QC4647> &Hk = cache[f];
  SVec g(5), h(5);
  for (int b = 0; b < 5; ++b) {
    const int k = powmod(4, b, 11);
    g[b] = k <= 5 ? sg[k] : sg[11 - k];
    h[b] = k <= 5 ? df[k] : -df[11 - k];
  }
  const Direct4647 G = direct4647(g, 2), H = direct4647(h, 2);
  std::array<SP, 11> e;
  e[0] = y0 + G.tot;
  const SP P0 = y0 + static_cast<double>(Hk[0].re) * G.tot;
  const SP P5 = imag_times4647(Hk[5], H.tot);
  // the bins 1..4 named: even n = 2, 4 (bins 1, 2 of G), odd n = 3 and 1,
  // bins -1 and -2 of H (T_{5 + 2 nu} with nu = 4, 3)
  SP es[3], ed[3], os[3], od[3];
  for (int nu = 1; nu <= 2; ++nu) {
    const SumDiff ev = rotate4647(G.c[nu], G.s[nu], Hk[2 * nu], true);
    es[nu] = ev.sum;
    ed[nu] = ev.diff;
    const SumDiff o = rotate4647(H.c[nu], -H.s[nu], Hk[(15 - 2 * nu) % 10], false);  // n = 3, 1
    os[nu] = o.sum;
    od[nu] = -o.diff;  // the difference of the members nu and -nu
  }
  const std::array<SP, 5> Ev = inverse5_4647(P0, es, ed), Od = inverse5_4647(P5, os, od);
  for (int r = 0; r < 5; ++r) {
    const int at = powmod(5, r, 11);
    e[at] = Ev[r] + Od[r];
    e[11 - at] = Ev[r] - Od[r];
  }
  return e;
}

// The 23-point transform Z_k = sum_t z_t theta^{kt}, theta = W_23^f23, by
// Rader's form with the generator 5, from z_0 and the first layer
// a_v = z_{2^v} + z_{-2^v}, d_v = z_{2^v} - z_{-2^v}: 11-point transforms with
// the root W_11^2 (bins Y_{2 m2} and Y_{11 + 2 m2}), products with
// G_m = (1/22) sum_j theta^{5^-j} W_22^{mj}, inverse 11-point transforms with
// phi = W_11^f11; Z at 5^{-u}, u = 11 u1 + c w, is e_w + (-1)^u1 o_w.
std::array<SP, 23> r23_47(const SP &z0, const SVec &a, const SVec &d, int f23, int f11, int c) {
  static std::map<int, std::vector<QC4647>> cache;
  if (!cache.count(f23))
    cache[f23] = kernel4647(22, 506, [f23](int j, int m) { return 22LL * f23 * powmod(14, j, 23) + 23LL * m * j; });
  const std::vector<QC4647> &Gk = cache[f23];
  const Direct4647 A = direct4647(a, 2), D = direct4647(d, 2);
  std::array<SP, 23> Z;
  Z[0] = z0 + A.tot;
  const SP y0e = z0 + static_cast<double>(Gk[0].re) * A.tot;
  const SP y0o = imag_times4647(Gk[11], D.tot);
  // the bins m = 1..10 named: even m = 2n (bin n of A, y_n of the even
  // inverse), odd m = 11 - 2n (bin -n of D, y_-n of the odd inverse, whose
  // y_n is the product of bin 11 + 2n)
  SP es[6], ed[6], os[6], od[6];
  for (int n = 1; n <= 5; ++n) {
    const SumDiff ev = rotate4647(A.c[n], A.s[n], Gk[2 * n], true);
    es[n] = ev.sum;
    ed[n] = ev.diff;
    const SumDiff o = rotate4647(D.c[n], -D.s[n], Gk[11 - 2 * n], false);
    os[n] = o.sum;
    od[n] = -o.diff;  // y_n - y_-n with y_n the product of bin 11 + 2n
  }
  const std::array<SP, 11> e = r11_47(y0e, es, ed, f11), o = r11_47(y0o, os, od, f11);
  for (int w = 0; w <= 10; ++w) {
    const int at = powmod(14, (c * w) % 22, 23);  // 5^{-c w}
    Z[at] = e[w] + o[w];
    Z[23 - at] = e[w] - o[w];
  }
  return Z;
}

// 47: Rader's form with the generator 5; the correlation of length 46 by the
// prime-factor map (rows x at (-1)^rho 25^t), two 23-point transforms of the
// rows, butterflies across the rows, the outer kernel
// B_m = (1/46) sum_j w_47^{5^-j} W_46^{mj} (x_0 folded into the constant term),
// two inverse 23-point transforms, X at +-28^tau.
Vec len47(const Vec &x) {
  static const std::vector<QC4647> B =
      kernel4647(46, 2162, [](int j, int m) { return 46LL * powmod(19, j, 47) + 47LL * m * j; });  // 5^-1 = 19
  std::array<SP, 23> U[2];
  for (int rho = 0; rho < 2; ++rho) {
    SVec z(23);
    for (int t = 0; t < 23; ++t) z[t] = lift(x[rho == 0 ? powmod(25, t, 47) : 47 - powmod(25, t, 47)]);
    SVec a(11), d(11);
    for (int v = 0; v < 11; ++v) {
      const int k = powmod(2, v, 23);
      a[v] = z[k] + z[23 - k];
      d[v] = z[k] - z[23 - k];
    }
    U[rho] = r23_47(z[0], a, d, 2, -1, 12);
  }
  SVec X(47);
  X[0] = lift(x[0]) + (U[0][0] + U[1][0]);
  std::array<SP, 23> R[2];
  for (int mu = 0; mu < 2; ++mu) {
    const SP A0 = mu == 0 ? U[0][0] + U[1][0] : U[0][0] - U[1][0];
    const SP p0 = mu == 0 ? lift(x[0]) + static_cast<double>(B[0].re) * A0 : imag_times4647(B[23], A0);
    SVec a(11), d(11);
    for (int v = 0; v < 11; ++v) {
      const int k = powmod(2, v, 23), m = (23 * mu + 2 * k) % 46;
      const SP A = mu == 0 ? U[0][k] + U[1][k] : U[0][k] - U[1][k];
      // A = C - i S at the member named k; B at -k is (-1)^m conj(B at k)
      const SumDiff r = rotate4647(mk(pa(A), {Z{0, 0}, true}), mk(pb(A), {Z{0, 0}, true}), B[m], m % 2 == 0);
      a[v] = r.sum;
      d[v] = r.diff;
    }
    R[mu] = r23_47(p0, a, d, -1, -2, 2);
  }
  std::vector<bool> named(47, false);
  for (int tau = 0; tau < 23; ++tau) {
    const int q = powmod(28, tau, 47);
    X[q] = R[0][tau] + R[1][tau];
    named[q] = true;
  }
  return finish(X, [named](int k) { return static_cast<bool>(named[k]); });
}

void add_recipes_46_47(RecipeMap &r) {
  r[46] = len46;
  r[47] = len47;
}
// ---- end of lengths 46 and 47 --------------------------------------------

// ---- lengths 53 and 61 ---------------------------------------------------
// Length 53, Rader's form with generator 2: the correlation of length 52
// through the 52-point transform 4 x 13 kept as cosine and sine parts, the
// kernel products two bins at a time, and the inverse split by the parity of
// the bin (even bins: two-point butterflies and two inverse 13-point modules;
// odd bins: two 13-point modules with the shift-1 kernel and rotations by
// 52nd roots). Kernels summed in 113-bit arithmetic and rounded once.

// Gamma_r(k) = (1/12) sum_t exp(2 pi i (r 2^t/13 + t k/12)), twice its real
// and imaginary parts.
struct Twice {
  double re, im;
};
Twice twice_gamma13(int r, int k) {
  static const std::vector<Twice> table = [] {
    std::vector<Twice> g(13 * 12);
    for (int rr = 1; rr < 13; ++rr)
      for (int kk = 0; kk < 12; ++kk) {
        Q re = 0, im = 0;
        for (int t = 0; t < 12; ++t) {
          const int64_t a = static_cast<int64_t>(rr) * powmod(2, t, 13) * 12 + static_cast<int64_t>(t) * kk * 13;
          re += qcos_turn(a, 156);
          im += qsin_turn(a, 156);
        }
        g[12 * rr + kk] = {static_cast<double>(2 * re / 12), static_cast<double>(2 * im / 12)};
      }
    return g;
  }();
  return table[12 * r + k];
}

// The 13-point module: Y(0) and the cosine and sine parts C_k, S_k (k = 1..6)
// of the plain 13-point transform for the shift-4 kernel; with another shift
// the same steps leave other bins at these positions.
struct Module13 {
  Z y0, c[7], s[7];
};
Module13 module13_shift(const Z *v, int r) {
  const Twice g1 = twice_gamma13(r, 1), g2 = twice_gamma13(r, 2), g3 = twice_gamma13(r, 3),
              g4 = twice_gamma13(r, 4), g5 = twice_gamma13(r, 5), g6 = twice_gamma13(r, 6);
  const double k1 = g1.im, k2 = g1.re, k3 = g2.re, k4 = -g2.im, k5 = -g4.re, k6 = -g4.im, k7 = g5.re,
               k8 = g5.im, ga1 = g3.re, ga2 = -g3.im, r13 = g6.re / 2;
  Z e[4][3];
  for (int rr = 0; rr < 4; ++rr)
    for (int t = 0; t < 3; ++t) e[rr][t] = v[powmod(2, (4 * t + 9 * rr) % 12, 13)];
  Z s[4], c[4], d[4];
  for (int rr = 0; rr < 4; ++rr) {
    // the pair sum e(1) + e(2) is formed once and serves s and c
    s[rr] = e[rr][0] + (e[rr][1] + e[rr][2]);
    c[rr] = e[rr][0] - kHalf * (e[rr][1] + e[rr][2]);
    d[rr] = kH * (e[rr][1] - e[rr][2]);
  }
  Module13 o;
  const Z T = (s[0] + s[2]) + (s[1] + s[3]);
  o.y0 = v[0] + T;
  const Z D = v[0] - (1.0 / 12) * T;
  const Z R = r13 * ((s[0] + s[2]) - (s[1] + s[3]));
  const Z M1 = ga1 * (s[0] - s[2]) + ga2 * (s[3] - s[1]), M2 = ga2 * (s[0] - s[2]) - ga1 * (s[3] - s[1]);
  const Z E1 = (c[0] + c[2]) + (c[1] + c[3]), E2 = (c[0] + c[2]) - (c[1] + c[3]);
  const Z F1 = (d[0] + d[2]) + (d[1] + d[3]), F2 = (d[1] + d[3]) - (d[0] + d[2]);
  const Z G1 = (d[2] - d[0]) + (c[3] - c[1]), G2 = (d[2] - d[0]) - (c[3] - c[1]);
  const Z H1 = (c[0] - c[2]) + (d[1] - d[3]), H2 = (c[0] - c[2]) - (d[1] - d[3]);
  const Z P1 = k1 * G2 - k2 * H1, P2 = k1 * H1 + k2 * G2, P3 = k3 * E2 - k4 * F2, P4 = k4 * E2 + k3 * F2;
  const Z P5 = k5 * E1 + k6 * F1, P6 = k5 * F1 - k6 * E1, P7 = k7 * H2 + k8 * G1, P8 = k7 * G1 - k8 * H2;
  o.c[4] = (D + R) + (P3 - P5);
  o.c[1] = (D + R) - kHalf * (P3 - P5) + kH * (P4 + P6);
  o.c[3] = (D + R) - kHalf * (P3 - P5) - kH * (P4 + P6);
  o.c[6] = (D - R) - (P3 + P5);
  o.c[5] = (D - R) + kHalf * (P3 + P5) + kH * (P6 - P4);
  o.c[2] = (D - R) + kHalf * (P3 + P5) - kH * (P6 - P4);
  o.s[4] = (P2 - P8) - M2;
  o.s[3] = M2 - kHalf * (P8 - P2) + kH * (P1 + P7);
  o.s[1] = M2 - kHalf * (P8 - P2) - kH * (P1 + P7);
  const Z B = kHalf * (P7 - P1) - kH * (P2 + P8);
  const Z Tq = 0.75 * (P7 - P1) + (kH / 2) * (P2 + P8);
  o.s[5] = M1 + B;
  o.s[6] = M1 - kHalf * B - Tq;
  o.s[2] = M1 - kHalf * B + Tq;
  return o;
}

// o(mu) = D + sum_k (s_k cos(2 pi mu k/13) - dl_k sin(2 pi mu k/13)) by the
// inverse 13-point module with the shift-3 kernel.
std::array<Z, 13> inverse13_53(Z D, const Z *s, const Z *dl) {
  const Twice g1 = twice_gamma13(3, 1), g2 = twice_gamma13(3, 2), g4 = twice_gamma13(3, 4),
              g5 = twice_gamma13(3, 5), g43 = twice_gamma13(4, 3), g6 = twice_gamma13(3, 6);
  const double q1 = g1.im, q2 = g1.re, q3 = -g2.re, q4 = g2.im, q5 = g4.re, q6 = -g4.im, q7 = g5.im, q8 = -g5.re;
  const double ga1 = g43.re, ga2 = -g43.im, r13 = g6.re / 2;
  const Z Ap = s[4] + s[6], Am = s[4] - s[6], Bp = s[2] + s[3], Bm = s[3] - s[2], Cp = s[1] + s[5],
          Cm = s[1] - s[5];
  const Z Ss = Ap + (Cp + Bp);
  std::array<Z, 13> o;
  o[0] = D + Ss;
  const Z Dp = D - (1.0 / 12) * Ss;
  const Z cA = Ap - kHalf * (Cp + Bp), eA = kH * (Bp - Cp);
  const Z R = r13 * (Am + (Cm + Bm)), cB = Am - kHalf * (Cm + Bm), eB = kH * (Bm - Cm);
  const Z x1 = kHalf * dl[1] - kH * dl[5], x2 = -(kH * dl[1]) - kHalf * dl[5];
  const Z x3 = kH * dl[2] + kHalf * dl[3], x4 = -(kHalf * dl[2]) + kH * dl[3];
  const Z y1 = x1 + x3, y2 = x1 - x3, y3 = x2 - x4, y4 = x2 + x4;
  const Z z2 = kH * y2, z3 = kH * y3;
  const Z w1 = dl[4] + y1, w2 = y4 + dl[6], w3 = dl[4] - kHalf * y1, w4 = kHalf * y4 - dl[6];
  const Z f1 = w3 - z3, f2 = w3 + z3, f3 = z2 - w4, f4 = w4 + z2;
  const Z p1 = q1 * w2 + q2 * w1, p2 = q2 * w2 - q1 * w1, p3 = ga1 * f2 - ga2 * f4, p4 = ga2 * f2 + ga1 * f4;
  const Z p5 = q7 * f3 - q8 * f1, p6 = q8 * f3 + q7 * f1, p7 = q3 * cB - q4 * eB, p8 = q4 * cB + q3 * eB;
  const Z p9 = q5 * cA + q6 * eA, p10 = q6 * cA - q5 * eA;
  const Z L1 = (Dp - R) + p3, L2 = (Dp - R) - p3, L3 = (Dp + R) + p4, L4 = (Dp + R) - p4;
  const Z s1 = (p1 + p5) + (p7 + p9), s2 = (p7 + p9) - (p1 + p5), s3 = (p6 - p2) + (p9 - p7),
          s4 = (p9 - p7) - (p6 - p2);
  const Z t1 = (p2 + p6) + (p10 - p8), t2 = (p10 - p8) - (p2 + p6), t3 = (p8 + p10) + (p1 - p5),
          t4 = (p8 + p10) + (p5 - p1);
  o[6] = L1 + s1, o[2] = L1 - kHalf * s1 + kH * t1, o[5] = L1 - kHalf * s1 - kH * t1;
  o[9] = L3 + s3, o[3] = L3 - kHalf * s3 + kH * t3, o[1] = L3 - kHalf * s3 - kH * t3;
  o[7] = L2 + s2, o[8] = L2 - kHalf * s2 - kH * t2, o[11] = L2 - kHalf * s2 + kH * t2;
  o[4] = L4 + s4, o[10] = L4 - kHalf * s4 + kH * t4, o[12] = L4 - kHalf * s4 - kH * t4;
  return o;
}

Vec len53(const Vec &x) {
  // Lambda(k) = (1/52) sum_t exp(2 pi i (2^t/53 - t k/52)), twice its parts
  static const std::vector<Twice> lam = [] {
    std::vector<Twice> l(52);
    for (int k = 0; k < 52; ++k) {
      Q re = 0, im = 0;
      for (int t = 0; t < 52; ++t) {
        const int64_t a = static_cast<int64_t>(powmod(2, t, 53)) * 52 - static_cast<int64_t>(t) * k * 53;
        re += qcos_turn(a, 53 * 52);
        im += qsin_turn(a, 53 * 52);
      }
      l[k] = {static_cast<double>(2 * re / 52), static_cast<double>(2 * im / 52)};
    }
    return l;
  }();
  Z a[52];
  for (int q = 0; q < 52; ++q) a[q] = x[powmod(2, q, 53)];
  // the 52-point transform A of a: rows a_{(13 j1 + 4 j2) mod 52}, the
  // four-point transforms on the parts; (P, Q) stands for A(k) = P - i Q
  Module13 row[4];
  for (int j1 = 0; j1 < 4; ++j1) {
    Z v[13];
    for (int j2 = 0; j2 < 13; ++j2) v[j2] = a[(13 * j1 + 4 * j2) % 52];
    row[j1] = module13_shift(v, 4);
  }
  const Z A0 = (row[0].y0 + row[2].y0) + (row[1].y0 + row[3].y0);
  const Z A26 = (row[0].y0 + row[2].y0) - (row[1].y0 + row[3].y0);
  std::map<int, std::pair<Z, Z>> pq;
  pq[13] = {row[0].y0 - row[2].y0, row[1].y0 - row[3].y0};
  for (int k2 = 1; k2 <= 6; ++k2) {
    Z C[4], S[4];
    for (int j = 0; j < 4; ++j) C[j] = row[j].c[k2], S[j] = row[j].s[k2];
    pq[(40 * k2) % 52] = {(C[0] + C[2]) + (C[1] + C[3]), (S[0] + S[2]) + (S[1] + S[3])};
    pq[(26 + 40 * k2) % 52] = {(C[0] + C[2]) - (C[1] + C[3]), (S[0] + S[2]) - (S[1] + S[3])};
    pq[(13 + 40 * k2) % 52] = {(C[0] - C[2]) - (S[1] - S[3]), (S[0] - S[2]) + (C[1] - C[3])};
    pq[(39 + 40 * k2) % 52] = {(C[0] - C[2]) + (S[1] - S[3]), (S[0] - S[2]) - (C[1] - C[3])};
  }
  // kernel products
  std::map<int, Z> M, N;
  for (const auto &e : pq) {
    const Twice l = lam[e.first];
    M[e.first] = l.re * e.second.first - l.im * e.second.second;
    N[e.first] = l.im * e.second.first + l.re * e.second.second;
  }
  const double r53 = lam[26].re / 2;
  const Z Dplus = x[0] - (1.0 / 52) * A0 + r53 * A26, Dminus = x[0] - (1.0 / 52) * A0 - r53 * A26;
  // even bins
  Z sp[7], sm[7], dp[7], dm[7];
  for (int k2 = 1; k2 <= 6; ++k2) {
    const int e0 = (40 * k2) % 52, e2 = (26 + 40 * k2) % 52;
    sp[k2] = M[e0] + M[e2], sm[k2] = M[e0] - M[e2];
    dp[k2] = -(N[e0] + N[e2]), dm[k2] = -(N[e0] - N[e2]);
  }
  const std::array<Z, 13> op = inverse13_53(Dplus, sp, dp), om = inverse13_53(Dminus, sm, dm);
  // odd bins: k_l = 1 + 4 l
  Z rho[13], nu[13];
  for (int l = 0; l < 13; ++l) {
    const int kl = (1 + 4 * l) % 52;
    const bool rep = M.count(kl) != 0;
    rho[l] = rep ? M[kl] : -M[52 - kl];
    nu[l] = N[rep ? kl : 52 - kl];
  }
  const Module13 mn = module13_shift(nu, 1), mr = module13_shift(rho, 1);
  // positions 4, 1, 3, 6, 5, 2 hold C_1, C_3, C_4, C_5, C_2, C_6; positions
  // 4, 3, 1, 5, 6, 2 hold S_1, S_4, -S_3, -S_2, -S_5, -S_6
  Z Cn[7], Sn[7], Cr[7], Sr[7];
  const int cpos[7] = {0, 4, 5, 1, 3, 6, 2};  // C_mu at position cpos[mu]
  const int spos[7] = {0, 4, 5, 1, 3, 6, 2};  // S_mu at position spos[mu] (up to sign)
  const int ssgn[7] = {0, 1, -1, -1, 1, -1, -1};
  for (int mu = 1; mu <= 6; ++mu) {
    Cn[mu] = mn.c[cpos[mu]], Cr[mu] = mr.c[cpos[mu]];
    Sn[mu] = ssgn[mu] > 0 ? mn.s[spos[mu]] : -mn.s[spos[mu]];
    Sr[mu] = ssgn[mu] > 0 ? mr.s[spos[mu]] : -mr.s[spos[mu]];
  }
  Vec y(53);
  y[0] = x[0] + A0;
  for (int m = 0; m < 26; ++m) {
    const int kappa = powmod(27, m, 53);  // 2^-m mod 53
    const Z o = (m % 2 == 0 ? op : om)[(10 * m) % 13];
    const int mu = m % 13;
    Z O;
    if (mu == 0) {
      O = m == 0 ? mn.y0 : -mr.y0;
    } else {
      const int f = mu <= 6 ? mu : 13 - mu;
      const Z cn = Cn[f], cr = Cr[f], sn = mu <= 6 ? Sn[f] : -Sn[f], sr = mu <= 6 ? Sr[f] : -Sr[f];
      O = cturn(m, 52) * (cn - sr) - sturn(m, 52) * (cr + sn);
    }
    y[kappa] = o - ti(O);
    y[53 - kappa] = o + ti(O);
  }
  return y;
}

// Length 61, Rader's form with generator 2: the 60-point transform of
// a_q = x_{2^q} by the prime factor map 3 x 4 x 5 on cosine and sine parts
// (root exp(-2 pi i/60) whatever the direction), the products by the
// transformed kernel, and the inverse split into the even bins (2 x 15) and
// the odd bins (a radix-2 step with twiddles, then 2 x 15). A pair (P, Q)
// stands for P - i Q at its bin and P + i Q at the negative bin.
struct Five61 {
  Z sum, a1, a2, b1, b2;
};
Five61 five_direct(const Z *y) {
  const double c1 = cturn(1, 5), c2 = cturn(1, 10), s1 = sturn(1, 5), s2 = sturn(2, 5);
  const Z t1 = y[1] + y[4], t2 = y[2] + y[3], u1 = y[1] - y[4], u2 = y[2] - y[3];
  return {y[0] + t1 + t2, y[0] + c1 * t1 - c2 * t2, y[0] - c2 * t1 + c1 * t2, s1 * u1 + s2 * u2, s2 * u1 - s1 * u2};
}

// F(m) = sum_t G_t w15^(t m) for G_{-t} = conj(G_t): g0 = G_0, (p[t], q[t])
// with p - i q = 2 G_t for t = 1..14. t = 5 t3 + 3 t5: three-point
// butterflies along t3 on the cosine and on the sine parts, then per m3 the
// five-point transform along t5 joining the parts; m = (10 m3 + 6 m5) mod 15.
// first: S, R and D of the triple t5 = 0 when its twiddle changes them.
std::array<Z, 15> inverse15_61(Z g0, const Z *p, const Z *q, const Z *first) {
  // the triple t5 = 0: G_5 + G_10 = p_5, (sqrt(3)/2)(sine parts) from q_5
  Z h[3][3][2];  // h[t5][m3] = (cosine part, sine part)
  const Z S0 = first ? first[0] : g0 + p[5], R0 = first ? first[1] : g0 - kHalf * p[5];
  const Z D0 = first ? first[2] : kH * q[5];
  h[0][0][0] = S0, h[0][1][0] = R0 - D0, h[0][2][0] = R0 + D0;
  for (int t5 = 1; t5 <= 2; ++t5) {
    const int t0 = (3 * t5) % 15, t1 = (5 + 3 * t5) % 15, t2 = (10 + 3 * t5) % 15;
    const Three cp = three(p[t0], p[t1], p[t2]), cq = three(q[t0], q[t1], q[t2]);
    h[t5][0][0] = cp.e, h[t5][0][1] = cq.e;
    h[t5][1][0] = cp.c - cq.s, h[t5][1][1] = cp.s + cq.c;
    h[t5][2][0] = cp.c + cq.s, h[t5][2][1] = cq.c - cp.s;
  }
  const double c1 = cturn(1, 5), c2 = cturn(1, 10), s1 = sturn(1, 5), s2 = sturn(2, 5);
  std::array<Z, 15> f;
  for (int m3 = 0; m3 < 3; ++m3) {
    const Z y0 = h[0][m3][0], P1 = h[1][m3][0], Q1 = h[1][m3][1], P2 = h[2][m3][0], Q2 = h[2][m3][1];
    const Z A1 = y0 + c1 * P1 - c2 * P2, A2 = y0 - c2 * P1 + c1 * P2;
    const Z B1 = s1 * Q1 + s2 * Q2, B2 = s2 * Q1 - s1 * Q2;
    f[(10 * m3) % 15] = y0 + P1 + P2;
    f[(10 * m3 + 6) % 15] = A1 - B1, f[(10 * m3 + 24) % 15] = A1 + B1;
    f[(10 * m3 + 12) % 15] = A2 - B2, f[(10 * m3 + 18) % 15] = A2 + B2;
  }
  return f;
}

Vec len61(const Vec &x) {
  // gamma_k, delta_k: (1/30) sum_r h_r (cos, sin)(2 pi r k/60), h_r the
  // cosine (even k) or sine (odd k) of 2 pi 2^r/61
  static const std::vector<Twice> kern = [] {
    std::vector<Twice> g(30);
    for (int k = 1; k < 30; ++k) {
      Q gs = 0, ds = 0;
      for (int r = 0; r < 60; ++r) {
        const Q h = k % 2 == 0 ? qcos_turn(powmod(2, r, 61), 61) : qsin_turn(powmod(2, r, 61), 61);
        gs += h * qcos_turn(static_cast<int64_t>(r) * k, 60);
        ds += h * qsin_turn(static_cast<int64_t>(r) * k, 60);
      }
      g[k] = {static_cast<double>(gs / 30), static_cast<double>(ds / 30)};
    }
    Q b30 = 0;  // the bin-30 multiplier sqrt(61)/60
    for (int r = 0; r < 60; ++r) b30 += (r % 2 ? -1 : 1) * qcos_turn(powmod(2, r, 61), 61);
    g[0] = {static_cast<double>(b30 / 60), 0};
    return g;
  }();
  Z a[60];
  for (int q = 0; q < 60; ++q) a[q] = x[powmod(2, q, 61)];
  // three-point butterflies along q1, element (q1, q2, q3) at 20 q1 + 15 q2 + 12 q3
  Three t3[4][5];
  for (int q2 = 0; q2 < 4; ++q2)
    for (int q3 = 0; q3 < 5; ++q3) {
      const int b = 15 * q2 + 12 * q3;
      t3[q2][q3] = three(a[b % 60], a[(b + 20) % 60], a[(b + 40) % 60]);
    }
  // four-point transforms along q2: two real sequences and five pairs along q3
  Z re00[5], re02[5], pr[5][2][5];  // pr[pair][part][q3]; pairs (0,1) (1,0) (1,2) (1,1) (1,3)
  for (int q3 = 0; q3 < 5; ++q3) {
    const Three *v[4] = {&t3[0][q3], &t3[1][q3], &t3[2][q3], &t3[3][q3]};
    const Z EpS = v[0]->e + v[2]->e, EmS = v[0]->e - v[2]->e, OpS = v[1]->e + v[3]->e, OmS = v[1]->e - v[3]->e;
    const Z EpR = v[0]->c + v[2]->c, EmR = v[0]->c - v[2]->c, OpR = v[1]->c + v[3]->c, OmR = v[1]->c - v[3]->c;
    const Z EpD = v[0]->s + v[2]->s, EmD = v[0]->s - v[2]->s, OpD = v[1]->s + v[3]->s, OmD = v[1]->s - v[3]->s;
    re00[q3] = EpS + OpS, re02[q3] = EpS - OpS;
    pr[0][0][q3] = EmS, pr[0][1][q3] = OmS;
    pr[1][0][q3] = EpR + OpR, pr[1][1][q3] = EpD + OpD;
    pr[2][0][q3] = EpR - OpR, pr[2][1][q3] = EpD - OpD;
    pr[3][0][q3] = EmR - OmD, pr[3][1][q3] = EmD + OmR;
    pr[4][0][q3] = EmR + OmD, pr[4][1][q3] = EmD - OmR;
  }
  // five-point transforms along q3; bin (40 k1 + 45 k2 + 36 k3) mod 60
  Z P[31], Qs[31];
  auto put = [&](int k, Z p, Z q) {
    k = ((k % 60) + 60) % 60;
    if (k <= 30) P[k] = p, Qs[k] = q;
    else P[60 - k] = p, Qs[60 - k] = -q;
  };
  const Five61 f00 = five_direct(re00), f02 = five_direct(re02);
  P[0] = f00.sum, P[30] = f02.sum;
  put(36, f00.a1, f00.b1), put(72, f00.a2, f00.b2);
  put(90 + 36, f02.a1, f02.b1), put(90 + 72, f02.a2, f02.b2);
  const int base[5] = {45, 40, 40 + 90, 40 + 45, 40 + 135};
  for (int j = 0; j < 5; ++j) {
    const Five61 fp = five_direct(pr[j][0]), fq = five_direct(pr[j][1]);
    put(base[j], fp.sum, fq.sum);
    put(base[j] + 36, fp.a1 - fq.b1, fp.b1 + fq.a1), put(base[j] - 36, fp.a1 + fq.b1, fq.a1 - fp.b1);
    put(base[j] + 72, fp.a2 - fq.b2, fp.b2 + fq.a2), put(base[j] - 72, fp.a2 + fq.b2, fq.a2 - fp.b2);
  }
  Vec y(61);
  y[0] = x[0] + P[0];
  // kernel products: Y_k = (U + i V)/2, Y_{60-k} = (U - i V)/2
  Z U[30], V[30];
  for (int k = 1; k < 30; ++k) {
    U[k] = kern[k].re * P[k] + kern[k].im * Qs[k];
    V[k] = kern[k].im * P[k] - kern[k].re * Qs[k];
  }
  const Z Y0 = x[0] - (1.0 / 60) * P[0], Y30 = kern[0].re * P[30];
  // twice Y_k as a pair (p, q): p - i q
  auto yp = [&](int k) { k %= 60; return k < 30 ? std::make_pair(U[k], -V[k]) : std::make_pair(U[60 - k], V[60 - k]); };
  Z Cm[30], Sm[30];
  // even bins: G_t = Y_{4t} +- Y_{4t+30}, C(m) from the branch m mod 2
  for (int br = 0; br < 2; ++br) {
    Z p[15], q[15];
    for (int t = 1; t < 15; ++t) {
      const auto u = yp(4 * t), w = yp(4 * t + 30);
      p[t] = br == 0 ? u.first + w.first : u.first - w.first;
      q[t] = br == 0 ? u.second + w.second : u.second - w.second;
    }
    const auto f = inverse15_61(br == 0 ? Y0 + Y30 : Y0 - Y30, p, q, nullptr);
    for (int m = br; m < 30; m += 2) Cm[m] = f[m % 15];
  }
  // odd bins: W+_k = Y_k + Y_{k+30}, W-_k = (Y_k - Y_{k+30}) w^k, at k = 15 + 2t
  for (int rho = 0; rho < 2; ++rho) {
    Z p[15], q[15];
    for (int t = 1; t < 15; ++t) {
      const int k = (15 + 2 * t) % 30;
      const auto u = yp(k), w = yp(k + 30);
      if (rho == 0) {
        p[t] = u.first + w.first, q[t] = u.second + w.second;
      } else {
        const Z dp = u.first - w.first, dq = u.second - w.second;
        const double c = cturn(k, 60), s = sturn(k, 60);
        p[t] = c * dp - s * dq, q[t] = s * dp + c * dq;
      }
    }
    std::array<Z, 15> f;
    if (rho == 0) {
      f = inverse15_61(U[15], p, q, nullptr);
    } else {
      // the bins 15, 25, 5: sum and R from the rotated cosine part of 25, D
      // straight from its unrotated parts with 3/4 and sqrt(3)/4
      const auto u = yp(25), w = yp(55);
      const Z dp = u.first - w.first, dq = u.second - w.second;
      const double c = cturn(25, 60), s = sturn(25, 60);
      const Z rp = c * dp - s * dq;
      const Z first[3] = {V[15] + rp, V[15] - kHalf * rp, (kH / 2) * dp - 0.75 * dq};
      f = inverse15_61(V[15], p, q, first);
    }
    for (int mu = 0; mu < 15; ++mu) Sm[2 * mu + rho] = mu % 2 == 0 ? f[mu] : -f[mu];
  }
  for (int m = 0; m < 30; ++m) pair(y, powmod(2, m, 61), Cm[m], Sm[m]);
  return y;
}

void add_recipes_53_61(RecipeMap &r) {
  r[53] = len53;
  r[61] = len61;
}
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
// 62 = 2 x 31 with Good's map on both sides: y_a(b) = x_{(31a + 2b) mod 62},
// the two 31-point transforms Y_a first, then X_k = Y_0(k mod 31) + (-1)^k
// Y_1(k mod 31), formed as the output pairs (k, 62 - k).
// A 31-point transform by Rader's form over the units mod 31, each written
// u = sg 2^t 5^s (sg = +-1, t mod 5, s mod 3). For the squares v the cosine
// part P(v) = y_0 + sum_u y(u) cos(2 pi uv/31) and the sine part
// Q(v) = sum_u y(u) sin(2 pi uv/31) are correlations over the group; with the
// characters chi(sg 2^t 5^s) = w3^(r3 s) w5^(r5 t) sg^r2 (w_m = e^(-2 pi J/m),
// J a formal unit: a J-complex value is a pair (a, b) standing for a - J b),
// P(v) - y_0 = sum over even chi of chi(v) F(chi) Kc(chi) and
// Q(v) = sum over odd chi of chi(v) F(chi) Ks(chi), where F(chi) =
// sum_u y(u) chi(u) and K(chi) = (1/30) sum_w f(w) conj chi(w), f = cos or sin.
// F is computed as 3-point transforms over the cosets {e, 5e, 25e},
// 5-point transforms by symmetric pairs over t, then 2-point transforms of
// the halves e and -e (sums: even characters, differences: odd ones). The
// kernel of a character met with its conjugate enters doubled; y_0 joins the
// zero-frequency bin of the cosine side. The inverse runs the 3-point
// transforms over r3 first (for r5 = 0 the sqrt(3)/2 is inside the kernel
// constants of the character (1, 0)), then the real 5-point transforms.
struct JP62 {
  Z a, b;  // a - J b
};
JP62 operator+(JP62 x, JP62 y) { return {x.a + y.a, x.b + y.b}; }
JP62 operator-(JP62 x, JP62 y) { return {x.a - y.a, x.b - y.b}; }

int unit62(int sg, int t, int s) {
  int v = sg ? 30 : 1;
  for (int i = 0; i < t; ++i) v = v * 2 % 31;
  for (int i = 0; i < s; ++i) v = v * 5 % 31;
  return v;
}

struct Kern62 {
  double k0[2];           // zero-frequency kernel of the cosine / sine side
  double kr[2][2][5], ki[2][2][5];  // twice the kernel, [r2][r3][r5]
  double hkr[2], hki[2];  // sqrt(3)/2 times twice the kernel of (1, 0)
};
Kern62 kern62() {
  Kern62 k{};
  const Q h = qcos_turn(1, 12);  // sqrt(3)/2
  for (int r2 = 0; r2 < 2; ++r2)
    for (int r3 = 0; r3 < 2; ++r3)
      for (int r5 = 0; r5 < 5; ++r5) {
        Q re = 0, im = 0;
        for (int sg = 0; sg < 2; ++sg)
          for (int t = 0; t < 5; ++t)
            for (int s = 0; s < 3; ++s) {
              const int w = unit62(sg, t, s);
              const Q f = r2 ? qsin_turn(w, 31) : qcos_turn(w, 31);
              const Q sign = (sg && r2) ? -1 : 1;
              re += sign * f * qcos_turn(5 * r3 * s + 3 * r5 * t, 15);
              im += sign * f * qsin_turn(5 * r3 * s + 3 * r5 * t, 15);
            }
        re /= 30;
        im /= 30;
        if (r3 == 0 && r5 == 0) k.k0[r2] = static_cast<double>(re);
        k.kr[r2][r3][r5] = static_cast<double>(2 * re);
        k.ki[r2][r3][r5] = static_cast<double>(2 * im);
        if (r3 == 1 && r5 == 0) {
          k.hkr[r2] = static_cast<double>(h * 2 * re);
          k.hki[r2] = static_cast<double>(h * 2 * im);
        }
      }
  return k;
}

struct Half62 {
  Z y0;
  Z p[31], q[31];  // at the squares v
};
Half62 half62(const Vec &w, const Kern62 &K) {
  const double c1 = cturn(1, 5), c2 = -cturn(2, 5), s1 = sturn(1, 5), s2 = sturn(2, 5);
  // (a) three-point transforms over {e, 5e, 25e}, e = sg 2^t
  Z T0[2][5];
  JP62 T1[2][5];
  for (int sg = 0; sg < 2; ++sg)
    for (int t = 0; t < 5; ++t) {
      const Z a0 = w[unit62(sg, t, 0)], a1 = w[unit62(sg, t, 1)], a2 = w[unit62(sg, t, 2)];
      const Z sm = a1 + a2;
      T0[sg][t] = a0 + sm;
      T1[sg][t] = {a0 - kHalf * sm, kH * (a1 - a2)};
    }
  // (b) five-point transforms over t: r3 = 0 on values, r3 = 1 on pairs
  Z R0[2];
  JP62 R[2][3], W[2][5];
  for (int sg = 0; sg < 2; ++sg) {
    const Z *e = T0[sg];
    const Z p1 = e[1] + e[4], p2 = e[2] + e[3], d1 = e[1] - e[4], d2 = e[2] - e[3];
    R0[sg] = e[0] + (p1 + p2);
    R[sg][1] = {e[0] + (c1 * p1 - c2 * p2), s1 * d1 + s2 * d2};
    R[sg][2] = {e[0] + (c1 * p2 - c2 * p1), s2 * d1 - s1 * d2};
    const JP62 *j = T1[sg];
    const JP62 P1 = j[1] + j[4], P2 = j[2] + j[3], D1 = j[1] - j[4], D2 = j[2] - j[3];
    W[sg][0] = {j[0].a + (P1.a + P2.a), j[0].b + (P1.b + P2.b)};
    const Z cc1 = j[0].a + (c1 * P1.a - c2 * P2.a), cd1 = j[0].b + (c1 * P1.b - c2 * P2.b);
    const Z sc1 = s1 * D1.a + s2 * D2.a, sd1 = s1 * D1.b + s2 * D2.b;
    W[sg][1] = {cc1 - sd1, cd1 + sc1};
    W[sg][4] = {cc1 + sd1, cd1 - sc1};
    const Z cc2 = j[0].a + (c1 * P2.a - c2 * P1.a), cd2 = j[0].b + (c1 * P2.b - c2 * P1.b);
    const Z sc2 = s2 * D1.a - s1 * D2.a, sd2 = s2 * D1.b - s1 * D2.b;
    W[sg][2] = {cc2 - sd2, cd2 + sc2};
    W[sg][3] = {cc2 + sd2, cd2 - sc2};
  }
  // (c) two-point transforms of the halves e and -e: index r2
  Half62 out{};
  const Z F00[2] = {R0[0] + R0[1], R0[0] - R0[1]};
  out.y0 = w[0] + F00[0];
  for (int r2 = 0; r2 < 2; ++r2) {
    auto two = [&](const JP62 &u, const JP62 &v) { return r2 ? u - v : u + v; };
    // products with the kernel
    auto mul = [&](const JP62 &f, int r3, int r5) {
      const double kr = K.kr[r2][r3][r5], ki = K.ki[r2][r3][r5];
      return JP62{kr * f.a + ki * f.b, kr * f.b - ki * f.a};
    };
    const Z C00 = r2 ? K.k0[1] * F00[1] : w[0] + K.k0[0] * F00[0];
    JP62 C0[3], C1[5];
    for (int r5 = 1; r5 <= 2; ++r5) C0[r5] = mul(two(R[0][r5], R[1][r5]), 0, r5);
    for (int r5 = 0; r5 < 5; ++r5) C1[r5] = mul(two(W[0][r5], W[1][r5]), 1, r5);
    const JP62 f10 = two(W[0][0], W[1][0]);
    const Z A = C1[0].a, hB = K.hkr[r2] * f10.b - K.hki[r2] * f10.a;
    // inverse: three-point transforms over r3 for r5 = 0, 1, 2
    Z E0[3];
    JP62 E[3][3];
    const Z base = C00 - kHalf * A;
    E0[0] = C00 + A;
    E0[1] = base - hB;
    E0[2] = base + hB;
    for (int r5 = 1; r5 <= 2; ++r5) {
      const JP62 p = C1[r5], m = C1[5 - r5];  // the (-1, r5) character is conj of (1, 5 - r5)
      const Z sa = p.a + m.a, sb = p.b - m.b, da = p.a - m.a, db = p.b + m.b;
      E[0][r5] = {C0[r5].a + sa, C0[r5].b + sb};
      const Z ba = C0[r5].a - kHalf * sa, bb = C0[r5].b - kHalf * sb;
      const Z ha = kH * da, hb = kH * db;
      E[1][r5] = {ba - hb, bb + ha};
      E[2][r5] = {ba + hb, bb - ha};
    }
    // then the real five-point transforms over r5, outputs at v = 2^t 5^s
    for (int s = 0; s < 3; ++s) {
      const Z e0 = E0[s], a1 = E[s][1].a, b1 = E[s][1].b, a2 = E[s][2].a, b2 = E[s][2].b;
      Z o[5];
      o[0] = e0 + (a1 + a2);
      const Z x1 = e0 + (c1 * a1 - c2 * a2), y1 = s1 * b1 + s2 * b2;
      const Z x2 = e0 + (c1 * a2 - c2 * a1), y2 = s2 * b1 - s1 * b2;
      o[1] = x1 - y1;
      o[4] = x1 + y1;
      o[2] = x2 - y2;
      o[3] = x2 + y2;
      for (int t = 0; t < 5; ++t) (r2 ? out.q : out.p)[unit62(0, t, s)] = o[t];
    }
  }
  return out;
}

Vec len62(const Vec &x) {
  static const Kern62 K = kern62();
  Half62 r[2];
  for (int a = 0; a < 2; ++a) {
    Vec w(31);
    for (int b = 0; b < 31; ++b) w[b] = x[(31 * a + 2 * b) % 62];
    r[a] = half62(w, K);
  }
  Vec y(62);
  y[0] = r[0].y0 + r[1].y0;
  y[31] = r[0].y0 - r[1].y0;
  for (int s = 0; s < 3; ++s)
    for (int t = 0; t < 5; ++t) {
      const int m = unit62(0, t, s), ke = m % 2 == 0 ? m : m + 31;
      pair(y, ke, r[0].p[m] + r[1].p[m], r[0].q[m] + r[1].q[m]);
      pair(y, (ke + 31) % 62, r[0].p[m] - r[1].p[m], r[0].q[m] - r[1].q[m]);
    }
  return y;
}

void add_recipes_62(RecipeMap &r) { r[62] = len62; }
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
