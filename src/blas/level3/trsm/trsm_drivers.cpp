// Recursive drivers of the real triangular solve and the four bottoms, one
// template per side over the element type.
//
// Left driver: B is cut into column strips of the level's col_block, the
// triangle into diagonal blocks of row_block, taken in substitution order
// (forward when op(A) is lower). Right driver: the triangle is cut into
// diagonal blocks of col_block columns (forward when op(A) is upper), B into
// row strips of row_block rows (-1: all rows). Each block is solved by the
// next level or the bottom (the table's recursion rule), then, with the
// loop_order the entries store, its solution is pushed into all unsolved
// rows (columns) at once with one general multiply, alpha -1, beta 1. The
// other loop_order value pulls the solved part into the block before its
// solve instead. With a frame the updates run through the frame's inner
// driver with its blocks reset to zero; without one through the unchecked
// general multiply.
//
// Bottoms: a non-unit diagonal holding a subnormal number sends the block
// to the plain kernel. Single: one unrolled kernel. Double: the part in
// whole groups of four is packed (table tri_buffer) and solved by a panel
// kernel, the rest by the plain kernel (the left side first subtracts the
// solved rows from the remaining ones with one small multiply).
#include <cstring>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/trsm/trsm.h"

namespace {

// Maps the element type to its extern "C" routines. The recursion also goes through these names,
// so rec_left and rec_right reach the next level or a bottom through one function pointer type.
template <class T>
struct Solve;
template <>
struct Solve<double> {
  static constexpr auto gemm = nuo_blas_dgemm_internal;
  static constexpr auto inner = nuo_blas_dgemm_inner;
  static constexpr auto rec_left = nuo_blas_dtrsm_rec_left;
  static constexpr auto rec_right = nuo_blas_dtrsm_rec_right;
  static constexpr auto bottom_left = nuo_blas_dtrsm_bottom_left;
  static constexpr auto bottom_right = nuo_blas_dtrsm_bottom_right;
  static constexpr auto general = nuo_blas_dtrsm_general;
};
template <>
struct Solve<float> {
  static constexpr auto gemm = nuo_blas_sgemm_internal;
  static constexpr auto inner = nuo_blas_sgemm_inner;
  static constexpr auto rec_left = nuo_blas_strsm_rec_left;
  static constexpr auto rec_right = nuo_blas_strsm_rec_right;
  static constexpr auto bottom_left = nuo_blas_strsm_bottom_left;
  static constexpr auto bottom_right = nuo_blas_strsm_bottom_right;
  static constexpr auto general = nuo_blas_strsm_general;
};

// C := C - op(A)*op(B), skipped when a dimension is empty.
template <class T>
void update(nuo_gemm_frame *frame, const char *ta, const char *tb, nuo_int m, nuo_int n,
            nuo_int k, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb, T *c,
            const nuo_int *ldc) {
  // The drivers call this without testing for neighbours, so empty sizes are normal: a first
  // forward block has i0 = 0 and a last one has below = 0. The pointers passed then may lie past
  // the triangle, and returning here keeps them from being read.
  if (m <= 0 || n <= 0 || k <= 0) return;
  const T minus_one = T(-1), one = T(1);
  if (frame != nullptr) {
    // One frame serves every update of a solve, and the double entry has loaded it with blocks of
    // 512, 1000 and 256 for sizing its buffers. The reset is repeated per call so that no earlier
    // block sizes carry over into this multiply.
    nuo_gemm_frame_set_blocks(0, 0, 0, frame);
    Solve<T>::inner(ta, tb, &m, &n, &k, &minus_one, a, lda, b, ldb, &one, c, ldc, frame->scheme,
                    frame);
  } else {
    Solve<T>::gemm(ta, tb, &m, &n, &k, &minus_one, a, lda, b, ldb, &one, c, ldc);
  }
}

// Needed for transposed calls alone. For real data both letters mean the same operation; the
// bottoms below simply use "T" for either.
inline const char *t_letter(const uint8_t *trans_t) { return *trans_t ? "T" : "C"; }

// Solves op(A)*X = B in place, with X overwriting B. B must already carry its alpha: blocks are
// updated between solves, so scaling one later would also scale the parts subtracted from it. The
// solve entry therefore scales B first and passes 1.
template <class T>
void rec_left(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,
              const char *diag, const nuo_int *pm, const nuo_int *pn, const T *alpha, const T *a,
              const nuo_int *plda, T *b, const nuo_int *pldb, nuo_int level, const nuo_int *last,
              const nuo_blas_tri_level *table, nuo_gemm_frame *frame) {
  using P = Solve<T>;
  const nuo_int m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  // The choice rests on the order m of the whole triangle at this level, not on the size of each
  // block, so a short final block goes to the same callee as the full ones.
  const bool to_bottom = nuo_blas_tri_bottom_left(table, level, *last, m) != 0;
  const auto callee = to_bottom ? P::bottom_left : P::rec_left;
  // A bottom still gets a valid table index, because the double bottoms read their work buffers
  // from table[level].
  const nuo_int next = to_bottom ? *last : level + 1;
  if (n < 1) return;
  const nuo_int bs = table[level].row_block, nbs = table[level].col_block;
  const bool up = *upper != 0, nt = *notrans != 0;
  // op(A) is lower when A is lower and untransposed or upper and transposed. Row i then depends on
  // the rows above it, so the solve runs from the top.
  const bool forward = (up != nt);
  // The meaning of loop_order flips with the transposition. The left table stores 0 for
  // untransposed and 1 for transposed, and both give push = true here.
  const bool push = ((table[level].loop_order != 0) == !nt);
  const char *ta = nt ? "N" : t_letter(trans_t);
  // Gives addresses by stored indices. In the transposed updates below, row and column are
  // therefore swapped: the part of op(A) at rows r and columns c starts at A(c, r).
  auto A = [a, lda](nuo_int i, nuo_int j) { return a + i + j * lda; };
  // Each column of B is a system of its own, so the strips need no updates between them.
  for (nuo_int j0 = 0; j0 < n; j0 += nbs) {
    nuo_int w = n - j0 < nbs ? n - j0 : nbs;
    T *bs0 = b + j0 * ldb;
    auto B = [bs0, ldb](nuo_int i) { return bs0 + i; };
    // Rounds up so that a partial block counts. With m = 300 and bs = 128 there are 3 blocks:
    // forward they start at 0, 128 and 256 (the last with 44 rows), backward at 172, 44 and 0
    // (again 44 rows last). The short block is thus the last one solved in either direction.
    const nuo_int nblocks = m > 0 ? (m + bs - 1) / bs : 0;
    for (nuo_int q = 0; q < nblocks; ++q) {
      nuo_int i0, kb;
      if (forward) {
        i0 = q * bs;
        kb = m - i0 < bs ? m - i0 : bs;
      } else {
        const nuo_int end = m - q * bs;
        kb = end < bs ? end : bs;
        i0 = end - kb;
      }
      // Rows after the block. They are still unsolved in a forward pass and already solved in a
      // backward one, which is why the four cases below choose between i0 and below.
      const nuo_int below = m - i0 - kb;
      if (!push) {
        // Pull the solved rows into the block first.
        if (up && nt) update<T>(frame, "N", "N", kb, w, below, A(i0, i0 + kb), plda, B(i0 + kb), pldb, B(i0), pldb);
        if (up && !nt) update<T>(frame, ta, "N", kb, w, i0, A(0, i0), plda, B(0), pldb, B(i0), pldb);
        if (!up && nt) update<T>(frame, "N", "N", kb, w, i0, A(i0, 0), plda, B(0), pldb, B(i0), pldb);
        if (!up && !nt) update<T>(frame, ta, "N", kb, w, below, A(i0 + kb, i0), plda, B(i0 + kb), pldb, B(i0), pldb);
      }
      // Only the diagonal block is handed down. By this point B(i0) must hold the right-hand side
      // less the contributions of all rows solved earlier, whether pulled just above or pushed by
      // previous blocks.
      callee(upper, notrans, trans_t, diag, &kb, &w, alpha, A(i0, i0), plda, B(i0), pldb, next,
             last, table, frame);
      // Must follow the solve, since the multiply reads the solution from B(i0). With m = 300,
      // upper and untransposed, the first block is rows 172 to 299, and its push changes rows 0 to
      // 171 using A(0, 172).
      if (push) {
        if (up && nt) update<T>(frame, "N", "N", i0, w, kb, A(0, i0), plda, B(i0), pldb, B(0), pldb);
        if (up && !nt) update<T>(frame, ta, "N", below, w, kb, A(i0, i0 + kb), plda, B(i0), pldb, B(i0 + kb), pldb);
        if (!up && nt) update<T>(frame, "N", "N", below, w, kb, A(i0 + kb, i0), plda, B(i0), pldb, B(i0 + kb), pldb);
        if (!up && !nt) update<T>(frame, ta, "N", i0, w, kb, A(i0, 0), plda, B(i0), pldb, B(0), pldb);
      }
    }
  }
}

// Solves X*op(A) = B in place, so the triangle has order n and couples columns of B. The incoming
// alpha is left unnamed and each callee gets 1, because blocks after the first already contain
// updates and must not be scaled again.
template <class T>
void rec_right(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,
               const char *diag, const nuo_int *pm, const nuo_int *pn, const T *, const T *a,
               const nuo_int *plda, T *b, const nuo_int *pldb, nuo_int level, const nuo_int *last,
               const nuo_blas_tri_level *table, nuo_gemm_frame *frame) {
  using P = Solve<T>;
  const nuo_int m = *pm, n = *pn, lda = *plda, ldb = *pldb;
  const bool to_bottom = nuo_blas_tri_bottom_right(table, level, *last, n) != 0;
  const auto callee = to_bottom ? P::bottom_right : P::rec_right;
  const nuo_int next = to_bottom ? *last : level + 1;
  if (n < 1) return;
  // With -1 the strip is as tall as B, so the inner loop makes a single pass; with m = 0 it makes
  // none.
  const nuo_int mbs = table[level].row_block == -1 ? m : table[level].row_block;
  const nuo_int nbs = table[level].col_block;
  const bool up = *upper != 0, nt = *notrans != 0;
  // With op(A) upper, column j of X depends on the columns to its left, so this test is the
  // opposite of the left driver's.
  const bool forward = (up == nt);
  // The right table stores 1 for untransposed and 0 for transposed, so both give push = true here
  // too.
  const bool push = ((table[level].loop_order != 0) == nt);
  const char *tb = nt ? "N" : t_letter(trans_t);
  const T one = T(1);
  auto A = [a, lda](nuo_int i, nuo_int j) { return a + i + j * lda; };
  auto B = [b, ldb](nuo_int i, nuo_int j) { return b + i + j * ldb; };
  const nuo_int nblocks = (n + nbs - 1) / nbs;
  for (nuo_int q = 0; q < nblocks; ++q) {
    nuo_int j0, jb;
    if (forward) {
      j0 = q * nbs;
      jb = n - j0 < nbs ? n - j0 : nbs;
    } else {
      const nuo_int end = n - q * nbs;
      jb = end < nbs ? end : nbs;
      j0 = end - jb;
    }
    const nuo_int right = n - j0 - jb;
    // Rows of B are independent of each other here, so a strip can be solved and pushed into its
    // own remaining columns before the next strip is touched. The order of the diagonal blocks in
    // the outer loop, however, is fixed by the substitution.
    for (nuo_int i0 = 0; i0 < m; i0 += mbs) {
      nuo_int ib = m - i0 < mbs ? m - i0 : mbs;
      T *xd = B(i0, j0);
      if (!push) {
        if (up && nt) update<T>(frame, "N", "N", ib, jb, j0, B(i0, 0), pldb, A(0, j0), plda, xd, pldb);
        if (up && !nt) update<T>(frame, "N", tb, ib, jb, right, B(i0, j0 + jb), pldb, A(j0, j0 + jb), plda, xd, pldb);
        if (!up && nt) update<T>(frame, "N", "N", ib, jb, right, B(i0, j0 + jb), pldb, A(j0 + jb, j0), plda, xd, pldb);
        if (!up && !nt) update<T>(frame, "N", tb, ib, jb, j0, B(i0, 0), pldb, A(j0, 0), plda, xd, pldb);
      }
      callee(upper, notrans, trans_t, diag, &ib, &jb, &one, A(j0, j0), plda, xd, pldb, next, last,
             table, frame);
      // The strip's solved columns at xd are the left factor, and the off-diagonal part of op(A)
      // beside the diagonal block is the right one. For n = 300 and nbs = 128 going forward, the
      // first push changes columns 128 to 299.
      if (push) {
        if (up && nt) update<T>(frame, "N", "N", ib, right, jb, xd, pldb, A(j0, j0 + jb), plda, B(i0, j0 + jb), pldb);
        if (up && !nt) update<T>(frame, "N", tb, ib, j0, jb, xd, pldb, A(0, j0), plda, B(i0, 0), pldb);
        if (!up && nt) update<T>(frame, "N", "N", ib, j0, jb, xd, pldb, A(j0, 0), plda, B(i0, 0), pldb);
        if (!up && !nt) update<T>(frame, "N", tb, ib, right, jb, xd, pldb, A(j0 + jb, j0), plda, B(i0, j0 + jb), pldb);
      }
    }
  }
}

// True when a non-unit diagonal of the given order holds a subnormal number
// (every element examined; zero, infinities and NaN pass).
template <class T>
bool has_subnormal(const char *diag, nuo_int order, const T *a, nuo_int lda) {
  // A unit diagonal is implied and its stored elements are not read, so their contents must not
  // influence the choice. Clearing bit 5 accepts 'u' as well as 'U'.
  if ((*diag & ~0x20) == 'U') return false;
  bool found = false;
  for (nuo_int i = 0; i < order; ++i) {
    const T x = a[i + i * lda];
    // Tests the bit pattern for a zero exponent with a non-zero fraction, ignoring the sign. The
    // smallest positive double has bits 1 and is found; -0.0 has a zero fraction and is not.
    // Integer tests also work when the processor is set to treat subnormals as zero, where a
    // floating-point comparison would miss them.
    if constexpr (sizeof(T) == 8) {
      uint64_t bits;
      std::memcpy(&bits, &x, 8);
      found |= ((bits & 0x7FF0000000000000ull) == 0) && ((bits & 0x000FFFFFFFFFFFFFull) != 0);
    } else {
      uint32_t bits;
      std::memcpy(&bits, &x, 4);
      found |= ((bits & 0x7F800000u) == 0) && ((bits & 0x007FFFFFu) != 0);
    }
  }
  return found;
}

}  // namespace

