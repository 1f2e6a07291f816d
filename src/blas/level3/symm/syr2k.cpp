// Rank-2k updates on one triangle of C:
//   symmetric (ssyr2k, dsyr2k, csyr2k, zsyr2k)
//     C := alpha*op(A)*op(B)^T + alpha*op(B)*op(A)^T + beta*C,
//   Hermitian (cher2k, zher2k), real beta
//     C := alpha*op(A)*op(B)^H + conj(alpha)*op(B)*op(A)^H + beta*C.
//
// One driver for the six members (the members table below):
//   1. n = 0, or alpha or k zero with beta one: nothing;
//   2. the triangle scaled by beta (Hermitian: the diagonal left real; a
//      complex beta of exactly (1, 0) leaves C as it is);
//   3. alpha zero: nothing more;
//   4. diagonal blocks of 128 (64 in double complex): the general multiply
//      forms the full square W = alpha*op(A)_I*op(B)_I' in a scratch square,
//      W and its (conjugate) transpose are folded into the block's triangle,
//      and two general multiplies add the strip beyond the block into C.
//      A large call on several threads shares the blocks out, each done
//      whole by one thread on a square of its own: the same bits.
// Where the square is taken from the scratch allocator (dsyr2k, csyr2k,
// cher2k) and cannot be had, the member's unblocked kernel does the update
// of the already scaled C with beta one.
//
// The unblocked kernels (nuo_blas_dsyr2k_kernel, nuo_blas_csyr2k_kernel,
// nuo_blas_cher2k_kernel), one template: trans N by column updates
// (C(:, j) += A(:, l)*t1 + B(:, l)*t2, a column l skipped when A(j, l) and
// B(j, l) are both zero), other trans by two dot products per element with
// fixed partial sums (double: s1 four sums by l mod 4 and s2 two sums over
// 8*floor(k/8) terms; complex: two sums each over 4*floor(k/4) terms).
#include <algorithm>

#include "blas/level3/symm/symm.h"
#include "blas/level3/symm/symm_common.h"
#include "service/service.h"
#include "service/test_hooks.h"

using namespace nuo::symm;

namespace {

template <class T, class S>
struct Syr2k;
#define NUO_SYR2K_MEMBER(T, S, herm_, block_, heap_, name_, kernel_)      \
  template <>                                                             \
  struct Syr2k<T, S> {                                                    \
    static constexpr bool herm = herm_;                                   \
    static constexpr int64_t block = block_;                              \
    static constexpr bool heap = heap_;                                   \
    static constexpr const char *name = name_;                            \
    static constexpr auto kernel = kernel_;                               \
  };
// member: Hermitian, block order, square from the allocator, name, fallback
NUO_SYR2K_MEMBER(float, float, false, 128, false, "SSYR2K", nullptr)
NUO_SYR2K_MEMBER(double, double, false, 128, true, "DSYR2K", nuo_blas_dsyr2k_kernel)
NUO_SYR2K_MEMBER(nuo_complex8, nuo_complex8, false, 128, true, "CSYR2K", nuo_blas_csyr2k_kernel)
NUO_SYR2K_MEMBER(nuo_complex16, nuo_complex16, false, 64, false, "ZSYR2K", nullptr)
NUO_SYR2K_MEMBER(nuo_complex8, float, true, 128, true, "CHER2K", nuo_blas_cher2k_kernel)
NUO_SYR2K_MEMBER(nuo_complex16, double, true, 64, false, "ZHER2K", nullptr)
#undef NUO_SYR2K_MEMBER

constexpr int64_t kLocalSquareBytes = 65536;

// Multiply-adds (complex ones count four) each thread must have before the
// diagonal blocks of a call are shared out: the general multiply's bound.
constexpr int64_t kMinWorkPerThread = int64_t(1) << 21;

// The diagonal blocks of one call shared out over a team: each block (its
// square, the fold into its triangle and the two strip multiplies) touches
// only its own rows (columns) of the triangle and is done by one thread
// exactly as on one thread, so the result has the one-thread bits. Blocks go
// in order from the first, the widest strip, by an atomic counter. Thread 0
// works on the caller's square; the others on squares of their own (a
// thread refused its square takes no block).
template <class T, bool heap, class Block>
struct BlockTeam {
  const Block *block;
  int64_t count, order;
  T *w;          // the caller's square
  int64_t next;  // the next block to take
  static void body(int32_t index, int32_t, void *p) {
    auto *t = static_cast<BlockTeam *>(p);
    alignas(128) unsigned char local[heap ? 1 : kLocalSquareBytes];
    T *w = t->w, *own = nullptr;
    if (index != 0) {
      if constexpr (heap) {
        own = static_cast<T *>(
            nuo_serv_scratch_malloc(t->order * t->order * int64_t(sizeof(T)), 128));
        w = own;
      } else {
        w = reinterpret_cast<T *>(local);
      }
    }
    if (w == nullptr) return;
    for (int64_t b = __atomic_fetch_add(&t->next, 1, __ATOMIC_RELAXED); b < t->count;
         b = __atomic_fetch_add(&t->next, 1, __ATOMIC_RELAXED))
      (*t->block)(b * t->order, w);
    if (own != nullptr) nuo_serv_scratch_free(own);
  }
};

// Threads for the diagonal blocks of a call: at least two blocks each and
// the split bound's work; 1 keeps the blocks on the caller's thread, where
// each multiply splits itself.
inline int32_t block_team(int64_t n, int64_t k, int64_t blocks, bool complex) {
  const int32_t width = nuo_serv_parallel_width();
  if (width < 2) return 1;
  int64_t per_thread = kMinWorkPerThread;
  nuo_test_forced_gemm_split_work(&per_thread);
  const double work = 2.0 * double(n) * double(n) * double(k > 1 ? k : 1) * (complex ? 4.0 : 1.0);
  double most = work / double(per_thread);
  if (most > double(blocks / 2)) most = double(blocks / 2);
  if (most > double(width)) most = double(width);
  return most < 2.0 ? 1 : int32_t(most);
}

// beta on the triangle: zeros for zero (C not read); the Hermitian diagonal
// becomes (beta*Re, 0); a complex symmetric beta of (1, 0) does nothing.
template <class X, class SB, bool herm>
void scale_triangle(bool upper, int64_t n, SB beta, X *c, int64_t ldc) {
  if constexpr (!herm && !std::is_floating_point_v<X>)
    if (is_one(beta)) return;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = upper ? 0 : j; i <= (upper ? j : n - 1); ++i) {
      X &x = c[i + j * ldc];
      if (is_zero(beta)) {
        x = zero<X>();
      } else if constexpr (herm) {
        x = i == j ? X{beta * x.re, 0} : scale(beta, x);
      } else {
        x = beta * x;
      }
    }
}

