// Three-real-multiplication complex multiply: C := alpha*op(A)*op(B) + beta*C
// with op(A)*op(B) = (P0 - P1) + i*(P2 - P0 - P1), P0 = Ar*Br, P1 = Ai*Bi,
// P2 = (Ar + Ai)*(Br + Bi), the three real products on the real multiply of
// the same width.
//
// How a call runs:
//   1. m < 1 or n < 1: nothing. k = 0 or alpha = 0: C := beta*C (zeros for
//      beta 0) and return. m, n or k <= 8: the complex multiply.
//   2. Frame path, when the frame is ready and the real defaults carry flags
//      0x100 and 0x40: blocks of 1000 rows, 128 depth, 1000 columns are split
//      by the frame's pack3_a/pack3_b straight into the real panel layout and
//      multiplied by the real inner driver under loop scheme 64.
//   3. Plain path otherwise: blocks are split into column-major real planes
//      and multiplied by the real general multiply.
//   4. Each row block's product planes are combined into C once, after its
//      last depth block.
// Refused scratch takes the complex multiply for the whole product; a real
// inner driver that cannot get its own buffer leaves the rows from the
// current row block on, which the complex multiply then finishes.
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/gemm/gemm_util.h"
#include "blas/level3/gemm/gemm_variants.h"
#include "service/service.h"

using namespace nuo::gemm;