// One signature for all drivers and bottoms, including arguments that some of them ignore. The
// recursion picks its callee with a conditional expression over two function pointers, so their
// types must stay identical.
#define NUO_TRSM_DRIVER_DEF(name, T)                                                          \
  extern "C" void name(const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,  \
                       const char *diag, const nuo_int *m, const nuo_int *n, const T *alpha,  \
                       const T *a, const nuo_int *lda, T *b, const nuo_int *ldb,              \
                       nuo_int level, const nuo_int *last, const nuo_blas_tri_level *table,   \
                       nuo_gemm_frame *frame)

NUO_TRSM_DRIVER_DEF(nuo_blas_dtrsm_rec_left, double) {
  rec_left<double>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b, ldb, level, last,
                   table, frame);
}
NUO_TRSM_DRIVER_DEF(nuo_blas_strsm_rec_left, float) {
  rec_left<float>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b, ldb, level, last,
                  table, frame);
}
NUO_TRSM_DRIVER_DEF(nuo_blas_dtrsm_rec_right, double) {
  rec_right<double>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b, ldb, level, last,
                    table, frame);
}
NUO_TRSM_DRIVER_DEF(nuo_blas_strsm_rec_right, float) {
  rec_right<float>(upper, notrans, trans_t, diag, m, n, alpha, a, lda, b, ldb, level, last,
                   table, frame);
}

