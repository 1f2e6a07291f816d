// The narrow right-side kernels B := alpha*B*op(A) for both precisions, one
// template over (element type, member, n, diagonal kind, alpha one).
//
// Members: NU (A upper), NL (A lower), TU (A^T, A upper), TL (A^T, A lower).
// With op(A)[k][j] the entry that multiplies column k into column j, the
// "low" members NU and TL use k = 0..j and the "high" members NL and TU use
// k = j..n-1.
//
// Unrolled cases, n = 1..8: the entries of op(A) are read once and scaled by
// alpha once (not when alpha is exactly 1); every new element is the sum of
// its terms left to right in increasing k, each term a scaled entry times an
// old element of the row (the diagonal term: the scaled diagonal entry, alpha
// for a unit diagonal, or the old element itself for a unit diagonal with
// alpha one). Rows go in vector steps (double: 8 rows for n = 2, then 2-row
// steps; single: 8 rows for n = 2, then 4-row steps) and then one at a time;
// the grouping never changes a result, except for the single-precision NU
// unit alpha-one single-row step, which sums the first four products of
// columns j >= 4 pairwise, (p0 + p1) + (p2 + p3), before the rest.
// n = 1 and the unit n = 2 alpha-one case go to level-1 scal and axpy.
//
// General path, n > 8: each column is finished in turn from its old value
// and the still-old columns it reads, the diagonal term first and then the
// other terms in increasing k (TL: decreasing k), each factor entry*alpha.
// For n = 9..16 (the right driver's diagonal blocks) the same sums come from
// unrolled bodies over one vector of rows at a time; wider n take row loops.
//
// Included by trmm_right_d.cpp and trmm_right_s.cpp.
#pragma once

#include "blas/level1/level1.h"
#include "blas/level3/trmm/trmm_simd.h"
#include "nuo/nuo_types.h"

namespace nuo::trmm {

enum class Member { NU, NL, TU, TL };

template <Member M>
inline constexpr bool kLow = (M == Member::NU || M == Member::TL);
template <Member M>
inline constexpr bool kTransposed = (M == Member::TU || M == Member::TL);

// op(A)[k][j].
template <Member M, class T>
inline T op_entry(const T *a, nuo_int lda, nuo_int k, nuo_int j) {
  return kTransposed<M> ? a[j + k * lda] : a[k + j * lda];
}

template <class T>
inline void level1_scal(nuo_int n, T alpha, T *x) {
  if constexpr (sizeof(T) == 8)
    nuo_l1_dscal(n, alpha, x, 1);
  else
    nuo_l1_sscal(n, alpha, x, 1);
}
template <class T>
inline void level1_axpy(nuo_int n, T alpha, const T *x, T *y) {
  if constexpr (sizeof(T) == 8)
    nuo_l1_daxpy(n, alpha, x, 1, y, 1);
  else
    nuo_l1_saxpy(n, alpha, x, 1, y, 1);
}

// Scaled entries of one unrolled case: c[k][j] for the terms of column j,
// d[j] the diagonal factor (unused with a unit diagonal and alpha one).
template <class T, int N>
struct Coefs {
  T c[N][N];
  T d[N];
};

// One step of Ops::lanes rows (times U vectors) of an unrolled case.
template <class Ops, class T, Member M, int N, bool Unit, bool One, int U, bool Pairwise,
          bool General = false>
inline void narrow_rows(const Coefs<T, N> &cf, T *b, nuo_int ldb, nuo_int r) {
  using V = typename Ops::V;
  constexpr int L = Ops::lanes;
#pragma GCC unroll 4
  for (int u = 0; u < U; ++u) {
    const nuo_int row = r + u * L;
    V old[N];
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k) old[k] = Ops::load(b + row + k * ldb);
    V nw[N];
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j) {
      const int k0 = kLow<M> ? 0 : j;
      const int k1 = kLow<M> ? j : N - 1;
      // Diagonal term of column j.
      V diag;
      if constexpr (Unit && One)
        diag = old[j];
      else
        diag = Ops::splat(cf.d[j]) * old[j];
      V acc;
      if (General) {
        // Diagonal first, then the other terms in increasing k (TL: decreasing).
        acc = diag;
        const int cnt = kLow<M> ? j : N - 1 - j;
#pragma GCC unroll 16
        for (int q = 0; q < cnt; ++q) {
          const int k = (M == Member::TL) ? j - 1 - q : (kLow<M> ? q : j + 1 + q);
          acc = acc + Ops::splat(cf.c[k][j]) * old[k];
        }
      } else if (Pairwise && kLow<M> && j >= 4) {
        // Single-precision NU unit alpha-one single rows: pairwise first four.
        acc = (Ops::splat(cf.c[0][j]) * old[0] + Ops::splat(cf.c[1][j]) * old[1]) +
              (Ops::splat(cf.c[2][j]) * old[2] + Ops::splat(cf.c[3][j]) * old[3]);
#pragma GCC unroll 8
        for (int k = 4; k < j; ++k) acc = acc + Ops::splat(cf.c[k][j]) * old[k];
        acc = acc + diag;
      } else {
        acc = (k0 == j) ? diag : Ops::splat(cf.c[k0][j]) * old[k0];
#pragma GCC unroll 8
        for (int k = k0 + 1; k <= k1; ++k)
          acc = acc + ((k == j) ? diag : Ops::splat(cf.c[k][j]) * old[k]);
      }
      nw[j] = acc;
    }
    // With a unit diagonal and alpha one the column of the single term keeps
    // its value and is not stored.
    constexpr int skip = (Unit && One && !General) ? (kLow<M> ? 0 : N - 1) : -1;
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j)
      if (j != skip) Ops::store(b + row + j * ldb, nw[j]);
  }
}

