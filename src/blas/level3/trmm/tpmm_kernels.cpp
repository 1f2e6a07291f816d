// Packed-triangle block unpack and the direct packed-triangular kernels, one
// template over the element type.
//
// Left side: B := alpha*B first (unless alpha is exactly 1), then op(A)*B in
// place. Columns go in groups of four (each loaded element of A serves all
// four), then one at a time; rows of the triangle go in pairs, a row left
// over when m is odd taken last.
//  - Untransposed (column form): a pair's old values are added into the rows
//    they feed as (x0*A(i, r) + x1*A(i, r+1)) + B(i); single columns add one
//    row at a time.
//  - Transposed (dot form): a pair's sums over the rows still unchanged run
//    in L lanes (L = 2 doubles or 4 floats per 128-bit vector): in the group
//    pass, chunks of L terms into L lanes combined as l0 + l1 (L = 2) or
//    (l0 + l2) + (l1 + l3) (L = 4), then the remaining terms one by one; in
//    the single-column pass, blocks of eight terms, the first row's sum in two
//    accumulators taking alternate vector steps (added lane by lane before the
//    combination), the second row's in one. Lower-transposed sums start from
//    their seeds in lane 0.
// Right side: alpha folded into the factors (A(p, q)*alpha, the diagonal
// A(j, j)*alpha or alpha); whole-column updates, one product and one add per
// element, nothing skipped for being zero.
#include <cstring>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/trmm/tpmm.h"
#include "blas/level3/trmm/trmm_simd.h"

