// The symmetric and Hermitian multiply drivers, C := alpha*A*B + beta*C
// (side L) or alpha*B*A + beta*C (side R), A symmetric or Hermitian with one
// triangle stored.
//
// Symmetric scheme (ssymm, dsymm, csymm, zsymm), one template over a traits
// row per member:
//   1. the scratch square is taken before anything else; when it cannot be
//      had the member's unblocked kernel does the whole operation;
//   2. m or n of 0, or alpha 0 with beta 1: nothing more;
//   3. C := beta*C once (unless beta is one), nothing more when alpha is 0;
//   4. the symmetric dimension is swept in diagonal blocks (256; 128 for
//      zsymm side R) inside strips of the other dimension (1000 or 5000):
//      the panel beside a diagonal block goes to the general multiply
//      straight from the stored triangle (transposed where the stored
//      triangle is its mirror); the diagonal block is expanded, alpha folded
//      in, into a full square that the general multiply applies. A large
//      call on several threads sweeps chunks of the strips instead (columns
//      on side L, rows on side R; gemm_chunks.h), each on one thread with a
//      square of its own: every element of C gets the same operations.
// Hermitian scheme (chemm, zhemm), one template:
//   1. m or n of 0, or alpha 0 with beta 1: return before any scratch;
//   2. the scratch square (leading dimension 128) or the unblocked kernel;
//   3. beta applied once, then blocks of 128 over the Hermitian dimension:
//      the diagonal block copied into the square with its conjugate mirror
//      and a real diagonal, alpha left to the multiplies; the stored panel
//      beside it used twice, as stored and conjugate-transposed. A large
//      call on several threads sweeps chunks of the other dimension instead
//      (columns on side L, rows on side R), each thread on a square of its
//      own.
// Every general multiply adds into C (beta one).
#include <algorithm>

#include "blas/level3/gemm/gemm_chunks.h"
#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/symm/symm.h"
#include "blas/level3/symm/symm_common.h"
#include "service/service.h"

using namespace nuo::symm;

namespace {

// ---- Helpers -------------------------------------------------------------------------

template <class T>
struct ScaleC;
#define NUO_SCALE_C(T, p) \
  template <>             \
  struct ScaleC<T> {      \
    static constexpr auto fn = nuo_blas_##p##gemm_scale_c; \
  };
NUO_SCALE_C(float, s)
NUO_SCALE_C(double, d)
NUO_SCALE_C(nuo_complex8, c)
NUO_SCALE_C(nuo_complex16, z)
#undef NUO_SCALE_C

// Full square of alpha times the symmetric diagonal block at ad, from its
// stored triangle: columns four at a time (the stored part outside the
// panel's 4x4 diagonal block, then that block), then the last ones singly.
// Every element is one product, so the order changes no value.
template <class T, bool upper>
void expand(const nuo_int *pbs, const T *ad_, const nuo_int *plda, T *w_, const T *palpha) {
  const int64_t bs = *pbs, lda = *plda;
  const E<T> *ad = as_e(ad_);
  E<T> *w = as_e(w_);
  const E<T> alpha = val(palpha);
  auto put = [&](int64_t p, int64_t q) {
    const E<T> v = alpha * ad[p + q * lda];
    w[p + q * bs] = v;
    w[q + p * bs] = v;
  };
  const int64_t b4 = bs - bs % 4;
  for (int64_t q0 = 0; q0 < b4; q0 += 4) {
    for (int64_t q = q0; q < q0 + 4; ++q) {
      if (upper)
        for (int64_t p = 0; p < q0; ++p) put(p, q);
      else
        for (int64_t p = q0 + 4; p < bs; ++p) put(p, q);
    }
    for (int64_t q = q0; q < q0 + 4; ++q)
      for (int64_t p = upper ? q0 : q; p <= (upper ? q : q0 + 3); ++p) put(p, q);
  }
  for (int64_t q = b4; q < bs; ++q)
    for (int64_t p = upper ? 0 : q; p <= (upper ? q : bs - 1); ++p) put(p, q);
}

// ---- Symmetric scheme ----------------------------------------------------------------

template <class T>
struct Symm;
#define NUO_SYMM_MEMBER(T, p, bs_right, strip_upper, name_)                                  \
  template <>                                                                                \
  struct Symm<T> {                                                                           \
    static constexpr int64_t block_left = 256, block_right = bs_right;                       \
    static constexpr int64_t strip_left_upper = strip_upper, strip_left_lower = 5000;        \
    static constexpr int64_t strip_right = 5000;                                             \
    static constexpr const char *name = name_;                                               \
    static constexpr auto kernel = nuo_blas_##p##symm_kernel;                                \
    static constexpr auto scale_c = nuo_blas_##p##symm_scale_c;                              \
    static constexpr auto expand_upper = nuo_blas_##p##symm_expand_upper;                    \
    static constexpr auto expand_lower = nuo_blas_##p##symm_expand_lower;                    \
  };
// member, multiply, side-R block order, side-L upper strip width, name
NUO_SYMM_MEMBER(double, d, 256, 1000, "DSYMM")
NUO_SYMM_MEMBER(float, s, 256, 5000, "SSYMM")
NUO_SYMM_MEMBER(nuo_complex8, c, 256, 5000, "CSYMM")
NUO_SYMM_MEMBER(nuo_complex16, z, 128, 5000, "ZSYMM")
#undef NUO_SYMM_MEMBER

// Step 4 over the columns [j0, j0 + nb) of one left strip, or the rows
// [i0, i0 + mb) of one right strip, with the scratch square w.
template <class T>
struct SymmSweep {
  bool upper;
  const nuo_int *pm, *pn;
  const T *alpha, *a;
  const nuo_int *lda;
  const T *b;
  const nuo_int *ldb;
  T *c;
  const nuo_int *ldc;

