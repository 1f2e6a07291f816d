// Kernels of the nonsymmetric eigenvalue driver dgeev: safe scaling and
// copies, balancing and its undoing, Hessenberg reduction and its orthogonal
// matrix, the double-shift QR iteration, the eigenvectors of the Schur form
// with their small solves and vector kernels, and the rotations of the
// eigenvector normalisation. Internal header: none of these checks an
// argument; scalars come by value, arrays are column-major.
#pragma once

#include <cmath>
#include <cstdint>

namespace nuo::lapack::geev {

// Machine constants of IEEE double precision, each derived once here.
// Safe minimum: the smallest normalised double.
inline constexpr double kSafeMin = 0x1p-1022;
// Relative machine epsilon (half an ulp of 1) and the precision (one ulp of 1).
inline constexpr double kEps = 0x1p-53;
inline constexpr double kUlp = 0x1p-52;
// Driver's safe range: sqrt(safe minimum)/precision = 2^-511/2^-52, and its reciprocal.
inline constexpr double kSmlnum = 0x1p-459;
inline constexpr double kBignum = 0x1p+459;
// General scaling: the safe minimum and its reciprocal.
inline constexpr double kSmlnumS = kSafeMin;
inline constexpr double kBignumS = 0x1p+1022;
// Balancing: SCLFAC 2, convergence factor 0.95, safe minimum/precision
// = 2^-970 and its reciprocal, both once more multiplied by SCLFAC.
inline constexpr double kBalFactor = 0.95;
inline constexpr double kSfmin1 = 0x1p-970;
inline constexpr double kSfmax1 = 0x1p+970;
inline constexpr double kSfmin2 = 0x1p-969;
inline constexpr double kSfmax2 = 0x1p+969;
// Reflector generation: safe minimum/epsilon = 2^-1022/2^-53, and its reciprocal.
inline constexpr double kSafminR = 0x1p-969;
inline constexpr double kRsafmn = 0x1p+969;
// Rotation generation: 2 to the truncated half of log2(safe minimum/epsilon)
// = -969/2 -> -484, and its reciprocal.
inline constexpr double kSafmn2 = 0x1p-484;
inline constexpr double kSafmx2 = 0x1p+484;
// QR iteration: exceptional-shift weights and the 2-by-2 standardisation's
// threshold 4*precision.
inline constexpr double kDat1 = 0.75;
inline constexpr double kDat2 = -0.4375;
inline constexpr double kMultplEps = 4.0 * kUlp;
// Small solves: twice the safe minimum and its reciprocal.
inline constexpr double kSmlnumLaln2 = 0x1p-1021;
inline constexpr double kBignumLaln2 = 0x1p+1021;

// Scaled Euclidean norm of n values at unit stride: |x(1)| for n = 1, else
// the scaled sum of squares over the nonzero entries (a NaN counts as nonzero).
inline double nrm2(int64_t n, const double *x, int64_t incx = 1) {
  if (n < 1) return 0.0;
  if (n == 1) return std::fabs(x[0]);
  double scale = 0.0, ssq = 1.0;
  for (int64_t k = 0; k < n; ++k) {
    const double v = x[k * incx];
    if (v != 0.0) {
      const double a = std::fabs(v);
      if (a > scale) {
        const double r = scale / a;
        ssq = 1.0 + ssq * (r * r);
        scale = a;
      } else {
        const double r = a / scale;
        ssq = ssq + r * r;
      }
    }
  }
  return scale * std::sqrt(ssq);
}

// sqrt(x^2 + y^2) without overflow; a NaN operand is passed through.
inline double hyp(double x, double y) {
  if (std::isnan(x)) return x;
  if (std::isnan(y)) return y;
  const double p = std::fabs(x), q = std::fabs(y);
  if (p == 0.0) return q;
  if (q == 0.0) return p;
  if (p >= q) {
    const double r = q / p;
    return p * std::sqrt(1.0 + r * r);
  }
  const double r = p / q;
  return q * std::sqrt(1.0 + r * r);
}

// Letter test: the first character with bit 5 cleared.
inline char upper(char c) { return static_cast<char>(c & ~0x20); }

}  // namespace nuo::lapack::geev

