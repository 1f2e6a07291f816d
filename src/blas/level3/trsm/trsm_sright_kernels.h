// Single right-side solve kernels X*op(A) = alpha*B, one template over (n,
// member, diagonal kind, alpha one) for the unrolled orders 1..8 and their
// own general loops for larger orders.
//
// Members: NU (A upper, columns 0..n-1), TU (A^T, A upper, columns n-1..0),
// NL (A lower, columns n-1..0), TL (A^T, A lower, columns 0..n-1). The
// coefficient joining solved column k into column j is A(k, j) for NU and NL
// and A(j, k) for TU and TL.
//
// Unrolled bodies: every coefficient broadcast once; rows in groups of 8 or
// 4 (one 4-lane vector per column) and then one at a time. Column j of a row
// is t = b*alpha (b with alpha one), minus the solved columns' terms one at a
// time, earliest solved first, then divided by the diagonal (non-unit). The
// one exception is an explicit specialisation: with n = 4, a unit diagonal
// and alpha one, the single rows of NU and TL form column 3 from the solved
// columns in the order 2, 0, 1.
//
// General loops (n > 8), whole-column passes: NU and NL left-looking (alpha
// first, the solved columns subtracted, NU earliest first and NL nearest
// first, then times the reciprocal of the diagonal); TU and TL right-looking
// (times the reciprocal, pushed into the unsolved columns two at a time,
// alpha last).
//
// Included by trsm_sright_upper.cpp and trsm_sright_lower.cpp.
#pragma once

#include "blas/level3/trmm/trmm_simd.h"
#include "nuo/nuo_types.h"