  void expand_block(int64_t i0, const nuo_int *bs, T *w) const {
    (upper ? Symm<T>::expand_upper : Symm<T>::expand_lower)(bs, a + i0 + i0 * *lda, lda, w,
                                                            alpha);
  }
  static T unit() {
    T u{};
    *as_e(&u) = one<E<T>>();
    return u;
  }

  void left(int64_t j0, nuo_int nb, T *w) const {
    constexpr auto gemm = Elem<T>::gemm;
    const int64_t m = *pm, bmax = Symm<T>::block_left, la = *lda, lb = *ldb, lc = *ldc;
    const T one = unit();
    auto A = [&](int64_t i, int64_t j) { return a + i + j * la; };
    auto B = [&](int64_t i, int64_t j) { return b + i + j * lb; };
    auto C = [&](int64_t i, int64_t j) { return c + i + j * lc; };
    for (int64_t i0 = 0; i0 < m; i0 += bmax) {
      const nuo_int bs = std::min(bmax, m - i0);
      if (i0 > 0) {
        const nuo_int rows = i0;
        if (upper)
          gemm("N", "N", &rows, &nb, &bs, alpha, A(0, i0), lda, B(i0, j0), ldb, &one,
               C(0, j0), ldc);
        else
          gemm("T", "N", &rows, &nb, &bs, alpha, A(i0, 0), lda, B(i0, j0), ldb, &one,
               C(0, j0), ldc);
      }
      expand_block(i0, &bs, w);
      gemm("N", "N", &bs, &nb, &bs, &one, w, &bs, B(i0, j0), ldb, &one, C(i0, j0), ldc);
      if (i0 + bs < m) {
        const nuo_int rows = m - i0 - bs;
        if (upper)
          gemm("T", "N", &rows, &nb, &bs, alpha, A(i0, i0 + bs), lda, B(i0, j0), ldb, &one,
               C(i0 + bs, j0), ldc);
        else
          gemm("N", "N", &rows, &nb, &bs, alpha, A(i0 + bs, i0), lda, B(i0, j0), ldb, &one,
               C(i0 + bs, j0), ldc);
      }
    }
  }

