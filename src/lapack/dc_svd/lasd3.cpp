// ?lasd3: one merge step of the divide-and-conquer SVD of a bidiagonal matrix.
// Two solved subproblems (nl and nr rows, joined by row nl + 1) have been
// deflated to a secular equation of size k with poles dsigma and weights z.
//
// The story of a call:
//   1. Two chains of argument checks; a code of the second (sizes and leading
//      dimensions) replaces one of the first (nl, nr, sqre).
//   2. k = 1: the singular value is |z(1)|, the vectors are copies (u's first
//      column negated unless z(1) > 0).
//   3. The k roots come from ?lasd4 with z scaled to unit length; a root that
//      does not converge ends the call with its info.
//   4. The weights are recomputed from the roots (so that the vectors below
//      are orthogonal to working accuracy), the k by k left and right
//      singular vectors are formed column by column and gathered into q in
//      the column-type order of idxc.
//   5. The multiplies into u2 and vt2 skip the known zero blocks: type-1
//      columns (upper rows only), type-2 (lower rows only), type-3 (dense);
//      row nl + 1 of u is the first row of q. k = 2 takes single full products.
#include <cmath>

#include "blas/level1/level1.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "common/export.h"
#include "nuo/nuo_lapack.h"
#include "service/service.h"

namespace {

template <class T>
struct Ops;
template <>
struct Ops<double> {
  static constexpr const char *kName = "DLASD3";
  static void copy(int64_t n, const double *x, int64_t incx, double *y, int64_t incy) {
    nuo_l1_dcopy(n, x, incx, y, incy);
  }
  static double nrm2(int64_t n, const double *x) { return nuo_l1_dnrm2(n, x, 1); }
  static double lamc3(const double *a, const double *b) { return dlamc3(a, b); }
  static double sign(const double *a, const double *b) { return nuo_lapack_sign_d(a, b); }
  static void lascl(const nuo_int *k, const double *from, const double *to, double *z, nuo_int *info) {
    const nuo_int zero = 0, one = 1;
    dlascl("G", &zero, &zero, from, to, k, &one, z, k, info, 1);
  }
  static void lasd4(const nuo_int *k, const nuo_int *j, const double *d, const double *z, double *delta,
                    const double *rho, double *sigma, double *work, nuo_int *info) {
    dlasd4(k, j, d, z, delta, rho, sigma, work, info);
  }
  static void lacpy(const nuo_int *m, const nuo_int *n, const double *a, const nuo_int *lda, double *b,
                    const nuo_int *ldb) {
    dlacpy("F", m, n, a, lda, b, ldb, 1);
  }
  static void gemm(const nuo_int *m, const nuo_int *n, const nuo_int *k, const double *a, const nuo_int *lda,
                   const double *b, const nuo_int *ldb, const double *beta, double *c, const nuo_int *ldc) {
    const double one = 1.0;
    nuo_blas_dgemm_internal("N", "N", m, n, k, &one, a, lda, b, ldb, beta, c, ldc);
  }
};
template <>
struct Ops<float> {
  static constexpr const char *kName = "SLASD3";
  static void copy(int64_t n, const float *x, int64_t incx, float *y, int64_t incy) {
    nuo_l1_scopy(n, x, incx, y, incy);
  }
  static float nrm2(int64_t n, const float *x) { return nuo_l1_snrm2(n, x, 1); }
  static float lamc3(const float *a, const float *b) { return slamc3(a, b); }
  static float sign(const float *a, const float *b) { return nuo_lapack_sign_s(a, b); }
  static void lascl(const nuo_int *k, const float *from, const float *to, float *z, nuo_int *info) {
    const nuo_int zero = 0, one = 1;
    slascl("G", &zero, &zero, from, to, k, &one, z, k, info, 1);
  }
  static void lasd4(const nuo_int *k, const nuo_int *j, const float *d, const float *z, float *delta,
                    const float *rho, float *sigma, float *work, nuo_int *info) {
    slasd4(k, j, d, z, delta, rho, sigma, work, info);
  }
  static void lacpy(const nuo_int *m, const nuo_int *n, const float *a, const nuo_int *lda, float *b,
                    const nuo_int *ldb) {
    slacpy("F", m, n, a, lda, b, ldb, 1);
  }
  static void gemm(const nuo_int *m, const nuo_int *n, const nuo_int *k, const float *a, const nuo_int *lda,
                   const float *b, const nuo_int *ldb, const float *beta, float *c, const nuo_int *ldc) {
    const float one = 1.0f;
    nuo_blas_sgemm_internal("N", "N", m, n, k, &one, a, lda, b, ldb, beta, c, ldc);
  }
};

// The first bad argument as a positive position, 0 when all are valid.
int64_t check(nuo_int nl, nuo_int nr, nuo_int sqre, nuo_int k, nuo_int ldq, nuo_int ldu, nuo_int ldu2,
              nuo_int ldvt, nuo_int ldvt2) {
  int64_t bad = 0;
  if (nl < 1)
    bad = 1;
  else if (nr < 1)
    bad = 2;
  else if (sqre != 0 && sqre != 1)
    bad = 3;
  // The derived sizes n = nl + nr + 1 and m = n + sqre in a wider type, so
  // that no sum overflows; once every check passes both fit (n <= ldu,
  // m <= ldvt).
  const __int128 n = __int128(nl) + nr + 1, m = n + sqre;
  if (k < 1 || k > n)
    bad = 4;
  else if (ldq < k)
    bad = 7;
  else if (ldu < n)
    bad = 10;
  else if (ldu2 < n)
    bad = 12;
  else if (ldvt < m)
    bad = 14;
  else if (ldvt2 < m)
    bad = 16;
  return bad;
}

template <class T>
void lasd3(const nuo_int *pnl, const nuo_int *pnr, const nuo_int *psqre, const nuo_int *pk, T *d, T *q,
           const nuo_int *pldq, T *dsigma, T *u, const nuo_int *pldu, const T *u2, const nuo_int *pldu2, T *vt,
           const nuo_int *pldvt, T *vt2, const nuo_int *pldvt2, const nuo_int *idxc, const nuo_int *ctot, T *z,
           nuo_int *info) {
  using O = Ops<T>;
  const nuo_int nl = *pnl, nr = *pnr, sqre = *psqre, k = *pk;
  const nuo_int ldq = *pldq, ldu = *pldu, ldu2 = *pldu2, ldvt = *pldvt, ldvt2 = *pldvt2;
  const int64_t bad = check(nl, nr, sqre, k, ldq, ldu, ldu2, ldvt, ldvt2);
  *info = -bad;
  if (bad != 0) {
    nuo_serv_report_bad_argument(O::kName, bad);
    return;
  }
  const nuo_int n = nl + nr + 1, m = n + sqre, nlp1 = nl + 1, nlp2 = nl + 2;
  // Column-major element (i, j), 1-based.
  auto at = [](T *a, nuo_int ld, nuo_int i, nuo_int j) { return a + (i - 1) + (j - 1) * ld; };
  auto cat = [](const T *a, nuo_int ld, nuo_int i, nuo_int j) { return a + (i - 1) + (j - 1) * ld; };

  if (k == 1) {
    d[0] = std::fabs(z[0]);
    O::copy(m, vt2, ldvt2, vt, ldvt);
    if (z[0] > T(0)) {
      O::copy(n, u2, 1, u, 1);
    } else {
      for (nuo_int i = 0; i < n; ++i) u[i] = -u2[i];
    }
    return;
  }

  // Doubling and subtracting through the out-of-line sum leaves each pole as
  // it is unless the doubling overflows.
  for (nuo_int i = 0; i < k; ++i) dsigma[i] = O::lamc3(&dsigma[i], &dsigma[i]) - dsigma[i];

  // Column 1 of q keeps the weights as passed: their signs are used below.
  O::copy(k, z, 1, q, 1);
  T rho = O::nrm2(k, z);
  const T unit = T(1);
  O::lascl(&k, &rho, &unit, z, info);
  rho = rho * rho;

  for (nuo_int j = 1; j <= k; ++j) {
    O::lasd4(&k, &j, dsigma, z, at(u, ldu, 1, j), &rho, &d[j - 1], at(vt, ldvt, 1, j), info);
    if (*info != 0) return;
  }

  // Weights recomputed from the roots: column j of u holds dsigma - sigma_j,
  // column j of vt holds dsigma + sigma_j.
  for (nuo_int i = 1; i <= k; ++i) {
    T zi = *at(u, ldu, i, k) * *at(vt, ldvt, i, k);
    const T di = dsigma[i - 1];
    for (nuo_int j = 1; j < i; ++j)
      zi = zi * (*at(u, ldu, i, j) * *at(vt, ldvt, i, j) / (di - dsigma[j - 1]) / (di + dsigma[j - 1]));
    for (nuo_int j = i; j < k; ++j)
      zi = zi * (*at(u, ldu, i, j) * *at(vt, ldvt, i, j) / (di - dsigma[j]) / (di + dsigma[j]));
    const T mag = std::sqrt(std::fabs(zi));
    z[i - 1] = O::sign(&mag, at(q, ldq, i, 1));
  }

  // Left vectors of the secular problem into q, rows in column-type order.
  for (nuo_int i = 1; i <= k; ++i) {
    T *ui = at(u, ldu, 1, i), *vi = at(vt, ldvt, 1, i), *qi = at(q, ldq, 1, i);
    vi[0] = z[0] / ui[0] / vi[0];
    ui[0] = T(-1);
    for (nuo_int j = 1; j < k; ++j) {
      vi[j] = z[j] / ui[j] / vi[j];
      ui[j] = dsigma[j] * vi[j];
    }
    const T temp = O::nrm2(k, ui);
    qi[0] = ui[0] / temp;
    for (nuo_int j = 1; j < k; ++j) qi[j] = ui[idxc[j] - 1] / temp;
  }

  // Left singular vectors of the merged problem.
  const T zero = T(0), one = T(1);
  const nuo_int c1 = ctot[0], c2 = ctot[1], c3 = ctot[2];
  if (k == 2) {
    O::gemm(&n, &k, &k, u2, &ldu2, q, &ldq, &zero, u, &ldu);
  } else {
    const nuo_int kt3 = 2 + c1 + c2;
    if (c1 > 0) {
      O::gemm(&nl, &k, &c1, cat(u2, ldu2, 1, 2), &ldu2, at(q, ldq, 2, 1), &ldq, &zero, u, &ldu);
      if (c3 > 0)
        O::gemm(&nl, &k, &c3, cat(u2, ldu2, 1, kt3), &ldu2, at(q, ldq, kt3, 1), &ldq, &one, u, &ldu);
    } else if (c3 > 0) {
      O::gemm(&nl, &k, &c3, cat(u2, ldu2, 1, kt3), &ldu2, at(q, ldq, kt3, 1), &ldq, &zero, u, &ldu);
    } else {
      O::lacpy(&nl, &k, u2, &ldu2, u, &ldu);
    }
    O::copy(k, q, ldq, at(u, ldu, nlp1, 1), ldu);
    const nuo_int kt = 2 + c1, ct = c2 + c3;
    O::gemm(&nr, &k, &ct, cat(u2, ldu2, nlp2, kt), &ldu2, at(q, ldq, kt, 1), &ldq, &zero, at(u, ldu, nlp2, 1),
            &ldu);
  }

  // Right vectors of the secular problem into q, by rows.
  for (nuo_int i = 1; i <= k; ++i) {
    const T *vi = at(vt, ldvt, 1, i);
    const T temp = O::nrm2(k, vi);
    *at(q, ldq, i, 1) = vi[0] / temp;
    for (nuo_int j = 2; j <= k; ++j) *at(q, ldq, i, j) = vi[idxc[j - 1] - 1] / temp;
  }

  // Right singular vectors of the merged problem.
  if (k == 2) {
    O::gemm(&k, &m, &k, q, &ldq, vt2, &ldvt2, &zero, vt, &ldvt);
    return;
  }
  nuo_int kt = 1 + c1;
  O::gemm(&k, &nlp1, &kt, q, &ldq, vt2, &ldvt2, &zero, vt, &ldvt);
  kt = 2 + c1 + c2;
  if (kt <= ldvt2) O::gemm(&k, &nlp1, &c3, at(q, ldq, 1, kt), &ldq, at(vt2, ldvt2, kt, 1), &ldvt2, &one, vt, &ldvt);
  kt = c1 + 1;
  const nuo_int nrp1 = nr + sqre, inner = 1 + c2 + c3;
  if (kt > 1) {
    for (nuo_int i = 1; i <= k; ++i) *at(q, ldq, i, kt) = *at(q, ldq, i, 1);
    for (nuo_int i = nlp2; i <= m; ++i) *at(vt2, ldvt2, kt, i) = *at(vt2, ldvt2, 1, i);
  }
  O::gemm(&k, &nrp1, &inner, at(q, ldq, 1, kt), &ldq, at(vt2, ldvt2, kt, nlp2), &ldvt2, &zero, at(vt, ldvt, 1, nlp2),
          &ldvt);
  *info = 0;
}

}  // namespace

