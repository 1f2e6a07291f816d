// y := beta*y + alpha*S*x with S's stored part a trapezoid of one triangle.
// Internal header of symv_trap.cpp.
//
// Columns of the trapezoid (0-based): upper n-k..n-1, rows 0..j; lower
// 0..k-1, rows j..n-1. Every off-diagonal element A(i,j) adds t_j*A(i,j) to
// y(i) (t_j = alpha*x(j), formed once) and cj(A(i,j))*x(i) to the dot sum of
// column j, which enters y(j) as alpha*s_j; the diagonal adds t_j times its
// real part. A call runs as follows.
//  1. n or k below 1: return untouched. y is scaled by beta (1: untouched,
//     0: set to +0 without reading it).
//  2. One nuo_serv_mode_query(1). Any answer but 1: the per-column path.
//     Upper columns right to left: rows 0..j-1, then y(j) := (y(j) +
//     alpha*s) + diagonal term. Lower columns left to right: diagonal term,
//     rows j+1..n-1, then alpha*s.
//  3. Answer 1: the four-column path. Blocks of four columns (upper from the
//     right, lower from the left) sweep the rows outside their diagonal
//     square once, reading x(i) and y(i) once for all four columns; the
//     k mod 4 leftover columns follow one at a time as in 2.
//  4. The aligned variant of 3 (x, y and a at one offset modulo 16, lda
//     keeping every column there) takes the rows before the first 16-byte
//     boundary of a run singly, their sum starting lane 0 of the run's first
//     accumulator; it orders the upper diagonal square differently when the
//     offset is 0 and leaves out alpha*s of columns without off-diagonal
//     rows as described at `skip_as`.
// Dot sums are kept in lane accumulators (trap_arith.h): per column path
// steps of NV vectors of VL rows (vectors alternating between P and Q when
// there are two), P + Q, lanes summed, then single rows; the block sweep one
// vector per step and one accumulator per column. Updates of y are single
// additions in the order of the code.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/export.h"
#include "lapack/trapezoid/trap_arith.h"
#include "service/service.h"

