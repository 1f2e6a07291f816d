// Eigenvectors of a real quasi-triangular (Schur) matrix, back-transformed
// at once with the Schur vectors, and the small scaled 1-by-1 / 2-by-2 solves
// (with perturbation of near-singular blocks) that the substitutions use.
#include <cfloat>
#include <cmath>

#include "lapack/geev/geev.h"

using namespace nuo::lapack::geev;

namespace {

// Robust complex division (a + ib)/(c + id), with prescaling near the
// overflow and underflow thresholds.
double div2(double a, double b, double c, double d, double r, double t) {
  // Evaluates (a + b*d/c) * t with r = d/c. If b*r underflows to zero, b*t is formed first to keep
  // the contribution; if r itself underflowed, d * (b/c) is used instead.
  if (r != 0.0) {
    const double br = b * r;
    if (br != 0.0) return (a + br) * t;
    return a * t + (b * t) * r;
  }
  return (a + d * (b / c)) * t;
}

// Needs |d| <= |c| and a nonzero c, so that r is at most 1 in magnitude. The imaginary part reuses
// the real formula with (b, -a). For (1 + 2i)/(2 + i): r = 0.5, t = 0.4, p = 2 * 0.4 = 0.8 and q =
// 1.5 * 0.4 = 0.6.
void div1(double a, double b, double c, double d, double &p, double &q) {
  const double r = d / c;
  const double t = 1.0 / (c + d * r);
  p = div2(a, b, c, d, r, t);
  q = div2(b, -a, c, d, r, t);
}

void cdiv(double a, double b, double c, double d, double &p, double &q) {
  constexpr double ov = DBL_MAX, un = kSafeMin, eps = kEps, bs = 2.0;
  constexpr double be = bs / (eps * eps);
  const double ab = std::fmax(std::fabs(a), std::fabs(b));
  const double cd = std::fmax(std::fabs(c), std::fabs(d));
  const bool d_le_c = std::fabs(d) <= std::fabs(c);
  // s collects the factor that undoes the prescaling: halving the numerator doubles it, halving
  // the denominator halves it, and the be factors work the other way round.
  double s = 1.0;
  if (ab >= 0.5 * ov) {
    a *= 0.5;
    b *= 0.5;
    s *= 2.0;
  }
  if (cd >= 0.5 * ov) {
    c *= 0.5;
    d *= 0.5;
    s *= 0.5;
  }
  if (ab <= un * bs / eps) {
    a *= be;
    b *= be;
    s /= be;
  }
  if (cd <= un * bs / eps) {
    c *= be;
    d *= be;
    s *= be;
  }
  if (d_le_c) {
    div1(a, b, c, d, p, q);
  } else {
    // When d dominates, both numbers are passed with their parts exchanged. That yields the
    // conjugate of the wanted quotient, hence the sign change of q.
    div1(b, a, d, c, p, q);
    q = -q;
  }
  p *= s;
  q *= s;
}

// Pivoting tables for the entries C11, C21, C12, C22 (0..3): the pivot, the
// other entry of its column, the other entry of its row, the opposite entry.
constexpr int kPiv[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};

}  // namespace

