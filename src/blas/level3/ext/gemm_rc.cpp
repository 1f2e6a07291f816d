// Real-by-complex general multiplies C := alpha*op(A)*op(B) + beta*C with a
// real A and complex B, C, alpha, beta, on the real multiply core.
//
// Since A is real, op(A)*op(B) splits into op(A)*Re(op(B)) and op(A)*Im(op(B)).
// Ways a call can take:
//   1. m < 1 or n < 1: C untouched.
//   2. k == 0 or alpha == 0: beta == 1 returns, otherwise C := beta*C.
//   3. m, n or k below 4: the direct kernel.
//   4. The frame (blocks 500 x 5000 x 128 double, 1000 x 5000 x 128 single)
//      chooses the path from its feature word, in this order:
//        A-packing (0x4, m > 10^6 and n*k < 16384): alpha*op(B) copied into a
//          real work array in paired columns, the inner multiply packs A only;
//        pre-packed (0x40): A and alpha*op(B) packed in the frame's panel
//          format (B into a real and an imaginary panel), two inner multiplies
//          on the packed operands into a split C work pair;
//        copy (0x2): as A-packing, the inner multiply packing both operands.
//      A word that enables no path, or a frame that is not ready, computes
//      with the direct kernel.
//   5. Per C block: the first depth block runs with beta 0 into the work (never
//      cleared), later ones with beta 1; the work is merged into C with the
//      caller's beta once. A buffer that cannot be had sends the whole call to
//      the direct kernel (held buffers released first); a refused inner
//      multiply on packed operands sends that C block to the direct kernel.
#include <cstdint>

#include "blas/level3/ext/cx_util.h"
#include "blas/level3/ext/ext.h"
#include "blas/level3/gemm/gemm_core.h"
#include "common/export.h"
#include "service/service.h"

using namespace nuo::ext;