NUO_TRSM_DRIVER_DEF(nuo_blas_strsm_bottom_left, float) {
  (void)trans_t, (void)alpha, (void)level, (void)last, (void)table, (void)frame;
  const float one = 1.0f;
  const char *ul = *upper ? "U" : "L", *ta = *notrans ? "N" : "T";
  // The scan covers the whole diagonal of order m before B is changed, so the fallback starts from
  // untouched data. The plain kernel divides by each diagonal element itself.
  if (has_subnormal(diag, *m, a, *lda)) {
    nuo_blas_strsm_general("L", ul, ta, diag, m, n, &one, a, lda, b, ldb);
    return;
  }
  if (*upper)
    (*notrans ? nuo_blas_strsm_left_nu : nuo_blas_strsm_left_tu)(diag, m, n, &one, a, lda, b, ldb);
  else
    (*notrans ? nuo_blas_strsm_left_nl : nuo_blas_strsm_left_tl)(diag, m, n, &one, a, lda, b, ldb);
}

// Expects alpha to be 1, as rec_right passes it: the unrolled kernels receive the caller's value
// while the fallback uses its own 1, and the two paths agree only then.
NUO_TRSM_DRIVER_DEF(nuo_blas_strsm_bottom_right, float) {
  (void)trans_t, (void)level, (void)last, (void)table, (void)frame;
  const float one = 1.0f;
  const char *ul = *upper ? "U" : "L", *ta = *notrans ? "N" : "T";
  // On the right side the triangle has order n, so n elements are scanned.
  if (has_subnormal(diag, *n, a, *lda)) {
    nuo_blas_strsm_general("R", ul, ta, diag, m, n, &one, a, lda, b, ldb);
    return;
  }
  if (*upper)
    (*notrans ? nuo_blas_strsm_right_nu : nuo_blas_strsm_right_tu)(diag, m, n, alpha, a, lda, b, ldb);
  else
    (*notrans ? nuo_blas_strsm_right_nl : nuo_blas_strsm_right_tl)(diag, m, n, alpha, a, lda, b, ldb);
}

