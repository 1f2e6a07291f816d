// Straight-line bodies of dlarfx / clarfx: H = I - tau*v*v**H of a fixed order
// K (1 .. 10) applied from the left (C := H*C, C is K x n) or from the right
// (C := C*H, C is m x K). One template for both element types, both sides and
// every order; larfx_small_d.cpp and larfx_small_c.cpp instantiate it into the
// order tables of reflector.h. Included by those two files only.
//
// Order K >= 2, from the left: t_i = tau*v_i and u_i = conj(v_i) are formed
// once; then for every column j
//   s = u_1*C(1,j) + u_2*C(2,j) + ... + u_K*C(K,j)   (first term to last)
//   C(i,j) := C(i,j) - s*t_i                          (i = 1 .. K)
// From the right: t_i = tau*conj(v_i), factors v_i; for every row j
//   s = v_1*C(j,1) + ... + v_K*C(j,K);  C(j,i) := C(j,i) - s*t_i
// Lines (columns from the left, rows from the right) go two to a 128-bit
// vector, four per step while four remain, then two per step, then the last
// one alone; all sums of a step come before its updates. ldc = 0 from the
// left makes every column one storage: then each column goes alone, each
// update seeing the previous one.
// Order 1: T = 1 - (tau*v_1)*conj(v_1); the n elements of row 1 (left) or the
// m elements of column 1 (right) are multiplied by T, two to a vector while
// two remain (one after another when ldc = 0 from the left).
//
// Every product and sum is rounded on its own; a complex product takes four
// real products. Nothing outside the K rows (columns) is touched and no
// workspace is used. Columns (rows) are independent, so the pairing changes no
// bit.
#pragma once

#include <pmmintrin.h>

#include <cstdint>

#include "common/complex_arith.h"
#include "lapack/lapack_scalar.h"
#include "lapack/reflector/reflector.h"

namespace nuo::lapack::larfx {

// Two lines (columns from the left, rows from the right) in one 128-bit
// vector: two doubles, or two single complex values. A line pair is either
// adjacent in memory (rows of one column) or ldc apart (one element of each
// of two columns). mul(a, f) multiplies both values of a by the factor f held
// as a broadcast; the complex form (a.re*f.re - a.im*f.im, a.im*f.re +
// a.re*f.im) rounds every real product on its own, which gives the bits of
// the scalar product.
template <class T>
struct pack;
template <>
struct pack<double> {
  using v = __m128d;
  struct factor {
    __m128d f;
  };
  static factor bcast(double f) { return {_mm_set1_pd(f)}; }
  template <bool CONTIG>
  static v load(const double *p, int64_t st) {
    if constexpr (CONTIG) {
      return _mm_loadu_pd(p);
    } else {
      return _mm_loadh_pd(_mm_load_sd(p), p + st);
    }
  }
  template <bool CONTIG>
  static void store(double *p, int64_t st, v x) {
    if constexpr (CONTIG) {
      _mm_storeu_pd(p, x);
    } else {
      _mm_storel_pd(p, x);
      _mm_storeh_pd(p + st, x);
    }
  }
  static v mul(v a, factor f) { return _mm_mul_pd(a, f.f); }
  static v add(v a, v b) { return _mm_add_pd(a, b); }
  static v sub(v a, v b) { return _mm_sub_pd(a, b); }
  // A per-lane value as a factor (the sum s of each line).
  static v lanes_times(v s, factor t) { return _mm_mul_pd(s, t.f); }
};
template <>
struct pack<c8> {
  using v = __m128;
  struct factor {
    __m128 re, im;
  };
  static factor bcast(c8 f) { return {_mm_set1_ps(f.re), _mm_set1_ps(f.im)}; }
  template <bool CONTIG>
  static v load(const c8 *p, int64_t st) {
    if constexpr (CONTIG) {
      return _mm_loadu_ps(&p->re);
    } else {
      const __m128d lo = _mm_load_sd(reinterpret_cast<const double *>(p));
      return _mm_castpd_ps(_mm_loadh_pd(lo, reinterpret_cast<const double *>(p + st)));
    }
  }
  template <bool CONTIG>
  static void store(c8 *p, int64_t st, v x) {
    if constexpr (CONTIG) {
      _mm_storeu_ps(&p->re, x);
    } else {
      _mm_storel_pd(reinterpret_cast<double *>(p), _mm_castps_pd(x));
      _mm_storeh_pd(reinterpret_cast<double *>(p + st), _mm_castps_pd(x));
    }
  }
  static v mul(v a, factor f) { return nuo::cxa::simd::cmul_bcast(a, f.re, f.im); }
  static v add(v a, v b) { return _mm_add_ps(a, b); }
  static v sub(v a, v b) { return _mm_sub_ps(a, b); }
  static v lanes_times(v s, factor t) { return mul(s, t); }
};

template <class T>
inline T one_minus(T x) {
  if constexpr (scalar<T>::complex) {
    return T{1, 0} - x;
  } else {
    return T(1) - x;
  }
}

// P vector pairs of lines (2P lines, `across` apart; the first at c): both
// steps of the order-K body, all sums first.
template <class T, int K, bool LEFT, int P>
inline void lines(const typename pack<T>::factor *f, const typename pack<T>::factor *t, T *c, int64_t ldc) {
  using V = pack<T>;
  constexpr bool contig = !LEFT;  // the two lines of a vector: rows (right) or columns (left)
  const int64_t along = LEFT ? 1 : ldc, across = LEFT ? ldc : 1;
  typename V::v s[P];
#pragma GCC unroll 8
  for (int q = 0; q < P; ++q) s[q] = V::mul(V::template load<contig>(c + 2 * q * across, across), f[0]);
#pragma GCC unroll 16
  for (int i = 1; i < K; ++i)
#pragma GCC unroll 8
    for (int q = 0; q < P; ++q)
      s[q] = V::add(s[q], V::mul(V::template load<contig>(c + 2 * q * across + i * along, across), f[i]));
  // From the left the updates load their elements afresh: keeping the
  // gathered vectors of the sums alive spills them (measured slower); from
  // the right the compiler may keep them.
  if constexpr (LEFT) asm volatile("" ::: "memory");
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i)
#pragma GCC unroll 8
    for (int q = 0; q < P; ++q) {
      T *p = c + 2 * q * across + i * along;
      V::template store<contig>(p, across, V::sub(V::template load<contig>(p, across), V::lanes_times(s[q], t[i])));
    }
}