namespace {

// Scratch sizes, plane offsets and the frame's block sizes all derive from these three values, so
// none of them can be changed in one place only.
constexpr int64_t kMb = 1000, kNb = 1000, kKb = 128;

// Maps a real type to the routines of its width. The general template has no body, so using
// another type fails to compile.
template <class R>
struct Three;
template <>
struct Three<double> {
  using T = nuo_complex16;
  static constexpr const char *name = "nuo_blas_zgemm_3real";
  static constexpr auto init = nuo_blas_dgemm_frame_init;
  static constexpr auto inner = nuo_blas_dgemm_inner;
  static constexpr auto gemm = nuo_blas_dgemm_internal;
  static constexpr auto cgemm = nuo_blas_zgemm_internal;
  // These are the exported pack entries generated at the end of the file; they run split with Op
  // 0, 1 and 2.
  static constexpr auto split_n = nuo_blas_zgemm_3real_pack_n;
  static constexpr auto split_t = nuo_blas_zgemm_3real_pack_t;
  static constexpr auto split_c = nuo_blas_zgemm_3real_pack_c;
};
// Must offer the same member names as the double version, since gemm_3real reaches the routines
// only through them.
template <>
struct Three<float> {
  using T = nuo_complex8;
  static constexpr const char *name = "nuo_blas_cgemm_3real";
  static constexpr auto init = nuo_blas_sgemm_frame_init;
  static constexpr auto inner = nuo_blas_sgemm_inner;
  static constexpr auto gemm = nuo_blas_sgemm_internal;
  static constexpr auto cgemm = nuo_blas_cgemm_internal;
  static constexpr auto split_n = nuo_blas_cgemm_3real_pack_n;
  static constexpr auto split_t = nuo_blas_cgemm_3real_pack_t;
  static constexpr auto split_c = nuo_blas_cgemm_3real_pack_c;
};

// Copies a rows by cols block of op(X) into three dense column-major planes whose leading
// dimension is rows. row0 and col0 are positions in op(X), not in the stored matrix: for Op 1 with
// row0 = 0, col0 = 128, the element j = 5, i = 2 is read from x[130 + 5 * ld] and, with 1000 rows,
// stored at index 2005.
template <class R, int Op>
void split(int64_t rows, int64_t cols, const Cx<R> *x, int64_t ld, int64_t row0, int64_t col0,
           R *re, R *im, R *sum) {
  if (rows < 1 || cols < 1) return;
  for (int64_t i = 0; i < cols; ++i)
    for (int64_t j = 0; j < rows; ++j) {
      const Cx<R> v = Op == 0 ? x[(row0 + j) + (col0 + i) * ld] : x[(col0 + i) + (row0 + j) * ld];
      re[i * rows + j] = v.re;
      im[i * rows + j] = Op == 2 ? -v.im : v.im;
    }
  const int64_t total = rows * cols;
  // Uses the im plane after any conjugation, as the third product requires. A stored 3 + 4i under
  // Op 2 gives re 3, im -4 and sum -1.
  for (int64_t e = 0; e < total; ++e) sum[e] = re[e] + im[e];
}

// Rounds a byte count up to a multiple of 128, so 130 becomes 256. It spaces the planes that share
// one block.
inline int64_t up128(int64_t bytes) { return (bytes + 127) & ~int64_t(127); }

// Both paths leave C untouched until a row block's three products are complete over the full
// depth, then write it through combine. This is what lets the complex multiply take over from a
// row block boundary.
template <class R>
void gemm_3real(const char *transa, const char *transb, const nuo_int *pm, const nuo_int *pn,
                const nuo_int *pk, const Cx<R> *palpha, const Cx<R> *A, const nuo_int *plda,
                const Cx<R> *B, const nuo_int *pldb, const Cx<R> *pbeta, Cx<R> *C,
                const nuo_int *pldc) {
  using P = Three<R>;
  using T = typename P::T;
  using E = Cx<R>;
  nuo_gemm_frame frame;
  nuo_gemm_frame_clear(&frame);
  // The frame's packers get the strides counted in reals, two per complex element, while the
  // pointer arithmetic below uses the complex strides.
  const nuo_int lda2 = 2 * *plda, ldb2 = 2 * *pldb;
  const int64_t m = *pm, n = *pn, k = *pk, lda = *plda, ldb = *pldb, ldc = *pldc;
  if (m < 1 || n < 1) return;
  const E alpha = *palpha, beta = *pbeta;
  // A and B are not read in this case. For beta zero C is overwritten, so its old contents do not
  // matter.
  if (k == 0 || is_zero(alpha)) {
    const bool bz = is_zero(beta);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) {
        E &c = C[i + j * ldc];
        c = bz ? E{0, 0} : E{c.re * beta.re - c.im * beta.im, c.re * beta.im + c.im * beta.re};
      }
    return;
  }
  // Computes rows i0 to m - 1 over all columns and the full depth with the caller's alpha and
  // beta. Those rows of C must still be unmodified, or beta would be applied twice. Row i0 of
  // op(A) starts at A + i0 when A is not transposed and at column i0 otherwise. With m = 2500 and
  // i0 = 1000 it handles 1500 rows.
  auto fallback = [&](int64_t i0) {
    const nuo_int mm = m - i0;
    const bool an = letter_is(*transa, 'N');
    const E *a = an ? A + i0 : A + i0 * lda;
    P::cgemm(transa, transb, &mm, pn, pk, reinterpret_cast<const T *>(palpha),
             reinterpret_cast<const T *>(a), plda, reinterpret_cast<const T *>(B), pldb,
             reinterpret_cast<const T *>(pbeta), reinterpret_cast<T *>(C + i0), pldc);
  };
  if (m <= 8 || n <= 8 || k <= 8) {
    fallback(0);
    return;
  }
  bool frame_path = false;
  if (nuo_gemm_frame_ready() != 0) {
    P::init(&frame);
    frame_path = (frame.flags & 0x100) && (frame.flags & 0x40) && frame.pack3_a && frame.pack3_b;
  }
  auto mn = [](int64_t x, int64_t y) { return x < y ? x : y; };
  const bool an = letter_is(*transa, 'N'), bn = letter_is(*transb, 'N');
  // The real products run with a factor of one; the complex alpha and beta enter only in combine.
  const R one = 1, rzero = 0;

