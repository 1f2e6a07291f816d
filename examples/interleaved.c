/* Interleaved batches: five 3 x 3 symmetric positive definite systems (not a
   multiple of the two lanes of format 181) are packed, factorised by
   Cholesky, solved with two triangular solves and unpacked. */
#include <math.h>
#include <stdio.h>

#include <nuo/nuo.h>

void example_interleaved(void) {
  enum { N = 3, NM = 5 };
  const int32_t format = 181, layout = 102, lower = 122;
  const int64_t lanes = nuo_interleaved_lanes_d(format);
  const int64_t packs = (NM + lanes - 1) / lanes;
  double a[NM][N * N], b[NM][N], x[NM][N];
  double ap[3 * 2 * N * N], bp[3 * 2 * N]; /* 3 packs of 2 lanes */
  const double *ain[NM], *bin[NM];
  double *xout[NM];
  for (int t = 0; t < NM; ++t) {
    for (int j = 0; j < N; ++j)
      for (int i = 0; i < N; ++i) a[t][j * N + i] = i == j ? 4.0 + t : 1.0 / (1 + i + j);
    /* b = A * (1, 2, 3) */
    for (int i = 0; i < N; ++i) {
      b[t][i] = 0;
      for (int j = 0; j < N; ++j) b[t][i] += a[t][j * N + i] * (j + 1);
    }
    ain[t] = a[t];
    bin[t] = b[t];
    xout[t] = x[t];
  }
  nuo_interleaved_dgepack(layout, N, N, ain, N, ap, N, format, NM);
  nuo_interleaved_dgepack(layout, N, 1, bin, N, bp, N, format, NM);
  const nuo_int n = N, nm = NM;
  nuo_int info;
  nuo_interleaved_dpotrf(&layout, &lower, &n, ap, &n, &info, &format, &nm);
  /* L * y = b, then L^T * x = y */
  nuo_dtrsm_interleaved(layout, 141, lower, 111, 131, N, 1, 1.0, ap, N, bp, N, format, NM);
  nuo_dtrsm_interleaved(layout, 141, lower, 112, 131, N, 1, 1.0, ap, N, bp, N, format, NM);
  nuo_interleaved_dgeunpack(layout, N, 1, xout, N, bp, N, format, NM);
  double err = 0;
  for (int t = 0; t < NM; ++t)
    for (int i = 0; i < N; ++i) err = fmax(err, fabs(x[t][i] - (i + 1)));
  printf("interleaved: %d Cholesky solves in %lld packs of %lld, info %lld, max error %.1e\n", NM,
         (long long)packs, (long long)lanes, (long long)info, err);
}