namespace {

using nuo::trmm::Simd;

template <class T>
struct Packed {
  bool upper;
  nuo_int k;
  const T *ap;
  // A(i, j) within the stored triangle.
  T operator()(nuo_int i, nuo_int j) const {
    return upper ? ap[i + j * (j + 1) / 2] : ap[i + j * (2 * k - j - 1) / 2];
  }
};

template <class T>
constexpr int kLanes = 16 / sizeof(T);

template <class T>
inline T reduce(const T *l) {
  if constexpr (kLanes<T> == 2)
    return l[0] + l[1];
  else
    return (l[0] + l[2]) + (l[1] + l[3]);
}

template <class T>
inline T reduce_vec(typename Simd<T>::V v) {
  T l[kLanes<T>];
  std::memcpy(l, &v, sizeof v);
  return reduce<T>(l);
}

// seed + sum_{t<count} x[t]*y[t], group-pass rule (chunks of L terms in L
// lanes, lane 0 starting at the seed).
template <class T>
inline T group_sum(T seed, nuo_int count, const T *x, const T *y) {
  using S = Simd<T>;
  constexpr int L = kLanes<T>;
  nuo_int t = 0;
  T s = seed;
  if (count >= L) {
    typename S::V acc = S::splat(T(0));
    acc[0] = seed;
    for (; t + L <= count; t += L) acc = acc + S::load(x + t) * S::load(y + t);
    s = reduce_vec<T>(acc);
  }
  for (; t < count; ++t) s = s + x[t] * y[t];
  return s;
}

// Single-column rule: blocks of eight terms; `split` gives the first row's
// two accumulators taking alternate vector steps.
template <class T>
inline T single_sum(T seed, nuo_int count, bool split, const T *x, const T *y) {
  using S = Simd<T>;
  constexpr int L = kLanes<T>;
  nuo_int t = 0;
  T s = seed;
  if (count >= 8) {
    typename S::V a1 = S::splat(T(0)), a2 = S::splat(T(0));
    a1[0] = seed;
    for (; t + 8 <= count; t += 8)
      for (int v = 0; v < 8 / L; ++v) {
        const auto term = S::load(x + t + v * L) * S::load(y + t + v * L);
        if (split && (v & 1))
          a2 = a2 + term;
        else
          a1 = a1 + term;
      }
    if (split) a1 = a1 + a2;
    s = reduce_vec<T>(a1);
  }
  for (; t < count; ++t) s = s + x[t] * y[t];
  return s;
}

// y[i] = (x0*a0[i] + x1*a1[i]) + y[i] over n elements.
template <class T>
inline void pair_update(nuo_int n, T x0, const T *a0, T x1, const T *a1, T *y) {
  using S = Simd<T>;
  constexpr int L = kLanes<T>;
  const auto v0 = S::splat(x0), v1 = S::splat(x1);
  nuo_int i = 0;
  for (; i + L <= n; i += L)
    S::store(y + i, (v0 * S::load(a0 + i) + v1 * S::load(a1 + i)) + S::load(y + i));
  for (; i < n; ++i) y[i] = (x0 * a0[i] + x1 * a1[i]) + y[i];
}

// y[i] = x*a[i] + y[i] over n elements.
template <class T>
inline void axpy(nuo_int n, T x, const T *a, T *y) {
  using S = Simd<T>;
  constexpr int L = kLanes<T>;
  const auto v = S::splat(x);
  nuo_int i = 0;
  for (; i + L <= n; i += L) S::store(y + i, v * S::load(a + i) + S::load(y + i));
  for (; i < n; ++i) y[i] = x * a[i] + y[i];
}

template <class T>
void left_side(bool upper, bool notrans, bool unit, nuo_int m, nuo_int n, const T *ap, T *b,
               nuo_int ldb) {
  const Packed<T> A{upper, m, ap};
  // A(i, j) and the elements below it in its packed column, contiguous.
  auto col = [&](nuo_int i, nuo_int j) -> const T * {
    return upper ? ap + i + j * (j + 1) / 2 : ap + i + j * (2 * m - j - 1) / 2;
  };
  auto B = [b, ldb](nuo_int i, nuo_int c) -> T & { return b[i + c * ldb]; };
  auto d = [&](nuo_int i, T x) { return unit ? x : x * A(i, i); };
  const nuo_int groups = n / 4 * 4;
  // One column pass; `group` selects the group pass's association and sums.
  auto column = [&](nuo_int c, bool group) {
    if (notrans && upper) {
      if (!group) {
        for (nuo_int p = 0; p < m; ++p) {
          const T x = B(p, c);
          axpy<T>(p, x, col(0, p), &B(0, c));
          B(p, c) = d(p, x);
        }
        return;
      }
      nuo_int r = 0;
      for (; r + 1 < m; r += 2) {
        const T x0 = B(r, c), x1 = B(r + 1, c);
        pair_update<T>(r, x0, col(0, r), x1, col(0, r + 1), &B(0, c));
        B(r, c) = x1 * A(r, r + 1) + d(r, x0);
        B(r + 1, c) = d(r + 1, x1);
      }
      if (r < m) {
        const T x = B(r, c);
        axpy<T>(r, x, col(0, r), &B(0, c));
        B(r, c) = d(r, x);
      }
    } else if (notrans) {
      if (!group) {
        for (nuo_int p = m - 1; p >= 0; --p) {
          const T x = B(p, c);
          axpy<T>(m - p - 1, x, col(p + 1, p), &B(p + 1, c));
          B(p, c) = d(p, x);
        }
        return;
      }
      nuo_int r = m - 2;
      for (; r >= 0; r -= 2) {
        const T x0 = B(r, c), x1 = B(r + 1, c);
        pair_update<T>(m - r - 2, x0, col(r + 2, r), x1, col(r + 2, r + 1), &B(r + 2, c));
        B(r + 1, c) = d(r + 1, x1) + x0 * A(r + 1, r);
        B(r, c) = d(r, x0);
      }
      if (r == -1) {
        const T x = B(0, c);
        axpy<T>(m - 1, x, col(1, 0), &B(1, c));
        B(0, c) = d(0, x);
      }
    } else if (upper) {
      nuo_int r = m - 2;
      for (; r >= 0; r -= 2) {
        const T x0 = B(r, c), x1 = B(r + 1, c);
        const T *a0 = col(0, r), *a1 = col(0, r + 1), *bc = &B(0, c);
        const T s0 = group ? group_sum<T>(T(0), r, a0, bc) : single_sum<T>(T(0), r, true, a0, bc);
        const T s1 =
            group ? group_sum<T>(T(0), r, a1, bc) : single_sum<T>(T(0), r, false, a1, bc);
        B(r + 1, c) = d(r + 1, x1) + (x0 * A(r, r + 1) + s1);
        B(r, c) = d(r, x0) + s0;
      }
      if (r == -1) {
        T v = d(0, B(0, c));
        if constexpr (sizeof(T) == 4) v = v + T(0);
        B(0, c) = v;
      }
    } else {
      nuo_int r = 0;
      for (; r + 1 < m; r += 2) {
        const T x0 = B(r, c), x1 = B(r + 1, c);
        const T i0 = x1 * A(r + 1, r) + d(r, x0), i1 = d(r + 1, x1);
        const nuo_int cnt = m - r - 2;
        const T *a0 = col(r + 2, r), *a1 = col(r + 2, r + 1), *bc = &B(r + 2, c);
        const T s0 = group ? group_sum<T>(i0, cnt, a0, bc) : single_sum<T>(i0, cnt, true, a0, bc);
        const T s1 =
            group ? group_sum<T>(i1, cnt, a1, bc) : single_sum<T>(i1, cnt, false, a1, bc);
        B(r, c) = s0;
        B(r + 1, c) = s1;
      }
      if (r < m) B(r, c) = d(r, B(r, c));
    }
  };
  for (nuo_int c = 0; c < n; ++c) column(c, c < groups);
}

template <class T>
void right_side(bool upper, bool notrans, bool unit, nuo_int m, nuo_int n, T alpha, const T *ap,
                T *b, nuo_int ldb) {
  const Packed<T> A{upper, n, ap};
  auto col = [b, ldb](nuo_int j) { return b + j * ldb; };
  auto t = [&](nuo_int j) { return unit ? alpha : A(j, j) * alpha; };
  auto scale = [m](T *y, T s) {
    using S = Simd<T>;
    const auto v = S::splat(s);
    nuo_int i = 0;
    for (; i + kLanes<T> <= m; i += kLanes<T>) S::store(y + i, S::load(y + i) * v);
    for (; i < m; ++i) y[i] = y[i] * s;
  };
  auto add = [m](T *y, T w, const T *x) { axpy<T>(m, w, x, y); };
  if (upper && notrans) {
    for (nuo_int j = n - 1; j >= 0; --j) {
      scale(col(j), t(j));
      for (nuo_int p = 0; p < j; ++p) add(col(j), A(p, j) * alpha, col(p));
    }
  } else if (upper) {
    for (nuo_int p = 0; p < n; ++p) {
      for (nuo_int j = 0; j < p; ++j) add(col(j), A(j, p) * alpha, col(p));
      scale(col(p), t(p));
    }
  } else if (notrans) {
    for (nuo_int j = 0; j < n; ++j) {
      scale(col(j), t(j));
      for (nuo_int p = j + 1; p < n; ++p) add(col(j), A(p, j) * alpha, col(p));
    }
  } else {
    for (nuo_int p = n - 1; p >= 0; --p) {
      for (nuo_int j = p + 1; j < n; ++j) add(col(j), A(j, p) * alpha, col(p));
      scale(col(p), t(p));
    }
  }
}

inline bool letter(const char *c, char upper_case) { return (*c & ~0x20) == upper_case; }

template <class T>
void kernel(const char *side, const char *uplo, const char *trans, const char *diag,
            const nuo_int *pm, const nuo_int *pn, const T *palpha, const T *ap, T *b,
            const nuo_int *pldb) {
  const nuo_int n = *pn;
  if (n < 1) return;
  const nuo_int m = *pm, ldb = *pldb;
  const bool upper = letter(uplo, 'U'), notrans = letter(trans, 'N'), unit = letter(diag, 'U');
  const T alpha = *palpha;
  if (letter(side, 'L')) {
    if (!(alpha == T(1))) {
      if constexpr (sizeof(T) == 8)
        nuo_blas_dgemm_scale_c(pm, pn, palpha, b, pldb);
      else
        nuo_blas_sgemm_scale_c(pm, pn, palpha, b, pldb);
    }
    left_side<T>(upper, notrans, unit, m, n, ap, b, ldb);
  } else {
    right_side<T>(upper, notrans, unit, m, n, alpha, ap, b, ldb);
  }
}

template <class T>
int64_t unpack(const char *uplo, const char *diag, int32_t kind, int64_t stride, int64_t rows,
               int64_t cols, const T *src, T *dst, int64_t ldd) {
  const bool upper = letter(uplo, 'U'), unit = letter(diag, 'U');
  int64_t s = 0;
  for (int64_t t = 0; t < cols; ++t) {
    T *dc = dst + t * ldd;
    const T *sc = src + s;
    if (kind != 0) {
      for (int64_t i = 0; i < rows; ++i) dc[i] = sc[i];
    } else if (upper) {
      for (int64_t i = 0; i < t && i < rows; ++i) dc[i] = sc[i];
      if (t < rows) dc[t] = unit ? T(1) : sc[t];
      for (int64_t i = t + 1; i < rows; ++i) dc[i] = T(0);
    } else {
      for (int64_t i = 0; i < t && i < rows; ++i) dc[i] = T(0);
      if (t < rows) dc[t] = unit ? T(1) : sc[0];
      for (int64_t i = t + 1; i < rows; ++i) dc[i] = sc[i - t];
    }
    s = upper ? s + stride + t : s + stride - t;
  }
  return s;
}

}  // namespace

