// Radix butterflies and the auto-sorting stage pass of the complex transform.
//
// A stage of radix r works on the current sub-length N = r * m with stride s
// (s * N = n): for every p < m and q < s it takes the r points
// x[q + s*(p + j*m)], j < r, forms their length-r DFT, multiplies output k by
// w_N^{p*k} and stores it at y[q + s*(r*p + k)]. Running the stages of all the
// radices of n from the first (s = 1) to the last (m = 1) leaves the transform
// in natural order, with no reordering pass.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "dft/primitives/fft_simd.h"

#define NUO_FFTP_INLINE inline __attribute__((always_inline))

#include "dft/primitives/fft_butterflies_gen.h"

namespace nuo::fftp {

// Largest odd radix handled by the generic butterfly; lengths with a larger
// prime factor go through Bluestein's method.
inline constexpr int kMaxOddRadix = 31;

// Stream distance (bytes) from which a stage copies blocks of its inputs
// first, unless the whole array fits the second-level cache (kInCacheBytes),
// where reading the streams directly is faster.
inline constexpr int64_t kBlockedStride = 16384;
inline constexpr int64_t kInCacheBytes = int64_t{1} << 19;

template <class T>
inline bool blocked_streams(int r, int64_t m, int64_t s) {
  const int64_t stride = m * s * 2 * static_cast<int64_t>(sizeof(T));
  return stride >= kBlockedStride && stride * r > kInCacheBytes;
}

// Butterflies on vectors of complex values, forward (F) or backward set.
template <class T, bool F>
struct Butterfly {
  using S = Simd<T>;
  using V = typename S::V;

  // x times -i (forward) or +i (backward): the quarter-turn of the set.
  NUO_FFTP_INLINE static V rot(V x) { return S::xr(S::swap(x), F ? S::neg_im() : S::neg_re()); }

  NUO_FFTP_INLINE static void r2(V &a0, V &a1) {
    const V t = a0;
    a0 = S::add(t, a1);
    a1 = S::sub(t, a1);
  }

  NUO_FFTP_INLINE static void r4(V &a0, V &a1, V &a2, V &a3) {
    const V t0 = S::add(a0, a2), t1 = S::sub(a0, a2);
    const V t2 = S::add(a1, a3), t3 = rot(S::sub(a1, a3));
    a0 = S::add(t0, t2);
    a2 = S::sub(t0, t2);
    a1 = S::add(t1, t3);
    a3 = S::sub(t1, t3);
  }

  // x * w_8 and x * w_8^3 of the set.
  NUO_FFTP_INLINE static V w8(V x) { return S::mul(S::add(x, rot(x)), S::set1(T(0.70710678118654752440L))); }
  NUO_FFTP_INLINE static V w8_3(V x) { return S::mul(S::sub(rot(x), x), S::set1(T(0.70710678118654752440L))); }

  NUO_FFTP_INLINE static void r8(V *a) {
    V e0 = a[0], e1 = a[2], e2 = a[4], e3 = a[6];
    V o0 = a[1], o1 = a[3], o2 = a[5], o3 = a[7];
    r4(e0, e1, e2, e3);
    r4(o0, o1, o2, o3);
    o1 = w8(o1);
    o2 = rot(o2);
    o3 = w8_3(o3);
    a[0] = S::add(e0, o0);
    a[4] = S::sub(e0, o0);
    a[1] = S::add(e1, o1);
    a[5] = S::sub(e1, o1);
    a[2] = S::add(e2, o2);
    a[6] = S::sub(e2, o2);
    a[3] = S::add(e3, o3);
    a[7] = S::sub(e3, o3);
  }

  // Radices 3 to 16 (but 4, 8 and 14) and 32 have generated straight-line
  // bodies (fft_butterflies_gen.h). Any other odd radix r (R = r when known at
  // compile time, 0 otherwise) runs this generic form with the
  // constants cs[(k-1)*h + j-1] = cos(2 pi jk/r), then the sines, h = (r-1)/2.
  template <int R>
  NUO_FFTP_INLINE static void odd(V *a, int r, const T *cs) {
    const int rr = R ? R : r;
    const int h = (rr - 1) / 2;
    V sp[kMaxOddRadix / 2 + 1], dm[kMaxOddRadix / 2 + 1];
    V y0 = a[0];
    for (int j = 1; j <= h; ++j) {
      sp[j] = S::add(a[j], a[rr - j]);
      dm[j] = S::sub(a[j], a[rr - j]);
      y0 = S::add(y0, sp[j]);
    }
    const T *sn = cs + h * h;
    for (int k = 1; k <= h; ++k) {
      V re = a[0], im = S::zero();
      for (int j = 1; j <= h; ++j) {
        re = S::add(re, S::mul(sp[j], S::set1(cs[(k - 1) * h + j - 1])));
        im = S::add(im, S::mul(dm[j], S::set1(sn[(k - 1) * h + j - 1])));
      }
      const V t = rot(im);
      a[k] = S::add(re, t);
      a[rr - k] = S::sub(re, t);
    }
    a[0] = y0;
  }

