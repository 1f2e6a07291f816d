// Element helpers shared by the level-2 routines: a plain complex pair with
// the four-multiplication product, zero and one tests by ordered comparison,
// the standard start index of a strided vector, and the beta pass.
// Internal header.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace nuo::l2 {

template <class R>
struct cx {
  R re, im;
};
using c8 = cx<float>;
using c16 = cx<double>;

// (a.re*b.re - a.im*b.im, a.re*b.im + a.im*b.re), every product rounded.
template <class R>
inline cx<R> operator*(cx<R> a, cx<R> b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
template <class R>
inline cx<R> operator+(cx<R> a, cx<R> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class R>
inline cx<R> conj(cx<R> a) {
  return {a.re, -a.im};
}
inline float conj(float a) { return a; }
inline double conj(double a) { return a; }

template <class T>
struct real_of {
  using type = T;
};
template <class R>
struct real_of<cx<R>> {
  using type = R;
};

inline bool is_zero(float a) { return a == 0.0f; }
inline bool is_zero(double a) { return a == 0.0; }
template <class R>
inline bool is_zero(cx<R> a) {
  return a.re == R(0) && a.im == R(0);
}
inline bool is_one(float a) { return a == 1.0f; }
inline bool is_one(double a) { return a == 1.0; }
template <class R>
inline bool is_one(cx<R> a) {
  return a.re == R(1) && a.im == R(0);
}

template <class T>
inline T zero() {
  return T{};
}

// Real part (the value itself for real data).
inline float re_of(float a) { return a; }
inline double re_of(double a) { return a; }
template <class R>
inline R re_of(cx<R> a) {
  return a.re;
}

// t times the real value d: (t.re*d, t.im*d) for complex t.
inline float mul_real(float t, float d) { return t * d; }
inline double mul_real(double t, double d) { return t * d; }
template <class R>
inline cx<R> mul_real(cx<R> t, R d) {
  return {t.re * d, t.im * d};
}

// 0-based position of logical element 1 of a vector of `len` elements with
// increment `inc`: 0 for a positive increment, (len-1)*|inc| otherwise.
inline int64_t vstart(int64_t len, int64_t inc) {
  if (inc > 0 || len < 1) return 0;
  return (1 - len) * inc;
}

// Stores len zeros from p on with 16-byte stores (len * sizeof(T) is a
// multiple of 4). Written out so that the compiler does not turn the loop into
// a call of the C library's memset: on processors with wide vector units that
// routine stores through 256-bit registers, and the SSE arithmetic run after
// it slows down for a while. Measured on a Xeon of the AVX-512 generation:
// batches of dlarfx's straight-line code run right after matrix-vector
// products with beta 0 took a third more time per element (median batch)
// while those products cleared y through memset.
template <class T>
inline void zero_fill(T *p, int64_t len) {
  char *q = reinterpret_cast<char *>(p);
  int64_t bytes = len * static_cast<int64_t>(sizeof(T));
  const __m128i z = _mm_setzero_si128();
  for (; bytes >= 64; bytes -= 64, q += 64) {
    asm("" : "+r"(q));  // hides the pattern from the memset recognition
    _mm_storeu_si128(reinterpret_cast<__m128i *>(q), z);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(q + 16), z);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(q + 32), z);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(q + 48), z);
  }
  for (; bytes >= 16; bytes -= 16, q += 16) _mm_storeu_si128(reinterpret_cast<__m128i *>(q), z);
  if (bytes & 8) {
    _mm_storel_epi64(reinterpret_cast<__m128i *>(q), z);
    q += 8;
  }
  if (bytes & 4) _mm_store_ss(reinterpret_cast<float *>(q), _mm_setzero_ps());
}

// Scales the len logical elements of y by beta in a pass of its own: beta 1
// leaves y alone, beta 0 stores zeros without reading y, otherwise each element
// becomes beta*y. With inc 0 the one element is scaled len times.
template <class T>
inline void beta_pass(int64_t len, T beta, T *y, int64_t inc) {
  if (len < 1 || is_one(beta)) return;
  T *p = y + vstart(len, inc);
  if (is_zero(beta)) {
    if (inc == 1) {
      zero_fill(p, len);
    } else {
      for (int64_t k = 0; k < len; ++k) p[k * inc] = zero<T>();
    }
    return;
  }
  if (inc == 1) {
    for (int64_t k = 0; k < len; ++k) p[k] = beta * p[k];
  } else {
    for (int64_t k = 0; k < len; ++k) p[k * inc] = beta * p[k * inc];
  }
}

inline bool is_upper(const char *uplo) { return *uplo == 'U' || *uplo == 'u'; }

}  // namespace nuo::l2

namespace nuo::l2 {

// Combines L lane sums: two lanes l0 + l1; four lanes (l0 + l2) + (l1 + l3);
// eight lanes first q_l = l_l + l_(l+4), then (q0 + q2) + (q1 + q3).
template <int L, class T>
inline T combine_lanes(const T *acc) {
  if constexpr (L == 1) {
    return acc[0];
  } else if constexpr (L == 2) {
    return acc[0] + acc[1];
  } else if constexpr (L == 4) {
    return (acc[0] + acc[2]) + (acc[1] + acc[3]);
  } else {
    static_assert(L == 8);
    const T q0 = acc[0] + acc[4], q1 = acc[1] + acc[5], q2 = acc[2] + acc[6], q3 = acc[3] + acc[7];
    return (q0 + q2) + (q1 + q3);
  }
}

// Dot product of r rows of a (contiguous) with x (increment incx), added to
// seed: the first `lead` rows one at a time into the seed; then, when at least
// B rows remain after them, whole steps of B rows into L lane sums (lane 0
// holding the running sum, row l of a step going to lane l mod L), combined;
// then the remaining rows one at a time. With fewer than lead + B rows every
// row is added one at a time.
template <int L, int B, class T>
inline T lane_dot(T seed, const T *a, const T *x, int64_t incx, int64_t r, int64_t lead) {
  T s = seed;
  int64_t i = 0;
  if (r >= lead + B) {
    for (; i < lead; ++i) s = s + a[i] * x[i * incx];
    T acc[L];
    acc[0] = s;
    for (int l = 1; l < L; ++l) acc[l] = T{};
    const int64_t end = lead + (r - lead) / B * B;
    for (; i < end; i += B)
      for (int l = 0; l < B; ++l) acc[l % L] = acc[l % L] + a[i + l] * x[(i + l) * incx];
    s = combine_lanes<L>(acc);
  }
  for (; i < r; ++i) s = s + a[i] * x[i * incx];
  return s;
}

// Rows to run singly before the address p of element type T reaches a 16-byte
// boundary; all `rows` when p is not even aligned to its element size.
template <class T>
inline int64_t lead_rows(const T *p, int64_t rows) {
  const uintptr_t addr = reinterpret_cast<uintptr_t>(p);
  if (addr % sizeof(T) != 0) return rows;
  const int64_t q = static_cast<int64_t>(((16 - addr % 16) % 16) / sizeof(T));
  return q < rows ? q : rows;
}

}  // namespace nuo::l2