extern "C" {

void nuo_blas_dtpmm_kernel(const char *side, const char *uplo, const char *trans,
                           const char *diag, const nuo_int *m, const nuo_int *n,
                           const double *alpha, const double *ap, double *b, const nuo_int *ldb) {
  kernel<double>(side, uplo, trans, diag, m, n, alpha, ap, b, ldb);
}
void nuo_blas_stpmm_kernel(const char *side, const char *uplo, const char *trans,
                           const char *diag, const nuo_int *m, const nuo_int *n,
                           const float *alpha, const float *ap, float *b, const nuo_int *ldb) {
  kernel<float>(side, uplo, trans, diag, m, n, alpha, ap, b, ldb);
}
int64_t nuo_blas_dtp_unpack(const char *uplo, const char *diag, int32_t kind, int64_t stride,
                            int64_t rows, int64_t cols, const double *source,
                            double *destination, int64_t ldd) {
  return unpack<double>(uplo, diag, kind, stride, rows, cols, source, destination, ldd);
}
int64_t nuo_blas_stp_unpack(const char *uplo, const char *diag, int32_t kind, int64_t stride,
                            int64_t rows, int64_t cols, const float *source, float *destination,
                            int64_t ldd) {
  return unpack<float>(uplo, diag, kind, stride, rows, cols, source, destination, ldd);
}

}  // extern "C"
