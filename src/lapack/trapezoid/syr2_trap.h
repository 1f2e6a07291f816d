// Symmetric and Hermitian rank-2 update of a trapezoid of one triangle.
// Internal header of syr2_trap.cpp.
//
// Column j (upper 0-based n-k..n-1 with rows 0..j, lower 0..k-1 with rows
// j..n-1) takes t1 = alpha*cj(y(j)) and t2 = cj(alpha)*cj(x(j)), formed once;
// element (i, j) receives p1 = x(i)*t1 and p2 = y(i)*t2 with old value o in one
// of three orders: (o + p1) + p2, (p1 + p2) + o or (o + p2) + p1. Complex
// diagonals get imaginary part +0 afterwards. A call runs as follows.
//  1. n or k below 1: return untouched. One nuo_serv_mode_query(1).
//  2. Any answer but 1: the per-column path, every element (o + p1) + p2.
//  3. Answer 1: the paired path. Pairs of columns (upper from the right,
//     lower from the left) share one sweep over their common rows, reading
//     x(i) and y(i) once; the diagonal only one of them has is done alone
//     (upper: after the sweep, lower: before it); an odd last column follows
//     alone with (o + p1) + p2.
//  4. A sweep: in the aligned variant (x, y, a at one offset, lda keeping it)
//     single rows up to x's first 16-byte boundary, then the bulk in vector
//     steps, then single rows; the plain variant starts the bulk at once.
//     Bulk rows: (p1 + p2) + o upper aligned, (o + p1) + p2 otherwise; single
//     rows (p1 + p2) + o. The lone diagonals' orders are in `lone_upper` and
//     `lone_lower`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "lapack/trapezoid/trap_arith.h"
#include "service/service.h"

namespace nuo::trap {

enum class R2 { kOldFirst, kProductsFirst, kOldP2First };  // (o+p1)+p2, (p1+p2)+o, (o+p2)+p1

template <class T>
inline T rank2_element(R2 ord, T o, T p1, T p2) {
  switch (ord) {
    case R2::kOldFirst: return (o + p1) + p2;
    case R2::kProductsFirst: return (p1 + p2) + o;
    default: return (o + p2) + p1;
  }
}

// Rows [i0, i1) of column col with the scalars t1, t2, all in order ord.
template <class T, R2 Ord>
inline void rank2_rows(T *col, const T *x, const T *y, int64_t i0, int64_t i1, T t1, T t2) {
  for (int64_t i = i0; i < i1; ++i) col[i] = rank2_element(Ord, col[i], x[i] * t1, y[i] * t2);
}

// Rows [i0, i1) of both columns of a pair, in order ord.
template <class T, R2 Ord>
inline void rank2_pair_rows(T *cl, T *cr, const T *x, const T *y, int64_t i0, int64_t i1, const T t[4]) {
  for (int64_t i = i0; i < i1; ++i) {
    const T xi = x[i], yi = y[i];
    cl[i] = rank2_element(Ord, cl[i], xi * t[0], yi * t[1]);
    cr[i] = rank2_element(Ord, cr[i], xi * t[2], yi * t[3]);
  }
}

template <class T>
void syr2_trap(const char *uplo, int64_t n, int64_t k, T alpha, const T *x, const T *y, T *a, int64_t lda) {
  if (n < 1 || k < 1) return;
  k = std::min(k, n);  // a larger k updates what k = n updates
  const bool paired = nuo_serv_mode_query(1) == 1;
  const bool upper = *uplo == 'U' || *uplo == 'u';
  auto col = [&](int64_t j) { return a + j * lda; };
  auto t1_of = [&](int64_t j) { return alpha * cj(y[j]); };
  auto t2_of = [&](int64_t j) { return cj(alpha) * cj(x[j]); };
  auto one_column = [&](int64_t j) {
    T *cj_ = col(j);
    if (upper) rank2_rows<T, R2::kOldFirst>(cj_, x, y, 0, j + 1, t1_of(j), t2_of(j));
    else rank2_rows<T, R2::kOldFirst>(cj_, x, y, j, n, t1_of(j), t2_of(j));
    clear_im(cj_[j]);
  };

  if (!paired) {
    for (int64_t c = 0; c < k; ++c) one_column(upper ? n - 1 - c : c);
    return;
  }

  const bool aligned = common_alignment<T>(a, lda, x, y);
  constexpr int VL = kVec<T>;
  // Rows [i0, i1) of a pair: single rows to x's boundary (aligned variant),
  // the bulk in whole vectors, single rows after.
  auto sweep = [&](T *cl, T *cr, int64_t i0, int64_t i1, const T t[4]) {
    if (i1 <= i0) return;
    const int64_t pe = i0 + (aligned ? std::min(to_boundary(x + i0), i1 - i0) : 0);
    const int64_t be = pe + (i1 - pe) / VL * VL;
    rank2_pair_rows<T, R2::kProductsFirst>(cl, cr, x, y, i0, pe, t);
    if (upper && aligned) rank2_pair_rows<T, R2::kProductsFirst>(cl, cr, x, y, pe, be, t);
    else rank2_pair_rows<T, R2::kOldFirst>(cl, cr, x, y, pe, be, t);
    rank2_pair_rows<T, R2::kProductsFirst>(cl, cr, x, y, be, i1, t);
  };
  // The lone diagonal of a pair.
  const R2 lone_upper = aligned ? R2::kOldFirst : R2::kOldP2First;
  const R2 lone_lower = !std::is_same_v<T, c16> ? R2::kProductsFirst : aligned ? R2::kOldP2First : R2::kOldFirst;

  for (int64_t p = 0; p < k / 2; ++p) {
    const int64_t l = upper ? n - 2 - 2 * p : 2 * p, r = l + 1;
    T *cl = col(l), *cr = col(r);
    const T t[4] = {t1_of(l), t2_of(l), t1_of(r), t2_of(r)};
    if (upper) {
      sweep(cl, cr, 0, r, t);
      cr[r] = rank2_element(lone_upper, cr[r], x[r] * t[2], y[r] * t[3]);
    } else {
      cl[l] = rank2_element(lone_lower, cl[l], x[l] * t[0], y[l] * t[1]);
      sweep(cl, cr, r, n, t);
    }
    clear_im(cl[l]);
    clear_im(cr[r]);
  }
  if (k % 2 != 0) one_column(upper ? n - k : k - 1);
}

}  // namespace nuo::trap