  void right(int64_t i0, nuo_int mb, T *w) const {
    constexpr auto gemm = Elem<T>::gemm;
    const int64_t n = *pn, bmax = Symm<T>::block_right, la = *lda, lb = *ldb, lc = *ldc;
    const T one = unit();
    auto A = [&](int64_t i, int64_t j) { return a + i + j * la; };
    auto B = [&](int64_t i, int64_t j) { return b + i + j * lb; };
    auto C = [&](int64_t i, int64_t j) { return c + i + j * lc; };
    for (int64_t j = 0; j < n; j += bmax) {
      const nuo_int bs = std::min(bmax, n - j);
      if (j > 0) {
        const nuo_int cols = j;
        if (upper)
          gemm("N", "T", &mb, &cols, &bs, alpha, B(i0, j), ldb, A(0, j), lda, &one, C(i0, 0),
               ldc);
        else
          gemm("N", "N", &mb, &cols, &bs, alpha, B(i0, j), ldb, A(j, 0), lda, &one, C(i0, 0),
               ldc);
      }
      expand_block(j, &bs, w);
      gemm("N", "N", &mb, &bs, &bs, &one, B(i0, j), ldb, w, &bs, &one, C(i0, j), ldc);
      if (j + bs < n) {
        const nuo_int cols = n - j - bs;
        if (upper)
          gemm("N", "N", &mb, &cols, &bs, alpha, B(i0, j), ldb, A(j, j + bs), lda, &one,
               C(i0, j + bs), ldc);
        else
          gemm("N", "T", &mb, &cols, &bs, alpha, B(i0, j), ldb, A(j + bs, j), lda, &one,
               C(i0, j + bs), ldc);
      }
    }
  }
};

// One thread of a split symmetric or Hermitian multiply: sweep(s, len, w)
// on its chunks, on the caller's square (thread 0) or, past it, a scratch
// square of its own of `bytes` (a thread refused it takes no chunk).
template <class T, class Sweep>
struct SquareWorker {
  struct Ctx {
    const Sweep *sweep;
    int64_t bytes, align;
    T *w;  // the caller's square
  };
  const Ctx &c;
  T *w, *own = nullptr;
  SquareWorker(const Ctx &ctx, int32_t index) : c(ctx), w(ctx.w) {
    if (index == 0) return;
    own = static_cast<T *>(nuo_serv_scratch_malloc(ctx.bytes, ctx.align));
    w = own;
  }
  ~SquareWorker() {
    if (own != nullptr) nuo_serv_scratch_free(own);
  }
  SquareWorker(const SquareWorker &) = delete;
  SquareWorker &operator=(const SquareWorker &) = delete;
  bool ready() const { return w != nullptr; }
  void run(nuo_int s, nuo_int len) { (*c.sweep)(s, len, w); }
};

template <class T>
void symm(const char *side, const char *uplo, const nuo_int *pm, const nuo_int *pn,
          const T *alpha, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb,
          const T *beta, T *c, const nuo_int *ldc) {
  using M = Symm<T>;
  const bool left = letter_is(side, 'L');
  const int64_t bmax = left ? M::block_left : M::block_right;
  T *w = static_cast<T *>(nuo_serv_scratch_malloc(bmax * bmax * int64_t(sizeof(T)), 64));
  if (nuo_serv_check_alloc(w, M::name)) {
    M::kernel(side, uplo, pm, pn, alpha, a, lda, b, ldb, beta, c, ldc, 1, 1);
    return;
  }
  const int64_t m = *pm, n = *pn;
  const bool upper = letter_is(uplo, 'U');
  const E<T> al = val(alpha), be = val(beta);
  if (m != 0 && n != 0 && !(is_zero(al) && is_one(be))) {
    if (!is_one(be)) M::scale_c(pm, pn, beta, c, ldc);
    if (!is_zero(al)) {
      const SymmSweep<T> sweep{upper, pm, pn, alpha, a, lda, b, ldb, c, ldc};
      const int64_t strip =
          left ? (upper ? M::strip_left_upper : M::strip_left_lower) : M::strip_right;
      // A large call: chunks of the columns (left) or rows (right) within the
      // strips, each swept by one thread on its own square.
      const double work = double(m) * double(n) * double(left ? m : n) *
                          (Elem<T>::complex ? 4.0 : 1.0);
      nuo::gemm::Chunks chunks;
      if (nuo::gemm::plan_chunks(nuo_int(left ? n : m), nuo_int(strip), work, &chunks)) {
        const auto run = [&](nuo_int s, nuo_int len, T *sq) {
          left ? sweep.left(s, len, sq) : sweep.right(s, len, sq);
        };
        using W = SquareWorker<T, decltype(run)>;
        nuo::gemm::run_chunks<W>(chunks, {&run, bmax * bmax * int64_t(sizeof(T)), 64, w});
      } else if (left) {
        for (int64_t j0 = 0; j0 < n; j0 += strip)
          sweep.left(j0, nuo_int(std::min(strip, n - j0)), w);
      } else {
        for (int64_t i0 = 0; i0 < m; i0 += strip)
          sweep.right(i0, nuo_int(std::min(strip, m - i0)), w);
      }
    }
  }
  nuo_serv_scratch_free(w);
}

// ---- Hermitian scheme ----------------------------------------------------------------

constexpr int64_t kHermBlock = 128;

template <class T>
struct Hemm;
template <>
struct Hemm<nuo_complex8> {
  static constexpr int64_t bytes = 132096;
  static constexpr const char *name = "CHEMM";
  static constexpr auto kernel = nuo_blas_chemm_kernel;
};
template <>
struct Hemm<nuo_complex16> {
  static constexpr int64_t bytes = 264192;
  static constexpr const char *name = "ZHEMM";
  static constexpr auto kernel = nuo_blas_zhemm_kernel;
};

// The sweep over the Hermitian dimension for the columns (side L) or rows
// (side R) [s, s + len) of B and C, on the square w.
template <class T>
struct HemmSweep {
  bool left, upper;
  const nuo_int *pm, *pn;
  const T *alpha, *a;
  const nuo_int *lda;
  const T *b;
  const nuo_int *ldb;
  T *c;
  const nuo_int *ldc;