// One line alone, in scalar arithmetic with the same operations.
template <class T, int K>
inline void line(const T *f, const T *t, T *p, int64_t along) {
  T s = f[0] * p[0];
#pragma GCC unroll 16
  for (int i = 1; i < K; ++i) s = s + f[i] * p[i * along];
#pragma GCC unroll 16
  for (int i = 0; i < K; ++i) p[i * along] = p[i * along] - s * t[i];
}

template <class T, int K, bool LEFT>
void apply(int64_t count, const api_t<T> *v_, api_t<T> tau_, api_t<T> *c_, int64_t ldc) {
  using V = pack<T>;
  const T *v = elems<T>(v_);
  const T tau = *elems<T>(&tau_);
  T *c = elems<T>(c_);
  const int64_t along = LEFT ? 1 : ldc, across = LEFT ? ldc : 1;
  // Lines may share vectors unless they are one storage (ldc = 0 from the
  // left: each column update must see the previous one).
  const bool paired = count >= 2 && across != 0;
  int64_t j = 0;
  if constexpr (K == 1) {
    const T h = one_minus(tau * v[0] * conj(v[0]));
    if (paired) {
      const typename V::factor hb = V::bcast(h);
      for (; count - j >= 2; j += 2)
        V::template store<!LEFT>(c + j * across, across, V::mul(V::template load<!LEFT>(c + j * across, across), hb));
    }
    for (; j < count; ++j) c[j * across] = c[j * across] * h;
  } else {
    T f[K], t[K];
    typename V::factor fb[K], tb[K];
#pragma GCC unroll 16
    for (int i = 0; i < K; ++i) {
      f[i] = LEFT ? conj(v[i]) : v[i];
      t[i] = LEFT ? tau * v[i] : tau * conj(v[i]);
      fb[i] = V::bcast(f[i]);
      tb[i] = V::bcast(t[i]);
    }
    if (count < 1) return;
    if (paired) {
      for (; count - j >= 4; j += 4) lines<T, K, LEFT, 2>(fb, tb, c + j * across, ldc);
      for (; count - j >= 2; j += 2) lines<T, K, LEFT, 1>(fb, tb, c + j * across, ldc);
    }
    for (; j < count; ++j) line<T, K>(f, t, c + j * across, along);
  }
}

// The order table of one element type and side: index k holds order k.
#define NUO_LARFX_TABLE(T, LEFT)                                                                          \
  {nullptr,                          &larfx::apply<T, 1, LEFT>, &larfx::apply<T, 2, LEFT>,               \
   &larfx::apply<T, 3, LEFT>,        &larfx::apply<T, 4, LEFT>, &larfx::apply<T, 5, LEFT>,               \
   &larfx::apply<T, 6, LEFT>,        &larfx::apply<T, 7, LEFT>, &larfx::apply<T, 8, LEFT>,               \
   &larfx::apply<T, 9, LEFT>,        &larfx::apply<T, 10, LEFT>}

}  // namespace nuo::lapack::larfx
