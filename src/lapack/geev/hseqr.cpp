// Real Schur form of an upper Hessenberg matrix by the double-shift QR
// iteration (exceptional shifts at the 10th and 20th iteration of every
// eigenvalue search), with the 2-by-2 standardisation of the deflated blocks
// inline, and the bulge chase of one double-shift step.
#include <atomic>
#include <cmath>

#include "lapack/geev/geev.h"
#include "service/test_hooks.h"

using namespace nuo::lapack::geev;

namespace {

// Process-wide override of the iteration limit. Zero, the initial value, keeps the limit derived
// from the block size. Relaxed ordering is enough because no other data is published through it.
std::atomic<int64_t> forced_itmax{0};

// Reflector of order nr (2 or 3) from v; returns t1 and leaves beta in v(1).
double small_reflector(int nr, double *v) {
  double alpha = v[0];
  double xnorm = nr == 2 ? std::fabs(v[1]) : hyp(v[1], v[2]);
  // With nothing to eliminate, the reflector is the identity: t1 = 0 and v is left alone, so the
  // updates that multiply by t1 change nothing.
  if (xnorm == 0.0) return 0.0;
  double beta = hyp(alpha, xnorm);
  // beta takes the sign opposite to alpha, so alpha - beta adds magnitudes and cannot cancel. For
  // v = (3, 4): beta = -5, t1 = 1.6 and the tail becomes 4/8 = 0.5; the reflector then maps (3, 4)
  // to (-5, 0).
  if (alpha >= 0.0) beta = -beta;
  int knt = 0;
  // A tiny beta is scaled up, at most 20 times, before the divisions. t1 and the tail of v are
  // ratios that do not depend on the scale, so only beta has to be scaled back afterwards, once
  // per pass counted in knt.
  if (std::fabs(beta) < kSafminR) {
    do {
      ++knt;
      for (int k = 1; k < nr; ++k) v[k] *= kRsafmn;
      beta *= kRsafmn;
      alpha *= kRsafmn;
    } while (std::fabs(beta) < kSafminR && knt < 20);
    xnorm = nr == 2 ? std::fabs(v[1]) : hyp(v[1], v[2]);
    beta = hyp(alpha, xnorm);
    if (alpha >= 0.0) beta = -beta;
  }
  const double t1 = (beta - alpha) / beta;
  const double rs = 1.0 / (alpha - beta);
  for (int k = 1; k < nr; ++k) v[k] *= rs;
  for (int j = 0; j < knt; ++j) beta *= kSafminR;
  v[0] = beta;
  return t1;
}

// (x, y) := (cs*x + sn*y, cs*y - sn*x) over n pairs at the given strides.
void rotate(int64_t n, double *x, int64_t incx, double *y, int64_t incy, double cs, double sn) {
  for (int64_t k = 0; k < n; ++k) {
    const double xv = x[k * incx], yv = y[k * incy];
    x[k * incx] = cs * xv + sn * yv;
    y[k * incy] = cs * yv - sn * xv;
  }
}

// |a| with the sign of b, a zero b (also -0) counting as positive.
double sign_of(double a, double b) { return b < 0.0 ? -std::fabs(a) : std::fabs(a); }

// Standardises the 2-by-2 block (a b; c d): returns the rotation (cs, sn)
// and the eigenvalues; a complex pair leaves a = d and b*c < 0.
void standardise(double &a, double &b, double &c, double &d, double &rt1r, double &rt1i, double &rt2r,
                 double &rt2i, double &cs, double &sn) {
  if (c == 0.0) {
    cs = 1.0;
    sn = 0.0;
  } else if (b == 0.0) {
    // A quarter turn makes a lower triangular block upper triangular by exchanging the diagonal:
    // (1 0; 2 3) becomes (3 -2; 0 1).
    cs = 0.0;
    sn = 1.0;
    const double temp = d;
    d = a;
    a = temp;
    b = -c;
    c = 0.0;
  } else if ((a - d) == 0.0 && (b < 0.0) != (c < 0.0)) {
    cs = 1.0;
    sn = 0.0;
  } else {
    double temp = a - d;
    double p = 0.5 * temp;
    const double bcmax = std::fmax(std::fabs(b), std::fabs(c));
    // bcmis carries the signs of both b and c, so bcmax * bcmis equals b*c. z below is then (p*p +
    // b*c) / scale, the scaled discriminant, whose sign separates real from complex eigenvalues.
    const double bcmis = std::fmin(std::fabs(b), std::fabs(c)) * sign_of(1.0, b) * sign_of(1.0, c);
    const double scale = std::fmax(std::fabs(p), bcmax);
    double z = (p / scale) * p + (bcmax / scale) * bcmis;
    if (z >= kMultplEps) {
      // Real eigenvalues. p and the root are added with equal signs to avoid cancellation. For (4
      // 2; 1 3): p = 0.5, scale = 2, z = 1.125, then z = 0.5 + 1.5 = 2, giving a = 5, d = 2 and b
      // = 1.
      z = p + sign_of(std::sqrt(scale) * std::sqrt(z), p);
      a = d + z;
      d = d - (bcmax / z) * bcmis;
      const double tau = hyp(c, z);
      cs = z / tau;
      sn = c / tau;
      b = b - c;
      c = 0.0;
    } else {
      // Complex or nearly equal real eigenvalues: this rotation makes the diagonal entries equal,
      // and averaging them afterwards removes the rounding difference.
      const double sigma = b + c;
      const double tau = hyp(sigma, temp);
      cs = std::sqrt(0.5 * (1.0 + std::fabs(sigma) / tau));
      sn = -(p / (tau * cs)) * sign_of(1.0, sigma);
      const double aa = a * cs + b * sn, bb = -a * sn + b * cs;
      const double cc = c * cs + d * sn, dd = -c * sn + d * cs;
      a = aa * cs + cc * sn;
      b = bb * cs + dd * sn;
      c = -aa * sn + cc * cs;
      d = -bb * sn + dd * cs;
      temp = 0.5 * (a + d);
      a = temp;
      d = temp;
      if (c != 0.0) {
        if (b != 0.0) {
          // Off-diagonal entries of equal sign mean the eigenvalues are real after all, temp +-
          // sqrt(b*c). A second rotation clears c and is merged into (cs, sn), so the caller
          // applies one rotation.
          if ((b < 0.0) == (c < 0.0)) {
            const double sab = std::sqrt(std::fabs(b)), sac = std::sqrt(std::fabs(c));
            p = sign_of(sab * sac, c);
            const double t = 1.0 / std::sqrt(std::fabs(b + c));
            a = temp + p;
            d = temp - p;
            b = b - c;
            c = 0.0;
            const double cs1 = sab * t, sn1 = sac * t;
            const double tmp = cs * cs1 - sn * sn1;
            sn = cs * sn1 + sn * cs1;
            cs = tmp;
          }
        } else {
          b = -c;
          c = 0.0;
          const double tmp = cs;
          cs = -sn;
          sn = tmp;
        }
      }
    }
  }
  rt1r = a;
  rt2r = d;
  if (c == 0.0) {
    rt1i = 0.0;
    rt2i = 0.0;
  } else {
    // The roots are taken separately because the product b*c could overflow or underflow. The
    // first eigenvalue gets the positive imaginary part.
    rt1i = std::sqrt(std::fabs(b)) * std::sqrt(std::fabs(c));
    rt2i = -rt1i;
  }
}

}  // namespace