NUO_API void dlasd3(const nuo_int *nl, const nuo_int *nr, const nuo_int *sqre, const nuo_int *k, double *d, double *q,
                    const nuo_int *ldq, double *dsigma, double *u, const nuo_int *ldu, const double *u2,
                    const nuo_int *ldu2, double *vt, const nuo_int *ldvt, double *vt2, const nuo_int *ldvt2,
                    const nuo_int *idxc, const nuo_int *ctot, double *z, nuo_int *info) {
  lasd3(nl, nr, sqre, k, d, q, ldq, dsigma, u, ldu, u2, ldu2, vt, ldvt, vt2, ldvt2, idxc, ctot, z, info);
}
NUO_FORTRAN_ALIAS(dlasd3);
NUO_API void slasd3(const nuo_int *nl, const nuo_int *nr, const nuo_int *sqre, const nuo_int *k, float *d, float *q,
                    const nuo_int *ldq, float *dsigma, float *u, const nuo_int *ldu, const float *u2,
                    const nuo_int *ldu2, float *vt, const nuo_int *ldvt, float *vt2, const nuo_int *ldvt2,
                    const nuo_int *idxc, const nuo_int *ctot, float *z, nuo_int *info) {
  lasd3(nl, nr, sqre, k, d, q, ldq, dsigma, u, ldu, u2, ldu2, vt, ldvt, vt2, ldvt2, idxc, ctot, z, info);
}
NUO_FORTRAN_ALIAS(slasd3);
