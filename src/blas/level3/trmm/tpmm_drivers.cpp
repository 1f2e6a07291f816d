// The packed-triangular times general multiply drivers, one template over
// the precision's constants.
//
// Ways a call can take:
//   1. n < 1: nothing; alpha = 0: B := 0 without reading B or AP.
//   2. m < 4 or n < 4, or no block buffer: the direct packed kernel.
//   3. Otherwise sweeps over diagonal blocks of 128: every block first adds
//      the products of its off-diagonal rectangle (cut into chunks, each
//      unpacked once into the block buffer and multiplied with beta 1 by the
//      general multiply) into the rows (left) or columns (right) already
//      finished, then its unpacked diagonal block goes to the triangular
//      multiply. The left side runs the sweep per strip of 1000 columns; the
//      right side issues each chunk's multiply per row chunk of B.
//   4. Left side, m above the frame threshold, frame ready: the chunks go to
//      the inner driver. With the frame's flag 0x4 set it packs for itself
//      (scheme 4); with it clear the B rows of each block are packed once
//      into a panel buffer (kind B, sizes clipped to m, n, m) and every chunk
//      runs scheme 32 on that panel. A size answer below the panel this call
//      packs sends the call to the plain path; a chunk whose scheme-32 call
//      is refused (its own A buffer not had) is multiplied by the general
//      multiply on B in full storage, whose rows are still untouched then.
#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/trmm/tpmm.h"
#include "blas/level3/trmm/trmm.h"
#include "service/service.h"