  void run(int64_t s, nuo_int len, T *w_) const {
    using X = E<T>;
    using R = typename Elem<T>::R;
    constexpr auto gemm = Elem<T>::gemm;
    const int64_t la = *lda, lb = *ldb, lc = *ldc;
    const T unit{1, 0};
    const nuo_int ldw = kHermBlock;
    X *w = as_e(w_);
    const X *ae = as_e(a);
    // B and C from the chunk's first column (L) or row (R).
    const int64_t off_b = left ? s * lb : s, off_c = left ? s * lc : s;
    auto A = [&](int64_t i, int64_t j) { return a + i + j * la; };
    auto B = [&](int64_t i, int64_t j) { return b + off_b + i + j * lb; };
    auto C = [&](int64_t i, int64_t j) { return c + off_c + i + j * lc; };
    const int64_t dim = left ? *pm : *pn;
    for (int64_t i0 = 0; i0 < dim; i0 += kHermBlock) {
      const nuo_int bs = nuo_int(std::min(kHermBlock, dim - i0));
      // The stored triangle as is, its conjugate mirrored, the diagonal real.
      for (int64_t q = 0; q < bs; ++q) {
        for (int64_t p = upper ? 0 : q + 1; p < (upper ? q : bs); ++p) {
          const X v = ae[(i0 + p) + (i0 + q) * la];
          w[p + q * kHermBlock] = v;
          w[q + p * kHermBlock] = conj(v);
        }
        w[q + q * kHermBlock] = X{ae[(i0 + q) + (i0 + q) * la].re, R(0)};
      }
      const nuo_int before = nuo_int(i0);
      const nuo_int rest = len;
      if (left) {
        gemm("N", "N", &bs, &rest, &bs, alpha, w_, &ldw, B(i0, 0), ldb, &unit, C(i0, 0), ldc);
        if (i0 > 0) {
          if (upper) {
            gemm("N", "N", &before, &rest, &bs, alpha, A(0, i0), lda, B(i0, 0), ldb, &unit,
                 C(0, 0), ldc);
            gemm("C", "N", &bs, &rest, &before, alpha, A(0, i0), lda, B(0, 0), ldb, &unit,
                 C(i0, 0), ldc);
          } else {
            gemm("N", "N", &bs, &rest, &before, alpha, A(i0, 0), lda, B(0, 0), ldb, &unit,
                 C(i0, 0), ldc);
            gemm("C", "N", &before, &rest, &bs, alpha, A(i0, 0), lda, B(i0, 0), ldb, &unit,
                 C(0, 0), ldc);
          }
        }
      } else {
        gemm("N", "N", &rest, &bs, &bs, alpha, B(0, i0), ldb, w_, &ldw, &unit, C(0, i0), ldc);
        if (i0 > 0) {
          if (upper) {
            gemm("N", "N", &rest, &bs, &before, alpha, B(0, 0), ldb, A(0, i0), lda, &unit,
                 C(0, i0), ldc);
            gemm("N", "C", &rest, &before, &bs, alpha, B(0, i0), ldb, A(0, i0), lda, &unit,
                 C(0, 0), ldc);
          } else {
            gemm("N", "N", &rest, &before, &bs, alpha, B(0, i0), ldb, A(i0, 0), lda, &unit,
                 C(0, 0), ldc);
            gemm("N", "C", &rest, &bs, &before, alpha, B(0, 0), ldb, A(i0, 0), lda, &unit,
                 C(0, i0), ldc);
          }
        }
      }
    }
  }
};

template <class T>
void hemm(const char *side, const char *uplo, const nuo_int *pm, const nuo_int *pn,
          const T *alpha, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb,
          const T *beta, T *c, const nuo_int *ldc) {
  using X = E<T>;
  const bool left = lsame(side, "L", 1, 1) != 0;
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const int64_t m = *pm, n = *pn;
  const X al = val(alpha), be = val(beta);
  if (m == 0 || n == 0 || (is_zero(al) && is_one(be))) return;
  T *w_ = static_cast<T *>(nuo_serv_scratch_malloc(Hemm<T>::bytes, 128));
  if (nuo_serv_check_alloc(w_, Hemm<T>::name, 5)) {
    Hemm<T>::kernel(side, uplo, pm, pn, alpha, a, lda, b, ldb, beta, c, ldc, 1, 1);
    return;
  }
  if (!is_one(be)) ScaleC<T>::fn(pm, pn, beta, c, ldc);
  if (!is_zero(al)) {
    const HemmSweep<T> sweep{left, upper, pm, pn, alpha, a, lda, b, ldb, c, ldc};
    // A large call: chunks of the columns (left) or rows (right) of C, each
    // swept by one thread on its own square. Every multiply of a sweep
    // treats a column (row) of C the same way whatever the chunk's width.
    const int64_t rest = left ? n : m;
    const double work = 4.0 * double(m) * double(n) * double(left ? m : n);
    nuo::gemm::Chunks chunks;
    const auto run = [&](nuo_int s, nuo_int len, T *sq) { sweep.run(s, len, sq); };
    using W = SquareWorker<T, decltype(run)>;
    if (nuo::gemm::plan_chunks(nuo_int(rest), 0, work, &chunks))
      nuo::gemm::run_chunks<W>(chunks, {&run, Hemm<T>::bytes, 128, w_});
    else
      sweep.run(0, nuo_int(rest), w_);
  }
  nuo_serv_scratch_free(w_);
}

}  // namespace

