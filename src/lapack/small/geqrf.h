// Unblocked Householder QR of one m x n column-major matrix, one reflector per
// column applied at once to the columns on its right, in the storage of the
// standard QR factorisation (R on and above the diagonal, v below it with its
// unit entry implicit, tau per column). No argument is tested and info is
// always 0; lwork is only compared with -1 (the query, answered max(1, n)).
//
// Ways a call can take:
//   1. lwork = -1: work(1) := max(1, n), nothing else.
//   2. m = n from 1 to 5: the general steps with the order a compile-time
//      constant (same operations, same bits); m = n < 0: nothing.
//   3. Otherwise the general path (k = min(m, n) <= 0: only work(1)).
// work(1) = max(1, n) on return; work(1 .. n-1) holds the products of each
// trailing update meanwhile.
//
// Reflector generation: the scaled norm of x (classic scaled sum of squares,
// zero entries or parts skipped), the hypotenuse of alpha and xnorm, beta of
// the opposite sign to Re(alpha) (-0 counts as >= 0), rescaling by
// 1/safmin while |beta| < safmin (no limit on the passes), then
//   real:    tau = (beta - alpha)/beta, x divided by (alpha - beta) entry by entry;
//   complex: tau = ((beta - ar)/beta, -ai/beta), x multiplied by the Smith
//            reciprocal of (alpha - beta).
// The identity case: real xnorm = 0 (or a single-row segment); complex
// xnorm = 0 and Im(alpha) = 0. The trailing update runs even with tau = 0.
#pragma once

#include <algorithm>
#include <cmath>

#include "lapack/small/small_common.h"
#include "nuo/nuo_service.h"

