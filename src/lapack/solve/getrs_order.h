// The order kernels of the LU solves, n = 1 to 7, one body per order and
// trans, over the element type. Each loads the factor entries of its order
// once (the conjugates for 'C', the diagonal prepared as a solve_divisor) and
// then solves every right-hand side with the loops below fully unrolled: no
// loop over rows is left, and the factors stay in registers or in the frame
// instead of being read again per column.
//
// Per column the steps are those of getrs.h; the sums of the transposed solves
// subtract their products one at a time in ascending k. The two solves of a
// column run back to back (the columns are independent, so each element gets
// the same operations as when one solve is finished for all columns first).
// Included only by the straight-line files getrs_order_[sdcz].cpp.
#pragma once

#include "lapack/solve/getrs.h"

namespace nuo::lapack::solve {

// The factor entries of order N as the solve uses them: off-diagonal entries
// in f (conjugated for 'C'), the diagonal prepared for division.
template <class T, int N>
struct order_factors {
  T f[N][N];
  solve_divisor<T> dv[N];
};

template <class T, int N, bool C>
inline void load_factors(order_factors<T, N> &F, const T *a, int64_t lda) {
#pragma GCC unroll 7
  for (int k = 0; k < N; ++k) {
#pragma GCC unroll 7
    for (int i = 0; i < N; ++i)
      if (i != k) F.f[i][k] = conj_if<C>(a[i + k * lda]);
    F.dv[k] = solve_divisor<T>(conj_if<C>(a[k + k * lda]));
  }
}

// Columns side by side in one SSE register for the real types: W columns of
// one row in the W lanes, every operation lane by lane, so each column gets
// the bits of the scalar sequence.
template <class T>
struct column_lanes {
  static constexpr int W = 1;
};
template <>
struct column_lanes<double> {
  static constexpr int W = 2;
  typedef double V __attribute__((vector_size(16)));
};
template <>
struct column_lanes<float> {
  static constexpr int W = 4;
  typedef float V __attribute__((vector_size(16)));
};

// Every right-hand side loaded into x, solved by body(x) and stored back; the
// real types take W columns at a time in the lanes of x, the rest one by one.
template <class T, int N, class Body>
inline void each_column(int64_t nrhs, T *b, int64_t ldb, Body body) {
  int64_t j = 0;
  if constexpr (column_lanes<T>::W > 1) {
    constexpr int W = column_lanes<T>::W;
    using V = typename column_lanes<T>::V;
    for (; j + W <= nrhs; j += W) {
      T *bj = b + j * ldb;
      V x[N];
#pragma GCC unroll 7
      for (int i = 0; i < N; ++i) {
        if constexpr (W == 2) {
          x[i] = V{bj[i], bj[i + ldb]};
        } else {
          x[i] = V{bj[i], bj[i + ldb], bj[i + 2 * ldb], bj[i + 3 * ldb]};
        }
      }
      body(x);
#pragma GCC unroll 7
      for (int i = 0; i < N; ++i)
#pragma GCC unroll 4
        for (int l = 0; l < W; ++l) bj[i + l * ldb] = x[i][l];
    }
  }
  for (; j < nrhs; ++j) {
    T *bj = b + j * ldb;
    T x[N];
#pragma GCC unroll 7
    for (int i = 0; i < N; ++i) x[i] = bj[i];
    body(x);
#pragma GCC unroll 7
    for (int i = 0; i < N; ++i) bj[i] = x[i];
  }
}

template <class T, int N>
void order_n(int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv, T *b, int64_t ldb) {
  interchanges_forward(N, ipiv, b, ldb, nrhs);
  order_factors<T, N> F;
  load_factors<T, N, false>(F, a, lda);
  each_column<T, N>(nrhs, b, ldb, [&F](auto *x) __attribute__((always_inline)) {
#pragma GCC unroll 7
    for (int k = 0; k < N - 1; ++k)
#pragma GCC unroll 7
      for (int i = k + 1; i < N; ++i) x[i] = x[i] - F.f[i][k] * x[k];
#pragma GCC unroll 7
    for (int k = N - 1; k >= 0; --k) {
      x[k] = F.dv[k].apply(x[k]);
#pragma GCC unroll 7
      for (int i = 0; i < k; ++i) x[i] = x[i] - F.f[i][k] * x[k];
    }
  });
}

// 'T' and 'C' share this body: the factors come in already conjugated for 'C'.
template <class T, int N>
void order_t(const order_factors<T, N> &F, int64_t nrhs, const nuo_int *ipiv, T *b, int64_t ldb) {
  each_column<T, N>(nrhs, b, ldb, [&F](auto *x) __attribute__((always_inline)) {
#pragma GCC unroll 7
    for (int i = 0; i < N; ++i) {
      auto s = x[i];
#pragma GCC unroll 7
      for (int k = 0; k < i; ++k) s = s - F.f[k][i] * x[k];
      x[i] = F.dv[i].apply(s);
    }
#pragma GCC unroll 7
    for (int i = N - 2; i >= 0; --i) {
      auto s = x[i];
#pragma GCC unroll 7
      for (int k = i + 1; k < N; ++k) s = s - F.f[k][i] * x[k];
      x[i] = s;
    }
  });
  interchanges_backward(N, ipiv, b, ldb, nrhs);
}

template <class T, int N>
void order_dispatch(char trans, int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv, T *b, int64_t ldb) {
  if (trans == 'N') {
    order_n<T, N>(nrhs, a, lda, ipiv, b, ldb);
    return;
  }
  order_factors<T, N> F;
  if (scalar<T>::complex && trans == 'C') {
    load_factors<T, N, scalar<T>::complex>(F, a, lda);
  } else {
    load_factors<T, N, false>(F, a, lda);
  }
  order_t<T, N>(F, nrhs, ipiv, b, ldb);
}

// The body of order n (1..7) for trans.
template <class T>
void order_select(char trans, int64_t n, int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv, T *b,
                  int64_t ldb) {
  switch (n) {
    case 1: order_dispatch<T, 1>(trans, nrhs, a, lda, ipiv, b, ldb); break;
    case 2: order_dispatch<T, 2>(trans, nrhs, a, lda, ipiv, b, ldb); break;
    case 3: order_dispatch<T, 3>(trans, nrhs, a, lda, ipiv, b, ldb); break;
    case 4: order_dispatch<T, 4>(trans, nrhs, a, lda, ipiv, b, ldb); break;
    case 5: order_dispatch<T, 5>(trans, nrhs, a, lda, ipiv, b, ldb); break;
    case 6: order_dispatch<T, 6>(trans, nrhs, a, lda, ipiv, b, ldb); break;
    default: order_dispatch<T, 7>(trans, nrhs, a, lda, ipiv, b, ldb); break;
  }
}

}  // namespace nuo::lapack::solve