template <class T, class S>
void syr2k(const char *uplo, const char *trans, const nuo_int *pn, const nuo_int *pk,
           const T *alpha, const T *a, const nuo_int *lda, const T *b, const nuo_int *ldb,
           const S *beta, T *c, const nuo_int *ldc) {
  using M = Syr2k<T, S>;
  using X = E<T>;
  using SB = E<S>;
  constexpr auto gemm = Elem<T>::gemm;
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const bool notrans = lsame(trans, "N", 1, 1) != 0;
  const int64_t n = *pn, kk = *pk, la = *lda, lb = *ldb, lc = *ldc;
  if (n == 0) return;
  const X al = val(alpha);
  const SB be = val(beta);
  if ((is_zero(al) || kk == 0) && is_one(be)) return;
  X *ce = as_e(c);
  scale_triangle<X, SB, M::herm>(upper, n, be, ce, lc);
  if (is_zero(al)) return;

  constexpr int64_t nbmax = M::block;
  static_assert(nbmax * nbmax * int64_t(sizeof(T)) <= 131072);
  alignas(128) unsigned char local[M::heap ? 1 : kLocalSquareBytes];
  T *w;
  if constexpr (M::heap) {
    w = static_cast<T *>(nuo_serv_scratch_malloc(nbmax * nbmax * int64_t(sizeof(T)), 128));
    if (nuo_serv_check_alloc(w, M::name, 6)) {
      const S unit = [] {
        S u{};
        *as_e(&u) = one<SB>();
        return u;
      }();
      M::kernel(uplo, trans, pn, pk, alpha, a, lda, b, ldb, &unit, c, ldc, 1, 1);
      return;
    }
  } else {
    w = reinterpret_cast<T *>(local);
  }

  const T zero_t{}, unit_t = [] {
    T u{};
    *as_e(&u) = one<X>();
    return u;
  }();
  T alpha2 = *alpha;  // conj(alpha) for the Hermitian second strip multiply
  if constexpr (M::herm) *as_e(&alpha2) = conj(al);
  const char *tc = M::herm ? "C" : "T";
  const char *ta = notrans ? "N" : tc;
  const char *tb = notrans ? tc : "N";
  const nuo_int ldw = nbmax;
  auto rows_a = [&](int64_t i) { return notrans ? a + i : a + i * la; };
  auto rows_b = [&](int64_t i) { return notrans ? b + i : b + i * lb; };

  // Diagonal block i0 on the square wsq.
  auto block = [&](int64_t i0, T *wsq) {
    const X *we = as_e(static_cast<const T *>(wsq));
    const nuo_int nb = nuo_int(std::min(nbmax, n - i0));
    gemm(ta, tb, &nb, &nb, pk, alpha, rows_a(i0), lda, rows_b(i0), ldb, &zero_t, wsq, &ldw);
    X *cb = ce + i0 + i0 * lc;
    for (int64_t j = 0; j < nb; ++j)
      for (int64_t l = upper ? 0 : j; l <= (upper ? j : nb - 1); ++l) {
        X &x = cb[l + j * lc];
        const X wl = we[l + j * nbmax], wj = we[j + l * nbmax];
        if constexpr (M::herm) {
          if (l == j)
            x = X{(wl.re + wl.re) + x.re, decltype(x.im)(0) + x.im};
          else
            x = (x + wl) + conj(wj);
        } else {
          x = (x + wl) + wj;
        }
      }
    const int64_t j0 = i0 + nb;
    const nuo_int rest = n - j0;
    if (upper) {
      gemm(ta, tb, &nb, &rest, pk, alpha, rows_a(i0), lda, rows_b(j0), ldb, &unit_t,
           c + i0 + j0 * lc, ldc);
      gemm(ta, tb, &nb, &rest, pk, &alpha2, rows_b(i0), ldb, rows_a(j0), lda, &unit_t,
           c + i0 + j0 * lc, ldc);
    } else {
      gemm(ta, tb, &rest, &nb, pk, alpha, rows_a(j0), lda, rows_b(i0), ldb, &unit_t,
           c + j0 + i0 * lc, ldc);
      gemm(ta, tb, &rest, &nb, pk, &alpha2, rows_b(j0), ldb, rows_a(i0), lda, &unit_t,
           c + j0 + i0 * lc, ldc);
    }
  };
  const int64_t blocks = (n + nbmax - 1) / nbmax;
  const int32_t team = block_team(n, kk, blocks, Elem<T>::complex);
  if (team >= 2) {
    BlockTeam<T, M::heap, decltype(block)> bt{&block, blocks, nbmax, w, 0};
    nuo_serv_parallel_run_upto(team, BlockTeam<T, M::heap, decltype(block)>::body, &bt);
  } else {
    for (int64_t i0 = 0; i0 < n; i0 += nbmax) block(i0, w);
  }
  if constexpr (M::heap) nuo_serv_scratch_free(w);
}

