// Double left bottom of the triangular multiply, the panel-packed triangle
// copy and its two block kernels.
//
// The bottom takes one diagonal block (at most 64 rows) and one strip of B
// (at most 1000 columns), alpha already applied. The part of order mq, the
// largest multiple of four, is copied into the frame's packed-A area (level
// record tri_buffer) as an upper triangle S and multiplied into the first nq
// columns (a multiple of four) by a block kernel; the mr < 4 remaining rows
// join through one small general multiply and one unbuffered multiply, and
// the nr < 4 remaining columns take one unbuffered multiply over all rows.
//
// Packed layout for order s = 4k: panel t (rows 4t..4t+3 of S) is the 4x4
// diagonal triangle column by column with each column padded to an even count
// by +0 (12 doubles: S00, 0, S01, S11, S02, S12, S22, 0, S03, S13, S23, S33),
// followed by the four-double pieces S(4t..4t+3, c) for c = 4t+4 .. s-1;
// 8k^2 + 4k doubles in all. For upper-transposed and lower-untransposed
// blocks S is op(A) with rows and columns reversed, and the reverse kernel
// walks B's rows upward from the block's last row.
//
// Block kernels, register layout: per panel and group of four columns of B,
// eight two-lane accumulators (rows 4t..4t+1 and 4t+2..4t+3 of each column).
// Each new element is S(r, r)*b(r) + S(r, r+1)*b(r+1) + ... in increasing
// column c of S: the diagonal triangle's terms in scalar arithmetic (the +0
// fillers never multiply anything), then for every c beyond it one two-vector
// load of S times the broadcast old b(c) of each column. Panels go top down
// (in the operand's row order), so every row read is still old.
#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/trmm/trmm.h"
#include "blas/level3/trmm/trmm_simd.h"

namespace {

using nuo::trmm::Simd;
using nuo::trmm::v2d;

// Operand row r of column j: fwd at b[r + j*ldb], rev at b[-r + j*ldb].
template <int Dir>
inline double &row(double *b, nuo_int r, nuo_int j, nuo_int ldb) {
  return b[Dir * r + j * ldb];
}

template <int Dir>
void packed_kernel(nuo_int s, nuo_int n, const double *sp, double *b, nuo_int ldb) {
  using S = Simd<double>;
  const nuo_int panels = s / 4;
  const double *p = sp;
  for (nuo_int t = 0; t < panels; ++t) {
    const nuo_int r0 = 4 * t;
    const nuo_int off = s - r0 - 4;  // columns right of the diagonal triangle
    nuo_int j = 0;
    for (; j + 4 <= n; j += 4) {
      v2d lo[4], hi[4];
#pragma GCC unroll 4
      for (int q = 0; q < 4; ++q) {
        const double b0 = row<Dir>(b, r0, j + q, ldb), b1 = row<Dir>(b, r0 + 1, j + q, ldb);
        const double b2 = row<Dir>(b, r0 + 2, j + q, ldb), b3 = row<Dir>(b, r0 + 3, j + q, ldb);
        const double x0 = ((p[0] * b0 + p[2] * b1) + p[4] * b2) + p[8] * b3;
        const double x1 = (p[3] * b1 + p[5] * b2) + p[9] * b3;
        const double x2 = p[6] * b2 + p[10] * b3;
        const double x3 = p[11] * b3;
        lo[q] = v2d{x0, x1};
        hi[q] = v2d{x2, x3};
      }
      const double *pc = p + 12;
      const double *bc0 = &row<Dir>(b, r0 + 4, j, ldb);
      for (nuo_int c = 0; c < off; ++c, pc += 4) {
        const v2d s01 = S::load(pc), s23 = S::load(pc + 2);
        const double *bc = bc0 + Dir * c;
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q) {
          const v2d bb = S::splat(bc[q * ldb]);
          lo[q] = lo[q] + s01 * bb;
          hi[q] = hi[q] + s23 * bb;
        }
      }
#pragma GCC unroll 4
      for (int q = 0; q < 4; ++q) {
        row<Dir>(b, r0, j + q, ldb) = lo[q][0];
        row<Dir>(b, r0 + 1, j + q, ldb) = lo[q][1];
        row<Dir>(b, r0 + 2, j + q, ldb) = hi[q][0];
        row<Dir>(b, r0 + 3, j + q, ldb) = hi[q][1];
      }
    }
    // Columns beyond a multiple of four (the bottom never passes them).
    for (; j < n; ++j) {
      const double b0 = row<Dir>(b, r0, j, ldb), b1 = row<Dir>(b, r0 + 1, j, ldb);
      const double b2 = row<Dir>(b, r0 + 2, j, ldb), b3 = row<Dir>(b, r0 + 3, j, ldb);
      double x0 = ((p[0] * b0 + p[2] * b1) + p[4] * b2) + p[8] * b3;
      double x1 = (p[3] * b1 + p[5] * b2) + p[9] * b3;
      double x2 = p[6] * b2 + p[10] * b3;
      double x3 = p[11] * b3;
      const double *pc = p + 12;
      for (nuo_int c = 0; c < off; ++c, pc += 4) {
        const double bb = row<Dir>(b, r0 + 4 + c, j, ldb);
        x0 = x0 + pc[0] * bb;
        x1 = x1 + pc[1] * bb;
        x2 = x2 + pc[2] * bb;
        x3 = x3 + pc[3] * bb;
      }
      row<Dir>(b, r0, j, ldb) = x0;
      row<Dir>(b, r0 + 1, j, ldb) = x1;
      row<Dir>(b, r0 + 2, j, ldb) = x2;
      row<Dir>(b, r0 + 3, j, ldb) = x3;
    }
    p += 12 + 4 * off;
  }
}

}  // namespace