template <class T, Member M, int N, bool Unit, bool One, bool General = false>
void narrow_unrolled(nuo_int m, T alpha, const T *a, nuo_int lda, T *b, nuo_int ldb) {
  Coefs<T, N> cf;
  for (int j = 0; j < N; ++j) {
    const int k0 = kLow<M> ? 0 : j + 1;
    const int k1 = kLow<M> ? j - 1 : N - 1;
    for (int k = k0; k <= k1; ++k) {
      const T e = op_entry<M>(a, lda, k, j);
      cf.c[k][j] = One ? e : e * alpha;
    }
    if constexpr (!Unit)
      cf.d[j] = One ? a[j + j * lda] : a[j + j * lda] * alpha;
    else
      cf.d[j] = alpha;
  }
  if (m <= 0) return;
  using VOps = Simd<T>;
  constexpr int L = VOps::lanes;
  constexpr int U = (N == 2) ? 8 / L : 1;
  constexpr bool kPair = sizeof(T) == 4 && M == Member::NU && Unit && One;
  nuo_int r = 0;
  if constexpr (General) {
    for (; r + L <= m; r += L) narrow_rows<VOps, T, M, N, Unit, One, 1, false, true>(cf, b, ldb, r);
    for (; r < m; ++r) narrow_rows<Scalar<T>, T, M, N, Unit, One, 1, false, true>(cf, b, ldb, r);
    return;
  }
  if constexpr (U > 1)
    for (; r + U * L <= m; r += U * L) narrow_rows<VOps, T, M, N, Unit, One, U, false>(cf, b, ldb, r);
  for (; r + L <= m; r += L) narrow_rows<VOps, T, M, N, Unit, One, 1, false>(cf, b, ldb, r);
  for (; r < m; ++r) narrow_rows<Scalar<T>, T, M, N, Unit, One, 1, kPair>(cf, b, ldb, r);
}

