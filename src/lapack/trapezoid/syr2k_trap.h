// Symmetric and Hermitian rank-2k correction of a trapezoid of one triangle:
// C := C - A*B^T - B*A^T (complex: A*B^H + B*A^H), A and B n-by-k.
// Internal header of syr2k_trap.cpp.
//
// Element C(i, j) (upper columns n-m..n-1 with rows 0..j, lower 0..m-1 with
// rows j..n-1) receives, for every term l, pA(l) = A(i,l)*cj(B(j,l)) and
// pB(l) = B(i,l)*cj(A(j,l)), each subtracted by itself (no partial sums; the
// complex diagonal keeps its imaginary part). The terms go in blocks of four,
// then one at a time, each block or term one sweep over the rows; the order
// of an element's subtractions is one of
//  N: pA(l), pB(l) for l ascending;
//  R: per block pA descending, then pB descending; remaining terms pA, pB;
//  B: per block pB ascending, then pA ascending; remaining terms pB, pA;
//  D (real lone diagonal): per block, l descending, v := -2*A(j,l)*B(j,l) + v
//     (one rounded product, the doubling exact); remaining terms ascending.
// A call: n, k, m below 1 return; when a, b and c share their offset modulo 16
// (and the leading dimensions keep it) the paired path sweeps two columns'
// common rows together (order N; R for double complex) and does the diagonal
// only one of them has alone (`lone`), an odd last column order N; otherwise
// the per-column path, order N everywhere.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "lapack/trapezoid/trap_arith.h"

