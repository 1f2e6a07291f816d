// The rank-k drivers and their two recursion levels, written once for all six
// members (ssyrk, dsyrk, csyrk, zsyrk, cherk, zherk).
//
// A call takes one of these ways:
//   1. k = 0: the member's block worker gets the whole call and only applies
//      beta to the triangle; k < 0: nothing is done;
//   2. the top driver of the triangle cuts it into b diagonal blocks
//      (real: b = 1..6 from the block-count table, block orders multiples of
//      4 with the last block taking the remainder; complex: five blocks for
//      n >= 20, the last the largest) and hands each diagonal block to the
//      bottom, each rectangle between them to the general multiply;
//   3. the bottom cuts again (real: the bottom's own table; complex: blocks
//      of 96, the last the smallest) and hands its diagonal blocks to the
//      block worker, or to the real order-4 worker for an order of exactly 4.
// Each element of the triangle is written by exactly one call (one diagonal
// block or one rectangle), which applies beta to it once. The Hermitian
// members hand the multiply (alpha, 0) and (beta, 0) and a conjugate
// transpose.
#include <cstdint>
#include <limits>
#include <type_traits>

#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/syrk/syrk.h"

namespace {

inline bool letter_is(const char *c, char upper_case) { return (*c & ~0x20) == upper_case; }

// ---- Real block-count tables ---------------------------------------------------------
//
// Row: the largest n taking b = 1, 2, 3, 4, 5 blocks; beyond the last, 6. A
// count that is never taken repeats the previous bound; "never 6" is the
// largest integer.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

struct CountRow {
  int64_t last[5];
};
// [single][level: 0 top, 1 bottom][upper][trans other than N]
constexpr CountRow kBlockCounts[2][2][2][2] = {
    {// double
     {// top driver
      {{{96, 499, 800, 2048, 4999}}, {{64, 299, 600, 2000, 3999}}},
      {{{100, 399, 600, 2000, kNever}}, {{99, 399, 899, 2048, kNever}}}},
     {// bottom
      {{{55, 128, 128, 247, 247}}, {{49, 64, 127, 199, 247}}},
      {{{47, 100, 127, 168, 200}}, {{47, 71, 127, 199, 247}}}}},
    {// single
     {// top driver
      {{{100, 300, 600, 999, 4999}}, {{100, 400, 900, 1999, 4000}}},
      {{{199, 512, 799, 1999, kNever}}, {{128, 512, 800, 3999, kNever}}}},
     {// bottom
      {{{64, 100, 100, 200, 600}}, {{63, 99, 127, 200, 600}}},
      {{{63, 127, 127, 256, 600}}, {{32, 99, 127, 256, 748}}}}}};

// ---- Members ---------------------------------------------------------------------------

enum class Scheme {
  strip_below,         // rows below block j, columns of block j
  strip_above_next,    // rows above block j+1, columns of block j+1
  strip_right,         // rows of block j, columns right of it
  strip_left_of_next,  // rows of block j+1, columns left of it
};

template <class T, class S>
using Level = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const S *,
                       const T *, const nuo_int *, const S *, T *, const nuo_int *);
template <class T>
using Gemm = void (*)(const char *, const char *, const nuo_int *, const nuo_int *,
                      const nuo_int *, const T *, const T *, const nuo_int *, const T *,
                      const nuo_int *, const T *, T *, const nuo_int *);