extern "C" {

// Zero or a negative value restores the computed limit. The kernel loads the value once per call,
// so a call already iterating keeps its limit.
void nuo_test_geev_force_itmax(int64_t itmax) { forced_itmax.store(itmax, std::memory_order_relaxed); }

// One double-shift step on the active block l..i, starting at row m. On entry v holds the first
// column of the shifted product; it is then reused as scratch. The first reflector creates a bulge
// below the subdiagonal, and the following ones push it down and off the bottom. Indices are
// 1-based; i1 and i2 bound the rows and columns updated, and iloz..ihiz the rows of z.
void nuo_lapack_dlahqr_sweep(int wantz, int64_t l, int64_t m, int64_t i, int64_t i1, int64_t i2, double *h,
                             int64_t ldh, int64_t iloz, int64_t ihiz, double *z, int64_t ldz, double *v) {
  if (m >= i - 1) return;
  auto H = [&](int64_t r, int64_t c) -> double & { return h[(r - 1) + (c - 1) * ldh]; };
  auto Z = [&](int64_t r, int64_t c) -> double & { return z[(r - 1) + (c - 1) * ldz]; };
  for (int64_t k = m; k <= i - 1; ++k) {
    // Reflectors have order 3 except the last one, at k = i - 1, where just two rows remain.
    const int nr = static_cast<int>(i - k + 1 < 3 ? i - k + 1 : 3);
    if (k > m) {
      for (int q = 0; q < nr; ++q) v[q] = H(k + q, k - 1);
    }
    const double t1 = small_reflector(nr, v);
    if (k > m) {
      // The eliminated entries are stored as exact zeros rather than computed, so no rounding
      // residue stays below the subdiagonal. The last reflector has no third entry to clear.
      H(k, k - 1) = v[0];
      H(k + 1, k - 1) = 0.0;
      if (k < i - 1) H(k + 2, k - 1) = 0.0;
    } else if (m > l) {
      // When the step starts below l, H(m, m-1) is small but not zero. The reflector multiplies it
      // by 1 - t1; the fill-in below it is neglected, as the caller's test for m allows.
      H(k, k - 1) = H(k, k - 1) * (1.0 - t1);
    }
    const double w2 = v[1], t2 = t1 * w2;
    if (nr == 3) {
      const double w3 = v[2], t3 = t1 * w3;
      for (int64_t j = k; j <= i2; ++j) {
        const double s = H(k, j) + w2 * H(k + 1, j) + w3 * H(k + 2, j);
        H(k, j) -= s * t1;
        H(k + 1, j) -= s * t2;
        H(k + 2, j) -= s * t3;
      }
      // The right update stops at row k + 3, the lowest row in which these three columns can be
      // nonzero, or at i.
      const int64_t jend = k + 3 < i ? k + 3 : i;
      for (int64_t j = i1; j <= jend; ++j) {
        const double s = H(j, k) + w2 * H(j, k + 1) + w3 * H(j, k + 2);
        H(j, k) -= s * t1;
        H(j, k + 1) -= s * t2;
        H(j, k + 2) -= s * t3;
      }
      if (wantz) {
        for (int64_t j = iloz; j <= ihiz; ++j) {
          const double s = Z(j, k) + w2 * Z(j, k + 1) + w3 * Z(j, k + 2);
          Z(j, k) -= s * t1;
          Z(j, k + 1) -= s * t2;
          Z(j, k + 2) -= s * t3;
        }
      }
    } else {
      for (int64_t j = k; j <= i2; ++j) {
        const double s = H(k, j) + w2 * H(k + 1, j);
        H(k, j) -= s * t1;
        H(k + 1, j) -= s * t2;
      }
      for (int64_t j = i1; j <= i; ++j) {
        const double s = H(j, k) + w2 * H(j, k + 1);
        H(j, k) -= s * t1;
        H(j, k + 1) -= s * t2;
      }
      if (wantz) {
        for (int64_t j = iloz; j <= ihiz; ++j) {
          const double s = Z(j, k) + w2 * Z(j, k + 1);
          Z(j, k) -= s * t1;
          Z(j, k + 1) -= s * t2;
        }
      }
    }
  }
}

// Deflates eigenvalues from the bottom of ilo..ihi upwards. Each search looks for a negligible
// subdiagonal entry, and runs sweeps until a block of order 1 or 2 splits off at row i. H must be
// upper Hessenberg and is overwritten; z is updated in rows ilo..ihi if compz is 'V'.
void nuo_lapack_dhseqr_kernel(char job, char compz, int64_t n, int64_t ilo, int64_t ihi, double *h, int64_t ldh,
                              double *wr, double *wi, double *z, int64_t ldz, double *, int64_t, int64_t *info) {
  auto H = [&](int64_t r, int64_t c) -> double & { return h[(r - 1) + (c - 1) * ldh]; };
  const bool wantt = upper(job) == 'S';
  const bool wantz = upper(compz) == 'V';
  *info = 0;
  for (int64_t i = 1; i <= ilo - 1; ++i) {
    wr[i - 1] = H(i, i);
    wi[i - 1] = 0.0;
  }
  for (int64_t i = ihi + 1; i <= n; ++i) {
    wr[i - 1] = H(i, i);
    wi[i - 1] = 0.0;
  }
  if (ilo == ihi) {
    wr[ilo - 1] = H(ilo, ilo);
    wi[ilo - 1] = 0.0;
    return;
  }
  if (n == 0) return;
  // The sweep reads and fills the second and third subdiagonals, so stale values there must be
  // cleared first.
  for (int64_t j = ilo; j <= ihi - 3; ++j) {
    H(j + 2, j) = 0.0;
    H(j + 3, j) = 0.0;
  }
  if (ilo <= ihi - 2) H(ihi, ihi - 2) = 0.0;
  const int64_t nh = ihi - ilo + 1;
  const double smlnum = kSafeMin * (static_cast<double>(nh) / kUlp);
  // The limit applies to one search, not to the whole call: nh = 4 gives 300 and nh = 50 gives
  // 1500.
  int64_t itmax = 30 * (nh > 10 ? nh : 10);
  const int64_t forced = forced_itmax.load(std::memory_order_relaxed);
  if (forced > 0) itmax = forced;
  int64_t i1 = 0, i2 = 0;
  if (wantt) {
    i1 = 1;
    i2 = n;
  }
  int64_t i = ihi;
  double v[3];
  while (i >= ilo) {
    int64_t l = ilo;
    bool converged = false;
    for (int64_t its = 0; its <= itmax; ++its) {
      int64_t k;
      // If no entry is negligible the loop ends with k = l, so l stays put; within one search it
      // can only move down the matrix.
      for (k = i; k >= l + 1; --k) {
        if (std::fabs(H(k, k - 1)) <= smlnum) break;
        double tst = std::fabs(H(k - 1, k - 1)) + std::fabs(H(k, k));
        // A zero diagonal pair gives no scale to compare with, so the neighbouring subdiagonal
        // entries supply one.
        if (tst == 0.0) {
          if (k - 2 >= ilo) tst += std::fabs(H(k - 1, k - 2));
          if (k + 1 <= ihi) tst += std::fabs(H(k + 1, k));
        }
        if (std::fabs(H(k, k - 1)) <= kUlp * tst) {
          // The plain relative test alone could deflate too early, so the entry must also be small
          // against its mirror entry and the diagonal gap.
          const double ab = std::fmax(std::fabs(H(k, k - 1)), std::fabs(H(k - 1, k)));
          const double ba = std::fmin(std::fabs(H(k, k - 1)), std::fabs(H(k - 1, k)));
          const double aa = std::fmax(std::fabs(H(k, k)), std::fabs(H(k - 1, k - 1) - H(k, k)));
          const double bb = std::fmin(std::fabs(H(k, k)), std::fabs(H(k - 1, k - 1) - H(k, k)));
          const double s = aa + ab;
          if (ba * (ab / s) <= std::fmax(smlnum, kUlp * (bb * (aa / s)))) break;
        }
      }
      l = k;
      if (l > ilo) H(l, l - 1) = 0.0;
      // Past this point l <= i - 2, which the shifts and the start search rely on when they read
      // two rows away from l or i.
      if (l >= i - 1) {
        converged = true;
        break;
      }
      if (!wantt) {
        i1 = l;
        i2 = i;
      }
      double h11, h12, h21, h22;
      if (its == 10) {
        const double s = std::fabs(H(l + 1, l)) + std::fabs(H(l + 2, l + 1));
        h11 = kDat1 * s + H(l, l);
        h12 = kDat2 * s;
        h21 = s;
        h22 = h11;
      } else if (its == 20) {
        const double s = std::fabs(H(i, i - 1)) + std::fabs(H(i - 1, i - 2));
        h11 = kDat1 * s + H(i, i);
        h12 = kDat2 * s;
        h21 = s;
        h22 = h11;
      } else {
        h11 = H(i - 1, i - 1);
        h21 = H(i, i - 1);
        h12 = H(i - 1, i);
        h22 = H(i, i);
      }
      double rt1r, rt1i, rt2r, rt2i;
      const double s = std::fabs(h11) + std::fabs(h12) + std::fabs(h21) + std::fabs(h22);
      if (s == 0.0) {
        rt1r = rt1i = rt2r = rt2i = 0.0;
      } else {
        h11 /= s;
        h21 /= s;
        h12 /= s;
        h22 /= s;
        const double tr = (h11 + h22) / 2.0;
        // Determinant of the block after subtracting half its trace: nonnegative gives a conjugate
        // pair, negative two real roots. For (0 -1; 1 0), s = 2, det = 0.25 and the shifts are
        // +-1i.
        const double det = (h11 - tr) * (h22 - tr) - h12 * h21;
        const double rtdisc = std::sqrt(std::fabs(det));
        if (det >= 0.0) {
          rt1r = tr * s;
          rt2r = rt1r;
          rt1i = rtdisc * s;
          rt2i = -rt1i;
        } else {
          rt1r = tr + rtdisc;
          rt2r = tr - rtdisc;
          // Of two real roots, the one nearer h22 is used twice. For (4 2; 1 3) the roots are 5
          // and 2, so both shifts are 2.
          if (std::fabs(rt1r - h22) <= std::fabs(rt2r - h22)) {
            rt1r = rt1r * s;
            rt2r = rt1r;
          } else {
            rt2r = rt2r * s;
            rt1r = rt2r;
          }
          rt1i = rt2i = 0.0;
        }
      }
      int64_t m;
      // Searches upwards for a starting row where two consecutive subdiagonal entries are small
      // enough to begin there. v is a scaled first column of (H - rt1)(H - rt2); dividing by s2
      // early guards against overflow. Row l is accepted without reading H(l, l-1).
      for (m = i - 2; m >= l; --m) {
        double h21s = H(m + 1, m);
        double s2 = std::fabs(H(m, m) - rt2r) + std::fabs(rt2i) + std::fabs(h21s);
        h21s = H(m + 1, m) / s2;
        v[0] = h21s * H(m, m + 1) + (H(m, m) - rt1r) * ((H(m, m) - rt2r) / s2) - rt1i * (rt2i / s2);
        v[1] = h21s * (H(m, m) + H(m + 1, m + 1) - rt1r - rt2r);
        v[2] = h21s * H(m + 2, m + 1);
        s2 = std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]);
        v[0] /= s2;
        v[1] /= s2;
        v[2] /= s2;
        if (m == l) break;
        const double h00 = std::fabs(H(m, m - 1)) * (std::fabs(v[1]) + std::fabs(v[2]));
        const double h01 = kUlp * std::fabs(v[0]) *
                           (std::fabs(H(m - 1, m - 1)) + std::fabs(H(m, m)) + std::fabs(H(m + 1, m + 1)));
        if (h00 <= h01) break;
      }
      nuo_lapack_dlahqr_sweep(wantz, l, m, i, i1, i2, h, ldh, ilo, ihi, z, ldz, v);
    }
    // On failure info is the bottom row of the unfinished block: eigenvalues i+1..ihi are already
    // stored, while ilo..i are not.
    if (!converged) {
      *info = i;
      break;
    }
    if (l == i) {
      wr[i - 1] = H(i, i);
      wi[i - 1] = 0.0;
    } else if (l == i - 1) {
      double cs, sn;
      standardise(H(i - 1, i - 1), H(i - 1, i), H(i, i - 1), H(i, i), wr[i - 2], wi[i - 2], wr[i - 1], wi[i - 1],
                  cs, sn);
      if (wantt) {
        // standardise has already rewritten the block itself, so the rotation goes only to the
        // columns right of it and the rows above it.
        if (i2 > i) rotate(i2 - i, &H(i - 1, i + 1), ldh, &H(i, i + 1), ldh, cs, sn);
        rotate(i - i1 - 1, &H(i1, i - 1), 1, &H(i1, i), 1, cs, sn);
      }
      if (wantz) {
        rotate(nh, z + (ilo - 1) + (i - 2) * ldz, 1, z + (ilo - 1) + (i - 1) * ldz, 1, cs, sn);
      }
    }
    i = l - 1;
  }
  if ((wantt || *info != 0) && n > 2) {
    for (int64_t j = 1; j <= n - 2; ++j)
      for (int64_t r = j + 2; r <= n; ++r) H(r, j) = 0.0;
  }
}

}  // extern "C"
