// Small two-sided Jacobi SVD, double complex: the real routine's plan
// (gesvd_jacobi.h) with a pair preparation before each real step. The
// preparation rotates rows f, g by a complex Givens rotation so that A(g,f)
// vanishes and A(f,f) = r is real, then scales by phase factors phi(z) = |z|/z
// so that A(f,g) and A(g,g) become real (a row scaling of row f instead when
// A(f,f) = A(g,f) = 0); the real step is the symmetrising and diagonalising
// rotation of the real routine on the real parts, applied with real factors
// to the complex rows and columns. Magnitudes are |re| + |im| (dcabs1)
// throughout, |z| the C library's overflow-free modulus.
//
// phi(z) = (|z| + 0i)/z by the textbook formula in long double (its exponent
// range keeps re^2 + im^2 finite and nonzero), each part rounded to double.
// The constants are those of the real routine (C_tol = C_beta = 1).
#pragma once

#include <complex>

#include "lapack/small/gesvd_jacobi.h"

namespace nuo::lapack::small {

// Reduces a complex matrix to a real nonnegative diagonal by working on one 2 x 2 block at a time.
// For each pair, z_prepare uses unitary row and column operations to make the block real and upper
// triangular up to rounding, and z_real_step then diagonalises it if its off-diagonal part is
// still too large. A ZPair carries the matrices through these steps, and a shared amax, which only
// grows, sets the tolerance. Each operation on A is matched by its inverse on U or VT, so the
// product they represent is kept. The driver zgesvd_jacobi repeats this over all pairs, then fixes
// phases and sorts.
inline double dcabs1(c16 z) { return std::fabs(z.re) + std::fabs(z.im); }
inline double modulus(c16 z) { return std::abs(std::complex<double>(z.re, z.im)); }
// z must be nonzero, since den is the divisor; the callers ensure this by testing |im| > sfmin
// first. For z = 3 + 4i, m = 5 and den = 25 give 15/25 - (20/25)i = 0.6 - 0.8i, and z times that
// is 5.
inline c16 phase_factor(c16 z) {
  const long double re = z.re, im = z.im, m = modulus(z);
  const long double den = re * re + im * im;
  const long double nr = m * re + 0.0L * im, ni = 0.0L * re - m * im;
  return {static_cast<double>(nr / den), static_cast<double>(ni / den)};
}
inline c16 rscale(double c, c16 x) { return {c * x.re, c * x.im}; }
inline c16 cadd(c16 a, c16 b) { return {a.re + b.re, a.im + b.im}; }
inline c16 csub(c16 a, c16 b) { return {a.re - b.re, a.im - b.im}; }

// View of column-major storage shared by the pair steps. Loops over A run to nn, those over U to
// its m rows and those over VT to its n columns. A null u or vt means that side is not
// accumulated.
struct ZPair {
  int64_t m, n, nn;
  c16 *a;
  int64_t lda;
  c16 *u;
  int64_t ldu;
  c16 *vt;
  int64_t ldvt;
  double eps, sfmin;
  c16 &A(int64_t i, int64_t j) const { return a[i + j * lda]; }
  c16 &U(int64_t i, int64_t j) const { return u[i + j * ldu]; }
  c16 &V(int64_t i, int64_t j) const { return vt[i + j * ldvt]; }
};

// N > 0: the order is fixed (rows and columns of length N).
template <int N>
inline int64_t z_prepare(const ZPair &p, int64_t f, int64_t g, double *amax) {
  const int64_t nn = N > 0 ? N : p.nn, m = N > 0 ? N : p.m, n = N > 0 ? N : p.n;
  // Length of the column pair (A(f,f), A(g,f)), which becomes the new A(f,f). It is zero only when
  // both entries are zero, the case where no rotation can be formed.
  const double r = hypot_pair(modulus(p.A(f, f)), modulus(p.A(g, f)));
  if (r != 0.0) {
    const c16 aff = p.A(f, f), agf = p.A(g, f);
    // cs is the conjugate of A(f,f)/r, which is what makes the new pivot real. With A(f,f) = 3 and
    // A(g,f) = 4i, r = 5, cs = 0.6 and sn = 0.8i: row f gives 1.8 + 3.2 = 5 and row g gives -2.4i
    // + 2.4i = 0.
    const c16 cs = {aff.re / r, -aff.im / r}, sn = {agf.re / r, agf.im / r};
#pragma GCC unroll 4
    for (int64_t l = 0; l < nn; ++l) {
      const c16 x = p.A(f, l), y = p.A(g, l);
      p.A(f, l) = cadd(cs * x, conj(sn) * y);
      p.A(g, l) = cadd(neg(sn) * x, conj(cs) * y);
    }
    if (p.u)
#pragma GCC unroll 4
      for (int64_t l = 0; l < m; ++l) {
        // U takes the conjugate transpose of the row rotation from the right, so that U times A is
        // unchanged.
        const c16 x = p.U(l, f), y = p.U(l, g);
        p.U(l, f) = cadd(x * conj(cs), y * sn);
        p.U(l, g) = cadd(neg(x) * conj(sn), y * cs);
      }
    // Scaling column g leaves column f alone, so the real pivot and the zero just made survive. It
    // does change A(g,g), which is why that entry's phase is read only after this branch.
    const c16 z = p.A(f, g);
    if (std::fabs(z.im) > p.sfmin) {
      const c16 ph = phase_factor(z);
#pragma GCC unroll 4
      for (int64_t l = 0; l < nn; ++l) p.A(l, g) = p.A(l, g) * ph;
      // The factor has modulus 1, so its conjugate on row g of VT undoes it in the product.
      if (p.vt)
#pragma GCC unroll 4
        for (int64_t l = 0; l < n; ++l) p.V(g, l) = p.V(g, l) * conj(ph);
    }
  } else {
    // Both entries compare equal to zero here; storing them again clears a negative sign on a
    // zero. With A(f,f) zero, row f can take the phase without spoiling a real pivot.
    p.A(f, f) = c16{0.0, 0.0};
    p.A(g, f) = c16{0.0, 0.0};
    const c16 z = p.A(f, g);
    if (std::fabs(z.im) > p.sfmin) {
      const c16 ph = phase_factor(z);
#pragma GCC unroll 4
      for (int64_t l = 0; l < nn; ++l) p.A(f, l) = p.A(f, l) * ph;
      if (p.u)
#pragma GCC unroll 4
        for (int64_t l = 0; l < m; ++l) p.U(l, f) = p.U(l, f) * conj(ph);
    }
  }
  // Last of the phase fixes: scaling row g does not touch A(f,g), which is already settled, and
  // A(g,f) is zero up to rounding.
  const c16 z = p.A(g, g);
  if (std::fabs(z.im) > p.sfmin) {
    const c16 ph = phase_factor(z);
#pragma GCC unroll 4
    for (int64_t l = 0; l < nn; ++l) p.A(g, l) = p.A(g, l) * ph;
    if (p.u)
#pragma GCC unroll 4
      for (int64_t l = 0; l < m; ++l) p.U(l, g) = p.U(l, g) * conj(ph);
  }
  // The new diagonal is counted before the test, so a pivot that grew in the rotation already
  // widens the limit. This limit has no sfmin floor, unlike the tests in z_pair and in the sweep.
  const double df = dcabs1(p.A(f, f)), dg = dcabs1(p.A(g, g));
  if (df > *amax) *amax = df;
  if (dg > *amax) *amax = dg;
  const double lim = (kJacobiCTol * p.eps) * *amax;
  return (dcabs1(p.A(f, g)) > lim || dcabs1(p.A(g, f)) > lim) ? 1 : 0;
}

// Expects a block prepared by z_prepare: the angles come from the real parts alone, while the
// rotations act on whole complex rows and columns.
template <int N>
inline void z_real_step(const ZPair &p, int64_t f, int64_t g, double *amax) {
  const int64_t nn = N > 0 ? N : p.nn, m = N > 0 ? N : p.m, n = N > 0 ? N : p.n;
  const double sfmin = p.sfmin;
  // Read before the loops below overwrite the block; all the angles derive from these four values.
  const double a11 = p.A(f, f).re, a12 = p.A(f, g).re, a21 = p.A(g, f).re, a22 = p.A(g, g).re;
  double c1 = 1, s1 = 0;
  const double d = a21 - a12;
  // Picks the left rotation that makes the block symmetric, with c1/s1 = (a11 + a22)/(a21 - a12).
  // For a11 = 1, a12 = 0, a21 = 4, a22 = 2: rho = 0.75, h = 1.25, c1 = 0.6, s1 = 0.8, and both
  // off-diagonal entries become 1.6. A difference below sfmin counts as symmetric and avoids the
  // division.
  if (!(std::fabs(d) < sfmin)) {
    const double rho = (a11 + a22) / d, h = hyp1(rho);
    c1 = rho / h;
    s1 = 1.0 / h;
  }
  const double beta = a12 * c1 + a22 * s1;
  double c2 = 1, s2 = 0;
  if (!(kJacobiCBeta * std::fabs(beta) < sfmin)) {
    // Takes the smaller root, so |t| <= 1, and sigma is -1 when zeta is 0. For the symmetric block
    // 1, 2, 2, 4: beta = 2, zeta = 0.75, t = 1/(0.75 + 1.25) = 0.5, and the diagonal becomes 0 and
    // 5.
    const double zeta = (((a22 - a11) * c1 - (a12 + a21) * s1) * 0.5) / beta;
    const double sigma = zeta > 0.0 ? 1.0 : -1.0;
    const double t = sigma / (std::fabs(zeta) + hyp1(zeta));
    c2 = 1.0 / hyp1(t);
    s2 = t * c2;
  }
  // Cosine and sine of the difference of the two angles: symmetrising and the left half of the
  // diagonalising are merged, so the rows are passed over once.
  const double cl = c1 * c2 + s1 * s2, sl = s1 * c2 - c1 * s2;
#pragma GCC unroll 4
  for (int64_t l = 0; l < nn; ++l) {
    const c16 x = p.A(f, l), y = p.A(g, l);
    p.A(f, l) = cadd(rscale(cl, x), rscale(sl, y));
    p.A(g, l) = csub(rscale(cl, y), rscale(sl, x));
  }
  if (p.u)
#pragma GCC unroll 4
    for (int64_t l = 0; l < m; ++l) {
      const c16 x = p.U(l, f), y = p.U(l, g);
      p.U(l, f) = cadd(rscale(cl, x), rscale(sl, y));
      p.U(l, g) = csub(rscale(cl, y), rscale(sl, x));
    }
#pragma GCC unroll 4
  // The right side needs only the second rotation, because the symmetrising one acted on rows
  // alone.
  for (int64_t l = 0; l < nn; ++l) {
    const c16 x = p.A(l, f), y = p.A(l, g);
    p.A(l, f) = csub(rscale(c2, x), rscale(s2, y));
    p.A(l, g) = cadd(rscale(s2, x), rscale(c2, y));
  }
  if (p.vt)
#pragma GCC unroll 4
    for (int64_t l = 0; l < n; ++l) {
      const c16 x = p.V(f, l), y = p.V(g, l);
      p.V(f, l) = csub(rscale(c2, x), rscale(s2, y));
      p.V(g, l) = cadd(rscale(s2, x), rscale(c2, y));
    }
  const double df = dcabs1(p.A(f, f)), dg = dcabs1(p.A(g, g));
  if (df > *amax) *amax = df;
  if (dg > *amax) *amax = dg;
}

// Guarded pair step, used by the driver for order 2. It returns 1 whenever the pair failed the
// test, even if z_prepare alone was enough, and leaves *amax as it was when it returns 0.
template <int N>
inline int64_t z_pair(const ZPair &p, int64_t f, int64_t g, double *amax) {
  const double t = (kJacobiCTol * p.eps) * *amax, tol = p.sfmin > t ? p.sfmin : t;
  if (dcabs1(p.A(f, g)) <= tol && dcabs1(p.A(g, f)) <= tol) return 0;
  double am = *amax;
  if (z_prepare<N>(p, f, g, &am)) z_real_step<N>(p, f, g, &am);
  *amax = am;
  return 1;
}

// Returns the sweeps run (1 when N = 2 took its step).
template <int N>
inline int zgesvd_jacobi(const JacobiArgs<c16> &g, double *s) {
  const int64_t m = N > 0 ? N : g.m, n = N > 0 ? N : g.n;
  const int64_t nn = N > 0 ? N : (m < n ? m : n);
  const double eps = dlamch("E", 1), sfmin = dlamch("S", 1);
  // Seeds the tolerance from the diagonal only. If the diagonal is all zero, the tolerance starts
  // at sfmin and grows as the steps bring weight onto the diagonal.
  double amax = 0;
  for (int64_t i = 0; i < nn; ++i) {
    const double v = dcabs1(g.a[i + i * g.lda]);
    if (v > amax) amax = v;
  }
  // Done before any step, and also when nn <= 0. Columns beyond m are filled with zeros: m = 2 and
  // ncolu = 3 leave a zero third column.
  if (g.jobu == 'Y')
    for (int64_t j = 0; j < g.ncolu; ++j)
      for (int64_t i = 0; i < m; ++i) g.u[i + j * g.ldu] = c16{i == j ? 1.0 : 0.0, 0.0};
  if (g.jobvt == 'Y')
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < g.nrowvt; ++i) g.vt[i + j * g.ldvt] = c16{i == j ? 1.0 : 0.0, 0.0};
  // Letter N turns into a null pointer here, the one signal the pair steps check.
  const ZPair p{m, n, nn, g.a, g.lda, g.jobu != 'N' ? g.u : nullptr, g.ldu, g.jobvt != 'N' ? g.vt : nullptr,
                g.ldvt, eps, sfmin};
  int sweeps = 0;
  if (nn == 2) {
    sweeps = static_cast<int>(z_pair<N>(p, 0, 1, &amax));
  } else if (nn >= 3) {
    // A sweep visits the pairs (1,0), (2,0), (2,1) for nn = 3, and at most 15 sweeps run.
    for (int64_t sweep = 0; sweep < 5 * nn; ++sweep) {
      ++sweeps;
      bool active = false;
      for (int64_t f = 1; f < nn; ++f)
        for (int64_t q = 0; q < f; ++q) {
          // Recomputed for each pair, because amax may have grown since the previous one.
          const double t = (kJacobiCTol * eps) * amax, tol = sfmin > t ? sfmin : t;
          if (dcabs1(p.A(f, q)) > tol || dcabs1(p.A(q, f)) > tol) {
            // Set even when the preparation alone settles the pair, since its row and column
            // operations also alter entries of pairs already visited; another sweep has to check
            // them.
            active = true;
            if (z_prepare<N>(p, f, q, &amax)) z_real_step<N>(p, f, q, &amax);
          }
        }
      if (!active) break;
    }
  }
  const bool use_u = p.u && m > 0, use_vt = p.vt && n > 0;
  for (int64_t i = 0; i < nn; ++i) {
    c16 &d = p.A(i, i);
    // Moves a remaining phase of the diagonal into U. For d = 3 + 4i, column i of U is multiplied
    // by 0.6 + 0.8i and d becomes 5. For order 1, where no pair step runs, this and the sign fix
    // do all the work.
    if (std::fabs(d.im) > sfmin) {
      const double w = modulus(d);
      if (use_u) {
        const c16 ph = {d.re / w, d.im / w};
        for (int64_t r = 0; r < m; ++r) p.U(r, i) = p.U(r, i) * ph;
      }
      d = c16{w, 0.0};
    }
    // Reached with a negative value only if the branch above was skipped, as that one stores a
    // modulus. A tiny imaginary part is dropped along with the sign.
    if (d.re < 0.0) {
      d = c16{std::fabs(d.re), 0.0};
      if (use_u)
        for (int64_t r = 0; r < m; ++r) p.U(r, i) = neg(p.U(r, i));
    }
  }
  for (int64_t i = 0; i < nn; ++i) {
    int64_t k = i;
    double best = dcabs1(p.A(i, i));
    // The strict comparison keeps the earlier of two equal values in place. Diagonal 1, 5, 3
    // becomes 5, 1, 3 and then 5, 3, 1.
    for (int64_t j = i + 1; j < nn; ++j)
      if (dcabs1(p.A(j, j)) > best) {
        best = dcabs1(p.A(j, j));
        k = j;
      }
    if (k > i) {
      // Only the diagonal of A is swapped; the matching U columns and VT rows move with it, while
      // off-diagonal remainders stay put.
      std::swap(p.A(i, i), p.A(k, k));
      if (use_u)
        for (int64_t r = 0; r < m; ++r) std::swap(p.U(r, i), p.U(r, k));
      if (use_vt)
        for (int64_t j = 0; j < n; ++j) std::swap(p.V(i, j), p.V(k, j));
    }
    s[i] = p.A(i, i).re;
  }
  return sweeps;
}

// Fixing N is valid only for square input, because N replaces m, n and nn alike. Other shapes and
// orders use the run-time sizes.
inline void zgesvd_jacobi_entry(const JacobiArgs<c16> &g, double *s) {
  if (g.m == g.n) {
    switch (g.m) {
      case 1: zgesvd_jacobi<1>(g, s); return;
      case 2: zgesvd_jacobi<2>(g, s); return;
      case 3: zgesvd_jacobi<3>(g, s); return;
      case 4: zgesvd_jacobi<4>(g, s); return;
      default: break;
    }
  }
  zgesvd_jacobi<0>(g, s);
}

}  // namespace nuo::lapack::small
