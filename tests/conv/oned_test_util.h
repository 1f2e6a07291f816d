// Shared helpers of the one-dimensional convolution and correlation tests:
// strided storage with guard values, the long-double direct sum, and a scalar
// model of each data type's fixed order of additions, written from the
// documented orders one term at a time (no vector code), against which the
// library's kernels must agree bit for bit.
#pragma once

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "conv/conv.h"

namespace conv_test {

enum class Kind { corr, conv };
enum class Type { d, sd, s, z, cz, c };

inline const char *type_name(Type t) {
  static const char *n[] = {"d", "sd", "s", "z", "cz", "c"};
  return n[int(t)];
}

template <class T>
struct Cx {
  T re, im;
};
template <class T>
inline Cx<T> operator+(Cx<T> a, Cx<T> b) {
  return {a.re + b.re, a.im + b.im};
}
// (ar*br - ai*bi, ar*bi + ai*br), each product rounded on its own.
template <class T>
inline Cx<T> operator*(Cx<T> a, Cx<T> b) {
  volatile T p1 = a.re * b.re, p2 = a.im * b.im, p3 = a.re * b.im, p4 = a.im * b.re;
  return {p1 - p2, p3 + p4};
}

// ---- element types -------------------------------------------------------------

template <class E>
struct Elem;
template <>
struct Elem<double> {
  static constexpr int parts = 1;
  static long double get(const double &e, int) { return e; }
  static void set(double &e, int, long double v) { e = double(v); }
};
template <>
struct Elem<float> {
  static constexpr int parts = 1;
  static long double get(const float &e, int) { return e; }
  static void set(float &e, int, long double v) { e = float(v); }
};
template <>
struct Elem<nuo_complex16> {
  static constexpr int parts = 2;
  static long double get(const nuo_complex16 &e, int c) { return c ? e.imag : e.real; }
  static void set(nuo_complex16 &e, int c, long double v) { (c ? e.imag : e.real) = double(v); }
};
template <>
struct Elem<nuo_complex8> {
  static constexpr int parts = 2;
  static long double get(const nuo_complex8 &e, int c) { return c ? e.imag : e.real; }
  static void set(nuo_complex8 &e, int c, long double v) { (c ? e.imag : e.real) = float(v); }
};

template <class E>
inline bool same_bits(const E &a, const E &b) {
  return std::memcmp(&a, &b, sizeof(E)) == 0;
}

// Storage position of logical element i of n with stride inc.
inline int64_t pos(int64_t i, int64_t n, int64_t inc) {
  return inc > 0 ? i * inc : (inc < 0 ? (n - 1 - i) * -inc : 0);
}

// A vector in strided storage. Logical element i is mem[pos(i)]; elements not
// reached hold a guard value.
template <class E>
struct Vec {
  std::vector<E> mem;
  int32_t n, inc;
  Vec(int32_t n_, int32_t inc_, E guard) : n(n_), inc(inc_) {
    const int64_t span = inc == 0 ? 1 : (int64_t(n) - 1) * std::abs(int64_t(inc)) + 1;
    mem.assign(size_t(span), guard);
  }
  E &at(int64_t i) { return mem[size_t(pos(i, n, inc))]; }
  const E &at(int64_t i) const { return mem[size_t(pos(i, n, inc))]; }
  const E *data() const { return mem.data(); }
  E *data() { return mem.data(); }
};

// ---- the long-double direct sum ---------------------------------------------------

// Output j of the kind, per part, and the sum of term magnitudes (for the
// tolerance). Elements are read through the strides, as the routines read them.
template <class E>
void reference(Kind kind, const Vec<E> &x, const Vec<E> &y, int64_t s, long double out[2],
               long double *mag, int64_t *terms) {
  using P = Elem<E>;
  out[0] = out[1] = 0;
  *mag = 0;
  *terms = 0;
  for (int64_t k = 0; k < x.n; ++k) {
    const int64_t m = kind == Kind::corr ? k + s : s - k;
    if (m < 0 || m >= y.n) continue;
    const E &a = x.at(k);
    const E &b = y.at(m);
    ++*terms;
    if constexpr (P::parts == 1) {
      out[0] += P::get(a, 0) * P::get(b, 0);
      *mag += std::fabs(P::get(a, 0) * P::get(b, 0));
    } else {
      const long double ar = P::get(a, 0), ai = P::get(a, 1), br = P::get(b, 0), bi = P::get(b, 1);
      out[0] += ar * br - ai * bi;
      out[1] += ar * bi + ai * br;
      *mag += (std::fabs(ar) + std::fabs(ai)) * (std::fabs(br) + std::fabs(bi));
    }
  }
}

// ---- the scalar model of the fixed orders -----------------------------------------

// Accumulator type of each data type's model.
template <Type T>
struct ModelAcc;
template <>
struct ModelAcc<Type::d> {
  using A = double;
  using E = double;
};
template <>
struct ModelAcc<Type::sd> {
  using A = double;
  using E = float;
};
template <>
struct ModelAcc<Type::s> {
  using A = float;
  using E = float;
};
template <>
struct ModelAcc<Type::z> {
  using A = Cx<double>;
  using E = nuo_complex16;
};
template <>
struct ModelAcc<Type::cz> {
  using A = Cx<double>;
  using E = nuo_complex8;
};
template <>
struct ModelAcc<Type::c> {
  using A = Cx<float>;
  using E = nuo_complex8;
};

template <class A>
inline A zero_of() {
  return A{};
}

// Range sum of L terms t(0..L-1) in the order of type T; contig selects the
// contiguous order where T has two (s, c).
template <Type T, class F>
typename ModelAcc<T>::A model_range(int64_t L, bool contig, F t) {
  using A = typename ModelAcc<T>::A;
  const A Z = zero_of<A>();
  if (L <= 0) return Z;
  if (L == 1) return t(0);
  if (L == 2) return t(0) + t(1);
  if (L == 3) return (t(0) + t(1)) + t(2);
  if constexpr (T == Type::d || T == Type::sd) {
    if (L == 4) return ((t(0) + t(1)) + t(2)) + t(3);
    A S = Z;
    int64_t r = 0;
    if (L >= 16) {
      A l0[8], l1[8];
      for (int q = 0; q < 8; ++q) l0[q] = l1[q] = Z;
      for (; r + 16 <= L; r += 16)
        for (int q = 0; q < 8; ++q) {
          l0[q] = l0[q] + t(r + 2 * q);
          l1[q] = l1[q] + t(r + 2 * q + 1);
        }
      const A w0 = ((l0[0] + l0[1]) + (l0[2] + l0[3])) + ((l0[4] + l0[5]) + (l0[6] + l0[7]));
      const A w1 = ((l1[0] + l1[1]) + (l1[2] + l1[3])) + ((l1[4] + l1[5]) + (l1[6] + l1[7]));
      S = w0 + w1;
    }
    if (T == Type::d) {
      for (; r < L; ++r) S = S + t(r);
      return S;
    }
    if (L - r >= 2) {
      A p0 = S, p1 = Z;
      for (; r + 1 < L; r += 2) {
        p0 = p0 + t(r);
        p1 = p1 + t(r + 1);
      }
      S = p0 + p1;
    }
    if (r < L) S = S + t(r);
    return S;
  } else if constexpr (T == Type::s) {
    if (L == 4) return contig ? (t(0) + t(1)) + (t(2) + t(3)) : ((t(0) + t(1)) + t(2)) + t(3);
    A sg = Z;
    int64_t r = 0;
    if (contig) {
      if (L >= 32) {
        A e[8][4];
        for (auto &q : e)
          for (auto &l : q) l = Z;
        for (; r + 32 <= L; r += 32)
          for (int q = 0; q < 8; ++q)
            for (int l = 0; l < 4; ++l) e[q][l] = e[q][l] + t(r + 4 * q + l);
        A w[4];
        for (int l = 0; l < 4; ++l)
          w[l] = ((e[0][l] + e[1][l]) + (e[2][l] + e[3][l])) +
                 ((e[4][l] + e[5][l]) + (e[6][l] + e[7][l]));
        sg = (w[0] + w[2]) + (w[1] + w[3]);
      }
      if (L - r >= 4) {
        A f[4] = {sg, Z, Z, Z};
        for (; r + 4 <= L; r += 4)
          for (int l = 0; l < 4; ++l) f[l] = f[l] + t(r + l);
        sg = (f[0] + f[2]) + (f[1] + f[3]);
      }
    } else if (L >= 8) {
      A a[8];
      for (auto &v : a) v = Z;
      for (; r + 8 <= L; r += 8)
        for (int q = 0; q < 8; ++q) a[q] = a[q] + t(r + q);
      sg = a[0];
      for (int q = 1; q < 8; ++q) sg = sg + a[q];
    }
    for (; r < L; ++r) sg = sg + t(r);
    return sg;
  } else if constexpr (T == Type::z || T == Type::cz) {
    if (L == 4) return ((t(0) + t(1)) + t(2)) + t(3);
    A s = Z;
    for (int64_t r = 0; r < L; ++r) s = s + t(r);
    return s;
  } else {  // c
    if (L == 4) return contig ? ((t(0) + t(1)) + t(2)) + t(3) : (t(0) + t(2)) + (t(1) + t(3));
    A s = Z;
    int64_t r = 0;
    if (L >= 16) {
      A l0 = Z, l1 = Z;
      for (; r + 16 <= L; r += 16)
        for (int m = 0; m < 8; ++m) {
          l0 = l0 + t(r + 2 * m);
          l1 = l1 + t(r + 2 * m + 1);
        }
      s = l0 + l1;
    }
    if (L - r >= 2) {
      A l0 = s, l1 = Z;
      for (; r + 1 < L; r += 2) {
        l0 = l0 + t(r);
        l1 = l1 + t(r + 1);
      }
      s = l0 + l1;
    }
    if (r < L) s = s + t(r);
    return s;
  }
}

// Joint sum over M >= 1 terms of one output.
template <Type T, class F>
typename ModelAcc<T>::A model_joint(int64_t M, F t) {
  using A = typename ModelAcc<T>::A;
  const A Z = zero_of<A>();
  if constexpr (T == Type::s) {
    A a[4] = {Z, Z, Z, Z};
    int64_t r = 0;
    for (; r + 4 <= M; r += 4)
      for (int l = 0; l < 4; ++l) a[l] = a[l] + t(r + l);
    A J = M >= 4 ? (a[0] + a[2]) + (a[1] + a[3]) : Z;
    for (; r < M; ++r) J = J + t(r);
    return J;
  } else if constexpr (T == Type::z) {
    A J = Z;
    for (int64_t r = 0; r < M; ++r) J = J + t(r);
    return J;
  } else {  // d, sd, c: two lanes; cz: even and odd accumulators
    A l0 = Z, l1 = Z;
    int64_t r = 0;
    for (; r + 1 < M; r += 2) {
      l0 = l0 + t(r);
      l1 = l1 + t(r + 1);
    }
    A J = (T == Type::cz || M >= 2) ? l0 + l1 : Z;
    if (M & 1) J = J + t(M - 1);
    return J;
  }
}

template <Type T, class A>
A model_combine(A J, A H, A Tl) {
  if constexpr (T == Type::z || T == Type::cz)
    return (H + J) + Tl;
  else if constexpr (T == Type::c)
    return (J + H) + Tl;
  else
    return (J + H) + Tl;
}

// Term of logical elements a (of x or u) and b, in the model's accumulator type.
template <Type T>
typename ModelAcc<T>::A model_term(const typename ModelAcc<T>::E &a,
                                   const typename ModelAcc<T>::E &b) {
  using A = typename ModelAcc<T>::A;
  if constexpr (T == Type::d || T == Type::s) {
    volatile A p = a * b;
    return p;
  } else if constexpr (T == Type::sd) {
    return double(a) * double(b);
  } else if constexpr (T == Type::z) {
    return Cx<double>{a.real, a.imag} * Cx<double>{b.real, b.imag};
  } else if constexpr (T == Type::cz) {
    return Cx<double>{a.real, a.imag} * Cx<double>{b.real, b.imag};
  } else {
    return Cx<float>{a.real, a.imag} * Cx<float>{b.real, b.imag};
  }
}

template <Type T>
typename ModelAcc<T>::E model_store(typename ModelAcc<T>::A v) {
  using E = typename ModelAcc<T>::E;
  if constexpr (T == Type::d || T == Type::s)
    return v;
  else if constexpr (T == Type::sd)
    return float(v);
  else if constexpr (T == Type::z)
    return E{v.re, v.im};
  else
    return E{float(v.re), float(v.im)};
}

// The model kernel: u (nu logical elements) correlated with b (nb) at lags
// s0 + j*dec, the frame of groups of four, joint sums, heads and tails.
template <Type T>
void model_kernel(const std::function<typename ModelAcc<T>::E(int64_t)> &u, int64_t nu,
                  const std::function<typename ModelAcc<T>::E(int64_t)> &b, int64_t nb, int64_t nz,
                  int64_t s0, int64_t dec, bool contig, std::vector<typename ModelAcc<T>::E> &out) {
  using A = typename ModelAcc<T>::A;
  out.assign(size_t(nz), typename ModelAcc<T>::E{});
  auto lo = [&](int64_t s) { return s < 0 ? -s : int64_t(0); };
  auto hi = [&](int64_t s) { return std::min(nu - 1, nb - 1 - s); };
  auto range = [&](int64_t s, int64_t a, int64_t e) {
    return model_range<T>(e - a + 1, contig,
                          [&](int64_t r) { return model_term<T>(u(a + r), b(a + r + s)); });
  };
  int64_t j = 0;
  for (; j + 3 < nz; j += 4) {
    int64_t s[4], l[4], h[4];
    for (int q = 0; q < 4; ++q) {
      s[q] = s0 + (j + q) * dec;
      l[q] = lo(s[q]);
      h[q] = hi(s[q]);
    }
    const int64_t c0 = std::max(std::max(l[0], l[1]), std::max(l[2], l[3]));
    const int64_t c1 = std::min(std::min(h[0], h[1]), std::min(h[2], h[3]));
    for (int q = 0; q < 4; ++q) {
      A r;
      if (c1 < c0) {
        r = range(s[q], l[q], h[q]);
      } else {
        const A J = model_joint<T>(c1 - c0 + 1, [&](int64_t k) {
          return model_term<T>(u(c0 + k), b(c0 + k + s[q]));
        });
        r = model_combine<T>(J, range(s[q], l[q], c0 - 1), range(s[q], c1 + 1, h[q]));
      }
      out[size_t(j + q)] = model_store<T>(r);
    }
  }
  for (; j < nz; ++j) {
    const int64_t sj = s0 + j * dec;
    out[size_t(j)] = model_store<T>(range(sj, lo(sj), hi(sj)));
  }
}

// What a routine call computes, by the model: the route decision of the entry
// decides which order the kernel takes (s and c only).
template <Type T>
void model_routine(Kind kind, const Vec<typename ModelAcc<T>::E> &x,
                   const Vec<typename ModelAcc<T>::E> &y, int64_t nz, int64_t start, int64_t dec,
                   std::vector<typename ModelAcc<T>::E> &out) {
  using E = typename ModelAcc<T>::E;
  if (kind == Kind::corr) {
    const bool direct = 2 * int64_t(y.n) > nz * x.n || 2 * int64_t(x.n) > nz * y.n;
    const bool contig = !direct || (x.inc == 1 && y.inc == 1);
    model_kernel<T>([&](int64_t i) { return x.at(i); }, x.n, [&](int64_t i) { return y.at(i); },
                    y.n, nz, start, dec, contig, out);
  } else {
    const Vec<E> &a = x.n > y.n ? y : x;
    const Vec<E> &bb = x.n > y.n ? x : y;
    const bool packed = bb.inc != 1 && nz * a.n > 2 * int64_t(bb.n);
    const bool contig = T == Type::s || packed || bb.inc == 1;
    model_kernel<T>([&](int64_t m) { return a.at(a.n - 1 - m); }, a.n,
                    [&](int64_t i) { return bb.at(i); }, bb.n, nz, start - (a.n - 1), dec, contig,
                    out);
  }
}

// ---- the routines under test, by type ----------------------------------------------

template <Type T>
struct Routines;
#define CONV_TEST_ROUTINES(TY, NAME)                                                        \
  template <>                                                                              \
  struct Routines<Type::TY> {                                                              \
    using E = typename ModelAcc<Type::TY>::E;                                              \
    static int32_t call(Kind k, const E *x, int32_t incx, const E *y, int32_t incy, E *z,  \
                        int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,   \
                        int32_t dec) {                                                     \
      return k == Kind::corr                                                               \
                 ? nuo_cc_corr_1d_##NAME(x, incx, y, incy, z, incz, nx, ny, start, nz, dec) \
                 : nuo_cc_conv_1d_##NAME(x, incx, y, incy, z, incz, nx, ny, start, nz, dec); \
    }                                                                                      \
  };
CONV_TEST_ROUTINES(d, d)
CONV_TEST_ROUTINES(sd, sd)
CONV_TEST_ROUTINES(s, s)
CONV_TEST_ROUTINES(z, z)
CONV_TEST_ROUTINES(cz, cz)
CONV_TEST_ROUTINES(c, c)
#undef CONV_TEST_ROUTINES

// Parallel regions of two threads while in scope: enough to run every region
// body with a real share rule, few enough that a loaded machine does not stall
// on spinning teams.
struct TwoThreads {
  int before = omp_get_max_threads();
  TwoThreads() { omp_set_num_threads(2); }
  ~TwoThreads() { omp_set_num_threads(before); }
};

// Deterministic pseudo-random numbers.
struct Lcg {
  uint64_t s;
  explicit Lcg(uint64_t seed) : s(seed * 2862933555777941757ULL + 3037000493ULL) {}
  uint32_t next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return uint32_t(s >> 33);
  }
  // Uniform in [-1, 1), 16 bits of fraction (exact in float).
  double uniform() { return (double(next() & 0xffff) - 32768.0) / 32768.0; }
};

}  // namespace conv_test
