// Code shared by the four tiny multiplies: compile-time unrolling, the entry
// that picks a body by k, and the preambles (letter flags, quick returns and
// the empty-product path that only scales or clears C). Internal header.
#pragma once

#include <cstdint>
#include <utility>

#include "nuo/nuo_types.h"
#include "service/service.h"

namespace nuo::tiny {

// Calls f(0), f(1), ..., f(N-1), written out at compile time: the bodies use
// it so that no loop over k exists at run time. The callers are flattened, so
// every call is inlined with its index a constant.
template <int N, class F>
[[gnu::always_inline]] inline void unroll(F &&f) {
  [&]<int... L>(std::integer_sequence<int, L...>) __attribute__((always_inline)) {
    (f(L), ...);
  }(std::make_integer_sequence<int, N>{});
}

// The same with the index as a compile-time constant (std::integral_constant).
template <int N, class F>
[[gnu::always_inline]] inline void unroll_ct(F &&f) {
  [&]<int... L>(std::integer_sequence<int, L...>) __attribute__((always_inline)) {
    (f(std::integral_constant<int, L>{}), ...);
  }(std::make_integer_sequence<int, N>{});
}

template <class T>
using Body = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const nuo_int *,
                      const T *, const T *, const nuo_int *, const T *, const nuo_int *, const T *,
                      T *, const nuo_int *, int64_t, int64_t);

// The entry: k above 10 (or negative, which no driver passes) returns without
// reading anything else; k = 0 goes to the body for k = 2, whose preamble
// treats it as an empty product. bodies[0] is that body, bodies[q] the body
// for k = q.
template <class T>
inline void entry(const Body<T> (&bodies)[11], const char *transa, const char *transb,
                  const nuo_int *m, const nuo_int *n, const nuo_int *k, const T *alpha, const T *a,
                  const nuo_int *lda, const T *b, const nuo_int *ldb, const T *beta, T *c,
                  const nuo_int *ldc) {
  const nuo_int kk = *k;
  if (kk < 0 || kk > 10) return;
  bodies[kk](transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc, 1, 1);
}

// Real preamble. Returns true when the body goes on to multiply (m, n nonzero,
// alpha and k nonzero, beta exactly one); otherwise it has done all there is
// to do. alpha = 0 or k = 0 with beta not one replaces C by beta*C, or by +0
// without reading C when beta is zero.
template <class T>
inline bool real_preamble(const char *transa, const char *transb, const nuo_int *m,
                          const nuo_int *n, const nuo_int *k, const T *alpha, const T *beta, T *c,
                          const nuo_int *ldc, bool &nota, bool &notb) {
  nota = lsame(transa, "N", 1, 1) != 0;
  notb = lsame(transb, "N", 1, 1) != 0;
  const int64_t mm = *m, nn = *n;
  if (mm == 0 || nn == 0) return false;
  const T al = *alpha;
  const T be = *beta;
  if (al == T(0) || *k == 0) {
    if (be == T(1)) return false;
    const int64_t ld = *ldc;
    for (int64_t j = 0; j < nn; ++j) {
      T *col = c + j * ld;
      if (be == T(0)) {
        for (int64_t i = 0; i < mm; ++i) col[i] = T(0);
      } else {
        for (int64_t i = 0; i < mm; ++i) col[i] = be * col[i];
      }
    }
    return false;
  }
  // Only beta = 1 is multiplied; the drivers never pass anything else.
  return be == T(1);
}

// Complex preamble, the same contract; also reports whether each operand is
// conjugated (a letter that is neither N nor C means plain transposition).
template <class T, class R>
inline bool complex_preamble(const char *transa, const char *transb, const nuo_int *m,
                             const nuo_int *n, const nuo_int *k, const T *alpha, const T *beta,
                             T *c, const nuo_int *ldc, bool &nota, bool &notb, bool &conja,
                             bool &conjb) {
  nota = lsame(transa, "N", 1, 1) != 0;
  notb = lsame(transb, "N", 1, 1) != 0;
  conja = lsame(transa, "C", 1, 1) != 0;
  conjb = lsame(transb, "C", 1, 1) != 0;
  const int64_t mm = *m, nn = *n;
  if (mm == 0 || nn == 0) return false;
  const R ar = alpha->real, ai = alpha->imag;
  const R br = beta->real, bi = beta->imag;
  const bool beta_one = br == R(1) && bi == R(0);
  if ((ar == R(0) && ai == R(0)) || *k == 0) {
    if (beta_one) return false;
    const int64_t ld = *ldc;
    const bool beta_zero = br == R(0) && bi == R(0);
    for (int64_t j = 0; j < nn; ++j) {
      T *col = c + j * ld;
      for (int64_t i = 0; i < mm; ++i) {
        if (beta_zero) {
          col[i].real = R(0);
          col[i].imag = R(0);
        } else {
          const R cr = col[i].real, ci = col[i].imag;
          const R rr = cr * br, ii = ci * bi, ri = cr * bi, ir = ci * br;
          col[i].real = rr - ii;
          col[i].imag = ri + ir;
        }
      }
    }
    return false;
  }
  return beta_one;
}