namespace nuo::trsm {

using nuo::trmm::Scalar;
using nuo::trmm::Simd;

enum class RMember { NU, TU, NL, TL };

template <RMember M>
inline constexpr bool kForward = (M == RMember::NU || M == RMember::TL);

template <RMember M>
inline float coef(const float *a, nuo_int lda, nuo_int k, nuo_int j) {
  return (M == RMember::NU || M == RMember::NL) ? a[k + j * lda] : a[j + k * lda];
}

// Column of the q-th solved unknown.
template <RMember M, int N>
constexpr int col_at(int q) {
  return kForward<M> ? q : N - 1 - q;
}

// The order in which column at solve position q takes the solved positions;
// the general rule is 0, 1, ..., q-1.
template <RMember M, int N, bool Unit, bool One, bool SingleRow>
struct TermOrder {
  static constexpr int at(int /*q*/, int i) { return i; }
};
// The exception: n = 4, unit, alpha one, single rows of the forward members.
template <>
struct TermOrder<RMember::NU, 4, true, true, true> {
  static constexpr int at(int q, int i) { return q == 3 ? (i == 0 ? 2 : i - 1) : i; }
};
template <>
struct TermOrder<RMember::TL, 4, true, true, true> {
  static constexpr int at(int q, int i) { return q == 3 ? (i == 0 ? 2 : i - 1) : i; }
};

template <int N>
struct Coefs {
  float c[N][N];  // c[q][i]: coefficient of solved position i in position q
  float d[N];     // diagonal of position q
};

template <class Ops, RMember M, int N, bool Unit, bool One, bool SingleRow>
inline void rows(const Coefs<N> &cf, float alpha, float *b, nuo_int ldb, nuo_int r) {
  using V = typename Ops::V;
  V x[N];
#pragma GCC unroll 8
  for (int q = 0; q < N; ++q) {
    const int j = col_at<M, N>(q);
    V t = Ops::load(b + r + j * ldb);
    if (!One) t = t * Ops::splat(alpha);
#pragma GCC unroll 8
    for (int i = 0; i < q; ++i) {
      const int p = TermOrder<M, N, Unit, One, SingleRow>::at(q, i);
      t = t - Ops::splat(cf.c[q][p]) * x[p];
    }
    if (!Unit) t = t / Ops::splat(cf.d[q]);
    x[q] = t;
  }
#pragma GCC unroll 8
  for (int q = (Unit && One) ? 1 : 0; q < N; ++q) Ops::store(b + r + col_at<M, N>(q) * ldb, x[q]);
}

// Row plan of the unrolled bodies: 8-row groups, then 4-row groups (a loop)
// or one 4-row group, then single rows.
struct Plan {
  bool eight;
  int four;  // 0 none, 1 once, 2 loop
};
template <RMember M, int N, bool Unit, bool One>
constexpr Plan plan() {
  if (N >= 3) return {false, 2};
  if (N == 1) return Unit ? Plan{true, 0} : Plan{true, 1};
  if (Unit) return One ? Plan{true, 0} : Plan{true, 1};
  if (!One && (M == RMember::NU || M == RMember::TL)) return {false, 2};
  return {true, 1};
}

template <RMember M, int N, bool Unit, bool One>
void unrolled(nuo_int m, float alpha, const float *a, nuo_int lda, float *b, nuo_int ldb) {
  if (Unit && One && N == 1) return;
  Coefs<N> cf;
  for (int q = 0; q < N; ++q) {
    const int j = col_at<M, N>(q);
    for (int i = 0; i < q; ++i) cf.c[q][i] = coef<M>(a, lda, col_at<M, N>(i), j);
    cf.d[q] = Unit ? 1.0f : a[j + j * lda];
  }
  if (m <= 0) return;
  using V4 = Simd<float>;
  constexpr Plan p = plan<M, N, Unit, One>();
  nuo_int r = 0;
  if constexpr (p.eight)
    for (; r + 8 <= m; r += 8) {
      rows<V4, M, N, Unit, One, false>(cf, alpha, b, ldb, r);
      rows<V4, M, N, Unit, One, false>(cf, alpha, b, ldb, r + 4);
    }
  if constexpr (p.four == 1) {
    if (r + 4 <= m) {
      rows<V4, M, N, Unit, One, false>(cf, alpha, b, ldb, r);
      r += 4;
    }
  } else if constexpr (p.four == 2) {
    for (; r + 4 <= m; r += 4) rows<V4, M, N, Unit, One, false>(cf, alpha, b, ldb, r);
  }
  for (; r < m; ++r) rows<Scalar<float>, M, N, Unit, One, true>(cf, alpha, b, ldb, r);
}

template <RMember M, int N>
void unrolled_case(bool unit, nuo_int m, float alpha, const float *a, nuo_int lda, float *b,
                   nuo_int ldb) {
  const bool one = alpha == 1.0f;
  if (unit)
    one ? unrolled<M, N, true, true>(m, alpha, a, lda, b, ldb)
        : unrolled<M, N, true, false>(m, alpha, a, lda, b, ldb);
  else
    one ? unrolled<M, N, false, true>(m, alpha, a, lda, b, ldb)
        : unrolled<M, N, false, false>(m, alpha, a, lda, b, ldb);
}

// Whole-column passes: y -= f*x, y *= s, eight rows per step then singles.
inline void col_sub(nuo_int m, float f, const float *x, float *y) {
  using S = Simd<float>;
  const auto v = S::splat(f);
  nuo_int i = 0;
  for (; i + 8 <= m; i += 8) {
    S::store(y + i, S::load(y + i) - v * S::load(x + i));
    S::store(y + i + 4, S::load(y + i + 4) - v * S::load(x + i + 4));
  }
  for (; i < m; ++i) y[i] = y[i] - f * x[i];
}
inline void col_scale(nuo_int m, float s, float *y) {
  using S = Simd<float>;
  const auto v = S::splat(s);
  nuo_int i = 0;
  for (; i + 8 <= m; i += 8) {
    S::store(y + i, S::load(y + i) * v);
    S::store(y + i + 4, S::load(y + i + 4) * v);
  }
  for (; i < m; ++i) y[i] = y[i] * s;
}

template <RMember M>
void general(bool unit, nuo_int m, nuo_int n, float alpha, const float *a, nuo_int lda,
             float *b, nuo_int ldb) {
  auto A = [a, lda](nuo_int i, nuo_int j) { return a[i + j * lda]; };
  auto col = [b, ldb](nuo_int j) { return b + j * ldb; };
  const bool one = alpha == 1.0f;
  if (M == RMember::NU) {
    for (nuo_int j = 0; j < n; ++j) {
      if (!one) col_scale(m, alpha, col(j));
      for (nuo_int k = 0; k < j; ++k) col_sub(m, A(k, j), col(k), col(j));
      if (!unit) col_scale(m, 1.0f / A(j, j), col(j));
    }
  } else if (M == RMember::NL) {
    for (nuo_int j = n - 1; j >= 0; --j) {
      if (!one) col_scale(m, alpha, col(j));
      for (nuo_int k = j + 1; k < n; ++k) col_sub(m, A(k, j), col(k), col(j));
      if (!unit) col_scale(m, 1.0f / A(j, j), col(j));
    }
  } else if (M == RMember::TU) {
    for (nuo_int j = n - 1; j >= 0; --j) {
      if (!unit) col_scale(m, 1.0f / A(j, j), col(j));
      for (nuo_int i = 0; i < j; ++i) col_sub(m, A(i, j), col(j), col(i));
      if (!one) col_scale(m, alpha, col(j));
    }
  } else {
    for (nuo_int j = 0; j < n; ++j) {
      if (!unit) col_scale(m, 1.0f / A(j, j), col(j));
      for (nuo_int k = j + 1; k < n; ++k) col_sub(m, A(k, j), col(j), col(k));
      if (!one) col_scale(m, alpha, col(j));
    }
  }
}

template <RMember M>
void kernel(const char *diag, const nuo_int *pm, const nuo_int *pn, const float *palpha,
            const float *a, const nuo_int *plda, float *b, const nuo_int *pldb) {
  const nuo_int n = *pn;
  if (n <= 0) return;
  const bool unit = (*diag == 'U' || *diag == 'u');
  const float alpha = *palpha;
  const nuo_int m = *pm, lda = *plda, ldb = *pldb;
  switch (n) {
    case 1: unrolled_case<M, 1>(unit, m, alpha, a, lda, b, ldb); break;
    case 2: unrolled_case<M, 2>(unit, m, alpha, a, lda, b, ldb); break;
    case 3: unrolled_case<M, 3>(unit, m, alpha, a, lda, b, ldb); break;
    case 4: unrolled_case<M, 4>(unit, m, alpha, a, lda, b, ldb); break;
    case 5: unrolled_case<M, 5>(unit, m, alpha, a, lda, b, ldb); break;
    case 6: unrolled_case<M, 6>(unit, m, alpha, a, lda, b, ldb); break;
    case 7: unrolled_case<M, 7>(unit, m, alpha, a, lda, b, ldb); break;
    case 8: unrolled_case<M, 8>(unit, m, alpha, a, lda, b, ldb); break;
    default: general<M>(unit, m, n, alpha, a, lda, b, ldb); break;
  }
}

}  // namespace nuo::trsm

#define NUO_STRSM_RIGHT_KERNEL(name, member)                                                 \
  extern "C" void name(const char *diag, const nuo_int *m, const nuo_int *n,                 \
                       const float *alpha, const float *a, const nuo_int *lda, float *b,     \
                       const nuo_int *ldb) {                                                 \
    nuo::trsm::kernel<nuo::trsm::RMember::member>(diag, m, n, alpha, a, lda, b, ldb);        \
  }