// Helpers: scale_c is the multiply's own scaling behind a beta-one return.
#define NUO_SYMM_HELPER_DEFS(p, T)                                                               \
  extern "C" void nuo_blas_##p##symm_scale_c(const nuo_int *m, const nuo_int *n, const T *beta,  \
                                             T *c, const nuo_int *ldc) {                         \
    if (is_one(val(beta))) return;                                                               \
    nuo_blas_##p##gemm_scale_c(m, n, beta, c, ldc);                                              \
  }                                                                                              \
  extern "C" void nuo_blas_##p##symm_expand_upper(const nuo_int *bs, const T *ad,                \
                                                  const nuo_int *lda, T *w, const T *alpha) {    \
    expand<T, true>(bs, ad, lda, w, alpha);                                                      \
  }                                                                                              \
  extern "C" void nuo_blas_##p##symm_expand_lower(const nuo_int *bs, const T *ad,                \
                                                  const nuo_int *lda, T *w, const T *alpha) {    \
    expand<T, false>(bs, ad, lda, w, alpha);                                                     \
  }
NUO_SYMM_HELPER_DEFS(s, float)
NUO_SYMM_HELPER_DEFS(d, double)
NUO_SYMM_HELPER_DEFS(c, nuo_complex8)
NUO_SYMM_HELPER_DEFS(z, nuo_complex16)
#undef NUO_SYMM_HELPER_DEFS

#define NUO_SYMM_DRIVER_DEF(name, scheme, T)                                                     \
  extern "C" void name(const char *side, const char *uplo, const nuo_int *m, const nuo_int *n,  \
                       const T *alpha, const T *a, const nuo_int *lda, const T *b,               \
                       const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc) {            \
    scheme<T>(side, uplo, m, n, alpha, a, lda, b, ldb, beta, c, ldc);                            \
  }
NUO_SYMM_DRIVER_DEF(nuo_blas_ssymm_internal, symm, float)
NUO_SYMM_DRIVER_DEF(nuo_blas_dsymm_internal, symm, double)
NUO_SYMM_DRIVER_DEF(nuo_blas_csymm_internal, symm, nuo_complex8)
NUO_SYMM_DRIVER_DEF(nuo_blas_zsymm_internal, symm, nuo_complex16)
NUO_SYMM_DRIVER_DEF(nuo_blas_chemm_internal, hemm, nuo_complex8)
NUO_SYMM_DRIVER_DEF(nuo_blas_zhemm_internal, hemm, nuo_complex16)
#undef NUO_SYMM_DRIVER_DEF