// The real tiny body for one k: after the shared preamble, picks the kernel
// instance for the two operand forms and for alpha equal to one or not.
// Kernel::run<K, TA, TB, ONE> is the precision's unrolled kernel.
template <int K, class T, class Kernel>
inline void real_body(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,
                      const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda, const T *b,
                      const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc) {
  bool nota, notb;
  if (!real_preamble(transa, transb, m, n, k, alpha, beta, c, ldc, nota, notb)) return;
  const int64_t mm = *m, nn = *n, la = *lda, lb = *ldb, lc = *ldc;
  const T al = *alpha;
  auto run = [&]<bool TA, bool TB>() {
    if (al == T(1))
      Kernel::template run<K, TA, TB, true>(mm, nn, al, a, la, b, lb, c, lc);
    else
      Kernel::template run<K, TA, TB, false>(mm, nn, al, a, la, b, lb, c, lc);
  };
  if (nota) {
    if (notb)
      run.template operator()<false, false>();
    else
      run.template operator()<false, true>();
  } else {
    if (notb)
      run.template operator()<true, false>();
    else
      run.template operator()<true, true>();
  }
}

}  // namespace nuo::tiny

// Defines the extern "C" body nuo_blas_<prefix>gemm_tiny_k<K> as the
// instantiation body_template<K>.
#define NUO_TINY_DEFINE_BODY(prefix, T, K, body_template)                                      \
  extern "C" void nuo_blas_##prefix##gemm_tiny_k##K(                                           \
      const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,              \
      const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda, const T *b,            \
      const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc, int64_t, int64_t) {         \
    body_template<K>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);            \
  }

#define NUO_TINY_DEFINE_ALL(prefix, T, body_template)                                          \
  NUO_TINY_DEFINE_BODY(prefix, T, 1, body_template)                                            \
  NUO_TINY_DEFINE_BODY(prefix, T, 2, body_template)                                            \
  NUO_TINY_DEFINE_BODY(prefix, T, 3, body_template)                                            \
  NUO_TINY_DEFINE_BODY(prefix, T, 4, body_template)                                            \
  NUO_TINY_DEFINE_BODY(prefix, T, 5, body_template)                                            \
  NUO_TINY_DEFINE_BODY(prefix, T, 6, body_template)                                            \
  NUO_TINY_DEFINE_BODY(prefix, T, 7, body_template)                                            \
  NUO_TINY_DEFINE_BODY(prefix, T, 8, body_template)                                            \
  NUO_TINY_DEFINE_BODY(prefix, T, 9, body_template)                                            \
  NUO_TINY_DEFINE_BODY(prefix, T, 10, body_template)                                           \
  static const nuo::tiny::Body<T> prefix##_tiny_bodies[11] = {                                 \
      nuo_blas_##prefix##gemm_tiny_k2, nuo_blas_##prefix##gemm_tiny_k1,                        \
      nuo_blas_##prefix##gemm_tiny_k2, nuo_blas_##prefix##gemm_tiny_k3,                        \
      nuo_blas_##prefix##gemm_tiny_k4, nuo_blas_##prefix##gemm_tiny_k5,                        \
      nuo_blas_##prefix##gemm_tiny_k6, nuo_blas_##prefix##gemm_tiny_k7,                        \
      nuo_blas_##prefix##gemm_tiny_k8, nuo_blas_##prefix##gemm_tiny_k9,                        \
      nuo_blas_##prefix##gemm_tiny_k10};                                                       \
  extern "C" void nuo_blas_##prefix##gemm_tiny(                                                \
      const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,              \
      const nuo_int *k, const T *alpha, const T *a, const nuo_int *lda, const T *b,            \
      const nuo_int *ldb, const T *beta, T *c, const nuo_int *ldc) {                           \
    nuo::tiny::entry<T>(prefix##_tiny_bodies, transa, transb, m, n, k, alpha, a, lda, b, ldb,  \
                        beta, c, ldc);                                                         \
  }
