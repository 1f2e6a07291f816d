// The diagonally dominant tridiagonal family: a factorisation without pivoting
// that eliminates from both ends of the matrix towards its middle row, the
// solve with those factors, and the driver that chains the two (or, for a
// single right-hand side, fuses them into one pass). One template per routine
// over the element type; two_sided_entries.cpp exports the four precisions.
//
// The two-sided factors of an n x n matrix, middle row k = n/2 + 1 (rows from 1):
//   d(i)   the reciprocal of the pivot of row i (top block i < k, middle k,
//          bottom block i > k);
//   dl(i)  i < k: the multiplier that removed A(i+1, i); i >= k: A(i+1, i)
//          divided by the pivot of row i+1;
//   du(i)  A(i, i+1), never changed.
// Pivots are examined in the order 1, n, 2, n-1, ..., (k-1 for even n), k; a
// pivot that is zero (either sign) or NaN stops the factorisation with its row
// in info before anything of its step is changed.
//
// A negative n is treated as n = 0: nothing is touched and info is 0.
#pragma once

#include <cstdint>

#include "lapack/lapack_scalar.h"
#include "service/service.h"

namespace nuo::lapack::two_sided {

// ---- the three kinds of step (rows from 1; false when the pivot fails) ------

// Top step on row i: returns the multiplier it stored in dl(i).
template <class T>
inline bool top_step(int64_t i, T *dl, T *d, const T *du, nuo_int *info, T &l) {
  const T piv = d[i - 1];
  if (pivot_fails(piv)) {
    *info = i;
    return false;
  }
  const T r = pivot_reciprocal(piv);
  l = dl[i - 1] * r;
  dl[i - 1] = l;
  d[i] = d[i] - du[i - 1] * l;
  d[i - 1] = r;
  return true;
}

// Bottom step on row j: returns the reciprocal it stored in d(j).
template <class T>
inline bool bottom_step(int64_t j, T *dl, T *d, const T *du, nuo_int *info, T &r) {
  const T piv = d[j - 1];
  if (pivot_fails(piv)) {
    *info = j;
    return false;
  }
  r = pivot_reciprocal(piv);
  d[j - 1] = r;
  dl[j - 2] = dl[j - 2] * r;
  d[j - 2] = d[j - 2] - du[j - 2] * dl[j - 2];
  return true;
}

template <class T>
inline bool middle_step(int64_t k, T *d, nuo_int *info) {
  const T piv = d[k - 1];
  if (pivot_fails(piv)) {
    *info = k;
    return false;
  }
  d[k - 1] = pivot_reciprocal(piv);
  return true;
}

// ---- factorisation --------------------------------------------------------------

template <class T>
void factor(int64_t n, T *dl, T *d, const T *du, nuo_int *info) {
  *info = 0;
  if (n <= 0) return;
  const int64_t k = n / 2 + 1, p = (n - 1) / 2;
  T l, r;
  for (int64_t t = 1; t <= p; ++t) {
    if (!top_step(t, dl, d, du, info, l)) return;
    if (!bottom_step(n + 1 - t, dl, d, du, info, r)) return;
  }
  if (n % 2 == 0 && !top_step(k - 1, dl, d, du, info, l)) return;
  if (!middle_step(k, d, info)) return;
  *info = 0;
}

// ---- solve, untransposed --------------------------------------------------------
// Columns b, b + ldb, ..., b + (W-1)*ldb go through one order together, every
// operation applied to all W columns before the next one, so each column gets
// the bits it gets alone.

// Two-sided order: sweeps from both ends to the middle, then outwards.
template <int W, class T>
inline void solve_two_sided(int64_t n, const T *dl, const T *d, const T *du, T *b, int64_t ldb) {
  const int64_t k = n / 2 + 1;
  auto B = [=](int c, int64_t i) -> T & { return b[c * ldb + (i - 1)]; };
  for (int64_t t = 1; t <= k - 1; ++t) {
    const int64_t j = n + 1 - t;
    const T lt = dl[t - 1], dj = d[j - 1], uj = du[j - 2];
    for (int c = 0; c < W; ++c) B(c, t + 1) = B(c, t + 1) - B(c, t) * lt;
    for (int c = 0; c < W; ++c) B(c, j) = B(c, j) * dj;
    for (int c = 0; c < W; ++c) B(c, j - 1) = B(c, j - 1) - uj * B(c, j);
  }
  const int64_t m = n - k + 1;
  for (int c = 0; c < W; ++c) B(c, m) = B(c, m) * d[m - 1];
  // The chain below the middle (rows k+1 .. n) and the one above it (rows
  // n-k .. 1) have the same length and run in lockstep.
  for (int64_t s = 0; s < n - k; ++s) {
    const int64_t lo = k + 1 + s, up = n - k - s;
    const T ll = dl[lo - 2], uu = du[up - 1], du_ = d[up - 1];
    for (int c = 0; c < W; ++c) B(c, lo) = B(c, lo) - B(c, lo - 1) * ll;
    for (int c = 0; c < W; ++c) B(c, up) = (B(c, up) - B(c, up + 1) * uu) * du_;
  }
}

// One-pass order: down the top block, up the whole matrix, down the bottom block.
template <int W, class T>
inline void solve_one_pass(int64_t n, const T *dl, const T *d, const T *du, T *b, int64_t ldb) {
  const int64_t k = n / 2 + 1;
  auto B = [=](int c, int64_t i) -> T & { return b[c * ldb + (i - 1)]; };
  for (int64_t i = 1; i <= k - 1; ++i) {
    const T li = dl[i - 1];
    for (int c = 0; c < W; ++c) B(c, i + 1) = B(c, i + 1) - B(c, i) * li;
  }
  for (int c = 0; c < W; ++c) B(c, n) = B(c, n) * d[n - 1];
  for (int64_t i = n - 1; i >= 1; --i) {
    const T ui = du[i - 1], di = d[i - 1];
    for (int c = 0; c < W; ++c) B(c, i) = (B(c, i) - B(c, i + 1) * ui) * di;
  }
  for (int64_t i = k + 1; i <= n; ++i) {
    const T li = dl[i - 2];
    for (int c = 0; c < W; ++c) B(c, i) = B(c, i) - B(c, i - 1) * li;
  }
}

// Transposed (C: conjugated factors) solve of one column.
template <bool C, class T>
inline void solve_transposed(int64_t n, const T *dl, const T *d, const T *du, T *b) {
  const int64_t k = n / 2 + 1;
  for (int64_t i = n - 1; i >= k; --i) b[i - 1] = b[i - 1] - conj_if<C>(dl[i - 1]) * b[i];
  b[0] = b[0] * conj_if<C>(d[0]);
  for (int64_t i = 2; i <= n; ++i) b[i - 1] = (b[i - 1] - conj_if<C>(du[i - 2]) * b[i - 2]) * conj_if<C>(d[i - 1]);
  for (int64_t i = k - 1; i >= 1; --i) b[i - 1] = b[i - 1] - conj_if<C>(dl[i - 1]) * b[i];
}

// The remainder of one to seven columns, each count with its own code.
template <class T>
inline void solve_remainder(int64_t cols, int64_t n, const T *dl, const T *d, const T *du, T *b, int64_t ldb) {
  switch (cols) {
    case 1: solve_two_sided<1>(n, dl, d, du, b, ldb); break;
    case 2: solve_two_sided<2>(n, dl, d, du, b, ldb); break;
    case 3: solve_two_sided<3>(n, dl, d, du, b, ldb); break;
    case 4: solve_two_sided<4>(n, dl, d, du, b, ldb); break;
    case 5: solve_two_sided<5>(n, dl, d, du, b, ldb); break;
    case 6: solve_two_sided<6>(n, dl, d, du, b, ldb); break;
    case 7: solve_two_sided<7>(n, dl, d, du, b, ldb); break;
    default: break;
  }
}

template <class T>
void solve(const char *trans, int64_t n, int64_t nrhs, const T *dl, const T *d, const T *du, T *b, int64_t ldb,
           nuo_int *info) {
  *info = 0;
  const char t = upper_letter(trans);
  if (t != 'N' && t != 'T' && t != 'C') return;
  if (nrhs < 1 || n <= 0) return;
  if (t == 'N') {
    if (nrhs == 1) {
      solve_two_sided<1>(n, dl, d, du, b, ldb);
      return;
    }
    const int64_t groups = nrhs / 8;
    for (int64_t g = 0; g < groups; ++g) solve_one_pass<8>(n, dl, d, du, b + 8 * g * ldb, ldb);
    solve_remainder(nrhs - 8 * groups, n, dl, d, du, b + 8 * groups * ldb, ldb);
    return;
  }
  for (int64_t j = 0; j < nrhs; ++j) {
    if (t == 'C' && scalar<T>::complex)
      solve_transposed<true>(n, dl, d, du, b + j * ldb);
    else
      solve_transposed<false>(n, dl, d, du, b + j * ldb);
  }
}

// ---- driver ---------------------------------------------------------------------

// One right-hand side: every step of the factorisation followed at once by its
// update of b, then back substitution outwards from the middle row. False when
// a pivot failed (info set; b holds the partial state). The values each chain
// hands to its next step (the next pivot, the last b) are carried in registers
// so that no store-to-load forwarding sits on the division chains; every value
// is stored as well, so the arrays always hold the state of the steps done.
template <class T>
inline bool fused_single(int64_t n, T *dl, T *d, const T *du, T *b, nuo_int *info) {
  const int64_t k = n / 2 + 1, p = (n - 1) / 2;
  T l, r;
  if (p > 0) {
    T top = d[0], bt = b[0];            // pivot and b of row t
    T bot = d[n - 1], bb = b[n - 1];    // pivot and b of row j
    for (int64_t t = 1; t <= p; ++t) {
      // Top step on row t, then b(t+1).
      if (pivot_fails(top)) {
        *info = t;
        return false;
      }
      r = pivot_reciprocal(top);
      l = dl[t - 1] * r;
      dl[t - 1] = l;
      top = d[t] - du[t - 1] * l;
      d[t] = top;
      d[t - 1] = r;
      bt = b[t] - bt * l;
      b[t] = bt;
      // Bottom step on row j, then b(j) and b(j-1).
      const int64_t j = n + 1 - t;
      if (pivot_fails(bot)) {
        *info = j;
        return false;
      }
      r = pivot_reciprocal(bot);
      d[j - 1] = r;
      const T m = dl[j - 2] * r;
      dl[j - 2] = m;
      bot = d[j - 2] - du[j - 2] * m;
      d[j - 2] = bot;
      const T bj = bb * r;
      b[j - 1] = bj;
      bb = b[j - 2] - du[j - 2] * bj;
      b[j - 2] = bb;
    }
  }
  if (n % 2 == 0) {
    if (!top_step(k - 1, dl, d, du, info, l)) return false;
    b[k - 1] = b[k - 1] - b[k - 2] * l;
  }
  if (!middle_step(k, d, info)) return false;
  b[k - 1] = b[k - 1] * d[k - 1];
  if (n % 2 == 0) b[k - 2] = (b[k - 2] - du[k - 2] * b[k - 1]) * d[k - 2];
  // Both chains have p rows: below the middle k+1 .. n, above it from k-1
  // (odd n) or k-2 (even n) down to 1; run in lockstep.
  const int64_t up0 = n % 2 == 0 ? k - 2 : k - 1;
  if (p > 0) {
    T lo_prev = b[k - 1], up_next = b[up0];
    for (int64_t s = 0; s < p; ++s) {
      const int64_t lo = k + 1 + s, up = up0 - s;
      lo_prev = b[lo - 1] - dl[lo - 2] * lo_prev;
      b[lo - 1] = lo_prev;
      up_next = (b[up - 1] - du[up - 1] * up_next) * d[up - 1];
      b[up - 1] = up_next;
    }
  }
  return true;
}

// The driver; name is the routine's name in the verbose line.
template <class T>
void drive(const char *name, const nuo_int *np, const nuo_int *nrhsp, api_t<T> *dl_, api_t<T> *d_,
           const api_t<T> *du_, api_t<T> *b_, const nuo_int *ldbp, nuo_int *info) {
  const int64_t n = *np, nrhs = *nrhsp;
  *info = 0;
  const bool verbose = *nuo_serv_verbose_mode() == 1;
  const double t0 = verbose ? nuo_serv_seconds() : 0.0;
  T *dl = elems<T>(dl_), *d = elems<T>(d_), *b = elems<T>(b_);
  const T *du = elems<T>(du_);
  if (n > 0 && nrhs != 0) {
    if (nrhs != 1) {
      factor(n, dl, d, du, info);
      if (*info <= 0) solve("N", n, nrhs, dl, d, du, b, *ldbp, info);
    } else {
      fused_single(n, dl, d, du, b, info);
    }
  }
  if (verbose) {
    char line[300] = {};
    nuo_serv_format(line, 300, 299, "%s(n=%lld, nrhs=%lld, dl=%p, d=%p, du=%p, b=%p, ldb=%lld) info=%lld", name,
                    static_cast<long long>(*np), static_cast<long long>(*nrhsp), static_cast<const void *>(dl_),
                    static_cast<const void *>(d_), static_cast<const void *>(du_), static_cast<const void *>(b_),
                    static_cast<long long>(*ldbp), static_cast<long long>(*info));
    line[299] = '\0';
    nuo_serv_verbose_print(0, line, nuo_serv_seconds() - t0);
  }
}

}  // namespace nuo::lapack::two_sided