NUO_TRSM_DRIVER_DEF(nuo_blas_dtrsm_bottom_right, double) {
  (void)trans_t, (void)alpha, (void)last, (void)frame;
  const double one = 1.0;
  const char *ul = *upper ? "U" : "L", *ta = *notrans ? "N" : "T";
  if (has_subnormal(diag, *n, a, *lda)) {
    nuo_blas_dtrsm_general("R", ul, ta, diag, m, n, &one, a, lda, b, ldb);
    return;
  }
  const nuo_int mm = *m, nn = *n, ldbv = *ldb;
  // The split is over rows of B, which are independent on this side; the triangle is used whole
  // for both parts. With m = 10, e = 8 rows go to the panel kernel and rem = 2 to the plain one.
  nuo_int e = mm - mm % 4, rem = mm % 4;
  const nuo_int nonunit = (*diag & ~0x20) == 'U' ? 0 : 1;
  // The table holds the same scratch areas for each level, so the packed triangle lasts for this
  // call alone and is rebuilt for every block and row strip.
  double *tri = static_cast<double *>(table[level].tri_buffer);
  double *panel = static_cast<double *>(table[level].panel_buffer);
  const bool fwd = (*upper != 0) == (*notrans != 0);
  const nuo_int stride = (*upper && *notrans) ? table[level].pack_stride : 4 * nn;
  auto panel_step = [&] {
    // With fewer than four rows nothing is packed, and rem_step solves them all.
    if (e <= 0) return;
    nuo_blas_dtrsm_pack_tri("R", ul, ta, diag, n, a, lda, tri);
    // The backward kernel is handed row e - 2 of the last column instead of the start of B. The
    // guard above ensures e is at least 4, so that row exists.
    if (fwd)
      nuo_blas_dtrsm_panel_right_fwd(&e, n, tri, panel, &stride, b, ldb, &nonunit);
    else
      nuo_blas_dtrsm_panel_right_bwd(&e, n, tri, panel, &stride, b + (e - 2) + (nn - 1) * ldbv,
                                     ldb, &nonunit);
  };
  auto rem_step = [&] {
    if (rem > 0) nuo_blas_dtrsm_general("R", ul, ta, diag, &rem, n, &one, a, lda, b + e, ldb);
  };
  // The two steps write different rows and read the same triangle, so neither needs the other's
  // result.
  if (fwd) {
    panel_step();
    rem_step();
  } else {
    rem_step();
    panel_step();
  }
}