extern "C" {

// Solves (A - (wr + i*wi) I) X = scale * B for order na of 1 or 2, with A transposed if ltrans is
// set. With nw = 2 the imaginary part of B lies ldb entries after the real part, and the result is
// x[0], x[1] real and x[2], x[3] imaginary for order 2. The unnamed arguments are ignored. scale
// is at most 1, and the caller must apply it to the rest of its vector.
void nuo_lapack_dlaln2_kernel(int64_t ltrans, int64_t na, int64_t nw, double smin, double, const double *a,
                              int64_t lda, double, double, const double *b, int64_t ldb, double wr, double wi,
                              double *x, int64_t, double *scale, double *xnorm, int64_t *) {
  constexpr double smlnum = kSmlnumLaln2, bignum = kBignumLaln2;
  // Smallest pivot accepted; smaller ones are replaced by smini, so a singular shifted block gives
  // a large but bounded solution instead of a division by zero.
  const double smini = std::fmax(smin, smlnum);
  *scale = 1.0;
  if (na == 1) {
    if (nw == 1) {
      double csr = a[0] - wr;
      double cnorm = std::fabs(csr);
      if (cnorm < smini) {
        csr = smini;
        cnorm = smini;
      }
      const double bnorm = std::fabs(b[0]);
      // Scaling happens only if the quotient could exceed bignum. The right-hand side is then
      // reduced to magnitude 1 before dividing.
      if (cnorm < 1.0 && bnorm > 1.0 && bnorm > bignum * cnorm) *scale = 1.0 / bnorm;
      x[0] = (b[0] * *scale) / csr;
      *xnorm = std::fabs(x[0]);
      return;
    }
    double csr = a[0] - wr, csi = -wi;
    double cnorm = std::fabs(csr) + std::fabs(csi);
    if (cnorm < smini) {
      csr = smini;
      csi = 0.0;
      cnorm = smini;
    }
    const double bnorm = std::fabs(b[0]) + std::fabs(b[ldb]);
    if (cnorm < 1.0 && bnorm > 1.0 && bnorm > bignum * cnorm) *scale = 1.0 / bnorm;
    // For order 1 the imaginary result still goes to x[2], since the columns of x are two entries
    // apart in both orders.
    cdiv(*scale * b[0], *scale * b[ldb], csr, csi, x[0], x[2]);
    *xnorm = std::fabs(x[0]) + std::fabs(x[2]);
    return;
  }
  // 2-by-2: C in column-major order C11, C21, C12, C22.
  double cr[4];
  cr[0] = a[0] - wr;
  cr[3] = a[1 + lda] - wr;
  // Transposing only exchanges the off-diagonal entries, and for order 1 it would make no
  // difference.
  if (ltrans) {
    cr[1] = a[lda];
    cr[2] = a[1];
  } else {
    cr[1] = a[1];
    cr[2] = a[lda];
  }
  if (nw == 1) {
    double cmax = 0.0;
    int icmax = 0;
    // Complete pivoting: the entry of largest magnitude becomes the pivot, which bounds the
    // multiplier lr21 by 1.
    for (int j = 0; j < 4; ++j) {
      if (std::fabs(cr[j]) > cmax) {
        cmax = std::fabs(cr[j]);
        icmax = j;
      }
    }
    // The whole block is negligible, so it is treated as smini times the identity.
    if (cmax < smini) {
      const double bnorm = std::fmax(std::fabs(b[0]), std::fabs(b[1]));
      if (smini < 1.0 && bnorm > 1.0 && bnorm > bignum * smini) *scale = 1.0 / bnorm;
      const double temp = *scale / smini;
      x[0] = temp * b[0];
      x[1] = temp * b[1];
      *xnorm = temp * bnorm;
      return;
    }
    // kPiv reads the block as if rows and columns had been exchanged. If C21 is largest, icmax = 1
    // gives ur11 = C21, cr21 = C11, ur12 = C22 and cr22 = C12, which is a row exchange only.
    const double ur11 = cr[kPiv[icmax][0]], cr21 = cr[kPiv[icmax][1]];
    const double ur12 = cr[kPiv[icmax][2]], cr22 = cr[kPiv[icmax][3]];
    const double ur11r = 1.0 / ur11;
    const double lr21 = ur11r * cr21;
    double ur22 = cr22 - ur12 * lr21;
    if (std::fabs(ur22) < smini) ur22 = smini;
    // A pivot from the second row exchanges the right-hand side entries; a pivot from the second
    // column exchanges the solution entries at the end.
    const bool rswap = icmax == 1 || icmax == 3;
    const bool xswap = icmax == 2 || icmax == 3;
    double br1 = rswap ? b[1] : b[0];
    double br2 = rswap ? b[0] : b[1];
    br2 = br2 - lr21 * br1;
    // Bounds both solution components before the division by ur22, so the scale can be chosen
    // before anything overflows.
    const double bbnd = std::fmax(std::fabs(br1 * (ur22 * ur11r)), std::fabs(br2));
    if (bbnd > 1.0 && std::fabs(ur22) < 1.0 && bbnd >= bignum * std::fabs(ur22)) *scale = 1.0 / bbnd;
    const double xr2 = (br2 * *scale) / ur22;
    const double xr1 = (*scale * br1 - ur12 * xr2) * ur11r;
    x[0] = xswap ? xr2 : xr1;
    x[1] = xswap ? xr1 : xr2;
    *xnorm = std::fmax(std::fabs(xr1), std::fabs(xr2));
    // Also keeps the product of block and solution below bignum. x, xnorm and scale shrink by the
    // same factor, so the scaled equation still holds.
    if (*xnorm > 1.0 && cmax > 1.0 && *xnorm > bignum / cmax) {
      const double temp = cmax / bignum;
      x[0] *= temp;
      x[1] *= temp;
      *xnorm *= temp;
      *scale *= temp;
    }
    return;
  }
  // Complex 2-by-2: imaginary part -wi on the diagonal.
  const double ci[4] = {-wi, 0.0, 0.0, -wi};
  double cmax = 0.0;
  int icmax = 0;
  for (int j = 0; j < 4; ++j) {
    if (std::fabs(cr[j]) + std::fabs(ci[j]) > cmax) {
      cmax = std::fabs(cr[j]) + std::fabs(ci[j]);
      icmax = j;
    }
  }
  if (cmax < smini) {
    const double bnorm = std::fmax(std::fabs(b[0]) + std::fabs(b[ldb]), std::fabs(b[1]) + std::fabs(b[1 + ldb]));
    if (smini < 1.0 && bnorm > 1.0 && bnorm > bignum * smini) *scale = 1.0 / bnorm;
    const double temp = *scale / smini;
    x[0] = temp * b[0];
    x[1] = temp * b[1];
    x[2] = temp * b[ldb];
    x[3] = temp * b[1 + ldb];
    *xnorm = temp * bnorm;
    return;
  }
  const double ur11 = cr[kPiv[icmax][0]], ui11 = ci[kPiv[icmax][0]];
  const double cr21 = cr[kPiv[icmax][1]], ci21 = ci[kPiv[icmax][1]];
  const double ur12 = cr[kPiv[icmax][2]], ui12 = ci[kPiv[icmax][2]];
  const double cr22 = cr[kPiv[icmax][3]], ci22 = ci[kPiv[icmax][3]];
  double ur11r, ui11r, lr21, li21, ur12s, ui12s, ur22, ui22;
  // A diagonal pivot is complex while the off-diagonal entries are real. Its reciprocal is formed
  // by dividing the smaller part by the larger, which avoids squaring either part.
  if (icmax == 0 || icmax == 3) {
    if (std::fabs(ur11) > std::fabs(ui11)) {
      const double temp = ui11 / ur11;
      ur11r = 1.0 / (ur11 * (1.0 + temp * temp));
      ui11r = -temp * ur11r;
    } else {
      const double temp = ur11 / ui11;
      ui11r = -1.0 / (ui11 * (1.0 + temp * temp));
      ur11r = -temp * ui11r;
    }
    lr21 = cr21 * ur11r;
    li21 = cr21 * ui11r;
    ur12s = ur12 * ur11r;
    ui12s = ur12 * ui11r;
    ur22 = cr22 - ur12 * lr21;
    ui22 = ci22 - ur12 * li21;
  } else {
    // An off-diagonal pivot is real, so a plain reciprocal will do; the imaginary parts now sit in
    // ci21 and ui12, and ci22 is zero.
    ur11r = 1.0 / ur11;
    ui11r = 0.0;
    lr21 = cr21 * ur11r;
    li21 = ci21 * ur11r;
    ur12s = ur12 * ur11r;
    ui12s = ui12 * ur11r;
    ur22 = cr22 - ur12 * lr21 + ui12 * li21;
    ui22 = -ur12 * li21 - ui12 * lr21;
  }
  const double u22abs = std::fabs(ur22) + std::fabs(ui22);
  if (u22abs < smini) {
    ur22 = smini;
    ui22 = 0.0;
  }
  const bool rswap = icmax == 1 || icmax == 3;
  const bool xswap = icmax == 2 || icmax == 3;
  double br1, bi1, br2, bi2;
  if (rswap) {
    br1 = b[1];
    bi1 = b[1 + ldb];
    br2 = b[0];
    bi2 = b[ldb];
  } else {
    br1 = b[0];
    bi1 = b[ldb];
    br2 = b[1];
    bi2 = b[1 + ldb];
  }
  // Complex elimination: subtracts (lr21 + i*li21) * (br1 + i*bi1) from the second right-hand
  // side.
  br2 = br2 - lr21 * br1 + li21 * bi1;
  bi2 = bi2 - li21 * br1 - lr21 * bi1;
  const double bbnd = std::fmax((std::fabs(br1) + std::fabs(bi1)) * (u22abs * (std::fabs(ur11r) + std::fabs(ui11r))),
                                std::fabs(br2) + std::fabs(bi2));
  if (bbnd > 1.0 && u22abs < 1.0 && bbnd >= bignum * u22abs) {
    *scale = 1.0 / bbnd;
    br1 *= *scale;
    bi1 *= *scale;
    br2 *= *scale;
    bi2 *= *scale;
  }
  double xr2, xi2;
  cdiv(br2, bi2, ur22, ui22, xr2, xi2);
  // Back substitution: the first unknown is the right-hand side times the pivot reciprocal, minus
  // u12 (already multiplied by that reciprocal) times the second unknown.
  const double xr1 = ur11r * br1 - ui11r * bi1 - ur12s * xr2 + ui12s * xi2;
  const double xi1 = ui11r * br1 + ur11r * bi1 - ui12s * xr2 - ur12s * xi2;
  if (xswap) {
    x[0] = xr2;
    x[1] = xr1;
    x[2] = xi2;
    x[3] = xi1;
  } else {
    x[0] = xr1;
    x[1] = xr2;
    x[2] = xi1;
    x[3] = xi2;
  }
  *xnorm = std::fmax(std::fabs(xr1) + std::fabs(xi1), std::fabs(xr2) + std::fabs(xi2));
  if (*xnorm > 1.0 && cmax > 1.0 && *xnorm > bignum / cmax) {
    const double temp = cmax / bignum;
    for (int q = 0; q < 4; ++q) x[q] *= temp;
    *xnorm *= temp;
    *scale *= temp;
  }
}

// Computes all n eigenvectors, so *m is set to n. vr and vl must hold the Schur vectors on entry,
// because the results are combinations of their columns and overwrite them. T must be in standard
// form: the 2-by-2 blocks have equal diagonal entries and off-diagonal entries of opposite sign.
// work needs at least 3*n entries.
void nuo_lapack_dtrevc3_kernel(char side, char, const int64_t *, int64_t n, const double *t, int64_t ldt, double *vl,
                               int64_t ldvl, double *vr, int64_t ldvr, int64_t, int64_t *m, double *work, int64_t,
                               int64_t *) {
  *m = n;
  if (n <= 0) return;
  const char s = upper(side);
  const bool rightv = s == 'R' || s == 'B';
  const bool leftv = s == 'L' || s == 'B';
  auto T = [&](int64_t i, int64_t j) { return t[(i - 1) + (j - 1) * ldt]; };
  const double *tcol = t;  // column j of T starts at t + (j-1)*ldt
  // W(k, c) = work[c*n + k - 1].
  double *w0 = work, *w1 = work + n, *w2 = work + 2 * n;
  const double unfl = kSafeMin, ulp = kUlp;
  const double smlnum = unfl * (static_cast<double>(n) / ulp);
  const double bignum = (1.0 - ulp) / smlnum;
  w0[0] = 0.0;
  // Sums of magnitudes above the diagonal. They bound how much an update with column j of T can
  // grow the work vector, and decide when to rescale.
  for (int64_t j = 2; j <= n; ++j) {
    double sum = 0.0;
    for (int64_t i = 1; i <= j - 1; ++i) sum += std::fabs(T(i, j));
    w0[j - 1] = sum;
  }
  double x[4];
  double scale, xnorm;
  int64_t ierr = 0;

  if (rightv) {
    int ip = 0;  // 1: ki is the second index of a pair (skip ki-1 next).
    // Runs downwards because vector ki is built from columns 1..ki of vr: those to the left must
    // still be Schur vectors when ki is overwritten.
    for (int64_t ki = n; ki >= 1; --ki) {
      if (ip == 1) {
        ip = 0;
        continue;
      }
      // A nonzero subdiagonal entry marks ki - 1 and ki as a complex pair. Both are handled now,
      // and ip becomes 1 so that the next index is skipped.
      if (ki > 1 && T(ki, ki - 1) != 0.0) ip = -1;
      const double wr = T(ki, ki);
      double wi = 0.0;
      if (ip != 0) wi = std::sqrt(std::fabs(T(ki, ki - 1))) * std::sqrt(std::fabs(T(ki - 1, ki)));
      // Pivots below rounding level relative to the eigenvalue are raised to smin, so repeated or
      // close eigenvalues still give a finite vector.
      const double smin = std::fmax(ulp * (std::fabs(wr) + std::fabs(wi)), smlnum);
      if (ip == 0) {
        w2[ki - 1] = 1.0;
        // With component ki set to 1, the remaining components solve (T - wr*I) x = -T(1..ki-1,
        // ki), block by block from the bottom.
        for (int64_t k = 1; k <= ki - 1; ++k) w2[k - 1] = -T(k, ki);
        int64_t jnxt = ki - 1;
        for (int64_t j = ki - 1; j >= 1; --j) {
          if (j > jnxt) continue;
          int64_t j1 = j, j2 = j;
          jnxt = j - 1;
          // Going upwards, j is the lower row of a 2-by-2 block; jnxt then steps past its upper
          // row too.
          if (j > 1 && T(j, j - 1) != 0.0) {
            j1 = j - 1;
            jnxt = j - 2;
          }
          if (j1 == j2) {
            nuo_lapack_dlaln2_kernel(0, 1, 1, smin, 1.0, tcol + (j - 1) + (j - 1) * ldt, ldt, 1.0, 1.0,
                                     w2 + j - 1, n, wr, 0.0, x, 2, &scale, &xnorm, &ierr);
            // Shrinks the solution first if subtracting x times column j could overflow. The
            // reduction goes into scale, so the other components follow.
            if (xnorm > 1.0 && w0[j - 1] > bignum * (1.0 / xnorm)) {
              x[0] *= 1.0 / xnorm;
              scale *= 1.0 / xnorm;
            }
            // Component ki is scaled along with the rest, so it may no longer be 1.
            if (scale != 1.0) nuo_lapack_dscal_kern(ki, scale, w2, 1);
            w2[j - 1] = x[0];
            nuo_lapack_daxpy_kern(j - 1, -x[0], tcol + (j - 1) * ldt, 1, w2, 1);
          } else {
            nuo_lapack_dlaln2_kernel(0, 2, 1, smin, 1.0, tcol + (j - 2) + (j - 2) * ldt, ldt, 1.0, 1.0,
                                     w2 + j - 2, n, wr, 0.0, x, 2, &scale, &xnorm, &ierr);
            if (xnorm > 1.0) {
              const double beta = std::fmax(w0[j - 2], w0[j - 1]);
              if (beta > bignum * (1.0 / xnorm)) {
                x[0] *= 1.0 / xnorm;
                x[1] *= 1.0 / xnorm;
                scale *= 1.0 / xnorm;
              }
            }
            if (scale != 1.0) nuo_lapack_dscal_kern(ki, scale, w2, 1);
            w2[j - 2] = x[0];
            w2[j - 1] = x[1];
            nuo_lapack_daxpy_kern(j - 2, -x[0], tcol + (j - 2) * ldt, 1, w2, 1);
            nuo_lapack_daxpy_kern(j - 2, -x[1], tcol + (j - 1) * ldt, 1, w2, 1);
          }
        }
        double *vk = vr + (ki - 1) * ldvr;
        // The old column ki is weighted by w2[ki-1], its possibly rescaled coefficient, and
        // combined with the columns to its left. For ki = 1 there is nothing to combine.
        if (ki > 1) nuo_lapack_dgemv_kern('N', n, ki - 1, 1.0, vr, ldvr, w2, 1, w2[ki - 1], vk, 1);
        // Normalises the vector so that its largest component has magnitude 1.
        const int64_t ii = nuo_lapack_idamax_kern(n, vk, 1);
        nuo_lapack_dscal_kern(n, 1.0 / std::fabs(vk[ii]), vk, 1);
      } else {
        // Starts the vector for wr + i*wi with a real component at ki-1 and an imaginary one at
        // ki, dividing by the larger off-diagonal entry. For the block (a 4; -1 a): wi = 2,
        // w1[ki-2] = 1 and w2[ki-1] = 2/4 = 0.5, since -2i * 1 + 4 * 0.5i = 0.
        if (std::fabs(T(ki - 1, ki)) >= std::fabs(T(ki, ki - 1))) {
          w1[ki - 2] = 1.0;
          w2[ki - 1] = wi / T(ki - 1, ki);
        } else {
          w1[ki - 2] = -wi / T(ki, ki - 1);
          w2[ki - 1] = 1.0;
        }
        // These zeros keep the real part free of Schur column ki and the imaginary part free of
        // column ki-1, so the two columns can be overwritten independently below.
        w1[ki - 1] = 0.0;
        w2[ki - 2] = 0.0;
        for (int64_t k = 1; k <= ki - 2; ++k) {
          w1[k - 1] = -w1[ki - 2] * T(k, ki - 1);
          w2[k - 1] = -w2[ki - 1] * T(k, ki);
        }
        int64_t jnxt = ki - 2;
        for (int64_t j = ki - 2; j >= 1; --j) {
          if (j > jnxt) continue;
          int64_t j1 = j, j2 = j;
          jnxt = j - 1;
          if (j > 1 && T(j, j - 1) != 0.0) {
            j1 = j - 1;
            jnxt = j - 2;
          }
          if (j1 == j2) {
            nuo_lapack_dlaln2_kernel(0, 1, 2, smin, 1.0, tcol + (j - 1) + (j - 1) * ldt, ldt, 1.0, 1.0,
                                     w1 + j - 1, n, wr, wi, x, 2, &scale, &xnorm, &ierr);
            // A single factor must cover both parts, or the complex vector would change direction.
            if (xnorm > 1.0 && w0[j - 1] > bignum * (1.0 / xnorm)) {
              x[0] *= 1.0 / xnorm;
              x[2] *= 1.0 / xnorm;
              scale *= 1.0 / xnorm;
            }
            if (scale != 1.0) {
              nuo_lapack_dscal_kern(ki, scale, w1, 1);
              nuo_lapack_dscal_kern(ki, scale, w2, 1);
            }
            w1[j - 1] = x[0];
            w2[j - 1] = x[2];
            nuo_lapack_daxpy_kern(j - 1, -x[0], tcol + (j - 1) * ldt, 1, w1, 1);
            nuo_lapack_daxpy_kern(j - 1, -x[2], tcol + (j - 1) * ldt, 1, w2, 1);
          } else {
            nuo_lapack_dlaln2_kernel(0, 2, 2, smin, 1.0, tcol + (j - 2) + (j - 2) * ldt, ldt, 1.0, 1.0,
                                     w1 + j - 2, n, wr, wi, x, 2, &scale, &xnorm, &ierr);
            if (xnorm > 1.0) {
              const double beta = std::fmax(w0[j - 2], w0[j - 1]);
              const double rec = 1.0 / xnorm;
              if (beta > bignum * rec) {
                for (int q = 0; q < 4; ++q) x[q] *= rec;
                scale *= rec;
              }
            }
            if (scale != 1.0) {
              nuo_lapack_dscal_kern(ki, scale, w1, 1);
              nuo_lapack_dscal_kern(ki, scale, w2, 1);
            }
            w1[j - 2] = x[0];
            w1[j - 1] = x[1];
            w2[j - 2] = x[2];
            w2[j - 1] = x[3];
            nuo_lapack_daxpy_kern(j - 2, -x[0], tcol + (j - 2) * ldt, 1, w1, 1);
            nuo_lapack_daxpy_kern(j - 2, -x[1], tcol + (j - 1) * ldt, 1, w1, 1);
            nuo_lapack_daxpy_kern(j - 2, -x[2], tcol + (j - 2) * ldt, 1, w2, 1);
            nuo_lapack_daxpy_kern(j - 2, -x[3], tcol + (j - 1) * ldt, 1, w2, 1);
          }
        }
        // The pair is stored as real part in column ki-1 and imaginary part in column ki, for the
        // eigenvalue with positive imaginary part.
        double *va = vr + (ki - 2) * ldvr, *vb = vr + (ki - 1) * ldvr;
        if (ki > 2) {
          nuo_lapack_dgemv_kern('N', n, ki - 2, 1.0, vr, ldvr, w1, 1, w1[ki - 2], va, 1);
          nuo_lapack_dgemv_kern('N', n, ki - 2, 1.0, vr, ldvr, w2, 1, w2[ki - 1], vb, 1);
        } else {
          nuo_lapack_dscal_kern(n, w1[ki - 2], va, 1);
          nuo_lapack_dscal_kern(n, w2[ki - 1], vb, 1);
        }
        double emax = 0.0;
        // Both columns share one factor, chosen so that the largest |re| + |im| becomes 1;
        // separate factors would destroy the eigenvector.
        for (int64_t k = 0; k < n; ++k) emax = std::fmax(emax, std::fabs(va[k]) + std::fabs(vb[k]));
        const double remax = 1.0 / emax;
        nuo_lapack_dscal_kern(n, remax, va, 1);
        nuo_lapack_dscal_kern(n, remax, vb, 1);
        ip = 1;
      }
      if (ip == -1) ip = 1;
    }
  }

  if (leftv) {
    int ip = 0;  // 1: ki is the second index of a pair (skip it).
    // Runs upwards, the mirror of the right-hand case: vector ki needs the Schur vectors in
    // columns ki..n of vl, which must not be overwritten yet.
    for (int64_t ki = 1; ki <= n; ++ki) {
      if (ip == 1) {
        ip = 0;
        continue;
      }
      if (ki < n && T(ki + 1, ki) != 0.0) ip = -1;
      const double wr = T(ki, ki);
      double wi = 0.0;
      if (ip != 0) wi = std::sqrt(std::fabs(T(ki, ki + 1))) * std::sqrt(std::fabs(T(ki + 1, ki)));
      const double smin = std::fmax(ulp * (std::fabs(wr) + std::fabs(wi)), smlnum);
      if (ip == 0) {
        w1[ki - 1] = 1.0;
        // The left vector solves the transposed system, so the right-hand side comes from row ki
        // and the substitution goes forwards.
        for (int64_t k = ki + 1; k <= n; ++k) w1[k - 1] = -T(ki, k);
        // vmax is the largest solved component so far and vcrit = bignum / vmax. If a column norm
        // exceeds vcrit, the dot product could overflow, so the vector is first divided by vmax.
        double vmax = 1.0, vcrit = bignum;
        int64_t jnxt = ki + 1;
        for (int64_t j = ki + 1; j <= n; ++j) {
          if (j < jnxt) continue;
          int64_t j1 = j, j2 = j;
          jnxt = j + 1;
          // Going forwards, j is the upper row of a 2-by-2 block, and the second row is skipped
          // through jnxt.
          if (j < n && T(j + 1, j) != 0.0) {
            j2 = j + 1;
            jnxt = j + 2;
          }
          if (j1 == j2) {
            if (w0[j - 1] > vcrit) {
              nuo_lapack_dscal_kern(n - ki + 1, 1.0 / vmax, w1 + ki - 1, 1);
              vmax = 1.0;
            }
            // Subtracts the contributions of components ki+1..j-1 only when row j is reached.
            // Component ki is left out because the right-hand side already contains it.
            w1[j - 1] -= nuo_lapack_ddot_kern(j - ki - 1, tcol + ki + (j - 1) * ldt, 1, w1 + ki, 1);
            nuo_lapack_dlaln2_kernel(0, 1, 1, smin, 1.0, tcol + (j - 1) + (j - 1) * ldt, ldt, 1.0, 1.0,
                                     w1 + j - 1, n, wr, 0.0, x, 2, &scale, &xnorm, &ierr);
            // Covers the solved components as well as the right-hand sides still waiting, from ki
            // to n.
            if (scale != 1.0) nuo_lapack_dscal_kern(n - ki + 1, scale, w1 + ki - 1, 1);
            w1[j - 1] = x[0];
            vmax = std::fmax(std::fabs(w1[j - 1]), vmax);
            vcrit = bignum / vmax;
          } else {
            if (std::fmax(w0[j - 1], w0[j]) > vcrit) {
              nuo_lapack_dscal_kern(n - ki + 1, 1.0 / vmax, w1 + ki - 1, 1);
              vmax = 1.0;
            }
            w1[j - 1] -= nuo_lapack_ddot_kern(j - ki - 1, tcol + ki + (j - 1) * ldt, 1, w1 + ki, 1);
            w1[j] -= nuo_lapack_ddot_kern(j - ki - 1, tcol + ki + j * ldt, 1, w1 + ki, 1);
            // The block is solved transposed here; ltrans matters for order 2 only, which is why
            // the 1-by-1 solves pass 0.
            nuo_lapack_dlaln2_kernel(1, 2, 1, smin, 1.0, tcol + (j - 1) + (j - 1) * ldt, ldt, 1.0, 1.0,
                                     w1 + j - 1, n, wr, 0.0, x, 2, &scale, &xnorm, &ierr);
            if (scale != 1.0) nuo_lapack_dscal_kern(n - ki + 1, scale, w1 + ki - 1, 1);
            w1[j - 1] = x[0];
            w1[j] = x[1];
            vmax = std::fmax(std::fabs(w1[j - 1]), std::fmax(std::fabs(w1[j]), vmax));
            vcrit = bignum / vmax;
          }
        }
        double *vk = vl + (ki - 1) * ldvl;
        if (ki < n) nuo_lapack_dgemv_kern('N', n, n - ki, 1.0, vl + ki * ldvl, ldvl, w1 + ki, 1, w1[ki - 1], vk, 1);
        const int64_t ii = nuo_lapack_idamax_kern(n, vk, 1);
        nuo_lapack_dscal_kern(n, 1.0 / std::fabs(vk[ii]), vk, 1);
      } else {
        // Starts the left vector u, where u^H T = (wr + i*wi) u^H. For the block (a 4; -1 a): wi =
        // 2, w1[ki-1] = 2/4 = 0.5 and w2[ki] = 1, so u = (0.5, i).
        if (std::fabs(T(ki, ki + 1)) >= std::fabs(T(ki + 1, ki))) {
          w1[ki - 1] = wi / T(ki, ki + 1);
          w2[ki] = 1.0;
        } else {
          w1[ki - 1] = 1.0;
          w2[ki] = -wi / T(ki + 1, ki);
        }
        w1[ki] = 0.0;
        w2[ki - 1] = 0.0;
        // The real component at ki contributes row ki of T to w1, the imaginary one at ki+1
        // contributes row ki+1 to w2.
        for (int64_t k = ki + 2; k <= n; ++k) {
          w1[k - 1] = -w1[ki - 1] * T(ki, k);
          w2[k - 1] = -w2[ki] * T(ki + 1, k);
        }
        double vmax = 1.0, vcrit = bignum;
        int64_t jnxt = ki + 2;
        for (int64_t j = ki + 2; j <= n; ++j) {
          if (j < jnxt) continue;
          int64_t j1 = j, j2 = j;
          jnxt = j + 1;
          if (j < n && T(j + 1, j) != 0.0) {
            j2 = j + 1;
            jnxt = j + 2;
          }
          // Number of components between the pair and j. It is zero for the first block, whose
          // right-hand side is already complete.
          const int64_t len = j - ki - 2;
          const double *wa = w1 + ki + 1, *wb = w2 + ki + 1;
          if (j1 == j2) {
            if (w0[j - 1] > vcrit) {
              const double rec = 1.0 / vmax;
              nuo_lapack_dscal_kern(n - ki + 1, rec, w1 + ki - 1, 1);
              nuo_lapack_dscal_kern(n - ki + 1, rec, w2 + ki - 1, 1);
              vmax = 1.0;
            }
            const double *tc = tcol + (ki + 1) + (j - 1) * ldt;
            w1[j - 1] -= nuo_lapack_ddot_kern(len, tc, 1, wa, 1);
            w2[j - 1] -= nuo_lapack_ddot_kern(len, tc, 1, wb, 1);
            // The imaginary shift is negated because u solves the transposed system with the
            // conjugate eigenvalue.
            nuo_lapack_dlaln2_kernel(0, 1, 2, smin, 1.0, tcol + (j - 1) + (j - 1) * ldt, ldt, 1.0, 1.0,
                                     w1 + j - 1, n, wr, -wi, x, 2, &scale, &xnorm, &ierr);
            if (scale != 1.0) {
              nuo_lapack_dscal_kern(n - ki + 1, scale, w1 + ki - 1, 1);
              nuo_lapack_dscal_kern(n - ki + 1, scale, w2 + ki - 1, 1);
            }
            w1[j - 1] = x[0];
            w2[j - 1] = x[2];
            vmax = std::fmax(std::fabs(w1[j - 1]), std::fmax(std::fabs(w2[j - 1]), vmax));
            vcrit = bignum / vmax;
          } else {
            if (std::fmax(w0[j - 1], w0[j]) > vcrit) {
              const double rec = 1.0 / vmax;
              nuo_lapack_dscal_kern(n - ki + 1, rec, w1 + ki - 1, 1);
              nuo_lapack_dscal_kern(n - ki + 1, rec, w2 + ki - 1, 1);
              vmax = 1.0;
            }
            const double *tc0 = tcol + (ki + 1) + (j - 1) * ldt, *tc1 = tcol + (ki + 1) + j * ldt;
            w1[j - 1] -= nuo_lapack_ddot_kern(len, tc0, 1, wa, 1);
            w2[j - 1] -= nuo_lapack_ddot_kern(len, tc0, 1, wb, 1);
            w1[j] -= nuo_lapack_ddot_kern(len, tc1, 1, wa, 1);
            w2[j] -= nuo_lapack_ddot_kern(len, tc1, 1, wb, 1);
            // Transposed and conjugated as before; the solver returns the real parts of both rows
            // in x[0], x[1] and the imaginary parts in x[2], x[3].
            nuo_lapack_dlaln2_kernel(1, 2, 2, smin, 1.0, tcol + (j - 1) + (j - 1) * ldt, ldt, 1.0, 1.0,
                                     w1 + j - 1, n, wr, -wi, x, 2, &scale, &xnorm, &ierr);
            if (scale != 1.0) {
              nuo_lapack_dscal_kern(n - ki + 1, scale, w1 + ki - 1, 1);
              nuo_lapack_dscal_kern(n - ki + 1, scale, w2 + ki - 1, 1);
            }
            w1[j - 1] = x[0];
            w2[j - 1] = x[2];
            w1[j] = x[1];
            w2[j] = x[3];
            vmax = std::fmax(std::fmax(std::fabs(x[0]), std::fabs(x[2])),
                             std::fmax(std::fmax(std::fabs(x[1]), std::fabs(x[3])), vmax));
            vcrit = bignum / vmax;
          }
        }
        double *va = vl + (ki - 1) * ldvl, *vb = vl + ki * ldvl;
        // If the pair occupies the last two rows, no columns remain to its right and the two Schur
        // vectors are only scaled.
        if (ki < n - 1) {
          nuo_lapack_dgemv_kern('N', n, n - ki - 1, 1.0, vl + (ki + 1) * ldvl, ldvl, w1 + ki + 1, 1, w1[ki - 1], va,
                                1);
          nuo_lapack_dgemv_kern('N', n, n - ki - 1, 1.0, vl + (ki + 1) * ldvl, ldvl, w2 + ki + 1, 1, w2[ki], vb, 1);
        } else {
          nuo_lapack_dscal_kern(n, w1[ki - 1], va, 1);
          nuo_lapack_dscal_kern(n, w2[ki], vb, 1);
        }
        double emax = 0.0;
        for (int64_t k = 0; k < n; ++k) emax = std::fmax(emax, std::fabs(va[k]) + std::fabs(vb[k]));
        const double remax = 1.0 / emax;
        nuo_lapack_dscal_kern(n, remax, va, 1);
        nuo_lapack_dscal_kern(n, remax, vb, 1);
        ip = 1;
      }
      if (ip == -1) ip = 1;
    }
  }
}

}  // extern "C"