extern "C" {

void nuo_blas_dtrmm_copy(const char *uplo, const char *transa, const char *diag,
                         const nuo_int *ps, const double *a, const nuo_int *plda, double *dest) {
  const bool lower = (*uplo == 'L' || *uplo == 'l');
  const bool notrans = (*transa == 'N' || *transa == 'n');
  const bool unit = (*diag == 'U' || *diag == 'u');
  const nuo_int s = *ps, lda = *plda;
  // S(i, j), i <= j, for the four forms.
  auto S = [&](nuo_int i, nuo_int j) -> double {
    if (i == j && unit) return 1.0;
    if (!lower && notrans) return a[i + j * lda];
    if (lower && !notrans) return a[j + i * lda];
    if (!lower) return a[(s - 1 - j) + (s - 1 - i) * lda];
    return a[(s - 1 - i) + (s - 1 - j) * lda];
  };
  double *d = dest;
  for (nuo_int t = 0; t < s / 4; ++t) {
    const nuo_int r = 4 * t;
    d[0] = S(r, r);
    d[1] = 0.0;
    d[2] = S(r, r + 1);
    d[3] = S(r + 1, r + 1);
    d[4] = S(r, r + 2);
    d[5] = S(r + 1, r + 2);
    d[6] = S(r + 2, r + 2);
    d[7] = 0.0;
    for (int q = 0; q < 4; ++q) d[8 + q] = S(r + q, r + 3);
    d += 12;
    for (nuo_int c = r + 4; c < s; ++c, d += 4)
      for (int q = 0; q < 4; ++q) d[q] = S(r + q, c);
  }
}

void nuo_blas_dtrmm_packed_kernel_fwd(const nuo_int *m, const nuo_int *n, const double *s,
                                      double *, double *b, const nuo_int *ldb, const nuo_int *) {
  packed_kernel<1>(*m, *n, s, b, *ldb);
}

void nuo_blas_dtrmm_packed_kernel_rev(const nuo_int *m, const nuo_int *n, const double *s,
                                      double *, double *b, const nuo_int *ldb, const nuo_int *) {
  packed_kernel<-1>(*m, *n, s, b, *ldb);
}

void nuo_blas_dtrmm_bottom_left(const uint8_t *upper, const uint8_t *notrans, const uint8_t *,
                                const char *diag, const nuo_int *pm, const nuo_int *pn,
                                const double *alpha, const double *a, const nuo_int *plda,
                                double *b, const nuo_int *pldb, nuo_int level, const nuo_int *,
                                const nuo_blas_tri_level *table) {
  const nuo_int m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  double *buffer = static_cast<double *>(table[level].tri_buffer);
  double *work = static_cast<double *>(table[level].kernel_work);
  const nuo_int unit = (*diag == 'N' || *diag == 'n') ? 0 : 1;
  const double one = 1.0;
  nuo_int mq = m / 4 * 4, mr = m - mq, nq = n / 4 * 4, nr = n - nq;
  const bool up = *upper != 0, nt = *notrans != 0;
  const char *ul = up ? "U" : "L";
  const char *ta = nt ? "N" : "T";
  if (mq == 0) {
    nuo_blas_dtrmm_nobuf("L", ul, ta, diag, pm, pn, alpha, a, plda, b, pldb);
    return;
  }
  auto A = [&](nuo_int i, nuo_int j) { return a + i + j * lda; };
  auto B = [&](nuo_int i, nuo_int j) { return b + i + j * ldb; };
  // Forward (leading mq rows buffered) for upper-untransposed and
  // lower-transposed blocks, reverse (trailing mq rows) otherwise.
  const bool fwd = (up == nt);
  const nuo_int a0 = fwd ? 0 : mr;
  nuo_blas_dtrmm_copy(ul, ta, diag, &mq, A(a0, a0), plda, buffer);
  if (fwd)
    nuo_blas_dtrmm_packed_kernel_fwd(&mq, &nq, buffer, work, B(0, 0), pldb, &unit);
  else
    nuo_blas_dtrmm_packed_kernel_rev(&mq, &nq, buffer, work, B(m - 1, 0), pldb, &unit);
  if (mr > 0) {
    if (up && nt) {
      nuo_blas_dgemm_small("N", "N", &mq, &nq, &mr, &one, A(0, mq), plda, B(mq, 0), pldb, &one, B(0, 0), pldb);
      nuo_blas_dtrmm_nobuf("L", "U", "N", diag, &mr, &nq, alpha, A(mq, mq), plda, B(mq, 0), pldb);
    } else if (up) {
      nuo_blas_dgemm_small("T", "N", &mq, &nq, &mr, &one, A(0, mr), plda, B(0, 0), pldb, &one, B(mr, 0), pldb);
      nuo_blas_dtrmm_nobuf("L", "U", "T", diag, &mr, &nq, alpha, A(0, 0), plda, B(0, 0), pldb);
    } else if (nt) {
      nuo_blas_dgemm_small("N", "N", &mq, &nq, &mr, &one, A(mr, 0), plda, B(0, 0), pldb, &one, B(mr, 0), pldb);
      nuo_blas_dtrmm_nobuf("L", "L", "N", diag, &mr, &nq, alpha, A(0, 0), plda, B(0, 0), pldb);
    } else {
      nuo_blas_dgemm_small("T", "N", &mq, &nq, &mr, &one, A(mq, 0), plda, B(mq, 0), pldb, &one, B(0, 0), pldb);
      nuo_blas_dtrmm_nobuf("L", "L", "T", diag, &mr, &nq, alpha, A(mq, mq), plda, B(mq, 0), pldb);
    }
  }
  if (nr > 0) nuo_blas_dtrmm_nobuf("L", ul, ta, diag, pm, &nr, alpha, a, plda, B(0, nq), pldb);
}

}  // extern "C"
