// Small two-sided Jacobi (Kogbetliantz) SVD of the leading N x N block of an
// m x n real matrix, N = min(m, n), in place: sweeps over the pairs (p, q),
// p > q, each step one rotation of rows f, g and one of columns f, g so that
// the two off-diagonal entries vanish; then a sign fix (negative diagonal
// entries made positive, the U column negated) and a selection sort into
// decreasing order. U accumulates the left rotations over its m rows, VT the
// right ones over its n columns.
//
// Letters, compared as exact bytes: "Y" sets U (m x ncolu) or VT (nrowvt x n)
// to the identity first; "N" leaves the matrix unreferenced (it may be null);
// any other byte, "y" included, applies the rotations to the matrix as given.
//
// Ways a call can take: N = 2 one test and at most one step; N >= 3 at most
// 5N sweeps, ending at the first sweep without a step; N = 1 no step; N <= 0
// only the identity set-up. The entry (_f77) runs the same steps with the
// order fixed for square orders 1 to 4 (same operations, same bits).
//
// Constants left to the library:
//   C_tol = 1:  an off-diagonal entry counts as zero once it is at most
//               eps * (largest diagonal magnitude seen), the relative accuracy
//               the rotations themselves deliver; a smaller factor would only
//               add sweeps that change nothing above rounding.
//   C_beta = 1: the diagonalising rotation is skipped only when |beta| is below
//               the safe minimum, the one case where 0.5/beta could overflow.
#pragma once

#include <cmath>

#include "lapack/small/geqrf.h"