#define NUO_SYRK_MEMBER(Name, p, r, T_, S_, real_, single_, herm_, below_lower_, right_bottom_) \
  struct Name {                                                                                 \
    using T = T_;                                                                               \
    using S = S_;                                                                               \
    static constexpr bool real = real_, single = single_, herm = herm_;                         \
    static constexpr bool lower_below = below_lower_, bottom_upper_right = right_bottom_;       \
    static constexpr Level<T, S> rec[2] = {nuo_blas_##p##r##k_rec_lower,                        \
                                           nuo_blas_##p##r##k_rec_upper};                       \
    static constexpr Level<T, S> bottom[2] = {nuo_blas_##p##r##k_bottom_lower,                  \
                                              nuo_blas_##p##r##k_bottom_upper};                 \
    static constexpr Level<T, S> block = nuo_blas_##p##r##k_block;                              \
    static constexpr Gemm<T> gemm = nuo_blas_##p##gemm_internal;                                \
  };
NUO_SYRK_MEMBER(DSyrk, d, syr, double, double, true, false, false, true, true)
NUO_SYRK_MEMBER(SSyrk, s, syr, float, float, true, true, false, false, false)
NUO_SYRK_MEMBER(CSyrk, c, syr, nuo_complex8, nuo_complex8, false, true, false, false, false)
NUO_SYRK_MEMBER(ZSyrk, z, syr, nuo_complex16, nuo_complex16, false, false, false, false, false)
NUO_SYRK_MEMBER(CHerk, c, her, nuo_complex8, float, false, true, true, false, false)
NUO_SYRK_MEMBER(ZHerk, z, her, nuo_complex16, double, false, false, true, false, false)
#undef NUO_SYRK_MEMBER

template <class M>
void order4_or_block(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                     const typename M::S *alpha, const typename M::T *a, const nuo_int *lda,
                     const typename M::S *beta, typename M::T *c, const nuo_int *ldc) {
  if constexpr (std::is_same_v<M, DSyrk>)
    nuo_blas_dsyrk_order4(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
  else if constexpr (std::is_same_v<M, SSyrk>)
    nuo_blas_ssyrk_order4(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
  else
    M::block(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}

template <class T, class S>
T as_complex(const S &x) {
  if constexpr (std::is_same_v<T, S>)
    return x;
  else
    return T{x, S(0)};
}

// One recursion level: level 0 the top driver, 1 the bottom.
template <class M, int level, bool upper>
void rank_k_level(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                  const typename M::S *alpha, const typename M::T *a, const nuo_int *lda,
                  const typename M::S *beta, typename M::T *c, const nuo_int *ldc) {
  using T = typename M::T;
  const int64_t nn = *n;
  const bool notrans_table = letter_is(trans, 'N');
  // The next level down for a diagonal block.
  auto next = [&](const nuo_int *order, const T *ab, T *cb) {
    if constexpr (level == 0)
      M::bottom[upper](uplo, trans, order, k, alpha, ab, lda, beta, cb, ldc);
    else
      M::block(uplo, trans, order, k, alpha, ab, lda, beta, cb, ldc);
  };

  // The partition: b - 1 blocks of order `step`, then the last.
  int64_t b, step;
  if constexpr (M::real) {
    b = nuo::syrk::real_block_count(M::single, level, upper, notrans_table, nn);
    step = nn / b - (nn / b) % 4;
    if (nn == 4) {
      order4_or_block<M>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
      return;
    }
    if (nn < 4 * b) {
      next(n, a, c);
      return;
    }
  } else if constexpr (level == 0) {
    if (nn == 4) {
      M::block(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
      return;
    }
    if (nn < 20) {
      next(n, a, c);
      return;
    }
    b = 5;
    step = 4 * (nn / 20);
  } else {
    if (nn == 4 || nn < 96) {
      M::block(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
      return;
    }
    step = 96;
    b = (nn + 95) / 96;
  }

  const bool transposed = letter_is(trans, 'T') || letter_is(trans, 'C');
  const char *transb = transposed ? "N" : (M::herm ? "C" : (M::real ? "C" : "T"));
  const int64_t la = *lda, lc = *ldc;
  const int64_t stride = transposed ? la : 1;  // distance of consecutive rows of op(A)
  auto rows = [&](int64_t r) { return a + r * stride; };
  const T galpha = as_complex<T>(*alpha), gbeta = as_complex<T>(*beta);

  Scheme scheme;
  if constexpr (M::real) {
    if (!upper)
      scheme = M::lower_below ? Scheme::strip_below : Scheme::strip_left_of_next;
    else
      scheme = (level == 1 && M::bottom_upper_right) ? Scheme::strip_right
                                                     : Scheme::strip_above_next;
  } else {
    scheme = upper ? Scheme::strip_above_next : Scheme::strip_left_of_next;
  }

  const int64_t last = nn - (b - 1) * step;
  for (int64_t j = 0; j < b - 1; ++j) {
    const nuo_int order = step;
    next(&order, rows(j * step), c + j * step * (1 + lc));
    const int64_t w = j == b - 2 ? last : step;
    const int64_t done = (j + 1) * step;  // rows and columns of blocks 0..j
    int64_t r0, s0;
    nuo_int m, nc;
    switch (scheme) {
      case Scheme::strip_below:
        r0 = done, s0 = j * step, m = nn - done, nc = step;
        break;
      case Scheme::strip_above_next:
        r0 = 0, s0 = done, m = done, nc = w;
        break;
      case Scheme::strip_right:
        r0 = j * step, s0 = done, m = step, nc = nn - done;
        break;
      default:
        r0 = done, s0 = 0, m = w, nc = done;
        break;
    }
    M::gemm(trans, transb, &m, &nc, k, &galpha, rows(r0), lda, rows(s0), lda, &gbeta,
            c + r0 + s0 * lc, ldc);
  }
  const nuo_int order = last;
  T *const cl = c + (b - 1) * step * (1 + lc);
  if (level == 0 && order == 4)
    order4_or_block<M>(uplo, trans, &order, k, alpha, rows((b - 1) * step), lda, beta, cl, ldc);
  else if (level == 1 && M::real && order == 4)
    order4_or_block<M>(uplo, trans, &order, k, alpha, rows((b - 1) * step), lda, beta, cl, ldc);
  else
    next(&order, rows((b - 1) * step), cl);
}

template <class M>
void rank_k_driver(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,
                   const typename M::S *alpha, const typename M::T *a, const nuo_int *lda,
                   const typename M::S *beta, typename M::T *c, const nuo_int *ldc) {
  if (*k == 0) {
    M::block(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
    return;
  }
  if (*k < 0) return;
  M::rec[letter_is(uplo, 'U')](uplo, trans, n, k, alpha, a, lda, beta, c, ldc);
}

}  // namespace

int nuo::syrk::real_block_count(bool single, int level, bool upper, bool notrans, int64_t n) {
  const CountRow &row = kBlockCounts[single][level][upper][!notrans];
  for (int b = 0; b < 5; ++b)
    if (n <= row.last[b]) return b + 1;
  return 6;
}

#define NUO_SYRK_LEVELS(p, r, M)                                                                  \
  extern "C" void nuo_blas_##p##r##k_internal(                                                    \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_driver<M>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                             \
  }                                                                                               \
  extern "C" void nuo_blas_##p##r##k_rec_lower(                                                   \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_level<M, 0, false>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                    \
  }                                                                                               \
  extern "C" void nuo_blas_##p##r##k_rec_upper(                                                   \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_level<M, 0, true>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                     \
  }                                                                                               \
  extern "C" void nuo_blas_##p##r##k_bottom_lower(                                                \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_level<M, 1, false>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                    \
  }                                                                                               \
  extern "C" void nuo_blas_##p##r##k_bottom_upper(                                                \
      const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k,                    \
      const M::S *alpha, const M::T *a, const nuo_int *lda, const M::S *beta, M::T *c,            \
      const nuo_int *ldc) {                                                                       \
    rank_k_level<M, 1, true>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                     \
  }
NUO_SYRK_LEVELS(d, syr, DSyrk)
NUO_SYRK_LEVELS(s, syr, SSyrk)
NUO_SYRK_LEVELS(c, syr, CSyrk)
NUO_SYRK_LEVELS(z, syr, ZSyrk)
NUO_SYRK_LEVELS(c, her, CHerk)
NUO_SYRK_LEVELS(z, her, ZHerk)
#undef NUO_SYRK_LEVELS