namespace {

enum : uint32_t { kPathCopy = 0x2, kPathPackA = 0x4, kPathPrepacked = 0x40 };

template <class R>
struct MixTraits;
template <>
struct MixTraits<double> {
  using T = nuo_complex16;
  static constexpr int64_t mb = 500, nb = 5000, kb = 128;
  static constexpr const char *name = "NUO_BLAS_DGEMM_RC";
  static constexpr auto frame_init = nuo_blas_dgemm_frame_init;
  static constexpr auto inner = nuo_blas_dgemm_inner;
  static constexpr auto small = nuo_blas_dmixgemm_small;
  static constexpr auto scale_c = nuo_blas_dmixgemm_scale_c;
  static constexpr auto copy_b = nuo_blas_dmixgemm_copy_b;
  static constexpr auto add_paired = nuo_blas_dmixgemm_add_paired;
  static constexpr auto add_split = nuo_blas_dmixgemm_add_split;
  static constexpr auto work_c = nuo_blas_dmixgemm_work_c;
};
template <>
struct MixTraits<float> {
  using T = nuo_complex8;
  static constexpr int64_t mb = 1000, nb = 5000, kb = 128;
  static constexpr const char *name = "NUO_BLAS_SGEMM_RC";
  static constexpr auto frame_init = nuo_blas_sgemm_frame_init;
  static constexpr auto inner = nuo_blas_sgemm_inner;
  static constexpr auto small = nuo_blas_smixgemm_small;
  static constexpr auto scale_c = nuo_blas_smixgemm_scale_c;
  static constexpr auto copy_b = nuo_blas_smixgemm_copy_b;
  static constexpr auto add_paired = nuo_blas_smixgemm_add_paired;
  static constexpr auto add_split = nuo_blas_smixgemm_add_split;
  static constexpr auto work_c = nuo_blas_smixgemm_work_c;
};

inline void *align_up(void *p, int64_t shift) {
  const uintptr_t al = uintptr_t(1) << shift;
  return reinterpret_cast<void *>((reinterpret_cast<uintptr_t>(p) + al - 1) & ~(al - 1));
}

template <class R, class T = typename MixTraits<R>::T>
void gemm_rc(const char *transa, const char *transb, const nuo_int *pm, const nuo_int *pn,
             const nuo_int *pk, const T *alpha, const R *a, const nuo_int *plda, const T *b,
             const nuo_int *pldb, const T *beta, T *c, const nuo_int *pldc) {
  using M = MixTraits<R>;
  const int64_t m = *pm, n = *pn, k = *pk;
  if (m < 1 || n < 1) return;
  const Cx<R> al = *as_cx<R>(alpha), be = *as_cx<R>(beta);
  if (k == 0 || is_zero(al)) {
    if (!is_one(be)) M::scale_c(pm, pn, beta, c, pldc);
    return;
  }
  auto direct = [&] { M::small(transa, transb, pm, pn, pk, alpha, a, plda, b, pldb, beta, c, pldc); };
  if (m < 4 || n < 4 || k < 4) {
    direct();
    return;
  }
  const bool an = letter_is(*transa, 'N'), bn = letter_is(*transb, 'N');
  // Without a ready frame the blocked paths cannot run; the direct kernel
  // still delivers the product.
  if (nuo_gemm_frame_ready() != 1) {
    direct();
    return;
  }
  nuo_gemm_frame f;
  nuo_gemm_frame_clear(&f);
  M::frame_init(&f);
  nuo_gemm_frame_set_blocks(M::mb, M::nb, M::kb, &f);
  const uint32_t flags = f.flags;
  uint32_t path = 0;
  if ((flags & kPathPackA) && m > 1000000 && n * k < 16384)
    path = kPathPackA;
  else if (flags & kPathPrepacked)
    path = kPathPrepacked;
  else if (flags & kPathCopy)
    path = kPathCopy;
  if (path == 0) {
    // No path enabled for this code variant: the direct kernel still
    // delivers the product rather than leaving C untouched.
    direct();
    return;
  }

  const int64_t lda = *plda, ldb = *pldb, ldc = *pldc;
  const int64_t mb = M::mb, nb = M::nb, kb = M::kb;
  void *bblock = nullptr, *cblock = nullptr, *ablock = nullptr;
  R *bwork = nullptr, *cwork = nullptr, *cre = nullptr, *cim = nullptr;
  R *bpanel[2] = {nullptr, nullptr};
  auto release = [&] {
    if (ablock) nuo_serv_scratch_free(ablock);
    if (cblock) nuo_serv_scratch_free(cblock);
    if (bblock) nuo_serv_scratch_free(bblock);
  };
  if (path != kPathPrepacked) {
    bblock = nuo_serv_scratch_malloc(nb * kb * 2 * int64_t(sizeof(R)), 128);
    if (nuo_serv_check_alloc(bblock, M::name)) {
      direct();
      return;
    }
    cblock = nuo_serv_scratch_malloc(mb * nb * 2 * int64_t(sizeof(R)), 128);
    if (nuo_serv_check_alloc(cblock, M::name)) {
      release();
      direct();
      return;
    }
    bwork = static_cast<R *>(bblock);
    cwork = static_cast<R *>(cblock);
  } else {
    nuo_gemm_frame_set_blocks(mb, nb, kb, &f);
    f.size_bufs(NUO_GEMM_BUFS_AB, NUO_GEMM_SIZE_CLIPPED, pm, pn, pk, &f);
    const int64_t shift = f.buf_b.log2_align;
    bblock = nuo_serv_scratch_malloc(2 * f.buf_b.bytes + (int64_t(2) << shift) +
                                         (int64_t(1) << shift), 128);
    if (nuo_serv_check_alloc(bblock, M::name)) {
      direct();
      return;
    }
    // Both panels on the frame's alignment (the block holds the room).
    bpanel[0] = static_cast<R *>(align_up(bblock, shift));
    bpanel[1] = static_cast<R *>(align_up(reinterpret_cast<char *>(bpanel[0]) + f.buf_b.bytes, shift));
    const nuo_int cmb = mb, cnb = nb;
    M::work_c(&cmb, &cnb, &cblock, &cre, &cim);
    if (nuo_serv_check_alloc(cblock, M::name)) {
      release();
      direct();
      return;
    }
    f.alloc_bufs(NUO_GEMM_BUFS_A, &ablock, &f);
    if (nuo_serv_check_alloc(ablock, M::name)) {
      release();
      direct();
      return;
    }
  }

  const R one = 1, zero = 0;
  const char *tra = an ? "N" : "T";
  const int32_t scheme = path == kPathPackA ? 4 : 2;
  for (int64_t j0 = 0; j0 < n; j0 += nb) {
    const nuo_int nbc = n - j0 < nb ? n - j0 : nb;
    for (int64_t i0 = 0; i0 < m; i0 += mb) {
      const nuo_int mbc = m - i0 < mb ? m - i0 : mb;
      T *cb = c + i0 + j0 * ldc;
      bool refused = false;
      for (int64_t p0 = 0; p0 < k; p0 += kb) {
        const nuo_int kbc = k - p0 < kb ? k - p0 : kb;
        const R *step_beta = p0 == 0 ? &zero : &one;
        const R *ab = an ? a + i0 + p0 * lda : a + p0 + i0 * lda;
        const T *bb = bn ? b + p0 + j0 * ldb : b + j0 + p0 * ldb;
        if (path != kPathPrepacked) {
          M::copy_b(transb, &kbc, &nbc, bb, pldb, bwork, &kbc, alpha);
          const nuo_int n2 = 2 * nbc;
          M::inner(tra, "N", &mbc, &n2, &kbc, &one, ab, plda, bwork, &kbc, step_beta, cwork, &mbc,
                   scheme, &f);
        } else {
          const nuo_int ldb2 = 2 * ldb;
          f.pack_fmt_a(NUO_GEMM_FORMAT_PANELS, transa, nullptr, nullptr, nullptr, &mbc, &kbc, ab,
                       plda, &f.buf_a.ptr, &f.buf_a.panel, nullptr);
          f.pack_fmt_b(NUO_GEMM_FORMAT_PANELS, transb, nullptr, nullptr, nullptr, &kbc, &nbc, bb,
                       &ldb2, bpanel, &f.buf_b.panel, alpha);
          const R *pa = static_cast<const R *>(f.buf_a.ptr);
          int32_t st = M::inner("N", "N", &mbc, &nbc, &kbc, &one, pa, &f.buf_a.panel, bpanel[0],
                                &f.buf_b.panel, step_beta, cre, &mbc, 64, &f);
          if (st == 0)
            st = M::inner("N", "N", &mbc, &nbc, &kbc, &one, pa, &f.buf_a.panel, bpanel[1],
                          &f.buf_b.panel, step_beta, cim, &mbc, 64, &f);
          if (st != 0) {
            refused = true;
            break;
          }
        }
      }
      if (refused) {
        // The inner multiply could not run on the packed operands: this C
        // block's work is dropped and the block computed directly.
        const T *bcol = bn ? b + j0 * ldb : b + j0;
        const R *arow = an ? a + i0 : a + i0 * lda;
        M::small(transa, transb, &mbc, &nbc, pk, alpha, arow, plda, bcol, pldb, beta, cb, pldc);
      } else if (path != kPathPrepacked) {
        M::add_paired(&mbc, &nbc, cb, pldc, cwork, &mbc, beta);
      } else {
        M::add_split(&mbc, &nbc, cb, pldc, cre, cim, &mbc, beta);
      }
    }
  }
  release();
}

}  // namespace

extern "C" {

#define NUO_GEMM_RC_DEF(p, R, T)                                                              \
  NUO_API void nuo_blas_##p##gemm_rc(const char *transa, const char *transb, const nuo_int *m, \
                                     const nuo_int *n, const nuo_int *k, const T *alpha,      \
                                     const R *a, const nuo_int *lda, const T *b,              \
                                     const nuo_int *ldb, const T *beta, T *c,                 \
                                     const nuo_int *ldc) {                                    \
    gemm_rc<R>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                 \
  }                                                                                           \
  NUO_FORTRAN_ALIAS(nuo_blas_##p##gemm_rc);
NUO_GEMM_RC_DEF(d, double, nuo_complex16)
NUO_GEMM_RC_DEF(s, float, nuo_complex8)
#undef NUO_GEMM_RC_DEF

}  // extern "C"
