// Skyline kernels on a lower triangle stored by row segments (first stored
// column ... diagonal): products with a dense block and a triangular solve,
// built on the level-1 dot product and update.
#include "blas/level1/level1.h"
#include "common/export.h"
#include "nuo/nuo_sparse_csr_ops.h"
#include "sparse/common/sparse_common.h"

using nuo::sparse::cf;

namespace {

// Kernels for complex lower-triangular matrices held as one contiguous run per row, ending at the
// diagonal. Each routine walks the rows through a segments view, which turns the pointer array
// into a value address and a length. A dot product gathers a row's contribution, while a scaled
// update scatters the same values as a column of the transpose. The products add into c and never
// scale it, so any scaling of c has to happen beforehand; the solve overwrites x in place.
inline cf from(nuo_complex8 z) { return {z.real, z.imag}; }
inline nuo_complex8 to(cf z) { return {z.re, z.im}; }

// Segment of row i (counted from 1): its values and its length L(i); the
// segment covers columns i - L(i) + 1 ... i.
struct segments {
  const nuo_complex8 *val;
  const int64_t *ptr;
  int64_t base;
  // Subtracting the first pointer lets pointer arrays of either index base work. With ptr = {1, 2,
  // 4}, row 2 starts at offset 1 and has length 2, covering columns 1 and 2. This reads p[0], so
  // callers test for an empty order first.
  segments(const nuo_complex8 *v, const int64_t *p) : val(v), ptr(p), base(p[0]) {}
  const nuo_complex8 *at(int64_t i) const { return val + (ptr[i - 1] - base); }
  int64_t len(int64_t i) const { return ptr[i] - ptr[i - 1]; }
};

// True when both flags are zero or both are nonzero; only zero versus nonzero matters. True
// selects the stored triangle, false its transpose.
inline bool row_mode(const nuo_int *orient_a, const nuo_int *orient_b) {
  return (*orient_a != 0) == (*orient_b != 0);
}

}  // namespace

