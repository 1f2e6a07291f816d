// Small kernels of the eigenvalue driver: the vector kernels of the
// eigenvector computation (their summation orders fixed below), the rotation
// pair of the eigenvector normalisation, the safe general scaling and the
// matrix copies.
#include <cmath>
#include <cstring>

#include "lapack/aux/scale_copy.h"
#include "lapack/geev/geev.h"

using namespace nuo::lapack::geev;

extern "C" {

// Eight products per step into four two-lane partial sums (element i goes to
// lane i mod 2 of sum (i div 2) mod 4), combined (s0 + s1) + (s2 + s3), lanes
// added, then the tail in order.
double nuo_lapack_ddot_kern(int64_t n, const double *x, int64_t, const double *y, int64_t) {
  if (n <= 0) return 0.0;
  double s[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  const int64_t n8 = n & ~int64_t{7};
  for (int64_t i = 0; i < n8; i += 8) {
    for (int p = 0; p < 4; ++p) {
      s[p][0] += x[i + 2 * p] * y[i + 2 * p];
      s[p][1] += x[i + 2 * p + 1] * y[i + 2 * p + 1];
    }
  }
  const double l0 = (s[0][0] + s[1][0]) + (s[2][0] + s[3][0]);
  const double l1 = (s[0][1] + s[1][1]) + (s[2][1] + s[3][1]);
  double sum = l0 + l1;
  for (int64_t i = n8; i < n; ++i) sum += x[i] * y[i];
  return sum;
}

void nuo_lapack_dscal_kern(int64_t n, double alpha, double *x, int64_t incx) {
  if (n <= 0) return;
  if (incx == 0) {
    // x[0]*alpha^n with the power formed in two lanes of factors.
    double p0 = 1.0, p1 = 1.0;
    int64_t k = 0;
    for (; k + 2 <= n; k += 2) {
      p0 *= alpha;
      p1 *= alpha;
    }
    double p = p0 * p1;
    if (k < n) p *= alpha;
    x[0] *= p;
    return;
  }
  const int64_t step = incx < 0 ? -incx : incx;
  if (incx > 0) {
    for (int64_t k = 0; k < n; ++k) x[k * step] *= alpha;
  } else {
    for (int64_t k = n - 1; k >= 0; --k) x[k * step] *= alpha;
  }
}

void nuo_lapack_daxpy_kern(int64_t n, double alpha, const double *x, int64_t, double *y, int64_t) {
  for (int64_t i = 0; i < n; ++i) {
    const double p = alpha * x[i];
    y[i] = p + y[i];
  }
}

void nuo_lapack_dgemv_kern(char, int64_t m, int64_t n, double, const double *a, int64_t lda, const double *x,
                           int64_t, double beta, double *y, int64_t) {
  if (m < 1 || n < 1) return;
  if (beta != 1.0) {
    for (int64_t i = 0; i < m; ++i) y[i] = beta * y[i];
  }
  int64_t j = 0;
  for (; j + 2 <= n; j += 2) {
    const double *c0 = a + j * lda, *c1 = c0 + lda;
    const double x0 = x[j], x1 = x[j + 1];
    for (int64_t i = 0; i < m; ++i) y[i] = y[i] + c0[i] * x0 + c1[i] * x1;
  }
  if (j < n) {
    const double *c0 = a + j * lda;
    const double x0 = x[j];
    for (int64_t i = 0; i < m; ++i) y[i] = c0[i] * x0 + y[i];
  }
}

// Strict comparison keeps the earliest position of the largest magnitude; a
// NaN never replaces the running maximum.
int64_t nuo_lapack_idamax_kern(int64_t n, const double *x, int64_t) {
  if (n <= 0) return 0;
  double best = 0.0;
  int64_t pos = 0;
  for (int64_t i = 0; i < n; ++i) {
    const double a = std::fabs(x[i]);
    if (a > best) {
      best = a;
      pos = i;
    }
  }
  return pos;
}

// Rotation generation with rescaling into [SAFMN2, SAFMX2). An infinite input
// would never leave the rescaling loop: it is left after 20 passes.
void nuo_lapack_dlartg_kern(double f, double g, double *cs, double *sn, double *) {
  if (g == 0.0) {
    *cs = 1.0;
    *sn = 0.0;
    return;
  }
  if (f == 0.0) {
    *cs = 0.0;
    *sn = 1.0;
    return;
  }
  double f1 = f, g1 = g;
  // max with a NaN in the second place taking it, as the rescaling tests need.
  auto mx = [](double a, double b) { return a >= b ? a : b; };
  double scale = mx(std::fabs(f1), std::fabs(g1));
  if (scale >= kSafmx2) {
    int passes = 0;
    do {
      f1 *= kSafmn2;
      g1 *= kSafmn2;
      scale = mx(std::fabs(f1), std::fabs(g1));
    } while (scale >= kSafmx2 && ++passes < 20);
  } else if (scale <= kSafmn2) {
    int passes = 0;
    do {
      f1 *= kSafmx2;
      g1 *= kSafmx2;
      scale = mx(std::fabs(f1), std::fabs(g1));
    } while (scale <= kSafmn2 && ++passes < 20);
  }
  const double rr = std::sqrt(f1 * f1 + g1 * g1);
  double c = f1 / rr, s = g1 / rr;
  if (std::fabs(f) >= std::fabs(g) && c < 0.0) {
    c = -c;
    s = -s;
  }
  *cs = c;
  *sn = s;
}

void nuo_lapack_drot_kern(int64_t n, double *x, int64_t, double *y, int64_t, double cs, double sn) {
  for (int64_t k = 0; k < n; ++k) {
    const double xv = x[k], yv = y[k];
    x[k] = cs * xv + sn * yv;
    y[k] = cs * yv - sn * xv;
  }
}

void nuo_lapack_dlascl_kernel(char, int64_t, int64_t, double cfrom, double cto, int64_t m, int64_t n, double *a,
                              int64_t lda, int64_t *) {
  // The passes of the public dlascl (type G): the same safe steps of 2^-1022
  // and 2^1022 and the same final quotient, so the bits agree.
  nuo_lapack_aux::scale_safely(nuo_lapack_aux::Shape::general, 0, 0, cfrom, cto, m, n, a, lda);
}

// The copies of the public dlacpy (lower triangle, whole matrix).
void nuo_lapack_dlacpy_lower_kern(char, int64_t m, int64_t n, const double *a, int64_t lda, double *b,
                                  int64_t ldb) {
  nuo_lapack_aux::copy_part(nuo_lapack_aux::Part::lower, m, n, a, lda, b, ldb);
}

void nuo_lapack_dlacpy_full_kern(char, int64_t m, int64_t n, const double *a, int64_t lda, double *b,
                                 int64_t ldb) {
  if (m <= 0) return;
  nuo_lapack_aux::copy_part(nuo_lapack_aux::Part::full, m, n, a, lda, b, ldb);
}

}  // extern "C"