  // Adds the combined row block [i0, i0 + mcur) into C.
  auto combine = [&](int64_t i0, int64_t mcur, const R *P0, const R *P1, const R *P2,
                     bool frame_form) {
    const R ar = alpha.re, ai = alpha.im, br = beta.re, bi = beta.im;
    const bool bz = is_zero(beta), bo = is_one(beta), ao = is_one(alpha);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < mcur; ++i) {
        // The product planes are packed with mcur as leading dimension, not kMb: in a last block
        // of 500 rows, column 3 starts at element 1500.
        const int64_t e = i + j * mcur;
        const R p0 = P0[e], p1 = P1[e], p2 = P2[e];
        // For (1 + 2i)*(3 + 4i) the products are 3, 8 and 3*7 = 21, which gives Re = 3 - 8 = -5
        // and Im = 21 - 3 - 8 = 10.
        const R Re = p0 - p1, Im = (p2 - p0) - p1;
        E &c = C[i0 + i + j * ldc];
        const R cr = c.re, ci = c.im;
        // The two forms agree mathematically but add their terms in different orders, so results
        // can differ in rounding. The frame form also skips the multiplies for a unit alpha or
        // beta. Merging the branches would change low-order bits.
        if (!frame_form) {
          if (bz)
            c = E{ar * Re - ai * Im, ar * Im + ai * Re};
          else
            c = E{((br * cr - bi * ci) + ar * Re) - ai * Im, ((br * ci + bi * cr) + ar * Im) + ai * Re};
        } else if (bz) {
          c = ao ? E{Re, Im} : E{ar * Re - ai * Im, ar * Im + ai * Re};
        } else if (bo) {
          c = ao ? E{cr + Re, ci + Im} : E{(cr + ar * Re) - ai * Im, (ci + ar * Im) + ai * Re};
        } else {
          c = ao ? E{(Re + br * cr) - bi * ci, (Im + br * ci) + bi * cr}
                 : E{((ar * Re + br * cr) - bi * ci) - ai * Im,
                     ((ar * Im + br * ci) + bi * cr) + ai * Re};
        }
      }
  };

  if (!frame_path) {
    // A letter other than N, T or C yields null, and the call then returns with C unchanged. The
    // lookup precedes the allocations, so that return has nothing to free.
    auto pick = [](const char *t) -> decltype(P::split_n) {
      if (letter_is(*t, 'N')) return P::split_n;
      if (letter_is(*t, 'T')) return P::split_t;
      if (letter_is(*t, 'C')) return P::split_c;
      return nullptr;
    };
    const auto split_a = pick(transa);
    if (!split_a) return;
    const auto split_b = pick(transb);
    if (!split_b) return;
    R *ap = static_cast<R *>(nuo_serv_scratch_malloc(3 * kMb * kKb * sizeof(R), 128));
    R *bp = static_cast<R *>(nuo_serv_scratch_malloc(3 * kKb * kNb * sizeof(R), 128));
    // Unlike ap and bp, which hold one block, the product planes span all n columns, because a row
    // block is combined only after its last depth block.
    R *pp = static_cast<R *>(nuo_serv_scratch_malloc(3 * kMb * sizeof(R) * n, 128));
    // The test stops at the first refusal, so the cleanup checks each pointer and frees what was
    // obtained. C has not been touched yet, which allows the complex multiply to do all rows.
    if (nuo_serv_check_alloc(ap, P::name, -1) || nuo_serv_check_alloc(bp, P::name, -1) ||
        nuo_serv_check_alloc(pp, P::name, -1)) {
      if (pp) nuo_serv_scratch_free(pp);
      if (ap) nuo_serv_scratch_free(ap);
      if (bp) nuo_serv_scratch_free(bp);
      fallback(0);
      return;
    }
    const T *ta = reinterpret_cast<const T *>(A), *tb = reinterpret_cast<const T *>(B);
    for (int64_t i0 = 0; i0 < m; i0 += kMb) {
      const nuo_int mcur = mn(m - i0, kMb);
      for (int64_t l0 = 0; l0 < k; l0 += kKb) {
        const nuo_int kcur = mn(k - l0, kKb);
        // The planes start at fixed distances sized for a full block, while the data inside each
        // is packed by mcur.
        split_a(mcur, kcur, ta, lda, i0, l0, ap, ap + kMb * kKb, ap + 2 * kMb * kKb);
        // The first depth block overwrites the product planes, which hold uninitialized memory or
        // the previous row block; later ones accumulate. With k = 300 the depths are 128, 128 and
        // 44, and only the first passes zero.
        const R *bl = l0 == 0 ? &rzero : &one;
        for (int64_t j0 = 0; j0 < n; j0 += kNb) {
          const nuo_int ncur = mn(n - j0, kNb);
          // bp keeps a single block, so op(B) is split again for each row block: three times when
          // m = 2500.
          split_b(kcur, ncur, tb, ldb, l0, j0, bp, bp + kKb * kNb, bp + 2 * kKb * kNb);
          // Multiplies matching planes: real by real, imaginary by imaginary, sum by sum. Both
          // letters are "n" because the split has already applied any transpose or conjugation.
          for (int p = 0; p < 3; ++p)
            P::gemm("n", "n", &mcur, &ncur, &kcur, &one, ap + p * kMb * kKb, &mcur,
                    bp + p * kKb * kNb, &kcur, bl, pp + p * kMb * n + j0 * mcur, &mcur);
        }
      }
      combine(i0, mcur, pp, pp + kMb * n, pp + 2 * kMb * n, false);
    }
    nuo_serv_scratch_free(pp);
    nuo_serv_scratch_free(ap);
    nuo_serv_scratch_free(bp);
    return;
  }

  // Frame path.
  nuo_gemm_frame_set_blocks(kMb, kNb, kKb, &frame);
  const nuo_int bm = kMb, bn_ = kNb, bk = kKb;
  // Supplies the byte counts and panel sizes read just below, so it has to run before the scratch
  // is allocated.
  frame.size_bufs(NUO_GEMM_BUFS_AB, NUO_GEMM_SIZE_CLIPPED, &bm, &bn_, &bk, &frame);
  const int64_t abytes = frame.buf_a.bytes, bbytes = frame.buf_b.bytes;
  const nuo_int apanel = frame.buf_a.panel, bpanel = frame.buf_b.panel;
  // Leaves four spare columns between product planes; with n = 1000 the second plane starts at
  // element 1,004,000. The column stride inside a plane is still mcur.
  const int64_t ldp = n + 4;
  // The 384 extra bytes allow for rounding each of the three planes up to 128. With abytes = 1000
  // the planes start at 0, 1024 and 2048 and end at 3048, within the 3384 allocated.
  char *ablk = static_cast<char *>(nuo_serv_scratch_malloc(3 * abytes + 384, 128));
  char *bblk = static_cast<char *>(nuo_serv_scratch_malloc(3 * bbytes + 384, 128));
  R *pp = static_cast<R *>(nuo_serv_scratch_malloc(3 * kMb * sizeof(R) * ldp, 128));
  if (nuo_serv_check_alloc(ablk, P::name, -1) || nuo_serv_check_alloc(bblk, P::name, -1) ||
      nuo_serv_check_alloc(pp, P::name, -1)) {
    if (ablk) nuo_serv_scratch_free(ablk);
    if (bblk) nuo_serv_scratch_free(bblk);
    if (pp) nuo_serv_scratch_free(pp);
    fallback(0);
    return;
  }
  R *aplanes[3] = {reinterpret_cast<R *>(ablk), reinterpret_cast<R *>(ablk + up128(abytes)),
                   reinterpret_cast<R *>(ablk + 2 * up128(abytes))};
  R *bplanes[3] = {reinterpret_cast<R *>(bblk), reinterpret_cast<R *>(bblk + up128(bbytes)),
                   reinterpret_cast<R *>(bblk + 2 * up128(bbytes))};
  // Holds the first row of the row block that failed, or -1. The block loops test it too, since
  // the break below leaves only the loop over the three products.
  int64_t failed_at = -1;
  for (int64_t i0 = 0; i0 < m && failed_at < 0; i0 += kMb) {
    const nuo_int mcur = mn(m - i0, kMb);
    for (int64_t l0 = 0; l0 < k && failed_at < 0; l0 += kKb) {
      const nuo_int kcur = mn(k - l0, kKb);
      // Finds the element at row i0, depth l0 of op(A); for a transposed A the two indices trade
      // places in storage.
      const E *asrc = an ? A + i0 + l0 * lda : A + l0 + i0 * lda;
      // One packing of this block of A serves all column blocks of the loop below.
      frame.pack3_a(256, transa, nullptr, nullptr, nullptr, &mcur, &kcur, asrc, &lda2, aplanes,
                    &apanel, nullptr);
      const R *bl = l0 == 0 ? &rzero : &one;
      for (int64_t j0 = 0; j0 < n && failed_at < 0; j0 += kNb) {
        const nuo_int ncur = mn(n - j0, kNb);
        const E *bsrc = bn ? B + l0 + j0 * ldb : B + j0 + l0 * ldb;
        frame.pack3_b(256, transb, nullptr, nullptr, nullptr, &kcur, &ncur, bsrc, &ldb2, bplanes,
                      &bpanel, nullptr);
        for (int p = 0; p < 3; ++p) {
          const int32_t st = P::inner(transa, transb, &mcur, &ncur, &kcur, &one, aplanes[p],
                                      &apanel, bplanes[p], &bpanel, bl,
                                      pp + p * kMb * ldp + j0 * mcur, &mcur, 64, &frame);
          // The product planes are now incomplete, but nothing of this row block has reached C.
          if (st != 0) {
            failed_at = i0;
            break;
          }
        }
      }
    }
    // A failed row block must not be combined: its sums are partial, and the fallback will apply
    // beta to these rows itself.
    if (failed_at < 0) combine(i0, mcur, pp, pp + kMb * ldp, pp + 2 * kMb * ldp, true);
  }
  // The scratch is released before the fallback, so it is not held while the complex multiply
  // runs.
  nuo_serv_scratch_free(pp);
  nuo_serv_scratch_free(ablk);
  nuo_serv_scratch_free(bblk);
  // The inner driver could not get its buffer: rows from the unfinished row
  // block on are still untouched in C, so the complex multiply does them.
  if (failed_at >= 0) fallback(failed_at);
}

}  // namespace