  template <int R>
  NUO_FFTP_INLINE static void run(V *a, int r, const T *cs) {
    if constexpr (R == 2) {
      r2(a[0], a[1]);
    } else if constexpr (gen::kHasBody<R>) {
      gen::run<S, R, F>(a);  // the generated straight-line bodies
    } else if constexpr (R == 4) {
      r4(a[0], a[1], a[2], a[3]);
    } else if constexpr (R == 8) {
      r8(a);
    } else {
      odd<R>(a, r, cs);
    }
  }
};

// Twiddle of the forward set stored expanded as two vectors w0 = (wr, wr),
// w1 = (-wi, wi) per complex lane; the backward set uses the conjugate.
template <class S, bool F, class T>
NUO_FFTP_INLINE typename S::V twiddle(typename S::V x, const T *w) {
  const typename S::V w0 = S::load(w), w1 = S::load(w + 2 * S::L);
  return F ? S::add(S::mul(x, w0), S::mul(S::swap(x), w1))
           : S::sub(S::mul(x, w0), S::mul(S::swap(x), w1));
}

// One stage pass, x -> y (distinct arrays), radix R (0: runtime odd radix r).
// Twiddles tw: expanded (w0, w1) vector pairs of the forward set (4L values
// each); with s == 1 one pair covers L values of p, at index
// (p/L)*(r-1) + k-1, otherwise one pair per p, at index p*(r-1) + k-1.
template <class T, int R, bool F>
void stage_pass(const T *x, T *y, int r, int64_t m, int64_t s, const T *tw, const T *cs) {
  using S = Simd<T>;
  using V = typename S::V;
  using B = Butterfly<T, F>;
  constexpr int L = S::L;
  constexpr int kCap = R ? R : kMaxOddRadix;
  if constexpr (R != 0) r = R;
  V a[kCap];
  // Far-apart input streams (large m * s) conflict in the caches when read a
  // vector at a time; the blocked form copies kBlock values of every stream
  // into a local buffer first, so that each cache line is fetched once.
  constexpr int64_t kBlock = 8 * L;
  const bool blocked = blocked_streams<T>(r, m, s);
  alignas(16) T bin[kCap * 2 * kBlock];
  alignas(16) T bout[kCap * 2 * kBlock];
  if (m == 1) {
    // Last stage: no twiddles; y[q + s*k] = DFT of x[q + s*j].
    int64_t q = 0;
    if (blocked) {
      for (; q + kBlock <= s; q += kBlock) {
        for (int j = 0; j < r; ++j)
          std::memcpy(bin + 2 * kBlock * j, x + 2 * (q + j * s), 2 * kBlock * sizeof(T));
        for (int64_t i = 0; i < kBlock; i += L) {
          for (int j = 0; j < r; ++j) a[j] = S::load(bin + 2 * (kBlock * j + i));
          B::template run<R>(a, r, cs);
          for (int k = 0; k < r; ++k) S::store(bout + 2 * (kBlock * k + i), a[k]);
        }
        for (int k = 0; k < r; ++k)
          std::memcpy(y + 2 * (q + s * k), bout + 2 * kBlock * k, 2 * kBlock * sizeof(T));
      }
    }
    for (; q + L <= s; q += L) {
      for (int j = 0; j < r; ++j) a[j] = S::load(x + 2 * (q + s * j));
      B::template run<R>(a, r, cs);
      for (int k = 0; k < r; ++k) S::store(y + 2 * (q + s * k), a[k]);
    }
    for (; q < s; ++q) {
      for (int j = 0; j < r; ++j) a[j] = S::load1(x + 2 * (q + s * j));
      B::template run<R>(a, r, cs);
      for (int k = 0; k < r; ++k) S::store1(y + 2 * (q + s * k), a[k]);
    }
    return;
  }
  if (s == 1) {
    // First stage: vectorise over p; output of lane l goes to y[r*(p+l) + k].
    int64_t p = 0;
    if (blocked) {
      for (; p + kBlock <= m; p += kBlock) {
        for (int j = 0; j < r; ++j)
          std::memcpy(bin + 2 * kBlock * j, x + 2 * (p + j * m), 2 * kBlock * sizeof(T));
        for (int64_t i = 0; i < kBlock; i += L) {
          for (int j = 0; j < r; ++j) a[j] = S::load(bin + 2 * (kBlock * j + i));
          B::template run<R>(a, r, cs);
          const T *w = tw + 4 * ((p + i) / L) * (r - 1) * L;
          T *yp = y + 2 * r * (p + i);
          S::store1(yp, a[0]);
          S::store_hi(yp + 2 * r, a[0]);
          for (int k = 1; k < r; ++k) {
            const V v = twiddle<S, F>(a[k], w + 4 * (k - 1) * L);
            S::store1(yp + 2 * k, v);
            S::store_hi(yp + 2 * (r + k), v);
          }
        }
      }
    }
    for (; p + L <= m; p += L) {
      for (int j = 0; j < r; ++j) a[j] = S::load(x + 2 * (p + j * m));
      B::template run<R>(a, r, cs);
      const T *w = tw + 4 * (p / L) * (r - 1) * L;
      T *yp = y + 2 * r * p;
      S::store1(yp, a[0]);
      S::store_hi(yp + 2 * r, a[0]);
      for (int k = 1; k < r; ++k) {
        const V v = twiddle<S, F>(a[k], w + 4 * (k - 1) * L);
        S::store1(yp + 2 * k, v);
        S::store_hi(yp + 2 * (r + k), v);
      }
    }
    if (p < m) {  // one value of p left (L = 2 only)
      for (int j = 0; j < r; ++j) a[j] = S::load1(x + 2 * (p + j * m));
      B::template run<R>(a, r, cs);
      const T *w = tw + 4 * (p / L) * (r - 1) * L;
      T *yp = y + 2 * r * p;
      S::store1(yp, a[0]);
      for (int k = 1; k < r; ++k) S::store1(yp + 2 * k, twiddle<S, F>(a[k], w + 4 * (k - 1) * L));
    }
    return;
  }
  const int64_t sm = s * m;
  for (int64_t p = 0; p < m; ++p) {
    V w0[kCap], w1[kCap];
    for (int k = 1; k < r; ++k) {
      const T *w = tw + 4 * L * (p * (r - 1) + k - 1);
      w0[k] = S::load(w);
      w1[k] = F ? S::load(w + 2 * L) : S::xr(S::load(w + 2 * L), S::neg_all());
    }
    const T *xp = x + 2 * s * p;
    T *yp = y + 2 * s * r * p;
    int64_t q = 0;
    if (blocked) {
      for (; q + kBlock <= s; q += kBlock) {
        for (int j = 0; j < r; ++j)
          std::memcpy(bin + 2 * kBlock * j, xp + 2 * (q + j * sm), 2 * kBlock * sizeof(T));
        for (int64_t i = 0; i < kBlock; i += L) {
          for (int j = 0; j < r; ++j) a[j] = S::load(bin + 2 * (kBlock * j + i));
          B::template run<R>(a, r, cs);
          S::store(bout + 2 * i, a[0]);
          for (int k = 1; k < r; ++k) S::store(bout + 2 * (kBlock * k + i), S::cmul(a[k], w0[k], w1[k]));
        }
        for (int k = 0; k < r; ++k)
          std::memcpy(yp + 2 * (q + s * k), bout + 2 * kBlock * k, 2 * kBlock * sizeof(T));
      }
    }
    for (; q + L <= s; q += L) {
      for (int j = 0; j < r; ++j) a[j] = S::load(xp + 2 * (q + j * sm));
      B::template run<R>(a, r, cs);
      S::store(yp + 2 * q, a[0]);
      for (int k = 1; k < r; ++k) S::store(yp + 2 * (q + s * k), S::cmul(a[k], w0[k], w1[k]));
    }
    for (; q < s; ++q) {
      for (int j = 0; j < r; ++j) a[j] = S::load1(xp + 2 * (q + j * sm));
      B::template run<R>(a, r, cs);
      S::store1(yp + 2 * q, a[0]);
      for (int k = 1; k < r; ++k) S::store1(yp + 2 * (q + s * k), S::cmul(a[k], w0[k], w1[k]));
    }
  }
}

// Stage pass for the small power-of-two radices (2, 4, 8): the same stage as
// stage_pass, with the twiddles read straight from the table inside the inner
// loop (a per-p copy of them would not fit the registers) and every per-k
// step unrolled at compile time (`unrolled` calls f(k) for each constant k),
// so that the butterfly stays in the vector registers. Arrays beyond the
// second-level cache with far-apart streams still take the blocked form.
template <class Fn, int... K>
NUO_FFTP_INLINE void unrolled(Fn &&f, std::integer_sequence<int, K...>) {
  (f(std::integral_constant<int, K>{}), ...);
}

// One row of a stage without twiddles: the s columns q, points xp[q + j*sm]
// in, outputs at yp[q + s*k]; whole vectors first, then single values.
template <class T, int R, bool F>
NUO_FFTP_INLINE void untwiddled_row(const T *xp, T *yp, int64_t s, int64_t sm) {
  using S = Simd<T>;
  using B = Butterfly<T, F>;
  constexpr int L = S::L;
  constexpr auto seq = std::make_integer_sequence<int, R>{};
  typename S::V a[R];
  int64_t q = 0;
  for (; q + L <= s; q += L) {
    unrolled([&](auto j) { a[j] = S::load(xp + 2 * (q + j * sm)); }, seq);
    B::template run<R>(a, R, nullptr);
    unrolled([&](auto k) { S::store(yp + 2 * (q + s * k), a[k]); }, seq);
  }
  for (; q < s; ++q) {
    unrolled([&](auto j) { a[j] = S::load1(xp + 2 * (q + j * sm)); }, seq);
    B::template run<R>(a, R, nullptr);
    unrolled([&](auto k) { S::store1(yp + 2 * (q + s * k), a[k]); }, seq);
  }
}

// The R outputs of two butterflies of floats, lane 0 belonging to p and
// lane 1 to p + 1, stored as rows p and p + 1 of R at yp (neighbouring
// outputs paired into one vector).
template <class T, int R>
NUO_FFTP_INLINE void store_lane_rows(T *yp, const typename Simd<T>::V *a) {
  using S = Simd<T>;
  unrolled([&](auto h) {
    constexpr int k = 2 * h;
    S::store(yp + 2 * k, _mm_movelh_ps(a[k], a[k + 1]));
    S::store(yp + 2 * (R + k), _mm_movehl_ps(a[k + 1], a[k]));
  }, std::make_integer_sequence<int, R / 2>{});
  if constexpr (R % 2 == 1) {
    S::store1(yp + 2 * (R - 1), a[R - 1]);
    S::store_hi(yp + 2 * (2 * R - 1), a[R - 1]);
  }
}

template <class T, int R, bool F>
void small_pass(const T *x, T *y, int64_t m, int64_t s, const T *tw) {
  using S = Simd<T>;
  using V = typename S::V;
  using B = Butterfly<T, F>;
  constexpr int L = S::L;
  if (blocked_streams<T>(R, m, s)) {
    stage_pass<T, R, F>(x, y, R, m, s, tw, nullptr);
    return;
  }
  constexpr auto seq = std::make_integer_sequence<int, R>{};
  constexpr auto seq1 = std::make_integer_sequence<int, R - 1>{};
  V a[R];
  if (m == 1) {
    untwiddled_row<T, R, F>(x, y, s, s);
    return;
  }
  if (s == 1) {
    int64_t p = 0;
    for (; p + L <= m; p += L) {
      unrolled([&](auto j) { a[j] = S::load(x + 2 * (p + j * m)); }, seq);
      B::template run<R>(a, R, nullptr);
      const T *w = tw + 4 * L * (p / L) * (R - 1);
      T *yp = y + 2 * R * p;
      unrolled([&](auto k1) {
        constexpr int k = k1 + 1;
        a[k] = twiddle<S, F>(a[k], w + 4 * L * (k - 1));
      }, seq1);
      if constexpr (L == 1) {
        unrolled([&](auto k) { S::store(yp + 2 * k, a[k]); }, seq);
      } else {
        store_lane_rows<T, R>(yp, a);
      }
    }
    if (p < m) {  // one value of p left (L = 2 only)
      unrolled([&](auto j) { a[j] = S::load1(x + 2 * (p + j * m)); }, seq);
      B::template run<R>(a, R, nullptr);
      const T *w = tw + 4 * L * (p / L) * (R - 1);
      T *yp = y + 2 * R * p;
      S::store1(yp, a[0]);
      unrolled([&](auto k1) {
        constexpr int k = k1 + 1;
        S::store1(yp + 2 * k, twiddle<S, F>(a[k], w + 4 * L * (k - 1)));
      }, seq1);
    }
    return;
  }
  const int64_t sm = s * m;
  for (int64_t p = 0; p < m; ++p) {
    const T *w = tw + 4 * L * p * (R - 1);
    const T *xp = x + 2 * s * p;
    T *yp = y + 2 * s * R * p;
    int64_t q = 0;
    for (; q + L <= s; q += L) {
      unrolled([&](auto j) { a[j] = S::load(xp + 2 * (q + j * sm)); }, seq);
      B::template run<R>(a, R, nullptr);
      S::store(yp + 2 * q, a[0]);
      unrolled([&](auto k1) {
        constexpr int k = k1 + 1;
        S::store(yp + 2 * (q + s * k), twiddle<S, F>(a[k], w + 4 * L * (k - 1)));
      }, seq1);
    }
    for (; q < s; ++q) {
      unrolled([&](auto j) { a[j] = S::load1(xp + 2 * (q + j * sm)); }, seq);
      B::template run<R>(a, R, nullptr);
      S::store1(yp + 2 * q, a[0]);
      unrolled([&](auto k1) {
        constexpr int k = k1 + 1;
        S::store1(yp + 2 * (q + s * k), twiddle<S, F>(a[k], w + 4 * L * (k - 1)));
      }, seq1);
    }
  }
}

// Stage pass of a coprime-factor plan: the same stage without twiddles. The
// first pass (s == 1) reads its r points of p at element map[r*p + j] of x;
// the last (m == 1) writes its r outputs of q at element map[r*q + k] of y
// (offsets in elements: twice the complex index); the others use the
// stage's own addressing. With two complex values per vector the first pass
// takes p and p + 1 together, the others q and q + 1.
template <class T, int R, bool F>
void pfa_pass(const T *x, T *y, int64_t m, int64_t s, const int32_t *map) {
  using S = Simd<T>;
  using V = typename S::V;
  using B = Butterfly<T, F>;
  constexpr int L = S::L;
  constexpr auto seq = std::make_integer_sequence<int, R>{};
  V a[R];
  if (s == 1) {
    int64_t p = 0;
    if constexpr (L == 2) {
      for (; p + 2 <= m; p += 2) {
        const int32_t *g = map + R * p;
        unrolled([&](auto j) {
          a[j] = _mm_loadh_pi(S::load1(x + g[j]), reinterpret_cast<const __m64 *>(x + g[R + j]));
        }, seq);
        B::template run<R>(a, R, nullptr);
        T *yp = y + 2 * R * p;
        store_lane_rows<T, R>(yp, a);
      }
    }
    for (; p < m; ++p) {
      const int32_t *g = map + R * p;
      unrolled([&](auto j) { a[j] = S::load1(x + g[j]); }, seq);
      B::template run<R>(a, R, nullptr);
      T *yp = y + 2 * R * p;
      unrolled([&](auto k) { S::store1(yp + 2 * k, a[k]); }, seq);
    }
    return;
  }
  if (m == 1) {
    int64_t q = 0;
    for (; q + L <= s; q += L) {
      unrolled([&](auto j) { a[j] = S::load(x + 2 * (q + s * j)); }, seq);
      B::template run<R>(a, R, nullptr);
      const int32_t *o = map + R * q;
      if constexpr (L == 1) {
        unrolled([&](auto k) { S::store(y + o[k], a[k]); }, seq);
      } else {
        unrolled([&](auto k) {
          S::store1(y + o[k], a[k]);
          S::store_hi(y + o[R + k], a[k]);
        }, seq);
      }
    }
    for (; q < s; ++q) {
      unrolled([&](auto j) { a[j] = S::load1(x + 2 * (q + s * j)); }, seq);
      B::template run<R>(a, R, nullptr);
      const int32_t *o = map + R * q;
      unrolled([&](auto k) { S::store1(y + o[k], a[k]); }, seq);
    }
    return;
  }
  const int64_t sm = s * m;
  for (int64_t p = 0; p < m; ++p) untwiddled_row<T, R, F>(x + 2 * s * p, y + 2 * s * R * p, s, sm);
}

}  // namespace nuo::fftp