// ---- Unblocked kernels ------------------------------------------------------------------

// Two dot products with the grouping of the member: real, s1 four sums by
// l mod 4 and s2 two by l mod 2 over 8*floor(k/8) terms; complex, two sums
// each over 4*floor(k/4) terms; then the other terms one by one.
template <bool real, class X, class F1, class F2>
inline void two_sums(int64_t k, F1 p1, F2 p2, X &s1, X &s2) {
  s1 = zero<X>(), s2 = zero<X>();
  int64_t l = 0;
  const int64_t grouped = real ? (k >= 8 ? k - k % 8 : 0) : (k >= 4 ? k - k % 4 : 0);
  if (grouped > 0) {
    constexpr int L1 = real ? 4 : 2;
    X q1[L1] = {}, q2[2] = {};
    for (; l < grouped; ++l) {
      q1[l % L1] = q1[l % L1] + p1(l);
      q2[l % 2] = q2[l % 2] + p2(l);
    }
    if constexpr (L1 == 4)
      s1 = (q1[0] + q1[2]) + (q1[1] + q1[3]);
    else
      s1 = q1[0] + q1[1];
    s2 = q2[0] + q2[1];
  }
  for (; l < k; ++l) {
    s1 = s1 + p1(l);
    s2 = s2 + p2(l);
  }
}