namespace {

template <class T>
struct Tp;
template <>
struct Tp<double> {
  static constexpr int64_t buffer_bytes = 1024000;
  static constexpr nuo_int left_chunk = 512, row_chunk = 512, frame_above = 1024, frame_mb = 512;
  static constexpr auto scale = nuo_blas_dgemm_scale_c;
  static constexpr auto kernel = nuo_blas_dtpmm_kernel;
  static constexpr auto unpack = nuo_blas_dtp_unpack;
  static constexpr auto trmm = nuo_blas_dtrmm_internal;
  static constexpr auto gemm = nuo_blas_dgemm_internal;
  static constexpr auto inner = nuo_blas_dgemm_inner;
  static constexpr auto frame_init = nuo_blas_dgemm_frame_init;
};
template <>
struct Tp<float> {
  static constexpr int64_t buffer_bytes = 524288;
  static constexpr nuo_int left_chunk = 1024, row_chunk = 1024, frame_above = 2048,
                           frame_mb = 1024;
  static constexpr auto scale = nuo_blas_sgemm_scale_c;
  static constexpr auto kernel = nuo_blas_stpmm_kernel;
  static constexpr auto unpack = nuo_blas_stp_unpack;
  static constexpr auto trmm = nuo_blas_strmm_internal;
  static constexpr auto gemm = nuo_blas_sgemm_internal;
  static constexpr auto inner = nuo_blas_sgemm_inner;
  static constexpr auto frame_init = nuo_blas_sgemm_frame_init;
};

constexpr nuo_int kBlock = 128, kStrip = 1000, kRightChunk = 1000;

inline bool letter(const char *c, char upper_case) { return (*c & ~0x20) == upper_case; }

template <class T>
void tpmm(const char *side, const char *uplo, const char *trans, const char *diag,
          const nuo_int *pm, const nuo_int *pn, const T *alpha, const T *ap, T *b,
          const nuo_int *pldb) {
  using P = Tp<T>;
  const nuo_int m = *pm, n = *pn, ldb = *pldb;
  if (n < 1) return;
  if (*alpha == T(0)) {
    P::scale(pm, pn, alpha, b, pldb);
    return;
  }
  if (m < 4 || n < 4) {
    P::kernel(side, uplo, trans, diag, pm, pn, alpha, ap, b, pldb);
    return;
  }
  const bool left = letter(side, 'L'), upper = letter(uplo, 'U'), notrans = letter(trans, 'N');
  T *buf = static_cast<T *>(nuo_serv_scratch_malloc(P::buffer_bytes, 128));
  if (buf == nullptr) {
    P::kernel(side, uplo, trans, diag, pm, pn, alpha, ap, b, pldb);
    return;
  }
  const nuo_int k = left ? m : n;
  const T one = T(1);
  auto pos = [upper, k](nuo_int i, nuo_int j) -> int64_t {
    return upper ? i + j * (j + 1) / 2 : i + j * (2 * k - j - 1) / 2;
  };
  auto unpack_rect = [&](nuo_int r0, nuo_int c0, nuo_int rows, nuo_int cols, nuo_int ld) {
    P::unpack(uplo, diag, 1, upper ? c0 + 1 : k - 1 - c0, rows, cols, ap + pos(r0, c0), buf, ld);
  };
  auto unpack_tri = [&](nuo_int i0, nuo_int bs) {
    P::unpack(uplo, diag, 0, upper ? i0 + 1 : k - i0, bs, bs, ap + pos(i0, i0), buf, bs);
  };
  auto Bp = [b, ldb](nuo_int i, nuo_int j) { return b + i + j * ldb; };

  // Frame path of the left side.
  const bool ready = nuo_gemm_frame_ready() == 1;
  bool frame_path = left && ready && m > P::frame_above;
  nuo_gemm_frame frame;
  bool own_packing = false;
  T *panel = nullptr;
  if (frame_path) {
    nuo_gemm_frame_clear(&frame);
    P::frame_init(&frame);
    own_packing = (frame.flags & 0x4u) == 0;
    if (own_packing) {
      nuo_gemm_frame_set_blocks(P::frame_mb, kStrip, kBlock, &frame);
      const nuo_int width = n < kStrip ? n : kStrip;
      const int64_t need = static_cast<int64_t>(sizeof(T)) * kBlock * width;
      if (frame.size_bufs(NUO_GEMM_BUFS_B, NUO_GEMM_SIZE_CLIPPED, pm, pn, pm, &frame) != 0 ||
          frame.buf_b.bytes < need) {
        frame_path = false;  // the panel would not hold a block's rows: plain path
        own_packing = false;
      } else {
        panel = static_cast<T *>(nuo_serv_scratch_malloc(frame.buf_b.bytes, 128));
        if (panel == nullptr) {
          nuo_serv_scratch_free(buf);
          P::kernel(side, uplo, trans, diag, pm, pn, alpha, ap, b, pldb);
          return;
        }
      }
    }
  }

  if (left) {
    const char *ta = notrans ? "N" : "T";
    const bool top_down = (upper == notrans);
    const nuo_int ch_max = P::left_chunk;
    for (nuo_int j0 = 0; j0 < n; j0 += kStrip) {
      nuo_int nb = n - j0 < kStrip ? n - j0 : kStrip;
      const nuo_int nblocks = (m + kBlock - 1) / kBlock;
      for (nuo_int q = 0; q < nblocks; ++q) {
        nuo_int i0, bs, end;
        if (top_down) {
          i0 = q * kBlock;
          bs = m - i0 < kBlock ? m - i0 : kBlock;
        } else {
          end = m - q * kBlock;
          bs = end < kBlock ? end : kBlock;
          i0 = end - bs;
        }
        const nuo_int E = i0 + bs;
        const bool has_rect = top_down ? i0 > 0 : E < m;
        if (has_rect && own_packing)
          frame.pack_b_n(&bs, &nb, Bp(i0, j0), pldb, panel, &frame.buf_b.panel, nullptr);
        // One chunk: rows (or columns) [c0, c0 + ch) of the rectangle.
        auto chunk = [&](nuo_int c0, nuo_int ch) {
          nuo_int lda_buf;
          if (notrans) {
            unpack_rect(c0, i0, ch, bs, ch);  // A(c0.., i0..), ch x bs
            lda_buf = ch;
          } else {
            unpack_rect(i0, c0, bs, ch, bs);  // A(i0.., c0..), bs x ch
            lda_buf = bs;
          }
          T *target = Bp(c0, j0);
          if (frame_path && own_packing) {
            if (P::inner(ta, "N", &ch, &nb, &bs, alpha, buf, &lda_buf, panel, &frame.buf_b.panel,
                         &one, target, pldb, 32, &frame) == 0)
              return;
            // Scheme 32 without its A buffer: B in full storage is still untouched.
            P::gemm(ta, "N", &ch, &nb, &bs, alpha, buf, &lda_buf, Bp(i0, j0), pldb, &one, target,
                    pldb);
          } else if (frame_path) {
            P::inner(ta, "N", &ch, &nb, &bs, alpha, buf, &lda_buf, Bp(i0, j0), pldb, &one, target,
                     pldb, 4, &frame);
          } else {
            P::gemm(ta, "N", &ch, &nb, &bs, alpha, buf, &lda_buf, Bp(i0, j0), pldb, &one, target,
                    pldb);
          }
        };
        if (top_down) {
          for (nuo_int c0 = 0; c0 < i0; c0 += ch_max) chunk(c0, i0 - c0 < ch_max ? i0 - c0 : ch_max);
        } else {
          for (nuo_int e = m; e > E; e -= ch_max) {
            const nuo_int ch = e - E < ch_max ? e - E : ch_max;
            chunk(e - ch, ch);
          }
        }
        unpack_tri(i0, bs);
        P::trmm(side, uplo, trans, diag, &bs, &nb, alpha, buf, &bs, Bp(i0, j0), pldb);
      }
    }
  } else {
    const char *tb = notrans ? "N" : "T";
    const bool left_to_right = (upper != notrans);
    const nuo_int nblocks = (n + kBlock - 1) / kBlock;
    for (nuo_int q = 0; q < nblocks; ++q) {
      nuo_int j0, bs;
      if (left_to_right) {
        j0 = q * kBlock;
        bs = n - j0 < kBlock ? n - j0 : kBlock;
      } else {
        const nuo_int end = n - q * kBlock;
        bs = end < kBlock ? end : kBlock;
        j0 = end - bs;
      }
      const nuo_int E = j0 + bs;
      auto chunk = [&](nuo_int c0, nuo_int ch) {
        nuo_int ld_buf;
        if (notrans) {
          unpack_rect(j0, c0, bs, ch, bs);  // A(j0.., c0..), bs x ch
          ld_buf = bs;
        } else {
          unpack_rect(c0, j0, ch, bs, ch);  // A(c0.., j0..), ch x bs
          ld_buf = ch;
        }
        for (nuo_int r0 = 0; r0 < m; r0 += P::row_chunk) {
          nuo_int rows = m - r0 < P::row_chunk ? m - r0 : P::row_chunk;
          P::gemm("N", tb, &rows, &ch, &bs, alpha, Bp(r0, j0), pldb, buf, &ld_buf, &one,
                  Bp(r0, c0), pldb);
        }
      };
      if (left_to_right) {
        for (nuo_int c0 = 0; c0 < j0; c0 += kRightChunk)
          chunk(c0, j0 - c0 < kRightChunk ? j0 - c0 : kRightChunk);
      } else if (upper) {
        for (nuo_int c0 = E; c0 < n; c0 += kRightChunk)
          chunk(c0, n - c0 < kRightChunk ? n - c0 : kRightChunk);
      } else {
        for (nuo_int e = n; e > E; e -= kRightChunk) {
          const nuo_int ch = e - E < kRightChunk ? e - E : kRightChunk;
          chunk(e - ch, ch);
        }
      }
      unpack_tri(j0, bs);
      P::trmm(side, uplo, trans, diag, pm, &bs, alpha, buf, &bs, Bp(0, j0), pldb);
    }
  }
  if (panel != nullptr) nuo_serv_scratch_free(panel);
  nuo_serv_scratch_free(buf);
}

}  // namespace

extern "C" {

void nuo_blas_dtpmm_internal(const char *side, const char *uplo, const char *trans,
                             const char *diag, const nuo_int *m, const nuo_int *n,
                             const double *alpha, const double *ap, double *b,
                             const nuo_int *ldb) {
  tpmm<double>(side, uplo, trans, diag, m, n, alpha, ap, b, ldb);
}
void nuo_blas_stpmm_internal(const char *side, const char *uplo, const char *trans,
                             const char *diag, const nuo_int *m, const nuo_int *n,
                             const float *alpha, const float *ap, float *b, const nuo_int *ldb) {
  tpmm<float>(side, uplo, trans, diag, m, n, alpha, ap, b, ldb);
}

}  // extern "C"