// General path for n > 8. Columns are finished in the order that keeps
// every column read still old (NU, TL: from n-1 down; NL, TU: from 0 up).
// For the orders the bottoms hand over (n <= 32) the factors are formed once
// and the rows go outermost, eight at a time through every column, so each
// element of B is fetched from memory once; wider calls go column by column.
template <class T, Member M, bool Unit>
void narrow_general(nuo_int m, nuo_int n, T alpha, const T *a, nuo_int lda, T *b, nuo_int ldb) {
  using VOps = Simd<T>;
  using V = typename VOps::V;
  constexpr int L = VOps::lanes;
  constexpr int R = 8 / L;  // vectors per 8-row step
  constexpr nuo_int kTable = 32;
  const bool up = !(M == Member::NU || M == Member::TL);
  const bool scale = !Unit || !(alpha == T(1));
  const nuo_int k_step = (M == Member::TL) ? -1 : 1;
  auto first_k = [](nuo_int j) -> nuo_int {
    return kLow<M> ? (M == Member::TL ? j - 1 : 0) : j + 1;
  };
  auto count_k = [n](nuo_int j) -> nuo_int { return kLow<M> ? j : n - 1 - j; };
  auto diag_factor = [&](nuo_int j) -> T { return Unit ? alpha : a[j + j * lda] * alpha; };

  // One row range [r, r + 8) or single row r of target column j, with the
  // factors f[q] of its q-th source column in sum order.
  auto rows8 = [&](nuo_int j, nuo_int r, T s, const T *f) {
    T *bj = b + j * ldb;
    V acc[R];
    for (int u = 0; u < R; ++u) {
      acc[u] = VOps::load(bj + r + u * L);
      if (scale) acc[u] = acc[u] * VOps::splat(s);
    }
    nuo_int k = first_k(j);
    const nuo_int cnt = count_k(j);
    for (nuo_int q = 0; q < cnt; ++q, k += k_step) {
      const V fv = VOps::splat(f[q]);
      const T *bk = b + k * ldb + r;
      for (int u = 0; u < R; ++u) acc[u] = acc[u] + fv * VOps::load(bk + u * L);
    }
    for (int u = 0; u < R; ++u) VOps::store(bj + r + u * L, acc[u]);
  };
  auto row1 = [&](nuo_int j, nuo_int r, T s, const T *f) {
    T *bj = b + j * ldb;
    T acc = bj[r];
    if (scale) acc = acc * s;
    nuo_int k = first_k(j);
    const nuo_int cnt = count_k(j);
    for (nuo_int q = 0; q < cnt; ++q, k += k_step) acc = acc + f[q] * b[r + k * ldb];
    bj[r] = acc;
  };
  auto factors = [&](nuo_int j, T *f) {
    nuo_int k = first_k(j);
    const nuo_int cnt = count_k(j);
    for (nuo_int q = 0; q < cnt; ++q, k += k_step) f[q] = op_entry<M>(a, lda, k, j) * alpha;
  };

  if (n <= kTable) {
    T f[kTable][kTable];
    T s[kTable];
    for (nuo_int j = 0; j < n; ++j) {
      factors(j, f[j]);
      s[j] = diag_factor(j);
    }
    nuo_int r = 0;
    for (; r + 8 <= m; r += 8)
      for (nuo_int step = 0; step < n; ++step) {
        const nuo_int j = up ? step : n - 1 - step;
        rows8(j, r, s[j], f[j]);
      }
    for (; r < m; ++r)
      for (nuo_int step = 0; step < n; ++step) {
        const nuo_int j = up ? step : n - 1 - step;
        row1(j, r, s[j], f[j]);
      }
    return;
  }
  for (nuo_int step = 0; step < n; ++step) {
    const nuo_int j = up ? step : n - 1 - step;
    const T s = diag_factor(j);
    T *bj = b + j * ldb;
    nuo_int r = 0;
    for (; r + 8 <= m; r += 8) {
      V acc[R];
      for (int u = 0; u < R; ++u) {
        acc[u] = VOps::load(bj + r + u * L);
        if (scale) acc[u] = acc[u] * VOps::splat(s);
      }
      nuo_int k = first_k(j);
      for (nuo_int q = 0; q < count_k(j); ++q, k += k_step) {
        const V fv = VOps::splat(op_entry<M>(a, lda, k, j) * alpha);
        const T *bk = b + k * ldb + r;
        for (int u = 0; u < R; ++u) acc[u] = acc[u] + fv * VOps::load(bk + u * L);
      }
      for (int u = 0; u < R; ++u) VOps::store(bj + r + u * L, acc[u]);
    }
    for (; r < m; ++r) {
      T acc = bj[r];
      if (scale) acc = acc * s;
      nuo_int k = first_k(j);
      for (nuo_int q = 0; q < count_k(j); ++q, k += k_step)
        acc = acc + (op_entry<M>(a, lda, k, j) * alpha) * b[r + k * ldb];
      bj[r] = acc;
    }
  }
}