extern "C" {

// Vector kernels of the eigenvector computation (unit strides except dscal).
double nuo_lapack_ddot_kern(int64_t n, const double *x, int64_t incx, const double *y, int64_t incy);
void nuo_lapack_dscal_kern(int64_t n, double alpha, double *x, int64_t incx);
void nuo_lapack_daxpy_kern(int64_t n, double alpha, const double *x, int64_t incx, double *y, int64_t incy);
// y := beta*y + A*x (trans and alpha not read; m < 1 or n < 1 leaves y alone).
void nuo_lapack_dgemv_kern(char trans, int64_t m, int64_t n, double alpha, const double *a, int64_t lda,
                           const double *x, int64_t incx, double beta, double *y, int64_t incy);
// 0-based position of the first entry of largest magnitude; 0 for n <= 0.
int64_t nuo_lapack_idamax_kern(int64_t n, const double *x, int64_t incx);

// Rotation with cs*f + sn*g = r, -sn*f + cs*g = 0 (r not written), and its
// application to two contiguous vectors.
void nuo_lapack_dlartg_kern(double f, double g, double *cs, double *sn, double *r);
void nuo_lapack_drot_kern(int64_t n, double *x, int64_t incx, double *y, int64_t incy, double cs, double sn);

// A := (cto/cfrom)*A without overflow or underflow in the factor (full matrix).
void nuo_lapack_dlascl_kernel(char type, int64_t kl, int64_t ku, double cfrom, double cto, int64_t m, int64_t n,
                              double *a, int64_t lda, int64_t *info);
// Copies of the lower trapezoid and of the whole matrix (uplo not read).
void nuo_lapack_dlacpy_lower_kern(char uplo, int64_t m, int64_t n, const double *a, int64_t lda, double *b,
                                  int64_t ldb);
void nuo_lapack_dlacpy_full_kern(char uplo, int64_t m, int64_t n, const double *a, int64_t lda, double *b,
                                 int64_t ldb);

// Balancing (permute and scale) and its undoing on right / left eigenvectors.
void nuo_lapack_dgebal_kernel(char job, int64_t n, double *a, int64_t lda, int64_t *ilo, int64_t *ihi,
                              double *scale, int64_t *info);
void nuo_lapack_dgebak_right_kernel(char job, char side, int64_t n, int64_t ilo, int64_t ihi, const double *scale,
                                    int64_t m, double *v, int64_t ldv, int64_t *info);
void nuo_lapack_dgebak_left_kernel(char job, char side, int64_t n, int64_t ilo, int64_t ihi, const double *scale,
                                   int64_t m, double *v, int64_t ldv, int64_t *info);

// Unblocked Hessenberg reduction (work: ihi doubles) and the orthogonal matrix.
void nuo_lapack_dgehrd_kernel(int64_t n, int64_t ilo, int64_t ihi, double *a, int64_t lda, double *tau,
                              double *work, int64_t lwork, int64_t *info);
void nuo_lapack_dorghr_kernel(int64_t n, int64_t ilo, int64_t ihi, double *a, int64_t lda, const double *tau,
                              double *work, int64_t lwork, int64_t *info);

// Double-shift QR iteration to the real Schur form, and one bulge chase.
void nuo_lapack_dhseqr_kernel(char job, char compz, int64_t n, int64_t ilo, int64_t ihi, double *h, int64_t ldh,
                              double *wr, double *wi, double *z, int64_t ldz, double *work, int64_t lwork,
                              int64_t *info);
void nuo_lapack_dlahqr_sweep(int wantz, int64_t l, int64_t m, int64_t i, int64_t i1, int64_t i2, double *h,
                             int64_t ldh, int64_t iloz, int64_t ihiz, double *z, int64_t ldz, double *v);

// Scaled 1-by-1 / 2-by-2 solve (C**T if ltrans) X = scale*B, C = A - (wr + i*wi)I.
void nuo_lapack_dlaln2_kernel(int64_t ltrans, int64_t na, int64_t nw, double smin, double ca, const double *a,
                              int64_t lda, double d1, double d2, const double *b, int64_t ldb, double wr, double wi,
                              double *x, int64_t ldx, double *scale, double *xnorm, int64_t *info);
// Eigenvectors of a quasi-triangular T, back-transformed with VR / VL (work: 3n).
void nuo_lapack_dtrevc3_kernel(char side, char howmny, const int64_t *select, int64_t n, const double *t,
                               int64_t ldt, double *vl, int64_t ldvl, double *vr, int64_t ldvr, int64_t mm,
                               int64_t *m, double *work, int64_t lwork, int64_t *info);

}  // extern "C"
