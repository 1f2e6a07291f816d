// Double triangle packing for the solve bottoms and the four panel kernels.
//
// Packed triangle: the unknowns in solve order p_0, p_1, ... (forward: 0, 1,
// ...; backward: n-1, n-2, ...), padded to whole blocks of four. Block l is
// its update part (for each earlier position s, the four coefficients
// c(p_s, p_4l .. p_4l+3)) followed by its diagonal part (slot 0, c01, c02,
// c03, slot 1, c12, c13, slot 2, c23, slot 3). Every entry is stored as two
// equal doubles, ready as a two-lane vector. A diagonal slot holds the
// reciprocal 1/A(p, p) (u = 1), or 1.0 for a unit diagonal; every entry of a
// padding unknown holds +0. c(p, q) is the stored element in row and column
// p and q of the triangle.
//
// Panel kernels, register layout: the right kernels take four rows of B at a
// time (two vectors per unknown, rows contiguous in a column) and solve all
// n columns in solve order: each block's four accumulators start from B,
// receive every solved column's term in solve order (the update part), then
// the block is solved within (the diagonal part), each value multiplied by
// its slot. The left kernels take four columns of B at a time (two vectors
// per unknown, lanes are columns) and keep the solved rows of the group in
// the panel buffer, four doubles per row, so that the update parts read them
// contiguously. Every element thus gets b - sum of c*x in solve order, times
// the slot.
#include "blas/level3/trmm/trmm_simd.h"
#include "blas/level3/trsm/trsm.h"

namespace {

using nuo::trmm::Simd;
using nuo::trmm::v2d;
using S2 = Simd<double>;

// The four unknowns of one block from their accumulators; d points at the
// block's diagonal part. H vectors per unknown.
template <int H>
inline void solve_block(v2d acc[4][H], const double *d) {
  auto e = [d](int k) { return S2::load(d + 2 * k); };
#pragma GCC unroll 2
  for (int h = 0; h < H; ++h) {
    acc[0][h] = acc[0][h] * e(0);
    acc[1][h] = acc[1][h] - e(1) * acc[0][h];
    acc[2][h] = acc[2][h] - e(2) * acc[0][h];
    acc[3][h] = acc[3][h] - e(3) * acc[0][h];
    acc[1][h] = acc[1][h] * e(4);
    acc[2][h] = acc[2][h] - e(5) * acc[1][h];
    acc[3][h] = acc[3][h] - e(6) * acc[1][h];
    acc[2][h] = acc[2][h] * e(7);
    acc[3][h] = acc[3][h] - e(8) * acc[2][h];
    acc[3][h] = acc[3][h] * e(9);
  }
}

// Right side: rows [0, e) of X*op(A) = B; col(s) is the column of solve
// position s.
template <bool Fwd>
void panel_right(nuo_int e, nuo_int n, const double *tri, double *b, nuo_int ldb) {
  const nuo_int nb = (n + 3) / 4;
  auto col = [n](nuo_int s) { return Fwd ? s : n - 1 - s; };
  for (nuo_int r = 0; r + 4 <= e; r += 4) {
    const double *p = tri;
    for (nuo_int l = 0; l < nb; ++l) {
      const nuo_int real = n - 4 * l < 4 ? n - 4 * l : 4;
      v2d acc[4][2];
      for (int t = 0; t < 4; ++t) {
        if (t < real) {
          const double *bc = b + r + col(4 * l + t) * ldb;
          acc[t][0] = S2::load(bc);
          acc[t][1] = S2::load(bc + 2);
        } else {
          acc[t][0] = acc[t][1] = v2d{0.0, 0.0};
        }
      }
      for (nuo_int s = 0; s < 4 * l; ++s, p += 8) {
        const double *bs = b + r + col(s) * ldb;
        const v2d x0 = S2::load(bs), x1 = S2::load(bs + 2);
#pragma GCC unroll 4
        for (int t = 0; t < 4; ++t) {
          const v2d c = S2::load(p + 2 * t);
          acc[t][0] = acc[t][0] - c * x0;
          acc[t][1] = acc[t][1] - c * x1;
        }
      }
      solve_block<2>(acc, p);
      p += 20;
      for (int t = 0; t < real; ++t) {
        double *bc = b + r + col(4 * l + t) * ldb;
        S2::store(bc, acc[t][0]);
        S2::store(bc + 2, acc[t][1]);
      }
    }
  }
}

// Left side: rows of the order-em block (row(s) = base + s forward, base - s
// backward) against ncols columns, four at a time. The four rows of a block
// are contiguous in every column: they are loaded as two vectors per column
// and transposed in registers into one vector per row and column pair.
inline v2d lo(v2d a, v2d b) { return __builtin_shufflevector(a, b, 0, 2); }
inline v2d hi(v2d a, v2d b) { return __builtin_shufflevector(a, b, 1, 3); }

template <bool Fwd>
void panel_left(nuo_int em, nuo_int ncols, const double *tri, double *panel, double *b,
                nuo_int ldb) {
  const nuo_int nb = em / 4;
  for (nuo_int j = 0; j + 4 <= ncols; j += 4) {
    const double *p = tri;
    for (nuo_int l = 0; l < nb; ++l) {
      // Topmost of the block's four rows; unknown t is row top + t (forward)
      // or top + 3 - t (backward).
      double *top = (Fwd ? b + 4 * l : b - 4 * l - 3) + j * ldb;
      v2d acc[4][2];
      for (int h = 0; h < 2; ++h) {
        const double *c0 = top + 2 * h * ldb, *c1 = c0 + ldb;
        const v2d u0 = S2::load(c0), u1 = S2::load(c0 + 2);
        const v2d w0 = S2::load(c1), w1 = S2::load(c1 + 2);
        const v2d r[4] = {lo(u0, w0), hi(u0, w0), lo(u1, w1), hi(u1, w1)};
        for (int t = 0; t < 4; ++t) acc[t][h] = r[Fwd ? t : 3 - t];
      }
      for (nuo_int s = 0; s < 4 * l; ++s, p += 8) {
        const v2d x0 = S2::load(panel + 4 * s), x1 = S2::load(panel + 4 * s + 2);
#pragma GCC unroll 4
        for (int t = 0; t < 4; ++t) {
          const v2d c = S2::load(p + 2 * t);
          acc[t][0] = acc[t][0] - c * x0;
          acc[t][1] = acc[t][1] - c * x1;
        }
      }
      solve_block<2>(acc, p);
      p += 20;
      for (int t = 0; t < 4; ++t) {
        S2::store(panel + 4 * (4 * l + t), acc[t][0]);
        S2::store(panel + 4 * (4 * l + t) + 2, acc[t][1]);
      }
      for (int h = 0; h < 2; ++h) {
        v2d r[4];
        for (int t = 0; t < 4; ++t) r[Fwd ? t : 3 - t] = acc[t][h];
        double *c0 = top + 2 * h * ldb, *c1 = c0 + ldb;
        S2::store(c0, lo(r[0], r[1]));
        S2::store(c0 + 2, lo(r[2], r[3]));
        S2::store(c1, hi(r[0], r[1]));
        S2::store(c1 + 2, hi(r[2], r[3]));
      }
    }
  }
}

inline void put(double *&d, double v) {
  d[0] = v;
  d[1] = v;
  d += 2;
}

}  // namespace

