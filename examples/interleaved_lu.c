/* Interleaved batches: five 3 x 3 matrices in format 181 (three packs of two
   lanes, the last one partly filled) are factorised by LU without pivoting,
   inverted from the factors, and checked against A * inv(A) = I; a QR
   factorisation of the same batch gives the diagonal of R. */
#include <math.h>
#include <stdio.h>

#include <nuo/nuo.h>

void example_interleaved_lu(void) {
  enum { N = 3, NM = 5 };
  const int32_t format = 181, layout = 102;
  const int64_t lanes = nuo_interleaved_lanes_d(format);
  double a[NM][N * N], inv[NM][N * N];
  double ap[3 * 2 * N * N], qp[3 * 2 * N * N], tau[3 * 2 * N]; /* 3 packs of 2 lanes */
  const double *ain[NM];
  double *out[NM];
  for (int t = 0; t < NM; ++t) {
    for (int j = 0; j < N; ++j)
      for (int i = 0; i < N; ++i) a[t][j * N + i] = i == j ? 4.0 + t : 1.0 / (1 + i + 2 * j);
    ain[t] = a[t];
    out[t] = inv[t];
  }
  nuo_interleaved_dgepack(layout, N, N, ain, N, ap, N, format, NM);
  nuo_interleaved_dgepack(layout, N, N, ain, N, qp, N, format, NM);
  const nuo_int n = N, nm = NM;
  nuo_int info, lwork = -1, info_lu, info_inv;
  double query;
  nuo_interleaved_dgetri_nopiv(&layout, &n, ap, &n, &query, &lwork, &info, &format, &nm);
  lwork = (nuo_int)query; /* N * lanes */
  double work[2 * N];
  nuo_interleaved_dgetrf_nopiv(&layout, &n, &n, ap, &n, &info_lu, &format, &nm);
  nuo_interleaved_dgetri_nopiv(&layout, &n, ap, &n, work, &lwork, &info_inv, &format, &nm);
  nuo_interleaved_dgeunpack(layout, N, N, out, N, ap, N, format, NM);
  double err = 0;
  for (int t = 0; t < NM; ++t)
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        double s = 0;
        for (int k = 0; k < N; ++k) s += a[t][k * N + i] * inv[t][j * N + k];
        err = fmax(err, fabs(s - (i == j)));
      }
  nuo_int info_qr;
  nuo_interleaved_dgeqrf(&layout, &n, &n, qp, &n, tau, work, &lwork, &info_qr, &format, &nm);
  printf("interleaved LU: %d inverses in packs of %lld, info %lld %lld, max |A*inv(A) - I| %.1e;"
         " QR info %lld, R(0,0) of the first matrix %.4f\n",
         NM, (long long)lanes, (long long)info_lu, (long long)info_inv, err, (long long)info_qr, qp[0]);
}