template <class T, class S, bool herm>
void syr2k_kernel(const char *uplo, const char *trans, const nuo_int *pn, const nuo_int *pk,
                  const T *alpha, const T *a_, const nuo_int *lda, const T *b_,
                  const nuo_int *ldb, const S *beta, T *c_, const nuo_int *ldc) {
  using X = E<T>;
  using SB = E<S>;
  const bool upper = lsame(uplo, "U", 1, 1) != 0;
  const int64_t n = *pn, k = *pk, la = *lda, lb = *ldb, lc = *ldc;
  if (n == 0) return;
  const X al = val(alpha);
  const SB be = val(beta);
  if ((is_zero(al) || k == 0) && is_one(be)) return;
  const X *a = as_e(a_), *b = as_e(b_);
  X *c = as_e(c_);
  auto A = [&](int64_t i, int64_t j) { return a[i + j * la]; };
  auto B = [&](int64_t i, int64_t j) { return b[i + j * lb]; };
  auto C = [&](int64_t i, int64_t j) -> X & { return c[i + j * lc]; };
  auto lo = [&](int64_t j) { return upper ? int64_t(0) : j; };
  auto hi = [&](int64_t j) { return upper ? j : n - 1; };
  auto cj = [](const X &x) {
    if constexpr (herm)
      return conj(x);
    else
      return x;
  };

  if (is_zero(al)) {
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = lo(j); i <= hi(j); ++i) {
        X &x = C(i, j);
        if (is_zero(be))
          x = zero<X>();
        else if constexpr (herm)
          x = i == j ? X{be * x.re, 0} : scale(be, x);
        else
          x = be * x;
      }
    return;
  }

  if (lsame(trans, "N", 1, 1)) {
    for (int64_t j = 0; j < n; ++j) {
      for (int64_t i = lo(j); i <= hi(j); ++i) {
        X &x = C(i, j);
        if (is_zero(be)) {
          x = zero<X>();
        } else if (is_one(be)) {
          if constexpr (herm)
            if (i == j) x = X{x.re, 0};
        } else if constexpr (herm) {
          x = i == j ? X{be * x.re, 0} : scale(be, x);
        } else {
          x = be * x;
        }
      }
      for (int64_t l = 0; l < k; ++l) {
        if (is_zero(A(j, l)) && is_zero(B(j, l))) continue;
        const X t1 = al * cj(B(j, l));
        const X t2 = herm ? cj(al * A(j, l)) : al * A(j, l);
        for (int64_t i = lo(j); i <= hi(j); ++i) {
          X &x = C(i, j);
          if constexpr (herm) {
            if (i == j) {
              x = X{(x.re + re(A(j, l) * t1)) + re(B(j, l) * t2), 0};
              continue;
            }
          }
          x = (x + A(i, l) * t1) + B(i, l) * t2;
        }
      }
    }
    return;
  }

  constexpr bool real = std::is_floating_point_v<X>;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = lo(j); i <= hi(j); ++i) {
      X s1, s2;
      two_sums<real, X>(
          k, [&](int64_t l) { return cj(A(l, i)) * B(l, j); },
          [&](int64_t l) { return cj(B(l, i)) * A(l, j); }, s1, s2);
      X &x = C(i, j);
      if constexpr (herm) {
        const X u = al * s1, v = conj(al) * s2;
        if (i == j)
          x = is_zero(be) ? X{u.re + v.re, 0} : X{(be * x.re + u.re) + v.re, 0};
        else
          x = is_zero(be) ? u + v : (scale(be, x) + u) + v;
      } else {
        const X d = al * (s1 + s2);
        x = is_zero(be) ? d : is_one(be) ? d + x : d + be * x;
      }
    }
}

}  // namespace

#define NUO_SYR2K_DRIVER_DEF(name, T, S)                                                        \
  extern "C" void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k, \
                       const T *alpha, const T *a, const nuo_int *lda, const T *b,              \
                       const nuo_int *ldb, const S *beta, T *c, const nuo_int *ldc) {           \
    syr2k<T, S>(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                        \
  }
NUO_SYR2K_DRIVER_DEF(nuo_blas_ssyr2k_internal, float, float)
NUO_SYR2K_DRIVER_DEF(nuo_blas_dsyr2k_internal, double, double)
NUO_SYR2K_DRIVER_DEF(nuo_blas_csyr2k_internal, nuo_complex8, nuo_complex8)
NUO_SYR2K_DRIVER_DEF(nuo_blas_zsyr2k_internal, nuo_complex16, nuo_complex16)
NUO_SYR2K_DRIVER_DEF(nuo_blas_cher2k_internal, nuo_complex8, float)
NUO_SYR2K_DRIVER_DEF(nuo_blas_zher2k_internal, nuo_complex16, double)
#undef NUO_SYR2K_DRIVER_DEF

#define NUO_SYR2K_KERNEL_DEF(name, T, S, herm)                                                  \
  extern "C" void name(const char *uplo, const char *trans, const nuo_int *n, const nuo_int *k, \
                       const T *alpha, const T *a, const nuo_int *lda, const T *b,              \
                       const nuo_int *ldb, const S *beta, T *c, const nuo_int *ldc, int64_t,    \
                       int64_t) {                                                               \
    syr2k_kernel<T, S, herm>(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc);           \
  }
NUO_SYR2K_KERNEL_DEF(nuo_blas_dsyr2k_kernel, double, double, false)
NUO_SYR2K_KERNEL_DEF(nuo_blas_csyr2k_kernel, nuo_complex8, nuo_complex8, false)
NUO_SYR2K_KERNEL_DEF(nuo_blas_cher2k_kernel, nuo_complex8, float, true)
#undef NUO_SYR2K_KERNEL_DEF