namespace nuo::lapack::small {

template <class R>
inline R lamch(const char *c) {
  if constexpr (std::is_same_v<R, float>) {
    return slamch(c, 1);
  } else {
    return dlamch(c, 1);
  }
}

// The classic scaled sum of squares over the values t(0 .. count), zeros skipped.
template <class R>
struct ScaledSsq {
  R scale = 0, ssq = 1;
  void add(R t) {
    if (t == R(0)) return;
    const R a = std::fabs(t);
    if (scale < a) {
      const R q = scale / a;
      ssq = R(1) + (ssq * q) * q;
      scale = a;
    } else {
      const R q = a / scale;
      ssq = ssq + q * q;
    }
  }
  R norm() const { return scale * std::sqrt(ssq); }
};

template <class T, int N>
inline real_t<T> column_norm(const T *x, int64_t count) {
  using R = real_t<T>;
  if constexpr (!is_complex<T>) {
    if (count == 1) return std::fabs(x[0]);
  }
  ScaledSsq<R> s;
#pragma GCC unroll 5
  for (int64_t r = 0; r < count; ++r) {
    if constexpr (is_complex<T>) {
      s.add(x[r].re);
      s.add(x[r].im);
    } else {
      s.add(x[r]);
    }
  }
  return s.norm();
}

// Hypotenuse of (alpha, xnorm): real sqrt(a^2 + x^2) scaled by the larger;
// complex sqrt(ar^2 + ai^2 + x^2) scaled by the largest.
template <class R>
inline R hypot2(R a, R b) {
  const R x = std::fabs(a), y = std::fabs(b);
  const R w = x > y ? x : y, z = x > y ? y : x;
  if (z == R(0)) return w;
  return w * std::sqrt(R(1) + (z / w) * (z / w));
}
template <class R>
inline R hypot3(R a, R b, R c) {
  const R x = std::fabs(a), y = std::fabs(b), z = std::fabs(c);
  R w = x > y ? x : y;
  w = w > z ? w : z;
  if (w == R(0)) return x + y + z;
  return w * std::sqrt(((x / w) * (x / w) + (y / w) * (y / w)) + (z / w) * (z / w));
}

// Generates the reflector of column i (rows i .. m-1) in place.
template <class T, int N>
inline void generate(int64_t rows, T *col, T *tau) {
  using R = real_t<T>;
  T *x = col + 1;
  const int64_t count = rows - 1;
  if constexpr (!is_complex<T>) {
    if (rows <= 1) {
      *tau = 0;
      return;
    }
  }
  R xnorm = column_norm<T, N>(x, count);
  R ar, ai = 0;
  if constexpr (is_complex<T>) {
    ar = col[0].re;
    ai = col[0].im;
    if (xnorm == R(0) && ai == R(0)) {
      *tau = T{};
      return;
    }
  } else {
    ar = col[0];
    if (xnorm == R(0)) {
      *tau = 0;
      return;
    }
  }
  auto hyp = [&] { return is_complex<T> ? hypot3(ar, ai, xnorm) : hypot2(ar, xnorm); };
  R h = std::fabs(hyp());
  R beta = ar >= R(0) ? -h : h;
  const R safmin = lamch<R>("S") / lamch<R>("E");
  int knt = 0;
  if (std::fabs(beta) < safmin) {
    const R rs = R(1) / safmin;
    do {
      ++knt;
      for (int64_t r = 0; r < count; ++r) {
        if constexpr (is_complex<T>) {
          x[r].re = x[r].re * rs;
          x[r].im = x[r].im * rs;
        } else {
          x[r] = x[r] * rs;
        }
      }
      beta = beta * rs;
      ai = ai * rs;
      ar = ar * rs;
    } while (std::fabs(beta) < safmin);
    xnorm = column_norm<T, N>(x, count);
    if constexpr (is_complex<T>) {
      col[0] = T{ar, ai};
    } else {
      col[0] = ar;
    }
    h = std::fabs(hyp());
    beta = ar >= R(0) ? -h : h;
  }
  if constexpr (is_complex<T>) {
    *tau = T{(beta - ar) / beta, -ai / beta};
    const T s = smith_recip_plain(T{ar - beta, ai});
#pragma GCC unroll 5
    for (int64_t r = 0; r < count; ++r) x[r] = s * x[r];
  } else {
    *tau = (beta - ar) / beta;
    const R d = ar - beta;
#pragma GCC unroll 5
    for (int64_t r = 0; r < count; ++r) x[r] = x[r] / d;
  }
  for (int p = 0; p < knt; ++p) beta = beta * safmin;
  if constexpr (is_complex<T>) {
    col[0] = T{beta, R(0)};
  } else {
    col[0] = beta;
  }
}

// H(i)^H applied from the left to columns i+1 .. n-1, rows i .. m-1.
template <class T, int N>
inline void apply(int64_t rows, int64_t cols, T *v, int64_t lda, T tau, T *work) {
  const T saved = v[0];
  if constexpr (is_complex<T>) {
    v[0] = T{1, 0};
  } else {
    v[0] = T(1);
  }
#pragma GCC unroll 5
  for (int64_t j = 0; j < cols; ++j) {
    const T *c = v + (j + 1) * lda;
    T w{};
#pragma GCC unroll 5
    for (int64_t r = 0; r < rows; ++r) {
      if constexpr (is_complex<T>) {
        w = w + conj(c[r]) * v[r];
      } else {
        w = w + c[r] * v[r];
      }
    }
    work[j] = w;
  }
#pragma GCC unroll 5
  for (int64_t j = 0; j < cols; ++j) {
    T *c = v + (j + 1) * lda;
    T t;
    if constexpr (is_complex<T>) {
      const T w = work[j];
      t = T{(-tau.re * w.re) + tau.im * w.im, tau.im * w.re + tau.re * w.im};
#pragma GCC unroll 5
      for (int64_t r = 0; r < rows; ++r) c[r] = c[r] + t * v[r];
    } else {
      t = work[j] * (-tau);
#pragma GCC unroll 5
      for (int64_t r = 0; r < rows; ++r) c[r] = c[r] + v[r] * t;
    }
  }
  v[0] = saved;
}

// N = 0: the general path; N > 0: the square body of order N (in place).
template <class T, int N>
inline void geqrf_loop(int64_t m, int64_t n, T *a, int64_t lda, T *tau, T *work) {
  if constexpr (N > 0) m = n = N;
  const int64_t k = m < n ? m : n;
#pragma GCC unroll 5
  for (int64_t i = 0; i < k; ++i) {
    T *col = a + i + i * lda;
    generate<T, N>(m - i, col, tau + i);
    if (i + 1 < n) apply<T, N>(m - i, n - i - 1, col, lda, tau[i], work);
  }
  using R = real_t<T>;
  const R size = static_cast<R>(n > 1 ? n : 1);
  if constexpr (is_complex<T>) {
    work[0] = T{size, R(0)};
  } else {
    work[0] = size;
  }
}

template <class T>
void geqrf(int64_t m, int64_t n, T *a, int64_t lda, T *tau, T *work, int64_t lwork, nuo_int *info) {
  *info = 0;
  if (lwork == -1) {
    using R = real_t<T>;
    const R size = static_cast<R>(n > 1 ? n : 1);
    if constexpr (is_complex<T>) {
      work[0] = T{size, R(0)};
    } else {
      work[0] = size;
    }
    return;
  }
  if (m == n) {
    switch (n) {
      case 1: geqrf_loop<T, 1>(1, 1, a, lda, tau, work); return;
      case 2: geqrf_loop<T, 2>(2, 2, a, lda, tau, work); return;
      case 3: geqrf_loop<T, 3>(3, 3, a, lda, tau, work); return;
      case 4: geqrf_loop<T, 4>(4, 4, a, lda, tau, work); return;
      case 5: geqrf_loop<T, 5>(5, 5, a, lda, tau, work); return;
      default:
        if (n < 0) return;
    }
  }
  geqrf_loop<T, 0>(m, n, a, lda, tau, work);
}

}  // namespace nuo::lapack::small