NUO_TRSM_DRIVER_DEF(nuo_blas_dtrsm_bottom_left, double) {
  (void)trans_t, (void)alpha, (void)last, (void)frame;
  const double one = 1.0, minus_one = -1.0;
  const char *ul = *upper ? "U" : "L", *ta = *notrans ? "N" : "T";
  if (has_subnormal(diag, *m, a, *lda)) {
    nuo_blas_dtrsm_general("L", ul, ta, diag, m, n, &one, a, lda, b, ldb);
    return;
  }
  const nuo_int mm = *m, nn = *n, ldav = *lda, ldbv = *ldb;
  // Both dimensions are split here, and the row split also cuts the triangle. With m = 30 and n =
  // 10, em = 28, rm = 2, en = 8 and rn = 2.
  nuo_int em = mm - mm % 4, rm = mm % 4, en = nn - nn % 4, rn = nn % 4;
  const nuo_int nonunit = (*diag & ~0x20) == 'U' ? 0 : 1;
  double *tri = static_cast<double *>(table[level].tri_buffer);
  double *panel = static_cast<double *>(table[level].panel_buffer);
  auto A = [a, ldav](nuo_int i, nuo_int j) { return a + i + j * ldav; };
  auto B = [b, ldbv](nuo_int i, nuo_int j) { return b + i + j * ldbv; };
  const bool up = *upper != 0, nt = *notrans != 0;
  const bool fwd = (up != nt);  // op(A) lower: forward substitution
  if (en > 0 && em > 0) {
    // The leftover rows must come last in the substitution. Forward, the packed block is rows 0 to
    // em - 1; backward it starts at rm, so for m = 30 it covers rows 2 to 29 and leaves rows 0 and
    // 1.
    const nuo_int p0 = fwd ? 0 : rm;  // first row of the packed block
    const nuo_int stride = (!up && nt) ? 4 * em : 0;
    nuo_blas_dtrsm_pack_tri("L", ul, ta, diag, &em, A(p0, p0), lda, tri);
    // The backward kernel gets the address of the last row of B, which is also the last row of the
    // packed block.
    if (fwd)
      nuo_blas_dtrsm_panel_left_fwd(&em, &en, tri, panel, &stride, B(0, 0), ldb, &nonunit);
    else
      nuo_blas_dtrsm_panel_left_bwd(&em, &en, tri, panel, &stride, B(mm - 1, 0), ldb, &nonunit);
    // For each triangle shape, aop is the off-diagonal part linking the leftover rows to the
    // packed ones, bop the rows just solved and cop the leftover rows. For transposed shapes aop
    // is stored em by rm and is turned by ta.
    if (rm > 0) {
      const double *aop;
      double *bop, *cop;
      if (up && nt) {
        aop = A(0, rm), bop = B(rm, 0), cop = B(0, 0);
      } else if (up) {
        aop = A(0, em), bop = B(0, 0), cop = B(em, 0);
      } else if (nt) {
        aop = A(em, 0), bop = B(0, 0), cop = B(em, 0);
      } else {
        aop = A(rm, 0), bop = B(rm, 0), cop = B(0, 0);
      }
      nuo_blas_dgemm_small(ta, "N", &rm, &en, &em, &minus_one, aop, lda, bop, ldb, &one, cop, ldb);
      // The leftover triangle of order rm sits at the opposite end from the packed block. Its
      // solve has to wait for the subtraction above, which completes its right-hand side.
      const nuo_int r0 = fwd ? em : 0;
      nuo_blas_dtrsm_general("L", ul, ta, diag, &rm, &en, &one, A(r0, r0), lda, B(r0, 0), ldb);
    }
  } else if (en > 0 && mm > 0) {
    // Reached when m is below 4, so that there is no group of four rows to pack.
    nuo_blas_dtrsm_general("L", ul, ta, diag, m, &en, &one, a, lda, b, ldb);
  }
  // The last rn columns need the full triangle of order m and nothing from the columns already
  // solved. When n is below 4, en is 0 and this call does the entire solve.
  if (rn > 0) nuo_blas_dtrsm_general("L", ul, ta, diag, m, &rn, &one, a, lda, B(0, en), ldb);
}