template <class T, Member M, int N, bool General = false>
void narrow_case(bool unit, nuo_int m, T alpha, const T *a, nuo_int lda, T *b, nuo_int ldb) {
  const bool one = alpha == T(1);
  if (unit) {
    if (one)
      narrow_unrolled<T, M, N, true, true, General>(m, alpha, a, lda, b, ldb);
    else
      narrow_unrolled<T, M, N, true, false, General>(m, alpha, a, lda, b, ldb);
  } else {
    // The general order forms every factor as entry*alpha, which equals the
    // entry itself when alpha is one: one body serves both.
    if (one && !General)
      narrow_unrolled<T, M, N, false, true, General>(m, alpha, a, lda, b, ldb);
    else
      narrow_unrolled<T, M, N, false, false, General>(m, alpha, a, lda, b, ldb);
  }
}

template <class T, Member M>
void narrow_kernel(const char *diag, const nuo_int *pm, const nuo_int *pn, const T *palpha,
                   const T *a, const nuo_int *plda, T *b, const nuo_int *pldb) {
  const nuo_int n = *pn;
  if (n <= 0) return;
  const bool unit = !(*diag == 'N' || *diag == 'n');
  const T alpha = *palpha;
  const nuo_int lda = *plda, ldb = *pldb;
  if (n > 8 && n <= 16) {
    // The diagonal blocks of the right driver: the general order, unrolled.
    const nuo_int m = *pm;
    switch (n) {
      case 9: narrow_case<T, M, 9, true>(unit, m, alpha, a, lda, b, ldb); break;
      case 10: narrow_case<T, M, 10, true>(unit, m, alpha, a, lda, b, ldb); break;
      case 11: narrow_case<T, M, 11, true>(unit, m, alpha, a, lda, b, ldb); break;
      case 12: narrow_case<T, M, 12, true>(unit, m, alpha, a, lda, b, ldb); break;
      case 13: narrow_case<T, M, 13, true>(unit, m, alpha, a, lda, b, ldb); break;
      case 14: narrow_case<T, M, 14, true>(unit, m, alpha, a, lda, b, ldb); break;
      case 15: narrow_case<T, M, 15, true>(unit, m, alpha, a, lda, b, ldb); break;
      default: narrow_case<T, M, 16, true>(unit, m, alpha, a, lda, b, ldb); break;
    }
    return;
  }
  if (n > 16) {
    const nuo_int m = *pm;
    if (unit)
      narrow_general<T, M, true>(m, n, alpha, a, lda, b, ldb);
    else
      narrow_general<T, M, false>(m, n, alpha, a, lda, b, ldb);
    return;
  }
  const bool one = alpha == T(1);
  if (n == 1) {
    if (!unit)
      level1_scal<T>(*pm, one ? a[0] : a[0] * alpha, b);
    else if (!one)
      level1_scal<T>(*pm, alpha, b);
    return;
  }
  if (n == 2 && unit && one) {
    // The single off-diagonal entry joins the two columns.
    const T e = op_entry<M>(a, lda, kLow<M> ? 0 : 1, kLow<M> ? 1 : 0);
    if (kLow<M>)
      level1_axpy<T>(*pm, e, b, b + ldb);
    else
      level1_axpy<T>(*pm, e, b + ldb, b);
    return;
  }
  const nuo_int m = *pm;
  switch (n) {
    case 2: narrow_case<T, M, 2>(unit, m, alpha, a, lda, b, ldb); break;
    case 3: narrow_case<T, M, 3>(unit, m, alpha, a, lda, b, ldb); break;
    case 4: narrow_case<T, M, 4>(unit, m, alpha, a, lda, b, ldb); break;
    case 5: narrow_case<T, M, 5>(unit, m, alpha, a, lda, b, ldb); break;
    case 6: narrow_case<T, M, 6>(unit, m, alpha, a, lda, b, ldb); break;
    case 7: narrow_case<T, M, 7>(unit, m, alpha, a, lda, b, ldb); break;
    default: narrow_case<T, M, 8>(unit, m, alpha, a, lda, b, ldb); break;
  }
}

}  // namespace nuo::trmm

// Defines one exported-internal kernel name as an instance.
#define NUO_TRMM_RIGHT_KERNEL(name, T, member)                                              \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha, \
                       const T *a, const nuo_int *lda, T *b, const nuo_int *ldb) {          \
    nuo::trmm::narrow_kernel<T, nuo::trmm::Member::member>(diag, m, n, alpha, a, lda, b,    \
                                                           ldb);                            \
  }
