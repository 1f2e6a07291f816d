// Blocked multiply inner drivers: the outer loops of the packed multiply over
// a prepared frame. Eight loop schemes decide which operands are packed here,
// which come packed or plain from the caller, the loop order and how beta is
// applied; the arithmetic is done by the frame's pack and compute slots.
#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_util.h"
#include "service/service.h"

using namespace nuo::gemm;

namespace {

template <class E>
struct Prec;
template <>
struct Prec<float> {
  using T = float;
  static constexpr const char *name = "nuo_blas_sgemm_inner";
  static constexpr auto small = nuo_blas_sgemm_small;
  static constexpr auto scale = nuo_blas_sgemm_scale_c;
};
template <>
struct Prec<double> {
  using T = double;
  static constexpr const char *name = "nuo_blas_dgemm_inner";
  static constexpr auto small = nuo_blas_dgemm_small;
  static constexpr auto scale = nuo_blas_dgemm_scale_c;
};
template <>
struct Prec<Cx<float>> {
  using T = nuo_complex8;
  static constexpr const char *name = "nuo_blas_cgemm_inner";
  static constexpr auto small = nuo_blas_cgemm_small;
  static constexpr auto scale = nuo_blas_cgemm_scale_c;
};
template <>
struct Prec<Cx<double>> {
  using T = nuo_complex16;
  static constexpr const char *name = "nuo_blas_zgemm_inner";
  static constexpr auto small = nuo_blas_zgemm_small;
  static constexpr auto scale = nuo_blas_zgemm_scale_c;
};

template <class E>
int32_t inner(const char *transa, const char *transb, const nuo_int *pm, const nuo_int *pn,
              const nuo_int *pk, const E *alpha, const E *A, const nuo_int *plda, const E *B,
              const nuo_int *pldb, const E *beta, E *C, const nuo_int *pldc, int32_t scheme,
              nuo_gemm_frame *f) {
  using P = Prec<E>;
  using T = typename P::T;
  constexpr bool complex = Elem<E>::complex;
  const int64_t m = *pm, n = *pn, k = *pk;
  E kbeta = *beta;
  if (m <= 0 || n <= 0) return 0;
  const bool an = letter_is(*transa, 'N'), bn = letter_is(*transb, 'N');
  const bool at = letter_is(*transa, 'T'), bt = letter_is(*transb, 'T');
  if (f->mb == 0 || f->nb == 0 || f->kb == 0) f->set_blocking(pm, pn, pk, f);
  if (scheme == 0)
    scheme = nuo_gemm_default_scheme(transa, transb, pm, pn, pk, alpha, A, plda, B, pldb, beta,
                                     C, pldc, f);
  switch (scheme) {
    case 2: case 8: case 32: case 64: case 128: case 256: break;
    // The complex compute routines take packed B only: the schemes that hand
    // them a plain B are refused.
    case 4: case 16: if (complex) return 1; break;
    default: return 1;
  }
  const int64_t lda = *plda, ldb = *pldb, ldc = *pldc;
  const int64_t mb = f->mb, nb = f->nb, kb = f->kb, ku = f->ku;
  const E one = nuo::gemm::one<E>();
  const T *tone = reinterpret_cast<const T *>(&one);
  const T *talpha = reinterpret_cast<const T *>(alpha);
  const T *tA = reinterpret_cast<const T *>(A), *tB = reinterpret_cast<const T *>(B);
  T *tC = reinterpret_cast<T *>(C);

  nuo_gemm_pack_fn pack_a = an ? f->pack_a_n : (complex && !at ? f->pack_a_c : f->pack_a_t);
  nuo_gemm_pack_fn pack_b = bn ? f->pack_b_n : (complex && !bt ? f->pack_b_c : f->pack_b_t);
  auto opA = [&](int64_t i, int64_t l) { return an ? A + i + l * lda : A + l + i * lda; };
  auto opB = [&](int64_t l, int64_t j) { return bn ? B + l + j * ldb : B + j + l * ldb; };
  auto Cp = [&](int64_t i, int64_t j) { return C + i + j * ldc; };

  const bool scaling_pass = scheme == 4 || scheme == 16 || scheme == 32 || scheme == 256;
  const bool deferred_zero = scheme == 2 || scheme == 8 || scheme == 128;
  if (scaling_pass) {
    if (!is_one(*beta)) P::scale(pm, pn, reinterpret_cast<const T *>(beta), tC, pldc);
  } else if (deferred_zero) {
    if (!is_one(*beta) && !is_zero(*beta)) {
      P::scale(pm, pn, reinterpret_cast<const T *>(beta), tC, pldc);
      kbeta = one;
    }
  }
  const T *tkbeta = reinterpret_cast<const T *>(&kbeta);
  if (scheme != 64 && is_zero(*alpha)) {
    if (deferred_zero && is_zero(kbeta)) P::scale(pm, pn, tkbeta, tC, pldc);
    return 0;
  }
  const bool has_small = scheme == 2 || scheme == 4 || scheme == 128 || scheme == 256;
  const T *small_beta = (scheme == 2 || scheme == 128) ? tkbeta : tone;
  if (has_small && (m < f->min_m || n < f->min_n || k < f->min_k)) {
    P::small(transa, transb, pm, pn, pk, talpha, tA, plda, tB, pldb, small_beta, tC, pldc);
    return 0;
  }

  int32_t kind;
  switch (scheme) {
    case 4: case 32: kind = NUO_GEMM_BUFS_AW; break;
    case 8: kind = NUO_GEMM_BUFS_BW; break;
    case 16: case 64: kind = NUO_GEMM_BUFS_W; break;
    default: kind = NUO_GEMM_BUFS_ABW; break;
  }
  void *block = nullptr;
  f->size_bufs(kind, NUO_GEMM_SIZE_CLIPPED, pm, pn, pk, f);
  f->alloc_bufs(kind, &block, f);
  if (nuo_serv_check_alloc(block, P::name)) {
    if (has_small) {
      P::small(transa, transb, pm, pn, pk, talpha, tA, plda, tB, pldb, small_beta, tC, pldc);
      return 0;
    }
    // The caller supplied an operand in packed form, which the small multiply
    // cannot read: report the failure instead.
    return 1;
  }

  E *const pa = static_cast<E *>(f->buf_a.ptr);
  E *const pb = static_cast<E *>(f->buf_b.ptr);
  void *const w = f->buf_w.ptr;
  const nuo_int *pa_panel = &f->buf_a.panel, *pb_panel = &f->buf_b.panel;
  auto packA = [&](nuo_int rows, nuo_int depth, const E *src, E *dest) {
    pack_a(&rows, &depth, src, plda, dest, pa_panel, alpha);
  };
  auto packB = [&](nuo_int depth, nuo_int cols, const E *src, E *dest) {
    pack_b(&depth, &cols, src, pldb, dest, pb_panel, nullptr);
  };
  auto compute = [&](nuo_int mm, nuo_int nn, nuo_int kk, const E *al, const void *a,
                     const nuo_int *la, const void *b, const nuo_int *lb, const E *bt_, E *c,
                     int32_t form) {
    f->compute(transa, transb, &mm, &nn, &kk, al, a, la, b, lb, bt_, c, pldc, w, form);
  };
  auto mn = [](int64_t x, int64_t y) { return x < y ? x : y; };
  // Depth of the single-pass schemes; a negative k counts as an empty depth
  // (rounding it up would invent depth positions nobody packed).
  const int64_t k1 = k > 0 ? mn(k, kb) : 0;

  switch (scheme) {
    case 2:
    case 4:
      for (int64_t j = 0; j < n; j += nb) {
        const int64_t nn = mn(n - j, nb);
        for (int64_t l = 0; l < k; l += kb) {
          const int64_t kk = mn(k - l, kb), kp = round_up(kk, ku);
          const E *bl = l == 0 ? &kbeta : &one;
          if (scheme == 2) packB(kk, nn, opB(l, j), pb);
          for (int64_t i = 0; i < m; i += mb) {
            const int64_t mm = mn(m - i, mb);
            packA(mm, kk, opA(i, l), pa);
            if (scheme == 2)
              compute(mm, nn, kp, &one, pa, pa_panel, pb, pb_panel, bl, Cp(i, j), 2);
            else
              compute(mm, nn, kk, &one, pa, pa_panel, opB(l, j), pldb, &one, Cp(i, j), 3);
          }
        }
      }
      break;
    case 8: {
      const int64_t kk = k1, kp = round_up(kk, ku);
      for (int64_t j = 0; j < n; j += nb) {
        const int64_t nn = mn(n - j, nb);
        packB(kk, nn, opB(0, j), pb);
        compute(m, nn, kp, nullptr, A, plda, pb, pb_panel, &kbeta, Cp(0, j), 2);
      }
      break;
    }
    case 16: {
      const int64_t kk = k1;
      for (int64_t j = 0; j < n; j += nb) {
        const int64_t nn = mn(n - j, nb);
        compute(m, nn, kk, nullptr, A, plda, opB(0, j), pldb, &one, Cp(0, j), 3);
      }
      break;
    }
    case 32: {
      const int64_t kk = k1, kp = round_up(kk, ku);
      for (int64_t i = 0; i < m; i += mb) {
        const int64_t mm = mn(m - i, mb);
        packA(mm, kk, opA(i, 0), pa);
        compute(mm, n, kp, nullptr, pa, pa_panel, B, pldb, &one, Cp(i, 0), 2);
      }
      break;
    }
    case 64:
      compute(m, n, k > 0 ? round_up(k, ku) : 0, alpha, A, plda, B, pldb, beta, C, 2);
      break;
    case 128: {
      const int64_t mr = f->mr;
      for (int64_t i = 0; i < m; i += mb) {
        const int64_t mm = mn(m - i, mb);
        for (int64_t l = 0; l < k; l += kb) {
          const int64_t kk = mn(k - l, kb), kp = round_up(kk, ku);
          const E *bl = l == 0 ? &kbeta : &one;
          const int64_t nn = mn(n, nb);
          packB(kk, nn, opB(l, 0), pb);
          // Each sliver goes where the whole-block reads below expect panel s.
          for (int64_t ii = i; ii < i + mm; ii += mr) {
            const int64_t mmr = mn(i + mm - ii, mr);
            E *dest = n <= nb ? pa : pa + ((ii - i) / mr) * f->buf_a.panel;
            packA(mmr, kk, opA(ii, l), dest);
            compute(mmr, nn, kp, &one, dest, pa_panel, pb, pb_panel, bl, Cp(ii, 0), 2);
          }
          for (int64_t j = nn; j < n; j += nb) {
            const int64_t nn2 = mn(n - j, nb);
            packB(kk, nn2, opB(l, j), pb);
            compute(mm, nn2, kp, &one, pa, pa_panel, pb, pb_panel, bl, Cp(i, j), 2);
          }
        }
      }
      break;
    }
    case 256: {
      const int64_t nr = f->nr;
      for (int64_t j = 0; j < n; j += nb) {
        const int64_t nn = mn(n - j, nb);
        for (int64_t l = 0; l < k; l += kb) {
          const int64_t kk = mn(k - l, kb), kp = round_up(kk, ku);
          const int64_t mm = mn(m, mb);
          packA(mm, kk, opA(0, l), pa);
          for (int64_t jj = 0; jj < nn; jj += nr) {
            const int64_t nnr = mn(nn - jj, nr);
            E *dest = m <= mb ? pb : pb + (jj / nr) * f->buf_b.panel;
            packB(kk, nnr, opB(l, j + jj), dest);
            compute(mm, nnr, kp, &one, pa, pa_panel, dest, pb_panel, &one, Cp(0, j + jj), 2);
          }
          for (int64_t i = mb; i < m; i += mb) {
            const int64_t mm2 = mn(m - i, mb);
            packA(mm2, kk, opA(i, l), pa);
            compute(mm2, nn, kp, &one, pa, pa_panel, pb, pb_panel, &one, Cp(i, j), 2);
          }
        }
      }
      break;
    }
  }
  nuo_serv_scratch_free_thunk(block);
  return 0;
}

}  // namespace

extern "C" {

#define NUO_GEMM_INNER_DEF(p, T, E)                                                          \
  int32_t nuo_blas_##p##gemm_inner(const char *transa, const char *transb, const nuo_int *m, \
                                   const nuo_int *n, const nuo_int *k, const T *alpha,      \
                                   const T *a, const nuo_int *lda, const T *b,              \
                                   const nuo_int *ldb, const T *beta, T *c,                 \
                                   const nuo_int *ldc, int32_t scheme, nuo_gemm_frame *f) {  \
    return inner<E>(transa, transb, m, n, k, reinterpret_cast<const E *>(alpha),            \
                    reinterpret_cast<const E *>(a), lda, reinterpret_cast<const E *>(b), ldb, \
                    reinterpret_cast<const E *>(beta), reinterpret_cast<E *>(c), ldc, scheme, \
                    f);                                                                      \
  }
NUO_GEMM_INNER_DEF(s, float, float)
NUO_GEMM_INNER_DEF(d, double, double)
NUO_GEMM_INNER_DEF(c, nuo_complex8, Cx<float>)
NUO_GEMM_INNER_DEF(z, nuo_complex16, Cx<double>)
#undef NUO_GEMM_INNER_DEF

}  // extern "C"