namespace nuo::trap {

enum class K2 { kN, kR, kB, kD };

// Row values of column j: aj(l) = cj(A(j,l)), bj(l) = cj(B(j,l)).
template <class T>
struct Rank2kColumn {
  const T *a, *b;  // A and B
  int64_t lda, ldb, j;
  T aj(int64_t l) const { return cj(a[j + l * lda]); }
  T bj(int64_t l) const { return cj(b[j + l * ldb]); }
};

// Rows [i0, i1) of NC columns cs[] of C (one, or the two of a pair reading
// A(i,l) and B(i,l) once for both), terms [l0, l0 + W) with W = 4 (a block)
// or 1, in order ord (N, R or B).
template <class T, K2 Ord, int W, int NC>
inline void rank2k_rows(T *const *cs, const Rank2kColumn<T> *cl, int64_t l0, int64_t i0, int64_t i1) {
  T aj[NC][W], bj[NC][W];
  const T *al[W], *bl[W];
  for (int w = 0; w < W; ++w) {
    for (int q = 0; q < NC; ++q) {
      aj[q][w] = cl[q].aj(l0 + w);
      bj[q][w] = cl[q].bj(l0 + w);
    }
    al[w] = cl[0].a + (l0 + w) * cl[0].lda;
    bl[w] = cl[0].b + (l0 + w) * cl[0].ldb;
  }
  for (int64_t i = i0; i < i1; ++i) {
    T ai[W], bi[W];
    for (int w = 0; w < W; ++w) {
      ai[w] = al[w][i];
      bi[w] = bl[w][i];
    }
    for (int q = 0; q < NC; ++q) {
      T v = cs[q][i];
      if constexpr (Ord == K2::kN) {
        for (int w = 0; w < W; ++w) {
          v = v - ai[w] * bj[q][w];
          v = v - bi[w] * aj[q][w];
        }
      } else if constexpr (Ord == K2::kR) {
        for (int w = W - 1; w >= 0; --w) v = v - ai[w] * bj[q][w];
        for (int w = W - 1; w >= 0; --w) v = v - bi[w] * aj[q][w];
      } else {
        for (int w = 0; w < W; ++w) v = v - bi[w] * aj[q][w];
        for (int w = 0; w < W; ++w) v = v - ai[w] * bj[q][w];
      }
      cs[q][i] = v;
    }
  }
}

// Rows [i0, i1) of NC columns in order ord over all k terms.
template <class T, K2 Ord, int NC>
void rank2k_columns(T *const *cs, const Rank2kColumn<T> *cl, int64_t k, int64_t i0, int64_t i1) {
  const int64_t k4 = k - k % 4;
  for (int64_t l = 0; l < k4; l += 4) rank2k_rows<T, Ord, 4, NC>(cs, cl, l, i0, i1);
  for (int64_t l = k4; l < k; ++l) rank2k_rows<T, Ord, 1, NC>(cs, cl, l, i0, i1);
}
template <class T, K2 Ord>
void rank2k_column(T *c, const Rank2kColumn<T> &cl, int64_t k, int64_t i0, int64_t i1) {
  rank2k_columns<T, Ord, 1>(&c, &cl, k, i0, i1);
}

// The real lone diagonal C(j, j): v := -2*A(j,l)*B(j,l) + v, blocks descending.
template <class T>
void rank2k_doubled_diagonal(T *cjj, const Rank2kColumn<T> &cl, int64_t k) {
  const int64_t k4 = k - k % 4;
  T v = *cjj;
  auto add = [&](int64_t l) { v = T(-2) * (cl.aj(l) * cl.bj(l)) + v; };
  for (int64_t l = 0; l < k4; l += 4)
    for (int64_t w = 3; w >= 0; --w) add(l + w);
  for (int64_t l = k4; l < k; ++l) add(l);
  *cjj = v;
}

// The paired path's condition: a, b, c at one offset modulo 16 that is a
// multiple of the element size, and every leading dimension keeping it
// (not tested for 16-byte elements, whose offset must be 0).
template <class T>
bool rank2k_paired(const T *a, int64_t lda, const T *b, int64_t ldb, const T *c, int64_t ldc) {
  const int64_t o = offset16(a), es = static_cast<int64_t>(sizeof(T));
  if (offset16(b) != o || offset16(c) != o || o % es != 0) return false;
  if constexpr (sizeof(T) == 16) return true;
  else return (lda * es) % 16 == 0 && (ldb * es) % 16 == 0 && (ldc * es) % 16 == 0;
}

template <class T>
void syr2k_trap(const char *uplo, int64_t n, int64_t k, int64_t m, const T *a, int64_t lda, const T *b, int64_t ldb,
                T *c, int64_t ldc) {
  if (n < 1 || k < 1 || m < 1) return;
  m = std::min(m, n);  // never touch columns outside the matrix
  const bool paired = rank2k_paired(a, lda, b, ldb, c, ldc);
  const bool upper = *uplo == 'U' || *uplo == 'u';
  auto column = [&](int64_t j) { return Rank2kColumn<T>{a, b, lda, ldb, j}; };
  auto rows = [&](int64_t j) { return upper ? std::pair<int64_t, int64_t>{0, j + 1} : std::pair<int64_t, int64_t>{j, n}; };

  if (!paired) {
    for (int64_t q = 0; q < m; ++q) {
      const int64_t j = upper ? n - 1 - q : q;
      const auto [i0, i1] = rows(j);
      rank2k_column<T, K2::kN>(c + j * ldc, column(j), k, i0, i1);
    }
    return;
  }

  constexpr K2 kSweep = std::is_same_v<T, c16> ? K2::kR : K2::kN;
  constexpr K2 kLone = is_cx_v<T> ? K2::kN : K2::kD;
  for (int64_t p = 0; p < m / 2; ++p) {
    const int64_t l = upper ? n - 2 - 2 * p : 2 * p, r = l + 1;
    T *cl = c + l * ldc, *cr = c + r * ldc;
    // The diagonal the other column lacks: upper the right one, lower the left.
    const int64_t d = upper ? r : l;
    T *cd = upper ? cr : cl;
    auto lone = [&]() {
      if constexpr (kLone == K2::kD) {
        rank2k_doubled_diagonal(cd + d, column(d), k);
      } else if constexpr (std::is_same_v<T, c16>) {
        if (!upper) rank2k_column<T, K2::kB>(cd, column(d), k, d, d + 1);
        else rank2k_column<T, K2::kN>(cd, column(d), k, d, d + 1);
      } else {
        rank2k_column<T, K2::kN>(cd, column(d), k, d, d + 1);
      }
    };
    const int64_t i0 = upper ? 0 : r, i1 = upper ? r : n;
    if (!upper) lone();
    T *const cs[2] = {cl, cr};
    const Rank2kColumn<T> cols[2] = {column(l), column(r)};
    rank2k_columns<T, kSweep, 2>(cs, cols, k, i0, i1);
    if (upper) lone();
  }
  if (m % 2 != 0) {
    const int64_t j = upper ? n - m : m - 1;
    const auto [i0, i1] = rows(j);
    rank2k_column<T, K2::kN>(c + j * ldc, column(j), k, i0, i1);
  }
}

}  // namespace nuo::trap