extern "C" {

void nuo_blas_dtrsm_pack_tri(const char *side, const char *uplo, const char *transa,
                             const char *diag, const nuo_int *pn, const double *a,
                             const nuo_int *plda, double *buffer) {
  const nuo_int n = *pn, lda = *plda;
  if (n <= 0) return;
  const bool left = (*side == 'L' || *side == 'l');
  const bool upper = (*uplo == 'U' || *uplo == 'u');
  const bool notrans = (*transa == 'N' || *transa == 'n');
  const bool unit = (*diag == 'U' || *diag == 'u');
  const bool op_lower = (upper != notrans);
  const bool forward = (left == op_lower);
  const nuo_int nb = (n + 3) / 4;
  auto unknown = [&](nuo_int s) { return forward ? s : n - 1 - s; };
  // c(p_s, p_t) for solve positions s < t; +0 for padding.
  auto c = [&](nuo_int s, nuo_int t) -> double {
    if (s >= n || t >= n) return 0.0;
    const nuo_int p = unknown(s), q = unknown(t);
    const nuo_int lo = p < q ? p : q, hi = p < q ? q : p;
    return upper ? a[lo + hi * lda] : a[hi + lo * lda];
  };
  auto slot = [&](nuo_int s) -> double {
    if (s >= n) return 0.0;
    if (unit) return 1.0;
    const nuo_int p = unknown(s);
    return 1.0 / a[p + p * lda];
  };
  double *d = buffer;
  for (nuo_int l = 0; l < nb; ++l) {
    for (nuo_int s = 0; s < 4 * l; ++s)
      for (nuo_int t = 0; t < 4; ++t) put(d, c(s, 4 * l + t));
    for (nuo_int r = 0; r < 4; ++r) {
      put(d, slot(4 * l + r));
      for (nuo_int t = r + 1; t < 4; ++t) put(d, c(4 * l + r, 4 * l + t));
    }
  }
}

void nuo_blas_dtrsm_panel_right_fwd(const nuo_int *e, const nuo_int *n, const double *tri,
                                    double *, const nuo_int *, double *b, const nuo_int *ldb,
                                    const nuo_int *) {
  panel_right<true>(*e, *n, tri, b, *ldb);
}

void nuo_blas_dtrsm_panel_right_bwd(const nuo_int *e, const nuo_int *n, const double *tri,
                                    double *, const nuo_int *, double *b, const nuo_int *ldb,
                                    const nuo_int *) {
  // b points at B(e-2, n-1).
  double *b0 = b - (*e - 2) - (*n - 1) * *ldb;
  panel_right<false>(*e, *n, tri, b0, *ldb);
}

void nuo_blas_dtrsm_panel_left_fwd(const nuo_int *em, const nuo_int *en, const double *tri,
                                   double *panel, const nuo_int *, double *b, const nuo_int *ldb,
                                   const nuo_int *) {
  panel_left<true>(*em, *en, tri, panel, b, *ldb);
}

void nuo_blas_dtrsm_panel_left_bwd(const nuo_int *em, const nuo_int *en, const double *tri,
                                   double *panel, const nuo_int *, double *b, const nuo_int *ldb,
                                   const nuo_int *) {
  panel_left<false>(*em, *en, tri, panel, b, *ldb);
}

}  // extern "C"