namespace nuo::trap {

// Rows per step of a single column: NV vectors of kVec<T> rows; TwoAcc sends
// odd vectors to Q; Tail (double, aligned variant) adds one-vector steps
// after the big ones.
template <class T>
struct SymvShape;
template <>
struct SymvShape<double> {
  static constexpr int NV = 4;
  static constexpr bool TwoAcc = true, Tail = true;
};
template <>
struct SymvShape<float> {
  static constexpr int NV = 2;
  static constexpr bool TwoAcc = true, Tail = false;
};
template <>
struct SymvShape<c8> {
  static constexpr int NV = 2;
  static constexpr bool TwoAcc = false, Tail = false;
};
template <>
struct SymvShape<c16> {
  static constexpr int NV = 1;
  static constexpr bool TwoAcc = false, Tail = false;
};

// Steps of NV vectors of one column from row i: vector v's lanes into p, or
// into q for odd v when the shape has two accumulators. The real precisions
// have SSE bodies with these lanes (symv_trap.cpp).
template <class T>
struct SymvColumnBulk {
  static void run(const T *a, const T *x, T *y, int64_t i, int64_t steps, T t, Lanes<T, kVec<T>> &p,
                  Lanes<T, kVec<T>> &q) {
    constexpr int VL = kVec<T>, NV = SymvShape<T>::NV;
    for (int64_t st = 0; st < steps; ++st, i += NV * VL) {
      for (int v = 0; v < NV; ++v) {
        Lanes<T, VL> &acc = (SymvShape<T>::TwoAcc && (v & 1)) ? q : p;
        for (int l = 0; l < VL; ++l) {
          const int64_t r = i + v * VL + l;
          y[r] = y[r] + t * a[r];
          acc.add(l, cj(a[r]) * x[r]);
        }
      }
    }
  }
};

// Rows [i, end) of one column a: y(r) += t*a[r] and the dot sum of
// cj(a[r])*x(r), returned. `peel` rows go first, singly; then steps of NV
// vectors, P + Q, lanes summed; with `tail`, one-vector steps into an
// accumulator whose lane 0 starts at that sum; then single rows.
template <class T>
T symv_column_run(const T *a, const T *x, T *y, int64_t i, int64_t end, T t, int64_t peel, bool tail) {
  constexpr int VL = kVec<T>, NV = SymvShape<T>::NV;
  using L = Lanes<T, VL>;
  T s = zero<T>();
  bool started = false;
  for (const int64_t pe = std::min(end, i + peel); i < pe; ++i) {
    y[i] = y[i] + t * a[i];
    const T term = cj(a[i]) * x[i];
    s = started ? s + term : term;
    started = true;
  }
  L p = started ? L::starting(s) : L::zeros(), q = L::zeros();
  const int64_t steps = (end - i) / (NV * VL);
  SymvColumnBulk<T>::run(a, x, y, i, steps, t, p, q);
  i += steps * NV * VL;
  s = SymvShape<T>::TwoAcc ? (p + q).sum() : p.sum();
  if (tail) {
    L w = L::starting(s);
    for (; end - i >= VL; i += VL) {
      for (int l = 0; l < VL; ++l) {
        y[i + l] = y[i + l] + t * a[i + l];
        w.add(l, cj(a[i + l]) * x[i + l]);
      }
    }
    s = w.sum();
  }
  for (; i < end; ++i) {
    y[i] = y[i] + t * a[i];
    s = s + cj(a[i]) * x[i];
  }
  return s;
}

// Order of a block's four columns in the update of one y(i): left to right,
// for double complex right to left.
template <class T>
NUO_INTERNAL inline constexpr int kSweepOrder[4] = {0, 1, 2, 3};
template <>
NUO_INTERNAL inline constexpr int kSweepOrder<c16>[4] = {3, 2, 1, 0};

// One row of a block sweep: y(r) takes its four terms, s[q] its dot terms.
// `products_first` adds the four products first and y(r) last.
template <class T>
inline void symv_sweep_row(const T *const c[4], const T t[4], const T *x, T *y, int64_t r, bool products_first,
                           T *s, bool started) {
  constexpr const int *o = kSweepOrder<T>;
  if (products_first) {
    y[r] = (((t[o[0]] * c[o[0]][r] + t[o[1]] * c[o[1]][r]) + t[o[2]] * c[o[2]][r]) + t[o[3]] * c[o[3]][r]) + y[r];
  } else {
    T v = y[r];
    for (int q = 0; q < 4; ++q) v = v + t[o[q]] * c[o[q]][r];
    y[r] = v;
  }
  for (int q = 0; q < 4; ++q) {
    const T term = cj(c[q][r]) * x[r];
    s[q] = started ? s[q] + term : term;
  }
}

// Vector steps of a block sweep over rows [i, i + steps*VL): per step, row
// i + l updates y in the order kSweepOrder and adds cj(A(i + l, c_q))*x(i + l)
// to lane l of column q's accumulator (which enters with lane 0 holding the
// sum of the rows taken singly before). Each element type has its vector body
// in symv_trap.cpp.
template <class T>
struct SymvSweepBulk;

// Rows [i, end) of a block: `peel` single rows (the first one with its
// products first when `first_products_first`), then one vector per step, lanes
// summed, then single rows; s[q] receives column q's dot sum.
template <class T>
void symv_block_sweep(const T *const c[4], const T t[4], const T *x, T *y, int64_t i, int64_t end, int64_t peel,
                      bool first_products_first, T s[4]) {
  constexpr int VL = kVec<T>;
  using L = Lanes<T, VL>;
  bool started = false;
  for (int q = 0; q < 4; ++q) s[q] = zero<T>();
  for (const int64_t pe = std::min(end, i + peel); i < pe; ++i) {
    symv_sweep_row(c, t, x, y, i, first_products_first && !started, s, started);
    started = true;
  }
  L acc[4];
  for (int q = 0; q < 4; ++q) acc[q] = started ? L::starting(s[q]) : L::zeros();
  const int64_t steps = (end - i) / VL;
  SymvSweepBulk<T>::run(c, t, x, y, i, steps, acc);
  i += steps * VL;
  for (int q = 0; q < 4; ++q) s[q] = acc[q].sum();
  for (; i < end; ++i) symv_sweep_row(c, t, x, y, i, false, s, true);
}

template <class T>
void symv_trap(const char *uplo, int64_t n, int64_t k, T alpha, const T *a, int64_t lda, const T *x, T beta, T *y) {
  if (n < 1 || k < 1) return;
  k = std::min(k, n);  // never read columns outside the matrix
  if (is_zero(beta)) {
    for (int64_t i = 0; i < n; ++i) y[i] = zero<T>();
  } else if (!is_one(beta)) {
    for (int64_t i = 0; i < n; ++i) y[i] = beta * y[i];
  }
  const bool blocked = nuo_serv_mode_query(1) == 1;
  const bool upper = *uplo == 'U' || *uplo == 'u';
  auto col = [&](int64_t j) { return a + j * lda; };
  auto diag = [&](int64_t j, T t) { return mul_re(t, col(j)[j]); };

  if (!blocked) {
    for (int64_t c = 0; c < k; ++c) {
      const int64_t j = upper ? n - 1 - c : c;
      const T t = alpha * x[j];
      if (upper) {
        const T s = symv_column_run(col(j), x, y, 0, j, t, 0, false);
        y[j] = (y[j] + alpha * s) + diag(j, t);
      } else {
        y[j] = y[j] + diag(j, t);
        const T s = symv_column_run(col(j), x, y, j + 1, n, t, 0, false);
        y[j] = y[j] + alpha * s;
      }
    }
    return;
  }

  const bool aligned = common_alignment<T>(a, lda, x, y);
  const bool offset0 = offset16(a) == 0;
  const bool tail = aligned && SymvShape<T>::Tail;
  // Rows taken singly before a run's vector steps (aligned variant only).
  auto peel = [&](int64_t j, int64_t i0, int64_t end) {
    return aligned ? std::min(to_boundary(col(j) + i0), std::max<int64_t>(end - i0, 0)) : int64_t{0};
  };
  // alpha*s is left out of a column or block without off-diagonal rows in
  // the aligned variant when the offset is not 0, and always for the lower
  // leftover column n-1.
  auto skip_as = [&](bool empty) { return aligned && empty && !offset0; };
  const int64_t k4 = k - k % 4;

  // t_q*S(c0+p, c0+q) within a block's diagonal square.
  auto square_term = [&](const T *const c[4], const T t[4], int64_t c0, int p, int q) {
    if (p == q) return mul_re(t[q], c[q][c0 + p]);
    const bool stored = upper ? p < q : p > q;
    return stored ? t[q] * c[q][c0 + p] : t[q] * cj(c[p][c0 + q]);
  };

  for (int64_t b = 0; b < k4; b += 4) {
    const int64_t c0 = upper ? n - 4 - b : b;
    const T *c[4] = {col(c0), col(c0 + 1), col(c0 + 2), col(c0 + 3)};
    const T t[4] = {alpha * x[c0], alpha * x[c0 + 1], alpha * x[c0 + 2], alpha * x[c0 + 3]};
    T s[4];
    if (upper) {
      const int64_t pe = peel(c0, 0, c0);
      symv_block_sweep(c, t, x, y, 0, c0, pe, true, s);
      static constexpr int kOrder0[4] = {1, 2, 3, 0}, kOrder[4] = {0, 1, 2, 3};
      const int *order = aligned && offset0 ? kOrder0 : kOrder;
      for (int p = 0; p < 4; ++p) {
        T v = y[c0 + p];
        if (!skip_as(c0 == 0)) v = v + alpha * s[p];
        for (int q = 0; q < 4; ++q) v = v + square_term(c, t, c0, p, order[q]);
        y[c0 + p] = v;
      }
    } else {
      for (int p = 0; p < 4; ++p) {
        T v = y[c0 + p];
        for (int q = 0; q < 4; ++q) v = v + square_term(c, t, c0, p, q);
        y[c0 + p] = v;
      }
      const int64_t i0 = c0 + 4;
      symv_block_sweep(c, t, x, y, i0, n, peel(c0, i0, n), false, s);
      if (!skip_as(i0 >= n))
        for (int p = 0; p < 4; ++p) y[c0 + p] = y[c0 + p] + alpha * s[p];
    }
  }

  for (int64_t c = k4; c < k; ++c) {
    const int64_t j = upper ? n - 1 - c : c;
    const T t = alpha * x[j];
    if (upper) {
      const T s = symv_column_run(col(j), x, y, 0, j, t, peel(j, 0, j), tail);
      T v = y[j];
      if (!skip_as(j == 0)) v = v + alpha * s;
      y[j] = v + diag(j, t);
    } else {
      y[j] = y[j] + diag(j, t);
      const T s = symv_column_run(col(j), x, y, j + 1, n, t, peel(j, j + 1, n), tail);
      if (!(aligned && j == n - 1)) y[j] = y[j] + alpha * s;
    }
  }
}

}  // namespace nuo::trap