NUO_API void nuo_sparse_csky_mm_tri(const nuo_int *orient_a, const void *, const nuo_int *m, const nuo_int *ncols,
                                    const nuo_int *orient_b, const nuo_int *diag, const nuo_complex8 *alpha,
                                    const nuo_complex8 *sky_val, const nuo_int *sky_ptr, const nuo_complex8 *b,
                                    const nuo_int *ldb, nuo_complex8 *c, const nuo_int *ldc) {
  const int64_t rows = *m, nc = *ncols, lb = *ldb, lc = *ldc;
  if (rows < 1 || nc < 1) return;
  const segments sk(sky_val, sky_ptr);
  const cf al = from(*alpha);
  const bool rm = row_mode(orient_a, orient_b);
  // The diagonal is the last value of a segment, so shortening the length by one leaves it out.
  const int64_t drop = *diag != 0 ? 0 : 1;
  for (int64_t i = 1; i <= rows; ++i) {
    // Row 5 with L = 3 gives f = 3, so columns 3 to 5 are covered; with drop = 1 only columns 3
    // and 4 are used.
    const int64_t L = sk.len(i), f = i - L + 1, len = L - drop;
    const nuo_complex8 *seg = sk.at(i);
    for (int64_t j = 0; j < nc; ++j) {
      if (rm) {
        const cf d = from(nuo_l1_cdotu(len, b + (f - 1) + j * lb, 1, seg, 1));
        nuo_complex8 &cij = c[(i - 1) + j * lc];
        cij = to(from(cij) + al * d);
      } else {
        // Row i of the triangle is column i of the transpose, so b(i, j) scales the whole segment
        // into rows f onward of c.
        const cf s = al * from(b[(i - 1) + j * lb]);
        nuo_l1_caxpy(len, to(s), seg, 1, c + (f - 1) + j * lc, 1);
      }
    }
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_csky_mm_tri);

NUO_API void nuo_sparse_csky_mm_antisym(const nuo_int *orient_a, const void *, const nuo_int *m,
                                        const nuo_int *ncols, const nuo_int *orient_b, const nuo_complex8 *alpha,
                                        const nuo_complex8 *sky_val, const nuo_int *sky_ptr, const nuo_complex8 *b,
                                        const nuo_int *ldb, nuo_complex8 *c, const nuo_int *ldc) {
  const int64_t rows = *m, nc = *ncols, lb = *ldb, lc = *ldc;
  if (rows < 1 || nc < 1) return;
  const segments sk(sky_val, sky_ptr);
  // Column mode applies the transpose: the same sweep with -alpha.
  const cf a = row_mode(orient_a, orient_b) ? from(*alpha) : nuo::sparse::sneg(from(*alpha));
  // Each stored value v at (i, q) acts as +v there and as -v at (q, i), so the scatter takes the
  // opposite sign to the dot product.
  const cf na = nuo::sparse::sneg(a);
  for (int64_t i = 1; i <= rows; ++i) {
    const int64_t L = sk.len(i), f = i - L + 1, off = L - 1;
    // The diagonal never contributes, so a row holding nothing else has no work.
    if (off < 1) continue;
    const nuo_complex8 *seg = sk.at(i);
    for (int64_t j = 0; j < nc; ++j) {
      const cf d = from(nuo_l1_cdotu(off, b + (f - 1) + j * lb, 1, seg, 1));
      nuo_complex8 &cij = c[(i - 1) + j * lc];
      cij = to(from(cij) + a * d);
      nuo_l1_caxpy(off, to(na * from(b[(i - 1) + j * lb])), seg, 1, c + (f - 1) + j * lc, 1);
    }
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_csky_mm_antisym);

NUO_API void nuo_sparse_csky_mm_sym(const void *, const nuo_int *m, const nuo_int *ncols, const nuo_int *diag,
                                    const nuo_complex8 *alpha, const nuo_complex8 *sky_val, const nuo_int *sky_ptr,
                                    const nuo_complex8 *b, const nuo_int *ldb, nuo_complex8 *c,
                                    const nuo_int *ldc) {
  const int64_t rows = *m, nc = *ncols, lb = *ldb, lc = *ldc;
  if (rows < 1 || nc < 1) return;
  const segments sk(sky_val, sky_ptr);
  const cf al = from(*alpha);
  const int64_t drop = *diag != 0 ? 0 : 1;
  for (int64_t i = 1; i <= rows; ++i) {
    const int64_t L = sk.len(i), f = i - L + 1;
    const nuo_complex8 *seg = sk.at(i);
    for (int64_t j = 0; j < nc; ++j) {
      const cf d = from(nuo_l1_cdotu(L - drop, b + (f - 1) + j * lb, 1, seg, 1));
      nuo_complex8 &cij = c[(i - 1) + j * lc];
      cij = to(from(cij) + al * d);
      // The length L - 1 keeps the diagonal out of the mirrored update; the dot product above has
      // already counted it when diag is nonzero.
      nuo_l1_caxpy(L - 1, to(al * from(b[(i - 1) + j * lb])), seg, 1, c + (f - 1) + j * lc, 1);
    }
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_csky_mm_sym);

NUO_API void nuo_sparse_csky_sv_tri(const nuo_int *orient_a, const void *, const nuo_int *orient_b,
                                    const nuo_int *diag, const nuo_int *n, const nuo_complex8 *sky_val,
                                    const nuo_int *sky_ptr, nuo_complex8 *x) {
  const int64_t order = *n;
  if (order < 1) return;
  const segments sk(sky_val, sky_ptr);
  const bool divide = *diag != 0;
  if (row_mode(orient_a, orient_b)) {
    // L*z = x, forward.
    for (int64_t i = 1; i <= order; ++i) {
      const int64_t L = sk.len(i), f = i - L + 1;
      const nuo_complex8 *seg = sk.at(i);
      // Rows must ascend: the dot product reads x(f) to x(i - 1), which already hold solved
      // values. For i = 5 and L = 3 that is x[2] and x[3], and seg[2] is the divisor.
      const cf d = from(nuo_l1_cdotu(L - 1, x + (f - 1), 1, seg, 1));
      cf y = from(x[i - 1]) - d;
      if (divide) y = nuo::sparse::cdiv(y, from(seg[L - 1]));
      x[i - 1] = to(y);
    }
  } else {
    // L^T*z = x, backward, each solved value swept out of its column.
    for (int64_t i = order; i >= 1; --i) {
      const int64_t L = sk.len(i), f = i - L + 1;
      const nuo_complex8 *seg = sk.at(i);
      cf y = from(x[i - 1]);
      if (divide) y = nuo::sparse::cdiv(y, from(seg[L - 1]));
      // Rows must descend: x(i) is final only after every later row has subtracted its share, and
      // this update passes the solved value on to the earlier unknowns.
      nuo_l1_caxpy(L - 1, to(nuo::sparse::sneg(y)), seg, 1, x + (f - 1), 1);
      x[i - 1] = to(y);
    }
  }
}
NUO_FORTRAN_ALIAS(nuo_sparse_csky_sv_tri);
