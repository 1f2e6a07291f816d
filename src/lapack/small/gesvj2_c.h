// Small two-sided Jacobi SVD, single complex (square or leading min(m, n)
// block). Each pair step on rows and columns r < s (sweeps) or (r, s) = (2, 1)
// (order 2, counted from 1) rotates rows s and r by a complex rotation whose
// pivot is a(s, s), so that a(r, s) vanishes, makes a(s, r) and a(r, r) real
// by phase factors |v|/v (formed in double from the single magnitude, rounded
// to single), and, when an off-diagonal entry of the block still exceeds the
// tolerance, applies one real left and one real right rotation. Then a phase
// and sign fix of the diagonal and a selection sort by |re| + |im|.
//
// Constants left to the library:
//   kappa = 1: the tolerance is maxdiag * eps, the relative accuracy a rotation
//              delivers (the same choice as the other Jacobi routines).
//   mu = 1:    the diagonalising rotation is skipped only when |e| is below the
//              safe minimum, where 0.5/e could overflow.
#pragma once

#include <complex>

#include "lapack/small/gesvd_jacobi.h"

namespace nuo::lapack::small {

inline constexpr double kGesvj2Kappa = 1.0;
inline constexpr float kGesvj2Mu = 1.0f;

inline float cabs1f(c8 z) { return std::fabs(z.re) + std::fabs(z.im); }
inline float cabsf_(c8 z) { return std::abs(std::complex<float>(z.re, z.im)); }
inline float hypotf_pair(float x, float y) {
  const float mx = x > y ? x : y, mn = x > y ? y : x;
  if (mn == 0.0f) return mx;
  return mx * std::sqrt((mn / mx) * (mn / mx) + 1.0f);
}
// |v|/v in double from the single magnitude, rounded to single.
inline c8 phase_c(c8 v) {
  const double m = cabsf_(v), re = v.re, im = v.im;
  const double den = re * re + im * im;
  return {static_cast<float>((m * re) / den), static_cast<float>((-(m * im)) / den)};
}
inline c8 rs(float c, c8 x) { return {c * x.re, c * x.im}; }
inline c8 addc(c8 a, c8 b) { return {a.re + b.re, a.im + b.im}; }
inline c8 subc(c8 a, c8 b) { return {a.re - b.re, a.im - b.im}; }

struct CPair {
  int64_t m, n, k;
  c8 *a;
  int64_t lda;
  c8 *u;
  int64_t ldu;
  c8 *vt;
  int64_t ldvt;
  float eps, sfmin;
  c8 &A(int64_t i, int64_t j) const { return a[i + j * lda]; }
  c8 &U(int64_t i, int64_t j) const { return u[i + j * ldu]; }
  c8 &V(int64_t i, int64_t j) const { return vt[i + j * ldvt]; }
};

// Steps 1 to 4 of the pair step on (r, s), 0-based; 1 when the real rotation
// is still needed.
template <int N>
inline int64_t c_reduce(const CPair &p, int64_t r, int64_t s, float *maxdiag) {
  const int64_t k = N > 0 ? N : p.k, m = N > 0 ? N : p.m, n = N > 0 ? N : p.n;
  const float rho = hypotf_pair(cabsf_(p.A(s, s)), cabsf_(p.A(r, s)));
  if (rho == 0.0f) {
    p.A(s, s) = c8{0.0f, 0.0f};
    p.A(r, s) = c8{0.0f, 0.0f};
  } else {
    const c8 ga = {p.A(s, s).re / rho, p.A(s, s).im / rho}, si = {p.A(r, s).re / rho, p.A(r, s).im / rho};
#pragma GCC unroll 4
    for (int64_t j = 0; j < k; ++j) {
      const c8 x = p.A(s, j), y = p.A(r, j);
      p.A(s, j) = addc(conj(ga) * x, conj(si) * y);
      p.A(r, j) = subc(ga * y, si * x);
    }
    if (p.u)
#pragma GCC unroll 4
      for (int64_t i = 0; i < m; ++i) {
        const c8 x = p.U(i, s), y = p.U(i, r);
        p.U(i, s) = addc(ga * x, si * y);
        p.U(i, r) = subc(conj(ga) * y, conj(si) * x);
      }
  }
  if (std::fabs(p.A(s, r).im) > p.sfmin) {
    const c8 w = phase_c(p.A(s, r));
#pragma GCC unroll 4
    for (int64_t i = 0; i < k; ++i) p.A(i, r) = p.A(i, r) * w;
    if (p.vt)
#pragma GCC unroll 4
      for (int64_t j = 0; j < n; ++j) p.V(r, j) = p.V(r, j) * conj(w);
  }
  if (std::fabs(p.A(r, r).im) > p.sfmin) {
    const c8 w = phase_c(p.A(r, r));
#pragma GCC unroll 4
    for (int64_t j = 0; j < k; ++j) p.A(r, j) = p.A(r, j) * w;
    if (p.u)
#pragma GCC unroll 4
      for (int64_t i = 0; i < m; ++i) p.U(i, r) = p.U(i, r) * conj(w);
  }
  const float ds = cabs1f(p.A(s, s)), dr = cabs1f(p.A(r, r));
  if (ds > *maxdiag) *maxdiag = ds;
  if (dr > *maxdiag) *maxdiag = dr;
  const float tol = static_cast<float>((static_cast<double>(p.eps) * kGesvj2Kappa) * static_cast<double>(*maxdiag));
  return (cabs1f(p.A(s, r)) <= tol && cabs1f(p.A(r, s)) <= tol) ? 0 : 1;
}

// Step 5: the real two-sided rotation of the block (r, s).
template <int N>
inline void c_rotate(const CPair &p, int64_t r, int64_t s, float *maxdiag) {
  const int64_t k = N > 0 ? N : p.k, m = N > 0 ? N : p.m, n = N > 0 ? N : p.n;
  const float sfmin = p.sfmin;
  const float w = p.A(r, r).re, x = p.A(r, s).re, y = p.A(s, r).re, z = p.A(s, s).re;
  float c1 = 1, s1 = 0;
  if (!(std::fabs(x - y) < sfmin)) {
    const float t = (z + w) / (x - y), h = hypotf_pair(1.0f, std::fabs(t));
    c1 = t / h;
    s1 = 1.0f / h;
  }
  const float e = y * c1 + w * s1;
  float c2 = 1, s2 = 0;
  if (!(sfmin > kGesvj2Mu * std::fabs(e))) {
    const float zeta = ((((w - z) * c1 - y * s1) - x * s1) * 0.5f) / e;
    const float den = std::fabs(zeta) + hypotf_pair(1.0f, std::fabs(zeta));
    const float tau = zeta > 0.0f ? 1.0f / den : -1.0f / den;
    c2 = 1.0f / hypotf_pair(1.0f, std::fabs(tau));
    s2 = tau * c2;
  }
  const float cl = c1 * c2 + s1 * s2, sl = s1 * c2 - c1 * s2;
#pragma GCC unroll 4
  for (int64_t j = 0; j < k; ++j) {
    const c8 xs = p.A(s, j), xr = p.A(r, j);
    p.A(s, j) = addc(rs(cl, xs), rs(sl, xr));
    p.A(r, j) = subc(rs(cl, xr), rs(sl, xs));
  }
  if (p.u)
#pragma GCC unroll 4
    for (int64_t i = 0; i < m; ++i) {
      const c8 xs = p.U(i, s), xr = p.U(i, r);
      p.U(i, s) = addc(rs(cl, xs), rs(sl, xr));
      p.U(i, r) = subc(rs(cl, xr), rs(sl, xs));
    }
#pragma GCC unroll 4
  for (int64_t i = 0; i < k; ++i) {
    const c8 xs = p.A(i, s), xr = p.A(i, r);
    p.A(i, s) = subc(rs(c2, xs), rs(s2, xr));
    p.A(i, r) = addc(rs(s2, xs), rs(c2, xr));
  }
  if (p.vt)
#pragma GCC unroll 4
    for (int64_t j = 0; j < n; ++j) {
      const c8 xs = p.V(s, j), xr = p.V(r, j);
      p.V(s, j) = subc(rs(c2, xs), rs(s2, xr));
      p.V(r, j) = addc(rs(s2, xs), rs(c2, xr));
    }
  const float ds = cabs1f(p.A(s, s)), dr = cabs1f(p.A(r, r));
  if (ds > *maxdiag) *maxdiag = ds;
  if (dr > *maxdiag) *maxdiag = dr;
}

// The sweep threshold max(sfmin, (maxdiag*kappa)*eps), formed in double.
inline float c_threshold(float maxdiag, float eps, float sfmin) {
  const double t = (static_cast<double>(maxdiag) * kGesvj2Kappa) * static_cast<double>(eps);
  const double sf = sfmin;
  return static_cast<float>(sf > t ? sf : t);
}

// The complete step of order 2 on (r, s) = (j, i) with the sweep's test first.
template <int N>
inline int64_t c_order2(const CPair &p, int64_t i, int64_t j, float *maxdiag) {
  const int64_t r = j, s = i;
  const float thr = c_threshold(*maxdiag, p.eps, p.sfmin);
  if (!(cabs1f(p.A(r, s)) > thr) && !(cabs1f(p.A(s, r)) > thr)) return 0;
  if (c_reduce<N>(p, r, s, maxdiag)) c_rotate<N>(p, r, s, maxdiag);
  return 1;
}

template <int N>
inline void cgesvj2(char jobu, char jobv, int64_t m, int64_t n, c8 *a, int64_t lda, float *sv, int64_t ncu, c8 *u,
                    int64_t ldu, int64_t nrvt, c8 *vt, int64_t ldvt) {
  if constexpr (N > 0) m = n = N;
  const float eps = slamch("E", 1), sfmin = slamch("S", 1);
  const int64_t k = N > 0 ? N : (m < n ? m : n);
  float maxdiag = 0;
  for (int64_t i = 0; i < k; ++i) {
    const float v = cabs1f(a[i + i * lda]);
    if (v > maxdiag) maxdiag = v;
  }
  if (jobu == 'Y')
    for (int64_t j = 0; j < ncu; ++j)
      for (int64_t i = 0; i < m; ++i) u[i + j * ldu] = c8{i == j ? 1.0f : 0.0f, 0.0f};
  if (jobv == 'Y')
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < nrvt; ++i) vt[i + j * ldvt] = c8{i == j ? 1.0f : 0.0f, 0.0f};
  if (k <= 0) return;
  const CPair p{m, n, k, a, lda, jobu != 'N' ? u : nullptr, ldu, jobv != 'N' ? vt : nullptr, ldvt, eps, sfmin};
  if (k == 2) {
    c_order2<N>(p, 0, 1, &maxdiag);
  } else if (k >= 3) {
    for (int64_t sweep = 0; sweep < 5 * k; ++sweep) {
      bool work = false;
      for (int64_t q = 1; q < k; ++q)
        for (int64_t pp = 0; pp < q; ++pp) {
          const float thr = c_threshold(maxdiag, eps, sfmin);
          if (cabs1f(p.A(q, pp)) > thr || cabs1f(p.A(pp, q)) > thr) {
            work = true;
            if (c_reduce<N>(p, pp, q, &maxdiag)) c_rotate<N>(p, pp, q, &maxdiag);
          }
        }
      if (!work) break;
    }
  }
  const bool use_u = p.u != nullptr && m > 0, use_vt = p.vt != nullptr && n > 0;
  for (int64_t i = 0; i < k; ++i) {
    c8 &d = p.A(i, i);
    if (std::fabs(d.im) > sfmin) {
      const float f = cabsf_(d);
      if (use_u) {
        const c8 ph = {d.re / f, d.im / f};
        for (int64_t r = 0; r < m; ++r) p.U(r, i) = p.U(r, i) * ph;
      }
      d = c8{f, 0.0f};
    }
    if (d.re < 0.0f) {
      d = c8{std::fabs(d.re), 0.0f};
      if (use_u)
        for (int64_t r = 0; r < m; ++r) p.U(r, i) = neg(p.U(r, i));
    }
  }
  for (int64_t i = 0; i < k; ++i) {
    int64_t j = i;
    float best = cabs1f(p.A(i, i));
    for (int64_t l = i + 1; l < k; ++l)
      if (cabs1f(p.A(l, l)) > best) {
        best = cabs1f(p.A(l, l));
        j = l;
      }
    if (j > i) {
      std::swap(p.A(i, i), p.A(j, j));
      if (use_u)
        for (int64_t r = 0; r < m; ++r) std::swap(p.U(r, i), p.U(r, j));
      if (use_vt)
        for (int64_t c = 0; c < n; ++c) std::swap(p.V(i, c), p.V(j, c));
    }
    sv[i] = p.A(i, i).re;
  }
}

}  // namespace nuo::lapack::small