extern "C" {

// Defines the driver and the three pack entries for one width. The casts rely on T and Cx<R>
// sharing a layout of a real part followed by an imaginary part.
#define NUO_3REAL_DEF(p, T, R)                                                                \
  void nuo_blas_##p##gemm_3real_internal(const char *transa, const char *transb,             \
                                         const nuo_int *m, const nuo_int *n, const nuo_int *k, \
                                         const T *alpha, const T *a, const nuo_int *lda,      \
                                         const T *b, const nuo_int *ldb, const T *beta, T *c, \
                                         const nuo_int *ldc) {                                \
    using E = Cx<R>;                                                                          \
    gemm_3real<R>(transa, transb, m, n, k, reinterpret_cast<const E *>(alpha),               \
                  reinterpret_cast<const E *>(a), lda, reinterpret_cast<const E *>(b), ldb,  \
                  reinterpret_cast<const E *>(beta), reinterpret_cast<E *>(c), ldc);         \
  }                                                                                           \
  void nuo_blas_##p##gemm_3real_pack_n(int64_t rows, int64_t cols, const T *x, int64_t ld,   \
                                       int64_t row0, int64_t col0, R *re, R *im, R *sum) {   \
    split<R, 0>(rows, cols, reinterpret_cast<const Cx<R> *>(x), ld, row0, col0, re, im, sum); \
  }                                                                                           \
  void nuo_blas_##p##gemm_3real_pack_t(int64_t rows, int64_t cols, const T *x, int64_t ld,   \
                                       int64_t row0, int64_t col0, R *re, R *im, R *sum) {   \
    split<R, 1>(rows, cols, reinterpret_cast<const Cx<R> *>(x), ld, row0, col0, re, im, sum); \
  }                                                                                           \
  void nuo_blas_##p##gemm_3real_pack_c(int64_t rows, int64_t cols, const T *x, int64_t ld,   \
                                       int64_t row0, int64_t col0, R *re, R *im, R *sum) {   \
    split<R, 2>(rows, cols, reinterpret_cast<const Cx<R> *>(x), ld, row0, col0, re, im, sum); \
  }
// The prefix names the complex width, so z pairs with double and c with float, matching the names
// used in Three.
NUO_3REAL_DEF(z, nuo_complex16, double)
NUO_3REAL_DEF(c, nuo_complex8, float)
#undef NUO_3REAL_DEF

}  // extern "C"