namespace nuo::lapack::small {

inline constexpr double kJacobiCTol = 1.0;
inline constexpr double kJacobiCBeta = 1.0;

// sqrt(1 + x*x) as the classic two-value hypotenuse of (1, x).
template <class R>
inline R hyp1(R x) {
  const R ax = std::fabs(x);
  const R big = ax > R(1) ? ax : R(1), small = ax > R(1) ? R(1) : ax;
  if (small == R(0)) return big;
  return big * std::sqrt(R(1) + (small / big) * (small / big));
}

// hypot(x, y) for x, y >= 0 in the two-value form: mx*sqrt(1 + (mn/mx)^2).
inline double hypot_pair(double x, double y) {
  const double mx = x > y ? x : y, mn = x > y ? y : x;
  if (mn == 0.0) return mx;
  return mx * std::sqrt(1.0 + (mn / mx) * (mn / mx));
}

template <class R>
struct JacobiArgs {
  char jobu, jobvt;
  int64_t m, n;
  R *a;
  int64_t lda;
  R *s;
  int64_t ncolu;
  R *u;
  int64_t ldu;
  int64_t nrowvt;
  R *vt;
  int64_t ldvt;
};

// Returns the number of sweeps run (N >= 3), 1 when N = 2 took its step.
// N > 0: the order is fixed (m = n = N).
template <class R, int N>
inline int gesvd_jacobi(const JacobiArgs<R> &g) {
  const int64_t m = N > 0 ? N : g.m, n = N > 0 ? N : g.n;
  const int64_t nn = N > 0 ? N : (m < n ? m : n);
  const R eps = lamch<R>("E");
  const R sfmin = lamch<R>("S");
  R *a = g.a;
  const int64_t lda = g.lda;
  auto A = [=](int64_t i, int64_t j) -> R & { return a[i + j * lda]; };
  R amax = 0;
  for (int64_t i = 0; i < nn; ++i) amax = std::fabs(A(i, i)) > amax ? std::fabs(A(i, i)) : amax;
  if (g.jobu == 'Y')
    for (int64_t j = 0; j < g.ncolu; ++j)
      for (int64_t i = 0; i < m; ++i) g.u[i + j * g.ldu] = i == j ? R(1) : R(0);
  if (g.jobvt == 'Y')
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < g.nrowvt; ++i) g.vt[i + j * g.ldvt] = i == j ? R(1) : R(0);
  const bool use_u = g.jobu != 'N' && m > 0, use_vt = g.jobvt != 'N' && n > 0;
  R *u = g.u, *vt = g.vt;
  const int64_t ldu = g.ldu, ldvt = g.ldvt;
  auto threshold = [&]() -> R {
    if constexpr (std::is_same_v<R, float>) {
      const double e = eps, am = amax, sf = sfmin;
      const double t = (kJacobiCTol * e) * am;
      return static_cast<float>(sf > t ? sf : t);
    } else {
      const R t = (R(kJacobiCTol) * eps) * amax;
      return sfmin > t ? sfmin : t;
    }
  };
  auto step = [&](int64_t f, int64_t gg) {
    const R aff = A(f, f), afg = A(f, gg), agf = A(gg, f), agg = A(gg, gg);
    R c1 = 1, s1 = 0;
    const R d = agf - afg;
    if (!(std::fabs(d) < sfmin)) {
      const R rho = (aff + agg) / d;
      const R h = hyp1(rho);
      c1 = rho / h;
      s1 = R(1) / h;
    }
    const R beta = afg * c1 + agg * s1;
    R c2 = 1, s2 = 0;
    if (!(R(kJacobiCBeta) * std::fabs(beta) < sfmin)) {
      const R zeta = (((agg - aff) * c1 - (afg + agf) * s1) * R(0.5)) / beta;
      const R sigma = zeta > R(0) ? R(1) : R(-1);
      const R t = sigma / (std::fabs(zeta) + hyp1(zeta));
      c2 = R(1) / hyp1(t);
      s2 = t * c2;
    }
    const R cl = c1 * c2 + s1 * s2, sl = s1 * c2 - c1 * s2;
#pragma GCC unroll 4
    for (int64_t k = 0; k < nn; ++k) {
      const R x = A(f, k), y = A(gg, k);
      A(f, k) = cl * x + sl * y;
      A(gg, k) = cl * y - sl * x;
    }
    if (use_u)
#pragma GCC unroll 4
      for (int64_t i = 0; i < m; ++i) {
        const R x = u[i + f * ldu], y = u[i + gg * ldu];
        u[i + f * ldu] = cl * x + sl * y;
        u[i + gg * ldu] = cl * y - sl * x;
      }
#pragma GCC unroll 4
    for (int64_t k = 0; k < nn; ++k) {
      const R x = A(k, f), y = A(k, gg);
      A(k, f) = c2 * x - s2 * y;
      A(k, gg) = s2 * x + c2 * y;
    }
    if (use_vt)
#pragma GCC unroll 4
      for (int64_t j = 0; j < n; ++j) {
        const R x = vt[f + j * ldvt], y = vt[gg + j * ldvt];
        vt[f + j * ldvt] = c2 * x - s2 * y;
        vt[gg + j * ldvt] = s2 * x + c2 * y;
      }
  };
  int sweeps = 0;
  if (nn == 2) {
    const R tol = threshold();
    if (std::fabs(A(0, 1)) > tol || std::fabs(A(1, 0)) > tol) {
      step(0, 1);
      sweeps = 1;
    }
  } else if (nn >= 3) {
    for (int64_t sweep = 0; sweep < 5 * nn; ++sweep) {
      ++sweeps;
      bool rotated = false;
      for (int64_t p = 1; p < nn; ++p)
        for (int64_t q = 0; q < p; ++q) {
          const R tol = threshold();
          if (std::fabs(A(p, q)) > tol || std::fabs(A(q, p)) > tol) {
            step(p, q);
            rotated = true;
            const R ap = std::fabs(A(p, p)), aq = std::fabs(A(q, q));
            if (ap > amax) amax = ap;
            if (aq > amax) amax = aq;
          }
        }
      if (!rotated) break;
    }
  }
  for (int64_t i = 0; i < nn; ++i)
    if (A(i, i) < R(0)) {
      A(i, i) = std::fabs(A(i, i));
      if (use_u)
        for (int64_t r = 0; r < m; ++r) u[r + i * ldu] = -u[r + i * ldu];
    }
  for (int64_t i = 0; i < nn; ++i) {
    int64_t k = i;
    R best = std::fabs(A(i, i));
    for (int64_t j = i + 1; j < nn; ++j)
      if (std::fabs(A(j, j)) > best) {
        best = std::fabs(A(j, j));
        k = j;
      }
    if (k > i) {
      const R t = A(i, i);
      A(i, i) = A(k, k);
      A(k, k) = t;
      if (use_u)
        for (int64_t r = 0; r < m; ++r) {
          const R x = u[r + i * ldu];
          u[r + i * ldu] = u[r + k * ldu];
          u[r + k * ldu] = x;
        }
      if (use_vt)
        for (int64_t j = 0; j < n; ++j) {
          const R x = vt[i + j * ldvt];
          vt[i + j * ldvt] = vt[k + j * ldvt];
          vt[k + j * ldvt] = x;
        }
    }
    g.s[i] = A(i, i);
  }
  return sweeps;
}

template <class R>
inline void gesvd_jacobi_entry(const JacobiArgs<R> &g) {
  if (g.m == g.n) {
    switch (g.m) {
      case 1: gesvd_jacobi<R, 1>(g); return;
      case 2: gesvd_jacobi<R, 2>(g); return;
      case 3: gesvd_jacobi<R, 3>(g); return;
      case 4: gesvd_jacobi<R, 4>(g); return;
      default: break;
    }
  }
  gesvd_jacobi<R, 0>(g);
}

}  // namespace nuo::lapack::small
